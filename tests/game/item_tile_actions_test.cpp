// Item tile actions: the hammer indoors flattens pegs and smashes liftable
// tile objects, and leaves everything else alone.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/interactive_tiles_fixture.h"

namespace {

using namespace interactive_tiles_code;

class ItemTileActions : public InteractiveTiles {
 protected:
  void SetUp() override {
    // An empty secret list for room 0.
    fx_.rom().put_bytes(0x01DB69, {0x00, 0xE9});
    fx_.rom().put_bytes(0x01E900, {0xFF, 0xFF});
    InteractiveTiles::SetUp();
  }
  // A strike at pixel Y $0088 (row $11), column $0A: attribute index $044A.
  static void strike(GameFixture &f, uint16_t flags, uint16_t kind, uint8_t layer) {
    f.wram16(0x7E0301, flags);
    f.wram16(0x7E0000, 0x0088);
    f.wram16(0x7E0002, 0x000A);
    f.wram16(0x7E00EE, layer);
    f.wram8((layer ? 0x7F3000 : 0x7F2000) + 0x044A, 0x76);
    f.wram16(0x7E050C, kind);
    f.wram16(0x7E054C, 0x0894);
    const uint16_t peg[4] = {0x19D8, 0x19D9, 0x59D8, 0x59D9};
    for (uint16_t k = 0; k < 4; k++) f.wram16(0x7E0560 + 0x20 * k + 0x0C, peg[k]);
    f.wram8(0x7E012E, 0x05);
    f.wram8(0x7E0B9C, 0x00);
  }
};

TEST_F(ItemTileActions, PegIsFlattened) {
  strike(fx_, 0x0002, 0x4040, 0);
  fx_.call(kItemTileAction, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.cpu().A & 0xFF, 0);
  EXPECT_EQ(fx_.wram16(0x7E2894), 0x19D8);
  EXPECT_EQ(fx_.wram16(0x7E2914), 0x19D9);
  EXPECT_EQ(fx_.wram16(0x7E2896), 0x59D8);
  EXPECT_EQ(fx_.wram16(0x7E2916), 0x59D9);
  EXPECT_EQ(fx_.wram8(0x7E012E), 0x11);
  EXPECT_EQ(fx_.wram16(0x7E042C), 0x000C);
  EXPECT_EQ(stub_calls(fx_, kSmashedTerrain), 0);
}

TEST_F(ItemTileActions, LiftableObjectIsSmashed) {
  strike(fx_, 0x0002, 0x1012, 1);  // on the second layer
  fx_.call(kItemTileAction, kM0X0, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram16(0x7E2894), 0x19D8);
  EXPECT_EQ(fx_.wram8(0x7E0B9C), 0x80);
  EXPECT_EQ(stub_calls(fx_, kSmashedTerrain), 1);
  EXPECT_EQ(stub_calls(fx_, kBushPoof), 1);
  EXPECT_EQ(fx_.wram8(0x7E012E), 0x05);
  EXPECT_EQ(fx_.wram16(0x7E0006), 0x144A);
}

TEST_F(ItemTileActions, NothingHappensWithoutTheHammerOrOnOtherObjects) {
  struct Case {
    uint16_t flags, kind;
  };
  for (const Case c : {Case{0x0001, 0x4040}, Case{0x0040, 0x1010}, Case{0x0002, 0x0000},
                       Case{0x0002, 0x2020}, Case{0x0002, 0x3031}}) {
    SCOPED_TRACE(testing::Message() << c.flags << " " << c.kind);
    strike(fx_, c.flags, c.kind, 0);
    fx_.cpu().A = 0x1234;
    fx_.call(kItemTileAction, kM1X0, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.cpu().A & 0xFF, 0);
    EXPECT_EQ(fx_.wram16(0x7E2894), 0);
    EXPECT_EQ(fx_.wram8(0x7E012E), 0x05);
  }
}

TEST_F(ItemTileActions, MatchTheInterpreter) {
  for (const GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1})
    for (const uint16_t kind : {0x4040, 0x1013, 0x2020}) {
      SCOPED_TRACE(testing::Message() << w << " " << kind);
      expect_same_as_interpreter(kItemTileAction, w, [=](GameFixture &f) {
        strike(f, 0x0002, kind, 0);
        f.set_width(w);
      }, GameFixture::Via::Jsl);
    }
}

}  // namespace
