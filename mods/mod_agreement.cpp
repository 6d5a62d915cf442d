// Agreement on a mod set between a netplay host and its guests: the canonical
// text of every enabled feature that affects the simulation, checking and
// adopting a host's text, the cosmetic allow-list that exempts presentation-only
// features, and fixed-size rows of the packages that take part.
#include <cstdio>
#include <cstring>

#include "mods/c_text.h"
#include "mods/mod_archive.h"
#include "mods/mod_launcher_provider.h"
#include "mods/mod_runtime.h"
#include "mods/mod_runtime_c.h"
#include "mods/text_fields.h"

static_assert(sizeof(ModPlanRow) == 384);

namespace VididUdurav {

namespace {

constexpr size_t kCompareLimit = 4096;

// Packages with a selection entry, in id order, with their selected version.
std::vector<const Package *> considered_packages(Runtime &rt) {
  std::vector<std::string> ids;
  for (const auto &entry : rt.selections) ids.push_back(entry.first);
  std::vector<const Package *> out;
  for (const std::string &id : ids)
    if (const Package *p = selected_package(rt, id)) out.push_back(p);
  return out;
}

// The version written for a package: the one its selection records.
std::string recorded_version(Runtime &rt, const Package &p) {
  PackageSelection &sel = rt.selections[p.id];
  if (sel.version.empty()) sel.version = p.version;
  return sel.version;
}

bool exempt(Runtime &rt, const Package &p, const Feature &f) {
  return claim_admissible(rt, p, f) && cosmetic_allowed(rt, p);
}

bool counts(Runtime &rt, const Package &p, const Feature &f) {
  return !p.engine_owned && feature_enabled(rt, p, f) && !exempt(rt, p, f);
}

std::string effective_set(Runtime &rt) {
  if (!rt.available) return "(none)\n";
  std::string text;
  for (const Package *p : considered_packages(rt)) {
    for (const Feature &f : p->features) {
      if (!counts(rt, *p, f)) continue;
      std::map<std::string, std::string> values;
      FeatureSelection &fs = feature_selection(rt, *p, f.id);
      for (const Option &o : p->options) {
        if (o.feature != f.id || values.count(o.id)) continue;
        auto v = fs.values.find(o.id);
        values[o.id] = v == fs.values.end() ? o.default_value : v->second;
      }
      text += p->id + "@" + recorded_version(rt, *p) + "/" + f.id;
      for (const auto &[key, value] : values) text += " " + key + "=" + value;
      text += "\n";
    }
  }
  return text.empty() ? "(none)\n" : text;
}

struct SetLine {
  std::string id, version, feature;
  std::vector<std::string> tokens;  // option tokens holding "="
};

std::vector<SetLine> read_set(const std::string &text) {
  std::vector<SetLine> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line == "(none)") continue;
    size_t at = line.find('@');
    if (at == std::string::npos) continue;
    size_t slash = line.find('/', at);
    if (slash == std::string::npos) continue;
    SetLine l;
    l.id = line.substr(0, at);
    l.version = line.substr(at + 1, slash - at - 1);
    size_t space = line.find(' ', slash);
    l.feature =
        line.substr(slash + 1, space == std::string::npos ? std::string::npos : space - slash - 1);
    if (space != std::string::npos) {
      std::string rest = line.substr(space + 1);
      size_t i = 0;
      while (i < rest.size()) {
        while (i < rest.size() && is_field_space(rest[i])) ++i;
        size_t j = i;
        while (j < rest.size() && !is_field_space(rest[j])) ++j;
        std::string token = rest.substr(i, j - i);
        if (token.find('=') != std::string::npos) l.tokens.push_back(token);
        i = j;
      }
    }
    lines.push_back(std::move(l));
  }
  return lines;
}

struct Verdict {
  int code = 0;
  std::string message;
  bool line_failed = false;  // a host line cannot be satisfied here
};

Verdict check_set(Runtime &rt, const char *host) {
  if (!host) return {3, "no set supplied"};
  // A text this long cannot be the canonical form of a set that compares.
  if (strnlen(host, kCompareLimit) >= kCompareLimit)
    return {3, "host mod set too large to compare", true};
  std::string local = effective_set(rt);
  if (local.size() >= kCompareLimit) return {4, "local mod set too large to compare"};
  if (local == host) return {0, ""};
  for (const SetLine &l : read_set(host)) {
    auto installed = rt.packages.find(l.id);
    if (installed == rt.packages.end() || installed->second.empty())
      return {1, "missing mod: " + l.id, true};
    auto version = installed->second.find(l.version);
    if (version == installed->second.end()) return {2, l.id + " needs version " + l.version, true};
    const Package &p = version->second;
    if (!find_feature(p, l.feature)) return {3, l.id + " has no feature " + l.feature, true};
    for (const std::string &token : l.tokens) {
      size_t eq = token.find('=');
      std::string key = token.substr(0, eq), value = token.substr(eq + 1);
      const Option *o = find_option(p, l.feature, key);
      if (!o) return {3, l.id + " has no option " + key, true};
      if (!validate_option_value(*o, value)) return {3, token + " not available here", true};
    }
  }
  return {3, "your selection differs; match the host's"};
}

