// The repeated room-object shapes: 4 x 2 blocks at a variable spacing, the
// five-, four- and three-tile columns, the tile run of bank_01_B2CE and the
// recorded 2 x 2 big gray segment.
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
int RoomDraw_Downwards4x2VariableSpacing_M0X0(CpuState *cpu);
int RoomDraw_Downwards4x2VariableSpacing_M0X1(CpuState *cpu);
int RoomDraw_Downwards4x2VariableSpacing_M1X0(CpuState *cpu);
int RoomDraw_Downwards4x2VariableSpacing_M1X1(CpuState *cpu);
int RoomDraw_DrawObject2x2and1_M0X0(CpuState *cpu);
int RoomDraw_DrawObject2x2and1_M0X1(CpuState *cpu);
int RoomDraw_DrawObject2x2and1_M1X0(CpuState *cpu);
int RoomDraw_DrawObject2x2and1_M1X1(CpuState *cpu);
int bank_01_B2CE_M0X0(CpuState *cpu);
int RoomDraw_RightwardShelfEnd_M0X0(CpuState *cpu);
int RoomDraw_RightwardShelfEnd_M0X1(CpuState *cpu);
int RoomDraw_RightwardShelfEnd_M1X0(CpuState *cpu);
int RoomDraw_RightwardShelfEnd_M1X1(CpuState *cpu);
int RoomDraw_RightwardBarSegment_M0X0(CpuState *cpu);
int RoomDraw_RightwardBarSegment_M0X1(CpuState *cpu);
int RoomDraw_RightwardBarSegment_M1X0(CpuState *cpu);
int RoomDraw_RightwardBarSegment_M1X1(CpuState *cpu);
int DrawBigGraySegment_M0X0(CpuState *cpu);
int DrawBigGraySegment_M0X1(CpuState *cpu);

