// The spiral-staircase submodule's own steps: the first frame (wall priority,
// sprites to the sub screen), the walk in with its fade, the double fade step,
// the walk off in the new room and the last frame (destination layers, walls
// back, room-entry cache). The callees are stand-ins run by the interpreter
// that record a call trace.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/revoze_toolkit.h"
#include "support/asm816.h"
#include "support/call_trace.h"
#include "support/game_fixture.h"

#define DECLARE_VARIANTS(Name)    \
  int Name##_M0X0(CpuState *cpu); \
  int Name##_M0X1(CpuState *cpu); \
  int Name##_M1X0(CpuState *cpu); \
  int Name##_M1X1(CpuState *cpu);
DECLARE_VARIANTS(Dungeon_DoubleApplyAndIncrementGrayscale)
DECLARE_VARIANTS(Module07_0E_00_InitPriorityAndScreens)
int Module07_0E_02_ApplyFilterIf_M1X0(CpuState *cpu);
int Module07_0E_02_ApplyFilterIf_M1X1(CpuState *cpu);
int Dungeon_SpiralStaircase17_M0X1(CpuState *cpu);
int Dungeon_SpiralStaircase17_M1X1(CpuState *cpu);
int Dungeon_SpiralStaircase18_M0X1(CpuState *cpu);
int Dungeon_SpiralStaircase18_M1X1(CpuState *cpu);
int Module07_0E_13_SetRoomAndLayerAndCache_M1X0(CpuState *cpu);
int Module07_0E_13_SetRoomAndLayerAndCache_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kDoubleApply = 0x029094, kApplyFilterIf = 0x0290A1,
                   kStaircase17 = 0x02919B, kStaircase18 = 0x0291B5,
                   kInitPriority = 0x0291C4, kSetRoomAndLayer = 0x0291DD;

