// The host's netplay table as the launcher sees it: plain function slots whose
// positions never move (unlisted positions belong to the lobby pages or are
// unused), and the records the host fills. Every slot may be null; the launcher
// tests each before calling. This program's host offers no netplay.
#pragma once
#include <cstddef>
#include <cstdint>

extern "C" {

// A match to start now; copied whole into the settings' netplay launch block.
struct NetplayMatchLaunch {
  uint32_t active;
  int32_t local_seat;  // negative: no seat
  uint32_t session;
  uint8_t host_data[236];
};
static_assert(sizeof(NetplayMatchLaunch) == 248, "netplay launch record layout");

// One lobby of the server list (or the LAN / Direct IP lobby at an address).
struct NetplayLobbyEntry {
  char address[204];  // "lan:" followed by the address for a LAN or Direct IP lobby
  int32_t max_players;  // 1 or less: not given
  int32_t password_required;
  uint8_t host_data[28];
};
static_assert(sizeof(NetplayLobbyEntry) == 240, "lobby entry layout");
static_assert(offsetof(NetplayLobbyEntry, max_players) == 204, "lobby entry layout");

// An address the host can advertise for the lobby it creates.
struct NetplayHostAddress {
  char address[64];
  char label[64];
};
static_assert(sizeof(NetplayHostAddress) == 128, "host address layout");

// A member of the current room.
struct NetplayRoomMember {
  int32_t seat;  // negative: no seat
  char name[420];
};
static_assert(sizeof(NetplayRoomMember) == 424, "room member layout");

// A mod of the lobby's mod plan.
struct NetplayLobbyMod {
  char package_id[96];
  char version[32];
  char display_name[64];
  int32_t installed;  // non-zero: installed on this machine
  uint8_t host_data[296];
  char feature_ids[192];  // the features the lobby uses, separated by ","
};
static_assert(sizeof(NetplayLobbyMod) == 684, "lobby mod layout");
static_assert(offsetof(NetplayLobbyMod, installed) == 192, "lobby mod layout");
static_assert(offsetof(NetplayLobbyMod, feature_ids) == 492, "lobby mod layout");

struct RevozeLauncherCNetplayCallbacks {
  void *user_data;                                                  // 0
  const char *(*lobby_url)(void *u);                                // 1
  void *slot2;                                                      // 2
  void (*connect)(void *u);                                         // 3
  int (*is_connected)(void *u);                                     // 4
  void *slot5;                                                      // 5
  void (*set_player_name)(void *u, const char *name);               // 6
  const char *(*saved_player_name)(void *u);                        // 7
  void (*refresh_lobby_list)(void *u);                              // 8
  void *slot9;                                                      // 9
  int (*lobby_get)(void *u, int index, void *entry_out);            // 10
  int (*local_ip)(void *u, char *buffer, int size);                 // 11
  int (*public_ip)(void *u, char *buffer, int size);                // 12
  int (*create_lobby)(void *u, const char *name, const char *endpoint, const char *password,
                      const void *settings, int lan, int max_players);  // 13
  int (*join_lobby)(void *u, const void *entry, const char *password, const char *bind);  // 14
  void *slot15;                                                     // 15
  int (*in_lobby)(void *u);                                         // 16
  void (*refresh_room)(void *u);                                    // 17
  int (*room_member_count)(void *u);                                // 18
  int (*room_member_get)(void *u, int index, void *member_out);     // 19
  void *slots20_25[6];                                              // 20..25
  void (*launch_taken)(void *u);                                    // 26
  int (*pending_launch)(void *u, NetplayMatchLaunch *out);          // 27
  int (*host_address_get)(void *u, int index, void *address_out);   // 28
  void *slot29;                                                     // 29
  const char *(*last_error_code)(void *u);                          // 30
  void (*clear_last_error)(void *u);                                // 31
  int (*input_delay)(void *u);                                      // 32
  void (*set_input_delay)(void *u, int frames);                     // 33
  void *slots34_38[5];                                              // 34..38
  int (*rollback_enabled)(void *u);                                 // 39
  void (*set_rollback_enabled)(void *u, int on);                    // 40
  void *slot41;                                                     // 41
  void (*set_input_prediction)(void *u, int frames);                // 42
  void *slots43_44[2];                                              // 43..44
  int (*connect_pending)(void *u);                                  // 45
  void *slots46_52[7];                                              // 46..52
  int (*lobby_kinds_offered)(void *u);                              // 53
  int (*lobby_kind)(void *u);                                       // 54
  void (*set_lobby_kind)(void *u, int kind);                        // 55
  void *slot56;                                                     // 56
  int (*lobby_mod_count)(void *u);                                  // 57
  int (*lobby_mod_get)(void *u, int index, void *mod_out);          // 58
  void *slots59_69[11];                                             // 59..69
  int (*allow_spectators)(void *u);                                 // 70
  void (*set_allow_spectators)(void *u, int on);                    // 71
  void *slots72_88[17];                                             // 72..88
  int (*lobby_name_rejected)(void *u, const char *name);            // 89
  void *slots90_91[2];                                              // 90..91
  int (*account_state)(void *u);                                    // 92
  const char *(*account_name)(void *u);                             // 93
  void *slots94_98[5];                                              // 94..98
  void (*set_blocked_accounts)(void *u, const char *ids);           // 99
  void *slots100_103[4];                                            // 100..103
  int (*automatch_join)(void *u, const char *text);                 // 104
  void *slots105_110[6];                                            // 105..110
  const char *(*matchmaking_message)(void *u);                      // 111
  void *slots112_115[4];                                            // 112..115
  int (*room_max_players)(void *u, int lan_room);                   // 116
  int (*set_room_max_players)(void *u, int players);                // 117
  int (*accept_launch_record)(void *u, const char *record, char *error, int size);  // 118
  void *slots119_120[2];                                            // 119..120
  int (*match_relay_text)(void *u, char *buffer, int size);         // 121
  void *slot122;                                                    // 122
  int (*nat_traversal_active)(void *u);                             // 123
  void *slot124;                                                    // 124
};
static_assert(offsetof(RevozeLauncherCNetplayCallbacks, accept_launch_record) == 118 * sizeof(void *),
              "netplay slot positions");
static_assert(sizeof(RevozeLauncherCNetplayCallbacks) == 125 * sizeof(void *),
              "netplay table size");

}  // extern "C"
