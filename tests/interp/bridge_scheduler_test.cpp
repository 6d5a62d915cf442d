// The scheduler and the cooperative-yield protocol: a synthetic game whose main
// loop at $00:8034 waits on $0012, driven frame by frame; deadline and yield
// unwinds through native frames and tier entries, and a deadline inside native
// code whose frame is finished by a later run from the resume PC; the state
// after a watchdog abandon; the rollback blob.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "interp/interp_bridge.h"
#include "interp/interp_bridge_internal.h"
#include "interp/interp_tier.h"
#include "runtime/apu_bridge.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/program_module.h"
#include "runtime/revoze_stack.h"
#include "runtime/revoze_toolkit.h"
#include "support/asm816.h"
#include "support/bridge_machine.h"

using namespace interp_bridge_detail;

namespace {

// ---- The synthetic game ----

// Main loop at $00:8034: waits while $12 is 0; then one frame of work (frame
// count in $20, the native module router at $01:8000, an interpreted busy
// routine), STZ $12, and back to the wait.
const char *kGame = R"(
mainloop:
  LDA $12
  BEQ mainloop
  INC $20
  JSL $018000
  JSR work
  STZ $12
  BRA mainloop
work:
  LDX #$40
w1:
  DEX
  BNE w1
  RTS
)";

bool s_router_saw_scheduler = false;
int32_t s_router_apu_driving = -1;
RVZ_BODY(router) {
  RVZ_BLOCK(0x8000, 20);
  s_router_saw_scheduler = interp_bridge_in_lle_scheduler();
  s_router_apu_driving = g_interp_apu_driving;
  cpu_write8(cpu, 0, 0x21, uint8_t(cpu_read8(cpu, 0, 0x21) + 1));
  RVZ_RTL(0x8010);
}
RVZ_ROUTINE(router, 0x018000, M1X1)

// A native routine whose blocks run until the deadline passes.
RVZ_BODY(slow) {
  for (uint32_t i = 0; i < 1000; i++) RVZ_BLOCK(uint16_t(0x9000 + i), 100);
  RVZ_RTL(0x9FFF);
}
RVZ_ROUTINE(slow, 0x019000, M1X1)

// A native routine that calls $00:A000, which has no native variant (so a
// nested interpreter run starts there); $A000 calls slow.
RVZ_BODY(caller) {
  RVZ_BLOCK(0xA000, 4);
  RVZ_JSL(0x00A000, 0xA000);
  cpu_write8(cpu, 0, 0x22, 0xEE);  // not reached when the call unwinds
  RVZ_RTL(0xA004);
}
RVZ_ROUTINE(caller, 0x01A000, M1X1)

jmp_buf s_abandon;
RVZ_BODY(abandon) {
  longjmp(s_abandon, 1);
}
RVZ_ROUTINE(abandon, 0x01B000, M1X1)

// Arms an unwind no run consumes, then returns normally.
RVZ_BODY(stray) {
  interp_bridge_lle_yield_unwind(cpu, 0x00DEAD);
  RVZ_RTL(0xC000);
}
RVZ_ROUTINE(stray, 0x01C000, M1X1)

// Calls $00:A100 (no native code), which ends the frame by jumping back to the
// main loop from inside the nested run.
RVZ_BODY(handoff) {
  RVZ_BLOCK(0xD000, 4);
  RVZ_JSL(0x00A100, 0xD000);
  cpu_write8(cpu, 0, 0x23, 0xEE);  // not reached: the call unwinds
  RVZ_RTL(0xD004);
}
RVZ_ROUTINE(handoff, 0x01D000, M1X1)

#define ROW(pc, fn) \
  { pc, {nullptr, nullptr, nullptr, fn}, 0 }
const DispatchEntry kTable[] = {ROW(0x018000, router_M1X1), ROW(0x019000, slow_M1X1),
                                ROW(0x01A000, caller_M1X1), ROW(0x01B000, abandon_M1X1),
                                ROW(0x01C000, stray_M1X1),  ROW(0x01D000, handoff_M1X1)};
