// The native steps of the falling transition: music and reset (step $00), the
// new room's scroll, layers and first tile-map quarter (step $06), the fade-in
// with the landing line, boss music and floor (step $0F), the landing (step
// $10) and the end (step $11). Callees of other subsystems are stand-ins run by
// the interpreter that record a call trace; the boss-room music runs natively.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/revoze_toolkit.h"
#include "support/asm816.h"
#include "support/boss_music_code.h"
#include "support/call_trace.h"
#include "support/game_fixture.h"

#define DECLARE_VARIANTS(Name)    \
  int Name##_M0X0(CpuState *cpu); \
  int Name##_M0X1(CpuState *cpu); \
  int Name##_M1X0(CpuState *cpu); \
  int Name##_M1X1(CpuState *cpu);
DECLARE_VARIANTS(Module07_07_06_SyncBG1and2)
DECLARE_VARIANTS(Module07_07_0F_FallingFadeIn)
int Module07_07_00_HandleMusicAndResetRoom_M0X1(CpuState *cpu);
int Module07_07_00_HandleMusicAndResetRoom_M1X1(CpuState *cpu);
int Module07_07_10_LandRuzaFromFalling_M1X1(CpuState *cpu);
int Module07_07_11_CacheRoomAndSetMusic_M1X1(CpuState *cpu);
int Dungeon_SetBossMusicUnorthodox_M0X1(CpuState *cpu);
int Dungeon_SetBossMusicUnorthodox_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kStep00 = 0x028E63, kStep06 = 0x028E80, kStep0F = 0x028EA1,
                   kStep10 = 0x028EE0, kStep11 = 0x028EFA, kBossMusic = 0x029165;

