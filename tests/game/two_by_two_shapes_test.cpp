// The 2 x 2 block, 3 x 2 block and water-holding shapes of room objects,
// drawn through the pointers of the object's top-left cells (aimed at
// $7E:2000 + cell). The object tile data at $00:9B52 holds invented words.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

#define DECLARE_VARIANTS(Name)    \
  int Name##_M0X0(CpuState *cpu); \
  int Name##_M0X1(CpuState *cpu); \
  int Name##_M1X0(CpuState *cpu); \
  int Name##_M1X1(CpuState *cpu);
DECLARE_VARIANTS(RoomDraw_Rightwards2x2)
int Object_Draw_3x2_M0X0(CpuState *cpu);
int Object_Draw_3x2_M0X1(CpuState *cpu);
int RoomDraw_WaterHoldingObject_M0X0(CpuState *cpu);
int RoomDraw_WaterHoldingObject_M0X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x019895,
     {RoomDraw_Rightwards2x2_M0X0, RoomDraw_Rightwards2x2_M0X1, RoomDraw_Rightwards2x2_M1X0,
      RoomDraw_Rightwards2x2_M1X1},
     0},
    {0x019D04, {Object_Draw_3x2_M0X0, Object_Draw_3x2_M0X1, nullptr, nullptr}, 0},
    {0x019D6F,
     {RoomDraw_WaterHoldingObject_M0X0, RoomDraw_WaterHoldingObject_M0X1, nullptr, nullptr},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The three routines as the console holds them.
const char k2x2[] =
    "LDA $9B52,X\nSTA [$BF],Y\nLDA $9B54,X\nSTA [$CB],Y\nLDA $9B56,X\nSTA [$C2],Y\n"
    "LDA $9B58,X\nSTA [$CE],Y\nINY\nINY\nINY\nINY\nret: RTS\n";
const char k3x2[] =
    ".a16\nLDA #$0002\nSTA $0A\n"
    "row: LDA $9B52,X\nSTA [$BF],Y\nLDA $9B54,X\nSTA [$C2],Y\nLDA $9B56,X\nSTA [$C5],Y\n"
    "TXA\nCLC\nADC #$0006\nTAX\nTYA\nCLC\nADC #$0080\nTAY\nDEC $0A\nBNE row\nret: RTS\n";
const char kWater[] =
    ".a16\nSTA $0E\n"
    "row: LDA $9B52,X\nSTA [$BF],Y\nLDA $9B54,X\nSTA [$C2],Y\nLDA $9B56,X\nSTA [$C5],Y\n"
    "LDA $9B58,X\nSTA [$C8],Y\n"
    "TXA\nCLC\nADC #$0008\nTAX\nTYA\nCLC\nADC #$0080\nTAY\nDEC $0E\nBNE row\nret: RTS\n";

uint16_t tile(uint32_t offset) {
  return uint16_t(0x6021 + 0x0101 * (offset / 2));  // no zero byte in the offsets used
}

// Pointer cells ($BF first): row 0 columns 0-3, row 1 columns 0-1.
constexpr uint8_t kPointers[6] = {0xBF, 0xC2, 0xC5, 0xC8, 0xCB, 0xCE};
constexpr uint16_t kCells[6] = {0x000, 0x002, 0x004, 0x006, 0x080, 0x082};

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;
void add_word(Changes &want, uint32_t a, uint16_t v) {
  want.push_back({a, uint8_t(v)});
  want.push_back({a + 1, uint8_t(v >> 8)});
}

class TwoByTwoShapes : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x019895, k2x2);
    fx_.code(0x019D04, k3x2);
    fx_.code(0x019D6F, kWater);
    for (uint32_t i = 0; i < 0x80; i++) fx_.rom().put16(0x009B52 + 2 * i, tile(2 * i));
    fx_.start(kRows, kRowCount);
  }
  static void set_up(GameFixture &f, GameWidth w, uint16_t a, uint16_t x, uint16_t y) {
    for (int p = 0; p < 6; p++) {
      const uint32_t at = 0x7E2000u + kCells[p];
      f.wram_bytes(0x7E0000 + kPointers[p], {uint8_t(at), uint8_t(at >> 8), uint8_t(at >> 16)});
    }
    f.wram16(0x7E000A, 0x5555);
    f.wram16(0x7E000E, 0x5555);
    f.cpu().DB = 0x00;
    f.set_width(w);
    f.cpu().A = a;
    f.cpu().X = x;
    f.cpu().Y = y;
  }
  GameFixture fx_;
};

