// The lamp, the magic powder, the book and the desert prayer: the refusals, the
// paid lamp press with its torch and flame, the powder's sprinkle over its ten
// steps with the spawn at step 4 and the tile action at step 9, the book's
// prayer or refusal, and the prayer's hand-over. Natively and against the
// interpreter running the same instructions, with logging stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int RuzaItem_Lamp_M1X1(CpuState *cpu);
int RuzaItem_Powder_M1X1(CpuState *cpu);
int RuzaItem_Book_M1X1(CpuState *cpu);
int Ruza_PerformDesertPrayer_M1X0(CpuState *cpu);
int Ruza_PerformDesertPrayer_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;
using Prep = std::function<void(GameFixture &)>;
using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

constexpr uint32_t kLamp = 0x07A24D, kPowder = 0x07A293, kBook = 0x07A471, kPrayer = 0x07AA6C;
const DispatchEntry kRows[] = {
    {kLamp, {nullptr, nullptr, nullptr, RuzaItem_Lamp_M1X1}, 0},
    {kPowder, {nullptr, nullptr, nullptr, RuzaItem_Powder_M1X1}, 0},
    {kBook, {nullptr, nullptr, nullptr, RuzaItem_Book_M1X1}, 0},
    {kPrayer, {nullptr, nullptr, Ruza_PerformDesertPrayer_M1X0, Ruza_PerformDesertPrayer_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kLampSource = 
R"(        LDA $6C
        BNE done
        JSR $B073
        BCC done
        LDA $7EF34A
        BEQ close
        LDX #$06
        JSR $B0AB
        BCC close
        LDY #$00
        LDA #$1A
        JSL $0992F0
        JSL $01F3EC
        LDA #$2F
        LDY #$02
        JSL $098F1C
close:  LDA #$00
        STA $0301
        STA $3A
        STA $3C
        STA $50
done:   RTS
)"
;
const char *kPowderSource = 
R"(        LDA $3A
        AND #$40
        BNE sprinkle
        LDA $6C
        BNE $A282
        JSR $B073
        BCC out
        LDA $7EF344
        CMP #$02
        BEQ pay
        LDA #$3C
        JSR $8028
        BRA end
pay:    LDX #$02
        JSR $B0AB
        BCC end
        LDA $A289
        STA $3D
        STZ $0300
        STZ $2E
        LDA $67
        AND #$F0
        STA $67
        STZ $0301
        LDA #$40
        TSB $0301
sprinkle: STZ $30
        STZ $31
        STZ $67
        STZ $2A
        STZ $2B
        STZ $6B
        DEC $3D
        BPL out
        INC $0300
        LDX $0300
        LDA $A289,X
        STA $3D
        CPX #$04
        BNE last
        LDY #$00
        LDA #$1A
        JSL $0992F0
        BRA out
last:   CPX #$09
        BNE out
        LDA $11
        BNE end
        LDY #$01
        JSR $D077
end:    STZ $0301
        STZ $0300
        LDA $3A
        AND #$BF
        STA $3A
out:    RTS
)"
;
const char *kBookSource = 
R"(        LDA $3A
        AND #$40
        BNE out
        LDA $6C
        BNE out
        JSR $B073
        BCC out
        LDA $3A
        AND #$BF
        STA $3A
        LDA $02ED
        BEQ refuse
        JMP $AA6C
refuse: LDA #$3C
        JSR $8028
out:    RTS
)"
;
const char *kPrayerSource = 
R"(        LDA #$05
        STA $11
        LDA $10
        STA $010C
        LDA #$0E
        STA $10
        LDA #$01
        STA $0FC1
        LDA #$16
        STA $030B
        STZ $030A
        LDA #$02
        STA $0308
        LDA #$01
        TSB $50
        STZ $2E
        LDA $67
        AND #$F0
        STA $67
        LDA #$11
        STA $012D
        LDA #$F2
        STA $012C
        RTS
)"
;

enum : uint8_t { kYPress = 1, kMagic, kPowderSpawn, kLightTorch, kFlame, kSound, kTileDetect };

