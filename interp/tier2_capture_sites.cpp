// Coverage tables: one record per fallback site, one per routine executed from
// work RAM, the journal lines of first outcomes, the periodic JSON manifest and
// the post-mortem fragments.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "interp/interp_counters.h"
#include "interp/tier2_capture.h"
#include "interp/interp_tier.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/rtl_game.h"

Tier2Site *g_tier2_cov = nullptr;
int32_t g_tier2_cov_count = 0;
int32_t g_tier2_cov_capacity = 0;
uint64_t g_tier2_cov_overflow = 0;
uint64_t g_tier2_journal_failures = 0;
Tier2RamRoutine g_ram_routines[kTier2RamRoutineLimit];
int32_t g_ram_routine_count = 0;
uint64_t g_ram_routine_overflow = 0;

namespace {

constexpr uint32_t kLookupSlots = 131072;
uint32_t *g_tier2_lookup = nullptr;
// Checkpoint clock: 0 = not yet started.
bool s_tick_started = false;
int64_t s_last_checkpoint = 0;
int64_t s_last_flush = 0;

const char *kind_name(uint8_t kind) {
  static const char *const kNames[] = {"indirect_dispatch", "indirect_goto", "bank_miss",
                                       "call_gap", "goto_gap"};
  return kind < 5 ? kNames[kind] : kNames[0];
}

const char *mode_name(uint8_t mode) {
  static const char *const kNames[] = {"M0X0", "M0X1", "M1X0", "M1X1"};
  return kNames[mode & 3];
}

bool verbose() {
  static const bool on = [] {
    const char *v = getenv("VIDIDUDURAV_TIER2_VERBOSE");
    return v && v[0] && v[0] != '0';
  }();
  return on;
}

const char *rtl_title() {
  return rtl_game_title();
}

void write_site(FILE *f, const Tier2Site &s) {
  fprintf(f,
          "{\"site_pc24\":\"0x%06X\",\"target_pc24\":\"0x%06X\",\"entry_mx\":\"%s\","
          "\"emulation\":%u,\"site_kind\":\"%s\",\"fallback_reason\":\"%s\","
          "\"observed_hits\":%llu,\"completed_hits\":%llu,\"yielded_hits\":%llu,"
          "\"pending_hits\":%llu,\"bail_hits\":%llu,\"sequence\":%llu,\"first_frame\":%d,"
          "\"last_frame\":%d}",
          s.site, s.target, mode_name(s.mode), unsigned((s.mode >> 2) & 1), kind_name(s.kind),
          s.reason ? s.reason : "", static_cast<unsigned long long>(s.observedHits),
          static_cast<unsigned long long>(s.completedHits),
          static_cast<unsigned long long>(s.yieldedHits),
          static_cast<unsigned long long>(s.pendingHits),
          static_cast<unsigned long long>(s.bailHits), static_cast<unsigned long long>(s.sequence),
          s.firstFrame, s.lastFrame);
}

void journal_row(const Tier2Site &s) {
  const char *title = rtl_title();
  FILE *f = tier2_capture_journal(title);
  if (!f) {
    g_tier2_journal_failures++;
    return;
  }
  tier2_capture_write_header(f, title, 1);
  fprintf(f, "\"row\":");
  write_site(f, s);
  fprintf(f, "}\n");
  if (ferror(f)) g_tier2_journal_failures++;
}

uint32_t fnv1a(const uint8_t *b, uint32_t n) {
  uint32_t h = 0x811C9DC5u;
  for (uint32_t i = 0; i < n; i++) h = (h ^ b[i]) * 16777619u;
  return h;
}

void read_routine(uint32_t entry, uint8_t *out) {
  for (uint32_t i = 0; i < kTier2RamRoutineBytes; i++) {
    const uint32_t a = (entry & 0xFFFF) + i;
    out[i] = cpu_read8(&g_cpu, (entry >> 16) + (a >> 16), a & 0xFFFF);
  }
}

bool grow_sites() {
  if (g_tier2_cov_count < g_tier2_cov_capacity) return true;
  if (uint32_t(g_tier2_cov_capacity) >= kTier2SiteLimit) return false;
  const int32_t cap = g_tier2_cov_capacity ? g_tier2_cov_capacity * 2 : 256;
  void *p = realloc(g_tier2_cov, size_t(cap) * sizeof(Tier2Site));
  if (!p) return false;
  g_tier2_cov = static_cast<Tier2Site *>(p);
  g_tier2_cov_capacity = cap;
  return true;
}

void write_default_manifest(const char *title) {
  const char *path = tier2_capture_manifest_path(title);
  Tier2CoverageWriteManifest(path, title);
  if (verbose()) fprintf(stderr, "[tier2] per-run coverage manifest: %s\n", path);
}

}  // namespace

