// The tile attribute under a point: indoors from the room's 64 x 64 cell map
// in bank $7F (layer 1 $1000 further, wrapping every 512 pixels), outdoors
// through the overworld lookup with X in 8-pixel units; the registers and
// scratch left behind, the long entry's data bank, and the short carry-set
// exit, each against the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int bank_06_E872_M1X0(CpuState *cpu);
int bank_06_E872_M1X1(CpuState *cpu);
int GetTileAttribute_M1X0(CpuState *cpu);
int GetTileAttribute_M1X1(CpuState *cpu);
int Sprite_GetTileAttribute_M1X0(CpuState *cpu);
int Sprite_GetTileAttribute_M1X1(CpuState *cpu);
int bank_06_E886_M1X0(CpuState *cpu);
int bank_06_E886_M1X1(CpuState *cpu);

namespace {

// Only these routines native: the overworld lookup at $00:882E is the
// interpreted stand-in below.
const DispatchEntry kRows[] = {
    {0x06E872, {nullptr, nullptr, bank_06_E872_M1X0, bank_06_E872_M1X1}, 0},
    {0x06E87B, {nullptr, nullptr, GetTileAttribute_M1X0, GetTileAttribute_M1X1}, 0},
    {0x06E883, {nullptr, nullptr, Sprite_GetTileAttribute_M1X0, Sprite_GetTileAttribute_M1X1}, 0},
    {0x06E886, {nullptr, nullptr, bank_06_E886_M1X0, bank_06_E886_M1X1}, 0},
};

const char kE872[] = "SEP #$20\nSEC\nBRA tail\nCLC\ntail: LDY $08\nRTS\n";
const char kE87B[] = "PHB\nPHK\nPLB\nJSR $E886\nPLB\nRTL\nLDA $0F20,X\n";
const char kE886[] =
    "CMP #$01\nREP #$30\nSTZ $05\nBCC layer\nLDA #$1000\nSTA $05\n"
    "layer: LDA $1B\nAND #$00FF\nBEQ outdoors\n"
    "LDA $02\nLSR A\nLSR A\nLSR A\nAND #$003F\nSTA $04\n"
    "LDA $00\nASL A\nASL A\nASL A\nAND #$0FC0\nCLC\nADC $04\nCLC\nADC $05\n"
    "PHX\nTAX\nLDA $7F2000,X\nPLX\nSEP #$30\nSTA $0FA5\nRTS\n"
    "outdoors: LDA $02\nLSR A\nLSR A\nLSR A\nSTA $02\nSEP #$10\nPHX\nPHY\nJSL $00882E\n"
    "SEP #$30\nSTA $0FA5\nPLY\nPLX\nRTS\n";
// Stand-in for the overworld lookup: an attribute made of both inputs, left
// with A, X and Y 8-bit and X changed as the real lookup changes it.
const char kOverworldStub[] = "REP #$30\nLDA $00\nEOR $02\nSTA $06\nSEP #$30\nLDX #$5D\nRTL\n";

class TileAttributeLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x06E872, kE872);
    fx_.code(0x06E87B, kE87B);
    fx_.code(0x06E886, kE886);
    fx_.code(0x00882E, kOverworldStub);
    fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
  }
  // Indoors, scratch $04-$06 preset so their changes show in the diff.
  void set_indoors(uint16_t y, uint16_t x) {
    fx_.wram8(0x7E001B, 0x01);
    fx_.wram16(0x7E0000, y);
    fx_.wram16(0x7E0002, x);
    fx_.wram_bytes(0x7E0004, {0xEE, 0xEE, 0xEE});
  }
  GameFixture fx_;
};

