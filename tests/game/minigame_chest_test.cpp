// Mini-game chests (attribute $63, reached through OpenChestForItem): a
// counter of chests left, the $63 pair next to the player opened, and a
// random prize from the table of the room.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/callee_log.h"
#include "support/chest_code.h"
#include "support/game_fixture.h"

namespace {

using namespace chest_code;

struct Setting {
  uint8_t left = 1, last = 0xEE, random = 0x03, events = 0x00;
  uint16_t room = 0x0104;
  uint16_t pair = 0x0310;         // attribute index of the $63 pair
  uint16_t stripe_base = 0x0000;  // the word at $7E:1B84
};

void set_up(GameFixture &f, GameWidth w, const Setting &s) {
  f.set_width(w);
  f.cpu().A = 0x63;
  f.cpu().DB = 0x7E;
  f.wram8(0x7E04C4, s.left);
  f.wram8(0x7E00C8, s.last);
  f.wram8(0x7E1F80, s.random);
  f.wram8(0x7E0403, s.events);
  f.wram16(0x7E00A0, s.room);
  f.wram16(0x7E0020, 0x0064);  // - 4: row 12
  f.wram16(0x7E0022, 0x0079);  // + 7: column 16, so index $0310
  f.wram16(0x7F2000 + s.pair, 0x6363);
  f.wram16(0x7E1B84, s.stripe_base);
  f.wram16(0x7E1000, 0x0000);
}

// The chest is reached as the game reaches it: OpenChestForItem (8-bit
// registers) jumps to it with the caller's data bank on the stack.
void build_all(GameFixture &fx) {
  build(fx, {});
}

void run(GameFixture &fx, GameWidth w, const Setting &s) {
  build_all(fx);
  set_up(fx, w, s);
  fx.call(kOpen, w, GameFixture::Via::Jsl);
  EXPECT_EQ(fx.cpu().DB, 0x7E);
}

TEST(MiniGameChest, NoChestsLeftOrNotPlayingShowsAMessage) {
  for (uint8_t left : {0x00, 0xFF}) {
    SCOPED_TRACE(int(left));
    GameFixture fx;
    Setting s;
    s.left = left;
    run(fx, kM1X1, s);
    EXPECT_FALSE(fx.cpu().c);
    EXPECT_EQ(callee_log::logged(fx), std::vector<uint8_t>({1}));
    EXPECT_EQ(fx.wram16(0x7E1CF0), left ? 0x0162 : 0x0163);
    EXPECT_EQ(fx.wram8(0x7E00C8), left ? 0xFF : 0xEE);
    EXPECT_EQ(fx.wram8(0x7E04C4), left);
    EXPECT_EQ(fx.wram16(0x7F2310), 0x6363);
  }
}

TEST(MiniGameChest, OpensThePairNextToThePlayerAndDrawsAPrize) {
  GameFixture fx;
  run(fx, kM1X1, Setting{});
  EXPECT_TRUE(fx.cpu().c);
  EXPECT_TRUE(callee_log::logged(fx).empty());
  EXPECT_EQ(fx.wram8(0x7E04C4), 0);
  EXPECT_EQ(fx.wram16(0x7F2310), 0x0202);
  EXPECT_EQ(fx.wram16(0x7F2350), 0x0202);
  EXPECT_EQ(fx.wram16(0x7E0072), 0x0620);  // the pair's position
  EXPECT_EQ(fx.wram16(0x7E2720), 0xC101);  // drawn two tile rows lower
  EXPECT_EQ(fx.wram16(0x7E27A2), 0xC104);
  EXPECT_EQ(fx.wram16(0x7E0000), 0x0060);
  EXPECT_EQ(fx.wram16(0x7E0002), 0xC101);  // then the top-left tile word
  EXPECT_EQ(fx.wram16(0x7E000C), 0x00A3);
  EXPECT_EQ(fx.wram8(0x7E00C8), 3);
  EXPECT_EQ(fx.wram8(0x7E0014), 1);
  EXPECT_EQ(fx.wram8(0x7E012F), 0x0E);
  // Row 14, column 16: video word $01D0.
  EXPECT_EQ(fx.wram16(0x7E1002), 0xD001);
  EXPECT_EQ(fx.wram16(0x7E1008), 0xF001);
  EXPECT_EQ(fx.wram16(0x7E101A), 0xFFFF);
  EXPECT_EQ(fx.wram16(0x7E1000), 0x0018);
}

TEST(MiniGameChest, PairOneTileLeftOrNoPairAtAll) {
  GameFixture left;
  Setting s;
  s.pair = 0x030F;
  run(left, kM1X1, s);
  EXPECT_EQ(left.wram16(0x7F230F), 0x0202);
  EXPECT_EQ(left.wram16(0x7E0072), 0x061E);

  GameFixture none;
  s.pair = 0x0400;
  run(none, kM1X1, s);
  EXPECT_TRUE(none.cpu().c);
  EXPECT_EQ(none.wram16(0x7F2311), 0x0202);  // the first index plus one, untested
  EXPECT_EQ(none.wram16(0x7E0072), 0x0622);
}

TEST(MiniGameChest, PrizeTableByRoomAndTheRepeatRules) {
  struct Case {
    uint16_t room;
    uint8_t random, last, events;
    uint8_t prize, index, events_after;
  };
  const Case cases[] = {
      {0x0000, 0x35, 0x00, 0x00, 0x05, 0x05, 0x00},  // sixteen prizes, 0-15
      {0x0100, 0x3F, 0x00, 0x00, 0x0F, 0x0F, 0x00},
      {0x0018, 0x35, 0x00, 0x00, 0x15, 0x15, 0x00},  // 16-31
      {0x0118, 0x30, 0x00, 0x00, 0x10, 0x10, 0x00},
      {0x0104, 0x0E, 0x06, 0x00, 0xA7, 0x07, 0x40},  // 6 again becomes 7, once
      {0x0104, 0x07, 0x07, 0x00, 0xA0, 0x00, 0x00},  // 7 again becomes 0
      {0x0104, 0x07, 0x00, 0x41, 0xA0, 0x00, 0x41},  // 7 already given
      {0x0104, 0x01, 0x01, 0x00, 0xA1, 0x01, 0x00},  // 0 and 1 may repeat
      {0x0104, 0x07, 0xFF, 0x00, 0xA7, 0x07, 0x40},
  };
  for (GameWidth w : {kM1X1}) {  // OpenChestForItem enters it at 8-bit widths only
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << w << std::hex << " room " << c.room << " draw "
                                      << int(c.random) << " last " << int(c.last));
      Setting s;
      s.room = c.room;
      s.random = c.random;
      s.last = c.last;
      s.events = c.events;
      GameFixture fx;
      run(fx, w, s);
      EXPECT_EQ(fx.wram16(0x7E000C), c.prize);
      EXPECT_EQ(fx.wram8(0x7E00C8), c.index);
      EXPECT_EQ(fx.wram8(0x7E0403), c.events_after);
      const auto set = [w, s](GameFixture &f) { set_up(f, w, s); };
      EXPECT_EQ(fx.compare_with_interpreter(kOpen, w, set, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

TEST(MiniGameChest, StripesAddTheWordAt1B84) {
  GameFixture fx;
  Setting s;
  s.stripe_base = 0x0040;  // one region to the right
  run(fx, kM1X1, s);
  EXPECT_EQ(fx.wram16(0x7E2720), 0xC101);
  EXPECT_EQ(fx.wram16(0x7E1002), 0xD005);  // $05D0 instead of $01D0
  const auto set = [s](GameFixture &f) { set_up(f, kM1X1, s); };
  EXPECT_EQ(fx.compare_with_interpreter(kOpen, kM1X1, set, GameFixture::Via::Jsl), "");
}

TEST(MiniGameChest, MessagesMatchTheInterpreter) {
  for (GameWidth w : {kM1X1}) {  // OpenChestForItem enters it at 8-bit widths only
    for (uint8_t left : {0x00, 0xFF}) {
      Setting s;
      s.left = left;
      GameFixture fx;
      build_all(fx);
      const auto set = [w, s](GameFixture &f) { set_up(f, w, s); };
      EXPECT_EQ(fx.compare_with_interpreter(kOpen, w, set, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

}  // namespace
