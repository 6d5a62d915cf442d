#define IMGUI_DEFINE_MATH_OPERATORS
#include "launcher/launcher_imgui_dashboard.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>

#include "launcher/launcher_discs.h"
#include "launcher/launcher_imgui_panels.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_platform.h"

float g_game_visible_h = 0;
bool g_game_fill_h = false;
bool g_save_fill_h = false;
LauncherTexture g_verdict_none{};
LauncherTexture g_verdict_bad{};
LauncherTexture g_verdict_warn{};
LauncherTexture g_verdict_ok{};

namespace {

void draw_panel(const LauncherPanel *row, LauncherModel *m, const LauncherTheme *t) {
  if (row && row->draw) row->draw(m, t);
}

bool begin_clear_child(const char *id, ImVec2 size, ImGuiWindowFlags flags = 0) {
  ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0));
  const bool open = ImGui::BeginChild(id, size, false, flags);
  ImGui::PopStyleColor();
  return open;
}

// The same with the height fitted to the content.
bool begin_clear_fit_child(const char *id, float width) {
  ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0));
  const bool open = begin_fit_child(id, width, false);
  ImGui::PopStyleColor();
  return open;
}

void spacer(float gap) { ImGui::Dummy(ImVec2(0, gap)); }

// The disc set, through the model's disc operations.
int disc_count(const LauncherModel *m) { return launcher_model_disc_count(m); }
int disc_selected(const LauncherModel *m) { return launcher_model_disc_selected(m); }
const char *disc_label(LauncherModel *m, int i, char *, size_t) {
  return launcher_model_disc_label(m, i);
}
void select_disc(LauncherModel *m, int i) { launcher_model_select_disc(m, i); }

}  // namespace

void draw_dashboard(LauncherModel *m, const LauncherTheme *t, int width) {
  if (!m || !t) return;
  g_game_visible_h = ImGui::GetWindowHeight();
  const char *const *list = m->profile ? m->profile->dashboard_panels : nullptr;
  const LauncherPanel *game = find_composed(list, "game", m);
  const LauncherPanel *controller = find_composed(list, "controller", m);
  const LauncherPanel *save = find_composed(list, "save", m);
  const LauncherPanel *cradle = find_composed(list, "ccradle", m);
  const LauncherPanel *identity = find_composed(list, "identity", m);
  const float gap = t->spacing_x;

  if (width < 820) {
    if (game) {
      g_game_fill_h = false;
      draw_panel(game, m, t);
    }
    if (controller) {
      if (game) ImGui::Spacing();
      draw_panel(controller, m, t);
    }
    for (const LauncherPanel *p : {cradle, identity, save})
      if (p) {
        ImGui::Spacing();
        draw_panel(p, m, t);
      }
    return;
  }

  if (save) {
    const float avail = ImGui::GetContentRegionAvail().y;
    const int n = launcher_model_visible_player_count(m);
    if (game) {
      g_game_fill_h = false;
      if (begin_clear_fit_child("dash_l", 400)) draw_panel(game, m, t);
      end_fit_child();
      if (!controller) return;
      ImGui::SameLine(0, gap);
    } else if (!controller) {
      return;
    }
    if (n < 3) {
      if (begin_clear_fit_child("dash_r", 0)) {
        draw_panel(controller, m, t);
        for (const LauncherPanel *p : {cradle, identity})
          if (p) {
            spacer(gap);
            draw_panel(p, m, t);
          }
        spacer(gap);
        draw_panel(save, m, t);
      }
      end_fit_child();
    } else {
      if (begin_clear_child("dash_r", ImVec2(0, std::max(80.0f, avail)),
                            ImGuiWindowFlags_NoScrollbar)) {
        const float inner = ImGui::GetContentRegionAvail().y;
        if (begin_clear_child("dash_ctrl", ImVec2(0, std::max(100.0f, inner - 300 - gap))))
          draw_panel(controller, m, t);
        ImGui::EndChild();
        for (const LauncherPanel *p : {cradle, identity})
          if (p) {
            spacer(gap);
            draw_panel(p, m, t);
          }
        spacer(gap);
        g_save_fill_h = true;
        draw_panel(save, m, t);
        g_save_fill_h = false;
      }
      ImGui::EndChild();
    }
    return;
  }

  if (game) {
    g_game_fill_h = true;
    if (begin_clear_child("dash_l", ImVec2(400, 0))) draw_panel(game, m, t);
    ImGui::EndChild();
    if (!controller) return;
    ImGui::SameLine(0, gap);
  } else if (!controller) {
    return;
  }
  if (begin_clear_child("dash_r", ImVec2(0, 0))) {
    draw_panel(controller, m, t);
    for (const LauncherPanel *p : {cradle, identity})
      if (p) {
        spacer(gap);
        draw_panel(p, m, t);
      }
  }
  ImGui::EndChild();
}

