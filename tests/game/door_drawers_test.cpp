// The north and south door drawers: the type chain that hands each door to its
// drawer, the type-$12 position list, the slot-X doors with their priority
// bands, and the south drawer's own large, 4x4 and lower-layer doors. Every
// routine they reach is a logging stand-in run by the interpreter.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/door_code.h"
#include "support/game_fixture.h"

int RoomDraw_Door_North_M0X0(CpuState *cpu);

namespace {

using namespace door_code;
using callee_log::Writes;

constexpr uint32_t kDoorNorth = 0x01A81C;
constexpr uint32_t kNorthRange = 0x01A907;
constexpr uint32_t kNorthSlotDoor = 0x01AF7F;
constexpr uint32_t kStairMaskLocked = 0x01A892;
constexpr uint32_t kNormalNorth = 0x01A90F;
constexpr uint32_t kHighRangeNorth = 0x01AD41;
constexpr uint32_t kExplodingWall = 0x01AC70;

// Stand-in ids of the drawers reached (besides those of support/door_code.h).
constexpr uint8_t kExplodingWallId = 10, kStairMaskId = 11, kNormalNorthId = 12,
                  kHighRangeNorthId = 13, kCurtainNorthId = 14, kPrioritizeId = 15;

const char kDoorNorth_src[] = R"(
.a16
.i16
        LDY $997E,X
        STY $08
        CMP #$0030
        BNE n30
        JMP $AC70
n30:    CMP #$0016
        BNE n16
        TYA
        SEC
        SBC #$00FE
        JMP $B09F
n16:    CMP #$0032
        BNE n32
        JMP $AC3B
n32:    CMP #$0006
        BNE n06
        JMP $AF7F
n06:    CMP #$0014
        BNE n14
        TYA
        SEC
        SBC #$00FE
        JMP $B092
n14:    CMP #$0002
        BNE n02
        TYA
        AND #$F07F
        JSR $B1A4
after:  JMP $A90F
n02:    CMP #$0012
        BNE n12
        LDX $19E0
        TYA
        STA $19E2,X
        INX
        INX
        STX $19E0
        RTS
n12:    CMP #$0008
        BNE n08
        JSR $A90F
flag:   BRA $A8FA
n08:    CMP #$0020
        BEQ $A892
        CMP #$0022
        BEQ $A892
        CMP #$0024
        BEQ $A892
last:   CMP #$0026
        BNE $A907
)";
const char kNorthRange_src[] = ".a16\nCMP #$0040\nBCC $A90F\nhigh: JMP $AD41\n";
const std::string kNorthSlotDoor_src =
    std::string(".a16\n.i16\nLDA #$0000\nJSR $B0DA\nLDA $08\nCLC\nADC #$0080\n") +
    kHighPriorityNorth_src;

