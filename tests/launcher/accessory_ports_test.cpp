// The multitap, the Cart Cradle adapter ports and the Lumrod light-gun options
// of the launcher model.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "launcher/launcher_binds.h"
#include "launcher/launcher_model_content.h"
#include "launcher_test_model.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(Multitap, AvailableOnlyOnTheSorvexProfileWithMoreThanTwoPlayers) {
  struct Case {
    const LauncherSystemProfile *profile;
    int players, multitap;
    int available, enabled, visible;
  } cases[] = {
      {&kSystemProfileSorvex, 4, 1, 1, 1, 4},
      {&kSystemProfileSorvex, 4, 0, 1, 0, 2},
      {&kSystemProfileSorvex, 2, 1, 0, 0, 2},
      {&kSystemProfileVexal, 4, 1, 0, 0, 4},
      {&kSystemProfileTolvane, 4, 0, 0, 0, 4},
      {nullptr, 3, 1, 0, 0, 3},
  };
  for (const Case &c : cases) {
    TestModel t;
    t.m->profile = c.profile;
    t.m->max_players = c.players;
    t.m->settings.multitap = c.multitap;
    const std::string what = std::string(c.profile ? c.profile->key : "none") + " " +
                             std::to_string(c.players) + " multitap " + std::to_string(c.multitap);
    EXPECT_EQ(launcher_model_multitap_available(t.m), c.available) << what;
    EXPECT_EQ(launcher_model_multitap_enabled(t.m), c.enabled) << what;
    EXPECT_EQ(launcher_model_visible_player_count(t.m), c.visible) << what;
  }
  EXPECT_EQ(launcher_model_multitap_available(nullptr), 0);
}

TEST(Multitap, TurningItOffMovesTheControllerViewToAVisiblePlayer) {
  TestModel t;
  t.m->profile = &kSystemProfileSorvex;
  t.m->max_players = 4;
  t.m->settings.multitap = 1;
  t.m->config_player = 3;
  launcher_model_toggle_multitap(t.m);
  EXPECT_EQ(t.m->settings.multitap, 0);
  EXPECT_EQ(t.m->config_player, 1);  // player 2
  launcher_model_toggle_multitap(t.m);
  EXPECT_EQ(t.m->settings.multitap, 1);
  EXPECT_EQ(t.m->config_player, 1);

  // Unavailable: nothing changes.
  t.m->profile = &kSystemProfileVexal;
  launcher_model_toggle_multitap(t.m);
  EXPECT_EQ(t.m->settings.multitap, 1);
}

TEST(Multitap, AnalogOptionNeedsSticksThePadModesCanGive) {
  struct Case {
    int pad_mode_offered, default_pad_mode, players;
    int available;
  } cases[] = {
      {1, 2, 4, 1},  // modes offered: the user can pick analog
      {0, 1, 4, 1},
      {0, 0, 4, 1},
      {0, 2, 4, 0},  // digital pads only
      {1, 1, 2, 0},  // no multitap seats
  };
  for (const Case &c : cases) {
    TestModel t;
    t.m->profile = &kSystemProfileSorvex;
    t.m->max_players = c.players;
    t.m->pad_mode_offered = uint8_t(c.pad_mode_offered);
    t.m->default_pad_mode = c.default_pad_mode;
    EXPECT_EQ(launcher_model_multitap_analog_available(t.m), c.available)
        << c.pad_mode_offered << " " << c.default_pad_mode << " " << c.players;
    launcher_model_toggle_multitap_analog(t.m);
    EXPECT_EQ(t.m->settings.multitap_analog, c.available);
    EXPECT_EQ(launcher_model_multitap_analog_enabled(t.m), c.available);
  }
}

