// Input sources and the single pending capture of the launcher model: each
// player's source (none, keyboard, gamepad), pad mode and deadzone, player 1's
// mouse and motion options, the launcher-side key and pad bind tables and the
// capture that the UI loop fills with the next key, mouse button or gamepad
// input. Players are 0..7 here; an index is clamped into that range.
//
// Pad codes (pad_binds, assist_pad_binds): 0 or less unbound; 1..99 button
// (code - 1); 100..999 axis (code / 2 - 50), odd the positive direction, even
// the negative; 1000 and above a chord whose bit n of (code - 1000) is button n.
#pragma once
#include "launcher/launcher_model.h"

void launcher_model_set_source(LauncherModel *model, int player, int source, int device_id,
                               const char *name, const char *guid);
int launcher_model_cycle_player_src(LauncherModel *model, int player);
void launcher_model_set_pad_mode(LauncherModel *model, int player, int mode);
// True when the console profile lists its own pad modes.
bool launcher_model_has_pad_mode_list(const LauncherModel *model);
int launcher_model_active_button_count(const LauncherModel *model, int player);
void launcher_model_set_deadzone(LauncherModel *model, int player, int percent);
void launcher_model_deadzone_delta(LauncherModel *model, int player, int delta);
void launcher_model_set_mouse_source(LauncherModel *model, int on);
void launcher_model_set_mouse_sensitivity(LauncherModel *model, float value);
void launcher_model_toggle_mouse_invert_x(LauncherModel *model);
void launcher_model_toggle_mouse_invert_y(LauncherModel *model);
void launcher_model_set_mouse_bind(LauncherModel *model, int index, int action);
void launcher_model_set_gyro_sensitivity(LauncherModel *model, float value);
void launcher_model_request_skip_toggle(LauncherModel *model);
void launcher_model_skip_confirm(LauncherModel *model);
void launcher_model_skip_cancel(LauncherModel *model);

// Captures, always for the model's config_player. The begin functions answer 1
// when the capture started, else the button limit.
int launcher_model_begin_capture(LauncherModel *model, int button);
int launcher_model_begin_capture_slot(LauncherModel *model, int button, int slot);
int launcher_model_begin_pad_capture(LauncherModel *model, int button);
void launcher_model_begin_assist_capture(LauncherModel *model, int action, int pad);
void launcher_model_begin_map_all(LauncherModel *model);
void launcher_model_map_all_advance(LauncherModel *model);
void launcher_model_set_captured_key(LauncherModel *model, int scancode);
void launcher_model_set_captured_pad(LauncherModel *model, int code);
int launcher_model_assist_pad_button_capture_binding(const LauncherModel *model, int action,
                                                     int button);
void launcher_model_cancel_capture(LauncherModel *model);
void launcher_model_begin_hk_capture(LauncherModel *model, int hotkey);
void launcher_model_cancel_hk_capture(LauncherModel *model);
void launcher_model_begin_camera_capture(LauncherModel *model, int action);
void launcher_model_cancel_camera_capture(LauncherModel *model);

void launcher_model_reset_player_bindings(LauncherModel *model, int player);
void launcher_model_reset_assist_bindings(LauncherModel *model);

const char *launcher_model_player_src_label(const LauncherModel *model, int player);
// "Up" .. "Select" for 0..11, else "?".
const char *launcher_button_name(int index);
// The 18 hotkey names for 0..17, else "?".
const char *launcher_hotkey_name(int index);

// The Sorvex map-all order: 24 button indices.
extern const int kSorvexGamepadBindOrder[24];
