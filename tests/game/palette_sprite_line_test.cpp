// The sprite-line palette filters of sprite palette line 5 (colours 208-215):
// the wishing-pond and crystal starts, the restore, and the two-step fade with
// its single step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/palette_filter_code.h"
#include "support/palette_filter_setup.h"

namespace {

using namespace palette_test;

constexpr uint32_t kWishPonds = 0x00EBC5, kCrystal = 0x00EBCF, kInner = 0x00EBD3,
                   kRestoreSP5F = 0x00EBF2, kSP5F = 0x00EC0D, kLineStep = 0x00EC17;
constexpr uint32_t kLine = 0x01A0;  // byte offset of colour 208

TEST(PaletteFilterCode, AssembledLayoutsMatchTheBlockAddresses) {
  struct {
    const char *text;
    uint32_t origin;
    std::vector<const char *> labels;
  } sources[] = {
      {kSpriteLineShellSource, 0x00EBC5, {"ebcf", "ebd3", "ebda", "ebe2", "ebf2", "ebf6", "ec02",
                                          "ec0c", "ec0d", "ec11", "ec17", "ec25", "ec27", "ec54",
                                          "ec58", "ec64", "ec76", "ec79", "ec81", "ec87", "ec95",
                                          "ec97", "ecc4", "ecca", "ecf1", "ecf7", "ecfa", "ed19",
                                          "ed25", "ed27", "ed54", "ed69", "ed7b", "ed7c"}},
      {kWhiteFlashSource, 0x00EE78, {"ee7f", "eea5", "eec2", "eed5", "eee4", "eef1", "eefc",
                                     "ef01", "ef0a", "ef13", "ef15", "ef1e", "ef27", "ef35",
                                     "ef43", "ef51", "ef53", "ef56", "ef64", "ef77", "ef87",
                                     "ef89", "ef8a", "ef95", "ef97"}},
  };
  for (const auto &s : sources) {
    Asm816 a(s.origin);
    ASSERT_TRUE(a.assemble(s.text) && a.finish()) << a.error();
    for (const char *label : s.labels)
      EXPECT_EQ(a.label(label), strtoul(label, nullptr, 16)) << label;
  }
}

// Colours 208-215: targets with small and large components and one black
// target (skipped by the colour step); the neighbours must stay as they are.
void fill_sprite_line(GameFixture &fx) {
  const uint16_t targets[8] = {0x0C63, 0x7FFF, 0x0000, 0x4210, 0x03E0, 0x001F, 0x5294, 0x0421};
  const uint16_t working[8] = {0x1084, 0x0000, 0x7FFF, 0x2108, 0x0123, 0x4567, 0x7C00, 0x0421};
  for (int i = 0; i < 8; i++) {
    fx.wram16(kTarget + kLine + 2 * i, targets[i]);
    fx.wram16(kWorking + kLine + 2 * i, working[i]);
  }
  fx.wram16(kTarget + kLine - 2, 0x1111);
  fx.wram16(kWorking + kLine - 2, 0x2222);
  fx.wram16(kTarget + kLine + 16, 0x3333);
  fx.wram16(kWorking + kLine + 16, 0x4444);
}

std::function<void(GameFixture &)> filter_state(uint16_t step, uint16_t phase) {
  return [=](GameFixture &fx) {
    fill_sprite_line(fx);
    fx.wram16(kStep, step);
    fx.wram16(kPhase, phase);
    fx.wram16(0x7E0027, 0xFFFF);
    fx.wram8(0x7E0015, 0xFF);
    fx.wram8(0x7E001D, 0x13);
    fx.wram8(0x7E009A, 0x21);
    fx.cpu().DB = 0x12;
    fx.cpu().A = 0xA5C3;
    fx.cpu().X = 0x0057;
    fx.cpu().Y = 0x0031;
  };
}

struct Case {
  const char *name;
  uint32_t pc24;
  GameWidth width;
  std::function<void(GameFixture &)> setUp;
};
void PrintTo(const Case &c, std::ostream *os) {
  *os << c.name;
}

const Case kCases[] = {
    {"WishPondsM1X1", kWishPonds, kM1X1, filter_state(5, 0)},
    {"CrystalM1X1", kCrystal, kM1X1, filter_state(5, 0)},
    {"InnerM0X1", kInner, kM0X1, filter_state(5, 0)},
    {"InnerM1X1", kInner, kM1X1, filter_state(5, 0)},
    {"RestoreM0X1", kRestoreSP5F, kM0X1, filter_state(5, 0)},
    {"RestoreM1X1", kRestoreSP5F, kM1X1, filter_state(5, 0)},
    {"TwoStepsM0X0", kSP5F, kM0X0, filter_state(0, 2)},
    {"TwoStepsM0X1", kSP5F, kM0X1, filter_state(0, 2)},
    {"TwoStepsM1X0", kSP5F, kM1X0, filter_state(0, 2)},
    {"TwoStepsM1X1", kSP5F, kM1X1, filter_state(0, 2)},
    {"AcrossTheHalvesM1X1", kSP5F, kM1X1, filter_state(0x0F, 0)},
    {"PassEndsOnTheFirstStep", kSP5F, kM0X1, filter_state(0x1E, 0)},
    {"PassEndsOnTheSecondStep", kSP5F, kM1X0, filter_state(0x1D, 0)},
    {"LowByteZeroAfterTheFirstStep", kSP5F, kM0X0, filter_state(0x00FF, 2)},
    {"StepM0X0", kLineStep, kM0X0, filter_state(0x10, 0)},
    {"StepM0X1", kLineStep, kM0X1, filter_state(0x1E, 2)},
    {"StepM1X0", kLineStep, kM1X0, filter_state(0x17, 0)},
    {"StepM1X1", kLineStep, kM1X1, filter_state(0x1E, 0)},
};

class SpriteLineDifferential : public ::testing::TestWithParam<Case> {};

TEST_P(SpriteLineDifferential, NativeMatchesTheInterpreter) {
  const Case &c = GetParam();
  GameFixture fx;
  install_palette_filter_code(fx);
  expect_matches_interpreter(fx, c.pc24, c.width, c.setUp);
}

INSTANTIATE_TEST_SUITE_P(Table, SpriteLineDifferential, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &i) {
                           return std::string(i.param.name);
                         });

