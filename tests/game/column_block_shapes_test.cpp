// The N x 4, 4 x 4 and 8 x 8 block shapes of room objects, drawn through the
// row pointers of column 0 (aimed at $7E:2000 + r x $80). The object tile
// data at $00:9B52 holds invented words $8011 + word number.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int RoomDraw_4x4_M0X0(CpuState *cpu);
int RoomDraw_4x4_M0X1(CpuState *cpu);
int RoomDraw_Object_Nx4_M0X0(CpuState *cpu);
int RoomDraw_Object_Nx4_M0X1(CpuState *cpu);
int Object_Draw8x8_M0X0(CpuState *cpu);
int Object_Draw8x8_M0X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x0197ED, {RoomDraw_4x4_M0X0, RoomDraw_4x4_M0X1, nullptr, nullptr}, 0},
    {0x0197F0, {RoomDraw_Object_Nx4_M0X0, RoomDraw_Object_Nx4_M0X1, nullptr, nullptr}, 0},
    {0x01A7DC, {Object_Draw8x8_M0X0, Object_Draw8x8_M0X1, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $01:97ED-$01:9812 and $01:A7DC-$01:A7EF as the console holds them.
const char kColumns[] =
    ".a16\n"
    "LDA #$0004\n"
    "nx4: STA $0E\n"
    "col: LDA $9B52,X\nSTA [$BF],Y\nLDA $9B54,X\nSTA [$CB],Y\nLDA $9B56,X\nSTA [$D7],Y\n"
    "LDA $9B58,X\nSTA [$DA],Y\nTXA\nCLC\nADC #$0008\nTAX\nINY\nINY\nDEC $0E\nBNE col\n"
    "ret: RTS\n";
const char k8x8[] =
    ".a16\nJSR $97ED\nJSR $97ED\nLDA $08\nCLC\nADC #$0200\nTAY\nJSR $97ED\nJSR $97ED\nRTS\n";

uint16_t tile(uint32_t offset) {
  return uint16_t(0x8011 + offset / 2);  // no zero byte in the offsets used
}

class ColumnBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x0197ED, kColumns);
    fx_.code(0x01A7DC, k8x8);
    for (uint32_t i = 0; i < 0x100; i++) fx_.rom().put16(0x009B52 + 2 * i, tile(2 * i));
    fx_.start(kRows, kRowCount);
  }
  static void set_up(GameFixture &f, GameWidth w, uint16_t a, uint16_t x, uint16_t y,
                     uint16_t dp08) {
    const uint8_t ptrs[4] = {0xBF, 0xCB, 0xD7, 0xDA};
    for (int r = 0; r < 4; r++) {
      const uint32_t p = 0x7E2000u + uint32_t(r) * 0x80;
      f.wram_bytes(0x7E0000 + ptrs[r], {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16)});
    }
    f.wram16(0x7E000E, 0x5555);
    f.wram16(0x7E0008, dp08);
    f.cpu().DB = 0x00;
    f.set_width(w);
    f.cpu().A = a;
    f.cpu().X = x;
    f.cpu().Y = y;
  }
  // Exact changes of a block of `cols` columns x 4 rows at tile-map offset y
  // from data offset x (column-major).
  static void add_block(std::vector<std::pair<uint32_t, uint8_t>> &want, int cols, uint16_t x,
                        uint16_t y) {
    for (int c = 0; c < cols; c++)
      for (int r = 0; r < 4; r++) {
        const uint16_t v = tile(x + 8u * c + 2u * r);
        const uint32_t a = 0x7E2000u + y + r * 0x80u + c * 2u;
        want.push_back({a, uint8_t(v)});
        want.push_back({a + 1, uint8_t(v >> 8)});
      }
  }
  GameFixture fx_;
};

TEST(ColumnBlocksLayout, ReturnSitsAtItsAddress) {
  Asm816 a(0x0197ED);
  ASSERT_TRUE(a.assemble(kColumns)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("nx4"), 0x0197F0u);
  EXPECT_EQ(a.label("ret"), 0x019812u);
}

