// Swimming strokes and ice movement: per-axis acceleration by phase and ice
// row, the cap, the stop with its phase-2 restart speed, the diagonal cut and
// the sign, then the integration of the velocity words with sub-pixels, the
// speed bytes and the moving floor of room mode 4. Natively and against the
// interpreter running the same instructions.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/jump_driver.h"
#include "support/velocity_code.h"

int HandleSwimStrokeAndSubpixels_M0X1(CpuState *cpu);
int HandleSwimStrokeAndSubpixels_M1X1(CpuState *cpu);
int Player_SomethingWithVelocity_TiredOrSwim_M0X1(CpuState *cpu);
int Player_SomethingWithVelocity_TiredOrSwim_M1X1(CpuState *cpu);
int Ruza_ApplyMovingFloorVelocity_M1X1(CpuState *cpu);
int Ruza_HandleVelocityAndSandDrag_M1X1(CpuState *cpu);
int Ruza_HandleVelocity_M1X1(CpuState *cpu);
int StrokeDriverM1_M1X1(CpuState *cpu);
int StrokeDriverM1(CpuState *cpu);
int StrokeDriverM0_M1X1(CpuState *cpu);
int StrokeDriverM0(CpuState *cpu);
int IntegrateDriver_M1X1(CpuState *cpu);
int IntegrateDriver(CpuState *cpu);

// Drivers that enter as Ruza_HandleVelocity does (caller's bank pushed, DB $07);
// SetUp assembles the same instructions.
TEST_JUMP_DRIVER(StrokeDriverM1, 0x07F800, 0xE42A)
TEST_JUMP_DRIVER_REP(StrokeDriverM0, 0x07F810, 0x20, 0xE42A)
TEST_JUMP_DRIVER(IntegrateDriver, 0x07F820, 0xE4D3)

