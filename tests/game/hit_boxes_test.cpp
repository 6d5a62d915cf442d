// The hit-box scratch record: the player's 8 x 8 body box (absent while
// invulnerable), a sprite's body box from its class tables raised by its
// altitude, a sprite's weapon-point box, and the window test of the player
// against a sprite; each against the interpreter running the same code.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

namespace {

const char kWindow[] =
    "LDA $0F70,X\nSTA $0C\nSTZ $0D\nREP #$20\nLDA $22\nSEC\nSBC $0FD8\nCLC\nADC #$000B\n"
    "CMP #$0017\nBCS out\nLDA $20\nSEC\nSBC $0FDA\nCLC\nADC $0C\nCLC\nADC #$0010\n"
    "CMP #$0018\nBCS out\nSEP #$20\nSEC\nRTS\nout: SEP #$20\nCLC\nRTS\n";
const char kWeaponPoint[] =
    "LDY #$00\nLDA $0FAB\nCMP #$80\nBEQ absent\nBCC xpos\nLDY #$FF\n"
    "xpos: CLC\nADC $0D10,X\nSTA $04\nTYA\nADC $0D30,X\nSTA $0A\n"
    "LDY #$00\nLDA $0FAA\nBPL ypos\nLDY #$FF\n"
    "ypos: CLC\nADC $0D00,X\nSTA $05\nTYA\nADC $0D20,X\nSTA $0B\n"
    "LDA #$03\nLDY $0E20,X\nCPY #$6A\nBNE sized\nLDA #$10\nsized: STA $06\nSTA $07\nRTS\n"
    "absent: LDA #$80\nSTA $0A\nRTS\n";
const char kPlayerBox[] =
    "LDA $037B\nBNE absent\n"
    "LDA #$08\nSTA $02\nSTA $03\nLDA $22\nCLC\nADC #$04\nSTA $00\nLDA $23\nADC #$00\n"
    "STA $08\nLDA $20\nADC #$08\nSTA $01\nLDA $21\nADC #$00\nBRA store\n"
    "absent: LDA #$80\nstore: STA $09\nRTS\n";
const char kSpriteBox[] =
    "LDA $0F70,X\nBMI absent\nPHY\nLDA $0F60,X\nAND #$1F\nTAY\n"
    "LDA $0D10,X\nCLC\nADC $F72F,Y\nSTA $04\nLDA $0D30,X\nADC $F74F,Y\nSTA $0A\n"
    "LDA $0D00,X\nCLC\nADC $F78F,Y\nPHP\nSEC\nSBC $0F70,X\nSTA $05\nLDA $0D20,X\nSBC #$00\n"
    "PLP\nADC $F7AF,Y\nSTA $0B\nLDA $F76F,Y\nSTA $06\nLDA $F7CF,Y\nSTA $07\nPLY\nRTS\n"
    "absent: LDA #$80\nSTA $0A\nRTS\n";

constexpr uint8_t kSlot = 6;

class HitBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x06F1F6, kWindow);
    fx_.code(0x06F645, kWeaponPoint);
    fx_.code(0x06F705, kPlayerBox);
    fx_.code(0x06F7EF, kSpriteBox);
    // Class 5: x offset -8, width $0C, y offset +2, height $0E; class 9:
    // x offset +$0104, y offset -$0200.
    put_class(5, 0xFFF8, 0x0C, 0x0002, 0x0E);
    put_class(9, 0x0104, 0x10, 0xFE00, 0x18);
    restart();
  }
  void put_class(uint8_t c, uint16_t dx, uint8_t w, uint16_t dy, uint8_t h) {
    fx_.rom().put_bytes(0x06F72F + c, {uint8_t(dx)});
    fx_.rom().put_bytes(0x06F74F + c, {uint8_t(dx >> 8)});
    fx_.rom().put_bytes(0x06F76F + c, {w});
    fx_.rom().put_bytes(0x06F78F + c, {uint8_t(dy)});
    fx_.rom().put_bytes(0x06F7AF + c, {uint8_t(dy >> 8)});
    fx_.rom().put_bytes(0x06F7CF + c, {h});
  }
  void restart() {
    fx_.start();
    for (uint32_t a = 0x7E0000; a < 0x7E0010; ++a) fx_.wram8(a, 0xEE);
  }
  void sprite_at(uint16_t x, uint16_t y) {
    fx_.wram8(0x7E0D10 + kSlot, uint8_t(x));
    fx_.wram8(0x7E0D30 + kSlot, uint8_t(x >> 8));
    fx_.wram8(0x7E0D00 + kSlot, uint8_t(y));
    fx_.wram8(0x7E0D20 + kSlot, uint8_t(y >> 8));
  }
  void enter(uint32_t pc, GameWidth w) {
    fx_.set_width(w);
    fx_.cpu().DB = 0x06;
    fx_.cpu().X = kSlot;
    fx_.cpu().Y = 0x0033;
    fx_.call(pc, w);
  }
  GameFixture fx_;
};

