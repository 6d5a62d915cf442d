// The ImGui side of the netplay pages' helpers: the copyable read-only field,
// the mode card, the ROOM panel and the Host Lobby modal.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "launcher/launcher_discs.h"
#include "launcher/launcher_lobby_helpers.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_platform.h"
#include "launcher/launcher_imgui_widgets.h"

namespace {

ImVec4 v4(const LauncherColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }
ImU32 u32(const LauncherColor &c) { return ImGui::GetColorU32(v4(c)); }
const char *tr(const char *text) { return launcher_i18n_text(text); }

void muted(const LauncherTheme *t, const char *text) {
  ImGui::TextColored(v4(t->text_muted), "%s", tr(text));
}

const char *kPortForwardHelp =
    "Direct IP over the internet needs UDP port forwarding on your router.\n\n1. On your router, "
    "forward the Port shown above (UDP) from the Public IP Address to this PC's LAN IP "
    "Address.\n2. Remote friends Join Direct with your Public IP and that Port.\n3. Players on "
    "your local network can keep using the LAN IP Address.\n\nRouter menus differ (Port "
    "Forwarding, Virtual Server, or NAT). Leave the lobby open while they connect.";

}  // namespace

void np_copyable_readonly_input(const char *id, const char *text, size_t size,
                                const LauncherTheme *t) {
  // ImGui wants a writable buffer even for a read-only field; it never writes it.
  std::string copy(text ? text : "");
  if (size && copy.size() > size - 1) copy.resize(size - 1);
  std::vector<char> buffer(copy.begin(), copy.end());
  buffer.resize(std::max<size_t>(size, copy.size() + 1), 0);
  LauncherColor frame = t->control;
  frame.r *= 0.65f;
  frame.g *= 0.65f;
  frame.b *= 0.65f;
  ImGui::PushStyleColor(ImGuiCol_Text, v4(t->text_muted));
  ImGui::PushStyleColor(ImGuiCol_FrameBg, v4(frame));
  ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, v4(frame));
  ImGui::PushStyleColor(ImGuiCol_FrameBgActive, v4(frame));
  ImGui::InputText(id, buffer.data(), buffer.size(), ImGuiInputTextFlags_ReadOnly);
  ImGui::PopStyleColor(4);
}

bool np_mode_card(const LauncherTheme *t, const char *id, const char *title, const char *body,
                  float width, bool accent) {
  ImGui::PushID(id);
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const bool clicked = ImGui::InvisibleButton("##card", ImVec2(width, 150));
  const bool lit = ImGui::IsItemHovered() || ImGui::IsItemFocused();
  ImDrawList *dl = ImGui::GetWindowDrawList();
  const ImVec2 q(p.x + width, p.y + 150);
  if (lit) {
    dl->AddRectFilled(p, q, u32(t->panel_raised), 10);
    dl->AddRect(p, q, u32(accent ? t->accent : t->focus), 10, 0, 2);
  } else {
    dl->AddRectFilled(p, q, u32(t->panel), 10);
    dl->AddRect(p, q, u32(t->border), 10, 0, 1);
  }
  dl->AddText(ImVec2(p.x + 20, p.y + 18), u32(accent ? t->heading : t->text), tr(title));
  const float wrap = width - 20 - 28;
  dl->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(p.x + 20, p.y + 50),
              u32(t->text_muted), tr(body), nullptr, wrap > 1 ? wrap : 1);
  ImGui::SetCursorScreenPos(ImVec2(p.x, p.y + 150 + 14));
  ImGui::PopID();
  return clicked;
}

