// The reset handler and the work-RAM clearing it calls.
#include <gtest/gtest.h>

#include "runtime/revoze_toolkit.h"
#include "support/game_fixture.h"

int I_RESET(CpuState *cpu);

namespace {

class ResetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.rom().chipset(0x02).ram_size_code(3);  // 8 KiB battery SRAM at $70:0000
    fx_.set_sram_size(0x2000);
    // The intro song bank: one 4-byte block at $0400, then the end with start $0400.
    fx_.rom().put_bytes(0x198000,
                        {0x04, 0x00, 0x00, 0x04, 0x11, 0x22, 0x33, 0x44, 0x00, 0x00, 0x00, 0x04});
  }
  void start() {
    fx_.start();
    // A pattern over the low 8 KB so cleared and kept words are told apart.
    for (uint32_t a = 0; a < 0x2000; a++) fx_.wram8(0x7E0000 + a, uint8_t(a * 7 + 3));
    fx_.wram16(0x7EC500, 0x1234);
  }
  void sram16(uint16_t addr, uint16_t v) {
    g_sram[addr] = uint8_t(v);
    g_sram[addr + 1] = uint8_t(v >> 8);
  }
  uint16_t sram16(uint16_t addr) const { return uint16_t(g_sram[addr] | g_sram[addr + 1] << 8); }
  GameFixture fx_;
};

TEST_F(ResetTest, LeavesExactlyTheDescribedWorkRam) {
  start();
  ASSERT_NE(g_sram, nullptr);
  sram16(0x03E5, 0x55AA);  // slot 1 valid
  sram16(0x08E5, 0x55AB);  // slot 2 not valid
  sram16(0x0DE5, 0x0000);
  sram16(0x1FFE, 0xBEEF);
  std::vector<uint8_t> before(g_ram, g_ram + 0x2000);
  g_cpu.e = 1;  // the host enters the handler in emulation mode
  g_cpu.S = 0x01FF;
  g_cpu.hrv = 0;
  const int depth = g_revoze_stack_top;
  EXPECT_EQ(I_RESET(&g_cpu), 0);
  EXPECT_EQ(g_revoze_stack_top, depth);

  for (uint32_t a = 0; a < 0x2000; a += 2) {
    uint16_t want = 0;
    if ((a & 0x3FF) == 0) want = uint16_t(before[a] | before[a + 1] << 8);  // never cleared
    if (a == 0) want = 0x8000;       // but the song-bank pointer was stored there first
    if (a == 0x01FE) want = 0x802E;  // the call's return bytes, put back
    if (a == 0x0012) want = 0x8000;  // $13 = $80 (brightness), $12 cleared
    if (a == 0x0014) want = 0x0100;  // $15 incremented from 0
    ASSERT_EQ(fx_.wram16(0x7E0000 + a), want) << std::hex << "word $" << a;
  }
  EXPECT_EQ(fx_.wram16(0x7EC500), 0x0000);
  EXPECT_EQ(sram16(0x03E5), 0x55AA);
  EXPECT_EQ(sram16(0x08E5), 0x0000);
  EXPECT_EQ(sram16(0x0DE5), 0x0000);
  EXPECT_EQ(sram16(0x1FFE), 0x0000);
  // Native mode, 8-bit registers, S back at the top, NMI and joypad read on.
  EXPECT_EQ(g_cpu.e, 0);
  EXPECT_EQ(g_cpu.m, 1);
  EXPECT_EQ(g_cpu.x, 1);
  EXPECT_EQ(g_cpu.d, 0);
  EXPECT_EQ(g_cpu.S, 0x01FF);
  EXPECT_EQ(g_cpu.D, 0x0000);
  EXPECT_EQ(g_cpu.A & 0xFF, 0x81);
  const auto writes = fx_.ppu_writes();
  bool blank = false;
  for (const auto &w : writes) blank |= w.reg == 0x2100 && w.value == 0x80;
  EXPECT_TRUE(blank);
  EXPECT_EQ(game_fixture_tier_calls(), 0u);
}

// The work-RAM clearing alone, in each entry width: one body, the same result.
TEST_F(ResetTest, MemoryClearIsTheSameInEveryWidth) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    start();
    sram16(0x03E5, 0x1111);
    sram16(0x08E5, 0x55AA);
    sram16(0x0DE5, 0x55AA);
    fx_.wram8(0x7E0015, 0x41);
    fx_.call(0x0087C0, w);
    EXPECT_EQ(g_cpu.m, 1);
    EXPECT_EQ(g_cpu.x, 1);
    EXPECT_EQ(fx_.wram16(0x7E0002), 0x0000);
    EXPECT_EQ(fx_.wram16(0x7E1FFE), 0x0000);
    EXPECT_EQ(fx_.wram16(0x7E0400),
              uint16_t(((0x400 * 7 + 3) & 0xFF) | ((0x401 * 7 + 3) & 0xFF) << 8));
    EXPECT_EQ(fx_.wram8(0x7E0013), 0x80);
    EXPECT_EQ(fx_.wram8(0x7E0015), 0x01);     // cleared, then incremented
    EXPECT_EQ(fx_.wram16(0x7E01FE), 0xC002);  // the fixture's return bytes survive
    EXPECT_EQ(sram16(0x03E5), 0x0000);
    EXPECT_EQ(sram16(0x08E5), 0x55AA);
    EXPECT_EQ(sram16(0x0DE5), 0x55AA);
  }
}

TEST_F(ResetTest, SixteenBitAccumulatorGoesToTheInterpreter) {
  start();
  EXPECT_FALSE(fx_.has_native(0x008000, kM0X1));
  EXPECT_FALSE(fx_.has_native(0x008000, kM0X0));
  EXPECT_TRUE(fx_.has_native(0x008000, kM1X0));
  EXPECT_TRUE(fx_.has_native(0x0087C0, kM0X0));
}

}  // namespace
