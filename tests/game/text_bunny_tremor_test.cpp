// The text-message entry, the state chosen after recoil and the screen-shake
// offset with its camera-bound cancel; natively and against the interpreter
// running the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int DashTremor_TwiddleOffset_M0X1(CpuState *cpu);
int DashTremor_TwiddleOffset_M1X1(CpuState *cpu);
int Ruza_CheckBunnyStatus_M1X1(CpuState *cpu);
int Main_ShowTextMessage_M1X0(CpuState *cpu);
int Main_ShowTextMessage_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kTremor = 0x0FFAFE, kBunny = 0x0FFD22, kText = 0x0FFDAA;

const DispatchEntry kRows[] = {
    {kTremor, {nullptr, DashTremor_TwiddleOffset_M0X1, nullptr, DashTremor_TwiddleOffset_M1X1}, 0},
    {kBunny, {nullptr, nullptr, nullptr, Ruza_CheckBunnyStatus_M1X1}, 0},
    {kText, {nullptr, nullptr, Main_ShowTextMessage_M1X0, Main_ShowTextMessage_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $0F:FAFE-$0F:FB5D.
const char *kTremorSource = R"(
        LDY $0C72,X
        LDA $0BFA,X
        STA $00
        LDA $0C0E,X
        STA $01
        REP #$20
        LDA $00
        EOR #$FFFF
        INC A
        STA $00
        SEP #$20
        LDA $00
        STA $0BFA,X
        LDA $01
        STA $0C0E,X
        LDA $1B
        BNE done
        REP #$20
        CPY #$02
        BNE horiz
        LDA $0600
        INC A
        STA $02
        LDA $0602
        DEC A
        STA $04
        LDA $00
        CLC
        ADC $E8
        BRA test
horiz:  LDA $0604
        INC A
        STA $02
        LDA $0606
        DEC A
        STA $04
        LDA $00
        CLC
        ADC $E2
test:   CMP $02
        BEQ cancel
        BCC cancel
        CMP $04
        BCC keep
cancel: STZ $00
keep:   SEP #$20
done:   RTL
)";
// $0F:FD22-$0F:FD3B and $0F:FDAA-$0F:FDC3.
const char *kBunnySource = R"(
        LDA $5D
        CMP #$02
        BNE done
        LDY #$00
        LDA $02E0
        BEQ store
        LDY #$17
        LDA $7EF357
        BEQ store
        LDY #$1C
store:  STY $5D
done:   RTL
)";
const char *kTextSource = R"(
        LDA $10
        CMP #$0E
        BEQ done
        STZ $0223
        STZ $1CD8
        LDA #$02
        STA $11
        LDA $10
        STA $010C
        LDA #$0E
        STA $10
done:   RTL
)";

class TextBunnyTremor : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kTremor, kTremorSource);
    fx_.code(kBunny, kBunnySource);
    fx_.code(kText, kTextSource);
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(TextBunnyTremor, LayoutMeetsTheFixedAddresses) {
  Asm816 a(kTremor);
  ASSERT_TRUE(a.assemble(kTremorSource) && a.finish()) << a.error();
  EXPECT_EQ(a.pc(), 0x0FFB5Eu);
  EXPECT_EQ(Asm816::build(kBunnySource, kBunny).size(), 0x1Au);
  EXPECT_EQ(Asm816::build(kTextSource, kText).size(), 0x1Au);
}

