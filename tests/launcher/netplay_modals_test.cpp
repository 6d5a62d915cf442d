// The netplay connection dialogs drawn headless against a recording netplay
// table: joins with their results, the direct-join port rule, the lobby server
// address kept or discarded, and the moderation list edited in place.
#include "launcher/launcher_imgui_netplay_modals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_theme.h"
#include "launcher/revoze_moderation.h"
#include "launcher_test_cwd.h"
#include "launcher_test_model.h"
#include "support/imgui_headless.h"
#include "support/temp_dir.h"

namespace {

struct FakeTransport {
  std::string url = "https://lobby.example/";
  std::vector<std::string> urls_set;
  struct Join {
    std::string address, password, bind;
  };
  std::vector<Join> joins;
  int join_result = 0;
  std::vector<NetplayLobbyEntry> rows;

  static FakeTransport *self(void *u) { return static_cast<FakeTransport *>(u); }
  static const char *get_url(void *u) { return self(u)->url.c_str(); }
  static void set_url(void *u, const char *a) { self(u)->urls_set.emplace_back(a); }
  static int lobby_get(void *u, int i, void *out) {
    auto *f = self(u);
    if (i < 0 || i >= int(f->rows.size())) return 0;
    memcpy(out, &f->rows[size_t(i)], sizeof(NetplayLobbyEntry));
    return 1;
  }
  static int join(void *u, const void *address, const char *password, const char *bind) {
    self(u)->joins.push_back({static_cast<const char *>(address), password, bind});
    return self(u)->join_result;
  }
};

class NetplayModals : public ::testing::Test {
 protected:
  void SetUp() override {
    theme = launcher_theme_for("vexal");
    g_th = &theme;
    g_np_dialogs = NetplayDialogRequests();
    cb.user_data = &fake;
    cb.lobby_url = &FakeTransport::get_url;
    cb.set_lobby_url = &FakeTransport::set_url;
    cb.lobby_get = &FakeTransport::lobby_get;
    cb.join_lobby = &FakeTransport::join;
    t.m->netplay_enabled = 1;
    t.m->netplay_callbacks = &cb;
    t.m->selected_lobby = 0;
  }
  void TearDown() override {
    g_th = nullptr;
    g_np_dialogs = NetplayDialogRequests();
  }
  ImguiHeadless::Draw draw() {
    return [this] {
      ImGui::Begin("##host", nullptr, ImGuiWindowFlags_NoSavedSettings);
      draw_network_settings_modal(t.m);
      draw_join_lobby_modal(t.m, theme);
      draw_join_direct_modal(t.m, theme);
      draw_moderation_modal(theme);
      ImGui::End();
    };
  }
  void add_row(const char *address, int size) {
    NetplayLobbyEntry e{};
    snprintf(e.address, sizeof e.address, "%s", address);
    e.max_players = size;
    fake.rows.push_back(e);
  }
  bool join_direct_enabled() {
    ui.frame(draw());
    ui.frame(draw());
    const size_t before = fake.joins.size();
    if (!ui.click("Join Direct##", draw())) {
      // The button shares its label with the window; look it up inside it.
      ImGuiWindow *w = ui.window("Join Direct");
      if (!w || !ui.click(ImguiHeadless::id_in(w, "Join Direct"), draw())) return false;
    }
    return fake.joins.size() > before;
  }

