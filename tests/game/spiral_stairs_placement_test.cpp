// The arrival side of a spiral staircase: the background sync step of the room
// change, the wall priority around the staircase found in the entered one's
// column, and the player's placement at the staircase exit. The callees of
// other subsystems are stand-ins run by the interpreter that record a call
// trace.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/revoze_toolkit.h"
#include "support/asm816.h"
#include "support/call_trace.h"
#include "support/game_fixture.h"

int Dungeon_SyncBackgroundsFromSpiralStairs_M1X0(CpuState *cpu);
int Dungeon_SyncBackgroundsFromSpiralStairs_M1X1(CpuState *cpu);
int RepositionRuzaAfterSpiralStairs_M0X1(CpuState *cpu);
int RepositionRuzaAfterSpiralStairs_M1X1(CpuState *cpu);
int SpiralStairs_MakeNearbyWallsHighPriority_Exiting_M1X0(CpuState *cpu);
int SpiralStairs_MakeNearbyWallsHighPriority_Exiting_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kSync = 0x0290C7, kReposition = 0x02921A, kExiting = 0x0292B1;

const DispatchEntry kRows[] = {
    {kSync,
     {nullptr, nullptr, Dungeon_SyncBackgroundsFromSpiralStairs_M1X0,
      Dungeon_SyncBackgroundsFromSpiralStairs_M1X1},
     0},
    {kReposition,
     {nullptr, RepositionRuzaAfterSpiralStairs_M0X1, nullptr,
      RepositionRuzaAfterSpiralStairs_M1X1},
     0},
    {kExiting,
     {nullptr, nullptr, SpiralStairs_MakeNearbyWallsHighPriority_Exiting_M1X0,
      SpiralStairs_MakeNearbyWallsHighPriority_Exiting_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The routines' instructions as the console holds them.
const char kSyncCode[] =
    "LDA $7EF3CC\nCMP #$06\nBNE walls\nLDA $A0\nCMP #$64\nBNE walls\nLDA #$00\nSTA $7EF3CC\n"
    "walls:\nJSR $92B1\nJSR $BB7B\nJSL $02B5DC\n"
    "LDY #$16\nLDX $0414\nLDA $02894C,X\nBPL mode\nLDY #$17\nLDA #$00\n"
    "mode:\nCPX #$02\nBNE screens\nLDA #$03\n"
    "screens:\nSTY $1C\nSTA $1D\nINC $A4\nLDA $0462\nAND #$04\nBEQ timer\nDEC $A4\nDEC $A4\n"
    "timer:\nLDA #$18\nSTA $0464\nJSR $8EC9\nJSL $0DFA33\nJMP $8AB3\n";
const char kRepositionCode[] =
    "SEP #$20\nSTZ $4B\nSTZ $02F9\nLDX #$00\nLDA $048A\nBNE direction\nLDA $0492\n"
    "BEQ direction\nLDX #$02\n"
    "direction:\nLDA $0462\nAND #$04\nBEQ displace\nTXA\nCLC\nADC #$04\nTAX\n"
    "displace:\nREP #$20\nLDA $22\nCLC\nADC $02920A,X\nSTA $22\nLDA $20\nCLC\nADC $029212,X\n"
    "STA $20\nSEP #$20\nLDA $1C\nAND #$10\nBEQ sub\n"
    "LDA $048A\nCMP #$02\nBNE follow1\nLDA #$03\nSTA $EE\nLDA $1C\nAND #$0F\nSTA $1C\n"
    "LDA #$10\nTSB $1D\nLDA $0492\nCMP #$02\nBEQ follow1\n"
    "REP #$20\nLDA $20\nCLC\nADC #$0018\nSTA $20\nSEP #$20\n"
    "follow1:\nJSL $099EFC\nREP #$20\nRTL\n.a8\n"
    "sub:\nLDA $048A\nCMP #$02\nBEQ follow2\nLDA #$10\nTSB $1C\nLDA $1D\nAND #$0F\nSTA $1D\n"
    "LDA $0492\nCMP #$02\nBEQ follow2\n"
    "REP #$20\nLDA $20\nSEC\nSBC #$0018\nSTA $20\nSEP #$20\n"
    "follow2:\nJSL $099EFC\nREP #$20\nRTL\n";
const char kExitingCode[] =
    "LDA $0462\nAND #$04\nBNE done\nREP #$30\nLDA $048C\nCLC\nADC #$0008\nAND #$007F\nSTA $00\n"
    "LDX #$FFFE\n"
    "search:\nINX\nINX\nLDA $06B0,X\nASL A\nAND #$007F\nCMP $00\nBNE search\n"
    "LDA $06B0,X\nASL A\nSEC\nSBC #$0008\nSTA $048C\nTAX\nLDY #$0005\n"
    "column:\nLDA $7E2000,X\nORA #$2000\nSTA $7E2000,X\nLDA $7E2080,X\nORA #$2000\n"
    "STA $7E2080,X\nLDA $7E2100,X\nORA #$2000\nSTA $7E2100,X\nLDA $7E2180,X\nORA #$2000\n"
    "STA $7E2180,X\nINX\nINX\nDEY\nBNE column\n"
    "done:\nSEP #$30\nRTS\n";

// Stand-in ids in the call trace.
constexpr uint8_t kMirror = 0xBB, kAdjust = 0xB5, kBlip = 0x8E, kTorch = 0xFA, kQuadrant = 0x8A,
                  kFollower = 0x9E;

// LayerModeSubscreenTable bytes (invented) for the room layer modes 0-4.
const std::vector<uint8_t> kLayerModes = {0x03, 0x81, 0x80, 0x14, 0x05};
// Exit displacement words at $02:920A (X) and $02:9212 (Y).
const uint16_t kDx[4] = {0x0010, 0xFFF8, 0x0020, 0x0004};
const uint16_t kDy[4] = {0x0030, 0x0002, 0xFFF0, 0x0100};

void fill_image(GameFixture &fx) {
  fx.code(kSync, kSyncCode);
  fx.code(kReposition, kRepositionCode);
  fx.code(kExiting, kExitingCode);
  fx.code(0x02BB7B, call_trace::standin(
                        kMirror, "REP #$20\nLDA $E2\nSTA $E0\nLDA $E8\nSTA $E6\nSEP #$20\nRTS\n"));
  fx.code(0x02B5DC, call_trace::standin(kAdjust, "SEP #$30\nRTL\n"));
  fx.code(0x028EC9, call_trace::standin(kBlip, "RTS\n"));
  fx.code(0x0DFA33, call_trace::standin(kTorch, "RTL\n"));
  fx.code(0x028AB3, call_trace::standin(kQuadrant, "INC $B0\nRTS\n"));
  fx.code(0x099EFC, call_trace::standin(kFollower, "RTL\n"));
  fx.rom().put_bytes(0x02894C, kLayerModes);
  for (int i = 0; i < 4; i++) {
    fx.rom().put8(0x02920A + 2 * i, uint8_t(kDx[i]));
    fx.rom().put8(0x02920B + 2 * i, uint8_t(kDx[i] >> 8));
    fx.rom().put8(0x029212 + 2 * i, uint8_t(kDy[i]));
    fx.rom().put8(0x029213 + 2 * i, uint8_t(kDy[i] >> 8));
  }
}

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

// The bytes of a word that change from `before` to `after`.
void word_change(Changes &out, uint32_t addr, uint16_t before, uint16_t after) {
  if ((before & 0xFF) != (after & 0xFF)) out.push_back({addr, uint8_t(after)});
  if ((before >> 8) != (after >> 8)) out.push_back({addr + 1, uint8_t(after >> 8)});
}

TEST(SpiralStairsPlacementCode, InstructionsFillTheirAddresses) {
  EXPECT_EQ(Asm816::build(kSyncCode, kSync).size(), 0x911Au - 0x90C7u);
  EXPECT_EQ(Asm816::build(kRepositionCode, kReposition).size(), 0x92B1u - 0x921Au);
  EXPECT_EQ(Asm816::build(kExitingCode, kExiting).size(), 0x9319u - 0x92B1u);
}

TEST(SpiralStairsPlacementCode, EveryPlannedVariantIsNative) {
  GameFixture builtIn;
  builtIn.start();
  for (GameWidth w : {kM1X0, kM1X1}) {
    EXPECT_TRUE(builtIn.has_native(kSync, w));
    EXPECT_TRUE(builtIn.has_native(kExiting, w));
  }
  for (GameWidth w : {kM0X1, kM1X1}) EXPECT_TRUE(builtIn.has_native(kReposition, w));
}

class SpiralStairsPlacement : public ::testing::Test {
 protected:
  void SetUp() override { fill_image(fx_); }
  void fresh() { fx_.start(kRows, kRowCount); }
  // The entered staircase's wall block at $0A38 (column $40 of its row) and a
  // staircase list whose first entry in that column is the second ($0660: block
  // at $0CB8); the third entry is in the same column further up.
  void stair_list() {
    fx_.wram16(0x7E048C, 0x0A38);
    fx_.wram16(0x7E06B0, 0x0333);
    fx_.wram16(0x7E06B2, 0x0660);
    fx_.wram16(0x7E06B4, 0x0520);
    fx_.wram16(0x7E2000 + 0x0CBA, 0x0123);          // other bits are kept
    fx_.wram16(0x7E2000 + 0x0100 + 0x0CBC, 0x2345);  // already high
  }
  // What raising the block at $0CB8 changes (the list above).
  static void add_raised_block(Changes &want) {
    for (uint32_t row = 0; row < 4; row++)
      for (uint32_t col = 0; col < 5; col++) {
        const uint32_t at = 0x7E2000 + 0x0CB8 + row * 0x80 + 2 * col;
        if (at == 0x7E2000 + 0x0100 + 0x0CBC) continue;
        want.push_back({at + 1, uint8_t(at == 0x7E2000 + 0x0CBA ? 0x21 : 0x20)});
      }
    want.push_back({0x7E048C, 0xB8});
    want.push_back({0x7E048D, 0x0C});
    want.push_back({0x7E0000, 0x40});  // the column searched for
  }
  GameFixture fx_;
};

// ---------------------------------------------------------------------------
// The exiting wall routine.

TEST_F(SpiralStairsPlacement, WallsOfTheStaircaseInTheEnteredColumnGoHigh) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(testing::Message() << "width " << w);
    fresh();
    stair_list();
    fx_.wram8(0x7E0462, 0x01);
    fx_.call(kExiting, w);
    Changes want;
    add_raised_block(want);
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
}

TEST_F(SpiralStairsPlacement, GoingDownLeavesTheTileMapAlone) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(testing::Message() << "width " << w);
    fresh();
    stair_list();
    fx_.wram8(0x7E0462, 0x05);
    fx_.call(kExiting, w);
    fx_.expect_wram_changes({});
    EXPECT_EQ(fx_.cpu().x, 1);  // 8-bit index registers on this path too
  }
}