namespace {

using namespace room_object_code;

constexpr uint32_t kDown = 0x01B220, kCol5 = 0x01B279, kRun = 0x01B2CE, kShelf = 0x01B2E1,
                   kBar = 0x01B2F6, kGray = 0x01B33A;

const DispatchEntry kRows[] = {
    {0x019895,
     {RoomDraw_Rightwards2x2_M0X0, RoomDraw_Rightwards2x2_M0X1, RoomDraw_Rightwards2x2_M1X0,
      RoomDraw_Rightwards2x2_M1X1},
     0},
    {kDown,
     {RoomDraw_Downwards4x2VariableSpacing_M0X0, RoomDraw_Downwards4x2VariableSpacing_M0X1,
      RoomDraw_Downwards4x2VariableSpacing_M1X0, RoomDraw_Downwards4x2VariableSpacing_M1X1},
     0},
    {kCol5,
     {RoomDraw_DrawObject2x2and1_M0X0, RoomDraw_DrawObject2x2and1_M0X1,
      RoomDraw_DrawObject2x2and1_M1X0, RoomDraw_DrawObject2x2and1_M1X1},
     0},
    {kRun, {bank_01_B2CE_M0X0, nullptr, nullptr, nullptr}, 0},
    {kShelf,
     {RoomDraw_RightwardShelfEnd_M0X0, RoomDraw_RightwardShelfEnd_M0X1,
      RoomDraw_RightwardShelfEnd_M1X0, RoomDraw_RightwardShelfEnd_M1X1},
     0},
    {kBar,
     {RoomDraw_RightwardBarSegment_M0X0, RoomDraw_RightwardBarSegment_M0X1,
      RoomDraw_RightwardBarSegment_M1X0, RoomDraw_RightwardBarSegment_M1X1},
     0},
    {kGray, {DrawBigGraySegment_M0X0, DrawBigGraySegment_M0X1, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

class Shapes : public ::testing::Test {
 protected:
  void SetUp() override {
    load_all(fx_);
    fill_tile_data(fx_);
    fx_.start(kRows, kRowCount);
  }
  static void set_up(GameFixture &f, GameWidth w, uint16_t base, uint16_t a, uint16_t x, uint16_t y,
                     uint16_t b2) {
    aim_pointers(f, base);
    for (uint32_t i = 0x7E0500; i < 0x7E05E0; i++) f.wram8(i, 0xA5);
    f.wram16(0x7E00B2, b2);
    f.wram16(0x7E000E, 0x5E5E);
    f.wram16(0x7E000A, 0x5A5A);
    f.wram16(0x7E0008, 0x0ABC);
    f.wram16(0x7E00BA, 0x0321);
    f.cpu().DB = 0x00;
    f.set_width(w);
    f.cpu().A = a;
    f.cpu().X = x;
    f.cpu().Y = y;
  }
  // One tile word at buffer position base + pos; only its low byte with an
  // 8-bit accumulator.
  static void put(ExpectedWram &want, bool m8, uint16_t base, uint16_t pos, uint16_t v) {
    const uint32_t a = 0x7E0000u + uint16_t(base + pos);
    if (m8)
      want.byte(a, uint8_t(v));
    else
      want.word(a, v);
  }
  GameFixture fx_;
};

TEST(ShapeLayout, BlocksSitAtTheirAddresses) {
  Asm816 down(kDown), col5(kCol5), run(kRun), gray(kGray);
  ASSERT_TRUE(down.assemble(kDownwards4x2) && down.finish()) << down.error();
  ASSERT_TRUE(col5.assemble(kColumn5) && col5.finish()) << col5.error();
  ASSERT_TRUE(run.assemble(kRunShelfBar) && run.finish()) << run.error();
  ASSERT_TRUE(gray.assemble(kBigGray) && gray.finish()) << gray.error();
  EXPECT_EQ(down.label("block"), 0x01B222u);
  EXPECT_EQ(down.label("ret"), 0x01B253u);
  EXPECT_EQ(col5.label("ret"), 0x01B292u);
  EXPECT_EQ(run.label("run"), 0x01B2D5u);
  EXPECT_EQ(run.label("done"), 0x01B2DDu);
  EXPECT_EQ(run.label("ret"), 0x01B2E0u);
  EXPECT_EQ(run.label("shelf"), kShelf);
  EXPECT_EQ(run.label("shelf_ret"), 0x01B2F5u);
  EXPECT_EQ(run.label("bar"), kBar);
  EXPECT_EQ(run.label("bar_ret"), 0x01B305u);
  EXPECT_EQ(gray.label("second"), 0x01B357u);
  EXPECT_EQ(gray.label("words"), 0x01B35Eu);
  EXPECT_EQ(gray.label("end"), 0x01B376u);
}

// 4 x 2 blocks: each width's arithmetic on Y. With an 8-bit accumulator only
// low bytes are copied, $0E and $B2 are bytes, and under 16-bit index Y takes
// A's untouched high byte ($03 from A = $0380).
TEST_F(Shapes, Downwards4x2) {
  struct Case {
    GameWidth w;
    uint16_t a, y, b2;
    std::vector<uint16_t> blocks;
    uint16_t y_end;
  };
  const Case cases[] = {
      {kM0X0, 0x0180, 0x0010, 3, {0x0010, 0x0190, 0x0310}, 0x0490},
      {kM0X0, 0x0100, 0x0204, 1, {0x0204}, 0x0304},
      {kM0X1, 0x0020, 0x00F0, 2, {0x00F0, 0x0010}, 0x0030},
      {kM1X0, 0x0380, 0x1210, 2, {0x1210, 0x0390}, 0x0310},
      {kM1X1, 0x0380, 0x0010, 2, {0x0010, 0x0090}, 0x0010},
  };
  static constexpr uint16_t kCells[8] = {0x000, 0x002, 0x004, 0x006, 0x080, 0x082, 0x084, 0x086};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "w" << int(c.w) << std::hex << " y " << c.y);
    const bool m8 = c.w >= kM1X0;
    fx_.start(kRows, kRowCount);
    set_up(fx_, c.w, 0x2000, c.a, 0x0020, c.y, c.b2);
    ExpectedWram want(fx_);
    for (uint16_t at : c.blocks)
      for (int k = 0; k < 8; k++)
        put(want, m8, 0x2000, uint16_t(at + kCells[k]), tile(0x20 + 2 * k));
    if (m8) {
      want.byte(0x7E00B2, 0);
      want.byte(0x7E000E, uint8_t(c.a));
    } else {
      want.word(0x7E00B2, 0);
      want.word(0x7E000E, c.a);
    }
    want.snapshot();
    fx_.call(kDown, c.w);
    fx_.expect_wram_changes(want.changes());
    EXPECT_EQ(fx_.cpu().Y, c.y_end);
    EXPECT_EQ(fx_.cpu().X, 0x0020);
  }
}

// The columns of five, four and three tiles at every width: X and Y stay, A
// is the last word (its low byte under an 8-bit accumulator).
TEST_F(Shapes, Columns) {
  const std::pair<uint32_t, int> routines[] = {{kCol5, 5}, {kShelf, 4}, {kBar, 3}};
  for (const auto &[pc, rows] : routines) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << std::hex << pc << " w" << int(w));
      const bool m8 = w >= kM1X0;
      const uint16_t x = (w & 1) ? 0x0040 : 0x0140, y = (w & 1) ? 0x00C6 : 0x0846;
      fx_.start(kRows, kRowCount);
      set_up(fx_, w, 0x4000, 0x7700, x, y, 0);
      ExpectedWram want(fx_);
      for (int r = 0; r < rows; r++) put(want, m8, 0x4000, uint16_t(y + 0x80 * r), tile(x + 2 * r));
      want.snapshot();
      fx_.call(pc, w);
      fx_.expect_wram_changes(want.changes());
      EXPECT_EQ(fx_.cpu().X, x);
      EXPECT_EQ(fx_.cpu().Y, y);
      const uint16_t last = tile(x + 2 * (rows - 1));
      EXPECT_EQ(fx_.cpu().A, m8 ? uint16_t(0x7700 | (last & 0xFF)) : last);
    }
  }
}

