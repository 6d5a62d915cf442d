// What a host hands the launcher: the configuration record (its game, the
// digests of the content it accepts, what it offers, its callbacks and texts),
// and the static descriptor of each console family the launcher knows. The
// launcher reads the record and never writes it; the host zero-fills it first,
// so zero always means "not offered", "none" or "the default".
#pragma once
#include <cstddef>
#include <cstdint>

#include "launcher/launcher_netplay.h"
#include "mods/mod_launcher_provider.h"

struct LauncherModel;
struct launcher_settings;

extern "C" {

// One known dump of the content.
struct LauncherRomVariant {
  const char *label;
  const char *sha256_hex;  // 64 hex digits or empty
  const char *sha1_hex;    // 40 hex digits or empty
  const char *crc32_hex;   // 8 hex digits or empty
  int32_t accepted;        // non-zero: playable
  const char *note;        // appended when this dump is the wrong one
};

// One disc row of a multi-disc set.
struct LauncherDiscSlot {
  int32_t number;            // shown to the user; 0 or less: the row position + 1
  const char *label;         // empty: "Disc <number>"
  const char *default_path;  // where the disc is expected
};

// The setup jobs' host callbacks (run on the launcher's worker thread). Each
// returns non-zero on success and may write a failure text into the message
// buffer; the long ones report progress through the function given (fraction
// 0..1, negative when unknown; text or null) with the job they were handed.
struct PrepJob;
typedef void (*LauncherPrepProgress)(PrepJob *job, float fraction, const char *text);
// Disc preparation (with progress), rebuild and the two FMV builds: the input
// file in, the prepared or built file out.
typedef int (*LauncherPrepBuildCb)(const char *input_path, char *output_path, int output_size,
                                   char *message, int message_size,
                                   LauncherPrepProgress progress, PrepJob *job);
typedef int (*LauncherPrepDiscCb)(const char *input_path, char *output_path, int output_size,
                                  char *message, int message_size);
// mode 0 install from the zip, 1 download and install, 2 download an update.
typedef int (*LauncherToolchainEnsureCb)(int mode, const char *zip_path, char *message,
                                         int message_size, LauncherPrepProgress progress,
                                         PrepJob *job);
typedef int (*LauncherBiosPrepareCb)(const char *bios_path, char *message, int message_size,
                                     LauncherPrepProgress progress, PrepJob *job);

struct launcher_config {
  const char *game_title;                            // 1: null shows "Unknown Game"
  const char *game_region;                           // 2
  uint32_t rom_crc32;                                // 3
  int32_t has_rom_crc32;                             // 4
  const uint8_t (*rom_sha256)[32];                   // 5: accepted raw SHA-256 digests
  uint64_t has_rom_sha256;                           // 6: number of digests
  const char *const *rom_sha1_list;                  // 7: accepted SHA-1 hex texts
  uint64_t rom_sha1_count;                           // 8
  int32_t widescreen_offered;                        // 9
  int32_t max_players;                               // 10: 0 means 2, else clamped to 1..8
  int32_t msu1_offered;                              // 11
  const char *msu1_help;                             // 12
  const char *msu1_patch_path;                       // 13
  const char *sram_path;                             // 14
  const char *system_name;                           // 15
  const char *platform_key;                          // 16
  const char *config_path;                           // 17
  const char *bind_path;                             // 18
  int32_t player_source_offered;                     // 19
  int32_t pad_mode_offered;                          // 20
  int32_t default_pad_mode;                          // 21
  int32_t ccradle_offered;                           // 22
  uint32_t aspect_mask;                              // 23: bit 1 16:9, bit 2 21:9
  int32_t window_size_offered;                       // 24
  int32_t renderer_offered;                          // 25
  int32_t internal_resolution_offered;               // 26
  int32_t antialiasing_offered;                      // 27
  int32_t texture_filter_offered;                    // 28
  int32_t screen_model_offered;                      // 29
  int32_t frame_interp_offered;                      // 30
  int32_t spu_hq_offered;                            // 31
  int32_t skip_fmv_offered;                          // 32
  int32_t turbo_loads_offered;                       // 33
  uint32_t unused34;                                 // 34
  int32_t bios_required;                             // 35
  int32_t deadzone_steps;                            // 36
  const char *content_noun;                          // 37: null means "ROM"
  const char *const *language_names;                 // 38
  int32_t language_count;                            // 39
  int (*disc_identify_cb)(const char *path, void *identity_out);  // 40
  int (*memcard_inspect_cb)(const char *path, void *info_out);    // 41
  const char *boxart_path;                           // 42
  const char *const *view_mode_names;                // 43
  int32_t view_mode_count;                           // 44
  int32_t view_mode_row_offered;                     // 45
  const char *const *audio_device_names;             // 46
  int32_t audio_device_count;                        // 47
  const char *const *renderer_labels;                // 48
  int32_t renderer_count;                            // 49
  const char *const *renderer_ids;                   // 50
  const char *renderer_note;                         // 51
  int32_t ccradle_ports;                             // 52
  int (*ccradle_inspect_cb)(const char *rom_path, const char *save_path, void *info_out,
                            LauncherModel *model);   // 53
  int32_t bind_tables_hidden;                        // 54
  int32_t mouse_offered;                             // 55
  int32_t integer_scale_offered;                     // 56
  int32_t hdpack_offered;                            // 57
  const char *password_text_path;                    // 58
  const char *password_label_fallback;               // 59
  const char *password_record_path;                  // 60
  const char *password_label;                        // 61
  int32_t password_file_size;                        // 62
  int32_t password_record_offset;                    // 63
  int32_t lumrod_offered;                            // 64
  int32_t solar_offered;                             // 65
  int32_t adaptive_view_offered;                     // 66
  int32_t netplay_offered;                           // 67
  const RevozeLauncherCNetplayCallbacks *netplay_callbacks;  // 68
  int32_t netplay_autostart;                         // 69
  const char *netplay_autostart_text;                // 70
  int32_t setup_wizard_forced;                       // 71
  int (*bios_check_cb)(const char *bios_path, void *inspection_out);  // 72
  LauncherPrepDiscCb prepare_disc_cb;                  // 73
  const char *setup_title;                           // 74
  const char *setup_text;                            // 75
  const char *content_cache_path;                    // 76: null or empty means "rom.cfg"
  void (*sidecar_cb)(void *user, const char *content_path, const char *bios_path);  // 77
  void *sidecar_user;                                // 78
  const RevozeLauncherCModProvider *mod_provider;    // 79
  int32_t gyro_offered;                              // 80
  int32_t sharp_filter_offered;                      // 81
  int32_t affine_smoothing_offered;                  // 82
  const char *const *layout_names;                   // 83
  int32_t layout_count;                              // 84
  // The setup block (85..104), read only when setup_offered is set.
  int32_t setup_flag;                                // 85
  const char *setup_texts[3];                        // 86..88
  LauncherPrepBuildCb prepare_disc_progress_cb;         // 89
  LauncherPrepBuildCb rebuild_cb;                       // 90
  int32_t build_after_prepare;                       // 91
  int32_t relaunch_after_build;                      // 92
  const char *rebuild_status;                        // 93
  const char *build_complete_text;                   // 94
  LauncherPrepBuildCb pgo_optimize_cb;                  // 95
  const char *pgo_status;                            // 96
  const char *pgo_complete_text;                     // 97
  LauncherPrepBuildCb fmv_timing_cb;                    // 98
  const char *fmv_timing_status;                     // 99
  const char *fmv_timing_done_text;                  // 100
  int32_t setup_requires_prepare;                    // 101
  int32_t toolchain_needed;                          // 102
  int (*toolchain_present_cb)(LauncherModel *model, int update_wanted);  // 103
  LauncherToolchainEnsureCb toolchain_ensure_cb;              // 104
  int32_t perspective_offered;                       // 105
  int32_t rewind_offered;                            // 106
  int32_t vsync_offered;                             // 107
  int32_t setup_offered;                             // 108
  int (*toolchain_version_cb)(char *installed, int installed_size, char *latest,
                              int latest_size);      // 109
  const char *(*toolchain_missing_text_cb)();        // 110
  const char *aspect_row_label;                      // 111
  const char *aspect_row_hint;                       // 112
  const launcher_settings *default_settings;         // 113
  int32_t assist_offered;                            // 114
  const char *assist_text;                           // 115
  const char *assist_text2;                          // 116
  int32_t binds_in_settings;                         // 117
  const char *const *assist_action_names;            // 118
  int32_t assist_action_count;                       // 119: clamped to 0..8
  int32_t identity_offered;                          // 120
  const char *identity_text;                         // 121
  int32_t shader_offered;                            // 122
  int32_t fmv_filter_offered;                        // 123
  const int32_t *assist_key_defaults;                // 124: 8 entries
  const int32_t *assist_pad_defaults;                // 125: 8 entries
  int32_t ff_speed_min;                              // 126
  int32_t ff_speed_max;                              // 127
  int32_t rom_patch_offered;                         // 128
  const char *patch_label;                           // 129
  const char *patch_cache_dir;                       // 130: folder of the patched-ROM cache
  const char *expected_patched_sha1;                 // 131: 40 hex digits or empty
  const LauncherDiscSlot *disc_slots;                // 132
  int32_t disc_slot_count;                           // 133
  const char *icon_path;                             // 134
  void (*multi_disc_sidecar_cb)(void *user, const char *const *disc_paths, int count,
                                const char *bios_path);  // 135
  int32_t virtual_stylus_offered;                    // 136
  int (*sbi_resolve_cb)(const char *disc_path, const char *sbi_path, char *out, int out_size,
                        char *status, int status_size);  // 137
  int32_t frame_blend_offered;                       // 138
  int32_t run_ahead_offered;                         // 139
  int32_t display_aspect_offered;                    // 140
  int32_t resume_mode;                               // 141
  int32_t open_launcher_hotkey_offered;              // 142
  int32_t scanlines_offered;                         // 143
  const char *const *netplay_modes;                  // 144
  int32_t netplay_mode_count;                        // 145: clamped to 0..16
  const char *const *game_list;                      // 146
  int32_t game_list_count;                           // 147
  const char *game_list_label;                       // 148
  const char *bios_name;                             // 149
  const char *const *bios_patterns;                  // 150
  int32_t bios_pattern_count;                        // 151
  const char *bios_text;                             // 152
  int (*bios_inspect_cb)(void *user, const char *bios_path, const char *content_path,
                         void *inspection_out);      // 153
  void *bios_inspect_user;                           // 154
  int32_t sidecars_via_host;                         // 155
  const char *const *internal_res_labels;            // 156
  const int32_t *internal_res_values;                // 157
  int32_t internal_res_count;                        // 158
  const char *internal_res_note;                     // 159
  int32_t render_thread_offered;                     // 160
  int32_t render_pipeline_offered;                   // 161
  void (*netplay_view_cb)(int on, int view);         // 162
  LauncherBiosPrepareCb bios_prepare_cb;                  // 163
  const char *bios_prepare_title;                    // 164
  const char *bios_prepare_note;                     // 165
  const char *bios_prepare_button;                   // 166
  const char *bios_prepare_status;                   // 167
  const char *bios_ready_text;                       // 168
  int32_t assist_mask_action;                        // 169: 1-based
  uint32_t quality_mask;                             // 170: bits 0..3 Low..Ultra
  int32_t quality_detected;                          // 171
  const char *display_texts[2];                      // 172, 173
  void (*quality_apply_cb)(int preset, launcher_settings *settings);  // 174
  int (*quality_detect_cb)(LauncherModel *model);    // 175
  const char *const *texture_filter_names;           // 176
  const int32_t *texture_filter_values;              // 177
  int32_t texture_filter_count;                      // 178
  const LauncherRomVariant *rom_variants;            // 179
  int32_t rom_variant_count;                         // 180
  const char *rom_hint;                              // 181
  int (*identify_cb)(void *user, const uint8_t *bytes, size_t length, char *text_out,
                     int text_size);                 // 182
  void *identify_user;                               // 183
  int32_t dynamic_resolution_offered;                // 184: the "Dynamic resolution" rows
  const char *detected_hardware_text;                // 185: the host's words for this computer
  const char *credits_text;                          // 186: the Credits page; empty hides it
};

// One controller button of a family.
struct LauncherPadButton {
  const char *name;
  int32_t index;
};

// One pad-mode choice of a family.
struct LauncherPadMode {
  int32_t mode;
  const char *label;
  int32_t button_count;
};

// The static descriptor of one console family.
struct LauncherSystemProfile {
  const char *key;
  const char *display_name;
  const char *bind_key;  // key of the family's bind store; null for the generic one
  const char *content_noun;
  const LauncherPadButton *pad_buttons;
  int32_t pad_button_count;
  const char *pad_picture;
  const char *pad_picture_analog;
  const char *pad_picture_digital;
  int32_t max_players;
  int32_t bind_slots;  // below 1 counts as 1
  const LauncherPadMode *pad_modes;
  int32_t pad_mode_count;
  int32_t pad_bindings;  // non-zero: keys and gamepad buttons; zero: keys only
  const int32_t *gamepad_bind_order;
  int32_t bind_columns;
  int32_t bind_rows;
  int32_t ccradle_capable;
  int32_t save_kind;  // 2 always shown, 1 with a host sram_path, 0 never
  int32_t save_slots;
  int (*memcard_preview_cb)(LauncherModel *model, int card);
  int32_t widescreen_cells;
  int32_t disc_based;
  int (*disc_identify_fallback)(LauncherModel *model, void *identity_out);
  uint32_t hotkey_mask;  // bit n: hotkey n offered
  const char *const *dashboard_panels;  // null-terminated panel identifiers
  const char *const *settings_panels;
  const char *const *controller_panels;
  const char *const *screen_kind_names;
  int32_t screen_kind_count;
  const char *const *content_patterns;
  int32_t content_pattern_count;
  const char *content_filter_label;
  const char *const *renderer_names;  // two fallback renderer labels, or null
  int32_t fixed_sample_rate;
  const char *brand_picture;
  const char *wordmark_picture;
};

extern const LauncherSystemProfile kSystemProfileVexal;
extern const LauncherSystemProfile kSystemProfileSorvex;
extern const LauncherSystemProfile kSystemProfileTornet;
extern const LauncherSystemProfile kSystemProfileTolvane;
extern const LauncherSystemProfile kSystemProfilePellor;
extern const LauncherSystemProfile kSystemProfileKalder;
extern const LauncherSystemProfile kSystemProfileQuiblet;
extern const LauncherSystemProfile kSystemProfileSaffrel;
extern const LauncherSystemProfile kSystemProfileDyvane;
extern const LauncherSystemProfile kSystemProfileRedlume;
extern const LauncherSystemProfile kSystemProfileMarrowby;
extern const LauncherPadButton kVexalPadButtons[12];

}  // extern "C"

// The family a configuration names and its player limit (before the host's own
// limit is applied). Names are compared without regard to ASCII case.
const LauncherSystemProfile *launcher_choose_profile(const launcher_config *config,
                                                     int *profile_max_players);
