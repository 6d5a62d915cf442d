#include "launcher/launcher_setup_jobs.h"

#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

#include "launcher/launcher_discs.h"
#include "launcher/launcher_model_content.h"

PrepJob g_prep_job;
std::mutex g_prep_lock;

namespace {

void set(char *field, size_t size, const char *text) { launcher_copy_text(field, size, text); }
#define SET(field, text) set(field, sizeof field, text)

const char *or_default(const char *host, const char *fallback) {
  return host && *host ? host : fallback;
}

bool content_chosen(const LauncherModel *m) { return m->rom_chosen && m->rom_path[0]; }
bool has_disc_prepare(const LauncherModel *m) {
  return m->prepare_disc_progress_cb || m->prepare_disc_cb;
}
bool bios_path_needs_prepare(const LauncherModel *m) {
  return m->setup_offered && m->bios_required && m->settings.bios_path[0] && m->bios_needs_prepare;
}

// The common start: the record filled, the worker started (never joined).
bool start_job(LauncherModel *m, int kind, const char *input, const char *title,
               const char *status, int toolchain_mode = 0, const char *zip = nullptr) {
  PrepJob &job = g_prep_job;
  {
    // A worker still busy for a model that went away keeps the record.
    std::lock_guard<std::mutex> lock(g_prep_lock);
    if (job.owner && !job.done) return false;
  }
  memset(&job, 0, sizeof job);
  job.owner = m;
  job.progress = -1;
  job.kind = kind;
  job.toolchain_mode = toolchain_mode;
  if (kind == kPrepJobToolchain && zip)
    SET(job.zip_path, zip);
  else
    SET(job.input_path, input);
  switch (kind) {
    case kPrepJobDisc:
      job.build_cb = m->prepare_disc_progress_cb;
      job.disc_cb = m->prepare_disc_cb;
      break;
    case kPrepJobRebuild: job.build_cb = m->rebuild_cb; break;
    case kPrepJobFmvOptimize: job.build_cb = m->pgo_optimize_cb; break;
    case kPrepJobFmvTiming: job.build_cb = m->fmv_timing_cb; break;
    case kPrepJobToolchain: job.toolchain_cb = m->toolchain_ensure_cb; break;
    case kPrepJobBios: job.bios_cb = m->bios_prepare_cb; break;
  }
  m->job_running = 1;
  m->job_phase = 0;
  m->job_progress = -1;
  m->status_error[0] = 0;
  if (title) SET(m->job_title, title);
  SET(m->job_status, status);
  try {
    std::thread(prep_thread_main, &job).detach();
  } catch (const std::system_error &) {
    m->job_running = 0;
    SET(m->status_error, "Failed to start prepare thread.");
    m->job_status[0] = 0;
    job.owner = nullptr;
    return false;
  }
  return true;
}

void wizard_return(LauncherModel *m) {
  if (m->bios_regen_requested || m->setup_requires_prepare) {
    m->setup_wizard_open = 1;
    m->wizard_advance = 1;
  }
  m->bios_regen_requested = 0;
}

// The preparation route once its entry condition holds.
void bios_route(LauncherModel *m) {
  if (!m->setup_offered) {
    lm_bios_abandon_trial(m);
    m->bios_regen_requested = 0;
    return;
  }
  m->setup_wizard_open = 0;
  m->bios_confirm_open = 0;
  m->bios_prompt_open = 0;
  if (m->bios_prepare_cb && m->settings.bios_path[0]) {
    launcher_model_begin_bios_prepare(m);
    return;
  }
  if (m->toolchain_needed) {
    if (m->toolchain_present_cb && m->toolchain_present_cb(m, 0)) m->toolchain_ready = 1;
    if (!m->toolchain_ready) {
      if (m->bios_regen_requested || m->setup_requires_prepare) {
        m->setup_wizard_open = 1;
        m->wizard_advance = 0;
        m->bios_regen_requested = 0;
      } else {
        lm_bios_abandon_trial(m);
      }
      return;
    }
  }
  if (content_chosen(m) && has_disc_prepare(m)) {
    lm_persist_setup_sidecars(m);
    char path[512];
    SET(path, m->rom_path);
    launcher_model_start_prepare_disc(m, path);
    return;
  }
  lm_bios_abandon_trial(m);
  m->setup_wizard_open = 1;
  m->wizard_advance = 1;
  m->bios_regen_requested = 0;
}

void start_fmv_job(LauncherModel *m, int kind) {
  const bool pgo = kind == kPrepJobFmvOptimize;
  (pgo ? m->pgo_confirm_open : m->fmv_confirm_open) = 0;
  if (m->job_running || !(pgo ? m->pgo_optimize_cb : m->fmv_timing_cb)) return;
  if (!m->rom_path[0]) {
    SET(m->status_error, pgo ? "Select a disc image before optimizing FMV."
                             : "Select a disc image before applying FMV timing.");
    return;
  }
  char path[512];
  SET(path, m->rom_path);
  if (pgo)
    start_job(m, kind, path, "Optimize FMV Playback",
              or_default(m->pgo_status, "Optimizing FMV (instrument → train → rebuild)…"));
  else
    start_job(m, kind, path, "Apply FMV Timing Opt",
              or_default(m->fmv_timing_status, "Regenerating sources and rebuilding…"));
}

}  // namespace

