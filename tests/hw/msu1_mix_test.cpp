// MSU-1 mixing: resampling to the output rate, loop points, repeat and stop,
// volume and clamping.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "msu1_test_util.h"

using namespace msutest;

namespace {

class Msu1Mix : public MsuFixture {
 protected:
  void play(uint16_t track, uint8_t control) {
    select_track(track);
    msu1_write(0x2007, control);
  }
};

}  // namespace

TEST_F(Msu1Mix, NothingIsMixedUntilPlayIsWritten) {
  put_track("game-1.pcm", constant(64, 1000, -1000), false);
  enable();
  select_track(1);
  EXPECT_EQ(mix(16), std::vector<int16_t>(32, 0));
  msu1_write(0x2007, 0x01);
  std::vector<int16_t> out = mix(4);
  EXPECT_EQ(out, (std::vector<int16_t>{1000, -1000, 1000, -1000, 1000, -1000, 1000, -1000}));
}

TEST_F(Msu1Mix, SameRateCopiesFramesAndAddsToTheOutput) {
  put_track("game-1.pcm", ramp(100), true, 0);
  enable();
  play(1, 0x01);
  std::vector<int16_t> out(20, 0);
  for (int i = 0; i < 10; ++i) out[i * 2] = 500;
  msu1_mix_at_rate(out.data(), 10, 44100.0);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(out[i * 2], 500 + i);
    EXPECT_EQ(out[i * 2 + 1], -i);
  }
  // The next block continues at frame 10.
  out = mix(3);
  EXPECT_EQ(out, (std::vector<int16_t>{10, -10, 11, -11, 12, -12}));
}

TEST_F(Msu1Mix, TrackWithoutHeaderIsAudioFromByteZero) {
  // "ABCD" as the first frame: no header, so it is sound, with loop point 0.
  std::vector<int16_t> s = {0x4241, 0x4443, 7, 8};
  put_track("game-2.pcm", s, false);
  enable();
  play(2, 0x03);
  std::vector<int16_t> out = mix(4);
  EXPECT_EQ(out, (std::vector<int16_t>{0x4241, 0x4443, 7, 8, 0x4241, 0x4443, 7, 8}));
}

TEST_F(Msu1Mix, RepeatResumesAtTheLoopPoint) {
  // 150 frames, loop point 100: after frame 149 comes frame 100 (byte 8 + 400).
  put_track("game-3.pcm", ramp(150), true, 100);
  enable();
  play(3, 0x03);
  std::vector<int16_t> out = mix(140);
  out = mix(30);  // frames 140-149, then 100-119
  for (int i = 0; i < 30; ++i) {
    int expect = i < 10 ? 140 + i : 100 + (i - 10);
    ASSERT_EQ(out[i * 2], expect) << i;
  }
  EXPECT_EQ(status(), 0x01 | kPlaying | kRepeat);
}

TEST_F(Msu1Mix, ShortLoopRegionKeepsRepeatingWithinOneBlock) {
  put_track("game-3.pcm", ramp(12), true, 10);
  enable();
  play(3, 0x03);
  std::vector<int16_t> out = mix(16);
  std::vector<int> left;
  for (int i = 0; i < 16; ++i) left.push_back(out[i * 2]);
  EXPECT_EQ(left, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 10, 11, 10, 11}));
  EXPECT_TRUE(status() & kPlaying);
}

TEST_F(Msu1Mix, WithoutRepeatTheTrackStopsAndTheRestIsSilent) {
  put_track("game-4.pcm", constant(10, 300, 300), true, 0);
  enable();
  play(4, 0x01);
  std::vector<int16_t> out = mix(16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i * 2], i < 10 ? 300 : 0) << i;
  EXPECT_EQ(status(), 0x01);
  EXPECT_EQ(mix(4), std::vector<int16_t>(8, 0));
  // Play again without a new select: the track stays at its end.
  msu1_write(0x2007, 0x01);
  EXPECT_EQ(mix(4), std::vector<int16_t>(8, 0));
  EXPECT_EQ(status(), 0x01);
  // Selecting it again starts from the beginning.
  play(4, 0x01);
  EXPECT_EQ(mix(1), (std::vector<int16_t>{300, 300}));
}

TEST_F(Msu1Mix, LoopPointPastTheEndStopsPlayback) {
  // Loop point 2^30 frames is byte 8 + 2^32, past this file's end: the track
  // stops. (Computed in 32 bits the offset would wrap to byte 8 and the track
  // would start over.)
  put_track("game-5.pcm", constant(8, 50, 50), true, 0x40000000u);
  enable();
  play(5, 0x03);
  std::vector<int16_t> out = mix(12);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(out[i * 2], i < 8 ? 50 : 0) << i;
  EXPECT_FALSE(status() & kPlaying);
}