TEST(CartCradle, PortCountFollowsPlayersProfileAndHostPorts) {
  struct Case {
    const LauncherSystemProfile *profile;
    int players, multitap, host_ports;
    int ports;
  } cases[] = {
      {&kSystemProfileTolvane, 4, 0, 0, 4},  // cradle-capable: all players count
      {&kSystemProfileTolvane, 8, 0, 0, 4},  // never more than four
      {&kSystemProfileTolvane, 1, 0, 0, 1},
      {&kSystemProfileVexal, 2, 0, 1, 1},    // else the host's ports limit it
      {&kSystemProfileVexal, 2, 0, 0, 0},
      {&kSystemProfileSorvex, 4, 0, 4, 2},   // multitap off: two ports
      {&kSystemProfileSorvex, 4, 1, 4, 4},
      {nullptr, 3, 0, 2, 2},
      {nullptr, 0, 0, 4, 1},
  };
  for (const Case &c : cases) {
    TestModel t;
    t.m->profile = c.profile;
    t.m->max_players = c.players;
    t.m->settings.multitap = c.multitap;
    t.m->ccradle_ports = c.host_ports;
    EXPECT_EQ(launcher_model_cradle_ports(t.m), c.ports)
        << (c.profile ? c.profile->key : "none") << " " << c.players << " " << c.host_ports;
  }
  EXPECT_EQ(launcher_model_cradle_ports(nullptr), 0);
}

// A host's adapter inspection that records what it was asked.
struct Inspector {
  int calls = 0;
  std::string rom, save;
  bool save_null = false;
  int answer = 1;
};
Inspector *g_inspector = nullptr;

int inspect(const char *rom, const char *save, void *info, LauncherModel *) {
  Inspector &i = *g_inspector;
  i.calls++;
  i.rom = rom;
  i.save_null = save == nullptr;
  i.save = save ? save : "";
  memcpy(info, "Pocket Tale", 12);
  return i.answer;
}

class CradlePorts : public ::testing::Test {
 protected:
  void SetUp() override {
    g_inspector = &inspector;
    t.m->profile = &kSystemProfileTolvane;
    t.m->max_players = 2;
    t.m->ccradle_inspect_cb = inspect;
  }
  void TearDown() override { g_inspector = nullptr; }
  TestModel t;
  Inspector inspector;
};

TEST_F(CradlePorts, ChoosingACartridgeSwitchesThePortOnAndInspectsIt) {
  launcher_model_set_ccradle_rom(t.m, 1, "carts/tale.quiblet");
  EXPECT_STREQ(t.m->settings.ccradle_rom_path[1], "carts/tale.quiblet");
  EXPECT_EQ(t.m->settings.ccradle_state[1], 1);
  EXPECT_EQ(inspector.calls, 1);
  EXPECT_EQ(inspector.rom, "carts/tale.quiblet");
  EXPECT_TRUE(inspector.save_null);  // no save chosen yet
  EXPECT_EQ(t.m->ccradle_inspected[1], 1);
  EXPECT_STREQ(reinterpret_cast<const char *>(t.m->ccradle_info[1]), "Pocket Tale");
  EXPECT_EQ(launcher_model_ccradle_enabled(t.m, 1), 1);

  launcher_model_set_ccradle_save(t.m, 1, "carts/tale.srm");
  EXPECT_EQ(inspector.calls, 2);
  EXPECT_FALSE(inspector.save_null);
  EXPECT_EQ(inspector.save, "carts/tale.srm");

  // A failed inspection leaves no stale record.
  inspector.answer = 0;
  launcher_model_set_ccradle_save(t.m, 1, "");
  EXPECT_TRUE(inspector.save_null);
  EXPECT_EQ(t.m->ccradle_inspected[1], 0);
  EXPECT_EQ(t.m->ccradle_info[1][0], 0);
  EXPECT_STREQ(t.m->settings.ccradle_save_path[1], "");
}

TEST_F(CradlePorts, ClearingEmptiesThePortAndFollowsTheRomPathAgain) {
  launcher_model_set_ccradle_rom(t.m, 0, "a.quiblet");
  launcher_model_set_ccradle_save(t.m, 0, "a.srm");
  launcher_model_clear_ccradle(t.m, 0);
  EXPECT_STREQ(t.m->settings.ccradle_rom_path[0], "");
  EXPECT_STREQ(t.m->settings.ccradle_save_path[0], "");
  EXPECT_EQ(t.m->settings.ccradle_state[0], 0);
  EXPECT_EQ(t.m->ccradle_inspected[0], 0);
  EXPECT_EQ(inspector.calls, 2);  // an empty ROM path is not inspected
  EXPECT_EQ(launcher_model_ccradle_enabled(t.m, 0), 0);
}

