// On which side of the player or of a location a sprite stands, and which of
// the four directions it must face: the 16-bit side signs, the player's foot
// offset and the sprite's height on the vertical axis, the axis chosen by the
// low bytes' magnitudes, and the long entries; against the interpreter.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/game_fixture.h"

namespace {

const char kFaceRuza[] =
    "JSR $EAA4\nRTL\n"
    "JSR $EAD1\nSTY $00\nJSR $EAE8\nSTY $01\nLDA $0E\nBPL v\nEOR #$FF\nINC A\nv: STA $0FB5\n"
    "LDA $0F\nBPL h\nEOR #$FF\nINC A\nh: CMP $0FB5\nBCC vert\nLDY $00\nRTS\n"
    "vert: LDA $01\nINC A\nINC A\nTAY\nRTS\n"
    "JSR $EAD1\nRTL\n"
    "LDY #$00\nLDA $22\nSEC\nSBC $0D10,X\nSTA $0F\nLDA $23\nSBC $0D30,X\nBPL r\nINY\nr: RTS\n"
    "JSR $EAE8\nRTL\n"
    "LDY #$00\nLDA $20\nCLC\nADC #$08\nPHP\nCLC\nADC $0F70,X\nPHP\nSEC\nSBC $0D00,X\nSTA $0E\n"
    "LDA $21\nSBC $0D20,X\nPLP\nADC #$00\nPLP\nADC #$00\nBPL b\nINY\nb: RTS\n";
const char kLocation[] =
    "LDY #$00\nLDA $04\nSEC\nSBC $0D10,X\nSTA $0F\nLDA $05\nSBC $0D30,X\nBPL r\nINY\nr: RTS\n"
    "LDY #$00\nLDA $06\nSEC\nSBC $0D00,X\nSTA $0E\nLDA $07\nSBC $0D20,X\nBPL b\nINY\nb: RTS\n"
    "PHB\nPHK\nPLB\nJSR $EB0A\nSTY $00\nJSR $EB1D\nSTY $01\nLDA $0E\nBPL v\nEOR #$FF\nINC A\n"
    "v: STA $0FB5\nLDA $0F\nBPL h\nEOR #$FF\nINC A\nh: CMP $0FB5\nBCC vert\nLDY $00\nPLB\nRTL\n"
    "vert: LDA $01\nINC A\nINC A\nTAY\nPLB\nRTL\n";

constexpr uint8_t kSlot = 2;

class RelativePosition : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x06EAA0, kFaceRuza);
    fx_.code(0x06EB0A, kLocation);
    fx_.start();
  }
  void place(uint16_t px, uint16_t py, uint16_t sx, uint16_t sy, uint8_t z) {
    fx_.wram16(0x7E0022, px);
    fx_.wram16(0x7E0020, py);
    fx_.wram8(0x7E0D10 + kSlot, uint8_t(sx));
    fx_.wram8(0x7E0D30 + kSlot, uint8_t(sx >> 8));
    fx_.wram8(0x7E0D00 + kSlot, uint8_t(sy));
    fx_.wram8(0x7E0D20 + kSlot, uint8_t(sy >> 8));
    fx_.wram8(0x7E0F70 + kSlot, z);
  }
  void enter(uint32_t pc, GameWidth w = kM1X1, GameFixture::Via via = GameFixture::Via::Jsr) {
    fx_.set_width(w);
    fx_.cpu().DB = 0x06;
    fx_.cpu().X = kSlot;
    fx_.cpu().Y = 0x44;
    fx_.call(pc, w, via);
  }
  GameFixture fx_;
};

TEST_F(RelativePosition, RightOfThePlayer) {
  struct Case {
    uint16_t px, sx;
    uint8_t y, low, a;
  } cases[] = {
      {0x0100, 0x0100, 0, 0x00, 0x00},  // same X: not right
      {0x00F0, 0x0110, 1, 0xE0, 0xFF},
      {0x0110, 0x00F0, 0, 0x20, 0x00},
  };
  for (const Case &c : cases) {
    place(c.px, 0, c.sx, 0, 0);
    enter(0x06EAD1);
    EXPECT_EQ(fx_.cpu().Y, c.y);
    EXPECT_EQ(fx_.wram8(0x7E000F), c.low);
    EXPECT_EQ(fx_.cpu().A & 0xFF, c.a);
    EXPECT_EQ(fx_.cpu().z != 0, c.y == 0 && c.a == 0);
  }
}

TEST_F(RelativePosition, SixteenBitAccumulatorComparesWords) {
  place(0x00F0, 0, 0x0110, 0, 0);
  fx_.wram8(0x7E0011, 0x99);
  enter(0x06EAD1, kM0X1);
  // Words: $00F0 - ($0D12/$0D13 = $0010, slot 3's byte above) = $00E0, and
  // $0000 - $0001 on the high words: negative.
  EXPECT_EQ(fx_.cpu().Y, 1);
  EXPECT_EQ(fx_.wram16(0x7E000F), 0x00E0);  // the store covers $0F and $10
  EXPECT_EQ(fx_.wram8(0x7E0011), 0x99);
}

