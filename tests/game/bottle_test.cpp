// The bottle: every contents code on a fresh press, the full-meter refusals of
// the potions, the potion hand-over to module $0E, the fairy and the bee with
// and without a free sprite slot, and the shared refusal tail. Natively and
// against the interpreter running the same instructions, with logging
// stand-ins for every callee.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int RuzaItem_Bottle_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;
using Prep = std::function<void(GameFixture &)>;
using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

constexpr uint32_t kBottle = 0x07A15B;
const DispatchEntry kRows[] = {{kBottle, {nullptr, nullptr, nullptr, RuzaItem_Bottle_M1X1}, 0}};

const char *kBottleSource = 
R"(        JSR $B073
        BCC $A15A
        LDA $3A
        AND #$BF
        STA $3A
        LDA $7EF34F
        DEC A
        TAX
        LDA $7EF35C,X
        BEQ done
        CMP #$03
        BCC refuse
        BNE green
        LDA $7EF36D
        CMP $7EF36C
        BEQ refuse
        LDA #$04
        BRA potion
green:  CMP #$04
        BNE blue
        LDA $7EF36E
        CMP #$80
        BEQ refuse
        LDA #$08
        BRA potion
blue:   CMP #$05
        BNE fairy
        LDA $7EF36D
        CMP $7EF36C
        BNE useblue
        LDA $7EF36E
        CMP #$80
        BEQ refuse
useblue: LDA #$09
potion: TAY
        LDA #$02
        STA $7EF35C,X
        STZ $0301
        STY $11
        LDA $10
        STA $010C
        LDA #$0E
        STA $10
        LDA #$07
        STA $0208
        JSL $0DFA58
        RTS
fairy:  STZ $0301
        CMP #$06
        BNE bee
        JSL $1EFE33
        BMI refuse
        BRA used
bee:    JSL $1EDCCF
        BMI refuse
used:   LDA #$02
        STA $7EF35C,X
        JSL $0DFA58
done:   RTS
refuse: JMP $A955
)"
;

enum : uint8_t { kYPress = 1, kHud, kFairy, kBee, kSound };

// $7E:1FF0 bit 0: the press check's carry; $7E:1FFB: the N result of the two
// sprite releases (bit 7 set: no free slot). The sound keeps A in $7E:1FF2.
void build(GameFixture &fx) {
  fx.code(0x07A15A, "RTS");  // the last byte of the bombs
  fx.code(kBottle, kBottleSource);
  fx.code(0x07A955, "LDA #$3C\nJSR $8028\nBRA $A9B0");
  fx.code(0x07A9B0, "RTS");
  fx.code(0x07B073, stub(kYPress, Ret::Rts, "LDA $1FF0\nLSR A\nBCC nopress\nLDA #$40\nTSB $3A\nSEC\nnopress:\n"));
  fx.code(0x0DFA58, stub(kHud, Ret::Rtl));
  fx.code(0x1EFE33, stub(kFairy, Ret::Rtl, "LDA $1FFB\n"));
  fx.code(0x1EDCCF, stub(kBee, Ret::Rtl, "LDA $1FFB\n"));
  fx.code(0x078028, stub(kSound, Ret::Rts, "STA $1FF2\n"));
  fx.start(kRows, 1);
}

// A fresh press with bottle 3 selected holding `contents`.
Prep press(uint8_t contents, uint8_t health, uint8_t magic, const Prep &more = nullptr) {
  return [=](GameFixture &f) {
    f.wram8(0x7E1FF0, 1);
    f.wram8(0x7E003A, 0x80);
    f.wram8(0x7EF34F, 3);
    f.wram8(0x7EF35E, contents);
    f.wram8(0x7EF36C, 0xA0);
    f.wram8(0x7EF36D, health);
    f.wram8(0x7EF36E, magic);
    f.wram8(0x7E0301, 0x02);
    f.wram8(0x7E0010, 0x07);
    if (more) more(f);
  };
}

