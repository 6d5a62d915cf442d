// The landing of the player after a dungeon transition (the landing kind from
// the tile under the player, the landing position from the direction and the
// kind, the step-4 wrapper) and the walk out of the doorway with the two step
// routines around it; natively and against the interpreter running the same
// instructions, with logging stand-ins for the callees.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int DungeonTransition_FindSubtileLanding_M1X1(CpuState *cpu);
int SubtileTransitionCalculateLanding_M1X0(CpuState *cpu);
int SubtileTransitionCalculateLanding_M1X1(CpuState *cpu);
int Dungeon_InterRoomTrans_State13_M0X0(CpuState *cpu);
int Dungeon_InterRoomTrans_State13_M0X1(CpuState *cpu);
int Dungeon_InterRoomTrans_State13_M1X0(CpuState *cpu);
int Dungeon_InterRoomTrans_State13_M1X1(CpuState *cpu);
int Dungeon_IntraRoomTrans_State5_M1X1(CpuState *cpu);
int DungeonTransition_MoveRuzaOutDoor_M1X1(CpuState *cpu);
int CalculateTransitionLanding_M0X0(CpuState *cpu);
int CalculateTransitionLanding_M0X1(CpuState *cpu);
int CalculateTransitionLanding_M1X0(CpuState *cpu);
int CalculateTransitionLanding_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

constexpr uint32_t kFindLanding = 0x02C110, kLanding = 0x02C12C, kState13 = 0x02C162,
                   kState5 = 0x02C170, kMoveOut = 0x02C191, kKind = 0x02C1E5;
constexpr uint32_t kFadeEnds = 0x7E1F80;  // the fade stand-in advances the step when set
constexpr uint8_t kIdReset = 1, kIdAnimate = 2, kIdFade = 3;

