// Commit of the user's selection as this run's mod plan, and activation of the
// plugins that plan resolved.
#include "mods/mod_registry.h"
#include "mods/mod_runtime.h"
#include "mods/mod_runtime_c.h"

namespace VididUdurav {

namespace {
// The MSU-1 pack of the last commit. Kept here rather than in the process
// environment: the launcher commits on a worker thread while others may read
// the environment, and setenv is not safe against concurrent getenv.
std::mutex g_msu1_mutex;
std::string g_msu1_pack;

void set_msu1_pack(const std::string &path) {
  std::lock_guard<std::mutex> lock(g_msu1_mutex);
  g_msu1_pack = path;
}

// Every enabled MSU-1 pack resource is checked; the first non-empty path is
// the one used. False with the check's message when one fails.
bool find_msu1_pack(Runtime &rt, std::string &chosen, std::string &error) {
  chosen.clear();
  for (const Package *p : selected_packages(rt)) {
    for (const Feature &f : p->features) {
      if (!feature_enabled(rt, *p, f)) continue;
      for (const Resource &r : p->resources) {
        if (r.feature != f.id || r.identity != "vexal.msu1.pack") continue;
        std::string path = resource_path(rt, *p, f, r);
        if (!validate_resource_file(r, path, &error)) return false;
        if (chosen.empty() && !path.empty()) chosen = path;
      }
    }
  }
  return true;
}
}  // namespace

std::string committed_msu1_pack_path() {
  std::lock_guard<std::mutex> lock(g_msu1_mutex);
  return g_msu1_pack;
}

bool mod_runtime_commit(const std::filesystem::path &rom_path, std::string *error) {
  Runtime &rt = state();
  if (!rt.available) return true;
  auto fail = [&](const std::string &reason) { return refuse_recorded(rt, error, reason); };
  if (!rom_path.empty()) {
    std::string digest, reason;
    if (!sha256_file(rom_path, digest, &reason)) return fail(reason);
    if (digest != rt.rom_sha256)
      return fail("The selected ROM does not match this mod catalog target.");
  }
  rt.validation = validate(rt);
  if (!rt.validation.valid) return fail("Resolve the highlighted mod conflicts before Play.");
  std::string reason;
  if (!save_state(rt, &reason)) return fail(reason);
  rt.committed = rt.validation;
  std::string pack;
  if (!find_msu1_pack(rt, pack, reason)) return fail(reason);
  set_msu1_pack(pack);
  publish_variants(rt);
  rt.last_error.clear();
  return true;
}

void mod_runtime_activate_plugins() {
  Runtime &rt = state();
  if (!rt.available) return;
  frame_callbacks().clear();
  apu_write_callbacks().clear();
  synthetic_sram_size() = 0;
  // Reset callbacks may register further reset callbacks; walk by index.
  for (size_t i = 0; i < reset_callbacks().size(); ++i) reset_callbacks()[i]();
  const std::vector<ResolvedPlugin> plugins = rt.committed.plugins;
  for (const ResolvedPlugin &plugin : plugins)
    if (plugin.activate) plugin.activate();
}

}  // namespace VididUdurav

using namespace VididUdurav;

extern "C" {

int vexal_mod_runtime_commit_c(const char *romPath) {
  return mod_guarded("vexal_mod_runtime_commit_c", 0, [&] {
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    return mod_runtime_commit(romPath ? std::filesystem::path(romPath) : std::filesystem::path())
               ? 1
               : 0;
  });
}

int vexal_mod_runtime_activate_plugins_c() {
  return mod_guarded("vexal_mod_runtime_activate_plugins_c", 0, [&] {
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    mod_runtime_activate_plugins();
    return 1;
  });
}

int vexal_mod_runtime_msu1_pack_path_c(char *out, uint32_t outSize) {
  return mod_guarded("vexal_mod_runtime_msu1_pack_path_c", 0, [&] {
    if (out && outSize) out[0] = 0;
    std::string path = committed_msu1_pack_path();
    if (path.empty() || !out || path.size() >= outSize) return 0;
    path.copy(out, path.size());
    out[path.size()] = 0;
    return 1;
  });
}

}  // extern "C"
