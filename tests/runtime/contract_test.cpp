// The generated-routine contract end to end: native routines written with the
// toolkit over a small dispatch table, entered as the interpreter enters them (a
// JSL bounce), calling each other with JSR and JSL, tail-jumping, returning from
// their caller's frame and falling back to the interpreter, which runs the
// game's bytes placed in the image where native code is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/common_rtl.h"
#include "runtime/program_module.h"
#include "runtime/revoze_stack.h"
#include "runtime/revoze_toolkit.h"
#include "support/console_fixture.h"
#include "support/game_fixture.h"
#include "support/rom_image.h"

namespace {

std::vector<std::string> s_trace;
int s_rec_depth = 0;
int s_rec_top_at_bottom = 0;
int s_rec_overflow_at_bottom = 0;
int s_far_pb = -1;

void trace(const char *what) {
  s_trace.push_back(std::string(what) + "@" + std::to_string(g_revoze_stack_top));
}

// JSR $9000; RTL.
RVZ_BODY(MainJsr) {
  RVZ_BLOCK(0x8000, 6);
  RVZ_JSR(0x9000, 0x8000);
  trace("MainJsr.after");
  RVZ_RTL(0x8003);
}
RVZ_ROUTINE(MainJsr, 0x008000, M1X1)

// JSL $01:8000; RTL.
RVZ_BODY(MainJsl) {
  RVZ_BLOCK(0x8100, 8);
  RVZ_JSL(0x018000, 0x8100);
  trace("MainJsl.after");
  RVZ_RTL(0x8104);
}
RVZ_ROUTINE(MainJsl, 0x008100, M1X1)

// JSR $9100 (which tail-jumps to $9200); RTL.
RVZ_BODY(MainTail) {
  RVZ_BLOCK(0x8200, 6);
  RVZ_JSR(0x9100, 0x8200);
  trace("MainTail.after");
  RVZ_RTL(0x8203);
}
RVZ_ROUTINE(MainTail, 0x008200, M1X1)

// JSR $9300 (whose callee returns over it); RTL.
RVZ_BODY(MainDouble) {
  RVZ_BLOCK(0x8300, 6);
  RVZ_JSR(0x9300, 0x8300);
  trace("MainDouble.after");
  RVZ_RTL(0x8303);
}
RVZ_ROUTINE(MainDouble, 0x008300, M1X1)

// JSR $9500, a routine with no M1X1 variant; RTL.
RVZ_BODY(MainMissing) {
  RVZ_BLOCK(0x8400, 6);
  RVZ_JSR(0x9500, 0x8400);
  trace("MainMissing.after");
  RVZ_RTL(0x8403);
}
RVZ_ROUTINE(MainMissing, 0x008400, M1X1)

// JSR $9600 (recursive 70 deep); RTL.
RVZ_BODY(MainRec) {
  RVZ_BLOCK(0x8500, 6);
  RVZ_JSR(0x9600, 0x8500);
  trace("MainRec.after");
  RVZ_RTL(0x8503);
}
RVZ_ROUTINE(MainRec, 0x008500, M1X1)

// JSR $9700 (which returns somewhere else); RTL.
RVZ_BODY(MainRewritten) {
  RVZ_BLOCK(0x8600, 6);
  RVZ_JSR(0x9700, 0x8600);
  trace("MainRewritten.after");
  RVZ_RTL(0x8603);
}
RVZ_ROUTINE(MainRewritten, 0x008600, M1X1)

// JSR $9800, which has no row at all; RTS.
RVZ_BODY(MainNested) {
  RVZ_BLOCK(0x8700, 6);
  RVZ_JSR(0x9800, 0x8700);
  trace("MainNested.after");
  RVZ_RTL(0x8703);
}
RVZ_ROUTINE(MainNested, 0x008700, M1X1)

// JSL $00:9900 (which tail-jumps into interpreted code in bank $02); RTL.
RVZ_BODY(MainTailInterp) {
  RVZ_BLOCK(0x8800, 8);
  RVZ_JSL(0x009900, 0x8800);
  trace("MainTailInterp.after");
  RVZ_RTL(0x8804);
}
RVZ_ROUTINE(MainTailInterp, 0x008800, M1X1)

// JML $02:A100, which has no native routine.
RVZ_BODY(TailC) {
  RVZ_BLOCK(0x9900, 4);
  trace("TailC");
  RVZ_JML(0x02A100, 0x9900);
}
RVZ_ROUTINE(TailC, 0x009900, M1X1)

// STA $7E:0010; RTS.
RVZ_BODY(SubWrite) {
  RVZ_BLOCK(0x9000, 5);
  cpu_write8(cpu, 0x7E, 0x0010, 0xAB);
  trace("SubWrite");
  RVZ_RTS(0x9004);
}
RVZ_ROUTINE(SubWrite, 0x009000, M1X1)

// In bank $01: STA $7E:0011; RTL.
RVZ_BODY(FarSub) {
  RVZ_BLOCK(0x8000, 5);
  s_far_pb = cpu->PB;
  cpu_write8(cpu, 0x7E, 0x0011, 0xCD);
  trace("FarSub");
  RVZ_RTL(0x8004);
}
RVZ_ROUTINE(FarSub, 0x018000, M1X1)

// JMP $9200.
RVZ_BODY(TailA) {
  RVZ_BLOCK(0x9100, 3);
  trace("TailA");
  RVZ_JMP(0x9200, 0x9102);
}
RVZ_ROUTINE(TailA, 0x009100, M1X1)

// STA $7E:0012; RTS (to TailA's caller).
RVZ_BODY(TailB) {
  RVZ_BLOCK(0x9200, 5);
  cpu_write8(cpu, 0x7E, 0x0012, 0xEF);
  trace(g_cpu_entry_tailcall[g_revoze_stack_top - 1] ? "TailB.tail" : "TailB");
  RVZ_RTS(0x9204);
}
RVZ_ROUTINE(TailB, 0x009200, M1X1)

// JSR $9400; STA $7E:0013 (never reached); RTS.
RVZ_BODY(DoubleA) {
  RVZ_BLOCK(0x9300, 6);
  RVZ_JSR(0x9400, 0x9300);
  cpu_write8(cpu, 0x7E, 0x0013, 0x66);
  trace("DoubleA.after");
  RVZ_RTS(0x9306);
}
RVZ_ROUTINE(DoubleA, 0x009300, M1X1)

// PLA; PLA; RTS: drops its own return address and returns to DoubleA's caller.
RVZ_BODY(DoubleB) {
  RVZ_BLOCK(0x9400, 10);
  revoze_pull8(cpu);
  revoze_pull8(cpu);
  trace("DoubleB");
  RVZ_RTS(0x9402);
}
RVZ_ROUTINE(DoubleB, 0x009400, M1X1)

// A routine with only a 16-bit variant that returns at once.
RVZ_BODY(OnlyM0X0) {
  RevozeStackPop();
  return 0;
}
RVZ_ROUTINE(OnlyM0X0, 0x009500, M0X0)

// INC counter; CMP #70; BCS +3; JSR $9600; RTS.
RVZ_BODY(Rec) {
  RVZ_BLOCK(0x9600, 4);
  if (++s_rec_depth < 70) {
    RVZ_JSR(0x9600, 0x9606);
  } else {
    s_rec_top_at_bottom = g_revoze_stack_top;
    s_rec_overflow_at_bottom = g_revoze_stack_overflow;
  }
  RVZ_RTS(0x9609);
}
RVZ_ROUTINE(Rec, 0x009600, M1X1)

// Replaces its return address with $A000 - 1, then RTS: the return lands in
// code with no native routine.
RVZ_BODY(RetOther) {
  RVZ_BLOCK(0x9700, 8);
  cpu_write8(cpu, 0, uint16_t(cpu->S + 1), 0xFF);
  cpu_write8(cpu, 0, uint16_t(cpu->S + 2), 0x9F);
  trace("RetOther");
  RVZ_RTS(0x9708);
}
RVZ_ROUTINE(RetOther, 0x009700, M1X1)

#define ROW(pc, m1x1) \
  { pc, {nullptr, nullptr, nullptr, m1x1}, 0 }
const DispatchEntry kTable[] = {
    ROW(0x008000, MainJsr_M1X1),
    ROW(0x008100, MainJsl_M1X1),
    ROW(0x008200, MainTail_M1X1),
    ROW(0x008300, MainDouble_M1X1),
    ROW(0x008400, MainMissing_M1X1),
    ROW(0x008500, MainRec_M1X1),
    ROW(0x008600, MainRewritten_M1X1),
    ROW(0x008700, MainNested_M1X1),
    ROW(0x008800, MainTailInterp_M1X1),
    ROW(0x009000, SubWrite_M1X1),
    ROW(0x009100, TailA_M1X1),
    ROW(0x009200, TailB_M1X1),
    ROW(0x009300, DoubleA_M1X1),
    ROW(0x009400, DoubleB_M1X1),
    {0x009500, {OnlyM0X0_M0X0, nullptr, nullptr, nullptr}, 0},
    ROW(0x009600, Rec_M1X1),
    ROW(0x009700, RetOther_M1X1),
    ROW(0x009900, TailC_M1X1),
    ROW(0x018000, FarSub_M1X1),
};
constexpr uint32_t kRows = sizeof kTable / sizeof kTable[0];

class Contract : public ::testing::Test {
 protected:
  void SetUp() override {
    cpu_select_program(kTable, kRows, nullptr, 0);
    WatchdogFrameStart();
    game_fixture_reset_tier_calls();
    s_trace.clear();
    s_rec_depth = 0;
    s_far_pb = -1;
    g_cpu.e = 0;
    cpu_p_from_flags(&g_cpu);
    g_cpu.S = 0x01F0;
    g_cpu.PB = 0x00;
  }
  void TearDown() override { cpu_select_program(nullptr, 0, nullptr, 0); }

