// Lifting, carrying and throwing: the start of a lift (an object already
// marked by its own code, a heavy liftable, a liftable tile turned into a
// terrain sprite by its kind code), the light and heavy lift animations with
// the heavy object taken at step 6, the carry countdown, the throw pose, the
// release of an A action and the reset of every carry byte; frame by frame
// natively and against the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int Ruza_ItemReset_FromOverworldThings_M1X0(CpuState *cpu);
int Ruza_ItemReset_FromOverworldThings_M1X1(CpuState *cpu);
int Ruza_PerformThrow_M1X1(CpuState *cpu);
int Ruza_APress_LiftCarryThrow_M1X1(CpuState *cpu);
int Ruza_HandleToss_M1X0(CpuState *cpu);
int Ruza_HandleToss_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kReset = 0x07B107, kThrow = 0x07B11C, kCarry = 0x07B1CA, kToss = 0x07B5D6;

const DispatchEntry kRows[] = {
    {kReset,
     {nullptr, nullptr, Ruza_ItemReset_FromOverworldThings_M1X0,
      Ruza_ItemReset_FromOverworldThings_M1X1},
     0},
    {kThrow, {nullptr, nullptr, nullptr, Ruza_PerformThrow_M1X1}, 0},
    {kCarry, {nullptr, nullptr, nullptr, Ruza_APress_LiftCarryThrow_M1X1}, 0},
    {kToss, {nullptr, nullptr, Ruza_HandleToss_M1X0, Ruza_HandleToss_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:B107-$07:B280 with invented tables: lift timers 5, 4, 3, 2 then 6s;
// kind codes $11-$18 with $13 again at index 8; heavy timers and poses.
const char *kSource = R"(
reset:  STZ $030A
        STZ $3B
        STZ $0308
        STZ $0309
        STZ $0376
        LDA $50
        AND #$FE
        STA $50
        RTL
throw:  LDA $0314
        ORA $02EC
        BNE lifted
        JSR $9D84
        STZ $3B
        LDX #$0F
slot:   LDA $0DD0,X
        BEQ free
        DEX
        BPL slot
        JMP $B280
free:   LDA $0368
        CMP #$05
        BEQ heavy
        CMP #$06
        BEQ heavy
        LDA $1B
        BEQ outdoors
        JSL $01D9EC
        BRA kind
outdoors: JSL $1BBF9D
kind:   LDX #$08
find:   CMP $B1AD,X
        BEQ found
        DEX
        BPL find
        JMP $B280
found:  LDA #$01
        STA $0314
        TXA
        JSL $06814B
        ASL $F6
        LSR $F6
lifted: LDA #$00
        BRA step
heavy:  LDA #$01
step:   STA $0300
        STZ $3A
        LDA $B199
        STA $030B
        LDA #$01
        STA $0309
        LDA #$80
        STA $0308
        STZ $030A
        LDA #$0C
        STA $5E
        STZ $2E
        LDA $67
        AND #$F0
        STA $67
        LDA #$01
        TSB $50
tret:   RTS
tables: .db $05,$04,$03,$02,$06,$06,$06,$06,$06,$06,$06,$06,$06,$06,$06,$06,$06,$06,$06,$06
kinds:  .db $11,$12,$13,$14,$15,$16,$17,$18,$13
htimer: .db $00,$00,$02,$03,$04,$05,$06,$07,$08,$09
hpose:  .db $00,$00,$0A,$0B,$0C,$0D,$0E,$0F,$10,$11
carry:  LDA $0308
        BEQ tret
        LDA $0309
        AND #$02
        BEQ halt
        LDA $030B
        CMP #$05
        BCC halt
        LDA $B19C
        STA $030B
halt:   LDA $0309
        BEQ lifting
        JSR $AE65
lifting: LDA $0309
        AND #$01
        BEQ count
        STZ $2E
        STZ $2D
        LDA $67
        AND #$F0
        STA $67
count:  DEC $030B
        BNE ret
        LDA $0309
        AND #$02
        BEQ lift
        STZ $0308
        STZ $0048
        STZ $5E
        LDA $5D
        CMP #$18
        BNE end
        STZ $5D
        BRA end
lift:   LDA $0300
        BNE hstep
        LDA $030A
        INC A
        TAX
        LDA $B199,X
        STA $030B
        STX $030A
        CPX #$03
        BNE ret
        BRA end
hstep:  INC A
        CMP #$09
        BEQ end
        STA $0300
        TAX
        LDA $B1B6,X
        STA $030B
        LDA $B1C0,X
        STA $030A
        CPX #$06
        BNE ret
        STZ $0B9C
        LDA $1B
        BEQ ow
        JSL $01D9EC
        BRA got
ow:     JSL $1BBF9D
got:    AND #$0F
        CLC
        ADC #$01
        PHA
        LDA #$18
        STA $5D
        LDA #$01
        STA $0314
        PLA
        JSL $06814B
        ASL $F6
        LSR $F6
        BRA ret
end:    STZ $0309
        LDA $50
        AND #$FE
        STA $50
ret:    RTS
)";

// $07:B5D6-$07:B608.
const char *kTossSource = R"(
        LDA $3B
        AND #$80
        BEQ no
        LDA $F6
        AND #$80
        BEQ no
        LDA $0309
        AND #$01
        BNE no
        STZ $030D
        STZ $030E
        STZ $030A
        STZ $3B
        LDA $50
        AND #$FE
        STA $50
        LDA $0305
        CMP #$01
        BNE done
        STZ $1E
        STZ $1F
done:   SEC
        RTS
no:     CLC
        RTS
)";

enum : uint8_t { kIdResetSword = 1, kIdDungeonTile, kIdOverworldTile, kIdSpawn, kIdHalt };
// The kind codes the tile stand-ins return, and the kind the spawner got.
constexpr uint32_t kDungeonCode = 0x7E1F60, kOverworldCode = 0x7E1F61, kSpawnedKind = 0x7E1F70;

// A stand-in that loads a result into A after its log entry.
std::string returning(uint8_t id, const char *load) {
  std::string s = callee_log::stub(id, Ret::Rtl);
  s.insert(s.rfind("RTL"), std::string(load) + "\n");
  return s;
}

class LiftCarryThrow : public ::testing::Test {
 protected:
  void SetUp() override {
    using callee_log::stub;
    fx_.code(kReset, kSource);
    fx_.code(kToss, kTossSource);
    fx_.code(0x079D84, stub(kIdResetSword, Ret::Rts));
    fx_.code(0x01D9EC, returning(kIdDungeonTile, "LDA $1F60"));
    fx_.code(0x1BBF9D, returning(kIdOverworldTile, "LDA $1F61"));
    fx_.code(0x06814B, stub(kIdSpawn, Ret::Rtl, "STA $1F70\n"));
    fx_.code(0x07AE65, stub(kIdHalt, Ret::Rts));
    fx_.start(kRows, kRowCount);
  }
  struct Lift {
    uint8_t marked = 0, ancilla = 0, busy_slots = 0, heavy_class = 0, indoors = 0;
    uint8_t dungeon_code = 0x12, overworld_code = 0x15;
  };
  static void set(GameFixture &f, const Lift &l) {
    f.cpu().DB = 0x07;
    f.wram8(0x7E0314, l.marked);
    f.wram8(0x7E02EC, l.ancilla);
    for (uint8_t i = 0; i < 16; i++) f.wram8(0x7E0DD0 + i, i < 16 - l.busy_slots ? 0 : 9);
    f.wram8(0x7E0368, l.heavy_class);
    f.wram8(0x7E001B, l.indoors);
    f.wram8(kDungeonCode, l.dungeon_code);
    f.wram8(kOverworldCode, l.overworld_code);
    f.wram8(0x7E003A, 0x44);
    f.wram8(0x7E003B, 0x80);
    f.wram8(0x7E00F6, 0xC0);
    f.wram8(0x7E0067, 0x3F);
    f.wram8(0x7E0050, 0x80);
    f.wram8(0x7E002E, 0x03);
    f.wram8(0x7E002D, 0x02);
    f.wram8(0x7E0300, 0x07);
    f.wram8(0x7E005D, 0x00);
    f.wram8(0x7E0B9C, 0x05);
    f.wram8(0x7E0048, 0x01);
  }
  // The frame of the start: the start, then the per-frame routine.
  void start_lift(const Lift &l) {
    fx_.start(kRows, kRowCount);
    set(fx_, l);
    fx_.call(kThrow, kM1X1);
    fx_.call(kCarry, kM1X1);
  }
  uint8_t at(uint32_t a) const { return fx_.wram8(a); }
  GameFixture fx_;
};

TEST_F(LiftCarryThrow, AssembledLayoutMeetsTheFixedAddresses) {
  Asm816 a(kReset);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("throw"), kThrow);
  EXPECT_EQ(a.label("tret"), 0x07B198u);
  EXPECT_EQ(a.label("tables"), 0x07B199u);
  EXPECT_EQ(a.label("kinds"), 0x07B1ADu);
  EXPECT_EQ(a.label("htimer"), 0x07B1B6u);
  EXPECT_EQ(a.label("hpose"), 0x07B1C0u);
  EXPECT_EQ(a.label("carry"), kCarry);
  EXPECT_EQ(a.label("ret"), 0x07B280u);
  Asm816 t(kToss);
  ASSERT_TRUE(t.assemble(kTossSource) && t.finish()) << t.error();
  EXPECT_EQ(t.label("done"), 0x07B605u);
  EXPECT_EQ(t.pc(), 0x07B609u);
}

