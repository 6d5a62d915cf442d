// The side of a sloped cell a point lies on: the boundary row per slope type
// and pixel column from the table at $06:E8D6, the carry set on or below the
// boundary for attributes $12/$13 and on or above it for $10/$11, and the long
// entry that reads the table in bank $06 whatever the caller's data bank.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/game_fixture.h"

namespace {

const char kE8F6[] =
    "PHB\nPHK\nPLB\nJSR $E8FE\nPLB\nRTL\n"
    "LDA $00\nAND #$07\nSTA $04\nLDA $02\nAND #$07\nSTA $05\n"
    "LDA $0FA5\nSEC\nSBC #$10\nSTA $06\nASL A\nASL A\nASL A\nCLC\nADC $05\nTAY\n"
    "LDA $06\nCMP #$02\nBCC rising\nLDA $04\nCMP $E8D6,Y\nBRA done\n"
    "rising: LDA $E8D6,Y\nCMP $04\ndone: RTS\n";

// Invented boundaries: types 0 and 2 rise to the right, 1 and 3 fall.
const std::vector<uint8_t> kSlopes = {
    0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 0, 0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 0,
};

class SlopedTileCollision : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.rom().put_bytes(0x06E8D6, kSlopes);
    fx_.code(0x06E8F6, kE8F6);
    fx_.rom().put_bytes(0x06E9D6, {0x07});  // type 0, column 0, one page further
    fx_.rom().put_bytes(0x08E8D6, std::vector<uint8_t>(32, 0xFF));
    fx_.start();
  }
  GameFixture fx_;
};

TEST_F(SlopedTileCollision, CarryTellsTheSideOfTheBoundary) {
  struct Case {
    uint8_t attr;
    uint16_t y, x;
    bool carry;
    uint8_t index;
  } cases[] = {
      {0x10, 0x0000, 0x0005, true, 5},   // row 0 is on or above every boundary
      {0x10, 0x0007, 0x0005, false, 5},  // row 7 below boundary 5
      {0x10, 0x0007, 0x0007, true, 7},   // row equal to the boundary
      {0x11, 0x0003, 0x0004, true, 12},  // boundary 3 = row 3
      {0x11, 0x0004, 0x0004, false, 12}, {0x12, 0x0000, 0x0000, true, 16},  // row 0 on boundary 0
      {0x12, 0x0000, 0x0003, false, 19},  // row 0 above boundary 3
      {0x12, 0x0105, 0x0203, true, 19},   // only the low 3 bits count
      {0x13, 0x0042, 0x0107, true, 31},   // row 2, column 7: last table byte
      {0x13, 0x0001, 0x0001, false, 25},  // row 1 above boundary 6
  };
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const Case &c : cases) {
      fx_.start();
      fx_.wram16(0x7E0000, c.y);
      fx_.wram16(0x7E0002, c.x);
      fx_.wram_bytes(0x7E0004, {0xEE, 0xEE, 0xEE});
      fx_.wram8(0x7E0FA5, c.attr);
      fx_.set_width(w);
      fx_.cpu().DB = 0x06;
      fx_.cpu().A = 0x0000;
      fx_.cpu().X = 0x05;
      fx_.call(0x06E8FE, w);
      fx_.expect_wram_changes({{0x7E0004, uint8_t(c.y & 7)},
                               {0x7E0005, uint8_t(c.x & 7)},
                               {0x7E0006, uint8_t(c.attr - 0x10)}});
      EXPECT_EQ(fx_.cpu().c != 0, c.carry) << int(c.attr) << " " << c.y << " " << c.x;
      EXPECT_EQ(fx_.cpu().Y, c.index);
      EXPECT_EQ(fx_.cpu().X, 0x05);
    }
  }
}

TEST_F(SlopedTileCollision, HiddenHighByteMovesTheIndexWithSixteenBitIndexRegisters) {
  fx_.wram16(0x7E0000, 0x0004);
  fx_.wram16(0x7E0002, 0x0000);
  fx_.wram8(0x7E0FA5, 0x10);
  fx_.set_width(kM1X0);
  fx_.cpu().DB = 0x06;
  fx_.cpu().A = 0x0100;
  fx_.call(0x06E8FE, kM1X0);
  EXPECT_EQ(fx_.cpu().Y, 0x0100);
  EXPECT_TRUE(fx_.cpu().c);  // boundary 7 at $06:E9D6, not the 0 at $06:E8D6
}

TEST_F(SlopedTileCollision, LongEntryReadsBankSixAndRestoresTheDataBank) {
  fx_.wram16(0x7E0000, 0x0003);
  fx_.wram16(0x7E0002, 0x0003);
  fx_.wram8(0x7E0FA5, 0x10);  // boundary 3 in bank $06, $FF in bank $08
  fx_.set_width(kM1X1);
  fx_.cpu().DB = 0x08;
  fx_.call(0x06E8F6, kM1X1, GameFixture::Via::Jsl);
  EXPECT_TRUE(fx_.cpu().c);
  EXPECT_EQ(fx_.cpu().A & 0xFF, 0x03);
  EXPECT_EQ(fx_.cpu().DB, 0x08);
  fx_.wram16(0x7E0000, 0x0004);
  fx_.call(0x06E8F6, kM1X1, GameFixture::Via::Jsl);
  EXPECT_FALSE(fx_.cpu().c);  // the $FF of bank $08 would have set it
}

TEST_F(SlopedTileCollision, MatchesTheInterpreter) {
  struct Case {
    uint32_t pc;
    GameWidth w;
    uint8_t attr;
    uint16_t a;
  } cases[] = {
      {0x06E8FE, kM1X1, 0x10, 0x0000}, {0x06E8FE, kM1X1, 0x13, 0x0000},
      {0x06E8FE, kM1X0, 0x12, 0x0000}, {0x06E8FE, kM1X0, 0x11, 0x0100},
      {0x06E8F6, kM1X1, 0x11, 0x0000}, {0x06E8F6, kM1X1, 0x12, 0x0000},
  };
  for (const Case &c : cases) {
    EXPECT_TRUE(fx_.has_native(c.pc, c.w)) << std::hex << c.pc;
    const auto set_up = [&c](GameFixture &f) {
      f.wram16(0x7E0000, 0x0C4D);
      f.wram16(0x7E0002, 0x3316);
      f.wram8(0x7E0FA5, c.attr);
      f.set_width(c.w);
      f.cpu().DB = c.pc == 0x06E8F6 ? 0x08 : 0x06;
      f.cpu().A = c.a;
      f.cpu().X = 0x0E;
    };
    const GameFixture::Via via = c.pc == 0x06E8F6 ? GameFixture::Via::Jsl : GameFixture::Via::Jsr;
    EXPECT_EQ(fx_.compare_with_interpreter(c.pc, c.w, set_up, via), "") << std::hex << c.pc;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << c.pc;
  }
}

}  // namespace
