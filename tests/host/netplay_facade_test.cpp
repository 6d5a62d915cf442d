#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "host/vexal_netplay.h"

namespace {

const char *const kVars[] = {"VEXAL_NETPLAY",          "VEXAL_NET_SLOT",     "VEXAL_NET_SLOTS",
                             "VEXAL_NET_INPUT_PLAYER", "VEXAL_NET_DELAY",    "VEXAL_NET_SESSION_ID",
                             "VEXAL_NET_BIND",         "VEXAL_NET_PEER",     "VEXAL_NET_MODE",
                             "VEXAL_NET_TRANSPORT",    "VEXAL_RB_PREDICTION"};

class Netplay : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char *v : kVars) unsetenv(v);
  }
  void TearDown() override { SetUp(); }
  VexalNetplayConfig with_env() {
    VexalNetplayConfig c;
    std::memset(&c, 0xAB, sizeof c);
    vexal_netplay_config_defaults(&c);
    vexal_netplay_apply_env(&c);
    return c;
  }
};

TEST_F(Netplay, Defaults) {
  VexalNetplayConfig c = with_env();
  EXPECT_EQ(c.enabled, 0);
  EXPECT_EQ(c.local_slot, 0);
  EXPECT_EQ(c.slot_count, 2);
  EXPECT_EQ(c.reserved0[0], 0);
  EXPECT_EQ(c.reserved0[1], 0);
  EXPECT_EQ(c.input_player, -1);
  EXPECT_EQ(c.input_delay, 2);
  EXPECT_EQ(c.rb_prediction, 0);
  EXPECT_EQ(c.rollback_mode, 1);
  EXPECT_EQ(c.session_id, 1u);
  EXPECT_STREQ(c.bind_address, "0.0.0.0:7777");
  EXPECT_STREQ(c.peer_address, "127.0.0.1:7778");
  EXPECT_EQ(c.transport, 0);
  for (uint8_t b : c.reserved1) EXPECT_EQ(b, 0);
  vexal_netplay_config_defaults(nullptr);
  vexal_netplay_apply_env(nullptr);
}

TEST_F(Netplay, EnvironmentOverrides) {
  setenv("VEXAL_NETPLAY", "yes", 1);
  setenv("VEXAL_NET_SLOT", "3", 1);
  setenv("VEXAL_NET_SLOTS", "-7", 1);
  setenv("VEXAL_NET_INPUT_PLAYER", "1", 1);
  setenv("VEXAL_NET_DELAY", "5x", 1);
  setenv("VEXAL_NET_SESSION_ID", "4000000000", 1);
  setenv("VEXAL_RB_PREDICTION", "9", 1);
  setenv("VEXAL_NET_PEER", "10.0.0.2:9000", 1);
  setenv("VEXAL_NET_BIND", std::string(100, 'b').c_str(), 1);
  VexalNetplayConfig c = with_env();
  EXPECT_EQ(c.enabled, 1);
  EXPECT_EQ(c.local_slot, 3);
  EXPECT_EQ(c.slot_count, -7);  // no range is enforced
  EXPECT_EQ(c.input_player, 1);
  EXPECT_EQ(c.input_delay, 5);
  EXPECT_EQ(c.session_id, 4000000000u);
  EXPECT_EQ(c.rb_prediction, 9);
  EXPECT_STREQ(c.peer_address, "10.0.0.2:9000");
  EXPECT_EQ(std::string(c.bind_address), std::string(63, 'b'));
  // Empty values are ignored; "0" never switches off.
  setenv("VEXAL_NET_SLOT", "", 1);
  setenv("VEXAL_NETPLAY", "0", 1);
  c.local_slot = 6;
  vexal_netplay_apply_env(&c);
  EXPECT_EQ(c.local_slot, 6);
  EXPECT_EQ(c.enabled, 1);
  EXPECT_EQ(with_env().enabled, 0);
}

TEST_F(Netplay, ModeAndTransportWords) {
  struct Case {
    const char *mode;
    int rollback;
  } modes[] = {{"rb", 1}, {"rollback", 1}, {"Rollback", 0}, {"r", 0}, {"rbx", 0}};
  for (const Case &m : modes) {
    setenv("VEXAL_NET_MODE", m.mode, 1);
    EXPECT_EQ(with_env().rollback_mode, m.rollback) << m.mode;
  }
  struct T {
    const char *word;
    int transport;
  } words[] = {{"ice", 1}, {"ICE", 1}, {"lan", 2}, {"LAN", 2}, {"Lan", 0}, {"tcp", 0}};
  for (const T &t : words) {
    setenv("VEXAL_NET_TRANSPORT", t.word, 1);
    EXPECT_EQ(with_env().transport, t.transport) << t.word;
  }
}

TEST_F(Netplay, OfflineAnswers) {
  EXPECT_EQ(vexal_netplay_active(), 0);
  EXPECT_EQ(vexal_netplay_is_running(), 0);
  EXPECT_EQ(vexal_netplay_is_host(), 0);
  EXPECT_STREQ(vexal_netplay_transport_name(), "none");
  EXPECT_EQ(vexal_netplay_local_slot(), -1);
  EXPECT_EQ(vexal_netplay_slot_count(), 2);
  EXPECT_EQ(vexal_netplay_input_delay(), 2);
  VexalNetplayConfig c;
  vexal_netplay_config_defaults(&c);
  EXPECT_EQ(vexal_netplay_start(&c), -1);
  EXPECT_EQ(vexal_netplay_poll_admit(), 1);
  EXPECT_EQ(vexal_netplay_menu_open(), 0);
  EXPECT_EQ(vexal_netplay_menu_save(1), 0);
  EXPECT_EQ(vexal_netplay_request_load(1), 0);
  EXPECT_EQ(vexal_netplay_active_mask(), 0u);
}

TEST_F(Netplay, ReturnToLobbyFlag) {
  EXPECT_EQ(vexal_netplay_return_to_lobby_requested(), 0);
  vexal_netplay_request_return_to_lobby();
  EXPECT_EQ(vexal_netplay_return_to_lobby_requested(), 1);
  EXPECT_EQ(vexal_netplay_return_to_lobby_requested(), 1);
  vexal_netplay_clear_return_to_lobby();
  EXPECT_EQ(vexal_netplay_return_to_lobby_requested(), 0);
}

}  // namespace
