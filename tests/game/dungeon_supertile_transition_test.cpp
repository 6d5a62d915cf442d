// The driver of the dungeon's inter-room transition: its per-frame work, the
// jump through the step table, a whole room change frame by frame, the first
// step that keeps $0458 and the fade step of steps 2 and 14, against stand-in
// callees and against the interpreter running the same instructions.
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

TEST(SupertileTransitionCode, AssembledLayoutMeetsTheBlockAddresses) {
  Asm816 a(0x028A26);
  ASSERT_TRUE(a.assemble(kSupertileDriverSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("attr"), 0x028A40u);
  EXPECT_EQ(a.label("anim"), 0x028A44u);
  EXPECT_EQ(a.label("init"), 0x028A4Fu);
  EXPECT_EQ(a.pc(), 0x028A5Bu);  // the next room's loader follows
  Asm816 b(0x028B92);
  ASSERT_TRUE(b.assemble(kFadeAndState15Source) && b.finish()) << b.error();
  EXPECT_EQ(b.label("fade"), 0x028B9Fu);
  EXPECT_EQ(b.label("faded_done"), 0x028BADu);
}

// Every step of a test table leads to a stand-in that records X (the doubled
// step) and the width bits of P at its entry.
void add_recording_steps(GameFixture &fx) {
  std::string table = ".dw $F030";
  for (int i = 1; i < 16; i++) table += ", $F030";
  fx.code(0x028A06, table);
  fx.code(0x02F030, "STX $1F35\nPHP\nPLA\nAND #$30\nSTA $1F36\nRTS");
}

TEST(SupertileTransition, PerFrameWorkByStep) {
  struct Case {
    uint8_t step;
    bool attributes, graphics;
  } cases[] = {
      {0, false, false}, {1, true, false}, {6, true, false},
      {7, true, true},   {15, true, true},
  };
  for (const Case &c : cases) {
    for (GameWidth w : {kM1X1, kM0X1}) {
      SCOPED_TRACE("step " + std::to_string(c.step) + " " + width_name(w));
      GameFixture fx;
      add_dungeon_transition_code(fx);
      add_recording_steps(fx);
      fx.start(kDungeonTransitionRows, kDungeonTransitionRowCount);
      fx.wram8(0x7E00B0, c.step);
      fx.wram16(0x7E0022, 0x1357);
      fx.wram16(0x7E0020, 0x0246);
      fx.wram8(0x7E1F35, 0xEE);
      fx.call(0x028A26, w);
      Changes want = {{0x7E0FC2, 0x57}, {0x7E0FC3, 0x13}, {0x7E0FC4, 0x46}, {0x7E0FC5, 0x02},
                      {kAnimation, 1},  {0x7E1F35, uint8_t(c.step * 2)},   {0x7E1F36, 0x30}};
      if (c.graphics) want.emplace_back(kGfxUpload, 1);
      if (c.attributes) want.emplace_back(kAttributes, 1);
      // The attribute loader saw the graphics slice already queued.
      if (c.graphics) want.emplace_back(kUploadsBeforeAttributes, 1);
      fx.expect_wram_changes(want);
    }
  }
}

// A room change between two lit rooms, one driver call a frame: every step
// runs in turn, each advancing once, and the last ends the submodule.
TEST(SupertileTransition, LitRoomChangeRunsSixteenSteps) {
  GameFixture fx;
  add_dungeon_transition_code(fx);
  fx.start(kDungeonTransitionRows, kDungeonTransitionRowCount);
  fx.wram8(0x7E0011, 0x02);
  fx.wram8(0x7E0200, 0x05);
  fx.wram8(0x7E0468, 0x01);  // the shutters have moved already
  fx.wram16(0x7E00A0, 0x0041);
  fx.wram8(0x7E0458, 0x01);
  for (int frame = 0; frame < 16; frame++) {
    ASSERT_EQ(fx.wram8(0x7E00B0), frame);
    fx.call(0x028A26, kM1X1);
    ASSERT_EQ(fx.wram8(0x7E0011), frame < 15 ? 0x02 : 0x00) << "frame " << frame;
  }
  EXPECT_EQ(fx.wram8(0x7E00B0), 0);
  EXPECT_EQ(fx.wram8(0x7E0458), 0x01);  // kept by the first step
  EXPECT_EQ(fx.wram8(kAnimation), 16);
  EXPECT_EQ(fx.wram8(kAttributes), 15);
  EXPECT_EQ(fx.wram8(kGfxUpload), 9);
  EXPECT_EQ(fx.wram8(kFades), 0);
  for (uint32_t once : {kResetProps, kLoadRoom, kLayout, kSpriteSet, kMirror, kWaterQuadrant,
                        kFiltering, kScroll, kLanding, kTorchReset, kWalkOut,
                        kCacheEntry})
    EXPECT_EQ(fx.wram8(once), 1) << std::hex << once;
  EXPECT_EQ(fx.wram8(kQuadrantUpload), 4);  // steps 4, 6, 9 and 11
  EXPECT_EQ(fx.wram8(kNotDark), 2);         // steps 5 and 10
}

// The first step keeps the byte $0458 that the shared reset step clears. With
// a 16-bit accumulator the saved word's high byte leaves the stack as well.
TEST(SupertileTransition, InitializeKeepsTheTorchByte) {
  for (GameWidth w : kAllWidths) {
    SCOPED_TRACE(width_name(w));
    GameFixture fx;
    add_dungeon_transition_code(fx);
    fx.start(kDungeonTransitionRows, kDungeonTransitionRowCount);
    fx.wram8(0x7E0458, 0x5A);
    fx.wram8(0x7E0459, 0xA5);
    fx.call(0x028A4F, w);  // checks S and the name stack after the return
    fx.expect_wram_changes({{0x7E00B0, 0x01}, {kResetProps, 1}});
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().A & 0xFF, 0x5A);
  }
}

