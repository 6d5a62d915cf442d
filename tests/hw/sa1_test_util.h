// An SA-1 record over test-owned ROM and BW-RAM buffers, with SA-1 code
// assembled into bank $00 of a LoROM-style ROM.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hw/sa1.h"
#include "support/asm816.h"

namespace sa1test {

struct Sa1Rig {
  std::vector<uint8_t> rom;
  std::vector<uint8_t> bwram;
  Sa1 *s = nullptr;

  explicit Sa1Rig(uint32_t romSize = 0x100000, uint32_t bwramSize = 0x2000)
      : rom(romSize, 0), bwram(bwramSize, 0) {
    s = sa1_create(rom.data(), romSize, bwramSize ? bwram.data() : nullptr, bwramSize);
    // The main CPU is off the ROM bus unless a test says otherwise: no waits.
    sa1_set_cpu_bus_address(s, 0x7E0000);
  }
  ~Sa1Rig() { sa1_destroy(s); }
  Sa1Rig(const Sa1Rig &) = delete;
  Sa1Rig &operator=(const Sa1Rig &) = delete;

  // Assembles SA-1 code at a bank-$00 ROM address ($8000-$FFFF).
  void place(uint16_t address, const std::string &source) {
    std::string error;
    const std::vector<uint8_t> code = Asm816::build(source, address, &error);
    ASSERT_FALSE(code.empty()) << error;
    for (size_t i = 0; i < code.size(); i++) rom[(address & 0x7FFF) + i] = code[i];
  }
  // Main-CPU register writes.
  void cpu_write(uint16_t address, uint8_t v) { sa1_cpu_write(s, 0x00, address, v); }
  uint8_t cpu_read(uint8_t bank, uint16_t address, uint8_t openBus = 0x5A) {
    return sa1_cpu_read(s, bank, address, openBus);
  }
  // SA-1-side accesses.
  void write(uint32_t addr24, uint8_t v) { sa1_bus_write(s, addr24, v); }
  uint8_t read(uint32_t addr24) { return sa1_bus_read(s, addr24); }
  // Starts the SA-1 at a bank-$00 address, the way the main CPU does.
  void start(uint16_t pc) {
    cpu_write(0x2203, uint8_t(pc));
    cpu_write(0x2204, uint8_t(pc >> 8));
    cpu_write(0x2200, 0x00);
  }
  void run(uint64_t clocks) { sa1_sync(s, sa1_master_clock(s) + clocks); }
};

}  // namespace sa1test
