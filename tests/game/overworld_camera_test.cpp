// The overworld camera: area limits and scroll ends, the per-frame camera
// follow and its one-pixel step. The routines' instructions are assembled into
// the image so the interpreter can run the same bytes.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/asm816.h"
#include "support/game_fixture.h"

int Overworld_OperateCameraScroll_M0X1(CpuState *cpu);
int Overworld_OperateCameraScroll_M1X1(CpuState *cpu);
int OverworldCameraBoundaryCheck_M0X0(CpuState *cpu);
int OverworldCameraBoundaryCheck_M0X1(CpuState *cpu);
int Overworld_SetCameraBoundaries_M0X0(CpuState *cpu);
int Overworld_SetCameraBoundaries_M0X1(CpuState *cpu);
int Overworld_SetCameraBoundaries_M1X0(CpuState *cpu);
int Overworld_SetCameraBoundaries_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02BB90,
     {nullptr, Overworld_OperateCameraScroll_M0X1, nullptr, Overworld_OperateCameraScroll_M1X1},
     0},
    {0x02BD62,
     {OverworldCameraBoundaryCheck_M0X0, OverworldCameraBoundaryCheck_M0X1, nullptr, nullptr},
     0},
    {0x02C0C3,
     {Overworld_SetCameraBoundaries_M0X0, Overworld_SetCameraBoundaries_M0X1,
      Overworld_SetCameraBoundaries_M1X0, Overworld_SetCameraBoundaries_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $02:BB90, entered with 8-bit registers.
const char kScrollCode[] =
    "PHB\n"
    "PHK\n"
    "PLB\n"
    "REP #$20\n"
    "LDA $78\n"
    "AND #$00FF\n"
    "BEQ v_noalt\n"
    "LDA $24\n"
    "CMP #$FFFF\n"
    "BNE v_alt\n"
    "v_noalt:\n"
    "LDA #$0000\n"
    "v_alt:\n"
    "STA $00\n"
    "LDA $20\n"
    "SEC\n"
    "SBC $00\n"
    "CLC\n"
    "ADC #$000C\n"
    "STA $0E\n"
    "LDA #$0001\n"
    "STA $00\n"
    "LDA $30\n"
    "AND #$00FF\n"
    "BNE v_move\n"
    "JMP v_done\n"
    "v_move:\n"
    "STZ $04\n"
    "STZ $08\n"
    "CMP #$0080\n"
    "BCC v_count\n"
    "EOR #$00FF\n"
    "INC A\n"
    "STA $02\n"
    "LDA #$FFFF\n"
    "STA $00\n"
    "BRA v_loop\n"
    "v_count:\n"
    "STA $02\n"
    "v_loop:\n"
    "LDX $30\n"
    "BPL v_down\n"
    "LDA $0618\n"
    "CMP $0E\n"
    "BCC v_next\n"
    "LDY #$00\n"
    "BRA v_call\n"
    "v_down:\n"
    "LDA $0E\n"
    "CMP $061A\n"
    "BCC v_next\n"
    "LDY #$02\n"
    "v_call:\n"
    "LDX #$06\n"
    "JSR $BD62\n"
    "v_next:\n"
    "DEC $02\n"
    "BNE v_loop\n"
    "LDA $04\n"
    "STA $069E\n"
    "LDX $8C\n"
    "CPX #$97\n"
    "BEQ v_done\n"
    "CPX #$9D\n"
    "BEQ v_done\n"
    "LDA $04\n"
    "BEQ v_done\n"
    "STZ $00\n"
    "LSR A\n"
    "ROR $00\n"
    "CPX #$B5\n"
    "BEQ v_quarter\n"
    "CPX #$BE\n"
    "BEQ v_quarter\n"
    "CMP #$7000\n"
    "BCC v_add\n"
    "ORA #$F000\n"
    "BRA v_add\n"
    "v_quarter:\n"
    "LSR A\n"
    "ROR $00\n"
    "CMP #$3000\n"
    "BCC v_add\n"
    "ORA #$F000\n"
    "v_add:\n"
    "STA $06\n"
    "LDA $0622\n"
    "CLC\n"
    "ADC $00\n"
    "STA $0622\n"
    "LDA $E6\n"
    "ADC $06\n"
    "STA $E6\n"
    "LDA $8A\n"
    "AND #$003F\n"
    "CMP #$001B\n"
    "BNE v_done\n"
    "LDA $E6\n"
    "CMP #$0601\n"
    "BCS v_low_ok\n"
    "LDA #$0600\n"
    "v_low_ok:\n"
    "CMP #$06C1\n"
    "BCC v_high_ok\n"
    "LDA #$06C0\n"
    "v_high_ok:\n"
    "STA $E6\n"
    "v_done:\n"
    "LDA $22\n"
    "CLC\n"
    "ADC #$0008\n"
    "STA $0E\n"
    "LDA #$0001\n"
    "STA $00\n"
    "LDA $31\n"
    "AND #$00FF\n"
    "BNE h_move\n"
    "JMP h_done\n"
    "h_move:\n"
    "STZ $04\n"
    "LDX #$04\n"
    "STX $08\n"
    "CMP #$0080\n"
    "BCC h_count\n"
    "EOR #$00FF\n"
    "INC A\n"
    "STA $02\n"
    "LDA #$FFFF\n"
    "STA $00\n"
    "BRA h_loop\n"
    "h_count:\n"
    "STA $02\n"
    "h_loop:\n"
    "LDX $31\n"
    "BPL h_right\n"
    "LDA $061C\n"
    "CMP $0E\n"
    "BCC h_next\n"
    "LDY #$04\n"
    "BRA h_call\n"
    "h_right:\n"
    "LDA $0E\n"
    "CMP $061E\n"
    "BCC h_next\n"
    "LDY #$06\n"
    "h_call:\n"
    "LDX #$00\n"
    "JSR $BD62\n"
    "h_next:\n"
    "DEC $02\n"
    "BNE h_loop\n"
    "LDA $04\n"
    "STA $069F\n"
    "LDX $8C\n"
    "CPX #$97\n"
    "BEQ h_done\n"
    "CPX #$9D\n"
    "BEQ h_done\n"
    "LDA $04\n"
    "BEQ h_done\n"
    "STZ $00\n"
    "LSR A\n"
    "ROR $00\n"
    "CPX #$95\n"
    "BEQ h_quarter\n"
    "CPX #$9E\n"
    "BEQ h_quarter\n"
    "CMP #$7000\n"
    "BCC h_add\n"
    "ORA #$F000\n"
    "BRA h_add\n"
    "h_quarter:\n"
    "LSR A\n"
    "ROR $00\n"
    "CMP #$3000\n"
    "BCC h_add\n"
    "ORA #$F000\n"
    "h_add:\n"
    "STA $06\n"
    "LDA $0620\n"
    "CLC\n"
    "ADC $00\n"
    "STA $0620\n"
    "LDA $E0\n"
    "ADC $06\n"
    "STA $E0\n"
    "h_done:\n"
    "LDX $8A\n"
    "CPX #$47\n"
    "BEQ locked\n"
    "LDX $8C\n"
    "CPX #$9C\n"
    "BNE drift_test\n"
    "LDA $0622\n"
    "SEC\n"
    "SBC #$2000\n"
    "STA $0622\n"
    "LDA $E6\n"
    "SBC #$0000\n"
    "CLC\n"
    "ADC $069E\n"
    "STA $E6\n"
    "LDA $E2\n"
    "STA $E0\n"
    "BRA locked\n"
    "drift_test:\n"
    "CPX #$97\n"
    "BEQ drift\n"
    "CPX #$9D\n"
    "BNE locked\n"
    "drift:\n"
    "LDA $0622\n"
    "CLC\n"
    "ADC #$2000\n"
    "STA $0622\n"
    "LDA $E6\n"
    "ADC #$0000\n"
    "STA $E6\n"
    "LDA $0620\n"
    "CLC\n"
    "ADC #$2000\n"
    "STA $0620\n"
    "LDA $E0\n"
    "ADC #$0000\n"
    "STA $E0\n"
    "locked:\n"
    "LDA $A0\n"
    "CMP #$0181\n"
    "BNE done\n"
    "LDA $E8\n"
    "ORA #$0100\n"
    "STA $E6\n"
    "LDA $E2\n"
    "STA $E0\n"
    "done:\n"
    "SEP #$20\n"
    "PLB\n"
    "RTS\n";
// $02:BD62, entered with a 16-bit accumulator.
const char kCheckCode[] =
    "LDA $E2,X\n"
    "CMP $0600,Y\n"
    "BNE move\n"
    "TYA\n"
    "EOR #$0002\n"
    "TAX\n"
    "LDA #$0000\n"
    "STA $0624,Y\n"
    "STA $0624,X\n"
    "RTS\n"
    "move:\n"
    "CLC\n"
    "ADC $00\n"
    "STA $E2,X\n"
    "LDA $04\n"
    "CLC\n"
    "ADC $00\n"
    "STA $04\n"
    "LDX $08\n"
    "LDA $00\n"
    "CLC\n"
    "ADC $061A,X\n"
    "STA $061A,X\n"
    "CLC\n"
    "ADC #$0002\n"
    "STA $0618,X\n"
    "TYA\n"
    "EOR #$0002\n"
    "TAX\n"
    "LDA $0624,Y\n"
    "INC A\n"
    "STA $0624,Y\n"
    "SEC\n"
    "SBC #$0010\n"
    "BMI out\n"
    "STA $0624,Y\n"
    "LDA $0416\n"
    "ORA $BB88,Y\n"
    "STA $0416\n"
    "out:\n"
    "LDA #$0000\n"
    "SEC\n"
    "SBC $0624,Y\n"
    "STA $0624,X\n"
    "RTS\n";
const char kBoundsCode[] =
    "LDA $A8C4,Y\nSTA $0600\nCLC\nADC $BFE2,X\nSTA $0602\n"
    "LDA $A944,Y\nSTA $0604\nCLC\nADC $BFE6,X\nSTA $0606\n"
    "LDA $BEE2,Y\nSTA $0610\nCLC\nADC $BFEA,X\nSTA $0612\n"
    "LDA $BF62,Y\nSTA $0614\nCLC\nADC $BFEE,X\nSTA $0616\nRTS\n";

TEST(OverworldCameraLayout, RoutinesFitTheirAddresses) {
  EXPECT_LE(0x02BB90u + Asm816::build(kScrollCode, 0x02BB90).size(), 0x02BD62u);
  Asm816 check(0x02BD62);
  check.set_widths(false, true);
  ASSERT_TRUE(check.assemble(kCheckCode)) << check.error();
  ASSERT_TRUE(check.finish()) << check.error();
  EXPECT_LE(check.pc(), 0x02BDC8u);
  EXPECT_EQ(Asm816::build(kBoundsCode, 0x02C0C3).size(), 0x35u);
}

// ---------------------------------------------------------------------------
// Overworld_SetCameraBoundaries

class CameraBoundaries : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x02C0C3, kBoundsCode);
    // Area word 5 (Y = 10) of the four area tables, and both size spans.
    fx_.rom().put_bytes(0x02A8C4 + 10, {0x00, 0x12});
    fx_.rom().put_bytes(0x02A944 + 10, {0x40, 0x0A});
    fx_.rom().put_bytes(0x02BEE2 + 10, {0xF0, 0xFF});  // the sum wraps past $FFFF
    fx_.rom().put_bytes(0x02BF62 + 10, {0x80, 0x34});
    fx_.rom().put_bytes(0x02BFE2, {0x20, 0x01, 0x20, 0x03});
    fx_.rom().put_bytes(0x02BFE6, {0x00, 0x01, 0x00, 0x03});
    fx_.rom().put_bytes(0x02BFEA, {0x30, 0x00, 0x30, 0x02});
    fx_.rom().put_bytes(0x02BFEE, {0xC0, 0x00, 0x90, 0x02});
    fx_.start(kRows, kRowCount);
  }
  void set_up(GameWidth w, uint16_t size) {
    fx_.cpu().DB = 0x02;
    fx_.set_width(w);
    fx_.cpu().Y = 10;
    fx_.cpu().X = size;
    for (uint32_t a = 0x7E0600; a < 0x7E0618; a += 2) fx_.wram16(a, 0xABCD);
  }
  GameFixture fx_;
};

