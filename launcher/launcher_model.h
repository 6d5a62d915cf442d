// The launcher's whole state for one run: the host's configuration copied in
// the form the screens want, the chosen console family, a working copy of the
// settings, the content, job, netplay and capture state and the current view.
// The screens read it and change it only through the model's operations
// (launcher_model_*), which take the model first, do nothing on a null model
// and report failures as model state with a one-line text, never by return.
// Texts are fixed-size arrays cut to their capacity minus one.
#pragma once
#include <cstddef>
#include <cstdint>

#include "launcher/launcher_config.h"
#include "launcher/launcher_settings.h"

// Views (LauncherModel::view).
enum {
  kLauncherViewDashboard = 0,
  kLauncherViewSettings = 1,
  kLauncherViewController = 2,
  kLauncherViewNetplay = 3,
  kLauncherViewMods = 4,
  kLauncherViewAssist = 5,
  kLauncherViewCredits = 6,
  kLauncherViewLobby = 7,
  kLauncherViewNetplayMode = 8,
  kLauncherViewAccount = 9,
};

// LauncherModel::launcher_result: 0 while running.
enum {
  kLauncherResultRunning = 0,
  kLauncherResultPlay = 1,
  kLauncherResultQuit = 2,
  kLauncherResultPlayRelaunch = 3,
};

// Content verdicts (LauncherModel::verdict).
enum {
  kVerdictNone = 0,
  kVerdictVerified = 1,
  kVerdictNotVerified = 2,
  kVerdictWrongDump = 3,
  kVerdictNotRecognised = 4,
  kVerdictArchive = 5,
  kVerdictUnreadable = 6,
};

// What the host reports about the disc the content path names.
struct LauncherDiscIdentity {
  char serial[16];
  char region[8];
  int32_t header_ok;
  int32_t verdict;  // 1 verified, 2 verified with warnings, 3 failed, else not recognised
  int32_t track_count;
  int32_t netplay_ready;
  char netplay_identity[65];
  char netplay_note[160];
  int32_t subchannel_state;  // 0 not applicable, 1 missing, 2 present
};

// What a BIOS inspection or check reports.
struct LauncherBiosInspection {
  int32_t valid;
  int32_t warning;
  char text[160];
  int32_t needs_prepare;
  int32_t built_in;
};

struct LauncherModel {
  // Texts and offers.
  char game_title[128];
  char game_region[128];
  char system_name[64];
  char content_cache_path[512];
  uint8_t widescreen_offered;
  uint8_t msu1_offered;
  const char *msu1_help;
  const char *msu1_patch_path;
  uint8_t msu1_patch_pending;
  uint8_t msu1_patch_done;
  uint8_t sram_offered;
  const char *sram_path;
  uint8_t solar_offered;
  uint8_t resume_mode;
  uint8_t open_launcher_hotkey_offered;
  uint8_t integer_scale_offered;
  uint8_t hdpack_offered;

  // Password.
  const char *password_text_path;
  const char *password_label_fallback;
  const char *password_record_path;
  const char *password_label;
  int32_t password_file_size;
  int32_t password_record_offset;
  char password_text[128];

  // Memory cards and the light gun.
  uint8_t lumrod_offered;
  uint8_t lumrod_mouse_aim;
  uint8_t lumrod_show_crosshair;
  uint16_t memcard_used_mask[2];
  uint8_t memcard_new[2];
  uint8_t memcard_valid[2];
  uint8_t memcard_inspected[2];

  // Host callbacks.
  int (*disc_identify_cb)(const char *path, void *identity_out);
  int (*sbi_resolve_cb)(const char *disc_path, const char *sbi_path, char *out, int out_size,
                        char *status, int status_size);
  int (*memcard_inspect_cb)(const char *path, void *info_out);
  int (*bios_check_cb)(const char *bios_path, void *inspection_out);
  int (*bios_inspect_cb)(void *user, const char *bios_path, const char *content_path,
                         void *inspection_out);
  void *bios_inspect_user;
  uint8_t sidecars_via_host;
  void (*sidecar_cb)(void *user, const char *content_path, const char *bios_path);
  void (*multi_disc_sidecar_cb)(void *user, const char *const *disc_paths, int count,
                                const char *bios_path);
  void *sidecar_user;

