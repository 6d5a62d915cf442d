// The operations the Netplay and Lobby pages are built from, over the host's
// netplay table: the player's shown name, the advertised addresses, connecting
// and listing, the automatch queue, the host's error codes turned into
// messages, the moderation block list, joining a listed lobby, starting a
// match, the Host Lobby modal, the network settings file and the files the
// lobby's mods still need here. Operations that fetch the table from the model
// return at once when netplay is off or there is no table; every null slot is
// skipped. UI thread only.
//
// Lobby passwords are secrets: they go only to the host's create and join
// slots, are never logged and never written to a file, and are wiped from the
// model once they have been handed over.
#pragma once
#include <string>
#include <vector>

#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

// Where the network settings are kept (a space, no extension).
extern const char *const kNpNetworkSettingsPath;

// One resource the lobby's mods need that this machine has not got.
struct LobbyMissingFile {
  std::string package_id;
  std::string feature_id;
  std::string package_name;
  RevozeLauncherCModResource resource;
};

// The message for a relay error code; null for an empty or unknown code. The
// flag picks the wording of "relay_unavailable" (NAT traversal in use).
const char *launcher_model_relay_error_text(const char *code, int nat_traversal);
// The signed-in account's name, else the settings' player name.
const char *np_effective_name(const LauncherModel *model);
void np_refresh_host_ip(LauncherModel *model);
void np_connect_and_list(LauncherModel *model);
void np_automatch_queue(LauncherModel *model, const char *text);
void np_ingest_last_error(LauncherModel *model, const RevozeLauncherCNetplayCallbacks *table);
void np_push_blocks(LauncherModel *model);
void np_save_network_settings(const LauncherModel *model);
void np_join_selected(LauncherModel *model);
// The join prompt's answer: joins the selected lobby with join_password, then
// wipes it from the model and closes the prompt.
void np_join_selected_with_password(LauncherModel *model);
void np_try_launch(LauncherModel *model);
std::vector<LobbyMissingFile> lobby_local_missing_files(
    const LauncherModel *model, const RevozeLauncherCNetplayCallbacks *table);
// The Host Lobby modal's error line (empty while the modal is closed).
const char *np_host_create_status();
void np_set_host_create_status(const char *text);
// The Host Lobby modal's parts: a port text of digits only, 1..65535; whether
// "Create Lobby" is enabled; the disc's netplay note (null when none); and the
// press of "Create Lobby" (true: created, the modal closes).
bool np_host_port_valid(const char *port);
bool np_host_create_enabled(const LauncherModel *model);
const char *np_disc_status_text(const LauncherModel *model);
bool np_host_create_lobby(LauncherModel *model);
// Forgets the block list last pushed (a new process starts with none).
void np_reset_push_state();
// Overwrites a secret in a way the compiler may not drop.
void launcher_wipe_secret(char *text, size_t size);

// Widgets and panels of the netplay pages (ImGui, inside a window).
void np_copyable_readonly_input(const char *id, const char *text, size_t size,
                                const LauncherTheme *theme);
bool np_mode_card(const LauncherTheme *theme, const char *id, const char *title, const char *body,
                  float width, bool accent);
void draw_lobby_room_panel(LauncherModel *model, const LauncherTheme *theme,
                           const RevozeLauncherCNetplayCallbacks *table);
void draw_netplay_host_modal(LauncherModel *model, const LauncherTheme *theme);
