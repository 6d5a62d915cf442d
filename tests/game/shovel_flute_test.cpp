// The shovel and flute slot, the dig with its probe (buried flute, dirt or hit
// stars, the digging game), the flute's tune with the weathervane box and the
// bird call, and the indoor duck call. Natively and against the interpreter
// running the same instructions, with logging stand-ins for every callee.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int RuzaItem_ShovelAndFlute_M1X0(CpuState *cpu);
int RuzaItem_ShovelAndFlute_M1X1(CpuState *cpu);
int RuzaItem_Shovel_M1X1(CpuState *cpu);
int RuzaItem_Flute_M1X1(CpuState *cpu);
int CallForDuckIndoors_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;
using Prep = std::function<void(GameFixture &)>;
using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

constexpr uint32_t kSlot = 0x07A313, kShovel = 0x07A32C, kFlute = 0x07A3DB, kDuck = 0x07A45F;
const DispatchEntry kRows[] = {
    {kSlot, {nullptr, nullptr, RuzaItem_ShovelAndFlute_M1X0, RuzaItem_ShovelAndFlute_M1X1}, 0},
    {kShovel, {nullptr, nullptr, nullptr, RuzaItem_Shovel_M1X1}, 0},
    {kFlute, {nullptr, nullptr, nullptr, RuzaItem_Flute_M1X1}, 0},
    {kDuck, {nullptr, nullptr, nullptr, CallForDuckIndoors_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kSlotSource = 
R"(        LDA $7EF34C
        BEQ $A312
        CMP #$01
        BEQ $A32C
        JMP $A3DB
)"
;
const char *kShovelSource = 
R"(        BIT $3A
        BVS dig
        LDA $6C
        BNE $A312
        JSR $B073
        BCC $A312
        LDA $A320
        STA $3D
        STZ $030D
        STZ $0300
        LDA #$01
        STA $037A
        LDA $50
        ORA #$01
        STA $50
        STZ $2E
dig:    JSR $AE65
        LDA $67
        AND #$F0
        STA $67
        DEC $3D
        BPL ret
        INC $030D
        LDX $030D
        LDA $A320,X
        STA $3D
        LDA $A326,X
        STA $0300
        CMP #$01
        BNE last
        PHX
        LDY #$02
        JSR $D077
        PLX
        LDA $04B2
        BEQ ground
        PHX
        LDA #$1B
        JSR $802F
        LDY #$00
        LDA #$36
        JSL $098C73
        PLX
ground: LDA $0357
        ORA $035B
        AND #$01
        BEQ hard
        PHX
        LDY #$00
        LDA #$17
        JSL $098F5B
        LDA $03FC
        BEQ nodig
        JSL $1DFD4B
nodig:  LDA #$12
        JSR $8028
        PLX
        BRA last
hard:   PHX
        LDY #$00
        LDA #$16
        JSL $098024
        LDA #$05
        JSR $8028
        PLX
last:   CPX #$03
        BNE ret
        STZ $030D
        STZ $0300
        LDA $3A
        AND #$80
        STA $3A
        STZ $037A
        LDA $50
        AND #$FE
        STA $50
ret:    RTS
)"
;
const char *kFluteSource = 
R"(        BIT $3A
        BVC press
        DEC $03F0
        BNE $A3DA
        LDA $3A
        AND #$BF
        STA $3A
press:  JSR $B073
        BCC done
        LDA #$80
        STA $03F0
        LDA #$13
        JSR $8028
        LDA $1B
        BNE done
        BIT $8A
        BVS done
        LDA $10
        CMP #$0B
        BEQ done
        LDX #$04
find:   LDA $0C4A,X
        CMP #$27
        BEQ done
        DEX
        BPL find
        LDA $7EF34C
        CMP #$02
        BNE duck
        REP #$20
        LDA $8A
        CMP #$0018
        BNE fail
        LDA $20
        CMP #$0760
        BCC fail
        CMP #$07E0
        BCS fail
        LDA $22
        CMP #$01CF
        BCC fail
        CMP #$0230
        BCS fail
        SEP #$20
        LDA #$2D
        STA $11
        LDY #$00
        LDA #$37
        JSL $098D11
        RTS
fail:   SEP #$20
        RTS
duck:   LDY #$04
        LDA #$27
        JSL $0994FE
        STZ $03F8
done:   RTS
)"
;
const char *kDuckSource = 
R"(        PHB
        PHK
        PLB
        LDA #$13
        JSR $8028
        LDY #$04
        LDA #$27
        JSL $0994FE
        PLB
        RTL
)"
;

