#include "launcher/launcher_binds_families.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "launcher/kalder_binds.h"
#include "launcher/launcher_binds.h"
#include "launcher/launcher_input.h"
#include "launcher/launcher_model.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_model_input.h"
#include "launcher/pellor_binds.h"
#include "launcher/quiblet_binds.h"
#include "launcher/sorvex_binds.h"
#include "launcher/sorvex_pad_binds.h"
#include "launcher/tvl_binds.h"
#include "launcher/tvl_pad_binds.h"

namespace {
enum class Fam { Other, Sorvex, Tolvane, Pellor, Kalder, Quiblet };

std::string s_bind_path;  // empty: the family's default
char s_sorvex_pad_profile_path[1024];
char s_tvl_pad_profile_path[1024];

const char *key_of(const LauncherModel *m) {
  return m && m->profile && m->profile->key ? m->profile->key : "";
}

Fam fam_of(const LauncherModel *m) {
  const char *k = key_of(m);
  if (!strcmp(k, "sorvex")) return Fam::Sorvex;
  if (!strcmp(k, "tvl")) return Fam::Tolvane;
  if (!strcmp(k, "pellor")) return Fam::Pellor;
  if (!strcmp(k, "kalder")) return Fam::Kalder;
  if (!strcmp(k, "quiblet") || !strcmp(k, "saffrel")) return Fam::Quiblet;
  return Fam::Other;
}

const char *bind_file(Fam f) {
  if (!s_bind_path.empty()) return s_bind_path.c_str();
  switch (f) {
    case Fam::Tolvane:
      return "input.cfg";
    case Fam::Kalder:
      return "settings.ini";
    case Fam::Quiblet:
      return "runtime_prefs.ini";
    default:
      return "keybinds.ini";
  }
}

const char *sorvex_path() {
  rui_pad_binds_sibling_path(bind_file(Fam::Sorvex), "input.ini", s_sorvex_pad_profile_path,
                             sizeof s_sorvex_pad_profile_path);
  return s_sorvex_pad_profile_path;
}

const char *tvl_path() {
  rui_tvl_pad_binds_path(bind_file(Fam::Tolvane), s_tvl_pad_profile_path,
                         sizeof s_tvl_pad_profile_path);
  return s_tvl_pad_profile_path;
}

bool player_ok(int player) {
  return player >= 1 && player <= 8;
}

char *guid_of(LauncherModel *m, int p) {
  return m->settings.pad_guid[p];
}

bool is_pad_player(const LauncherModel *m, int p) {
  return m->settings.player_source[p] == 2;
}

void set_name(LauncherModel *m, int p, const char *name) {
  launcher_copy_text(m->pad_name[p], sizeof m->pad_name[p], name);
}

// "Controller", "Controller <guid>" (short GUIDs) or "Controller …<last 8>".
void fallback_name(const char *guid, char out[64]) {
  const size_t n = guid ? strlen(guid) : 0;
  if (n == 0)
    snprintf(out, 64, "Controller");
  else if (n < 8)
    snprintf(out, 64, "Controller %s", guid);
  else
    snprintf(out, 64, "Controller \u2026%s", guid + n - 8);
}

bool guid_in_use(const LauncherModel *m, int self, const char *guid) {
  if (!guid || !guid[0]) return false;
  for (int o = 0; o < 8; o++)
    if (o != self && m->settings.player_source[o] == 2 && m->settings.pad_guid[o][0] &&
        !strcmp(m->settings.pad_guid[o], guid))
      return true;
  return false;
}

void give_pad(LauncherModel *m, int p, const LauncherPadInfo &pad) {
  launcher_model_set_source(m, p, 2, pad.id, pad.name, pad.guid);
}

void put_key(char *cell, int32_t code) {
  key_display_text(code, cell);
}

int clamp_deadzone(int v) {
  return std::clamp(v, 0, 100);
}
}  // namespace

const char *launcher_binds_family_bind_path(const LauncherModel *m) {
  return bind_file(fam_of(m));
}

