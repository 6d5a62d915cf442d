// Hobo initialiser: fifteen smoke spawns, the type-$2B sprites of slots 15..1
// removed (slot 0 spared), one fire spawn, and slot 0's state and projectile
// flag written whatever the hobo's slot.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int SpritePrep_Hobo_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kHobo = 0x068DFD;

const DispatchEntry kRows[] = {
    {kHobo, {nullptr, nullptr, nullptr, SpritePrep_Hobo_M1X1}, 0},
};

// Stand-ins: the smoke spawner counts its calls at $0040 and clobbers Y; the
// fire spawner counts at $0041 and puts a type-$2B sprite into slot 9.
void image(GameFixture &fx) {
  fx.code(0x06BE9D, "LDY #$77\nINC $0040\nRTS\n");
  fx.code(0x06BF4B, "INC $0041\nLDA #$2B\nSTA $0E29\nLDA #$09\nSTA $0DD9\nRTS\n");
  fx.code(kHobo,
          "LDY #$0F\nsmoke: PHY\nJSR $BE9D\nPLY\nDEY\nBNE smoke\n"
          "LDY #$0F\nclear: LDA $0E20,Y\nCMP #$2B\nBNE next\nLDA #$00\nSTA $0DD0,Y\n"
          "next: DEY\nBNE clear\nJSR $BF4B\nTXY\nLDA $7EF3C9\nAND #$01\nBEQ proof\n"
          "LDA #$03\nSTA $0D80\nproof: TYX\nLDA #$01\nSTA $0BA0\nRTS\n");
}

constexpr uint8_t kSlot = 3;

void set_up_slots(GameFixture &f, uint8_t progress) {
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.wram8(0x7EF3C9, progress);
  // Type $2B in slots 0, 5 and 15, another type in slot 7, all active.
  for (uint8_t slot : {0, 5, 7, 15}) {
    f.wram8(0x7E0E20 + slot, slot == 7 ? 0x2C : 0x2B);
    f.wram8(0x7E0DD0 + slot, 0x09);
  }
  f.wram8(0x7E0D80 + kSlot, 0x42);
}

TEST(HoboPrep, SpawnsClearsAndMarksSlotZero) {
  for (uint8_t progress : {0x00, 0x01, 0xFE}) {
    GameFixture fx;
    image(fx);
    fx.start(kRows, 1);
    set_up_slots(fx, progress);
    fx.call(kHobo, kM1X1);
    std::vector<std::pair<uint32_t, uint8_t>> changes = {
        {0x7E0040, 15},    {0x7E0041, 1},      {0x7E0DD5, 0x00}, {0x7E0DDF, 0x00},
        {0x7E0E29, 0x2B}, {0x7E0DD9, 0x09}, {0x7E0BA0, 0x01}};
    if (progress & 1) changes.push_back({0x7E0D80, 0x03});
    fx.expect_wram_changes(changes);
    EXPECT_EQ(fx.cpu().X, kSlot);
    EXPECT_EQ(fx.cpu().Y, kSlot);
    EXPECT_EQ(fx.cpu().A & 0xFF, 0x01);
  }
}

TEST(HoboPrep, MatchesTheInterpreter) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, 1);
  for (uint8_t progress : {0x00, 0x01}) {
    const auto set_up = [progress](GameFixture &f) { set_up_slots(f, progress); };
    EXPECT_EQ(fx.compare_with_interpreter(kHobo, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
