// The state routines of the Stonehead, Slugbomb and Wispet and the two bank
// $1D stubs: natively and against the interpreter running the same
// instructions, with stand-ins for movement, tile collision, aiming, the
// random number and the bomb spawn.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int Sprite_09_GiantDizuzov_M0X1(CpuState *cpu);
int Sprite_09_GiantDizuzov_M1X1(CpuState *cpu);
int Sprite_01_Vulture_bounce_M1X1(CpuState *cpu);
int bank_06_9506_M1X1(CpuState *cpu);
int bank_06_9559_M1X1(CpuState *cpu);
int bank_06_958F_M1X1(CpuState *cpu);
int bank_06_961B_M1X1(CpuState *cpu);
int bank_06_964F_M1X1(CpuState *cpu);
int Slugbomb_DropBomb_M1X1(CpuState *cpu);
int bank_06_971F_M1X1(CpuState *cpu);
int bank_06_9741_M1X1(CpuState *cpu);
int Wispet_Draw_M0X1(CpuState *cpu);
int Wispet_Draw_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;

constexpr uint32_t kStart = 0x069506, kWalk = 0x069559, kHeld = 0x06958F, kWait = 0x06961B,
                   kMove = 0x06964F, kDrop = 0x069673, kPick = 0x06971F, kWeave = 0x069741;
enum : uint8_t { kIdMove = 1, kIdTiles, kIdFace, kIdBelow, kIdPlace, kIdBomb, kIdMain1, kIdMain2 };

