// Stairs: the straight staircase's set-up (ancillae of type $0D freed, the
// walking step and sub-pixels reset, timers, sound and the walk's target), the
// spiral staircase's walk in (two legs, the turn, the arrival that places the
// player at the other end) and walk out (the turn to face down, the speeds, the
// last phase), and the first stair timer. Natively against the interpreter
// running the same instructions, with logging stand-ins for the callees.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int UsedForStraightInterRoomStaircase_M1X1(CpuState *cpu);
int HandleRuzaOnSpiralStairs_M0X1(CpuState *cpu);
int HandleRuzaOnSpiralStairs_M1X1(CpuState *cpu);
int SpiralStairs_FindLandingSpot_M0X1(CpuState *cpu);
int SpiralStairs_FindLandingSpot_M1X1(CpuState *cpu);
int bank_07_F3F3_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kStraight = 0x07F25A, kSpiral = 0x07F2C1, kLanding = 0x07F391,
                   kTimer = 0x07F3F3;
constexpr uint8_t kIdMove = 1, kIdAnimate = 2, kIdSound = 3, kIdReposition = 4, kIdFollower = 5;
constexpr uint32_t kSound = 0x7E1F40;

const DispatchEntry kRows[] = {
    {kStraight, {nullptr, nullptr, nullptr, UsedForStraightInterRoomStaircase_M1X1}, 0},
    {kSpiral, {nullptr, HandleRuzaOnSpiralStairs_M0X1, nullptr, HandleRuzaOnSpiralStairs_M1X1}, 0},
    {kLanding,
     {nullptr, SpiralStairs_FindLandingSpot_M0X1, nullptr, SpiralStairs_FindLandingSpot_M1X1},
     0},
    {kTimer, {nullptr, nullptr, nullptr, bank_07_F3F3_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:F25A-$07:F2C0.
const char *kStraightSource = R"(
        PHB
        PHK
        PLB
        LDX #$09
anc:    LDA $0C4A,X
        CMP #$0D
        BNE next
        STZ $0C4A,X
next:   DEX
        BPL anc
        LDA $2E
        CMP #$05
        BCC keep
        STZ $2E
keep:   STZ $2A
        STZ $2B
        STZ $030A
        LDA #$1C
        STA $0371
        LDA #$20
        STA $0378
        LDA #$01
        STA $037B
        LDA $0462
        AND #$04
        BEQ other
        LDA #$18
        JSR $8028
        BRA after
other:  LDA #$16
        JSR $8028
after:  STZ $01
        LDX #$10
        LDA $0462
        AND #$04
        BEQ off
        LDX #$F1
        LDA #$FF
        STA $01
off:    STX $00
        REP #$20
        LDA $22
        CLC
        ADC $00
        STA $53
        LDA $20
        STA $51
        SEP #$20
        PLB
        RTL
)";
// $07:F2C1-$07:F38E.
const char *kSpiralSource = R"(
        REP #$20
        LDA $22
        STA $0FC2
        LDA $20
        STA $0FC4
        SEP #$20
        LDA $030A
        BEQ walk
        RTL
walk:   STZ $0373
        STZ $46
        STZ $4D
        PHB
        PHK
        PLB
        LDA $0462
        AND #$04
        BEQ right
        LDA #$FE
        STA $27
        DEC $0371
        BPL move
        STZ $0371
        LDA #$00
        STA $27
        LDA #$FE
        STA $28
        BRA move
right:  LDA #$FE
        STA $27
        DEC $0371
        BPL move
        STZ $0371
        LDA #$FE
        STA $27
        LDA #$02
        STA $28
move:   JSL $07E370
        JSL $07E704
        LDA $0371
        BNE arrived
        DEC $0378
        BPL arrived
        STZ $0378
        LDX #$04
        LDA $0462
        AND #$04
        BNE turn
        LDX #$06
turn:   STX $2F
arrived: LDA $22
        SEC
        SBC $53
        BPL dist
        EOR #$FF
        INC A
dist:   BNE done
        REP #$20
        JSL $02921A
        SEP #$20
        LDA $7EF3CC
        BEQ out
        JSL $099EFC
out:    LDA #$F8
        STA $00
        LDA #$FF
        STA $01
        LDA $0462
        AND #$04
        BNE aim
        LDA #$0C
        STA $00
        STZ $01
aim:    REP #$20
        LDA $22
        CLC
        ADC $00
        STA $53
        SEP #$20
        LDA #$01
        STA $030A
        LDA #$06
        STA $0378
        LDA $0462
        AND #$04
        BNE left
        LDA #$17
        JSR $8028
        BRA done
left:   LDA #$19
        JSR $8028
done:   PLB
        RTL
)";
// $07:F391-$07:F3F0 and $07:F3F3-$07:F3FC.
const char *kLandingSource = R"(
        PHB
        PHK
        PLB
        STZ $0373
        STZ $46
        STZ $4D
        STZ $037B
        REP #$20
        LDA $22
        STA $0FC2
        LDA $20
        STA $0FC4
        SEP #$20
        DEC $0378
        BPL speeds
        STZ $0378
        LDA #$02
        STA $2F
speeds: LDA #$00
        STA $27
        LDA #$04
        STA $28
        LDA $0462
        AND #$04
        BEQ phase
        LDA #$02
        STA $27
        LDA #$FC
        STA $28
phase:  LDA $030A
        CMP #$02
        BNE move
        LDA #$10
        STA $27
        STZ $28
move:   JSL $07E370
        JSL $07E704
        LDA $22
        CMP $53
        BNE done
        LDA #$02
        STA $030A
done:   PLB
        RTL
)";
const char *kTimerSource = "PHB\nPHK\nPLB\nLDA #$07\nSTA $0371\nPLB\nRTL\n";