TEST_F(CameraBoundaries, LimitsAndScrollEndsOfBothSizes) {
  struct Case {
    uint16_t size, lower, right, down, rightward;
  };
  for (const Case &c : {Case{0, 0x1320, 0x0B40, 0x0020, 0x3540},
                        Case{2, 0x1520, 0x0D40, 0x0220, 0x3710}}) {
    for (GameWidth w : {kM0X0, kM0X1}) {
      SCOPED_TRACE(testing::Message() << "size " << c.size << " width " << int(w));
      fx_.start(kRows, kRowCount);
      set_up(w, c.size);
      fx_.call(0x02C0C3, w);
      fx_.expect_wram_changes({{0x7E0600, 0x00}, {0x7E0601, 0x12},
                               {0x7E0602, uint8_t(c.lower)}, {0x7E0603, uint8_t(c.lower >> 8)},
                               {0x7E0604, 0x40}, {0x7E0605, 0x0A},
                               {0x7E0606, uint8_t(c.right)}, {0x7E0607, uint8_t(c.right >> 8)},
                               {0x7E0610, 0xF0}, {0x7E0611, 0xFF},
                               {0x7E0612, uint8_t(c.down)}, {0x7E0613, uint8_t(c.down >> 8)},
                               {0x7E0614, 0x80}, {0x7E0615, 0x34},
                               {0x7E0616, uint8_t(c.rightward)},
                               {0x7E0617, uint8_t(c.rightward >> 8)}});
      EXPECT_EQ(fx_.cpu().Y, 10);
      EXPECT_EQ(fx_.cpu().X, c.size);
    }
  }
}

