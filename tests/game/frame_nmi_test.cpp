// The NMI handler: the frame hand-shake with $12, the sound ports, the picture
// registers and both V-IRQ paths.
#include <gtest/gtest.h>

#include "runtime/revoze_toolkit.h"
#include "runtime/vexal.h"
#include "support/game_fixture.h"

int Interrupt_NMI(CpuState *cpu);
int Interrupt_NMI_M0X0(CpuState *cpu);
int Interrupt_NMI_M0X1(CpuState *cpu);
int Interrupt_NMI_M1X0(CpuState *cpu);
int Interrupt_NMI_M1X1(CpuState *cpu);
int NMI_ReadJoypads_M0X0(CpuState *cpu);
int NMI_ReadJoypads_M0X1(CpuState *cpu);
int NMI_ReadJoypads_M1X0(CpuState *cpu);
int NMI_ReadJoypads_M1X1(CpuState *cpu);

namespace {

// The handler and the joypad read native; the uploads and the IRQ graphics run
// interpreted from stand-ins that leave a mark.
const DispatchEntry kRows[] = {
    {0x0080C9, {Interrupt_NMI_M0X0, Interrupt_NMI_M0X1, Interrupt_NMI_M1X0, Interrupt_NMI_M1X1}, 0},
    {0x0083D1,
     {NMI_ReadJoypads_M0X0, NMI_ReadJoypads_M0X1, NMI_ReadJoypads_M1X0, NMI_ReadJoypads_M1X1},
     0},
};

class NmiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x0089E0, "INC $0FF0\nRTS");  // upload dispatcher stand-in
    fx_.code(0x009347, "INC $0FF1\nRTS");  // IRQ graphics stand-in
    fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
    fx_.wram8(0x7E0012, 0xFF);  // main loop busy unless a test says otherwise
  }
  // Pushes the interrupt frame the host pushes (PB, $00, $00, P) and calls the
  // dispatcher in the given width; checks the result and the name stack.
  void nmi(GameWidth w = kM1X1) {
    fx_.set_width(w);
    g_cpu.A = 0x1234;
    g_cpu.X = 0x0056;
    g_cpu.Y = 0x0078;
    g_cpu.D = 0x0000;
    g_cpu.DB = 0x00;
    sBefore_ = g_cpu.S;
    pBefore_ = cpu_mirrors_to_p(&g_cpu);
    revoze_push8(&g_cpu, g_cpu.PB);
    revoze_push8(&g_cpu, 0x00);
    revoze_push8(&g_cpu, 0x00);
    revoze_push8(&g_cpu, pBefore_);
    const int depth = g_revoze_stack_top;
    logBefore_ = fx_.ppu_writes().size();
    Interrupt_NMI(&g_cpu);
    EXPECT_EQ(g_revoze_stack_top, depth);
  }
  void expect_registers_restored() {
    EXPECT_EQ(g_cpu.S, sBefore_);
    EXPECT_EQ(g_cpu.A, 0x1234);
    EXPECT_EQ(g_cpu.X, 0x0056);
    EXPECT_EQ(g_cpu.Y, 0x0078);
    EXPECT_EQ(cpu_mirrors_to_p(&g_cpu), pBefore_);
  }
  std::vector<uint8_t> port_values(uint8_t port) const {
    std::vector<uint8_t> out;
    for (const auto &w : fx_.apu_port_writes())
      if (w.port == port) out.push_back(w.value);
    return out;
  }
  std::vector<uint8_t> reg_values(uint16_t reg) const {
    std::vector<uint8_t> out;
    const auto log = fx_.ppu_writes();
    for (size_t i = logBefore_; i < log.size(); i++)
      if (log[i].reg == reg) out.push_back(log[i].value);
    return out;
  }
  GameFixture fx_;
  uint16_t sBefore_ = 0;
  uint8_t pBefore_ = 0;
  size_t logBefore_ = 0;  // PPU writes before the last NMI
};

TEST_F(NmiTest, MainLoopDoneRunsUploadsAndJoypadOnce) {
  fx_.wram8(0x7E0012, 0x00);
  fx_.wram8(0x7E00F8, 0xFF);  // previous held buttons: cleared by the joypad read
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    fx_.wram8(0x7E0012, 0x00);
    fx_.wram8(0x7E00F8, 0xFF);
    fx_.wram8(0x7E0FF0, 0x00);
    nmi(w);
    EXPECT_EQ(fx_.wram8(0x7E0012), 0x01);
    EXPECT_EQ(fx_.wram8(0x7E0FF0), 0x01) << "uploads not run";
    EXPECT_EQ(fx_.wram8(0x7E00F8), 0x00) << "joypad not read";
    expect_registers_restored();
  }
}

