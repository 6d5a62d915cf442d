// Cracked doors and exploding walls: the door opening of submodules 4 and 9
// and the per-step clearing of a blast wall.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/interactive_tiles_fixture.h"

namespace {

using namespace interactive_tiles_code;

class DoorOpening : public InteractiveTiles {
 protected:
  void SetUp() override {
    for (uint16_t s = 0; s < 16; s++) {
      const uint16_t m = uint16_t(0x0100u << (s & 7));
      fx_.rom().put_bytes(0x0098C0 + 2 * s, {uint8_t(m), uint8_t(m >> 8)});
    }
    InteractiveTiles::SetUp();
  }
  // Door tile attribute at $7F:2345 naming `slot`, its type and position.
  static void door(GameFixture &f, uint8_t attr, uint16_t type, uint16_t counter) {
    f.wram16(0x7E068E, 0x0345);
    f.wram8(0x7F2345, attr);
    const uint16_t slot = attr & 0x0F;
    f.wram16(0x7E1980 + 2 * slot, type);
    f.wram16(0x7E19A0 + 2 * slot, 0x0208);
    f.wram16(0x7E19C0 + 2 * slot, 1);
    f.wram16(0x7E0690, counter);
    f.wram16(0x7E068C, 0x0001);
    f.wram16(0x7E0400, 0x0002);
    f.wram16(0x7E044E, 0);
    f.wram16(0x7E0450, 0);
    f.wram8(0x7E0011, 9);
  }
};

TEST_F(DoorOpening, CrackedDoorOpensInOneFrame) {
  door(fx_, 0xF9, 0x0024, 0x0000);  // slot 9: the mask of slot 1, drawing slot 9
  fx_.call(kOpenCrackedDoor, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram16(0x7E0690), 0x0010);
  EXPECT_EQ(fx_.wram16(0x7E0692), 4);
  EXPECT_EQ(fx_.wram16(0x7E068C), 0x0201);
  EXPECT_EQ(fx_.wram16(0x7E0400), 0x0202);
  EXPECT_EQ(stub_calls(fx_, kDoorStep1South), 1);
  EXPECT_EQ(fx_.wram16(0x7E0460), 0x0012);
  EXPECT_EQ(fx_.wram16(0x7E1130), 0xFFFF);
  EXPECT_EQ(fx_.wram8(0x7E012F), 0x15);
  EXPECT_EQ(fx_.wram8(0x7E0018), 1);
  // Frame $10: the door's attributes from its tile, then (type $24) the marks.
  EXPECT_EQ(stub_calls(fx_, kSingleDoorAttribute), 1);
  EXPECT_EQ(fx_.wram16(kStubY), 0x0012);
  EXPECT_EQ(fx_.wram16(0x7E0000), 0x3434);  // DrawCompletelyOpenDoor ran
  EXPECT_EQ(fx_.wram8(0x7E0011), 0);
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 1);
}

TEST_F(DoorOpening, OpenDoorMarksOnlyForTypesTwentyToTwentySeven) {
  struct Case {
    uint8_t attr;
    uint16_t type;
    bool marks;
  };
  for (const Case c : {Case{0xF2, 0x1F, false}, Case{0xF2, 0x20, true}, Case{0xF2, 0x0127, true},
                       Case{0xF2, 0x28, false}, Case{0xE2, 0x24, false}}) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.attr) << " " << c.type);
    door(fx_, c.attr, c.type, 0);
    // One marked entry in the open-door list shows whether the marks ran.
    fx_.wram16(0x7E047E, 2);
    fx_.wram16(0x7E06B0, 0x0100);
    fx_.wram8(0x7F2101, 0);
    fx_.call(kOpenCrackedDoor, kM0X0, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7F2101), c.marks ? 0x5E : 0);
    EXPECT_EQ(fx_.wram8(0x7E0011), 0);
  }
}

TEST_F(DoorOpening, UnlockingCountsToFourTwelveAndSixteen) {
  struct Case {
    uint16_t counter;  // before the call
    uint16_t step;     // $0692 afterwards ($5555: not drawn)
    bool marked, ends;
  };
  for (const Case c : {Case{0, 0x5555, false, false}, Case{3, 2, false, false},
                       Case{11, 4, true, false}, Case{15, 0x5555, false, true},
                       Case{0x10, 0x5555, false, false}, Case{0x13, 0x5555, false, false}}) {
    SCOPED_TRACE(c.counter);
    door(fx_, 0xF3, 0x0030, c.counter);
    fx_.wram16(0x7E0692, 0x5555);
    fx_.wram8(0x7E0011, 4);
    for (uint8_t id = 0; id < kStubCount; id++) fx_.wram8(kStubCounters + id, 0);
    fx_.call(kUnlockDoorStep, kM1X0, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram16(0x7E0690), uint16_t(c.counter + 1));
    EXPECT_EQ(fx_.wram16(0x7E0692), c.step);
    EXPECT_EQ(fx_.wram16(0x7E068C), c.marked ? 0x0801 : 0x0001);
    EXPECT_EQ(stub_calls(fx_, kDoorStep1South), c.step != 0x5555 ? 1 : 0);
    EXPECT_EQ(stub_calls(fx_, kSingleDoorAttribute), c.ends ? 1 : 0);
    EXPECT_EQ(fx_.wram8(0x7E0011), c.ends ? 0 : 4);
  }
}

