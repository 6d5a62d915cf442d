#include "launcher/launcher_imgui_capture.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "launcher/launcher_binds.h"
#include "launcher/launcher_imgui_controller.h"
#include "launcher/launcher_model_input.h"

namespace {
constexpr int kAxisThreshold = 19999;
constexpr int kExpect[4] = {11, 12, 13, 14};  // SDL d-pad up, down, left, right

bool platform_is(const LauncherModel *m, const char *key) {
  return m->profile && m->profile->key && !strcmp(m->profile->key, key);
}

bool two_slots(const LauncherModel *m) {
  return m->profile && m->profile->bind_slots >= 2;
}

// Player captures of a host that keeps the binds in its settings (any family
// but Sorvex) go to the model's tables.
bool model_routed(const LauncherModel *m) {
  return m->binds_in_settings && !platform_is(m, "sorvex");
}

// Every assist capture goes to the model's assist tables, whether or not the
// host keeps the binds: Backspace clears the assist entry the same way.
bool assist_routed(const LauncherModel *m) {
  return m->capture_assist != 0;
}

int player(const LauncherModel *m) {
  return m->config_player + 1;
}

void finish(LauncherModel *m) {
  if (m->map_all_active)
    launcher_model_map_all_advance(m);
  else
    launcher_model_cancel_capture(m);
}

void store_key(LauncherModel *m, int code) {
  if (two_slots(m))
    launcher_binds_set_button_slot(m, player(m), m->capture_index, m->capture_slot, code);
  else
    launcher_binds_set_button(m, player(m), m->capture_index, code);
}

void on_backspace(LauncherModel *m) {
  if (m->camera_capturing) {
    launcher_binds_set_camera(m, m->camera_capture_index, 0);
    launcher_model_cancel_camera_capture(m);
  } else if (m->hotkey_capturing) {
    launcher_binds_set_hotkey(m, m->hotkey_capture_index, 0, 0);
    launcher_model_cancel_hk_capture(m);
  } else if (!m->capturing) {
    return;
  } else if (model_routed(m) || m->capture_assist) {
    if (m->capture_pad)
      launcher_model_set_captured_pad(m, 0);
    else
      launcher_model_set_captured_key(m, 0);
    finish(m);
  } else if (m->capture_pad) {
    launcher_binds_set_pad_button(m, player(m), m->capture_index, 0, 0, 0);
    finish(m);
  } else {
    store_key(m, 0);
    finish(m);
  }
}

void on_key(LauncherModel *m, const SDL_KeyboardEvent &k) {
  if (k.keysym.sym == SDLK_ESCAPE) {
    launcher_model_cancel_capture(m);
    launcher_model_cancel_hk_capture(m);
    launcher_model_cancel_camera_capture(m);
    return;
  }
  if (k.keysym.sym == SDLK_BACKSPACE && !k.repeat) return on_backspace(m);
  const int scancode = int(k.keysym.scancode);
  if (m->camera_capturing) {
    launcher_binds_set_camera(m, m->camera_capture_index, scancode);
    launcher_model_cancel_camera_capture(m);
  } else if (m->hotkey_capturing) {
    // Modifiers alone wait for the key they modify.
    if (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI) return;
    launcher_binds_set_hotkey(m, m->hotkey_capture_index, int(k.keysym.sym), int(k.keysym.mod));
    launcher_model_cancel_hk_capture(m);
  } else if (!m->capturing || m->capture_pad) {
    return;
  } else if (m->map_all_active && k.repeat) {
    return;
  } else {
    if (assist_routed(m) || model_routed(m))
      launcher_model_set_captured_key(m, scancode);
    else
      store_key(m, scancode);
    finish(m);
  }
}

void on_mouse(LauncherModel *m, const SDL_MouseButtonEvent &b) {
  if (!m->capturing || m->capture_pad || !two_slots(m) || !m->capture_mouse_ok) return;
  if (b.button < 1 || b.button > 5) return;
  launcher_binds_set_button_slot(m, player(m), m->capture_index, m->capture_slot,
                                 512 + int(b.button));
  finish(m);
}

void on_assist_pad(LauncherModel *m, const SDL_Event &e) {
  if (e.type == SDL_CONTROLLERBUTTONDOWN) {
    const int button = e.cbutton.button;
    uint32_t mask = launcher_input_gamepad_button_mask(e.cbutton.which);
    if (button < 32) mask |= 1u << button;
    if (__builtin_popcount(mask) >= 2) {
      launcher_model_set_captured_pad(m, 1000 + int(mask));
    } else {
      // Select alone is the chord modifier, not a binding.
      if (!strcmp(settings_pad_button_label(button), "select")) return;
      launcher_model_set_captured_pad(
          m, launcher_model_assist_pad_button_capture_binding(m, m->capture_index, button));
    }
    launcher_model_cancel_capture(m);
  } else if (e.type == SDL_CONTROLLERAXISMOTION) {
    if (std::abs(int(e.caxis.value)) <= kAxisThreshold) return;
    launcher_model_set_captured_pad(m, 100 + 2 * e.caxis.axis + (e.caxis.value > 0 ? 1 : 0));
    launcher_model_cancel_capture(m);
  }
}

// The pad a player capture listens to; 0 when none is known.
int32_t player_pad(const LauncherModel *m, const LauncherPadInfo *pads, int count) {
  const int p = m->config_player;
  if (m->pad_device_id[p]) return m->pad_device_id[p];
  const char *guid = m->settings.pad_guid[p];
  if (m->settings.player_source[p] != 2 || !guid[0]) return 0;
  for (int i = 0; i < count; i++)
    if (pads[i].guid[0] && !strcmp(pads[i].guid, guid)) return pads[i].id;
  return 0;
}

void on_player_pad(LauncherModel *m, const SDL_Event &e, const LauncherPadInfo *pads, int count) {
  const int32_t which =
      e.type == SDL_CONTROLLERAXISMOTION ? e.caxis.which : e.cbutton.which;
  const int32_t pad = player_pad(m, pads, count);
  if (pad && which != pad) return;
  if (!pad && (platform_is(m, "sorvex") || platform_is(m, "tvl"))) return;
  if (m->map_all_wait_rest) {
    if (launcher_input_gamepad_at_rest(which)) m->map_all_wait_rest = 0;
    return;
  }
  const bool sorvex = platform_is(m, "sorvex");
  const int index = m->capture_index;
  if (e.type == SDL_CONTROLLERBUTTONDOWN) {
    const int b = e.cbutton.button;
    if (sorvex) {
      const bool dpad = b >= 11 && b <= 14;
      if (index <= 3 ? b != index + 11 : dpad) return;
    }
    if (model_routed(m))
      launcher_model_set_captured_pad(m, b + 1);
    else
      launcher_binds_set_pad_button(m, player(m), index, 1, b, 0);
    finish(m);
  } else if (e.type == SDL_CONTROLLERAXISMOTION) {
    const int a = e.caxis.axis, v = e.caxis.value;
    if (std::abs(v) <= kAxisThreshold) return;
    if (sorvex && a <= 3 && (index < 16 || index > 23)) return;
    if (model_routed(m))
      launcher_model_set_captured_pad(m, (v < 0 ? 100 : 101) + 2 * a);
    else
      launcher_binds_set_pad_button(m, player(m), index, 2, a, v < 0 ? -1 : 1);
    finish(m);
  }
}
}  // namespace

