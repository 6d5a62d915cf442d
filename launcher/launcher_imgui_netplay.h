// The netplay screens: the mode page (LAN / Direct IP or online, with the
// account sign-in state), the lobby browser with the players online and the
// server chat, the Player Name, Automatch and Report Message dialogs, the
// context menu on a player's name and the chat panel shared with the lobby.
// Everything on the network goes through the host's netplay table; a host
// without netplay never reaches these screens.
#pragma once
#include <cstdint>

#include "launcher/launcher_model.h"
#include "launcher/launcher_netplay.h"
#include "launcher/launcher_theme.h"

// What the netplay screens keep between frames beyond the model.
struct NetplayScreenState {
  int32_t mode = 0;  // 1 LAN / Direct IP, 2 online
  char name_edit[64] = "";
  char server_chat_input[256] = "";
  int32_t server_chat_seen = 0;
  bool server_chat_refocus = false;
  bool automatch_open = false;
  bool match_found_shown = false;
  bool report_open = false;
  char report_message_id[40] = "";
  char report_sender[64] = "";
  int32_t report_reason = 0;
  char report_note[512] = "";
  char report_error[160] = "";
  bool network_settings_loaded = false;
  double quiet_signin_since = 0;
  double signin_waiting_since = 0;
};
extern NetplayScreenState g_np;

// What a chat panel talks to: the server chat or the room chat slots.
struct ChatPanelIo {
  void *user_data = nullptr;
  int (*send)(void *u, const char *text) = nullptr;
  int (*count)(void *u) = nullptr;
  int (*get)(void *u, int index, void *line_out) = nullptr;
};

// The report reasons: the code sent and the label shown, index = report_reason.
struct NetplayReportReason {
  const char *code;
  const char *label;
};
extern const NetplayReportReason kReportReasons[7];

// View 3: the lobby browser.
void draw_netplay(LauncherModel *model, const LauncherTheme *theme);
// View 8: how the player wants to play.
void draw_netplay_mode_page(LauncherModel *model, const LauncherTheme *theme);
// View 9: account sign-in before online play.
void draw_signin_page(LauncherModel *model, const LauncherTheme *theme);
// The footer row of view 3 (host, network settings, refresh, join or
// automatch) at the row's top-left screen position and the footer's width.
void draw_netplay_footer_row(LauncherModel *model, const LauncherTheme *theme, float x, float y,
                             float width);
// The header button of views 3 and 8 that opens the Player Name dialog
// (170 wide, at the cursor).
void draw_player_name_button(LauncherModel *model);
// The root frame's netplay dialogs, each opened by its request flag.
void draw_netplay_player_modal(LauncherModel *model, const LauncherTheme *theme);
void draw_netplay_automatch_modal(LauncherModel *model, const LauncherTheme *theme);
void draw_netplay_report_modal(LauncherModel *model, const LauncherTheme *theme);
// The context menu of the item drawn just before (online mode only).
void np_player_menu(LauncherModel *model, const LauncherTheme *theme, const char *account_id,
                    const char *name, const char *message_id);
// One chat panel in the current region; input holds 256 bytes.
void draw_chat_panel(LauncherModel *model, const LauncherTheme *theme, const ChatPanelIo &io,
                     const char *panel_id, const char *title, const char *empty_text,
                     const char *hint, const char *send_failed, char *input, int32_t *seen,
                     bool *refocus);
// True while the last item has been hovered for the normal tooltip delay
// (0.5 s of the UI clock); flags as for ImGui::IsItemHovered.
bool np_hovered_for_tooltip(int hovered_flags = 0);
// Reads the network settings file into the model (missing file: no change);
// 1 when the file was read.
int np_load_network_settings(LauncherModel *model, const char *path);
