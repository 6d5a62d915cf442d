// 65C816 interpreter: effective addresses, data routines and the opcode switch.
//
// Every addressing routine computes the address of the operand's low byte and of
// its high byte with the mode's own wrapping; the data routines take both and do
// not depend on the mode.
#include <cstddef>
#include <cstring>

#include "interp/interp816.h"
#include "interp/interp816_internal.h"
#include "interp/interp_counters.h"
#include "runtime/alu65816.h"
#include "runtime/cycles65816.h"

namespace interp816_detail {
namespace {

using I = Interp816;

struct Ea {
  uint32_t lo;
  uint32_t hi;
};

inline uint32_t pbpc(const I *c) {
  return uint32_t(c->reg_pb) << 16 | c->reg_pc;
}
inline uint8_t fetch8(I *c) {
  uint8_t v = rd(c, pbpc(c));
  c->reg_pc++;
  return v;
}
inline uint16_t fetch16(I *c) {
  uint8_t l = fetch8(c);
  return uint16_t(l | fetch8(c) << 8);
}
inline uint32_t fetch24(I *c) {
  uint16_t w = fetch16(c);
  return w | uint32_t(fetch8(c)) << 16;
}

// A 16-bit sum in bank 0 whose high byte wraps within the bank.
inline Ea bank0(uint32_t a) {
  a &= 0xFFFF;
  return {a, (a + 1) & 0xFFFF};
}
// A 24-bit address whose high byte may carry into the next bank.
inline Ea full(uint32_t a) {
  a &= 0xFFFFFF;
  return {a, (a + 1) & 0xFFFFFF};
}
inline void dpCycle(I *c) {
  if (c->reg_dp & 0xFF) c->cycles++;
}
inline uint32_t dbBase(const I *c) {
  return uint32_t(c->reg_db) << 16;
}
// Page crossing (or a 16-bit index) costs a cycle on reads.
inline void indexCycle(I *c, uint16_t base, uint16_t index) {
  if (!c->flag_x || ((uint32_t(base) + index) >> 8) != uint32_t(base >> 8)) c->cycles++;
}

// ---- Effective addresses ----

inline Ea adrImm(I *c, uint8_t eight_bit) {
  Ea e{pbpc(c), uint32_t(c->reg_pb) << 16 | uint16_t(c->reg_pc + 1)};
  c->reg_pc = uint16_t(c->reg_pc + (eight_bit ? 1 : 2));
  return e;
}
inline Ea adrDp(I *c) {
  uint8_t dp = fetch8(c);
  dpCycle(c);
  return bank0(uint32_t(c->reg_dp) + dp);
}
inline Ea adrDpIdx(I *c, uint16_t index) {
  uint8_t dp = fetch8(c);
  dpCycle(c);
  return bank0(uint32_t(c->reg_dp) + dp + index);
}
inline Ea adrSr(I *c) {
  return bank0(uint32_t(c->reg_sp) + fetch8(c));
}
inline Ea adrAbs(I *c) {
  return full(dbBase(c) | fetch16(c));
}
inline Ea interp816_adrAbl(I *c) {
  return full(fetch24(c));
}
inline Ea interp816_adrAlx(I *c) {
  return full(fetch24(c) + c->reg_x);
}
inline Ea adrAbsIdx(I *c, uint16_t index, bool is_read) {
  uint16_t a = fetch16(c);
  if (is_read) indexCycle(c, a, index);
  return full((dbBase(c) | a) + index);
}
inline Ea interp816_adrAbx(I *c, bool is_read) {
  return adrAbsIdx(c, c->reg_x, is_read);
}
inline Ea interp816_adrAby(I *c, bool is_read) {
  return adrAbsIdx(c, c->reg_y, is_read);
}
// Pointer word at a direct-page (or stack) address, both bytes wrapping in bank 0.
inline uint16_t pointerAt(I *c, uint32_t a) {
  a &= 0xFFFF;
  return readWord(c, a, (a + 1) & 0xFFFF);
}
inline Ea interp816_adrIdp(I *c) {
  uint8_t dp = fetch8(c);
  dpCycle(c);
  return full(dbBase(c) | pointerAt(c, uint32_t(c->reg_dp) + dp));
}
inline Ea interp816_adrIdx(I *c) {
  uint8_t dp = fetch8(c);
  dpCycle(c);
  return full(dbBase(c) | pointerAt(c, uint32_t(c->reg_dp) + dp + c->reg_x));
}
inline Ea interp816_adrIdy(I *c, bool is_read) {
  uint8_t dp = fetch8(c);
  dpCycle(c);
  uint16_t ptr = pointerAt(c, uint32_t(c->reg_dp) + dp);
  if (is_read) indexCycle(c, ptr, c->reg_y);
  return full((dbBase(c) | ptr) + c->reg_y);
}
inline uint32_t longPointer(I *c) {
  uint8_t dp = fetch8(c);
  dpCycle(c);
  uint32_t a = (uint32_t(c->reg_dp) + dp) & 0xFFFF;
  uint16_t w = pointerAt(c, a);
  return w | uint32_t(rd(c, (a + 2) & 0xFFFF)) << 16;
}
inline Ea interp816_adrIdl(I *c) {
  return full(longPointer(c));
}
inline Ea interp816_adrIly(I *c) {
  return full(longPointer(c) + c->reg_y);
}
inline Ea interp816_adrIsy(I *c) {
  uint16_t ptr = pointerAt(c, uint32_t(c->reg_sp) + fetch8(c));
  return full((dbBase(c) | ptr) + c->reg_y);
}

// ---- Flags ----

inline void nz8(I *c, uint32_t v) {
  c->flag_z = (v & 0xFF) == 0;
  c->flag_n = (v >> 7) & 1;
}
inline void nz16(I *c, uint32_t v) {
  c->flag_z = (v & 0xFFFF) == 0;
  c->flag_n = (v >> 15) & 1;
}
inline void setA8(I *c, uint32_t v) {
  c->reg_a = uint16_t((c->reg_a & 0xFF00) | (v & 0xFF));
}

// Operand read in the accumulator or index width (16-bit costs one cycle). A data
// word goes through the read hook; an immediate operand is part of the instruction
// stream, fetched byte by byte like every operand.
template <bool kImm>
inline uint16_t readWidth(I *c, uint32_t lo, uint32_t hi, uint8_t eight_bit) {
  if (eight_bit) return rd(c, lo);
  c->cycles++;
  if (kImm) {
    uint8_t l = rd(c, lo);
    return uint16_t(l | rd(c, hi) << 8);
  }
  return readWord(c, lo, hi);
}
template <bool kImm = false>
inline uint16_t readM(I *c, uint32_t lo, uint32_t hi) {
  return readWidth<kImm>(c, lo, hi, c->flag_m);
}
template <bool kImm = false>
inline uint16_t readX(I *c, uint32_t lo, uint32_t hi) {
  return readWidth<kImm>(c, lo, hi, c->flag_x);
}

// ---- Data routines ----

template <bool kImm = false>
void interp816_lda(I *c, uint32_t lo, uint32_t hi) {
  uint16_t v = readM<kImm>(c, lo, hi);
  if (c->flag_m) {
    setA8(c, v);
    nz8(c, v);
  } else {
    c->reg_a = v;
    nz16(c, v);
  }
}
template <bool kImm = false>
void interp816_ldx(I *c, uint32_t lo, uint32_t hi) {
  c->reg_x = readX<kImm>(c, lo, hi);
  c->flag_x ? nz8(c, c->reg_x) : nz16(c, c->reg_x);
}
template <bool kImm = false>
void interp816_ldy(I *c, uint32_t lo, uint32_t hi) {
  c->reg_y = readX<kImm>(c, lo, hi);
  c->flag_x ? nz8(c, c->reg_y) : nz16(c, c->reg_y);
}
inline void storeWidth(I *c, uint32_t lo, uint32_t hi, uint16_t v, uint8_t eight_bit) {
  if (eight_bit) {
    wr(c, lo, uint8_t(v));
  } else {
    c->cycles++;
    interp816_writeWord(c, lo, hi, v, false);
  }
}
void interp816_sta(I *c, uint32_t lo, uint32_t hi) {
  storeWidth(c, lo, hi, c->reg_a, c->flag_m);
}
void interp816_stx(I *c, uint32_t lo, uint32_t hi) {
  storeWidth(c, lo, hi, c->reg_x, c->flag_x);
}
void interp816_sty(I *c, uint32_t lo, uint32_t hi) {
  storeWidth(c, lo, hi, c->reg_y, c->flag_x);
}
void interp816_stz(I *c, uint32_t lo, uint32_t hi) {
  storeWidth(c, lo, hi, 0, c->flag_m);
}

inline void logicResult(I *c, uint32_t r) {
  if (c->flag_m) {
    setA8(c, r);
    nz8(c, r);
  } else {
    c->reg_a = uint16_t(r);
    nz16(c, r);
  }
}
template <bool kImm = false>
void interp816_and(I *c, uint32_t lo, uint32_t hi) {
  logicResult(c, c->reg_a & readM<kImm>(c, lo, hi));
}
template <bool kImm = false>
void interp816_ora(I *c, uint32_t lo, uint32_t hi) {
  logicResult(c, c->reg_a | readM<kImm>(c, lo, hi));
}
template <bool kImm = false>
void interp816_eor(I *c, uint32_t lo, uint32_t hi) {
  logicResult(c, c->reg_a ^ readM<kImm>(c, lo, hi));
}

// ADC and SBC results come from the ALU shared with translated code.
void aluResult(I *c, const Alu65816Result &r) {
  c->flag_v = r.v;
  c->flag_c = r.c;
  if (c->flag_m) {
    setA8(c, r.value);
    nz8(c, r.value);
  } else {
    c->reg_a = r.value;
    nz16(c, r.value);
  }
}

void adcValue(I *c, uint32_t v) {
  aluResult(c, alu65816_adc(c->reg_a, uint16_t(v), c->flag_m, c->flag_c, c->flag_d));
}

void sbcValue(I *c, uint32_t v) {
  aluResult(c, alu65816_sbc(c->reg_a, uint16_t(v), c->flag_m, c->flag_c, c->flag_d));
}

template <bool kImm = false>
void interp816_adc(I *c, uint32_t lo, uint32_t hi) {
  adcValue(c, readM<kImm>(c, lo, hi));
}
template <bool kImm = false>
void interp816_sbc(I *c, uint32_t lo, uint32_t hi) {
  sbcValue(c, readM<kImm>(c, lo, hi));
}

inline void compare(I *c, uint32_t reg, uint32_t v, uint8_t eight_bit) {
  uint32_t mask = eight_bit ? 0xFF : 0xFFFF;
  uint32_t t = (reg & mask) + (v ^ mask) + 1;
  c->flag_c = (reg & mask) >= v;
  eight_bit ? nz8(c, t) : nz16(c, t);
}
template <bool kImm = false>
void interp816_cmp(I *c, uint32_t lo, uint32_t hi) {
  compare(c, c->reg_a, readM<kImm>(c, lo, hi), c->flag_m);
}
template <bool kImm = false>
void interp816_cpx(I *c, uint32_t lo, uint32_t hi) {
  compare(c, c->reg_x, readX<kImm>(c, lo, hi), c->flag_x);
}
template <bool kImm = false>
void interp816_cpy(I *c, uint32_t lo, uint32_t hi) {
  compare(c, c->reg_y, readX<kImm>(c, lo, hi), c->flag_x);
}

void interp816_bit(I *c, uint32_t lo, uint32_t hi, bool immediate) {
  uint16_t v = immediate ? readM<true>(c, lo, hi) : readM(c, lo, hi);
  int top = c->flag_m ? 7 : 15;
  c->flag_z = (c->reg_a & v & (c->flag_m ? 0xFF : 0xFFFF)) == 0;
  if (!immediate) {
    c->flag_n = (v >> top) & 1;
    c->flag_v = (v >> (top - 1)) & 1;
  }
}

// Read-modify-write operations, shared by memory and accumulator forms.
enum class Rmw { Asl, Lsr, Rol, Ror, Inc, Dec, Tsb, Trb };

template <Rmw op>
inline uint32_t rmwValue(I *c, uint32_t v, uint8_t eight_bit) {
  const uint32_t mask = eight_bit ? 0xFF : 0xFFFF;
  const int top = eight_bit ? 7 : 15;
  uint32_t r;
  switch (op) {
    case Rmw::Asl:
      c->flag_c = (v >> top) & 1;
      r = (v << 1) & mask;
      break;
    case Rmw::Lsr:
      c->flag_c = v & 1;
      r = v >> 1;
      break;
    case Rmw::Rol:
      r = ((v << 1) | c->flag_c) & mask;
      c->flag_c = (v >> top) & 1;
      break;
    case Rmw::Ror:
      r = (v >> 1) | (uint32_t(c->flag_c) << top);
      c->flag_c = v & 1;
      break;
    case Rmw::Inc:
      r = (v + 1) & mask;
      break;
    case Rmw::Dec:
      r = (v - 1) & mask;
      break;
    case Rmw::Tsb:
      c->flag_z = (c->reg_a & v & mask) == 0;
      return (v | c->reg_a) & mask;
    case Rmw::Trb:
      c->flag_z = (c->reg_a & v & mask) == 0;
      return v & ~uint32_t(c->reg_a) & mask;
  }
  eight_bit ? nz8(c, r) : nz16(c, r);
  return r;
}

template <Rmw op>
void rmwMem(I *c, uint32_t lo, uint32_t hi) {
  if (c->flag_m) {
    wr(c, lo, uint8_t(rmwValue<op>(c, rd(c, lo), 1)));
  } else {
    c->cycles += 2;
    uint16_t v = readWord(c, lo, hi);
    interp816_writeWord(c, lo, hi, uint16_t(rmwValue<op>(c, v, 0)), true);
  }
}
template <Rmw op>
inline void rmwAcc(I *c) {
  if (c->flag_m) {
    setA8(c, rmwValue<op>(c, c->reg_a & 0xFF, 1));
  } else {
    c->reg_a = uint16_t(rmwValue<op>(c, c->reg_a, 0));
  }
}
template <Rmw op>
inline void rmwIndex(I *c, uint16_t &reg) {
  reg = uint16_t(rmwValue<op>(c, reg, c->flag_x));
}

inline void branch(I *c, bool taken) {
  int8_t off = int8_t(fetch8(c));
  if (taken) {
    c->reg_pc = uint16_t(c->reg_pc + off);
    c->cycles++;
  }
}

inline void blockMove(I *c, int step) {
  uint8_t dest = fetch8(c);
  uint8_t src = fetch8(c);
  c->reg_db = dest;
  uint8_t v = rd(c, uint32_t(src) << 16 | c->reg_x);
  wr(c, uint32_t(dest) << 16 | c->reg_y, v);
  uint16_t mask = c->flag_x ? 0xFF : 0xFFFF;
  c->reg_x = uint16_t((c->reg_x + step) & mask);
  c->reg_y = uint16_t((c->reg_y + step) & mask);
  if (c->reg_a-- != 0) c->reg_pc = uint16_t(c->reg_pc - 3);
}

// Pushes or pulls an index register in its width (16-bit costs a cycle).
inline void pushIndex(I *c, uint16_t v) {
  if (c->flag_x) {
    push8(c, uint8_t(v));
  } else {
    c->cycles++;
    push16(c, v);
  }
}
inline void pullIndex(I *c, uint16_t &reg) {
  if (c->flag_x) {
    reg = pull8(c);
    nz8(c, reg);
  } else {
    c->cycles++;
    reg = pull16(c);
    nz16(c, reg);
  }
}
inline void transferIndex(I *c, uint16_t &dst, uint16_t v) {
  if (c->flag_x) {
    dst = v & 0xFF;
    nz8(c, dst);
  } else {
    dst = v;
    nz16(c, dst);
  }
}
inline void transferToA(I *c, uint16_t v) {
  if (c->flag_m) {
    setA8(c, v);
    nz8(c, v);
  } else {
    c->reg_a = v;
    nz16(c, v);
  }
}
inline void setStack(I *c, uint16_t v) {
  c->reg_sp = c->flag_e ? uint16_t(0x0100 | (v & 0xFF)) : v;
}

}  // namespace

// One addressing mode applied to a data routine.
#define EA_CALL(adr, fn) \
  {                      \
    Ea e = adr;          \
    fn(c, e.lo, e.hi);   \
    break;               \
  }

// The eight-way ALU group (ORA AND EOR ADC STA LDA CMP SBC) shares one layout of
// addressing modes; `rd` says whether indexed modes pay the page-crossing cycle.
#define ALU_GROUP(base, fn, is_read)          \
  case base + 0x01:                           \
    EA_CALL(interp816_adrIdx(c), fn)          \
  case base + 0x03:                           \
    EA_CALL(adrSr(c), fn)                     \
  case base + 0x05:                           \
    EA_CALL(adrDp(c), fn)                     \
  case base + 0x07:                           \
    EA_CALL(interp816_adrIdl(c), fn)          \
  case base + 0x0D:                           \
    EA_CALL(adrAbs(c), fn)                    \
  case base + 0x0F:                           \
    EA_CALL(interp816_adrAbl(c), fn)          \
  case base + 0x11:                           \
    EA_CALL(interp816_adrIdy(c, is_read), fn) \
  case base + 0x12:                           \
    EA_CALL(interp816_adrIdp(c), fn)          \
  case base + 0x13:                           \
    EA_CALL(interp816_adrIsy(c), fn)          \
  case base + 0x15:                           \
    EA_CALL(adrDpIdx(c, c->reg_x), fn)        \
  case base + 0x17:                           \
    EA_CALL(interp816_adrIly(c), fn)          \
  case base + 0x19:                           \
    EA_CALL(interp816_adrAby(c, is_read), fn) \
  case base + 0x1D:                           \
    EA_CALL(interp816_adrAbx(c, is_read), fn) \
  case base + 0x1F:                           \
    EA_CALL(interp816_adrAlx(c), fn)

// The shift and rotate group: dp, A, abs, dp,X, abs,X.
#define SHIFT_GROUP(base, op)                  \
  case base + 0x06:                            \
    EA_CALL(adrDp(c), rmwMem<op>)              \
  case base + 0x0A:                            \
    rmwAcc<op>(c);                             \
    break;                                     \
  case base + 0x0E:                            \
    EA_CALL(adrAbs(c), rmwMem<op>)             \
  case base + 0x16:                            \
    EA_CALL(adrDpIdx(c, c->reg_x), rmwMem<op>) \
  case base + 0x1E:                            \
    EA_CALL(interp816_adrAbx(c, false), rmwMem<op>)

namespace {

// The opcode switch, inlined into the step.
inline __attribute__((always_inline)) void doOpcodeInline(Interp816 *c, uint8_t opcode) {
  switch (opcode) {
    ALU_GROUP(0x00, interp816_ora, true)
    ALU_GROUP(0x20, interp816_and, true)
    ALU_GROUP(0x40, interp816_eor, true)
    ALU_GROUP(0x60, interp816_adc, true)
    ALU_GROUP(0x80, interp816_sta, false)
    ALU_GROUP(0xA0, interp816_lda, true)
    ALU_GROUP(0xC0, interp816_cmp, true)
    ALU_GROUP(0xE0, interp816_sbc, true)
    case 0x09:
      EA_CALL(adrImm(c, c->flag_m), interp816_ora<true>)
    case 0x29:
      EA_CALL(adrImm(c, c->flag_m), interp816_and<true>)
    case 0x49:
      EA_CALL(adrImm(c, c->flag_m), interp816_eor<true>)
    case 0x69:
      EA_CALL(adrImm(c, c->flag_m), interp816_adc<true>)
    case 0xA9:
      EA_CALL(adrImm(c, c->flag_m), interp816_lda<true>)
    case 0xC9:
      EA_CALL(adrImm(c, c->flag_m), interp816_cmp<true>)
    case 0xE9:
      EA_CALL(adrImm(c, c->flag_m), interp816_sbc<true>)

      SHIFT_GROUP(0x00, Rmw::Asl)
      SHIFT_GROUP(0x20, Rmw::Rol)
      SHIFT_GROUP(0x40, Rmw::Lsr)
      SHIFT_GROUP(0x60, Rmw::Ror)

    // INC / DEC
    case 0x1A:
      rmwAcc<Rmw::Inc>(c);
      break;
    case 0x3A:
      rmwAcc<Rmw::Dec>(c);
      break;
    case 0xE6:
      EA_CALL(adrDp(c), rmwMem<Rmw::Inc>)
    case 0xEE:
      EA_CALL(adrAbs(c), rmwMem<Rmw::Inc>)
    case 0xF6:
      EA_CALL(adrDpIdx(c, c->reg_x), rmwMem<Rmw::Inc>)
    case 0xFE:
      EA_CALL(interp816_adrAbx(c, false), rmwMem<Rmw::Inc>)
    case 0xC6:
      EA_CALL(adrDp(c), rmwMem<Rmw::Dec>)
    case 0xCE:
      EA_CALL(adrAbs(c), rmwMem<Rmw::Dec>)
    case 0xD6:
      EA_CALL(adrDpIdx(c, c->reg_x), rmwMem<Rmw::Dec>)
    case 0xDE:
      EA_CALL(interp816_adrAbx(c, false), rmwMem<Rmw::Dec>)
    case 0xE8:
      rmwIndex<Rmw::Inc>(c, c->reg_x);
      break;
    case 0xC8:
      rmwIndex<Rmw::Inc>(c, c->reg_y);
      break;
    case 0xCA:
      rmwIndex<Rmw::Dec>(c, c->reg_x);
      break;
    case 0x88:
      rmwIndex<Rmw::Dec>(c, c->reg_y);
      break;

    // TSB / TRB
    case 0x04:
      EA_CALL(adrDp(c), rmwMem<Rmw::Tsb>)
    case 0x0C:
      EA_CALL(adrAbs(c), rmwMem<Rmw::Tsb>)
    case 0x14:
      EA_CALL(adrDp(c), rmwMem<Rmw::Trb>)
    case 0x1C:
      EA_CALL(adrAbs(c), rmwMem<Rmw::Trb>)

    // BIT
    case 0x24:
      EA_CALL(adrDp(c), [](I *c, uint32_t lo, uint32_t hi) { interp816_bit(c, lo, hi, false); })
    case 0x2C:
      EA_CALL(adrAbs(c), [](I *c, uint32_t lo, uint32_t hi) { interp816_bit(c, lo, hi, false); })
    case 0x34:
      EA_CALL(adrDpIdx(c, c->reg_x),
              [](I *c, uint32_t lo, uint32_t hi) { interp816_bit(c, lo, hi, false); })
    case 0x3C:
      EA_CALL(interp816_adrAbx(c, true),
              [](I *c, uint32_t lo, uint32_t hi) { interp816_bit(c, lo, hi, false); })
    case 0x89:
      EA_CALL(adrImm(c, c->flag_m),
              [](I *c, uint32_t lo, uint32_t hi) { interp816_bit(c, lo, hi, true); })

    // Index loads, stores and compares
    case 0xA2:
      EA_CALL(adrImm(c, c->flag_x), interp816_ldx<true>)
    case 0xA6:
      EA_CALL(adrDp(c), interp816_ldx)
    case 0xAE:
      EA_CALL(adrAbs(c), interp816_ldx)
    case 0xB6:
      EA_CALL(adrDpIdx(c, c->reg_y), interp816_ldx)
    case 0xBE:
      EA_CALL(interp816_adrAby(c, true), interp816_ldx)
    case 0xA0:
      EA_CALL(adrImm(c, c->flag_x), interp816_ldy<true>)
    case 0xA4:
      EA_CALL(adrDp(c), interp816_ldy)
    case 0xAC:
      EA_CALL(adrAbs(c), interp816_ldy)
    case 0xB4:
      EA_CALL(adrDpIdx(c, c->reg_x), interp816_ldy)
    case 0xBC:
      EA_CALL(interp816_adrAbx(c, true), interp816_ldy)
    case 0x86:
      EA_CALL(adrDp(c), interp816_stx)
    case 0x8E:
      EA_CALL(adrAbs(c), interp816_stx)
    case 0x96:
      EA_CALL(adrDpIdx(c, c->reg_y), interp816_stx)
    case 0x84:
      EA_CALL(adrDp(c), interp816_sty)
    case 0x8C:
      EA_CALL(adrAbs(c), interp816_sty)
    case 0x94:
      EA_CALL(adrDpIdx(c, c->reg_x), interp816_sty)
    case 0x64:
      EA_CALL(adrDp(c), interp816_stz)
    case 0x74:
      EA_CALL(adrDpIdx(c, c->reg_x), interp816_stz)
    case 0x9C:
      EA_CALL(adrAbs(c), interp816_stz)
    case 0x9E:
      EA_CALL(interp816_adrAbx(c, false), interp816_stz)
    case 0xE0:
      EA_CALL(adrImm(c, c->flag_x), interp816_cpx<true>)
    case 0xE4:
      EA_CALL(adrDp(c), interp816_cpx)
    case 0xEC:
      EA_CALL(adrAbs(c), interp816_cpx)
    case 0xC0:
      EA_CALL(adrImm(c, c->flag_x), interp816_cpy<true>)
    case 0xC4:
      EA_CALL(adrDp(c), interp816_cpy)
    case 0xCC:
      EA_CALL(adrAbs(c), interp816_cpy)

    // Branches
    case 0x10:
      branch(c, !c->flag_n);
      break;
    case 0x30:
      branch(c, c->flag_n);
      break;
    case 0x50:
      branch(c, !c->flag_v);
      break;
    case 0x70:
      branch(c, c->flag_v);
      break;
    case 0x90:
      branch(c, !c->flag_c);
      break;
    case 0xB0:
      branch(c, c->flag_c);
      break;
    case 0xD0:
      branch(c, !c->flag_z);
      break;
    case 0xF0:
      branch(c, c->flag_z);
      break;
    case 0x80: {  // BRA: the table count includes the taken cycle
      int8_t off = int8_t(fetch8(c));
      c->reg_pc = uint16_t(c->reg_pc + off);
      break;
    }
    case 0x82: {  // BRL
      uint16_t off = fetch16(c);
      c->reg_pc = uint16_t(c->reg_pc + off);
      break;
    }

    // Jumps, calls and returns
    case 0x4C:
      c->reg_pc = fetch16(c);
      break;
    case 0x5C: {
      uint32_t t = fetch24(c);
      c->reg_pc = uint16_t(t);
      c->reg_pb = uint8_t(t >> 16);
      break;
    }
    case 0x6C: {
      uint16_t a = fetch16(c);
      c->reg_pc = readWord(c, a, uint16_t(a + 1));
      break;
    }
    case 0x7C: {
      uint16_t a = uint16_t(fetch16(c) + c->reg_x);
      uint32_t pb = uint32_t(c->reg_pb) << 16;
      c->reg_pc = readWord(c, pb | a, pb | uint16_t(a + 1));
      break;
    }
    case 0xDC: {
      uint16_t a = fetch16(c);
      uint16_t w = readWord(c, a, uint16_t(a + 1));
      c->reg_pb = rd(c, uint16_t(a + 2));
      c->reg_pc = w;
      break;
    }
    case 0x20: {
      uint16_t t = fetch16(c);
      push16(c, uint16_t(c->reg_pc - 1));
      c->reg_pc = t;
      break;
    }
    case 0xFC: {
      uint16_t a = uint16_t(fetch16(c) + c->reg_x);
      push16(c, uint16_t(c->reg_pc - 1));
      uint32_t pb = uint32_t(c->reg_pb) << 16;
      c->reg_pc = readWord(c, pb | a, pb | uint16_t(a + 1));
      break;
    }
    case 0x22: {
      uint16_t t = fetch16(c);
      push8(c, c->reg_pb);
      uint8_t bank = fetch8(c);
      push16(c, uint16_t(c->reg_pc - 1));
      c->reg_pb = bank;
      c->reg_pc = t;
      break;
    }
    case 0x60:
      c->reg_pc = uint16_t(pull16(c) + 1);
      break;
    case 0x6B:
      c->reg_pc = uint16_t(pull16(c) + 1);
      c->reg_pb = pull8(c);
      break;
    case 0x40:  // RTI
      setP(c, pull8(c));
      c->reg_pc = pull16(c);
      if (!c->flag_e) {
        c->reg_pb = pull8(c);
        c->cycles++;
      }
      break;

    // Interrupts and processor control
    case 0x00:
      interp816_brk(c);
      break;
    case 0x02:
      c->reg_pc++;  // signature byte
      interp816_doInterrupt(c, InterruptKind::Cop);
      break;
    case 0x42:  // WDM
      c->reg_pc++;
      break;
    case 0xCB:
      c->waiting = 1;
      break;
    case 0xDB:
      c->stopped = 1;
      break;
    case 0xEA:
      break;
    case 0x18:
      c->flag_c = 0;
      break;
    case 0x38:
      c->flag_c = 1;
      break;
    case 0x58:
      c->flag_i = 0;
      break;
    case 0x78:
      c->flag_i = 1;
      break;
    case 0xB8:
      c->flag_v = 0;
      break;
    case 0xD8:
      c->flag_d = 0;
      break;
    case 0xF8:
      c->flag_d = 1;
      break;
    case 0xC2:
      setP(c, composeP(c) & ~fetch8(c));
      break;
    case 0xE2:
      setP(c, composeP(c) | fetch8(c));
      break;
    case 0xFB: {
      uint8_t carry = c->flag_c;
      c->flag_c = c->flag_e;
      c->flag_e = carry;
      applyModeRules(c);
      break;
    }

    // Stack
    case 0x08:
      push8(c, composeP(c));
      break;
    case 0x28:
      setP(c, pull8(c));
      break;
    case 0x48:
      if (c->flag_m) {
        push8(c, uint8_t(c->reg_a));
      } else {
        c->cycles++;
        push16(c, c->reg_a);
      }
      break;
    case 0x68:
      if (c->flag_m) {
        uint8_t v = pull8(c);
        setA8(c, v);
        nz8(c, v);
      } else {
        c->cycles++;
        c->reg_a = pull16(c);
        nz16(c, c->reg_a);
      }
      break;
    case 0xDA:
      pushIndex(c, c->reg_x);
      break;
    case 0x5A:
      pushIndex(c, c->reg_y);
      break;
    case 0xFA:
      pullIndex(c, c->reg_x);
      break;
    case 0x7A:
      pullIndex(c, c->reg_y);
      break;
    case 0x0B:
      push16(c, c->reg_dp);
      break;
    case 0x2B:
      c->reg_dp = pull16(c);
      nz16(c, c->reg_dp);
      break;
    case 0x4B:
      push8(c, c->reg_pb);
      break;
    case 0x8B:
      push8(c, c->reg_db);
      break;
    case 0xAB:
      c->reg_db = pull8(c);
      nz8(c, c->reg_db);
      break;
    case 0xF4: {  // PEA; the operand $C2AE also clears Y
      uint16_t v = fetch16(c);
      if (v == 0xC2AE) c->reg_y = 0;
      push16(c, v);
      break;
    }
    case 0xD4: {  // PEI
      uint8_t dp = fetch8(c);
      dpCycle(c);
      push16(c, pointerAt(c, uint32_t(c->reg_dp) + dp));
      break;
    }
    case 0x62: {  // PER
      uint16_t off = fetch16(c);
      push16(c, uint16_t(c->reg_pc + off));
      break;
    }

    // Transfers
    case 0xAA:
      transferIndex(c, c->reg_x, c->reg_a);
      break;
    case 0xA8:
      transferIndex(c, c->reg_y, c->reg_a);
      break;
    case 0xBA:
      transferIndex(c, c->reg_x, c->reg_sp);
      break;
    case 0x9B:
      transferIndex(c, c->reg_y, c->reg_x);
      break;
    case 0xBB:
      transferIndex(c, c->reg_x, c->reg_y);
      break;
    case 0x8A:
      transferToA(c, c->reg_x);
      break;
    case 0x98:
      transferToA(c, c->reg_y);
      break;
    case 0x9A:
      setStack(c, c->reg_x);
      break;
    case 0x1B:
      setStack(c, c->reg_a);
      break;
    case 0x3B:
      c->reg_a = c->reg_sp;
      nz16(c, c->reg_a);
      break;
    case 0x5B:
      c->reg_dp = c->reg_a;
      nz16(c, c->reg_dp);
      break;
    case 0x7B:
      c->reg_a = c->reg_dp;
      nz16(c, c->reg_a);
      break;
    case 0xEB:
      c->reg_a = uint16_t(c->reg_a >> 8 | c->reg_a << 8);
      nz8(c, c->reg_a);
      break;

    // Block moves
    case 0x44:
      blockMove(c, -1);
      break;
    case 0x54:
      blockMove(c, +1);
      break;
  }
}

}  // namespace

#undef ALU_GROUP
#undef SHIFT_GROUP
#undef EA_CALL

void interp816_doOpcode(Interp816 *c, uint8_t opcode) {
  doOpcodeInline(c, opcode);
}

}  // namespace interp816_detail

// One step. The common case (no STP, NMI, IRQ or WAI pending and both samplers
// off) is a single test; everything else takes the full step.
int interp816_runOpcode(Interp816 *c) {
  using namespace interp816_detail;
  uint32_t pending;
  static_assert(offsetof(Interp816, stopped) == offsetof(Interp816, irq_wanted) + 3,
                "the four pending-event bytes lie together");
  memcpy(&pending, &c->irq_wanted, sizeof pending);
  if (__builtin_expect((pending | uint32_t(interp816_counters::s_phase_ms) |
                        uint32_t(interp816_counters::s_oh_on)) != 0,
                       0)) {
    return interp816_runOpcode_slow(c);
  }
  const uint32_t pc24 = uint32_t(c->reg_pb) << 16 | c->reg_pc;
  const uint8_t opcode = c->read(c->user, pc24);
  c->reg_pc++;
  g_interp816_cur_pc = pc24;
  c->cycles = kCpu65816BaseCycles[opcode];
  doOpcodeInline(c, opcode);
  interp816_counters::count_instruction(pc24, c->cycles);
  return c->cycles;
}
