#include "launcher/launcher_imgui_netplay.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "launcher/launcher_discs.h"
#include "launcher/launcher_imgui_emoji_text.h"
#include "launcher/launcher_platform.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_lobby_helpers.h"
#include "launcher/revoze_moderation.h"

NetplayScreenState g_np;

namespace {
ImVec4 col(const LauncherColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }
const char *t(const char *text) { return launcher_i18n_text(text); }

const RevozeLauncherCNetplayCallbacks *table(const LauncherModel *m) {
  return m->netplay_enabled ? m->netplay_callbacks : nullptr;
}

bool starts_with(const char *text, const char *prefix) {
  return strncmp(text, prefix, strlen(prefix)) == 0;
}

void set_status(LauncherModel *m, const char *text) {
  launcher_copy_text(m->netplay_status, sizeof m->netplay_status, t(text));
}

void display_combo(LauncherModel *m) {
  if (!m->netplay_modes || m->netplay_mode_count <= 1) return;
  int &index = m->settings.netplay_mode_index;
  const int n = m->netplay_mode_count;
  const char *preview = index >= 0 && index < n && m->netplay_modes[index] ? m->netplay_modes[index] : "";
  ImGui::SetNextItemWidth(200);
  if (ImGui::BeginCombo(t("Your display##netplay_view"), preview)) {
    for (int i = 0; i < n; i++) {
      ImGui::PushID(i);
      if (ImGui::Selectable(m->netplay_modes[i] ? m->netplay_modes[i] : "", i == index)) index = i;
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  if (ImGui::IsItemHovered())
    ImGui::SetTooltip("%s", t("Only changes your view. Other players can use a different size."));
  ImGui::Spacing();
}

void first_frame(LauncherModel *m) {
  if (g_np.network_settings_loaded) return;
  g_np.network_settings_loaded = true;
  const bool read = np_load_network_settings(m, kNpNetworkSettingsPath) != 0;
  if (const RevozeLauncherCNetplayCallbacks *cb = table(m)) {
    if (read && m->lobby_url[0] && cb->set_lobby_url) cb->set_lobby_url(cb->user_data, m->lobby_url);
    if (cb->page_open_hook_b) cb->page_open_hook_b(cb->user_data, 1);
    if (cb->page_open_hook_a) cb->page_open_hook_a(cb->user_data, 1);
  }
  np_refresh_host_ip(m);
}

void start_list(LauncherModel *m, const RevozeLauncherCNetplayCallbacks *cb) {
  if (m->lobby_connect_requested) return;
  if (g_np.mode == 1) {
    if (cb->set_lobby_source) cb->set_lobby_source(cb->user_data, 1);
    if (cb->refresh_lobby_list) cb->refresh_lobby_list(cb->user_data);
    m->lobby_connect_requested = 1;
    m->netplay_status[0] = 0;
  } else {
    np_connect_and_list(m);
  }
  m->selected_lobby = -1;
}

void connection_status(LauncherModel *m, const RevozeLauncherCNetplayCallbacks *cb) {
  if (cb->is_connected && cb->is_connected(cb->user_data)) {
    if (cb->connect_pending) cb->connect_pending(cb->user_data);
    if (starts_with(m->netplay_status, "Connecting")) m->netplay_status[0] = 0;
    return;
  }
  if (cb->connect_pending && cb->connect_pending(cb->user_data)) return;
  if (m->lobby_connect_requested && starts_with(m->netplay_status, "Connecting"))
    set_status(m, "Could not reach lobby server.");
}

void centred_text(const char *text, float row_h) {
  const float y = ImGui::GetCursorPosY();
  ImGui::SetCursorPosY(y + std::max(0.0f, (row_h - ImGui::GetTextLineHeight()) * 0.5f));
  ImGui::TextUnformatted(text);
}

void centred_muted(const char *text, float row_h, const LauncherTheme &th) {
  ImGui::PushStyleColor(ImGuiCol_Text, col(th.text_muted));
  centred_text(text, row_h);
  ImGui::PopStyleColor();
}

void lobby_row(LauncherModel *m, const LauncherTheme &th, int index, const NetplayLobbyInfo &row) {
  constexpr float kRow = 32;
  ImGui::PushID(index);
  ImGui::TableNextRow(0, kRow);
  ImGui::TableNextColumn();
  const float top = ImGui::GetCursorPosY(), left = ImGui::GetCursorPosX();
  if (ImGui::Selectable("##lobby_row", index == m->selected_lobby,
                        ImGuiSelectableFlags_SpanAllColumns |
                            ImGuiSelectableFlags_AllowDoubleClick |
                            ImGuiSelectableFlags_AllowItemOverlap,
                        ImVec2(0, kRow))) {
    m->selected_lobby = index;
    m->netplay_status[0] = 0;
    if (ImGui::IsMouseDoubleClicked(0)) np_join_selected(m);
  }
  ImGui::SameLine(0, 0);
  ImGui::SetCursorPos(ImVec2(left, top + (kRow - ImGui::GetTextLineHeight()) * 0.5f));
  np_draw_country_flag(th, row.country);
  const char *suffix = row.linked_kind == 1 ? (row.locked ? "  [Sorvex-Ruza] [locked]" : "  [Sorvex-Ruza]")
                       : row.locked          ? "  [locked]"
                                             : "";
  char text[96];
  launcher_copy_text(text, sizeof text,
                     (std::string(row.name[0] ? row.name : t("Unnamed lobby")) + suffix).c_str());
  ImGui::TextUnformatted(text);

  char cell[32];
  ImGui::TableNextColumn();
  snprintf(cell, sizeof cell, "%d/%d", row.players, row.max_players);
  centred_text(cell, kRow);
  ImGui::TableNextColumn();
  if (row.spectators_allowed && row.spectator_max > 0) {
    snprintf(cell, sizeof cell, "%d/%d", row.spectator_count, row.spectator_max);
    centred_text(cell, kRow);
  } else {
    centred_muted(t("No"), kRow, th);
  }
  ImGui::TableNextColumn();
  if (row.latency_ms < 0) {
    centred_muted("—", kRow, th);
  } else if (row.latency_estimated) {
    snprintf(cell, sizeof cell, "~%d ms", row.latency_ms);
    centred_muted(cell, kRow, th);
  } else {
    snprintf(cell, sizeof cell, "%d ms", row.latency_ms);
    centred_text(cell, kRow);
  }
  ImGui::TableNextColumn();
  ImGui::SetCursorPosY(top + 4);
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() +
                       std::max(0.0f, (ImGui::GetContentRegionAvail().x - 64) * 0.5f));
  ImGui::BeginDisabled(!launcher_model_netplay_disc_ok(m));
  if (ImGui::Button(t("Join"), ImVec2(64, 24))) {
    m->selected_lobby = index;
    m->netplay_status[0] = 0;
    np_join_selected(m);
  }
  ImGui::EndDisabled();
  ImGui::PopID();
}

void lobby_list(LauncherModel *m, const LauncherTheme &th, const RevozeLauncherCNetplayCallbacks *cb,
                ImVec2 size) {
  ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0));
  ImGui::BeginChild("netplay_lobbies", size, false);
  eyebrow_tracked(t("LOBBIES"));
  if (m->netplay_status[0]) ImGui::TextColored(col(th.bad), "%s", m->netplay_status);
  ImGui::Spacing();
  np_push_blocks(m);
  if (cb->set_lobby_source) cb->set_lobby_source(cb->user_data, g_np.mode == 1 ? 1 : 2);
  const int count = cb->lobby_count ? cb->lobby_count(cb->user_data) : 0;
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(14, 3));
  if (ImGui::BeginTable("netplay_lobby_table", 5,
                        ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH |
                            ImGuiTableFlags_SizingStretchProp)) {
    ImGui::TableSetupColumn(t("Lobby"), ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableSetupColumn(t("Players"), ImGuiTableColumnFlags_WidthFixed, 64);
    ImGui::TableSetupColumn(t("Spectators"), ImGuiTableColumnFlags_WidthFixed, 82);
    ImGui::TableSetupColumn(t("Latency"), ImGuiTableColumnFlags_WidthFixed, 64);
    ImGui::TableSetupColumn(t("Join"), ImGuiTableColumnFlags_WidthFixed, 80);
    ImGui::TableHeadersRow();
    if (count < 1) {
      ImGui::TableNextRow(0, 32);
      ImGui::TableNextColumn();
      centred_text(t("No lobbies yet - host one."), 32);
      for (int i = 0; i < 4; i++) ImGui::TableNextColumn();
    }
    for (int i = 0; i < count && cb->lobby_get; i++) {
      NetplayLobbyInfo row{};
      if (!cb->lobby_get(cb->user_data, i, &row)) continue;
      row.id[sizeof row.id - 1] = 0;
      row.name[sizeof row.name - 1] = 0;
      row.country[sizeof row.country - 1] = 0;
      lobby_row(m, th, i, row);
    }
    ImGui::EndTable();
  }
  ImGui::PopStyleVar();
  ImGui::EndChild();
  ImGui::PopStyleColor();
}

