// Tier entries: how each maps an interpreter run's result (gave up, normal end,
// non-local return, yield) onto the compiled-routine protocol.
#include <gtest/gtest.h>

#include "interp/interp_bridge.h"
#include "interp/interp_bridge_internal.h"
#include "interp/interp_tier.h"
#include "runtime/cpu_state.h"
#include "runtime/revoze_stack.h"
#include "support/bridge_machine.h"

using namespace interp_bridge_detail;

namespace {

const char *kCode = R"(
store_rts:
  LDA #$42
  STA $10
  RTS
two_up:          ; drops its JSR return address, returns from its caller (RTL)
  PLA
  PLA
  RTL
spin:
  BRA spin
handler:
  LDA #$24
  STA $11
  RTI
)";

class BridgeTier : public ::testing::Test {
 protected:
  void TearDown() override { bridge_test_reset(); }
  BridgeMachine m{kCode};
};

TEST_F(BridgeTier, CallFrameReturnsNormally) {
  bridge_push_return(0x00C000, false);
  const uint16_t e = g_cpu.S;
  EXPECT_EQ(interp_tier_run_call_frame(&g_cpu, m.label("store_rts"), 0x00BFFF, 2, nullptr), 0);
  EXPECT_EQ(g_cpu.S, e + 2);
  EXPECT_EQ(g_ram[0x10], 0x42);
  g_cpu.S = 0x01FF;
  bridge_push_return(0x00C000, false);
  EXPECT_EQ(interp_tier_run_call(&g_cpu, m.label("store_rts"), 0x00BFFF), 0);
}

TEST_F(BridgeTier, CallFrameReturningPastItsCallerUnwindsByThePostReturnSkip) {
  // Frames [F0, F1, F2]: F2 (innermost) made the call; F0 was entered at S
  // $01E8 by a JSL, so an RTL that leaves S at $01EB returns from F0.
  RevozeStackPush("F0");
  RevozeStackPush("F1");
  RevozeStackPush("F2");
  g_cpu_entry_s[0] = 0x01E8;
  g_cpu_entry_return_frame[0] = 3;
  g_cpu_entry_s[1] = 0x01E4;
  g_cpu_entry_return_frame[1] = 3;
  g_cpu.S = 0x01E8;
  bridge_push_return(0x00C000, false);  // the call's own return address
  EXPECT_EQ(interp_tier_run_call_frame(&g_cpu, m.label("two_up"), 0x00BFFF, 2, nullptr), 2);
  EXPECT_EQ(g_cpu.S, 0x01EB);
  // With nothing to resolve the entry still reports one frame to unwind.
  g_cpu_entry_s_valid[0] = 0;
  g_cpu.S = 0x01E8;
  bridge_push_return(0x00C000, false);
  EXPECT_EQ(interp_tier_run_call_frame(&g_cpu, m.label("two_up"), 0x00BFFF, 2, nullptr), 1);
  revoze_stack_reset();
}

TEST_F(BridgeTier, RunsThatGiveUpRepairTheStack) {
  bridge_push_return(0x00C000, true);
  const uint16_t e = g_cpu.S;
  EXPECT_EQ(interp_tier_run_call_frame(&g_cpu, m.label("spin"), 0x00BFFF, 3, nullptr), 0);
  EXPECT_EQ(g_cpu.S, e + 3);

  g_cpu.S = 0x01F0;
  EXPECT_EQ(interp_tier_dispatch_popped_return(&g_cpu, m.label("spin"), 0x009000, 0x01F5), 0);
  EXPECT_EQ(g_cpu.S, 0x01F5);

  g_cpu.S = 0x01E0;
  EXPECT_EQ(interp_tier_dispatch_rewritten_return(&g_cpu, m.label("spin"), 0x009000), 0);
  EXPECT_EQ(g_cpu.S, 0x01E0);

  // Balanced and bank-miss dispatches hand the stack to the abandon record.
  const uint64_t abandons = g_unresolved_abandon_total;
  g_cpu.S = 0x01D0;
  EXPECT_EQ(interp_tier_dispatch_balanced(&g_cpu, m.label("spin"), 0x009000, 0x01D0, 2, 0), 0);
  EXPECT_EQ(g_cpu.S, 0x01D2);
  EXPECT_EQ(interp_tier_dispatch_bank_miss(&g_cpu, m.label("spin"), 0x01C0, 3), 0);
  EXPECT_EQ(g_cpu.S, 0x01C3);
  EXPECT_EQ(g_unresolved_abandon_total - abandons, 2u);
  EXPECT_EQ(interp_tier_dispatch(&g_cpu, m.label("spin")), 0);
}