TEST_F(RelativePosition, BelowThePlayerCountsFootOffsetAndHeight) {
  struct Case {
    uint16_t py, sy;
    uint8_t z, y, low;
  } cases[] = {
      {0x0100, 0x0108, 0, 0, 0x00},  // exactly 8 below: not below
      {0x0100, 0x0109, 0, 1, 0xFF},
      {0x0100, 0x0118, 16, 0, 0x00},    // height 16 raises it by 16
      {0x00F8, 0x0100, 0xFF, 0, 0xFF},  // both carries reach the high byte
  };
  for (const Case &c : cases) {
    place(0, c.py, 0, c.sy, c.z);
    enter(0x06EAE8);
    EXPECT_EQ(fx_.cpu().Y, c.y) << c.sy;
    EXPECT_EQ(fx_.wram8(0x7E000E), c.low) << c.sy;
  }
}

TEST_F(RelativePosition, DirectionToFaceThePlayer) {
  struct Case {
    int dx, dy;  // player - sprite on each axis (dy before the foot offset)
    uint8_t dir;
    bool carry;
  } cases[] = {
      {20, -28, 0, true},  // |20| = |-20| after the +8 foot offset: horizontal wins
      {-20, 12, 1, true},   {3, -48, 3, false},  // up
      {3, 30, 2, false},                         // down
      {-128, 100, 1, true},                      // low byte $80 has magnitude $80
      {0, -8, 0, true},                          // 0 against 0
  };
  for (const Case &c : cases) {
    place(uint16_t(0x0400 + c.dx), uint16_t(0x0400 + c.dy), 0x0400, 0x0400, 0);
    enter(0x06EAA4);
    EXPECT_EQ(fx_.cpu().Y, c.dir) << c.dx << " " << c.dy;
    EXPECT_EQ(fx_.cpu().c != 0, c.carry) << c.dx << " " << c.dy;
    EXPECT_EQ(fx_.cpu().z != 0, c.dir == 0);
    EXPECT_FALSE(fx_.cpu().n);
  }
}

TEST_F(RelativePosition, DirectionToFaceALocationRestoresTheDataBank) {
  place(0, 0, 0x0300, 0x0200, 0x20);  // height plays no part here
  fx_.wram16(0x7E0004, 0x0305);
  fx_.wram16(0x7E0006, 0x01D0);
  fx_.set_width(kM1X1);
  fx_.cpu().DB = 0x08;
  fx_.cpu().X = kSlot;
  fx_.call(0x06EB30, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.cpu().Y, 3);
  EXPECT_EQ(fx_.cpu().DB, 0x08);
  EXPECT_EQ(fx_.wram8(0x7E0FB5), 0x30);
  EXPECT_EQ(fx_.wram8(0x7E0000), 0x00);  // not right of the location
  EXPECT_EQ(fx_.wram8(0x7E0001), 0x01);  // below it
}

TEST_F(RelativePosition, MatchesTheInterpreter) {
  struct Case {
    uint32_t pc;
    GameWidth w;
    GameFixture::Via via;
  } cases[] = {
      {0x06EAA0, kM1X1, GameFixture::Via::Jsl}, {0x06EAA4, kM1X1, GameFixture::Via::Jsr},
      {0x06EACD, kM1X1, GameFixture::Via::Jsl}, {0x06EAD1, kM0X1, GameFixture::Via::Jsr},
      {0x06EAE4, kM1X1, GameFixture::Via::Jsl}, {0x06EB0A, kM0X1, GameFixture::Via::Jsr},
      {0x06EB1D, kM0X1, GameFixture::Via::Jsr}, {0x06EB1D, kM1X1, GameFixture::Via::Jsr},
      {0x06EB30, kM1X1, GameFixture::Via::Jsl},
  };
  for (uint16_t sx : {0x0290, 0x03F0}) {
    for (const Case &c : cases) {
      EXPECT_TRUE(fx_.has_native(c.pc, c.w)) << std::hex << c.pc;
      const auto set_up = [&c, sx](GameFixture &f) {
        f.wram16(0x7E0022, 0x0345);
        f.wram16(0x7E0020, 0x01F9);
        f.wram16(0x7E0004, 0x02A1);
        f.wram16(0x7E0006, 0x0255);
        f.wram8(0x7E0D10 + kSlot, uint8_t(sx));
        f.wram8(0x7E0D30 + kSlot, uint8_t(sx >> 8));
        f.wram8(0x7E0D00 + kSlot, 0x33);
        f.wram8(0x7E0D20 + kSlot, 0x02);
        f.wram8(0x7E0F70 + kSlot, 0x0C);
        f.set_width(c.w);
        f.cpu().A = 0x7700;
        f.cpu().DB = 0x06;
        f.cpu().X = kSlot;
      };
      EXPECT_EQ(fx_.compare_with_interpreter(c.pc, c.w, set_up, c.via), "") << std::hex << c.pc;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << c.pc;
    }
  }
}

}  // namespace