// Steps 2 and 14: at once between lit rooms, otherwise one fade step and a
// second while the fade goes on; the fade step advances when the fade ends.
TEST(SupertileTransition, FadedFilterSteps) {
  struct Case {
    const char *name;
    uint8_t now, before, position, fade_ends;
    GameWidth width;
    int fades;
    uint8_t step, step_high;  // $B0/$B1 from $FF/$40
  } cases[] = {
      {"lit", 0, 0, 0, 0, kM1X1, 0, 0x00, 0x40},
      {"lit, 16-bit: a word increment", 0, 0, 0, 0, kM0X1, 0, 0x00, 0x41},
      {"lit with a position, 8-bit", 0, 0, 4, 0, kM1X0, 0, 0x00, 0x40},
      {"dark, fading on", 1, 0, 4, 0, kM1X1, 2, 0xFF, 0x40},
      {"dark at position 0", 0, 1, 0, 0, kM1X0, 1, 0xFF, 0x40},
      {"dark, the fade ends", 1, 1, 4, 1, kM1X1, 1, 0x00, 0x40},
      {"a position seen by the word test", 0, 0, 4, 0, kM0X0, 2, 0xFF, 0x40},
      {"dark, 16-bit, the fade ends", 1, 0, 0, 1, kM0X1, 1, 0x00, 0x40},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + width_name(c.width));
    GameFixture fx;
    add_dungeon_transition_code(fx);
    fx.start(kDungeonTransitionRows, kDungeonTransitionRowCount);
    fx.wram8(0x7E00B0, 0xFF);
    fx.wram8(0x7E00B1, 0x40);
    fx.wram8(0x7EC005, c.now);
    fx.wram8(0x7EC006, c.before);
    fx.wram8(0x7EC007, c.position);
    fx.wram8(kFadeEnds, c.fade_ends);
    fx.call(0x028B92, c.width);
    Changes want;
    if (c.step != 0xFF) want.emplace_back(0x7E00B0, c.step);
    if (c.step_high != 0x40) want.emplace_back(0x7E00B1, c.step_high);
    if (c.fades) want.emplace_back(kFades, uint8_t(c.fades));
    if (c.fade_ends && c.position) want.emplace_back(0x7EC007, 0x00);
    fx.expect_wram_changes(want);
  }
}

TEST(SupertileTransitionCode, NativeMatchesTheInterpreter) {
  GameFixture fx;
  add_dungeon_transition_code(fx);
  fx.start(kDungeonTransitionRows, kDungeonTransitionRowCount);
  struct SetUp {
    uint8_t step, now, before, position, fade_ends;
  } set_ups[] = {
      {0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {2, 0, 0, 3, 0}, {2, 1, 0, 3, 0}, {2, 0, 1, 0, 1},
      {3, 1, 0, 0, 0}, {7, 0, 0, 0, 0}, {8, 1, 1, 0, 0}, {10, 1, 0, 0, 1}, {12, 0, 0, 0, 0},
      {13, 0, 1, 0, 0}, {14, 1, 0, 5, 0}, {15, 0, 0, 0, 0},
  };
  const auto prepare = [](const SetUp &s) {
    return [s](GameFixture &f) {
      f.wram8(0x7E0011, 0x02);
      f.wram8(0x7E00B0, s.step);
      f.wram8(0x7EC005, s.now);
      f.wram8(0x7EC006, s.before);
      f.wram8(0x7EC007, s.position);
      f.wram8(kFadeEnds, s.fade_ends);
      f.wram8(0x7E0200, 0x05);
      f.wram8(0x7E0458, 0x77);
      f.wram16(0x7E0020, 0x0123);
      f.wram16(0x7E0022, 0x0456);
      f.wram16(0x7E00A0, 0x0084);
      f.cpu().A = 0xE1E2;
      f.cpu().X = 0x0033;
    };
  };
  for (const SetUp &s : set_ups) {
    SCOPED_TRACE("step " + std::to_string(s.step));
    for (GameWidth w : {kM1X1, kM0X1}) {
      ASSERT_TRUE(fx.has_native(0x028A26, w));
      EXPECT_EQ(fx.compare_with_interpreter(0x028A26, w, prepare(s)), "") << width_name(w);
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
    for (GameWidth w : kAllWidths) {
      ASSERT_TRUE(fx.has_native(0x028B92, w));
      EXPECT_EQ(fx.compare_with_interpreter(0x028B92, w, prepare(s)), "") << width_name(w);
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
    // With a 16-bit accumulator the first step drops the saved word's high
    // byte as well, which the game's bytes do not (their return goes astray).
    for (GameWidth w : {kM1X1, kM1X0}) {
      ASSERT_TRUE(fx.has_native(0x028A4F, w));
      EXPECT_EQ(fx.compare_with_interpreter(0x028A4F, w, prepare(s)), "") << width_name(w);
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

}  // namespace
