// MSU-1 configuration, base paths, identification, data port and track select.
#include <gtest/gtest.h>

#include <cstring>

#include "msu1_test_util.h"

using namespace msutest;

namespace {

class Msu1Regs : public MsuFixture {};

std::string read_id() {
  std::string id;
  for (uint16_t a = 0x2002; a <= 0x2007; ++a) id.push_back(char(msu1_read(a)));
  return id;
}

}  // namespace

TEST_F(Msu1Regs, OffWithoutSettingOrWithZero) {
  for (const char *value : {static_cast<const char *>(nullptr), "", "0"}) {
    msu1_set_config(value);
    EXPECT_EQ(msu1_init(), 0);
    EXPECT_FALSE(msu1_enabled());
    // Reads give 0 and writes change nothing.
    msu1_write(0x2006, 7);
    EXPECT_EQ(read_id(), std::string(6, '\0'));
    EXPECT_EQ(status(), 0);
  }
}

TEST_F(Msu1Regs, IdentificationAndInitialStatus) {
  enable();
  EXPECT_EQ(read_id(), "S-MSU1");
  // Mirrors of the eight registers repeat every eight addresses.
  EXPECT_EQ(msu1_read(0x200A), 'S');
  EXPECT_EQ(status(), 0x01);  // version 1, nothing playing
}

TEST_F(Msu1Regs, AutoBaseComesFromTheRomPath) {
  struct Case {
    const char *rom, *base;
  } cases[] = {
      {"games/x.y/game.rom", "games/x.y/game"},
      {"games/x.y/game", "games/x.y/game"},
      {"games\\x.y\\game", "games\\x.y\\game"},
      {"a.b/c.d.sfc", "a.b/c.d"},
  };
  for (const char *value : {"AUTO", "on", "True", "1"}) {
    for (const Case &c : cases) {
      msu1_set_config(value);
      EXPECT_EQ(msu1_init(), 1);
      EXPECT_FALSE(msu1_enabled()) << "no base before the ROM path";
      EXPECT_EQ(msu1_read(0x2002), 0);
      msu1_set_rom_path("");
      EXPECT_FALSE(msu1_enabled());
      msu1_set_rom_path(c.rom);
      EXPECT_TRUE(msu1_enabled());
      EXPECT_EQ(msu1_base_path(), c.base) << value << " " << c.rom;
      // The first ROM path wins.
      msu1_set_rom_path("other/path.rom");
      EXPECT_EQ(msu1_base_path(), c.base);
    }
  }
}

TEST_F(Msu1Regs, RomPathIsIgnoredWithAnExplicitBase) {
  enable("pack");
  msu1_set_rom_path("games/game.rom");
  EXPECT_EQ(msu1_base_path(), (dir / "pack").string());
}

TEST_F(Msu1Regs, DirectoryResolvesToTheMostCommonPackName) {
  for (const char *f : {"a-1.pcm", "a-2.pcm", "b-1.pcm", "b.pcm", "-3.pcm", "c-.pcm", "x-1.wav",
                        "a-1.pcmx", "notes.txt"})
    write_bytes(dir / f, {0});
  msu1_set_config((dir.string() + "//").c_str());
  ASSERT_EQ(msu1_init(), 1);
  EXPECT_EQ(msu1_base_path(), (dir / "a").string());
}

TEST_F(Msu1Regs, PackNameMatchesExtensionInAnyCaseAndTiesGoToTheFirstName) {
  for (const char *f : {"zed-1.PCM", "zed-2.Pcm", "alpha-10.pcm", "alpha-11.pcm"})
    write_bytes(dir / f, {0});
  msu1_set_config(dir.c_str());
  ASSERT_EQ(msu1_init(), 1);
  EXPECT_EQ(msu1_base_path(), (dir / "alpha").string());
}

TEST_F(Msu1Regs, DirectoryWithoutTracksStaysTheBase) {
  write_bytes(dir / "readme.txt", {0});
  msu1_set_config((dir.string() + "/").c_str());
  ASSERT_EQ(msu1_init(), 1);
  EXPECT_EQ(msu1_base_path(), dir.string());
}

TEST_F(Msu1Regs, DataPortReadsSeeksAndEndsInZeros) {
  std::vector<uint8_t> data(300);
  for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7 + 1);
  write_bytes(dir / "game.msu", data);
  enable();
  EXPECT_EQ(msu1_read(0x2001), data[0]);
  EXPECT_EQ(msu1_read(0x2001), data[1]);
  // Seek to 0x0102 (low byte first); the position takes effect at $2003.
  msu1_write(0x2000, 0x02);
  msu1_write(0x2001, 0x01);
  msu1_write(0x2002, 0x00);
  EXPECT_EQ(msu1_read(0x2001), data[2]) << "no seek before $2003";
  msu1_write(0x2003, 0x00);
  EXPECT_EQ(msu1_read(0x2001), data[0x102]);
  EXPECT_EQ(msu1_read(0x2001), data[0x103]);
  // Past the end reads 0, and a seek back recovers.
  msu1_write(0x2000, 0x2B);
  msu1_write(0x2001, 0x01);
  msu1_write(0x2003, 0x00);
  EXPECT_EQ(msu1_read(0x2001), data[299]);
  EXPECT_EQ(msu1_read(0x2001), 0);
  EXPECT_EQ(msu1_read(0x2001), 0);
  msu1_write(0x2000, 0x05);
  msu1_write(0x2001, 0x00);
  msu1_write(0x2003, 0x00);
  EXPECT_EQ(msu1_read(0x2001), data[5]);
}

