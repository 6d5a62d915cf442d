// The host's side of the launcher: the records it fills and what it takes back.
#include <gtest/gtest.h>

#include <cstring>

#include "host/config.h"
#include "host/launcher_start.h"
#include "launcher/launcher_entry.h"

namespace {
TEST(LauncherStart, SettingsFromTheHostRecord) {
  Config c;
  memset(&c, 0, sizeof c);
  c.output_method = 2;
  c.window_scale = 0;
  c.fullscreen = 1;
  c.linear_filtering = 1;
  c.widescreen = 1;
  c.enable_audio = 1;
  c.audio_freq = 48000;
  c.enable_gamepad1 = 1;
  c.enable_gamepad2 = 0;
  c.gamepad_deadzone = 10000;
  c.skip_launcher = 1;
  c.msu1_enabled = 1;
  snprintf(c.msu1_dir, sizeof c.msu1_dir, "msu");
  launcher_settings s;
  launcher_settings_from_host(c, &s);
  EXPECT_EQ(s.output_method, 2);
  EXPECT_EQ(s.window_scale, 2);
  EXPECT_EQ(s.fullscreen, 1);
  EXPECT_EQ(s.linear_filtering, 1);
  EXPECT_EQ(s.widescreen, 0);
  EXPECT_EQ(s.adaptive_view, 1);
  EXPECT_EQ(s.widescreen_host_word, 1);
  EXPECT_EQ(s.audio_freq, 48000);
  EXPECT_EQ(s.volume, 100);
  EXPECT_EQ(s.player_source[0], 2);
  EXPECT_EQ(s.player_source[1], 0);
  EXPECT_EQ(s.deadzone_pct[0], 30);
  EXPECT_EQ(s.deadzone_pct[1], 30);
  EXPECT_EQ(s.skip_launcher, 1);
  EXPECT_STREQ(s.msu1_dir, "msu");
}

TEST(LauncherStart, SettingsBackIntoTheHostRecord) {
  Config c;
  memset(&c, 0, sizeof c);
  launcher_settings s;
  memset(&s, 0, sizeof s);
  s.window_scale = 3;
  s.player_source[0] = 1;
  s.player_source[1] = 2;
  s.deadzone_pct[0] = 50;
  s.adaptive_view = 1;
  s.enable_audio = 0;
  s.audio_freq = 32000;
  s.msu1_enabled = 1;
  snprintf(s.msu1_dir, sizeof s.msu1_dir, "packs");
  launcher_settings_to_host(s, &c);
  EXPECT_EQ(c.window_scale, 3);
  EXPECT_EQ(c.enable_gamepad1, 0);
  EXPECT_EQ(c.enable_gamepad2, 1);
  EXPECT_EQ(c.gamepad_deadzone, 16383);
  EXPECT_EQ(c.widescreen, 1);
  EXPECT_EQ(c.enable_audio, 1);  // audio is on whatever the launcher says
  EXPECT_EQ(c.audio_freq, 32000u);
  EXPECT_STREQ(c.msu1_dir, "packs");
}

TEST(LauncherStart, ConfigurationRecordOfThisHost) {
  static const uint8_t kDigest[1][32] = {{7}};
  const LauncherStartRequest r = {"Game", "/x/config.ini", "", kDigest, nullptr};
  launcher_config c;
  launcher_config_for_host(r, &c);
  EXPECT_STREQ(c.game_title, "Game");
  EXPECT_STREQ(c.game_region, "(USA)");
  EXPECT_EQ(c.has_rom_sha256, 1u);
  EXPECT_EQ(c.rom_sha256, kDigest);
  EXPECT_EQ(c.max_players, 1);
  EXPECT_EQ(c.msu1_offered, 1);
  EXPECT_NE(c.msu1_help, nullptr);
  EXPECT_STREQ(c.sram_path, "saves/save.srm");
  EXPECT_STREQ(c.system_name, "VEXAL");
  EXPECT_STREQ(c.content_noun, "ROM");
  EXPECT_STREQ(c.config_path, "/x/config.ini");
  EXPECT_EQ(c.platform_key, nullptr);
  EXPECT_EQ(c.bind_path, nullptr);
  EXPECT_EQ(c.netplay_callbacks, nullptr);
}

TEST(LauncherStart, WithoutScreensTheHostSearchesItself) {
  launcher_set_frame_loop(nullptr);
  const LauncherStartRequest r = {"Game", "config.ini", "", nullptr, nullptr};
  char rom[512] = "untouched";
  EXPECT_EQ(host_run_launcher(r, rom, sizeof rom), LauncherStart::OwnRomSearch);
  EXPECT_STREQ(rom, "untouched");
}
}  // namespace
