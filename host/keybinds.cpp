// keybinds.ini: a header comment, then one [playerN] section per written
// player with "button = SDL key name" lines.
#include "host/keybinds.h"

#include <SDL2/SDL.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/fs.h"

namespace {

const char *const s_buttons[kKeybindButtons] = {"a",     "b",      "x",  "y",    "l",    "r",
                                                "start", "select", "up", "down", "left", "right"};

const uint32_t s_default_binds[kKeybindButtons] = {
    SDL_SCANCODE_X,  SDL_SCANCODE_Z,    SDL_SCANCODE_S,      SDL_SCANCODE_A,
    SDL_SCANCODE_C,  SDL_SCANCODE_V,    SDL_SCANCODE_RETURN, SDL_SCANCODE_RSHIFT,
    SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT,   SDL_SCANCODE_RIGHT};

// Joypad-register bit of each button (bit 11 B, 10 Y, 9 Select, 8 Start,
// 7 Up, 6 Down, 5 Left, 4 Right, 3 A, 2 X, 1 L, 0 R).
const int s_register_bit[kKeybindButtons] = {3, 11, 2, 10, 1, 0, 8, 9, 7, 6, 5, 4};

uint32_t s_binds[kKeybindPlayers][kKeybindButtons];
uint8_t s_extra_named;  // bit 0 = player 3 ... bit 5 = player 8
char s_ini_path[512];

int row_of(int player) {
  return (player >= 2 && player <= kKeybindPlayers) ? player - 1 : 0;
}

void set_path(const char *path) {
  std::snprintf(s_ini_path, sizeof s_ini_path, "keybinds.ini");
  if (!path || !*path) return;
  const char *slash = std::strrchr(path, '/');
  const char *back = std::strrchr(path, '\\');
  if (!slash || (back && back > slash)) slash = back;
  if (!slash) return;
  size_t dir_len = size_t(slash - path) + 1;
  if (dir_len > 498) return;
  std::memcpy(s_ini_path, path, dir_len);
  std::snprintf(s_ini_path + dir_len, sizeof s_ini_path - dir_len, "keybinds.ini");
}

void reset_store() {
  std::memset(s_binds, 0, sizeof s_binds);
  std::memcpy(s_binds[0], s_default_binds, sizeof s_default_binds);
  std::memcpy(s_binds[1], s_default_binds, sizeof s_default_binds);
  s_extra_named = 0;
}

// Trailing white space first, then leading, moving the text to the start.
void trim(char *s) {
  size_t n = std::strlen(s);
  while (n > 0 && std::isspace(static_cast<unsigned char>(s[n - 1]))) s[--n] = 0;
  size_t b = 0;
  while (s[b] && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  if (b) std::memmove(s, s + b, n - b + 1);
}

}  // namespace

uint32_t keybinds_scancode_from_name(const char *value) {
  if (!value || !*value) return 0;
  uint32_t sc = uint32_t(SDL_GetScancodeFromName(value));
  if (sc != 0) return sc;
  char lower[32];
  size_t n = 0;
  for (; value[n] && n < 31; ++n)
    lower[n] = char(std::tolower(static_cast<unsigned char>(value[n])));
  lower[n] = 0;
  static const struct {
    const char *name;
    uint32_t scancode;
  } aliases[] = {{"enter", 40},     {"return", 40},  {"tab", 43},    {"space", 44},
                 {"lshift", 225},   {"rshift", 229}, {"lctrl", 224}, {"rctrl", 228},
                 {"backslash", 49}, {"escape", 41},  {"esc", 41},    {"backspace", 42}};
  for (const auto &a : aliases)
    if (std::strcmp(lower, a.name) == 0) return a.scancode;
  return 0;
}

namespace {

// Section name to player number (1..8), 0 when it names none.
int player_of_section(const char *name, bool &named_extra) {
  named_extra = false;
  if (std::strcmp(name, "player1") == 0) return 1;
  if (std::strcmp(name, "player2") == 0) return 2;
  if (std::strncmp(name, "player", 6) == 0 && name[6] >= '3' && name[6] <= '8' && !name[7]) {
    named_extra = true;
    return name[6] - '0';
  }
  return 0;
}

void read_file(FILE *f) {
  char line[256];
  int player = 0;
  while (std::fgets(line, sizeof line, f)) {
    trim(line);
    if (!line[0] || line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[') {
      if (char *close = std::strchr(line, ']')) *close = 0;
      bool extra = false;
      player = player_of_section(line + 1, extra);
      if (extra) s_extra_named |= uint8_t(1u << (player - 3));
      continue;
    }
    char *eq = std::strchr(line, '=');
    if (!eq || player == 0) continue;
    *eq = 0;
    char *key = line;
    char *value = eq + 1;
    trim(key);
    trim(value);
    for (char *c = key; *c; ++c) *c = char(std::tolower(static_cast<unsigned char>(*c)));
    for (int b = 0; b < kKeybindButtons; ++b) {
      if (std::strcmp(key, s_buttons[b]) == 0) {
        s_binds[player - 1][b] = keybinds_scancode_from_name(value);
        break;
      }
    }
  }
}

const char kHeader[] =
    "# Vexal Controller Keybinds\n"
    "# Edit values to customize. Restart the game to apply.\n"
    "# Use SDL key names. Common: A B C ... Z, 0-9, F1-F12, Up Down Left Right,\n"
    "# Return, Tab, Space, Left Shift, Right Shift, Left Ctrl, Right Ctrl,\n"
    "# Backspace, Escape, Backslash. Use \"None\" to leave a button unbound.\n"
    "#\n"
    "# Both players default to the same keys. Only a player whose Input\n"
    "# source is Keyboard reads them, so this is not a conflict unless you\n"
    "# put BOTH players on the keyboard -- rebind one if you do.\n"
    "\n";

// Writes the current store. The text goes to a temporary file that is
// flushed and renamed over the old one (kept as keybinds.ini.bak), so a crash
// while saving never leaves a truncated file.
void write_store() {
  std::string text = kHeader;
  char buf[128];
  for (int p = 1; p <= kKeybindPlayers; ++p) {
    bool any = false;
    for (uint32_t sc : s_binds[p - 1]) any = any || sc != 0;
    if (p > 2 && !any && !(s_extra_named & (1u << (p - 3)))) continue;
    std::snprintf(buf, sizeof buf, "[player%d]\n", p);
    text += buf;
    for (int b = 0; b < kKeybindButtons; ++b) {
      uint32_t sc = s_binds[p - 1][b];
      const char *name = sc ? SDL_GetScancodeName(SDL_Scancode(sc)) : nullptr;
      if (!name || !*name) name = "None";
      std::snprintf(buf, sizeof buf, "%-7s = %s\n", s_buttons[b], name);
      text += buf;
    }
    text += "\n";
  }
  if (!plat_write_file_atomic(s_ini_path, text.data(), text.size(), true)) return;
  std::printf("[Keybinds] Wrote %s\n", s_ini_path);
}

uint16_t read_mask(const uint8_t *state, int player, bool serial) {
  if (!state) return 0;
  uint16_t mask = 0;
  const uint32_t *row = s_binds[row_of(player)];
  for (int b = 0; b < kKeybindButtons; ++b) {
    // A scancode beyond SDL's table cannot be pressed (and is not read).
    if (row[b] == 0 || row[b] >= SDL_NUM_SCANCODES || !state[row[b]]) continue;
    int bit = serial ? 11 - s_register_bit[b] : s_register_bit[b];
    mask |= uint16_t(1u << bit);
  }
  return mask;
}

}  // namespace

void keybinds_init(const char *path) {
  set_path(path);
  reset_store();
  // A directory or a named pipe (whose open would wait for a writer) is left
  // alone and the defaults are used.
  const PlatFileKind kind = plat_file_kind(s_ini_path);
  if (kind == PlatFileKind::Directory || kind == PlatFileKind::Other) return;
  FILE *f = std::fopen(s_ini_path, "r");
  if (!f) {
    write_store();
    return;
  }
  read_file(f);
  std::fclose(f);
  std::printf("[Keybinds] Loaded %s\n", s_ini_path);
}

uint32_t (*keybinds_get())[kKeybindButtons] {
  return s_binds;
}

int keybinds_button_count() {
  return kKeybindButtons;
}

const char *keybinds_button_name(int button) {
  return (button >= 0 && button < kKeybindButtons) ? s_buttons[button] : "?";
}

uint32_t keybinds_get_button(int player, int button) {
  if (button < 0 || button >= kKeybindButtons) return 0;
  return s_binds[row_of(player)][button];
}

void keybinds_set_button(int player, int button, uint32_t scancode) {
  if (button < 0 || button >= kKeybindButtons) return;
  s_binds[row_of(player)][button] = scancode;
}

void keybinds_reset_player(int player) {
  int row = row_of(player);
  if (row < 2)
    std::memcpy(s_binds[row], s_default_binds, sizeof s_default_binds);
  else
    std::memset(s_binds[row], 0, sizeof s_binds[row]);
}

void keybinds_save() {
  if (!s_ini_path[0]) std::snprintf(s_ini_path, sizeof s_ini_path, "keybinds.ini");
  write_store();
}

uint16_t keybinds_read_player(const uint8_t *keyboardState, int player) {
  return read_mask(keyboardState, player, false);
}

uint16_t keybinds_read_player_runner(const uint8_t *keyboardState, int player) {
  return read_mask(keyboardState, player, true);
}
