#include "launcher/launcher_imgui_player_panel.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "launcher/launcher_imgui_assist.h"
#include "launcher/launcher_imgui_controller.h"
#include "launcher/launcher_imgui_cradle.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_model_input.h"
#include "launcher/launcher_netplay.h"
#include "launcher/launcher_platform.h"

// The frame loop loads the pictures; these stand in until it is linked.
__attribute__((weak)) LauncherTexture g_pad;
__attribute__((weak)) LauncherTexture g_pad_analog;
__attribute__((weak)) LauncherTexture g_pad_digital;

int s_player_tab = 0;

namespace {
const char *t(const char *text) {
  return launcher_i18n_text(text);
}

// Pushes button colours: the accent set when chosen, the control set otherwise.
void push_choice_colours(bool chosen, bool muted, const LauncherTheme &th) {
  ImGui::PushStyleColor(ImGuiCol_Button, theme_color(chosen ? th.accent : th.control));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, theme_color(chosen ? th.accent : th.hover));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, theme_color(th.accent));
  ImGui::PushStyleColor(ImGuiCol_Text, theme_color(chosen  ? th.cta_text
                                                   : muted ? th.text_muted
                                                           : th.text));
}

// The seat of the local player in a netplay match, 1-based.
int netplay_seat(const LauncherModel *m) {
  const RevozeLauncherCNetplayCallbacks *cb = m->netplay_callbacks;
  if (cb->pending_launch) {
    NetplayMatchLaunch launch;
    memset(&launch, 0, sizeof launch);
    if (cb->pending_launch(cb->user_data, &launch) && launch.active && launch.local_seat >= 0)
      return launch.local_seat + 1;
  }
  // Otherwise the member of the room with this player's name.
  const char *name = m->settings.player_name;
  if (!name[0] && cb->saved_player_name) {
    const char *saved = cb->saved_player_name(cb->user_data);
    name = saved ? saved : "";
  }
  if (name[0] && cb->room_member_count && cb->room_member_get) {
    const int count = cb->room_member_count(cb->user_data);
    for (int i = 0; i < count; i++) {
      NetplayRoomMember member;
      memset(&member, 0, sizeof member);
      if (!cb->room_member_get(cb->user_data, i, &member)) continue;
      member.name[sizeof member.name - 1] = 0;  // the host's text, bounded
      if (strcmp(member.name, name) == 0) return member.seat >= 0 ? member.seat + 1 : i + 1;
    }
  }
  if (cb->refresh_room) cb->refresh_room(cb->user_data);
  return 1;
}
}  // namespace

