// The white flashes: the white target palette, the per-frame flash step with
// its additive and subtractive phases and their ends, and the wide additive
// variant.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "support/palette_filter_code.h"
#include "support/palette_filter_setup.h"

namespace {

using namespace palette_test;

constexpr uint32_t kInitWhite = 0x00EE78, kBlindingWhite = 0x00EEF1, kStartBlinding = 0x00EF27,
                   kDaduzode = 0x00EF8A;

// Every colour of both buffers from its index, so that a restore in either
// direction moves some components and leaves others.
void fill_palettes(GameFixture &fx) {
  for (uint32_t n = 0; n < 256; n++) {
    fx.wram16(kTarget + 2 * n, uint16_t((n * 0x0C63 + 0x1234) & 0x7FFF));
    fx.wram16(kWorking + 2 * n, uint16_t((n * 0x0A52 + 0x0421) & 0x7FFF));
  }
}

std::function<void(GameFixture &)> flash_state(uint16_t step, uint16_t phase, uint8_t module = 7,
                                               uint16_t area = 0x0040) {
  return [=](GameFixture &fx) {
    fill_palettes(fx);
    fx.wram16(kStep, step);
    fx.wram16(kPhase, phase);
    fx.wram8(0x7E0010, module);
    fx.wram16(0x7E008A, area);
    fx.wram8(0x7E0015, 0xFF);
    fx.wram8(0x7E009B, 0x3C);
    fx.wram16(0x7E06BA, 0x1111);
    fx.cpu().DB = 0x7E;  // $420C is then work RAM, so its store shows in the comparison
    fx.wram8(0x7E420C, 0x55);
    fx.cpu().A = 0x5A5A;
    fx.cpu().X = 0x0033;
    fx.cpu().Y = 0x0044;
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
    {"InitM0X1", kInitWhite, kM0X1, flash_state(9, 0)},
    {"InitM1X1", kInitWhite, kM1X1, flash_state(9, 0)},
    {"InitArea1B", kInitWhite, kM1X1, flash_state(9, 0, 7, 0x001B)},
    {"InitArea11B", kInitWhite, kM0X1, flash_state(9, 0, 7, 0x011B)},
    {"AdditiveM0X0", kBlindingWhite, kM0X0, flash_state(4, 2)},
    {"AdditiveM0X1", kBlindingWhite, kM0X1, flash_state(4, 2)},
    {"AdditiveM1X0", kBlindingWhite, kM1X0, flash_state(4, 2)},
    {"AdditiveM1X1", kBlindingWhite, kM1X1, flash_state(4, 2)},
    {"SubtractiveM1X1", kBlindingWhite, kM1X1, flash_state(0x25, 0)},
    {"FinishedM0X1", kBlindingWhite, kM0X1, flash_state(0x42, 0x00FF)},
    {"AdditiveEndsInModule15", kBlindingWhite, kM1X1, flash_state(0x1E, 2, 0x15)},
    {"AdditiveEndsElsewhere", kBlindingWhite, kM0X0, flash_state(0x1E, 2, 0x14)},
    {"SubtractiveEnds", kBlindingWhite, kM1X0, flash_state(0x41, 0)},
    {"OddPhaseEnds", kBlindingWhite, kM1X1, flash_state(0x1E, 1, 0x15)},
    {"Phase100Ends", kBlindingWhite, kM0X1, flash_state(0x1E, 0x0100)},
    {"StartM0X0", kStartBlinding, kM0X0, flash_state(0x41, 0)},
    {"StartM0X1", kStartBlinding, kM0X1, flash_state(0x1E, 2, 0x15)},
    {"DaduzodeM0X0", kDaduzode, kM0X0, flash_state(3, 2)},
    {"DaduzodeM0X1", kDaduzode, kM0X1, flash_state(3, 0x00FF)},
    {"DaduzodeM1X0", kDaduzode, kM1X0, flash_state(0x1E, 2, 0x15)},
    {"DaduzodeM1X1", kDaduzode, kM1X1, flash_state(0x41, 0)},
};

class WhiteFlashDifferential : public ::testing::TestWithParam<Case> {};

TEST_P(WhiteFlashDifferential, NativeMatchesTheInterpreter) {
  const Case &c = GetParam();
  GameFixture fx;
  install_palette_filter_code(fx);
  expect_matches_interpreter(fx, c.pc24, c.width, c.setUp);
}

INSTANTIATE_TEST_SUITE_P(Table, WhiteFlashDifferential, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &i) {
                           return std::string(i.param.name);
                         });

class WhiteFlash : public ::testing::Test {
 protected:
  void SetUp() override {
    install_palette_filter_code(fx_);
    fx_.start();
  }
  GameFixture fx_;
};

// ---------------------------------------------------------------------------
// The white target.

TEST_F(WhiteFlash, InitialisationWhitensTheTargetAndStartsTheAdditivePhase) {
  struct {
    uint16_t area;
    bool darkCorner;  // colours 0 and 32 of both buffers black
  } cases[] = {{0x0040, false}, {0x001B, true}, {0x011B, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.area);
    GameFixture fx;
    install_palette_filter_code(fx);
    fx.start();
    WramWrites w;
    for (uint32_t n = 0; n < 256; n++) {
      fx.wram16(kTarget + 2 * n, uint16_t(n));
      w.word(kTarget + 2 * n, 0x7FFF);
    }
    fx.wram16(kWorking, 0x1357);
    fx.wram16(kWorking + 0x40, 0x2468);
    w.word(kWorking + 0x40, 0x1357);
    fx.wram16(kStep, 0x0033);
    w.word(kStep, 0);
    fx.wram16(kPhase, 0x00FF);
    w.word(kPhase, 2);
    fx.wram16(0x7E06BA, 0x4455);
    w.word(0x7E06BA, 0x0800);
    fx.wram16(0x7E008A, c.area);
    if (c.darkCorner) {
      for (uint32_t a : {kTarget, kTarget + 0x40, kWorking, kWorking + 0x40}) w.word(a, 0);
    }
    fx.set_width(kM1X1);
    fx.cpu().X = 0x21;
    const auto expected = w.changes(fx);
    fx.call(kInitWhite, kM1X1, GameFixture::Via::Jsl);
    fx.expect_wram_changes(expected);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
  }
}

// ---------------------------------------------------------------------------
// The flash step.

struct Probe {
  uint32_t offset;
  bool restored;
};
// Offsets at the edges of the two ranges and outside them.
const Probe kFlashProbes[] = {{0x002, false}, {0x03E, false}, {0x040, true}, {0x1AE, true},
                              {0x1B0, false}, {0x1BE, false}, {0x1C0, true}, {0x1DE, true},
                              {0x1E0, false}, {0x1FE, false}, {0x100, true}};

TEST_F(WhiteFlash, AdditivePhaseRaisesTheTwoRangesByOneUnit) {
  for (const Probe &p : kFlashProbes) {
    fx_.wram16(kTarget + p.offset, 0x7FFF);
    fx_.wram16(kWorking + p.offset, 0x0C63);
  }
  fx_.wram16(kWorking + 0x40, 0x1084);  // colour 32, copied to colour 0 after the step
  fx_.wram16(kPhase, 2);
  fx_.wram16(kStep, 4);
  fx_.call(kBlindingWhite, kM0X0, GameFixture::Via::Jsl);
  for (const Probe &p : kFlashProbes) {
    const uint16_t before = p.offset == 0x40 ? 0x1084 : 0x0C63;
    EXPECT_EQ(fx_.wram16(kWorking + p.offset), p.restored ? before + 0x0421 : before)
        << std::hex << p.offset;
  }
  EXPECT_EQ(fx_.wram16(kWorking), 0x14A5) << "colour 0 takes colour 32";
  EXPECT_EQ(fx_.wram16(kStep), 5);
  EXPECT_EQ(fx_.wram16(kPhase), 2);
  EXPECT_EQ(fx_.wram8(0x7E0015), 1);
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 1);
}

