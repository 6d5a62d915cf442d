// The random number source: the latched horizontal beam position plus the
// frame counter, the caller's carry and the previous value, at both
// accumulator widths; the beam is latched after the whole block's charge.
#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/revoze_ops.h"
#include "support/game_fixture.h"

int GetRandomNumber_M0X0(CpuState *cpu);
int GetRandomNumber_M0X1(CpuState *cpu);
int GetRandomNumber_M1X0(CpuState *cpu);
int GetRandomNumber_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kRandom = 0x0DBA71;

const DispatchEntry kRows[] = {
    {kRandom,
     {GetRandomNumber_M0X0, GetRandomNumber_M0X1, GetRandomNumber_M1X0, GetRandomNumber_M1X1},
     0},
};

// $0D:BA71-$0D:BA7F.
const char kGetRandomNumber[] = "LDA $2137\nLDA $213C\nADC $1A\nADC $0FA1\nSTA $0FA1\nRTL\n";

class RandomNumber : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kRandom, kGetRandomNumber);
    fx_.start(kRows, 1);
  }
  // One call from a fresh console with the given inputs; returns A.
  uint16_t draw(GameWidth w, bool carry, uint64_t extraMaster = 0, uint16_t frame = 0x1234,
                uint16_t last = 0x5678) {
    fx_.start(kRows, 1);
    fx_.wram16(0x7E001A, frame);
    fx_.wram16(0x7E0FA1, last);
    fx_.cpu().DB = 0x00;
    fx_.cpu().master += extraMaster;
    fx_.set_width(w);
    revoze_set_c(&fx_.cpu(), carry);
    fx_.cpu().A = 0;
    fx_.call(kRandom, w, GameFixture::Via::Jsl);
    return fx_.cpu().A;
  }
  GameFixture fx_;
};

TEST_F(RandomNumber, IncomingCarryAddsOne) {
  for (GameWidth w : {kM1X1, kM1X0, kM0X1, kM0X0}) {
    const uint16_t without = draw(w, false);
    const uint16_t with = draw(w, true);
    const uint16_t mask = (w & 2) ? 0x00FF : 0xFFFF;
    EXPECT_EQ(uint16_t((with - without) & mask), 1) << w;
  }
}

TEST_F(RandomNumber, AddsFrameCounterAndLastValueToTheCounter) {
  const uint8_t h = uint8_t(draw(kM1X1, false, 0, 0x0000, 0xAB00));
  const uint8_t a = uint8_t(draw(kM1X1, false, 0, 0x0021, 0xAB10));
  EXPECT_EQ(a, uint8_t(h + 0x31));
  EXPECT_EQ(fx_.wram8(0x7E0FA1), a);
  EXPECT_EQ(fx_.wram8(0x7E0FA2), 0xAB);  // an 8-bit store leaves the next byte
}

TEST_F(RandomNumber, SixteenBitWidthOverwritesTheByteAfterTheValue) {
  const uint16_t a = draw(kM0X1, false, 0, 0x0000, 0x0000);
  EXPECT_EQ(fx_.wram16(0x7E0FA1), a);
  // High byte: the vertical counter's low bits plus the $1B byte.
  const uint16_t b = draw(kM0X1, false, 0, 0x0300, 0x0000);
  EXPECT_EQ(uint16_t(b - a), 0x0300);
}

TEST_F(RandomNumber, OneCycleLaterMovesTheCounterByTwo) {
  // Calls 8 master clocks apart within a line differ by 2 in the horizontal count.
  int twos = 0;
  for (uint64_t base : {0ull, 40ull, 400ull}) {
    const uint8_t early = uint8_t(draw(kM1X1, false, base));
    const uint8_t late = uint8_t(draw(kM1X1, false, base + 8));
    if (uint8_t(late - early) == 2) ++twos;
  }
  EXPECT_GE(twos, 2);
}

// The beam is latched after the block's whole charge (200 master clocks at 8-bit
// A, 240 at 16-bit A), not when the interpreter would reach the load: the
// wider block's latch falls 40 clocks, 10 counter steps, later.
TEST_F(RandomNumber, LatchFollowsTheWholeBlockCharge) {
  const uint8_t narrow = uint8_t(draw(kM1X1, false, 0, 0x0000, 0x0000));
  const uint8_t wide = uint8_t(draw(kM0X1, false, 0, 0x0000, 0x0000));
  EXPECT_EQ(uint8_t(wide - narrow), 10);
  EXPECT_EQ(fx_.cycles(), 30u);
}

}  // namespace