TEST_F(NmiTest, MainLoopBusySkipsUploadsAndJoypad) {
  fx_.wram8(0x7E00F8, 0xFF);
  nmi();
  EXPECT_EQ(fx_.wram8(0x7E0012), 0xFF);
  EXPECT_EQ(fx_.wram8(0x7E0FF0), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E00F8), 0xFF);
  EXPECT_EQ(game_fixture_tier_calls(), 0u);
  expect_registers_restored();
}

// Port 0 by the music request $012C, the last value sent $0133 and the value
// the sound CPU shows on the port.
TEST_F(NmiTest, MusicPortRules) {
  const uint8_t echo = cpu_read8(&g_cpu, 0, 0x2140);  // what the sound CPU shows
  struct Case {
    uint8_t request, last, lastBelowF2;
    bool writes;
    uint8_t written, lastAfter, lastBelowF2After, requestAfter;
  } cases[] = {
      {0x00, echo, 0x11, true, 0x00, echo, 0x11, 0x00},                          // echoed: cleared
      {0x00, uint8_t(echo + 1), 0x11, false, 0, uint8_t(echo + 1), 0x11, 0x00},  // not yet
      {0x05, 0x05, 0x11, false, 0, 0x05, 0x11, 0x05},    // same request waits
      {0xF3, 0x02, 0x11, true, 0xF3, 0xF3, 0x11, 0x00},  // command: $0130 kept
      {0x10, 0x02, 0x11, true, 0x10, 0x10, 0x10, 0x00},  // song: $0130 too
      {0xF1, 0x02, 0x11, true, 0xF1, 0xF1, 0xF1, 0x00},
  };
  for (const auto &c : cases) {
    fx_.wram8(0x7E012C, c.request);
    fx_.wram8(0x7E0133, c.last);
    fx_.wram8(0x7E0130, c.lastBelowF2);
    const size_t before = port_values(0).size();
    nmi();
    const auto p0 = port_values(0);
    if (c.writes) {
      ASSERT_EQ(p0.size(), before + 1) << int(c.request);
      EXPECT_EQ(p0.back(), c.written);
    } else {
      EXPECT_EQ(p0.size(), before) << int(c.request);
    }
    EXPECT_EQ(fx_.wram8(0x7E0133), c.lastAfter);
    EXPECT_EQ(fx_.wram8(0x7E0130), c.lastBelowF2After);
    EXPECT_EQ(fx_.wram8(0x7E012C), c.requestAfter);
  }
}

TEST_F(NmiTest, EffectPortsAndTheSecondHandShake) {
  fx_.wram8(0x7E012D, 0x21);
  fx_.wram8(0x7E012E, 0x32);
  fx_.wram8(0x7E012F, 0x43);
  fx_.wram8(0x7E0133, uint8_t(cpu_read8(&g_cpu, 0, 0x2140) + 1));  // port 0 left alone
  nmi();
  EXPECT_EQ(port_values(1), std::vector<uint8_t>({0x21}));
  EXPECT_EQ(port_values(2), std::vector<uint8_t>({0x32}));
  EXPECT_EQ(port_values(3), std::vector<uint8_t>({0x43}));
  EXPECT_EQ(fx_.wram8(0x7E0131), 0x21);
  EXPECT_EQ(fx_.wram8(0x7E012D), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E012E), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E012F), 0x00);
  EXPECT_TRUE(port_values(0).empty());
  // No request: port 1 is cleared only when it echoes $0131.
  fx_.wram8(0x7E0131, cpu_read8(&g_cpu, 0, 0x2141));
  nmi();
  EXPECT_EQ(port_values(1), std::vector<uint8_t>({0x21, 0x00}));
  fx_.wram8(0x7E0131, uint8_t(cpu_read8(&g_cpu, 0, 0x2141) + 1));
  nmi();
  EXPECT_EQ(port_values(1).size(), 2u);
  // Ports 2 and 3 are written every NMI.
  EXPECT_EQ(port_values(2), std::vector<uint8_t>({0x32, 0x00, 0x00}));
}

