// The intra-room transition: the driver's per-frame work and step table, each
// step's effect, the whole submodule in a lit and in a dark room, the shutter
// hand-over at the end and the 16-bit forms of the fade step; against the
// interpreter running the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

#define DECLARE_VARIANTS(Name)    \
  int Name##_M0X0(CpuState *cpu); \
  int Name##_M0X1(CpuState *cpu); \
  int Name##_M1X0(CpuState *cpu); \
  int Name##_M1X1(CpuState *cpu);
DECLARE_VARIANTS(DungeonTransition_Subtile_PrepTransition)
DECLARE_VARIANTS(DungeonTransition_Subtile_ApplyFilter)
DECLARE_VARIANTS(DungeonTransition_Subtile_TriggerShutters)
int Module07_01_SubtileTransition_M0X1(CpuState *cpu);
int Module07_01_SubtileTransition_M1X1(CpuState *cpu);
int DungeonTransition_Subtile_ResetShutters_M1X0(CpuState *cpu);
int DungeonTransition_Subtile_ResetShutters_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;

constexpr uint32_t kDriver = 0x02897C;
constexpr uint32_t kResetShutters = 0x028995;
constexpr uint32_t kPrep = 0x0289B6;
constexpr uint32_t kApplyFilter = 0x0289D8;
constexpr uint32_t kTrigger = 0x0289F0;
constexpr GameWidth kAllWidths[] = {kM0X0, kM0X1, kM1X0, kM1X1};

constexpr uint32_t kFadeStep = 0x7EC007, kFadeDirection = 0x7EC009, kFadeEnd = 0x7EC00B;
constexpr uint32_t kStep = 0x7E00B0, kSubmodule = 0x7E0011;

// The routines as assembled, and the step table before the driver.
const char *const kStepTable = ".dw $89B6, $89D8, $8995, $BE03, $C110, $C170, $89D8, $89F0";
const char *const kDriverSource = R"(
REP #$20
LDA $22
STA $0FC2
LDA $20
STA $0FC4
SEP #$20
JSL $07E6A6
LDA $B0
ASL A
TAX
JMP ($896C,X)
)";
const char *const kResetShuttersSource = R"(
STZ $0468
LDA #$07
STA $0690
LDA $11
PHA
JSL $01D38F
PLA
STA $11
LDA #$1F
STA $7EC007
LDA #$00
STA $7EC00B
INC $B0
RTS
)";
const char *const kPrepSource = R"(
REP #$20
LDA #$0000
STA $7EC009
STA $7EC007
LDA #$001F
STA $7EC00B
STZ $0AA6
SEP #$20
STZ $0646
STZ $0642
INC $B0
RTS
)";
const char *const kApplyFilterSource = R"(
LDA $7EC005
BNE dark
INC $B0
RTS
dark: JSL $00E914
LDA $7EC007
BEQ done
JSL $00E914
done: RTS
)";
const char *const kTriggerSource = R"(
JSR $8D71
LDA $0468
BNE done
INC $0468
STZ $068E
STZ $0690
LDA #$05
STA $11
done: RTS
)";

enum : uint8_t { kWalkAnimation = 1, kFade, kShutters, kScroll, kLanding, kWalkOut, kCacheEntry };

// The fade step's counters as the palette-fade routine keeps them: direction 0
// counts the position up and ends on reaching the end value; direction 2 ends
// when the position already equals it and counts down otherwise; an end flips
// the direction, clears the position and advances submodule_step. Returns with
// 8-bit registers.
const char *const kFadeCounters = R"(
REP #$20
LDA $7EC009
BNE down
LDA $7EC007
INC A
STA $7EC007
CMP $7EC00B
BNE out
finish: LDA $7EC009
EOR #$0002
STA $7EC009
LDA #$0000
STA $7EC007
SEP #$30
INC $B0
BRA log
down: LDA $7EC007
CMP $7EC00B
BEQ finish
DEC A
STA $7EC007
out: SEP #$30
log:
)";

