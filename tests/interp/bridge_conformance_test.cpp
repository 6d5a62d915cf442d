// Run-core details: what a pre-opcode hook may change, the step cap's reports
// (also when a stable-poll replay reaches the cap) and the order and timing of
// the diagnostic lines. Diagnostics are switched and capped once per process, so
// those cases run in a fresh child process (threadsafe death-test style) that
// checks its own stderr and exits 0 when every expectation holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "interp/interp_bridge.h"
#include "interp/interp_bridge_internal.h"
#include "interp/interp_tier.h"
#include "runtime/cpu_state.h"
#include "support/bridge_machine.h"

using namespace interp_bridge_detail;

namespace {

const char *last_resume_site() {
  InterpResumeRecord r;
  if (!interp_bridge_resume_get(interp_bridge_resume_total() - 1, &r)) return "";
  return interp_bridge_resume_site_name(r.site);
}

int count_of(const std::string &text, const std::string &needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) n++;
  return n;
}

// Ends the child: 0 when ok, else 1 with the captured stderr for the report.
[[noreturn]] void child_exit(bool ok, const std::string &captured) {
  if (!ok) fprintf(stderr, "captured stderr:\n%s", captured.c_str());
  exit(ok ? 0 : 1);
}

class BridgeConformance : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
  void TearDown() override { bridge_test_reset(); }
};

void move_to_bank_1(CpuState *cpu, uint32_t) {
  cpu->PB = 0x01;
}

TEST_F(BridgeConformance, PreOpcodeHookMayMoveTheProgramBank) {
  // The hook changes PB without a redirect: the instruction at the same offset
  // in the new bank runs. (Away from $8000, so the run's entry edge stays apart
  // from those of the edge-ring tests.)
  RomImage image;
  image.put_bytes(0x019000, {0xA9, 0x22, 0x85, 0x16, 0x6B});  // LDA #$22; STA $16; RTL
  BridgeMachine m(R"(
main:
  LDA #$11
  STA $15
  RTL
)",
                  0x009000, image);
  g_ram[0x15] = g_ram[0x16] = 0;
  ASSERT_EQ(interp_bridge_add_pre_opcode_hook(0x009000, move_to_bank_1), 1);
  bridge_push_return(0x00C000, true);
  EXPECT_EQ(interp_bridge_run(&g_cpu, m.label("main")), 1);
  EXPECT_EQ(g_ram[0x15], 0x00);
  EXPECT_EQ(g_ram[0x16], 0x22);
}

TEST_F(BridgeConformance, CapReportNamesTheLastInstructionRun) {
  EXPECT_EXIT(
      {
        BridgeMachine m(R"(
spin:
  NOP
  BRA spin
)");
        bridge_push_return(0x00C000, false);
        testing::internal::CaptureStderr();
        const int r = interp_tier_run_call_frame(&g_cpu, m.label("spin"), 0x00BFFF, 2, nullptr);
        const std::string err = testing::internal::GetCapturedStderr();
        // The cap falls after the BRA; the NOP is next.
        child_exit(r == 0 &&
                       count_of(err, "[interp_cap] entry=$008000 last=$008001 op=$80 ") == 1 &&
                       count_of(err, "[diag] PC=$008000 op=$EA ") == 1,
                   err);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(BridgeConformance, ReplayStoppedByTheCapTakesTheCapExit) {
  // A stable poll at a registered idle PC is replayed towards a far deadline;
  // the step cap stops the replay first. The run gives up as at the cap, with
  // the "[diag]" report but without the "[interp_cap]" lines.
  EXPECT_EXIT(
      {
        BridgeMachine m(R"(
loop:
  LDA $0040
  BNE loop
)");
        g_ram[0x40] = 1;
        g_cpu.i = 1;
        cpu_p_from_flags(&g_cpu);
        interp_bridge_set_idle_poll(m.label("loop"));
        interp_bridge_set_master_deadline(g_cpu.master + (uint64_t(1) << 40));
        const uint64_t steps = g_interp_bridge_steps;
        testing::internal::CaptureStderr();
        const int r = interp_bridge_run_until_quiescent(&g_cpu, m.label("loop"));
        const std::string err = testing::internal::GetCapturedStderr();
        child_exit(r == 0 && std::string(last_resume_site()) == "step_cap" &&
                       g_interp_bridge_steps - steps >= uint64_t(kBridgeTestStepCap) - 8 &&
                       count_of(err, "[diag] PC=$0080") == 1 && count_of(err, "[interp_cap]") == 0,
                   err);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(BridgeConformance, YieldDiagnosticStartsAfterSixteenSteps) {
  // LDA flag / BNE at the yield PC with the flag never 0: the run leaves at the
  // first visit after 16 steps, and only that visit is reported.
  EXPECT_EXIT(
      {
        setenv("VIDIDUDURAV_YIELD_DIAG", "1", 1);
        setenv("VIDIDUDURAV_NO_POLLGATE", "1", 1);
        BridgeMachine m(R"(
main:
  LDA $0012
  BNE main
)");
        g_ram[0x12] = 1;
        testing::internal::CaptureStderr();
        const int r = interp_bridge_run_scheduler(&g_cpu, m.label("main"), m.label("main"), 0x12);
        const std::string err = testing::internal::GetCapturedStderr();
        child_exit(r == 1 && count_of(err, "[yield_diag] ") == 1 &&
                       count_of(err, "[yield_diag] pc=$008000 flag=$01 want=$00 m=1 ") == 1,
                   err);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(BridgeConformance, PcTraceFramesTheInstructionsOwnOutput) {
  // The BRK report is printed while the instruction runs: between the step's
  // pre-runOpcode and post-runOpcode lines.
  EXPECT_EXIT(
      {
        setenv("VIDIDUDURAV_INTERP_PCTRACE", "100000", 1);
        RomImage image;
        image.vector(0xFFE6, 0x8003);  // native BRK: the RTI below
        BridgeMachine m(R"(
main:
  .db $00, $00
  RTL
handler:
  RTI
)",
                        0x008000, image);
        bridge_push_return(0x00C000, true);
        testing::internal::CaptureStderr();
        const int r = interp_bridge_run(&g_cpu, m.label("main"));
        const std::string err = testing::internal::GetCapturedStderr();
        child_exit(r == 1 &&
                       count_of(err,
                                "[pctrace] step=0 pre-runOpcode pc=008000\n"
                                "[brk] architectural BRK at $00:8000 ") == 1 &&
                       count_of(err,
                                "vectoring; a guest that reaches BRK is off the rails\n"
                                "[pctrace] step=0 post-runOpcode cyc=8 pc=00:8003\n") == 1,
                   err);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
