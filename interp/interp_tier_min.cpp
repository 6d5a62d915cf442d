// PROVISIONAL stand-in for the interpreter bridge and its tier entries. No
// interpreter exists yet: no deadline is ever reached, no bounce owner or
// paired bounce exists, and every run gives up at once (or returns what a test
// runner says). The result mappings are those of the real entries, so compiled
// callers see the same stack repair. The real bridge replaces this file.
#include "interp/interp_tier_min.h"

#include "interp/interp_bridge.h"
#include "interp/interp_tier.h"
#include "runtime/cpu_state.h"
#include "runtime/revoze_stack.h"

uint32_t g_interp_wlog_pc24 = 0;
InterpRecentDumpHook g_interp_recent_dump_hook = nullptr;

static InterpTierMinCall s_last{};
static InterpTierMinRunner s_runner = nullptr;

const InterpTierMinCall &interp_tier_min_last() {
  return s_last;
}
void interp_tier_min_reset() {
  s_last = InterpTierMinCall{};
}
void interp_tier_min_set_runner(InterpTierMinRunner runner) {
  s_runner = runner;
}

static void note(const char *entry, uint32_t target, uint32_t site, uint16_t s, uint8_t frameSize,
                 int kind) {
  const uint64_t calls = s_last.calls + 1;
  s_last = InterpTierMinCall{entry, target & 0xFFFFFF, site & 0xFFFFFF, s, frameSize, kind, calls};
}

static int run(CpuState *cpu, uint32_t start, uint16_t entryS) {
  return s_runner ? s_runner(cpu, start & 0xFFFFFF, entryS) : 0;
}

bool interp_bridge_lle_master_deadline_reached(CpuState *) {
  return false;
}
int interp_bridge_lle_yield_unwind(CpuState *cpu, uint32_t resumePc24) {
  cpu_take_tailcall_return_context(nullptr, nullptr);
  note("interp_bridge_lle_yield_unwind", resumePc24, resumePc24, cpu->S, 0, 0);
  return kInterpYieldSentinel;
}
bool interp_bridge_has_direct_paired_bounce() {
  return false;
}
bool interp_bridge_return_targets_owner(uint16_t, uint16_t) {
  return false;
}
bool interp_bridge_in_lle_scheduler() {
  return false;
}

int interp_tier_dispatch(CpuState *cpu, uint32_t target) {
  note("interp_tier_dispatch", target, target, cpu->S, 0, 0);
  const int r = run(cpu, target, cpu->S);
  return r < 2 ? 0 : r - 2;
}

int interp_tier_dispatch_balanced(CpuState *cpu, uint32_t start, uint32_t site, uint16_t entryS,
                                  uint8_t frameSize, int kind) {
  note("interp_tier_dispatch_balanced", start, site, entryS, frameSize, kind);
  const int r = run(cpu, start, entryS);
  if (r >= 2) return r - 2;
  if (r == 0) return cpu_unresolved_abandon_balanced(cpu, kind ? start : site, entryS, frameSize);
  if (uint16_t(entryS + frameSize) == cpu->S) return 0;
  const int k = cpu_resolve_post_return_skip(cpu->S);
  return k > 0 ? k : 0;
}

int interp_tier_dispatch_tail(CpuState *cpu, uint32_t target, uint32_t site, uint16_t entryS,
                              uint8_t frameSize) {
  if (cpu_interrupt_context_active() && frameSize == 0) {
    note("interp_tier_dispatch_interrupt", target, target, cpu->S, 0, 0);
    cpu_interrupt_context_enter();
    const int r = run(cpu, target, cpu->S);
    cpu_interrupt_context_leave();
    return r < 2 ? 0 : r - 2;
  }
  const int r = interp_tier_dispatch_balanced(cpu, target, site, entryS, frameSize, 0);
  s_last.entry = "interp_tier_dispatch_tail";
  return r;
}

int interp_tier_dispatch_popped_return(CpuState *cpu, uint32_t target, uint32_t site,
                                       uint16_t restoreS) {
  note("interp_tier_dispatch_popped_return", target, site, restoreS, 0, 0);
  const int r = run(cpu, target, cpu->S);
  if (r >= 2) return r - 2;
  if (r == 0) cpu->S = restoreS;
  return 0;
}

int interp_tier_dispatch_rewritten_return(CpuState *cpu, uint32_t target, uint32_t site) {
  const uint16_t s = cpu->S;
  note("interp_tier_dispatch_rewritten_return", target, site, s, 0, 0);
  const int r = run(cpu, target, s);
  if (r >= 2) return r - 2;
  if (r == 1) {
    const int k = cpu_resolve_post_return_skip(cpu->S);
    return k > 0 ? k : 1;
  }
  cpu->S = s;
  return 0;
}

int interp_tier_run_call_frame(CpuState *cpu, uint32_t target, uint32_t site, uint8_t frameSize,
                               uint32_t *exitPcOut) {
  const uint16_t e = cpu->S;
  note("interp_tier_run_call_frame", target, site, e, frameSize, 0);
  if (exitPcOut) *exitPcOut = 0;
  const int r = run(cpu, target, e);
  if (r >= 2) return r - 2;
  if (r == 1) {
    if (cpu->S == uint16_t(e + frameSize)) return 0;
    const int k = cpu_resolve_post_return_skip(cpu->S);
    return k > 0 ? k : 1;
  }
  cpu->S = uint16_t(e + frameSize);  // as if the callee had returned
  return 0;
}

int interp_tier_run_call(CpuState *cpu, uint32_t target, uint32_t site) {
  const int r = interp_tier_run_call_frame(cpu, target, site, 2, nullptr);
  s_last.entry = "interp_tier_run_call";
  return r;
}
