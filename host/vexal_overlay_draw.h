// Software drawing for the panels shown over or beside the game picture:
// rectangles, discs, 8x8 text, controller-button icons, a nearest-neighbour
// frame scaler and an alpha-blending panel blitter. Stateless; every function
// draws into a caller-owned surface of 32-bit ARGB pixels and clips each write.
//
// Shape functions take (pixels, width, height) with rows packed (pitch = width).
// The scaler and the blitters take an explicit row pitch in bytes.
#pragma once
#include <cstdint>

// Background colour of the overlay panels (and the inside of button icons).
inline constexpr uint32_t kVexalOvlPanelColor = 0xff171b25u;
// Customary colours of the console's face buttons.
inline constexpr uint32_t kVexalOvlButtonA = 0xff6be06bu;
inline constexpr uint32_t kVexalOvlButtonX = 0xff5fa8ffu;
inline constexpr uint32_t kVexalOvlButtonB = 0xffff6b6bu;

void vexal_ovl_fill_rect(uint32_t *px, int width, int height, int x, int y, int w, int h,
                         uint32_t color);
void vexal_ovl_stroke_rect(uint32_t *px, int width, int height, int x, int y, int w, int h,
                           uint32_t color);
void vexal_ovl_fill_disc(uint32_t *px, int width, int height, int cx, int cy, int r,
                         uint32_t color);
void vexal_ovl_draw_char(uint32_t *px, int width, int height, int x, int y, char c, uint32_t color,
                         int scale);
void vexal_ovl_draw_text(uint32_t *px, int width, int height, int x, int y, const char *text,
                         uint32_t color, int scale);
// Ring icon of 19x19 pixels at (x, y) with the letter in the middle.
void vexal_ovl_draw_button(uint32_t *px, int width, int height, int x, int y, char letter,
                           uint32_t color);

void vexal_ovl_upscale_frame(uint32_t *dst, int dst_pitch, int dst_w, int dst_h,
                             const uint32_t *src, int src_pitch, int src_w, int src_h);
void vexal_ovl_blit_panel_rect(uint32_t *dst, int dst_pitch, int dst_w, int dst_h,
                               const uint32_t *panel, int panel_w, int panel_h, int x, int y, int w,
                               int h);
// Fits the panel into the destination, aspect kept and centred.
void vexal_ovl_blit_panel(uint32_t *dst, int dst_pitch, int dst_w, int dst_h, const uint32_t *panel,
                          int panel_w, int panel_h);