// $7E:1FF0 bit 0: the press check's carry (a press sets bit 6 of $3A);
// $7E:1FF7 bit 0: the magic check's carry (it keeps X in $7E:1FF8). Spawners
// keep A and Y in $7E:1FF4/$7E:1FF5, the sound A in $7E:1FF2, the tile
// detection Y in $7E:1FF3.
constexpr uint8_t kSteps[10] = {2, 1, 0, 3, 1, 0x85, 2, 1, 0, 4};
void build(GameFixture &fx) {
  fx.code(kLamp, kLampSource);
  fx.code(kPowder, kPowderSource);
  fx.code(kBook, kBookSource);
  fx.code(kPrayer, kPrayerSource);
  fx.rom().put_bytes(0x07A289, std::vector<uint8_t>(kSteps, kSteps + 10));
  fx.code(0x07B073, stub(kYPress, Ret::Rts, "LDA $1FF0\nLSR A\nBCC nopress\nLDA #$40\nTSB $3A\nSEC\nnopress:\n"));
  fx.code(0x07B0AB, stub(kMagic, Ret::Rts, "STX $1FF8\nLDA $1FF7\nLSR A\n"));
  fx.code(0x0992F0, stub(kPowderSpawn, Ret::Rtl, "STA $1FF4\nSTY $1FF5\n"));
  fx.code(0x01F3EC, stub(kLightTorch, Ret::Rtl));
  fx.code(0x098F1C, stub(kFlame, Ret::Rtl, "STA $1FF4\nSTY $1FF5\n"));
  fx.code(0x078028, stub(kSound, Ret::Rts, "STA $1FF2\n"));
  fx.code(0x07D077, stub(kTileDetect, Ret::Rts, "STY $1FF3\n"));
  fx.start(kRows, kRowCount);
}

void native_call(GameFixture &fx, uint32_t pc, const Prep &set_up, GameWidth w = kM1X1) {
  fx.start(kRows, kRowCount);
  fx.set_width(w);
  fx.cpu().DB = 0x07;
  set_up(fx);
  fx.call(pc, w);
}

void expect_same_as_interpreter(GameFixture &fx, uint32_t pc, const Prep &set_up,
                                GameWidth w = kM1X1) {
  const Prep full = [&](GameFixture &f) {
    f.cpu().DB = 0x07;
    set_up(f);
  };
  EXPECT_EQ(fx.compare_with_interpreter(pc, w, full), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

Changes with_log(Changes c, const std::vector<uint8_t> &ids) {
  c.push_back({callee_log::kCount, uint8_t(ids.size())});
  for (size_t i = 0; i < ids.size(); i++) c.push_back({callee_log::kIds + uint32_t(i), ids[i]});
  return c;
}

// Bytes the lamp's closing step clears, set beforehand.
void lamp_bytes(GameFixture &f) {
  f.wram8(0x7E0301, 0x04);
  f.wram8(0x7E003C, 0x07);
  f.wram8(0x7E0050, 0x03);
  f.wram8(0x7E003A, 0x80);
}

TEST(Lamp, PressesWithAndWithoutTheLampOrMagic) {
  GameFixture fx;
  build(fx);
  const Changes closing = {{0x7E0301, 0}, {0x7E003C, 0}, {0x7E0050, 0}, {0x7E003A, 0}};
  struct Case {
    const char *what;
    Prep set_up;
    Changes changes;
  };
  const Case cases[] = {
      {"doorway", [](GameFixture &f) {
         lamp_bytes(f);
         f.wram8(0x7E1FF0, 1);
         f.wram8(0x7E006C, 1);
       }, {}},
      {"no press", [](GameFixture &f) { lamp_bytes(f); }, with_log({}, {kYPress})},
      {"no lamp", [](GameFixture &f) {
         lamp_bytes(f);
         f.wram8(0x7E1FF0, 1);
       }, with_log(closing, {kYPress})},
      {"no magic", [](GameFixture &f) {
         lamp_bytes(f);
         f.wram8(0x7E1FF0, 1);
         f.wram8(0x7EF34A, 1);
       }, with_log([&] { Changes c = closing; c.push_back({0x7E1FF8, 6}); return c; }(),
                   {kYPress, kMagic})},
      {"lit", [](GameFixture &f) {
         lamp_bytes(f);
         f.wram8(0x7E1FF0, 1);
         f.wram8(0x7E1FF7, 1);
         f.wram8(0x7EF34A, 1);
       }, with_log([&] {
         Changes c = closing;
         c.insert(c.end(), {{0x7E1FF8, 6}, {0x7E1FF4, 0x2F}, {0x7E1FF5, 0x02}});
         return c;
       }(), {kYPress, kMagic, kPowderSpawn, kLightTorch, kFlame})},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    native_call(fx, kLamp, c.set_up);
    fx.expect_wram_changes(c.changes);
    expect_same_as_interpreter(fx, kLamp, c.set_up);
  }
}

TEST(Powder, RefusalsLeaveTheSprinkleUnstarted) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    Prep set_up;
    Changes changes;
  };
  const Case cases[] = {
      {"doorway", [](GameFixture &f) {
         f.wram8(0x7E1FF0, 1);
         f.wram8(0x7E006C, 1);
       }, {}},
      {"mushroom in the slot", [](GameFixture &f) {
         f.wram8(0x7E1FF0, 1);
         f.wram8(0x7EF344, 1);
         f.wram8(0x7E0300, 3);
       }, with_log({{0x7E1FF2, 0x3C}, {0x7E0300, 0}}, {kYPress, kSound})},
      {"no magic", [](GameFixture &f) {
         f.wram8(0x7E1FF0, 1);
         f.wram8(0x7EF344, 2);
         f.wram8(0x7E0301, 0x10);
       }, with_log({{0x7E1FF8, 2}, {0x7E0301, 0}}, {kYPress, kMagic})},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    native_call(fx, kPowder, c.set_up);
    fx.expect_wram_changes(c.changes);
    expect_same_as_interpreter(fx, kPowder, c.set_up);
  }
}

