// The bind bridge on the families whose binds live in stores of their own,
// and the Sorvex and Tolvane pad profiles.
#include <gtest/gtest.h>

#include <string>

#include "launcher/launcher_binds.h"
#include "launcher/launcher_binds_families.h"
#include "launcher/launcher_input.h"
#include "launcher/launcher_model_input.h"
#include "launcher/sorvex_pad_binds.h"
#include "launcher/tvl_binds.h"
#include "launcher/tvl_pad_binds.h"
#include "launcher_test_model.h"
#include "support/temp_dir.h"

namespace {
class BindFamilies : public testing::Test {
 protected:
  void load(const LauncherSystemProfile &profile, const char *bind_name) {
    t.m->profile = &profile;
    t.m->max_players = 4;
    t.m->settings.multitap = 1;
    config = dir.write("config.ini", "");
    binds = dir.file(bind_name);
    launcher_binds_load(t.m, config.c_str(), binds.c_str());
  }
  void pad_player(int p, const char *guid = "", const char *name = nullptr) {
    launcher_model_set_source(t.m, p, 2, 0, name, guid);
  }
  std::string pads_file() { return dir.read("input.ini"); }
  const char *guid(int p) { return t.m->settings.pad_guid[p]; }
  const char *name(int p) { return t.m->pad_name[p]; }

  TempDir dir;
  TestModel t;
  std::string config, binds;
};

LauncherPadInfo pad(int id, const char *name, const char *guid) {
  LauncherPadInfo p{};
  p.id = id;
  launcher_copy_text(p.name, sizeof p.name, name);
  launcher_copy_text(p.guid, sizeof p.guid, guid);
  return p;
}
}  // namespace

TEST_F(BindFamilies, SorvexTextsShowBothKeySlotsAndThePadProfile) {
  dir.write("keybinds.ini", "[player1]\ncross = Z, Mouse2\n");
  dir.write("input.ini", "[mapping.g1]\ncross = x\n");
  load(kSystemProfileSorvex, "keybinds.ini");
  EXPECT_STREQ(t.m->key_labels[0][6], "Z");
  EXPECT_STREQ(t.m->alt_key_labels[0][6], "Mouse2");
  EXPECT_STREQ(t.m->key_labels[5][0], "(unbound)");  // the store keeps five players
  EXPECT_STREQ(t.m->pad_labels[0][6], "a");
  pad_player(0, "g1");
  launcher_binds_refresh(t.m);
  EXPECT_STREQ(t.m->pad_labels[0][6], "x");
  launcher_binds_set_button_slot(t.m, 1, 6, 1, 512 + 3);
  EXPECT_STREQ(t.m->alt_key_labels[0][6], "Mouse3");
  EXPECT_NE(dir.read("keybinds.ini").find("cross     = Z, Mouse3\n"), std::string::npos);
  // A pad input for a player without a GUID does nothing.
  launcher_binds_set_pad_button(t.m, 2, 6, 1, 3, 0);
  EXPECT_EQ(pads_file().find("cross     = y"), std::string::npos);
  launcher_binds_set_pad_button(t.m, 1, 6, 1, 3, 0);
  EXPECT_STREQ(t.m->pad_labels[0][6], "y");
}