// With no staircase in the column the search stops at the end of the low 8 KB
// of work RAM: nothing is raised and the block offset is kept.
TEST_F(SpiralStairsPlacement, NoStaircaseInTheColumnRaisesNothing) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(testing::Message() << "width " << w);
    fresh();
    fx_.wram16(0x7E048C, 0x0A38);
    fx_.wram16(0x7E06B0, 0x0333);
    fx_.call(kExiting, w);
    fx_.expect_wram_changes({{0x7E0000, 0x40}});
    EXPECT_EQ(fx_.cpu().x, 1);
  }
}

// ---------------------------------------------------------------------------
// The background sync step.

TEST_F(SpiralStairsPlacement, SyncSetsLayersFloorAndTimerAndRunsTheRoomSteps) {
  struct Case {
    uint8_t follower;
    uint16_t room;
    uint8_t mode, stairIndex;
    bool followerCleared;
    uint8_t main, sub, floor;
  };
  const Case cases[] = {
      {6, 0x0064, 0, 0x04, true, 0x16, 0x03, 0x02},
      {6, 0x0164, 0, 0x04, true, 0x16, 0x03, 0x02},  // the room's low byte counts
      {6, 0x0065, 1, 0x04, false, 0x17, 0x00, 0x02},
      {5, 0x0064, 2, 0x04, false, 0x17, 0x03, 0x02},  // mode 2: sub 3 even with bit 7
      {0, 0x0010, 3, 0x04, false, 0x16, 0x14, 0x02},
      {0, 0x0010, 4, 0x04, false, 0x16, 0x05, 0x02},
      {0, 0x0010, 0, 0x00, false, 0x16, 0x03, 0x04},  // up: one floor higher
  };
  for (const Case &c : cases)
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "follower " << int(c.follower) << " room $" << std::hex
                                      << c.room << " mode " << int(c.mode) << " stairs "
                                      << int(c.stairIndex) << " width " << w);
      fresh();
      stair_list();
      fx_.wram8(0x7EF3CC, c.follower);
      fx_.wram16(0x7E00A0, c.room);
      fx_.wram8(0x7E0414, c.mode);
      fx_.wram8(0x7E0462, c.stairIndex);
      fx_.wram8(0x7E00A4, 3);
      fx_.wram8(0x7E001C, 0x1F);
      fx_.wram8(0x7E001D, 0x1F);
      fx_.wram8(0x7E00B0, 0x07);
      fx_.wram16(0x7E00E2, 0x1234);
      fx_.wram16(0x7E00E8, 0x5678);
      fx_.call(kSync, w);
      Changes want = {{0x7E001C, c.main},   {0x7E001D, c.sub},    {0x7E00A4, c.floor},
                      {0x7E0464, 0x18},     {0x7E00B0, 0x08},     {0x7E00E0, 0x34},
                      {0x7E00E1, 0x12},     {0x7E00E6, 0x78},     {0x7E00E7, 0x56}};
      if (c.followerCleared) want.push_back({0x7EF3CC, 0x00});
      if (!(c.stairIndex & 4)) add_raised_block(want);
      call_trace::add(want, {kMirror, kAdjust, kBlip, kTorch, kQuadrant});
      fx_.expect_wram_changes(want);
    }
}

