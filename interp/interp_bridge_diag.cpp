// Bridge diagnostics: the resume ring (changes of the scheduler's resume PC and
// yield unwinds), the edge ring (non-sequential control transfers of interpreted
// code, coalesced) and the recent-steps ring, with their accessors and dumps.
#include <cstdio>
#include <cstring>

#include "interp/interp_bridge_internal.h"
#include "runtime/common_rtl.h"

namespace {

constexpr uint32_t kResumeCapacity = 1024;
constexpr uint32_t kEdgeCapacity = 16384;

InterpResumeRecord g_resume_ring[kResumeCapacity];
uint64_t g_resume_ring_n = 0;
InterpEdgeRecord g_interp_edges[kEdgeCapacity];
uint64_t g_interp_edges_n = 0;

const char *const kSiteNames[] = {
    "irq_pending",     "deadline",    "d9_irq",          "d9_deadline",
    "quiescent",       "stable_poll", "joypad_wait",     "nested_handoff",
    "yield_flag",      "wai",         "deadline_unwind", "yield_unwind",
    "yield_primitive", "step_cap",    "external",        "rollback"};
const char *const kKindNames[] = {"set", "unwind_arm", "unwind_consume", "restore"};
const char *const kEdgeKindNames[] = {"?",      "branch",   "jump",     "call", "return",
                                      "vector", "external", "aot_call", "entry"};

FILE *out(FILE *stream) {
  return stream ? stream : stderr;
}

// How many of the newest records a dump of n shows.
uint64_t dump_count(int n, uint64_t total, uint64_t capacity) {
  uint64_t c = total < capacity ? total : capacity;
  if (n > 0 && uint64_t(n) <= c) c = uint64_t(n);
  return c;
}

}  // namespace

// Installed from the start, so the write-log watch can dump the interpreter's
// recent work before it stops the process.
InterpRecentDumpHook g_interp_recent_dump_hook = interp_bridge_dump_recent;

namespace interp_bridge_detail {

InterpStepRecord g_itrace_recent[kStepCapacity];
uint64_t g_itrace_recent_n = 0;

void resume_ring_note(int site, int kind, uint32_t from, uint32_t to, uint16_t s) {
  InterpResumeRecord &r = g_resume_ring[g_resume_ring_n % kResumeCapacity];
  r.from = from & 0xFFFFFF;
  r.to = to & 0xFFFFFF;
  r.frame = vexal_frame_counter;
  r.s = s;
  r.site = uint8_t(site);
  r.kind = uint8_t(kind);
  r.depth = uint8_t(s_interp_bridge_depth);
  r.sched = uint8_t(s_lle_sched_depth);
  g_resume_ring_n++;
}

void interp_edge_note(uint32_t from, uint32_t to, int kind, uint8_t opcode, uint16_t s) {
  to &= 0xFFFFFF;
  const uint32_t frame = uint32_t(vexal_frame_counter);
  const uint64_t newest = g_interp_edges_n;
  for (uint64_t i = 0; i < 8 && i < newest; i++) {
    InterpEdgeRecord &e = g_interp_edges[(newest - 1 - i) % kEdgeCapacity];
    if (e.to == to && e.from == from && e.kind == kind) {
      e.count++;
      e.lastFrame = frame;
      return;
    }
  }
  InterpEdgeRecord &e = g_interp_edges[newest % kEdgeCapacity];
  e = InterpEdgeRecord{from, to, frame, frame, 1, s, uint8_t(kind), opcode};
  g_interp_edges_n++;
}

void itrace_dump(uint32_t entryPc, const uint32_t *firstPcs, const uint8_t *firstOps,
                 int firstCount, const uint32_t *ringPcs, const uint8_t *ringOps, long totalSteps) {
  fprintf(stderr, "[interp_trace] BAIL entry=$%06X total_steps=%ld\n", entryPc, totalSteps);
  fprintf(stderr, "[interp_trace] entry path:\n");
  for (int i = 0; i < firstCount && i < 8; i++) {
    fprintf(stderr, "    [%d] $%06X op=$%02X\n", i, firstPcs[i], firstOps[i]);
  }
  const long n = totalSteps < 48 ? totalSteps : 48;
  fprintf(stderr, "[interp_trace] last %ld steps (the spin):\n", n);
  for (long i = totalSteps - n; i < totalSteps; i++) {
    fprintf(stderr, "    $%06X op=$%02X\n", ringPcs[i & 255], ringOps[i & 255]);
  }
}

}  // namespace interp_bridge_detail

