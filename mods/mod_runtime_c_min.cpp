// Minimal mod-runtime entry points: no mod runtime is available, so nothing is
// registered, claimed or enabled.
#include "mods/mod_runtime_c.h"

extern "C" {
int vexal_mod_runtime_initialize_c(const char *, const char *, const char *) { return 0; }
const char *vexal_mod_runtime_last_error_c() { return "mod runtime not available"; }
int vexal_mod_runtime_commit_c(const char *) { return 1; }
int vexal_mod_runtime_activate_plugins_c() { return 0; }
void vexal_mod_register_reset_callback(void (*)()) {}
void vexal_mod_register_activation_plugin(const char *, void (*)()) {}
void vexal_mod_register_frame_callback(void (*)()) {}
void vexal_mod_register_apu_write_callback(int (*)(uint16_t, uint8_t)) {}
void vexal_mod_runtime_frame_tick_c() {}
int vexal_mod_runtime_filter_apu_write_c(uint16_t, uint8_t) { return 0; }
uint32_t vexal_mod_runtime_synthetic_sram_size_c() { return 0; }
int vexal_mod_runtime_feature_enabled_c(const char *, const char *) { return 0; }
int vexal_mod_runtime_resource_path_c(const char *, const char *, const char *, char *out,
                                      uint32_t outSize) {
  if (out && outSize) out[0] = 0;
  return 0;
}
void vexal_mod_audio_stop_all() {}
void vexal_mod_audio_mix(int16_t *, int, int, int) {}
}