#define ALL4(Name) \
  { Name##_M0X0, Name##_M0X1, Name##_M1X0, Name##_M1X1 }
const DispatchEntry kRows[] = {
    {kDoubleApply, ALL4(Dungeon_DoubleApplyAndIncrementGrayscale), 0},
    {kApplyFilterIf,
     {nullptr, nullptr, Module07_0E_02_ApplyFilterIf_M1X0, Module07_0E_02_ApplyFilterIf_M1X1},
     0},
    {kStaircase17, {nullptr, Dungeon_SpiralStaircase17_M0X1, nullptr, Dungeon_SpiralStaircase17_M1X1},
     0},
    {kStaircase18, {nullptr, Dungeon_SpiralStaircase18_M0X1, nullptr, Dungeon_SpiralStaircase18_M1X1},
     0},
    {kInitPriority, ALL4(Module07_0E_00_InitPriorityAndScreens), 0},
    {kSetRoomAndLayer,
     {nullptr, nullptr, Module07_0E_13_SetRoomAndLayerAndCache_M1X0,
      Module07_0E_13_SetRoomAndLayerAndCache_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The routines' instructions as the console holds them.
const char kDoubleApplyCode[] = "JSL $00E914\nJSL $00E914\nJSL $01FEB0\nRTS\n";
const char kApplyFilterIfCode[] =
    "LDA $0464\nCMP #$09\nBCS count\nJSL $00E914\nLDA $7EC007\nBEQ count\nJSL $00E914\n"
    "count:\nLDA $0464\nBNE dec\nLDA #$0C\nSTA $4B\nSTA $02F9\nRTS\n"
    "dec:\nDEC $0464\nRTS\n";
const char kStaircase17Code[] =
    "JSL $07F391\nDEC $0464\nBNE leave\nLDX #$18\nLDA $0462\nAND #$04\nBEQ store\nLDX #$0A\n"
    "store:\nSTX $0464\nINC $B0\nleave:\nRTS\n";
const char kStaircase18Code[] = "JSL $07F391\nDEC $0464\nBNE leave\nINC $B0\nSTZ $0200\nleave:\nRTS\n";
const char kInitPriorityCode[] =
    "JSL $01F528\nLDA $EE\nBEQ advance\nLDA $1C\nAND #$0F\nSTA $1C\nLDA #$10\nTSB $1D\n"
    "LDA #$03\nSTA $EE\nadvance:\nINC $B0\nRTS\n";
const char kSetRoomAndLayerCode[] =
    "LDX $048A\nLDA $01C31F,X\nSTA $0476\nLDA $01C322,X\nSTA $EE\nLDA #$10\nTSB $1C\n"
    "LDA $1D\nAND #$0F\nSTA $1D\nLDA $0462\nAND #$04\nBNE room\nJSL $01F585\n"
    "room:\nLDA $A0\nSTA $048E\nJMP $8D71\n";

// Stand-in ids in the call trace.
constexpr uint8_t kFade = 0xE9, kGrayscale = 0xFE, kWallsHigh = 0xF5, kWallsLow = 0xF8,
                  kLandingWalk = 0x07, kCache = 0x8D;

// Fade stand-in: counts the filter step down; the call that reaches 0 ends the
// fade and advances the submodule step. Returns with 8-bit registers.
const char kFadeTail[] =
    "SEP #$30\nLDA $7EC007\nDEC A\nSTA $7EC007\nBNE going\nINC $B0\ngoing:\nRTL\n";

// The destination-layer table bytes (invented): byte i of the ROM from $01:C31F.
uint8_t layer_table(uint32_t i) {
  return uint8_t(0x21 + i * 7);
}

void fill_image(GameFixture &fx) {
  fx.code(kDoubleApply, kDoubleApplyCode);
  fx.code(kApplyFilterIf, kApplyFilterIfCode);
  fx.code(kStaircase17, kStaircase17Code);
  fx.code(kStaircase18, kStaircase18Code);
  fx.code(kInitPriority, kInitPriorityCode);
  fx.code(kSetRoomAndLayer, kSetRoomAndLayerCode);
  fx.code(0x00E914, call_trace::standin(kFade, kFadeTail));
  fx.code(0x01FEB0, call_trace::standin(kGrayscale, "RTL\n"));
  fx.code(0x01F528, call_trace::standin(kWallsHigh, "SEP #$30\nRTL\n"));
  fx.code(0x01F585, call_trace::standin(kWallsLow, "SEP #$30\nRTL\n"));
  fx.code(0x07F391, call_trace::standin(kLandingWalk, "SEP #$20\nRTL\n"));
  fx.code(0x028D71, call_trace::standin(kCache, "STZ $0200\nSTZ $B0\nSTZ $11\nRTS\n"));
  for (uint32_t i = 0; i < 0x200; i++) fx.rom().put8(0x01C31F + i, layer_table(i));
}

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

TEST(SpiralStairsCode, InstructionsFillTheirAddresses) {
  EXPECT_EQ(Asm816::build(kDoubleApplyCode, kDoubleApply).size(), 0x90A1u - 0x9094u);
  EXPECT_EQ(Asm816::build(kApplyFilterIfCode, kApplyFilterIf).size(), 0x90C7u - 0x90A1u);
  EXPECT_EQ(Asm816::build(kStaircase17Code, kStaircase17).size(), 0x91B5u - 0x919Bu);
  EXPECT_EQ(Asm816::build(kStaircase18Code, kStaircase18).size(), 0x91C4u - 0x91B5u);
  EXPECT_EQ(Asm816::build(kInitPriorityCode, kInitPriority).size(), 0x91DDu - 0x91C4u);
  EXPECT_EQ(Asm816::build(kSetRoomAndLayerCode, kSetRoomAndLayer).size(), 0x920Au - 0x91DDu);
}

TEST(SpiralStairsCode, EveryPlannedVariantIsNative) {
  GameFixture builtIn;
  builtIn.start();
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    EXPECT_TRUE(builtIn.has_native(kDoubleApply, w));
    EXPECT_TRUE(builtIn.has_native(kInitPriority, w));
  }
  for (GameWidth w : {kM1X0, kM1X1}) {
    EXPECT_TRUE(builtIn.has_native(kApplyFilterIf, w));
    EXPECT_TRUE(builtIn.has_native(kSetRoomAndLayer, w));
  }
  for (GameWidth w : {kM0X1, kM1X1}) {
    EXPECT_TRUE(builtIn.has_native(kStaircase17, w));
    EXPECT_TRUE(builtIn.has_native(kStaircase18, w));
  }
}

class SpiralStairs : public ::testing::Test {
 protected:
  void SetUp() override { fill_image(fx_); }
  // A fresh console with the rows; the step byte at 5 unless a case sets it.
  void fresh() {
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E00B0, 5);
  }
  GameFixture fx_;
};

// ---------------------------------------------------------------------------
// Step $00.

TEST_F(SpiralStairs, FirstFrameRaisesWallsAndMovesSpritesFromAnUpperLayer) {
  struct Case {
    uint8_t layer, main, sub;
    Changes screens;  // besides the trace and the step
  };
  const Case cases[] = {
      {0, 0x1F, 0x02, {}},
      {1, 0x1F, 0x02, {{0x7E001C, 0x0F}, {0x7E001D, 0x12}, {0x7E00EE, 0x03}}},
      {2, 0x13, 0x11, {{0x7E001C, 0x03}, {0x7E00EE, 0x03}}},
      {3, 0x05, 0x00, {{0x7E001D, 0x10}}},
  };
  for (const Case &c : cases)
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "layer " << int(c.layer) << " width " << w);
      fresh();
      fx_.wram8(0x7E00EE, c.layer);
      fx_.wram8(0x7E001C, c.main);
      fx_.wram8(0x7E001D, c.sub);
      fx_.call(kInitPriority, w);
      Changes want = c.screens;
      want.push_back({0x7E00B0, 6});
      call_trace::add(want, {kWallsHigh});
      fx_.expect_wram_changes(want);
    }
}

