// Dungeon quadrant bookkeeping: the layout-and-quadrant index, the visited
// quadrant bits and the room save words, the quadrant moves with their camera
// stop steps, the follow thresholds of room-edge changes and the mirror of the
// camera into the second background; exact work-RAM effects and the
// interpreter running the same instructions in every built width.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

namespace {

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;
using Jsl = GameFixture::Via;

constexpr uint32_t kRight = 0x02B8BD, kSetAndSave = 0x02B8CB, kSave = 0x02B8E5,
                   kLeft = 0x02B8F9, kDown = 0x02B909, kUp = 0x02B919, kFlag = 0x02B929,
                   kSaveRoom = 0x02B947, kStepUp1 = 0x02B968, kStepUp2 = 0x02B981,
                   kStepDown1 = 0x02B99A, kStepDown2 = 0x02B9B3, kThresholds = 0x02B9DC,
                   kAdjust = 0x02BA27, kMirror = 0x02BB7B;

// $02:B8BD-$02:B9CB.
const char *kMovesSource = R"(
right:  LDA $A9
        EOR #$01
        STA $A9
        JSR $BA27
        LDX #$08
        JSR $B968
set_and_save:
        LDA $A7
        ASL A
        ASL A
        STA $00
        LDA $A6
        ASL A
        ORA $00
        ORA $AA
        ORA $A9
        TAX
        LDA $02B5CC,X
        ORA $0408
        STA $0408
save:   REP #$30
        LDA $A0
        ASL A
        TAX
        LDA $7EF000,X
        ORA $0408
        STA $7EF000,X
        SEP #$30
        RTL
left:   LDA $A9
        EOR #$01
        STA $A9
        JSR $BA27
        LDX #$08
        JSR $B99A
        BRA set_and_save
down:   LDA $AA
        EOR #$02
        STA $AA
        JSR $BA27
        LDX #$00
        JSR $B968
        BRA set_and_save
up:     LDA $AA
        EOR #$02
        STA $AA
        JSR $BA27
        LDX #$00
        JSR $B99A
        BRA set_and_save
flag:   LDA $A7
        ASL A
        ASL A
        STA $00
        LDA $A6
        ASL A
        ORA $00
        ORA $AA
        ORA $A9
        TAX
        LDA $02B5CC,X
        ORA $0408
        STA $0408
        JSR $B947
        RTL
save_room:
        REP #$30
        LDA $A0
        ASL A
        TAX
        LDA $0402
        LSR A
        LSR A
        LSR A
        LSR A
        STA $06
        LDA $0400
        AND #$F000
        ORA $0408
        ORA $06
        STA $7EF000,X
        SEP #$30
        RTS
step_up1:
        REP #$20
        LDA $0600,X
        CLC
        ADC #$0100
        STA $0600,X
        LDA $0604,X
        CLC
        ADC #$0100
        STA $0604,X
        SEP #$20
        RTS
step_up2:
        REP #$20
        LDA $0602,X
        CLC
        ADC #$0200
        STA $0602,X
        LDA $0606,X
        CLC
        ADC #$0200
        STA $0606,X
        SEP #$20
        RTS
step_down1:
        REP #$20
        LDA $0600,X
        SEC
        SBC #$0100
        STA $0600,X
        LDA $0604,X
        SEC
        SBC #$0100
        STA $0604,X
        SEP #$20
        RTS
step_down2:
        REP #$20
        LDA $0602,X
        SEC
        SBC #$0200
        STA $0602,X
        LDA $0606,X
        SEC
        SBC #$0200
        STA $0606,X
        SEP #$20
        RTS
)";

// $02:B9DC-$02:BA30.
const char *kThresholdsSource = R"(
        STY $0418
        LDA $67
        AND #$03
        BEQ vertical
        REP #$20
        LDX #$04
        LDA $67
        AND #$0001
        BEQ h_held
        LDX #$00
h_held: LDY $A9
        BEQ h_first
        INX
        INX
