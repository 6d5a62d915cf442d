#include "launcher/sorvex_binds.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace {
class SorvexBinds : public testing::Test {
 protected:
  std::string path() const { return dir.file("keybinds.ini"); }
  void init() { rui_sorvex_binds_init(path().c_str()); }
  int32_t get(int player, int input, int slot = 0) {
    return rui_sorvex_binds_get_slot(path().c_str(), player, input, slot);
  }
  TempDir dir;
};

const char kPlayerDefaults[] =
    "up        = Up\ndown      = Down\nleft      = Left\nright     = Right\n"
    "triangle  = A\ncircle    = S\ncross     = X\nsquare    = Z\nl1        = Q\n"
    "l2        = E\nr1        = W\nr2        = R\nl3        = T\nr3        = Y\n"
    "start     = Return\nselect    = Right Shift\nls_up     = Up\nls_down   = Down\n"
    "ls_left   = Left\nls_right  = Right\nrs_up     = None\nrs_down   = None\n"
    "rs_left   = None\nrs_right  = None\n\n";
}  // namespace

TEST_F(SorvexBinds, MissingFileIsCreatedWithFivePlayersOfDefaults) {
  init();
  const std::string t = dir.read("keybinds.ini");
  EXPECT_EQ(t.find("# SorvexRevoze Keyboard Keybinds (keyboard -> "), 0u);
  EXPECT_NE(t.find("# Use SDL key names, or \"None\" to leave an input unbound.\n\n[player1]\n"),
            std::string::npos);
  for (int p = 1; p <= 5; p++)
    EXPECT_NE(t.find("[player" + std::to_string(p) + "]\n" + kPlayerDefaults), std::string::npos)
        << p;
  EXPECT_EQ(t.find("[player6]"), std::string::npos);
  EXPECT_EQ(get(4, 16), 82);
  EXPECT_EQ(get(0, 20), 0);
}

TEST_F(SorvexBinds, GenericKeybindsFileIsReplacedBySorvexDefaults) {
  dir.write("keybinds.ini", "[player1]\na = Space\nb = Q\nup = W\nl2 = E\n");
  init();
  EXPECT_EQ(get(0, 0), 82);  // up back to its default, not W
  EXPECT_NE(dir.read("keybinds.ini").find("[player5]\n" + std::string(kPlayerDefaults)),
            std::string::npos);
}

TEST_F(SorvexBinds, OneSorvexKeyKeepsTheFileAndEveryOtherDefault) {
  const std::string file = "[player1]\ncross = Space\n";
  dir.write("keybinds.ini", file);
  init();
  EXPECT_EQ(get(0, 6), 44);
  EXPECT_EQ(get(0, 0), 82);
  EXPECT_EQ(get(3, 6), 27);
  EXPECT_EQ(dir.read("keybinds.ini"), file);
}

TEST_F(SorvexBinds, PrimaryAndSecondaryRoundTripWithAliasesAndMouse) {
  dir.write("keybinds.ini",
            "; note\n[player2]\n CROSS = Z, Mouse2 \nsquare=lshift,rmb\ncircle = enter\n"
            "triangle = Nonsense\nl1 = , Q\n[player3]\nr1 = None\n");
  init();
  EXPECT_EQ(get(1, 6), 29);
  EXPECT_EQ(get(1, 6, 1), 514);
  EXPECT_EQ(get(1, 7), 225);
  EXPECT_EQ(get(1, 7, 1), 515);
  EXPECT_EQ(get(1, 5), 40);
  EXPECT_EQ(get(1, 4), 0);  // an unknown name leaves the input unbound
  EXPECT_EQ(get(1, 8), 0);
  EXPECT_EQ(get(1, 8, 1), 20);
  EXPECT_EQ(get(2, 10), 0);
  rui_sorvex_binds_save(path().c_str());
  const std::string t = dir.read("keybinds.ini");
  EXPECT_NE(t.find("[player2]\nup        = Up\n"), std::string::npos);
  EXPECT_NE(t.find("cross     = Z, Mouse2\nsquare    = Left Shift, Mouse3\n"), std::string::npos);
  EXPECT_NE(t.find("l1        = None, Q\n"), std::string::npos);
  // What was written reads back the same.
  init();
  EXPECT_EQ(get(1, 6, 1), 514);
  EXPECT_EQ(get(1, 8, 1), 20);
  EXPECT_EQ(get(1, 7), 225);
}