constexpr uint32_t kRows = sizeof kTable / sizeof kTable[0];

class BridgeScheduler : public ::testing::Test {
 protected:
  void SetUp() override { cpu_select_program(kTable, kRows, nullptr, 0); }
  void TearDown() override {
    bridge_test_reset();
    vexal_frame_counter = 0;
  }
};

TEST_F(BridgeScheduler, MainLoopRunsOneFrameAtATime) {
  BridgeMachine m(kGame, 0x008034);
  cpu_select_program(kTable, kRows, nullptr, 0);
  ASSERT_EQ(m.label("mainloop"), 0x008034u);
  for (int frame = 1; frame <= 5; frame++) {
    vexal_frame_counter = frame;
    WatchdogFrameStart();
    g_cpu.S = 0x01FF;
    g_ram[0x12] = 0xFF;
    s_router_saw_scheduler = false;
    const uint64_t master = g_cpu.master;
    EXPECT_EQ(interp_bridge_run_scheduler(&g_cpu, 0x8034, 0x8034, 0x0012), 1);
    EXPECT_EQ(interp_bridge_lle_resume_pc(), 0x008034u);
    EXPECT_EQ(g_ram[0x20], frame);
    EXPECT_EQ(g_ram[0x21], frame);
    EXPECT_EQ(g_ram[0x12], 0);
    EXPECT_TRUE(s_router_saw_scheduler);
    EXPECT_EQ(s_router_apu_driving, 0);  // native code runs with the flag clear
    EXPECT_FALSE(interp_bridge_in_lle_scheduler());
    EXPECT_EQ(g_interp_apu_driving, 0);
    EXPECT_EQ(g_revoze_stack_top, 0);
    EXPECT_EQ(g_cpu.S, 0x01FF);
    EXPECT_GT(g_cpu.master - master, 64u * 5 * 6);  // the busy routine's time was charged
  }
}

TEST_F(BridgeScheduler, NestedRunReachingTheMainLoopHandsOffToTheScheduler) {
  RomImage img;
  img.put_bytes(0x00A100, {0x64, 0x12, 0x4C, 0x34, 0x80});  // STZ $12; JMP $8034
  BridgeMachine m(R"(
mainloop:
  LDA $12
  BEQ mainloop
  JSL $01D000
  STA $24        ; not reached: the frame ended inside the nested run
  BRA mainloop
)",
                  0x008034, img);
  cpu_select_program(kTable, kRows, nullptr, 0);
  g_ram[0x12] = 0xFF;
  const uint32_t hits = interp_tier_hit_count();
  EXPECT_EQ(interp_bridge_run_scheduler(&g_cpu, 0x8034, 0x8034, 0x0012), 1);
  EXPECT_EQ(interp_tier_hit_count() - hits, 1u);
  EXPECT_EQ(interp_bridge_lle_resume_pc(), 0x008034u);
  EXPECT_EQ(g_ram[0x23], 0);
  EXPECT_EQ(g_ram[0x24], 0);
  EXPECT_EQ(s_lle_unwind_active, 0);
  EXPECT_EQ(g_revoze_stack_top, 0);
  // The hand-off was armed by the nested run and consumed by the scheduler.
  bool armed = false, consumed = false;
  for (uint64_t i = interp_bridge_resume_total() - 3; i < interp_bridge_resume_total(); i++) {
    InterpResumeRecord r;
    ASSERT_TRUE(interp_bridge_resume_get(i, &r));
    const std::string site = interp_bridge_resume_site_name(r.site);
    armed = armed || (site == "nested_handoff" && r.depth == 2);
    consumed = consumed || (site == "yield_unwind" && r.depth == 1);
  }
  EXPECT_TRUE(armed);
  EXPECT_TRUE(consumed);
}

