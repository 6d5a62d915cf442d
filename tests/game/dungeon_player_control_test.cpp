// The dungeon module's player control (menus or the player's frame) and its
// screen-edge test that starts the inter-room transition, against hand-made
// callees and against the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int Dungeon_TryScreenEdgeTransition_M0X1(CpuState *cpu);
int Dungeon_TryScreenEdgeTransition_M1X1(CpuState *cpu);
int Module07_00_PlayerControl_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02885E,
     {nullptr, Dungeon_TryScreenEdgeTransition_M0X1, nullptr, Dungeon_TryScreenEdgeTransition_M1X1},
     0},
    {0x0288DE, {nullptr, nullptr, nullptr, Module07_00_PlayerControl_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $02:885E-$02:88C0.
const char *kEdgeSource = R"(
        REP #$20
        LDA $30
        AND #$00FF
        BEQ horizontal
        LDA $67
        AND #$000C
        STA $00
        LDA $20
        AND #$01FF
        LDX #$03
        CMP #$0004
        BCC edge
        LDX #$02
        CMP #$01DC
        BCS edge
horizontal:
        LDA $31
        AND #$00FF
        BEQ done
        LDA $67
        AND #$0003
        STA $00
        LDA $22
        AND #$01FF
        LDX #$01
        CMP #$0008
        BCC edge
        LDX #$00
        CMP #$01E9
        BCC done
edge:   SEP #$20
        JSL $07F439
        BCS done
        LDA $10
        CMP #$07
        BNE done
        JSL $0288C5
        LDA $10
        CMP #$07
        BNE done
        LDA #$02
        STA $11
done:   SEP #$20
        RTS
)";

// $02:88DE-$02:8948.
const char *kControlSource = R"(
        LDA $0112
        ORA $02E4
        ORA $0FFC
        BNE player
        LDA $F4
        AND #$10
        BEQ not_start
        STZ $0200
        LDA #$01
        BRA hand_over
not_start:
        LDA $F6
        AND #$40
        BEQ not_map
        LDA $040C
        CMP #$FF
        BEQ not_map
        LDA $A0
        BEQ not_map
        STZ $0200
        LDA #$03
        BRA hand_over
not_map:
        LDA $F0
        AND #$20
        BEQ player
        LDA $7EF3C5
        BEQ player
        LDA $1CE8
        STA $1CF4
        REP #$20
        LDA #$0186
        STA $1CF0
        SEP #$20
        LDA $10
        PHA
        JSL $0FFDAA
        PLA
        STA $10
        STZ $B0
        LDA #$0B
hand_over:
        STA $11
        LDA $10
        STA $010C
        LDA #$0E
        STA $10
        RTS
player: JSL $078000
        RTS
)";

// Stand-ins for the callees, each leaving a trace in $7E:1F00-$7E:1F05:
// the player's frame counts its calls; the text message does what the
// interface hand-over of the message routine does; the edge check counts its
// calls and returns bit 0 of $1F02 as the carry; the edge handler counts its
// calls, keeps X and writes $1F05 to the module number.
void add_callees(GameFixture &fx) {
  fx.code(0x078000, "INC $1F00\nRTL");
  fx.code(0x0FFDAA,
          "STZ $0223\nSTZ $1CD8\nLDA #$02\nSTA $11\nLDA $10\nSTA $010C\nLDA #$0E\nSTA $10\nRTL");
  fx.code(0x07F439, "INC $1F01\nLDA $1F02\nLSR A\nRTL");
  fx.code(0x0288C5, "INC $1F03\nSTX $1F04\nLDA $1F05\nSTA $10\nRTL");
}

void add_code(GameFixture &fx) {
  fx.code(0x02885E, kEdgeSource);
  fx.code(0x0288DE, kControlSource);
  add_callees(fx);
}

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

TEST(DungeonPlayerControlCode, AssembledLayoutMeetsTheBlockAddresses) {
  Asm816 edge(0x02885E);
  ASSERT_TRUE(edge.assemble(kEdgeSource) && edge.finish()) << edge.error();
  EXPECT_EQ(edge.label("horizontal"), 0x028881u);
  EXPECT_EQ(edge.label("edge"), 0x0288A2u);
  EXPECT_EQ(edge.label("done"), 0x0288BEu);
  EXPECT_LE(edge.pc(), 0x0288C5u);  // the edge handler follows
  Asm816 control(0x0288DE);
  ASSERT_TRUE(control.assemble(kControlSource) && control.finish()) << control.error();
  EXPECT_EQ(control.label("not_start"), 0x0288F6u);
  EXPECT_EQ(control.label("not_map"), 0x02890Eu);
  EXPECT_EQ(control.label("hand_over"), 0x028938u);
  EXPECT_EQ(control.label("player"), 0x028944u);
  EXPECT_LE(control.pc(), 0x02894Cu);  // the layer table follows
}

