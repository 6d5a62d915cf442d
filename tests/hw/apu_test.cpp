// Audio unit: boot ROM and upload handshake, I/O page, timers, the guest-stamped
// port queue and the save section.
#include "hw/apu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "apu_test_util.h"
#include "hw/dsp.h"
#include "hw/spc.h"

namespace {

struct ApuDeleter {
  void operator()(Apu *apu) const { apu_free(apu); }
};
using ApuPtr = std::unique_ptr<Apu, ApuDeleter>;

ApuPtr fresh_apu() {
  ApuPtr apu(apu_init());
  apu_reset(apu.get());
  return apu;
}

void run_cycles(Apu *apu, uint64_t n) {
  for (uint64_t i = 0; i < n; i++) apu_cycle(apu);
}

TEST(ApuBoot, FirstInstructionRunsFromTheBootRomEntry) {
  ApuPtr apu = fresh_apu();
  EXPECT_EQ(apu->spc->pc, 0xFFC0);
  EXPECT_EQ(apu_cpuRead(apu.get(), 0xFFC0), 0xCD);  // MOV X,#$EF
  run_cycles(apu.get(), 7);
  EXPECT_EQ(apu->spc->x, 0);  // the first instruction runs at the eighth cycle
  run_cycles(apu.get(), 1);
  EXPECT_EQ(apu->spc->x, 0xEF);
}

TEST(ApuBoot, BootRomSignalsReadyAndUploadsAProgram) {
  ApuPtr apu = fresh_apu();
  // MOV $F5,#$5A ; MOV A,#$77 ; MOV $0300,A ; BRA *
  std::vector<uint8_t> program = {0x8F, 0x5A, 0xF5, 0xE8, 0x77, 0xC5, 0x00, 0x03, 0x2F, 0xFE};
  ASSERT_TRUE(apu_ipl_upload(apu.get(), 0x0200, program, 0x0200));
  for (size_t i = 0; i < program.size(); i++) EXPECT_EQ(apu->ram[0x0200 + i], program[i]);
  run_cycles(apu.get(), 64);
  EXPECT_EQ(apu->outPorts[1], 0x5A);
  EXPECT_EQ(apu->ram[0x0300], 0x77);
}

TEST(ApuBoot, HleHandshakeStartsTheUploadedProgram) {
  ApuPtr apu = fresh_apu();
  ASSERT_TRUE(apu_waitForTransferReady(apu.get(), 1, 0, 1 << 20));
  // MOV $F6,#$99 ; BRA *
  const uint8_t program[] = {0x8F, 0x99, 0xF6, 0x2F, 0xFE};
  memcpy(apu->ram + 0x0400, program, sizeof(program));
  ASSERT_TRUE(apu_finishHleTransfer(apu.get(), 0x0400, 1 << 20));
  for (uint8_t port : apu->inPorts) EXPECT_EQ(port, 0);
  run_cycles(apu.get(), 64);
  EXPECT_EQ(apu->outPorts[2], 0x99);
}

TEST(ApuBoot, HandshakeGivesUpAfterItsCycleBudget) {
  ApuPtr apu = fresh_apu();
  EXPECT_FALSE(apu_waitForTransferReady(apu.get(), 1, 0, 100));
  EXPECT_EQ(apu->apuCycles, 100u);
}

TEST(ApuIo, ClearingControlBit7UnmapsTheBootRom) {
  ApuPtr apu = fresh_apu();
  apu_cpuWrite(apu.get(), 0xFFC0, 0x12);
  EXPECT_EQ(apu_cpuRead(apu.get(), 0xFFC0), 0xCD);
  apu_cpuWrite(apu.get(), 0x00F1, 0x00);
  EXPECT_EQ(apu_cpuRead(apu.get(), 0xFFC0), 0x12);
}

TEST(ApuIo, DspWindowAboveRegister7FIsIgnored) {
  ApuPtr apu = fresh_apu();
  Dsp before = *apu->dsp;
  apu_cpuWrite(apu.get(), 0x00F2, 0x80);
  apu_cpuWrite(apu.get(), 0x00F3, 0x55);
  EXPECT_EQ(memcmp(before.regs, apu->dsp->regs, sizeof(before.regs)), 0);
  EXPECT_EQ(apu->ram[0x00F3], 0x55);
  apu_cpuWrite(apu.get(), 0x00F2, 0x0C);
  apu_cpuWrite(apu.get(), 0x00F3, 0x40);
  EXPECT_EQ(apu->dsp->masterVolL, 0x40);
  apu_cpuWrite(apu.get(), 0x00F2, 0x8C);  // reads mirror the low 128 registers
  EXPECT_EQ(apu_cpuRead(apu.get(), 0x00F3), 0x40);
}

TEST(ApuIo, PortsAndSpareRegisters) {
  ApuPtr apu = fresh_apu();
  apu_writePortNow(apu.get(), 6, 0x33);  // port & 3
  EXPECT_EQ(apu_cpuRead(apu.get(), 0x00F6), 0x33);
  apu_cpuWrite(apu.get(), 0x00F7, 0x44);
  EXPECT_EQ(apu->outPorts[3], 0x44);
  EXPECT_EQ(apu->ram[0x00F7], 0x44);
  apu_cpuWrite(apu.get(), 0x00F8, 0x11);
  EXPECT_EQ(apu_cpuRead(apu.get(), 0x00F8), 0x11);
  for (uint8_t i = 0; i < 4; i++) apu_writePortNow(apu.get(), i, 0xFF);
  apu_cpuWrite(apu.get(), 0x00F1, 0x90);  // clear ports 0 and 1
  EXPECT_EQ(apu->inPorts[0], 0);
  EXPECT_EQ(apu->inPorts[1], 0);
  EXPECT_EQ(apu->inPorts[2], 0xFF);
  apu_cpuWrite(apu.get(), 0x00F1, 0xA0);
  EXPECT_EQ(apu->inPorts[3], 0);
  EXPECT_EQ(apu_cpuRead(apu.get(), 0x00F1), 0);
}

// Timer 2 steps its divider every 16 cycles; the counter ticks when the divider
// reaches the target (0 meaning 256) and wraps at 16; reading it clears it.
TEST(ApuTimer, CountsAtTheTargetAndClearsOnRead) {
  struct Case {
    uint8_t target;
    uint64_t cycles;
    uint8_t counter;
  } cases[] = {{3, 480, 10}, {3, 32, 0}, {3, 33, 1}, {0, 4096 * 3, 3}, {1, 16 * 17, 1}};
  for (const Case &c : cases) {
    ApuPtr apu = fresh_apu();
    apu_cpuWrite(apu.get(), 0x00FC, c.target);
    apu_cpuWrite(apu.get(), 0x00F1, 0x84);
    run_cycles(apu.get(), c.cycles);
    EXPECT_EQ(apu_cpuRead(apu.get(), 0x00FF), c.counter) << int(c.target) << " " << c.cycles;
    EXPECT_EQ(apu_cpuRead(apu.get(), 0x00FF), 0);
  }
}

// A song machine: the audio CPU echoes port 0, reads all three timers and
// counts timer 0; eight voices play through the echo unit.
void set_up_song(Apu *apu) {
  // MOV $FA,#$10 ; MOV $FB,#$03 ; MOV $FC,#$00 ; MOV $F1,#$07 ;
  // loop: MOV A,$F4 ; MOV $F5,A ; MOV A,$FE ; MOV $F6,A ; MOV A,$FF ; MOV $F7,A ;
  // MOV A,$FD ; BEQ loop ; INC $00 ; BRA loop
  const uint8_t program[] = {0x8F, 0x10, 0xFA, 0x8F, 0x03, 0xFB, 0x8F, 0x00, 0xFC, 0x8F,
                             0x07, 0xF1, 0xE4, 0xF4, 0xC4, 0xF5, 0xE4, 0xFE, 0xC4, 0xF6,
                             0xE4, 0xFF, 0xC4, 0xF7, 0xE4, 0xFD, 0xF0, 0xF0, 0xAB, 0x00,
                             0x2F, 0xEC};
  memcpy(apu->ram + 0x0200, program, sizeof(program));
  apu->romReadable = 0;
  apu->spc->pc = 0x0200;
  apu->ram[0x0300] = 0x00;
  apu->ram[0x0301] = 0x10;
  apu->ram[0x0302] = 0x00;
  apu->ram[0x0303] = 0x10;
  uint32_t seed = 12345;
  for (int b = 0; b < 4; b++) {
    uint8_t *block = apu->ram + 0x1000 + b * 9;
    block[0] = static_cast<uint8_t>(0xA4 | (b == 3 ? 0x03 : 0x00));
    for (int i = 1; i < 9; i++) {
      seed = seed * 1103515245u + 12345u;
      block[i] = static_cast<uint8_t>(seed >> 16);
    }
  }
  for (int v = 0; v < 8; v++) {
    const uint8_t base = static_cast<uint8_t>(v << 4);
    const uint16_t pitch = static_cast<uint16_t>(0x0800 + v * 0x0300);
    const uint8_t regs[][2] = {{0x0, 0x30}, {0x1, 0x30}, {0x2, uint8_t(pitch)},
                               {0x3, uint8_t(pitch >> 8)}, {0x5, 0x8F}, {0x6, 0xE0},
                               {0xF, uint8_t(v == 0 ? 0x7F : 0x08)}};
    for (const auto &r : regs) dsp_write(apu->dsp, base | r[0], r[1]);
  }
  const uint8_t global[][2] = {{0x0C, 0x7F}, {0x1C, 0x7F}, {0x2C, 0x30}, {0x3C, 0x30},
                               {0x0D, 0x40}, {0x4D, 0xFF}, {0x5D, 0x03}, {0x6D, 0x80},
                               {0x7D, 0x04}, {0x6C, 0x00}, {0x4C, 0xFF}};
  for (const auto &r : global) dsp_write(apu->dsp, r[0], r[1]);
}

TEST(ApuRun, StretchesOfCyclesEndWhereSingleCyclesEnd) {
  ApuPtr single = fresh_apu(), stretched = fresh_apu();
  set_up_song(single.get());
  set_up_song(stretched.get());
  const uint64_t ticksBefore = g_apu_timer0_total_ticks;
  uint32_t seed = 7;
  uint64_t guest = 0, singleTicks = 0;
  for (int chunk = 0; chunk < 120; chunk++) {
    seed = seed * 1103515245u + 12345u;
    const uint32_t n = (seed >> 16) % 900;
    if (chunk % 3 == 0) {
      const uint8_t value = uint8_t(seed >> 8);
      const uint64_t at = guest + (seed >> 4) % 400;
      ASSERT_TRUE(apu_schedulePortWrite(single.get(), 0, value, at));
      ASSERT_TRUE(apu_schedulePortWrite(stretched.get(), 0, value, at));
    }
    guest += n;
    const uint64_t t0 = g_apu_timer0_total_ticks;
    run_cycles(single.get(), n);
    singleTicks += g_apu_timer0_total_ticks - t0;
    apu_runCycles(stretched.get(), n);
    ASSERT_EQ(single->apuCycles, stretched->apuCycles);
    ASSERT_EQ(memcmp(single->timer, stretched->timer, sizeof single->timer), 0) << chunk;
    ASSERT_EQ(memcmp(single->outPorts, stretched->outPorts, 4), 0) << chunk;
  }
  EXPECT_EQ(g_apu_timer0_total_ticks - ticksBefore, 2 * singleTicks);
  EXPECT_GT(single->ram[0], 0);  // the timer-0 loop ran
  EXPECT_EQ(memcmp(single->ram, stretched->ram, sizeof single->ram), 0);
  EXPECT_EQ(single->spc->pc, stretched->spc->pc);
  EXPECT_EQ(single->cpuCyclesLeft, stretched->cpuCyclesLeft);
  ASSERT_EQ(dsp_available(single->dsp), dsp_available(stretched->dsp));
  ASSERT_GT(dsp_available(single->dsp), 1000u);
  int16_t peak = 0;
  for (uint32_t i = 0; i < dsp_available(single->dsp); i++) {
    int16_t l1, r1, l2, r2;
    dsp_peek(single->dsp, i, &l1, &r1);
    dsp_peek(stretched->dsp, i, &l2, &r2);
    ASSERT_EQ(l1, l2) << i;
    ASSERT_EQ(r1, r2) << i;
    peak = std::max<int16_t>(peak, int16_t(std::abs(l1)));
  }
  EXPECT_GT(peak, 0);  // the voices sound
}

TEST(ApuTimer, SlowTimersStepEvery128CyclesAndTarget0Means256) {
  ApuPtr apu = fresh_apu();
  apu_cpuWrite(apu.get(), 0x00FA, 0);
  apu_cpuWrite(apu.get(), 0x00FB, 2);
  apu_cpuWrite(apu.get(), 0x00F1, 0x83);
  uint64_t before = g_apu_timer0_total_ticks;
  run_cycles(apu.get(), 128 * 256 + 1);
  EXPECT_EQ(apu_cpuRead(apu.get(), 0x00FD), 1);
  EXPECT_EQ(g_apu_timer0_total_ticks - before, 1u);
  EXPECT_EQ(apu_cpuRead(apu.get(), 0x00FE), (256 / 2) & 15);
}

TEST(ApuTimer, EnablingAgainRestartsDividerAndCounter) {
  ApuPtr apu = fresh_apu();
  apu_cpuWrite(apu.get(), 0x00FC, 1);
  apu_cpuWrite(apu.get(), 0x00F1, 0x84);
  run_cycles(apu.get(), 16 * 5);
  apu_cpuWrite(apu.get(), 0x00F1, 0x84);  // stays enabled: nothing restarts
  EXPECT_EQ(apu->timer[2].counter, 5);
  apu_cpuWrite(apu.get(), 0x00F1, 0x80);
  apu_cpuWrite(apu.get(), 0x00F1, 0x84);  // 0 -> 1
  EXPECT_EQ(apu->timer[2].counter, 0);
}

TEST(ApuTimer, ReadModifyWriteClearsTheCounterOnce) {
  ApuPtr apu = fresh_apu();
  // MOV $F1,#$84 ; MOV $FC,#1 ; loop: ASL $FF is not used: INC $FF would read
  // and write it. Here the SPC700 runs OR $00,$FF (reads $FF once).
  apu->timer[2].counter = 7;
  apu->romReadable = 0;
  const uint8_t program[] = {0x09, 0xFF, 0x00, 0x2F, 0xFE};  // OR $00,$FF ; BRA *
  memcpy(apu->ram + 0x0200, program, sizeof(program));
  apu->spc->pc = 0x0200;
  apu->cpuCyclesLeft = 0;
  apu_cycle(apu.get());
  EXPECT_EQ(apu->ram[0x0000], 7);
  EXPECT_EQ(apu->timer[2].counter, 0);
}

class ApuQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    apu = fresh_apu();
    run_cycles(apu.get(), 1000);
  }
  const ApuPortWrite &entry(uint32_t i) { return apu->queue[(apu->queueHead + i) & 1023]; }
  ApuPtr apu;
};

