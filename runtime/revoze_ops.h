// The op layer of translated code: the one copy of the 65C816's addressing
// modes, loads, stores, read-modify-write, compares, BIT, TSB/TRB, the ALU, the
// stack, transfers and the P instructions. Included by runtime/revoze_toolkit.h
// (whose opening comment is the guide); a routine uses it through the toolkit.
//
// An instruction is an effective address (revoze_ea_*) and an operation on it
// at the width the routine is built for (template W8: 1 = 8-bit, pass M for
// accumulator/memory instructions and X for index ones). Operations that read an
// operand take either an immediate value or an address:
//
//   revoze_lda<M>(cpu, 0x1234);                              // LDA #$1234
//   revoze_adc<M>(cpu, revoze_ea_dp_indirect_y_read(cpu, 0x00)); // ADC ($00),Y
//   revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E20, cpu->X));  // STA $0E20,X
//   revoze_inc<M>(cpu, revoze_ea_dp(cpu, 0x12));             // INC $12
//
// Cycles. A block charges its instructions' counts at the block's widths
// (RVZ_N); that count already holds the 16-bit width extras and the indexed-read
// cycle of 16-bit index registers. The run-time extras are charged by the
// address functions where they arise: +1 when D's low byte is not zero (every
// direct-page mode), +1 on a page crossing for abs,X / abs,Y / (dp),Y reads with
// 8-bit index registers (the *_read forms; stores and read-modify-write never
// pay it). Taken branches charge theirs in RVZ_BRANCH.
//
// Wrapping (native mode): direct-page and stack addresses and the pointers read
// from them wrap within bank 0; abs,X / abs,Y, long,X, (dp),Y, [dp],Y and
// (sr,S),Y carry into the next bank; a 16-bit operand at $FFFF of a data bank
// takes its high byte from the next bank, one in bank 0's direct page from $0000.
#pragma once
#include <cstdint>
#include <type_traits>

#include "runtime/alu65816.h"
#include "runtime/cpu_state.h"
#include "runtime/cycles65816.h"

// ---------------------------------------------------------------------------
// Flags: P and the flag bytes stay in step. Set flags with the operations here
// (the P instructions are further down), or repack P with cpu_mirrors_to_p after
// writing flag bytes directly.

// Unpacks P into m, x, I, D, N, V, Z, C; e is left alone.
inline void cpu_p_to_mirrors(CpuState *cpu) {
  cpu_flags_from_p(cpu);
}
// Packs the flag bytes into P (each non-zero byte counts as 1); returns P.
inline uint8_t cpu_mirrors_to_p(CpuState *cpu) {
  cpu_p_from_flags(cpu);
  return cpu->P;
}
// N and Z from a value at width W8.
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
inline void revoze_set_c(CpuState *cpu, bool c) {
  cpu->c = c;
  cpu->P = uint8_t((cpu->P & 0xFE) | (c ? 1 : 0));
}
inline void revoze_set_v(CpuState *cpu, bool v) {
  cpu->v = v;
  cpu->P = uint8_t((cpu->P & 0xBF) | (v ? 0x40 : 0));
}
inline void revoze_set_z(CpuState *cpu, bool z) {
  cpu->z = z;
  cpu->P = uint8_t((cpu->P & 0xFD) | (z ? 2 : 0));
}
// SEI / CLI and SED / CLD.
inline void revoze_set_i(CpuState *cpu, bool i) {
  cpu->i = i;
  cpu->P = uint8_t((cpu->P & 0xFB) | (i ? 4 : 0));
}
inline void revoze_set_d(CpuState *cpu, bool d) {
  cpu->d = d;
  cpu->P = uint8_t((cpu->P & 0xF7) | (d ? 8 : 0));
}

// ---------------------------------------------------------------------------
// Time. Master clocks per cycle: 6 with fast ROM selected in banks $80 and
// above, else 8.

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
// Indexed read with 8-bit index registers: one cycle when base + index lies in
// another page than base (with 16-bit index registers that cycle is in RVZ_N).
inline void revoze_index_penalty(CpuState *cpu, uint16_t base, uint16_t index) {
  if (cpu->x && ((uint32_t(base) + index) >> 8) != uint32_t(base >> 8)) revoze_charge_extra(cpu);
}
// A taken conditional branch.
inline void revoze_branch_taken(CpuState *cpu) {
  revoze_charge_extra(cpu);
}

