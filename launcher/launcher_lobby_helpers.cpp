#include "launcher/launcher_lobby_helpers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "launcher/launcher_discs.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_udp_probe.h"
#include "launcher/revoze_moderation.h"
#include "platform/fs.h"

const char *const kNpNetworkSettingsPath = "saves/netplay/network settings";

namespace {

char g_host_create_status[160];
bool s_was_connected = false;
char s_last[10496];

const RevozeLauncherCNetplayCallbacks *table_of(const LauncherModel *m) {
  return m && m->netplay_enabled ? m->netplay_callbacks : nullptr;
}

void set_status(LauncherModel *m, const char *text) {
  launcher_copy_text(m->netplay_status, sizeof m->netplay_status, text);
}

bool starts_with(const char *text, const char *prefix) {
  return strncmp(text, prefix, strlen(prefix)) == 0;
}

struct CodeText {
  const char *code;
  const char *text;
};

// Codes that only set the status line.
const CodeText kStatusCodes[] = {
    {"password_invalid", "That password can't be used. Use a shorter one without control characters."},
    {"need_players", "Need two players before starting."},
    {"missing_endpoints", "Peer connection info missing — have guests rejoin, then retry Play."},
    {"host_slot_fixed", "Host stays in seat 1. Rearrange guests among the other seats."},
    {"not_host", "Only the host can start the match."},
    {"not_all_ready",
     "Lobby server is outdated (ready gate). Retry Play, or redeploy matchhall-server main."},
    {"connect_timeout_ice",
     "Online connection timed out. Allow the game through your firewall, then rejoin and retry."},
    {"connect_timeout_lan",
     "LAN connection timed out. Check the address, firewall, and that both players are still in "
     "the lobby."},
    {"peer_disconnected", "The other player stopped responding. Rejoin to retry."},
    {"transport_unavailable",
     "Online transport could not start. This build must include ICE/NAT traversal."},
    {"netplay_start_failed", "Netplay could not start. Check the log and retry."},
    {"disc_mismatch",
     "Disc dump does not match the host (TOC / tracks). Mount the same supported .cue dump."},
    {"version_mismatch", "Game version does not match the lobby."},
    {"game_mismatch", "This lobby is for a different game."},
    {"peer_needs_mods",
     "Cannot start yet: a player is missing mods this lobby uses. Open Mods to see who, or turn "
     "the mod off."},
    {"peer_not_ready", "Cannot start yet: a player has not selected their copy of the game."},
    {"local_not_ready", "Cannot start yet: select your copy of the game first."},
    {"peer_needs_files",
     "Cannot start yet: a player has not selected the files this lobby's mods need (a ROM of "
     "another game)."},
    {"need_mods",
     "This lobby needs mods you do not have. Open Mods to see which, install them, then join "
     "again."},
    {"mod_offer_too_large",
     "Too many mods installed to announce to the lobby. Remove some and try again."},
};

const char *kLobbyNameRejected = "That lobby name can't be used. Please rename the lobby.";

}  // namespace

void launcher_wipe_secret(char *text, size_t size) {
  if (!text) return;
  volatile char *p = text;
  for (size_t i = 0; i < size; i++) p[i] = 0;
}

const char *np_host_create_status() { return g_host_create_status; }

void np_set_host_create_status(const char *text) {
  launcher_copy_text(g_host_create_status, sizeof g_host_create_status, text);
}

void np_reset_push_state() {
  s_was_connected = false;
  s_last[0] = 0;
}

const char *launcher_model_relay_error_text(const char *code, int nat_traversal) {
  if (!code || !*code) return nullptr;
  if (strcmp(code, "ice_not_connected") == 0)
    return "Couldn't start: not every player has a connection to the host yet. Wait for each "
           "seat to show connected, remove anyone stuck, and press Play again. Spectators can't "
           "join a match carried by the host.";
  if (strcmp(code, "host_relay_unproven") == 0)
    return "Couldn't start through the host: a guest hasn't proven it can reach you. Wait for "
           "every seat to show connected, then press Play again.";
  if (strcmp(code, "host_relay_spectators") == 0)
    return "A match carried by the host can't include spectators. Remove them and press Play "
           "again.";
  if (strcmp(code, "relay_unavailable") == 0)
    return nat_traversal
               ? "Couldn't start through the host. A guest has no connection to you yet. Wait "
                 "for each seat to show connected and remove any spectators."
               : "Couldn't start through the host. A guest can't reach your port, or no public "
                 "endpoint was found. Check port forwarding/UPnP and remove any spectators.";
  return nullptr;
}

