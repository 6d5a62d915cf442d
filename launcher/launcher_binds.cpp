#include "launcher/launcher_binds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <SDL.h>

#include "launcher/keybinds.h"
#include "launcher/launcher_binds_families.h"
#include "launcher/launcher_binds_ini.h"
#include "launcher/launcher_model.h"
#include "launcher/pellor_binds.h"
#include "platform/fs.h"

namespace {
constexpr uint64_t kIniFileMax = uint64_t(16) << 20;

bool blank(char c) {
  return c == ' ' || c == '\t';
}

size_t skip_blanks(const std::string &s, size_t i) {
  while (i < s.size() && blank(s[i])) i++;
  return i;
}

bool equal_nocase(const char *a, const char *b, size_t n) {
  for (size_t i = 0; i < n; i++) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// True when the text from i on is the key, optional blanks and "=".
bool key_line_at(const std::string &line, size_t i, const std::string &key) {
  if (line.size() - i < key.size() || !equal_nocase(line.data() + i, key.data(), key.size()))
    return false;
  i = skip_blanks(line, i + key.size());
  return i < line.size() && line[i] == '=';
}

bool all_blank(const std::string &line) {
  return skip_blanks(line, 0) == line.size();
}

std::vector<std::string> split_lines(const std::vector<uint8_t> &bytes) {
  std::vector<std::string> lines;
  lines.reserve(64);
  size_t start = 0;
  const size_t n = bytes.size();
  for (size_t i = 0; i <= n; i++) {
    if (i == n || bytes[i] == '\n') {
      if (i == n && start == n) break;  // nothing after the final line feed
      size_t end = i;
      // A carriage return before a line feed, or at the very end, is dropped.
      if (end > start && bytes[end - 1] == '\r') end--;
      lines.emplace_back(reinterpret_cast<const char *>(bytes.data()) + start, end - start);
      start = i + 1;
    }
  }
  return lines;
}

}  // namespace

void launcher_ini_kv_write(const char *path, const char *section, const char *key,
                           const char *value) {
  if (!path || !*path || !section || !key) return;
  char key_line[768];
  snprintf(key_line, sizeof key_line, "%s = %s", key, value ? value : "");
  char header[96];
  snprintf(header, sizeof header, "[%s]", section);
  const std::string sec(section), k(key);

  std::vector<std::string> lines;
  const PlatFileKind kind = plat_file_kind(path);
  if (kind != PlatFileKind::Missing) {
    std::vector<uint8_t> bytes;
    if (kind != PlatFileKind::Regular || !plat_read_file(path, bytes, kIniFileMax)) {
      // Writing now would lose the lines that could not be read.
      fprintf(stderr, "[launcher] cannot read %s; [%s] %s not written\n", path, section, key);
      return;
    }
    lines = split_lines(bytes);
  }

  if (lines.empty()) {
    lines = {header, key_line};
  } else {
    // The first header of that name opens the section; the next header ends it.
    bool found = false;
    size_t body = 0, end = lines.size();
    for (size_t i = 0; i < lines.size(); i++) {
      const std::string &l = lines[i];
      size_t p = skip_blanks(l, 0);
      if (p >= l.size() || l[p] != '[') continue;
      if (found) {
        end = i;
        break;
      }
      size_t close = l.find(']', p + 1);
      size_t len = (close == std::string::npos ? l.size() : close) - (p + 1);
      if (len == sec.size() && equal_nocase(l.data() + p + 1, sec.data(), len)) {
        found = true;
        body = i + 1;
      }
    }
    if (!found) {
      if (!lines.back().empty()) lines.emplace_back();
      lines.emplace_back(header);
      lines.emplace_back(key_line);
    } else {
      bool done = false;
      for (size_t i = body; i < end && !done; i++) {  // an active key line
        size_t p = skip_blanks(lines[i], 0);
        if (p < lines[i].size() && lines[i][p] == '#') continue;
        if (key_line_at(lines[i], p, k)) {
          lines[i] = key_line;
          done = true;
        }
      }
      for (size_t i = body; i < end && !done; i++) {  // a commented-out key line
        size_t p = skip_blanks(lines[i], 0);
        if (p >= lines[i].size() || lines[i][p] != '#') continue;
        p = skip_blanks(lines[i], p + 1);
        if (key_line_at(lines[i], p, k)) {
          lines[i] = key_line;
          done = true;
        }
      }
      if (!done) {
        size_t at = body;
        for (size_t i = body; i < end; i++)
          if (!all_blank(lines[i])) at = i + 1;
        lines.insert(lines.begin() + long(at), key_line);
      }
    }
  }

  std::string text;
  for (const std::string &l : lines) {
    text += l;
    text += '\n';
  }
  if (!plat_write_file_atomic(path, text.data(), text.size(), true))
    fprintf(stderr, "[launcher] cannot write %s; [%s] %s not written\n", path, section, key);
}

// ---------------------------------------------------------------------------
// Line reading for the bridge's config.ini readers.

bool launcher_binds_read_lines(const char *path, std::vector<std::string> &lines) {
  lines.clear();
  std::vector<uint8_t> bytes;
  if (!path || plat_file_kind(path) != PlatFileKind::Regular ||
      !plat_read_file(path, bytes, kIniFileMax))
    return false;
  size_t start = 0;
  for (size_t i = 0; i <= bytes.size(); i++) {
    if (i < bytes.size() && bytes[i] != '\n') continue;
    size_t b = start, e = i;
    while (b < e && blank(char(bytes[b]))) b++;
    while (e > b && (blank(char(bytes[e - 1])) || bytes[e - 1] == '\r')) e--;
    if (e > b) lines.emplace_back(reinterpret_cast<const char *>(bytes.data()) + b, e - b);
    start = i + 1;
  }
  return true;
}

std::string launcher_binds_header_name(const std::string &line) {
  const size_t close = line.find(']', 1);
  return line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}

bool launcher_binds_same_nocase(const std::string &a, const char *b) {
  const size_t n = strlen(b);
  return a.size() == n && equal_nocase(a.data(), b, n);
}

std::string launcher_binds_trim_blanks(const std::string &s) {
  size_t b = 0, e = s.size();
  while (b < e && blank(s[b])) b++;
  while (e > b && blank(s[e - 1])) e--;
  return s.substr(b, e - b);
}

// ---------------------------------------------------------------------------
// The bind bridge.

namespace {
// Console families as the bridge tells them by the profile's platform key.
// This file serves the launcher keybinds copy (Vexal, Tornet and unknown
// keys) and the Vexal [GamepadMap] list; the families with stores of their
// own are served by launcher_binds_families.
enum class Family { Generic, Vexal, Tornet, Sorvex, Tolvane, Pellor, Kalder, Quiblet };

Family family_of(const LauncherModel *m) {
  if (!m || !m->profile || !m->profile->key) return Family::Generic;
  const char *k = m->profile->key;
  if (!strcmp(k, "vexal")) return Family::Vexal;
  if (!strcmp(k, "tornet")) return Family::Tornet;
  if (!strcmp(k, "sorvex")) return Family::Sorvex;
  if (!strcmp(k, "tvl")) return Family::Tolvane;
  if (!strcmp(k, "pellor")) return Family::Pellor;
  if (!strcmp(k, "kalder")) return Family::Kalder;
  if (!strcmp(k, "quiblet") || !strcmp(k, "saffrel")) return Family::Quiblet;
  return Family::Generic;
}

bool keybinds_copy_family(Family f) {
  return f == Family::Generic || f == Family::Vexal || f == Family::Tornet;
}

bool has_platform_key(const LauncherModel *m) {
  return m && m->profile && m->profile->key && m->profile->key[0];
}

// Screen button index -> row of the launcher keybinds copy.
constexpr int kKbIndexVexal[12] = {8, 9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7};
constexpr int kTornetKbIndex[10] = {8, 9, 10, 11, 0, 1, 4, 5, 6, 7};

int keybinds_button_count(Family f) {
  return f == Family::Tornet ? 10 : 12;
}

int keybinds_row(Family f, int button) {
  return f == Family::Tornet ? kTornetKbIndex[button] : kKbIndexVexal[button];
}

constexpr const char *kHotkeyKey[18] = {
    "Fullscreen",  "Reset",         "Pause",          "PauseDimmed",   "Turbo",
    "WindowBigger", "WindowSmaller", "VolumeUp",      "VolumeDown",    "DisplayPerf",
    "ToggleRenderer", "SolarBrighter", "SolarDimmer", "SolarLive",     "Rewind",
    "SaveStateMenu", "OpenLauncher",  "TurboToggle"};
constexpr const char *kHotkeyDef[18] = {
    "Alt+Return", "Ctrl+R", "Shift+P", "P",  "Tab", "",   "",   "Keypad +", "Keypad -",
    "F",          "R",      "",        "",   "",    "F8", "F7", "Ctrl+L",   "F9"};

std::string g_config_path = "config.ini";
std::string g_bind_path;  // empty: the family's default

void put_label(char *cell, const char *text) {
  launcher_copy_text(cell, 32, text);
}

bool none_text(const std::string &v) {
  return v.empty() || launcher_binds_same_nocase(v, "None") ||
         launcher_binds_same_nocase(v, "(unbound)");
}

// The hotkey texts: defaults, then config.ini [KeyMap] (a later line wins).
void load_hotkeys(LauncherModel *m) {
  for (int i = 0; i < 18; i++) put_label(m->hotkey_labels[i], kHotkeyDef[i]);
  std::vector<std::string> lines;
  if (!launcher_binds_read_lines(g_config_path.c_str(), lines)) return;
  bool active = false;
  for (const std::string &line : lines) {
    if (line[0] == '#') continue;
    if (line[0] == '[') {
      active = launcher_binds_same_nocase(launcher_binds_header_name(line), "KeyMap");
      continue;
    }
    const size_t eq = line.find('=');
    if (!active || eq == std::string::npos) continue;
    const std::string key = launcher_binds_trim_blanks(line.substr(0, eq));
    std::string value = line.substr(eq + 1);
    const size_t hash = value.find('#');
    if (hash != std::string::npos) value.resize(hash);
    value = launcher_binds_trim_blanks(value);
    for (int i = 0; i < 18; i++)
      if (launcher_binds_same_nocase(key, kHotkeyKey[i])) {
        put_label(m->hotkey_labels[i], none_text(value) ? "(unbound)" : value.c_str());
        break;
      }
  }
}

}  // namespace

void key_display_text(int32_t code, char out[32]) {
  put_label(out, launcher_key_or_mouse_name(code, "(unbound)"));
}

void kalder_pad_label(int kind, int code, int direction, char out[32]) {
  if (kind == 1) {
    const char *n = code >= 0 && code < SDL_CONTROLLER_BUTTON_MAX
                        ? SDL_GameControllerGetStringForButton(SDL_GameControllerButton(code))
                        : nullptr;
    put_label(out, n && n[0] ? n : "(unbound)");
  } else if (kind == 2) {
    const char *n = code >= 0 && code < SDL_CONTROLLER_AXIS_MAX
                        ? SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(code))
                        : nullptr;
    char text[48];
    snprintf(text, sizeof text, "%s%c", n && n[0] ? n : "axis", direction >= 0 ? '+' : '-');
    put_label(out, text);
  } else {
    put_label(out, "(unbound)");
  }
}

