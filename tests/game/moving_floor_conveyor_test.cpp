// Moving floors and conveyors: the checks that let a moving floor act, the
// direction marks from the sign of its displacement, the displacement in every
// width, and the conveyor's direction, speed, sub-pixel carry and dash
// cancellation. Natively and against the interpreter running the same
// instructions.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/velocity_code.h"

int Ruza_HandleMovingFloor_M1X1(CpuState *cpu);
int Ruza_ApplyMovingFloorVelocity_M0X0(CpuState *cpu);
int Ruza_ApplyMovingFloorVelocity_M0X1(CpuState *cpu);
int Ruza_ApplyMovingFloorVelocity_M1X0(CpuState *cpu);
int Ruza_ApplyMovingFloorVelocity_M1X1(CpuState *cpu);
int Ruza_ApplyConveyor_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kMovingFloor = 0x07E595;
constexpr uint32_t kFloorVelocity = 0x07E5CD;
constexpr uint32_t kConveyor = 0x07E5F0;

const DispatchEntry kRows[] = {
    {kMovingFloor, {nullptr, nullptr, nullptr, Ruza_HandleMovingFloor_M1X1}, 0},
    {kFloorVelocity,
     {Ruza_ApplyMovingFloorVelocity_M0X0, Ruza_ApplyMovingFloorVelocity_M0X1,
      Ruza_ApplyMovingFloorVelocity_M1X0, Ruza_ApplyMovingFloorVelocity_M1X1},
     0},
    {kConveyor, {nullptr, nullptr, nullptr, Ruza_ApplyConveyor_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// Invented conveyor tables: directions up, down, left, right with speeds.
const std::vector<uint8_t> kConveyorTables = {0x08, 0x04, 0x02, 0x01,   // direction bits
                                              0xF8, 0x10, 0x00, 0x00,   // vertical speed
                                              0x00, 0x00, 0xF0, 0x08};  // horizontal speed

class MovingFloorConveyor : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.rom().put_bytes(0x07E5E4, kConveyorTables);
    fx_.code(0x07E595, kMovingFloorSource);
    fx_.code(0x07E5F0, kConveyorSource);
    fx_.start(kRows, kRowCount);
  }
  // On the ground of a room with a moving floor, at ($1000 Y, $2000 X), with
  // the routines' data bank $07.
  static void on_floor(GameFixture &f) {
    f.cpu().DB = 0x07;
    f.wram16(0x7E0020, 0x1000);
    f.wram16(0x7E0022, 0x2000);
    f.wram8(0x7E046C, 0x01);
    f.wram8(0x7E0322, 0x03);
    f.wram8(0x7E006A, 0x01);
    f.wram8(0x7E006B, 0x5A);
  }
  GameFixture fx_;
};

TEST_F(MovingFloorConveyor, SourceLiesAtItsAddresses) {
  Asm816 a(0x07E595);
  ASSERT_TRUE(a.assemble(kMovingFloorSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("e5cd"), 0x07E5CDu);
  EXPECT_EQ(a.label("e5e3"), 0x07E5E3u);
  Asm816 b(0x07E5F0);
  ASSERT_TRUE(b.assemble(kConveyorSource) && b.finish()) << b.error();
  EXPECT_EQ(b.label("e670"), 0x07E670u);
}

TEST_F(MovingFloorConveyor, MovingFloorMatchesTheInterpreter) {
  struct Case {
    const char *what;
    std::function<void(GameFixture &)> extra;
  };
  const std::vector<Case> cases = {
      {"up and right", [](GameFixture &f) {
         f.wram16(0x7E0310, 0xFFFF);
         f.wram16(0x7E0312, 0x0001);
       }},
      {"down and left", [](GameFixture &f) {
         f.wram16(0x7E0310, 0x0002);
         f.wram16(0x7E0312, 0xFFFE);
       }},
      {"high byte only", [](GameFixture &f) { f.wram16(0x7E0310, 0xFF00); }},
      {"altitude $FF", [](GameFixture &f) {
         f.wram8(0x7E0024, 0xFF);
         f.wram16(0x7E0310, 0x0001);
       }},
      {"in the air", [](GameFixture &f) {
         f.wram8(0x7E0024, 0x01);
         f.wram16(0x7E0310, 0x0001);
       }},
      {"no moving floor", [](GameFixture &f) {
         f.wram8(0x7E046C, 0);
         f.wram16(0x7E0310, 0x0001);
       }},
      {"collision bit 1 only", [](GameFixture &f) {
         f.wram8(0x7E0322, 0x02);
         f.wram16(0x7E0310, 0x0001);
       }},
      {"grappling", [](GameFixture &f) {
         f.wram8(0x7E005D, 0x13);
         f.wram16(0x7E0312, 0x0001);
       }},
  };
  for (const Case &c : cases) {
    const auto set_up = [&c](GameFixture &f) {
      on_floor(f);
      c.extra(f);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kMovingFloor, kM1X1, set_up), "") << c.what;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.what;
  }
}

TEST_F(MovingFloorConveyor, MovingFloorMarksAndMoves) {
  struct Case {
    uint16_t dy, dx;
    uint8_t marks;
    uint16_t y, x;
  };
  const Case cases[] = {
      {0xFFFF, 0x0000, 0x08, 0x0FFF, 0x2000},
      {0x0001, 0x0000, 0x04, 0x1001, 0x2000},
      {0x0000, 0x0003, 0x01, 0x1000, 0x2003},
      {0x0000, 0xFFFD, 0x02, 0x1000, 0x1FFD},
      {0xFF00, 0x0000, 0x00, 0x0F00, 0x2000},
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    on_floor(fx_);
    fx_.wram8(0x7E0067, 0x10);
    fx_.wram16(0x7E0310, c.dy);
    fx_.wram16(0x7E0312, c.dx);
    fx_.call(kMovingFloor, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E0067), 0x10 | c.marks) << c.dy << " " << c.dx;
    EXPECT_EQ(fx_.wram16(0x7E0020), c.y);
    EXPECT_EQ(fx_.wram16(0x7E0022), c.x);
    EXPECT_EQ(fx_.wram8(0x7E006A), 0);
    EXPECT_EQ(fx_.wram8(0x7E006B), 0x5A);  // the byte store leaves $6B
  }
}

