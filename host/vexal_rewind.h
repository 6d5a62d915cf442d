// Rewind: a ring of in-memory save states taken every few frames, each with a
// thumbnail of the picture, and a strip drawn in software (512 by 176) through
// which the player steps back and resumes from a kept moment. The host
// configures it once, calls vexal_rewind_note_frame after every emulated frame
// and vexal_rewind_note_framebuffer with every finished picture, and opens,
// steps, commits or closes the strip from its input handling. Main thread only.
//
// Environment: VIDIDUDURAV_REWIND ("0..." turns it off), VIDIDUDURAV_REWIND_DEPTH
// (4 to 240 snapshots), VIDIDUDURAV_REWIND_INTERVAL (1 to 60 frames).
#pragma once
#include <cstdint>

inline constexpr int kVexalRewindStripW = 512;
inline constexpr int kVexalRewindStripH = 176;

int vexal_rewind_set_defaults(int allowed, int depth, int interval);
void vexal_rewind_configure();
void vexal_rewind_shutdown();
int vexal_rewind_enabled();
void vexal_rewind_note_frame();
void vexal_rewind_note_framebuffer(const uint32_t *pixels, int w, int h);
int vexal_rewind_open();
int vexal_rewind_is_open();
int vexal_rewind_step(int direction);
float vexal_rewind_selected_seconds();
void vexal_rewind_commit();
void vexal_rewind_close();
int vexal_rewind_overlay_image(const uint32_t **pixels, int *w, int *h);

// Queries for the host's display and for tests.
int vexal_rewind_depth();
int vexal_rewind_interval();
int vexal_rewind_count();
int vexal_rewind_selected();
// The strip's time label for an age in seconds ("-%d.%dS", tenths rounded,
// carried into the seconds); returns its length.
int vexal_rewind_time_label(float seconds, char *out, int size);
// Bytes of one measured snapshot (0 = not measured yet).
uint64_t vexal_rewind_snapshot_size();