class Stairs : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kStraight, kStraightSource);
    fx_.code(kSpiral, kSpiralSource);
    fx_.code(kLanding, kLandingSource);
    fx_.code(kTimer, kTimerSource);
    fx_.code(0x07E370, callee_log::stub(kIdMove, Ret::Rtl));
    fx_.code(0x07E704, callee_log::stub(kIdAnimate, Ret::Rtl));
    fx_.code(0x078028, callee_log::stub(kIdSound, Ret::Rts, "STA $1F40\n"));
    // The other end lies $40 pixels to the right; returns with 16-bit A.
    fx_.code(0x02921A, callee_log::stub(kIdReposition, Ret::Rtl,
                                        "REP #$20\nLDA $22\nCLC\nADC #$0040\nSTA $22\n"));
    fx_.code(0x099EFC, callee_log::stub(kIdFollower, Ret::Rtl));
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(Stairs, StraightStaircasePreparesTheWalk) {
  struct Case {
    uint8_t stair_index, anim_step;
    uint16_t x;
    uint16_t target;
    uint8_t x_reg, sound, anim_after;
  };
  const Case cases[] = {
      {0x00, 0x04, 0x0120, 0x0130, 0x10, 0x16, 0x04},
      {0x04, 0x05, 0x0120, 0x0111, 0xF1, 0x18, 0x00},
      {0x04, 0x07, 0x0005, 0xFFF6, 0xF1, 0x18, 0x00},  // wraps at 16 bits
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    fx_.wram16(0x7E0022, c.x);
    fx_.wram16(0x7E0020, 0x0234);
    fx_.wram8(0x7E002E, c.anim_step);
    fx_.wram8(0x7E0462, c.stair_index);
    fx_.wram8(0x7E002A, 0x11);
    fx_.wram8(0x7E002B, 0x22);
    fx_.wram8(0x7E030A, 0x02);
    // Type $0D in slots 0, 4 and 9 (freed); other types stay.
    fx_.wram_bytes(0x7E0C4A, {0x0D, 0x0C, 0x0E, 0x00, 0x0D, 0x1D, 0xD0, 0x0D, 0x07, 0x0D});
    fx_.cpu().DB = 0x7E;
    fx_.call(kStraight, kM1X1, GameFixture::Via::Jsl);
    std::vector<std::pair<uint32_t, uint8_t>> expected = {
        {0x7E0C4A, 0x00}, {0x7E0C4E, 0x00}, {0x7E0C51, 0x00}, {0x7E0C53, 0x00},
        {0x7E002A, 0x00}, {0x7E002B, 0x00}, {0x7E030A, 0x00}, {0x7E0371, 0x1C},
        {0x7E0378, 0x20}, {0x7E037B, 0x01}, {0x7E0000, c.x_reg},
        {0x7E0053, uint8_t(c.target)}, {0x7E0054, uint8_t(c.target >> 8)},
        {0x7E0051, 0x34}, {0x7E0052, 0x02}, {kSound, c.sound},
        {callee_log::kCount, 1}, {callee_log::kIds, kIdSound}};
    if (c.stair_index) expected.push_back({0x7E0001, 0xFF});
    if (c.anim_after != c.anim_step) expected.push_back({0x7E002E, c.anim_after});
    fx_.expect_wram_changes(expected);
    EXPECT_EQ(fx_.cpu().A, 0x0234);
    EXPECT_EQ(fx_.cpu().X, c.x_reg);
    EXPECT_EQ(fx_.cpu().DB, 0x7E);
  }
}

