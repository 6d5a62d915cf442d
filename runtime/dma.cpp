// DMA unit: record lifecycle only so far.
#include "runtime/dma.h"

#include <cstdlib>

struct Dma {
  VexalConsole *console;
};

Dma *g_dma = nullptr;

Dma *dma_init(VexalConsole *console) {
  Dma *dma = static_cast<Dma *>(calloc(1, sizeof(Dma)));
  if (dma) dma->console = console;
  g_dma = dma;
  return dma;
}
void dma_free(Dma *dma) {
  if (g_dma == dma) g_dma = nullptr;
  free(dma);
}
void dma_reset(Dma *) {}
void dma_saveload(Dma *, SaveLoadInfo *) {}
void dma_load_legacy_block(Dma *, const uint8_t *) {}
void dma_doHdma(Dma *) {}
void dma_initHdma(Dma *) {}
