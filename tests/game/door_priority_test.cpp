// Door priority marking: the lower-layer flag of the door registered last and
// the strips of room_tilemap_buffer raised in front above and below a door.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "support/asm816.h"
#include "support/door_code.h"
#include "support/game_fixture.h"

#define DECLARE_M0(Name)          \
  int Name##_M0X0(CpuState *cpu); \
  int Name##_M0X1(CpuState *cpu);
DECLARE_M0(Door_PrioritizeCurDoor)
DECLARE_M0(RoomDraw_MakeDoorHighPriority_North)
DECLARE_M0(RoomDraw_MakeDoorHighPriority_South)

namespace {

constexpr uint32_t kPrioritize = 0x01A8FA;
constexpr uint32_t kNorth = 0x01AF8B;
constexpr uint32_t kSouth = 0x01AFD4;

const DispatchEntry kRows[] = {
    {kPrioritize, {Door_PrioritizeCurDoor_M0X0, Door_PrioritizeCurDoor_M0X1, nullptr, nullptr}, 0},
    {kNorth,
     {RoomDraw_MakeDoorHighPriority_North_M0X0, RoomDraw_MakeDoorHighPriority_North_M0X1, nullptr,
      nullptr},
     0},
    {kSouth,
     {RoomDraw_MakeDoorHighPriority_South_M0X0, RoomDraw_MakeDoorHighPriority_South_M0X1, nullptr,
      nullptr},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

using door_code::kHighPriorityNorth_src;
using door_code::kHighPrioritySouth_src;
using door_code::kPrioritizeCurDoor_src;

TEST(DoorPriorityLayout, RoutinesFitTheirAddresses) {
  Asm816 north(kNorth);
  ASSERT_TRUE(north.assemble(kHighPriorityNorth_src) && north.finish()) << north.error();
  EXPECT_EQ(north.label("row"), 0x01AF91u);
  EXPECT_EQ(north.label("ret"), 0x01AFC7u);
  Asm816 south(kSouth);
  ASSERT_TRUE(south.assemble(kHighPrioritySouth_src) && south.finish()) << south.error();
  EXPECT_EQ(south.label("row"), 0x01AFD7u);
  EXPECT_EQ(south.label("ret"), 0x01B00Eu);
  EXPECT_LE(south.pc(), 0x01B017u);
}

// A tile-map pattern without the priority bit, so every raised word shows.
uint16_t pattern(uint32_t offset) {
  return uint16_t((offset * 0x0107 + 0x0311) & 0xDFFF);
}

void fill_tilemap(GameFixture &f) {
  for (uint32_t off = 0; off < 0x2000; off += 2) f.wram16(0x7E2000 + off, pattern(off));
}

// A strip: n rows from absolute row `row`, four columns from `column`.
struct Strip {
  uint16_t a;
  uint32_t row, rows, column;
};

void expect_strip(const GameFixture &f, const Strip &s) {
  std::set<uint32_t> marked;
  for (uint32_t r = s.row; r < s.row + s.rows; r++)
    for (uint32_t c = s.column; c < s.column + 4; c++) marked.insert(r * 0x80 + c * 2);
  int wrong = 0;
  for (uint32_t off = 0; off < 0x2000 && wrong < 5; off += 2) {
    const uint16_t want = uint16_t(pattern(off) | (marked.count(off) ? 0x2000 : 0));
    if (f.wram16(0x7E2000 + off) != want) {
      ADD_FAILURE() << std::hex << "offset " << off << ": " << f.wram16(0x7E2000 + off) << " want "
                    << want;
      wrong++;
    }
  }
}

class DoorPriority : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kPrioritize, kPrioritizeCurDoor_src);
    fx_.code(kNorth, kHighPriorityNorth_src);
    fx_.code(kSouth, kHighPrioritySouth_src);
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

// Rows 0 to the row above A's, within A's 32-row half and its 32-column half.
const Strip kNorthStrips[] = {
    {0x0090, 0, 1, 8},     // row 1: only row 0
    {0x0290, 0, 5, 8},     // row 5: rows 0-4
    {0x1A4C, 32, 20, 38},  // lower half row 20, right half column 6
    {0x0FF0, 0, 31, 56},   // last row of the upper half
};

TEST_F(DoorPriority, NorthMarksFromTheTopOfTheHalf) {
  for (const Strip &s : kNorthStrips) {
    SCOPED_TRACE(testing::Message() << std::hex << s.a);
    fx_.start(kRows, kRowCount);
    fill_tilemap(fx_);
    fx_.cpu().A = s.a;
    fx_.call(kNorth, kM0X0);
    expect_strip(fx_, s);
    EXPECT_EQ(fx_.wram16(0x7E0002), s.a);
    EXPECT_EQ(fx_.cpu().X, s.a);
    EXPECT_EQ(fx_.cpu().A, s.a);
  }
}

// A on row 0 of its half: the strip above it is empty. (The console's walk
// would pass A and run round the whole 64 KB index range.)
TEST_F(DoorPriority, NorthOnRowZeroMarksNothing) {
  for (uint16_t a : {0x0010, 0x1040}) {
    fx_.start(kRows, kRowCount);
    fill_tilemap(fx_);
    fx_.wram16(0x7E0002, 0xAAAA);
    fx_.cpu().A = a;
    fx_.call(kNorth, kM0X0);
    fx_.expect_wram_changes({{0x7E0002, uint8_t(a)}, {0x7E0003, uint8_t(a >> 8)}});
    EXPECT_EQ(fx_.cpu().X, a);
    EXPECT_EQ(fx_.cpu().A, a);
  }
}

// A's row to the last row of its half.
const Strip kSouthStrips[] = {
    {0x0F90, 31, 1, 8},    // last row of the half: one row
    {0x0110, 2, 30, 8},    // row 2
    {0x1A4C, 52, 12, 38},  // lower half row 20, right half
};

TEST_F(DoorPriority, SouthMarksToTheEndOfTheHalf) {
  for (GameWidth w : {kM0X0, kM0X1}) {
    for (const Strip &s : kSouthStrips) {
      SCOPED_TRACE(testing::Message() << std::hex << s.a << " width " << int(w));
      fx_.start(kRows, kRowCount);
      fill_tilemap(fx_);
      fx_.cpu().A = s.a;
      fx_.call(kSouth, w);
      expect_strip(fx_, s);
      EXPECT_EQ(fx_.cpu().X, (s.row + s.rows) * 0x80 + s.column * 2);
      EXPECT_EQ(fx_.cpu().A, 0);
      EXPECT_EQ(fx_.cpu().x, 0);
    }
  }
}

TEST_F(DoorPriority, PrioritizeFlagsTheDoorRegisteredLast) {
  for (GameWidth w : {kM0X0, kM0X1}) {
    SCOPED_TRACE(int(w));
    fx_.start(kRows, kRowCount);
    // With 8-bit index registers only the low byte of door_slot_index counts.
    fx_.wram16(0x7E0460, w == kM0X1 ? 0x0306 : 0x0006);
    fx_.wram16(0x7E19A4, 0x1F10);
    fx_.call(kPrioritize, w);
    fx_.expect_wram_changes({{0x7E19A5, 0x3F}});
    EXPECT_EQ(fx_.cpu().A, 0x3F10);
    EXPECT_EQ(fx_.cpu().X, 6);
    fx_.call(kPrioritize, w);  // a second time changes nothing
    fx_.expect_wram_changes({});
  }
}

TEST_F(DoorPriority, MatchesTheInterpreter) {
  struct Case {
    uint32_t pc;
    uint16_t a;
  };
  const Case cases[] = {{kPrioritize, 0}, {kNorth, 0x0090}, {kNorth, 0x1A4C}, {kNorth, 0x0FF0},
                        {kSouth, 0x0F90}, {kSouth, 0x1A4C}, {kSouth, 0x0004}};
  for (GameWidth w : {kM0X0, kM0X1}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << c.pc << " " << c.a << " width " << int(w));
      EXPECT_EQ(fx_.compare_with_interpreter(c.pc, w,
                                             [&](GameFixture &f) {
                                               fill_tilemap(f);
                                               f.wram16(0x7E0460, 0x0104);
                                               f.wram16(0x7E19A2, 0x0C22);
                                               f.cpu().A = c.a;
                                             }),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
  // The 8-bit-index walk on row 0 stays within the first rows: kept as is.
  EXPECT_EQ(fx_.compare_with_interpreter(kNorth, kM0X1,
                                         [](GameFixture &f) {
                                           fill_tilemap(f);
                                           f.cpu().A = 0x0010;
                                         }),
            "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

}  // namespace
