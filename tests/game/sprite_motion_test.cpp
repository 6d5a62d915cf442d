// Sprite motion by speeds: 16 x the signed speed byte added to the position
// high : low : fraction on the ground axes and to height : fraction, with the
// registers and flags the callers test, against the interpreter running the
// same instructions.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

namespace {

const char kMoveXY[] = "JSR $E932\nJMP $E93E\n";
const char kMoveX[] = "TXA\nCLC\nADC #$10\nTAX\nJSR $E93E\nLDX $0FA0\nRTS\n";
const char kMoveY[] =
    "LDA $0D40,X\nBEQ done\nASL A\nASL A\nASL A\nASL A\nCLC\nADC $0D60,X\nSTA $0D60,X\n"
    "LDA $0D40,X\nPHP\nLSR A\nLSR A\nLSR A\nLSR A\nLDY #$00\nPLP\nBPL add\nORA #$F0\nDEY\n"
    "add: ADC $0D00,X\nSTA $0D00,X\nTYA\nADC $0D20,X\nSTA $0D20,X\ndone: RTS\n";
const char kMoveZ[] =
    "LDA $0F80,X\nASL A\nASL A\nASL A\nASL A\nCLC\nADC $0F90,X\nSTA $0F90,X\n"
    "LDA $0F80,X\nPHP\nLSR A\nLSR A\nLSR A\nLSR A\nPLP\nBPL add\nORA #$F0\n"
    "add: ADC $0F70,X\nSTA $0F70,X\nRTS\n";

class SpriteMotion : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x06E92C, kMoveXY);
    fx_.code(0x06E932, kMoveX);
    fx_.code(0x06E93E, kMoveY);
    fx_.code(0x06E96C, kMoveZ);
    fx_.start();
  }
  GameFixture fx_;
};

// One axis: speed, fraction, low, high before; fraction, low, high after.
struct AxisCase {
  uint8_t speed, frac, lo, hi;
  uint8_t new_frac, new_lo, new_hi;
  uint8_t y;  // Y after the move
};
const AxisCase kAxisCases[] = {
    {0x01, 0xF0, 0x10, 0x02, 0x00, 0x11, 0x02, 0x00},  // fraction carry adds a pixel
    {0xFF, 0x00, 0x00, 0x01, 0xF0, 0xFF, 0x00, 0xFF},  // 1/16 pixel less, borrow through
    {0x80, 0x34, 0x20, 0x05, 0x34, 0x18, 0x05, 0xFF},  // -8 pixels, fraction unchanged
    {0x7F, 0x00, 0x20, 0x05, 0xF0, 0x27, 0x05, 0x00},  // +7 15/16
    {0x10, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x01, 0x00},  // low byte carries into high
    {0xF0, 0x00, 0x00, 0x01, 0x00, 0xFF, 0x00, 0xFF},  // -1 pixel borrows from high
    {0x10, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00},  // wraps modulo 2^24
};

TEST_F(SpriteMotion, MoveYAddsSixteenTimesTheSpeed) {
  for (const AxisCase &c : kAxisCases) {
    fx_.start();
    fx_.wram8(0x7E0D43, c.speed);
    fx_.wram8(0x7E0D63, c.frac);
    fx_.wram8(0x7E0D03, c.lo);
    fx_.wram8(0x7E0D23, c.hi);
    fx_.set_width(kM1X1);
    fx_.cpu().X = 3;
    fx_.cpu().Y = 0x55;
    fx_.call(0x06E93E, kM1X1);
    std::vector<std::pair<uint32_t, uint8_t>> expected;
    if (c.new_lo != c.lo) expected.push_back({0x7E0D03, c.new_lo});
    if (c.new_hi != c.hi) expected.push_back({0x7E0D23, c.new_hi});
    if (c.new_frac != c.frac) expected.push_back({0x7E0D63, c.new_frac});
    fx_.expect_wram_changes(expected);
    EXPECT_EQ(fx_.cpu().A & 0xFF, c.new_hi) << int(c.speed);
    EXPECT_EQ(fx_.cpu().Y, c.y) << int(c.speed);
    EXPECT_EQ(fx_.cpu().X, 3);
  }
}

TEST_F(SpriteMotion, MoveYWithZeroSpeedWritesNothingAndKeepsYAndCarry) {
  fx_.wram8(0x7E0D42, 0x00);
  fx_.wram8(0x7E0D22, 0x44);
  fx_.set_width(kM1X1);
  fx_.cpu().X = 2;
  fx_.cpu().Y = 0x37;
  fx_.cpu().A = 0xAB12;
  fx_.cpu().c = 1;
  fx_.cpu().P |= 0x01;
  fx_.call(0x06E93E, kM1X1);
  fx_.expect_wram_changes({});
  EXPECT_EQ(fx_.cpu().A, 0xAB00);  // hidden high byte kept
  EXPECT_EQ(fx_.cpu().Y, 0x37);
  EXPECT_TRUE(fx_.cpu().z);
  EXPECT_FALSE(fx_.cpu().n);
  EXPECT_TRUE(fx_.cpu().c);
}

