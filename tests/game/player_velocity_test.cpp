// The player's velocity step: the speed choice (frozen, swimming or ice, the
// fixed dash speed, the walking speed from the ROM table with its diagonal,
// fall and addend rules), the signed velocity bytes, the sub-pixel
// integration, the drag of a moving platform and the frame's deltas. Natively
// and against the interpreter running the same instructions, with logging
// stand-ins for the swim and tired-movement code and the floor routines.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"
#include "support/jump_driver.h"
#include "support/velocity_code.h"

int Ruza_HandleVelocity_M1X1(CpuState *cpu);
int Ruza_MovePosition_M1X1(CpuState *cpu);
int bank_07_E3DD_M1X1(CpuState *cpu);
int Ruza_HandleVelocityAndSandDrag_M0X0(CpuState *cpu);
int Ruza_HandleVelocityAndSandDrag_M0X1(CpuState *cpu);
int Ruza_HandleVelocityAndSandDrag_M1X0(CpuState *cpu);
int Ruza_HandleVelocityAndSandDrag_M1X1(CpuState *cpu);
int DragDriverM0X0_M1X1(CpuState *cpu);
int DragDriverM0X0(CpuState *cpu);
int DragDriverM0X1_M1X1(CpuState *cpu);
int DragDriverM0X1(CpuState *cpu);
int DragDriverM1X0_M1X1(CpuState *cpu);
int DragDriverM1X0(CpuState *cpu);
int DragDriverM1X1_M1X1(CpuState *cpu);
int DragDriverM1X1(CpuState *cpu);

// Drivers at $07:F800 + $10 x width: PHB PHK PLB, the width, JMP $E3E0 (the
// shared end reached by a jump from code that pushed its caller's bank).
TEST_JUMP_DRIVER_REP_SEP(DragDriverM0X0, 0x07F800, 0x30, 0x00, 0xE3E0)
TEST_JUMP_DRIVER_REP_SEP(DragDriverM0X1, 0x07F810, 0x30, 0x10, 0xE3E0)
TEST_JUMP_DRIVER_REP_SEP(DragDriverM1X0, 0x07F820, 0x30, 0x20, 0xE3E0)
TEST_JUMP_DRIVER_REP_SEP(DragDriverM1X1, 0x07F830, 0x30, 0x30, 0xE3E0)