TEST(TwoByTwoShapesLayout, ReturnsSitAtTheirAddresses) {
  const struct {
    const char *src;
    uint32_t origin, ret;
  } routines[] = {{k2x2, 0x019895, 0x0198AD}, {k3x2, 0x019D04, 0x019D28},
                  {kWater, 0x019D6F, 0x019D95}};
  for (const auto &r : routines) {
    Asm816 a(r.origin);
    ASSERT_TRUE(a.assemble(r.src)) << a.error();
    ASSERT_TRUE(a.finish()) << a.error();
    EXPECT_EQ(a.label("ret"), r.ret);
  }
}

// Two calls with the same X: two identical blocks side by side, the words in
// column order; Y + 4 after each, X unchanged, A = the last word read.
TEST_F(TwoByTwoShapes, TwoBlocksSideBySide) {
  for (GameWidth w : {kM0X0, kM0X1}) {
    SCOPED_TRACE(int(w));
    fx_.start(kRows, kRowCount);
    set_up(fx_, w, 0x1234, 0x0020, 0x0044);
    fx_.call(0x019895, w);
    Changes want;
    const uint16_t words[4] = {tile(0x20), tile(0x22), tile(0x24), tile(0x26)};
    add_word(want, 0x7E2044, words[0]);
    add_word(want, 0x7E20C4, words[1]);
    add_word(want, 0x7E2046, words[2]);
    add_word(want, 0x7E20C6, words[3]);
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().Y, 0x0048);
    EXPECT_EQ(fx_.cpu().X, 0x0020);
    EXPECT_EQ(fx_.cpu().A, words[3]);
    fx_.call(0x019895, w);
    Changes second;
    add_word(second, 0x7E2048, words[0]);
    add_word(second, 0x7E20C8, words[1]);
    add_word(second, 0x7E204A, words[2]);
    add_word(second, 0x7E20CA, words[3]);
    fx_.expect_wram_changes(second);
    EXPECT_EQ(fx_.cpu().Y, 0x004C);
  }
}

// An 8-bit accumulator copies only the low byte of each entry: the high
// bytes (palette, priority, flip) stay, and so does A's high byte.
TEST_F(TwoByTwoShapes, EightBitAccumulatorKeepsHighBytes) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(int(w));
    fx_.start(kRows, kRowCount);
    set_up(fx_, w, 0x1234, 0x0020, 0x0044);
    for (uint32_t a : {0x7E2044u, 0x7E20C4u, 0x7E2046u, 0x7E20C6u}) fx_.wram16(a, 0xA5A5);
    fx_.call(0x019895, w);
    fx_.expect_wram_changes({{0x7E2044, uint8_t(tile(0x20))},
                             {0x7E20C4, uint8_t(tile(0x22))},
                             {0x7E2046, uint8_t(tile(0x24))},
                             {0x7E20C6, uint8_t(tile(0x26))}});
    EXPECT_EQ(fx_.cpu().A, 0x1200 | uint8_t(tile(0x26)));
    EXPECT_EQ(fx_.cpu().Y, 0x0048);
  }
}

