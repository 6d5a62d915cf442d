// The bow, the boomerang and the bombs: the press and the draw with its step
// timers, the shot with the archery counter, the arrow count and the refusal,
// the throw with its pose, cancels and end, the end of a Y-item use, and the
// bomb; frame by frame natively and against the interpreter running the same
// instructions, with logging stand-ins for the spawners and the halt.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int RuzaItem_Bow_M1X1(CpuState *cpu);
int RuzaItem_Boomerang_M1X1(CpuState *cpu);
int Ruza_ResetBoomerangYStuff_M1X0(CpuState *cpu);
int Ruza_ResetBoomerangYStuff_M1X1(CpuState *cpu);
int RuzaItem_Bombs_M1X1(CpuState *cpu);
int CheckYButtonPress_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kBow = 0x07A006, kBoomerang = 0x07A0BB, kReset = 0x07A11F, kBombs = 0x07A138;

const DispatchEntry kRows[] = {
    {kBow, {nullptr, nullptr, nullptr, RuzaItem_Bow_M1X1}, 0},
    {kBoomerang, {nullptr, nullptr, nullptr, RuzaItem_Boomerang_M1X1}, 0},
    {kReset, {nullptr, nullptr, Ruza_ResetBoomerangYStuff_M1X0, Ruza_ResetBoomerangYStuff_M1X1}, 0},
    {kBombs, {nullptr, nullptr, nullptr, RuzaItem_Bombs_M1X1}, 0},
    {0x07B073, {nullptr, nullptr, nullptr, CheckYButtonPress_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:A002-$07:A15A, with invented step timers 1, 2, 3 at $07:A003.
const char *kSource = R"(
ret:    RTS
timers: .db $01,$02,$03
bow:    LDA $3A
        AND #$40
        BNE binuse
        LDA $6C
        BNE ret
        JSR $B073
        BCC ret
        LDA $50
        ORA #$01
        STA $50
        LDA $A003
        STA $3D
        STZ $2E
        STZ $0300
        LDA #$10
        STA $0301
binuse: JSR $AE65
        LDA $67
        AND #$F0
        STA $67
        DEC $3D
        BPL ret
        LDA $0300
        INC A
        STA $0300
        TAX
        LDA $A003,X
        STA $3D
        CPX #$03
        BNE ret
        LDA $20
        STA $72
        LDA $21
        STA $73
        LDA $22
        STA $74
        LDA $23
        STA $75
        LDX $2F
        LDY #$02
        LDA #$09
        JSL $0990A4
        BCC bend
        LDA $0B99
        BEQ archery
        DEC $0B99
        LDA $7EF377
        CLC
        ADC #$02
        STA $7EF377
archery: LDA $0B9A
        BNE refuse
        LDA $7EF377
        BEQ refuse
        DEC A
        STA $7EF377
        BNE bend
        JSL $0DDB7F
        BRA bend
refuse: STZ $0C4A,X
        LDA #$3C
        JSR $8028
bend:   STZ $0300
        STZ $3D
        LDA $3A
        AND #$BF
        STA $3A
        LDA $50
        AND #$FE
        STA $50
        LDA $0301
        AND #$EF
        STA $0301
        LDA $3C
        CMP #$09
        BCC bret
        LDA #$09
        STA $3C
bret:   RTS
boom:   LDA $3A
        AND #$40
        BNE minuse
        LDA $6C
        BNE bret
        JSR $B073
        BCC bret
        LDA $035F
        BNE bret
        LDA #$00
        STA $2E
        STA $0300
        LDA #$80
        STA $0301
        LDA #$07
        STA $3D
        LDY #$00
        LDA #$05
        JSL $09820F
        LDA $3C
        CMP #$09
        BCS reset
        LDA $72
        BNE minuse
        LDA $F0
        AND #$0F
        STA $26
        BRA mflags
minuse: LDA $50
        ORA #$01
        STA $50
mflags: LDA $0301
        BEQ reset
        JSR $AE65
        LDA $67
        AND #$F0
        STA $67
        DEC $3D
        BPL mret
        LDA #$05
        STA $3D
        INC $0300
        LDA $0300
        CMP #$02
        BNE mret
reset:  LDA #$00
        STA $0301
        STA $0300
        STA $3D
        LDA $3A
        AND #$BF
        STA $3A
        BMI mret
        LDA $50
        AND #$FE
        STA $50
mret:   RTS
bombs:  LDA $6C
        BNE bombret
        LDA $7EF3CC
        CMP #$0D
        BEQ bombret
        JSR $B073
        BCC bombret
        LDA $3A
        AND #$BF
        STA $3A
        LDY #$01
        LDA #$07
        JSL $09811F
        STZ $0301
bombret: RTS
)";

const char *kCheckYSource = R"(
        BIT $3A
        BVS no
        LDA $46
        BNE no
        LDA $F4
        AND #$40
        BEQ no
        TSB $3A
        SEC
        RTS
no:     CLC
        RTS
)";

enum : uint8_t { kIdHalt = 1, kIdArrow, kIdHud, kIdSound, kIdBoomerang, kIdBomb };
// What the stand-ins hand back or record: the arrow spawner's carry and
// slot, the boomerang spawner's $72; the A, X and Y each spawner was given.
constexpr uint32_t kArrowCarry = 0x7E1F61, kArrowSlot = 0x7E1F62, kBoomerang72 = 0x7E1F63,
                   kGivenA = 0x7E1F70, kGivenX = 0x7E1F71, kGivenY = 0x7E1F72;

class BowBoomerangBombs : public ::testing::Test {
 protected:
  void SetUp() override {
    using callee_log::stub;
    fx_.code(0x07A002, kSource);
    fx_.code(0x07B073, kCheckYSource);
    fx_.code(0x07AE65, stub(kIdHalt, Ret::Rts));
    fx_.code(0x0990A4, stub(kIdArrow, Ret::Rtl,
                            "STA $1F70\nSTX $1F71\nSTY $1F72\nLDX $1F62\nLDA $1F61\nLSR A\n"));
    fx_.code(0x0DDB7F, stub(kIdHud, Ret::Rtl));
    fx_.code(0x078028, stub(kIdSound, Ret::Rts, "STA $012E\n"));
    fx_.code(0x09820F, stub(kIdBoomerang, Ret::Rtl, "STA $1F70\nSTY $1F72\nLDA $1F63\nSTA $72\n"));
    fx_.code(0x09811F, stub(kIdBomb, Ret::Rtl, "STA $1F70\nSTY $1F72\n"));
    fx_.start(kRows, kRowCount);
  }
  struct Use {
    uint8_t buttons = 0x00, fresh = 0x40, door = 0x00, charge = 0x00, flags = 0x00;
    uint8_t arrows = 0x05, archery_shots = 0x00, archery = 0x00, spawned = 0x01, slot = 0x03;
    uint8_t out = 0x00, scratch72 = 0x01, follower = 0x00, state = 0x00, timer = 0x00;
  };
  static void set(GameFixture &f, const Use &u) {
    f.cpu().DB = 0x07;
    f.wram8(0x7E003A, u.buttons);
    f.wram8(0x7E00F4, u.fresh);
    f.wram8(0x7E00F0, 0x4B);
    f.wram8(0x7E006C, u.door);
    f.wram8(0x7E003C, u.charge);
    f.wram8(0x7E0301, u.flags);
    f.wram8(0x7E0300, u.state);
    f.wram8(0x7E003D, u.timer);
    f.wram8(0x7EF377, u.arrows);
    f.wram8(0x7E0B99, u.archery_shots);
    f.wram8(0x7E0B9A, u.archery);
    f.wram8(kArrowCarry, u.spawned);
    f.wram8(kArrowSlot, u.slot);
    f.wram8(0x7E035F, u.out);
    f.wram8(kBoomerang72, u.scratch72);
    f.wram8(0x7EF3CC, u.follower);
    f.wram8(0x7E0067, 0x3F);
    f.wram8(0x7E0050, 0x80);
    f.wram8(0x7E002E, 0x04);
    f.wram16(0x7E0020, 0x1234);
    f.wram16(0x7E0022, 0x5678);
    f.wram8(0x7E002F, 0x06);
    f.wram8(0x7E0C4A + u.slot, 0x09);
  }
  void begin(const Use &u) {
    fx_.start(kRows, kRowCount);
    set(fx_, u);
  }
  uint8_t at(uint32_t a) const { return fx_.wram8(a); }
  GameFixture fx_;
};

TEST_F(BowBoomerangBombs, AssembledLayoutMeetsTheFixedAddresses) {
  Asm816 a(0x07A002);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("bow"), kBow);
  EXPECT_EQ(a.label("bret"), 0x07A0BAu);
  EXPECT_EQ(a.label("boom"), kBoomerang);
  EXPECT_EQ(a.label("reset"), kReset);
  EXPECT_EQ(a.label("mret"), 0x07A137u);
  EXPECT_EQ(a.label("bombs"), kBombs);
  EXPECT_EQ(a.pc(), 0x07A15Bu);
}

