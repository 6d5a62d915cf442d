// The Vexal family's pad mapping as the game reads it: config.ini [GamepadMap]
// Controls and ControlsP2 (12 tokens joined by ", "), and one
// [Controller.<guid>] section per remembered pad with its Controls, Deadzone,
// Name and NameCustom. The file is read anew for every lookup and written
// only through launcher_ini_kv_write, so every other line stays as it was.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "launcher/launcher_binds.h"
#include "launcher/launcher_binds_ini.h"
#include "launcher/launcher_input.h"
#include "launcher/launcher_model.h"
#include "launcher/launcher_model_input.h"

const char *const kVexalGamepadDefaultControls[kVexalPadTokens] = {
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight", "Back", "Start",
    "B",      "A",        "Y",        "X",         "Lb",   "Rb"};
const int kVexalUiToGamepadConfig[kVexalPadTokens] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 5, 4};

namespace {
// Tokens written for SDL gamepad buttons 0..14.
constexpr const char *kButtonTokens[15] = {"A",  "B",  "X",  "Y",      "Back",     "Guide",
                                           "Start", "L3", "R3", "Lb",   "Rb",       "DpadUp",
                                           "DpadDown", "DpadLeft", "DpadRight"};

bool is_vexal(const LauncherModel *m) {
  return m && m->profile && m->profile->key && !strcmp(m->profile->key, "vexal");
}

bool player_ok(int player) {
  return player == 1 || player == 2;
}

char *guid_of(LauncherModel *m, int player) {
  return m->settings.pad_guid[player - 1];
}

std::string join_tokens(const VexalPadTokens tokens) {
  std::string out;
  for (int i = 0; i < kVexalPadTokens; i++) {
    if (i) out += ", ";
    out += tokens[i];
  }
  if (out.size() > 767) out.resize(767);
  return out;
}

void put_token(char *cell, const char *text) {
  launcher_copy_text(cell, kVexalTokenSize, text);
}

std::string section_of(const char *guid) {
  char name[96];
  snprintf(name, sizeof name, "Controller.%s", guid);
  return name;
}

void write_profile_key(const char *guid, const char *key, const char *value) {
  launcher_ini_kv_write(launcher_binds_config_path(), section_of(guid).c_str(), key, value);
}

// A pad given to player index p: its profile (when any) is applied.
void give_pad(LauncherModel *m, int p, const LauncherPadInfo &pad) {
  launcher_model_set_source(m, p, 2, pad.id, pad.name, pad.guid);
  launcher_binds_apply_vexal_pad_profile(m, p + 1);
}
}  // namespace

