// A hand-written rendering of the generated-routine contract, for tests: the
// wrapper, body entry, block prologue, JSR/JSL calls, tail transfers, RTS/RTL
// returns and unsuffixed entries exactly as generated code performs them, so
// native test routines can be written in a few lines against the runtime.
#pragma once
#include <cstdint>

#include "runtime/cpu_state.h"
#include "runtime/program_module.h"

// What a routine body keeps from its entry.
struct ContractFrame {
  uint16_t S0;
  uint8_t fs;             // return-frame size: 2 JSR, 3 JSL, 0 unknown
  uint32_t continuation;  // expected return target when fs is 2 or 3
};

// The table whose variants native calls resolve against (the code generator
// knows them statically; tests name the rows they build).
void contract_set_table(const DispatchEntry *rows, uint32_t count);

// Rule 2: the wrapper stored in the dispatch table.
int contract_wrapper(CpuState *cpu, const char *name, uint32_t entry24, int (*body)(CpuState *cpu));
// Rule 3: body entry.
ContractFrame contract_enter(CpuState *cpu);
// Rule 4: block prologue (watchdog, deadline, time). Returns true with *ret set
// when the routine must return (a yield).
bool contract_block(CpuState *cpu, uint32_t block24, uint32_t cycles, int *ret);
// Rule 5: JSR (jsl false) or JSL to target from the call instruction whose last
// byte is at site24. Returns true with *ret set when the caller must return.
bool contract_call(CpuState *cpu, uint32_t target24, uint32_t site24, bool jsl, int *ret);
// Rule 6: JMP/JML to another routine's entry; the caller returns the result.
int contract_tail(CpuState *cpu, const ContractFrame &f, uint32_t target24, uint32_t site24);
// Rule 7: RTS (rtl false) or RTL at site24; the routine returns the result.
int contract_return(CpuState *cpu, const ContractFrame &f, bool rtl, uint32_t site24);
// Rule 8: the unsuffixed entry of the routine at entry24.
int contract_unsuffixed(CpuState *cpu, uint32_t entry24);

// Stack helpers in bank $00 through the bus, as the 65C816 does them.
void contract_push8(CpuState *cpu, uint8_t v);
uint8_t contract_pull8(CpuState *cpu);