void vexal_gamepad_label(const char *token, char out[32]) {
  static const struct {
    const char *token, *label;
  } kLabels[] = {{"DpadUp", "D-Pad Up"}, {"DpadDown", "D-Pad Down"}, {"DpadLeft", "D-Pad Left"},
                 {"DpadRight", "D-Pad Right"}, {"Back", "Back"}, {"Guide", "Guide"},
                 {"Start", "Start"}, {"L1", "L1"}, {"Lb", "L1"}, {"R1", "R1"}, {"Rb", "R1"},
                 {"L2", "L2"}, {"R2", "R2"}, {"L3", "L3"}, {"R3", "R3"}};
  const std::string t = token ? token : "";
  for (const auto &row : kLabels)
    if (launcher_binds_same_nocase(t, row.token)) {
      put_label(out, row.label);
      return;
    }
  put_label(out, t.c_str());
}

void launcher_binds_load(LauncherModel *m, const char *config_path, const char *bind_path) {
  g_config_path = config_path && *config_path ? config_path : "config.ini";
  g_bind_path = bind_path && *bind_path ? bind_path : "";
  if (!launcher_binds_family_load(m, bind_path)) revozeui_keybinds_init(nullptr);
  if (!m) return;
  for (int p = 1; p <= 8; p++) reload_player_display(m, p);
  launcher_binds_refresh_camera(m);
  load_hotkeys(m);
}

