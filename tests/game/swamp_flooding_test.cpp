// The swamp flooding (dungeon submodule $0C): its step dispatcher, the
// quadrant uploads, the growing water column with its stripes, the falling
// stream and the rising water that ends in the flooded attributes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int Dungeon_FloodSwampWater_PrepTileMap_M1X0(CpuState *cpu);
int Dungeon_FloodSwampWater_PrepTileMap_M1X1(CpuState *cpu);
int bank_01_F093_M1X0(CpuState *cpu);
int bank_01_F093_M1X1(CpuState *cpu);
int bank_01_F09B_M1X0(CpuState *cpu);
int bank_01_F09B_M1X1(CpuState *cpu);
int Dungeon_AdjustWaterVomit_M0X0(CpuState *cpu);
int bank_01_F16D_M1X0(CpuState *cpu);
int bank_01_F16D_M1X1(CpuState *cpu);
int bank_01_F18C_M1X0(CpuState *cpu);
int bank_01_F18C_M1X1(CpuState *cpu);
int bank_01_F1E1_M1X0(CpuState *cpu);
int bank_01_F1E1_M1X1(CpuState *cpu);
int Dungeon_SetAttrForActivatedWater_M0X0(CpuState *cpu);
int Dungeon_SetAttrForActivatedWater_M0X1(CpuState *cpu);