  // Setup block (zero unless the host offers setup).
  int32_t setup_flag;
  const char *setup_title;
  const char *setup_text;
  const char *setup_texts[3];
  LauncherPrepDiscCb prepare_disc_cb;
  LauncherPrepBuildCb prepare_disc_progress_cb;
  LauncherPrepBuildCb rebuild_cb;
  uint8_t build_after_prepare;
  uint8_t relaunch_after_build;
  const char *rebuild_status;
  const char *build_complete_text;
  LauncherPrepBuildCb pgo_optimize_cb;
  const char *pgo_status;
  const char *pgo_complete_text;
  LauncherPrepBuildCb fmv_timing_cb;
  const char *fmv_timing_status;
  const char *fmv_timing_done_text;
  uint8_t setup_requires_prepare;
  uint8_t toolchain_needed;
  int (*toolchain_present_cb)(LauncherModel *model, int update_wanted);
  LauncherToolchainEnsureCb toolchain_ensure_cb;
  int (*toolchain_version_cb)(char *installed, int installed_size, char *latest,
                              int latest_size);
  const char *(*toolchain_missing_text_cb)();
  LauncherBiosPrepareCb bios_prepare_cb;
  const char *bios_prepare_title;
  const char *bios_prepare_note;
  const char *bios_prepare_button;
  const char *bios_prepare_status;
  const char *bios_ready_text;
  uint8_t prepare_done;
  char built_output_path[512];

  // Media lists.
  const char *boxart_path;
  int32_t ccradle_ports;
  int (*ccradle_inspect_cb)(const char *rom_path, const char *save_path, void *info_out,
                            LauncherModel *model);
  uint8_t ccradle_info[4][152];
  uint8_t ccradle_inspected[4];
  const char *const *audio_device_names;
  int32_t audio_device_count;
  const char *const *renderer_labels;
  int32_t renderer_count;
  const char *const *renderer_ids;
  const char *renderer_note;
  const char *const *internal_res_labels;
  const int32_t *internal_res_values;
  int32_t internal_res_count;
  const char *internal_res_note;
  uint8_t render_thread_offered;
  uint8_t render_pipeline_offered;
  uint32_t quality_mask;
  int32_t quality_detected;
  const char *display_texts[2];
  uint8_t dynamic_resolution_offered;
  const char *detected_hardware_text;
  const char *credits_text;
  void (*quality_apply_cb)(int preset, launcher_settings *settings);
  int (*quality_detect_cb)(LauncherModel *model);

  // Quality snapshot.
  launcher_settings quality_snapshot;
  uint8_t quality_snapshot_valid;

  // Offers, part 2.
  uint8_t bind_tables_hidden;
  uint8_t mouse_offered;
  uint8_t gyro_offered;
  uint8_t sharp_filter_offered;
  uint8_t affine_smoothing_offered;
  uint8_t frame_blend_offered;
  uint8_t run_ahead_offered;
  uint8_t shader_offered;
  uint8_t netplay_enabled;
  uint8_t netplay_view_active;
  void (*netplay_view_cb)(int on, int view);
  const char *const *netplay_modes;
  int32_t netplay_mode_count;
  uint8_t setup_offered;
  const RevozeLauncherCNetplayCallbacks *netplay_callbacks;
  const RevozeLauncherCModProvider *mod_provider;

  // Patches.
  uint8_t rom_patch_offered;
  const char *patch_label;
  const char *patch_cache_dir;
  const char *expected_patched_sha1;
  char patch_status[256];
  char patched_rom_path[512];
  char patched_rom_sha1[41];

  // Display lists.
  const char *const *view_mode_names;
  int32_t view_mode_count;
  uint8_t view_mode_row_offered;
  const char *aspect_row_label;
  const char *aspect_row_hint;
  uint8_t adaptive_view_offered;
  const char *const *layout_names;
  int32_t layout_count;

