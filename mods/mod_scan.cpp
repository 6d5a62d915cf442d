// Initialisation of the mod runtime: the package-store scan, the built-in
// coverage package, validation of the selection against the running game,
// resource files and the plugins this program provides.
#include <cstdio>
#include <cstring>
#include <fstream>

#include "host/sha256.h"
#include "mods/mod_archive.h"
#include "mods/mod_host_services.h"
#include "mods/mod_registry.h"
#include "mods/mod_runtime.h"
#include "mods/mod_runtime_c.h"
#include "platform/fs.h"

namespace VididUdurav {

namespace fs = std::filesystem;

static const char *const kCoverageId = kCoveragePackageId;

namespace {

const void *g_rom_catalog = nullptr;
int g_rom_catalog_count = 0;
unsigned g_rom_catalog_generation = 0;

struct HashMemo {
  uint64_t size = 0;
  fs::file_time_type mtime{};
  std::string sha256;
  std::string verdict_for;
  std::string verdict;
  unsigned catalog_generation = 0;
};

std::map<std::string, HashMemo> &hash_memo() {
  static std::map<std::string, HashMemo> memo;
  return memo;
}

bool is_directory_followed(const fs::directory_entry &e) {
  std::error_code ec;
  return fs::is_directory(e.status(ec));
}

Package builtin_coverage_package(const Runtime &rt) {
  Package p;
  p.engine_owned = true;
  p.format_version = 0;
  p.id = kCoverageId;
  p.version = "1.0.0";
  p.name = "Developer diagnostics";
  p.author = "vididudurav";
  p.description = "Local diagnostics shared by every Vexal game.";
  p.targets.push_back({rt.game_id, rt.rom_sha256});
  Feature f;
  f.id = "capture";
  f.name = "Coverage Capture";
  f.group = "Developer";
  f.description =
      "Record interpreted code and AOT candidates to local files. Checkpoints are saved "
      "automatically during play and on exit.";
  p.features.push_back(f);
  return p;
}

// One bad package is reported and left out; the rest of the store still loads.
void skip_package(Runtime &rt, const fs::path &manifest, const std::string &reason) {
  std::fprintf(stderr, "mods: skipping package %s: %s\n", manifest.string().c_str(),
               reason.c_str());
  rt.skipped.push_back({manifest.string(), reason});
}

void scan_version(Runtime &rt, const std::string &package_name, const fs::path &version_dir) {
  fs::path manifest = version_dir / "manifest.toml";
  std::error_code ec;
  if (!fs::is_regular_file(manifest, ec)) return;
  Package p;
  std::string reason;
  if (!read_manifest(manifest, p, &reason)) return skip_package(rt, manifest, reason);
  if (p.id != package_name || p.version != version_dir.filename().string())
    return skip_package(rt, manifest,
                        "package directory does not match manifest: " + manifest.string());
  if (p.id == kCoverageId)
    return skip_package(
        rt, manifest,
        "Coverage Capture is an engine-owned mod; it cannot be replaced by a package.");
  p.directory = version_dir;
  rt.packages[p.id][p.version] = std::move(p);
}

}  // namespace

bool scan(Runtime &runtime, std::string *error) {
  runtime.packages.clear();
  runtime.skipped.clear();
  auto fail = [&](std::string reason) { return refuse_recorded(runtime, error, std::move(reason)); };
  fs::path store = runtime.root / "packages";
  clean_install_leftovers(runtime.root);  // an installation that was cut short
  std::error_code ec;
  fs::create_directories(store, ec);
  if (ec || !fs::is_directory(store))
    return fail("cannot create mods directory: " +
                (ec ? ec.message() : std::string("not a directory")));
  fs::directory_iterator it(store, ec), end;
  if (ec) return fail("cannot scan mods directory: " + ec.message());
  for (; it != end; it.increment(ec)) {
    if (ec) return fail("cannot scan mods directory: " + ec.message());
    if (!is_directory_followed(*it)) continue;
    std::string package_name = it->path().filename().string();
    std::error_code vec;
    fs::directory_iterator vit(it->path(), vec);
    for (; !vec && vit != end; vit.increment(vec))
      if (is_directory_followed(*vit)) scan_version(runtime, package_name, vit->path());
    if (vec) skip_package(runtime, it->path(), "cannot scan mods directory: " + vec.message());
  }
  if (ec) return fail("cannot scan mods directory: " + ec.message());
  runtime.packages[kCoverageId]["1.0.0"] = builtin_coverage_package(runtime);
  return true;
}

ValidationResult validate(Runtime &runtime) {
  ValidationResult result;
  std::map<std::string, ResolvedPlugin> claims;
  auto add = [&](Diagnostic d) {
    result.valid = false;
    result.diagnostics.push_back(std::move(d));
  };
  for (const Package *p : selected_packages(runtime)) {
    for (const Feature &f : p->features) {
      if (!feature_enabled(runtime, *p, f)) continue;
      bool supported = false;
      for (const Target &t : p->targets)
        supported =
            supported || (t.game_id == runtime.game_id && t.rom_sha256 == runtime.rom_sha256);
      if (!supported) {
        add({p->id, f.id, "", "", "target:" + runtime.game_id,
             "This feature does not support the selected stock ROM."});
        continue;
      }
      for (const Resource &r : p->resources) {
        if (r.feature != f.id || !r.required) continue;
        std::string status;
        if (!validate_resource_file(r, resource_path(runtime, *p, f, r), &status))
          add({p->id, f.id, "", "", "resource:" + r.id, status});
      }
      for (const std::string &plugin : f.plugins) {
        auto &registry = registered_plugins();
        auto reg = registry.find(plugin);
        if (reg == registry.end() || !reg->second.activate) {
          add({p->id, f.id, "", "", "plugin:" + plugin,
               "The executable does not provide this trusted plugin."});
          continue;
        }
        auto claim = claims.find(plugin);
        if (claim == claims.end()) {
          claims.emplace(plugin, ResolvedPlugin{plugin, p->id, f.id, reg->second.activate});
          continue;
        }
        const ResolvedPlugin &c = claim->second;
        if (c.package_id == p->id && c.feature_id == f.id) continue;  // named twice by one feature
        const char *msg = "Two enabled features claim the same trusted plugin.";
        add({p->id, f.id, c.package_id, c.feature_id, "plugin:" + plugin, msg});
        add({c.package_id, c.feature_id, p->id, f.id, "plugin:" + plugin, msg});
      }
    }
  }
  for (auto &entry : claims) result.plugins.push_back(entry.second);
  return result;
}

void refresh_validation() {
  Runtime &rt = state();
  rt.validation = validate(rt);
}

bool read_file(const fs::path &path, std::vector<uint8_t> &out, std::string *error) {
  std::ifstream in;
  if (plat_is_regular_file(path.string())) in.open(path, std::ios::binary);  // never a pipe
  if (!in.is_open() || !in) return refuse(error, "cannot open " + path.string());
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0 || size > std::streamoff(268435456))
    return refuse(error, "archive is too large (more than 268435456 bytes)");
  in.seekg(0, std::ios::beg);
  out.resize(size_t(size));
  if (size > 0 && !in.read(reinterpret_cast<char *>(out.data()), size))
    return refuse(error, "cannot read " + path.string());
  return true;
}