namespace {

constexpr uint32_t kPrep = 0x01F046, kDispatch = 0x01F093, kColumn = 0x01F09B, kVomit = 0x01F0C9,
                   kStreamSetUp = 0x01F16D, kStream = 0x01F18C, kRise = 0x01F1E1, kOn = 0x01F237;

const DispatchEntry kRows[] = {
    {kPrep,
     {nullptr, nullptr, Dungeon_FloodSwampWater_PrepTileMap_M1X0,
      Dungeon_FloodSwampWater_PrepTileMap_M1X1},
     0},
    {kDispatch, {nullptr, nullptr, bank_01_F093_M1X0, bank_01_F093_M1X1}, 0},
    {kColumn, {nullptr, nullptr, bank_01_F09B_M1X0, bank_01_F09B_M1X1}, 0},
    {kVomit, {Dungeon_AdjustWaterVomit_M0X0, nullptr, nullptr, nullptr}, 0},
    {kStreamSetUp, {nullptr, nullptr, bank_01_F16D_M1X0, bank_01_F16D_M1X1}, 0},
    {kStream, {nullptr, nullptr, bank_01_F18C_M1X0, bank_01_F18C_M1X1}, 0},
    {kRise, {nullptr, nullptr, bank_01_F1E1_M1X0, bank_01_F1E1_M1X1}, 0},
    {kOn,
     {Dungeon_SetAttrForActivatedWater_M0X0, Dungeon_SetAttrForActivatedWater_M0X1, nullptr,
      nullptr},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $01:F046-$01:F236 (with its tables) and the flooded attributes at $01:F237.
const char *const kSource = R"(
  JSL $0091C4
p_built:
  LDA $045C
  CLC
  ADC #$04
  STA $045C
  INC $B0
  LDA $B0
  CMP #$06
  BNE p_done
p_end:
  STZ $045C
  STZ $B0
  STZ $11
p_done:
  RTL
tables:
  .dw $0000,$0000,$0000,$0000
  .dw $0000,$0000,$0000,$0000
  .dw $0000,$0000,$0000,$0000
steps:
  .dw $F046,$F046,$F046,$F046,$F09B,$F09B,$F09B,$F09B,$F09B,$F16D,$F18C,$F1E1
dispatch:
  LDA $00B0
  ASL A
  TAX
  JMP ($F07B,X)
column:
  DEC $0424
  BEQ c_row
  RTL
c_row:
  LDA #$04
  STA $0424
  INC $00B0
  LDA $B0
  SEC
  SBC #$04
  STA $0E
  STZ $0F
  REP #$30
  LDA #$0008
  STA $0686
  LDA #$0000
  STA $068A
  LDA #$0030
  STA $0684
  LDY #$1664
vomit:
  .a16
  .i16
  LDA $047C
  CLC
  ADC #$0100
  STA $08
  TAX
v_row:
  LDA $9B52,Y
  STA $7E2000,X
  LDA $9B54,Y
  STA $7E2002,X
  LDA $9B56,Y
  STA $7E2004,X
  LDA $9B58,Y
  STA $7E2006,X
  TYA
  CLC
  ADC #$0008
  TAY
  TXA
  CLC
  ADC #$0080
  TAX
  DEC $0E
  BNE v_row
v_queue:
  LDA #$0004
  STA $0A
  LDY #$0000
v_column:
  LDX $08
  TXA
  AND #$0040
  LSR A
  LSR A
  LSR A
  LSR A
  XBA
  STA $00
  TXA
  AND #$303F
  LSR A
  ORA $00
  STA $00
  TXA
  AND #$0F80
  LSR A
  LSR A
  ORA $00
  XBA
  STA $1002,Y
  LDA #$0980
  STA $1004,Y
  LDA $7E2000,X
  STA $1006,Y
  LDA $7E2080,X
  STA $1008,Y
  LDA $7E2100,X
  STA $100A,Y
  LDA $7E2180,X
  STA $100C,Y
  LDA $7E2200,X
  STA $100E,Y
  INC $08
  INC $08
  TYA
  CLC
  ADC #$000E
  TAY
  DEC $0A
  BNE v_column
v_end:
  LDA #$FFFF
  STA $1002,Y
  SEP #$30
  LDA #$01
  STA $14
  RTL
stream_setup:
  LDA #$03
  STA $96
  STZ $97
  STZ $98
  LDA #$16
  STA $1E
  LDA #$01
  STA $1F
  STA $1D
  LDA #$02
  STA $99
  LDA #$62
  STA $9A
  STZ $0424
  INC $B0
stream:
  LDA $0424
  AND #$03
  ASL A
  TAX
  REP #$20
  LDA #$0688
  SEC
  SBC $E8
  SEC
  SBC #$0024
  STA $00
  LDA $0686
  CLC
  ADC $01F073,X
  STA $0686
  LDA $068A
  CLC
  ADC $01F06B,X
  STA $068A
  CMP $00
  BCC s_window
s_long:
  SEP #$20
  LDA #$07
  STA $0414
  INC $B0
s_window:
  REP #$30
  INC $0424
  LDA #$0688
  SEC
  SBC $E8
  SEC
  SBC $0684
  STA $0674
  CLC
  ADC $068A
  STA $0A
  JSL $00F660
s_done:
  RTL
rise:
  .a8
  .i8
  LDA $0424
  AND #$07
  BNE r_tick
r_step:
  LDA $0424
  AND #$0C
  LSR A
  TAX
  REP #$21
  LDA $0684
  CMP $0688
  BEQ water_on
r_add:
  CLC
  ADC $01F063,X
  STA $0684
  LDA $0686
  CLC
  ADC $01F063,X
  STA $0686
  REP #$10
  LDY #$16B4
  LDA $0688
  SEC
  SBC $0684
  BEQ r_draw
r_eight:
  CMP #$0008
  BNE r_tick
r_second:
  LDY #$168C
r_draw:
  LDA #$0005
  STA $0E
  JSL $01F0C9
r_tick:
  SEP #$30
  INC $0424
  JSL $00F649
r_window:
  RTL
  .db $00, $00
water_on:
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

TEST(SwampFlooding, InstructionsFitTheirEntries) {
  Asm816 a(kPrep);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("tables"), 0x01F063u);
  EXPECT_EQ(a.label("steps"), 0x01F07Bu);
  EXPECT_EQ(a.label("dispatch"), kDispatch);
  EXPECT_EQ(a.label("column"), kColumn);
  EXPECT_EQ(a.label("vomit"), kVomit);
  EXPECT_EQ(a.label("stream_setup"), kStreamSetUp);
  EXPECT_EQ(a.label("stream"), kStream);
  EXPECT_EQ(a.label("rise"), kRise);
  EXPECT_EQ(a.pc(), kOn);
}

using callee_log::Ret;
using callee_log::stub;

// Stand-ins: the quadrant builder (logs 6), the two window builders (logs 4
// and 7), and a step target past the table (logs 9).
void build(GameFixture &fx) {
  fx.code(kPrep, kSource);
  fx.code(kOn, kOnSource);
  fx.code(0x0091C4, stub(6, Ret::Rtl, "SEP #$30\n"));
  fx.code(0x00F649, "JMP $E000");  // $F660 follows closely
  fx.code(0x00E000, stub(4, Ret::Rtl, "SEP #$30\n"));
  fx.code(0x00F660, stub(7, Ret::Rtl, "SEP #$30\n"));
  fx.code(0x01B0AD, stub(9, Ret::Rtl));  // step 12 reads the word at $01:F093
  const uint16_t rise[4] = {0x0004, 0x0000, 0x0008, 0x0000};
  const uint16_t stream[4] = {0x0010, 0x0011, 0x0012, 0x0013};
  const uint16_t extent[4] = {0x0001, 0x0002, 0x0003, 0x0004};
  for (uint32_t k = 0; k < 4; ++k) {
    fx.rom().put16(0x01F063 + 2 * k, rise[k]);
    fx.rom().put16(0x01F06B + 2 * k, stream[k]);
    fx.rom().put16(0x01F073 + 2 * k, extent[k]);
  }
  for (uint32_t k = 0; k < 0x40; ++k)
    fx.rom().put16(0x029B52 + 0x1664 + 2 * k, uint16_t(0x5100 + k));
  for (uint32_t k = 0; k < 0x50; ++k)
    fx.rom().put16(0x029B52 + 0x168C + 2 * k, uint16_t(0x6100 + k));
  fx.start(kRows, kRowCount);
}

struct Frame {
  uint8_t step = 0, timer = 1;
  uint16_t extent_y = 0x0030, target = 0x0048, stream = 0x0000, camera_y = 0x0100;
  uint16_t a = 0x0000;
};

void set_up(GameFixture &f, GameWidth w, const Frame &fr) {
  f.set_width(w);
  f.cpu().DB = 0x02;
  f.cpu().A = fr.a;
  f.wram8(0x7E0011, 0x0C);
  f.wram8(0x7E00B0, fr.step);
  f.wram16(0x7E0424, fr.timer);
  f.wram8(0x7E045C, 0x04);
  f.wram16(0x7E047C, 0x0410);
  f.wram16(0x7E0684, fr.extent_y);
  f.wram16(0x7E0686, 0x0020);
  f.wram16(0x7E0688, fr.target);
  f.wram16(0x7E068A, fr.stream);
  f.wram16(0x7E00E8, fr.camera_y);
  f.wram16(0x7E1000, 0x0030);
  f.wram16(0x7E06B8, 0x0104);
  f.wram16(0x7E0440, 0x0002);
  for (uint32_t row = 0; row < 8; ++row)
    for (uint32_t col = 0; col < 4; ++col)
      f.wram16(0x7E2510 + 0x80 * row + 2 * col, uint16_t(0x0E00 + (row << 4) + col));
}

void run(GameFixture &fx, uint32_t entry, GameWidth w, const Frame &fr) {
  build(fx);
  set_up(fx, w, fr);
  fx.call(entry, w, GameFixture::Via::Jsl);
}

TEST(SwampFlooding, DispatcherRunsTheStepsRoutine) {
  struct Case {
    uint8_t step;
    std::vector<uint8_t> calls;
  };
  // 0-3 quadrants; 4-8 wait ($0424 counts 2 to 1); 9 and 10 the stream's
  // window; 11 the rising window; 12 the ROM word after the table; $80
  // doubles to index 0.
  const Case cases[] = {{0, {6}},  {3, {6}},  {4, {}},   {8, {}},    {9, {7}},
                        {10, {7}}, {11, {4}}, {12, {9}}, {0x80, {6}}};
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << w << " step " << int(c.step));
      Frame fr;
      fr.step = c.step;
      fr.timer = 2;
      GameFixture fx;
      run(fx, kDispatch, w, fr);
      EXPECT_EQ(callee_log::logged(fx), c.calls);
      const auto s = [w, fr](GameFixture &f) { set_up(f, w, fr); };
      EXPECT_EQ(fx.compare_with_interpreter(kDispatch, w, s, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

TEST(SwampFlooding, WideIndexDispatchTakesTheHiddenByte) {
  Frame fr;
  fr.step = 0;
  fr.a = 0x0100;  // index $0100: past the table
  GameFixture fx;
  build(fx);
  fx.rom().put16(0x01F17B, 0xB0AD);
  fx.start(kRows, kRowCount);
  set_up(fx, kM1X0, fr);
  fx.call(kDispatch, kM1X0, GameFixture::Via::Jsl);
  EXPECT_EQ(callee_log::logged(fx), std::vector<uint8_t>({9}));
}

TEST(SwampFlooding, QuadrantStepsAndTheEndAtStepSix) {
  for (uint8_t step : {0x02, 0x05}) {
    Frame fr;
    fr.step = step;
    GameFixture fx;
    run(fx, kPrep, kM1X1, fr);
    const bool end = step == 5;
    EXPECT_EQ(fx.wram8(0x7E045C), end ? 0x00 : 0x08);
    EXPECT_EQ(fx.wram8(0x7E00B0), end ? 0x00 : step + 1);
    EXPECT_EQ(fx.wram8(0x7E0011), end ? 0x00 : 0x0C);
  }
}

TEST(SwampFlooding, WaterColumnGrowsARowEveryFourthFrame) {
  Frame wait;
  wait.step = 4;
  wait.timer = 3;
  GameFixture waiting;
  run(waiting, kColumn, kM1X1, wait);
  waiting.expect_wram_changes({{0x7E0424, 0x02}});

  Frame fr;
  fr.step = 5;  // becomes 6: two rows
  GameFixture fx;
  run(fx, kColumn, kM1X1, fr);
  EXPECT_EQ(fx.wram8(0x7E0424), 0x04);
  EXPECT_EQ(fx.wram8(0x7E00B0), 0x06);
  EXPECT_EQ(fx.wram16(0x7E000E), 0x0000);  // counted down from 2
  EXPECT_EQ(fx.wram16(0x7E0686), 0x0008);
  EXPECT_EQ(fx.wram16(0x7E068A), 0x0000);
  EXPECT_EQ(fx.wram16(0x7E0684), 0x0030);
  // Rows from $047C + $100 = $0510: two drawn, the rest as they were.
  for (uint32_t col = 0; col < 4; ++col) {
    EXPECT_EQ(fx.wram16(0x7E2510 + 2 * col), 0x5100 + col);
    EXPECT_EQ(fx.wram16(0x7E2590 + 2 * col), 0x5104 + col);
    EXPECT_EQ(fx.wram16(0x7E2610 + 2 * col), 0x0E20 + col);
  }
  // Four downward stripes of five tiles from the list's start (row 10,
  // column 8: video word $0148), whatever $1000 says.
  EXPECT_EQ(fx.wram16(0x7E1002), 0x4801);
  EXPECT_EQ(fx.wram16(0x7E1004), 0x0980);
  EXPECT_EQ(fx.wram16(0x7E1006), 0x5100);
  EXPECT_EQ(fx.wram16(0x7E100A), 0x0E20);
  EXPECT_EQ(fx.wram16(0x7E100E), 0x0E40);
  EXPECT_EQ(fx.wram16(0x7E1010), 0x4901);  // the next column
  EXPECT_EQ(fx.wram16(0x7E103A), 0xFFFF);
  EXPECT_EQ(fx.wram16(0x7E1000), 0x0030);
  EXPECT_EQ(fx.wram8(0x7E0014), 0x01);
  EXPECT_EQ(fx.cpu().P & 0x30, 0x30);
}

TEST(SwampFlooding, StreamLengthensUntilItReachesTheLine) {
  struct Case {
    uint16_t timer, stream, camera;
    bool complete;
  };
  // Line $0688 - camera - $24: $0564 for camera $0100. A camera past $0664
  // makes the line a large unsigned value.
  const Case cases[] = {{0x0001, 0x0500, 0x0100, false},
                        {0x0002, 0x0552, 0x0100, true},
                        {0x00FF, 0x0600, 0x0700, false}};
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << w << std::hex << " stream " << c.stream);
      Frame fr;
      fr.step = 10;
      fr.timer = c.timer;
      fr.stream = c.stream;
      fr.camera_y = c.camera;
      GameFixture fx;
      run(fx, kStream, w, fr);
      const uint16_t x = (c.timer & 3) * 2;
      EXPECT_EQ(fx.wram16(0x7E068A), c.stream + 0x10 + x / 2);
      EXPECT_EQ(fx.wram16(0x7E0686), 0x0020 + 1 + x / 2);
      EXPECT_EQ(fx.wram8(0x7E0414), c.complete ? 0x07 : 0x00);
      EXPECT_EQ(fx.wram8(0x7E00B0), c.complete ? 11 : 10);
      EXPECT_EQ(fx.wram16(0x7E0424), uint16_t(c.timer + 1));  // a word: $FF carries
      EXPECT_EQ(fx.wram16(0x7E0674), uint16_t(0x0688 - c.camera - 0x0030));
      EXPECT_EQ(callee_log::logged(fx), std::vector<uint8_t>({7}));
      const auto s = [w, fr](GameFixture &f) { set_up(f, w, fr); };
      EXPECT_EQ(fx.compare_with_interpreter(kStream, w, s, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
  Frame setup;
  setup.step = 9;
  setup.timer = 0x33;
  GameFixture fx;
  run(fx, kStreamSetUp, kM1X1, setup);
  EXPECT_EQ(fx.wram8(0x7E0096), 0x03);
  EXPECT_EQ(fx.wram8(0x7E001E), 0x16);
  EXPECT_EQ(fx.wram8(0x7E001F), 0x01);
  EXPECT_EQ(fx.wram8(0x7E001D), 0x01);
  EXPECT_EQ(fx.wram8(0x7E009A), 0x62);
  EXPECT_EQ(fx.wram16(0x7E0424), 0x0001);  // reset, then the stream's count
  EXPECT_EQ(fx.wram8(0x7E00B0), 10);
}

TEST(SwampFlooding, RisingWaterRedrawsAtEightAndZeroAndEndsOnEquality) {
  struct Case {
    uint8_t timer;
    uint16_t extent, target;
    uint16_t extent_after;
    std::vector<uint8_t> calls;
    uint16_t first_tile;  // at $047C + $100 after the frame
  };
  const Case cases[] = {
      {0x01, 0x0030, 0x0048, 0x0030, {4}, 0x0E00},  // not an eighth frame
      {0x00, 0x0030, 0x0048, 0x0034, {4}, 0x0E00},  // 20 to go: no redraw
      {0x08, 0x0038, 0x0048, 0x0040, {4}, 0x6100},  // 8 to go: the second pattern
      {0x00, 0x0044, 0x0048, 0x0048, {4}, 0x6114},  // 0 to go: the last pattern ($16B4)
      {0x00, 0x0048, 0x0048, 0x0048, {}, 0x0E00},   // reached: flooded attributes
  };
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << w << std::hex << " extent " << c.extent);
      Frame fr;
      fr.step = 11;
      fr.timer = c.timer;
      fr.extent_y = c.extent;
      fr.target = c.target;
      GameFixture fx;
      run(fx, kRise, w, fr);
      EXPECT_EQ(fx.wram16(0x7E0684), c.extent_after);
      EXPECT_EQ(callee_log::logged(fx), c.calls);
      EXPECT_EQ(fx.wram16(0x7E2510), c.first_tile);
      const bool ended = c.calls.empty();
      EXPECT_EQ(fx.wram8(0x7E0011), ended ? 0x00 : 0x0C);
      EXPECT_EQ(fx.wram8(0x7E0424), ended ? c.timer : c.timer + 1);
      EXPECT_EQ(fx.wram8(0x7F2104), ended ? 0x03 : 0x00);
      const auto s = [w, fr](GameFixture &f) { set_up(f, w, fr); };
      EXPECT_EQ(fx.compare_with_interpreter(kRise, w, s, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

TEST(SwampFlooding, PatternDrawAndColumnMatchTheInterpreter) {
  for (uint8_t step : {4, 8}) {
    for (GameWidth w : {kM1X0, kM1X1}) {
      Frame fr;
      fr.step = step;
      GameFixture fx;
      build(fx);
      const auto s = [w, fr](GameFixture &f) { set_up(f, w, fr); };
      EXPECT_EQ(fx.compare_with_interpreter(kColumn, w, s, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
  GameFixture fx;
  build(fx);
  const auto s = [](GameFixture &f) {
    set_up(f, kM0X0, Frame{});
    f.wram16(0x7E000E, 0x0003);
    f.cpu().Y = 0x168C;
    f.wram16(0x7E047C, 0x0F3A);  // rows crossing from 31 to 32, columns 29-32
  };
  EXPECT_EQ(fx.compare_with_interpreter(kVomit, kM0X0, s, GameFixture::Via::Jsl), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

}  // namespace
