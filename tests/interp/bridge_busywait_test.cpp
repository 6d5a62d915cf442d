// Busy-wait fast paths: the poll gate (stable polls and joypad waits, in
// scheduler runs and runs nested in them), quiescent loops, the vblank
// fast-forward and the $D9 wait loop.
#include <gtest/gtest.h>

#include <memory>

#include "interp/interp_bridge.h"
#include "interp/interp_bridge_internal.h"
#include "interp/interp_tier.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/vexal.h"
#include "support/bridge_machine.h"

using namespace interp_bridge_detail;

namespace {

const char *last_resume_site() {
  InterpResumeRecord r;
  if (!interp_bridge_resume_get(interp_bridge_resume_total() - 1, &r)) return "";
  return interp_bridge_resume_site_name(r.site);
}

class BridgeBusyWait : public ::testing::Test {
 protected:
  void TearDown() override {
    bridge_test_reset();
    vexal_frame_counter = 0;
  }
};

TEST_F(BridgeBusyWait, JoypadWaitEndsASchedulerRun) {
  BridgeMachine m(R"(
main:
  LDA $4218
  BNE pressed
  LDA $4219
  BEQ main
pressed:
  STA $10
)");
  g_ram[0x12] = 0xFF;
  EXPECT_EQ(interp_bridge_run_scheduler(&g_cpu, m.label("main"), 0x8034, 0x0012), 1);
  EXPECT_EQ(interp_bridge_lle_resume_pc(), m.label("main"));
  EXPECT_STREQ(last_resume_site(), "joypad_wait");
}

TEST_F(BridgeBusyWait, StablePollEndsASchedulerRunAtTheLoop) {
  BridgeMachine m(R"(
main:
  LDA #$00
loop:
  LDA $0040
  BNE loop
)");
  g_ram[0x40] = 1;
  g_ram[0x12] = 0xFF;
  const uint64_t steps = g_interp_bridge_steps;
  EXPECT_EQ(interp_bridge_run_scheduler(&g_cpu, m.label("main"), 0x8034, 0x0012), 1);
  EXPECT_EQ(interp_bridge_lle_resume_pc(), m.label("loop"));
  EXPECT_STREQ(last_resume_site(), "stable_poll");
  EXPECT_LE(g_interp_bridge_steps - steps, 6u);  // the second round is never run
}

TEST_F(BridgeBusyWait, StablePollInANestedRunUnwindsToTheScheduler) {
  BridgeMachine m(R"(
loop:
  LDA $0040
  BNE loop
)");
  g_ram[0x40] = 1;
  // As inside a scheduler run that bounced into compiled code.
  s_lle_sched_depth = 1;
  s_sched_yield_pc = 0x8034;
  s_interp_bridge_depth = 1;
  s_interp_bounce_owner_depth = 1;
  EXPECT_EQ(interp_tier_dispatch(&g_cpu, m.label("loop")), kInterpYieldSentinel);
  EXPECT_EQ(s_lle_unwind_active, 1);
  EXPECT_EQ(s_lle_unwind_pc24, m.label("loop"));
  EXPECT_EQ(s_lle_unwind_owner_depth, 1);
  EXPECT_EQ(s_lle_unwind_is_deadline, 0);
}

TEST_F(BridgeBusyWait, PollGateStaysOutOfPlainRunsOutsideAScheduler) {
  BridgeMachine m(R"(
loop:
  LDA $0040
  BNE loop
)");
  g_ram[0x40] = 1;
  bridge_push_return(0x00C000, false);
  EXPECT_EQ(interp_tier_run_call_frame(&g_cpu, m.label("loop"), 0x00BFFF, 2, nullptr), 0);
  EXPECT_STREQ(last_resume_site(), "step_cap");
}

TEST_F(BridgeBusyWait, QuiescentLoopEndsOnTheThirdVisit) {
  BridgeMachine m(R"(
main:
  LDA $8000
branch:
  BRA main
)");
  const uint64_t steps = g_interp_bridge_steps;
  EXPECT_EQ(interp_bridge_run_until_quiescent(&g_cpu, m.label("main")), 1);
  // The BRA's state (A already loaded) is met at steps 1, 3 and 5; the third
  // visit ends the run before it executes.
  EXPECT_EQ(g_interp_bridge_steps - steps, 5u);
  EXPECT_EQ(interp_bridge_lle_resume_pc(), m.label("branch"));
  EXPECT_STREQ(last_resume_site(), "quiescent");
  EXPECT_EQ(interp_bridge_lle_took_quiescent(), 1);
  EXPECT_EQ(interp_bridge_lle_took_quiescent(), 0);
}

TEST_F(BridgeBusyWait, WritesAreProgressSoOnlyTheDeadlineEndsTheLoop) {
  BridgeMachine m(R"(
main:
  INC $10
  BRA main
)");
  const uint64_t steps = g_interp_bridge_steps;
  interp_bridge_set_master_deadline(g_cpu.master + 1500000);
  EXPECT_EQ(interp_bridge_run_until_quiescent(&g_cpu, m.label("main")), 1);
  EXPECT_GT(g_interp_bridge_steps - steps, uint64_t(kBridgeTestStepCap));
  EXPECT_STREQ(last_resume_site(), "deadline");
  EXPECT_GE(g_cpu.master, s_lle_master_deadline);
}

// A state met again after a live read (the idle-live epoch moved) is not the
// same state, whatever the detector's hash of it: over many epoch steps, a
// third visit right after one live read never ends the run; the fourth visit,
// with nothing read in between, still does.
TEST_F(BridgeBusyWait, OnlyAnExactlyEqualStateIsALoop) {
  BridgeMachine m("main:\n  RTS\n");
  auto bw = std::make_unique<BusyWaitRun>();
  Interp816 in{};
  in.reg_pb = 0x00;
  in.reg_pc = 0x8000;
  in.reg_a = 0x1234;
  in.flag_m = in.flag_x = 1;
  interp_bridge_set_master_deadline(0);
  const uint64_t idleBase = s_interp_idle_live_epoch;
  for (uint64_t delta = 1; delta <= 1024; delta++) {
    s_interp_idle_live_epoch = idleBase;
    busywait_begin(bw.get(), true);
    long capSteps = 0;
    ASSERT_EQ(busywait_loop_detect(bw.get(), &g_cpu, &in, 1, &capSteps, 1000000),
              FastPath::Continue);
    s_interp_idle_live_epoch = idleBase + delta;
    ASSERT_EQ(busywait_loop_detect(bw.get(), &g_cpu, &in, 2, &capSteps, 1000000),
              FastPath::Continue);
    ASSERT_EQ(busywait_loop_detect(bw.get(), &g_cpu, &in, 3, &capSteps, 1000000),
              FastPath::Continue)
        << "a state one live read apart counted as the same at delta " << delta;
    ASSERT_EQ(busywait_loop_detect(bw.get(), &g_cpu, &in, 4, &capSteps, 1000000), FastPath::Exit)
        << delta;
    interp_bridge_lle_took_quiescent();
  }
}

// HiROM image with the vblank poll at $C2:0B51 and the $D9 wait at $C0:84B2.
class BridgeFastForward : public BridgeBusyWait {
 protected:
  static RomImage image() {
    RomImage rom(RomLayout::HiRom, 0x100000);
    rom.map_mode(0x21);
    rom.put_bytes(0xC20B51, {0xAD, 0x12, 0x42, 0x10, 0xFB, 0xCB});  // LDA $4212; BPL; WAI
    rom.put_bytes(0xC084B2, {0xA5, 0xD9, 0xF0, 0xFC, 0xCB});        // LDA $D9; BEQ; WAI
    return rom;
  }
  void start_at_line(uint32_t line) {
    g_cpu.master = uint64_t(line) * kMasterClocksPerLine;
    vexal_sync_master_clock(m.console(), g_cpu.master);
    ASSERT_EQ(m.console()->vPos, line);
  }
  BridgeMachine m{"  NOP\n", 0xC00000, image(), kCartHiRom};
};

TEST_F(BridgeFastForward, VblankPollSkipsToTheStartOfVblank) {
  vexal_frame_counter = 11;
  start_at_line(100);
  g_cpu.i = 0;
  cpu_p_from_flags(&g_cpu);
  const uint64_t steps = g_interp_bridge_steps;
  EXPECT_EQ(interp_bridge_run_until_quiescent(&g_cpu, 0xC20B51), 1);
  EXPECT_STREQ(last_resume_site(), "wai");
  const uint64_t intra = g_cpu.master % kMasterClocksPerFrame;
  EXPECT_GE(intra, 225u * kMasterClocksPerLine);
  EXPECT_LT(intra, 225u * kMasterClocksPerLine + 200);
  EXPECT_LE(g_interp_bridge_steps - steps, 4u);  // one LDA, one BPL, the WAI
}

TEST_F(BridgeFastForward, VblankPollWithADeadlineIsInterpreted) {
  vexal_frame_counter = 11;
  start_at_line(100);
  g_cpu.i = 0;
  cpu_p_from_flags(&g_cpu);
  interp_bridge_set_master_deadline(g_cpu.master + 10 * uint64_t(kMasterClocksPerFrame));
  const uint64_t steps = g_interp_bridge_steps;
  EXPECT_EQ(interp_bridge_run_until_quiescent(&g_cpu, 0xC20B51), 1);
  EXPECT_STREQ(last_resume_site(), "wai");
  EXPECT_GT(g_interp_bridge_steps - steps, 1000u);
  EXPECT_GE(g_cpu.master % kMasterClocksPerFrame, 225u * kMasterClocksPerLine);
}

TEST_F(BridgeFastForward, D9WaitRunsUntilTheTimerInterrupt) {
  start_at_line(10);
  cpu_write8(&g_cpu, 0, 0x4209, 216);
  cpu_write8(&g_cpu, 0, 0x420A, 0);
  cpu_write8(&g_cpu, 0, 0x4200, 0x20);  // V-timer interrupt
  ASSERT_EQ(m.console()->vIrqEnabled, 1);
  g_cpu.i = 0;
  g_cpu.D = 0;
  cpu_p_from_flags(&g_cpu);
  g_ram[0xD9] = 0;
  const uint64_t steps = g_interp_bridge_steps;
  EXPECT_EQ(interp_bridge_run_until_quiescent(&g_cpu, 0xC084B2), 1);
  EXPECT_STREQ(last_resume_site(), "d9_irq");
  EXPECT_EQ(interp_bridge_lle_resume_pc() & 0xFFFFFD, 0xC084B0u | 0x04);
  EXPECT_EQ(m.console()->vPos, 216);
  // Every round was charged without the interpreter stepping it.
  EXPECT_GT(g_interp_bridge_steps - steps, 1000u);
}

}  // namespace
