// The Lobby view against a scripted transport: the room snapshot, the file
// labels, the start sequence and footer, seat moves, the page's tables and
// dialogs, and the mod plan dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "launcher/launcher_imgui_browser.h"
#include "launcher/launcher_imgui_lobby.h"
#include "launcher/launcher_imgui_netplay.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_theme.h"
#include "launcher_test_model.h"
#include "mod_provider_fake.h"
#include "netplay_transport_fake.h"
#include "support/imgui_headless.h"

namespace {

class Lobby : public ::testing::Test {
 protected:
  void SetUp() override {
    theme = launcher_theme_for("vexal");
    g_th = &theme;
    g_lobby = LobbyScreenState();
    g_np = NetplayScreenState();
    cb = fake.table();
    t.m->netplay_enabled = 1;
    t.m->netplay_callbacks = &cb;
    t.m->view = kLauncherViewLobby;
  }
  void TearDown() override {
    g_th = nullptr;
    g_lobby = LobbyScreenState();
    g_np = NetplayScreenState();
  }
  void playable() {
    t.m->rom_chosen = 1;
    launcher_copy_text(t.m->rom_path, sizeof t.m->rom_path, "/games/quest.vxc");
    launcher_copy_text(t.m->rom_size_text, sizeof t.m->rom_size_text, "1.00 MB (8 Mbit)");
  }
  LobbySnapshot snap() {
    LobbySnapshot s;
    np_lobby_snapshot(t.m, &cb, &s);
    return s;
  }
  ImguiHeadless::Draw page() {
    return [this] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(width, 700));
      ImGui::Begin("##page", nullptr, ImGuiWindowFlags_NoSavedSettings);
      draw_lobby(t.m, theme);
      ImGui::End();
    };
  }
  ImguiHeadless::Draw footer() {
    return [this] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(1100, 200));
      ImGui::Begin("##foot", nullptr, ImGuiWindowFlags_NoSavedSettings);
      draw_lobby_footer(t.m, theme, 10, 20, 1000);
      ImGui::End();
    };
  }

  ImguiHeadless ui{1200, 800};
  FakeModProvider mods;
  float width = 1100;
  LauncherTheme theme;
  TestModel t;
  FakeTransport fake;
  RevozeLauncherCNetplayCallbacks cb{};
};

TEST_F(Lobby, RoomSizeFallsBackToTwoSeats) {
  fake.room_size = 1;  // no answer worth taking
  t.m->netplay_max_players = 0;
  t.m->max_players = 1;
  EXPECT_EQ(snap().seat_count, 2);
  fake.room_size = 12;
  const LobbySnapshot s = snap();
  EXPECT_EQ(s.seat_count, 8);
  EXPECT_EQ(t.m->netplay_max_players, 12);
  // The last reported size is kept when the transport stops answering.
  fake.room_size = 0;
  t.m->netplay_max_players = 3;
  EXPECT_EQ(snap().seat_count, 3);
}

TEST_F(Lobby, MembersLandInTheirSlotsAndStrayRecordsAreDropped) {
  fake.room_size = 4;
  fake.spectators_on = 1;
  fake.spectator_slots = 2;
  fake.spectator_base = 10;
  RevozeLauncherCNetplayMember stray = FakeTransport::member(9, "Nine");
  RevozeLauncherCNetplayMember low = FakeTransport::member(8, "Low");
  low.spectator = 1;  // below the spectator base
  RevozeLauncherCNetplayMember watcher = FakeTransport::member(11, "Watcher");
  watcher.spectator = 1;
  fake.members = {FakeTransport::member(0, "Hana"), FakeTransport::member(3, "Old"),
                  FakeTransport::member(3, "New"), stray, low, watcher};
  const LobbySnapshot s = snap();
  EXPECT_TRUE(s.seat_present[0]);
  EXPECT_STREQ(s.seats[3].name, "New");
  EXPECT_EQ(s.seated_count, 2);
  EXPECT_FALSE(s.spectator_present[0]);
  ASSERT_TRUE(s.spectator_present[1]);
  EXPECT_STREQ(s.spectators[1].name, "Watcher");
  for (const auto &seat : s.seats) EXPECT_STRNE(seat.name, "Nine");
  for (const auto &seat : s.seats) EXPECT_STRNE(seat.name, "Low");
}