using interp_bridge_detail::g_itrace_recent;
using interp_bridge_detail::g_itrace_recent_n;
using interp_bridge_detail::kStepCapacity;

uint64_t interp_bridge_resume_total() {
  return g_resume_ring_n;
}
uint32_t interp_bridge_resume_capacity() {
  return kResumeCapacity;
}
int interp_bridge_resume_get(uint64_t index, InterpResumeRecord *outRec) {
  if (!outRec || index >= g_resume_ring_n || g_resume_ring_n - index > kResumeCapacity) return 0;
  *outRec = g_resume_ring[index % kResumeCapacity];
  return 1;
}
const char *interp_bridge_resume_site_name(int n) {
  return n >= 0 && n < int(sizeof kSiteNames / sizeof kSiteNames[0]) ? kSiteNames[n] : "?";
}
const char *interp_bridge_resume_kind_name(int n) {
  return n >= 0 && n < 4 ? kKindNames[n] : "?";
}

void interp_bridge_dump_resume_ring(int n, FILE *stream) {
  FILE *f = out(stream);
  const uint64_t total = g_resume_ring_n;
  const uint64_t c = dump_count(n, total, kResumeCapacity);
  fprintf(f, "[interp_resume] last %d resume-PC writes (of %llu total):\n", int(c),
          (unsigned long long)total);
  for (uint64_t i = total - c; i < total; i++) {
    const InterpResumeRecord &r = g_resume_ring[i % kResumeCapacity];
    fprintf(f, "  f%-6d %-15s %-14s $%06X -> $%06X sp=%04X depth=%d sched=%d\n", r.frame,
            interp_bridge_resume_site_name(r.site), interp_bridge_resume_kind_name(r.kind), r.from,
            r.to, r.s, r.depth, r.sched);
  }
}

uint64_t interp_bridge_edge_total() {
  return g_interp_edges_n;
}
uint32_t interp_bridge_edge_capacity() {
  return kEdgeCapacity;
}
int interp_bridge_edge_get(uint64_t index, InterpEdgeRecord *outRec) {
  if (!outRec || index >= g_interp_edges_n || g_interp_edges_n - index > kEdgeCapacity) return 0;
  *outRec = g_interp_edges[index % kEdgeCapacity];
  return 1;
}
const char *interp_bridge_edge_kind_name(int n) {
  return n >= 1 && n <= 8 ? kEdgeKindNames[n] : "?";
}

void interp_bridge_dump_recent_edges(int n, FILE *stream) {
  FILE *f = out(stream);
  const uint64_t total = g_interp_edges_n;
  const uint64_t c = dump_count(n, total, kEdgeCapacity);
  fprintf(f, "[interp_edges] last %d control transfers (of %llu recorded):\n", int(c),
          (unsigned long long)total);
  for (uint64_t i = total - c; i < total; i++) {
    const InterpEdgeRecord &e = g_interp_edges[i % kEdgeCapacity];
    fprintf(f, "  f%-6d..%-6d %-8s $%06X -> $%06X op=%02X sp=%04X x%u\n", int(e.firstFrame),
            int(e.lastFrame), interp_bridge_edge_kind_name(e.kind), e.from, e.to, e.opcode, e.s,
            e.count);
  }
}

uint64_t interp_bridge_steps_total() {
  return g_itrace_recent_n;
}

void interp_bridge_dump_recent_steps(int n, FILE *stream) {
  FILE *f = out(stream);
  const uint64_t total = g_itrace_recent_n;
  const uint64_t c = dump_count(n, total, kStepCapacity);
  fprintf(f, "[interp_recent] last %d interp steps (of %llu total):\n", int(c),
          (unsigned long long)total);
  for (uint64_t i = total - c; i < total; i++) {
    const InterpStepRecord &r = g_itrace_recent[i % kStepCapacity];
    fprintf(f, "  f%-6d $%06X op=%02X sp=%04X\n", int(r.frame), r.pc24, r.opcode, r.s);
  }
}

void interp_bridge_dump_recent(int n, FILE *stream) {
  interp_bridge_dump_recent_steps(n, stream);
  interp_bridge_dump_recent_edges(n < 4 ? n : n >> 2, stream);
  interp_bridge_dump_resume_ring(64, stream);
}
