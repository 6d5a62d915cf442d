// Host settings: the record g_config filled from INI files (config.ini with
// config.local.ini laid over it, each with nested "!include" lines), the
// keyboard and gamepad binding tables built by the same reader, the default
// config.ini text and the rewrite of the settings the launcher edits.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/util.h"

struct Config {
  uint32_t window_width;  // WindowSize; both 0 = automatic
  uint32_t window_height;
  uint8_t new_renderer;
  uint8_t ignore_aspect_ratio;
  uint8_t fullscreen;    // 0 windowed, 1 or 2 fullscreen
  uint8_t window_scale;  // 0 = default
  uint8_t enable_audio;
  uint8_t linear_filtering;
  uint8_t output_method;  // 0 SDL renderer, 1 SDL software, 2 OpenGL
  // Hz. Kept 32 bits wide so that a value such as 96000 stays out of range for
  // the range check instead of wrapping to a plausible rate.
  uint32_t audio_freq;
  uint8_t audio_channels;
  uint16_t audio_samples;
  uint8_t autosave;
  uint8_t no_sprite_limits;
  uint8_t widescreen;
  uint8_t display_perf_in_title;
  uint8_t disable_frame_delay;
  uint8_t skip_launcher;
  uint8_t msu1_enabled;
  char msu1_dir[512];
  char *memory_buffer;  // text of the last file read; never freed
  const char *shader;   // points into a kept file text, null when empty
  uint8_t enable_gamepad1;
  uint8_t enable_gamepad2;
  int32_t gamepad_deadzone;
  uint8_t has_keyboard_controls;  // bit 0: command 1 bound, bit 1: command 13 bound
};

extern Config g_config;

enum ConfigSection {
  kConfigSectionKeyMap = 0,
  kConfigSectionGraphics = 1,
  kConfigSectionSound = 2,
  kConfigSectionGeneral = 3,
  kConfigSectionFeatures = 4,
  kConfigSectionGamepadMap = 5,
};

// Host commands bound by the key-name rows.
enum {
  kCmd_Controls = 1,
  kCmd_ControlsP2 = 13,
  kCmd_Load = 25,
  kCmd_Save = 45,
  kCmd_Fullscreen = 65,
  kCmd_Reset = 66,
  kCmd_Pause = 67,
  kCmd_PauseDimmed = 68,
  kCmd_Turbo = 69,
  kCmd_WindowBigger = 70,
  kCmd_WindowSmaller = 71,
  kCmd_DisplayPerf = 72,
  kCmd_ToggleRenderer = 73,
  kCmd_VolumeUp = 74,
  kCmd_VolumeDown = 75,
};

struct KeyNameId {
  const char *name;
  uint16_t first_command;
  uint16_t count;
};
extern const KeyNameId kKeyNameId[16];

// Key-code bits of the binding table.
constexpr uint16_t kKeyScancodeBit = 0x200;
constexpr uint16_t kKeyModAlt = 0x400;
constexpr uint16_t kKeyModShift = 0x800;
constexpr uint16_t kKeyModCtrl = 0x1000;

constexpr int kGamepadButtonSlots = 34;  // player 1: 0-16, player 2: 17-33

extern const char kDefaultConfigIniContent[];

// Reads path (null = "config.ini") on top of the reset settings, then adds the
// default bindings of every row no file has assigned. "!include" lines nest at
// most 11 deep; an include of a file already on the chain of files being read
// is refused, and so is every include after the first 64 of one reading.
void ParseConfigFile(const char *path);
int ParseOneConfigFile(const char *path, int depth);
int HandleIniConfig(int section, const char *key, char *value);
int KeyMapHash_Add(uint16_t code, uint16_t command);
// The allocator the keyboard binding table grows with: realloc-like, its blocks
// released with free(). Null puts realloc back. Tests install one that always
// moves the table.
void ConfigSetKeyTableAllocator(void *(*grow)(void *old_block, size_t bytes));
int GamepadMap_Add(int button_slot, uint32_t modifier_mask, uint16_t command);
// keycode and modifier state as SDL gives them.
int FindCmdForSdlKey(int32_t keycode, uint32_t modifiers);
int FindCmdForGamepadButton(int button_slot, uint32_t held_mask);
void ConfigReloadKeyMap(const char *path);
// Rewrites the eleven launcher-edited settings into path (null = "config.ini")
// through a temporary file and a rename. 1 on success.
int WriteConfigFile(const char *path);
// The rewritten text for an existing file text (null = no file).
char *ConfigRewriteText(const char *old_text, size_t old_length, size_t *out_length);

struct ConfigRecord {
  const char *section;
  const char *key;
  char value[600];
  bool written;
};
void CfgBuf_EmitKV(ByteArray *buffer, const ConfigRecord *record);

// Writes the default text to path when no file is there. 1 when it was
// generated, 0 when a file exists, -1 when it could not be written (with the
// warning on stderr).
int ConfigWriteDefaultIfMissing(const char *path);

// Start-up reading: the --config file when given; otherwise config.ini in the
// executable's directory (vididudurav_config_ini_path), generated from the
// default text when missing. Then config.local.ini from the same directory is
// laid over it when present. The path read is copied to path_out (for the
// later rewrite).
void ConfigLoadAtStartup(const char *config_override, char *path_out, size_t path_size);

// Applies the ranges to the audio and gamepad settings: AudioFreq outside
// 11025..48000 becomes 44100, AudioChannels other than 1 or 2 becomes 2,
// AudioSamples 0 or not a power of two becomes 2048, GamepadDeadzone outside
// 1..32767 becomes 10000.
void ConfigNormalizeRanges(Config *config);

// Clears the settings, both binding tables and every assignment flag (the
// process start state).
void ConfigResetAll();
