// Helpers to set up g_cpu and work RAM by console address.
#pragma once
#include <cstdint>

#include "runtime/cpu_state.h"

// g_cpu to its power-on values over g_ram, and work RAM cleared.
void test_reset_cpu_and_wram();

// Work-RAM offset of a console address in banks $7E/$7F or the low mirror
// ($0000-$1FFF of banks $00-$3F/$80-$BF); -1 when the address is not work RAM.
int32_t test_wram_offset(uint32_t addr24);
void wram_put8(uint32_t addr24, uint8_t v);
void wram_put16(uint32_t addr24, uint16_t v);
void wram_put24(uint32_t addr24, uint32_t v);
uint8_t wram_get8(uint32_t addr24);
uint16_t wram_get16(uint32_t addr24);

// Sets both width flags and keeps P in step (8-bit = true).
void test_set_widths(CpuState *cpu, bool m8, bool x8);