TEST_F(CameraBoundaries, EightBitAccumulatorWritesOnlyLowBytes) {
  set_up(kM1X1, 2);
  fx_.call(0x02C0C3, kM1X1);
  // Low bytes: $00, $00+$20, $40, $40+$00, $F0, $F0+$30 (wraps), $80, $80+$90.
  fx_.expect_wram_changes({{0x7E0600, 0x00}, {0x7E0602, 0x20}, {0x7E0604, 0x40},
                           {0x7E0606, 0x40}, {0x7E0610, 0xF0}, {0x7E0612, 0x20},
                           {0x7E0614, 0x80}, {0x7E0616, 0x10}});
}

TEST_F(CameraBoundaries, MatchesTheInterpreterInEveryWidth) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (uint16_t size : {0, 2}) {
      SCOPED_TRACE(testing::Message() << int(w) << " size " << size);
      ASSERT_TRUE(fx_.has_native(0x02C0C3, w));
      EXPECT_EQ(fx_.compare_with_interpreter(0x02C0C3, w,
                                             [&](GameFixture &) { set_up(w, size); }),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// ---------------------------------------------------------------------------
// Overworld_OperateCameraScroll and OverworldCameraBoundaryCheck

class CameraScroll : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x02BB90, kScrollCode);
    Asm816 check(0x02BD62);
    check.set_widths(false, true);
    ASSERT_TRUE(check.assemble(kCheckCode)) << check.error();
    ASSERT_TRUE(check.finish()) << check.error();
    fx_.rom().put_bytes(0x02BD62, check.bytes());
    // Direction bits of up, down, left, right.
    fx_.rom().put_bytes(0x02BB88, {0x01, 0x00, 0x02, 0x00, 0x04, 0x00, 0x08, 0x00});
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

// A frame of 5 pixels down whose follow line lies above the followed position:
// five camera steps, the down counter passes 16 once.
TEST_F(CameraScroll, FivePixelsDown) {
  for (GameWidth w : {kM1X1, kM0X1}) {
    SCOPED_TRACE(int(w));
    fx_.start(kRows, kRowCount);
    fx_.wram16(0x7E0020, 0x0200);  // followed position $020C
    fx_.wram16(0x7E0022, 0x0300);
    fx_.wram8(0x7E0030, 0x05);
    fx_.wram16(0x7E00E8, 0x0100);
    fx_.wram16(0x7E0602, 0x0180);
    fx_.wram16(0x7E061A, 0x0200);
    fx_.wram16(0x7E0618, 0x0202);
    fx_.wram16(0x7E0626, 14);
    fx_.wram16(0x7E0622, 0x9000);
    fx_.wram16(0x7E00E6, 0x0050);
    fx_.cpu().DB = 0x7E;
    fx_.set_width(w);
    fx_.call(0x02BB90, w);
    fx_.expect_wram_changes({{0x7E0000, 0x01},    // horizontal step
                             {0x7E0004, 0x05},    // sum of steps
                             {0x7E0006, 0x02},    // whole background pixels
                             {0x7E000E, 0x08}, {0x7E000F, 0x03},
                             {0x7E00E8, 0x05},    // camera_y $0105
                             {0x7E0618, 0x07}, {0x7E061A, 0x05},
                             {0x7E0626, 0x03},    // 14 + 5 - 16
                             {0x7E0624, 0xFD}, {0x7E0625, 0xFF},
                             {0x7E0416, 0x02},    // the down bit once
                             {0x7E069E, 0x05},
                             {0x7E0623, 0x10},    // fraction $9000 + $8000
                             {0x7E00E6, 0x53}});  // 2.5 pixels plus the carry
    EXPECT_EQ(fx_.cpu().DB, 0x7E);
    EXPECT_EQ(fx_.cpu().m, 1);
  }
}

// A camera word on its limit does not move and clears both counters.
TEST_F(CameraScroll, LimitStopsTheCamera) {
  fx_.wram16(0x7E0020, 0x0100);  // followed position $010C
  fx_.wram8(0x7E0030, 0xFE);     // 2 pixels up
  fx_.wram16(0x7E00E8, 0x0040);
  fx_.wram16(0x7E0600, 0x0040);
  fx_.wram16(0x7E0618, 0x0120);
  fx_.wram16(0x7E0624, 7);
  fx_.wram16(0x7E0626, 0xFFF9);
  fx_.wram16(0x7E069E, 0x3333);
  fx_.set_width(kM1X1);
  fx_.call(0x02BB90, kM1X1);
  fx_.expect_wram_changes({{0x7E0000, 0x01}, {0x7E000E, 0x08},
                           {0x7E0624, 0x00}, {0x7E0626, 0x00}, {0x7E0627, 0x00},
                           {0x7E069E, 0x00}, {0x7E069F, 0x00}});
}

struct ScrollCase {
  const char *what;
  uint8_t dy, dx, overlay, area;
  uint16_t room, altitudeFlag, z, camY, camX, up, down, left, right, counters[4];
};
const ScrollCase kScrollCases[] = {
    {"still", 0, 0, 0x00, 0x00, 0, 0, 0, 0x0100, 0x0200, 0x0100, 0x0110, 0x0200, 0x0210, {0, 0, 0, 0}},
    {"down and right", 7, 9, 0x00, 0x00, 0, 0, 0, 0x0100, 0x0200, 0x0100, 0x0100, 0x0200, 0x0200, {3, 12, 0, 10}},
    {"up and left", 0xF0, 0xF8, 0x00, 0x00, 0, 0, 0, 0x0300, 0x0400, 0x0400, 0x0410, 0x0500, 0x0510, {10, 0xFFF6, 13, 0}},
    {"up 128", 0x80, 0, 0x00, 0x00, 0, 0, 0, 0x0300, 0x0400, 0x0400, 0x0410, 0x0500, 0x0510, {0, 0, 0, 0}},
    {"right 127", 0, 0x7F, 0x00, 0x00, 0, 0, 0, 0x0100, 0x0200, 0x0100, 0x0110, 0x0100, 0x0100, {0, 0, 0, 0}},
    {"line passed midway", 20, 0, 0x00, 0x00, 0, 0, 0, 0x0100, 0x0200, 0x0100, 0x0200, 0x0200, 0x0210, {0, 0, 0, 0}},
    {"limit midway", 0, 20, 0x00, 0x00, 0, 0, 0, 0x0100, 0x0277, 0x0100, 0x0110, 0x0100, 0x0100, {0, 0, 0, 0}},
    {"past the limit", 3, 0, 0x00, 0x00, 0, 0, 0, 0x0190, 0x0200, 0x0100, 0x0100, 0x0200, 0x0210, {0, 0, 0, 0}},
    {"altitude", 4, 0, 0x00, 0x00, 0, 1, 0x0010, 0x0100, 0x0200, 0x0100, 0x01FA, 0x0200, 0x0210, {0, 0, 0, 0}},
    {"altitude none", 4, 0, 0x00, 0x00, 0, 1, 0xFFFF, 0x0100, 0x0200, 0x0100, 0x01FA, 0x0200, 0x0210, {0, 0, 0, 0}},
    {"quarter speed", 6, 6, 0xB5, 0x00, 0, 0, 0, 0x0100, 0x0200, 0x0100, 0x0100, 0x0200, 0x0200, {0, 0, 0, 0}},
    {"quarter speed up", 0xFA, 0xFA, 0xBE, 0x00, 0, 0, 0, 0x0300, 0x0400, 0x0400, 0x0410, 0x0500, 0x0510, {0, 0, 0, 0}},
    {"quarter speed x", 0xFA, 0xFA, 0x9E, 0x00, 0, 0, 0, 0x0300, 0x0400, 0x0400, 0x0410, 0x0500, 0x0510, {0, 0, 0, 0}},
    {"half speed up", 0xFB, 0xF9, 0x95, 0x00, 0, 0, 0, 0x0300, 0x0400, 0x0400, 0x0410, 0x0500, 0x0510, {0, 0, 0, 0}},
    {"overlay 9C", 3, 0xFD, 0x9C, 0x00, 0, 0, 0, 0x0100, 0x0400, 0x0100, 0x0100, 0x0500, 0x0510, {0, 0, 0, 0}},
    {"overlay 97", 3, 3, 0x97, 0x00, 0, 0, 0, 0x0100, 0x0200, 0x0100, 0x0100, 0x0200, 0x0200, {0, 0, 0, 0}},
    {"overlay 9D", 0, 0, 0x9D, 0x00, 0, 0, 0, 0x0100, 0x0200, 0x0100, 0x0100, 0x0200, 0x0200, {0, 0, 0, 0}},
    {"area 1B low", 2, 0, 0x00, 0x5B, 0, 0, 0, 0x0100, 0x0200, 0x0100, 0x0100, 0x0200, 0x0200, {0, 0, 0, 0}},
    {"area 1B high", 2, 0, 0x00, 0x1B, 0, 0, 0, 0x0F00, 0x0200, 0x0100, 0x0100, 0x0200, 0x0200, {0, 0, 0, 0}},
    {"area 47", 2, 2, 0x9C, 0x47, 0x0181, 0, 0, 0x0100, 0x0200, 0x0100, 0x0100, 0x0200, 0x0200, {0, 0, 0, 0}},
    {"room 0181", 2, 2, 0x97, 0x00, 0x0181, 0, 0, 0x0100, 0x0200, 0x0100, 0x0100, 0x0200, 0x0200, {0, 0, 0, 0}},
};

void set_up_scroll(GameFixture &fx, const ScrollCase &c, GameWidth w) {
  fx.cpu().DB = 0x7E;
  fx.wram16(0x7E0020, 0x0200);
  fx.wram16(0x7E0022, 0x0300);
  fx.wram16(0x7E0024, c.z);
  fx.wram16(0x7E0078, c.altitudeFlag | 0x0100);
  fx.wram8(0x7E0030, c.dy);
  fx.wram8(0x7E0031, c.dx);
  fx.wram16(0x7E008A, c.area | 0x0100);
  fx.wram8(0x7E008C, c.overlay);
  fx.wram16(0x7E00A0, c.room);
  fx.wram16(0x7E00E8, c.camY);
  fx.wram16(0x7E00E2, c.camX);
  fx.wram16(0x7E00E6, 0x0601);
  fx.wram16(0x7E00E0, 0x0FF0);
  fx.wram16(0x7E0600, 0x0080);
  fx.wram16(0x7E0602, 0x0180);
  fx.wram16(0x7E0604, 0x0180);
  fx.wram16(0x7E0606, 0x0280);
  fx.wram16(0x7E0618, c.up);
  fx.wram16(0x7E061A, c.down);
  fx.wram16(0x7E061C, c.left);
  fx.wram16(0x7E061E, c.right);
  fx.wram16(0x7E0620, 0x1234);
  fx.wram16(0x7E0622, 0xF000);
  for (int i = 0; i < 4; i++) fx.wram16(0x7E0624 + 2 * i, c.counters[i]);
  fx.wram16(0x7E0416, 0x0010);
  fx.wram16(0x7E069E, 0x5A5A);
  fx.set_width(w);
}

TEST_F(CameraScroll, MatchesTheInterpreter) {
  for (GameWidth w : {kM1X1, kM0X1}) {
    for (const ScrollCase &c : kScrollCases) {
      SCOPED_TRACE(testing::Message() << int(w) << " " << c.what);
      ASSERT_TRUE(fx_.has_native(0x02BB90, w));
      EXPECT_EQ(fx_.compare_with_interpreter(
                    0x02BB90, w, [&](GameFixture &f) { set_up_scroll(f, c, w); }),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// The step alone in both of its widths (X loads $08 as a byte or a word).
TEST_F(CameraScroll, BoundaryCheckMatchesTheInterpreter) {
  struct Case {
    uint16_t x, y, step, camera, limit, counter, lines;
  };
  const Case cases[] = {
      {6, 2, 0x0001, 0x0100, 0x0100, 5, 0},    {6, 0, 0xFFFF, 0x0100, 0x0080, 15, 0},
      {0, 6, 0x0001, 0x0100, 0x0180, 15, 4},   {0, 4, 0xFFFF, 0x0000, 0x0180, 0xFFF0, 4},
      {0, 6, 0x0001, 0xFFFF, 0x0180, 0x7FFF, 4},
  };
  for (GameWidth w : {kM0X1, kM0X0}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << int(w) << " y " << c.y << " camera " << c.camera);
      const auto set_up = [&](GameFixture &f) {
        f.cpu().DB = 0x02;
        f.set_width(w);
        f.cpu().X = c.x;
        f.cpu().Y = c.y;
        f.wram16(0x7E0000, c.step);
        f.wram16(0x7E0004, 0x0010);
        f.wram16(0x7E0008, c.lines | 0x0300);  // the M0X0 width reads the high byte
        f.wram16(0x7E00E2 + c.x, c.camera);
        f.wram16(0x7E0600 + c.y, c.limit);
        f.wram16(0x7E0624 + c.y, c.counter);
        f.wram16(0x7E0624 + (c.y ^ 2), 0x4444);
        f.wram16(0x7E0618 + c.lines, 0x0300);
        f.wram16(0x7E061A + c.lines, 0x0302);
        f.wram16(0x7E0918 + c.lines, 0x0700);
        f.wram16(0x7E091A + c.lines, 0x0702);
        f.wram16(0x7E0416, 0x0100);
      };
      ASSERT_TRUE(fx_.has_native(0x02BD62, w));
      EXPECT_EQ(fx_.compare_with_interpreter(0x02BD62, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

}  // namespace