TEST(Bottle, EachContentsOnAFreshPress) {
  GameFixture fx;
  struct Case {
    const char *what;
    Prep set_up;
    uint8_t submodule;  // 0: no hand-over
    std::vector<uint8_t> calls;
    bool used;
  };
  const Case cases[] = {
      {"no bottle", press(0, 0x10, 0x10), 0, {kYPress}, false},
      {"one", press(1, 0x10, 0x10), 0, {kYPress, kSound}, false},
      {"empty", press(2, 0x10, 0x10), 0, {kYPress, kSound}, false},
      {"red", press(3, 0x10, 0x80), 4, {kYPress, kHud}, true},
      {"red at full health", press(3, 0xA0, 0x10), 0, {kYPress, kSound}, false},
      {"green", press(4, 0xA0, 0x7F), 8, {kYPress, kHud}, true},
      {"green at full magic", press(4, 0x10, 0x80), 0, {kYPress, kSound}, false},
      {"blue, health short", press(5, 0x9F, 0x80), 9, {kYPress, kHud}, true},
      {"blue, magic short", press(5, 0xA0, 0x00), 9, {kYPress, kHud}, true},
      {"blue, both full", press(5, 0xA0, 0x80), 0, {kYPress, kSound}, false},
      {"fairy", press(6, 0xA0, 0x80), 0, {kYPress, kFairy, kHud}, true},
      {"fairy, no slot", press(6, 0x10, 0x10, [](GameFixture &f) { f.wram8(0x7E1FFB, 0xFF); }), 0,
       {kYPress, kFairy, kSound}, false},
      {"bee", press(7, 0x10, 0x10), 0, {kYPress, kBee, kHud}, true},
      {"good bee", press(8, 0x10, 0x10), 0, {kYPress, kBee, kHud}, true},
      {"code 9", press(9, 0x10, 0x10), 0, {kYPress, kBee, kHud}, true},
      {"bee, no slot", press(8, 0x10, 0x10, [](GameFixture &f) { f.wram8(0x7E1FFB, 0x80); }), 0,
       {kYPress, kBee, kSound}, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    build(fx);
    fx.set_width(kM1X1);
    fx.cpu().DB = 0x07;
    c.set_up(fx);
    const uint8_t contents = fx.wram8(0x7EF35E);
    fx.call(kBottle, kM1X1);
    EXPECT_EQ(callee_log::logged(fx), c.calls);
    EXPECT_EQ(fx.wram8(0x7E003A), 0x80) << "bit 6 is dropped at once";
    EXPECT_EQ(fx.wram8(0x7EF35E), c.used ? 2 : contents);
    const bool released = contents >= 6;
    EXPECT_EQ(fx.wram8(0x7E0301), (c.used || released) ? 0 : 2);
    EXPECT_EQ(fx.wram8(0x7E0011), c.submodule);
    EXPECT_EQ(fx.wram8(0x7E0010), c.submodule ? 0x0E : 0x07);
    EXPECT_EQ(fx.wram8(0x7E010C), c.submodule ? 0x07 : 0x00);
    EXPECT_EQ(fx.wram8(0x7E0208), c.submodule ? 0x07 : 0x00);
    if (c.calls.back() == kSound) {
      EXPECT_EQ(fx.wram8(0x7E1FF2), 0x3C);
    }
    EXPECT_EQ(fx.compare_with_interpreter(kBottle, kM1X1, [&](GameFixture &f) {
      f.cpu().DB = 0x07;
      c.set_up(f);
    }), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

TEST(Bottle, NoPressChangesNothingButTheLog) {
  GameFixture fx;
  build(fx);
  fx.set_width(kM1X1);
  fx.cpu().DB = 0x07;
  press(3, 0x10, 0x10)(fx);
  fx.wram8(0x7E1FF0, 0);
  fx.wram8(0x7E003A, 0xC0);
  fx.call(kBottle, kM1X1);
  fx.expect_wram_changes({{callee_log::kCount, 1}, {callee_log::kIds, kYPress}});
}

}  // namespace
