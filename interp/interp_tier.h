// Interpreter tier entries: where compiled code falls back to the interpreter
// for a routine or width variant without native code, or a target known only at
// run time. Results follow the compiled-routine protocol: 0 normal return, k >= 1
// frames still to unwind, kInterpYieldSentinel while a yield unwind travels.
#pragma once
#include <cstdint>

struct CpuState;

// Computed jump or indirect dispatch; also the fallback of unsuffixed entries.
int interp_tier_dispatch(CpuState *cpu, uint32_t target);
// JMP/JML to a routine without a native variant, keeping the caller's return context.
int interp_tier_dispatch_tail(CpuState *cpu, uint32_t target, uint32_t site, uint16_t entryS,
                              uint8_t frameSize);
// Stack-driven dispatch; kind 0 starts at the resolved target, other kinds at
// the jump instruction itself.
int interp_tier_dispatch_balanced(CpuState *cpu, uint32_t start, uint32_t site, uint16_t entryS,
                                  uint8_t frameSize, int kind);
// RTS/RTL whose popped return address has no native entry.
int interp_tier_dispatch_popped_return(CpuState *cpu, uint32_t target, uint32_t site,
                                       uint16_t restoreS);
// RTS/RTL whose return must be interpreted from the return target.
int interp_tier_dispatch_rewritten_return(CpuState *cpu, uint32_t target, uint32_t site);
// JSR/JSL (return address already pushed) to a routine whose width variant has
// no native body. exitPcOut may be null.
int interp_tier_run_call_frame(CpuState *cpu, uint32_t target, uint32_t site, uint8_t frameSize,
                               uint32_t *exitPcOut);
// The dispatcher's call of an address with no native entry (frame size 2).
int interp_tier_run_call(CpuState *cpu, uint32_t target, uint32_t site);
// As the tail entry, through the balanced entry with the given kind.
int interp_tier_dispatch_tail_ex(CpuState *cpu, uint32_t target, uint32_t site, uint16_t entryS,
                                 uint8_t frameSize, int kind);
// An interrupt handler reached by a jump inside an interrupt context; runs until
// the handler's RTI.
int interp_tier_dispatch_interrupt(CpuState *cpu, uint32_t target);
// A target in a bank the translation did not cover.
int interp_tier_dispatch_bank_miss(CpuState *cpu, uint32_t site, uint16_t entryS,
                                   uint8_t frameSize);
// Tier-entry calls so far.
uint32_t interp_tier_hit_count();
// Starts the count again (coverage reset).
void interp_tier_reset_hit_count();
