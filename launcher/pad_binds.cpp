#include "launcher/pad_binds.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "launcher/bind_store_file.h"
#include "launcher/launcher_binds_ini.h"
#include "launcher/launcher_input.h"
#include "launcher/launcher_model.h"

namespace {
constexpr size_t kTokenSize = 48;
constexpr size_t kGuidSize = 40;
constexpr size_t kNameSize = 64;
constexpr size_t kPathSize = 1024;
constexpr size_t kLineChunk = 255;
constexpr const char *kTag = "pad_binds";

using Tokens = char[RUI_PAD_MAX_KEYS][kTokenSize];

struct RuiPadMap {
  char guid[kGuidSize];
  char name[kNameSize];
  int32_t name_custom;
  int32_t deadzone;
  Tokens tokens;
  int32_t in_use;
};

struct RuiPadStore {
  const RuiPadSpec *layout;
  Tokens base;
  RuiPadMap maps[RUI_PAD_MAX_MAPS];
  int32_t loaded;
  char path[kPathSize];
};

RuiPadStore s_stores[RUI_PAD_MAX_STORES];

int key_count(const RuiPadSpec *layout) {
  return std::clamp(layout->key_count, 0, RUI_PAD_MAX_KEYS);
}

const char *default_of(const RuiPadSpec *layout, int i) {
  const char *d = layout->default_tokens ? layout->default_tokens[i] : nullptr;
  return d ? d : "";
}

int clamp_pct(long v) {
  return int(std::clamp<long>(v, 0, 100));
}

void set_defaults(const RuiPadSpec *layout, Tokens tokens) {
  for (int i = 0; i < RUI_PAD_MAX_KEYS; i++)
    launcher_copy_text(tokens[i], kTokenSize, i < key_count(layout) ? default_of(layout, i) : "");
}

RuiPadMap *find_map(RuiPadStore *st, const char *guid) {
  if (!guid || !*guid) return nullptr;
  for (RuiPadMap &m : st->maps)
    if (m.in_use && !strcmp(m.guid, guid)) return &m;
  return nullptr;
}

RuiPadMap *alloc_map(RuiPadStore *st, const char *guid) {
  if (RuiPadMap *m = find_map(st, guid)) return m;
  for (RuiPadMap &m : st->maps) {
    if (m.in_use) continue;
    memset(&m, 0, sizeof m);
    m.in_use = 1;
    m.deadzone = st->layout->default_deadzone;
    launcher_copy_text(m.guid, kGuidSize, guid);
    set_defaults(st->layout, m.tokens);
    for (int i = 0; i < key_count(st->layout); i++)
      if (st->base[i][0]) launcher_copy_text(m.tokens[i], kTokenSize, st->base[i]);
    return &m;
  }
  return nullptr;
}

// The key-line rule: a known key takes the first source of its value.
void apply_key_line(const RuiPadSpec *layout, Tokens tokens, const std::string &key,
                    const std::string &value) {
  const std::string k = bind_lower(key.substr(0, 31));
  for (int i = 0; i < key_count(layout); i++) {
    if (k != layout->key_names[i]) continue;
    std::string v = value.substr(0, kTokenSize - 1);
    const size_t comma = v.find(',');
    if (comma != std::string::npos) v.resize(comma);
    v = bind_lower(bind_trim(v));
    if (v == "none" || v == "disabled") v.clear();
    launcher_copy_text(tokens[i], kTokenSize, v.c_str());
    return;
  }
}

BindFileRead load_ini(RuiPadStore *st) {
  const RuiPadSpec *layout = st->layout;
  set_defaults(layout, st->base);
  memset(st->maps, 0, sizeof st->maps);
  std::string text;
  const BindFileRead got = bind_file_read(kTag, st->path, text);
  if (got != BindFileRead::Ok) return got;
  enum { None, Mapping, Profile, Gamepads, Other } section = None;
  RuiPadMap *profile = nullptr;
  for (const std::string &raw : bind_file_chunks(text, kLineChunk)) {
    const std::string line = bind_trim(raw);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[') {
      const std::string name = bind_lower(launcher_binds_header_name(line).substr(0, 95));
      profile = nullptr;
      if (name == "mapping") {
        section = Mapping;
      } else if (name == "gamepads") {
        section = Gamepads;
      } else if (name.rfind("mapping.", 0) == 0 && name.size() > 8) {
        section = Profile;
        profile = alloc_map(st, name.substr(8, kGuidSize - 1).c_str());
      } else {
        section = Other;
      }
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    while (!key.empty() && bind_space(key.back())) key.pop_back();
    size_t vb = eq + 1;
    while (vb < line.size() && bind_space(line[vb])) vb++;
    const std::string value = line.substr(vb);
    if (section == Mapping) {
      apply_key_line(layout, st->base, key, value);
    } else if (section == Profile && profile) {
      const std::string k = bind_lower(key.substr(0, 31));
      if (k == "deadzone")
        profile->deadzone = clamp_pct(bind_leading_int(value.c_str()));
      else if (k == "name_custom")
        profile->name_custom = bind_leading_int(value.c_str()) != 0;
      else if (k == "name") {
        if (!profile->name[0]) launcher_copy_text(profile->name, kNameSize, value.c_str());
      } else
        apply_key_line(layout, profile->tokens, key, value);
    } else if (section == Gamepads) {
      const std::string guid = bind_lower(key.substr(0, kGuidSize - 1));
      if (RuiPadMap *m = alloc_map(st, guid.c_str()))
        launcher_copy_text(m->name, kNameSize, value.c_str());
    }
  }
  return BindFileRead::Ok;
}

// Two d-pad keys on one source: the one that moved off its own default to
// another d-pad key's default, while that key still holds it, goes back.
bool heal_cardinals(const RuiPadSpec *layout, Tokens tokens) {
  const int first = std::max(layout->cardinal_first, 0);
  const int end = std::min(first + std::max(layout->cardinal_count, 0), key_count(layout));
  bool changed = false;
  for (int i = first; i < end; i++) {
    if (!tokens[i][0] || !strcmp(tokens[i], default_of(layout, i))) continue;
    for (int j = first; j < end; j++) {
      if (j == i || strcmp(default_of(layout, j), tokens[i]) ||
          strcmp(tokens[j], default_of(layout, j)))
        continue;
      launcher_copy_text(tokens[i], kTokenSize, default_of(layout, i));
      changed = true;
      break;
    }
  }
  return changed;
}

int key_width(const RuiPadSpec *layout) {
  if (layout->key_width >= 1) return layout->key_width;
  size_t w = 11;
  for (int i = 0; i < key_count(layout); i++) w = std::max(w, strlen(layout->key_names[i]));
  return int(w);
}

void key_line(std::string &out, int width, const char *key, const char *value) {
  char buf[160];
  snprintf(buf, sizeof buf, "%-*s = %s\n", width, key, value);
  out += buf;
}

bool owned_section(const std::string &name) {
  return name == "mapping" || name == "gamepads" || name.rfind("mapping.", 0) == 0;
}

void write_ini(RuiPadStore *st) {
  const RuiPadSpec *layout = st->layout;
  const int width = key_width(layout);
  std::string old;
  if (bind_file_read(kTag, st->path, old) == BindFileRead::Refused) {
    // Never replace a file whose other lines could not be kept.
    fprintf(stderr, "[%s] %s: left as it is\n", kTag, st->path);
    return;
  }
  std::string out;
  bool inside = false;
  for (const std::string &line : bind_file_split_lines(old)) {
    if (line.empty()) continue;
    size_t b = 0;
    while (b < line.size() && (line[b] == ' ' || line[b] == '\t')) b++;
    if (b < line.size() && line[b] == '[') {
      const size_t close = line.find(']', b);
      const std::string name = bind_lower(
          line.substr(b + 1, close == std::string::npos ? std::string::npos : close - b - 1)
              .substr(0, 95));
      inside = owned_section(name);
      if (inside) continue;
    } else if (inside) {
      continue;
    }
    out += line;
    out += '\n';
  }
  if (out.empty() && layout->seed_text) out = layout->seed_text;
  bool named = false;
  for (const RuiPadMap &m : st->maps) named |= m.in_use && m.name[0];
  if (named) {
    out += "[gamepads]\n";
    for (const RuiPadMap &m : st->maps)
      if (m.in_use && m.name[0]) out += std::string(m.guid) + " = " + m.name + "\n";
    out += "\n";
  }
  out += "[mapping]\n";
  for (int i = 0; i < key_count(layout); i++)
    key_line(out, width, layout->key_names[i], st->base[i][0] ? st->base[i] : "none");
  out += "\n";
  for (const RuiPadMap &m : st->maps) {
    if (!m.in_use) continue;
    out += "[mapping." + std::string(m.guid) + "]\n";
    key_line(out, width, "deadzone", std::to_string(clamp_pct(m.deadzone)).c_str());
    key_line(out, width, "name_custom", m.name_custom ? "1" : "0");
    for (int i = 0; i < key_count(layout); i++)
      key_line(out, width, layout->key_names[i], m.tokens[i][0] ? m.tokens[i] : "none");
    out += "\n";
  }
  bind_file_write(kTag, st->path, out);
}

bool has_probe_line(const RuiPadSpec *layout, const std::string &text) {
  for (const std::string &raw : bind_file_chunks(text, kLineChunk)) {
    size_t b = 0;
    while (b < raw.size() && bind_space(raw[b])) b++;
    for (const char *const *p = layout->legacy_probes; *p; p++)
      if (raw.compare(b, strlen(*p), *p) == 0) return true;
  }
  return false;
}

void read_store(RuiPadStore *st, const char *path) {
  launcher_copy_text(st->path, kPathSize, path);
  const BindFileRead got = load_ini(st);
  bool rewrite = got == BindFileRead::Missing;
  rewrite |= heal_cardinals(st->layout, st->base);
  for (RuiPadMap &m : st->maps)
    if (m.in_use) rewrite |= heal_cardinals(st->layout, m.tokens);
  if (got == BindFileRead::Refused) rewrite = false;
  if (!rewrite && got == BindFileRead::Ok && st->layout->legacy_probes) {
    std::string text;
    if (bind_file_read(kTag, st->path, text) == BindFileRead::Ok)
      rewrite = !has_probe_line(st->layout, text);
  }
  if (rewrite) write_ini(st);
  st->loaded = 1;
}

RuiPadStore *ensure_init(const RuiPadSpec *layout, const char *path) {
  if (!layout) return nullptr;
  for (RuiPadStore &st : s_stores) {
    if (st.layout != layout) continue;
    if (st.loaded && path && st.path[0] && !strcmp(st.path, path)) return &st;
    read_store(&st, path ? path : "input.ini");
    return &st;
  }
  for (RuiPadStore &st : s_stores) {
    if (st.layout) continue;
    memset(&st, 0, sizeof st);
    st.layout = layout;
    read_store(&st, path ? path : "input.ini");
    return &st;
  }
  fprintf(stderr, "[pad_binds] no free store for spec %p \u2014 raise RUI_PAD_MAX_STORES\n",
          static_cast<const void *>(layout));
  return nullptr;
}

bool has_guid(const char *guid) {
  return guid && guid[0];
}
}  // namespace

void rui_pad_binds_init(const RuiPadSpec *layout, const char *path) {
  if (!layout) return;
  for (RuiPadStore &st : s_stores)
    if (st.layout == layout) st.loaded = 0;
  ensure_init(layout, path);
}

void rui_pad_binds_remember(const RuiPadSpec *layout, const char *path, const char *guid,
                            const char *name, int deadzone) {
  RuiPadStore *st = ensure_init(layout, path);
  if (!st || !has_guid(guid)) return;
  RuiPadMap *m = alloc_map(st, guid);
  if (!m) return;
  if (launcher_pad_name_usable(name) && (!m->name_custom || !m->name[0]))
    launcher_copy_text(m->name, kNameSize, name);
  if (deadzone >= 0) m->deadzone = std::min(deadzone, 100);
  write_ini(st);
}

void rui_pad_binds_save_profile(const RuiPadSpec *layout, const char *path, const char *guid,
                                const char *name, int custom, int deadzone) {
  RuiPadStore *st = ensure_init(layout, path);
  if (!st || !has_guid(guid)) return;
  RuiPadMap *m = alloc_map(st, guid);
  if (!m) return;
  if (name && name[0]) launcher_copy_text(m->name, kNameSize, name);
  m->name_custom = custom != 0;
  m->deadzone = clamp_pct(deadzone < 0 ? layout->default_deadzone : deadzone);
  write_ini(st);
}

void rui_pad_binds_rename(const RuiPadSpec *layout, const char *path, const char *guid,
                          const char *name) {
  RuiPadStore *st = ensure_init(layout, path);
  if (!st || !has_guid(guid) || !name || !name[0]) return;
  RuiPadMap *m = alloc_map(st, guid);
  if (!m) return;
  launcher_copy_text(m->name, kNameSize, name);
  m->name_custom = 1;
  write_ini(st);
}

void rui_pad_binds_delete(const RuiPadSpec *layout, const char *path, const char *guid) {
  RuiPadStore *st = ensure_init(layout, path);
  if (!st) return;
  RuiPadMap *m = find_map(st, guid);
  if (!m) return;
  memset(m, 0, sizeof *m);
  write_ini(st);
}

void rui_pad_binds_set(const RuiPadSpec *layout, const char *path, const char *guid, int key,
                       int type, int code, int direction) {
  RuiPadStore *st = ensure_init(layout, path);
  if (!st || !has_guid(guid) || key < 0 || key >= key_count(layout)) return;
  RuiPadMap *m = alloc_map(st, guid);
  if (!m) return;
  char *token = m->tokens[key];
  token[0] = 0;
  if (type == 1) {
    const char *n = code >= 0 && code < SDL_CONTROLLER_BUTTON_MAX
                        ? SDL_GameControllerGetStringForButton(SDL_GameControllerButton(code))
                        : nullptr;
    launcher_copy_text(token, kTokenSize, n);
  } else if (type == 2) {
    const char *n = code >= 0 && code < SDL_CONTROLLER_AXIS_MAX
                        ? SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(code))
                        : nullptr;
    char buf[32];
    snprintf(buf, sizeof buf, "%s%c", n && n[0] ? n : "axis", direction < 0 ? '-' : '+');
    launcher_copy_text(token, kTokenSize, buf);
  }
  write_ini(st);
}

