// The player's faint set-up and the swoon animation: the bytes the set-up
// clears, the faint sound, the bottle test, the fourteen swoon frames with
// the submodule step and the extra sprite of frame 13; natively and against
// the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int Death_PlayerSwoon_M1X1(CpuState *cpu);
int Death_PrepFaint_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kSwoon = 0x0FF5E3, kFaint = 0x0FFA6F;
constexpr uint8_t kIdReset = 1;

const DispatchEntry kRows[] = {
    {kSwoon, {nullptr, nullptr, nullptr, Death_PlayerSwoon_M1X1}, 0},
    {kFaint, {nullptr, nullptr, nullptr, Death_PrepFaint_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $0F:F5C3-$0F:F64E with invented tables: steps, countdowns, layer attributes.
const char *kSwoonSource = R"(
steps:  .db $00, $01, $02, $03, $04, $05, $06, $07, $08, $09, $0A, $0B, $0C, $0D, $0E
counts: .db $00, $01, $00, $02, $00, $01, $00, $00, $00, $00, $00, $00, $03, $02, $01
attrs:  .db $30, $20
swoon:  PHB
        PHK
        PLB
        DEC $030B
        BPL f13
        LDX $030D
        INX
        CPX #$0F
        BEQ done
        CPX #$0E
        BNE set
        INC $11
set:    STX $030D
        LDA steps,X
        STA $030A
        LDA counts,X
        STA $030B
f13:    LDA $030D
        CMP #$0D
        BNE done
        LDA $4B
        CMP #$0C
        BEQ done
        REP #$20
        LDA $20
        CLC
        ADC #$0010
        SEC
        SBC $E8
        STA $00
        LDA $22
        CLC
        ADC #$0007
        SEC
        SBC $E2
        STA $02
        SEP #$20
        LDY $EE
        LDA $02
        STA $09D0
        LDA $00
        STA $09D1
        LDA #$AA
        STA $09D2
        LDA attrs,Y
        ORA #$02
        STA $09D3
        LDA #$02
        STA $0A94
done:   PLB
        RTL
)";
// $0F:FA6F-$0F:FAE9.
const char *kFaintSource = R"(
        PHB
        PHK
        PLB
        LDA #$02
        STA $2F
        LDA #$01
        STA $036B
        STZ $030D
        STZ $030A
        LDA #$05
        STA $030B
        LDA #$00
        STA $7EF372
        STA $7EF36D
        JSL $07F1FA
        STZ $02F5
        STZ $0351
        STZ $02E0
        STZ $48
        STZ $02EC
        STZ $4D
        STZ $46
        STZ $0373
        STZ $02E1
        STZ $5E
        STZ $03F7
        LDA $7EF357
        BEQ pan
        STZ $56
pan:    STZ $03F5
        STZ $03F6
        JSL $0DBB67
        ORA #$27
        STA $012E
        LDA #$06
        CMP $7EF35C
        BEQ done
        CMP $7EF35D
        BEQ done
        CMP $7EF35E
        BEQ done
        CMP $7EF35F
        BEQ done
        STZ $05FC
        STZ $05FD
done:   PLB
        RTL
)";

class DeathFaint : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x0FF5C3, kSwoonSource);
    fx_.code(kFaint, kFaintSource);
    fx_.code(0x07F1FA, callee_log::stub(kIdReset, Ret::Rtl, "STZ $030D\n"));
    fx_.code(0x0DBB67, "LDA #$80\nRTL");  // the pan of a player right of centre
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(DeathFaint, LayoutMeetsTheFixedAddresses) {
  Asm816 a(0x0FF5C3);
  ASSERT_TRUE(a.assemble(kSwoonSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("counts"), 0x0FF5D2u);
  EXPECT_EQ(a.label("attrs"), 0x0FF5E1u);
  EXPECT_EQ(a.label("swoon"), kSwoon);
  Asm816 b(kFaint);
  ASSERT_TRUE(b.assemble(kFaintSource) && b.finish()) << b.error();
  EXPECT_EQ(b.pc(), 0x0FFAEAu);
  EXPECT_EQ(b.bytes()[0xFA90 - 0xFA6F], 0x22);
  EXPECT_EQ(b.bytes()[0xFABF - 0xFA6F], 0x22);
}

void faint_set_up(GameFixture &f, uint8_t bottle, uint8_t slot, uint8_t item) {
  f.cpu().DB = 0x09;
  for (uint32_t a :
       {0x7E02F5u, 0x7E0351u, 0x7E02E0u, 0x7E0048u, 0x7E02ECu, 0x7E004Du, 0x7E0046u, 0x7E0373u,
        0x7E02E1u, 0x7E005Eu, 0x7E03F7u, 0x7E0056u, 0x7E03F5u, 0x7E03F6u, 0x7E030Au, 0x7E030Du})
    f.wram8(a, 0x11);
  f.wram8(0x7EF36D, 0x18);
  f.wram8(0x7EF372, 0x08);
  f.wram8(0x7EF357, item);
  f.wram8(0x7E012E, 0x15);  // a waiting sound is overwritten
  f.wram8(0x7E05FC, 0x21);
  f.wram8(0x7E05FD, 0x22);
  for (int i = 0; i < 4; i++) f.wram8(0x7EF35C + i, i == slot ? bottle : 0x03);
}

TEST_F(DeathFaint, PrepFaintClearsThePlayerAndQueuesTheSound) {
  faint_set_up(fx_, 0x03, 0, 1);
  fx_.call(kFaint, kM1X1, GameFixture::Via::Jsl);
  std::vector<std::pair<uint32_t, uint8_t>> want = {
      {0x7E002F, 0x02}, {0x7E036B, 0x01},     {0x7E030B, 0x05}, {0x7EF372, 0}, {0x7EF36D, 0},
      {0x7E1F00, 1},    {0x7E1F01, kIdReset}, {0x7E05FC, 0},    {0x7E05FD, 0}};
  for (uint32_t a :
       {0x7E02F5u, 0x7E0351u, 0x7E02E0u, 0x7E0048u, 0x7E02ECu, 0x7E004Du, 0x7E0046u, 0x7E0373u,
        0x7E02E1u, 0x7E005Eu, 0x7E03F7u, 0x7E0056u, 0x7E03F5u, 0x7E03F6u, 0x7E030Au, 0x7E030Du})
    want.push_back({a, 0});
  // ($012E lies in the stack page, which the diff leaves out.)
  std::sort(want.begin(), want.end());
  fx_.expect_wram_changes(want);
  EXPECT_EQ(fx_.wram8(0x7E012E), 0xA7);
  EXPECT_EQ(fx_.cpu().A & 0xFF, 0x06);
  EXPECT_EQ(fx_.cpu().DB, 0x09);
}

TEST_F(DeathFaint, PrepFaintAgainstTheInterpreter) {
  struct Case {
    uint8_t bottle, slot, item;
    bool kept;
  };
  const Case cases[] = {
      {0x06, 0, 0, true}, {0x06, 3, 1, true}, {0x05, 2, 0, false}, {0x03, 1, 1, false}};
  for (const Case &c : cases) {
    const auto set_up = [c](GameFixture &f) { faint_set_up(f, c.bottle, c.slot, c.item); };
    EXPECT_EQ(fx_.compare_with_interpreter(kFaint, kM1X1, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    fx_.start(kRows, kRowCount);
    set_up(fx_);
    fx_.call(kFaint, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E05FC), c.kept ? 0x21 : 0x00);
    EXPECT_EQ(fx_.wram8(0x7E05FD), c.kept ? 0x22 : 0x00);
    EXPECT_EQ(fx_.wram8(0x7E0056), c.item ? 0x00 : 0x11);
  }
}

void swoon_set_up(GameFixture &f) {
  f.cpu().DB = 0x09;
  f.wram8(0x7E030D, 0);
  f.wram8(0x7E030B, 5);
  f.wram8(0x7E0011, 0x03);
  f.wram8(0x7E004B, 0x00);
  f.wram16(0x7E0020, 0x0480);
  f.wram16(0x7E0022, 0x03F8);
  f.wram16(0x7E00E8, 0x0400);
  f.wram16(0x7E00E2, 0x0300);
  f.wram8(0x7E00EE, 1);
}

TEST_F(DeathFaint, SwoonRunsItsFramesToTheEnd) {
  swoon_set_up(fx_);
  int call = 0;
  for (; call < 5; call++) fx_.call(kSwoon, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E030D), 0);
  fx_.call(kSwoon, kM1X1, GameFixture::Via::Jsl);  // the sixth call starts frame 1
  EXPECT_EQ(fx_.wram8(0x7E030D), 1);
  EXPECT_EQ(fx_.wram8(0x7E030A), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E030B), 0x01);
  // Frame n lasts counts[n] + 1 calls; frame 13 draws on every call.
  while (fx_.wram8(0x7E030D) != 13) fx_.call(kSwoon, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E09D0), 0xFF);  // $03F8 + 7 - $0300: low byte only
  EXPECT_EQ(fx_.wram8(0x7E09D1), 0x90);
  EXPECT_EQ(fx_.wram8(0x7E09D2), 0xAA);
  EXPECT_EQ(fx_.wram8(0x7E09D3), 0x22);
  EXPECT_EQ(fx_.wram8(0x7E0A94), 0x02);
  fx_.wram8(0x7E09D2, 0x00);
  fx_.call(kSwoon, kM1X1, GameFixture::Via::Jsl);  // a counting-only call redraws
  EXPECT_EQ(fx_.wram8(0x7E030D), 13);
  EXPECT_EQ(fx_.wram8(0x7E09D2), 0xAA);
  while (fx_.wram8(0x7E030D) != 14) fx_.call(kSwoon, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E0011), 0x04);
  for (int i = 0; i < 300; i++) fx_.call(kSwoon, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E030D), 14);
  EXPECT_EQ(fx_.wram8(0x7E0011), 0x04);
  EXPECT_EQ(fx_.cpu().DB, 0x09);
}

TEST_F(DeathFaint, SwoonAgainstTheInterpreter) {
  struct Case {
    uint8_t frame, countdown, visibility;
  };
  const Case cases[] = {{0, 0, 0},     {0, 3, 0},  {12, 0, 0}, {13, 1, 0},
                        {13, 1, 0x0C}, {13, 0, 0}, {14, 0, 0}, {14, 0x80, 0}};
  for (const Case &c : cases) {
    const auto set_up = [c](GameFixture &f) {
      swoon_set_up(f);
      f.wram8(0x7E030D, c.frame);
      f.wram8(0x7E030B, c.countdown);
      f.wram8(0x7E004B, c.visibility);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kSwoon, kM1X1, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
  // Frame 13 hidden: nothing drawn.
  fx_.start(kRows, kRowCount);
  swoon_set_up(fx_);
  fx_.wram8(0x7E030D, 13);
  fx_.wram8(0x7E030B, 4);
  fx_.wram8(0x7E004B, 0x0C);
  fx_.call(kSwoon, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({{0x7E030B, 3}});
}

}  // namespace