#define ONLY(Name) {nullptr, nullptr, nullptr, Name##_M1X1}
const DispatchEntry kRows[] = {
    {0x069469, {nullptr, Sprite_09_GiantDizuzov_M0X1, nullptr, Sprite_09_GiantDizuzov_M1X1}, 0},
    {0x069473, ONLY(Sprite_01_Vulture_bounce), 0},
    {kStart, ONLY(bank_06_9506), 0},
    {kWalk, ONLY(bank_06_9559), 0},
    {kHeld, ONLY(bank_06_958F), 0},
    {kWait, ONLY(bank_06_961B), 0},
    {kMove, ONLY(bank_06_964F), 0},
    {kDrop, ONLY(Slugbomb_DropBomb), 0},
    {kPick, ONLY(bank_06_971F), 0},
    {kWeave, ONLY(bank_06_9741), 0},
    {0x069786, {nullptr, Wispet_Draw_M0X1, nullptr, Wispet_Draw_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kStonehead = R"(
        .db $10, $F0, $00, $00, $F8, $08
start:  LDA $0DF0,X
        BNE sdone
        ASL $0E40,X
        LSR $0E40,X
        LDA $0CAA,X
        AND #$FB
        STA $0CAA,X
        LDA $0E60,X
        AND #$BF
        STA $0E60,X
        INC $0D80,X
        JSL $0DBA71
        AND #$1F
        ADC #$20
        STA $0DF0,X
        INC $0DA0,X
        LDA $0DA0,X
        CMP #$04
        BNE srand
        STZ $0DA0,X
        JSR $EAA4
        TYA
        BRA sset
srand:  JSL $0DBA71
        AND #$03
sset:   STA $0DE0,X
        TAY
        LDA $9500,Y
        STA $0D50,X
        LDA $9502,Y
        STA $0D40,X
sdone:  RTS
walk:   LDA $0DF0,X
        BNE wgo
        STZ $0D80,X
        LDA #$20
        STA $0DF0,X
        RTS
wgo:    JSR $E92C
        JSR $E4AB
        LDA $0E70,X
        BEQ wstep
        LDA $0DE0,X
        EOR #$01
        BRA sset
wstep:  INC $0E80,X
        LDA $0E80,X
        LSR A
        LSR A
        AND #$01
        STA $00
        LDA $0DE0,X
        ASL A
        ORA $00
        STA $0D90,X
        RTS
held:   LDA $0E40,X
        ORA #$80
        STA $0E40,X
        LDA $0CAA,X
        ORA #$04
        STA $0CAA,X
        LDA $0E60,X
        ORA #$40
        STA $0E60,X
        LDA $1A
        AND #$01
        BNE hodd
        LDA $0E00,X
        BNE hnz
        STZ $0D80,X
        LDA #$10
        STA $0DF0,X
        RTS
hnz:    CMP #$20
        BNE hdone
        LDA #$40
        STA $0E10,X
hdone:  RTS
hodd:   INC $0E00,X
        RTS
)";
const char *kSlugbomb = R"(
        .db $0C, $F4, $00, $00, $F4, $0C
wait:   LDA $0DF0,X
        BNE check
        INC $0D80,X
        JSL $0DBA71
        AND #$1F
        ADC #$20
        STA $0DF0,X
        AND #$03
        STA $0DE0,X
speeds: TAY
        LDA $9615,Y
        STA $0D50,X
        LDA $9617,Y
        STA $0D40,X
        RTS
check:  CMP #$10
        BNE done
        JSL $0DBA71
        LSR A
        BCS done
        JMP $9673
move:   LDA $0DF0,X
        BNE mgo
        STZ $0D80,X
        LDA #$20
        STA $0DF0,X
mgo:    JSR $E92C
        JSR $E4AB
        LDA $0E70,X
        BEQ done
        LDA $0DE0,X
        EOR #$01
        STA $0DE0,X
        JMP speeds
done:   RTS
drop:   LDA #$4A
        LDY #$0B
        JSL $1DF65F
        BMI ddone
        JSL $09AE64
        JSL $06AD50
ddone:  RTS
)";
const char *kWispet = R"(
        .db $01, $FF, $02, $FE, $10, $F0, $18, $E8, $00, $00
pick:   LDA $0DF0,X
        BNE pdone
        INC $0D80,X
        JSL $0DBA71
        AND #$0C
        BNE prand
        JSR $EAE8
        TYA
        BRA pset
prand:  JSL $0DBA71
        AND #$01
pset:   STA $0EB0,X
pdone:  RTS
        .db $08, $F8
weave:  LDA $1A
        AND #$01
        BNE vert
        LDA $0EC0,X
        AND #$01
        CLC
        ADC $0FFF
        ADC $0FFF
        TAY
        LDA $0D50,X
        CLC
        ADC $9715,Y
        STA $0D50,X
        CMP $9719,Y
        BNE vert
        INC $0EC0,X
        STZ $0D80,X
        JSL $0DBA71
        AND #$1F
        ADC #$10
        STA $0DF0,X
vert:   LDY $0EB0,X
        LDA $973F,Y
        STA $0D40,X
        RTS
        .dw $FFFC, $0006
        .db $A0, $A2, $A4, $A6
draw:   JSR $E41E
        LDA $0E80,X
        LSR A
        LSR A
        LSR A
        AND #$03
        STA $06
        LDA $0DE0,X
        ASL A
        PHX
        TAX
        REP #$20
        LDA $00
        CLC
        ADC $977E,X
        STA ($90),Y
        AND #$0100
        STA $0E
        LDA $02
        CLC
        ADC #$0009
        INY
        STA ($90),Y
        CLC
        ADC #$0010
        CMP #$0100
        SEP #$20
        BCC dtile
        LDA #$F0
        STA ($90),Y
dtile:  LDX $06
        LDA $9782,X
        INY
        STA ($90),Y
        LDA $05
        AND #$F0
        ORA #$02
        INY
        STA ($90),Y
        LDA $0F
        STA ($92)
        PLX
        RTS
)";

