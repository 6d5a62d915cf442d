// Push blocks: the slot walk with its motion states, the landing check (pit,
// rest, resting tile $23), the slot video address and the slot pixel
// position.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/interactive_tiles_fixture.h"

namespace {

using namespace interactive_tiles_code;

class PushBlocks : public InteractiveTiles {
 protected:
  void SetUp() override {
    // Push deltas by direction: up, down, left, right.
    fx_.rom().put_bytes(0x01D7C0, {0x80, 0xFF, 0x80, 0x00, 0xFE, 0xFF, 0x02, 0x00});
    InteractiveTiles::SetUp();
  }
  static void block(GameFixture &f, uint16_t s, uint16_t state, uint16_t pos) {
    f.wram16(0x7E0500 + s, state);
    f.wram16(0x7E0520 + s, uint16_t(4 * s));
    f.wram16(0x7E0540 + s, pos);
    for (uint16_t k = 0; k < 4; k++) f.wram16(0x7E0560 + 0x20 * k + s, uint16_t(0x0100 + k));
  }
  static void walk(GameFixture &f, uint16_t from, uint16_t to) {
    f.wram16(0x7E042C, from);
    f.wram16(0x7E0478, to);
  }
};

TEST_F(PushBlocks, WalkAdvancesEachStateOnce) {
  block(fx_, 0x00, 1, 0x0208);        // a move starts
  block(fx_, 0x02, 0, 0x0300);        // at rest
  block(fx_, 0x04, 4, 0x0400);        // falling
  block(fx_, 0x06, 0x4040, 0x0500);   // another object's kind word
  block(fx_, 0x08, 5, 0x0600);
  fx_.wram16(0x7E0474, 6);            // pushed right
  walk(fx_, 0x0000, 0x000A);
  fx_.call(kPushBlockHandler, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram16(0x7E0500), 2);
  EXPECT_EQ(fx_.wram16(0x7E0540), 0x020A);
  EXPECT_EQ(fx_.wram16(0x7E2208), 0x0100);  // the old place got the saved tiles
  EXPECT_EQ(stub_calls(fx_, kPushBlockFalling), 1);
  EXPECT_EQ(stub_calls(fx_, kPushBlockSlide), 0);
  EXPECT_EQ(fx_.wram16(0x7E0502), 0);
  EXPECT_EQ(fx_.wram16(0x7E0504), 4);
  EXPECT_EQ(fx_.wram16(0x7E0506), 0x4040);
  EXPECT_EQ(fx_.wram16(0x7E0508), 5);
  EXPECT_EQ(fx_.wram16(0x7E042C), 0x000A);
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 1);
}

