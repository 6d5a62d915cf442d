// The launcher provider table: thin adapters from the launcher's mod pages to
// the selection rules, validation, installation and commit. Each operation
// catches its own exceptions and answers 1 or 0; the launcher shows the last
// error after a failed edit.
#include <cstdio>
#include <cstring>

#include "mods/c_text.h"
#include "mods/mod_archive.h"
#include "mods/mod_host_services.h"
#include "mods/mod_launcher_provider.h"
#include "mods/mod_runtime.h"

namespace VididUdurav {

namespace fs = std::filesystem;

namespace {

template <size_t N>
void put(char (&field)[N], const std::string &text) {
  copy_c_text(field, N, text);
}

// Runs an operation under the runtime lock and the exception boundary.
template <class F>
int op(const char *name, F &&body) {
  return mod_guarded(name, 0, [&] {
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    return body(state());
  });
}

int succeed(Runtime &rt) {
  refresh_validation();
  rt.last_error.clear();
  return 1;
}

int fail(Runtime &rt, const std::string &message) {
  rt.last_error = message;
  return 0;
}

bool package_needs_attention(const Runtime &rt, const std::string &id) {
  for (const Diagnostic &d : rt.validation.diagnostics)
    if (d.package_id == id) return true;
  return false;
}

bool feature_needs_attention(const Runtime &rt, const std::string &id, const std::string &feature) {
  for (const Diagnostic &d : rt.validation.diagnostics)
    if (d.package_id == id && d.feature_id == feature) return true;
  return false;
}

int feature_option_count(const Package &p, const std::string &feature) {
  int n = 0;
  for (const Option &o : p.options) n += o.feature == feature;
  return n;
}

bool any_feature_enabled(Runtime &rt, const Package &p) {
  bool any = false;
  for (const Feature &f : p.features) any = feature_enabled(rt, p, f) || any;  // ask every one
  return any;
}

// The selected package and one of its features; null when either is unknown.
const Package *package_feature(Runtime &rt, const char *package_id, const char *feature_id,
                               const Feature **feature) {
  if (!package_id || !feature_id) return nullptr;
  const Package *p = selected_package(rt, package_id);
  if (!p) return nullptr;
  *feature = find_feature(*p, feature_id);
  return *feature ? p : nullptr;
}

std::vector<const Option *> options_of(const Package &p, const std::string &feature) {
  std::vector<const Option *> out;
  for (const Option &o : p.options)
    if (o.feature == feature) out.push_back(&o);
  return out;
}

std::vector<const Resource *> resources_of(const Package &p, const std::string &feature) {
  std::vector<const Resource *> out;
  for (const Resource &r : p.resources)
    if (r.feature == feature) out.push_back(&r);
  return out;
}

std::vector<const Diagnostic *> diagnostics_of(const Runtime &rt, const std::string &id,
                                               const std::string &feature) {
  std::vector<const Diagnostic *> out;
  for (const Diagnostic &d : rt.validation.diagnostics)
    if (d.package_id == id && d.feature_id == feature) out.push_back(&d);
  return out;
}

bool in_range(int index, size_t size) {
  return index >= 0 && size_t(index) < size;
}

// ---- Slot operations ------------------------------------------------------------

int provider_package_count(void *) {
  return op("provider_package_count", [](Runtime &rt) { return int(visible_packages(rt).size()); });
}

int provider_package_get(void *, int index, RevozeLauncherCModPackage *out) {
  return op("provider_package_get", [&](Runtime &rt) {
    std::vector<const Package *> list = visible_packages(rt);
    if (!out || !in_range(index, list.size())) return 0;
    const Package &p = *list[size_t(index)];
    std::memset(out, 0, sizeof *out);
    put(out->id, p.id);
    put(out->version, p.version);
    put(out->name, p.name);
    put(out->author, p.author);
    put(out->description, p.description);
    put(out->license, p.license);
    out->enabled = any_feature_enabled(rt, p) ? 1 : 0;
    for (const Feature &f : p.features) out->option_count += feature_option_count(p, f.id);
    out->removable = p.engine_owned ? 0 : 1;
    out->needs_attention = package_needs_attention(rt, p.id) ? 1 : 0;
    put(out->status, out->needs_attention ? "Needs attention"
                     : out->enabled       ? "Enabled"
                                          : "Installed");
    return 1;
  });
}

int provider_option_get(void *, const char *, int, RevozeLauncherCModOption *) {
  return 0;  // packages have no options of their own; features do
}

int provider_choice_get(void *, const char *, const char *, int, RevozeLauncherCModChoice *) {
  return 0;
}

int provider_version_count(void *, const char *package_id) {
  return op("provider_version_count", [&](Runtime &rt) {
    if (!package_id) return 0;
    auto it = rt.packages.find(package_id);
    return it == rt.packages.end() ? 0 : int(it->second.size());
  });
}

int provider_version_get(void *, const char *package_id, int index,
                         RevozeLauncherCModVersion *out) {
  return op("provider_version_get", [&](Runtime &rt) {
    if (!package_id || !out) return 0;
    auto it = rt.packages.find(package_id);
    if (it == rt.packages.end() || !in_range(index, it->second.size())) return 0;
    auto v = std::next(it->second.begin(), index);
    const Package *selected = selected_package(rt, package_id);
    std::memset(out, 0, sizeof *out);
    put(out->version, v->first);
    bool is_selected = selected && selected->version == v->first;
    out->selected = is_selected ? 1 : 0;
    // The built-in package is never removable.
    out->removable =
        !v->second.engine_owned && (!is_selected || !any_feature_enabled(rt, v->second));
    return 1;
  });
}

int provider_install(void *, const char *archive_path) {
  return op("provider_install", [&](Runtime &rt) {
    if (!archive_path) return 0;
    std::string id, version, error;
    if (!install_archive(rt, archive_path, id, version, error, false)) return fail(rt, error);
    if (!scan(rt, &error)) return fail(rt, error);
    rt.selections[id].version = version;
    return succeed(rt);
  });
}

int provider_remove(void *, const char *package_id, const char *version) {
  return op("provider_remove", [&](Runtime &rt) {
    if (!package_id || !version) return 0;
    const Package *selected = selected_package(rt, package_id);
    if (selected && selected->engine_owned) return 0;
    if (selected && selected->version == version && any_feature_enabled(rt, *selected))
      return fail(rt, "Disable this package's features before removing it.");
    auto it = rt.packages.find(package_id);
    if (it == rt.packages.end() || !it->second.count(version))
      return fail(rt, "Cannot remove package version.");
    const fs::path folder = rt.root / "packages" / package_id / version;
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(folder, ec)) || !inside_package_store(rt.root, folder))
      return fail(rt, "Cannot remove package version.");
    // Out of the catalog in one rename, then deleted; what a failed delete
    // leaves goes with the next scan.
    const fs::path doomed = unique_name(rt.root, ".staging-", "-removed");
    fs::rename(folder, doomed, ec);
    if (!ec) {
      fs::remove_all(doomed, ec);
    } else if (ec == std::errc::cross_device_link) {  // a store linked to another disk
      ec.clear();
      if (fs::remove_all(folder, ec) == 0 || ec) return fail(rt, "Cannot remove package version.");
    } else {
      return fail(rt, "Cannot remove package version.");
    }
    std::string error;
    if (!scan(rt, &error)) return fail(rt, error);
    return succeed(rt);
  });
}