namespace {

using callee_log::Ret;
using Via = GameFixture::Via;

constexpr uint32_t kHandleVelocity = 0x07E245;
constexpr uint32_t kMovePosition = 0x07E370;
constexpr uint32_t kDragOnly = 0x07E3DD;
constexpr uint32_t kDragAndDeltas = 0x07E3E0;

const DispatchEntry kRows[] = {
    {kHandleVelocity, {nullptr, nullptr, nullptr, Ruza_HandleVelocity_M1X1}, 0},
    {kMovePosition, {nullptr, nullptr, nullptr, Ruza_MovePosition_M1X1}, 0},
    {kDragOnly, {nullptr, nullptr, nullptr, bank_07_E3DD_M1X1}, 0},
    {kDragAndDeltas,
     {Ruza_HandleVelocityAndSandDrag_M0X0, Ruza_HandleVelocityAndSandDrag_M0X1,
      Ruza_HandleVelocityAndSandDrag_M1X0, Ruza_HandleVelocityAndSandDrag_M1X1},
     0},
    {0x07F800, {nullptr, nullptr, nullptr, DragDriverM0X0_M1X1}, 0},
    {0x07F810, {nullptr, nullptr, nullptr, DragDriverM0X1_M1X1}, 0},
    {0x07F820, {nullptr, nullptr, nullptr, DragDriverM1X0_M1X1}, 0},
    {0x07F830, {nullptr, nullptr, nullptr, DragDriverM1X1_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// Invented walking speeds, index 0 to $19 (velocity-byte format).
const std::vector<uint8_t> kSpeeds = {0x10, 0x0C, 0x08, 0x06, 0x14, 0x0E, 0x18, 0x11, 0x20,
                                      0x17, 0x04, 0x03, 0x12, 0x0D, 0x09, 0x07, 0x1C, 0x13,
                                      0x0A, 0x05, 0x16, 0x0F, 0x1E, 0x15, 0x22, 0x19};

// Log ids of the stand-ins.
constexpr uint8_t kSwim = 1, kTired = 2, kMovingFloor = 3, kConveyor = 4;

class PlayerVelocity : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.rom().put_bytes(0x07E227, kSpeeds);
    fx_.code(0x07E245, kHandleVelocitySource);
    fx_.code(0x07E370, kMovePositionSource);
    fx_.code(0x07E545, kDashSpeedSource);
    // The swim and tired-movement code end the caller's call: pull its bank.
    fx_.code(0x07E42A, callee_log::stub(kSwim, Ret::Rtl, "PLB\n"));
    fx_.code(0x07E4D3, callee_log::stub(kTired, Ret::Rtl, "PLB\n"));
    fx_.code(0x07E595, callee_log::stub(kMovingFloor, Ret::Rts));
    fx_.code(0x07E5F0, callee_log::stub(kConveyor, Ret::Rts));
    fx_.start(kRows, kRowCount);
  }
  // A player at ($1234 Y, $5678 X) walking, with last frame's bytes in place.
  static void walking(GameFixture &f) {
    f.wram16(0x7E0020, 0x1234);
    f.wram16(0x7E0022, 0x5678);
    f.wram16(0x7E0024, 0x0000);
    f.wram8(0x7E0030, 0x55);
    f.wram8(0x7E0031, 0x66);
    f.wram8(0x7E0027, 0x77);
    f.wram8(0x7E0028, 0x88);
  }
  GameFixture fx_;
};

TEST_F(PlayerVelocity, SourceEntriesLieAtTheirAddresses) {
  Asm816 a(0x07E245);
  ASSERT_TRUE(a.assemble(kHandleVelocitySource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("end"), 0x07E370u);
  Asm816 b(0x07E370);
  ASSERT_TRUE(b.assemble(kMovePositionSource) && b.finish()) << b.error();
  EXPECT_EQ(b.label("e373"), 0x07E373u);
  EXPECT_EQ(b.label("e3d5"), 0x07E3D5u);
  EXPECT_EQ(b.label("e3dd"), 0x07E3DDu);
  EXPECT_EQ(b.label("e3e0"), 0x07E3E0u);
  EXPECT_EQ(b.label("e402"), 0x07E402u);
  Asm816 c(0x07E545);
  ASSERT_TRUE(c.assemble(kDashSpeedSource) && c.finish()) << c.error();
  EXPECT_EQ(c.pc(), 0x07E595u);
}

// Every path of the velocity step against the interpreter.
TEST_F(PlayerVelocity, HandleVelocityMatchesTheInterpreter) {
  struct Case {
    const char *what;
    std::function<void(GameFixture &)> extra;
  };
  const std::vector<Case> cases = {
      {"walk right", [](GameFixture &f) { f.wram8(0x7E0067, 0x01); }},
      {"walk up-left", [](GameFixture &f) { f.wram8(0x7E0067, 0x0A); }},
      {"walk down-right, speed 6",
       [](GameFixture &f) {
         f.wram8(0x7E0067, 0x05);
         f.wram8(0x7E005E, 0x06);
       }},
      {"left and right", [](GameFixture &f) { f.wram8(0x7E0067, 0x03); }},
      {"no direction", [](GameFixture &f) { f.wram8(0x7E0067, 0x00); }},
      {"ground type $10",
       [](GameFixture &f) {
         f.wram8(0x7E0067, 0x04);
         f.wram8(0x7E005E, 0x10);
         f.wram8(0x7E0351, 1);
       }},
      {"ground type $0C",
       [](GameFixture &f) {
         f.wram8(0x7E0067, 0x06);
         f.wram8(0x7E005E, 0x0C);
         f.wram8(0x7E0351, 1);
       }},
      {"ground type other",
       [](GameFixture &f) {
         f.wram8(0x7E0067, 0x08);
         f.wram8(0x7E005E, 0x02);
         f.wram8(0x7E0351, 2);
       }},
      {"falling 3, addend $28",
       [](GameFixture &f) {
         f.wram8(0x7E0067, 0x02);
         f.wram8(0x7E005B, 3);
         f.wram8(0x7E0057, 0x28);
       }},
      {"falling 3, addend $30",
       [](GameFixture &f) {
         f.wram8(0x7E0067, 0x02);
         f.wram8(0x7E005B, 3);
         f.wram8(0x7E0057, 0x30);
       }},
      {"falling 1, addend 5",
       [](GameFixture &f) {
         f.wram8(0x7E0067, 0x09);
         f.wram8(0x7E005B, 1);
         f.wram8(0x7E0057, 5);
       }},
      {"addend 1 on stairs",
       [](GameFixture &f) {
         f.wram8(0x7E0067, 0x05);
         f.wram8(0x7E0057, 1);
         f.wram8(0x7E0011, 0x10);
       }},
      {"addend 5", [](GameFixture &f) {
         f.wram8(0x7E0067, 0x01);
         f.wram8(0x7E0057, 5);
       }},
      {"addend $10", [](GameFixture &f) {
         f.wram8(0x7E0067, 0x01);
         f.wram8(0x7E0057, 0x10);
         f.wram8(0x7E005E, 0x04);
       }},
      {"altitude axis", [](GameFixture &f) {
         f.wram8(0x7E0067, 0x04);
         f.wram8(0x7E004D, 1);
       }},
      {"frozen by $0B7B", [](GameFixture &f) {
         f.wram8(0x7E0067, 0x04);
         f.wram8(0x7E0B7B, 1);
         f.wram16(0x7E0B7E, 0xFFFF);
       }},
      {"frozen by the module", [](GameFixture &f) {
         f.wram8(0x7E0010, 0x0E);
         f.wram8(0x7E0011, 0x02);
       }},
      {"blocked all round", [](GameFixture &f) {
         f.wram8(0x7E0067, 0x04);
         f.wram8(0x7E0316, 0x0C);
         f.wram8(0x7E0317, 0x03);
       }},
      {"swimming", [](GameFixture &f) { f.wram8(0x7E005D, 4); }},
      {"on ice", [](GameFixture &f) { f.wram8(0x7E034A, 1); }},
      {"dash on ice", [](GameFixture &f) {
         f.wram8(0x7E034A, 1);
         f.wram8(0x7E0372, 1);
         f.wram8(0x7E0067, 0x05);
       }},
      {"dash, long timer", [](GameFixture &f) {
         f.wram8(0x7E0372, 1);
         f.wram8(0x7E02F1, 0x10);
         f.wram8(0x7E0057, 3);
         f.wram8(0x7E0067, 0x08);
       }},
      {"dash, no direction", [](GameFixture &f) {
         f.wram8(0x7E0372, 1);
         f.wram8(0x7E02F1, 0x0F);
         f.wram8(0x7E00F0, 0x01);
       }},
      {"dash left and down", [](GameFixture &f) {
         f.wram8(0x7E0372, 1);
         f.wram8(0x7E02F1, 0x0F);
         f.wram8(0x7E00F0, 0x02);
         f.wram8(0x7E0067, 0x06);
       }},
      {"dash up, special ground", [](GameFixture &f) {
         f.wram8(0x7E0372, 1);
         f.wram8(0x7E00F0, 0x08);
         f.wram8(0x7E0351, 1);
         f.wram8(0x7E0067, 0x08);
       }},
      {"dash right, no button", [](GameFixture &f) {
         f.wram8(0x7E0372, 1);
         f.wram8(0x7E0067, 0x01);
       }},
      {"dash down", [](GameFixture &f) {
         f.wram8(0x7E0372, 1);
         f.wram8(0x7E00F0, 0x04);
         f.wram8(0x7E0067, 0x04);
       }},
      {"platform holds", [](GameFixture &f) {
         f.wram8(0x7E0067, 0x04);
         f.wram8(0x7E02F5, 2);
         f.wram16(0x7E0B7C, 0x0003);
       }},
  };
  for (const Case &c : cases) {
    const auto set_up = [&c](GameFixture &f) {
      walking(f);
      c.extra(f);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kHandleVelocity, kM1X1, set_up, Via::Jsl), "") << c.what;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.what;
  }
}

// The walking speed rules, as the velocity bytes they give.
TEST_F(PlayerVelocity, WalkingSpeedRules) {
  struct Case {
    const char *what;
    uint8_t dirs, select, ground, fall, addend, submodule;
    uint8_t y_speed, x_speed, addend_after, select_after;
  };
  const Case cases[] = {
      // table[$00] = $10 straight; table[$01] = $0C on both axes of a diagonal.
      {"right", 0x01, 0, 0, 0, 0, 0, 0x00, 0x10, 0, 0},
      {"down-right", 0x05, 0, 0, 0, 0, 0, 0x0C, 0x0C, 0, 0},
      {"up-left", 0x0A, 0, 0, 0, 0, 0, 0xF4, 0xF4, 0, 0},
      {"left and right: left wins", 0x03, 0, 0, 0, 0, 0, 0x00, 0xF0, 0, 0},
      {"up and down: up wins", 0x0C, 0, 0, 0, 0, 0, 0xF0, 0x00, 0, 0},
      // Ground type: $10 -> $16, $0C -> $0E, other -> $0C.
      {"ground $10", 0x04, 0x10, 1, 0, 0, 0, 0x1E, 0x00, 0, 0x10},
      {"ground $0C", 0x04, 0x0C, 1, 0, 0, 0, 0x09, 0x00, 0, 0x0C},
      {"ground other", 0x04, 0x04, 1, 0, 0, 0, 0x12, 0x00, 0, 0x04},
      // Falling state 3: the addend grows by 8 below $30, else restarts at $20.
      {"fall 3, $28", 0x01, 0, 0, 3, 0x28, 0, 0x00, 0x40, 0x30, 0},
      {"fall 3, $30", 0x01, 0, 0, 3, 0x30, 0, 0x00, 0x30, 0x20, 0},
      {"fall 1, addend kept", 0x01, 0, 0, 1, 0x05, 0, 0x00, 0x15, 0x05, 0},
      // Not falling: addend 1 adds one to table[2] (table[$0A] on stairs).
      {"addend 1", 0x05, 0, 0, 0, 0x01, 0, 0x09, 0x09, 0x01, 0},
      {"addend 1, stairs 8", 0x01, 0, 0, 0, 0x01, 0x08, 0x00, 0x05, 0x01, 0},
      {"addend 5", 0x01, 0, 0, 0, 0x05, 0, 0x00, 0x06, 0x06, 0},
      {"addend $0F", 0x01, 0, 0, 0, 0x0F, 0, 0x00, 0x10, 0x10, 0},
      {"addend $10", 0x01, 0x06, 0, 0, 0x10, 0, 0x00, 0x08, 0x00, 0x00},
      {"addend $10, stairs", 0x01, 0x06, 0, 0, 0x10, 0x10, 0x00, 0x04, 0x00, 0x00},
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    walking(fx_);
    fx_.wram8(0x7E0067, c.dirs);
    fx_.wram8(0x7E005E, c.select);
    fx_.wram8(0x7E0351, c.ground);
    fx_.wram8(0x7E005B, c.fall);
    fx_.wram8(0x7E0057, c.addend);
    fx_.wram8(0x7E0011, c.submodule);
    fx_.call(kHandleVelocity, kM1X1, Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E0027), c.y_speed) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E0028), c.x_speed) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E0057), c.addend_after) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E005E), c.select_after) << c.what;
    EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kMovingFloor, kConveyor})) << c.what;
  }
}

