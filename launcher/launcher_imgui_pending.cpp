// Plain stand-ins for the declarations of launcher_imgui_pending.h.
#include "launcher/launcher_imgui_pending.h"

#include <SDL.h>

#include <algorithm>

#include "launcher/launcher_platform.h"
#include "launcher/launcher_settings_ops.h"

int s_automap_i = -1;

const char *settings_pad_button_label(int b) {
  if (b == SDL_CONTROLLER_BUTTON_BACK) return "select";
  const char *n = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(b));
  return n ? n : "button";
}

void draw_settings(LauncherModel *, const LauncherTheme *) {}
bool g_settings_two_col = false;

namespace {
void row_label(const LauncherTheme *th, const char *label, float control_w) {
  ImGui::AlignTextToFramePadding();
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(th->text_muted.r, th->text_muted.g,
                                              th->text_muted.b, th->text_muted.a));
  ImGui::TextUnformatted(launcher_i18n_text(label));
  ImGui::PopStyleColor();
  ImGui::SameLine(0, std::max(th->gap_small, ImGui::GetContentRegionAvail().x - control_w));
}

int combo_row(const LauncherTheme *th, const char *label, const char *id,
              const char *const *choices, int count, int current) {
  row_label(th, label, 150);
  ImGui::SetNextItemWidth(150);
  int chosen = -1;
  if (ImGui::BeginCombo(id, current >= 0 && current < count ? launcher_i18n_text(choices[current])
                                                            : "")) {
    for (int i = 0; i < count; i++)
      if (ImGui::Selectable(launcher_i18n_text(choices[i]), i == current)) chosen = i;
    ImGui::EndCombo();
  }
  return chosen;
}
}  // namespace

void row_window_scale(LauncherModel *m, const LauncherTheme *th) {
  static const char *const kScaleChoices[] = {"1x", "2x", "3x", "4x", "5x", "6x"};
  const int i = combo_row(th, "Window scale", "##window_scale", kScaleChoices, 6,
                          m->settings.window_scale - 1);
  if (i >= 0) launcher_model_set_scale(m, i + 1);
}

void row_fullscreen(LauncherModel *m, const LauncherTheme *th) {
  static const char *const kFullscreenChoices[] = {"Off", "Borderless", "Exclusive"};
  const int i = combo_row(th, "Fullscreen", "##fullscreen", kFullscreenChoices, 3,
                          m->settings.fullscreen);
  if (i >= 0) launcher_model_set_fullscreen(m, i);
}

void row_run_ahead(LauncherModel *m, const LauncherTheme *th) {
  static const char *const kRunAheadChoices[] = {"Off", "1 frame", "2 frames", "3 frames",
                                                 "4 frames"};
  const int i = combo_row(th, "Run-ahead", "##run_ahead", kRunAheadChoices, 5,
                          m->settings.run_ahead);
  if (i >= 0) launcher_model_set_run_ahead(m, i);
}

void draw_aspect_row(LauncherModel *m, const LauncherTheme *th) {
  if (!m->aspect_mask && !m->view_mode_count) return;
  row_label(th, m->aspect_row_label && *m->aspect_row_label ? m->aspect_row_label : "Aspect ratio",
            180);
  ImGui::PushID("aspect_ratio");
  if (ImGui::Button(launcher_model_aspect_label(m), ImVec2(180, 30))) launcher_model_cycle_aspect(m);
  ImGui::PopID();
  if (m->aspect_row_hint && *m->aspect_row_hint && ImGui::IsItemHovered())
    ImGui::SetTooltip("%s", m->aspect_row_hint);
}
void draw_assist_tools(LauncherModel *, const LauncherTheme *) {}

void ui_pick_file(LauncherModel *, const char *, const std::vector<std::string> &, const char *,
                  PickCallback on_pick) {
  if (on_pick) on_pick(nullptr);
}

bool g_native_picker_failed = false;

void ui_pick(LauncherModel *, PickRequest request) {
  if (request.on_pick) request.on_pick(nullptr);
}
void open_builtin_picker(LauncherModel *, PickRequest &&request) {
  if (request.on_pick) request.on_pick(nullptr);
}

void ui_pick_folder(LauncherModel *, const char *, PickCallback on_pick) {
  if (on_pick) on_pick(nullptr);
}

bool builtin_picker_open() {
  return false;
}
bool builtin_picker_embedded() {
  return false;
}
void draw_builtin_rom_picker_contents(LauncherModel *, const LauncherTheme *, bool) {}