// The tile run: $B2 copies of one word along row 0; returns Y + 2n, A = $08
// with the carry clear; $0A ends at 0 and $B2 is kept.
TEST_F(Shapes, TileRun) {
  set_up(fx_, kM0X0, 0x2000, 0, 0x0010, 0x0100, 3);
  fx_.cpu().c = 1;
  ExpectedWram want(fx_);
  for (int k = 0; k < 3; k++) put(want, false, 0x2000, uint16_t(0x0100 + 2 * k), tile(0x10));
  want.word(0x7E000A, 0);
  want.snapshot();
  fx_.call(kRun, kM0X0);
  fx_.expect_wram_changes(want.changes());
  EXPECT_EQ(fx_.cpu().Y, 0x0106);
  EXPECT_EQ(fx_.cpu().A, 0x0ABC);
  EXPECT_FALSE(fx_.cpu().c);
  EXPECT_EQ(fx_.wram16(0x7E00B2), 3);
  EXPECT_FALSE(fx_.has_native(kRun, kM0X1));
}

// Big gray segment: the entry holds the tiles under the block before it is
// drawn; $2000 is added to the position only on the second buffer. Two calls
// at the same place: the second entry holds the first block's words.
TEST_F(Shapes, BigGraySegmentRecordsTheTilesItCovers) {
  struct Case {
    GameWidth w;
    uint16_t base, list, y, entry, pos;
  };
  const Case cases[] = {{kM0X0, 0x4000, 0x0000, 0x0104, 0, 0x2104},
                        {kM0X0, 0x2000, 0x0000, 0x0104, 0, 0x0104},
                        {kM0X1, 0x4000, 0x0102, 0x0004, 2, 0x2004}};
  static constexpr uint16_t kCells[4] = {0x000, 0x080, 0x002, 0x082};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "w" << int(c.w) << std::hex << " base " << c.base);
    fx_.start(kRows, kRowCount);
    const uint16_t x1 = 0x0050, x2 = 0x0060;
    set_up(fx_, c.w, c.base, 0x6262, x1, c.y, 0);
    fx_.wram16(0x7E042C, c.list);
    uint16_t under[4];
    for (int i = 0; i < 4; i++)
      under[i] = fx_.wram16(0x7E0000u + uint16_t(c.base + c.y + kCells[i]));
    for (int call = 0; call < 2; call++) {
      const uint16_t x = call ? x2 : x1, entry = uint16_t(c.entry + 2 * call);
      ExpectedWram want(fx_);
      want.word(0x7E042C, uint16_t(c.list + 2 * call + 2));
      want.word(0x7E0500 + entry, 0x6262);
      want.word(0x7E0520 + entry, 0x0321);
      want.word(0x7E0540 + entry, c.pos);
      for (int i = 0; i < 4; i++) {
        want.word(0x7E0560 + 0x20 * i + entry, call ? tile(x1 + 2 * i) : under[i]);
        put(want, false, c.base, uint16_t(c.y + kCells[i]), tile(x + 2 * i));
      }
      want.snapshot();
      fx_.cpu().A = 0x6262;
      fx_.cpu().X = x;
      fx_.cpu().Y = c.y;
      fx_.call(kGray, c.w);
      fx_.expect_wram_changes(want.changes());
      EXPECT_EQ(fx_.cpu().X, x);
      EXPECT_EQ(fx_.cpu().Y, c.y + 4);
      EXPECT_EQ(fx_.cpu().A, tile(x + 6));
    }
  }
}

TEST_F(Shapes, MatchesTheInterpreter) {
  struct Case {
    uint32_t pc;
    GameWidth w;
    uint16_t base, a, x, y, b2;
  };
  const Case cases[] = {
      {kDown, kM0X0, 0x2000, 0x0180, 0x0020, 0x0010, 3},
      {kDown, kM0X1, 0x2000, 0x0020, 0x00F8, 0x00F0, 2},
      {kDown, kM1X0, 0x4000, 0x0380, 0x0020, 0x1210, 2},
      {kDown, kM1X1, 0x2000, 0x12F0, 0x00F0, 0x0010, 3},
      {kCol5, kM0X0, 0x2000, 0, 0x0140, 0x0846, 0},
      {kCol5, kM1X1, 0x4000, 0x7700, 0x00F8, 0x00C6, 0},
      {kShelf, kM0X1, 0x2000, 0, 0x00FA, 0x00C6, 0},
      {kShelf, kM1X0, 0x2000, 0x7700, 0x0140, 0x0846, 0},
      {kBar, kM0X0, 0x4000, 0, 0x0140, 0x0846, 0},
      {kBar, kM1X1, 0x2000, 0x7700, 0x00FC, 0x0046, 0},
      {kRun, kM0X0, 0x2000, 0, 0x0010, 0x0100, 5},
      {kGray, kM0X0, 0x4000, 0x6262, 0x0050, 0x0104, 0},
      {kGray, kM0X1, 0x2000, 0x6262, 0x0050, 0x0004, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.pc << " w" << int(c.w));
    EXPECT_EQ(fx_.compare_with_interpreter(c.pc, c.w,
                                           [&](GameFixture &f) {
                                             set_up(f, c.w, c.base, c.a, c.x, c.y, c.b2);
                                             f.wram16(0x7E042C, 0x0104);
                                           }),
              "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
