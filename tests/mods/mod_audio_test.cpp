// Mod audio clips and their mixer: numbers worked out by hand from the clip
// samples, rates, gains and pitches of each case.
#include <gtest/gtest.h>

#include <vector>

#include "mods/mod_audio.h"
#include "runtime/rtl_game.h"
#include "support/rom_image.h"
#include "support/test_console.h"

namespace {

class ModAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int32_t h = 1; h <= 64; ++h) vexal_mod_audio_unregister(h);
    vexal_mod_audio_stop_all();
  }
  void TearDown() override { SetUp(); }

  static int32_t clip(const std::vector<int16_t> &s, uint32_t rate = 32000, uint32_t channels = 1) {
    return vexal_mod_audio_register_pcm_s16(s.data(), static_cast<uint32_t>(s.size() / channels),
                                            rate, channels);
  }
  static std::vector<int16_t> mix(int frames, int rate, int channels,
                                  std::vector<int16_t> buffer = {}) {
    if (buffer.empty()) buffer.assign(static_cast<size_t>(frames) * channels, 0);
    vexal_mod_audio_mix(buffer.data(), frames, rate, channels);
    return buffer;
  }
};

struct MixCase {
  const char *what;
  std::vector<int16_t> samples;
  uint32_t clipRate, clipChannels;
  int outRate, outChannels, frames;
  int32_t gain, pitch;  // pitch 0 = leave the voice's own 1024
  std::vector<int16_t> before;  // empty = zeroed buffer
  std::vector<int16_t> expected;
};

TEST_F(ModAudio, MixerTable) {
  const std::vector<MixCase> cases = {
      {"mono clip into stereo, then silence", {100, -200, 300, -400}, 32000, 1, 32000, 2, 6, 100, 0,
       {}, {100, 100, -200, -200, 300, 300, -400, -400, 0, 0, 0, 0}},
      {"gain 50 truncates toward zero", {-3, 7}, 32000, 1, 32000, 1, 3, 50, 0, {}, {-1, 3, 0}},
      {"stereo clip into mono averages, truncating", {100, 51, -7, 0}, 32000, 2, 32000, 1, 2, 100, 0,
       {}, {75, -3}},
      {"stereo clip into mono at gain 50", {100, 51}, 32000, 2, 32000, 1, 1, 50, 0, {}, {37}},
      {"stereo clip into stereo keeps channels", {1, 2, 3, 4}, 32000, 2, 32000, 2, 2, 100, 0, {},
       {1, 2, 3, 4}},
      {"adds to the buffer and clamps high", {32000, 10}, 32000, 1, 32000, 1, 2, 100, 0,
       {32000, 5}, {32767, 15}},
      {"clamps low", {-32000}, 32000, 1, 32000, 1, 1, 100, 0, {-32000}, {-32768}},
      {"gain 200 doubles and clamps", {20000, -100}, 32000, 1, 32000, 1, 2, 200, 0, {},
       {32767, -200}},
      {"gain above 200 counts as 200", {10}, 32000, 1, 32000, 1, 1, 900, 0, {}, {20}},
      {"half rate interpolates, last frame held", {0, 1000, 2000}, 16000, 1, 32000, 1, 7, 100, 0,
       {}, {0, 500, 1000, 1500, 2000, 2000, 0}},
      {"negative interpolation truncates toward zero", {0, -3}, 16000, 1, 32000, 1, 4, 100, 0, {},
       {0, -1, -3, -3}},
      {"pitch 2048 skips every other frame", {10, 20, 30, 40}, 32000, 1, 32000, 1, 3, 100, 2048,
       {}, {10, 30, 0}},
      {"pitch below 256 is raised to 256", {0, 400}, 32000, 1, 32000, 1, 6, 100, 100, {},
       {0, 100, 200, 300, 400, 400}},
      {"pitch above 4096 is lowered to 4096", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 32000, 1, 32000, 1, 4,
       100, 10000, {}, {1, 5, 9, 0}},
      {"double rate clip plays two frames per output", {1, 2, 3, 4}, 64000, 1, 32000, 1, 3, 100, 0,
       {}, {1, 3, 0}},
  };
  for (const MixCase &c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    int32_t h = clip(c.samples, c.clipRate, c.clipChannels);
    ASSERT_NE(h, 0);
    uint32_t voice = vexal_mod_audio_play_voice(h, c.gain);
    ASSERT_NE(voice, 0u);
    if (c.pitch) {
      ASSERT_EQ(vexal_mod_audio_set_voice_pitch(voice, c.pitch), 1);
    }
    EXPECT_EQ(mix(c.frames, c.outRate, c.outChannels, c.before), c.expected);
  }
}

