#include "launcher/launcher_imgui_footer.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <cstring>

#include "launcher/launcher_discs.h"
#include "launcher/launcher_imgui_launch.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_model_input.h"
#include "launcher/launcher_platform.h"
#include "launcher/launcher_settings_ops.h"

namespace {
constexpr float kPlayWidth = 210;
constexpr float kActionHeight = 46;

ImU32 color_u32(const LauncherColor &c, float alpha_scale) {
  return ImGui::GetColorU32(ImVec4(c.r, c.g, c.b, c.a * alpha_scale));
}

const char *noun(const LauncherModel *m) {
  return m->content_noun[0] ? m->content_noun : "ROM";
}

bool bios_missing(const LauncherModel *m) {
  return m->bios_required && !m->bios_usable;
}

bool s_pad_focus_request = false;

// The keys that move the keyboard focus to the footer's first action.
bool focus_key_pressed() {
  const ImGuiIO &io = ImGui::GetIO();
  const bool pad = s_pad_focus_request;
  s_pad_focus_request = false;
  if (io.WantTextInput || ImGui::IsAnyItemActive() ||
      ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel))
    return false;
  if (pad) return true;
  const bool cancel = io.NavInputs[ImGuiNavInput_Cancel] > 0.0f &&
                      io.NavInputsDownDuration[ImGuiNavInput_Cancel] == 0.0f;
  return cancel || ImGui::IsKeyPressed(io.KeyMap[ImGuiKey_Backspace], false);
}

void focus_last_item() {
  ImGui::SetFocusID(ImGui::GetItemID(), ImGui::GetCurrentWindow());
  ImGuiContext &g = *GImGui;
  g.NavDisableHighlight = false;
  g.NavDisableMouseHover = true;
}

void draw_left_control(LauncherModel *m, float left, float row_top) {
  if (m->view == kLauncherViewDashboard) {
    bool skip = m->settings.skip_launcher != 0;
    const float h = ImGui::GetFrameHeight();
    ImGui::SetCursorScreenPos(ImVec2(left, row_top + (kActionHeight - h) * 0.5f));
    if (ImGui::Checkbox(launcher_i18n_text("Skip launcher on boot"), &skip))
      launcher_model_request_skip_toggle(m);
  } else if (m->view == kLauncherViewSettings && launcher_model_can_restore_defaults(m)) {
    ImGui::SetCursorScreenPos(ImVec2(left, row_top + 6));
    if (ImGui::Button(launcher_i18n_text("Restore Defaults"), ImVec2(150, 34)))
      launcher_model_request_restore_defaults(m);
  }
}

void draw_launch_row(LauncherModel *m, float left, float width, float row_top) {
  bool focus_next = focus_key_pressed();
  const float play_x = left + width - kPlayWidth;
  if (m->resume_mode) {
    ImGui::SetCursorScreenPos(ImVec2(play_x - 12 - 170, row_top));
    if (ImGui::Button(launcher_i18n_text("QUIT GAME"), ImVec2(170, kActionHeight)))
      m->launcher_result = kLauncherResultQuit;
    if (focus_next) focus_last_item(), focus_next = false;
  }
  // NETPLAY is offered only with a netplay transport, which this program's
  // hosts do not give.
  if (m->view == kLauncherViewNetplayMode) return;
  // A BIOS that blocks play keeps PLAY enabled so that pressing it explains why.
  const bool can = launcher_model_can_launch(m) || launcher_model_bios_blocks_play(m);
  ImGui::SetCursorScreenPos(ImVec2(play_x, row_top));
  const char *label = launcher_i18n_text(m->resume_mode ? "RESUME" : "PLAY");
  const bool pressed = neon_cta("##play", label, ImVec2(kPlayWidth, kActionHeight), can, true);
  if (focus_next) focus_last_item();
  if (can) ImGui::SetItemDefaultFocus();
  if (!can && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
    char why[512];
    if (footer_play_block_reason(m, why, sizeof why)) {
      ImGui::BeginTooltip();
      ImGui::PushTextWrapPos(ImGui::GetFontSize() * 32.0f);
      ImGui::TextUnformatted(why);
      ImGui::PopTextWrapPos();
      ImGui::EndTooltip();
    }
  }
  if (pressed) footer_play_pressed(m);
}
}  // namespace

void footer_request_focus() {
  s_pad_focus_request = true;
}

bool footer_play_block_reason(const LauncherModel *m, char *buffer, size_t size) {
  if (!m || !buffer || !size) return false;
  buffer[0] = 0;
  if (launcher_model_can_launch(m)) return false;
  if (m->bios_name && bios_missing(m)) {
    snprintf(buffer, size, launcher_i18n_text("Select the %s first"), m->bios_name);
  } else if (bios_missing(m)) {
    launcher_copy_text(
        buffer, size,
        launcher_i18n_text("Select a valid BIOS first (or Use OpenBIOS when this build allows it)."));
  } else if (!m->rom_chosen || !strcmp(m->rom_size_text, "--")) {
    snprintf(buffer, size, launcher_i18n_text("Select a valid %s first"), noun(m));
  } else if (m->profile && m->profile->disc_based) {
    snprintf(buffer, size, launcher_i18n_text("Select a verified %s first"), noun(m));
  } else if (m->job_running) {
    launcher_copy_text(buffer, size, launcher_i18n_text("Wait for the current setup job to finish"));
  } else if (m->rom_explanation[0]) {
    char headline[64];
    launcher_model_rom_headline(m, headline, sizeof headline);
    snprintf(buffer, size, "%s\n%s", headline, m->rom_explanation);
  } else {
    snprintf(buffer, size, launcher_i18n_text("Select a valid %s first"), noun(m));
  }
  return true;
}

void footer_play_pressed(LauncherModel *m) {
  if (!m) return;
  if (launcher_model_bios_blocks_play(m)) {
    launcher_model_bios_play_prompt(m);
    return;
  }
  if (!launcher_model_prepare_rom_patch(m)) {
    if (m->rom_patch_offered && m->settings.rom_patch_enabled)
      launcher_model_set_view(m, kLauncherViewMods);
    return;
  }
  launch_decision(m);
}

void draw_footer(LauncherModel *m, const LauncherTheme *th) {
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const float w = ImGui::GetContentRegionAvail().x;
  const ImU32 left = color_u32(th->border, 0.2f), right = color_u32(th->heading, 0.7f);
  ImGui::GetWindowDrawList()->AddRectFilledMultiColor(p, ImVec2(p.x + w, p.y + 1.5f), left, right,
                                                      right, left);
  const float row_top = p.y + 23.75f;
  draw_left_control(m, p.x, row_top);
  // The netplay and lobby rows belong to hosts with a netplay transport.
  if (m->view != kLauncherViewNetplay && m->view != kLauncherViewLobby)
    draw_launch_row(m, p.x, w, row_top);
  ImGui::SetCursorScreenPos(ImVec2(p.x, row_top + kActionHeight));
  ImGui::Dummy(ImVec2(0, 0));
}