TEST_F(Msu1Regs, MissingDataFileReadsZero) {
  enable();
  EXPECT_EQ(msu1_read(0x2001), 0);
  msu1_write(0x2003, 0);
  EXPECT_EQ(msu1_read(0x2001), 0);
  // A directory under the data file's name is no data file either.
  fs::create_directories(dir / "other.msu");
  enable("other");
  EXPECT_EQ(msu1_read(0x2001), 0);
}

TEST_F(Msu1Regs, TrackSelectSetsTheMissingBitAndPlayNeedsATrack) {
  put_track("game-258.pcm", constant(16, 1, 1), false);
  enable();
  select_track(9);
  EXPECT_EQ(status(), 0x01 | kMissing);
  msu1_write(0x2007, 0x03);
  EXPECT_EQ(status(), 0x01 | kMissing | kRepeat) << "a missing track does not play";
  // Track 258 = $2005 * 256 + the latched $2004.
  select_track(258);
  EXPECT_EQ(status(), 0x01 | kRepeat) << "select clears missing and playing";
  msu1_write(0x2007, 0x01);
  EXPECT_EQ(status(), 0x01 | kPlaying);
  msu1_write(0x2007, 0x00);
  EXPECT_EQ(status(), 0x01);
  // Selecting again stops playback until the play bit is written.
  msu1_write(0x2007, 0x01);
  select_track(258);
  EXPECT_EQ(status(), 0x01);
}

TEST_F(Msu1Regs, DirectoryNamedLikeATrackIsMissing) {
  fs::create_directories(dir / "game-1.pcm");
  enable();
  select_track(1);
  EXPECT_EQ(status(), 0x01 | kMissing);
}

namespace {

struct ResolverAnswer {
  int result;
  std::string path;
  bool terminate = true;
};

int answer_resolver(void *context, uint32_t, char *path, uint32_t size) {
  const auto *a = static_cast<const ResolverAnswer *>(context);
  if (a->terminate) {
    snprintf(path, size, "%s", a->path.c_str());
  } else {
    memset(path, 'x', size);
  }
  return a->result;
}

}  // namespace

TEST_F(Msu1Regs, ResolverAnswersStayInsideTheBaseDirectory) {
  fs::create_directories(dir / "pack");
  put_track("pack/in.pcm", constant(8, 1, 1), false);
  put_track("pack/sub/deep.pcm", constant(8, 1, 1), false);
  put_track("outside.pcm", constant(8, 1, 1), false);
  enable("pack/game");
  struct Case {
    ResolverAnswer answer;
    bool found;
  } cases[] = {
      {{1, "in.pcm"}, true},
      {{1, "sub/deep.pcm"}, true},
      {{1, "sub/../in.pcm"}, true},
      {{1, (dir / "pack/in.pcm").string()}, true},
      {{0, "in.pcm"}, false},
      {{1, ""}, false},
      {{1, "in.pcm", false}, false},
      {{1, "../outside.pcm"}, false},
      {{1, "sub/../../outside.pcm"}, false},
      {{1, (dir / "outside.pcm").string()}, false},
      {{1, (dir / "pack/../outside.pcm").string()}, false},
      {{1, "."}, false},
  };
  for (Case &c : cases) {
    msu1_set_track_resolver(answer_resolver, &c.answer);
    select_track(1);
    EXPECT_EQ((status() & kMissing) == 0, c.found) << c.answer.path;
  }
}

TEST_F(Msu1Regs, ResolverWithARelativeBaseInTheWorkingDirectory) {
  put_track("in.pcm", constant(8, 1, 1), false);
  struct Cwd {
    fs::path before = fs::current_path();
    ~Cwd() { fs::current_path(before); }
  } restore;
  fs::current_path(dir);
  msu1_set_config("game");
  ASSERT_EQ(msu1_init(), 1);
  ResolverAnswer inside{1, "in.pcm"}, outside{1, "../in.pcm"};
  msu1_set_track_resolver(answer_resolver, &inside);
  select_track(1);
  EXPECT_EQ(status() & kMissing, 0);
  msu1_set_track_resolver(answer_resolver, &outside);
  select_track(1);
  EXPECT_EQ(status() & kMissing, kMissing);
}