// ---------------------------------------------------------------------------
// Step $02.

TEST_F(SpiralStairs, WalkInFadesInItsLastFramesTwiceUntilTheFadeEnds) {
  struct Case {
    uint8_t timer, filter;
    uint8_t timerAfter, filterAfter, fades;
    bool advanced, hidden;
  };
  const Case cases[] = {
      {0x58, 3, 0x57, 3, 0, false, false},  // long before the fade
      {0x09, 3, 0x08, 3, 0, false, false},  // 9: still no fade
      {0x08, 3, 0x07, 1, 2, false, false},  // two steps a frame
      {0x01, 1, 0x00, 0, 1, true, false},   // the first step ends the fade: no second
      {0x00, 2, 0x00, 0, 2, true, true},    // the second step ends it
      {0x00, 3, 0x00, 1, 2, false, true},   // timer stays at 0 while the fade runs
  };
  for (const Case &c : cases)
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "timer " << int(c.timer) << " filter " << int(c.filter)
                                      << " width " << w);
      fresh();
      fx_.wram8(0x7E0464, c.timer);
      fx_.wram8(0x7EC007, c.filter);
      fx_.call(kApplyFilterIf, w);
      Changes want;
      if (c.timerAfter != c.timer) want.push_back({0x7E0464, c.timerAfter});
      if (c.filterAfter != c.filter) want.push_back({0x7EC007, c.filterAfter});
      if (c.advanced) want.push_back({0x7E00B0, 6});
      if (c.hidden) {
        want.push_back({0x7E004B, 0x0C});
        want.push_back({0x7E02F9, 0x0C});
      }
      if (c.fades == 1) call_trace::add(want, {kFade});
      if (c.fades == 2) call_trace::add(want, {kFade, kFade});
      fx_.expect_wram_changes(want);
    }
}

// ---------------------------------------------------------------------------
// The double fade step.

TEST_F(SpiralStairs, DoubleStepRunsBothFadeStepsAndTheGrayscaleStepEveryFrame) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    SCOPED_TRACE(testing::Message() << "width " << w);
    // The first fade step ends the fade; the second and the grayscale still run.
    fresh();
    fx_.wram8(0x7EC007, 1);
    fx_.call(kDoubleApply, w);
    Changes want = {{0x7EC007, 0xFF}, {0x7E00B0, 6}};
    call_trace::add(want, {kFade, kFade, kGrayscale});
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);

    fresh();
    fx_.wram8(0x7EC007, 4);
    fx_.call(kDoubleApply, w);
    want = {{0x7EC007, 2}};
    call_trace::add(want, {kFade, kFade, kGrayscale});
    fx_.expect_wram_changes(want);
  }
}

// ---------------------------------------------------------------------------
// Steps $11 and $12.

TEST_F(SpiralStairs, WalkOffCountsDownAndSetsTheNextWalkByDirection) {
  struct Case {
    uint8_t timer, stairIndex, timerAfter;
    bool advanced;
  };
  const Case cases[] = {
      {0x05, 0x04, 0x04, false},
      {0x01, 0x04, 0x0A, true},  // down: ten frames
      {0x01, 0x03, 0x18, true},  // up (bits 0-1 select the staircase): 24
      {0x01, 0xFB, 0x18, true},
      {0x00, 0x00, 0xFF, false},  // from 0 the count wraps
  };
  for (const Case &c : cases)
    for (GameWidth w : {kM0X1, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "timer " << int(c.timer) << " stairs $" << std::hex
                                      << int(c.stairIndex) << " width " << w);
      fresh();
      fx_.wram8(0x7E0464, c.timer);
      fx_.wram8(0x7E0462, c.stairIndex);
      fx_.call(kStaircase17, w);
      Changes want = {{0x7E0464, c.timerAfter}};
      if (c.advanced) want.push_back({0x7E00B0, 6});
      call_trace::add(want, {kLandingWalk});
      fx_.expect_wram_changes(want);
    }
}

