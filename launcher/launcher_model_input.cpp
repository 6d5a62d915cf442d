// Input sources, pad modes, mouse and motion options, and the single pending
// capture of the launcher model. Nothing here draws, reads files or talks to
// SDL: the UI loop routes input into the capture and ends it.
#include "launcher/launcher_model_input.h"

#include <cstring>

#include "launcher/launcher_input.h"
#include "launcher/launcher_model_content.h"

const int kSorvexGamepadBindOrder[24] = {0,  1,  2,  3,  16, 17, 18, 19, 6,  5,  7,  4,
                                         20, 21, 22, 23, 8,  9,  10, 11, 14, 15, 12, 13};

namespace {
int clamp(int v, int lo, int hi) {
  return v < lo ? lo : v > hi ? hi : v;
}
float clampf(float v, float lo, float hi) {
  return v < lo ? lo : v > hi ? hi : v;
}

bool is_sorvex(const LauncherModel *m) {
  return m->profile && m->profile->key && lps_streq_ci(m->profile->key, "sorvex");
}

bool pad_modes_offered(const LauncherModel *m) {
  return m->player_source_offered && m->pad_mode_offered;
}

// The pad-mode default for a player's new source: with pad modes offered and
// no list, keyboard players get mode 2 and gamepad players mode 1.
void default_pad_mode(LauncherModel *m, int player) {
  if (!pad_modes_offered(m) || launcher_model_has_pad_mode_list(m)) return;
  int source = m->settings.player_source[player];
  if (source == 1) m->settings.pad_mode[player] = 2;
  if (source == 2) m->settings.pad_mode[player] = 1;
}

void clear_device(LauncherModel *m, int player) {
  m->pad_device_id[player] = 0;
  m->settings.pad_device[player] = 0;
  m->pad_name[player][0] = 0;
  m->settings.pad_guid[player][0] = 0;
}

// The capture limit of begin_capture: the profile's buttons capped at 24, 12
// without a profile.
int capture_limit(const LauncherModel *m) {
  return m->profile ? clamp(m->profile->pad_button_count, 0, 24) : 12;
}

bool gamepad_mapping(const LauncherModel *m) {
  int p = clamp(m->config_player, 0, 7);
  return m->settings.player_source[p] == 2 && m->settings.pad_guid[p][0];
}

void start_capture(LauncherModel *m, int button, int slot) {
  m->capturing = 1;
  m->capture_index = button;
  m->capture_slot = slot;
  m->capture_pad = 0;
  m->capture_mouse_ok = 1;
  m->camera_capturing = 0;
  m->capture_assist = 0;
  m->hotkey_capturing = 0;
}

const char *const kButtonNames[12] = {"Up", "Down", "Left", "Right", "A",     "B",
                                      "X",  "Y",    "L",    "R",     "Start", "Select"};
const char *const kHotkeyNames[18] = {
    "Fullscreen",   "Reset",          "Pause",           "Pause (dimmed)",    "Fast-forward",
    "Window bigger", "Window smaller", "Volume up",       "Volume down",       "FPS readout",
    "Toggle renderer", "Solar level up", "Solar level down", "Resume live solar", "Rewind",
    "Save states menu", "Open launcher", "Fast-forward toggle"};
}  // namespace

void launcher_model_set_source(LauncherModel *m, int player, int source, int device_id,
                               const char *name, const char *guid) {
  if (!m) return;
  const int p = clamp(player, 0, 7);
  if (source < 0) {
    m->settings.player_source[p] = 0;
    clear_device(m, p);
    return;
  }
  m->settings.player_source[p] = source < 2 ? source : 2;
  if (m->settings.player_source[p] == 2) {
    m->pad_device_id[p] = device_id;
    m->settings.pad_device[p] = device_id + 1;
    safe_copy(m->pad_name[p], sizeof m->pad_name[p], name ? name : "Gamepad");
    safe_copy(m->settings.pad_guid[p], sizeof m->settings.pad_guid[p], guid);
  } else {
    clear_device(m, p);
  }
  default_pad_mode(m, p);
}

int launcher_model_cycle_player_src(LauncherModel *m, int player) {
  if (!m) return 0;
  const int p = clamp(player, 0, 7);
  int next = (clamp(m->settings.player_source[p], 0, 2) + 1) % 3;
  m->settings.player_source[p] = next;
  default_pad_mode(m, p);
  return next;
}

bool launcher_model_has_pad_mode_list(const LauncherModel *m) {
  return m->profile && m->profile->pad_modes && m->profile->pad_mode_count > 0;
}

