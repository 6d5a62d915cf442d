// The weak guard's random facing and the wall cannon's facing from its type,
// in both index widths; natively and against the interpreter running the same
// instructions (decimal mode included for the cannon's subtraction).
#include <gtest/gtest.h>

#include <cstdint>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int SpritePrep_WeakGuard_M1X0(CpuState *cpu);
int SpritePrep_WeakGuard_M1X1(CpuState *cpu);
int SpritePrep_WallCannon_M1X0(CpuState *cpu);
int SpritePrep_WallCannon_M1X1(CpuState *cpu);

namespace {

using callee_log::Writes;

constexpr uint32_t kWeakGuard = 0x068B81, kWallCannon = 0x068B93;
const DispatchEntry kRows[] = {
    {kWeakGuard, {nullptr, nullptr, SpritePrep_WeakGuard_M1X0, SpritePrep_WeakGuard_M1X1}, 0},
    {kWallCannon, {nullptr, nullptr, SpritePrep_WallCannon_M1X0, SpritePrep_WallCannon_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kSource = R"(
        JSL $0DBA71
        AND #$03
        STA $0DE0,X
        STA $0EB0,X
        LDA #$10
        STA $0DF0,X
        RTS
        LDA $0E20,X
        SEC
        SBC #$66
        STA $0DE0,X
        AND #$02
        STA $0D90,X
        RTS
)";
// The random byte's stand-in: $1F40.
constexpr uint32_t kRandom = 0x7E1F40;

constexpr uint8_t kSlot = 12;

void image(GameFixture &fx) {
  fx.code(kWeakGuard, kSource);
  fx.code(0x0DBA71, "LDA $1F40\nRTL\n");
  fx.start(kRows, kRowCount);
}

TEST(FacingInitialisers, WeakGuardFacesOneRandomDirection) {
  for (const GameWidth width : {kM1X1, kM1X0}) {
    for (const uint8_t random : {0x00, 0x03, 0xFE, 0x45}) {
      SCOPED_TRACE(testing::Message() << int(width) << " " << int(random));
      GameFixture fx;
      image(fx);
      const auto set_up = [width, random](GameFixture &f) {
        f.set_width(width);
        f.wram8(kRandom, random);
        f.wram8(0x7E0DE0 + kSlot, 0x09);
        f.wram8(0x7E0EB0 + kSlot, 0x09);
        f.cpu().X = kSlot;
        f.cpu().DB = 0x06;
      };
      set_up(fx);
      const auto expected = Writes()
                                .byte(0x7E0DE0 + kSlot, random & 3)
                                .byte(0x7E0EB0 + kSlot, random & 3)
                                .byte(0x7E0DF0 + kSlot, 0x10)
                                .changes(fx);
      fx.call(kWeakGuard, width);
      fx.expect_wram_changes(expected);

      EXPECT_EQ(fx.compare_with_interpreter(kWeakGuard, width, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

TEST(FacingInitialisers, WallCannonFacesByItsType) {
  struct Case {
    uint8_t type, direction, aux;
    bool carry;
  };
  const Case cases[] = {
      {0x66, 0x00, 0x00, true}, {0x67, 0x01, 0x00, true}, {0x68, 0x02, 0x02, true},
      {0x69, 0x03, 0x02, true}, {0x65, 0xFF, 0x02, false},
  };
  for (const GameWidth width : {kM1X1, kM1X0}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << int(width) << " " << int(c.type));
      GameFixture fx;
      image(fx);
      const auto set_up = [width, &c](GameFixture &f) {
        f.set_width(width);
        f.wram8(0x7E0E20 + kSlot, c.type);
        f.wram8(0x7E0D90 + kSlot, 0x55);
        f.cpu().X = kSlot;
        f.cpu().DB = 0x06;
      };
      set_up(fx);
      const auto expected = Writes()
                                .byte(0x7E0DE0 + kSlot, c.direction)
                                .byte(0x7E0D90 + kSlot, c.aux)
                                .changes(fx);
      fx.call(kWallCannon, width);
      fx.expect_wram_changes(expected);
      EXPECT_EQ(fx.cpu().c != 0, c.carry);
      EXPECT_EQ(fx.cpu().A & 0xFF, c.aux);

      EXPECT_EQ(fx.compare_with_interpreter(kWallCannon, width, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

// In decimal mode the subtraction is a decimal one: type $70 - $66 = 4.
TEST(FacingInitialisers, WallCannonSubtractsInDecimalMode) {
  GameFixture fx;
  image(fx);
  const auto set_up = [](GameFixture &f) {
    f.wram8(0x7E0E20 + kSlot, 0x70);
    f.cpu().X = kSlot;
    f.cpu().DB = 0x06;
    f.cpu().D = 0;
  };
  EXPECT_EQ(fx.compare_with_interpreter(kWallCannon, kM1X1,
                                        [&](GameFixture &f) {
                                          set_up(f);
                                          f.cpu().d = 1;
                                        }),
            "");
  EXPECT_EQ(fx.wram8(0x7E0DE0 + kSlot), 0x04);
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

}  // namespace
