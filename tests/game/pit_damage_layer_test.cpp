// The end of a dungeon pit fall: the damage of a pit room (8 health, never below
// zero) and the destination layer bytes read from the two overlapping layer
// tables of bank $01 at each width.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

namespace {

// $07:94F1-$07:951D.
const char kPitEnd[] =
    "LDX $063C\nLDA $01C31F,X\nSTA $0476\nLDA $01C322,X\nSTA $EE\nRTS\n"
    "damage: SEP #$30\nLDA #$14\nSTA $11\nLDA $7EF36D\nSEC\nSBC #$08\nSTA $7EF36D\n"
    "CMP #$A8\nBCC done\nLDA #$00\nSTA $7EF36D\ndone: RTS\n";

class PitEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x0794F1, kPitEnd);
    // Invented layer tables: $01:C31F-$01:C327.
    fx_.rom().put_bytes(0x01C31F, {0xA0, 0xA1, 0xA2, 0xB0, 0xB1, 0xB2, 0xB3, 0xC4, 0xC5});
    fx_.start();
  }
  GameFixture fx_;
};

TEST_F(PitEnd, DamageLowersHealthByEightNotBelowZero) {
  const struct {
    uint8_t before, after;
  } cases[] = {{0x20, 0x18}, {0x08, 0x00}, {0x03, 0x00}, {0xA0, 0x98}, {0xB0, 0x00}};
  for (const auto &c : cases)
    for (GameWidth w : {kM0X0, kM1X1}) {
      fx_.start();
      fx_.wram8(0x7EF36D, c.before);
      fx_.wram8(0x7E0011, 0x07);
      fx_.set_width(w);
      fx_.call(0x079502, w);
      std::vector<std::pair<uint32_t, uint8_t>> expected = {{0x7E0011, 0x14}};
      if (c.after != c.before) expected.push_back({0x7EF36D, c.after});
      fx_.expect_wram_changes(expected);
      EXPECT_EQ(fx_.cpu().A & 0xFF, c.after);
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, 1);
    }
}

TEST_F(PitEnd, DestinationLayerAtEachWidth) {
  const struct {
    GameWidth w;
    uint16_t code;
    std::vector<std::pair<uint32_t, uint8_t>> changes;
  } cases[] = {
      {kM1X1, 0x0003, {{0x7E0476, 0xB0}, {0x7E00EE, 0xB3}}},
      {kM1X0, 0x0001, {{0x7E0476, 0xA1}, {0x7E00EE, 0xB1}}},
      {kM0X1, 0x0202, {{0x7E0476, 0xA2}, {0x7E0477, 0xB0}, {0x7E00EE, 0xB2}, {0x7E00EF, 0xB3}}},
      {kM0X0, 0x0000, {{0x7E0476, 0xA0}, {0x7E0477, 0xA1}, {0x7E00EE, 0xB0}, {0x7E00EF, 0xB1}}},
  };
  for (const auto &c : cases) {
    fx_.start();
    fx_.wram16(0x7E063C, c.code);
    fx_.cpu().DB = 0x07;
    fx_.set_width(c.w);
    fx_.call(0x0794F1, c.w);
    fx_.expect_wram_changes(c.changes);
  }
}

TEST_F(PitEnd, MatchesTheInterpreter) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1})
    for (uint8_t health : {0x03, 0x50}) {
      const auto set_up = [w, health](GameFixture &f) {
        f.wram16(0x7E063C, 0x0002);
        f.wram8(0x7EF36D, health);
        f.cpu().DB = 0x07;
        f.set_width(w);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(0x0794F1, w, set_up), "") << w;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << w;
      EXPECT_EQ(fx_.compare_with_interpreter(0x079502, w, set_up), "") << w;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << w;
    }
}

}  // namespace
