// The walking animation: the facing from the movement bits (vertical first,
// the held facing and the doorway axis on a diagonal), the 6-, 4- and 8-step
// cycles with their threshold rows, the ice and platform rules, the swimming
// facing and the dash brackets. Natively and against the interpreter running
// the same instructions.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/walk_animation_code.h"

int bank_07_E69D_M1X1(CpuState *cpu);
int Ruza_HandleMovingAnimation_FullLongEntry_M1X1(CpuState *cpu);
int Ruza_HandleMovingAnimation_StartWithDash_M1X1(CpuState *cpu);
int Ruza_HandleMovingAnimationSwimming_M1X1(CpuState *cpu);
int Ruza_HandleMovingAnimation_Dash_M1X1(CpuState *cpu);

namespace {

using Via = GameFixture::Via;

constexpr uint32_t kDown = 0x07E69D, kFull = 0x07E6A6, kStep = 0x07E704;

const DispatchEntry kRows[] = {
    {kDown, {nullptr, nullptr, nullptr, bank_07_E69D_M1X1}, 0},
    {kFull, {nullptr, nullptr, nullptr, Ruza_HandleMovingAnimation_FullLongEntry_M1X1}, 0},
    {kStep, {nullptr, nullptr, nullptr, Ruza_HandleMovingAnimation_StartWithDash_M1X1}, 0},
    {0x07E7FA, {nullptr, nullptr, nullptr, Ruza_HandleMovingAnimationSwimming_M1X1}, 0},
    {0x07E88F, {nullptr, nullptr, nullptr, Ruza_HandleMovingAnimation_Dash_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// Invented tables. Facing masks (up, down, left, right).
const std::vector<uint8_t> kFacingMasks = {0x08, 0x04, 0x02, 0x01};
// 6/4-step thresholds: rows 0-3, 4-7, the fixed index $0C.
const std::vector<uint8_t> kShortThresholds = {3, 4, 5, 6, 7, 8, 9, 10,
                                               0, 0, 0, 0, 2, 0, 0, 0};
// 8-step thresholds at $07:E685 (24 bytes; index 24 reads $07:E69D, the code).
const std::vector<uint8_t> kLongThresholds = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                              13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
// Dash: 8-step thresholds at stride 8, 6-step thresholds, bracket bounds.
const std::vector<uint8_t> kDashLong = {2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 4,
                                        0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 6, 0,
                                        0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 8};
const std::vector<uint8_t> kDashShort = {9, 10, 11, 12, 13, 14, 15};
const std::vector<uint8_t> kDashBounds = {0x40, 0x30, 0x20, 0x18, 0x10, 0x08, 0x04};

class WalkAnimation : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.rom().put_bytes(0x07E671, kFacingMasks);
    fx_.rom().put_bytes(0x07E675, kShortThresholds);
    fx_.rom().put_bytes(0x07E685, kLongThresholds);
    fx_.rom().put_bytes(0x07E842, kDashLong);
    fx_.rom().put_bytes(0x07E87A, kDashShort);
    fx_.rom().put_bytes(0x07E881, kDashBounds);
    fx_.code(0x07E69D, kWalkAnimationSource);
    fx_.code(0x07E88F, kDashAnimationSource);
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(WalkAnimation, SourceLiesAtItsAddresses) {
  Asm816 a(0x07E69D);
  ASSERT_TRUE(a.assemble(kWalkAnimationSource) && a.finish()) << a.error();
  for (const auto &[label, at] :
       std::vector<std::pair<const char *, uint32_t>>{{"e6a6", 0x07E6A6}, {"e6a9", 0x07E6A9},
                                                      {"e6af", 0x07E6AF}, {"e6b2", 0x07E6B2},
                                                      {"e6b9", 0x07E6B9}, {"e6c5", 0x07E6C5},
                                                      {"e704", 0x07E704}, {"e707", 0x07E707},
                                                      {"e70c", 0x07E70C}, {"e70f", 0x07E70F},
                                                      {"e730", 0x07E730}, {"e739", 0x07E739},
                                                      {"e765", 0x07E765}, {"e791", 0x07E791},
                                                      {"e7ce", 0x07E7CE}, {"e7fa", 0x07E7FA},
                                                      {"e842", 0x07E842}})
    EXPECT_EQ(a.label(label), at) << label;
  Asm816 b(0x07E88F);
  ASSERT_TRUE(b.assemble(kDashAnimationSource) && b.finish()) << b.error();
  EXPECT_EQ(b.label("e8f0"), 0x07E8F0u);
}

TEST_F(WalkAnimation, EveryPathMatchesTheInterpreter) {
  struct Case {
    const char *what;
    std::function<void(GameFixture &)> extra;
  };
  const std::vector<Case> cases = {
      {"walk down-right", [](GameFixture &f) { f.wram8(0x7E0026, 0x05); }},
      {"walk left, step 8 ends", [](GameFixture &f) {
         f.wram8(0x7E0026, 0x02);
         f.wram8(0x7E002E, 8);
         f.wram8(0x7E002D, 20);
       }},
      {"nothing to animate", [](GameFixture &f) { f.wram8(0x7E0026, 0); }},
      {"diagonal, facing held", [](GameFixture &f) {
         f.wram8(0x7E0026, 0x06);
         f.wram8(0x7E006A, 1);
         f.wram8(0x7E002F, 4);
       }},
      {"diagonal, doorway axis 2", [](GameFixture &f) {
         f.wram8(0x7E0026, 0x09);
         f.wram8(0x7E006A, 1);
         f.wram8(0x7E006C, 2);
       }},
      {"facing locked", [](GameFixture &f) {
         f.wram8(0x7E0026, 0x08);
         f.wram8(0x7E0050, 1);
         f.wram8(0x7E002F, 6);
       }},
      {"ice, buttons held", [](GameFixture &f) {
         f.wram8(0x7E0026, 0x01);
         f.wram8(0x7E034A, 1);
         f.wram8(0x7E0340, 0x04);
         f.wram8(0x7E00F0, 0x04);
         f.wram8(0x7E002E, 8);
       }},
      {"ice, no button", [](GameFixture &f) {
         f.wram8(0x7E0026, 0x01);
         f.wram8(0x7E034A, 1);
         f.wram8(0x7E002E, 3);
       }},
      {"speed 6 on ice, step 8", [](GameFixture &f) {
         f.wram8(0x7E0026, 0x01);
         f.wram8(0x7E005E, 6);
         f.wram8(0x7E034A, 2);
         f.wram8(0x7E002E, 8);
       }},
      {"bunny, 4-step", [](GameFixture &f) {
         f.wram8(0x7E0026, 0x04);
         f.wram8(0x7E005D, 0x17);
         f.wram8(0x7E002E, 3);
         f.wram8(0x7E002D, 0x0F);
       }},
      {"spiral stairs", [](GameFixture &f) {
         f.wram8(0x7E0026, 0x08);
         f.wram8(0x7E0011, 0x0E);
         f.wram8(0x7E002E, 5);
         f.wram8(0x7E002D, 2);
       }},
      {"submodule $12", [](GameFixture &f) {
         f.wram8(0x7E0026, 0x08);
         f.wram8(0x7E0011, 0x12);
         f.wram8(0x7E002D, 1);
       }},
      {"carrying", [](GameFixture &f) {
         f.wram8(0x7E0026, 0x02);
         f.wram8(0x7E0308, 0x80);
         f.wram8(0x7E002E, 7);
       }},
      {"pushing", [](GameFixture &f) {
         f.wram8(0x7E0026, 0x02);
         f.wram8(0x7E0048, 0x04);
         f.wram8(0x7E002D, 1);
       }},
      {"special ground, platform", [](GameFixture &f) {
         f.wram8(0x7E0026, 0x02);
         f.wram8(0x7E0351, 1);
         f.wram8(0x7E02F5, 2);
         f.wram8(0x7E002E, 2);
       }},
      {"sword charged", [](GameFixture &f) {
         f.wram8(0x7E0026, 0x01);
         f.wram8(0x7E003C, 1);
         f.wram8(0x7E002D, 0xFF);
       }},
      {"8-step on a platform", [](GameFixture &f) {
         f.wram8(0x7E0026, 0x01);
         f.wram8(0x7E02F5, 2);
         f.wram8(0x7E002E, 4);
       }},
      {"swimming", [](GameFixture &f) {
         f.wram8(0x7E005D, 4);
         f.wram8(0x7E0340, 0x0C);
       }},
      {"swimming, diagonal held", [](GameFixture &f) {
         f.wram8(0x7E005D, 4);
         f.wram8(0x7E0340, 0x05);
         f.wram8(0x7E006A, 1);
         f.wram8(0x7E002F, 2);
       }},
      {"swimming, still", [](GameFixture &f) { f.wram8(0x7E005D, 4); }},
      {"dash, countdown 0", [](GameFixture &f) {
         f.wram8(0x7E0026, 0x04);
         f.wram8(0x7E0372, 1);
         f.wram8(0x7E002E, 8);
         f.wram8(0x7E002D, 8);
       }},
      {"dash, bracket 3", [](GameFixture &f) {
         f.wram8(0x7E0026, 0x04);
         f.wram8(0x7E0372, 1);
         f.wram8(0x7E0374, 0x17);
       }},
      {"dash, above every bound", [](GameFixture &f) {
         f.wram8(0x7E0026, 0x04);
         f.wram8(0x7E0372, 1);
         f.wram8(0x7E0374, 0x80);
         f.wram8(0x7E003C, 9);
         f.wram8(0x7E002E, 7);
         f.wram8(0x7E002D, 8);
       }},
  };
  for (const Case &c : cases) {
    for (const uint32_t entry : {kDown, kFull, kStep}) {
      const auto set_up = [&c](GameFixture &f) {
        f.wram8(0x7E002F, 2);
        c.extra(f);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(entry, kM1X1, set_up, Via::Jsl), "")
          << c.what << " @" << std::hex << entry;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.what;
    }
  }
}

TEST_F(WalkAnimation, FacingFromTheMovementBits) {
  struct Case {
    uint8_t dirs, diagonal, axis, facing_before, facing;
  };
  const Case cases[] = {
      {0x0C, 0, 0, 6, 2}, {0x03, 0, 0, 0, 6}, {0x0F, 0, 0, 0, 2}, {0x08, 0, 0, 2, 0},
      {0x02, 0, 0, 0, 4},
      // The doorway axis alone decides, whatever the bits hold.
      {0x03, 1, 1, 6, 0}, {0x0C, 1, 2, 0, 4}, {0x05, 1, 2, 0, 6},
      // The held facing stays; a facing no longer held is recomputed.
      {0x06, 1, 0, 4, 4}, {0x06, 1, 0, 6, 2},
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0026, c.dirs);
    fx_.wram8(0x7E006A, c.diagonal);
    fx_.wram8(0x7E006C, c.axis);
    fx_.wram8(0x7E002F, c.facing_before);
    fx_.call(kFull, kM1X1, Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E002F), c.facing) << int(c.dirs) << " " << int(c.axis);
  }
}

TEST_F(WalkAnimation, NothingToAnimateWritesNothing) {
  fx_.call(kFull, kM1X1, Via::Jsl);
  fx_.expect_wram_changes({});
  // The step-only entry still advances.
  fx_.wram8(0x7E002E, 1);
  fx_.wram8(0x7E002D, 1);
  fx_.call(kStep, kM1X1, Via::Jsl);
  // 8-step, row 0: threshold at index 1 is 2; the delay reaches it.
  fx_.expect_wram_changes({{0x7E0000, 2}, {0x7E002D, 0}, {0x7E002E, 2}});
}

TEST_F(WalkAnimation, StepAdvanceByCycle) {
  struct Case {
    const char *what;
    std::function<void(GameFixture &)> extra;
    uint8_t step, delay, step_after, delay_after;
  };
  const Case cases[] = {
      {"8-step below threshold", [](GameFixture &) {}, 3, 1, 3, 2},
      {"8-step advances", [](GameFixture &) {}, 3, 3, 4, 0},
      {"8-step wraps to 1", [](GameFixture &) {}, 8, 8, 1, 0},
      {"8-step platform holds", [](GameFixture &f) { f.wram8(0x7E02F5, 2); }, 8, 8, 8, 8},
      {"8-step speed 6 and ice: index 24", [](GameFixture &f) {
         f.wram8(0x7E005E, 6);
         f.wram8(0x7E034A, 1);
       }, 8, 0x8A, 1, 0},  // the byte at $07:E69D is PHB ($8B)
      {"6-step reset above limit", [](GameFixture &f) { f.wram8(0x7E003C, 1); }, 7, 5, 0, 5},
      {"6-step wraps to 0", [](GameFixture &f) { f.wram8(0x7E003C, 1); }, 5, 7, 0, 0},
      {"6-step platform resets", [](GameFixture &f) {
         f.wram8(0x7E003C, 1);
         f.wram8(0x7E02F5, 2);
       }, 2, 5, 0, 5},
      {"4-step wraps to 0", [](GameFixture &f) { f.wram8(0x7E005D, 0x17); }, 3, 7, 0, 0},
      {"4-step resets 4", [](GameFixture &f) { f.wram8(0x7E005D, 0x17); }, 4, 1, 0, 1},
      {"delay $FF wraps", [](GameFixture &f) { f.wram8(0x7E003C, 1); }, 1, 0xFF, 1, 0},
      {"ice, no button", [](GameFixture &f) { f.wram8(0x7E034A, 1); }, 5, 4, 0, 4},
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0026, 0x08);  // facing up: row 0
    c.extra(fx_);
    fx_.wram8(0x7E002E, c.step);
    fx_.wram8(0x7E002D, c.delay);
    fx_.call(kFull, kM1X1, Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E002E), c.step_after) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E002D), c.delay_after) << c.what;
  }
}

TEST_F(WalkAnimation, DashBrackets) {
  struct Case {
    uint8_t countdown, sword, threshold;
  };
  // Bracket 6 for 0; first X from 6 down whose bound exceeds the countdown.
  const Case cases[] = {{0x00, 0, 8}, {0x03, 0, 8}, {0x05, 0, 7}, {0x17, 0, 5},
                        {0x40, 0, 2}, {0x00, 9, 15}, {0x11, 9, 12}};
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0026, 0x01);
    fx_.wram8(0x7E0372, 1);
    fx_.wram8(0x7E0374, c.countdown);
    fx_.wram8(0x7E003C, c.sword);
    fx_.wram8(0x7E02F5, 2);  // not looked at by the dash
    fx_.call(kFull, kM1X1, Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E0000), c.threshold) << int(c.countdown);
  }
}

TEST_F(WalkAnimation, DownEntrySetsTheMovementBits) {
  fx_.wram8(0x7E002F, 6);
  fx_.call(kDown, kM1X1, Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E0026), 0x04);
  EXPECT_EQ(fx_.wram8(0x7E002F), 2);
}

}  // namespace