TEST_F(NmiTest, PictureRegistersFromTheirMirrors) {
  fx_.wram_bytes(0x7E0094, {0x09, 0x3C, 0x11, 0x22, 0x33, 0x44, 0x55, 0x17, 0x66, 0x77, 0x88});
  fx_.wram_bytes(0x7E001C, {0x13, 0x02, 0x04, 0x08});
  fx_.wram16(0x7E0120, 0x0123);
  fx_.wram16(0x7E0124, 0x0456);
  fx_.wram16(0x7E011E, 0x0789);
  fx_.wram16(0x7E0122, 0x01AB);
  fx_.wram16(0x7E00E4, 0x00CD);
  fx_.wram16(0x7E00EA, 0x00EF);
  fx_.wram8(0x7E0013, 0x0F);
  nmi();
  EXPECT_EQ(reg_values(0x2105), std::vector<uint8_t>({0x09}));
  EXPECT_EQ(reg_values(0x2106), std::vector<uint8_t>({0x3C}));
  EXPECT_EQ(reg_values(0x2123), std::vector<uint8_t>({0x11}));
  EXPECT_EQ(reg_values(0x2131), std::vector<uint8_t>({0x55}));
  EXPECT_EQ(reg_values(0x2132), std::vector<uint8_t>({0x66, 0x77, 0x88}));
  EXPECT_EQ(reg_values(0x212C), std::vector<uint8_t>({0x13}));
  EXPECT_EQ(reg_values(0x212F), std::vector<uint8_t>({0x08}));
  EXPECT_EQ(reg_values(0x210D), std::vector<uint8_t>({0x23, 0x01}));
  EXPECT_EQ(reg_values(0x210E), std::vector<uint8_t>({0x56, 0x04}));
  EXPECT_EQ(reg_values(0x210F), std::vector<uint8_t>({0x89, 0x07}));
  EXPECT_EQ(reg_values(0x2110), std::vector<uint8_t>({0xAB, 0x01}));
  EXPECT_EQ(reg_values(0x2111), std::vector<uint8_t>({0xCD, 0x00}));
  EXPECT_EQ(reg_values(0x2112), std::vector<uint8_t>({0xEF, 0x00}));
  EXPECT_EQ(reg_values(0x2100), std::vector<uint8_t>({0x80, 0x0F}));  // blank, then brightness
  EXPECT_EQ(reg_values(0x420C), std::vector<uint8_t>({0x00, 0x17}));
  EXPECT_TRUE(reg_values(0x211C).empty());  // not Mode 7
  EXPECT_FALSE(g_vexal->vIrqEnabled);
}

TEST_F(NmiTest, ModeSevenAndTheSplitScrollIrq) {
  fx_.wram8(0x7E0094, 0x07);
  fx_.wram16(0x7E0638, 0x0180);
  fx_.wram16(0x7E063A, 0x0170);
  fx_.wram8(0x7E0128, 0x01);
  nmi();
  EXPECT_EQ(reg_values(0x211C), std::vector<uint8_t>({0x00, 0x00}));
  EXPECT_EQ(reg_values(0x211D), std::vector<uint8_t>({0x00, 0x00}));
  EXPECT_EQ(reg_values(0x211F), std::vector<uint8_t>({0x80, 0x01}));
  EXPECT_EQ(reg_values(0x2120), std::vector<uint8_t>({0x70, 0x01}));
  EXPECT_TRUE(g_vexal->vIrqEnabled);
  EXPECT_FALSE(g_vexal->hIrqEnabled);
  EXPECT_TRUE(g_vexal->nmiEnabled);
  EXPECT_TRUE(g_vexal->autoJoyEnabled);
  EXPECT_EQ(g_vexal->vTimer, 0x80);
  EXPECT_EQ(g_vexal->hTimer, 0x00);
  expect_registers_restored();
}

// $012A: the IRQ graphics run, the V-IRQ line comes from $FF, $2105/$2106 are
// left alone and the registers are pulled from the other stack.
TEST_F(NmiTest, IrqGraphicsPathReturnsOnTheOtherStack) {
  fx_.wram8(0x7E012A, 0x01);
  fx_.wram8(0x7E00FF, 0x5C);
  fx_.wram16(0x7E1F0A, 0x0180);
  // The other stack: DB, D, Y, X, A, P and the return address.
  fx_.wram_bytes(0x7E0181, {0x7E, 0x00, 0x00, 0x11, 0x11, 0x22, 0x22, 0x33, 0x33, 0x30, 0, 0, 0});
  nmi(kM1X1);
  const uint16_t exchangedAt = uint16_t(sBefore_ - 4 - 9);  // after frame and pushes
  EXPECT_EQ(fx_.wram16(0x7E1F0A), exchangedAt);
  EXPECT_EQ(g_cpu.S, 0x018D);
  EXPECT_EQ(g_cpu.DB, 0x7E);
  EXPECT_EQ(g_cpu.Y, 0x0011);  // the pulled P has x = 1: index high bytes cleared
  EXPECT_EQ(g_cpu.X, 0x0022);
  EXPECT_EQ(g_cpu.A, 0x3333);
  EXPECT_EQ(g_cpu.m, 1);
  EXPECT_EQ(g_cpu.x, 1);
  EXPECT_EQ(fx_.wram8(0x7E0FF1), 0x01);
  EXPECT_TRUE(reg_values(0x2105).empty());
  EXPECT_TRUE(reg_values(0x2106).empty());
  EXPECT_EQ(g_vexal->vTimer, 0x5C);
  EXPECT_TRUE(g_vexal->vIrqEnabled);
}

}  // namespace