TEST_F(BindFamilies, SorvexPadsGoToPlayersAndProfilesStandInForMissingPads) {
  load(kSystemProfileSorvex, "keybinds.ini");
  pad_player(0);
  pad_player(1);
  LauncherPadInfo one = pad(7, "Pad A", "aaaa1111aaaa1111");
  launcher_binds_sync_sorvex_pad_sources(t.m, &one, 1);
  EXPECT_STREQ(guid(0), "aaaa1111aaaa1111");
  EXPECT_STREQ(guid(1), "aaaa1111aaaa1111");  // no free pad: the first one again
  EXPECT_EQ(t.m->pad_device_id[1], 7);

  // No pad connected, two profiles known: each player takes one, device 0.
  rui_sorvex_pad_binds_rename(dir.file("input.ini").c_str(), "p1guid", "Left Hand");
  rui_sorvex_pad_binds_remember(dir.file("input.ini").c_str(), "030000005e0400008e02000000000000",
                                "Gamepad", -1);
  pad_player(0);
  pad_player(1);
  launcher_binds_sync_sorvex_pad_sources(t.m, nullptr, 0);
  EXPECT_STREQ(guid(0), "p1guid");
  EXPECT_STREQ(name(0), "Left Hand");
  EXPECT_STREQ(guid(1), "030000005e0400008e02000000000000");
  EXPECT_STREQ(name(1), "Controller \u202600000000");
  EXPECT_EQ(t.m->pad_device_id[1], 0);
  EXPECT_EQ(t.m->settings.player_source[1], 2);
}

TEST_F(BindFamilies, SorvexNamesFollowThePadUnlessTheUserNamedTheProfile) {
  load(kSystemProfileSorvex, "keybinds.ini");
  const std::string pads = dir.file("input.ini");
  pad_player(0, "named", "Old");
  pad_player(1, "plain", "Old");
  rui_sorvex_pad_binds_rename(pads.c_str(), "named", "My Stick");
  LauncherPadInfo both[2] = {pad(3, "Driver Name", "named"), pad(4, "Driver Name", "plain")};
  launcher_binds_sync_sorvex_pad_sources(t.m, both, 2);
  EXPECT_STREQ(name(0), "My Stick");
  EXPECT_STREQ(name(1), "Driver Name");
  EXPECT_EQ(t.m->pad_device_id[1], 4);
  EXPECT_NE(pads_file().find("plain = Driver Name\n"), std::string::npos);
  const std::string written = pads_file();
  launcher_binds_sync_sorvex_pad_sources(t.m, both, 2);
  EXPECT_EQ(pads_file(), written);

  // Unplugged: still a gamepad player, device 0, the profile's name.
  launcher_binds_sync_sorvex_pad_sources(t.m, nullptr, 0);
  EXPECT_EQ(t.m->settings.player_source[1], 2);
  EXPECT_EQ(t.m->pad_device_id[1], 0);
  EXPECT_STREQ(name(1), "Driver Name");
}

TEST_F(BindFamilies, SorvexFallbackNamesAndApplyingAProfile) {
  load(kSystemProfileSorvex, "keybinds.ini");
  pad_player(0, "abc123", "Gamepad");
  pad_player(1, "030000005e0400008e020000deadbeef", "");
  launcher_binds_hydrate_sorvex_pad_names(t.m);
  EXPECT_STREQ(name(0), "Controller abc123");
  EXPECT_STREQ(name(1), "Controller \u2026deadbeef");

  rui_sorvex_pad_binds_save_profile(dir.file("input.ini").c_str(), "last", "Last Pad", 0, 33);
  pad_player(7, "last");
  launcher_binds_apply_sorvex_pad_profile(t.m, 9);
  EXPECT_STREQ(name(7), "Last Pad");
  EXPECT_EQ(t.m->settings.deadzone_pct[7], 33);
}

TEST_F(BindFamilies, DeletingAProfileMovesEveryPlayerOnItToTheKeyboard) {
  load(kSystemProfileSorvex, "keybinds.ini");
  pad_player(0, "shared", "Pad");
  pad_player(2, "shared", "Pad");
  pad_player(1, "other", "Pad 2");
  launcher_binds_save_sorvex_gamepad(t.m, 1);
  launcher_binds_save_sorvex_gamepad(t.m, 2);
  EXPECT_EQ(launcher_binds_sorvex_known_count(), 2);
  launcher_binds_delete_sorvex_gamepad(t.m, 3);
  EXPECT_EQ(t.m->settings.player_source[0], 1);
  EXPECT_EQ(t.m->settings.player_source[2], 1);
  EXPECT_STREQ(guid(0), "");
  EXPECT_EQ(t.m->settings.player_source[1], 2);
  EXPECT_EQ(launcher_binds_sorvex_known_count(), 1);
  char g[40], n[64];
  ASSERT_EQ(launcher_binds_sorvex_known_at(0, g, sizeof g, n, sizeof n), 1);
  EXPECT_STREQ(g, "other");
  EXPECT_STREQ(n, "Pad 2");
  EXPECT_EQ(launcher_binds_sorvex_name_is_custom(nullptr), 0);
}