TEST_F(ApuQueue, StampsKeepGuestSpacingAndNeverGoBack) {
  ASSERT_TRUE(apu_schedulePortWrite(apu.get(), 0, 1, 0));
  ASSERT_TRUE(apu_schedulePortWrite(apu.get(), 1, 2, 100));
  ASSERT_TRUE(apu_schedulePortWrite(apu.get(), 2, 3, 100));
  ASSERT_TRUE(apu_schedulePortWrite(apu.get(), 7, 4, 50));  // guest time went backwards
  EXPECT_EQ(entry(0).stamp, 1000u);
  EXPECT_EQ(entry(1).stamp, 1100u);
  EXPECT_EQ(entry(2).stamp, 1100u);
  EXPECT_EQ(entry(3).stamp, 1100u);
  EXPECT_EQ(entry(3).port, 3);
  EXPECT_EQ(apu->anchorGuest, 50u);
  EXPECT_EQ(apu->anchorApu, 1000u);
  EXPECT_EQ(apu_portQueueDepth(apu.get()), 4u);
}

TEST_F(ApuQueue, AStampInThePastReanchorsAtTheAudioUnitsPresent) {
  ASSERT_TRUE(apu_schedulePortWrite(apu.get(), 0, 1, 0));
  run_cycles(apu.get(), 500);
  ASSERT_TRUE(apu_schedulePortWrite(apu.get(), 0, 2, 200));  // would be 1200 < 1500
  EXPECT_EQ(entry(0).stamp, 1500u);
  EXPECT_EQ(apu->anchorGuest, 200u);
  EXPECT_EQ(apu->anchorApu, 1500u);
}

