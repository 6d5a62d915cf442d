// Widescreen layer policies: how a background layer fills the side columns
// (clamp, mirror, repeat, stretch, world mirror, elastic maps), and the setters
// that configure them.
#pragma once
#include <cstdint>

#include "hw/ppu.h"

// Merges of a layer drawn into a scratch line buffer; dst[x] takes the chosen
// source entry only where dst[x] is smaller.
void PpuMergePaddedBackground(const Ppu *ppu, uint16_t *dst, const uint16_t *src, int repeat,
                              int band);
void PpuMergeWorldMirroredBackground(const Ppu *ppu, uint16_t *dst, const uint16_t *src, int left,
                                     int right, int hscroll);
void PpuMergeElasticBackground(const Ppu *ppu, uint16_t *dst, const uint16_t *src,
                               const ElasticSegment *segments, int count);
void PpuMergeStretchedBackground(const Ppu *ppu, uint16_t *dst, const uint16_t *src);

// Setters of the layer policies: plain stores, layer 0-3 (BG1-BG4).
void PpuSetWidescreenLayerClamp(Ppu *ppu, uint8_t bits);
void PpuSetWidescreenLayerMirror(Ppu *ppu, uint8_t bits);
void PpuSetWidescreenLayerRepeat(Ppu *ppu, uint8_t bits);
void PpuSetWidescreenWindowExpansion(Ppu *ppu, uint8_t expansion, uint8_t mode);
void PpuSetWidescreenLayerClampBand(Ppu *ppu, uint8_t layer, uint8_t start, uint8_t end);
void PpuSetWidescreenLayerRepeatBand(Ppu *ppu, uint8_t layer, uint8_t start, uint8_t end);
void PpuSetWidescreenLayerStretchBand(Ppu *ppu, uint8_t layer, uint8_t start, uint8_t end);
void PpuSetWidescreenLayerViewportInset(Ppu *ppu, uint8_t layer, uint8_t left, uint8_t right);
void PpuSetWidescreenLayerAnchorBand(Ppu *ppu, uint8_t layer, uint8_t lineStart, uint8_t lineEnd,
                                     uint8_t colStart, uint8_t colEnd);
void PpuSetWidescreenLayerAnchorBandSlot(Ppu *ppu, uint8_t slot, uint8_t layer, uint8_t lineStart,
                                         uint8_t lineEnd, uint8_t colStart, uint8_t colEnd);
void PpuSetWidescreenLayerWorldMirrorBand(Ppu *ppu, uint8_t layer, uint8_t lineStart,
                                          uint8_t lineEnd, uint16_t left, uint16_t right);
void PpuSetWidescreenLayerWorldMirrorBandSlot(Ppu *ppu, uint8_t slot, uint8_t layer,
                                              uint8_t lineStart, uint8_t lineEnd, uint16_t left,
                                              uint16_t right);
void PpuSetWidescreenLayerElasticBand(Ppu *ppu, uint8_t layer, uint8_t lineStart, uint8_t lineEnd,
                                      const ElasticSegment *segments, uint8_t count);
void PpuSetWidescreenLayerElasticBandSlot(Ppu *ppu, uint8_t slot, uint8_t layer, uint8_t lineStart,
                                          uint8_t lineEnd, const ElasticSegment *segments,
                                          uint8_t count);
// Console columns [a, b) also cover the left side columns and [c, d) the right
// ones; [b, c) stays in place. Returns 1 when the map was installed.
int PpuSetWidescreenLayerElasticSplitBandSlot(Ppu *ppu, uint8_t slot, uint8_t layer,
                                              uint8_t lineStart, uint8_t lineEnd, int16_t a,
                                              int16_t b, int16_t c, int16_t d);
// VIDIDUDURAV_WS_EXTRA read once: -1 when unset or empty, else the decimal
// value, at most 272.
int PpuWsExtraOverride();