enum : uint8_t {
  kYPress = 1, kHalt, kTileDetect, kSound3, kDugUpFlute, kDirt, kDiggingGame, kSound2, kHitStars,
  kWeathervane, kBird
};

// $7E:1FF0 bit 0: the press check's carry (a press sets bit 6 of $3A). Sounds
// keep A in $7E:1FF2 ($012E) and $7E:1FF9 ($012F); the tile detection Y in
// $7E:1FF3; spawners A and Y in $7E:1FF4/$7E:1FF5 (the last one called).
constexpr uint8_t kDurations[4] = {3, 2, 0, 0x33};
constexpr uint8_t kPoses[4] = {0, 1, 2, 3};
void build(GameFixture &fx) {
  fx.code(0x07A312, "RTS");  // the powder's last byte
  fx.code(kSlot, kSlotSource);
  fx.rom().put_bytes(0x07A320, {kDurations[0], kDurations[1], kDurations[2], kDurations[3], 0xEE, 0xEE});
  fx.rom().put_bytes(0x07A326, {kPoses[0], kPoses[1], kPoses[2], kPoses[3], 0xEE, 0xEE});
  fx.code(kShovel, kShovelSource);
  fx.code(kFlute, kFluteSource);
  fx.code(kDuck, kDuckSource);
  fx.code(0x07B073, stub(kYPress, Ret::Rts, "LDA $1FF0\nLSR A\nBCC nopress\nLDA #$40\nTSB $3A\nSEC\nnopress:\n"));
  fx.code(0x07AE65, stub(kHalt, Ret::Rts));
  fx.code(0x07D077, stub(kTileDetect, Ret::Rts, "STY $1FF3\n"));
  fx.code(0x07802F, stub(kSound3, Ret::Rts, "STA $1FF9\n"));
  fx.code(0x078028, "JMP $8100");  // the stand-in is longer than the gap to $802F
  fx.code(0x078100, stub(kSound2, Ret::Rts, "STA $1FF2\n"));
  fx.code(0x098C73, stub(kDugUpFlute, Ret::Rtl, "STA $1FF4\nSTY $1FF5\n"));
  fx.code(0x098F5B, stub(kDirt, Ret::Rtl, "STA $1FF4\nSTY $1FF5\n"));
  fx.code(0x098024, stub(kHitStars, Ret::Rtl, "STA $1FF4\nSTY $1FF5\n"));
  fx.code(0x1DFD4B, stub(kDiggingGame, Ret::Rtl));
  fx.code(0x098D11, stub(kWeathervane, Ret::Rtl, "STA $1FF4\nSTY $1FF5\n"));
  fx.code(0x0994FE, stub(kBird, Ret::Rtl, "STA $1FF4\nSTY $1FF5\nPHB\nPLA\nSTA $1FFA\n"));
  fx.start(kRows, kRowCount);
}

void native_call(GameFixture &fx, uint32_t pc, const Prep &set_up, GameWidth w = kM1X1,
                 GameFixture::Via via = GameFixture::Via::Jsr) {
  fx.start(kRows, kRowCount);
  fx.set_width(w);
  fx.cpu().DB = 0x07;
  set_up(fx);
  fx.call(pc, w, via);
}

