// The frame loop of the main thread: events to commands and controller bits,
// one emulated frame, drawing and presentation (every 16th frame in turbo), the
// battery-save flush and pacing. Also the host commands, the gamepad slots,
// the window scale, the hit test and the adaptive widescreen width.
#pragma once
#include <cstdint>

struct SDL_Window;
struct InputScript;

extern SDL_Window *g_window;
extern uint32_t g_win_flags;  // host window bits (host/sdl_compat.h), initially resizable
extern uint8_t g_current_window_scale;
extern uint8_t g_display_perf;
extern int32_t g_curr_fps;
extern uint8_t g_cursor;

void HandleCommand(int command);
void OpenOneGamepad(int device_index);
void ChangeWindowScale(int delta);
void UpdateAdaptiveWidescreen();
// Installs the hit test (resize frame, Ctrl-drag) on the window.
void frame_loop_install_hit_test(SDL_Window *window);

// Pure pieces of the above.
// Side columns that make 224 lines fill an output of w x h (0..95); -1 when the
// size is not positive.
int ws_extra_for_output(int w, int h);
// Largest integer scale whose window (plus borders) fits the usable area;
// a quarter of the picture may hang over.
int window_scale_largest(int usable_w, int usable_h, int left, int right, int top, int bottom,
                         int width, int height);
int window_scale_step(int current, int delta, int largest);
// Whether a frame is drawn and presented: in turbo only every 16th frame.
bool frame_loop_presents(uint8_t turbo, uint32_t frame);
// Draws the number into pixels (rows pitch bytes apart) with the digit font,
// shadow first.
void frame_loop_draw_fps(uint32_t *pixels, int pitch, int value);

struct FrameLoopOptions {
  InputScript *script;   // may be null
  uint32_t frame_limit;  // 0 = until quit
};
// Runs until a quit event or the frame limit.
void RunFrameLoop(const FrameLoopOptions &options);
