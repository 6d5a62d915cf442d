// The root frame with a netplay transport: the footer's NETPLAY button, the
// lobby follow-up into and out of a room, the header's player-name button and
// lobby mods line, and the sign-in page.
#include <gtest/gtest.h>

#include "launcher/launcher_imgui_frame.h"
#include "launcher/launcher_imgui_launch.h"
#include "launcher/launcher_imgui_lobby.h"
#include "launcher/launcher_imgui_netplay.h"
#include "launcher/launcher_imgui_netplay_modals.h"
#include "launcher/launcher_imgui_root.h"
#include "launcher/launcher_mod_visibility.h"
#include "launcher/launcher_model.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_theme.h"
#include "launcher_test_model.h"
#include "mod_provider_fake.h"
#include "netplay_transport_fake.h"
#include "support/imgui_headless.h"

namespace {

class RootNetplay : public ::testing::Test {
 protected:
  void SetUp() override {
    s_launch_commit = &prep;
    theme = launcher_theme_for("vexal");
    g_th = &theme;
    g_np = NetplayScreenState();
    g_np.network_settings_loaded = true;
    g_lobby = LobbyScreenState();
    g_np_dialogs = NetplayDialogRequests();
    cb = fake.table();
    fake.in_room = 0;
    t.m->netplay_enabled = 1;
    t.m->netplay_callbacks = &cb;
    t.m->selected_lobby = -1;
    launcher_copy_text(t.m->settings.player_name, sizeof t.m->settings.player_name, "Hana");
  }
  void TearDown() override {
    s_launch_commit = nullptr;
    g_th = nullptr;
    g_np = NetplayScreenState();
    g_lobby = LobbyScreenState();
    g_np_dialogs = NetplayDialogRequests();
  }
  ImguiHeadless::Draw draw() {
    return [this] { draw_ui(t.m, &theme, 1100); };
  }

