// The launcher's small gamepad layer over SDL's game controllers: each UI
// frame it lists the connected pads, opens newly seen ones (logging each),
// optionally reads their gyro and closes pads that have gone. It knows
// nothing of players or binds; SDL's game controller (and sensor) subsystems
// must be running.
#pragma once
#include <cstddef>
#include <cstdint>

// One connected gamepad as a poll lists it.
struct LauncherPadInfo {
  int32_t id;         // SDL joystick instance id
  char name[64];      // "Gamepad" when SDL gives none
  char guid[40];      // SDL's GUID text
  int32_t gyro_valid;  // 1 when a gyro reading was taken this poll
  float gyro_value;   // the reading's third component, radians per second
};
static_assert(sizeof(LauncherPadInfo) == 116);
static_assert(offsetof(LauncherPadInfo, guid) == 68);

// Fills up to max (at most 8) records, zeroing them first; the count filled.
// Null records or max below 1: 0, nothing touched.
int launcher_input_poll(LauncherPadInfo *records, int max, int want_gyro);
// False while the open pad with that id has a button pressed or a stick or
// trigger beyond 7999 either way; true otherwise (also for an unknown id).
bool launcher_input_gamepad_at_rest(int32_t id);
// Bit n set while button n of that open pad is pressed; 0 for an unknown id.
uint32_t launcher_input_gamepad_button_mask(int32_t id);
// True for a pad name that says something: not empty and not the "Gamepad"
// a poll gives when SDL has no name.
bool launcher_pad_name_usable(const char *name);
// Closes every open pad (gyro switched off first).
void launcher_input_shutdown();
// Number of pads this layer holds open (for diagnostics and tests).
int launcher_input_open_count();
