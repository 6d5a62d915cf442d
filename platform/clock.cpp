#include "platform/clock.h"

#include <time.h>

namespace {
uint64_t now_ns() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1000000000ull + uint64_t(ts.tv_nsec);
}
const uint64_t g_start_ns = now_ns();
}  // namespace

uint64_t plat_perf_counter() { return now_ns(); }
uint64_t plat_perf_frequency() { return 1000000000ull; }

int32_t plat_process_clock_ms() { return int32_t((now_ns() - g_start_ns) / 1000000ull); }

double plat_seconds_since_start() { return double(now_ns() - g_start_ns) / 1e9; }

void plat_sleep_ms(uint32_t ms) {
  timespec ts{time_t(ms / 1000), long(ms % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0) {
  }
}
