// Building blocks of translated game routines. A routine is written as its
// blocks and nothing else; everything around them (variant entries, the flag
// dispatcher, the body's entry frame, block charging, calls, tail calls and the
// return protocol with non-local returns) comes from here, in one implementation.
//
// A routine at $06:9000 with variants M1X0 and M1X1:
//
//   // LDA $0D10,X; BEQ skip; JSR $9100; skip: STZ $0E20,X; RTS
//   RVZ_BODY(Sample) {                        // template <int M, int X>: entry widths
//     RVZ_BLOCK(0x9000, RVZ_N(M, X, 0xBD, 0xF0));       // watchdog, deadline, charge
//     revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));  // +1 on a page cross
//     RVZ_BRANCH(cpu->z, skip);               // taken: +1 cycle, goto
//     RVZ_BLOCK(0x9005, RVZ_N(M, X, 0x20));
//     RVZ_JSR(0x9100, 0x9005);                // callee by live m/x, or the interpreter
//   skip:
//     RVZ_BLOCK(0x9008, RVZ_N(M, X, 0x9E, 0x60));
//     revoze_write<M>(cpu, revoze_ea_abs(cpu, 0x0E20, cpu->X), 0);
//     RVZ_RTS(0x900B);                        // the return protocol
//   }
//   RVZ_ROUTINE(Sample, 0x069000, M1X0, M1X1)  // Sample_M1X0, Sample_M1X1, Sample
//
// and its row in game/dispatch_rows.inc goes from `S` to `B` for the two built
// variants. Bodies are templates over the entry widths (M, X: 1 = 8-bit); each
// listed variant instantiates the body at its own widths. Calls and tail calls
// find their callee through the dispatch table at run time, so a callee that is
// not built yet runs in the interpreter and batches can be built in any order.
// Inside a body `cpu` is the CPU record and `f` the entry frame. Routines are
// defined at global scope (the table declares Name_MxXy there); a row without
// native code may carry its interpreted alias, RVZ_ALIAS(Name, entry24).
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "interp/interp_bridge.h"
#include "interp/interp_tier.h"
#include "runtime/alu65816.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/program_module.h"
#include "runtime/revoze_stack.h"

// ---------------------------------------------------------------------------
// Flag helpers (the P register and the flag bytes stay in step: set flags with
// revoze_nz, revoze_set_c, revoze_cmp or the P instructions below, or repack P
// with cpu_mirrors_to_p after writing flag bytes directly).

// Unpacks P into m, x, I, D, N, V, Z, C; e is left alone.
inline void cpu_p_to_mirrors(CpuState *cpu) {
  cpu_flags_from_p(cpu);
}
// Packs the flag bytes into P (each non-zero byte counts as 1); returns P.
inline uint8_t cpu_mirrors_to_p(CpuState *cpu) {
  cpu_p_from_flags(cpu);
  return cpu->P;
}
// The 8-bit accumulator store: replaces A's low byte, keeps the high byte.
inline void cpu_write_a_m(CpuState *cpu, uint8_t value) {
  cpu->A = uint16_t((cpu->A & 0xFF00) | value);
}

// Variant index of the live widths: 0 M0X0, 1 M0X1, 2 M1X0, 3 M1X1.
inline int revoze_variant_index(const CpuState *cpu) {
  return ((cpu->m & 1) << 1) | (cpu->x & 1);
}
constexpr int revoze_variant_index(int m, int x) {
  return ((m & 1) << 1) | (x & 1);
}

// ---------------------------------------------------------------------------
// Stack in bank $00, as the 65C816 does it: a push writes at S then decrements.

inline void revoze_push8(CpuState *cpu, uint8_t v) {
  cpu_write8(cpu, 0, cpu->S, v);
  cpu->S = uint16_t(cpu->S - 1);
}
inline uint8_t revoze_pull8(CpuState *cpu) {
  cpu->S = uint16_t(cpu->S + 1);
  return cpu_read8(cpu, 0, cpu->S);
}
inline void revoze_push16(CpuState *cpu, uint16_t v) {
  revoze_push8(cpu, uint8_t(v >> 8));
  revoze_push8(cpu, uint8_t(v));
}
inline uint16_t revoze_pull16(CpuState *cpu) {
  const uint8_t lo = revoze_pull8(cpu);
  return uint16_t(lo | revoze_pull8(cpu) << 8);
}

