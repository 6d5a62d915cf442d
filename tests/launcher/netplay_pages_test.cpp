// The netplay pages drawn headless against a scripted transport: the lobby
// browser's rows and columns, connection status, the players online, the
// network settings file, the mode page's cards and sign-in states, the
// Player Name, Automatch and Report dialogs, the player menu, the chat panel
// and the Netplay view's footer row.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "launcher/launcher_imgui_netplay.h"
#include "launcher/launcher_imgui_netplay_modals.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_theme.h"
#include "launcher/revoze_moderation.h"
#include "launcher_test_cwd.h"
#include "launcher_test_model.h"
#include "netplay_transport_fake.h"
#include "support/imgui_headless.h"

namespace {

class NetplayPages : public ::testing::Test {
 protected:
  void SetUp() override {
    theme = launcher_theme_for("vexal");
    g_th = &theme;
    g_np = NetplayScreenState();
    g_np.network_settings_loaded = true;  // no settings file unless a test asks
    g_np_dialogs = NetplayDialogRequests();
    cb = fake.table();
    t.m->netplay_enabled = 1;
    t.m->netplay_callbacks = &cb;
    t.m->selected_lobby = -1;
    launcher_copy_text(t.m->settings.player_name, sizeof t.m->settings.player_name, "Hana");
    revoze_moderation_load(dir.path().c_str());
  }
  void TearDown() override {
    g_th = nullptr;
    g_np = NetplayScreenState();
    g_np_dialogs = NetplayDialogRequests();
    for (int i = revoze_moderation_count() - 1; i >= 0; i--) {
      char id[40], name[64];
      int level = 0;
      if (revoze_moderation_get(i, id, sizeof id, name, sizeof name, &level))
        revoze_moderation_set(id, name, 0);
    }
  }
  ImguiHeadless::Draw page(float width = 1100) {
    return [this, width] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(width, 700));
      ImGui::Begin("##page", nullptr, ImGuiWindowFlags_NoSavedSettings);
      if (mode_page)
        draw_netplay_mode_page(t.m, &theme);
      else
        draw_netplay(t.m, &theme);
      draw_netplay_player_modal(t.m, &theme);
      draw_netplay_automatch_modal(t.m, &theme);
      draw_netplay_report_modal(t.m, &theme);
      ImGui::End();
    };
  }

  TempDir dir;
  ImguiHeadless ui{1200, 800};
  LauncherTheme theme;
  TestModel t;
  FakeTransport fake;
  RevozeLauncherCNetplayCallbacks cb{};
  bool mode_page = false;
};

TEST_F(NetplayPages, NoLobbyCountShowsTheEmptyRow) {
  cb.lobby_count = nullptr;
  fake.lobbies = {FakeTransport::lobby("a", "Ignored", 1, 2, 10)};
  ui.frames(2, page());
  EXPECT_TRUE(ui.shows_text("No lobbies yet - host one."));
  EXPECT_FALSE(ui.shows_text("Ignored"));
}

TEST_F(NetplayPages, RowsTheTransportDoesNotFillAreSkipped) {
  fake.lobbies = {FakeTransport::lobby("a", "First", 1, 2, 10),
                  FakeTransport::lobby("b", "Second", 1, 4, -1),
                  FakeTransport::lobby("c", "Third", 1, 2, 10)};
  fake.lobbies[1].locked = 1;
  fake.lobby_missing = {0, 2};
  ui.frames(2, page());
  EXPECT_FALSE(ui.shows_text("First"));
  EXPECT_TRUE(ui.shows_text("Second"));
  EXPECT_TRUE(ui.shows_text("[locked]"));
  EXPECT_TRUE(ui.shows_text("1/4"));
  // The shown row keeps its own index: selecting it selects 1.
  ImGuiWindow *list = ui.window("netplay_lobbies");
  ASSERT_NE(list, nullptr);
  const ImGuiID table = ImHashStr("netplay_lobby_table", 0, list->ID);
  const int row = 1;
  ASSERT_TRUE(ui.click(ImHashStr("##lobby_row", 0, ImHashData(&row, sizeof row, table)), page()));
  EXPECT_EQ(t.m->selected_lobby, 1);
}

