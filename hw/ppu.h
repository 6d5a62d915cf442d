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
