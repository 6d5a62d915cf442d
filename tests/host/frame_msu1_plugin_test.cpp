// The MSU-1 plug-in: music commands on audio port 0 start, repeat, fade and
// stop MSU-1 tracks, with the game's own music as the fallback.
#include <gtest/gtest.h>

#include <cstring>

#include "game/velna_rtl.h"
#include "host/config.h"
#include "hw/msu1_test_util.h"
#include "runtime/cpu_state.h"

namespace {

using msutest::constant;

class Msu1Plugin : public msutest::MsuFixture {
 protected:
  void SetUp() override {
    MsuFixture::SetUp();
    memset(g_ram, 0, 0x200);
    put_track("game-5.pcm", constant(4096, 100, 100), false);
    put_track("game-8.pcm", constant(4096, 100, 100), false);
    enable();
    velna_msu1_reset();
    velna_msu1_activate();
  }
  void TearDown() override {
    velna_msu1_reset();
    MsuFixture::TearDown();
  }
};

TEST_F(Msu1Plugin, TrackCommandStartsARepeatingTrack) {
  EXPECT_EQ(g_config.msu1_enabled, 1);
  EXPECT_EQ(velna_msu1_apu_write(0x2140, 0x05), 1);
  EXPECT_EQ(msutest::status() & (msutest::kPlaying | msutest::kRepeat),
            msutest::kPlaying | msutest::kRepeat);
  EXPECT_EQ(g_ram[0x0129], 5);
  EXPECT_EQ(g_ram[0x0130], 5);
  EXPECT_EQ(g_ram[0x0133], 0xF1);
  g_ram[0x0133] = 0;
  EXPECT_EQ(velna_msu1_apu_write(0x2140, 0x05), 1);  // already playing: only $0133
  EXPECT_EQ(g_ram[0x0133], 0xF1);
  EXPECT_EQ(velna_msu1_apu_write(0x2141, 0x05), 0);  // other ports pass
  EXPECT_EQ(velna_msu1_apu_write(0x2140, 0x00), 0);
}

TEST_F(Msu1Plugin, PlayOnceTracksAndMissingTracks) {
  EXPECT_EQ(velna_msu1_apu_write(0x2140, 0x08), 1);
  EXPECT_EQ(msutest::status() & (msutest::kPlaying | msutest::kRepeat), msutest::kPlaying);
  EXPECT_EQ(velna_msu1_apu_write(0x2140, 0x07), 0);  // no file: the game's music plays
  EXPECT_EQ(g_ram[0x0129], 8);
}

TEST_F(Msu1Plugin, FadeOutTakes104FramesAndStopsInThe105th) {
  ASSERT_EQ(velna_msu1_apu_write(0x2140, 0x05), 1);
  EXPECT_EQ(velna_msu1_apu_write(0x2140, 0xF1), 1);
  EXPECT_EQ(velna_msu1_state().fading, 1);
  int frames = 0;
  while (velna_msu1_state().fading && frames < 500) {
    velna_msu1_tick();
    frames++;
  }
  EXPECT_EQ(frames, 105);
  EXPECT_EQ(g_ram[0x0129], 0);
  EXPECT_EQ(msutest::status() & msutest::kPlaying, 0);
}

TEST_F(Msu1Plugin, InactiveAfterReset) {
  velna_msu1_reset();
  EXPECT_EQ(velna_msu1_apu_write(0x2140, 0x05), 0);
  EXPECT_EQ(g_config.msu1_enabled, 0);
}

}  // namespace