const DispatchEntry kRows[] = {
    {kFindLanding, {nullptr, nullptr, nullptr, DungeonTransition_FindSubtileLanding_M1X1}, 0},
    {kLanding,
     {nullptr, nullptr, SubtileTransitionCalculateLanding_M1X0,
      SubtileTransitionCalculateLanding_M1X1},
     0},
    {kState13,
     {Dungeon_InterRoomTrans_State13_M0X0, Dungeon_InterRoomTrans_State13_M0X1,
      Dungeon_InterRoomTrans_State13_M1X0, Dungeon_InterRoomTrans_State13_M1X1},
     0},
    {kState5, {nullptr, nullptr, nullptr, Dungeon_IntraRoomTrans_State5_M1X1}, 0},
    {kMoveOut, {nullptr, nullptr, nullptr, DungeonTransition_MoveRuzaOutDoor_M1X1}, 0},
    {kKind,
     {CalculateTransitionLanding_M0X0, CalculateTransitionLanding_M0X1,
      CalculateTransitionLanding_M1X0, CalculateTransitionLanding_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $02:C110-$02:C23D, the layout the native blocks stand for.
const char *kSource = R"(
        JSR $8B0C
        JSR $C12C
        INC $B0
        REP #$30
        LDA $A0
        ASL A
        TAX
        LDA $7EF000,X
        ORA $0408
        STA $7EF000,X
        SEP #$30
        RTS
landing:
        LDA $0418
        AND #$02
        PHA
        JSR $C1E5
        CMP #$02
        BNE notwo
        LDA #$01
notwo:  CMP #$04
        BNE column
        LDA #$02
column: LDX $0418
        CLC
        ADC $C0F8,X
        TAX
        LDA $C0FC,X
        LDY #$08
        CMP #$80
        BCC adjust
        LDY #$F8
adjust: STY $00
        SEC
        SBC $00
        PLY
        STA $0020,Y
        LDX #$00
        STZ $4B
        RTS
state13:
        LDA $7EC005
        ORA $7EC006
        BEQ state5
        JSL $00E914
state5: JSL $07E6A6
        JSR $C191
        BCC done
        LDX $4E
        CPX #$02
        BEQ axis
        CPX #$04
        BNE clear
axis:   STZ $6C
clear:  STZ $6F
        STZ $49
        STZ $4E
        STZ $0418
        INC $B0
done:   RTS
move:   LDX $0418
        LDA $4E
        CLC
        ADC $C0F8,X
        TAX
        LDA $0418
        LSR A
        LDA #$02
        BCC step
        LDA #$FE
step:   STA $00
        LDA $0418
        AND #$02
        BNE xaxis
        LDA $00
        CLC
        ADC $20
        STA $20
        LDY #$00
        LDA $00
        BPL yhigh
        DEY
yhigh:  TYA
        ADC $21
        STA $21
        LDA $20
        BRA compare
xaxis:  LDA $00
        CLC
        ADC $22
        STA $22
        LDY #$00
        LDA $00
        BPL xhigh
        DEY
xhigh:  TYA
        ADC $23
        STA $23
        LDA $22
compare:
        AND #$FE
        CMP $C0FC,X
        BNE short
        SEC
        RTS
short:  CLC
        RTS
kind:   REP #$20
        LDA $20
        CLC
        ADC #$000C
        AND #$01F8
        ASL A
        ASL A
        ASL A
        STA $00
        LDA $22
        CLC
        ADC #$0008
        AND #$01F8
        LSR A
        LSR A
        LSR A
        ORA $00
        LDX $EE
        BEQ lookup
        CLC
        ADC #$1000
lookup: REP #$10
        TAX
        LDA $7F2000,X
        SEP #$30
        LDY #$00
        CMP #$00
        BEQ found
        CMP #$09
        BEQ found
        AND #$8E
        INY
        CMP #$80
        BEQ found
        INY
        CMP #$82
        BEQ found
        INY
        CMP #$84
        BEQ found
        CMP #$88
        BEQ found
        INY
        CMP #$86
        BEQ found
        DEY
        DEY
found:  STY $4E
        TYA
        RTS
)";

// Invented landing tables: first index per direction, then 20 signed positions.
const std::vector<uint8_t> kFirstIndex = {0x00, 0x05, 0x0A, 0x0F};
const std::vector<uint8_t> kPositions = {0x38, 0x48, 0x58, 0x68, 0x78,  // direction 0
                                         0xC8, 0xB8, 0xA8, 0x98, 0x88,  // direction 1
                                         0x00, 0xF8, 0x10, 0x7F, 0x80,  // direction 2
                                         0x18, 0x28, 0xE8, 0xD8, 0x40};  // direction 3

const char *width_name(GameWidth w) {
  static const char *names[] = {"M0X0", "M0X1", "M1X0", "M1X1"};
  return names[w];
}

class TransitionLanding : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x02C110, kSource);
    fx_.rom().put_bytes(0x02C0F8, kFirstIndex);
    fx_.rom().put_bytes(0x02C0FC, kPositions);
    fx_.code(0x028B0C, callee_log::stub(kIdReset, Ret::Rts));
    fx_.code(0x07E6A6, callee_log::stub(kIdAnimate, Ret::Rtl));
    fx_.code(0x00E914,
             callee_log::stub(kIdFade, Ret::Rtl,
                              "SEP #$30\nLDA $1F80\nBEQ keep\nINC $B0\nkeep: NOP\n"));
    fx_.start(kRows, kRowCount);
  }
  // Registers and bytes every case starts from.
  static void base(GameFixture &f) {
    f.cpu().DB = 0x02;
    f.cpu().A = 0x5A5A;
    f.cpu().X = 0x1234;
    f.cpu().Y = 0x4321;
  }
  // The attribute under the probe point of (y, x) on a layer.
  static uint32_t attr_at(uint16_t y, uint16_t x, bool second_layer) {
    const uint32_t row = ((y + 0x0C) & 0x01F8) >> 3, col = ((x + 0x08) & 0x01F8) >> 3;
    return 0x7F2000 + (second_layer ? 0x1000 : 0) + row * 64 + col;
  }
  GameFixture fx_;
};

TEST_F(TransitionLanding, AssembledLayoutMeetsTheEntries) {
  Asm816 a(0x02C110);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("landing"), kLanding);
  EXPECT_EQ(a.label("state13"), kState13);
  EXPECT_EQ(a.label("state5"), kState5);
  EXPECT_EQ(a.label("move"), kMoveOut);
  EXPECT_EQ(a.label("kind"), kKind);
  EXPECT_EQ(a.pc(), 0x02C23Eu);
  // The calls below run the native variants.
  EXPECT_TRUE(fx_.has_native(kLanding, kM1X0));
  EXPECT_TRUE(fx_.has_native(kMoveOut, kM1X1));
  EXPECT_FALSE(fx_.has_native(kState5, kM1X0));
}

