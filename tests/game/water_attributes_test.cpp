// The room's flooded and drained attributes: the end of the swamp flooding
// writes the flooded values at the blocks of the two position lists, the
// draining writes $1D into their middles, and a draining step fills the
// second layer's tile map with one word.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/game_fixture.h"

int Dungeon_SetAttrForActivatedWater_M0X0(CpuState *cpu);
int Dungeon_SetAttrForActivatedWater_M0X1(CpuState *cpu);
int Dungeon_SetAttrForActivatedWater_M1X0(CpuState *cpu);
int Dungeon_SetAttrForActivatedWater_M1X1(CpuState *cpu);
int Dungeon_SetAttrForActivatedWaterOff_M0X0(CpuState *cpu);
int Dungeon_SetAttrForActivatedWaterOff_M0X1(CpuState *cpu);
int Dungeon_SetAttrForActivatedWaterOff_M1X0(CpuState *cpu);
int Dungeon_SetAttrForActivatedWaterOff_M1X1(CpuState *cpu);
int bank_01_EFEC_M0X0(CpuState *cpu);
int bank_01_EFEC_M0X1(CpuState *cpu);
int bank_01_EFEC_M1X0(CpuState *cpu);
int bank_01_EFEC_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kOn = 0x01F237, kOff = 0x01EF93, kFill = 0x01EFEC;
constexpr GameWidth kWidths[] = {kM0X0, kM0X1, kM1X0, kM1X1};

const DispatchEntry kRows[] = {
    {kOff,
     {Dungeon_SetAttrForActivatedWaterOff_M0X0, Dungeon_SetAttrForActivatedWaterOff_M0X1,
      Dungeon_SetAttrForActivatedWaterOff_M1X0, Dungeon_SetAttrForActivatedWaterOff_M1X1},
     0},
    {kFill, {bank_01_EFEC_M0X0, bank_01_EFEC_M0X1, bank_01_EFEC_M1X0, bank_01_EFEC_M1X1}, 0},
    {kOn,
     {Dungeon_SetAttrForActivatedWater_M0X0, Dungeon_SetAttrForActivatedWater_M0X1,
      Dungeon_SetAttrForActivatedWater_M1X0, Dungeon_SetAttrForActivatedWater_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $01:EF93-$01:F045 and $01:F237-$01:F2E1 as the native blocks charge them.
const char *const kOffSource = R"(
  SEP #$30
  LDA #$02
  STA $99
  LDA #$32
  STA $9A
  STZ $212D
  STZ $1D
  STZ $96
  STZ $046C
  REP #$30
  STZ $1E
  LDA $0442
  BEQ off_second
  LDY #$0000
off_first:
  LDX $06B8,Y
  LDA #$1D1D
  STA $7F2041,X
  STA $7F2081,X
  INY
  INY
  CPY $0442
  BNE off_first
off_second:
  LDA $04AE
  BEQ off_done
  LDY #$0000
off_list2:
  LDX $06EC,Y
  LDA #$1D1D
  STA $7F2041,X
  STA $7F2081,X
  INY
  INY
  CPY $04AE
  BNE off_list2
off_done:
  SEP #$30
  INC $15
  INC $B0
  RTL
)";
const char *const kFillSource = R"(
  REP #$30
  LDX #$0000
  LDY #$01E0
  LDA $9B52,Y
fill_loop:
  STA $7E4000,X
  STA $7E4200,X
  STA $7E4400,X
  STA $7E4600,X
  STA $7E4800,X
  STA $7E4A00,X
  STA $7E4C00,X
  STA $7E4E00,X
  STA $7E5000,X
  STA $7E5200,X
  STA $7E5400,X
  STA $7E5600,X
  STA $7E5800,X
  STA $7E5A00,X
  STA $7E5C00,X
  STA $7E5E00,X
  INX
  INX
  CPX #$0200
  BNE fill_loop
  SEP #$30
  STZ $045C
  INC $B0
  RTL
)";
const char *const kOnSource = R"(
  REP #$30
  STZ $1E
  LDA $0440
  BEQ on_second
  LDY #$0000
on_first:
  LDX $06B8,Y
  LDA #$0003
  STA $7F2000,X
  LDA #$0300
  STA $7F2002,X
  LDA #$0A03
  STA $7F3000,X
  LDA #$030A
  STA $7F3002,X
  LDA #$0808
  STA $7F2040,X
  STA $7F2042,X
  STA $7F3040,X
  STA $7F3042,X
  STA $7F3080,X
  STA $7F3082,X
  STA $7F30C0,X
  STA $7F30C2,X
  INY
  INY
  CPY $0440
  BNE on_first
on_second:
  LDA $049E
  BEQ on_done
  LDY #$0000
on_list2:
  LDX $06EC,Y
  LDA #$0003
  STA $7F20C0,X
  LDA #$0300
  STA $7F20C2,X
  LDA #$0A03
  STA $7F30C0,X
  LDA #$030A
  STA $7F30C2,X
  LDA #$0808
  STA $7F2080,X
  STA $7F2082,X
  STA $7F3000,X
  STA $7F3002,X
  STA $7F3040,X
  STA $7F3042,X
  STA $7F3080,X
  STA $7F3082,X
  INY
  INY
  CPY $049E
  BNE on_list2
on_done:
  STZ $11
  STZ $B0
  RTL
)";