class EnemyStates : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x069469, "JSL $1DD6F6\nRTS\n.db 0, 0, 0, 0, 0\nJSL $1DDC72\nRTS");
    fx_.code(0x069500, kStonehead);
    fx_.code(0x069615, kSlugbomb);
    fx_.code(0x069715, kWispet);
    fx_.code(0x06E92C, stub(kIdMove, Ret::Rts));
    fx_.code(0x06E4AB, stub(kIdTiles, Ret::Rts, "LDA $1F44\nSTA $0E70,X\n"));
    fx_.code(0x06EAA4, stub(kIdFace, Ret::Rts, "LDY $1F42\n"));
    fx_.code(0x06EAE8, stub(kIdBelow, Ret::Rts, "LDY $1F43\n"));
    // On screen ($7E:1F47 non-zero) the position is what the test left in
    // $00-$05; off screen the stand-in returns past its caller.
    fx_.code(0x06E41E, "SEP #$20\nLDA $1F47\nBEQ off\nLDY #$00\nRTS\noff: PLA\nPLA\nRTS");
    fx_.code(0x0DBA71, "LDA $7E1F41\nLSR A\nLDA $7E1F40\nRTL");
    fx_.code(0x1DF65F, "STA $7E1F46\nLDY $1F45\nRTL");
    fx_.code(0x09AE64, stub(kIdPlace, Ret::Rtl));
    fx_.code(0x06AD50, stub(kIdBomb, Ret::Rtl));
    fx_.code(0x1DD6F6, stub(kIdMain1, Ret::Rtl));
    fx_.code(0x1DDC72, stub(kIdMain2, Ret::Rtl));
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

// One set-up of a slot (slot 6) and its neighbours' answers.
struct SlotSetup {
  uint8_t timer, count, random, carry, wall, frame, e00, world, speed, weave;
};

void apply(GameFixture &f, const SlotSetup &s) {
  f.cpu().DB = 0x06;
  f.cpu().X = 6;
  f.wram8(0x7E0DF6, s.timer);
  f.wram8(0x7E0DA6, s.count);
  f.wram8(0x7E0E06, s.e00);
  f.wram8(0x7E0E46, 0xC3);
  f.wram8(0x7E0CB0, 0x0F);
  f.wram8(0x7E0E66, 0x7F);
  f.wram8(0x7E0DE6, 0x02);
  f.wram8(0x7E0E86, 0x07);
  f.wram8(0x7E0D56, s.speed);
  f.wram8(0x7E0EC6, s.weave);
  f.wram8(0x7E0EB6, 0x01);
  f.wram8(0x7E0D86, 0x02);
  f.wram8(0x7E001A, s.frame);
  f.wram8(0x7E0FFF, s.world);
  f.wram8(0x7E1F40, s.random);
  f.wram8(0x7E1F41, s.carry);
  f.wram8(0x7E1F42, 0x01);
  f.wram8(0x7E1F43, 0x01);
  f.wram8(0x7E1F44, s.wall);
  f.wram8(0x7E1F45, s.random & 0x80 ? 0xFF : 0x03);
}

