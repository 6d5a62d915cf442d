// Temporary mod sets (a guest takes over a host's set for one netplay game and
// gets its own selection back afterwards) and small package queries for the
// netplay and launcher front ends.
#include <cstdio>
#include <cstring>

#include "mods/mod_runtime.h"
#include "mods/mod_runtime_c.h"

using namespace VididUdurav;

extern "C" {

int vexal_mod_runtime_begin_temporary_c() {
  return mod_guarded("vexal_mod_runtime_begin_temporary_c", 0, [] {
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    Runtime &rt = state();
    if (!rt.available) return 0;
    if (!rt.temporary_active) {  // a second begin keeps the first saved selection
      rt.saved_selections = rt.selections;
      rt.temporary_active = true;
    }
    return 1;
  });
}

void vexal_mod_runtime_end_temporary_c() {
  mod_guarded("vexal_mod_runtime_end_temporary_c", 0, [] {
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    Runtime &rt = state();
    if (!rt.temporary_active) return 0;
    // Files the user picked during the game stay picked.
    for (const auto &[package, sel] : rt.selections)
      for (const auto &[feature, fs] : sel.features)
        rt.saved_selections[package].features[feature].resource_paths = fs.resource_paths;
    rt.selections = std::move(rt.saved_selections);
    rt.saved_selections.clear();
    rt.temporary_active = false;
    rt.committed = ValidationResult{};
    rt.cosmetic_allow.clear();
    refresh_validation();
    return 0;
  });
}

int vexal_mod_runtime_have_package_c(const char *packageId, const char *version, char *nameOut,
                                     uint32_t nameSize) {
  return mod_guarded("vexal_mod_runtime_have_package_c", 0, [&] {
    if (nameOut && nameSize) nameOut[0] = 0;
    if (!packageId) return -1;
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    Runtime &rt = state();
    auto it = rt.packages.find(packageId);
    if (it == rt.packages.end() || it->second.empty()) return -1;
    if (nameOut && nameSize) {
      const Package &lowest = it->second.begin()->second;
      std::snprintf(nameOut, nameSize, "%s",
                    (lowest.name.empty() ? lowest.id : lowest.name).c_str());
    }
    if (!version || !version[0]) return 1;
    return it->second.count(version) ? 1 : 0;
  });
}

int vexal_mod_runtime_package_root_c(const char *packageId, const char *version, char *out,
                                     uint32_t outSize) {
  return mod_guarded("vexal_mod_runtime_package_root_c", 0, [&] {
    if (!packageId || !out || outSize == 0) return 0;
    out[0] = 0;
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    Runtime &rt = state();
    if (!rt.available) return 0;
    const Package *p = nullptr;
    if (version && version[0]) {
      auto it = rt.packages.find(packageId);
      if (it == rt.packages.end()) return 0;
      auto v = it->second.find(version);
      if (v == it->second.end()) return 0;
      p = &v->second;
    } else {
      p = selected_package(rt, packageId);
    }
    if (!p) return 0;
    const std::string dir = p->directory.string();
    if (dir.size() + 1 > outSize) return 0;
    std::memcpy(out, dir.c_str(), dir.size() + 1);
    return 1;
  });
}

int vexal_mod_runtime_installed_rows_c(ModPlanRow *rows, int count) {
  return mod_guarded("vexal_mod_runtime_installed_rows_c", 0, [&] {
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    Runtime &rt = state();
    if (!rows || count <= 0 || !rt.available) return 0;
    int used = 0;
    for (const auto &[id, versions] : rt.packages) {
      for (const auto &[version, p] : versions) {
        if (p.engine_owned) continue;
        used = fill_rows(rows, count, id, version, p.name.empty() ? id : p.name, "", used);
        if (used >= count) return used;
      }
    }
    return used;
  });
}

}  // extern "C"
