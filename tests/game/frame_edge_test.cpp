// The frame of translated routines at its edges, as one table: small routines
// written with the toolkit over a test dispatch table, each entered through its
// row as a native caller enters it, with the fixture's checks after the call.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "interp/interp_bridge.h"
#include "interp/interp_bridge_internal.h"
#include "runtime/revoze_toolkit.h"
#include "support/bridge_machine.h"
#include "support/game_fixture.h"

namespace {

// Observations the routines leave for the checks.
int s_tail_flag = -1;
uint8_t s_pb_after_jsl = 0xFF;
int s_double_continued = 0;

// JSR $8100 (whose callee reports three frames to unwind); never continues.
RVZ_BODY(CallsReturns3) {
  RVZ_BLOCK(0x8000, 6);
  RVZ_JSR(0x8100, 0x8000);
  RVZ_BLOCK(0x8003, 6);
  RVZ_RTS(0x8003);
}
RVZ_ROUTINE(CallsReturns3, 0x008000, M1X1)

// A callee whose result says that three native frames are still to unwind.
RVZ_BODY(Returns3) {
  RevozeStackPop();
  return 3;
}
RVZ_ROUTINE(Returns3, 0x008100, M1X1)

// LDA $10; ORA $11; RTS.
RVZ_BODY(DpTwice) {
  RVZ_BLOCK(0x8200, 3 + 3 + 6);
  const uint8_t a = revoze_read8(cpu, revoze_ea_dp(cpu, 0x10));
  cpu_write_a_m(cpu, a | revoze_read8(cpu, revoze_ea_dp(cpu, 0x11)));
  RVZ_RTS(0x8204);
}
RVZ_ROUTINE(DpTwice, 0x008200, M1X1)

// LDA $8061,Y; RTS.
RVZ_BODY(IndexedY) {
  RVZ_BLOCK(0x8300, 4 + 6);
  cpu_write_a_m(cpu, revoze_read8(cpu, revoze_ea_abs_read(cpu, 0x8061, cpu->Y)));
  RVZ_RTS(0x8303);
}
RVZ_ROUTINE(IndexedY, 0x008300, M1X1)

// SEP #$10; REP #$10; RTS.
RVZ_BODY(SepRep) {
  RVZ_BLOCK(0x8400, 3 + 3 + 6);
  revoze_sep(cpu, 0x10);
  revoze_rep(cpu, 0x10);
  RVZ_RTS(0x8404);
}
RVZ_ROUTINE(SepRep, 0x008400, M0X0)

// STZ $20; RTS: native only with an 8-bit accumulator.
RVZ_BODY(TwoVariants) {
  RVZ_BLOCK(0x8500, 4 + 6);
  revoze_write8(cpu, revoze_ea_abs(cpu, 0x0020), 0);
  RVZ_RTS(0x8503);
}
RVZ_ROUTINE(TwoVariants, 0x008500, M1X0, M1X1)

// JSR $8700; INC $30 (reached only by a normal return); RTS.
RVZ_BODY(DoubleA) {
  RVZ_BLOCK(0x8600, 6);
  RVZ_JSR(0x8700, 0x8600);
  RVZ_BLOCK(0x8603, 6 + 6);
  s_double_continued++;
  RVZ_RTS(0x8606);
}
RVZ_ROUTINE(DoubleA, 0x008600, M1X1)

// PLA; PLA; RTS: drops its own return address, so its RTS uses DoubleA's.
RVZ_BODY(DoubleB) {
  RVZ_BLOCK(0x8700, 4 + 4 + 6);
  revoze_pull8(cpu);
  revoze_pull8(cpu);
  RVZ_RTS(0x8702);
}
RVZ_ROUTINE(DoubleB, 0x008700, M1X1)

// JMP $8900.
RVZ_BODY(TailA) {
  RVZ_BLOCK(0x8800, 3);
  RVZ_JMP(0x8900, 0x8800);
}
RVZ_ROUTINE(TailA, 0x008800, M1X1)

// RTS, to TailA's caller.
RVZ_BODY(TailB) {
  RVZ_BLOCK(0x8900, 6);
  s_tail_flag = g_cpu_entry_tailcall[g_revoze_stack_top - 1];
  RVZ_RTS(0x8900);
}
RVZ_ROUTINE(TailB, 0x008900, M1X1)

// JSL $01:8000; RTS.
RVZ_BODY(JslFar) {
  RVZ_BLOCK(0x8A00, 8);
  RVZ_JSL(0x018000, 0x8A00);
  RVZ_BLOCK(0x8A04, 6);
  s_pb_after_jsl = cpu->PB;
  RVZ_RTS(0x8A04);
}
RVZ_ROUTINE(JslFar, 0x008A00, M0X0, M1X1)

// In bank $01, 8-bit widths only: RTL.
RVZ_BODY(FarOnlyM1X1) {
  RVZ_BLOCK(0x8000, 6);
  RVZ_RTL(0x8000);
}
RVZ_ROUTINE(FarOnlyM1X1, 0x018000, M1X1)

// Ten cycles, then RTS (charged in one block).
RVZ_BODY(TenCycles) {
  RVZ_BLOCK(0x9000, 10);
  RVZ_RTS(0x9000);
}
RVZ_ROUTINE(TenCycles, 0x009000, M1X1)

// In bank $02: a block of 1,000 cycles that stores $0031, a second block that
// stores $0032, RTL.
RVZ_BODY(Probe) {
  RVZ_BLOCK(0x8B00, 1000);
  revoze_write8(cpu, revoze_ea_long(0x7E0031), 1);
  RVZ_BLOCK(0x8B10, 5);
  revoze_write8(cpu, revoze_ea_long(0x7E0032), 1);
  RVZ_RTL(0x8B14);
}
RVZ_ROUTINE(Probe, 0x028B00, M1X1)

#define ROW(pc, v0, v1, v2, v3) \
  { pc, {v0, v1, v2, v3}, 0 }
const DispatchEntry kRows[] = {
    ROW(0x008000, nullptr, nullptr, nullptr, CallsReturns3_M1X1),
    ROW(0x008100, nullptr, nullptr, nullptr, Returns3_M1X1),
    ROW(0x008200, nullptr, nullptr, nullptr, DpTwice_M1X1),
    ROW(0x008300, nullptr, nullptr, nullptr, IndexedY_M1X1),
    ROW(0x008400, SepRep_M0X0, nullptr, nullptr, nullptr),
    ROW(0x008500, nullptr, nullptr, TwoVariants_M1X0, TwoVariants_M1X1),
    ROW(0x008600, nullptr, nullptr, nullptr, DoubleA_M1X1),
    ROW(0x008700, nullptr, nullptr, nullptr, DoubleB_M1X1),
    ROW(0x008800, nullptr, nullptr, nullptr, TailA_M1X1),
    ROW(0x008900, nullptr, nullptr, nullptr, TailB_M1X1),
    ROW(0x008A00, JslFar_M0X0, nullptr, nullptr, JslFar_M1X1),
    ROW(0x009000, nullptr, nullptr, nullptr, TenCycles_M1X1),
    ROW(0x018000, nullptr, nullptr, nullptr, FarOnlyM1X1_M1X1),
    ROW(0x028B00, nullptr, nullptr, nullptr, Probe_M1X1),
    ROW(0x809000, nullptr, nullptr, nullptr, TenCycles_M1X1),
};

// The bytes the interpreter runs where a routine falls back to it. $01:8000
// stores its program bank twice (PHK PHK PLA) and the S it was entered with,
// at the width it runs in.
void add_interpreted_code(GameFixture &fx) {
  fx.code(0x008500, "STZ $0020\nRTS");
  fx.code(0x018000, "PHK\nPHK\nPLA\nSTA $0026\nTSC\nSTA $0024\nRTL");
}

struct EdgeCase {
  const char *name;
  std::function<void(GameFixture &)> setup;
  // The routine entered (through its row) and how; call=false runs `act` only.
  uint32_t pc24;
  GameWidth width;
  bool checked;  // the fixture's automatic checks apply (result 0, depth, S)
  std::function<void(GameFixture &, int result)> expect;
  GameFixture::Via via = GameFixture::Via::Jsr;
};

const EdgeCase kCases[] = {
    {"CalleeResult3BecomesCallerResult2", nullptr, 0x008000, kM1X1, false,
     [](GameFixture &, int r) {
       EXPECT_EQ(r, 2);
       EXPECT_EQ(g_revoze_stack_top, 0);
     }},
    {"DirectPageLowByteSetCostsOneCyclePerOperand", [](GameFixture &fx) { fx.cpu().D = 0x0001; },
     0x008200, kM1X1, true, [](GameFixture &fx, int) { EXPECT_EQ(fx.cycles(), 12u + 2); }},
    {"DirectPageOnAPageBoundaryCostsNothing", [](GameFixture &fx) { fx.cpu().D = 0x0100; },
     0x008200, kM1X1, true, [](GameFixture &fx, int) { EXPECT_EQ(fx.cycles(), 12u); }},
    {"IndexedReadCrossingAPageCostsOneCycle", [](GameFixture &fx) { fx.cpu().Y = 0x9F; }, 0x008300,
     kM1X1, true, [](GameFixture &fx, int) { EXPECT_EQ(fx.cycles(), 10u + 1); }},
    {"IndexedReadWithinThePageCostsNothing", [](GameFixture &fx) { fx.cpu().Y = 0x9E; }, 0x008300,
     kM1X1, true, [](GameFixture &fx, int) { EXPECT_EQ(fx.cycles(), 10u); }},
    {"SepClearsTheIndexHighBytesAndRepKeepsThem",
     [](GameFixture &fx) {
       fx.cpu().X = 0x1234;
       fx.cpu().Y = 0x00FF;
     },
     0x008400, kM0X0, true,
     [](GameFixture &fx, int) {
       EXPECT_EQ(fx.cpu().X, 0x0034);
       EXPECT_EQ(fx.cpu().Y, 0x00FF);
       EXPECT_EQ(fx.cpu().x, 0);
     }},
    {"FastRomBankChargesSixClocksPerCycle", [](GameFixture &) { g_memsel = 1; }, 0x809000, kM1X1,
     true, [](GameFixture &fx, int) { EXPECT_EQ(fx.master_clocks(), 60u); }},
    {"SlowBankChargesEightClocksPerCycle", [](GameFixture &) { g_memsel = 1; }, 0x009000, kM1X1,
     true, [](GameFixture &fx, int) { EXPECT_EQ(fx.master_clocks(), 80u); }},
    {"ReturnFromTheCallersFrameGivesOneThenZero", nullptr, 0x008600, kM1X1, true,
     [](GameFixture &, int) { EXPECT_EQ(s_double_continued, 0); }},
    {"TailJumpHandsTheReturnContextOn", nullptr, 0x008800, kM1X1, true,
     [](GameFixture &, int) {
       EXPECT_EQ(s_tail_flag, 1);
       EXPECT_EQ(g_tailcall_context_valid, 0);
     }},
    {"MissingVariantOfAJslTargetRunsInTheInterpreterAndPbIsRestored", nullptr, 0x008A00, kM0X0,
     true,
     [](GameFixture &fx, int) {
       EXPECT_EQ(game_fixture_tier_calls(), 1u);
       EXPECT_EQ(s_pb_after_jsl, 0x00);
       // The interpreter ran $01:8000 in bank $01 with a 16-bit accumulator,
       // entered below the fixture's JSR bytes and JslFar's JSL bytes; its RTL
       // returned past the three bytes (the fixture checks S).
       fx.expect_wram_changes({{0x7E0024, uint8_t(0x01FF - 2 - 3)},
                               {0x7E0025, 0x01},
                               {0x7E0026, 0x01},
                               {0x7E0027, 0x01}});
     }},
    {"FrameSizeMismatchContinuesThroughTheTable", nullptr, 0x009000, kM1X1, false,
     [](GameFixture &fx, int r) {
       // Entered by JSL, left by RTS: two of three bytes pulled, the return
       // address $00:C004 has no row, so S stays at entry S + 2.
       EXPECT_EQ(r, 0);
       EXPECT_EQ(fx.cpu().S, 0x01FF - 3 + 2);
       EXPECT_EQ(g_revoze_stack_top, 0);
       EXPECT_EQ(game_fixture_tier_calls(), 0u);
     },
     GameFixture::Via::Jsl},
    {"JslToANativeVariantRestoresPb", nullptr, 0x008A00, kM1X1, true,
     [](GameFixture &, int) {
       EXPECT_EQ(game_fixture_tier_calls(), 0u);
       EXPECT_EQ(s_pb_after_jsl, 0x00);
     }},
};

void PrintTo(const EdgeCase &c, std::ostream *os) {
  *os << c.name;
}

class FrameEdge : public ::testing::TestWithParam<EdgeCase> {
 protected:
  void SetUp() override {
    add_interpreted_code(fx_);
    fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
    g_memsel = 0;
    s_tail_flag = -1;
    s_pb_after_jsl = 0xFF;
    s_double_continued = 0;
  }
  void TearDown() override { g_memsel = 0; }
  GameFixture fx_;
};

TEST_P(FrameEdge, Case) {
  const EdgeCase &c = GetParam();
  if (c.setup) c.setup(fx_);
  const int r =
      c.checked ? fx_.call(c.pc24, c.width, c.via) : fx_.call_unchecked(c.pc24, c.width, c.via);
  c.expect(fx_, r);
}

INSTANTIATE_TEST_SUITE_P(Table, FrameEdge, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EdgeCase> &i) {
                           return std::string(i.param.name);
                         });