void players_column(LauncherModel *m, const LauncherTheme &th,
                    const RevozeLauncherCNetplayCallbacks *cb, float height) {
  ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0));
  ImGui::BeginChild("netplay_online", ImVec2(300, height), false);
  const int count = cb->online_count(cb->user_data);
  eyebrow_tracked(t("PLAYERS ONLINE"));
  ImGui::SameLine();
  ImGui::TextColored(col(th.text_muted), "%d", count);
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", t("Players on the lobby server for this game."));
  ImGui::Spacing();
  if (count < 1) {
    ImGui::TextColored(col(th.text_muted), "%s", t("Nobody else is online for this game."));
  } else {
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(8, 3));
    if (ImGui::BeginTable("netplay_online_table", 2,
                          ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp)) {
      ImGui::TableSetupColumn(t("Player"), ImGuiTableColumnFlags_WidthStretch);
      ImGui::TableSetupColumn(t("Where"), ImGuiTableColumnFlags_WidthFixed, 72);
      for (int i = 0; i < count; i++) {
        NetplayOnlinePlayer p{};
        if (!cb->online_get(cb->user_data, i, &p)) continue;
        p.name[sizeof p.name - 1] = 0;
        p.id[sizeof p.id - 1] = 0;
        p.country[sizeof p.country - 1] = 0;
        p.lobby_name[sizeof p.lobby_name - 1] = 0;
        if (!p.is_self && revoze_moderation_is_blocked(p.id)) continue;
        ImGui::PushID(i);
        ImGui::TableNextRow(0, 26);
        ImGui::TableNextColumn();
        np_draw_country_flag(th, p.country);
        char shown[96];
        emoji_display(p.name[0] ? p.name : t("Player"), shown, sizeof shown);
        if (p.is_self) {
          ImGui::TextColored(col(th.heading), "%s", shown);
          ImGui::SameLine(0, 4);
          ImGui::TextColored(col(th.text_muted), "%s", t("(you)"));
        } else {
          ImGui::TextUnformatted(shown);
          np_player_menu(m, &th, p.id, p.name, nullptr);
          if (revoze_moderation_is_ignored(p.id)) {
            ImGui::SameLine();
            ImGui::TextColored(col(th.text_muted), "%s", t("(ignored)"));
          }
        }
        ImGui::TableNextColumn();
        if (p.in_lobby) {
          if (p.hosting)
            ImGui::TextColored(col(th.good), "%s", t("Hosting"));
          else
            ImGui::TextColored(col(th.text), "%s", t("In lobby"));
          if (p.lobby_name[0] && ImGui::IsItemHovered()) {
            char lobby[96];
            emoji_display(p.lobby_name, lobby, sizeof lobby);
            ImGui::SetTooltip("%s", lobby);
          }
        } else {
          ImGui::TextColored(col(th.text_muted), "%s", t("Browsing"));
        }
        ImGui::PopID();
      }
      ImGui::EndTable();
    }
    ImGui::PopStyleVar();
  }
  ImGui::EndChild();
  ImGui::PopStyleColor();
}
}  // namespace