// One frame of the powder on the live machine (state carried over).
void frame(GameFixture &fx) {
  fx.set_width(kM1X1);
  fx.cpu().DB = 0x07;
  fx.call(kPowder, kM1X1);
}

TEST(Powder, SprinkleRunsTenStepsWithOneSpawnAndTheTileAction) {
  GameFixture fx;
  build(fx);
  fx.start(kRows, kRowCount);
  fx.wram8(0x7E1FF0, 1);
  fx.wram8(0x7E1FF7, 1);
  fx.wram8(0x7EF344, 2);
  fx.wram8(0x7E0067, 0x5A);
  fx.wram8(0x7E002E, 0x02);
  frame(fx);  // start: step 0 with its timer already decremented once
  EXPECT_EQ(fx.wram8(0x7E0301), 0x40);
  EXPECT_EQ(fx.wram8(0x7E003A), 0x40);
  EXPECT_EQ(fx.wram8(0x7E0067), 0x00);
  EXPECT_EQ(fx.wram8(0x7E002E), 0x00);
  EXPECT_EQ(fx.wram8(0x7E003D), kSteps[0] - 1);
  fx.wram8(0x7E1FF0, 0);
  // The start frame already counts step 0 down, so step 1 begins entry 0
  // frames after it; every later step k lasts entry k + 1 frames (an entry of
  // $80 or more: one frame).
  int frames = 1;
  int spawnFrame = -1, endFrame = -1;
  for (int i = 0; i < 40 && endFrame < 0; i++) {
    fx.wram8(0x7E0030, 0x11);
    frame(fx);
    frames++;
    EXPECT_EQ(fx.wram8(0x7E0030), 0x00) << "held on every frame";
    const std::vector<uint8_t> log = callee_log::logged(fx);
    if (std::count(log.begin(), log.end(), kPowderSpawn) == 1 && spawnFrame < 0) spawnFrame = frames;
    if (fx.wram8(0x7E003A) == 0) endFrame = frames;
  }
  // Steps 0..3 take 2 + 2 + 1 + 4 frames: step 4 begins in frame 10.
  EXPECT_EQ(spawnFrame, 10);
  // Then 2 + 1 + 3 + 2 + 1 frames (step 5's $85 lasts one frame): step 9 in frame 19.
  EXPECT_EQ(endFrame, 19);
  const std::vector<uint8_t> log = callee_log::logged(fx);
  EXPECT_EQ(std::count(log.begin(), log.end(), kPowderSpawn), 1);
  EXPECT_EQ(log.back(), kTileDetect);
  EXPECT_EQ(fx.wram8(0x7E1FF3), 0x01);
  EXPECT_EQ(fx.wram8(0x7E0301), 0x00);
  EXPECT_EQ(fx.wram8(0x7E0300), 0x00);
}

