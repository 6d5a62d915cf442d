// Boot timing marks: one stderr line per mark with the time since the previous
// and the first mark, when SORVEX_LAUNCHER_BOOT_TIMING or VOR_BOOT_TIMING asks.
#include <cstdio>
#include <cstdlib>

#include "launcher/launcher_platform.h"
#include "platform/clock.h"

namespace {
enum class Timing { Undecided, Off, On };
Timing s_timing = Timing::Undecided;
uint64_t s_frequency = 0, s_first = 0, s_previous = 0;

void decide() {
  const char *v = getenv("SORVEX_LAUNCHER_BOOT_TIMING");
  if (!v || !*v) v = getenv("VOR_BOOT_TIMING");
  s_timing = Timing::Off;
  if (!v || !*v || v[0] == '0') return;
  s_frequency = plat_perf_frequency();
  if (!s_frequency) return;
  s_first = s_previous = plat_perf_counter();
  s_timing = Timing::On;
}
}  // namespace

void launcher_boot_timing_mark(const char *name) {
  if (s_timing == Timing::Undecided) decide();
  if (s_timing != Timing::On) return;
  const uint64_t now = plat_perf_counter();
  const double since_previous = double(now - s_previous) * 1000.0 / double(s_frequency);
  const double since_first = double(now - s_first) * 1000.0 / double(s_frequency);
  fprintf(stderr, "[boot-timing] +%7.1f ms  total %7.1f ms  %s\n", since_previous, since_first,
          name && *name ? name : "?");
  fflush(stderr);
  s_previous = now;
}