TEST_F(DoorOpening, MatchesTheInterpreter) {
  for (const GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (const uint16_t counter : {3, 11, 15}) {
      SCOPED_TRACE(testing::Message() << w << " " << counter);
      expect_same_as_interpreter(kUnlockDoorStep, w, [=](GameFixture &f) {
        door(f, 0xFB, 0x0026, counter);
        f.wram16(0x7E0438, 2);
        f.wram16(0x7E047E, 4);
        f.wram16(0x7E06B0, 0x0104);
        f.wram16(0x7E06B2, 0x0208);
        for (uint16_t k = 0x0482; k <= 0x0484; k += 2) f.wram16(0x7E0000 + k, 4);
        f.wram16(0x7E04A2, 4);
        f.wram16(0x7E04A4, 4);
        f.wram16(0x7E043A, 4);
        f.wram16(0x7E0480, 4);
        f.set_width(w);
      }, GameFixture::Via::Jsl);
    }
    expect_same_as_interpreter(kOpenCrackedDoor, w, [=](GameFixture &f) {
      door(f, 0xF5, 0x002E, 0);
      f.set_width(w);
    }, GameFixture::Via::Jsl);
  }
}

class ExplodingWall : public DoorOpening {
 protected:
  static void wall(GameFixture &f, uint8_t phase, uint16_t step, uint16_t dir) {
    f.wram8(0x7F0000, phase);
    f.wram16(0x7E0454, step);
    f.wram16(0x7E0456, 0x0006);
    f.wram16(0x7E19A6, 0x0460);
    f.wram16(0x7E19C6, dir);
    f.wram16(0x7E000C, 0x0000);
    f.wram16(0x7E0452, 0x0040);
    f.wram16(0x7E00A6, 0x0100);
    f.wram16(0x7E068C, 0x0001);
    f.wram16(0x7E0400, 0x0002);
  }
};

TEST_F(ExplodingWall, WithoutThePhaseOnlyTheFreezeBytesAreSet) {
  wall(fx_, 5, 1, 0);
  fx_.call(kClearExplodingWall, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({{0x7E02E4, 6}, {0x7E0FC1, 6}});
}

TEST_F(ExplodingWall, OneStepDrawsQueuesAndAdvances) {
  wall(fx_, 6, 3, 0);
  fx_.call(kClearExplodingWall, kM1X0, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram16(0x7E0454), 5);
  EXPECT_EQ(fx_.wram16(0x7E19A6), 0x045E);
  EXPECT_EQ(stub_calls(fx_, kClearOnePair), 1);
  EXPECT_EQ(stub_calls(fx_, kStripeExplodingWall), 1);
  EXPECT_EQ(fx_.wram16(0x7E1120), 0xFFFF);  // after the wall's one record group
  EXPECT_EQ(fx_.wram16(0x7E0710), 0xFFFF);
  EXPECT_EQ(fx_.wram8(0x7E0018), 3);
  EXPECT_EQ(fx_.wram8(0x7E02E4), 6);
  EXPECT_EQ(fx_.wram8(0x7E0FC1), 6);
  EXPECT_EQ(stub_calls(fx_, kFlagRoomData), 0);
}

TEST_F(ExplodingWall, LastStepOpensTheWallForGood) {
  struct Case {
    uint16_t dir, layout, a6;
  };
  // North or south wall: $0452 bit 8 and bit 1 of $A7; west or east: bit 0
  // and bit 1 of $A6.
  for (const Case c : {Case{0x0001, 0x0140, 0x0300}, Case{0x0002, 0x0041, 0x0102},
                       Case{0x0003, 0x0041, 0x0102}}) {
    SCOPED_TRACE(c.dir);
    fx_.start(native_rows().data(), uint32_t(native_rows().size()));
    wall(fx_, 6, 0x13, c.dir);
    fx_.wram8(0x7E00A8, 0x77);
    fx_.call(kClearExplodingWall, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram16(0x7E0454), 0);
    EXPECT_EQ(fx_.wram16(0x7E0456), 0);
    EXPECT_EQ(fx_.wram16(0x7E068C), 0x0801);  // slot 3's mask
    EXPECT_EQ(fx_.wram16(0x7E0400), 0x0802);
    EXPECT_EQ(fx_.wram16(0x7E0452), c.layout);
    EXPECT_EQ(fx_.wram16(0x7E00A6), c.a6);
    EXPECT_EQ(fx_.wram8(0x7E00A8), 0x77);
    EXPECT_EQ(fx_.wram16(0x7EC19C), c.a6);
    EXPECT_EQ(stub_calls(fx_, kBlastWallAttribute), 1);
    EXPECT_EQ(fx_.wram16(kStubY), 0x0006);
    EXPECT_EQ(stub_calls(fx_, kFlagRoomData), 1);
    EXPECT_EQ(fx_.wram8(0x7E02E4), 0);
    EXPECT_EQ(fx_.wram8(0x7E0FC1), 0);
    EXPECT_EQ(fx_.wram8(0x7E0018), 3);
  }
}

TEST_F(ExplodingWall, EvenStepNeverEndsTheWall) {
  wall(fx_, 6, 0x14, 0);
  fx_.call(kClearExplodingWall, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram16(0x7E0454), 0x16);
  EXPECT_EQ(stub_calls(fx_, kFlagRoomData), 0);
}

TEST_F(ExplodingWall, MatchesTheInterpreter) {
  for (const GameWidth w : {kM1X0, kM1X1})
    for (const uint16_t step : {1, 7, 0x13})
      for (const uint16_t dir : {0, 2}) {
        SCOPED_TRACE(testing::Message() << w << " " << step << " " << dir);
        expect_same_as_interpreter(kClearExplodingWall, w, [=](GameFixture &f) {
          wall(f, 6, step, dir);
          f.set_width(w);
        }, GameFixture::Via::Jsl);
      }
}

}  // namespace
