// Costs on the audio path: the shadow mixer per S-DSP sample (32,040 a second
// when switched on) and the MSU-1 mixer per 512-frame output block.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "hw/dsp.h"
#include "hw/dsp_shadow.h"
#include "hw/msu1.h"

namespace {

void BM_ShadowProcess(benchmark::State &state) {
  std::vector<uint8_t> ram(0x10000, 0);
  Dsp *dsp = dsp_init(ram.data());
  DspShadow *shadow = dsp_shadow_new();
  for (int x = 0; x < 8; ++x) {
    DspVoice &v = dsp->voice[x];
    for (int i = 0; i < 19; ++i) v.decodeBuffer[i] = int16_t(i * 300 - x * 50);
    v.envelope = 1500;
    v.volL = v.volR = 40;
  }
  dsp->masterVolL = dsp->masterVolR = 100;
  uint16_t counter = 0;
  int32_t l = 0, r = 0;
  for (auto _ : state) {
    counter = uint16_t(counter + 0x0D31);
    for (DspVoice &v : dsp->voice) v.pitchCounter = counter;
    dsp_shadow_process(shadow, dsp, counter & 0x3FF, -(counter & 0x1FF), &l, &r);
    benchmark::DoNotOptimize(l);
    benchmark::DoNotOptimize(r);
  }
  dsp_shadow_free(shadow);
  dsp_free(dsp);
}
BENCHMARK(BM_ShadowProcess);

void BM_Msu1MixBlock(benchmark::State &state) {
  char tmpl[] = "/tmp/vexal_msu1_bench_XXXXXX";
  std::string dir = mkdtemp(tmpl);
  // One minute of a repeating track.
  std::vector<int16_t> pcm(44100 * 60 * 2);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t(i * 37);
  FILE *f = fopen((dir + "/b-1.pcm").c_str(), "wb");
  fwrite("MSU1\0\0\0\0", 1, 8, f);
  fwrite(pcm.data(), 2, pcm.size(), f);
  fclose(f);
  msu1_set_config((dir + "/b").c_str());
  msu1_init();
  msu1_write(0x2004, 1);
  msu1_write(0x2005, 0);
  msu1_write(0x2007, 3);
  std::vector<int16_t> out(512 * 2, 0);
  for (auto _ : state) {
    msu1_mix_at_rate(out.data(), 512, 48000.0);
    benchmark::DoNotOptimize(out.data());
  }
  msu1_shutdown();
  msu1_set_config(nullptr);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Msu1MixBlock);

}  // namespace
