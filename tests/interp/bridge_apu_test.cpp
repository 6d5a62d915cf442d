// Interpreted time reaches the audio unit once: inside the APU bridge's frame
// window the audio unit follows the window's guest timeline, so over frames that
// mix interpreted and native code it advances 17,088 cycles a frame on average.
// Outside a window interpreted time becomes owed audio cycles.
#include <gtest/gtest.h>

#include "host/audio_lock.h"
#include "hw/apu.h"
#include "interp/interp_bridge.h"
#include "interp/interp_bridge_internal.h"
#include "runtime/apu_bridge.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/program_module.h"
#include "runtime/revoze_toolkit.h"
#include "runtime/vexal.h"
#include "support/bridge_machine.h"

using namespace interp_bridge_detail;

namespace {

// Native part of each frame: 2,000 cycles of work and a port write.
RVZ_BODY(work) {
  RVZ_BLOCK(0x8000, 2000);
  cpu_write8(cpu, 0, 0x2141, uint8_t(cpu->master >> 8));
  RVZ_RTL(0x8010);
}
RVZ_ROUTINE(work, 0x018000, M1X1)

const DispatchEntry kTable[] = {{0x018000, {nullptr, nullptr, nullptr, work_M1X1}, 0}};

// Interpreted part: a port write and a busy loop of about 240,000 master clocks.
const char *kFrameCode = R"(
main:
  STA $2140
  REP #$10
  LDX #$1F40
loop:
  DEX
  BNE loop
  SEP #$10
  JSL $018000
  RTL
)";

class BridgeApu : public ::testing::Test {
 protected:
  void TearDown() override {
    g_apu_frame_time_valid = 0;
    g_apu_frame_start_master = 0;
    g_apu_last_sync_master = 0;
    vexal_frame_counter = 0;
    cpu_select_program(nullptr, 0, nullptr, 0);
    bridge_test_reset();
  }
};

TEST_F(BridgeApu, AudioUnitAdvancesOneFrameOfCyclesPerFrame) {
  BridgeMachine m(kFrameCode);
  cpu_select_program(kTable, 1, nullptr, 0);
  Apu *apu = m.console()->apu;
  ASSERT_NE(apu, nullptr);
  constexpr int kFrames = 12;
  uint64_t firstEnd = 0, lastEnd = 0, interpreted = 0;
  for (int f = 1; f <= kFrames; f++) {
    // Frame window of the APU bridge, as the run frame opens it.
    vexal_frame_counter = f;
    g_cpu.master = uint64_t(f) * kMasterClocksPerFrame;
    g_apu_frame_start_master = g_cpu.master;
    g_apu_frame_time_valid = 1;
    WatchdogFrameStart();
    g_cpu.S = 0x01FF;
    bridge_push_return(0x00C000, true);
    const uint64_t start = g_cpu.master;
    ASSERT_EQ(interp_bridge_run(&g_cpu, m.label("main")), 1);
    interpreted += g_cpu.master - start;
    EXPECT_EQ(s_apu_pending_master, 0u);  // settled when the run ended
    // The rest of the frame passes elsewhere; the frame end brings the audio
    // unit up to the window's end.
    g_cpu.master = uint64_t(f + 1) * kMasterClocksPerFrame - 1;
    {
      RtlApuLockGuard lock;
      rtl_sync_apu_to_cpu_locked();
    }
    if (f == 1) firstEnd = apu->apuCycles;
    lastEnd = apu->apuCycles;
  }
  // Most of each frame was interpreted (or native) code.
  EXPECT_GT(interpreted / kFrames, uint64_t(kMasterClocksPerFrame) / 2);
  const double perFrame = double(lastEnd - firstEnd) / (kFrames - 1);
  EXPECT_NEAR(perFrame, double(kApuGuestCyclesPerFrame), 2.0);
}

TEST_F(BridgeApu, OutsideAWindowInterpretedTimeBecomesOwedCycles) {
  BridgeMachine m("main:\n  RTS\n");
  Apu *apu = m.console()->apu;
  ASSERT_NE(apu, nullptr);
  g_apu_frame_time_valid = 0;
  g_interp_apu_driving = 1;  // as while a run executes
  const uint64_t before = apu->apuCycles;
  s_apu_pending_master = 357368;  // one frame of interpreted time
  bridge_apu_flush(&g_cpu);
  EXPECT_EQ(s_apu_pending_master, 0u);
  // Owed cycles are paid up to the catch-up's cap of 10,000 per call.
  EXPECT_EQ(apu->apuCycles - before, 10000u);
}

TEST_F(BridgeApu, PortReadSettlesPendingTimeFirst) {
  BridgeMachine m("main:\n  RTS\n");
  Apu *apu = m.console()->apu;
  g_apu_frame_time_valid = 0;
  g_interp_apu_driving = 1;  // as while a run executes
  s_apu_pending_master = 5000;
  const uint64_t before = apu->apuCycles;
  bridge_bus_read(&g_cpu, 0x002140);
  EXPECT_EQ(s_apu_pending_master, 0u);
  EXPECT_EQ(apu->apuCycles - before, 239u);  // 5,000 x 17,088 / 357,368
}

TEST_F(BridgeApu, InterpretedPortPollingIsNotAlsoOwedAsBusTraffic) {
  // Outside a window, interpreted time is owed to the audio unit as it runs;
  // the bus's per-access estimate must not owe the same polling again when
  // native code next touches a port.
  BridgeMachine m(R"(
main:
  LDY #$32
poll:
  LDA $2140
  DEY
  BNE poll
  RTL
)");
  Apu *apu = m.console()->apu;
  g_apu_frame_time_valid = 0;
  g_apu_last_sync_cycles = g_apu_pace_cycles_estimate;
  m.console()->apuDebt = 0;
  bridge_push_return(0x00C000, true);
  const uint64_t master0 = g_cpu.master, apu0 = apu->apuCycles;
  ASSERT_EQ(interp_bridge_run(&g_cpu, m.label("main")), 1);
  const double owed =
      double(g_cpu.master - master0) * kApuGuestCyclesPerFrame / double(kMasterClocksPerFrame);
  const uint64_t apu1 = apu->apuCycles;
  // (DRAM refresh moves the clock a little beyond the instructions' own time.)
  EXPECT_NEAR(double(apu1 - apu0), owed, 8.0);
  RtlApuWrite(0x2141, 0x00);  // a native port write settles the bus estimate
  EXPECT_LE(apu->apuCycles - apu1, 1u);
  EXPECT_EQ(g_apu_last_sync_cycles, g_apu_pace_cycles_estimate);
}

}  // namespace