TEST_F(NetplayPages, LatencyTexts) {
  fake.lobbies = {FakeTransport::lobby("a", "Unmeasured", 1, 2, -1),
                  FakeTransport::lobby("b", "Guessed", 1, 2, 40),
                  FakeTransport::lobby("c", "Measured", 1, 2, 75)};
  fake.lobbies[1].latency_estimated = 1;
  ui.frames(2, page());
  EXPECT_TRUE(ui.shows_text("~40 ms"));
  EXPECT_TRUE(ui.shows_text("75 ms"));
  EXPECT_FALSE(ui.shows_text("-1 ms"));
}

TEST_F(NetplayPages, PlayersColumnNeedsWidthAndOnlineMode) {
  fake.connected = 1;
  NetplayOnlinePlayer p{};
  snprintf(p.name, sizeof p.name, "Ito");
  fake.online = {p};
  g_np.mode = 2;
  ui.frames(2, page(879 + 2 * 8));  // content 879 wide (window padding 8)
  EXPECT_FALSE(ui.window("netplay_online"));
  ui.frames(2, page(880 + 2 * 8));
  EXPECT_TRUE(ui.window("netplay_online"));
  EXPECT_TRUE(ui.window("netplay_server_chat"));
  g_np.mode = 1;
  ui.frames(2, page(1180));
  EXPECT_FALSE(ui.window("netplay_online"));
  EXPECT_FALSE(ui.window("netplay_server_chat"));
}

TEST_F(NetplayPages, BlockedPlayersAreHiddenButNeverThePlayerThemself) {
  fake.connected = 1;
  g_np.mode = 2;
  NetplayOnlinePlayer me{}, other{}, blocked{};
  snprintf(me.name, sizeof me.name, "Hana");
  snprintf(me.id, sizeof me.id, "acct-me");
  me.is_self = 1;
  snprintf(other.name, sizeof other.name, "Ito");
  snprintf(blocked.name, sizeof blocked.name, "Pest");
  snprintf(blocked.id, sizeof blocked.id, "acct-pest");
  fake.online = {me, other, blocked};
  revoze_moderation_set("acct-pest", "Pest", kModerationBlocked);
  revoze_moderation_set("acct-me", "Hana", kModerationBlocked);
  ui.frames(2, page(1180));
  EXPECT_TRUE(ui.shows_text("(you)"));
  EXPECT_TRUE(ui.shows_text("Ito"));
  EXPECT_FALSE(ui.shows_text("Pest"));
}

TEST_F(NetplayPages, ConnectingStatusClearsOnceConnected) {
  t.m->lobby_connect_requested = 1;
  launcher_copy_text(t.m->netplay_status, sizeof t.m->netplay_status, "Connecting to lobby server…");
  fake.connecting = 1;
  ui.frame(page());
  EXPECT_STREQ(t.m->netplay_status, "Connecting to lobby server…");
  fake.connecting = 0;
  ui.frame(page());
  EXPECT_STREQ(t.m->netplay_status, "Could not reach lobby server.");
  launcher_copy_text(t.m->netplay_status, sizeof t.m->netplay_status, "Connecting to lobby server…");
  fake.connected = 1;
  ui.frame(page());
  EXPECT_STREQ(t.m->netplay_status, "");
}

TEST_F(NetplayPages, LanModeStartsTheListFromTheLocalNetwork) {
  g_np.mode = 1;
  ui.frame(page());
  ASSERT_FALSE(fake.sources.empty());
  EXPECT_EQ(fake.sources[0], 1);
  EXPECT_EQ(fake.refreshes, 1);
  EXPECT_EQ(fake.connects, 0);
  EXPECT_TRUE(t.m->lobby_connect_requested);
  ui.frame(page());
  EXPECT_EQ(fake.refreshes, 1);  // started once
}

