// Room-table initialisers: the room's index in the table in front of the
// routine's code (the search running on past the table), the Storyteller's
// X-position rule and the word compare of the 16-bit accumulator width.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int SpritePrep_Storyteller_M1X1(CpuState *cpu);
int SpritePrep_Adults_M0X1(CpuState *cpu);
int SpritePrep_Adults_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kStoryteller = 0x068C9E, kAdults = 0x068CC1;

const DispatchEntry kRows[] = {
    {kStoryteller, {nullptr, nullptr, nullptr, SpritePrep_Storyteller_M1X1}, 0},
    {kAdults, {nullptr, SpritePrep_Adults_M0X1, nullptr, SpritePrep_Adults_M1X1}, 0},
};

// Both routines' bytes with invented room tables in front of each: the search
// reads the code itself once it passes a table.
void image(GameFixture &fx) {
  fx.rom().put_bytes(0x068C99, {0x10, 0x20, 0x30, 0x40, 0x50});
  fx.code(kStoryteller,
          "INC $0BA0,X\nLDA $A0\nLDY #$00\nsearch: CMP $8C99,Y\nBEQ found\nINY\nBNE search\n"
          "found: TYA\nSTA $0E80,X\nBNE done\nLDA $0D30,X\nAND #$01\nBEQ done\nINC $0E80,X\n"
          "done: RTS\n");
  fx.rom().put_bytes(0x068CBE, {0x11, 0x22, 0x33});
  fx.code(kAdults,
          "INC $0BA0,X\nLDA $A0\nLDY #$00\nsearch: CMP $8CBE,Y\nBEQ found\nINY\nBNE search\n"
          "found: TYA\nSTA $0E80,X\nRTS\n");
}

constexpr uint8_t kSlot = 6;
constexpr uint32_t kIgnore = 0x7E0BA0 + kSlot, kIndex = 0x7E0E80 + kSlot;

struct Case {
  const char *what;
  uint32_t routine;
  GameWidth width;
  uint8_t room_lo, room_hi, x_hi;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
};

const Case kCases[] = {
    {"storyteller, second entry: 1 whatever X", kStoryteller, kM1X1, 0x20, 0, 0x00,
     {{kIgnore, 0x01}, {kIndex, 0x01}}},
    {"storyteller, first entry, even X high: 0", kStoryteller, kM1X1, 0x10, 0, 0x02,
     {{kIgnore, 0x01}}},
    {"storyteller, first entry, odd X high: 1", kStoryteller, kM1X1, 0x10, 0, 0x03,
     {{kIgnore, 0x01}, {kIndex, 0x01}}},
    {"storyteller, fifth entry", kStoryteller, kM1X1, 0x50, 0, 0x01,
     {{kIgnore, 0x01}, {kIndex, 0x04}}},
    {"storyteller, past the table: the INC opcode at index 5", kStoryteller, kM1X1, 0xFE, 0, 0,
     {{kIgnore, 0x01}, {kIndex, 0x05}}},
    {"storyteller, nowhere in 256 bytes: 0, then the X rule", kStoryteller, kM1X1, 0x77, 0, 0x01,
     {{kIgnore, 0x01}, {kIndex, 0x01}}},
    {"adults 8-bit, second entry", kAdults, kM1X1, 0x22, 0x99, 0x01,
     {{kIgnore, 0x01}, {kIndex, 0x01}}},
    {"adults 8-bit, third entry", kAdults, kM1X1, 0x33, 0, 0, {{kIgnore, 0x01}, {kIndex, 0x02}}},
    {"adults 8-bit, nowhere: 0", kAdults, kM1X1, 0x77, 0, 0x01, {{kIgnore, 0x01}}},
    {"adults 16-bit, the word $3322 is the second pair", kAdults, kM0X1, 0x22, 0x33, 0,
     {{kIgnore, 0x00}, {kIgnore + 1, 0x06}, {kIndex, 0x01}, {kIndex + 1, 0x00}}},
    {"adults 16-bit, low byte alone matches nothing", kAdults, kM0X1, 0x22, 0x99, 0,
     {{kIgnore, 0x00}, {kIgnore + 1, 0x06}, {kIndex + 1, 0x00}}},
};

void set_up_room(GameFixture &f, const Case &c) {
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.wram8(0x7E00A0, c.room_lo);
  f.wram8(0x7E00A1, c.room_hi);
  f.wram8(0x7E0D30 + kSlot, c.x_hi);
  // A 16-bit increment carries into the next byte; a 16-bit store clears it.
  f.wram8(kIgnore, c.width == kM0X1 ? 0xFF : 0x00);
  f.wram8(kIgnore + 1, 0x05);
  f.wram8(kIndex + 1, 0x44);
}

TEST(RoomTablePrep, IndexOfTheRoom) {
  GameFixture fx;
  image(fx);
  for (const Case &c : kCases) {
    fx.start(kRows, 2);
    ASSERT_TRUE(fx.has_native(c.routine, c.width)) << c.what;
    set_up_room(fx, c);
    fx.call(c.routine, c.width);
    fx.expect_wram_changes(c.changes);
    EXPECT_EQ(fx.cpu().X, kSlot) << c.what;
  }
}

TEST(RoomTablePrep, MatchesTheInterpreter) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, 2);
  for (const Case &c : kCases) {
    const auto set_up = [&c](GameFixture &f) { set_up_room(f, c); };
    EXPECT_EQ(fx.compare_with_interpreter(c.routine, c.width, set_up), "") << c.what;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
  }
}

}  // namespace
