// The east door entry and the east and west door bodies: registration on
// their wall, the final-type substitutions, the four-row columns, the
// counterparts of middle-wall west doors in slot + 8, the two-layer doors and
// the lower-layer flag. The registration, the priority strips and the toggle
// lists are stand-ins run by the interpreter (support/door_code.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/door_code.h"
#include "support/game_fixture.h"

int RoomDraw_NormalRangedDoors_West_M0X0(CpuState *cpu);
int RoomDraw_Door_East_M0X0(CpuState *cpu);
int RoomDraw_NormalRangedDoors_East_M0X0(CpuState *cpu);
int RoomDraw_OneSidedShutters_East_M0X0(CpuState *cpu);
int RoomDraw_HighRangeDoor_West_M0X0(CpuState *cpu);
int RoomDraw_OneSidedLowerShutters_East_M0X0(CpuState *cpu);
int Door_PrioritizeCurDoor_M0X0(CpuState *cpu);
int Door_PrioritizeCurDoor_M0X1(CpuState *cpu);

namespace {

using namespace door_code;
using callee_log::Writes;

const DispatchEntry kRows[] = {
    {kPrioritizeCurDoor,
     {Door_PrioritizeCurDoor_M0X0, Door_PrioritizeCurDoor_M0X1, nullptr, nullptr},
     0},
    {kNormalWest, {RoomDraw_NormalRangedDoors_West_M0X0, nullptr, nullptr, nullptr}, 0},
    {kDoorEast, {RoomDraw_Door_East_M0X0, nullptr, nullptr, nullptr}, 0},
    {kNormalEast, {RoomDraw_NormalRangedDoors_East_M0X0, nullptr, nullptr, nullptr}, 0},
    {kShuttersEast, {RoomDraw_OneSidedShutters_East_M0X0, nullptr, nullptr, nullptr}, 0},
    {kHighRangeWest, {RoomDraw_HighRangeDoor_West_M0X0, nullptr, nullptr, nullptr}, 0},
    {kLowerShuttersEast, {RoomDraw_OneSidedLowerShutters_East_M0X0, nullptr, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];
const DispatchEntry kEastEntryRows[] = {
    {kDoorEast, {RoomDraw_Door_East_M0X0, nullptr, nullptr, nullptr}, 0},
};

TEST(DoorEastWestLayout, BodiesFitTheirAddresses) {
  struct Where {
    uint32_t origin;
    const char *src;
    std::vector<std::pair<const char *, uint32_t>> labels;
    uint32_t end;
  };
  const Where routines[] = {
      {kNormalWest,
       kNormalWest_src,
       {{"pair", 0x01AB26},
        {"back", 0x01AB39},
        {"own", 0x01AB42},
        {"carry", 0x01AB4D},
        {"second", 0x01AB57},
        {"subst", 0x01AB5F},
        {"lookup", 0x01AB6E},
        {"column", 0x01AB78},
        {"done", 0x01AB98}},
       0x01AB99},
      {kNormalEast,
       kNormalEast_src,
       {{"parts", 0x01ABD5}, {"n02", 0x01ABD7}, {"flagged", 0x01ABDC}, {"prio", 0x01ABDF}},
       0x01ABE2},
      {kShuttersEast,
       kShuttersEast_src,
       {{"carry", 0x01ABED},
        {"second", 0x01ABF7},
        {"subst", 0x01ABFF},
        {"lookup", 0x01AC0E},
        {"column", 0x01AC1A},
        {"done", 0x01AC3A}},
       0x01AC3B},
      {kHighRangeWest,
       kHighRangeWest_src,
       {{"pair", 0x01AE47},
        {"back", 0x01AE58},
        {"own", 0x01AE5D},
        {"first", 0x01AE68},
        {"second", 0x01AE70},
        {"subst", 0x01AE78},
        {"lookup", 0x01AE87},
        {"lower", 0x01AEB6},
        {"mark", 0x01AEDE},
        {"flag", 0x01AEE3}},
       0x01AEF0},
      {kLowerShuttersEast,
       kLowerShuttersEast_src,
       {{"first", 0x01AEFB},
        {"second", 0x01AF03},
        {"subst", 0x01AF0B},
        {"lookup", 0x01AF1A},
        {"lower", 0x01AF25},
        {"upper", 0x01AF4D},
        {"flag", 0x01AF72}},
       0x01AF7F},
      {kDoorEast,
       kDoorEast_src,
       {{"layer", 0x01ABA3},
        {"n16", 0x01ABAB},
        {"slot", 0x01ABB0},
        {"raise", 0x01ABB6},
        {"n06", 0x01ABBF},
        {"dungeon", 0x01ABC4},
        {"n14", 0x01ABCC},
        {"high", 0x01ABD1}},
       0x01ABD7},
  };
  for (const Where &w : routines) {
    Asm816 a(w.origin);
    ASSERT_TRUE(a.assemble(w.src) && a.finish()) << a.error();
    for (const auto &[name, at] : w.labels)
      EXPECT_EQ(a.label(name), at) << std::hex << w.origin << " " << name;
    EXPECT_EQ(a.pc(), w.end) << std::hex << w.origin;
  }
}

uint16_t west_offset(uint16_t type) {
  return uint16_t(0x0100 + type * 0x10);
}
uint16_t east_offset(uint16_t type) {
  return uint16_t(0x0900 + type * 0x10);
}
uint16_t tile_word(uint32_t offset) {
  return uint16_t(0x4000 | ((offset * 0x0D + 7) & 0x1FFF));
}

void install_stand_ins(GameFixture &f) {
  f.code(kFlagDoors, flag_doors_stand_in());
  f.code(kHighPriorityWest, records_a_stand_in(kHighPriorityWestId, 0x1F36));
  f.code(kHighPriorityEast, records_a_stand_in(kHighPriorityEastId, 0x1F38));
  // The two toggle routines lie 13 bytes apart: the first stand-in jumps away.
  f.code(kDungeonToggle, "JMP $D000");
  f.code(0x01D000, records_a_stand_in(kDungeonToggleId, 0x1F3A));
  f.code(kLayerToggle, records_a_stand_in(kLayerToggleId, 0x1F3C));
  f.code(kPartsHighPriorityX, records_a_stand_in(kPartsHighPriorityXId, 0x1F3E));
  for (uint16_t type = 0; type < 0x60; type += 2) {
    f.rom().put16(0x00CE66 + type, west_offset(type));
    f.rom().put16(0x00CEC6 + type, east_offset(type));
  }
  for (uint32_t off = 0; off < 0x1000; off += 2) f.rom().put16(0x009B52 + off, tile_word(off));
  // East positions: entry p at $00:99C6 + p x 2 (the counterparts of west
  // doors 6-11 read entries 0-5 through $00:99BA).
  for (uint16_t p = 0; p < 12; p++) f.rom().put16(0x0099C6 + 2 * p, uint16_t(0x0838 + p * 0x0100));
}

class DoorEastWest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kPrioritizeCurDoor, kPrioritizeCurDoor_src);
    fx_.code(kNormalWest, kNormalWest_src);
    fx_.code(kNormalEast, kNormalEast_src);
    fx_.code(kShuttersEast, kShuttersEast_src);
    fx_.code(kHighRangeWest, kHighRangeWest_src);
    fx_.code(kLowerShuttersEast, kLowerShuttersEast_src);
    install_stand_ins(fx_);
    fx_.start(kRows, kRowCount);
  }
  // Door of `type` at p with Y = `position`; every registration hands back
  // `final_type` with the carry `carry`.
  static void set_up(GameFixture &f, uint16_t p, uint16_t position, uint16_t type,
                     uint16_t final_type, bool carry, uint16_t slot_index = 4) {
    const uint8_t pointers[][3] = {
        {0xBF, 0x00, 0x20}, {0xCB, 0x80, 0x20}, {0xD7, 0x00, 0x21}, {0xDA, 0x80, 0x21}};
    for (const auto &pt : pointers) f.wram_bytes(0x7E0000 + pt[0], {pt[1], pt[2], 0x7E});
    f.wram16(0x7E0002, uint16_t(p * 2));
    f.wram16(0x7E0004, type);
    f.wram16(0x7E000A, type);
    f.wram16(0x7E0460, slot_index);
    f.wram16(0x7E1F20, final_type);
    f.wram16(0x7E1F22, carry ? 1 : 0);
    f.cpu().X = uint16_t(p * 2);
    f.cpu().Y = position;
    f.cpu().A = type;
  }
  // What the registration stand-in writes for slot s.
  static Writes &registered(Writes &w, uint16_t slot, uint16_t wall, uint16_t position,
                            uint16_t type_byte) {
    return w.word(0x7E19C0 + 2 * slot, wall)
        .word(0x7E19A0 + 2 * slot, position)
        .word(0x7E1980 + 2 * slot, uint16_t(slot << 8 | type_byte));
  }
  // Four-row columns through the row pointers.
  static void drawn(Writes &w, uint16_t position, uint32_t first_column, uint16_t data) {
    for (uint32_t col = 0; col < 3; col++)
      for (uint32_t row = 0; row < 4; row++)
        w.word(0x7E2000 + position + row * 0x80 + (first_column + col) * 2,
               tile_word(data + col * 8 + row * 2));
  }
  GameFixture fx_;
};