bool sha256_file(const fs::path &path, std::string &out, std::string *error) {
  std::vector<uint8_t> bytes;
  if (!read_file(path, bytes, error)) return false;
  size_t skip = (bytes.size() >= 512 && bytes.size() % 32768 == 512) ? 512 : 0;
  uint8_t digest[32];
  sha256_compute(bytes.data() + skip, bytes.size() - skip, digest);
  out = sha256_hex(digest);
  return true;
}

bool validate_resource_file(const Resource &resource, const std::string &path,
                            std::string *status) {
  auto answer = [&](bool ok, std::string text) {
    if (status) *status = std::move(text);
    return ok;
  };
  bool folder = resource.format == "directory" || resource.format == "folder";
  if (path.empty()) {
    if (!resource.required) return answer(true, "Not selected");
    return answer(false, folder ? "Required: select a folder" : "Required: select a file");
  }
  std::error_code ec;
  if (folder) {
    if (!fs::is_directory(path, ec)) return answer(false, "Folder not found");
  } else if (!fs::is_regular_file(path, ec)) {
    return answer(false, "File not found");
  }
  if (resource.size != 0 && !folder) {
    uintmax_t size = fs::file_size(path, ec);
    if (ec || size != uintmax_t(resource.size)) return answer(false, "File size does not match");
  }
  if (resource.normalized_sha256.empty())
    return answer(true, resource.normalized_sha1.empty() ? "Selected"
                                                         : "Selected; identity verified at launch");
  uintmax_t size = fs::file_size(path, ec);
  if (ec || size > 67108864u) return answer(false, "ROM size is invalid");
  fs::file_time_type mtime = fs::last_write_time(path, ec);
  if (ec) return answer(false, "Cannot read ROM");
  HashMemo &memo = hash_memo()[path];
  if (memo.sha256.empty() || memo.size != size || memo.mtime != mtime) {
    std::string digest;
    if (!sha256_file(path, digest)) return answer(false, "Cannot read ROM");
    memo = HashMemo{};
    memo.size = size;
    memo.mtime = mtime;
    memo.sha256 = digest;
  }
  if (memo.sha256 == resource.normalized_sha256) return answer(true, "ROM verified");
  if (memo.verdict_for != resource.normalized_sha256 ||
      memo.catalog_generation != g_rom_catalog_generation || memo.verdict.empty()) {
    std::string verdict = "Wrong ROM: select the original supported version";
    const ModHostServices &host = mod_host_services();
    if (host.rom_identity_check_file) {
      char message[256] = {0};
      int rc = host.rom_identity_check_file(path.c_str(), g_rom_catalog, g_rom_catalog_count,
                                            resource.normalized_sha256.c_str(), nullptr, nullptr,
                                            nullptr, message, sizeof message);
      message[sizeof message - 1] = 0;
      if (rc != 0 && message[0]) verdict = message;
    }
    memo.verdict = verdict;
    memo.verdict_for = resource.normalized_sha256;
    memo.catalog_generation = g_rom_catalog_generation;
  }
  return answer(false, memo.verdict);
}