TEST_F(TileAttributeLookup, IndoorCellByLayerRowAndColumn) {
  struct Case {
    uint8_t layer;
    uint16_t y, x;
    uint32_t cell;
    uint8_t column;
  } cases[] = {
      {0x00, 0x0008, 0x0010, 0x7F2042, 2},  // row 1, column 2
      {0x01, 0x0008, 0x0010, 0x7F3042, 2},
      {0x02, 0x0008, 0x0010, 0x7F3042, 2},  // any layer of 1 or more: second map
      {0x80, 0x0008, 0x0010, 0x7F3042, 2},
      {0x00, 0x0200, 0x0205, 0x7F2000, 0},  // wraps at 512 pixels
      {0x01, 0x01FF, 0x01FF, 0x7F3FFF, 63},
  };
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const Case &c : cases) {
      fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
      set_indoors(c.y, c.x);
      fx_.wram8(c.cell, 0x5C);
      fx_.set_width(w);
      fx_.cpu().A = 0x3300 | c.layer;
      fx_.cpu().X = 0x07;
      fx_.cpu().Y = 0x09;
      fx_.call(0x06E886, w);
      fx_.expect_wram_changes({{0x7E0004, c.column},
                               {0x7E0005, 0x00},
                               {0x7E0006, uint8_t(c.layer ? 0x10 : 0x00)},
                               {0x7E0FA5, 0x5C}});
      EXPECT_EQ(fx_.cpu().A & 0xFF, 0x5C);
      EXPECT_EQ(fx_.cpu().X, 0x07);
      EXPECT_EQ(fx_.cpu().Y, 0x09);
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, 1);
      EXPECT_FALSE(fx_.cpu().c);
    }
  }
}

TEST_F(TileAttributeLookup, HiddenHighByteIsTheNextCellAndFlagsDescribeX) {
  set_indoors(0x0000, 0x01F8);  // column 63: the next byte starts row 1
  fx_.wram8(0x7E001C, 0x00);
  fx_.wram8(0x7F203F, 0x21);
  fx_.wram8(0x7F2040, 0x43);
  fx_.set_width(kM1X1);
  fx_.cpu().A = 0x00;
  fx_.cpu().X = 0x00;
  fx_.call(0x06E886, kM1X1);
  EXPECT_EQ(fx_.cpu().A, 0x4321);
  EXPECT_TRUE(fx_.cpu().z);  // from X = 0, not from the attribute
}

TEST_F(TileAttributeLookup, SpriteLayerIsReadWithTheSixteenBitIndex) {
  set_indoors(0x0008, 0x0010);
  fx_.wram8(0x7E1025, 0x01);  // sprite_layer at $0F20 + $0105
  fx_.wram8(0x7E0F25, 0x00);
  fx_.wram8(0x7F3042, 0x66);
  fx_.wram8(0x7F2042, 0x11);
  fx_.set_width(kM1X0);
  fx_.cpu().X = 0x0105;
  fx_.call(0x06E883, kM1X0);
  EXPECT_EQ(fx_.cpu().A & 0xFF, 0x66);
  EXPECT_EQ(fx_.cpu().X, 0x05);  // the exit makes the index registers 8-bit
}

TEST_F(TileAttributeLookup, OutdoorsShiftsXToEightPixelUnitsForTheOverworldLookup) {
  fx_.wram8(0x7E001B, 0x00);
  fx_.wram8(0x7E001C, 0x01);  // the high byte does not select indoors
  fx_.wram16(0x7E0000, 0x0150);
  fx_.wram16(0x7E0002, 0x0123);
  fx_.wram_bytes(0x7E0004, {0xEE, 0xEE});  // $04 is kept, $05 cleared
  fx_.set_width(kM1X1);
  fx_.cpu().A = 0x01;
  fx_.cpu().X = 0x0A;
  fx_.cpu().Y = 0x0B;
  fx_.call(0x06E886, kM1X1);
  // The stand-in leaves $0150 XOR $0024 in $06/$07 and A.
  fx_.expect_wram_changes({{0x7E0002, 0x24},
                           {0x7E0003, 0x00},
                           {0x7E0005, 0x00},
                           {0x7E0006, 0x74},
                           {0x7E0007, 0x01},
                           {0x7E0FA5, 0x74}});
  EXPECT_EQ(fx_.cpu().A & 0xFF, 0x74);
  EXPECT_EQ(fx_.cpu().X, 0x0A);
  EXPECT_EQ(fx_.cpu().Y, 0x0B);
}