// ---------------------------------------------------------------------------
// Starting and ending the filter.

class SpriteLine : public ::testing::Test {
 protected:
  void SetUp() override {
    install_palette_filter_code(fx_);
    fx_.start();
    fx_.cpu().DB = 0x12;
  }
  GameFixture fx_;
};

TEST_F(SpriteLine, WishPondsBlackensTheLineAndStartsTheFade) {
  WramWrites w;
  for (int i = 0; i < 8; i++) fx_.wram16(kWorking + kLine + 2 * i, uint16_t(0x1000 + i));
  fx_.wram16(kStep, 0x0012);
  fx_.wram16(kPhase, 0x0000);
  fx_.wram8(0x7E0015, 0xFF);
  fx_.wram8(0x7E001D, 0x11);
  fx_.wram8(0x7E009A, 0x22);
  fx_.set_width(kM1X1);
  fx_.cpu().X = 0x44;
  for (int i = 0; i < 8; i++) w.word(kWorking + kLine + 2 * i, 0);
  w.word(kStep, 0);
  w.word(kPhase, 2);
  w.byte(0x7E0015, 0x00);
  w.byte(0x7E001D, 0x02);
  w.byte(0x7E009A, 0x30);
  const auto expected = w.changes(fx_);
  fx_.call(kWishPonds, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes(expected);
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 1);
  EXPECT_EQ(fx_.cpu().DB, 0x12);
}

TEST_F(SpriteLine, CrystalLeavesTheColourMathAlone) {
  fx_.wram8(0x7E009A, 0x22);
  fx_.wram16(kWorking + kLine + 14, 0x7FFF);
  fx_.call(kCrystal, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E001D), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E009A), 0x22);
  EXPECT_EQ(fx_.wram16(kWorking + kLine + 14), 0);
  EXPECT_EQ(fx_.wram16(kPhase), 2);
  EXPECT_EQ(fx_.wram8(0x7E0015), 1);
}

