// Tier entries: where compiled code falls back to the interpreter. Each starts a
// plain interpreter run on the CPU state and turns the run's result (0 gave up,
// 1 normal end, n >= 3 non-local return) into the compiled-routine protocol: 0
// normal return, k >= 1 frames still to unwind, the yield sentinel while a yield
// unwind travels.
//
// Each entry that runs the interpreter reports its fallback site to the coverage
// capture before the run (pending) and the run's outcome after it.
#include "interp/interp_tier.h"

#include "interp/interp_bridge_internal.h"
#include "interp/tier2_capture.h"
#include "runtime/core_env.h"
#include "runtime/cpu_state.h"
#include "runtime/revoze_stack.h"
#include "runtime/wlog.h"

using namespace interp_bridge_detail;

namespace {

uint32_t s_tier_hits = 0;

uint32_t wlog_interp_target() {
  static const uint32_t target = [] {
    const char *v = core_env_text("VIDIDUDURAV_WLOG_INTERP_TARGET");
    return v ? uint32_t(strtoul(v, nullptr, 16) & 0xFFFFFF) : 0xBB8CB5u;
  }();
  return target;
}

// The fallback site a run is recorded under for coverage capture.
struct CoverageSite {
  uint32_t site;
  uint8_t kind;
};

// Entry mode: m << 1 | x, plus 4 in emulation mode.
uint8_t entry_mode(const CpuState *cpu) {
  return uint8_t(((cpu->m & 1) << 1 | (cpu->x & 1)) | ((cpu->e & 1) << 2));
}

int plain_run(CpuState *cpu, uint32_t start, uint16_t entryS, CoverageSite cov,
              uint32_t *firstPc = nullptr, uint32_t *exitPc = nullptr,
              bool interruptMode = false) {
  const uint32_t target = start & 0xFFFFFF;
  const uint32_t site = cov.site & 0xFFFFFF;
  const uint8_t mode = entry_mode(cpu);
  tier2_discover(site, target, mode, cov.kind, 1);
  RunArgs a;
  a.pc = target;
  a.entryS = entryS;
  a.firstPcOut = firstPc;
  a.exitPcOut = exitPc;
  a.interruptMode = interruptMode ? 1 : 0;
  const int r = interp_bridge_run_plain(cpu, a);
  const int outcome = (s_lle_unwind_active || s_lle_wai_yield) ? kTier2Yielded
                      : r != 0                                  ? kTier2Completed
                                                                : kTier2Bail;
  tier2_record(site, target, mode, cov.kind, outcome);
  return r;
}

// A balanced or tail dispatch of the configured address runs inside a write-log scope.
int scoped_run(CpuState *cpu, uint32_t start, uint16_t entryS, CoverageSite cov,
               uint32_t *firstPc) {
  if ((start & 0xFFFFFF) != wlog_interp_target()) {
    return plain_run(cpu, start, entryS, cov, firstPc);
  }
  wlog_scope_enter("interp:scoped_target");
  const int r = plain_run(cpu, start, entryS, cov, firstPc);
  wlog_scope_exit();
  return r;
}

bool unwinding() {
  return s_lle_unwind_active != 0;
}

// A return that left S somewhere other than where the caller expects it: the
// frames it passed are unwound by the count of the post-return skip.
int post_return_skip_or(CpuState *cpu, int fallback) {
  const int k = cpu_resolve_post_return_skip(cpu->S);
  return k > 0 ? k : fallback;
}

// Yield back to the interpreter run that owns the bounce instead of nesting a
// run, when the compiled frames above it are a direct pairing.
bool rewritten_return_yields(CpuState *cpu) {
  if (s_interp_bounce_owner_depth <= 0) return false;
  const int b = s_interp_bounce_revoze_base;
  const int t = g_revoze_stack_top;
  if (b < 0) return true;
  for (int i = b + 1; i < t; i++) {
    if (g_cpu_entry_s[i] != g_cpu_entry_s[b]) return false;
  }
  return b == 0 || !s_interp_owner_exit_valid || s_interp_owner_is_scheduler ||
         int16_t(uint16_t(cpu->S - s_interp_owner_exit_s)) <= 0;
}

}  // namespace

uint32_t interp_tier_hit_count() {
  return s_tier_hits;
}

void interp_tier_reset_hit_count() {
  s_tier_hits = 0;
}

int interp_tier_dispatch(CpuState *cpu, uint32_t target) {
  s_tier_hits++;
  const int r = plain_run(cpu, target, cpu->S, {target, kTier2IndirectDispatch});
  if (unwinding()) return kInterpYieldSentinel;
  return r < 2 ? 0 : r - 2;
}

