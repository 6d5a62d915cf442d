// Receiving an item: the recoil bytes, the sound of item $3E, the hold pose of
// receipt sources 0 and 3 (pose 2 for item $20), the receipt ancilla, the HUD
// refresh except for items $20 and $37-$39, the dash cancel, and X, DB and
// the carry kept. Callees are stand-ins that count their calls.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/game_fixture.h"

int Ruza_ReceiveItem_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x0799AD, {nullptr, nullptr, nullptr, Ruza_ReceiveItem_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:99AD-$07:9A29.
const char kReceive[] = R"(
  PHB
  PHK
  PLB
  LDA $4D
  BEQ record
  STZ $4D
  STZ $46
  STZ $031F
  STZ $0308
record:
  STY $02D8
  CPY #$3E
  BNE source
  LDA #$2E
  JSR $802F
source:
  LDA #$60
  STA $02D9
  LDA $02E9
  BEQ hold
  CMP #$03
  BNE spawn
hold:
  STZ $0308
  STZ $3A
  STZ $3B
  STZ $3C
  STZ $5E
  STZ $50
  STZ $0301
  STZ $037A
  STZ $0300
  LDA #$15
  STA $5D
  LDA #$01
  STA $02DA
  STA $037B
  CPY #$20
  BNE spawn
  LDA #$02
  STA $02DA
spawn:
  PHX
  LDA #$22
  LDY #$04
  JSL $0985E8
  LDA $02D8
  CMP #$20
  BEQ cancel
  CMP #$37
  BEQ cancel
  CMP #$38
  BEQ cancel
  CMP #$39
  BEQ cancel
  JSL $0DDB7F
cancel:
  JSR $9195
  PLX
  CLC
  PLB
  RTL
)";

class ItemReceipt : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x0799AD, kReceive);
    fx_.code(0x07802F, "STA $012F\nINC $1F80\nRTS");
    fx_.code(0x0985E8, "LDX #$77\nINC $1F81\nRTL");
    fx_.code(0x0DDB7F, "INC $1F82\nRTL");
    fx_.code(0x079195, "INC $1F83\nRTS");
    fx_.start(kRows, kRowCount);
  }
  static void base(GameFixture &f, uint8_t item, uint8_t source, uint8_t aux) {
    f.cpu().DB = 0x7E;
    f.set_width(kM1X1);
    f.cpu().Y = item;
    f.cpu().X = 0x05;
    f.cpu().c = 1;
    f.wram8(0x7E02E9, source);
    f.wram8(0x7E004D, aux);
    for (uint32_t a : {0x7E0046, 0x7E031F, 0x7E0308, 0x7E003A, 0x7E003B, 0x7E003C, 0x7E005E,
                       0x7E0050, 0x7E0301, 0x7E037A, 0x7E0300})
      f.wram8(a, 0x44);
    f.wram8(0x7E005D, 0x00);
  }
  GameFixture fx_;
};

TEST_F(ItemReceipt, ChestWithItem3E) {
  base(fx_, 0x3E, 1, 0);
  fx_.call(0x0799AD, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({{0x7E02D8, 0x3E},
                           {0x7E02D9, 0x60},
                           {0x7E1F80, 1},
                           {0x7E1F81, 1},
                           {0x7E1F82, 1},
                           {0x7E1F83, 1}});
  EXPECT_EQ(fx_.wram8(0x7E012F), 0x2E);
  EXPECT_EQ(fx_.cpu().X, 0x05);
  EXPECT_EQ(fx_.cpu().DB, 0x7E);
  EXPECT_EQ(fx_.cpu().c, 0);
}

TEST_F(ItemReceipt, HoldPoseForSourcesZeroAndThree) {
  const struct {
    uint8_t item, source, pose;
    bool hud;
  } cases[] = {{0x20, 0, 2, false}, {0x10, 3, 1, true}, {0x37, 0, 1, false}, {0x39, 3, 1, false}};
  for (const auto &c : cases) {
    fx_.start(kRows, kRowCount);
    base(fx_, c.item, c.source, 1);
    fx_.call(0x0799AD, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E005D), 0x15);
    EXPECT_EQ(fx_.wram8(0x7E02DA), c.pose);
    EXPECT_EQ(fx_.wram8(0x7E037B), 1);
    for (uint32_t a : {0x7E004D, 0x7E0046, 0x7E031F, 0x7E0308, 0x7E003A, 0x7E003B, 0x7E003C,
                       0x7E005E, 0x7E0050, 0x7E0301, 0x7E037A, 0x7E0300})
      EXPECT_EQ(fx_.wram8(a), 0) << std::hex << a;
    EXPECT_EQ(fx_.wram8(0x7E1F82), c.hud ? 1 : 0);
    EXPECT_EQ(fx_.wram8(0x7E1F80), 0);
  }
}

TEST_F(ItemReceipt, MatchesTheInterpreter) {
  const struct {
    uint8_t item, source, aux;
  } cases[] = {{0x3E, 1, 0}, {0x20, 0, 1}, {0x38, 2, 1}, {0x01, 3, 0}, {0x3E, 0, 2}};
  for (const auto &c : cases) {
    const auto set_up = [&c](GameFixture &f) { base(f, c.item, c.source, c.aux); };
    EXPECT_EQ(fx_.compare_with_interpreter(0x0799AD, kM1X1, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
