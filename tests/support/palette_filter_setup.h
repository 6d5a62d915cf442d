// Set-up of the palette filter tests (sprite-line, white-flash, boss-shell and
// warp-shadow filters) on top of the palette routine test support: fade tables
// whose effect on a colour is easy to state, the filters' code beside the
// palette routines they call, and the differential check of a native variant.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "support/game_fixture.h"
#include "support/palette_filter_code.h"
#include "support/palette_test_support.h"

namespace palette_test {

// Step words: phase 0 adds one unit to the component, phase 2 takes one away.
constexpr uint16_t kRedStep[2] = {0x0001, 0xFFFF};
constexpr uint16_t kGreenStep[2] = {0x0020, 0xFFE0};
constexpr uint16_t kBlueStep[2] = {0x0400, 0xFC00};
constexpr uint16_t kStepUp = 0x0421, kStepDown = 0xFBDF;  // all three components at once

// Step bit word of step s: 1 << (s & 15).
inline uint16_t step_bit(uint16_t s) {
  return uint16_t(1u << (s & 15));
}

// Below step $10 a component below 16 always moves and one of 16 or more moves
// on odd step bits only; from step $10 on every component moves on even step
// bits only.
inline FadeTables filter_tables() {
  FadeTables t;
  for (int p = 0; p < 2; p++) {
    t.red[p] = kRedStep[p];
    t.green[p] = kGreenStep[p];
    t.blue[p] = kBlueStep[p];
  }
  for (int v = 0; v < 32; v++) {
    t.maskLow[v] = v < 16 ? 0x0000 : 0x5555;
    t.maskHigh[v] = 0xAAAA;
  }
  for (int k = 0; k < 16; k++) t.stepBits[k] = step_bit(uint16_t(k));
  return t;
}

// The filters' bytes at their addresses, the palette routines and the HDMA
// fill they reach, and the tables.
inline void install_palette_filter_code(GameFixture &fx) {
  install_palette_code(fx);
  fx.code(0x00EBC5, kSpriteLineShellSource);
  fx.code(0x00EE78, kWhiteFlashSource);
  fx.code(0x00FE3E, kHdmaFillSource);
  filter_tables().put(fx.rom());
}

// The routine at pc24 entered in `width` (a long call unless given), natively
// and in the interpreter from one set-up: the variant must be native, and state
// and cycles must agree.
inline void expect_matches_interpreter(GameFixture &fx, uint32_t pc24, GameWidth width,
                                       const std::function<void(GameFixture &)> &set_up,
                                       GameFixture::Via via = GameFixture::Via::Jsl) {
  fx.start();
  ASSERT_TRUE(fx.has_native(pc24, width)) << "no native variant " << width;
  EXPECT_EQ(differs_from_interpreter(fx, pc24, width, set_up, via), "");
  EXPECT_GT(fx.cycles(), 0u);
}

}  // namespace palette_test
