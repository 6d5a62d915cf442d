// The selection file state.toml: a small TOML subset holding the selected
// version of each package, each feature's enable state, option values and
// resource paths, and the paths of shared resources.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "mods/mod_runtime.h"
#include "platform/fs.h"

namespace VididUdurav {

std::string quote_toml(const std::string &text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out += c;
    }
  }
  out += '"';
  return out;
}

// The selections the file records: while a temporary mod set is in force, the
// user's own selections with the live resource paths laid over them.
static std::map<std::string, PackageSelection> selections_to_write(const Runtime &rt) {
  if (!rt.temporary_active) return rt.selections;
  std::map<std::string, PackageSelection> out = rt.saved_selections;
  for (const auto &[package, sel] : rt.selections)
    for (const auto &[feature, fs] : sel.features)
      out[package].features[feature].resource_paths = fs.resource_paths;
  return out;
}

std::string state_file_body(const Runtime &runtime) {
  std::string b = "format_version = 1\n";
  for (const auto &[key, path] : runtime.shared_resources)
    b += "\n[[shared_resource]]\nid = " + quote_toml(key) + "\npath = " + quote_toml(path) + "\n";
  const auto selections = selections_to_write(runtime);
  for (const auto &[id, sel] : selections)
    b += "\n[[package]]\nid = " + quote_toml(id) + "\nversion = " + quote_toml(sel.version) + "\n";
  for (const auto &[id, sel] : selections) {
    for (const auto &[feature, fs] : sel.features) {
      b += "\n[[feature]]\npackage_id = " + quote_toml(id) + "\nid = " + quote_toml(feature) +
           "\nenabled = " + (fs.enabled ? "true" : "false") + "\n";
      if (!fs.values.empty()) {
        b += "\n[feature.values]\n";
        for (const auto &[option, value] : fs.values)
          b += option + " = " + quote_toml(value) + "\n";
      }
      for (const auto &[resource, path] : fs.resource_paths) {
        if (path.empty()) continue;
        b += "\n[[resource]]\npackage_id = " + quote_toml(id) +
             "\nfeature_id = " + quote_toml(feature) + "\nid = " + quote_toml(resource) +
             "\npath = " + quote_toml(path) + "\n";
      }
    }
  }
  return b;
}

// Keeps the current state.toml as state.toml.bak. A hard link leaves the old
// file under its own name until the rename replaces it.
static void keep_backup(const std::string &path) {
  if (!plat_is_regular_file(path)) return;
  const std::string bak = path + ".bak";
  unlink(bak.c_str());
  if (link(path.c_str(), bak.c_str()) == 0) return;
  std::vector<uint8_t> old;
  if (plat_read_file(path, old)) plat_write_file_atomic(bak, old.data(), old.size(), false);
}

bool save_state(Runtime &runtime, std::string *error) {
  auto fail = [&](std::string message) { return refuse(error, std::move(message)); };
  std::string body = state_file_body(runtime);
  std::string root = runtime.root.string();
  if (!root.empty()) plat_mkdir_p(root);  // a failure shows when the file is opened
  const std::string path = (runtime.root / "state.toml").string();
  const std::string tmp = path + ".tmp";
  // Written beside the old file, flushed, the old one kept as state.toml.bak,
  // then renamed over it: a crash leaves either the old or the new file.
  switch (plat_write_whole_file(tmp, body.data(), body.size(), PlatCreateMode::Truncate, true)) {
    case PlatWriteStage::Ok:
      break;
    case PlatWriteStage::Open:
      return fail("cannot write mod state");
    default:
      return fail("cannot finish writing mod state");
  }
  keep_backup(path);
  if (!plat_rename_replace(tmp, path)) {
    std::remove(path.c_str());
    if (!plat_rename_replace(tmp, path))
      return fail(std::string("cannot publish mod state: ") + std::strerror(errno));
  }
  return true;
}

bool read_state(Runtime &runtime) {
  namespace fs = std::filesystem;
  fs::path path = runtime.root / "state.toml";
  std::error_code ec;
  if (!fs::exists(path, ec)) return !ec;
  if (!plat_is_regular_file(path.string())) return false;  // a pipe would wait for a writer
  std::ifstream in(path);
  if (!in) return false;

  enum class Sec { None, Package, Feature, Values, Resource, Shared } sec = Sec::None;
  std::string pkg, feat, res;
  auto package_entry = [&]() -> PackageSelection & { return runtime.selections[pkg]; };
  std::string raw;
  while (std::getline(in, raw)) {
    std::string line = strip_comment_and_trim(raw);
    if (line.empty()) continue;
    if (line == "[[package]]" || line == "[[feature]]" || line == "[[resource]]") {
      pkg.clear();
      feat.clear();
      res.clear();
      sec = line == "[[package]]"   ? Sec::Package
            : line == "[[feature]]" ? Sec::Feature
                                    : Sec::Resource;
      continue;
    }
    if (line == "[[shared_resource]]") {
      res.clear();
      sec = Sec::Shared;
      continue;
    }
    if (line == "[feature.values]") {
      sec = Sec::Values;
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos || sec == Sec::None) continue;
    std::string key = trim(line.substr(0, eq));
    std::string raw_value = trim(line.substr(eq + 1));
    std::string value;
    if (key == "enabled" && sec == Sec::Feature) {
      bool enabled = false;
      if (!parse_bool(raw_value, enabled) || pkg.empty() || feat.empty()) continue;
      FeatureSelection &f = package_entry().features[feat];
      f.enabled = enabled;
      f.enabled_explicit = true;
      continue;
    }
    if (!parse_string(raw_value, value)) continue;
    switch (sec) {
      case Sec::Package:
        if (key == "id") {
          pkg = value;
          package_entry();
        } else if (key == "version" && !pkg.empty()) {
          package_entry().version = value;
        }
        break;
      case Sec::Feature:
        if (key == "package_id") {
          pkg = value;
          package_entry();
        } else if (key == "id") {
          feat = value;
          if (!pkg.empty()) package_entry().features[feat];
        }
        break;
      case Sec::Values:
        if (!pkg.empty() && !feat.empty()) package_entry().features[feat].values[key] = value;
        break;
      case Sec::Resource:
        if (key == "package_id") {
          pkg = value;
          package_entry();
        } else if (key == "feature_id") {
          feat = value;
          if (!pkg.empty()) package_entry().features[feat];
        } else if (key == "id") {
          res = value;
          if (!pkg.empty() && feat.empty()) {
            if (const Package *p = selected_package(runtime, pkg)) {
              for (const Feature &f : p->features) {
                if (find_resource(*p, f.id, res)) {
                  feat = f.id;
                  break;
                }
              }
            }
          }
          if (!pkg.empty() && !feat.empty())
            package_entry().features[feat].resource_paths.try_emplace(res);
        } else if (key == "path" && !pkg.empty() && !feat.empty() && !res.empty()) {
          package_entry().features[feat].resource_paths[res] = value;
        }
        break;
      case Sec::Shared:
        if (key == "id")
          res = value;
        else if (key == "path" && !res.empty())
          runtime.shared_resources[res] = value;
        break;
      case Sec::None:
        break;
    }
  }
  return true;
}

}  // namespace VididUdurav