const char *np_effective_name(const LauncherModel *m) {
  if (!m) return "";
  const RevozeLauncherCNetplayCallbacks *cb = m->netplay_callbacks;
  if (cb && cb->account_state && cb->account_name && cb->account_state(cb->user_data) == 2) {
    const char *name = cb->account_name(cb->user_data);
    if (name && *name) return name;
  }
  return m->settings.player_name;
}

void np_refresh_host_ip(LauncherModel *m) {
  const RevozeLauncherCNetplayCallbacks *cb = table_of(m);
  if (!cb) return;
  m->host_address_count = 0;
  for (int i = 0; i < 8 && cb->host_address_get; i++) {
    NetplayHostAddress a;
    memset(&a, 0, sizeof a);
    if (!cb->host_address_get(cb->user_data, i, &a)) break;
    a.address[sizeof a.address - 1] = 0;
    a.label[sizeof a.label - 1] = 0;
    if (!a.address[0]) continue;
    bool seen = false;
    for (int k = 0; k < m->host_address_count; k++)
      seen |= strcmp(m->host_addresses[k].address, a.address) == 0;
    if (!seen) m->host_addresses[m->host_address_count++] = a;
  }
  if (m->host_address_count == 0 && cb->local_ip) {
    char ip[64] = {0};
    if (cb->local_ip(cb->user_data, ip, int(sizeof ip)) && (ip[sizeof ip - 1] = 0, ip[0])) {
      NetplayHostAddress &a = m->host_addresses[m->host_address_count++];
      memset(&a, 0, sizeof a);
      launcher_copy_text(a.address, sizeof a.address, ip);
      launcher_copy_text(a.label, sizeof a.label, "Local network");
    }
  }
  if (m->host_address_count == 0) {
    launcher_copy_text(m->host_ip, sizeof m->host_ip, "Unavailable");
    return;
  }
  const char *want = m->preferred_ip[0] ? m->preferred_ip : m->host_ip;
  int pick = 0;
  for (int k = 0; k < m->host_address_count; k++)
    if (strcmp(m->host_addresses[k].address, want) == 0) {
      pick = k;
      break;
    }
  char chosen[64];
  launcher_copy_text(chosen, sizeof chosen, m->host_addresses[pick].address);
  launcher_copy_text(m->host_ip, sizeof m->host_ip, chosen);
  launcher_copy_text(m->preferred_ip, sizeof m->preferred_ip, chosen);
}

void np_connect_and_list(LauncherModel *m) {
  const RevozeLauncherCNetplayCallbacks *cb = table_of(m);
  if (!cb) return;
  if (cb->set_player_name && m->settings.player_name[0])
    cb->set_player_name(cb->user_data, m->settings.player_name);
  if (cb->is_connected && cb->is_connected(cb->user_data)) {
    if (cb->refresh_lobby_list) cb->refresh_lobby_list(cb->user_data);
    m->lobby_connect_requested = 1;
    return;
  }
  const bool pending = cb->connect_pending && cb->connect_pending(cb->user_data);
  if (!pending && cb->connect) cb->connect(cb->user_data);
  if (cb->refresh_lobby_list) cb->refresh_lobby_list(cb->user_data);
  m->lobby_connect_requested = 1;
  set_status(m, "Connecting to lobby server…");
}

void np_automatch_queue(LauncherModel *m, const char *text) {
  const RevozeLauncherCNetplayCallbacks *cb = table_of(m);
  if (!cb || !cb->automatch_join) return;
  if (cb->automatch_join(cb->user_data, text ? text : "") == 0) {
    m->netplay_status[0] = 0;
    return;
  }
  const char *why = cb->matchmaking_message ? cb->matchmaking_message(cb->user_data) : nullptr;
  set_status(m, why && *why ? why : "Could not join the automatch queue.");
}

