#include "launcher/tvl_binds.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/temp_dir.h"

namespace {
class TvlBinds : public testing::Test {
 protected:
  std::string path() const { return dir.file("input.cfg"); }
  void load(const std::string &body) {
    dir.write("input.cfg", body);
    rui_tvl_binds_init(path().c_str());
  }
  std::pair<int, int> get(int device, int input, int slot) {
    int kind = 99, value = 99;
    rui_tvl_binds_get(path().c_str(), device, input, slot, &kind, &value);
    return {kind, value};
  }
  TempDir dir;
};
using KV = std::pair<int, int>;
const char kHeader[] =
    "# VantorraRevoze input bindings - managed by the launcher's\n"
    "# per-controller rebinding menu. Format: <dev>.<input>.<idx>=<field>\n"
    "#   dev:   kb (keyboard) | pad (controller, shared by all gamepads)\n"
    "#   field: key:<scancode> | button:<n> | axis+:<n> | axis-:<n> | none\n";
}  // namespace

TEST_F(TvlBinds, MissingFileGivesDefaultsAndIsNotCreated) {
  rui_tvl_binds_init(path().c_str());
  EXPECT_EQ(get(0, 2, 0), KV(1, 225));
  EXPECT_EQ(get(0, 2, 1), KV(1, 44));
  EXPECT_EQ(get(1, 2, 1), KV(3, 5));
  EXPECT_EQ(get(1, 10, 0), KV(4, 3));
  EXPECT_EQ(get(1, 0, 1), KV(0, -1));
  EXPECT_FALSE(plat_is_regular_file(path()));
  EXPECT_EQ(get(2, 0, 0), KV(0, -1));
  EXPECT_EQ(get(0, 18, 0), KV(0, -1));
  EXPECT_EQ(get(0, 0, 2), KV(0, -1));
}

TEST_F(TvlBinds, SlotZeroLineDropsTheDefaultSecondKey) {
  load("kb.Z.0=key:4\n");
  EXPECT_EQ(get(0, 2, 0), KV(1, 4));
  EXPECT_EQ(get(0, 2, 1), KV(0, -1));
  load("kb.Z.0=key:4\nkb.Z.1=key:44\n");
  EXPECT_EQ(get(0, 2, 1), KV(1, 44));
  load("kb.Z.1=key:44\r\n");
  EXPECT_EQ(get(0, 2, 0), KV(1, 225));
}

TEST_F(TvlBinds, MalformedLinesAreIgnoredOneByOne) {
  const char *const bad[] = {"kb.A.0 = key:4", "kb.a.0=key:4",          "joy.A.0=key:4",
                             "kb.A.2=key:4",   "kb.A.0=key 4",          "kb.A.0=keys:4",
                             "kb.A.0=key:",    "kb.A.0=key:4x",         "kbA0=key:4",
                             "kb.A=key:4",     "kb.A.0key:4",           "kb.A.0=None",
                             "kb.A.-1=key:4",  "kb.A.0=key:99999999999"};
  std::string body;
  for (const char *line : bad) body += std::string(line) + "\n";
  body += "pad.A.1=joyaxis-:3\n";
  load(body);
  EXPECT_EQ(get(0, 0, 0), KV(1, 27));
  EXPECT_EQ(get(1, 0, 1), KV(7, 3));
}

TEST_F(TvlBinds, WritesEveryBoundSlotAndReadsItBack) {
  rui_tvl_binds_init(path().c_str());
  rui_tvl_binds_set(path().c_str(), 0, 3, 1, 0, -1);  // START slot 1 removed
  rui_tvl_binds_set(path().c_str(), 1, 0, 0, 9, 7);   // unknown kind
  rui_tvl_binds_set(path().c_str(), 1, 1, 1, 5, 12);
  rui_tvl_binds_set(path().c_str(), 1, 17, 2, 1, 1);  // out of range: nothing
  const std::string t = dir.read("input.cfg");
  EXPECT_EQ(
      t.find(std::string(kHeader) + "kb.A.0=key:27\nkb.B.0=key:29\nkb.Z.0=key:225\n"
                                    "kb.Z.1=key:44\nkb.START.0=key:40\nkb.DPAD_UP.0=key:82\n"),
      0u);
  EXPECT_NE(t.find("\nkb.STICK_RIGHT.0=key:7\npad.A.0=none\npad.B.0=button:1\npad.B.1=joybtn:12\n"
                   "pad.Z.0=axis+:4\npad.Z.1=axis+:5\n"),
            std::string::npos);
  EXPECT_NE(t.find("\npad.C_UP.0=axis-:3\n"), std::string::npos);
  EXPECT_EQ(t.find("\n\n"), std::string::npos);
  rui_tvl_binds_init(path().c_str());
  EXPECT_EQ(get(0, 3, 1), KV(0, -1));
  EXPECT_EQ(get(1, 0, 0), KV(0, -1));
  EXPECT_EQ(get(1, 1, 1), KV(5, 12));
  rui_tvl_binds_reset_device(path().c_str(), 1);
  EXPECT_EQ(get(1, 1, 1), KV(0, -1));
  EXPECT_EQ(get(1, 0, 0), KV(2, 0));
  EXPECT_EQ(get(0, 3, 1), KV(0, -1));  // the keyboard map is untouched
}

TEST_F(TvlBinds, DamagedFileIsRefusedWithItsMessage) {
  const std::string big = "kb.A.0=key:4\n" + std::string(300000, '#');
  dir.write("input.cfg", big);
  testing::internal::CaptureStderr();
  rui_tvl_binds_init(path().c_str());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[tvl_binds] " + path() + ": not read: larger than 262144 bytes\n");
  EXPECT_EQ(get(0, 0, 0), KV(1, 27));
  EXPECT_EQ(dir.read("input.cfg"), big);
}

TEST(TvlBindLabel, TextsByKind) {
  const struct {
    int kind, value;
    const char *text;
  } cases[] = {{1, 4, "A"},          {1, 0, "Key 0"},        {1, 9999, "Key 9999"},
               {2, 0, "A"},          {2, 14, "D-Pad Right"}, {2, 20, "Button"},
               {3, 4, "LT"},         {3, 1, "L-Stick Down"}, {3, 6, "Axis+"},
               {4, 3, "R-Stick Up"}, {4, -1, "Axis-"},       {5, 3, "Btn 3"},
               {6, 2, "Axis 2+"},    {7, 2, "Axis 2-"},      {0, -1, "\u2014"},
               {8, 1, "\u2014"}};
  for (const auto &c : cases) {
    char out[32];
    rui_tvl_binds_label(c.kind, c.value, out, sizeof out);
    EXPECT_STREQ(out, c.text) << c.kind << " " << c.value;
  }
  char small[4];
  rui_tvl_binds_label(2, 11, small, sizeof small);
  EXPECT_STREQ(small, "D-P");
}