TEST_F(MovingFloorConveyor, DisplacementInEveryWidth) {
  for (const GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    const auto set_up = [](GameFixture &f) {
      on_floor(f);
      f.wram16(0x7E0310, 0x0105);
      f.wram16(0x7E0312, 0xFEFF);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kFloorVelocity, w, set_up), "") << w;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << w;
    fx_.start(kRows, kRowCount);
    set_up(fx_);
    fx_.call(kFloorVelocity, w);
    std::vector<std::pair<uint32_t, uint8_t>> want = {
        {0x7E0020, 0x05}, {0x7E0021, 0x11}, {0x7E0022, 0xFF}, {0x7E0023, 0x1E}, {0x7E006A, 0x00}};
    if (!(w & 2)) want.push_back({0x7E006B, 0x00});  // a 16-bit store clears $6B too
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().m, 1) << w;
    EXPECT_EQ(fx_.cpu().x, w & 1) << w;
  }
}

TEST_F(MovingFloorConveyor, ConveyorMatchesTheInterpreter) {
  struct Case {
    const char *what;
    std::function<void(GameFixture &)> extra;
  };
  const std::vector<Case> cases = {
      {"up", [](GameFixture &f) { f.wram8(0x7E03F3, 1); }},
      {"down", [](GameFixture &f) { f.wram8(0x7E03F3, 2); }},
      {"left, sub-pixel set", [](GameFixture &f) {
         f.wram8(0x7E03F3, 3);
         f.wram8(0x7E041D, 0x80);
       }},
      {"right, sub-pixel set", [](GameFixture &f) {
         f.wram8(0x7E03F3, 4);
         f.wram8(0x7E041D, 0x80);
       }},
      {"none", [](GameFixture &f) { f.wram8(0x7E03F3, 0); }},
      {"in the air", [](GameFixture &f) {
         f.wram8(0x7E03F3, 1);
         f.wram8(0x7E0024, 0x80);
       }},
      {"action bit 0", [](GameFixture &f) {
         f.wram8(0x7E03F3, 1);
         f.wram8(0x7E0376, 0x03);
       }},
      {"layer state", [](GameFixture &f) {
         f.wram8(0x7E03F3, 1);
         f.wram8(0x7E004D, 2);
       }},
      {"dash launch along", [](GameFixture &f) {
         f.wram8(0x7E03F3, 4);
         f.wram8(0x7E0372, 1);
         f.wram8(0x7E02F1, 0x20);
         f.wram8(0x7E0067, 0x05);
       }},
      {"dash launch across", [](GameFixture &f) {
         f.wram8(0x7E03F3, 4);
         f.wram8(0x7E0372, 1);
         f.wram8(0x7E02F1, 0x20);
         f.wram8(0x7E0067, 0x08);
       }},
      {"dash later", [](GameFixture &f) {
         f.wram8(0x7E03F3, 4);
         f.wram8(0x7E0372, 1);
         f.wram8(0x7E02F1, 0x1F);
         f.wram8(0x7E0067, 0x01);
       }},
  };
  for (const Case &c : cases) {
    const auto set_up = [&c](GameFixture &f) {
      on_floor(f);
      c.extra(f);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kConveyor, kM1X1, set_up), "") << c.what;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.what;
  }
}

