// Building blocks of translated game routines: new translation work starts here. A
// routine is written as its blocks and nothing else; everything around them
// (variant entries, the flag dispatcher, the entry frame, block charging, calls,
// tail calls and the return protocol) comes from this header, and every
// instruction from its op layer (runtime/revoze_ops.h). A missing addressing
// mode or operation goes into the op layer with a test, never a file-local copy.
//
// 1. A routine: $06:9000, built at M1X0 and M1X1.
//
//   // LDA $0D10,X; BEQ skip; JSR $9100; skip: STZ $0E20,X; RTS
//   RVZ_BODY(Sample) {                         // template <int M, int X>: entry widths
//     RVZ_BLOCK(0x9000, RVZ_N(M, X, 0xBD, 0xF0));  // watchdog, deadline, base cycles
//     revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));  // +1 on a page cross
//     RVZ_BRANCH(cpu->z, skip);                // taken: +1 cycle, goto
//     RVZ_BLOCK(0x9005, RVZ_N(M, X, 0x20));    // a block starts after each branch and call
//     RVZ_JSR(0x9100, 0x9005);                 // target, site of the JSR
//   skip:
//     RVZ_BLOCK(0x9008, RVZ_N(M, X, 0x9E, 0x60));
//     revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0E20, cpu->X));
//     RVZ_RTS(0x900B);                         // the return protocol
//   }
//   RVZ_ROUTINE(Sample, 0x069000, M1X0, M1X1)  // Sample_M1X0, Sample_M1X1, Sample
//
// Its row in game/dispatch_rows.inc goes from `S` to `B` for the built widths.
//
// 2. The op layer: an address, then the operation at the instruction's width (M
// for the accumulator and memory, X for the index registers; 1 = 8-bit). An
// operand is an immediate value or an address; the address functions charge the
// direct-page and page-crossing cycles, RVZ_N the 16-bit width cycles.
//
//   revoze_lda<M>(cpu, 0x8000);                                  // LDA #$8000
//   revoze_adc<M>(cpu, revoze_ea_dp_indirect_y_read(cpu, 0x00)); // ADC ($00),Y
//   revoze_sta<M>(cpu, revoze_ea_long(0x7EC00D, cpu->X));        // STA $7EC00D,X
//   revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x10, cpu->Y));         // LDX $10,Y
//   revoze_cpy<X>(cpu, revoze_ea_abs(cpu, 0x0E20));              // CPY $0E20
//   revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x0E20, cpu->X));      // DEC $0E20,X
//   revoze_tsb<M>(cpu, revoze_ea_abs(cpu, 0x0400));              // TSB $0400
//   revoze_bit<M>(cpu, 0x40);  revoze_bit<M>(cpu, ea);           // BIT # (Z) / BIT mem (N V Z)
//   revoze_asl_a<M>(cpu);  revoze_pha<M>(cpu);  revoze_plb(cpu); // ASL A, PHA, PLB
//   revoze_set_index<X>(cpu, cpu->X, cpu->A);                    // TAX (TXA: revoze_set_a)
//   revoze_rep(cpu, 0x30);  revoze_set_c(cpu, false);            // REP #$30, CLC
//
// 3. A computed jump: JMP ($8C7E,X) through a table of handlers. Targets known
// when the routine is built are tail calls; any other index takes its target
// from memory as the processor does.
//
//   RVZ_BLOCK(0x8C75, RVZ_N(1, 1, 0xA5, 0x0A, 0xAA, 0x64, 0x7C));
//   revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x17));                  // LDA $17
//   revoze_asl_a<1>(cpu);                                         // ASL A
//   revoze_set_index<1>(cpu, cpu->X, cpu->A);                     // TAX
//   revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x17));                  // STZ $17
//   if (cpu->X < 2 * 25) RVZ_JMP(kUpdateHandlers[cpu->X / 2], 0x8C7B);
//   RVZ_JMP_COMPUTED(revoze_target_indirect_x(cpu, 0x8C7E), 0x8C7B);
//
// (revoze_target_indirect and revoze_target_indirect_long read JMP (abs) and
// JML [abs]; RVZ_JSR_X(table, site) is JSR (abs,X).)
//
// 4. Calls to routines not built yet. RVZ_JSR, RVZ_JSL, RVZ_JMP and RVZ_JML find
// their callee through the dispatch table at run time: the variant for the live
// widths if it is built, else the interpreter runs the callee's own bytes. A
// caller neither declares nor knows its callees, so batches are built in any
// order and nothing changes in a caller when its callee is built later.
//
//   RVZ_BLOCK(0x8123, RVZ_N(M, X, 0x22));
//   RVZ_JSL(0x0DFA00, 0x8123);          // built or not: the table decides
//   RVZ_BLOCK(0x8127, RVZ_N(M, X, 0xA5, 0x6B));
//   revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x0E));
//   RVZ_RTL(0x8129);
//
// Code that runs on into another routine: revoze_tail_variant(cpu, f, Name_M1X1)
// when its variant is known, revoze_run_on(cpu, f, next24) into code without one.
//
// 5. A test (tests/support/game_fixture.h): the routine's bytes assembled into a
// synthetic image, then the native call and the interpreter's run of the same
// bytes from one set-up must end in the same state and the same cycles.
//
//   TEST(Sample, MatchesTheInterpreter) {
//     GameFixture fx;
//     fx.code(0x069000, "LDA $0D10,X\nBEQ skip\nJSR $9100\nskip: STZ $0E20,X\nRTS");
//     fx.code(0x069100, "INC $0040\nRTS");  // the callee: interpreted on both sides
//     fx.start(kRows, kRowCount);            // rows naming Sample_M1X0 and Sample_M1X1
//     for (uint8_t v : {0x00, 0x01}) {
//       const auto set_up = [v](GameFixture &f) { f.wram8(0x7E0D13, v); f.cpu().X = 3; };
//       EXPECT_EQ(fx.compare_with_interpreter(0x069000, kM1X1, set_up), "");
//       EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
//     }
//   }
//
// Bodies are templates over the entry widths (M, X: 1 = 8-bit); each listed
// variant instantiates the body at its own widths, and code after a REP or SEP
// uses the widths it sets (revoze_lda<0> after REP #$20). Inside a body `cpu` is
// the CPU record and `f` the entry frame. Routines are defined at global scope
// (the table declares Name_MxXy there); a row without native code may carry its
// interpreted alias, RVZ_ALIAS(Name, entry24).
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "interp/interp_bridge.h"
#include "interp/interp_tier.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/program_module.h"
#include "runtime/revoze_ops.h"
#include "runtime/revoze_stack.h"

