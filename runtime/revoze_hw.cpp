// Register layer: nothing is routed yet; every register reads as open bus.
#include "runtime/revoze_hw.h"

#include "runtime/cpu_state.h"

uint8_t ReadRegOpenBus(uint16_t, uint8_t openBus) { return openBus; }
uint8_t ReadReg(uint16_t address) { return ReadRegOpenBus(address, g_cpu.bus); }
uint16_t ReadRegWord(uint16_t address) {
  uint8_t lo = ReadRegOpenBus(address, g_cpu.bus);
  uint8_t hi = ReadRegOpenBus(uint16_t(address + 1), lo);
  return uint16_t(lo | (hi << 8));
}
void WriteReg(uint16_t, uint8_t) {}
void WriteRegWord(uint16_t address, uint16_t value) {
  WriteReg(address, uint8_t(value));
  WriteReg(uint16_t(address + 1), uint8_t(value >> 8));
}