// A walking step to the right, whole: speed bytes, altitude reset, masks,
// position, copies and deltas.
TEST_F(PlayerVelocity, WalkingStepWritesExactly) {
  walking(fx_);
  fx_.wram8(0x7E0067, 0x01);
  fx_.wram8(0x7E002B, 0xF8);
  fx_.call(kHandleVelocity, kM1X1, Via::Jsl);
  // Speed $10: one pixel right; the sub-pixel stays.
  fx_.expect_wram_changes({{0x7E0000, 0x34}, {0x7E0001, 0x78}, {0x7E0002, 0x12},
                           {0x7E0003, 0x56}, {0x7E000A, 0x10}, {0x7E000B, 0x10},
                           {0x7E000C, 0x30}, {0x7E000D, 0x20}, {0x7E0022, 0x79},
                           {0x7E0024, 0xFF}, {0x7E0025, 0xFF},
                           {0x7E0027, 0x00}, {0x7E0028, 0x10}, {0x7E0029, 0xFF},
                           {0x7E0030, 0x00}, {0x7E0031, 0x01}, {0x7E003E, 0x34},
                           {0x7E003F, 0x78}, {0x7E0040, 0x12}, {0x7E0041, 0x56},
                           {0x7E1F00, 0x02}, {0x7E1F01, kMovingFloor},
                           {0x7E1F02, kConveyor}});
  EXPECT_EQ(fx_.cpu().DB, 0x00);
  EXPECT_EQ(fx_.cpu().m, 1);
}

