// Picture unit record and its lifecycle. The register block, memories and the
// line composer grow here.
#pragma once
#include <cstdint>

#include "runtime/saveload.h"

struct Ppu;

extern Ppu *g_ppu;

Ppu *ppu_init();
void ppu_free(Ppu *ppu);
void ppu_reset(Ppu *ppu);
void ppu_saveload(Ppu *ppu, SaveLoadInfo *info);
// Raster recorder hooks the beam calls at the field boundary and on reset.
void ppu_rasterFieldBoundary();
void ppu_rasterReset();

// Register ports: writes to $2100-$2133 and reads of $2134-$213F, by the low
// byte of the address.
void ppu_write(Ppu *ppu, uint8_t reg, uint8_t value);
uint8_t ppu_read(Ppu *ppu, uint8_t reg);
// Who the register write log attributes a write to: 0 CPU, 1 DMA, 2 HDMA.
extern int g_ppu_wlog_src;