struct OneLayerCase {
  uint32_t body;
  uint16_t final_type;
  bool carry;
  int drawn_type;  // -1: nothing drawn
};
const OneLayerCase kOneLayerCases[] = {
    {kShuttersEast, 0x36, true, 0x00}, {kShuttersEast, 0x38, true, 0x18},
    {kShuttersEast, 0x22, true, 0x22}, {kShuttersEast, 0x32, false, -1},
    {kNormalWest, 0x36, true, 0x18},   {kNormalWest, 0x38, true, 0x00},
    {kNormalWest, 0x22, true, 0x22},   {kNormalWest, 0x08, false, -1},
};

// A side-wall door at $0430 (row 8, column 24), slot 2; west doors at p = 2
// (no counterpart).
TEST_F(DoorEastWest, OneLayerDoorsRegisterSubstituteAndDraw) {
  constexpr uint16_t kPosition = 0x0430;
  for (const OneLayerCase &c : kOneLayerCases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.body << " final " << c.final_type);
    const bool east = c.body == kShuttersEast;
    fx_.start(kRows, kRowCount);
    set_up(fx_, 2, kPosition, 0x2A, c.final_type, c.carry);
    Writes w;
    w.word(0x7E0008, kPosition).word(0x7E0460, 6).log({kFlagDoorsId});
    const bool substituted = c.drawn_type >= 0 && c.drawn_type != c.final_type;
    registered(w, 2, east ? 3 : 2, kPosition, substituted ? uint16_t(c.drawn_type) : 0x2A);
    if (c.drawn_type >= 0) {
      const uint16_t data =
          east ? east_offset(uint16_t(c.drawn_type)) : west_offset(uint16_t(c.drawn_type));
      drawn(w, kPosition, east ? 1 : 0, data);
      w.word(0x7E000E, 0);
    }
    const auto want = w.changes(fx_);
    fx_.call(c.body, kM0X0);
    fx_.expect_wram_changes(want);
    if (c.drawn_type >= 0) {
      const uint16_t data =
          east ? east_offset(uint16_t(c.drawn_type)) : west_offset(uint16_t(c.drawn_type));
      EXPECT_EQ(fx_.cpu().X, data + 0x18);
      EXPECT_EQ(fx_.cpu().Y, kPosition + (east ? 8 : 6));
    }
  }
}

