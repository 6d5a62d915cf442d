#include "support/bridge_machine.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "interp/interp_bridge.h"
#include "interp/interp_bridge_internal.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/program_module.h"
#include "runtime/revoze_stack.h"

namespace {
struct LowerStepCap {
  LowerStepCap() { setenv("VIDIDUDURAV_INTERP_STEP_CAP", "20000", 0); }
} s_lower_step_cap;
}  // namespace

BridgeMachine::BridgeMachine(const std::string &source, uint32_t origin, RomImage image, int board)
    : asm_(origin) {
  const bool ok = asm_.assemble(source) && asm_.finish();
  EXPECT_TRUE(ok) << asm_.error();
  image.put_bytes(origin, asm_.bytes());
  console_ = std::make_unique<ConsoleFixture>(image, board);
  g_cpu.e = 0;
  g_cpu.S = 0x01FF;
  cpu_p_from_flags(&g_cpu);
  bridge_test_reset();
}

void bridge_test_reset() {
  using namespace interp_bridge_detail;
  interp_bridge_reset_after_abandon();
  interp_bridge_set_master_deadline(0);
  s_lle_resume_pc24 = 0;
  s_lle_wai_yield = 0;
  s_lle_quiescent_yield = 0;
  s_apu_pending_master = 0;
  interp_bridge_clear_idle_polls();
  interp_bridge_set_pre_opcode_hook(0, nullptr);
  interp_bridge_set_lle_bounce_exclusions(nullptr, 0);
  interp_bridge_set_scheduler_aot_policy(-1);
  cpu_select_program(nullptr, 0, nullptr, 0);
  vexal_refresh_state_set(0, 0);
  WatchdogFrameStart();
}

void bridge_push_return(uint32_t ret24, bool jsl) {
  const uint16_t addr = uint16_t(ret24 - 1);
  if (jsl) {
    cpu_write8(&g_cpu, 0, g_cpu.S, uint8_t(ret24 >> 16));
    g_cpu.S--;
  }
  cpu_write8(&g_cpu, 0, g_cpu.S, uint8_t(addr >> 8));
  g_cpu.S--;
  cpu_write8(&g_cpu, 0, g_cpu.S, uint8_t(addr));
  g_cpu.S--;
}