// How a lift starts: what is called, the kind handed to the spawner, and
// whether the lift state is set up.
TEST_F(LiftCarryThrow, StartChoosesWhatIsLifted) {
  const struct {
    Lift l;
    std::vector<uint8_t> calls;
    int kind;  // -1: no spawn
    bool starts;
    uint8_t anim_state, latch;
  } cases[] = {
      // Marked by a sprite's or an ancilla's own code: lifted at once.
      {{1, 0, 0, 5, 1}, {}, -1, true, 0x00, 0x80},
      {{0, 2, 16, 0, 0}, {}, -1, true, 0x00, 0x80},
      // No free sprite slot.
      {{0, 0, 16, 0, 1}, {kIdResetSword}, -1, false, 0x07, 0x00},
      // Heavy liftables wait for step 6.
      {{0, 0, 15, 5, 1}, {kIdResetSword}, -1, true, 0x01, 0x00},
      {{0, 0, 0, 6, 0}, {kIdResetSword}, -1, true, 0x01, 0x00},
      // Tiles: the kind is the matching index, the highest of two.
      {{0, 0, 0, 4, 1, 0x12}, {kIdResetSword, kIdDungeonTile, kIdSpawn}, 1, true, 0x00, 0x00},
      {{0, 0, 0, 0, 0, 0x12, 0x13},
       {kIdResetSword, kIdOverworldTile, kIdSpawn},
       8,
       true,
       0x00,
       0x00},
      {{0, 0, 0, 0, 0, 0x12, 0x11},
       {kIdResetSword, kIdOverworldTile, kIdSpawn},
       0,
       true,
       0x00,
       0x00},
      // An unknown code: the tile routine ran, nothing more.
      {{0, 0, 0, 0, 1, 0x99}, {kIdResetSword, kIdDungeonTile}, -1, false, 0x07, 0x00},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << int(c.l.marked) << " " << int(c.l.ancilla) << " " << int(c.l.busy_slots) << " "
                 << int(c.l.heavy_class) << " " << int(c.l.indoors));
    fx_.start(kRows, kRowCount);
    set(fx_, c.l);
    fx_.call(kThrow, kM1X1);
    EXPECT_EQ(callee_log::logged(fx_), c.calls);
    if (c.kind >= 0) {
      EXPECT_EQ(at(kSpawnedKind), c.kind);
      EXPECT_EQ(at(0x7E0314), 0x01);
      EXPECT_EQ(at(0x7E00F6), 0x40);
    } else {
      EXPECT_EQ(at(0x7E00F6), 0xC0);
    }
    EXPECT_EQ(at(0x7E0300), c.anim_state);
    EXPECT_EQ(at(0x7E003B), c.latch);
    EXPECT_EQ(at(0x7E0308), c.starts ? 0x80 : 0x00);
    EXPECT_EQ(at(0x7E0309), c.starts ? 0x01 : 0x00);
    EXPECT_EQ(at(0x7E030B), c.starts ? 0x05 : 0x00);
    EXPECT_EQ(at(0x7E003A), c.starts ? 0x00 : 0x44);
    EXPECT_EQ(at(0x7E005E), c.starts ? 0x0C : 0x00);
    EXPECT_EQ(at(0x7E0067), c.starts ? 0x30 : 0x3F);
    EXPECT_EQ(at(0x7E0050), c.starts ? 0x81 : 0x80);
    EXPECT_EQ(at(0x7E002E), c.starts ? 0x00 : 0x03);
    const Lift l = c.l;
    EXPECT_EQ(fx_.compare_with_interpreter(kThrow, kM1X1, [l](GameFixture &f) { set(f, l); }), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// A light lift: pose 0 for five frames counted from the start, then poses
// 1, 2 and 3 with the countdowns 4, 3 and 2; the lift ends as pose 3 begins.
TEST_F(LiftCarryThrow, LightLiftStepsThroughItsPoses) {
  start_lift(Lift{1});
  EXPECT_EQ(at(0x7E030B), 0x04);
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdHalt}));
  const struct {
    int frames;
    uint8_t pose, countdown, lift;
  } steps[] = {{4, 1, 4, 1}, {4, 2, 3, 1}, {3, 3, 2, 0}};
  for (const auto &s : steps) {
    for (int i = 0; i < s.frames; i++) {
      fx_.wram8(0x7E002E, 0x09);
      fx_.call(kCarry, kM1X1);
    }
    EXPECT_EQ(at(0x7E030A), s.pose);
    EXPECT_EQ(at(0x7E030B), s.countdown);
    EXPECT_EQ(at(0x7E0309), s.lift);
  }
  EXPECT_EQ(at(0x7E0050), 0x80);
  EXPECT_EQ(at(0x7E0308), 0x80);
  // While carrying the player is not held: no halt, the anim step stays.
  fx_.wram8(0x7E1F00, 0);
  fx_.wram8(0x7E002E, 0x09);
  fx_.call(kCarry, kM1X1);
  EXPECT_EQ(callee_log::logged(fx_), std::vector<uint8_t>{});
  EXPECT_EQ(at(0x7E002E), 0x09);
  // The carry countdown runs out: the pose counts on with the table.
  fx_.call(kCarry, kM1X1);
  EXPECT_EQ(at(0x7E030A), 0x04);
  EXPECT_EQ(at(0x7E030B), 0x06);
}