TEST_F(Msu1Mix, VolumeScalesAndZeroStillConsumes) {
  put_track("game-1.pcm", ramp(2000, 1000), false);
  enable();
  play(1, 0x01);
  msu1_write(0x2006, 128);
  std::vector<int16_t> out = mix(2);
  EXPECT_EQ(out, (std::vector<int16_t>{1000 * 128 / 255, -1000 * 128 / 255, 1001 * 128 / 255,
                                       -1001 * 128 / 255}));
  // Volume 0 adds nothing but the track moves on at the output pace.
  msu1_write(0x2006, 0);
  EXPECT_EQ(mix(100), std::vector<int16_t>(200, 0));
  msu1_write(0x2006, 255);
  out = mix(1);
  EXPECT_EQ(out[0], 1102);
  EXPECT_EQ(out[1], -1102);
}

TEST_F(Msu1Mix, SumsClampToSixteenBits) {
  put_track("game-1.pcm", constant(4, 30000, -30000), false);
  enable();
  play(1, 0x01);
  std::vector<int16_t> out = {10000, -10000, -10000, 10000};
  msu1_mix_at_rate(out.data(), 2, 44100.0);
  EXPECT_EQ(out, (std::vector<int16_t>{32767, -32768, 20000, -20000}));
}

TEST_F(Msu1Mix, ResamplingTo48kHzIsContinuousAcrossBlocks) {
  // At 48 kHz a = 44,100 / 48,000 = 0.91875 track frames per output frame.
  // Blocks of any size must give the same sound as one long block: output
  // frame m plays track position m * a.
  const int kTrack = 8000;
  put_track("game-1.pcm", ramp(kTrack), false);
  enable();
  play(1, 0x01);
  const double a = 44100.0 / 48000.0;
  int m = 0;
  for (int block : {1024, 1, 7, 512, 333, 1024, 2, 1024}) {
    std::vector<int16_t> out = mix(block, 48000.0);
    for (int i = 0; i < block; ++i, ++m) {
      double p = m * a;
      ASSERT_NEAR(out[i * 2], p, 1.0) << "frame " << m << " of block " << block;
      ASSERT_NEAR(out[i * 2 + 1], -p, 1.0);
    }
  }
}

TEST_F(Msu1Mix, BlockOf1024At48kHzConsumes940Or941Frames) {
  put_track("game-1.pcm", ramp(8000), false);
  enable();
  play(1, 0x01);
  // Volume 0: the blocks only move the track. After k blocks the track is at
  // floor(k * 1024 * a); the next frame at full volume shows where.
  msu1_write(0x2006, 0);
  double pos = 0;
  int lastWhole = 0;
  for (int k = 1; k <= 6; ++k) {
    mix(1024, 48000.0);
    pos += 1024 * 44100.0 / 48000.0;
    int whole = int(std::floor(pos));
    EXPECT_TRUE(whole - lastWhole == 940 || whole - lastWhole == 941);
    lastWhole = whole;
  }
  msu1_write(0x2006, 255);
  std::vector<int16_t> out = mix(1, 48000.0);
  EXPECT_EQ(out[0], int(pos)) << "truncated interpolation at the carried phase";
}

TEST_F(Msu1Mix, LowOutputRatesKeepPace) {
  // At 8 kHz each output frame is 5.5125 track frames.
  put_track("game-1.pcm", ramp(20000), false);
  enable();
  play(1, 0x01);
  int m = 0;
  for (int block : {256, 3, 1000, 64}) {
    std::vector<int16_t> out = mix(block, 8000.0);
    for (int i = 0; i < block; ++i, ++m) ASSERT_NEAR(out[i * 2], m * 5.5125, 1.0) << m;
  }
}

TEST_F(Msu1Mix, NewTrackClearsTheCarriedFrames) {
  put_track("game-1.pcm", ramp(100, 1000), false);
  put_track("game-2.pcm", ramp(100, 5000), false);
  enable();
  play(1, 0x01);
  mix(33, 48000.0);
  play(2, 0x01);
  std::vector<int16_t> out = mix(2, 48000.0);
  EXPECT_EQ(out[0], 5000);
}

TEST_F(Msu1Mix, MixerIsIdleWhenDisabled) {
  put_track("game-1.pcm", constant(4, 9, 9), false);
  msu1_set_config(nullptr);
  msu1_init();
  std::vector<int16_t> out(8, 3);
  msu1_mix_at_rate(out.data(), 4, 44100.0);
  EXPECT_EQ(out, std::vector<int16_t>(8, 3));
  msu1_mix_at_rate(out.data(), 0, 44100.0);
  msu1_mix_at_rate(nullptr, 4, 44100.0);
}