TEST_F(ModAudio, OneShotVoiceEndsWithItsClip) {
  int32_t h = clip({100, -200, 300, -400});
  uint32_t voice = vexal_mod_audio_play_voice(h, 100);
  EXPECT_EQ(vexal_mod_audio_voice_active(voice), 1);
  mix(6, 32000, 2);
  EXPECT_EQ(vexal_mod_audio_voice_active(voice), 0);
  EXPECT_EQ(vexal_mod_audio_set_voice_gain(voice, 50), 0);
}

TEST_F(ModAudio, NegativeGainSilencesButKeepsTheVoice) {
  int32_t h = clip({1000, 1000});
  uint32_t voice = vexal_mod_audio_play_voice(h, 100);
  ASSERT_EQ(vexal_mod_audio_set_voice_gain(voice, -5), 1);
  EXPECT_EQ(mix(1, 32000, 1), std::vector<int16_t>{0});
  EXPECT_EQ(vexal_mod_audio_voice_active(voice), 1);
}

TEST_F(ModAudio, BadMixArgumentsLeaveBufferAndVoicesAlone) {
  int32_t h = clip({5, 6});
  uint32_t voice = vexal_mod_audio_play_voice(h, 100);
  for (auto [frames, rate, channels] : {std::tuple{2, 7999, 1}, {2, 192001, 1}, {2, 32000, 3},
                                        {0, 32000, 1}, {-1, 32000, 1}}) {
    std::vector<int16_t> buf(6, 9);
    vexal_mod_audio_mix(buf.data(), frames, rate, channels);
    EXPECT_EQ(buf, std::vector<int16_t>(6, 9));
  }
  vexal_mod_audio_mix(nullptr, 2, 32000, 1);
  EXPECT_EQ(mix(2, 32000, 1), (std::vector<int16_t>{5, 6}));
  EXPECT_EQ(vexal_mod_audio_voice_active(voice), 0);
}

TEST_F(ModAudio, LoopRegions) {
  struct LoopCase {
    const char *what;
    uint32_t start, end;
    std::vector<int16_t> expected;
  };
  const std::vector<int16_t> samples = {1, 2, 3, 4, 5};
  const std::vector<LoopCase> cases = {
      {"lead-in then the region only", 2, 4, {1, 2, 3, 4, 3, 4, 3, 4, 3}},
      {"end 0 loops the whole clip", 0, 0, {1, 2, 3, 4, 5, 1, 2, 3, 4}},
      {"end past the clip means the clip's end", 3, 99, {1, 2, 3, 4, 5, 4, 5, 4, 5}},
      {"start past end loops from frame 0", 5, 3, {1, 2, 3, 1, 2, 3, 1, 2, 3}},
  };
  for (const LoopCase &c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    int32_t h = clip(samples);
    uint32_t voice = vexal_mod_audio_play_loop(h, 100, c.start, c.end);
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(mix(9, 32000, 1), c.expected);
    EXPECT_EQ(vexal_mod_audio_voice_active(voice), 1);
  }
}

TEST_F(ModAudio, LoopStepLongerThanRegionRestartsAtLoopStart) {
  int32_t h = clip({1, 2, 3, 4, 5, 6, 7, 8});
  uint32_t voice = vexal_mod_audio_play_loop(h, 100, 5, 7);
  ASSERT_EQ(vexal_mod_audio_set_voice_pitch(voice, 4096), 1);
  // Positions 0, 4, then 8 -> back by 2 is 6, inside; then 10 -> 8, outside -> 5.
  EXPECT_EQ(mix(4, 32000, 1), (std::vector<int16_t>{1, 5, 7, 6}));
}