class PlayerControl : public ::testing::Test {
 protected:
  void SetUp() override {
    add_code(fx_);
    fx_.start(kRows, kRowCount);
  }
  // A dungeon frame in room $0023 of dungeon 2 with the given buttons.
  void set_up(uint8_t f4, uint8_t f6, uint8_t f0) {
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0010, 0x07);
    fx_.wram8(0x7E0011, 0x00);
    fx_.wram8(0x7E040C, 0x02);
    fx_.wram16(0x7E00A0, 0x0023);
    fx_.wram8(0x7EF3C5, 0x02);
    fx_.wram8(0x7E00B0, 0x44);
    fx_.wram8(0x7E1CE8, 0x01);
    fx_.wram8(0x7E00F4, f4);
    fx_.wram8(0x7E00F6, f6);
    fx_.wram8(0x7E00F0, f0);
    fx_.wram8(0x7E010C, 0x99);  // in the stack page, which the diff leaves out
  }
  GameFixture fx_;
};

// The interface module takes over with the menu's submodule; $0200 is cleared
// for the item menu and the map.
TEST_F(PlayerControl, MenuButtonsHandOverToTheInterface) {
  struct Case {
    const char *name;
    uint8_t f4, f6, f0;
    uint8_t submodule;
  } cases[] = {
      {"Start", 0x10, 0x00, 0x00, 0x01},
      {"Start with every other button", 0xFF, 0xFF, 0xFF, 0x01},
      {"X", 0x00, 0x40, 0x00, 0x03},
      {"X with Select held", 0x00, 0x40, 0x20, 0x03},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    set_up(c.f4, c.f6, c.f0);
    fx_.wram8(0x7E0200, 0x33);
    fx_.call(0x0288DE, kM1X1);
    fx_.expect_wram_changes({{0x7E0010, 0x0E}, {0x7E0011, c.submodule}, {0x7E0200, 0x00}});
    EXPECT_EQ(fx_.wram8(0x7E010C), 0x07);
  }
}

// Select with a story in progress shows the save message and opens the save
// menu; a refused X press (no dungeon, or room 0) falls through to it.
TEST_F(PlayerControl, SelectOpensTheSaveMenu) {
  struct Case {
    const char *name;
    uint8_t f6, dungeon;
    uint16_t room;
  } cases[] = {
      {"Select", 0x00, 0x02, 0x0023},
      {"X outside a dungeon", 0x40, 0xFF, 0x0023},
      {"X in a room whose low byte is 0", 0x40, 0x02, 0x0100},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    set_up(0x00, c.f6, 0x20);
    fx_.wram8(0x7E040C, c.dungeon);
    fx_.wram16(0x7E00A0, c.room);
    fx_.wram8(0x7E0223, 0x55);
    fx_.wram8(0x7E1CD8, 0x66);
    fx_.wram8(0x7E0200, 0x33);
    fx_.call(0x0288DE, kM1X1);
    // The message routine's own writes ($0223, $1CD8) stay; the module it
    // selected is replaced by the save menu's hand-over.
    fx_.expect_wram_changes({{0x7E0010, 0x0E},
                             {0x7E0011, 0x0B},
                             {0x7E00B0, 0x00},
                             {0x7E0223, 0x00},
                             {0x7E1CD8, 0x00},
                             {0x7E1CF0, 0x86},
                             {0x7E1CF1, 0x01},
                             {0x7E1CF4, 0x01}});
    EXPECT_EQ(fx_.wram8(0x7E010C), 0x07);
  }
}

// No menu opens: the player's frame runs and nothing else changes.
TEST_F(PlayerControl, OtherwiseThePlayerFrameRuns) {
  struct Case {
    const char *name;
    uint8_t f4, f6, f0;
    uint32_t block;  // a blocking byte set to 1 (0 = none)
    uint8_t story;
  } cases[] = {
      {"no button", 0x00, 0x00, 0x00, 0, 0x02},
      {"Select before the story starts", 0x00, 0x00, 0x20, 0, 0x00},
      {"X refused without Select", 0x00, 0x40, 0x00, 0x7E040C, 0x02},
      {"Start while the item menu is blocked", 0x10, 0x40, 0x20, 0x7E0112, 0x02},
      {"Start while the player is locked", 0x10, 0x40, 0x20, 0x7E02E4, 0x02},
      {"Start while menus are blocked", 0x10, 0x40, 0x20, 0x7E0FFC, 0x02},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    set_up(c.f4, c.f6, c.f0);
    fx_.wram8(0x7EF3C5, c.story);
    if (c.block == 0x7E040C)
      fx_.wram8(c.block, 0xFF);
    else if (c.block)
      fx_.wram8(c.block, 0x01);
    fx_.call(0x0288DE, kM1X1);
    fx_.expect_wram_changes({{0x7E1F00, 0x01}});
  }
}