int tier2_discover(uint32_t site, uint32_t target, uint8_t mode, uint8_t kind, int pending) {
  if (!g_tier2_capture_active) return -1;
  if (!g_tier2_lookup) {
    g_tier2_lookup = static_cast<uint32_t *>(calloc(kLookupSlots, sizeof(uint32_t)));
    if (!g_tier2_lookup) {
      g_tier2_cov_overflow++;
      return -1;
    }
  }
  site &= 0xFFFFFF;
  target &= 0xFFFFFF;
  uint32_t slot =
      (site ^ kind ^ (uint32_t(mode) << 8) ^ (target * 0x9E3779B1u)) & (kLookupSlots - 1);
  int index = -1;
  for (uint32_t probes = 0; probes < kLookupSlots;
       probes++, slot = (slot + 1) & (kLookupSlots - 1)) {
    const uint32_t v = g_tier2_lookup[slot];
    if (v == 0) break;
    const Tier2Site &s = g_tier2_cov[v - 1];
    if (s.site == site && s.target == target && s.mode == mode && s.kind == kind) {
      index = int(v - 1);
      break;
    }
  }
  if (index < 0) {
    if (g_tier2_lookup[slot] != 0 || !grow_sites()) {
      g_tier2_cov_overflow++;
      return -1;
    }
    index = g_tier2_cov_count++;
    Tier2Site &s = g_tier2_cov[index];
    memset(&s, 0, sizeof s);
    s.site = site;
    s.target = target;
    s.mode = mode;
    s.kind = kind;
    s.reason = tier2_capture_entry_reason(target, mode & 3);
    s.firstFrame = s.lastFrame = vexal_frame_counter;
    g_tier2_lookup[slot] = uint32_t(index) + 1;
  }
  if (pending == -1) {
    Tier2Site &s = g_tier2_cov[index];
    s.pendingHits++;
    s.sequence = tier2_capture_next_sequence();
    if (!(s.journalled & 1)) {
      s.journalled |= 1;
      journal_row(s);
    }
  }
  return index;
}

static void count_outcome(int index, uint32_t target, uint32_t site, uint8_t mode, int outcome) {
  Tier2Site &s = g_tier2_cov[index];
  uint32_t bit = 0;
  switch (outcome) {
    case kTier2Observed:
      s.observedHits++;
      bit = 8;
      break;
    case kTier2Yielded:
    case kTier2Completed:
    case kTier2Bail:
    default:
      if (s.pendingHits > 0) s.pendingHits--;
      if (outcome == kTier2Yielded) {
        s.yieldedHits++;
        bit = 16;
      } else if (outcome == kTier2Completed) {
        s.completedHits++;
        bit = 4;
      } else {
        s.bailHits++;
        bit = 2;
      }
      break;
  }
  s.sequence = tier2_capture_next_sequence();
  s.lastFrame = vexal_frame_counter;
  ram_routine_note(target, site, mode);
  // The RAM-routine note may not move the table, but re-read the record anyway.
  Tier2Site &t = g_tier2_cov[index];
  if (!(t.journalled & bit)) {
    t.journalled |= bit;
    journal_row(t);
  }
}

void tier2_record(uint32_t site, uint32_t target, uint8_t mode, uint8_t kind, int outcome) {
  const int index = tier2_discover(site, target, mode, kind, 0);
  if (index < 0) return;
  count_outcome(index, target, site, mode, outcome);
}

void tier2_record_observed(uint32_t site, uint32_t target, uint8_t mode, uint8_t kind) {
  const int index = tier2_discover(site, target, mode, kind, 1);
  if (index < 0) return;
  count_outcome(index, target, site, mode, kTier2Observed);
}

