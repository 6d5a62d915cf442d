// The doorway into the player's movement collision: the two slope-order
// routines, the second-layer room check and its closing, and the two axis
// checks (direction choice, probe, hand-over to the indoor or outdoor half).
// Natively and against the interpreter running the same instructions, with
// logging stand-ins for the probes and the collision halves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"
#include "support/movement_collision_code.h"

int RunSlopeCollisionChecks_VerticalFirst_M1X1(CpuState *cpu);
int RunSlopeCollisionChecks_HorizontalFirst_M1X1(CpuState *cpu);
int CheckIfRoomNeedsDoubleLayerCheck_M1X0(CpuState *cpu);
int CheckIfRoomNeedsDoubleLayerCheck_M1X1(CpuState *cpu);
int CreateVelocityFromMovingBackground_M1X0(CpuState *cpu);
int CreateVelocityFromMovingBackground_M1X1(CpuState *cpu);
int StartMovementCollisionChecks_Y_M1X1(CpuState *cpu);
int StartMovementCollisionChecks_X_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kVerticalFirst = 0x07B956, kHorizontalFirst = 0x07B969, kRoomCheck = 0x07B97C,
                   kRoomClose = 0x07B9B3, kAxisY = 0x07BA0A, kAxisX = 0x07C4D4;