// N columns of four, words down each column; X + 8N, Y + 2N, A = X, $0E = 0.
TEST_F(ColumnBlocks, NColumns) {
  for (GameWidth w : {kM0X0, kM0X1}) {
    for (uint16_t n : {1, 3}) {
      SCOPED_TRACE(testing::Message() << "width " << int(w) << " n " << n);
      fx_.start(kRows, kRowCount);
      set_up(fx_, w, n, 0x0010, 0x0044, 0);
      fx_.call(0x0197F0, w);
      std::vector<std::pair<uint32_t, uint8_t>> want = {{0x7E000E, 0}, {0x7E000F, 0}};
      add_block(want, n, 0x0010, 0x0044);
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.cpu().X, 0x0010 + 8 * n);
      EXPECT_EQ(fx_.cpu().A, 0x0010 + 8 * n);
      EXPECT_EQ(fx_.cpu().Y, 0x0044 + 2 * n);
    }
  }
}

// The 4 x 4 entry: 16 words, the second word is row 1 of column 0.
TEST_F(ColumnBlocks, FourByFour) {
  set_up(fx_, kM0X0, 0x7777, 0x0100, 0x1234, 0);
  fx_.call(0x0197ED, kM0X0);
  std::vector<std::pair<uint32_t, uint8_t>> want = {{0x7E000E, 0}, {0x7E000F, 0}};
  add_block(want, 4, 0x0100, 0x1234);
  fx_.expect_wram_changes(want);
  EXPECT_EQ(fx_.wram16(0x7E2000 + 0x1234 + 0x80), tile(0x0102));
  EXPECT_EQ(fx_.cpu().X, 0x0120);
  EXPECT_EQ(fx_.cpu().Y, 0x123C);
}

// The 8 x 8 shape starts its lower half at $08 + $200 whatever Y it was
// entered with: here $08 = $0600 and Y = $0010.
TEST_F(ColumnBlocks, EightByEightLowerHalfFollowsDp08) {
  set_up(fx_, kM0X0, 0, 0x0040, 0x0010, 0x0600);
  fx_.call(0x01A7DC, kM0X0);
  std::vector<std::pair<uint32_t, uint8_t>> want = {{0x7E000E, 0}, {0x7E000F, 0}};
  add_block(want, 4, 0x0040, 0x0010);
  add_block(want, 4, 0x0060, 0x0018);
  add_block(want, 4, 0x0080, 0x0800);
  add_block(want, 4, 0x00A0, 0x0808);
  fx_.expect_wram_changes(want);
  EXPECT_EQ(fx_.cpu().X, 0x00C0);
  EXPECT_EQ(fx_.cpu().Y, 0x0810);
  EXPECT_EQ(fx_.wram16(0x7E0008), 0x0600);
}

// 8-bit index registers: a data offset of $F8 steps to $00 after its column.
TEST_F(ColumnBlocks, EightBitDataOffsetWraps) {
  set_up(fx_, kM0X1, 2, 0x00F8, 0x0020, 0);
  fx_.call(0x0197F0, kM0X1);
  std::vector<std::pair<uint32_t, uint8_t>> want = {{0x7E000E, 0}, {0x7E000F, 0}};
  add_block(want, 1, 0x00F8, 0x0020);
  add_block(want, 1, 0x0000, 0x0022);
  fx_.expect_wram_changes(want);
  EXPECT_EQ(fx_.cpu().X, 0x0008);
}

TEST_F(ColumnBlocks, MatchesTheInterpreter) {
  struct Case {
    uint32_t pc;
    uint16_t a, x, y, dp08;
  };
  const Case cases[] = {{0x0197F0, 1, 0x0010, 0x0044, 0},  {0x0197F0, 5, 0x00F0, 0x00FA, 0},
                        {0x0197ED, 0, 0x0100, 0x1234, 0},  {0x01A7DC, 0, 0x0040, 0x0010, 0x0600},
                        {0x01A7DC, 0, 0x00C8, 0x00F0, 0x00F0}};
  for (const Case &c : cases) {
    for (GameWidth w : {kM0X0, kM0X1}) {
      SCOPED_TRACE(testing::Message() << std::hex << c.pc << " x" << c.x << " w" << int(w));
      const uint16_t x = (w & 1) ? c.x & 0xFF : c.x, y = (w & 1) ? c.y & 0xFF : c.y;
      EXPECT_EQ(fx_.compare_with_interpreter(
                    c.pc, w, [&](GameFixture &f) { set_up(f, w, c.a, x, y, c.dp08); }),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

}  // namespace
