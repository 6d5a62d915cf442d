// The toolkit's arithmetic helpers against the interpreter: ADC and SBC
// immediate for every 8-bit operand pair, carry and decimal flag, and sampled
// 16-bit pairs; the result, every flag and P (kept in step with the flag bytes).
#include <gtest/gtest.h>

#include <cstring>

#include "interp/interp816.h"
#include "runtime/revoze_toolkit.h"

namespace {

struct Program {
  uint8_t bytes[4];
};

uint8_t read_program(void *user, uint32_t addr24) {
  const Program *p = static_cast<const Program *>(user);
  return (addr24 & 0xFFFF) < 4 ? p->bytes[addr24 & 3] : 0xEA;
}
void ignore_write(void *, uint32_t, uint8_t) {}

struct Outcome {
  uint16_t a;
  uint8_t p;
};

// One instruction (opcode, 8- or 16-bit immediate) run by the interpreter.
Outcome interpreted(uint8_t op, bool w8, uint16_t a, uint16_t b, bool c, bool d) {
  Program prog{{op, uint8_t(b), uint8_t(b >> 8), 0xEA}};
  Interp816 in{};
  in.user = &prog;
  in.read = read_program;
  in.write = ignore_write;
  in.reg_a = a;
  in.reg_sp = 0x01FF;
  interp816_setFlags(&in, uint8_t((w8 ? 0x30 : 0x10) | (d ? 0x08 : 0) | (c ? 1 : 0) | 0x04));
  interp816_runOpcode(&in);
  return {in.reg_a, interp816_getFlags(&in)};
}

// The same instruction through the toolkit.
Outcome native(uint8_t op, bool w8, uint16_t a, uint16_t b, bool c, bool d) {
  CpuState cpu{};
  cpu.A = a;
  cpu.P = uint8_t((w8 ? 0x30 : 0x10) | (d ? 0x08 : 0) | (c ? 1 : 0) | 0x04);
  cpu_flags_from_p(&cpu);
  if (op == 0x69) {
    w8 ? revoze_adc<1>(&cpu, b) : revoze_adc<0>(&cpu, b);
  } else {
    w8 ? revoze_sbc<1>(&cpu, b) : revoze_sbc<0>(&cpu, b);
  }
  const uint8_t p = cpu.P;
  cpu_p_from_flags(&cpu);
  EXPECT_EQ(p, cpu.P) << "P out of step with the flag bytes";
  return {cpu.A, p};
}

void compare(uint8_t op, bool w8, uint16_t a, uint16_t b, bool c, bool d, int *failures) {
  const Outcome want = interpreted(op, w8, a, b, c, d);
  const Outcome got = native(op, w8, a, b, c, d);
  if ((want.a != got.a || want.p != got.p) && ++*failures <= 8) {
    ADD_FAILURE() << (op == 0x69 ? "ADC" : "SBC") << (w8 ? " 8-bit" : " 16-bit") << " a=$"
                  << std::hex << a << " b=$" << b << " c=" << c << " d=" << d << ": want A=$"
                  << want.a << " P=$" << int(want.p) << ", got A=$" << got.a << " P=$"
                  << int(got.p);
  }
}

}  // namespace

TEST(ToolkitArithmetic, EightBitMatchesTheInterpreterForEveryPair) {
  int failures = 0;
  for (uint8_t op : {uint8_t(0x69), uint8_t(0xE9)})
    for (int d = 0; d < 2; d++)
      for (int c = 0; c < 2; c++)
        for (int a = 0; a < 256; a++)
          for (int b = 0; b < 256; b++)
            compare(op, true, uint16_t(0x1200 | a), uint16_t(b), c, d, &failures);
  EXPECT_EQ(failures, 0);
}

TEST(ToolkitArithmetic, SixteenBitMatchesTheInterpreterOnSampledPairs) {
  int failures = 0;
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return uint16_t(seed >> 8);
  };
  for (int i = 0; i < 40000; i++) {
    const uint16_t a = next(), b = next();
    for (uint8_t op : {uint8_t(0x69), uint8_t(0xE9)})
      compare(op, false, a, b, i & 1, (i >> 1) & 1, &failures);
  }
  EXPECT_EQ(failures, 0);
}
