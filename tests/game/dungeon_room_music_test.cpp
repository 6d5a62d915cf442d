// The music command chosen on arrival in a dungeon room and by the spiral
// stairs' music step, against hand-made callees and against the interpreter
// running the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/dungeon_transition_code.h"
#include "support/game_fixture.h"

namespace {

using namespace transition_marks;

constexpr uint32_t kMusic = 0x7E012C;  // in the stack page: read directly, not in the diff

void add_code(GameFixture &fx) {
  add_dungeon_transition_code(fx);
}

const GameWidth kWidths[] = {kM1X1, kM0X1};

TEST(RoomMusicCode, AssembledLayoutMeetsTheBlockAddresses) {
  Asm816 a(0x028BD7);
  ASSERT_TRUE(a.assemble(kPlayMusicIfDefeatedSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("search"), 0x028BEBu);
  EXPECT_EQ(a.label("store"), 0x028BFFu);
  EXPECT_EQ(a.label("done"), 0x028C02u);
  EXPECT_EQ(a.pc(), 0x028C05u);  // the overlay submodule follows
  Asm816 b(0x028C78);
  ASSERT_TRUE(b.assemble(kSpiralMusicSource) && b.finish()) << b.error();
  EXPECT_EQ(b.label("pendant"), 0x028C8Du);
  EXPECT_EQ(b.label("timer"), 0x028C99u);
  EXPECT_EQ(b.label("store_timer"), 0x028CA6u);
  EXPECT_EQ(b.pc(), 0x028CA9u);  // runs on into the shared reset step
}

TEST(RoomMusic, CommandForTheRoomEntered) {
  struct Case {
    const char *name;
    uint16_t room;
    uint8_t enemy_bit;  // $1F11
    int music;          // -1: unchanged
    int screen_tests;
  } cases[] = {
      {"room $0012", 0x0012, 0, 0x14, 0},
      {"room $0002", 0x0002, 0, 0x10, 0},
      {"first listed room with an enemy", 0x0040, 0, 0x15, 1},
      {"last listed room with an enemy", 0x0112, 0, 0x15, 1},
      {"listed room with the screen clear", 0x0084, 1, -1, 1},
      {"room not listed", 0x0041, 0, -1, 0},
      {"listed low byte under another high byte", 0x0140, 0, -1, 0},
      {"room $0012 under another high byte", 0x0212, 0, -1, 0},
  };
  for (const Case &c : cases) {
    for (GameWidth w : kWidths) {
      SCOPED_TRACE(std::string(c.name) + (w == kM1X1 ? " M1X1" : " M0X1"));
      GameFixture fx;
      add_code(fx);
      fx.start(kDungeonTransitionRows, kDungeonTransitionRowCount);
      fx.wram16(0x7E00A0, c.room);
      fx.wram8(kMusic, 0x77);
      fx.wram8(kScreenEnemy, c.enemy_bit);
      fx.call(0x028BD7, w);
      EXPECT_EQ(fx.wram8(kMusic), c.music < 0 ? 0x77 : c.music);
      std::vector<std::pair<uint32_t, uint8_t>> want;
      if (c.screen_tests) want.emplace_back(kScreenTests, uint8_t(c.screen_tests));
      fx.expect_wram_changes(want);
      EXPECT_EQ(fx.cpu().m, 1);
      EXPECT_EQ(fx.cpu().x, 1);
    }
  }
}

TEST(RoomMusic, SpiralStairsMusicAndCountdown) {
  struct Case {
    const char *name;
    uint16_t room;
    uint8_t last_song, pendants, stairs;
    int music;  // -1: unchanged
    uint8_t timer;
  } cases[] = {
      {"room 7 without the pendant", 0x0007, 0x00, 0x00, 0x00, 0xF1, 0x58},
      {"room 7 with the pendant", 0x0007, 0x00, 0xFF, 0x00, -1, 0x58},
      {"room $17 after song $11", 0x0017, 0x11, 0x00, 0x04, -1, 0x6A},
      {"room $17 after another song", 0x0017, 0x12, 0x02, 0x00, 0xF1, 0x58},
      {"room $17 after another song, with the pendant", 0x0017, 0x10, 0x01, 0x04, -1, 0x6A},
      {"another room", 0x0008, 0x00, 0x00, 0xFB, -1, 0x58},
      {"room 7 under another high byte", 0x0107, 0x00, 0x00, 0x04, -1, 0x6A},
  };
  for (const Case &c : cases) {
    for (GameWidth w : kWidths) {
      SCOPED_TRACE(std::string(c.name) + (w == kM1X1 ? " M1X1" : " M0X1"));
      GameFixture fx;
      add_code(fx);
      fx.start(kDungeonTransitionRows, kDungeonTransitionRowCount);
      fx.wram16(0x7E00A0, c.room);
      fx.wram8(kMusic, 0x77);
      fx.wram8(0x7E0130, c.last_song);
      fx.wram8(0x7EF374, c.pendants);
      fx.wram8(0x7EF375, 0x01);  // only bit 0 of the low byte counts
      fx.wram8(0x7E0462, c.stairs);
      fx.wram8(0x7E0200, 0x05);
      fx.wram8(0x7E00B0, 0x01);
      fx.call(0x028C78, w);
      EXPECT_EQ(fx.wram8(kMusic), c.music < 0 ? 0x77 : c.music);
      fx.expect_wram_changes(
          {{0x7E00B0, 0x02}, {0x7E0200, 0x00}, {0x7E0464, c.timer}, {kResetInterface, 0x01}});
    }
  }
}

TEST(RoomMusicCode, NativeMatchesTheInterpreter) {
  GameFixture fx;
  add_code(fx);
  fx.start(kDungeonTransitionRows, kDungeonTransitionRowCount);
  for (GameWidth w : kWidths) {
    ASSERT_TRUE(fx.has_native(0x028BD7, w));
    ASSERT_TRUE(fx.has_native(0x028C78, w));
    for (uint16_t room : {0x0012, 0x0002, 0x0040, 0x00A6, 0x0112, 0x0041, 0x0007, 0x0017}) {
      for (uint8_t flag : {0, 1}) {
        SCOPED_TRACE(std::to_string(room) + " " + std::to_string(flag));
        const auto set_up = [room, flag](GameFixture &f) {
          f.wram16(0x7E00A0, room);
          f.wram8(kScreenEnemy, flag);
          f.wram8(0x7E0130, flag ? 0x11 : 0x05);
          f.wram8(0x7EF374, flag);
          f.wram8(0x7E0462, flag ? 0x07 : 0x03);
          f.cpu().A = 0x1357;
          f.cpu().X = 0x99;
        };
        EXPECT_EQ(fx.compare_with_interpreter(0x028BD7, w, set_up), "");
        EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
        EXPECT_EQ(fx.compare_with_interpreter(0x028C78, w, set_up), "");
        EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      }
    }
  }
}

}  // namespace
