#include "launcher/pellor_binds.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace {
class PellorBinds : public testing::Test {
 protected:
  std::string path() const { return dir.file("keybinds.ini"); }
  void init() { rui_pellor_binds_init(path().c_str()); }
  int32_t key(int player, int button) {
    return rui_pellor_binds_get(path().c_str(), player, button);
  }
  TempDir dir;
};
}  // namespace

TEST_F(PellorBinds, NewFileHoldsTwoPlayersLumrodCameraAndGamepads) {
  init();
  const std::string t = dir.read("keybinds.ini");
  EXPECT_EQ(t.find("# Pellor Controller Keybinds\n# Edit key names to customize. Use SDL key "
                   "names.\n"),
            0u);
  EXPECT_NE(t.find("Left Shift, Right Shift\n\n[player1]\na = Z\nb = X\nselect = \\\n"
                   "start = Return\nup = Up\ndown = Down\nleft = Left\nright = Right\n\n"
                   "[player2]\na = K\nb = L\nselect = Right Shift\nstart = \\\nup = W\n"
                   "down = S\nleft = A\nright = D\n\n[lumrod]\n"),
            std::string::npos);
  EXPECT_NE(t.find("aim.  Set false to disable.\nmouse = true\n"), std::string::npos);
  EXPECT_NE(t.find("crosshair = true\n\n[camera]\n"), std::string::npos);
  EXPECT_NE(t.find("\nlook_up = Keypad 8\nlook_down = Keypad 2\n"), std::string::npos);
  EXPECT_NE(t.find("\ntoggle = Keypad 0\n\n# Gamepad bindings"), std::string::npos);
  EXPECT_NE(t.find("[gamepad1]\na = a,b\nb = x,y\nselect = back\nstart = start\nup = dpup\n"
                   "down = dpdown\nleft = dpleft\nright = dpright\ndeadzone = 16000\n"
                   "analog = true\n\n[gamepad2]\n"),
            std::string::npos);
  EXPECT_EQ(t.find("[player3]"), std::string::npos);
  EXPECT_EQ(key(2, 0), 0);
  EXPECT_EQ(key(0, 7), 49);
  EXPECT_EQ(key(4, 0), 0);
  rui_pellor_binds_set(path().c_str(), 0, 7, 0);
  init();  // the new file reads back as written ("\\" included)
  EXPECT_EQ(key(0, 7), 0);
  EXPECT_EQ(key(1, 6), 49);
  EXPECT_EQ(key(1, 7), 229);
  EXPECT_EQ(rui_pellor_camera_bind_get(path().c_str(), 12), 0);
  EXPECT_EQ(rui_pellor_camera_bind_get(path().c_str(), 11), 98);
}

TEST_F(PellorBinds, KeysFoldCaseSectionNamesDoNot) {
  dir.write("keybinds.ini",
            "[Player1]\nup = W\n[player1]\nUP = W\na = None\nb =\nstart = Nonsense\n"
            "select = esc\n[lumrod]\nmouse = YES\ncrosshair = on\n[player2]\nup = 1\n"
            "[gamepad1]\nup = dpdown\n[camera]\nlook_up = Q\n");
  init();
  EXPECT_EQ(key(0, 0), 26);
  EXPECT_EQ(key(0, 4), 0);
  EXPECT_EQ(key(0, 5), 0);
  EXPECT_EQ(key(0, 6), 0);
  EXPECT_EQ(key(0, 7), 41);
  EXPECT_EQ(key(0, 1), 81);  // untouched keys keep their defaults
  EXPECT_EQ(key(1, 0), 30);  // SDL's name "1"
  int mouse = -1, crosshair = -1;
  rui_pellor_lumrod_get(path().c_str(), &mouse, &crosshair);
  EXPECT_EQ(mouse, 1);
  EXPECT_EQ(crosshair, 0);
  EXPECT_EQ(rui_pellor_camera_bind_get(path().c_str(), 0), 20);
}

TEST_F(PellorBinds, MissingCameraKeysAreAddedAndNothingElse) {
  dir.write("keybinds.ini",
            "[player1]\nup = Q\n[camera]\nlook_down = Keypad 2\nlook_left = Keypad 4\n"
            "look_right = Keypad 6\nroll_left = Keypad 7\nroll_right = Keypad 9\n"
            "zoom_in = Keypad +\nzoom_out = Keypad -\nsprite_smaller = Keypad 1\n"
            "sprite_larger = Keypad 3\nreset = Keypad 5\n\n[other]\nx = 1\n");
  init();
  const std::string t = dir.read("keybinds.ini");
  EXPECT_EQ(t,
            "[player1]\nup = Q\n[camera]\nlook_down = Keypad 2\nlook_left = Keypad 4\n"
            "look_right = Keypad 6\nroll_left = Keypad 7\nroll_right = Keypad 9\n"
            "zoom_in = Keypad +\nzoom_out = Keypad -\nsprite_smaller = Keypad 1\n"
            "sprite_larger = Keypad 3\nreset = Keypad 5\nlook_up = Keypad 8\n"
            "toggle = Keypad 0\n\n[other]\nx = 1\n");
  init();  // nothing missing now: the file stays
  EXPECT_EQ(dir.read("keybinds.ini"), t);
}

TEST_F(PellorBinds, ChangesWriteOneKeyAndResetsWriteTheSection) {
  dir.write("keybinds.ini", "# mine\n[player1]\nup = Up\n");
  init();
  rui_pellor_binds_set(path().c_str(), 0, 0, 0);
  rui_pellor_binds_reset(path().c_str(), 2);
  rui_pellor_lumrod_set(path().c_str(), 0, 5);
  rui_pellor_camera_bind_set(path().c_str(), 10, 44);
  rui_pellor_binds_set(path().c_str(), 4, 0, 4);  // out of range: nothing
  const std::string t = dir.read("keybinds.ini");
  EXPECT_EQ(t.find("# mine\n[player1]\nup = None\n"), 0u);
  EXPECT_NE(t.find("[player3]\nup = None\ndown = None\nleft = None\nright = None\na = None\n"
                   "b = None\nstart = None\nselect = None\n"),
            std::string::npos);
  EXPECT_NE(t.find("[lumrod]\nmouse = false\ncrosshair = true\n"), std::string::npos);
  EXPECT_NE(t.find("reset = Space\n"), std::string::npos);
  EXPECT_EQ(rui_pellor_camera_bind_get(path().c_str(), 10), 44);
  rui_pellor_camera_bind_reset(path().c_str());
  EXPECT_NE(dir.read("keybinds.ini").find("reset = Keypad 5\n"), std::string::npos);
  EXPECT_EQ(key(0, 0), 0);
  init();
  EXPECT_EQ(key(0, 0), 0);
  int mouse = -1, crosshair = -1;
  rui_pellor_lumrod_get(path().c_str(), &mouse, &crosshair);
  EXPECT_EQ(mouse, 0);
  EXPECT_EQ(crosshair, 1);
}

TEST_F(PellorBinds, DamagedFileIsRefusedAndNotRecreated) {
  const std::string bad = std::string("[player1]\nup = W\0", 17);
  dir.write("keybinds.ini", bad);
  testing::internal::CaptureStderr();
  init();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[pellor_binds] " + path() + ": not read: holds binary data\n");
  EXPECT_EQ(key(0, 0), 82);
  EXPECT_EQ(dir.read("keybinds.ini"), bad);
}