// The draw: a step of timer t advances on the (t + 1)-th call, the press
// counting; step 3 shoots and ends the use on the ninth call (timers 1, 2, 3).
TEST_F(BowBoomerangBombs, BowDrawsThroughItsStepsAndShoots) {
  Use u;
  begin(u);
  const struct {
    uint8_t state, timer;
  } frames[] = {{0, 0}, {1, 2}, {1, 1}, {1, 0}, {2, 3}, {2, 2}, {2, 1}, {2, 0}};
  for (size_t i = 0; i < 8; i++) {
    SCOPED_TRACE(i);
    fx_.call(kBow, kM1X1);
    EXPECT_EQ(at(0x7E0300), frames[i].state);
    EXPECT_EQ(at(0x7E003D), frames[i].timer);
    EXPECT_EQ(at(0x7E003A), 0x40);
    EXPECT_EQ(at(0x7E0301), 0x10);
    EXPECT_EQ(at(0x7E0050), 0x81);
    EXPECT_EQ(at(0x7E0067), 0x30);
    EXPECT_EQ(at(0x7E002E), 0x00);
    fx_.wram8(0x7E00F4, 0x00);
    fx_.wram8(0x7E0067, 0x3F);
  }
  fx_.call(kBow, kM1X1);
  EXPECT_EQ(callee_log::logged(fx_).back(), kIdArrow);
  EXPECT_EQ(at(kGivenA), 0x09);
  EXPECT_EQ(at(kGivenX), 0x06);
  EXPECT_EQ(at(kGivenY), 0x02);
  EXPECT_EQ(fx_.wram16(0x7E0072), 0x1234);
  EXPECT_EQ(fx_.wram16(0x7E0074), 0x5678);
  EXPECT_EQ(at(0x7EF377), 0x04);
  EXPECT_EQ(at(0x7E0300), 0x00);
  EXPECT_EQ(at(0x7E003D), 0x00);
  EXPECT_EQ(at(0x7E003A), 0x00);
  EXPECT_EQ(at(0x7E0050), 0x80);
  EXPECT_EQ(at(0x7E0301), 0x00);
}

