// The three medallions: the refusals and the silent slot hold-back of the use,
// the start of each casting state, the casting animations with their sounds,
// the one spell at the spell step and the repeating steps, and the Temblor
// hop. Natively and against the interpreter running the same instructions,
// with logging stand-ins for every callee.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int RuzaItem_Gale_M1X1(CpuState *cpu);
int RuzaState_UsingGale_M1X1(CpuState *cpu);
int RuzaItem_Ziziri_M1X1(CpuState *cpu);
int RuzaState_UsingZiziri_M1X1(CpuState *cpu);
int RuzaItem_Temblor_M1X1(CpuState *cpu);
int RuzaState_UsingTemblor_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;
using Prep = std::function<void(GameFixture &)>;
using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

constexpr uint32_t kGale = 0x07A494, kGaleState = 0x07A50F, kZiziri = 0x07A569,
                   kZiziriState = 0x07A5F7, kTemblor = 0x07A64B, kTemblorState = 0x07A6D6;
const DispatchEntry kRows[] = {
    {kGale, {nullptr, nullptr, nullptr, RuzaItem_Gale_M1X1}, 0},
    {kGaleState, {nullptr, nullptr, nullptr, RuzaState_UsingGale_M1X1}, 0},
    {kZiziri, {nullptr, nullptr, nullptr, RuzaItem_Ziziri_M1X1}, 0},
    {kZiziriState, {nullptr, nullptr, nullptr, RuzaState_UsingZiziri_M1X1}, 0},
    {kTemblor, {nullptr, nullptr, nullptr, RuzaItem_Temblor_M1X1}, 0},
    {kTemblorState, {nullptr, nullptr, nullptr, RuzaState_UsingTemblor_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *k_gale = 
R"(        JSR $B073
        BCC $A493
        LDA $3A
        AND #$BF
        STA $3A
        LDA $6C
        BNE refuse
        LDA $0FFC
        BNE refuse
        LDA $0403
        BMI refuse
        LDA $7EF359
        INC A
        AND #$FE
        BEQ refuse
        LDA $7EF3D3
        BEQ slots
        LDA $7EF3CC
        CMP #$0D
        BEQ refuse
slots:  LDA $0C4A
        ORA $0C4B
        ORA $0C4C
        BNE done
        LDX #$01
        JSR $B0AB
        BCC done
        LDA #$08
        STA $5D
        LDA #$01
        TSB $50
        LDA $A503
        STA $3D
        STZ $031C
        STZ $031D
        STZ $0324

        LDA #$23
        JSR $802F
done:   RTS
refuse: JMP $A955
)"
;
const char *k_galestate = 
R"(        INC $0FC1
        DEC $3D
        BPL done
        INC $031D
        LDX $031D
        CPX #$04
        BNE second
        PHX
        LDA #$23
        JSR $802F
        PLX
second: CPX #$09
        BNE wrap
        LDA #$2C
        JSR $8028
wrap:   CPX #$0C
        BNE set
        LDX #$0A
        STX $031D
set:    LDA $A503,X
        STA $3D
        LDA $A4F7,X
        STA $031C
        LDA $0324
        BNE done
        CPX #$0A
        BNE done
        LDA #$01
        STA $0324
        LDY #$00
        LDA #$18
        JSL $0991FC
        STZ $4D
        STZ $46
done:   RTS
)"
;
const char *k_ziziri = 
R"(        JSR $B073
        BCC done
        LDA $3A
        AND #$BF
        STA $3A
        LDA $6C
        BNE refuse
        LDA $0FFC
        BNE refuse
        LDA $0403
        BMI refuse
        LDA $7EF359
        INC A
        AND #$FE
        BEQ refuse
        LDA $7EF3D3
        BEQ slots
        LDA $7EF3CC
        CMP #$0D
        BEQ refuse
slots:  LDA $0C4A
        ORA $0C4B
        ORA $0C4C
        BNE done
        LDX #$01
        JSR $B0AB
        BCC done
        LDA #$09
        STA $5D
        LDA #$01
        TSB $50
        LDA $A5E3
        STA $3D
        LDA $A5CF
        STA $031C
        STZ $031D
        STZ $0324

        LDA #$23
        JSR $802F
done:   RTS
refuse: JMP $A955
)"
;
const char *k_ziziristate = 
R"(        INC $0FC1
        DEC $3D
        BPL done
        INC $031D
        LDX $031D
        CPX #$04
        BNE second
        PHX
        LDA #$23
        JSR $802F
        PLX