void prep_progress_cb(PrepJob *job, float fraction, const char *text) {
  if (!job) return;
  std::lock_guard<std::mutex> lock(g_prep_lock);
  job->progress = fraction;
  if (text && *text) SET(job->progress_text, text);
  job->progress_updated = 1;
}

void prep_thread_main(PrepJob *job) {
  // The callback writes the output and message buffers; only this thread
  // touches them until done is published.
  job->output_path[0] = 0;
  job->message[0] = 0;
  int ok = 0;
  const char *missing = nullptr;
  switch (job->kind) {
    case kPrepJobDisc:
      if (job->build_cb)
        ok = job->build_cb(job->input_path, job->output_path, 512, job->message, 256,
                           prep_progress_cb, job);
      else if (job->disc_cb)
        ok = job->disc_cb(job->input_path, job->output_path, 512, job->message, 256);
      else
        missing = "No prepare callback.";
      break;
    case kPrepJobRebuild:
    case kPrepJobFmvOptimize:
    case kPrepJobFmvTiming:
      if (job->build_cb)
        ok = job->build_cb(job->input_path, job->output_path, 512, job->message, 256,
                           prep_progress_cb, job);
      else
        missing = job->kind == kPrepJobRebuild       ? "No rebuild callback."
                  : job->kind == kPrepJobFmvOptimize ? "No PGO optimize callback."
                                                     : "No FMV timing optimize callback.";
      break;
    case kPrepJobToolchain:
      if (job->toolchain_cb)
        ok = job->toolchain_cb(job->toolchain_mode, job->zip_path[0] ? job->zip_path : nullptr,
                               job->message, 256, prep_progress_cb, job);
      else
        missing = "No toolchain ensure callback.";
      break;
    case kPrepJobBios:
      if (job->bios_cb)
        ok = job->bios_cb(job->input_path, job->message, 256, prep_progress_cb, job);
      else
        missing = "No BIOS prepare callback.";
      break;
  }
  job->output_path[sizeof job->output_path - 1] = 0;
  job->message[sizeof job->message - 1] = 0;
  if (missing) SET(job->message, missing);
  std::lock_guard<std::mutex> lock(g_prep_lock);
  job->ok = !missing && ok ? 1 : 0;
  job->done = 1;
}

void launcher_model_start_prepare_disc(LauncherModel *m, const char *path) {
  if (!m || m->job_running || !has_disc_prepare(m) || !path || !*path) return;
  char input[512];
  SET(input, path);
  if (!m->rom_path[0] || strcmp(m->rom_path, input) != 0) launcher_model_set_rom(m, input);
  lm_persist_setup_sidecars(m);
  m->job_title[0] = 0;
  start_job(m, kPrepJobDisc, input, nullptr, "Preparing disc image…");
}

