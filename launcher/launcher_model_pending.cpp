// Stand-ins for the content, sidecar, password, picker and image operations
// until their own units define them; weak, so those definitions take over.
#include <cstdlib>
#include <cstring>

#include "launcher/launcher_model.h"

__attribute__((weak)) void launcher_model_set_rom(LauncherModel *m, const char *path) {
  if (!m) return;
  m->rom_chosen = path && *path;
  launcher_copy_text(m->rom_path, sizeof m->rom_path, path);
  launcher_copy_text(m->rom_size_text, sizeof m->rom_size_text, m->rom_chosen ? "" : "--");
}

__attribute__((weak)) const char *launcher_model_effective_rom_path(const LauncherModel *m) {
  if (!m) return "";
  return m->patched_rom_path[0] ? m->patched_rom_path : m->rom_path;
}

__attribute__((weak)) int launcher_model_rom_has_fingerprint(const LauncherModel *m) {
  return m && (m->has_rom_crc32 || m->has_rom_sha256 || m->rom_sha1_count);
}

__attribute__((weak)) void launcher_model_commit(LauncherModel *m, launcher_settings *out) {
  if (m && out) *out = m->settings;
}

__attribute__((weak)) void launcher_model_password_reload(LauncherModel *) {}

__attribute__((weak)) bool launcher_file_picker_selftest() {
  return false;
}

__attribute__((weak)) unsigned char *launcher_image_load_rgba(const char *, int *, int *) {
  return nullptr;
}

__attribute__((weak)) void launcher_image_free(void *pixels) {
  free(pixels);
}
