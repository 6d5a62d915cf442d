// Whole-line fallback renderer: resolves every column of a line by walking the
// mode's fixed layer and priority order, used when the line composer is off.
#pragma once
#include <cstdint>

#include "hw/ppu.h"

// Writes host row line - 1, columns extraSpace - extraLeft to extraSpace + 255 + extraRight.
void ppu_draw_whole_line_legacy(Ppu *ppu, int line);
// Layer of the visible pixel at x (0-3 BG, 4 object taking part in colour math,
// 6 object of palettes 0-3, 5 backdrop) and its 5-bit channels.
int ppu_resolve_pixel(Ppu *ppu, int x, int line, int sub, int *r, int *g, int *b);
// 1 when x is inside the layer's combined window (0-3 BG, 4 objects, 5 colour),
// with the plain 8-bit window edges.
int ppu_window_contains(const Ppu *ppu, int layer, int x);
// BG3 tilemap entry used by offset-per-tile for a tile column and row.
uint16_t ppu_read_offset(const Ppu *ppu, int column, int row);
// Composer hook: draws the line with this renderer; returns true when it did.
bool ppu_fallbackRenderLine(Ppu *ppu, int line);