  // Assist.
  uint8_t assist_offered;
  const char *assist_text;
  uint8_t virtual_stylus_offered;
  uint8_t binds_in_settings;
  const char *const *assist_action_names;
  int32_t assist_action_count;  // 0..8
  int32_t assist_mask_action;   // -1 none
  const char *assist_text2;
  int32_t ff_speed_min;
  int32_t ff_speed_max;
  int32_t assist_key_defaults[8];
  int32_t assist_pad_defaults[8];

  // Players and content rules.
  int32_t max_players;
  uint32_t rom_crc32;
  uint8_t has_rom_crc32;
  const uint8_t (*rom_sha256)[32];
  uint64_t has_rom_sha256;
  const char *const *rom_sha1_list;
  uint64_t rom_sha1_count;
  const LauncherRomVariant *rom_variants;
  int32_t rom_variant_count;
  const char *rom_hint;
  int (*identify_cb)(void *user, const uint8_t *bytes, size_t length, char *text_out,
                     int text_size);
  void *identify_user;

  // Offers, part 3.
  uint8_t player_source_offered;
  uint8_t pad_mode_offered;
  int32_t default_pad_mode;
  uint8_t ccradle_offered;
  uint32_t aspect_mask;
  uint8_t window_size_offered;
  uint8_t renderer_offered;
  uint8_t internal_resolution_offered;
  uint8_t antialiasing_offered;
  uint8_t texture_filter_offered;
  const char *const *texture_filter_names;
  const int32_t *texture_filter_values;
  int32_t texture_filter_count;
  uint8_t fmv_filter_offered;
  uint8_t screen_model_offered;
  uint8_t scanlines_offered;
  const char *const *game_list;
  int32_t game_list_count;
  const char *game_list_label;
  uint8_t frame_interp_offered;
  uint8_t spu_hq_offered;
  uint8_t rewind_offered;
  uint8_t vsync_offered;
  uint8_t skip_fmv_offered;
  uint8_t turbo_loads_offered;
  uint8_t perspective_offered;
  uint8_t bios_required;
  const char *bios_name;
  const char *const *bios_patterns;
  int32_t bios_pattern_count;
  const char *bios_text;
  uint8_t deadzone_steps;
  uint8_t identity_offered;
  const char *identity_text;
  char content_noun[32];
  const char *const *language_names;
  int32_t language_count;

  // Profile.
  const LauncherSystemProfile *profile;

  // Content.
  uint8_t rom_chosen;
  char rom_path[512];
  char rom_display_name[128];
  char rom_size_text[48];
  uint8_t rom_crc32_matched;
  uint8_t rom_sha256_matched;
  uint8_t rom_sha1_matched;
  int32_t verdict;
  char rom_sha256_hex[65];
  char rom_crc32_hex[9];
  char rom_sha1_hex[41];
  char rom_identified_as[128];
  char rom_explanation[1024];
  const LauncherDiscSlot *disc_slots;
  int32_t disc_slot_count;
  int32_t disc_selected;
  char disc_paths[8][512];
  char disc_label_buffers[8][32];
  LauncherDiscIdentity disc_identity;

  // Settings.
  launcher_settings settings;

  // Defaults.
  launcher_settings default_settings;
  uint8_t defaults_available;
  uint8_t settings_saved_on_exit;

  // Navigation.
  int32_t view;
  int32_t launcher_result;
  int32_t config_player;  // 0..7
  uint8_t skip_confirm_open;