// A heavy lift takes its object at step 6 and ends after step 8.
TEST_F(LiftCarryThrow, HeavyLiftTakesTheObjectAtStepSix) {
  Lift l;
  l.heavy_class = 5;
  l.indoors = 1;
  l.dungeon_code = 0x7A;
  start_lift(l);
  for (int i = 0; i < 4; i++) fx_.call(kCarry, kM1X1);
  EXPECT_EQ(at(0x7E0300), 0x02);
  EXPECT_EQ(at(0x7E030A), 0x0A);
  EXPECT_EQ(at(0x7E030B), 0x02);
  // Steps 3 to 5 last 3, 4 and 5 frames (timers 3, 4, 5 counted down to 0).
  for (int i = 0; i < 2 + 3 + 4 + 5 - 1; i++) fx_.call(kCarry, kM1X1);
  EXPECT_EQ(at(0x7E0300), 0x05);
  EXPECT_EQ(at(0x7E005D), 0x00);
  EXPECT_EQ(at(0x7E0B9C), 0x05);
  fx_.call(kCarry, kM1X1);
  EXPECT_EQ(at(0x7E0300), 0x06);
  EXPECT_EQ(at(0x7E030A), 0x0E);
  EXPECT_EQ(at(0x7E005D), 0x18);
  EXPECT_EQ(at(0x7E0314), 0x01);
  EXPECT_EQ(at(0x7E0B9C), 0x00);
  EXPECT_EQ(at(kSpawnedKind), 0x0B);  // ($7A AND $0F) + 1
  EXPECT_EQ(at(0x7E00F6), 0x40);
  for (int i = 0; i < 6 + 7 + 8 - 1; i++) fx_.call(kCarry, kM1X1);
  EXPECT_EQ(at(0x7E0300), 0x08);
  EXPECT_EQ(at(0x7E0309), 0x01);
  fx_.call(kCarry, kM1X1);
  EXPECT_EQ(at(0x7E0300), 0x08);
  EXPECT_EQ(at(0x7E0309), 0x00);
  EXPECT_EQ(at(0x7E0050), 0x80);
  EXPECT_EQ(at(0x7E030B), 0x00);
  // Carrying after a heavy lift: the countdown restarts from 0 (256 frames).
  fx_.call(kCarry, kM1X1);
  EXPECT_EQ(at(0x7E030B), 0xFF);
}

