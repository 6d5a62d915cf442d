// The skiphop and fairy-pond set-ups that choose their variant from bit 4 of
// the X position's low byte: the stored bit, the table entries it selects, and
// the fairy pond's 16-bit index reading with the hidden accumulator byte;
// natively and against the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int SpritePrep_Skiphop_M1X1(CpuState *cpu);
int SpritePrep_FairyPond_M1X0(CpuState *cpu);
int SpritePrep_FairyPond_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;
using callee_log::Writes;

constexpr uint32_t kSkiphop = 0x068D94, kFairyPond = 0x068DE9;
const DispatchEntry kRows[] = {
    {kSkiphop, {nullptr, nullptr, nullptr, SpritePrep_Skiphop_M1X1}, 0},
    {kFairyPond, {nullptr, nullptr, SpritePrep_FairyPond_M1X0, SpritePrep_FairyPond_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// Invented tables before each entry: attributes, health, flags; attributes.
const char *kSkiphopSource = R"(
        .db $31, $32, $41, $42, $51, $52
        LDA $0D10,X
        LSR A
        LSR A
        LSR A
        LSR A
        AND #$01
        STA $0D90,X
        TAY
        LDA $8D8E,Y
        STA $0F50,X
        LDA $8D90,Y
        STA $0E50,X
        LDA $8D92,Y
        STA $0CD2,X
        LDA #$10
        JSR $EA04
        LDA #$20
        STA $0F80,X
        INC $0D80,X
        RTS
)";
const char *kFairyPondSource = R"(
        .db $61, $62
        LDA $0D10,X
        LSR A
        LSR A
        LSR A
        LSR A
        AND #$01
        STA $0D90,X
        TAY
        LDA $8DE7,Y
        STA $0F50,X
        RTS
)";

constexpr uint8_t kSlot = 2;
enum : uint8_t { kIdSpeed = 1 };
constexpr uint32_t kSpeedA = 0x7E1F40;

void image(GameFixture &fx) {
  fx.code(kSkiphop - 6, kSkiphopSource);
  fx.code(kFairyPond - 2, kFairyPondSource);
  fx.code(0x06EA04, stub(kIdSpeed, Ret::Rts, "STA $1F40\n"));
  fx.rom().put_bytes(0x068EE7, {0x71, 0x72});  // read with B = 1 and a 16-bit index
  fx.start(kRows, kRowCount);
}

TEST(PositionParityInitialisers, SkiphopTakesItsColumnsVariant) {
  struct Case {
    uint8_t x_lo, bit;
  };
  for (const Case c : {Case{0x10, 1}, Case{0x1F, 1}, Case{0x0F, 0}, Case{0x2F, 0}, Case{0xF8, 1}}) {
    SCOPED_TRACE(int(c.x_lo));
    GameFixture fx;
    image(fx);
    const auto set_up = [&c](GameFixture &f) {
      f.wram8(0x7E0D10 + kSlot, c.x_lo);
      f.wram8(0x7E0D00 + kSlot, 0x10);  // the Y position plays no part
      f.wram8(0x7E0D90 + kSlot, 0x77);
      f.wram8(0x7E0D80 + kSlot, 0x04);
      f.cpu().X = kSlot;
      f.cpu().DB = 0x06;
    };
    set_up(fx);
    const auto expected = Writes()
                              .byte(0x7E0D90 + kSlot, c.bit)
                              .byte(0x7E0F50 + kSlot, uint8_t(0x31 + c.bit))
                              .byte(0x7E0E50 + kSlot, uint8_t(0x41 + c.bit))
                              .byte(0x7E0CD2 + kSlot, uint8_t(0x51 + c.bit))
                              .byte(kSpeedA, 0x10)
                              .log({kIdSpeed})
                              .byte(0x7E0F80 + kSlot, 0x20)
                              .byte(0x7E0D80 + kSlot, 0x05)
                              .changes(fx);
    fx.call(kSkiphop, kM1X1);
    fx.expect_wram_changes(expected);
    EXPECT_EQ(fx.cpu().X, kSlot);

    EXPECT_EQ(fx.compare_with_interpreter(kSkiphop, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

TEST(PositionParityInitialisers, FairyPondTakesItsColumnsAttributes) {
  struct Case {
    GameWidth width;
    uint16_t a;  // the hidden byte B counts with a 16-bit index
    uint8_t x_lo, attr;
  };
  const Case cases[] = {
      {kM1X1, 0x0100, 0x10, 0x62}, {kM1X1, 0x0100, 0x2F, 0x61}, {kM1X0, 0x0000, 0x1F, 0x62},
      {kM1X0, 0x0000, 0x00, 0x61}, {kM1X0, 0x0100, 0x10, 0x72}, {kM1X0, 0x0100, 0x0C, 0x71},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.width) << " " << c.a << " " << int(c.x_lo));
    GameFixture fx;
    image(fx);
    const auto set_up = [&c](GameFixture &f) {
      f.set_width(c.width);
      f.wram8(0x7E0D10 + kSlot, c.x_lo);
      f.wram8(0x7E0D90 + kSlot, 0x77);
      f.cpu().A = c.a;
      f.cpu().X = kSlot;
      f.cpu().DB = 0x06;
    };
    set_up(fx);
    const uint8_t bit = (c.x_lo >> 4) & 1;
    const auto expected =
        Writes().byte(0x7E0D90 + kSlot, bit).byte(0x7E0F50 + kSlot, c.attr).changes(fx);
    fx.call(kFairyPond, c.width);
    fx.expect_wram_changes(expected);
    EXPECT_EQ(fx.cpu().Y, c.width == kM1X0 ? (c.a & 0xFF00) | bit : bit);

    EXPECT_EQ(fx.compare_with_interpreter(kFairyPond, c.width, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
