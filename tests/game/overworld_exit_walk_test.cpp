// The overworld's exit scenes: the big doors that open block by block, and the
// walks down and up out of a doorway, against hand-made callees and against the
// interpreter running the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int Module09_0A_WalkFromExiting_FacingDown_M1X1(CpuState *cpu);
int Module09_0B_WalkFromExiting_FacingUp_M1X1(CpuState *cpu);
int Module09_09_OpenBigDoorFromExiting_M1X0(CpuState *cpu);
int Module09_09_OpenBigDoorFromExiting_M1X1(CpuState *cpu);
int Module09_0C_OpenBigDoor_M1X0(CpuState *cpu);
int Module09_0C_OpenBigDoor_M1X1(CpuState *cpu);
int Overworld_DoMapUpdate32x32_conditional_M1X0(CpuState *cpu);
int Overworld_DoMapUpdate32x32_conditional_M1X1(CpuState *cpu);
int Overworld_DoMapUpdate32x32_M0X0(CpuState *cpu);
int Overworld_DoMapUpdate32x32_M0X1(CpuState *cpu);
int Overworld_DoMapUpdate32x32_M1X0(CpuState *cpu);
int Overworld_DoMapUpdate32x32_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02AC8F, {nullptr, nullptr, nullptr, Module09_0A_WalkFromExiting_FacingDown_M1X1}, 0},
    {0x02ACC2, {nullptr, nullptr, nullptr, Module09_0B_WalkFromExiting_FacingUp_M1X1}, 0},
    {0x02AD4A,
     {nullptr, nullptr, Module09_09_OpenBigDoorFromExiting_M1X0,
      Module09_09_OpenBigDoorFromExiting_M1X1},
     0},
    {0x02AD6C, {nullptr, nullptr, Module09_0C_OpenBigDoor_M1X0, Module09_0C_OpenBigDoor_M1X1}, 0},
    {0x02AD7B,
     {nullptr, nullptr, Overworld_DoMapUpdate32x32_conditional_M1X0,
      Overworld_DoMapUpdate32x32_conditional_M1X1},
     0},
    {0x02AD85,
     {Overworld_DoMapUpdate32x32_M0X0, Overworld_DoMapUpdate32x32_M0X1,
      Overworld_DoMapUpdate32x32_M1X0, Overworld_DoMapUpdate32x32_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kWalkDown = 0x02AC8F, kWalkUp = 0x02ACC2, kDoorThenWalk = 0x02AD4A,
                   kDoor = 0x02AD6C;

// $02:AC8F-$02:ACC1.
const char *kWalkDownSource = R"(
        JSL $07E69D
        REP #$20
        LDA $20
        CLC
        ADC #$0001
        STA $20
        SEP #$20
        DEC $069A
        BNE done
last:   STZ $11
        REP #$20
        LDA $20
        CLC
        ADC #$0003
        STA $20
        SEP #$20
        LDA #$03
        STA $30
        JSR $BB90
stripe: LDA $0416
        BEQ done
        JSR $F273
done:   RTS
)";

// $02:ACC2-$02:ACD9.
const char *kWalkUpSource = R"(
        JSL $07E6A6
        REP #$20
        LDA $20
        SEC
        SBC #$0001
        STA $20
        SEP #$20
        DEC $069A
        BNE done
        STZ $11
done:   RTS
)";

// $02:AD4A-$02:AD5B.
const char *kDoorThenWalkSource = R"(
        LDA $0690
        CMP #$03
        BNE $AD7B
        LDA #$24
        STA $069A
        STZ $0416
        INC $11
        RTS
)";

// $02:AD6C-$02:AD7A.
const char *kDoorSource = R"(
        LDA $0690
        CMP #$03
        BNE $AD7B
        STZ $B0
        STZ $11
        STZ $0416
        RTS
)";

// Stand-ins, each leaving a trace in $7E:1F00-$7E:1F03: the walking animation
// (with $26 = 4 for the downward walk); the camera step, which ORs $1F05 into
// `map_stripe_direction`; the map-edge stripe, which clears it. Also the
// conditional map-block entry ($02:AD7B) on its path without an update and
// the offset advance at $02:AE5A, for the interpreter's runs of the doors.
void add_code(GameFixture &fx) {
  fx.code(kWalkDown, kWalkDownSource);
  fx.code(kWalkUp, kWalkUpSource);
  fx.code(kDoorThenWalk, kDoorThenWalkSource);
  fx.code(kDoor, kDoorSource);
  fx.code(0x07E69D, "LDA #$04\nSTA $26\nINC $1F00\nRTL");
  fx.code(0x07E6A6, "INC $1F01\nRTL");
  fx.code(0x02BB90, "INC $1F02\nLDA $0416\nORA $1F05\nSTA $0416\nRTS");
  fx.code(0x02F273, "INC $1F03\nSTZ $0416\nRTS");
  fx.code(0x02AD7B, "LDA $0692\nAND #$07\nBEQ $AD85\nJMP $AE5A");
  fx.code(0x02AE5A, "INC $0692\nRTS");
  // The tile redraw of bank $1B for the doors' native block updates: counts
  // its calls and keeps X.
  fx.code(0x1BC983, "INC $1F04\nRTL");
}

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