namespace {

using Via = GameFixture::Via;

const DispatchEntry kRows[] = {
    {0x07E245, {nullptr, nullptr, nullptr, Ruza_HandleVelocity_M1X1}, 0},
    {0x07E3E0, {nullptr, nullptr, nullptr, Ruza_HandleVelocityAndSandDrag_M1X1}, 0},
    {0x07E42A, {nullptr, HandleSwimStrokeAndSubpixels_M0X1, nullptr,
                HandleSwimStrokeAndSubpixels_M1X1}, 0},
    {0x07E4D3, {nullptr, Player_SomethingWithVelocity_TiredOrSwim_M0X1, nullptr,
                Player_SomethingWithVelocity_TiredOrSwim_M1X1}, 0},
    {0x07E5CD, {nullptr, nullptr, nullptr, Ruza_ApplyMovingFloorVelocity_M1X1}, 0},
    {0x07F800, {nullptr, nullptr, nullptr, StrokeDriverM1_M1X1}, 0},
    {0x07F810, {nullptr, nullptr, nullptr, StrokeDriverM0_M1X1}, 0},
    {0x07F820, {nullptr, nullptr, nullptr, IntegrateDriver_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kStrokeM1 = 0x07F800, kStrokeM0 = 0x07F810, kIntegrate = 0x07F820;

// Invented tables: accelerations (3 rows of 4 phases), stop masks, direction
// bits per axis and sign, and the restart cap.
const std::vector<uint8_t> kAccelerations = {0x08, 0x00, 0x20, 0x00, 0xF0, 0xFF, 0x00, 0x80,
                                             0x04, 0x00, 0x10, 0x00, 0xF8, 0xFF, 0x40, 0x00,
                                             0x02, 0x00, 0x06, 0x00, 0xFC, 0xFF, 0x00, 0x01};
const std::vector<uint8_t> kMasks = {0xF3, 0xFF, 0xFC, 0xFF};
const std::vector<uint8_t> kDirectionBits = {0x08, 0x00, 0x04, 0x00, 0x02, 0x00, 0x01, 0x00};

class SwimStroke : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.rom().put_bytes(0x07E406, kAccelerations);
    fx_.rom().put_bytes(0x07E41E, kMasks);
    fx_.rom().put_bytes(0x07E422, kDirectionBits);
    fx_.rom().put_bytes(0x079639, {0x40, 0x01});
    fx_.code(0x07E245, kHandleVelocitySource);
    fx_.code(0x07E370, kMovePositionSource);
    fx_.code(0x07E545, kDashSpeedSource);
    fx_.code(0x07E42A, kSwimStrokeSource);
    fx_.code(0x07E595, kMovingFloorSource);
    fx_.code(kStrokeM1, "PHB\nPHK\nPLB\nJMP $E42A\n");
    fx_.code(kStrokeM0, "PHB\nPHK\nPLB\nREP #$20\nJMP $E42A\n");
    fx_.code(kIntegrate, "PHB\nPHK\nPLB\nJMP $E4D3\n");
    fx_.start(kRows, kRowCount);
  }
  // Axis state: timer, phase, cap, direction, speed (vertical, horizontal).
  struct Axis {
    uint16_t timer, phase, cap, dir, speed;
  };
  static void axes(GameFixture &f, Axis v, Axis h) {
    const Axis both[2] = {v, h};
    for (int i = 0; i < 2; i++) {
      const uint32_t o = uint32_t(2 * i);
      f.wram16(0x7E0326 + o, both[i].timer);
      f.wram16(0x7E032B + o, both[i].phase);
      f.wram16(0x7E0334 + o, both[i].cap);
      f.wram16(0x7E0338 + o, both[i].dir);
      f.wram16(0x7E033C + o, both[i].speed);
    }
  }
  static void swimmer(GameFixture &f) {
    f.wram16(0x7E0020, 0x1234);
    f.wram16(0x7E0022, 0x5678);
    f.wram16(0x7E0067, 0x300F);
    f.wram8(0x7E0029, 0x44);
    f.wram16(0x7E002A, 0x8040);
  }
  GameFixture fx_;
};

TEST_F(SwimStroke, SourceLiesAtItsAddresses) {
  Asm816 a(0x07E42A);
  ASSERT_TRUE(a.assemble(kSwimStrokeSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("e4d3"), 0x07E4D3u);
  EXPECT_EQ(a.label("e537"), 0x07E537u);
  EXPECT_EQ(a.label("e545"), 0x07E545u);
}

TEST_F(SwimStroke, StrokeMatchesTheInterpreter) {
  struct Case {
    const char *what;
    std::function<void(GameFixture &)> extra;
  };
  const std::vector<Case> cases = {
      {"both axes accelerate", [](GameFixture &f) {
         axes(f, {5, 0, 0x0300, 1, 0x0100}, {5, 1, 0x0300, 0, 0x0040});
       }},
      {"capped, diagonal", [](GameFixture &f) {
         axes(f, {5, 1, 0x0120, 1, 0x0110}, {3, 1, 0x0180, 1, 0x0170});
         f.wram16(0x7E006A, 0x0001);
       }},
      {"sum equals the cap", [](GameFixture &f) {
         axes(f, {5, 0, 0x0108, 0, 0x0100}, {5, 0, 0x0000, 0, 0x0000});
       }},
      {"timer expires", [](GameFixture &f) {
         axes(f, {0, 3, 0x0300, 0, 0x0010}, {1, 3, 0x0300, 1, 0x0010});
       }},
      {"stop in phase 2", [](GameFixture &f) {
         axes(f, {9, 2, 0x0300, 0, 0x0000}, {9, 2, 0x0300, 1, 0x0010});
       }},
      {"stop in phase 3, negative sum", [](GameFixture &f) {
         axes(f, {9, 2, 0x0300, 1, 0x0100}, {9, 2, 0x0300, 1, 0x0000});
         f.wram16(0x7E0332, 0);
         f.wram16(0x7E032B, 0x0003);
       }},
      {"ice row 1", [](GameFixture &f) {
         f.wram8(0x7E034A, 1);
         axes(f, {5, 2, 0x0400, 1, 0x0100}, {5, 3, 0x0400, 0, 0x0100});
       }},
      {"ice row 2, diagonal", [](GameFixture &f) {
         f.wram8(0x7E034A, 2);
         f.wram16(0x7E006A, 0x0100);
         axes(f, {5, 3, 0x0400, 1, 0x0007}, {5, 1, 0x0400, 0, 0x0180});
       }},
      {"room mode 4", [](GameFixture &f) {
         f.wram8(0x7E046C, 4);
         f.wram16(0x7E0310, 0xFFFE);
         f.wram16(0x7E0312, 0x0003);
         axes(f, {5, 1, 0x0300, 1, 0x0100}, {5, 1, 0x0300, 1, 0x0100});
       }},
  };
  for (const Case &c : cases) {
    for (const uint32_t driver : {kStrokeM1, kStrokeM0}) {
      const auto set_up = [&c](GameFixture &f) {
        swimmer(f);
        c.extra(f);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(driver, kM1X1, set_up, Via::Jsl), "") << c.what;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.what;
    }
  }
}

// One axis's speed, velocity word and phase after a stroke.
TEST_F(SwimStroke, AxisRules) {
  struct Case {
    const char *what;
    Axis before;
    uint16_t diagonal;
    uint16_t speed, velocity, phase, cap, timer;
  };
  const Case cases[] = {
      // phase 0: +$0008.
      {"accelerate", {5, 0, 0x0300, 1, 0x0100}, 0, 0x0108, 0x0108, 0, 0x0300, 4},
      {"towards smaller", {5, 0, 0x0300, 0, 0x0100}, 0, 0x0108, 0xFEF8, 0, 0x0300, 4},
      {"cap", {5, 1, 0x0110, 1, 0x0100}, 0, 0x0110, 0x0110, 1, 0x0110, 4},
      {"diagonal 7 -> 6", {5, 0, 0x0300, 1, 0xFFFF}, 1, 0x0007, 0x0006, 0, 0x0300, 4},
      {"diagonal $0180 -> $0120", {5, 0, 0x0300, 1, 0x0178}, 1, 0x0180, 0x0120, 0, 0x0300, 4},
      {"diagonal 3 stays", {5, 0, 0x0300, 1, 0xFFFB}, 1, 0x0003, 0x0003, 0, 0x0300, 4},
      // phase 2 adds -$0010: a speed of $10 stops and restarts at 2.
      {"stop in phase 2", {5, 2, 0x0300, 0, 0x0010}, 0, 0x0002, 0xFFFE, 0, 0x0140, 4},
      {"stop in phase 2, diagonal", {5, 2, 0x0300, 1, 0x0010}, 1, 0x0002, 0x0002, 0, 0x0140, 4},
      // phase 3 adds $8000: bit 15 set stops the axis.
      {"stop, bit 15", {5, 3, 0x0300, 1, 0x0100}, 0, 0x0000, 0x0000, 0, 0x0000, 4},
      {"timer 0 -> phase 1", {0, 3, 0x0300, 1, 0x0100}, 0, 0x0120, 0x0120, 1, 0x0300, 0},
      {"timer 1 -> 0, phase kept", {1, 0, 0x0300, 1, 0x0100}, 0, 0x0108, 0x0108, 0, 0x0300, 0},
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    swimmer(fx_);
    fx_.wram16(0x7E006A, c.diagonal);
    axes(fx_, {5, 0, 0x0300, 1, 0x0100}, c.before);
    fx_.call(kStrokeM1, kM1X1, Via::Jsl);
    EXPECT_EQ(fx_.wram16(0x7E033E), c.speed) << c.what;
    // The integration leaves the fraction's upper nibble in the low byte.
    EXPECT_EQ(fx_.wram8(0x7E000B), c.velocity >> 8) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E000A), (c.velocity & 0xFF) >> 4) << c.what;
    EXPECT_EQ(fx_.wram16(0x7E032D), c.phase) << c.what;
    EXPECT_EQ(fx_.wram16(0x7E0336), c.cap) << c.what;
    EXPECT_EQ(fx_.wram16(0x7E0328), c.timer) << c.what;
  }
}

TEST_F(SwimStroke, OnlyTheSixteenBitEntryClearsTheAltitudeSpeed) {
  for (const uint32_t driver : {kStrokeM1, kStrokeM0}) {
    fx_.start(kRows, kRowCount);
    swimmer(fx_);
    axes(fx_, {5, 0, 0x0300, 1, 0x0100}, {5, 0, 0x0300, 1, 0x0100});
    fx_.call(driver, kM1X1, Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E0029), driver == kStrokeM0 ? 0x00 : 0x44);
  }
}

