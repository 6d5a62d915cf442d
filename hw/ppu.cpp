// Picture unit: record lifecycle only so far.
#include "hw/ppu.h"

#include <cstdlib>

struct Ppu {
  uint8_t placeholder;
};

Ppu *g_ppu = nullptr;

Ppu *ppu_init() {
  Ppu *ppu = static_cast<Ppu *>(calloc(1, sizeof(Ppu)));
  g_ppu = ppu;
  return ppu;
}
void ppu_free(Ppu *ppu) {
  if (g_ppu == ppu) g_ppu = nullptr;
  free(ppu);
}
void ppu_reset(Ppu *) {}
void ppu_saveload(Ppu *, SaveLoadInfo *) {}
void ppu_rasterFieldBoundary() {}
void ppu_rasterReset() {}

int g_ppu_wlog_src = 0;
void ppu_write(Ppu *, uint8_t, uint8_t) {}
uint8_t ppu_read(Ppu *, uint8_t) { return 0; }
