// The door bodies of the north and south walls: registration on their wall,
// the final-type substitutions, the three-row columns through the row
// pointers, the two-layer south door and the 4x4 doors. The registration,
// RoomDraw_4x4 and the 7-row priority marking are stand-ins run by the
// interpreter (support/door_code.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/door_code.h"
#include "support/game_fixture.h"

int RoomDraw_OneSidedShutters_North_M0X0(CpuState *cpu);
int bank_01_AA2F_M0X0(CpuState *cpu);
int bank_01_AA80_M0X0(CpuState *cpu);
int RoomDraw_NorthCurtainDoor_M0X0(CpuState *cpu);
int RoomDraw_OneSidedLowerShutters_South_M0X0(CpuState *cpu);
int RoomDraw_MakeDoorHighPriority_South_M0X0(CpuState *cpu);
int RoomDraw_MakeDoorHighPriority_South_M0X1(CpuState *cpu);

namespace {

using namespace door_code;
using callee_log::Writes;

const DispatchEntry kRows[] = {
    {kShuttersNorth, {RoomDraw_OneSidedShutters_North_M0X0, nullptr, nullptr, nullptr}, 0},
    {kSouthType04, {bank_01_AA2F_M0X0, nullptr, nullptr, nullptr}, 0},
    {kShuttersSouth, {bank_01_AA80_M0X0, nullptr, nullptr, nullptr}, 0},
    {kCurtainNorth, {RoomDraw_NorthCurtainDoor_M0X0, nullptr, nullptr, nullptr}, 0},
    {kLowerShuttersSouth,
     {RoomDraw_OneSidedLowerShutters_South_M0X0, nullptr, nullptr, nullptr},
     0},
    {kHighPrioritySouth,
     {RoomDraw_MakeDoorHighPriority_South_M0X0, RoomDraw_MakeDoorHighPriority_South_M0X1, nullptr,
      nullptr},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

TEST(DoorNorthSouthLayout, BodiesFitTheirAddresses) {
  struct Where {
    uint32_t origin;
    const char *src;
    std::vector<std::pair<const char *, uint32_t>> labels;
    uint32_t end;  // the next routine's entry
  };
  const Where routines[] = {
      {kShuttersNorth,
       kShuttersNorth_src,
       {{"carry", 0x01A93D},
        {"second", 0x01A947},
        {"subst", 0x01A94F},
        {"lookup", 0x01A95E},
        {"column", 0x01A968},
        {"done", 0x01A983}},
       0x01A984},
      {kSouthType04, kSouthType04_src, {{"flag", 0x01AA37}, {"draw", 0x01AA40}}, 0x01AA66},
      {kShuttersSouth,
       kShuttersSouth_src,
       {{"carry", 0x01AA8B},
        {"second", 0x01AA95},
        {"third", 0x01AA9A},
        {"subst", 0x01AAA2},
        {"lookup", 0x01AAB1},
        {"column", 0x01AABB},
        {"done", 0x01AAD6}},
       0x01AAD7},
      {kCurtainNorth,
       kCurtainNorth_src,
       {{"carry", 0x01AC46}, {"ret", 0x01AC50}, {"fixed", 0x01AC51}},
       0x01AC70},
      {kLowerShuttersSouth,
       kLowerShuttersSouth_src,
       {{"first", 0x01ADDF},
        {"second", 0x01ADE7},
        {"subst", 0x01ADEF},
        {"lookup", 0x01ADFE},
        {"column", 0x01AE09},
        {"mark", 0x01AE2A},
        {"flag", 0x01AE33}},
       0x01AE40},
  };
  for (const Where &w : routines) {
    Asm816 a(w.origin);
    ASSERT_TRUE(a.assemble(w.src) && a.finish()) << a.error();
    for (const auto &[name, at] : w.labels)
      EXPECT_EQ(a.label(name), at) << std::hex << w.origin << " " << name;
    if (w.end == 0x01A984 || w.end == 0x01AAD7 || w.end == 0x01AE40)
      EXPECT_EQ(a.pc(), w.end) << std::hex << w.origin;
    else
      EXPECT_LE(a.pc(), w.end) << std::hex << w.origin;
  }
}

// Invented ROM tables: the tile-data offset of each door type per wall, and
// tile data whose every word differs.
uint16_t north_offset(uint16_t type) {
  return uint16_t(0x0100 + type * 0x10);
}
uint16_t south_offset(uint16_t type) {
  return uint16_t(0x0900 + type * 0x10);
}
uint16_t tile_word(uint32_t offset) {
  return uint16_t(0x4000 | ((offset * 0x0D + 7) & 0x1FFF));
}

constexpr uint16_t kSlotIndex = 4;  // door_slot_index before the door: slot 2

class DoorNorthSouth : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kShuttersNorth, kShuttersNorth_src);
    fx_.code(kSouthType04, kSouthType04_src);
    fx_.code(kShuttersSouth, kShuttersSouth_src);
    fx_.code(kCurtainNorth, kCurtainNorth_src);
    fx_.code(kLowerShuttersSouth, kLowerShuttersSouth_src);
    fx_.code(kHighPrioritySouth, kHighPrioritySouth_src);
    fx_.code(kFlagDoors, flag_doors_stand_in());
    fx_.code(kDraw4x4, draw_4x4_stand_in());
    fx_.code(kPartsHighPriorityY, parts_high_priority_y_stand_in());
    for (uint16_t type = 0; type < 0x60; type += 2) {
      fx_.rom().put16(0x00CD9E + type, north_offset(type));
      fx_.rom().put16(0x00CE06 + type, south_offset(type));
    }
    for (uint32_t off = 0; off < 0x1000; off += 2) fx_.rom().put16(0x009B52 + off, tile_word(off));
    fx_.start(kRows, kRowCount);
  }
  // Door of `type` at `position`; the registration hands back `final_type`
  // with the carry `carry`. Row pointers into room_tilemap_buffer.
  static void set_up(GameFixture &f, uint16_t position, uint16_t type, uint16_t final_type,
                     bool carry) {
    const uint8_t pointers[][2] = {{0xBF, 0x00}, {0xCB, 0x80}, {0xD7, 0x00}, {0xDA, 0x80}};
    const uint8_t high[] = {0x20, 0x20, 0x21, 0x21};
    for (int i = 0; i < 4; i++)
      f.wram_bytes(0x7E0000 + pointers[i][0], {pointers[i][1], high[i], 0x7E});
    f.wram16(0x7E0004, type);
    f.wram16(0x7E000A, type);
    f.wram16(0x7E0460, kSlotIndex);
    f.wram16(0x7E1F20, final_type);
    f.wram16(0x7E1F22, carry ? 1 : 0);
    f.cpu().Y = position;
    f.cpu().X = 0x0004;
  }
  // What the registration stand-in writes for slot 2 on `wall`.
  static Writes &registered(Writes &w, uint16_t wall, uint16_t position, uint16_t type_byte) {
    return w.word(0x7E19C4, wall)
        .word(0x7E19A4, position)
        .word(0x7E1984, 0x0200 | type_byte)
        .word(0x7E0460, kSlotIndex + 2);
  }
  GameFixture fx_;
};