void spiral(GameFixture &f, uint8_t phase, uint8_t timer371, uint8_t timer378,
            uint8_t stair_index, uint16_t x, uint16_t target, uint8_t follower = 0) {
  f.wram16(0x7E0022, x);
  f.wram16(0x7E0020, 0x0188);
  f.wram16(0x7E0053, target);
  f.wram8(0x7E030A, phase);
  f.wram8(0x7E0371, timer371);
  f.wram8(0x7E0378, timer378);
  f.wram8(0x7E0462, stair_index);
  f.wram8(0x7E0028, 0x33);
  f.wram8(0x7E002F, 0x02);
  f.wram8(0x7EF3CC, follower);
  f.wram_bytes(0x7E0373, {0x11, 0x12});
  f.wram_bytes(0x7E0046, {0x13, 0x14});
  f.wram_bytes(0x7E004D, {0x15, 0x16});
  f.wram_bytes(0x7E037B, {0x17, 0x18});
  f.cpu().DB = 0x7E;
}

TEST_F(Stairs, SpiralWalkInLegsAndTurn) {
  struct Case {
    const char *what;
    uint8_t timer371, timer378, stair_index;
    uint8_t y_speed, x_speed, timer371_after, timer378_after, facing;
  };
  const Case cases[] = {
      {"first leg", 0x05, 0x03, 0x00, 0xFE, 0x33, 0x04, 0x03, 0x02},
      {"second leg right", 0x00, 0x03, 0x00, 0xFE, 0x02, 0x00, 0x02, 0x02},
      {"second leg left", 0x00, 0x03, 0x04, 0x00, 0xFE, 0x00, 0x02, 0x02},
      {"turn right", 0x00, 0x00, 0x00, 0xFE, 0x02, 0x00, 0x00, 0x06},
      {"turn left", 0x00, 0x00, 0x04, 0x00, 0xFE, 0x00, 0x00, 0x04},
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    spiral(fx_, 0, c.timer371, c.timer378, c.stair_index, 0x0250, 0x0270);
    fx_.call(kSpiral, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E0027), c.y_speed) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E0028), c.x_speed) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E0371), c.timer371_after) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E0378), c.timer378_after) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E002F), c.facing) << c.what;
    EXPECT_EQ(fx_.wram16(0x7E0FC2), 0x0250) << c.what;
    EXPECT_EQ(fx_.wram16(0x7E0FC4), 0x0188) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E0373), 0x00) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E0374), 0x12) << c.what;
    EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdMove, kIdAnimate})) << c.what;
    EXPECT_EQ(fx_.cpu().A & 0xFF, 0x20) << c.what;  // |$50 - $70|
    EXPECT_EQ(fx_.cpu().m, 1) << c.what;
  }
}

TEST_F(Stairs, SpiralWalkInArrivesAndAimsTheWalkOut) {
  struct Case {
    uint8_t stair_index, follower;
    uint16_t target_after;
    uint8_t sound;
    std::vector<uint8_t> calls;
  };
  const Case cases[] = {
      {0x00, 0x00, 0x0290 + 0x0C, 0x17, {kIdMove, kIdAnimate, kIdReposition, kIdSound}},
      {0x04, 0x09, 0x0290 - 0x08, 0x19,
       {kIdMove, kIdAnimate, kIdReposition, kIdFollower, kIdSound}},
  };
  for (const Case &c : cases) {
    for (GameWidth w : {kM1X1, kM0X1}) {
      fx_.start(kRows, kRowCount);
      // Only the low bytes are compared: $0150 against $0250 counts as arrived.
      spiral(fx_, 0, 0x03, 0x05, c.stair_index, 0x0150, 0x0250, c.follower);
      fx_.call(kSpiral, w, GameFixture::Via::Jsl);
      EXPECT_EQ(fx_.wram16(0x7E0022), 0x0190);
      EXPECT_EQ(fx_.wram16(0x7E0053), uint16_t(c.target_after - 0x0100));
      EXPECT_EQ(fx_.wram8(0x7E030A), 0x01);
      EXPECT_EQ(fx_.wram8(0x7E0378), 0x06);
      EXPECT_EQ(fx_.wram8(kSound), c.sound);
      EXPECT_EQ(callee_log::logged(fx_), c.calls);
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().DB, 0x7E);
    }
  }
  // A walk already in its later phases only refreshes the saved position.
  fx_.start(kRows, kRowCount);
  spiral(fx_, 1, 0x03, 0x05, 0x00, 0x0150, 0x0250);
  fx_.call(kSpiral, kM0X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({{0x7E0FC2, 0x50}, {0x7E0FC3, 0x01}, {0x7E0FC4, 0x88}, {0x7E0FC5, 0x01}});
  EXPECT_EQ(fx_.cpu().m, 1);
}

