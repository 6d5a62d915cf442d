// The desert-prayer iris: the window table built around the player (rows of
// the circle in pairs from its centre row, half-widths from the hardware
// divider and multiplier and a profile table, closed rows outside, edges
// clamped to the screen), the scene's last phase (the button that starts the
// growth, the growth to the end of the scene, the pose timer) and the set-up.
// Natively against the interpreter running the same instructions, and against
// rows computed from the circle's definition.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"
#include "support/own_bytes_compare.h"

int DesertPrayer_InitializeIrisHDMA_M1X1(CpuState *cpu);
int DesertPrayer_BuildIrisHDMATable_M0X0(CpuState *cpu);
int DesertPrayer_BuildIrisHDMATable_M0X1(CpuState *cpu);
int DesertPrayer_BuildIrisHDMATable_M1X0(CpuState *cpu);
int DesertPrayer_BuildIrisHDMATable_M1X1(CpuState *cpu);
int DesertHDMA_CalculateIrisShapeLine_M0X0(CpuState *cpu);
int DesertHDMA_CalculateIrisShapeLine_M0X1(CpuState *cpu);
int DesertHDMA_CalculateIrisShapeLine_M1X0(CpuState *cpu);
int DesertHDMA_CalculateIrisShapeLine_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kInit = 0x07EA06, kBuild = 0x07EA27, kShape = 0x07ECDC, kPrep = 0x02C7B8,
                   kReset = 0x00F427;
constexpr uint8_t kIdPrep = 1, kIdReset = 2;

