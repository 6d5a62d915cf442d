// The room read from the transport once per call, the labels of the files a
// member still has to select, and the Lobby view's footer bar with PLAY.
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "launcher/launcher_imgui_game_panel.h"
#include "launcher/launcher_imgui_lobby.h"
#include "launcher/launcher_imgui_netplay.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_lobby_helpers.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_platform.h"

LobbyScreenState g_lobby;

namespace {
ImVec4 col(const LauncherColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }
const char *t(const char *text) { return launcher_i18n_text(text); }

void terminate(RevozeLauncherCNetplayMember &r) {
  r.name[sizeof r.name - 1] = 0;
  r.account_id[sizeof r.account_id - 1] = 0;
  r.country[sizeof r.country - 1] = 0;
  r.needed_files[sizeof r.needed_files - 1] = 0;
}

void set_status(LauncherModel *m, const char *text) {
  launcher_copy_text(m->netplay_status, sizeof m->netplay_status, t(text));
}

void hover_tip(const char *text) {
  if (np_hovered_for_tooltip()) ImGui::SetTooltip("%s", t(text));
}

void start_match(LauncherModel *m, const RevozeLauncherCNetplayCallbacks *cb) {
  void *u = cb->user_data;
  const bool rollback = m->rollback_enabled != 0;
  if (cb->set_rollback_enabled) cb->set_rollback_enabled(u, rollback);
  int worst = 0;
  if (cb->room_member_count && cb->room_member_get) {
    const int n = cb->room_member_count(u);
    for (int i = 0; i < n; i++) {
      RevozeLauncherCNetplayMember r{};
      if (!cb->room_member_get(u, i, &r) || r.is_you) continue;
      worst = std::max(worst, int(r.latency_ms));
    }
  }
  if (!g_lobby.manual_delay && cb->set_input_delay) {
    m->input_delay = lobby_auto_input_delay(worst, rollback);
    cb->set_input_delay(u, m->input_delay);
  }
  if (rollback && !g_lobby.manual_prediction && cb->set_input_prediction) {
    m->input_prediction = lobby_auto_prediction(m->input_delay);
    cb->set_input_prediction(u, m->input_prediction);
  }
  if (cb->set_mods_ready)
    cb->set_mods_ready(u, !cb->missing_mod_count || cb->missing_mod_count(u) == 0 ? 1 : 0);
  if (cb->start_match && cb->start_match(u, &m->settings) == 0) {
    m->netplay_status[0] = 0;
    if (cb->launch_ready && cb->launch_ready(u)) {
      np_try_launch(m);
      return;
    }
    set_status(m, "Starting match…");
  } else {
    set_status(m, "Could not start lobby (need at least two players, or server rejected start).");
  }
}

const char *play_blocker(const LobbySnapshot &s) {
  if (s.seated_count < 2) return "Waiting for another player to join";
  if (s.local_not_ready) return "Select your copy of the game first";
  if (s.local_missing_count > 0) return "Select the files this lobby's mods need first";
  if (s.not_ready_count > 0)
    return "Waiting for every player to be ready (their copy of the game, or this lobby's mods)";
  if (s.need_files_count > 0)
    return "Waiting for every player to select the files this lobby's mods need";
  return nullptr;
}
}  // namespace

int lobby_auto_input_delay(int latency, bool rollback) {
  if (!rollback) return latency <= 0 ? 4 : std::min(20, (latency + 32) / 33 + 3);
  if (latency < 50) return 4;
  if (latency < 80) return 5;
  if (latency < 120) return 7;
  if (latency < 160) return 8;
  if (latency < 200) return 9;
  return 10;
}

int lobby_auto_prediction(int input_delay) {
  return std::min(16, std::max(input_delay, 2) + 4);
}

void np_lobby_snapshot(LauncherModel *m, const RevozeLauncherCNetplayCallbacks *cb,
                       LobbySnapshot *s) {
  *s = LobbySnapshot{};
  void *u = cb->user_data;
  s->is_host = cb->is_host && cb->is_host(u);
  const int n = cb->room_member_count ? cb->room_member_count(u) : 0;
  const int answer = cb->room_max_players ? cb->room_max_players(u, m->lobby_is_direct) : 0;
  if (answer > 1) {
    m->netplay_max_players = answer;
    s->seat_count = std::min(answer, 8);
  } else {
    int r = m->netplay_max_players;
    if (r < 1) r = launcher_model_netplay_room_max_players(m, m->lobby_is_direct);
    s->seat_count = r > 1 ? std::min(r, 8) : 2;
  }
  if (cb->spectators_enabled && cb->spectators_enabled(u)) {
    if (cb->spectator_count) s->spectator_count = std::min(cb->spectator_count(u), 4);
    if (cb->spectator_slot_base) s->spectator_slot_base = cb->spectator_slot_base(u, 0);
    if (s->spectator_slot_base <= 0 || s->spectator_count < 0) s->spectator_count = 0;
  }
  for (int i = 0; i < n && cb->room_member_get; i++) {
    RevozeLauncherCNetplayMember r{};
    if (!cb->room_member_get(u, i, &r)) continue;
    terminate(r);
    if (r.spectator) {
      const int d = r.slot - s->spectator_slot_base;
      if (s->spectator_count <= 0 || d < 0 || d >= s->spectator_count) continue;
      s->spectators[d] = r;
      s->spectator_present[d] = r.name[0] != 0;
    } else {
      if (r.slot < 0 || r.slot > 7) continue;
      s->seats[r.slot] = r;
      s->seat_present[r.slot] = r.name[0] != 0;
    }
  }
  for (int i = 0; i < s->seat_count; i++) {
    if (!s->seat_present[i]) continue;
    s->seated_count++;
    const RevozeLauncherCNetplayMember &r = s->seats[i];
    if (r.is_host) continue;
    if (!r.ready || (r.mods_known && r.missing_mods > 0)) s->not_ready_count++;
    if (r.mods_known && !r.is_you && r.missing_mods == 0 && r.missing_files > 0)
      s->need_files_count++;
  }
  s->local_missing_count = int(lobby_local_missing_files(m, cb).size());
  s->local_not_ready = !launcher_model_can_launch(m);
  if (s->seat_count > 3) {
    if (cb->lobby_kind && cb->lobby_kind(u) == 1)
      s->linked_lobby = true;
    else
      s->linked_lobby = cb->linked_lobby_available && cb->linked_lobby_available(u);
  }
}