TEST_F(Stairs, LandingSpotWalkOut) {
  struct Case {
    const char *what;
    GameWidth w;
    uint8_t phase, timer378, stair_index;
    uint16_t x;
    uint8_t y_speed, x_speed, facing, phase_after;
  };
  const Case cases[] = {
      {"right", kM1X1, 1, 0x03, 0x00, 0x0240, 0x00, 0x04, 0x06, 1},
      {"down-left, turns", kM1X1, 1, 0x00, 0x04, 0x0240, 0x02, 0xFC, 0x02, 1},
      {"reaches the column", kM1X1, 1, 0x03, 0x00, 0x0170, 0x00, 0x04, 0x06, 2},
      {"last phase", kM0X1, 2, 0x00, 0x04, 0x0240, 0x10, 0x00, 0x02, 2},
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    spiral(fx_, c.phase, 0x00, c.timer378, c.stair_index, c.x, 0x0270);
    fx_.wram8(0x7E002F, 0x06);
    fx_.call(kLanding, c.w, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E0027), c.y_speed) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E0028), c.x_speed) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E002F), c.facing) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E030A), c.phase_after) << c.what;
    // A 16-bit entry clears the byte after each of the four as well.
    const uint8_t next = c.w == kM0X1 ? 0x00 : 0x12;
    EXPECT_EQ(fx_.wram8(0x7E0373), 0x00) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E0374), next) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E0047), c.w == kM0X1 ? 0x00 : 0x14) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E004E), c.w == kM0X1 ? 0x00 : 0x16) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E037C), c.w == kM0X1 ? 0x00 : 0x18) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E037B), 0x00) << c.what;
    EXPECT_EQ(fx_.cpu().m, 1) << c.what;
  }
}

TEST_F(Stairs, MatchesTheInterpreter) {
  struct Case {
    uint32_t entry;
    GameWidth w;
    uint8_t phase, timer371, timer378, stair_index;
    uint16_t x;
    uint8_t follower;
  };
  const Case cases[] = {
      {kStraight, kM1X1, 0, 0, 0, 0x04, 0x0005, 0},
      {kStraight, kM1X1, 0, 0, 0, 0x00, 0x01F8, 0},
      {kSpiral, kM1X1, 0, 0x02, 0x01, 0x00, 0x0240, 0},
      {kSpiral, kM0X1, 0, 0x00, 0x00, 0x04, 0x0240, 0},
      {kSpiral, kM1X1, 0, 0x00, 0x00, 0x04, 0x0370, 3},
      {kSpiral, kM0X1, 1, 0x00, 0x00, 0x04, 0x0370, 3},
      {kLanding, kM1X1, 1, 0, 0x00, 0x04, 0x0240, 0},
      {kLanding, kM0X1, 2, 0, 0x05, 0x00, 0x0370, 0},
      {kTimer, kM1X1, 0, 0, 0, 0, 0, 0},
  };
  for (const Case &c : cases) {
    const auto set_up = [&c](GameFixture &f) {
      spiral(f, c.phase, c.timer371, c.timer378, c.stair_index, c.x, 0x0270, c.follower);
      f.wram_bytes(0x7E0C4A, {0x0D, 0x00, 0x0D});
      f.wram8(0x7E002E, 0x06);
      f.set_width(c.w);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(c.entry, c.w, set_up, GameFixture::Via::Jsl), "")
        << std::hex << c.entry << " " << c.w;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << c.entry;
  }
}

}  // namespace