#define ALL4(Name) \
  { Name##_M0X0, Name##_M0X1, Name##_M1X0, Name##_M1X1 }
const DispatchEntry kRows[] = {
    {kStep00,
     {nullptr, Module07_07_00_HandleMusicAndResetRoom_M0X1, nullptr,
      Module07_07_00_HandleMusicAndResetRoom_M1X1},
     0},
    {kStep06, ALL4(Module07_07_06_SyncBG1and2), 0},
    {kStep0F, ALL4(Module07_07_0F_FallingFadeIn), 0},
    {kStep10, {nullptr, nullptr, nullptr, Module07_07_10_LandRuzaFromFalling_M1X1}, 0},
    {kStep11, {nullptr, nullptr, nullptr, Module07_07_11_CacheRoomAndSetMusic_M1X1}, 0},
    {kBossMusic,
     {nullptr, Dungeon_SetBossMusicUnorthodox_M0X1, nullptr, Dungeon_SetBossMusicUnorthodox_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The routines' instructions as the console holds them; step $0F with the
// floor-indicator routine at $02:8EC9 that it runs into (whose RTS at $02:8ED7
// its early returns share).
const char kStep00Code[] =
    "REP #$20\nLDA $A0\nCMP #$0010\nBEQ fade\nCMP #$0007\nBEQ fade\nCMP #$0017\nBNE reset\n"
    "fade:\nLDX #$F1\nSTX $012C\nreset:\nSEP #$20\nJMP $8CA9\n";
const char kStep06Code[] =
    "JSR $BB7B\nJSL $02B5DC\nLDY #$16\nLDX $0414\nLDA $02894C,X\nBPL screens\nLDY #$17\n"
    "LDA #$00\nscreens:\nSTY $1C\nSTA $1D\nJSL $0091C4\nINC $B0\nRTS\n";
const char kStep0FCode[] =
    "JSL $00E914\nLDA $7EC009\nBNE leave\nLDA $21\nLDY $20\nCPY $51\nBCC line\nINC A\n"
    "line:\nSTA $52\nJSR $9165\nLDA $A0\nCMP #$89\nBEQ leave\nCMP #$4F\nBEQ leave\nCMP #$A7\n"
    "BEQ first\nDEC $A4\n"
    "LDA #$01\nSTA $04A0\nLDA #$24\nSTA $012F\nJSL $02B8CB\nleave:\nRTS\n"
    "first:\nSTZ $04A0\nLDA #$01\nSTA $A4\nRTS\n";
const char kStep10Code[] =
    "JSL $079520\nLDA $11\nBNE leave\nLDA #$07\nSTA $11\nLDA #$11\nSTA $B0\nLDA #$01\n"
    "STA $0AAA\nJSL $00E3FA\nleave:\nRTS\n";
const char kStep11Code[] =
    "LDA $0200\nCMP #$05\nBNE leave\nJSR $8D71\nJSR $8BD7\nJSL $00E3FA\nleave:\nRTS\n";

// Stand-in ids in the call trace.
constexpr uint8_t kReset = 0xCA, kMirror = 0xBB, kAdjust = 0xB5, kQuarter = 0x91, kFade = 0xE9,
                  kQuadrant = 0xB8, kLanding = 0x95, kHalfSlot = 0xE3, kCache = 0x8D,
                  kRoomMusic = 0x8B;

// Test controls read by the stand-ins.
constexpr uint32_t kFadeEnds = 0x7E0FE0;      // non-zero: this fade step ends the fade
constexpr uint32_t kLands = 0x7E0FE1;         // non-zero: the player reaches the line
constexpr uint32_t kLandingSubmodule = 0x7E0FE2;  // the submodule the landing tile picks

const std::vector<uint8_t> kLayerModes = {0x03, 0x81, 0x80, 0x14};

void fill_image(GameFixture &fx) {
  fx.code(kStep00, kStep00Code);
  fx.code(kStep06, kStep06Code);
  fx.code(kStep0F, kStep0FCode);
  fx.code(kStep10, kStep10Code);
  fx.code(kStep11, kStep11Code);
  fx.code(kBossMusic, kBossMusicCode);
  fx.code(0x028CA9, call_trace::standin(kReset, "INC $B0\nRTS\n"));
  fx.code(0x02BB7B, call_trace::standin(
                        kMirror, "REP #$20\nLDA $E2\nSTA $E0\nLDA $E8\nSTA $E6\nSEP #$20\nRTS\n"));
  fx.code(0x02B5DC, call_trace::standin(kAdjust, "SEP #$30\nRTL\n"));
  fx.code(0x0091C4, call_trace::standin(kQuarter, "SEP #$30\nRTL\n"));
  fx.code(0x00E914, call_trace::standin(kFade,
                                        "SEP #$30\nLDA $7E0FE0\nBEQ going\nLDA $7EC009\nEOR #$02\n"
                                        "STA $7EC009\nINC $B0\ngoing:\nRTL\n"));
  fx.code(0x02B8CB, call_trace::standin(kQuadrant, "RTL\n"));
  fx.code(0x079520, call_trace::standin(kLanding,
                                        "SEP #$30\nLDA $7E0FE1\nBEQ falling\nSTZ $B0\n"
                                        "LDA $7E0FE2\nSTA $11\nfalling:\nRTL\n"));
  fx.code(0x00E3FA, call_trace::standin(kHalfSlot, "RTL\n"));
  fx.code(0x028D71, call_trace::standin(kCache, "STZ $0200\nSTZ $B0\nSTZ $11\nRTS\n"));
  fx.code(0x028BD7, call_trace::standin(kRoomMusic, "RTS\n"));
  fx.rom().put_bytes(0x02894C, kLayerModes);
}

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

TEST(FallingTransitionCode, InstructionsFillTheirAddresses) {
  EXPECT_EQ(Asm816::build(kStep00Code, kStep00).size(), 0x8E80u - 0x8E63u);
  EXPECT_EQ(Asm816::build(kStep06Code, kStep06).size(), 0x8EA1u - 0x8E80u);
  Asm816 a(kStep0F);
  ASSERT_TRUE(a.assemble(kStep0FCode) && a.finish()) << a.error();
  EXPECT_EQ(a.pc(), 0x028EE0u);
  EXPECT_EQ(a.label("line"), 0x028EB4u);
  EXPECT_EQ(a.label("leave"), 0x028ED7u);
  EXPECT_EQ(a.label("first"), 0x028ED8u);
  EXPECT_EQ(Asm816::build(kStep10Code, kStep10).size(), 0x8EFAu - 0x8EE0u);
  EXPECT_EQ(Asm816::build(kStep11Code, kStep11).size(), 0x8F0Cu - 0x8EFAu);
}

TEST(FallingTransitionCode, EveryPlannedVariantIsNative) {
  GameFixture builtIn;
  builtIn.start();
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    EXPECT_TRUE(builtIn.has_native(kStep06, w));
    EXPECT_TRUE(builtIn.has_native(kStep0F, w));
  }
  for (GameWidth w : {kM0X1, kM1X1}) EXPECT_TRUE(builtIn.has_native(kStep00, w));
  EXPECT_TRUE(builtIn.has_native(kStep10, kM1X1));
  EXPECT_TRUE(builtIn.has_native(kStep11, kM1X1));
}

class FallingTransition : public ::testing::Test {
 protected:
  void SetUp() override { fill_image(fx_); }
  void fresh() { fx_.start(kRows, kRowCount); }
  GameFixture fx_;
};

// ---------------------------------------------------------------------------
// Step $00. (The music command byte lies in the stack page, which the work-RAM
// diff leaves out: it is read directly.)

TEST_F(FallingTransition, FirstStepFadesTheMusicOfThreeRoomsAndResets) {
  const std::pair<uint16_t, bool> rooms[] = {{0x0010, true},  {0x0007, true},  {0x0017, true},
                                             {0x0107, false}, {0x1010, false}, {0x0008, false}};
  for (const auto &[room, fades] : rooms)
    for (GameWidth w : {kM0X1, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "room $" << std::hex << room << " width " << w);
      fresh();
      fx_.wram16(0x7E00A0, room);
      fx_.wram8(0x7E012C, 0x00);
      fx_.call(kStep00, w);
      Changes want = {{0x7E00B0, 1}};
      call_trace::add(want, {kReset});
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.wram8(0x7E012C), fades ? 0xF1 : 0x00);
      EXPECT_EQ(fx_.cpu().m, 1);
    }
}

// ---------------------------------------------------------------------------
// Step $06.

TEST_F(FallingTransition, NewRoomGetsScrollLayersAndATileMapQuarter) {
  struct Case {
    uint8_t mode, main, sub;
  };
  // Unlike the staircase sync, layer mode 2 gets no sub-screen layers of its own.
  const Case cases[] = {{0, 0x16, 0x03}, {1, 0x17, 0x00}, {2, 0x17, 0x00}, {3, 0x16, 0x14}};
  for (const Case &c : cases)
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " width " << w);
      fresh();
      fx_.wram8(0x7E0414, c.mode);
      fx_.wram8(0x7E001C, 0x1F);
      fx_.wram8(0x7E001D, 0x1F);
      fx_.wram8(0x7E00B0, 0x06);
      fx_.wram16(0x7E00E2, 0x1234);
      fx_.wram16(0x7E00E8, 0x5678);
      fx_.call(kStep06, w);
      Changes want = {{0x7E001C, c.main}, {0x7E001D, c.sub}, {0x7E00B0, 0x07},
                      {0x7E00E0, 0x34},   {0x7E00E1, 0x12},  {0x7E00E6, 0x78},
                      {0x7E00E7, 0x56}};
      call_trace::add(want, {kMirror, kAdjust, kQuarter});
      fx_.expect_wram_changes(want);
    }
}