void vexal_gamepad_read_config_order(int player_index, VexalPadTokens tokens) {
  for (int i = 0; i < kVexalPadTokens; i++) put_token(tokens[i], kVexalGamepadDefaultControls[i]);
  std::vector<std::string> lines;
  if (!launcher_binds_read_lines(launcher_binds_config_path(), lines)) return;
  const char *want = player_index == 1 ? "ControlsP2" : "Controls";
  bool active = false;
  for (const std::string &line : lines) {
    if (line[0] == '#') continue;
    if (line[0] == '[') {
      active = launcher_binds_same_nocase(launcher_binds_header_name(line), "GamepadMap");
      continue;
    }
    const size_t eq = line.find('=');
    if (!active || eq == std::string::npos) continue;
    const std::string key = launcher_binds_trim_blanks(line.substr(0, eq));
    if (key.empty() || !launcher_binds_same_nocase(key, want)) continue;
    std::string value = line.substr(eq + 1);
    const size_t hash = value.find('#');
    if (hash != std::string::npos) value.resize(hash);
    size_t start = 0;
    for (int i = 0; i < kVexalPadTokens; i++) {
      const size_t comma = value.find(',', start);
      std::string piece = value.substr(start, comma == std::string::npos ? std::string::npos
                                                                         : comma - start);
      while (!piece.empty() && piece.back() == '\r') piece.pop_back();
      put_token(tokens[i], launcher_binds_trim_blanks(piece).c_str());
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    return;
  }
}

void vexal_gamepad_write_config_order(int player_index, const VexalPadTokens tokens) {
  launcher_ini_kv_write(launcher_binds_config_path(), "GamepadMap",
                        player_index == 1 ? "ControlsP2" : "Controls",
                        join_tokens(tokens).c_str());
}

void vexal_gamepad_reset_player(int player_index) {
  VexalPadTokens tokens;
  for (int i = 0; i < kVexalPadTokens; i++) put_token(tokens[i], kVexalGamepadDefaultControls[i]);
  vexal_gamepad_write_config_order(player_index, tokens);
}

void vexal_gamepad_set_button(LauncherModel *m, int player_index, int button, int kind, int code,
                              int direction) {
  if (!m || button < 0 || button > 11 || player_index < 0 || player_index > 1) return;
  const char *token = nullptr;
  if (kind == 0)
    token = "";
  else if (kind == 1 && code >= 0 && code <= 14)
    token = kButtonTokens[code];
  else if (kind == 2 && direction >= 0 && (code == 4 || code == 5))
    token = code == 4 ? "L2" : "R2";
  if (!token) return;
  VexalPadTokens tokens;
  vexal_gamepad_read_config_order(player_index, tokens);
  put_token(tokens[kVexalUiToGamepadConfig[button]], token);
  vexal_gamepad_write_config_order(player_index, tokens);
  char *cell = m->pad_labels[player_index][button];
  if (token[0])
    vexal_gamepad_label(token, cell);
  else
    launcher_copy_text(cell, 32, "(unbound)");
}

int vexal_profile_get(const char *guid, const char *key, char *out, size_t size) {
  if (out && size) out[0] = 0;
  if (!guid || !guid[0] || !key || !out || !size) return 0;
  const std::string section = section_of(guid);
  std::vector<std::string> lines;
  if (!launcher_binds_read_lines(launcher_binds_config_path(), lines)) return 0;
  bool active = false;
  for (const std::string &line : lines) {
    if (line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[') {
      active = launcher_binds_same_nocase(launcher_binds_header_name(line), section.c_str());
      continue;
    }
    const size_t eq = line.find('=');
    if (!active || eq == std::string::npos) continue;
    if (!launcher_binds_same_nocase(launcher_binds_trim_blanks(line.substr(0, eq)), key)) continue;
    // Lines are already stripped at the end; only leading blanks remain.
    size_t v = eq + 1;
    while (v < line.size() && (line[v] == ' ' || line[v] == '\t')) v++;
    launcher_copy_text(out, size, line.c_str() + v);
    return out[0] != 0;
  }
  return 0;
}

int launcher_binds_vexal_profile_exists(LauncherModel *m, int player) {
  if (!is_vexal(m) || !player_ok(player) || !guid_of(m, player)[0]) return 0;
  char buf[64];
  if (vexal_profile_get(guid_of(m, player), "Controls", buf, sizeof buf)) return 1;
  return vexal_profile_get(guid_of(m, player), "Name", buf, sizeof buf);
}

void launcher_binds_save_vexal_gamepad(LauncherModel *m, int player) {
  if (!is_vexal(m) || !player_ok(player) || !guid_of(m, player)[0]) return;
  const char *guid = guid_of(m, player);
  VexalPadTokens tokens;
  vexal_gamepad_read_config_order(player - 1, tokens);
  write_profile_key(guid, "Controls", join_tokens(tokens).c_str());
  int dz = m->settings.deadzone_pct[player - 1];
  dz = dz < 0 ? 0 : dz > 100 ? 100 : dz;
  char text[16];
  snprintf(text, sizeof text, "%d", dz);
  write_profile_key(guid, "Deadzone", text);
  if (m->pad_name[player - 1][0]) write_profile_key(guid, "Name", m->pad_name[player - 1]);
}

void launcher_binds_rename_vexal_gamepad(LauncherModel *m, int player, const char *name) {
  if (!is_vexal(m) || !player_ok(player) || !guid_of(m, player)[0] || !name || !name[0]) return;
  write_profile_key(guid_of(m, player), "Name", name);
  write_profile_key(guid_of(m, player), "NameCustom", "1");
  launcher_copy_text(m->pad_name[player - 1], sizeof m->pad_name[player - 1], name);
}

void launcher_binds_delete_vexal_gamepad(LauncherModel *m, int player) {
  if (!is_vexal(m) || !player_ok(player) || !guid_of(m, player)[0]) return;
  const char *guid = guid_of(m, player);
  write_profile_key(guid, "Controls", "");
  write_profile_key(guid, "Name", "");
  write_profile_key(guid, "NameCustom", "0");
  write_profile_key(guid, "Deadzone", "");
}

void launcher_binds_apply_vexal_pad_profile(LauncherModel *m, int player) {
  if (!is_vexal(m) || !player_ok(player) || !guid_of(m, player)[0]) return;
  const char *guid = guid_of(m, player);
  char controls[768];
  if (vexal_profile_get(guid, "Controls", controls, sizeof controls))
    launcher_ini_kv_write(launcher_binds_config_path(), "GamepadMap",
                          player == 2 ? "ControlsP2" : "Controls", controls);
  char dz_text[16];
  long dz = 10;
  if (vexal_profile_get(guid, "Deadzone", dz_text, sizeof dz_text)) {
    dz = strtol(dz_text, nullptr, 10);
    dz = dz < 0 ? 0 : dz > 100 ? 100 : dz;
  }
  m->settings.deadzone_pct[player - 1] = int32_t(dz);
  char name[64];
  if (vexal_profile_get(guid, "Name", name, sizeof name))
    launcher_copy_text(m->pad_name[player - 1], sizeof m->pad_name[player - 1], name);
  reload_player_display(m, player);
}

void launcher_binds_hydrate_vexal_pad_names(LauncherModel *m, const LauncherPadInfo *pads,
                                            int count) {
  if (!is_vexal(m)) return;
  if (pads) {
    for (int p = 0; p < 2; p++) {
      const int other = 1 - p;
      if (m->settings.player_source[p] != 2 || m->settings.pad_guid[p][0] || count <= 0)
        continue;
      const bool other_on_pad = m->settings.player_source[other] == 2;
      for (int i = 0; i < count; i++) {
        if (!pads[i].guid[0]) continue;
        if (other_on_pad && !strcmp(pads[i].guid, m->settings.pad_guid[other])) continue;
        give_pad(m, p, pads[i]);
        break;
      }
    }
  }
  for (int p = 0; p < 2; p++) {
    if (m->settings.player_source[p] != 2 || !m->settings.pad_guid[p][0]) continue;
    char name[64];
    if (vexal_profile_get(m->settings.pad_guid[p], "Name", name, sizeof name)) {
      launcher_copy_text(m->pad_name[p], sizeof m->pad_name[p], name);
      continue;
    }
    for (int i = 0; pads && i < count; i++)
      if (!strcmp(pads[i].guid, m->settings.pad_guid[p])) {
        launcher_copy_text(m->pad_name[p], sizeof m->pad_name[p], pads[i].name);
        m->pad_device_id[p] = pads[i].id;
        break;
      }
  }
}
