// Input of the host: keyboard keys and gamepad buttons turned into controller
// bits or host commands, the left stick turned into directions, the triggers
// seen as buttons, the controller word handed to the run frame, and the input
// script of --script.
#pragma once
#include <cstdint>
#include <vector>

// Controller word bits (player 1; player 2 is 12 higher).
constexpr uint32_t kPadUp = 0x10, kPadDown = 0x20, kPadLeft = 0x40, kPadRight = 0x80;
constexpr uint32_t kPadP1Device = 1u << 30;
constexpr uint32_t kPadP2Device = 1u << 31;

// Bit of each controller command in the binding order (Up, Down, Left, Right,
// Select, Start, A, B, X, Y, L, R).
extern const uint8_t kKbdRemap[12];

struct GamepadRecord {
  uint32_t held;  // bit n while button n (0-16) is down
  int32_t id;     // joystick instance id, -1 when the slot is empty
  uint8_t player;
  uint8_t stick;  // Up $10, Down $20, Left $40, Right $80
  uint16_t command[17];
  int16_t axis_x, axis_y;
};

extern uint32_t g_input_state;  // keyboard part of the word (bits 0-23)
extern uint32_t g_pad_buttons;  // gamepad buttons of both players
extern uint8_t g_turbo;
extern uint8_t g_paused;
extern GamepadRecord g_gamepad[2];

// Stick direction bits for the left stick at (x, y) with a circular dead zone.
uint8_t input_stick_direction(int x, int y, int deadzone);
// Trigger axis value -> 1 press, 0 release, -1 no change (12,000..15,999).
int input_trigger_state(int value);

// Host command sink for commands other than the controller bits and turbo
// (set by the frame loop; null ignores them).
typedef void (*HostCommandFn)(int command);
void input_set_command_handler(HostCommandFn fn);

// A key went down (pressed 1) or up (0).
void HandleInput(int32_t keycode, uint32_t modifiers, int pressed);
// A gamepad button (0-16) of the record went down or up.
void HandleGamepadInput(GamepadRecord *record, int button, int pressed);
// Axis motion of the record: 0/1 left stick, 4/5 triggers; deadzone is
// GamepadDeadzone.
void input_gamepad_axis(GamepadRecord *record, int axis, int value, int deadzone);
// The slot whose joystick id matches, or null.
GamepadRecord *input_gamepad_by_id(int32_t id);
void input_gamepad_clear(GamepadRecord *record);

// Keyboard part from keybinds (players 1 and 2) into g_input_state, after the
// stick bytes of slots whose player held a keyboard direction are cleared.
void input_read_keyboard(const uint8_t *keyboard_state);
// The word: sticks, gamepad buttons, keyboard, script buttons and the device bits.
uint32_t input_controller_word(uint32_t script_buttons, uint8_t has_keyboard_controls);

// ---- Input script ----
struct ScriptEntry {
  int32_t buttons;  // bit 31: load state slot (buttons & 15)
  int32_t frames;
  int32_t wait;
};
struct InputScript {
  std::vector<ScriptEntry> entries;
  int32_t index = 0;
  int32_t phase = 1;  // 1 waiting, 0 pressing
  int32_t counter = 0;
};
// Parses script text (one command a line). Unknown buttons are reported on stderr.
void input_script_parse(InputScript *script, const char *text);
// Loads the file; false (with "script: cannot open '%s'") when it cannot be read.
bool input_script_load(InputScript *script, const char *path);
// Buttons of this frame; a load entry calls load_state(slot) and adds nothing.
typedef void (*ScriptLoadStateFn)(int slot);
uint32_t input_script_step(InputScript *script, ScriptLoadStateFn load_state);