TEST_F(BridgeScheduler, DeadlineUnwindMovesTheResumePc) {
  BridgeMachine m(R"(
main:
  JSL $019000
  STA $30        ; not reached this run
spin:
  BRA spin
)");
  cpu_select_program(kTable, kRows, nullptr, 0);
  interp_bridge_set_master_deadline(g_cpu.master + 5000);
  EXPECT_EQ(interp_bridge_run_until_quiescent(&g_cpu, m.label("main")), 1);
  // The routine yielded at the first block that found the deadline passed:
  // after the JSL's own time, blocks of 100 cycles x 8 clocks have charged
  // 5,600 clocks when block 7 ($01:9007) makes its test.
  EXPECT_EQ(interp_bridge_lle_resume_pc(), 0x019007u);
  EXPECT_EQ(s_lle_unwind_active, 0);
  EXPECT_EQ(g_revoze_stack_top, 0);
  EXPECT_EQ(g_ram[0x30], 0);
  InterpResumeRecord r;
  ASSERT_TRUE(interp_bridge_resume_get(interp_bridge_resume_total() - 1, &r));
  EXPECT_STREQ(interp_bridge_resume_site_name(r.site), "deadline_unwind");
}

TEST_F(BridgeScheduler, DeadlineUnwindPassesThroughANestedRunAndItsTierEntry) {
  // quiescent run -> caller (native) -> $A000 interpreted in a nested run ->
  // slow (native) yields: the nested run ends, its tier entry returns the
  // sentinel, caller passes it on, and the outer run consumes the unwind.
  RomImage img;
  img.put_bytes(0x00A000, {0x22, 0x00, 0x90, 0x01, 0x6B});  // JSL $019000; RTL
  BridgeMachine m(R"(
main:
  JSL $01A000
spin:
  BRA spin
)",
                  0x008000, img);
  cpu_select_program(kTable, kRows, nullptr, 0);
  interp_bridge_set_master_deadline(g_cpu.master + 5000);
  const uint32_t hits = interp_tier_hit_count();
  EXPECT_EQ(interp_bridge_run_until_quiescent(&g_cpu, m.label("main")), 1);
  EXPECT_EQ(interp_tier_hit_count() - hits, 1u);
  EXPECT_EQ(interp_bridge_lle_resume_pc() & 0xFFF000, 0x019000u);
  EXPECT_EQ(g_ram[0x22], 0);
  EXPECT_EQ(s_lle_unwind_active, 0);
  EXPECT_EQ(s_interp_bridge_depth, 0);
  EXPECT_EQ(g_revoze_stack_top, 0);
}

// ---- A deadline inside native code called from the scheduler ----

// The main loop JSLs into Outer ($01:E000), which JSRs Inner; both are native
// twins of the bytes below, so the interpreter can take over at any block.
const char *kDeadlineLoop = R"(
mainloop:
  LDA $12
  BEQ mainloop
  INC $20
  JSL $01E000
  STZ $12
  BRA mainloop
)";
const char *kDeadlineBank1 = R"(
outer:
  INC $40
  JSR inner
outer_r:
  INC $41
  RTL
inner:
  LDX #$00
loop:
  TXA
  STA $50,X
  INX
  CPX #$10
  BNE loop
  INC $42
  RTS
)";

// INC dp at 8-bit width.
void inc_dp8(CpuState *cpu, uint8_t offset) {
  const RevozeEa ea = revoze_ea_dp(cpu, offset);
  const uint8_t v = uint8_t(revoze_read8(cpu, ea) + 1);
  revoze_write8(cpu, ea, v);
  revoze_nz<1>(cpu, v);
}

RVZ_BODY(DlOuter) {
  RVZ_BLOCK(0xE000, RVZ_N(M, X, 0xE6, 0x20));
  inc_dp8(cpu, 0x40);
  RVZ_JSR(0xE008, 0xE002);
  RVZ_BLOCK(0xE005, RVZ_N(M, X, 0xE6, 0x6B));
  inc_dp8(cpu, 0x41);
  RVZ_RTL(0xE007);
}
RVZ_ROUTINE(DlOuter, 0x01E000, M1X1)

