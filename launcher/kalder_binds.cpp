#include "launcher/kalder_binds.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "launcher/bind_store_file.h"

namespace {
constexpr const char *kTag = "kalder_binds";
struct PadInput {
  int32_t type, index, direction;
};
const char *const kKalderKeyName[kKalderBindButtons] = {
    "Up", "Down", "Left", "Right", "A", "B", "C", "Start", "X", "Y", "Z", "Mode"};
const int32_t kKalderDefaultKeyP1[kKalderBindButtons] = {82, 81, 80, 79, 29, 27,
                                                         6,  40, 4,  22, 7,  42};
const int32_t kKalderDefaultKeyP2[kKalderBindButtons] = {12, 14,  13, 15, 17, 16,
                                                         54, 229, 24, 18, 19, 56};
const PadInput kKalderDefaultPad[kKalderBindButtons] = {
    {1, 11, 0}, {1, 12, 0}, {1, 13, 0}, {1, 14, 0}, {1, 1, 0},  {1, 0, 0},
    {1, 2, 0},  {1, 6, 0},  {1, 3, 0},  {1, 9, 0},  {1, 10, 0}, {1, 4, 0}};

int32_t s_key[kKalderBindPlayers][kKalderBindButtons];
PadInput s_pad[kKalderBindPlayers][kKalderBindButtons];
int32_t s_init;

bool in_range(int player, int button) {
  return player >= 0 && player < kKalderBindPlayers && button >= 0 && button < kKalderBindButtons;
}

void defaults_for(int p) {
  if (p == 0)
    memcpy(s_key[p], kKalderDefaultKeyP1, sizeof s_key[p]);
  else if (p == 1)
    memcpy(s_key[p], kKalderDefaultKeyP2, sizeof s_key[p]);
  else
    memset(s_key[p], 0, sizeof s_key[p]);
  memcpy(s_pad[p], kKalderDefaultPad, sizeof s_pad[p]);
}

int button_of(const std::string &name) {
  for (int b = 0; b < kKalderBindButtons; b++)
    if (name == kKalderKeyName[b]) return b;
  return -1;
}

std::string trim_blanks_front(const std::string &s) {
  size_t b = 0;
  while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) b++;
  return s.substr(b);
}

std::string trim_kv(const std::string &s) {
  std::string t = trim_blanks_front(s);
  while (!t.empty() && bind_space(t.back())) t.pop_back();
  return t;
}

void kalder_load_ini(const char *path) {
  std::string text;
  if (bind_file_read(kTag, path, text) != BindFileRead::Ok) return;
  int player = -1;
  for (const std::string &raw : bind_file_chunks(text, 511)) {
    std::string line = trim_blanks_front(raw);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r' ||
                             line.back() == '\n'))
      line.pop_back();
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[') {
      const size_t close = line.find(']');
      if (close == std::string::npos) continue;
      const std::string name = line.substr(1, close - 1);
      player = -1;
      for (int p = 0; p < kKalderBindPlayers; p++)
        if (name == "input.p" + std::to_string(p + 1)) player = p;
      continue;
    }
    const size_t eq = line.find('=');
    if (player < 0 || eq == std::string::npos) continue;
    const std::string key = trim_kv(line.substr(0, eq));
    const std::string value = trim_kv(line.substr(eq + 1));
    if (key.compare(0, 4, "key.") == 0) {
      const int b = button_of(key.substr(4));
      if (b >= 0) s_key[player][b] = int32_t(bind_leading_int(value.c_str()));
    } else if (key.compare(0, 4, "pad.") == 0) {
      const int b = button_of(key.substr(4));
      if (b < 0) continue;
      PadInput &pad = s_pad[player][b];
      pad = {0, 0, 0};
      if (value.compare(0, 7, "button:") == 0) {
        pad = {1, int32_t(bind_leading_int(value.c_str() + 7)), 0};
      } else if (value.compare(0, 5, "axis:") == 0) {
        const size_t last = value.rfind(':');
        const bool negative = last + 1 < value.size() && value[last + 1] == '-';
        pad = {2, int32_t(bind_leading_int(value.c_str() + 5)), negative ? -1 : 1};
      }
    }
  }
}

// The key of a store line: "key.<Button>" or "pad.<Button>" as it starts the
// line (after blanks), followed by optional blanks and "=".
bool line_has_key(const std::string &line, const std::string &key) {
  const std::string t = trim_blanks_front(line);
  if (t.compare(0, key.size(), key) != 0) return false;
  size_t i = key.size();
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) i++;
  return i < t.size() && t[i] == '=';
}