h_first:
        LDA $B9D4,X
        STA $061C
        INC A
        INC A
        STA $061E
        SEP #$20
        RTS
vertical:
        REP #$20
        LDX #$04
        LDA $67
        AND #$0004
        BEQ v_held
        LDX #$00
v_held: LDY $AA
        BEQ v_first
        INX
        INX
v_first:
        LDA $B9CC,X
        STA $0618
        INC A
        INC A
        STA $061A
        SEP #$20
        RTS
adjust: LDA $040E
        ORA $AA
        ORA $A9
        STA $A8
        RTS
)";

// $02:BB7B-$02:BB87.
const char *kMirrorSource = R"(
        REP #$20
        LDA $E2
        STA $E0
        LDA $E8
        STA $E6
        SEP #$20
        RTS
)";

// Invented table contents: the visit masks (and four bytes past them), the
// vertical and the horizontal follow thresholds.
const std::vector<uint8_t> kVisitMasks = {0x01, 0x02, 0x04, 0x08, 0x03, 0x0C, 0x05, 0x0A, 0x0F, 0x10,
                                          0x20, 0x40, 0x80, 0x11, 0x22, 0x44, 0x91, 0x92, 0x93, 0x94};
const std::vector<uint8_t> kVerticalThresholds = {0x10, 0x01, 0x20, 0x02, 0x30, 0x03, 0xFF, 0xFF};
const std::vector<uint8_t> kHorizontalThresholds = {0x40, 0x04, 0x50, 0x05, 0x60, 0x06, 0x70, 0x07};

class DungeonQuadrant : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kRight, kMovesSource);
    fx_.code(kThresholds, kThresholdsSource);
    fx_.code(kMirror, kMirrorSource);
    fx_.rom().put_bytes(0x02B5CC, kVisitMasks);
    fx_.rom().put_bytes(0x02B9CC, kVerticalThresholds);
    fx_.rom().put_bytes(0x02B9D4, kHorizontalThresholds);
    fx_.start();
  }
  // Quadrant state and a room with a save word; the data bank of the callers.
  static void room(GameFixture &f, uint8_t a6, uint8_t a7, uint8_t a9, uint8_t aa, uint16_t n) {
    f.wram8(0x7E00A6, a6);
    f.wram8(0x7E00A7, a7);
    f.wram8(0x7E00A9, a9);
    f.wram8(0x7E00AA, aa);
    f.wram16(0x7E00A0, n);
    f.cpu().DB = 0x02;
  }
  GameFixture fx_;
};

TEST_F(DungeonQuadrant, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 moves(kRight);
  ASSERT_TRUE(moves.assemble(kMovesSource) && moves.finish()) << moves.error();
  EXPECT_EQ(moves.label("set_and_save"), kSetAndSave);
  EXPECT_EQ(moves.label("save"), kSave);
  EXPECT_EQ(moves.label("left"), kLeft);
  EXPECT_EQ(moves.label("down"), kDown);
  EXPECT_EQ(moves.label("up"), kUp);
  EXPECT_EQ(moves.label("flag"), kFlag);
  EXPECT_EQ(moves.label("save_room"), kSaveRoom);
  EXPECT_EQ(moves.label("step_up1"), kStepUp1);
  EXPECT_EQ(moves.label("step_up2"), kStepUp2);
  EXPECT_EQ(moves.label("step_down1"), kStepDown1);
  EXPECT_EQ(moves.label("step_down2"), kStepDown2);
  EXPECT_EQ(moves.pc(), 0x02B9CCu);
  Asm816 thresholds(kThresholds);
  ASSERT_TRUE(thresholds.assemble(kThresholdsSource) && thresholds.finish()) << thresholds.error();
  EXPECT_EQ(thresholds.label("vertical"), 0x02BA06u);
  EXPECT_EQ(thresholds.label("adjust"), kAdjust);
  EXPECT_EQ(thresholds.pc(), 0x02BA31u);
  Asm816 mirror(kMirror);
  ASSERT_TRUE(mirror.assemble(kMirrorSource) && mirror.finish()) << mirror.error();
  EXPECT_EQ(mirror.pc(), 0x02BB88u);
}

