#include "host/keybinds.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {
class Keybinds : public testing::Test {
 protected:
  void SetUp() override {
    dir = tmp.path();
    ini = dir / "keybinds.ini";
  }
  void write(const std::string &text) { std::ofstream(ini, std::ios::binary) << text; }
  std::string read(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void init() {
    testing::internal::CaptureStdout();
    keybinds_init((dir / "vexal").c_str());
    out = testing::internal::GetCapturedStdout();
  }
  TempDir tmp;  // removed after each test
  fs::path dir, ini;
  std::string out;
};

const std::string kHeader =
    "# Vexal Controller Keybinds\n"
    "# Edit values to customize. Restart the game to apply.\n"
    "# Use SDL key names. Common: A B C ... Z, 0-9, F1-F12, Up Down Left Right,\n"
    "# Return, Tab, Space, Left Shift, Right Shift, Left Ctrl, Right Ctrl,\n"
    "# Backspace, Escape, Backslash. Use \"None\" to leave a button unbound.\n"
    "#\n"
    "# Both players default to the same keys. Only a player whose Input\n"
    "# source is Keyboard reads them, so this is not a conflict unless you\n"
    "# put BOTH players on the keyboard -- rebind one if you do.\n"
    "\n";

const std::string kDefaultSection =
    "a       = X\n"
    "b       = Z\n"
    "x       = S\n"
    "y       = A\n"
    "l       = C\n"
    "r       = V\n"
    "start   = Return\n"
    "select  = Right Shift\n"
    "up      = Up\n"
    "down    = Down\n"
    "left    = Left\n"
    "right   = Right\n"
    "\n";
}  // namespace

TEST_F(Keybinds, MissingFileIsWrittenFromDefaults) {
  init();
  EXPECT_EQ(out, "[Keybinds] Wrote " + ini.string() + "\n");
  EXPECT_EQ(read(ini), kHeader + "[player1]\n" + kDefaultSection + "[player2]\n" + kDefaultSection);
  EXPECT_EQ(keybinds_get_button(1, 0), uint32_t(SDL_SCANCODE_X));
  EXPECT_EQ(keybinds_get_button(3, 0), 0u);
}

TEST_F(Keybinds, ParsesSectionsKeysValuesAndAliases) {
  write(
      "; comment\n"
      "a = Q\n"  // before any section: ignored
      "[Player1]\nb = Q\n"
      "[player1]  \n"
      "  A = Space  \n"
      "Start = F1 ; not a comment\n"
      "SELECT =\n"
      "up = None\n"
      "down = lshift\n"
      "left = ESC\n"
      "bogus = Q\n"
      "no equals here\n"
      "[player5]\n"
      "[player9]\nx = Q\n"
      "[player0]\ny = Q\n"
      "[player2]\nr = Keypad 5\nl = nosuchkey\n");
  init();
  EXPECT_EQ(out, "[Keybinds] Loaded " + ini.string() + "\n");
  EXPECT_EQ(keybinds_get_button(1, 0), uint32_t(SDL_SCANCODE_SPACE));
  EXPECT_EQ(keybinds_get_button(1, 1), uint32_t(SDL_SCANCODE_Z));  // [Player1] bound nothing
  EXPECT_EQ(keybinds_get_button(1, 6), 0u);                        // "F1 ; not a comment"
  EXPECT_EQ(keybinds_get_button(1, 7), 0u);
  EXPECT_EQ(keybinds_get_button(1, 8), 0u);
  EXPECT_EQ(keybinds_get_button(1, 9), 225u);
  EXPECT_EQ(keybinds_get_button(1, 10), 41u);
  EXPECT_EQ(keybinds_get_button(1, 2), uint32_t(SDL_SCANCODE_S));
  EXPECT_EQ(keybinds_get_button(2, 5), uint32_t(SDL_SCANCODE_KP_5));
  EXPECT_EQ(keybinds_get_button(2, 4), 0u);
  for (int p = 3; p <= 8; ++p)
    for (int b = 0; b < 12; ++b) EXPECT_EQ(keybinds_get_button(p, b), 0u);
  keybinds_save();
  std::string text = read(ini);
  EXPECT_NE(text.find("[player5]\na       = None\n"), std::string::npos);
  EXPECT_EQ(text.find("[player3]"), std::string::npos);
  EXPECT_NE(text.find("down    = Left Shift\n"), std::string::npos);
  EXPECT_NE(read(ini.string() + ".bak").find("[player9]"), std::string::npos);
}

