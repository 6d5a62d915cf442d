#include "launcher/launcher_imgui_modals.h"

#include <imgui.h>

#include <cstdio>

#include "launcher/launcher_discs.h"
#include "launcher/launcher_imgui_browser.h"
#include "launcher/launcher_model_input.h"
#include "launcher/launcher_platform.h"
#include "launcher/launcher_settings_ops.h"
#include "launcher/launcher_setup_jobs.h"

namespace {
constexpr ImGuiWindowFlags kModalFlags =
    ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;

// Opens the popup while the flag is set, centred when it appears; true while
// it is drawn (the caller ends it). Closes it in the frame the flag is clear.
bool begin_flag_modal(const char *name, bool flag) {
  if (flag && !ImGui::IsPopupOpen(name)) {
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

void wrapped(const char *text, float width) {
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
  ImGui::TextUnformatted(launcher_i18n_text(text));
  ImGui::PopTextWrapPos();
}

ImVec4 col(const LauncherColor &c) {
  return ImVec4(c.r, c.g, c.b, c.a);
}

void coloured_wrapped(const LauncherColor &c, const char *text, float width) {
  ImGui::PushStyleColor(ImGuiCol_Text, col(c));
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
  ImGui::TextUnformatted(text);
  ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
}

void space(float h) {
  ImGui::Dummy(ImVec2(0, h));
}

// The host can generate and rebuild the game (a build project is present).
bool host_can_build(const LauncherModel *m) {
  return m->rebuild_cb || m->prepare_disc_cb || m->prepare_disc_progress_cb;
}

bool content_chosen(const LauncherModel *m) {
  return m->rom_chosen && m->rom_path[0];
}

// "Selected:" or "Current selection:" with the BIOS file, or OpenBIOS when
// the path is empty; then the last BIOS check's message.
void bios_selection_lines(const LauncherModel *m, const LauncherTheme *th, const char *caption,
                          const char *path, float width) {
  space(8);
  char line[600];
  if (path[0]) {
    ImGui::PushStyleColor(ImGuiCol_Text, col(th->text_muted));
    ImGui::TextUnformatted(launcher_i18n_text(caption));
    ImGui::PopStyleColor();
    ImGui::SameLine();
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
    ImGui::TextWrapped("%s", path);
    ImGui::PopTextWrapPos();
  } else {
    snprintf(line, sizeof line, "%s OpenBIOS", launcher_i18n_text(caption));
    coloured_wrapped(th->text_muted, line, width);
  }
  if (m->bios_status[0]) {
    space(6);
    coloured_wrapped(th->bad, m->bios_status, width);
  }
}

// The first button of both BIOS dialogs: prepare the BIOS when the host can,
// else generate and rebuild (disabled, with the reason, until content is
// chosen and a build project exists). True when pressed.
bool bios_action_button(const LauncherModel *m) {
  space(12);
  if (launcher_model_bios_prepare_available(m))
    return ImGui::Button(launcher_i18n_text(launcher_model_bios_prepare_button(m)),
                         ImVec2(200, 32));
  const bool can = host_can_build(m) && content_chosen(m);
  if (!can) ImGui::BeginDisabled();
  const bool pressed =
      ImGui::Button(launcher_i18n_text("Generate & rebuild\xE2\x80\xA6"), ImVec2(200, 32));
  if (!can) {
    ImGui::EndDisabled();
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
      ImGui::SetTooltip("%s", launcher_i18n_text(
                                  host_can_build(m)
                                      ? "Select a disc image first"
                                      : "Generate is unavailable (project/SDK not found).\nLaunch "
                                        "from Lintel Launcher, or run the game from its source "
                                        "tree (src/current)."));
  }
  return pressed && can;
}

void draw_bios_switch_modal(LauncherModel *m, const LauncherTheme *th) {
  if (!begin_flag_modal("Switch BIOS?", m->bios_confirm_open != 0)) return;
  constexpr float kWrap = 420;
  if (launcher_model_bios_prepare_available(m))
    wrapped(launcher_model_bios_prepare_note(m), kWrap);
  else
    wrapped("This retail BIOS is not compiled into the current build yet. Generate & rebuild "
            "will emit its BIOS C and rebuild the game binary with your current disc and "
            "toolchain. OpenBIOS switches never need this \xE2\x80\x94 use Use OpenBIOS instead.",
            kWrap);
  bios_selection_lines(m, th, "Selected:", m->bios_proposed_path, kWrap);
  if (bios_action_button(m)) launcher_model_bios_confirm_accept(m);
  ImGui::SameLine();
  if (ImGui::Button(launcher_i18n_text("Use OpenBIOS"), ImVec2(130, 32))) {
    launcher_model_bios_confirm_cancel(m);
    launcher_model_request_bios_path(m, "");
  }
  ImGui::SameLine();
  if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(100, 32)))
    launcher_model_bios_confirm_cancel(m);
  ImGui::EndPopup();
}

void draw_bios_play_modal(LauncherModel *m, const LauncherTheme *th) {
  if (!begin_flag_modal("BIOS not ready to Play", m->bios_prompt_open != 0)) return;
  constexpr float kWrap = 440;
  if (launcher_model_bios_prepare_available(m))
    wrapped(launcher_model_bios_prepare_note(m), kWrap);
  else
    wrapped("The selected retail BIOS is not compiled into this build. Generate & rebuild with "
            "it (same disc and toolchain), switch to OpenBIOS to Play without rebuilding, or "
            "cancel and keep the current selection.",
            kWrap);
  bios_selection_lines(m, th, "Current selection:", m->settings.bios_path, kWrap);
  if (bios_action_button(m)) launcher_model_bios_play_generate(m);
  ImGui::SameLine();
  if (ImGui::Button(launcher_i18n_text("Use OpenBIOS"), ImVec2(130, 32)))
    launcher_model_bios_play_use_openbios(m);
  ImGui::SameLine();
  if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(100, 32)))
    launcher_model_bios_play_cancel(m);
  ImGui::EndPopup();
}