bool launcher_binds_family_load(LauncherModel *m, const char *bind_path) {
  s_bind_path = bind_path && bind_path[0] ? bind_path : "";
  const Fam f = fam_of(m);
  const char *file = bind_file(f);
  switch (f) {
    case Fam::Other:
      return false;
    case Fam::Sorvex:
      rui_sorvex_binds_init(file);
      rui_sorvex_pad_binds_init(sorvex_path());
      launcher_binds_hydrate_sorvex_pad_names(m);
      break;
    case Fam::Tolvane:
      rui_tvl_binds_init(file);
      rui_tvl_pad_binds_init(tvl_path());
      break;
    case Fam::Pellor:
      if (m->binds_in_settings) {
        m->lumrod_mouse_aim = m->settings.lumrod_mouse >= 0;
        m->lumrod_show_crosshair = m->settings.lumrod_crosshair >= 0;
      } else {
        int mouse = 1, crosshair = 1;
        rui_pellor_binds_init(file);
        rui_pellor_lumrod_get(file, &mouse, &crosshair);
        m->lumrod_mouse_aim = mouse != 0;
        m->lumrod_show_crosshair = crosshair != 0;
      }
      break;
    case Fam::Kalder:
      rui_kalder_binds_init(file);
      break;
    case Fam::Quiblet:
      rui_quiblet_binds_init(file);
      break;
  }
  return true;
}

bool launcher_binds_family_reload(LauncherModel *m, int player) {
  const Fam f = fam_of(m);
  if (f == Fam::Other) return false;
  if (!player_ok(player)) return true;
  const int p = player - 1;
  const char *file = bind_file(f);
  switch (f) {
    case Fam::Sorvex:
      for (int b = 0; b < 24; b++) {
        put_key(m->key_labels[p][b], rui_sorvex_binds_get_slot(file, p, b, 0));
        put_key(m->alt_key_labels[p][b], rui_sorvex_binds_get_slot(file, p, b, 1));
        rui_sorvex_pad_binds_label(sorvex_path(), guid_of(m, p), b, m->pad_labels[p][b], 32);
      }
      break;
    case Fam::Tolvane:
      for (int b = 0; b < 18; b++) {
        int kind = 0, value = -1;
        rui_tvl_binds_get(file, 0, b, 0, &kind, &value);
        rui_tvl_binds_label(kind, value, m->key_labels[p][b], 32);
        rui_tvl_pad_binds_source(tvl_path(), guid_of(m, p), b, m->pad_labels[p][b], 32);
      }
      break;
    case Fam::Pellor:
      if (m->binds_in_settings) break;
      for (int b = 0; b < 8; b++) put_key(m->key_labels[p][b], rui_pellor_binds_get(file, p, b));
      break;
    case Fam::Kalder:
      for (int b = 0; b < 12; b++) {
        put_key(m->key_labels[p][b], rui_kalder_binds_get_key(file, p, b));
        int kind = 0, code = 0, direction = 0;
        rui_kalder_binds_get_pad(file, p, b, &kind, &code, &direction);
        kalder_pad_label(kind, code, direction, m->pad_labels[p][b]);
      }
      break;
    case Fam::Quiblet:
      if (player != 1) break;
      for (int b = 0; b < 8; b++) {
        put_key(m->key_labels[0][b], rui_quiblet_binds_get_slot(file, b, 0));
        put_key(m->alt_key_labels[0][b], rui_quiblet_binds_get_slot(file, b, 1));
      }
      break;
    case Fam::Other:
      break;
  }
  return true;
}

bool launcher_binds_family_refresh_camera(LauncherModel *m) {
  const Fam f = fam_of(m);
  if (f == Fam::Other) return false;
  if (f == Fam::Pellor && !m->binds_in_settings)
    for (int a = 0; a < 12; a++)
      put_key(m->camera_labels[a], rui_pellor_camera_bind_get(bind_file(f), a));
  return true;
}