const DispatchEntry kRows[] = {
    {kInit, {nullptr, nullptr, nullptr, DesertPrayer_InitializeIrisHDMA_M1X1}, 0},
    {kBuild,
     {DesertPrayer_BuildIrisHDMATable_M0X0, DesertPrayer_BuildIrisHDMATable_M0X1,
      DesertPrayer_BuildIrisHDMATable_M1X0, DesertPrayer_BuildIrisHDMATable_M1X1},
     0},
    {kShape,
     {DesertHDMA_CalculateIrisShapeLine_M0X0, DesertHDMA_CalculateIrisShapeLine_M0X1,
      DesertHDMA_CalculateIrisShapeLine_M1X0, DesertHDMA_CalculateIrisShapeLine_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:EA06-$07:EA21, $07:EA27-$07:EBBF and $07:ECDC-$07:ED2B.
const char *kInitSource = R"(
        JSL $02C7B8
        PHB
        PHK
        PLB
        REP #$20
        LDA #$0026
        STA $067C
        SEP #$20
        STZ $067E
        JSL $07EA27
        INC $B0
        PLB
        RTL
)";
const char *kBuildSource = R"(
        PHB
        PHK
        PLB
        REP #$30
        STZ $04
        LDA $20
        SEC
        SBC $E8
        CLC
        ADC #$000C
        STA $0E
        SEC
        SBC $067C
        STA $0674
        BPL below
        STA $04
below:  CLC
        ADC $067C
        CLC
        ADC $067C
        STA $0676
        LDA $22
        SEC
        SBC $E2
        CLC
        ADC #$0008
        STA $0670
        LDA #$0001
        STA $067A
row:    LDA #$0100
        STA $00
        STA $02
        LDA $0674
        BMI inside
        LDA $04
        CMP $0674
        BCC outside
        CMP $0676
        BCS outside
inside: LDA $067C
        CMP $067A
        BCC past
        JSR $ECDC
        LDA $06
        BNE shape
        STZ $0674
        BRA upper
shape:  LDA $08
        CLC
        ADC $0670
        STA $02
        LDA $0670
        SEC
        SBC $08
        STA $00
upper:  LDA $067A
        AND #$00FF
        STA $0A
        LDA $0E
        SEC
        SBC $0A
        BRA store
past:   LDA #$0001
        STA $067A
        STZ $0674
        LDA $0676
        STA $04
        CMP #$00E1
        BCC store
        JMP finish
outside: LDA $04
store:  DEC A
        ASL A
        TAX
        LDA $00
        BMI lzero
        CMP #$0100
        BCC lset
        CMP #$0200
        BCC lfull
lzero:  LDA #$0000
        BRA lset
lfull:  LDA #$00FF
lset:   STA $06
        LDA $02
        CMP #$0100
        BCC rset
        LDA #$00FF
rset:   XBA
        ORA $06
        STA $06
        CPX #$01C0
        BCS mirror
        CMP #$FFFF
        BNE upst
        LDA #$00FF
upst:   STA $1B00,X
mirror: LDA $0674
        BMI lower
        LDA $04
        CMP $0674
        BCC next
        CMP $0676
        BCS next
lower:  LDA $067A
        AND #$00FF
        CLC
        ADC $0E
        DEC A
        DEC A
        ASL A
        TAX
        CPX #$01C0
        BCS noms
        LDA $06
        CMP #$FFFF
        BNE lost
        LDA #$00FF
lost:   STA $1B00,X
noms:   INC $067A
next:   INC $04
        LDA $04
        BMI again
        CMP #$00E1
        BCS finish
again:  JMP row
finish: SEP #$30
        LDA $B0
        CMP #$04
        BNE out
        LDA $067E
        CMP #$01
        BEQ grow
        LDA $F4
        ORA $F6
        AND #$C0
        BEQ grow
        LDA #$01
        STA $067E
        LSR $067C
grow:   LDA $067E
        BEQ pose
        LDA $067C
        CLC
        ADC #$08
        STA $067C
        CMP #$C0
        BCC pose
        LDA $02F0
        EOR #$01
        STA $02F0
        LDA #$F3
        STA $012C
        STZ $012D
        STZ $0FC1
        STZ $030A
        STZ $3A
        STZ $0308
        LDA $50
        AND #$FE
        STA $50
        STZ $B0
        STZ $11
        LDA $010C
        STA $10
        STZ $1E
        STZ $1F
        STZ $96
        STZ $97
        STZ $98
        JSL $00F427
        BRA out
pose:   DEC $3D
        BPL out
        LDX $030A
        INX
        CPX #$04
        BEQ timer
        STX $030A
timer:  LDA $EA22,X
        STA $3D
out:    PLB
        RTL
)";
const char *kShapeSource = R"(
        SEP #$30
        LDA $067A
        STA $4205
        STZ $4204
        LDA $067C
        STA $4206
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        REP #$20
        LDA $4214
        LSR A
        TAX
        SEP #$20
        LDY $EC5B,X
        LDA $067E
        BEQ prof
        LDY $EBDA,X
prof:   STY $06
        STY $4202
        LDA $067C
        STA $4203
        NOP
        NOP
        NOP
        NOP
        LDA $4217
        STA $08
        STZ $09
        STZ $07
        REP #$30
        LDA $067E
        AND #$00FF
        BEQ done
        ASL $08
done:   RTS
)";
// The reset of the table to $FF00 (its effect), logged.
const char *kResetPrefix =
    "REP #$30\nLDX #$01BE\nLDA #$FF00\nfill: STA $1B00,X\nDEX\nDEX\nBPL fill\nSEP #$30\n";

// Invented profiles: the first falls from 255 at the centre, the second from
// 200; zero past index 120 in the first, so the outermost rows can be empty.
uint8_t profile(int i, bool growing) {
  if (growing) return uint8_t(200 - i);
  return i > 120 ? 0 : uint8_t(255 - i);
}

// The window entry of a circle row at distance k from the centre row, from
// the circle's definition: index = (k x 256 / r) / 2, half-width = profile x
// r / 256 (doubled while growing); edges clamped as the window needs them.
uint16_t circle_entry(int k, int radius, int centre_x, bool growing) {
  const int index = ((k * 256) / radius) >> 1;
  const int p = profile(index, growing);
  if (p == 0) return 0x00FF;
  int half = (p * radius) >> 8;
  if (growing) half *= 2;
  const int left = centre_x - half, right = centre_x + half;
  const int l = left < 0 ? 0 : left < 0x100 ? left : left < 0x200 ? 0xFF : 0;
  const int r = right >= 0 && right < 0x100 ? right : 0xFF;
  const uint16_t entry = uint16_t(r << 8 | l);
  return entry == 0xFFFF ? 0x00FF : entry;
}