struct ThreeRowCase {
  uint32_t body;
  uint16_t final_type;
  bool carry;
  int drawn_type;  // -1: nothing drawn
};
const ThreeRowCase kThreeRowCases[] = {
    {kShuttersNorth, 0x18, true, 0x18}, {kShuttersNorth, 0x36, true, 0x18},
    {kShuttersNorth, 0x38, true, 0x00}, {kShuttersNorth, 0x1E, true, 0x1E},
    {kShuttersNorth, 0x08, false, -1},  {kShuttersNorth, 0x32, false, -1},
    {kShuttersSouth, 0x1E, true, 0x00}, {kShuttersSouth, 0x36, true, 0x00},
    {kShuttersSouth, 0x38, true, 0x18}, {kShuttersSouth, 0x20, true, 0x20},
    {kShuttersSouth, 0x08, false, -1},
};

TEST_F(DoorNorthSouth, ThreeRowDoorsRegisterSubstituteAndDraw) {
  constexpr uint16_t kPosition = 0x0110;  // row 2, column 8
  for (const ThreeRowCase &c : kThreeRowCases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.body << " final " << c.final_type);
    const bool north = c.body == kShuttersNorth;
    fx_.start(kRows, kRowCount);
    set_up(fx_, kPosition, 0x2A, c.final_type, c.carry);
    Writes w;
    w.word(0x7E0008, kPosition).log({kFlagDoorsId});
    const bool substituted = c.drawn_type >= 0 && c.drawn_type != c.final_type;
    registered(w, north ? 0 : 1, kPosition, substituted ? uint16_t(c.drawn_type) : 0x2A);
    if (c.drawn_type >= 0) {
      const uint16_t data =
          north ? north_offset(uint16_t(c.drawn_type)) : south_offset(uint16_t(c.drawn_type));
      const uint32_t first_row = north ? 0 : 1;  // a south door starts a row lower
      for (uint32_t col = 0; col < 4; col++)
        for (uint32_t row = 0; row < 3; row++)
          w.word(0x7E2000 + kPosition + (first_row + row) * 0x80 + col * 2,
                 tile_word(data + col * 6 + row * 2));
      w.word(0x7E000E, 0);
    }
    const auto want = w.changes(fx_);
    fx_.call(c.body, kM0X0);
    fx_.expect_wram_changes(want);
    if (c.drawn_type >= 0) {
      const uint16_t data =
          north ? north_offset(uint16_t(c.drawn_type)) : south_offset(uint16_t(c.drawn_type));
      EXPECT_EQ(fx_.cpu().X, data + 0x18);
      EXPECT_EQ(fx_.cpu().Y, kPosition + 8);
    }
  }
}

