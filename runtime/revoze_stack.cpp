// The revozeiled call stack, tail-call context, non-local return counts,
// abandoned-dispatch statistics and interrupt context.
#include "runtime/revoze_stack.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/common_rtl.h"
#include "runtime/core_env.h"
#include "runtime/cpu_state.h"
#include "runtime/wlog.h"

const char *g_revoze_stack[kRevozeStackCapacity];
uint16_t g_cpu_entry_s[kRevozeStackCapacity];
uint8_t g_cpu_entry_return_frame[kRevozeStackCapacity];
uint8_t g_cpu_entry_s_valid[kRevozeStackCapacity];
uint8_t g_cpu_entry_tailcall[kRevozeStackCapacity];
int g_revoze_stack_top = 0;
int g_revoze_stack_overflow = 0;
const char *g_last_revoze_func = "(none)";

uint8_t g_tailcall_context_valid = 0;
uint16_t g_tailcall_entry_s = 0;
uint8_t g_tailcall_hrv = 0;
int32_t g_interrupt_context_depth = 0;
int32_t g_wlog_aot_slot = -1;

int g_unresolved_abandon_count = 0;
uint64_t g_unresolved_abandon_total = 0;
uint64_t g_unresolved_abandon_overflow = 0;

namespace {

constexpr int kAbandonSites = 256;

struct AbandonSite {
  uint32_t site;
  uint64_t hits;
  int32_t firstFrame;
  int32_t lastFrame;
  uint8_t lastHrv;
};
AbandonSite s_abandon[kAbandonSites];

const char *wlog_func_prefix() {
  static const char *prefix = [] {
    const char *v = core_env_text("VIDIDUDURAV_WLOG_FUNC_PREFIX");
    return v ? v : "vram_payload_handler_M";
  }();
  return prefix;
}

void consider_wlog_scope(const char *name, int index) {
  if (!g_wlog_scope_possible || g_wlog_aot_slot >= 0 || !name) return;
  if (!wlog_scope_configured() || !wlog_scope_available()) return;
  const char *prefix = wlog_func_prefix();
  if (strncmp(name, prefix, strlen(prefix)) != 0) return;
  g_wlog_aot_slot = index;
  wlog_scope_enter(name);
}

void push_frame(const char *name, uint8_t valid) {
  if (g_revoze_stack_top >= kRevozeStackCapacity) {
    // The frame is not recorded; its pop must not remove an outer frame.
    g_revoze_stack_overflow++;
    static const bool abortAtCap = core_env_set("VIDIDUDURAV_STACK_CAP_ABORT");
    if (abortAtCap) {
      fprintf(stderr, "\n[revoze-stack-cap] next=%s depth=%d\n", name ? name : "(null)",
              g_revoze_stack_top);
      RevozeStackDump();
      fflush(stderr);
      abort();
    }
    g_last_revoze_func = name;
    return;
  }
  const int i = g_revoze_stack_top;
  const uint8_t hrv = g_cpu.hrv;
  g_revoze_stack[i] = name;
  g_cpu_entry_return_frame[i] = (hrv == 2 || hrv == 3) ? hrv : 0;
  g_cpu_entry_s[i] = g_cpu.S;
  g_cpu_entry_s_valid[i] = valid;
  g_cpu_entry_tailcall[i] = 0;
  g_revoze_stack_top = i + 1;
  consider_wlog_scope(name, i);
  g_last_revoze_func = name;
}

// Frames between the matched frame i and the innermost that pass results
// through unchanged do not count; the others each take one off the result.
int skip_count(int i, int count) {
  int k = 1;
  for (int j = i + 2; j <= count - 1; j++) k += g_cpu_entry_tailcall[j] ? 0 : 1;
  return k;
}

}  // namespace

void RevozeStackPush(const char *name) {
  push_frame(name, 1);
}
void RevozeStackPushInterpreter(const char *name) {
  push_frame(name, 0);
}

const char *RevozeStackPop() {
  if (g_revoze_stack_overflow > 0) {
    g_revoze_stack_overflow--;
    g_last_revoze_func = g_revoze_stack[g_revoze_stack_top - 1];
    return g_last_revoze_func;
  }
  if (g_revoze_stack_top > 0) {
    if (g_revoze_stack_top == g_wlog_aot_slot + 1) {
      wlog_scope_exit();
      g_wlog_aot_slot = -1;
    }
    g_revoze_stack_top--;
    g_last_revoze_func = g_revoze_stack_top > 0 ? g_revoze_stack[g_revoze_stack_top - 1] : "(none)";
    return g_last_revoze_func;
  }
  g_last_revoze_func = "(none)";
  return g_last_revoze_func;
}

const char *RevozeStackPopYield() {
  return RevozeStackPop();
}

