// The facing initialisers (weak guard: random body and head direction and a
// timer; wall cannon: direction from its type) and the four roller entries
// (state from bit 4 of the axis position, hit-box selector, direction).
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int SpritePrep_WeakGuard_M1X0(CpuState *cpu);
int SpritePrep_WeakGuard_M1X1(CpuState *cpu);
int SpritePrep_WallCannon_M1X0(CpuState *cpu);
int SpritePrep_WallCannon_M1X1(CpuState *cpu);
int SpritePrep_Roller_HorizontalRightFirst_M1X1(CpuState *cpu);
int SpritePrep_RollerLeftRight_M1X1(CpuState *cpu);
int SpritePrep_Roller_VerticalDownFirst_M1X1(CpuState *cpu);
int SpritePrep_RollerUpDown_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kWeakGuard = 0x068B81, kWallCannon = 0x068B93, kRight = 0x068E42,
                   kLeftRight = 0x068E46, kDown = 0x068E4F, kUpDown = 0x068E53;

const DispatchEntry kRows[] = {
    {kWeakGuard, {nullptr, nullptr, SpritePrep_WeakGuard_M1X0, SpritePrep_WeakGuard_M1X1}, 0},
    {kWallCannon, {nullptr, nullptr, SpritePrep_WallCannon_M1X0, SpritePrep_WallCannon_M1X1}, 0},
    {kRight, {nullptr, nullptr, nullptr, SpritePrep_Roller_HorizontalRightFirst_M1X1}, 0},
    {kLeftRight, {nullptr, nullptr, nullptr, SpritePrep_RollerLeftRight_M1X1}, 0},
    {kDown, {nullptr, nullptr, nullptr, SpritePrep_Roller_VerticalDownFirst_M1X1}, 0},
    {kUpDown, {nullptr, nullptr, nullptr, SpritePrep_RollerUpDown_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

void image(GameFixture &fx) {
  fx.code(kWeakGuard,
          "JSL $0DBA71\nAND #$03\nSTA $0DE0,X\nSTA $0EB0,X\nLDA #$10\nSTA $0DF0,X\nRTS\n"
          "LDA $0E20,X\nSEC\nSBC #$66\nSTA $0DE0,X\nAND #$02\nSTA $0D90,X\nRTS\n");
  fx.code(kRight,
          "LDY #$00\nBRA horizontal\nLDY #$01\nhorizontal: LDA $0D10,X\nEOR #$10\nBRA state\n"
          "LDY #$02\nBRA vertical\nLDY #$03\nvertical: LDA $0D00,X\n"
          "state: AND #$10\nLSR A\nLSR A\nLSR A\nLSR A\nSTA $0D80,X\nBEQ direction\n"
          "INC $0F60,X\ndirection: TYA\nSTA $0DE0,X\nRTS\n");
  fx.code(0x0DBA71, "LDA $0046\nRTL\n");
}

constexpr uint8_t kSlot = 11;
const uint32_t kDirection = 0x7E0DE0 + kSlot, kState = 0x7E0D80 + kSlot,
               kHitbox = 0x7E0F60 + kSlot;

struct Case {
  const char *what;
  uint32_t routine;
  GameWidth w;
  uint8_t random, type, x_lo, y_lo;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
};

const std::vector<Case> kCases = {
    {"weak guard", kWeakGuard, kM1X1, 0xFE, 0, 0, 0,
     {{kDirection, 0x02}, {0x7E0DF0 + kSlot, 0x10}, {0x7E0EB0 + kSlot, 0x02}}},
    {"weak guard, 16-bit index", kWeakGuard, kM1X0, 0x31, 0, 0, 0,
     {{kDirection, 0x01}, {0x7E0DF0 + kSlot, 0x10}, {0x7E0EB0 + kSlot, 0x01}}},
    {"wall cannon $68", kWallCannon, kM1X1, 0, 0x68, 0, 0,
     {{kDirection, 0x02}, {0x7E0D90 + kSlot, 0x02}}},
    {"wall cannon $67", kWallCannon, kM1X0, 0, 0x67, 0, 0, {{kDirection, 0x01}}},
    {"wall cannon $65 wraps", kWallCannon, kM1X1, 0, 0x65, 0, 0,
     {{kDirection, 0xFF}, {0x7E0D90 + kSlot, 0x02}}},
    {"right-first roller at X $10", kRight, kM1X1, 0, 0, 0x10, 0x10, {}},
    {"left-right roller at X $E0", kLeftRight, kM1X1, 0, 0, 0xE0, 0x00,
     {{kDirection, 0x01}, {kState, 0x01}, {kHitbox, 0x00}}},
    {"down-first roller at Y $F0", kDown, kM1X1, 0, 0, 0x00, 0xF0,
     {{kDirection, 0x02}, {kState, 0x01}, {kHitbox, 0x00}}},
    {"up-down roller at Y $20", kUpDown, kM1X1, 0, 0, 0x10, 0x20, {{kDirection, 0x03}}},
};

void set_up(GameFixture &f, const Case &c) {
  f.set_width(c.w);
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.wram8(0x7E0046, c.random);
  f.wram8(0x7E0E20 + kSlot, c.type);
  f.wram8(0x7E0D10 + kSlot, c.x_lo);
  f.wram8(0x7E0D00 + kSlot, c.y_lo);
  f.wram8(kHitbox, 0xFF);
}

TEST(FacingAndRollerInitialisers, SetUpTheSlot) {
  GameFixture fx;
  image(fx);
  for (const Case &c : kCases) {
    fx.start(kRows, kRowCount);
    set_up(fx, c);
    fx.call(c.routine, c.w);
    fx.expect_wram_changes(c.changes);
    EXPECT_EQ(fx.cpu().X, kSlot) << c.what;
  }
}

TEST(FacingAndRollerInitialisers, MatchTheInterpreter) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, kRowCount);
  for (const Case &c : kCases) {
    const auto prepare = [&c](GameFixture &f) { set_up(f, c); };
    EXPECT_EQ(fx.compare_with_interpreter(c.routine, c.w, prepare), "") << c.what;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
  }
}

}  // namespace
