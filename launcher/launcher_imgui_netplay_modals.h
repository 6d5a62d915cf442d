// The root frame's netplay dialogs: "Network Settings" (the lobby server
// address), "Join Lobby" (the password of a lobby chosen in the list), "Join
// Direct" (a LAN or Direct IP room by address) and "Ignored & Blocked" (the
// moderation list). Each opens while its request flag is set and talks to the
// host's netplay table; a host without netplay never sets the flags.
#pragma once
#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

// Request flags of the dialogs the model has no field for; the footer and the
// netplay pages set them, each dialog's own buttons clear them. The Join Lobby
// dialog follows the model's password_prompt_open.
struct NetplayDialogRequests {
  bool network_settings_open = false;
  bool join_direct_open = false;
  bool moderation_open = false;
};
extern NetplayDialogRequests g_np_dialogs;

// Every netplay dialog of the root frame in order: Player Name, Network
// Settings, Host Lobby, Join Lobby, Join Direct, Automatch, Ignored &
// Blocked, Report Message.
void draw_netplay_modals(LauncherModel *model, const LauncherTheme *theme);
// The four connection dialogs.
void draw_network_settings_modal(LauncherModel *model);
void draw_join_lobby_modal(LauncherModel *model, const LauncherTheme &theme);
void draw_join_direct_modal(LauncherModel *model, const LauncherTheme &theme);
void draw_moderation_modal(const LauncherTheme &theme);
