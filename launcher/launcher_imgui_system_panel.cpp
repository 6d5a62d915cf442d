#include "launcher/launcher_imgui_system_panel.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "launcher/launcher_discs.h"
#include "launcher/launcher_imgui_browser.h"
#include "launcher/launcher_imgui_pickers.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_platform.h"
#include "launcher/launcher_setup_jobs.h"

namespace {
// The title of the named-BIOS picker, formed at each press.
char named_bios_picker_title[160];

ImVec4 col(const LauncherColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }
const char *t(const char *text) { return launcher_i18n_text(text); }

void tooltip_any(const char *text) {
  if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("%s", text);
}

// The value cut from the left to the room before a button at the right edge.
void value_text(const char *text, bool strong, float button_w, const LauncherTheme &th) {
  const float room = std::max(50.0f, ImGui::GetContentRegionAvail().x - button_w - th.spacing_x);
  char cut[512];
  elide_left(text, room, cut, sizeof cut);
  ImGui::TextColored(col(strong ? th.text : th.text_muted), "%s", cut);
}

void right_button_pos(float width) {
  const float x = ImGui::GetWindowContentRegionMax().x - width;
  ImGui::SameLine();
  if (x > ImGui::GetCursorPosX()) ImGui::SetCursorPosX(x);
}

const char *profile_key(const LauncherModel *m) {
  return m->profile && m->profile->key ? m->profile->key : "";
}

void draw_named_bios(LauncherModel *m, const LauncherTheme &th) {
  const char *path = m->settings.bios_path;
  if (path[0])
    value_text(path, true, 120, th);
  else
    value_text(t(m->bios_usable ? "Found automatically" : "Not selected"), false, 120, th);
  right_button_pos(120);
  if (ImGui::Button(t("Select BIOS..."), ImVec2(120, 34))) {
    snprintf(named_bios_picker_title, sizeof named_bios_picker_title, t("Select %s"),
             m->bios_name);
    request_bios_picker(m, named_bios_picker_title, false);
  }
  char status[320];
  if (m->bios_status[0])
    snprintf(status, sizeof status, "%s", m->bios_status);
  else
    snprintf(status, sizeof status, "%s %s", m->bios_name, t(m->bios_usable ? "OK" : "required"));
  const bool good = m->bios_usable && !m->bios_confirm_open;
  ImGui::PushStyleColor(ImGuiCol_Text, col(good ? th.good : th.bad));
  ImGui::TextWrapped("%s", status);
  ImGui::PopStyleColor();
  if (path[0]) {
    if (ImGui::Button(t("Clear"), ImVec2(0, 34))) launcher_model_request_bios_path(m, "");
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip(
          t("Forget this file and look for %s automatically (beside the game, then in bios/)."),
          m->bios_name);
  }
}

void draw_pgo_row(LauncherModel *m, const LauncherTheme &th) {
  ImGui::Dummy(ImVec2(0, 14));
  ImGui::PushStyleColor(ImGuiCol_Text, col(th.text_muted));
  ImGui::TextWrapped("%s",
                     t("Train this PC on the intro FMV, then rebuild with profile-guided "
                       "optimization. Safe for rollback netplay — each peer may optimize "
                       "independently."));
  ImGui::PopStyleColor();
  ImGui::Dummy(ImVec2(0, 8));
  const bool blocked = !m->rom_chosen || !m->rom_path[0] ||
                       strcmp(m->rom_size_text, "--") == 0 || m->job_running;
  ImGui::BeginDisabled(blocked);
  if (ImGui::Button(t("Optimize FMV Playback"), ImVec2(0, 34)))
    launcher_model_request_pgo_optimize(m);
  ImGui::EndDisabled();
  if (blocked)
    tooltip_any(t(m->job_running ? "A build job is already running."
                                 : "Select a disc image first."));
  else
    tooltip_any(t("Instrument → play intro (~3 min) → rebuild with PGO. Uses existing "
                  "generated C (no setup wizard)."));
}

void draw_console_bios(LauncherModel *m, const LauncherTheme &th) {
  const char *key = profile_key(m);
  const bool tornet = strcmp(key, "tornet") == 0, sorvex = strcmp(key, "sorvex") == 0;
  const char *path = m->settings.bios_path;
  if (path[0])
    value_text(path, true, 96, th);
  else
    value_text(t(tornet ? "Retail Tornet BIOS required" : "OpenBIOS"), false, 96, th);
  right_button_pos(96);
  if (ImGui::Button(t("Browse"), ImVec2(96, 34)))
    request_bios_picker(m, tornet ? "Select Tornet BIOS (tornet_bios.bin)" : "Select BIOS file",
                        false);
  if (!sorvex && !path[0]) return;
  const float indent = ImGui::CalcTextSize(t("BIOS")).x + th.gap_small;
  ImGui::Indent(indent);
  if (sorvex) {
    ImGui::BeginDisabled(!path[0]);
    if (ImGui::Button(t("Use OpenBIOS"), ImVec2(0, 34))) launcher_model_request_bios_path(m, "");
    ImGui::EndDisabled();
    tooltip_any(t(path[0] ? "Switch to bundled OpenBIOS (no rebuild)."
                          : "OpenBIOS is already selected."));
    if (m->pgo_optimize_cb) draw_pgo_row(m, th);
  } else {
    if (ImGui::Button(t("Clear"), ImVec2(0, 34))) launcher_model_request_bios_path(m, "");
    tooltip_any(t(tornet ? "Remove this selection. A retail Tornet BIOS is required before the "
                           "game can launch."
                         : "Stop using this BIOS and go back to the one included with this "
                           "build."));
  }
  ImGui::Unindent(indent);
}
}  // namespace

void request_bios_picker(LauncherModel *m, const char *title, bool embedded) {
  PickRequest r;
  r.kind = 0;
  r.title = title && *title ? title : "Select BIOS file";
  r.embedded = embedded;
  if (m && m->bios_patterns && m->bios_pattern_count > 0) {
    for (int i = 0; i < m->bios_pattern_count; i++)
      if (m->bios_patterns[i]) r.filters.emplace_back(m->bios_patterns[i]);
    r.filter_label = m->bios_text ? m->bios_text : "BIOS image";
  } else {
    r.filters = {"*.bin", "*.rom"};
    r.filter_label = "BIOS image (.bin .rom)";
  }
  if (m && m->settings.bios_path[0]) r.start_path = m->settings.bios_path;
  r.on_done = [m](const char *path) {
    if (path) launcher_model_request_bios_path(m, path);
  };
  ui_pick(m, std::move(r));
}

void draw_system_controls(LauncherModel *m, const LauncherTheme *theme) {
  const LauncherTheme &th = *theme;
  eyebrow_tracked(t("SYSTEM"));
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(14, 8));
  ImGui::TextColored(col(th.text_muted), "%s", t("BIOS"));
  ImGui::SameLine(0, th.gap_small);
  if (m->bios_name && *m->bios_name)
    draw_named_bios(m, th);
  else
    draw_console_bios(m, th);
  ImGui::PopStyleVar();
}

void panel_system_draw(LauncherModel *m, const LauncherTheme *theme) {
  begin_fit_child("system", 0, true);
  draw_system_controls(m, theme);
  end_fit_child();
}

