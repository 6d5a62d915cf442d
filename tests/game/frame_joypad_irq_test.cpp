// The joypad read against the interpreter in every width, its frame-to-frame
// rules, and the IRQ handler's two paths.
#include <gtest/gtest.h>

#include "runtime/revoze_toolkit.h"
#include "runtime/vexal.h"
#include "support/asm816.h"
#include "support/cpu_setup.h"
#include "support/differential.h"
#include "support/game_fixture.h"

int I_IRQ(CpuState *cpu);

namespace {

const char kJoypadSource[] =
    "STZ $4016\nLDA $4218\nSTA $00\nLDA $4219\nSTA $01\n"
    "LDA $00\nSTA $F2\nTAY\nEOR $FA\nAND $F2\nSTA $F6\nSTY $FA\n"
    "LDA $01\nSTA $F0\nTAY\nEOR $F8\nAND $F0\nSTA $F4\nSTY $F8\nRTS";

TEST(Joypad, EveryWidthMatchesTheInterpreter) {
  RomImage rom(RomLayout::LoRom, 0x100000);
  rom.map_mode(0x20);
  std::string error;
  const auto bytes = Asm816::build(kJoypadSource, 0x0083D1, &error);
  ASSERT_FALSE(bytes.empty()) << error;
  rom.put_bytes(0x0083D1, bytes);
  rom.finalize();
  DifferentialRunner runner(rom);
  struct Case {
    uint16_t pad;  // serial order: bit 0 B ... bit 11 R
    uint8_t prevF8, prevFA;
    uint16_t a;
  } cases[] = {
      {0x0000, 0x00, 0x00, 0x0000}, {0x0001, 0x00, 0x00, 0xAB00}, {0x0001, 0x80, 0x00, 0x1200},
      {0x0F0F, 0x0F, 0xF0, 0xFFFF}, {0x0FFF, 0xFF, 0xFF, 0x0000}, {0x0100, 0x00, 0x00, 0x5500},
  };
  for (int w = 0; w < 4; w++) {
    for (const auto &c : cases) {
      runner.set_setup([&](CpuState *cpu) {
        test_set_widths(cpu, (w & 2) != 0, (w & 1) != 0);
        cpu->A = c.a;
        g_vexal->padInput[0] = c.pad;
        for (uint32_t a = 0; a < 0x100; a++) wram_put8(0x7E0000 + a, uint8_t(a ^ 0x5A));
        wram_put8(0x7E00F8, c.prevF8);
        wram_put8(0x7E00FA, c.prevFA);
      });
      const DiffRun want = runner.run_interpreted(0x0083D1, false);
      const DiffRun got =
          runner.run_native(g_dispatch_table, g_dispatch_table_count, 0x0083D1, false);
      ASSERT_EQ(want.result, 1);
      EXPECT_EQ(got.bounces, 1u);
      EXPECT_EQ(diff_compare(want.state, got.state), "")
          << "width " << w << " pad $" << std::hex << c.pad;
    }
  }
}

class JoypadFixture : public ::testing::Test {
 protected:
  void SetUp() override { fx_.start(); }
  void read(uint16_t pad, GameWidth w = kM1X1) {
    g_vexal->padInput[0] = pad;
    fx_.call(0x0083D1, w);
  }
  GameFixture fx_;
};

TEST_F(JoypadFixture, PressIsNewOnlyOnTheFirstFrame) {
  read(0x0000);
  read(0x0001);  // B: $4219 bit 7
  EXPECT_EQ(fx_.wram8(0x7E00F0), 0x80);
  EXPECT_EQ(fx_.wram8(0x7E00F4), 0x80);
  EXPECT_EQ(fx_.wram8(0x7E00F8), 0x80);
  read(0x0001);
  EXPECT_EQ(fx_.wram8(0x7E00F0), 0x80);
  EXPECT_EQ(fx_.wram8(0x7E00F4), 0x00);
  EXPECT_EQ(g_cpu.A & 0xFF, 0x00);  // A holds $F4
  EXPECT_EQ(g_cpu.Y, 0x80);         // Y holds $F8
  // A on the low half ($4218 bit 7, serial bit 8), B released.
  read(0x0100);
  EXPECT_EQ(fx_.wram8(0x7E00F0), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E00F4), 0x00);  // a release is never new
  EXPECT_EQ(fx_.wram8(0x7E00F2), 0x80);
  EXPECT_EQ(fx_.wram8(0x7E00F6), 0x80);
  fx_.expect_wram_changes({{0x7E0000, 0x80},
                           {0x7E0001, 0x00},
                           {0x7E00F0, 0x00},
                           {0x7E00F2, 0x80},
                           {0x7E00F6, 0x80},
                           {0x7E00F8, 0x00},
                           {0x7E00FA, 0x80}});
}