TEST_F(TileAttributeLookup, LongEntryUsesBankSixAndRestoresTheDataBank) {
  set_indoors(0x0008, 0x0010);
  fx_.wram8(0x7F2042, 0x2D);
  fx_.set_width(kM1X1);
  fx_.cpu().DB = 0x08;
  fx_.cpu().A = 0x00;
  fx_.call(0x06E87B, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.cpu().A & 0xFF, 0x2D);
  EXPECT_EQ(fx_.wram8(0x7E0FA5), 0x2D);
  EXPECT_EQ(fx_.cpu().DB, 0x08);
  EXPECT_FALSE(fx_.cpu().z);
  EXPECT_FALSE(fx_.cpu().n);
}

TEST_F(TileAttributeLookup, ShortExitSetsCarryAndLoadsYAtTheIndexWidth) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
    fx_.wram8(0x7E0008, 0x34);
    fx_.wram8(0x7E0009, 0x12);
    fx_.set_width(w);
    fx_.cpu().A = 0xABCD;
    fx_.call(0x06E872, w);
    EXPECT_EQ(fx_.cpu().Y, w == kM1X0 ? 0x1234 : 0x34);
    EXPECT_TRUE(fx_.cpu().c);
    EXPECT_FALSE(fx_.cpu().n);
    EXPECT_FALSE(fx_.cpu().z);
    EXPECT_EQ(fx_.cpu().A, 0xABCD);
  }
}

TEST_F(TileAttributeLookup, MatchesTheInterpreter) {
  struct Case {
    uint32_t pc;
    GameWidth w;
    bool indoors;
    uint8_t layer;
    uint16_t x;
  } cases[] = {
      {0x06E886, kM1X1, true, 0, 0x07},   {0x06E886, kM1X0, true, 1, 0x0107},
      {0x06E886, kM1X1, false, 1, 0x07},  {0x06E883, kM1X1, true, 0, 0x03},
      {0x06E883, kM1X0, true, 0, 0x01F3}, {0x06E883, kM1X1, false, 0, 0x03},
      {0x06E87B, kM1X1, true, 1, 0x03},   {0x06E87B, kM1X0, false, 1, 0x0203},
      {0x06E872, kM1X1, true, 0, 0x03},   {0x06E872, kM1X0, true, 0, 0x03},
  };
  for (const Case &c : cases) {
    EXPECT_TRUE(fx_.has_native(c.pc, c.w)) << std::hex << c.pc;
    const auto set_up = [&c](GameFixture &f) {
      f.wram8(0x7E001B, c.indoors ? 0x02 : 0x00);
      f.wram16(0x7E0000, 0x01D3);
      f.wram16(0x7E0002, 0x0F6C);
      f.wram16(0x7E0008, 0x9A78);
      f.wram8(0x7E0F23, 0x01);
      f.wram8(0x7E1113, 0x01);
      for (uint32_t a = 0; a < 0x2000; a += 0x3B) f.wram8(0x7F2000 + a, uint8_t(a * 7 + 1));
      f.set_width(c.w);
      f.cpu().A = 0x4400 | c.layer;
      f.cpu().X = c.x;
      f.cpu().Y = 0x0C;
      f.cpu().DB = 0x08;
    };
    const GameFixture::Via via = c.pc == 0x06E87B ? GameFixture::Via::Jsl : GameFixture::Via::Jsr;
    EXPECT_EQ(fx_.compare_with_interpreter(c.pc, c.w, set_up, via), "") << std::hex << c.pc;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << c.pc;
  }
}

}  // namespace