// The integration of one velocity word, horizontal and vertical.
TEST_F(SwimStroke, IntegrationAndSpeedByte) {
  struct Case {
    uint16_t velocity;
    uint8_t sub;
    uint16_t pos;
    uint8_t sub_after;
    uint16_t pos_after;
    uint8_t speed_byte;
  };
  const Case cases[] = {
      {0x0180, 0x80, 0x1000, 0x00, 0x1002, 0x18}, {0xFE80, 0x00, 0x1000, 0x80, 0x0FFE, 0x28},
      {0xFFC0, 0x00, 0x1000, 0xC0, 0x0FFF, 0x1C}, {0x0040, 0xF0, 0x10FF, 0x30, 0x1100, 0x04},
      {0x0800, 0x00, 0x1000, 0x00, 0x0FF8, 0x80},
  };
  for (const Case &c : cases) {
    for (const bool vertical : {false, true}) {
      fx_.start(kRows, kRowCount);
      swimmer(fx_);
      fx_.wram16(vertical ? 0x7E0008 : 0x7E000A, c.velocity);
      fx_.wram16(vertical ? 0x7E000A : 0x7E0008, 0);
      fx_.wram8(vertical ? 0x7E002A : 0x7E002B, c.sub);
      fx_.wram16(vertical ? 0x7E0020 : 0x7E0022, c.pos);
      fx_.wram8(0x7E006A, 0x5A);
      fx_.call(kIntegrate, kM1X1, Via::Jsl);
      EXPECT_EQ(fx_.wram8(vertical ? 0x7E002A : 0x7E002B), c.sub_after) << c.velocity;
      EXPECT_EQ(fx_.wram16(vertical ? 0x7E0020 : 0x7E0022), c.pos_after) << c.velocity;
      EXPECT_EQ(fx_.wram8(vertical ? 0x7E0027 : 0x7E0028), c.speed_byte) << c.velocity;
      EXPECT_EQ(fx_.wram8(vertical ? 0x7E0028 : 0x7E0027), 0x00);
      EXPECT_EQ(fx_.wram8(vertical ? 0x7E0030 : 0x7E0031), uint8_t(c.pos_after - c.pos));
      EXPECT_EQ(fx_.wram8(0x7E006A), 0x5A);  // no floor call outside room mode 4
    }
  }
}

