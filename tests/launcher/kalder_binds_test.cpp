#include "launcher/kalder_binds.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "support/temp_dir.h"

namespace {
class KalderBinds : public testing::Test {
 protected:
  std::string path() const { return dir.file("settings.ini"); }
  std::tuple<int, int, int> pad(int player, int button) {
    int t = 9, i = 9, d = 9;
    rui_kalder_binds_get_pad(path().c_str(), player, button, &t, &i, &d);
    return {t, i, d};
  }
  TempDir dir;
};
using Pad = std::tuple<int, int, int>;
}  // namespace

TEST_F(KalderBinds, FirstChangeCreatesOnlyThatPlayersSection) {
  rui_kalder_binds_init(path().c_str());
  EXPECT_FALSE(plat_is_regular_file(path()));
  rui_kalder_binds_set_key(path().c_str(), 0, 4, 44);
  EXPECT_EQ(dir.read("settings.ini"),
            "[input.p1]\nkey.Up = 82\nkey.Down = 81\nkey.Left = 80\nkey.Right = 79\n"
            "key.A = 44\nkey.B = 27\nkey.C = 6\nkey.Start = 40\nkey.X = 4\nkey.Y = 22\n"
            "key.Z = 7\nkey.Mode = 42\npad.Up = button:11\npad.Down = button:12\n"
            "pad.Left = button:13\npad.Right = button:14\npad.A = button:1\npad.B = button:0\n"
            "pad.C = button:2\npad.Start = button:6\npad.X = button:3\npad.Y = button:9\n"
            "pad.Z = button:10\npad.Mode = button:4\n");
}

TEST_F(KalderBinds, PadValuesAndCaseSensitiveNames) {
  dir.write("settings.ini",
            "[input.p2]\npad.Z = axis:5:-\npad.Y = axis:5\npad.X = none\npad.A = button\n"
            "key.up = 4\nkey.Down = 99 trailing\n\tkey.Left\t=\t  \n[broken\nkey.Right = 30\n"
            "[input.p5]\nkey.Up = 4\n");
  rui_kalder_binds_init(path().c_str());
  EXPECT_EQ(pad(1, 10), Pad(2, 5, -1));
  EXPECT_EQ(pad(1, 9), Pad(2, 5, 1));
  EXPECT_EQ(pad(1, 8), Pad(0, 0, 0));
  EXPECT_EQ(pad(1, 4), Pad(0, 0, 0));
  EXPECT_EQ(rui_kalder_binds_get_key(path().c_str(), 1, 0), 12);  // "up" is not "Up"
  EXPECT_EQ(rui_kalder_binds_get_key(path().c_str(), 1, 1), 99);
  EXPECT_EQ(rui_kalder_binds_get_key(path().c_str(), 1, 2), 0);
  EXPECT_EQ(rui_kalder_binds_get_key(path().c_str(), 1, 3), 30);  // "[broken" keeps player 2
  EXPECT_EQ(rui_kalder_binds_get_key(path().c_str(), 0, 0), 82);
  EXPECT_EQ(pad(4, 0), Pad(0, 0, 0));
}

