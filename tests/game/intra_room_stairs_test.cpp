// The straight staircases inside a room: the first frame of the north and
// south staircases (walk length, stair sound, layer change for the direction
// tested first) and their last frame (layer change for the other direction,
// back to player control). The quadrant routine is a stand-in run by the
// interpreter that records its call. The stair sound byte lies in the stack
// page, which the work-RAM diff leaves out: it is read directly.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/revoze_toolkit.h"
#include "support/asm816.h"
#include "support/call_trace.h"
#include "support/game_fixture.h"

int Module07_08_00_InitStairs_M1X1(CpuState *cpu);
int Module07_08_01_ClimbStairs_M1X0(CpuState *cpu);
int Module07_08_01_ClimbStairs_M1X1(CpuState *cpu);
int Module07_10_00_InitStairs_M1X1(CpuState *cpu);
int Module07_10_01_ClimbStairs_M1X0(CpuState *cpu);
int Module07_10_01_ClimbStairs_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kNorthInit = 0x028F35, kNorthClimb = 0x028F5F, kSouthInit = 0x028FB1,
                   kSouthClimb = 0x028FE1;

const DispatchEntry kRows[] = {
    {kNorthInit, {nullptr, nullptr, nullptr, Module07_08_00_InitStairs_M1X1}, 0},
    {kNorthClimb,
     {nullptr, nullptr, Module07_08_01_ClimbStairs_M1X0, Module07_08_01_ClimbStairs_M1X1},
     0},
    {kSouthInit, {nullptr, nullptr, nullptr, Module07_10_00_InitStairs_M1X1}, 0},
    {kSouthClimb,
     {nullptr, nullptr, Module07_10_01_ClimbStairs_M1X0, Module07_10_01_ClimbStairs_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The routines' instructions as the console holds them.
const char kNorthInitCode[] =
    "STZ $0351\nLDY #$3C\nLDX #$19\nLDA $67\nAND #$08\nBEQ walk\nSTZ $0476\nLDY #$38\n"
    "LDX #$17\nLDA $044A\nCMP #$02\nBEQ walk\nSTZ $EE\n"
    "walk:\nSTY $0464\nSTX $012E\nLDA #$01\nSTA $57\nINC $B0\nRTS\n";
const char kNorthClimbCode[] =
    "LDA $0464\nBNE leave\nLDA $67\nAND #$04\nBEQ finish\nLDA #$01\nSTA $0476\nLDA $044A\n"
    "CMP #$02\nBEQ finish\nLDA #$01\nSTA $EE\n"
    "finish:\nSTZ $B0\nSTZ $0418\nSTZ $11\nJSL $02B8CB\nleave:\nRTS\n";
const char kSouthInitCode[] =
    "LDY #$3C\nLDX #$19\nLDA $67\nAND #$04\nBEQ walk\nLDY #$38\nLDX #$17\nLDA $0476\n"
    "EOR #$01\nSTA $0476\nLDA $044A\nCMP #$02\nBEQ walk\nLDA $EE\nEOR #$01\nSTA $EE\n"
    "walk:\nSTY $0464\nSTX $012E\nLDA #$01\nSTA $57\nINC $B0\nRTS\n";
const char kSouthClimbCode[] =
    "LDA $0464\nBNE leave\nLDA $67\nAND #$08\nBEQ finish\nLDA $0476\nEOR #$01\nSTA $0476\n"
    "LDA $044A\nCMP #$02\nBEQ finish\nLDA $EE\nEOR #$01\nSTA $EE\n"
    "finish:\nSTZ $B0\nSTZ $0418\nSTZ $11\nJSL $02B8CB\nleave:\nRTS\n";

constexpr uint8_t kQuadrant = 0xB8;

void fill_image(GameFixture &fx) {
  fx.code(kNorthInit, kNorthInitCode);
  fx.code(kNorthClimb, kNorthClimbCode);
  fx.code(kSouthInit, kSouthInitCode);
  fx.code(kSouthClimb, kSouthClimbCode);
  fx.code(0x02B8CB, call_trace::standin(kQuadrant, "RTL\n"));
}

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

TEST(IntraRoomStairsCode, InstructionsFitBeforeTheNextRoutine) {
  EXPECT_EQ(Asm816::build(kNorthInitCode, kNorthInit).size(), 0x8F5Fu - 0x8F35u);
  EXPECT_LE(Asm816::build(kNorthClimbCode, kNorthClimb).size(), 0x8F88u - 0x8F5Fu);
  EXPECT_EQ(Asm816::build(kSouthInitCode, kSouthInit).size(), 0x8FE1u - 0x8FB1u);
  EXPECT_LE(Asm816::build(kSouthClimbCode, kSouthClimb).size(), 0x900Fu - 0x8FE1u);
}

TEST(IntraRoomStairsCode, EveryPlannedVariantIsNative) {
  GameFixture builtIn;
  builtIn.start();
  EXPECT_TRUE(builtIn.has_native(kNorthInit, kM1X1));
  EXPECT_TRUE(builtIn.has_native(kSouthInit, kM1X1));
  for (GameWidth w : {kM1X0, kM1X1}) {
    EXPECT_TRUE(builtIn.has_native(kNorthClimb, w));
    EXPECT_TRUE(builtIn.has_native(kSouthClimb, w));
  }
}

class IntraRoomStairs : public ::testing::Test {
 protected:
  void SetUp() override { fill_image(fx_); }
  // A fresh console with the layer bytes and the bytes the steps clear set.
  void fresh(uint8_t direction, uint8_t layerVar44A, uint8_t layer476, uint8_t playerLayer) {
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0067, direction);
    fx_.wram8(0x7E044A, layerVar44A);
    fx_.wram8(0x7E0476, layer476);
    fx_.wram8(0x7E00EE, playerLayer);
    fx_.wram8(0x7E0351, 0x05);
    fx_.wram8(0x7E012E, 0x00);
    fx_.wram8(0x7E0057, 0x00);
  }
  GameFixture fx_;
};

// ---------------------------------------------------------------------------
// First frames.

struct InitCase {
  uint8_t direction, layerVar44A;
  uint8_t timer, sound;
  int layer476, playerLayer;  // after (-1: unchanged)
};

void expect_init(GameFixture &fx, const InitCase &c, bool north) {
  Changes want = {{0x7E0464, c.timer}, {0x7E0057, 1}, {0x7E00B0, 1}};
  if (north) want.push_back({0x7E0351, 0});
  if (c.layer476 >= 0) want.push_back({0x7E0476, uint8_t(c.layer476)});
  if (c.playerLayer >= 0) want.push_back({0x7E00EE, uint8_t(c.playerLayer)});
  fx.expect_wram_changes(want);
  EXPECT_EQ(fx.wram8(0x7E012E), c.sound);
}

TEST_F(IntraRoomStairs, NorthFirstFrameClearsTheLayersGoingUp) {
  const InitCase cases[] = {
      {0x00, 0, 0x3C, 0x19, -1, -1},  // no direction: no layer change
      {0x04, 0, 0x3C, 0x19, -1, -1},  // down: changed at the end
      {0x08, 0, 0x38, 0x17, 0, 0},    // up: both layer bytes 0
      {0x08, 2, 0x38, 0x17, 0, -1},   // the player's layer kept
      {0x0F, 0, 0x38, 0x17, 0, 0},
  };
  for (const InitCase &c : cases) {
    SCOPED_TRACE(testing::Message() << "direction $" << std::hex << int(c.direction) << " $044A "
                                    << int(c.layerVar44A));
    fresh(c.direction, c.layerVar44A, 0x03, 0x01);
    fx_.call(kNorthInit, kM1X1);
    expect_init(fx_, c, true);
  }
}

TEST_F(IntraRoomStairs, SouthFirstFrameTogglesTheLayersGoingDown) {
  const InitCase cases[] = {
      {0x00, 0, 0x3C, 0x19, -1, -1},
      {0x08, 0, 0x3C, 0x19, -1, -1},  // up: changed at the end
      {0x04, 0, 0x38, 0x17, 0x02, 0x00},
      {0x04, 2, 0x38, 0x17, 0x02, -1},
      {0x0C, 1, 0x38, 0x17, 0x02, 0x00},
  };
  for (const InitCase &c : cases) {
    SCOPED_TRACE(testing::Message() << "direction $" << std::hex << int(c.direction) << " $044A "
                                    << int(c.layerVar44A));
    fresh(c.direction, c.layerVar44A, 0x03, 0x01);
    fx_.call(kSouthInit, kM1X1);
    expect_init(fx_, c, false);  // player_ground_type is left alone
  }
}

TEST_F(IntraRoomStairs, SouthFirstFrameTwiceRestoresTheLayers) {
  fresh(0x04, 0, 0x03, 0x01);
  fx_.call(kSouthInit, kM1X1);
  fx_.call(kSouthInit, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0476), 0x03);
  EXPECT_EQ(fx_.wram8(0x7E00EE), 0x01);
}

// ---------------------------------------------------------------------------
// Last frames.

struct ClimbCase {
  bool north;
  uint8_t timer, direction, layerVar44A;
  int layer476, playerLayer;  // after (-1: unchanged)
};

TEST_F(IntraRoomStairs, ClimbEndsWithTheOtherDirectionsLayerChange) {
  const ClimbCase cases[] = {
      {true, 0, 0x04, 0, 0x01, 0x01},  // north, down: both 1
      {true, 0, 0x04, 2, 0x01, -1},
      {true, 0, 0x08, 0, -1, -1},  // north, up: changed at the start
      {true, 0, 0x00, 0, -1, -1},
      {false, 0, 0x08, 0, 0x03, 0x01},  // south, up: bit 0 toggled
      {false, 0, 0x08, 2, 0x03, -1},
      {false, 0, 0x04, 0, -1, -1},
      {false, 0, 0x00, 0, -1, -1},
  };
  for (const ClimbCase &c : cases)
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << (c.north ? "north" : "south") << " direction $"
                                      << std::hex << int(c.direction) << " $044A "
                                      << int(c.layerVar44A) << " width " << w);
      fresh(c.direction, c.layerVar44A, 0x02, 0x00);
      fx_.wram8(0x7E0464, c.timer);
      fx_.wram8(0x7E00B0, 0x01);
      fx_.wram8(0x7E0418, 0x03);
      fx_.wram8(0x7E0011, c.north ? 0x08 : 0x10);
      fx_.call(c.north ? kNorthClimb : kSouthClimb, w);
      Changes want = {{0x7E00B0, 0}, {0x7E0418, 0}, {0x7E0011, 0}};
      if (c.layer476 >= 0) want.push_back({0x7E0476, uint8_t(c.layer476)});
      if (c.playerLayer >= 0) want.push_back({0x7E00EE, uint8_t(c.playerLayer)});
      call_trace::add(want, {kQuadrant});
      fx_.expect_wram_changes(want);
    }
}