// Every native width of the four-width routines against the interpreter, over
// quadrant states that include values outside 0-2 (the index is not masked),
// a hidden accumulator byte that 16-bit X takes over (its mask then lies in
// bank $03: $02:B5CC + $CB05), and rooms whose save word lies in bank $7F.
TEST_F(DungeonQuadrant, AllWidthsMatchTheInterpreter) {
  fx_.rom().put_bytes(0x0380D1, {0x5E, 0x6F});
  struct Setup {
    uint8_t a6, a7, a9, aa, a8, ab;
    uint16_t room, hidden, visits;
  } setups[] = {
      {0, 0, 0, 0, 0x00, 0x00, 0x0000, 0x0000, 0x0000},
      {2, 2, 1, 2, 0x00, 0x00, 0x0127, 0x0000, 0x0003},
      {2, 0, 1, 0, 0x05, 0x01, 0x0812, 0xCB00, 0x0100},
      {0, 2, 0, 2, 0x00, 0x00, 0xFFFF, 0x0100, 0x8000},
      {3, 1, 1, 2, 0x00, 0x00, 0x0040, 0x0000, 0x0010},
  };
  const struct Routine {
    const char *name;
    uint32_t pc;
    Jsl via;
  } routines[] = {{"SetAndSave", kSetAndSave, Jsl::Jsl}, {"Save", kSave, Jsl::Jsl},
                  {"Flag", kFlag, Jsl::Jsl},             {"SaveRoom", kSaveRoom, Jsl::Jsr},
                  {"Adjust", kAdjust, Jsl::Jsr},         {"Mirror", kMirror, Jsl::Jsr}};
  for (const Routine &r : routines) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      for (const Setup &s : setups) {
        SCOPED_TRACE(testing::Message() << r.name << " width " << w << " room " << s.room);
        const auto set_up = [&](GameFixture &f) {
          room(f, s.a6, s.a7, s.a9, s.aa, s.room);
          f.wram8(0x7E00A8, s.a8);
          f.wram8(0x7E00AB, s.ab);
          f.wram16(0x7E0408, s.visits);
          f.wram16(0x7E040E, 0x0421);
          f.wram16(0x7E0400, 0xA5F3);
          f.wram16(0x7E0402, 0x3C7E);
          f.wram16(0x7EF000 + uint16_t(2 * s.room), 0x1240);
          f.wram16(0x7E00E2, 0x1234);
          f.wram16(0x7E00E8, 0xFEDC);
          f.cpu().A = s.hidden;
        };
        EXPECT_EQ(fx_.compare_with_interpreter(r.pc, w, set_up, r.via), "");
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      }
    }
  }
}

// The index of the visit mask: $A7 * 4 | $A6 * 2 | $AA | $A9. The mask is
// ORed into $0408 and from there into the save word, whose other bits stay.
TEST_F(DungeonQuadrant, VisitedQuadrantIsMarkedAndOredIntoTheSaveWord) {
  struct Case {
    uint8_t a6, a7, a9, aa;
    uint8_t mask;
  } cases[] = {{0, 0, 0, 0, 0x01}, {0, 0, 1, 0, 0x02}, {0, 0, 0, 2, 0x04}, {2, 0, 0, 0, 0x03},
               {0, 2, 1, 2, 0x40}, {2, 2, 1, 2, 0x44}, {2, 2, 0, 0, 0x80}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.a6) << int(c.a7) << int(c.a9) << int(c.aa));
    fx_.start();
    room(fx_, c.a6, c.a7, c.a9, c.aa, 0x0105);
    fx_.wram8(0x7E0408, 0x20);
    fx_.wram16(0x7EF20A, 0x9020);
    fx_.call(kSetAndSave, kM1X1, Jsl::Jsl);
    const uint8_t visits = uint8_t(0x20 | c.mask);
    Changes expected = {{0x7E0408, visits}, {0x7EF20A, uint8_t(visits | 0x20)}};
    if (c.a7) expected.push_back({0x7E0000, uint8_t(c.a7 << 2)});
    fx_.expect_wram_changes(expected);
    EXPECT_EQ(fx_.cpu().P & 0x30, 0x30);
    EXPECT_EQ(fx_.cpu().X, 0x0A);
  }
}

