// The game's reset, NMI and IRQ handlers run in the interpreter from their
// console addresses (for images whose own code must run, see
// velna_interpret_only).
#include <cstdio>
#include <cstdlib>

#include "game/velna_rtl.h"
#include "interp/interp_bridge.h"
#include "runtime/battery_save.h"
#include "runtime/rtl_game.h"
#include "runtime/cpu_state.h"
#include "runtime/revoze_stack.h"

bool velna_interpret_only() {
  static const bool on = [] {
    const char *v = getenv("VIDIDUDURAV_INTERPRET_ONLY");
    return v && v[0] && v[0] != '0';
  }();
  return on;
}

namespace {
constexpr uint32_t kResetPc = 0x008000;
constexpr uint32_t kNmiPc = 0x0080C9;
constexpr uint32_t kIrqPc = 0x0082D8;
constexpr uint32_t kMainLoopPc = 0x8034;
constexpr uint16_t kMainLoopWait = 0x0012;

int run_handler(CpuState *cpu, uint32_t pc) {
  const uint8_t hrv = cpu->hrv;
  cpu->hrv = 0;
  cpu_interrupt_context_enter();
  const int r = interp_bridge_run_interrupt(cpu, pc);
  cpu_interrupt_context_leave();
  cpu->hrv = hrv;
  return r;
}
}  // namespace

// The reset routine runs until it enters the main loop at $00:8034 (the wait
// byte is 0 in the cleared work RAM, so the scheduler stops there).
int VelnaInterpretedReset(CpuState *cpu) {
  return interp_bridge_run_scheduler(cpu, kResetPc, kMainLoopPc, kMainLoopWait);
}

// The caller has pushed the interrupt frame; RTI ends the run.
int VelnaInterpretedNmi(CpuState *cpu) {
  return run_handler(cpu, kNmiPc);
}

// The caller saves and restores the whole CPU state; the frame RTI pops is
// pushed here.
int VelnaInterpretedIrq(CpuState *cpu) {
  cpu_p_from_flags(cpu);
  VelnaPushInterruptFrame(cpu);
  return run_handler(cpu, kIrqPc);
}
