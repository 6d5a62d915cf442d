// The launcher's keys of config.ini: the overlay on load and the write-back of
// only the changed keys.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "launcher/launcher_settings.h"
#include "launcher_test_util.h"
#include "support/temp_dir.h"

namespace {
TEST(SettingsLoad, ReadsTypedValuesAndKeepsWhatDoesNotConvert) {
  TempDir dir;
  const std::string path = dir.write(
      "config.ini",
      "WindowScale = 5\n"  // before any section: ignored
      "[Graphics]\n"
      "Fullscreen = 2 ; borderless\n"
      "OutputMethod = sdl-software\n"
      "LinearFiltering = TRUE\n"
      "IgnoreAspectRatio = 7\n"
      "VSync = FALSE\n"  // not offered by this host
      "[ Sound ]\n"
      "AudioFreq = 48000 # comment\n"
      "Volume = 101\n"
      "Msu1Dir = /packs/#1;x\n"
      "Msu1Enabled = true\n"
      "[Controller]\n"
      "GuidP1 = 030000005e040000\n"
      "SourceP2 = 2\n"
      "[GamepadMap]\n"
      "Deadzone = 25\n");
  launcher_config c = vexal_config(path);
  launcher_settings s = zero_settings();
  s.ignore_aspect_ratio = 1;
  s.volume = 40;
  s.vsync = 1;
  testing::internal::CaptureStderr();
  launcher_settings_load(&s, &c);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(s.window_scale, 0);
  EXPECT_EQ(s.fullscreen, 2);
  EXPECT_EQ(s.output_method, 1);
  EXPECT_EQ(s.linear_filtering, 1);
  EXPECT_EQ(s.ignore_aspect_ratio, 1);
  EXPECT_EQ(s.vsync, 1);
  EXPECT_EQ(s.audio_freq, 48000);
  EXPECT_EQ(s.volume, 40);
  EXPECT_STREQ(s.msu1_dir, "/packs/#1;x");
  EXPECT_EQ(s.msu1_enabled, 1);
  EXPECT_STREQ(s.pad_guid[0], "030000005e040000");
  EXPECT_EQ(s.player_source[1], 2);
  EXPECT_EQ(s.deadzone_pct[0], 25);
  // The two values that do not convert are named.
  EXPECT_NE(err.find("[Graphics] IgnoreAspectRatio = \"7\" is not a valid value"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("[Sound] Volume = \"101\" is not a valid value"), std::string::npos) << err;
}

TEST(SettingsLoad, RangeAndTypedWordsOfOfferedKeys) {
  TempDir dir;
  const std::string path = dir.write("config.ini",
                                     "[Graphics]\nFullscreen = 3\nVSync = on\nDisplayAspect = "
                                     "squareframe\n[Rewind]\nDepth = 600\nInterval = 61\n");
  launcher_config c = vexal_config(path);
  c.vsync_offered = 1;
  c.display_aspect_offered = 1;
  c.rewind_offered = 1;
  launcher_settings s = zero_settings();
  s.fullscreen = 1;
  s.vsync = 3;
  s.rewind_interval = 4;
  testing::internal::CaptureStderr();
  launcher_settings_load(&s, &c);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(s.fullscreen, 1);
  EXPECT_EQ(s.vsync, 3);
  EXPECT_EQ(s.aspect_index, 2);
  EXPECT_EQ(s.rewind_depth, 600);
  EXPECT_EQ(s.rewind_interval, 4);
}

TEST(SettingsLoad, StringLengthLimitAndOverlongLines) {
  TempDir dir;
  const std::string dir511(511, 'd'), dir512(512, 'e');
  std::string text = "[Sound]\nMsu1Dir = " + dir511 + "\n";
  launcher_config c = vexal_config(dir.write("config.ini", text));
  launcher_settings s = zero_settings();
  launcher_settings_load(&s, &c);
  EXPECT_EQ(std::string(s.msu1_dir), dir511);

  text = "[Sound]\nMsu1Dir = " + dir512 + "\nVolume = " + std::string(2100, '1') + "\nVolume = 7\n";
  c = vexal_config(dir.write("config.ini", text));
  s = zero_settings();
  launcher_settings_load(&s, &c);
  EXPECT_STREQ(s.msu1_dir, "");
  EXPECT_EQ(s.volume, 7);
}

TEST(SettingsLoad, OtherConsolesAndMissingFilesLoadNothing) {
  TempDir dir;
  const std::string path = dir.write("config.ini", "[Graphics]\nWindowScale = 4\n");
  launcher_config c = vexal_config(path);
  c.system_name = "SORVEX";
  launcher_settings s = zero_settings();
  launcher_settings_load(&s, &c);
  EXPECT_EQ(s.window_scale, 0);
  c = vexal_config(dir.file("absent.ini"));
  launcher_settings_load(&s, &c);
  EXPECT_EQ(s.window_scale, 0);
  EXPECT_EQ(launcher_settings_supported(nullptr), 0);
  c.system_name = "vexal";
  EXPECT_EQ(launcher_settings_supported(&c), 1);
}

TEST(SettingsLoad, UnreadableFileIsReportedAndTheSettingsStay) {
  TempDir dir;
  const std::string path = dir.file("config.ini");
  ASSERT_EQ(mkdir(path.c_str(), 0755), 0);  // a folder where the file should be
  launcher_config c = vexal_config(path);
  launcher_settings s = zero_settings();
  s.window_scale = 2;
  testing::internal::CaptureStderr();
  launcher_settings_load(&s, &c);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[launcher] cannot read " + path + "; the current settings stay"),
            std::string::npos)
      << err;
  EXPECT_EQ(s.window_scale, 2);
}

const char kUserFile[] =
    "; my settings\r\n"
    "[General]\n"
    "SkipLauncher = 0\n"
    "Autosave = 1   # keep\n"
    "\n"
    "[Graphics]\n"
    "WindowScale = 2\n"
    "# Fullscreen = 1\n"
    "Shader = crt.glsl\n"
    "\n"
    "[Sound]\n"
    "Volume = 100\n";

TEST(SettingsSave, NothingChangedWritesNothing) {
  TempDir dir;
  const std::string path = dir.write("config.ini", kUserFile);
  launcher_config c = vexal_config(path);
  launcher_settings s = zero_settings();
  launcher_settings_load(&s, &c);
  const launcher_settings snapshot = s;
  launcher_settings_save(&s, &snapshot, &c);
  EXPECT_EQ(dir.read("config.ini"), kUserFile);
  EXPECT_FALSE(plat_is_regular_file(path + ".bak"));
}

TEST(SettingsSave, OnlyChangedKeysAreWritten) {
  TempDir dir;
  const std::string path = dir.write("config.ini", kUserFile);
  launcher_config c = vexal_config(path);
  launcher_settings s = zero_settings();
  launcher_settings_load(&s, &c);
  const launcher_settings snapshot = s;
  s.window_scale = 3;
  s.fullscreen = 1;
  s.output_method = 2;
  s.skip_launcher = 1;
  s.player_source[0] = 2;
  s.volume = 250;                                   // out of range: not written
  snprintf(s.shader_path, sizeof s.shader_path, "x");  // not offered: not written
  snprintf(s.msu1_dir, sizeof s.msu1_dir, "a\nb");  // a line break: not written
  launcher_settings_save(&s, &snapshot, &c);
  EXPECT_EQ(dir.read("config.ini"),
            "; my settings\n"
            "[General]\n"
            "SkipLauncher = 1\n"
            "Autosave = 1   # keep\n"
            "\n"
            "[Graphics]\n"
            "WindowScale = 3\n"
            "Fullscreen = 1\n"
            "Shader = crt.glsl\n"
            "OutputMethod = OpenGL\n"
            "\n"
            "[Sound]\n"
            "Volume = 100\n"
            "\n"
            "[Controller]\n"
            "SourceP1 = 2\n"
            "\n"
            "[GamepadMap]\n"
            "EnableGamepad1 = true\n");
}

TEST(SettingsSave, TypedWordsAreWrittenBack) {
  TempDir dir;
  const std::string path = dir.write("config.ini", "[Graphics]\nVSync = FALSE\nDisplayAspect = squareframe\n");
  launcher_config c = vexal_config(path);
  c.vsync_offered = 1;
  c.display_aspect_offered = 1;
  launcher_settings s = zero_settings();
  launcher_settings_load(&s, &c);
  ASSERT_EQ(s.vsync, 2);
  ASSERT_EQ(s.aspect_index, 2);
  launcher_settings snapshot = s;
  snapshot.vsync = 1;
  snapshot.aspect_index = 0;
  launcher_settings_save(&s, &snapshot, &c);
  EXPECT_EQ(dir.read("config.ini"), "[Graphics]\nVSync = 0\nDisplayAspect = 1:1\n");
}

TEST(SettingsSave, OtherConsoleLeavesTheFileAlone) {
  TempDir dir;
  const std::string path = dir.write("config.ini", kUserFile);
  launcher_config c = vexal_config(path);
  c.system_name = "TOLVANE";
  launcher_settings s = zero_settings(), snapshot = zero_settings();
  s.window_scale = 4;
  launcher_settings_save(&s, &snapshot, &c);
  EXPECT_EQ(dir.read("config.ini"), kUserFile);
}
}  // namespace