TEST_F(HitBoxes, SpriteBodyBoxFromItsClassRaisedByAltitude) {
  struct Case {
    uint8_t props, z;
    uint16_t x, y;
    uint16_t box_x, box_y;
    uint8_t w, h;
  } cases[] = {
      {0xE5, 0x01, 0x0005, 0x0100, 0xFFFD, 0x0101, 0x0C, 0x0E},  // bits 5-7 ignored
      {0x05, 0x03, 0x0005, 0x00FF, 0xFFFD, 0x00FE, 0x0C, 0x0E},  // the offset carries first
      {0x09, 0x10, 0x01F0, 0x0305, 0x02F4, 0x00F5, 0x10, 0x18},
      {0x09, 0x00, 0xFF00, 0x0100, 0x0004, 0xFF00, 0x10, 0x18},  // wraps modulo 65,536
  };
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const Case &c : cases) {
      restart();
      sprite_at(c.x, c.y);
      fx_.wram8(0x7E0F60 + kSlot, c.props);
      fx_.wram8(0x7E0F70 + kSlot, c.z);
      enter(0x06F7EF, w);
      fx_.expect_wram_changes({{0x7E0004, uint8_t(c.box_x)},
                               {0x7E0005, uint8_t(c.box_y)},
                               {0x7E0006, c.w},
                               {0x7E0007, c.h},
                               {0x7E000A, uint8_t(c.box_x >> 8)},
                               {0x7E000B, uint8_t(c.box_y >> 8)}});
      EXPECT_EQ(fx_.cpu().A & 0xFF, c.h);
      EXPECT_EQ(fx_.cpu().Y, 0x33);
      EXPECT_EQ(fx_.cpu().X, kSlot);
    }
  }
}

TEST_F(HitBoxes, SpriteHighAboveTheGroundHasNoBodyBox) {
  sprite_at(0x0040, 0x0040);
  fx_.wram8(0x7E0F70 + kSlot, 0x80);
  enter(0x06F7EF, kM1X1);
  fx_.expect_wram_changes({{0x7E000A, 0x80}});
  EXPECT_EQ(fx_.cpu().Y, 0x33);
}

TEST_F(HitBoxes, WindowTestAroundTheSprite) {
  struct Case {
    int dx, dy;
    uint8_t z;
    bool inside;
  } cases[] = {
      {11, 0, 0, true},      {-11, 0, 0, true}, {12, 0, 0, false},   {-12, 0, 0, false},
      {0, 7, 0, true},       {0, -16, 0, true}, {0, 8, 0, false},    {0, -17, 0, false},
      {0, -26, 10, true},    {0, -3, 10, true}, {0, -27, 10, false}, {0, -2, 10, false},
      {0, -240, 0xF0, true},
  };
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (const Case &c : cases) {
      restart();
      fx_.wram16(0x7E0FD8, 0x0400);
      fx_.wram16(0x7E0FDA, 0x0300);
      fx_.wram16(0x7E0022, uint16_t(0x0400 + c.dx));
      fx_.wram16(0x7E0020, uint16_t(0x0300 + c.dy));
      fx_.wram8(0x7E0F70 + kSlot, c.z);
      fx_.wram8(0x7E0F71 + kSlot, 0x55);  // the next slot's altitude
      enter(0x06F1F6, w);
      EXPECT_EQ(fx_.cpu().c != 0, c.inside) << w << " " << c.dx << " " << c.dy;
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.wram8(0x7E000C), c.z);
      EXPECT_EQ(fx_.wram8(0x7E000D), 0x00);
      EXPECT_EQ(fx_.wram8(0x7E000E), (w == kM0X0 || w == kM0X1) ? 0x00 : 0xEE);
      EXPECT_EQ(fx_.cpu().Y, 0x33);
    }
  }
}

