// The netplay pages' operations over a scripted host table: what each one
// asks of the host, what it leaves in the model, and that nothing happens
// without a table.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "launcher/launcher_lobby_helpers.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_udp_probe.h"
#include "launcher/revoze_moderation.h"
#include "platform/process.h"
#include "tests/launcher/launcher_test_cwd.h"
#include "tests/launcher/launcher_test_model.h"
#include "tests/support/temp_dir.h"

namespace {

// A host whose slots answer from these fields and count the calls.
struct FakeHost {
  int account_state = 0;
  std::string account_name;
  std::vector<NetplayHostAddress> addresses;
  std::string local_ip;
  std::string public_ip;
  bool connected = false;
  bool pending = false;
  int connects = 0, refreshes = 0, clears = 0, taken = 0;
  std::string name_given;
  std::string error_code;
  std::string matchmaking;
  int nat = 0;
  int automatch_result = 0;
  std::vector<std::string> pushed;
  std::vector<NetplayLobbyEntry> lobbies;
  int join_result = 0;
  std::string join_bind, join_password;
  int joins = 0;
  NetplayMatchLaunch launch{};
  int room_max = 4;
  int create_result = 0;
  int creates = 0;
  std::string created_name, created_endpoint, created_password;
  int created_lan = -1, created_players = 0;
  std::vector<NetplayLobbyMod> mods;
  bool reject_lobby_name = false;
};

FakeHost *host(void *u) { return static_cast<FakeHost *>(u); }

RevozeLauncherCNetplayCallbacks make_table(FakeHost *h) {
  RevozeLauncherCNetplayCallbacks t;
  memset(&t, 0, sizeof t);
  t.user_data = h;
  t.account_state = [](void *u) { return host(u)->account_state; };
  t.account_name = [](void *u) { return host(u)->account_name.c_str(); };
  t.host_address_get = [](void *u, int i, void *out) {
    FakeHost *f = host(u);
    if (i >= int(f->addresses.size())) return 0;
    memcpy(out, &f->addresses[size_t(i)], sizeof(NetplayHostAddress));
    return 1;
  };
  t.local_ip = [](void *u, char *b, int size) {
    snprintf(b, size_t(size), "%s", host(u)->local_ip.c_str());
    return host(u)->local_ip.empty() ? 0 : 1;
  };
  t.public_ip = [](void *u, char *b, int size) {
    snprintf(b, size_t(size), "%s", host(u)->public_ip.c_str());
    return host(u)->public_ip.empty() ? 0 : 1;
  };
  t.set_player_name = [](void *u, const char *n) { host(u)->name_given = n; };
  t.is_connected = [](void *u) { return host(u)->connected ? 1 : 0; };
  t.connect_pending = [](void *u) { return host(u)->pending ? 1 : 0; };
  t.connect = [](void *u) { host(u)->connects++; };
  t.refresh_lobby_list = [](void *u) { host(u)->refreshes++; };
  t.last_error_code = [](void *u) { return host(u)->error_code.c_str(); };
  t.clear_last_error = [](void *u) {
    host(u)->clears++;
    host(u)->error_code.clear();
  };
  t.matchmaking_message = [](void *u) { return host(u)->matchmaking.c_str(); };
  t.nat_traversal_active = [](void *u) { return host(u)->nat; };
  t.automatch_join = [](void *u, const char *) { return host(u)->automatch_result; };
  t.set_blocked_accounts = [](void *u, const char *ids) { host(u)->pushed.push_back(ids); };
  t.lobby_get = [](void *u, int i, void *out) {
    FakeHost *f = host(u);
    if (i < 0 || i >= int(f->lobbies.size())) return 0;
    memcpy(out, &f->lobbies[size_t(i)], sizeof(NetplayLobbyEntry));
    return 1;
  };
  t.join_lobby = [](void *u, const void *, const char *password, const char *bind) {
    FakeHost *f = host(u);
    f->joins++;
    f->join_password = password;
    f->join_bind = bind;
    return f->join_result;
  };
  t.pending_launch = [](void *u, NetplayMatchLaunch *out) {
    *out = host(u)->launch;
    return 1;
  };
  t.launch_taken = [](void *u) { host(u)->taken++; };
  t.room_max_players = [](void *u, int) { return host(u)->room_max; };
  t.create_lobby = [](void *u, const char *name, const char *endpoint, const char *password,
                      const void *, int lan, int players) {
    FakeHost *f = host(u);
    f->creates++;
    f->created_name = name;
    f->created_endpoint = endpoint;
    f->created_password = password;
    f->created_lan = lan;
    f->created_players = players;
    return f->create_result;
  };
  t.lobby_name_rejected = [](void *u, const char *) { return host(u)->reject_lobby_name ? 1 : 0; };
  t.lobby_mod_count = [](void *u) { return int(host(u)->mods.size()); };
  t.lobby_mod_get = [](void *u, int i, void *out) {
    memcpy(out, &host(u)->mods[size_t(i)], sizeof(NetplayLobbyMod));
    return 1;
  };
  return t;
}

NetplayHostAddress address(const char *a, const char *label) {
  NetplayHostAddress r;
  memset(&r, 0, sizeof r);
  snprintf(r.address, sizeof r.address, "%s", a);
  snprintf(r.label, sizeof r.label, "%s", label);
  return r;
}

NetplayLobbyEntry lobby(const char *a, int max_players, int password) {
  NetplayLobbyEntry e;
  memset(&e, 0, sizeof e);
  snprintf(e.address, sizeof e.address, "%s", a);
  e.max_players = max_players;
  e.password_required = password;
  return e;
}

class Netplay : public ::testing::Test {
 protected:
  void SetUp() override {
    table_ = make_table(&host_);
    m_->netplay_enabled = 1;
    m_->netplay_callbacks = &table_;
    launcher_copy_text(m_->settings.player_name, 64, "Ana");
    launcher_copy_text(m_->host_port, sizeof m_->host_port, "7777");
    launcher_copy_text(m_->host_ip, sizeof m_->host_ip, "Detecting...");
    m_->selected_lobby = -1;
    m_->max_players = 2;
    np_reset_push_state();
  }
  FakeHost host_;
  RevozeLauncherCNetplayCallbacks table_;
  TestModel t_;
  LauncherModel *m_ = t_.m;
};


std::string read_file(const std::string &path) {
  std::string text;
  if (FILE *f = fopen(path.c_str(), "rb")) {
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    fclose(f);
  }
  return text;
}

TEST_F(Netplay, WithoutATableTheHostOperationsChangeNothing) {
  m_->netplay_callbacks = nullptr;
  m_->selected_lobby = 0;
  auto before = std::make_unique<LauncherModel>(*m_);
  np_refresh_host_ip(m_);
  np_connect_and_list(m_);
  np_automatch_queue(m_, "any");
  np_push_blocks(m_);
  np_join_selected(m_);
  np_try_launch(m_);
  EXPECT_EQ(memcmp(before.get(), m_, sizeof *m_), 0);
  EXPECT_STREQ(np_effective_name(m_), "Ana");

  // A table given while netplay is off is not used either.
  m_->netplay_callbacks = &table_;
  m_->netplay_enabled = 0;
  np_connect_and_list(m_);
  np_join_selected(m_);
  EXPECT_EQ(host_.connects + host_.refreshes + host_.joins, 0);
}

TEST_F(Netplay, EffectiveNameIsTheSignedInAccountElseThePlayerName) {
  host_.account_state = 2;
  host_.account_name = "Bea";
  EXPECT_STREQ(np_effective_name(m_), "Bea");
  host_.account_name.clear();
  EXPECT_STREQ(np_effective_name(m_), "Ana");
  host_.account_state = 1;
  host_.account_name = "Bea";
  EXPECT_STREQ(np_effective_name(m_), "Ana");
}

TEST_F(Netplay, HostAddressesDropEmptyAndRepeatedEntriesAndKeepThePreferredOne) {
  host_.addresses = {address("10.0.0.2", "LAN"), address("", "x"), address("10.0.0.2", "again"),
                     address("203.0.113.9", "Public")};
  launcher_copy_text(m_->preferred_ip, sizeof m_->preferred_ip, "203.0.113.9");
  np_refresh_host_ip(m_);
  ASSERT_EQ(m_->host_address_count, 2);
  EXPECT_STREQ(m_->host_addresses[0].label, "LAN");
  EXPECT_STREQ(m_->host_ip, "203.0.113.9");

  // No preferred address: the first entry, remembered as preferred.
  m_->preferred_ip[0] = 0;
  launcher_copy_text(m_->host_ip, sizeof m_->host_ip, "Detecting...");
  np_refresh_host_ip(m_);
  EXPECT_STREQ(m_->host_ip, "10.0.0.2");
  EXPECT_STREQ(m_->preferred_ip, "10.0.0.2");

  // Nothing advertised: the local address, else "Unavailable".
  host_.addresses.clear();
  host_.local_ip = "192.168.1.5";
  np_refresh_host_ip(m_);
  ASSERT_EQ(m_->host_address_count, 1);
  EXPECT_STREQ(m_->host_addresses[0].label, "Local network");
  EXPECT_STREQ(m_->host_ip, "192.168.1.5");
  host_.local_ip.clear();
  np_refresh_host_ip(m_);
  EXPECT_EQ(m_->host_address_count, 0);
  EXPECT_STREQ(m_->host_ip, "Unavailable");
}

TEST_F(Netplay, ConnectAndListConnectsOnlyWhenNeeded) {
  host_.connected = true;
  np_connect_and_list(m_);
  EXPECT_EQ(host_.connects, 0);
  EXPECT_EQ(host_.refreshes, 1);
  EXPECT_EQ(host_.name_given, "Ana");
  EXPECT_TRUE(m_->lobby_connect_requested);
  EXPECT_STREQ(m_->netplay_status, "");

  host_.connected = false;
  host_.pending = true;
  np_connect_and_list(m_);
  EXPECT_EQ(host_.connects, 0);  // an attempt is already under way
  EXPECT_STREQ(m_->netplay_status, "Connecting to lobby server…");
  host_.pending = false;
  np_connect_and_list(m_);
  EXPECT_EQ(host_.connects, 1);
  EXPECT_EQ(host_.refreshes, 3);
}

TEST_F(Netplay, AutomatchRefusalShowsTheHostsReason) {
  host_.automatch_result = 1;
  host_.matchmaking = "Queue closed";
  np_automatch_queue(m_, "q");
  EXPECT_STREQ(m_->netplay_status, "Queue closed");
  host_.matchmaking.clear();
  np_automatch_queue(m_, "q");
  EXPECT_STREQ(m_->netplay_status, "Could not join the automatch queue.");
  host_.automatch_result = 0;
  np_automatch_queue(m_, "q");
  EXPECT_STREQ(m_->netplay_status, "");
}

TEST_F(Netplay, ErrorCodesBecomeMessagesAndAreClearedOnce) {
  const struct {
    const char *code;
    int nat;
    const char *matchmaking;
    const char *status;
  } cases[] = {
      {"need_players", 0, "", "Need two players before starting."},
      {"not_host", 0, "", "Only the host can start the match."},
      {"game_mismatch", 0, "", "This lobby is for a different game."},
      {"relay_unavailable", 1, "",
       "Couldn't start through the host. A guest has no connection to you yet. Wait for each "
       "seat to show connected and remove any spectators."},
      {"relay_unavailable", 0, "",
       "Couldn't start through the host. A guest can't reach your port, or no public endpoint "
       "was found. Check port forwarding/UPnP and remove any spectators."},
      {"cooldown", 0, "", "Matchmaking: Cooldown For Declining"},
      {"cooldown", 0, "wait 5 min", "Matchmaking: wait 5 min"},
      {"brand_new_code", 0, "", "Lobby error: brand_new_code"},
  };
  for (const auto &c : cases) {
    host_.error_code = c.code;
    host_.nat = c.nat;
    host_.matchmaking = c.matchmaking;
    const int clears = host_.clears;
    np_ingest_last_error(m_, &table_);
    EXPECT_STREQ(m_->netplay_status, c.status) << c.code;
    EXPECT_EQ(host_.clears, clears + 1) << c.code;
  }
  // No code: nothing is touched, nothing cleared.
  const int clears = host_.clears;
  np_ingest_last_error(m_, &table_);
  EXPECT_EQ(host_.clears, clears);

  host_.error_code = "name_rejected";
  np_ingest_last_error(m_, &table_);
  EXPECT_STREQ(m_->name_error, "That name can't be used. Please pick another one.");
  EXPECT_STREQ(m_->settings.player_name, "");
  EXPECT_TRUE(m_->name_prompt_open && m_->name_prompt_seeded);

  host_.error_code = "lobby_name_rejected";
  np_ingest_last_error(m_, &table_);
  EXPECT_STREQ(m_->lobby_name_error, "That lobby name can't be used. Please rename the lobby.");
  EXPECT_TRUE(m_->host_modal_open);
}

TEST(NetplayRelay, UnknownAndEmptyCodesHaveNoText) {
  EXPECT_EQ(launcher_model_relay_error_text(nullptr, 0), nullptr);
  EXPECT_EQ(launcher_model_relay_error_text("", 1), nullptr);
  EXPECT_EQ(launcher_model_relay_error_text("need_players", 0), nullptr);
  EXPECT_STREQ(launcher_model_relay_error_text("host_relay_spectators", 0),
               "A match carried by the host can't include spectators. Remove them and press "
               "Play again.");
}

TEST_F(Netplay, BlockListGoesOutOncePerConnectionAndOnEveryChange) {
  TempDir dir;
  revoze_moderation_load(dir.path().c_str());
  revoze_moderation_set("acct-1", "Troll", kModerationBlocked);
  host_.connected = true;
  np_push_blocks(m_);
  np_push_blocks(m_);
  ASSERT_EQ(host_.pushed.size(), 1u);
  EXPECT_EQ(host_.pushed[0], "acct-1");

  revoze_moderation_set("acct-2", "Spam", kModerationBlocked);
  np_push_blocks(m_);
  ASSERT_EQ(host_.pushed.size(), 2u);
  EXPECT_NE(host_.pushed[1].find("acct-2"), std::string::npos);

  host_.connected = false;
  np_push_blocks(m_);
  host_.connected = true;
  np_push_blocks(m_);  // a new connection gets the same list again
  EXPECT_EQ(host_.pushed.size(), 3u);
  revoze_moderation_set("acct-1", "", kModerationNone);
  revoze_moderation_set("acct-2", "", kModerationNone);
}

TEST_F(Netplay, JoiningNeedsASelectionAnExistingLobbyAndAFreePort) {
  np_join_selected(m_);
  EXPECT_STREQ(m_->netplay_status, "Select a lobby from the server list.");
  m_->selected_lobby = 3;
  np_join_selected(m_);
  EXPECT_STREQ(m_->netplay_status, "Selected lobby is no longer available.");

  // A lobby with a password opens the prompt with an empty password field.
  host_.lobbies = {lobby("lan:10.0.0.7:7000", 0, 1)};
  m_->selected_lobby = 0;
  launcher_copy_text(m_->join_password, sizeof m_->join_password, "old secret");
  np_join_selected(m_);
  EXPECT_TRUE(m_->password_prompt_open);
  EXPECT_EQ(m_->join_password[0], 0);
  for (char c : m_->join_password) EXPECT_EQ(c, 0);
  EXPECT_EQ(host_.joins, 0);

  host_.lobbies = {lobby("lan:10.0.0.7:7000", 0, 0)};
  host_.join_result = -3;
  np_join_selected(m_);
  EXPECT_STREQ(m_->netplay_status,
               "No LAN/Direct IP lobby at that address. If the host is online, join from the "
               "server list.");
  host_.join_result = 5;
  np_join_selected(m_);
  EXPECT_STREQ(m_->netplay_status, "Could not join lobby.");

  host_.join_result = 0;
  np_join_selected(m_);
  EXPECT_EQ(host_.join_password, "");
  EXPECT_EQ(host_.join_bind.rfind("0.0.0.0:", 0), 0u) << host_.join_bind;
  EXPECT_TRUE(m_->lobby_is_direct);
  EXPECT_STREQ(m_->direct_address, "10.0.0.7:7000");
  EXPECT_EQ(m_->room_size, 4);  // not given by the entry: the host's room size

  // The prompt's answer goes to the host once and leaves no copy behind.
  host_.lobbies = {lobby("wss://lobby/room/8", 0, 1)};
  m_->password_prompt_open = 1;
  launcher_copy_text(m_->join_password, sizeof m_->join_password, "opensesame");
  np_join_selected_with_password(m_);
  EXPECT_EQ(host_.join_password, "opensesame");
  EXPECT_FALSE(m_->password_prompt_open);
  for (char c : m_->join_password) EXPECT_EQ(c, 0);

  host_.lobbies = {lobby("wss://lobby/room/9", 6, 0)};
  np_join_selected(m_);
  EXPECT_FALSE(m_->lobby_is_direct);
  EXPECT_STREQ(m_->direct_address, "");
  EXPECT_EQ(m_->room_size, 6);
}

TEST_F(Netplay, MatchStartsOnlyWithPlayableContent) {
  host_.launch.active = 1;
  host_.launch.local_seat = 1;
  host_.launch.session = 77;
  testing::internal::CaptureStderr();
  np_try_launch(m_);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "netplay: launch refused: no verified ROM selected\n");
  EXPECT_STREQ(m_->netplay_status, "Cannot start: select your ROM first.");
  EXPECT_EQ(host_.taken, 1);
  EXPECT_EQ(m_->launcher_result, 0);

