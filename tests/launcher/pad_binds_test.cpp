#include "launcher/pad_binds.h"

#include <gtest/gtest.h>

#include <string>

#include "launcher/sorvex_pad_binds.h"
#include "launcher/tvl_pad_binds.h"
#include "launcher/vexal_pad_binds.h"
#include "support/temp_dir.h"

namespace {
class PadBinds : public testing::Test {
 protected:
  void SetUp() override { rui_pad_binds_release_all(); }
  void TearDown() override { rui_pad_binds_release_all(); }
  std::string path() const { return dir.file("input.ini"); }
  std::string text() const { return dir.read("input.ini"); }
  std::string label(const char *guid, int key) {
    char out[32];
    rui_sorvex_pad_binds_label(path().c_str(), guid, key, out, sizeof out);
    return out;
  }
  TempDir dir;
};

const char kSorvexMapping[] =
    "[mapping]\n"
    "up        = dpup\n"
    "down      = dpdown\n"
    "left      = dpleft\n"
    "right     = dpright\n"
    "triangle  = y\n"
    "circle    = b\n"
    "cross     = a\n"
    "square    = x\n"
    "l1        = leftshoulder\n"
    "l2        = lefttrigger\n"
    "r1        = rightshoulder\n"
    "r2        = righttrigger\n"
    "l3        = leftstick\n"
    "r3        = rightstick\n"
    "start     = start\n"
    "select    = back\n"
    "ls_up     = lefty-\n"
    "ls_down   = lefty+\n"
    "ls_left   = leftx-\n"
    "ls_right  = leftx+\n"
    "rs_up     = righty-\n"
    "rs_down   = righty+\n"
    "rs_left   = rightx-\n"
    "rs_right  = rightx+\n"
    "\n";
}  // namespace

TEST_F(PadBinds, NewSorvexFileIsSeedThenPaddedDefaults) {
  rui_sorvex_pad_binds_init(path().c_str());
  const std::string seed =
      "; SorvexRevoze input mapping. Sorvex buttons are active when any listed\n"
      "; source is pressed. Per-device overrides live in [mapping.<guid>].\n"
      "; [gamepads] lists previously used pads (guid = display name).\n"
      "\n[controller]\nenabled = true\ndevice = 0\ndeadzone = 3277\n\n";
  EXPECT_EQ(text(), seed + kSorvexMapping);
  // A second write keeps the seed's lines (its empty lines are lost) and
  // adds the profile after the mapping, "name_custom" unpadded.
  rui_sorvex_pad_binds_set(path().c_str(), "03000000abcd", 6, 1, 3, 0);
  const std::string t = text();
  EXPECT_EQ(t.find("; SorvexRevoze"), 0u);
  EXPECT_NE(t.find("[controller]\nenabled = true\ndevice = 0\ndeadzone = 3277\n[mapping]\n"),
            std::string::npos);
  EXPECT_NE(t.find("[mapping.03000000abcd]\ndeadzone  = 10\nname_custom = 0\nup        = dpup\n"),
            std::string::npos);
  EXPECT_NE(t.find("cross     = y\n"), std::string::npos);
  EXPECT_EQ(t.find("\n[gamepads]\n"), std::string::npos);  // unnamed profiles are not listed
}

TEST_F(PadBinds, DpadSharingIsHealedOnReadOnlyWhenTheOwnerStillHoldsIt) {
  dir.write("input.ini", std::string("ls_up = lefty-\n[mapping]\nup = dpup\ndown = dpup\n"));
  rui_sorvex_pad_binds_init(path().c_str());
  EXPECT_EQ(label("", 1), "dpdown");
  EXPECT_NE(text().find("down      = dpdown\n"), std::string::npos);  // rewritten

  // Swapped directions are a deliberate choice: left alone, file not rewritten.
  rui_pad_binds_release_all();
  const std::string swapped = "[mapping]\nup = dpdown\ndown = dpup\nls_up = lefty-\n";
  dir.write("input.ini", swapped);
  rui_sorvex_pad_binds_init(path().c_str());
  EXPECT_EQ(label("", 0), "dpdown");
  EXPECT_EQ(label("", 1), "dpup");
  EXPECT_EQ(text(), swapped);
}

