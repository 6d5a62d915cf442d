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
// Registrations answer 1 when the entry holds afterwards, 0 when refused.
int vexal_mod_register_reset_callback(void (*fn)());
int vexal_mod_register_activation_plugin(const char *pluginId, void (*activate)());
int vexal_mod_register_frame_callback(void (*fn)());
int vexal_mod_register_apu_write_callback(int (*fn)(uint16_t address, uint8_t value));
void vexal_mod_runtime_frame_tick_c();
int vexal_mod_runtime_filter_apu_write_c(uint16_t address, uint8_t value);
uint32_t vexal_mod_runtime_synthetic_sram_size_c();
int vexal_mod_runtime_feature_enabled_c(const char *packageId, const char *featureId);
int vexal_mod_runtime_resource_path_c(const char *packageId, const char *featureId,
                                      const char *resourceId, char *out, uint32_t outSize);
// 1 with the option's current value (truncated to fit), 0 with out untouched.
int vexal_mod_runtime_feature_option_value_c(const char *packageId, const char *featureId,
                                             const char *optionId, char *out, uint32_t outSize);
// Number of features of the selected version missing a required file; their
// identifiers, comma-separated, in out as far as they fit.
int vexal_mod_runtime_missing_files_c(const char *packageId, char *out, uint32_t outSize);
// Installs the table of known ROM revisions (the host's row form) used to
// explain a wrong ROM resource; count <= 0 removes it.
void vexal_mod_runtime_set_rom_catalog_c(const void *rows, int count);
// 1 with the MSU-1 pack folder chosen by the last successful commit, 0 when
// none (or when it does not fit). The commit leaves the process environment
// alone; the MSU-1 unit and the host read the pack through this call.
int vexal_mod_runtime_msu1_pack_path_c(char *out, uint32_t outSize);
// Registers a presentation-only plugin (changes only what is shown or heard).
int vexal_mod_register_presentation_plugin(const char *pluginId, void (*activate)());
// Asks for battery RAM of a power-of-two size from 1 KiB to 128 KiB for a
// cartridge that declares none; 1 accepted, 0 refused.
int vexal_mod_request_synthetic_sram_c(uint32_t size);
void vexal_mod_audio_stop_all();
void vexal_mod_audio_mix(int16_t *samples, int frames, int rate, int channels);
// ---- Packages: archives, export, digests ----
// Installs a mod archive received as bytes after checking it against the
// announced SHA-256 (hexadecimal, any letter case); replaces an installed copy
// of the same version. 1 installed; 0 with the reason in errorOut. Every
// buffer is optional.
int vexal_mod_runtime_install_blob_c(const void *data, uint32_t size, const char *expectedSha256,
                                     char *idOut, uint32_t idSize, char *versionOut,
                                     uint32_t versionSize, char *errorOut, uint32_t errorSize);
// 1 with the package digest (64 hex digits) of a version, or of the selected
// version when version is null or empty; out needs 65 bytes when given.
int vexal_mod_runtime_package_digest_c(const char *packageId, const char *version, char *out,
                                       uint32_t outSize);
// 1 with the version packed as a stored archive in a block the caller frees
// with vexal_mod_runtime_free_blob_c.
int vexal_mod_runtime_export_package_c(const char *packageId, const char *version,
                                       uint8_t **archiveOut, uint32_t *archiveSize,
                                       char *digestOut, uint32_t digestSize, char *errorOut,
                                       uint32_t errorSize);
void vexal_mod_runtime_free_blob_c(void *blob);
// ---- Mod-set agreement between installations ----
// One row of a package taking part in the mod set (or of an installed
// version): NUL-terminated texts, the rest of each field zero.
struct ModPlanRow {
  char id[96];
  char version[32];
  char name[64];
  char features[192];
};
// Verdicts of the check and adopt entries: 0 identical (or made identical),
// 1 a package is missing, 2 a version is missing, 3 another difference or a
// refusal, 4 the local set is too large to compare.
int vexal_mod_runtime_effective_set_c(char *out, uint32_t outSize);
int vexal_mod_runtime_check_set_c(const char *hostSet, char *errorOut, int errorSize);
int vexal_mod_runtime_adopt_set_c(const char *hostSet, char *errorOut, int errorSize);
int vexal_mod_runtime_plan_rows_c(ModPlanRow *rows, int count);
uint32_t vexal_mod_runtime_exempted_packages_c(char *out, uint32_t outSize);
uint32_t vexal_mod_runtime_unapproved_cosmetics_c(char *out, uint32_t outSize);
void vexal_mod_runtime_set_cosmetic_allow_c(const char *allowList);
uint64_t vexal_mod_runtime_get_cosmetic_allow_c(char *out, uint32_t outSize);
// ---- Temporary mod sets and package queries ----
int vexal_mod_runtime_begin_temporary_c();
void vexal_mod_runtime_end_temporary_c();
int vexal_mod_runtime_have_package_c(const char *packageId, const char *version, char *nameOut,
                                     uint32_t nameSize);
int vexal_mod_runtime_package_root_c(const char *packageId, const char *version, char *out,
                                     uint32_t outSize);
int vexal_mod_runtime_installed_rows_c(ModPlanRow *rows, int count);
// Text translation layer: VRAM write hook, word index 0..32767.
void vexal_text_xlate_on_vram_write_c(uint32_t wordIndex);
}
