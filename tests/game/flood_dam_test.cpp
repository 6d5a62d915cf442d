// The water gate (dungeon submodule $0D): the step dispatcher after the
// window rebuild, the quarter-by-quarter tile-map upload, the dam's redraw
// every 16th frame while the water window expands, and the fill that ends
// the submodule.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int bank_01_F2FE_M0X0(CpuState *cpu);
int bank_01_F2FE_M0X1(CpuState *cpu);
int bank_01_F2FE_M1X0(CpuState *cpu);
int bank_01_F2FE_M1X1(CpuState *cpu);
int FloodDam_Expand_M1X0(CpuState *cpu);
int FloodDam_Expand_M1X1(CpuState *cpu);
int FloodDam_PrepTiles_init_M0X0(CpuState *cpu);
int FloodDam_PrepTiles_init_M0X1(CpuState *cpu);
int FloodDam_PrepTiles_init_M1X0(CpuState *cpu);
int FloodDam_PrepTiles_init_M1X1(CpuState *cpu);
int Watergate_Main_State1_M1X0(CpuState *cpu);
int Watergate_Main_State1_M1X1(CpuState *cpu);
int FloodDam_Fill_M1X0(CpuState *cpu);
int FloodDam_Fill_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kFrame = 0x01F2FE, kExpand = 0x01F30C, kInit = 0x01F3A7, kQuarter = 0x01F3AA,
                   kFill = 0x01F3BD;

const DispatchEntry kRows[] = {
    {kFrame, {bank_01_F2FE_M0X0, bank_01_F2FE_M0X1, bank_01_F2FE_M1X0, bank_01_F2FE_M1X1}, 0},
    {kExpand, {nullptr, nullptr, FloodDam_Expand_M1X0, FloodDam_Expand_M1X1}, 0},
    {kInit,
     {FloodDam_PrepTiles_init_M0X0, FloodDam_PrepTiles_init_M0X1, FloodDam_PrepTiles_init_M1X0,
      FloodDam_PrepTiles_init_M1X1},
     0},
    {kQuarter, {nullptr, nullptr, Watergate_Main_State1_M1X0, Watergate_Main_State1_M1X1}, 0},
    {kFill, {nullptr, nullptr, FloodDam_Fill_M1X0, FloodDam_Fill_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $01:F2FE-$01:F3A4, $01:F3A7-$01:F3DA and the list tail at $01:D1E3.
const char *const kFrameSource = R"(
  JSL $00F734
d_prepared:
  LDA $B0
  ASL A
  TAX
  JMP ($F2F2,X)
  .db $00,$00,$00
expand:
  INC $0470
  LDA $0470
  LSR A
  STA $0686
  SEC
  SBC #$08
  STA $00
  LDA $0678
  STA $0676
  INC $067A
  LDA $067A
  CLC
  ADC $00
  STA $0684
  LDA $0470
  AND #$0F
  BEQ e_redraw
e_wait:
  RTL
e_redraw:
  LDA $0470
  CMP #$40
  BNE e_draw
e_last:
  INC $B0
e_draw:
  REP #$30
  LDA $0470
  LSR A
  LSR A
  LSR A
  TAX
  LDA $01F2E8,X
  TAY
  LDX $0472
  STX $08
  LDA #$000A
  STA $0E
e_column:
  LDA $9B52,Y
  STA $7E2000,X
  LDA $9B54,Y
  STA $7E2080,X
  LDA $9B56,Y
  STA $7E2100,X
  LDA $9B58,Y
  STA $7E2180,X
  TYA
  CLC
  ADC #$0008
  TAY
  INX
  INX
  DEC $0E
  BNE e_column
e_queue:
  STZ $0C
  LDA #$0003
  STA $0E
e_strips:
  LDA $08
  PHA
  LDA #$0004
  STA $0A
  LDY $0C
  LDA #$0881
  STA $06
  JSR $F77C
e_queued:
  PLA
  CLC
  ADC #$0006
  STA $08
  DEC $0E
  BNE e_strips
e_end:
  JMP $D1E3
)";
const char *const kStepsSource = R"(
init:
  .a8
  .i8
  STZ $045C
state1:
  STZ $0418
  JSL $0091C4
s1_built:
  LDA $045C
  CLC
  ADC #$04
  STA $045C
  INC $B0
  RTL
fill:
  INC $0684
  LDA $0684
  CLC
  ADC $0676
  CMP #$E1
  BCC f_rising
f_end:
  STZ $045C
  STZ $11
  STZ $B0
  STZ $1E
  STZ $1F
  JSL $00F427
f_rising:
  RTL
)";
const char *const kTailSource = R"(
  .a16
  .i16
  LDX $0C
  LDA #$FFFF
  STA $1100,X
  SEP #$30
  LDA #$01
  STA $18
  RTL
)";

