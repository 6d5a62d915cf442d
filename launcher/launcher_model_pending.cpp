// Stand-ins for the content, sidecar, password, picker and image operations
// until their own units define them; weak, so those definitions take over.
#include <cstdlib>
#include <cstring>

#include "launcher/launcher_model.h"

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