void launcher_model_set_pad_mode(LauncherModel *m, int player, int mode) {
  if (!m || !pad_modes_offered(m)) return;
  const int p = clamp(player, 0, 1);
  if (launcher_model_has_pad_mode_list(m)) {
    for (int i = 0; i < m->profile->pad_mode_count; i++)
      if (m->profile->pad_modes[i].mode == mode) {
        m->settings.pad_mode[p] = mode;
        return;
      }
    return;
  }
  if (m->settings.player_source[p] == 1) {
    if (mode == 2) m->settings.pad_mode[p] = 2;
    return;
  }
  m->settings.pad_mode[p] = mode >= 2 ? 2 : 1;
}

int launcher_model_active_button_count(const LauncherModel *m, int player) {
  if (!m || !m->profile) return 12;
  int count = m->profile->pad_button_count;
  if (launcher_model_has_pad_mode_list(m)) {
    const int p = player < 0 ? 0 : player > 1 ? 1 : player;
    for (int i = 0; i < m->profile->pad_mode_count; i++)
      if (m->profile->pad_modes[i].mode == m->settings.pad_mode[p]) {
        count = m->profile->pad_modes[i].button_count;
        break;
      }
  }
  return clamp(count, 0, 24);
}

void launcher_model_set_deadzone(LauncherModel *m, int player, int percent) {
  if (!m) return;
  m->settings.deadzone_pct[clamp(player, 0, 7)] = clamp(percent, 0, 100);
}

void launcher_model_deadzone_delta(LauncherModel *m, int player, int delta) {
  if (!m) return;
  const int p = clamp(player, 0, 7);
  m->settings.deadzone_pct[p] = clamp(m->settings.deadzone_pct[p] + delta, 0, 100);
}

void launcher_model_set_mouse_source(LauncherModel *m, int on) {
  if (!m || !m->mouse_offered) return;
  m->settings.player_source[0] = 1;
  clear_device(m, 0);
  default_pad_mode(m, 0);
  m->settings.kbm_enabled = on != 0;
}

void launcher_model_set_mouse_sensitivity(LauncherModel *m, float value) {
  if (!m) return;
  m->settings.mouse_sensitivity = clampf(value, 0.01f, 0.5f);
}

void launcher_model_toggle_mouse_invert_x(LauncherModel *m) {
  if (m) m->settings.mouse_invert_x = !m->settings.mouse_invert_x;
}

void launcher_model_toggle_mouse_invert_y(LauncherModel *m) {
  if (m) m->settings.mouse_invert_y = !m->settings.mouse_invert_y;
}

void launcher_model_set_mouse_bind(LauncherModel *m, int index, int action) {
  if (!m || index < 0 || index > 2) return;
  m->settings.mouse_binds[index] = action < 0 ? -1 : action;
}

void launcher_model_set_gyro_sensitivity(LauncherModel *m, float value) {
  if (!m || !m->gyro_offered) return;
  m->settings.gyro_sensitivity = clampf(value, 0.25f, 4.0f);
}

void launcher_model_request_skip_toggle(LauncherModel *m) {
  if (!m) return;
  if (m->settings.skip_launcher)
    m->settings.skip_launcher = 0;
  else
    m->skip_confirm_open = 1;
}

void launcher_model_skip_confirm(LauncherModel *m) {
  if (!m) return;
  m->settings.skip_launcher = 1;
  m->skip_confirm_open = 0;
}

void launcher_model_skip_cancel(LauncherModel *m) {
  if (m) m->skip_confirm_open = 0;
}

int launcher_model_begin_capture(LauncherModel *m, int button) {
  return launcher_model_begin_capture_slot(m, button, 0);
}

int launcher_model_begin_capture_slot(LauncherModel *m, int button, int slot) {
  if (!m) return 0;
  const int limit = capture_limit(m);
  if (button < 0 || button >= limit) return limit;
  start_capture(m, button, slot == 1 ? 1 : 0);
  return 1;
}

int launcher_model_begin_pad_capture(LauncherModel *m, int button) {
  int r = launcher_model_begin_capture(m, button);
  if (m && m->capturing) m->capture_pad = 1;
  return r;
}

void launcher_model_begin_assist_capture(LauncherModel *m, int action, int pad) {
  if (!m || action < 0 || action >= m->assist_action_count) return;
  m->capturing = 1;
  m->capture_assist = 1;
  m->hotkey_capturing = 0;
  m->capture_pad = pad ? 1 : 0;
  m->capture_index = action;
  m->capture_slot = 0;
}

void launcher_model_begin_map_all(LauncherModel *m) {
  if (!m || !is_sorvex(m)) return;
  m->map_all_pos = 0;
  m->map_all_active = 1;
  m->map_all_wait_rest = 0;
  if (capture_limit(m) < 1) return;
  start_capture(m, kSorvexGamepadBindOrder[0], 0);
  if (gamepad_mapping(m)) m->capture_pad = 1;
}

