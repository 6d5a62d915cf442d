#include "launcher/launcher_imgui_lobby.h"
#include "launcher/launcher_imgui_modals.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "launcher/launcher_imgui_browser.h"
#include "launcher/launcher_imgui_game_panel.h"
#include "launcher/launcher_imgui_netplay.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_lobby_helpers.h"
#include "launcher/launcher_platform.h"

const char *const kSorvexBiosModel = "SVX-1001";
const char *const kSorvexBiosSeries = "SVX";

namespace {
ImVec4 col(const LauncherColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }
const char *t(const char *text) { return launcher_i18n_text(text); }

bool sorvex(const LauncherModel *m) {
  return m->profile && m->profile->key && strcmp(m->profile->key, "sorvex") == 0;
}

void muted(const LauncherTheme &th, const char *text) {
  ImGui::TextColored(col(th.text_muted), "%s", text);
}

void muted_wrapped(const LauncherTheme &th, const char *text) {
  ImGui::PushStyleColor(ImGuiCol_Text, col(th.text_muted));
  ImGui::TextWrapped("%s", text);
  ImGui::PopStyleColor();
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

bool begin_seat_table(const char *id, const char *player_header) {
  if (!ImGui::BeginTable(id, 6,
                         ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH |
                             ImGuiTableFlags_SizingStretchProp))
    return false;
  ImGui::TableSetupColumn("##move", ImGuiTableColumnFlags_WidthFixed, 32);
  ImGui::TableSetupColumn(t("Slot"), ImGuiTableColumnFlags_WidthFixed, 40);
  ImGui::TableSetupColumn(t(player_header), ImGuiTableColumnFlags_WidthStretch);
  ImGui::TableSetupColumn(t("Status"), ImGuiTableColumnFlags_WidthFixed, 100);
  ImGui::TableSetupColumn(t("Latency"), ImGuiTableColumnFlags_WidthFixed, 72);
  ImGui::TableSetupColumn(t("Kick"), ImGuiTableColumnFlags_WidthFixed, 56);
  ImGui::TableHeadersRow();
  return true;
}

struct SeatContext {
  LauncherModel *m;
  const LauncherTheme &th;
  const RevozeLauncherCNetplayCallbacks *cb;
  const LobbySeatView *views;
  int view_count;
  bool host;
};

void seat_table(const SeatContext &c, const char *id, const LobbySeatView &view, int from, int to,
                const char *player_header = "Player") {
  if (!begin_seat_table(id, player_header)) return;
  const float lh = ImGui::GetTextLineHeight();
  for (int r = from; r < to; r++)
    draw_lobby_seat_row(c.m, c.th, c.cb, view, r, c.views, c.view_count, c.host, lh);
  ImGui::EndTable();
}

void bios_agreement(const LauncherTheme &th, const LobbySnapshot &s) {
  int host_seat = -1;
  bool all_dump = true;
  for (int i = 0; i < s.seat_count; i++) {
    if (!s.seat_present[i]) continue;
    const RevozeLauncherCNetplayMember &r = s.seats[i];
    if (host_seat < 0 && r.is_host) host_seat = i;
    if (!(r.bios_known && r.has_bios_dump)) all_dump = false;
  }
  if (host_seat < 0) return;
  const RevozeLauncherCNetplayMember &h = s.seats[host_seat];
  char note[160];
  snprintf(note, sizeof note, "\nNote: Save states are not cross compatible with %s and OpenBIOS sessions",
           kSorvexBiosModel);
  char text[400];
  bool good = true;
  if (!h.bios_known || h.uses_openbios) {
    snprintf(text, sizeof text, "Host has selected OpenBIOS for this session.%s", note);
  } else if (all_dump) {
    snprintf(text, sizeof text, "All users agree on proprietary BIOS %s.bin for this session.%s",
             kSorvexBiosModel, note);
  } else {
    good = false;
    snprintf(text, sizeof text,
             "1 or more users lacks proprietary BIOS, using OpenBIOS for this session instead.%s",
             note);
  }
  ImGui::Spacing();
  ImGui::PushStyleColor(ImGuiCol_Text, col(good ? th.good : th.bad));
  ImGui::TextWrapped("%s", text);
  ImGui::PopStyleColor();
}

void seats_child(LauncherModel *m, const LauncherTheme &th, const RevozeLauncherCNetplayCallbacks *cb,
                 const LobbySnapshot &s) {
  LobbySeatView views[2];
  views[0] = {s.seats, s.seat_present, s.seat_count, 0, false, "P"};
  views[1] = {s.spectators, s.spectator_present, s.spectator_count, s.spectator_slot_base, true, "S"};
  const int view_count = s.spectator_count > 0 ? 2 : 1;
  const SeatContext c{m, th, cb, views, view_count, s.is_host};
  void *u = cb->user_data;

  eyebrow_tracked(t("PLAYERS"));
  ImGui::SameLine();
  ImGui::TextColored(col(th.text_muted), t("  %d / %d seated"), s.seated_count, s.seat_count);
  if (m->netplay_status[0]) {
    ImGui::PushStyleColor(ImGuiCol_Text, col(th.bad));
    ImGui::TextWrapped("%s", m->netplay_status);
    ImGui::PopStyleColor();
  }
  ImGui::Spacing();
  if (!s.linked_lobby) {
    if (s.spectator_count > 0) muted(th, t("Players"));
    seat_table(c, "lobby_players", views[0], 0, s.seat_count);
  } else {
    ImGui::TextColored(col(th.accent), "%s", t("Sorvex-Ruza lobby"));
    ImGui::SameLine(0, 0);
    muted(th, t(" — two linked consoles, 2 players each"));
    muted(th, t("Console A — Players 1 & 2"));
    seat_table(c, "lobby_players_a", views[0], 0, 2);
    ImGui::Spacing();
    muted(th, t("Console B — Players 3 & 4"));
    seat_table(c, "lobby_players_b", views[0], 2, 4);
    if (!s.seat_present[2] && !s.seat_present[3])
      muted(th, t("Console B is empty — the match will start as a standard 2-player race."));
  }
  if (sorvex(m) && s.seat_present[1] && cb->set_memcard) {
    const RevozeLauncherCNetplayMember &p2 = s.seats[1];
    const bool allowed = !cb->guest_cards_allowed || cb->guest_cards_allowed(u);
    if (p2.card_capable && p2.has_card && p2.card_offered && allowed)
      ImGui::TextColored(col(th.text_muted),
                         t("P2 (%s) brings their memory card — it is slot 2 for everyone this match."),
                         p2.name);
  }
  if (s.spectator_count > 0) {
    ImGui::Spacing();
    muted(th, t("Spectators"));
    seat_table(c, "lobby_spectators", views[1], 0, s.spectator_count, "Spectator");
    bool host_watching = false;
    for (int i = 0; i < s.spectator_count; i++)
      if (s.spectator_present[i] && s.spectators[i].is_host) host_watching = true;
    if (host_watching)
      muted_wrapped(th, t(s.is_host ? "You are hosting from the spectator table: you keep save "
                                      "states and the host controls; your controller is not in "
                                      "the game."
                                    : "The host is spectating and still runs the match."));
  }
  if (sorvex(m)) bios_agreement(th, s);
  if (cb->swap_status) {
    const int state = cb->swap_status(u);
    if (state == 1) {
      muted(th, t("Waiting for the other player to accept the seat swap…"));
    } else if (state == -1) {
      ImGui::TextColored(col(th.bad), "%s", t("That player kept their seat."));
      ImGui::SameLine();
      if (ImGui::SmallButton(t("OK##swapres")) && cb->clear_swap_status) cb->clear_swap_status(u);
    } else if (state == 2 && cb->clear_swap_status) {
      cb->clear_swap_status(u);
    }
  }
  const double now = ImGui::GetTime();
  if (now < g_lobby.swap_decline_until)
    ImGui::TextColored(col(th.text_muted), t("Declining seat requests for another %d s."),
                       int(g_lobby.swap_decline_until - now) + 1);
  if (s.is_host && (cb->move_member || cb->kick_member)) {
    ImGui::Spacing();
    muted_wrapped(th, t(s.spectator_count > 0
                            ? "Drag a row to move a player; drag between the tables to move "
                              "somebody in or out of play."
                            : "Drag a row to move a player to another seat."));
  }
}

void side_child(LauncherModel *m, const LauncherTheme &th, const RevozeLauncherCNetplayCallbacks *cb) {
  if (cb->chat_count && cb->chat_send && cb->chat_get) {
    ChatPanelIo io;
    io.user_data = cb->user_data;
    io.send = cb->chat_send;
    io.count = cb->chat_count;
    io.get = cb->chat_get;
    draw_chat_panel(m, &th, io, "lobby_chat", "CHAT", "Say hello — everyone in the room sees this.",
                    "Message the lobby…", "Chat is not available in this room.",
                    g_lobby.chat_input, &g_lobby.chat_seen, &g_lobby.chat_refocus);
    return;
  }
  eyebrow_tracked(t("CHAT"));
  ImGui::Spacing();
  muted_wrapped(th, t("This build does not have lobby chat."));
}

void incoming_swap(const LauncherTheme &th, const RevozeLauncherCNetplayCallbacks *cb,
                   const LobbySnapshot &s) {
  if (!cb->incoming_swap) return;
  void *u = cb->user_data;
  char name[64] = {};
  int slot = -1;
  if (!cb->incoming_swap(u, name, sizeof name, &slot)) return;
  name[sizeof name - 1] = 0;
  const double now = ImGui::GetTime();
  if (now < g_lobby.swap_decline_until) {
    if (cb->answer_swap) cb->answer_swap(u, 0);
    return;
  }
  const char *title = "Swap seats?";
  if (modal_slot_free(title)) ImGui::OpenPopup(title);
  if (!ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  ImGui::Text(t("%s wants to swap seats with you."), name[0] ? name : t("Another player"));
  if (slot >= 0) {
    if (s.spectator_slot_base > 0 && slot >= s.spectator_slot_base)
      ImGui::TextColored(col(th.text_muted),
                         t("They are watching from S%d; you would move there and they would take "
                           "your seat."),
                         slot - s.spectator_slot_base + 1);
    else
      ImGui::TextColored(col(th.text_muted), t("They are in P%d; you would move there."), slot + 1);
  }
  if (ImGui::Button(t("Swap"), ImVec2(120, 0))) {
    if (cb->answer_swap) cb->answer_swap(u, 1);
    ImGui::CloseCurrentPopup();
  }
  ImGui::SameLine();
  if (ImGui::Button(t("Keep my seat"), ImVec2(140, 0))) {
    if (cb->answer_swap) cb->answer_swap(u, 0);
    g_lobby.swap_decline_until = now + 30;
    ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}

void rom_needed(LauncherModel *m, const LauncherTheme &th, const LobbySnapshot &s) {
  const char *title = "Game ROM needed";
  if (!s.local_not_ready) {
    g_lobby.rom_dismissed = false;
    if (ImGui::IsPopupOpen(title) && ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
      ImGui::CloseCurrentPopup();
      ImGui::EndPopup();
    }
    return;
  }
  if (g_lobby.rom_dismissed || g_picker.open) return;
  if (modal_slot_free(title)) ImGui::OpenPopup(title);
  if (!ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  const char *game = m->game_title[0] ? m->game_title : t("this game");
  const char *noun = m->content_noun[0] ? m->content_noun : "ROM";
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 520);
  ImGui::Text(t("Every player runs the match from their own copy of %s. Select your %s so the match "
                "can start."),
              game, noun);
  if (m->rom_chosen && m->rom_display_name[0]) {
    ImGui::Spacing();
    ImGui::TextColored(col(th.bad), t("%s is not a recognized copy of %s."), m->rom_display_name,
                       game);
  }
  ImGui::PopTextWrapPos();
  char label[64];
  snprintf(label, sizeof label, t("Select %s…"), noun);
  if (ImGui::Button(label, ImVec2(180, 0))) lobby_pick_game_rom(m);
  ImGui::SameLine();
  if (ImGui::Button(t("Later"), ImVec2(120, 0))) {
    g_lobby.rom_dismissed = true;
    ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}
}  // namespace

void draw_lobby(LauncherModel *m, const LauncherTheme &th) {
  if (!m || !m->netplay_enabled || !m->netplay_callbacks) return;
  const RevozeLauncherCNetplayCallbacks *cb = m->netplay_callbacks;
  void *u = cb->user_data;
  display_combo(m);
  if (cb->poll) cb->poll(u);
  np_ingest_last_error(m, cb);
  if (sorvex(m) && cb->set_memcard) cb->set_memcard(u, lobby_local_card_state(m), -1);
  if (cb->set_local_ready) cb->set_local_ready(u, launcher_model_can_launch(m));
  if (cb->launch_ready && cb->launch_ready(u)) np_try_launch(m);
  const bool in_room = cb->in_room ? cb->in_room(u) != 0 : m->lobby_is_direct != 0;
  if (!in_room) {
    ImGui::TextColored(col(th.text_muted), "%s", t("Leaving lobby…"));
    return;
  }
  LobbySnapshot s;
  np_lobby_snapshot(m, cb, &s);
  const float w = ImGui::GetContentRegionAvail().x;
  const bool wide = w >= 920;
  ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0));
  if (wide) {
    ImGui::BeginChild("lobby_seats", ImVec2(w - 400, 0), false);
    seats_child(m, th, cb, s);
    ImGui::EndChild();
    ImGui::SameLine(0, 20);
    ImGui::BeginChild("lobby_side", ImVec2(380, 0), false);
  } else {
    begin_fit_child("lobby_seats", w, false);
    seats_child(m, th, cb, s);
    end_fit_child();
    ImGui::Dummy(ImVec2(0, 12));
    ImGui::BeginChild("lobby_side", ImVec2(w, 320), false);
  }
  side_child(m, th, cb);
  ImGui::EndChild();
  ImGui::PopStyleColor();
  g_lobby.popup_scope = ImGui::GetCurrentWindow()->IDStack.back();

  if (g_lobby.settings_open) draw_lobby_settings_modal(m, th, cb, s.is_host);
  incoming_swap(th, cb, s);
  rom_needed(m, th, s);
  if (g_lobby.mods_open) {
    if (!m->mod_provider) return;
    draw_lobby_mods_modal(m, th, cb, s.is_host);
  }
  if (!g_lobby.mods_open && !s.local_not_ready) draw_lobby_mod_files_popup(m, th, cb, s.is_host);
}

void lobby_close_orphaned_dialogs(const LauncherModel *m) {
  if (!m || m->view == kLauncherViewLobby || !g_lobby.popup_scope) return;
  static const char *const kDialogs[] = {"Lobby Settings", "Swap seats?", "Game ROM needed",
                                         "Lobby Mods", "Mod files needed"};
  ImGuiContext &g = *GImGui;
  for (const char *name : kDialogs) {
    const ImGuiID id = ImHashStr(name, 0, g_lobby.popup_scope);
    for (int level = 0; level < g.OpenPopupStack.Size; level++)
      if (g.OpenPopupStack[level].PopupId == id) {
        ImGui::ClosePopupToLevel(level, true);
        break;
      }
  }
  g_lobby.settings_open = g_lobby.mods_open = false;
}