bool mod_runtime_initialize(const fs::path &root, const std::string &game_id,
                            const std::string &rom_sha256, std::string *error) {
  Runtime &rt = state();
  rt = Runtime{};
  rt.root = root;
  rt.game_id = game_id;
  rt.rom_sha256 = rom_sha256;
  auto fail = [&](const std::string &reason) { return refuse_recorded(rt, error, reason); };
  if (game_id.empty() || !is_hex_digest(rom_sha256, 64))
    return fail("invalid Vexal mod target identity");
  std::string reason;
  if (!scan(rt, &reason)) return fail(reason);
  rt.selections.clear();
  rt.shared_resources.clear();
  if (!read_state(rt)) return fail("cannot read mod state");
  rt.validation = validate(rt);
  publish_variants(rt);
  rt.available = true;
  rt.last_error.clear();
  return true;
}

}  // namespace VididUdurav

using namespace VididUdurav;

extern "C" {

int vexal_mod_runtime_initialize_c(const char *rootDirectory, const char *gameIdentity,
                                   const char *expectedRomSha256Hex) {
  return mod_guarded("vexal_mod_runtime_initialize_c", 0, [&] {
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    std::string ignored;
    return mod_runtime_initialize(rootDirectory ? rootDirectory : "mods",
                                  gameIdentity ? gameIdentity : "",
                                  expectedRomSha256Hex ? expectedRomSha256Hex : "", &ignored)
               ? 1
               : 0;
  });
}

void vexal_mod_runtime_set_rom_catalog_c(const void *rows, int count) {
  std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
  ++g_rom_catalog_generation;
  if (count <= 0 || !rows) {
    g_rom_catalog = nullptr;
    g_rom_catalog_count = 0;
    return;
  }
  g_rom_catalog = rows;
  g_rom_catalog_count = count;
}

int vexal_mod_runtime_missing_files_c(const char *packageId, char *out, uint32_t outSize) {
  return mod_guarded("vexal_mod_runtime_missing_files_c", 0, [&] {
    if (out && outSize) out[0] = 0;
    if (!packageId) return 0;
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    Runtime &rt = state();
    const Package *p = selected_package(rt, packageId);
    if (!p) return 0;
    int count = 0;
    size_t used = 0;
    for (const Feature &f : p->features) {
      bool missing = false;
      for (const Resource &r : p->resources) {
        if (r.feature != f.id || !r.required) continue;
        if (!validate_resource_file(r, resource_path(rt, *p, f, r))) {
          missing = true;
          break;
        }
      }
      if (!missing) continue;
      ++count;
      size_t need = (used ? 1 : 0) + f.id.size();
      if (out && outSize && used + need + 1 <= outSize) {
        if (used) out[used++] = ',';
        std::memcpy(out + used, f.id.data(), f.id.size());
        used += f.id.size();
        out[used] = 0;
      }
    }
    return count;
  });
}

}  // extern "C"