// Variant index of the live widths: 0 M0X0, 1 M0X1, 2 M1X0, 3 M1X1.
inline int revoze_variant_index(const CpuState *cpu) {
  return ((cpu->m & 1) << 1) | (cpu->x & 1);
}
constexpr int revoze_variant_index(int m, int x) {
  return ((m & 1) << 1) | (x & 1);
}

// ---------------------------------------------------------------------------
// The entry frame of a body.

constexpr uint32_t kRevozeNoContinuation = 0xFFFFFFFFu;  // unequal to every address

struct RevozeFrame {
  uint16_t S0;    // entry S (inherited across tail calls)
  uint8_t fs;     // entry frame size: 2 JSR, 3 JSL, 0 none
  uint32_t cont;  // expected continuation, or kRevozeNoContinuation
};

// Body prologue: takes a pending tail context, reads the expected continuation
// from the caller's return bytes and records the entry S in the routine's frame.
inline RevozeFrame revoze_prologue(CpuState *cpu) {
  RevozeFrame f{cpu->S, cpu->hrv, kRevozeNoContinuation};
  if (cpu_take_tailcall_return_context(&f.S0, &f.fs)) cpu->hrv = f.fs;
  if (f.fs == 2 || f.fs == 3) {
    const uint8_t lo = cpu_read8(cpu, 0, uint16_t(f.S0 + 1));
    const uint8_t hi = cpu_read8(cpu, 0, uint16_t(f.S0 + 2));
    const uint8_t bank = f.fs == 3 ? cpu_read8(cpu, 0, uint16_t(f.S0 + 3)) : cpu->PB;
    f.cont = uint32_t(bank) << 16 | ((uint32_t(hi << 8 | lo) + 1) & 0xFFFF);
  }
  cpu_note_entry_s(f.S0);
  return f;
}

