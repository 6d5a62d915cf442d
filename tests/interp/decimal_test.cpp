// Decimal-mode ADC and SBC against references computed here: plain integer BCD
// arithmetic for valid digits, and the published digit-by-digit formulation
// (subtraction-based for SBC) for every operand pair, valid or not.
#include <gtest/gtest.h>

#include <random>

#include "test_machine.h"

namespace {

struct Ref {
  uint32_t result;
  bool c;
  bool v;  // checked only when has_v
  bool has_v;
};

int32_t signed_width(uint32_t v, bool wide) {
  return wide ? int16_t(v) : int8_t(v);
}

// Digit-by-digit decimal addition over 2 or 4 digits.
Ref ref_adc(uint32_t a, uint32_t b, int c, bool wide) {
  int digits = wide ? 4 : 2;
  int32_t s = c;
  int32_t vs = c;  // the same sum with the top digit taken as signed, for V
  for (int d = 0; d < digits; d++) {
    uint32_t mask = 0xFu << (4 * d);
    int32_t limit = int32_t(0xA) << (4 * d);
    int32_t unit = 1 << (4 * d);
    if (d == digits - 1) {
      int32_t top_a = signed_width(a & mask, wide), top_b = signed_width(b & mask, wide);
      vs = top_a + top_b + s;
      s = int32_t(a & mask) + int32_t(b & mask) + s;
      if (s >= limit) s += 6 * unit;
    } else {
      s = int32_t(a & mask) + int32_t(b & mask) + s;
      if (s >= limit) s = ((s + 6 * unit) & int32_t(mask | (mask - 1))) + (unit << 4);
    }
  }
  int32_t lo = wide ? -32768 : -128, hi = wide ? 32767 : 127;
  uint32_t width_mask = wide ? 0xFFFF : 0xFF;
  return {uint32_t(s) & width_mask, s > int32_t(width_mask), vs < lo || vs > hi, true};
}

// Digit-by-digit decimal subtraction (borrowing form); C and V as in binary mode.
Ref ref_sbc(uint32_t a, uint32_t b, int c, bool wide) {
  int digits = wide ? 4 : 2;
  int32_t s = c - 1;
  for (int d = 0; d < digits; d++) {
    uint32_t mask = 0xFu << (4 * d);
    int32_t unit = 1 << (4 * d);
    s = int32_t(a & mask) - int32_t(b & mask) + s;
    if (s < 0) {
      if (d == digits - 1) {
        s -= 6 * unit;
      } else {
        s = ((s - 6 * unit) & int32_t(mask | (mask - 1))) - (unit << 4);
      }
    }
  }
  uint32_t width_mask = wide ? 0xFFFF : 0xFF;
  int32_t diff = int32_t(a) - int32_t(b) - (1 - c);
  int32_t sdiff = signed_width(a, wide) - signed_width(b, wide) - (1 - c);
  int32_t lo = wide ? -32768 : -128, hi = wide ? 32767 : 127;
  return {uint32_t(s) & width_mask, diff >= 0, sdiff < lo || sdiff > hi, true};
}

bool valid_bcd(uint32_t v, bool wide) {
  for (int d = 0; d < (wide ? 4 : 2); d++) {
    if (((v >> (4 * d)) & 0xF) > 9) return false;
  }
  return true;
}
uint32_t from_bcd(uint32_t v) {
  uint32_t r = 0, scale = 1;
  for (; v; v >>= 4, scale *= 10) r += (v & 0xF) * scale;
  return r;
}
uint32_t to_bcd(uint32_t n) {
  uint32_t r = 0;
  for (int shift = 0; n; n /= 10, shift += 4) r |= (n % 10) << shift;
  return r;
}

// Plain arithmetic on valid BCD values.
Ref arith(uint32_t a, uint32_t b, int c, bool wide, bool subtract) {
  int32_t modulus = wide ? 10000 : 100;
  int32_t x = int32_t(from_bcd(a)), y = int32_t(from_bcd(b));
  int32_t r = subtract ? x - y - (1 - c) : x + y + c;
  bool carry = subtract ? r >= 0 : r >= modulus;
  r = (r % modulus + modulus) % modulus;
  return {to_bcd(uint32_t(r)), carry, false, false};
}

class Decimal : public ::testing::Test {
 protected:
  TestMachine m;