void draw_lobby_room_panel(LauncherModel *m, const LauncherTheme *t,
                           const RevozeLauncherCNetplayCallbacks *cb) {
  if (!m || !t) return;
  eyebrow_tracked(tr("ROOM"));
  if (m->lobby_is_direct) {
    std::string address = m->direct_address, port = "7777";
    const size_t colon = address.rfind(':');
    if (colon != std::string::npos) {
      port = address.substr(colon + 1);
      address.resize(colon);
    }
    if (!m->public_ip_queried) {
      m->public_ip_queried = 1;
      char ip[64] = {0};
      const bool got = cb && cb->public_ip && cb->public_ip(cb->user_data, ip, int(sizeof ip));
      ip[sizeof ip - 1] = 0;
      launcher_copy_text(m->public_ip, sizeof m->public_ip, got && ip[0] ? ip : "Unavailable");
    }
    const float full = ImGui::GetContentRegionAvail().x;
    const float x0 = ImGui::GetCursorPosX();
    muted(t, "LAN IP Address");
    ImGui::SameLine(x0 + full - 96);
    muted(t, "Port");
    ImGui::SetNextItemWidth(full - 104);
    np_copyable_readonly_input("##lobby_ip", address.c_str(), 64, t);
    ImGui::SameLine(0, 8);
    ImGui::SetNextItemWidth(96);
    np_copyable_readonly_input("##lobby_port", port.c_str(), 16, t);
    muted(t, "Public IP Address");
    const float square = ImGui::GetFrameHeight();
    ImGui::SetNextItemWidth(full - square - 8);
    np_copyable_readonly_input("##lobby_public_ip", m->public_ip, sizeof m->public_ip, t);
    ImGui::SameLine(0, 8);
    ImGui::Button("?", ImVec2(square, square));
    // The normal hover delay (this ImGui has no flag for it).
    if (ImGui::IsItemHovered() && GImGui->HoveredIdTimer >= 0.40f) {
      ImGui::BeginTooltip();
      ImGui::PushTextWrapPos(360);
      ImGui::TextUnformatted(tr(kPortForwardHelp));
      ImGui::PopTextWrapPos();
      ImGui::EndTooltip();
    }
    return;
  }
  const char *server = cb && cb->lobby_url ? cb->lobby_url(cb->user_data) : nullptr;
  if (!server || !*server) server = m->lobby_url[0] ? m->lobby_url : "lobby server";
  muted(t, "Lobby Server");
  ImGui::SetNextItemWidth(-1);
  np_copyable_readonly_input("##lobby_server", server, 256, t);
  if (cb && cb->match_relay_text) {
    char relay[200] = {0};
    if (cb->match_relay_text(cb->user_data, relay, int(sizeof relay))) {
      relay[sizeof relay - 1] = 0;
      if (relay[0]) {
        launcher_copy_text(m->match_relay_text, sizeof m->match_relay_text, relay);
        muted(t, "Match Relay");
        ImGui::TextWrapped("%s", m->match_relay_text);
      }
    }
  }
}

