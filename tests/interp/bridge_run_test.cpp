// The interpreter run core: exits, bounces into native code, the step cap,
// pre-opcode hooks, and the bus bookkeeping of interpreted accesses.
#include <gtest/gtest.h>

#include "interp/interp_bridge.h"
#include "interp/interp_bridge_internal.h"
#include "interp/interp_tier.h"
#include "runtime/cpu_state.h"
#include "runtime/program_module.h"
#include "runtime/revoze_stack.h"
#include "runtime/revoze_toolkit.h"
#include "support/bridge_machine.h"

using namespace interp_bridge_detail;

namespace {

int s_native_calls = 0;
uint8_t s_native_pb = 0;
uint8_t s_native_hrv = 0;
bool s_native_saw_scheduler = false;
int s_native_result = 0;

// A native routine at $01:8000 entered by JSL: writes $7E:0050, returns with RTL
// (or reports s_native_result frames to unwind).
RVZ_BODY(far) {
  s_native_calls++;
  s_native_pb = cpu->PB;
  s_native_hrv = f.fs;
  s_native_saw_scheduler = interp_bridge_in_lle_scheduler();
  cpu_write8(cpu, 0x7E, 0x0050, uint8_t(0xC0 + s_native_calls));
  if (s_native_result) {
    RevozeStackPop();
    return s_native_result;
  }
  RVZ_RTL(0x8000);
}
RVZ_ROUTINE(far, 0x018000, M1X1)
const DispatchEntry kFarTable[] = {{0x009000, {nullptr, nullptr, nullptr, far_M1X1}, 0},
                                   {0x018000, {nullptr, nullptr, nullptr, far_M1X1}, 0}};

class BridgeRun : public ::testing::Test {
 protected:
  void SetUp() override {
    s_native_calls = 0;
    s_native_result = 0;
    s_native_saw_scheduler = false;
  }
  void TearDown() override {
    cpu_select_program(nullptr, 0, nullptr, 0);
    bridge_test_reset();
  }
};

TEST_F(BridgeRun, ReturnPastTheEntryFrameEndsTheRun) {
  // An RTS inside the run (from sub) continues; main's RTS leaves the run.
  BridgeMachine m(R"(
main:
  JSR sub
  LDA #$42
  STA $10
  RTS
sub:
  LDA #$01
  STA $11
  RTS
)");
  bridge_push_return(0x00C000, false);
  const uint16_t e = g_cpu.S;
  uint32_t exitPc = 0;
  EXPECT_EQ(interp_tier_run_call_frame(&g_cpu, m.label("main"), 0x00BFFF, 2, &exitPc), 0);
  EXPECT_EQ(g_cpu.S, e + 2);
  EXPECT_EQ(exitPc, 0x00C000u);
  EXPECT_EQ(g_ram[0x10], 0x42);
  EXPECT_EQ(g_ram[0x11], 0x01);
  EXPECT_EQ(g_cpu.A & 0xFF, 0x42);
  EXPECT_EQ(g_revoze_stack_top, 0);
}

TEST_F(BridgeRun, JslToANativeRoutineBouncesAndContinuesAfterTheCall) {
  BridgeMachine m(R"(
main:
  JSL $018000
after:
  STA $12
  RTL
)");
  cpu_select_program(kFarTable, 2, nullptr, 0);
  bridge_push_return(0x00C000, true);
  const uint64_t bounces = g_interp_bridge_bounces;
  const uint64_t edges = interp_bridge_edge_total();
  EXPECT_EQ(interp_bridge_run(&g_cpu, m.label("main")), 1);
  EXPECT_EQ(s_native_calls, 1);
  EXPECT_EQ(s_native_pb, 0x01);
  EXPECT_EQ(s_native_hrv, 3);
  EXPECT_FALSE(s_native_saw_scheduler);
  EXPECT_EQ(g_ram[0x50], 0xC1);
  EXPECT_EQ(g_ram[0x12], g_cpu.A & 0xFF);  // STA after the JSL ran
  EXPECT_EQ(g_cpu.S, 0x01FF);
  EXPECT_EQ(g_interp_bridge_bounces - bounces, 1u);
  // The bounce is recorded as an aot_call edge from the JSL.
  bool sawBounce = false;
  for (uint64_t i = edges; i < interp_bridge_edge_total(); i++) {
    InterpEdgeRecord e;
    ASSERT_TRUE(interp_bridge_edge_get(i, &e));
    if (e.kind == kEdgeAotCall && e.from == m.label("main") && e.to == 0x018000) sawBounce = true;
  }
  EXPECT_TRUE(sawBounce);
}

TEST_F(BridgeRun, IndirectJumpToANativeRoutineIsInterpreted) {
  // JMP ($A000,X) reaches $9000, which has a native routine: it is interpreted.
  // $A000 holds $9000; $9000: LDA #$77; STA $13; RTL.
  RomImage img;
  img.put16(0x00A000, 0x9000);
  img.put_bytes(0x009000, {0xA9, 0x77, 0x85, 0x13, 0x6B});
  BridgeMachine m(R"(
main:
  LDX #$00
  JMP ($A000,X)
)",
                  0x008000, img);
  cpu_select_program(kFarTable, 2, nullptr, 0);
  bridge_push_return(0x00C000, true);
  EXPECT_EQ(interp_bridge_run(&g_cpu, m.label("main")), 1);
  EXPECT_EQ(s_native_calls, 0);
  EXPECT_EQ(g_ram[0x13], 0x77);
}

