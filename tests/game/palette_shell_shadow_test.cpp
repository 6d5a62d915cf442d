// The boss-shell filter of colours 64-71 and the warp-shadow filter, whose
// shadows each keep their own fade counter and phase between calls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/game_fixture.h"
#include "support/palette_filter_code.h"
#include "support/palette_filter_setup.h"

namespace {

using namespace palette_test;

constexpr uint32_t kShell = 0x00EC79, kShellStep = 0x00EC87, kWarpShadow = 0x00ECCA,
                   kWarpStep = 0x00ED19;
constexpr uint32_t kShadowStep = 0x7EC019, kShadowPhase = 0x7EC01F;
constexpr uint16_t kShellColours = 0x0080;
// First colour offsets of the three warp shadows (the table at $00:ECC4).
constexpr uint16_t kShadowFirst[3] = {0x0020, 0x00C0, 0x0160};

void install(GameFixture &fx) {
  install_palette_filter_code(fx);
  for (int i = 0; i < 3; i++) fx.rom().put16(0x00ECC4 + 2 * i, kShadowFirst[i]);
}

// Eight colours from offset `first`: targets with every component below 16
// (stepped below step $10 whatever the step bit) but one black target.
void fill_colours(GameFixture &fx, uint16_t first) {
  for (int i = 0; i < 8; i++) {
    fx.wram16(kTarget + first + 2 * i, i == 5 ? 0 : uint16_t(0x0C63 + i));
    fx.wram16(kWorking + first + 2 * i, uint16_t(0x1084 + 0x21 * i));
  }
  fx.wram16(kWorking + first + 16, 0x5555);  // the colour after the range
}

std::function<void(GameFixture &)> shell_state(uint16_t submoduleStep, uint16_t step,
                                               uint16_t phase) {
  return [=](GameFixture &fx) {
    fill_colours(fx, kShellColours);
    fx.wram16(0x7E00B0, submoduleStep);
    fx.wram16(kStep, step);
    fx.wram16(kPhase, phase);
    fx.wram16(0x7E0027, 0xFFFF);
    fx.wram8(0x7E0015, 0xFE);
    fx.wram8(0x7E001D, 0x10);
    fx.cpu().DB = 0x12;
    fx.cpu().A = 0x1234;
    fx.cpu().X = 0x0066;
    fx.cpu().Y = 0x0077;
  };
}

// Shadow slots: 0 at step 5 of phase 0, 1 at step 30 of phase 2, 2 at step 0
// of phase 0; the global counters hold something else.
std::function<void(GameFixture &)> shadow_state(uint16_t index) {
  return [=](GameFixture &fx) {
    const uint16_t steps[3] = {5, 30, 0}, phases[3] = {0, 2, 0};
    for (int i = 0; i < 3; i++) {
      fill_colours(fx, kShadowFirst[i]);
      fx.wram16(kShadowStep + 2 * i, steps[i]);
      fx.wram16(kShadowPhase + 2 * i, phases[i]);
    }
    fx.wram16(kStep, 0x0013);
    fx.wram16(kPhase, 0x0002);
    fx.wram16(0x7E0000, 0xAAAA);
    fx.wram16(0x7E0002, 0xBBBB);
    fx.wram8(0x7E0015, 0x40);
    fx.cpu().DB = 0x34;
    fx.cpu().A = 0x9876;
    fx.cpu().X = index;
  };
}

std::function<void(GameFixture &)> warp_step_state(uint16_t step, uint16_t phase) {
  return [=](GameFixture &fx) {
    fill_colours(fx, 0x0100);
    fx.wram16(0x7E0000, 0x0100);
    fx.wram16(0x7E0002, 0x0110);
    fx.wram16(kStep, step);
    fx.wram16(kPhase, phase);
    fx.cpu().DB = 0x56;
  };
}

struct Case {
  const char *name;
  uint32_t pc24;
  GameWidth width;
  std::function<void(GameFixture &)> setUp;
  GameFixture::Via via = GameFixture::Via::Jsl;
};
void PrintTo(const Case &c, std::ostream *os) {
  *os << c.name;
}

const Case kCases[] = {
    {"ShellInitM1X1", kShell, kM1X1, shell_state(0, 9, 2)},
    {"ShellInitM0X1", kShell, kM0X1, shell_state(0, 9, 2)},
    {"ShellWordTestM0X1", kShell, kM0X1, shell_state(0x0100, 4, 0)},
    {"ShellByteTestM1X1", kShell, kM1X1, shell_state(0x0100, 4, 0)},
    {"ShellTwoStepsM1X1", kShell, kM1X1, shell_state(1, 0, 0)},
    {"ShellAcrossTheHalvesM0X1", kShell, kM0X1, shell_state(1, 0x0F, 2)},
    {"ShellPassEndsM1X1", kShell, kM1X1, shell_state(1, 30, 0)},
    {"ShellPassEndsM0X1", kShell, kM0X1, shell_state(1, 30, 2)},
    {"ShellOddCounterM1X1", kShell, kM1X1, shell_state(1, 29, 0)},
    {"ShellStepM0X1", kShellStep, kM0X1, shell_state(1, 0x10, 2)},
    {"ShellStepM1X1", kShellStep, kM1X1, shell_state(1, 30, 0)},
    {"ShadowZeroM1X1", kWarpShadow, kM1X1, shadow_state(0)},
    {"ShadowOneM1X1", kWarpShadow, kM1X1, shadow_state(1)},
    {"ShadowTwoM0X1", kWarpShadow, kM0X1, shadow_state(2)},
    {"ShadowOneM0X1", kWarpShadow, kM0X1, shadow_state(1)},
    {"WarpStep", kWarpStep, kM0X0, warp_step_state(0x0F, 0), GameFixture::Via::Jsr},
    {"WarpStepEndsThePass", kWarpStep, kM0X0, warp_step_state(0x1E, 2), GameFixture::Via::Jsr},
};

class ShellShadowDifferential : public ::testing::TestWithParam<Case> {};

TEST_P(ShellShadowDifferential, NativeMatchesTheInterpreter) {
  const Case &c = GetParam();
  GameFixture fx;
  install(fx);
  expect_matches_interpreter(fx, c.pc24, c.width, c.setUp, c.via);
}

INSTANTIATE_TEST_SUITE_P(Table, ShellShadowDifferential, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &i) {
                           return std::string(i.param.name);
                         });