TEST_F(WhiteFlash, OtherPhasesLowerTheRangesByOneUnit) {
  for (uint16_t phase : {0x0000, 0x0001, 0x0100}) {
    SCOPED_TRACE(phase);
    GameFixture fx;
    install_palette_filter_code(fx);
    fx.start();
    for (const Probe &p : kFlashProbes) {
      fx.wram16(kTarget + p.offset, 0x0000);
      fx.wram16(kWorking + p.offset, 0x0C63);
    }
    fx.wram16(kPhase, phase);
    fx.wram16(kStep, 0x20);
    fx.call(kBlindingWhite, kM1X1, GameFixture::Via::Jsl);
    for (const Probe &p : kFlashProbes)
      EXPECT_EQ(fx.wram16(kWorking + p.offset), p.restored ? 0x0842 : 0x0C63)
          << std::hex << p.offset;
    EXPECT_EQ(fx.wram16(kWorking), 0x0842);
    EXPECT_EQ(fx.wram16(kStep), 0x21);
    EXPECT_EQ(fx.wram16(kPhase), phase);
  }
}

TEST_F(WhiteFlash, FinishedFlashChangesNothing) {
  fill_palettes(fx_);
  fx_.wram16(kPhase, 0x00FF);
  fx_.wram16(kStep, 0x42);
  fx_.wram8(0x7E0015, 3);
  for (GameWidth w : {kM0X0, kM1X0, kM0X1, kM1X1}) {
    fx_.call(kBlindingWhite, w, GameFixture::Via::Jsl);
    fx_.expect_wram_changes({});
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
}

// The step that brings the counter to $1F ends the additive phase without
// resetting the counter; in module $15 it also switches the HDMA channels off
// (through the data bank's $420C), fills the line table with $0778 and asks
// for channels 6 and 7.
TEST(WhiteFlashPhases, AdditivePhaseEndsAtStep1F) {
  for (uint8_t module : {0x15, 0x14}) {
    SCOPED_TRACE(int(module));
    GameFixture fx;
    install_palette_filter_code(fx);
    fx.start();
    fx.cpu().DB = 0x7E;
    WramWrites w;
    fx.wram16(kStep, 0x1E);
    w.word(kStep, 0x1F);
    fx.wram16(kPhase, 2);
    w.word(kPhase, 0);
    fx.wram8(0x7E0010, module);
    fx.wram8(0x7E0015, 0x07);
    fx.wram8(0x7E009B, 0x3C);
    fx.wram8(0x7E420C, 0x55);
    if (module == 0x15) {
      w.byte(0x7E0015, 0x08);
      w.byte(0x7E009B, 0xC0);
      w.byte(0x7E420C, 0x00);
      for (uint32_t i = 0; i < 224; i++) w.word(0x7E1B00 + 2 * i, 0x0778);
    }
    // All restore targets and working colours are 0: only the scratch of the
    // restores moves besides the state above.
    w.word(0x7E000E, 0x01E0);
    const auto expected = w.changes(fx);
    fx.call(kBlindingWhite, kM1X1, GameFixture::Via::Jsl);
    fx.expect_wram_changes(expected);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
    EXPECT_EQ(fx.cpu().DB, 0x7E);
  }
}

TEST(WhiteFlashPhases, SubtractivePhaseEndsAtStep42) {
  GameFixture fx;
  install_palette_filter_code(fx);
  fx.start();
  WramWrites w;
  fx.wram16(kStep, 0x41);
  w.word(kStep, 0x42);
  fx.wram16(kPhase, 0);
  w.word(kPhase, 0x00FF);
  fx.wram16(0x7E06BA, 0x0800);
  w.word(0x7E06BA, 0x2000);
  fx.wram8(0x7E0015, 0xFF);
  w.byte(0x7E0015, 0x00);
  w.word(0x7E000E, 0x01E0);
  const auto expected = w.changes(fx);
  fx.call(kBlindingWhite, kM0X1, GameFixture::Via::Jsl);
  fx.expect_wram_changes(expected);
}

// A whole flash from the initialisation: 31 additive steps up to white, then
// (with the target black again, as the scene's own palette) 35 subtractive
// steps, then nothing.
TEST(WhiteFlashPhases, WholeFlashRunsSixtySixSteps) {
  GameFixture fx;
  install_palette_filter_code(fx);
  fx.start();
  fx.wram16(kWorking + 0x100, 0x0000);
  fx.call(kInitWhite, kM1X1, GameFixture::Via::Jsl);
  int calls = 0;
  while (fx.wram16(kPhase) != 0x00FF && calls < 100) {
    fx.call(kBlindingWhite, kM1X1, GameFixture::Via::Jsl);
    calls++;
    if (fx.wram16(kStep) == 0x1F) {
      EXPECT_EQ(calls, 31);
      EXPECT_EQ(fx.wram16(kPhase), 0);
      EXPECT_EQ(fx.wram16(kWorking + 0x100), 0x7FFF);
      fx.wram16(kTarget + 0x100, 0x0000);
    }
  }
  EXPECT_EQ(calls, 66);
  EXPECT_EQ(fx.wram16(kWorking + 0x100), 0x0000);
  EXPECT_EQ(fx.wram8(0x7E06BB), 0x20);
  fx.call(kBlindingWhite, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx.wram16(kStep), 0x42);
}

TEST_F(WhiteFlash, DaduzodeRaisesColours32To255WhateverThePhase) {
  for (const Probe &p : kFlashProbes) {
    fx_.wram16(kTarget + p.offset, 0x7FFF);
    fx_.wram16(kWorking + p.offset, 0x0C63);
  }
  fx_.wram16(kPhase, 0x00FF);
  fx_.wram16(kStep, 0x50);
  fx_.call(kDaduzode, kM1X1, GameFixture::Via::Jsl);
  for (const Probe &p : kFlashProbes)
    EXPECT_EQ(fx_.wram16(kWorking + p.offset), p.offset >= 0x40 ? 0x1084 : 0x0C63)
        << std::hex << p.offset;
  EXPECT_EQ(fx_.wram16(kStep), 0x51);
  EXPECT_EQ(fx_.wram8(0x7E0015), 1);
}

}  // namespace