TEST_F(BridgeRun, BounceExclusionsAndThePolicyKeepCallsInterpreted) {
  // $9000 in ROM: LDA #$31; STA $14; RTS. It also has a native routine.
  RomImage img;
  img.put_bytes(0x009000, {0xA9, 0x31, 0x85, 0x14, 0x60});
  BridgeMachine m(R"(
main:
  JSR $9000
  RTL
)",
                  0x008000, img);
  cpu_select_program(kFarTable, 2, nullptr, 0);
  const uint32_t excluded[] = {0x809000};  // bank bit 7 ignored
  interp_bridge_set_lle_bounce_exclusions(excluded, 1);
  bridge_push_return(0x00C000, true);
  EXPECT_EQ(interp_bridge_run(&g_cpu, m.label("main")), 1);
  EXPECT_EQ(s_native_calls, 0);
  EXPECT_EQ(g_ram[0x14], 0x31);

  uint32_t many[20];
  for (int i = 0; i < 20; i++) many[i] = 0x1000000u + uint32_t(i);
  interp_bridge_set_lle_bounce_exclusions(many, 20);
  EXPECT_EQ(s_lle_bounce_exclusion_count, 16);
  EXPECT_EQ(s_lle_bounce_exclusions[3], 3u);  // masked to 24 bits
  EXPECT_EQ(interp_bridge_set_scheduler_aot_policy(-5), -1);
  EXPECT_EQ(interp_bridge_set_scheduler_aot_policy(7), 1);
  EXPECT_EQ(interp_bridge_set_scheduler_aot_policy(0), 0);
}

TEST_F(BridgeRun, SpinningCodeGivesUpAtTheStepCap) {
  BridgeMachine m(R"(
main:
spin:
  BRA spin
)");
  bridge_push_return(0x00C000, false);
  const uint16_t e = g_cpu.S;
  const uint64_t steps = g_interp_bridge_steps;
  EXPECT_EQ(interp_tier_run_call_frame(&g_cpu, m.label("main"), 0x00BFFF, 2, nullptr), 0);
  EXPECT_EQ(g_cpu.S, e + 2);  // as if the callee had returned
  EXPECT_EQ(g_interp_bridge_steps - steps, uint64_t(kBridgeTestStepCap));
  EXPECT_EQ(interp_bridge_lle_resume_pc(), m.label("spin"));
  InterpResumeRecord r;
  ASSERT_TRUE(interp_bridge_resume_get(interp_bridge_resume_total() - 1, &r));
  EXPECT_STREQ(interp_bridge_resume_site_name(r.site), "step_cap");
  EXPECT_EQ(interp_step_cap(), kBridgeTestStepCap);
}