  ImguiHeadless ui{1100, 880};
  LauncherModPreparation prep;
  LauncherTheme theme;
  TestModel t;
  FakeTransport fake;
  RevozeLauncherCNetplayCallbacks cb{};
};

TEST_F(RootNetplay, NetplayButtonOnlyWithATransport) {
  ui.frames(2, draw());
  ASSERT_TRUE(ui.click("NETPLAY", draw()));
  EXPECT_EQ(t.m->view, kLauncherViewNetplayMode);
  t.m->netplay_enabled = 0;
  t.m->view = kLauncherViewDashboard;
  ui.frames(2, draw());
  EXPECT_FALSE(ui.item_rect("NETPLAY", draw()));
}

TEST_F(RootNetplay, EnteringAndLeavingARoomFollowsTheTransport) {
  t.m->view = kLauncherViewNetplay;
  fake.in_room = 1;
  ui.frame(draw());
  EXPECT_EQ(t.m->view, kLauncherViewLobby);
  g_lobby.settings_open = true;
  t.m->lobby_connect_requested = 1;
  const int connects = fake.connects;
  fake.in_room = 0;
  ui.frame(draw());
  EXPECT_EQ(t.m->view, kLauncherViewNetplay);
  EXPECT_FALSE(g_lobby.settings_open);
  // Back on the Netplay page the server list starts over.
  EXPECT_EQ(fake.connects, connects + 1);
  // Without the room slot the direct-room flag decides.
  cb.in_room = nullptr;
  t.m->lobby_is_direct = 1;
  ui.frame(draw());
  EXPECT_EQ(t.m->view, kLauncherViewLobby);
}

TEST_F(RootNetplay, PlayerNameButtonOpensTheDialogWithTheName) {
  t.m->view = kLauncherViewNetplayMode;
  ui.frames(2, draw());
  ASSERT_TRUE(ui.click("Hana##player_name_button", draw()));
  EXPECT_TRUE(t.m->name_prompt_open);
  EXPECT_STREQ(g_np.name_edit, "Hana");
  ui.frames(2, draw());
  EXPECT_TRUE(ui.shows_text("Player Name"));
}

TEST_F(RootNetplay, LobbyHeaderCountsTheEnabledMods) {
  t.m->view = kLauncherViewLobby;
  fake.in_room = 1;
  ui.frames(2, draw());
  EXPECT_TRUE(ui.shows_text("LOBBY"));
  FakeModProvider mods;
  for (const char *name : {"Alpha", "Beta", "Gamma"}) mods.add_feature("pack", name, name).rec.enabled = 1;
  mods.add_feature("pack", "off", "Off");
  t.m->mod_provider = &mods.table;
  ui.frames(2, draw());
  EXPECT_TRUE(ui.shows_text("Mods: Alpha +2 more"));
  for (auto &f : mods.features) f.rec.enabled = 0;
  ui.frames(2, draw());
  EXPECT_TRUE(ui.shows_text("Mods: vanilla match"));
}

TEST_F(RootNetplay, SignInPageOffersRetryAfterTenSeconds) {
  t.m->view = kLauncherViewAccount;
  fake.signin_supported = 1;
  fake.account = 1;
  ui.frames(2, draw());
  EXPECT_TRUE(ui.shows_text("Waiting for Discord"));
  EXPECT_FALSE(ui.item_rect("Retry Discord Sign In", draw()));
  ui.context()->Time += 11;  // the wait goes on
  ui.frames(2, draw());
  ASSERT_TRUE(ui.click("Retry Discord Sign In", draw()));
  EXPECT_EQ(fake.signin_starts, 1);
  ui.frames(2, draw());
  EXPECT_FALSE(ui.item_rect("Retry Discord Sign In", draw()));  // the wait starts again
  fake.account = 2;
  ui.frame(draw());
  EXPECT_EQ(t.m->view, kLauncherViewNetplay);
  EXPECT_EQ(g_np.mode, 2);
  EXPECT_STREQ(t.m->netplay_status, "Connecting to lobby server…");
}

TEST_F(RootNetplay, ComingBackToTheLobbyBrowserStartsTheListOver) {
  t.m->view = kLauncherViewNetplay;
  ui.frame(draw());
  ui.frame(draw());
  EXPECT_EQ(fake.connects, 1);  // started once while the page stays
  ASSERT_TRUE(ui.click("< Back", draw()));
  EXPECT_EQ(t.m->view, kLauncherViewNetplayMode);
  launcher_model_set_view(t.m, kLauncherViewNetplay);
  ui.frame(draw());
  EXPECT_EQ(fake.connects, 2);
}

TEST_F(RootNetplay, HostLobbyOpensTheHostDialog) {
  t.m->view = kLauncherViewNetplay;
  ui.frames(2, draw());
  ASSERT_TRUE(ui.click("##np_host", draw()));
  EXPECT_TRUE(t.m->host_modal_open);
  EXPECT_STREQ(t.m->lobby_title, "Hana's Lobby");
  ui.frames(2, draw());
  EXPECT_TRUE(ui.shows_text("Lobby name"));
}

TEST_F(RootNetplay, RoomEndedUnderAnOpenDialogLeavesNoModalBehind) {
  t.m->view = kLauncherViewLobby;
  fake.in_room = 1;
  g_lobby.settings_open = true;
  ui.frames(2, draw());
  ASSERT_NE(ui.popup(), nullptr);
  EXPECT_TRUE(ui.shows_text("MATCH SETTINGS"));
  fake.in_room = 0;  // the host closed the room
  ui.frames(3, draw());
  EXPECT_EQ(t.m->view, kLauncherViewNetplay);
  EXPECT_EQ(ui.popup(), nullptr);
  // The page is usable: its footer takes clicks again.
  ASSERT_TRUE(ui.click("Network Settings", draw()));
  EXPECT_TRUE(g_np_dialogs.network_settings_open);
}

TEST_F(RootNetplay, TwoLobbyDialogsAskedAtOnceShowOneAfterTheOther) {
  // No game chosen (Game ROM needed) and Room Info asked for in the same frame.
  t.m->view = kLauncherViewLobby;
  fake.in_room = 1;
  g_lobby.settings_open = true;
  ui.frames(3, draw());
  ASSERT_NE(ui.popup(), nullptr);
  EXPECT_TRUE(ui.shows_text("MATCH SETTINGS"));
  EXPECT_FALSE(ui.shows_text("Every player runs the match"));
  ASSERT_TRUE(ui.click("Close", draw()));
  ui.frames(3, draw());
  ASSERT_NE(ui.popup(), nullptr);
  EXPECT_TRUE(ui.shows_text("Every player runs the match"));
}

}  // namespace
