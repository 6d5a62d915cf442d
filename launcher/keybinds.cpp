// keybinds.ini as the launcher keeps it: a header comment, then the sections
// "[player1]" and "[player2]" with one "key = SDL key name" line per button.
#include "launcher/keybinds.h"

#include <SDL.h>
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/keybinds.h"
#include "launcher/bind_store_file.h"
#include "launcher/launcher_binds_ini.h"
#include "platform/fs.h"

namespace {
const char *const s_buttons[kRevozeKeybindButtons] = {
    "a", "b", "x", "y", "l", "r", "start", "select", "up", "down", "left", "right",
    "l2", "r2", "l3", "r3"};
const int32_t s_default_binds[kRevozeKeybindButtons] = {27, 29, 22, 4,  6,  25, 40, 229,
                                                        82, 81, 80, 79, 20, 8,  0,  0};
// Pad-mask bit of the first twelve buttons (a b x y l r start select up down left right).
const uint16_t s_mask_bit[12] = {0x8,   0x800, 0x4,  0x400, 0x2,  0x1,
                                 0x100, 0x200, 0x80, 0x40,  0x20, 0x10};

int32_t s_binds[2][kRevozeKeybindButtons] = {
    {27, 29, 22, 4, 6, 25, 40, 229, 82, 81, 80, 79, 20, 8, 0, 0},
    {27, 29, 22, 4, 6, 25, 40, 229, 82, 81, 80, 79, 20, 8, 0, 0}};
char s_ini_path[512];

int row_of(int player) {
  return player == 2 ? 1 : 0;
}

void set_path(const char *path) {
  snprintf(s_ini_path, sizeof s_ini_path, "keybinds.ini");
  if (!path) return;
  const char *sep = nullptr;
  for (const char *p = path; *p; p++)
    if (*p == '/' || *p == '\\') sep = p;
  if (!sep || size_t(sep - path) + 14 > 511) return;
  const size_t dir_len = size_t(sep - path) + 1;
  memcpy(s_ini_path, path, dir_len);
  snprintf(s_ini_path + dir_len, sizeof s_ini_path - dir_len, "keybinds.ini");
}

const char kHeader[] =
    "# Controller Keybinds\n"
    "# Edit values to customize. Restart the game to apply.\n"
    "# Use SDL key names. Common: A B C ... Z, 0-9, F1-F12, Up Down Left Right,\n"
    "# Return, Tab, Space, Left Shift, Right Shift, Left Ctrl, Right Ctrl,\n"
    "# Backspace, Escape, Backslash. Use \"None\" to leave a button unbound.\n"
    "#\n"
    "# l2/r2/l3/r3 are only used by systems with a deeper button set than\n"
    "# Vexal (e.g. Sorvex L2/R2 shoulders, L3/R3 stick clicks); harmless if unused.\n"
    "#\n"
    "# Both players default to the same keys. Only a player whose Input\n"
    "# source is Keyboard reads them, so this is not a conflict unless you\n"
    "# put BOTH players on the keyboard -- rebind one if you do.\n"
    "\n";

// Writes the file from the rows through a crash-safe replacement.
bool write_file() {
  std::string text = kHeader;
  char line[128];
  for (int p = 0; p < 2; p++) {
    snprintf(line, sizeof line, "[%s]\n", p ? "player2" : "player1");
    text += line;
    for (int b = 0; b < kRevozeKeybindButtons; b++) {
      const int32_t sc = s_binds[p][b];
      snprintf(line, sizeof line, "%-7s = %s\n", s_buttons[b], launcher_scancode_name(sc, "None"));
      text += line;
    }
    text += "\n";
  }
  if (!plat_write_file_atomic(s_ini_path, text.data(), text.size(), true)) return false;
  printf("[Keybinds] Wrote %s\n", s_ini_path);
  return true;
}

// Reads the rows; the number of lines in a player section that name no button
// value it understands (the buttons they name read as unbound).
int read_file(FILE *f) {
  char buf[256];
  int row = -1, damaged = 0;
  while (fgets(buf, sizeof buf, f)) {
    std::string line = bind_trim(buf);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[') {
      const std::string name = launcher_binds_header_name(line);
      row = name == "player1" ? 0 : name == "player2" ? 1 : -1;
      continue;
    }
    if (row < 0) continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
      damaged++;
      continue;
    }
    std::string key = bind_lower(bind_trim(line.substr(0, eq)));
    std::string value = bind_trim(line.substr(eq + 1));
    for (int b = 0; b < kRevozeKeybindButtons; b++)
      if (key == s_buttons[b]) {
        s_binds[row][b] = int32_t(keybinds_scancode_from_name(value.c_str()));
        if (!s_binds[row][b] && !value.empty() && strcasecmp(value.c_str(), "None") != 0) damaged++;
        break;
      }
  }
  return damaged;
}
}  // namespace

void revozeui_keybinds_init(const char *path) {
  set_path(path);
  // A directory or a named pipe is left alone; the rows stay as they are.
  const PlatFileKind kind = plat_file_kind(s_ini_path);
  if (kind == PlatFileKind::Directory || kind == PlatFileKind::Other) return;
  FILE *f = fopen(s_ini_path, "r");
  if (!f) {
    write_file();
    return;
  }
  const int damaged = read_file(f);
  fclose(f);
  printf("[Keybinds] Loaded %s\n", s_ini_path);
  if (damaged)
    fprintf(stderr, "[Keybinds] %s: %d line(s) name no key this file knows; those buttons are unbound\n",
            s_ini_path, damaged);
}

int32_t (*revozeui_keybinds_get())[kRevozeKeybindButtons] {
  return s_binds;
}

int revozeui_keybinds_button_count() {
  return kRevozeKeybindButtons;
}

const char *revozeui_keybinds_button_name(int button) {
  return button >= 0 && button < kRevozeKeybindButtons ? s_buttons[button] : "?";
}

int32_t revozeui_keybinds_get_button(int player, int button) {
  if (button < 0 || button >= kRevozeKeybindButtons) return 0;
  return s_binds[row_of(player)][button];
}

void revozeui_keybinds_set_button(int player, int button, int32_t scancode) {
  if (button < 0 || button >= kRevozeKeybindButtons) return;
  s_binds[row_of(player)][button] = scancode;
}

void revozeui_keybinds_reset_player(int player) {
  memcpy(s_binds[row_of(player)], s_default_binds, sizeof s_default_binds);
}

void revozeui_keybinds_save() {
  if (!s_ini_path[0]) snprintf(s_ini_path, sizeof s_ini_path, "keybinds.ini");
  write_file();
}

const char *launcher_scancode_name(int32_t code, const char *fallback) {
  const char *name =
      code > 0 && code < SDL_NUM_SCANCODES ? SDL_GetScancodeName(SDL_Scancode(code)) : nullptr;
  return name && name[0] ? name : fallback;
}

const char *launcher_key_or_mouse_name(int32_t code, const char *fallback) {
  static const char *const kMouseNames[5] = {"Mouse1", "Mouse2", "Mouse3", "Mouse4", "Mouse5"};
  if (code >= 513 && code <= 517) return kMouseNames[code - 513];
  return launcher_scancode_name(code, fallback);
}

uint16_t revozeui_keybinds_read_player(const uint8_t *state, int player) {
  if (!state) return 0;
  uint16_t mask = 0;
  const int32_t *row = s_binds[row_of(player)];
  for (int b = 0; b < 12; b++)
    if (row[b] > 0 && row[b] < SDL_NUM_SCANCODES && state[row[b]]) mask |= s_mask_bit[b];
  return mask;
}
