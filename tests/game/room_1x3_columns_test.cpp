// The row of 1 x 3 columns drawn through the room draw pointers: each column
// takes its own three words from the object tile data and lands one tile to the
// right of the previous one.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int RoomDraw_1x3_rightwards_M0X0(CpuState *cpu);
int RoomDraw_1x3_rightwards_M0X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x018D80, {RoomDraw_1x3_rightwards_M0X0, RoomDraw_1x3_rightwards_M0X1, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The routine as the console holds it at $01:8D80.
const char kCode[] =
    ".a16\n"
    "STA $0E\n"
    "column:\n"
    "LDA $9B52,X\nSTA [$BF],Y\nLDA $9B54,X\nSTA [$CB],Y\nLDA $9B56,X\nSTA [$D7],Y\n"
    "TXA\nCLC\nADC #$0006\nTAX\nINY\nINY\nDEC $0E\nBNE column\n"
    "RTS\n";

constexpr uint32_t kTiles = 0x009B52;  // object tile data in bank $00 (DB = $00)

// Invented tile words: 40 words from the tile-data start.
uint16_t tile_word(int i) { return uint16_t(0x1101 + 0x0203 * i); }

class Room1x3Columns : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x018D80, kCode);
    for (int i = 0; i < 40; i++) fx_.rom().put16(kTiles + 2 * i, tile_word(i));
    fx_.start(kRows, kRowCount);
  }
  // Row pointers $BF / $CB / $D7 aimed at rows 0, 1 and 2 of the buffer at base.
  static void set_up(GameFixture &f, GameWidth w, uint16_t count, uint16_t x, uint16_t y,
                     uint32_t base = 0x7E2000) {
    f.cpu().DB = 0x00;
    f.cpu().D = 0;
    const std::pair<uint8_t, uint32_t> pointers[] = {
        {0xBF, base}, {0xCB, base + 0x80}, {0xD7, base + 0x100}};
    for (const auto &p : pointers) {
      f.wram16(0x7E0000 + p.first, uint16_t(p.second));
      f.wram8(0x7E0002 + p.first, uint8_t(p.second >> 16));
    }
    f.set_width(w);
    f.cpu().A = count;
    f.cpu().X = x;
    f.cpu().Y = y;
  }
  GameFixture fx_;
};

TEST(Room1x3ColumnsLayout, ReturnSitsAtItsAddress) {
  Asm816 a(0x018D80);
  ASSERT_TRUE(a.assemble(kCode)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("column"), 0x018D82u);
  EXPECT_EQ(a.pc(), 0x018D9Eu);  // RTS at $8D9D
}

// Three columns at Y = 0 from tile-data offset 6: words 3-11, column by column
// and top to bottom, in rows 0-2 of columns 0-2; nothing else but ($0E).
TEST_F(Room1x3Columns, ThreeColumnsColumnByColumn) {
  for (GameWidth w : {kM0X0, kM0X1}) {
    SCOPED_TRACE(int(w));
    fx_.start(kRows, kRowCount);
    set_up(fx_, w, 3, 6, 0);
    fx_.wram16(0x7E000E, 0x1234);
    fx_.call(0x018D80, w);
    std::vector<std::pair<uint32_t, uint8_t>> want;
    for (int c = 0; c < 3; c++)
      for (int r = 0; r < 3; r++) {
        const uint16_t v = tile_word(3 + 3 * c + r);
        const uint32_t at = 0x7E2000 + r * 0x80 + c * 2;
        want.push_back({at, uint8_t(v)});
        want.push_back({at + 1, uint8_t(v >> 8)});
      }
    want.push_back({0x7E000E, 0x00});
    want.push_back({0x7E000F, 0x00});
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().X, 6 + 18);
    EXPECT_EQ(fx_.cpu().Y, 6);
    EXPECT_EQ(fx_.cpu().A, 6 + 18);
  }
}

// One column lands at Y, Y + $80 and Y + $100 of whatever buffer the pointers
// address (here the second layer).
TEST_F(Room1x3Columns, OneColumnThroughThePointers) {
  set_up(fx_, kM0X0, 1, 0, 0x0246, 0x7E4000);
  fx_.wram16(0x7E000E, 0x0101);
  fx_.call(0x018D80, kM0X0);
  const uint16_t t0 = tile_word(0), t1 = tile_word(1), t2 = tile_word(2);
  fx_.expect_wram_changes({{0x7E4246, uint8_t(t0)}, {0x7E4247, uint8_t(t0 >> 8)},
                           {0x7E42C6, uint8_t(t1)}, {0x7E42C7, uint8_t(t1 >> 8)},
                           {0x7E4346, uint8_t(t2)}, {0x7E4347, uint8_t(t2 >> 8)},
                           {0x7E000E, 0x00}, {0x7E000F, 0x00}});
}

// State and cycles against the console's instructions, including 8-bit index
// registers wrapping past $FF.
TEST_F(Room1x3Columns, MatchesTheInterpreter) {
  struct Case {
    GameWidth w;
    uint16_t count, x, y;
  };
  const Case cases[] = {
      {kM0X0, 3, 0x0006, 0x0000}, {kM0X0, 5, 0x0010, 0x1F7A}, {kM0X1, 4, 0x0006, 0x0040},
      {kM0X1, 3, 0x00F8, 0x00FC}, {kM0X0, 2, 0x0000, 0x0100},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.w) << " n=" << c.count << " x=" << c.x);
    EXPECT_EQ(fx_.compare_with_interpreter(
                  0x018D80, c.w, [&](GameFixture &f) { set_up(f, c.w, c.count, c.x, c.y); }),
              "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