bool launcher_binds_family_set_button(LauncherModel *m, int player, int button, int32_t code) {
  const Fam f = fam_of(m);
  if (f == Fam::Other) return false;
  const char *file = bind_file(f);
  switch (f) {
    case Fam::Tolvane:
      if (!player_ok(player) || button < 0 || button >= 18) break;
      rui_tvl_binds_set(file, 0, button, 0, 1, code);
      launcher_binds_refresh(m);
      break;
    case Fam::Sorvex:
    case Fam::Quiblet:
      launcher_binds_family_set_button_slot(m, player, button, 0, code);
      break;
    case Fam::Pellor:
      if (!player_ok(player) || button < 0 || button >= 8) break;
      rui_pellor_binds_set(file, player - 1, button, code);
      put_key(m->key_labels[player - 1][button], code);
      break;
    case Fam::Kalder:
      if (player < 1 || player > 2 || button < 0 || button >= 12) break;
      rui_kalder_binds_set_key(file, player - 1, button, code);
      put_key(m->key_labels[player - 1][button], code);
      break;
    case Fam::Other:
      break;
  }
  return true;
}

bool launcher_binds_family_set_button_slot(LauncherModel *m, int player, int button, int slot,
                                           int32_t code) {
  const Fam f = fam_of(m);
  if (f == Fam::Other) return false;
  const char *file = bind_file(f);
  if (f == Fam::Quiblet && player == 1 && button >= 0 && button < 8) {
    rui_quiblet_binds_set_slot(file, button, slot, code);
    launcher_binds_family_reload(m, 1);
  } else if (f == Fam::Sorvex && player_ok(player) && button >= 0 && button < 24) {
    const int p = player - 1;
    rui_sorvex_binds_set_slot(file, p, button, slot, code);
    for (int b = 0; b < 24; b++) {
      put_key(m->key_labels[p][b], rui_sorvex_binds_get_slot(file, p, b, 0));
      put_key(m->alt_key_labels[p][b], rui_sorvex_binds_get_slot(file, p, b, 1));
    }
  }
  return true;
}

bool launcher_binds_family_set_field(LauncherModel *m, int player, int button, int slot, int kind,
                                     int value) {
  const Fam f = fam_of(m);
  if (f == Fam::Other) return false;
  if (f != Fam::Tolvane || !player_ok(player) || button < 0 || button >= 18) return true;
  const int device = kind == 1 ? 0 : is_pad_player(m, player - 1) ? 1 : 0;
  rui_tvl_binds_set(bind_file(f), device, button, slot, kind, value);
  launcher_binds_refresh(m);
  return true;
}

bool launcher_binds_family_set_pad_button(LauncherModel *m, int player, int button, int kind,
                                          int code, int direction) {
  const Fam f = fam_of(m);
  if (f == Fam::Other) return false;
  if (!player_ok(player)) return true;
  const int p = player - 1;
  const char *guid = guid_of(m, p);
  if (f == Fam::Sorvex && button >= 0 && button < 24 && guid[0]) {
    const char *path = sorvex_path();
    rui_sorvex_pad_binds_set(path, guid, button, kind, code, direction);
    rui_sorvex_pad_binds_remember(path, guid, m->pad_name[p], -1);
    rui_sorvex_pad_binds_label(path, guid, button, m->pad_labels[p][button], 32);
  } else if (f == Fam::Tolvane && button >= 0 && button < 18 && guid[0]) {
    const char *path = tvl_path();
    rui_tvl_pad_binds_set(path, guid, button, kind, code, direction);
    rui_tvl_pad_binds_remember(path, guid, m->pad_name[p], -1);
    int cfg_kind = 0, cfg_value = -1;
    if (kind == 1) {
      cfg_kind = 2;
      cfg_value = code;
    } else if (kind == 2) {
      cfg_kind = direction >= 0 ? 3 : 4;
      cfg_value = code;
    }
    rui_tvl_binds_set(bind_file(f), 1, button, 0, cfg_kind, cfg_value);
    rui_tvl_pad_binds_source(path, guid, button, m->pad_labels[p][button], 32);
  } else if (f == Fam::Kalder && player <= 2 && button >= 0 && button < 12) {
    rui_kalder_binds_set_pad(bind_file(f), p, button, kind, code, direction);
    kalder_pad_label(kind, code, direction, m->pad_labels[p][button]);
  }
  return true;
}

