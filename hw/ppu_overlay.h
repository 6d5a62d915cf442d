// Overlay surfaces: a host or plug-in can have one background layer or the
// objects of a screen rectangle copied, line by line, into a 32-bit surface of
// its own, and optionally cut out of the normal picture.
#pragma once
#include <cstdint>

#include "hw/ppu.h"

// Slot 0-4; null pixels unbinds. Pitch 1024-3200 bytes, a multiple of 4.
int PpuBindOverlaySurface(Ppu *ppu, int slot, uint32_t *pixels, uint32_t pitch);
int PpuSetOverlayCapture(Ppu *ppu, int slot, int x, int y, int w, int h, int cut);
int PpuSetOverlayOamRange(Ppu *ppu, int first, int count);
void PpuClearOverlayCaptures(Ppu *ppu);
void PpuClearOverlayBindings(Ppu *ppu);
// Writes row line - 1 of a slot's surface from its line buffer.
void PpuWriteOverlayRenderLine(Ppu *ppu, int slot, int line);

// Composer helpers.
// Slot is bound, its rectangle valid and host row `row` inside it.
bool ppu_overlayActive(const Ppu *ppu, int slot, int row);
// Clears row line - 1 of every bound surface.
void ppu_overlayClearRows(Ppu *ppu, int line);
// Buffer a background layer draws into: its cleared per-layer buffer while its
// capture is active on line - 1, else `target`.
uint16_t *ppu_overlayLayerTarget(Ppu *ppu, int layer, int line, uint16_t *target);
// After drawing into `drawn`: when it is the per-layer buffer, writes the
// surface row (main pass, line above 0) and merges it into `target` by rank.
void ppu_overlayLayerMerge(Ppu *ppu, int layer, int line, int sub, const uint16_t *drawn,
                           uint16_t *target);
// Capture record of a sprite on host row `row`, or null when its pixels are
// not captured.
const PpuOverlayCapture *ppu_overlayObjectCapture(const Ppu *ppu, int sprite, int row);
