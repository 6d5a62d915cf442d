// Damaged MSU-1 packs: mutated track headers and loop points, tracks of odd
// and tiny sizes, data files read past their end, and names that are not
// files; the unit plays, reports the track missing or falls silent.
#include <sys/stat.h>

#include "msu1_test_util.h"
#include "support/mutator.h"

namespace {
using namespace msutest;

bool silent(const std::vector<int16_t> &frames) {
  for (int16_t v : frames)
    if (v != 0) return false;
  return true;
}

class RobustMsu1 : public MsuFixture {
 protected:
  // Plays the selected track in a few blocks; a block mixed while the unit
  // says it is not playing adds nothing to the silence it is mixed over.
  void play_and_mix(uint16_t track, uint8_t control, double rate) {
    select_track(track);
    msu1_write(0x2006, 0xFF);
    msu1_write(0x2007, control);
    for (int k = 0; k < 4; k++) {
      const bool playing = (status() & kPlaying) != 0;
      const std::vector<int16_t> out = mix(37 + k * 300, rate);
      if (!playing) {
        EXPECT_TRUE(silent(out)) << "block " << k;
      }
    }
  }
};

TEST_F(RobustMsu1, MutatedTracksPlayOrEndInSilence) {
  enable();
  const std::vector<uint8_t> good = track_bytes(ramp(64), true, 3);
  Mutator m(0x3511);
  const double rates[] = {44100.0, 48000.0, 32040.0, 11025.0, 22050.0, 96000.0};
  int ended = 0;
  for (int i = 0; i < 300; i++) {
    std::vector<uint8_t> b = m.mutate(good);
    if (i % 7 == 0) b.resize(m.below(12));  // shorter than a header or one frame
    if (i % 11 == 0 && b.size() >= 8) {     // loop point far past the end
      const uint32_t loops[] = {0xFFFFFFFFu, 0x40000000u, 64, 65};
      memcpy(b.data() + 4, &loops[m.below(4)], 4);
    }
    write_bytes(dir / "game-7.pcm", b);
    const bool repeat = m.below(2) != 0;
    play_and_mix(7, uint8_t(1 | (repeat << 1)), rates[m.below(6)]);
    EXPECT_EQ(status() & kMissing, 0) << i;
    // Without repeat every track runs out well within a second of output:
    // the unit stops and mixes silence from then on.
    if (!repeat) {
      mix(44100);
      EXPECT_EQ(status() & kPlaying, 0) << i << ": " << b.size() << " bytes";
      EXPECT_TRUE(silent(mix(64))) << i;
      ended++;
    }
  }
  EXPECT_GT(ended, 100);
}

TEST_F(RobustMsu1, DataFileReadsPastTheEndAndHugeSeeks) {
  Mutator m(0xDA7A);
  std::vector<uint8_t> data(100);
  for (size_t i = 0; i < data.size(); i++) data[i] = uint8_t(i + 1);
  write_bytes(dir / "game.msu", data);
  enable();
  for (int i = 0; i < 400; i++) {
    const uint32_t offsets[] = {0, 99, 100, 101, 0x7FFFFFFF, 0xFFFFFFFF, uint32_t(m.next())};
    const uint32_t off = offsets[m.below(7)];
    for (int b = 0; b < 4; b++) msu1_write(uint16_t(0x2000 + b), uint8_t(off >> (8 * b)));
    // The file's bytes from the offset, then 0 past its end.
    for (uint64_t k = 0; k < 8; k++) {
      const uint64_t at = uint64_t(off) + k;
      EXPECT_EQ(msu1_read(0x2001), at < data.size() ? data[at] : 0) << off << " + " << k;
    }
    EXPECT_EQ(status() & kMissing, 0);
  }
}

TEST_F(RobustMsu1, NamesThatAreNotFilesCountAsMissing) {
  std::filesystem::create_directories(dir / "game-1.pcm");
  ASSERT_EQ(mkfifo((dir / "game-2.pcm").c_str(), 0600), 0);
  std::filesystem::create_directories(dir / "game.msu");
  enable();
  for (uint16_t track : {1, 2, 3, 0xFFFF}) {
    select_track(track);
    EXPECT_NE(status() & kMissing, 0) << track;
    msu1_write(0x2007, 3);
    mix(100);
  }
  (void)msu1_read(0x2001);
}

}  // namespace
