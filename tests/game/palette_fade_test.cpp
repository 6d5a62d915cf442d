// The palette fade step: which components of which colours move at each step
// number, the fade counters and phase ends, the half-rate entry, and the colour
// step over a range; each checked against hand-worked values and against the
// interpreter running the same instructions.
#include <gtest/gtest.h>

#include <vector>

#include "support/game_fixture.h"
#include "support/palette_test_support.h"

namespace {

using namespace palette_test;

constexpr uint32_t kFadeStep = 0x00E914;
constexpr uint32_t kHalfRate = 0x00E90C;
constexpr uint32_t kFixedRange = 0x00E9E4;
constexpr uint32_t kColourRange = 0x00EACE;
constexpr GameWidth kAllWidths[] = {kM0X0, kM0X1, kM1X0, kM1X1};

// Targets whose components tell the step numbers apart (see selective_tables):
// A = red 15, green 13, blue 31; B = red 29, green 12, blue 5.
constexpr uint16_t kTargetA = 15 | 13 << 5 | 31 << 10;
constexpr uint16_t kTargetB = 29 | 12 << 5 | 5 << 10;

// Scratch the fade step leaves: working colour 0 at $04, the phase's step words,
// the step bit word and the mask pointer.
void expect_fade_scratch(WramWrites &w, const FadeTables &t, int phase, uint16_t s,
                         uint16_t colour0) {
  w.word(0x7E0004, colour0)
      .word(0x7E0006, t.red[phase / 2])
      .word(0x7E0008, t.green[phase / 2])
      .word(0x7E000A, t.blue[phase / 2])
      .word(0x7E000C, t.stepBits[s & 0xF])
      .word(0x7E00B7, s >= 0x10 ? 0xE88E : 0xE88C);
}

struct SelectionCase {
  uint16_t s, phase;
  uint16_t colour0Delta, aDelta, bDelta;  // added to the working words
};

// Colour 0 (target 0) steps whatever its target; colour 40 (target A), colour
// 215 (target B) and colour 224 (target 0, skipped) lie in the fixed range;
// colour 20 (target A) lies outside it.
TEST(PaletteFadeStep, StepNumberPicksMaskHalfAndStepBit) {
  const SelectionCase cases[] = {
      {0x00, 0, 0x0421, 0x0000, 0x0000}, {0x0F, 0, 0x0000, 0x0401, 0x0000},
      {0x10, 0, 0x0000, 0x0020, 0x0001}, {0x13, 0, 0x0421, 0x0000, 0x0000},
      {0x1F, 2, 0x0000, 0x0000, 0xFFE0}, {0x0D, 2, 0x0000, 0xFFE0, 0xFFFF},
      {0x0F, 2, 0x0000, 0xFBFF, 0x0000},
  };
  const FadeTables t = selective_tables();
  for (const SelectionCase &c : cases) {
    SCOPED_TRACE(testing::Message() << "s $" << std::hex << c.s << " phase " << c.phase);
    GameFixture fx;
    t.put(fx.rom());
    fx.start();
    fx.wram16(kWorking + 0, 0x2108);
    fx.wram16(kWorking + 2 * 40, 0x1234);
    fx.wram16(kTarget + 2 * 40, kTargetA);
    fx.wram16(kWorking + 2 * 215, 0x0421);
    fx.wram16(kTarget + 2 * 215, kTargetB);
    fx.wram16(kWorking + 2 * 224, 0x3333);
    fx.wram16(kWorking + 2 * 20, 0x1111);
    fx.wram16(kTarget + 2 * 20, kTargetA);
    fx.wram16(kStep, c.s);
    fx.wram16(kPhase, c.phase);
    fx.wram16(kEnd, 0x0040);  // no phase end here
    WramWrites w;
    const uint16_t colour0 = uint16_t(0x2108 + c.colour0Delta);
    expect_fade_scratch(w, t, c.phase, c.s, colour0);
    w.word(kWorking, colour0)
        .word(kWorking + 2 * 40, uint16_t(0x1234 + c.aDelta))
        .word(kWorking + 2 * 215, uint16_t(0x0421 + c.bDelta))
        .word(kStep, uint16_t(c.phase == 0 ? c.s + 1 : c.s - 1))
        .byte(0x7E0015, 1);
    const auto expected = w.changes(fx);
    fx.call(kFadeStep, kM1X1, GameFixture::Via::Jsl);
    fx.expect_wram_changes(expected);
  }
}

struct CounterCase {
  uint16_t phase, s, end;
  uint8_t subStep, uploadFlag;
  uint16_t phaseAfter, sAfter;
  uint8_t subStepAfter, uploadFlagAfter;
};

// Nothing steps here (every mask word is $FFFF): only the counters move.
TEST(PaletteFadeStep, CountersAndPhaseEndsInEveryWidth) {
  const CounterCase cases[] = {
      {0, 0x05, 0x1F, 7, 0, 0, 0x06, 7, 1},        // counting up
      {0, 0x1E, 0x1F, 7, 0, 2, 0x00, 8, 1},        // last step up: phase end
      {2, 0x1F, 0x00, 7, 4, 2, 0x1E, 7, 5},        // counting down
      {2, 0x00, 0x00, 7, 0, 0, 0x00, 8, 1},        // last step down: phase end
      {2, 0x00, 0x1F, 7, 0, 2, 0xFFFF, 7, 1},      // counter not reset: runs past 0
      {0, 0x1E, 0x1F, 0xFF, 0xFF, 2, 0x00, 0, 0},  // both bytes wrap
  };
  FadeTables t = selective_tables();
  t.maskLow.fill(0xFFFF);
  t.maskHigh.fill(0xFFFF);
  for (GameWidth width : kAllWidths)
    for (const CounterCase &c : cases) {
      SCOPED_TRACE(testing::Message() << "width " << width << " phase " << c.phase << " s $"
                                      << std::hex << c.s << " end $" << c.end);
      GameFixture fx;
      t.put(fx.rom());
      fx.start();
      fx.wram16(kWorking + 2 * 100, 0x1234);
      fx.wram16(kTarget + 2 * 100, 0x7FFF);
      fx.wram16(kStep, c.s);
      fx.wram16(kPhase, c.phase);
      fx.wram16(kEnd, c.end);
      fx.wram8(0x7E00B0, c.subStep);
      fx.wram8(0x7E0015, c.uploadFlag);
      WramWrites w;
      expect_fade_scratch(w, t, c.phase, c.s, 0);
      w.word(kStep, c.sAfter)
          .word(kPhase, c.phaseAfter)
          .byte(0x7E00B0, c.subStepAfter)
          .byte(0x7E0015, c.uploadFlagAfter);
      const auto expected = w.changes(fx);
      fx.call(kFadeStep, width, GameFixture::Via::Jsl);
      fx.expect_wram_changes(expected);
      EXPECT_EQ(fx.cpu().m, 1);
      EXPECT_EQ(fx.cpu().x, 1);
      EXPECT_EQ(fx.cpu().DB, 0x00);
    }
}

// The next call after the counter ran past 0 uses the second mask half and
// the step bit of step $F.
TEST(PaletteFadeStep, CounterBelowZeroStepsAsStepFFFF) {
  const FadeTables t = selective_tables();
  GameFixture fx;
  t.put(fx.rom());
  fx.start();
  fx.wram16(kWorking + 2 * 40, 0x1234);
  fx.wram16(kTarget + 2 * 40, kTargetB);  // green 12: (12 + 3) AND $F = $F
  fx.wram16(kStep, 0xFFFF);
  fx.wram16(kPhase, 2);
  fx.wram16(kEnd, 0x001F);
  fx.call(kFadeStep, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx.wram16(0x7E00B7), 0xE88E);
  EXPECT_EQ(fx.wram16(0x7E000C), 0x8000);
  EXPECT_EQ(fx.wram16(kWorking + 2 * 40), 0x1234 - 0x0020);
  EXPECT_EQ(fx.wram16(kStep), 0xFFFE);
}

// With every mask word 0 each stepped colour gains all three step words at
// once; the fade step covers colours 0, 32-215 and 224-239 and skips, from 32
// on, the colours whose target word is 0.
TEST(PaletteFadeStep, RangeCoversColour0And32To215And224To239) {
  FadeTables t = selective_tables();
  t.maskLow.fill(0);
  t.maskHigh.fill(0);
  GameFixture fx;
  t.put(fx.rom());
  fx.start();
  fill_random_palettes(fx, 11);
  fx.wram16(kTarget, 0);                 // colour 0 steps with an empty target
  fx.wram16(kWorking + 2 * 50, 0x001F);  // red carries into green
  fx.wram16(kTarget + 2 * 50, 0x0001);
  fx.wram16(kWorking + 2 * 60, 0x7FFF);  // the whole word wraps
  fx.wram16(kTarget + 2 * 60, 0x0001);
  std::vector<uint16_t> before(256), targets(256);
  for (int n = 0; n < 256; n++) {
    before[n] = fx.wram16(kWorking + 2 * n);
    targets[n] = fx.wram16(kTarget + 2 * n);
  }
  fx.wram16(kStep, 3);
  fx.wram16(kEnd, 0x1F);
  fx.call(kFadeStep, kM0X0, GameFixture::Via::Jsl);
  int stepped = 0;
  for (int n = 0; n < 256; n++) {
    const bool inRange = n == 0 || (n >= 32 && n <= 215) || (n >= 224 && n <= 239);
    const bool steps = inRange && (n == 0 || targets[n] != 0);
    stepped += steps;
    EXPECT_EQ(fx.wram16(kWorking + 2 * n), uint16_t(before[n] + (steps ? 0x0421 : 0)))
        << "colour " << n;
  }
  EXPECT_GT(stepped, 180);
  EXPECT_EQ(fx.wram16(kWorking + 2 * 50), 0x0440);
  EXPECT_EQ(fx.wram16(kWorking + 2 * 60), 0x8420);
}

// The step bit table is read through the data bank of the caller, before the
// routine switches to bank $00 for the step words and masks; the caller's bank
// is back at the return.
TEST(PaletteFadeStep, StepBitsComeFromTheCallersDataBank) {
  FadeTables rom = selective_tables();
  rom.stepBits.fill(0xFFFF);  // in ROM: nothing would step
  GameFixture fx;
  rom.put(fx.rom());
  fx.start();
  const FadeTables wram = selective_tables();
  for (int i = 0; i < 16; i++) fx.wram16(0x7E98C0 + 2 * i, wram.stepBits[i]);
  fx.wram16(kWorking + 2 * 40, 0x1234);
  fx.wram16(kTarget + 2 * 40, kTargetA);
  fx.wram16(kStep, 0x0F);
  fx.wram16(kEnd, 0x1F);
  fx.cpu().DB = 0x7E;
  fx.call(kFadeStep, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx.wram16(kWorking + 2 * 40), 0x1234 + 0x0401);
  EXPECT_EQ(fx.cpu().DB, 0x7E);
}

// Odd frames return at once with an 8-bit accumulator; even frames step.
TEST(PaletteFadeHalfRate, StepsOnEvenFramesOnly) {
  const FadeTables t = selective_tables();
  for (GameWidth width : kAllWidths)
    for (uint8_t frame : {0x35, 0x36}) {
      SCOPED_TRACE(testing::Message() << "width " << width << " frame " << int(frame));
      GameFixture fx;
      t.put(fx.rom());
      fx.start();
      fx.wram8(0x7E001A, frame);
      fx.wram16(kWorking + 2 * 40, 0x1234);
      fx.wram16(kTarget + 2 * 40, kTargetA);
      fx.wram16(kStep, 0x0F);
      fx.wram16(kEnd, 0x1F);
      fx.set_width(width);
      fx.cpu().A = 0xAB00;
      fx.cpu().X = 0x0055;
      fx.call(kHalfRate, width, GameFixture::Via::Jsl);
      EXPECT_EQ(fx.cpu().m, 1);
      if (frame & 1) {
        fx.expect_wram_changes({});
        EXPECT_EQ(fx.cpu().A, 0xAB00 | (frame >> 1));
        EXPECT_EQ(fx.cpu().c, 1);
        EXPECT_EQ(fx.cpu().x, width & 1);
        EXPECT_EQ(fx.cpu().X, 0x0055);
      } else {
        EXPECT_EQ(fx.wram16(kWorking + 2 * 40), 0x1234 + 0x0401);
        EXPECT_EQ(fx.wram16(kStep), 0x10);
        EXPECT_EQ(fx.wram8(0x7E0015), 1);
        EXPECT_EQ(fx.cpu().x, 1);
      }
    }
}

// The colour step over a range, entered as its callers do: 16-bit registers,
// DB = $00, mask pointer, step bit word and step words already set.
void prepare_range_call(GameFixture &fx, uint16_t stepBit) {
  fx.wram16(0x7E00B7, 0xE88C);
  fx.wram16(0x7E000C, stepBit);
  fx.wram16(0x7E0006, 0x0001);
  fx.wram16(0x7E0008, 0x0020);
  fx.wram16(0x7E000A, 0x0400);
  fx.cpu().DB = 0x00;
}

TEST(PaletteColourRange, EndTwoAboveTheStartStepsOneColour) {
  GameFixture fx;
  FadeTables t = selective_tables();
  t.maskLow.fill(0);
  t.put(fx.rom());
  fx.start();
  fill_random_palettes(fx, 5);
  const uint16_t w = fx.wram16(kWorking + 0x62);
  const uint16_t other = fx.wram16(kWorking + 0x64);
  fx.wram16(kTarget + 0x62, 0x0101);
  prepare_range_call(fx, 0x0001);
  fx.set_width(kM0X0);
  fx.cpu().X = 0x0062;
  fx.cpu().A = 0x0064;
  fx.call(kColourRange, kM0X0);
  fx.expect_wram_changes({{kWorking + 0x62, uint8_t(w + 0x21)},
                          {kWorking + 0x63, uint8_t((w + 0x0421) >> 8)},
                          {0x7E0004, uint8_t(w + 0x21)},
                          {0x7E0005, uint8_t((w + 0x0421) >> 8)},
                          {0x7E000E, 0x64}});
  EXPECT_EQ(fx.wram16(kWorking + 0x64), other);
  EXPECT_EQ(fx.cpu().X, 0x0064);
}

TEST(PaletteColourRange, FixedRangeFrom1C0StepsOnly1C0To1DE) {
  GameFixture fx;
  FadeTables t = selective_tables();
  t.maskLow.fill(0);
  t.put(fx.rom());
  fx.start();
  fill_random_palettes(fx, 6);
  std::vector<uint16_t> before(256);
  for (int n = 0; n < 256; n++) before[n] = fx.wram16(kWorking + 2 * n);
  prepare_range_call(fx, 0x0001);
  fx.set_width(kM0X0);
  fx.cpu().X = 0x01C0;
  fx.call(kFixedRange, kM0X0);
  for (int n = 0; n < 256; n++) {
    const bool steps = n >= 224 && n <= 239 && fx.wram16(kTarget + 2 * n) != 0;
    EXPECT_EQ(fx.wram16(kWorking + 2 * n), uint16_t(before[n] + (steps ? 0x0421 : 0)))
        << "colour " << n;
  }
  EXPECT_EQ(fx.cpu().X, 0x01E0);
}

// Native and interpreted runs of the same instructions end alike, cycles too.
class PaletteFadeDifferential : public ::testing::Test {
 protected:
  void SetUp() override {
    install_palette_code(fx_);
    FadeTables t;
    ColourSource c(77);
    for (int p = 0; p < 2; p++) {
      t.red[p] = c.next();
      t.green[p] = c.next();
      t.blue[p] = c.next();
    }
    for (int v = 0; v < 32; v++) {
      t.maskLow[v] = c.next();
      t.maskHigh[v] = c.next();
    }
    for (auto &b : t.stepBits) b = uint16_t(1u << (c.next() & 15));
    t.put(fx_.rom());
  }
  GameFixture fx_;
};

TEST_F(PaletteFadeDifferential, FadeStepInEveryWidthAndPhase) {
  struct {
    uint16_t s, phase, end;
  } cases[] = {{0x03, 0, 0x1F}, {0x0F, 0, 0x10}, {0x10, 2, 0x00}, {0x00, 2, 0x00}};
  for (GameWidth width : kAllWidths)
    for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message() << "width " << width << " s " << c.s);
      EXPECT_EQ(differs_from_interpreter(fx_, kFadeStep, width,
                                         [&](GameFixture &fx) {
                                           fill_random_palettes(fx, 100 + c.s);
                                           fx.wram16(kStep, c.s);
                                           fx.wram16(kPhase, c.phase);
                                           fx.wram16(kEnd, c.end);
                                           fx.wram8(0x7E00B0, 3);
                                           fx.cpu().DB = 0x00;
                                         }),
                "");
    }
}

TEST_F(PaletteFadeDifferential, HalfRateEntryOnOddAndEvenFrames) {
  for (GameWidth width : kAllWidths)
    for (uint8_t frame : {0x10, 0x11}) {
      SCOPED_TRACE(testing::Message() << "width " << width << " frame " << int(frame));
      EXPECT_EQ(differs_from_interpreter(fx_, kHalfRate, width,
                                         [&](GameFixture &fx) {
                                           fill_random_palettes(fx, 9);
                                           fx.wram8(0x7E001A, frame);
                                           fx.wram16(kStep, 0x1E);
                                           fx.wram16(kEnd, 0x1F);
                                           fx.cpu().A = 0x4321;
                                         }),
                "");
    }
}

TEST_F(PaletteFadeDifferential, ColourStepOverARange) {
  EXPECT_EQ(differs_from_interpreter(
                fx_, kColourRange, kM0X0,
                [](GameFixture &fx) {
                  fill_random_palettes(fx, 21);
                  prepare_range_call(fx, 0x0010);
                  fx.set_width(kM0X0);
                  fx.cpu().X = 0x0100;
                  fx.cpu().A = 0x0180;
                },
                GameFixture::Via::Jsr),
            "");
}

}  // namespace