// Block counts: the sum of the instructions' native-mode counts at widths M, X
// without the run-time extras (runtime/cycles65816.h).
constexpr uint32_t revoze_op_cycles(uint8_t op, int m, int x) {
  return cpu65816_cycles(op, m, x);
}
template <int M, int X, typename... Ops>
constexpr uint32_t revoze_block_cycles(Ops... ops) {
  return (0u + ... + revoze_op_cycles(uint8_t(ops), M, X));
}
// Base count of a block of the given opcodes at widths M, X (compile time).
#define RVZ_N(M, X, ...) \
  (std::integral_constant<uint32_t, revoze_block_cycles<M, X>(__VA_ARGS__)>::value)

// ---------------------------------------------------------------------------
// Effective addresses (bank, 16-bit address). inBank: a 16-bit operand's high
// byte wraps within the bank (direct page and stack) instead of carrying.

struct RevozeEa {
  uint8_t bank;
  uint16_t addr;
  bool inBank = false;
};

// Bus access at an effective address.
inline uint8_t revoze_read8(CpuState *cpu, RevozeEa ea) {
  return cpu_read8(cpu, ea.bank, ea.addr);
}
// The bank of a 16-bit operand's high byte when its low byte is at $FFFF.
inline uint8_t revoze_high_bank(RevozeEa ea) {
  return ea.inBank ? ea.bank : uint8_t(ea.bank + 1);
}
inline uint16_t revoze_read16(CpuState *cpu, RevozeEa ea) {
  if (ea.addr == 0xFFFF) {
    const uint8_t lo = cpu_read8(cpu, ea.bank, 0xFFFF);
    return uint16_t(lo | cpu_read8(cpu, revoze_high_bank(ea), 0) << 8);
  }
  return cpu_read16(cpu, ea.bank, ea.addr);
}
inline void revoze_write8(CpuState *cpu, RevozeEa ea, uint8_t v) {
  cpu_write8(cpu, ea.bank, ea.addr, v);
}
inline void revoze_write16(CpuState *cpu, RevozeEa ea, uint16_t v) {
  if (ea.addr == 0xFFFF) {
    cpu_write8(cpu, ea.bank, 0xFFFF, uint8_t(v));
    cpu_write8(cpu, revoze_high_bank(ea), 0, uint8_t(v >> 8));
    return;
  }
  cpu_write16(cpu, ea.bank, ea.addr, v);
}

inline RevozeEa revoze_ea_from24(uint32_t a) {
  return {uint8_t(a >> 16), uint16_t(a)};
}
// Word at a bank-0 address whose high byte wraps within bank 0 (pointers in the
// direct page or on the stack).
inline uint16_t revoze_bank0_word(CpuState *cpu, uint16_t at) {
  return revoze_read16(cpu, {0, at, true});
}

