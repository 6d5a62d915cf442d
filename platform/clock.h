// Monotonic time for pacing, profiling and the watchdog (stands in for the
// performance counter and the run-time library's processor clock).
#pragma once
#include <cstdint>

// High-resolution monotonic counter and its ticks per second (nanoseconds here).
uint64_t plat_perf_counter();
uint64_t plat_perf_frequency();

// Milliseconds of wall time since the process started. The watchdog measures
// frame time with it; unlike POSIX clock() it keeps running while the process
// sleeps or waits, as the frame budget is about wall time.
int32_t plat_process_clock_ms();

// Seconds since the process started, as a double.
double plat_seconds_since_start();

void plat_sleep_ms(uint32_t ms);
