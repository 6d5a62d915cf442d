#include "launcher/quiblet_binds.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace {
class QuibletBinds : public testing::Test {
 protected:
  std::string path() const { return dir.file("runtime_prefs.ini"); }
  void load(const std::string &body) {
    dir.write("runtime_prefs.ini", body);
    rui_quiblet_binds_init(path().c_str());
  }
  int32_t slot(int button, int s) { return rui_quiblet_binds_get_slot(path().c_str(), button, s); }
  TempDir dir;
};
}  // namespace

TEST_F(QuibletBinds, AMovedKeyWinsOverTheDefaultItDisplaces) {
  load("keyboard.a.1=key:82\n");
  EXPECT_EQ(slot(0, 0), 0);
  EXPECT_EQ(slot(4, 1), 82);
  EXPECT_EQ(slot(0, 1), 26);
  // Two moved keys: slot 0 wins, then the lower button.
  load("keyboard.start.1=key:44\nkeyboard.select.0=key:44\n");
  EXPECT_EQ(slot(7, 0), 44);
  EXPECT_EQ(slot(6, 1), 0);
  load("keyboard.up.1=key:44\nkeyboard.down.1=key:44\n");
  EXPECT_EQ(slot(0, 1), 44);
  EXPECT_EQ(slot(1, 1), 0);
  EXPECT_FALSE(dir.read("runtime_prefs.ini").find("none") != std::string::npos);  // never writes
}

TEST_F(QuibletBinds, BindingTakesTheKeyFromEveryOtherSlot) {
  load("volume=3\n# note\n\n  keyboard.up.1 = key:26\nlast=1");
  rui_quiblet_binds_set_slot(path().c_str(), 2, 0, 26);
  EXPECT_EQ(slot(0, 1), 0);
  EXPECT_EQ(slot(2, 0), 26);
  std::string t = dir.read("runtime_prefs.ini");
  EXPECT_EQ(t.find("volume=3\n# note\n\nkeyboard.up.1=none\nlast=1\nkeyboard.up.0=key:82\n"
                   "keyboard.down.0=key:81\nkeyboard.down.1=key:22\nkeyboard.left.0=key:26\n"
                   "keyboard.left.1=key:4\n"),
            0u);
  EXPECT_NE(t.find("\nkeyboard.start.1=none\nkeyboard.select.0=key:42\n"
                   "keyboard.select.1=key:229\n"),
            std::string::npos);
  rui_quiblet_binds_set(path().c_str(), 4, 13);  // a's own slot 1 loses it
  EXPECT_EQ(slot(4, 0), 13);
  EXPECT_EQ(slot(4, 1), 0);
  const std::string before = dir.read("runtime_prefs.ini");
  rui_quiblet_binds_set_slot(path().c_str(), 0, 0, 512);
  rui_quiblet_binds_set_slot(path().c_str(), 0, 2, 4);
  rui_quiblet_binds_set_slot(path().c_str(), 8, 0, 4);
  EXPECT_EQ(dir.read("runtime_prefs.ini"), before);
  EXPECT_EQ(slot(0, 0), 82);
  rui_quiblet_binds_init(path().c_str());  // what was written reads back
  EXPECT_EQ(slot(2, 0), 26);
  EXPECT_EQ(slot(0, 1), 0);
  EXPECT_EQ(slot(4, 0), 13);
  EXPECT_EQ(slot(4, 1), 0);
  EXPECT_EQ(slot(7, 1), 229);
}

TEST_F(QuibletBinds, OddValuesAndCarriageReturns) {
  load(
      "keyboard.up.0=None\r\nkeyboard.down.0=KEY:82\r\nkeyboard.left.0=key:\r\n"
      "; keyboard.right.0=key:5\r\nkeyboard.right.0=key:9\r\nkeyboard.right.0=key:10\r\n");
  EXPECT_EQ(slot(0, 0), 82);
  EXPECT_EQ(slot(1, 0), 81);
  EXPECT_EQ(slot(2, 0), 0);
  EXPECT_EQ(slot(3, 0), 10);
  rui_quiblet_binds_reset(path().c_str());
  const std::string t = dir.read("runtime_prefs.ini");
  EXPECT_EQ(t.find('\r'), std::string::npos);
  EXPECT_EQ(t.find("keyboard.up.0=key:82\nkeyboard.down.0=key:81\nkeyboard.left.0=key:80\n"
                   "; keyboard.right.0=key:5\nkeyboard.right.0=key:79\nkeyboard.right.0=key:10\n"),
            0u);
}

TEST_F(QuibletBinds, NullPathNeverTouchesFiles) {
  rui_quiblet_binds_init(nullptr);
  rui_quiblet_binds_set(nullptr, 0, 4);
  EXPECT_EQ(rui_quiblet_binds_get(nullptr, 0), 4);
  EXPECT_EQ(rui_quiblet_binds_get_slot(nullptr, 2, 1), 0);
  EXPECT_EQ(rui_quiblet_binds_get(nullptr, 8), 0);
}

TEST_F(QuibletBinds, DamagedFileKeepsItsLines) {
  const std::string big = "volume=3\n" + std::string(262144, 'x');
  load(big);
  testing::internal::CaptureStderr();
  rui_quiblet_binds_set(path().c_str(), 0, 4);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[quiblet_binds] " + path() + ": not read: larger than 262144 bytes\n"),
            std::string::npos);
  EXPECT_NE(err.find("[quiblet_binds] " + path() + ": left as it is\n"), std::string::npos);
  EXPECT_EQ(dir.read("runtime_prefs.ini"), big);
  EXPECT_EQ(slot(0, 0), 4);
}