// ---------------------------------------------------------------------------
// Variant entries and flag dispatchers.

typedef int (*RevozeBody)(CpuState *cpu, RevozeFrame &f);

// The master-clock deadline as the interpreter bridge reports it. The entry and
// block functions take it as a policy so tests can stand a passed deadline in.
struct RevozeBridgeDeadline {
  static bool reached(CpuState *cpu) { return interp_bridge_lle_master_deadline_reached(cpu); }
};

// The deadline test of variant entries and blocks: pops the name and arms the
// yield unwind at resume24. (The IRQ entries also yield inside a scheduler run.)
template <typename Deadline = RevozeBridgeDeadline>
inline bool revoze_yield_due(CpuState *cpu, uint32_t resume24, int *ret, bool irq = false) {
  if (!Deadline::reached(cpu) && !(irq && interp_bridge_in_lle_scheduler())) return false;
  RevozeStackPopYield();
  *ret = interp_bridge_lle_yield_unwind(cpu, resume24 & 0xFFFFFF);
  return true;
}

// Variant entry (the pointer stored in the dispatch table): name push, deadline
// test at PB:entry, prologue, body.
template <typename Deadline = RevozeBridgeDeadline>
inline int revoze_variant_entry(CpuState *cpu, const char *name, uint16_t entry, RevozeBody body,
                                bool irq = false) {
  g_last_revoze_func = name;
  RevozeStackPush(name);
  cpu_dbg_funcname(name);
  int ret;
  if (revoze_yield_due<Deadline>(cpu, uint32_t(cpu->PB) << 16 | entry, &ret, irq)) return ret;
  RevozeFrame f = revoze_prologue(cpu);
  return body(cpu, f);
}

// A routine's native variants by width (null where the routine has none).
struct RevozeVariants {
  RevozeFunc M0X0 = nullptr, M0X1 = nullptr, M1X0 = nullptr, M1X1 = nullptr;
  RevozeFunc at(int index) const {
    const RevozeFunc v[4] = {M0X0, M0X1, M1X0, M1X1};
    return v[index & 3];
  }
};

// A host entry never expects a non-local return or a yield: report and abort.
[[noreturn]] inline void revoze_leaked_result(int r, const char *name) {
  fprintf(stderr, "[revoze] non-local-return SKIP_%d leaked past void alias %s\n", r, name);
  fflush(stderr);
  abort();
}

// Flag dispatcher (the unsuffixed name): the variant for the live widths, or
// the interpreter from the routine's own entry when there is none.
inline int revoze_flag_dispatch(CpuState *cpu, const char *name, uint32_t entry24,
                                const RevozeVariants &v) {
  RevozeFunc fn = v.at(revoze_variant_index(cpu));
  const int r = fn ? fn(cpu) : interp_tier_dispatch(cpu, entry24 & 0xFFFFFF);
  if (r != 0) revoze_leaked_result(r, name);
  return 0;
}
// Interrupt form: frame size 0 and the interrupt context for the duration.
inline int revoze_interrupt_dispatch(CpuState *cpu, const char *name, uint32_t entry24,
                                     const RevozeVariants &v) {
  const uint8_t hrv = cpu->hrv;
  cpu->hrv = 0;
  cpu_interrupt_context_enter();
  RevozeFunc fn = v.at(revoze_variant_index(cpu));
  const int r = fn ? fn(cpu) : interp_tier_dispatch(cpu, entry24 & 0xFFFFFF);
  cpu_interrupt_context_leave();
  cpu->hrv = hrv;
  if (r != 0) revoze_leaked_result(r, name);
  return 0;
}
// Interpreted alias of a row without native code.
inline int revoze_interpreted_alias(CpuState *cpu, const char *name, uint32_t entry24) {
  const int r = interp_tier_dispatch(cpu, entry24 & 0xFFFFFF);
  if (r != 0) revoze_leaked_result(r, name);
  return 0;
}

