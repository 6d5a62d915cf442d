// Raster recorder hooks: recording and replay are not built yet, so the beam's
// calls and the register writes pass through without effect.
#include "hw/ppu.h"

void ppu_rasterFieldBoundary() {}
void ppu_rasterReset() {}
void ppu_rasterRecord(uint16_t, int, uint8_t) {}