void draw_netplay_host_modal(LauncherModel *m, const LauncherTheme *t) {
  if (!m || !t) return;
  const RevozeLauncherCNetplayCallbacks *cb = m->netplay_callbacks;
  if (m->host_modal_open) ImGui::OpenPopup("Host Lobby");
  const ImGuiViewport *vp = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(vp->GetCenter(), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(ImVec2(520, 0), ImGuiCond_Appearing);
  if (!ImGui::BeginPopupModal("Host Lobby", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
    np_set_host_create_status("");
    return;
  }
  // Lobby name.
  muted(t, "Lobby name");
  ImGui::SetNextItemWidth(430);
  if (ImGui::InputText("##host_lobby_name", m->lobby_title, sizeof m->lobby_title))
    m->lobby_name_error[0] = 0;
  else if (m->lobby_name_error[0]) {
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 430);
    ImGui::TextColored(v4(t->bad), "%s", tr(m->lobby_name_error));
    ImGui::PopTextWrapPos();
  }

  // Lobby type.
  const bool kinds = cb && cb->lobby_kinds_offered && cb->lobby_kinds_offered(cb->user_data);
  int kind = 0;
  if (kinds) {
    static const char *const kKinds[2] = {"Standard — 1 console, 2 players",
                                          "Sorvex-Ruza — 2 consoles, 4 players"};
    kind = cb->lobby_kind ? cb->lobby_kind(cb->user_data) : 0;
    muted(t, "Lobby Type");
    ImGui::SetNextItemWidth(220);
    if (ImGui::BeginCombo("##host_lobby_kind", tr(kKinds[kind == 1 ? 1 : 0]))) {
      for (int k = 0; k < 2; k++)
        if (ImGui::Selectable(tr(kKinds[k]), kind == k) && cb->set_lobby_kind)
          cb->set_lobby_kind(cb->user_data, k);
      ImGui::EndCombo();
    }
    kind = cb->lobby_kind ? cb->lobby_kind(cb->user_data) : 0;
    if (kind == 1) {
      ImGui::SameLine();
      muted(t, "P1/P2 on console A, P3/P4 on console B");
      m->netplay_max_players = 4;
    } else {
      m->netplay_max_players = 2;
    }
  }

  // Max players.
  const int f = launcher_model_netplay_room_max_players(m, m->host_lan ? 1 : 0);
  const int online = launcher_model_netplay_room_max_players(m, 0);
  const int lan_cap = std::min(f, 8);
  const bool combo_disabled = f < 3 || kinds;
  m->netplay_max_players = std::min(f, std::clamp(m->netplay_max_players, 2, 8));
  muted(t, "Max Players");
  char preview[16];
  snprintf(preview, sizeof preview, "%d", m->netplay_max_players);
  ImGui::BeginDisabled(combo_disabled);
  ImGui::SetNextItemWidth(140);
  if (ImGui::BeginCombo("##host_max_players", preview)) {
    for (int n = 2; f > 1 && n <= lan_cap; n++) {
      char item[16];
      snprintf(item, sizeof item, "%d", n);
      if (ImGui::Selectable(item, n == m->netplay_max_players)) {
        m->netplay_max_players = n;
        if (cb && cb->set_room_max_players) {
          const int r = cb->set_room_max_players(cb->user_data, n);
          if (r >= 0) m->rollback_enabled = r != 0;
        }
      }
    }
    ImGui::EndCombo();
  }
  ImGui::EndDisabled();
  char line[96];
  if (m->host_lan && !kinds && lan_cap < online) {
    ImGui::SameLine();
    snprintf(line, sizeof line, tr("(LAN / Direct IP rooms are %d-player)"), lan_cap);
    ImGui::TextColored(v4(t->text_muted), "%s", line);
    snprintf(line, sizeof line, tr("Host online for up to %d players."), online);
    ImGui::TextColored(v4(t->text_muted), "%s", line);
  } else if (combo_disabled) {
    ImGui::SameLine();
    muted(t, kind == 1 ? "(set by lobby type)"
                       : (kinds ? "(one console seats 2)" : "(this game is 2-player)"));
  }

  // Spectators.
  if (!m->host_lan && cb && cb->allow_spectators && cb->set_allow_spectators) {
    bool on = cb->allow_spectators(cb->user_data) != 0;
    if (ImGui::Checkbox(tr("Allow Spectators"), &on)) cb->set_allow_spectators(cb->user_data, on);
    ImGui::SameLine();
    snprintf(line, sizeof line, tr("up to %d, on top of the players"), 4);
    ImGui::TextColored(v4(t->text_muted), "%s", line);
  }

  // Advertised address and port.
  if (ImGui::BeginTable("##host_lan_conn", 2)) {
    ImGui::TableSetupColumn("ip", ImGuiTableColumnFlags_WidthFixed, 300);
    ImGui::TableSetupColumn("port", ImGuiTableColumnFlags_WidthFixed, 120);
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    muted(t, "Advertised IP Address");
    ImGui::TableNextColumn();
    muted(t, "Port");
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::SetNextItemWidth(-1);
    if (m->host_address_count < 2) {
      np_copyable_readonly_input("##host_ip", m->host_ip, sizeof m->host_ip, t);
    } else {
      int selected = 0;
      for (int i = 0; i < m->host_address_count; i++)
        if (strcmp(m->host_addresses[i].address, m->host_ip) == 0) {
          selected = i;
          break;
        }
      auto text_of = [&](int i, char *out, size_t size) {
        const NetplayHostAddress &a = m->host_addresses[i];
        if (a.label[0])
          snprintf(out, size, "%s (%s)", a.label, a.address);
        else
          snprintf(out, size, "%s", a.address);
      };
      char shown[160];
      text_of(selected, shown, sizeof shown);
      if (ImGui::BeginCombo("##host_ip", shown)) {
        for (int i = 0; i < m->host_address_count; i++) {
          char item[160];
          text_of(i, item, sizeof item);
          ImGui::PushID(i);
          if (ImGui::Selectable(item, i == selected)) {
            char chosen[64];
            launcher_copy_text(chosen, sizeof chosen, m->host_addresses[i].address);
            launcher_copy_text(m->host_ip, sizeof m->host_ip, chosen);
            launcher_copy_text(m->preferred_ip, sizeof m->preferred_ip, chosen);
            np_save_network_settings(m);
          }
          ImGui::PopID();
        }
        ImGui::EndCombo();
      }
    }
    ImGui::TableNextColumn();
    ImGui::SetNextItemWidth(-1);
    ImGui::InputText("##host_port", m->host_port, sizeof m->host_port,
                     ImGuiInputTextFlags_CharsDecimal);
    if (ImGui::IsItemDeactivatedAfterEdit()) np_save_network_settings(m);
    ImGui::EndTable();
  }

  // Password: a secret, shown hidden and never written anywhere.
  muted(t, "Password (optional)");
  ImGui::SetNextItemWidth(430);
  ImGui::InputText("##host_password", m->lobby_password, sizeof m->lobby_password,
                   ImGuiInputTextFlags_Password);

  if (ImGui::Button(tr("Cancel"), ImVec2(120, 0))) {
    m->host_modal_open = 0;
    np_set_host_create_status("");
    ImGui::CloseCurrentPopup();
  }
  ImGui::SameLine();
  const bool enabled = np_host_create_enabled(m);
  ImGui::BeginDisabled(!enabled);
  const bool create = ImGui::Button(tr("Create Lobby"), ImVec2(150, 0));
  ImGui::EndDisabled();
  if (!launcher_model_netplay_disc_ok(m) &&
      ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
    const char *why = np_disc_status_text(m);
    ImGui::SetTooltip("%s", why ? why : tr("Mount the supported .cue dump for netplay."));
  }
  if (create && np_host_create_lobby(m)) ImGui::CloseCurrentPopup();
  if (np_host_create_status()[0]) ImGui::TextColored(v4(t->bad), "%s", np_host_create_status());
  ImGui::EndPopup();
}