TEST_F(KalderBinds, RewriteKeepsOtherLinesAndInsertsMissingOnesInTheSection) {
  std::string section = "[input.p1]\r\n# mine\r\nturbo.A = 1\r\n";
  for (const char *b :
       {"Up", "Down", "Left", "Right", "A", "B", "C", "Start", "X", "Y", "Z", "Mode"})
    section += std::string("  key.") + b + "\t= 1\r\n";
  for (const char *b : {"Up", "Down", "Left", "Right", "A", "B", "C", "Start", "X", "Y", "Z"})
    section += std::string("pad.") + b + " = none\r\n";
  section += "key.Up = 7\r\n\r\n";
  dir.write("settings.ini", "volume = 3\r\n" + section + "[video]\r\nscale = 2\r\n");
  rui_kalder_binds_init(path().c_str());
  rui_kalder_binds_set_pad(path().c_str(), 0, 11, 2, 4, -7);
  const std::string t = dir.read("settings.ini");
  EXPECT_EQ(t.find("volume = 3\n[input.p1]\n# mine\nturbo.A = 1\nkey.Up = 7\nkey.Down = 1\n"), 0u);
  EXPECT_NE(t.find("pad.Z = none\nkey.Up = 7\npad.Mode = axis:4:-\n\n[video]\nscale = 2\n"),
            std::string::npos);
  EXPECT_EQ(t.find('\r'), std::string::npos);
  // A second player's section is appended after an empty line.
  rui_kalder_binds_reset(path().c_str(), 1);
  const std::string t2 = dir.read("settings.ini");
  EXPECT_NE(t2.find("scale = 2\n\n[input.p2]\nkey.Up = 12\nkey.Down = 14\nkey.Left = 13\n"
                    "key.Right = 15\nkey.A = 17\nkey.B = 16\nkey.C = 54\nkey.Start = 229\n"
                    "key.X = 24\nkey.Y = 18\nkey.Z = 19\nkey.Mode = 56\n"),
            std::string::npos);
  rui_kalder_binds_reset(path().c_str(), 2);
  EXPECT_NE(dir.read("settings.ini").find("[input.p3]\nkey.Up = 0\n"), std::string::npos);
  rui_kalder_binds_reset(path().c_str(), 4);  // no fifth player
  EXPECT_EQ(dir.read("settings.ini").find("[input.p5]"), std::string::npos);
}

TEST_F(KalderBinds, WrittenSectionsReadBack) {
  rui_kalder_binds_init(path().c_str());
  rui_kalder_binds_set_key(path().c_str(), 3, 11, 230);
  rui_kalder_binds_set_pad(path().c_str(), 3, 10, 2, 3, -1);
  rui_kalder_binds_set_pad(path().c_str(), 3, 9, 0, 5, 1);
  rui_kalder_binds_set_pad(path().c_str(), 3, 8, 1, 7, -1);
  rui_kalder_binds_init(path().c_str());
  EXPECT_EQ(rui_kalder_binds_get_key(path().c_str(), 3, 11), 230);
  EXPECT_EQ(pad(3, 10), Pad(2, 3, -1));
  EXPECT_EQ(pad(3, 9), Pad(0, 0, 0));
  EXPECT_EQ(pad(3, 8), Pad(1, 7, 0));
  EXPECT_EQ(pad(3, 0), Pad(1, 11, 0));
}

TEST_F(KalderBinds, LongLinesOfOtherSectionsSurviveWhole) {
  const std::string long_line = "notes = " + std::string(1500, 'n');
  dir.write("settings.ini", "[ui]\n" + long_line + "\n");
  rui_kalder_binds_init(path().c_str());
  rui_kalder_binds_set_key(path().c_str(), 0, 0, 4);
  EXPECT_EQ(dir.read("settings.ini").find("[ui]\n" + long_line + "\n\n[input.p1]\nkey.Up = 4\n"),
            0u);
}

TEST_F(KalderBinds, DamagedFileIsNeitherReadNorReplaced) {
  const std::string bad = std::string("[input.p1]\nkey.A = 5\n\0\0\0", 24);
  dir.write("settings.ini", bad);
  testing::internal::CaptureStderr();
  rui_kalder_binds_init(path().c_str());
  rui_kalder_binds_set_key(path().c_str(), 0, 0, 4);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[kalder_binds] " + path() + ": not read: holds binary data\n"),
            std::string::npos);
  EXPECT_NE(err.find("[kalder_binds] " + path() + ": left as it is\n"), std::string::npos);
  EXPECT_EQ(dir.read("settings.ini"), bad);
  EXPECT_EQ(rui_kalder_binds_get_key(path().c_str(), 0, 4), 29);  // defaults
  EXPECT_EQ(rui_kalder_binds_get_key(path().c_str(), 0, 0), 4);   // the change holds in memory
}
