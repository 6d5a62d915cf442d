// The (dp),Y addressing form and LSR A of the toolkit: the pointer's bank from
// DB, the carry of the index into the next bank, the page-crossing cycle with
// 8-bit index registers, and the shifted-out bit.
#include <gtest/gtest.h>

#include "runtime/revoze_toolkit.h"
#include "support/game_fixture.h"

namespace {

TEST(ToolkitIndirectY, PointerInDataBankAndIndexCarry) {
  GameFixture fx;
  fx.start();
  CpuState *cpu = &fx.cpu();
  fx.wram16(0x7E00B7, 0xFFF0);
  cpu->DB = 0x7E;
  cpu->D = 0x0000;
  RevozeEa ea = revoze_ea_dp_indirect_y(cpu, 0xB7, 0x0004);
  EXPECT_EQ(ea.bank, 0x7E);
  EXPECT_EQ(ea.addr, 0xFFF4);
  ea = revoze_ea_dp_indirect_y(cpu, 0xB7, 0x0020);
  EXPECT_EQ(ea.bank, 0x7F);
  EXPECT_EQ(ea.addr, 0x0010);
  // D moves the pointer's location (and costs a cycle when its low byte is set).
  fx.wram16(0x7E01B8, 0x1234);
  cpu->D = 0x0101;
  const uint64_t before = cpu->cycles;
  ea = revoze_ea_dp_indirect_y(cpu, 0xB7, 0x0001);
  EXPECT_EQ(ea.addr, 0x1235);
  EXPECT_EQ(cpu->cycles - before, 1u);
}

TEST(ToolkitIndirectY, PageCrossCostsACycleWithEightBitIndex) {
  GameFixture fx;
  fx.start();
  CpuState *cpu = &fx.cpu();
  fx.wram16(0x7E0010, 0x20F0);
  struct {
    bool x8;
    uint16_t index;
    uint64_t extra;
  } cases[] = {{true, 0x0F, 0}, {true, 0x10, 1}, {false, 0x0010, 0}};
  for (const auto &c : cases) {
    cpu->x = c.x8;
    const uint64_t before = cpu->cycles;
    revoze_ea_dp_indirect_y(cpu, 0x10, c.index);
    EXPECT_EQ(cpu->cycles - before, c.extra) << c.index;
  }
}

TEST(ToolkitLsr, ShiftsOutBitZeroAtEitherWidth) {
  CpuState cpu{};
  cpu.A = 0x8181;
  revoze_lsr_a<1>(&cpu);
  EXPECT_EQ(cpu.A, 0x8140);  // the high byte stays with an 8-bit accumulator
  EXPECT_TRUE(cpu.c);
  EXPECT_FALSE(cpu.n);
  cpu.A = 0x8002;
  revoze_lsr_a<0>(&cpu);
  EXPECT_EQ(cpu.A, 0x4001);
  EXPECT_FALSE(cpu.c);
  cpu.A = 0x0001;
  revoze_lsr_a<0>(&cpu);
  EXPECT_EQ(cpu.A, 0);
  EXPECT_TRUE(cpu.z);
  EXPECT_EQ(cpu.P & 0x03, 0x03);  // Z and C in P too
}

}  // namespace
