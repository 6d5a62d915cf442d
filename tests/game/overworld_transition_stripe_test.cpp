// The transition stripe step: the full stripe of one direction bit built
// through its step routine, without border or area tests, the list closed and
// its upload requested.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "overworld_stripe_code.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

#define DECLARE_VARIANTS(Name)    \
  int Name##_M0X0(CpuState *cpu); \
  int Name##_M0X1(CpuState *cpu); \
  int Name##_M1X0(CpuState *cpu); \
  int Name##_M1X1(CpuState *cpu);
DECLARE_VARIANTS(OverworldTransitionScrollAndLoadMap)
DECLARE_VARIANTS(BuildFullStripeDuringTransition_North)
DECLARE_VARIANTS(BuildFullStripeDuringTransition_South)
DECLARE_VARIANTS(BuildFullStripeDuringTransition_West)
DECLARE_VARIANTS(BuildFullStripeDuringTransition_East)
int bank_02_F2A2_M1X1(CpuState *cpu);

namespace {

#define ALL_VARIANTS(Name) \
  { Name##_M0X0, Name##_M0X1, Name##_M1X0, Name##_M1X1 }
const DispatchEntry kRows[] = {
    {0x02F20E, ALL_VARIANTS(OverworldTransitionScrollAndLoadMap), 0},
    {0x02F218, ALL_VARIANTS(BuildFullStripeDuringTransition_North), 0},
    {0x02F238, ALL_VARIANTS(BuildFullStripeDuringTransition_South), 0},
    {0x02F241, ALL_VARIANTS(BuildFullStripeDuringTransition_West), 0},
    {0x02F24A, ALL_VARIANTS(BuildFullStripeDuringTransition_East), 0},
    {0x02F2A2, {nullptr, nullptr, nullptr, bank_02_F2A2_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

enum : uint8_t { kNorth = 1, kSouth = 2, kWest = 3, kEast = 4 };

// Step-routine stand-ins (interpreted): control word at $1100 + ($0E), $0E
// advanced past a stripe of the kind.
std::string step_stub(uint8_t id, uint16_t control, uint16_t size) {
  char prefix[160];
  snprintf(prefix, sizeof prefix,
           "REP #$30\nLDY $0E\nLDA #$%04X\nSTA $1100,Y\nTYA\nCLC\nADC #$%04X\nSTA $0E\n", control,
           size);
  return callee_log::stub(id, callee_log::Ret::Rts, prefix);
}

class OverworldTransitionStripe : public ::testing::Test {
 protected:
  void SetUp() override {
    ow_stripe::put_rom(fx_);
    fx_.code(0x02F2F1, step_stub(kNorth, 0x0080, 0x0106));
    fx_.code(0x02F325, step_stub(kSouth, 0x0080, 0x0106));
    fx_.code(0x02F363, step_stub(kWest, 0x8040, 0x010A));
    fx_.code(0x02F39D, step_stub(kEast, 0x8040, 0x010A));
    fx_.start(kRows, kRowCount);
  }
  void set_up(GameWidth w, uint16_t bits) {
    fx_.start(kRows, kRowCount);
    fx_.cpu().DB = 0x7E;
    fx_.wram16(0x7E0416, bits);
    fx_.wram16(0x7E000E, 0x0044);  // left over from an earlier list
    fx_.wram8(0x7E0011, 0x05);
    fx_.wram8(0x7E0017, 0x07);
    fx_.set_width(w);
  }
  GameFixture fx_;
};

// Each direction through the table, from every width: a new list with the
// step's stripe, closed and requested; the direction bits untouched.
TEST_F(OverworldTransitionStripe, BuildsTheDirectionsStripe) {
  struct Case {
    uint16_t bits;
    uint8_t step;
    uint16_t control, end;
  };
  const Case cases[] = {{0x0008, kNorth, 0x0080, 0x0106},
                        {0x0004, kSouth, 0x0080, 0x0106},
                        {0x0002, kWest, 0x8040, 0x010A},
                        {0x0001, kEast, 0x8040, 0x010A},
                        {0xAA88, kNorth, 0x0080, 0x0106}};
  for (const Case &c : cases) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << std::hex << c.bits << " " << int(w));
      set_up(w, c.bits);
      ow_stripe::Expect want;
      want.word(0x7E000E, c.end).word(0x7E1100, c.control);
      want.word(0x7E1100 + c.end, 0xFFFF).word(0x7E1102 + c.end, 0xFFFF);
      want.byte(0x7E0017, 3);
      want.byte(callee_log::kCount, 1).byte(callee_log::kIds, c.step);
      want.take(fx_);
      fx_.call(0x02F20E, w);
      fx_.expect_wram_changes(want.diff());
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, 1);
    }
  }
}

// No single direction (and values past the nine-entry table): only the
// submodule ends; list, offset and request stay.
TEST_F(OverworldTransitionStripe, OtherValuesOnlyEndTheSubmodule) {
  for (uint16_t bits : {0x0000, 0x0003, 0x0005, 0x0006, 0x0007, 0x0009, 0x0040, 0x007F, 0x00FF}) {
    SCOPED_TRACE(bits);
    set_up(kM0X0, bits);
    fx_.call(0x02F20E, kM0X0);
    fx_.expect_wram_changes({{0x7E0011, 0x00}});
  }
}

// With the game's steps and builders, against the interpreter; the stripe is
// built even where a scroll check would refuse it (buffer row 0, column 48, an
// area without stripes), and the east step wraps tile-map column 31 to 0.
TEST(OverworldTransitionStripeReal, MatchesTheInterpreter) {
  GameFixture fx;
  ow_stripe::put_rom(fx, [](int) -> uint8_t { return 1; });
  fx.start();
  for (uint16_t bits : {0x0001, 0x0002, 0x0004, 0x0008}) {
    for (GameWidth w : {kM0X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << bits << " " << int(w));
      const auto set_up = [&](GameFixture &f) {
        ow_stripe::put_map(f);
        f.wram16(0x7E0084, 0x0060);
        f.wram16(0x7E0086, 31);
        f.wram16(0x7E0088, 0);
        f.wram16(0x7E0416, bits);
        f.set_width(w);
      };
      EXPECT_EQ(fx.compare_with_interpreter(0x02F20E, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
  // East: built at tile-map column 31 (VRAM $041E), then column 0, $84 + 2.
  fx.start();
  ow_stripe::put_map(fx);
  fx.wram16(0x7E0084, 0x0060);
  fx.wram16(0x7E0086, 31);
  fx.wram16(0x7E0416, 0x0001);
  fx.set_width(kM1X1);
  fx.call(0x02F20E, kM1X1);
  EXPECT_EQ(fx.wram16(0x7E1100), 0x8040);
  EXPECT_EQ(fx.wram16(0x7E1102), 0x041E);
  EXPECT_EQ(fx.wram16(0x7E0086), 0);
  EXPECT_EQ(fx.wram16(0x7E0084), 0x0062);
  EXPECT_EQ(fx.wram16(0x7E000E), 0x010A);
  EXPECT_EQ(fx.wram16(0x7E120A), 0xFFFF);
  EXPECT_EQ(fx.wram16(0x7E120C), 0xFFFF);
  EXPECT_EQ(fx.wram8(0x7E0017), 3);
  EXPECT_EQ(fx.wram16(0x7E0416), 0x0001);
}

}  // namespace
