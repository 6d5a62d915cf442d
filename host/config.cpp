#include "host/config.h"

#include <SDL.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/host_paths.h"
#include "platform/fs.h"

Config g_config;

const KeyNameId kKeyNameId[16] = {
    {"Null", 0, 65535},
    {"Controls", kCmd_Controls, 12},
    {"ControlsP2", kCmd_ControlsP2, 12},
    {"Load", kCmd_Load, 20},
    {"Save", kCmd_Save, 20},
    {"Fullscreen", kCmd_Fullscreen, 1},
    {"Reset", kCmd_Reset, 1},
    {"Pause", kCmd_Pause, 1},
    {"PauseDimmed", kCmd_PauseDimmed, 1},
    {"Turbo", kCmd_Turbo, 1},
    {"WindowBigger", kCmd_WindowBigger, 1},
    {"WindowSmaller", kCmd_WindowSmaller, 1},
    {"VolumeUp", kCmd_VolumeUp, 1},
    {"VolumeDown", kCmd_VolumeDown, 1},
    {"DisplayPerf", kCmd_DisplayPerf, 1},
    {"ToggleRenderer", kCmd_ToggleRenderer, 1},
};

namespace {

struct KeyEntry {
  uint16_t code, command, next;
};
struct PadEntry {
  uint32_t modifiers;
  uint16_t command, next;
};

uint16_t g_key_buckets[255];
KeyEntry *g_key_entries;
uint32_t g_key_count;
void *(*g_key_table_realloc)(void *, size_t) = realloc;
uint16_t g_pad_heads[kGamepadButtonSlots];
PadEntry *g_pad_entries;
uint32_t g_pad_count;
uint32_t g_key_rows_assigned;     // bit per kKeyNameId row
uint8_t g_pad_controls_assigned;  // bit 0 Controls, bit 1 ControlsP2
bool g_quiet;                     // reloading the key map prints nothing
// File texts that Shader values may point into; kept for the process (a
// never-destroyed vector, so they stay reachable to the end).
std::vector<char *> &kept_texts() {
  static auto *texts = new std::vector<char *>;
  return *texts;
}

const char *const kSectionNames[6] = {"[KeyMap]",  "[Graphics]", "[Sound]",
                                      "[General]", "[Features]", "[GamepadMap]"};

const char *const kGamepadKeyNames[] = {
    "Back",      "Guide", "Start", "L3", "R3", "L1", "R1", "DpadUp", "DpadDown", "DpadLeft",
    "DpadRight", "L2",    "R2",    "Lb", "Rb", "A",  "B",  "X",      "Y"};
const uint8_t kGamepadKeyIds[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 9, 10, 0, 1, 2, 3};

constexpr uint16_t key_of(uint32_t sdl_key) {
  return uint16_t((sdl_key & 0x1FF) | ((sdl_key & SDLK_SCANCODE_MASK) ? kKeyScancodeBit : 0));
}

// Default keyboard binding of each command (0 = none).
uint16_t default_key(int cmd) {
  static const uint32_t kControls[12] = {SDLK_UP,     SDLK_DOWN,   SDLK_LEFT, SDLK_RIGHT,
                                         SDLK_RSHIFT, SDLK_RETURN, 'x',       'z',
                                         's',         'a',         'c',       'v'};
  if (cmd >= kCmd_Controls && cmd < kCmd_Controls + 12) return key_of(kControls[cmd - 1]);
  if (cmd >= kCmd_Load && cmd < kCmd_Load + 10) return key_of(SDLK_F1 + (cmd - kCmd_Load));
  if (cmd >= kCmd_Save && cmd < kCmd_Save + 10)
    return key_of(SDLK_F1 + (cmd - kCmd_Save)) | kKeyModShift;
  switch (cmd) {
    case kCmd_Fullscreen:
      return key_of(SDLK_RETURN) | kKeyModAlt;
    case kCmd_Reset:
      return key_of('r') | kKeyModCtrl;
    case kCmd_Pause:
      return key_of('p') | kKeyModShift;
    case kCmd_PauseDimmed:
      return key_of('p');
    case kCmd_Turbo:
      return key_of(SDLK_TAB);
    case kCmd_DisplayPerf:
      return key_of('f');
    case kCmd_ToggleRenderer:
      return key_of('r');
  }
  return 0;
}

// Gamepad buttons of the twelve console buttons: DpadUp, DpadDown, DpadLeft,
// DpadRight, Back, Start, east, south, north, west, left and right shoulder.
const uint8_t kDefaultGamepadCmds[12] = {11, 12, 13, 14, 4, 6, 1, 0, 3, 2, 9, 10};

// The key named by text, with the default US layout standing in for the
// layout map that SDL only has after its video subsystem started.
int32_t key_from_name(const char *name) {
  int32_t k = SDL_GetKeyFromName(name);
  if (k) return k;
  SDL_Scancode sc = SDL_GetScancodeFromName(name);
  if (sc == SDL_SCANCODE_UNKNOWN) return 0;
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'a' + (sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
  switch (sc) {
    case SDL_SCANCODE_0:
      return '0';
    case SDL_SCANCODE_RETURN:
      return SDLK_RETURN;
    case SDL_SCANCODE_ESCAPE:
      return SDLK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE:
      return SDLK_BACKSPACE;
    case SDL_SCANCODE_TAB:
      return SDLK_TAB;
    case SDL_SCANCODE_SPACE:
      return SDLK_SPACE;
    case SDL_SCANCODE_MINUS:
      return '-';
    case SDL_SCANCODE_EQUALS:
      return '=';
    case SDL_SCANCODE_LEFTBRACKET:
      return '[';
    case SDL_SCANCODE_RIGHTBRACKET:
      return ']';
    case SDL_SCANCODE_BACKSLASH:
      return '\\';
    case SDL_SCANCODE_SEMICOLON:
      return ';';
    case SDL_SCANCODE_APOSTROPHE:
      return '\'';
    case SDL_SCANCODE_GRAVE:
      return '`';
    case SDL_SCANCODE_COMMA:
      return ',';
    case SDL_SCANCODE_PERIOD:
      return '.';
    case SDL_SCANCODE_SLASH:
      return '/';
    case SDL_SCANCODE_DELETE:
      return SDLK_DELETE;
    default:
      return SDL_SCANCODE_TO_KEYCODE(sc);
  }
}

void note_keyboard_command(uint16_t command) {
  if (command == kCmd_Controls) g_config.has_keyboard_controls |= 1;
  if (command == kCmd_ControlsP2) g_config.has_keyboard_controls |= 2;
}

void add_default_keys() {
  for (int row = 1; row < 16; row++) {
    if (g_key_rows_assigned & (1u << row)) continue;
    for (int i = 0; i < kKeyNameId[row].count; i++) {
      int cmd = kKeyNameId[row].first_command + i;
      uint16_t code = default_key(cmd);
      if (code && KeyMapHash_Add(code, uint16_t(cmd))) note_keyboard_command(uint16_t(cmd));
    }
  }
}

void add_default_gamepad() {
  if (!(g_pad_controls_assigned & 1))
    for (int i = 0; i < 12; i++)
      GamepadMap_Add(kDefaultGamepadCmds[i], 0, uint16_t(kCmd_Controls + i));
  if (!(g_pad_controls_assigned & 2))
    for (int i = 0; i < 12; i++)
      GamepadMap_Add(kDefaultGamepadCmds[i] + 17, 0, uint16_t(kCmd_ControlsP2 + i));
}

void clear_key_map() {
  memset(g_key_buckets, 0, sizeof g_key_buckets);
  free(g_key_entries);
  g_key_entries = nullptr;
  g_key_count = 0;
}

long parse_number(const char *value) {
  return strtol(value, nullptr, 10);
}

// Values of wide fields saturate instead of wrapping, so an out-of-range
// setting stays out of range for the checks that follow.
uint32_t parse_u32_saturating(const char *value) {
  long long v = strtoll(value, nullptr, 10);
  if (v < 0) return 0;
  if (v > (long long)UINT32_MAX) return UINT32_MAX;
  return uint32_t(v);
}

int find_key_row(const char *key) {
  for (int i = 0; i < 16; i++)
    if (StringEqualsNoCase(key, kKeyNameId[i].name)) return i;
  return -1;
}

bool parse_keyboard_binding(int row, char *value) {
  g_key_rows_assigned |= 1u << row;
  uint16_t cmd = kKeyNameId[row].first_command;
  for (int i = 0; i < kKeyNameId[row].count && value; i++) {
    char *elem = NextDelim(&value, ',');
    if (*elem) {
      uint16_t mods = 0;
      const char *name = elem;
      for (;;) {
        const char *rest;
        if ((rest = StringStartsWithNoCase(name, "Shift+"))) {
          mods |= kKeyModShift;
        } else if ((rest = StringStartsWithNoCase(name, "Ctrl+"))) {
          mods |= kKeyModCtrl;
        } else if ((rest = StringStartsWithNoCase(name, "Alt+"))) {
          mods |= kKeyModAlt;
        } else {
          break;
        }
        name = rest;
      }
      int32_t key = key_from_name(name);
      if (!key) {
        if (!g_quiet) fprintf(stderr, "Unknown key: '%s'\n", elem);
      } else if (!KeyMapHash_Add(key_of(uint32_t(key)) | mods, cmd)) {
        if (!g_quiet) fprintf(stderr, "Duplicate key: '%s'\n", elem);
      } else {
        note_keyboard_command(cmd);
      }
    }
    if (cmd) cmd++;
  }
  return true;
}

bool parse_gamepad_binding(int row, char *value) {
  if (row == 1) g_pad_controls_assigned |= 1;
  if (row == 2) g_pad_controls_assigned |= 2;
  uint16_t cmd = kKeyNameId[row].first_command;
  for (int i = 0; i < kKeyNameId[row].count && value; i++) {
    char *elem = NextDelim(&value, ',');
    if (*elem) {
      uint32_t mask = 0;
      int button = -1;
      const char *s = elem;
      for (;;) {
        const char *rest = nullptr;
        size_t k = 0;
        for (; k < sizeof kGamepadKeyIds; k++)
          if ((rest = StringStartsWithNoCase(s, kGamepadKeyNames[k]))) break;
        if (k == sizeof kGamepadKeyIds) break;
        while (*rest == ' ' || *rest == '\t') rest++;
        if (*rest == '+') {
          mask |= 1u << kGamepadKeyIds[k];
          s = rest + 1;
          while (*s == ' ' || *s == '\t') s++;
        } else if (*rest == 0) {
          button = kGamepadKeyIds[k];
          break;
        } else {
          break;
        }
      }
      if (button < 0) {
        if (!g_quiet) fprintf(stderr, "Unknown gamepad button: '%s'\n", elem);
      } else {
        GamepadMap_Add(row == 2 ? button + 17 : button, mask, cmd);
      }
    }
    if (cmd) cmd++;
  }
  return true;
}

int section_of(const char *line) {
  for (int i = 0; i < 6; i++)
    if (StringEqualsNoCase(line, kSectionNames[i])) return i;
  return -1;
}

char *keep_text(uint8_t *text) {
  char *t = reinterpret_cast<char *>(text);
  kept_texts().push_back(t);
  g_config.memory_buffer = t;
  return t;
}

}  // namespace

int KeyMapHash_Add(uint16_t code, uint16_t command) {
  if (code == 0) return 0;
  const int bucket = code % 255;
  // The chain is walked and linked by index: growing the entry array below may
  // move it, so no pointer into it is held across the growth.
  uint16_t last = 0;  // 1-based index of the chain's last entry; 0 = empty bucket
  for (uint16_t i = g_key_buckets[bucket]; i; i = g_key_entries[i - 1].next) {
    if (g_key_entries[i - 1].code == code) return 0;
    last = i;
  }
  if ((g_key_count & 255) == 0) {
    if (g_key_count > 10000) Die("Too many keys");
    void *p = g_key_table_realloc(g_key_entries, sizeof(KeyEntry) * (g_key_count + 256));
    if (!p) Die("realloc failure");
    g_key_entries = static_cast<KeyEntry *>(p);
  }
  g_key_entries[g_key_count] = KeyEntry{code, command, 0};
  const uint16_t index = uint16_t(++g_key_count);
  if (last)
    g_key_entries[last - 1].next = index;
  else
    g_key_buckets[bucket] = index;
  return 1;
}

void ConfigSetKeyTableAllocator(void *(*grow)(void *old_block, size_t bytes)) {
  g_key_table_realloc = grow ? grow : realloc;
}

int GamepadMap_Add(int button_slot, uint32_t modifier_mask, uint16_t command) {
  if (button_slot < 0 || button_slot >= kGamepadButtonSlots) return -1;
  if ((g_pad_count & 63) == 0) {
    if (g_pad_count > 1000) Die("Too many joypad keys");
    void *p = realloc(g_pad_entries, sizeof(PadEntry) * (g_pad_count + 64));
    if (!p) Die("realloc failure");
    g_pad_entries = static_cast<PadEntry *>(p);
  }
  int bits = __builtin_popcount(modifier_mask);
  uint16_t *link = &g_pad_heads[button_slot];
  while (*link) {
    PadEntry &e = g_pad_entries[*link - 1];
    if (e.modifiers == 0 || __builtin_popcount(e.modifiers) <= bits) break;
    link = &e.next;
  }
  int index = int(g_pad_count);
  g_pad_entries[index] = PadEntry{modifier_mask, command, *link};
  *link = uint16_t(++g_pad_count);
  return index;
}

int FindCmdForSdlKey(int32_t keycode, uint32_t modifiers) {
  uint32_t k = uint32_t(keycode);
  if (k & ~uint32_t(0x1FF | SDLK_SCANCODE_MASK)) return 0;
  uint16_t code = key_of(k);
  if ((modifiers & KMOD_CTRL) && k != SDLK_LCTRL && k != SDLK_RCTRL) code |= kKeyModCtrl;
  if ((modifiers & KMOD_SHIFT) && k != SDLK_LSHIFT && k != SDLK_RSHIFT) code |= kKeyModShift;
  if ((modifiers & KMOD_ALT) && k != SDLK_LALT && k != SDLK_RALT) code |= kKeyModAlt;
  for (uint16_t i = g_key_buckets[code % 255]; i; i = g_key_entries[i - 1].next)
    if (g_key_entries[i - 1].code == code) return g_key_entries[i - 1].command;
  return 0;
}

int FindCmdForGamepadButton(int button_slot, uint32_t held_mask) {
  if (button_slot < 0 || button_slot >= kGamepadButtonSlots) return 0;
  for (uint16_t i = g_pad_heads[button_slot]; i; i = g_pad_entries[i - 1].next) {
    const PadEntry &e = g_pad_entries[i - 1];
    if ((e.modifiers & held_mask) == e.modifiers) return e.command;
  }
  return 0;
}

int HandleIniConfig(int section, const char *key, char *value) {
  Config &c = g_config;
  switch (section) {
    case kConfigSectionKeyMap: {
      int row = find_key_row(key);
      return row >= 0 && parse_keyboard_binding(row, value);
    }
    case kConfigSectionGamepadMap: {
      if (StringEqualsNoCase(key, "EnableGamepad1")) return ParseBool(value, &c.enable_gamepad1);
      if (StringEqualsNoCase(key, "EnableGamepad2")) return ParseBool(value, &c.enable_gamepad2);
      if (StringEqualsNoCase(key, "GamepadDeadzone")) {
        c.gamepad_deadzone = int32_t(parse_number(value));
        return 1;
      }
      int row = find_key_row(key);
      return row >= 0 && parse_gamepad_binding(row, value);
    }
    case kConfigSectionGraphics:
      if (StringEqualsNoCase(key, "WindowSize")) {
        if (StringEqualsNoCase(value, "Auto")) {
          c.window_width = c.window_height = 0;
          return 1;
        }
        char *cursor = value;
        char *width = NextDelim(&cursor, 'x');
        c.window_width = uint32_t(parse_number(width));
        if (!cursor) return 0;
        c.window_height = uint32_t(parse_number(cursor));
        return 1;
      }
      if (StringEqualsNoCase(key, "NewRenderer")) return ParseBool(value, &c.new_renderer);
      if (StringEqualsNoCase(key, "IgnoreAspectRatio"))
        return ParseBool(value, &c.ignore_aspect_ratio);
      if (StringEqualsNoCase(key, "LinearFiltering")) return ParseBool(value, &c.linear_filtering);
      if (StringEqualsNoCase(key, "NoSpriteLimits")) return ParseBool(value, &c.no_sprite_limits);
      if (StringEqualsNoCase(key, "Fullscreen")) {
        c.fullscreen = uint8_t(parse_number(value));
        return 1;
      }
      if (StringEqualsNoCase(key, "WindowScale")) {
        c.window_scale = uint8_t(parse_number(value));
        return 1;
      }
      if (StringEqualsNoCase(key, "OutputMethod")) {
        c.output_method = StringEqualsNoCase(value, "SDL-Software") ? 1
                          : StringEqualsNoCase(value, "OpenGL")     ? 2
                                                                    : 0;
        return 1;
      }
      if (StringEqualsNoCase(key, "Widescreen")) {
        c.widescreen = parse_number(value) > 0;
        return 1;
      }
      if (StringEqualsNoCase(key, "Shader")) {
        c.shader = *value ? value : nullptr;
        return 1;
      }
      return 0;
    case kConfigSectionSound:
      if (StringEqualsNoCase(key, "EnableAudio")) return ParseBool(value, &c.enable_audio);
      if (StringEqualsNoCase(key, "Msu1Enabled")) return ParseBool(value, &c.msu1_enabled);
      if (StringEqualsNoCase(key, "AudioFreq")) {
        c.audio_freq = parse_u32_saturating(value);
        return 1;
      }
      if (StringEqualsNoCase(key, "AudioChannels")) {
        c.audio_channels = uint8_t(parse_number(value));
        return 1;
      }
      if (StringEqualsNoCase(key, "AudioSamples")) {
        c.audio_samples = uint16_t(parse_number(value));
        return 1;
      }
      if (StringEqualsNoCase(key, "Msu1Dir")) {
        snprintf(c.msu1_dir, sizeof c.msu1_dir, "%s", value);
        return 1;
      }
      return 0;
    case kConfigSectionGeneral:
      if (StringEqualsNoCase(key, "Autosave")) {
        c.autosave = parse_number(value) != 0;
        return 1;
      }
      if (StringEqualsNoCase(key, "DisplayPerfInTitle"))
        return ParseBool(value, &c.display_perf_in_title);
      if (StringEqualsNoCase(key, "DisableFrameDelay"))
        return ParseBool(value, &c.disable_frame_delay);
      if (StringEqualsNoCase(key, "SkipLauncher")) return ParseBool(value, &c.skip_launcher);
      return 0;
    default:
      return 0;
  }
}

namespace {
constexpr int kMaxIncludeDepth = 11;
constexpr int kMaxIncludedFiles = 64;

// The files being read, outermost first, and the includes followed so far by
// one top-level reading.
struct IncludeState {
  std::vector<const char *> chain;
  int included = 0;
};

bool on_include_chain(const IncludeState &state, const char *path) {
  for (const char *p : state.chain)
    if (strcmp(p, path) == 0 || plat_same_file(p, path)) return true;
  return false;
}

int read_config_file(const char *path, int depth, IncludeState &state);

// One "!include" line of path (at lineno): the named file, relative to the
// including file's directory, read one level deeper unless refused.
void follow_include(const char *path, int lineno, char *name, int depth, IncludeState &state) {
  if (*name == '"') {
    name++;
    if (char *q = strchr(name, '"')) *q = 0;
  }
  char *inc = *name == '/' ? strdup(name) : ReplaceFilenameWithNewPath(path, name);
  if (!inc) Die("malloc failed");
  if (depth >= kMaxIncludeDepth) {
    fprintf(stderr, "Warning: Unable to read %s\n", inc);
  } else if (on_include_chain(state, inc)) {
    fprintf(stderr, "%s:%d: Can't include '%s': the file is already being read\n", path, lineno,
            inc);
  } else if (state.included >= kMaxIncludedFiles) {
    fprintf(stderr, "%s:%d: Can't include '%s': more than %d included files\n", path, lineno, inc,
            kMaxIncludedFiles);
  } else {
    state.included++;
    if (!read_config_file(inc, depth + 1, state))
      fprintf(stderr, "Warning: Unable to read %s\n", inc);
  }
  free(inc);
}

int read_config_file(const char *path, int depth, IncludeState &state) {
  uint8_t *file = ReadWholeFile(path, nullptr);
  if (!file) return 0;
  char *cursor = keep_text(file);
  state.chain.push_back(path);
  int section = -2;  // -2 none yet, -1 an invalid one
  int lineno = 0;
  while (char *line = NextLineStripComments(&cursor)) {
    lineno++;
    if (!*line) continue;
    if (*line == '[') {
      section = section_of(line);
      if (section < 0) fprintf(stderr, "%s:%d: Invalid .ini section %s\n", path, lineno, line);
      continue;
    }
    if (*line == '!') {
      if (const char *rest = SkipPrefix(line + 1, "include ")) {
        follow_include(path, lineno, const_cast<char *>(rest), depth, state);
        continue;
      }
    }
    if (section == -1) continue;
    if (section == -2) {
      fprintf(stderr, "%s:%d: Expecting [section]\n", path, lineno);
      continue;
    }
    char *value = SplitKeyValue(line);
    if (!value) {
      fprintf(stderr, "%s:%d: Expecting 'key=value'\n", path, lineno);
      continue;
    }
    if (!HandleIniConfig(section, line, value))
      fprintf(stderr, "%s:%d: Can't parse '%s'\n", path, lineno, line);
  }
  state.chain.pop_back();
  return 1;
}
}  // namespace

int ParseOneConfigFile(const char *path, int depth) {
  IncludeState state;
  return read_config_file(path, depth, state);
}

void ParseConfigFile(const char *path) {
  if (!path) path = "config.ini";
  Config &c = g_config;
  c.audio_freq = 32040;
  c.audio_samples = 512;
  c.enable_audio = 1;
  c.audio_channels = 2;
  c.skip_launcher = 0;
  c.msu1_enabled = 0;
  c.msu1_dir[0] = 0;
  c.enable_gamepad1 = c.enable_gamepad2 = 1;
  if (!ParseOneConfigFile(path, 0))
    fprintf(stderr, "Warning: Unable to read config file %s\n", path);
  add_default_keys();
  add_default_gamepad();
}

void ConfigReloadKeyMap(const char *path) {
  if (!path) path = "config.ini";
  clear_key_map();
  g_config.has_keyboard_controls = 0;
  g_key_rows_assigned = 0;
  if (uint8_t *file = ReadWholeFile(path, nullptr)) {
    g_quiet = true;
    char *cursor = reinterpret_cast<char *>(file);
    bool in_keymap = false;
    while (char *line = NextLineStripComments(&cursor)) {
      if (*line == '[') {
        in_keymap = StringEqualsNoCase(line, "[KeyMap]");
        continue;
      }
      if (!in_keymap) continue;
      if (char *value = SplitKeyValue(line)) HandleIniConfig(kConfigSectionKeyMap, line, value);
    }
    g_quiet = false;
    free(file);
  }
  add_default_keys();
}

void CfgBuf_EmitKV(ByteArray *buffer, const ConfigRecord *record) {
  ByteArray_AppendData(buffer, record->key, strlen(record->key));
  ByteArray_AppendData(buffer, " = ", 3);
  ByteArray_AppendData(buffer, record->value, strlen(record->value));
  ByteArray_AppendByte(buffer, '\n');
}

namespace {
constexpr int kRecordCount = 11;

void fill_records(ConfigRecord *r) {
  const Config &c = g_config;
  auto set = [&](int i, const char *section, const char *key, const char *fmt, auto v) {
    r[i].section = section;
    r[i].key = key;
    snprintf(r[i].value, sizeof r[i].value, fmt, v);
    r[i].written = false;
  };
  set(0, "Graphics", "WindowScale", "%d", c.window_scale ? int(c.window_scale) : 3);
  set(1, "Graphics", "Widescreen", "%d", c.widescreen ? 1 : 0);
  set(2, "Graphics", "LinearFiltering", "%d", int(c.linear_filtering));
  set(3, "Sound", "EnableAudio", "%d", int(c.enable_audio));
  set(4, "Sound", "AudioFreq", "%u", unsigned(c.audio_freq));
  set(5, "Sound", "Msu1Enabled", "%d", int(c.msu1_enabled));
  set(6, "Sound", "Msu1Dir", "%s", c.msu1_dir);
  set(7, "GamepadMap", "EnableGamepad1", "%s", c.enable_gamepad1 ? "true" : "false");
  set(8, "GamepadMap", "EnableGamepad2", "%s", c.enable_gamepad2 ? "true" : "false");
  set(9, "General", "SkipLauncher", "%d", int(c.skip_launcher));
  set(10, "GamepadMap", "GamepadDeadzone", "%d", int(c.gamepad_deadzone));
}

void emit_unwritten_of(ByteArray *out, ConfigRecord *r, const char *section) {
  for (int i = 0; i < kRecordCount; i++) {
    if (!r[i].written && StringEqualsNoCase(r[i].section, section)) {
      CfgBuf_EmitKV(out, &r[i]);
      r[i].written = true;
    }
  }
}

// The record whose key starts the line (optionally commented out with "#"),
// followed by blanks and "=".
ConfigRecord *record_for_line(ConfigRecord *r, const char *section, const char *t) {
  if (*t == '#') {
    t++;
    while (*t == ' ' || *t == '\t') t++;
  }
  for (int i = 0; i < kRecordCount; i++) {
    if (r[i].written || !StringEqualsNoCase(r[i].section, section)) continue;
    const char *rest = StringStartsWithNoCase(t, r[i].key);
    if (!rest) continue;
    while (*rest == ' ' || *rest == '\t') rest++;
    if (*rest == '=') return &r[i];
  }
  return nullptr;
}
}  // namespace

char *ConfigRewriteText(const char *old_text, size_t old_length, size_t *out_length) {
  ConfigRecord records[kRecordCount];
  fill_records(records);
  ByteArray out;
  char section[64] = "";
  bool in_section = false;
  size_t pos = 0;
  while (old_text && pos < old_length) {
    const char *nl = static_cast<const char *>(memchr(old_text + pos, '\n', old_length - pos));
    size_t end = nl ? size_t(nl - old_text) : old_length;
    size_t n = end - pos;
    if (n > 2047) n = 2047;
    char line[2048];
    memcpy(line, old_text + pos, n);
    line[n] = 0;
    if (n && line[n - 1] == '\r') line[--n] = 0;
    pos = nl ? end + 1 : old_length;

    const char *t = line;
    while (*t == ' ' || *t == '\t') t++;
    ConfigRecord *rec;
    if (*t == '[') {
      if (in_section) emit_unwritten_of(&out, records, section);
      const char *close = strchr(t + 1, ']');
      size_t len = close ? size_t(close - t - 1) : strlen(t + 1);
      if (len > 63) len = 63;
      memcpy(section, t + 1, len);
      section[len] = 0;
      in_section = true;
      ByteArray_AppendData(&out, line, n);
      ByteArray_AppendByte(&out, '\n');
    } else if (in_section && (rec = record_for_line(records, section, t))) {
      CfgBuf_EmitKV(&out, rec);
      rec->written = true;
    } else {
      ByteArray_AppendData(&out, line, n);
      ByteArray_AppendByte(&out, '\n');
    }
  }
  if (in_section) emit_unwritten_of(&out, records, section);
  for (int i = 0; i < kRecordCount; i++) {
    if (records[i].written) continue;
    const char *sec = records[i].section;
    ByteArray_AppendData(&out, "\n[", 2);
    ByteArray_AppendData(&out, sec, strlen(sec));
    ByteArray_AppendData(&out, "]\n", 2);
    emit_unwritten_of(&out, records, sec);
  }
  ByteArray_AppendByte(&out, 0);
  if (out_length) *out_length = size_t(out.size - 1);
  return reinterpret_cast<char *>(out.data);
}

int WriteConfigFile(const char *path) {
  if (!path) path = "config.ini";
  size_t old_length = 0;
  uint8_t *old = ReadWholeFile(path, &old_length);
  size_t n = 0;
  char *text = ConfigRewriteText(reinterpret_cast<char *>(old), old ? old_length : 0, &n);
  free(old);
  // A temporary file renamed over the old one: a crash or a full disk never
  // leaves a truncated config.ini behind.
  bool ok = plat_write_file_atomic(path, text, n, false);
  free(text);
  if (!ok) fprintf(stderr, "Warning: unable to write config file %s\n", path);
  return ok;
}

int ConfigWriteDefaultIfMissing(const char *path) {
  if (plat_file_kind(path) != PlatFileKind::Missing) return 0;
  if (!plat_write_file_atomic(path, kDefaultConfigIniContent, strlen(kDefaultConfigIniContent),
                              false)) {
    fprintf(stderr, "Warning: could not write default config.ini\n");
    return -1;
  }
  printf("[config.ini] Generated default config next to the executable\n");
  return 1;
}

void ConfigLoadAtStartup(const char *config_override, char *path_out, size_t path_size) {
  char path[1024];
  if (config_override && *config_override) {
    snprintf(path, sizeof path, "%s", config_override);
  } else {
    vididudurav_config_ini_path(path, sizeof path);
    ConfigWriteDefaultIfMissing(path);
  }
  if (path_out && path_size) snprintf(path_out, path_size, "%s", path);
  ParseConfigFile(path);
  char local[1024];
  if (vididudurav_exe_dir_path("config.local.ini", local, sizeof local) == 0)
    snprintf(local, sizeof local, "%s", "config.local.ini");
  if (plat_is_regular_file(local)) ParseConfigFile(local);
}

void ConfigNormalizeRanges(Config *c) {
  if (c->audio_freq < 11025 || c->audio_freq > 48000) c->audio_freq = 44100;
  if (c->audio_channels != 1 && c->audio_channels != 2) c->audio_channels = 2;
  if (c->audio_samples == 0 || (c->audio_samples & (c->audio_samples - 1))) c->audio_samples = 2048;
  if (c->gamepad_deadzone < 1 || c->gamepad_deadzone > 32767) c->gamepad_deadzone = 10000;
}

void ConfigResetAll() {
  clear_key_map();
  free(g_pad_entries);
  g_pad_entries = nullptr;
  g_pad_count = 0;
  memset(g_pad_heads, 0, sizeof g_pad_heads);
  g_key_rows_assigned = 0;
  g_pad_controls_assigned = 0;
  g_config = Config{};
  for (char *t : kept_texts()) free(t);
  kept_texts().clear();
}

const char kDefaultConfigIniContent[] =
    "[General]\n"
    "# Save the state on quit and reload it at the next start\n"
    "Autosave = 0\n"
    "\n"
    "# Skip the per-frame delay: slightly faster when the display runs at exactly 60 Hz\n"
    "DisableFrameDelay = 0\n"
    "\n"
    "[Graphics]\n"
    "# Window size: Auto or WidthxHeight\n"
    "WindowSize = Auto\n"
    "\n"
    "# 0 = windowed, 1 = desktop fullscreen, 2 = fullscreen with a mode change\n"
    "Fullscreen = 0\n"
    "\n"
    "# Window scale: 1 = 100%, 2 = 200%, 3 = 300% and so on\n"
    "WindowScale = 3\n"
    "\n"
    "# Use the optimised picture-unit implementation\n"
    "NewRenderer = 1\n"
    "\n"
    "# Stretch the picture to the window instead of keeping the aspect ratio\n"
    "IgnoreAspectRatio = 0\n"
    "\n"
    "# Remove the per-line sprite limits\n"
    "NoSpriteLimits = 1\n"
    "\n"
    "[Sound]\n"
    "EnableAudio = 1\n"
    "AudioFreq = 32040\n"
    "AudioChannels = 2\n"
    "AudioSamples = 512\n"
    "\n"
    "[KeyMap]\n"
    "# System shortcuts. The twelve console buttons live in keybinds.ini next to\n"
    "# the executable.\n"
    "Fullscreen = Alt+Return\n"
    "Reset = Ctrl+r\n"
    "Pause = Shift+p\n"
    "PauseDimmed = p\n"
    "Turbo = Tab\n"
    "WindowBigger = Ctrl+Up\n"
    "WindowSmaller = Ctrl+Down\n"
    "VolumeUp = Shift+=\n"
    "VolumeDown = Shift+-\n"
    "Load = F1, F2, F3, F4, F5, F6, F7, F8, F9, F10\n"
    "Save = Shift+F1, Shift+F2, Shift+F3, Shift+F4, Shift+F5, Shift+F6, Shift+F7, Shift+F8, "
    "Shift+F9, Shift+F10\n"
    "\n"
    "[GamepadMap]\n"
    "# Enables each player's gamepad slot. Standard gamepads are found when plugged\n"
    "# in; false forces keyboard only.\n"
    "EnableGamepad1 = true\n"
    "EnableGamepad2 = true\n"
    "\n"
    "# Left-stick dead zone in raw axis units, range 1-32767. 10000 is about 30%\n"
    "# deflection; raise it when an idle stick drifts.\n"
    "GamepadDeadzone = 10000\n"
    "\n"
    "# The twelve buttons in the order Up, Down, Left, Right, Select, Start, A, B,\n"
    "# X, Y, L, R. Edit and restart to rebind. A shoulder is L1 or Lb, a trigger L2.\n"
    "Controls = DpadUp, DpadDown, DpadLeft, DpadRight, Back, Start, B, A, Y, X, Lb, Rb\n"
    "ControlsP2 = DpadUp, DpadDown, DpadLeft, DpadRight, Back, Start, B, A, Y, X, Lb, Rb\n";
