// The bed: tucking the player in, the snore of step 0, the waking press of
// step 1 (any button but Start, directions included, not during a message),
// the jump out of bed of step 2, and the step jump with its 8-bit index.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/asm816.h"
#include "support/game_fixture.h"

int Ruza_TuckIntoBed_M0X1(CpuState *cpu);
int Ruza_TuckIntoBed_M1X1(CpuState *cpu);
int RuzaState_Sleeping_M1X1(CpuState *cpu);
int bank_07_9A62_M1X1(CpuState *cpu);
int bank_07_9A71_M1X1(CpuState *cpu);
int bank_07_9AA1_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x079A2C, {nullptr, Ruza_TuckIntoBed_M0X1, nullptr, Ruza_TuckIntoBed_M1X1}, 0},
    {0x079A5A, {nullptr, nullptr, nullptr, RuzaState_Sleeping_M1X1}, 0},
    {0x079A62, {nullptr, nullptr, nullptr, bank_07_9A62_M1X1}, 0},
    {0x079A71, {nullptr, nullptr, nullptr, bank_07_9A71_M1X1}, 0},
    {0x079AA1, {nullptr, nullptr, nullptr, bank_07_9AA1_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:9A2C-$07:9AC1.
const char kBed[] = R"(
  PHB
  PHK
  PLB
  REP #$20
  LDA #$215A
  STA $20
  LDA #$0940
  STA $22
  SEP #$20
  LDA #$16
  STA $5D
  STZ $037C
  STZ $037D
  LDA #$03
  STA $0374
  LDA #$20
  JSL $098091
  PLB
  RTL
table:
  .dw $9A62, $9A71, $9AA1
sleeping:
  LDA $037C
  ASL A
  TAX
  JMP ($9A54,X)
asleep:
  LDA $1A
  AND #$1F
  BNE asleep_done
  LDY #$01
  LDA #$21
  JSL $0980C8
asleep_done:
  RTS
awake:
  LDA $11
  BNE awake_done
  DEC $0374
  BPL awake_done
  STZ $0374
  LDA $F4
  AND #$E0
  STA $00
  LDA $F4
  ASL A
  ASL A
  ASL A
  ASL A
  ORA $00
  ORA $F6
  AND #$F0
  BEQ awake_done
  INC $037D
  LDA #$06
  STA $2F
  INC $037C
  LDA #$04
  STA $0374
awake_done:
  RTS
getting_up:
  DEC $0374
  BPL up_done
  LDA #$04
  STA $27
  LDA #$15
  STA $28
  LDA #$18
  STA $29
  STA $02C7
  LDA #$10
  STA $46
  LDA #$02
  STA $4D
  LDA #$06
  STA $5D
up_done:
  RTS
end:
)";

class Bed : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x079A2C, kBed);
    fx_.code(0x098091, "STA $1F90\nINC $1F91\nRTL");
    fx_.code(0x0980C8, "STA $1F92\nSTY $1F93\nINC $1F94\nRTL");
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST(BedLayout, Addresses) {
  Asm816 a(0x079A2C);
  ASSERT_TRUE(a.assemble(kBed)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("table"), 0x079A54u);
  EXPECT_EQ(a.label("sleeping"), 0x079A5Au);
  EXPECT_EQ(a.label("asleep"), 0x079A62u);
  EXPECT_EQ(a.label("awake"), 0x079A71u);
  EXPECT_EQ(a.label("getting_up"), 0x079AA1u);
  EXPECT_EQ(a.label("end"), 0x079AC2u);
}

