// The launcher's writer of ini-style files it shares with the user and the
// game (config.ini above all), and the bind bridge: the one place that knows
// which bind store serves the chosen console family, copies every binding into
// the model's display texts (key_labels, alt_key_labels, pad_labels,
// camera_labels, hotkey_labels) and routes the controller screen's edits to
// the store. Players are 1-based in every call here (1..8). UI thread only.
//
// Key codes: 0 unbound, 513..517 mouse buttons 1..5, anything else an SDL
// scancode. Pad inputs: kind 0 unbind, 1 gamepad button (code = SDL button
// number), 2 gamepad axis (code = SDL axis number, direction its sign).
#pragma once
#include <cstddef>
#include <cstdint>

struct LauncherModel;
struct LauncherPadInfo;

// Sets one key of one section of an ini file and keeps every other line as it
// was. The key's line in the section is replaced (or a commented-out "# key ="
// line when there is no active one), else the line is added after the
// section's last non-blank line; a missing section is appended. Section and
// key match ignoring ASCII case; a null value writes the empty text. The file
// is replaced crash-safely; a file that exists but cannot be read is left
// alone and reported on stderr.
void launcher_ini_kv_write(const char *path, const char *section, const char *key,
                           const char *value);

// Remembers the config and bind file paths (null or empty: "config.ini" and
// the family's default), opens the store of the model's console family, fills
// every display text of players 1..8, the camera texts and the 18 hotkey
// texts from config.ini [KeyMap]. Call once per launcher run, first.
void launcher_binds_load(LauncherModel *model, const char *config_path, const char *bind_path);
// The config path in force ("config.ini" when none was given).
const char *launcher_binds_config_path();
// The bind path given to the last load ("keybinds.ini" when none was given).
const char *launcher_binds_bind_path();

// Display texts.
void launcher_binds_refresh(LauncherModel *model);
void reload_player_display(LauncherModel *model, int player);
void launcher_binds_refresh_camera(LauncherModel *model);
// "(unbound)", "Mouse1".."Mouse5" or SDL's scancode name, at most 31 characters.
void key_display_text(int32_t code, char out[32]);
// A Kalder pad binding: SDL's button name, or the axis name with "+" or "-".
void kalder_pad_label(int kind, int code, int direction, char out[32]);
// The canonical label of a [GamepadMap] token ("DpadUp" -> "D-Pad Up", "Lb" -> "L1").
void vexal_gamepad_label(const char *token, char out[32]);

// Editing; each writes the family's store at once and refreshes what changed.
void launcher_binds_set_button(LauncherModel *model, int player, int button, int32_t code);
void launcher_binds_set_button_slot(LauncherModel *model, int player, int button, int slot,
                                    int32_t code);
void launcher_binds_set_field(LauncherModel *model, int player, int button, int slot, int kind,
                              int value);
void launcher_binds_set_pad_button(LauncherModel *model, int player, int button, int kind,
                                   int code, int direction);
void launcher_binds_reset_player(LauncherModel *model, int player);
void launcher_binds_set_camera(LauncherModel *model, int action, int32_t code);
void launcher_binds_reset_camera(LauncherModel *model);
// Remembers the two Lumrod flags (the light-gun options of the Pellor family).
void launcher_binds_set_lumrod(int mouse_aim, int crosshair);
// Hotkey 0..17: key is an SDL keycode (0 unbinds), modifiers SDL's mask.
// Written to config.ini [KeyMap] as "Ctrl+Alt+Shift+Name" or "None".
void launcher_binds_set_hotkey(LauncherModel *model, int hotkey, int32_t key, int modifiers);
// The [KeyMap] key of hotkey 0..17 (null beyond).
const char *launcher_binds_hotkey_key(int hotkey);

// The Vexal family's pad mapping: 12 tokens per player in the game's command
// order (Up Down Left Right Select Start A B X Y L R) in config.ini
// [GamepadMap] Controls (player index 0) and ControlsP2 (index 1), and one
// [Controller.<guid>] profile section per remembered pad.
constexpr int kVexalPadTokens = 12;
constexpr size_t kVexalTokenSize = 48;
using VexalPadTokens = char[kVexalPadTokens][kVexalTokenSize];
extern const char *const kVexalGamepadDefaultControls[kVexalPadTokens];
// Config position of each screen button (Up Down Left Right A B X Y L R Start Select).
extern const int kVexalUiToGamepadConfig[kVexalPadTokens];

void vexal_gamepad_read_config_order(int player_index, VexalPadTokens tokens);
void vexal_gamepad_write_config_order(int player_index, const VexalPadTokens tokens);
void vexal_gamepad_reset_player(int player_index);
void vexal_gamepad_set_button(LauncherModel *model, int player_index, int button, int kind,
                              int code, int direction);
// One value of a pad's profile section; 1 when the copy is non-empty.
int vexal_profile_get(const char *guid, const char *key, char *out, size_t size);
int launcher_binds_vexal_profile_exists(LauncherModel *model, int player);
void launcher_binds_save_vexal_gamepad(LauncherModel *model, int player);
void launcher_binds_rename_vexal_gamepad(LauncherModel *model, int player, const char *name);
void launcher_binds_delete_vexal_gamepad(LauncherModel *model, int player);
void launcher_binds_apply_vexal_pad_profile(LauncherModel *model, int player);
// Once per UI frame after the pad poll: gives connected pads to players 1 and
// 2 who are on gamepad without one, and keeps their pad names current.
void launcher_binds_hydrate_vexal_pad_names(LauncherModel *model, const LauncherPadInfo *pads,
                                            int count);
