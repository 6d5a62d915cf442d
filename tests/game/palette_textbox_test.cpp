// The text-box palette reset and the palette history: colours 16-23 cleared,
// then stepped one fade step per call over passes of 31 steps with the phase
// flipping at each pass end.
#include <gtest/gtest.h>

#include "support/game_fixture.h"
#include "support/palette_test_support.h"

namespace {

using namespace palette_test;

constexpr uint32_t kReset = 0x00EB29;
constexpr uint32_t kHistory = 0x00EB5E;
constexpr GameWidth kAllWidths[] = {kM0X0, kM0X1, kM1X0, kM1X1};

// Targets as in the fade step tests: A = red 15, green 13, blue 31; B = red 29,
// green 12, blue 5.
constexpr uint16_t kTargetA = 15 | 13 << 5 | 31 << 10;
constexpr uint16_t kTargetB = 29 | 12 << 5 | 5 << 10;

TEST(PaletteTextBox, ResetClearsColours16To23AndPreparesAPass) {
  for (GameWidth width : kAllWidths) {
    SCOPED_TRACE(testing::Message() << "width " << width);
    GameFixture fx;
    fx.start();
    for (int n = 15; n <= 24; n++) fx.wram16(kWorking + 2 * n, uint16_t(0x1000 + n));
    fx.wram16(kStep, 0x0013);
    fx.wram16(kPhase, 0x0100);
    fx.wram16(kEnd, 0x0007);
    fx.wram8(0x7E0015, 0xFF);
    fx.set_width(width);
    fx.cpu().X = 0x0123 & (width & 1 ? 0xFF : 0xFFFF);
    WramWrites w;
    for (int n = 16; n <= 23; n++) w.word(kWorking + 2 * n, 0);
    w.word(kStep, 0).word(kPhase, 2).byte(0x7E0015, 0);
    const auto expected = w.changes(fx);
    fx.call(kReset, width, GameFixture::Via::Jsl);
    fx.expect_wram_changes(expected);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, width & 1);
    EXPECT_EQ(fx.cpu().A, 0x0002);
    EXPECT_EQ(fx.cpu().X, 0x0123 & (width & 1 ? 0xFF : 0xFFFF));
  }
}

struct HistoryCase {
  uint16_t s, phase;
  uint16_t aDelta, bDelta;  // colour 16 (target A) and colour 23 (target B)
  uint16_t sAfter, phaseAfter, recoilAfter;
};

// Colour 18 (target 0) is skipped; colours 15 and 24 lie outside the range.
TEST(PaletteHistory, OneStepPerCallAndThePassEnd) {
  const HistoryCase cases[] = {
      {0x0F, 2, 0xFBFF, 0x0000, 0x10, 2, 0x00FF},  // first half, step bit 15
      {0x10, 2, 0xFFE0, 0xFFFF, 0x11, 2, 0x00FF},  // second half, step bit 0
      {0x20, 0, 0x0020, 0x0001, 0x21, 0, 0x00FF},  // only $1F ends a pass
      {0x1E, 0, 0x0000, 0x0000, 0x00, 2, 0x0100},  // pass end from phase 0
      {0x1E, 2, 0x0000, 0x0000, 0x00, 0, 0x00FF},  // pass end from phase 2
  };
  const FadeTables t = selective_tables();
  for (GameWidth width : kAllWidths)
    for (const HistoryCase &c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "width " << width << " s $" << std::hex << c.s << " phase " << c.phase);
      GameFixture fx;
      t.put(fx.rom());
      fx.start();
      // A step bit table in the caller's bank that must not be read.
      for (int i = 0; i < 16; i++) fx.wram16(0x7E98C0 + 2 * i, 0xFFFF);
      fx.wram16(kWorking + 2 * 15, 0x1111);
      fx.wram16(kTarget + 2 * 15, kTargetA);
      fx.wram16(kWorking + 2 * 16, 0x1234);
      fx.wram16(kTarget + 2 * 16, kTargetA);
      fx.wram16(kWorking + 2 * 18, 0x5555);
      fx.wram16(kWorking + 2 * 23, 0x0421);
      fx.wram16(kTarget + 2 * 23, kTargetB);
      fx.wram16(kWorking + 2 * 24, 0x2222);
      fx.wram16(kTarget + 2 * 24, kTargetA);
      fx.wram16(kStep, c.s);
      fx.wram16(kPhase, c.phase);
      fx.wram16(0x7E0027, 0x00FF);
      fx.cpu().DB = 0x7E;
      const uint16_t b = uint16_t(0x0421 + c.bDelta);
      WramWrites w;
      w.word(kWorking + 2 * 16, uint16_t(0x1234 + c.aDelta))
          .word(kWorking + 2 * 23, b)
          .word(0x7E0004, b)
          .word(0x7E0006, t.red[c.phase / 2])
          .word(0x7E0008, t.green[c.phase / 2])
          .word(0x7E000A, t.blue[c.phase / 2])
          .word(0x7E000C, t.stepBits[c.s & 0xF])
          .word(0x7E000E, 0x0030)
          .word(0x7E00B7, c.s >= 0x10 ? 0xE88E : 0xE88C)
          .word(kStep, c.sAfter)
          .word(kPhase, c.phaseAfter)
          .word(0x7E0027, c.recoilAfter)
          .byte(0x7E0015, 1);
      const auto expected = w.changes(fx);
      fx.call(kHistory, width, GameFixture::Via::Jsl);
      fx.expect_wram_changes(expected);
      EXPECT_EQ(fx.cpu().m, 1);
      EXPECT_EQ(fx.cpu().x, 1);
      EXPECT_EQ(fx.cpu().DB, 0x7E);
    }
}

// A reset followed by 31 history calls is one pass: the counter is 0 again and
// the phase has turned to 0.
TEST(PaletteHistory, APassIsThirtyOneCalls) {
  const FadeTables t = selective_tables();
  GameFixture fx;
  t.put(fx.rom());
  fx.start();
  fx.call(kReset, kM1X1, GameFixture::Via::Jsl);
  for (int i = 0; i < 30; i++) fx.call(kHistory, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx.wram16(kStep), 30);
  EXPECT_EQ(fx.wram16(kPhase), 2);
  fx.call(kHistory, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx.wram16(kStep), 0);
  EXPECT_EQ(fx.wram16(kPhase), 0);
  EXPECT_EQ(fx.wram8(0x7E0015), 32);
}

TEST(PaletteTextBoxDifferential, ResetAndHistoryInEveryWidth) {
  GameFixture fx;
  install_palette_code(fx);
  FadeTables t;
  ColourSource c(31);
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
  t.put(fx.rom());
  for (GameWidth width : kAllWidths) {
    SCOPED_TRACE(testing::Message() << "width " << width);
    EXPECT_EQ(differs_from_interpreter(fx, kReset, width,
                                       [](GameFixture &f) { fill_random_palettes(f, 2); }),
              "");
    for (uint16_t s : {0x0003, 0x0010, 0x001E})
      for (uint16_t phase : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "s " << s << " phase " << phase);
        EXPECT_EQ(differs_from_interpreter(fx, kHistory, width,
                                           [&](GameFixture &f) {
                                             fill_random_palettes(f, s + phase);
                                             f.wram16(kStep, s);
                                             f.wram16(kPhase, phase);
                                             f.cpu().DB = 0x13;
                                           }),
                  "");
      }
  }
}

}  // namespace