TEST_F(Lobby, SpectatorSlotsNeedAPositiveBase) {
  fake.spectators_on = 1;
  fake.spectator_slots = 6;
  fake.spectator_base = 0;
  EXPECT_EQ(snap().spectator_count, 0);
  fake.spectator_base = 8;
  EXPECT_EQ(snap().spectator_count, 4);
  fake.spectators_on = 0;
  EXPECT_EQ(snap().spectator_count, 0);
}

TEST_F(Lobby, ReadinessCountsSkipTheHostAndThisClientsOwnFiles) {
  fake.room_size = 4;
  RevozeLauncherCNetplayMember host = FakeTransport::member(0, "Host", 0);
  host.is_host = 1;
  RevozeLauncherCNetplayMember unready = FakeTransport::member(1, "Slow", 0);
  RevozeLauncherCNetplayMember files = FakeTransport::member(2, "Files");
  files.mods_known = 1;
  files.missing_files = 2;
  RevozeLauncherCNetplayMember me = FakeTransport::member(3, "Me");
  me.is_you = 1;
  me.mods_known = 1;
  me.missing_files = 1;
  fake.members = {host, unready, files, me};
  const LobbySnapshot s = snap();
  EXPECT_EQ(s.not_ready_count, 1);
  EXPECT_EQ(s.need_files_count, 1);
  EXPECT_TRUE(s.local_not_ready);
  playable();
  EXPECT_FALSE(snap().local_not_ready);
}

TEST_F(Lobby, FourSeatRoomIsLinkedWhenTheTransportSaysSo) {
  fake.room_size = 4;
  fake.kind = 0;
  fake.linked_available = 1;
  EXPECT_TRUE(snap().linked_lobby);
  fake.room_size = 3;
  EXPECT_FALSE(snap().linked_lobby);
  fake.room_size = 4;
  fake.linked_available = 0;
  fake.kind = 1;
  EXPECT_TRUE(snap().linked_lobby);
  cb.lobby_kind = nullptr;
  cb.linked_lobby_available = nullptr;
  EXPECT_FALSE(snap().linked_lobby);
}

TEST_F(Lobby, FileLabelsWithoutProviderAreTheFeatureIdsOnce) {
  EXPECT_EQ(lobby_files_labels(t.m, "pack/music;;noslash;pack/music;pack/voices;"),
            "music, voices");
  EXPECT_EQ(lobby_files_labels(t.m, ""), "");
}

TEST_F(Lobby, FileLabelsNameTheRequiredResources) {
  FakeModProvider mods;
  auto &music = mods.add_feature("pack", "music", "Music");
  music.resources.push_back(FakeModProvider::resource("rom_a", "Other game ROM", 1));
  music.resources.push_back(FakeModProvider::resource("opt", "Optional art", 0));
  auto &voices = mods.add_feature("pack", "voices", "Voices");
  voices.resources.push_back(FakeModProvider::resource("rom_a", "Other game ROM", 1));
  t.m->mod_provider = &mods.table;
  EXPECT_EQ(lobby_files_labels(t.m, "pack/music;pack/voices;pack/plain"),
            "Other game ROM, plain");
}

TEST_F(Lobby, AutoInputDelayFollowsThePeerLatency) {
  const struct {
    int latency;
    bool rollback;
    int delay;
  } cases[] = {{0, false, 4},  {-5, false, 4}, {120, false, 7}, {1000, false, 20},
               {49, true, 4},  {50, true, 5},   {120, true, 8},  {199, true, 9},
               {200, true, 10}};
  for (const auto &c : cases)
    EXPECT_EQ(lobby_auto_input_delay(c.latency, c.rollback), c.delay)
        << c.latency << (c.rollback ? " rollback" : " delay-sync");
  EXPECT_EQ(lobby_auto_prediction(8), 12);
  EXPECT_EQ(lobby_auto_prediction(1), 6);
  EXPECT_EQ(lobby_auto_prediction(20), 16);
}

