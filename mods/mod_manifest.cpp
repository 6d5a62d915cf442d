// Reader of a package's manifest.toml: a small, line-oriented subset of TOML
// (top-level keys, [[section]] headers, one value per line). Anything outside
// the subset is refused with the line it was found on.
#include <cstdio>
#include <fstream>
#include <set>

#include "mods/mod_runtime.h"
#include "mods/text_fields.h"
#include "platform/fs.h"

namespace VididUdurav {

std::string trim(const std::string &text) { return std::string(trim_field(text)); }

std::string strip_comment_and_trim(const std::string &line) {
  return std::string(trim_field(cut_line_comment(line)));
}

bool parse_string(const std::string &raw, std::string &out) { return parse_quoted_field(raw, out); }

bool parse_bool(const std::string &raw, bool &out) {
  std::string t = trim(raw);
  if (t == "true") {
    out = true;
    return true;
  }
  if (t == "false") {
    out = false;
    return true;
  }
  return false;
}

bool parse_int(const std::string &raw, int64_t &out) {
  std::string t = trim(raw);
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  if (i == t.size()) return false;
  uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
  uint64_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    uint64_t d = uint64_t(t[i] - '0');
    if (v > (limit - d) / 10) return false;
    v = v * 10 + d;
  }
  out = negative ? int64_t(0 - v) : int64_t(v);
  return true;
}

