#include "host/launcher_start.h"

#include <cstdio>
#include <cstring>

#include "host/config.h"
#include "host/host_report.h"
#include "host/launcher.h"
#include "launcher/launcher_entry.h"

namespace {
const char kMsu1Help[] =
    "Plays the game's music from an MSU-1 pack: PCM track files in the folder below, named "
    "after the ROM.";
}

void launcher_settings_from_host(const Config &c, launcher_settings *s) {
  memset(s, 0, sizeof *s);
  s->output_method = c.output_method;
  s->window_scale = c.window_scale ? c.window_scale : 2;
  s->fullscreen = c.fullscreen;
  s->ignore_aspect_ratio = c.ignore_aspect_ratio;
  s->linear_filtering = c.linear_filtering;
  s->widescreen_host_word = 1;
  s->enable_audio = c.enable_audio;
  s->audio_freq = int32_t(c.audio_freq);
  s->volume = 100;
  s->player_source[0] = 1 + (c.enable_gamepad1 ? 1 : 0);
  s->player_source[1] = 2 * (c.enable_gamepad2 ? 1 : 0);
  s->deadzone_pct[0] = s->deadzone_pct[1] = c.gamepad_deadzone * 100 / 32767;
  s->skip_launcher = c.skip_launcher;
  s->msu1_enabled = c.msu1_enabled;
  snprintf(s->msu1_dir, sizeof s->msu1_dir, "%.511s", c.msu1_dir);
  s->adaptive_view = c.widescreen;
}

void launcher_settings_to_host(const launcher_settings &s, Config *c) {
  c->output_method = uint8_t(s.output_method);
  c->window_scale = uint8_t(s.window_scale);
  c->fullscreen = uint8_t(s.fullscreen);
  c->ignore_aspect_ratio = uint8_t(s.ignore_aspect_ratio);
  c->linear_filtering = uint8_t(s.linear_filtering);
  c->widescreen = uint8_t(s.adaptive_view ? 1 : 0);
  c->enable_gamepad1 = s.player_source[0] == 2;
  c->enable_gamepad2 = s.player_source[1] == 2;
  c->audio_freq = uint32_t(s.audio_freq);
  c->gamepad_deadzone = s.deadzone_pct[0] * 32767 / 100;
  c->skip_launcher = uint8_t(s.skip_launcher ? 1 : 0);
  c->msu1_enabled = uint8_t(s.msu1_enabled ? 1 : 0);
  snprintf(c->msu1_dir, sizeof c->msu1_dir, "%s", s.msu1_dir);
  c->enable_audio = 1;  // the launcher offers no switch for it
}

void launcher_config_for_host(const LauncherStartRequest &r, launcher_config *c) {
  memset(c, 0, sizeof *c);
  c->game_title = r.game_title;
  c->game_region = "(USA)";
  // The program knows its ROM by SHA-256 only; no CRC-32 is asked for.
  c->has_rom_crc32 = 0;
  c->rom_sha256 = r.rom_sha256;
  c->has_rom_sha256 = r.rom_sha256 ? 1 : 0;
  c->max_players = 1;
  c->msu1_offered = 1;
  c->msu1_help = kMsu1Help;
  c->sram_path = "saves/save.srm";
  c->system_name = "VEXAL";
  c->content_noun = "ROM";
  c->config_path = r.config_path;
  c->mod_provider = r.mods;
}

LauncherStart host_run_launcher(const LauncherStartRequest &r, char *rom_out,
                                size_t rom_out_size) {
  launcher_settings settings;
  launcher_settings_from_host(g_config, &settings);
  launcher_config config;
  launcher_config_for_host(r, &config);
  char title[256];
  snprintf(title, sizeof title, "%s \xE2\x80\x94 Launcher", r.game_title);
  char out[512] = "";
  const int result =
      revoze_launcher_run_window(title, &settings, &config, ".", r.known_rom, out, sizeof out);
  host_report_breadcrumb("launcher result %d", result);
  if (result == kLauncherRunQuit) return LauncherStart::Quit;
  if (result != kLauncherRunPlay) return LauncherStart::OwnRomSearch;
  launcher_settings_to_host(settings, &g_config);
  WriteConfigFile(r.config_path);
  ConfigReloadKeyMap(r.config_path);
  if (!out[0]) return LauncherStart::OwnRomSearch;
  vididudurav_rom_cache_write(out);
  snprintf(rom_out, rom_out_size, "%s", out);
  return LauncherStart::Play;
}
