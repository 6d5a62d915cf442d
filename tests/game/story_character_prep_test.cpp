// Story character initialisers: the sage's room test, Dedi's area-flag test
// (the area read in the index width), the locksmith's follower and progress
// states, and the sick kid's state, in both index widths.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int SpritePrep_Sage_M1X0(CpuState *cpu);
int SpritePrep_Sage_M1X1(CpuState *cpu);
int SpritePrep_Dedi_M1X0(CpuState *cpu);
int SpritePrep_Dedi_M1X1(CpuState *cpu);
int SpritePrep_Locksmith_M1X0(CpuState *cpu);
int SpritePrep_Locksmith_M1X1(CpuState *cpu);
int SpritePrep_SickKid_M1X0(CpuState *cpu);
int SpritePrep_SickKid_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kSage = 0x068CDE, kDedi = 0x068D46, kLocksmith = 0x068D59,
                   kSickKid = 0x068D7F;

const DispatchEntry kRows[] = {
    {kSage, {nullptr, nullptr, SpritePrep_Sage_M1X0, SpritePrep_Sage_M1X1}, 0},
    {kDedi, {nullptr, nullptr, SpritePrep_Dedi_M1X0, SpritePrep_Dedi_M1X1}, 0},
    {kLocksmith, {nullptr, nullptr, SpritePrep_Locksmith_M1X0, SpritePrep_Locksmith_M1X1}, 0},
    {kSickKid, {nullptr, nullptr, SpritePrep_SickKid_M1X0, SpritePrep_SickKid_M1X1}, 0},
};

void image(GameFixture &fx) {
  fx.code(kSage,
          "INC $0BA0,X\nLDA $A0\nCMP #$0A\nBNE done\nINC $0E80,X\nLDA #$0B\nSTA $0F50,X\n"
          "done: RTS\n");
  fx.code(kDedi,
          "INC $0BA0,X\nPHX\nLDX $8A\nLDA $7EF280,X\nPLX\nAND #$20\nBEQ done\nSTZ $0DD0,X\n"
          "done: RTS\n");
  fx.code(kLocksmith,
          "INC $0BA0,X\nLDA $7EF3CC\nCMP #$09\nBNE along\nSTZ $0DD0,X\nRTS\n"
          "along: CMP #$0C\nBNE progress\nLDA #$02\nSTA $0D80,X\n"
          "progress: LDA $7EF3C9\nAND #$10\nBEQ done\nLDA #$04\nSTA $0D80,X\ndone: RTS\n");
  fx.code(kSickKid,
          "LDA $7EF34D\nBEQ proof\nLDA #$03\nSTA $0D80,X\nproof: INC $0BA0,X\nRTS\n");
}

constexpr uint8_t kSlot = 7;
constexpr uint32_t kIgnore = 0x7E0BA0 + kSlot, kAnim = 0x7E0E80 + kSlot,
                   kAttr = 0x7E0F50 + kSlot, kState = 0x7E0DD0 + kSlot,
                   kAi = 0x7E0D80 + kSlot;

struct Case {
  const char *what;
  uint32_t routine;
  std::vector<std::pair<uint32_t, uint8_t>> input;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
};

// Every slot starts with $0BA0 = 1, state 9 and behaviour state $42.
const Case kCases[] = {
    {"sage in room $0A", kSage, {{0x7E00A0, 0x0A}, {0x7E00A1, 0x01}},
     {{kIgnore, 2}, {kAnim, 1}, {kAttr, 0x0B}}},
    {"sage elsewhere", kSage, {{0x7E00A0, 0x0B}}, {{kIgnore, 2}}},
    {"dedi, area flag bit 5 set: removed", kDedi, {{0x7E008A, 0x05}, {0x7EF285, 0x20}},
     {{kIgnore, 2}, {kState, 0}}},
    {"dedi, other bits only: stays", kDedi, {{0x7E008A, 0x05}, {0x7EF285, 0xDF}},
     {{kIgnore, 2}}},
    {"locksmith, follower 9: removed, progress not read", kLocksmith,
     {{0x7EF3CC, 0x09}, {0x7EF3C9, 0x10}}, {{kIgnore, 2}, {kState, 0}}},
    {"locksmith, follower $0C, bit clear: state 2", kLocksmith,
     {{0x7EF3CC, 0x0C}, {0x7EF3C9, 0xEF}}, {{kIgnore, 2}, {kAi, 2}}},
    {"locksmith, follower $0C, bit set: state 4", kLocksmith,
     {{0x7EF3CC, 0x0C}, {0x7EF3C9, 0x10}}, {{kIgnore, 2}, {kAi, 4}}},
    {"locksmith, other follower, bit set: state 4", kLocksmith,
     {{0x7EF3CC, 0x03}, {0x7EF3C9, 0x10}}, {{kIgnore, 2}, {kAi, 4}}},
    {"locksmith, other follower, bit clear: state kept", kLocksmith, {{0x7EF3CC, 0x03}},
     {{kIgnore, 2}}},
    {"sick kid, flag set: state 3", kSickKid, {{0x7EF34D, 0x80}}, {{kIgnore, 2}, {kAi, 3}}},
    {"sick kid, flag clear", kSickKid, {}, {{kIgnore, 2}}},
};

void set_up_slot(GameFixture &f, const Case &c, GameWidth width) {
  f.set_width(width);
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.wram8(kIgnore, 1);
  f.wram8(kState, 9);
  f.wram8(kAi, 0x42);
  for (const auto &[addr, v] : c.input) f.wram8(addr, v);
}

TEST(StoryCharacterPrep, SetUpOrRemove) {
  GameFixture fx;
  image(fx);
  for (GameWidth width : {kM1X0, kM1X1}) {
    for (const Case &c : kCases) {
      fx.start(kRows, 4);
      ASSERT_TRUE(fx.has_native(c.routine, width)) << c.what;
      set_up_slot(fx, c, width);
      fx.call(c.routine, width);
      fx.expect_wram_changes(c.changes);
      EXPECT_EQ(fx.cpu().X, kSlot) << c.what;
    }
  }
}

// With 16-bit index registers Dedi reads the area as a word: $8B = $01 moves
// the flag byte to $7E:F285 + $0100.
TEST(StoryCharacterPrep, DediReadsTheAreaWordWithWideIndex) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, 4);
  const Case c{"", kDedi, {{0x7E008A, 0x05}, {0x7E008B, 0x01}, {0x7EF385, 0x20}}, {}};
  set_up_slot(fx, c, kM1X0);
  fx.call(kDedi, kM1X0);
  fx.expect_wram_changes({{kIgnore, 2}, {kState, 0}});
  EXPECT_EQ(fx.cpu().X, kSlot);
  set_up_slot(fx, c, kM1X1);
  fx.call(kDedi, kM1X1);
  fx.expect_wram_changes({{kIgnore, 2}});
}

TEST(StoryCharacterPrep, MatchesTheInterpreter) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, 4);
  std::vector<Case> cases(std::begin(kCases), std::end(kCases));
  cases.push_back({"dedi, area word $FF05", kDedi,
                   {{0x7E008A, 0x05}, {0x7E008B, 0xFF}, {0x7F0185, 0x20}}, {}});
  for (GameWidth width : {kM1X0, kM1X1}) {
    for (const Case &c : cases) {
      const auto set_up = [&c, width](GameFixture &f) { set_up_slot(f, c, width); };
      EXPECT_EQ(fx.compare_with_interpreter(c.routine, width, set_up), "") << c.what;
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
    }
  }
}

}  // namespace