TEST_F(JoypadFixture, WideRegistersAlsoWriteTheBytesAbove) {
  for (uint32_t a : {0x02u, 0xF1u, 0xF3u, 0xF5u, 0xF7u, 0xF9u, 0xFBu})
    fx_.wram8(0x7E0000 + a, 0xCC);
  read(0x0001, kM0X0);
  for (uint32_t a : {0x02u, 0xF1u, 0xF3u, 0xF5u, 0xF7u, 0xF9u, 0xFBu})
    EXPECT_NE(fx_.wram8(0x7E0000 + a), 0xCC) << std::hex << a;
  EXPECT_EQ(fx_.wram16(0x7E00F0), 0x0080);  // $4219-$421A
}

// The IRQ handler, entered as the host's draw hook does: no frame pushed.
class IrqTest : public ::testing::Test {
 protected:
  void SetUp() override { fx_.start(); }
  void irq(bool flag) {
    g_vexal->irqFlag = flag;
    fx_.set_width(kM1X1);
    g_cpu.S = 0x01F0;
    logBefore_ = fx_.ppu_writes().size();
    snapshot_.assign(g_ram, g_ram + 0x2000);
    const int depth = g_revoze_stack_top;
    I_IRQ(&g_cpu);
    EXPECT_EQ(g_revoze_stack_top, depth);
  }
  std::vector<uint8_t> reg_values(uint16_t reg) const {
    std::vector<uint8_t> out;
    const auto log = fx_.ppu_writes();
    for (size_t i = logBefore_; i < log.size(); i++)
      if (log[i].reg == reg) out.push_back(log[i].value);
    return out;
  }
  // Low work RAM changed outside the stack page.
  bool low_ram_changed_outside_stack() const {
    for (uint32_t a = 0; a < 0x2000; a++)
      if ((a < 0x100 || a >= 0x200) && g_ram[a] != snapshot_[a]) return true;
    return false;
  }
  GameFixture fx_;
  size_t logBefore_ = 0;
  std::vector<uint8_t> snapshot_;
};

TEST_F(IrqTest, SplitScrollByTheSelector) {
  struct Case {
    uint8_t selector;
    bool flag;
    bool writes;
    uint8_t selectorAfter;
  } cases[] = {{0x80, true, true, 0x00},
               {0x01, true, true, 0x01},
               {0x00, true, false, 0x00},
               {0x80, false, false, 0x80}};
  for (const auto &c : cases) {
    fx_.wram8(0x7E0128, c.selector);
    fx_.wram16(0x7E0630, 0x01C4);
    g_vexal->nmiEnabled = 1;
    g_vexal->vIrqEnabled = 1;
    irq(c.flag);
    if (c.writes) {
      EXPECT_EQ(reg_values(0x2111), std::vector<uint8_t>({0xC4, 0x01}));
      EXPECT_EQ(reg_values(0x2112), std::vector<uint8_t>({0x00, 0x00}));
    } else {
      EXPECT_TRUE(reg_values(0x2111).empty());
      EXPECT_TRUE(reg_values(0x2112).empty());
    }
    EXPECT_EQ(fx_.wram8(0x7E0128), c.selectorAfter);
    EXPECT_EQ(g_vexal->vIrqEnabled, c.selectorAfter == 0 && c.selector ? 0 : 1) << int(c.selector);
    EXPECT_EQ(g_cpu.S, 0x01F4);  // pulls P and moves past PC and PB
  }
}

TEST_F(IrqTest, StackExchangePullsFromTheOtherStack) {
  fx_.wram8(0x7E012A, 0x01);
  fx_.wram16(0x7E1F0A, 0x0180);
  fx_.wram_bytes(0x7E0181, {0x00, 0x34, 0x12, 0x11, 0x00, 0x22, 0x00, 0x33, 0x33, 0x00, 0, 0, 0});
  irq(true);
  EXPECT_EQ(fx_.wram16(0x7E1F0A), 0x01F0 - 9);
  EXPECT_EQ(g_cpu.S, 0x018D);
  EXPECT_EQ(g_cpu.D, 0x1234);
  EXPECT_EQ(g_cpu.Y, 0x0011);
  EXPECT_EQ(g_cpu.X, 0x0022);
  EXPECT_EQ(g_cpu.A, 0x3333);
  EXPECT_EQ(g_cpu.m, 0);  // the pulled P
  EXPECT_TRUE(reg_values(0x2111).empty());
}

}  // namespace
