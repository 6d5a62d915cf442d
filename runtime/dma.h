// DMA and HDMA unit.
#pragma once
#include <cstdint>

#include "runtime/saveload.h"

struct Dma;
struct VexalConsole;

extern Dma *g_dma;

Dma *dma_init(VexalConsole *console);
void dma_free(Dma *dma);
void dma_reset(Dma *dma);
void dma_saveload(Dma *dma, SaveLoadInfo *info);
// Older save streams (version 7 or lower) carry a 216-byte DMA block: the eight
// channels in their first 208 bytes, dmaWait at 208 and dmaBusy at 212.
void dma_load_legacy_block(Dma *dma, const uint8_t block[216]);
// HDMA transfer of the current line, and the per-frame table reload.
void dma_doHdma(Dma *dma);
void dma_initHdma(Dma *dma);