// ---------------------------------------------------------------------------
// The player's placement.

TEST_F(SpiralStairsPlacement, PlayerMovesToTheExitWithLayerAndScreensOfTheFarEnd) {
  struct Case {
    uint8_t kind, kind2, stairIndex, main, sub;
    uint16_t x, y;  // after
    uint8_t layer, mainAfter, subAfter;
  };
  const Case cases[] = {
      // Sprites on the main screen.
      {0, 0, 0x00, 0x16, 0x03, 0x0490, 0x0220, 1, 0x16, 0x03},  // index 0
      {0, 2, 0x00, 0x16, 0x03, 0x0478, 0x01F2, 1, 0x16, 0x03},  // index 2
      {0, 2, 0x04, 0x16, 0x03, 0x0484, 0x02F0, 1, 0x16, 0x03},  // index 6
      {1, 2, 0x04, 0x16, 0x03, 0x04A0, 0x01E0, 1, 0x16, 0x03},  // index 4
      {2, 0, 0x00, 0x16, 0x03, 0x0490, 0x0238, 3, 0x06, 0x13},  // to the sub screen, lower
      {2, 2, 0x00, 0x16, 0x03, 0x0490, 0x0220, 3, 0x06, 0x13},  // from an upper layer
      // Sprites on the sub screen.
      {1, 0, 0x00, 0x06, 0x13, 0x0490, 0x0208, 1, 0x16, 0x03},  // back, higher
      {2, 0, 0x00, 0x06, 0x13, 0x0490, 0x0220, 1, 0x06, 0x13},  // kind 2 stays
      {0, 2, 0x00, 0x06, 0x13, 0x0478, 0x01F2, 1, 0x16, 0x03},
  };
  for (const Case &c : cases)
    for (GameWidth w : {kM0X1, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "kinds " << int(c.kind) << "," << int(c.kind2)
                                      << " stairs " << int(c.stairIndex) << " main $" << std::hex
                                      << int(c.main) << " width " << w);
      fresh();
      fx_.wram8(0x7E048A, c.kind);
      fx_.wram8(0x7E0492, c.kind2);
      fx_.wram8(0x7E0462, c.stairIndex);
      fx_.wram8(0x7E001C, c.main);
      fx_.wram8(0x7E001D, c.sub);
      fx_.wram8(0x7E00EE, 1);
      fx_.wram8(0x7E004B, 5);
      fx_.wram8(0x7E02F9, 7);
      fx_.wram16(0x7E0022, 0x0480);
      fx_.wram16(0x7E0020, 0x01F0);
      fx_.call(kReposition, w, GameFixture::Via::Jsl);
      Changes want = {{0x7E004B, 0}, {0x7E02F9, 0}};
      word_change(want, 0x7E0022, 0x0480, c.x);
      word_change(want, 0x7E0020, 0x01F0, c.y);
      if (c.layer != 1) want.push_back({0x7E00EE, c.layer});
      if (c.mainAfter != c.main) want.push_back({0x7E001C, c.mainAfter});
      if (c.subAfter != c.sub) want.push_back({0x7E001D, c.subAfter});
      call_trace::add(want, {kFollower});
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.cpu().m, 0);  // the caller goes on with a 16-bit accumulator
      EXPECT_EQ(fx_.cpu().x, 1);
    }
}