const DispatchEntry kRows[] = {
    {kVerticalFirst, {nullptr, nullptr, nullptr, RunSlopeCollisionChecks_VerticalFirst_M1X1}, 0},
    {kHorizontalFirst,
     {nullptr, nullptr, nullptr, RunSlopeCollisionChecks_HorizontalFirst_M1X1},
     0},
    {kRoomCheck,
     {nullptr, nullptr, CheckIfRoomNeedsDoubleLayerCheck_M1X0,
      CheckIfRoomNeedsDoubleLayerCheck_M1X1},
     0},
    {kRoomClose,
     {nullptr, nullptr, CreateVelocityFromMovingBackground_M1X0,
      CreateVelocityFromMovingBackground_M1X1},
     0},
    {kAxisY, {nullptr, nullptr, nullptr, StartMovementCollisionChecks_Y_M1X1}, 0},
    {kAxisX, {nullptr, nullptr, nullptr, StartMovementCollisionChecks_X_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

std::string same(GameFixture &fx, uint32_t pc, const std::function<void(GameFixture &)> &set_up,
                 GameWidth w = kM1X1) {
  const auto with_bank = [&set_up](GameFixture &f) {
    f.cpu().DB = 0x07;
    set_up(f);
  };
  std::string d = fx.compare_with_interpreter(pc, w, with_bank);
  if (fx.cycles() != fx.compared_native_cycles()) d += "cycles differ\n";
  return d;
}

TEST(MovementCollisionEntry, SourcesLieAtTheirAddresses) {
  EXPECT_EQ(movement_code::label_errors(movement_code::kEntrySource, kVerticalFirst), "");
}

constexpr uint8_t kIdY = 1, kIdX = 2;

// The slope-order routines with stand-ins for the axis checks; the vertical
// stand-in stores $7E:1F40 into slope_collision_flags, as a check may.
TEST(SlopeOrder, RunsTheAxesInOrderAndRereadsTheFlags) {
  GameFixture fx;
  fx.code(kVerticalFirst, movement_code::kEntrySource);
  fx.code(kAxisY, callee_log::stub(kIdY, Ret::Rts, "LDA $1F40\nSTA $6B\n"));
  fx.code(kAxisX, callee_log::stub(kIdX, Ret::Rts, "LDA $1F41\nSTA $6B\n"));
  fx.start(kRows, 2);
  struct Case {
    uint8_t flags, after_y, after_x;
    bool vertical_first;
    std::vector<uint8_t> calls;
  };
  const std::vector<Case> cases = {
      {0x00, 0x00, 0x00, true, {kIdY, kIdX}},  {0x00, 0x00, 0x00, false, {kIdX, kIdY}},
      {0x30, 0x30, 0x30, true, {}},            {0x30, 0x30, 0x30, false, {}},
      {0x20, 0x20, 0x20, true, {kIdX}},        {0x10, 0x10, 0x10, true, {kIdY}},
      {0x00, 0x10, 0x00, true, {kIdY}},        {0x10, 0x00, 0x00, true, {kIdY, kIdX}},
      {0x00, 0x00, 0x20, false, {kIdX}},       {0x0F, 0x0F, 0x0F, false, {kIdX, kIdY}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << int(c.flags) << " vertical first "
                                    << c.vertical_first << " after " << int(c.after_y));
    EXPECT_EQ(same(fx, c.vertical_first ? kVerticalFirst : kHorizontalFirst,
                   [&c](GameFixture &f) {
                     f.wram8(0x7E006B, c.flags);
                     f.wram8(0x7E1F40, c.after_y);
                     f.wram8(0x7E1F41, c.after_x);
                   }),
              "");
    EXPECT_EQ(callee_log::logged(fx), c.calls);
  }
}

struct Room {
  uint16_t y = 0x0150, x = 0x01A0, scroll_y2 = 0x0040, camera_y = 0x0010, scroll_x2 = 0x0100,
           camera_x = 0x0180;
};
void set_room(GameFixture &f, uint8_t mode, const Room &r) {
  f.wram8(0x7E046C, mode);
  f.wram16(0x7E0020, r.y);
  f.wram16(0x7E0022, r.x);
  f.wram16(0x7E00E6, r.scroll_y2);
  f.wram16(0x7E00E8, r.camera_y);
  f.wram16(0x7E00E0, r.scroll_x2);
  f.wram16(0x7E00E2, r.camera_x);
  f.wram8(0x7E00EE, 0x00);
}

TEST(DoubleLayerCheck, ModesChooseNoLayerTheSameFrameOrAnOffsetFrame) {
  GameFixture fx;
  fx.code(kVerticalFirst, movement_code::kEntrySource);
  fx.start(kRows, kRowCount);
  const Room r;
  for (GameWidth w : {kM1X1, kM1X0}) {
    for (uint8_t mode : {0, 1, 2, 3, 4, 5, 0x80}) {
      SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " width " << int(w));
      EXPECT_EQ(same(fx, kRoomCheck, [&](GameFixture &f) { set_room(f, mode, r); }, w), "");
      const bool second = mode != 0 && mode != 4;
      EXPECT_EQ(fx.cpu().P & 1, second ? 1 : 0);
      EXPECT_EQ(fx.cpu().A & 0xFF, second ? 1 : mode);
      if (!second) {
        fx.expect_wram_changes({});
      } else if (mode == 1) {
        fx.expect_wram_changes({{0x7E00EE, 1}});
      } else {
        // y: $0150 + ($0040 - $0010) = $0180; x: $01A0 + ($0100 - $0180) = $0120.
        fx.expect_wram_changes({{0x7E0020, 0x80},
                                {0x7E0022, 0x20},
                                {0x7E00EE, 0x01},
                                {0x7E0318, 0x80},
                                {0x7E0319, 0x01},
                                {0x7E031A, 0x20},
                                {0x7E031B, 0x01}});
      }
    }
  }
}

TEST(DoubleLayerCheck, OffsetsWrapAtSixteenBits) {
  GameFixture fx;
  fx.code(kVerticalFirst, movement_code::kEntrySource);
  fx.start(kRows, kRowCount);
  Room r;
  r.y = 0xFFF0;
  r.scroll_y2 = 0x0030;
  r.camera_y = 0x0000;
  r.x = 0x0008;
  r.scroll_x2 = 0x0000;
  r.camera_x = 0x0010;
  EXPECT_EQ(same(fx, kRoomCheck, [&](GameFixture &f) { set_room(f, 2, r); }), "");
  EXPECT_EQ(fx.wram16(0x7E0020), 0x0020);
  EXPECT_EQ(fx.wram16(0x7E0022), 0xFFF8);
  EXPECT_EQ(fx.wram16(0x7E0318), 0x0020);
  EXPECT_EQ(fx.wram16(0x7E031A), 0xFFF8);
}

// A whole pass: the check, a move by (dy, dx) in the second layer's frame,
// then the closing routine.
TEST(DoubleLayerClose, AddsThePassesMoveWhileADirectionIsHeld) {
  GameFixture fx;
  fx.code(kVerticalFirst, movement_code::kEntrySource);
  fx.start(kRows, kRowCount);
  struct Case {
    uint8_t mode, held;
    int16_t dy, dx;
  };
  const std::vector<Case> cases = {{2, 1, 0, 0},  {2, 1, 3, -2}, {2, 0, 3, -2},
                                   {3, 4, -5, 7}, {1, 1, 3, -2}, {1, 0, 0, 0}};
  for (const Case &c : cases) {
    for (GameWidth w : {kM1X1, kM1X0}) {
      SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " held " << int(c.held)
                                      << " dy " << c.dy << " dx " << c.dx);
      const Room r;
      // The second layer's frame as the check leaves it, then the pass's move.
      const uint16_t y2 = uint16_t(r.y + (r.scroll_y2 - r.camera_y));
      const uint16_t x2 = uint16_t(r.x + (r.scroll_x2 - r.camera_x));
      const bool offset = c.mode != 1;
      EXPECT_EQ(same(fx, kRoomClose,
                     [&](GameFixture &f) {
                       set_room(f, c.mode, r);
                       f.wram16(0x7E0318, y2);
                       f.wram16(0x7E031A, x2);
                       f.wram16(0x7E0020, uint16_t((offset ? y2 : r.y) + c.dy));
                       f.wram16(0x7E0022, uint16_t((offset ? x2 : r.x) + c.dx));
                       f.wram8(0x7E00EE, 1);
                       f.wram8(0x7E0067, c.held);
                       f.wram8(0x7E0030, 0x02);
                       f.wram8(0x7E0031, 0xFE);
                     },
                     w),
                "");
      EXPECT_EQ(fx.wram8(0x7E00EE), 0);
      EXPECT_EQ(fx.wram16(0x7E0020), uint16_t(r.y + c.dy));
      EXPECT_EQ(fx.wram16(0x7E0022), uint16_t(r.x + c.dx));
      const bool adds = offset && c.held != 0;
      EXPECT_EQ(fx.wram8(0x7E0030), uint8_t(0x02 + (adds ? c.dy : 0)));
      EXPECT_EQ(fx.wram8(0x7E0031), uint8_t(0xFE + (adds ? c.dx : 0)));
    }
  }
}

constexpr uint8_t kIdProbe = 1, kIdIndoors = 2, kIdOutdoors = 3;
constexpr uint32_t kSeenY = 0x7E1F40;

void build_axis(GameFixture &fx) {
  fx.code(kAxisY, movement_code::axis_check_source(true));
  fx.code(kAxisX, movement_code::axis_check_source(false));
  // The probes record Y and leave 8-bit registers with Y changed.
  const std::string probe = callee_log::stub(kIdProbe, Ret::Rts, "STY $1F40\nLDY #$77\n");
  fx.code(0x07CDCB, probe);
  fx.code(0x07CE2A, probe);
  fx.code(0x07BA35, callee_log::stub(kIdIndoors, Ret::Rts));
  fx.code(0x07C4FF, callee_log::stub(kIdIndoors, Ret::Rts));
  fx.code(0x07BEAF, callee_log::stub(kIdOutdoors, Ret::Rts));
  fx.code(0x07C8E9, callee_log::stub(kIdOutdoors, Ret::Rts));
  fx.start(kRows, kRowCount);
}

TEST(AxisCheck, ChoosesTheDirectionProbesAndHandsOver) {
  GameFixture fx;
  build_axis(fx);
  struct Case {
    bool vertical;
    uint8_t delta, door_axis, place, indoors;
    int index;  // -1: no probe
  };
  const std::vector<Case> cases = {
      {true, 0x00, 0, 0x10, 1, -1},  {true, 0x00, 1, 0x90, 1, -1}, {true, 0x03, 0, 0x10, 1, 2},
      {true, 0xFD, 0, 0x10, 0, 0},   {true, 0x80, 2, 0x90, 1, 0},  {true, 0x03, 1, 0x7F, 1, 0},
      {true, 0xFD, 1, 0x80, 0, 2},   {true, 0xFD, 1, 0xFF, 1, 2},  {false, 0x00, 2, 0x10, 1, -1},
      {false, 0x02, 0, 0x10, 1, 6},  {false, 0xFE, 0, 0x10, 0, 4}, {false, 0x02, 1, 0x90, 1, 6},
      {false, 0x02, 2, 0x7F, 0, 4},  {false, 0xFE, 2, 0x80, 1, 6},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "vertical " << c.vertical << " delta " << int(c.delta)
                                    << " door " << int(c.door_axis) << " place "
                                    << int(c.place));
    EXPECT_EQ(same(fx, c.vertical ? kAxisY : kAxisX,
                   [&c](GameFixture &f) {
                     f.wram8(c.vertical ? 0x7E0030 : 0x7E0031, c.delta);
                     f.wram8(c.vertical ? 0x7E0031 : 0x7E0030, 0x05);
                     f.wram8(0x7E006C, c.door_axis);
                     f.wram8(c.vertical ? 0x7E0020 : 0x7E0022, c.place);
                     f.wram8(c.vertical ? 0x7E0022 : 0x7E0020, 0x00);
                     f.wram8(0x7E001B, c.indoors);
                     f.wram8(0x7E0066, 0x09);
                   }),
              "");
    if (c.index < 0) {
      EXPECT_TRUE(callee_log::logged(fx).empty());
      EXPECT_EQ(fx.wram8(0x7E0066), 0x09);
    } else {
      EXPECT_EQ(callee_log::logged(fx),
                (std::vector<uint8_t>{kIdProbe, c.indoors ? kIdIndoors : kIdOutdoors}));
      EXPECT_EQ(fx.wram8(kSeenY), c.index);
      EXPECT_EQ(fx.wram8(0x7E0066), c.index / 2);
    }
  }
}

TEST(AxisCheck, RunsInTheInterpreterAtOtherWidths) {
  GameFixture fx;
  build_axis(fx);
  EXPECT_FALSE(fx.has_native(kAxisY, kM0X1));
  EXPECT_FALSE(fx.has_native(kAxisX, kM1X0));
  EXPECT_TRUE(fx.has_native(kAxisY, kM1X1));
}

}  // namespace