// Position $0110 (row 2, column 8): rows 3 and 4 into room_tilemap_buffer_b,
// row 5 into room_tilemap_buffer, rows 6-31 of columns 8-11 raised in front,
// the lower-layer flag on the slot's position word.
TEST_F(DoorNorthSouth, TwoLayerSouthDoor) {
  struct Case {
    uint16_t final_type, drawn_type;
  };
  for (const Case c : {Case{0x48, 0x40}, Case{0x4A, 0x44}, Case{0x46, 0x46}}) {
    SCOPED_TRACE(testing::Message() << std::hex << c.final_type);
    fx_.start(kRows, kRowCount);
    set_up(fx_, 0x0110, 0x4C, c.final_type, false);  // the carry plays no part
    Writes w;
    w.word(0x7E0008, 0x0110).word(0x7E000E, 0).log({kFlagDoorsId});
    registered(w, 1, 0x2110, c.drawn_type != c.final_type ? c.drawn_type : 0x4C);
    const uint16_t data = south_offset(c.drawn_type);
    for (uint32_t col = 0; col < 4; col++) {
      w.word(0x7E4190 + col * 2, tile_word(data + col * 6));
      w.word(0x7E4210 + col * 2, tile_word(data + col * 6 + 2));
      w.word(0x7E2290 + col * 2, tile_word(data + col * 6 + 4));
      for (uint32_t row = 6; row < 32; row++)
        w.word(0x7E2000 + row * 0x80 + 0x10 + col * 2, 0x2000);
    }
    const auto want = w.changes(fx_);
    fx_.call(kLowerShuttersSouth, kM0X0);
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().X, kSlotIndex + 2);
    EXPECT_EQ(fx_.cpu().A, 0x2110);
  }
}

// The curtain door draws the final type's 4x4 block, or the fixed block $078A
// for the final types that draw nothing elsewhere, though a slot is taken.
TEST_F(DoorNorthSouth, CurtainDoorDrawsThroughThe4x4Block) {
  struct Case {
    uint16_t final_type;
    bool carry;
    uint16_t data;
  };
  for (const Case c : {Case{0x32, false, 0x078A}, Case{0x08, false, 0x078A},
                       Case{0x22, true, north_offset(0x22)}}) {
    SCOPED_TRACE(testing::Message() << std::hex << c.final_type);
    fx_.start(kRows, kRowCount);
    set_up(fx_, 0x0098, 0x32, c.final_type, c.carry);
    Writes w;
    w.word(0x7E0008, 0x0098)
        .word(0x7E1F30, c.data)
        .word(0x7E1F32, 0x0098)
        .log({kFlagDoorsId, kDraw4x4Id});
    registered(w, 0, 0x0098, 0x32);
    const auto want = w.changes(fx_);
    fx_.call(kCurtainNorth, kM0X0);
    fx_.expect_wram_changes(want);
  }
}

// South type $04 (offset given with $2000 added): 7 rows marked from four rows
// below, the door registered with the flagged offset, the fixed block $26F6.
TEST_F(DoorNorthSouth, SouthType04DrawsTheFixedBlockOnTheLowerLayer) {
  for (uint16_t final_type : {0x04, 0x32}) {
    fx_.start(kRows, kRowCount);
    set_up(fx_, 0x2E10, 0x04, final_type, final_type != 0x32);
    fx_.wram16(0x7E0008, 0x2E10);
    Writes w;
    w.word(0x7E1F34, 0x3010)
        .word(0x7E1F30, 0x26F6)
        .word(0x7E1F32, 0x2E10)
        .log({kPartsHighPriorityYId, kFlagDoorsId, kDraw4x4Id});
    registered(w, 1, 0x2E10, 0x04);
    const auto want = w.changes(fx_);
    fx_.call(kSouthType04, kM0X0);
    fx_.expect_wram_changes(want);
  }
}

TEST_F(DoorNorthSouth, MatchesTheInterpreter) {
  struct Case {
    uint32_t body;
    uint16_t position, type, final_type;
    bool carry;
  };
  const Case cases[] = {
      {kShuttersNorth, 0x0110, 0x2A, 0x36, true},
      {kShuttersNorth, 0x0208, 0x2A, 0x18, true},
      {kShuttersNorth, 0x0110, 0x2A, 0x08, false},
      {kShuttersSouth, 0x0E90, 0x2A, 0x1E, true},
      {kShuttersSouth, 0x0E90, 0x2A, 0x38, true},
      {kShuttersSouth, 0x0E90, 0x2A, 0x26, true},
      {kLowerShuttersSouth, 0x0110, 0x4C, 0x48, true},
      {kLowerShuttersSouth, 0x1C4C, 0x4C, 0x4A, false},
      {kCurtainNorth, 0x0098, 0x32, 0x32, false},
      {kCurtainNorth, 0x0098, 0x32, 0x22, true},
      {kSouthType04, 0x2E10, 0x04, 0x04, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.body << " " << c.final_type);
    EXPECT_EQ(fx_.compare_with_interpreter(c.body, kM0X0,
                                           [&](GameFixture &f) {
                                             set_up(f, c.position, c.type, c.final_type, c.carry);
                                             f.wram16(0x7E0008, c.position);
                                           }),
              "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