void np_ingest_last_error(LauncherModel *m, const RevozeLauncherCNetplayCallbacks *cb) {
  if (!m || !cb || !cb->last_error_code) return;
  const char *got = cb->last_error_code(cb->user_data);
  if (!got || !*got) return;
  char code[128];
  launcher_copy_text(code, sizeof code, got);  // borrowed: copied before the host is called again
  const char *relay =
      launcher_model_relay_error_text(code, cb->nat_traversal_active
                                                ? cb->nat_traversal_active(cb->user_data)
                                                : 0);
  if (strcmp(code, "name_rejected") == 0) {
    launcher_copy_text(m->name_error, sizeof m->name_error,
                       "That name can't be used. Please pick another one.");
    m->settings.player_name[0] = 0;
    m->name_prompt_open = 1;
    m->name_prompt_seeded = 1;
  } else if (strcmp(code, "lobby_name_rejected") == 0) {
    launcher_copy_text(m->lobby_name_error, sizeof m->lobby_name_error, kLobbyNameRejected);
    m->host_modal_open = 1;
  } else if (relay) {
    set_status(m, relay);
  } else if (strcmp(code, "cooldown") == 0) {
    const char *why = cb->matchmaking_message ? cb->matchmaking_message(cb->user_data) : nullptr;
    snprintf(m->netplay_status, sizeof m->netplay_status, "Matchmaking: %s",
             why && *why ? why : "Cooldown For Declining");
  } else {
    const char *text = nullptr;
    for (const CodeText &c : kStatusCodes)
      if (strcmp(code, c.code) == 0) text = c.text;
    if (text)
      set_status(m, text);
    else
      snprintf(m->netplay_status, sizeof m->netplay_status, "Lobby error: %s", code);
  }
  if (cb->clear_last_error) cb->clear_last_error(cb->user_data);
}

void np_push_blocks(LauncherModel *m) {
  const RevozeLauncherCNetplayCallbacks *cb = table_of(m);
  if (!cb || !cb->set_blocked_accounts) return;
  char list[sizeof s_last];
  list[0] = 0;
  revoze_moderation_blocked_list(list, sizeof list);
  list[sizeof list - 1] = 0;
  if (cb->is_connected && cb->is_connected(cb->user_data)) {
    if (s_was_connected && strcmp(list, s_last) == 0) return;
    s_was_connected = true;
    memcpy(s_last, list, sizeof s_last);
    cb->set_blocked_accounts(cb->user_data, s_last);
  } else {
    s_was_connected = false;
  }
}

void np_save_network_settings(const LauncherModel *m) {
  if (!m) return;
  plat_mkdir_p("saves/netplay");
  std::string text = "lobby_url=";
  text += m->lobby_url;
  text += "\npreferred_ip=";
  text += m->preferred_ip[0] ? m->preferred_ip : m->host_ip;
  text += "\npreferred_port=";
  text += m->host_port;
  text += "\n";
  plat_write_file_atomic(kNpNetworkSettingsPath, text.data(), text.size(), false);
}

namespace {

// Joins the selected lobby; password is null for the first try (a lobby that
// asks for one opens the prompt) and the prompt's text when it answers.
void join_selected(LauncherModel *m, const char *password) {
  const RevozeLauncherCNetplayCallbacks *cb = table_of(m);
  if (!cb) return;
  if (m->selected_lobby < 0) {
    set_status(m, "Select a lobby from the server list.");
    return;
  }
  NetplayLobbyEntry entry;
  memset(&entry, 0, sizeof entry);
  if (!cb->lobby_get || !cb->lobby_get(cb->user_data, m->selected_lobby, &entry)) {
    set_status(m, "Selected lobby is no longer available.");
    return;
  }
  entry.address[sizeof entry.address - 1] = 0;
  if (entry.password_required && !password) {
    launcher_wipe_secret(m->join_password, sizeof m->join_password);
    m->password_prompt_open = 1;
    return;
  }
  if (!cb->join_lobby) return;
  char bind[32];
  if (launcher_udp_prepare_guest_bind(bind, sizeof bind) != 0) {
    set_status(m, "No free UDP port near 7778. Try again.");
    return;
  }
  const int r = cb->join_lobby(cb->user_data, &entry, password ? password : "", bind);
  if (r == -3) {
    set_status(m,
               "No LAN/Direct IP lobby at that address. If the host is online, join from the "
               "server list.");
    return;
  }
  if (r != 0) {
    set_status(m, "Could not join lobby.");
    return;
  }
  const bool lan = starts_with(entry.address, "lan:");
  m->lobby_is_direct = lan ? 1 : 0;
  launcher_copy_text(m->direct_address, sizeof m->direct_address, lan ? entry.address + 4 : "");
  m->room_size = entry.max_players > 1 ? entry.max_players
                                       : launcher_model_netplay_room_max_players(m, lan ? 1 : 0);
}

}  // namespace