// ---------------------------------------------------------------------------
// Against the interpreter.

TEST_F(SpiralStairsPlacement, RoutinesMatchTheInterpreter) {
  struct Run {
    uint32_t pc;
    std::vector<GameWidth> widths;
    uint8_t kind, kind2, stairIndex, main, mode;
  };
  const Run runs[] = {
      {kExiting, {kM1X0, kM1X1}, 0, 0, 0x00, 0x16, 0},
      {kExiting, {kM1X0, kM1X1}, 0, 0, 0x04, 0x16, 0},
      {kSync, {kM1X0, kM1X1}, 0, 0, 0x00, 0x16, 2},
      {kSync, {kM1X0, kM1X1}, 0, 0, 0x04, 0x16, 1},
      {kReposition, {kM0X1, kM1X1}, 0, 2, 0x04, 0x16, 0},
      {kReposition, {kM0X1, kM1X1}, 2, 0, 0x00, 0x16, 0},
      {kReposition, {kM0X1, kM1X1}, 1, 0, 0x04, 0x06, 0},
      {kReposition, {kM0X1, kM1X1}, 2, 2, 0x00, 0x06, 0},
  };
  fresh();
  for (const Run &r : runs)
    for (GameWidth w : r.widths) {
      SCOPED_TRACE(testing::Message() << std::hex << r.pc << " width " << w << " kinds "
                                      << int(r.kind) << "," << int(r.kind2) << " stairs "
                                      << int(r.stairIndex));
      const auto set_up = [this, &r](GameFixture &fx) {
        stair_list();
        fx.wram8(0x7E048A, r.kind);
        fx.wram8(0x7E0492, r.kind2);
        fx.wram8(0x7E0462, r.stairIndex);
        fx.wram8(0x7E001C, r.main);
        fx.wram8(0x7E001D, 0x13);
        fx.wram8(0x7E0414, r.mode);
        fx.wram8(0x7EF3CC, 6);
        fx.wram16(0x7E00A0, 0x0064);
        fx.wram16(0x7E0022, 0x0FF8);
        fx.wram16(0x7E0020, 0x00F0);
        fx.cpu().A = 0xBEEF;
        fx.cpu().X = 0x0123;
      };
      EXPECT_EQ(fx_.compare_with_interpreter(
                    r.pc, w, set_up,
                    r.pc == kReposition ? GameFixture::Via::Jsl : GameFixture::Via::Jsr),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
}

}  // namespace