  // Jobs and BIOS.
  uint8_t setup_wizard_open;
  uint8_t wizard_advance;
  uint8_t pgo_confirm_open;
  uint8_t fmv_confirm_open;
  uint8_t toolchain_download;  // the wizard's "download the toolchain" choice
  uint8_t toolchain_keep;      // the user keeps the present toolchain over an update
  uint8_t toolchain_ready;
  uint8_t toolchain_update_available;
  char toolchain_zip_path[512];
  char toolchain_installed_version[64];
  char toolchain_latest_version[64];
  uint8_t bios_present;  // usable as it is, or once prepared
  uint8_t bios_usable;
  uint8_t bios_warning;
  uint8_t bios_needs_prepare;
  uint8_t bios_built_in;
  uint8_t bios_refused;
  uint8_t bios_confirm_open;
  uint8_t bios_switch_pending;
  uint8_t bios_regen_requested;
  uint8_t bios_prompt_open;
  char bios_status[256];
  char bios_proposed_path[512];
  char bios_previous_path[512];
  uint8_t job_running;
  float job_phase;
  float job_progress;
  char job_title[128];
  char job_status[256];
  char status_error[256];

  // Netplay.
  char netplay_player_name[64];
  char lobby_url[256];
  char lobby_title[96];
  char host_port[16];
  char host_ip[64];
  uint8_t lobby_is_direct;
  char direct_address[96];
  uint8_t lobby_connect_requested;
  int32_t input_delay;
  int32_t input_prediction;
  int32_t rollback_enabled;
  int32_t netplay_max_players;
  uint8_t netplay_autostart_mark;
  char join_address[96];
  char join_port[16];
  char netplay_status[160];
  uint8_t name_prompt_open;
  uint8_t name_prompt_seeded;
  char name_error[128];
  char lobby_name_error[128];
  uint8_t host_modal_open;
  uint8_t password_prompt_open;
  int32_t selected_lobby;  // -1: none
  char lobby_password[64];
  char preferred_ip[64];
  int32_t host_address_count;  // 0..8
  NetplayHostAddress host_addresses[8];
  uint8_t host_lan;
  char join_password[64];
  char public_ip[64];
  uint8_t public_ip_queried;
  char match_relay_text[200];
  int32_t room_size;

  // Restore.
  uint8_t restore_prompt_open;

  // Input: per-player pad devices and the single pending capture.
  int32_t pad_device_id[8];
  char pad_name[8][64];
  uint8_t capturing;
  int32_t capture_index;
  int32_t capture_slot;
  uint8_t capture_pad;
  uint8_t map_all_active;
  uint8_t map_all_wait_rest;
  int32_t map_all_pos;
  uint8_t capture_mouse_ok;
  uint8_t camera_capturing;
  int32_t camera_capture_index;
  uint8_t capture_assist;
  uint8_t hotkey_capturing;
  int32_t hotkey_capture_index;
  char button_labels[12][32];
  char key_labels[8][24][32];
  char alt_key_labels[8][24][32];
  char pad_labels[8][24][32];
  char camera_labels[12][32];
  char hotkey_labels[18][32];
  char capture_label_pairs[9][2][64];

  // Mods.
  char mod_status_text[256];
  int32_t selected_mod_feature;  // provider index shown on the features page
  int32_t selected_mod_package;  // provider index shown on the packages page
  uint8_t mods_tab;              // 0 features, 1 installed packages
  char mod_search[96];           // search text of both mod pages
};

// Builds the model from the host's records; each may be null.
void launcher_model_init(LauncherModel *model, const launcher_settings *settings,
                         const launcher_config *config, const char *rom_path);
// Name of a view for 0..7, "?" beyond.
const char *launcher_view_name(unsigned index);
void launcher_model_set_view(LauncherModel *model, int view);
void launcher_model_open_config(LauncherModel *model, int player);
// 1 when PLAY is allowed.
int launcher_model_can_launch(const LauncherModel *model);

// Copies a text into a fixed-size field, cut to size - 1 and NUL-terminated;
// null copies the empty text.
void launcher_copy_text(char *out, size_t size, const char *text);

// The settings operations and labels are in launcher_settings_ops.h. The content,
// sidecar and accessory operations the lifecycle calls:
void launcher_model_set_rom(LauncherModel *model, const char *path);
const char *launcher_model_effective_rom_path(const LauncherModel *model);
int launcher_model_rom_has_fingerprint(const LauncherModel *model);
void launcher_model_commit(LauncherModel *model, launcher_settings *settings_out);
void launcher_model_password_reload(LauncherModel *model);
