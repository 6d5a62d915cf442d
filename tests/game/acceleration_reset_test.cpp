// The resets of the water and ice acceleration model and of the swim stroke:
// ten words zeroed, the stroke bytes cleared at the entry's accumulator width,
// the caller's data bank kept and an 8-bit accumulator on return.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

namespace {

// $07:983A-$07:9849 and $07:9873-$07:9895.
const char kResetSwimming[] =
    "PHB\nPHK\nPLB\nSTZ $02CB\nSTZ $034F\nSTZ $032A\nJSR $9873\nPLB\nRTL\n";
const char kResetAll[] =
    "REP #$20\nSTZ $032F\nSTZ $0331\nSTZ $0326\nSTZ $0328\nSTZ $032B\nSTZ $032D\n"
    "STZ $033C\nSTZ $033E\nSTZ $0334\nSTZ $0336\nSEP #$20\nRTS\n";

// Every byte of $0326-$0351 and the stroke bytes set to a non-zero value.
void fill_model(GameFixture &f) {
  for (uint32_t a = 0x7E0326; a <= 0x7E0351; ++a) f.wram8(a, uint8_t(0x40 + (a & 0x3F)));
  f.wram8(0x7E02CB, 0x11);
  f.wram8(0x7E02CC, 0x22);
}

class AccelerationReset : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x07983A, kResetSwimming);
    fx_.code(0x079873, kResetAll);
    fx_.start();
  }
  GameFixture fx_;
};

TEST_F(AccelerationReset, ResetAllZeroesTheTenWordsOnly) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    fx_.start();
    fill_model(fx_);
    fx_.cpu().DB = 0x07;
    fx_.set_width(w);
    fx_.call(0x079873, w);
    std::vector<std::pair<uint32_t, uint8_t>> expected;
    for (uint32_t a : {0x7E0326, 0x7E0327, 0x7E0328, 0x7E0329, 0x7E032B, 0x7E032C, 0x7E032D,
                       0x7E032E, 0x7E032F, 0x7E0330, 0x7E0331, 0x7E0332, 0x7E0334, 0x7E0335,
                       0x7E0336, 0x7E0337, 0x7E033C, 0x7E033D, 0x7E033E, 0x7E033F})
      expected.push_back({a, 0x00});
    fx_.expect_wram_changes(expected);
    EXPECT_EQ(fx_.cpu().m, 1) << w;
    EXPECT_EQ(fx_.cpu().x, w & 1) << w;
  }
}

TEST_F(AccelerationReset, ResetSwimmingClearsStrokeBytesAtTheEntryWidth) {
  struct Case {
    GameWidth w;
    std::vector<uint32_t> stroke;  // stroke bytes cleared besides the ten words
  };
  const Case cases[] = {
      {kM1X1, {0x7E02CB, 0x7E034F, 0x7E032A}},
      {kM1X0, {0x7E02CB, 0x7E034F, 0x7E032A}},
      {kM0X1, {0x7E02CB, 0x7E02CC, 0x7E034F, 0x7E0350, 0x7E032A}},
      {kM0X0, {0x7E02CB, 0x7E02CC, 0x7E034F, 0x7E0350, 0x7E032A}},
  };
  for (const Case &c : cases) {
    fx_.start();
    fill_model(fx_);
    fx_.cpu().DB = 0x7E;
    fx_.set_width(c.w);
    fx_.call(0x07983A, c.w, GameFixture::Via::Jsl);
    std::vector<std::pair<uint32_t, uint8_t>> expected;
    for (uint32_t a : c.stroke) expected.push_back({a, 0x00});
    for (uint32_t a : {0x7E0326, 0x7E0327, 0x7E0328, 0x7E0329, 0x7E032B, 0x7E032C, 0x7E032D,
                       0x7E032E, 0x7E032F, 0x7E0330, 0x7E0331, 0x7E0332, 0x7E0334, 0x7E0335,
                       0x7E0336, 0x7E0337, 0x7E033C, 0x7E033D, 0x7E033E, 0x7E033F})
      expected.push_back({a, 0x00});
    fx_.expect_wram_changes(expected);
    EXPECT_EQ(fx_.cpu().DB, 0x7E) << c.w;
    EXPECT_EQ(fx_.cpu().m, 1) << c.w;
  }
}

TEST_F(AccelerationReset, MatchesTheInterpreter) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    const auto set_up = [w](GameFixture &f) {
      fill_model(f);
      f.cpu().DB = 0x7E;
      f.set_width(w);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(0x07983A, w, set_up, GameFixture::Via::Jsl), "") << w;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << w;
    EXPECT_EQ(fx_.compare_with_interpreter(0x079873, w, set_up), "") << w;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << w;
  }
}

}  // namespace