// With 16-bit index registers the start has no native inner part: after its
// own block it hands the rest to the interpreter, which runs whatever is at
// $00:EBD3 in place of the routine and returns to the caller.
TEST(SpriteLineWide, WishPondsTailsIntoTheInterpreterWithWideIndexes) {
  for (uint32_t pc : {kWishPonds, kCrystal}) {
    SCOPED_TRACE(pc);
    GameFixture fx;
    fx.code(0x00EBD3, "INC $0040\nRTL");
    fx.start();
    ASSERT_TRUE(fx.has_native(pc, kM1X0));
    WramWrites w;
    fx.wram8(0x7E009A, 0x22);
    fx.set_width(kM1X0);
    fx.cpu().X = 0x1234;
    w.byte(0x7E0040, 1);
    w.byte(0x7E001D, pc == kWishPonds ? 0x02 : 0x01);
    w.byte(0x7E009A, pc == kWishPonds ? 0x30 : 0x22);
    const auto expected = w.changes(fx);
    fx.call(pc, kM1X0, GameFixture::Via::Jsl);
    fx.expect_wram_changes(expected);
    EXPECT_EQ(fx.cpu().X, 0x1234);
    EXPECT_GE(game_fixture_tier_calls(), 1u);
  }
}

TEST_F(SpriteLine, RestoreCopiesTheTargetsBackAndResetsTheScreens) {
  WramWrites w;
  for (int i = 0; i < 8; i++) {
    fx_.wram16(kTarget + kLine + 2 * i, uint16_t(0x0301 * (i + 1)));
    fx_.wram16(kWorking + kLine + 2 * i, 0);
    w.word(kWorking + kLine + 2 * i, uint16_t(0x0301 * (i + 1)));
  }
  fx_.wram16(kTarget + kLine + 16, 0x7777);  // colour 216 is not part of the line
  fx_.wram8(0x7E001D, 0x02);
  fx_.wram8(0x7E009A, 0x30);
  fx_.wram8(0x7E0015, 0x04);
  fx_.set_width(kM0X1);
  w.byte(0x7E001D, 0x00);
  w.byte(0x7E009A, 0x20);
  w.byte(0x7E0015, 0x05);
  const auto expected = w.changes(fx_);
  fx_.call(kRestoreSP5F, kM0X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes(expected);
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 1);
}

// ---------------------------------------------------------------------------
// The fade.

// One call from each counter: how many steps it takes and where the counter,
// the phase and the recoil word end. Colour 208 has target $0C63 (every
// component below 16) and starts at $1084; below step $10 the step tables move
// all three components of it by one unit in the phase's direction.
TEST(SpriteLineFade, OneCallTakesTwoStepsUnlessTheFirstEndsAPass) {
  struct {
    uint16_t step, phase;
    uint16_t endStep, endPhase, recoil;
    uint16_t colour;
    uint8_t flag;
  } cases[] = {
      {0x0000, 2, 0x0002, 2, 0xFFFF, uint16_t(0x1084 + 2 * kStepDown), 2},
      {0x0003, 0, 0x0005, 0, 0xFFFF, uint16_t(0x1084 + 2 * kStepUp), 2},
      // The first step reaches $1F: the counter restarts and the call ends
      // (colour not checked from step $10 on).
      {0x001E, 0, 0x0000, 2, 0x0000, 0, 1},
      {0x001E, 2, 0x0000, 0, 0xFFFF, 0, 1},
      // Only the low byte of the counter is tested after the first step.
      {0x00FF, 2, 0x0100, 2, 0xFFFF, 0, 1},
      {0x0100, 2, 0x0102, 2, 0xFFFF, 0, 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "step $" << std::hex << c.step << " phase " << c.phase);
    GameFixture fx;
    install_palette_filter_code(fx);
    fx.start();
    fx.wram16(kTarget + kLine, 0x0C63);
    fx.wram16(kWorking + kLine, 0x1084);
    fx.wram16(kStep, c.step);
    fx.wram16(kPhase, c.phase);
    fx.wram16(0x7E0027, 0xFFFF);
    fx.call(kSP5F, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx.wram16(kStep), c.endStep);
    EXPECT_EQ(fx.wram16(kPhase), c.endPhase);
    EXPECT_EQ(fx.wram16(0x7E0027), c.recoil);
    EXPECT_EQ(fx.wram8(0x7E0015), c.flag);
    if (c.step < 0x10) {
      EXPECT_EQ(fx.wram16(kWorking + kLine), c.colour);
    }
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
  }
}