bool capture_pending(const LauncherModel *m) {
  return m && (m->capturing || m->hotkey_capturing || m->camera_capturing);
}

void capture_handle_event(LauncherModel *m, const SDL_Event &e, const LauncherPadInfo *pads,
                          int count) {
  if (!capture_pending(m)) return;
  switch (e.type) {
    case SDL_KEYDOWN:
      on_key(m, e.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
      on_mouse(m, e.button);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      if (!m->capturing || !m->capture_pad) break;
      if (assist_routed(m)) {
        on_assist_pad(m, e);
      } else if (e.type != SDL_CONTROLLERBUTTONUP || m->map_all_wait_rest) {
        on_player_pad(m, e, pads, count);
      }
      break;
    default:
      break;
  }
}

void capture_poll(LauncherModel *m) {
  if (!m || !m->capturing || !m->capture_pad) return;
  const int32_t pad = m->pad_device_id[m->config_player];
  if (m->map_all_wait_rest && pad && launcher_input_gamepad_at_rest(pad)) m->map_all_wait_rest = 0;
  if (!m->capturing || m->map_all_wait_rest) return;
  const int index = m->capture_index;
  if (index < 0 || index > 3 || !platform_is(m, "sorvex") || !pad) return;
  const int button = kExpect[index];
  if (launcher_input_gamepad_button_mask(pad) & (1u << button)) {
    launcher_binds_set_pad_button(m, player(m), index, 1, button, 0);
    finish(m);
  }
}