TEST_F(HitBoxes, PlayerBodyBox) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    restart();
    fx_.wram16(0x7E0022, 0xFFFE);  // x + 4 overflows: the y sum takes the carry
    fx_.wram16(0x7E0020, 0x01F8);
    enter(0x06F70A, w);
    fx_.expect_wram_changes({{0x7E0000, 0x02},
                             {0x7E0001, 0x01},
                             {0x7E0002, 0x08},
                             {0x7E0003, 0x08},
                             {0x7E0008, 0x00},
                             {0x7E0009, 0x02}});
    restart();
    fx_.wram16(0x7E0022, 0x0123);
    fx_.wram16(0x7E0020, 0x0450);
    enter(0x06F705, w);
    fx_.expect_wram_changes({{0x7E0000, 0x27},
                             {0x7E0001, 0x58},
                             {0x7E0002, 0x08},
                             {0x7E0003, 0x08},
                             {0x7E0008, 0x01},
                             {0x7E0009, 0x04}});
    restart();
    fx_.wram8(0x7E037B, 0x01);
    enter(0x06F705, w);
    fx_.expect_wram_changes({{0x7E0009, 0x80}});
    EXPECT_EQ(fx_.cpu().A & 0xFF, 0x80);
  }
}

TEST_F(HitBoxes, WeaponPointBox) {
  struct Case {
    uint8_t x_off, y_off, type;
    uint16_t box_x, box_y;
    uint8_t size;
  } cases[] = {
      {0x81, 0x80, 0x40, 0x0200 - 127, 0x0100 - 128, 0x03},  // $81 = -127, $80 = -128 on y
      {0x10, 0x7F, 0x6A, 0x0210, 0x017F, 0x10},              // ball and chain
  };
  for (const Case &c : cases) {
    restart();
    sprite_at(0x0200, 0x0100);
    fx_.wram8(0x7E0FAB, c.x_off);
    fx_.wram8(0x7E0FAA, c.y_off);
    fx_.wram8(0x7E0E20 + kSlot, c.type);
    enter(0x06F645, kM1X1);
    fx_.expect_wram_changes({{0x7E0004, uint8_t(c.box_x)},
                             {0x7E0005, uint8_t(c.box_y)},
                             {0x7E0006, c.size},
                             {0x7E0007, c.size},
                             {0x7E000A, uint8_t(c.box_x >> 8)},
                             {0x7E000B, uint8_t(c.box_y >> 8)}});
    EXPECT_EQ(fx_.cpu().Y, c.type);
  }
  restart();
  fx_.wram8(0x7E0FAB, 0x80);
  enter(0x06F645, kM1X1);
  fx_.expect_wram_changes({{0x7E000A, 0x80}});
  EXPECT_EQ(fx_.cpu().Y, 0x00);
}

TEST_F(HitBoxes, MatchesTheInterpreter) {
  struct Case {
    uint32_t pc;
    GameWidth w;
    uint16_t a;
    uint8_t z, invulnerable;
  } cases[] = {
      {0x06F7EF, kM1X1, 0x0000, 0x04, 0}, {0x06F7EF, kM1X0, 0x0000, 0x04, 0},
      {0x06F7EF, kM1X0, 0x0100, 0x00, 0}, {0x06F7EF, kM1X1, 0x0000, 0x90, 0},
      {0x06F1F6, kM0X0, 0x0000, 0x05, 0}, {0x06F1F6, kM0X1, 0x0000, 0xF0, 0},
      {0x06F1F6, kM1X0, 0x0000, 0x05, 0}, {0x06F1F6, kM1X1, 0x0000, 0x00, 0},
      {0x06F705, kM1X1, 0x0000, 0x00, 0}, {0x06F705, kM1X0, 0x0000, 0x00, 1},
      {0x06F70A, kM1X0, 0x0000, 0x00, 0}, {0x06F645, kM1X1, 0x0000, 0x00, 0},
  };
  for (const Case &c : cases) {
    EXPECT_TRUE(fx_.has_native(c.pc, c.w)) << std::hex << c.pc;
    const auto set_up = [&c](GameFixture &f) {
      f.wram16(0x7E0022, 0x0412);
      f.wram16(0x7E0020, 0x0300);
      f.wram16(0x7E0FD8, 0x0409);
      f.wram16(0x7E0FDA, 0x0305);
      f.wram8(0x7E037B, c.invulnerable);
      f.wram8(0x7E0D10 + kSlot, 0xF9);
      f.wram8(0x7E0D30 + kSlot, 0x03);
      f.wram8(0x7E0D00 + kSlot, 0x02);
      f.wram8(0x7E0D20 + kSlot, 0x01);
      f.wram8(0x7E0F60 + kSlot, 0x29);
      f.wram8(0x7E0F70 + kSlot, c.z);
      f.wram8(0x7E0FAB, 0xF3);
      f.wram8(0x7E0FAA, 0x21);
      f.set_width(c.w);
      f.cpu().A = c.a;
      f.cpu().DB = 0x06;
      f.cpu().X = kSlot;
      f.cpu().Y = 0x0B;
    };
    EXPECT_EQ(fx_.compare_with_interpreter(c.pc, c.w, set_up), "")
        << std::hex << c.pc << " " << c.w;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << c.pc << " " << c.w;
  }
}

}  // namespace