TEST_F(Bed, TuckIntoBed) {
  for (GameWidth w : {kM0X1, kM1X1}) {
    fx_.start(kRows, kRowCount);
    fx_.cpu().DB = 0x7E;
    fx_.set_width(w);
    fx_.wram8(0x7E037C, 2);
    fx_.wram8(0x7E037D, 5);
    fx_.call(0x079A2C, w, GameFixture::Via::Jsl);
    fx_.expect_wram_changes({{0x7E0020, 0x5A},
                             {0x7E0021, 0x21},
                             {0x7E0022, 0x40},
                             {0x7E0023, 0x09},
                             {0x7E005D, 0x16},
                             {0x7E037C, 0x00},
                             {0x7E037D, 0x00},
                             {0x7E0374, 0x03},
                             {0x7E1F90, 0x20},
                             {0x7E1F91, 0x01}});
    EXPECT_EQ(fx_.cpu().DB, 0x7E);
    EXPECT_EQ(fx_.cpu().m, 1);
  }
}

TEST_F(Bed, WakingPress) {
  const struct {
    uint8_t f4, f6, submodule;
    bool wakes;
  } cases[] = {{0x10, 0x00, 0, false}, {0x18, 0x00, 0, true}, {0x01, 0x00, 0, true},
               {0x00, 0x80, 0, true},  {0x00, 0x10, 0, true}, {0x80, 0x00, 1, false},
               {0x20, 0x00, 0, true},  {0x00, 0x00, 0, false}};
  for (const auto &c : cases) {
    fx_.start(kRows, kRowCount);
    fx_.cpu().DB = 0x07;
    fx_.set_width(kM1X1);
    fx_.wram8(0x7E037C, 1);
    fx_.wram8(0x7E0374, 0);
    fx_.wram8(0x7E00F4, c.f4);
    fx_.wram8(0x7E00F6, c.f6);
    fx_.wram8(0x7E0011, c.submodule);
    fx_.call(0x079A5A, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E037C), c.wakes ? 2 : 1) << int(c.f4) << " " << int(c.f6);
    EXPECT_EQ(fx_.wram8(0x7E0374), c.wakes ? 4 : 0);
  }
}

TEST_F(Bed, MatchesTheInterpreter) {
  const struct {
    uint8_t step, timer, frame, f4;
  } cases[] = {{0, 3, 0x20, 0}, {0, 3, 0x21, 0}, {1, 3, 0, 0x80},    {1, 0, 0, 0x40},
               {2, 1, 0, 0},    {2, 0, 0, 0},    {0x81, 0, 0, 0x02}, {0x82, 0, 0, 0}};
  for (const auto &c : cases) {
    const auto set_up = [&c](GameFixture &f) {
      f.cpu().DB = 0x07;
      f.set_width(kM1X1);
      f.wram8(0x7E005D, 0x16);
      f.wram8(0x7E037C, c.step);
      f.wram8(0x7E0374, c.timer);
      f.wram8(0x7E001A, c.frame);
      f.wram8(0x7E00F4, c.f4);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(0x079A5A, kM1X1, set_up), "") << int(c.step);
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
  for (GameWidth w : {kM0X1, kM1X1}) {
    const auto set_up = [w](GameFixture &f) {
      f.cpu().DB = 0x7E;
      f.set_width(w);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(0x079A2C, w, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

TEST_F(Bed, GettingUpThrowsThePlayerOutOfBedOnTheFifthFrame) {
  fx_.cpu().DB = 0x07;
  fx_.set_width(kM1X1);
  fx_.wram8(0x7E005D, 0x16);
  fx_.wram8(0x7E037C, 2);
  fx_.wram8(0x7E0374, 4);
  int frames = 0;
  while (fx_.wram8(0x7E005D) == 0x16 && frames < 10) {
    fx_.call(0x079A5A, kM1X1);
    ++frames;
  }
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(fx_.wram8(0x7E005D), 0x06);
  EXPECT_EQ(fx_.wram8(0x7E0027), 0x04);
  EXPECT_EQ(fx_.wram8(0x7E0028), 0x15);
  EXPECT_EQ(fx_.wram8(0x7E0029), 0x18);
  EXPECT_EQ(fx_.wram8(0x7E02C7), 0x18);
  EXPECT_EQ(fx_.wram8(0x7E0046), 0x10);
  EXPECT_EQ(fx_.wram8(0x7E004D), 0x02);
  EXPECT_EQ(fx_.wram8(0x7E0374), 0xFF);
}

}  // namespace