second: CPX #$0A
        BNE wrap
        LDA #$2C
        JSR $8028
wrap:   CPX #$14
        BNE set
        LDX #$13
        STX $031D
set:    LDA $A5E3,X
        STA $3D
        LDA $A5CF,X
        STA $031C
        LDA $0324
        BNE done
        CPX #$13
        BNE done
        LDA #$01
        STA $0324
        LDY #$00
        LDA #$19
        JSL $08AF66
        STZ $4D
        STZ $46
done:   RTS
)"
;
const char *k_temblor = 
R"(        JSR $B073
        BCC done
        LDA $3A
        AND #$BF
        STA $3A
        LDA $6C
        BNE refuse
        LDA $0FFC
        BNE refuse
        LDA $0403
        BMI refuse
        LDA $7EF359
        INC A
        AND #$FE
        BEQ refuse
        LDA $7EF3D3
        BEQ slots
        LDA $7EF3CC
        CMP #$0D
        BEQ refuse
slots:  LDA $0C4A
        ORA $0C4B
        ORA $0C4C
        BNE done
        LDX #$01
        JSR $B0AB
        BCC done
        LDA #$0A
        STA $5D
        LDA #$01
        TSB $50
        LDA $A6CA
        STA $3D
        LDA $A6BE
        STA $031C
        STZ $031D
        STZ $0324
        STZ $46
        LDA #$28
        STA $0362
        STA $0363
        STZ $0364
        LDA #$23
        JSR $802F
done:   RTS
refuse: JMP $A955
)"
;
const char *k_temblorstate = 
R"(        INC $0FC1
        STZ $27
        STZ $28
        LDA $031D
        CMP #$0A
        BNE count
        LDA $0362
        STA $29
        LDA $0363
        STA $02C7
        LDA $0364
        STA $24
        LDA #$02
        STA $00
        STA $4D
        JSR $8932
        JSL $07E370
        LDA $29
        STA $0362
        LDA $02C7
        STA $0363
        LDA $24
        STA $0364
        BMI advance
        LDA $29
        BMI falling
        LDA #$14
        BRA pose
falling: LDA #$15
pose:   STA $031C
        RTS
count:  DEC $3D
        BPL done
advance: INC $031D
        LDX $031D
        CPX #$04
        BNE second
        PHX
        LDA #$23
        JSR $802F
        PLX
second: CPX #$0A
        BNE third
        LDA #$2C
        JSR $8028
third:  CPX #$0B
        BNE wrap
        LDA #$0C
        JSR $8028
wrap:   CPX #$0C
        BNE set
        LDX #$0B
        STX $031D
set:    LDA $A6CA,X
        STA $3D
        LDA $A6BE,X
        STA $031C
        LDA $0324
        BNE done
        CPX #$0B
        BNE done
        LDA #$01
        STA $0324
        LDY #$00
        LDA #$1C
        JSL $099589
        STZ $4D
        STZ $46
done:   RTS
)"
;

enum : uint8_t { kYPress = 1, kMagic, kSound3, kSound2, kGaleSpell, kZiziriSpell, kTemblorSpell, kChangeZ, kMove };

// Table values: durations and poses by step (invented).
std::vector<uint8_t> durations(int n) {
  std::vector<uint8_t> v;
  for (int i = 0; i < n; i++) v.push_back(uint8_t((i + 1) % 3));
  return v;
}
std::vector<uint8_t> poses(int n) {
  std::vector<uint8_t> v;
  for (int i = 0; i < n; i++) v.push_back(uint8_t(0x40 + i));
  return v;
}