void np_join_selected(LauncherModel *m) { join_selected(m, nullptr); }

void np_join_selected_with_password(LauncherModel *m) {
  if (!m) return;
  char password[sizeof m->join_password];
  memcpy(password, m->join_password, sizeof password);
  password[sizeof password - 1] = 0;
  // The model keeps no copy, whatever the outcome.
  launcher_wipe_secret(m->join_password, sizeof m->join_password);
  m->password_prompt_open = 0;
  join_selected(m, password);
  launcher_wipe_secret(password, sizeof password);
}

void np_try_launch(LauncherModel *m) {
  const RevozeLauncherCNetplayCallbacks *cb = table_of(m);
  if (!cb || !cb->pending_launch) return;
  NetplayMatchLaunch launch;
  memset(&launch, 0, sizeof launch);
  if (!cb->pending_launch(cb->user_data, &launch) || !launch.active) return;
  if (!launcher_model_can_launch(m)) {
    const char *noun = m->content_noun[0] ? m->content_noun : "ROM";
    fprintf(stderr, "netplay: launch refused: no verified %s selected\n", noun);
    snprintf(m->netplay_status, sizeof m->netplay_status, "Cannot start: select your %s first.",
             noun);
    if (cb->launch_taken) cb->launch_taken(cb->user_data);
    return;
  }
  // The mod provider of this program has no per-ROM preparation slot, so the
  // lobby's mods need no step here before the match starts.
  m->settings.netplay_launch = launch;
  if (cb->launch_taken) cb->launch_taken(cb->user_data);
  m->launcher_result = kLauncherResultPlay;
}

std::vector<LobbyMissingFile> lobby_local_missing_files(const LauncherModel *m,
                                                        const RevozeLauncherCNetplayCallbacks *cb) {
  std::vector<LobbyMissingFile> rows;
  const RevozeLauncherCModProvider *p = m ? m->mod_provider : nullptr;
  if (!p || !p->feature_resource_count || !p->feature_resource_get || !cb ||
      !cb->lobby_mod_count || !cb->lobby_mod_get)
    return rows;
  const int mods = cb->lobby_mod_count(cb->user_data);
  for (int i = 0; i < mods; i++) {
    NetplayLobbyMod mod;
    memset(&mod, 0, sizeof mod);
    if (!cb->lobby_mod_get(cb->user_data, i, &mod) || !mod.installed) continue;
    mod.package_id[sizeof mod.package_id - 1] = 0;
    mod.display_name[sizeof mod.display_name - 1] = 0;
    mod.feature_ids[sizeof mod.feature_ids - 1] = 0;
    std::string ids = mod.feature_ids;
    size_t start = 0;
    while (start <= ids.size()) {
      size_t comma = ids.find(',', start);
      if (comma == std::string::npos) comma = ids.size();
      const std::string feature = ids.substr(start, comma - start);
      start = comma + 1;
      if (feature.empty()) continue;
      const int count = p->feature_resource_count(p->user, mod.package_id, feature.c_str());
      for (int r = 0; r < count; r++) {
        RevozeLauncherCModResource res;
        memset(&res, 0, sizeof res);
        if (!p->feature_resource_get(p->user, mod.package_id, feature.c_str(), r, &res)) continue;
        res.label[sizeof res.label - 1] = 0;
        if (!res.required || res.valid) continue;
        const bool listed = std::any_of(rows.begin(), rows.end(), [&](const LobbyMissingFile &f) {
          return strcmp(f.resource.label, res.label) == 0;
        });
        if (!listed) rows.push_back({mod.package_id, feature, mod.display_name, res});
      }
    }
  }
  return rows;
}

bool np_host_port_valid(const char *port) {
  if (!port || !*port) return false;
  long value = 0;
  for (const char *p = port; *p; p++) {
    if (*p < '0' || *p > '9') return false;
    value = value * 10 + (*p - '0');
    if (value > 65535) return false;
  }
  return value >= 1;
}