// The shot's bookkeeping, entered at step 2 with its timer run out.
TEST_F(BowBoomerangBombs, ShotSpendsAnArrowOrRefuses) {
  const struct {
    uint8_t arrows, shots, archery, spawned, charge, flags;
    uint8_t arrows_after, shots_after, charge_after;
    bool hud, refused;
  } cases[] = {
      {0x05, 0x00, 0x00, 1, 0x00, 0x10, 0x04, 0x00, 0x00, false, false},
      {0x01, 0x00, 0x00, 1, 0x09, 0x30, 0x00, 0x00, 0x09, true, false},
      {0x00, 0x00, 0x00, 1, 0x0C, 0x10, 0x00, 0x00, 0x09, false, true},
      {0x05, 0x00, 0x01, 1, 0x08, 0x10, 0x05, 0x00, 0x08, false, true},
      {0x05, 0x03, 0x00, 1, 0x00, 0x10, 0x06, 0x02, 0x00, false, false},
      {0x05, 0x03, 0x01, 1, 0x00, 0x10, 0x07, 0x02, 0x00, false, true},
      {0x00, 0x00, 0x00, 0, 0xFF, 0x10, 0x00, 0x00, 0x09, false, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.arrows) << " " << int(c.shots) << " "
                                    << int(c.archery) << " " << int(c.spawned));
    Use u;
    u.buttons = 0x40;
    u.state = 0x02;
    u.timer = 0x00;
    u.arrows = c.arrows;
    u.archery_shots = c.shots;
    u.archery = c.archery;
    u.spawned = c.spawned;
    u.charge = c.charge;
    u.flags = c.flags;
    begin(u);
    fx_.call(kBow, kM1X1);
    std::vector<uint8_t> calls{kIdHalt, kIdArrow};
    if (c.hud) calls.push_back(kIdHud);
    if (c.refused) calls.push_back(kIdSound);
    EXPECT_EQ(callee_log::logged(fx_), calls);
    EXPECT_EQ(at(0x7EF377), c.arrows_after);
    EXPECT_EQ(at(0x7E0B99), c.shots_after);
    EXPECT_EQ(at(0x7E003C), c.charge_after);
    EXPECT_EQ(at(0x7E0C4D), c.refused ? 0x00 : 0x09);
    EXPECT_EQ(at(0x7E012E), c.refused ? 0x3C : 0x00);
    EXPECT_EQ(at(0x7E0301), c.flags & 0xEF);
    EXPECT_EQ(at(0x7E003A), 0x00);
    const Use v = u;
    EXPECT_EQ(fx_.compare_with_interpreter(kBow, kM1X1, [v](GameFixture &f) { set(f, v); }), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

TEST_F(BowBoomerangBombs, DoorApproachBlocksANewUseOnly) {
  for (uint32_t pc : {kBow, kBoomerang, kBombs}) {
    SCOPED_TRACE(testing::Message() << std::hex << pc);
    Use u;
    u.door = 0x01;
    begin(u);
    fx_.call(pc, kM1X1);
    fx_.expect_wram_changes({});
  }
  // A draw in progress runs on.
  Use u;
  u.door = 0x01;
  u.buttons = 0x40;
  u.state = 0x01;
  u.timer = 0x00;
  u.flags = 0x10;
  begin(u);
  fx_.call(kBow, kM1X1);
  EXPECT_EQ(at(0x7E0300), 0x02);
  EXPECT_EQ(at(0x7E003D), 0x03);
}

// The throw: its start, the pose and the end at the second expiry, through
// the reset.
TEST_F(BowBoomerangBombs, BoomerangThrowsAndEnds) {
  Use u;
  begin(u);
  fx_.call(kBoomerang, kM1X1);
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdBoomerang, kIdHalt}));
  EXPECT_EQ(at(kGivenA), 0x05);
  EXPECT_EQ(at(kGivenY), 0x00);
  EXPECT_EQ(at(0x7E0301), 0x80);
  EXPECT_EQ(at(0x7E0300), 0x00);
  EXPECT_EQ(at(0x7E003D), 0x06);
  EXPECT_EQ(at(0x7E0050), 0x81);
  EXPECT_EQ(at(0x7E0067), 0x30);
  fx_.wram8(0x7E00F4, 0x00);
  for (int i = 0; i < 6; i++) fx_.call(kBoomerang, kM1X1);
  EXPECT_EQ(at(0x7E003D), 0x00);
  fx_.call(kBoomerang, kM1X1);
  EXPECT_EQ(at(0x7E0300), 0x01);
  EXPECT_EQ(at(0x7E003D), 0x05);
  for (int i = 0; i < 5; i++) fx_.call(kBoomerang, kM1X1);
  EXPECT_EQ(at(0x7E0300), 0x01);
  fx_.call(kBoomerang, kM1X1);
  EXPECT_EQ(at(0x7E0300), 0x00);
  EXPECT_EQ(at(0x7E003D), 0x00);
  EXPECT_EQ(at(0x7E0301), 0x00);
  EXPECT_EQ(at(0x7E003A), 0x00);
  EXPECT_EQ(at(0x7E0050), 0x80);
}