void launcher_model_start_rebuild(LauncherModel *m) {
  if (!m || m->job_running || !m->rebuild_cb) return;
  if (!m->rom_path[0]) {
    SET(m->status_error, "Select a ROM before rebuilding.");
    return;
  }
  m->job_title[0] = 0;
  char path[512];
  SET(path, m->rom_path);
  start_job(m, kPrepJobRebuild, path, nullptr, or_default(m->rebuild_status, "Building game…"));
}

void launcher_model_request_pgo_optimize(LauncherModel *m) {
  if (m && !m->job_running && m->pgo_optimize_cb) m->pgo_confirm_open = 1;
}
void launcher_model_pgo_confirm_cancel(LauncherModel *m) {
  if (m) m->pgo_confirm_open = 0;
}
void launcher_model_pgo_confirm_accept(LauncherModel *m) {
  if (m) start_fmv_job(m, kPrepJobFmvOptimize);
}
void launcher_model_request_fmv_timing_optimize(LauncherModel *m) {
  if (m && !m->job_running && m->fmv_timing_cb) m->fmv_confirm_open = 1;
}
void launcher_model_fmv_timing_confirm_cancel(LauncherModel *m) {
  if (m) m->fmv_confirm_open = 0;
}
void launcher_model_fmv_timing_confirm_accept(LauncherModel *m) {
  if (m) start_fmv_job(m, kPrepJobFmvTiming);
}

void launcher_model_start_ensure_toolchain(LauncherModel *m) {
  if (!m || m->job_running) return;
  auto use_present = [m] {
    m->toolchain_ready = 1;
    SET(m->job_status, "Using existing portable toolchain.");
    m->wizard_advance = 1;
    m->status_error[0] = 0;
  };
  if (!m->toolchain_needed) {
    m->toolchain_ready = 1;
    m->wizard_advance = 1;
    return;
  }
  const bool update = m->toolchain_update_available && !m->toolchain_keep;
  if (m->toolchain_ready && !update) return use_present();
  if (!m->toolchain_ready && !update && m->toolchain_present_cb &&
      m->toolchain_present_cb(m, 0))
    return use_present();
  if (!m->toolchain_ensure_cb) {
    SET(m->status_error, "Toolchain install is not available in this build.");
    return;
  }
  const char *title = update ? "Updating build tools…" : "Installing build tools…";
  if (!m->toolchain_download) {
    if (!m->toolchain_zip_path[0]) {
      SET(m->status_error,
          "Select a cmake-clang-v1 toolchain zip, or enable automatic download.");
      return;
    }
    char zip[512];
    SET(zip, m->toolchain_zip_path);
    start_job(m, kPrepJobToolchain, nullptr, title, "Installing toolchain from zip…", 0, zip);
  } else if (update) {
    start_job(m, kPrepJobToolchain, nullptr, title, "Downloading toolchain update…", 2);
  } else {
    start_job(m, kPrepJobToolchain, nullptr, title, "Downloading portable cmake/clang…", 1);
  }
}

void launcher_model_skip_toolchain_update(LauncherModel *m) {
  if (!m || !m->toolchain_needed || !m->toolchain_ready || !m->toolchain_update_available) return;
  m->toolchain_keep = 1;
  SET(m->job_status, "Keeping current toolchain — continue with BIOS and disc.");
  m->wizard_advance = 1;
  m->status_error[0] = 0;
}

int launcher_model_can_advance_toolchain(const LauncherModel *m) {
  if (!m || !m->toolchain_needed) return 1;
  if (m->job_running) return 0;
  if (m->toolchain_ready && !(m->toolchain_update_available && !m->toolchain_keep)) return 1;
  return m->toolchain_download || m->toolchain_zip_path[0] ? 1 : 0;
}

void launcher_model_begin_bios_prepare(LauncherModel *m) {
  if (!m || m->job_running || !m->bios_prepare_cb || !m->settings.bios_path[0]) return;
  char path[512];
  SET(path, m->settings.bios_path);
  start_job(m, kPrepJobBios, path, or_default(m->bios_prepare_title, "Prepare this BIOS"),
            or_default(m->bios_prepare_status, "Compiling your BIOS for this build…"));
}