TEST_F(PadBinds, TolvaneHealsItsDpadKeysNotTheFirstFour) {
  const std::string p = path();
  dir.write("input.ini", "[mapping]\na = b\nb = b\ndpad_up = dpleft\ndpad_left = dpleft\n");
  rui_tvl_pad_binds_init(p.c_str());
  char out[32];
  rui_tvl_pad_binds_source(p.c_str(), "", 1, out, sizeof out);
  EXPECT_STREQ(out, "b");
  rui_tvl_pad_binds_source(p.c_str(), "", 0, out, sizeof out);
  EXPECT_STREQ(out, "b");  // a = b is outside the d-pad range and stays
  rui_tvl_pad_binds_source(p.c_str(), "", 4, out, sizeof out);
  EXPECT_STREQ(out, "dpup");
  // Tolvane keys pad to 11, which "stick_right" fills exactly.
  EXPECT_NE(text().find("\nstick_right = leftx+\n"), std::string::npos);
  EXPECT_NE(text().find("\na           = b\n"), std::string::npos);
}

TEST_F(PadBinds, SorvexFileWithoutStickKeysGainsThemAndKeepsForeignLines) {
  dir.write("input.ini",
            "; my notes\n\n[controller]\ndevice = 1\n\n[mapping]\n; lost comment\ncross = x\n");
  rui_sorvex_pad_binds_init(path().c_str());
  const std::string t = text();
  EXPECT_EQ(t.find("; my notes\n[controller]\ndevice = 1\n[mapping]\n"), 0u);
  EXPECT_NE(t.find("cross     = x\n"), std::string::npos);
  EXPECT_NE(t.find("rs_right  = rightx+\n"), std::string::npos);
  EXPECT_EQ(t.find("lost comment"), std::string::npos);
}

TEST_F(PadBinds, ValuesKeepTheFirstSourceAndSpellUnboundNone) {
  dir.write("input.ini",
            "[mapping]\ncross = A, b\ncircle = None\nsquare =  DISABLED  \ntriangle = none\n"
            "ls_up = lefty-\nbogus line\n[mapping.03ABC]\nl1 = , x\ndeadzone = 250\n"
            "name = First\nname = Second\n[mapping.0400]\ndeadzone = -5\n");
  rui_sorvex_pad_binds_init(path().c_str());
  EXPECT_EQ(label("", 6), "a");
  EXPECT_EQ(label("", 5), "b");                  // unbound base: the default shows
  EXPECT_EQ(label("03abc", 8), "leftshoulder");  // empty profile token: base
  EXPECT_EQ(rui_sorvex_pad_binds_deadzone(path().c_str(), "03abc"), 100);
  EXPECT_EQ(rui_sorvex_pad_binds_deadzone(path().c_str(), "0400"), 0);
  EXPECT_EQ(rui_sorvex_pad_binds_deadzone(path().c_str(), "none"), 10);
  char name[64];
  rui_sorvex_pad_binds_name(path().c_str(), "03abc", name, sizeof name);
  EXPECT_STREQ(name, "First");
  rui_sorvex_pad_binds_save_profile(path().c_str(), "03abc", "", 0, 40);
  const std::string t = text();
  EXPECT_NE(t.find("[mapping]\nup        = dpup\n"), std::string::npos);
  EXPECT_NE(t.find("triangle  = none\ncircle    = none\ncross     = a\nsquare    = none\n"),
            std::string::npos);
  EXPECT_NE(t.find("[gamepads]\n03abc = First\n\n[mapping]"), std::string::npos);
  EXPECT_NE(t.find("[mapping.03abc]\ndeadzone  = 40\n"), std::string::npos);
  EXPECT_NE(t.find("[mapping.0400]\ndeadzone  = 0\n"), std::string::npos);
}

TEST_F(PadBinds, RememberTakesNamesButNeverGamepadNorOverACustomName) {
  const std::string p = path();
  char name[64];
  rui_sorvex_pad_binds_remember(p.c_str(), "g1", "Pad One", -1);
  rui_sorvex_pad_binds_remember(p.c_str(), "g1", "Gamepad", -1);
  rui_sorvex_pad_binds_name(p.c_str(), "g1", name, sizeof name);
  EXPECT_STREQ(name, "Pad One");
  rui_sorvex_pad_binds_remember(p.c_str(), "g1", "Pad Renamed", 130);
  rui_sorvex_pad_binds_name(p.c_str(), "g1", name, sizeof name);
  EXPECT_STREQ(name, "Pad Renamed");
  EXPECT_EQ(rui_sorvex_pad_binds_deadzone(p.c_str(), "g1"), 100);
  rui_sorvex_pad_binds_rename(p.c_str(), "g1", "Mine");
  rui_sorvex_pad_binds_remember(p.c_str(), "g1", "Driver Name", -1);
  rui_sorvex_pad_binds_name(p.c_str(), "g1", name, sizeof name);
  EXPECT_STREQ(name, "Mine");
  EXPECT_EQ(rui_sorvex_pad_binds_name_is_custom(p.c_str(), "g1"), 1);
  // Read back from the file by a fresh store.
  rui_pad_binds_release_all();
  EXPECT_EQ(rui_sorvex_pad_binds_name_is_custom(p.c_str(), "g1"), 1);
  rui_sorvex_pad_binds_name(p.c_str(), "g1", name, sizeof name);
  EXPECT_STREQ(name, "Mine");
}