TEST(Powder, StepChangesMatchTheInterpreter) {
  GameFixture fx;
  build(fx);
  struct Case {
    uint8_t step, timer, submodule;
  };
  const Case cases[] = {{0, 5, 0}, {0, 0, 0}, {3, 0, 0}, {4, 0, 0}, {8, 0, 0}, {8, 0, 0x07}};
  for (const Case &c : cases) {
    const Prep s = [c](GameFixture &f) {
      f.wram8(0x7E003A, 0xC0);
      f.wram8(0x7E0301, 0x40);
      f.wram8(0x7E0300, c.step);
      f.wram8(0x7E003D, c.timer);
      f.wram8(0x7E0011, c.submodule);
      f.wram8(0x7E006C, 0x01);  // a doorway does not stop a running sprinkle
      f.wram8(0x7E1FF0, 0x01);  // nor does a new press
      f.wram8(0x7E002A, 0x05);
      f.wram8(0x7E006B, 0x05);
    };
    native_call(fx, kPowder, s);
    EXPECT_EQ(fx.wram8(0x7E002A), 0);
    EXPECT_EQ(fx.wram8(0x7E006B), 0);
    const std::vector<uint8_t> log = callee_log::logged(fx);
    EXPECT_EQ(log.empty(), (c.step != 3 && c.step != 8) || c.submodule != 0 || c.timer != 0);
    if (c.step == 8) {
      EXPECT_EQ(fx.wram8(0x7E003A), 0x80);
    }
    expect_same_as_interpreter(fx, kPowder, s);
  }
}

TEST(Book, PrayerOrRefusal) {
  GameFixture fx;
  build(fx);
  const Prep busy = [](GameFixture &f) {
    f.wram8(0x7E003A, 0x40);
    f.wram8(0x7E02ED, 1);
  };
  native_call(fx, kBook, busy);
  fx.expect_wram_changes({});
  expect_same_as_interpreter(fx, kBook, busy);
  const Prep refused = [](GameFixture &f) { f.wram8(0x7E1FF0, 1); };
  native_call(fx, kBook, refused);
  fx.expect_wram_changes(with_log({{0x7E1FF2, 0x3C}}, {kYPress, kSound}));
  expect_same_as_interpreter(fx, kBook, refused);
  const Prep prays = [](GameFixture &f) {
    f.wram8(0x7E1FF0, 1);
    f.wram8(0x7E02ED, 1);
    f.wram8(0x7E0010, 0x09);
    f.wram8(0x7E0067, 0x35);
  };
  native_call(fx, kBook, prays);
  EXPECT_EQ(fx.wram8(0x7E0010), 0x0E);
  EXPECT_EQ(fx.wram8(0x7E010C), 0x09);
  EXPECT_EQ(fx.wram8(0x7E0011), 0x05);
  EXPECT_EQ(fx.wram8(0x7E003A), 0x00);
  expect_same_as_interpreter(fx, kBook, prays);
}

TEST(DesertPrayer, HandsOverToTheModuleAtEitherIndexWidth) {
  GameFixture fx;
  build(fx);
  const Prep s = [](GameFixture &f) {
    f.wram8(0x7E0010, 0x07);
    f.wram8(0x7E0050, 0x80);
    f.wram8(0x7E0067, 0x3F);
    f.wram8(0x7E002E, 0x04);
    f.wram8(0x7E030A, 0x09);
  };
  for (GameWidth w : {kM1X0, kM1X1}) {
    native_call(fx, kPrayer, s, w);
    fx.expect_wram_changes({{0x7E0011, 0x05},
                            {0x7E0010, 0x0E},
                            {0x7E0FC1, 0x01},
                            {0x7E030B, 0x16},
                            {0x7E030A, 0x00},
                            {0x7E0308, 0x02},
                            {0x7E0050, 0x81},
                            {0x7E002E, 0x00},
                            {0x7E0067, 0x30}});
    // The sound queues live in the stack page, which the diff leaves out.
    EXPECT_EQ(fx.wram8(0x7E010C), 0x07);
    EXPECT_EQ(fx.wram8(0x7E012D), 0x11);
    EXPECT_EQ(fx.wram8(0x7E012C), 0xF2);
    expect_same_as_interpreter(fx, kPrayer, s, w);
  }
}

}  // namespace
