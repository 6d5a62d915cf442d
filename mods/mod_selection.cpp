// Selection rules: the selected version of a package, the enabled state of a
// feature, resource paths (shared or per feature), rival plugins and the
// presentation-only claim, and the plain lookups the host's variant code uses.
#include <cstdio>
#include <cstring>

#include "mods/mod_host_services.h"
#include "mods/mod_registry.h"
#include "mods/mod_runtime.h"
#include "mods/mod_runtime_c.h"

namespace VididUdurav {

const Package *selected_package(Runtime &runtime, const std::string &id) {
  auto it = runtime.packages.find(id);
  if (it == runtime.packages.end() || it->second.empty()) return nullptr;
  auto sel = runtime.selections.find(id);
  if (sel != runtime.selections.end() && !sel->second.version.empty()) {
    auto v = it->second.find(sel->second.version);
    if (v != it->second.end()) return &v->second;
  }
  return &it->second.rbegin()->second;
}

std::vector<const Package *> selected_packages(Runtime &runtime) {
  std::vector<const Package *> out;
  for (const auto &entry : runtime.packages)
    if (const Package *p = selected_package(runtime, entry.first)) out.push_back(p);
  return out;
}

std::vector<std::pair<const Package *, const Feature *>> selected_features(Runtime &runtime) {
  std::vector<std::pair<const Package *, const Feature *>> out;
  for (const Package *p : selected_packages(runtime))
    for (const Feature &f : p->features) out.push_back({p, &f});
  return out;
}

std::vector<const Package *> visible_packages(Runtime &runtime) {
  const ModHostServices &host = mod_host_services();
  bool capture_shown = (host.capture_exposed && host.capture_exposed()) ||
                       (host.capture_enabled && host.capture_enabled());
  std::vector<const Package *> out;
  for (const Package *p : selected_packages(runtime))
    if (!p->engine_owned || capture_shown) out.push_back(p);
  return out;
}

const Feature *find_feature(const Package &package, const std::string &id) {
  for (const Feature &f : package.features)
    if (f.id == id) return &f;
  return nullptr;
}

const Option *find_option(const Package &package, const std::string &feature,
                          const std::string &id) {
  for (const Option &o : package.options)
    if (o.feature == feature && o.id == id) return &o;
  return nullptr;
}

const Resource *find_resource(const Package &package, const std::string &feature,
                              const std::string &id) {
  for (const Resource &r : package.resources)
    if (r.feature == feature && r.id == id) return &r;
  return nullptr;
}

PackageSelection &package_selection(Runtime &runtime, const Package &package) {
  PackageSelection &sel = runtime.selections[package.id];
  if (sel.version.empty()) sel.version = package.version;
  return sel;
}

FeatureSelection &feature_selection(Runtime &runtime, const Package &package,
                                    const std::string &feature) {
  return package_selection(runtime, package).features[feature];
}

// The coverage-capture package's answer is decided by the capture itself.
static bool capture_answer(bool selected) {
  const ModHostServices &host = mod_host_services();
  if (host.capture_set_selection) host.capture_set_selection(selected ? 1 : 0);
  if (host.capture_enabled) return host.capture_enabled() != 0;
  return selected;
}

bool feature_enabled(Runtime &runtime, const Package &package, const Feature &feature) {
  FeatureSelection &fs = feature_selection(runtime, package, feature.id);
  if (!fs.enabled_explicit) fs.enabled = feature.default_enabled;
  bool answer = fs.enabled;
  if (package.engine_owned) answer = capture_answer(answer);
  return answer;
}

std::string resource_path(Runtime &runtime, const Package &package, const Feature &feature,
                          const Resource &resource) {
  if (!resource.shared_key.empty()) {
    auto hit = runtime.shared_resources.find(resource.shared_key);
    if (hit != runtime.shared_resources.end()) return hit->second;
    for (const Package *p : selected_packages(runtime)) {
      for (const Resource &r : p->resources) {
        if (r.shared_key != resource.shared_key) continue;
        FeatureSelection &fs = feature_selection(runtime, *p, r.feature);
        auto path = fs.resource_paths.find(r.id);
        if (path != fs.resource_paths.end() && !path->second.empty()) {
          std::string found = path->second;
          runtime.shared_resources[resource.shared_key] = found;
          return found;
        }
      }
    }
    return std::string();
  }
  FeatureSelection &fs = feature_selection(runtime, package, feature.id);
  auto path = fs.resource_paths.find(resource.id);
  return path == fs.resource_paths.end() ? std::string() : path->second;
}

void deselect_plugin_rivals(Runtime &runtime, const Package &package, const Feature &feature) {
  for (const Package *p : selected_packages(runtime)) {
    for (const Feature &r : p->features) {
      if (p->id == package.id && r.id == feature.id) continue;
      bool rival = false;
      for (const std::string &plugin : r.plugins) {
        for (const std::string &mine : feature.plugins) rival = rival || plugin == mine;
        if (rival) break;
      }
      if (!rival || !feature_enabled(runtime, *p, r)) continue;
      FeatureSelection &fs = feature_selection(runtime, *p, r.id);
      fs.enabled = false;
      fs.enabled_explicit = true;
      const ModHostServices &host = mod_host_services();
      if (p->engine_owned && host.capture_set_selection) host.capture_set_selection(0);
    }
  }
}

// True when the version folder holds no regular file but manifest.toml.
static bool only_manifest_files(const std::filesystem::path &dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::recursive_directory_iterator it(dir, ec), end;
  if (ec) return true;  // a folder that cannot be opened yields no entries
  for (; it != end; it.increment(ec)) {
    if (ec) return false;
    std::error_code sec;
    fs::file_status st = it->status(sec);  // follows symbolic links
    if (sec) return false;
    if (fs::is_regular_file(st) && it->path().filename() != "manifest.toml") return false;
  }
  return !ec;
}

bool claim_admissible(Runtime &runtime, const Package &package, const Feature &feature) {
  if (!feature.presentation_only) return false;
  for (const std::string &plugin : feature.plugins) {
    auto &plugins = registered_plugins();
    auto it = plugins.find(plugin);
    if (it == plugins.end() || !it->second.activate || !it->second.presentation) {
      std::fprintf(stderr,
                   "mods: %s/%s claims presentation_only, but this build does not classify "
                   "plugin '%s' as presentation -- the claim is refused and the feature is "
                   "treated as simulation-affecting\n",
                   package.id.c_str(), feature.id.c_str(), plugin.c_str());
      return false;
    }
  }
  std::string key = package_key(package.id, package.version);
  bool result;
  auto cached = runtime.claim_cache.find(key);
  if (cached != runtime.claim_cache.end()) {
    result = cached->second;
  } else {
    result = only_manifest_files(package.directory);
    runtime.claim_cache[key] = result;
  }
  if (!result)
    std::fprintf(stderr,
                 "mods: %s claims presentation_only but ships files beyond its manifest -- the "
                 "claim is refused\n",
                 package.id.c_str());
  return result;
}

}  // namespace VididUdurav

