// The indoor camera and door transitions: outdoors nothing, the doorway probes
// with their page tests, the edge transition of each side with the carry and
// grab bytes cleared, the quadrant routines of each axis and the long wrapper.
// Natively and against the interpreter running the same instructions, with
// logging stand-ins for the transition and quadrant routines.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"
#include "support/indoor_camera_code.h"

int HandleIndoorCameraAndDoors_M1X1(CpuState *cpu);
int HandleDoorTransitions_M1X1(CpuState *cpu);
int ApplyLinksMovementToCamera_M1X1(CpuState *cpu);
int bank_07_F42F_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using Via = GameFixture::Via;

constexpr uint32_t kIndoor = 0x07E8F0, kCamera = 0x07E9D3, kLong = 0x07F42F;

const DispatchEntry kRows[] = {
    {kIndoor, {nullptr, nullptr, nullptr, HandleIndoorCameraAndDoors_M1X1}, 0},
    {0x07E901, {nullptr, nullptr, nullptr, HandleDoorTransitions_M1X1}, 0},
    {kCamera, {nullptr, nullptr, nullptr, ApplyLinksMovementToCamera_M1X1}, 0},
    {kLong, {nullptr, nullptr, nullptr, bank_07_F42F_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// Log ids of the stand-ins.
constexpr uint8_t kWest = 1, kEast = 2, kNorth = 3, kSouth = 4;
constexpr uint8_t kRight = 5, kLeft = 6, kDownQ = 7, kUpQ = 8;

class IndoorCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x07E8F0, kIndoorCameraSource);
    fx_.code(kLong, kIndoorCameraLongSource);
    const std::pair<uint32_t, uint8_t> stubs[] = {
        {0x02B6CD, kWest},  {0x02B62E, kEast},  {0x02B81C, kNorth}, {0x02B76E, kSouth},
        {0x02B8BD, kRight}, {0x02B8F9, kLeft},  {0x02B909, kDownQ}, {0x02B919, kUpQ}};
    // The entries lie 16 bytes apart: each jumps to its stand-in.
    uint16_t spare = 0xC000;
    for (const auto &[at, id] : stubs) {
      char jump[16];
      snprintf(jump, sizeof jump, "JMP $%04X\n", spare);
      fx_.code(at, jump);
      fx_.code(0x020000 | spare, callee_log::stub(id, Ret::Rtl));
      spare = uint16_t(spare + 0x40);
    }
    fx_.start(kRows, kRowCount);
  }
  // Indoors at ($0180 Y, $0280 X) in the pages the player came from.
  static void indoors(GameFixture &f) {
    f.wram8(0x7E001B, 1);
    f.wram16(0x7E0020, 0x0180);
    f.wram16(0x7E0022, 0x0280);
    f.wram8(0x7E0040, 0x01);
    f.wram8(0x7E0041, 0x02);
    f.wram8(0x7E0068, 0x33);
    f.wram8(0x7E0069, 0x44);
    f.wram_bytes(0x7E0308, {0x80, 0x01});
    f.wram8(0x7E030B, 0x05);
    f.wram8(0x7E0376, 0x02);
  }
  GameFixture fx_;
};

TEST_F(IndoorCamera, SourceLiesAtItsAddresses) {
  Asm816 a(0x07E8F0);
  ASSERT_TRUE(a.assemble(kIndoorCameraSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("e901"), 0x07E901u);
  EXPECT_EQ(a.label("e9d3"), 0x07E9D3u);
  EXPECT_EQ(a.label("ea06"), 0x07EA06u);
  Asm816 b(kLong);
  ASSERT_TRUE(b.assemble(kIndoorCameraLongSource) && b.finish()) << b.error();
  EXPECT_EQ(b.pc(), 0x07F439u);
}

TEST_F(IndoorCamera, MatchesTheInterpreter) {
  struct Case {
    const char *what;
    std::function<void(GameFixture &)> extra;
  };
  const std::vector<Case> cases = {
      {"outdoors", [](GameFixture &f) {
         f.wram8(0x7E001B, 0);
         f.wram8(0x7E006C, 1);
       }},
      {"camera, no page change", [](GameFixture &) {}},
      {"camera, left and down", [](GameFixture &f) {
         f.wram8(0x7E0021, 0x02);
         f.wram8(0x7E0023, 0x01);
       }},
      {"camera, right and up", [](GameFixture &f) {
         f.wram8(0x7E0021, 0x00);
         f.wram8(0x7E0023, 0x03);
       }},
      {"doorway down, crossing", [](GameFixture &f) {
         f.wram8(0x7E006C, 1);
         f.wram8(0x7E0026, 0x04);
         f.wram16(0x7E0020, 0x01E4);
       }},
      {"doorway down, past", [](GameFixture &f) {
         f.wram8(0x7E006C, 1);
         f.wram8(0x7E0026, 0x04);
         f.wram16(0x7E0020, 0x01E8);
       }},
      {"doorway up", [](GameFixture &f) {
         f.wram8(0x7E006C, 1);
         f.wram8(0x7E0026, 0x08);
         f.wram16(0x7E0020, 0x0111);
       }},
      {"doorway left", [](GameFixture &f) {
         f.wram8(0x7E006C, 2);
         f.wram8(0x7E0026, 0x02);
         f.wram16(0x7E0022, 0x0207);
       }},
      {"doorway right", [](GameFixture &f) {
         f.wram8(0x7E006C, 2);
         f.wram8(0x7E0026, 0x01);
         f.wram16(0x7E0022, 0x02EB);
       }},
      {"doorway axis 3", [](GameFixture &f) {
         f.wram8(0x7E006C, 3);
         f.wram8(0x7E0026, 0x0F);
         f.wram16(0x7E0022, 0x0207);
       }},
  };
  for (const Case &c : cases) {
    const auto set_up = [&c](GameFixture &f) {
      indoors(f);
      c.extra(f);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kIndoor, kM1X1, set_up), "") << c.what;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.what;
    EXPECT_EQ(fx_.compare_with_interpreter(kLong, kM1X1, set_up, Via::Jsl), "") << c.what;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.what;
  }
}

