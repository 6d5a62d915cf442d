// The arrow's two sprites: frame choice for flight, launch and the stuck
// wobble, the second-layer correction, skipped entries, the palette and
// priority bits, and freeing the slot off screen; exact OAM bytes for chosen
// cases and the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/game_fixture.h"

int Arrow_Draw_M0X1(CpuState *cpu);
int Arrow_Draw_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kDraw = 0x08A36E;

const DispatchEntry kRows[] = {
    {kDraw, {nullptr, Arrow_Draw_M0X1, nullptr, Arrow_Draw_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kDrawSource = R"(
        JSR $F6A4
        LDA $0280,X
        BEQ wide
        LDA #$30
        STA $65
wide:   REP #$20
        LDA $00
        STA $0C
        LDA $02
        STA $0E
        STA $04
        LDA $03C5,X
        AND #$00FF
        BEQ narrow
        LDA $E8
        SEC
        SBC $E6
        CLC
        ADC $0C
        STA $0C
        LDA $E2
        SEC
        SBC $E0
        CLC
        ADC $0E
        STA $0E
        STA $04
narrow: SEP #$20
        LDA $0C5E,X
        STA $07
        LDA $0C72,X
        AND #$FB
        TAY
        LDA $0C4A,X
        CMP #$0A
        BNE flying
        LDA $07
        AND #$08
        BEQ phase
        LDA #$01
        BRA stuck
phase:  LDA $07
        AND #$03
stuck:  STA $0A
        TYA
        ASL A
        ASL A
        CLC
        ADC #$08
        CLC
        ADC $0A
        BRA framed
flying: LDA $07
        BMI fly
        TYA
        ORA #$04
        BRA framed
fly:    TYA
framed: PHX
        ASL A
        ASL A
        TAX
        LDY #$04
        LDA $7EF340
        AND #$04
        BEQ pal
        LDY #$02
pal:    STY $74
        LDY #$00
        STZ $06
entry:  LDA $A24E,X
        CMP #$FF
        BEQ next
        STA $72
        PHX
        REP #$20
        TXA
        ASL A
        TAX
        LDA $A2AE,X
        CLC
        ADC $0C
        STA $00
        LDA $A2B0,X
        CLC
        ADC $0E
        STA $02
        SEP #$20
        PLX
        JSR $F6E1
        LDA $72
        STA ($90),Y
        INY
        LDA $A24F,X
        AND #$C1
        ORA $74
        ORA $65
        STA ($90),Y
        INY
        PHY
        TYA
        SEC
        SBC #$04
        LSR A
        LSR A
        TAY
        LDA #$00
        STA ($92),Y
        PLY
next:   INX
        INX
        INC $06
        LDA $06
        CMP #$02
        BNE entry
        PLX
        LDY #$01
        LDA ($90),Y
        CMP #$F0
        BNE done
        LDY #$05
        LDA ($90),Y
        CMP #$F0
        BNE done
        STZ $0C4A,X
done:   RTS
)";

// Stand-ins: the screen-position service (floor priority $10) and the entry
// placer (X and Y bytes; Y $F0 off screen), interpreted on both sides.
const char *kPlacer = R"(
        PHX
        LDA $01
        ORA $03
        BNE off
        LDA $02
        STA ($90),Y
        LDA $00
        CMP #$F0
        BCC on
off:    LDA #$F0
on:     INY
        STA ($90),Y
        INY
        PLX
        RTS
)";

// Invented frames: frame f has characters $10 + 2f and $11 + 2f (frame 1's
// first entry is not drawn), attribute sources $C3 and $3E, and offsets
// (f, -f) and (8, f).
void load_image(GameFixture &fx) {
  fx.code(kDraw, kDrawSource);
  fx.code(0x08F6A4, "SEP #$20\nLDA #$10\nSTA $65\nRTS");
  fx.code(0x08F6E1, kPlacer);
  std::vector<uint8_t> frames, offsets;
  for (int f = 0; f < 24; ++f) {
    frames.insert(frames.end(), {uint8_t(f == 1 ? 0xFF : 0x10 + 2 * f), 0xC3,
                                 uint8_t(0x11 + 2 * f), 0x3E});
    const uint16_t words[4] = {uint16_t(f), uint16_t(-f), 8, uint16_t(f)};
    for (uint16_t w : words) offsets.insert(offsets.end(), {uint8_t(w), uint8_t(w >> 8)});
  }
  fx.rom().put_bytes(0x08A24E, frames);
  fx.rom().put_bytes(0x08A2AE, offsets);
  fx.start(kRows, kRowCount);
}

struct Arrow {
  uint8_t type, step, direction, priority, layer2, bow;
  uint16_t y, x;
};

void set_up_arrow(GameFixture &f, const Arrow &a) {
  constexpr int k = 1;
  f.cpu().DB = 0x08;
  f.cpu().X = k;
  f.wram8(0x7E0C4A + k, a.type);
  f.wram8(0x7E0C5E + k, a.step);
  f.wram8(0x7E0C72 + k, a.direction);
  f.wram8(0x7E0280 + k, a.priority);
  f.wram8(0x7E03C5 + k, a.layer2);
  f.wram8(0x7EF340, a.bow);
  f.wram16(0x7E0000, a.y);
  f.wram16(0x7E0002, a.x);
  f.wram16(0x7E00E0, 0x0110);
  f.wram16(0x7E00E2, 0x0100);
  f.wram16(0x7E00E6, 0x0200);
  f.wram16(0x7E00E8, 0x0203);
  f.wram16(0x7E0090, 0x0820);
  f.wram16(0x7E0092, 0x0A28);
  f.wram8(0x7E0A28, 0xFF);
  f.wram8(0x7E0A29, 0xFF);
  f.wram8(0x7E0825, 0x77);
}

TEST(ArrowDraw, FlyingArrowWritesTwoRecords) {
  GameFixture fx;
  load_image(fx);
  // Step $FF: flight frame of direction 0 (bit 2 of the direction ignored).
  set_up_arrow(fx, {0x09, 0xFF, 0x04, 0, 0, 0x04, 0x0040, 0x0050});
  fx.call(kDraw, kM1X1);
  const uint8_t record0[] = {0x50, 0x40, 0x10, 0xD3};  // $C3 AND $C1 OR $02 OR $10
  const uint8_t record1[] = {0x50, 0x48, 0x11, 0x12};  // (Y +8, X +0): $3E AND $C1 = 0
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(fx.wram8(0x7E0820 + i), record0[i]) << i;
    EXPECT_EQ(fx.wram8(0x7E0824 + i), record1[i]) << i;
  }
  EXPECT_EQ(fx.wram8(0x7E0A28), 0x00);
  EXPECT_EQ(fx.wram8(0x7E0A29), 0x00);
  EXPECT_EQ(fx.wram8(0x7E0C4A + 1), 0x09);
  EXPECT_EQ(fx.cpu().X, 1);
}