TEST_F(ApuQueue, The1025thWriteIsRefused) {
  for (uint32_t i = 0; i < 1024; i++) ASSERT_TRUE(apu_schedulePortWrite(apu.get(), 0, 0, i));
  uint32_t tail = apu->queueTail;
  EXPECT_FALSE(apu_schedulePortWrite(apu.get(), 0, 0, 2000));
  EXPECT_EQ(apu->queueTail, tail);
  apu_cycle(apu.get());  // applies the first (stamp 1000)
  EXPECT_TRUE(apu_schedulePortWrite(apu.get(), 0, 0, 2000));
}

TEST_F(ApuQueue, RunToGuestCycleAppliesAWriteStampedAtTheTarget) {
  ASSERT_TRUE(apu_schedulePortWrite(apu.get(), 2, 0x11, 0));    // stamp 1000
  ASSERT_TRUE(apu_schedulePortWrite(apu.get(), 2, 0x22, 300));  // stamp 1300
  ASSERT_TRUE(apu_runToGuestCycle(apu.get(), 300, 1 << 20));
  EXPECT_EQ(apu->inPorts[2], 0x22);
  EXPECT_EQ(apu->apuCycles, 1301u);
  EXPECT_EQ(apu_portQueueDepth(apu.get()), 0u);
  // The target never lies before the last stamp: every queued write is applied.
  ASSERT_TRUE(apu_schedulePortWrite(apu.get(), 2, 0x33, 900));  // stamp 1900
  ASSERT_TRUE(apu_runToGuestCycle(apu.get(), 400, 1 << 20));
  EXPECT_EQ(apu->inPorts[2], 0x33);
  EXPECT_EQ(apu->apuCycles, 1901u);
}