TEST_F(Lobby, HostPlaySetsDelayAndPredictionFromTheWorstPeerThenStarts) {
  playable();
  fake.host = 1;
  fake.room_size = 2;
  RevozeLauncherCNetplayMember host = FakeTransport::member(0, "Host");
  host.is_host = 1;
  host.is_you = 1;
  host.latency_ms = 900;  // this client's own latency does not count
  RevozeLauncherCNetplayMember guest = FakeTransport::member(1, "Guest");
  guest.latency_ms = 120;
  fake.members = {host, guest};
  t.m->rollback_enabled = 1;
  ui.frame(footer());
  ASSERT_TRUE(ui.click("##lobby_play", footer()));
  EXPECT_EQ(fake.rollback_set, 1);
  ASSERT_EQ(fake.delays_set.size(), 1u);
  EXPECT_EQ(fake.delays_set[0], 8);
  ASSERT_EQ(fake.predictions_set.size(), 1u);
  EXPECT_EQ(fake.predictions_set[0], 12);
  EXPECT_EQ(fake.mods_ready, 1);
  EXPECT_EQ(fake.starts, 1);
  EXPECT_STREQ(t.m->netplay_status, "Starting match…");

  // Delay-sync: the prediction is left alone; a refused start says so.
  fake.delays_set.clear();
  fake.predictions_set.clear();
  t.m->rollback_enabled = 0;
  fake.start_answer = -1;
  fake.missing_mods = 2;
  ASSERT_TRUE(ui.click("##lobby_play", footer()));
  ASSERT_EQ(fake.delays_set.size(), 1u);
  EXPECT_EQ(fake.delays_set[0], 7);
  EXPECT_TRUE(fake.predictions_set.empty());
  EXPECT_EQ(fake.mods_ready, 0);
  EXPECT_STREQ(t.m->netplay_status,
               "Could not start lobby (need at least two players, or server rejected start).");
}

TEST_F(Lobby, ManualDelayIsKeptAtPlay) {
  playable();
  fake.host = 1;
  fake.room_size = 2;
  fake.members = {FakeTransport::member(0, "Host"), FakeTransport::member(1, "Guest")};
  fake.members[0].is_host = 1;
  g_lobby.manual_delay = true;
  t.m->input_delay = 13;
  ui.frame(footer());
  ASSERT_TRUE(ui.click("##lobby_play", footer()));
  EXPECT_TRUE(fake.delays_set.empty());
  EXPECT_EQ(t.m->input_delay, 13);
}

TEST_F(Lobby, HostPlayStaysDisabledUntilTwoAreSeated) {
  playable();
  fake.host = 1;
  fake.room_size = 2;
  fake.members = {FakeTransport::member(0, "Host")};
  ui.frame(footer());
  ASSERT_TRUE(ui.click("##lobby_play", footer()));
  EXPECT_EQ(fake.starts, 0);
  const auto r = ui.item_rect("##lobby_play", footer());
  ASSERT_TRUE(r);
  ui.mouse_move(r->GetCenter());
  ui.frames(3, footer());
  EXPECT_TRUE(ui.shows_text("Waiting for another player to join"));
}

TEST_F(Lobby, LeaveLobbyWithoutTheSlotStillLeavesTheView) {
  cb.leave_room = nullptr;
  t.m->lobby_is_direct = 1;
  t.m->netplay_max_players = 4;
  t.m->lobby_connect_requested = 1;
  g_lobby.settings_open = g_lobby.mods_open = g_lobby.rom_dismissed = true;
  ui.frame(footer());
  ASSERT_TRUE(ui.click("Leave Lobby", footer()));
  EXPECT_EQ(t.m->view, kLauncherViewNetplay);
  EXPECT_FALSE(t.m->lobby_is_direct);
  EXPECT_EQ(t.m->netplay_max_players, 0);
  EXPECT_FALSE(t.m->lobby_connect_requested);
  EXPECT_FALSE(g_lobby.settings_open || g_lobby.mods_open || g_lobby.rom_dismissed);
}

TEST_F(Lobby, GuestWithoutAGameGetsTheSelectButtonOthersWait) {
  ui.frame(footer());
  EXPECT_TRUE(ui.item_rect("##lobby_select_rom", footer()));
  playable();
  ui.frames(2, footer());
  EXPECT_FALSE(ui.item_rect("##lobby_select_rom", footer()));
  EXPECT_TRUE(ui.shows_text("Waiting for the host to start"));
}