TEST_F(PadBinds, KnownProfilesFallBackToANameMadeFromTheGuid) {
  const std::string p = path();
  rui_sorvex_pad_binds_remember(p.c_str(), "030000005e0400008e02000000000000", "Gamepad", -1);
  rui_sorvex_pad_binds_set(p.c_str(), "abc1234", 0, 1, 11, 0);
  rui_sorvex_pad_binds_rename(p.c_str(), "ffff", "Arcade Stick");
  ASSERT_EQ(rui_sorvex_pad_binds_known_count(p.c_str()), 3);
  char guid[40], name[64];
  ASSERT_EQ(rui_sorvex_pad_binds_known_at(p.c_str(), 0, guid, sizeof guid, name, sizeof name), 1);
  EXPECT_STREQ(guid, "030000005e0400008e02000000000000");
  EXPECT_STREQ(name, "Controller \u202600000000");
  ASSERT_EQ(rui_sorvex_pad_binds_known_at(p.c_str(), 1, guid, sizeof guid, name, sizeof name), 1);
  EXPECT_STREQ(name, "Controller");
  ASSERT_EQ(rui_sorvex_pad_binds_known_at(p.c_str(), 2, guid, sizeof guid, name, sizeof name), 1);
  EXPECT_STREQ(name, "Arcade Stick");
  EXPECT_EQ(rui_sorvex_pad_binds_known_at(p.c_str(), 3, guid, sizeof guid, name, sizeof name), 0);
  EXPECT_EQ(rui_sorvex_pad_binds_known_at(p.c_str(), -1, guid, sizeof guid, name, sizeof name), 0);
  // Deleting frees the slot; an unknown GUID leaves the file as it is.
  rui_sorvex_pad_binds_delete(p.c_str(), "abc1234");
  const std::string after = text();
  EXPECT_EQ(after.find("abc1234"), std::string::npos);
  rui_sorvex_pad_binds_delete(p.c_str(), "nothing");
  EXPECT_EQ(text(), after);
  EXPECT_EQ(rui_sorvex_pad_binds_known_count(p.c_str()), 2);
}

TEST_F(PadBinds, SetWritesSdlNamesIntoTheProfileOnly) {
  const std::string p = path();
  rui_sorvex_pad_binds_set(p.c_str(), "g", 4, 2, 1, -1);  // left Y, up
  rui_sorvex_pad_binds_set(p.c_str(), "g", 5, 2, 99, 1);  // unknown axis
  rui_sorvex_pad_binds_set(p.c_str(), "g", 6, 7, 0, 0);   // unknown type: unbound
  rui_sorvex_pad_binds_set(p.c_str(), "g", 24, 1, 0, 0);  // key out of range
  EXPECT_EQ(label("g", 4), "lefty-");
  EXPECT_EQ(label("g", 5), "axis+");
  EXPECT_EQ(label("g", 6), "a");  // unbound in the profile: the base shows
  EXPECT_EQ(label("", 4), "y");
  EXPECT_EQ(label("g", 24), "(unbound)");
  rui_sorvex_pad_binds_reset(p.c_str(), "g");
  EXPECT_EQ(label("g", 4), "y");
}

