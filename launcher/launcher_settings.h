// The user settings the host and the launcher share. The host fills the record
// from its own configuration before the launcher runs and reads it back after
// play; the launcher works on a copy. kSettings names the settings the
// launcher itself keeps in the host's config.ini: loading overlays them from
// the file, saving writes back, one key at a time, only those the user changed.
#pragma once
#include <cstddef>
#include <cstdint>

#include "launcher/launcher_netplay.h"

struct launcher_config;

struct launcher_settings {
  int32_t output_method;  // 0 SDL, 1 SDL software, 2 OpenGL
  int32_t window_scale;
  int32_t fullscreen;  // 0 off, 1 borderless, 2 exclusive
  int32_t ignore_aspect_ratio;
  int32_t linear_filtering;
  int32_t widescreen;  // "16:9 fixed"
  int32_t widescreen_host_word;  // the host sets 1; not read
  int32_t enable_audio;
  int32_t audio_freq;
  int32_t volume;  // 0..100
  int32_t player_source[8];  // 0 none, 1 keyboard, 2 gamepad
  int32_t deadzone_pct[8];
  int32_t skip_launcher;
  int32_t msu1_enabled;
  char msu1_dir[512];
  int32_t pad_mode[8];
  int32_t aspect_index;
  int32_t window_width;  // 960, 1280, 1600 or 1920
  int32_t renderer_index;
  int32_t supersampling;  // 1..4
  int32_t antialiasing;   // 0, 2, 4 or 8
  int32_t texture_filter;
  int32_t screen_kind;
  int32_t frame_interp;
  int32_t interp_fps;  // 0 = display refresh
  int32_t spu_hq;
  int32_t skip_fmv;
  int32_t turbo_loads;
  int32_t language_index;
  char bios_path[512];
  char memcard_path[2][512];
  int32_t memcard_inserted[2];
  char audio_device[128];  // empty = system default
  char ccradle_rom_path[4][512];
  char ccradle_save_path[4][512];
  int32_t ccradle_state[4];
  int32_t kbm_enabled;
  float mouse_sensitivity;  // 0.01..0.5
  int32_t mouse_invert_x;
  int32_t mouse_invert_y;
  int32_t mouse_binds[3];  // -1 unbound, else an action index
  int32_t integer_scale;
  int32_t hdpack_enabled;
  char hdpack_dir[512];
  int32_t ws_cells;
  int32_t adaptive_view;
  char player_name[64];
  NetplayMatchLaunch netplay_launch;
  char pad_guid[8][40];
  float gyro_sensitivity;  // 0.25..4
  int32_t sharp_scaling;
  int32_t affine_smoothing;
  char solar_zip[16];
  char solar_country[8];
  int32_t solar_source;
  int32_t solar_manual_step;
  int32_t solar_full_sun;
  int32_t layout_index;
  int32_t geometry_correction;
  int32_t perspective_textures;
  int32_t multitap;
  int32_t multitap_analog;
  int32_t assist_enabled;
  int32_t key_binds[8][24];  // scancodes per player and button
  int32_t pad_binds[8][24];  // pad codes per player and button
  int32_t fast_forward_speed;
  int32_t assist_key_binds[8];
  int32_t assist_pad_binds[8];
  int32_t rewind_depth;     // 50, 100, 150 or 200
  int32_t rewind_interval;  // 1, 4, 8, 12 or 15
  char identity_name[64];
  char shader_path[512];
  int32_t fmv_filter;  // 1 Nearest, 2 Bilinear, 3 Sharp, 4 Bicubic
  int32_t vsync;       // 1 on, 2 off, 3 adaptive
  int32_t rom_patch_enabled;
  char rom_patch_path[512];
  char patched_source_path[512];
  char patched_sha1[41];
  char patched_crc32[9];
  int32_t rewind_enabled;
  int32_t disc_number;  // 1-based
  int32_t virtual_stylus;
  int32_t frame_blend;
  int32_t run_ahead;  // 0..4
  char renderer_id[64];
  int32_t pad_device[8];  // gamepad device number + 1, 0 none
  int32_t scanlines;
  int32_t scanline_strength_pct;  // 1..100
  int32_t netplay_mode_index;
  int32_t internal_resolution;
  int32_t lumrod_mouse;
  int32_t lumrod_crosshair;
  int32_t dynamic_resolution;
  int32_t dynamic_resolution_floor;
  int32_t render_thread;
  int32_t present_thread;
  int32_t smooth_motion;
  int32_t quality_preset;  // 1..4 Low..Ultra, 5 Custom
  int32_t quality_base;
};

enum class LauncherSettingType { Int, Bool, Output, VSync, Aspect, String };

// One config.ini key the launcher keeps: where it lives, which field of the
// settings holds it, which offer flag of the configuration gates it (kAlways
// when none) and how its text reads and writes.
struct LauncherSettingRow {
  const char *section;
  const char *key;
  size_t field_offset;
  size_t width;
  size_t offer_offset;
  LauncherSettingType type;
  int32_t min;
  int32_t max;
};
constexpr size_t kLauncherSettingAlways = size_t(-1);
constexpr int kLauncherSettingCount = 26;
extern const LauncherSettingRow kSettings[kLauncherSettingCount];

// Overlays config.ini onto settings. Nothing when either is null or the
// configuration's system name is not "VEXAL".
void launcher_settings_load(launcher_settings *settings, const launcher_config *config);
// Writes the offered keys whose value differs between current and snapshot.
void launcher_settings_save(const launcher_settings *current, const launcher_settings *snapshot,
                            const launcher_config *config);
// 1 when the configuration's system name is "VEXAL" ignoring case.
int launcher_settings_supported(const launcher_config *config);
// 1 when both texts have the same length and are equal ignoring ASCII case.
int equal(const char *a, const char *b);