TEST_F(BridgeRun, NonLocalReturnFromABounceInANestedRunIsPassedOn) {
  // The native routine reports two frames to unwind; inside a nested run
  // (depth 2) the run returns n + 2, which the tier entry turns back into n.
  BridgeMachine m(R"(
main:
  JSL $018000
  RTL
)");
  cpu_select_program(kFarTable, 2, nullptr, 0);
  s_native_result = 2;
  s_interp_bridge_depth = 1;  // as if an outer run had bounced into compiled code
  bridge_push_return(0x00C000, true);
  EXPECT_EQ(interp_tier_dispatch(&g_cpu, m.label("main")), 2);
  s_interp_bridge_depth = 0;
  // At depth 1 the same run ends normally with 1, and the entry returns 0.
  g_cpu.S = 0x01FF;
  bridge_push_return(0x00C000, true);
  EXPECT_EQ(interp_tier_dispatch(&g_cpu, m.label("main")), 0);
}

uint32_t s_hook_pc = 0;
uint32_t s_hook_target = 0;
void redirect_hook(CpuState *cpu, uint32_t pc24) {
  s_hook_pc = pc24;
  cpu->A = 0x0066;
  interp_bridge_pre_opcode_redirect(s_hook_target);
}

TEST_F(BridgeRun, PreOpcodeHookMayChangeRegistersAndRedirect) {
  BridgeMachine m(R"(
main:
  LDA #$11       ; skipped by the hook's redirect
  STA $15
  RTL
target:
  STA $16
  RTL
)");
  s_hook_target = m.label("target");
  EXPECT_EQ(interp_bridge_add_pre_opcode_hook(0x808000, redirect_hook), 1);
  EXPECT_EQ(interp_bridge_add_pre_opcode_hook(0x808000, redirect_hook), 1);
  EXPECT_EQ(interp_bridge_add_pre_opcode_hook(0x808000, nullptr), 0);
  EXPECT_EQ(s_pre_opcode_hook_count, 1);
  bridge_push_return(0x00C000, true);
  EXPECT_EQ(interp_bridge_run(&g_cpu, 0x008000), 1);
  EXPECT_EQ(s_hook_pc, 0x008000u);
  EXPECT_EQ(g_ram[0x15], 0x00);
  EXPECT_EQ(g_ram[0x16], 0x66);
  interp_bridge_set_pre_opcode_hook(0, nullptr);
  EXPECT_EQ(s_pre_opcode_hook_count, 0);
}

class BridgeBus : public ::testing::Test {
 protected:
  void TearDown() override { bridge_test_reset(); }
  BridgeMachine m{"main:\n  RTS\n"};
};

TEST_F(BridgeBus, ReadsCountByTheKindOfAddress) {
  const uint64_t c0 = s_interp_continuous_read_epoch, i0 = s_interp_idle_live_epoch;
  const uint64_t v0 = s_interp_volatile_read_epoch, d0 = s_interp_dynamic_progress_epoch;
  g_ram[0x12] = 0x5A;
  EXPECT_EQ(bridge_bus_read(&g_cpu, 0x7E0012), 0x5A);
  EXPECT_EQ(s_interp_continuous_read_epoch, c0);
  EXPECT_EQ(s_interp_idle_live_epoch, i0);
  EXPECT_EQ(bridge_bus_read(&g_cpu, 0x000012), 0x5A);
  EXPECT_EQ(s_interp_continuous_read_epoch, c0 + 1);
  EXPECT_EQ(s_interp_idle_live_epoch, i0 + 1);
  s_idle_poll_now = 1;
  bridge_bus_read(&g_cpu, 0x000012);
  s_idle_poll_now = 0;
  EXPECT_EQ(s_interp_continuous_read_epoch, c0 + 2);
  EXPECT_EQ(s_interp_idle_live_epoch, i0 + 1);
  // Mapped ROM is not volatile; an unmapped register is.
  bridge_bus_read(&g_cpu, 0x008000);
  EXPECT_EQ(s_interp_volatile_read_epoch, v0);
  bridge_bus_read(&g_cpu, 0x004300);
  EXPECT_EQ(s_interp_volatile_read_epoch, v0 + 1);
  // The same value read twice from $4212 is progress only once.
  const uint64_t d1 = s_interp_dynamic_progress_epoch;
  bridge_bus_read(&g_cpu, 0x004212);
  bridge_bus_read(&g_cpu, 0x004212);
  EXPECT_EQ(s_interp_dynamic_progress_epoch, d1 + 1);
  EXPECT_GE(d1, d0);
}