class DesertIris : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kInit, kInitSource);
    fx_.code(kBuild, kBuildSource);
    fx_.code(kShape, kShapeSource);
    fx_.code(kPrep, callee_log::stub(kIdPrep, Ret::Rtl));
    fx_.code(kReset, callee_log::stub(kIdReset, Ret::Rtl, kResetPrefix));
    for (int i = 0; i <= 128; i++) {
      fx_.rom().put8(0x07EC5B + uint32_t(i), profile(i, false));
      fx_.rom().put8(0x07EBDA + uint32_t(i), profile(i, true));
    }
    fx_.rom().put_bytes(0x07EA22, {0x00, 0x11, 0x22, 0x33, 0x44});
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

// Player and camera for a centre row and column; the scene step and iris.
void scene(GameFixture &f, int centre_row, int centre_x, uint16_t radius, uint8_t mode = 0,
           uint8_t step = 3) {
  f.wram16(0x7E00E8, 0x0300);
  f.wram16(0x7E00E2, 0x0500);
  f.wram16(0x7E0020, uint16_t(0x0300 + centre_row - 12));
  f.wram16(0x7E0022, uint16_t(0x0500 + centre_x - 8));
  f.wram16(0x7E067C, radius);
  f.wram8(0x7E067E, mode);
  f.wram8(0x7E00B0, step);
  f.cpu().DB = 0x00;
}
uint16_t table_row(const GameFixture &f, int row) {
  return f.wram16(0x7E1B00 + 2 * uint32_t(row - 1));
}

TEST_F(DesertIris, CircleInsideTheScreen) {
  scene(fx_, 100, 120, 0x26);
  fx_.call(kBuild, kM1X1, GameFixture::Via::Jsl);
  for (int row = 1; row <= 224; row++) {
    uint16_t want = 0x00FF;
    if (row >= 100 - 38 && row < 100) want = circle_entry(100 - row, 38, 120, false);
    if (row >= 100 && row < 100 + 38) want = circle_entry(row - 100 + 1, 38, 120, false);
    ASSERT_EQ(table_row(fx_, row), want) << row;
  }
  EXPECT_EQ(fx_.wram16(0x7E0670), 120);
  EXPECT_EQ(fx_.wram16(0x7E0674), 0x0000);  // cleared after the circle
  EXPECT_EQ(fx_.wram16(0x7E0676), 100 + 38);
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 1);
  EXPECT_EQ(fx_.cpu().DB, 0x00);
}