TEST_F(NetplayPages, SettingsFileIsReadOnceAndEmptyValuesAreIgnored) {
  InTempDir cwd;
  cwd.dir().write("saves/netplay/network settings",
                  "lobby_url=\npreferred_ip=10.0.0.7\r\nnoequals\npreferred_port=7790\n");
  g_np.network_settings_loaded = false;
  launcher_copy_text(t.m->lobby_url, sizeof t.m->lobby_url, "");
  ui.frame(page());
  EXPECT_STREQ(t.m->lobby_url, "");
  EXPECT_TRUE(fake.urls_set.empty());
  EXPECT_STREQ(t.m->preferred_ip, "10.0.0.7");
  EXPECT_STREQ(t.m->host_port, "7790");
  EXPECT_EQ(fake.hook_a, 1);
  EXPECT_EQ(fake.hook_b, 1);
  cwd.dir().write("saves/netplay/network settings", "lobby_url=https://x.example/\n");
  ui.frame(page());
  EXPECT_EQ(fake.hook_a, 1);
  EXPECT_STREQ(t.m->lobby_url, "");

  g_np.network_settings_loaded = false;
  ui.frame(page());
  EXPECT_STREQ(t.m->lobby_url, "https://x.example/");
  ASSERT_EQ(fake.urls_set.size(), 1u);
  EXPECT_EQ(fake.urls_set[0], "https://x.example/");
}

TEST_F(NetplayPages, EmptyNameAsksOnceAndCancelGoesHome) {
  t.m->settings.player_name[0] = 0;
  t.m->view = kLauncherViewNetplay;
  ui.frames(2, page());
  EXPECT_TRUE(t.m->name_prompt_open);
  ASSERT_TRUE(ui.shows_text("Player name"));
  ASSERT_TRUE(ui.click("Cancel", page()));
  EXPECT_EQ(t.m->view, kLauncherViewDashboard);
  EXPECT_FALSE(t.m->name_prompt_open);
  EXPECT_FALSE(t.m->name_prompt_seeded);  // the next visit asks again
  ui.frames(2, page());
  EXPECT_TRUE(t.m->name_prompt_open);
}

TEST_F(NetplayPages, RenamingKeepsAChosenLobbyNameAndMovesAFollowingOne) {
  const struct {
    const char *lobby, *expect;
  } cases[] = {{"Hana's Lobby", "Kai's Lobby"}, {"Speedruns", "Speedruns"}, {"", "Kai's Lobby"}};
  for (const auto &c : cases) {
    launcher_copy_text(t.m->settings.player_name, sizeof t.m->settings.player_name, "Hana");
    launcher_copy_text(t.m->lobby_title, sizeof t.m->lobby_title, c.lobby);
    launcher_copy_text(g_np.name_edit, sizeof g_np.name_edit, "Kai");
    t.m->name_prompt_open = 1;
    ui.frame(page());
    ASSERT_TRUE(ui.click("Save", page())) << c.lobby;
    EXPECT_STREQ(t.m->settings.player_name, "Kai");
    EXPECT_STREQ(t.m->lobby_title, c.expect) << c.lobby;
    EXPECT_FALSE(t.m->name_prompt_open);
    EXPECT_EQ(fake.names_set.back(), "Kai");
    ui.frames(2, page());
  }
}

TEST_F(NetplayPages, RefusedNameStaysOpenWithTheReason) {
  fake.check_name_answer = 1;
  launcher_copy_text(g_np.name_edit, sizeof g_np.name_edit, "Bad");
  t.m->name_prompt_open = 1;
  ui.frame(page());
  ASSERT_TRUE(ui.click("Save", page()));
  EXPECT_TRUE(t.m->name_prompt_open);
  EXPECT_STREQ(t.m->settings.player_name, "Hana");
  ui.frame(page());
  EXPECT_TRUE(ui.shows_text("That name can't be used."));
}