TEST_F(ApuQueue, WritesApplyAtTheirStampCycle) {
  ASSERT_TRUE(apu_schedulePortWrite(apu.get(), 1, 0x10, 0));   // 1000
  ASSERT_TRUE(apu_schedulePortWrite(apu.get(), 1, 0x20, 40));  // 1040
  run_cycles(apu.get(), 1);
  EXPECT_EQ(apu->inPorts[1], 0x10);
  run_cycles(apu.get(), 39);  // apuCycles now 1040, not yet applied
  EXPECT_EQ(apu->inPorts[1], 0x10);
  run_cycles(apu.get(), 1);
  EXPECT_EQ(apu->inPorts[1], 0x20);
}

TEST_F(ApuQueue, RunToGuestCycleReportsAnExhaustedBudget) {
  ASSERT_TRUE(apu_schedulePortWrite(apu.get(), 0, 1, 0));
  EXPECT_FALSE(apu_runToGuestCycle(apu.get(), 5000, 100));
  EXPECT_EQ(apu->apuCycles, 1100u);
  EXPECT_TRUE(apu_runToGuestCycle(apu.get(), 5000, 1 << 20));
  EXPECT_EQ(apu->apuCycles, 6000u);
  EXPECT_TRUE(apu_runToGuestCycle(apu.get(), 10, 1 << 20));  // before the anchor: nothing
  EXPECT_EQ(apu->apuCycles, 6000u);
}

