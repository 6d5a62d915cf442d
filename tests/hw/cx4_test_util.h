// A CX4 on a synthetic cartridge for tests: 1 MiB of ROM that holds the
// hand-assembled program words, 8 KiB of game RAM, and the main CPU's register
// writes that load and start a program.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "hw/cx4.h"

// Master clocks that give the chip exactly n cycles from a remainder of 0
// (rounded up, so a sync of that length grants at least n cycles).
inline uint64_t cx4_master_for(uint64_t cycles) {
  return (cycles * 21477272 + 19999999) / 20000000;
}

struct Cx4Rig {
  std::vector<uint8_t> rom;
  std::vector<uint8_t> sram;
  Cx4 *c;
  uint64_t now = 0;

  Cx4Rig() : rom(0x100000, 0), sram(0x2000, 0) {
    c = cx4_create(rom.data(), uint32_t(rom.size()), sram.data(), uint32_t(sram.size()));
    cx4_synthesize_data_rom(c);
  }
  ~Cx4Rig() { cx4_destroy(c); }
  Cx4Rig(const Cx4Rig &) = delete;
  Cx4Rig &operator=(const Cx4Rig &) = delete;

  // Program words of bank pb (512 bytes each) with the cache base at ROM $008000,
  // which is ROM offset 0.
  void program(uint32_t pb, std::initializer_list<uint16_t> words, uint32_t at = 0) {
    uint32_t off = pb * 512 + at * 2;
    for (uint16_t w : words) {
      rom[off++] = uint8_t(w);
      rom[off++] = uint8_t(w >> 8);
    }
  }
  void write(uint16_t address, uint8_t value) { cx4_write(c, address, value); }
  uint8_t read(uint16_t address) { return cx4_read(c, address); }
  void set_gpr(int k, uint32_t v) {
    for (int b = 0; b < 3; b++) write(uint16_t(0x7F80 + 3 * k + b), uint8_t(v >> (8 * b)));
  }
  uint32_t gpr(int k) {
    uint32_t v = 0;
    for (int b = 0; b < 3; b++) v |= uint32_t(read(uint16_t(0x7F80 + 3 * k + b))) << (8 * b);
    return v;
  }
  void start(uint16_t pb = 0, uint8_t pc = 0) {
    write(0x7F49, 0x00);
    write(0x7F4A, 0x80);
    write(0x7F4B, 0x00);
    write(0x7F4D, uint8_t(pb));
    write(0x7F4E, uint8_t(pb >> 8));
    write(0x7F4F, pc);
  }
  // Advances the master clock by the given amount and synchronises the chip.
  void run(uint64_t masterClocks) {
    now += masterClocks;
    cx4_sync(c, now);
  }
  // Runs until the program halts (a generous bound for the short test programs).
  void run_to_halt() { run(cx4_master_for(200000)); }
};