// $7E:1FF0 bit 0: the press check's carry; $7E:1FF7 bit 0: the magic check's
// (which keeps X in $7E:1FF8). Sounds keep A in $7E:1FF2 ($012E) and $7E:1FF9
// ($012F); spells A and Y in $7E:1FF4/$7E:1FF5. The height stand-ins: the fall
// step lowers $29, the move adds $29 to $24.
void build(GameFixture &fx) {
  fx.code(0x07A493, "RTS");  // the book's last byte
  fx.code(kGale, k_gale);
  fx.rom().put_bytes(0x07A4F7, poses(12));
  fx.rom().put_bytes(0x07A503, durations(12));
  fx.code(kGaleState, k_galestate);
  fx.code(kZiziri, k_ziziri);
  fx.rom().put_bytes(0x07A5CF, poses(20));
  fx.rom().put_bytes(0x07A5E3, durations(20));
  fx.code(kZiziriState, k_ziziristate);
  fx.code(kTemblor, k_temblor);
  fx.rom().put_bytes(0x07A6BE, poses(12));
  fx.rom().put_bytes(0x07A6CA, durations(12));
  fx.code(kTemblorState, k_temblorstate);
  fx.code(0x07A955, "LDA #$3C\nJSR $8028\nBRA $A9B0");
  fx.code(0x07A9B0, "RTS");
  fx.code(0x07B073, stub(kYPress, Ret::Rts, "LDA $1FF0\nLSR A\nBCC nopress\nLDA #$40\nTSB $3A\nSEC\nnopress:\n"));
  fx.code(0x07B0AB, stub(kMagic, Ret::Rts, "STX $1FF8\nLDA $1FF7\nLSR A\n"));
  fx.code(0x07802F, stub(kSound3, Ret::Rts, "STA $1FF9\n"));
  fx.code(0x078028, "JMP $8100");
  fx.code(0x078100, stub(kSound2, Ret::Rts, "STA $1FF2\n"));
  fx.code(0x0991FC, stub(kGaleSpell, Ret::Rtl, "STA $1FF4\nSTY $1FF5\n"));
  fx.code(0x08AF66, stub(kZiziriSpell, Ret::Rtl, "STA $1FF4\nSTY $1FF5\n"));
  fx.code(0x099589, stub(kTemblorSpell, Ret::Rtl, "STA $1FF4\nSTY $1FF5\n"));
  fx.code(0x078932, stub(kChangeZ, Ret::Rts, "LDA $29\nSEC\nSBC $00\nSTA $29\n"));
  fx.code(0x07E370, stub(kMove, Ret::Rtl, "LDA $24\nCLC\nADC $29\nSTA $24\n"));
  fx.start(kRows, kRowCount);
}

void native_call(GameFixture &fx, uint32_t pc, const Prep &set_up) {
  fx.start(kRows, kRowCount);
  fx.set_width(kM1X1);
  fx.cpu().DB = 0x07;
  set_up(fx);
  fx.call(pc, kM1X1);
}