// ---------------------------------------------------------------------------
// Step $0F.

struct FadeInCase {
  uint8_t direction;  // before the fade step
  bool ends;          // the fade step ends the fade (and flips the direction)
  uint16_t room, playerY;
  uint8_t line;         // the byte at $51
  bool works;           // the direction reads 0 after the fade step
  uint8_t lineHigh;     // $52 written
  int floor, indicator;  // after (-1: unchanged)
  bool blip;
};

TEST_F(FallingTransition, FadeInSetsLandingLineMusicAndFloorWhenTheFadeEnds) {
  const FadeInCase cases[] = {
      {2, false, 0x0055, 0x0123, 0x40, false, 0, -1, -1, false},  // fading
      {0, true, 0x0055, 0x0123, 0x40, false, 0, -1, -1, false},   // ends with direction 2
      {2, true, 0x0055, 0x0123, 0x40, true, 0x01, 4, 1, true},    // line $0140
      {2, true, 0x0055, 0x0123, 0x20, true, 0x02, 4, 1, true},    // line $0220
      {2, true, 0x0055, 0x0123, 0x23, true, 0x02, 4, 1, true},    // line $0223
      {2, true, 0x0055, 0x01FF, 0x00, true, 0x02, 4, 1, true},
      {2, true, 0x0189, 0x0123, 0x40, true, 0x01, -1, -1, false},  // no floor change
      {2, true, 0x004F, 0x0123, 0x40, true, 0x01, -1, -1, false},
      {2, true, 0x01A7, 0x0123, 0x40, true, 0x01, 1, 0, false},  // floor 1, no indicator
      {0, false, 0x0055, 0x0123, 0x40, true, 0x01, 4, 1, true},  // direction 0 all along
  };
  for (const FadeInCase &c : cases)
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "direction " << int(c.direction) << (c.ends ? " ends" : "")
                                      << " room $" << std::hex << c.room << " y $" << c.playerY
                                      << " line $" << int(c.line) << " width " << w);
      fresh();
      fx_.wram8(0x7EC009, c.direction);
      fx_.wram8(kFadeEnds, c.ends);
      fx_.wram16(0x7E00A0, c.room);
      fx_.wram16(0x7E0020, c.playerY);
      fx_.wram8(0x7E0051, c.line);
      fx_.wram8(0x7E00A4, 5);
      fx_.wram8(0x7E04A0, 7);
      fx_.wram8(0x7E00B0, 0x0F);
      fx_.call(kStep0F, w);
      Changes want;
      if (c.ends) {
        want.push_back({0x7EC009, uint8_t(c.direction ^ 2)});
        want.push_back({0x7E00B0, 0x10});
      }
      if (c.works) want.push_back({0x7E0052, c.lineHigh});
      if (c.floor >= 0) want.push_back({0x7E00A4, uint8_t(c.floor)});
      if (c.indicator >= 0) want.push_back({0x7E04A0, uint8_t(c.indicator)});
      if (c.blip)
        call_trace::add(want, {kFade, kQuadrant});
      else
        call_trace::add(want, {kFade});
      fx_.expect_wram_changes(want);
      if (c.blip) {
        EXPECT_EQ(fx_.wram8(0x7E012F), 0x24);
      }
    }
}