const DispatchEntry kRows[] = {
    {kDoorNorth, {RoomDraw_Door_North_M0X0, nullptr, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

TEST(DoorDrawersLayout, NorthDrawerFitsItsAddresses) {
  struct Where {
    uint32_t origin;
    std::string src;
    std::vector<std::pair<const char *, uint32_t>> labels;
    uint32_t end;
  };
  const Where parts[] = {
      {kDoorNorth,
       kDoorNorth_src,
       {{"n30", 0x01A829},
        {"n16", 0x01A836},
        {"n32", 0x01A83E},
        {"n06", 0x01A846},
        {"n14", 0x01A853},
        {"after", 0x01A85F},
        {"n02", 0x01A862},
        {"n12", 0x01A874},
        {"flag", 0x01A87C},
        {"n08", 0x01A87E},
        {"last", 0x01A88D}},
       kStairMaskLocked},
      {kNorthRange, kNorthRange_src, {{"high", 0x01A90C}}, kNormalNorth},
      {kNorthSlotDoor, kNorthSlotDoor_src, {{"row", 0x01AF91}, {"ret", 0x01AFC7}}, 0x01AFC8},
  };
  for (const Where &w : parts) {
    Asm816 a(w.origin);
    ASSERT_TRUE(a.assemble(w.src) && a.finish()) << a.error();
    for (const auto &[name, at] : w.labels)
      EXPECT_EQ(a.label(name), at) << std::hex << w.origin << " " << name;
    EXPECT_EQ(a.pc(), w.end) << std::hex << w.origin;
  }
}

// North positions: entry p at $00:997E + p x 2 lies on row 1 + (p & 3) of its
// band; entries 12-15 are the first four south positions ($00:9996).
uint16_t north_position(uint16_t p) {
  return uint16_t(0x0090 + (p & 3) * 0x80 + p * 0x0C + (p >> 2) * 0x1000);
}
uint16_t south_position(uint16_t p) {
  return uint16_t(0x0E10 + p * 0x0C);
}

// Stand-ins of everything the drawers reach, and their tables.
void install_drawer_stand_ins(GameFixture &f) {
  f.code(kFlagDoors, flag_doors_stand_in());
  f.code(kPartsHighPriorityY, parts_high_priority_y_stand_in());
  f.code(kExplodingWall, records_a_stand_in(kExplodingWallId, 0x1F40));
  f.code(kStairMaskLocked, records_a_stand_in(kStairMaskId, 0x1F42));
  f.code(kNormalNorth, records_a_stand_in(kNormalNorthId, 0x1F44));
  f.code(kHighRangeNorth, records_a_stand_in(kHighRangeNorthId, 0x1F46));
  f.code(kCurtainNorth, records_a_stand_in(kCurtainNorthId, 0x1F48));
  // Door_PrioritizeCurDoor lies right before the north range test.
  f.code(kPrioritizeCurDoor, "JMP $D100");
  f.code(0x01D100, records_a_stand_in(kPrioritizeId, 0x1F4A));
  // The two toggle routines lie 13 bytes apart: the first stand-in jumps away.
  f.code(kDungeonToggle, "JMP $D000");
  f.code(0x01D000, records_a_stand_in(kDungeonToggleId, 0x1F3A));
  f.code(kLayerToggle, records_a_stand_in(kLayerToggleId, 0x1F3C));
  for (uint16_t p = 0; p < 12; p++) f.rom().put16(0x00997E + p * 2, north_position(p));
  for (uint16_t p = 0; p < 16; p++) f.rom().put16(0x009996 + p * 2, south_position(p));
}

class DoorNorthDrawer : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kDoorNorth, kDoorNorth_src);
    fx_.code(kNorthRange, kNorthRange_src);
    fx_.code(kNorthSlotDoor, kNorthSlotDoor_src);
    install_drawer_stand_ins(fx_);
    fx_.start(kRows, kRowCount);
  }
  // Door of `type` at position index p, door_slot_index = 4, the type-$12
  // list holding one entry.
  static void set_up(GameFixture &f, uint16_t p, uint16_t type) {
    f.wram16(0x7E0002, uint16_t(p * 2));
    f.wram16(0x7E0004, type);
    f.wram16(0x7E000A, type);
    f.wram16(0x7E0460, 4);
    f.wram16(0x7E19E0, 2);
    f.wram16(0x7E19E2, 0x0ABC);
    f.wram16(0x7E1F20, type);
    f.wram16(0x7E1F22, 1);
    f.cpu().X = uint16_t(p * 2);
    f.cpu().A = type;
  }
  // A type-6 door at p, door_slot_index = $0C.
  static void set_up_door(GameFixture &f, uint16_t p) {
    set_up(f, p, 0x06);
    f.wram16(0x7E0460, 0x000C);
  }
  GameFixture fx_;
};