// A west door of type $36 at p = 7 with door_slot_index 2: its east
// counterpart (east entry 1) in slot 9 drawn as $00, the west door in slot 1
// drawn as $18, door_slot_index 4, dp $0A back to the door type.
TEST_F(DoorEastWest, MiddleWallWestDoorDrawsItsCounterpartInSlotPlusEight) {
  constexpr uint16_t kWest = 0x0442, kEast = 0x0938;
  set_up(fx_, 7, kWest, 0x36, 0x36, true, 2);
  fx_.wram16(0x7E000A, 0x7777);
  Writes w;
  w.word(0x7E0008, kWest)
      .word(0x7E0460, 4)
      .word(0x7E000E, 0)
      .word(0x7E000A, 0x36)
      .log({kFlagDoorsId, kFlagDoorsId});
  registered(w, 9, 3, kEast, 0x00);
  registered(w, 1, 2, kWest, 0x18);
  drawn(w, kEast, 1, east_offset(0x00));
  drawn(w, kWest, 0, west_offset(0x18));
  const auto want = w.changes(fx_);
  fx_.call(kNormalWest, kM0X0);
  fx_.expect_wram_changes(want);
}

// East $08 with final type $08: registered, nothing drawn, flagged lower
// layer. East $02: five columns raised from four columns right, then drawn.
TEST_F(DoorEastWest, OrdinaryEastHead) {
  set_up(fx_, 0, 0x0430, 0x08, 0x08, false);
  Writes flagged;
  flagged.word(0x7E0008, 0x0430).word(0x7E0460, 6).log({kFlagDoorsId});
  registered(flagged, 2, 3, 0x2430, 0x08);
  auto want = flagged.changes(fx_);
  fx_.call(kNormalEast, kM0X0);
  fx_.expect_wram_changes(want);
  EXPECT_EQ(fx_.cpu().A, 0x2430);

  fx_.start(kRows, kRowCount);
  set_up(fx_, 0, 0x0430, 0x02, 0x02, true);
  Writes parts;
  parts.word(0x7E0008, 0x0430)
      .word(0x7E0460, 6)
      .word(0x7E000E, 0)
      .word(0x7E1F3E, 0x0438)
      .log({kPartsHighPriorityXId, kFlagDoorsId});
  registered(parts, 2, 3, 0x0430, 0x02);
  drawn(parts, 0x0430, 1, east_offset(0x02));
  want = parts.changes(fx_);
  fx_.call(kNormalEast, kM0X0);
  fx_.expect_wram_changes(want);
}

