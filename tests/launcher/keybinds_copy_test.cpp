#include "launcher/keybinds.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace {
void reset_rows() {
  revozeui_keybinds_reset_player(1);
  revozeui_keybinds_reset_player(2);
}
}  // namespace

TEST(LauncherKeybinds, FreshFileHoldsBothPlayersWithSixteenKeys) {
  TempDir dir;
  reset_rows();
  testing::internal::CaptureStdout();
  revozeui_keybinds_init(dir.file("vexal").c_str());
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[Keybinds] Wrote " + dir.file("keybinds.ini") + "\n");
  const std::string text = dir.read("keybinds.ini");
  EXPECT_EQ(text.rfind("# Controller Keybinds\n# Edit values to customize.", 0), 0u);
  const std::string player1 =
      "[player1]\na       = X\nb       = Z\nx       = S\ny       = A\nl       = C\n"
      "r       = V\nstart   = Return\nselect  = Right Shift\nup      = Up\ndown    = Down\n"
      "left    = Left\nright   = Right\nl2      = Q\nr2      = E\nl3      = None\n"
      "r3      = None\n\n";
  const size_t at = text.find("[player1]");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(text.substr(at), player1 + "[player2]" + player1.substr(9));
  EXPECT_NE(text.find("harmless if unused.\n#\n# Both players"), std::string::npos);
}

TEST(LauncherKeybinds, ReadsPlayersOneAndTwoOnlyWithAliases) {
  TempDir dir;
  reset_rows();
  dir.write("keybinds.ini",
            "a = Q\n"  // before any section: ignored
            "[Player1]\nb = W\n"  // wrong case: ignored
            "[player1]\n  A =  Enter \nB = esc\nx = LShift\ny = lalt\nl = Mouse1\nr =\ngarbage\n"
            "select = None\n"
            "[player3]\na = T\n"
            "[player2]\nstart = F5\nl2 = Space\n");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  revozeui_keybinds_init(dir.file("cfg.ini").c_str());
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[Keybinds] Loaded " + dir.file("keybinds.ini") + "\n");
  // lalt, Mouse1 and the line without "=" are reported; "None" and an empty value are not.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[Keybinds] " + dir.file("keybinds.ini") +
                ": 3 line(s) name no key this file knows; those buttons are unbound\n");
  EXPECT_EQ(revozeui_keybinds_get_button(1, 7), 0);
  EXPECT_EQ(revozeui_keybinds_get_button(1, 0), 40);
  EXPECT_EQ(revozeui_keybinds_get_button(1, 1), 41);
  EXPECT_EQ(revozeui_keybinds_get_button(1, 2), 225);
  EXPECT_EQ(revozeui_keybinds_get_button(1, 3), 0);
  EXPECT_EQ(revozeui_keybinds_get_button(1, 4), 0);
  EXPECT_EQ(revozeui_keybinds_get_button(1, 5), 0);
  EXPECT_EQ(revozeui_keybinds_get_button(1, 6), 40);  // not mentioned: kept
  EXPECT_EQ(revozeui_keybinds_get_button(2, 6), SDL_SCANCODE_F5);
  EXPECT_EQ(revozeui_keybinds_get_button(2, 12), SDL_SCANCODE_SPACE);
  EXPECT_EQ(revozeui_keybinds_get_button(0, 0), 40);  // player 0 reads row 1
  EXPECT_EQ(revozeui_keybinds_get_button(3, 0), 40);
  EXPECT_EQ(revozeui_keybinds_get_button(1, 16), 0);
  EXPECT_STREQ(revozeui_keybinds_button_name(15), "r3");
  EXPECT_STREQ(revozeui_keybinds_button_name(16), "?");

  // A save writes only players 1 and 2 (player 3's section is gone), crash-safe.
  testing::internal::CaptureStdout();
  revozeui_keybinds_set_button(2, 0, SDL_SCANCODE_K);
  revozeui_keybinds_save();
  testing::internal::GetCapturedStdout();
  const std::string text = dir.read("keybinds.ini");
  EXPECT_EQ(text.find("[player3]"), std::string::npos);
  EXPECT_NE(text.find("[player2]\na       = K\n"), std::string::npos);
  EXPECT_NE(text.find("[player1]\na       = Return\nb       = Escape\n"), std::string::npos);
  EXPECT_FALSE(plat_is_regular_file(dir.file("keybinds.ini.tmp")));
}

TEST(LauncherKeybinds, PadMaskAndPathFallback) {
  reset_rows();
  uint8_t state[SDL_NUM_SCANCODES] = {};
  state[82] = 1;  // Up
  state[27] = 1;  // X -> A
  state[20] = 1;  // Q -> l2, not in the mask
  EXPECT_EQ(revozeui_keybinds_read_player(state, 1), 0x88);
  EXPECT_EQ(revozeui_keybinds_read_player(nullptr, 1), 0);
  revozeui_keybinds_set_button(2, 7, 0);  // select unbound never reads as held
  state[0] = 1;
  EXPECT_EQ(revozeui_keybinds_read_player(state, 2) & 0x200, 0);
}