// Seat moves. Row tables as the page builds them: two seats and one spectator slot.
class SeatDrops : public Lobby {
 protected:
  void room(bool host_seat0, bool me_in_spectators) {
    s = LobbySnapshot{};
    s.seat_count = 3;
    s.spectator_count = 1;
    s.spectator_slot_base = 8;
    s.seats[0] = FakeTransport::member(0, "Hostie");
    s.seats[0].is_host = host_seat0;
    s.seat_present[0] = true;
    s.seats[2] = FakeTransport::member(2, "Gus");
    s.seat_present[2] = true;
    if (me_in_spectators) {
      s.spectators[0] = FakeTransport::member(8, "Me");
      s.spectators[0].spectator = 1;
      s.spectators[0].is_you = 1;
      s.spectator_present[0] = true;
    }
    views[0] = {s.seats, s.seat_present, s.seat_count, 0, false, "P"};
    views[1] = {s.spectators, s.spectator_present, 1, 8, true, "S"};
  }
  LobbySnapshot s{};
  LobbySeatView views[2];
};

TEST_F(SeatDrops, HostMovingAGuestReportsARefusal) {
  room(true, false);
  fake.move_answer = 1;
  lobby_seat_drop(t.m, &cb, 2, views[0], 1, views, 2, true);
  ASSERT_EQ(fake.moves.size(), 1u);
  EXPECT_EQ(fake.moves[0], std::make_pair(2, 1));
  EXPECT_STREQ(t.m->netplay_status, "Could not move Gus to P2.");
}

TEST_F(SeatDrops, GuestOntoATakenSeatWithoutSwapsIsTold) {
  room(true, false);
  s.seats[2].is_you = 1;
  cb.request_swap = nullptr;
  lobby_seat_drop(t.m, &cb, 2, views[0], 0, views, 2, false);
  EXPECT_STREQ(t.m->netplay_status, "P1 is taken.");
  EXPECT_TRUE(fake.moves.empty());
  // A free seat is asked for.
  lobby_seat_drop(t.m, &cb, 2, views[0], 1, views, 2, false);
  ASSERT_EQ(fake.seats_requested.size(), 1u);
  EXPECT_EQ(fake.seats_requested[0], 1);
}

TEST_F(SeatDrops, SpectatorOntoTheHostsSeatNeedsTheRoomsConsent) {
  room(true, true);
  fake.may_spectate = 0;
  lobby_seat_drop(t.m, &cb, 8, views[0], 0, views, 2, false);
  EXPECT_STREQ(t.m->netplay_status,
               "This room cannot run the match with the host in the spectator table.");
  EXPECT_TRUE(fake.swaps_requested.empty());
  fake.may_spectate = 1;
  lobby_seat_drop(t.m, &cb, 8, views[0], 0, views, 2, false);
  ASSERT_EQ(fake.swaps_requested.size(), 1u);
  EXPECT_EQ(fake.swaps_requested[0], 0);
}

TEST_F(SeatDrops, HostIntoTheSpectatorTableMovesWhenAllowedElseAsks) {
  room(true, false);
  s.seats[0].is_you = 1;
  fake.may_spectate = 1;
  lobby_seat_drop(t.m, &cb, 0, views[1], 0, views, 2, true);
  ASSERT_EQ(fake.moves.size(), 1u);
  EXPECT_EQ(fake.moves[0], std::make_pair(0, 8));
  cb.move_member = nullptr;
  lobby_seat_drop(t.m, &cb, 0, views[1], 0, views, 2, true);
  ASSERT_EQ(fake.seats_requested.size(), 1u);
  EXPECT_EQ(fake.seats_requested[0], 8);
  fake.may_spectate = 0;
  lobby_seat_drop(t.m, &cb, 0, views[1], 0, views, 2, true);
  EXPECT_STREQ(t.m->netplay_status,
               "This room cannot run the match with the host in the spectator table.");
}

