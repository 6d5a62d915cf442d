// On-screen display over the game picture: a status line (frame rate, turbo),
// a timed toast message and a timed vertical volume bar. State is file-scope
// and main-thread only. The host calls vexal_osd_note_frame once per presented
// frame and either takes the images (vexal_osd_image, vexal_osd_volume_image)
// or lets vexal_osd_draw_sdl draw the status/toast image itself.
#pragma once
#include <cstdint>

struct SDL_Renderer;

int vexal_osd_toggle_fps();
int vexal_osd_fps_visible();
int vexal_osd_set_fps_visible(int visible);
void vexal_osd_note_frame();
float vexal_osd_fps();
void vexal_osd_set_turbo(int turbo);
int vexal_osd_turbo();

void vexal_osd_push(const char *text, int duration_ms);
void vexal_osd_push_slot_saved(int slot);
void vexal_osd_push_slot_loaded(int slot);
void vexal_osd_push_slot_empty(int slot);

void vexal_osd_note_volume(int percent);
int vexal_osd_volume_image(const uint32_t **pixels, int *w, int *h);

int vexal_osd_needs_present();
int vexal_osd_image(const uint32_t **pixels, int *w, int *h);
void vexal_osd_present_done();
void vexal_osd_draw_sdl(SDL_Renderer *renderer);

// Time sources. By default SDL's millisecond ticks and high-resolution
// counter; a host or test may substitute its own (null members keep SDL's).
struct VexalOsdClock {
  uint32_t (*ticks_ms)();
  uint64_t (*counter)();
  uint64_t (*frequency)();
};
void vexal_osd_set_clock(const VexalOsdClock *clock);  // null restores SDL

// Returns the display to its start-up state (nothing shown, meter cleared).
// Releases the cached SDL texture.
void vexal_osd_reset();