// The inputs of the colour step: the mask half by the whole counter, the step
// bit by its low four bits, the step words by the phase.
TEST(SpriteLineFade, StepLoadsTheMaskHalfTheStepBitAndThePhaseWords) {
  struct {
    uint16_t step, phase, pointer, bit;
  } cases[] = {
      {0x000F, 0, 0xE88C, 0x8000}, {0x0010, 2, 0xE88E, 0x0001}, {0x0021, 0, 0xE88E, 0x0002}};
  for (const auto &c : cases) {
    for (GameWidth width : {kM0X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "step $" << std::hex << c.step << " width " << width);
      GameFixture fx;
      install_palette_filter_code(fx);
      fx.start();
      fill_sprite_line(fx);
      fx.cpu().DB = 0x7E;
      fx.wram16(kStep, c.step);
      fx.wram16(kPhase, c.phase);
      fx.call(kLineStep, width, GameFixture::Via::Jsl);
      EXPECT_EQ(fx.wram16(0x7E00B7), c.pointer);
      EXPECT_EQ(fx.wram16(0x7E000C), c.bit);
      EXPECT_EQ(fx.wram16(0x7E0006), kRedStep[c.phase / 2]);
      EXPECT_EQ(fx.wram16(0x7E0008), kGreenStep[c.phase / 2]);
      EXPECT_EQ(fx.wram16(0x7E000A), kBlueStep[c.phase / 2]);
      EXPECT_EQ(fx.wram16(0x7E000E), kLine + 16) << "end of the colour step's range";
      EXPECT_EQ(fx.wram16(kStep), c.step + 1);
      EXPECT_EQ(fx.cpu().DB, 0x7E);
      EXPECT_EQ(fx.cpu().m, 1);
      EXPECT_EQ(fx.cpu().x, 1);
      // The neighbours of the line are never stepped.
      EXPECT_EQ(fx.wram16(kWorking + kLine - 2), 0x2222);
      EXPECT_EQ(fx.wram16(kWorking + kLine + 16), 0x4444);
    }
  }
}

// A single step touches exactly the line's colours whose target is not black,
// the fade counters, the scratch words and the upload flag.
TEST(SpriteLineFade, OneStepChangesOnlyTheLineAndItsScratch) {
  GameFixture fx;
  install_palette_filter_code(fx);
  fx.start();
  WramWrites w;
  const uint16_t targets[8] = {0x0C63, 0x0C63, 0x0000, 0x0C63, 0x0C63, 0x0C63, 0x0C63, 0x0C63};
  for (int i = 0; i < 8; i++) {
    fx.wram16(kTarget + kLine + 2 * i, targets[i]);
    fx.wram16(kWorking + kLine + 2 * i, uint16_t(0x0100 + i));
    if (targets[i]) w.word(kWorking + kLine + 2 * i, uint16_t(0x0100 + i + kStepUp));
  }
  fx.wram16(kStep, 0x0004);
  w.word(kStep, 0x0005);
  fx.wram16(kPhase, 0);
  w.word(0x7E0004, uint16_t(0x0107 + kStepUp));  // the last colour stepped
  w.word(0x7E0006, kRedStep[0]);
  w.word(0x7E0008, kGreenStep[0]);
  w.word(0x7E000A, kBlueStep[0]);
  w.word(0x7E000C, step_bit(4));
  w.word(0x7E000E, kLine + 16);
  w.word(0x7E00B7, 0xE88C);
  w.byte(0x7E0015, 1);
  const auto expected = w.changes(fx);
  fx.call(kLineStep, kM1X1, GameFixture::Via::Jsl);
  fx.expect_wram_changes(expected);
}

}  // namespace
