// The player card's title during netplay: the local seat of a pending match,
// else the seat of the room member with this player's name, else seat 1
// after asking the host to refresh the room.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "launcher/launcher_imgui_player_panel.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_netplay.h"
#include "launcher/launcher_theme.h"
#include "launcher_test_model.h"
#include "support/imgui_headless.h"

namespace {

struct FakeRoom {
  bool launch_active = false;
  int launch_seat = -1;
  std::string saved_name;
  std::vector<NetplayRoomMember> members;
  int refreshes = 0;
};
FakeRoom *g_room;

NetplayRoomMember member(int seat, const char *name) {
  NetplayRoomMember m{};
  m.seat = seat;
  snprintf(m.name, sizeof m.name, "%s", name);
  return m;
}

RevozeLauncherCNetplayCallbacks fake_table(FakeRoom *room) {
  RevozeLauncherCNetplayCallbacks cb{};
  cb.user_data = room;
  cb.pending_launch = [](void *, NetplayMatchLaunch *out) {
    out->active = g_room->launch_active;
    out->local_seat = g_room->launch_seat;
    return 1;
  };
  cb.saved_player_name = [](void *) { return g_room->saved_name.c_str(); };
  cb.room_member_count = [](void *) { return int(g_room->members.size()); };
  cb.room_member_get = [](void *, int i, void *out) {
    if (i < 0 || i >= int(g_room->members.size())) return 0;
    memcpy(out, &g_room->members[size_t(i)], sizeof(NetplayRoomMember));
    return 1;
  };
  cb.refresh_room = [](void *) { g_room->refreshes++; };
  return cb;
}

class PlayerCardNetplay : public ::testing::Test {
 protected:
  void SetUp() override {
    theme = launcher_theme_for("vexal");
    g_th = &theme;
    g_room = &room;
    table = fake_table(&room);
    t.m->netplay_enabled = 1;
    t.m->netplay_callbacks = &table;
  }
  void TearDown() override {
    g_th = nullptr;
    g_room = nullptr;
  }
  std::string title() {
    auto draw = [this] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(500, 500));
      ImGui::Begin("card", nullptr, ImGuiWindowFlags_NoDecoration);
      draw_player_panel(t.m, theme, 0, 400);
      ImGui::End();
    };
    ui.frames(2, draw);
    return ui.text();
  }
  ImguiHeadless ui{600, 500};
  LauncherTheme theme;
  TestModel t;
  FakeRoom room;
  RevozeLauncherCNetplayCallbacks table;
};

TEST_F(PlayerCardNetplay, SeatFromTheMatchElseTheRoomElseOne) {
  struct Case {
    const char *what;
    bool active;
    int launch_seat;
    const char *own_name, *saved;
    std::vector<NetplayRoomMember> members;
    const char *title;
    bool refreshed;
  } cases[] = {
      {"pending match", true, 2, "Ada", "", {member(0, "Ada")}, "PLAYER 3 / NETPLAY", false},
      {"match without a seat", true, -1, "Ada", "", {member(1, "Ada")}, "PLAYER 2 / NETPLAY",
       false},
      {"member with a seat", false, 0, "Ada", "", {member(-1, "Bo"), member(1, "Ada")},
       "PLAYER 2 / NETPLAY", false},
      {"member without a seat: list position", false, 0, "Ada", "",
       {member(0, "Bo"), member(-1, "Cy"), member(-1, "Ada")}, "PLAYER 3 / NETPLAY", false},
      {"saved name when none is set", false, 0, "", "Cy", {member(0, "Bo"), member(5, "Cy")},
       "PLAYER 6 / NETPLAY", false},
      {"nobody by that name", false, 0, "Ada", "", {member(0, "Bo")}, "PLAYER 1 / NETPLAY", true},
      {"no name at all", false, 0, "", "", {member(3, "")}, "PLAYER 1 / NETPLAY", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    room.launch_active = c.active;
    room.launch_seat = c.launch_seat;
    room.saved_name = c.saved;
    room.members = c.members;
    room.refreshes = 0;
    launcher_copy_text(t.m->settings.player_name, sizeof t.m->settings.player_name, c.own_name);
    const std::string text = title();
    EXPECT_NE(text.find(c.title), std::string::npos) << text;
    EXPECT_EQ(room.refreshes > 0, c.refreshed);
  }
}

TEST_F(PlayerCardNetplay, WithoutNetplayOrItsUserDataThePlainTitle) {
  room.launch_active = true;
  room.launch_seat = 4;
  t.m->netplay_enabled = 0;
  EXPECT_EQ(title().find("NETPLAY"), std::string::npos);
  t.m->netplay_enabled = 1;
  table.user_data = nullptr;
  const std::string text = title();
  EXPECT_EQ(text.find("NETPLAY"), std::string::npos);
  EXPECT_NE(text.find("PLAYER 1"), std::string::npos) << text;
}

TEST_F(PlayerCardNetplay, AnUnterminatedMemberNameIsReadWithinItsRecord) {
  NetplayRoomMember long_name{};
  long_name.seat = 2;
  memset(long_name.name, 'A', sizeof long_name.name);  // no terminator from the host
  room.members = {long_name};
  std::string own(63, 'A');
  launcher_copy_text(t.m->settings.player_name, sizeof t.m->settings.player_name, own.c_str());
  const std::string text = title();
  EXPECT_NE(text.find("PLAYER 1 / NETPLAY"), std::string::npos) << text;
  EXPECT_GT(room.refreshes, 0);
}

}  // namespace
