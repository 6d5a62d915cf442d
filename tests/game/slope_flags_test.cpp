// The slope flags: the depth of a move into a diagonal tile by both formulas,
// the push-back against the movement (16-bit, zero- or sign-extended), and the
// flag byte with its table bits. Natively and against the interpreter running
// the same instructions.
#include <gtest/gtest.h>

#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/slope_code.h"

int FlagMovingIntoSlopes_Y_M1X1(CpuState *cpu);
int FlagMovingIntoSlopes_X_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kY = 0x07E076, kX = 0x07E112;

const DispatchEntry kRows[] = {
    {kY, {nullptr, nullptr, nullptr, FlagMovingIntoSlopes_Y_M1X1}, 0},
    {kX, {nullptr, nullptr, nullptr, FlagMovingIntoSlopes_X_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// Invented surface offsets, 8 per orientation, and the flag bits.
const std::vector<uint8_t> kSurface = {0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 0,
                                       1, 1, 2, 2, 3, 3, 4, 4, 6, 5, 4, 3, 2, 1, 0, 0};
const std::vector<uint8_t> kFlagBits = {0x40, 0x80, 0x40, 0x80};

struct Slope {
  uint8_t type, flags0c, flags38, delta;
  uint16_t probe51, probe53, y, x;
};

class SlopeFlags : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.rom().put_bytes(0x07E052, kSurface);
    fx_.rom().put_bytes(0x07E072, kFlagBits);
    fx_.code(kY, kSlopeSource);
    fx_.start(kRows, kRowCount);
  }
  static void put(GameFixture &f, const Slope &s, bool vertical) {
    f.cpu().DB = 0x07;
    f.wram8(0x7E006E, s.type);
    f.wram8(0x7E000C, s.flags0c);
    f.wram8(0x7E0038, s.flags38);
    f.wram8(vertical ? 0x7E0030 : 0x7E0031, s.delta);
    f.wram16(0x7E0051, s.probe51);
    f.wram16(0x7E0053, s.probe53);
    f.wram16(0x7E0020, s.y);
    f.wram16(0x7E0022, s.x);
    f.wram8(0x7E006B, 0x5A);
    f.wram_bytes(0x7E0000, {0xEE, 0xEE, 0xEE});
  }
  GameFixture fx_;
};

TEST_F(SlopeFlags, SourceLiesAtItsAddresses) {
  Asm816 a(kY);
  ASSERT_TRUE(a.assemble(kSlopeSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("yret"), 0x07E111u);
  EXPECT_EQ(a.label("e112"), 0x07E112u);
  EXPECT_EQ(a.label("xret"), 0x07E1BDu);
}

TEST_F(SlopeFlags, BothAxesMatchTheInterpreter) {
  std::vector<Slope> slopes;
  for (const uint8_t type : {0, 2, 4, 6})
    for (const uint8_t f0c : {0x01, 0x04})
      for (const uint8_t f38 : {0x00, 0x01})
        for (const uint8_t delta : {0x00, 0x02, 0xFE})
          for (const uint16_t probe : {0x0103, 0x0106})
            slopes.push_back({type, f0c, f38, delta, probe, uint16_t(probe ^ 0x0005), 0x0180,
                              uint16_t(0x0200 | (probe & 0x0F))});
  for (const Slope &s : slopes) {
    for (const bool vertical : {true, false}) {
      const auto set_up = [&s, vertical](GameFixture &f) { put(f, s, vertical); };
      EXPECT_EQ(fx_.compare_with_interpreter(vertical ? kY : kX, kM1X1, set_up), "")
          << int(s.type) << " " << int(s.flags0c) << " " << int(s.flags38) << " "
          << int(s.delta) << " " << s.probe51 << (vertical ? " Y" : " X");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

TEST_F(SlopeFlags, VerticalPushBack) {
  struct Case {
    const char *what;
    Slope s;
    uint16_t y;
    uint8_t flags;
  };
  // Type 2 (surface 7..0), first formula: depth = surface[column] - row.
  const Case cases[] = {
      // Column 5 -> surface 2, row 7: depth $FB moving down: up by 5.
      {"down, depth -5", {2, 0x01, 0, 0x02, 0x0007, 0, 0x0100, 0x0005}, 0x00FB, 0x04 | 0x80 | 0x10},
      // Column 0 -> surface 7, row 2: depth 5 moving up: down by 5.
      {"up, depth 5", {2, 0x01, 0, 0xFE, 0x0002, 0, 0x00FF, 0x0000}, 0x0104, 0x08 | 0x80 | 0x10},
      // Bit 2 of $0C: column one less and table index 2.
      {"up, $0C bit 2", {2, 0x04, 0, 0xFE, 0x0002, 0, 0x0100, 0x0001}, 0x0105, 0x08 | 0x40 | 0x10},
      {"up, depth 0", {2, 0x01, 0, 0xFE, 0x0007, 0, 0x0100, 0x0000}, 0x0100, 0x5A},
      {"down, depth positive", {2, 0x01, 0, 0x02, 0x0002, 0, 0x0100, 0x0000}, 0x0100, 0x5A},
      {"no movement", {2, 0x01, 0, 0x00, 0x0007, 0, 0x0100, 0x0005}, 0x0100, 0x5A},
      // Second formula, type 0 (surface 0..7): 8 - row; moving up negates:
      // column 6 -> 6, row 0 -> $02 = 8: 6 - 8 = $FE, negated 2: down by 2.
      {"second formula, up", {0, 0x01, 0x01, 0xFE, 0x0000, 0, 0x0100, 0x0006}, 0x0102, 0x08 | 0x80 | 0x10},
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    put(fx_, c.s, true);
    fx_.call(kY, kM1X1);
    EXPECT_EQ(fx_.wram16(0x7E0020), c.y) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E006B), c.flags) << c.what;
  }
}

TEST_F(SlopeFlags, HorizontalPushBack) {
  struct Case {
    const char *what;
    Slope s;
    uint16_t x;
    uint8_t flags;
  };
  const Case cases[] = {
      // Type 0, second formula, moving right, column 5: depth 0 - 5 = $FB.
      {"right to the tile edge", {0, 0x01, 0x01, 0x02, 0, 0, 0, 0x0105}, 0x0100, 0x01 | 0x80 | 0x20},
      // Type 6: the column is taken from X - 1 (X $0100: column 7); first
      // formula, row 1 -> surface 5: 5 - 7 = $FE moving right: left by 2.
      {"type 6 column", {6, 0x01, 0, 0x02, 0x0001, 0, 0, 0x0100}, 0x00FE, 0x01 | 0x40 | 0x20},
      // Row from $53 when bit 2 of $0C is set: row 0 -> surface 1 (type 4),
      // second formula: 8 - 3 = 5; 1 - 5 = $FC, moving left negated: 4.
      {"left, row from $53", {4, 0x04, 0x01, 0xFE, 0x0007, 0x0000, 0, 0x0203}, 0x0207, 0x02 | 0x80 | 0x20},
      {"no movement", {0, 0x01, 0x01, 0x00, 0, 0, 0, 0x0105}, 0x0105, 0x5A},
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    put(fx_, c.s, false);
    fx_.call(kX, kM1X1);
    EXPECT_EQ(fx_.wram16(0x7E0022), c.x) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E006B), c.flags) << c.what;
  }
}

}  // namespace