TEST_F(ModAudio, PlayRefusals) {
  int32_t h = clip({1, 2, 3});
  EXPECT_EQ(vexal_mod_audio_play_loop(h, 100, 1, 2), 0u);  // one-frame region
  EXPECT_EQ(vexal_mod_audio_play_loop(clip({1}), 100, 0, 0), 0u);  // one-frame clip
  for (int32_t bad : {0, -1, 65, h + 10}) {
    EXPECT_EQ(vexal_mod_audio_play(bad, 100), 0);
    EXPECT_EQ(vexal_mod_audio_play_voice(bad, 100), 0u);
    EXPECT_EQ(vexal_mod_audio_play_loop(bad, 100, 0, 0), 0u);
  }
  EXPECT_EQ(vexal_mod_audio_play(h, 100), 1);
}

TEST_F(ModAudio, TakeOverPrefersOneShotVoices) {
  int32_t h = clip({1, 2, 3, 4});
  uint32_t handles[8];
  for (int i = 0; i < 8; ++i)
    handles[i] = i == 3 ? vexal_mod_audio_play_voice(h, 100) : vexal_mod_audio_play_loop(h, 100, 0, 0);
  uint32_t taken = vexal_mod_audio_play_voice(h, 100);
  EXPECT_EQ(taken & 0xF, 4u);  // voice 3, the only one-shot voice
  EXPECT_EQ(vexal_mod_audio_voice_active(handles[3]), 0);
  EXPECT_EQ(vexal_mod_audio_voice_active(handles[2]), 1);
}

TEST_F(ModAudio, TakeOverOfAllLoopingVoicesFollowsTheCursor) {
  int32_t h = clip({1, 2, 3, 4});
  uint32_t handles[8];
  for (uint32_t &v : handles) v = vexal_mod_audio_play_loop(h, 100, 0, 0);
  EXPECT_EQ(vexal_mod_audio_play_loop(h, 100, 0, 0) & 0xF, 1u);
  EXPECT_EQ(vexal_mod_audio_play_loop(h, 100, 0, 0) & 0xF, 2u);
  EXPECT_EQ(vexal_mod_audio_voice_active(handles[0]), 0);
  EXPECT_EQ(vexal_mod_audio_voice_active(handles[1]), 0);
  EXPECT_EQ(vexal_mod_audio_voice_active(handles[2]), 1);
}

TEST_F(ModAudio, StaleAndMalformedHandlesAreRefused) {
  int32_t h = clip({1, 2, 3, 4});
  uint32_t first = vexal_mod_audio_play_voice(h, 100);
  vexal_mod_audio_stop_voice(first);
  EXPECT_EQ(vexal_mod_audio_voice_active(first), 0);
  uint32_t second = vexal_mod_audio_play_voice(h, 100);
  EXPECT_EQ(second & 0xF, first & 0xF);  // same voice again
  EXPECT_NE(second, first);
  EXPECT_EQ(vexal_mod_audio_set_voice_gain(first, 50), 0);
  EXPECT_EQ(vexal_mod_audio_set_voice_pitch(first, 512), 0);
  vexal_mod_audio_stop_voice(first);  // the stale handle must not stop the new sound
  EXPECT_EQ(vexal_mod_audio_voice_active(second), 1);
  const uint32_t generationBits = second & ~0xFu;
  for (uint32_t bad : {0u, 0x80000001u, generationBits | 0u, generationBits | 9u, generationBits | 15u})
    EXPECT_EQ(vexal_mod_audio_set_voice_gain(bad, 50), 0) << bad;
}

TEST_F(ModAudio, RegistrationRefusals) {
  const int16_t s[4] = {1, 2, 3, 4};
  EXPECT_EQ(vexal_mod_audio_register_pcm_s16(nullptr, 4, 32000, 1), 0);
  EXPECT_EQ(vexal_mod_audio_register_pcm_s16(s, 0, 32000, 1), 0);
  EXPECT_EQ(vexal_mod_audio_register_pcm_s16(s, 4, 7999, 1), 0);
  EXPECT_EQ(vexal_mod_audio_register_pcm_s16(s, 4, 192001, 1), 0);
  EXPECT_EQ(vexal_mod_audio_register_pcm_s16(s, 2, 32000, 0), 0);
  EXPECT_EQ(vexal_mod_audio_register_pcm_s16(s, 1, 32000, 3), 0);
  EXPECT_EQ(vexal_mod_audio_register_pcm_s16(s, 4, 8000, 1), 1);
  EXPECT_EQ(vexal_mod_audio_register_pcm_s16(s, 2, 192000, 2), 2);
}