const char *launcher_binds_config_path() {
  return g_config_path.c_str();
}

const char *launcher_binds_bind_path() {
  return g_bind_path.empty() ? "keybinds.ini" : g_bind_path.c_str();
}

const char *launcher_binds_hotkey_key(int hotkey) {
  return hotkey >= 0 && hotkey < 18 ? kHotkeyKey[hotkey] : nullptr;
}

void launcher_binds_refresh(LauncherModel *m) {
  if (!m) return;
  for (int p = 1; p <= 8; p++) reload_player_display(m, p);
}

void reload_player_display(LauncherModel *m, int player) {
  if (!m || launcher_binds_family_reload(m, player)) return;
  const Family f = family_of(m);
  if (!keybinds_copy_family(f) || player < 1 || player > 2) return;
  const int n = keybinds_button_count(f);
  for (int i = 0; i < n; i++)
    key_display_text(revozeui_keybinds_get_button(player, keybinds_row(f, i)),
                     m->key_labels[player - 1][i]);
  if (f != Family::Vexal) return;
  VexalPadTokens tokens;
  vexal_gamepad_read_config_order(player - 1, tokens);
  for (int i = 0; i < kVexalPadTokens; i++) {
    const char *token = tokens[kVexalUiToGamepadConfig[i]];
    if (token[0])
      vexal_gamepad_label(token, m->pad_labels[player - 1][i]);
    else
      put_label(m->pad_labels[player - 1][i], "(unbound)");
  }
}