std::string lobby_files_labels(const LauncherModel *m, const char *list) {
  std::vector<std::string> labels;
  const RevozeLauncherCModProvider *pv = m ? m->mod_provider : nullptr;
  const bool slots = pv && pv->feature_resource_count && pv->feature_resource_get;
  const char *p = list ? list : "";
  while (*p) {
    const char *end = strchr(p, ';');
    const size_t len = end ? size_t(end - p) : strlen(p);
    const std::string piece(p, len);
    p += len + (end ? 1 : 0);
    const size_t slash = piece.find('/');
    if (piece.empty() || slash == std::string::npos) continue;
    const std::string package = piece.substr(0, slash), feature = piece.substr(slash + 1);
    std::vector<std::string> mine;
    if (slots) {
      const int count = pv->feature_resource_count(pv->user, package.c_str(), feature.c_str());
      for (int i = 0; i < count; i++) {
        RevozeLauncherCModResource r{};
        if (!pv->feature_resource_get(pv->user, package.c_str(), feature.c_str(), i, &r)) continue;
        r.label[sizeof r.label - 1] = 0;
        if (r.required) mine.emplace_back(r.label);
      }
    }
    if (mine.empty()) mine.push_back(feature);
    for (const std::string &l : mine)
      if (std::find(labels.begin(), labels.end(), l) == labels.end()) labels.push_back(l);
  }
  std::string out;
  for (size_t i = 0; i < labels.size(); i++) out += (i ? ", " : "") + labels[i];
  return out;
}

void draw_lobby_footer(LauncherModel *m, const LauncherTheme &th, float x, float y, float w) {
  if (!m || !m->netplay_enabled || !m->netplay_callbacks) return;
  const RevozeLauncherCNetplayCallbacks *cb = m->netplay_callbacks;
  LobbySnapshot s;
  np_lobby_snapshot(m, cb, &s);
  ImGui::SetCursorScreenPos(ImVec2(x, y));
  ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.72f, 0.20f, 0.24f, 1));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0.84f, 0.28f, 0.32f, 1));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImVec4(0.58f, 0.14f, 0.18f, 1));
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 1, 1, 1));
  const bool leave = ImGui::Button(t("Leave Lobby"), ImVec2(150, 46));
  ImGui::PopStyleColor(4);
  if (leave) {
    g_lobby.rom_dismissed = false;
    m->lobby_is_direct = 0;
    g_lobby.settings_open = false;
    g_lobby.mods_open = false;
    m->netplay_max_players = 0;
    if (cb->leave_room) cb->leave_room(cb->user_data, 0);
    launcher_model_set_view(m, kLauncherViewNetplay);
    m->lobby_connect_requested = 0;
  }
  ImGui::SetCursorScreenPos(ImVec2(x + 160, y));
  if (ImGui::Button(t(s.is_host ? "Settings" : "Room Info"), ImVec2(130, 46))) {
    g_lobby.settings_synced = false;
    g_lobby.settings_open = true;
  }
  hover_tip(s.is_host ? "Room address, match settings, and the mod plan"
                      : "Room address and the settings the host chose");
  if (m->mod_provider) {
    ImGui::SetCursorScreenPos(ImVec2(x + 300, y));
    if (ImGui::Button(t(s.is_host ? "Mods" : "View Mods"), ImVec2(130, 46))) g_lobby.mods_open = true;
    hover_tip(s.is_host ? "Pick the mods everyone in this lobby will run"
                        : "See the mods the host has enabled for this lobby");
  }
  ImGui::SetCursorScreenPos(ImVec2(x + w - 210, y));
  if (s.is_host) {
    const char *blocker = play_blocker(s);
    if (neon_cta("##lobby_play", t("PLAY"), ImVec2(210, 46), blocker == nullptr, true))
      start_match(m, cb);
    if (blocker && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
      ImGui::SetTooltip("%s", t(blocker));
  } else if (s.local_not_ready) {
    char label[64];
    snprintf(label, sizeof label, t("Select %s…"), m->content_noun[0] ? m->content_noun : "ROM");
    if (neon_cta("##lobby_select_rom", label, ImVec2(210, 46), true, true)) lobby_pick_game_rom(m);
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip("%s", t("The match cannot start until you select your copy of the game."));
  } else {
    const char *text = t("Waiting for the host to start…");
    ImGui::SetCursorScreenPos(
        ImVec2(x + w - 210, y + (46 - ImGui::GetTextLineHeight()) * 0.5f));
    ImGui::TextColored(col(th.text_muted), "%s", text);
  }
}