void build(GameFixture &fx) {
  fx.code(kOff, kOffSource);
  fx.code(kFill, kFillSource);
  fx.code(kOn, kOnSource);
  fx.rom().put16(0x009B52 + 0x01E0, 0x1DE5);  // the drained layer's tile word
  fx.start(kRows, kRowCount);
}

// Two entries in the first list (lengths: $0440 flooding, $0442 draining)
// and one in the second ($049E, $04AE); the attribute tables start at $55.
void set_up(GameFixture &f, GameWidth w, uint16_t on1, uint16_t on2, uint16_t off1, uint16_t off2) {
  f.set_width(w);
  f.cpu().DB = 0x02;  // the dungeon module's bank: $212D is the register
  f.wram16(0x7E06B8, 0x0104);
  f.wram16(0x7E06BA, 0x0208);
  f.wram16(0x7E06EC, 0x0404);
  f.wram16(0x7E0440, on1);
  f.wram16(0x7E049E, on2);
  f.wram16(0x7E0442, off1);
  f.wram16(0x7E04AE, off2);
  for (uint32_t row = 0; row < 24; ++row)
    for (uint32_t col = 0; col < 16; ++col) {
      f.wram8(0x7F2100 + 0x40 * row + col, 0x55);
      f.wram8(0x7F3100 + 0x40 * row + col, 0x55);
    }
  f.wram16(0x7E0011, 0x0B0C);
  f.wram16(0x7E00B0, 0x0A05);
  f.wram16(0x7E001E, 0x1601);
  f.wram8(0x7E0015, 0x01);
  f.wram8(0x7E001D, 0x01);
  f.wram8(0x7E0096, 0x03);
  f.wram8(0x7E046C, 0x02);
}

// The four bytes of a block row from attribute position `at`.
uint32_t row4(GameFixture &fx, uint32_t at) {
  return uint32_t(fx.wram8(at)) << 24 | uint32_t(fx.wram8(at + 1)) << 16 |
         uint32_t(fx.wram8(at + 2)) << 8 | fx.wram8(at + 3);
}

TEST(WaterAttributes, FloodedBlocksOfBothLists) {
  GameFixture fx;
  build(fx);
  set_up(fx, kM1X1, 4, 2, 0, 0);
  fx.call(kOn, kM1X1, GameFixture::Via::Jsl);
  // First list, entry $0104: rows 0-1 of the first table, rows 0-3 of the second.
  EXPECT_EQ(row4(fx, 0x7F2104), 0x03000003u);
  EXPECT_EQ(row4(fx, 0x7F2144), 0x08080808u);
  EXPECT_EQ(row4(fx, 0x7F2184), 0x55555555u);
  EXPECT_EQ(row4(fx, 0x7F3104), 0x030A0A03u);
  EXPECT_EQ(row4(fx, 0x7F31C4), 0x08080808u);
  EXPECT_EQ(row4(fx, 0x7F2208), 0x03000003u);  // entry $0208
  // Second list, entry $0404, upside down: rows 2-3 of the first table.
  EXPECT_EQ(row4(fx, 0x7F2404), 0x55555555u);
  EXPECT_EQ(row4(fx, 0x7F2484), 0x08080808u);
  EXPECT_EQ(row4(fx, 0x7F24C4), 0x03000003u);
  EXPECT_EQ(row4(fx, 0x7F3404), 0x08080808u);
  EXPECT_EQ(row4(fx, 0x7F34C4), 0x030A0A03u);
  // Word stores: the bytes after the submodule bytes are cleared as well.
  EXPECT_EQ(fx.wram16(0x7E0011), 0x0000);
  EXPECT_EQ(fx.wram16(0x7E00B0), 0x0000);
  EXPECT_EQ(fx.wram16(0x7E001E), 0x0000);
  EXPECT_EQ(fx.cpu().P & 0x30, 0x00);
}

