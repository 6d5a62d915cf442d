// Interpreter counters, the program-counter sampler, the opcode histogram and the
// host nanosecond clock.
#include "interp/interp_counters.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/clock.h"

namespace interp816_counters {

uint64_t s_interp816_insns = 0;
uint64_t s_interp816_cycles = 0;
uint64_t s_interp_page_insns[65536];
uint64_t s_interp_page_cycles[65536];
int s_phase_ms = -1;
int s_oh_on = -1;

namespace {

constexpr uint32_t kBuckets = 4096;
uint32_t s_pc_sample_skip = 0;
uint32_t s_pc_buckets[kBuckets];
uint32_t s_pc24[kBuckets];
uint32_t s_pc_bucket_total = 0;

uint32_t s_oh_sample = 0;
uint32_t s_oh_count[256];
uint32_t s_oh_tot[256];

double s_scale = -1.0;

}  // namespace

void pc_sample_step(uint32_t pc24) {
  if (s_phase_ms < 0) s_phase_ms = getenv("VIDIDUDURAV_PHASE_MS") != nullptr ? 1 : 0;
  if (!s_phase_ms) return;
  if (++s_pc_sample_skip < 8) return;
  s_pc_sample_skip = 0;
  uint32_t bucket = uint32_t(pc24 * 0x9E3779B1u) >> 20;
  s_pc_buckets[bucket]++;
  s_pc24[bucket] = pc24;
  s_pc_bucket_total++;
}

bool opcode_hist_resolve() {
  if (s_oh_on < 0) {
    const char *v = getenv("VIDIDUDURAV_INTERP_OPCODE_HIST");
    s_oh_on = (v && v[0] != '\0' && v[0] != '0') ? 1 : 0;
  }
  return s_oh_on != 0;
}

bool opcode_hist_should_time() {
  return (s_oh_sample++ & 63) == 0;
}

void opcode_hist_add(uint8_t opcode, uint64_t before_ns, uint64_t after_ns) {
  uint64_t d = after_ns - before_ns;
  s_oh_count[opcode]++;
  s_oh_tot[opcode] += uint32_t(std::min<uint64_t>(d, 0xFFFFFFFFull));
}

}  // namespace interp816_counters

using namespace interp816_counters;

uint64_t interp816_insns_total() {
  return s_interp816_insns;
}
uint64_t interp816_cycles_total() {
  return s_interp816_cycles;
}
uint64_t interp816_page_insns(uint32_t index) {
  return index > 0xFFFF ? 0 : s_interp_page_insns[index];
}
uint64_t interp816_page_cycles(uint32_t index) {
  return index > 0xFFFF ? 0 : s_interp_page_cycles[index];
}
uint32_t interp816_page_count() {
  return 65536;
}

void interp816_perf_dump() {
  static uint16_t order[kBuckets];
  for (uint32_t i = 0; i < kBuckets; i++) order[i] = uint16_t(i);
  std::stable_sort(order, order + kBuckets,
                   [](uint16_t a, uint16_t b) { return s_pc_buckets[a] > s_pc_buckets[b]; });
  fprintf(stderr, "[phase] top interp PCs (sampled %u):\n", s_pc_bucket_total);
  for (uint32_t i = 0; i < 16; i++) {
    uint32_t b = order[i];
    if (s_pc_buckets[b] == 0) break;
    fprintf(stderr, "  $%06X  %u (%.1f%%)\n", s_pc24[b], s_pc_buckets[b],
            double(s_pc_buckets[b]) * 100.0 / double(s_pc_bucket_total));
  }
  memset(s_pc_buckets, 0, sizeof s_pc_buckets);
  memset(s_pc24, 0, sizeof s_pc24);
  s_pc_bucket_total = 0;
}

void interp816_opcode_hist_dump() {
  uint32_t samples = 0;
  uint64_t total = 0;
  for (int i = 0; i < 256; i++) {
    samples += s_oh_count[i];
    total += s_oh_tot[i];
  }
  int order[256];
  for (int i = 0; i < 256; i++) order[i] = i;
  std::stable_sort(order, order + 256, [](int a, int b) { return s_oh_tot[a] > s_oh_tot[b]; });
  fprintf(stderr, "[opcode_hist] samples=%d totalhost_ns=%llu\n", int(samples),
          (unsigned long long)total);
  for (int i = 0; i < 24; i++) {
    int op = order[i];
    if (s_oh_count[op] == 0) break;
    uint64_t t = s_oh_tot[op];
    fprintf(stderr, "  op=%02X cnt=%u tot_ns=%u avg=%llu (%.1f%%)\n", op, s_oh_count[op],
            s_oh_tot[op], (unsigned long long)(t / s_oh_count[op]),
            total ? double(t) * 100.0 / double(total) : double(t) * 100.0);
  }
  memset(s_oh_count, 0, sizeof s_oh_count);
  memset(s_oh_tot, 0, sizeof s_oh_tot);
}

uint64_t vididudurav_host_now_ns() {
  if (s_scale < 0) {
    uint64_t f = plat_perf_frequency();
    s_scale = f > 0 ? 1e9 / double(f) : 0.0;
  }
  if (s_scale == 0) return 0;
  return uint64_t(double(plat_perf_counter()) * s_scale);
}