bool np_host_create_enabled(const LauncherModel *m) {
  if (!m || !np_host_port_valid(m->host_port)) return false;
  if (!m->host_ip[0] || strcmp(m->host_ip, "Unavailable") == 0 ||
      strcmp(m->host_ip, "Detecting...") == 0)
    return false;
  return launcher_model_netplay_disc_ok(m) != 0;
}

const char *np_disc_status_text(const LauncherModel *m) {
  return m && m->disc_identity.netplay_note[0] ? m->disc_identity.netplay_note : nullptr;
}

bool np_host_create_lobby(LauncherModel *m) {
  if (!m) return false;
  const RevozeLauncherCNetplayCallbacks *cb = m->netplay_callbacks;
  if (cb && cb->lobby_name_rejected && m->lobby_title[0] &&
      cb->lobby_name_rejected(cb->user_data, m->lobby_title)) {
    launcher_copy_text(m->lobby_name_error, sizeof m->lobby_name_error, kLobbyNameRejected);
    return false;
  }
  if (!launcher_model_netplay_disc_ok(m)) {
    const char *why = np_disc_status_text(m);
    np_set_host_create_status(why ? why : "Disc TOC not valid for netplay.");
    return false;
  }
  if (!cb || !cb->create_lobby) return false;
  const bool lan = m->host_lan != 0;
  if (!lan) np_connect_and_list(m);

  char endpoint[96];
  snprintf(endpoint, sizeof endpoint, "%s:%s", m->host_ip[0] ? m->host_ip : "127.0.0.1",
           m->host_port[0] ? m->host_port : "7777");
  const int port = launcher_endpoint_port(endpoint);
  char port_text[16];
  snprintf(port_text, sizeof port_text, "%d", port);
  char port_message[160];
  if (lan)
    snprintf(port_message, sizeof port_message,
             "Port %s is already in use. Choose a different port for this LAN lobby.", port_text);
  else
    snprintf(port_message, sizeof port_message, "No free UDP port near %s. Try again.", port_text);
  if (!lan) {
    const int free_port = launcher_udp_find_free_port(port, 32);
    if (free_port < 0 ||
        (free_port != port && launcher_endpoint_set_port(endpoint, sizeof endpoint, free_port) != 0)) {
      np_set_host_create_status(port_message);
      return false;
    }
  } else if (!launcher_udp_port_available(unsigned(port))) {
    np_set_host_create_status(port_message);
    return false;
  }

  const char *name = m->lobby_title[0] ? m->lobby_title : "Netplay Lobby";
  const int f = launcher_model_netplay_room_max_players(m, lan ? 1 : 0);
  const int players = std::min(f, std::clamp(m->netplay_max_players, 2, 8));
  m->netplay_max_players = players;
  if (cb->set_rollback_enabled) cb->set_rollback_enabled(cb->user_data, m->rollback_enabled ? 1 : 0);
  if (cb->set_input_prediction) cb->set_input_prediction(cb->user_data, m->input_prediction);
  if (cb->set_input_delay) cb->set_input_delay(cb->user_data, m->input_delay);
  const int r = cb->create_lobby(cb->user_data, name, endpoint, m->lobby_password, &m->settings,
                                 lan ? 1 : 0, players);
  if (r == -4) {
    np_set_host_create_status(port_message);
    return false;
  }
  if (r != 0) {
    np_set_host_create_status("Could not create lobby.");
    return false;
  }
  // The host has taken its copy of the password; the model keeps none.
  launcher_wipe_secret(m->lobby_password, sizeof m->lobby_password);
  if (const char *colon = strrchr(endpoint, ':'))
    launcher_copy_text(m->host_port, sizeof m->host_port, colon + 1);
  launcher_copy_text(m->direct_address, sizeof m->direct_address, endpoint);
  launcher_copy_text(m->preferred_ip, sizeof m->preferred_ip, m->host_ip);
  np_save_network_settings(m);
  m->room_size = players;
  g_host_create_status[0] = 0;
  m->lobby_is_direct = lan ? 1 : !(cb->is_connected && cb->is_connected(cb->user_data));
  m->host_modal_open = 0;
  return true;
}