TEST_F(ApuQueue, ClearingKeepsTheAudioClock) {
  ASSERT_TRUE(apu_schedulePortWrite(apu.get(), 0, 1, 10));
  apu_clearPortQueue(apu.get());
  EXPECT_EQ(apu_portQueueDepth(apu.get()), 0u);
  EXPECT_EQ(apu->anchored, 0);
  EXPECT_EQ(apu->lastStamp, 0u);
  EXPECT_EQ(apu->apuCycles, 1000u);
}

// Without any port write the audio unit still follows guest time after a reset
// or an upload: the first catch-up anchors the clocks.
TEST(ApuAnchor, AdvancesWithGuestTimeAfterResetAndUpload) {
  ApuPtr apu = fresh_apu();
  ASSERT_TRUE(apu_runToGuestCycle(apu.get(), 5 * 17088, 1 << 20));
  EXPECT_EQ(apu->apuCycles, 0u);
  ASSERT_TRUE(apu_runToGuestCycle(apu.get(), 6 * 17088, 1 << 20));
  EXPECT_EQ(apu->apuCycles, 17088u);

  apu_clearPortQueue(apu.get());  // as the direct upload does
  ASSERT_TRUE(apu_runToGuestCycle(apu.get(), 6 * 17088 + 100, 1 << 20));
  ASSERT_TRUE(apu_runToGuestCycle(apu.get(), 7 * 17088 + 100, 1 << 20));
  EXPECT_EQ(apu->apuCycles, 2 * 17088u);
}

