// The states of the dungeon's inter-room transition: the dark-room test at
// both accumulator widths, the fade entries, the quadrant steps, the landing
// wait, the layer bytes and the end of the transition with its shutters,
// against stand-in callees and against the interpreter running the same
// instructions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/dungeon_transition_code.h"
#include "support/game_fixture.h"

namespace {

using namespace transition_marks;
using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

constexpr GameWidth kAllWidths[] = {kM0X0, kM0X1, kM1X0, kM1X1};

const char *width_name(GameWidth w) {
  static const char *names[] = {"M0X0", "M0X1", "M1X0", "M1X1"};
  return names[w];
}

TEST(InterRoomStatesCode, AssembledLayoutMeetsTheBlockAddresses) {
  struct Chunk {
    uint32_t origin;
    const char *source;
    uint32_t end;
    std::vector<std::pair<const char *, uint32_t>> labels;
  } chunks[] = {
      {0x028A87,
       kInterRoomStates3To11Source,
       0x028AB3,
       {{"layout", 0x028A93}, {"state10", 0x028AA5}, {"spiral11", 0x028AAF}}},
      {0x028ABA,
       kInterRoomStates9To14Source,
       0x028AEF,
       {{"spiral12", 0x028AC4}, {"state4", 0x028AC8}, {"state12", 0x028ACF}, {"stair14", 0x028AED}}},
      {0x028B2E, kInterRoomState7Source, 0x028B67, {{"compare", 0x028B53}, {"store", 0x028B63}}},
      {0x028B92,
       kFadeAndState15Source,
       0x028BD7,
       {{"fade", 0x028B9F}, {"state15", 0x028BAE}, {"shutters", 0x028BCA}, {"music", 0x028BD7}}},
  };
  for (const Chunk &c : chunks) {
    Asm816 a(c.origin);
    ASSERT_TRUE(a.assemble(c.source) && a.finish()) << a.error();
    EXPECT_EQ(a.pc(), c.end);
    for (const auto &[label, at] : c.labels) EXPECT_EQ(a.label(label), at) << label;
  }
  // The branches to other routines' entries land on them.
  Asm816 a(0x028A87);
  ASSERT_TRUE(a.assemble(kInterRoomStates3To11Source) && a.finish());
  EXPECT_EQ(a.bytes()[0x8AAD - 0x8A87], 0xF0);
  EXPECT_EQ(0x8AAF + int8_t(a.bytes()[0x8AAE - 0x8A87]), 0x8AB3);
  Asm816 b(0x028ABA);
  ASSERT_TRUE(b.assemble(kInterRoomStates9To14Source) && b.finish());
  EXPECT_EQ(b.bytes()[0x8ADA - 0x8ABA], 0xD0);
  EXPECT_EQ(0x8ADC + int8_t(b.bytes()[0x8ADB - 0x8ABA]), 0x8B2D);
}

// Dark-room flags of a case: $7E:C005, $7E:C006 and the fade position $7E:C007.
struct Dark {
  uint8_t now, before, position;
};

class InterRoomStates : public ::testing::Test {
 protected:
  void SetUp() override { add_dungeon_transition_code(fx_); }
  void start(uint8_t step, const Dark &d, uint8_t fade_ends = 0) {
    fx_.start(kDungeonTransitionRows, kDungeonTransitionRowCount);
    fx_.wram8(0x7E0011, 0x02);
    fx_.wram8(0x7E00B0, step);
    fx_.wram8(0x7E00B1, 0x40);
    fx_.wram8(0x7EC005, d.now);
    fx_.wram8(0x7EC006, d.before);
    fx_.wram8(0x7EC007, d.position);
    fx_.wram8(0x7EC008, 0x00);
    fx_.wram8(kFadeEnds, fade_ends);
  }
  GameFixture fx_;
};

// State 3: the sub-screen layers go off in a dark change only; a 16-bit
// accumulator tests the words (so the fade position counts) and clears $1E too.
TEST_F(InterRoomStates, State3ClearsTheSubScreenInADarkChange) {
  struct Case {
    const char *name;
    Dark dark;
    GameWidth width;
    bool clears_1d, clears_1e;
  } cases[] = {
      {"lit", {0, 0, 0}, kM1X1, false, false},
      {"lit with a fade position", {0, 0, 3}, kM1X0, false, false},
      {"entering a dark room", {1, 0, 0}, kM1X1, true, false},
      {"leaving a dark room", {0, 1, 0}, kM1X0, true, false},
      {"lit", {0, 0, 0}, kM0X1, false, false},
      {"a fade position seen by the word test", {0, 0, 3}, kM0X1, true, true},
      {"dark", {0, 4, 0}, kM0X0, true, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + width_name(c.width));
    start(0x03, c.dark);
    fx_.wram8(0x7E001D, 0x13);
    fx_.wram8(0x7E001E, 0x1F);
    fx_.call(0x028A87, c.width);
    Changes want = {{0x7E00B0, 0x04}, {kLayout, 1}, {kSpriteSet, 1}, {kMirror, 1}, {kWaterQuadrant, 1}};
    if (c.clears_1d) want.emplace_back(0x7E001D, 0x00);
    if (c.clears_1e) want.emplace_back(0x7E001E, 0x00);
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
}

// States 10 and 9 and their fade entries: in a dark change a fade step first
// (which advances the step once more when it ends the fade), then the tile-map
// quarter (state 10: built; state 9: prepared for upload), which advances it.
TEST_F(InterRoomStates, FadeThenQuadrantStates) {
  struct Case {
    const char *name;
    uint32_t entry;
    Dark dark;
    uint8_t fade_ends;
    GameWidth width;
    int fades;
    uint8_t step_after;  // from 10
  } cases[] = {
      {"State10 lit", 0x028AA5, {0, 0, 0}, 0, kM1X1, 0, 11},
      {"State10 dark", 0x028AA5, {1, 0, 0}, 0, kM1X0, 1, 11},
      {"State10 dark, the fade ends", 0x028AA5, {0, 1, 0}, 1, kM1X1, 1, 12},
      {"State10 word test sees the position", 0x028AA5, {0, 0, 2}, 0, kM0X0, 1, 11},
      {"State10 lit, 16-bit", 0x028AA5, {0, 0, 0}, 0, kM0X1, 0, 11},
      {"SpiralStaircase11 fades whatever the flags", 0x028AAF, {0, 0, 0}, 0, kM0X1, 1, 11},
      {"State9 lit", 0x028ABA, {0, 0, 0}, 0, kM1X1, 0, 11},
      {"State9 dark", 0x028ABA, {1, 1, 0}, 0, kM1X0, 1, 11},
      {"State9 dark, the fade ends", 0x028ABA, {1, 0, 0}, 1, kM0X1, 1, 12},
      {"State9 lit with a position, 8-bit", 0x028ABA, {0, 0, 5}, 0, kM1X1, 0, 11},
      {"State9 word test sees the position", 0x028ABA, {0, 0, 5}, 0, kM0X0, 1, 11},
      {"SpiralStaircase12 fades whatever the flags", 0x028AC4, {0, 0, 0}, 1, kM1X0, 1, 12},
      {"State4", 0x028AC8, {1, 1, 0}, 0, kM0X0, 0, 11},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + width_name(c.width));
    start(10, c.dark, c.fade_ends);
    fx_.call(c.entry, c.width);
    const bool built = c.entry == 0x028AA5 || c.entry == 0x028AAF;
    Changes want = {{0x7E00B0, c.step_after}, {built ? kNotDark : kQuadrantUpload, 1}};
    if (c.fades) want.emplace_back(kFades, uint8_t(c.fades));
    if (c.fades && c.fade_ends && c.dark.position) want.emplace_back(0x7EC007, 0x00);
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
}

// State 12 waits in the inter-room transition until $0200 is 5, then places the
// player and fades in a dark change; from another submodule it goes straight
// on. Either way the step advances and the torch reset follows.
TEST_F(InterRoomStates, State12WaitsForTheInterface) {
  struct Case {
    const char *name;
    uint8_t submodule, interface;
    Dark dark;
    GameWidth width;
    bool waits, lands;
    int fades;
  } cases[] = {
      {"waiting", 0x02, 0x04, {1, 1, 0}, kM1X1, true, false, 0},
      {"waiting past 5", 0x02, 0x06, {0, 0, 0}, kM1X0, true, false, 0},
      {"lit landing", 0x02, 0x05, {0, 0, 0}, kM1X1, false, true, 0},
      {"dark landing", 0x02, 0x05, {0, 1, 0}, kM1X0, false, true, 1},
      {"another submodule does not wait", 0x0E, 0x00, {1, 0, 0}, kM1X1, false, false, 0},
      {"another submodule, 16-bit index", 0x03, 0x05, {1, 0, 0}, kM1X0, false, false, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + width_name(c.width));
    start(12, c.dark);
    fx_.wram8(0x7E0011, c.submodule);
    fx_.wram8(0x7E0200, c.interface);
    fx_.call(0x028ACF, c.width);
    Changes want;
    if (!c.waits) want = {{0x7E00B0, 13}, {kTorchReset, 1}};
    if (c.lands) want.emplace_back(kLanding, 1);
    if (c.fades) want.emplace_back(kFades, 1);
    fx_.expect_wram_changes(want);
  }
}

// Staircase14 advances the step as a word with a 16-bit accumulator.
TEST_F(InterRoomStates, Staircase14AdvancesAtTheEntryWidth) {
  for (GameWidth w : kAllWidths) {
    SCOPED_TRACE(width_name(w));
    start(0xFF, {0, 0, 0});
    fx_.call(0x028AED, w);
    Changes want = {{0x7E00B0, 0x00}, {kTorchReset, 1}};
    if (!(w & 2)) want.emplace_back(0x7E00B1, 0x41);
    fx_.expect_wram_changes(want);
  }
}

// State 7: the scroll mirrors always; the layer bytes outside rooms $36 and $38.
TEST_F(InterRoomStates, State7SetsScrollAndLayerBytes) {
  struct Case {
    const char *name;
    uint16_t room, mode;
    uint8_t main, sub;
    int new_sub;  // -1: the layer bytes stay
  } cases[] = {
      {"table byte 0", 0x0050, 0x0000, 0x17, 0x00, 0x00},
      {"table byte non-zero", 0x0050, 0x0001, 0x17, 0x00, 0x01},
      {"table byte with bit 7", 0x0050, 0x0003, 0x13, 0x08, 0x01},
      {"already $16/$01", 0x0050, 0x0002, 0x16, 0x01, -1},
      {"already $16/$00", 0x0050, 0x0004, 0x16, 0x00, -1},
      {"$16/$01 kept under a zero table byte", 0x0050, 0x0000, 0x16, 0x01, -1},
      {"main $15 with sub $02 kept", 0x0050, 0x0001, 0x15, 0x02, -1},
      {"main $17 replaced although main OR sub is $17", 0x0050, 0x0001, 0x17, 0x17, 0x01},
      {"room $36", 0x0036, 0x0001, 0x13, 0x00, -1},
      {"room $38", 0x0038, 0x0001, 0x13, 0x00, -1},
      {"room $0136", 0x0136, 0x0001, 0x13, 0x00, 0x01},
  };
  for (const Case &c : cases) {
    for (GameWidth w : {kM1X1, kM1X0}) {
      SCOPED_TRACE(std::string(c.name) + " " + width_name(w));
      start(7, {0, 0, 0});
      fx_.wram16(0x7E00A0, c.room);
      fx_.wram16(0x7E0414, c.mode);
      fx_.wram8(0x7E001C, c.main);
      fx_.wram8(0x7E001D, c.sub);
      fx_.wram16(0x7E00E2, 0x1234);
      fx_.wram16(0x7E00E8, 0x0A0B);
      fx_.call(0x028B2E, w);
      Changes want = {{0x7E00B0, 8},     {0x7E00E0, 0x34}, {0x7E00E1, 0x12},
                      {0x7E00E6, 0x0B},  {0x7E00E7, 0x0A}, {kFiltering, 1}};
      if (c.new_sub >= 0) {
        if (c.main != 0x16) want.emplace_back(0x7E001C, 0x16);
        if (c.sub != c.new_sub) want.emplace_back(0x7E001D, uint8_t(c.new_sub));
      }
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.cpu().x, 1);
    }
  }
}

// State 15 ends the transition; the room's shutters start to close unless they
// have moved already, in room $AC only with bit 4 or 5 of $0403; the music
// routine runs last ($15 for a listed room with an enemy on the screen). With
// 16-bit index registers the music routine has no native entry and runs in the
// interpreter: a stand-in there shows it (the game's bytes assume 8-bit ones).
TEST_F(InterRoomStates, State15EndsWithShuttersAndMusic) {
  struct Case {
    const char *name;
    uint8_t shutters, room, events;
    bool starts;
  } cases[] = {
      {"shutters start", 0x00, 0x40, 0x00, true},
      {"shutters moved already", 0x01, 0x40, 0xFF, false},
      {"room $AC without the events", 0x00, 0xAC, 0xCF, false},
      {"room $AC with bit 5", 0x00, 0xAC, 0x20, true},
      {"room $AC with bit 4", 0x00, 0xAC, 0x10, true},
  };
  for (GameWidth w : {kM1X1, kM0X1, kM1X0, kM0X0}) {
    const bool index8 = w & 1;
    if (!index8) {
      fx_.code(0x028BD7, "JMP $F020");
      fx_.code(0x02F020, "INC $1F34\nRTS");
    }
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + width_name(w));
      start(15, {0, 0, 0});
      fx_.wram8(0x7E0468, c.shutters);
      fx_.wram16(0x7E00A0, c.room);
      fx_.wram8(0x7E0403, c.events);
      fx_.wram8(0x7E068E, 0x22);
      fx_.wram8(0x7E0690, 0x33);
      fx_.wram8(0x7E012C, 0x00);
      fx_.call(0x028BAE, w);
      Changes want = {{0x7E00B0, 0x00}, {kCacheEntry, 1}};
      if (c.starts) {
        want.insert(want.end(), {{0x7E0011, 0x05},
                                 {0x7E0468, uint8_t(c.shutters + 1)},
                                 {0x7E068E, 0x00},
                                 {0x7E0690, 0x00}});
      } else {
        want.emplace_back(0x7E0011, 0x00);
      }
      const bool listed = index8 && c.room == 0x40;
      if (listed) want.emplace_back(kScreenTests, 1);
      if (!index8) want.emplace_back(0x7E1F34, 1);
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.wram8(0x7E012C), listed ? 0x15 : 0x00);
      EXPECT_EQ(fx_.cpu().m, 1);
    }
  }
}