static bool parse_number_text(const std::string &t, uint32_t &out) {
  if (t.empty()) return false;
  unsigned base = 10;
  size_t i = 0;
  if (t.size() > 1 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    base = 16;
    i = 2;
  } else if (t.size() > 1 && t[0] == '0') {
    base = 8;
    i = 1;
  }
  if (i == t.size()) return false;
  uint64_t v = 0;
  for (; i < t.size(); ++i) {
    char c = t[i];
    unsigned d;
    if (c >= '0' && c <= '9')
      d = unsigned(c - '0');
    else if (c >= 'a' && c <= 'f')
      d = unsigned(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      d = unsigned(c - 'A' + 10);
    else
      return false;
    if (d >= base) return false;
    v = v * base + d;
    if (v > 0xFFFFFFFFull) return false;
  }
  out = uint32_t(v);
  return true;
}

bool parse_hex_u32(const std::string &raw, uint32_t &out) {
  std::string t = trim(raw);
  if (!t.empty() && t[0] == '\'') return false;
  if (!t.empty() && t[0] == '"') {
    std::string inner;
    if (!parse_string(t, inner)) return false;
    return parse_number_text(trim(inner), out);
  }
  return parse_number_text(t, out);
}

bool is_hex_digest(const std::string &text, size_t length) {
  if (text.size() != length) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

namespace {

enum class Section {
  Package,
  Target,
  Feature,
  Option,
  OptionChoice,
  Plugin,
  Resource,
  Variant,
  Patch
};

// "address=value" with both parts numbers and their upper limits.
bool parse_pair(const std::string &text, uint32_t max_address, uint32_t &address, uint8_t &value) {
  size_t eq = text.find('=');
  if (eq == std::string::npos) return false;
  uint32_t a = 0, v = 0;
  if (!parse_hex_u32(trim(text.substr(0, eq)), a) || !parse_hex_u32(trim(text.substr(eq + 1)), v))
    return false;
  if (a > max_address || v > 0xFF) return false;
  address = a;
  value = uint8_t(v);
  return true;
}

bool parse_boot_pokes(const std::string &raw, std::vector<BootPoke> &out) {
  std::string text;
  if (!parse_string(raw, text)) return false;
  out.clear();
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    std::string item = trim(text.substr(start, comma - start));
    start = comma + 1;
    if (item.empty()) continue;
    BootPoke poke;
    if (!parse_pair(item, 0xFFFFFF, poke.address, poke.value)) return false;
    if (out.size() >= 8) return false;
    out.push_back(poke);
  }
  return true;
}

// A path relative to the package directory that cannot leave it.
bool relative_path_ok(const std::string &file) {
  if (file.empty() || file.find("..") != std::string::npos) return false;
  if (file[0] == '/' || file[0] == '\\') return false;
  return file.find(':') == std::string::npos;
}

// Versions name a folder of the package store; they may not be or hold
// anything that changes which folder that is.
bool version_is_folder_name(const std::string &version) {
  if (version == "." || version == "..") return false;
  for (unsigned char c : version)
    if (c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7f) return false;
  return true;
}

class ManifestReader {
 public:
  explicit ManifestReader(Package &p) : pkg_(p) {}

  bool header(const std::string &name, std::string &error) {
    if (section_ == Section::Plugin && !finish_plugin(error)) return false;
    if (name == "target") {
      pkg_.targets.emplace_back();
      section_ = Section::Target;
    } else if (name == "feature") {
      pkg_.features.emplace_back();
      section_ = Section::Feature;
    } else if (name == "option") {
      pkg_.options.emplace_back();
      section_ = Section::Option;
    } else if (name == "option.choice") {
      if (pkg_.options.empty()) {
        error = "option.choice appears before option";
        return false;
      }
      pkg_.options.back().choices.emplace_back();
      section_ = Section::OptionChoice;
    } else if (name == "plugin") {
      section_ = Section::Plugin;
    } else if (name == "resource" || name == "external_rom") {
      pkg_.resources.emplace_back();
      section_ = Section::Resource;
    } else if (name == "variant") {
      pkg_.variants.emplace_back();
      section_ = Section::Variant;
    } else if (name == "patch") {
      pkg_.patches.emplace_back();
      section_ = Section::Patch;
    } else {
      error = "unsupported manifest section [[" + name + "]]";
      return false;
    }
    return true;
  }

  // True when the key belongs to the current section and its value parses.
  bool key(const std::string &k, const std::string &v) {
    switch (section_) {
      case Section::Package:
        return package_key(k, v);
      case Section::Target:
        return target_key(k, v);
      case Section::Feature:
        return feature_key(k, v);
      case Section::Option:
        return option_key(k, v);
      case Section::OptionChoice:
        return choice_key(k, v);
      case Section::Plugin:
        return plugin_key(k, v);
      case Section::Resource:
        return resource_key(k, v);
      case Section::Variant:
        return variant_key(k, v);
      case Section::Patch:
        return patch_key(k, v);
    }
    return false;
  }

  bool finish_plugin(std::string &error) {
    if (pending_feature_.empty() && pending_plugin_.empty()) return true;
    for (Feature &f : pkg_.features) {
      if (f.id != pending_feature_) continue;
      if (!valid_id(pending_plugin_)) break;
      f.plugins.push_back(pending_plugin_);
      pending_feature_.clear();
      pending_plugin_.clear();
      return true;
    }
    error = "plugin has an invalid feature or id";
    return false;
  }

 private:
  bool package_key(const std::string &k, const std::string &v) {
    if (k == "format_version") {
      int64_t n = 0;
      if (!parse_int(v, n) || n != 1) return false;
      pkg_.format_version = 1;
      return true;
    }
    if (k == "id") return parse_string(v, pkg_.id);
    if (k == "version") return parse_string(v, pkg_.version);
    if (k == "name") return parse_string(v, pkg_.name);
    if (k == "author") return parse_string(v, pkg_.author);
    if (k == "description") return parse_string(v, pkg_.description);
    if (k == "license") return parse_string(v, pkg_.license);
    std::string s;
    if (k == "resolver") return parse_string(v, s) && s == "declarative";
    if (k == "save_compatibility") return parse_string(v, s);
    return false;
  }

  bool target_key(const std::string &k, const std::string &v) {
    Target &t = pkg_.targets.back();
    if (k == "game_id") return parse_string(v, t.game_id);
    if (k == "rom_sha256") return parse_string(v, t.rom_sha256);
    return false;
  }

  bool feature_key(const std::string &k, const std::string &v) {
    Feature &f = pkg_.features.back();
    if (k == "id") return parse_string(v, f.id);
    if (k == "name") return parse_string(v, f.name);
    if (k == "description") return parse_string(v, f.description);
    if (k == "group") return parse_string(v, f.group);
    if (k == "default_enabled") return parse_bool(v, f.default_enabled);
    if (k == "presentation_only") return parse_bool(v, f.presentation_only);
    return false;
  }

  bool option_key(const std::string &k, const std::string &v) {
    Option &o = pkg_.options.back();
    if (k == "feature") return parse_string(v, o.feature);
    if (k == "id") return parse_string(v, o.id);
    if (k == "label") return parse_string(v, o.label);
    if (k == "description") return parse_string(v, o.description);
    if (k == "group") return parse_string(v, o.group);
    if (k == "type") {
      std::string s;
      if (!parse_string(v, s)) return false;
      if (s == "boolean")
        o.type = kOptionBoolean;
      else if (s == "choice")
        o.type = kOptionChoice;
      else if (s == "integer")
        o.type = kOptionInteger;
      else
        return false;
      return true;
    }
    if (k == "default") {
      std::string s;
      bool b = false;
      int64_t n = 0;
      if (parse_string(v, s))
        o.default_value = s;
      else if (parse_bool(v, b))
        o.default_value = b ? "true" : "false";
      else if (parse_int(v, n))
        o.default_value = std::to_string(n);
      else
        return false;
      return true;
    }
    if (k == "min") return parse_int(v, o.min);
    if (k == "max") return parse_int(v, o.max);
    if (k == "step") return parse_int(v, o.step);
    return false;
  }

  bool choice_key(const std::string &k, const std::string &v) {
    Choice &c = pkg_.options.back().choices.back();
    if (k == "value") return parse_string(v, c.value);
    if (k == "label") return parse_string(v, c.label);
    return false;
  }

  bool plugin_key(const std::string &k, const std::string &v) {
    if (k == "feature") return parse_string(v, pending_feature_);
    if (k == "id") return parse_string(v, pending_plugin_);
    return false;
  }

  bool resource_key(const std::string &k, const std::string &v) {
    Resource &r = pkg_.resources.back();
    if (k == "feature") return parse_string(v, r.feature);
    if (k == "id") return parse_string(v, r.id);
    if (k == "label") return parse_string(v, r.label);
    if (k == "description") return parse_string(v, r.description);
    if (k == "format") return parse_string(v, r.format);
    if (k == "identity") return parse_string(v, r.identity);
    if (k == "normalized_sha1") return parse_string(v, r.normalized_sha1);
    if (k == "sha256") return parse_string(v, r.sha256);
    if (k == "normalized_sha256") return parse_string(v, r.normalized_sha256);
    if (k == "shared_key") return parse_string(v, r.shared_key);
    if (k == "file_patterns") return parse_string(v, r.file_patterns);
    if (k == "file_description") return parse_string(v, r.file_description);
    if (k == "size") {
      int64_t n = 0;
      if (!parse_int(v, n) || n <= 0) return false;
      r.size = n;
      return true;
    }
    if (k == "required") return parse_bool(v, r.required);
    return false;
  }

  bool variant_key(const std::string &k, const std::string &v) {
    VariantDecl &d = pkg_.variants.back();
    if (k == "feature") return parse_string(v, d.feature);
    if (k == "id") return parse_string(v, d.id);
    if (k == "display_name") return parse_string(v, d.display_name);
    if (k == "module") return parse_string(v, d.module);
    if (k == "save_namespace") return parse_string(v, d.save_namespace);
    if (k == "selector_group") return parse_string(v, d.selector_group);
    if (k == "selector_order") return parse_int(v, d.selector_order);
    if (k == "source_rom") return parse_string(v, d.source_rom);
    if (k == "patch") return parse_string(v, d.patch);
    if (k == "selector_wram") {
      std::string s;
      if (!parse_string(v, s) ||
          !parse_pair(s, 0x1FFFF, d.selector_wram_address, d.selector_wram_value))
        return false;
      d.has_selector_wram = true;
      return true;
    }
    if (k == "boot_pokes") return parse_boot_pokes(v, d.boot_pokes);
    if (k == "boot_entry") {
      uint32_t n = 0;
      if (!parse_hex_u32(v, n) || n > 0xFFFFFF) return false;
      d.boot_entry = n;
      return true;
    }
    return false;
  }

  bool patch_key(const std::string &k, const std::string &v) {
    PatchDecl &p = pkg_.patches.back();
    if (k == "feature") return parse_string(v, p.feature);
    if (k == "id") return parse_string(v, p.id);
    if (k == "file") return parse_string(v, p.file);
    if (k == "target_sha256") return parse_string(v, p.target_sha256);
    return false;
  }

  Package &pkg_;
  Section section_ = Section::Package;
  std::string pending_feature_;
  std::string pending_plugin_;
};

bool has_feature(const Package &p, const std::string &id) {
  return find_feature(p, id) != nullptr;
}

// The checks made once the whole file has been read; the first failure wins.
bool check_package(Package &p, std::string &error) {
  if (p.format_version != 1 || !valid_id(p.id) || p.version.empty() || p.name.empty() ||
      p.targets.empty() || p.features.empty()) {
    error = "manifest is missing required package fields";
    return false;
  }
  if (!version_is_folder_name(p.version)) {
    error = "manifest has an invalid package version";
    return false;
  }
  for (const Target &t : p.targets) {
    if (t.game_id.empty() || !is_hex_digest(t.rom_sha256, 64)) {
      error = "manifest has an invalid target";
      return false;
    }
  }
  std::set<std::string> seen;
  for (const Feature &f : p.features) {
    if (!valid_id(f.id) || f.name.empty() || !seen.insert(f.id).second) {
      error = "manifest has an invalid or duplicate feature";
      return false;
    }
  }
  std::set<std::pair<std::string, std::string>> pairs;
  for (const Option &o : p.options) {
    if (!has_feature(p, o.feature) || !valid_id(o.id) || o.label.empty() ||
        !pairs.insert({o.feature, o.id}).second) {
      error = "manifest has an invalid option";
      return false;
    }
    if (!validate_option_value(o, o.default_value, &error)) return false;
    if (o.type == kOptionChoice) {
      bool ok = !o.choices.empty();
      for (const Choice &c : o.choices) ok = ok && !c.value.empty() && !c.label.empty();
      if (!ok) {
        error = "choice option has no valid choices";
        return false;
      }
    }
  }
  pairs.clear();
  for (Resource &r : p.resources) {
    if ((!r.shared_key.empty() && !valid_id(r.shared_key)) ||
        (!r.normalized_sha256.empty() && !is_hex_digest(r.normalized_sha256, 64))) {
      error = "manifest has an invalid shared resource key or sha256";
      return false;
    }
    if (!has_feature(p, r.feature) || !valid_id(r.id) || r.label.empty() ||
        !pairs.insert({r.feature, r.id}).second) {
      error = "manifest has an invalid resource";
      return false;
    }
    if (!r.normalized_sha1.empty() && !is_hex_digest(r.normalized_sha1, 40)) {
      error = "manifest has an invalid resource sha1";
      return false;
    }
    if (!r.sha256.empty() && !is_hex_digest(r.sha256, 64)) {
      error = "manifest has an invalid resource sha256";
      return false;
    }
    if (r.format == "tvl") {
      if (r.file_patterns.empty()) r.file_patterns = "*.z64,*.v64,*.tvl";
      if (r.file_description.empty()) r.file_description = "Tolvane ROM";
    }
    bool folder = r.format == "directory" || r.format == "folder";
    if (!folder) {
      if (r.file_patterns.empty()) r.file_patterns = "*";
      if (r.file_description.empty()) r.file_description = "Owner resource";
    }
  }
  pairs.clear();
  for (const PatchDecl &pd : p.patches) {
    if (!relative_path_ok(pd.file) || !has_feature(p, pd.feature) || !valid_id(pd.id) ||
        !pairs.insert({pd.feature, pd.id}).second) {
      error = "manifest has an invalid patch";
      return false;
    }
    if (!pd.target_sha256.empty() && !is_hex_digest(pd.target_sha256, 64)) {
      error = "manifest has an invalid patch target_sha256";
      return false;
    }
  }
  seen.clear();
  for (VariantDecl &v : p.variants) {
    if (!has_feature(p, v.feature) || !valid_id(v.id) || v.module.empty() ||
        !seen.insert(v.id).second) {
      error = "manifest has an invalid or duplicate variant";
      return false;
    }
    if (v.display_name.empty()) v.display_name = v.id;
    if (v.save_namespace.empty()) v.save_namespace = v.id;
    // The save namespace names a folder under the save root.
    if (!valid_id(v.save_namespace)) {
      error = "variant '" + v.id + "' has an invalid save_namespace";
      return false;
    }
    if (!v.source_rom.empty() && !find_resource(p, v.feature, v.source_rom)) {
      error =
          "variant '" + v.id + "' names a source_rom that is not an external_rom of its feature";
      return false;
    }
    if (!v.patch.empty()) {
      bool found = false;
      for (const PatchDecl &pd : p.patches)
        found = found || (pd.feature == v.feature && pd.id == v.patch);
      if (!found) {
        error = "variant '" + v.id + "' names a patch that is not declared by its feature";
        return false;
      }
    }
  }
  return true;
}

}  // namespace

bool read_manifest(const std::filesystem::path &path, Package &package, std::string *error) {
  std::string err;
  auto fail = [&](std::string message) { return refuse(error, std::move(message)); };
  // Only a regular file: a named pipe would wait for a writer.
  if (!plat_is_regular_file(path.string())) return fail("cannot open manifest: " + path.string());
  std::ifstream in(path);
  if (!in) return fail("cannot open manifest: " + path.string());
  ManifestReader reader(package);
  std::string raw;
  unsigned long line_no = 0;
  while (std::getline(in, raw)) {
    ++line_no;
    std::string line = strip_comment_and_trim(raw);
    if (line.empty()) continue;
    if (line.size() >= 4 && line.compare(0, 2, "[[") == 0 &&
        line.compare(line.size() - 2, 2, "]]") == 0) {
      if (!reader.header(trim(line.substr(2, line.size() - 4)), err)) return fail(err);
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos) return fail("invalid manifest line " + std::to_string(line_no));
    std::string key = trim(line.substr(0, eq));
    if (!reader.key(key, trim(line.substr(eq + 1))))
      return fail("invalid or unsupported manifest field '" + key + "' on line " +
                  std::to_string(line_no));
  }
  if (!reader.finish_plugin(err)) return fail(err);
  if (!check_package(package, err)) return fail(err);
  if (!package.patches.empty())
    std::fprintf(stderr,
                 "vididudurav: package '%s': [[patch]] patched-ROM revozeilation is deprecated; "
                 "reimplement ROM-hack behavior as stock-ROM mods. Legacy manifest accepted for "
                 "compatibility.\n",
                 package.id.c_str());
  return true;
}

}  // namespace VididUdurav
