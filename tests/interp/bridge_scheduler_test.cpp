// The scheduler and the cooperative-yield protocol: a synthetic game whose main
// loop at $00:8034 waits on $0012, driven frame by frame; deadline and yield
// unwinds through native frames and tier entries; the state after a watchdog
// abandon; the rollback blob.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstring>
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
#include "support/bridge_machine.h"
#include "support/revoze_contract.h"

using namespace interp_bridge_detail;

namespace {

#define BLOCK(addr, cycles)                                    \
  do {                                                         \
    int ret_;                                                  \
    if (contract_block(cpu, addr, cycles, &ret_)) return ret_; \
  } while (0)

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
int router_body(CpuState *cpu) {
  ContractFrame f = contract_enter(cpu);
  BLOCK(0x018000, 20);
  s_router_saw_scheduler = interp_bridge_in_lle_scheduler();
  s_router_apu_driving = g_interp_apu_driving;
  cpu_write8(cpu, 0, 0x21, uint8_t(cpu_read8(cpu, 0, 0x21) + 1));
  return contract_return(cpu, f, true, 0x018010);
}
int router_M1X1(CpuState *cpu) {
  return contract_wrapper(cpu, "router_M1X1", 0x018000, router_body);
}

// A native routine whose blocks run until the deadline passes.
int slow_body(CpuState *cpu) {
  ContractFrame f = contract_enter(cpu);
  for (uint32_t i = 0; i < 1000; i++) BLOCK(0x019000 + i, 100);
  return contract_return(cpu, f, true, 0x019FFF);
}
int slow_M1X1(CpuState *cpu) {
  return contract_wrapper(cpu, "slow_M1X1", 0x019000, slow_body);
}

// A native routine that calls $00:A000, which has no native variant (so a
// nested interpreter run starts there); $A000 calls slow.
int caller_body(CpuState *cpu) {
  ContractFrame f = contract_enter(cpu);
  BLOCK(0x01A000, 4);
  int ret;
  if (contract_call(cpu, 0x00A000, 0x01A003, true, &ret)) return ret;
  cpu_write8(cpu, 0, 0x22, 0xEE);  // not reached when the call unwinds
  return contract_return(cpu, f, true, 0x01A004);
}
int caller_M1X1(CpuState *cpu) {
  return contract_wrapper(cpu, "caller_M1X1", 0x01A000, caller_body);
}

jmp_buf s_abandon;
int abandon_body(CpuState *) {
  longjmp(s_abandon, 1);
}
int abandon_M1X1(CpuState *cpu) {
  return contract_wrapper(cpu, "abandon_M1X1", 0x01B000, abandon_body);
}

// Arms an unwind no run consumes, then returns normally.
int stray_body(CpuState *cpu) {
  ContractFrame f = contract_enter(cpu);
  interp_bridge_lle_yield_unwind(cpu, 0x00DEAD);
  return contract_return(cpu, f, true, 0x01C000);
}
int stray_M1X1(CpuState *cpu) {
  return contract_wrapper(cpu, "stray_M1X1", 0x01C000, stray_body);
}

// Calls $00:A100 (no native code), which ends the frame by jumping back to the
// main loop from inside the nested run.
int handoff_body(CpuState *cpu) {
  ContractFrame f = contract_enter(cpu);
  BLOCK(0x01D000, 4);
  int ret;
  if (contract_call(cpu, 0x00A100, 0x01D003, true, &ret)) return ret;
  cpu_write8(cpu, 0, 0x23, 0xEE);  // not reached: the call unwinds
  return contract_return(cpu, f, true, 0x01D004);
}
int handoff_M1X1(CpuState *cpu) {
  return contract_wrapper(cpu, "handoff_M1X1", 0x01D000, handoff_body);
}

#define ROW(pc, fn) \
  { pc, {nullptr, nullptr, nullptr, fn}, 0 }
const DispatchEntry kTable[] = {ROW(0x018000, router_M1X1), ROW(0x019000, slow_M1X1),
                                ROW(0x01A000, caller_M1X1), ROW(0x01B000, abandon_M1X1),
                                ROW(0x01C000, stray_M1X1),  ROW(0x01D000, handoff_M1X1)};
constexpr uint32_t kRows = sizeof kTable / sizeof kTable[0];

class BridgeScheduler : public ::testing::Test {
 protected:
  void SetUp() override {
    cpu_select_program(kTable, kRows, nullptr, 0);
    contract_set_table(kTable, kRows);
  }
  void TearDown() override {
    contract_set_table(nullptr, 0);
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
