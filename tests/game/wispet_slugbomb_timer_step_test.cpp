// The wispet's one-entry drawing, the slugbomb's bomb drop and the
// frame-parity timer step: natively and against the interpreter running the
// same instructions, with stand-ins for the coordinate routine and the
// spawning callees.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int bank_06_958F_M1X1(CpuState *cpu);
int Slugbomb_DropBomb_M1X1(CpuState *cpu);
int Wispet_Draw_M0X1(CpuState *cpu);
int Wispet_Draw_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;
using callee_log::Writes;

constexpr uint32_t kTimerStep = 0x06958F, kDropBomb = 0x069673, kWispet = 0x069786;

const DispatchEntry kRows[] = {
    {kTimerStep, {nullptr, nullptr, nullptr, bank_06_958F_M1X1}, 0},
    {kDropBomb, {nullptr, nullptr, nullptr, Slugbomb_DropBomb_M1X1}, 0},
    {kWispet, {nullptr, Wispet_Draw_M0X1, nullptr, Wispet_Draw_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kTimerStepSource = R"(
        LDA $0E40,X
        ORA #$80
        STA $0E40,X
        LDA $0CAA,X
        ORA #$04
        STA $0CAA,X
        LDA $0E60,X
        ORA #$40
        STA $0E60,X
        LDA $1A
        AND #$01
        BNE odd
        LDA $0E00,X
        BNE run
        STZ $0D80,X
        LDA #$10
        STA $0DF0,X
        RTS
run:    CMP #$20
        BNE done
        LDA #$40
        STA $0E10,X
done:   RTS
odd:    INC $0E00,X
        RTS
)";

const char *kDropBombSource = R"(
        LDA #$4A
        LDY #$0B
        JSL $1DF65F
        BMI done
        JSL $09AE64
        JSL $06AD50
done:   RTS
)";

// The tables before the routine hold invented offsets (+4, -8) and tiles.
const char *kWispetSource = R"(
        .dw $0004, $FFF8
        .db $A1, $B2, $C3, $D4
        JSR $E41E
        LDA $0E80,X
        LSR A
        LSR A
        LSR A
        AND #$03
        STA $06
        LDA $0DE0,X
        ASL A
        PHX
        TAX
        REP #$20
        LDA $00
        CLC
        ADC $977E,X
        STA ($90),Y
        AND #$0100
        STA $0E
        LDA $02
        CLC
        ADC #$0009
        INY
        STA ($90),Y
        CLC
        ADC #$0010
        CMP #$0100
        SEP #$20
        BCC shown
        LDA #$F0
        STA ($90),Y
shown:  LDX $06
        LDA $9782,X
        INY
        STA ($90),Y
        LDA $05
        AND #$F0
        ORA #$02
        INY
        STA ($90),Y
        LDA $0F
        STA ($92)
        PLX
        RTS
)";

// The coordinate routine's stand-in: 8-bit A, Y = 0; a non-zero byte at
// $1F50 makes it return past its caller as an off-screen sprite does.
const char *kPrepOamSource = R"(
        SEP #$20
        LDY #$00
        LDA $1F50
        BEQ on
        PLA
        PLA
on:     RTS
)";

constexpr uint8_t kSlot = 5;

// ---------------------------------------------------------------------------
// Timer step.

struct TimerCase {
  uint8_t frame, timer;
  bool resets, arms;
};