void rui_pad_binds_reset(const RuiPadSpec *layout, const char *path, const char *guid) {
  RuiPadStore *st = ensure_init(layout, path);
  if (!st || !has_guid(guid)) return;
  RuiPadMap *m = alloc_map(st, guid);
  if (!m) return;
  set_defaults(layout, m->tokens);
  write_ini(st);
}

void rui_pad_binds_label(const RuiPadSpec *layout, const char *path, const char *guid, int key,
                         char *out, size_t size) {
  if (!out || size < 1) return;
  out[0] = 0;
  RuiPadStore *st = ensure_init(layout, path);
  if (!st || key < 0 || key >= key_count(layout)) {
    launcher_copy_text(out, std::min<size_t>(size, 10), "(unbound)");
    return;
  }
  const RuiPadMap *m = find_map(st, guid);
  if (m && m->tokens[key][0])
    launcher_copy_text(out, size, m->tokens[key]);
  else if (st->base[key][0])
    launcher_copy_text(out, size, st->base[key]);
  else if (default_of(layout, key)[0])
    launcher_copy_text(out, size, default_of(layout, key));
  else
    launcher_copy_text(out, std::min<size_t>(size, 10), "(unbound)");
}

int rui_pad_binds_known_count(const RuiPadSpec *layout, const char *path) {
  RuiPadStore *st = ensure_init(layout, path);
  if (!st) return 0;
  int n = 0;
  for (const RuiPadMap &m : st->maps) n += m.in_use != 0;
  return n;
}