TEST_F(EnemyStates, EveryRoutineMatchesTheInterpreter) {
  const SlotSetup setups[] = {
      {0x00, 0x03, 0x5E, 1, 0, 0, 0x00, 0, 0x0E, 0},
      {0x00, 0x07, 0x3D, 0, 1, 1, 0x20, 1, 0xEA, 1},
      {0x00, 0xFF, 0xC2, 1, 1, 2, 0x20, 0, 0x0F, 0},
      {0x10, 0x00, 0x82, 0, 0, 0, 0x05, 1, 0xE9, 1},
      {0x10, 0x00, 0x40, 1, 1, 3, 0x00, 1, 0x00, 0},
      {0x05, 0x03, 0x33, 0, 0, 0, 0x00, 0, 0x17, 1},
  };
  const uint32_t entries[] = {0x069469, 0x069473, kStart, kWalk, kHeld,
                              kWait,    kMove,    kDrop,  kPick, kWeave};
  for (uint32_t entry : entries) {
    for (const SlotSetup &s : setups) {
      SCOPED_TRACE(testing::Message() << std::hex << "entry " << entry << " timer " << int(s.timer)
                                      << " random " << int(s.random));
      const auto set_up = [s](GameFixture &f) { apply(f, s); };
      EXPECT_EQ(fx_.compare_with_interpreter(entry, kM1X1, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
  const auto set_up = [](GameFixture &f) { f.cpu().X = 3; };
  EXPECT_EQ(fx_.compare_with_interpreter(0x069469, kM0X1, set_up), "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

TEST_F(EnemyStates, StoneheadFacesThePlayerOnItsFourthWalk) {
  struct Case {
    uint8_t count, carry;
    uint8_t new_count, timer, direction;
  };
  // Random byte $5E: countdown $20 + $1E + carry; direction $5E AND 3 = 2.
  const Case cases[] = {{0x03, 0, 0x00, 0x3E, 0x01}, {0x03, 1, 0x00, 0x3F, 0x01},
                        {0x04, 0, 0x05, 0x3E, 0x02}, {0xFF, 1, 0x00, 0x3F, 0x02}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << int(c.count) << " carry " << int(c.carry));
    fx_.start(kRows, kRowCount);
    apply(fx_, {0x00, c.count, 0x5E, c.carry, 0, 0, 0, 0, 0, 0});
    fx_.wram8(0x7E1F42, 0x01);
    fx_.call(kStart, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E0DA6), c.new_count);
    EXPECT_EQ(fx_.wram8(0x7E0DF6), c.timer);
    EXPECT_EQ(fx_.wram8(0x7E0DE6), c.direction);
    EXPECT_EQ(fx_.wram8(0x7E0D86), 0x03);
    EXPECT_EQ(fx_.wram8(0x7E0E46), 0x43);  // bit 7 cleared
    EXPECT_EQ(fx_.wram8(0x7E0CB0), 0x0B);  // bit 2 cleared
    EXPECT_EQ(fx_.wram8(0x7E0E66), 0x3F);  // bit 6 cleared
    const uint8_t xs[] = {0x10, 0xF0, 0x00, 0x00}, ys[] = {0x00, 0x00, 0xF8, 0x08};
    EXPECT_EQ(fx_.wram8(0x7E0D56), xs[c.direction]);
    EXPECT_EQ(fx_.wram8(0x7E0D46), ys[c.direction]);
  }
}

TEST_F(EnemyStates, SlugbombDropsABombOnlyAtTenOnAnEvenRandom) {
  struct Case {
    uint8_t timer, random;
    std::vector<uint8_t> calls;
  };
  const Case cases[] = {{0x10, 0x02, {kIdPlace, kIdBomb}},
                        {0x10, 0x03, {}},
                        {0x11, 0x02, {}},
                        {0x10, 0x82, {}}};  // no free slot: nothing placed
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "timer " << int(c.timer) << " random " << int(c.random));
    fx_.start(kRows, kRowCount);
    apply(fx_, {c.timer, 0, c.random, 0, 0, 0, 0, 0, 0, 0});
    fx_.call(kWait, kM1X1);
    EXPECT_EQ(callee_log::logged(fx_), c.calls);
  }
}

TEST_F(EnemyStates, WalkingStoneheadStopsButMovingSlugbombMovesOnce) {
  fx_.start(kRows, kRowCount);
  apply(fx_, {0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  fx_.call(kWalk, kM1X1);
  EXPECT_TRUE(callee_log::logged(fx_).empty());
  EXPECT_EQ(fx_.wram8(0x7E0DF6), 0x20);
  EXPECT_EQ(fx_.wram8(0x7E0D86), 0x00);

  fx_.start(kRows, kRowCount);
  apply(fx_, {0x00, 0, 0, 0, 1, 0, 0, 0, 0, 0});
  fx_.call(kMove, kM1X1);
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdMove, kIdTiles}));
  EXPECT_EQ(fx_.wram8(0x7E0DF6), 0x20);
  EXPECT_EQ(fx_.wram8(0x7E0DE6), 0x03);  // wall: 2 becomes 3
  EXPECT_EQ(fx_.wram8(0x7E0D56), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0D46), 0x0C);
}