TEST_F(IndoorCamera, OutdoorsTouchesNothing) {
  indoors(fx_);
  fx_.wram8(0x7E001B, 0);
  fx_.wram8(0x7E006C, 2);
  fx_.wram8(0x7E0026, 0x02);
  fx_.wram8(0x7E0023, 0x05);
  fx_.call(kIndoor, kM1X1);
  fx_.expect_wram_changes({});
}

TEST_F(IndoorCamera, DoorwayProbes) {
  struct Case {
    const char *what;
    uint8_t axis, dirs;
    uint16_t y, x;
    uint8_t y_from, x_from;
    uint8_t step_y, step_x;
    std::vector<uint8_t> calls;
  };
  const Case cases[] = {
      {"down onto $0100", 1, 0x04, 0x00E4, 0x0080, 0x00, 0x00, 0x01, 0x00, {kSouth}},
      {"down, low byte 4", 1, 0x04, 0x00E8, 0x0080, 0x00, 0x00, 0x00, 0x00, {}},
      {"up to $00FF", 1, 0x08, 0x0111, 0x0080, 0x01, 0x00, 0xFF, 0x00, {kNorth}},
      {"up to $0100", 1, 0x08, 0x0112, 0x0080, 0x01, 0x00, 0x00, 0x00, {}},
      {"left to $00FF", 2, 0x02, 0x0080, 0x0107, 0x00, 0x01, 0x00, 0xFF, {kWest}},
      {"right to $0200", 2, 0x01, 0x0080, 0x01EB, 0x00, 0x01, 0x00, 0x01, {kEast}},
      {"horizontal bits, vertical axis", 1, 0x01, 0x0080, 0x01EB, 0x00, 0x01, 0x00, 0x00, {}},
      {"other axis value", 3, 0x0F, 0x0111, 0x0107, 0x01, 0x01, 0x00, 0x00, {}},
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    indoors(fx_);
    fx_.wram8(0x7E006C, c.axis);
    fx_.wram8(0x7E0026, c.dirs);
    fx_.wram16(0x7E0020, c.y);
    fx_.wram16(0x7E0022, c.x);
    fx_.wram8(0x7E0040, c.y_from);
    fx_.wram8(0x7E0041, c.x_from);
    fx_.call(kIndoor, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E0068), c.step_y) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E0069), c.step_x) << c.what;
    EXPECT_EQ(callee_log::logged(fx_), c.calls) << c.what;
    const bool moved = !c.calls.empty();
    EXPECT_EQ(fx_.wram8(0x7E0308), moved ? 0 : 0x80) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E0309), moved ? 0 : 0x01) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E030B), moved ? 0 : 0x05) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E0376), moved ? 0 : 0x02) << c.what;
  }
}

TEST_F(IndoorCamera, CameraStepsHorizontalFirst) {
  indoors(fx_);
  fx_.wram8(0x7E0021, 0x01);
  fx_.wram8(0x7E0040, 0x00);
  fx_.wram8(0x7E0023, 0x00);
  fx_.wram8(0x7E0041, 0x01);
  fx_.call(kIndoor, kM1X1);
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kLeft, kDownQ}));
  EXPECT_EQ(fx_.wram8(0x7E0068), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E0069), 0xFF);
}

TEST_F(IndoorCamera, LongEntryKeepsXAndTheBank) {
  indoors(fx_);
  fx_.cpu().X = 0x5A;
  fx_.cpu().DB = 0x7E;
  fx_.call(kLong, kM1X1, Via::Jsl);
  EXPECT_EQ(fx_.cpu().X, 0x5A);
  EXPECT_EQ(fx_.cpu().DB, 0x7E);
}

}  // namespace