TEST(DungeonPlayerControlCode, NativeMatchesTheInterpreter) {
  GameFixture fx;
  add_code(fx);
  fx.start(kRows, kRowCount);
  struct SetUp {
    uint8_t f4, f6, f0, block, dungeon, room, story;
  } set_ups[] = {
      {0x10, 0x00, 0x00, 0, 2, 0x23, 2}, {0x00, 0x40, 0x00, 0, 2, 0x23, 2},
      {0x00, 0x40, 0x20, 0, 0xFF, 0x23, 2}, {0x00, 0x40, 0x20, 0, 2, 0x00, 2},
      {0x00, 0x00, 0x20, 0, 2, 0x23, 0}, {0x10, 0x40, 0x20, 1, 2, 0x23, 2},
      {0x00, 0x00, 0x00, 0, 2, 0x23, 2},
  };
  for (const SetUp &s : set_ups) {
    const auto set_up = [&s](GameFixture &f) {
      f.wram8(0x7E0010, 0x07);
      f.wram8(0x7E00F4, s.f4);
      f.wram8(0x7E00F6, s.f6);
      f.wram8(0x7E00F0, s.f0);
      f.wram8(0x7E02E4, s.block);
      f.wram8(0x7E040C, s.dungeon);
      f.wram8(0x7E00A0, s.room);
      f.wram8(0x7EF3C5, s.story);
      f.wram8(0x7E1CE8, 0x5A);
      f.cpu().A = 0x1234;
      f.cpu().X = 0x56;
    };
    EXPECT_EQ(fx.compare_with_interpreter(0x0288DE, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

// The edge test: a position, the axis moved on, and what follows.
struct EdgeCase {
  const char *name;
  uint8_t dy, dx;        // $30, $31
  uint16_t y, x;         // $20, $22
  int edge;              // X passed on (-1: no edge found)
  bool scratch_vertical;  // $00 holds the vertical bits (else the horizontal)
};

const EdgeCase kEdges[] = {
    {"top at 3", 1, 0, 0x0003, 0x0100, 3, true},
    {"no top at 4", 1, 0, 0x0004, 0x0100, -1, true},
    {"top in the room's lower half", 0xFF, 0, 0x0203, 0x0100, 3, true},
    {"no bottom at $1DB", 1, 0, 0x01DB, 0x0100, -1, true},
    {"bottom at $1DC", 1, 0, 0x01DC, 0x0100, 2, true},
    {"bottom at $3FF", 1, 0, 0x03FF, 0x0100, 2, true},
    {"left at 7", 0, 1, 0x0100, 0x0007, 1, false},
    {"no left at 8", 0, 1, 0x0100, 0x0008, -1, false},
    {"no right at $1E8", 0, 1, 0x0100, 0x01E8, -1, false},
    {"right at $1E9", 0, 0x80, 0x0100, 0x05E9, 0, false},
    {"corner: vertical first", 1, 1, 0x0002, 0x0002, 3, true},
    {"corner: horizontal when no vertical edge", 1, 1, 0x0100, 0x0002, 1, false},
    {"vertical movement only ignores a horizontal edge", 1, 0, 0x0100, 0x0002, -1, true},
    {"horizontal movement only ignores a vertical edge", 0, 1, 0x0002, 0x0100, -1, false},
};

class ScreenEdge : public ::testing::TestWithParam<std::pair<EdgeCase, GameWidth>> {
 protected:
  void SetUp() override { add_code(fx_); }
  void set_up(const EdgeCase &c) {
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0010, 0x07);
    fx_.wram8(0x7E0011, 0x00);
    fx_.wram8(0x7E0030, c.dy);
    fx_.wram8(0x7E0031, c.dx);
    fx_.wram16(0x7E0020, c.y);
    fx_.wram16(0x7E0022, c.x);
    fx_.wram8(0x7E0067, 0xFF);
    fx_.wram16(0x7E0000, 0xAAAA);
    fx_.wram8(0x7E1F05, 0x07);  // the handler keeps the dungeon module
    fx_.wram8(0x7E1F04, 0xEE);
    fx_.cpu().X = 0x77;
  }
  GameFixture fx_;
};

TEST_P(ScreenEdge, FindsTheEdgeAndStartsTheTransition) {
  const EdgeCase &c = GetParam().first;
  const GameWidth w = GetParam().second;
  set_up(c);
  fx_.call(0x02885E, w);
  Changes want = {{0x7E0000, uint8_t(c.scratch_vertical ? 0x0C : 0x03)}, {0x7E0001, 0x00}};
  if (c.edge >= 0) {
    want.insert(want.end(), {{0x7E0011, 0x02},
                             {0x7E1F01, 0x01},
                             {0x7E1F03, 0x01},
                             {0x7E1F04, uint8_t(c.edge)}});
    EXPECT_EQ(fx_.cpu().X, c.edge);
  }
  fx_.expect_wram_changes(want);
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 1);
}

std::vector<std::pair<EdgeCase, GameWidth>> edge_params() {
  std::vector<std::pair<EdgeCase, GameWidth>> out;
  for (const EdgeCase &c : kEdges)
    for (GameWidth w : {kM1X1, kM0X1}) out.emplace_back(c, w);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenEdge, ::testing::ValuesIn(edge_params()),
                         [](const ::testing::TestParamInfo<std::pair<EdgeCase, GameWidth>> &i) {
                           std::string n = std::to_string(i.index) + "_";
                           for (const char *p = i.param.first.name; *p; p++)
                             n += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return n + (i.param.second == kM1X1 ? "_M1X1" : "_M0X1");
                         });

// No movement: nothing is called, nothing written.
TEST_F(ScreenEdge, NoMovementChangesNothing) {
  set_up({"still", 0, 0, 0x0001, 0x0001, -1, false});
  fx_.call(0x02885E, kM0X1);
  fx_.expect_wram_changes({});
  EXPECT_EQ(fx_.cpu().X, 0x77);
  EXPECT_EQ(fx_.cpu().m, 1);
}

// A player who may not leave (the check returns the carry set): the handler is
// not called and the submodule stays.
TEST_F(ScreenEdge, RefusedLeaveKeepsTheSubmodule) {
  set_up({"top", 1, 0, 0x0001, 0x0100, 3, true});
  fx_.wram8(0x7E1F02, 0x01);
  fx_.call(0x02885E, kM1X1);
  fx_.expect_wram_changes({{0x7E0000, 0x0C}, {0x7E0001, 0x00}, {0x7E1F01, 0x01}});
}

// Outside the dungeon module the handler is not called; a handler that leaves
// the dungeon module keeps the transition from starting.
TEST_F(ScreenEdge, OnlyTheDungeonModuleStartsTheTransition) {
  set_up({"left", 0, 1, 0x0100, 0x0003, 1, false});
  fx_.wram8(0x7E0010, 0x09);
  fx_.call(0x02885E, kM1X1);
  fx_.expect_wram_changes({{0x7E0000, 0x03}, {0x7E0001, 0x00}, {0x7E1F01, 0x01}});

  set_up({"left", 0, 1, 0x0100, 0x0003, 1, false});
  fx_.wram8(0x7E1F05, 0x09);
  fx_.call(0x02885E, kM1X1);
  fx_.expect_wram_changes({{0x7E0000, 0x03},
                           {0x7E0001, 0x00},
                           {0x7E0010, 0x09},
                           {0x7E1F01, 0x01},
                           {0x7E1F03, 0x01},
                           {0x7E1F04, 0x01}});
}

TEST(ScreenEdgeCode, NativeMatchesTheInterpreter) {
  GameFixture fx;
  add_code(fx);
  fx.start(kRows, kRowCount);
  for (const EdgeCase &c : kEdges) {
    for (GameWidth w : {kM1X1, kM0X1}) {
      for (uint8_t refuse : {0, 1}) {
        SCOPED_TRACE(std::string(c.name) + (w == kM1X1 ? " M1X1" : " M0X1"));
        const auto set_up = [&c, refuse](GameFixture &f) {
          f.wram8(0x7E0010, 0x07);
          f.wram8(0x7E0030, c.dy);
          f.wram8(0x7E0031, c.dx);
          f.wram16(0x7E0020, c.y);
          f.wram16(0x7E0022, c.x);
          f.wram8(0x7E0067, 0x5E);
          f.wram8(0x7E1F02, refuse);
          f.wram8(0x7E1F05, 0x07);
          f.cpu().A = 0xBEEF;
        };
        EXPECT_EQ(fx.compare_with_interpreter(0x02885E, w, set_up), "");
        EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      }
    }
  }
}

}  // namespace