// The landing kind of each attribute class, in every entry width; A = Y = kind
// and 8-bit registers on return.
TEST_F(TransitionLanding, KindOfTheAttributeUnderThePlayer) {
  const struct {
    uint8_t attr, kind;
  } cases[] = {
      {0x00, 0}, {0x09, 0}, {0x80, 1}, {0x81, 1}, {0x82, 2}, {0x02, 2}, {0x8F, 2}, {0x84, 3},
      {0x89, 3}, {0x88, 3}, {0x86, 4}, {0xF6, 4}, {0x01, 2}, {0x40, 2}, {0x0A, 2},
  };
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(width_name(w)) + " attr " + std::to_string(c.attr));
      fx_.start(kRows, kRowCount);
      base(fx_);
      fx_.wram16(0x7E0020, 0x0154);
      fx_.wram16(0x7E0022, 0x00A3);
      fx_.wram8(attr_at(0x0154, 0x00A3, false), c.attr);
      fx_.wram8(attr_at(0x0154, 0x00A3, false) + 1, 0x77);  // the word's high byte
      // Row $160 / 8 = $2C times 64 in $00.
      const Changes want =
          callee_log::Writes().word(0x7E0000, 0x0B00).byte(0x7E004E, c.kind).changes(fx_);
      fx_.call(kKind, w);
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.cpu().A & 0xFF, c.kind);
      EXPECT_EQ(fx_.cpu().Y, c.kind);
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, 1);
    }
  }
}

// The layer test: player_layer selects the second half; with 16-bit index
// registers the byte after it counts too. The probe point wraps at 512 pixels.
TEST_F(TransitionLanding, LayerAndWrappedProbePoint) {
  const struct {
    const char *name;
    GameWidth w;
    uint8_t layer, flags_ef;
    uint16_t y, x;
    bool second;
  } cases[] = {
      {"first layer", kM1X1, 0, 0, 0x0040, 0x0080, false},
      {"second layer", kM1X1, 1, 0, 0x0040, 0x0080, true},
      {"byte $EF ignored with 8-bit X", kM0X1, 0, 3, 0x0040, 0x0080, false},
      {"byte $EF counts with 16-bit X", kM1X0, 0, 3, 0x0040, 0x0080, true},
      {"second layer, 16-bit", kM0X0, 2, 0, 0x0040, 0x0080, true},
      {"column wraps to 0", kM1X1, 0, 0, 0x0100, 0x01FC, false},
      {"row wraps to 0", kM1X1, 1, 0, 0x01F6, 0x0013, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fx_.start(kRows, kRowCount);
    base(fx_);
    fx_.wram16(0x7E0020, c.y);
    fx_.wram16(0x7E0022, c.x);
    fx_.wram8(0x7E00EE, c.layer);
    fx_.wram8(0x7E00EF, c.flags_ef);
    // Kind 1 on the expected layer, kind 4 at the same place on the other.
    fx_.wram8(attr_at(c.y, c.x, c.second), 0x80);
    fx_.wram8(attr_at(c.y, c.x, !c.second), 0x86);
    fx_.call(kKind, c.w);
    EXPECT_EQ(fx_.wram8(0x7E004E), 1);
  }
  // The wrapped probe points: column 0 of row $21, and row 0 column 3.
  EXPECT_EQ(attr_at(0x0100, 0x01FC, false), 0x7F2840u);
  EXPECT_EQ(attr_at(0x01F6, 0x0013, true), 0x7F3003u);
}

TEST_F(TransitionLanding, KindMatchesTheInterpreter) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (uint8_t attr : {0x00, 0x09, 0x80, 0x8A, 0x84, 0x89, 0x86, 0x3C}) {
      for (uint8_t layer : {0, 1}) {
        SCOPED_TRACE(std::string(width_name(w)) + " attr " + std::to_string(attr));
        const auto set_up = [=](GameFixture &f) {
          base(f);
          f.wram16(0x7E0020, 0x01F0);
          f.wram16(0x7E0022, 0x0107);
          f.wram8(0x7E00EE, layer);
          f.wram8(0x7E00EF, 0x01);
          f.wram8(attr_at(0x01F0, 0x0107, layer != 0), attr);
          f.wram8(attr_at(0x01F0, 0x0107, layer == 0), 0x80);
        };
        EXPECT_EQ(fx_.compare_with_interpreter(kKind, w, set_up), "");
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      }
    }
  }
}