void ram_routine_note(uint32_t target, uint32_t site, uint8_t mode) {
  if (!g_tier2_capture_active) return;
  target &= 0xFFFFFF;
  const uint32_t bank = target >> 16;
  if (bank != 0x7E && bank != 0x7F) return;
  for (int32_t i = 0; i < g_ram_routine_count; i++) {
    Tier2RamRoutine &r = g_ram_routines[i];
    if (r.entry != target || r.mode != mode) continue;
    r.hits++;
    if (!r.nondeterministic && (r.hits < 64 || r.hits % 256 == 0)) {
      uint8_t now[kTier2RamRoutineBytes];
      read_routine(target, now);
      if (fnv1a(now, kTier2RamRoutineBytes) != r.hash) r.nondeterministic = 1;
    }
    return;
  }
  if (g_ram_routine_count >= int32_t(kTier2RamRoutineLimit)) {
    g_ram_routine_overflow++;
    return;
  }
  Tier2RamRoutine &r = g_ram_routines[g_ram_routine_count++];
  memset(&r, 0, sizeof r);
  r.entry = target;
  r.firstCaller = site & 0xFFFFFF;
  r.mode = mode;
  r.firstFrame = vexal_frame_counter;
  read_routine(target, r.bytes);
  r.hash = fnv1a(r.bytes, kTier2RamRoutineBytes);
  r.hits = 1;
}


void Tier2CoverageWriteManifest(const char *path, const char *title) {
  if (!g_tier2_capture_active || !path || !path[0] || strlen(path) + 4 >= 1100) return;
  const std::string tmp = std::string(path) + ".tmp";
  FILE *f = fopen(tmp.c_str(), "w");
  if (!f) {
    fprintf(stderr, "[coverage] cannot write checkpoint: %s\n", tmp.c_str());
    return;
  }
  tier2_capture_next_sequence();
  tier2_capture_write_header(f, title, 0);
  fprintf(f,
          "\"total_tier_hits\":%ld,\"distinct_sites\":%d,\"overflowed_tuples\":%llu,"
          "\"journal_write_failures\":%llu,\"discoveries\":[",
          long(interp_tier_hit_count()), g_tier2_cov_count, static_cast<unsigned long long>(g_tier2_cov_overflow),
          static_cast<unsigned long long>(g_tier2_journal_failures +
                                          uint64_t(tier2_capture_journal_failed() ? 1 : 0)));
  for (int32_t i = 0; i < g_tier2_cov_count; i++) {
    fprintf(f, "%s  ", i == 0 ? "\n" : ",\n");
    write_site(f, g_tier2_cov[i]);
  }
  fprintf(f, "],\"ram_routines_overflow\":%llu,\"ram_routines\":[",
          static_cast<unsigned long long>(g_ram_routine_overflow));
  for (int32_t i = 0; i < g_ram_routine_count; i++) {
    const Tier2RamRoutine &r = g_ram_routines[i];
    fprintf(f, "%s  ", i == 0 ? "\n" : ",\n");
    fprintf(f,
            "{\"entry_pc24\":\"0x%06X\",\"likely_len\":%u,\"terminated\":%s,\"hash\":\"0x%08X\","
            "\"hits\":%llu,\"first_frame\":%d,\"first_caller\":\"0x%06X\",\"entry_mx\":\"%s\","
            "\"emulation\":%u,\"nondeterministic\":%s,\"bytes\":\"",
            r.entry, unsigned(r.likelyLength), r.likelyLength ? "true" : "false", r.hash,
            static_cast<unsigned long long>(r.hits), r.firstFrame, r.firstCaller, mode_name(r.mode),
            unsigned((r.mode >> 2) & 1), r.nondeterministic ? "true" : "false");
    const uint32_t len = r.likelyLength ? r.likelyLength : kTier2RamRoutineBytes;
    for (uint32_t b = 0; b < len && b < kTier2RamRoutineBytes; b++) fprintf(f, "%02X", r.bytes[b]);
    fprintf(f, "\"}");
  }
  fprintf(f, "],");
  tier2_capture_write_costs(f);
  fprintf(f, "\"checkpoint_complete\":true}\n");
  bool ok = fflush(f) == 0 && !ferror(f);
  if (ok) fsync(fileno(f));
  if (fclose(f) != 0) ok = false;
  if (!ok || !tier2_capture_replace(tmp.c_str(), path)) {
    remove(tmp.c_str());
    fprintf(stderr, "[coverage] checkpoint failed; previous export retained: %s\n", path);
  }
  tier2_capture_flush();
}