TEST_F(SpriteMotion, MoveXMovesTheGivenSlotAndReturnsTheRunningOne) {
  fx_.wram8(0x7E0FA0, 0x03);
  fx_.wram8(0x7E0D55, 0x20);  // slot 5 X speed: +2 pixels
  fx_.wram8(0x7E0D15, 0x40);
  fx_.wram8(0x7E0D53, 0x30);  // slot 3 must not move
  fx_.set_width(kM1X1);
  fx_.cpu().X = 5;
  fx_.call(0x06E932, kM1X1);
  fx_.expect_wram_changes({{0x7E0D15, 0x42}});
  EXPECT_EQ(fx_.cpu().X, 3);
}

TEST_F(SpriteMotion, MoveXYMovesXOnTheGivenSlotThenYOnTheRunningSlot) {
  fx_.wram8(0x7E0FA0, 0x03);
  fx_.wram8(0x7E0D55, 0x20);  // slot 5 X speed
  fx_.wram8(0x7E0D45, 0x20);  // slot 5 Y speed: not used
  fx_.wram8(0x7E0D43, 0xE0);  // slot 3 Y speed: -2 pixels
  fx_.wram8(0x7E0D03, 0x40);
  fx_.set_width(kM1X1);
  fx_.cpu().X = 5;
  fx_.call(0x06E92C, kM1X1);
  fx_.expect_wram_changes({{0x7E0D15, 0x02}, {0x7E0D03, 0x3E}});
  EXPECT_EQ(fx_.cpu().X, 3);
  EXPECT_EQ(fx_.cpu().Y, 0xFF);
}

TEST_F(SpriteMotion, MoveXYWithBothSpeedsZeroOnlyReloadsX) {
  fx_.wram8(0x7E0FA0, 0x07);
  fx_.set_width(kM1X1);
  fx_.cpu().X = 7;
  fx_.cpu().A = 0x1234;
  fx_.call(0x06E92C, kM1X1);
  fx_.expect_wram_changes({});
  EXPECT_EQ(fx_.cpu().A, 0x1200);
  EXPECT_TRUE(fx_.cpu().z);
  EXPECT_EQ(fx_.cpu().X, 7);
}

TEST_F(SpriteMotion, MoveZWrapsTheHeightAndRewritesOnZeroSpeed) {
  struct Case {
    uint8_t speed, frac, z, new_frac, new_z;
  } cases[] = {
      {0xC0, 0x00, 0x02, 0x00, 0xFE},  // height 2 - 4 pixels wraps to $FE
      {0x01, 0xF0, 0x09, 0x00, 0x0A},
      {0x00, 0x33, 0x00, 0x33, 0x00},  // zero speed: same values, Z from height 0
  };
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const Case &c : cases) {
      fx_.start();
      fx_.wram8(0x7E0F84, c.speed);
      fx_.wram8(0x7E0F94, c.frac);
      fx_.wram8(0x7E0F74, c.z);
      fx_.set_width(w);
      fx_.cpu().X = 4;
      fx_.cpu().Y = 0x21;
      fx_.call(0x06E96C, w);
      std::vector<std::pair<uint32_t, uint8_t>> expected;
      if (c.new_z != c.z) expected.push_back({0x7E0F74, c.new_z});
      if (c.new_frac != c.frac) expected.push_back({0x7E0F94, c.new_frac});
      fx_.expect_wram_changes(expected);
      EXPECT_EQ(fx_.cpu().A & 0xFF, c.new_z);
      EXPECT_EQ(fx_.cpu().z != 0, c.new_z == 0);
      EXPECT_EQ(fx_.cpu().Y, 0x21);
    }
  }
}

// State, flags (N V Z C of the final add, decimal mode honoured) and cycles
// against the interpreter, including page crossings and a 16-bit index.
TEST_F(SpriteMotion, MatchesTheInterpreter) {
  struct Case {
    uint32_t pc;
    GameWidth w;
    uint16_t x;
    uint8_t speed;
    bool decimal;
  } cases[] = {
      {0x06E93E, kM1X1, 3, 0x9C, false},    {0x06E93E, kM1X1, 3, 0x00, false},
      {0x06E93E, kM1X1, 0xC5, 0x47, false}, {0x06E93E, kM1X1, 3, 0x9C, true},
      {0x06E932, kM1X1, 6, 0x71, false},    {0x06E92C, kM1X1, 6, 0x8F, false},
      {0x06E96C, kM1X1, 2, 0xB3, false},    {0x06E96C, kM1X0, 0x0102, 0x35, false},
      {0x06E96C, kM1X1, 0xF5, 0x35, true},
  };
  for (const Case &c : cases) {
    EXPECT_TRUE(fx_.has_native(c.pc, c.w)) << std::hex << c.pc;
    const auto set_up = [&c](GameFixture &f) {
      f.wram8(0x7E0FA0, 0x06);
      for (uint32_t base : {0x7E0D00u, 0x7E0F70u}) {
        const uint32_t at = base + c.x;
        for (uint32_t k = 0; k < 8; ++k) f.wram8(at + 0x10 * k, uint8_t(0x5A + 0x13 * k));
        f.wram8(at + 0x40, c.speed);
        f.wram8(at + 0x50, uint8_t(c.speed ^ 0x88));
        f.wram8(at + 0x10, c.speed);  // z speed sits $10 after the height
      }
      f.set_width(c.w);
      f.cpu().X = c.x;
      f.cpu().Y = 0x19;
      f.cpu().d = c.decimal;
      if (c.decimal) f.cpu().P |= 0x08;
    };
    EXPECT_EQ(fx_.compare_with_interpreter(c.pc, c.w, set_up), "") << std::hex << c.pc;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << c.pc;
  }
}

}  // namespace