Verdict adopt_set(Runtime &rt, const char *host) {
  if (!host) return {3, "no set supplied"};
  Verdict v = check_set(rt, host);
  v.message = v.message.substr(0, 95);
  // Only a set that can be matched here is adopted; anything else leaves the
  // selection as it was.
  if (v.code != 3 || v.line_failed) return v;
  const RevozeLauncherCModProvider &table = *mod_runtime_launcher_provider();
  const auto saved = rt.selections;
  const auto saved_shared = rt.shared_resources;
  auto undo = [&](Verdict failed) {
    rt.selections = saved;
    rt.shared_resources = saved_shared;
    refresh_validation();
    return failed;
  };
  try {
    std::vector<std::pair<std::string, std::string>> off;
    for (const Package *p : considered_packages(rt)) {
      if (p->engine_owned) continue;
      for (const Feature &f : p->features)
        if (!exempt(rt, *p, f)) off.push_back({p->id, f.id});
    }
    for (const auto &[id, feature] : off)
      table.feature_enable(table.user, id.c_str(), feature.c_str(), 0);
    for (const SetLine &l : read_set(host)) {
      auto installed = rt.packages.find(l.id);
      if (installed != rt.packages.end() && installed->second.count(l.version))
        rt.selections[l.id].version = l.version;
      if (!table.feature_enable(table.user, l.id.c_str(), l.feature.c_str(), 1))
        return undo({3, "could not enable " + l.id + "/" + l.feature});
      for (const std::string &token : l.tokens) {
        size_t eq = token.find('=');
        if (!table.feature_set_option(table.user, l.id.c_str(), l.feature.c_str(),
                                      token.substr(0, eq).c_str(), token.substr(eq + 1).c_str()))
          return undo({3, "could not set " + token});
      }
    }
    std::string error;
    bool saved_ok = save_state(rt, &error);
    rt.last_error = error;
    if (!saved_ok) return undo({3, error.empty() ? "could not save the adopted settings" : error});
  } catch (...) {
    undo({});
    throw;
  }
  return {0, ""};
}

struct AllowItem {
  std::string key, digest;
};

std::string trim_space(const std::string &text) { return std::string(trim_field(text)); }