TEST(ArrowDraw, StuckArrowPicksTheWobbleFrameAndPriority) {
  GameFixture fx;
  load_image(fx);
  // Stuck, direction 2, step 8: phase 1, frame 8 + 8 + 1 = 17; priority $30;
  // plain bow palette $04.
  set_up_arrow(fx, {0x0A, 0x08, 0x02, 1, 0, 0x00, 0x0040, 0x0050});
  fx.call(kDraw, kM1X1);
  EXPECT_EQ(fx.wram8(0x7E0822), 0x10 + 2 * 17);
  EXPECT_EQ(fx.wram8(0x7E0823), 0xC1 | 0x04 | 0x30);
  EXPECT_EQ(fx.wram8(0x7E0821), 0x40 + 17);
  EXPECT_EQ(fx.wram8(0x7E0820), 0x50 - 17);
}

TEST(ArrowDraw, ArrowOffScreenIsFreed) {
  GameFixture fx;
  load_image(fx);
  set_up_arrow(fx, {0x09, 0x00, 0x00, 0, 0, 0x00, 0x0040, 0x0150});
  fx.call(kDraw, kM1X1);
  EXPECT_EQ(fx.wram8(0x7E0821), 0xF0);
  EXPECT_EQ(fx.wram8(0x7E0825), 0xF0);
  EXPECT_EQ(fx.wram8(0x7E0C4A + 1), 0x00);
}

TEST(ArrowDraw, MatchesTheInterpreterInBothWidths) {
  GameFixture fx;
  load_image(fx);
  const Arrow cases[] = {
      {0x09, 0xFF, 0x04, 0, 0, 0x04, 0x0040, 0x0050},  // flight
      {0x09, 0x10, 0x03, 1, 0, 0x00, 0x00E8, 0x00F8},  // launch, near the edge
      {0x09, 0xFF, 0x01, 0, 0, 0x00, 0x0040, 0x0050},  // first entry not drawn
      {0x0A, 0x08, 0x02, 0, 1, 0x04, 0x0040, 0x0050},  // stuck, second layer
      {0x0A, 0x03, 0x01, 0, 0, 0x00, 0x0040, 0x0150},  // stuck, off screen
  };
  for (const Arrow &a : cases) {
    for (GameWidth w : {kM0X1, kM1X1}) {
      const auto set_up = [&a](GameFixture &f) { set_up_arrow(f, a); };
      EXPECT_EQ(fx.compare_with_interpreter(kDraw, w, set_up), "") << "width " << w;
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << "width " << w;
    }
  }
}

}  // namespace