TEST_F(NetplayPages, ChatSendsTrimmedTextAndDropsBlanks) {
  fake.connected = 1;
  g_np.mode = 2;
  const struct {
    const char *typed, *sent, *left;
  } cases[] = {{"   ", nullptr, ""}, {"  hi  ", "hi", ""}};
  for (const auto &c : cases) {
    fake.chat_sent.clear();
    launcher_copy_text(g_np.server_chat_input, sizeof g_np.server_chat_input, c.typed);
    ui.frames(2, page(1180));
    ImGuiWindow *chat = ui.window("netplay_server_chat");
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(ui.click(ImHashStr("Send", 0, ImHashStr("server_chat", 0, chat->ID)), page(1180)));
    if (c.sent) {
      ASSERT_EQ(fake.chat_sent.size(), 1u);
      EXPECT_EQ(fake.chat_sent[0], c.sent);
    } else {
      EXPECT_TRUE(fake.chat_sent.empty());
    }
    EXPECT_STREQ(g_np.server_chat_input, c.left);
  }
  // A refused line keeps the input and says so.
  fake.chat_send_answer = 1;
  launcher_copy_text(g_np.server_chat_input, sizeof g_np.server_chat_input, "hello");
  ImGuiWindow *chat = ui.window("netplay_server_chat");
  ASSERT_TRUE(ui.click(ImHashStr("Send", 0, ImHashStr("server_chat", 0, chat->ID)), page(1180)));
  EXPECT_STREQ(g_np.server_chat_input, "hello");
  EXPECT_STREQ(t.m->netplay_status, "Server chat is not available right now.");
}

TEST_F(NetplayPages, IgnoredSendersAreHiddenFromTheChat) {
  fake.connected = 1;
  g_np.mode = 2;
  NetplayChatLine a{}, b{}, sys{};
  snprintf(a.sender, sizeof a.sender, "Ito");
  snprintf(a.text, sizeof a.text, "visible words");
  snprintf(b.sender, sizeof b.sender, "Pest");
  snprintf(b.sender_id, sizeof b.sender_id, "acct-pest");
  snprintf(b.text, sizeof b.text, "hidden words");
  sys.is_system = 1;
  snprintf(sys.text, sizeof sys.text, "server notice");
  fake.chat = {a, b, sys};
  revoze_moderation_set("acct-pest", "Pest", kModerationIgnored);
  ui.frames(2, page(1180));
  EXPECT_TRUE(ui.shows_text("visible words"));
  EXPECT_TRUE(ui.shows_text("server notice"));
  EXPECT_FALSE(ui.shows_text("hidden words"));
}

TEST_F(NetplayPages, QueueWithoutLabelShowsItsIdAndMatchOfferCountsDown) {
  g_np.automatch_open = true;
  NetplayQueueInfo q{};
  snprintf(q.id, sizeof q.id, "ranked-1v1");
  fake.queues = {q};
  ui.frames(2, page());
  EXPECT_TRUE(ui.shows_text("ranked-1v1"));
  g_np.automatch_open = false;
  fake.match_state = 2;
  fake.match_filled = 1;
  snprintf(fake.match.name, sizeof fake.match.name, "Rival");
  fake.match.latency_ms = -1;
  fake.match.seconds_left = 6;
  ui.frames(2, page());
  EXPECT_TRUE(ui.shows_text("Auto-declines in 6s"));
  EXPECT_TRUE(ui.shows_text("Estimated latency: unknown"));
  ASSERT_TRUE(ui.click("Accept", page()));
  ASSERT_FALSE(fake.answers.empty());
  EXPECT_EQ(fake.answers.back(), 1);
  fake.match_state = 3;
  ui.frames(2, page());
  EXPECT_TRUE(ui.shows_text("Waiting for Rival to accept..."));
  fake.match_state = 0;
  ui.frames(3, page());
  EXPECT_EQ(ui.popup(), nullptr);
  EXPECT_FALSE(g_np.match_found_shown);
}