std::vector<AllowItem> allow_items(const std::string &list) {
  std::vector<AllowItem> items;
  size_t start = 0;
  for (;;) {
    size_t end = list.find(';', start);
    std::string item =
        trim_space(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (!item.empty()) {
      size_t hash = item.find('#');
      if (hash == std::string::npos)
        items.push_back({item, ""});
      else
        items.push_back({trim_space(item.substr(0, hash)), trim_space(item.substr(hash + 1))});
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return items;
}

bool same_ignoring_case(const std::string &a, const std::string &b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

template <size_t N>
bool fits(char (&field)[N], const std::string &text) {
  if (text.size() >= N) return false;
  std::memcpy(field, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace

bool cosmetic_allowed(Runtime &runtime, const Package &package) {
  if (runtime.cosmetic_allow.empty() || package.id.empty() || package.version.empty()) return false;
  const std::string key = package_key(package.id, package.version);
  for (const AllowItem &item : allow_items(runtime.cosmetic_allow)) {
    if (item.key != key) continue;
    if (item.digest.empty()) return true;
    std::string digest;
    if (!package_digest(runtime, package.id, package.version, digest)) return false;
    if (same_ignoring_case(item.digest, digest)) return true;
  }
  return false;
}

// Fills rows from index 0; a package whose texts do not fit gets none.
int fill_rows(ModPlanRow *rows, int count, const std::string &id, const std::string &version,
              const std::string &name, const std::string &features, int used) {
  if (used >= count) return used;
  ModPlanRow row;
  std::memset(&row, 0, sizeof row);
  if (!fits(row.id, id) || !fits(row.version, version)) return used;
  fits(row.name, name);  // too long: left empty
  copy_c_text(row.features, sizeof row.features, features);
  rows[used] = row;
  return used + 1;
}

}  // namespace VididUdurav

using namespace VididUdurav;

namespace {
// The check and adopt entries answer a failure as a refusal (3), never as
// agreement (0).
template <class F>
int verdict_entry(const char *name, const char *failure, char *error, int size, F &&body) {
  size_t n = error && size > 0 ? size_t(size) : 0;
  copy_c_text(error, n, "");
  try {
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    Verdict v = body(state());
    copy_c_text(error, n, v.message);
    return v.code;
  } catch (const std::exception &e) {
    mod_boundary_exception(name, e.what());
  } catch (...) {
    mod_boundary_exception(name, "unknown exception");
  }
  copy_c_text(error, n, failure);
  return 3;
}
}  // namespace

extern "C" {

int vexal_mod_runtime_effective_set_c(char *out, uint32_t outSize) {
  return mod_guarded("vexal_mod_runtime_effective_set_c", 0, [&] {
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    std::string text = effective_set(state());
    copy_c_text(out, outSize, text);
    return int(text.size());
  });
}

int vexal_mod_runtime_check_set_c(const char *hostSet, char *errorOut, int errorSize) {
  return verdict_entry("vexal_mod_runtime_check_set_c", "could not compare the mod sets", errorOut,
                       errorSize, [&](Runtime &rt) { return check_set(rt, hostSet); });
}

int vexal_mod_runtime_adopt_set_c(const char *hostSet, char *errorOut, int errorSize) {
  return verdict_entry("vexal_mod_runtime_adopt_set_c", "could not adopt the mod set", errorOut,
                       errorSize, [&](Runtime &rt) { return adopt_set(rt, hostSet); });
}

int vexal_mod_runtime_plan_rows_c(ModPlanRow *rows, int count) {
  return mod_guarded("vexal_mod_runtime_plan_rows_c", 0, [&] {
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    Runtime &rt = state();
    if (!rows || count <= 0 || !rt.available) return 0;
    int used = 0;
    for (const Package *p : considered_packages(rt)) {
      std::string features;
      for (const Feature &f : p->features)
        if (counts(rt, *p, f)) features += (features.empty() ? "" : ",") + f.id;
      if (features.empty()) continue;
      used = fill_rows(rows, count, p->id, recorded_version(rt, *p),
                       p->name.empty() ? p->id : p->name, features, used);
      if (used >= count) break;
    }
    return used;
  });
}

uint32_t vexal_mod_runtime_exempted_packages_c(char *out, uint32_t outSize) {
  return mod_guarded("vexal_mod_runtime_exempted_packages_c", 0u, [&] {
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    Runtime &rt = state();
    std::string text;
    if (rt.available) {
      for (const Package *p : considered_packages(rt)) {
        for (const Feature &f : p->features) {
          if (!feature_enabled(rt, *p, f) || !(p->engine_owned || exempt(rt, *p, f))) continue;
          std::string digest;
          package_digest(rt, p->id, p->version, digest);
          text += p->id + "@" + p->version + "#" + digest + "\n";
          break;
        }
      }
    }
    copy_c_text(out, outSize, text);
    return uint32_t(text.size());
  });
}

uint32_t vexal_mod_runtime_unapproved_cosmetics_c(char *out, uint32_t outSize) {
  return mod_guarded("vexal_mod_runtime_unapproved_cosmetics_c", 0u, [&] {
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    Runtime &rt = state();
    std::string text;
    if (rt.available) {
      for (const Package *p : considered_packages(rt))
        for (const Feature &f : p->features)
          if (feature_enabled(rt, *p, f) && claim_admissible(rt, *p, f) &&
              !cosmetic_allowed(rt, *p))
            text += p->id + "@" + recorded_version(rt, *p) + "/" + f.id + "\n";
    }
    copy_c_text(out, outSize, text);
    return uint32_t(text.size());
  });
}

void vexal_mod_runtime_set_cosmetic_allow_c(const char *allowList) {
  mod_guarded("vexal_mod_runtime_set_cosmetic_allow_c", 0, [&] {
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    Runtime &rt = state();
    std::string text = allowList ? allowList : "";
    if (text == rt.cosmetic_allow) return 0;
    rt.cosmetic_allow = text;
    std::fprintf(stderr, "mods: cosmetic allowlist = %s\n",
                 text.empty() ? "(nothing exempt)" : text.c_str());
    return 0;
  });
}

uint64_t vexal_mod_runtime_get_cosmetic_allow_c(char *out, uint32_t outSize) {
  return mod_guarded("vexal_mod_runtime_get_cosmetic_allow_c", uint64_t(0), [&] {
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    const std::string &text = state().cosmetic_allow;
    copy_c_text(out, outSize, text);
    return uint64_t(text.size());
  });
}

}  // extern "C"
