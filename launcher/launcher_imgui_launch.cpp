#include "launcher/launcher_imgui_launch.h"

#include <imgui.h>

#include <cstdio>
#include <exception>

#include "launcher/launcher_imgui_frame.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_mod_visibility.h"
#include "launcher/launcher_model_content.h"

namespace {
constexpr const char *kFailed = "The mod operation failed.";
constexpr const char *kCallbackThrew = "The mod preparation callback raised an exception.";

bool s_close_when_done = false;

// A failure text into out; a missing or empty one reads as the generic failure.
void copy_failure_text(char *out, size_t size, const char *text) {
  launcher_copy_text(out, size, text && *text ? text : kFailed);
}

// Every failure: the preparation's text, else the job's, goes to the Mods view.
void error_path(LauncherModel *m, LauncherModPreparation *p) {
  const char *text = p->error[0] ? p->error : p->job.error;
  copy_failure_text(m->mod_status_text, sizeof m->mod_status_text, text);
  launcher_model_set_view(m, kLauncherViewMods);
}

// The provider's change counter, or false (with the failure recorded) when it threw.
bool read_revision(LauncherModel *m, LauncherModPreparation *p, const RevozeLauncherCModProvider *pv,
                   const char *rom, uint64_t *revision) {
  try {
    *revision = pv->change_counter(pv->user);
    return true;
  } catch (const std::exception &e) {
    copy_failure_text(p->error, sizeof p->error, e.what());
  } catch (...) {
    copy_failure_text(p->error, sizeof p->error, kCallbackThrew);
  }
  p->observe(pv, rom, 0);
  p->failed = true;
  error_path(m, p);
  return false;
}

bool prepares_ahead(const RevozeLauncherCModProvider *pv) {
  return pv && pv->prepare_in_background && pv->commit && pv->prepare && pv->change_counter;
}
}  // namespace

bool launch_job_running() {
  return s_launch_commit && s_launch_commit->job.active;
}

bool launch_close_when_done() {
  return s_close_when_done;
}

void launch_set_close_when_done(bool on) {
  s_close_when_done = on;
}

void launch_decision(LauncherModel *m) {
  LauncherModPreparation *p = s_launch_commit;
  if (!m || !p || p->job.active) return;
  p->failed = false;
  p->error[0] = 0;
  const RevozeLauncherCModProvider *pv = m->mod_provider;
  if (!pv || !pv->commit) {
    m->mod_status_text[0] = 0;
    m->launcher_result = kLauncherResultPlay;
    return;
  }
  const char *rom = launcher_model_effective_rom_path(m);
  if (m->resume_mode || !pv->prepare_in_background) {
    bool ok = false;
    try {
      ok = pv->commit(pv->user, rom ? rom : "") != 0;
      if (!ok)
        copy_failure_text(p->error, sizeof p->error, pv->error ? pv->error(pv->user) : nullptr);
    } catch (const std::exception &e) {
      copy_failure_text(p->error, sizeof p->error, e.what());
    } catch (...) {
      copy_failure_text(p->error, sizeof p->error, "The mod operation raised an exception.");
    }
    if (ok) {
      m->mod_status_text[0] = 0;
      m->launcher_result = kLauncherResultPlay;
    } else {
      error_path(m, p);
    }
    return;
  }
  if (pv->prepare && pv->change_counter) {
    uint64_t revision = 0;
    if (!read_revision(m, p, pv, rom, &revision)) return;
    if (!p->observe(pv, rom, revision)) return error_path(m, p);
    switch (p->request(pv, rom, true)) {
      case 1:
        m->mod_status_text[0] = 0;
        m->launcher_result = kLauncherResultPlay;
        break;
      case 2:
        break;  // the job's completion launches
      default:
        error_path(m, p);
        break;
    }
    return;
  }
  // A provider that commits in the background but cannot say when it is ready.
  p->launch_when_ready = true;
  LauncherModCommitJob &job = p->job;
  try {
    job.rom_path = rom ? rom : "";
  } catch (const std::exception &e) {
    copy_failure_text(job.error, sizeof job.error, e.what());
    return error_path(m, p);
  }
  job.user_data = pv->user;
  job.error[0] = 0;
  job.ok = false;
  job.commit_fn = pv->commit;
  job.error_fn = pv->error;
  job.done.store(false, std::memory_order_relaxed);
  job.active = true;
  job.start_pending = true;
}