// A second save leaves the word as the first did; bits never clear.
TEST_F(DungeonQuadrant, SavingTwiceOnlySetsBits) {
  room(fx_, 0, 0, 0, 0, 0x0003);
  fx_.wram16(0x7E0408, 0x0105);
  fx_.wram16(0x7EF006, 0xF00A);
  fx_.call(kSave, kM1X1, Jsl::Jsl);
  EXPECT_EQ(fx_.wram16(0x7EF006), 0xF10F);
  fx_.call(kSave, kM1X1, Jsl::Jsl);
  fx_.expect_wram_changes({});
}

// The whole save word: bits 12-15 of $0400, bits 4-15 of $0402 as 0-11 and
// every bit of $0408; bits cleared in the flags become clear in the word.
TEST_F(DungeonQuadrant, RoomSaveWordIsRebuiltFromTheRoomFlags) {
  for (GameWidth w : {kM0X0, kM1X1}) {
    fx_.start();
    room(fx_, 0, 0, 0, 0, 0x0801);
    fx_.wram16(0x7E0400, 0x5FFF);
    fx_.wram16(0x7E0402, 0x12A7);
    fx_.wram16(0x7E0408, 0x0304);
    fx_.wram16(0x7F0002, 0xFFFF);  // room $0801: $7E:F000 + $1002
    fx_.call(kSaveRoom, w);
    fx_.expect_wram_changes({{0x7E0006, 0x2A},
                             {0x7E0007, 0x01},
                             {0x7F0002, 0x2E},
                             {0x7F0003, 0x53}});
    EXPECT_EQ(fx_.cpu().P & 0x30, 0x30);
  }
}

// Flagging marks the quadrant, then replaces the save word.
TEST_F(DungeonQuadrant, FlaggingMarksTheQuadrantAndReplacesTheWord) {
  room(fx_, 2, 0, 1, 0, 0x0010);
  fx_.wram16(0x7E0400, 0x3000);
  fx_.wram16(0x7E0402, 0x0040);
  fx_.wram16(0x7EF020, 0x0F0F);
  fx_.call(kFlag, kM1X1, Jsl::Jsl);
  // Index 2 | 1 = 5: mask $0C.
  fx_.expect_wram_changes({{0x7E0408, 0x0C}, {0x7E0006, 0x04}, {0x7EF020, 0x0C}, {0x7EF021, 0x30}});
}

// With a 16-bit accumulator the index store covers $A8-$A9.
TEST_F(DungeonQuadrant, AdjustQuadrantWithAWordOverwritesA9) {
  room(fx_, 0, 0, 0x01, 0x02, 0);
  fx_.wram8(0x7E00AB, 0x40);
  fx_.wram16(0x7E040E, 0x0810);
  fx_.call(kAdjust, kM1X0);
  fx_.expect_wram_changes({{0x7E00A8, 0x13}});
  fx_.start();
  room(fx_, 0, 0, 0x01, 0x02, 0);
  fx_.wram8(0x7E00AB, 0x40);
  fx_.wram16(0x7E040E, 0x0810);
  fx_.call(kAdjust, kM0X1);
  // Low byte $10 | $02 | $01; high byte $08 | $40 ($AB) | $02 ($AA).
  fx_.expect_wram_changes({{0x7E00A8, 0x13}, {0x7E00A9, 0x4A}});
}