void expect_same_as_interpreter(GameFixture &fx, uint32_t pc, const Prep &set_up) {
  const Prep full = [&](GameFixture &f) {
    f.cpu().DB = 0x07;
    set_up(f);
  };
  EXPECT_EQ(fx.compare_with_interpreter(pc, kM1X1, full), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

Changes with_log(Changes c, const std::vector<uint8_t> &ids) {
  c.push_back({callee_log::kCount, uint8_t(ids.size())});
  for (size_t i = 0; i < ids.size(); i++) c.push_back({callee_log::kIds + uint32_t(i), ids[i]});
  return c;
}

Prep use(const Prep &more) {
  return [=](GameFixture &f) {
    f.wram8(0x7E1FF0, 1);
    f.wram8(0x7E1FF7, 1);
    f.wram8(0x7EF359, 0x02);
    f.wram8(0x7E003A, 0x80);
    f.wram8(0x7E0050, 0x10);
    if (more) more(f);
  };
}

TEST(MedallionItems, RefusalsAndTheSilentSlotTest) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    Prep set_up;
    Changes changes;
  };
  const Changes refused = with_log({{0x7E1FF2, 0x3C}}, {kYPress, kSound2});
  const Case cases[] = {
      {"doorway", use([](GameFixture &f) { f.wram8(0x7E006C, 1); }), refused},
      {"menu block", use([](GameFixture &f) { f.wram8(0x7E0FFC, 1); }), refused},
      {"room event bit 7", use([](GameFixture &f) { f.wram8(0x7E0403, 0x80); }), refused},
      {"no sword", use([](GameFixture &f) { f.wram8(0x7EF359, 0x00); }), refused},
      {"sword $FF", use([](GameFixture &f) { f.wram8(0x7EF359, 0xFF); }), refused},
      {"bomb follower", use([](GameFixture &f) {
         f.wram8(0x7EF3CC, 0x0D);
         f.wram8(0x7EF3D3, 0x01);
       }), refused},
      {"refusal before the slot test", use([](GameFixture &f) {
         f.wram8(0x7E006C, 1);
         f.wram8(0x7E0C4B, 0x05);
       }), refused},
      {"slot 2 busy", use([](GameFixture &f) { f.wram8(0x7E0C4C, 0x05); }), with_log({}, {kYPress})},
      {"no magic", use([](GameFixture &f) { f.wram8(0x7E1FF7, 0); }),
       with_log({{0x7E1FF8, 0x01}}, {kYPress, kMagic})},
      {"no press", [](GameFixture &f) { f.wram8(0x7E003A, 0x80); }, with_log({}, {kYPress})},
  };
  for (uint32_t item : {kGale, kZiziri, kTemblor}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << " at " << std::hex << item);
      native_call(fx, item, c.set_up);
      fx.expect_wram_changes(c.changes);
      expect_same_as_interpreter(fx, item, c.set_up);
    }
  }
}

TEST(MedallionItems, StartTheCastingState) {
  GameFixture fx;
  build(fx);
  // Other followers, follower $0D without its byte, a sword of $FE and an
  // ancilla in slot 3 all pass.
  const Prep s = use([](GameFixture &f) {
    f.wram8(0x7EF3CC, 0x0D);
    f.wram8(0x7EF359, 0xFE);
    f.wram8(0x7E0C4D, 0x05);
    f.wram8(0x7E031C, 0x33);
    f.wram8(0x7E031D, 0x04);
    f.wram8(0x7E0324, 0x01);
    f.wram8(0x7E0046, 0x07);
  });
  const Changes common = {{0x7E0050, 0x11}, {0x7E031D, 0x00}, {0x7E0324, 0x00},
                          {0x7E1FF8, 0x01}, {0x7E1FF9, 0x23}};
  struct Case {
    uint32_t item;
    Changes own;
  };
  const Case cases[] = {
      {kGale, {{0x7E005D, 0x08}, {0x7E003D, 0x01}, {0x7E031C, 0x00}}},
      {kZiziri, {{0x7E005D, 0x09}, {0x7E003D, 0x01}, {0x7E031C, 0x40}}},
      {kTemblor, {{0x7E005D, 0x0A}, {0x7E003D, 0x01}, {0x7E031C, 0x40}, {0x7E0046, 0x00},
                  {0x7E0362, 0x28}, {0x7E0363, 0x28}}},
  };
  for (const Case &c : cases) {
    native_call(fx, c.item, s);
    Changes want = common;
    want.insert(want.end(), c.own.begin(), c.own.end());
    fx.expect_wram_changes(with_log(want, {kYPress, kMagic, kSound3}));
    expect_same_as_interpreter(fx, c.item, s);
  }
}