TEST_F(EnemyStates, WispetWeaveTurnsOnlyOnTheTableSpeed) {
  struct Case {
    uint8_t frame, world, weave, speed;
    uint8_t new_speed, new_weave, timer;
  };
  // i = (weave AND 1) + 2 * world: steps $01 $FF $02 $FE, turning speeds $10 $F0 $18 $E8.
  const Case cases[] = {{0, 0, 0, 0x0F, 0x10, 0x01, 0x10 + 0x13},
                        {0, 0, 1, 0xF1, 0xF0, 0x02, 0x10 + 0x13},
                        {0, 1, 0, 0x15, 0x17, 0x00, 0x07},
                        {1, 0, 0, 0x0F, 0x0F, 0x00, 0x07}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << int(c.frame) << " speed " << int(c.speed));
    fx_.start(kRows, kRowCount);
    apply(fx_, {0x07, 0, 0x33, 0, 0, c.frame, 0, c.world, c.speed, c.weave});
    fx_.call(kWeave, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E0D56), c.new_speed);
    EXPECT_EQ(fx_.wram8(0x7E0EC6), c.new_weave);
    EXPECT_EQ(fx_.wram8(0x7E0DF6), c.timer);
    EXPECT_EQ(fx_.wram8(0x7E0D46), 0xF8);  // Y speed of direction 1, on every frame
  }
}

struct DrawCase {
  uint16_t x, y;
  uint8_t counter, direction, attr;
};

void draw_set_up(GameFixture &f, const DrawCase &c, bool on_screen) {
  f.cpu().DB = 0x06;
  f.cpu().X = 4;
  f.wram8(0x7E1F47, on_screen);
  f.wram16(0x7E0000, c.x);
  f.wram16(0x7E0002, c.y);
  f.wram8(0x7E0005, c.attr);
  f.wram8(0x7E0E84, c.counter);
  f.wram8(0x7E0DE4, c.direction);
  f.wram16(0x7E0090, 0x0840);
  f.wram16(0x7E0092, 0x0A50);
}

TEST_F(EnemyStates, WispetDrawMatchesTheInterpreter) {
  const DrawCase cases[] = {{0x0010, 0x0040, 0x08, 0, 0x35},
                            {0x0102, 0x00E6, 0x18, 1, 0xC0},
                            {0x0003, 0x00E7, 0x10, 0, 0x0F},
                            {0xFFF0, 0xFFE7, 0x00, 1, 0x70}};
  for (GameWidth w : {kM0X1, kM1X1}) {
    for (const DrawCase &c : cases) {
      for (bool on_screen : {true, false}) {
        SCOPED_TRACE(testing::Message() << "width " << w << " x " << c.x << " y " << c.y);
        const auto set_up = [c, on_screen](GameFixture &f) { draw_set_up(f, c, on_screen); };
        EXPECT_EQ(fx_.compare_with_interpreter(0x069786, w, set_up), "");
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      }
    }
  }
}

TEST_F(EnemyStates, WispetDrawWritesOneSmallEntry) {
  struct Case {
    DrawCase in;
    uint8_t x, y, tile, attr, ext;
  };
  const Case cases[] = {
      {{0x0010, 0x0040, 0x08, 0, 0x35}, 0x0C, 0x49, 0xA2, 0x32, 0x00},
      {{0x00FC, 0x00E6, 0x18, 1, 0xC0}, 0x02, 0xEF, 0xA6, 0xC2, 0x01},  // X past 255: ninth bit
      {{0x0003, 0x00E7, 0x10, 0, 0x0F}, 0xFF, 0xF0, 0xA4, 0x02, 0x01},  // X -1, hidden (Y + 25 = $100)
  };
  for (GameWidth w : {kM0X1, kM1X1}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << "width " << w << " x " << c.in.x);
      fx_.start(kRows, kRowCount);
      draw_set_up(fx_, c.in, true);
      fx_.call(0x069786, w);
      EXPECT_EQ(fx_.wram8(0x7E0840), c.x);
      EXPECT_EQ(fx_.wram8(0x7E0841), c.y);
      EXPECT_EQ(fx_.wram8(0x7E0842), c.tile);
      EXPECT_EQ(fx_.wram8(0x7E0843), c.attr);
      EXPECT_EQ(fx_.wram8(0x7E0A50), c.ext);
      EXPECT_EQ(fx_.cpu().X, 4);
      EXPECT_EQ(fx_.cpu().m, 1);
    }
  }
  fx_.start(kRows, kRowCount);
  draw_set_up(fx_, cases[0].in, false);
  fx_.call(0x069786, kM1X1);
  EXPECT_TRUE(fx_.wram_changes().empty());
}

}  // namespace