TEST_F(SeatDrops, UnknownSlotsAndSelfDropsDoNothing) {
  room(true, false);
  lobby_seat_drop(t.m, &cb, 5, views[0], 1, views, 2, true);
  lobby_seat_drop(t.m, &cb, 2, views[0], 2, views, 2, true);
  EXPECT_TRUE(fake.moves.empty());
  EXPECT_STREQ(t.m->netplay_status, "");
}

TEST_F(Lobby, PageShowsSeatAndSpectatorTablesWithTheDragHint) {
  playable();
  fake.host = 1;
  fake.room_size = 2;
  fake.spectators_on = 1;
  fake.spectator_slots = 1;
  fake.spectator_base = 8;
  fake.members = {FakeTransport::member(0, "Hana"), FakeTransport::member(1, "Ito")};
  fake.members[0].is_host = 1;
  fake.members[0].is_you = 1;
  fake.members[1].latency_ms = 42;
  ui.frames(2, page());
  EXPECT_TRUE(ui.window("lobby_seats"));
  EXPECT_TRUE(ui.shows_text("2 / 2 seated"));
  EXPECT_TRUE(ui.shows_text("Spectators"));
  EXPECT_TRUE(ui.shows_text("Open seat"));
  EXPECT_TRUE(ui.shows_text("42 ms"));
  EXPECT_TRUE(ui.shows_text("drag between the tables"));
  EXPECT_TRUE(ui.shows_text("CHAT"));
}

TEST_F(Lobby, LinkedRoomShowsTwoConsolesOfTwoSeats) {
  playable();
  fake.room_size = 6;
  fake.kind = 1;
  fake.members = {FakeTransport::member(0, "Ann"), FakeTransport::member(4, "Five")};
  ui.frames(2, page());
  EXPECT_TRUE(ui.shows_text("Console A"));
  EXPECT_TRUE(ui.shows_text("Console B is empty"));
  EXPECT_FALSE(ui.shows_text("Five"));  // seats past P4 are not shown
  EXPECT_FALSE(ui.shows_text("P5"));
}

TEST_F(Lobby, OutOfTheRoomOnlySaysLeaving) {
  fake.in_room = 0;
  g_lobby.settings_open = true;
  ui.frames(2, page());
  EXPECT_TRUE(ui.shows_text("Leaving lobby"));
  EXPECT_FALSE(ui.window("lobby_seats"));
  EXPECT_EQ(ui.popup(), nullptr);
}

TEST_F(Lobby, KeepMySeatDeclinesRequestsForThirtySeconds) {
  playable();
  fake.room_size = 2;
  fake.members = {FakeTransport::member(0, "Ann"), FakeTransport::member(1, "Me")};
  fake.members[1].is_you = 1;
  // Ann keeps asking.
  cb.incoming_swap = [](void *, char *name, int size, int *slot) {
    snprintf(name, size_t(size), "Ann");
    *slot = 0;
    return 1;
  };
  ui.frames(2, page());
  EXPECT_TRUE(ui.shows_text("Ann wants to swap seats with you."));
  EXPECT_TRUE(ui.shows_text("They are in P1"));
  ASSERT_TRUE(ui.click("Keep my seat", page()));
  ASSERT_FALSE(fake.swaps_answered.empty());
  EXPECT_EQ(fake.swaps_answered.back(), 0);
  fake.swaps_answered.clear();
  ui.frames(2, page());
  // Further requests are declined without asking, with the countdown shown.
  EXPECT_FALSE(ui.shows_text("wants to swap seats"));
  EXPECT_FALSE(fake.swaps_answered.empty());
  EXPECT_TRUE(ui.shows_text("Declining seat requests for another 30 s."));
}


