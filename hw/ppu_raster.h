// Raster recorder: logs the picture-register writes of a field with their
// scanlines while the guest runs, and replays them line by line at render time
// so that mid-frame register changes land on the right lines. The field
// boundary, reset and record hooks are declared in hw/ppu.h.
#pragma once
#include <cstddef>
#include <cstdint>

#include "hw/ppu.h"

constexpr int kRasterFieldEntries = 4096;

void ppu_rasterBegin(Ppu *ppu);
void ppu_rasterRenderBegin(Ppu *ppu);
void ppu_rasterApplyLine(Ppu *ppu, int line);
// 1 and the value when a $420C write is waiting to start HDMA; else 0.
int ppu_rasterTakeHdmaen(uint8_t *out);
void ppu_rasterRenderEnd(Ppu *ppu);
// JSON description of the recorder; returns the length written.
int ppu_rasterDebugDump(char *buf, size_t size);
// Renumbers a scanline so that a field starts at the beginning of vblank.
int ppu_rasterFieldLine(int line);