void draw_player_panel(LauncherModel *m, const LauncherTheme &th, int player, float width) {
  char id[32];
  snprintf(id, sizeof id, "player%d", player);
  begin_fit_child(id, width, true);
  char title[96];
  const RevozeLauncherCNetplayCallbacks *cb = m->netplay_callbacks;
  if (player == 0 && m->netplay_enabled && cb && cb->user_data)
    snprintf(title, sizeof title, "%s %d / %s", t("PLAYER"), netplay_seat(m), t("NETPLAY"));
  else
    snprintf(title, sizeof title, "%s %d", t("PLAYER"), player + 1);
  eyebrow_tracked(title);

  // The pad picture.
  const int source = m->settings.player_source[player];
  const LauncherTexture *tex = &g_pad;
  if (m->profile && m->profile->pad_picture_analog) {
    const bool digital = m->settings.pad_mode[std::min(player, 7)] == 2 ||
                         (source == 1 && !launcher_model_has_pad_mode_list(m));
    tex = digital ? &g_pad_digital : &g_pad_analog;
  }
  const float avail = ImGui::GetContentRegionAvail().x;
  if (tex->id && tex->width > 0 && tex->height > 0) {
    const float s = std::min(120.0f / float(tex->width), 78.0f / float(tex->height));
    const ImVec2 size(float(tex->width) * s, float(tex->height) * s);
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (avail - size.x) * 0.5f);
    ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex->id)), size);
  } else {
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (avail - 120) * 0.5f);
    ImGui::Dummy(ImVec2(120, 78));
  }
  ImGui::Dummy(ImVec2(0, 6));

  // Pad modes.
  if (m->player_source_offered && m->pad_mode_offered) {
    LauncherPadMode fallback[2] = {{1, "Analog", 0}, {2, "D-Pad", 0}};
    const LauncherPadMode *modes =
        launcher_model_has_pad_mode_list(m) ? m->profile->pad_modes : fallback;
    const int count =
        launcher_model_has_pad_mode_list(m) ? std::min(int(m->profile->pad_mode_count), 8) : 2;
    const float w = (ImGui::GetContentRegionAvail().x - 4.0f * float(count - 1)) / float(count);
    for (int i = 0; i < count; i++) {
      if (i) ImGui::SameLine(0, 4);
      ImGui::PushID(i);
      const bool chosen = m->settings.pad_mode[std::min(player, 7)] == modes[i].mode;
      const bool disabled =
          source == 1 && !launcher_model_has_pad_mode_list(m) && modes[i].mode == 1;
      push_choice_colours(chosen, false, th);
      if (disabled) ImGui::BeginDisabled();
      if (ImGui::Button(t(modes[i].label), ImVec2(w, 28)))
        launcher_model_set_pad_mode(m, player, modes[i].mode);
      if (disabled) ImGui::EndDisabled();
      ImGui::PopStyleColor(4);
      ImGui::PopID();
    }
    ImGui::Dummy(ImVec2(0, 6));
  }

  // Input source.
  ImGui::SetNextItemWidth(-1);
  if (ImGui::BeginCombo("##src", t(launcher_model_player_src_label(m, player)))) {
    draw_source_selectables(m, player);
    ImGui::EndCombo();
  }
  ImGui::Dummy(ImVec2(0, 4));

  // Configure and the connection mark.
  const float half = (ImGui::GetContentRegionAvail().x - th.spacing_y) * 0.5f;
  if (ImGui::Button(t("Configure"), ImVec2(half, 32))) launcher_model_open_config(m, player);
  ImGui::SameLine();
  const char *word = t(source == 0 ? "not assigned" : "connected");
  const ImVec2 text = ImGui::CalcTextSize(word);
  const float r = 5, gap = 6;
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float x0 = start.x + (half - (2 * r + gap + text.x)) * 0.5f;
  const float cy = start.y + 16;
  ImDrawList *dl = ImGui::GetWindowDrawList();
  const ImU32 colour = theme_color_u32(source == 0 ? th.text_muted : th.good);
  if (source == 0)
    dl->AddCircle(ImVec2(x0 + r, cy), r, colour, 0, 1.5f);
  else
    dl->AddCircleFilled(ImVec2(x0 + r, cy), r, colour);
  dl->AddText(ImVec2(x0 + 2 * r + gap, cy - text.y * 0.5f), colour, word);
  ImGui::Dummy(ImVec2(half, 32));

  // The port's accessory.
  if (player < launcher_model_cradle_ports(m)) {
    ImGui::Dummy(ImVec2(0, 6));
    cradle_kind_picker(m, player, ImGui::GetContentRegionAvail().x);
  }
  end_fit_child();
}

void panel_controller_draw(LauncherModel *m, const LauncherTheme *theme) {
  if (!m || !theme || m->ccradle_offered) return;
  const LauncherTheme &th = *theme;
  const int n = std::clamp(launcher_model_visible_player_count(m), 1, 8);
  if (s_player_tab >= n || s_player_tab < 0) s_player_tab = 0;
  if (n > 1) {
    const float w =
        std::min((ImGui::GetContentRegionAvail().x - 4.0f * float(n - 1)) / float(n), 120.0f);
    for (int i = 0; i < n; i++) {
      if (i) ImGui::SameLine(0, 4);
      char label[48];
      snprintf(label, sizeof label, "%s %d###ptab%d", t("PLAYER"), i + 1, i);
      push_choice_colours(i == s_player_tab, m->settings.player_source[i] == 0, th);
      if (ImGui::Button(label, ImVec2(w, 30))) s_player_tab = i;
      ImGui::PopStyleColor(4);
    }
    ImGui::Dummy(ImVec2(0, th.spacing_y));
  }
  const int p = s_player_tab;
  if (p >= launcher_model_cradle_ports(m)) {
    draw_player_panel(m, th, p, ImGui::GetContentRegionAvail().x);
    return;
  }
  // A port that can hold an adapter: its card beside the player card on a
  // wide panel, below it on a narrow one.
  const float avail = ImGui::GetContentRegionAvail().x;
  const float gap = th.spacing_x;
  const bool side_by_side = avail >= 600 + gap;
  const float card_w = side_by_side ? avail * 0.5f - gap * 0.5f : avail;
  ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0));
  const bool visible = begin_fit_child("pc", card_w, false);
  ImGui::PopStyleColor();
  if (visible) draw_player_panel(m, th, p, card_w);
  end_fit_child();
  if (!cradle_kind_of(m, p).body) return;
  if (side_by_side)
    ImGui::SameLine(0, gap);
  else
    ImGui::Dummy(ImVec2(0, gap));
  draw_cradle_card(m, th, p, side_by_side ? avail - card_w - gap : avail);
}