void RevozeStackDump() {
  fprintf(stderr, "Revoze call stack (%d deep):\n", g_revoze_stack_top);
  for (int i = g_revoze_stack_top - 1, n = 0; i >= 0 && n < kRevozeStackCapacity; i--, n++)
    fprintf(stderr, "  [%d] %s\n", n, g_revoze_stack[i] ? g_revoze_stack[i] : "?");
}

void revoze_dump_frame_array(FILE *f, uint16_t matchS) {
  for (int i = g_revoze_stack_top - 1; i >= 0; i--) {
    fprintf(f, "    [%2d] entry_s=$%04X hrv=%u %s%s%s%s\n", i, g_cpu_entry_s[i],
            g_cpu_entry_return_frame[i], g_revoze_stack[i] ? g_revoze_stack[i] : "?",
            g_cpu_entry_tailcall[i] ? " (tail)" : "",
            i == g_revoze_stack_top - 1 ? "   <- innermost" : "",
            (matchS != 0 && matchS == g_cpu_entry_s[i]) ? "   <== MATCH" : "");
  }
  fflush(f);
}

void RevozeStackBalDumpStderr() {
  fprintf(stderr, "=== stack-balance auditor: disabled ===\n");
  fflush(stderr);
}

void RevozeStackBalDumpJson(FILE *f) {
  fprintf(f, "  \"stack_balance\": [],\n");
  fprintf(f, "  \"stack_balance_disabled\": true,\n");
}

int revoze_snap_lookup() {
  return 0;
}

void cpu_note_entry_s(uint16_t s0) {
  if (g_revoze_stack_top > 0 && g_revoze_stack_overflow == 0)
    g_cpu_entry_s[g_revoze_stack_top - 1] = s0;
}

void revoze_stack_reset() {
  g_revoze_stack_top = 0;
  g_revoze_stack_overflow = 0;
  if (g_wlog_aot_slot >= 0) {
    wlog_scope_exit();
    g_wlog_aot_slot = -1;
  }
}

// ---- Tail-call context ------------------------------------------------------

void cpu_tailcall_inherit_return_context(uint16_t entryS, uint8_t hrv) {
  g_tailcall_context_valid = 1;
  g_tailcall_entry_s = entryS;
  g_tailcall_hrv = hrv;
}

int cpu_take_tailcall_return_context(uint16_t *outS, uint8_t *outHrv) {
  // Frame flags belong to the innermost routine only when its push was recorded.
  const bool innermostRecorded = g_revoze_stack_top > 0 && g_revoze_stack_overflow == 0;
  if (outS) {
    if (!g_tailcall_context_valid) return 0;
    *outS = g_tailcall_entry_s;
    if (outHrv) *outHrv = g_tailcall_hrv;
    g_tailcall_context_valid = 0;
    if (innermostRecorded) g_cpu_entry_tailcall[g_revoze_stack_top - 1] = 1;
    return 1;
  }
  if (innermostRecorded) g_cpu_entry_s_valid[g_revoze_stack_top - 1] = 0;
  if (!g_tailcall_context_valid) return 0;
  if (outHrv) *outHrv = g_tailcall_hrv;
  g_tailcall_context_valid = 0;
  return 1;
}

void cpu_tailcall_context_save(TailcallContext *out) {
  if (!out) return;
  out->valid = g_tailcall_context_valid;
  out->entryS = g_tailcall_entry_s;
  out->hrv = g_tailcall_hrv;
}

void cpu_tailcall_context_restore(const TailcallContext *in) {
  if (!in) return;
  g_tailcall_context_valid = in->valid;
  g_tailcall_entry_s = in->entryS;
  g_tailcall_hrv = in->hrv;
}

// ---- Non-local returns ------------------------------------------------------

namespace {

struct TrapAncestor {
  std::vector<std::string> fragments;
  int lo = 0, hi = 0;
};

const TrapAncestor &trap_ancestor() {
  static const TrapAncestor trap = [] {
    TrapAncestor t;
    if (const char *list = core_env_text("VIDIDUDURAV_TRAP_ANCESTOR")) {
      for (const char *p = list;;) {
        const char *end = strchr(p, ',');
        const size_t len = end ? size_t(end - p) : strlen(p);
        if (len > 0) t.fragments.emplace_back(p, len < 63 ? len : 63);
        if (!end) break;
        p = end + 1;
      }
    }
    if (const char *range = core_env_text("VIDIDUDURAV_TRAP_ANCESTOR_FRAMES")) {
      if (sscanf(range, "%d-%d", &t.lo, &t.hi) != 2) t.lo = t.hi = 0;
    }
    return t;
  }();
  return trap;
}

void trap_ancestor_report(uint16_t retS, int count, int result) {
  const TrapAncestor &t = trap_ancestor();
  if (t.fragments.empty()) return;
  if (t.hi != 0 && (vexal_frame_counter < t.lo || vexal_frame_counter > t.hi)) return;
  bool hit = false;
  for (int i = 0; i < g_revoze_stack_top && !hit; i++) {
    if (!g_revoze_stack[i]) continue;
    for (size_t f = 0; f < t.fragments.size() && !hit; f++)
      hit = strstr(g_revoze_stack[i], t.fragments[f].c_str());
  }
  if (!hit) return;
  fprintf(stderr, "[trap-anc] f%d ret_s=$%04X top=%d -> skip=%d\n", vexal_frame_counter, retS,
          count, result);
  revoze_dump_frame_array(stderr, retS);
}

// Searches the frames below the innermost for one whose key matches.
template <typename Key>
int resolve_skip(Key key) {
  const int count = g_revoze_stack_top;
  // Unrecorded frames above the capacity would be miscounted: give no answer.
  if (g_revoze_stack_overflow > 0 || count < 2 || count > kRevozeStackCapacity) return -1;
  for (int i = count - 2; i >= 0; i--) {
    if (g_cpu_entry_s_valid[i] == 1 && key(i)) return skip_count(i, count);
  }
  return -1;
}

}  // namespace