TEST(TimerStep, SetsThePropertyBitsAndStepsTheTimerByFrameParity) {
  const TimerCase cases[] = {
      {0x03, 0xFF, false, false},  // odd: counts up, wrapping to 0
      {0x01, 0x00, false, false},  // odd: counts up from 0, no reset
      {0x02, 0x00, true, false},   // even, timer 0: state reset
      {0x04, 0x20, false, true},   // even, timer $20: armed
      {0x00, 0x21, false, false},  // even, other: property bits only
  };
  for (const TimerCase &c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << int(c.frame) << " timer " << int(c.timer));
    GameFixture fx;
    fx.code(kTimerStep, kTimerStepSource);
    fx.start(kRows, kRowCount);
    const auto set_up = [&c](GameFixture &f) {
      f.wram8(0x7E001A, c.frame);
      f.wram8(0x7E0E00 + kSlot, c.timer);
      f.wram8(0x7E0E40 + kSlot, 0x01);
      f.wram8(0x7E0CAA + kSlot, 0x10);
      f.wram8(0x7E0E60 + kSlot, 0x80);
      f.wram8(0x7E0D80 + kSlot, 0x07);
      f.wram8(0x7E0DF0 + kSlot, 0x33);
      f.wram8(0x7E0E10 + kSlot, 0x44);
      f.cpu().X = kSlot;
      f.cpu().DB = 0x06;
    };
    set_up(fx);
    Writes w;
    w.byte(0x7E0E40 + kSlot, 0x81).byte(0x7E0CAA + kSlot, 0x14).byte(0x7E0E60 + kSlot, 0xC0);
    if (c.frame & 1) w.byte(0x7E0E00 + kSlot, uint8_t(c.timer + 1));
    if (c.resets) w.byte(0x7E0D80 + kSlot, 0x00).byte(0x7E0DF0 + kSlot, 0x10);
    if (c.arms) w.byte(0x7E0E10 + kSlot, 0x40);
    const auto expected = w.changes(fx);
    fx.call(kTimerStep, kM1X1);
    fx.expect_wram_changes(expected);

    EXPECT_EQ(fx.compare_with_interpreter(kTimerStep, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

// ---------------------------------------------------------------------------
// Bomb drop.

enum : uint8_t { kIdSpawn = 1, kIdCoords, kIdTransmute };
constexpr uint32_t kSpawnResult = 0x7E1F40, kSpawnA = 0x7E1F41, kSpawnY = 0x7E1F42,
                   kTransmuteY = 0x7E1F43, kCoordsY = 0x7E1F44;

class DropBomb : public testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kDropBomb, kDropBombSource);
    // The spawner records what it was handed and answers with the slot at
    // $1F40 ($FF: none free, N set).
    fx_.code(0x1DF65F, stub(kIdSpawn, Ret::Rtl, "STA $1F41\nSTY $1F42\nLDY $1F40\n"));
    fx_.code(0x09AE64, stub(kIdCoords, Ret::Rtl, "STY $1F44\n"));
    fx_.code(0x06AD50, stub(kIdTransmute, Ret::Rtl, "STY $1F43\n"));
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(DropBomb, TurnsTheSpawnedSlotIntoABomb) {
  const auto set_up = [](GameFixture &f) {
    f.wram8(kSpawnResult, 0x0B);
    f.cpu().X = kSlot;
    f.cpu().DB = 0x06;
  };
  set_up(fx_);
  const auto expected = Writes()
                            .log({kIdSpawn, kIdCoords, kIdTransmute})
                            .byte(kSpawnA, 0x4A)
                            .byte(kSpawnY, 0x0B)
                            .byte(kCoordsY, 0x0B)
                            .byte(kTransmuteY, 0x0B)
                            .changes(fx_);
  fx_.call(kDropBomb, kM1X1);
  fx_.expect_wram_changes(expected);
  EXPECT_EQ(fx_.cpu().X, kSlot);

  EXPECT_EQ(fx_.compare_with_interpreter(kDropBomb, kM1X1, set_up), "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

TEST_F(DropBomb, SpawnsNothingWhenNoSlotIsFree) {
  const auto set_up = [](GameFixture &f) {
    f.wram8(kSpawnResult, 0xFF);
    f.cpu().X = kSlot;
    f.cpu().DB = 0x06;
  };
  set_up(fx_);
  const auto expected =
      Writes().log({kIdSpawn}).byte(kSpawnA, 0x4A).byte(kSpawnY, 0x0B).changes(fx_);
  fx_.call(kDropBomb, kM1X1);
  fx_.expect_wram_changes(expected);

  EXPECT_EQ(fx_.compare_with_interpreter(kDropBomb, kM1X1, set_up), "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

// ---------------------------------------------------------------------------
// Wispet drawing.

constexpr uint16_t kOam = 0x0810, kOamExt = 0x0A24;

struct WispetCase {
  uint16_t screen_x, screen_y;
  uint8_t anim, direction, attr;
  uint8_t x_byte, y_byte, tile, attr_byte, ext;
};

class WispetDraw : public testing::Test {
 protected:
  static void load(GameFixture &f) {
    f.code(kWispet - 8, kWispetSource);
    f.code(0x06E41E, kPrepOamSource);
    f.start(kRows, kRowCount);
  }
  static void place(GameFixture &f, const WispetCase &c) {
    f.wram16(0x7E0000, c.screen_x);
    f.wram16(0x7E0002, c.screen_y);
    f.wram8(0x7E0005, c.attr);
    f.wram8(0x7E0006, 0x77);
    f.wram16(0x7E000E, 0x5555);
    f.wram16(0x7E0090, kOam);
    f.wram16(0x7E0092, kOamExt);
    f.wram_bytes(0x7E0000 + kOam, {0x11, 0x22, 0x33, 0x44, 0x66});
    f.wram8(0x7E0000 + kOamExt, 0x99);
    f.wram8(0x7E0E80 + kSlot, c.anim);
    f.wram8(0x7E0DE0 + kSlot, c.direction);
    f.cpu().X = kSlot;
    f.cpu().DB = 0x06;
  }
};

TEST_F(WispetDraw, WritesOneEntryInBothWidths) {
  const WispetCase cases[] = {
      // X + 4 = $0104: ninth X bit; Y + 25 = $00FF: still shown; frame 3.
      {0x0100, 0x00E6, 0x18, 0, 0x3A, 0x04, 0xEF, 0xD4, 0x32, 0x01},
      // X - 8 = $00FF; Y + 25 = $0100: hidden; anim $07: frame 0.
      {0x0107, 0x00E7, 0x07, 1, 0xC5, 0xFF, 0xF0, 0xA1, 0xC2, 0x00},
      // Y well below the screen: hidden although Y + 9 is $08 in its low byte.
      {0x0020, 0x00FF, 0x08, 0, 0x0F, 0x24, 0xF0, 0xB2, 0x02, 0x00},
      // Y = -25: Y + 25 wraps to 0 and the entry shows at $F0; anim $20: frame 0.
      {0x0030, 0xFFE7, 0x20, 0, 0x00, 0x34, 0xF0, 0xA1, 0x02, 0x00},
      // Y = -26 is hidden; Y = -17 shows at $F8.
      {0x0030, 0xFFE6, 0x10, 0, 0x00, 0x34, 0xF0, 0xC3, 0x02, 0x00},
      {0x0030, 0xFFEF, 0x10, 0, 0x00, 0x34, 0xF8, 0xC3, 0x02, 0x00},
      // A negative X carries the ninth bit too.
      {0x0004, 0x0050, 0xE8, 1, 0xF0, 0xFC, 0x59, 0xB2, 0xF2, 0x01},
  };
  for (const GameWidth width : {kM1X1, kM0X1}) {
    for (const WispetCase &c : cases) {
      SCOPED_TRACE(testing::Message() << "width " << int(width) << " x " << c.screen_x << " y "
                                      << c.screen_y);
      GameFixture fx;
      load(fx);
      place(fx, c);
      fx.wram8(0x7E1F50, 0);
      const auto expected = Writes()
                                .byte(0x7E0000 + kOam, c.x_byte)
                                .byte(0x7E0001 + kOam, c.y_byte)
                                .byte(0x7E0002 + kOam, c.tile)
                                .byte(0x7E0003 + kOam, c.attr_byte)
                                .byte(0x7E0000 + kOamExt, c.ext)
                                .byte(0x7E0006, uint8_t((c.anim >> 3) & 3))
                                .word(0x7E000E, uint16_t(c.ext << 8))
                                .changes(fx);
      fx.call(kWispet, width);
      fx.expect_wram_changes(expected);
      EXPECT_EQ(fx.cpu().X, kSlot);
      EXPECT_EQ(fx.cpu().Y, 3);
      EXPECT_EQ(fx.cpu().m, 1);

      const auto set_up = [&c](GameFixture &f) {
        place(f, c);
        f.wram8(0x7E1F50, 0);
      };
      EXPECT_EQ(fx.compare_with_interpreter(kWispet, width, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

// Off screen the coordinate routine returns past the drawing: nothing of the
// wispet's is written, and its caller continues after its own call.
TEST_F(WispetDraw, WritesNothingOffScreen) {
  const WispetCase c{0x0100, 0x0050, 0x18, 0, 0x3A, 0, 0, 0, 0, 0};
  for (const GameWidth width : {kM1X1, kM0X1}) {
    SCOPED_TRACE(int(width));
    GameFixture fx;
    load(fx);
    const auto set_up = [&c](GameFixture &f) {
      place(f, c);
      f.wram8(0x7E1F50, 1);
    };
    // The routine is entered by a JSR from a caller whose own return the
    // stand-in pops: compare the whole run with the interpreter.
    EXPECT_EQ(fx.compare_with_interpreter(kWispet, width, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    EXPECT_EQ(fx.wram8(0x7E0000 + kOam), 0x11);
    EXPECT_EQ(fx.wram8(0x7E0000 + kOamExt), 0x99);
    EXPECT_EQ(fx.wram8(0x7E0006), 0x77);
  }
}

}  // namespace