// The throw pose: the countdown is cut to the byte at $07:B19C while it is 5
// or more; when it runs out the carry ends, and the big-rock state too.
TEST_F(LiftCarryThrow, ThrowPoseEndsTheCarry) {
  const struct {
    uint8_t countdown, state;
    int frames;
  } cases[] = {{0x30, 0x18, 2}, {0x05, 0x00, 2}, {0x04, 0x18, 4}, {0x01, 0x11, 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.countdown) << " " << int(c.state));
    const auto set_up = [&c](GameFixture &f) {
      f.cpu().DB = 0x07;
      f.wram8(0x7E0308, 0x80);
      f.wram8(0x7E0309, 0x02);
      f.wram8(0x7E030B, c.countdown);
      f.wram8(0x7E005D, c.state);
      f.wram8(0x7E005E, 0x0C);
      f.wram8(0x7E0048, 0x02);
      f.wram8(0x7E0050, 0x81);
      f.wram8(0x7E002E, 0x05);
    };
    fx_.start(kRows, kRowCount);
    set_up(fx_);
    for (int i = 1; i < c.frames; i++) {
      fx_.call(kCarry, kM1X1);
      EXPECT_EQ(at(0x7E0308), 0x80);
    }
    fx_.call(kCarry, kM1X1);
    EXPECT_EQ(at(0x7E0308), 0x00);
    EXPECT_EQ(at(0x7E0309), 0x00);
    EXPECT_EQ(at(0x7E0048), 0x00);
    EXPECT_EQ(at(0x7E005E), 0x00);
    EXPECT_EQ(at(0x7E005D), c.state == 0x18 ? 0x00 : c.state);
    EXPECT_EQ(at(0x7E0050), 0x80);
    EXPECT_EQ(at(0x7E002E), 0x05);  // a throw does not hold the anim step
    EXPECT_EQ(fx_.compare_with_interpreter(kCarry, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
  // Nothing carried: nothing happens.
  fx_.start(kRows, kRowCount);
  fx_.cpu().DB = 0x07;
  fx_.wram8(0x7E0309, 0x02);
  fx_.wram8(0x7E030B, 0x01);
  fx_.call(kCarry, kM1X1);
  fx_.expect_wram_changes({});
}

TEST_F(LiftCarryThrow, TossReleasesAnAActionHoldingTheButton) {
  const struct {
    uint8_t latch, fresh, lift, r305;
    bool released;
  } cases[] = {
      {0x80, 0x80, 0x00, 0x00, true},  {0x80, 0x80, 0x02, 0x01, true},
      {0x7F, 0x80, 0x00, 0x00, false}, {0x80, 0x40, 0x00, 0x00, false},
      {0x80, 0x80, 0x01, 0x00, false}, {0x80, 0x80, 0x03, 0x01, false},
  };
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << int(c.latch) << " " << int(c.fresh) << " "
                                      << int(c.lift) << " " << int(c.r305) << " w" << w);
      const auto set_up = [&c](GameFixture &f) {
        f.cpu().DB = 0x07;
        f.wram8(0x7E003B, c.latch);
        f.wram8(0x7E00F6, c.fresh);
        f.wram8(0x7E0309, c.lift);
        f.wram8(0x7E0305, c.r305);
        for (uint32_t a : {0x7E030Au, 0x7E030Du, 0x7E030Eu, 0x7E001Eu, 0x7E001Fu}) f.wram8(a, 0x11);
        f.wram8(0x7E0050, 0x03);
      };
      fx_.start(kRows, kRowCount);
      fx_.set_width(w);
      set_up(fx_);
      fx_.call(kToss, w);
      EXPECT_EQ(fx_.cpu().c, c.released ? 1 : 0);
      std::vector<std::pair<uint32_t, uint8_t>> want;
      if (c.released) {
        if (c.r305 == 1) want = {{0x7E001E, 0x00}, {0x7E001F, 0x00}};
        for (auto p : std::vector<std::pair<uint32_t, uint8_t>>{{0x7E003B, 0x00},
                                                                {0x7E0050, 0x02},
                                                                {0x7E030A, 0x00},
                                                                {0x7E030D, 0x00},
                                                                {0x7E030E, 0x00}})
          want.push_back(p);
      }
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.compare_with_interpreter(kToss, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

TEST_F(LiftCarryThrow, ResetReturnsEveryCarryByteToIdle) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    const auto set_up = [](GameFixture &f) {
      for (uint32_t a : {0x7E030Au, 0x7E003Bu, 0x7E0308u, 0x7E0309u, 0x7E0376u, 0x7E0300u,
                         0x7E030Bu, 0x7E0314u, 0x7E005Du})
        f.wram8(a, 0x18);
      f.wram8(0x7E0050, 0x81);
      f.cpu().DB = 0x7E;
    };
    fx_.start(kRows, kRowCount);
    fx_.set_width(w);
    set_up(fx_);
    fx_.call(kReset, w, GameFixture::Via::Jsl);
    fx_.expect_wram_changes({{0x7E003B, 0x00},
                             {0x7E0050, 0x80},
                             {0x7E0308, 0x00},
                             {0x7E0309, 0x00},
                             {0x7E030A, 0x00},
                             {0x7E0376, 0x00}});
    EXPECT_EQ(fx_.compare_with_interpreter(kReset, w, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// The per-frame routine in each of its states against the interpreter.
TEST_F(LiftCarryThrow, CarryFramesMatchTheInterpreter) {
  for (uint8_t lift : {0x00, 0x01, 0x02, 0x03}) {
    for (uint8_t anim : {0x00, 0x05, 0x08}) {
      for (uint8_t countdown : {0x01, 0x02, 0x07}) {
        for (uint8_t pose : {0x02, 0xFF}) {
          const auto set_up = [=](GameFixture &f) {
            f.cpu().DB = 0x07;
            f.wram8(0x7E0308, 0x80);
            f.wram8(0x7E0309, lift);
            f.wram8(0x7E0300, anim);
            f.wram8(0x7E030B, countdown);
            f.wram8(0x7E030A, pose);
            f.wram8(0x7E001B, pose & 1);
            f.wram8(0x7E005D, 0x18);
            f.wram8(kDungeonCode, 0x2C);
          };
          EXPECT_EQ(fx_.compare_with_interpreter(kCarry, kM1X1, set_up), "");
          EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
        }
      }
    }
  }
}

}  // namespace