// ---------------------------------------------------------------------------
// Instructions that act on P as a whole. Leaving x = 1 clears the index high
// bytes, so a later REP finds them 0.

inline void revoze_index_width_settled(CpuState *cpu) {
  if (cpu->x) {
    cpu->X &= 0x00FF;
    cpu->Y &= 0x00FF;
  }
}
inline void revoze_rep(CpuState *cpu, uint8_t bits) {
  cpu->P = uint8_t(cpu_mirrors_to_p(cpu) & ~bits);
  cpu_p_to_mirrors(cpu);
}
inline void revoze_sep(CpuState *cpu, uint8_t bits) {
  cpu->P = uint8_t(cpu_mirrors_to_p(cpu) | bits);
  cpu_p_to_mirrors(cpu);
  revoze_index_width_settled(cpu);
}
inline void revoze_php(CpuState *cpu) {
  revoze_push8(cpu, cpu_mirrors_to_p(cpu));
}
inline void revoze_plp(CpuState *cpu) {
  cpu->P = revoze_pull8(cpu);
  cpu_p_to_mirrors(cpu);
  revoze_index_width_settled(cpu);
}

// ---------------------------------------------------------------------------
// Time. A block charges its base count n; run-time extras charge one cycle each
// where they arise. Master clocks per cycle: 6 with fast ROM selected in banks
// $80 and above, else 8.

inline uint32_t revoze_clocks_per_cycle(const CpuState *cpu) {
  return (g_memsel && cpu->PB >= 0x80) ? 6 : 8;
}
inline void revoze_charge_extra(CpuState *cpu, uint32_t cycles = 1) {
  cpu->cycles += cycles;
  cpu->master += uint64_t(cycles) * revoze_clocks_per_cycle(cpu);
}
// Direct-page operand: one cycle when D's low byte is non-zero.
inline void revoze_dp_penalty(CpuState *cpu) {
  if (cpu->D & 0xFF) revoze_charge_extra(cpu);
}
// Absolute indexed read with 8-bit index registers: one cycle when base + index
// lies in another page than base (with 16-bit index registers that cycle is part
// of the block's n).
inline void revoze_index_penalty(CpuState *cpu, uint16_t base, uint16_t index) {
  if (cpu->x && ((uint32_t(base) + index) >> 8) != uint32_t(base >> 8)) revoze_charge_extra(cpu);
}
// A taken conditional branch.
inline void revoze_branch_taken(CpuState *cpu) {
  revoze_charge_extra(cpu);
}

// Base cycle counts for blocks: n is the sum of the 65C816 native-mode counts
// of the block's instructions at the block's widths, without the run-time
// extras above (the interpreter's opcode table, with the additions for a 16-bit
// accumulator and 16-bit index registers). Use RVZ_N(M, X, opcodes...).