TEST_F(FallingTransition, FadeInChoosesTheBossRoomMusic) {
  const std::pair<uint16_t, int> rooms[] = {{0x0010, 0x1C}, {0x0007, 0x15}, {0x0055, -1}};
  for (const auto &[room, song] : rooms) {
    SCOPED_TRACE(testing::Message() << "room $" << std::hex << room);
    fresh();
    fx_.wram8(0x7EC009, 2);
    fx_.wram8(kFadeEnds, 1);
    fx_.wram16(0x7E00A0, room);
    fx_.wram8(0x7E012C, 0xAA);
    fx_.call(kStep0F, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E012C), song >= 0 ? song : 0xAA);
  }
}

// ---------------------------------------------------------------------------
// Steps $10 and $11.

TEST_F(FallingTransition, LandingComesBackToStep11AndLoadsTheSpriteSlot) {
  // Still falling: nothing but the landing call.
  fresh();
  fx_.wram8(0x7E0011, 0x07);
  fx_.wram8(0x7E00B0, 0x10);
  fx_.call(kStep10, kM1X1);
  Changes want;
  call_trace::add(want, {kLanding});
  fx_.expect_wram_changes(want);

  // Landed.
  fresh();
  fx_.wram8(0x7E0011, 0x07);
  fx_.wram8(0x7E00B0, 0x10);
  fx_.wram8(kLands, 1);
  fx_.call(kStep10, kM1X1);
  want = {{0x7E00B0, 0x11}, {0x7E0AAA, 0x01}};
  call_trace::add(want, {kLanding, kHalfSlot});
  fx_.expect_wram_changes(want);

  // Landed on a tile that chose another submodule: the falling one does not resume.
  fresh();
  fx_.wram8(0x7E0011, 0x07);
  fx_.wram8(0x7E00B0, 0x10);
  fx_.wram8(kLands, 1);
  fx_.wram8(kLandingSubmodule, 0x15);
  fx_.call(kStep10, kM1X1);
  want = {{0x7E0011, 0x15}, {0x7E00B0, 0x00}};
  call_trace::add(want, {kLanding});
  fx_.expect_wram_changes(want);
}

