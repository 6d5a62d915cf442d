// Helpers shared by the interpreter's translation units (not for other callers).
#pragma once
#include <cstdint>

#include "interp/interp816.h"

namespace interp816_detail {

enum class InterruptKind : uint8_t { Nmi, Irq, Cop };

void interp816_doOpcode(Interp816 *c, uint8_t opcode);
void interp816_doInterrupt(Interp816 *c, InterruptKind kind);
void interp816_brk(Interp816 *c);
// The step's uncommon cases (see interp816_runOpcode).
int interp816_runOpcode_slow(Interp816 *c);

inline uint8_t rd(Interp816 *c, uint32_t addr24) {
  return c->read(c->user, addr24);
}
inline void wr(Interp816 *c, uint32_t addr24, uint8_t v) {
  c->write(c->user, addr24, v);
}

// 16-bit read through the hook, else low byte then high byte.
inline uint16_t readWord(Interp816 *c, uint32_t lo, uint32_t hi) {
  if (c->read_word_hook) {
    uint16_t v;
    if (c->read_word_hook(c->user, lo, hi, &v)) return v;
  }
  uint8_t l = rd(c, lo);
  return uint16_t(l | rd(c, hi) << 8);
}

inline void interp816_writeWord(Interp816 *c, uint32_t lo, uint32_t hi, uint16_t v,
                                bool high_first) {
  if (c->write_word_hook && c->write_word_hook(c->user, lo, hi, v, high_first)) return;
  if (high_first) {
    wr(c, hi, uint8_t(v >> 8));
    wr(c, lo, uint8_t(v));
  } else {
    wr(c, lo, uint8_t(v));
    wr(c, hi, uint8_t(v >> 8));
  }
}

inline uint8_t composeP(const Interp816 *c) {
  return uint8_t(c->flag_c | c->flag_z << 1 | c->flag_i << 2 | c->flag_d << 3 | c->flag_x << 4 |
                 c->flag_m << 5 | c->flag_v << 6 | c->flag_n << 7);
}

// Applies the mode rules: E forces 8-bit registers and the stack into page 1;
// 8-bit index registers have a high byte of 0.
inline void applyModeRules(Interp816 *c) {
  if (c->flag_e) {
    c->flag_x = c->flag_m = 1;
    c->reg_sp = uint16_t(0x0100 | (c->reg_sp & 0xFF));
  }
  if (c->flag_x) {
    c->reg_x &= 0xFF;
    c->reg_y &= 0xFF;
  }
}

inline void setP(Interp816 *c, uint8_t p) {
  c->flag_c = p & 1;
  c->flag_z = (p >> 1) & 1;
  c->flag_i = (p >> 2) & 1;
  c->flag_d = (p >> 3) & 1;
  c->flag_x = (p >> 4) & 1;
  c->flag_m = (p >> 5) & 1;
  c->flag_v = (p >> 6) & 1;
  c->flag_n = (p >> 7) & 1;
  applyModeRules(c);
}

// Stack: push writes at $00:S then decrements; pull increments then reads. In
// emulation mode S stays in page 1.
inline void push8(Interp816 *c, uint8_t v) {
  wr(c, c->reg_sp, v);
  c->reg_sp = c->flag_e ? uint16_t(0x0100 | ((c->reg_sp - 1) & 0xFF)) : uint16_t(c->reg_sp - 1);
}
inline uint8_t pull8(Interp816 *c) {
  c->reg_sp = c->flag_e ? uint16_t(0x0100 | ((c->reg_sp + 1) & 0xFF)) : uint16_t(c->reg_sp + 1);
  return rd(c, c->reg_sp);
}
inline void push16(Interp816 *c, uint16_t v) {
  push8(c, uint8_t(v >> 8));
  push8(c, uint8_t(v));
}
inline uint16_t pull16(Interp816 *c) {
  uint8_t l = pull8(c);
  return uint16_t(l | pull8(c) << 8);
}

}  // namespace interp816_detail