constexpr uint8_t kRevozeOpBaseCycles[256] = {
    7, 6, 7, 4, 5, 3, 5, 6, 3, 2, 2, 4, 6, 4, 6, 5,  // 0x
    2, 5, 5, 7, 5, 4, 6, 6, 2, 4, 2, 2, 6, 4, 7, 5,  // 1x
    6, 6, 8, 4, 3, 3, 5, 6, 4, 2, 2, 5, 4, 4, 6, 5,  // 2x
    2, 5, 5, 7, 4, 4, 6, 6, 2, 4, 2, 2, 4, 4, 7, 5,  // 3x
    6, 6, 2, 4, 7, 3, 5, 6, 3, 2, 2, 3, 3, 4, 6, 5,  // 4x
    2, 5, 5, 7, 7, 4, 6, 6, 2, 4, 3, 2, 4, 4, 7, 5,  // 5x
    6, 6, 6, 4, 3, 3, 5, 6, 4, 2, 2, 6, 5, 4, 6, 5,  // 6x
    2, 5, 5, 7, 4, 4, 6, 6, 2, 4, 4, 2, 6, 4, 7, 5,  // 7x
    3, 6, 4, 4, 3, 3, 3, 6, 2, 2, 2, 3, 4, 4, 4, 5,  // 8x
    2, 6, 5, 7, 4, 4, 4, 6, 2, 5, 2, 2, 4, 5, 5, 5,  // 9x
    2, 6, 2, 4, 3, 3, 3, 6, 2, 2, 2, 4, 4, 4, 4, 5,  // Ax
    2, 5, 5, 7, 4, 4, 4, 6, 2, 4, 2, 2, 4, 4, 4, 5,  // Bx
    2, 6, 3, 4, 3, 3, 5, 6, 2, 2, 2, 3, 4, 4, 6, 5,  // Cx
    2, 5, 5, 7, 6, 4, 6, 6, 2, 4, 3, 3, 6, 4, 7, 5,  // Dx
    2, 6, 3, 4, 3, 3, 5, 6, 2, 2, 2, 3, 4, 4, 6, 5,  // Ex
    2, 5, 5, 7, 5, 4, 6, 6, 2, 4, 4, 2, 8, 4, 7, 5,  // Fx
};

// Extra cycles at 16-bit widths: +1 (accumulator/memory width), +2 (read-modify-
// write), +1 (index width), +1 (indexed read with 16-bit index registers).
constexpr int revoze_op_extra(uint8_t op, int m, int x) {
  const int lo5 = op & 0x1F;
  const bool aluGroup = lo5 == 0x01 || lo5 == 0x03 || lo5 == 0x05 || lo5 == 0x07 || lo5 == 0x09 ||
                        lo5 == 0x0D || lo5 == 0x0F || lo5 == 0x11 || lo5 == 0x12 || lo5 == 0x13 ||
                        lo5 == 0x15 || lo5 == 0x17 || lo5 == 0x19 || lo5 == 0x1D || lo5 == 0x1F;
  const bool mWide = aluGroup || op == 0x24 || op == 0x2C || op == 0x34 || op == 0x3C ||
                     op == 0x64 || op == 0x74 || op == 0x9C || op == 0x9E || op == 0x48 ||
                     op == 0x68;
  const int rmwLow = op & 0x1F;
  const bool rmwMode = rmwLow == 0x06 || rmwLow == 0x0E || rmwLow == 0x16 || rmwLow == 0x1E;
  const bool rmw = (rmwMode && (op < 0x80 || op >= 0xC0)) || op == 0x04 || op == 0x0C ||
                   op == 0x14 || op == 0x1C;
  const bool xWide = op == 0xE0 || op == 0xE4 || op == 0xEC || op == 0xC0 || op == 0xC4 ||
                     op == 0xCC || op == 0xA2 || op == 0xA6 || op == 0xAE || op == 0xB6 ||
                     op == 0xBE || op == 0xA0 || op == 0xA4 || op == 0xAC || op == 0xB4 ||
                     op == 0xBC || op == 0x86 || op == 0x8E || op == 0x96 || op == 0x84 ||
                     op == 0x8C || op == 0x94 || op == 0xDA || op == 0x5A || op == 0xFA ||
                     op == 0x7A;
  const bool indexedRead = ((lo5 == 0x11 || lo5 == 0x19 || lo5 == 0x1D) && (op >> 5) != 4) ||
                           op == 0x3C || op == 0xBE || op == 0xBC;
  int extra = 0;
  if (!m && mWide) extra += 1;
  if (!m && rmw) extra += 2;
  if (!x && xWide) extra += 1;
  if (!x && indexedRead) extra += 1;
  return extra;
}
constexpr uint32_t revoze_op_cycles(uint8_t op, int m, int x) {
  return uint32_t(kRevozeOpBaseCycles[op] + revoze_op_extra(op, m, x));
}
template <int M, int X, typename... Ops>
constexpr uint32_t revoze_block_cycles(Ops... ops) {
  return (0u + ... + revoze_op_cycles(uint8_t(ops), M, X));
}
// Base count of a block of the given opcodes at widths M, X (compile time).
#define RVZ_N(M, X, ...) \
  (std::integral_constant<uint32_t, revoze_block_cycles<M, X>(__VA_ARGS__)>::value)

