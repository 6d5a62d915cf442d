// The arrow stuck in a wall or a sprite: following the sprite, vanishing with
// it, the wobble steps and their end; exact results for chosen cases and the
// interpreter running the same instructions in both widths.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/game_fixture.h"

int Ancilla0A_ArrowInTheWall_M1X0(CpuState *cpu);
int Ancilla0A_ArrowInTheWall_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kStuck = 0x08A45B;

const DispatchEntry kRows[] = {
    {kStuck, {nullptr, nullptr, Ancilla0A_ArrowInTheWall_M1X0, Ancilla0A_ArrowInTheWall_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kStuckSource = R"(
        LDY $03A9,X
        BMI tile
        LDA $0DD0,Y
        CMP #$09
        BCC gone
        LDA $0F70,Y
        BMI gone
        LDA $0BA0,Y
        BNE gone
        LDA $0CAA,Y
        AND #$02
        BNE gone
        LDA #$00
        STA $00
        LDA $0C2C,X
        BPL xp
        DEC $00
xp:     CLC
        ADC $0D10,Y
        STA $0C04,X
        LDA $0D30,Y
        ADC $00
        STA $0C18,X
        LDA #$00
        STA $00
        LDA $0C22,X
        BPL yp
        DEC $0000
yp:     CLC
        ADC $0D00,Y
        PHP
        SEC
        SBC $0F70,Y
        STA $0BFA,X
        LDA $0D20,Y
        SBC #$00
        PLP
        ADC $00
        STA $0C0E,X
tile:   LDA $11
        BNE draw
        DEC $03B1,X
        BNE draw
        LDA #$02
        STA $03B1,X
        INC $0C5E,X
        LDA $0C5E,X
        CMP #$09
        BEQ gone
        AND #$08
        BEQ draw
        LDA #$80
        STA $03B1,X
draw:   JML $08A36E
gone:   JMP $E5D8
)";

// The free-slot exit and a drawing stand-in that counts its calls.
void load_image(GameFixture &fx) {
  fx.code(kStuck, kStuckSource);
  fx.code(0x08E5D8, "STZ $0C4A,X\nRTS");
  fx.code(0x08A36E, "INC $0042\nRTS");
  fx.start(kRows, kRowCount);
}

struct Case {
  uint8_t holder, next_holder, state, z, ignore, flags, submodule, timer, step;
};

constexpr int kSlot = 4, kSprite = 6;

void set_up_case(GameFixture &f, const Case &c) {
  f.cpu().DB = 0x08;
  f.cpu().X = kSlot;
  f.wram8(0x7E0C4A + kSlot, 0x0A);
  f.wram8(0x7E03A9 + kSlot, c.holder);
  f.wram8(0x7E03A9 + kSlot + 1, c.next_holder);
  f.wram8(0x7E0DD0 + kSprite, c.state);
  f.wram8(0x7E0F70 + kSprite, c.z);
  f.wram8(0x7E0BA0 + kSprite, c.ignore);
  f.wram8(0x7E0CAA + kSprite, c.flags);
  f.wram8(0x7E0011, c.submodule);
  f.wram8(0x7E03B1 + kSlot, c.timer);
  f.wram8(0x7E0C5E + kSlot, c.step);
  f.wram8(0x7E0C2C + kSlot, 0xF0);
  f.wram8(0x7E0C22 + kSlot, 0xF8);
  f.wram8(0x7E0D10 + kSprite, 0x20);
  f.wram8(0x7E0D30 + kSprite, 0x01);
  f.wram8(0x7E0D00 + kSprite, 0x30);
  f.wram8(0x7E0D20 + kSprite, 0x02);
}

// holder, next slot's holder, state, z, ignore, flags, submodule, timer, step
const Case kCases[] = {
    {0xFF, 0x00, 9, 0, 0, 0, 0, 1, 0},         // wall: step 0 -> 1
    {0xFF, 0x80, 9, 0, 0, 0, 0, 1, 7},         // wall: step 8 holds $80 frames
    {0xFF, 0x00, 9, 0, 0, 0, 0, 1, 8},         // wall: step 9 vanishes
    {0xFF, 0x00, 9, 0, 0, 0, 1, 1, 3},         // submodule: drawn only
    {0xFF, 0x00, 9, 0, 0, 0, 0, 2, 3},         // counting down
    {kSprite, 0x00, 9, 5, 0, 0, 0, 2, 1},      // follows the sprite
    {kSprite, 0x80, 9, 5, 0, 0, 1, 2, 1},      // follows during a submodule
    {kSprite, 0x00, 8, 0, 0, 0, 0, 2, 1},      // sprite no longer active
    {kSprite, 0x00, 9, 0x80, 0, 0, 0, 2, 1},   // sprite high in the air
    {kSprite, 0x00, 9, 0, 1, 0, 0, 2, 1},      // sprite ignores projectiles
    {kSprite, 0x00, 9, 0, 0, 0x02, 0, 2, 1},   // sprite flag bit 1
};

TEST(ArrowInTheWall, MatchesTheInterpreterInBothWidths) {
  GameFixture fx;
  load_image(fx);
  for (const Case &c : kCases) {
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "holder " << int(c.holder) << " state " << int(c.state)
                                      << " step " << int(c.step) << " width " << w);
      const auto set_up = [&c](GameFixture &f) { set_up_case(f, c); };
      EXPECT_EQ(fx.compare_with_interpreter(kStuck, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

TEST(ArrowInTheWall, FollowsTheSpriteLessItsAltitude) {
  GameFixture fx;
  load_image(fx);
  set_up_case(fx, kCases[5]);
  fx.call(kStuck, kM1X1);
  fx.expect_wram_changes({{0x7E0000, 0xFF},
                          {0x7E0042, 0x01},
                          {0x7E0BFA + kSlot, 0x23},  // $0230 - 8 - 5
                          {0x7E0C0E + kSlot, 0x02},
                          {0x7E0C04 + kSlot, 0x10},  // $0120 - $10
                          {0x7E0C18 + kSlot, 0x01},
                          {0x7E03B1 + kSlot, 0x01}});
}

TEST(ArrowInTheWall, StepsEndInTheLongHoldAndThenVanish) {
  GameFixture fx;
  load_image(fx);
  set_up_case(fx, kCases[1]);
  fx.call(kStuck, kM1X1);
  fx.expect_wram_changes({{0x7E0042, 0x01}, {0x7E03B1 + kSlot, 0x80}, {0x7E0C5E + kSlot, 0x08}});
  set_up_case(fx, kCases[2]);
  fx.call(kStuck, kM1X1);
  fx.expect_wram_changes(
      {{0x7E03B1 + kSlot, 0x02}, {0x7E0C4A + kSlot, 0x00}, {0x7E0C5E + kSlot, 0x09}});
  set_up_case(fx, kCases[7]);
  fx.call(kStuck, kM1X1);
  fx.expect_wram_changes({{0x7E0C4A + kSlot, 0x00}});
}

TEST(ArrowInTheWall, SixteenBitIndexTakesTheNextSlotsByteAsTheHighByte) {
  GameFixture fx;
  load_image(fx);
  // Holder $FF in this slot, $00 in the next: Y = $00FF, a sprite path (the
  // table bytes there read 0, an inactive sprite), so the arrow vanishes.
  set_up_case(fx, kCases[0]);
  fx.call(kStuck, kM1X0);
  EXPECT_EQ(fx.wram8(0x7E0C4A + kSlot), 0x00);
  EXPECT_EQ(fx.wram8(0x7E0042), 0x00);
}

}  // namespace