bool launcher_binds_family_reset_player(LauncherModel *m, int player) {
  const Fam f = fam_of(m);
  if (f == Fam::Other) return false;
  if (!player_ok(player)) return true;
  const int p = player - 1;
  const char *file = bind_file(f);
  switch (f) {
    case Fam::Tolvane:
      if (is_pad_player(m, p) && guid_of(m, p)[0]) {
        rui_tvl_pad_binds_reset(tvl_path(), guid_of(m, p));
        rui_tvl_binds_reset_device(file, 1);
      } else {
        rui_tvl_binds_reset_device(file, 0);
      }
      launcher_binds_refresh(m);
      return true;
    case Fam::Sorvex:
      if (guid_of(m, p)[0])
        rui_sorvex_pad_binds_reset(sorvex_path(), guid_of(m, p));
      else
        rui_sorvex_binds_reset(file, p);
      break;
    case Fam::Pellor:
      rui_pellor_binds_reset(file, p);
      break;
    case Fam::Kalder:
      if (player > 2) return true;
      rui_kalder_binds_reset(file, p);
      break;
    case Fam::Quiblet:
      if (player != 1) return true;
      rui_quiblet_binds_reset(file);
      break;
    case Fam::Other:
      break;
  }
  launcher_binds_family_reload(m, player);
  return true;
}

bool launcher_binds_family_set_camera(LauncherModel *m, int action, int32_t code) {
  const Fam f = fam_of(m);
  if (f == Fam::Other) return false;
  if (f == Fam::Pellor && !m->binds_in_settings && action >= 0 && action < 12) {
    rui_pellor_camera_bind_set(bind_file(f), action, code);
    put_key(m->camera_labels[action], code);
  }
  return true;
}

