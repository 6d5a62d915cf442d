// Shared inside the GSU files: its own bus, the clock step with the ROM latch
// and the buffered RAM write, opcode fetch through the cache, the plot unit,
// the instruction step and the enhancement hooks the core calls.
#pragma once
#include <cstdint>

#include "hw/superfx.h"

namespace gsu {

inline uint32_t access_time(const SuperFx *g) {
  return g->clsr ? 5u : 6u;
}

inline bool sfr(const SuperFx *g, uint16_t bit) {
  return (g->sfr & bit) != 0;
}
inline void set_sfr(SuperFx *g, uint16_t bit, bool on) {
  g->sfr = on ? uint16_t(g->sfr | bit) : uint16_t(g->sfr & ~bit);
}

// The GSU's view of the 24-bit bus: ROM in banks $00-$5F, game RAM in $70-$71.
uint8_t bus_read(const SuperFx *g, uint32_t address24);
void bus_write(SuperFx *g, uint32_t address24, uint8_t value);

// Lands the ROM latch or the buffered RAM write once its wait ran out.
void finish_rom_latch(SuperFx *g);
void finish_ram_write(SuperFx *g);

// Charges n master clocks: advances the ROM latch and the buffered RAM write.
inline void clock(SuperFx *g, uint32_t n) {
  if (g->rom_wait) {
    g->rom_wait -= n < g->rom_wait ? n : g->rom_wait;
    if (!g->rom_wait) finish_rom_latch(g);
  }
  if (g->ram_wait) {
    g->ram_wait -= n < g->ram_wait ? n : g->ram_wait;
    if (!g->ram_wait) finish_ram_write(g);
  }
  g->budget -= int64_t(n);
}
void schedule_rom_latch(SuperFx *g);
inline void settle_rom_latch(SuperFx *g) {
  if (g->rom_wait) clock(g, g->rom_wait);
}
inline void settle_ram_write(SuperFx *g) {
  if (g->ram_wait) clock(g, g->ram_wait);
}
void ram_write_byte(SuperFx *g, uint16_t address, uint8_t value);
void ram_write_word(SuperFx *g, uint16_t address, uint16_t value);
uint8_t ram_read_byte(SuperFx *g, uint16_t address);
uint16_t ram_read_word(SuperFx *g, uint16_t address);

// Opcode or operand fetch at address in bank PBR, through the cache.
uint8_t fetch_slow(SuperFx *g, uint16_t address);
inline uint8_t fetch(SuperFx *g, uint16_t address) {
  const uint16_t offset = uint16_t(address - g->cbr);
  if (offset < 512 && g->cache_valid[offset >> 4]) {
    clock(g, g->clsr ? 1 : 2);
    return g->cache[offset];
  }
  return fetch_slow(g, address);
}
void invalidate_cache(SuperFx *g);

// Plot unit.
void plot(SuperFx *g);
uint8_t read_pixel(SuperFx *g);
void flush_line(SuperFx *g, GsuPixelLine &line);
// A pixel of the bitmap in ram as RPIX reads it, without clocks.
uint8_t peek_pixel(const SuperFx *g, const uint8_t *ram, uint32_t ramMask, uint8_t x, uint8_t y);
// Plot and RPIX of a widescreen recording copy.
void wide_plot(SuperFx *g);
uint8_t wide_read_pixel(SuperFx *g);

// One step of the chip: a burn of 6 clocks while stopped, else one instruction.
void step(SuperFx *g);
// The stop instruction's effects (job log, interrupt, enhancement triggers).
void stop(SuperFx *g);
// Runs a copy until it stops; false when the step limit ended it.
bool run_to_stop(SuperFx *g, int limit);

// Enhancement hooks the core calls.
// Consulted before each instruction; true when a hook redirected (step over).
bool check_hooks(SuperFx *g);
void job_started(SuperFx *g);
void service_pending(SuperFx *g);
// What a reset keeps of the enhancement state; clears the rest.
void reset_enhancements(SuperFx *g);
void free_enhancements(SuperFx *g);

// The process-wide job log.
void job_log_start(SuperFx *g);
void job_log_stop(SuperFx *g);
void job_log_forget(const SuperFx *g);

}  // namespace gsu