TEST_F(BindFamilies, LaunchSettlesEveryGamepadPlayerAndSavesItsProfile) {
  load(kSystemProfileSorvex, "keybinds.ini");
  t.m->max_players = 1;  // the launch looks at all eight players anyway
  pad_player(0);
  pad_player(4);
  t.m->settings.deadzone_pct[4] = 150;
  LauncherPadInfo pads[2] = {pad(1, "First", "guid-one"), pad(2, "Second", "guid-two")};
  launcher_binds_prepare_sorvex_launch(t.m, pads, 2);
  EXPECT_STREQ(guid(0), "guid-one");
  EXPECT_STREQ(guid(4), "guid-two");
  const std::string file = pads_file();
  EXPECT_NE(file.find("[gamepads]\nguid-one = First\nguid-two = Second\n"), std::string::npos);
  EXPECT_NE(file.find("[mapping.guid-two]\ndeadzone  = 100\n"), std::string::npos);
  // The pad now reports another name: it is saved, unless the user named it.
  rui_sorvex_pad_binds_rename(dir.file("input.ini").c_str(), "guid-two", "Mine");
  LauncherPadInfo renamed[2] = {pad(5, "New Name", "guid-one"), pad(6, "New Name", "guid-two")};
  launcher_binds_prepare_sorvex_launch(t.m, renamed, 2);
  EXPECT_STREQ(name(0), "New Name");
  EXPECT_EQ(t.m->pad_device_id[0], 5);
  EXPECT_NE(pads_file().find("guid-one = New Name\nguid-two = Mine\n"), std::string::npos);
}

TEST_F(BindFamilies, OtherFamiliesProfileOperationsDoNothing) {
  load(kSystemProfileTolvane, "input.cfg");
  pad_player(0, "g", "Pad");
  launcher_binds_save_sorvex_gamepad(t.m, 1);
  launcher_binds_rename_sorvex_gamepad(t.m, 1, "X");
  EXPECT_STREQ(name(0), "Pad");
  EXPECT_EQ(pads_file().find("\n[gamepads]\n"), std::string::npos);
}