// The landing position: table entry of the direction's first index plus the
// kind's column (0, 1, 1, 3, 2), moved 8 pixels towards the middle, into the
// low byte of player_y (directions 0, 1) or player_x (2, 3).
TEST_F(TransitionLanding, PositionFromDirectionAndKind) {
  const uint8_t column_of_kind[] = {0, 1, 1, 3, 2};
  const uint8_t attr_of_kind[] = {0x00, 0x80, 0x82, 0x84, 0x86};
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (uint8_t dir = 0; dir < 4; dir++) {
      for (uint8_t kind = 0; kind < 5; kind++) {
        SCOPED_TRACE(std::string(width_name(w)) + " dir " + std::to_string(dir) + " kind " +
                     std::to_string(kind));
        fx_.start(kRows, kRowCount);
        base(fx_);
        fx_.wram8(0x7E0418, dir);
        fx_.wram16(0x7E0020, 0x0234);
        fx_.wram16(0x7E0022, 0x0356);
        fx_.wram8(0x7E004B, 0x01);
        fx_.wram8(attr_at(0x0234, 0x0356, false), attr_of_kind[kind]);
        fx_.call(kLanding, w);
        const uint8_t t = kPositions[kFirstIndex[dir] + column_of_kind[kind]];
        const uint8_t landed = t < 0x80 ? uint8_t(t - 8) : uint8_t(t + 8);
        const uint32_t coord = dir < 2 ? 0x7E0020 : 0x7E0022;
        EXPECT_EQ(fx_.wram8(coord), landed);
        EXPECT_EQ(fx_.wram8(coord + 1), dir < 2 ? 0x02 : 0x03);
        EXPECT_EQ(fx_.wram16(dir < 2 ? 0x7E0022 : 0x7E0020), dir < 2 ? 0x0356 : 0x0234);
        EXPECT_EQ(fx_.wram8(0x7E004B), 0);
        EXPECT_EQ(fx_.wram8(0x7E004E), kind);
        EXPECT_EQ(fx_.cpu().X, 0);
        EXPECT_EQ(fx_.cpu().x, 1);
      }
    }
  }
}

// The sign of the entry picks the adjustment: $F8 lands on $00, $00 on $F8,
// $7F on $77, $80 on $88 (direction 2, kinds 0, 2, 3 and 4).
TEST_F(TransitionLanding, AdjustmentFollowsTheSignOfTheEntry) {
  const struct {
    uint8_t attr, landed;
  } cases[] = {{0x00, 0xF8}, {0x82, 0x00}, {0x84, 0x77}, {0x86, 0x08}};
  for (const auto &c : cases) {
    fx_.start(kRows, kRowCount);
    base(fx_);
    fx_.wram8(0x7E0418, 2);
    fx_.wram8(attr_at(0, 0, false), c.attr);
    fx_.call(kLanding, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E0022), c.landed) << int(c.attr);
  }
}

TEST_F(TransitionLanding, LandingAndStep4MatchTheInterpreter) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (uint8_t dir = 0; dir < 4; dir++) {
      const auto set_up = [=](GameFixture &f) {
        base(f);
        f.wram8(0x7E0418, dir);
        f.wram16(0x7E0020, 0x01C4);
        f.wram16(0x7E0022, 0x00F0);
        f.wram8(attr_at(0x01C4, 0x00F0, false), uint8_t(0x80 + 2 * dir));
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kLanding, w, set_up), "") << int(dir);
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
  const auto set_up = [](GameFixture &f) {
    base(f);
    f.wram8(0x7E0418, 3);
    f.wram16(0x7E00A0, 0x0107);
    f.wram16(0x7E0408, 0x0F30);
    f.wram16(0x7EF20E, 0x8005);
    f.wram8(attr_at(0, 0, false), 0x84);
  };
  EXPECT_EQ(fx_.compare_with_interpreter(kFindLanding, kM1X1, set_up), "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

// Step 4: the reset callee, the landing, the next step and the visit bits ORed
// into the save word of the room in current_room.
TEST_F(TransitionLanding, Step4MarksTheQuadrantVisited) {
  base(fx_);
  fx_.wram8(0x7E00B0, 4);
  fx_.wram8(0x7E0418, 1);
  fx_.wram16(0x7E0020, 0x0410);
  fx_.wram16(0x7E00A0, 0x0107);
  fx_.wram16(0x7E0408, 0x0F30);
  fx_.wram16(0x7EF20E, 0x8005);
  fx_.wram8(0x7E004B, 1);
  const uint8_t landed = 0xD0;  // kind 0 of direction 1: entry $C8, moved 8 up
  const Changes want = callee_log::Writes()
                              .log({kIdReset})
                              .byte(0x7E00B0, 5)
                              .byte(0x7E0020, landed)
                              .word(0x7E0000, 0x00F8)
                              .byte(0x7E004B, 0)
                              .word(0x7EF20E, 0x8F35)
                              .changes(fx_);
  fx_.call(kFindLanding, kM1X1);
  fx_.expect_wram_changes(want);
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 1);
}

