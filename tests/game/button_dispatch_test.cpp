// The A button and the Y item: the refusals, the action in progress, the
// choice of a new A action, its ability check and its start and continuing
// routines through their tables; the Y item's guards, the forced items, the
// change of selection and the jump through the item table. Natively and
// against the interpreter running the same instructions, with logging
// stand-ins for the callees.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int Ruza_HandleYItem_M1X1(CpuState *cpu);
int Ruza_HandleAPress_M1X1(CpuState *cpu);
int Ruza_APress_PerformBasic_M0X0(CpuState *cpu);
int Ruza_APress_PerformBasic_M0X1(CpuState *cpu);
int Ruza_APress_PerformBasic_M1X0(CpuState *cpu);
int Ruza_APress_PerformBasic_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kYItem = 0x079B0E, kAPress = 0x079BAA, kPerformBasic = 0x079C5F;
const DispatchEntry kRows[] = {
    {kYItem, {nullptr, nullptr, nullptr, Ruza_HandleYItem_M1X1}, 0},
    {kAPress, {nullptr, nullptr, nullptr, Ruza_HandleAPress_M1X1}, 0},
    {kPerformBasic,
     {Ruza_APress_PerformBasic_M0X0, Ruza_APress_PerformBasic_M0X1, Ruza_APress_PerformBasic_M1X0,
      Ruza_APress_PerformBasic_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:9B0E Ruza_HandleYItem (the first exit is the RTS at $07:9AE5).
const char *kYItemSource = R"(
        LDA $3C
        BEQ bunny
        CMP #$09
        BCC $9AE5
bunny:  LDA $02E0
        BEQ forced
        LDA $0303
        CMP #$0B
        BEQ forced
        CMP #$14
        BEQ forced
        RTS
forced: LDY $03FC
        BEQ change
        LDA $02E0
        BNE change
        CPY #$02
        BEQ bow
        JMP $A32C
bow:    JMP $A006
change: LDY $0304
        CPY $0303
        BEQ inuse
        LDA $0304
        CMP #$08
        BNE cape
        LDA $7EF34C
        AND #$02
        BEQ cape
        LDA $3A
        AND #$BF
        STA $3A
cape:   CPY #$13
        BNE inuse
        LDA $55
        BEQ inuse
        JSR $AE47
        LDY $0304
inuse:  LDA $0301
        ORA $037A
        BNE rod
        LDY $0303
        STY $0304
        BEQ none
rod:    CPY #$05
        BEQ rodtype
        CPY #$06
        BNE go
rodtype: LDA $0304
        SEC
        SBC #$05
        INC A
        STA $0307
go:     DEY
        BMI none
        TYA
        ASL A
        TAX
        JMP ($9AE6,X)
none:   RTS
)";
// $07:9BAA Ruza_HandleAPress.
const char *kAPressSource = R"(
        STZ $02F4
        LDA $0301
        BNE refuse
        LDA $037A
        AND #$1F
        BNE refuse
        LDA $0379
        BNE refuse
        LDA $3C
        CMP #$09
        BCS pass
        LDA $3A
        BMI refuse
        BRA pass
refuse: RTS
pass:   LDX $036C
        LDA $0308
        ORA $0376
        BNE cont
        JSR $B5C0
        BCC none
        LDA $03F8
        BEQ statue
        LDA $2F
        BNE statue
        LDX #$07
        JMP ability
statue: LDA $02FA
        BEQ lifttest
        LDX #$06
        JMP ability
lifttest: LDA $02EC
        BNE liftsword
        LDA $0314
        BEQ liftables
        STA $02F4
liftsword: LDA $3C
        BEQ liftitem
        JSR $9D84
liftitem: LDA $0301
        ORA $037A
        BEQ liftaction
        STZ $0301
        STZ $037A
        JSR $A11F
        STZ $035F
        LDA $0C4A
        CMP #$05
        BNE liftaction
        STZ $0C4A
liftaction: LDX #$01
        JMP ability
liftables: JSR $D383
        BRA ability
ability: LDA $9BA2,X
        AND $7EF379
        BEQ none
        STX $036C
        TXA
        ASL A
        TAX
        JSR $9C5F
cont:   LDA $036C
        STA $0306
        ASL A
        TAX
        JMP ($9B92,X)
none:   STZ $3B
        RTS
)";

// The routines the tables reach (the game's own rows), their stand-ins log
// 0x10 + item row, 0x20 + start row, 0x30 + continuing row.
const uint16_t kItemRoutines[20] = {0xA138, 0xA0BB, 0xA006, 0x9F7B, 0x9EEF, 0x9EEF, 0xAFF8,
                                    0xA313, 0xA24D, 0xA293, 0xA15B, 0xA471, 0xAF3E, 0xAB25,
                                    0xA569, 0xA494, 0xA64B, 0xAEC0, 0xADC1, 0xA91A};
const uint16_t kStartRoutines[8] = {0xAA6C, 0xB11C, 0xB281, 0xB2EE, 0xB4F2, 0xB574, 0xB371, 0xB3E5};
const uint16_t kContinuing[8] = {0xAAA1, 0xB1CA, 0xB2ED, 0xB322, 0xB527, 0xB5BF, 0xB389, 0xB40C};
// Invented ability masks and stand-in ids.
const std::vector<uint8_t> kMasks = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
constexpr uint8_t kIdCape = 1, kIdShovel = 3, kIdNewPress = 4, kIdLiftables = 5, kIdReset = 6,
                  kIdBoomerang = 7;
constexpr uint32_t kSeenY = 0x7E1F42, kSeenX = 0x7E1F43, kPressCarry = 0x7E1F44,
                   kLiftablesX = 0x7E1F45;

std::vector<uint8_t> words(const uint16_t *v, int n) {
  std::vector<uint8_t> out;
  for (int i = 0; i < n; i++) out.push_back(uint8_t(v[i])), out.push_back(uint8_t(v[i] >> 8));
  return out;
}

void build(GameFixture &fx) {
  fx.rom().put_bytes(0x079AE6, words(kItemRoutines, 20));
  fx.rom().put_bytes(0x079B92, words(kContinuing, 8));
  fx.rom().put_bytes(0x079BA2, kMasks);
  fx.rom().put_bytes(0x079C4F, words(kStartRoutines, 8));
  fx.code(0x079AE5, "RTS");
  fx.code(kYItem, kYItemSource);
  fx.code(kAPress, kAPressSource);
  fx.code(kPerformBasic, "JMP ($9C4F,X)");
  for (int i = 0; i < 20; i++)
    if (i != 5)
      fx.code(0x070000 | kItemRoutines[i],
              callee_log::stub(uint8_t(0x10 + i), Ret::Rts, "STY $1F42\nSTX $1F43\n"));
  for (int i = 0; i < 8; i++) fx.code(0x070000 | kStartRoutines[i], callee_log::stub(uint8_t(0x20 + i), Ret::Rts));
  for (int i = 0; i < 8; i++)
    // The stand-ins of rows 2 and 5 return at once (the next routine starts one byte on).
    fx.code(0x070000 | kContinuing[i],
            i == 2 || i == 5 ? std::string("RTS") : callee_log::stub(uint8_t(0x30 + i), Ret::Rts));
  fx.code(0x07AE47, callee_log::stub(kIdCape, Ret::Rts));
  fx.code(0x07A32C, callee_log::stub(kIdShovel, Ret::Rts, "STY $1F42\n"));
  fx.code(0x07B5C0, callee_log::stub(kIdNewPress, Ret::Rts, "LDA $1F44\nLSR A\n"));
  fx.code(0x07D383, callee_log::stub(kIdLiftables, Ret::Rts, "LDX $1F45\n"));
  fx.code(0x079D84, callee_log::stub(kIdReset, Ret::Rts));
  fx.code(0x07A11F, callee_log::stub(kIdBoomerang, Ret::Rts));
  fx.start(kRows, kRowCount);
}

std::string same(GameFixture &fx, uint32_t pc, const std::function<void(GameFixture &)> &set_up,
                 GameWidth w = kM1X1) {
  const auto with_bank = [&set_up](GameFixture &f) {
    f.cpu().DB = 0x07;
    set_up(f);
  };
  std::string d = fx.compare_with_interpreter(pc, w, with_bank);
  if (fx.cycles() != fx.compared_native_cycles()) d += "cycles differ\n";
  return d;
}

struct YState {
  uint8_t step = 0, bunny = 0, selected = 0, active = 0, forced = 0, itemUse = 0, item37A = 0;
  uint8_t inventory = 0, cape = 0;
};
void apply(GameFixture &f, const YState &s) {
  f.wram8(0x7E003C, s.step);
  f.wram8(0x7E02E0, s.bunny);
  f.wram8(0x7E0303, s.selected);
  f.wram8(0x7E0304, s.active);
  f.wram8(0x7E03FC, s.forced);
  f.wram8(0x7E0301, s.itemUse);
  f.wram8(0x7E037A, s.item37A);
  f.wram8(0x7EF34C, s.inventory);
  f.wram8(0x7E0055, s.cape);
  f.wram8(0x7E003A, 0xFF);
  f.wram8(0x7E0307, 0x77);
}

TEST(YItemDispatch, GuardsForcedItemsSelectionAndTable) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    YState s;
    std::vector<uint8_t> log;
    uint8_t activeAfter, buttonsAfter, rodType, seenY, seenX;
  };
  const auto st = [](uint8_t step, uint8_t bunny, uint8_t selected, uint8_t active, uint8_t forced,
                     uint8_t itemUse, uint8_t inventory = 0, uint8_t cape = 0) {
    YState s;
    s.step = step, s.bunny = bunny, s.selected = selected, s.active = active, s.forced = forced;
    s.itemUse = itemUse, s.inventory = inventory, s.cape = cape;
    return s;
  };
  const std::vector<Case> cases = {
      {"swing runs", st(4, 0, 1, 1, 0, 0), {}, 1, 0xFF, 0x77, 0, 0},
      {"held sword lets items run", st(9, 0, 1, 1, 0, 0), {0x10}, 1, 0xFF, 0x77, 0, 0},
      {"bombs", st(0, 0, 1, 1, 0, 0), {0x10}, 1, 0xFF, 0x77, 0, 0},
      {"mirror, row 19", st(0, 0, 20, 20, 0, 0), {0x10 + 19}, 20, 0xFF, 0x77, 19, 38},
      {"bunny: bottle passes", st(0, 1, 11, 11, 0, 0), {0x10 + 10}, 11, 0xFF, 0x77, 10, 20},
      {"bunny: bow refused", st(0, 1, 3, 3, 2, 0), {}, 3, 0xFF, 0x77, 0, 0},
      {"bunny: forced ignored", st(0, 1, 20, 20, 2, 0), {0x10 + 19}, 20, 0xFF, 0x77, 19, 38},
      {"forced 2: bow", st(0, 0, 9, 1, 2, 0), {0x12}, 1, 0xFF, 0x77, 2, 0},
      {"forced 3: shovel", st(0, 0, 9, 1, 3, 0), {kIdShovel}, 1, 0xFF, 0x77, 3, 0},
      {"flute away, bit 1", st(0, 0, 9, 8, 0, 0, 0x02), {0x18}, 9, 0xBF, 0x77, 8, 16},
      {"flute away, no bit", st(0, 0, 9, 8, 0, 0, 0xFD), {0x18}, 9, 0xFF, 0x77, 8, 16},
      {"cape away, worn, in use", st(0, 0, 9, 19, 0, 1, 0, 1), {kIdCape, 0x10 + 18}, 19, 0xFF, 0x77, 18, 36},
      {"in use keeps the active item", st(0, 0, 9, 2, 0, 1), {0x11}, 2, 0xFF, 0x77, 1, 2},
      {"in use, none active", st(0, 0, 9, 0, 0, 1), {}, 0, 0xFF, 0x77, 0, 0},
      {"fire rod", st(0, 0, 5, 1, 0, 0), {0x14}, 5, 0xFF, 1, 4, 8},
      {"ice rod", st(0, 0, 6, 6, 0, 0), {0x14}, 6, 0xFF, 2, 5, 10},
      {"nothing selected", st(0, 0, 0, 4, 0, 0), {}, 0, 0xFF, 0x77, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(same(fx, kYItem, [&c](GameFixture &f) { apply(f, c.s); }), "");
    EXPECT_EQ(callee_log::logged(fx), c.log);
    EXPECT_EQ(fx.wram8(0x7E0304), c.activeAfter);
    EXPECT_EQ(fx.wram8(0x7E003A), c.buttonsAfter);
    EXPECT_EQ(fx.wram8(0x7E0307), c.rodType);
    if (!c.log.empty() && c.log.back() >= 0x10) {
      EXPECT_EQ(fx.wram8(kSeenY), c.seenY);
      EXPECT_EQ(fx.wram8(kSeenX), c.seenX);
    }
  }
}