  // Interpreted code where native code is missing (run at m = x = 1):
  //   $9500 (the M1X1 width of OnlyM0X0): TSX; STX $16; LDA #$5A; STA $14; RTS
  //   $9800 (no row): JSR $9000 (native SubWrite); INC $17; RTS
  //   $A000 (no row): LDA #$77; STA $15; RTL
  //   $02:A100 (no row): PHK; PLA; STA $18; TSC; STA $19; RTL
  static RomImage image() {
    RomImage rom;
    rom.put_bytes(0x009500, {0xBA, 0x86, 0x16, 0xA9, 0x5A, 0x85, 0x14, 0x60});
    rom.put_bytes(0x009800, {0x20, 0x00, 0x90, 0xE6, 0x17, 0x60});
    rom.put_bytes(0x00A000, {0xA9, 0x77, 0x85, 0x15, 0x6B});
    rom.put_bytes(0x02A100, {0x4B, 0x68, 0x85, 0x18, 0x3B, 0x85, 0x19, 0x6B});
    return rom;
  }

  // The interpreter reaching JSL target from $00:C000 and bouncing into native
  // code. Returns the routine's result.
  int interpreter_jsl(uint32_t target) {
    revoze_push8(&g_cpu, 0x00);
    revoze_push8(&g_cpu, 0xC0);
    revoze_push8(&g_cpu, 0x03);
    return cpu_dispatch_pc_paired(&g_cpu, target, 3);
  }

