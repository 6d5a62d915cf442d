// Audio unit: record lifecycle only so far.
#include "hw/apu.h"

#include <cstdlib>

struct Apu {
  uint64_t cycles;
};

Apu *apu_init() { return static_cast<Apu *>(calloc(1, sizeof(Apu))); }
void apu_free(Apu *apu) { free(apu); }
void apu_reset(Apu *apu) {
  if (apu) apu->cycles = 0;
}
void apu_saveload(Apu *, SaveLoadInfo *) {}
void apu_cycle(Apu *apu) {
  if (apu) apu->cycles++;
}