TEST_F(BridgeBus, InstructionTimingCountsEveryAccess) {
  s_interp_bus_timing_active = 1;
  s_interp_bus_cycles = 0;
  s_interp_bus_master = 0;
  bridge_bus_read(&g_cpu, 0x004016);         // 12 clocks
  bridge_bus_read(&g_cpu, 0x7E0000);         // 8
  bridge_bus_write(&g_cpu, 0x002100, 0x80);  // 6
  s_interp_bus_timing_active = 0;
  EXPECT_EQ(s_interp_bus_cycles, 3u);
  EXPECT_EQ(s_interp_bus_master, 26u);
}

TEST_F(BridgeBus, WordAccessesTheBridgeServes) {
  const uint64_t w0 = g_interp_bridge_write_epoch;
  EXPECT_TRUE(bridge_bus_write_word(&g_cpu, 0x002140, 0x002141, 0x1234, false));
  EXPECT_EQ(g_interp_bridge_write_epoch, w0 + 1);
  EXPECT_FALSE(bridge_bus_write_word(&g_cpu, 0x002140, 0x002141, 0x1234, true));
  EXPECT_FALSE(bridge_bus_write_word(&g_cpu, 0x00FFFF, 0x000000, 0x1234, false));
  EXPECT_FALSE(bridge_bus_write_word(&g_cpu, 0x000010, 0x000011, 0x1234, false));
  EXPECT_FALSE(bridge_bus_write_word(&g_cpu, 0x402140, 0x402141, 0x1234, false));
  uint16_t w = 0;
  EXPECT_FALSE(bridge_bus_read_word(&g_cpu, 0x005FFF, 0x006000, &w));
  EXPECT_FALSE(bridge_bus_read_word(&g_cpu, 0x002140, 0x002142, &w));
  const uint64_t c0 = s_interp_continuous_read_epoch;
  EXPECT_TRUE(bridge_bus_read_word(&g_cpu, 0x004218, 0x004219, &w));
  EXPECT_EQ(s_interp_continuous_read_epoch, c0);  // joypad data is not a counted register
  EXPECT_TRUE(bridge_bus_read_word(&g_cpu, 0x004211, 0x004212, &w));
  EXPECT_EQ(s_interp_continuous_read_epoch, c0 + 1);
}

TEST_F(BridgeBus, IdlePollRegistry) {
  for (uint32_t i = 0; i < 8; i++) EXPECT_EQ(interp_bridge_set_idle_poll(0x008000 + i), 1);
  EXPECT_EQ(interp_bridge_set_idle_poll(0x809000), 0);
  EXPECT_EQ(interp_bridge_set_idle_poll(0x808000), 1);  // same low 23 bits as $00:8000
  EXPECT_EQ(s_idle_poll_count, 8);
  EXPECT_TRUE(is_idle_poll(0x808003));
  interp_bridge_clear_idle_polls();
  EXPECT_EQ(s_idle_poll_count, 0);
  EXPECT_FALSE(is_idle_poll(0x008000));
}

}  // namespace
