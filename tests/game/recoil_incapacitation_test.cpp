// Recoil and incapacitation: direction bits from the signs of the recoil
// speeds, the slope bounce in player state 2 and the doorway axis lock, run
// once or twice depending on the vertical speed. Natively and against the
// interpreter running the same instructions.
#include <gtest/gtest.h>

#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/recoil_code.h"

int Ruza_HandleRecoiling_M1X1(CpuState *cpu);
int Player_HandleIncapacitated_Inner2_M1X0(CpuState *cpu);
int Player_HandleIncapacitated_Inner2_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kRecoil = 0x07E1BE, kMerge = 0x07E1D7;

const DispatchEntry kRows[] = {
    {kRecoil, {nullptr, nullptr, nullptr, Ruza_HandleRecoiling_M1X1}, 0},
    {kMerge,
     {nullptr, nullptr, Player_HandleIncapacitated_Inner2_M1X0,
      Player_HandleIncapacitated_Inner2_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

struct Case {
  const char *what;
  uint8_t y_speed, x_speed, slope, state, axis;
  uint8_t flags, var26, y_after, x_after;
};
// $26 starts at $A0: a value that shows whether it was written.
const Case kCases[] = {
    {"down-left", 0x10, 0xF0, 0, 0, 0, 0x06, 0x06, 0x10, 0xF0},
    {"still", 0x00, 0x00, 0, 0, 0, 0x00, 0xA0, 0x00, 0x00},
    {"up", 0xF0, 0x00, 0, 0, 0, 0x08, 0x08, 0xF0, 0x00},
    {"slope, both axes", 0x10, 0x10, 0x09, 2, 0, 0x06, 0x06, 0x10, 0x10},
    {"slope, horizontal only", 0x00, 0x10, 0x09, 2, 0, 0x01, 0x01, 0x00, 0xF0},
    {"slope pair missing", 0x10, 0x10, 0x08, 2, 0, 0x05, 0x05, 0x10, 0x10},
    {"slope, other state", 0x10, 0x10, 0x09, 3, 0, 0x05, 0x05, 0x10, 0x10},
    {"vertical doorway", 0x10, 0x10, 0, 0, 1, 0x04, 0x04, 0x10, 0x00},
    {"horizontal doorway", 0x10, 0x10, 0, 0, 2, 0x01, 0x01, 0x00, 0x10},
    {"axis 3: no lock", 0x10, 0x10, 0, 0, 3, 0x05, 0x05, 0x10, 0x10},
    {"$80 bounces to itself", 0x80, 0x00, 0x05, 2, 0, 0x08, 0x08, 0x80, 0x00},
};

void set_up_case(GameFixture &f, const Case &c) {
  f.wram8(0x7E0026, 0xA0);
  f.wram8(0x7E0067, 0x30);
  f.wram8(0x7E0027, c.y_speed);
  f.wram8(0x7E0028, c.x_speed);
  f.wram8(0x7E006B, c.slope);
  f.wram8(0x7E005D, c.state);
  f.wram8(0x7E006C, c.axis);
}

TEST(RecoilIncapacitation, SourceLiesAtItsAddresses) {
  Asm816 a(kRecoil);
  ASSERT_TRUE(a.assemble(kRecoilSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("horiz"), 0x07E1CDu);
  EXPECT_EQ(a.label("e1d7"), 0x07E1D7u);
  EXPECT_EQ(a.label("e1de"), 0x07E1DEu);
  EXPECT_EQ(a.label("e226"), 0x07E226u);
}

TEST(RecoilIncapacitation, RecoilingRules) {
  GameFixture fx;
  fx.code(kRecoil, kRecoilSource);
  for (const Case &c : kCases) {
    fx.start(kRows, kRowCount);
    set_up_case(fx, c);
    fx.call(kRecoil, kM1X1);
    EXPECT_EQ(fx.wram8(0x7E0067), c.flags) << c.what;
    EXPECT_EQ(fx.wram8(0x7E0026), c.var26) << c.what;
    EXPECT_EQ(fx.wram8(0x7E0027), c.y_after) << c.what;
    EXPECT_EQ(fx.wram8(0x7E0028), c.x_after) << c.what;
    const auto set_up = [&c](GameFixture &f) { set_up_case(f, c); };
    EXPECT_EQ(fx.compare_with_interpreter(kRecoil, kM1X1, set_up), "") << c.what;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
  }
}

TEST(RecoilIncapacitation, MergeInBothIndexWidths) {
  GameFixture fx;
  fx.code(kRecoil, kRecoilSource);
  fx.start(kRows, kRowCount);
  for (const GameWidth w : {kM1X0, kM1X1}) {
    for (const Case &c : kCases) {
      const auto set_up = [&c](GameFixture &f) {
        set_up_case(f, c);
        f.cpu().Y = 0x1203;  // only the low byte counts
      };
      EXPECT_EQ(fx.compare_with_interpreter(kMerge, w, set_up), "") << c.what << " " << w;
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
    }
  }
  fx.start(kRows, kRowCount);
  fx.wram8(0x7E0067, 0x10);
  fx.set_width(kM1X0);
  fx.cpu().Y = 0x0102;
  fx.call(kMerge, kM1X0);
  fx.expect_wram_changes({{0x7E0067, 0x12}, {0x7E0026, 0x12}});
}

}  // namespace
