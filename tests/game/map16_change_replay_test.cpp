// The replay of the recorded map16 changes into the map16 buffer: positions at
// $7E:F800 + i, numbers at $7E:FA00 + i, byte length at $04AC.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/asm816.h"
#include "support/game_fixture.h"

int MirrorBonk_RecoverChangedTiles_M0X0(CpuState *cpu);
int MirrorBonk_RecoverChangedTiles_M0X1(CpuState *cpu);
int MirrorBonk_RecoverChangedTiles_M1X0(CpuState *cpu);
int MirrorBonk_RecoverChangedTiles_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02FE47,
     {MirrorBonk_RecoverChangedTiles_M0X0, MirrorBonk_RecoverChangedTiles_M0X1,
      MirrorBonk_RecoverChangedTiles_M1X0, MirrorBonk_RecoverChangedTiles_M1X1},
     0},
};
constexpr uint32_t kRowCount = 1;

// The routine as the console holds it, $02:FE47-$02:FE70.
const char kCode[] =
    "REP #$30\nLDA $04AC\nBEQ done\nLDX #$0000\nSTX $00\n"
    "replay:\nLDX $00\nLDA $7EF800,X\nTAY\nLDA $7EFA00,X\nTYX\nSTA $7E2000,X\n"
    "INC $00\nINC $00\nLDA $00\nCMP $04AC\nBNE replay\n"
    "done:\nSEP #$30\nRTS\nend:\n";

class Map16ChangeReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x02FE47, kCode);
    fx_.start(kRows, kRowCount);
  }
  // Three entries: $0102 at $0000, $0DC7 at $1FFE, $0345 at $0000 again.
  static void set_up(GameFixture &f, GameWidth w, uint16_t length) {
    f.cpu().DB = 0x7E;
    const uint16_t pos[] = {0x0000, 0x1FFE, 0x0000}, num[] = {0x0102, 0x0DC7, 0x0345};
    for (int i = 0; i < 3; i++) {
      f.wram16(0x7EF800 + 2 * i, pos[i]);
      f.wram16(0x7EFA00 + 2 * i, num[i]);
    }
    f.wram16(0x7E04AC, length);
    f.wram16(0x7E0000, 0xABCD);
    f.set_width(w);
    f.cpu().X = 0x1234 & (w & 1 ? 0xFF : 0xFFFF);
    f.cpu().Y = 0x5678 & (w & 1 ? 0xFF : 0xFFFF);
  }
  GameFixture fx_;
};

TEST(Map16ChangeReplayLayout, EndsBeforeTheNextRoutine) {
  Asm816 a(0x02FE47);
  ASSERT_TRUE(a.assemble(kCode)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("replay"), 0x02FE53u);
  EXPECT_EQ(a.label("done"), 0x02FE6Eu);
  EXPECT_EQ(a.label("end"), 0x02FE71u);
}

// All entries in order: the later change of position 0 wins; the record is
// left as it was.
TEST_F(Map16ChangeReplay, WritesTheRecordInOrder) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    SCOPED_TRACE(int(w));
    fx_.start(kRows, kRowCount);
    set_up(fx_, w, 6);
    fx_.call(0x02FE47, w);
    fx_.expect_wram_changes({{0x7E2000, 0x45}, {0x7E2001, 0x03},
                             {0x7E3FFE, 0xC7}, {0x7E3FFF, 0x0D},
                             {0x7E0000, 0x06}, {0x7E0001, 0x00}});
    EXPECT_EQ(fx_.cpu().A & 0xFF, 6);
    EXPECT_EQ(fx_.cpu().X, 0x0000);
    EXPECT_EQ(fx_.cpu().Y, 0x0000);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
    // A second replay writes the same values: nothing changes.
    fx_.call(0x02FE47, w);
    fx_.expect_wram_changes({});
  }
}

TEST_F(Map16ChangeReplay, LengthTwoWritesOnlyTheFirstEntry) {
  set_up(fx_, kM1X1, 2);
  fx_.call(0x02FE47, kM1X1);
  fx_.expect_wram_changes({{0x7E2000, 0x02}, {0x7E2001, 0x01},
                           {0x7E0000, 0x02}, {0x7E0001, 0x00}});
}

// An empty record writes nothing and leaves dp $00; X and Y keep their low
// bytes and the registers come back 8 bits wide.
TEST_F(Map16ChangeReplay, EmptyRecordWritesNothing) {
  set_up(fx_, kM0X0, 0);
  fx_.call(0x02FE47, kM0X0);
  fx_.expect_wram_changes({});
  EXPECT_EQ(fx_.cpu().A, 0x0000);
  EXPECT_EQ(fx_.cpu().X, 0x0034);
  EXPECT_EQ(fx_.cpu().Y, 0x0078);
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 1);
}

// An odd length is never met by the index; the replay ends once the index
// passes it instead of running through all of work RAM.
TEST_F(Map16ChangeReplay, OddLengthEnds) {
  set_up(fx_, kM0X0, 3);
  fx_.call(0x02FE47, kM0X0);
  fx_.expect_wram_changes({{0x7E2000, 0x02}, {0x7E2001, 0x01},
                           {0x7E3FFE, 0xC7}, {0x7E3FFF, 0x0D},
                           {0x7E0000, 0x04}, {0x7E0001, 0x00}});
}

TEST_F(Map16ChangeReplay, MatchesTheInterpreter) {
  for (uint16_t length : {0, 2, 6}) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << length << " " << int(w));
      EXPECT_EQ(fx_.compare_with_interpreter(0x02FE47, w,
                                             [&](GameFixture &f) { set_up(f, w, length); }),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

}  // namespace