  // Runs ADC or SBC immediate on A = a with operand b and carry c.
  void run(bool subtract, uint32_t a, uint32_t b, int c, bool wide) {
    m.native(!wide, true);
    m.cpu.flag_d = 1;
    m.cpu.flag_c = uint8_t(c);
    m.cpu.reg_a = uint16_t(wide ? a : (0xAB00 | a));
    m.cpu.reg_pb = 0;
    m.cpu.reg_pc = 0x8000;
    m.put8(0x8000, subtract ? 0xE9 : 0x69);
    m.put16(0x8001, uint16_t(b));
    m.log.clear();
    m.step();
  }

  // Compares the interpreter's result with the reference; false on a mismatch.
  bool check(bool subtract, uint32_t a, uint32_t b, int c, bool wide, const Ref &want) {
    uint32_t got = wide ? m.cpu.reg_a : (m.cpu.reg_a & 0xFF);
    bool ok = got == want.result && m.cpu.flag_c == want.c &&
              (!want.has_v || m.cpu.flag_v == want.v) && m.cpu.flag_z == (want.result == 0) &&
              m.cpu.flag_n == ((want.result >> (wide ? 15 : 7)) & 1) &&
              (wide || (m.cpu.reg_a >> 8) == 0xAB);
    if (!ok) {
      ADD_FAILURE() << (subtract ? "SBC " : "ADC ") << std::hex << a << " , " << b << " c=" << c
                    << ": got " << got << " c=" << int(m.cpu.flag_c) << " v=" << int(m.cpu.flag_v)
                    << ", want " << want.result << " c=" << want.c << " v=" << want.v;
    }
    return ok;
  }
};

TEST_F(Decimal, EightBitEveryOperandPair) {
  int failures = 0;
  for (int subtract = 0; subtract < 2; subtract++) {
    for (uint32_t a = 0; a < 256 && failures < 5; a++) {
      for (uint32_t b = 0; b < 256 && failures < 5; b++) {
        for (int c = 0; c < 2; c++) {
          run(subtract, a, b, c, false);
          Ref digitwise = subtract ? ref_sbc(a, b, c, false) : ref_adc(a, b, c, false);
          if (!check(subtract, a, b, c, false, digitwise)) failures++;
          if (valid_bcd(a, false) && valid_bcd(b, false) &&
              !check(subtract, a, b, c, false, arith(a, b, c, false, subtract))) {
            failures++;
          }
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST_F(Decimal, SixteenBitSampled) {
  std::mt19937 rng(816);
  int failures = 0;
  for (int i = 0; i < 200000 && failures < 5; i++) {
    bool subtract = i & 1;
    int c = (i >> 1) & 1;
    uint32_t a = rng() & 0xFFFF, b = rng() & 0xFFFF;
    if (i % 4 >= 2) {  // half of the samples with valid digits
      a = to_bcd(a % 10000);
      b = to_bcd(b % 10000);
    }
    run(subtract, a, b, c, true);
    if (!check(subtract, a, b, c, true,
               subtract ? ref_sbc(a, b, c, true) : ref_adc(a, b, c, true))) {
      failures++;
    }
    if (valid_bcd(a, true) && valid_bcd(b, true) &&
        !check(subtract, a, b, c, true, arith(a, b, c, true, subtract))) {
      failures++;
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST_F(Decimal, KnownCases) {
  struct Case {
    bool subtract;
    uint32_t a, b;
    int c;
    bool wide;
    uint32_t result;
    int carry;
  } cases[] = {
      {false, 0x58, 0x46, 1, false, 0x05, 1},      {false, 0x99, 0x01, 0, false, 0x00, 1},
      {true, 0x12, 0x21, 1, false, 0x91, 0},       {false, 0x9999, 0x0001, 0, true, 0x0000, 1},
      {true, 0x1000, 0x0001, 1, true, 0x0999, 1},  {true, 0x0000, 0x0001, 1, true, 0x9999, 0},
      {false, 0x1234, 0x8765, 1, true, 0x0000, 1},
  };
  for (const Case &k : cases) {
    run(k.subtract, k.a, k.b, k.c, k.wide);
    uint32_t got = k.wide ? m.cpu.reg_a : (m.cpu.reg_a & 0xFF);
    EXPECT_EQ(got, k.result) << std::hex << k.a << (k.subtract ? " - " : " + ") << k.b;
    EXPECT_EQ(m.cpu.flag_c, k.carry) << std::hex << k.a << (k.subtract ? " - " : " + ") << k.b;
  }
}

}  // namespace