int interp_tier_dispatch_balanced(CpuState *cpu, uint32_t start, uint32_t site, uint16_t entryS,
                                  uint8_t frameSize, int kind) {
  s_tier_hits++;
  uint32_t firstPc = 0;
  const int r = scoped_run(cpu, start, entryS, {site, uint8_t(kind)}, &firstPc);
  if (unwinding()) return kInterpYieldSentinel;
  if (r >= 2) return r - 2;
  if (r == 0) {
    return cpu_unresolved_abandon_balanced(cpu, (kind ? start : site) & 0xFFFFFF, entryS,
                                           frameSize);
  }
  if (uint16_t(entryS + frameSize) == cpu->S) return 0;
  return post_return_skip_or(cpu, 0);
}

int interp_tier_dispatch_tail(CpuState *cpu, uint32_t target, uint32_t site, uint16_t entryS,
                              uint8_t frameSize) {
  if (s_interp_bounce_owner_depth > 0) return interp_bridge_lle_yield_unwind(cpu, target);
  if (cpu_interrupt_context_active() && frameSize == 0) {
    return interp_tier_dispatch_interrupt(cpu, target);
  }
  return interp_tier_dispatch_balanced(cpu, target, site, entryS, frameSize, 0);
}

int interp_tier_dispatch_tail_ex(CpuState *cpu, uint32_t target, uint32_t site, uint16_t entryS,
                                 uint8_t frameSize, int kind) {
  if (s_interp_bounce_owner_depth > 0) return interp_bridge_lle_yield_unwind(cpu, target);
  if (frameSize != 0 || !cpu_interrupt_context_active()) {
    return interp_tier_dispatch_balanced(cpu, target, site, entryS, frameSize, kind);
  }
  return interp_tier_dispatch_interrupt(cpu, target);
}

int interp_tier_dispatch_interrupt(CpuState *cpu, uint32_t target) {
  cpu_interrupt_context_enter();
  s_tier_hits++;
  const int r = plain_run(cpu, target, cpu->S, {target, kTier2IndirectDispatch}, nullptr,
                          nullptr, true);
  int result;
  if (r < 2) {
    result = unwinding() ? kInterpYieldSentinel : 0;
  } else {
    result = r - 2;
  }
  cpu_interrupt_context_leave();
  return result;
}

int interp_tier_dispatch_popped_return(CpuState *cpu, uint32_t target, uint32_t site,
                                       uint16_t restoreS) {
  s_tier_hits++;
  const int r = plain_run(cpu, target, cpu->S, {site, kTier2IndirectDispatch});
  if (unwinding()) return kInterpYieldSentinel;
  if (r >= 2) return r - 2;
  if (r == 0) cpu->S = restoreS;
  return 0;
}

int interp_tier_dispatch_rewritten_return(CpuState *cpu, uint32_t target, uint32_t site) {
  if (rewritten_return_yields(cpu)) return interp_bridge_lle_yield_unwind(cpu, target);
  s_tier_hits++;
  const uint16_t s = cpu->S;
  const int r = plain_run(cpu, target, s, {site, kTier2IndirectDispatch});
  if (unwinding()) return kInterpYieldSentinel;
  if (r >= 2) return r - 2;
  if (r == 1) return post_return_skip_or(cpu, 1);
  cpu->S = s;
  return 0;
}

int interp_tier_run_call_frame(CpuState *cpu, uint32_t target, uint32_t site, uint8_t frameSize,
                               uint32_t *exitPcOut) {
  s_tier_hits++;
  const uint16_t e = cpu->S;
  uint32_t firstPc = 0;
  const int r = plain_run(cpu, target, e, {site, kTier2IndirectDispatch}, &firstPc, exitPcOut);
  if (unwinding()) return kInterpYieldSentinel;
  if (r >= 2) return r - 2;
  if (r == 1) {
    if (cpu->S == uint16_t(e + frameSize)) return 0;
    return post_return_skip_or(cpu, 1);
  }
  cpu->S = uint16_t(e + frameSize);  // as if the callee had returned
  return 0;
}

int interp_tier_run_call(CpuState *cpu, uint32_t target, uint32_t site) {
  return interp_tier_run_call_frame(cpu, target, site, 2, nullptr);
}

int interp_tier_dispatch_bank_miss(CpuState *cpu, uint32_t site, uint16_t entryS,
                                   uint8_t frameSize) {
  s_tier_hits++;
  const int r = plain_run(cpu, site, entryS, {site, kTier2BankMiss});
  if (unwinding()) return kInterpYieldSentinel;
  if (r >= 2) return r - 2;
  if (r == 1) return 0;
  return cpu_unresolved_abandon_balanced(cpu, site & 0xFFFFFF, entryS, frameSize);
}