// The walk-out: 2 pixels per call on the transition's axis, the carry once the
// coordinate (bit 0 masked) meets the kind's target, across a 256-pixel line.
TEST_F(TransitionLanding, WalkOutReachesTheTarget) {
  // Targets: direction 0 kind 0 $38, direction 1 kind 2 $A8 (odd start),
  // direction 2 kind 1 $F8, direction 3 kind 3 $D8 (crossing down to $02xx),
  // direction 0 kind 4 $78 (crossing up to $02xx).
  const struct {
    uint8_t dir, kind;
    uint16_t start, target;
    int calls;
  } walks[] = {
      {0, 0, 0x0530, 0x0538, 4}, {1, 2, 0x05B1, 0x05A9, 4}, {2, 1, 0x04F0, 0x04F8, 4},
      {3, 3, 0x0306, 0x02D8, 23}, {0, 4, 0x01FC, 0x0278, 62},
  };
  for (const auto &c : walks) {
    SCOPED_TRACE("dir " + std::to_string(c.dir) + " kind " + std::to_string(c.kind));
    fx_.start(kRows, kRowCount);
    base(fx_);
    const uint32_t coord = c.dir < 2 ? 0x7E0020 : 0x7E0022;
    const uint32_t other = c.dir < 2 ? 0x7E0022 : 0x7E0020;
    fx_.wram8(0x7E0418, c.dir);
    fx_.wram8(0x7E004E, c.kind);
    fx_.wram16(coord, c.start);
    fx_.wram16(other, 0x0999);
    for (int i = 1; i <= c.calls; i++) {
      fx_.call(kMoveOut, kM1X1);
      const uint16_t expect = uint16_t(c.start + (c.dir & 1 ? -2 : 2) * i);
      ASSERT_EQ(fx_.wram16(coord), expect) << "call " << i;
      ASSERT_EQ(fx_.cpu().c, i == c.calls ? 1 : 0) << "call " << i;
    }
    EXPECT_EQ(fx_.wram16(coord) & 0xFFFE, c.target & 0xFFFE);
    EXPECT_EQ(fx_.wram16(other), 0x0999);
    EXPECT_EQ(fx_.wram8(0x7E0000), c.dir & 1 ? 0xFE : 0x02);
  }
}