TEST_F(MovingFloorConveyor, ConveyorCarriesWithSubpixels) {
  struct Case {
    uint8_t direction, sub_before;
    uint16_t pos_before;
    uint8_t sub_after;
    uint16_t pos_after;
  };
  // Right: $08; left: $F0; down: $10; up: $F8 (the tables above).
  const Case cases[] = {
      {4, 0x80, 0x1000, 0x00, 0x1001}, {1, 0x00, 0x1000, 0x80, 0x0FFF},
      {1, 0x80, 0x1000, 0x00, 0x1000}, {2, 0x00, 0x10FF, 0x00, 0x1100},
      {3, 0x00, 0x1000, 0x00, 0x0FFF},
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    on_floor(fx_);
    const bool vertical = c.direction <= 2;
    fx_.wram8(0x7E03F3, c.direction);
    fx_.wram8(0x7E0067, 0x40);
    fx_.wram8(vertical ? 0x7E041C : 0x7E041D, c.sub_before);
    fx_.wram16(vertical ? 0x7E0020 : 0x7E0022, c.pos_before);
    fx_.call(kConveyor, kM1X1);
    const uint8_t speed = kConveyorTables[(vertical ? 4 : 8) + c.direction - 1];
    const uint32_t pos = vertical ? 0x7E0020 : 0x7E0022, sub = vertical ? 0x7E041C : 0x7E041D;
    EXPECT_EQ(fx_.wram8(vertical ? 0x7E0072 : 0x7E0073), speed) << int(c.direction);
    EXPECT_EQ(fx_.wram8(pos), uint8_t(c.pos_after)) << int(c.direction);
    EXPECT_EQ(fx_.wram8(pos + 1), uint8_t(c.pos_after >> 8)) << int(c.direction);
    EXPECT_EQ(fx_.wram8(sub), c.sub_after) << int(c.direction);
    EXPECT_EQ(fx_.wram8(0x7E0067), uint8_t(0x40 | kConveyorTables[c.direction - 1]));
    EXPECT_EQ(fx_.wram8(0x7E006A), 0);
  }
}

TEST_F(MovingFloorConveyor, NoConveyorTouchesNothing) {
  on_floor(fx_);
  fx_.wram8(0x7E041D, 0x40);
  fx_.call(kConveyor, kM1X1);
  fx_.expect_wram_changes({});
}

}  // namespace