TEST(ExitWalkCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 down(kWalkDown);
  ASSERT_TRUE(down.assemble(kWalkDownSource) && down.finish()) << down.error();
  EXPECT_EQ(down.label("last"), 0x02ACA4u);
  EXPECT_EQ(down.label("stripe"), 0x02ACB9u);
  EXPECT_EQ(down.label("done"), 0x02ACC1u);
  EXPECT_EQ(down.pc(), kWalkUp);
  Asm816 up(kWalkUp);
  ASSERT_TRUE(up.assemble(kWalkUpSource) && up.finish()) << up.error();
  EXPECT_EQ(up.label("done"), 0x02ACD9u);
  EXPECT_EQ(up.pc(), 0x02ACDAu);  // the 32x32 block table follows
  Asm816 door_walk(kDoorThenWalk);
  ASSERT_TRUE(door_walk.assemble(kDoorThenWalkSource) && door_walk.finish()) << door_walk.error();
  EXPECT_EQ(door_walk.pc(), 0x02AD5Cu);
  Asm816 door(kDoor);
  ASSERT_TRUE(door.assemble(kDoorSource) && door.finish()) << door.error();
  EXPECT_EQ(door.pc(), 0x02AD7Bu);
}

class ExitScenes : public ::testing::Test {
 protected:
  void SetUp() override { add_code(fx_); }
  void start() {
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0010, 0x09);
  }
  GameFixture fx_;
};

// The walk down: 36 frames from a timer of $24, one pixel each and three more
// on the last, which also steps the camera and ends the submodule.
TEST_F(ExitScenes, TheWalkDownLastsAsLongAsTheTimer) {
  start();
  fx_.wram8(0x7E0011, 0x0A);
  fx_.wram16(0x7E0020, 0x0F00);
  fx_.wram8(0x7E069A, 0x24);
  for (int frame = 1; frame <= 35; ++frame) {
    fx_.call(kWalkDown, kM1X1);
    ASSERT_EQ(fx_.wram16(0x7E0020), 0x0F00 + frame);
    ASSERT_EQ(fx_.wram8(0x7E0011), 0x0A);
  }
  fx_.call(kWalkDown, kM1X1);
  fx_.expect_wram_changes(
      {{0x7E0011, 0x00}, {0x7E0020, 0x27}, {0x7E0030, 0x03}, {0x7E069A, 0x00},
       {0x7E1F00, 0x24}, {0x7E1F02, 0x01}});
  EXPECT_EQ(fx_.wram8(0x7E0026), 0x04);
  EXPECT_EQ(fx_.cpu().m, 1);
}

// After the camera step the stripe of an exposed map edge is built only when
// `map_stripe_direction` is set (before the step or by it).
TEST_F(ExitScenes, TheLastFrameBuildsTheStripeOnlyForADirection) {
  struct Case {
    const char *name;
    uint8_t before, by_camera;
    bool stripe;
  } cases[] = {
      {"no direction", 0x00, 0x00, false},
      {"set by the camera step", 0x00, 0x04, true},
      {"set before", 0x01, 0x00, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    start();
    fx_.wram8(0x7E0011, 0x0A);
    fx_.wram16(0x7E0020, 0x0200);
    fx_.wram8(0x7E069A, 0x01);
    fx_.wram8(0x7E0416, c.before);
    fx_.wram8(0x7E1F05, c.by_camera);
    fx_.call(kWalkDown, kM1X1);
    Changes want = {{0x7E0011, 0x00}, {0x7E0020, 0x04}, {0x7E0026, 0x04}, {0x7E0030, 0x03},
                    {0x7E069A, 0x00}, {0x7E1F00, 0x01}, {0x7E1F02, 0x01}};
    if (c.stripe) {
      want.push_back({0x7E1F03, 0x01});
      if (c.before) want.push_back({0x7E0416, 0x00});
    } else if (c.by_camera) {
      want.push_back({0x7E0416, c.by_camera});
    }
    fx_.expect_wram_changes(want);
  }
}

// A timer of 0 is decremented to $FF: the walk goes on (256 frames).
TEST_F(ExitScenes, AWalkTimerOfZeroRunsAFullRound) {
  start();
  fx_.wram8(0x7E0011, 0x0A);
  fx_.wram16(0x7E0020, 0x01FF);
  fx_.call(kWalkDown, kM1X1);
  fx_.expect_wram_changes({{0x7E0020, 0x00}, {0x7E0021, 0x02}, {0x7E0026, 0x04},
                           {0x7E069A, 0xFF}, {0x7E1F00, 0x01}});
}

// The walk up: one pixel per frame with a 16-bit borrow, no camera call, and
// player control when the timer runs out.
TEST_F(ExitScenes, TheWalkUpMovesOnePixelAndEndsWithTheTimer) {
  struct Case {
    uint8_t timer, next_timer, submodule;
  } cases[] = {{0x02, 0x01, 0x0B}, {0x01, 0x00, 0x00}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.timer);
    start();
    fx_.wram8(0x7E0011, 0x0B);
    fx_.wram16(0x7E0020, 0x0100);
    fx_.wram8(0x7E069A, c.timer);
    fx_.call(kWalkUp, kM1X1);
    Changes want = {{0x7E0020, 0xFF}, {0x7E0021, 0x00}, {0x7E069A, c.next_timer},
                    {0x7E1F01, 0x01}};
    if (c.submodule != 0x0B) want.push_back({0x7E0011, c.submodule});
    fx_.expect_wram_changes(want);
  }
}