void draw_verdict_block(LauncherModel *m, const LauncherTheme *t, float w,
                        const LauncherDiscIdentity *identity) {
  if (!m || !t) return;
  const LauncherDiscIdentity &id = identity ? *identity : m->disc_identity;
  const bool chosen = m->rom_chosen != 0;

  const char *text;
  const LauncherTexture *icon;
  ImVec4 colour;
  if (!chosen) {
    text = "No disc selected";
    icon = &g_verdict_none;
    colour = theme_color(t->text_muted);
  } else if (id.verdict == 1) {
    text = "Disc verified";
    icon = &g_verdict_ok;
    colour = theme_color(t->good);
  } else if (id.verdict == 2) {
    text = "Disc verified (warnings)";
    icon = &g_verdict_warn;
    colour = theme_color(t->bad);
  } else if (id.verdict == 3) {
    text = "Disc verification failed";
    icon = &g_verdict_bad;
    colour = ImVec4(0.945f, 0.322f, 0.322f, 1.0f);
  } else {
    text = "Disc not recognized";
    icon = &g_verdict_none;
    colour = theme_color(t->bad);
  }
  text = launcher_i18n_text(text);

  const float lh = 1.35f * ImGui::GetTextLineHeight();
  const bool loaded = icon->id != 0 && icon->height > 0;
  const float box_w = loaded ? (float)icon->width / icon->height * lh : lh;
  const float text_w = ImGui::CalcTextSize(text).x;
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (w - (box_w + 6 + text_w)) * 0.5f);
  if (loaded) {
    ImGui::Image((ImTextureID)(intptr_t)icon->id, ImVec2(box_w, lh));
  } else if (chosen) {
    state_mark(id.verdict == 1, *t);
  } else {
    ImGui::Dummy(ImVec2(box_w, lh));
  }
  ImGui::SameLine(0, 6);
  ImGui::TextColored(colour, "%s", text);
  ImGui::Dummy(ImVec2(0, 8));

  const int count = disc_count(m);
  if (count > 1) {
    ImGui::TextColored(theme_color(t->text_muted), "%s", launcher_i18n_text("Disc Selection"));
    ImGui::Dummy(ImVec2(0, 4));
    char buf[32];
    const int sel = disc_selected(m);
    ImGui::SetNextItemWidth(w);
    if (ImGui::BeginCombo("##disc_selection", sel >= 0 ? disc_label(m, sel, buf, sizeof buf) : "")) {
      for (int i = 0; i < count; i++) {
        ImGui::PushID(i);
        if (ImGui::Selectable(disc_label(m, i, buf, sizeof buf), i == sel)) select_disc(m, i);
        if (i == sel) ImGui::SetItemDefaultFocus();
        ImGui::PopID();
      }
      ImGui::EndCombo();
    }
    ImGui::Dummy(ImVec2(0, 10));
  }

  if (!ImGui::BeginTable("verdict_checklist", 3, ImGuiTableFlags_SizingStretchProp, ImVec2(w, 0)))
    return;
  const float key_w = std::max(96.0f, ImGui::CalcTextSize(launcher_i18n_text("ISO header")).x + 18);
  ImGui::TableSetupColumn("k", ImGuiTableColumnFlags_WidthFixed, key_w);
  ImGui::TableSetupColumn("v", ImGuiTableColumnFlags_WidthStretch);
  ImGui::TableSetupColumn("m", ImGuiTableColumnFlags_WidthFixed, 28);
  const char *dash = "\xE2\x80\x94";
  // mark: -1 none, 0 cross, 1 tick.
  auto row = [&](const char *label, const char *value, int mark) {
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(0);
    ImGui::TextColored(theme_color(t->text_muted), "%s", launcher_i18n_text(label));
    ImGui::TableSetColumnIndex(1);
    ImGui::TextUnformatted(value);
    ImGui::TableSetColumnIndex(2);
    if (mark >= 0) state_mark(mark == 1, *t);
  };
  if (chosen) {
    row("Serial", id.serial[0] ? id.serial : dash, id.serial[0] ? 1 : 0);
    row("Region", id.region[0] ? id.region : dash, id.region[0] ? 1 : 0);
    row("ISO header", id.header_ok ? "OK" : "Mismatch", id.header_ok ? 1 : 0);
    const int s = id.subchannel_state;
    row("SBI File", s == 2 ? "OK" : s == 1 ? "Missing" : "N/A", s == 2 ? 1 : s == 0 ? -1 : 0);
  } else {
    for (const char *label : {"Serial", "Region", "ISO header", "SBI File"}) row(label, dash, -1);
  }
  if (m->netplay_enabled && chosen) {
    char count_text[16];
    const char *value = nullptr;
    if (id.track_count > 0) {
      snprintf(count_text, sizeof count_text, "%d", id.track_count);
      value = count_text;
    } else if (id.netplay_note[0]) {
      value = dash;
    }
    if (value) row("Tracks", value, id.netplay_ready ? 1 : 0);
  }
  ImGui::EndTable();
  if (m->netplay_enabled && chosen && id.netplay_note[0] && !id.netplay_ready) {
    ImGui::Dummy(ImVec2(0, 4));
    ImGui::PushStyleColor(ImGuiCol_Text, theme_color(t->bad));
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + w);
    ImGui::TextUnformatted(id.netplay_note);
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
  }
}