// ---------------------------------------------------------------------------
// The shell.

TEST(ShellFilter, FirstCallCopiesTheEightColoursAndTakesNoStep) {
  for (GameWidth width : {kM1X1, kM0X1}) {
    SCOPED_TRACE(int(width));
    GameFixture fx;
    install(fx);
    fx.start();
    WramWrites w;
    for (int i = 0; i < 8; i++) {
      fx.wram16(kTarget + kShellColours + 2 * i, uint16_t(0x0101 * (i + 1)));
      fx.wram16(kWorking + kShellColours + 2 * i, 0x7FFF);
      w.word(kWorking + kShellColours + 2 * i, uint16_t(0x0101 * (i + 1)));
    }
    fx.wram16(kTarget + kShellColours + 16, 0x1234);  // colour 72 is not copied
    fx.wram16(kStep, 0x0011);
    w.word(kStep, 0);
    fx.wram16(kPhase, 0x0002);
    w.word(kPhase, 0);
    fx.wram8(0x7E0015, 0xFF);
    w.byte(0x7E0015, 0x00);
    w.byte(0x7E00B0, 0x01);
    const auto expected = w.changes(fx);
    fx.call(kShell, width, GameFixture::Via::Jsl);
    fx.expect_wram_changes(expected);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
  }
}

// The 16-bit accumulator variant tests the word $B0-$B1.
TEST(ShellFilter, WideAccumulatorCountsAHighByteAsStarted) {
  for (GameWidth width : {kM1X1, kM0X1}) {
    SCOPED_TRACE(int(width));
    GameFixture fx;
    install(fx);
    fx.start();
    fill_colours(fx, kShellColours);
    fx.wram16(0x7E00B0, 0x0100);
    fx.wram16(kStep, 4);
    fx.call(kShell, width, GameFixture::Via::Jsl);
    EXPECT_EQ(fx.wram16(kStep), width == kM0X1 ? 6 : 0);
    EXPECT_EQ(fx.wram16(0x7E00B0), width == kM0X1 ? 0x0100 : 0x0101);
  }
}