// The flag dispatcher of a routine with M1X0 and M1X1 only, called with m = 0,
// interprets the routine from its own entry.
TEST(FrameEdgeDispatcher, TwoVariantDispatcherFallsBackToTheInterpreter) {
  GameFixture fx;
  add_interpreted_code(fx);
  fx.start(kRows, sizeof kRows / sizeof kRows[0]);
  fx.wram8(0x7E0020, 0x55);
  fx.set_width(kM0X1);
  g_cpu.S = 0x01F0;
  revoze_push16(&g_cpu, 0xC002);
  fx.wram8(0x7E0021, 0x66);
  EXPECT_EQ(TwoVariants(&g_cpu), 0);
  EXPECT_EQ(game_fixture_tier_calls(), 1u);
  EXPECT_EQ(g_revoze_stack_top, 0);
  // The interpreter ran $8500 from its entry at the live widths: a 16-bit STZ,
  // and its RTS pulled the two bytes pushed above.
  EXPECT_EQ(fx.wram16(0x7E0020), 0x0000);
  EXPECT_EQ(g_cpu.S, 0x01F0);
  // With m = 1 the native variant runs and nothing is interpreted.
  game_fixture_reset_tier_calls();
  fx.wram8(0x7E0020, 0x55);
  fx.set_width(kM1X0);
  g_cpu.S = 0x01F0;
  revoze_push16(&g_cpu, 0xC002);
  g_cpu.hrv = 2;
  EXPECT_EQ(TwoVariants(&g_cpu), 0);
  EXPECT_EQ(game_fixture_tier_calls(), 0u);
  EXPECT_EQ(fx.wram8(0x7E0020), 0);
}