TEST_F(SwimStroke, IntegrationMatchesTheInterpreter) {
  for (const uint8_t mode : {0, 4}) {
    const auto set_up = [mode](GameFixture &f) {
      swimmer(f);
      f.wram16(0x7E0008, 0xFE80);
      f.wram16(0x7E000A, 0x0240);
      f.wram8(0x7E046C, mode);
      f.wram16(0x7E0310, 0x0001);
      f.wram16(0x7E0312, 0xFFFF);
      f.wram16(0x7E0068, 0x0101);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kIntegrate, kM1X1, set_up, Via::Jsl), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// The whole chain from the velocity step: swimming and ice strokes, and the
// fixed dash speed, through the integration to the drag and the deltas.
TEST_F(SwimStroke, ChainsFromTheVelocityStep) {
  struct Case {
    const char *what;
    uint8_t state, ice, dash, dirs, buttons;
  };
  const Case cases[] = {{"swimming", 4, 0, 0, 0x05, 0x05},
                        {"on ice", 0, 2, 0, 0x0A, 0x0A},
                        {"dash, fixed speed", 0, 0, 1, 0x06, 0x02}};
  for (const Case &c : cases) {
    const auto set_up = [&c](GameFixture &f) {
      swimmer(f);
      axes(f, {5, 1, 0x0300, 1, 0x0100}, {5, 0, 0x0300, 0, 0x0080});
      f.wram8(0x7E005D, c.state);
      f.wram8(0x7E034A, c.ice);
      f.wram8(0x7E0372, c.dash);
      f.wram8(0x7E0067, c.dirs);
      f.wram8(0x7E00F0, c.buttons);
      f.wram16(0x7E0B7C, 0x0001);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(0x07E245, kM1X1, set_up, Via::Jsl), "") << c.what;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.what;
  }
}

}  // namespace
