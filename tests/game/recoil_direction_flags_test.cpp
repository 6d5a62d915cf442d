// The direction bits of a knock-back from the signs of the recoil speeds, at
// both widths (the 16-bit form tests the words $27/$28 and $28/$29), with an
// invented RecoilDirectionBitsTable.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/asm816.h"
#include "support/game_fixture.h"

int Flag67WithDirections_M0X1(CpuState *cpu);
int Flag67WithDirections_M1X1(CpuState *cpu);
int bank_07_92B9_M0X1(CpuState *cpu);
int bank_07_92B9_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x0792A0, {nullptr, Flag67WithDirections_M0X1, nullptr, Flag67WithDirections_M1X1}, 0},
    {0x0792B9, {nullptr, bank_07_92B9_M0X1, nullptr, bank_07_92B9_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:92A0-$07:92BE.
const char kFlags[] =
    "STZ $67\nLDY #$00\nLDA $27\nBEQ horizontal\nBMI vertical\nLDY #$01\n"
    "vertical: JSR $92B9\nhorizontal: LDY #$02\nLDA $28\nBEQ done\nBMI bits\nLDY #$03\n"
    "bits: LDA $91ED,Y\nTSB $67\ndone: RTS\n";

class RecoilFlags : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x0792A0, kFlags);
    // Entries 0-3 and the byte after each (the 16-bit reads).
    fx_.rom().put_bytes(0x0791ED, {0x08, 0x04, 0x02, 0x01, 0x40});
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST(RecoilFlagsLayout, Addresses) {
  Asm816 a(0x0792A0);
  ASSERT_TRUE(a.assemble(kFlags)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("vertical"), 0x0792ACu);
  EXPECT_EQ(a.label("bits"), 0x0792B9u);
  EXPECT_EQ(a.label("done"), 0x0792BEu);
}

TEST_F(RecoilFlags, BitsFromTheSpeedSigns) {
  const struct {
    GameWidth w;
    uint8_t y_speed, x_speed, z_speed;
    uint16_t flags, y;
  } cases[] = {
      {kM1X1, 0x00, 0x00, 0x00, 0x0000, 2}, {kM1X1, 0xF0, 0x00, 0x00, 0x0008, 2},
      {kM1X1, 0x10, 0xF0, 0x00, 0x0006, 2}, {kM1X1, 0x00, 0x10, 0x00, 0x0001, 3},
      {kM0X1, 0x00, 0x10, 0x00, 0x4205, 3},  // step 2 passes on the horizontal speed
      {kM0X1, 0x00, 0x00, 0x80, 0x0102, 2},  // sign of $29
      {kM0X1, 0x10, 0xF0, 0x00, 0x4409, 3},  // sign of $28, then of $29
  };
  for (const auto &c : cases) {
    fx_.start(kRows, kRowCount);
    fx_.cpu().DB = 0x07;
    fx_.set_width(c.w);
    fx_.wram16(0x7E0067, 0xFFFF);
    fx_.wram8(0x7E0027, c.y_speed);
    fx_.wram8(0x7E0028, c.x_speed);
    fx_.wram8(0x7E0029, c.z_speed);
    fx_.call(0x0792A0, c.w);
    const uint16_t flags = c.w == kM1X1 ? uint16_t(0xFF00 | c.flags) : c.flags;
    EXPECT_EQ(fx_.wram16(0x7E0067), flags) << int(c.y_speed) << " " << int(c.x_speed);
    EXPECT_EQ(fx_.cpu().Y, c.y);
  }
}

TEST_F(RecoilFlags, MatchesTheInterpreter) {
  for (GameWidth w : {kM0X1, kM1X1})
    for (uint16_t speeds : {0x0000, 0x00F0, 0xF010, 0x1000, 0x8000})
      for (uint8_t z : {0x00, 0x90}) {
        const auto set_up = [w, speeds, z](GameFixture &f) {
          f.cpu().DB = 0x07;
          f.set_width(w);
          f.wram16(0x7E0027, speeds);
          f.wram8(0x7E0029, z);
        };
        EXPECT_EQ(fx_.compare_with_interpreter(0x0792A0, w, set_up), "") << speeds;
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
        const auto tsb = [w, speeds](GameFixture &f) {
          f.cpu().DB = 0x07;
          f.set_width(w);
          f.cpu().Y = speeds & 3;
          f.wram16(0x7E0067, speeds);
        };
        EXPECT_EQ(fx_.compare_with_interpreter(0x0792B9, w, tsb), "");
      }
}

}  // namespace