// The Lobby Settings and Lobby Mods dialogs and the mod-files window, drawn
// through the page.
class LobbyDialogs : public Lobby {
 protected:
  void SetUp() override {
    Lobby::SetUp();
    playable();
    fake.room_size = 2;
    fake.members = {FakeTransport::member(0, "Hana"), FakeTransport::member(1, "Ito")};
    fake.members[0].is_host = 1;
  }
  static RevozeLauncherCNetplayModPlanEntry plan_row(const char *id, const char *name,
                                                     int installed, const char *status = "") {
    RevozeLauncherCNetplayModPlanEntry e{};
    snprintf(e.package_id, sizeof e.package_id, "%s", id);
    snprintf(e.name, sizeof e.name, "%s", name);
    snprintf(e.version, sizeof e.version, "1.2");
    snprintf(e.status, sizeof e.status, "%s", status);
    e.installed = installed;
    return e;
  }
  // Types a number into an integer field (select all, type, Enter).
  void type_into(const char *label, const char *text) {
    ASSERT_TRUE(ui.click(label, page()));
    ui.key_mods(true, false, false);
    ui.press_key(ImGuiKey_A, page());
    ui.key_mods(false, false, false);
    ui.type_text(text);
    ui.frame(page());
    ui.press_key(ImGuiKey_Enter, page());
    ui.frame(page());
  }
};

TEST_F(LobbyDialogs, DelayTypedOutOfRangeIsClampedAndSent) {
  fake.host = 1;
  fake.members[0].is_you = 1;
  g_lobby.settings_open = true;
  g_lobby.manual_delay = true;
  ui.frames(2, page());
  ASSERT_TRUE(ui.shows_text("MATCH SETTINGS"));
  type_into("##lobby_input_delay", "25");
  EXPECT_EQ(t.m->input_delay, 20);
  ASSERT_FALSE(fake.delays_set.empty());
  EXPECT_EQ(fake.delays_set.back(), 20);
  type_into("##lobby_input_delay", "1");
  EXPECT_EQ(t.m->input_delay, 2);
  EXPECT_EQ(fake.delays_set.back(), 2);
  // The host's own edits stand although the transport still reports 6.
  EXPECT_EQ(fake.delay, 6);
  ui.frames(2, page());
  EXPECT_EQ(t.m->input_delay, 2);
}

TEST_F(LobbyDialogs, GuestSeesTheHostsValuesEveryFrame) {
  g_lobby.settings_open = true;
  ui.frames(2, page());
  EXPECT_TRUE(ui.shows_text("(set by the host)"));
  EXPECT_EQ(t.m->input_delay, 6);
  fake.delay = 9;
  fake.prediction = 40;  // clamped
  ui.frame(page());
  EXPECT_EQ(t.m->input_delay, 9);
  EXPECT_EQ(t.m->input_prediction, 16);
}

TEST_F(LobbyDialogs, WithoutRollbackThePredictionIsLocked) {
  fake.host = 1;
  fake.rollback = 0;
  g_lobby.settings_open = true;
  g_lobby.manual_prediction = true;
  ui.frames(2, page());
  ASSERT_TRUE(ui.click("##manual_input_prediction", page()));
  EXPECT_TRUE(g_lobby.manual_prediction);  // disabled: the click changed nothing
  ui.frame(page());
  ASSERT_TRUE(ui.click("##lobby_input_prediction", page()));
  ui.type_text("9");
  ui.press_key(ImGuiKey_Enter, page());
  EXPECT_TRUE(fake.predictions_set.empty());
}

TEST_F(LobbyDialogs, GuestDownloadButtonCountsTheMissingMods) {
  t.m->mod_provider = &mods.table;
  g_lobby.mods_open = true;
  fake.plan = {plan_row("a", "Alpha", 0)};
  fake.missing_mods = 1;
  ui.frames(2, page());
  EXPECT_TRUE(ui.shows_text("1 mod(s) unavailable."));
  EXPECT_TRUE(ui.item_rect("Download", page()));
  fake.plan.push_back(plan_row("b", "Beta", 0, "built for another image"));
  fake.missing_mods = 2;
  ui.frames(2, page());
  EXPECT_TRUE(ui.item_rect("Download All", page()));
  EXPECT_TRUE(ui.shows_text("target a different dump"));
  fake.download_all_answer = -1;
  ASSERT_TRUE(ui.click("Download All", page()));
  EXPECT_STREQ(t.m->mod_status_text,
               "The download did not start. Leave and re-join to be offered these mods, or install "
               "them yourself.");
}