TEST(InterRoomStatesCode, NativeMatchesTheInterpreter) {
  GameFixture fx;
  add_dungeon_transition_code(fx);
  fx.code(0x03894B, ".db $80");  // the layer table read past its bank
  fx.start(kDungeonTransitionRows, kDungeonTransitionRowCount);
  struct Entry {
    uint32_t pc;
    bool x16_only_8bit_a;  // only the M1 entries exist
  } entries[] = {{0x028A87, false}, {0x028AA5, false}, {0x028AAF, false}, {0x028ABA, false},
                 {0x028AC4, false}, {0x028AC8, false}, {0x028ACF, true},  {0x028AED, false},
                 {0x028B2E, true},  {0x028BAE, false}};
  struct SetUp {
    uint8_t c005, c006, c007, fade_ends, submodule, interface, shutters, room;
    uint16_t mode;
    uint8_t main, sub;
  } set_ups[] = {
      {0, 0, 0, 0, 2, 5, 0, 0x40, 0x0001, 0x17, 0x00},
      {1, 0, 0, 1, 2, 5, 1, 0x36, 0x0003, 0x16, 0x01},
      {0, 1, 2, 0, 2, 4, 0, 0xAC, 0x0000, 0x15, 0x02},
      {0, 0, 7, 1, 3, 0, 0, 0x12, 0xFFFF, 0x13, 0x00},
  };
  for (const Entry &e : entries) {
    for (GameWidth w : kAllWidths) {
      if (e.x16_only_8bit_a && !(w & 2)) continue;
      // The music routine's bytes assume 8-bit index registers; State15's
      // 16-bit-index entries are compared in the next test.
      if (e.pc == 0x028BAE && !(w & 1)) continue;
      ASSERT_TRUE(fx.has_native(e.pc, w));
      for (const SetUp &s : set_ups) {
        SCOPED_TRACE(std::to_string(e.pc) + " " + width_name(w) + " room " +
                     std::to_string(s.room));
        const auto set_up = [&s](GameFixture &f) {
          f.wram8(0x7EC005, s.c005);
          f.wram8(0x7EC006, s.c006);
          f.wram8(0x7EC007, s.c007);
          f.wram8(kFadeEnds, s.fade_ends);
          f.wram8(0x7E0011, s.submodule);
          f.wram8(0x7E0200, s.interface);
          f.wram8(0x7E0468, s.shutters);
          f.wram16(0x7E00A0, s.room);
          f.wram8(0x7E0403, 0x10);
          f.wram16(0x7E0414, s.mode);
          f.wram8(0x7E001C, s.main);
          f.wram8(0x7E001D, s.sub);
          f.wram16(0x7E00E2, 0x0102);
          f.wram16(0x7E00E8, 0x0304);
          f.wram8(0x7E00B0, 0x09);
          f.cpu().A = 0xC3A5;
          f.cpu().X = 0x0011;
          f.cpu().Y = 0x0022;
        };
        EXPECT_EQ(fx.compare_with_interpreter(e.pc, w, set_up), "");
        EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      }
    }
  }
}

// State15 with 16-bit index registers continues in the interpreter at the
// music routine (a stand-in that accepts either index width).
TEST(InterRoomStatesCode, State15WithWideIndexMatchesTheInterpreter) {
  GameFixture fx;
  add_dungeon_transition_code(fx);
  fx.code(0x028BD7, "JMP $F020");
  fx.code(0x02F020, "INC $1F34\nRTS");
  fx.start(kDungeonTransitionRows, kDungeonTransitionRowCount);
  for (GameWidth w : {kM1X0, kM0X0}) {
    for (uint8_t shutters : {0, 1}) {
      const auto set_up = [shutters](GameFixture &f) {
        f.wram8(0x7E0468, shutters);
        f.wram16(0x7E00A0, 0x0040);
        f.cpu().X = 0x1234;
      };
      EXPECT_EQ(fx.compare_with_interpreter(0x028BAE, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

}  // namespace
