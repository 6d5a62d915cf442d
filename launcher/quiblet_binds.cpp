#include "launcher/quiblet_binds.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "launcher/bind_store_file.h"

namespace {
constexpr const char *kTag = "quiblet_binds";
const char *const kQuibletActionName[kQuibletButtons] = {"up", "down", "left",  "right",
                                                         "a",  "b",    "start", "select"};
const int32_t kQuibletDefaults[kQuibletButtons][2] = {{82, 26}, {81, 22}, {80, 4}, {79, 7},
                                                      {29, 13}, {27, 14}, {40, 0}, {42, 229}};

int32_t s_quiblet_binds[kQuibletButtons][2];
int32_t s_quiblet_binds_init;

std::string key_of(int button, int slot) {
  return "keyboard." + std::string(kQuibletActionName[button]) + "." + std::to_string(slot);
}

// Which of two slots holding one key keeps it: a key moved off the slot's
// default beats a default, then slot 0 beats slot 1, then the lower button.
bool keeps_before(int b1, int s1, int b2, int s2) {
  const int32_t code = s_quiblet_binds[b1][s1];
  const bool moved1 = code != kQuibletDefaults[b1][s1], moved2 = code != kQuibletDefaults[b2][s2];
  if (moved1 != moved2) return moved1;
  if (s1 != s2) return s1 < s2;
  return b1 < b2;
}

void one_key_one_slot() {
  for (int b = 0; b < kQuibletButtons; b++)
    for (int s = 0; s < 2; s++) {
      const int32_t code = s_quiblet_binds[b][s];
      if (!code) continue;
      int kb = b, ks = s;
      for (int ob = 0; ob < kQuibletButtons; ob++)
        for (int os = 0; os < 2; os++)
          if (s_quiblet_binds[ob][os] == code && keeps_before(ob, os, kb, ks)) {
            kb = ob;
            ks = os;
          }
      for (int ob = 0; ob < kQuibletButtons; ob++)
        for (int os = 0; os < 2; os++)
          if (s_quiblet_binds[ob][os] == code && (ob != kb || os != ks))
            s_quiblet_binds[ob][os] = 0;
    }
}

void ensure(const char *path) {
  if (!s_quiblet_binds_init) rui_quiblet_binds_init(path);
}

bool in_range(int button, int slot) {
  return button >= 0 && button < kQuibletButtons && slot >= 0 && slot < 2;
}
}  // namespace

void quiblet_load_prefs(const char *path) {
  std::string text;
  if (!path || bind_file_read(kTag, path, text) != BindFileRead::Ok) return;
  for (const std::string &raw : bind_file_chunks(text, 255)) {
    size_t b = 0;
    while (b < raw.size() && (raw[b] == ' ' || raw[b] == '\t')) b++;
    if (b >= raw.size() || raw[b] == '#' || raw[b] == ';') continue;
    const size_t eq = raw.find('=', b);
    if (eq == std::string::npos) continue;
    std::string key = raw.substr(b, eq - b);
    while (!key.empty() && bind_space(key.back())) key.pop_back();
    size_t vb = eq + 1;
    while (vb < raw.size() && (raw[vb] == ' ' || raw[vb] == '\t')) vb++;
    std::string value = raw.substr(vb);
    while (!value.empty() && bind_space(value.back())) value.pop_back();
    for (int i = 0; i < kQuibletButtons * 2; i++) {
      if (key != key_of(i / 2, i % 2)) continue;
      if (value.compare(0, 4, "key:") == 0)
        s_quiblet_binds[i / 2][i % 2] = int32_t(bind_leading_int(value.c_str() + 4));
      else if (value == "none")
        s_quiblet_binds[i / 2][i % 2] = 0;
      break;
    }
  }
}

void quiblet_write_prefs(const char *path) {
  if (!path) return;
  std::string text;
  if (bind_file_read(kTag, path, text) == BindFileRead::Refused) {
    fprintf(stderr, "[%s] %s: left as it is\n", kTag, path);
    return;
  }
  std::vector<std::string> lines = bind_file_split_lines(text);
  for (int i = 0; i < kQuibletButtons * 2; i++) {
    const std::string key = key_of(i / 2, i % 2);
    const int32_t code = s_quiblet_binds[i / 2][i % 2];
    const std::string line = key + (code ? "=key:" + std::to_string(code) : "=none");
    bool replaced = false;
    for (std::string &l : lines) {
      size_t p = 0;
      while (p < l.size() && (l[p] == ' ' || l[p] == '\t')) p++;
      if (l.compare(p, key.size(), key) != 0) continue;
      p += key.size();
      while (p < l.size() && (l[p] == ' ' || l[p] == '\t')) p++;
      if (p < l.size() && l[p] == '=') {
        l = line;
        replaced = true;
        break;
      }
    }
    if (!replaced) lines.push_back(line);
  }
  std::string out;
  for (const std::string &l : lines) out += l + "\n";
  bind_file_write(kTag, path, out);
}

void rui_quiblet_binds_init(const char *path) {
  memcpy(s_quiblet_binds, kQuibletDefaults, sizeof s_quiblet_binds);
  if (path) quiblet_load_prefs(path);
  one_key_one_slot();
  s_quiblet_binds_init = 1;
}

int32_t rui_quiblet_binds_get_slot(const char *path, int button, int slot) {
  ensure(path);
  return in_range(button, slot) ? s_quiblet_binds[button][slot] : 0;
}

int32_t rui_quiblet_binds_get(const char *path, int button) {
  return rui_quiblet_binds_get_slot(path, button, 0);
}

void rui_quiblet_binds_set_slot(const char *path, int button, int slot, int32_t scancode) {
  ensure(path);
  if (!in_range(button, slot) || scancode < 0 || scancode >= 512) return;
  if (scancode)
    for (auto &pair : s_quiblet_binds)
      for (int32_t &code : pair)
        if (code == scancode) code = 0;
  s_quiblet_binds[button][slot] = scancode;
  if (path) quiblet_write_prefs(path);
}

void rui_quiblet_binds_set(const char *path, int button, int32_t scancode) {
  rui_quiblet_binds_set_slot(path, button, 0, scancode);
}

void rui_quiblet_binds_reset(const char *path) {
  ensure(path);
  memcpy(s_quiblet_binds, kQuibletDefaults, sizeof s_quiblet_binds);
  if (path) quiblet_write_prefs(path);
}
