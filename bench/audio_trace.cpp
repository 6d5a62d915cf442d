// Cost of the audio trace's per-sample and per-port-access hooks: one frame's
// worth of samples (534) and a polling loop of port reads that the filter drops.
#include "host/audio_trace.h"

#include <benchmark/benchmark.h>

namespace {

void BM_AudioTraceFrameOfSamples(benchmark::State &state) {
  audio_trace_reset();
  int16_t v = 0;
  for (auto _ : state) {
    for (int i = 0; i < 534; i++, v += 37) audio_trace_on_sample(v, int16_t(-v), 0, 1024);
  }
  state.SetItemsProcessed(state.iterations() * 534);
}
BENCHMARK(BM_AudioTraceFrameOfSamples);

void BM_AudioTracePolledPortReads(benchmark::State &state) {
  audio_trace_reset();
  audio_trace_on_cpu_port_apply(0, 0x55);
  for (auto _ : state) {
    for (int i = 0; i < 1000; i++) audio_trace_on_spc_port_read(0, 0x55);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_AudioTracePolledPortReads);

}  // namespace