TEST_F(CradlePorts, EnabledAndToggleFollowTheExplicitState) {
  struct Case {
    int state;
    const char *rom;
    int enabled, state_after_toggle;
  } cases[] = {
      {1, "", 1, -1}, {-1, "x.quiblet", 0, 1}, {0, "x.quiblet", 1, -1}, {0, "", 0, 1},
  };
  for (const Case &c : cases) {
    t.m->settings.ccradle_state[0] = c.state;
    snprintf(t.m->settings.ccradle_rom_path[0], 512, "%s", c.rom);
    EXPECT_EQ(launcher_model_ccradle_enabled(t.m, 0), c.enabled) << c.state << " " << c.rom;
    launcher_model_toggle_ccradle(t.m, 0);
    EXPECT_EQ(t.m->settings.ccradle_state[0], c.state_after_toggle) << c.state << " " << c.rom;
  }
}

TEST_F(CradlePorts, APortBeyondTheCountIsIgnoredByEveryOperation) {
  ASSERT_EQ(launcher_model_cradle_ports(t.m), 2);
  for (int port : {2, -1, 4}) {
    t.m->settings.ccradle_state[3] = 0;
    launcher_model_set_ccradle_rom(t.m, port, "x.quiblet");
    launcher_model_set_ccradle_save(t.m, port, "x.srm");
    launcher_model_toggle_ccradle(t.m, port);
    launcher_model_clear_ccradle(t.m, port);
    EXPECT_EQ(launcher_model_ccradle_enabled(t.m, port), 0);
  }
  for (int port = 0; port < 4; port++) {
    EXPECT_STREQ(t.m->settings.ccradle_rom_path[port], "") << port;
    EXPECT_STREQ(t.m->settings.ccradle_save_path[port], "") << port;
    EXPECT_EQ(t.m->settings.ccradle_state[port], 0) << port;
  }
  EXPECT_EQ(inspector.calls, 0);
}

TEST_F(CradlePorts, LongPathsAreCutToTheField) {
  const std::string longer(700, 'p');
  launcher_model_set_ccradle_rom(t.m, 0, longer.c_str());
  EXPECT_EQ(strlen(t.m->settings.ccradle_rom_path[0]), 511u);
  EXPECT_EQ(inspector.rom, std::string(511, 'p'));
}

TEST(Lumrod, OptionsAreStoredAsOverridesWhenTheHostKeepsBindsInTheSettings) {
  TestModel t;
  t.m->lumrod_mouse_aim = 1;
  t.m->lumrod_show_crosshair = 0;
  launcher_model_toggle_lumrod_mouse(t.m);  // not offered
  EXPECT_EQ(t.m->lumrod_mouse_aim, 1);
  EXPECT_EQ(t.m->settings.lumrod_mouse, 0);

  t.m->lumrod_offered = 1;
  t.m->binds_in_settings = 1;
  launcher_model_toggle_lumrod_mouse(t.m);
  EXPECT_EQ(t.m->lumrod_mouse_aim, 0);
  EXPECT_EQ(t.m->settings.lumrod_mouse, -1);
  launcher_model_toggle_lumrod_crosshair(t.m);
  EXPECT_EQ(t.m->lumrod_show_crosshair, 1);
  EXPECT_EQ(t.m->settings.lumrod_crosshair, 1);
  launcher_model_toggle_lumrod_mouse(t.m);
  EXPECT_EQ(t.m->settings.lumrod_mouse, 1);
}

TEST(Lumrod, OptionsGoToTheBindFileOtherwise) {
  TempDir dir;
  TestModel t;
  t.m->profile = &kSystemProfilePellor;
  t.m->lumrod_offered = 1;
  const std::string binds = dir.write("pellor.ini", "[lumrod]\nmouse = true\ncrosshair = true\n");
  const std::string config = dir.write("config.ini", "");
  launcher_binds_load(t.m, config.c_str(), binds.c_str());
  ASSERT_EQ(t.m->lumrod_mouse_aim, 1);
  launcher_model_toggle_lumrod_crosshair(t.m);
  EXPECT_EQ(t.m->lumrod_show_crosshair, 0);
  EXPECT_EQ(t.m->settings.lumrod_crosshair, 0);  // no override written
  // The file holds both options as they now stand.
  EXPECT_EQ(dir.read("pellor.ini").rfind("[lumrod]\nmouse = true\ncrosshair = false\n", 0), 0u);
}

}  // namespace