TEST(ShellFilter, EachCallTakesTwoStepsAndThePassEndClearsTheSubScreen) {
  struct {
    uint16_t step, phase, endStep, endPhase, recoil;
    bool subScreenCleared;
    uint8_t flag;
  } cases[] = {
      {0, 0, 2, 0, 0xFFFF, false, 2},
      {30, 0, 0, 2, 0x0000, true, 1},
      {30, 2, 0, 0, 0xFFFF, true, 1},
      // An odd counter reaches $1F on the second step: the pass ends inside
      // the second step and the sub screen is left alone.
      {29, 0, 0, 2, 0x0000, false, 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << " phase " << c.phase);
    GameFixture fx;
    install(fx);
    fx.start();
    fill_colours(fx, kShellColours);
    fx.wram8(0x7E00B0, 3);
    fx.wram16(kStep, c.step);
    fx.wram16(kPhase, c.phase);
    fx.wram16(0x7E0027, 0xFFFF);
    fx.wram8(0x7E001D, 0x10);
    fx.call(kShell, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx.wram16(kStep), c.endStep);
    EXPECT_EQ(fx.wram16(kPhase), c.endPhase);
    EXPECT_EQ(fx.wram16(0x7E0027), c.recoil);
    EXPECT_EQ(fx.wram8(0x7E001D), c.subScreenCleared ? 0x00 : 0x10);
    EXPECT_EQ(fx.wram8(0x7E0015), c.flag);
    EXPECT_EQ(fx.wram8(0x7E00B0), 3);
    EXPECT_EQ(fx.wram16(0x7E000E), kShellColours + 16);
  }
}

TEST(ShellFilter, StepsMoveOnlyColours64To71) {
  GameFixture fx;
  install(fx);
  fx.start();
  fill_colours(fx, kShellColours);
  fx.wram16(kWorking + kShellColours - 2, 0x0001);
  fx.wram16(kTarget + kShellColours - 2, 0x0C63);
  fx.wram8(0x7E00B0, 1);
  fx.call(kShell, kM1X1, GameFixture::Via::Jsl);  // steps 0 and 1, phase 0
  for (int i = 0; i < 8; i++) {
    const uint16_t before = uint16_t(0x1084 + 0x21 * i);
    EXPECT_EQ(fx.wram16(kWorking + kShellColours + 2 * i), i == 5 ? before : before + 2 * kStepUp)
        << i;
  }
  EXPECT_EQ(fx.wram16(kWorking + kShellColours - 2), 0x0001);
  EXPECT_EQ(fx.wram16(kWorking + kShellColours + 16), 0x5555);
  EXPECT_EQ(fx.wram16(0x7E000C), step_bit(1));
  EXPECT_EQ(fx.wram16(0x7E00B7), 0xE88C);
}

// ---------------------------------------------------------------------------
// The warp shadows.