// dp, dp,X, dp,Y: D + offset + index in bank 0.
inline RevozeEa revoze_ea_dp(CpuState *cpu, uint8_t offset, uint16_t index = 0) {
  revoze_dp_penalty(cpu);
  return {0, uint16_t(cpu->D + offset + index), true};
}
// abs, and abs,X / abs,Y for stores and read-modify-write: DB:base + index.
inline RevozeEa revoze_ea_abs(const CpuState *cpu, uint16_t base, uint16_t index = 0) {
  return revoze_ea_from24((uint32_t(cpu->DB) << 16) + base + index);
}
// abs,X / abs,Y read: the address plus the 8-bit-index page penalty.
inline RevozeEa revoze_ea_abs_read(CpuState *cpu, uint16_t base, uint16_t index) {
  revoze_index_penalty(cpu, base, index);
  return revoze_ea_abs(cpu, base, index);
}
// long, long,X.
inline RevozeEa revoze_ea_long(uint32_t addr24, uint16_t index = 0) {
  return revoze_ea_from24((addr24 + index) & 0xFFFFFF);
}
// (dp): DB and the pointer at D + offset.
inline RevozeEa revoze_ea_dp_indirect(CpuState *cpu, uint8_t offset) {
  revoze_dp_penalty(cpu);
  return revoze_ea_from24(uint32_t(cpu->DB) << 16 |
                          revoze_bank0_word(cpu, uint16_t(cpu->D + offset)));
}
// (dp,X): DB and the pointer at D + offset + X.
inline RevozeEa revoze_ea_dp_x_indirect(CpuState *cpu, uint8_t offset) {
  revoze_dp_penalty(cpu);
  return revoze_ea_from24(uint32_t(cpu->DB) << 16 |
                          revoze_bank0_word(cpu, uint16_t(cpu->D + offset + cpu->X)));
}
// (dp),Y for stores and read-modify-write: DB:pointer + Y.
inline RevozeEa revoze_ea_dp_indirect_y(CpuState *cpu, uint8_t offset) {
  revoze_dp_penalty(cpu);
  const uint16_t p = revoze_bank0_word(cpu, uint16_t(cpu->D + offset));
  return revoze_ea_from24(((uint32_t(cpu->DB) << 16) + p + cpu->Y) & 0xFFFFFF);
}
// (dp),Y read: also the 8-bit-index page penalty (pointer vs pointer + Y).
inline RevozeEa revoze_ea_dp_indirect_y_read(CpuState *cpu, uint8_t offset) {
  revoze_dp_penalty(cpu);
  const uint16_t p = revoze_bank0_word(cpu, uint16_t(cpu->D + offset));
  revoze_index_penalty(cpu, p, cpu->Y);
  return revoze_ea_from24(((uint32_t(cpu->DB) << 16) + p + cpu->Y) & 0xFFFFFF);
}
// The 24-bit pointer at a bank-0 address (bytes wrapping within bank 0).
inline uint32_t revoze_bank0_long(CpuState *cpu, uint16_t at) {
  return uint32_t(revoze_bank0_word(cpu, at)) | uint32_t(cpu_read8(cpu, 0, uint16_t(at + 2))) << 16;
}
// [dp], [dp],Y: the 24-bit pointer at D + offset, plus the index (carrying
// across banks).
inline RevozeEa revoze_ea_dp_indirect_long(CpuState *cpu, uint8_t offset, uint16_t index = 0) {
  revoze_dp_penalty(cpu);
  return revoze_ea_from24((revoze_bank0_long(cpu, uint16_t(cpu->D + offset)) + index) & 0xFFFFFF);
}
// sr,S: S + offset in bank 0.
inline RevozeEa revoze_ea_sr(const CpuState *cpu, uint8_t offset) {
  return {0, uint16_t(cpu->S + offset), true};
}
// (sr,S),Y: DB and the pointer at S + offset, plus Y.
inline RevozeEa revoze_ea_sr_indirect_y(CpuState *cpu, uint8_t offset) {
  const uint16_t p = revoze_bank0_word(cpu, uint16_t(cpu->S + offset));
  return revoze_ea_from24(((uint32_t(cpu->DB) << 16) + p + cpu->Y) & 0xFFFFFF);
}

