// Watchdog, DRAM refresh charge, master-clock charging and the beam probe.
#include <gtest/gtest.h>

#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/revoze_stack.h"
#include "runtime/vexal.h"
#include "support/console_fixture.h"

namespace {

int32_t s_fake_ms = 0;
int32_t fake_clock() {
  return s_fake_ms;
}

class Watchdog : public ::testing::Test {
 protected:
  void SetUp() override {
    rtl_set_watchdog_clock(fake_clock);
    s_fake_ms = 1000;
    saved_frames_ = vexal_frame_counter;
    vexal_frame_counter = 5;
    vexal_refresh_state_set(0, 0);
  }
  void TearDown() override {
    rtl_set_watchdog_clock(nullptr);
    vexal_frame_counter = saved_frames_;
    revoze_stack_reset();
  }
  // Runs WatchdogCheck up to `calls` times under the frame's escape point;
  // returns the calls made before a trip (or calls when none).
  int run_checks(int calls) {
    volatile int made = 0;
    if (setjmp(g_watchdog_jmp) == 0) {
      for (; made < calls;) {
        made = made + 1;
        WatchdogCheck();
      }
      return calls;
    }
    return made;
  }
  int saved_frames_ = 0;
  ConsoleFixture console_;
};

TEST_F(Watchdog, TripsAtTheFirstSampleAfterFiveSeconds) {
  EXPECT_EQ(WatchdogFrameStart(), 1000);
  EXPECT_EQ(run_checks(9999), 9999);  // no sample yet
  s_fake_ms = 1000 + 5001;
  RevozeStackPush("Outer_M1X1");
  RevozeStackPush("Inner_M1X1");
  testing::internal::CaptureStderr();
  EXPECT_EQ(run_checks(20000), 1);  // the 10,000th call looks at the clock
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(g_watchdog_tripped, 1);
  EXPECT_EQ(g_watchdog_enabled, 0);
  EXPECT_NE(err.find("=== WATCHDOG: Frame 5 exceeded 5.0s ==="), std::string::npos) << err;
  EXPECT_NE(err.find("  [0] Inner_M1X1\n  [1] Outer_M1X1\n"), std::string::npos) << err;
  EXPECT_NE(err.find("=== stack-balance auditor: disabled ==="), std::string::npos);
  // Disarmed for the rest of the frame; the next frame arms it again and
  // empties the call stack.
  EXPECT_EQ(run_checks(30000), 30000);
  WatchdogFrameStart();
  EXPECT_EQ(g_revoze_stack_top, 0);
  EXPECT_EQ(g_watchdog_enabled, 1);
  EXPECT_EQ(g_watchdog_tripped, 0);
}

TEST_F(Watchdog, FiveSecondsExactlyIsNotATrip) {
  WatchdogFrameStart();
  s_fake_ms = 1000 + 5000;
  EXPECT_EQ(run_checks(20000), 20000);
  EXPECT_EQ(g_watchdog_tripped, 0);
}

TEST_F(Watchdog, NeverTripsBeforeTheFirstFrameCompleted) {
  vexal_frame_counter = 0;
  WatchdogFrameStart();
  s_fake_ms = 1000000;
  EXPECT_EQ(run_checks(50000), 50000);
  EXPECT_EQ(g_watchdog_tripped, 0);
}

TEST_F(Watchdog, FrameStartClearsTailContextAndInterruptDepth) {
  cpu_tailcall_inherit_return_context(0x1F0, 2);
  cpu_interrupt_context_enter();
  WatchdogFrameStart();
  EXPECT_EQ(g_tailcall_context_valid, 0);
  EXPECT_FALSE(cpu_interrupt_context_active());
}

TEST(Refresh, ChargesFortyClocksPerFullLine) {
  g_cpu.master = 1000;
  vexal_refresh_state_set(0, 0);
  vexal_refresh_charge();  // first call only sets the mark
  EXPECT_EQ(g_cpu.master, 1000u);
  g_cpu.master += 1363;
  vexal_refresh_charge();
  uint64_t phase, upto;
  vexal_refresh_state_get(&phase, &upto);
  EXPECT_EQ(phase, 1363u);
  EXPECT_EQ(g_cpu.master, 2363u);
  g_cpu.master += 1;
  vexal_refresh_charge();
  vexal_refresh_state_get(&phase, &upto);
  EXPECT_EQ(phase, 0u);
  EXPECT_EQ(g_cpu.master, 2364u + 40);
  EXPECT_EQ(upto, g_cpu.master);
  // Several lines at once.
  g_cpu.master += 3 * 1364 + 5;
  const uint64_t before = g_cpu.master;
  vexal_refresh_charge();
  vexal_refresh_state_get(&phase, &upto);
  EXPECT_EQ(g_cpu.master, before + 120);
  EXPECT_EQ(phase, 5u);
}

TEST(Refresh, JumpsAndBackwardClocksChargeNothing) {
  g_cpu.master = 5000;
  vexal_refresh_state_set(700, 5000);
  g_cpu.master += 10000000;  // a state load
  vexal_refresh_charge();
  uint64_t phase, upto;
  vexal_refresh_state_get(&phase, &upto);
  EXPECT_EQ(g_cpu.master, 10005000u);
  EXPECT_EQ(phase, 0u);
  g_cpu.master = 100;  // went backwards
  vexal_refresh_charge();
  vexal_refresh_state_get(&phase, &upto);
  EXPECT_EQ(g_cpu.master, 100u);
  EXPECT_EQ(upto, 100u);
  g_cpu.master = 90000;
  vexal_refresh_exempt();
  vexal_refresh_state_get(&phase, &upto);
  EXPECT_EQ(upto, 90000u);
}

TEST(Refresh, LargeClocksStay64Bit) {
  const uint64_t base = 0x3'0000'0000ull;  // beyond 32 bits
  g_cpu.master = base;
  vexal_refresh_state_set(0, base);
  g_cpu.master = base + 2 * 1364;
  vexal_refresh_charge();
  EXPECT_EQ(g_cpu.master, base + 2 * 1364 + 80);
}

TEST(ChargeHook, AddsToTheMasterClockAndSyncsTheBeam) {
  ConsoleFixture f;
  g_cpu.master = 0;
  f.console()->masterAnchor = 0;
  rtl_vexal_charge_master_cycles(f.console(), 2 * 1364 + 10);
  EXPECT_EQ(g_cpu.master, 2u * 1364 + 10);
  EXPECT_EQ(f.console()->vPos, 2);
  EXPECT_EQ(f.console()->hPos, 10);
  int v = -1, h = -1;
  EXPECT_EQ(vexal_beam_probe_for_audio_trace(&v, &h), 10);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(h, 10);
}

TEST(ChargeHook, BeamProbeWithoutAConsole) {
  VexalConsole *saved = g_vexal;
  g_vexal = nullptr;
  int v = -1, h = -1;
  EXPECT_EQ(vexal_beam_probe_for_audio_trace(&v, &h), 0);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(h, 0);
  g_vexal = saved;
}

}  // namespace