bool launch_completion_check(LauncherModel *m, LauncherPlatform *platform) {
  LauncherModPreparation *p = s_launch_commit;
  if (!p || !p->job.active) return false;
  if (!p->job.finish()) return false;
  if (s_close_when_done || (platform && platform->close_requested)) {
    if (platform) platform->close_requested = 1;
    return true;
  }
  if (!p->job.ok) {
    copy_failure_text(m->mod_status_text, sizeof m->mod_status_text, p->job.error);
    launcher_model_set_view(m, kLauncherViewMods);
    return false;
  }
  m->mod_status_text[0] = 0;
  if (p->launch_when_ready) {
    m->launcher_result = kLauncherResultPlay;
    return true;
  }
  return false;
}

void launch_auto_check(LauncherModel *m, bool ui_busy, bool closing) {
  LauncherModPreparation *p = s_launch_commit;
  if (!m || !p || p->job.active || m->launcher_result || closing || !m->rom_chosen ||
      m->job_running || ui_busy || m->resume_mode)
    return;
  const int v = m->view;
  if (v == kLauncherViewNetplay || v == kLauncherViewLobby || v == kLauncherViewNetplayMode ||
      v == kLauncherViewAccount)
    return;
  const RevozeLauncherCModProvider *pv = m->mod_provider;
  if (!prepares_ahead(pv)) return;
  const char *rom = launcher_model_effective_rom_path(m);
  if (!rom || !*rom) return;
  const bool same = p->observed && p->provider == pv && p->rom_key == rom;
  if (p->failed && same) return;
  uint64_t revision = 0;
  if (!read_revision(m, p, pv, rom, &revision)) return;
  if (same && revision == p->generation) return;
  if (!p->observe(pv, rom, revision)) return error_path(m, p);
  switch (p->request(pv, rom, false)) {
    case 1:
      m->mod_status_text[0] = 0;
      break;
    case 2:
      break;
    default:
      error_path(m, p);
      break;
  }
}

void launch_start_worker(const LauncherPlatform *platform) {
  LauncherModPreparation *p = s_launch_commit;
  if (!p || !p->job.active || !p->job.start_pending) return;
  if (platform && platform->close_requested) s_close_when_done = true;
  p->job.launch();
}

void draw_preparing_window(const LauncherTheme *theme) {
  const ImGuiViewport *vp = ImGui::GetMainViewport();
  draw_crt_background(vp->Pos, vp->Size);
  ImGui::SetNextWindowPos(ImVec2(vp->Pos.x + vp->Size.x * 0.5f, vp->Pos.y + vp->Size.y * 0.5f),
                          ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(ImVec2(420, 0));
  if (theme) ImGui::PushStyleColor(ImGuiCol_WindowBg, theme_color(theme->bg_top));
  ImGui::Begin("Preparing game##launch_commit", nullptr,
               ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
  ImGui::TextUnformatted(launcher_i18n_text("Preparing your game..."));
  ImGui::ProgressBar(-1.0f * float(ImGui::GetTime()), ImVec2(-1, 12), "");
  ImGui::PushTextWrapPos(0);
  ImGui::TextUnformatted(launcher_i18n_text(
      s_close_when_done ? "Closing when preparation finishes."
                        : "Checking and preparing your selected content. Please wait."));
  ImGui::PopTextWrapPos();
  ImGui::End();
  if (theme) ImGui::PopStyleColor();
}