int rui_pad_binds_known_at(const RuiPadSpec *layout, const char *path, int index, char *guid_out,
                           size_t guid_size, char *name_out, size_t name_size) {
  RuiPadStore *st = ensure_init(layout, path);
  if (!st || index < 0) return 0;
  for (const RuiPadMap &m : st->maps) {
    if (!m.in_use || index-- > 0) continue;
    launcher_copy_text(guid_out, guid_size, m.guid);
    if (launcher_pad_name_usable(m.name)) {
      launcher_copy_text(name_out, name_size, m.name);
    } else if (strlen(m.guid) >= 8) {
      if (name_out && name_size >= 1)
        snprintf(name_out, name_size, "Controller \u2026%s", m.guid + strlen(m.guid) - 8);
    } else {
      launcher_copy_text(name_out, name_size, "Controller");
    }
    return 1;
  }
  return 0;
}

void rui_pad_binds_name(const RuiPadSpec *layout, const char *path, const char *guid, char *out,
                        size_t size) {
  if (out && size >= 1) out[0] = 0;
  RuiPadStore *st = ensure_init(layout, path);
  if (!st) return;
  const RuiPadMap *m = find_map(st, guid);
  if (m && m->name[0]) launcher_copy_text(out, size, m->name);
}

int rui_pad_binds_name_is_custom(const RuiPadSpec *layout, const char *path, const char *guid) {
  RuiPadStore *st = ensure_init(layout, path);
  if (!st) return 0;
  const RuiPadMap *m = find_map(st, guid);
  return m && m->name_custom ? 1 : 0;
}

int rui_pad_binds_deadzone(const RuiPadSpec *layout, const char *path, const char *guid) {
  RuiPadStore *st = ensure_init(layout, path);
  const RuiPadMap *m = st ? find_map(st, guid) : nullptr;
  return m ? clamp_pct(m->deadzone) : layout ? layout->default_deadzone : 0;
}

void rui_pad_binds_sibling_path(const char *reference, const char *file_name, char *out,
                                size_t size) {
  if (!out || size < 1) return;
  out[0] = 0;
  if (!file_name || !file_name[0]) return;
  size_t dir_len = 0;
  if (reference)
    for (const char *p = reference; *p; p++)
      if (*p == '/' || *p == '\\') dir_len = size_t(p - reference) + 1;
  const size_t d = std::min(dir_len, size - 1);
  if (d) memcpy(out, reference, d);
  launcher_copy_text(out + d, size - d, file_name);
}

void rui_pad_binds_release_all() {
  memset(s_stores, 0, sizeof s_stores);
}
