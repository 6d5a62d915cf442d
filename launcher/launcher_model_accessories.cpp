// Accessories and side content of the launcher model: the battery save
// (import and clear, each keeping the previous save as "<save>.bak"), the
// MSU-1 pack, the audio device, the HD pack, integer scaling, the virtual
// stylus, the solar sensor, the multitap, the Cart Cradle adapter ports and
// the Lumrod light gun. Operations behind a host offer do nothing while
// the offer is clear.
#include <cstring>
#include <string>
#include <vector>

#include "launcher/launcher_binds.h"
#include "launcher/launcher_discs.h"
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

// --- Multitap -------------------------------------------------------------------

int launcher_model_multitap_available(const LauncherModel *m) {
  return m && m->max_players > 2 && is_sorvex(m) ? 1 : 0;
}

int launcher_model_multitap_enabled(const LauncherModel *m) {
  return launcher_model_multitap_available(m) && m->settings.multitap ? 1 : 0;
}

void launcher_model_toggle_multitap(LauncherModel *m) {
  if (!launcher_model_multitap_available(m)) return;
  m->settings.multitap = m->settings.multitap ? 0 : 1;
  // The player shown in the Controller view must stay one that can be seen.
  const int visible = launcher_model_visible_player_count(m);
  if (m->config_player >= visible) m->config_player = visible - 1;
}

int launcher_model_multitap_analog_available(const LauncherModel *m) {
  if (!m || m->max_players <= 2 || !is_sorvex(m)) return 0;
  return !m->pad_mode_offered && m->default_pad_mode == 2 ? 0 : 1;
}

int launcher_model_multitap_analog_enabled(const LauncherModel *m) {
  return launcher_model_multitap_analog_available(m) && m->settings.multitap_analog ? 1 : 0;
}

void launcher_model_toggle_multitap_analog(LauncherModel *m) {
  if (!launcher_model_multitap_analog_available(m)) return;
  m->settings.multitap_analog = m->settings.multitap_analog ? 0 : 1;
}

// --- Cart Cradle ------------------------------------------------------------------

int launcher_model_cradle_ports(const LauncherModel *m) {
  if (!m) return 0;
  int n = clamp(m->max_players, 1, 8);
  if (is_sorvex(m) && n > 2 && !m->settings.multitap) n = 2;
  if (!(m->profile && m->profile->ccradle_capable)) n = n < m->ccradle_ports ? n : m->ccradle_ports;
  return clamp(n, 0, 4);
}

namespace {
bool port_ok(const LauncherModel *m, int port) {
  return m && port >= 0 && port < launcher_model_cradle_ports(m);
}
}  // namespace

void launcher_model_set_ccradle_rom(LauncherModel *m, int port, const char *path) {
  if (!port_ok(m, port)) return;
  safe_copy(m->settings.ccradle_rom_path[port], sizeof m->settings.ccradle_rom_path[port], path);
  if (m->settings.ccradle_rom_path[port][0]) m->settings.ccradle_state[port] = 1;
  lm_inspect_ccradle(m, port);
}

void launcher_model_set_ccradle_save(LauncherModel *m, int port, const char *path) {
  if (!port_ok(m, port)) return;
  safe_copy(m->settings.ccradle_save_path[port], sizeof m->settings.ccradle_save_path[port], path);
  lm_inspect_ccradle(m, port);
}

void launcher_model_clear_ccradle(LauncherModel *m, int port) {
  if (!port_ok(m, port)) return;
  m->settings.ccradle_rom_path[port][0] = 0;
  m->settings.ccradle_save_path[port][0] = 0;
  m->settings.ccradle_state[port] = 0;
  lm_inspect_ccradle(m, port);
}

int launcher_model_ccradle_enabled(const LauncherModel *m, int port) {
  if (!port_ok(m, port)) return 0;
  const int32_t state = m->settings.ccradle_state[port];
  if (state == 1) return 1;
  if (state == -1) return 0;
  return m->settings.ccradle_rom_path[port][0] ? 1 : 0;
}

void launcher_model_toggle_ccradle(LauncherModel *m, int port) {
  if (!port_ok(m, port)) return;
  m->settings.ccradle_state[port] = launcher_model_ccradle_enabled(m, port) ? -1 : 1;
}

// --- Lumrod light gun ---------------------------------------------------------------

namespace {
// Hosts that keep input options in the settings hold per-game overrides there;
// the others keep both options in the bind file.
void store_lumrod(LauncherModel *m, int32_t *override_field, bool now_on) {
  if (m->binds_in_settings)
    *override_field = now_on ? 1 : -1;
  else
    launcher_binds_set_lumrod(m->lumrod_mouse_aim, m->lumrod_show_crosshair);
}
}  // namespace

void launcher_model_toggle_lumrod_mouse(LauncherModel *m) {
  if (!m || !m->lumrod_offered) return;
  m->lumrod_mouse_aim = m->lumrod_mouse_aim ? 0 : 1;
  store_lumrod(m, &m->settings.lumrod_mouse, m->lumrod_mouse_aim);
}

void launcher_model_toggle_lumrod_crosshair(LauncherModel *m) {
  if (!m || !m->lumrod_offered) return;
  m->lumrod_show_crosshair = m->lumrod_show_crosshair ? 0 : 1;
  store_lumrod(m, &m->settings.lumrod_crosshair, m->lumrod_show_crosshair);
}