bool np_hovered_for_tooltip(int flags) {
  static ImGuiID s_item = 0;
  static double s_since = 0;
  if (!ImGui::IsItemHovered(flags)) {
    if (GImGui->LastItemData.ID == s_item) s_item = 0;
    return false;
  }
  const ImGuiID id = GImGui->LastItemData.ID;
  const double now = ImGui::GetTime();
  if (id != s_item) {
    s_item = id;
    s_since = now;
  }
  return now - s_since >= 0.5;
}

int np_load_network_settings(LauncherModel *m, const char *path) {
  FILE *f = fopen(path, "rb");
  if (!f) return 0;
  char line[320];
  while (fgets(line, sizeof line, f)) {
    line[strcspn(line, "\n")] = 0;
    line[strcspn(line, "\r")] = 0;
    char *eq = strchr(line, '=');
    if (!eq) continue;
    *eq = 0;
    const char *value = eq + 1;
    if (!*value) continue;
    if (strcmp(line, "lobby_url") == 0) {
      launcher_copy_text(m->lobby_url, sizeof m->lobby_url, value);
    } else if (strcmp(line, "preferred_ip") == 0) {
      launcher_copy_text(m->host_ip, sizeof m->host_ip, value);
      launcher_copy_text(m->preferred_ip, sizeof m->preferred_ip, value);
    } else if (strcmp(line, "preferred_port") == 0) {
      launcher_copy_text(m->host_port, sizeof m->host_port, value);
    }
  }
  fclose(f);
  return 1;
}