  ConsoleFixture console_{image()};
};

TEST_F(Contract, JsrCallReturnsNormally) {
  const uint64_t master0 = g_cpu.master;
  EXPECT_EQ(interpreter_jsl(0x008000), 0);
  EXPECT_EQ(g_ram[0x0010], 0xAB);
  EXPECT_EQ(s_trace, (std::vector<std::string>{"SubWrite@2", "MainJsr.after@1"}));
  EXPECT_EQ(g_cpu.S, 0x01F0);
  EXPECT_EQ(g_revoze_stack_top, 0);
  EXPECT_STREQ(g_last_revoze_func, "(none)");
  EXPECT_EQ(g_cpu.cycles, 11u);
  EXPECT_EQ(g_cpu.master - master0, 11u * 8);
}

TEST_F(Contract, JslSwitchesAndRestoresTheProgramBank) {
  EXPECT_EQ(interpreter_jsl(0x008100), 0);
  EXPECT_EQ(s_far_pb, 0x01);
  EXPECT_EQ(g_cpu.PB, 0x00);
  EXPECT_EQ(g_ram[0x0011], 0xCD);
  EXPECT_EQ(s_trace, (std::vector<std::string>{"FarSub@2", "MainJsl.after@1"}));
  EXPECT_EQ(g_cpu.S, 0x01F0);
  EXPECT_EQ(g_revoze_stack_top, 0);
}

TEST_F(Contract, TailJumpInheritsTheReturnContext) {
  EXPECT_EQ(interpreter_jsl(0x008200), 0);
  EXPECT_EQ(g_ram[0x0012], 0xEF);
  // TailB runs in its own frame on top of TailA's, marked as tail-entered.
  EXPECT_EQ(s_trace, (std::vector<std::string>{"TailA@2", "TailB.tail@3", "MainTail.after@1"}));
  EXPECT_EQ(g_tailcall_context_valid, 0);
  EXPECT_EQ(g_cpu.S, 0x01F0);
  EXPECT_EQ(g_revoze_stack_top, 0);
}

TEST_F(Contract, TailJumpIntoInterpretedCodeKeepsTheReturnContext) {
  // TailC's JML reaches $02:A100 without native code and outside any bounce:
  // the tail entry interprets it from TailC's entry S, in bank $02, and its RTL
  // completes TailC's own return to MainTailInterp.
  EXPECT_EQ(interpreter_jsl(0x008800), 0);
  EXPECT_EQ(game_fixture_tier_calls(), 1u);
  EXPECT_EQ(g_ram[0x0018], 0x02);
  EXPECT_EQ(g_ram[0x0019], uint8_t(0x01F0 - 3 - 3));
  EXPECT_EQ(s_trace, (std::vector<std::string>{"TailC@2", "MainTailInterp.after@1"}));
  EXPECT_EQ(g_tailcall_context_valid, 0);
  EXPECT_EQ(g_cpu.PB, 0x00);
  EXPECT_EQ(g_cpu.S, 0x01F0);
  EXPECT_EQ(g_revoze_stack_top, 0);
}

TEST_F(Contract, ReturnFromTheCallersFrameUnwindsOneFrame) {
  EXPECT_EQ(interpreter_jsl(0x008300), 0);
  EXPECT_EQ(g_ram[0x0013], 0x00);  // DoubleA never continued
  EXPECT_EQ(s_trace, (std::vector<std::string>{"DoubleB@3", "MainDouble.after@1"}));
  EXPECT_EQ(g_cpu.S, 0x01F0);
  EXPECT_EQ(g_revoze_stack_top, 0);
}

TEST_F(Contract, MissingWidthVariantFallsBackToTheInterpreter) {
  // $9500 has no M1X1 variant: the call tier entry interprets it below the
  // return address just pushed, and its RTS returns into MainMissing, which
  // continues as after a native call.
  const uint64_t cycles0 = g_cpu.cycles;
  EXPECT_EQ(interpreter_jsl(0x008400), 0);
  EXPECT_EQ(game_fixture_tier_calls(), 1u);
  EXPECT_EQ(g_ram[0x0014], 0x5A);
  EXPECT_EQ(g_ram[0x0016], uint8_t(0x01F0 - 3 - 2));  // S the interpreted code saw
  EXPECT_EQ(s_trace, (std::vector<std::string>{"MainMissing.after@1"}));
  EXPECT_EQ(g_cpu.S, 0x01F0);
  EXPECT_EQ(g_revoze_stack_top, 0);
  // The interpreted instructions were charged on top of MainMissing's block.
  EXPECT_GT(g_cpu.cycles - cycles0, 6u);
}

TEST_F(Contract, InterpretedCalleeThatReturnsNormally) {
  // $9800 has no row: the interpreter runs it in a frame of its own on the name
  // stack, bounces into native SubWrite at its JSR, continues after it and
  // returns into MainNested.
  EXPECT_EQ(interpreter_jsl(0x008700), 0);
  EXPECT_EQ(game_fixture_tier_calls(), 1u);
  EXPECT_EQ(g_ram[0x0010], 0xAB);
  EXPECT_EQ(g_ram[0x0017], 0x01);
  EXPECT_EQ(s_trace, (std::vector<std::string>{"SubWrite@3", "MainNested.after@1"}));
  EXPECT_EQ(g_cpu.S, 0x01F0);
  EXPECT_EQ(g_revoze_stack_top, 0);
}

TEST_F(Contract, UnsuffixedEntryPicksTheLiveVariant) {
  // m = x = 1: no M1X1 variant at $9500, so the interpreter's dispatch entry
  // runs the routine from its own entry.
  revoze_push16(&g_cpu, 0xC002);
  EXPECT_EQ(OnlyM0X0(&g_cpu), 0);
  EXPECT_EQ(game_fixture_tier_calls(), 1u);
  EXPECT_EQ(g_ram[0x0014], 0x5A);
  EXPECT_EQ(g_cpu.S, 0x01F0);
  EXPECT_EQ(g_revoze_stack_top, 0);
  g_ram[0x0014] = 0;
  game_fixture_reset_tier_calls();
  g_cpu.m = g_cpu.x = 0;
  EXPECT_EQ(OnlyM0X0(&g_cpu), 0);
  EXPECT_EQ(game_fixture_tier_calls(), 0u);
  EXPECT_EQ(g_ram[0x0014], 0x00);  // the native M0X0 variant ran instead
}

TEST_F(Contract, DeepRecursionKeepsTheNameStackInStep) {
  EXPECT_EQ(interpreter_jsl(0x008500), 0);
  EXPECT_EQ(s_rec_depth, 70);
  // MainRec + 70 frames of Rec: 64 recorded, 7 dropped.
  EXPECT_EQ(s_rec_top_at_bottom, kRevozeStackCapacity);
  EXPECT_EQ(s_rec_overflow_at_bottom, 71 - kRevozeStackCapacity);
  // Back in MainRec its own frame is still the innermost one.
  EXPECT_EQ(s_trace, (std::vector<std::string>{"MainRec.after@1"}));
  EXPECT_EQ(g_revoze_stack_overflow, 0);
  EXPECT_EQ(g_cpu.S, 0x01F0);
  EXPECT_EQ(g_revoze_stack_top, 0);
}

TEST_F(Contract, ReturnIntoInterpretedCodeIsRewritten) {
  // RetOther's RTS lands on $A000, which has no native routine: the interpreter
  // runs it from there, and its RTL performs MainRewritten's own return, so the
  // tier entry reports one frame to unwind and MainRewritten returns instead of
  // continuing.
  EXPECT_EQ(interpreter_jsl(0x008600), 0);
  EXPECT_EQ(game_fixture_tier_calls(), 1u);
  EXPECT_EQ(g_ram[0x0015], 0x77);
  EXPECT_EQ(s_trace, (std::vector<std::string>{"RetOther@2"}));
  EXPECT_EQ(g_cpu.S, 0x01F0);
  EXPECT_EQ(g_revoze_stack_top, 0);
}

}  // namespace
