#include "host/input.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/config.h"
#include "host/keybinds.h"
#include "host/util.h"

const uint8_t kKbdRemap[12] = {4, 5, 6, 7, 2, 3, 8, 0, 9, 1, 10, 11};

uint32_t g_input_state = 0;
uint32_t g_pad_buttons = 0;
uint8_t g_turbo = 0;
uint8_t g_paused = 0;
GamepadRecord g_gamepad[2] = {{0, -1, 0, 0, {}, 0, 0}, {0, -1, 1, 0, {}, 0, 0}};

static HostCommandFn s_command_handler = nullptr;

void input_set_command_handler(HostCommandFn fn) {
  s_command_handler = fn;
}

static void run_command(int command) {
  if (s_command_handler) s_command_handler(command);
}

uint8_t input_stick_direction(int x, int y, int deadzone) {
  const int64_t r2 = int64_t(x) * x + int64_t(y) * y;
  if (r2 < int64_t(deadzone) * deadzone) return 0;
  static const uint8_t kSegmentToButtons[8] = {0x10, 0x90, 0x80, 0xA0, 0x20, 0x60, 0x40, 0x50};
  const float fx = float(x), fy = float(y);
  const float base = x < 0 ? 2.0f : (y < 0 ? 4.0f : 0.0f);
  const float t = fabsf(0.596227f * fx * fy);
  float r = (fy * fy + t) / (fx * fx + t + fy * fy + t + 0.000001f);
  if ((x < 0) != (y < 0)) r = -r;
  const int a = int((base + r) * 64.0f + 0.5f);
  return kSegmentToButtons[((a + 80) & 255) / 32];
}

int input_trigger_state(int value) {
  if (value >= 12000 && value < 16000) return -1;
  return value >= 16000 ? 1 : 0;
}

static void set_bit(uint32_t *word, int bit, int on) {
  if (on)
    *word |= 1u << bit;
  else
    *word &= ~(1u << bit);
}

// Commands 1-24 set controller bits, 69 follows turbo; the rest run on press.
static void apply_command(uint32_t *bits, int command, int pressed) {
  if (command <= 0) return;
  if (command >= kCmd_Controls && command < kCmd_Controls + 12) {
    set_bit(bits, kKbdRemap[command - kCmd_Controls], pressed);
  } else if (command >= kCmd_ControlsP2 && command < kCmd_ControlsP2 + 12) {
    set_bit(bits, 12 + kKbdRemap[command - kCmd_ControlsP2], pressed);
  } else if (command == kCmd_Turbo) {
    g_turbo = uint8_t(pressed ? 1 : 0);
  } else if (pressed) {
    run_command(command);
  }
}

void HandleInput(int32_t keycode, uint32_t modifiers, int pressed) {
  apply_command(&g_input_state, FindCmdForSdlKey(keycode, modifiers), pressed);
}

void HandleGamepadInput(GamepadRecord *record, int button, int pressed) {
  if (!record || button < 0 || button > 16) return;
  const uint32_t bit = 1u << button;
  if (((record->held & bit) != 0) == (pressed != 0)) return;
  record->held ^= bit;
  int command;
  if (pressed) {
    command = FindCmdForGamepadButton(button + 17 * record->player, record->held);
    record->command[button] = uint16_t(command);
  } else {
    command = record->command[button];
  }
  apply_command(&g_pad_buttons, command, pressed);
}

void input_gamepad_axis(GamepadRecord *record, int axis, int value, int deadzone) {
  if (!record) return;
  if (axis == 0 || axis == 1) {
    if (axis == 0)
      record->axis_x = int16_t(value);
    else
      record->axis_y = int16_t(value);
    record->stick = input_stick_direction(record->axis_x, record->axis_y, deadzone);
  } else if (axis == 4 || axis == 5) {
    const int state = input_trigger_state(value);
    if (state >= 0) HandleGamepadInput(record, axis == 4 ? 15 : 16, state);
  }
}

GamepadRecord *input_gamepad_by_id(int32_t id) {
  for (GamepadRecord &g : g_gamepad)
    if (g.id == id && id != -1) return &g;
  return nullptr;
}

void input_gamepad_clear(GamepadRecord *record) {
  const uint8_t player = record->player;
  *record = GamepadRecord{};
  record->id = -1;
  record->player = player;
}

// keybinds order (bit 11 B ... bit 0 R) -> serial order (bit 0 B ... bit 11 R).
static uint32_t register_to_serial(uint16_t v) {
  uint32_t out = 0;
  for (int k = 0; k < 12; k++)
    if (v & (1u << (11 - k))) out |= 1u << k;
  return out;
}