TEST_F(NetplayPages, ReportIsSentWithTheReasonCode) {
  g_np.report_open = true;
  launcher_copy_text(g_np.report_message_id, sizeof g_np.report_message_id, "msg-9");
  launcher_copy_text(g_np.report_sender, sizeof g_np.report_sender, "Pest");
  g_np.report_reason = 4;
  launcher_copy_text(g_np.report_note, sizeof g_np.report_note, "ads");
  ui.frames(2, page());
  EXPECT_TRUE(ui.shows_text("Spam"));
  fake.report_answer = 1;
  ASSERT_TRUE(ui.click("Send Report", page()));
  EXPECT_STREQ(g_np.report_error, "Could not send the report. Are you still connected?");
  EXPECT_TRUE(g_np.report_open);
  fake.report_answer = 0;
  ASSERT_TRUE(ui.click("Send Report", page()));
  ASSERT_EQ(fake.reports.size(), 2u);
  EXPECT_EQ(fake.reports[1], "msg-9|spam|ads");
  EXPECT_FALSE(g_np.report_open);
  EXPECT_STREQ(t.m->netplay_status, "Report sent to the moderation queue.");
}

// The player menu on a name drawn at the top left of a test window; a right
// click opens it and a menu item is then clicked by its label.
class PlayerMenu : public NetplayPages {
 protected:
  ImguiHeadless::Draw name_row() {
    return [this] {
      ImGui::TextUnformatted("Ito");
      np_player_menu(t.m, &theme, "acct-ito", "Ito", message_id);
    };
  }
  void open_menu() {
    ui.frame_in_window(name_row());
    ui.mouse_move(12, 10);
    ui.mouse_button(true, 1);
    ui.frame_in_window(name_row());
    ui.mouse_button(false, 1);
    ui.frame_in_window(name_row());
    ui.frame_in_window(name_row());
  }
  bool choose(const char *item) {
    ImGuiWindow *menu = ui.popup();
    if (!menu) return false;
    const auto r = ui.item_rect(ImguiHeadless::id_in(menu, item), [this] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(1200, 800));
      ImGui::Begin("##headless", nullptr,
                   ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
      name_row()();
      ImGui::End();
    });
    if (!r) return false;
    ui.mouse_move(r->GetCenter());
    ui.mouse_button(true);
    ui.frame_in_window(name_row());
    ui.mouse_button(false);
    ui.frame_in_window(name_row());
    return true;
  }
  const char *message_id = nullptr;
};

TEST_F(PlayerMenu, BlockedPlayerCannotBeIgnoredOnlyUnblocked) {
  g_np.mode = 2;
  revoze_moderation_set("acct-ito", "Ito", kModerationBlocked);
  open_menu();
  ASSERT_NE(ui.popup(), nullptr);
  ASSERT_TRUE(choose("Ignore Player"));
  EXPECT_EQ(revoze_moderation_level("acct-ito"), kModerationBlocked);
  open_menu();
  ASSERT_TRUE(choose("Block Player"));
  EXPECT_EQ(revoze_moderation_level("acct-ito"), kModerationNone);
  open_menu();
  ASSERT_TRUE(choose("Ignore Player"));
  EXPECT_EQ(revoze_moderation_level("acct-ito"), kModerationIgnored);
}

TEST_F(PlayerMenu, ReportFillsTheDialogFromTheLine) {
  g_np.mode = 2;
  message_id = "msg-4";
  g_np.report_reason = 5;
  launcher_copy_text(g_np.report_note, sizeof g_np.report_note, "old note");
  open_menu();
  ASSERT_TRUE(choose("Report Message..."));
  EXPECT_TRUE(g_np.report_open);
  EXPECT_STREQ(g_np.report_message_id, "msg-4");
  EXPECT_STREQ(g_np.report_sender, "Ito");
  EXPECT_EQ(g_np.report_reason, 0);
  EXPECT_STREQ(g_np.report_note, "");
}

TEST_F(NetplayPages, InLanModeNoPlayerMenuOpens) {
  g_np.mode = 1;
  bool opened = false;
  ui.frame_in_window([&] {
    ImGui::TextUnformatted("Ito");
    np_player_menu(t.m, &theme, "acct-ito", "Ito", nullptr);
  });
  const auto r = ui.item_rect("Ito", [&] {});
  (void)r;
  ui.mouse_move(20, 12);
  ui.mouse_button(true, 1);
  ui.frame_in_window([&] {
    ImGui::TextUnformatted("Ito");
    np_player_menu(t.m, &theme, "acct-ito", "Ito", nullptr);
  });
  ui.mouse_button(false, 1);
  ui.frame_in_window([&] {
    ImGui::TextUnformatted("Ito");
    np_player_menu(t.m, &theme, "acct-ito", "Ito", nullptr);
    opened = ImGui::IsPopupOpen("##player_menu", ImGuiPopupFlags_AnyPopupId);
  });
  EXPECT_FALSE(opened);
  EXPECT_EQ(ui.popup(), nullptr);
}