TEST_F(LobbyDialogs, FailedRowDownloadIsOfferedAgainAndBusyIsExplained) {
  t.m->mod_provider = &mods.table;
  g_lobby.mods_open = true;
  fake.plan = {plan_row("a", "Alpha", 0)};
  fake.plan_progress = {-2};
  fake.missing_mods = 1;
  ui.frames(2, page());
  EXPECT_TRUE(ui.shows_text("download failed"));
  ImGuiWindow *list = ui.window("##lobby_plan_list");
  ASSERT_NE(list, nullptr);
  const int row = 0;
  const ImGuiID get = ImHashStr("##get", 0, ImHashData(&row, sizeof row, list->ID));
  fake.download_answer = -2;
  ASSERT_TRUE(ui.click(get, page()));
  ASSERT_EQ(fake.downloads.size(), 1u);
  EXPECT_STREQ(t.m->mod_status_text, "Already downloading — let it finish, then get Alpha.");
}

TEST_F(LobbyDialogs, HostWithoutFeaturesSeesNoneInstalled) {
  fake.host = 1;
  t.m->mod_provider = &mods.table;
  g_lobby.mods_open = true;
  ui.frames(2, page());
  EXPECT_TRUE(ui.shows_text("No mod features installed."));
}

TEST_F(LobbyDialogs, ModsRequestedWithoutProviderDrawsNeitherWindow) {
  g_lobby.mods_open = true;
  ui.frames(2, page());
  EXPECT_EQ(ui.popup(), nullptr);
}

TEST_F(LobbyDialogs, FilesWindowOpensOnlyWhenTheListGrows) {
  t.m->mod_provider = &mods.table;
  auto &music = mods.add_feature("pack", "music", "Music");
  music.resources.push_back(FakeModProvider::resource("rom_a", "Other game ROM", 1));
  auto &voices = mods.add_feature("pack", "voices", "Voices");
  voices.resources.push_back(FakeModProvider::resource("rom_b", "Other game ROM", 1));
  auto row = plan_row("pack", "Pack", 1);
  snprintf(row.feature_ids, sizeof row.feature_ids, "music,voices");
  fake.plan = {row};
  ui.frames(2, page());
  // Two features needing files with one label: one row.
  EXPECT_TRUE(ui.shows_text("Mod files needed"));
  EXPECT_TRUE(ui.shows_text("Not selected"));
  ASSERT_TRUE(ui.click("Later", page()));
  ui.frames(2, page());
  EXPECT_EQ(ui.popup(), nullptr);
  // The same number of files, other ids: no reopening.
  snprintf(mods.features[0].resources[0].id, sizeof mods.features[0].resources[0].id, "rom_c");
  ui.frames(2, page());
  EXPECT_EQ(ui.popup(), nullptr);
  // A growing list reopens it, but not while the file browser is open.
  g_picker.open = true;
  mods.features[0].resources.push_back(FakeModProvider::resource("art", "Art folder", 1));
  ui.frames(2, page());
  EXPECT_EQ(ui.popup(), nullptr);
  g_picker.open = false;
  ui.frames(2, page());
  EXPECT_TRUE(ui.shows_text("Art folder"));
  g_picker = BuiltinPicker();
}
TEST_F(LobbyDialogs, HostPicksAModForEveryoneAndSeesRefusals) {
  fake.host = 1;
  t.m->mod_provider = &mods.table;
  mods.add_feature("pack", "music", "Music");
  int changed = 0;
  static int *counter;
  counter = &changed;
  cb.mods_changed = [](void *) { (*counter)++; };
  g_lobby.mods_open = true;
  ui.frames(2, page());
  ImGuiWindow *list = ui.window("##lobby_mod_list");
  ASSERT_NE(list, nullptr);
  const ImGuiID box =
      ImHashStr("##en", 0, ImHashStr("music", 0, ImHashStr("pack", 0, list->ID)));
  ASSERT_TRUE(ui.click(box, page()));
  ASSERT_FALSE(mods.calls.empty());
  EXPECT_EQ(mods.calls.back(), "enable pack/music 1");
  EXPECT_EQ(changed, 1);
  mods.refuse_enable_at = mods.enable_calls;
  mods.error = "Needs a newer build";
  ASSERT_TRUE(ui.click(box, page()));
  EXPECT_EQ(changed, 1);
  EXPECT_STREQ(t.m->mod_status_text, "Needs a newer build");
}

}  // namespace