  // A chosen, readable ROM with no digest to meet is playable.
  m_->rom_chosen = 1;
  launcher_copy_text(m_->rom_path, sizeof m_->rom_path, "game.vxc");
  launcher_copy_text(m_->rom_size_text, sizeof m_->rom_size_text, "1.00 MB (8 Mbit)");
  np_try_launch(m_);
  EXPECT_EQ(host_.taken, 2);
  EXPECT_EQ(m_->launcher_result, kLauncherResultPlay);
  EXPECT_EQ(m_->settings.netplay_launch.session, 77u);
  EXPECT_EQ(m_->settings.netplay_launch.local_seat, 1);

  // Nothing pending: nothing happens.
  m_->launcher_result = 0;
  host_.launch.active = 0;
  np_try_launch(m_);
  EXPECT_EQ(host_.taken, 2);
  EXPECT_EQ(m_->launcher_result, 0);
}

TEST_F(Netplay, NetworkSettingsFileHoldsThreeLinesAndNoPassword) {
  InTempDir cwd;
  launcher_copy_text(m_->lobby_url, sizeof m_->lobby_url, "wss://lobby.example");
  launcher_copy_text(m_->host_ip, sizeof m_->host_ip, "10.0.0.2");
  launcher_copy_text(m_->host_port, sizeof m_->host_port, "7000");
  launcher_copy_text(m_->lobby_password, sizeof m_->lobby_password, "hunter2");
  np_save_network_settings(m_);
  EXPECT_EQ(read_file(cwd.dir().file("saves/netplay/network settings")),
            "lobby_url=wss://lobby.example\npreferred_ip=10.0.0.2\npreferred_port=7000\n");
  launcher_copy_text(m_->preferred_ip, sizeof m_->preferred_ip, "203.0.113.9");
  np_save_network_settings(m_);
  const std::string text = read_file(cwd.dir().file("saves/netplay/network settings"));
  EXPECT_EQ(text, "lobby_url=wss://lobby.example\npreferred_ip=203.0.113.9\npreferred_port=7000\n");
  EXPECT_EQ(text.find("hunter2"), std::string::npos);
}

