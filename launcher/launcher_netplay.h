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
  void (*set_lobby_url)(void *u, const char *url);                  // 2
  void (*connect)(void *u);                                         // 3
  int (*is_connected)(void *u);                                     // 4
  void (*poll)(void *u);                                            // 5
  void (*set_player_name)(void *u, const char *name);               // 6
  const char *(*saved_player_name)(void *u);                        // 7
  void (*refresh_lobby_list)(void *u);                              // 8
  int (*lobby_count)(void *u);                                      // 9
  int (*lobby_get)(void *u, int index, void *entry_out);            // 10
  int (*local_ip)(void *u, char *buffer, int size);                 // 11
  int (*public_ip)(void *u, char *buffer, int size);                // 12
  int (*create_lobby)(void *u, const char *name, const char *endpoint, const char *password,
                      const void *settings, int lan, int max_players);  // 13
  int (*join_lobby)(void *u, const void *entry, const char *password, const char *bind);  // 14
  void (*leave_room)(void *u, int reason);                          // 15
  int (*in_lobby)(void *u);                                         // 16
  void (*refresh_room)(void *u);                                    // 17
  int (*room_member_count)(void *u);                                // 18
  int (*room_member_get)(void *u, int index, void *member_out);     // 19
  int (*in_room)(void *u);                                          // 20
  int (*is_host)(void *u);                                          // 21
  int (*move_member)(void *u, int from_slot, int to_slot);          // 22
  void (*set_mods_ready)(void *u, int ready);                       // 23
  int (*start_match)(void *u, const void *settings);                // 24
  int (*launch_ready)(void *u);                                     // 25
  void (*launch_taken)(void *u);                                    // 26
  int (*pending_launch)(void *u, NetplayMatchLaunch *out);          // 27
  int (*host_address_get)(void *u, int index, void *address_out);   // 28
  void (*kick_member)(void *u, int slot);                           // 29
  const char *(*last_error_code)(void *u);                          // 30
  void (*clear_last_error)(void *u);                                // 31
  int (*input_delay)(void *u);                                      // 32
  void (*set_input_delay)(void *u, int frames);                     // 33
  int (*input_prediction)(void *u);                                 // 34
  int (*multitap_analog)(void *u);                                  // 35
  void (*set_multitap_analog)(void *u, int on);                     // 36
  void (*cancel_mod_download)(void *u);                             // 37
  int (*mod_download_progress)(void *u);                            // 38
  int (*rollback_enabled)(void *u);                                 // 39
  void (*set_rollback_enabled)(void *u, int on);                    // 40
  int (*transfer_error)(void *u, char *buffer, int size);           // 41
  void (*set_input_prediction)(void *u, int frames);                // 42
  int (*linked_lobby_available)(void *u);                           // 43
  void (*mods_changed)(void *u);                                    // 44
  int (*connect_pending)(void *u);                                  // 45
  int (*missing_mod_count)(void *u);                                // 46
  int (*download_missing_mods)(void *u);                            // 47
  int (*can_download_mods)(void *u);                                // 48
  int (*download_mod)(void *u, int index);                          // 49
  int (*mod_plan_progress)(void *u, int index);                     // 50
  int (*request_seat)(void *u, int slot);                           // 51
  int (*request_swap)(void *u, int slot);                           // 52
  int (*lobby_kinds_offered)(void *u);                              // 53
  int (*lobby_kind)(void *u);                                       // 54
  void (*set_lobby_kind)(void *u, int kind);                        // 55
  int (*incoming_swap)(void *u, char *name, int size, int *from_slot);// 56
  int (*lobby_mod_count)(void *u);                                  // 57
  int (*lobby_mod_get)(void *u, int index, void *mod_out);          // 58
  void (*answer_swap)(void *u, int accept);                         // 59
  int (*swap_status)(void *u);                                      // 60
  void (*clear_swap_status)(void *u);                               // 61
  int (*spectators_enabled)(void *u);                               // 62
  int (*spectator_count)(void *u);                                  // 63
  int (*spectator_slot_base)(void *u, int zero);                    // 64
  void (*set_memcard)(void *u, int card_state, int offer);          // 65
  int (*guest_cards_allowed)(void *u);                              // 66
  void (*set_guest_card)(void *u, int allowed);                     // 67
  int (*chat_send)(void *u, const char *text);                      // 68
  int (*chat_count)(void *u);                                       // 69
  int (*allow_spectators)(void *u);                                 // 70
  void (*set_allow_spectators)(void *u, int on);                    // 71
  int (*chat_get)(void *u, int index, void *line_out);              // 72
  int (*host_may_spectate)(void *u);                                // 73
  int (*online_count)(void *u);                                     // 74
  int (*online_get)(void *u, int index, void *player_out);          // 75
  int (*server_chat_send)(void *u, const char *text);               // 76
  int (*server_chat_count)(void *u);                                // 77
  int (*server_chat_get)(void *u, int index, void *line_out);       // 78
  int (*check_player_name)(void *u, const char *name);              // 79
  int (*signin_supported)(void *u);                                 // 80
  int (*signin_start)(void *u);                                     // 81
  const char *(*signin_handle)(void *u);                            // 82
  const char *(*signin_error)(void *u);                             // 83
  void (*sign_out)(void *u);                                        // 84
  int (*set_account_name)(void *u, const char *name);               // 85
  int (*report_messages)(void *u, const char **message_ids, int count, const char *reason,
                         const char *note);                         // 86
  void (*set_lobby_source)(void *u, int source);                    // 87
  int (*automatch_available)(void *u);                              // 88
  int (*lobby_name_rejected)(void *u, const char *name);            // 89
  int (*automatch_queue_count)(void *u);                            // 90
  int (*automatch_queue_get)(void *u, int index, void *queue_out);// 91
  int (*account_state)(void *u);                                    // 92
  const char *(*account_name)(void *u);                             // 93
  void (*automatch_leave)(void *u);                                 // 94
  int (*match_state)(void *u);                                      // 95
  int (*automatch_elapsed)(void *u);                                // 96
  int (*automatch_waiting)(void *u);                                // 97
  int (*match_get)(void *u, void *match_out);                       // 98
  void (*set_blocked_accounts)(void *u, const char *ids);           // 99
  void (*answer_match)(void *u, int accept);                        // 100
  int (*connection_type_count)(void *u);                            // 101
  const char *(*connection_type_name)(void *u, int index, int *value_out);// 102
  int (*connection_type)(void *u);                                  // 103
  int (*automatch_join)(void *u, const char *text);                 // 104
  void (*set_connection_type)(void *u, int value);                  // 105
  void (*page_open_hook_a)(void *u, int on);                        // 106
  void (*set_local_ready)(void *u, int ready);                      // 107
  void (*page_open_hook_b)(void *u, int on);                        // 108
  void *slots109_110[2];                                            // 109..110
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