// An echo program sees the CPU's writes with their guest spacing, even when the
// guest ran ahead and queued both before the audio unit caught up.
TEST(ApuQueueProgram, EchoProgramSeesWritesWithTheirGuestSpacing) {
  ApuPtr apu = fresh_apu();
  // loop: MOV A,$F4 ; MOV $F5,A ; BRA loop
  std::vector<uint8_t> program = {0xE4, 0xF4, 0xC4, 0xF5, 0x2F, 0xFA};
  ASSERT_TRUE(apu_ipl_upload(apu.get(), 0x0300, program, 0x0300));
  run_cycles(apu.get(), 100);
  const uint64_t g = 10 * 17088;
  ASSERT_TRUE(apu_runToGuestCycle(apu.get(), g, 1 << 20));  // anchors here
  const uint64_t start = apu->apuCycles;
  ASSERT_TRUE(apu_schedulePortWrite(apu.get(), 0, 0x21, g + 1000));
  ASSERT_TRUE(apu_schedulePortWrite(apu.get(), 0, 0x43, g + 3000));
  uint64_t seen21 = 0, seen43 = 0;
  while (apu->apuCycles < start + 4000) {
    apu_cycle(apu.get());
    if (!seen21 && apu->outPorts[1] == 0x21) seen21 = apu->apuCycles - start;
    if (!seen43 && apu->outPorts[1] == 0x43) seen43 = apu->apuCycles - start;
  }
  EXPECT_GE(seen21, 1000u);
  EXPECT_LE(seen21, 1012u);  // within one pass of the 10-cycle loop
  EXPECT_GE(seen43, 3000u);
  EXPECT_LE(seen43, 3012u);
  // A catch-up to a guest cycle applies every write queued so far.
  ASSERT_TRUE(apu_schedulePortWrite(apu.get(), 0, 0x65, g + 9000));
  ASSERT_TRUE(apu_runToGuestCycle(apu.get(), g + 5000, 1 << 20));
  EXPECT_EQ(apu->inPorts[0], 0x65);
  EXPECT_EQ(apu_portQueueDepth(apu.get()), 0u);
}