TEST(FloodDam, InstructionsFitTheirEntries) {
  Asm816 a(kFrame);
  ASSERT_TRUE(a.assemble(kFrameSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("expand"), kExpand);
  EXPECT_LE(a.pc(), kInit);
  Asm816 b(kInit);
  ASSERT_TRUE(b.assemble(kStepsSource) && b.finish()) << b.error();
  EXPECT_EQ(b.label("state1"), kQuarter);
  EXPECT_EQ(b.label("fill"), kFill);
  EXPECT_LE(b.pc(), 0x01F3ECu);  // Dungeon_LightTorch
}

using callee_log::Ret;
using callee_log::stub;

// Stand-ins: the flood window (logs 8), the quadrant builder (6), the window
// reset (5), the strip queue (3: 12 bytes a strip onto Y, in $0C) and a step
// target read past the table (9).
void build(GameFixture &fx) {
  fx.code(kFrame, kFrameSource);
  fx.code(kInit, kStepsSource);
  fx.code(0x01D1E3, kTailSource);
  fx.code(0x00F734, stub(8, Ret::Rtl, "SEP #$30\n"));
  fx.code(0x0091C4, stub(6, Ret::Rtl, "SEP #$30\n"));
  fx.code(0x00F427, stub(5, Ret::Rtl, "SEP #$30\n"));
  fx.code(0x01F77C, stub(3, Ret::Rts, "PHP\nREP #$30\nTYA\nCLC\nADC #$0030\nSTA $0C\nPLP\n"));
  fx.code(0x01B0AD, stub(9, Ret::Rtl));
  const uint16_t steps[6] = {0xF3A7, 0xF3AA, 0xF3AA, 0xF3AA, 0xF30C, 0xF3BD};
  for (uint32_t k = 0; k < 6; ++k) fx.rom().put16(0x01F2F2 + 2 * k, steps[k]);
  fx.rom().put16(0x01F3F0, 0xB0AD);  // step $7F
  for (uint32_t k = 0; k < 5; ++k) fx.rom().put16(0x01F2E8 + 2 * k, uint16_t(0x0400 + 0x50 * k));
  for (uint32_t k = 0; k < 0x140; ++k)
    fx.rom().put16(0x029B52 + 0x0400 + 2 * k, uint16_t(0xC000 + k));
  fx.start(kRows, kRowCount);
}

struct Frame {
  uint8_t step = 4, counter = 0x05, extent = 0x30, width = 0x10, top = 0x22, window = 0x44;
};

void set_up(GameFixture &f, GameWidth w, const Frame &fr) {
  f.set_width(w);
  f.cpu().DB = 0x02;
  f.wram8(0x7E0011, 0x0D);
  f.wram8(0x7E00B0, fr.step);
  f.wram8(0x7E045C, 0x08);
  f.wram8(0x7E045D, 0x66);
  f.wram8(0x7E0418, 0x03);
  f.wram16(0x7E0470, fr.counter);
  f.wram16(0x7E0472, 0x0388);
  f.wram8(0x7E0676, fr.window);
  f.wram8(0x7E0678, fr.top);
  f.wram8(0x7E067A, fr.width);
  f.wram8(0x7E0684, fr.extent);
  f.wram16(0x7E001E, 0x1601);
}

void run(GameFixture &fx, uint32_t entry, GameWidth w, const Frame &fr) {
  build(fx);
  set_up(fx, w, fr);
  fx.call(entry, w, GameFixture::Via::Jsl);
}

TEST(FloodDam, EveryFrameRebuildsTheWindowThenRunsItsStep) {
  struct Case {
    uint8_t step;
    std::vector<uint8_t> calls;
  };
  // Step $7F reads its target at $01:F2F2 + $FE; $85 doubles like 5.
  const Case cases[] = {{0, {8, 6}},    {2, {8, 6}},    {4, {8}},   {5, {8}},
                        {0x7F, {8, 9}}, {0x80, {8, 6}}, {0x85, {8}}};
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << w << " step " << int(c.step));
      Frame fr;
      fr.step = c.step;
      GameFixture fx;
      run(fx, kFrame, w, fr);
      EXPECT_EQ(callee_log::logged(fx), c.calls);
      const auto s = [w, fr](GameFixture &f) { set_up(f, w, fr); };
      EXPECT_EQ(fx.compare_with_interpreter(kFrame, w, s, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

TEST(FloodDam, QuartersStartAtZeroAndCountByFour) {
  Frame fr;
  fr.step = 0;
  GameFixture fx;
  run(fx, kInit, kM1X1, fr);
  EXPECT_EQ(fx.wram8(0x7E045C), 0x04);
  EXPECT_EQ(fx.wram8(0x7E045D), 0x66);
  EXPECT_EQ(fx.wram8(0x7E0418), 0x00);
  EXPECT_EQ(fx.wram8(0x7E00B0), 0x01);
  // The 16-bit accumulator entry clears the byte after it and goes on in
  // the interpreter.
  for (GameWidth w : {kM0X0, kM0X1}) {
    GameFixture wide;
    run(wide, kInit, w, fr);
    EXPECT_EQ(wide.wram8(0x7E045D), 0x00);
    const auto s = [w, fr](GameFixture &f) { set_up(f, w, fr); };
    EXPECT_EQ(wide.compare_with_interpreter(kInit, w, s, GameFixture::Via::Jsl), "");
    EXPECT_EQ(wide.cycles(), wide.compared_native_cycles());
  }
}

TEST(FloodDam, ExpandMovesTheWindowAndRedrawsEverySixteenthFrame) {
  Frame fr;
  GameFixture quiet;
  run(quiet, kExpand, kM1X1, fr);
  EXPECT_EQ(quiet.wram8(0x7E0470), 0x06);
  EXPECT_EQ(quiet.wram8(0x7E0686), 0x03);
  EXPECT_EQ(quiet.wram8(0x7E0000), 0xFB);  // 3 - 8
  EXPECT_EQ(quiet.wram8(0x7E0676), 0x22);
  EXPECT_EQ(quiet.wram8(0x7E067A), 0x11);
  EXPECT_EQ(quiet.wram8(0x7E0684), 0x0C);  // $11 + $FB
  EXPECT_TRUE(callee_log::logged(quiet).empty());
  EXPECT_EQ(quiet.wram8(0x7E0018), 0x00);

  for (uint8_t counter : {0x0F, 0x3F}) {
    SCOPED_TRACE(int(counter));
    fr.counter = counter;
    GameFixture fx;
    run(fx, kExpand, kM1X1, fr);
    const uint32_t stage = (counter + 1u) >> 3;
    for (uint32_t col = 0; col < 10; ++col)
      for (uint32_t row = 0; row < 4; ++row)
        EXPECT_EQ(fx.wram16(0x7E2388 + 0x80 * row + 2 * col),
                  0xC000 + 0x28 * (stage / 2) + 4 * col + row);
    EXPECT_EQ(callee_log::logged(fx), std::vector<uint8_t>({3, 3, 3}));
    EXPECT_EQ(fx.wram16(0x7E0008), 0x0388 + 18);  // three runs 6 bytes apart
    EXPECT_EQ(fx.wram16(0x7E1190), 0xFFFF);
    EXPECT_EQ(fx.wram8(0x7E0018), 0x01);
    EXPECT_EQ(fx.wram8(0x7E00B0), counter == 0x3F ? 5 : 4);
    EXPECT_EQ(fx.cpu().P & 0x30, 0x30);
  }
}

TEST(FloodDam, FillEndsTheSubmoduleAtTwoHundredTwentyFive) {
  struct Case {
    uint8_t extent, window;
    bool ends;
  };
  // The 8-bit sum: $E0 goes on, $E1 ends, a sum past $FF wraps and goes on.
  const Case cases[] = {{0x9E, 0x41, false}, {0x9F, 0x41, true}, {0xF0, 0x20, false}};
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << w << " " << int(c.extent));
      Frame fr;
      fr.step = 5;
      fr.extent = c.extent;
      fr.window = c.window;
      GameFixture fx;
      run(fx, kFill, w, fr);
      EXPECT_EQ(fx.wram8(0x7E0684), uint8_t(c.extent + 1));
      EXPECT_EQ(fx.wram8(0x7E0011), c.ends ? 0x00 : 0x0D);
      EXPECT_EQ(fx.wram8(0x7E00B0), c.ends ? 0x00 : 0x05);
      EXPECT_EQ(fx.wram16(0x7E001E), c.ends ? 0x0000 : 0x1601);
      EXPECT_EQ(fx.wram8(0x7E045C), c.ends ? 0x00 : 0x08);
      EXPECT_EQ(callee_log::logged(fx),
                c.ends ? std::vector<uint8_t>({5}) : std::vector<uint8_t>{});
      const auto s = [w, fr](GameFixture &f) { set_up(f, w, fr); };
      EXPECT_EQ(fx.compare_with_interpreter(kFill, w, s, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

TEST(FloodDam, ExpandMatchesTheInterpreter) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (uint8_t counter : {0x05, 0x1F, 0x3F}) {
      Frame fr;
      fr.counter = counter;
      GameFixture fx;
      build(fx);
      const auto s = [w, fr](GameFixture &f) { set_up(f, w, fr); };
      EXPECT_EQ(fx.compare_with_interpreter(kExpand, w, s, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

}  // namespace