void Tier2CoverageTick() {
  if (!g_tier2_capture_active) return;
  const int64_t t = tier2_capture_now();
  if (!s_tick_started) {
    s_tick_started = true;
    s_last_checkpoint = t;
    if (t != s_last_flush) {
      tier2_capture_flush();
      s_last_flush = t;
    }
    return;
  }
  if (t != s_last_flush) {
    tier2_capture_flush();
    s_last_flush = t;
  }
  if (t - s_last_checkpoint >= 5 && tier2_capture_has_identity()) {
    write_default_manifest(rtl_title());
    s_last_checkpoint = t;
  }
}

void Tier2CoverageReset() {
  if (tier2_capture_has_identity() && g_tier2_capture_active) write_default_manifest(rtl_title());
  free(g_tier2_cov);
  g_tier2_cov = nullptr;
  free(g_tier2_lookup);
  g_tier2_lookup = nullptr;
  g_tier2_journal_failures = 0;
  g_tier2_cov_overflow = 0;
  g_tier2_cov_capacity = 0;
  g_tier2_cov_count = 0;
  memset(g_ram_routines, 0, sizeof g_ram_routines);
  g_ram_routine_count = 0;
  g_ram_routine_overflow = 0;
  interp_tier_reset_hit_count();
  s_tick_started = false;
}

void Tier2CoverageWriteDefaultManifest(const char *title) {
  if (!g_tier2_capture_active || !tier2_capture_has_identity()) return;
  write_default_manifest(title ? title : "unknown");
}

void Tier2CoverageDumpJson(FILE *f) {
  fprintf(f,
          "  \"tier2_coverage\": {\n    \"total_tier_hits\": %ld,\n    \"distinct_sites\": %d,\n"
          "    \"overflowed_tuples\": %llu,\n    \"journal_write_failures\": %llu,\n"
          "    \"discoveries\": [",
          long(interp_tier_hit_count()), g_tier2_cov_count, static_cast<unsigned long long>(g_tier2_cov_overflow),
          static_cast<unsigned long long>(g_tier2_journal_failures));
  for (int32_t i = 0; i < g_tier2_cov_count; i++) {
    fprintf(f, "%s      ", i == 0 ? "\n" : ",\n");
    write_site(f, g_tier2_cov[i]);
  }
  fprintf(f, "\n    ]\n  },\n");
}

void InterpExecutionShareGet(InterpExecutionShare *out) {
  if (!out) return;
  out->interpInsns = interp816_insns_total();
  out->interpCycles = interp816_cycles_total();
  out->cpuCycles = g_cpu.cycles;
  out->masterCycles = g_cpu.master;
  out->frame = vexal_frame_counter;
  double p = 0;
  if (out->cpuCycles) {
    p = double(out->interpCycles) * 100.0 / double(out->cpuCycles);
    if (p > 100.0) p = 100.0;
  }
  out->interpCyclePct = p;
  out->aotCyclePct = out->cpuCycles ? 100.0 - p : 0.0;
}

void InterpExecutionShareDumpJson(FILE *f) {
  InterpExecutionShare s;
  InterpExecutionShareGet(&s);
  fprintf(f,
          "  \"execution_share\": {\"frame\": %d, \"interp_insns\": %llu, \"interp_cycles\": "
          "%llu, \"cpu_cycles\": %llu, \"master_cycles\": %llu, \"interp_cycle_pct\": %.4f, "
          "\"aot_cycle_pct\": %.4f},\n",
          s.frame, static_cast<unsigned long long>(s.interpInsns),
          static_cast<unsigned long long>(s.interpCycles),
          static_cast<unsigned long long>(s.cpuCycles),
          static_cast<unsigned long long>(s.masterCycles), s.interpCyclePct, s.aotCyclePct);
}

void interp_tier2_stats(int32_t *sites, uint64_t *completed, uint64_t *bails) {
  uint64_t c = 0, b = 0;
  for (int32_t i = 0; i < g_tier2_cov_count; i++) {
    c += g_tier2_cov[i].completedHits;
    b += g_tier2_cov[i].bailHits;
  }
  if (sites) *sites = g_tier2_cov_count;
  if (completed) *completed = c;
  if (bails) *bails = b;
}