TEST_F(IntraRoomStairs, ClimbWaitsForTheWalkToEnd) {
  for (uint32_t pc : {kNorthClimb, kSouthClimb})
    for (GameWidth w : {kM1X0, kM1X1}) {
      fresh(0x0C, 0, 0x02, 0x00);
      fx_.wram8(0x7E0464, 0x01);
      fx_.wram8(0x7E00B0, 0x01);
      fx_.wram8(0x7E0011, 0x08);
      fx_.call(pc, w);
      fx_.expect_wram_changes({});
    }
}

// ---------------------------------------------------------------------------
// Against the interpreter.

TEST_F(IntraRoomStairs, StepsMatchTheInterpreter) {
  struct Run {
    uint32_t pc;
    std::vector<GameWidth> widths;
    uint8_t timer, direction, layerVar44A;
  };
  const Run runs[] = {
      {kNorthInit, {kM1X1}, 0, 0x08, 0},   {kNorthInit, {kM1X1}, 0, 0x08, 2},
      {kNorthInit, {kM1X1}, 0, 0x04, 0},   {kSouthInit, {kM1X1}, 0, 0x04, 0},
      {kSouthInit, {kM1X1}, 0, 0x04, 2},   {kSouthInit, {kM1X1}, 0, 0x08, 0},
      {kNorthClimb, {kM1X0, kM1X1}, 0, 0x04, 0}, {kNorthClimb, {kM1X0, kM1X1}, 0, 0x04, 2},
      {kNorthClimb, {kM1X0, kM1X1}, 3, 0x04, 0}, {kSouthClimb, {kM1X0, kM1X1}, 0, 0x08, 0},
      {kSouthClimb, {kM1X0, kM1X1}, 0, 0x08, 2}, {kSouthClimb, {kM1X0, kM1X1}, 3, 0x08, 0},
  };
  fx_.start(kRows, kRowCount);
  for (const Run &r : runs)
    for (GameWidth w : r.widths) {
      SCOPED_TRACE(testing::Message() << std::hex << r.pc << " width " << w << " direction "
                                      << int(r.direction) << " timer " << int(r.timer));
      const auto set_up = [&r](GameFixture &fx) {
        fx.wram8(0x7E0464, r.timer);
        fx.wram8(0x7E0067, r.direction);
        fx.wram8(0x7E044A, r.layerVar44A);
        fx.wram8(0x7E0476, 0x01);
        fx.wram8(0x7E00EE, 0x01);
        fx.wram8(0x7E0011, 0x08);
        fx.cpu().X = 0x0234;
        fx.cpu().Y = 0x0567;
      };
      EXPECT_EQ(fx_.compare_with_interpreter(r.pc, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
}

}  // namespace