// A quadrant move toggles the half, moves the two stops of layout value 0 on
// its axis by $0100, revozeutes $A8 and saves the new quadrant.
TEST_F(DungeonQuadrant, QuadrantMovesToggleTheHalfAndMoveTheStops) {
  struct Case {
    const char *name;
    uint32_t pc;
    uint8_t a9, aa;
    uint32_t stop;  // first word moved; the second is 4 bytes on
    uint16_t before, after;
  } cases[] = {{"right", kRight, 0, 0, 0x7E0608, 0x0100, 0x0200},
               {"right again", kRight, 1, 0, 0x7E0608, 0xFF80, 0x0080},
               {"left", kLeft, 1, 0, 0x7E0608, 0x0200, 0x0100},
               {"down", kDown, 0, 0, 0x7E0600, 0x0010, 0x0110},
               {"up", kUp, 0, 2, 0x7E0600, 0x0000, 0xFF00}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    fx_.start();
    room(fx_, 0, 0, c.a9, c.aa, 0x0002);
    fx_.cpu().DB = 0x07;
    fx_.wram16(c.stop, c.before);
    fx_.wram16(c.stop + 4, uint16_t(c.before + 0x40));
    fx_.call(c.pc, kM1X1, Jsl::Jsl);
    const bool horizontal = c.stop == 0x7E0608;
    const uint8_t a9 = horizontal ? c.a9 ^ 1 : c.a9;
    const uint8_t aa = horizontal ? c.aa : c.aa ^ 2;
    EXPECT_EQ(fx_.wram8(0x7E00A9), a9);
    EXPECT_EQ(fx_.wram8(0x7E00AA), aa);
    EXPECT_EQ(fx_.wram8(0x7E00A8), a9 | aa);
    EXPECT_EQ(fx_.wram16(c.stop), c.after);
    EXPECT_EQ(fx_.wram16(c.stop + 4), uint16_t(c.after + 0x40));
    const uint8_t mask = kVisitMasks[aa | a9];
    EXPECT_EQ(fx_.wram8(0x7E0408), mask);
    EXPECT_EQ(fx_.wram8(0x7EF004), mask);
  }
}