// The shadow's own slots drive the fade; the other slots stay; the global
// counters end with the processed shadow's values.
TEST(WarpShadow, EachShadowFadesFromItsOwnSlots) {
  struct {
    uint16_t index;
    uint16_t endStep, endPhase;
    int steps;  // below step $10, phase 0: each step adds a unit to every component
  } cases[] = {{0, 7, 0, 2}, {1, 0, 0, 1}, {2, 2, 0, 2}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.index);
    GameFixture fx;
    install(fx);
    fx.start();
    shadow_state(c.index)(fx);
    fx.set_width(kM1X1);
    fx.cpu().X = c.index;
    fx.call(kWarpShadow, kM1X1, GameFixture::Via::Jsl);
    const uint16_t steps[3] = {5, 30, 0}, phases[3] = {0, 2, 0};
    for (int i = 0; i < 3; i++) {
      const bool own = i == c.index;
      EXPECT_EQ(fx.wram16(kShadowStep + 2 * i), own ? c.endStep : steps[i]) << i;
      EXPECT_EQ(fx.wram16(kShadowPhase + 2 * i), own ? c.endPhase : phases[i]) << i;
      const uint16_t first = kShadowFirst[i];
      const uint16_t colour0 = fx.wram16(kWorking + first);
      if (own && c.index != 1) {
        EXPECT_EQ(colour0, uint16_t(0x1084 + c.steps * kStepUp));
      } else if (!own) {
        EXPECT_EQ(colour0, 0x1084) << i;
      }
      EXPECT_EQ(fx.wram16(kWorking + first + 16), 0x5555) << i;
    }
    EXPECT_EQ(fx.wram16(kStep), c.endStep);
    EXPECT_EQ(fx.wram16(kPhase), c.endPhase);
    EXPECT_EQ(fx.wram16(0x7E0000), kShadowFirst[c.index]);
    EXPECT_EQ(fx.wram16(0x7E0002), kShadowFirst[c.index] + 16);
    EXPECT_EQ(fx.wram8(0x7E0015), 0x41) << "raised once per call";
    EXPECT_EQ(fx.cpu().X, c.index);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
    EXPECT_EQ(fx.cpu().DB, 0x34);
  }
}

// Entered with 16-bit index registers the filter still handles shadow X (its
// low byte), leaves the stack as it found it and returns with 8-bit registers.
TEST(WarpShadow, WideIndexEntriesKeepTheStackBalanced) {
  std::vector<std::pair<uint32_t, uint8_t>> narrowChanges;
  {
    GameFixture narrow;
    install(narrow);
    narrow.start();
    shadow_state(2)(narrow);
    narrow.set_width(kM1X1);
    narrow.cpu().X = 2;
    narrow.call(kWarpShadow, kM1X1, GameFixture::Via::Jsl);
    narrowChanges = narrow.wram_changes();
  }
  for (GameWidth width : {kM0X0, kM1X0}) {
    SCOPED_TRACE(int(width));
    GameFixture wide;
    install(wide);
    wide.start();
    shadow_state(2)(wide);
    ASSERT_TRUE(wide.has_native(kWarpShadow, width));
    wide.set_width(width);
    wide.cpu().X = 0x0002;
    wide.call(kWarpShadow, width, GameFixture::Via::Jsl);  // checks S and the name stack
    EXPECT_EQ(wide.wram_changes(), narrowChanges);
    EXPECT_EQ(wide.cpu().X, 2);
    EXPECT_EQ(wide.cpu().m, 1);
    EXPECT_EQ(wide.cpu().x, 1);
    EXPECT_EQ(wide.cpu().DB, 0x34);
  }
}

TEST(WarpShadow, StepKeepsItsRangeWordsAndTheDataBank) {
  GameFixture fx;
  install(fx);
  fx.start();
  warp_step_state(0x1E, 2)(fx);
  fx.wram8(0x7E0015, 0x09);
  fx.wram16(0x7E0027, 0x0005);
  fx.set_width(kM0X0);
  fx.call(kWarpStep, kM0X0);
  EXPECT_EQ(fx.wram16(0x7E0000), 0x0100);
  EXPECT_EQ(fx.wram16(0x7E0002), 0x0110);
  EXPECT_EQ(fx.wram16(kStep), 0);
  EXPECT_EQ(fx.wram16(kPhase), 0);
  EXPECT_EQ(fx.wram8(0x7E0015), 0x09) << "the step itself raises no upload";
  EXPECT_EQ(fx.wram16(0x7E0027), 0x0005);
  EXPECT_EQ(fx.wram16(0x7E00B7), 0xE88E);
  EXPECT_EQ(fx.wram16(0x7E000C), step_bit(0x1E));
  EXPECT_EQ(fx.cpu().DB, 0x56);
  EXPECT_EQ(fx.cpu().m, 0);
  EXPECT_EQ(fx.cpu().x, 0);
}

}  // namespace