void launcher_model_map_all_advance(LauncherModel *m) {
  if (!m || !m->map_all_active) return;
  m->map_all_pos++;
  if (m->map_all_pos > 23) {
    m->map_all_active = 0;
    m->map_all_wait_rest = 0;
    m->capture_pad = 0;
    m->capturing = 0;
    m->map_all_pos = 0;
    return;
  }
  const int button = kSorvexGamepadBindOrder[m->map_all_pos];
  const int limit = capture_limit(m);
  if (gamepad_mapping(m)) {
    m->map_all_wait_rest = 1;
    if (button < limit) start_capture(m, button, 0);
    m->capture_pad = 1;
  } else {
    m->map_all_wait_rest = 0;
    if (button < limit) start_capture(m, button, 0);
  }
}

void launcher_model_set_captured_key(LauncherModel *m, int scancode) {
  if (!m || !m->capturing || m->capture_pad) return;
  if (m->capture_assist) {
    if (m->capture_index >= 0 && m->capture_index < m->assist_action_count)
      m->settings.assist_key_binds[m->capture_index] = scancode;
    return;
  }
  const int p = clamp(m->config_player, 0, 7);
  if (m->capture_index >= 0 &&
      m->capture_index < launcher_model_active_button_count(m, p > 1 ? 1 : p))
    m->settings.key_binds[p][m->capture_index] = scancode;
}

void launcher_model_set_captured_pad(LauncherModel *m, int code) {
  if (!m || !m->capturing || !m->capture_pad) return;
  if (m->capture_assist) {
    if (m->capture_index >= 0 && m->capture_index < m->assist_action_count)
      m->settings.assist_pad_binds[m->capture_index] = code;
    return;
  }
  const int p = clamp(m->config_player, 0, 7);
  if (m->capture_index >= 0 &&
      m->capture_index < launcher_model_active_button_count(m, p > 1 ? 1 : p))
    m->settings.pad_binds[p][m->capture_index] = code;
}

int launcher_model_assist_pad_button_capture_binding(const LauncherModel *m, int action,
                                                     int button) {
  if (button < 0 || button >= 32) return 0;
  if (m && action == m->assist_mask_action) return int(1000 + (1u << button));
  return button + 1;
}

void launcher_model_cancel_capture(LauncherModel *m) {
  if (!m) return;
  m->capturing = 0;
  m->capture_assist = 0;
  m->capture_pad = 0;
  m->map_all_active = 0;
  m->map_all_wait_rest = 0;
  m->map_all_pos = 0;
}

void launcher_model_begin_hk_capture(LauncherModel *m, int hotkey) {
  if (!m || hotkey < 0 || hotkey > 17) return;
  m->capturing = 0;
  m->camera_capturing = 0;
  m->hotkey_capturing = 1;
  m->hotkey_capture_index = hotkey;
}

void launcher_model_cancel_hk_capture(LauncherModel *m) {
  if (m) m->hotkey_capturing = 0;
}

void launcher_model_begin_camera_capture(LauncherModel *m, int action) {
  if (!m || action < 0 || action > 11) return;
  m->capturing = 0;
  m->capture_pad = 0;
  m->hotkey_capturing = 0;
  m->camera_capturing = 1;
  m->camera_capture_index = action;
}

void launcher_model_cancel_camera_capture(LauncherModel *m) {
  if (m) m->camera_capturing = 0;
}

void launcher_model_reset_player_bindings(LauncherModel *m, int player) {
  if (!m || !m->binds_in_settings || !m->defaults_available) return;
  const int p = clamp(player, 0, 7);
  memcpy(m->settings.key_binds[p], m->default_settings.key_binds[p], sizeof m->settings.key_binds[p]);
  memcpy(m->settings.pad_binds[p], m->default_settings.pad_binds[p], sizeof m->settings.pad_binds[p]);
}

void launcher_model_reset_assist_bindings(LauncherModel *m) {
  if (!m) return;
  memcpy(m->settings.assist_key_binds, m->assist_key_defaults, sizeof m->settings.assist_key_binds);
  memcpy(m->settings.assist_pad_binds, m->assist_pad_defaults, sizeof m->settings.assist_pad_binds);
}

const char *launcher_model_player_src_label(const LauncherModel *m, int player) {
  if (!m) return "None";
  const int p = clamp(player, 0, 7);
  switch (m->settings.player_source[p]) {
    case 1:
      return m->mouse_offered && player <= 0 && m->settings.kbm_enabled ? "Keyboard + Mouse"
                                                                         : "Keyboard";
    case 2:
      if (launcher_pad_name_usable(m->pad_name[p])) return m->pad_name[p];
      if (m->settings.pad_guid[p][0]) return m->settings.pad_guid[p];
      return "Gamepad";
    default:
      return "None";
  }
}

const char *launcher_button_name(int index) {
  return index >= 0 && index < 12 ? kButtonNames[index] : "?";
}

const char *launcher_hotkey_name(int index) {
  return index >= 0 && index < 18 ? kHotkeyNames[index] : "?";
}