int provider_enable(void *, const char *package_id, int enabled) {
  return op("provider_enable", [&](Runtime &rt) {
    if (!package_id) return 0;
    const Package *p = selected_package(rt, package_id);
    if (!p) return 0;
    for (const Feature &f : p->features) {
      FeatureSelection &fs = feature_selection(rt, *p, f.id);
      fs.enabled = enabled != 0;
      fs.enabled_explicit = true;
      if (enabled) deselect_plugin_rivals(rt, *p, f);
    }
    return succeed(rt);
  });
}

int provider_select(void *, const char *package_id, const char *version) {
  return op("provider_select", [&](Runtime &rt) {
    if (!package_id || !version) return 0;
    auto it = rt.packages.find(package_id);
    if (it == rt.packages.end() || !it->second.count(version))
      return fail(rt, "Unknown package version.");
    rt.selections[package_id].version = version;
    return succeed(rt);
  });
}

int provider_set_option(void *, const char *, const char *, const char *) {
  return op("provider_set_option", [](Runtime &rt) {
    return fail(rt, "Package-level options are not used; edit the feature.");
  });
}

int provider_commit(void *, const char *rom_path) {
  return op("provider_commit", [&](Runtime &) {
    return mod_runtime_commit(rom_path ? fs::path(rom_path) : fs::path()) ? 1 : 0;
  });
}

const char *provider_error(void *) {
  std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
  return state().last_error.c_str();
}

int provider_feature_count(void *) {
  return op("provider_feature_count",
            [](Runtime &rt) { return int(selected_features(rt).size()); });
}