// Two-layer east door at $0808 (row 16, column 4): columns 5 and 6 into
// room_tilemap_buffer_b, column 7 into room_tilemap_buffer, the strip from
// column 8 asked for, the lower-layer flag.
TEST_F(DoorEastWest, TwoLayerEastDoor) {
  struct Case {
    uint16_t final_type, drawn_type;
  };
  for (const Case c : {Case{0x48, 0x40}, Case{0x4A, 0x44}, Case{0x42, 0x42}}) {
    SCOPED_TRACE(testing::Message() << std::hex << c.final_type);
    fx_.start(kRows, kRowCount);
    set_up(fx_, 0, 0x0808, 0x4C, c.final_type, false);
    Writes w;
    w.word(0x7E0008, 0x0808)
        .word(0x7E0460, 6)
        .word(0x7E000E, 0)
        .word(0x7E1F38, 0x0810)
        .log({kFlagDoorsId, kHighPriorityEastId});
    registered(w, 2, 3, 0x2808, c.drawn_type != c.final_type ? c.drawn_type : 0x4C);
    const uint16_t data = east_offset(c.drawn_type);
    for (uint32_t row = 0; row < 4; row++) {
      w.word(0x7E4000 + 0x0808 + row * 0x80 + 2, tile_word(data + row * 2));
      w.word(0x7E4000 + 0x0808 + row * 0x80 + 4, tile_word(data + 8 + row * 2));
      w.word(0x7E2000 + 0x0808 + row * 0x80 + 6, tile_word(data + 16 + row * 2));
    }
    const auto want = w.changes(fx_);
    fx_.call(kLowerShuttersEast, kM0X0);
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().X, 6);
    EXPECT_EQ(fx_.cpu().A, 0x2808);
  }
}

// Two-layer west door at p = 8 on the middle wall: the east counterpart
// (east entry 2) in slot 10 through the two-layer east door, then the west
// door in slot 2: column 0 into room_tilemap_buffer, columns 1 and 2 into
// room_tilemap_buffer_b, the strip up to its column asked for, both flagged.
TEST_F(DoorEastWest, TwoLayerWestDoorWithCounterpart) {
  constexpr uint16_t kWest = 0x0C46, kEast = 0x0A38;
  set_up(fx_, 8, kWest, 0x4C, 0x48, true);
  Writes w;
  w.word(0x7E0008, kWest)
      .word(0x7E0460, 6)
      .word(0x7E000E, 0)
      .word(0x7E1F38, kEast + 8)
      .word(0x7E1F36, kWest)
      .log({kFlagDoorsId, kHighPriorityEastId, kFlagDoorsId, kHighPriorityWestId});
  registered(w, 10, 3, kEast | 0x2000, 0x40);
  registered(w, 2, 2, kWest | 0x2000, 0x44);
  const uint16_t east = east_offset(0x40), west = west_offset(0x44);
  for (uint32_t row = 0; row < 4; row++) {
    w.word(0x7E4000 + kEast + row * 0x80 + 2, tile_word(east + row * 2));
    w.word(0x7E4000 + kEast + row * 0x80 + 4, tile_word(east + 8 + row * 2));
    w.word(0x7E2000 + kEast + row * 0x80 + 6, tile_word(east + 16 + row * 2));
    w.word(0x7E2000 + kWest + row * 0x80, tile_word(west + row * 2));
    w.word(0x7E4000 + kWest + row * 0x80 + 2, tile_word(west + 8 + row * 2));
    w.word(0x7E4000 + kWest + row * 0x80 + 4, tile_word(west + 16 + row * 2));
  }
  const auto want = w.changes(fx_);
  fx_.call(kHighRangeWest, kM0X0);
  fx_.expect_wram_changes(want);
  EXPECT_EQ(fx_.cpu().A, kWest | 0x2000);
}