RVZ_BODY(DlInner) {
  RVZ_BLOCK(0xE008, RVZ_N(M, X, 0xA2));
  revoze_set_index<X>(cpu, cpu->X, 0);
loop:
  RVZ_BLOCK(0xE00A, RVZ_N(M, X, 0x8A, 0x95, 0xE8, 0xE0, 0xD0));
  revoze_set_a<M>(cpu, cpu->X);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x50, cpu->X));
  revoze_set_index<X>(cpu, cpu->X, uint16_t(cpu->X + 1));
  revoze_cmp<X>(cpu, cpu->X, 0x10);
  RVZ_BRANCH(!cpu->z, loop);
  RVZ_BLOCK(0xE012, RVZ_N(M, X, 0xE6, 0x60));
  inc_dp8(cpu, 0x42);
  RVZ_RTS(0xE014);
}
RVZ_ROUTINE(DlInner, 0x01E008, M1X1)

// The rows point at probes that note each variant entry's result.
int s_outer_result = -1, s_inner_result = -1;
int outer_probe(CpuState *cpu) {
  return s_outer_result = DlOuter_M1X1(cpu);
}
int inner_probe(CpuState *cpu) {
  return s_inner_result = DlInner_M1X1(cpu);
}
const DispatchEntry kDeadlineTable[] = {ROW(0x01E000, outer_probe), ROW(0x01E008, inner_probe)};

// A fresh machine with the loop, the bank-1 bytes and the native twins, at the
// start of a frame ($0012 set).
std::unique_ptr<BridgeMachine> deadline_machine() {
  Asm816 bank1(0x01E000);
  EXPECT_TRUE(bank1.assemble(kDeadlineBank1) && bank1.finish()) << bank1.error();
  EXPECT_EQ(bank1.label("inner"), 0x01E008u);
  EXPECT_EQ(bank1.label("loop"), 0x01E00Au);
  RomImage image;
  image.put_bytes(0x01E000, bank1.bytes());
  auto m = std::make_unique<BridgeMachine>(kDeadlineLoop, 0x008034, image);
  cpu_select_program(kDeadlineTable, 2, nullptr, 0);
  g_ram[0x12] = 0xFF;
  s_outer_result = s_inner_result = -1;
  return m;
}

