// The boomerang's screen-edge test, its catch test at the player and its end:
// results at the edges of the window and of the catch box, the flags the end
// releases, and the interpreter running the same instructions in every width.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/game_fixture.h"

int Boomerang_ScreenEdge_M0X0(CpuState *cpu);
int Boomerang_ScreenEdge_M0X1(CpuState *cpu);
int Boomerang_ScreenEdge_M1X0(CpuState *cpu);
int Boomerang_ScreenEdge_M1X1(CpuState *cpu);
int Boomerang_StopOffScreen_M0X0(CpuState *cpu);
int Boomerang_StopOffScreen_M0X1(CpuState *cpu);
int Boomerang_StopOffScreen_M1X0(CpuState *cpu);
int Boomerang_StopOffScreen_M1X1(CpuState *cpu);
int Boomerang_Terminate_M0X0(CpuState *cpu);
int Boomerang_Terminate_M0X1(CpuState *cpu);
int Boomerang_Terminate_M1X0(CpuState *cpu);
int Boomerang_Terminate_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kEdge = 0x08924B, kStop = 0x0892AB, kTerminate = 0x0892F5;
constexpr GameWidth kWidths[] = {kM0X0, kM0X1, kM1X0, kM1X1};

const DispatchEntry kRows[] = {
    {kEdge,
     {Boomerang_ScreenEdge_M0X0, Boomerang_ScreenEdge_M0X1, Boomerang_ScreenEdge_M1X0,
      Boomerang_ScreenEdge_M1X1},
     0},
    {kStop,
     {Boomerang_StopOffScreen_M0X0, Boomerang_StopOffScreen_M0X1, Boomerang_StopOffScreen_M1X0,
      Boomerang_StopOffScreen_M1X1},
     0},
    {kTerminate,
     {Boomerang_Terminate_M0X0, Boomerang_Terminate_M0X1, Boomerang_Terminate_M1X0,
      Boomerang_Terminate_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kEdgeSource = R"(
        LDA $0BFA,X
        STA $00
        LDA $0C0E,X
        STA $01
        LDA $0C04,X
        STA $02
        LDA $0C18,X
        STA $03
        REP #$30
        LDY #$0000
        LDA $039D
        AND #$0003
        BEQ vert
        AND #$0001
        BEQ hsum
        LDY #$0010
hsum:   TYA
        CLC
        ADC $02
        SEC
        SBC $E2
        STA $02
        CMP #$0100
        BCS edge
vert:   LDY #$0000
        LDA $039D
        AND #$000C
        BEQ inside
        AND #$0004
        BEQ vsum
        LDY #$0010
vsum:   TYA
        CLC
        ADC $00
        SEC
        SBC $E8
        STA $00
        CMP #$00E2
        BCS edge
inside: SEP #$30
        CLC
        RTS
edge:   SEP #$30
        SEC
        RTS
)";
const char *kStopSource = R"(
        LDA $0BFA,X
        STA $04
        LDA $0C0E,X
        STA $05
        LDA $0C04,X
        STA $06
        LDA $0C18,X
        STA $07
        REP #$20
        LDA $20
        CLC
        ADC #$0018
        STA $00
        LDA $22
        CLC
        ADC #$0010
        STA $02
        LDA $04
        CLC
        ADC #$0008
        STA $04
        LDA $06
        CLC
        ADC #$0008
        STA $06
        LDA $04
        CMP $20
        BCC $9317
        CMP $00
        BCS $9317
        LDA $06
        CMP $22
        BCC $9317
        CMP $02
        BCS $9317
)";
const char *kTerminateSource = R"(
        SEP #$20
        STZ $0C4A,X
        STZ $035F
        LDA $0301
        AND #$80
        BEQ done
        STZ $0301
        LDA $3A
        AND #$BF
        STA $3A
        AND #$80
        BNE done
        LDA $50
        AND #$FE
        STA $50
done:   SEP #$20
        RTS
)";

void load_image(GameFixture &fx) {
  fx.code(kEdge, kEdgeSource);
  fx.code(kStop, kStopSource);
  fx.code(kTerminate, kTerminateSource);
  fx.start(kRows, kRowCount);
}

void place(GameFixture &f, int slot, uint16_t y, uint16_t x) {
  f.wram8(0x7E0BFA + slot, uint8_t(y));
  f.wram8(0x7E0C0E + slot, uint8_t(y >> 8));
  f.wram8(0x7E0C04 + slot, uint8_t(x));
  f.wram8(0x7E0C18 + slot, uint8_t(x >> 8));
}

struct EdgeCase {
  uint8_t bits;  // $039D
  int dy, dx;    // position less the camera
  bool edge;
};

const EdgeCase kEdgeCases[] = {
    {0x02, 0, 0xFF, false},    {0x02, 0, 0x100, true},    {0x02, 0, -1, true},
    {0x01, 0, 0xEF, false},    {0x01, 0, 0xF0, true},     {0x01, 0, -0x10, false},
    {0x01, 0, -0x11, true},    {0x08, 0xE1, 0, false},    {0x08, 0xE2, 0, true},
    {0x08, -1, 0, true},       {0x04, 0xD1, 0, false},    {0x04, 0xD2, 0, true},
    {0x04, -0x10, 0, false},   {0x04, -0x11, 0, true},    {0x08, 0x40, 0x4000, false},
    {0x02, 0x4000, 0x40, false}, {0x00, -0x400, -0x400, false},
};

