// The generated-routine contract end to end: native routines written against it
// over a small dispatch table, entered as the interpreter enters them (a JSL
// bounce), calling each other with JSR and JSL, tail-jumping, returning from
// their caller's frame and falling back to the interpreter's tier entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/common_rtl.h"
#include "runtime/program_module.h"
#include "runtime/revoze_stack.h"
#include "support/console_fixture.h"
#include "support/revoze_contract.h"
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

#define ROUTINE(Name, Entry)                                         \
  int Name##_body(CpuState *cpu);                                    \
  int Name##_M1X1(CpuState *cpu) {                                   \
    return contract_wrapper(cpu, #Name "_M1X1", Entry, Name##_body); \
  }                                                                  \
  int Name##_body(CpuState *cpu)

#define BLOCK(addr, cycles)                                    \
  do {                                                         \
    int ret_;                                                  \
    if (contract_block(cpu, addr, cycles, &ret_)) return ret_; \
  } while (0)

#define CALL(target, site, jsl)                                    \
  do {                                                             \
    int ret_;                                                      \
    if (contract_call(cpu, target, site, jsl, &ret_)) return ret_; \
  } while (0)

// JSR $9000; RTL.
ROUTINE(MainJsr, 0x008000) {
  ContractFrame f = contract_enter(cpu);
  BLOCK(0x008000, 6);
  CALL(0x009000, 0x008002, false);
  trace("MainJsr.after");
  return contract_return(cpu, f, true, 0x008003);
}

// JSL $01:8000; RTL.
ROUTINE(MainJsl, 0x008100) {
  ContractFrame f = contract_enter(cpu);
  BLOCK(0x008100, 8);
  CALL(0x018000, 0x008103, true);
  trace("MainJsl.after");
  return contract_return(cpu, f, true, 0x008104);
}

// JSR $9100 (which tail-jumps to $9200); RTL.
ROUTINE(MainTail, 0x008200) {
  ContractFrame f = contract_enter(cpu);
  BLOCK(0x008200, 6);
  CALL(0x009100, 0x008202, false);
  trace("MainTail.after");
  return contract_return(cpu, f, true, 0x008203);
}

// JSR $9300 (whose callee returns over it); RTL.
ROUTINE(MainDouble, 0x008300) {
  ContractFrame f = contract_enter(cpu);
  BLOCK(0x008300, 6);
  CALL(0x009300, 0x008302, false);
  trace("MainDouble.after");
  return contract_return(cpu, f, true, 0x008303);
}

// JSR $9500, a routine with no M1X1 variant; RTL.
ROUTINE(MainMissing, 0x008400) {
  ContractFrame f = contract_enter(cpu);
  BLOCK(0x008400, 6);
  CALL(0x009500, 0x008402, false);
  trace("MainMissing.after");
  return contract_return(cpu, f, true, 0x008403);
}

// JSR $9600 (recursive 70 deep); RTL.
ROUTINE(MainRec, 0x008500) {
  ContractFrame f = contract_enter(cpu);
  BLOCK(0x008500, 6);
  CALL(0x009600, 0x008502, false);
  trace("MainRec.after");
  return contract_return(cpu, f, true, 0x008503);
}

// JSR $9700 (which returns somewhere else); RTL.
ROUTINE(MainRewritten, 0x008600) {
  ContractFrame f = contract_enter(cpu);
  BLOCK(0x008600, 6);
  CALL(0x009700, 0x008602, false);
  trace("MainRewritten.after");
  return contract_return(cpu, f, true, 0x008603);
}

// STA $7E:0010; RTS.
ROUTINE(SubWrite, 0x009000) {
  ContractFrame f = contract_enter(cpu);
  BLOCK(0x009000, 5);
  cpu_write8(cpu, 0x7E, 0x0010, 0xAB);
  trace("SubWrite");
  return contract_return(cpu, f, false, 0x009004);
}

// In bank $01: STA $7E:0011; RTL.
ROUTINE(FarSub, 0x018000) {
  ContractFrame f = contract_enter(cpu);
  BLOCK(0x018000, 5);
  s_far_pb = cpu->PB;
  cpu_write8(cpu, 0x7E, 0x0011, 0xCD);
  trace("FarSub");
  return contract_return(cpu, f, true, 0x018004);
}

// JMP $9200.
ROUTINE(TailA, 0x009100) {
  ContractFrame f = contract_enter(cpu);
  BLOCK(0x009100, 3);
  trace("TailA");
  return contract_tail(cpu, f, 0x009200, 0x009102);
}

// STA $7E:0012; RTS (to TailA's caller).
ROUTINE(TailB, 0x009200) {
  ContractFrame f = contract_enter(cpu);
  BLOCK(0x009200, 5);
  cpu_write8(cpu, 0x7E, 0x0012, 0xEF);
  trace(g_cpu_entry_tailcall[g_revoze_stack_top - 1] ? "TailB.tail" : "TailB");
  return contract_return(cpu, f, false, 0x009204);
}

// JSR $9400; STA $7E:0013 (never reached); RTS.
ROUTINE(DoubleA, 0x009300) {
  ContractFrame f = contract_enter(cpu);
  BLOCK(0x009300, 6);
  CALL(0x009400, 0x009302, false);
  cpu_write8(cpu, 0x7E, 0x0013, 0x66);
  trace("DoubleA.after");
  return contract_return(cpu, f, false, 0x009306);
}

