// The projectile-immunity step and the initialisers that chain into it: the
// grove animal's facing, the ostrich and grate removals by save data, and the
// gem pull's 8-pixel shift with its borrow.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int SpritePrep_IgnoreProjectiles_M0X0(CpuState *cpu);
int SpritePrep_IgnoreProjectiles_M0X1(CpuState *cpu);
int SpritePrep_IgnoreProjectiles_M1X0(CpuState *cpu);
int SpritePrep_IgnoreProjectiles_M1X1(CpuState *cpu);
int SpritePrep_HauntedGroveAnimal_M0X1(CpuState *cpu);
int SpritePrep_HauntedGroveAnimal_M1X1(CpuState *cpu);
int SpritePrep_HauntedGroveOstritch_M1X0(CpuState *cpu);
int SpritePrep_HauntedGroveOstritch_M1X1(CpuState *cpu);
int SpritePrep_RoguesTownGrate_M1X0(CpuState *cpu);
int SpritePrep_RoguesTownGrate_M1X1(CpuState *cpu);
int SpritePrep_GemPull_M1X0(CpuState *cpu);
int SpritePrep_GemPull_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kIgnore = 0x068BA7, kAnimal = 0x068BAB, kOstrich = 0x068BB2,
                   kGrate = 0x068BC4, kGemPull = 0x068BCF;

const char kCode[] =
    "INC $0BA0,X\nRTS\n"
    "JSR $EAD1\nTYA\nSTA $0DE0,X\n"
    "LDA $7EF34C\nCMP #$02\nBCC immune\nSTZ $0DD0,X\nimmune: BRA $8BA7\n"
    "JSL $1AFF00\nRTS\n"
    "LDA $7EF2D8\nAND #$20\nBEQ gem\nSTZ $0DD0,X\n"
    "gem: INC $0BA0,X\nLDA $0D10,X\nSEC\nSBC #$08\nSTA $0D10,X\nLDA $0D30,X\nSBC #$00\n"
    "STA $0D30,X\nRTS\n";

