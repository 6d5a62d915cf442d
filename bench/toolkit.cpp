// Cost of the translated-routine frame: a native routine that JSRs a native
// callee through the game's full dispatch table, both returning normally.
#include <benchmark/benchmark.h>

#include <vector>

#include "runtime/common_rtl.h"
#include "runtime/revoze_toolkit.h"

namespace {

RVZ_BODY(BenchCallee) {
  RVZ_BLOCK(0xA000, 6);
  RVZ_RTS(0xA000);
}
RVZ_ROUTINE(BenchCallee, 0x06A000, M1X1)

RVZ_BODY(BenchCaller) {
  RVZ_BLOCK(0x9000, 6);
  RVZ_JSR(0xA000, 0x9000);
  RVZ_BLOCK(0x9003, 6);
  RVZ_RTS(0x9003);
}
RVZ_ROUTINE(BenchCaller, 0x069000, M1X1)

// The game's table with the two rows (placed at their addresses) made native.
std::vector<DispatchEntry> bench_table() {
  std::vector<DispatchEntry> rows(g_dispatch_table, g_dispatch_table + g_dispatch_table_count);
  auto put = [&](uint32_t pc, RevozeFunc fn) {
    auto it = rows.begin();
    while (it != rows.end() && it->pc24 < pc) ++it;
    if (it == rows.end() || it->pc24 != pc) it = rows.insert(it, DispatchEntry{pc, {}, 0});
    it->variant[3] = fn;
  };
  put(0x069000, BenchCaller_M1X1);
  put(0x06A000, BenchCallee_M1X1);
  return rows;
}

void BM_NativeCallAndReturn(benchmark::State &state) {
  static std::vector<DispatchEntry> rows = bench_table();
  cpu_state_init(&g_cpu, g_ram);
  cpu_select_program(rows.data(), uint32_t(rows.size()), nullptr, 0);
  WatchdogFrameStart();
  g_cpu.PB = 0x06;
  for (auto _ : state) {
    g_cpu.S = 0x01FF;
    revoze_push16(&g_cpu, 0xC002);
    g_cpu.hrv = 2;
    benchmark::DoNotOptimize(BenchCaller_M1X1(&g_cpu));
  }
  cpu_select_program(nullptr, 0, nullptr, 0);
}
BENCHMARK(BM_NativeCallAndReturn);

}  // namespace
