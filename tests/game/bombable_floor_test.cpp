// The bombable floor: four recorded 2 x 2 pieces, or in room $0065 with bit 4
// of $0403 set the framed square drawn by the code at $01:8DDC.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/room_object_code.h"

int RoomDraw_Rightwards2x2_M0X0(CpuState *cpu);
int RoomDraw_Rightwards2x2_M0X1(CpuState *cpu);
int RoomDraw_Rightwards2x2_M1X0(CpuState *cpu);
int RoomDraw_Rightwards2x2_M1X1(CpuState *cpu);
int Object_SizeAtoAplus15_M0X0(CpuState *cpu);
int Object_SizeAtoAplus15_M0X1(CpuState *cpu);
int Object_SizeAtoAplus15_M1X0(CpuState *cpu);
int Object_SizeAtoAplus15_M1X1(CpuState *cpu);
int bank_01_B2CE_M0X0(CpuState *cpu);
int RoomDraw_BombableFloor_M0X0(CpuState *cpu);
int bank_01_B429_M0X0(CpuState *cpu);

namespace {

using namespace room_object_code;

constexpr uint32_t kFloor = 0x01B3E1;

const DispatchEntry kRows[] = {
    {0x019895,
     {RoomDraw_Rightwards2x2_M0X0, RoomDraw_Rightwards2x2_M0X1, RoomDraw_Rightwards2x2_M1X0,
      RoomDraw_Rightwards2x2_M1X1},
     0},
    {0x01B0AF,
     {Object_SizeAtoAplus15_M0X0, Object_SizeAtoAplus15_M0X1, Object_SizeAtoAplus15_M1X0,
      Object_SizeAtoAplus15_M1X1},
     0},
    {0x01B2CE, {bank_01_B2CE_M0X0, nullptr, nullptr, nullptr}, 0},
    {kFloor, {RoomDraw_BombableFloor_M0X0, nullptr, nullptr, nullptr}, 0},
    {0x01B429, {bank_01_B429_M0X0, nullptr, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

class BombableFloor : public ::testing::Test {
 protected:
  void SetUp() override {
    load_all(fx_);
    fill_tile_data(fx_);
    fx_.start(kRows, kRowCount);
  }
  // Room, event-flag word at $0402, buffer, list offset and P (Y = $08 = P);
  // the size fields hold an object size that the framed path must ignore.
  static void set_up(GameFixture &f, uint16_t room, uint16_t flags, uint16_t base, uint16_t list,
                     uint16_t p) {
    aim_pointers(f, base);
    for (uint32_t i = 0x7E0500; i < 0x7E05E0; i++) f.wram8(i, 0xA5);
    f.wram16(0x7E00A0, room);
    f.wram16(0x7E0402, flags);
    f.wram16(0x7E042C, list);
    f.wram16(0x7E00BA, 0x0456);
    f.wram16(0x7E00B2, 0x0003);
    f.wram16(0x7E00B4, 0x0001);
    f.wram16(0x7E000A, 0x5A5A);
    f.wram16(0x7E000C, 0x5C5C);
    f.wram16(0x7E000E, 0x5E5E);
    f.wram16(0x7E0008, p);
    f.cpu().DB = 0x00;
    f.set_width(kM0X0);
    f.cpu().A = 0x1357;
    f.cpu().X = 0x0888;
    f.cpu().Y = p;
  }
  GameFixture fx_;
};

TEST(BombableFloorLayout, BlocksSitAtTheirAddresses) {
  Asm816 floor(kFloor), framed(0x018DDC);
  ASSERT_TRUE(floor.assemble(kBombableFloor) && floor.finish()) << floor.error();
  ASSERT_TRUE(framed.assemble(kFramedSquare) && framed.finish()) << framed.error();
  EXPECT_EQ(floor.label("room"), 0x01B3E8u);
  EXPECT_EQ(floor.label("framed"), 0x01B3F0u);
  EXPECT_EQ(floor.label("pieces"), 0x01B3FAu);
  EXPECT_EQ(floor.label("second"), 0x01B40Au);
  EXPECT_EQ(floor.label("third"), 0x01B413u);
  EXPECT_EQ(floor.label("fourth"), 0x01B423u);
  EXPECT_EQ(floor.label("end"), 0x01B429u);
  const std::pair<const char *, uint32_t> blocks[] = {
      {"b8de2", 0x018DE2},    {"fill", 0x018DE7},   {"b8dea", 0x018DEA},    {"b8df6", 0x018DF6},
      {"edge_row", 0x018E01}, {"middle", 0x018E0F}, {"b8e17", 0x018E17},    {"b8e28", 0x018E28},
      {"last", 0x018E35},     {"b8e3a", 0x018E3A},  {"edge_col", 0x018E4B}, {"cell", 0x018E4F},
      {"b8e5e", 0x018E5E},    {"ret", 0x018E66}};
  for (const auto &[name, at] : blocks) EXPECT_EQ(framed.label(name), at) << name;
}

// The normal path: four entries in order, kinds $3030-$3333 at P, P + 4,
// P + $100, P + $104 (+ $2000 on the second buffer), replacement words from
// $05BA on, pieces drawn from $0220, $0228, $0230, $0238. The room test reads
// the whole word ($0165 is not $0065).
TEST_F(BombableFloor, FourRecordedPieces) {
  struct Case {
    uint16_t room, flags, base, list;
  };
  const Case cases[] = {
      {0x0012, 0x1000, 0x2000, 0}, {0x0065, 0xEFFF, 0x2000, 4}, {0x0165, 0x1000, 0x4000, 2}};
  static constexpr uint16_t kCells[4] = {0x000, 0x080, 0x002, 0x082};
  const uint16_t p = 0x0208;
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "room " << c.room << " flags " << c.flags);
    fx_.start(kRows, kRowCount);
    set_up(fx_, c.room, c.flags, c.base, c.list, p);
    ExpectedWram want(fx_);
    const uint16_t mark = c.base == 0x4000 ? 0x2000 : 0;
    for (uint16_t k = 0; k < 4; k++) {
      const uint16_t at = uint16_t(p + (k & 1) * 4 + (k >> 1) * 0x100);
      const uint16_t i = uint16_t(c.list + 2 * k);
      want.word(0x7E0500 + i, uint16_t(0x3030 + 0x0101 * k));
      want.word(0x7E0520 + i, 0x0456);
      want.word(0x7E0540 + i, uint16_t(at | mark));
      for (int w = 0; w < 4; w++) {
        want.word(0x7E0560 + 0x20 * w + i, tile(0x05BA + 8 * k + 2 * w));
        want.word(0x7E0000u + uint16_t(c.base + at + kCells[w]), tile(0x0220 + 8 * k + 2 * w));
      }
    }
    want.word(0x7E042C, uint16_t(c.list + 8));
    want.word(0x7E000E, 0x05DA);
    want.snapshot();
    fx_.call(kFloor, kM0X0);
    fx_.expect_wram_changes(want.changes());
    EXPECT_EQ(fx_.wram16(0x7E0008), p);
    EXPECT_EQ(fx_.cpu().X, 0x0238);
    EXPECT_EQ(fx_.cpu().Y, p + 0x108);
  }
}

// Room $0065 with bit 4 of $0403: a framed 4 x 4 square at P whatever size
// the object carried; nothing recorded. Scratch: $B2 = 4, $B4 = 2, $0E = 0,
// $0A = 0, $08 = P, $0C = the second row's last column.
TEST_F(BombableFloor, FramedSquareInRoom65) {
  const uint16_t p = 0x0310;
  set_up(fx_, 0x0065, 0x1000, 0x2000, 6, p);
  // (row, column) -> data offset of the word drawn there.
  const uint16_t layout[4][4] = {{0x063C, 0x063E, 0x063E, 0x0640},
                                 {0x0648, 0x05AA, 0x05AA, 0x064A},
                                 {0x0648, 0x05AA, 0x05AA, 0x064A},
                                 {0x0642, 0x0644, 0x0644, 0x0646}};
  ExpectedWram want(fx_);
  for (int r = 0; r < 4; r++)
    for (int col = 0; col < 4; col++)
      want.word(0x7E2000u + p + 0x80u * r + 2u * col, tile(layout[r][col]));
  want.word(0x7E00B2, 4);
  want.word(0x7E00B4, 2);
  want.word(0x7E000E, 0);
  want.word(0x7E000A, 0);
  want.word(0x7E000C, uint16_t(p + 0x86));
  want.word(0x7E0008, p);
  want.snapshot();
  fx_.call(kFloor, kM0X0);
  fx_.expect_wram_changes(want.changes());
  EXPECT_EQ(fx_.wram16(0x7E042C), 6);
}

TEST_F(BombableFloor, OtherWidthsRunInTheInterpreter) {
  EXPECT_TRUE(fx_.has_native(kFloor, kM0X0));
  for (GameWidth w : {kM0X1, kM1X0, kM1X1}) EXPECT_FALSE(fx_.has_native(kFloor, w));
}

TEST_F(BombableFloor, MatchesTheInterpreter) {
  struct Case {
    uint16_t room, flags, base, p;
  };
  const Case cases[] = {{0x0012, 0x1000, 0x2000, 0x0208},
                        {0x0065, 0x0000, 0x4000, 0x0F3C},
                        {0x0065, 0x1000, 0x2000, 0x0310},
                        {0x0065, 0xFFFF, 0x4000, 0x0844}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "room " << c.room << " flags " << c.flags);
    EXPECT_EQ(
        fx_.compare_with_interpreter(
            kFloor, kM0X0, [&](GameFixture &f) { set_up(f, c.room, c.flags, c.base, 2, c.p); }),
        "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
