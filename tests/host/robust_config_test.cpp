// Damaged config.ini text (with nested includes) and keybinds.ini: every
// mutated file is parsed or warned about, never a fault.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/config.h"
#include "host/keybinds.h"
#include "support/mutator.h"
#include "support/temp_dir.h"

namespace {

std::string default_config(const TempDir &dir) {
  const std::string path = dir.file("default.ini");
  testing::internal::CaptureStdout();
  ConfigWriteDefaultIfMissing(path.c_str());
  testing::internal::GetCapturedStdout();
  FILE *f = fopen(path.c_str(), "rb");
  std::string text;
  char buf[4096];
  size_t n;
  while (f && (n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  if (f) fclose(f);
  return text;
}

// Parses a config file and returns what it said on stderr.
std::string parse_quietly(const std::string &path) {
  ConfigResetAll();
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  ParseConfigFile(path.c_str());
  ConfigReloadKeyMap(path.c_str());
  testing::internal::GetCapturedStdout();
  const std::string said = testing::internal::GetCapturedStderr();
  for (int32_t k : {int32_t('a'), int32_t(SDLK_F1), int32_t(SDLK_UP)}) FindCmdForSdlKey(k, 0);
  for (int b = 0; b < 40; b++) FindCmdForGamepadButton(b, 0xFFFFFFFFu);
  ConfigNormalizeRanges(&g_config);
  return said;
}

TEST(RobustConfig, MutatedIniTextWithIncludes) {
  TempDir dir;
  const std::string base = default_config(dir);
  ASSERT_FALSE(base.empty());
  const std::string extra =
      "[KeyMap]\nTurbo = Shift+Alt+ctrl+t, F1,,F3\nLoad = F11, Bogus\n"
      "[GamepadMap]\nControls = A, B, L+R+Start\n[Graphics]\nWindowSize = 1280x720\n"
      "Shader = \"shaders/x.glslp\"\n[Sound]\nMsu1Dir = msu\n";
  Mutator m(0xC0F16);
  for (int i = 0; i < 400; i++) {
    // The main file includes a second file, which includes a third (and
    // sometimes itself), each mutated on its own.
    dir.write("inc2.ini", m.mutate(extra + "!include inc2.ini\n"));
    dir.write("inc1.ini", m.mutate("[General]\n!include \"inc2.ini\"\n" + extra));
    const std::string main = m.mutate(base + "!include inc1.ini\n" + extra);
    parse_quietly(dir.write("config.ini", main));
    size_t out_len = 0;
    char *rewritten = ConfigRewriteText(main.data(), main.size(), &out_len);
    free(rewritten);
  }
  ConfigResetAll();
}

std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(text.substr(at, nl - at));
  if (at < text.size()) lines.push_back(text.substr(at));
  return lines;
}

TEST(RobustConfig, SelfIncludeAndOverlongLinesEnd) {
  TempDir dir;
  // A file including itself is refused once per include line, naming it.
  const std::string loop =
      dir.write("loop.ini", "[General]\n!include loop.ini\n!include \"loop.ini\n");
  std::vector<std::string> said = lines_of(parse_quietly(loop));
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0], loop + ":2: Can't include '" + loop + "': the file is already being read");
  EXPECT_EQ(said[1], loop + ":3: Can't include '" + loop + "': the file is already being read");

  // Overlong lines: the section, the key and the include are each refused once.
  const std::string long_ini = dir.write(
      "long.ini", "[" + std::string(100000, 'K') + "]\n[KeyMap]\n" + std::string(70000, 'x') + "=" +
                      std::string(70000, ',') + "\n!include " + std::string(5000, 'p') + "\n");
  said = lines_of(parse_quietly(long_ini));
  ASSERT_EQ(said.size(), 3u);
  EXPECT_EQ(said[0], long_ini + ":1: Invalid .ini section [" + std::string(100000, 'K') + "]");
  EXPECT_EQ(said[1], long_ini + ":3: Can't parse '" + std::string(70000, 'x') + "'");
  EXPECT_EQ(said[2], "Warning: Unable to read " + dir.file(std::string(5000, 'p')));

  // A NUL ends its line's text: the key without "=" is refused.
  const std::string nul = dir.write("nul.ini", std::string("[General]\nAutosave\0=1\n\0\0", 24));
  EXPECT_EQ(parse_quietly(nul), nul + ":2: Expecting 'key=value'\n");
  ConfigResetAll();
}

TEST(RobustKeybinds, MutatedKeybindsIni) {
  TempDir dir;
  const std::string exe = dir.file("vexal");
  testing::internal::CaptureStdout();
  keybinds_init(exe.c_str());  // writes the default file
  keybinds_set_button(3, 2, SDL_SCANCODE_Q);
  keybinds_save();
  testing::internal::GetCapturedStdout();
  const std::string ini = dir.file("keybinds.ini");
  FILE *f = fopen(ini.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string good;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) good.append(buf, n);
  fclose(f);
  ASSERT_NE(good.find("[player"), std::string::npos);
  std::vector<uint8_t> keys(SDL_NUM_SCANCODES, 1);
  Mutator m(0x6B);
  for (int i = 0; i < 400; i++) {
    std::string text = m.mutate(good);
    if (i % 10 == 0) text += "[player999999999999]\nA = Q\n[player-3]\nB = \xFF\xFE\n";
    dir.write("keybinds.ini", text);
    testing::internal::CaptureStdout();
    keybinds_init(exe.c_str());
    testing::internal::GetCapturedStdout();
    for (int p = -1; p < 10; p++) {
      keybinds_read_player(keys.data(), p);
      keybinds_read_player_runner(keys.data(), p);
      for (int b = -1; b <= keybinds_button_count(); b++) keybinds_get_button(p, b);
    }
  }
}

}  // namespace

namespace {

// Regression: a keybinds.ini that was a named pipe made the start wait for a
// writer forever. Such a file, or a directory there, is left alone.
TEST(RobustKeybinds, APipeOrDirectoryIsLeftAloneAndDefaultsApply) {
  TempDir dir;
  const std::string exe = dir.file("vexal");
  for (bool pipe : {true, false}) {
    const std::string ini = dir.file("keybinds.ini");
    std::filesystem::remove_all(ini);
    if (pipe) {
      ASSERT_EQ(mkfifo(ini.c_str(), 0600), 0);
    } else {
      std::filesystem::create_directories(ini);
    }
    testing::internal::CaptureStdout();
    keybinds_init(exe.c_str());
    testing::internal::GetCapturedStdout();
    EXPECT_NE(keybinds_get_button(0, 0), 0u);
    EXPECT_EQ(std::filesystem::is_fifo(ini), pipe);
  }
}

TEST(RobustConfig, IncludesOfPipesDevicesAndDirectoriesAreSkipped) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("pipe.ini").c_str(), 0600), 0);
  std::filesystem::create_directories(dir.file("sub.ini"));
  parse_quietly(dir.write("config.ini",
                          "[General]\n!include pipe.ini\n!include /dev/zero\n!include sub.ini\n"
                          "Autosave = 1\n"));
  EXPECT_EQ(g_config.autosave, 1);
  ConfigResetAll();
}

}  // namespace
