// Gamepads of the launcher: a table of up to eight open SDL game controllers,
// matched to the connected pads by joystick instance id on every poll.
#include "launcher/launcher_input.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {
struct OpenPad {
  int32_t id;
  SDL_GameController *pad;
  int32_t gyro_on;
};
OpenPad s_open[8];

void close_slot(OpenPad &slot) {
  if (slot.pad) {
    if (slot.gyro_on) SDL_GameControllerSetSensorEnabled(slot.pad, SDL_SENSOR_GYRO, SDL_FALSE);
    SDL_GameControllerClose(slot.pad);
  }
  slot = OpenPad{};
}

OpenPad *find(int32_t id) {
  for (OpenPad &slot : s_open)
    if (slot.pad && slot.id == id) return &slot;
  return nullptr;
}

void read_gyro(OpenPad &slot, LauncherPadInfo &record, bool want) {
  if (!want) {
    if (slot.gyro_on) {
      SDL_GameControllerSetSensorEnabled(slot.pad, SDL_SENSOR_GYRO, SDL_FALSE);
      slot.gyro_on = 0;
    }
    return;
  }
  if (!slot.gyro_on) {
    if (!SDL_GameControllerHasSensor(slot.pad, SDL_SENSOR_GYRO) ||
        SDL_GameControllerSetSensorEnabled(slot.pad, SDL_SENSOR_GYRO, SDL_TRUE) != 0)
      return;
    slot.gyro_on = 1;
  }
  float data[3];
  if (SDL_GameControllerGetSensorData(slot.pad, SDL_SENSOR_GYRO, data, 3) == 0) {
    record.gyro_valid = 1;
    record.gyro_value = data[2];
  }
}
}  // namespace

int launcher_input_poll(LauncherPadInfo *records, int max, int want_gyro) {
  if (!records || max < 1) return 0;
  if (max > 8) max = 8;
  memset(records, 0, sizeof(LauncherPadInfo) * size_t(max));
  int filled = 0;
  const int joysticks = SDL_NumJoysticks();  // negative on error: no pads
  for (int i = 0; i < joysticks && filled < max; i++) {
    if (!SDL_IsGameController(i)) continue;
    LauncherPadInfo &r = records[filled++];
    r.id = SDL_JoystickGetDeviceInstanceID(i);
    const char *name = SDL_GameControllerNameForIndex(i);
    snprintf(r.name, sizeof r.name, "%s", name && name[0] ? name : "Gamepad");
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(i), r.guid, sizeof r.guid);

    OpenPad *slot = find(r.id);
    if (!slot) {
      for (OpenPad &free_slot : s_open)
        if (!free_slot.pad) {
          free_slot.id = r.id;
          free_slot.gyro_on = 0;
          free_slot.pad = SDL_GameControllerOpen(i);
          if (free_slot.pad) {
            slot = &free_slot;
            char *mapping = SDL_GameControllerMapping(free_slot.pad);
            fprintf(stderr, "[launcher] gamepad opened: id=%u name=\"%s\" guid=%s mapping=\"%s\"\n",
                    unsigned(r.id), r.name[0] ? r.name : "Gamepad", r.guid[0] ? r.guid : "unknown",
                    mapping ? mapping : "");
            SDL_free(mapping);
          }
          break;
        }
    }
    if (slot) read_gyro(*slot, r, want_gyro != 0);
  }
  for (OpenPad &slot : s_open) {
    if (!slot.pad) continue;
    bool listed = false;
    for (int k = 0; k < filled; k++) listed = listed || records[k].id == slot.id;
    if (!listed) close_slot(slot);
  }
  return filled;
}

bool launcher_pad_name_usable(const char *name) {
  return name && name[0] && strcmp(name, "Gamepad") != 0;
}

bool launcher_input_gamepad_at_rest(int32_t id) {
  const OpenPad *slot = find(id);
  if (!slot) return true;
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; b++)
    if (SDL_GameControllerGetButton(slot->pad, SDL_GameControllerButton(b))) return false;
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; a++) {
    int v = SDL_GameControllerGetAxis(slot->pad, SDL_GameControllerAxis(a));
    if (v < -7999 || v > 7999) return false;
  }
  return true;
}

uint32_t launcher_input_gamepad_button_mask(int32_t id) {
  const OpenPad *slot = find(id);
  if (!slot) return 0;
  uint32_t mask = 0;
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; b++)
    if (SDL_GameControllerGetButton(slot->pad, SDL_GameControllerButton(b))) mask |= 1u << b;
  return mask;
}

void launcher_input_shutdown() {
  for (OpenPad &slot : s_open) close_slot(slot);
}

int launcher_input_open_count() {
  int n = 0;
  for (const OpenPad &slot : s_open) n += slot.pad != nullptr;
  return n;
}
