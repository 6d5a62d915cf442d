// SPC700: the audio unit's CPU. One whole instruction per spc_runOpcode call,
// every memory access through the audio unit's bus, a fixed cycle count per
// opcode plus 2 for each taken conditional branch.
#pragma once
#include <cstdint>

#include "runtime/saveload.h"

struct Apu;

struct Spc {
  Apu *apu;
  uint8_t a, x, y, sp;  // the stack is page 1, $0100 + sp
  uint16_t pc;
  // PSW flags, one byte each (0 or 1); p selects direct page $0000 or $0100.
  uint8_t c, z, v, n, i, h, p, b;
  uint8_t stopped;  // set by SLEEP or STOP, cleared only by spc_reset
  uint8_t cyclesUsed;
};

// Cycles per opcode before taken-branch extras (EI and DI count 2).
extern const uint8_t kSpcCyclesPerOpcode[256];

Spc *spc_init(Apu *apu);
void spc_free(Spc *spc);
// Clears registers and flags and loads pc from the vector at $FFFE through the bus.
void spc_reset(Spc *spc);
// Runs one instruction; returns its cycles (1 while stopped).
uint8_t spc_runOpcode(Spc *spc);
void spc_saveload(Spc *spc, SaveLoadInfo *info);
// PSW packed N V P B H I Z C (bit 7 to bit 0), and its unpacking.
uint8_t spc_getPsw(const Spc *spc);
void spc_setPsw(Spc *spc, uint8_t psw);