// Runs `frames` frames of a casting state from step 0 and records the step on
// which each sound and spell came.
struct Cast {
  std::vector<std::pair<int, uint8_t>> events;  // (step after the frame, callee)
  std::vector<uint8_t> steps;
};
Cast cast(GameFixture &fx, uint32_t state, int frames) {
  fx.start(kRows, kRowCount);
  fx.wram8(0x7E031D, 0);
  fx.wram8(0x7E003D, 0);
  fx.wram8(0x7E0324, 0);
  Cast out;
  for (int i = 0; i < frames; i++) {
    const uint8_t before = fx.wram8(0x7E031D);
    fx.wram8(callee_log::kCount, 0);
    fx.wram8(0x7E0FC1, 0);
    fx.wram8(0x7E004D, 0x01);
    fx.set_width(kM1X1);
    fx.cpu().DB = 0x07;
    fx.call(state, kM1X1);
    EXPECT_EQ(fx.wram8(0x7E0FC1), 1);
    const uint8_t step = fx.wram8(0x7E031D);
    out.steps.push_back(step);
    bool spell = false;
    for (uint8_t id : callee_log::logged(fx)) {
      if (id != kChangeZ && id != kMove) out.events.push_back({step, id});
      spell = spell || (id >= kGaleSpell && id <= kTemblorSpell);
    }
    // The spell frame clears $4D; a Temblor hop frame sets it to 2; else it stays.
    const bool hopping = state == kTemblorState && before == 10;
    EXPECT_EQ(fx.wram8(0x7E004D), spell ? 0 : hopping ? 2 : 1);
  }
  return out;
}

TEST(MedallionStates, GaleAndZiziriSoundsSpellAndRepeats) {
  GameFixture fx;
  build(fx);
  const Cast gale = cast(fx, kGaleState, 40);
  EXPECT_EQ(gale.events, (std::vector<std::pair<int, uint8_t>>{{4, kSound3}, {9, kSound2}, {10, kGaleSpell}}));
  EXPECT_EQ(fx.wram8(0x7E1FF4), 0x18);
  EXPECT_EQ(fx.wram8(0x7E1FF5), 0x00);
  // After the first pass the counter alternates between 10 and 11.
  for (size_t i = 30; i < gale.steps.size(); i++) EXPECT_TRUE(gale.steps[i] == 10 || gale.steps[i] == 11);
  const Cast ziziri = cast(fx, kZiziriState, 50);
  EXPECT_EQ(ziziri.events, (std::vector<std::pair<int, uint8_t>>{{4, kSound3}, {10, kSound2}, {19, kZiziriSpell}}));
  EXPECT_EQ(ziziri.steps.back(), 19);
  // Temblor: the hop at step 10 lands at once here (no height speed), so step
  // 11 begins in the next frame with its sound and the spell.
  const Cast temblor = cast(fx, kTemblorState, 40);
  EXPECT_EQ(temblor.events, (std::vector<std::pair<int, uint8_t>>{
                                {4, kSound3}, {10, kSound2}, {11, kSound2}, {11, kTemblorSpell}}));
  EXPECT_EQ(fx.wram8(0x7E1FF2), 0x0C);
  EXPECT_EQ(temblor.steps.back(), 11);
}

