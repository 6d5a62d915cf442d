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
int RoomDraw_Door_South_M0X0(CpuState *cpu);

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
constexpr uint32_t kDoorSouth = 0x01A984;
constexpr uint32_t kSouthSlotDoor = 0x01AFC8;
constexpr uint32_t kSomeBigDecors = 0x019DA2;
constexpr uint32_t kLowerLayerCheck = 0x01AA66;

// Stand-in ids of the drawers reached (besides those of support/door_code.h).
constexpr uint8_t kExplodingWallId = 10, kStairMaskId = 11, kNormalNorthId = 12,
                  kHighRangeNorthId = 13, kCurtainNorthId = 14, kPrioritizeId = 15,
                  kSomeBigDecorsId = 16, kLowerLayerCheckId = 17, kLowerShuttersSouthId = 18;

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

// The south drawer from its entry to the lower-layer check, with the 4x4
// steps inline, and its type-6 steps.
const char kDoorSouth_src[] = R"(
.a16
.i16
        LDY $9996,X
        STY $08
        CMP #$0016
        BNE n16
        TYA
        CLC
        ADC #$0202
        JMP $B09F
n16:    CMP #$0006
        BNE n06
        JMP $AFC8
n06:    CMP #$0014
        BNE n14
        TYA
        CLC
        ADC #$0202
        JMP $B092
n14:    CMP #$0012
        BNE n12
        LDX $19E0
        TYA
        STA $19E2,X
        INX
        INX
        STX $19E0
        RTS
n12:    CMP #$0040
        BCC low
        JMP $ADD4
low:    CMP #$000A
        BNE n0a
        LDX $0460
        LDA #$0001
        JSR $B0DA
big:    LDA $08
        SEC
        SBC #$0206
        STA $08
        LDY #$2656
        LDA #$000A
        JMP $9DA2
n0a:    CMP #$000C
        BNE n0c
        TYA
        ORA #$2000
        STA $08
        TAY
        LDX $0460
        LDA #$0001
        JSR $B0DA
bigb:   LDA $08
        SEC
        SBC #$0206
        STA $08
        LDY #$2656
        LDA #$000A
        JSR $9DA2
back:   LDA $08
        SEC
        SBC #$2080
        TAX
        LDY #$000A
copy:   LDA $7E4000,X
        ORA #$2000
        STA $7E2000,X
        INX
        INX
        DEY
        BNE copy
ret:    RTS
n0c:    CMP #$000E
        BEQ flag4
        CMP #$0010
        BNE n10
strip:  TYA
        CLC
        ADC #$0200
        JSR $B1A4
flag4:  LDX $0460
        LDA #$0001
        JSR $B0DA
draw4:  LDY $08
        LDX #$26F6
        LDA #$000A
        JMP $97ED
n10:    CMP #$0004
        BNE $AA66
        TYA
        PHA
        ORA #$2000
        STA $08
        TAY
        JSR $AA2F
lower:  PLA
        CLC
        ADC #$0180
        TAX
        LDY #$0004
        BRA copy
)";
const std::string kSouthSlotDoor_src =
    std::string(".a16\n.i16\nLDA #$0001\nJSR $B0DA\nLDA $08\nCLC\nADC #$0100\nTAX\nrow: ") +
    DOOR_CODE_MARK_ROW "TXA\nCLC\nADC #$0080\nTAX\nAND #$0F80\nBNE row\nret: RTS\n";