TEST_F(NetplayPages, ModePageCardsAndSignIn) {
  mode_page = true;
  ui.frames(2, page());
  ImGuiWindow *w = ui.window("##page");
  ASSERT_NE(w, nullptr);
  auto card = [w](const char *id) { return ImHashStr("##card", 0, ImHashStr(id, 0, w->ID)); };
  EXPECT_TRUE(ui.shows_text("play as a guest"));
  ASSERT_TRUE(ui.click(card("lan"), page()));
  EXPECT_EQ(g_np.mode, 1);
  EXPECT_EQ(t.m->view, kLauncherViewNetplay);

  // Sign-in offered and a saved sign-in still being confirmed.
  fake.signin_supported = 1;
  fake.account = 1;
  t.m->view = kLauncherViewNetplayMode;
  ui.frames(2, page());
  EXPECT_TRUE(ui.shows_text("Checking your saved sign-in"));
  ASSERT_TRUE(ui.click(card("online"), page()));
  EXPECT_EQ(t.m->view, kLauncherViewNetplayMode);  // disabled for 5 seconds
  g_np.quiet_signin_since = ImGui::GetTime() - 6;  // time passes
  ui.frames(2, page());
  EXPECT_TRUE(ui.shows_text("Still checking your saved sign-in"));
  ASSERT_TRUE(ui.click(card("online"), page()));
  EXPECT_EQ(t.m->view, kLauncherViewAccount);
}

TEST_F(NetplayPages, FooterRowActions) {
  auto footer = [this](float w) {
    return [this, w] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(1180, 300));
      ImGui::Begin("##foot", nullptr, ImGuiWindowFlags_NoSavedSettings);
      draw_netplay_footer_row(t.m, &theme, 10, 20, w);
      ImGui::End();
    };
  };
  g_np.mode = 1;
  ui.frame(footer(1000));
  ASSERT_TRUE(ui.click("Join Direct", footer(1000)));
  EXPECT_TRUE(g_np_dialogs.join_direct_open);
  t.m->selected_lobby = 3;
  ASSERT_TRUE(ui.click("Refresh", footer(1000)));
  EXPECT_EQ(t.m->selected_lobby, -1);
  EXPECT_EQ(fake.sources.back(), 1);
  ASSERT_TRUE(ui.click("Network Settings", footer(1000)));
  EXPECT_TRUE(g_np_dialogs.network_settings_open);
  EXPECT_STREQ(t.m->lobby_url, "https://lobby.example/");

  // Narrow: one Actions button with a menu.
  ui.frames(2, footer(700));
  EXPECT_TRUE(ui.item_rect("Actions##np_footer", footer(700)));
  EXPECT_FALSE(ui.item_rect("Refresh", footer(700)));
}

TEST_F(NetplayPages, QueuedAutomatchLabelShowsMinutesAndSeconds) {
  g_np.mode = 2;
  cb.automatch_available = [](void *) { return 1; };
  cb.automatch_elapsed = [](void *) { return 75; };
  cb.automatch_waiting = [](void *) { return 3; };
  fake.match_state = 1;
  auto footer = [this] {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(1180, 300));
    ImGui::Begin("##foot", nullptr, ImGuiWindowFlags_NoSavedSettings);
    draw_netplay_footer_row(t.m, &theme, 10, 20, 1000);
    ImGui::End();
  };
  ui.frames(2, footer);
  EXPECT_TRUE(ui.shows_text("Queued 1:15"));
  EXPECT_TRUE(ui.shows_text("3 waiting"));
}

}  // namespace
