// The audio device's block refill and volume, and the debounced battery save.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/audio_device.h"
#include "host/battery_flush.h"

namespace {

int s_blocks = 0;
void counting_renderer(int16_t *out, int count, int channels) {
  s_blocks++;
  for (int k = 0; k < count * channels; k++) out[k] = int16_t(s_blocks * 1000 + (k & 255));
}

class AudioFill : public ::testing::Test {
 protected:
  void SetUp() override {
    s_blocks = 0;
    audio_device_set_renderer(counting_renderer);
    g_sdl_audio_mixer_volume = 128;
  }
  void TearDown() override {
    audio_device_release();
    audio_device_set_renderer(nullptr);
    g_sdl_audio_mixer_volume = 128;
  }
};

TEST(AudioBlock, OneSixtiethOfTheRateRounded) {
  EXPECT_EQ(audio_frames_per_block(44100), 735);
  EXPECT_EQ(audio_frames_per_block(48000), 800);
  EXPECT_EQ(audio_frames_per_block(32040), 534);
  EXPECT_EQ(audio_frames_per_block(11025), 184);  // 183.75 rounds up
}

TEST_F(AudioFill, RequestsAreServedFromWholeBlocks) {
  ASSERT_EQ(audio_device_prepare(44100), 735);
  std::vector<uint8_t> out(4000);
  audio_device_fill(out.data(), 4000);
  EXPECT_EQ(s_blocks, 2);  // 2,940 bytes of one block and 1,060 of the next
  int16_t s;
  memcpy(&s, out.data() + 2940, 2);
  EXPECT_EQ(s, 2000);
  memcpy(&s, out.data(), 2);
  EXPECT_EQ(s, 1000);
  audio_device_fill(out.data(), 1880);  // the rest of block 2
  EXPECT_EQ(s_blocks, 2);
  audio_device_fill(out.data(), 2);
  EXPECT_EQ(s_blocks, 3);
}

TEST_F(AudioFill, VolumeZeroIsSilenceAnd128CopiesUnchanged) {
  audio_device_prepare(48000);
  std::vector<int16_t> out(100, 7);
  g_sdl_audio_mixer_volume = 0;
  audio_device_fill(reinterpret_cast<uint8_t *>(out.data()), 200);
  for (int16_t v : out) EXPECT_EQ(v, 0);
  g_sdl_audio_mixer_volume = 128;
  audio_device_fill(reinterpret_cast<uint8_t *>(out.data()), 200);
  EXPECT_EQ(out[3], int16_t(1000 + 103));  // continues the same block
  g_sdl_audio_mixer_volume = 64;
  audio_device_fill(reinterpret_cast<uint8_t *>(out.data()), 200);
  EXPECT_NEAR(out[0], (1000 + 200) / 2, 1);
}

TEST_F(AudioFill, NoBlockMeansSilence) {
  std::vector<uint8_t> out(64, 0xAA);
  audio_device_fill(out.data(), 64);
  for (uint8_t b : out) EXPECT_EQ(b, 0);
  EXPECT_EQ(s_blocks, 0);
}

int s_writes = 0;
int s_write_result = 1;
int count_write() {
  s_writes++;
  return s_write_result;
}

TEST(BatteryFlush, WrittenAfterTheRamGoesQuiet) {
  std::vector<uint8_t> sram(2048, 0);
  s_writes = 0;
  s_write_result = 1;
  battery_flush_start(sram.data(), 2048);
  for (int f = 0; f < 100; f++) EXPECT_FALSE(battery_flush_tick(sram.data(), 2048, count_write));
  sram[5] = 1;  // the game saves over three frames
  battery_flush_tick(sram.data(), 2048, count_write);
  sram[6] = 2;
  battery_flush_tick(sram.data(), 2048, count_write);
  int f = 0;
  while (!battery_flush_tick(sram.data(), 2048, count_write) && f < 1000) f++;
  EXPECT_EQ(f + 1, int(kBatteryQuietFrames));
  EXPECT_EQ(s_writes, 1);
  for (int k = 0; k < 100; k++) battery_flush_tick(sram.data(), 2048, count_write);
  EXPECT_EQ(s_writes, 1);  // nothing new
}

TEST(BatteryFlush, ChangingEveryFrameStillWritesAtTheMaximumDelay) {
  std::vector<uint8_t> sram(1024, 0);
  s_writes = 0;
  s_write_result = 1;
  battery_flush_start(sram.data(), 1024);
  uint32_t frames = 0;
  while (s_writes == 0 && frames < 5000) {
    sram[0] = uint8_t(frames + 1);
    sram[1] = uint8_t((frames + 1) >> 8);
    battery_flush_tick(sram.data(), 1024, count_write);
    frames++;
  }
  EXPECT_EQ(frames, kBatteryMaxDelayFrames + 1);
}

TEST(BatteryFlush, ChangeUndoneIsNotWrittenAndFailedWritesRetry) {
  std::vector<uint8_t> sram(1024, 0);
  s_writes = 0;
  battery_flush_start(sram.data(), 1024);
  sram[1] = 9;
  battery_flush_tick(sram.data(), 1024, count_write);
  sram[1] = 0;
  for (int k = 0; k < 100; k++) battery_flush_tick(sram.data(), 1024, count_write);
  EXPECT_EQ(s_writes, 0);
  sram[2] = 1;
  s_write_result = 0;
  for (uint32_t k = 0; k <= kBatteryQuietFrames; k++)
    battery_flush_tick(sram.data(), 1024, count_write);
  EXPECT_EQ(s_writes, 1);
  s_write_result = 1;
  for (uint32_t k = 0; k <= kBatteryQuietFrames; k++)
    battery_flush_tick(sram.data(), 1024, count_write);
  EXPECT_EQ(s_writes, 2);
  EXPECT_FALSE(battery_flush_tick(nullptr, 0, count_write));
}

}  // namespace
