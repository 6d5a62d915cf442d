#include "launcher/launcher_imgui_netplay_modals.h"

#include <imgui.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "launcher/launcher_imgui_emoji_text.h"
#include "launcher/launcher_imgui_netplay.h"
#include "launcher/launcher_platform.h"
#include "launcher/launcher_imgui_modals.h"
#include "launcher/launcher_lobby_helpers.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_netplay.h"
#include "launcher/launcher_udp_probe.h"
#include "launcher/revoze_moderation.h"

NetplayDialogRequests g_np_dialogs;

namespace {
ImVec4 col(const LauncherColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }
const char *t(const char *text) { return launcher_i18n_text(text); }

const RevozeLauncherCNetplayCallbacks *table(const LauncherModel *m) {
  return m->netplay_enabled ? m->netplay_callbacks : nullptr;
}

void status_line(const LauncherModel *m, const LauncherTheme &th) {
  if (!m->netplay_status[0]) return;
  ImGui::PushStyleColor(ImGuiCol_Text, col(th.bad));
  ImGui::TextWrapped("%s", m->netplay_status);
  ImGui::PopStyleColor();
}

void set_status(LauncherModel *m, const char *text) {
  launcher_copy_text(m->netplay_status, sizeof m->netplay_status, t(text));
}

// Reserves the local UDP port a join binds; false (with the status set) when
// none is free.
bool reserve_bind(LauncherModel *m, char (&bind)[64]) {
  if (launcher_udp_prepare_guest_bind(bind, sizeof bind) == 0) return true;
  set_status(m, "No free UDP port near 7778. Try again.");
  return false;
}

void close_with(bool &flag) {
  flag = false;
  ImGui::CloseCurrentPopup();
}

}  // namespace

void draw_network_settings_modal(LauncherModel *m) {
  bool &flag = g_np_dialogs.network_settings_open;
  ImGui::SetNextWindowSize(ImVec2(520, 0), ImGuiCond_Appearing);
  if (!begin_flag_modal("Network Settings", flag)) return;
  ImGui::TextDisabled("%s", t("Lobby server URL"));
  ImGui::SetNextItemWidth(440);
  const bool enter = ImGui::InputText("##lobby_server_url", m->lobby_url, sizeof m->lobby_url,
                                      ImGuiInputTextFlags_EnterReturnsTrue);
  ImGui::Spacing();
  if (ImGui::Button(t("Cancel"), ImVec2(120, 0))) {
    const RevozeLauncherCNetplayCallbacks *cb = table(m);
    const char *url = cb && cb->lobby_url ? cb->lobby_url(cb->user_data) : nullptr;
    launcher_copy_text(m->lobby_url, sizeof m->lobby_url, url);
    close_with(flag);
  }
  ImGui::SameLine();
  const bool empty = !m->lobby_url[0];
  ImGui::BeginDisabled(empty);
  const bool save = ImGui::Button(t("Save"), ImVec2(120, 0));
  ImGui::EndDisabled();
  if ((save || enter) && !empty) {
    const RevozeLauncherCNetplayCallbacks *cb = table(m);
    if (cb && cb->set_lobby_url) cb->set_lobby_url(cb->user_data, m->lobby_url);
    np_save_network_settings(m);
    np_connect_and_list(m);
    close_with(flag);
  }
  ImGui::EndPopup();
}

void draw_join_lobby_modal(LauncherModel *m, const LauncherTheme &th) {
  bool open = m->password_prompt_open != 0;
  if (!begin_flag_modal("Join Lobby", open)) return;
  ImGui::SetNextItemWidth(320);
  ImGui::InputText(t("Password"), m->join_password, sizeof m->join_password,
                   ImGuiInputTextFlags_Password);
  status_line(m, th);
  ImGui::Spacing();
  if (ImGui::Button(t("Cancel"), ImVec2(120, 0))) {
    m->password_prompt_open = 0;
    ImGui::CloseCurrentPopup();
  }
  ImGui::SameLine();
  const RevozeLauncherCNetplayCallbacks *cb = table(m);
  if (ImGui::Button(t("Join"), ImVec2(120, 0)) && cb && cb->lobby_get && cb->join_lobby) {
    NetplayLobbyEntry row{};
    char bind[64];
    if (cb->lobby_get(cb->user_data, m->selected_lobby, &row) && reserve_bind(m, bind)) {
      row.address[sizeof row.address - 1] = 0;
      const int r = cb->join_lobby(cb->user_data, &row, m->join_password, bind);
      if (r != 0) {
        set_status(m, r == -2   ? "Incorrect password."
                      : r == -3 ? "No LAN/Direct IP lobby at that address."
                                : "Could not join lobby.");
      } else {
        const bool lan = strncmp(row.address, "lan:", 4) == 0;
        m->lobby_is_direct = lan;
        launcher_copy_text(m->direct_address, sizeof m->direct_address, lan ? row.address + 4 : "");
        m->netplay_max_players = row.max_players > 1
                                     ? row.max_players
                                     : launcher_model_netplay_room_max_players(m, lan);
        m->password_prompt_open = 0;
        m->netplay_status[0] = 0;
        launcher_wipe_secret(m->join_password, sizeof m->join_password);
        ImGui::CloseCurrentPopup();
      }
    }
  }
  ImGui::EndPopup();
}