TEST_F(TextBunnyTremor, TextMessageStartsTheTextBoxOnce) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0010, 0x07);
    fx_.wram8(0x7E0011, 0x05);
    fx_.wram8(0x7E0223, 0x33);
    fx_.wram8(0x7E1CD8, 0x44);
    fx_.call(kText, w, GameFixture::Via::Jsl);
    // ($010C lies in the stack page, which the diff leaves out.)
    fx_.expect_wram_changes({{0x7E0223, 0}, {0x7E1CD8, 0}, {0x7E0011, 2}, {0x7E0010, 0x0E}});
    EXPECT_EQ(fx_.wram8(0x7E010C), 0x07);
    EXPECT_EQ(fx_.cpu().A & 0xFF, 0x0E);
    fx_.wram8(0x7E010C, 0x55);
    fx_.call(kText, w, GameFixture::Via::Jsl);  // already in the interface module
    fx_.expect_wram_changes({});
    EXPECT_EQ(fx_.wram8(0x7E010C), 0x55);
    for (uint8_t module : {0x07, 0x0E}) {
      const auto set_up = [module](GameFixture &f) { f.wram8(0x7E0010, module); };
      EXPECT_EQ(fx_.compare_with_interpreter(kText, w, set_up, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

TEST_F(TextBunnyTremor, BunnyStatusAfterRecoil) {
  struct Case {
    uint8_t state, bunny, item, after;
  };
  const Case cases[] = {
      {0x02, 0, 0, 0x00}, {0x02, 0, 1, 0x00}, {0x02, 1, 0, 0x17},
      {0x02, 1, 1, 0x1C}, {0x06, 1, 1, 0x06}, {0x00, 1, 1, 0x00},
  };
  for (const Case &c : cases) {
    const auto set_up = [c](GameFixture &f) {
      f.cpu().DB = 0x07;
      f.wram8(0x7E005D, c.state);
      f.wram8(0x7E02E0, c.bunny);
      f.wram8(0x7EF357, c.item);
    };
    fx_.start(kRows, kRowCount);
    set_up(fx_);
    fx_.call(kBunny, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E005D), c.after);
    EXPECT_EQ(fx_.compare_with_interpreter(kBunny, kM1X1, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

struct Tremor {
  const char *name;
  uint8_t indoors, axis;
  uint16_t offset, low, high, camera;
};
void set_tremor(GameFixture &f, const Tremor &t) {
  f.cpu().DB = 0x08;
  f.cpu().X = 2;
  f.wram8(0x7E0C74, t.axis);
  f.wram8(0x7E0BFC, uint8_t(t.offset));
  f.wram8(0x7E0C10, uint8_t(t.offset >> 8));
  f.wram8(0x7E0C11, 0x5A);
  f.wram8(0x7E001B, t.indoors);
  const uint32_t bounds = t.axis == 2 ? 0x7E0600 : 0x7E0604;
  f.wram16(bounds, t.low);
  f.wram16(bounds + 2, t.high);
  f.wram16(t.axis == 2 ? 0x7E00E8 : 0x7E00E2, t.camera);
}

TEST_F(TextBunnyTremor, TremorAgainstTheInterpreter) {
  const Tremor cases[] = {
      {"indoors", 1, 2, 0x0001, 0x0000, 0x0100, 0x0001},
      {"vertical at the low bound", 0, 2, 0x0001, 0x0000, 0x0100, 0x0001},
      {"vertical inside", 0, 2, 0xFFFF, 0x0000, 0x0100, 0x0001},
      {"vertical at the high bound", 0, 2, 0xFFFE, 0x0000, 0x0100, 0x00FD},
      {"horizontal inside", 0, 0, 0x0003, 0x0100, 0x0300, 0x0200},
      {"horizontal below", 0, 4, 0x0003, 0x0100, 0x0300, 0x0101},
  };
  for (GameWidth w : {kM1X1, kM0X1}) {
    for (const Tremor &t : cases) {
      EXPECT_EQ(fx_.compare_with_interpreter(
                    kTremor, w, [t](GameFixture &f) { set_tremor(f, t); }, GameFixture::Via::Jsl),
                "")
          << t.name;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << t.name;
    }
  }
}

TEST_F(TextBunnyTremor, TremorAlternatesAndCancelsAtTheBound) {
  const Tremor t{"", 0, 2, 0x0001, 0x0000, 0x0100, 0x0001};
  set_tremor(fx_, t);
  fx_.call(kTremor, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram16(0x7E0000), 0x0000);  // -1 + 1 = 0 is not above $0001
  EXPECT_EQ(fx_.wram8(0x7E0BFC), 0xFF);
  EXPECT_EQ(fx_.wram8(0x7E0C10), 0xFF);
  EXPECT_EQ(fx_.wram16(0x7E0002), 0x0001);
  EXPECT_EQ(fx_.wram16(0x7E0004), 0x00FF);
  fx_.call(kTremor, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram16(0x7E0000), 0x0001);
  EXPECT_EQ(fx_.wram8(0x7E0BFC), 0x01);
  EXPECT_TRUE(fx_.cpu().m);
  // Indoors the negated offset comes back without a look at the bounds.
  fx_.start(kRows, kRowCount);
  set_tremor(fx_, {"", 1, 2, 0x0005, 0, 0, 0});
  fx_.call(kTremor, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({{0x7E0000, 0xFB}, {0x7E0001, 0xFF}, {0x7E0BFC, 0xFB}, {0x7E0C10, 0xFF}});
  EXPECT_EQ(fx_.cpu().Y, 2);
  // Entered with a 16-bit accumulator the copy also brings $0C0F,X into $02.
  fx_.start(kRows, kRowCount);
  set_tremor(fx_, {"", 1, 2, 0x0005, 0, 0, 0});
  fx_.call(kTremor, kM0X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E0002), 0x5A);
  EXPECT_EQ(fx_.wram16(0x7E0000), 0xFFFB);
  EXPECT_TRUE(fx_.cpu().m);
}

}  // namespace