TEST(ApuSchedBuffer, RoundTripsTheQueueAndAnchors) {
  ApuPtr a = fresh_apu();
  run_cycles(a.get(), 10);
  for (uint32_t i = 0; i < 5; i++) ASSERT_TRUE(apu_schedulePortWrite(a.get(), i, i * 3, i * 7));
  run_cycles(a.get(), 12);
  std::vector<uint8_t> image(kApuPortSchedBytes, 0xEE);
  apu_port_sched_save(a.get(), image.data());
  EXPECT_EQ(image[16432], 1);
  uint64_t apuCycles;
  memcpy(&apuCycles, image.data() + 16392, 8);
  EXPECT_EQ(apuCycles, 22u);

  ApuPtr b = fresh_apu();
  apu_port_sched_restore(b.get(), image.data());
  EXPECT_EQ(b->queueHead, a->queueHead);
  EXPECT_EQ(b->queueTail, a->queueTail);
  EXPECT_EQ(b->lastStamp, a->lastStamp);
  EXPECT_EQ(b->anchorApu, a->anchorApu);
  for (uint32_t i = a->queueHead; i != a->queueTail; i++) {
    EXPECT_EQ(b->queue[i & 1023].stamp, a->queue[i & 1023].stamp);
    EXPECT_EQ(b->queue[i & 1023].value, a->queue[i & 1023].value);
  }
  apu_port_sched_save(nullptr, image.data());
  apu_port_sched_restore(b.get(), nullptr);
}

TEST(ApuSave, SectionRoundTripsAndDropsQueuedWritesOnLoad) {
  ApuPtr a = fresh_apu();
  std::vector<uint8_t> program = {0x8F, 0x5A, 0xF5, 0xE8, 0x77, 0xC5, 0x00, 0x03, 0x2F, 0xFE};
  ASSERT_TRUE(apu_ipl_upload(a.get(), 0x0200, program, 0x0200));
  run_cycles(a.get(), 64);  // leave the boot ROM before unmapping it
  apu_cpuWrite(a.get(), 0x00FB, 9);
  apu_cpuWrite(a.get(), 0x00F1, 0x02);
  run_cycles(a.get(), 777);
  ASSERT_EQ(a->outPorts[1], 0x5A);
  MemStream out = MemStream::saver();
  apu_saveload(a.get(), &out.info);
  ASSERT_EQ(out.bytes.size(), 65576u + kDspSaveBytes + 15u);
  EXPECT_EQ(out.bytes[65536], a->romReadable);
  EXPECT_EQ(out.bytes[65554 + 5 + 2], 9);  // timer 1 target
  EXPECT_EQ(out.bytes[65569], a->cpuCyclesLeft);
  ASSERT_TRUE(apu_schedulePortWrite(a.get(), 0, 1, 5));  // saving leaves the queue alone
  EXPECT_EQ(apu_portQueueDepth(a.get()), 1u);

  ApuPtr b = fresh_apu();
  ASSERT_TRUE(apu_schedulePortWrite(b.get(), 0, 0x42, 123));
  MemStream in = MemStream::loader(out.bytes);
  apu_saveload(b.get(), &in.info);
  EXPECT_EQ(in.pos, out.bytes.size());
  EXPECT_EQ(apu_portQueueDepth(b.get()), 0u);
  EXPECT_EQ(b->anchored, 0);
  EXPECT_EQ(memcmp(a->ram, b->ram, sizeof(a->ram)), 0);
  EXPECT_EQ(b->spc->pc, a->spc->pc);
  EXPECT_EQ(b->cycles, a->cycles);
  EXPECT_EQ(b->timer[1].target, 9);
  EXPECT_EQ(b->timer[1].enabled, 1);
  EXPECT_EQ(b->outPorts[1], 0x5A);
  // Both continue identically.
  a->queueHead = a->queueTail = 0;
  run_cycles(a.get(), 5000);
  run_cycles(b.get(), 5000);
  EXPECT_EQ(memcmp(a->ram, b->ram, sizeof(a->ram)), 0);
  EXPECT_EQ(a->spc->pc, b->spc->pc);
}

