// Launch-time mod preparation: PLAY's launch decision, the synchronous commit,
// the background commit job with its "Preparing game" window, the completion
// check the frame loop runs each pass, and the automatic preparation request
// for providers that prepare mods ahead of PLAY. Failures land in the model's
// mod status line and switch to the Mods view; the launcher stays open.
#pragma once

#include "launcher/launcher_model.h"
#include "launcher/launcher_platform.h"
#include "launcher/launcher_theme.h"

struct LauncherModPreparation;

// True while the run's preparation has a job set up or running.
bool launch_job_running();
// The frame loop's "close once the job ends" flag, read by the Preparing window.
bool launch_close_when_done();
void launch_set_close_when_done(bool on);

// PLAY's decision once PLAY is allowed, the BIOS does not block play and the
// ROM patch is ready: commit at once, or set up the commit job, or report.
void launch_decision(LauncherModel *model);
// A pass's completion check while a job is set up: true when the loop must end
// (quit asked while the job ran, or a successful launch).
bool launch_completion_check(LauncherModel *model, LauncherPlatform *platform);
// The automatic preparation request after a frame was drawn. ui_busy: an
// item is active or a popup is open; closing: the window is being closed.
void launch_auto_check(LauncherModel *model, bool ui_busy, bool closing);
// Starts a pending worker (after the frame was rendered).
void launch_start_worker(const LauncherPlatform *platform);
// The window drawn instead of the root frame while a job runs.
void draw_preparing_window(const LauncherTheme *theme);