void draw_join_direct_modal(LauncherModel *m, const LauncherTheme &th) {
  bool &flag = g_np_dialogs.join_direct_open;
  if (!begin_flag_modal("Join Direct", flag)) return;
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 480);
  ImGui::TextUnformatted(
      t("Join a LAN/Direct IP lobby by IP (or pick a LAN row from the lobby list after Refresh — "
        "hosts announce via UDP broadcast). The host must create with LAN/Direct IP Only "
        "checked and keep the waiting room open. Use their LAN IP on the same network, or their "
        "Public IP with UDP port-forwarded to the host PC. Online (Brisk) lobbies: join from the "
        "server list instead."));
  ImGui::PopTextWrapPos();
  ImGui::Spacing();
  ImGui::SetNextItemWidth(280);
  ImGui::InputText(t("Host IP"), m->join_address, sizeof m->join_address);
  ImGui::SetNextItemWidth(160);
  ImGui::InputText(t("Port"), m->join_port, sizeof m->join_port,
                   ImGuiInputTextFlags_CharsDecimal);
  ImGui::SetNextItemWidth(280);
  ImGui::InputText(t("Password (optional)"), m->join_password, sizeof m->join_password,
                   ImGuiInputTextFlags_Password);
  ImGui::Spacing();
  status_line(m, th);
  if (ImGui::Button(t("Cancel"), ImVec2(120, 0))) close_with(flag);
  ImGui::SameLine();
  const bool ready = m->join_address[0] && np_host_port_valid(m->join_port);
  ImGui::BeginDisabled(!ready);
  const bool join = ImGui::Button(t("Join Direct"), ImVec2(140, 0));
  ImGui::EndDisabled();
  const RevozeLauncherCNetplayCallbacks *cb = table(m);
  char bind[64];
  if (join && ready && cb && cb->join_lobby && reserve_bind(m, bind)) {
    // A whole zeroed lobby row holding the address (at most 95 characters),
    // as the host reads a listed one.
    NetplayLobbyEntry row{};
    launcher_copy_text(row.address, 96,
                       (std::string("lan:") + m->join_address + ":" + m->join_port).c_str());
    const int r = cb->join_lobby(cb->user_data, &row, m->join_password, bind);
    if (r != 0) {
      set_status(m, r == -2 ? "Incorrect password."
                    : r == -3
                        ? "No response from that IP:port. Check the host is in the LAN waiting "
                          "room, UDP is forwarded, and the firewall allows the game port."
                        : "Could not join (lobby full, already started, or game/version "
                          "mismatch).");
    } else {
      m->lobby_is_direct = 1;
      launcher_copy_text(m->direct_address, sizeof m->direct_address,
                         (std::string(m->join_address) + ":" + m->join_port).c_str());
      m->netplay_max_players = launcher_model_netplay_room_max_players(m, 1);
      m->netplay_status[0] = 0;
      launcher_wipe_secret(m->join_password, sizeof m->join_password);
      close_with(flag);
    }
  }
  ImGui::EndPopup();
}

void draw_moderation_modal(const LauncherTheme &th) {
  bool &flag = g_np_dialogs.moderation_open;
  ImGui::SetNextWindowSize(ImVec2(520, 0), ImGuiCond_Appearing);
  if (!begin_flag_modal("Ignored & Blocked", flag)) return;
  const int n = revoze_moderation_count();
  if (n < 1) {
    ImGui::TextDisabled("%s", t("Nobody is ignored or blocked."));
    ImGui::TextDisabled("%s", t("Right-click a player's name to add one."));
  } else {
    ImGui::PushStyleColor(ImGuiCol_Text, col(th.text_muted));
    ImGui::TextWrapped("%s", t("Names are only labels -- the list follows the account, so "
                               "renaming does not escape it."));
    ImGui::PopStyleColor();
    ImGui::Spacing();
    if (ImGui::BeginTable("##mod_list", 3, ImGuiTableFlags_RowBg)) {
      ImGui::TableSetupColumn(t("Player"), ImGuiTableColumnFlags_WidthStretch);
      ImGui::TableSetupColumn(t("State"), ImGuiTableColumnFlags_WidthFixed, 90);
      ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed, 90);
      ImGui::TableHeadersRow();
      for (int i = 0; i < n; i++) {
        char id[40], name[64];
        int state = 0;
        if (!revoze_moderation_get(i, id, sizeof id, name, sizeof name, &state)) continue;
        ImGui::PushID(i);
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        char shown[96];
        emoji_display(name[0] ? name : t("(unknown)"), shown, sizeof shown);
        ImGui::TextUnformatted(shown);
        ImGui::TableNextColumn();
        ImGui::TextColored(col(state == 2 ? th.bad : th.text_muted), "%s",
                           t(state == 2 ? "Blocked" : "Ignored"));
        ImGui::TableNextColumn();
        const bool removed = ImGui::Button(t("Remove"), ImVec2(84, 0));
        if (removed) revoze_moderation_set(id, name, 0);
        ImGui::PopID();
        if (removed) break;
      }
      ImGui::EndTable();
    }
  }
  ImGui::Spacing();
  if (ImGui::Button(t("Close"), ImVec2(120, 0))) close_with(flag);
  ImGui::EndPopup();
}

void draw_netplay_modals(LauncherModel *m, const LauncherTheme *theme) {
  draw_netplay_player_modal(m, theme);
  draw_network_settings_modal(m);
  draw_netplay_host_modal(m, theme);
  draw_join_lobby_modal(m, *theme);
  draw_join_direct_modal(m, *theme);
  draw_netplay_automatch_modal(m, theme);
  draw_moderation_modal(*theme);
  draw_netplay_report_modal(m, theme);
}