bool blank_line(const std::string &line) {
  for (char c : line)
    if (!bind_space(c)) return false;
  return true;
}

void kalder_write_player(const char *path, int p) {
  std::vector<std::pair<std::string, std::string>> fresh;  // key, line
  char buf[128];
  for (int b = 0; b < kKalderBindButtons; b++) {
    snprintf(buf, sizeof buf, "key.%s = %d", kKalderKeyName[b], s_key[p][b]);
    fresh.emplace_back(std::string("key.") + kKalderKeyName[b], buf);
  }
  for (int b = 0; b < kKalderBindButtons; b++) {
    const PadInput &pad = s_pad[p][b];
    char value[48] = "none";
    if (pad.type == 1) snprintf(value, sizeof value, "button:%d", pad.index);
    if (pad.type == 2)
      snprintf(value, sizeof value, "axis:%d:%c", pad.index, pad.direction < 0 ? '-' : '+');
    snprintf(buf, sizeof buf, "pad.%s = %s", kKalderKeyName[b], value);
    fresh.emplace_back(std::string("pad.") + kKalderKeyName[b], buf);
  }
  std::string text;
  if (bind_file_read(kTag, path, text) == BindFileRead::Refused) {
    fprintf(stderr, "[%s] %s: left as it is\n", kTag, path);
    return;
  }
  // Lines are kept whole, however long, so that a rewrite never breaks one.
  std::vector<std::string> lines = bind_file_split_lines(text);
  for (std::string &line : lines)
    while (!line.empty() && line.back() == '\r') line.pop_back();
  snprintf(buf, sizeof buf, "[input.p%d]", p + 1);
  const std::string header = buf;
  size_t head = lines.size();
  for (size_t i = 0; i < lines.size(); i++)
    if (trim_blanks_front(lines[i]).compare(0, header.size(), header) == 0) {
      head = i;
      break;
    }
  if (head == lines.size()) {
    if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
    lines.push_back(header);
    for (const auto &f : fresh) lines.push_back(f.second);
  } else {
    size_t end = head + 1;
    while (end < lines.size() && trim_blanks_front(lines[end]).compare(0, 1, "[") != 0) end++;
    for (const auto &f : fresh) {
      bool replaced = false;
      for (size_t i = head + 1; i < end && !replaced; i++)
        if (line_has_key(lines[i], f.first)) {
          lines[i] = f.second;
          replaced = true;
        }
      if (replaced) continue;
      size_t at = end;
      while (at > head + 1 && blank_line(lines[at - 1])) at--;
      lines.insert(lines.begin() + long(at), f.second);
      end++;
    }
  }
  std::string out;
  for (const std::string &l : lines) out += l + "\n";
  bind_file_write(kTag, path, out);
}

void ensure(const char *path) {
  if (!s_init) rui_kalder_binds_init(path);
}
}  // namespace

void rui_kalder_binds_init(const char *path) {
  for (int p = 0; p < kKalderBindPlayers; p++) defaults_for(p);
  kalder_load_ini(path);
  s_init = 1;
}

int32_t rui_kalder_binds_get_key(const char *path, int player, int button) {
  ensure(path);
  return in_range(player, button) ? s_key[player][button] : 0;
}

void rui_kalder_binds_get_pad(const char *path, int player, int button, int *type, int *index,
                              int *direction) {
  ensure(path);
  const PadInput pad = in_range(player, button) ? s_pad[player][button] : PadInput{0, 0, 0};
  if (type) *type = pad.type;
  if (index) *index = pad.index;
  if (direction) *direction = pad.direction;
}

void rui_kalder_binds_set_key(const char *path, int player, int button, int32_t scancode) {
  ensure(path);
  if (!in_range(player, button)) return;
  s_key[player][button] = scancode;
  kalder_write_player(path, player);
}

void rui_kalder_binds_set_pad(const char *path, int player, int button, int type, int index,
                              int direction) {
  ensure(path);
  if (!in_range(player, button)) return;
  s_pad[player][button] = {type, index, type == 2 ? (direction < 0 ? -1 : 1) : 0};
  kalder_write_player(path, player);
}

void rui_kalder_binds_reset(const char *path, int player) {
  ensure(path);
  if (player < 0 || player >= kKalderBindPlayers) return;
  defaults_for(player);
  kalder_write_player(path, player);
}
