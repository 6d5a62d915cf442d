// The composed picture on the host side: the picture buffer the picture unit
// draws into, its current size (256 columns plus the widescreen side columns on
// both sides, by 224 lines), the copy into the renderer's buffer with the
// developer BMP dumps, and the one BMP writer the frame dumps share.
#pragma once
#include <cstdint>
#include <cstdio>

constexpr int kHostPixelsMaxWidth = 800;
constexpr int kHostPixelsMaxHeight = 240;
constexpr int kWsMaxExtra = 95;

// The picture unit's output: room for 800 x 240 pixels, rows g_vexal_width apart.
extern uint32_t g_my_pixels[kHostPixelsMaxWidth * kHostPixelsMaxHeight];
extern int32_t g_vexal_width;
extern int32_t g_vexal_height;
extern uint32_t g_ppu_render_flags;

// Adaptive widescreen: enabled by the Widescreen setting; extra = columns on
// each side (0..95); active while extra != 0.
extern uint8_t g_ws_adaptive_enabled;
extern int32_t g_ws_extra;
extern uint8_t g_ws_active;

// Writes a 32-bit top-down BMP (54-byte header, rows width x 4 bytes) from
// pixels whose rows are pitch bytes apart. false when the file cannot be made
// or a write fails.
bool bmp_write_file(const char *path, const uint32_t *pixels, int pitch, int width, int height);
// The 54-byte header for a width x height picture.
void bmp_header(uint8_t out[54], int width, int height);

// Copies height rows of width pixels from source (rows width x 4 bytes apart)
// into dest (rows pitch bytes apart), then writes the BMP dumps the environment
// asks for (VIDIDUDURAV_FRAME_BMP*).
void RtlWidescreenPresent(uint32_t *dest, int pitch, const uint32_t *source, int width, int height);
// Tests: forget the environment read by the BMP dumps and their progress.
void widescreen_bmp_dump_reset();

// Draws one frame of the game into pixels (pitch bytes a row): side space,
// the game's draw hook into g_my_pixels, the copy, the colour table.
void RtlDrawPpuFrame(uint32_t *pixels, int pitch);