// ---------------------------------------------------------------------------
// Effective addresses (bank, 16-bit address) for the bus.

struct RevozeEa {
  uint8_t bank;
  uint16_t addr;
};
// dp: bank 0, D + offset wrapping within the bank; charges the DL penalty.
inline RevozeEa revoze_ea_dp(CpuState *cpu, uint8_t offset, uint16_t index = 0) {
  revoze_dp_penalty(cpu);
  return {0, uint16_t(cpu->D + offset + index)};
}
// abs and abs,X / abs,Y through DB; an index passing $FFFF carries into DB + 1.
inline RevozeEa revoze_ea_abs(const CpuState *cpu, uint16_t base, uint16_t index = 0) {
  const uint32_t a = (uint32_t(cpu->DB) << 16) + base + index;
  return {uint8_t(a >> 16), uint16_t(a)};
}
// abs,X / abs,Y read: the address plus the 8-bit-index page penalty.
inline RevozeEa revoze_ea_abs_read(CpuState *cpu, uint16_t base, uint16_t index) {
  revoze_index_penalty(cpu, base, index);
  return revoze_ea_abs(cpu, base, index);
}
// long and long,X.
inline RevozeEa revoze_ea_long(uint32_t addr24, uint16_t index = 0) {
  const uint32_t a = (addr24 + index) & 0xFFFFFF;
  return {uint8_t(a >> 16), uint16_t(a)};
}
inline uint8_t revoze_read8(CpuState *cpu, RevozeEa ea) {
  return cpu_read8(cpu, ea.bank, ea.addr);
}
inline uint16_t revoze_read16(CpuState *cpu, RevozeEa ea) {
  return cpu_read16(cpu, ea.bank, ea.addr);
}
inline void revoze_write8(CpuState *cpu, RevozeEa ea, uint8_t v) {
  cpu_write8(cpu, ea.bank, ea.addr, v);
}
inline void revoze_write16(CpuState *cpu, RevozeEa ea, uint16_t v) {
  cpu_write16(cpu, ea.bank, ea.addr, v);
}

// Loads and stores at a width fixed when the routine is built (W8 = 1: 8-bit).
// An 8-bit load into A keeps its high byte; N and Z follow the value.

