// Saving the dungeon's key count into its slot of the save data, and the
// mirror's room save inside a dungeon (refused outside one). The room save of
// the camera code is a stand-in run by the interpreter that logs its call.
#include <gtest/gtest.h>

#include <string>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int Mirror_SaveRoomData_M1X0(CpuState *cpu);
int Mirror_SaveRoomData_M1X1(CpuState *cpu);
int SaveDungeonKeys_M1X0(CpuState *cpu);
int SaveDungeonKeys_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;

const DispatchEntry kRows[] = {
    {0x02A1B1, {nullptr, nullptr, Mirror_SaveRoomData_M1X0, Mirror_SaveRoomData_M1X1}, 0},
    {0x02A1C7, {nullptr, nullptr, SaveDungeonKeys_M1X0, SaveDungeonKeys_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $02:A1B1-$02:A1E4: the mirror, the key saving and the mirror's refusal.
const char kCode[] =
    "mirror:\nLDA $040C\nCMP #$FF\nBEQ refuse\n"
    "LDA #$19\nSTA $11\nSTZ $B0\nLDA #$33\nSTA $012E\nJSL $02B929\n"
    "keys:\nLDA $040C\nCMP #$FF\nBEQ done\nCMP #$02\nBNE slot\nLDA #$00\n"
    "slot:\nLSR A\nTAX\nLDA $7EF36F\nSTA $7EF37C,X\n"
    "done:\nRTL\n"
    "refuse:\nLDA #$3C\nSTA $012E\nRTL\n";

constexpr uint32_t kRoomSave = 0x02B929;

// The room save records the module bytes it finds ($11, $B0, $012E at
// $7E:1F40-$7E:1F42), changes the key count to 7 and returns with the index
// width given (`leave`).
std::string room_save(const std::string &leave) {
  return stub(1, Ret::Rtl,
              "LDA $11\nSTA $1F40\nLDA $B0\nSTA $1F41\nLDA $012E\nSTA $1F42\n"
              "LDA #$07\nSTA $7EF36F\n" +
                  leave);
}

void load_image(GameFixture &fx, const std::string &leave = "") {
  fx.code(0x02A1B1, kCode);
  fx.code(kRoomSave, room_save(leave));
}

// The stack away from page 1, whose bytes the work-RAM diff would skip ($012E).
void stack_away(GameFixture &fx) {
  fx.cpu().S = 0x1EFF;
}

TEST(SaveDungeonKeys, KeyCountGoesToTheDungeonsSlot) {
  struct Case {
    uint8_t dungeon;
    uint32_t slot;
  };
  const Case cases[] = {{0x00, 0x7EF37C}, {0x02, 0x7EF37C}, {0x03, 0x7EF37D}, {0x04, 0x7EF37E},
                        {0x05, 0x7EF37E}, {0x0C, 0x7EF382}, {0x0D, 0x7EF382}};
  for (GameWidth width : {kM1X0, kM1X1})
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << "dungeon " << int(c.dungeon) << " width " << width);
      GameFixture fx;
      load_image(fx);
      fx.start(kRows, kRowCount);
      stack_away(fx);
      fx.wram8(0x7E040C, c.dungeon);
      fx.wram8(0x7EF36F, 0x05);
      fx.cpu().A = 0x0000;
      fx.call(0x02A1C7, width, GameFixture::Via::Jsl);
      fx.expect_wram_changes({{c.slot, 0x05}});
      EXPECT_EQ(fx.cpu().A & 0xFF, 0x05);
      EXPECT_EQ(fx.cpu().X, c.slot - 0x7EF37C);
    }
}

TEST(SaveDungeonKeys, NoDungeonWritesNothing) {
  for (GameWidth width : {kM1X0, kM1X1}) {
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, kRowCount);
    stack_away(fx);
    fx.wram8(0x7E040C, 0xFF);
    fx.wram8(0x7EF36F, 0x05);
    fx.cpu().X = 0x0033;
    fx.call(0x02A1C7, width, GameFixture::Via::Jsl);
    fx.expect_wram_changes({});
    EXPECT_EQ(fx.cpu().A & 0xFF, 0xFF);
    EXPECT_EQ(fx.cpu().X, 0x0033);
  }
}