TEST_F(TransitionLanding, WalkOutMatchesTheInterpreter) {
  for (uint8_t dir = 0; dir < 4; dir++) {
    for (uint16_t start : {0x0336, 0x03FF, 0x0400, 0x0301}) {
      const auto set_up = [=](GameFixture &f) {
        base(f);
        f.wram8(0x7E0418, dir);
        f.wram8(0x7E004E, 1);
        f.wram16(0x7E0020, start);
        f.wram16(0x7E0022, start);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kMoveOut, kM1X1, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// Step 5: the walk animates and moves every call; at the target the
// transition's bytes are cleared (the approach axis after kinds 2 and 4 only)
// and the step advances; short of it nothing is cleared.
TEST_F(TransitionLanding, State5EndsTheWalkAtTheTarget) {
  for (uint8_t kind = 0; kind < 5; kind++) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    fx_.start(kRows, kRowCount);
    base(fx_);
    const uint8_t target = kPositions[kFirstIndex[0] + kind];
    fx_.wram8(0x7E004E, kind);
    fx_.wram8(0x7E0418, 0);
    fx_.wram16(0x7E0020, uint16_t(0x0400 | uint8_t(target - 2)));
    for (uint32_t a : {0x7E006C, 0x7E006F, 0x7E0049}) fx_.wram8(a, 0x11);
    fx_.wram8(0x7E00B0, 5);
    callee_log::Writes want;
    want.log({kIdAnimate})
        .byte(0x7E0020, target)
        .byte(0x7E0000, 0x02)
        .byte(0x7E006F, 0)
        .byte(0x7E0049, 0)
        .byte(0x7E004E, 0)
        .byte(0x7E00B0, 6);
    if (kind == 2 || kind == 4) want.byte(0x7E006C, 0);
    const Changes expected = want.changes(fx_);
    fx_.call(kState5, kM1X1);
    fx_.expect_wram_changes(expected);
  }
  // Short of the target: moved, animated, nothing cleared.
  fx_.start(kRows, kRowCount);
  base(fx_);
  fx_.wram8(0x7E004E, 2);
  fx_.wram8(0x7E0418, 3);
  fx_.wram16(0x7E0022, 0x0420);
  fx_.wram8(0x7E00B0, 5);
  const Changes want =
      callee_log::Writes().log({kIdAnimate}).byte(0x7E0022, 0x1E).byte(0x7E0000, 0xFE).changes(fx_);
  fx_.call(kState5, kM1X1);
  fx_.expect_wram_changes(want);
}

// Step 13: a fade step while either room is dark (with a 16-bit accumulator the
// fade position alone counts), then step 5 in the same call. (Without a fade
// step the wider entries run step 5 at their own widths, which the console code
// is not written for: no case here.)
TEST_F(TransitionLanding, State13FadesThenWalks) {
  const struct {
    const char *name;
    GameWidth w;
    uint8_t now, before, position, fade_ends;
    bool fades;
    uint8_t step_after;
  } cases[] = {
      {"lit", kM1X1, 0, 0, 0, 0, false, 13},
      {"lit with a fade position", kM1X1, 0, 0, 4, 0, false, 13},
      {"entering a dark room", kM1X1, 1, 0, 0, 0, true, 13},
      {"leaving a dark room, 16-bit X", kM1X0, 0, 1, 0, 0, true, 13},
      {"fade position seen by the word test", kM0X1, 0, 0, 4, 0, true, 13},
      {"dark, 16-bit A and X", kM0X0, 0, 2, 0, 0, true, 13},
      {"dark, the fade ends", kM1X1, 1, 1, 0, 1, true, 14},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fx_.start(kRows, kRowCount);
    base(fx_);
    fx_.wram8(0x7EC005, c.now);
    fx_.wram8(0x7EC006, c.before);
    fx_.wram8(0x7EC007, c.position);
    fx_.wram8(kFadeEnds, c.fade_ends);
    fx_.wram8(0x7E00B0, 13);
    fx_.wram8(0x7E0418, 0);
    fx_.wram8(0x7E004E, 0);
    fx_.wram16(0x7E0020, 0x0500);  // short of the target $38
    fx_.call(kState13, c.w);
    std::vector<uint8_t> log;
    if (c.fades) log.push_back(kIdFade);
    log.push_back(kIdAnimate);
    EXPECT_EQ(callee_log::logged(fx_), log);
    EXPECT_EQ(fx_.wram8(0x7E00B0), c.step_after);
    EXPECT_EQ(fx_.wram16(0x7E0020), 0x0502);
  }
  // The walk ends in the call whose fade ends too: the step rises by two.
  fx_.start(kRows, kRowCount);
  base(fx_);
  fx_.wram8(0x7EC005, 1);
  fx_.wram8(kFadeEnds, 1);
  fx_.wram8(0x7E00B0, 13);
  fx_.wram16(0x7E0020, 0x0536);
  fx_.call(kState13, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E00B0), 15);
}

TEST_F(TransitionLanding, State13MatchesTheInterpreter) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (uint8_t dark : {0, 1}) {
      if (w == kM1X0 && dark == 0) continue;  // step 5 would run at 16-bit X
      const auto set_up = [=](GameFixture &f) {
        base(f);
        f.wram8(0x7EC005, dark);
        f.wram8(0x7EC007, 2);
        f.wram8(0x7E00B0, 13);
        f.wram8(0x7E0418, 2);
        f.wram8(0x7E004E, 4);
        f.wram16(0x7E0022, 0x0776);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kState13, w, set_up), "") << width_name(w);
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << width_name(w);
    }
  }
}

}  // namespace