struct AState {
  uint8_t itemUse = 0, item37A = 0, pullSwitch = 0, step = 0, buttons = 0, index = 0;
  uint8_t carry = 0, grab = 0, press = 1, gem = 0, facing = 0, statue = 0, carried = 0;
  uint8_t liftable = 0, liftables = 2, ability = 0xFF, slot0 = 0;
};
void apply(GameFixture &f, const AState &s) {
  f.wram8(0x7E02F4, 0x55);
  f.wram8(0x7E0301, s.itemUse);
  f.wram8(0x7E037A, s.item37A);
  f.wram8(0x7E0379, s.pullSwitch);
  f.wram8(0x7E003C, s.step);
  f.wram8(0x7E003A, s.buttons);
  f.wram8(0x7E036C, s.index);
  f.wram8(0x7E0308, s.carry);
  f.wram8(0x7E0376, s.grab);
  f.wram8(kPressCarry, s.press);
  f.wram8(0x7E03F8, s.gem);
  f.wram8(0x7E002F, s.facing);
  f.wram8(0x7E02FA, s.statue);
  f.wram8(0x7E02EC, s.carried);
  f.wram8(0x7E0314, s.liftable);
  f.wram8(kLiftablesX, s.liftables);
  f.wram8(0x7EF379, s.ability);
  f.wram8(0x7E0C4A, s.slot0);
  f.wram8(0x7E003B, 0x80);
  f.wram8(0x7E035F, 0x33);
  f.wram8(0x7E0306, 0xEE);
}