TEST_F(FallingTransition, LastStepWaitsForInterfaceStateFive) {
  for (uint8_t state : {0, 4, 5, 6, 0x85}) {
    SCOPED_TRACE(testing::Message() << "interface state " << int(state));
    fresh();
    fx_.wram8(0x7E0200, state);
    fx_.wram8(0x7E0011, 0x07);
    fx_.wram8(0x7E00B0, 0x11);
    fx_.call(kStep11, kM1X1);
    Changes want;
    if (state == 5) {
      want = {{0x7E0200, 0}, {0x7E0011, 0}, {0x7E00B0, 0}};
      call_trace::add(want, {kCache, kRoomMusic, kHalfSlot});
    }
    fx_.expect_wram_changes(want);
  }
}

// ---------------------------------------------------------------------------
// Against the interpreter.

TEST_F(FallingTransition, StepsMatchTheInterpreter) {
  struct Run {
    uint32_t pc;
    std::vector<GameWidth> widths;
    uint16_t room;
    uint8_t direction, ends, mode, state;
  };
  const Run runs[] = {
      {kStep00, {kM0X1, kM1X1}, 0x0017, 0, 0, 0, 0},
      {kStep00, {kM0X1, kM1X1}, 0x0117, 0, 0, 0, 0},
      {kStep06, {kM0X0, kM0X1, kM1X0, kM1X1}, 0x0055, 0, 0, 1, 0},
      {kStep06, {kM0X0, kM1X1}, 0x0055, 0, 0, 3, 0},
      {kStep0F, {kM0X0, kM0X1, kM1X0, kM1X1}, 0x0055, 2, 1, 0, 0},
      {kStep0F, {kM0X0, kM1X1}, 0x0010, 2, 1, 0, 0},
      {kStep0F, {kM0X0, kM1X1}, 0x01A7, 2, 1, 0, 0},
      {kStep0F, {kM0X0, kM1X1}, 0x0089, 2, 1, 0, 0},
      {kStep0F, {kM0X0, kM1X1}, 0x0055, 2, 0, 0, 0},
      {kStep10, {kM1X1}, 0x0055, 0, 0, 0, 0},
      {kStep10, {kM1X1}, 0x0055, 0, 1, 0, 0},
      {kStep11, {kM1X1}, 0x0055, 0, 0, 0, 5},
      {kStep11, {kM1X1}, 0x0055, 0, 0, 0, 4},
  };
  fresh();
  for (const Run &r : runs)
    for (GameWidth w : r.widths) {
      SCOPED_TRACE(testing::Message() << std::hex << r.pc << " width " << w << " room $" << r.room
                                      << " ends " << int(r.ends));
      const auto set_up = [&r](GameFixture &fx) {
        fx.wram16(0x7E00A0, r.room);
        fx.wram8(0x7EC009, r.direction);
        fx.wram8(kFadeEnds, r.ends);
        fx.wram8(kLands, r.ends);
        fx.wram8(0x7E0414, r.mode);
        fx.wram8(0x7E0200, r.state);
        fx.wram16(0x7E0020, 0x0177);
        fx.wram8(0x7E0051, 0x60);
        fx.wram8(0x7E0011, 0x07);
        fx.wram8(0x7E00A4, 2);
        fx.cpu().A = 0xFACE;
        fx.cpu().X = 0x0321;
        fx.cpu().Y = 0x0456;
      };
      EXPECT_EQ(fx_.compare_with_interpreter(r.pc, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
}

}  // namespace