// The lobby list row as the netplay pages read it (the same 240 bytes the
// join path reads as an address: the id comes first).
struct NetplayLobbyInfo {
  char id[40];  // "lan:" first: a LAN or Direct IP lobby
  char name[160];
  int32_t players;
  int32_t max_players;
  int32_t locked;
  int32_t latency_ms;  // negative: not measured
  int32_t linked_kind;  // 1: a two-console linked lobby
  char country[4];
  int32_t spectators_allowed;
  int32_t spectator_max;
  int32_t spectator_count;
  int32_t latency_estimated;
};
static_assert(sizeof(NetplayLobbyInfo) == 240, "lobby row layout");
static_assert(offsetof(NetplayLobbyInfo, max_players) == 204, "lobby row layout");

// One player online for this game.
struct NetplayOnlinePlayer {
  char name[64];
  char id[40];  // account id; empty for a signed-out player
  char country[4];
  char lobby_name[64];
  int32_t in_lobby;
  int32_t hosting;
  int32_t is_self;
};

// One chat line (server chat and room chat).
struct NetplayChatLine {
  char sender[64];
  char message_id[40];
  char sender_id[40];
  char text[256];
  int32_t is_self;
  int32_t is_system;
  int32_t seq;
};

// One automatch queue.
struct NetplayQueueInfo {
  char id[48];
  char label[64];
  char description[128];
  char release[52];
};

// The automatch offer being answered.
struct NetplayMatchInfo {
  char name[64];
  char handle[64];
  char country[4];
  char queue[64];
  int32_t latency_ms;  // negative: not measured
  int32_t seconds_left;
};

// One member of the room as the lobby page reads it (the same 424 bytes as
// the room member record: the slot comes first).
struct RevozeLauncherCNetplayMember {
  int32_t slot;  // 0..7 seats; from the spectator slot base upward: spectators
  char name[64];  // empty: the slot is free
  char account_id[40];
  int32_t ready;
  int32_t is_host;
  int32_t latency_ms;  // negative: unknown
  int32_t is_you;
  int32_t bios_known;
  int32_t has_bios_dump;
  int32_t uses_openbios;
  int32_t spectator;
  int32_t card_capable;
  int32_t has_card;
  int32_t card_offered;
  char country[4];
  int32_t mods_known;
  int32_t missing_mods;
  int32_t missing_files;
  char needed_files[256];  // "package/feature;..." still to select
};
static_assert(sizeof(RevozeLauncherCNetplayMember) == 424, "room member layout");

// One row of the host's mod plan (the same 684 bytes as the lobby mod record).
struct RevozeLauncherCNetplayModPlanEntry {
  char package_id[96];
  char version[32];
  char name[64];
  int32_t installed;
  char status[96];  // "image" in a missing mod's status: it targets another dump
  int32_t built_in;
  int32_t reserved;
  char host_runs[192];  // lines separated by "\n"
  char feature_ids[192];  // separated by ","
};
static_assert(sizeof(RevozeLauncherCNetplayModPlanEntry) == 684, "mod plan row layout");
static_assert(offsetof(RevozeLauncherCNetplayModPlanEntry, feature_ids) == 492,
              "mod plan row layout");

}  // extern "C"