TEST_F(SpiralStairs, LastWalkFrameAdvancesAndClearsTheInterfaceState) {
  for (GameWidth w : {kM0X1, kM1X1}) {
    SCOPED_TRACE(testing::Message() << "width " << w);
    fresh();
    fx_.wram8(0x7E0464, 2);
    fx_.wram8(0x7E0200, 5);
    fx_.call(kStaircase18, w);
    Changes want = {{0x7E0464, 1}};
    call_trace::add(want, {kLandingWalk});
    fx_.expect_wram_changes(want);

    fresh();
    fx_.wram8(0x7E0464, 1);
    fx_.wram8(0x7E0200, 5);
    fx_.call(kStaircase18, w);
    want = {{0x7E0464, 0}, {0x7E00B0, 6}, {0x7E0200, 0}};
    call_trace::add(want, {kLandingWalk});
    fx_.expect_wram_changes(want);
  }
}

// ---------------------------------------------------------------------------
// Step $13.

TEST_F(SpiralStairs, LastFrameSetsTheDestinationLayersAndEndsTheSubmodule) {
  for (uint8_t stairIndex : {0x01, 0x04})
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "stairs " << int(stairIndex) << " width " << w);
      fresh();
      fx_.wram8(0x7E00B0, 0x13);
      fx_.wram8(0x7E0011, 0x0E);
      fx_.wram8(0x7E0200, 5);
      fx_.wram8(0x7E0462, stairIndex);
      fx_.wram16(0x7E048A, 0x0102);  // the kind: a byte, or the word with 16-bit X
      fx_.wram16(0x7E00A0, 0x0134);
      fx_.wram8(0x7E001C, 0x05);
      fx_.wram8(0x7E001D, 0x1F);
      fx_.call(kSetRoomAndLayer, w);
      const uint32_t kind = w == kM1X0 ? 0x0102 : 0x02;
      Changes want = {{0x7E0476, layer_table(kind)},
                      {0x7E00EE, layer_table(kind + 3)},
                      {0x7E001C, 0x15},
                      {0x7E001D, 0x0F},
                      {0x7E048E, 0x34},
                      {0x7E00B0, 0},
                      {0x7E0011, 0},
                      {0x7E0200, 0}};
      if (stairIndex & 4)
        call_trace::add(want, {kCache});  // down: the walls stay high
      else
        call_trace::add(want, {kWallsLow, kCache});
      fx_.expect_wram_changes(want);
    }
}

// ---------------------------------------------------------------------------
// Against the interpreter.

TEST_F(SpiralStairs, StepsMatchTheInterpreter) {
  struct Run {
    uint32_t pc;
    std::vector<GameWidth> widths;
    uint8_t timer, filter, layer, stairIndex;
  };
  const Run runs[] = {
      {kInitPriority, {kM0X0, kM0X1, kM1X0, kM1X1}, 0, 0, 0, 0},
      {kInitPriority, {kM0X0, kM1X1}, 0, 0, 2, 0},
      {kApplyFilterIf, {kM1X0, kM1X1}, 0x30, 2, 0, 0},
      {kApplyFilterIf, {kM1X0, kM1X1}, 0x05, 2, 0, 0},
      {kApplyFilterIf, {kM1X0, kM1X1}, 0x00, 1, 0, 0},
      {kDoubleApply, {kM0X0, kM0X1, kM1X0, kM1X1}, 0, 1, 0, 0},
      {kStaircase17, {kM0X1, kM1X1}, 0x01, 0, 0, 0x04},
      {kStaircase17, {kM0X1, kM1X1}, 0x01, 0, 0, 0x00},
      {kStaircase17, {kM0X1, kM1X1}, 0x07, 0, 0, 0x00},
      {kStaircase18, {kM0X1, kM1X1}, 0x01, 0, 0, 0},
      {kSetRoomAndLayer, {kM1X0, kM1X1}, 0, 0, 0, 0x00},
      {kSetRoomAndLayer, {kM1X0, kM1X1}, 0, 0, 0, 0x04},
  };
  fresh();
  for (const Run &r : runs)
    for (GameWidth w : r.widths) {
      SCOPED_TRACE(testing::Message() << std::hex << r.pc << " width " << w << " timer "
                                      << int(r.timer) << " stairs " << int(r.stairIndex));
      const auto set_up = [&r](GameFixture &fx) {
        fx.wram8(0x7E0464, r.timer);
        fx.wram8(0x7EC007, r.filter);
        fx.wram8(0x7E00EE, r.layer);
        fx.wram8(0x7E0462, r.stairIndex);
        fx.wram16(0x7E048A, 0x0103);
        fx.wram16(0x7E00A0, 0x0057);
        fx.wram8(0x7E001C, 0x17);
        fx.wram8(0x7E001D, 0x03);
        fx.wram8(0x7E00B0, 0x04);
        fx.cpu().A = 0x1234;
        fx.cpu().X = 0x0567;
      };
      EXPECT_EQ(fx_.compare_with_interpreter(r.pc, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
}

}  // namespace