const DispatchEntry kRows[] = {
    {kDoorNorth, {RoomDraw_Door_North_M0X0, nullptr, nullptr, nullptr}, 0},
    {kDoorSouth, {RoomDraw_Door_South_M0X0, nullptr, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

TEST(DoorDrawersLayout, DrawersFitTheirAddresses) {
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
      {kDoorSouth,
       kDoorSouth_src,
       {{"n16", 0x01A996},
        {"n06", 0x01A99E},
        {"n14", 0x01A9AB},
        {"n12", 0x01A9BD},
        {"low", 0x01A9C5},
        {"big", 0x01A9D3},
        {"n0a", 0x01A9E4},
        {"bigb", 0x01A9F9},
        {"back", 0x01AA0A},
        {"copy", 0x01AA14},
        {"ret", 0x01AA24},
        {"n0c", 0x01AA25},
        {"strip", 0x01AA2F},
        {"flag4", 0x01AA37},
        {"draw4", 0x01AA40},
        {"n10", 0x01AA4B},
        {"lower", 0x01AA5B}},
       kLowerLayerCheck},
      {kSouthSlotDoor, kSouthSlotDoor_src, {{"row", 0x01AFD5}, {"ret", 0x01B00C}}, 0x01B00D},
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
  f.code(kLowerLayerCheck, records_a_stand_in(kLowerLayerCheckId, 0x1F56));
  f.code(kLowerShuttersSouth, records_a_stand_in(kLowerShuttersSouthId, 0x1F58));
  f.code(kDraw4x4, draw_4x4_stand_in());
  // RoomDraw_SomeBigDecors: records A, Y and dp $08, then moves dp $08 eight
  // rows down as the real routine leaves it.
  f.code(kSomeBigDecors,
         callee_log::stub(kSomeBigDecorsId, callee_log::Ret::Rts,
                          ".a16\n.i16\nSTA $1F50\nSTY $1F52\nLDA $08\nSTA $1F54\nCLC\n"
                          "ADC #$0400\nSTA $08\n"));
  for (uint16_t p = 0; p < 12; p++) f.rom().put16(0x00997E + p * 2, north_position(p));
  for (uint16_t p = 0; p < 16; p++) f.rom().put16(0x009996 + p * 2, south_position(p));
}

class DoorDrawers : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kDoorNorth, kDoorNorth_src);
    fx_.code(kNorthRange, kNorthRange_src);
    fx_.code(kNorthSlotDoor, kNorthSlotDoor_src);
    fx_.code(kDoorSouth, kDoorSouth_src);
    fx_.code(kSouthSlotDoor, kSouthSlotDoor_src);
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
using DoorNorthDrawer = DoorDrawers;
using DoorSouthDrawer = DoorDrawers;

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
  EXPECT_EQ(
      fx_.compare_with_interpreter(kDoorNorth, kM0X0, [&](GameFixture &f) { set_up(f, 2, 0x12); }),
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
        w.word(0x7E2000 + band_top + row * 0x80 + col * 2, uint16_t(0x2100 + row * 4 + col));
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

TEST_F(DoorSouthDrawer, HandsEachTypeToItsDrawer) {
  const uint16_t y = south_position(5);
  struct Case {
    uint16_t type;
    uint8_t id;
    uint32_t record;
    uint16_t a;
  };
  const Case cases[] = {
      {0x16, kLayerToggleId, 0x7E1F3C, uint16_t(y + 0x202)},
      {0x14, kDungeonToggleId, 0x7E1F3A, uint16_t(y + 0x202)},
      {0x40, kLowerShuttersSouthId, 0x7E1F58, 0x40},
      {0xFF, kLowerShuttersSouthId, 0x7E1F58, 0xFF},
      {0x00, kLowerLayerCheckId, 0x7E1F56, 0x00},
      {0x02, kLowerLayerCheckId, 0x7E1F56, 0x02},
      {0x08, kLowerLayerCheckId, 0x7E1F56, 0x08},
      {0x18, kLowerLayerCheckId, 0x7E1F56, 0x18},
      {0x3E, kLowerLayerCheckId, 0x7E1F56, 0x3E},
      {0x07, kLowerLayerCheckId, 0x7E1F56, 0x07},
      {0x31, kLowerLayerCheckId, 0x7E1F56, 0x31},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "type " << c.type);
    fx_.start(kRows, kRowCount);
    set_up(fx_, 5, c.type);
    Writes w;
    w.word(0x7E0008, y).word(c.record, c.a).log({c.id});
    const auto want = w.changes(fx_);
    fx_.call(kDoorSouth, kM0X0);
    fx_.expect_wram_changes(want);

    EXPECT_EQ(fx_.compare_with_interpreter(kDoorSouth, kM0X0,
                                           [&](GameFixture &f) { set_up(f, 5, c.type); }),
              "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

TEST_F(DoorSouthDrawer, Type12IsOnlyListed) {
  set_up(fx_, 14, 0x12);
  const uint16_t position = south_position(14);
  Writes w;
  w.word(0x7E0008, position).word(0x7E19E4, position).word(0x7E19E0, 4);
  const auto want = w.changes(fx_);
  fx_.call(kDoorSouth, kM0X0);
  fx_.expect_wram_changes(want);
  EXPECT_EQ(fx_.cpu().A, position);
  EXPECT_EQ(fx_.cpu().X, 4);
}

// Words of room_tilemap_buffer_b around a door (no priority bit).
uint16_t lower_word(uint32_t offset) {
  return uint16_t(0x0500 + ((offset * 7) & 0x0FFF));
}
void fill_lower_buffer(GameFixture &f, uint16_t from, uint16_t to) {
  for (uint32_t off = from; off < to; off += 2) f.wram16(0x7E4000 + off, lower_word(off));
}

// The large door, the 4x4 doors and their lower-layer forms: registration on
// the south wall in slot door_slot_index, the drawer handed its block, and for
// the lower-layer forms one row copied back raised.
TEST_F(DoorSouthDrawer, DrawsItsOwnDoors) {
  const uint16_t pos = south_position(1);  // row 28, column 14
  struct Case {
    uint16_t type;
    std::vector<uint8_t> log;
    uint16_t registered;  // position recorded in the door table
    uint16_t copy_from;   // first tile of the copied row (0: none)
    uint16_t copy_words;
  };
  const Case cases[] = {
      {0x0A, {kFlagDoorsId, kSomeBigDecorsId}, pos, 0, 0},
      {0x0C, {kFlagDoorsId, kSomeBigDecorsId}, uint16_t(pos | 0x2000), uint16_t(pos + 0x17A), 10},
      {0x0E, {kFlagDoorsId, kDraw4x4Id}, pos, 0, 0},
      {0x10, {kPartsHighPriorityYId, kFlagDoorsId, kDraw4x4Id}, pos, 0, 0},
      {0x04,
       {kPartsHighPriorityYId, kFlagDoorsId, kDraw4x4Id},
       uint16_t(pos | 0x2000),
       uint16_t(pos + 0x180),
       4},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "type " << c.type);
    const auto set_up_large = [&](GameFixture &f) {
      set_up(f, 1, c.type);
      fill_lower_buffer(f, uint16_t(pos + 0x100), uint16_t(pos + 0x200));
    };
    fx_.start(kRows, kRowCount);
    set_up_large(fx_);
    Writes w;
    w.word(0x7E19C4, 1)
        .word(0x7E19A4, c.registered)
        .word(0x7E1984, uint16_t(0x0200 | c.type))
        .word(0x7E0460, 6)
        .log(c.log);
    if (c.type == 0x0A || c.type == 0x0C) {
      const uint16_t top_left = uint16_t(c.registered - 0x206);
      w.word(0x7E1F50, 0x000A).word(0x7E1F52, 0x2656).word(0x7E1F54, top_left);
      w.word(0x7E0008, uint16_t(top_left + 0x400));
    } else {
      w.word(0x7E0008, c.registered).word(0x7E1F30, 0x26F6).word(0x7E1F32, c.registered);
      if (c.type != 0x0E) w.word(0x7E1F34, uint16_t(c.registered + 0x200));
    }
    for (uint16_t i = 0; i < c.copy_words; i++) {
      const uint16_t off = uint16_t(c.copy_from + i * 2);
      w.word(0x7E2000 + off, uint16_t(lower_word(off) | 0x2000));
    }
    const auto want = w.changes(fx_);
    fx_.call(kDoorSouth, kM0X0);
    fx_.expect_wram_changes(want);
    if (c.copy_words) {
      EXPECT_EQ(fx_.cpu().X, c.copy_from + c.copy_words * 2);
      EXPECT_EQ(fx_.cpu().Y, 0);
    }

    EXPECT_EQ(fx_.compare_with_interpreter(kDoorSouth, kM0X0, set_up_large), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// The type-6 door: registered in slot X whatever door_slot_index held, then
// raised from two rows below it to the end of that row's band.
TEST_F(DoorSouthDrawer, SlotDoorRegistersInSlotXAndRaisesToTheEndOfTheBand) {
  struct Case {
    uint16_t position, first_marked, rows_marked;
  };
  const Case cases[] = {
      {0x0E34, 0x0F34, 2},   // row 28: rows 30 and 31
      {0x0EB4, 0x0FB4, 1},   // row 29: row 31
      {0x0F34, 0x1034, 32},  // row 30: the whole next band
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.position);
    fx_.rom().put16(0x009996 + 3 * 2, c.position);
    const auto set_up = [&](GameFixture &f) {
      set_up_door(f, 3);
      fill_band(f, 0x0034);
      fill_band(f, 0x1034);
    };
    fx_.start(kRows, kRowCount);
    set_up(fx_);
    Writes w;
    w.word(0x7E0008, c.position)
        .word(0x7E19C6, 1)
        .word(0x7E19A6, c.position)
        .word(0x7E1986, 0x0306)
        .word(0x7E0460, 8)
        .log({kFlagDoorsId});
    for (uint16_t r = 0; r < c.rows_marked; r++)
      for (uint16_t col = 0; col < 4; col++) {
        const uint32_t at = 0x7E2000 + c.first_marked + r * 0x80 + col * 2;
        w.word(at, uint16_t(fx_.wram16(at) | 0x2000));
      }
    const auto want = w.changes(fx_);
    fx_.call(kDoorSouth, kM0X0);
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().A, 0);
    EXPECT_EQ(fx_.cpu().X, ((c.first_marked + 0x1000) & 0xF000) | (c.first_marked & 0x7F));

    EXPECT_EQ(fx_.compare_with_interpreter(kDoorSouth, kM0X0, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
