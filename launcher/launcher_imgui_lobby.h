// The Lobby view: the room the player created or joined. Seats and the
// spectator table, the room chat, the match settings and the host's mod plan,
// the footer with Leave Lobby and PLAY, and the files the lobby's mods need
// here. Everything comes from the host's netplay table and is re-read every
// frame; a host without netplay never reaches this view.
#pragma once
#include <cstdint>
#include <string>

#include "launcher/launcher_model.h"
#include "launcher/launcher_netplay.h"
#include "launcher/launcher_theme.h"

// What the room looks like this frame.
struct LobbySnapshot {
  RevozeLauncherCNetplayMember seats[8];
  bool seat_present[8];
  RevozeLauncherCNetplayMember spectators[4];
  bool spectator_present[4];
  int32_t seat_count;  // 2..8
  int32_t spectator_count;  // 0..4
  int32_t spectator_slot_base;
  int32_t seated_count;
  int32_t not_ready_count;
  int32_t need_files_count;
  int32_t local_missing_count;
  bool local_not_ready;
  bool is_host;
  bool linked_lobby;  // two linked consoles of two players each
};

// One seat table of the page.
struct LobbySeatView {
  const RevozeLauncherCNetplayMember *members;
  const bool *present;
  int32_t count;
  int32_t first_slot;
  bool spectator_table;
  const char *prefix;  // "P" or "S"
};

// What the lobby screens keep between frames beyond the model.
struct LobbyScreenState {
  bool settings_open = false;
  bool mods_open = false;
  bool settings_synced = false;
  bool rom_dismissed = false;
  double swap_decline_until = 0;
  char chat_input[256] = "";
  int32_t chat_seen = 0;
  bool chat_refocus = false;
  bool manual_delay = false;
  bool manual_prediction = false;
  std::string files_seen;  // signature of the missing-file list last frame
  bool files_open = false;
  uint32_t popup_scope = 0;  // ID scope the page's dialogs were opened in
};
extern LobbyScreenState g_lobby;

// View 7.
void draw_lobby(LauncherModel *model, const LauncherTheme &theme);
// Closes the page's dialogs once the view has left the lobby (a room the
// transport ended while one was open), so no orphaned modal blocks the
// launcher. Called by the root frame every frame.
void lobby_close_orphaned_dialogs(const LauncherModel *model);
// The footer bar of view 7 at the bar's top-left screen position and width.
void draw_lobby_footer(LauncherModel *model, const LauncherTheme &theme, float x, float y,
                       float width);
void np_lobby_snapshot(LauncherModel *model, const RevozeLauncherCNetplayCallbacks *table,
                       LobbySnapshot *out);
// "package/feature;..." as the labels of the files those features need,
// joined with ", " in first-seen order.
std::string lobby_files_labels(const LauncherModel *model, const char *list);
void draw_lobby_seat_row(LauncherModel *model, const LauncherTheme &theme,
                         const RevozeLauncherCNetplayCallbacks *table, const LobbySeatView &view,
                         int row, const LobbySeatView *views, int view_count, bool is_host,
                         float line_height);
// A dragged member of slot `from` dropped on row dst_row of a table: the
// host moves members, a member asks for a free seat or a swap; refusals
// land in the status line.
void lobby_seat_drop(LauncherModel *model, const RevozeLauncherCNetplayCallbacks *table, int from,
                     const LobbySeatView &dst, int dst_row, const LobbySeatView *views,
                     int view_count, bool is_host);
void draw_lobby_mod_files_popup(LauncherModel *model, const LauncherTheme &theme,
                                const RevozeLauncherCNetplayCallbacks *table, bool is_host);
// The match settings and mod plan dialogs of the page.
void draw_lobby_settings_modal(LauncherModel *model, const LauncherTheme &theme,
                               const RevozeLauncherCNetplayCallbacks *table, bool is_host);
void draw_lobby_mods_modal(LauncherModel *model, const LauncherTheme &theme,
                           const RevozeLauncherCNetplayCallbacks *table, bool is_host);
// Input delay PLAY sets from the highest peer latency (ms), with and without
// rollback; the prediction window that follows a delay.
int lobby_auto_input_delay(int latency_ms, bool rollback);
int lobby_auto_prediction(int input_delay);
// The disc console's proprietary BIOS model and its series, as the lobby
// names them.
extern const char *const kSorvexBiosModel;
extern const char *const kSorvexBiosSeries;
// The local slot-1 memory-card state sent to the transport.
int lobby_local_card_state(const LauncherModel *model);