// ---------------------------------------------------------------------------
// Blocks.

// Block start: watchdog, deadline (resume at PB:block), then the charge of n
// base cycles. Returns true with *ret set when the routine must return.
template <typename Deadline = RevozeBridgeDeadline>
inline bool revoze_block(CpuState *cpu, uint16_t block, uint32_t n, int *ret) {
  WatchdogCheck();
  if (revoze_yield_due<Deadline>(cpu, uint32_t(cpu->PB) << 16 | block, ret)) return true;
  cpu->cycles += n;
  cpu->blockMaster = cpu->master;
  cpu->master += uint64_t(n) * revoze_clocks_per_cycle(cpu);
  return false;
}

// ---------------------------------------------------------------------------
// Calls. site is the 16-bit address of the call instruction in the caller's
// bank. The callee is the target's variant for the live widths, through the
// dispatch table; without one the interpreter runs it. A non-zero result r makes
// the caller pop its name and return r - 1.

inline bool revoze_call_result(int r, int *ret) {
  if (r == 0) return false;
  RevozeStackPop();
  *ret = r - 1;
  return true;
}
// JSR abs (target16 in the caller's bank).
inline bool revoze_jsr(CpuState *cpu, uint16_t target, uint16_t site, int *ret) {
  revoze_push16(cpu, uint16_t(site + 2));
  cpu->hrv = 2;
  const uint32_t pb = uint32_t(cpu->PB) << 16;
  return revoze_call_result(cpu_dispatch_call_pc_pushed(cpu, pb | target, pb | site, 2, nullptr),
                            ret);
}
// JSL long.
inline bool revoze_jsl(CpuState *cpu, uint32_t target24, uint16_t site, int *ret) {
  const uint8_t pb = cpu->PB;
  revoze_push8(cpu, pb);
  revoze_push16(cpu, uint16_t(site + 3));
  cpu->hrv = 3;
  cpu->PB = uint8_t(target24 >> 16);
  const int r =
      cpu_dispatch_call_pc_pushed(cpu, target24 & 0xFFFFFF, uint32_t(pb) << 16 | site, 3, nullptr);
  cpu->PB = pb;
  return revoze_call_result(r, ret);
}
// JSR (abs,X): the target is read from the program bank at abs + X.
inline bool revoze_jsr_indirect_x(CpuState *cpu, uint16_t table, uint16_t site, int *ret) {
  return revoze_jsr(cpu, uint16_t(revoze_target_indirect_x(cpu, table)), site, ret);
}

// ---------------------------------------------------------------------------
// Tail calls: JMP/JML to another routine's entry, or code running on into it.
// The target inherits this frame's entry S and frame size; this frame's name is
// popped after the target returns and its result is returned unchanged.

inline int revoze_tail(CpuState *cpu, const RevozeFrame &f, uint32_t target24, uint32_t site24) {
  target24 &= 0xFFFFFF;
  cpu->hrv = f.fs;
  cpu->PB = uint8_t(target24 >> 16);  // JML; a JMP stays in its bank
  int r;
  if (cpu_dispatch_has_entry(cpu, target24)) {
    cpu_tailcall_inherit_return_context(f.S0, f.fs);
    r = cpu_dispatch_call_pc_pushed(cpu, target24, site24 & 0xFFFFFF, f.fs, nullptr);
  } else {
    r = interp_tier_dispatch_tail(cpu, target24, site24 & 0xFFFFFF, f.S0, f.fs);
  }
  RevozeStackPop();
  return r;
}
// The same into a native variant known when the routine is built (code that
// runs on into another routine's body at the widths of that variant).
inline int revoze_tail_variant(CpuState *cpu, const RevozeFrame &f, RevozeFunc variant) {
  cpu->hrv = f.fs;
  cpu_tailcall_inherit_return_context(f.S0, f.fs);
  const int r = variant(cpu);
  RevozeStackPop();
  return r;
}
// Code that runs on past its last native block into code without a native body.
inline int revoze_run_on(CpuState *cpu, const RevozeFrame &f, uint32_t next24) {
  RevozeStackPop();
  return interp_tier_dispatch_balanced(cpu, next24 & 0xFFFFFF, next24 & 0xFFFFFF, f.S0, f.fs, 0);
}

