// DSP-1 command emulation without firmware: the host ports speak the DSP-1's
// command protocol directly and the arithmetic of a subset of its commands
// (multiply, triangle, rotate, radius, range, inverse, distance and the
// projection set $02/$06/$0A) is computed natively, with a fixed latency per
// command in DSP cycles. A command outside the subset stops the emulation.
//
// The mode is chosen when the system is built; this build always runs the
// firmware, so the record's flag stays clear outside tests.
#pragma once
#include <cstdint>

#include "hw/dsp1.h"

bool dsp1_hle_active(const Dsp1 *dsp1);
bool dsp1_hle_failed(const Dsp1 *dsp1);
uint8_t dsp1_hle_failed_command(const Dsp1 *dsp1);

// Parameter and result counts of a command byte; false for a byte that is not a
// command. Either output may be null.
bool dsp1_hle_command_shape(uint8_t command, int *paramCount, int *resultCount);

// Computes one command. False for an unknown command, a parameter count that
// differs from the command's, too small a result capacity, a null pointer,
// $06/$0A without a valid math state, or input out of range.
bool dsp1_hle_execute_state(Dsp1HleMath *state, uint8_t command, const int16_t *params,
                            int paramCount, int16_t *results, int capacity, int *resultCount);
// The same without math state.
bool dsp1_hle_execute(uint8_t command, const int16_t *params, int paramCount, int16_t *results,
                      int capacity, int *resultCount);
void dsp1_hle_state_reset(Dsp1HleMath *state);

// Reciprocal of coefficient x 2^exponent as a coefficient and an exponent.
struct Dsp1Inverse {
  int16_t coefficient;
  int16_t exponent;
};
Dsp1Inverse inverse(int16_t coefficient, int16_t exponent);
// Angles in units of pi/32768 (a full turn is 65536); results scaled by 32768.
int16_t dsp1_sin(int16_t angle);
int16_t dsp1_cos(int16_t angle);

// The host side, used by the record's operations while the flag is set.
void dsp1_hle_reset(Dsp1 *dsp1);
uint8_t dsp1_hle_read(Dsp1 *dsp1, uint8_t port);
void dsp1_hle_write(Dsp1 *dsp1, uint8_t port, uint8_t value);
// Lets cycles of DSP time pass.
void dsp1_hle_advance(Dsp1 *dsp1, uint64_t cycles);
void dsp1_hle_run_command(Dsp1 *dsp1);
void dsp1_hle_fail(Dsp1 *dsp1, uint8_t command);
// Brings a loaded block back into the ranges the protocol keeps.
void dsp1_hle_after_load(Dsp1 *dsp1);