  ImguiHeadless ui{1100, 800};
  LauncherTheme theme;
  TestModel t;
  FakeTransport fake;
  RevozeLauncherCNetplayCallbacks cb{};
};

TEST_F(NetplayModals, JoinDirectNeedsAHostAndAPortFrom1To65535) {
  g_np_dialogs.join_direct_open = true;
  launcher_copy_text(t.m->join_address, sizeof t.m->join_address, "192.168.1.20");
  for (const char *port : {"", "0", "65536", "12a", "99999999999"}) {
    launcher_copy_text(t.m->join_port, sizeof t.m->join_port, port);
    EXPECT_FALSE(join_direct_enabled()) << "port '" << port << "'";
  }
  EXPECT_TRUE(fake.joins.empty());
  launcher_copy_text(t.m->join_port, sizeof t.m->join_port, "7777");
  t.m->join_address[0] = 0;
  EXPECT_FALSE(join_direct_enabled()) << "no host";

  launcher_copy_text(t.m->join_address, sizeof t.m->join_address, "192.168.1.20");
  ASSERT_TRUE(join_direct_enabled());
  ASSERT_EQ(fake.joins.size(), 1u);
  EXPECT_EQ(fake.joins[0].address, "lan:192.168.1.20:7777");
  EXPECT_EQ(fake.joins[0].bind.rfind("0.0.0.0:", 0), 0u) << fake.joins[0].bind;
  // Joined: the dialog closes and the room is a direct one at that address.
  EXPECT_FALSE(g_np_dialogs.join_direct_open);
  EXPECT_TRUE(t.m->lobby_is_direct);
  EXPECT_STREQ(t.m->direct_address, "192.168.1.20:7777");
  ui.frames(2, draw());
  EXPECT_EQ(ui.popup(), nullptr);
}

TEST_F(NetplayModals, JoinDirectFailuresStayInTheDialog) {
  g_np_dialogs.join_direct_open = true;
  launcher_copy_text(t.m->join_address, sizeof t.m->join_address, "10.0.0.5");
  launcher_copy_text(t.m->join_port, sizeof t.m->join_port, "7777");
  struct Case {
    int result;
    const char *shown;
  } cases[] = {
      {-3, "No response from that IP:port."},
      {-1, "Could not join (lobby full, already started,"},
      {-2, "Incorrect password."},
  };
  for (const Case &c : cases) {
    fake.join_result = c.result;
    ASSERT_TRUE(join_direct_enabled()) << c.result;
    EXPECT_TRUE(g_np_dialogs.join_direct_open);
    EXPECT_EQ(strncmp(t.m->netplay_status, c.shown, strlen(c.shown)), 0) << t.m->netplay_status;
    ui.frame(draw());
    EXPECT_TRUE(ui.shows_text(c.shown)) << c.result;
  }
}

TEST_F(NetplayModals, WrongLobbyPasswordKeepsTheDialogAndThePassword) {
  add_row("lobby-7f3a", 4);
  t.m->password_prompt_open = 1;
  launcher_copy_text(t.m->join_password, sizeof t.m->join_password, "hunter2");
  fake.join_result = -2;
  ui.frame(draw());
  ASSERT_TRUE(ui.click("Join", draw()));
  ASSERT_EQ(fake.joins.size(), 1u);
  EXPECT_EQ(fake.joins[0].address, "lobby-7f3a");
  EXPECT_EQ(fake.joins[0].password, "hunter2");
  EXPECT_STREQ(t.m->netplay_status, "Incorrect password.");
  EXPECT_TRUE(t.m->password_prompt_open);
  EXPECT_STREQ(t.m->join_password, "hunter2");
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("Incorrect password."));
  ASSERT_NE(ui.popup(), nullptr);
}

TEST_F(NetplayModals, JoiningALanRowTakesItsAddressAndSize) {
  add_row("online-1", 0);
  add_row("lan:192.168.0.9:7777", 3);
  t.m->selected_lobby = 1;
  t.m->password_prompt_open = 1;
  launcher_copy_text(t.m->netplay_status, sizeof t.m->netplay_status, "Incorrect password.");
  ui.frame(draw());
  ASSERT_TRUE(ui.click("Join", draw()));
  ASSERT_EQ(fake.joins.size(), 1u);
  EXPECT_EQ(fake.joins[0].address, "lan:192.168.0.9:7777");
  EXPECT_FALSE(t.m->password_prompt_open);
  EXPECT_STREQ(t.m->netplay_status, "");
  EXPECT_TRUE(t.m->lobby_is_direct);
  EXPECT_STREQ(t.m->direct_address, "192.168.0.9:7777");
  EXPECT_EQ(t.m->netplay_max_players, 3);
  // The password went to the host and is not kept in the model.
  EXPECT_STREQ(t.m->join_password, "");
}

TEST_F(NetplayModals, JoinWithAVanishedRowJoinsNothing) {
  t.m->selected_lobby = 4;
  t.m->password_prompt_open = 1;
  ui.frame(draw());
  ASSERT_TRUE(ui.click("Join", draw()));
  EXPECT_TRUE(fake.joins.empty());
  EXPECT_TRUE(t.m->password_prompt_open);
}