// ---------------------------------------------------------------------------
// Return protocol (RTS, RTL) at site24, the address of the return instruction.

inline int revoze_return(CpuState *cpu, const RevozeFrame &f, bool rtl, uint32_t site24) {
  site24 &= 0xFFFFFF;
  const uint16_t sPre = cpu->S;
  const uint8_t lo = revoze_pull8(cpu);
  const uint8_t hi = revoze_pull8(cpu);
  const uint8_t bank = rtl ? revoze_pull8(cpu) : cpu->PB;
  const uint32_t target = uint32_t(bank) << 16 | ((uint32_t(hi << 8 | lo) + 1) & 0xFFFF);
  const uint8_t k = rtl ? 3 : 2;
  const bool matches = f.fs == k;
  const uint16_t sAfterFrame = uint16_t(f.S0 + k);
  auto rewritten = [&] {
    RevozeStackPop();
    return interp_tier_dispatch_rewritten_return(cpu, target, site24);
  };
  if (sPre == f.S0) {
    if (matches && target == f.cont) {
      RevozeStackPop();
      return 0;
    }
    if (matches && !cpu_dispatch_has_entry(cpu, target)) return rewritten();
  } else {
    const int j = cpu_resolve_ancestor_skip(sPre);
    if (j >= 0) {
      RevozeStackPop();
      return j;
    }
    const int16_t lead = int16_t(uint16_t(sPre - f.S0));
    if (matches && target == f.cont && lead >= 0) {
      RevozeStackPop();
      return 0;
    }
    if (interp_bridge_return_targets_owner(sPre, cpu->S)) {
      RevozeStackPopYield();
      return interp_bridge_lle_yield_unwind(cpu, target);
    }
    if (lead > 0 && interp_bridge_has_direct_paired_bounce()) return rewritten();
    if (lead < 0) {
      if (interp_bridge_has_direct_paired_bounce()) return rewritten();
      if (int16_t(uint16_t(cpu->S - f.S0)) > 0) return rewritten();
      if (!cpu_dispatch_has_entry(cpu, target)) {
        RevozeStackPop();
        return interp_tier_dispatch_popped_return(cpu, target, site24, sAfterFrame);
      }
    }
  }
  RevozeStackPop();
  return cpu_dispatch_pc_from(cpu, target, sAfterFrame, site24);
}

// RTI of an interrupt body (native mode): P is pulled and unpacked, S moves past
// the return address and bank (whose value is not used), the name is popped and
// the interrupt entry returns 0 to its dispatcher.
inline int revoze_rti(CpuState *cpu) {
  revoze_plp(cpu);
  cpu->S = uint16_t(cpu->S + 3);
  RevozeStackPop();
  return 0;
}

// ---------------------------------------------------------------------------
// Statements for bodies (they may return from the body).

// Declares the body template of routine Name: Name_body<M, X>(cpu, f).
#define RVZ_BODY(Name)    \
  template <int M, int X> \
  int Name##_body([[maybe_unused]] CpuState *cpu, [[maybe_unused]] RevozeFrame &f)

#define RVZ_BLOCK(block16, n)                                          \
  do {                                                                 \
    int rvz_ret_;                                                      \
    if (revoze_block(cpu, (block16), (n), &rvz_ret_)) return rvz_ret_; \
  } while (0)

// Conditional branch: a taken branch costs a cycle and jumps to the label.
#define RVZ_BRANCH(cond, label) \
  do {                          \
    if (cond) {                 \
      revoze_branch_taken(cpu); \
      goto label;               \
    }                           \
  } while (0)

#define RVZ_JSR(target16, site16)                                          \
  do {                                                                     \
    int rvz_ret_;                                                          \
    if (revoze_jsr(cpu, (target16), (site16), &rvz_ret_)) return rvz_ret_; \
  } while (0)