TEST_F(DungeonQuadrant, QuadrantMovesMatchTheInterpreter) {
  for (uint32_t pc : {kRight, kLeft, kDown, kUp}) {
    for (uint8_t half : {0, 1}) {
      SCOPED_TRACE(testing::Message() << std::hex << pc << " " << int(half));
      const auto set_up = [&](GameFixture &f) {
        room(f, 2, 2, half, uint8_t(half * 2), 0x0123);
        f.cpu().DB = 0x07;
        f.wram16(0x7E040E, 0x0004);
        for (uint16_t i = 0; i < 8; ++i) f.wram16(0x7E0600 + 2 * i, uint16_t(0x80F0 + i * 0x111));
      };
      EXPECT_EQ(fx_.compare_with_interpreter(pc, kM1X1, set_up, Jsl::Jsl), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// The four stop steps on either axis, with 16-bit wrap-around.
TEST_F(DungeonQuadrant, StopStepsMoveTheirTwoWords) {
  struct Case {
    uint32_t pc;
    uint8_t x;
    uint32_t first;
    int delta;
  } cases[] = {{kStepUp1, 0, 0x7E0600, 0x100},  {kStepUp2, 8, 0x7E060A, 0x200},
               {kStepDown1, 8, 0x7E0608, -0x100}, {kStepDown2, 0, 0x7E0602, -0x200}};
  for (const Case &c : cases) {
    for (uint16_t before : {uint16_t(0xFF80), uint16_t(0x0150)}) {
      SCOPED_TRACE(testing::Message() << std::hex << c.pc << " " << before);
      fx_.start();
      fx_.wram16(c.first, before);
      fx_.wram16(c.first + 4, uint16_t(before + 1));
      fx_.cpu().X = c.x;
      fx_.call(c.pc, kM1X1);
      const uint16_t after = uint16_t(before + c.delta);
      const uint16_t after2 = uint16_t(before + 1 + c.delta);
      // The steps are whole multiples of $0100: only the high bytes change.
      fx_.expect_wram_changes({{c.first + 1, uint8_t(after >> 8)},
                               {c.first + 5, uint8_t(after2 >> 8)}});
      EXPECT_EQ(fx_.cpu().X, c.x);
      EXPECT_EQ(fx_.cpu().m, 1);
      const auto set_up = [&](GameFixture &f) {
        f.wram16(c.first, before);
        f.cpu().X = c.x;
      };
      EXPECT_EQ(fx_.compare_with_interpreter(c.pc, kM1X1, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// The axis comes from the held direction bits (bit 0 over bit 1; none of bits
// 0-1: vertical, index 0 when bit 2 is held), the entry from the quadrant
// byte; the pair's second line is the first + 2, with wrap-around.
TEST_F(DungeonQuadrant, EdgeThresholdsFollowTheDirectionBits) {
  struct Case {
    const char *name;
    uint8_t pad, a9, aa;
    uint32_t trigger;
    uint16_t value;
  } cases[] = {{"right", 0x01, 0, 0, 0x7E061C, 0x0440},
               {"right, right half", 0x01, 1, 0, 0x7E061C, 0x0550},
               {"left", 0x02, 0, 0, 0x7E061C, 0x0660},
               {"left, right half", 0x02, 1, 0, 0x7E061C, 0x0770},
               {"right and left", 0x03, 0, 0, 0x7E061C, 0x0440},
               {"down", 0x04, 0, 0, 0x7E0618, 0x0110},
               {"down, lower half", 0x04, 0, 2, 0x7E0618, 0x0220},
               {"none", 0x08, 0, 0, 0x7E0618, 0x0330},
               {"none, lower half: wraps", 0x00, 1, 2, 0x7E0618, 0xFFFF}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    fx_.start();
    room(fx_, 0, 0, c.a9, c.aa, 0);
    fx_.wram8(0x7E0067, c.pad);
    fx_.wram8(0x7E0068, 0xFF);  // the word test only looks at bit 0 or 2
    fx_.wram16(c.trigger, 0x5A5A);
    fx_.wram16(c.trigger + 2, 0x5A5A);
    fx_.cpu().Y = 3;
    fx_.call(kThresholds, kM1X1);
    const uint16_t second = uint16_t(c.value + 2);
    fx_.expect_wram_changes({{0x7E0418, 0x03},
                             {c.trigger, uint8_t(c.value)},
                             {c.trigger + 1, uint8_t(c.value >> 8)},
                             {c.trigger + 2, uint8_t(second)},
                             {c.trigger + 3, uint8_t(second >> 8)}});
    const auto set_up = [&](GameFixture &f) {
      room(f, 0, 0, c.a9, c.aa, 0);
      f.wram8(0x7E0067, c.pad);
      f.cpu().Y = 1;
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kThresholds, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// Other widths run the routine's own bytes in the interpreter.
TEST_F(DungeonQuadrant, OnlyTheEightBitWidthIsNative) {
  for (uint32_t pc : {kRight, kLeft, kDown, kUp, kStepUp1, kStepUp2, kStepDown1, kStepDown2,
                      kThresholds}) {
    EXPECT_TRUE(fx_.has_native(pc, kM1X1));
    EXPECT_FALSE(fx_.has_native(pc, kM1X0));
  }
  fx_.wram16(0x7E0600, 0x0100);
  fx_.cpu().X = 0;
  fx_.call(kStepUp1, kM0X0);
  EXPECT_EQ(fx_.wram16(0x7E0600), 0x0200);
}

TEST_F(DungeonQuadrant, MirrorCopiesTheCameraIntoTheSecondBackground) {
  fx_.wram16(0x7E00E2, 0x0123);
  fx_.wram16(0x7E00E8, 0x0456);
  fx_.call(kMirror, kM0X0);
  fx_.expect_wram_changes({{0x7E00E0, 0x23}, {0x7E00E1, 0x01}, {0x7E00E6, 0x56}, {0x7E00E7, 0x04}});
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 0);
}

}  // namespace