// On the frame the counter's low byte reads 3 no block is written and the
// offset stays; submodule $09 arms the walk, $0C ends the submodule.
TEST_F(ExitScenes, AnOpenDoorEndsItsSubmodule) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    start();
    fx_.wram8(0x7E0011, 0x09);
    fx_.wram16(0x7E0690, 0x0103);
    fx_.wram16(0x7E0692, 0x0020);
    fx_.wram8(0x7E0416, 0x08);
    fx_.call(kDoorThenWalk, w);
    fx_.expect_wram_changes({{0x7E0011, 0x0A}, {0x7E069A, 0x24}, {0x7E0416, 0x00}});

    start();
    fx_.wram8(0x7E0011, 0x0C);
    fx_.wram8(0x7E00B0, 0x05);
    fx_.wram16(0x7E0690, 0x0003);
    fx_.wram8(0x7E0416, 0x02);
    fx_.call(kDoor, w);
    fx_.expect_wram_changes({{0x7E0011, 0x00}, {0x7E00B0, 0x00}, {0x7E0416, 0x00}});
  }
}

// Until then the door runs the conditional block update: a block on an offset
// that is a multiple of 8, else only the offset advance.
TEST_F(ExitScenes, AClosedDoorWritesItsBlocksFrameByFrame) {
  for (uint32_t door : {kDoorThenWalk, kDoor}) {
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << std::hex << door << " " << w);
      start();
      fx_.wram8(0x7E0011, uint8_t(door == kDoor ? 0x0C : 0x09));
      fx_.wram16(0x7E0690, 0x0002);
      fx_.wram16(0x7E0692, 0x0019);
      fx_.call(door, w);
      fx_.expect_wram_changes({{0x7E0692, 0x1A}});

      fx_.wram16(0x7E0692, 0x0020);
      fx_.call(door, w);
      EXPECT_EQ(fx_.wram16(0x7E0690), 0x0004) << "entry $20 counts twice";
      EXPECT_EQ(fx_.wram8(0x7E1F04), 4) << "four tiles redrawn";
      EXPECT_EQ(fx_.wram8(0x7E0692), 0x21);
      EXPECT_EQ(fx_.wram8(0x7E0011), uint8_t(door == kDoor ? 0x0C : 0x09));
    }
  }
}

TEST(ExitWalkCode, NativeMatchesTheInterpreter) {
  GameFixture fx;
  add_code(fx);
  fx.start(kRows, kRowCount);
  struct Run {
    uint32_t pc;
    GameWidth w;
    uint8_t timer, stripe, by_camera, counter;
    uint16_t y;
  } runs[] = {
      {kWalkDown, kM1X1, 0x05, 0, 0, 0, 0x0F00}, {kWalkDown, kM1X1, 0x01, 0, 0, 0, 0x00FF},
      {kWalkDown, kM1X1, 0x01, 0, 4, 0, 0x0300}, {kWalkDown, kM1X1, 0x01, 2, 0, 0, 0xFFFE},
      {kWalkDown, kM1X1, 0x00, 0, 0, 0, 0x0100}, {kWalkUp, kM1X1, 0x02, 0, 0, 0, 0x0100},
      {kWalkUp, kM1X1, 0x01, 0, 0, 0, 0x0000},   {kDoorThenWalk, kM1X0, 0, 4, 0, 3, 0},
      {kDoorThenWalk, kM1X1, 0, 4, 0, 1, 0},     {kDoor, kM1X0, 0, 4, 0, 2, 0},
      {kDoor, kM1X1, 0, 4, 0, 3, 0},
  };
  for (const Run &r : runs) {
    SCOPED_TRACE(testing::Message() << std::hex << r.pc << " " << r.w << " " << int(r.timer));
    const auto set_up = [&r](GameFixture &f) {
      f.wram8(0x7E0010, 0x09);
      f.wram8(0x7E0011, 0x0A);
      f.wram8(0x7E00B0, 0x01);
      f.wram16(0x7E0020, r.y);
      f.wram8(0x7E069A, r.timer);
      f.wram8(0x7E0416, r.stripe);
      f.wram8(0x7E1F05, r.by_camera);
      f.wram16(0x7E0690, r.counter);
      f.wram16(0x7E0692, 0x0033);
      f.cpu().A = 0x5678;
      f.cpu().X = 0x0012;
    };
    EXPECT_EQ(fx.compare_with_interpreter(r.pc, r.w, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
