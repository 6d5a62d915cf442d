// The mod runtime's process-wide record and the operations shared by its
// units: manifest reading, package scan and validation, selection rules and
// the selection file, commit and plugin activation, variant publication.
//
// Every record here owns its data by value; text is compared byte-wise.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "mods/mod_refusal.h"

struct ModPlanRow;

namespace VididUdurav {

using ActivateFn = void (*)();

// The built-in coverage-capture package the scan adds; no package may use it.
inline constexpr char kCoveragePackageId[] = "vididudurav.diagnostics.coverage";

struct Target {
  std::string game_id;
  std::string rom_sha256;
};

struct Feature {
  std::string id;
  std::string name;
  std::string description;
  std::string group = "General";
  bool default_enabled = false;
  bool presentation_only = false;
  std::vector<std::string> plugins;
};

enum OptionType : int { kOptionBoolean = 0, kOptionChoice = 1, kOptionInteger = 2 };

struct Choice {
  std::string value;
  std::string label;
};

struct Option {
  std::string feature;
  std::string id;
  std::string label;
  std::string description;
  std::string group;
  int type = kOptionBoolean;
  std::string default_value = "false";
  int64_t min = 0;
  int64_t max = 1;
  int64_t step = 1;
  std::vector<Choice> choices;
};

struct Resource {
  std::string feature;
  std::string id;
  std::string label;
  std::string description;
  std::string format;
  std::string identity;
  std::string normalized_sha1;
  std::string normalized_sha256;
  std::string shared_key;
  std::string file_patterns;
  std::string file_description;
  int64_t size = 0;
  bool required = true;
  std::string sha256;
};

struct BootPoke {
  uint32_t address = 0;
  uint8_t value = 0;
};

struct VariantDecl {
  std::string feature;
  std::string id;
  std::string display_name;
  std::string module;
  std::string save_namespace;
  std::string selector_group;
  int64_t selector_order = 0;
  bool has_selector_wram = false;
  uint32_t selector_wram_address = 0;
  uint8_t selector_wram_value = 0;
  std::string source_rom;
  std::string patch;
  std::vector<BootPoke> boot_pokes;
  uint32_t boot_entry = 0;
};

struct PatchDecl {
  std::string feature;
  std::string id;
  std::string file;
  std::string target_sha256;
};

struct Package {
  bool engine_owned = false;
  int32_t format_version = 0;
  std::string id;
  std::string version;
  std::string name;
  std::string author;
  std::string description;
  std::string license;
  std::filesystem::path directory;
  std::vector<Target> targets;
  std::vector<Feature> features;
  std::vector<Option> options;
  std::vector<Resource> resources;
  std::vector<VariantDecl> variants;
  std::vector<PatchDecl> patches;
};

struct Diagnostic {
  std::string package_id;
  std::string feature_id;
  std::string related_package_id;
  std::string related_feature_id;
  std::string subject;
  std::string message;
};

struct ResolvedPlugin {
  std::string plugin_id;
  std::string package_id;
  std::string feature_id;
  ActivateFn activate = nullptr;
};

struct ValidationResult {
  bool valid = true;
  std::vector<Diagnostic> diagnostics;
  std::vector<ResolvedPlugin> plugins;
};

struct FeatureSelection {
  bool enabled = false;
  bool enabled_explicit = false;
  std::map<std::string, std::string> values;
  std::map<std::string, std::string> resource_paths;
};

struct PackageSelection {
  std::string version;
  std::map<std::string, FeatureSelection> features;
};

// A package that the scan could not take into the catalog, and why.
struct SkippedPackage {
  std::string manifest_path;
  std::string reason;
};

struct Runtime {
  std::filesystem::path root;
  std::string game_id;
  std::string rom_sha256;
  std::map<std::string, std::map<std::string, Package>> packages;
  std::map<std::string, PackageSelection> selections;
  std::map<std::string, PackageSelection> saved_selections;
  bool temporary_active = false;
  std::map<std::string, std::string> shared_resources;
  ValidationResult validation;
  ValidationResult committed;
  std::string last_error;
  bool available = false;
  std::string cosmetic_allow;
  std::map<std::string, std::string> digest_cache;
  std::map<std::string, bool> claim_cache;
  // Packages left out of the catalog by the last scan (bad manifest, wrong
  // folder); the rest of the catalog is still usable.
  std::vector<SkippedPackage> skipped;
};

// A refusal that also stays in the record as its last error.
inline bool refuse_recorded(Runtime &rt, std::string *error, std::string reason) {
  rt.last_error = reason;
  return refuse(error, std::move(reason));
}

// ---- Record, identifiers, exception boundary --------------------------------

Runtime &state();
// Serialises entry points that touch the record: the launcher may commit on a
// worker thread while the main thread is parked.
std::recursive_mutex &runtime_mutex();

bool valid_id(const std::string &id);
bool validate_option_value(const Option &option, const std::string &value,
                           std::string *error = nullptr);
void mod_boundary_exception(const char *entry, const char *message);
std::string package_key(const std::string &id, const std::string &version);

// Runs body; any exception is reported under entry and yields failure.
template <class R, class F>
R mod_guarded(const char *entry, R failure, F &&body) {
  try {
    return body();
  } catch (const std::exception &e) {
    mod_boundary_exception(entry, e.what());
  } catch (...) {
    mod_boundary_exception(entry, "unknown exception");
  }
  return failure;
}

// ---- Manifest reader ----------------------------------------------------------

std::string trim(const std::string &text);
// Removes a "#" comment outside double-quoted strings, then trims.
std::string strip_comment_and_trim(const std::string &line);
bool parse_string(const std::string &raw, std::string &out);
bool parse_bool(const std::string &raw, bool &out);
bool parse_int(const std::string &raw, int64_t &out);
bool parse_hex_u32(const std::string &raw, uint32_t &out);
bool is_hex_digest(const std::string &text, size_t length);
bool read_manifest(const std::filesystem::path &path, Package &package,
                   std::string *error = nullptr);

// ---- Scan, validation, initialisation -----------------------------------------

bool mod_runtime_initialize(const std::filesystem::path &root, const std::string &game_id,
                            const std::string &rom_sha256, std::string *error = nullptr);
bool scan(Runtime &runtime, std::string *error = nullptr);
bool read_state(Runtime &runtime);
ValidationResult validate(Runtime &runtime);
void refresh_validation();
bool validate_resource_file(const Resource &resource, const std::string &path,
                            std::string *status = nullptr);
bool sha256_file(const std::filesystem::path &path, std::string &out, std::string *error = nullptr);
bool read_file(const std::filesystem::path &path, std::vector<uint8_t> &out,
               std::string *error = nullptr);

// ---- Selection rules and the selection file -----------------------------------

const Package *selected_package(Runtime &runtime, const std::string &id);
std::vector<const Package *> selected_packages(Runtime &runtime);
std::vector<std::pair<const Package *, const Feature *>> selected_features(Runtime &runtime);
std::vector<const Package *> visible_packages(Runtime &runtime);
bool feature_enabled(Runtime &runtime, const Package &package, const Feature &feature);
const Feature *find_feature(const Package &package, const std::string &id);
const Option *find_option(const Package &package, const std::string &feature,
                          const std::string &id);
const Resource *find_resource(const Package &package, const std::string &feature,
                              const std::string &id);
PackageSelection &package_selection(Runtime &runtime, const Package &package);
FeatureSelection &feature_selection(Runtime &runtime, const Package &package,
                                    const std::string &feature);
void deselect_plugin_rivals(Runtime &runtime, const Package &package, const Feature &feature);
bool claim_admissible(Runtime &runtime, const Package &package, const Feature &feature);
std::string resource_path(Runtime &runtime, const Package &package, const Feature &feature,
                          const Resource &resource);
std::string quote_toml(const std::string &text);
std::string state_file_body(const Runtime &runtime);
bool save_state(Runtime &runtime, std::string *error = nullptr);

// ---- Commit, activation, variants ---------------------------------------------

bool mod_runtime_commit(const std::filesystem::path &rom_path, std::string *error = nullptr);
void mod_runtime_activate_plugins();
void publish_variants(Runtime &runtime);
// MSU-1 pack chosen by the last successful commit (empty when none).
std::string committed_msu1_pack_path();

// ---- Mod-set agreement ------------------------------------------------------------

// True when the cosmetic allow-list names this package version (and, where an
// item pins a digest, the package's digest matches it).
bool cosmetic_allowed(Runtime &runtime, const Package &package);
// Writes one row at rows[used] when used < count and the id and version fit;
// returns the number of rows used afterwards.
int fill_rows(ModPlanRow *rows, int count, const std::string &id, const std::string &version,
              const std::string &name, const std::string &features, int used);

}  // namespace VididUdurav