TEST_F(BowBoomerangBombs, BoomerangCancelsAndHandsDirections) {
  // A charged sword cancels the throw in the frame of the press.
  Use u;
  u.charge = 0x09;
  begin(u);
  fx_.call(kBoomerang, kM1X1);
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdBoomerang}));
  EXPECT_EQ(at(0x7E0301), 0x00);
  EXPECT_EQ(at(0x7E003A), 0x00);
  EXPECT_EQ(at(0x7E003D), 0x00);
  // The spawner's $72 at 0: the held directions go to $26, bit 0 of $50 waits.
  u = Use();
  u.scratch72 = 0x00;
  begin(u);
  fx_.call(kBoomerang, kM1X1);
  EXPECT_EQ(at(0x7E0026), 0x0B);
  EXPECT_EQ(at(0x7E0050), 0x80);
  EXPECT_EQ(at(0x7E0301), 0x80);
  // A boomerang already out: the press is claimed but nothing is thrown; the
  // next frame finds no use flags and ends the use.
  u = Use();
  u.out = 0x01;
  begin(u);
  fx_.call(kBoomerang, kM1X1);
  fx_.expect_wram_changes({{0x7E003A, 0x40}});
  fx_.call(kBoomerang, kM1X1);
  EXPECT_EQ(callee_log::logged(fx_), std::vector<uint8_t>{});
  EXPECT_EQ(at(0x7E003A), 0x00);
  EXPECT_EQ(at(0x7E0050), 0x80);
}