// Three tiles by two rows, row by row: X + 12, Y + $100, A = Y, $0A = 0.
TEST_F(TwoByTwoShapes, ThreeByTwo) {
  set_up(fx_, kM0X0, 0, 0x0010, 0x0240);
  fx_.call(0x019D04, kM0X0);
  Changes want = {{0x7E000A, 0}, {0x7E000B, 0}};
  for (int r = 0; r < 2; r++)
    for (int c = 0; c < 3; c++)
      add_word(want, 0x7E2240 + r * 0x80 + c * 2, tile(0x10 + 6 * r + 2 * c));
  fx_.expect_wram_changes(want);
  EXPECT_EQ(fx_.cpu().X, 0x001C);
  EXPECT_EQ(fx_.cpu().Y, 0x0340);
  EXPECT_EQ(fx_.cpu().A, 0x0340);
}

// With 8-bit index registers Y + $80 from $C0 wraps to $40: the second row
// lands above the first.
TEST_F(TwoByTwoShapes, ThreeByTwoEightBitRowWraps) {
  set_up(fx_, kM0X1, 0, 0x0010, 0x00C0);
  fx_.call(0x019D04, kM0X1);
  Changes want = {{0x7E000A, 0}, {0x7E000B, 0}};
  for (int c = 0; c < 3; c++) add_word(want, 0x7E20C0 + c * 2, tile(0x10 + 2 * c));
  for (int c = 0; c < 3; c++) add_word(want, 0x7E2040 + c * 2, tile(0x16 + 2 * c));
  fx_.expect_wram_changes(want);
  EXPECT_EQ(fx_.cpu().Y, 0x00C0);
  EXPECT_EQ(fx_.cpu().A, 0x00C0);
}

// Rows of four, row by row: X + 8 and Y + $80 per row, A = Y, $0E = 0.
TEST_F(TwoByTwoShapes, WaterHoldingRows) {
  for (uint16_t rows : {1, 3}) {
    SCOPED_TRACE(rows);
    fx_.start(kRows, kRowCount);
    set_up(fx_, kM0X0, rows, 0x0008, 0x0102);
    fx_.call(0x019D6F, kM0X0);
    Changes want = {{0x7E000E, 0}, {0x7E000F, 0}};
    for (int r = 0; r < rows; r++)
      for (int c = 0; c < 4; c++)
        add_word(want, 0x7E2102 + r * 0x80 + c * 2, tile(0x08 + 8 * r + 2 * c));
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().X, 0x0008 + 8 * rows);
    EXPECT_EQ(fx_.cpu().Y, 0x0102 + 0x80 * rows);
    EXPECT_EQ(fx_.cpu().A, 0x0102 + 0x80 * rows);
  }
}

TEST_F(TwoByTwoShapes, MatchesTheInterpreter) {
  struct Case {
    uint32_t pc;
    uint16_t a, x, y;
    std::vector<GameWidth> widths;
  };
  const Case cases[] = {
      {0x019895, 0x1234, 0x0020, 0x0044, {kM0X0, kM0X1, kM1X0, kM1X1}},
      {0x019895, 0x00FF, 0x00FC, 0x00FE, {kM0X0, kM0X1, kM1X0, kM1X1}},
      {0x019D04, 0, 0x0010, 0x00C0, {kM0X0, kM0X1}},
      {0x019D04, 0, 0x00F8, 0x1F40, {kM0X0, kM0X1}},
      {0x019D6F, 1, 0x0008, 0x0102, {kM0X0, kM0X1}},
      {0x019D6F, 4, 0x00F0, 0x00C2, {kM0X0, kM0X1}},
  };
  for (const Case &c : cases) {
    for (GameWidth w : c.widths) {
      SCOPED_TRACE(testing::Message() << std::hex << c.pc << " x" << c.x << " w" << int(w));
      const uint16_t x = (w & 1) ? c.x & 0xFF : c.x, y = (w & 1) ? c.y & 0xFF : c.y;
      EXPECT_EQ(fx_.compare_with_interpreter(c.pc, w,
                                             [&](GameFixture &f) { set_up(f, w, c.a, x, y); }),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

}  // namespace
