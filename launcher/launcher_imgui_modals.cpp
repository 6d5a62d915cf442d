#include "launcher/launcher_imgui_modals.h"

#include <imgui.h>

#include "launcher/launcher_imgui_browser.h"
#include "launcher/launcher_model_input.h"
#include "launcher/launcher_platform.h"
#include "launcher/launcher_settings_ops.h"

namespace {
constexpr ImGuiWindowFlags kModalFlags =
    ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;
}  // namespace

bool modal_slot_free(const char *name) {
  return !ImGui::IsPopupOpen(name) && !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
}

bool begin_flag_modal(const char *name, bool flag) {
  if (flag && modal_slot_free(name)) {
    const ImGuiViewport *vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(
        ImVec2(vp->Pos.x + vp->Size.x * 0.5f, vp->Pos.y + vp->Size.y * 0.5f), ImGuiCond_Appearing,
        ImVec2(0.5f, 0.5f));
    ImGui::OpenPopup(name);
  }
  if (!ImGui::BeginPopupModal(name, nullptr, kModalFlags)) return false;
  if (!flag) {
    ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return false;
  }
  return true;
}

namespace {
void wrapped(const char *text, float width) {
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
  ImGui::TextUnformatted(launcher_i18n_text(text));
  ImGui::PopTextWrapPos();
}

void draw_skip_modal(LauncherModel *m) {
  const char *name = "Skip the launcher on boot?";
  if (!begin_flag_modal(name, m->skip_confirm_open != 0)) return;
  wrapped("The launcher will no longer appear - the game boots straight in. Run with "
          "\"--launcher\" or set \"SkipLauncher = 0\" in config.ini to bring it back.",
          420);
  ImGui::Spacing();
  if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(120, 0))) {
    launcher_model_skip_cancel(m);
    ImGui::CloseCurrentPopup();
  }
  ImGui::SameLine();
  if (ImGui::Button(launcher_i18n_text("Skip on Boot"), ImVec2(140, 0))) {
    launcher_model_skip_confirm(m);
    ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}

void draw_restore_modal(LauncherModel *m) {
  const char *name = "Restore default settings?";
  if (!begin_flag_modal(name, m->restore_prompt_open != 0)) return;
  wrapped("This resets display, audio, controller, and launcher choices. Your selected ROM, "
          "SRAM, and save states are not changed.",
          420);
  ImGui::Spacing();
  if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(120, 0))) {
    launcher_model_cancel_restore_defaults(m);
    ImGui::CloseCurrentPopup();
  }
  ImGui::SameLine();
  if (ImGui::Button(launcher_i18n_text("Restore Defaults"), ImVec2(150, 0))) {
    launcher_model_restore_defaults(m);
    ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}

void draw_picker_modal(const LauncherTheme *th) {
  const char *name = "##builtin_picker_modal";
  const bool show = g_picker.open && !g_picker.embedded;
  if (!show) return;
  const ImGuiViewport *vp = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(ImVec2(vp->Pos.x + vp->Size.x * 0.5f, vp->Pos.y + vp->Size.y * 0.5f),
                          ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(ImVec2(720, 0));
  if (!ImGui::IsPopupOpen(name)) ImGui::OpenPopup(name);
  if (ImGui::BeginPopupModal(name, nullptr,
                             ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoTitleBar)) {
    draw_builtin_rom_picker_contents(*th, true);
    ImGui::EndPopup();
  }
}
}  // namespace

void draw_root_modals(LauncherModel *m, const LauncherTheme *th) {
  // The BIOS, build-optimisation, setup and netplay dialogs belong to hosts
  // that build from disc images or offer netplay; this program's hosts offer
  // neither, so the model holds no request for them.
  draw_picker_modal(th);
  draw_skip_modal(m);
  draw_restore_modal(m);
}
