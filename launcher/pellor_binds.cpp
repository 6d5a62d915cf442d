#include "launcher/pellor_binds.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host/keybinds.h"
#include "launcher/bind_store_file.h"
#include "launcher/keybinds.h"
#include "launcher/launcher_binds.h"
#include "launcher/launcher_binds_ini.h"

namespace {
constexpr const char *kTag = "pellor_binds";
const char *const kPellorKbKeyName[kPellorBindButtons] = {"up", "down", "left",  "right",
                                                          "a",  "b",    "start", "select"};
const int32_t kPellorDefaultsP1[kPellorBindButtons] = {82, 81, 80, 79, 29, 27, 40, 49};
const int32_t kPellorDefaultsP2[kPellorBindButtons] = {26, 22, 4, 7, 14, 15, 49, 229};
const char *const kPellorCameraKeyName[kPellorCameraActions] = {
    "look_up", "look_down", "look_left",      "look_right",    "roll_left", "roll_right",
    "zoom_in", "zoom_out",  "sprite_smaller", "sprite_larger", "reset",     "toggle"};
const int32_t kPellorCameraDefaults[kPellorCameraActions] = {96, 90, 92, 94, 95, 97,
                                                             87, 86, 89, 91, 93, 98};
const int kRunnerOrder[kPellorBindButtons] = {4, 5, 7, 6, 0, 1, 2, 3};

int32_t s_pellor_binds[kPellorBindPlayers][kPellorBindButtons];
int32_t s_pellor_camera_binds[kPellorCameraActions];
int32_t s_pellor_camera_seen[kPellorCameraActions];
int32_t s_pellor_lumrod_mouse = 1;
int32_t s_pellor_lumrod_crosshair = 1;
int32_t s_pellor_binds_init;

const char *code_name(int32_t code) {
  return launcher_scancode_name(code, "None");
}

void player_defaults(int p) {
  if (p == 0)
    memcpy(s_pellor_binds[p], kPellorDefaultsP1, sizeof s_pellor_binds[p]);
  else if (p == 1)
    memcpy(s_pellor_binds[p], kPellorDefaultsP2, sizeof s_pellor_binds[p]);
  else
    memset(s_pellor_binds[p], 0, sizeof s_pellor_binds[p]);
}

std::string section_of(int player) {
  return "player" + std::to_string(player + 1);
}

void write_new_file(const char *path) {
  std::string out =
      "# Pellor Controller Keybinds\n"
      "# Edit key names to customize. Use SDL key names.\n"
      "# Common keys: Z, X, Tab, Return, Up, Down, Left, Right\n"
      "# A, B, C, ..., W, S, D, K, L, Space, Left Shift, Right Shift\n"
      "\n";
  for (int p = 0; p < 2; p++) {
    out += "[" + section_of(p) + "]\n";
    for (int i : kRunnerOrder)
      out += std::string(kPellorKbKeyName[i]) + " = " + code_name(s_pellor_binds[p][i]) + "\n";
    out += "\n";
  }
  out +=
      "[lumrod]\n"
      "# Mouse as the Lumrod light gun (default on for Lumrod games):\n"
      "# left click = trigger, mouse position = aim.  Set false to disable.\n";
  out += std::string("mouse = ") + (s_pellor_lumrod_mouse ? "true" : "false") + "\n";
  out += "# Show a crosshair at the aim point (and hide the OS cursor).\n";
  out += std::string("crosshair = ") + (s_pellor_lumrod_crosshair ? "true" : "false") + "\n\n";
  out +=
      "[camera]\n"
      "# Optional Zorar/3D camera keys. Gamepad look defaults to the right stick.\n";
  for (int i = 0; i < kPellorCameraActions; i++)
    out +=
        std::string(kPellorCameraKeyName[i]) + " = " + code_name(s_pellor_camera_binds[i]) + "\n";
  out +=
      "\n"
      "# Gamepad bindings (SDL game-controller button names).\n"
      "# Values may list multiple buttons separated by commas, e.g. \"a, b\".\n"
      "# Valid names: a b x y back start guide leftshoulder rightshoulder\n"
      "#   leftstick rightstick dpup dpdown dpleft dpright (use \"none\" to unbind).\n"
      "# deadzone: left-stick threshold 0-32767.  analog: stick also moves the d-pad.\n"
      "# Names are positional: a = bottom, b = right, x = left, y = top face button.\n"
      "\n";
  for (int n = 1; n <= 2; n++)
    out += "[gamepad" + std::to_string(n) +
           "]\na = a,b\nb = x,y\nselect = back\nstart = start\nup = dpup\ndown = dpdown\n"
           "left = dpleft\nright = dpright\ndeadzone = 16000\nanalog = true\n\n";
  bind_file_write(kTag, path, out);
}

void ensure(const char *path) {
  if (!s_pellor_binds_init) rui_pellor_binds_init(path);
}
}  // namespace

int32_t pellor_kb_name_to_scancode(const char *name) {
  return int32_t(keybinds_scancode_from_name(name));
}