TEST_F(PadBinds, SixteenProfilesFillTheStoreAndAFifthFamilyGetsNone) {
  const std::string p = path();
  for (int i = 0; i < 17; i++)
    rui_sorvex_pad_binds_rename(p.c_str(), ("guid" + std::to_string(i)).c_str(), "n");
  EXPECT_EQ(rui_sorvex_pad_binds_known_count(p.c_str()), 16);
  EXPECT_EQ(text().find("guid16"), std::string::npos);

  static const char *const keys[1] = {"fire"};
  static const RuiPadSpec extra[2] = {{keys, nullptr, 1, 0, 7, 0, nullptr, nullptr, 0},
                                      {keys, nullptr, 1, 0, 8, 0, nullptr, nullptr, 0}};
  rui_vexal_pad_binds_init(dir.file("v.ini").c_str());
  rui_tvl_pad_binds_init(dir.file("t.ini").c_str());
  rui_pad_binds_init(&extra[0], dir.file("e.ini").c_str());
  testing::internal::CaptureStderr();
  EXPECT_EQ(rui_pad_binds_deadzone(&extra[1], dir.file("f.ini").c_str(), "x"), 8);
  EXPECT_EQ(rui_pad_binds_known_count(&extra[1], dir.file("f.ini").c_str()), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[pad_binds] no free store for spec 0x"), std::string::npos);
  EXPECT_NE(err.find(" \u2014 raise RUI_PAD_MAX_STORES\n"), std::string::npos);
  EXPECT_FALSE(plat_is_regular_file(dir.file("f.ini")));
}

TEST_F(PadBinds, DamagedFilesAreRefusedAndNeverReplaced) {
  struct Case {
    const char *what;
    std::string content;
    const char *reason;
  };
  const Case cases[] = {
      {"oversized", "[mapping]\n" + std::string(300 * 1024, ';') + "\n",
       "larger than 262144 bytes"},
      {"binary", std::string("[mapping]\ncross = x\0\x01\x02", 21), "holds binary data"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    rui_pad_binds_release_all();
    dir.write("input.ini", c.content);
    testing::internal::CaptureStderr();
    rui_sorvex_pad_binds_init(path().c_str());
    rui_sorvex_pad_binds_rename(path().c_str(), "g", "Pad");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[pad_binds] " + path() + ": not read: " + c.reason), std::string::npos);
    EXPECT_NE(err.find("[pad_binds] " + path() + ": left as it is"), std::string::npos);
    EXPECT_EQ(text(), c.content);
    EXPECT_EQ(label("", 6), "a");  // defaults in force
    char name[64];
    rui_sorvex_pad_binds_name(path().c_str(), "g", name, sizeof name);
    EXPECT_STREQ(name, "Pad");  // the change holds in memory
  }
  // A folder where the file should be.
  rui_pad_binds_release_all();
  const std::string folder = dir.file("input.ini.d");
  plat_mkdir_p(folder);
  testing::internal::CaptureStderr();
  rui_sorvex_pad_binds_init(folder.c_str());
  EXPECT_NE(testing::internal::GetCapturedStderr().find(folder + ": not read: not a regular file"),
            std::string::npos);
  EXPECT_TRUE(plat_is_directory(folder));
}

TEST_F(PadBinds, VexalTablesAndFileWidth) {
  rui_vexal_pad_binds_init(path().c_str());
  const std::string t = text();
  EXPECT_EQ(t.find("; vexalrevoze input mapping."), 0u);
  EXPECT_NE(t.find("[mapping]\nup          = dpup\n"), std::string::npos);
  EXPECT_NE(t.find("\na           = b\nb           = a\nx           = y\ny           = x\n"),
            std::string::npos);
  EXPECT_STREQ(rui_vexal_pad_binds_legacy_token("LB"), "leftshoulder");
  EXPECT_STREQ(rui_vexal_pad_binds_legacy_token("l1"), "leftshoulder");
  EXPECT_EQ(rui_vexal_pad_binds_legacy_token("dpad_up"), nullptr);
  EXPECT_EQ(rui_vexal_pad_binds_legacy_token("dpadupdpadupdpadupdpadu"), nullptr);  // 23: no match
  EXPECT_EQ(rui_vexal_pad_binds_legacy_token(std::string(24, 'a').c_str()), nullptr);
  EXPECT_EQ(rui_vexal_pad_binds_legacy_token(""), nullptr);
  EXPECT_EQ(rui_vexal_pad_binds_index_from_ui(10), 5);
  EXPECT_EQ(rui_vexal_pad_binds_index_from_ui(11), 4);
  EXPECT_EQ(rui_vexal_pad_binds_index_from_ui(4), 6);
  EXPECT_EQ(rui_vexal_pad_binds_index_from_ui(12), -1);
  EXPECT_EQ(rui_vexal_pad_binds_index_from_ui(-1), -1);
}

TEST(PadBindsPath, SiblingPathTakesTheLaterSeparator) {
  char out[64];
  rui_pad_binds_sibling_path("games/bin\\keybinds.ini", "input.ini", out, sizeof out);
  EXPECT_STREQ(out, "games/bin\\input.ini");
  rui_pad_binds_sibling_path("keybinds.ini", "input.ini", out, sizeof out);
  EXPECT_STREQ(out, "input.ini");
  rui_pad_binds_sibling_path(nullptr, "input.ini", out, sizeof out);
  EXPECT_STREQ(out, "input.ini");
  rui_pad_binds_sibling_path("a/b", "", out, sizeof out);
  EXPECT_STREQ(out, "");
  char small[8];
  rui_pad_binds_sibling_path("abcdef/x", "input.ini", small, sizeof small);
  EXPECT_STREQ(small, "abcdef/");
  rui_tvl_pad_binds_path("cfg/input.cfg", out, sizeof out);
  EXPECT_STREQ(out, "cfg/input.ini");
}