// A mod provider whose features each declare the same two resources.
struct FakeMods {
  static int count(void *, const char *, const char *) { return 2; }
  static int get(void *, const char *, const char *feature, int i, RevozeLauncherCModResource *r) {
    snprintf(r->label, sizeof r->label, "%s", i == 0 ? "Other game ROM" : "Optional pack");
    snprintf(r->id, sizeof r->id, "%s-%d", feature, i);
    r->required = i == 0;
    r->valid = 0;
    return 1;
  }
};

NetplayLobbyMod lobby_mod(const char *id, const char *name, int installed, const char *features) {
  NetplayLobbyMod mod;
  memset(&mod, 0, sizeof mod);
  snprintf(mod.package_id, sizeof mod.package_id, "%s", id);
  snprintf(mod.display_name, sizeof mod.display_name, "%s", name);
  mod.installed = installed;
  snprintf(mod.feature_ids, sizeof mod.feature_ids, "%s", features);
  return mod;
}

TEST_F(Netplay, MissingFilesListEachRequiredResourceLabelOnce) {
  RevozeLauncherCModProvider provider;
  memset(&provider, 0, sizeof provider);
  EXPECT_TRUE(lobby_local_missing_files(m_, &table_).empty());  // no provider
  provider.feature_resource_count = FakeMods::count;
  provider.feature_resource_get = FakeMods::get;
  m_->mod_provider = &provider;
  host_.mods = {lobby_mod("pkg.a", "Pack A", 1, ",feat1,,feat2"),
                lobby_mod("pkg.b", "Pack B", 0, "feat3")};
  const auto rows = lobby_local_missing_files(m_, &table_);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].package_id, "pkg.a");
  EXPECT_EQ(rows[0].feature_id, "feat1");
  EXPECT_EQ(rows[0].package_name, "Pack A");
  EXPECT_STREQ(rows[0].resource.label, "Other game ROM");
  EXPECT_STREQ(rows[0].resource.id, "feat1-0");
  EXPECT_TRUE(lobby_local_missing_files(m_, nullptr).empty());
}