// A master-clock deadline that has passed (stood in for the bridge's test).
struct DeadlinePassed {
  static bool reached(CpuState *) { return true; }
};
bool s_body_ran = false;

int MarkingBody(CpuState *, RevozeFrame &) {
  s_body_ran = true;
  RevozeStackPop();
  return 0;
}
int FirstBlockBody(CpuState *cpu, RevozeFrame &) {
  int r;
  if (revoze_block<DeadlinePassed>(cpu, 0x8B10, 5, &r)) return r;
  s_body_ran = true;
  RevozeStackPop();
  return 0;
}

struct DeadlineCase {
  const char *name;
  bool atEntry;  // the deadline is seen by the variant entry, else by the first block
  uint32_t resume24;
};

class FrameDeadline : public ::testing::TestWithParam<DeadlineCase> {};

TEST_P(FrameDeadline, YieldsWithoutRunningOrCharging) {
  const DeadlineCase &c = GetParam();
  GameFixture fx;
  fx.start(kRows, sizeof kRows / sizeof kRows[0]);
  g_cpu.PB = 0x02;
  g_cpu.hrv = 2;
  cpu_tailcall_inherit_return_context(0x01F0, 3);  // a tail context left for this entry
  s_body_ran = false;
  const uint64_t cycles = g_cpu.cycles, master = g_cpu.master;
  const int r =
      c.atEntry ? revoze_variant_entry<DeadlinePassed>(&g_cpu, "Probe_M1X1", 0x8B00, MarkingBody)
                : revoze_variant_entry(&g_cpu, "Probe_M1X1", 0x8B00, FirstBlockBody);
  EXPECT_EQ(r, kInterpYieldSentinel);
  EXPECT_FALSE(s_body_ran);
  EXPECT_EQ(g_revoze_stack_top, 0);
  EXPECT_EQ(g_cpu.cycles, cycles);
  EXPECT_EQ(g_cpu.master - master, 0u);
  if (c.atEntry) {
    EXPECT_EQ(g_tailcall_context_valid, 0);  // dropped with the yield
  }
  // The bridge holds the unwind, to resume at the entry or block address.
  EXPECT_EQ(interp_bridge_detail::s_lle_unwind_active, 1);
  EXPECT_EQ(interp_bridge_detail::s_lle_unwind_pc24, c.resume24);
  cpu_take_tailcall_return_context(nullptr, nullptr);
  bridge_test_reset();
}

