// The four roller entries: the first state from bit 4 of the position on the
// roller's axis (inverted for the horizontal ones), the hit-box selector moved
// for state 1 and the entry's direction; natively and against the interpreter
// running the same instructions.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int SpritePrep_Roller_HorizontalRightFirst_M1X1(CpuState *cpu);
int SpritePrep_RollerLeftRight_M1X1(CpuState *cpu);
int SpritePrep_Roller_VerticalDownFirst_M1X1(CpuState *cpu);
int SpritePrep_RollerUpDown_M1X1(CpuState *cpu);

namespace {

using callee_log::Writes;

constexpr uint32_t kRight = 0x068E42, kLeftRight = 0x068E46, kDown = 0x068E4F, kUpDown = 0x068E53;
const DispatchEntry kRows[] = {
    {kRight, {nullptr, nullptr, nullptr, SpritePrep_Roller_HorizontalRightFirst_M1X1}, 0},
    {kLeftRight, {nullptr, nullptr, nullptr, SpritePrep_RollerLeftRight_M1X1}, 0},
    {kDown, {nullptr, nullptr, nullptr, SpritePrep_Roller_VerticalDownFirst_M1X1}, 0},
    {kUpDown, {nullptr, nullptr, nullptr, SpritePrep_RollerUpDown_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kSource = R"(
        LDY #$00
        BRA horiz
        LDY #$01
horiz:  LDA $0D10,X
        EOR #$10
        BRA state
        LDY #$02
        BRA vert
        LDY #$03
vert:   LDA $0D00,X
state:  AND #$10
        LSR A
        LSR A
        LSR A
        LSR A
        STA $0D80,X
        BEQ dir
        INC $0F60,X
dir:    TYA
        STA $0DE0,X
        RTS
)";

constexpr uint8_t kSlot = 11;

struct Case {
  uint32_t entry;
  uint8_t direction;
  uint8_t x_lo, y_lo, hitbox;
  uint8_t state;
};

TEST(RollerInitialisers, StateFromTheAxisBitAndTheEntrysDirection) {
  const Case cases[] = {
      {kRight, 0, 0x10, 0x00, 0x05, 0},      {kLeftRight, 1, 0x10, 0x00, 0x05, 0},
      {kRight, 0, 0x00, 0x10, 0x05, 1},      {kLeftRight, 1, 0xE0, 0x10, 0xFF, 1},
      {kDown, 2, 0x00, 0x10, 0x05, 1},       {kUpDown, 3, 0x10, 0xF0, 0xFF, 1},
      {kDown, 2, 0x10, 0x00, 0x05, 0},       {kUpDown, 3, 0x00, 0x20, 0x05, 0},
      {kLeftRight, 1, 0xEF, 0xFF, 0x05, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.entry << " x " << int(c.x_lo) << " y " << int(c.y_lo));
    GameFixture fx;
    fx.code(kRight, kSource);
    fx.start(kRows, kRowCount);
    const auto set_up = [&c](GameFixture &f) {
      f.wram8(0x7E0D10 + kSlot, c.x_lo);
      f.wram8(0x7E0D00 + kSlot, c.y_lo);
      f.wram8(0x7E0D80 + kSlot, 0x09);
      f.wram8(0x7E0F60 + kSlot, c.hitbox);
      f.wram8(0x7E0DE0 + kSlot, 0x07);
      f.cpu().X = kSlot;
      f.cpu().DB = 0x06;
    };
    set_up(fx);
    Writes w;
    w.byte(0x7E0D80 + kSlot, c.state).byte(0x7E0DE0 + kSlot, c.direction);
    if (c.state) w.byte(0x7E0F60 + kSlot, uint8_t(c.hitbox + 1));
    const auto expected = w.changes(fx);
    fx.call(c.entry, kM1X1);
    fx.expect_wram_changes(expected);
    EXPECT_EQ(fx.cpu().Y, c.direction);
    EXPECT_EQ(fx.cpu().A & 0xFF, c.direction);

    EXPECT_EQ(fx.compare_with_interpreter(c.entry, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