TEST(NetplayHostPort, OnlyDigitsFrom1To65535) {
  const struct {
    const char *text;
    bool ok;
  } cases[] = {{"65535", true}, {"1", true},      {"7777", true},  {"65536", false},
               {"0", false},    {"77a7", false},  {"", false},     {"-5", false},
               {"+80", false},  {"99999999999999999999", false}};
  for (const auto &c : cases) EXPECT_EQ(np_host_port_valid(c.text), c.ok) << c.text;
}

TEST_F(Netplay, CreateLobbyNeedsAValidPortAndAnAddress) {
  launcher_copy_text(m_->host_ip, sizeof m_->host_ip, "10.0.0.2");
  EXPECT_TRUE(np_host_create_enabled(m_));
  for (const char *ip : {"", "Unavailable", "Detecting..."}) {
    launcher_copy_text(m_->host_ip, sizeof m_->host_ip, ip);
    EXPECT_FALSE(np_host_create_enabled(m_)) << ip;
  }
  launcher_copy_text(m_->host_ip, sizeof m_->host_ip, "10.0.0.2");
  launcher_copy_text(m_->host_port, sizeof m_->host_port, "65536");
  EXPECT_FALSE(np_host_create_enabled(m_));
}

TEST_F(Netplay, CreatingALanLobbyHandsThePasswordOverAndKeepsNoCopy) {
  InTempDir cwd;
  // A port this test holds is in use for a LAN lobby.
  int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a;
  memset(&a, 0, sizeof a);
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
  const int held = ntohs(a.sin_port);

  m_->host_lan = 1;
  m_->host_modal_open = 1;
  m_->netplay_max_players = 8;
  launcher_copy_text(m_->host_ip, sizeof m_->host_ip, "10.0.0.2");
  snprintf(m_->host_port, sizeof m_->host_port, "%d", held);
  launcher_copy_text(m_->lobby_password, sizeof m_->lobby_password, "s3cret");
  EXPECT_FALSE(np_host_create_lobby(m_));
  char expected[160];
  snprintf(expected, sizeof expected,
           "Port %d is already in use. Choose a different port for this LAN lobby.", held);
  EXPECT_STREQ(np_host_create_status(), expected);
  EXPECT_EQ(host_.creates, 0);
  close(fd);

  ASSERT_TRUE(np_host_create_lobby(m_));
  EXPECT_EQ(host_.created_name, "Netplay Lobby");
  EXPECT_EQ(host_.created_password, "s3cret");
  EXPECT_EQ(host_.created_lan, 1);
  EXPECT_EQ(host_.created_players, 4);  // the host allows 4
  EXPECT_EQ(host_.created_endpoint, std::string("10.0.0.2:") + m_->host_port);
  EXPECT_STREQ(m_->direct_address, host_.created_endpoint.c_str());
  EXPECT_EQ(m_->room_size, 4);
  EXPECT_TRUE(m_->lobby_is_direct);
  EXPECT_FALSE(m_->host_modal_open);
  EXPECT_STREQ(np_host_create_status(), "");
  for (char c : m_->lobby_password) EXPECT_EQ(c, 0);
  const std::string saved = read_file(cwd.dir().file("saves/netplay/network settings"));
  EXPECT_NE(saved.find("preferred_ip=10.0.0.2\n"), std::string::npos);
  EXPECT_EQ(saved.find("s3cret"), std::string::npos);
}