TEST_F(BridgeScheduler, DeadlineInNativeCodeResumesInALaterRunWithTheSameResult) {
  // Undisturbed: the frame runs to the wait with all of Outer and Inner native.
  std::vector<uint8_t> undisturbed;
  uint16_t a0 = 0, x0 = 0;
  {
    auto m = deadline_machine();
    EXPECT_EQ(interp_bridge_run_scheduler(&g_cpu, 0x8034, 0x8034, 0x0012), 1);
    EXPECT_EQ(interp_bridge_lle_resume_pc(), 0x008034u);
    EXPECT_EQ(s_outer_result, 0);
    EXPECT_EQ(g_ram[0x41], 1);
    EXPECT_EQ(g_ram[0x42], 1);
    EXPECT_EQ(g_ram[0x5F], 0x0F);
    EXPECT_EQ(g_cpu.S, 0x01FF);
    undisturbed.assign(g_ram, g_ram + kWramSize);
    a0 = g_cpu.A;
    x0 = g_cpu.X;
  }

  // The deadline passes while Inner loops: its block test yields with the
  // sentinel, Outer passes it on one lower, the scheduler consumes the unwind
  // and records the loop block as the resume PC; the later blocks do not run.
  auto m = deadline_machine();
  interp_bridge_set_master_deadline(g_cpu.master + 700);
  EXPECT_EQ(interp_bridge_run_scheduler(&g_cpu, 0x8034, 0x8034, 0x0012), 1);
  const uint32_t resume = interp_bridge_lle_resume_pc();
  EXPECT_EQ(resume, 0x01E00Au);
  EXPECT_EQ(s_inner_result, kInterpYieldSentinel);
  EXPECT_EQ(s_outer_result, kInterpYieldSentinel - 1);
  EXPECT_EQ(s_lle_unwind_active, 0);
  EXPECT_EQ(g_revoze_stack_top, 0);
  EXPECT_EQ(g_cpu.S, 0x01FF - 3 - 2);  // the JSL's and the JSR's bytes stay
  const uint16_t x = g_cpu.X;
  ASSERT_GT(x, 0);
  ASSERT_LT(x, 0x10);
  EXPECT_EQ(g_ram[0x50 + x - 1], x - 1);
  EXPECT_EQ(g_ram[0x50 + x], 0);
  EXPECT_EQ(g_ram[0x40], 1);
  EXPECT_EQ(g_ram[0x41], 0);
  EXPECT_EQ(g_ram[0x42], 0);
  InterpResumeRecord r;
  ASSERT_TRUE(interp_bridge_resume_get(interp_bridge_resume_total() - 1, &r));
  EXPECT_STREQ(interp_bridge_resume_site_name(r.site), "deadline_unwind");
  EXPECT_EQ(r.to, 0x01E00Au);

  // A later run resumes there: the interpreter finishes Inner's loop, returns
  // through Outer's bytes to the main loop and ends the frame at its wait.
  interp_bridge_set_master_deadline(0);
  EXPECT_EQ(interp_bridge_run_scheduler(&g_cpu, resume, 0x8034, 0x0012), 1);
  EXPECT_EQ(interp_bridge_lle_resume_pc(), 0x008034u);
  EXPECT_EQ(g_revoze_stack_top, 0);
  EXPECT_EQ(g_cpu.S, 0x01FF);
  EXPECT_EQ(g_cpu.A, a0);
  EXPECT_EQ(g_cpu.X, x0);
  const std::vector<uint8_t> resumed(g_ram, g_ram + kWramSize);
  EXPECT_TRUE(resumed == undisturbed) << "work RAM differs from the undisturbed run";
}

TEST_F(BridgeScheduler, DeadlineTestNeedsASchedulerAndABounceOwner) {
  BridgeMachine m("main:\n  RTS\n");
  g_cpu.master = 1000000;
  EXPECT_FALSE(interp_bridge_lle_master_deadline_reached(&g_cpu));  // no deadline
  interp_bridge_set_master_deadline(10);
  EXPECT_FALSE(interp_bridge_lle_master_deadline_reached(&g_cpu));  // no scheduler run
  s_lle_sched_depth = 1;
  EXPECT_FALSE(interp_bridge_lle_master_deadline_reached(&g_cpu));  // no bounce owner
  s_interp_bounce_owner_depth = 1;
  EXPECT_TRUE(interp_bridge_lle_master_deadline_reached(&g_cpu));
  EXPECT_EQ(s_lle_next_unwind_is_deadline, 1);
  EXPECT_FALSE(interp_bridge_lle_master_deadline_reached(nullptr));
}

TEST_F(BridgeScheduler, YieldUnwindArmsAndRecordsWhereItCameFrom) {
  BridgeMachine m("main:\n  RTS\n");
  cpu_tailcall_inherit_return_context(0x01F0, 2);
  EXPECT_EQ(interp_bridge_lle_yield_unwind(&g_cpu, 0x1234567), kInterpYieldSentinel);
  EXPECT_EQ(g_tailcall_context_valid, 0);  // a pending tail context is dropped
  EXPECT_EQ(s_lle_unwind_active, 1);
  EXPECT_EQ(s_lle_unwind_pc24, 0x234567u);
  EXPECT_EQ(s_lle_unwind_is_deadline, 0);
  interp_bridge_lle_yield_unwind(&g_cpu, 0x00ABCD);
  InterpResumeRecord r;
  ASSERT_TRUE(interp_bridge_resume_get(interp_bridge_resume_total() - 1, &r));
  EXPECT_EQ(r.from, 0x234567u);
  EXPECT_EQ(r.to, 0x00ABCDu);
  EXPECT_STREQ(interp_bridge_resume_kind_name(r.kind), "unwind_arm");
  EXPECT_STREQ(interp_bridge_resume_site_name(r.site), "yield_primitive");
}