// Targets of the computed jumps (for RVZ_JMP_COMPUTED and the toolkit's JSR
// (abs,X)): JMP (abs) and JML [abs] read their pointer in bank 0, JMP (abs,X)
// and JSR (abs,X) in the program bank; the pointer's bytes wrap within the bank.
inline uint32_t revoze_target_indirect(CpuState *cpu, uint16_t abs) {
  return uint32_t(cpu->PB) << 16 | revoze_bank0_word(cpu, abs);
}
inline uint32_t revoze_target_indirect_x(CpuState *cpu, uint16_t abs) {
  return uint32_t(cpu->PB) << 16 | revoze_read16(cpu, {cpu->PB, uint16_t(abs + cpu->X), true});
}
inline uint32_t revoze_target_indirect_long(CpuState *cpu, uint16_t abs) {
  return revoze_bank0_long(cpu, abs);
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
// An operand: an immediate value as it stands, an address read at width W8.
template <int W8>
inline uint16_t revoze_operand(CpuState *, uint16_t immediate) {
  return immediate;
}
template <int W8>
inline uint16_t revoze_operand(CpuState *cpu, RevozeEa ea) {
  return revoze_read<W8>(cpu, ea);
}

// ---------------------------------------------------------------------------
// Registers, loads and stores. An 8-bit value in A keeps A's high byte; index
// registers have a high byte of 0 while x = 1. N and Z follow the value.

// The 8-bit accumulator store: replaces A's low byte, keeps the high byte.
inline void cpu_write_a_m(CpuState *cpu, uint8_t value) {
  cpu->A = uint16_t((cpu->A & 0xFF00) | value);
}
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

// LDA / LDX / LDY: immediate or memory.
template <int M8, typename Operand>
inline void revoze_lda(CpuState *cpu, Operand o) {
  revoze_set_a<M8>(cpu, revoze_operand<M8>(cpu, o));
}
template <int X8, typename Operand>
inline void revoze_ldx(CpuState *cpu, Operand o) {
  revoze_set_index<X8>(cpu, cpu->X, revoze_operand<X8>(cpu, o));
}
template <int X8, typename Operand>
inline void revoze_ldy(CpuState *cpu, Operand o) {
  revoze_set_index<X8>(cpu, cpu->Y, revoze_operand<X8>(cpu, o));
}
// STA / STX / STY / STZ.
template <int M8>
inline void revoze_sta(CpuState *cpu, RevozeEa ea) {
  revoze_write<M8>(cpu, ea, cpu->A);
}
template <int X8>
inline void revoze_stx(CpuState *cpu, RevozeEa ea) {
  revoze_write<X8>(cpu, ea, cpu->X);
}
template <int X8>
inline void revoze_sty(CpuState *cpu, RevozeEa ea) {
  revoze_write<X8>(cpu, ea, cpu->Y);
}
template <int M8>
inline void revoze_stz(CpuState *cpu, RevozeEa ea) {
  revoze_write<M8>(cpu, ea, 0);
}
// INX / INY / DEX / DEY.
template <int X8>
inline void revoze_inx(CpuState *cpu) {
  revoze_set_index<X8>(cpu, cpu->X, uint16_t(cpu->X + 1));
}
template <int X8>
inline void revoze_iny(CpuState *cpu) {
  revoze_set_index<X8>(cpu, cpu->Y, uint16_t(cpu->Y + 1));
}
template <int X8>
inline void revoze_dex(CpuState *cpu) {
  revoze_set_index<X8>(cpu, cpu->X, uint16_t(cpu->X - 1));
}
template <int X8>
inline void revoze_dey(CpuState *cpu) {
  revoze_set_index<X8>(cpu, cpu->Y, uint16_t(cpu->Y - 1));
}

// ---------------------------------------------------------------------------
// ALU on A: immediate or memory operands. ADC and SBC follow the decimal flag
// (runtime/alu65816.h); SBC's C is "no borrow".

template <int M8, typename Operand>
inline void revoze_adc(CpuState *cpu, Operand o) {
  const Alu65816Result r = alu65816_adc(cpu->A, revoze_operand<M8>(cpu, o), M8, cpu->c, cpu->d);
  revoze_set_v(cpu, r.v);
  revoze_set_c(cpu, r.c);
  revoze_set_a<M8>(cpu, r.value);
}
template <int M8, typename Operand>
inline void revoze_sbc(CpuState *cpu, Operand o) {
  const Alu65816Result r = alu65816_sbc(cpu->A, revoze_operand<M8>(cpu, o), M8, cpu->c, cpu->d);
  revoze_set_v(cpu, r.v);
  revoze_set_c(cpu, r.c);
  revoze_set_a<M8>(cpu, r.value);
}
template <int M8, typename Operand>
inline void revoze_and(CpuState *cpu, Operand o) {
  revoze_set_a<M8>(cpu, uint16_t(cpu->A & revoze_operand<M8>(cpu, o)));
}
template <int M8, typename Operand>
inline void revoze_ora(CpuState *cpu, Operand o) {
  revoze_set_a<M8>(cpu, uint16_t(cpu->A | revoze_operand<M8>(cpu, o)));
}
template <int M8, typename Operand>
inline void revoze_eor(CpuState *cpu, Operand o) {
  revoze_set_a<M8>(cpu, uint16_t(cpu->A ^ revoze_operand<M8>(cpu, o)));
}

// Compare a register with a value at width W8: C = reg >= value, N and Z from
// reg - value.
template <int W8>
inline void revoze_cmp(CpuState *cpu, uint16_t reg, uint16_t value) {
  if (W8) {
    reg &= 0xFF;
    value &= 0xFF;
  }
  revoze_set_c(cpu, reg >= value);
  revoze_nz<W8>(cpu, uint16_t(reg - value));
}
// CMP / CPX / CPY: immediate or memory.
template <int M8, typename Operand>
inline void revoze_cmp(CpuState *cpu, Operand o) {
  revoze_cmp<M8>(cpu, cpu->A, revoze_operand<M8>(cpu, o));
}
template <int X8, typename Operand>
inline void revoze_cpx(CpuState *cpu, Operand o) {
  revoze_cmp<X8>(cpu, cpu->X, revoze_operand<X8>(cpu, o));
}
template <int X8, typename Operand>
inline void revoze_cpy(CpuState *cpu, Operand o) {
  revoze_cmp<X8>(cpu, cpu->Y, revoze_operand<X8>(cpu, o));
}

// BIT: Z from A AND the operand; the memory forms also take N and V from the
// operand's top two bits, the immediate form leaves them.
template <int M8>
inline void revoze_bit(CpuState *cpu, uint16_t immediate) {
  revoze_set_z(cpu, ((cpu->A & immediate) & (M8 ? 0xFF : 0xFFFF)) == 0);
}
template <int M8>
inline void revoze_bit(CpuState *cpu, RevozeEa ea) {
  const uint16_t v = revoze_read<M8>(cpu, ea);
  revoze_bit<M8>(cpu, v);
  cpu->n = (v >> (M8 ? 7 : 15)) & 1;
  cpu->P = uint8_t((cpu->P & 0x7F) | cpu->n << 7);
  revoze_set_v(cpu, (v >> (M8 ? 6 : 14)) & 1);
}

// ---------------------------------------------------------------------------
// Shifts, rotates, increments and TSB/TRB: on A (the _a forms) or on memory
// (read, modify, write back; a 16-bit result is written high byte first, as the
// processor does).

enum class RevozeRmw { Asl, Lsr, Rol, Ror, Inc, Dec };

// The modified value at width W8; C (shifts) and N, Z follow.
template <RevozeRmw Op, int W8>
inline uint16_t revoze_rmw_value(CpuState *cpu, uint16_t v) {
  constexpr int top = W8 ? 7 : 15;
  constexpr uint16_t mask = W8 ? 0xFF : 0xFFFF;
  v &= mask;
  uint16_t r;
  switch (Op) {
    case RevozeRmw::Asl:
      r = uint16_t(v << 1);
      revoze_set_c(cpu, (v >> top) & 1);
      break;
    case RevozeRmw::Lsr:
      r = uint16_t(v >> 1);
      revoze_set_c(cpu, v & 1);
      break;
    case RevozeRmw::Rol:
      r = uint16_t(v << 1 | (cpu->c ? 1 : 0));
      revoze_set_c(cpu, (v >> top) & 1);
      break;
    case RevozeRmw::Ror:
      r = uint16_t(v >> 1 | (cpu->c ? 1 : 0) << top);
      revoze_set_c(cpu, v & 1);
      break;
    case RevozeRmw::Inc:
      r = uint16_t(v + 1);
      break;
    case RevozeRmw::Dec:
      r = uint16_t(v - 1);
      break;
  }
  r &= mask;
  revoze_nz<W8>(cpu, r);
  return r;
}
// Read-modify-write's write-back: 16-bit values high byte first.
template <int W8>
inline void revoze_write_back(CpuState *cpu, RevozeEa ea, uint16_t v) {
  if (W8) {
    revoze_write8(cpu, ea, uint8_t(v));
    return;
  }
  const uint32_t next = ea.inBank ? uint32_t(ea.bank) << 16 | uint16_t(ea.addr + 1)
                                  : ((uint32_t(ea.bank) << 16) + ea.addr + 1) & 0xFFFFFF;
  revoze_write8(cpu, revoze_ea_from24(next), uint8_t(v >> 8));
  revoze_write8(cpu, ea, uint8_t(v));
}
template <RevozeRmw Op, int W8>
inline void revoze_rmw(CpuState *cpu, RevozeEa ea) {
  revoze_write_back<W8>(cpu, ea, revoze_rmw_value<Op, W8>(cpu, revoze_read<W8>(cpu, ea)));
}
template <RevozeRmw Op, int M8>
inline void revoze_rmw_a(CpuState *cpu) {
  const uint16_t r = revoze_rmw_value<Op, M8>(cpu, cpu->A);
  cpu->A = M8 ? uint16_t((cpu->A & 0xFF00) | r) : r;
}

// ASL / LSR / ROL / ROR / INC / DEC on memory, and on A.
template <int M8>
inline void revoze_asl(CpuState *cpu, RevozeEa ea) {
  revoze_rmw<RevozeRmw::Asl, M8>(cpu, ea);
}
template <int M8>
inline void revoze_lsr(CpuState *cpu, RevozeEa ea) {
  revoze_rmw<RevozeRmw::Lsr, M8>(cpu, ea);
}
template <int M8>
inline void revoze_rol(CpuState *cpu, RevozeEa ea) {
  revoze_rmw<RevozeRmw::Rol, M8>(cpu, ea);
}
template <int M8>
inline void revoze_ror(CpuState *cpu, RevozeEa ea) {
  revoze_rmw<RevozeRmw::Ror, M8>(cpu, ea);
}
template <int M8>
inline void revoze_inc(CpuState *cpu, RevozeEa ea) {
  revoze_rmw<RevozeRmw::Inc, M8>(cpu, ea);
}
template <int M8>
inline void revoze_dec(CpuState *cpu, RevozeEa ea) {
  revoze_rmw<RevozeRmw::Dec, M8>(cpu, ea);
}
template <int M8>
inline void revoze_asl_a(CpuState *cpu) {
  revoze_rmw_a<RevozeRmw::Asl, M8>(cpu);
}
template <int M8>
inline void revoze_lsr_a(CpuState *cpu) {
  revoze_rmw_a<RevozeRmw::Lsr, M8>(cpu);
}
template <int M8>
inline void revoze_rol_a(CpuState *cpu) {
  revoze_rmw_a<RevozeRmw::Rol, M8>(cpu);
}
template <int M8>
inline void revoze_ror_a(CpuState *cpu) {
  revoze_rmw_a<RevozeRmw::Ror, M8>(cpu);
}
template <int M8>
inline void revoze_inc_a(CpuState *cpu) {
  revoze_rmw_a<RevozeRmw::Inc, M8>(cpu);
}
template <int M8>
inline void revoze_dec_a(CpuState *cpu) {
  revoze_rmw_a<RevozeRmw::Dec, M8>(cpu);
}

// TSB / TRB: Z from A AND memory, then A's bits set in / cleared from memory.
template <int M8>
inline void revoze_tsb(CpuState *cpu, RevozeEa ea) {
  const uint16_t v = revoze_read<M8>(cpu, ea);
  revoze_set_z(cpu, ((cpu->A & v) & (M8 ? 0xFF : 0xFFFF)) == 0);
  revoze_write_back<M8>(cpu, ea, uint16_t(v | cpu->A));
}
template <int M8>
inline void revoze_trb(CpuState *cpu, RevozeEa ea) {
  const uint16_t v = revoze_read<M8>(cpu, ea);
  revoze_set_z(cpu, ((cpu->A & v) & (M8 ? 0xFF : 0xFFFF)) == 0);
  revoze_write_back<M8>(cpu, ea, uint16_t(v & ~cpu->A));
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
// Pushes, pulls and transfers of whole registers. A pull or a transfer into a
// register sets N and Z from it (TCS and TXS set none).

template <int M8>
inline void revoze_pha(CpuState *cpu) {
  M8 ? revoze_push8(cpu, uint8_t(cpu->A)) : revoze_push16(cpu, cpu->A);
}
template <int M8>
inline void revoze_pla(CpuState *cpu) {
  revoze_set_a<M8>(cpu, M8 ? revoze_pull8(cpu) : revoze_pull16(cpu));
}
template <int X8>
inline void revoze_push_index(CpuState *cpu, uint16_t reg) {
  X8 ? revoze_push8(cpu, uint8_t(reg)) : revoze_push16(cpu, reg);
}
template <int X8>
inline void revoze_pull_index(CpuState *cpu, uint16_t &reg) {
  revoze_set_index<X8>(cpu, reg, X8 ? revoze_pull8(cpu) : revoze_pull16(cpu));
}
// PHB, PHK, PHD, PEI; PLB, PLD.
inline void revoze_phb(CpuState *cpu) {
  revoze_push8(cpu, cpu->DB);
}
inline void revoze_phk(CpuState *cpu) {
  revoze_push8(cpu, cpu->PB);
}
inline void revoze_phd(CpuState *cpu) {
  revoze_push16(cpu, cpu->D);
}
// PEI (dp): pushes the 16-bit word at a direct-page address (revoze_ea_dp).
inline void revoze_pei(CpuState *cpu, RevozeEa ea) {
  revoze_push16(cpu, revoze_read16(cpu, ea));
}
inline void revoze_plb(CpuState *cpu) {
  cpu->DB = revoze_pull8(cpu);
  revoze_nz<1>(cpu, cpu->DB);
}
inline void revoze_pld(CpuState *cpu) {
  cpu->D = revoze_pull16(cpu);
  revoze_nz<0>(cpu, cpu->D);
}
// Transfers into A or an index register are revoze_set_a / revoze_set_index
// (TAX: revoze_set_index<X>(cpu, cpu->X, cpu->A); TXA: revoze_set_a<M>(cpu,
// cpu->X)). TCD, TDC, TCS, TSC move 16 bits whatever the widths.
inline void revoze_tcd(CpuState *cpu) {
  cpu->D = cpu->A;
  revoze_nz<0>(cpu, cpu->D);
}
inline void revoze_tdc(CpuState *cpu) {
  revoze_set_a<0>(cpu, cpu->D);
}
inline void revoze_tcs(CpuState *cpu) {
  cpu->S = cpu->A;
}
inline void revoze_tsc(CpuState *cpu) {
  revoze_set_a<0>(cpu, cpu->S);
}

// The opcodes of a run of four LDA long,X; ORA #imm; STA long,X, for the
// block that calls revoze_ora_long_x_run with count 4.
#define RVZ_ORA_LONG_X_RUN4_OPS \
  0xBF, 0x09, 0x9F, 0xBF, 0x09, 0x9F, 0xBF, 0x09, 0x9F, 0xBF, 0x09, 0x9F

// LDA long,X; ORA #bits; STA long,X on `count` words at base24, base24 +
// stride, ... with the same index: sets bits in a run of words (for example
// the priority bit of a strip of tile-map words). A and N, Z end as the last
// ORA leaves them; the caller's block charges the cycles.
template <int M>
inline void revoze_ora_long_x_run(CpuState *cpu, uint32_t base24, uint16_t index, int count,
                                  uint32_t stride, uint16_t bits) {
  for (int k = 0; k < count; k++) {
    const uint32_t base = base24 + uint32_t(k) * stride;
    revoze_lda<M>(cpu, revoze_ea_long(base, index));
    revoze_ora<M>(cpu, bits);
    revoze_sta<M>(cpu, revoze_ea_long(base, index));
  }
}

// LDX source; STX $43c2; LDX #size; STX $43c5 with a 16-bit index: a DMA
// channel's A-bus address (immediate or from memory; the bank is set
// separately) and its byte count.
template <typename Source>
inline void revoze_dma_source_and_size(CpuState *cpu, int channel, Source source, uint16_t size) {
  const uint16_t base = uint16_t(0x4300 + channel * 0x10);
  revoze_ldx<0>(cpu, source);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, uint16_t(base + 2)));
  revoze_ldx<0>(cpu, size);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, uint16_t(base + 5)));
}
// LDA #mask; STA $420B with an 8-bit accumulator: starts the masked channels.
inline void revoze_dma_start(CpuState *cpu, uint8_t mask) {
  revoze_lda<1>(cpu, mask);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x420B));
}

// XBA: the accumulator's bytes exchanged; N and Z from the new low byte.
inline void revoze_xba(CpuState *cpu) {
  cpu->A = uint16_t(cpu->A >> 8 | cpu->A << 8);
  revoze_nz<1>(cpu, cpu->A);
}