// N and Z from a value (P kept in step).
template <int W8>
inline void revoze_nz(CpuState *cpu, uint16_t v) {
  if (W8) {
    cpu->n = (v >> 7) & 1;
    cpu->z = (v & 0xFF) == 0;
  } else {
    cpu->n = v >> 15;
    cpu->z = v == 0;
  }
  cpu->P = uint8_t((cpu->P & 0x7D) | cpu->n << 7 | cpu->z << 1);
}
// C (P kept in step).
inline void revoze_set_c(CpuState *cpu, bool c) {
  cpu->c = c;
  cpu->P = uint8_t((cpu->P & 0xFE) | (c ? 1 : 0));
}
// V (P kept in step).
inline void revoze_set_v(CpuState *cpu, bool v) {
  cpu->v = v;
  cpu->P = uint8_t((cpu->P & 0xBF) | (v ? 0x40 : 0));
}
// CMP/CPX/CPY: C = reg >= operand, N and Z from reg - operand, at width W8.
template <int W8>
inline void revoze_cmp(CpuState *cpu, uint16_t reg, uint16_t operand) {
  if (W8) {
    reg &= 0xFF;
    operand &= 0xFF;
  }
  revoze_set_c(cpu, reg >= operand);
  revoze_nz<W8>(cpu, uint16_t(reg - operand));
}
template <int W8>
inline uint16_t revoze_read(CpuState *cpu, RevozeEa ea) {
  return W8 ? revoze_read8(cpu, ea) : revoze_read16(cpu, ea);
}
template <int W8>
inline void revoze_write(CpuState *cpu, RevozeEa ea, uint16_t v) {
  if (W8)
    revoze_write8(cpu, ea, uint8_t(v));
  else
    revoze_write16(cpu, ea, v);
}
// A (M8) or X/Y (X8) from a value: 8-bit keeps A's high byte; index high bytes
// are 0 while x = 1.
template <int M8>
inline void revoze_set_a(CpuState *cpu, uint16_t v) {
  if (M8)
    cpu_write_a_m(cpu, uint8_t(v));
  else
    cpu->A = v;
  revoze_nz<M8>(cpu, v);
}
template <int X8>
inline void revoze_set_index(CpuState *cpu, uint16_t &reg, uint16_t v) {
  reg = X8 ? uint16_t(v & 0xFF) : v;
  revoze_nz<X8>(cpu, v);
}
template <int M8>
inline void revoze_lda(CpuState *cpu, RevozeEa ea) {
  revoze_set_a<M8>(cpu, revoze_read<M8>(cpu, ea));
}
template <int M8>
inline void revoze_sta(CpuState *cpu, RevozeEa ea) {
  revoze_write<M8>(cpu, ea, cpu->A);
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
  const uint16_t target = cpu_read16(cpu, cpu->PB, uint16_t(table + cpu->X));
  return revoze_jsr(cpu, target, site, ret);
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
// A jump whose target is known only at run time (JMP (abs), JMP (abs,X),
// JML [abs]): a routine with native code for the live widths is tail-called;
// anything else is interpreted from the target. (A jump table whose targets are
// known is a selection among RVZ_JMP/RVZ_JML; an index outside the known range
// takes its target from memory and goes to RVZ_JML with it, which keeps the
// return context also on the interpreter's side.)
inline int revoze_jump_computed(CpuState *cpu, const RevozeFrame &f, uint32_t target24,
                                uint32_t site24) {
  target24 &= 0xFFFFFF;
  if (cpu_dispatch_has_entry(cpu, target24)) return revoze_tail(cpu, f, target24, site24);
  cpu->hrv = f.fs;
  cpu->PB = uint8_t(target24 >> 16);
  const int r = interp_tier_dispatch(cpu, target24);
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
#define RVZ_JMP_COMPUTED(target24, site16) \
  return revoze_jump_computed(cpu, f, (target24), uint32_t(cpu->PB) << 16 | uint16_t(site16))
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

// ---------------------------------------------------------------------------
// Instruction helpers of the graphics routines: indirect long addressing,
// arithmetic and compares at a fixed width, byte exchange, shifts and
// read-modify-write on memory.

// [dp] and [dp],Y: the 24-bit pointer at D + offset (bank 0, wrapping within the
// bank); the index is added to the whole 24-bit pointer, so a carry out of the
// 16-bit sum moves to the next bank.
inline RevozeEa revoze_ea_dp_indirect_long(CpuState *cpu, uint8_t offset, uint16_t index = 0) {
  revoze_dp_penalty(cpu);
  const uint16_t p = uint16_t(cpu->D + offset);
  const uint32_t base = uint32_t(cpu_read8(cpu, 0, p)) |
                        uint32_t(cpu_read8(cpu, 0, uint16_t(p + 1))) << 8 |
                        uint32_t(cpu_read8(cpu, 0, uint16_t(p + 2))) << 16;
  const uint32_t a = (base + index) & 0xFFFFFF;
  return {uint8_t(a >> 16), uint16_t(a)};
}

// (dp),Y: the 16-bit pointer at D + offset (bank 0, wrapping within the bank)
// in the data bank; the index is added to the 24-bit address DB:pointer, so a
// carry out of the 16-bit sum moves to the next bank. With 8-bit index
// registers a sum in another page than the pointer costs a cycle (with 16-bit
// ones that cycle is part of the block's n).
inline RevozeEa revoze_ea_dp_indirect_y(CpuState *cpu, uint8_t offset, uint16_t index) {
  revoze_dp_penalty(cpu);
  const uint16_t p = uint16_t(cpu->D + offset);
  const uint16_t base = uint16_t(cpu_read8(cpu, 0, p) | cpu_read8(cpu, 0, uint16_t(p + 1)) << 8);
  revoze_index_penalty(cpu, base, index);
  const uint32_t a = ((uint32_t(cpu->DB) << 16) + base + index) & 0xFFFFFF;
  return {uint8_t(a >> 16), uint16_t(a)};
}

// ADC at width W8 (1: 8-bit), following the decimal flag; an 8-bit result keeps
// A's high byte.
template <int W8>
inline void revoze_adc(CpuState *cpu, uint16_t operand) {
  const Alu65816Result r = alu65816_adc(cpu->A, operand, W8, cpu->c, cpu->d);
  revoze_set_v(cpu, r.v);
  revoze_set_c(cpu, r.c);
  revoze_set_a<W8>(cpu, r.value);
}

// XBA: the accumulator's bytes exchanged; N and Z from the new low byte.
inline void revoze_xba(CpuState *cpu) {
  cpu->A = uint16_t(cpu->A >> 8 | cpu->A << 8);
  revoze_nz<1>(cpu, cpu->A);
}

// ASL A at width W8.
template <int W8>
inline void revoze_asl_a(CpuState *cpu) {
  const uint16_t v = W8 ? (cpu->A & 0xFF) : cpu->A;
  revoze_set_c(cpu, (v >> (W8 ? 7 : 15)) & 1);
  revoze_set_a<W8>(cpu, uint16_t(v << 1));
}

// LSR A at width W8: bit 0 into C, N clear.
template <int W8>
inline void revoze_lsr_a(CpuState *cpu) {
  const uint16_t v = W8 ? (cpu->A & 0xFF) : cpu->A;
  revoze_set_c(cpu, v & 1);
  revoze_set_a<W8>(cpu, uint16_t(v >> 1));
}

// INC/DEC on memory at width W8 (delta +1 or -1); N and Z from the result.
template <int W8>
inline void revoze_inc_mem(CpuState *cpu, RevozeEa ea, int delta = 1) {
  const uint16_t v = uint16_t(revoze_read<W8>(cpu, ea) + delta);
  revoze_write<W8>(cpu, ea, v);
  revoze_nz<W8>(cpu, v);
}

// AND/ORA/EOR on A at width W8 with an operand already read.
template <int W8>
inline void revoze_and(CpuState *cpu, uint16_t v) {
  revoze_set_a<W8>(cpu, uint16_t(cpu->A & v));
}
template <int W8>
inline void revoze_ora(CpuState *cpu, uint16_t v) {
  revoze_set_a<W8>(cpu, uint16_t(cpu->A | v));
}
template <int W8>
inline void revoze_eor(CpuState *cpu, uint16_t v) {
  revoze_set_a<W8>(cpu, uint16_t(cpu->A ^ v));
}

// BIT with a memory operand: Z from A AND v, N and V from the operand's top bits
// (P kept in step).
template <int W8>
inline void revoze_bit(CpuState *cpu, uint16_t v) {
  const uint16_t mask = W8 ? 0xFF : 0xFFFF;
  cpu->z = ((cpu->A & v) & mask) == 0;
  cpu->n = W8 ? (v >> 7) & 1 : (v >> 15) & 1;
  cpu->P = uint8_t((cpu->P & 0x7D) | cpu->n << 7 | cpu->z << 1);
  revoze_set_v(cpu, W8 ? (v >> 6) & 1 : (v >> 14) & 1);
}

// SBC at width W8, following the decimal flag; C = no borrow.
template <int W8>
inline void revoze_sbc(CpuState *cpu, uint16_t operand) {
  const Alu65816Result r = alu65816_sbc(cpu->A, operand, W8, cpu->c, cpu->d);
  revoze_set_v(cpu, r.v);
  revoze_set_c(cpu, r.c);
  revoze_set_a<W8>(cpu, r.value);
}