TEST_F(PushBlocks, EmptyWalkChangesNothing) {
  block(fx_, 0x00, 1, 0x0208);
  walk(fx_, 0x0000, 0x0000);
  fx_.call(kPushBlockHandler, kM0X0, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({});
}

TEST_F(PushBlocks, FallingStepIncrementsOnlyTheCursorLowByte) {
  block(fx_, 0x1FE, 4, 0x0400);
  walk(fx_, 0x01FE, 0x0100);
  fx_.call(kPushBlockHandler, kM0X0, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram16(0x7E042C), 0x0100);
}

class PushBlockLanding : public PushBlocks {
 protected:
  void land(uint16_t pos, uint8_t attr) {
    block(fx_, 0x06, 3, pos);
    fx_.wram16(0x7E042C, 0x06);
    fx_.wram8(0x7F2000 + ((pos & 0x3FFF) >> 1), attr);
    fx_.wram16(0x7E0641, 0x1230);
    fx_.wram16(0x7E0468, 0x0001);
    fx_.wram8(0x7E05FC, 1);
    fx_.wram8(0x7E05FD, 4);  // names slot offset 6
    fx_.wram16(0x7EC000, 0xAB77);
    fx_.wram16(0x7E1000, 0);
    fx_.cpu().Y = 0x06;
    fx_.call(kCheckForPit, kM0X0);
  }
};

TEST_F(PushBlockLanding, OverAPitTheBlockStartsFalling) {
  land(0x0A10, 0x20);
  fx_.expect_wram_changes({{0x7E0641, 0x31}, {0x7EF958, 0x77}, {0x7EF95A, 0x10}, {0x7EF95B, 0x0A}});
  EXPECT_EQ(fx_.wram8(0x7E012E), 0x20);  // in the stack page, outside the diff
}

TEST_F(PushBlockLanding, ElsewhereItRestsDrawnAndQueued) {
  land(0x0A10, 0x05);
  EXPECT_EQ(fx_.wram16(0x7E2A10), 0x0922);
  EXPECT_EQ(fx_.wram16(0x7E2A12), 0x0923);
  EXPECT_EQ(fx_.wram16(0x7E2A90), 0x0932);
  EXPECT_EQ(fx_.wram16(0x7E2A92), 0x0933);
  EXPECT_EQ(fx_.wram16(0x7F2508), 0x2727);
  EXPECT_EQ(fx_.wram16(0x7F2548), 0x2727);
  EXPECT_EQ(fx_.wram16(0x7E1006), 0x0922);
  EXPECT_EQ(fx_.wram16(0x7E100C), 0x0932);
  EXPECT_EQ(fx_.wram16(0x7E1012), 0x0923);
  EXPECT_EQ(fx_.wram16(0x7E1018), 0x0933);
  EXPECT_EQ(fx_.wram16(0x7E1002), 0x8802);  // row 20, column 8: $0288
  EXPECT_EQ(fx_.wram16(0x7E101A), 0xFFFF);
  EXPECT_EQ(fx_.wram16(0x7E1000), 0x0018);
  EXPECT_EQ(fx_.wram8(0x7E0014), 1);
  EXPECT_EQ(fx_.wram8(0x7E05FD), 0);
  EXPECT_EQ(fx_.wram8(0x7E05FC), 1);
  EXPECT_EQ(fx_.wram16(0x7E0506), 0xFFFF);
  EXPECT_EQ(fx_.wram16(0x7E0641), 0x1231);
}

TEST_F(PushBlockLanding, OnTheRestingTileItSetsTheHoldWord) {
  land(0x4A10, 0x23);  // bit 14: the trigger stays
  EXPECT_EQ(fx_.wram16(0x7E0506), 0x0004);
  EXPECT_EQ(fx_.wram16(0x7E0466), 0x0000);
  EXPECT_EQ(fx_.wram16(0x7E0641), 0x1230);
  EXPECT_EQ(fx_.wram16(0x7F2508), 0x2727);  // the attribute index kept to the tables
}

TEST_F(PushBlockLanding, SlotZeroIsFreedWithoutComparing) {
  block(fx_, 0x02, 3, 0x0100);
  fx_.wram8(0x7E05FD, 4);
  fx_.wram8(0x7E05FC, 9);
  fx_.cpu().Y = 0x02;
  fx_.call(kCheckForPit, kM0X0);
  EXPECT_EQ(fx_.wram8(0x7E05FC), 0);
  EXPECT_EQ(fx_.wram8(0x7E05FD), 4);
}

TEST_F(PushBlocks, SlotVideoAddressAndPixelPosition) {
  struct Case {
    uint16_t pos, offset, address;
  };
  for (const Case c : {Case{0x0000, 0x0000, 0x0000}, Case{0x0FBE, 0x0082, 0x0800 + 0x400 + 0x0000},
                       Case{0x2040, 0x0002, 0x1400 + 1}, Case{0xE000, 0x0080, 0x1020}}) {
    SCOPED_TRACE(c.pos);
    fx_.wram16(0x7E0544, c.pos);
    fx_.cpu().Y = 4;
    fx_.cpu().A = c.offset;
    fx_.call(kSlotVideoAddress, kM0X0);
    EXPECT_EQ(fx_.cpu().A, uint16_t(c.address >> 8 | c.address << 8));
  }
  fx_.wram16(0x7E042C, 0x0004);
  fx_.wram16(0x7E0544, 0x2A10);  // second layer: bit 13 does not count
  fx_.wram16(0x7E0022, 0x0734);
  fx_.wram16(0x7E0020, 0x0B99);
  fx_.call(kBlockPixels, kM0X0);
  EXPECT_EQ(fx_.wram16(0x7E0000), 0x0600 | 0x40);
  EXPECT_EQ(fx_.wram16(0x7E0002), 0x0A00 | 0xA0);
}

TEST_F(PushBlocks, MatchTheInterpreter) {
  const auto blocks = [](GameFixture &f) {
    block(f, 0x00, 1, 0x0208);
    block(f, 0x02, 2, 0x0300);
    block(f, 0x04, 4, 0x0400);
    block(f, 0x06, 0, 0x0500);
    f.wram16(0x7E0474, 2);
    walk(f, 0x0000, 0x0008);
  };
  for (const GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1})
    expect_same_as_interpreter(kPushBlockHandler, w, [=](GameFixture &f) {
      blocks(f);
      f.set_width(w);
    }, GameFixture::Via::Jsl);
  for (const uint8_t attr : {0x20, 0x23, 0x00})
    for (const uint16_t pos : {0x0A10, 0x2A3E})
      expect_same_as_interpreter(kCheckForPit, kM0X0, [=](GameFixture &f) {
        block(f, 0x06, 3, pos);
        f.wram16(0x7E042C, 0x06);
        f.wram8(0x7F2000 + (pos >> 1), attr);
        f.wram8(0x7E05FD, 4);
        f.wram16(0x7E1000, 0x000C);
        f.cpu().Y = 0x06;
      });
  for (const GameWidth w : {kM0X0, kM0X1}) {
    expect_same_as_interpreter(kSlotVideoAddress, w, [=](GameFixture &f) {
      f.wram16(0x7E0544, 0x2F7E);
      f.set_width(w);
      f.cpu().Y = 4;
      f.cpu().A = 0x0082;
    });
    expect_same_as_interpreter(kBlockPixels, w, [=](GameFixture &f) {
      f.wram16(0x7E042C, 0x0104);
      f.wram16(0x7E0544, 0x1F3E);
      f.wram16(0x7E0640, 0x0102);
      f.wram16(0x7E0022, 0x0734);
      f.wram16(0x7E0020, 0x0B99);
      f.set_width(w);
    });
  }
}

}  // namespace