// PLA; PLA; RTS: drops its own return address and returns to DoubleA's caller.
ROUTINE(DoubleB, 0x009400) {
  ContractFrame f = contract_enter(cpu);
  BLOCK(0x009400, 10);
  contract_pull8(cpu);
  contract_pull8(cpu);
  trace("DoubleB");
  return contract_return(cpu, f, false, 0x009402);
}

int OnlyM0X0_M0X0(CpuState *) {
  return 0;
}

// INC counter; CMP #70; BCS +3; JSR $9600; RTS.
ROUTINE(Rec, 0x009600) {
  ContractFrame f = contract_enter(cpu);
  BLOCK(0x009600, 4);
  if (++s_rec_depth < 70) {
    CALL(0x009600, 0x009608, false);
  } else {
    s_rec_top_at_bottom = g_revoze_stack_top;
    s_rec_overflow_at_bottom = g_revoze_stack_overflow;
  }
  return contract_return(cpu, f, false, 0x009609);
}

// Replaces its return address with $A000 - 1, then RTS: the return lands in
// code with no native routine.
ROUTINE(RetOther, 0x009700) {
  ContractFrame f = contract_enter(cpu);
  BLOCK(0x009700, 8);
  cpu_write8(cpu, 0, uint16_t(cpu->S + 1), 0xFF);
  cpu_write8(cpu, 0, uint16_t(cpu->S + 2), 0x9F);
  trace("RetOther");
  return contract_return(cpu, f, false, 0x009708);
}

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
    ROW(0x009000, SubWrite_M1X1),
    ROW(0x009100, TailA_M1X1),
    ROW(0x009200, TailB_M1X1),
    ROW(0x009300, DoubleA_M1X1),
    ROW(0x009400, DoubleB_M1X1),
    {0x009500, {OnlyM0X0_M0X0, nullptr, nullptr, nullptr}, 0},
    ROW(0x009600, Rec_M1X1),
    ROW(0x009700, RetOther_M1X1),
    ROW(0x018000, FarSub_M1X1),
};
constexpr uint32_t kRows = sizeof kTable / sizeof kTable[0];

class Contract : public ::testing::Test {
 protected:
  void SetUp() override {
    cpu_select_program(kTable, kRows, nullptr, 0);
    contract_set_table(kTable, kRows);
    WatchdogFrameStart();
    s_trace.clear();
    s_rec_depth = 0;
    s_far_pb = -1;
    g_cpu.S = 0x01F0;
    g_cpu.PB = 0x00;
  }
  void TearDown() override {
    cpu_select_program(nullptr, 0, nullptr, 0);
    contract_set_table(nullptr, 0);
  }

  // Interpreted code where native code is missing: $9500 (the M1X1 width of
  // the routine) is LDA #$5A; STA $14; RTS, and $A000 is LDA #$77; STA $15; RTL.
  static RomImage image() {
    RomImage rom;
    rom.put_bytes(0x009500, {0xA9, 0x5A, 0x85, 0x14, 0x60});
    rom.put_bytes(0x00A000, {0xA9, 0x77, 0x85, 0x15, 0x6B});
    return rom;
  }

  // The interpreter reaching JSL target from $00:C000 and bouncing into native
  // code. Returns the routine's result.
  int interpreter_jsl(uint32_t target) {
    contract_push8(&g_cpu, 0x00);
    contract_push8(&g_cpu, 0xC0);
    contract_push8(&g_cpu, 0x03);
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

TEST_F(Contract, ReturnFromTheCallersFrameUnwindsOneFrame) {
  EXPECT_EQ(interpreter_jsl(0x008300), 0);
  EXPECT_EQ(g_ram[0x0013], 0x00);  // DoubleA never continued
  EXPECT_EQ(s_trace, (std::vector<std::string>{"DoubleB@3", "MainDouble.after@1"}));
  EXPECT_EQ(g_cpu.S, 0x01F0);
  EXPECT_EQ(g_revoze_stack_top, 0);
}

TEST_F(Contract, MissingWidthVariantFallsBackToTheInterpreter) {
  // The interpreter runs $9500 from the caller's frame; its RTS returns into
  // MainMissing, which continues as after a native call.
  EXPECT_EQ(interpreter_jsl(0x008400), 0);
  EXPECT_EQ(g_ram[0x0014], 0x5A);
  EXPECT_EQ(s_trace, (std::vector<std::string>{"MainMissing.after@1"}));
  EXPECT_EQ(g_cpu.S, 0x01F0);
  EXPECT_EQ(g_revoze_stack_top, 0);
}

TEST_F(Contract, UnsuffixedEntryPicksTheLiveVariant) {
  // m = x = 1: no M1X1 variant at $9500, so the interpreter's dispatch entry runs.
  EXPECT_EQ(contract_unsuffixed(&g_cpu, 0x009500), 0);
  EXPECT_EQ(g_ram[0x0014], 0x5A);
  g_ram[0x0014] = 0;
  g_cpu.m = g_cpu.x = 0;
  EXPECT_EQ(contract_unsuffixed(&g_cpu, 0x009500), 0);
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
  // runs it from there, and its RTL performs MainRewritten's own return, so
  // MainRewritten unwinds instead of continuing.
  EXPECT_EQ(interpreter_jsl(0x008600), 0);
  EXPECT_EQ(g_ram[0x0015], 0x77);
  EXPECT_EQ(s_trace, (std::vector<std::string>{"RetOther@2"}));
  EXPECT_EQ(g_cpu.S, 0x01F0);
  EXPECT_EQ(g_revoze_stack_top, 0);
}

}  // namespace
