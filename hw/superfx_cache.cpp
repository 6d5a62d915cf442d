// The GSU's memory side: its bus, the clock step that lands the ROM latch and
// the buffered RAM write, and opcode fetch through the 512-byte cache.
#include <cstring>

#include "hw/superfx_internal.h"

namespace gsu {

uint8_t bus_read(const SuperFx *g, uint32_t address24) {
  const uint32_t bank = (address24 >> 16) & 0xFF;
  const uint32_t address = address24 & 0xFFFF;
  if (bank <= 0x5F) {
    if (!g->rom || !g->rom_size) return 0;
    const uint32_t offset = bank <= 0x3F ? (bank & 0x3F) * 0x8000u + (address & 0x7FFF) : address;
    return g->rom[offset & g->rom_mask];
  }
  if (bank == 0x70 || bank == 0x71) {
    if (!g->ram || !g->ram_size) return 0;
    return g->ram[((bank & 1) << 16 | address) & g->ram_mask];
  }
  return 0;
}

void bus_write(SuperFx *g, uint32_t address24, uint8_t value) {
  const uint32_t bank = (address24 >> 16) & 0xFF;
  if ((bank != 0x70 && bank != 0x71) || !g->ram || !g->ram_size) return;
  g->ram[((bank & 1) << 16 | (address24 & 0xFFFF)) & g->ram_mask] = value;
}

void finish_rom_latch(SuperFx *g) {
  set_sfr(g, kGsuSfrR, false);
  g->rom_latch = bus_read(g, uint32_t(g->rombr) << 16 | g->r[14].value);
}

void finish_ram_write(SuperFx *g) {
  bus_write(g, 0x700000u + (uint32_t(g->rambr) << 16) + g->ram_write_address, g->ram_write_byte);
}

void schedule_rom_latch(SuperFx *g) {
  set_sfr(g, kGsuSfrR, true);
  g->rom_wait = access_time(g);
}

void ram_write_byte(SuperFx *g, uint16_t address, uint8_t value) {
  settle_ram_write(g);
  g->ram_write_address = address;
  g->ram_write_byte = value;
  g->ram_wait = access_time(g);
}

// The low byte lands after one access time; the high byte stays pending.
void ram_write_word(SuperFx *g, uint16_t address, uint16_t value) {
  ram_write_byte(g, address, uint8_t(value));
  clock(g, access_time(g));
  ram_write_byte(g, uint16_t(address ^ 1), uint8_t(value >> 8));
}

uint8_t ram_read_byte(SuperFx *g, uint16_t address) {
  settle_ram_write(g);
  return bus_read(g, 0x700000u + (uint32_t(g->rambr) << 16) + address);
}

uint16_t ram_read_word(SuperFx *g, uint16_t address) {
  const uint8_t lo = ram_read_byte(g, address);
  return uint16_t(lo | ram_read_byte(g, uint16_t(address ^ 1)) << 8);
}

void invalidate_cache(SuperFx *g) {
  memset(g->cache_valid, 0, sizeof g->cache_valid);
}

uint8_t fetch_slow(SuperFx *g, uint16_t address) {
  const uint16_t offset = uint16_t(address - g->cbr);
  if (offset < 512) {
    const unsigned line = offset >> 4;
    if (!g->cache_valid[line]) {
      const uint32_t bank = uint32_t(g->pbr) << 16;
      for (unsigned i = 0; i < 16; i++) {
        clock(g, access_time(g));
        g->cache[line * 16 + i] = bus_read(g, bank | uint16_t(g->cbr + line * 16 + i));
      }
      g->cache_valid[line] = 1;
    }
    clock(g, g->clsr ? 1 : 2);
    return g->cache[offset];
  }
  if (g->pbr <= 0x5F) {
    settle_rom_latch(g);
  } else {
    settle_ram_write(g);
  }
  clock(g, access_time(g));
  return bus_read(g, uint32_t(g->pbr) << 16 | address);
}

}  // namespace gsu
