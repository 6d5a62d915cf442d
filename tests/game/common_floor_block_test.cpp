// Common 16x16 floor blocks placed by pressure plates, garnish and sprites: the
// block is drawn into the first layer's tile map and attribute table and four
// one-tile records go on the stripe upload list at $7E:1002.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int Dungeon_UpdateTileMapWithCommonTile_M1X0(CpuState *cpu);
int Dungeon_UpdateTileMapWithCommonTile_M1X1(CpuState *cpu);
int Dungeon_PrepSpriteInducedDma_M0X0(CpuState *cpu);
int Dungeon_PrepSpriteInducedDma_M0X1(CpuState *cpu);
int bank_01_E899_M0X0(CpuState *cpu);
int bank_01_E899_M0X1(CpuState *cpu);

namespace {

constexpr uint32_t kUpdate = 0x01E7A9, kPrep = 0x01E7DF, kAddress = 0x01E899;

const DispatchEntry kRows[] = {
    {kUpdate,
     {nullptr, nullptr, Dungeon_UpdateTileMapWithCommonTile_M1X0,
      Dungeon_UpdateTileMapWithCommonTile_M1X1},
     0},
    {kPrep,
     {Dungeon_PrepSpriteInducedDma_M0X0, Dungeon_PrepSpriteInducedDma_M0X1, nullptr, nullptr},
     0},
    {kAddress, {bank_01_E899_M0X0, bank_01_E899_M0X1, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The three routines as the native blocks charge them, $01:E7A9-$01:E8BC.
const char *const kSource = R"(
  PHX
  STY $0E
  STZ $0F
  PHB
  LDA #$00
  PHA
  PLB
  REP #$30
  LDA $0E
  CMP #$0008
  BNE single
  PHA
  INC $0E
  INC $0E
  LDA $00
  PHA
  CLC
  ADC #$0010
  STA $00
  JSR $E7DF
  PLA
  STA $00
  PLA
  STA $0E
single:
  JSR $E7DF
  SEP #$30
  LDA #$01
  STA $14
  PLB
  PLX
  RTL
prep:
  .a16
  .i16
  LDA $02
  INC A
  AND #$01F8
  ASL A
  ASL A
  ASL A
  STA $06
  LDA $00
  AND #$01F8
  LSR A
  LSR A
  LSR A
  ORA $06
  ASL A
  STA $06
  LDX $0E
  LDA $01E795,X
  TAY
  LDX $1000
  LDA $9B52,Y
  STA $1006,X
  LDA $9B54,Y
  STA $100C,X
  LDA $9B56,Y
  STA $1012,X
  LDA $9B58,Y
  STA $1018,X
  LDX $06
  LDA $9B52,Y
  STA $7E2000,X
  LDA $9B54,Y
  STA $7E2080,X
  LDA $9B56,Y
  STA $7E2002,X
  LDA $9B58,Y
  STA $7E2082,X
  AND #$03FF
  TAX
  LDA $7EFE00,X
  AND #$00FF
  STA $08
  STA $09
  LDA $06
  LSR A
  TAX
  LDA $08
  STA $7F2000,X
  STA $7F2040,X
  LDX $1000
  LDA #$0000
  JSR $E899
  STA $1002,X
  LDA #$0080
  JSR $E899
  STA $1008,X
  LDA #$0002
  JSR $E899
  STA $100E,X
  LDA #$0082
  JSR $E899
  STA $1014,X
  LDA #$0100
  STA $1004,X
  STA $100A,X
  STA $1010,X
  STA $1016,X
  LDA #$FFFF
  STA $101A,X
  TXA
  CLC
  ADC #$0018
  STA $1000
  RTS
vaddr:
  CLC
  ADC $06
  STA $0E
  AND #$0040
  LSR A
  LSR A
  LSR A
  LSR A
  XBA
  STA $08
  LDA $0E
  AND #$303F
  LSR A
  ORA $08
  STA $08
  LDA $0E
  AND #$0F80
  LSR A
  LSR A
  ORA $08
  XBA
  RTS
)";

TEST(CommonFloorBlock, InstructionsFitTheirEntries) {
  Asm816 a(kUpdate);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("prep"), kPrep);
  EXPECT_EQ(a.label("vaddr"), kAddress);
  EXPECT_EQ(a.pc(), 0x01E8BDu);
}

// Block definitions (data bank $00) and the common-block table ($01:E795).
void build(GameFixture &fx) {
  fx.code(kUpdate, kSource);
  fx.rom().put16(0x01E795 + 0x10, 0x0040);
  fx.rom().put16(0x01E795 + 0x08, 0x0048);
  fx.rom().put16(0x01E795 + 0x0A, 0x0050);
  const uint16_t words[] = {0x1111, 0x2222, 0x3333, 0x0345,   // entry $10 at $40
                            0x0A01, 0x0A02, 0x0A03, 0x0204,   // entry 8 at $48
                            0x0B01, 0x0B02, 0x0B03, 0x0005};  // entry $0A at $50
  for (uint32_t k = 0; k < 12; ++k) fx.rom().put16(0x009B92 + 2 * k, words[k]);
  fx.start(kRows, kRowCount);
}

void set_up(GameFixture &f, GameWidth w, uint8_t index, uint16_t x, uint16_t y, uint16_t pos) {
  f.set_width(w);
  f.cpu().DB = 0x7E;
  f.cpu().X = 0x33;
  f.cpu().Y = index;
  f.wram16(0x7E0000, x);
  f.wram16(0x7E0002, y);
  f.wram16(0x7E1000, pos);
  f.wram8(0x7E0014, 0x03);
  f.wram8(0x7F0145, 0x5A);  // default attribute of character $345
  f.wram8(0x7F0004, 0x21);  // of character $204
  f.wram8(0x7EFE05, 0x17);  // of character $005
}

TEST(CommonFloorBlock, OneBlockGoesIntoTheMapAttributesAndStripeList) {
  GameFixture fx;
  build(fx);
  // X $0107 is column 32, Y $0046 + 1 row 8: position $0440, video word $0500.
  set_up(fx, kM1X1, 0x10, 0x0107, 0x0046, 0x0006);
  fx.call(kUpdate, kM1X1, GameFixture::Via::Jsl);
  fx.expect_wram_changes({
      {0x7E0006, 0x40}, {0x7E0007, 0x04},  // position
      {0x7E0008, 0x01}, {0x7E0009, 0x04},  // last partial address
      {0x7E000E, 0xC2}, {0x7E000F, 0x04},  // last converted position
      {0x7E0014, 0x01}, {0x7E1000, 0x1E},  // request, list position
      {0x7E1008, 0x05}, {0x7E100B, 0x01}, {0x7E100C, 0x11}, {0x7E100D, 0x11}, {0x7E100E, 0x05},
      {0x7E100F, 0x20}, {0x7E1011, 0x01}, {0x7E1012, 0x22}, {0x7E1013, 0x22}, {0x7E1014, 0x05},
      {0x7E1015, 0x01}, {0x7E1017, 0x01}, {0x7E1018, 0x33}, {0x7E1019, 0x33}, {0x7E101A, 0x05},
      {0x7E101B, 0x21}, {0x7E101D, 0x01}, {0x7E101E, 0x45}, {0x7E101F, 0x03}, {0x7E1020, 0xFF},
      {0x7E1021, 0xFF}, {0x7E2440, 0x11}, {0x7E2441, 0x11}, {0x7E2442, 0x33}, {0x7E2443, 0x33},
      {0x7E24C0, 0x22}, {0x7E24C1, 0x22}, {0x7E24C2, 0x45}, {0x7E24C3, 0x03}, {0x7F2220, 0x5A},
      {0x7F2221, 0x5A}, {0x7F2260, 0x5A}, {0x7F2261, 0x5A},
  });
  EXPECT_EQ(fx.cpu().A & 0xFF, 0x01);
  EXPECT_EQ(fx.cpu().X, 0x33);
  EXPECT_EQ(fx.cpu().DB, 0x7E);
  EXPECT_EQ(fx.cpu().P & 0x30, 0x30);
}

TEST(CommonFloorBlock, IndexEightDrawsTheRightHandBlockFirst) {
  GameFixture fx;
  build(fx);
  set_up(fx, kM1X1, 0x08, 0x0010, 0x0007, 0x0000);  // column 2, row 1
  fx.call(kUpdate, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx.wram16(0x7E1000), 0x0030);
  EXPECT_EQ(fx.wram16(0x7E0000), 0x0010);
  EXPECT_EQ(fx.wram16(0x7E000E), 0x0106);  // last converted: $0084 + $82
  // Records 1-4: entry $0A at column 4; 5-8: entry 8 at column 2.
  EXPECT_EQ(fx.wram16(0x7E1002), 0x2400);  // video $0024, bytes exchanged
  EXPECT_EQ(fx.wram16(0x7E1006), 0x0B01);
  EXPECT_EQ(fx.wram16(0x7E101A), 0x2200);
  EXPECT_EQ(fx.wram16(0x7E101E), 0x0A01);
  EXPECT_EQ(fx.wram16(0x7E1032), 0xFFFF);
  EXPECT_EQ(fx.wram16(0x7E2088), 0x0B01);
  EXPECT_EQ(fx.wram16(0x7E2084), 0x0A01);
  EXPECT_EQ(fx.wram16(0x7E2106), 0x0204);
  EXPECT_EQ(fx.wram16(0x7F2044), 0x1717);  // entry $0A: character $005
  EXPECT_EQ(fx.wram16(0x7F2042), 0x2121);  // entry 8: character $204
}

TEST(CommonFloorBlock, MatchesTheInterpreter) {
  struct Case {
    uint8_t index;
    uint16_t x, y, pos;
  };
  // Row rounding (Y 6 and 7), column 63 wrapping, row 63 reaching the second
  // layer, the two-block index and a list already holding records.
  const Case cases[] = {{0x10, 0x0007, 0x0006, 0x0000}, {0x10, 0x0007, 0x0007, 0x0000},
                        {0x10, 0x01F8, 0x0020, 0x0012}, {0x10, 0x0100, 0x01F7, 0x0000},
                        {0x08, 0x0100, 0x0100, 0x0018}, {0x10, 0x0000, 0x0200, 0x0000}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.index) << " " << c.x << " " << c.y);
    GameFixture fx;
    build(fx);
    const auto s = [c](GameFixture &f) { set_up(f, kM1X1, c.index, c.x, c.y, c.pos); };
    EXPECT_EQ(fx.compare_with_interpreter(kUpdate, kM1X1, s, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

TEST(CommonFloorBlock, BottomRowReachesTheSecondLayer) {
  GameFixture fx;
  build(fx);
  set_up(fx, kM1X1, 0x10, 0x0108, 0x01F7, 0x0000);  // row 63, column 33
  fx.call(kUpdate, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx.wram16(0x7E3FC2), 0x1111);
  EXPECT_EQ(fx.wram16(0x7E4042), 0x2222);  // lower half: first row of layer two
  EXPECT_EQ(fx.wram16(0x7F3021), 0x5A5A);
  EXPECT_EQ(fx.wram16(0x7E1002), 0xE10F);  // $0FE1: bottom right region, row 31
  EXPECT_EQ(fx.wram16(0x7E1008), 0x0114);  // $1401: layer two, right region, row 0
}

TEST(CommonFloorBlock, PrepAndAddressVariantsMatchTheInterpreter) {
  // The 8-bit index variant keeps only low bytes of the list position and the
  // block offset.
  for (GameWidth w : {kM0X0, kM0X1}) {
    SCOPED_TRACE(w);
    GameFixture fx;
    build(fx);
    const auto s = [w](GameFixture &f) {
      set_up(f, w, 0, 0x0107, 0x0046, 0x01F0);
      f.cpu().DB = 0x00;
      f.wram16(0x7E000E, 0x0010);
    };
    EXPECT_EQ(fx.compare_with_interpreter(kPrep, w, s), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    const auto a = [w](GameFixture &f) {
      f.set_width(w);
      f.cpu().A = 0x0082;
      f.wram16(0x7E0006, 0xEFBE);  // bits 14 and 15 take no part
    };
    EXPECT_EQ(fx.compare_with_interpreter(kAddress, w, a), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

TEST(CommonFloorBlock, WideIndexEntryReturnsWithItsStackBalanced) {
  // The 16-bit index entry saves X as a word; it comes back as a word, so the
  // return address is found (the call's own checks test S and the result).
  GameFixture fx;
  build(fx);
  set_up(fx, kM1X0, 0x10, 0x0107, 0x0046, 0x0006);
  fx.cpu().X = 0x1233;
  fx.call(kUpdate, kM1X0, GameFixture::Via::Jsl);
  EXPECT_EQ(fx.cpu().X, 0x33);
  EXPECT_EQ(fx.wram16(0x7E24C2), 0x0345);
  EXPECT_EQ(fx.wram16(0x7E1000), 0x001E);
  EXPECT_EQ(fx.wram8(0x7E0014), 0x01);
}

}  // namespace