INSTANTIATE_TEST_SUITE_P(Table, FrameDeadline,
                         ::testing::Values(DeadlineCase{"AtEntry", true, 0x028B00},
                                           DeadlineCase{"AtFirstBlock", false, 0x028B10}),
                         [](const ::testing::TestParamInfo<DeadlineCase> &i) {
                           return std::string(i.param.name);
                         });

// The same at the real bridge: an interpreted scheduler run JSLs into Probe
// ($02:8B00) while a master-clock deadline is set. Probe's first block charges
// 1,000 cycles, so a deadline a little after the run's start is seen by the
// second block; one already passed is seen by the variant entry. Either way the
// scheduler consumes the unwind and records where to resume.
struct BridgeDeadlineCase {
  const char *name;
  uint64_t deadlineAfterStart;  // master clocks after the run starts
  uint32_t resume24;
  uint8_t firstBlockRan;
};

void PrintTo(const BridgeDeadlineCase &c, std::ostream *os) {
  *os << c.name;
}

class FrameDeadlineAtTheBridge : public ::testing::TestWithParam<BridgeDeadlineCase> {
 protected:
  void TearDown() override { bridge_test_reset(); }
};

TEST_P(FrameDeadlineAtTheBridge, SchedulerResumesWhereTheRoutineYielded) {
  const BridgeDeadlineCase &c = GetParam();
  GameFixture fx;
  fx.code(0x008000, "JSL $028B00\nSTA $0030\nwait:\nBRA wait");
  fx.start(kRows, sizeof kRows / sizeof kRows[0]);
  fx.set_width(kM1X1);
  g_cpu.A = 0x77;
  interp_bridge_set_master_deadline(g_cpu.master + c.deadlineAfterStart);
  EXPECT_EQ(interp_bridge_run_scheduler(&g_cpu, 0x008000, 0x8034, 0x0012), 1);
  EXPECT_EQ(interp_bridge_lle_resume_pc(), c.resume24);
  EXPECT_EQ(fx.wram8(0x7E0031), c.firstBlockRan);
  EXPECT_EQ(fx.wram8(0x7E0032), 0);  // the second block's work never ran
  EXPECT_EQ(fx.wram8(0x7E0030), 0);  // nor the code after the JSL
  EXPECT_EQ(interp_bridge_detail::s_lle_unwind_active, 0);
  EXPECT_EQ(g_revoze_stack_top, 0);
  EXPECT_EQ(g_cpu.S, 0x01FF - 3);  // the JSL's bytes stay for the resumed code
}

