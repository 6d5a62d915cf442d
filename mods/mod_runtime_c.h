// The mod runtime's entry points for the rest of the program. Every entry point
// catches its own exceptions, logs "mods: %s failed: %s" and returns its failure
// value.
#pragma once
#include <cstdint>

extern "C" {
int vexal_mod_runtime_initialize_c(const char *rootDirectory, const char *gameIdentity,
                                   const char *expectedRomSha256Hex);
const char *vexal_mod_runtime_last_error_c();
int vexal_mod_runtime_commit_c(const char *romPath);
int vexal_mod_runtime_activate_plugins_c();
void vexal_mod_register_reset_callback(void (*fn)());
void vexal_mod_register_activation_plugin(const char *pluginId, void (*activate)());
void vexal_mod_register_frame_callback(void (*fn)());
void vexal_mod_register_apu_write_callback(int (*fn)(uint16_t address, uint8_t value));
void vexal_mod_runtime_frame_tick_c();
int vexal_mod_runtime_filter_apu_write_c(uint16_t address, uint8_t value);
uint32_t vexal_mod_runtime_synthetic_sram_size_c();
int vexal_mod_runtime_feature_enabled_c(const char *packageId, const char *featureId);
int vexal_mod_runtime_resource_path_c(const char *packageId, const char *featureId,
                                      const char *resourceId, char *out, uint32_t outSize);
void vexal_mod_audio_stop_all();
void vexal_mod_audio_mix(int16_t *samples, int frames, int rate, int channels);
// Text translation layer: VRAM write hook, word index 0..32767.
void vexal_text_xlate_on_vram_write_c(uint32_t wordIndex);
}