void draw_netplay(LauncherModel *m, const LauncherTheme *theme) {
  const RevozeLauncherCNetplayCallbacks *cb = table(m);
  if (!cb) return;
  const LauncherTheme &th = *theme;
  display_combo(m);
  first_frame(m);
  if (!np_effective_name(m)[0] && !m->name_prompt_open && !m->name_prompt_seeded) {
    m->name_prompt_seeded = 1;
    g_np.name_edit[0] = 0;
    m->name_error[0] = 0;
    m->name_prompt_open = 1;
  }
  start_list(m, cb);
  if (cb->poll) cb->poll(cb->user_data);
  np_ingest_last_error(m, cb);
  if (cb->launch_ready && cb->launch_ready(cb->user_data)) np_try_launch(m);
  connection_status(m, cb);

  const ImVec2 avail = ImGui::GetContentRegionAvail();
  const float W = avail.x, H = avail.y;
  const float G = std::max(10.0f, 2 * ImGui::GetStyle().ItemSpacing.y);
  const bool lan = g_np.mode == 1;
  const bool players = !lan && cb->online_count && cb->online_get && W >= 880;
  const bool chat = !lan && cb->server_chat_send && cb->server_chat_count && cb->server_chat_get &&
                    cb->is_connected && cb->is_connected(cb->user_data);
  const float list_w = players ? W - 300 - 20 : W;
  const float list_h = chat && H > 430 ? H - 230 - G - 2 : 0;
  lobby_list(m, th, cb, ImVec2(list_w, list_h));
  if (players) {
    const float h = ImGui::GetItemRectSize().y;
    ImGui::SameLine(0, 20);
    players_column(m, th, cb, h);
  }
  if (chat) {
    // The gap between the list and the chat is G in all, item spacing included.
    ImGui::Dummy(ImVec2(0, std::max(0.0f, G - 2 * ImGui::GetStyle().ItemSpacing.y)));
    ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0));
    ImGui::BeginChild("netplay_server_chat", ImVec2(W, 230), false);
    ChatPanelIo io;
    io.user_data = cb->user_data;
    io.send = cb->server_chat_send;
    io.count = cb->server_chat_count;
    io.get = cb->server_chat_get;
    draw_chat_panel(m, theme, io, "server_chat", "SERVER CHAT",
                    "Everyone online for this game sees this — no history, only what is said "
                    "while you are here.",
                    "Message everyone playing this game…", "Server chat is not available right now.",
                    g_np.server_chat_input, &g_np.server_chat_seen, &g_np.server_chat_refocus);
    ImGui::EndChild();
    ImGui::PopStyleColor();
  }
}