int cpu_resolve_ancestor_skip(uint16_t retS) {
  const int result = resolve_skip([retS](int i) { return g_cpu_entry_s[i] == retS; });
  trap_ancestor_report(retS, g_revoze_stack_top, result);
  return result;
}

int cpu_resolve_post_return_skip(uint16_t sAfter) {
  return resolve_skip([sAfter](int i) {
    return uint16_t(g_cpu_entry_s[i] + g_cpu_entry_return_frame[i]) == sAfter;
  });
}

int cpu_unresolved_abandon_balanced(CpuState *cpu, uint32_t site, uint16_t entryS, uint8_t hrv) {
  site &= 0xFFFFFF;
  if (hrv == 1) {
    static bool legacyReported = false;
    if (!legacyReported) {
      legacyReported = true;
      fprintf(stderr,
              "[abandon_balanced] LEGACY hrv==1 seen at $%06X (S=$%04X entry_s=$%04X) — a "
              "host_return_valid setter still writes boolean 1; frame size unknown, restoring "
              "entry baseline only\n",
              site, cpu->S, entryS);
    }
    hrv = 0;
  }
  const uint16_t restoredS = uint16_t(entryS + hrv);
  g_unresolved_abandon_total++;
  int found = -1;
  for (int i = 0; i < g_unresolved_abandon_count; i++) {
    if (s_abandon[i].site == site) {
      found = i;
      break;
    }
  }
  if (found < 0 && g_unresolved_abandon_count >= kAbandonSites) {
    g_unresolved_abandon_overflow++;
  } else {
    if (found < 0) {
      found = g_unresolved_abandon_count++;
      s_abandon[found] = AbandonSite{site, 0, vexal_frame_counter, vexal_frame_counter, hrv};
      fprintf(stderr,
              "[unresolved-abandon] first hit site=$%06X frame=%d entry_s=$%04X hrv=%u (handler "
              "side effects SKIPPED — authorize this dispatch)\n",
              site, vexal_frame_counter, entryS, hrv);
    }
    s_abandon[found].hits++;
    s_abandon[found].lastFrame = vexal_frame_counter;
    s_abandon[found].lastHrv = hrv;
  }
  cpu->S = restoredS;
  return 0;
}

void CpuUnresolvedAbandonDumpJson(FILE *f) {
  fprintf(f,
          "  \"unresolved_abandons\": {\n    \"total_hits\": %llu,\n    \"distinct_sites\": %d,\n"
          "    \"overflowed_hits\": %llu,\n    \"sites\": [",
          static_cast<unsigned long long>(g_unresolved_abandon_total), g_unresolved_abandon_count,
          static_cast<unsigned long long>(g_unresolved_abandon_overflow));
  for (int i = 0; i < g_unresolved_abandon_count; i++) {
    const AbandonSite &s = s_abandon[i];
    fprintf(f,
            "%s\n      {\"site\": \"0x%06X\", \"hits\": %llu, \"first_frame\": %d, "
            "\"last_frame\": %d, \"last_hrv\": %u}",
            i ? "," : "", s.site, static_cast<unsigned long long>(s.hits), s.firstFrame,
            s.lastFrame, s.lastHrv);
  }
  fprintf(f, "\n    ]\n  },\n");
}

void cpu_unresolved_abandon_reset() {
  g_unresolved_abandon_count = 0;
  g_unresolved_abandon_total = 0;
  g_unresolved_abandon_overflow = 0;
}

// ---- Interrupt context ------------------------------------------------------

void cpu_interrupt_context_enter() {
  g_interrupt_context_depth++;
}

int32_t cpu_interrupt_context_leave() {
  if (g_interrupt_context_depth != 0) g_interrupt_context_depth--;
  return g_interrupt_context_depth;
}

bool cpu_interrupt_context_active() {
  return g_interrupt_context_depth != 0;
}