TEST_F(SorvexBinds, AKeyIsNeverBothSlotsOfOneInput) {
  init();
  rui_sorvex_binds_set_slot(path().c_str(), 0, 6, 1, 27);  // cross's primary is X (27)
  EXPECT_EQ(get(0, 6), 0);
  EXPECT_EQ(get(0, 6, 1), 27);
  rui_sorvex_binds_set(path().c_str(), 0, 6, 27);
  EXPECT_EQ(get(0, 6), 27);
  EXPECT_EQ(get(0, 6, 1), 0);
  rui_sorvex_binds_set_slot(path().c_str(), 0, 6, 1, 44);
  rui_sorvex_binds_set(path().c_str(), 0, 6, 0);
  EXPECT_EQ(get(0, 6, 1), 44);  // unbinding the primary leaves the secondary
  EXPECT_NE(dir.read("keybinds.ini")
                .find("[player1]\n"
                      "up        = Up\ndown      = Down\nleft      = Left\n"
                      "right     = Right\ntriangle  = A\ncircle    = S\n"
                      "cross     = None, Space\n"),
            std::string::npos);
  rui_sorvex_binds_set(path().c_str(), 5, 0, 4);  // no sixth player
  rui_sorvex_binds_set(path().c_str(), 0, 24, 4);
  EXPECT_EQ(get(5, 0), 0);
  rui_sorvex_binds_reset(path().c_str(), 0);
  EXPECT_EQ(get(0, 6), 27);
  EXPECT_EQ(get(0, 6, 1), 0);
}

TEST_F(SorvexBinds, OnlyExactPlayerHeadersSelectAPlayer) {
  dir.write("keybinds.ini",
            "[player0]\nup = Q\n[player6]\nup = Q\n[players]\nup = Q\n[Player1]\nup = Q\n"
            "up = W\n[player01]\ncross = Space\n");
  init();
  EXPECT_EQ(get(0, 0), 82);
  EXPECT_EQ(get(0, 6), 44);  // "player01" is player 1
  for (int p = 1; p < 5; p++) EXPECT_EQ(get(p, 0), 82);
}

TEST_F(SorvexBinds, PlayerWithEveryKeyUnboundGetsDefaultsBack) {
  std::string file = "[player1]\ncross = Space\n[player2]\n";
  for (const char *k : {"up",     "down",   "left",  "right",   "triangle", "circle",  "cross",
                        "square", "l1",     "l2",    "r1",      "r2",       "l3",      "r3",
                        "start",  "select", "ls_up", "ls_down", "ls_left",  "ls_right"})
    file += std::string(k) + " = None, " + (std::string(k) == "up" ? "Q" : "None") + "\n";
  dir.write("keybinds.ini", file);
  init();
  EXPECT_EQ(get(1, 0), 82);
  EXPECT_EQ(get(1, 0, 1), 20);  // secondaries stay
  EXPECT_EQ(get(1, 15), 229);
}

TEST_F(SorvexBinds, DamagedFilesAreRefusedAndLeftAlone) {
  const struct {
    const char *what;
    std::string content;
    const char *reason;
  } cases[] = {
      {"oversized", "[player1]\ncross = Space\n" + std::string(270000, '#'),
       "larger than 262144 bytes"},
      {"binary", std::string("[player1]\ncross = Sp\0ace\n", 25), "holds binary data"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("keybinds.ini", c.content);
    testing::internal::CaptureStderr();
    init();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[sorvex_binds] " + path() + ": not read: " + c.reason + "\n");
    EXPECT_EQ(get(0, 6), 27);
    EXPECT_EQ(dir.read("keybinds.ini"), c.content);
  }
}

TEST(SorvexKeyNames, AliasesAndMouseButtons) {
  EXPECT_EQ(sorvex_kb_name_to_scancode("Space"), 44);
  EXPECT_EQ(sorvex_kb_name_to_scancode("RALT"), 230);
  EXPECT_EQ(sorvex_kb_name_to_scancode("mouse5"), 517);
  EXPECT_EQ(sorvex_kb_name_to_scancode("mouse6"), 0);
  EXPECT_EQ(sorvex_kb_name_to_scancode("MMB"), 514);
  EXPECT_EQ(sorvex_kb_name_to_scancode(""), 0);
  EXPECT_EQ(sorvex_kb_name_to_scancode("none"), 0);
  EXPECT_EQ(sorvex_kb_name_to_scancode(std::string(300, 'x').c_str()), 0);
}