#define RVZ_JSL(target24, site16)                                          \
  do {                                                                     \
    int rvz_ret_;                                                          \
    if (revoze_jsl(cpu, (target24), (site16), &rvz_ret_)) return rvz_ret_; \
  } while (0)
#define RVZ_JSR_X(table16, site16)                                                   \
  do {                                                                               \
    int rvz_ret_;                                                                    \
    if (revoze_jsr_indirect_x(cpu, (table16), (site16), &rvz_ret_)) return rvz_ret_; \
  } while (0)

// Tail transfers and returns: sites are 16-bit addresses in the live bank.
#define RVZ_JMP(target16, site16)                                          \
  return revoze_tail(cpu, f, uint32_t(cpu->PB) << 16 | uint16_t(target16), \
                     uint32_t(cpu->PB) << 16 | uint16_t(site16))
#define RVZ_JML(target24, site16) \
  return revoze_tail(cpu, f, (target24), uint32_t(cpu->PB) << 16 | uint16_t(site16))
// A jump whose target is read at run time (JMP (abs), JMP (abs,X), JML [abs]:
// revoze_target_indirect, revoze_target_indirect_x, revoze_target_indirect_long):
// a tail transfer as RVZ_JML, so a target without native code is interpreted
// with this frame's return context. (A jump table whose targets are known may
// select among RVZ_JMPs and take this path only for an index out of range.)
#define RVZ_JMP_COMPUTED(target24, site16) RVZ_JML(target24, site16)
#define RVZ_RTS(site16) \
  return revoze_return(cpu, f, false, uint32_t(cpu->PB) << 16 | uint16_t(site16))
#define RVZ_RTL(site16) \
  return revoze_return(cpu, f, true, uint32_t(cpu->PB) << 16 | uint16_t(site16))
#define RVZ_RTI() return revoze_rti(cpu)

// ---------------------------------------------------------------------------
// One line per routine: its variant entries Name_M?X? and its flag dispatcher
// Name. List the variants in the order M0X0, M0X1, M1X0, M1X1.

#define RVZ_MX_M0X0 0, 0
#define RVZ_MX_M0X1 0, 1
#define RVZ_MX_M1X0 1, 0
#define RVZ_MX_M1X1 1, 1
#define RVZ_EXPAND_(x) x
#define RVZ_BODY_OF_(Name, MX) Name##_body<RVZ_EXPAND_(RVZ_MX_##MX)>

#define RVZ_WRAPPER_(Name, Entry, MX, Body, Irq)                                 \
  int Name##_##MX(CpuState *cpu) {                                               \
    return revoze_variant_entry(cpu, #Name "_" #MX, uint16_t(Entry), Body, Irq); \
  }
#define RVZ_SLOT_(Name, MX) .MX = Name##_##MX

// Variant entry of Name for width MX running body instance Body (for bodies
// shared across widths or written by hand).
#define RVZ_VARIANT_BODY(Name, Entry, MX, Body) RVZ_WRAPPER_(Name, Entry, MX, Body, false)
#define RVZ_VARIANT(Name, Entry, MX) RVZ_WRAPPER_(Name, Entry, MX, RVZ_BODY_OF_(Name, MX), false)
#define RVZ_IRQ_VARIANT(Name, Entry, MX) RVZ_WRAPPER_(Name, Entry, MX, RVZ_BODY_OF_(Name, MX), true)

// Per-argument expansion for up to four variants.
#define RVZ_FE1_(m, N, E, a) m(N, E, a)
#define RVZ_FE2_(m, N, E, a, ...) m(N, E, a) RVZ_FE1_(m, N, E, __VA_ARGS__)
#define RVZ_FE3_(m, N, E, a, ...) m(N, E, a) RVZ_FE2_(m, N, E, __VA_ARGS__)
#define RVZ_FE4_(m, N, E, a, ...) m(N, E, a) RVZ_FE3_(m, N, E, __VA_ARGS__)
#define RVZ_PICK_(_1, _2, _3, _4, NAME, ...) NAME
#define RVZ_FOR_EACH_(m, N, E, ...) \
  RVZ_PICK_(__VA_ARGS__, RVZ_FE4_, RVZ_FE3_, RVZ_FE2_, RVZ_FE1_)(m, N, E, __VA_ARGS__)