TEST_F(DesertIris, EdgesClampAtTheScreenSides) {
  // Centre near the left edge: left edges below 0 give 0; near the right edge
  // right edges past 255 give $FF.
  for (int cx : {10, 245}) {
    fx_.start(kRows, kRowCount);
    scene(fx_, 120, cx, 0x30);
    fx_.call(kBuild, kM1X1, GameFixture::Via::Jsl);
    for (int k = 1; k <= 0x30; k++) {
      ASSERT_EQ(table_row(fx_, 120 - k), circle_entry(k, 0x30, cx, false)) << cx << " " << k;
      ASSERT_EQ(table_row(fx_, 120 + k - 1), circle_entry(k, 0x30, cx, false)) << cx << " " << k;
    }
  }
  // A left edge from $0100 up gives $FF, and with a right edge of $FF the row
  // is closed.
  fx_.start(kRows, kRowCount);
  scene(fx_, 120, 300, 0x10);
  fx_.call(kBuild, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(table_row(fx_, 119), 0x00FF);
}

TEST_F(DesertIris, CircleAboveAndBelowTheScreen) {
  // Top row -18: the upper rows at or above row 0 are skipped, the lower ones
  // stored; then the rows below the circle are closed.
  scene(fx_, 20, 128, 0x26);
  fx_.call(kBuild, kM1X1, GameFixture::Via::Jsl);
  for (int row = 1; row <= 224; row++) {
    uint16_t want = 0x00FF;
    if (row < 20) want = circle_entry(20 - row, 38, 128, false);
    if (row >= 20 && row < 20 + 38) want = circle_entry(row - 20 + 1, 38, 128, false);
    ASSERT_EQ(table_row(fx_, row), want) << row;
  }
  // Centre row 210: rows past 224 are not stored ($1CC0 on stays).
  fx_.start(kRows, kRowCount);
  fx_.wram16(0x7E1CC0, 0x1234);
  scene(fx_, 210, 128, 0x26);
  fx_.call(kBuild, kM1X1, GameFixture::Via::Jsl);
  for (int row = 1; row <= 224; row++) {
    uint16_t want = 0x00FF;
    if (row >= 210 - 38 && row < 210) want = circle_entry(210 - row, 38, 128, false);
    if (row >= 210) want = circle_entry(row - 210 + 1, 38, 128, false);
    ASSERT_EQ(table_row(fx_, row), want) << row;
  }
  EXPECT_EQ(fx_.wram16(0x7E1CC0), 0x1234);
}

TEST_F(DesertIris, ButtonStartsTheGrowthWhichEndsTheScene) {
  // Step 4, a new press of bit 7: mode 1, the radius halved ($13) then + 8.
  scene(fx_, 100, 128, 0x26, 0, 4);
  fx_.wram8(0x7E00F6, 0x80);
  fx_.wram8(0x7E003D, 0x05);
  fx_.call(kBuild, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E067E), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E067C), 0x13 + 8);
  EXPECT_EQ(fx_.wram8(0x7E003D), 0x04);
  // The next call draws from the second profile at double width.
  fx_.wram8(0x7E00F6, 0x00);
  fx_.call(kBuild, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(table_row(fx_, 99), circle_entry(1, 0x1B, 128, true));
  EXPECT_EQ(fx_.wram8(0x7E067C), 0x1B + 8);
  // A press while growing changes nothing more; reaching $C0 ends the scene.
  fx_.start(kRows, kRowCount);
  scene(fx_, 100, 128, 0xB8, 1, 4);
  fx_.wram8(0x7E00F4, 0x40);
  fx_.wram8(0x7E02F0, 0x01);
  fx_.wram8(0x7E010C, 0x07);
  fx_.wram8(0x7E0050, 0x03);
  for (uint32_t a : {0x7E012D, 0x7E0FC1, 0x7E030A, 0x7E003A, 0x7E0308, 0x7E0011, 0x7E001E,
                     0x7E001F, 0x7E0096, 0x7E0097, 0x7E0098})
    fx_.wram8(a, 0x5A);
  fx_.wram8(0x7E003D, 0x00);
  fx_.call(kBuild, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E067C), 0xC0);
  EXPECT_EQ(fx_.wram8(0x7E02F0), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E012C), 0xF3);
  EXPECT_EQ(fx_.wram8(0x7E0050), 0x02);
  EXPECT_EQ(fx_.wram8(0x7E00B0), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0010), 0x07);
  for (uint32_t a : {0x7E012D, 0x7E0FC1, 0x7E030A, 0x7E003A, 0x7E0308, 0x7E0011, 0x7E001E,
                     0x7E001F, 0x7E0096, 0x7E0097, 0x7E0098})
    EXPECT_EQ(fx_.wram8(a), 0x00) << std::hex << a;
  for (int row = 1; row <= 224; row++) ASSERT_EQ(table_row(fx_, row), 0xFF00) << row;
  EXPECT_EQ(fx_.wram8(0x7E003D), 0x00);  // no pose step on the last call
  EXPECT_EQ(callee_log::logged(fx_), std::vector<uint8_t>{kIdReset});
}