int provider_feature_get(void *, int index, RevozeLauncherCModFeature *out) {
  return op("provider_feature_get", [&](Runtime &rt) {
    auto list = selected_features(rt);
    if (!out || !in_range(index, list.size())) return 0;
    const Package &p = *list[size_t(index)].first;
    const Feature &f = *list[size_t(index)].second;
    std::memset(out, 0, sizeof *out);
    put(out->id, f.id);
    put(out->package_id, p.id);
    put(out->package_version, p.version);
    put(out->package_name, p.name);
    put(out->name, f.name);
    put(out->author, p.author);
    put(out->description, f.description);
    put(out->group, f.group);
    out->enabled = feature_enabled(rt, p, f) ? 1 : 0;
    out->option_count = feature_option_count(p, f.id);
    out->needs_attention = feature_needs_attention(rt, p.id, f.id) ? 1 : 0;
    const ModHostServices &host = mod_host_services();
    if (p.engine_owned) {
      out->hidden = host.capture_exposed && host.capture_exposed() ? 0 : 1;
      const char *source = host.capture_setting_source ? host.capture_setting_source() : nullptr;
      put(out->status, std::string(out->enabled ? "Capturing" : "Disabled") + " (" +
                           (source ? source : "default") + ")");
    } else {
      put(out->status, out->needs_attention ? "Needs attention"
                       : out->enabled       ? "Enabled"
                                            : "Disabled");
    }
    return 1;
  });
}

int provider_feature_option_get(void *, const char *package_id, const char *feature_id, int index,
                                RevozeLauncherCModOption *out) {
  return op("provider_feature_option_get", [&](Runtime &rt) {
    const Feature *f = nullptr;
    const Package *p = package_feature(rt, package_id, feature_id, &f);
    if (!p || !out) return 0;
    auto list = options_of(*p, f->id);
    if (!in_range(index, list.size())) return 0;
    const Option &o = *list[size_t(index)];
    FeatureSelection &fs = feature_selection(rt, *p, f->id);
    auto value = fs.values.find(o.id);
    std::memset(out, 0, sizeof *out);
    put(out->id, o.id);
    put(out->label, o.label);
    put(out->description, o.description);
    put(out->group, o.group);
    put(out->value, value == fs.values.end() ? o.default_value : value->second);
    put(out->default_value, o.default_value);
    out->type = o.type == kOptionBoolean || o.type == kOptionChoice ? o.type : kOptionInteger;
    out->min = o.min;
    out->max = o.max;
    out->step = o.step;
    out->choice_count = int32_t(o.choices.size());
    return 1;
  });
}

int provider_feature_choice_get(void *, const char *package_id, const char *feature_id,
                                const char *option_id, int index, RevozeLauncherCModChoice *out) {
  return op("provider_feature_choice_get", [&](Runtime &rt) {
    const Feature *f = nullptr;
    const Package *p = package_feature(rt, package_id, feature_id, &f);
    if (!p || !option_id || !out) return 0;
    const Option *o = find_option(*p, f->id, option_id);
    if (!o || !in_range(index, o->choices.size())) return 0;
    std::memset(out, 0, sizeof *out);
    put(out->value, o->choices[size_t(index)].value);
    put(out->label, o->choices[size_t(index)].label);
    return 1;
  });
}

int provider_feature_enable(void *, const char *package_id, const char *feature_id, int enabled) {
  return op("provider_feature_enable", [&](Runtime &rt) {
    const Feature *f = nullptr;
    const Package *p = package_feature(rt, package_id, feature_id, &f);
    if (!p) return 0;
    FeatureSelection &fs = feature_selection(rt, *p, f->id);
    fs.enabled = enabled != 0;
    fs.enabled_explicit = true;
    const ModHostServices &host = mod_host_services();
    if (p->engine_owned && host.capture_set_selection) host.capture_set_selection(enabled ? 1 : 0);
    if (enabled) deselect_plugin_rivals(rt, *p, *f);
    return succeed(rt);
  });
}

int provider_feature_set_option(void *, const char *package_id, const char *feature_id,
                                const char *option_id, const char *value) {
  return op("provider_feature_set_option", [&](Runtime &rt) {
    const Feature *f = nullptr;
    const Package *p = package_feature(rt, package_id, feature_id, &f);
    if (!p || !option_id || !value) return 0;
    const Option *o = find_option(*p, f->id, option_id);
    if (!o) return 0;
    std::string error;
    if (!validate_option_value(*o, value, &error)) return fail(rt, error);
    feature_selection(rt, *p, f->id).values[o->id] = value;
    return succeed(rt);
  });
}

