// Gem tiles: a collected gem's two tiles become tile word $190F with its
// default attribute, two stripe records go on the list and bit 4 of the room's
// event flags is set.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/asm816.h"
#include "support/game_fixture.h"

int Dungeon_DeleteGemTile_M1X0(CpuState *cpu);
int Dungeon_DeleteGemTile_M1X1(CpuState *cpu);
int bank_01_E94A_M0X0(CpuState *cpu);

namespace {

constexpr uint32_t kGem = 0x01E8BD, kAddress = 0x01E94A;

const DispatchEntry kRows[] = {
    {kGem, {nullptr, nullptr, Dungeon_DeleteGemTile_M1X0, Dungeon_DeleteGemTile_M1X1}, 0},
    {kAddress, {bank_01_E94A_M0X0, nullptr, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $01:E8BD-$01:E96D as the native blocks charge them.
const char *const kSource = R"(
  PHB
  LDA #$00
  PHA
  PLB
  REP #$30
  LDA $00
  AND #$01F8
  ASL A
  ASL A
  ASL A
  STA $06
  LDA $02
  AND #$01F8
  LSR A
  LSR A
  LSR A
  ORA $06
  ASL A
  STA $06
  LDX $1000
  LDA #$190F
  STA $1006,X
  STA $100C,X
  LDX $0006
  STA $7E2000,X
  STA $7E2080,X
  AND #$03FF
  TAX
  LDA $7EFE00,X
  AND #$00FF
  STA $08
  STA $09
  LDA $0006
  LSR A
  TAX
  LDA $08
  STA $7F2000,X
  STA $7F2040,X
  LDX $1000
  LDA #$0000
  JSR $E94A
  STA $1002,X
  LDA #$0080
  JSR $E94A
  STA $1008,X
  LDA #$0100
  STA $1004,X
  STA $100A,X
  LDA #$FFFF
  STA $100E,X
  TXA
  CLC
  ADC #$0018
  STA $1000
  SEP #$30
  LDA #$10
  TSB $0403
  LDA #$01
  STA $0014
  PLB
  RTL
address:
  .a16
  .i16
  CLC
  ADC $06
  STA $0C
  AND #$0040
  LSR A
  LSR A
  LSR A
  LSR A
  XBA
  STA $08
  LDA $0C
  AND #$303F
  LSR A
  ORA $08
  STA $08
  LDA $0C
  AND #$0F80
  LSR A
  LSR A
  ORA $08
  XBA
  RTS
records:
)";

TEST(GemTile, InstructionsFitTheirEntries) {
  Asm816 a(kGem);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("address"), kAddress);
  EXPECT_EQ(a.pc(), 0x01E96Eu);  // the chest item records follow
}

void build(GameFixture &fx) {
  fx.code(kGem, kSource);
  fx.start(kRows, kRowCount);
}

void set_up(GameFixture &f, GameWidth w, uint16_t y, uint16_t x, uint16_t pos) {
  f.set_width(w);
  f.cpu().DB = 0x7E;
  f.wram16(0x7E0000, y);
  f.wram16(0x7E0002, x);
  f.wram16(0x7E1000, pos);
  f.wram8(0x7E0014, 0x02);
  f.wram8(0x7E0403, 0x81);
  f.wram8(0x7EFF0F, 0x4B);  // default attribute of character $10F
}

TEST(GemTile, TwoTilesAttributesAndRecords) {
  GameFixture fx;
  build(fx);
  // Y $0047 is row 8 (no rounding up), X $0107 column 32: position $0440.
  set_up(fx, kM1X1, 0x0047, 0x0107, 0x0004);
  fx.call(kGem, kM1X1, GameFixture::Via::Jsl);
  fx.expect_wram_changes({
      {0x7E0006, 0x40},
      {0x7E0007, 0x04},  // position
      {0x7E0009, 0x04},  // partial address $0400 of $04C0
      {0x7E000C, 0xC0},
      {0x7E000D, 0x04},  // last converted position
      {0x7E0014, 0x01},
      {0x7E0403, 0x91},
      {0x7E1000, 0x1C},  // $18 on: 12 bytes past the terminator
      {0x7E1006, 0x05},
      {0x7E1009, 0x01},
      {0x7E100A, 0x0F},
      {0x7E100B, 0x19},
      {0x7E100C, 0x05},
      {0x7E100D, 0x20},
      {0x7E100F, 0x01},
      {0x7E1010, 0x0F},
      {0x7E1011, 0x19},
      {0x7E1012, 0xFF},
      {0x7E1013, 0xFF},
      {0x7E2440, 0x0F},
      {0x7E2441, 0x19},
      {0x7E24C0, 0x0F},
      {0x7E24C1, 0x19},
      // The word stores give the column to the right the attribute as well.
      {0x7F2220, 0x4B},
      {0x7F2221, 0x4B},
      {0x7F2260, 0x4B},
      {0x7F2261, 0x4B},
  });
  EXPECT_EQ(fx.cpu().A & 0xFF, 0x01);
  EXPECT_EQ(fx.cpu().DB, 0x7E);
  EXPECT_EQ(fx.cpu().P & 0x30, 0x30);
}

TEST(GemTile, MatchesTheInterpreter) {
  struct Case {
    uint16_t y, x;
  };
  // Row 0 at Y 7, row 63 reaching the second layer, column 63.
  const Case cases[] = {{0x0007, 0x0000}, {0x01F8, 0x0010}, {0x0100, 0x01F8}};
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << w << std::hex << " " << c.y << " " << c.x);
      GameFixture fx;
      build(fx);
      const auto s = [w, c](GameFixture &f) { set_up(f, w, c.y, c.x, 0x0010); };
      EXPECT_EQ(fx.compare_with_interpreter(kGem, w, s, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

TEST(GemTile, BottomRowLowerTileIsOnTheSecondLayer) {
  GameFixture fx;
  build(fx);
  set_up(fx, kM1X1, 0x01F8, 0x0010, 0x0000);  // row 63, column 2
  fx.call(kGem, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx.wram16(0x7E3F84), 0x190F);
  EXPECT_EQ(fx.wram16(0x7E4004), 0x190F);
  EXPECT_EQ(fx.wram16(0x7F3002), 0x4B4B);
  EXPECT_EQ(fx.wram16(0x7E1008), 0x0210);  // $1002: layer two, row 0, column 2
}

}  // namespace