TEST_F(DesertIris, PoseTimerStepsThePoseUpToThree) {
  struct Case {
    uint8_t timer, pose, timer_after, pose_after;
  };
  const Case cases[] = {
      {0x03, 0x01, 0x02, 0x01},
      {0x00, 0x01, 0x22, 0x02},
      {0x00, 0x03, 0x44, 0x03},  // the fourth pose is not stored
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    scene(fx_, 100, 128, 0x26, 0, 4);
    fx_.wram8(0x7E003D, c.timer);
    fx_.wram8(0x7E030A, c.pose);
    fx_.call(kBuild, kM0X0, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E003D), c.timer_after);
    EXPECT_EQ(fx_.wram8(0x7E030A), c.pose_after);
    EXPECT_EQ(fx_.wram8(0x7E067C), 0x26);
  }
  // Outside step 4 neither the buttons nor the timer are read.
  fx_.start(kRows, kRowCount);
  scene(fx_, 100, 128, 0x26, 0, 3);
  fx_.wram8(0x7E00F4, 0xC0);
  fx_.wram8(0x7E003D, 0x00);
  fx_.call(kBuild, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E003D), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E067E), 0x00);
}

TEST_F(DesertIris, InitializeSetsUpAndBuilds) {
  scene(fx_, 100, 128, 0x0000, 1, 2);
  fx_.cpu().DB = 0x7E;
  fx_.call(kInit, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram16(0x7E067C), 0x0026);
  EXPECT_EQ(fx_.wram8(0x7E067E), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E00B0), 0x03);
  EXPECT_EQ(table_row(fx_, 99), circle_entry(1, 0x26, 128, false));
  EXPECT_EQ(callee_log::logged(fx_), std::vector<uint8_t>{kIdPrep});
  EXPECT_EQ(fx_.cpu().DB, 0x7E);
}

TEST_F(DesertIris, ShapeLineMatchesTheInterpreter) {
  struct Case {
    uint8_t offset, radius, mode;
  };
  const Case cases[] = {{1, 0x26, 0}, {0x26, 0x26, 0}, {7, 0xBF, 1}, {1, 1, 1}, {0x80, 0xFF, 0}};
  for (const Case &c : cases)
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      const auto set_up = [&c, w](GameFixture &f) {
        f.wram16(0x7E067A, c.offset);
        f.wram16(0x7E067C, c.radius);
        f.wram16(0x7E067E, c.mode);
        f.cpu().DB = 0x07;
        f.set_width(w);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kShape, w, set_up), "") << int(c.offset) << " " << w;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << w;
      EXPECT_EQ(fx_.cpu().m, 0);
      EXPECT_EQ(fx_.cpu().x, 0);
    }
}

TEST_F(DesertIris, BuildMatchesTheInterpreter) {
  struct Case {
    int row, x;
    uint16_t radius;
    uint8_t mode, step, buttons, timer;
  };
  const Case cases[] = {
      {100, 120, 0x26, 0, 3, 0x00, 0x00}, {20, 250, 0x26, 0, 4, 0x80, 0x03},
      {210, 5, 0x30, 1, 4, 0x00, 0x00},
  };
  for (const Case &c : cases) {
    const auto set_up = [&c](GameFixture &f) {
      scene(f, c.row, c.x, c.radius, c.mode, c.step);
      f.wram8(0x7E00F4, c.buttons);
      f.wram8(0x7E003D, c.timer);
      f.set_width(kM1X1);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kBuild, kM1X1, set_up, GameFixture::Via::Jsl), "")
        << c.row;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.row;
  }
  // The call that ends the scene draws a large circle: its own instructions in
  // the interpreter, the shape routine and the table reset native on both sides.
  const auto ending = [](GameFixture &f) {
    scene(f, 100, 128, 0xB8, 1, 4);
    f.wram8(0x7E003D, 0x00);
  };
  const OwnBytesResult r =
      compare_with_own_bytes(fx_, kBuild, kM1X1, {kBuild}, ending, GameFixture::Via::Jsl);
  EXPECT_EQ(r.diff, "");
  EXPECT_EQ(r.nativeCycles, r.interpretedCycles);
}

}  // namespace