// The east entry's ordinary path runs on into the east head (native here).
TEST_F(DoorEastWest, EastEntryOrdinaryTypeDrawsTheDoor) {
  set_up(fx_, 3, 0x7777, 0x22, 0x22, true);
  const uint16_t position = 0x0B38;  // east entry 3
  Writes w;
  w.word(0x7E0008, position).word(0x7E0460, 6).word(0x7E000E, 0).log({kFlagDoorsId});
  registered(w, 2, 3, position, 0x22);
  drawn(w, position, 1, east_offset(0x22));
  const auto want = w.changes(fx_);
  fx_.call(kDoorEast, kM0X0);
  fx_.expect_wram_changes(want);
}

TEST_F(DoorEastWest, MatchesTheInterpreter) {
  struct Case {
    uint32_t body;
    uint16_t p, position, type, final_type;
    bool carry;
  };
  const Case cases[] = {
      {kShuttersEast, 0, 0x0430, 0x2A, 0x36, true},
      {kShuttersEast, 0, 0x0430, 0x2A, 0x08, false},
      {kNormalWest, 2, 0x0430, 0x2A, 0x38, true},
      {kNormalWest, 7, 0x0442, 0x36, 0x36, true},
      {kNormalWest, 11, 0x0442, 0x02, 0x02, true},
      {kNormalEast, 0, 0x0430, 0x08, 0x08, false},
      {kNormalEast, 0, 0x0430, 0x02, 0x02, true},
      {kNormalEast, 0, 0x0430, 0x2C, 0x2C, true},
      {kLowerShuttersEast, 0, 0x0808, 0x4C, 0x4A, true},
      {kHighRangeWest, 8, 0x0C46, 0x4C, 0x48, true},
      {kHighRangeWest, 3, 0x0C46, 0x4C, 0x4A, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.body << " p " << c.p << " " << c.final_type);
    EXPECT_EQ(
        fx_.compare_with_interpreter(
            c.body, kM0X0,
            [&](GameFixture &f) { set_up(f, c.p, c.position, c.type, c.final_type, c.carry); }),
        "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// The east entry in an image of its own, with stand-ins for the two heads it
// runs on into: the toggle lists, the slot-p door and the two-layer door.
class DoorEastEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kDoorEast, kDoorEast_src);
    fx_.code(kLowerShuttersEast, records_a_stand_in(9, 0x1F40));
    install_stand_ins(fx_);
    fx_.start(kEastEntryRows, 1);
  }
  GameFixture fx_;
};

TEST_F(DoorEastEntry, DispatchesOnTheDoorType) {
  struct Case {
    uint16_t p, type;
    std::vector<uint8_t> log;
    uint32_t recorded;  // stand-in record of A
    uint16_t a;
  };
  // East entry p lies at $0838 + p x $100.
  const Case cases[] = {
      {1, 0x16, {kLayerToggleId}, 0x7E1F3C, 0x0938 + 0x88},
      {1, 0x14, {kDungeonToggleId}, 0x7E1F3A, 0x0938 + 0x88},
      {3, 0x06, {kFlagDoorsId, kHighPriorityEastId}, 0x7E1F38, 0x0B38 + 4},
      {2, 0x40, {9}, 0x7E1F40, 0x0040},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.type);
    const auto set_up = [&](GameFixture &f) {
      f.wram16(0x7E0004, c.type);
      f.wram16(0x7E0460, 0x000C);
      f.wram16(0x7E1F20, c.type);
      f.wram16(0x7E1F22, 1);
      f.cpu().X = uint16_t(c.p * 2);
      f.cpu().A = c.type;
    };
    fx_.start(kEastEntryRows, 1);
    set_up(fx_);
    const uint16_t position = uint16_t(0x0838 + c.p * 0x100);
    Writes w;
    w.word(0x7E0008, position).word(c.recorded, c.a).log(c.log);
    // The slot-p door: registered in slot 3 whatever door_slot_index held.
    if (c.type == 0x06)
      w.word(0x7E19C6, 3).word(0x7E19A6, position).word(0x7E1986, 0x0306).word(0x7E0460, 8);
    const auto want = w.changes(fx_);
    fx_.call(kDoorEast, kM0X0);
    fx_.expect_wram_changes(want);

    EXPECT_EQ(fx_.compare_with_interpreter(kDoorEast, kM0X0, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