INSTANTIATE_TEST_SUITE_P(Table, FrameDeadlineAtTheBridge,
                         ::testing::Values(BridgeDeadlineCase{"AtEntry", 1, 0x028B00, 0},
                                           BridgeDeadlineCase{"AtSecondBlock", 4000, 0x028B10, 1}),
                         [](const ::testing::TestParamInfo<BridgeDeadlineCase> &i) {
                           return std::string(i.param.name);
                         });

// The NMI-style entry: frame size 0 and the interrupt context for its duration,
// both restored; its body returns with RTI over the host's interrupt frame.
int s_nmi_hrv = -1;
bool s_nmi_in_interrupt = false;
RVZ_BODY(Nmi) {
  RVZ_BLOCK(0x80C9, 8);
  s_nmi_hrv = cpu->hrv;
  s_nmi_in_interrupt = cpu_interrupt_context_active();
  RVZ_RTI();
}
RVZ_INTERRUPT_ROUTINE(Nmi, 0x0080C9, M0X0, M0X1, M1X0, M1X1)

TEST(FrameEdgeDispatcher, InterruptEntryRunsInTheInterruptContext) {
  GameFixture fx;
  fx.start(kRows, sizeof kRows / sizeof kRows[0]);
  fx.set_width(kM1X1);
  g_cpu.S = 0x01F0;
  g_cpu.hrv = 3;
  revoze_push8(&g_cpu, 0x00);  // PB
  revoze_push16(&g_cpu, 0x0000);
  revoze_php(&g_cpu);
  EXPECT_EQ(Nmi(&g_cpu), 0);
  EXPECT_EQ(s_nmi_hrv, 0);
  EXPECT_TRUE(s_nmi_in_interrupt);
  EXPECT_FALSE(cpu_interrupt_context_active());
  EXPECT_EQ(g_cpu.hrv, 3);
  EXPECT_EQ(g_cpu.S, 0x01F0);
  EXPECT_EQ(g_revoze_stack_top, 0);
}