TEST(BoomerangEdge, CarryMarksTheWindowEdgeOnTheAxesOfFlight) {
  GameFixture fx;
  load_image(fx);
  for (const EdgeCase &c : kEdgeCases) {
    SCOPED_TRACE(testing::Message() << "bits " << int(c.bits) << " dy " << c.dy << " dx " << c.dx);
    const auto set_up = [&c](GameFixture &f) {
      f.cpu().DB = 0x08;
      f.cpu().X = 3;
      f.wram16(0x7E00E8, 0x0A00);
      f.wram16(0x7E00E2, 0x1300);
      f.wram8(0x7E039D, c.bits);
      f.wram8(0x7E039E, 0xC0);  // the byte after joins the word; the masks drop it
      place(f, 3, uint16_t(0x0A00 + c.dy), uint16_t(0x1300 + c.dx));
    };
    fx.start(kRows, kRowCount);
    set_up(fx);
    fx.call(kEdge, kM1X1);
    EXPECT_EQ(bool(fx.cpu().c), c.edge);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
    for (GameWidth w : kWidths) {
      EXPECT_EQ(fx.compare_with_interpreter(kEdge, w, set_up), "") << "width " << w;
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << "width " << w;
    }
  }
}

TEST(BoomerangEdge, TestedAxisIsLeftCameraRelative) {
  GameFixture fx;
  load_image(fx);
  fx.cpu().DB = 0x08;
  fx.cpu().X = 0;
  fx.wram16(0x7E00E8, 0x0A00);
  fx.wram16(0x7E00E2, 0x1300);
  fx.wram8(0x7E039D, 0x01);
  place(fx, 0, 0x0A50, 0x1320);
  fx.call(kEdge, kM1X1);
  EXPECT_EQ(fx.wram16(0x7E0002), 0x0030);  // X + $10 - camera
  EXPECT_EQ(fx.wram16(0x7E0000), 0x0A50);  // untested: still the world Y
}

struct CatchCase {
  uint16_t centre_y, centre_x;  // boomerang position + 8
  bool caught;
};

// Player at ($0100, $0200): the box is Y $0100-$0117, X $0200-$020F.
const CatchCase kCatchCases[] = {
    {0x0100, 0x0200, true},  {0x0117, 0x020F, true},  {0x00FF, 0x0200, false},
    {0x0118, 0x0200, false}, {0x0100, 0x01FF, false}, {0x0100, 0x0210, false},
};

TEST(BoomerangCatch, CaughtInsideTheBoxAtThePlayer) {
  GameFixture fx;
  load_image(fx);
  for (const CatchCase &c : kCatchCases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.centre_y << " " << c.centre_x);
    const auto set_up = [&c](GameFixture &f) {
      f.cpu().DB = 0x08;
      f.cpu().X = 4;
      f.wram16(0x7E0020, 0x0100);
      f.wram16(0x7E0022, 0x0200);
      f.wram8(0x7E0C4A + 4, 0x05);
      f.wram8(0x7E035F, 1);
      f.wram8(0x7E0301, 0x80);
      f.wram8(0x7E003A, 0x40);
      f.wram8(0x7E0050, 0x01);
      place(f, 4, uint16_t(c.centre_y - 8), uint16_t(c.centre_x - 8));
    };
    fx.start(kRows, kRowCount);
    set_up(fx);
    fx.call(kStop, kM1X1);
    EXPECT_EQ(fx.wram8(0x7E0C4A + 4), c.caught ? 0x00 : 0x05);
    EXPECT_EQ(fx.wram8(0x7E035F), c.caught ? 0 : 1);
    EXPECT_EQ(fx.cpu().m, 1);
    for (GameWidth w : kWidths) {
      EXPECT_EQ(fx.compare_with_interpreter(kStop, w, set_up), "") << "width " << w;
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << "width " << w;
    }
  }
}

TEST(BoomerangTerminate, ReleasesTheItemOnlyWhileItIsInUse) {
  struct Case {
    uint8_t item_flags, buttons;
    std::vector<std::pair<uint32_t, uint8_t>> changes;
  };
  const Case cases[] = {
      {0x40, 0xC1, {{0x7E035F, 0x00}, {0x7E0C4A + 2, 0x00}}},
      {0x80, 0xC1, {{0x7E003A, 0x81}, {0x7E0301, 0x00}, {0x7E035F, 0x00}, {0x7E0C4A + 2, 0x00}}},
      {0x81,
       0x41,
       {{0x7E003A, 0x01},
        {0x7E0050, 0x02},
        {0x7E0301, 0x00},
        {0x7E035F, 0x00},
        {0x7E0C4A + 2, 0x00}}},
  };
  GameFixture fx;
  load_image(fx);
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.item_flags) << " " << int(c.buttons));
    const auto set_up = [&c](GameFixture &f) {
      f.cpu().DB = 0x08;
      f.cpu().X = 2;
      f.wram8(0x7E0C4A + 2, 0x05);
      f.wram8(0x7E035F, 1);
      f.wram8(0x7E0301, c.item_flags);
      f.wram8(0x7E003A, c.buttons);
      f.wram8(0x7E0050, 0x03);
    };
    fx.start(kRows, kRowCount);
    set_up(fx);
    fx.call(kTerminate, kM0X1);  // a 16-bit accumulator still writes single bytes
    fx.expect_wram_changes(c.changes);
    for (GameWidth w : kWidths) {
      EXPECT_EQ(fx.compare_with_interpreter(kTerminate, w, set_up), "") << "width " << w;
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << "width " << w;
    }
  }
}

}  // namespace