const DispatchEntry kRows[] = {
    {kDriver,
     {nullptr, Module07_01_SubtileTransition_M0X1, nullptr, Module07_01_SubtileTransition_M1X1},
     0},
    {kResetShutters,
     {nullptr, nullptr, DungeonTransition_Subtile_ResetShutters_M1X0,
      DungeonTransition_Subtile_ResetShutters_M1X1},
     0},
    {kPrep,
     {DungeonTransition_Subtile_PrepTransition_M0X0, DungeonTransition_Subtile_PrepTransition_M0X1,
      DungeonTransition_Subtile_PrepTransition_M1X0, DungeonTransition_Subtile_PrepTransition_M1X1},
     0},
    {kApplyFilter,
     {DungeonTransition_Subtile_ApplyFilter_M0X0, DungeonTransition_Subtile_ApplyFilter_M0X1,
      DungeonTransition_Subtile_ApplyFilter_M1X0, DungeonTransition_Subtile_ApplyFilter_M1X1},
     0},
    {kTrigger,
     {DungeonTransition_Subtile_TriggerShutters_M0X0,
      DungeonTransition_Subtile_TriggerShutters_M0X1,
      DungeonTransition_Subtile_TriggerShutters_M1X0,
      DungeonTransition_Subtile_TriggerShutters_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

void load_image(GameFixture &fx) {
  fx.code(0x02896C, kStepTable);
  fx.code(kDriver, kDriverSource);
  fx.code(kResetShutters, kResetShuttersSource);
  fx.code(kPrep, kPrepSource);
  fx.code(kApplyFilter, kApplyFilterSource);
  fx.code(kTrigger, kTriggerSource);
  fx.code(0x07E6A6, stub(kWalkAnimation, Ret::Rtl));
  fx.code(0x00E914, std::string(kFadeCounters) + stub(kFade, Ret::Rtl));
  // The shutter routine ends its own submodule in the frame its animation ends.
  fx.code(0x01D38F, stub(kShutters, Ret::Rtl, "STZ $11\n"));
  fx.code(0x02BE03, stub(kScroll, Ret::Rts, "INC $B0\n"));
  fx.code(0x02C110, stub(kLanding, Ret::Rts, "INC $B0\n"));
  fx.code(0x02C170, stub(kWalkOut, Ret::Rts, "INC $B0\n"));
  // Back to player control, returning with an 8-bit accumulator.
  fx.code(0x028D71, stub(kCacheEntry, Ret::Rts, "STZ $B0\nSTZ $11\nSEP #$20\n"));
}

// A room mid-game: the player somewhere, the bytes the steps write non-zero.
void set_up_room(GameFixture &fx, uint8_t dark) {
  fx.cpu().DB = 0x00;
  fx.wram8(kSubmodule, 0x01);
  fx.wram8(kStep, 0x00);
  fx.wram16(0x7E0022, 0x0345);
  fx.wram16(0x7E0020, 0x0678);
  fx.wram8(0x7EC005, dark);
  fx.wram16(kFadeStep, 0x1111);
  fx.wram16(kFadeDirection, 0x2222);
  fx.wram16(kFadeEnd, 0x3333);
  fx.wram16(0x7E0AA6, 0x4444);
  fx.wram8(0x7E0646, 0x55);
  fx.wram8(0x7E0642, 0x66);
  fx.wram8(0x7E0468, 0x00);
  fx.wram8(0x7E0690, 0x03);
  fx.wram8(0x7E068E, 0x02);
}

// Runs driver frames until submodule_step leaves `step` (or `limit` frames);
// returns the frames it took.
int frames_in_step(GameFixture &fx, uint8_t step, GameWidth width, int limit = 64) {
  int frames = 0;
  while (fx.wram8(kStep) == step && fx.wram8(kSubmodule) == 0x01 && frames < limit) {
    fx.call(kDriver, width);
    frames++;
  }
  return frames;
}

int count(const std::vector<uint8_t> &log, uint8_t id) {
  return int(std::count(log.begin(), log.end(), id));
}

// Step 0 in one frame: the driver's copies, the fade counters for the fade up,
// the cleared bytes, the next step.
TEST(IntraRoomTransition, FirstFrameCopiesPositionAndPreparesFadeUp) {
  for (GameWidth width : {kM1X1, kM0X1}) {
    SCOPED_TRACE(testing::Message() << "width " << width);
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, kRowCount);
    ASSERT_TRUE(fx.has_native(kDriver, width));
    set_up_room(fx, 0);
    callee_log::Writes w;
    w.log({kWalkAnimation})
        .word(0x7E0FC2, 0x0345)
        .word(0x7E0FC4, 0x0678)
        .word(kFadeDirection, 0)
        .word(kFadeStep, 0)
        .word(kFadeEnd, 0x001F)
        .word(0x7E0AA6, 0)
        .byte(0x7E0646, 0)
        .byte(0x7E0642, 0)
        .byte(kStep, 1);
    const auto expected = w.changes(fx);
    fx.call(kDriver, width);
    fx.expect_wram_changes(expected);
    EXPECT_EQ(fx.cpu().m, 1);
  }
}

// A lit room: steps 1 and 6 take one frame each without a fade; step 2 runs the
// shutter routine once and keeps submodule_index; step 7 hands over to the
// shutter submodule because the shutter state was 0.
TEST(IntraRoomTransition, LitRoomRunsEveryStepAndStartsTheShutters) {
  GameFixture fx;
  load_image(fx);
  fx.start(kRows, kRowCount);
  set_up_room(fx, 0);
  for (uint8_t step = 0; step < 7; step++) {
    SCOPED_TRACE(testing::Message() << "step " << int(step));
    EXPECT_EQ(frames_in_step(fx, step, kM1X1), 1);
    EXPECT_EQ(fx.wram8(kStep), step + 1);
    EXPECT_EQ(fx.wram8(kSubmodule), 0x01);
    if (step == 2) {
      EXPECT_EQ(fx.wram8(0x7E0468), 0x00);
      EXPECT_EQ(fx.wram8(0x7E0690), 0x07);
      EXPECT_EQ(fx.wram16(kFadeStep), 0x001F);
      EXPECT_EQ(fx.wram16(kFadeEnd), 0x0000);
    }
  }
  // Step 7 (one frame counted from the log below).
  fx.call(kDriver, kM1X1);
  EXPECT_EQ(fx.wram8(kStep), 0x00);
  EXPECT_EQ(fx.wram8(kSubmodule), 0x05);
  EXPECT_EQ(fx.wram8(0x7E0468), 0x01);
  EXPECT_EQ(fx.wram8(0x7E068E), 0x00);
  EXPECT_EQ(fx.wram8(0x7E0690), 0x00);
  const std::vector<uint8_t> log = callee_log::logged(fx);
  const std::vector<uint8_t> want = {kWalkAnimation, kWalkAnimation, kWalkAnimation, kShutters,
                                     kWalkAnimation, kScroll,        kWalkAnimation, kLanding,
                                     kWalkAnimation, kWalkOut,       kWalkAnimation, kWalkAnimation,
                                     kCacheEntry};
  EXPECT_EQ(log, want);
}

// A dark room: up to two fade steps a frame, one when the first leaves the
// position at 0. The fade up (0 to $1F) takes 16 frames and 31 steps; the fade
// down ($1F to 0) reaches 0 with one step in its 16th frame and ends in the
// 17th: 32 steps.
TEST(IntraRoomTransition, DarkRoomFadesUpAndDownAtTwoStepsAFrame) {
  GameFixture fx;
  load_image(fx);
  fx.start(kRows, kRowCount);
  set_up_room(fx, 1);
  EXPECT_EQ(frames_in_step(fx, 0, kM1X1), 1);
  EXPECT_EQ(frames_in_step(fx, 1, kM1X1), 16);
  EXPECT_EQ(count(callee_log::logged(fx), kFade), 31);
  EXPECT_EQ(fx.wram16(kFadeDirection), 2);
  EXPECT_EQ(fx.wram16(kFadeStep), 0);
  for (uint8_t step = 2; step < 6; step++) EXPECT_EQ(frames_in_step(fx, step, kM1X1), 1);
  EXPECT_EQ(frames_in_step(fx, 6, kM1X1), 17);
  EXPECT_EQ(count(callee_log::logged(fx), kFade), 31 + 32);
  EXPECT_EQ(fx.wram16(kFadeDirection), 0);
  EXPECT_EQ(fx.wram8(kStep), 7);
}

// Step 7 in every entry width: with the shutter state set the submodule simply
// ends; with it 0 the shutter submodule starts.
TEST(IntraRoomTransition, LastStepEndsOrStartsTheShutterSubmodule) {
  for (GameWidth width : kAllWidths)
    for (uint8_t state : {uint8_t(0x00), uint8_t(0x03)}) {
      SCOPED_TRACE(testing::Message() << "width " << width << " shutter state " << int(state));
      GameFixture fx;
      load_image(fx);
      fx.start(kRows, kRowCount);
      set_up_room(fx, 0);
      fx.wram16(kStep, 0x0107);       // the high byte shows the word clears
      fx.wram16(kSubmodule, 0x0201);  // of the 16-bit entries
      fx.wram8(0x7E0468, state);
      const bool wide = width == kM0X0 || width == kM0X1;
      callee_log::Writes w;
      w.log({kCacheEntry}).byte(kStep, 0).byte(kSubmodule, state == 0 ? 0x05 : 0x00);
      if (wide) w.byte(kStep + 1, 0).byte(kSubmodule + 1, 0);
      if (state == 0) w.byte(0x7E0468, 1).byte(0x7E068E, 0).byte(0x7E0690, 0);
      const auto expected = w.changes(fx);
      fx.call(kTrigger, width);
      fx.expect_wram_changes(expected);
      EXPECT_EQ(fx.cpu().m, 1);
    }
}

struct FilterCase {
  GameWidth width;
  uint8_t dark, prevDark;
  uint16_t step;
  bool fades;
  uint16_t stepAfter;
};

// The 16-bit entries test $7E:C005 as a word, so the dark flag of the room
// left behind counts too, and advance submodule_step as a word.
TEST(IntraRoomTransition, FadeStepWidthsTestAndAdvanceByTheirWidth) {
  const FilterCase cases[] = {
      {kM1X1, 0, 1, 0x0001, false, 0x0002}, {kM1X0, 0, 1, 0x00FF, false, 0x0000},
      {kM0X1, 0, 1, 0x0001, true, 0x0001},  {kM0X0, 0, 0, 0x00FF, false, 0x0100},
      {kM0X1, 1, 0, 0x0006, true, 0x0006},
  };
  for (const FilterCase &c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.width << " dark " << int(c.dark) << "/"
                                    << int(c.prevDark) << " step $" << std::hex << c.step);
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, kRowCount);
    set_up_room(fx, c.dark);
    fx.wram8(0x7EC006, c.prevDark);
    fx.wram16(kFadeDirection, 0);
    fx.wram16(kFadeStep, 0x0005);
    fx.wram16(kFadeEnd, 0x001F);
    fx.wram16(kStep, c.step);
    fx.call(kApplyFilter, c.width);
    EXPECT_EQ(count(callee_log::logged(fx), kFade), c.fades ? 2 : 0);
    EXPECT_EQ(fx.wram16(kStep), c.stepAfter);
    EXPECT_EQ(fx.wram16(kFadeStep), c.fades ? 0x0007 : 0x0005);
  }
}