TEST_F(Netplay, CreateLobbyReportsRefusals) {
  InTempDir cwd;
  launcher_copy_text(m_->host_ip, sizeof m_->host_ip, "10.0.0.2");
  launcher_copy_text(m_->lobby_title, sizeof m_->lobby_title, "Bad Words");
  host_.reject_lobby_name = true;
  EXPECT_FALSE(np_host_create_lobby(m_));
  EXPECT_STREQ(m_->lobby_name_error, "That lobby name can't be used. Please rename the lobby.");
  EXPECT_EQ(host_.creates, 0);

  host_.reject_lobby_name = false;
  host_.create_result = 9;
  EXPECT_FALSE(np_host_create_lobby(m_));
  EXPECT_STREQ(np_host_create_status(), "Could not create lobby.");
  EXPECT_EQ(host_.connects, 1);  // an online lobby connects first
  EXPECT_EQ(host_.created_name, "Bad Words");

  host_.create_result = -4;
  EXPECT_FALSE(np_host_create_lobby(m_));
  const int port = launcher_endpoint_port(host_.created_endpoint.c_str());
  char expected[96];
  snprintf(expected, sizeof expected, "No free UDP port near %d. Try again.", port);
  EXPECT_STREQ(np_host_create_status(), expected);

  // Online and created: direct only when the lobby server is not reached.
  host_.create_result = 0;
  host_.connected = true;
  EXPECT_TRUE(np_host_create_lobby(m_));
  EXPECT_FALSE(m_->lobby_is_direct);
}

}  // namespace

