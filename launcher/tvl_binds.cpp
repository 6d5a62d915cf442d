#include "launcher/tvl_binds.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "launcher/bind_store_file.h"
#include "launcher/keybinds.h"

namespace {
constexpr const char *kTag = "tvl_binds";
struct Bind {
  int kind, value;
};
using DeviceBinds = Bind[kTvlBindInputs][2];

const char *const kTvlInputKey[kTvlBindInputs] = {
    "A",         "B",          "Z",        "START",      "DPAD_UP",    "DPAD_DOWN",
    "DPAD_LEFT", "DPAD_RIGHT", "L",        "R",          "C_UP",       "C_DOWN",
    "C_LEFT",    "C_RIGHT",    "STICK_UP", "STICK_DOWN", "STICK_LEFT", "STICK_RIGHT"};
const char *const kDevicePrefix[2] = {"kb", "pad"};
const char *const kFieldWord[8] = {"",      "key",    "button",   "axis+",
                                   "axis-", "joybtn", "joyaxis+", "joyaxis-"};
constexpr Bind N = {0, -1};
const DeviceBinds kTvlDefaultsKb = {
    {{1, 27}, N}, {{1, 29}, N}, {{1, 225}, {1, 44}}, {{1, 40}, {1, 88}}, {{1, 82}, N}, {{1, 81}, N},
    {{1, 80}, N}, {{1, 79}, N}, {{1, 20}, N},        {{1, 8}, N},        {{1, 12}, N}, {{1, 14}, N},
    {{1, 13}, N}, {{1, 15}, N}, {{1, 26}, N},        {{1, 22}, N},       {{1, 4}, N},  {{1, 7}, N}};
const DeviceBinds kTvlDefaultsPad = {
    {{2, 0}, N},  {{2, 1}, N},  {{3, 4}, {3, 5}}, {{2, 6}, N},  {{2, 11}, N}, {{2, 12}, N},
    {{2, 13}, N}, {{2, 14}, N}, {{2, 9}, N},      {{2, 10}, N}, {{4, 3}, N},  {{3, 3}, N},
    {{4, 2}, N},  {{3, 2}, N},  {{4, 1}, N},      {{3, 1}, N},  {{4, 0}, N},  {{3, 0}, N}};

DeviceBinds s_binds[2];
int s_init;

std::string resolve(const char *path) {
  return path && path[0] ? path : "input.cfg";
}

// A whole decimal integer (optional sign); false for anything else.
bool whole_int(const std::string &t, int *out) {
  size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
  if (i >= t.size() || t.size() - i > 10) return false;
  for (size_t k = i; k < t.size(); k++)
    if (t[k] < '0' || t[k] > '9') return false;
  const long long v = std::stoll(t);
  if (v < INT32_MIN || v > INT32_MAX) return false;
  *out = int(v);
  return true;
}

void load_file(const std::string &path) {
  memcpy(s_binds[0], kTvlDefaultsKb, sizeof kTvlDefaultsKb);
  memcpy(s_binds[1], kTvlDefaultsPad, sizeof kTvlDefaultsPad);
  std::string text;
  if (bind_file_read(kTag, path.c_str(), text) != BindFileRead::Ok) return;
  for (std::string line : bind_file_chunks(text, 255)) {
    while (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string name = line.substr(0, eq);
    const size_t d1 = name.find('.'), d2 = name.rfind('.');
    if (d1 == std::string::npos || d1 == d2) continue;
    const std::string prefix = name.substr(0, d1), input = name.substr(d1 + 1, d2 - d1 - 1);
    int device = -1, index = -1, slot = -1;
    for (int d = 0; d < 2; d++)
      if (prefix == kDevicePrefix[d]) device = d;
    for (int i = 0; i < kTvlBindInputs; i++)
      if (input == kTvlInputKey[i]) index = i;
    if (device < 0 || index < 0 || !whole_int(name.substr(d2 + 1), &slot) || slot < 0 || slot > 1)
      continue;
    const std::string field = line.substr(eq + 1);
    Bind b = N;
    if (field != "none") {
      const size_t colon = field.find(':');
      if (colon == std::string::npos) continue;
      const std::string word = field.substr(0, colon);
      b.kind = 0;
      for (int k = 1; k < 8; k++)
        if (word == kFieldWord[k]) b.kind = k;
      if (!b.kind || !whole_int(field.substr(colon + 1), &b.value)) continue;
    }
    s_binds[device][index][slot] = b;
    if (slot == 0) s_binds[device][index][1] = N;
  }
}

void save_file(const std::string &path) {
  std::string out =
      "# VantorraRevoze input bindings - managed by the launcher's\n"
      "# per-controller rebinding menu. Format: <dev>.<input>.<idx>=<field>\n"
      "#   dev:   kb (keyboard) | pad (controller, shared by all gamepads)\n"
      "#   field: key:<scancode> | button:<n> | axis+:<n> | axis-:<n> | none\n";
  char line[96];
  for (int d = 0; d < 2; d++)
    for (int i = 0; i < kTvlBindInputs; i++)
      for (int s = 0; s < 2; s++) {
        const Bind &b = s_binds[d][i][s];
        if (b.kind == 0) continue;
        char field[32] = "none";
        if (b.kind > 0 && b.kind < 8)
          snprintf(field, sizeof field, "%s:%d", kFieldWord[b.kind], b.value);
        snprintf(line, sizeof line, "%s.%s.%d=%s\n", kDevicePrefix[d], kTvlInputKey[i], s, field);
        out += line;
      }
  bind_file_write(kTag, path.c_str(), out);
}

void ensure(const char *path) {
  if (!s_init) rui_tvl_binds_init(path);
}

bool in_range(int device, int input, int slot) {
  return device >= 0 && device < 2 && input >= 0 && input < kTvlBindInputs && slot >= 0 && slot < 2;
}
}  // namespace

void rui_tvl_binds_init(const char *path) {
  load_file(resolve(path));
  s_init = 1;
}

void rui_tvl_binds_get(const char *path, int device, int input, int slot, int *kind, int *value) {
  ensure(path);
  if (kind) *kind = 0;
  if (value) *value = -1;
  if (!in_range(device, input, slot)) return;
  if (kind) *kind = s_binds[device][input][slot].kind;
  if (value) *value = s_binds[device][input][slot].value;
}

void rui_tvl_binds_set(const char *path, int device, int input, int slot, int kind, int value) {
  ensure(path);
  if (!in_range(device, input, slot)) return;
  s_binds[device][input][slot] = {kind, value};
  save_file(resolve(path));
}

void rui_tvl_binds_reset_device(const char *path, int device) {
  ensure(path);
  if (device != 0 && device != 1) return;
  memcpy(s_binds[device], device ? kTvlDefaultsPad : kTvlDefaultsKb, sizeof(DeviceBinds));
  save_file(resolve(path));
}

void rui_tvl_binds_label(int kind, int value, char *out, size_t size) {
  if (!out || size == 0) return;
  static const char *const kButtons[15] = {
      "A",  "B",  "X",  "Y",        "Back",       "Guide",      "Start",      "L3",
      "R3", "LB", "RB", "D-Pad Up", "D-Pad Down", "D-Pad Left", "D-Pad Right"};
  static const char *const kAxisPlus[6] = {"L-Stick Right", "L-Stick Down", "R-Stick Right",
                                           "R-Stick Down",  "LT",           "RT"};
  static const char *const kAxisMinus[6] = {"L-Stick Left", "L-Stick Up", "R-Stick Left",
                                            "R-Stick Up",   "LT",         "RT"};
  switch (kind) {
    case 1: {
      const char *n = launcher_scancode_name(value, nullptr);
      if (n)
        snprintf(out, size, "%s", n);
      else
        snprintf(out, size, "Key %d", value);
      break;
    }
    case 2:
      snprintf(out, size, "%s", value >= 0 && value < 15 ? kButtons[value] : "Button");
      break;
    case 3:
      snprintf(out, size, "%s", value >= 0 && value < 6 ? kAxisPlus[value] : "Axis+");
      break;
    case 4:
      snprintf(out, size, "%s", value >= 0 && value < 6 ? kAxisMinus[value] : "Axis-");
      break;
    case 5:
      snprintf(out, size, "Btn %d", value);
      break;
    case 6:
      snprintf(out, size, "Axis %d+", value);
      break;
    case 7:
      snprintf(out, size, "Axis %d-", value);
      break;
    default:
      snprintf(out, size, "\u2014");
  }
}
