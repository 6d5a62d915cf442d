// Audio output renderer: priming, fade-in, steering, underflow fade-out,
// output rates, fast-forward recovery and the producer controls.
#include "runtime/audio_output.h"

#include <gtest/gtest.h>

#include <vector>

#include "hw/dsp.h"

namespace {

class AudioOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    ram.assign(65536, 0);
    dsp = dsp_init(ram.data());
    RtlAudioSetSource(dsp);
    RtlAudioRendererReset();
    RtlSetAudioOutputRate(48000);
    // The start state holds a 64-frame fade-out (of silence) that a priming
    // block plays first, as the device's first callbacks do.
    render(64);
  }
  void TearDown() override {
    RtlAudioSetSource(nullptr);
    RtlAudioSetMsuMixer(nullptr);
    RtlAudioRendererReset();
    RtlSetAudioOutputRate(32040);
    dsp_free(dsp);
  }
  void fill(uint32_t frames, int16_t left, int16_t right) {
    for (uint32_t i = 0; i < frames; i++) {
      dsp->ring[dsp->ringWrite & (kDspRingFrames - 1)] = DspFrame{left, right};
      dsp->ringWrite++;
    }
  }
  std::vector<int16_t> render(int count) {
    std::vector<int16_t> out(2 * count, 0x5555);
    RtlRenderAudio(out.data(), count, 2);
    return out;
  }
  std::vector<uint8_t> ram;
  Dsp *dsp = nullptr;
};

TEST_F(AudioOutput, PrimesUntilTheTargetFillThenFadesIn) {
  fill(kAudioTargetFill - 1, 6400, -6400);
  for (int call = 0; call < 3; call++) {
    std::vector<int16_t> out = render(256);
    for (int16_t s : out) ASSERT_EQ(s, 0);
  }
  EXPECT_EQ(dsp->ringRead, 0u);
  fill(1, 6400, -6400);
  std::vector<int16_t> out = render(128);
  for (int i = 0; i < 64; i++) {
    EXPECT_EQ(out[2 * i], 100 * i);
    EXPECT_EQ(out[2 * i + 1], -100 * i);
  }
  EXPECT_EQ(out[2 * 64], 6400);
  EXPECT_EQ(rtl_audio_renderer_state().priming, 0);
}

TEST_F(AudioOutput, StepAt48kHzIsExactWithTheTargetFill) {
  fill(kAudioTargetFill, 1000, 1000);
  render(1000);
  // step = 32,040 / 48,000 = 0.6675: 667.5 ring frames for 1,000 output frames.
  EXPECT_EQ(dsp->ringRead, 667u);
  EXPECT_DOUBLE_EQ(rtl_audio_renderer_state().phase, 0.5);
}

TEST_F(AudioOutput, SteeringRatioIsClamped) {
  struct Case {
    double ema;
    uint32_t consumed;  // for 1,000 output frames
  } cases[] = {{4272.0, 670}, {0.0, 664}};
  for (const Case &c : cases) {
    RtlAudioRendererReset();
    dsp->ringRead = dsp->ringWrite;
    render(64);
    fill(3000, 1, 1);
    AudioRendererState &st = rtl_audio_renderer_state();
    st.priming = 0;
    st.starved = 0;
    st.fadeOut = 0;
    st.occupancyEma = c.ema;
    uint32_t before = dsp->ringRead;
    render(1000);
    EXPECT_EQ(dsp->ringRead - before, c.consumed) << c.ema;
  }
}

TEST_F(AudioOutput, UnderflowFadesTheLastFrameOutThenPrimesAgain) {
  fill(kAudioTargetFill, 3200, 3200);
  render(2000);  // plays through the fade-in
  dsp->ringRead = dsp->ringWrite - 100;
  AudioRendererState &st = rtl_audio_renderer_state();
  double step = 32040.0 / 48000.0;
  std::vector<int16_t> out = render(512);
  int rendered = static_cast<int>((100 - 2 - st.phase) / step) + 1;  // phase is 0 again now
  EXPECT_GE(rendered, 145);
  EXPECT_LE(rendered, 147);
  EXPECT_EQ(st.priming, 1);
  // Find where the fade-out begins: the first frame below full level.
  int fadeStart = 0;
  while (fadeStart < 512 && out[2 * fadeStart] == 3200) fadeStart++;
  EXPECT_NEAR(fadeStart, rendered, 2);
  for (int j = 0; j < 64; j++) EXPECT_EQ(out[2 * (fadeStart + j)], 3200 * (63 - j) / 64);
  for (int i = fadeStart + 64; i < 512; i++) ASSERT_EQ(out[2 * i], 0);
  out = render(64);  // priming again
  for (int16_t s : out) ASSERT_EQ(s, 0);
}

TEST_F(AudioOutput, AFadeOutCutByTheBlockEndContinuesInTheNextBlock) {
  fill(kAudioTargetFill, 3200, 3200);
  render(2000);
  dsp->ringRead = dsp->ringWrite - 40;
  std::vector<int16_t> out = render(80);
  int n = 0;
  while (n < 80 && out[2 * n] == 3200) n++;
  int inFirst = 80 - n;
  ASSERT_LT(inFirst, 64);
  EXPECT_EQ(rtl_audio_renderer_state().fadeOut, 64 - inFirst);
  fill(5000, 7, 7);  // plenty buffered, yet the fade-out finishes first
  out = render(64);
  EXPECT_EQ(out[0], 3200 * (63 - inFirst) / 64);
  EXPECT_EQ(rtl_audio_renderer_state().fadeOut, 0);
  EXPECT_EQ(rtl_audio_renderer_state().priming, 1);
  render(16);
  EXPECT_EQ(rtl_audio_renderer_state().priming, 0);
}