void launcher_binds_refresh_camera(LauncherModel *m) {
  launcher_binds_family_refresh_camera(m);
}

void launcher_binds_set_button(LauncherModel *m, int player, int button, int32_t code) {
  if (!m || launcher_binds_family_set_button(m, player, button, code)) return;
  const Family f = family_of(m);
  if (!keybinds_copy_family(f) || player < 1 || player > 2) return;
  if (button < 0 || button >= keybinds_button_count(f)) return;
  revozeui_keybinds_set_button(player, keybinds_row(f, button), code);
  revozeui_keybinds_save();
  key_display_text(code, m->key_labels[player - 1][button]);
}

void launcher_binds_set_button_slot(LauncherModel *m, int player, int button, int slot,
                                    int32_t code) {
  // Second key slots exist only in the Sorvex and Quiblet stores.
  launcher_binds_family_set_button_slot(m, player, button, slot, code);
}

void launcher_binds_set_field(LauncherModel *m, int player, int button, int slot, int kind,
                              int value) {
  // Only the Tolvane input.cfg store has fields.
  launcher_binds_family_set_field(m, player, button, slot, kind, value);
}

void launcher_binds_set_pad_button(LauncherModel *m, int player, int button, int kind, int code,
                                   int direction) {
  if (m && launcher_binds_family_set_pad_button(m, player, button, kind, code, direction)) return;
  if (!m || family_of(m) != Family::Vexal || player < 1 || player > 2) return;
  vexal_gamepad_set_button(m, player - 1, button, kind, code, direction);
}

void launcher_binds_reset_player(LauncherModel *m, int player) {
  if (!m || launcher_binds_family_reset_player(m, player)) return;
  const Family f = family_of(m);
  if (!keybinds_copy_family(f) || player < 1 || player > 2) return;
  revozeui_keybinds_reset_player(player);
  revozeui_keybinds_save();
  if (f == Family::Vexal) vexal_gamepad_reset_player(player - 1);
  reload_player_display(m, player);
}

void launcher_binds_set_camera(LauncherModel *m, int action, int32_t code) {
  launcher_binds_family_set_camera(m, action, code);
}

void launcher_binds_reset_camera(LauncherModel *m) {
  launcher_binds_family_reset_camera(m);
}

void launcher_binds_set_lumrod(int mouse_aim, int crosshair) {
  rui_pellor_lumrod_set(launcher_binds_bind_path(), mouse_aim, crosshair);
}

void launcher_binds_set_hotkey(LauncherModel *m, int hotkey, int32_t key, int modifiers) {
  if (!has_platform_key(m) || hotkey < 0 || hotkey > 17) return;
  std::string text = "None";
  if (key != 0) {
    char buf[96] = "";
    if (modifiers & 0x00C0) strncat(buf, "Ctrl+", sizeof buf - 1 - strlen(buf));
    if (modifiers & 0x0300) strncat(buf, "Alt+", sizeof buf - 1 - strlen(buf));
    if (modifiers & 0x0003) strncat(buf, "Shift+", sizeof buf - 1 - strlen(buf));
    const char *name = SDL_GetKeyName(SDL_Keycode(key));
    if (name && name[0]) {
      strncat(buf, name, sizeof buf - 1 - strlen(buf));
      text.assign(buf, std::min<size_t>(strlen(buf), 63));
    }
  }
  launcher_ini_kv_write(g_config_path.c_str(), "KeyMap", kHotkeyKey[hotkey], text.c_str());
  put_label(m->hotkey_labels[hotkey], text == "None" ? "(unbound)" : text.c_str());
}
