// Accessories and side content of the launcher model: the battery save
// (import and clear, each keeping the previous save as "<save>.bak"), the
// MSU-1 pack, the audio device, the HD pack, integer scaling, the virtual
// stylus and the solar sensor. Operations behind a host offer do nothing while
// the offer is clear.
#include <cstring>
#include <string>
#include <vector>

#include "launcher/launcher_model_content.h"
#include "platform/fs.h"

namespace {
int clamp(int v, int lo, int hi) {
  return v < lo ? lo : v > hi ? hi : v;
}

bool is_sorvex(const LauncherModel *m) {
  return m->profile && m->profile->key && lps_streq_ci(m->profile->key, "sorvex");
}

// Blanks and tabs removed at both ends, then cut to the field.
void set_trimmed(char *field, size_t size, const char *text) {
  if (!text) {
    field[0] = 0;
    return;
  }
  while (*text == ' ' || *text == '\t') text++;
  size_t n = strlen(text);
  while (n && (text[n - 1] == ' ' || text[n - 1] == '\t')) n--;
  std::string t(text, n);
  safe_copy(field, size, t.c_str());
}
}  // namespace

int launcher_model_visible_player_count(const LauncherModel *m) {
  if (!m) return 1;
  int n = clamp(m->max_players, 1, 8);
  if (is_sorvex(m) && m->max_players > 2 && !m->settings.multitap) n = 2;
  return n;
}

int launcher_model_netplay_room_max_players(const LauncherModel *m, int lan) {
  if (!m) return 2;
  if (m->netplay_enabled && m->netplay_callbacks && m->netplay_callbacks->room_max_players) {
    int r = m->netplay_callbacks->room_max_players(m->netplay_callbacks->user_data, lan ? 1 : 0);
    if (r > 1) return r > 8 ? 8 : r;
  }
  return m->max_players > 1 ? (m->max_players > 8 ? 8 : m->max_players) : 2;
}

void launcher_model_set_audio_device(LauncherModel *m, const char *name) {
  if (!m) return;
  safe_copy(m->settings.audio_device, sizeof m->settings.audio_device, name);
}

const char *launcher_model_audio_device_label(const LauncherModel *m) {
  if (!m || !m->settings.audio_device[0]) return "(system default)";
  return m->settings.audio_device;
}

void launcher_model_import_sram(LauncherModel *m, const char *path) {
  if (!m || !m->sram_path || !m->sram_path[0] || !path || !path[0]) return;
  if (strlen(m->sram_path) + 4 > 599) return;
  std::vector<uint8_t> bytes;
  if (!plat_read_file(path, bytes)) return;
  // The replacement keeps the current save as "<save>.bak" (replacing an
  // older backup) and never leaves a half-copied save behind.
  plat_write_file_atomic(m->sram_path, bytes.data(), bytes.size(), true);
}

void launcher_model_clear_sram(LauncherModel *m) {
  if (!m || !m->sram_path || !m->sram_path[0] || !plat_is_regular_file(m->sram_path)) return;
  const std::string save = m->sram_path;
  // Moving the save onto its backup is the copy and the deletion in one step.
  plat_rename_replace(save, save + ".bak");
}

void launcher_model_toggle_msu1(LauncherModel *m) {
  if (!m || !m->msu1_offered) return;
  m->settings.msu1_enabled = !m->settings.msu1_enabled;
}

void launcher_model_set_msu1_dir(LauncherModel *m, const char *dir) {
  if (!m) return;
  safe_copy(m->settings.msu1_dir, sizeof m->settings.msu1_dir, dir);
}

void launcher_model_toggle_integer_scale(LauncherModel *m) {
  if (!m || !m->integer_scale_offered) return;
  m->settings.integer_scale = !m->settings.integer_scale;
}

void launcher_model_toggle_hdpack(LauncherModel *m) {
  if (!m || !m->hdpack_offered) return;
  m->settings.hdpack_enabled = !m->settings.hdpack_enabled;
}

void launcher_model_set_hdpack_dir(LauncherModel *m, const char *dir) {
  if (!m) return;
  safe_copy(m->settings.hdpack_dir, sizeof m->settings.hdpack_dir, dir);
}

int launcher_model_virtual_stylus_available(const LauncherModel *m) {
  return m && m->virtual_stylus_offered ? 1 : 0;
}

int launcher_model_virtual_stylus_enabled(const LauncherModel *m) {
  return m && m->virtual_stylus_offered && m->settings.virtual_stylus >= 0 ? 1 : 0;
}

void launcher_model_toggle_virtual_stylus(LauncherModel *m) {
  if (!m || !m->virtual_stylus_offered) return;
  m->settings.virtual_stylus = m->settings.virtual_stylus < 0 ? 1 : -1;
}

void launcher_model_set_solar_zip(LauncherModel *m, const char *text) {
  if (!m || !m->solar_offered) return;
  set_trimmed(m->settings.solar_zip, sizeof m->settings.solar_zip, text);
}

void launcher_model_set_solar_country(LauncherModel *m, const char *text) {
  if (!m || !m->solar_offered) return;
  set_trimmed(m->settings.solar_country, sizeof m->settings.solar_country, text);
}

void launcher_model_set_solar_source(LauncherModel *m, int source) {
  if (!m || !m->solar_offered) return;
  m->settings.solar_source = source ? 1 : 0;
}

void launcher_model_set_solar_manual_step(LauncherModel *m, int step) {
  if (!m || !m->solar_offered) return;
  m->settings.solar_manual_step = clamp(step, 0, 8);
}

void launcher_model_set_solar_full_sun(LauncherModel *m, int level) {
  if (!m || !m->solar_offered) return;
  m->settings.solar_full_sun = clamp(level, 300, 1200);
}