const DispatchEntry kRows[] = {
    {kIgnore,
     {SpritePrep_IgnoreProjectiles_M0X0, SpritePrep_IgnoreProjectiles_M0X1,
      SpritePrep_IgnoreProjectiles_M1X0, SpritePrep_IgnoreProjectiles_M1X1},
     0},
    {kAnimal,
     {nullptr, SpritePrep_HauntedGroveAnimal_M0X1, nullptr, SpritePrep_HauntedGroveAnimal_M1X1},
     0},
    {kOstrich,
     {nullptr, nullptr, SpritePrep_HauntedGroveOstritch_M1X0,
      SpritePrep_HauntedGroveOstritch_M1X1},
     0},
    {kGrate, {nullptr, nullptr, SpritePrep_RoguesTownGrate_M1X0, SpritePrep_RoguesTownGrate_M1X1},
     0},
    {kGemPull, {nullptr, nullptr, SpritePrep_GemPull_M1X0, SpritePrep_GemPull_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint8_t kSlot = 7;

struct Case {
  const char *what;
  uint32_t routine;
  GameWidth w;
  uint8_t immune, inventory, area, x_lo, x_hi, right;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
};

const uint32_t kImmune = 0x7E0BA0 + kSlot, kState = 0x7E0DD0 + kSlot,
               kFacing = 0x7E0DE0 + kSlot, kXLo = 0x7E0D10 + kSlot, kXHi = 0x7E0D30 + kSlot;

const std::vector<Case> kCases = {
    {"immunity, 8-bit wrap", kIgnore, kM1X1, 0xFF, 0, 0, 0, 0, 0, {{kImmune, 0x00}}},
    {"immunity, 16-bit carry into the next slot", kIgnore, kM0X1, 0xFF, 0, 0, 0, 0, 0,
     {{kImmune, 0x00}, {kImmune + 1, 0x01}}},
    {"immunity, 16-bit index", kIgnore, kM1X0, 0x03, 0, 0, 0, 0, 0, {{kImmune, 0x04}}},
    {"ostrich kept below 2", kOstrich, kM1X1, 0, 0x01, 0, 0, 0, 0, {{kImmune, 0x01}}},
    {"ostrich removed at 2", kOstrich, kM1X1, 0, 0x02, 0, 0, 0, 0,
     {{kImmune, 0x01}, {kState, 0x00}}},
    {"ostrich removed at $FF, 16-bit index", kOstrich, kM1X0, 0, 0xFF, 0, 0, 0, 0,
     {{kImmune, 0x01}, {kState, 0x00}}},
    {"grove animal faces right", kAnimal, kM1X1, 0, 0x00, 0, 0, 0, 1,
     {{kImmune, 0x01}, {kFacing, 0x01}}},
    {"grate kept", kGrate, kM1X1, 0, 0, 0xDF, 0x04, 0x01, 0,
     {{kImmune, 0x01}, {kXLo, 0xFC}, {kXHi, 0x00}}},
    {"grate removed", kGrate, kM1X0, 0, 0, 0x20, 0x10, 0x01, 0,
     {{kImmune, 0x01}, {kState, 0x00}, {kXLo, 0x08}}},
    {"gem pull borrows below zero", kGemPull, kM1X1, 0, 0, 0, 0x03, 0x00, 0,
     {{kImmune, 0x01}, {kXLo, 0xFB}, {kXHi, 0xFF}}},
};

void set_up(GameFixture &f, const Case &c) {
  f.set_width(c.w);
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.wram8(kImmune, c.immune);
  f.wram8(kImmune + 1, 0x00);
  f.wram8(kState, 0x09);
  f.wram8(kFacing + 1, 0x5A);
  f.wram8(0x7EF34C, c.inventory);
  f.wram8(0x7EF2D8, c.area);
  f.wram8(kXLo, c.x_lo);
  f.wram8(kXHi, c.x_hi);
  f.wram8(0x7E0043, c.right);
}

void image(GameFixture &fx) {
  fx.code(0x06EAD1, "LDY $0043\nRTS\n");
  fx.code(0x1AFF00, "RTL\n");
  fx.code(kIgnore, kCode);
}

TEST(ProjectileImmunityInitialisers, SetUpTheSlot) {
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

TEST(ProjectileImmunityInitialisers, GemPullCarry) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, kRowCount);
  set_up(fx, kCases.back());
  fx.call(kGemPull, kM1X1);
  EXPECT_EQ(fx.cpu().c, 0);
  EXPECT_EQ(fx.cpu().A & 0xFF, 0xFF);
}

TEST(ProjectileImmunityInitialisers, MatchTheInterpreter) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, kRowCount);
  for (const Case &c : kCases) {
    const auto prepare = [&c](GameFixture &f) { set_up(f, c); };
    EXPECT_EQ(fx.compare_with_interpreter(c.routine, c.w, prepare), "") << c.what;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
  }
}

// With a 16-bit accumulator the grove animal writes a zero high byte and runs
// on into $8BB2 in the interpreter (here a stand-in that marks $0040).
TEST(ProjectileImmunityInitialisers, GroveAnimalAt16BitsRunsOnInTheInterpreter) {
  GameFixture fx;
  fx.code(0x06EAD1, "LDY $0043\nRTS\n");
  fx.code(kAnimal, "JSR $EAD1\nTYA\nSTA $0DE0,X\n.a16\nLDA #$1234\nSTA $0040\nRTS\n");
  const Case c{"grove animal, 16-bit A", kAnimal, kM0X1, 0, 0, 0, 0, 0, 1, {}};
  fx.start(kRows, kRowCount);
  set_up(fx, c);
  fx.call(kAnimal, kM0X1);
  fx.expect_wram_changes({{0x7E0040, 0x34}, {0x7E0041, 0x12}, {kFacing, 0x01}, {kFacing + 1, 0x00}});
  const auto prepare = [&c](GameFixture &f) { set_up(f, c); };
  EXPECT_EQ(fx.compare_with_interpreter(kAnimal, kM0X1, prepare), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

}  // namespace
