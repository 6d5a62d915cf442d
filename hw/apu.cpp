// Audio unit: record lifecycle and the direct port paths only so far.
#include "hw/apu.h"

#include <cstdlib>

Apu *apu_init() { return static_cast<Apu *>(calloc(1, sizeof(Apu))); }
void apu_free(Apu *apu) { free(apu); }
void apu_reset(Apu *apu) {
  if (apu) apu->cycles = 0;
}
void apu_saveload(Apu *, SaveLoadInfo *) {}
uint8_t apu_cpuRead(Apu *apu, uint16_t address) { return apu->ram[address]; }
void apu_cpuWrite(Apu *apu, uint16_t address, uint8_t value) { apu->ram[address] = value; }
void apu_cycle(Apu *apu) {
  if (!apu) return;
  apu->cycles++;
  apu->apuCycles++;
}
void apu_writePortNow(Apu *apu, uint8_t port, uint8_t value) { apu->inPorts[port & 3] = value; }
bool apu_schedulePortWrite(Apu *apu, uint8_t port, uint8_t value, uint64_t) {
  apu->inPorts[port & 3] = value;
  return true;
}
uint32_t apu_portQueueDepth(const Apu *apu) { return apu->queueTail - apu->queueHead; }
void apu_clearPortQueue(Apu *apu) { apu->queueHead = apu->queueTail = 0; }
bool apu_runToGuestCycle(Apu *, uint64_t, uint64_t) { return true; }
bool apu_runUntilPortQueueEmpty(Apu *, uint64_t) { return true; }
bool apu_waitForTransferReady(Apu *, uint8_t, uint8_t, uint64_t) { return false; }
bool apu_finishHleTransfer(Apu *, uint16_t, uint64_t) { return false; }
