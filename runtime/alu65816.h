// The 65C816's ADC and SBC, shared by the interpreter and translated code:
// binary or decimal (the D flag), 8- or 16-bit, with the carry and overflow the
// processor produces (in decimal mode V comes from the sum before the top
// digit's adjustment).
#pragma once
#include <cstdint>

struct Alu65816Result {
  uint16_t value;  // the result's width bits (8-bit results in the low byte)
  bool c;
  bool v;
};

// A + operand + carry.
inline Alu65816Result alu65816_adc(uint16_t a16, uint16_t operand, bool w8, bool carry,
                                   bool decimal) {
  const uint32_t mask = w8 ? 0xFFu : 0xFFFFu;
  const int top = w8 ? 7 : 15;
  const uint32_t a = a16 & mask, o = operand & mask;
  if (!decimal) {
    const uint32_t s = a + o + (carry ? 1 : 0);
    return {uint16_t(s & mask), s > mask, (((~(a ^ o) & (o ^ s)) >> top) & 1) != 0};
  }
  int s = int(a & 0xF) + int(o & 0xF) + (carry ? 1 : 0);
  if (s >= 0xA) s = ((s + 0x6) & 0xF) + 0x10;
  if (w8) {
    s = int(a & 0xF0) + int(o & 0xF0) + s;
    const bool v = ((~(int(a) ^ int(o)) & (int(o) ^ s)) >> 7) & 1;
    if (s > 0x9F) s += 0x60;
    return {uint16_t(s & 0xFF), s > 0xFF, v};
  }
  s = int(a & 0xF0) + int(o & 0xF0) + s;
  if (s >= 0xA0) s = ((s + 0x60) & 0xFF) + 0x100;
  s = int(a & 0xF00) + int(o & 0xF00) + s;
  if (s >= 0xA00) s = ((s + 0x600) & 0xFFF) + 0x1000;
  s = int(a & 0xF000) + int(o & 0xF000) + s;
  const bool v = ((~(int(a) ^ int(o)) & (int(o) ^ s)) >> 15) & 1;
  if (s > 0x9FFF) s += 0x6000;
  return {uint16_t(s & 0xFFFF), s > 0xFFFF, v};
}

// A - operand - borrow (carry clear = borrow).
inline Alu65816Result alu65816_sbc(uint16_t a16, uint16_t operand, bool w8, bool carry,
                                   bool decimal) {
  const uint32_t mask = w8 ? 0xFFu : 0xFFFFu;
  const uint16_t o = uint16_t(~operand & mask);
  if (!decimal) return alu65816_adc(a16, o, w8, carry, false);
  const int a = int(a16 & mask), oi = int(o);
  int s = (a & 0xF) + (oi & 0xF) + (carry ? 1 : 0);
  if (s <= 0xF) s = (s - 0x6) & (s <= 0x5 ? 0xF : 0x1F);
  if (w8) {
    s = (a & 0xF0) + (oi & 0xF0) + s;
    const bool v = ((~(a ^ oi) & (oi ^ s)) >> 7) & 1;
    if (s < 0x100) s -= 0x60;
    return {uint16_t(s & 0xFF), s > 0xFF, v};
  }
  s = (a & 0xF0) + (oi & 0xF0) + s;
  if (s <= 0xFF) s = (s - 0x60) & (s <= 0x5F ? 0xFF : 0x1FF);
  s = (a & 0xF00) + (oi & 0xF00) + s;
  if (s <= 0xFFF) s = (s - 0x600) & (s <= 0x5FF ? 0xFFF : 0x1FFF);
  s = (a & 0xF000) + (oi & 0xF000) + s;
  const bool v = ((~(a ^ oi) & (oi ^ s)) >> 15) & 1;
  if (s < 0x10000) s -= 0x6000;
  return {uint16_t(s & 0xFFFF), s > 0xFFFF, v};
}
