// Mod audio mixer: one 512-frame output block with eight voices playing,
// mono and stereo clips at rates other than the output's (so every sample is
// interpolated), into stereo and mono blocks.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "mods/mod_audio.h"

namespace {

struct Clips {
  std::vector<int32_t> handles;
  Clips() {
    const uint32_t rates[4] = {22050, 32000, 44100, 11025};
    for (int c = 0; c < 4; ++c) {
      const uint32_t channels = 1 + (c & 1);
      std::vector<int16_t> s(4096 * channels);
      for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t(12000 * std::sin(0.01 * double(i) * (c + 1)));
      handles.push_back(vexal_mod_audio_register_pcm_s16(s.data(), 4096, rates[c], channels));
    }
  }
  ~Clips() {
    vexal_mod_audio_stop_all();
    for (int32_t h : handles) vexal_mod_audio_unregister(h);
  }
  void start_eight() {
    vexal_mod_audio_stop_all();
    for (int v = 0; v < 8; ++v) {
      uint32_t voice = vexal_mod_audio_play_loop(handles[v % 4], 60 + 10 * v, 0, 0);
      vexal_mod_audio_set_voice_pitch(voice, 700 + 100 * v);
    }
  }
};

void BM_ModAudioMix512(benchmark::State &state) {
  const int channels = static_cast<int>(state.range(0));
  Clips clips;
  clips.start_eight();
  std::vector<int16_t> block(512 * channels);
  for (auto _ : state) {
    std::fill(block.begin(), block.end(), int16_t(0));
    vexal_mod_audio_mix(block.data(), 512, 48000, channels);
    benchmark::DoNotOptimize(block.data());
  }
  state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_ModAudioMix512)->Arg(2)->Arg(1);

void BM_ModAudioMix512Idle(benchmark::State &state) {
  vexal_mod_audio_stop_all();
  std::vector<int16_t> block(1024);
  for (auto _ : state) {
    vexal_mod_audio_mix(block.data(), 512, 48000, 2);
    benchmark::DoNotOptimize(block.data());
  }
}
BENCHMARK(BM_ModAudioMix512Idle);

}  // namespace