// State and cycles against the interpreter: every step routine in every width
// it has, the driver on several steps in both of its widths.
TEST(IntraRoomTransition, MatchesTheInterpreter) {
  struct Case {
    uint32_t entry;
    std::vector<GameWidth> widths;
    uint8_t step, dark;
    uint16_t fadeStep;
    uint8_t shutterState;
  };
  const Case cases[] = {
      {kPrep, {kM0X0, kM0X1, kM1X0, kM1X1}, 0, 0, 0x0000, 0},
      {kApplyFilter, {kM0X0, kM0X1, kM1X0, kM1X1}, 1, 0, 0x0000, 0},
      {kApplyFilter, {kM0X0, kM0X1, kM1X0, kM1X1}, 1, 1, 0x0003, 0},
      {kApplyFilter, {kM1X1}, 1, 1, 0x001E, 0},  // the first step completes
      {kResetShutters, {kM1X0, kM1X1}, 2, 0, 0x0000, 0},
      {kTrigger, {kM0X0, kM0X1, kM1X0, kM1X1}, 7, 0, 0x0000, 0},
      {kTrigger, {kM0X0, kM1X1}, 7, 0, 0x0000, 2},
      {kDriver, {kM0X1, kM1X1}, 0, 0, 0x0000, 0},
      {kDriver, {kM0X1, kM1X1}, 1, 1, 0x0004, 0},
      {kDriver, {kM1X1}, 2, 0, 0x0000, 0},
      {kDriver, {kM1X1}, 4, 0, 0x0000, 0},
      {kDriver, {kM0X1}, 7, 0, 0x0000, 0},
  };
  for (const Case &c : cases)
    for (GameWidth width : c.widths) {
      SCOPED_TRACE(testing::Message() << "entry $" << std::hex << c.entry << " width " << width
                                      << " step " << int(c.step));
      GameFixture fx;
      load_image(fx);
      fx.start(kRows, kRowCount);
      const auto set_up = [&c](GameFixture &g) {
        set_up_room(g, c.dark);
        g.wram8(kStep, c.step);
        g.wram16(kFadeDirection, 0);
        g.wram16(kFadeStep, c.fadeStep);
        g.wram16(kFadeEnd, 0x001F);
        g.wram8(0x7E0468, c.shutterState);
      };
      EXPECT_EQ(fx.compare_with_interpreter(c.entry, width, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

}  // namespace
