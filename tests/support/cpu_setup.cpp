#include "support/cpu_setup.h"

#include <cstring>
#include <stdexcept>

void test_reset_cpu_and_wram() {
  memset(g_ram, 0, sizeof g_ram);
  cpu_state_init(&g_cpu, g_ram);
}

int32_t test_wram_offset(uint32_t addr24) {
  uint32_t bank = (addr24 >> 16) & 0xFF, addr = addr24 & 0xFFFF;
  if (bank == 0x7E) return int32_t(addr);
  if (bank == 0x7F) return int32_t(0x10000 + addr);
  if (!(bank & 0x40) && addr < 0x2000) return int32_t(addr);
  return -1;
}

static uint32_t must_offset(uint32_t addr24) {
  int32_t off = test_wram_offset(addr24);
  if (off < 0) throw std::out_of_range("not a work-RAM address");
  return uint32_t(off);
}

void wram_put8(uint32_t addr24, uint8_t v) { g_ram[must_offset(addr24)] = v; }
void wram_put16(uint32_t addr24, uint16_t v) {
  wram_put8(addr24, uint8_t(v));
  wram_put8((addr24 & 0xFF0000) | ((addr24 + 1) & 0xFFFF), uint8_t(v >> 8));
}
void wram_put24(uint32_t addr24, uint32_t v) {
  wram_put16(addr24, uint16_t(v));
  wram_put8((addr24 & 0xFF0000) | ((addr24 + 2) & 0xFFFF), uint8_t(v >> 16));
}
uint8_t wram_get8(uint32_t addr24) { return g_ram[must_offset(addr24)]; }
uint16_t wram_get16(uint32_t addr24) {
  return uint16_t(wram_get8(addr24) |
                  (wram_get8((addr24 & 0xFF0000) | ((addr24 + 1) & 0xFFFF)) << 8));
}

void test_set_widths(CpuState *cpu, bool m8, bool x8) {
  cpu->m = m8 ? 1 : 0;
  cpu->x = x8 ? 1 : 0;
  if (x8) {
    cpu->X &= 0xFF;
    cpu->Y &= 0xFF;
  }
  cpu_p_from_flags(cpu);
}