TEST(MedallionStates, StepChangesMatchTheInterpreter) {
  GameFixture fx;
  build(fx);
  struct Case {
    uint32_t state;
    uint8_t step, timer, added;
  };
  const Case cases[] = {{kGaleState, 3, 0, 0},  {kGaleState, 8, 0, 0},   {kGaleState, 9, 0, 0},
                        {kGaleState, 9, 0, 1},  {kGaleState, 11, 0, 1},  {kGaleState, 5, 4, 0},
                        {kZiziriState, 9, 0, 0}, {kZiziriState, 18, 0, 0}, {kZiziriState, 19, 0, 1},
                        {kTemblorState, 3, 0, 0}, {kTemblorState, 9, 0, 0}, {kTemblorState, 11, 0, 1},
                        {kTemblorState, 5, 0x81, 0}};
  for (const Case &c : cases) {
    const Prep s = [c](GameFixture &f) {
      f.wram8(0x7E031D, c.step);
      f.wram8(0x7E003D, c.timer);
      f.wram8(0x7E0324, c.added);
      f.wram8(0x7E004D, 0x02);
      f.wram8(0x7E0046, 0x03);
      f.wram8(0x7E0027, 0x11);
    };
    expect_same_as_interpreter(fx, c.state, s);
  }
  // A spell step with the flag already set adds nothing and clears nothing.
  native_call(fx, kGaleState, [](GameFixture &f) {
    f.wram8(0x7E031D, 9);
    f.wram8(0x7E003D, 0);
    f.wram8(0x7E0324, 1);
    f.wram8(0x7E004D, 0x02);
  });
  EXPECT_EQ(fx.wram8(0x7E004D), 0x02);
  EXPECT_TRUE(callee_log::logged(fx).empty());
}

TEST(MedallionStates, TemblorHopsAtStepTen) {
  GameFixture fx;
  build(fx);
  // Hop frames: height speed $28 falls by 2 a frame; the pose shows rising or falling.
  const Prep hop = [](GameFixture &f) {
    f.wram8(0x7E031D, 10);
    f.wram8(0x7E003D, 0x05);
    f.wram8(0x7E0362, 0x28);
    f.wram8(0x7E0363, 0x28);
    f.wram8(0x7E0364, 0x00);
    f.wram8(0x7E0027, 0x12);
    f.wram8(0x7E0028, 0x34);
  };
  native_call(fx, kTemblorState, hop);
  EXPECT_EQ(fx.wram8(0x7E0362), 0x26);
  EXPECT_EQ(fx.wram8(0x7E0364), 0x26);
  EXPECT_EQ(fx.wram8(0x7E02C7), 0x28);
  EXPECT_EQ(fx.wram8(0x7E031C), 0x14);
  EXPECT_EQ(fx.wram8(0x7E004D), 0x02);
  EXPECT_EQ(fx.wram8(0x7E0000), 0x02);
  EXPECT_EQ(fx.wram8(0x7E003D), 0x05) << "the step's timer waits";
  EXPECT_EQ(fx.wram8(0x7E0027), 0x00);
  EXPECT_EQ(fx.wram8(0x7E0028), 0x00);
  expect_same_as_interpreter(fx, kTemblorState, hop);
  const Prep falling = [](GameFixture &f) {
    f.wram8(0x7E031D, 10);
    f.wram8(0x7E0362, 0xF0);
    f.wram8(0x7E0364, 0x30);
  };
  native_call(fx, kTemblorState, falling);
  EXPECT_EQ(fx.wram8(0x7E031C), 0x15);
  expect_same_as_interpreter(fx, kTemblorState, falling);
  // Landing moves on to step 11 in the same frame: sound $0C and the spell.
  const Prep landing = [](GameFixture &f) {
    f.wram8(0x7E031D, 10);
    f.wram8(0x7E0362, 0xF0);
    f.wram8(0x7E0364, 0x08);
    f.wram8(0x7E004D, 0x00);
  };
  native_call(fx, kTemblorState, landing);
  EXPECT_EQ(fx.wram8(0x7E031D), 11);
  EXPECT_EQ(fx.wram8(0x7E031C), 0x4B);
  EXPECT_EQ(fx.wram8(0x7E0324), 0x01);
  EXPECT_EQ(fx.wram8(0x7E004D), 0x00);
  EXPECT_EQ(fx.wram8(0x7E1FF2), 0x0C);
  EXPECT_EQ(fx.wram8(0x7E1FF4), 0x1C);
  EXPECT_EQ(callee_log::logged(fx), (std::vector<uint8_t>{kChangeZ, kMove, kSound2, kTemblorSpell}));
  expect_same_as_interpreter(fx, kTemblorState, landing);
}

}  // namespace