void expect_same_as_interpreter(GameFixture &fx, uint32_t pc, const Prep &set_up,
                                GameWidth w = kM1X1,
                                GameFixture::Via via = GameFixture::Via::Jsr) {
  const Prep full = [&](GameFixture &f) {
    f.cpu().DB = 0x07;
    set_up(f);
  };
  EXPECT_EQ(fx.compare_with_interpreter(pc, w, full, via), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

TEST(ShovelAndFluteSlot, ChoosesByTheInventoryAtEitherIndexWidth) {
  GameFixture fx;
  build(fx);
  for (uint8_t item : {0, 1, 2, 3}) {
    const Prep s = [item](GameFixture &f) {
      f.wram8(0x7EF34C, item);
      f.wram8(0x7E1FF0, 1);
    };
    native_call(fx, kSlot, s);
    const std::vector<uint8_t> log = callee_log::logged(fx);
    if (item == 0) {
      EXPECT_TRUE(log.empty());
    } else if (item == 1) {
      EXPECT_EQ(log, (std::vector<uint8_t>{kYPress, kHalt})) << "the dig starts";
    } else {
      EXPECT_EQ(fx.wram8(0x7E03F0), 0x80) << "the tune starts";
    }
    for (GameWidth w : {kM1X0, kM1X1}) expect_same_as_interpreter(fx, kSlot, s, w);
  }
}

TEST(Shovel, StartAndRefusals) {
  GameFixture fx;
  build(fx);
  const Prep doorway = [](GameFixture &f) {
    f.wram8(0x7E1FF0, 1);
    f.wram8(0x7E006C, 1);
  };
  native_call(fx, kShovel, doorway);
  fx.expect_wram_changes({});
  expect_same_as_interpreter(fx, kShovel, doorway);
  const Prep start = [](GameFixture &f) {
    f.wram8(0x7E1FF0, 1);
    f.wram8(0x7E030D, 2);
    f.wram8(0x7E0300, 3);
    f.wram8(0x7E002E, 5);
    f.wram8(0x7E0050, 0x10);
    f.wram8(0x7E0067, 0x1F);
  };
  native_call(fx, kShovel, start);
  fx.expect_wram_changes({{0x7E003A, 0x40},
                          {0x7E003D, kDurations[0] - 1},
                          {0x7E030D, 0},
                          {0x7E0300, 0},
                          {0x7E037A, 1},
                          {0x7E0050, 0x11},
                          {0x7E002E, 0},
                          {0x7E0067, 0x10},
                          {callee_log::kCount, 2},
                          {callee_log::kIds, kYPress},
                          {callee_log::kIds + 1, kHalt}});
  expect_same_as_interpreter(fx, kShovel, start);
}

// A running dig about to enter step `next`.
Prep digging(uint8_t next, const Prep &more = nullptr) {
  return [=](GameFixture &f) {
    f.wram8(0x7E003A, 0xC1);
    f.wram8(0x7E003D, 0x00);
    f.wram8(0x7E030D, uint8_t(next - 1));
    f.wram8(0x7E037A, 1);
    f.wram8(0x7E0050, 0x03);
    f.wram8(0x7E1FF0, 1);  // a new press during the dig does nothing
    if (more) more(f);
  };
}

TEST(Shovel, TheProbeAtPoseOne) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    Prep more;
    std::vector<uint8_t> calls;
  };
  const Case cases[] = {
      {"flute and dirt",
       [](GameFixture &f) {
         f.wram8(0x7E04B2, 1);
         f.wram8(0x7E035B, 0x03);
       },
       {kHalt, kTileDetect, kSound3, kDugUpFlute, kDirt, kSound2}},
      {"dirt in the digging game",
       [](GameFixture &f) {
         f.wram8(0x7E0357, 0x01);
         f.wram8(0x7E03FC, 0x01);
       },
       {kHalt, kTileDetect, kDirt, kDiggingGame, kSound2}},
      {"hard ground in the digging game",
       [](GameFixture &f) {
         f.wram8(0x7E0357, 0x02);
         f.wram8(0x7E03FC, 0x01);
       },
       {kHalt, kTileDetect, kHitStars, kSound2}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const Prep s = digging(1, c.more);
    native_call(fx, kShovel, s);
    EXPECT_EQ(callee_log::logged(fx), c.calls);
    EXPECT_EQ(fx.wram8(0x7E030D), 1);
    EXPECT_EQ(fx.wram8(0x7E0300), 1);
    EXPECT_EQ(fx.wram8(0x7E003D), kDurations[1]);
    EXPECT_EQ(fx.wram8(0x7E1FF3), 0x02) << "probe kind";
    EXPECT_EQ(fx.wram8(0x7E1FF2), c.calls.back() == kSound2 && c.what[0] == 'h' ? 0x05 : 0x12);
    if (c.calls[2] == kSound3) {
      EXPECT_EQ(fx.wram8(0x7E1FF9), 0x1B);
    }
    EXPECT_EQ(fx.wram8(0x7E1FF5), 0x00);
    EXPECT_EQ(fx.wram8(0x7E003A), 0xC1) << "the dig goes on";
    expect_same_as_interpreter(fx, kShovel, s);
  }
}

TEST(Shovel, StepThreeEndsTheDig) {
  GameFixture fx;
  build(fx);
  for (uint8_t next : {2, 3}) {
    const Prep s = digging(next);
    native_call(fx, kShovel, s);
    if (next == 3) {
      fx.expect_wram_changes({{0x7E003A, 0x80},
                              {0x7E003D, kDurations[3]},
                              {0x7E030D, 0},
                              {0x7E037A, 0},
                              {0x7E0050, 0x02},
                              {callee_log::kCount, 1},
                              {callee_log::kIds, kHalt}});
    } else {
      EXPECT_EQ(fx.wram8(0x7E0300), kPoses[2]);
      EXPECT_EQ(fx.wram8(0x7E003A), 0xC1);
    }
    expect_same_as_interpreter(fx, kShovel, s);
  }
}

Prep flute_press(uint8_t item, uint16_t area, uint16_t y, uint16_t x, const Prep &more = nullptr) {
  return [=](GameFixture &f) {
    f.wram8(0x7E1FF0, 1);
    f.wram8(0x7EF34C, item);
    f.wram16(0x7E008A, area);
    f.wram16(0x7E0020, y);
    f.wram16(0x7E0022, x);
    f.wram8(0x7E03F8, 0x05);
    if (more) more(f);
  };
}

TEST(Flute, TheTuneHoldsTheItemFor128Frames) {
  GameFixture fx;
  build(fx);
  const Prep playing = [](GameFixture &f) {
    f.wram8(0x7E003A, 0x40);
    f.wram8(0x7E03F0, 0x02);
    f.wram8(0x7E1FF0, 1);
  };
  native_call(fx, kFlute, playing);
  fx.expect_wram_changes({{0x7E03F0, 0x01}});
  expect_same_as_interpreter(fx, kFlute, playing);
  // The last frame of the tune frees the item and a press starts the next one.
  const Prep last = [](GameFixture &f) {
    f.wram8(0x7E003A, 0x40);
    f.wram8(0x7E03F0, 0x01);
    f.wram8(0x7E1FF0, 1);
    f.wram8(0x7E001B, 1);
  };
  native_call(fx, kFlute, last);
  fx.expect_wram_changes({{0x7E03F0, 0x80},
                          {0x7E1FF2, 0x13},
                          {callee_log::kCount, 2},
                          {callee_log::kIds, kYPress},
                          {callee_log::kIds + 1, kSound2}});
  expect_same_as_interpreter(fx, kFlute, last);
}

TEST(Flute, WeathervaneBoxAndTheBird) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    Prep set_up;
    uint8_t spawn;  // 0 none
  };
  const Case cases[] = {
      {"bird", flute_press(3, 0x0018, 0x0770, 0x01D0), kBird},
      {"vane at the low corner", flute_press(2, 0x0018, 0x0760, 0x01CF), kWeathervane},
      {"vane at the high corner", flute_press(2, 0x0018, 0x07DF, 0x022F), kWeathervane},
      {"Y at $07E0", flute_press(2, 0x0018, 0x07E0, 0x0200), 0},
      {"X at $0230", flute_press(2, 0x0018, 0x0770, 0x0230), 0},
      {"Y below", flute_press(2, 0x0018, 0x075F, 0x0200), 0},
      {"X below", flute_press(2, 0x0018, 0x0770, 0x01CE), 0},
      {"area high byte", flute_press(2, 0x0118, 0x0770, 0x0200), 0},
      {"other area", flute_press(2, 0x0019, 0x0770, 0x0200), 0},
      {"second world", flute_press(3, 0x0058, 0x0770, 0x0200), 0},
      {"indoors", flute_press(3, 0x0018, 0x0770, 0x0200, [](GameFixture &f) { f.wram8(0x7E001B, 1); }), 0},
      {"module $0B", flute_press(3, 0x0018, 0x0770, 0x0200, [](GameFixture &f) { f.wram8(0x7E0010, 0x0B); }), 0},
      {"bird in slot 0", flute_press(3, 0x0018, 0x0770, 0x0200, [](GameFixture &f) { f.wram8(0x7E0C4A, 0x27); }), 0},
      {"bird in slot 5 unseen", flute_press(3, 0x0018, 0x0770, 0x0200, [](GameFixture &f) { f.wram8(0x7E0C4F, 0x27); }), kBird},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    native_call(fx, kFlute, c.set_up);
    std::vector<uint8_t> calls = {kYPress, kSound2};
    if (c.spawn) calls.push_back(c.spawn);
    EXPECT_EQ(callee_log::logged(fx), calls);
    EXPECT_EQ(fx.wram8(0x7E03F0), 0x80);
    EXPECT_EQ(fx.wram8(0x7E1FF2), 0x13);
    EXPECT_EQ(fx.wram8(0x7E0011), c.spawn == kWeathervane ? 0x2D : 0x00);
    EXPECT_EQ(fx.wram8(0x7E03F8), c.spawn == kBird ? 0x00 : 0x05);
    if (c.spawn) {
      EXPECT_EQ(fx.wram8(0x7E1FF4), c.spawn == kBird ? 0x27 : 0x37);
      EXPECT_EQ(fx.wram8(0x7E1FF5), c.spawn == kBird ? 0x04 : 0x00);
    }
    EXPECT_EQ(fx.cpu().m, 1) << "8-bit accumulator on return";
    expect_same_as_interpreter(fx, kFlute, c.set_up);
  }
}

TEST(DuckCall, CallsTheBirdWithoutTests) {
  GameFixture fx;
  build(fx);
  const Prep s = [](GameFixture &f) {
    f.cpu().DB = 0x7E;
    f.wram8(0x7E001B, 1);
    f.wram8(0x7E0C4A, 0x27);
    f.wram8(0x7E03F0, 0x33);
  };
  native_call(fx, kDuck, s, kM1X1, GameFixture::Via::Jsl);
  fx.expect_wram_changes({{0x7E1FF2, 0x13},
                          {0x7E1FF4, 0x27},
                          {0x7E1FF5, 0x04},
                          {0x7E1FFA, 0x07},
                          {callee_log::kCount, 2},
                          {callee_log::kIds, kSound2},
                          {callee_log::kIds + 1, kBird}});
  EXPECT_EQ(fx.cpu().DB, 0x7E);
  const Prep in_bank = [&](GameFixture &f) {
    s(f);
    f.cpu().DB = 0x7E;
  };
  EXPECT_EQ(fx.compare_with_interpreter(kDuck, kM1X1, in_bank, GameFixture::Via::Jsl), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

}  // namespace