using namespace VididUdurav;

namespace {
// Finds the selected version's feature; null while unavailable or unknown.
const Package *lookup(Runtime &rt, const char *package_id, const char *feature_id,
                      const Feature **feature) {
  if (!package_id || !feature_id || !rt.available) return nullptr;
  const Package *p = selected_package(rt, package_id);
  if (!p) return nullptr;
  *feature = find_feature(*p, feature_id);
  return *feature ? p : nullptr;
}
}  // namespace

extern "C" {

int vexal_mod_runtime_feature_enabled_c(const char *packageId, const char *featureId) {
  return mod_guarded("vexal_mod_runtime_feature_enabled_c", 0, [&] {
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    Runtime &rt = state();
    const Feature *f = nullptr;
    const Package *p = lookup(rt, packageId, featureId, &f);
    return p && feature_enabled(rt, *p, *f) ? 1 : 0;
  });
}

int vexal_mod_runtime_resource_path_c(const char *packageId, const char *featureId,
                                      const char *resourceId, char *out, uint32_t outSize) {
  return mod_guarded("vexal_mod_runtime_resource_path_c", 0, [&] {
    if (out && outSize) out[0] = 0;
    if (!resourceId || !out || !outSize) return 0;
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    Runtime &rt = state();
    const Feature *f = nullptr;
    const Package *p = lookup(rt, packageId, featureId, &f);
    if (!p) return 0;
    const Resource *r = find_resource(*p, f->id, resourceId);
    if (!r) return 0;
    std::string path = resource_path(rt, *p, *f, *r);
    if (path.empty() || path.size() >= outSize) return 0;
    std::memcpy(out, path.c_str(), path.size() + 1);
    return 1;
  });
}

int vexal_mod_runtime_feature_option_value_c(const char *packageId, const char *featureId,
                                             const char *optionId, char *out, uint32_t outSize) {
  return mod_guarded("vexal_mod_runtime_feature_option_value_c", 0, [&] {
    if (!optionId || !out || !outSize) return 0;
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    Runtime &rt = state();
    const Feature *f = nullptr;
    const Package *p = lookup(rt, packageId, featureId, &f);
    if (!p) return 0;
    const Option *o = find_option(*p, f->id, optionId);
    if (!o) return 0;
    FeatureSelection &fs = feature_selection(rt, *p, f->id);
    auto v = fs.values.find(o->id);
    const std::string &value = v == fs.values.end() ? o->default_value : v->second;
    size_t n = std::min<size_t>(value.size(), outSize - 1);
    std::memcpy(out, value.data(), n);
    out[n] = 0;
    return 1;
  });
}

}  // extern "C"