TEST_F(ModAudio, SixtyFourSlotsThenRefusalUntilOneIsFreed) {
  const int16_t s[1] = {1};
  for (int32_t i = 1; i <= 64; ++i) ASSERT_EQ(vexal_mod_audio_register_pcm_s16(s, 1, 32000, 1), i);
  EXPECT_EQ(vexal_mod_audio_register_pcm_s16(s, 1, 32000, 1), 0);
  vexal_mod_audio_unregister(17);
  EXPECT_EQ(vexal_mod_audio_register_pcm_s16(s, 1, 32000, 1), 17);
}

TEST_F(ModAudio, SixteenMebibyteBudget) {
  std::vector<int16_t> big(8u * 1024 * 1024, 1);  // exactly 16 MiB
  const int16_t s[1] = {1};
  EXPECT_EQ(vexal_mod_audio_register_pcm_s16(big.data(), 8u * 1024 * 1024 + 1, 32000, 1), 0);
  int32_t h = vexal_mod_audio_register_pcm_s16(big.data(), 8u * 1024 * 1024, 32000, 1);
  ASSERT_NE(h, 0);
  EXPECT_EQ(vexal_mod_audio_register_pcm_s16(s, 1, 32000, 1), 0);
  vexal_mod_audio_unregister(h);
  EXPECT_NE(vexal_mod_audio_register_pcm_s16(s, 1, 32000, 1), 0);
}

TEST_F(ModAudio, UnregisterStopsEveryVoiceOfTheClip) {
  int32_t a = clip({1, 2, 3, 4});
  int32_t b = clip({10, 20, 30, 40});
  uint32_t v1 = vexal_mod_audio_play_voice(a, 100);
  uint32_t v2 = vexal_mod_audio_play_loop(a, 100, 0, 0);
  uint32_t v3 = vexal_mod_audio_play_voice(b, 100);
  vexal_mod_audio_unregister(a);
  EXPECT_EQ(vexal_mod_audio_voice_active(v1), 0);
  EXPECT_EQ(vexal_mod_audio_voice_active(v2), 0);
  EXPECT_EQ(vexal_mod_audio_voice_active(v3), 1);
  EXPECT_EQ(mix(1, 32000, 1), std::vector<int16_t>{10});
}

TEST_F(ModAudio, StopAllSilencesVoicesKeepsClipsAndCounts) {
  int32_t h = clip({1, 2, 3, 4});
  uint32_t v = vexal_mod_audio_play_loop(h, 100, 0, 0);
  vexal_mod_audio_play_voice(h, 100);
  const uint32_t before = vexal_mod_audio_reset_generation();
  vexal_mod_audio_stop_all();
  EXPECT_EQ(vexal_mod_audio_reset_generation(), before + 1);
  EXPECT_EQ(vexal_mod_audio_voice_active(v), 0);
  EXPECT_EQ(mix(2, 32000, 1), (std::vector<int16_t>{0, 0}));
  EXPECT_EQ(vexal_mod_audio_play_voice(h, 100) & 0xF, 1u);  // voice 0 again
}

TEST_F(ModAudio, ConsoleResetAndPacingResetSilenceVoices) {
  int32_t h = clip({1, 2, 3, 4});
  uint32_t v = vexal_mod_audio_play_loop(h, 100, 0, 0);
  const uint32_t before = vexal_mod_audio_reset_generation();
  {
    TestConsole c;
    RomImage img(RomLayout::LoRom, 0x100000);
    img.put8(0x008000, 0x78).reset_vector(0x8000).finalize();
    ASSERT_TRUE(c.load(img.file_bytes()));
    RtlReset(1);
  }
  EXPECT_EQ(vexal_mod_audio_voice_active(v), 0);
  EXPECT_NE(vexal_mod_audio_reset_generation(), before);
  v = vexal_mod_audio_play_loop(h, 100, 0, 0);
  rtl_reset_host_pacing();
  EXPECT_EQ(vexal_mod_audio_voice_active(v), 0);
  EXPECT_NE(vexal_mod_audio_play(h, 100), 0);  // the clip is still registered
}

}  // namespace