TEST(WaterAttributes, EmptyListsOnlyEndTheSubmodule) {
  GameFixture fx;
  build(fx);
  set_up(fx, kM1X1, 0, 0, 0, 0);
  fx.call(kOn, kM1X1, GameFixture::Via::Jsl);
  fx.expect_wram_changes({{0x7E0011, 0x00},
                          {0x7E0012, 0x00},
                          {0x7E00B0, 0x00},
                          {0x7E00B1, 0x00},
                          {0x7E001E, 0x00},
                          {0x7E001F, 0x00}});
}

TEST(WaterAttributes, DrainedMiddlesAndTheScreenSettings) {
  GameFixture fx;
  build(fx);
  set_up(fx, kM1X1, 0, 0, 2, 2);  // a shorter first list than the flooding's
  fx.call(kOff, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(row4(fx, 0x7F2144), 0x551D1D55u);
  EXPECT_EQ(row4(fx, 0x7F2184), 0x551D1D55u);
  EXPECT_EQ(row4(fx, 0x7F2104), 0x55555555u);
  EXPECT_EQ(row4(fx, 0x7F2248), 0x55555555u);  // entry $0208 not reached
  EXPECT_EQ(row4(fx, 0x7F2444), 0x551D1D55u);  // same pattern for the second list
  EXPECT_EQ(row4(fx, 0x7F3144), 0x55555555u);
  EXPECT_EQ(fx.wram8(0x7E0099), 0x02);
  EXPECT_EQ(fx.wram8(0x7E009A), 0x32);
  EXPECT_EQ(fx.wram8(0x7E001D), 0x00);
  EXPECT_EQ(fx.wram8(0x7E0096), 0x00);
  EXPECT_EQ(fx.wram8(0x7E046C), 0x00);
  EXPECT_EQ(fx.wram16(0x7E001E), 0x0000);
  EXPECT_EQ(fx.wram8(0x7E0015), 0x02);  // incremented
  EXPECT_EQ(fx.wram8(0x7E00B0), 0x06);
  EXPECT_EQ(fx.wram8(0x7E0011), 0x0C);
  EXPECT_EQ(fx.cpu().P & 0x30, 0x30);
  bool sub_screen_written = false;
  for (const auto &wr : fx.ppu_writes())
    if (wr.reg == 0x212D && wr.value == 0) sub_screen_written = true;
  EXPECT_TRUE(sub_screen_written);
}

TEST(WaterAttributes, FillingTheSecondLayer) {
  GameFixture fx;
  build(fx);
  set_up(fx, kM0X0, 0, 0, 0, 0);
  fx.cpu().DB = 0x00;
  fx.wram8(0x7E045C, 0x0C);
  fx.call(kFill, kM0X0, GameFixture::Via::Jsl);
  for (uint32_t a = 0x7E4000; a < 0x7E6000; a += 2)
    ASSERT_EQ(fx.wram16(a), 0x1DE5) << std::hex << a;
  EXPECT_EQ(fx.wram16(0x7E6000), 0x0000);
  EXPECT_EQ(fx.wram8(0x7E045C), 0x00);
  EXPECT_EQ(fx.wram8(0x7E00B0), 0x06);
  EXPECT_EQ(fx.cpu().X, 0x00);
  EXPECT_EQ(fx.cpu().Y, 0xE0);
}

TEST(WaterAttributes, AllWidthsMatchTheInterpreter) {
  for (GameWidth w : kWidths) {
    SCOPED_TRACE(w);
    GameFixture fx;
    build(fx);
    const auto s = [w](GameFixture &f) { set_up(f, w, 4, 2, 4, 2); };
    EXPECT_EQ(fx.compare_with_interpreter(kOn, w, s, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    EXPECT_EQ(fx.compare_with_interpreter(kOff, w, s, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
  // The fill's 256 passes: one width against the interpreter (the others run
  // the same body).
  GameFixture fx;
  build(fx);
  const auto s = [](GameFixture &f) {
    set_up(f, kM1X0, 0, 0, 0, 0);
    f.cpu().DB = 0x00;
  };
  EXPECT_EQ(fx.compare_with_interpreter(kFill, kM1X0, s, GameFixture::Via::Jsl), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

}  // namespace