bool launcher_binds_family_reset_camera(LauncherModel *m) {
  const Fam f = fam_of(m);
  if (f == Fam::Other) return false;
  if (f == Fam::Pellor && !m->binds_in_settings) {
    rui_pellor_camera_bind_reset(bind_file(f));
    launcher_binds_family_refresh_camera(m);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Sorvex pad profiles.

void launcher_binds_hydrate_sorvex_pad_names(LauncherModel *m) {
  if (fam_of(m) != Fam::Sorvex) return;
  const char *path = sorvex_path();
  for (int p = 0; p < 8; p++) {
    if (!is_pad_player(m, p) || !guid_of(m, p)[0] || launcher_pad_name_usable(m->pad_name[p]))
      continue;
    char name[64];
    rui_sorvex_pad_binds_name(path, guid_of(m, p), name, sizeof name);
    if (!launcher_pad_name_usable(name)) fallback_name(guid_of(m, p), name);
    set_name(m, p, name);
  }
}

void launcher_binds_sync_sorvex_pad_sources(LauncherModel *m, const LauncherPadInfo *pads,
                                            int count) {
  if (fam_of(m) != Fam::Sorvex) return;
  const char *path = sorvex_path();
  const int n = std::min(launcher_model_visible_player_count(m), 8);
  if (n < 1) return;
  const bool present = pads && count >= 1;
  for (int p = 0; p < n; p++) {
    if (!is_pad_player(m, p)) continue;
    if (!guid_of(m, p)[0]) {
      if (present) {
        const LauncherPadInfo *pick = &pads[0];
        for (int i = 0; i < count; i++)
          if (pads[i].guid[0] && !guid_in_use(m, p, pads[i].guid)) {
            pick = &pads[i];
            break;
          }
        give_pad(m, p, *pick);
      } else {
        const int known = rui_sorvex_pad_binds_known_count(path);
        for (int k = 0; k < known; k++) {
          char guid[40] = {0}, name[64] = {0};
          if (!rui_sorvex_pad_binds_known_at(path, k, guid, sizeof guid, name, sizeof name))
            continue;
          if (!guid[0]) {
            if (!launcher_pad_name_usable(name)) snprintf(name, sizeof name, "Controller");
          } else if (guid_in_use(m, p, guid)) {
            continue;
          } else if (!launcher_pad_name_usable(name)) {
            fallback_name(guid, name);
          }
          launcher_model_set_source(m, p, 2, 0, name, guid);
          break;
        }
      }
    }
    if (!guid_of(m, p)[0]) continue;
    const LauncherPadInfo *found = nullptr;
    for (int i = 0; present && i < count && !found; i++)
      if (pads[i].guid[0] && !strcmp(pads[i].guid, guid_of(m, p))) found = &pads[i];
    char profile_name[64];
    rui_sorvex_pad_binds_name(path, guid_of(m, p), profile_name, sizeof profile_name);
    if (found) {
      m->pad_device_id[p] = found->id;
      if (rui_sorvex_pad_binds_name_is_custom(path, guid_of(m, p))) {
        if (profile_name[0]) set_name(m, p, profile_name);
      } else if (launcher_pad_name_usable(found->name)) {
        char before[64];
        launcher_copy_text(before, sizeof before, m->pad_name[p]);
        set_name(m, p, found->name);
        if (strcmp(before, m->pad_name[p]))
          rui_sorvex_pad_binds_remember(path, guid_of(m, p), found->name, -1);
      }
    } else {
      if (launcher_pad_name_usable(profile_name)) {
        set_name(m, p, profile_name);
      } else if (!launcher_pad_name_usable(m->pad_name[p])) {
        char name[64];
        fallback_name(guid_of(m, p), name);
        set_name(m, p, name);
      }
      m->pad_device_id[p] = 0;
    }
  }
}

void launcher_binds_apply_sorvex_pad_profile(LauncherModel *m, int player_index) {
  if (fam_of(m) != Fam::Sorvex) return;
  const int p = std::clamp(player_index, 0, 7);
  if (!is_pad_player(m, p) || !guid_of(m, p)[0]) return;
  const char *path = sorvex_path();
  char name[64];
  rui_sorvex_pad_binds_name(path, guid_of(m, p), name, sizeof name);
  if (launcher_pad_name_usable(name)) set_name(m, p, name);
  m->settings.deadzone_pct[p] = rui_sorvex_pad_binds_deadzone(path, guid_of(m, p));
  launcher_binds_family_reload(m, p + 1);
}

namespace {
// The name a profile is saved under: the player's pad name, else one made
// from the GUID.
void name_to_save(const LauncherModel *m, int p, char out[64]) {
  if (launcher_pad_name_usable(m->pad_name[p]))
    launcher_copy_text(out, 64, m->pad_name[p]);
  else
    fallback_name(m->settings.pad_guid[p], out);
}

void rename_pad(LauncherModel *m, int player, const char *name,
                void (*rename)(const char *, const char *, const char *), const char *path) {
  if (!player_ok(player) || !name || !name[0] || !guid_of(m, player - 1)[0]) return;
  rename(path, guid_of(m, player - 1), name);
  set_name(m, player - 1, name);
}

void delete_pad(LauncherModel *m, int player, void (*del)(const char *, const char *),
                const char *path) {
  if (!player_ok(player) || !guid_of(m, player - 1)[0]) return;
  char guid[40];
  launcher_copy_text(guid, sizeof guid, guid_of(m, player - 1));
  del(path, guid);
  for (int p = 0; p < 8; p++)
    if (is_pad_player(m, p) && !strcmp(guid_of(m, p), guid))
      launcher_model_set_source(m, p, 1, 0, nullptr, nullptr);
  launcher_binds_refresh(m);
}
}  // namespace

void launcher_binds_rename_sorvex_gamepad(LauncherModel *m, int player, const char *name) {
  if (fam_of(m) != Fam::Sorvex) return;
  rename_pad(m, player, name, rui_sorvex_pad_binds_rename, sorvex_path());
}

void launcher_binds_save_sorvex_gamepad(LauncherModel *m, int player) {
  if (fam_of(m) != Fam::Sorvex || !player_ok(player)) return;
  const int p = player - 1;
  if (!is_pad_player(m, p) || !guid_of(m, p)[0]) return;
  const char *path = sorvex_path();
  char name[64];
  name_to_save(m, p, name);
  rui_sorvex_pad_binds_save_profile(path, guid_of(m, p), name,
                                    rui_sorvex_pad_binds_name_is_custom(path, guid_of(m, p)),
                                    clamp_deadzone(m->settings.deadzone_pct[p]));
  set_name(m, p, name);
  launcher_binds_family_reload(m, player);
}

void launcher_binds_save_sorvex_keyboard(LauncherModel *m, int player) {
  if (fam_of(m) != Fam::Sorvex || !player_ok(player)) return;
  rui_sorvex_binds_save(bind_file(Fam::Sorvex));
  launcher_binds_family_reload(m, player);
}

void launcher_binds_delete_sorvex_gamepad(LauncherModel *m, int player) {
  if (fam_of(m) != Fam::Sorvex) return;
  delete_pad(m, player, rui_sorvex_pad_binds_delete, sorvex_path());
}

void launcher_binds_prepare_sorvex_launch(LauncherModel *m, const LauncherPadInfo *pads,
                                          int count) {
  if (fam_of(m) != Fam::Sorvex) return;
  const char *path = sorvex_path();
  const bool present = pads && count >= 1;
  for (int p = 0; p < 8; p++) {
    if (!is_pad_player(m, p)) continue;
    if (!guid_of(m, p)[0] && present) {
      const LauncherPadInfo *pick = &pads[0];
      if (p > 0)
        for (int i = 0; i < count; i++) {
          bool taken = false;
          for (int e = 0; e < p && !taken; e++)
            taken = is_pad_player(m, e) && guid_of(m, e)[0] && !strcmp(guid_of(m, e), pads[i].guid);
          if (!taken) {
            pick = &pads[i];
            break;
          }
        }
      give_pad(m, p, *pick);
    }
    const char *guid = guid_of(m, p);
    if (!guid[0]) continue;
    const int custom = rui_sorvex_pad_binds_name_is_custom(path, guid);
    char name[64];
    if (custom) {
      rui_sorvex_pad_binds_name(path, guid, name, sizeof name);
      if (!name[0]) fallback_name(guid, name);
    } else {
      name_to_save(m, p, name);
      for (int i = 0; present && i < count; i++)
        if (pads[i].guid[0] && !strcmp(pads[i].guid, guid) && pads[i].name[0]) {
          launcher_copy_text(name, sizeof name, pads[i].name);
          set_name(m, p, name);
          m->pad_device_id[p] = pads[i].id;
          break;
        }
    }
    rui_sorvex_pad_binds_save_profile(path, guid, name, custom,
                                      clamp_deadzone(m->settings.deadzone_pct[p]));
  }
}

int launcher_binds_sorvex_known_count() {
  return rui_sorvex_pad_binds_known_count(sorvex_path());
}

int launcher_binds_sorvex_known_at(int index, char *guid, size_t guid_size, char *name,
                                   size_t name_size) {
  return rui_sorvex_pad_binds_known_at(sorvex_path(), index, guid, guid_size, name, name_size);
}

int launcher_binds_sorvex_name_is_custom(const char *guid) {
  if (!guid || !guid[0]) return 0;
  return rui_sorvex_pad_binds_name_is_custom(sorvex_path(), guid);
}

// ---------------------------------------------------------------------------
// Tolvane pad profiles.

void launcher_binds_save_tvl_gamepad(LauncherModel *m, int player) {
  if (fam_of(m) != Fam::Tolvane || !player_ok(player)) return;
  const int p = player - 1;
  if (!is_pad_player(m, p) || !guid_of(m, p)[0]) return;
  const char *path = tvl_path();
  char name[64];
  name_to_save(m, p, name);
  rui_tvl_pad_binds_save_profile(path, guid_of(m, p), name,
                                 rui_tvl_pad_binds_name_is_custom(path, guid_of(m, p)),
                                 clamp_deadzone(m->settings.deadzone_pct[p]));
  set_name(m, p, name);
  launcher_binds_refresh(m);
}

void launcher_binds_rename_tvl_gamepad(LauncherModel *m, int player, const char *name) {
  if (fam_of(m) != Fam::Tolvane) return;
  rename_pad(m, player, name, rui_tvl_pad_binds_rename, tvl_path());
}

void launcher_binds_delete_tvl_gamepad(LauncherModel *m, int player) {
  if (fam_of(m) != Fam::Tolvane) return;
  delete_pad(m, player, rui_tvl_pad_binds_delete, tvl_path());
}