// SPC700 points settled by this core.
TEST(Spc, BranchAndDivisionCases) {
  ApuPtr apu = fresh_apu();
  apu->romReadable = 0;
  Spc *spc = apu->spc;
  auto run = [&](std::vector<uint8_t> code) {
    memcpy(apu->ram + 0x0200, code.data(), code.size());
    spc->pc = 0x0200;
    return spc_runOpcode(spc);
  };
  spc->z = 0;
  EXPECT_EQ(run({0xD0, 0x10}), 4);  // BNE taken
  spc->z = 1;
  EXPECT_EQ(run({0xD0, 0x10}), 2);
  apu->ram[0x0005] = 0x01;
  spc->a = 0x02;
  spc->p = 0;
  EXPECT_EQ(run({0x2E, 0x05, 0x10}), 7);  // CBNE dp,rel taken

  spc->y = 0x12;
  spc->a = 0x34;
  spc->x = 0x10;
  run({0x9E});
  EXPECT_EQ(spc->a, 0x23);
  EXPECT_EQ(spc->y, 4);
  EXPECT_EQ(spc->v, 1);

  spc->y = 0x00;
  spc->a = 0x56;
  spc->x = 0;
  run({0x9E});
  EXPECT_EQ(spc->a, 0xFF);
  EXPECT_EQ(spc->y, 0x56);
  EXPECT_EQ(spc->v, 1);
  EXPECT_EQ(spc->n, 1);
  EXPECT_EQ(spc->z, 0);

  EXPECT_EQ(run({0xA0}), 2);  // EI
  EXPECT_EQ(run({0xFF}), 3);  // STOP
  uint16_t pc = spc->pc;
  for (int i = 0; i < 3; i++) EXPECT_EQ(spc_runOpcode(spc), 1);
  EXPECT_EQ(spc->pc, pc);
}

TEST(Spc, SaveSectionIs15Bytes) {
  ApuPtr apu = fresh_apu();
  Spc *spc = apu->spc;
  spc->a = 1;
  spc->x = 2;
  spc->y = 3;
  spc->sp = 4;
  spc->pc = 0x1234;
  spc_setPsw(spc, 0xA5);
  spc->stopped = 1;
  MemStream out = MemStream::saver();
  spc_saveload(spc, &out.info);
  // c z v n i h p b, then stopped
  const std::vector<uint8_t> want = {1, 2, 3, 4, 0x34, 0x12, 1, 0, 0, 1, 1, 0, 1, 0, 1};
  EXPECT_EQ(out.bytes, want);
  Spc copy{};
  copy.apu = apu.get();
  MemStream in = MemStream::loader(out.bytes);
  spc_saveload(&copy, &in.info);
  EXPECT_EQ(spc_getPsw(&copy), 0xA5);
  EXPECT_EQ(copy.pc, 0x1234);
  EXPECT_EQ(copy.stopped, 1);
}

// With the instruction trace on, an opcode fetched from the I/O page is still
// read once: running from $00FD executes the timer counter's value and clears it.
// Runs in a fresh process because the trace switch is read once.
TEST(Spc, TracedFetchFromTheIoPageReadsOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("VIDIDUDURAV_SPC_TRACE", "1", 1);
        Apu *apu = apu_init();
        apu_reset(apu);
        apu->timer[0].counter = 0x0D;  // PUSH PSW, 4 cycles
        apu->spc->pc = 0x00FD;
        apu->spc->sp = 0xEF;
        const int cycles = spc_runOpcode(apu->spc);
        const bool ok = cycles == 4 && apu->spc->sp == 0xEE && apu->timer[0].counter == 0;
        apu_free(apu);
        exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