// The double return in detail: the inner routine returns 1, the outer 0.
TEST(FrameEdgeDispatcher, DoubleReturnResultsOneThenZero) {
  GameFixture fx;
  fx.start(kRows, sizeof kRows / sizeof kRows[0]);
  fx.set_width(kM1X1);
  // Enter DoubleA as if called by JSR from $00:C000; DoubleB's RTS pulls
  // DoubleA's return bytes and the ancestor search names DoubleA's frame.
  g_cpu.S = 0x01F0;
  revoze_push16(&g_cpu, 0xC002);
  g_cpu.hrv = 2;
  RevozeStackPush("caller");
  cpu_note_entry_s(0x01F0);
  EXPECT_EQ(DoubleA_M1X1(&g_cpu), 0);
  EXPECT_EQ(g_revoze_stack_top, 1);
  EXPECT_EQ(g_cpu.S, 0x01F0);
  EXPECT_EQ(s_double_continued, 0);
  RevozeStackPop();
}

TEST(FrameEdgeDispatcher, LeakedResultAtAHostEntryAborts) {
  GameFixture fx;
  fx.start(kRows, sizeof kRows / sizeof kRows[0]);
  fx.set_width(kM1X1);
  EXPECT_DEATH(Returns3(&g_cpu), "non-local-return SKIP_3 leaked past void alias Returns3");
}

}  // namespace