TEST_F(BowBoomerangBombs, ResetKeepsTheHoldBitUnderBitSeven) {
  const struct {
    uint8_t buttons, var50;
    uint8_t buttons_after, var50_after;
  } cases[] = {{0x40, 0x01, 0x00, 0x00}, {0xC0, 0x01, 0x80, 0x01}, {0x7F, 0xFF, 0x3F, 0xFE}};
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << int(c.buttons) << " w" << w);
      const auto set_up = [&c](GameFixture &f) {
        f.cpu().DB = 0x07;
        f.wram8(0x7E003A, c.buttons);
        f.wram8(0x7E0050, c.var50);
        f.wram8(0x7E0300, 0x02);
        f.wram8(0x7E0301, 0x80);
        f.wram8(0x7E003D, 0x03);
      };
      fx_.start(kRows, kRowCount);
      fx_.set_width(w);
      set_up(fx_);
      fx_.call(kReset, w);
      std::vector<std::pair<uint32_t, uint8_t>> want{
          {0x7E003A, c.buttons_after}, {0x7E003D, 0x00}, {0x7E0300, 0x00}, {0x7E0301, 0x00}};
      if (c.var50_after != c.var50) want.emplace_back(0x7E0050, c.var50_after);
      std::sort(want.begin(), want.end());
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.compare_with_interpreter(kReset, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

TEST_F(BowBoomerangBombs, BombsLayABombAtOnce) {
  Use u;
  u.flags = 0x22;
  begin(u);
  fx_.call(kBombs, kM1X1);
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdBomb}));
  EXPECT_EQ(at(kGivenA), 0x07);
  EXPECT_EQ(at(kGivenY), 0x01);
  EXPECT_EQ(at(0x7E003A), 0x00);
  EXPECT_EQ(at(0x7E0301), 0x00);
  // Follower $0D: no bomb and the press stays unclaimed.
  u.follower = 0x0D;
  begin(u);
  fx_.call(kBombs, kM1X1);
  fx_.expect_wram_changes({});
}

// Every path of the four routines against the interpreter.
TEST_F(BowBoomerangBombs, MatchesTheInterpreter) {
  std::vector<std::pair<uint32_t, Use>> cases;
  for (uint32_t pc : {kBow, kBoomerang, kBombs}) {
    for (uint8_t buttons : {0x00, 0x40, 0xC0}) {
      for (uint8_t state : {0x00, 0x01, 0x02}) {
        for (uint8_t timer : {0x00, 0x05}) {
          Use u;
          u.buttons = buttons;
          u.state = state;
          u.timer = timer;
          u.flags = state == 2 ? 0x00 : 0x80;
          u.scratch72 = timer;
          u.charge = uint8_t(state * 5);
          u.follower = state == 1 ? 0x0D : 0x00;
          cases.emplace_back(pc, u);
        }
      }
    }
  }
  for (const auto &[pc, u] : cases) {
    const Use v = u;
    EXPECT_EQ(fx_.compare_with_interpreter(pc, kM1X1, [v](GameFixture &f) { set(f, v); }), "")
        << std::hex << pc;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