void launcher_model_setup_start_bios_regen(LauncherModel *m) {
  if (!m || m->job_running || !launcher_model_can_start_bios_regen(m)) return;
  if (m->setup_wizard_open) m->bios_regen_requested = 1;
  bios_route(m);
}

void launcher_model_bios_play_generate(LauncherModel *m) {
  if (!m || m->job_running) return;
  m->bios_prompt_open = 0;
  bios_route(m);
}

void launcher_model_bios_confirm_accept(LauncherModel *m) {
  if (!m || m->job_running) return;
  m->bios_confirm_open = 0;
  if (!m->bios_switch_pending)
    SET(m->bios_previous_path, m->settings.bios_path);
  SET(m->settings.bios_path, m->bios_proposed_path);
  m->bios_switch_pending = 1;
  launcher_model_refresh_bios_status(m);
  bios_route(m);
}

void launcher_model_poll_prepare_disc(LauncherModel *m) {
  if (!m || !m->job_running) return;
  m->job_phase += 0.02f;
  if (m->job_phase > 1.0f) m->job_phase = 0;
  int kind, ok;
  char output[512], message[256];
  {
    std::lock_guard<std::mutex> lock(g_prep_lock);
    PrepJob &job = g_prep_job;
    if (job.owner != m) return;
    if (job.progress_updated) {
      if (job.progress >= 0) m->job_progress = job.progress;
      if (job.progress_text[0]) SET(m->job_status, job.progress_text);
      job.progress_updated = 0;
    }
    if (!job.done) return;
    kind = job.kind;
    ok = job.ok;
    SET(output, job.output_path);
    SET(message, job.message);
    job.owner = nullptr;
  }
  m->job_running = 0;
  m->job_progress = -1;

  const bool built = ok && output[0];
  switch (kind) {
    case kPrepJobDisc:
      if (built) {
        launcher_model_set_rom(m, output);
        m->status_error[0] = 0;
        if (m->build_after_prepare && m->rebuild_cb) {
          launcher_model_start_rebuild(m);
          return;
        }
        lm_bios_settle_trial(m);
        m->bios_regen_requested = 0;
        m->prepare_done = 1;
        SET(m->job_status, "Disc ready.");
        return;
      }
      break;
    case kPrepJobRebuild:
    case kPrepJobFmvOptimize:
    case kPrepJobFmvTiming:
      if (built) {
        SET(m->built_output_path, output);
        lm_bios_settle_trial(m);
        m->bios_regen_requested = 0;
        lm_persist_setup_sidecars(m);
        m->prepare_done = 1;
        m->status_error[0] = 0;
        if (kind == kPrepJobRebuild)
          SET(m->job_status, or_default(m->build_complete_text, "Build complete."));
        else if (kind == kPrepJobFmvOptimize)
          SET(m->job_status, or_default(m->pgo_complete_text, "FMV optimize complete."));
        else
          SET(m->job_status, or_default(m->fmv_timing_done_text, "FMV timing applied."));
        if (m->relaunch_after_build) {
          SET(m->job_status, kind == kPrepJobRebuild         ? "Build complete — restarting…"
                             : kind == kPrepJobFmvOptimize ? "FMV optimize complete — restarting…"
                                                           : "FMV timing applied — restarting…");
          m->launcher_result = kLauncherResultPlayRelaunch;
        }
        return;
      }
      break;
    case kPrepJobToolchain:
      m->job_title[0] = 0;
      if (ok) {
        SET(m->job_status, "Build tools ready — continue with BIOS and disc.");
        m->toolchain_ready = 1;
        m->toolchain_update_available = 0;
        m->toolchain_keep = 0;
        m->wizard_advance = 1;
        m->status_error[0] = 0;
      } else {
        m->job_status[0] = 0;
        SET(m->status_error, or_default(message, "Toolchain install failed."));
      }
      return;
    case kPrepJobBios:
      m->job_title[0] = 0;
      if (ok) {
        lm_bios_settle_trial(m);
        launcher_model_refresh_bios_status(m);
        m->status_error[0] = 0;
        SET(m->job_status, or_default(m->bios_ready_text, "BIOS ready."));
      } else {
        lm_bios_abandon_trial(m);
        m->job_status[0] = 0;
        SET(m->status_error, or_default(message, "BIOS prepare failed."));
      }
      wizard_return(m);
      return;
  }
  // A disc, build or FMV job that failed or built nothing.
  lm_bios_abandon_trial(m);
  m->job_status[0] = 0;
  static const char *const kFailed[] = {"Disc prepare failed.", "Rebuild failed.", "",
                                        "FMV optimize failed.", "FMV timing apply failed."};
  SET(m->status_error, or_default(message, kFailed[kind]));
  wizard_return(m);
}

