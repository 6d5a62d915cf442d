// The SPC700's view of the audio unit's bus, inlined for the instruction core:
// plain RAM is touched directly, the I/O page $00F0-$00FF and the boot ROM go
// through the audio unit.
#pragma once
#include <cstdint>

#include "hw/apu.h"

// The console's 64-byte SPC700 boot ROM (IPL), mapped at $FFC0-$FFFF.
extern const uint8_t kApuBootRom[64];

uint8_t apu_ioRead(Apu *apu, uint16_t address);
void apu_ioWrite(Apu *apu, uint16_t address, uint8_t value);

inline uint8_t apu_busRead(Apu *apu, uint16_t address) {
  if ((address & 0xFFF0) == 0x00F0) return apu_ioRead(apu, address);
  if (address >= 0xFFC0 && apu->romReadable) return kApuBootRom[address - 0xFFC0];
  return apu->ram[address];
}

inline void apu_busWrite(Apu *apu, uint16_t address, uint8_t value) {
  if ((address & 0xFFF0) == 0x00F0) {
    apu_ioWrite(apu, address, value);
  } else {
    apu->ram[address] = value;
  }
}

struct ApuBus {
  Apu *apu;
  uint8_t read(uint16_t address) { return apu_busRead(apu, address); }
  void write(uint16_t address, uint8_t value) { apu_busWrite(apu, address, value); }
};
