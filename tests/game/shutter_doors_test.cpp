// Shutter doors: the 16-frame step machine that draws, queues, flips and
// re-attributes the room's shutter doors and ends its submodule.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/interactive_tiles_fixture.h"

namespace {

using namespace interactive_tiles_code;

class ShutterDoors : public InteractiveTiles {
 protected:
  void SetUp() override {
    // Slot masks at $98C0 + Y and complements at $98E0 + Y: bit = slot.
    for (uint16_t s = 0; s < 16; s++) {
      const uint16_t m = uint16_t(1u << s);
      fx_.rom().put_bytes(0x0098C0 + 2 * s, {uint8_t(m), uint8_t(m >> 8)});
      fx_.rom().put_bytes(0x0098E0 + 2 * s, {uint8_t(~m), uint8_t(~m >> 8)});
    }
    InteractiveTiles::SetUp();
  }
  static void door(GameFixture &f, uint16_t slot, uint16_t type, uint16_t pos) {
    f.wram16(0x7E1980 + 2 * slot, type);
    f.wram16(0x7E19A0 + 2 * slot, pos);
    f.wram16(0x7E19C0 + 2 * slot, 0);
  }
  static void frame(GameFixture &f, uint16_t counter, uint16_t mode, uint16_t bits) {
    f.wram16(0x7E0690, counter);
    f.wram16(0x7E0468, mode);
    f.wram16(0x7E068C, bits);
    f.wram8(0x7E0011, 5);
    f.wram16(0x7E0692, 0x5555);
  }
};

TEST_F(ShutterDoors, FrameEightFlipsTwoDoorsAndQueuesTwoBlocks) {
  door(fx_, 1, 0x0045, 0x0100);  // bit 0 of the type does not count
  door(fx_, 3, 0x0019, 0x0200);
  door(fx_, 4, 0x0046, 0x0300);  // not a shutter
  door(fx_, 12, 0x0044, 0x0400);  // slots 12-15 are never handled
  frame(fx_, 7, 0, 0x0000);
  fx_.set_width(kM1X1);
  fx_.call(kOperateShutters, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram16(0x7E0690), 8);
  EXPECT_EQ(fx_.wram16(0x7E0692), 4);
  EXPECT_EQ(fx_.wram16(0x7E068C), 0x000A);
  EXPECT_EQ(fx_.wram8(0x7E012F), 0x15);
  EXPECT_EQ(stub_calls(fx_, kShutterNorth), 2);
  EXPECT_EQ(stub_calls(fx_, kSingleDoorAttribute), 2);
  EXPECT_EQ(fx_.wram16(kStubY), 0x0006);
  EXPECT_EQ(fx_.wram16(0x7E000C), 0x0060);
  EXPECT_EQ(fx_.wram16(0x7E1160), 0xFFFF);
  EXPECT_EQ(fx_.wram16(0x7E1100), 0x0040);  // the first door's block: row 2
  EXPECT_EQ(fx_.wram16(0x7E1130), 0x0080);
  EXPECT_EQ(fx_.wram8(0x7E0018), 1);
  EXPECT_EQ(fx_.wram8(0x7E0710), 1);
  EXPECT_EQ(fx_.wram8(0x7E0011), 5);
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 1);
}

TEST_F(ShutterDoors, ClosingModeClearsSetBitsWithItsOwnSound) {
  door(fx_, 0, 0x0044, 0x0100);
  door(fx_, 2, 0x0018, 0x0200);
  frame(fx_, 7, 0x0100, 0x0001);  // a mode word with a zero low byte still closes
  fx_.call(kOperateShutters, kM0X0, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram16(0x7E068C), 0x0000);
  EXPECT_EQ(fx_.wram16(0x7E0692), 0);
  EXPECT_EQ(fx_.wram8(0x7E012F), 0x16);
  EXPECT_EQ(stub_calls(fx_, kShutterNorth), 1);
  EXPECT_EQ(fx_.wram16(0x7E1130), 0xFFFF);
}

TEST_F(ShutterDoors, FrameFourDrawsTheStepWithoutFlipping) {
  door(fx_, 5, 0x0044, 0x0A3C);
  frame(fx_, 3, 0, 0x0000);
  fx_.call(kOperateShutters, kM0X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram16(0x7E0692), 2);
  EXPECT_EQ(fx_.wram16(0x7E068C), 0);
  EXPECT_EQ(stub_calls(fx_, kShutterNorth), 1);
  EXPECT_EQ(stub_calls(fx_, kSingleDoorAttribute), 0);
  EXPECT_EQ(fx_.wram8(0x7E012F), 0);
  EXPECT_EQ(fx_.wram16(0x7E1102), 0x0881);  // column strips at a region edge
  EXPECT_EQ(fx_.wram8(0x7E0011), 5);
}

TEST_F(ShutterDoors, EndsTheSubmoduleWhenNothingIsLeftOrOnFrameSixteen) {
  struct Case {
    uint16_t counter, bits;
    bool ends;
  };
  door(fx_, 2, 0x0044, 0x0100);
  for (const Case c : {Case{3, 0x0004, true},     // frame 4, door already in the target state
                       Case{0x0103, 0, false},    // $0104: the word compare with 4 fails
                       Case{0x010F, 0, true},     // $0110: the low byte is $10
                       Case{0x0009, 0, false}}) {
    SCOPED_TRACE(c.counter);
    frame(fx_, c.counter, 0, c.bits);
    fx_.wram8(0x7E0018, 0x33);
    fx_.wram16(0x7E1100, 0x1234);
    fx_.call(kOperateShutters, kM1X0, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E0011), c.ends ? 0 : 5);
    EXPECT_EQ(fx_.wram8(0x7E0018), c.ends ? 0 : 0x33);
    EXPECT_EQ(fx_.wram16(0x7E1100), 0x1234);  // nothing queued, no terminator
    EXPECT_EQ(fx_.wram16(0x7E0690), uint16_t(c.counter + 1));
  }
}

TEST_F(ShutterDoors, MatchesTheInterpreter) {
  for (const GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1})
    for (const uint16_t counter : {3, 7, 15})
      for (const uint16_t mode : {0, 1}) {
        SCOPED_TRACE(testing::Message() << w << " " << counter << " " << mode);
        expect_same_as_interpreter(kOperateShutters, w, [=](GameFixture &f) {
          door(f, 0, 0x0044, 0x0100);
          door(f, 4, 0x0019, 0x0A3A);
          door(f, 7, 0x0045, 0x2200);
          door(f, 11, 0x0018, 0x0300);
          door(f, 13, 0x0044, 0x0400);
          frame(f, counter, mode, 0x0810);
          f.set_width(w);
        }, GameFixture::Via::Jsl);
      }
}

}  // namespace