// The early ways out write nothing of the movement.
TEST_F(PlayerVelocity, BlockedOnAllSidesReturnsAtOnce) {
  walking(fx_);
  fx_.wram8(0x7E0067, 0x04);
  fx_.wram8(0x7E0316, 0x05);
  fx_.wram8(0x7E0317, 0x0A);
  fx_.call(kHandleVelocity, kM1X1, Via::Jsl);
  fx_.expect_wram_changes({});
}

TEST_F(PlayerVelocity, DashWithoutDirectionReturnsAfterClearing) {
  walking(fx_);
  fx_.wram8(0x7E0372, 1);
  fx_.wram8(0x7E02F1, 0x0F);
  fx_.wram8(0x7E0057, 0x07);
  fx_.wram8(0x7E00F0, 0x03);
  fx_.wram_bytes(0x7E0008, {1, 2, 3, 4});
  fx_.call(kHandleVelocity, kM1X1, Via::Jsl);
  fx_.expect_wram_changes({{0x7E0000, 0x80}, {0x7E0001, 0x01}, {0x7E0008, 0}, {0x7E0009, 0},
                           {0x7E000A, 0}, {0x7E000B, 0}, {0x7E0027, 0}, {0x7E0028, 0},
                           {0x7E0057, 0}});
}

TEST_F(PlayerVelocity, DashTakesTheLowestDirectionBit) {
  struct Case {
    uint8_t dirs, buttons, ground;
    uint16_t y_word, x_word;
  };
  const Case cases[] = {
      {0x06, 0x02, 0, 0x0000, 0xFE80},  // left and down: left only
      {0x01, 0x01, 1, 0x0000, 0x0150},  // right on special ground
      {0x0C, 0x08, 0, 0x0180, 0x0000},  // up and down: down
      {0x08, 0x08, 0, 0xFE80, 0x0000},  // up
      {0x01, 0x00, 0, 0x0000, 0x0000},  // no button: no speed
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    walking(fx_);
    fx_.wram8(0x7E0372, 1);
    fx_.wram8(0x7E0067, c.dirs);
    fx_.wram8(0x7E00F0, c.buttons);
    fx_.wram8(0x7E0351, c.ground);
    fx_.call(kHandleVelocity, kM1X1, Via::Jsl);
    EXPECT_EQ(fx_.wram16(0x7E0008), c.y_word) << int(c.dirs);
    EXPECT_EQ(fx_.wram16(0x7E000A), c.x_word) << int(c.dirs);
    EXPECT_EQ(callee_log::logged(fx_), std::vector<uint8_t>{kTired}) << int(c.dirs);
  }
}

