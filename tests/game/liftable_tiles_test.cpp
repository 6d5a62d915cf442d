// Liftable tiles: the tile in front of the player identified as a liftable
// tile object, and the lift that reveals, redraws and positions it.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/interactive_tiles_fixture.h"

namespace {

using namespace interactive_tiles_code;

class LiftableTiles : public InteractiveTiles {
 protected:
  void SetUp() override {
    // Probe deltas by facing (Y then X tables) and the kind ids of sub-kinds 0-4.
    fx_.rom().put_bytes(0x01D9BA, {0xF8, 0xFF, 0x18, 0x00, 0x08, 0x00, 0x08, 0x00});
    fx_.rom().put_bytes(0x01D9C2, {0x08, 0x00, 0x08, 0x00, 0xF4, 0xFF, 0x14, 0x00});
    fx_.rom().put_bytes(0x01D9E2, {0x31, 0x00, 0x32, 0x00, 0x33, 0x00, 0x34, 0x00, 0x35, 0x00});
    // An empty secret list for room 0.
    fx_.rom().put_bytes(0x01DB69, {0x00, 0xE9});
    fx_.rom().put_bytes(0x01E900, {0xFF, 0xFF});
    InteractiveTiles::SetUp();
  }
  // The player at ($0100, $0200) facing up: the probe is at ($0108, $01F8),
  // tile row $3F, column $21, attribute index $0FE1.
  static void player(GameFixture &f, uint8_t layer) {
    f.wram16(0x7E002F, 0x0000);
    f.wram16(0x7E0020, 0x0200);
    f.wram16(0x7E0022, 0x0100);
    f.wram16(0x7E00EE, layer);
    f.wram16(0x7E00A0, 0);
  }
  static void object(GameFixture &f, uint32_t table, uint16_t s, uint16_t kind) {
    f.wram8(table + 0x0FE1, uint8_t(0x70 | (s / 2)));
    f.wram16(0x7E0500 + s, kind);
    f.wram16(0x7E0540 + s, 0x1FC2);
    for (uint16_t k = 0; k < 4; k++) f.wram16(0x7E0560 + 0x20 * k + s, uint16_t(0x0200 + k));
  }
};

TEST_F(LiftableTiles, CheckIdentifiesTheKind) {
  struct Case {
    uint8_t attr;
    uint16_t kind;
    bool carry;
    uint8_t a;
  };
  for (const Case c : {Case{0x74, 0x1013, true, 0x34}, Case{0x74, 0x202F, true, 0x55},
                       Case{0x74, 0x4040, true, 0x31}, Case{0x74, 0x0000, false, 0x74},
                       Case{0x27, 0x1010, false, 0x27}}) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.attr) << " " << c.kind);
    player(fx_, 0);
    fx_.wram8(0x7F2FE1, c.attr);
    fx_.wram16(0x7E0508, c.kind);
    fx_.call(kLiftableCheck, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.cpu().c, c.carry);
    EXPECT_EQ(fx_.cpu().A & 0xFF, c.a);
    EXPECT_EQ(fx_.wram16(0x7E0006), 0x0FE1);
    EXPECT_EQ(fx_.cpu().m, 1);
  }
}

TEST_F(LiftableTiles, SecondLayerProbesTheSecondTable) {
  player(fx_, 1);
  object(fx_, 0x7F3000, 0x06, 0x1012);
  fx_.call(kLiftableCheck, kM0X0, GameFixture::Via::Jsl);
  EXPECT_TRUE(fx_.cpu().c);
  EXPECT_EQ(fx_.cpu().A & 0xFF, 0x33);
  EXPECT_EQ(fx_.wram16(0x7E0006), 0x1FE1);
}

TEST_F(LiftableTiles, LiftRedrawsAndPositionsTheObject) {
  player(fx_, 0);
  object(fx_, 0x7F2000, 0x08, 0x1012);
  fx_.call(kLiftAndReplace, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.cpu().A & 0xFF, 0x33);
  EXPECT_EQ(fx_.wram16(0x7E042C), 0x0008);
  EXPECT_EQ(fx_.wram16(0x7E3FC2), 0x0200);  // the replacement tiles
  EXPECT_EQ(fx_.wram16(0x7E4044), 0x0203);
  EXPECT_EQ(fx_.wram16(0x7E0000), 0x0100 | 0x108);  // pixel X of column $21
  EXPECT_EQ(fx_.wram16(0x7E0002), 0x0200 | 0x1F8);  // pixel Y of row $3F
  EXPECT_EQ(fx_.wram16(0x7E00C8), 0x01F8);
  EXPECT_EQ(fx_.wram16(0x7E00CA), 0x0108);
  EXPECT_EQ(fx_.wram16(0x7E0006), 0x0033);
}

TEST_F(LiftableTiles, LiftLeavesOtherObjectsAlone) {
  for (const uint16_t kind : {0x0000, 0x4040, 0x3030}) {
    SCOPED_TRACE(kind);
    player(fx_, 0);
    object(fx_, 0x7F2000, 0x08, kind);
    fx_.call(kLiftAndReplace, kM0X0, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.cpu().A & 0xFF, 0);
    EXPECT_EQ(fx_.wram16(0x7E3FC2), 0);
    EXPECT_EQ(fx_.wram16(0x7E1000), 0);
  }
}

TEST_F(LiftableTiles, LiftOfAGroupPartDrawsTheWholeGroup) {
  player(fx_, 0);
  // Member 2 of a group whose first slot is 4 ($2022 at slot 8).
  object(fx_, 0x7F2000, 0x08, 0x2022);
  fx_.call(kLiftAndReplace, kM0X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.cpu().A & 0xFF, 0x55);
  EXPECT_EQ(fx_.wram16(0x7E042C), 0x0004);
  EXPECT_EQ(fx_.wram16(0x7E1000), 4 * 0x18);  // four blocks queued
  EXPECT_EQ(fx_.wram16(0x7E0006), 0x5555);
}

TEST_F(LiftableTiles, MatchTheInterpreter) {
  for (const GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1})
    for (const uint16_t kind : {0x1011, 0x2021, 0x4040}) {
      SCOPED_TRACE(testing::Message() << w << " " << kind);
      const auto set_up = [=](GameFixture &f) {
        player(f, 0);
        f.wram16(0x7E002F, 0x0006);  // facing right: the probe at ($0114, $0208)
        f.wram8(0x7F2000 + (((0x0208 & 0x1F8) << 3) | ((0x0114 & 0x1F8) >> 3)), 0x73);
        f.wram16(0x7E0506, kind);
        f.wram16(0x7E0502, 0x2020);
        f.wram16(0x7E0546, 0x1FC2);
        f.set_width(w);
      };
      expect_same_as_interpreter(kLiftableCheck, w, set_up, GameFixture::Via::Jsl);
      expect_same_as_interpreter(kLiftAndReplace, w, set_up, GameFixture::Via::Jsl);
    }
}

}  // namespace