// The Host Lobby modal and the ROOM panel, drawn headless.
#include "launcher/launcher_imgui_widgets.h"
#include "support/imgui_headless.h"

namespace {

class NetplayScreens : public Netplay {
 protected:
  LauncherTheme theme_ = launcher_theme_for(nullptr);
  ImguiHeadless ui_;
};

TEST_F(NetplayScreens, HostModalCancelsAndKeepsCreateDisabledForABadPort) {
  InTempDir cwd;
  launcher_copy_text(m_->host_ip, sizeof m_->host_ip, "10.0.0.2");
  launcher_copy_text(m_->host_port, sizeof m_->host_port, "65536");
  m_->host_modal_open = 1;
  host_.room_max = 2;  // a two-player game: the size is fixed
  auto draw = [&] { draw_netplay_host_modal(m_, &theme_); };
  ui_.frame_in_window(draw);
  ui_.frame_in_window(draw);
  EXPECT_TRUE(ui_.shows_text("Lobby name"));
  EXPECT_TRUE(ui_.shows_text("Max Players"));
  EXPECT_TRUE(ui_.shows_text("(this game is 2-player)"));
  ASSERT_TRUE(ui_.click("Create Lobby", [&] { draw_netplay_host_modal(m_, &theme_); }));
  EXPECT_EQ(host_.creates, 0);
  EXPECT_TRUE(m_->host_modal_open);

  launcher_copy_text(m_->host_port, sizeof m_->host_port, "7801");
  m_->host_lan = 1;
  ASSERT_TRUE(ui_.click("Create Lobby", [&] { draw_netplay_host_modal(m_, &theme_); }));
  EXPECT_EQ(host_.creates, 1);
  EXPECT_FALSE(m_->host_modal_open);
  ui_.frame_in_window(draw);
  EXPECT_FALSE(ui_.shows_text("Lobby name"));

  m_->host_modal_open = 1;
  ui_.frame_in_window(draw);
  ASSERT_TRUE(ui_.click("Cancel", [&] { draw_netplay_host_modal(m_, &theme_); }));
  EXPECT_FALSE(m_->host_modal_open);
}

TEST_F(NetplayScreens, ModeCardReportsItsClickAndMovesTheCursorBelowIt) {
  bool clicked = false;
  float after = 0, top = 0;
  auto draw = [&] {
    ImGui::Begin("cards");
    top = ImGui::GetCursorPosY();
    clicked |= np_mode_card(&theme_, "host", "Host", "Start a lobby others can join.", 300, true);
    after = ImGui::GetCursorPosY();
    ImGui::End();
  };
  ui_.frames(2, draw);  // a new window shows from its second frame
  EXPECT_TRUE(ui_.shows_text("Host"));
  EXPECT_TRUE(ui_.shows_text("Start a lobby"));
  EXPECT_FLOAT_EQ(after - top, 150 + 14);
  EXPECT_FALSE(clicked);
  ImGuiWindow *w = ui_.window("cards");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(ui_.click(ImguiHeadless::id_in(w, "host", "##card"), draw));
  EXPECT_TRUE(clicked);
}

TEST_F(NetplayScreens, RoomPanelAsksThePublicAddressOnceForADirectLobby) {
  int asked = 0;
  static int *counter;
  counter = &asked;
  table_.public_ip = [](void *, char *, int) {
    (*counter)++;
    return 0;
  };
  m_->lobby_is_direct = 1;
  launcher_copy_text(m_->direct_address, sizeof m_->direct_address, "10.0.0.7:7010");
  auto draw = [&] { draw_lobby_room_panel(m_, &theme_, &table_); };
  ui_.frame_in_window(draw);
  ui_.frame_in_window(draw);
  EXPECT_EQ(asked, 1);
  EXPECT_STREQ(m_->public_ip, "Unavailable");
  EXPECT_TRUE(ui_.shows_text("LAN IP Address"));
  EXPECT_TRUE(ui_.shows_text("10.0.0.7"));
  EXPECT_TRUE(ui_.shows_text("7010"));

  m_->lobby_is_direct = 0;
  launcher_copy_text(m_->lobby_url, sizeof m_->lobby_url, "wss://remembered");
  ui_.frame_in_window(draw);
  EXPECT_TRUE(ui_.shows_text("Lobby Server"));
  EXPECT_TRUE(ui_.shows_text("wss://remembered"));
}

}  // namespace