// The two FMV build dialogs share one layout: what happens, how long it takes
// (warning colour), what netplay peers need (muted), then start or cancel.
struct BuildConfirm {
  const char *name, *body, *duration, *peers, *start;
  float start_width;
};

bool draw_build_confirm(const BuildConfirm &c, bool open, const LauncherTheme *th, bool *start) {
  *start = false;
  if (!begin_flag_modal(c.name, open)) return false;
  constexpr float kWrap = 460;
  wrapped(c.body, kWrap);
  space(8);
  coloured_wrapped(th->bad, launcher_i18n_text(c.duration), kWrap);
  space(6);
  coloured_wrapped(th->text_muted, launcher_i18n_text(c.peers), kWrap);
  space(12);
  *start = ImGui::Button(launcher_i18n_text(c.start), ImVec2(c.start_width, 32));
  ImGui::SameLine();
  const bool cancel = ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(100, 32));
  ImGui::EndPopup();
  return cancel;
}

void draw_fmv_modals(LauncherModel *m, const LauncherTheme *th) {
  static const BuildConfirm kPgo = {
      "Optimize FMV Playback?",
      "This will rebuild an instrumented binary, run the intro FMV in PGO training mode (video "
      "window open \xE2\x80\x94 do not close or interact with it), then rebuild the game with "
      "those profiles. Existing generated C is reused; the setup wizard is not run.",
      "Expect several minutes. Keep this launcher open until training finishes, then the "
      "optimized binary relaunches.",
      "Each peer may run this independently for rollback netplay. Digests must still match.",
      "Start training", 160};
  static const BuildConfirm kTiming = {
      "Apply FMV Timing Opt?",
      "This regenerates game C from game.toml (including load_charge_batch for VLC leaves), then "
      "rebuilds. It does not disable load-delay and does not run PGO training.",
      "Expect a few minutes for generate + rebuild. The launcher will relaunch the new binary "
      "when done.",
      "Both peers need the same load_charge_batch setting for matching rollback digests.",
      "Generate & rebuild", 180};
  bool start = false;
  if (draw_build_confirm(kPgo, m->pgo_confirm_open != 0, th, &start))
    launcher_model_pgo_confirm_cancel(m);
  else if (start)
    launcher_model_pgo_confirm_accept(m);
  if (draw_build_confirm(kTiming, m->fmv_confirm_open != 0, th, &start))
    launcher_model_fmv_timing_confirm_cancel(m);
  else if (start)
    launcher_model_fmv_timing_confirm_accept(m);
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
  // The BIOS and build-optimisation dialogs serve hosts that build the game
  // from a disc image; this program's host never requests them.
  draw_bios_switch_modal(m, th);
  draw_bios_play_modal(m, th);
  draw_fmv_modals(m, th);
  draw_picker_modal(th);
  draw_skip_modal(m);
  draw_restore_modal(m);
}