#define RVZ_SL1_(N, a) RVZ_SLOT_(N, a)
#define RVZ_SL2_(N, a, ...) RVZ_SLOT_(N, a), RVZ_SL1_(N, __VA_ARGS__)
#define RVZ_SL3_(N, a, ...) RVZ_SLOT_(N, a), RVZ_SL2_(N, __VA_ARGS__)
#define RVZ_SL4_(N, a, ...) RVZ_SLOT_(N, a), RVZ_SL3_(N, __VA_ARGS__)
#define RVZ_SLOTS_(N, ...) \
  RVZ_PICK_(__VA_ARGS__, RVZ_SL4_, RVZ_SL3_, RVZ_SL2_, RVZ_SL1_)(N, __VA_ARGS__)

#define RVZ_VARIANTS(Name, ...)   \
  RevozeVariants {                \
    RVZ_SLOTS_(Name, __VA_ARGS__) \
  }

// Variant entries (one per listed width) and the flag dispatcher.
#define RVZ_ROUTINE(Name, Entry24, ...)                                                  \
  RVZ_FOR_EACH_(RVZ_VARIANT, Name, Entry24, __VA_ARGS__)                                 \
  [[maybe_unused]] int Name(CpuState *cpu) {                                             \
    return revoze_flag_dispatch(cpu, #Name, (Entry24), RVZ_VARIANTS(Name, __VA_ARGS__)); \
  }
// The same with variant entries already defined (RVZ_VARIANT_BODY): dispatcher only.
#define RVZ_DISPATCHER(Name, Entry24, ...)                                               \
  [[maybe_unused]] int Name(CpuState *cpu) {                                             \
    return revoze_flag_dispatch(cpu, #Name, (Entry24), RVZ_VARIANTS(Name, __VA_ARGS__)); \
  }
// A routine that sets its widths before anything depends on them runs one body
// from every entry width: RVZ_SHARED_BODY(Name) { ... } declares it, and
// RVZ_SHARED_ROUTINE(Name, Entry24, M0X0, ...) its variant entries and the
// flag dispatcher.
#define RVZ_SHARED_BODY(Name) \
  int Name##_shared_body([[maybe_unused]] CpuState *cpu, [[maybe_unused]] RevozeFrame &f)
#define RVZ_SHARED_VARIANT_(Name, Entry, MX) \
  RVZ_WRAPPER_(Name, Entry, MX, Name##_shared_body, false)
#define RVZ_SHARED_ROUTINE(Name, Entry24, ...)                    \
  RVZ_FOR_EACH_(RVZ_SHARED_VARIANT_, Name, Entry24, __VA_ARGS__) \
  RVZ_DISPATCHER(Name, Entry24, __VA_ARGS__)
// Interrupt entry (NMI-style): dispatcher in the interrupt context, frame size 0.
#define RVZ_INTERRUPT_ROUTINE(Name, Entry24, ...)                                             \
  RVZ_FOR_EACH_(RVZ_VARIANT, Name, Entry24, __VA_ARGS__)                                      \
  [[maybe_unused]] int Name(CpuState *cpu) {                                                  \
    return revoze_interrupt_dispatch(cpu, #Name, (Entry24), RVZ_VARIANTS(Name, __VA_ARGS__)); \
  }
// IRQ entry: variant entries also yield inside an interpreter scheduler run.
#define RVZ_IRQ_ROUTINE(Name, Entry24, ...)                                              \
  RVZ_FOR_EACH_(RVZ_IRQ_VARIANT, Name, Entry24, __VA_ARGS__)                             \
  [[maybe_unused]] int Name(CpuState *cpu) {                                             \
    return revoze_flag_dispatch(cpu, #Name, (Entry24), RVZ_VARIANTS(Name, __VA_ARGS__)); \
  }
// A row without native code: its unsuffixed name runs the interpreter.
#define RVZ_ALIAS(Name, Entry24)                            \
  [[maybe_unused]] int Name(CpuState *cpu) {                \
    return revoze_interpreted_alias(cpu, #Name, (Entry24)); \
  }