int launcher_model_setup_media_confirm_only(const LauncherModel *m) {
  return m && m->setup_offered && !m->setup_requires_prepare && has_disc_prepare(m) ? 1 : 0;
}

int launcher_model_setup_needs_bios_regen(const LauncherModel *m) {
  return m && bios_path_needs_prepare(m) ? 1 : 0;
}

int launcher_model_bios_prepare_available(const LauncherModel *m) {
  return m && m->setup_offered && m->bios_prepare_cb ? 1 : 0;
}

const char *launcher_model_bios_prepare_title(const LauncherModel *m) {
  return or_default(m ? m->bios_prepare_title : nullptr, "Prepare this BIOS");
}

const char *launcher_model_bios_prepare_note(const LauncherModel *m) {
  return or_default(m ? m->bios_prepare_note : nullptr,
                    "This BIOS is not part of the build yet. Preparing it compiles a backend from "
                    "your own image on this machine, once; no disc or rebuild is needed. Or "
                    "switch back to OpenBIOS to play now.");
}

const char *launcher_model_bios_prepare_button(const LauncherModel *m) {
  return or_default(m ? m->bios_prepare_button : nullptr, "Prepare BIOS");
}

const char *launcher_model_setup_bios_regen_blocker(const LauncherModel *m) {
  if (!m || !bios_path_needs_prepare(m)) return nullptr;
  if (m->job_running) return "Wait for the current job to finish";
  if (m->bios_prepare_cb) return nullptr;
  if (!has_disc_prepare(m)) return "Generate is unavailable (project/SDK not found)";
  if (!m->rom_chosen || !m->rom_path[0] || strcmp(m->rom_size_text, "--") == 0)
    return "Select a disc image first";
  const int discs = launcher_model_disc_count(m);
  if (discs > 1 && launcher_model_discs_ready_count(m) < discs)
    return "Locate every disc of the set first";
  if (lm_disc_verdict_forbids(m)) return "Disc image not accepted";
  return nullptr;
}

int launcher_model_can_start_bios_regen(const LauncherModel *m) {
  return m && bios_path_needs_prepare(m) && !launcher_model_setup_bios_regen_blocker(m) ? 1 : 0;
}

int launcher_model_can_finish_setup(const LauncherModel *m) {
  if (!m || m->job_running || !content_chosen(m)) return 0;
  if (m->bios_required && !m->bios_usable) return 0;
  const int discs = launcher_model_disc_count(m);
  if (discs > 1 && launcher_model_discs_ready_count(m) < discs) return 0;
  if (m->setup_requires_prepare && !m->prepare_done) return 0;
  if (m->profile && m->profile->disc_based) {
    if (lm_disc_verdict_forbids(m)) return 0;
    if (m->netplay_enabled && !m->disc_identity.netplay_ready) return 0;
  }
  return 1;
}

void launcher_model_finish_setup(LauncherModel *m) {
  if (!launcher_model_can_finish_setup(m)) return;
  lm_persist_setup_sidecars(m);
  m->setup_wizard_open = 0;
  m->job_status[0] = 0;
  m->status_error[0] = 0;
}
