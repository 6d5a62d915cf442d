// GSU cost per frame: a job that plots an endless 256-pixel row in 4 colour
// planes, run from the instruction cache, brought up to the master clock one
// frame (357,368 master clocks) at a time; and a stopped chip over the same
// time for reference.
#include "hw/superfx.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr uint64_t kFrameClocks = 357368;

// IBT R2,#10; IWT R0,#$0F; COLOR; IWT R13,#loop; loop: PLOT; BRA loop; NOP.
const uint8_t kJob[] = {0xA2, 0x0A, 0xF0, 0x0F, 0x00, 0x4E, 0xFD,
                        0x09, 0x00, 0x4C, 0x05, 0xFD, 0x01};

void run_frames(benchmark::State &state, bool start) {
  std::vector<uint8_t> rom(0x20000, 0), ram(0x10000, 0);
  SuperFx *g = superfx_create(rom.data(), uint32_t(rom.size()), ram.data(), uint32_t(ram.size()));
  superfx_cpu_write_io(g, 0x303A, 0x01);
  superfx_cpu_write_io(g, 0x3039, 0x01);
  for (int i = 0; i < 32; i++) {
    superfx_cpu_write_io(g, uint16_t(0x3100 + i), i < int(sizeof kJob) ? kJob[i] : 0x01);
  }
  if (start) {
    superfx_cpu_write_io(g, 0x301E, 0x00);
    superfx_cpu_write_io(g, 0x301F, 0x00);
  }
  uint64_t now = 0;
  for (auto _ : state) {
    now += kFrameClocks;
    superfx_sync(g, now);
    benchmark::DoNotOptimize(ram.data());
  }
  state.counters["running"] = superfx_is_running(g);
  superfx_destroy(g);
}

void BM_GsuPlotLoopFrame(benchmark::State &state) {
  run_frames(state, true);
}
BENCHMARK(BM_GsuPlotLoopFrame);

void BM_GsuStoppedFrame(benchmark::State &state) {
  run_frames(state, false);
}
BENCHMARK(BM_GsuStoppedFrame);

}  // namespace
