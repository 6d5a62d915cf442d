// Setup jobs: a host's long preparation steps (converting the disc image,
// compiling a BIOS into the build, installing a toolchain, rebuilding, the two
// FMV builds) run one at a time on a worker thread. The worker only calls the
// host's callback and publishes the result in the process-wide job record;
// the UI thread polls it every frame and applies the outcome to the model.
// A host that offers no setup never starts a job.
#pragma once
#include <functional>
#include <mutex>
#include <string>

#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

enum {
  kPrepJobDisc = 0,
  kPrepJobRebuild = 1,
  kPrepJobToolchain = 2,
  kPrepJobFmvOptimize = 3,
  kPrepJobFmvTiming = 4,
  kPrepJobBios = 5,
};

// The one job record. The UI thread fills it before the worker starts and
// reads the result only after seeing done under g_prep_lock; the worker's
// callback writes output_path and message, and the worker publishes ok and
// done (and progress) under the lock.
struct PrepJob {
  LauncherModel *owner;  // null once the result was taken
  char input_path[512];
  char output_path[512];
  char message[256];
  char progress_text[256];
  char zip_path[512];
  float progress;  // -1 unknown
  int kind;
  int toolchain_mode;
  int ok;
  int done;
  int progress_updated;
  // The callback of the job's kind, copied so the worker never reads the model.
  LauncherPrepBuildCb build_cb;
  LauncherPrepDiscCb disc_cb;
  LauncherToolchainEnsureCb toolchain_cb;
  LauncherBiosPrepareCb bios_cb;
};

extern PrepJob g_prep_job;
extern std::mutex g_prep_lock;

// The worker's body and the progress function handed to the callbacks.
void prep_thread_main(PrepJob *job);
void prep_progress_cb(PrepJob *job, float fraction, const char *text);

// Starting jobs; each refuses while a job runs and needs its host callback.
void launcher_model_start_prepare_disc(LauncherModel *model, const char *path);
void launcher_model_start_rebuild(LauncherModel *model);
void launcher_model_request_pgo_optimize(LauncherModel *model);
void launcher_model_pgo_confirm_cancel(LauncherModel *model);
void launcher_model_pgo_confirm_accept(LauncherModel *model);
void launcher_model_request_fmv_timing_optimize(LauncherModel *model);
void launcher_model_fmv_timing_confirm_cancel(LauncherModel *model);
void launcher_model_fmv_timing_confirm_accept(LauncherModel *model);
void launcher_model_start_ensure_toolchain(LauncherModel *model);
void launcher_model_skip_toolchain_update(LauncherModel *model);
int launcher_model_can_advance_toolchain(const LauncherModel *model);
void launcher_model_begin_bios_prepare(LauncherModel *model);
// The BIOS preparation route.
void launcher_model_setup_start_bios_regen(LauncherModel *model);
void launcher_model_bios_play_generate(LauncherModel *model);
// Takes the proposed BIOS on trial and follows the preparation route.
void launcher_model_bios_confirm_accept(LauncherModel *model);
// Once a frame while setup is offered and the wizard is open or a job runs.
void launcher_model_poll_prepare_disc(LauncherModel *model);

// Setup predicates and texts.
int launcher_model_setup_media_confirm_only(const LauncherModel *model);
int launcher_model_setup_needs_bios_regen(const LauncherModel *model);
int launcher_model_bios_prepare_available(const LauncherModel *model);
const char *launcher_model_bios_prepare_title(const LauncherModel *model);
const char *launcher_model_bios_prepare_note(const LauncherModel *model);
const char *launcher_model_bios_prepare_button(const LauncherModel *model);
// Why BIOS preparation cannot start, or null.
const char *launcher_model_setup_bios_regen_blocker(const LauncherModel *model);
int launcher_model_can_start_bios_regen(const LauncherModel *model);
int launcher_model_can_finish_setup(const LauncherModel *model);
void launcher_model_finish_setup(LauncherModel *model);

// The "Setup progress" modal, drawn by the setup wizard screen while a job runs.
void draw_setup_progress_modal(LauncherModel *model, const LauncherTheme *theme);
// The text whole when height_of(text) fits max_height, else its longest
// prefix that, followed by "…", still fits (found by binary search); a cut
// never falls inside a UTF-8 sequence.
std::string launcher_elide_to_height(const std::string &text, float max_height,
                                     const std::function<float(const std::string &)> &height_of);
