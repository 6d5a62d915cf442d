// The additive and subtractive restores toward the target palette: one unit per
// differing component, carries and borrows between components, the 8-bit-index
// form, and the strict background restores with their counter and end state.
#include <gtest/gtest.h>

#include <vector>

#include "support/game_fixture.h"
#include "support/palette_test_support.h"

namespace {

using namespace palette_test;

constexpr uint32_t kAdditive = 0x00EDCA;
constexpr uint32_t kSubtractive = 0x00EE21;
constexpr uint32_t kStrictSubtractive = 0x00F135;
constexpr uint32_t kStrictAdditive = 0x00F169;
constexpr GameWidth kAllWidths[] = {kM0X0, kM0X1, kM1X0, kM1X1};

struct RestoreCase {
  uint16_t working, target, additive, subtractive;
};

// One colour (offset $0A2, end $0A4) with 16-bit registers.
TEST(PaletteRestore, OneUnitPerDifferingComponent) {
  const RestoreCase cases[] = {
      {0x1234, 0x1234, 0x1234, 0x1234},  // equal: unchanged
      {0x001F, 0x0000, 0x0020, 0x001E},  // red at $1F carries into green
      {0x0020, 0x0025, 0x0021, 0x001F},  // red 0 borrows from green
      {0x0000, 0x7C00, 0x0400, 0xFC00},  // blue 0 below its target wraps the word
      {0x7FFF, 0x0000, 0x8420, 0x7BDE},  // all three move, each by one unit
      {0x0C63, 0x0C7F, 0x0C64, 0x0C62},  // only red differs, from either side
  };
  for (const RestoreCase &c : cases)
    for (bool additive : {true, false}) {
      SCOPED_TRACE(testing::Message() << std::hex << c.working << " to " << c.target
                                      << (additive ? " additive" : " subtractive"));
      GameFixture fx;
      fx.start();
      fx.wram16(kWorking + 0xA0, 0x1111);
      fx.wram16(kWorking + 0xA2, c.working);
      fx.wram16(kTarget + 0xA2, c.target);
      fx.wram16(kWorking + 0xA4, 0x2222);
      fx.set_width(kM0X0);
      fx.cpu().X = 0x00A2;
      fx.cpu().A = 0x00A4;
      const uint16_t result = additive ? c.additive : c.subtractive;
      WramWrites w;
      w.word(kWorking + 0xA2, result)
          .word(0x7E0008, c.working & 0x001F)
          .word(0x7E000A, c.working & 0x03E0)
          .word(0x7E000C, c.working & 0x7C00)
          .word(0x7E000E, 0x00A4);
      const auto expected = w.changes(fx);
      fx.call(additive ? kAdditive : kSubtractive, kM0X0);
      fx.expect_wram_changes(expected);
      EXPECT_EQ(fx.cpu().X, 0x00A4);
      EXPECT_EQ(fx.cpu().A, result);
      EXPECT_EQ(fx.cpu().Y, result);
      EXPECT_EQ(fx.cpu().m, 0);
      EXPECT_EQ(fx.cpu().x, 0);
    }
}

// With 8-bit index registers the offset wraps from $FE to 0 and meets an end
// byte of 0; the colour passes through Y, which keeps its low byte only.
TEST(PaletteRestore, EightBitIndexWrapsAndKeepsTheLowByte) {
  for (bool additive : {true, false}) {
    SCOPED_TRACE(additive ? "additive" : "subtractive");
    GameFixture fx;
    fx.start();
    for (int n = 0; n < 256; n++) {
      fx.wram16(kWorking + 2 * n, 0x7FFF);
      fx.wram16(kTarget + 2 * n, 0x7FFF);
    }
    fx.set_width(kM0X1);
    fx.cpu().X = 0x40;
    fx.cpu().A = 0x1200;  // end byte 0
    fx.call(additive ? kAdditive : kSubtractive, kM0X1);
    // Y = $FF: red equal; green reads $E0 and blue 0, both unequal to the
    // target's, so both move, and only the sum's low byte is kept.
    const uint16_t moved = additive ? 0x001F : 0x00DF;
    for (int n = 0; n < 256; n++)
      EXPECT_EQ(fx.wram16(kWorking + 2 * n), n >= 0x20 && n < 0x80 ? moved : 0x7FFF)
          << "colour " << n;
    EXPECT_EQ(fx.cpu().X, 0);
    EXPECT_EQ(fx.cpu().x, 1);
    EXPECT_EQ(fx.wram16(0x7E000A), 0x00E0);
    EXPECT_EQ(fx.wram16(0x7E000C), 0x0000);
  }
}

// Colours 32-127 (offsets $040-$0FE) move; 31 and 128 stay.
void set_up_strict(GameFixture &fx, uint16_t counter, uint16_t phase) {
  fx.wram16(kWorking + 2 * 31, 0x0000);
  fx.wram16(kTarget + 2 * 31, 0x7FFF);
  fx.wram16(kWorking + 2 * 32, 0x0010);
  fx.wram16(kTarget + 2 * 32, 0x0012);
  fx.wram16(kWorking + 2 * 127, 0x4000);
  fx.wram16(kTarget + 2 * 127, 0x0000);
  fx.wram16(kWorking + 2 * 128, 0x0000);
  fx.wram16(kTarget + 2 * 128, 0x7FFF);
  fx.wram16(kStep, counter);
  fx.wram16(kPhase, phase);
  fx.wram8(0x7E001D, 0x13);
  fx.wram8(0x7E001E, 0x02);
  fx.wram8(0x7E0015, 0x04);
}

struct StrictCase {
  bool additive;
  uint16_t counter, phase;
  bool runs, ends;
};

TEST(PaletteRestoreStrict, CounterPhaseAndShadowsInEveryWidth) {
  const StrictCase cases[] = {
      {false, 0x0000, 0x0000, true, false},  {false, 0x001F, 0x0002, true, true},
      {false, 0x0020, 0x0000, true, false},   // past $20: runs on
      {false, 0x0005, 0x00FF, false, false},  // ended: nothing at all
      {true, 0x001F, 0x00FF, true, false},    // no end test, phase ignored
  };
  for (GameWidth width : kAllWidths)
    for (const StrictCase &c : cases) {
      SCOPED_TRACE(testing::Message() << "width " << width << (c.additive ? " additive" : "")
                                      << " counter " << c.counter << " phase " << c.phase);
      GameFixture fx;
      fx.start();
      set_up_strict(fx, c.counter, c.phase);
      fx.cpu().DB = 0x7E;
      WramWrites w;
      if (c.runs) {
        // The last colour restored (127) leaves its components in $08-$0C.
        w.word(kWorking + 2 * 32, c.additive ? 0x0011 : 0x000F)
            .word(kWorking + 2 * 127, c.additive ? 0x4400 : 0x3C00)
            .word(0x7E0008, 0)
            .word(0x7E000A, 0)
            .word(0x7E000C, 0x4000)
            .word(0x7E000E, 0x0100)
            .word(kStep, uint16_t(c.counter + 1))
            .byte(0x7E0015, 0x05);
        if (c.ends) w.word(kPhase, 0x00FF).byte(0x7E001D, 0).byte(0x7E001E, 0);
      }
      const auto expected = w.changes(fx);
      fx.call(c.additive ? kStrictAdditive : kStrictSubtractive, width, GameFixture::Via::Jsl);
      fx.expect_wram_changes(expected);
      EXPECT_EQ(fx.cpu().m, 1);
      EXPECT_EQ(fx.cpu().x, 1);
      EXPECT_EQ(fx.cpu().DB, 0x7E);
    }
}

// After 32 calls every component that started at or above its target has
// reached it, and the calls after that change nothing.
TEST(PaletteRestoreStrict, ThirtyTwoCallsBringTheBackgroundDown) {
  GameFixture fx;
  fx.start();
  ColourSource c(3);
  for (int n = 32; n < 128; n++) {
    const uint16_t t = c.next() & 0x7FFF;
    fx.wram16(kTarget + 2 * n, t);
    // Each component at or above the target's.
    uint16_t w = 0;
    for (int shift : {0, 5, 10}) {
      const int v = (t >> shift) & 31;
      w = uint16_t(w | (v + int(c.next() % uint16_t(32 - v))) << shift);
    }
    fx.wram16(kWorking + 2 * n, w);
  }
  for (int i = 0; i < 32; i++) fx.call(kStrictSubtractive, kM1X1, GameFixture::Via::Jsl);
  for (int n = 32; n < 128; n++)
    EXPECT_EQ(fx.wram16(kWorking + 2 * n), fx.wram16(kTarget + 2 * n)) << "colour " << n;
  EXPECT_EQ(fx.wram16(kPhase), 0x00FF);
  EXPECT_EQ(fx.wram16(kStep), 0x0020);
  fx.call(kStrictSubtractive, kM1X1, GameFixture::Via::Jsl);
  fx.expect_wram_changes({});
}

TEST(PaletteRestoreDifferential, RestoresInBothIndexWidths) {
  GameFixture fx;
  install_palette_code(fx);
  for (uint32_t pc : {kAdditive, kSubtractive})
    for (GameWidth width : {kM0X0, kM0X1}) {
      SCOPED_TRACE(testing::Message() << std::hex << pc << " width " << width);
      EXPECT_EQ(differs_from_interpreter(
                    fx, pc, width,
                    [&](GameFixture &f) {
                      fill_random_palettes(f, pc + width);
                      f.set_width(width);
                      f.cpu().X = 0x0060;
                      f.cpu().A = width == kM0X0 ? 0x0180 : 0x00E0;
                    },
                    GameFixture::Via::Jsr),
                "");
    }
}

TEST(PaletteRestoreDifferential, StrictRestoresInEveryWidth) {
  GameFixture fx;
  install_palette_code(fx);
  for (uint32_t pc : {kStrictSubtractive, kStrictAdditive})
    for (GameWidth width : kAllWidths)
      for (uint16_t phase : {0x0000, 0x00FF}) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << pc << " width " << width << " phase " << phase);
        EXPECT_EQ(differs_from_interpreter(fx, pc, width,
                                           [&](GameFixture &f) {
                                             fill_random_palettes(f, 40 + width);
                                             f.wram16(kStep, 0x001F);
                                             f.wram16(kPhase, phase);
                                             f.wram16(0x7E001D, 0x1313);
                                             f.cpu().DB = 0x2C;
                                           }),
                  "");
      }
}

}  // namespace