TEST_F(BindFamilies, TolvaneProfilesAndTheSharedInputCfg) {
  load(kSystemProfileTolvane, "input.cfg");
  EXPECT_STREQ(t.m->key_labels[3][2], "Left Shift");
  EXPECT_STREQ(t.m->pad_labels[3][2], "lefttrigger+");
  pad_player(0, "tvlpad", "Stick");
  t.m->settings.deadzone_pct[0] = 20;
  launcher_binds_save_tvl_gamepad(t.m, 1);
  EXPECT_NE(pads_file().find("[gamepads]\ntvlpad = Stick\n"), std::string::npos);
  EXPECT_NE(pads_file().find("[mapping.tvlpad]\ndeadzone    = 20\nname_custom = 0\n"),
            std::string::npos);
  launcher_binds_rename_tvl_gamepad(t.m, 1, "Renamed");
  EXPECT_STREQ(name(0), "Renamed");
  EXPECT_NE(pads_file().find("name_custom = 1\n"), std::string::npos);

  // Clearing a slot clears the gamepad map for a gamepad player, the
  // keyboard map for a keyboard player.
  launcher_binds_set_field(t.m, 1, 0, 0, 0, -1);
  int kind = -9, value = -9;
  rui_tvl_binds_get(binds.c_str(), 1, 0, 0, &kind, &value);
  EXPECT_EQ(kind, 0);
  rui_tvl_binds_get(binds.c_str(), 0, 0, 0, &kind, &value);
  EXPECT_EQ(kind, 1);
  launcher_binds_set_field(t.m, 2, 0, 0, 0, -1);
  rui_tvl_binds_get(binds.c_str(), 0, 0, 0, &kind, &value);
  EXPECT_EQ(kind, 0);
  EXPECT_STREQ(t.m->key_labels[5][0], "\u2014");

  launcher_binds_set_pad_button(t.m, 1, 2, 2, 5, 1);
  rui_tvl_binds_get(binds.c_str(), 1, 2, 0, &kind, &value);
  EXPECT_EQ(kind, 3);
  EXPECT_EQ(value, 5);
  EXPECT_STREQ(t.m->pad_labels[0][2], "righttrigger+");

  pad_player(3, "tvlpad", "Renamed");
  launcher_binds_delete_tvl_gamepad(t.m, 4);
  EXPECT_EQ(t.m->settings.player_source[0], 1);
  EXPECT_EQ(t.m->settings.player_source[3], 1);
  EXPECT_EQ(pads_file().find("tvlpad"), std::string::npos);
}

TEST_F(BindFamilies, QuibletKeepsOneKeyPerSlotAndRefusesMouseButtons) {
  load(kSystemProfileQuiblet, "runtime_prefs.ini");
  EXPECT_STREQ(t.m->key_labels[0][0], "Up");
  EXPECT_STREQ(t.m->alt_key_labels[0][0], "W");
  launcher_binds_set_button_slot(t.m, 1, 2, 0, 26);  // W to left
  EXPECT_STREQ(t.m->alt_key_labels[0][0], "(unbound)");
  EXPECT_STREQ(t.m->key_labels[0][2], "W");
  launcher_binds_set_button_slot(t.m, 1, 2, 1, 512 + 3);
  EXPECT_STREQ(t.m->alt_key_labels[0][2], "A");
  launcher_binds_set_button(t.m, 2, 0, 4);  // only player 1
  EXPECT_STREQ(t.m->key_labels[0][0], "Up");
}

TEST_F(BindFamilies, KalderAndPellorTextsAndEdits) {
  load(kSystemProfileKalder, "settings.ini");
  EXPECT_STREQ(t.m->key_labels[1][4], "N");
  EXPECT_STREQ(t.m->pad_labels[0][4], "b");
  launcher_binds_set_pad_button(t.m, 1, 4, 2, 4, -1);
  EXPECT_STREQ(t.m->pad_labels[0][4], "lefttrigger-");
  EXPECT_NE(dir.read("settings.ini").find("pad.A = axis:4:-\n"), std::string::npos);
  launcher_binds_set_pad_button(t.m, 3, 4, 1, 0, 0);  // players 1 and 2 only
  EXPECT_STREQ(t.m->pad_labels[2][4], "b");

  load(kSystemProfilePellor, "pellor.ini");
  EXPECT_STREQ(t.m->key_labels[1][0], "W");
  EXPECT_STREQ(t.m->camera_labels[11], "Keypad 0");
  launcher_binds_set_camera(t.m, 11, 44);
  EXPECT_STREQ(t.m->camera_labels[11], "Space");
  EXPECT_NE(dir.read("pellor.ini").find("toggle = Space\n"), std::string::npos);
  launcher_binds_reset_camera(t.m);
  EXPECT_STREQ(t.m->camera_labels[11], "Keypad 0");
  launcher_binds_set_button(t.m, 6, 0, 4);  // beyond the store's four players
  EXPECT_STREQ(t.m->key_labels[5][0], "A");
  launcher_binds_refresh(t.m);
  EXPECT_STREQ(t.m->key_labels[5][0], "(unbound)");
}