TEST_F(DoorNorthDrawer, HandsEachTypeToItsDrawer) {
  struct Case {
    uint16_t p, type;
    std::vector<uint8_t> log;
    std::vector<std::pair<uint32_t, uint16_t>> records;  // stand-in records of A
  };
  const uint16_t y = north_position(5);
  // The stand-ins' logging leaves their id in A's low byte.
  const Case cases[] = {
      {5, 0x30, {kExplodingWallId}, {{0x7E1F40, 0x30}}},
      {5, 0x16, {kLayerToggleId}, {{0x7E1F3C, uint16_t(y - 0xFE)}}},
      {5, 0x32, {kCurtainNorthId}, {{0x7E1F48, 0x32}}},
      {5, 0x14, {kDungeonToggleId}, {{0x7E1F3A, uint16_t(y - 0xFE)}}},
      {5,
       0x02,
       {kPartsHighPriorityYId, kNormalNorthId},
       {{0x7E1F34, uint16_t(y & 0xF07F)}, {0x7E1F44, uint16_t((y & 0xF000) | 3)}}},
      {5, 0x08, {kNormalNorthId, kPrioritizeId}, {{0x7E1F44, 0x08}, {0x7E1F4A, 12}}},
      {5, 0x20, {kStairMaskId}, {{0x7E1F42, 0x20}}},
      {5, 0x22, {kStairMaskId}, {{0x7E1F42, 0x22}}},
      {5, 0x24, {kStairMaskId}, {{0x7E1F42, 0x24}}},
      {5, 0x26, {kStairMaskId}, {{0x7E1F42, 0x26}}},
      {5, 0x00, {kNormalNorthId}, {{0x7E1F44, 0x00}}},
      {5, 0x04, {kNormalNorthId}, {{0x7E1F44, 0x04}}},
      {5, 0x07, {kNormalNorthId}, {{0x7E1F44, 0x07}}},
      {5, 0x28, {kNormalNorthId}, {{0x7E1F44, 0x28}}},
      {5, 0x3F, {kNormalNorthId}, {{0x7E1F44, 0x3F}}},
      {5, 0x40, {kHighRangeNorthId}, {{0x7E1F46, 0x40}}},
      {5, 0xFF, {kHighRangeNorthId}, {{0x7E1F46, 0xFF}}},
      {14, 0x3E, {kNormalNorthId}, {{0x7E1F44, 0x3E}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "type " << c.type << " p " << c.p);
    fx_.start(kRows, kRowCount);
    set_up(fx_, c.p, c.type);
    const uint16_t position = c.p < 12 ? north_position(c.p) : south_position(uint16_t(c.p - 12));
    Writes w;
    w.word(0x7E0008, position).log(c.log);
    for (const auto &[at, a] : c.records) w.word(at, a);
    const auto want = w.changes(fx_);
    fx_.call(kDoorNorth, kM0X0);
    fx_.expect_wram_changes(want);

    EXPECT_EQ(fx_.compare_with_interpreter(kDoorNorth, kM0X0,
                                           [&](GameFixture &f) { set_up(f, c.p, c.type); }),
              "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

TEST_F(DoorNorthDrawer, Type12IsOnlyListed) {
  set_up(fx_, 2, 0x12);
  const uint16_t position = north_position(2);
  Writes w;
  w.word(0x7E0008, position).word(0x7E19E4, position).word(0x7E19E0, 4);
  const auto want = w.changes(fx_);
  fx_.call(kDoorNorth, kM0X0);
  fx_.expect_wram_changes(want);
  EXPECT_EQ(fx_.cpu().A, position);
  EXPECT_EQ(fx_.cpu().X, 4);
  EXPECT_EQ(fx_.compare_with_interpreter(kDoorNorth, kM0X0,
                                         [&](GameFixture &f) { set_up(f, 2, 0x12); }),
            "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

// Tile words of rows 0-31 of a band in the door's four columns, without the
// priority bit.
void fill_band(GameFixture &f, uint16_t band_top) {
  for (uint16_t row = 0; row < 32; row++)
    for (uint16_t col = 0; col < 4; col++)
      f.wram16(0x7E2000 + band_top + row * 0x80 + col * 2, uint16_t(0x0100 + row * 4 + col));
}

TEST_F(DoorNorthDrawer, SlotDoorRegistersInSlotXAndRaisesTheBandDownToTheDoorRow) {
  // Position index 3 is on row 4 of its band (row 1 + 3); index 4 on row 1.
  struct Case {
    uint16_t p, rows_marked;
  };
  for (const Case c : {Case{3, 5}, Case{4, 2}}) {
    SCOPED_TRACE(c.p);
    const uint16_t position = north_position(c.p);
    const uint16_t band_top = position & 0xF07F;
    const auto set_up = [&](GameFixture &f) {
      set_up_door(f, c.p);
      fill_band(f, band_top);
    };
    fx_.start(kRows, kRowCount);
    set_up(fx_);
    Writes w;
    const uint16_t slot = uint16_t(c.p * 2);
    w.word(0x7E0008, position)
        .word(0x7E0002, uint16_t(position + 0x80))
        .word(0x7E19C0 + slot, 0)
        .word(0x7E19A0 + slot, position)
        .word(0x7E1980 + slot, uint16_t(c.p << 8 | 0x06))
        .word(0x7E0460, uint16_t(slot + 2))
        .log({kFlagDoorsId});
    for (uint16_t row = 0; row < c.rows_marked; row++)
      for (uint16_t col = 0; col < 4; col++)
        w.word(0x7E2000 + band_top + row * 0x80 + col * 2,
               uint16_t(0x2100 + row * 4 + col));
    const auto want = w.changes(fx_);
    fx_.call(kDoorNorth, kM0X0);
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().A, position + 0x80);
    EXPECT_EQ(fx_.cpu().X, position + 0x80);

    EXPECT_EQ(fx_.compare_with_interpreter(kDoorNorth, kM0X0, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// A door on the last row of its band: the processor's walk would start on its
// own end row and run X round the whole 64 KB; nothing is marked.
TEST_F(DoorNorthDrawer, SlotDoorOnTheLastRowOfItsBandMarksNothing) {
  fx_.rom().put16(0x00997E + 2 * 2, 0x0F90);  // row 31, column 8
  fx_.start(kRows, kRowCount);
  set_up_door(fx_, 2);
  fill_band(fx_, 0x0010);
  fill_band(fx_, 0x1010);
  Writes w;
  w.word(0x7E0008, 0x0F90)
      .word(0x7E0002, 0x1010)
      .word(0x7E19C4, 0)
      .word(0x7E19A4, 0x0F90)
      .word(0x7E1984, 0x0206)
      .word(0x7E0460, 6)
      .log({kFlagDoorsId});
  const auto want = w.changes(fx_);
  fx_.call(kDoorNorth, kM0X0);
  fx_.expect_wram_changes(want);
  EXPECT_EQ(fx_.cpu().A, 0x1010);
  EXPECT_EQ(fx_.cpu().X, 0x1010);
}

}  // namespace
