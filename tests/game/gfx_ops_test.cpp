// The instruction helpers the graphics routines added to the toolkit: ADC in
// binary and decimal mode at both widths, compares, XBA, and [dp],Y addressing
// with its carry into the next bank.
#include <gtest/gtest.h>

#include "runtime/revoze_toolkit.h"
#include "support/game_fixture.h"

namespace {

struct AdcCase {
  bool w8, decimal, carryIn;
  uint16_t a, operand, result;
  bool carryOut;
};

TEST(GfxOps, AddWithCarryBinaryAndDecimal) {
  const AdcCase cases[] = {
      {true, false, false, 0x12F0, 0x20, 0x1210, true},  // 8-bit keeps A's high byte
      {true, false, true, 0x0040, 0x08, 0x0049, false},
      {false, false, false, 0x4000, 0x0180, 0x4180, false},
      {false, false, false, 0xFFF0, 0x0010, 0x0000, true},
      {true, true, false, 0x0019, 0x01, 0x0020, false},
      {true, true, false, 0x0099, 0x01, 0x0000, true},
      {true, true, true, 0x0045, 0x45, 0x0091, false},
      {false, true, false, 0x0999, 0x0001, 0x1000, false},
      {false, true, false, 0x9999, 0x0001, 0x0000, true},
  };
  for (const AdcCase &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.a << " + " << c.operand);
    CpuState cpu{};
    cpu.A = c.a;
    cpu.d = c.decimal;
    cpu.c = c.carryIn;
    if (c.w8)
      revoze_adc<1>(&cpu, c.operand);
    else
      revoze_adc<0>(&cpu, c.operand);
    EXPECT_EQ(cpu.A, c.result);
    EXPECT_EQ(cpu.c != 0, c.carryOut);
    EXPECT_EQ(cpu.z != 0, (c.w8 ? (c.result & 0xFF) : c.result) == 0);
  }
}

TEST(GfxOps, OverflowFollowsTheSignedSum) {
  CpuState cpu{};
  cpu.A = 0x7F;
  revoze_adc<1>(&cpu, 0x01);
  EXPECT_TRUE(cpu.v);
  EXPECT_TRUE(cpu.n);
  cpu.A = 0x7FFF;
  cpu.c = 0;
  revoze_adc<0>(&cpu, 0x0001);
  EXPECT_TRUE(cpu.v);
  cpu.A = 0x0001;
  cpu.c = 0;
  revoze_adc<0>(&cpu, 0x0001);
  EXPECT_FALSE(cpu.v);
}

TEST(GfxOps, CompareAndExchange) {
  CpuState cpu{};
  revoze_cmp<1>(&cpu, 0x1269, 0x69);
  EXPECT_TRUE(cpu.z);
  EXPECT_TRUE(cpu.c);
  revoze_cmp<0>(&cpu, 0x001F, 0x0020);
  EXPECT_FALSE(cpu.c);
  EXPECT_TRUE(cpu.n);
  cpu.A = 0x8001;
  revoze_xba(&cpu);
  EXPECT_EQ(cpu.A, 0x0180);
  EXPECT_TRUE(cpu.n);
  EXPECT_FALSE(cpu.z);
}

TEST(GfxOps, IndirectLongIndexedCarriesIntoTheNextBank) {
  GameFixture fx;
  fx.start();
  fx.wram_bytes(0x7E0010, {0xF0, 0xFF, 0x7E});
  CpuState *cpu = &fx.cpu();
  cpu->D = 0;
  RevozeEa ea = revoze_ea_dp_indirect_long(cpu, 0x10, 0x0020);
  EXPECT_EQ(ea.bank, 0x7F);
  EXPECT_EQ(ea.addr, 0x0010);
  // A direct page with a non-zero low byte costs a cycle.
  fx.wram_bytes(0x7E0111, {0x00, 0x40, 0x7F});
  cpu->D = 0x0101;
  const uint64_t before = cpu->cycles;
  ea = revoze_ea_dp_indirect_long(cpu, 0x10);
  EXPECT_EQ(cpu->cycles, before + 1);
  EXPECT_EQ(ea.bank, 0x7F);
  EXPECT_EQ(ea.addr, 0x4000);
}

}  // namespace
