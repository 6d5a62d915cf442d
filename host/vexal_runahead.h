// Run-ahead: after each real frame the machine is saved as a rollback
// snapshot, up to four more frames run with the same input, the picture of
// the last of them is presented and the snapshot is restored, so the game
// advances one frame per host frame while the screen shows a few frames ahead.
// The host supplies a capture callback that decides which picture is
// presented. Main thread only.
//
// Environment: VIDIDUDURAV_RUNAHEAD (0 to 4 frames).
#pragma once
#include <cstdint>

// Called with present 0 right after the real frame when speculative frames
// follow (its picture is not to be shown), and with present 1 right after the
// frame whose picture is to be shown has run.
typedef void (*VexalRunaheadCaptureFn)(void *context, int present);

void vexal_runahead_configure();
void vexal_runahead_set_frames(int count);
int vexal_runahead_frames();
void vexal_runahead_set_capture(VexalRunaheadCaptureFn fn, void *context);
int vexal_runahead_active();
void vexal_runahead_shutdown();
// One host frame with run-ahead; 0 when the caller must run it normally.
int vexal_runahead_run_frame(uint32_t pad);

// Back to the start-up state (off, no callback, warnings forgotten).
void vexal_runahead_reset();