TEST_F(PlayerVelocity, SwimmingAndIceGoToTheStrokeCode) {
  for (const auto &[state, ice, dash] : {std::tuple{4, 0, 0}, {0, 1, 0}, {4, 1, 1}}) {
    fx_.start(kRows, kRowCount);
    walking(fx_);
    fx_.wram8(0x7E005D, uint8_t(state));
    fx_.wram8(0x7E034A, uint8_t(ice));
    fx_.wram8(0x7E0372, uint8_t(dash));
    fx_.call(kHandleVelocity, kM1X1, Via::Jsl);
    fx_.expect_wram_changes({{0x7E1F00, 1}, {0x7E1F01, kSwim}});
  }
}

// Sub-pixel integration of one axis by Ruza_MovePosition.
TEST_F(PlayerVelocity, IntegrationCarriesSubpixels) {
  struct Case {
    uint8_t speed, sub;
    uint16_t pos;
    uint8_t sub_after;
    uint16_t pos_after;
  };
  const Case cases[] = {
      {0x18, 0x80, 0x1000, 0x00, 0x1002}, {0xE8, 0x00, 0x1000, 0x80, 0x0FFE},
      {0xE8, 0x80, 0x0FFE, 0x00, 0x0FFD}, {0x08, 0x80, 0x10FF, 0x00, 0x1100},
      {0x80, 0x00, 0x1000, 0x00, 0x0FF8}, {0x7F, 0x00, 0x1000, 0xF0, 0x1007},
      {0xF0, 0x00, 0x1000, 0x00, 0x0FFF},
  };
  for (const Case &c : cases) {
    for (const bool vertical : {false, true}) {
      fx_.start(kRows, kRowCount);
      walking(fx_);
      fx_.wram8(vertical ? 0x7E0027 : 0x7E0028, c.speed);
      fx_.wram8(vertical ? 0x7E0028 : 0x7E0027, 0);
      fx_.wram8(vertical ? 0x7E002A : 0x7E002B, c.sub);
      fx_.wram16(vertical ? 0x7E0020 : 0x7E0022, c.pos);
      fx_.call(kMovePosition, kM1X1, Via::Jsl);
      EXPECT_EQ(fx_.wram8(vertical ? 0x7E002A : 0x7E002B), c.sub_after) << int(c.speed);
      EXPECT_EQ(fx_.wram16(vertical ? 0x7E0020 : 0x7E0022), c.pos_after) << int(c.speed);
      EXPECT_EQ(fx_.wram8(vertical ? 0x7E0030 : 0x7E0031), uint8_t(c.pos_after - c.pos));
    }
  }
}