TEST(APressDispatch, RefusalsProgressChoiceAndAbility) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    std::function<void(AState &)> edit;
    std::vector<uint8_t> log;
    uint8_t indexAfter, lifted, var3B;
  };
  const std::vector<Case> cases = {
      {"item in use", [](AState &s) { s.itemUse = 1; }, {}, 0, 0, 0x80},
      {"item flags 37A low bits", [](AState &s) { s.item37A = 0x01; }, {}, 0, 0, 0x80},
      {"pull switch", [](AState &s) { s.pullSwitch = 2; }, {}, 0, 0, 0x80},
      {"swing running", [](AState &s) { s.step = 0, s.buttons = 0x80; }, {}, 0, 0, 0x80},
      {"held sword with the swing bit",
       [](AState &s) { s.step = 9, s.buttons = 0x80, s.press = 0; }, {kIdNewPress}, 0, 0, 0},
      {"carrying: continuing routine",
       [](AState &s) { s.carry = 1, s.index = 3, s.press = 0; }, {0x33}, 3, 0, 0x80},
      {"grabbing: continuing routine", [](AState &s) { s.grab = 2, s.index = 6; }, {0x36}, 6, 0, 0x80},
      {"no new press", [](AState &s) { s.press = 0; }, {kIdNewPress}, 0, 0, 0},
      {"gem pull facing up", [](AState &s) { s.gem = 1, s.statue = 1; }, {kIdNewPress, 0x27, 0x37}, 7, 0, 0x80},
      {"gem pull facing down: statue",
       [](AState &s) { s.gem = 1, s.statue = 1, s.facing = 2; }, {kIdNewPress, 0x26, 0x36}, 6, 0, 0x80},
      {"carried ancilla", [](AState &s) { s.carried = 1, s.liftable = 4; }, {kIdNewPress, 0x21, 0x31}, 1, 0, 0x80},
      {"liftable sprite with a sword step",
       [](AState &s) { s.liftable = 4, s.step = 9; }, {kIdNewPress, kIdReset, 0x21, 0x31}, 1, 4, 0x80},
      {"lift while an item runs",
       [](AState &s) { s.liftable = 2, s.item37A = 0x20, s.slot0 = 5; },
       {kIdNewPress, kIdBoomerang, 0x21, 0x31}, 1, 2, 0x80},
      {"liftables: read", [](AState &s) { s.liftables = 4; }, {kIdNewPress, kIdLiftables, 0x24, 0x34}, 4, 0, 0x80},
      {"liftables: dash (returns at once)", [](AState &s) { s.liftables = 2; }, {kIdNewPress, kIdLiftables, 0x22}, 2, 0, 0x80},
      {"ability missing", [](AState &s) { s.liftables = 3, s.ability = 0xF7, s.index = 5; },
       {kIdNewPress, kIdLiftables}, 5, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    AState s;
    c.edit(s);
    EXPECT_EQ(same(fx, kAPress, [&s](GameFixture &f) { apply(f, s); }), "");
    EXPECT_EQ(callee_log::logged(fx), c.log);
    EXPECT_EQ(fx.wram8(0x7E036C), c.indexAfter);
    EXPECT_EQ(fx.wram8(0x7E02F4), c.lifted);
    EXPECT_EQ(fx.wram8(0x7E003B), c.var3B);
  }
  // The lift while an item runs clears both item bytes, $035F and slot 0.
  AState s;
  s.liftable = 2, s.item37A = 0x20, s.slot0 = 5;
  EXPECT_EQ(same(fx, kAPress, [&s](GameFixture &f) { apply(f, s); }), "");
  EXPECT_EQ(fx.wram8(0x7E037A), 0);
  EXPECT_EQ(fx.wram8(0x7E035F), 0);
  EXPECT_EQ(fx.wram8(0x7E0C4A), 0);
  EXPECT_EQ(fx.wram8(0x7E0306), 1);
}

TEST(APressDispatch, StartTableAtEveryWidth) {
  GameFixture fx;
  build(fx);
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (uint16_t x : {0, 6, 14}) {
      SCOPED_TRACE(testing::Message() << "width " << w << " X " << x);
      EXPECT_EQ(same(fx, kPerformBasic, [x](GameFixture &f) { f.cpu().X = x; }, w), "");
      EXPECT_EQ(callee_log::logged(fx), std::vector<uint8_t>{uint8_t(0x20 + x / 2)});
    }
  }
}

}  // namespace
