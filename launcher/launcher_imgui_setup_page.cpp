#include "launcher/launcher_imgui_setup_page.h"

#include <cstdio>
#include <string>

#include "launcher/launcher_imgui_browser.h"
#include "launcher/launcher_imgui_pickers.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_platform.h"
#include "launcher/launcher_setup_jobs.h"

namespace {
// The portable toolchain's home as this build names it. This program builds
// nothing on the player's machine, so the address is a placeholder of the
// build and never reached.
constexpr const char *kToolchainRepo = "cmake-clang-v1";
constexpr const char *kToolchainRepoUrl = "https://toolchains.revoze.invalid/cmake-clang-v1";
constexpr const char *kToolchainReleasesUrl =
    "https://toolchains.revoze.invalid/cmake-clang-v1/releases";

const char *t(const char *text) { return launcher_i18n_text(text); }

// A link-styled text whose tooltip shows its address; a click copies the
// address to the clipboard (the launcher starts no browser).
void link(const LauncherTheme &th, const char *label, const char *url) {
  ImGui::TextColored(setup_col(th.accent), "%s", label);
  if (ImGui::IsItemHovered()) {
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    ImGui::SetTooltip("%s", url);
  }
  if (ImGui::IsItemClicked()) ImGui::SetClipboardText(url);
}

void spacer(float h) { ImGui::Dummy(ImVec2(0, h)); }
}  // namespace

void setup_wrapped(const ImVec4 &colour, const char *text) {
  ImGui::PushStyleColor(ImGuiCol_Text, colour);
  ImGui::TextWrapped("%s", text);
  ImGui::PopStyleColor();
}

void setup_tip_any(const char *text) {
  if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("%s", t(text));
}

void setup_status_lines(const LauncherModel *m, const LauncherTheme &th) {
  if (m->job_status[0]) {
    spacer(8);
    setup_wrapped(setup_col(th.good), m->job_status);
  }
  if (m->status_error[0]) {
    spacer(6);
    setup_wrapped(setup_col(th.bad), m->status_error);
  }
  spacer(14);
}

const char *setup_prepare_title(const LauncherModel *m) { return m->setup_texts[0]; }
const char *setup_prepare_note(const LauncherModel *m) { return m->setup_texts[1]; }
const char *setup_prepare_button(const LauncherModel *m) { return m->setup_texts[2]; }
bool setup_prepare_uses_content(const LauncherModel *m) { return (m->setup_flag & 1) != 0; }
bool setup_prepare_is_generate(const LauncherModel *m) { return (m->setup_flag & 2) != 0; }
bool setup_auto_finish(const LauncherModel *m) { return m->setup_requires_prepare != 0; }

void draw_setup_toolchain_page(LauncherModel *m, const LauncherTheme &th) {
  const bool update = m->toolchain_ready && m->toolchain_update_available && !m->toolchain_keep;
  const char *title = m->game_title[0] ? m->game_title : t("this game");
  char text[512];
  ImGui::TextColored(setup_col(th.accent), "%s", t(update ? "Toolchain update" : "Build tools"));
  snprintf(text, sizeof text,
           t(update ? "%s found a newer portable cmake/clang pack. Update now (recommended), keep "
                      "your current install for this session, or install from an offline zip."
                    : "%s builds game sources on your machine. Install the portable cmake/clang "
                      "pack (cmake-clang-v1), or provide a matching zip for offline setup."),
           title);
  setup_wrapped(setup_col(th.text_muted), text);
  spacer(12);
  ImGui::TextUnformatted(t("1. Portable toolchain"));
  setup_wrapped(setup_col(th.text_muted),
                t("Automatic download pulls the latest cmake-clang-v1 release and caches it for "
                  "reuse across titles (no per-game version pin). Uncheck to browse a local zip "
                  "instead (for offline machines, grab a release asset from the repo below)."));
  if (update || m->toolchain_installed_version[0] || m->toolchain_latest_version[0]) {
    spacer(4);
    snprintf(text, 160, t("Installed: %s   Latest: %s"),
             m->toolchain_installed_version[0] ? m->toolchain_installed_version : "—",
             m->toolchain_latest_version[0] ? m->toolchain_latest_version : "—");
    ImGui::TextColored(setup_col(update ? th.bad : th.good), "%s", text);
  }
  spacer(4);
  ImGui::TextColored(setup_col(th.text_muted), "%s", t("Source / manual download:"));
  ImGui::SameLine();
  link(th, kToolchainRepo, kToolchainRepoUrl);
  spacer(6);
  bool download = m->toolchain_download != 0;
  if (ImGui::Checkbox(t(update ? "Download toolchain update##tc"
                               : "Download latest portable toolchain##tc"),
                      &download)) {
    m->toolchain_download = download;
    if (download) m->status_error[0] = 0;
  }
  if (!m->toolchain_download) {
    spacer(8);
    ImGui::TextUnformatted(t("Toolchain zip"));
    snprintf(text, sizeof text,
             t("Select a cmake-clang-v1-*.zip from the %s releases page (the file for your "
               "system)."),
             kToolchainRepo);
    setup_wrapped(setup_col(th.text_muted), text);
    link(th, t("Releases page"), kToolchainReleasesUrl);
    spacer(4);
    const bool have = m->toolchain_zip_path[0] != 0;
    ImGui::TextColored(setup_col(have ? th.good : th.bad), "%s", t(have ? "OK" : "Needed"));
    ImGui::SameLine();
    char cut[512];
    elide_left(have ? m->toolchain_zip_path : t("(none selected)"), 320, cut, sizeof cut);
    ImGui::TextColored(setup_col(have ? th.text : th.text_muted), "%s", cut);
    ImGui::SameLine();
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(12, 6));
    if (ImGui::Button(t("Browse zip…##tc"), ImVec2(128, 32))) {
      PickRequest r;
      r.kind = 0;
      r.title = "Select cmake-clang-v1 toolchain zip";
      r.filters = {"*.zip"};
      r.filter_label = "Toolchain zip archives";
      if (have) r.start_path = m->toolchain_zip_path;
      r.embedded = true;
      r.on_done = [m](const char *path) {
        if (!path) return;
        launcher_copy_text(m->toolchain_zip_path, sizeof m->toolchain_zip_path, path);
        m->status_error[0] = 0;
      };
      ui_pick(m, std::move(r));
    }
    ImGui::PopStyleVar();
  }
  spacer(8);
  setup_status_lines(m, th);
  const bool can = launcher_model_can_advance_toolchain(m) != 0;
  ImGui::BeginDisabled(!can);
  if (ImGui::Button(t(update ? "Update##tc_next" : "Next##tc_next"), ImVec2(140, 34)) && can)
    launcher_model_start_ensure_toolchain(m);
  ImGui::EndDisabled();
  if (!can) setup_tip_any("Enable automatic download or select a toolchain zip");
  if (update) {
    ImGui::SameLine();
    if (ImGui::Button(t("Skip for now##tc_skip"), ImVec2(140, 34)))
      launcher_model_skip_toolchain_update(m);
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip("%s", t("Keep the installed toolchain for this session."));
  }
  ImGui::SameLine();
  if (ImGui::Button(t("Quit"), ImVec2(100, 34))) m->launcher_result = kLauncherResultQuit;
}