TEST_F(PlayerVelocity, MovePositionMatchesTheInterpreter) {
  struct Case {
    uint8_t aux, state, platform;
  };
  for (const Case c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{0, 0, 2}, Case{0, 0x0A, 2}}) {
    const auto set_up = [c](GameFixture &f) {
      walking(f);
      f.wram_bytes(0x7E0027, {0xE8, 0x18, 0xF4, 0x90, 0x70, 0x10});
      f.wram16(0x7E0024, 0x0002);
      f.wram8(0x7E004D, c.aux);
      f.wram8(0x7E005D, c.state);
      f.wram8(0x7E02F5, c.platform);
      f.wram16(0x7E0B7C, 0xFFFE);
      f.wram16(0x7E0B7E, 0x0101);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kMovePosition, kM1X1, set_up, Via::Jsl), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

TEST_F(PlayerVelocity, PlatformHoldsTheIntegrationUnlessState0A) {
  walking(fx_);
  fx_.wram8(0x7E0028, 0x20);
  fx_.wram8(0x7E02F5, 2);
  fx_.wram16(0x7E0B7C, 0x0003);
  fx_.call(kMovePosition, kM1X1, Via::Jsl);
  EXPECT_EQ(fx_.wram16(0x7E0022), 0x567B);  // drag only
  EXPECT_EQ(callee_log::logged(fx_), std::vector<uint8_t>{});
  fx_.start(kRows, kRowCount);
  walking(fx_);
  fx_.wram8(0x7E0028, 0x20);
  fx_.wram8(0x7E02F5, 2);
  fx_.wram8(0x7E005D, 0x0A);
  fx_.wram16(0x7E0B7C, 0x0003);
  fx_.call(kMovePosition, kM1X1, Via::Jsl);
  EXPECT_EQ(fx_.wram16(0x7E0022), 0x567D);  // two pixels and the drag
}

// The shared end in every width (reached by a jump from interpreted code that
// pushed its caller's bank), and the drag-only entry.
TEST_F(PlayerVelocity, DragAndDeltasInEveryWidth) {
  const auto set_up = [](GameFixture &f) {
    f.wram16(0x7E0020, 0x0102);
    f.wram16(0x7E0022, 0x10FF);
    f.wram8(0x7E0000, 0xF8);
    f.wram8(0x7E0001, 0x02);
    f.wram16(0x7E0B7E, 0xFFFF);
    f.wram16(0x7E0B7C, 0x0002);
  };
  // The drivers' instructions for the interpreter's run.
  GameFixture fx;
  fx.code(0x07E370, kMovePositionSource);
  for (const GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    const uint8_t m = w & 2 ? 0x20 : 0, x = w & 1 ? 0x10 : 0;
    char src[128];
    snprintf(src, sizeof src, "PHB\nPHK\nPLB\nREP #$30\nSEP #$%02X\nJMP $E3E0\n", m | x);
    fx.code(0x07F800 + 0x10 * uint32_t(w), src);
  }
  fx.start(kRows, kRowCount);
  for (const GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    EXPECT_EQ(fx.compare_with_interpreter(0x07F800 + 0x10 * uint32_t(w), kM1X1, set_up, Via::Jsl),
              "")
        << w;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << w;
    EXPECT_EQ(fx.cpu().m, 1) << w;
    EXPECT_EQ(fx.cpu().x, w & 1) << w;
  }
  EXPECT_EQ(fx.compare_with_interpreter(kDragOnly, kM1X1, set_up, Via::Jsl), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  fx.start(kRows, kRowCount);
  set_up(fx);
  fx.call(kDragOnly, kM1X1, Via::Jsl);
  // Y $0102 - 1 = $0101: delta $01 - $F8 = $09; X $10FF + 2 = $1101: $01 - $02.
  fx.expect_wram_changes({{0x7E0020, 0x01}, {0x7E0030, 0x09}, {0x7E0022, 0x01},
                          {0x7E0023, 0x11}, {0x7E0031, 0xFF}});
}

}  // namespace