int provider_diagnostic_count(void *, const char *package_id, const char *feature_id) {
  return op("provider_diagnostic_count", [&](Runtime &rt) {
    if (!package_id || !feature_id) return 0;
    return int(diagnostics_of(rt, package_id, feature_id).size());
  });
}

int provider_diagnostic_get(void *, const char *package_id, const char *feature_id, int index,
                            RevozeLauncherCModDiagnostic *out) {
  return op("provider_diagnostic_get", [&](Runtime &rt) {
    if (!package_id || !feature_id || !out) return 0;
    auto list = diagnostics_of(rt, package_id, feature_id);
    if (!in_range(index, list.size())) return 0;
    const Diagnostic &d = *list[size_t(index)];
    std::memset(out, 0, sizeof *out);
    out->severity = 2;
    put(out->subject, d.subject);
    put(out->message, d.message);
    put(out->related_package_id, d.related_package_id);
    put(out->related_feature_id, d.related_feature_id);
    return 1;
  });
}

int provider_feature_resource_count(void *, const char *package_id, const char *feature_id) {
  return op("provider_feature_resource_count", [&](Runtime &rt) {
    const Feature *f = nullptr;
    const Package *p = package_feature(rt, package_id, feature_id, &f);
    return p ? int(resources_of(*p, f->id).size()) : 0;
  });
}

int provider_feature_resource_get(void *, const char *package_id, const char *feature_id, int index,
                                  RevozeLauncherCModResource *out) {
  return op("provider_feature_resource_get", [&](Runtime &rt) {
    const Feature *f = nullptr;
    const Package *p = package_feature(rt, package_id, feature_id, &f);
    if (!p || !out) return 0;
    auto list = resources_of(*p, f->id);
    if (!in_range(index, list.size())) return 0;
    const Resource &r = *list[size_t(index)];
    std::string path = resource_path(rt, *p, *f, r);
    std::string status;
    bool valid = validate_resource_file(r, path, &status);
    std::memset(out, 0, sizeof *out);
    put(out->id, r.id);
    put(out->label, r.label);
    put(out->description, r.description);
    put(out->path, path);
    put(out->status, status);
    put(out->file_patterns, r.file_patterns);
    put(out->file_description, r.file_description);
    out->required = r.required ? 1 : 0;
    out->valid = valid ? 1 : 0;
    put(out->format, r.format);
    return 1;
  });
}

int provider_feature_resource_set_path(void *, const char *package_id, const char *feature_id,
                                       const char *resource_id, const char *path) {
  return op("provider_feature_resource_set_path", [&](Runtime &rt) {
    const Feature *f = nullptr;
    const Package *p = package_feature(rt, package_id, feature_id, &f);
    if (!p || !resource_id || !path) return 0;
    const Resource *r = find_resource(*p, f->id, resource_id);
    if (!r) return 0;
    if (!r->shared_key.empty())
      rt.shared_resources[r->shared_key] = path;
    else
      feature_selection(rt, *p, f->id).resource_paths[r->id] = path;
    return succeed(rt);
  });
}

const RevozeLauncherCModProvider kProvider = {
    nullptr,
    provider_package_count,
    provider_package_get,
    provider_option_get,
    provider_choice_get,
    provider_version_count,
    provider_version_get,
    provider_install,
    provider_remove,
    provider_enable,
    provider_select,
    provider_set_option,
    provider_commit,
    provider_error,
    provider_feature_count,
    provider_feature_get,
    provider_feature_option_get,
    provider_feature_choice_get,
    provider_feature_enable,
    provider_feature_set_option,
    provider_diagnostic_count,
    provider_diagnostic_get,
    ".vexalmod",
    "VididUdurav mod package (.vexalmod)",
    nullptr,
    provider_feature_resource_count,
    provider_feature_resource_get,
    provider_feature_resource_set_path,
    nullptr,
    nullptr,
    0,
    0,
    nullptr,
    nullptr,
};

}  // namespace

const RevozeLauncherCModProvider *mod_runtime_launcher_provider() {
  return &kProvider;
}

}  // namespace VididUdurav

extern "C" const RevozeLauncherCModProvider *vexal_mod_runtime_launcher_provider_c() {
  std::lock_guard<std::recursive_mutex> lock(VididUdurav::runtime_mutex());
  return VididUdurav::state().available ? VididUdurav::mod_runtime_launcher_provider() : nullptr;
}
