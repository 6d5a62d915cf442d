// The console record's beam on the master clock: HDMA points, vblank, the
// automatic joypad read, the H/V timer interrupt, distance queries, the audio
// catch-up, reset values and the save section.
#include <gtest/gtest.h>

#include "hw/apu.h"
#include "runtime/cpu_state.h"
#include "runtime/vexal.h"
#include "support/console_fixture.h"
#include "support/mem_saveload.h"

namespace {

constexpr uint64_t kLine = 1364;
constexpr uint64_t kFrame = 357368;

// Syncs the beam to `clocks` past the current anchor.
void advance(VexalConsole *c, uint64_t clocks) {
  vexal_sync_master_clock(c, c->masterAnchor + clocks);
}

void set_irq(VexalConsole *c, bool h, bool v, uint16_t htime, uint16_t vtime) {
  c->hIrqEnabled = h;
  c->vIrqEnabled = v;
  c->hTimer = htime;
  c->vTimer = vtime;
}

TEST(Beam, ResetValues) {
  ConsoleFixture f;
  VexalConsole *c = f.console();
  EXPECT_EQ(c->hTimer, 0x1FF);
  EXPECT_EQ(c->vTimer, 0x1FF);
  EXPECT_EQ(c->mulA, 0xFF);
  EXPECT_EQ(c->mulResult, 0xFE01);
  EXPECT_EQ(c->divA, 0xFFFF);
  EXPECT_EQ(c->divResult, 0x0101);
  EXPECT_EQ(c->cpu->SP, 0x0100);
  EXPECT_EQ(c->cpu->E, 1);
  EXPECT_EQ(c->cpu->I, 1);
  EXPECT_EQ(c->cpu->mf, 1);
}

TEST(Beam, FullFrameFromLineZero) {
  ConsoleFixture f;
  VexalConsole *c = f.console();
  uint64_t runs0, reloads0;
  vexal_beam_hdma_stats(&runs0, &reloads0);

  advance(c, 225 * kLine - 1);
  EXPECT_EQ(c->vPos, 224);
  EXPECT_EQ(c->hPos, 1363);
  EXPECT_EQ(c->vblankNmiFlag, 0);
  EXPECT_EQ(c->inVblank, 0);
  advance(c, 1);
  EXPECT_EQ(c->vPos, 225);
  EXPECT_EQ(c->hPos, 0);
  EXPECT_EQ(c->vblankNmiFlag, 1);
  EXPECT_EQ(c->inVblank, 1);
  advance(c, kFrame - 225 * kLine);

  EXPECT_EQ(c->vPos, 0);
  EXPECT_EQ(c->hPos, 0);
  EXPECT_EQ(c->vblankNmiFlag, 0);
  EXPECT_EQ(c->inVblank, 0);
  EXPECT_EQ(c->masterAnchor, kFrame);
  uint64_t runs, reloads;
  vexal_beam_hdma_stats(&runs, &reloads);
  EXPECT_EQ(runs - runs0, 225u);
  EXPECT_EQ(reloads - reloads0, 1u);
  EXPECT_EQ(c->irqFireCount, 0u);
  EXPECT_EQ(c->irqMissedFrames, 0u);
}

TEST(Beam, AFrameInOneAdvanceAndTheHdmaSwitch) {
  ConsoleFixture f;
  VexalConsole *c = f.console();
  uint64_t runs0, reloads0, runs, reloads;
  vexal_beam_hdma_stats(&runs0, &reloads0);
  EXPECT_EQ(vexal_advance_master_cycles(c, kFrame), kFrame);
  EXPECT_EQ(c->masterAnchor, kFrame);
  vexal_beam_hdma_stats(&runs, &reloads);
  EXPECT_EQ(runs - runs0, 225u);
  EXPECT_EQ(reloads - reloads0, 1u);

  vexal_set_hdma_beam_enabled(c, 0);
  EXPECT_EQ(c->hdmaBeamOff, 1);
  vexal_advance_master_cycles(c, kFrame);
  vexal_beam_hdma_stats(&runs0, &reloads0);
  EXPECT_EQ(runs0, runs);
  EXPECT_EQ(reloads0, reloads);
  vexal_set_hdma_beam_enabled(c, 1);
  EXPECT_EQ(c->hdmaBeamOff, 0);
}

TEST(Beam, HOnlyInterruptStopsOnePastThePoint) {
  ConsoleFixture f;
  VexalConsole *c = f.console();
  set_irq(c, true, false, 100, 0x1FF);
  vexal_sync_master_clock(c, kLine);
  EXPECT_EQ(c->hPos, 401);
  EXPECT_EQ(c->vPos, 0);
  EXPECT_EQ(c->irqFlag, 1);
  EXPECT_EQ(c->irqFireCount, 1u);
  EXPECT_EQ(kLine - c->masterAnchor, 963u);
  // The next sync finishes the line without firing again on it.
  c->irqFlag = 0;
  vexal_sync_master_clock(c, kLine);
  EXPECT_EQ(c->vPos, 1);
  EXPECT_EQ(c->hPos, 0);
  EXPECT_EQ(c->irqFireCount, 1u);
  EXPECT_EQ(c->irqFlag, 0);
  EXPECT_EQ(c->masterAnchor, kLine);
  // Every line has its point.
  vexal_sync_master_clock(c, 2 * kLine);
  EXPECT_EQ(c->vPos, 1);
  EXPECT_EQ(c->hPos, 401);
  EXPECT_EQ(c->irqFireCount, 2u);
}

TEST(Beam, InterruptPointsThatNeverFire) {
  ConsoleFixture f;
  VexalConsole *c = f.console();
  struct Case {
    bool h, v;
    uint16_t htime, vtime;
  } cases[] = {{true, false, 341, 0},
               {true, true, 341, 10},
               {false, true, 0, 262},
               {true, true, 10, 300},
               {false, false, 10, 10}};
  for (const Case &k : cases) {
    vexal_reset(c, 0);
    set_irq(c, k.h, k.v, k.htime, k.vtime);
    const uint32_t missed = c->irqMissedFrames;
    advance(c, kFrame);
    EXPECT_EQ(c->irqFlag, 0) << k.htime << "/" << k.vtime;
    EXPECT_EQ(c->vPos, 0);
    EXPECT_EQ(c->irqMissedFrames, missed + ((k.h || k.v) ? 1u : 0u));
    EXPECT_EQ(vexal_master_clocks_until_irq(c), 0u);
  }
}

TEST(Beam, VOnlyFiresAtClockZeroOfItsLine) {
  ConsoleFixture f;
  VexalConsole *c = f.console();
  set_irq(c, false, true, 0, 5);
  EXPECT_EQ(vexal_master_clocks_until_irq(c), 5 * kLine);
  advance(c, kFrame);
  EXPECT_EQ(c->vPos, 5);
  EXPECT_EQ(c->hPos, 1);
  EXPECT_EQ(c->irqFlag, 1);
  EXPECT_EQ(c->masterAnchor, 5 * kLine + 1);
}

TEST(Beam, HAndVFireOnlyOnTheirLine) {
  ConsoleFixture f;
  VexalConsole *c = f.console();
  set_irq(c, true, true, 50, 3);
  EXPECT_EQ(vexal_master_clocks_until_irq(c), 3 * kLine + 200);
  advance(c, kFrame);
  EXPECT_EQ(c->vPos, 3);
  EXPECT_EQ(c->hPos, 201);
  EXPECT_EQ(c->irqFireCount, 1u);
  c->irqFlag = 0;
  // On the line past the point the next one is a frame away.
  EXPECT_EQ(vexal_master_clocks_until_irq(c), kFrame + 200 - 201);
  uint64_t next = 0;
  ASSERT_TRUE(vexal_next_irq_master(c, 1000, &next));
  EXPECT_EQ(next, 1000 + kFrame + 200 - 201);
}

TEST(Beam, LateStepIsRecorded) {
  ConsoleFixture f;
  VexalConsole *c = f.console();
  advance(c, 500);  // beam at line 0 clock 500
  set_irq(c, true, true, 100, 0);
  advance(c, 10);
  EXPECT_EQ(c->irqFlag, 0);
  EXPECT_EQ(c->irqLateCount, 1u);
  EXPECT_EQ(c->irqLateLine, 0);
  EXPECT_EQ(c->irqLateBy, 100);
  EXPECT_EQ(c->irqLateKey, 400u);
  advance(c, 10);  // same key: not counted again
  EXPECT_EQ(c->irqLateCount, 1u);
}

TEST(Beam, SyncBelowTheAnchorOnlyMovesTheAnchor) {
  ConsoleFixture f;
  VexalConsole *c = f.console();
  vexal_sync_master_clock(c, 10 * kLine + 7);
  EXPECT_EQ(c->vPos, 10);
  EXPECT_EQ(c->hPos, 7);
  vexal_sync_master_clock(c, 100);
  EXPECT_EQ(c->masterAnchor, 100u);
  EXPECT_EQ(c->vPos, 10);
  EXPECT_EQ(c->hPos, 7);
  vexal_sync_master_clock(c, 101);
  EXPECT_EQ(c->hPos, 8);
}

TEST(Beam, HoldFreezesTheBeam) {
  ConsoleFixture f;
  VexalConsole *c = f.console();
  vexal_beam_hold(1);
  vexal_sync_master_clock(c, 5000);
  EXPECT_EQ(c->masterAnchor, 0u);
  vexal_beam_hold(0);
  vexal_sync_master_clock(c, 5000);
  EXPECT_EQ(c->masterAnchor, 5000u);
}

TEST(Beam, SyncAcrossManyFramesUses64BitClocks) {
  ConsoleFixture f;
  VexalConsole *c = f.console();
  // More than 2^32 master clocks in one sync: advanced in pieces.
  const uint64_t frames = 12100;  // 12,100 frames > 4,294,967,295 clocks
  const uint64_t target = frames * kFrame + 3 * kLine + 9;
  ASSERT_GT(target, 0xFFFFFFFFull);
  vexal_sync_master_clock(c, target);
  EXPECT_EQ(c->masterAnchor, target);
  EXPECT_EQ(c->vPos, 3);
  EXPECT_EQ(c->hPos, 9);
}

TEST(Beam, ClocksUntilLine) {
  ConsoleFixture f;
  VexalConsole *c = f.console();
  EXPECT_EQ(vexal_master_clocks_until_line(nullptr, 0), 0u);
  EXPECT_EQ(vexal_master_clocks_until_line(c, 0), 0u);
  EXPECT_EQ(vexal_master_clocks_until_line(c, 262), 0u);
  EXPECT_EQ(vexal_master_clocks_until_line(c, 225), 225 * kLine);
  advance(c, 1);
  EXPECT_EQ(vexal_master_clocks_until_line(c, 0), kFrame - 1);
  advance(c, 20 * kLine);
  EXPECT_EQ(vexal_master_clocks_until_line(c, 5), (262 - 20 + 5) * kLine - 1);
}

TEST(Beam, ClocksUntilIrqHOnly) {
  ConsoleFixture f;
  VexalConsole *c = f.console();
  set_irq(c, true, false, 100, 0);
  EXPECT_EQ(vexal_master_clocks_until_irq(c), 400u);
  c->hPos = 400;
  EXPECT_EQ(vexal_master_clocks_until_irq(c), kLine);  // standing on the point
  c->hPos = 1000;
  EXPECT_EQ(vexal_master_clocks_until_irq(c), kLine + 400 - 1000);
  c->irqFlag = 1;
  EXPECT_EQ(vexal_master_clocks_until_irq(c), 0u);
  c->irqFlag = 0;
  uint64_t next = 0;
  ASSERT_TRUE(vexal_next_irq_master(c, 10, &next));
  EXPECT_EQ(next, 10 + kLine - 1000 + 400);
  EXPECT_FALSE(vexal_next_irq_master(c, 10, nullptr));
}

TEST(Beam, AutoJoypadReadBusy) {
  ConsoleFixture f;
  VexalConsole *c = f.console();
  c->autoJoyEnabled = 1;
  advance(c, 225 * kLine);
  EXPECT_EQ(c->autoJoyBusy, 0);  // starts with the first chunk of line 225
  advance(c, 1);
  EXPECT_EQ(c->autoJoyBusy, 4223);
  advance(c, 4222);
  EXPECT_EQ(c->autoJoyBusy, 1);
  advance(c, 1);
  EXPECT_EQ(c->autoJoyBusy, 0);
  // Not restarted later on line 225 or below.
  advance(c, 3 * kLine);
  EXPECT_EQ(c->autoJoyBusy, 0);
}

TEST(Beam, ApuCatchUpIsCapped) {
  ConsoleFixture f;
  VexalConsole *c = f.console();
  struct Case {
    double debt;
    uint64_t cycles;
    double left;
  } cases[] = {{12345.6, 10000, 0.0}, {2.7, 2, 0.7}, {-3.0, 0, 0.0}, {10000.0, 10000, 0.0}};
  for (const Case &k : cases) {
    c->apuDebt = k.debt;
    const uint64_t before = c->apu->apuCycles;
    uint64_t calls0, cyc0, calls1, cyc1;
    vexal_catchup_stats(&calls0, &cyc0);
    vexal_catchupApu(c);
    vexal_catchup_stats(&calls1, &cyc1);
    EXPECT_EQ(c->apu->apuCycles - before, k.cycles) << k.debt;
    EXPECT_NEAR(c->apuDebt, k.left, 1e-9) << k.debt;
    EXPECT_EQ(calls1 - calls0, 1u);
    EXPECT_EQ(cyc1 - cyc0, k.cycles);
  }
}

TEST(ConsoleSave, RoundTripRestoresTheRegisterBlock) {
  ConsoleFixture f;
  VexalConsole *c = f.console();
  vexal_saveload_set_version(10);
  advance(c, 230 * kLine + 5);
  set_irq(c, true, true, 77, 9);
  c->irqFireCount = 1;
  c->apuDebt = 12.25;
  c->mulResult = 0x1234;
  c->divResult = 0x4321;
  c->latchedPad[1] = 0x8001;
  c->wramPortAddress = 0x1ABCD;
  c->cpu->A = 0x55AA;
  c->cpu->E = 1;
  g_ram[0x1FFFF] = 0x3C;
  ASSERT_EQ(c->vblankNmiFlag, 1);

  MemSaveLoad s;
  vexal_saveload(c, &s);
  EXPECT_EQ(c->cpu->E, 0);
  const uint16_t v = c->vPos, h = c->hPos;

  vexal_reset(c, 1);
  c->cpu->E = 1;
  s.begin_load();
  vexal_saveload(c, &s);
  EXPECT_FALSE(s.overrun);
  EXPECT_EQ(s.pos, s.data.size());
  EXPECT_EQ(c->vPos, v);
  EXPECT_EQ(c->hPos, h);
  EXPECT_EQ(c->hTimer, 77);
  EXPECT_EQ(c->vTimer, 9);
  EXPECT_EQ(c->irqFireCount, 1u);
  EXPECT_DOUBLE_EQ(c->apuDebt, 12.25);
  EXPECT_EQ(c->mulResult, 0x1234);
  EXPECT_EQ(c->divResult, 0x4321);
  EXPECT_EQ(c->latchedPad[1], 0x8001);
  EXPECT_EQ(c->wramPortAddress, 0x1ABCDu);
  EXPECT_EQ(c->cpu->A, 0x55AA);
  EXPECT_EQ(c->cpu->E, 0);
  EXPECT_EQ(g_ram[0x1FFFF], 0x3C);
  EXPECT_EQ(c->vblankNmiFlag, 1);
}

TEST(ConsoleSave, CpuBlockLayout) {
  Cpu cpu{};
  cpu.A = 0x1122;
  cpu.SP = 0x01FF;
  cpu.PB = 0x7E;
  cpu.DB = 0x80;
  cpu.N = 1;
  cpu.E = 1;
  MemSaveLoad s;
  cpu_saveload(&cpu, &s);
  ASSERT_EQ(s.data.size(), 24u);
  EXPECT_EQ(s.data[0], 0x22);
  EXPECT_EQ(s.data[1], 0x11);
  EXPECT_EQ(s.data[6], 0xFF);
  EXPECT_EQ(s.data[7], 0x01);
  EXPECT_EQ(s.data[12], 0x7E);
  EXPECT_EQ(s.data[13], 0x80);
  EXPECT_EQ(s.data[17], 1);  // N
  EXPECT_EQ(s.data[22], 1);  // E
  EXPECT_EQ(s.data[23], 0);
}

TEST(ConsoleSave, OlderVersionsLeaveOutTheirFields) {
  ConsoleFixture f;
  VexalConsole *c = f.console();
  c->vblankNmiFlag = 1;
  c->joyStrobe = 1;
  for (uint32_t version : {9u, 6u}) {
    vexal_saveload_set_version(version);
    MemSaveLoad s;
    vexal_saveload(c, &s);
    c->vblankNmiFlag = 1;
    c->joyStrobe = 1;
    s.begin_load();
    vexal_saveload(c, &s);
    EXPECT_EQ(s.pos, s.data.size()) << version;
    EXPECT_EQ(c->vblankNmiFlag, 0) << version;
    EXPECT_EQ(c->joyStrobe, version > 6 ? 1 : 0) << version;
  }
  // A version-10 stream is one byte longer than a version-9 one.
  vexal_saveload_set_version(10);
  MemSaveLoad s10;
  vexal_saveload(c, &s10);
  vexal_saveload_set_version(9);
  MemSaveLoad s9;
  vexal_saveload(c, &s9);
  EXPECT_EQ(s10.data.size(), s9.data.size() + 1);
  vexal_saveload_set_version(0);
  EXPECT_EQ(vexal_saveload_get_version(), 10u);
}

}  // namespace

namespace {

TEST(CpuBlock, FlagsPackAndUnpack) {
  Cpu cpu{};
  cpu_reset(&cpu);
  EXPECT_EQ(cpu_getFlags(&cpu), 0x34);
  cpu.X = 0x1234;
  cpu.Y = 0xABCD;
  cpu.SP = 0x01FF;
  cpu.E = 0;
  cpu_setFlags(&cpu, 0xC3);  // N V Z C, 16-bit widths
  EXPECT_EQ(cpu_getFlags(&cpu), 0xC3);
  EXPECT_EQ(cpu.X, 0x1234);
  cpu_setFlags(&cpu, 0x10);  // 8-bit index registers drop their high bytes
  EXPECT_EQ(cpu.X, 0x34);
  EXPECT_EQ(cpu.Y, 0xCD);
  cpu.E = 1;
  cpu.SP = 0x1FE0;
  cpu.X = 0x1234;
  cpu_setFlags(&cpu, 0x00);  // emulation forces 8-bit widths and page-1 stack
  EXPECT_EQ(cpu.SP, 0x01E0);
  EXPECT_EQ(cpu.mf, 1);
  EXPECT_EQ(cpu.xf, 1);
  EXPECT_EQ(cpu.X, 0x34);
}

}  // namespace