TEST_F(AudioOutput, OutputRateLimits) {
  RtlSetAudioOutputRate(7999);
  EXPECT_EQ(RtlAudioOutputRate(), 48000.0);
  RtlSetAudioOutputRate(192001);
  EXPECT_EQ(RtlAudioOutputRate(), 48000.0);
  RtlSetAudioOutputRate(192000);
  EXPECT_EQ(RtlAudioOutputRate(), 192000.0);
  RtlSetAudioOutputRate(8000);
  EXPECT_EQ(RtlAudioOutputRate(), 8000.0);
}

// At 44,100 Hz a 735-frame block (one 60th of a second) takes about the 534
// ring frames one emulated frame produces; the steering pulls the fill level
// seen by the renderer to the 2,136-frame target without a gap in the output.
TEST_F(AudioOutput, At44100HzTheFillLevelSettlesAtTheTarget) {
  RtlSetAudioOutputRate(44100);
  fill(kAudioTargetFill, 500, 500);
  uint32_t seen = 0;
  for (int block = 0; block < 600; block++) {
    fill(534, 500, 500);
    seen = dsp_available(dsp);
    std::vector<int16_t> out = render(735);
    if (block > 0) {
      for (int i = 0; i < 735; i++) ASSERT_EQ(out[2 * i], 500) << block;
    }
  }
  EXPECT_NEAR(static_cast<double>(seen), kAudioTargetFill, 60);
  EXPECT_EQ(rtl_audio_renderer_state().priming, 0);
}

TEST_F(AudioOutput, EndingFastForwardTrimsAndCrossFades) {
  fill(kAudioTargetFill, 1000, 1000);
  render(300);  // last output 1000
  dsp->ringRead = dsp->ringWrite;
  fill(5000, -1000, -1000);
  RtlAudioSetFastForward(1);
  EXPECT_EQ(g_audio_fast_forward, 1);
  RtlAudioSetFastForward(0);
  EXPECT_EQ(dsp_available(dsp), kAudioTargetFill);
  EXPECT_EQ(g_audio_recovery_remaining, 128);
  EXPECT_EQ(g_audio_recovery_frames, 30);
  EXPECT_EQ(g_audio_recovery_anchor_l, 1000);
  std::vector<int16_t> out = render(200);
  EXPECT_EQ(out[0], (-1000 * 1 + 1000 * 127) / 128);
  EXPECT_EQ(out[2 * 127], -1000);
  EXPECT_EQ(g_audio_recovery_remaining, 0);
  // Nothing more to drop: the recovery frames count down, then it stops.
  RtlAudioSetFastForward(0);
  EXPECT_EQ(g_audio_recovery_frames, 29);
  EXPECT_EQ(g_audio_last_output_l, -1000);
}

int s_mix_calls = 0;
int s_mix_count = 0;
void count_mixer(int16_t *frames, int count) {
  s_mix_calls++;
  s_mix_count = count;
  for (int i = 0; i < 2 * count; i++) frames[i] = static_cast<int16_t>(frames[i] + 10);
}

TEST_F(AudioOutput, MsuMixerRunsOnEveryBlockIncludingPriming) {
  RtlAudioSetMsuMixer(count_mixer);
  std::vector<int16_t> out = render(32);
  EXPECT_EQ(s_mix_calls, 1);
  EXPECT_EQ(s_mix_count, 32);
  EXPECT_EQ(out[0], 10);
  RtlRenderAudio(nullptr, 0, 2);
  EXPECT_EQ(s_mix_calls, 2);
  EXPECT_EQ(s_mix_count, 0);
}

TEST_F(AudioOutput, ProducerCursorAndRewind) {
  fill(100, 1, 1);
  EXPECT_EQ(RtlAudioProducerCursor(), 100u);
  RtlAudioRewindProducer(60);
  EXPECT_EQ(dsp_available(dsp), 60u);
  RtlAudioSetSource(nullptr);
  EXPECT_EQ(RtlAudioProducerCursor(), 0u);  // no console
  std::vector<int16_t> out = render(16);
  for (int16_t s : out) EXPECT_EQ(s, 0);
}

int s_wait_calls = 0;
void nested_wait() {
  s_wait_calls++;
  RtlAudioWaitForConsumer();  // re-entry is refused
}

TEST_F(AudioOutput, ProducerWaitIsGuarded) {
  RtlAudioWaitForConsumer();
  RtlAudioSetProducerWait(nested_wait);
  RtlAudioWaitForConsumer();
  EXPECT_EQ(s_wait_calls, 1);
  RtlSetSpeculativeFrame(1);
  EXPECT_EQ(RtlSpeculativeFrame(), 1);
  RtlAudioWaitForConsumer();
  EXPECT_EQ(s_wait_calls, 1);
  RtlSetSpeculativeFrame(0);
  RtlAudioSetProducerWait(nullptr);
}

}  // namespace
