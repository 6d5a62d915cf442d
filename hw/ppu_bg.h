// Background tile layers: one layer of one line into a depth-tagged line buffer.
#pragma once
#include <cstdint>

#include "hw/ppu.h"

void PpuDrawBackground_2bpp(Ppu *ppu, uint16_t *buffer, int y, int sub, int layer, uint16_t zhi,
                            uint16_t zlo);
void PpuDrawBackground_2bpp_mosaic(Ppu *ppu, uint16_t *buffer, int y, int sub, int layer,
                                   uint16_t zhi, uint16_t zlo);
void PpuDrawBackground_4bpp(Ppu *ppu, uint16_t *buffer, int y, int sub, int layer, uint16_t zhi,
                            uint16_t zlo);
void PpuDrawBackground_4bpp_mosaic(Ppu *ppu, uint16_t *buffer, int y, int sub, int layer,
                                   uint16_t zhi, uint16_t zlo);
void PpuDrawBackgroundBig(Ppu *ppu, uint16_t *buffer, int y, int sub, int layer, int bpp,
                          uint16_t zhi, uint16_t zlo, int mosaic);
void PpuDrawBackground_4bpp_opt(Ppu *ppu, int y, int sub, int layer, uint16_t zhi, uint16_t zlo);
void PpuCaptureBackground_4bpp(Ppu *ppu, int y, int sub, int layer);
// Mode 3 BG1: 8 bits per pixel, 8x8 or 16x16 tiles.
void PpuDrawBackground_8bpp(Ppu *ppu, uint16_t *buffer, int y, int sub);

// Policy drawers of modes 0 and 1.
void PpuDrawBackground_4bpp_policy(Ppu *ppu, uint16_t *buffer, int y, int sub, int layer,
                                   uint16_t zhi, uint16_t zlo, int mosaic);
void PpuDrawBackground_2bpp_policy(Ppu *ppu, uint16_t *buffer, int y, int sub, int layer,
                                   uint16_t zhi, uint16_t zlo, int mosaic);

// Span helpers: each span i of `spans` carries a tilemap column offset.
void PpuWindowsSplit(PpuWindows *spans, int16_t *offsets, int x);
void PpuApplyMarginGap(const Ppu *ppu, int layer, PpuWindows *spans, int16_t *offsets);
