// Player state $07, electrocution: the flip timer and counter, the electric
// and normal gear palettes in turn, the end of the state with the mosaic off,
// at both entry widths. Callees are stand-ins that count their calls.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/game_fixture.h"

int RuzaState_Zapped_M1X0(CpuState *cpu);
int RuzaState_Zapped_M1X1(CpuState *cpu);
int PlayerHandler_15_HoldItem_M0X0(CpuState *cpu);
int PlayerHandler_15_HoldItem_M0X1(CpuState *cpu);
int PlayerHandler_15_HoldItem_M1X0(CpuState *cpu);
int PlayerHandler_15_HoldItem_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x07996C, {nullptr, nullptr, RuzaState_Zapped_M1X0, RuzaState_Zapped_M1X1}, 0},
    {0x0799AC,
     {PlayerHandler_15_HoldItem_M0X0, PlayerHandler_15_HoldItem_M0X1,
      PlayerHandler_15_HoldItem_M1X0, PlayerHandler_15_HoldItem_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:996C-$07:99AC.
const char kZapped[] =
    "JSR $F514\nJSL $01FED2\nDEC $3D\nBPL done\nSEP #$30\nLDA #$02\nSTA $3D\nLDA $0300\nINC A\n"
    "STA $0300\nAND #$01\nBEQ normal\nJSL $0ED6D1\nBRA count\nnormal: JSL $0ED6C0\n"
    "count: LDA $0300\nCMP #$08\nBNE done\nSTZ $0300\nSTZ $5D\nSTZ $037B\nSTZ $0360\nSTZ $4D\n"
    "LDA #$00\nJSL $01FEF0\ndone: RTS\n";

class Electrocution : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x07996C, kZapped);
    fx_.code(0x07F514, "INC $1F70\nRTS");
    fx_.code(0x01FED2, "INC $1F71\nRTL");
    fx_.code(0x0ED6D1, "INC $1F72\nLDA #$E1\nSTA $1F7F\nRTL");
    fx_.code(0x0ED6C0, "INC $1F73\nLDA #$A0\nSTA $1F7F\nRTL");
    fx_.code(0x01FEF0, "STA $1F75\nINC $1F74\nRTL");
    fx_.start(kRows, kRowCount);
  }
  static void base(GameFixture &f, GameWidth w, uint8_t timer, uint8_t count) {
    f.cpu().DB = 0x07;
    f.set_width(w);
    f.cpu().X = w == kM1X0 ? 0x1234 : 0x34;
    f.wram8(0x7E005D, 0x07);
    f.wram8(0x7E003D, timer);
    f.wram8(0x7E0300, count);
    f.wram8(0x7E037B, 1);
    f.wram8(0x7E0360, 1);
    f.wram8(0x7E004D, 1);
    f.wram8(0x7E1F75, 0xEE);
  }
  GameFixture fx_;
};

TEST_F(Electrocution, FlipsEveryThirdFrameAndEndsOnTheNormalPalettes) {
  const struct {
    uint8_t timer, last_frame, first_flip;
  } cases[] = {{0, 22, 1}, {2, 24, 3}, {5, 27, 6}, {0x90, 22, 1}};
  for (const auto &c : cases)
    for (GameWidth w : {kM1X1, kM1X0}) {
      fx_.start(kRows, kRowCount);
      base(fx_, w, c.timer, 0);
      int frame = 0;
      while (fx_.wram8(0x7E005D) == 0x07 && frame < 60) {
        fx_.set_width(w);
        fx_.call(0x07996C, w);
        ++frame;
        if (frame == c.first_flip) {
          EXPECT_EQ(fx_.wram8(0x7E0300), 1);
        }
      }
      EXPECT_EQ(frame, c.last_frame) << int(c.timer);
      EXPECT_EQ(fx_.wram8(0x7E1F72), 4);
      EXPECT_EQ(fx_.wram8(0x7E1F73), 4);
      EXPECT_EQ(fx_.wram8(0x7E1F7F), 0xA0);  // normal palettes last
      EXPECT_EQ(fx_.wram8(0x7E1F74), 1);
      EXPECT_EQ(fx_.wram8(0x7E1F75), 0x00);  // mosaic level 0
      EXPECT_EQ(fx_.wram8(0x7E1F70), frame);
      EXPECT_EQ(fx_.wram8(0x7E1F71), frame);
      EXPECT_EQ(fx_.wram8(0x7E0300), 0);
      EXPECT_EQ(fx_.wram8(0x7E037B), 0);
      EXPECT_EQ(fx_.wram8(0x7E0360), 0);
      EXPECT_EQ(fx_.wram8(0x7E004D), 0);
    }
}

TEST_F(Electrocution, MatchesTheInterpreter) {
  const struct {
    uint8_t timer, count;
  } cases[] = {{3, 0}, {0, 0}, {0, 1}, {0, 7}, {0, 0xFE}, {0x81, 2}};
  for (const auto &c : cases)
    for (GameWidth w : {kM1X1, kM1X0}) {
      const auto set_up = [&c, w](GameFixture &f) { base(f, w, c.timer, c.count); };
      EXPECT_EQ(fx_.compare_with_interpreter(0x07996C, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
}

}  // namespace