void draw_netplay_mode_page(LauncherModel *m, const LauncherTheme *theme) {
  const LauncherTheme &th = *theme;
  display_combo(m);
  const RevozeLauncherCNetplayCallbacks *cb = table(m);
  if (cb && cb->poll) cb->poll(cb->user_data);
  const float W = ImGui::GetContentRegionAvail().x;
  eyebrow_tracked(t("NETPLAY"));
  ImGui::Spacing();
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + std::min(760.0f, W));
  ImGui::TextColored(col(th.text_muted), "%s",
                     t("How do you want to play? You can change this any time by coming back "
                       "here."));
  ImGui::PopTextWrapPos();
  ImGui::Dummy(ImVec2(0, 18));
  const float card_w = W > 900 ? 420 : (W - 30) / 2;
  const ImVec2 top = ImGui::GetCursorPos();
  if (np_mode_card(theme, "lan", t("LAN / Direct IP"),
                   t("Play with someone on your network, or connect straight to an address they "
                     "give you. No account, no lobby server."),
                   card_w, false)) {
    m->lobby_connect_requested = 0;
    g_np.mode = 1;
    m->netplay_status[0] = 0;
    launcher_model_set_view(m, kLauncherViewNetplay);
  }

  const bool signin = cb && cb->account_state && cb->signin_start && cb->signin_supported &&
                      cb->signin_supported(cb->user_data);
  const int state = signin ? cb->account_state(cb->user_data) : 0;
  const char *online_text =
      t("Find players on the lobby server. Sign in with Discord so your name is yours across "
        "sessions.");
  const char *line = nullptr;
  bool card_enabled = true;
  if (!signin) {
    online_text = t("Find players on the lobby server. This server does not offer sign-in, so "
                    "you will play as a guest.");
    g_np.quiet_signin_since = 0;
  } else if (state == 1) {
    const double now = ImGui::GetTime();
    if (g_np.quiet_signin_since == 0) g_np.quiet_signin_since = now > 0 ? now : 1e-9;
    if (now - g_np.quiet_signin_since < 5.0) {
      card_enabled = false;
      online_text = t("Checking your saved sign-in…");
      line = t("Checking your saved sign-in…");
    } else {
      line = t("Still checking your saved sign-in — you can continue as a guest.");
    }
  } else {
    g_np.quiet_signin_since = 0;
  }
  ImGui::SetCursorPos(ImVec2(top.x + card_w + 24, top.y));
  ImGui::BeginDisabled(!card_enabled);
  const bool online = np_mode_card(theme, "online", t("Online Netplay"), online_text, card_w, true);
  ImGui::EndDisabled();
  if (online && card_enabled) {
    const bool guest = !signin || cb->account_state(cb->user_data) == 2;
    if (guest) {
      g_np.mode = 2;
      set_status(m, "Connecting to lobby server…");
      m->lobby_connect_requested = 0;
      launcher_model_set_view(m, kLauncherViewNetplay);
    } else {
      launcher_model_set_view(m, kLauncherViewAccount);
    }
  }
  ImGui::SetCursorPos(ImVec2(top.x, top.y + 190));
  if (!signin) return;
  if (line) {
    ImGui::TextColored(col(th.text_muted), "%s", line);
  } else if (state == 2) {
    ImGui::TextColored(col(th.text_muted), "%s", t("Signed in as"));
    ImGui::SameLine(0, 6);
    const char *name = cb->account_name ? cb->account_name(cb->user_data) : nullptr;
    char shown[128];
    emoji_display(name ? name : "", shown, sizeof shown);
    ImGui::TextColored(col(th.good), "%s", shown);
  } else if (state == 3) {
    const char *err = cb->signin_error ? cb->signin_error(cb->user_data) : nullptr;
    const bool has = err && *err;
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 760);
    ImGui::PushStyleColor(ImGuiCol_Text, col(th.bad));
    ImGui::TextWrapped(t("Not signed in%s%s"), has ? " — " : "", has ? err : "");
    ImGui::PopStyleColor();
    ImGui::PopTextWrapPos();
  }
}