TEST_F(BridgeTier, BalancedDispatchThatReturnsWhereExpected) {
  bridge_push_return(0x00C000, false);
  const uint16_t s = g_cpu.S;
  const uint32_t hits = interp_tier_hit_count();
  EXPECT_EQ(interp_tier_dispatch_balanced(&g_cpu, m.label("store_rts"), 0x009000, s, 2, 0), 0);
  EXPECT_EQ(g_cpu.S, s + 2);
  EXPECT_EQ(interp_tier_hit_count() - hits, 1u);
  // The tail entry outside any bounce and interrupt context is the same.
  g_cpu.S = 0x01FF;
  bridge_push_return(0x00C000, false);
  EXPECT_EQ(interp_tier_dispatch_tail(&g_cpu, m.label("store_rts"), 0x009000, g_cpu.S, 2), 0);
  EXPECT_EQ(interp_tier_dispatch_tail_ex(&g_cpu, m.label("store_rts"), 0x009000, g_cpu.S, 0, 1), 0);
}

TEST_F(BridgeTier, InterruptHandlerRunsUntilItsRti) {
  // The interrupt frame as the console pushes it: PB, PC, P.
  cpu_write8(&g_cpu, 0, g_cpu.S--, 0x00);
  cpu_write8(&g_cpu, 0, g_cpu.S--, 0xC0);
  cpu_write8(&g_cpu, 0, g_cpu.S--, 0x00);
  cpu_write8(&g_cpu, 0, g_cpu.S--, 0x30);
  cpu_interrupt_context_enter();
  // A frame-size-0 tail jump inside an interrupt context goes to the interrupt entry.
  EXPECT_EQ(interp_tier_dispatch_tail(&g_cpu, m.label("handler"), 0x009000, g_cpu.S, 0), 0);
  EXPECT_EQ(g_ram[0x11], 0x24);
  EXPECT_EQ(g_cpu.S, 0x01FF);
  EXPECT_TRUE(cpu_interrupt_context_active());  // the entry left the outer context as it was
  cpu_interrupt_context_leave();
  EXPECT_FALSE(cpu_interrupt_context_active());
}

TEST_F(BridgeTier, RewrittenReturnYieldsToADirectlyPairedBounce) {
  s_interp_bounce_owner_depth = 1;
  s_interp_bounce_revoze_base = 0;
  s_interp_owner_exit_valid = 1;
  s_interp_owner_exit_s = 0x01F0;
  g_cpu.S = 0x01F2;
  // b = 0: yield without interpreting.
  EXPECT_EQ(interp_tier_dispatch_rewritten_return(&g_cpu, m.label("store_rts"), 0x009000),
            kInterpYieldSentinel);
  EXPECT_EQ(g_ram[0x10], 0);
  EXPECT_EQ(s_lle_unwind_pc24, m.label("store_rts"));
  clear_unwind();
  // A deeper base whose frames differ: the return is interpreted in a nested run.
  RevozeStackPush("outer");
  RevozeStackPush("mid");
  RevozeStackPush("inner");
  g_cpu_entry_s[1] = 0x01E0;
  g_cpu_entry_s[2] = 0x01DC;
  s_interp_bounce_revoze_base = 1;
  g_cpu.S = 0x01F8;
  bridge_push_return(0x00C000, false);
  EXPECT_EQ(interp_tier_dispatch_rewritten_return(&g_cpu, m.label("store_rts"), 0x009000), 1);
  EXPECT_EQ(g_ram[0x10], 0x42);
  revoze_stack_reset();
}

}  // namespace
