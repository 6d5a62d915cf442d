// What the CX4's files share inside the chip: the cycle clock, its own bus and
// the register window that both the main CPU and the chip's bus reach.
#pragma once
#include <cstdint>

#include "hw/cx4.h"

// The chip's own clock rate (cycles per second).
constexpr uint64_t kCx4Hz = 20000000;

// Spends n chip cycles; an enabled bus transfer advances and may complete.
void cx4_step(Cx4 *c, uint32_t n);
// The chip's own 24-bit bus.
uint8_t cx4_bus_read(Cx4 *c, uint32_t address);
void cx4_bus_write(Cx4 *c, uint32_t address, uint8_t value);
uint32_t cx4_bus_wait(const Cx4 *c, uint32_t address);
// Register window by offset o = address & $3FF (o >= $340 holds the registers).
uint8_t cx4_reg_read(Cx4 *c, uint32_t o);
void cx4_reg_write(Cx4 *c, uint32_t o, uint8_t value);
// HALT: stops the program and raises the interrupt unless it is disabled.
void cx4_halt(Cx4 *c);
// Executes one instruction (fetch with its cache handling, then the word).
void cx4_execute_one(Cx4 *c);
// Serves a cache-load request for the current program bank; false on failure.
bool cx4_load_cache(Cx4 *c);
void cx4_run_dma(Cx4 *c);
