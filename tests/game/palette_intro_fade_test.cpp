// The intro fade-ins and the entrance-animation fade: which colour ranges each
// call restores and in which direction, the count-down of the counter's low
// byte, and the upload flag.
#include <gtest/gtest.h>

#include "support/game_fixture.h"
#include "support/palette_test_support.h"

namespace {

using namespace palette_test;

constexpr uint32_t kIntroOneStep = 0x00ED7C;
constexpr uint32_t kIntro2 = 0x00ED8F;
constexpr uint32_t kEntrance = 0x00EDB1;
constexpr GameWidth kAllWidths[] = {kM0X0, kM0X1, kM1X0, kM1X1};

// Working colours all `working`, targets all `target`.
void fill_flat(GameFixture &fx, uint16_t working, uint16_t target) {
  for (int n = 0; n < 256; n++) {
    fx.wram16(kWorking + 2 * n, working);
    fx.wram16(kTarget + 2 * n, target);
  }
}

// Black toward white: each call raises colours 128-207 and 96-127 by one unit
// per component; the counter's low byte counts down from 0 to $FF alone.
TEST(PaletteIntroFade, OneStepRaisesSpritesAndTheLastBackgroundLines) {
  for (GameWidth width : kAllWidths) {
    SCOPED_TRACE(testing::Message() << "width " << width);
    GameFixture fx;
    fx.start();
    fill_flat(fx, 0x0000, 0x7FFF);
    fx.wram16(kStep, 0x1200);
    fx.wram8(0x7E0015, 0xFF);
    WramWrites w;
    for (int n = 96; n < 208; n++) w.word(kWorking + 2 * n, 0x0421);
    // The background range runs last: its last colour's parts and end offset.
    w.word(0x7E0008, 0).word(0x7E000A, 0).word(0x7E000C, 0).word(0x7E000E, 0x0100);
    w.word(kStep, 0x12FF).byte(0x7E0015, 0);
    const auto expected = w.changes(fx);
    fx.call(kIntroOneStep, width, GameFixture::Via::Jsl);
    fx.expect_wram_changes(expected);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
  }
}

// Two additive passes over colours 32-95: two units where two or more are
// missing, one where one is.
TEST(PaletteIntroFade, SecondFadeMovesUpToTwoUnits) {
  for (GameWidth width : kAllWidths) {
    SCOPED_TRACE(testing::Message() << "width " << width);
    GameFixture fx;
    fx.start();
    fill_flat(fx, 0x0000, 0x7FFF);
    fx.wram16(kWorking + 2 * 40, 0x7BFE);  // red one below, blue one below
    fx.wram16(kStep, 0x3405);
    WramWrites w;
    for (int n = 32; n < 96; n++) w.word(kWorking + 2 * n, 0x0842);
    w.word(kWorking + 2 * 40, 0x7FFF);
    // Colour 95 after the first pass: $0421.
    w.word(0x7E0008, 0x0001).word(0x7E000A, 0x0020).word(0x7E000C, 0x0400);
    w.word(0x7E000E, 0x00C0).word(kStep, 0x3404).byte(0x7E0015, 1);
    const auto expected = w.changes(fx);
    fx.call(kIntro2, width, GameFixture::Via::Jsl);
    fx.expect_wram_changes(expected);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
  }
}

// Colours 88-95 up, then colours 104-111 down; the counter is left alone.
TEST(PaletteIntroFade, EntranceRaisesLine5AndLowersLine6) {
  GameFixture fx;
  fx.start();
  fill_flat(fx, 0x4210, 0x7FFF);
  fx.wram16(kStep, 0x0000);
  WramWrites w;
  for (int n = 88; n < 96; n++) w.word(kWorking + 2 * n, 0x4631);
  for (int n = 104; n < 112; n++) w.word(kWorking + 2 * n, 0x3DEF);
  w.word(0x7E0008, 0x0010).word(0x7E000A, 0x0200).word(0x7E000C, 0x4000);
  w.word(0x7E000E, 0x00E0).byte(0x7E0015, 1);
  const auto expected = w.changes(fx);
  fx.call(kEntrance, kM1X1, GameFixture::Via::Jsl);
  fx.expect_wram_changes(expected);
  EXPECT_EQ(fx.cpu().m, 1);
  EXPECT_EQ(fx.cpu().x, 1);
}

TEST(PaletteIntroFadeDifferential, EveryRoutineAndWidth) {
  GameFixture fx;
  install_palette_code(fx);
  struct {
    uint32_t pc;
    GameWidth width;
  } cases[] = {{kIntroOneStep, kM0X0}, {kIntroOneStep, kM0X1}, {kIntroOneStep, kM1X0},
               {kIntroOneStep, kM1X1}, {kIntro2, kM0X0},       {kIntro2, kM0X1},
               {kIntro2, kM1X0},       {kIntro2, kM1X1},       {kEntrance, kM1X1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.pc << " width " << c.width);
    EXPECT_EQ(differs_from_interpreter(fx, c.pc, c.width,
                                       [](GameFixture &f) {
                                         fill_random_palettes(f, 8);
                                         f.wram16(kStep, 0x0001);
                                         f.cpu().DB = 0x05;
                                       }),
              "");
  }
}

}  // namespace