TEST_F(Keybinds, EightPlayersRoundTrip) {
  init();
  for (int p = 1; p <= 8; ++p)
    for (int b = 0; b < 12; ++b)
      keybinds_set_button(p, b, uint32_t(SDL_SCANCODE_A + (p * 12 + b) % 26));
  keybinds_set_button(6, 3, 0);
  uint32_t before[8][12];
  std::memcpy(before, keybinds_get(), sizeof before);
  testing::internal::CaptureStdout();
  keybinds_save();
  testing::internal::GetCapturedStdout();
  for (int p = 1; p <= 8; ++p) keybinds_reset_player(p);
  init();
  EXPECT_EQ(std::memcmp(before, keybinds_get(), sizeof before), 0);
}

TEST_F(Keybinds, PlayerNumbersAndIndices) {
  init();
  keybinds_set_button(0, 0, SDL_SCANCODE_Q);
  EXPECT_EQ(keybinds_get_button(1, 0), uint32_t(SDL_SCANCODE_Q));
  EXPECT_EQ(keybinds_get_button(9, 0), uint32_t(SDL_SCANCODE_Q));
  EXPECT_EQ(keybinds_get_button(-4, 0), uint32_t(SDL_SCANCODE_Q));
  keybinds_reset_player(9);
  EXPECT_EQ(keybinds_get_button(1, 0), uint32_t(SDL_SCANCODE_X));
  keybinds_set_button(1, 12, SDL_SCANCODE_Q);
  EXPECT_EQ(keybinds_get_button(1, 12), 0u);
  EXPECT_STREQ(keybinds_button_name(12), "?");
  EXPECT_STREQ(keybinds_button_name(-1), "?");
  EXPECT_STREQ(keybinds_button_name(7), "select");
  EXPECT_EQ(keybinds_button_count(), 12);
  keybinds_set_button(4, 0, SDL_SCANCODE_Q);
  keybinds_reset_player(4);
  EXPECT_EQ(keybinds_get_button(4, 0), 0u);
}

TEST_F(Keybinds, ButtonMasks) {
  init();
  uint8_t keys[SDL_NUM_SCANCODES] = {};
  EXPECT_EQ(keybinds_read_player(nullptr, 1), 0);
  EXPECT_EQ(keybinds_read_player_runner(nullptr, 1), 0);
  keys[SDL_SCANCODE_X] = 1;
  keys[SDL_SCANCODE_RETURN] = 1;
  EXPECT_EQ(keybinds_read_player(keys, 1), 0x108);
  EXPECT_EQ(keybinds_read_player_runner(keys, 1), 0x108);
  keys[SDL_SCANCODE_X] = keys[SDL_SCANCODE_RETURN] = 0;
  keys[SDL_SCANCODE_Z] = 1;
  EXPECT_EQ(keybinds_read_player(keys, 1), 0x800);
  EXPECT_EQ(keybinds_read_player_runner(keys, 1), 0x001);
  EXPECT_EQ(keybinds_read_player(keys, 3), 0);  // unbound player
  // Every button: the two orders mirror one another.
  for (int b = 0; b < 12; ++b) {
    uint8_t one[SDL_NUM_SCANCODES] = {};
    one[keybinds_get_button(2, b)] = 1;
    uint16_t reg = keybinds_read_player(one, 2), serial = keybinds_read_player_runner(one, 2);
    ASSERT_EQ(__builtin_popcount(reg), 1);
    EXPECT_EQ(serial, 1u << (11 - __builtin_ctz(reg)));
  }
  keybinds_set_button(1, 0, 100000);  // outside SDL's table: never pressed, never read
  EXPECT_EQ(keybinds_read_player(keys, 1) & 0x008, 0);
}

TEST_F(Keybinds, PathWithoutFolderUsesWorkingDirectoryName) {
  // A long folder part falls back to "keybinds.ini" in the working directory.
  std::string long_dir = "/" + std::string(600, 'd') + "/exe";
  std::string cwd = fs::current_path();
  fs::current_path(dir);
  testing::internal::CaptureStdout();
  keybinds_init(long_dir.c_str());
  std::string printed = testing::internal::GetCapturedStdout();
  fs::current_path(cwd);
  EXPECT_EQ(printed, "[Keybinds] Wrote keybinds.ini\n");
  EXPECT_TRUE(fs::exists(ini));
}
