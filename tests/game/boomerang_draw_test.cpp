// The boomerang's sprite: spin timing and sense, the frame's offset and
// attribute, the returning boomerang's floor and priority, and the fixed
// buffer position of an unreleased one; exact OAM bytes for chosen cases and
// the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/game_fixture.h"

int Boomerang_Draw_M0X1(CpuState *cpu);
int Boomerang_Draw_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kDraw = 0x089338;

const DispatchEntry kRows[] = {
    {kDraw, {nullptr, Boomerang_Draw_M0X1, nullptr, Boomerang_Draw_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kDrawSource = R"(
        JSR $F671
        LDA $0C5E,X
        BEQ prio
        LDA $EE
        STA $0C7C,X
        TAY
        LDA $F66D,Y
        STA $65
prio:   LDA $0280,X
        BEQ spin
        LDA #$30
        STA $65
spin:   LDA $11
        BNE draw
        LDA $03B1,X
        BEQ draw
        DEC $039F,X
        BPL draw
        LDY $0394,X
        LDA $9336,Y
        STA $039F,X
        LDA $03A9,X
        BEQ up
        LDA $03A4,X
        DEC A
        BRA store
up:     LDA $03A4,X
        INC A
store:  AND #$03
        STA $03A4,X
draw:   PHX
        LDA $0394,X
        ASL A
        ASL A
        STA $72
        LDA $03A4,X
        ASL A
        ASL A
        TAY
        REP #$20
        STZ $74
        LDA $9322,Y
        CLC
        ADC $00
        STA $00
        LDA $9324,Y
        CLC
        ADC $02
        STA $02
        STA $04
        LDA $03B1,X
        AND #$00FF
        BNE rel
        LDA $0FB3
        ASL A
        TAX
        LDA $9332,X
        LSR A
        LSR A
        CLC
        ADC #$0A20
        STA $92
        LDA $9332,X
        CLC
        ADC #$0800
        STA $90
rel:    SEP #$20
        TYA
        LSR A
        LSR A
        CLC
        ADC $72
        TAX
        LDY #$00
        JSR $F702
        LDA #$26
        STA ($90),Y
        INY
        LDA $931A,X
        AND #$CF
        ORA $65
        STA ($90),Y
        LDA #$02
        ORA $75
        STA ($92)
        PLX
        RTS
)";

// Stand-ins for the screen-position service (floor priority $11) and the X/Y
// writer (reports X bit 8 as 1), interpreted on both sides.
void load_image(GameFixture &fx) {
  fx.code(kDraw, kDrawSource);
  fx.code(0x08F671, "SEP #$20\nLDA #$11\nSTA $65\nRTS");
  fx.code(0x08F702, "LDA $02\nSTA ($90),Y\nINY\nLDA $00\nSTA ($90),Y\nINY\nLDA #$01\nSTA $75\nRTS");
  fx.rom().put_bytes(0x08931A, {0x41, 0x42, 0x43, 0x44, 0xFF, 0x46, 0x47, 0x48});
  fx.rom().put_bytes(0x089322, {0x02, 0x00, 0xFE, 0xFF, 0x03, 0x00, 0x04, 0x00, 0xFF, 0xFF, 0x01,
                                0x00, 0x10, 0x00, 0xF0, 0xFF});
  fx.rom().put_bytes(0x089332, {0x40, 0x00, 0x00, 0x01, 0x05, 0x07});
  fx.rom().put_bytes(0x08F66D, {0x10, 0x20, 0x30, 0x00});
  fx.start(kRows, kRowCount);
}

struct Slot {
  uint8_t step, priority, submodule, released, timer, level, frame, sense;
};

void set_up_slot(GameFixture &f, const Slot &s) {
  constexpr int k = 2;
  f.cpu().DB = 0x08;
  f.cpu().X = k;
  f.wram8(0x7E0C5E + k, s.step);
  f.wram8(0x7E0280 + k, s.priority);
  f.wram8(0x7E0011, s.submodule);
  f.wram8(0x7E03B1 + k, s.released);
  f.wram8(0x7E039F + k, s.timer);
  f.wram8(0x7E0394 + k, s.level);
  f.wram8(0x7E03A4 + k, s.frame);
  f.wram8(0x7E03A9 + k, s.sense);
  f.wram8(0x7E00EE, 1);
  f.wram8(0x7E0FB3, 1);
  f.wram16(0x7E0000, 0x0040);
  f.wram16(0x7E0002, 0x0080);
  f.wram16(0x7E0090, 0x0820);
  f.wram16(0x7E0092, 0x0A28);
}

TEST(BoomerangDraw, ReturningBoomerangSpinsAndTakesThePlayersFloor) {
  GameFixture fx;
  load_image(fx);
  // Counter 0 runs out: reloaded with level 1's delay (7), frame 3 steps up to 0.
  set_up_slot(fx, {1, 0, 0, 1, 0, 1, 3, 0});
  fx.call(kDraw, kM1X1);
  EXPECT_EQ(fx.wram8(0x7E039F + 2), 0x07);
  EXPECT_EQ(fx.wram8(0x7E03A4 + 2), 0x00);
  EXPECT_EQ(fx.wram8(0x7E0C7C + 2), 0x01);
  // Frame 0: offsets (+2, -2); attribute $FF AND $CF OR the floor's $20.
  EXPECT_EQ(fx.wram8(0x7E0820), 0x7E);
  EXPECT_EQ(fx.wram8(0x7E0821), 0x42);
  EXPECT_EQ(fx.wram8(0x7E0822), 0x26);
  EXPECT_EQ(fx.wram8(0x7E0823), 0xEF);
  EXPECT_EQ(fx.wram8(0x7E0A28), 0x03);
  EXPECT_EQ(fx.cpu().X, 2);
}

TEST(BoomerangDraw, UnreleasedBoomerangUsesTheFixedBufferPositionAndDoesNotSpin) {
  GameFixture fx;
  load_image(fx);
  set_up_slot(fx, {0, 1, 0, 0, 0, 0, 2, 1});
  fx.call(kDraw, kM1X1);
  EXPECT_EQ(fx.wram16(0x7E0090), 0x0900);  // $0100 + $0800
  EXPECT_EQ(fx.wram16(0x7E0092), 0x0A60);  // $0100 / 4 + $0A20
  EXPECT_EQ(fx.wram8(0x7E039F + 2), 0x00);
  EXPECT_EQ(fx.wram8(0x7E03A4 + 2), 0x02);
  EXPECT_EQ(fx.wram8(0x7E0902), 0x26);
  EXPECT_EQ(fx.wram8(0x7E0903), (0x43 & 0xCF) | 0x30);  // the priority flag wins
}

TEST(BoomerangDraw, MatchesTheInterpreterInBothWidths) {
  GameFixture fx;
  load_image(fx);
  const Slot cases[] = {
      {1, 0, 0, 1, 0, 1, 3, 0}, {1, 0, 0, 1, 0, 0, 0, 1}, {0, 1, 0, 1, 1, 0, 1, 1},
      {0, 0, 0, 0, 0, 1, 2, 0}, {2, 1, 5, 1, 0, 1, 3, 0},
  };
  for (const Slot &s : cases) {
    for (GameWidth w : {kM0X1, kM1X1}) {
      const auto set_up = [&s](GameFixture &f) { set_up_slot(f, s); };
      EXPECT_EQ(fx.compare_with_interpreter(kDraw, w, set_up), "") << "width " << w;
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << "width " << w;
    }
  }
}

}  // namespace