TEST_F(BridgeScheduler, TailEntryYieldsToTheBounceOwnerWithoutInterpreting) {
  BridgeMachine m("main:\n  STA $31\n  RTS\n");
  s_interp_bounce_owner_depth = 1;
  g_cpu.A = 0x55;
  EXPECT_EQ(interp_tier_dispatch_tail(&g_cpu, m.label("main"), 0x009999, g_cpu.S, 2),
            kInterpYieldSentinel);
  EXPECT_EQ(g_ram[0x31], 0);
  EXPECT_EQ(s_lle_unwind_active, 1);
  EXPECT_EQ(s_lle_unwind_pc24, m.label("main"));
  EXPECT_EQ(s_lle_unwind_owner_depth, 1);
}

TEST_F(BridgeScheduler, StaleUnwindIsClearedWhenTheSchedulerEnds) {
  BridgeMachine m(R"(
main:
  JSL $01C000
  STZ $12
wait:
  LDA $12
  BEQ wait
)");
  cpu_select_program(kTable, kRows, nullptr, 0);
  g_ram[0x12] = 0xFF;
  EXPECT_EQ(interp_bridge_run_scheduler(&g_cpu, m.label("main"), m.label("wait"), 0x0012), 1);
  EXPECT_EQ(interp_bridge_lle_resume_pc(), m.label("wait"));
  EXPECT_EQ(s_lle_unwind_active, 0);
}

TEST_F(BridgeScheduler, WatchdogAbandonLeavesNoStaleRunState) {
  BridgeMachine m(R"(
main:
  JSL $01B000
spin:
  BRA spin
)");
  cpu_select_program(kTable, kRows, nullptr, 0);
  g_ram[0x12] = 0xFF;
  if (setjmp(s_abandon) == 0) {
    interp_bridge_run_scheduler(&g_cpu, m.label("main"), 0x8034, 0x0012);
    FAIL() << "the native routine did not abandon the run";
  }
  // Left mid-bounce: the run's bookkeeping is still in place.
  EXPECT_EQ(s_interp_bridge_depth, 1);
  EXPECT_TRUE(interp_bridge_in_lle_scheduler());
  EXPECT_EQ(s_interp_bounce_owner_depth, 1);
  EXPECT_EQ(s_interp_owner_exit_valid, 1);
  // The next frame's start puts it back to idle.
  WatchdogFrameStart();
  EXPECT_EQ(s_interp_bridge_depth, 0);
  EXPECT_FALSE(interp_bridge_in_lle_scheduler());
  EXPECT_EQ(s_interp_bounce_owner_depth, 0);
  EXPECT_EQ(s_interp_bounce_revoze_base, -1);
  EXPECT_EQ(s_interp_owner_exit_valid, 0);
  EXPECT_EQ(s_sched_yield_pc, 0);
  EXPECT_EQ(g_interp_apu_driving, 0);
  EXPECT_EQ(g_revoze_stack_top, 0);
  // Compiled code sees no bounce owner any more.
  EXPECT_FALSE(interp_bridge_has_direct_paired_bounce());
  interp_bridge_set_master_deadline(1);
  EXPECT_FALSE(interp_bridge_lle_master_deadline_reached(&g_cpu));
}

TEST_F(BridgeScheduler, WaiEndsASchedulerRunOnce) {
  BridgeMachine m(R"(
main:
  WAI
after:
  BRA after
)");
  g_ram[0x12] = 0xFF;
  EXPECT_EQ(interp_bridge_run_scheduler(&g_cpu, m.label("main"), 0x8034, 0x0012), 1);
  EXPECT_EQ(interp_bridge_lle_resume_pc(), m.label("after"));
  EXPECT_EQ(interp_bridge_lle_took_wai(), 1);
  EXPECT_EQ(interp_bridge_lle_took_wai(), 0);
}