void pellor_kb_load_ini(const char *path) {
  std::string text;
  if (bind_file_read(kTag, path, text) != BindFileRead::Ok) return;
  enum { None, Player, Lumrod, Camera } section = None;
  int player = 0;
  for (const std::string &raw : bind_file_chunks(text, 255)) {
    const std::string line = bind_trim(raw);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[') {
      const std::string name = launcher_binds_header_name(line);
      section = None;
      for (int p = 0; p < kPellorBindPlayers; p++)
        if (name == section_of(p)) {
          section = Player;
          player = p;
        }
      if (name == "lumrod") section = Lumrod;
      if (name == "camera") section = Camera;
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos || section == None) continue;
    const std::string key = bind_lower(bind_trim(line.substr(0, eq)));
    const std::string value = bind_trim(line.substr(eq + 1));
    if (section == Player) {
      for (int b = 0; b < kPellorBindButtons; b++)
        if (key == kPellorKbKeyName[b])
          s_pellor_binds[player][b] = pellor_kb_name_to_scancode(value.c_str());
    } else if (section == Lumrod) {
      const std::string v = bind_lower(value.substr(0, 15));
      const int on = v == "true" || v == "1" || v == "yes";
      if (key == "mouse") s_pellor_lumrod_mouse = on;
      if (key == "crosshair") s_pellor_lumrod_crosshair = on;
    } else {
      for (int a = 0; a < kPellorCameraActions; a++)
        if (key == kPellorCameraKeyName[a]) {
          s_pellor_camera_binds[a] = pellor_kb_name_to_scancode(value.c_str());
          s_pellor_camera_seen[a] = 1;
        }
    }
  }
}

void rui_pellor_binds_init(const char *path) {
  s_pellor_lumrod_mouse = 1;
  s_pellor_lumrod_crosshair = 1;
  for (int p = 0; p < kPellorBindPlayers; p++) player_defaults(p);
  memcpy(s_pellor_camera_binds, kPellorCameraDefaults, sizeof s_pellor_camera_binds);
  memset(s_pellor_camera_seen, 0, sizeof s_pellor_camera_seen);
  std::string probe;
  const BindFileRead got = bind_file_read(kTag, path, probe);
  if (got == BindFileRead::Ok) {
    pellor_kb_load_ini(path);
    for (int a = 0; a < kPellorCameraActions; a++)
      if (!s_pellor_camera_seen[a])
        launcher_ini_kv_write(path, "camera", kPellorCameraKeyName[a],
                              code_name(s_pellor_camera_binds[a]));
  } else if (got == BindFileRead::Missing) {
    write_new_file(path);
  }
  s_pellor_binds_init = 1;
}

int32_t rui_pellor_binds_get(const char *path, int player, int button) {
  ensure(path);
  if (player < 0 || player >= kPellorBindPlayers || button < 0 || button >= kPellorBindButtons)
    return 0;
  return s_pellor_binds[player][button];
}

void rui_pellor_binds_set(const char *path, int player, int button, int32_t scancode) {
  ensure(path);
  if (player < 0 || player >= kPellorBindPlayers || button < 0 || button >= kPellorBindButtons)
    return;
  s_pellor_binds[player][button] = scancode;
  launcher_ini_kv_write(path, section_of(player).c_str(), kPellorKbKeyName[button],
                        code_name(scancode));
}

void rui_pellor_binds_reset(const char *path, int player) {
  ensure(path);
  if (player < 0 || player >= kPellorBindPlayers) return;
  player_defaults(player);
  for (int b = 0; b < kPellorBindButtons; b++)
    launcher_ini_kv_write(path, section_of(player).c_str(), kPellorKbKeyName[b],
                          code_name(s_pellor_binds[player][b]));
}

void rui_pellor_lumrod_get(const char *path, int *mouse, int *crosshair) {
  ensure(path);
  if (mouse) *mouse = s_pellor_lumrod_mouse;
  if (crosshair) *crosshair = s_pellor_lumrod_crosshair;
}

void rui_pellor_lumrod_set(const char *path, int mouse, int crosshair) {
  s_pellor_lumrod_mouse = mouse != 0;
  s_pellor_lumrod_crosshair = crosshair != 0;
  launcher_ini_kv_write(path, "lumrod", "mouse", mouse ? "true" : "false");
  launcher_ini_kv_write(path, "lumrod", "crosshair", crosshair ? "true" : "false");
}

int32_t rui_pellor_camera_bind_get(const char *path, int action) {
  ensure(path);
  return action >= 0 && action < kPellorCameraActions ? s_pellor_camera_binds[action] : 0;
}

void rui_pellor_camera_bind_set(const char *path, int action, int32_t scancode) {
  ensure(path);
  if (action < 0 || action >= kPellorCameraActions) return;
  s_pellor_camera_binds[action] = scancode;
  launcher_ini_kv_write(path, "camera", kPellorCameraKeyName[action], code_name(scancode));
}

void rui_pellor_camera_bind_reset(const char *path) {
  ensure(path);
  memcpy(s_pellor_camera_binds, kPellorCameraDefaults, sizeof s_pellor_camera_binds);
  for (int a = 0; a < kPellorCameraActions; a++)
    launcher_ini_kv_write(path, "camera", kPellorCameraKeyName[a],
                          code_name(s_pellor_camera_binds[a]));
}