// With 16-bit index registers TAX takes the accumulator's hidden high byte
// into the slot index; the long store carries into bank $7F past $7E:FFFF.
TEST(SaveDungeonKeys, WideIndexTakesTheHiddenHighByte) {
  struct Case {
    uint8_t high, dungeon;
    uint32_t slot;
  };
  const Case cases[] = {{0x01, 0x04, 0x7EF37C + 0x0102}, {0x0D, 0x00, 0x7F007C}};
  for (const Case &c : cases) {
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, kRowCount);
    const auto set_up = [&c](GameFixture &g) {
      stack_away(g);
      g.wram8(c.slot, 0x00);
      g.wram8(0x7E040C, c.dungeon);
      g.wram8(0x7EF36F, 0x09);
      g.cpu().A = uint16_t(c.high << 8);
    };
    EXPECT_EQ(fx.compare_with_interpreter(0x02A1C7, kM1X0, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    set_up(fx);
    fx.call(0x02A1C7, kM1X0, GameFixture::Via::Jsl);
    fx.expect_wram_changes({{c.slot, 0x09}});
  }
}

TEST(SaveDungeonKeys, MatchesTheInterpreter) {
  for (GameWidth width : {kM1X0, kM1X1})
    for (uint8_t dungeon : {0x00, 0x02, 0x07, 0xFF}) {
      GameFixture fx;
      load_image(fx);
      fx.start(kRows, kRowCount);
      const auto set_up = [dungeon](GameFixture &g) {
        g.wram8(0x7E040C, dungeon);
        g.wram8(0x7EF36F, 0x03);
      };
      EXPECT_EQ(fx.compare_with_interpreter(0x02A1C7, width, set_up, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

TEST(MirrorSaveRoomData, InsideADungeonStartsTheMirrorFade) {
  for (GameWidth width : {kM1X0, kM1X1}) {
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, kRowCount);
    stack_away(fx);
    fx.wram8(0x7E040C, 0x06);
    fx.wram8(0x7E0011, 0x00);
    fx.wram8(0x7E00B0, 0x04);
    fx.wram8(0x7EF36F, 0x02);
    fx.cpu().A = 0x0000;
    // The module bytes are written before the room save, the keys (changed by
    // it) after.
    const auto want = callee_log::Writes()
                          .byte(0x7E0011, 0x19)
                          .byte(0x7E00B0, 0x00)
                          .byte(0x7E012E, 0x33)
                          .byte(0x7E1F40, 0x19)
                          .byte(0x7E1F41, 0x00)
                          .byte(0x7E1F42, 0x33)
                          .byte(0x7EF36F, 0x07)
                          .byte(0x7EF37F, 0x07)
                          .log({1})
                          .changes(fx);
    fx.call(0x02A1B1, width, GameFixture::Via::Jsl);
    fx.expect_wram_changes(want);
  }
}

TEST(MirrorSaveRoomData, OutsideADungeonOnlyQueuesTheRefusal) {
  for (GameWidth width : {kM1X0, kM1X1}) {
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, kRowCount);
    stack_away(fx);
    fx.wram8(0x7E040C, 0xFF);
    fx.wram8(0x7E0011, 0x02);
    fx.wram8(0x7E00B0, 0x04);
    fx.call(0x02A1B1, width, GameFixture::Via::Jsl);
    fx.expect_wram_changes({{0x7E012E, 0x3C}});
    EXPECT_TRUE(callee_log::logged(fx).empty());
  }
}

// The key saving runs at the index width the room save returns with.
TEST(MirrorSaveRoomData, MatchesTheInterpreterAtTheWidthsTheRoomSaveLeaves) {
  for (const char *leave : {"", "REP #$10\n", "SEP #$10\n"})
    for (GameWidth width : {kM1X0, kM1X1})
      for (uint8_t dungeon : {0x02, 0x0B, 0xFF}) {
        SCOPED_TRACE(testing::Message()
                     << "leave '" << leave << "' width " << width << " dungeon " << int(dungeon));
        GameFixture fx;
        load_image(fx, leave);
        fx.start(kRows, kRowCount);
        const auto set_up = [dungeon](GameFixture &g) {
          g.wram8(0x7E040C, dungeon);
          g.wram8(0x7EF36F, 0x01);
          g.cpu().A = 0x0100;
        };
        EXPECT_EQ(fx.compare_with_interpreter(0x02A1B1, width, set_up, GameFixture::Via::Jsl), "");
        EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      }
}

}  // namespace