TEST_F(BridgeScheduler, PairedBounceTests) {
  BridgeMachine m("main:\n  RTS\n");
  EXPECT_FALSE(interp_bridge_has_direct_paired_bounce());  // no bounce owner
  s_interp_bounce_owner_depth = 1;
  s_interp_owner_exit_valid = 1;
  s_interp_owner_exit_s = 0x01F0;
  s_interp_bounce_revoze_base = 0;
  RevozeStackPush("a");
  g_cpu_entry_s[0] = 0x01EC;
  RevozeStackPush("b");
  g_cpu_entry_s[1] = 0x01EC;
  EXPECT_TRUE(interp_bridge_has_direct_paired_bounce());
  g_cpu_entry_s[1] = 0x01E8;
  EXPECT_FALSE(interp_bridge_has_direct_paired_bounce());
  // The popped return address lies above the base frame's entry S (in the
  // owner's stack area), and S after the pull is not above the owner's entry S.
  EXPECT_TRUE(interp_bridge_return_targets_owner(0x01EE, 0x01F0));
  EXPECT_FALSE(interp_bridge_return_targets_owner(0x01EE, 0x01F2));
  EXPECT_FALSE(interp_bridge_return_targets_owner(0x01EC, 0x01EE));
  s_interp_owner_is_scheduler = 1;
  EXPECT_TRUE(interp_bridge_return_targets_owner(0x01EE, 0x01F2));
  s_interp_bounce_revoze_base = 2;  // at the stack top
  EXPECT_FALSE(interp_bridge_return_targets_owner(0x01EE, 0x01F0));
  EXPECT_TRUE(interp_bridge_has_direct_paired_bounce());
}

TEST_F(BridgeScheduler, RollbackBlobRoundTrip) {
  BridgeMachine m("main:\n  RTS\n");
  EXPECT_EQ(interp_bridge_rb_state_size(), 584u);
  s_lle_resume_pc24 = 0x008034;
  interp_bridge_set_master_deadline(123456789);
  s_apu_pending_master = 777;
  s_bridge_dynamic_values[5] = {0x004212, 0x80, 1, {0, 0}};
  std::vector<uint8_t> blob(584, 0xCC);
  interp_bridge_rb_state_save(blob.data());
  EXPECT_EQ(memcmp(blob.data(), "SRBI", 4), 0);
  EXPECT_EQ(blob[4], 0);
  EXPECT_EQ(blob[56], 0x34);
  EXPECT_EQ(blob[72 + 8 * 5 + 4], 0x80);

  s_lle_resume_pc24 = 0x00ABCD;
  interp_bridge_set_master_deadline(0);
  s_apu_pending_master = 0;
  memset(s_bridge_dynamic_values, 0, sizeof s_bridge_dynamic_values);
  const uint64_t resumes = interp_bridge_resume_total();
  interp_bridge_rb_state_load(blob.data());
  EXPECT_EQ(s_lle_resume_pc24, 0x008034u);
  EXPECT_EQ(s_lle_master_deadline, 123456789u);
  EXPECT_EQ(s_apu_pending_master, 777u);
  EXPECT_EQ(s_bridge_dynamic_values[5].address, 0x004212u);
  EXPECT_EQ(s_bridge_dynamic_values[5].valid, 1);
  ASSERT_EQ(interp_bridge_resume_total(), resumes + 1);
  InterpResumeRecord r;
  ASSERT_TRUE(interp_bridge_resume_get(resumes, &r));
  EXPECT_STREQ(interp_bridge_resume_kind_name(r.kind), "restore");
  EXPECT_STREQ(interp_bridge_resume_site_name(r.site), "rollback");

  blob[0] = 'X';
  s_lle_resume_pc24 = 1;
  interp_bridge_rb_state_load(blob.data());
  EXPECT_EQ(s_lle_resume_pc24, 1u);
  interp_bridge_rb_state_load(nullptr);
  s_apu_pending_master = 0;
}

}  // namespace