TEST_F(NetplayModals, CancelledServerAddressShowsTheTransportsAgain) {
  g_np_dialogs.network_settings_open = true;
  launcher_copy_text(t.m->lobby_url, sizeof t.m->lobby_url, "https://edited.example/");
  ui.frame(draw());
  ASSERT_TRUE(ui.click("Cancel", draw()));
  EXPECT_FALSE(g_np_dialogs.network_settings_open);
  EXPECT_STREQ(t.m->lobby_url, "https://lobby.example/");
  EXPECT_TRUE(fake.urls_set.empty());
}

TEST_F(NetplayModals, EnterOnAnEmptyServerAddressDoesNothing) {
  g_np_dialogs.network_settings_open = true;
  t.m->lobby_url[0] = 0;
  ui.frame(draw());
  ASSERT_TRUE(ui.click("##lobby_server_url", draw()));
  ui.press_key(ImGuiKey_Enter, draw());
  ui.frame(draw());
  EXPECT_TRUE(g_np_dialogs.network_settings_open);
  EXPECT_TRUE(fake.urls_set.empty());
  ASSERT_NE(ui.popup(), nullptr);
}

TEST_F(NetplayModals, SavedServerAddressGoesToTheTransportAndTheSettingsFile) {
  InTempDir cwd;
  g_np_dialogs.network_settings_open = true;
  launcher_copy_text(t.m->lobby_url, sizeof t.m->lobby_url, "https://mine.example/");
  ui.frame(draw());
  ASSERT_TRUE(ui.click("Save", draw()));
  ASSERT_EQ(fake.urls_set.size(), 1u);
  EXPECT_EQ(fake.urls_set[0], "https://mine.example/");
  EXPECT_FALSE(g_np_dialogs.network_settings_open);
  FILE *f = fopen(cwd.dir().file("saves/netplay/network settings").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char text[512] = {};
  const size_t n = fread(text, 1, sizeof text - 1, f);
  fclose(f);
  EXPECT_GT(n, 0u);
  EXPECT_NE(strstr(text, "lobby_url=https://mine.example/\n"), nullptr) << text;
}

TEST_F(NetplayModals, RemovingOneOfThreeListEntries) {
  TempDir dir;
  revoze_moderation_load(dir.path().c_str());
  revoze_moderation_set("acct-1", "Ann", kModerationIgnored);
  revoze_moderation_set("acct-2", "", kModerationBlocked);
  revoze_moderation_set("acct-3", "Cid", kModerationIgnored);
  g_np_dialogs.moderation_open = true;
  ui.frame(draw());
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("Ann"));
  EXPECT_TRUE(ui.shows_text("(unknown)"));
  EXPECT_TRUE(ui.shows_text("Blocked"));
  ImGuiWindow *w = ui.window("Ignored & Blocked");
  ASSERT_NE(w, nullptr);
  // The first row's button: inside the table's scope, then the row's.
  const ImGuiID table = ImHashStr("##mod_list", 0, w->ID);
  const int row = 0;
  const ImGuiID button = ImHashStr("Remove", 0, ImHashData(&row, sizeof row, table));
  ASSERT_TRUE(ui.click(button, draw()));
  EXPECT_EQ(revoze_moderation_count(), 2);
  ui.frame(draw());
  EXPECT_FALSE(ui.shows_text("Ann"));
  EXPECT_TRUE(ui.shows_text("Cid"));
  ASSERT_TRUE(ui.click("Close", draw()));
  EXPECT_FALSE(g_np_dialogs.moderation_open);
  revoze_moderation_set("acct-2", "", 0);
  revoze_moderation_set("acct-3", "", 0);
}

TEST_F(NetplayModals, EmptyModerationListSaysHowToAddOne) {
  TempDir dir;
  revoze_moderation_load(dir.path().c_str());
  g_np_dialogs.moderation_open = true;
  ui.frame(draw());
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("Nobody is ignored or blocked."));
  EXPECT_TRUE(ui.shows_text("Right-click a player's name to add one."));
}

TEST_F(NetplayModals, WithoutNetplayOfferedJoinsCallNothing) {
  t.m->netplay_enabled = 0;
  add_row("lobby-1", 2);
  t.m->password_prompt_open = 1;
  ui.frame(draw());
  ASSERT_TRUE(ui.click("Join", draw()));
  EXPECT_TRUE(fake.joins.empty());
}

}  // namespace