void input_read_keyboard(const uint8_t *keyboard_state) {
  if (g_input_state & 0xF0) g_gamepad[0].stick = 0;
  if (g_input_state & 0xF0000) g_gamepad[1].stick = 0;
  const uint32_t p1 = register_to_serial(keybinds_read_player(keyboard_state, 1));
  const uint32_t p2 = register_to_serial(keybinds_read_player(keyboard_state, 2));
  g_input_state = (g_input_state & ~0xFFFFFFu) | p1 | (p2 << 12);
}

uint32_t input_controller_word(uint32_t script_buttons, uint8_t has_keyboard_controls) {
  uint32_t word = g_gamepad[0].stick | g_pad_buttons | (uint32_t(g_gamepad[1].stick) << 12) |
                  g_input_state | script_buttons;
  if (g_gamepad[0].id != -1 || (has_keyboard_controls & 1)) word |= kPadP1Device;
  if (g_gamepad[1].id != -1 || (has_keyboard_controls & 2)) word |= kPadP2Device;
  return word;
}

// ---- Input script ----

static int script_button(const char *name) {
  static const char *const kNames[12] = {"b",    "y",     "select", "start", "up", "down",
                                         "left", "right", "a",      "x",     "l",  "r"};
  for (int k = 0; k < 12; k++)
    if (strcmp(name, kNames[k]) == 0) return k;
  return -1;
}

static int32_t clamp_to_i32(long long v) {
  return int32_t(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

void input_script_parse(InputScript *script, const char *text) {
  int32_t pending_wait = 0;
  const char *p = text;
  while (p && *p) {
    const char *eol = strchr(p, '\n');
    const size_t n = eol ? size_t(eol - p) : strlen(p);
    char line[256];
    const size_t take = n < 255 ? n : 255;
    memcpy(line, p, take);
    line[take] = 0;
    p = eol ? eol + 1 : nullptr;
    if (char *hash = strchr(line, '#')) *hash = 0;
    char word[64] = "", arg[64] = "";
    int number = 0;
    const int got = sscanf(line, "%63s %63s %d", word, arg, &number);
    if (got < 1) continue;
    if (strcmp(word, "wait") == 0) {
      // "wait N": the number is the second word. The pending wait saturates at
      // the 32-bit limits instead of overflowing.
      const long long n = got >= 2 ? strtoll(arg, nullptr, 10) : 0;
      const long long sum = pending_wait + (long long)clamp_to_i32(n);
      pending_wait = clamp_to_i32(sum);
      if (sum != pending_wait || n != clamp_to_i32(n))
        fprintf(stderr, "script: wait out of range, held at %d frames\n", int(pending_wait));
    } else if (strcmp(word, "press") == 0) {
      ScriptEntry e{0, got >= 3 ? number : 1, pending_wait};
      const int bit = got >= 2 ? script_button(arg) : -1;
      if (bit >= 0)
        e.buttons = 1 << bit;
      else
        fprintf(stderr, "script: unknown button '%s'\n", arg);
      script->entries.push_back(e);
      pending_wait = 0;
    } else if (strcmp(word, "loadstate") == 0) {
      const int slot = got >= 2 ? atoi(arg) : 0;
      script->entries.push_back(ScriptEntry{int32_t((slot & 15) | 0x80000000u), 1, pending_wait});
      pending_wait = 0;
    }
  }
  script->index = 0;
  script->phase = 1;
  script->counter = script->entries.empty() ? 0 : script->entries[0].wait;
}

bool input_script_load(InputScript *script, const char *path) {
  size_t length = 0;
  uint8_t *text = ReadWholeFile(path, &length);
  if (!text) {
    fprintf(stderr, "script: cannot open '%s'\n", path);
    return false;
  }
  input_script_parse(script, reinterpret_cast<const char *>(text));
  free(text);
  if (!script->entries.empty())
    fprintf(stderr, "script: loaded %d entries from '%s'\n", int(script->entries.size()), path);
  return true;
}

uint32_t input_script_step(InputScript *script, ScriptLoadStateFn load_state) {
  if (script->index >= int32_t(script->entries.size())) return 0;
  if (script->phase == 1) {
    if (script->counter > 0) {
      script->counter--;
      return 0;
    }
    script->phase = 0;
    script->counter = script->entries[script->index].frames;
  }
  const ScriptEntry &e = script->entries[script->index];
  if (script->counter > 0) {
    script->counter--;
    if (uint32_t(e.buttons) & 0x80000000u) {
      if (load_state) load_state(e.buttons & 15);
      return 0;
    }
    return uint32_t(e.buttons);
  }
  script->index++;
  if (script->index < int32_t(script->entries.size())) {
    script->phase = 1;
    script->counter = script->entries[script->index].wait;
  }
  return 0;
}
