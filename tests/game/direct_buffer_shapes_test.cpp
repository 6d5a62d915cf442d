// Room object shapes that store their tiles straight into the layer buffers:
// a strip of Nx4 columns drawn into both layers, the 12 x 12 lamp cone of the
// second layer and the 8-row decorations that follow the first layer pointer.
// The tile-data table at $00:9B52 holds invented words (tile(i) is word i).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

namespace {

constexpr uint32_t kNx4 = 0x019819;
constexpr uint32_t kDecors = 0x019DA2;
constexpr uint32_t kLampCone = 0x019E06;

const char kNx4Source[] = R"(
        .a16
        STA $0E
column: LDA $9B52,Y
        STA $7E4000,X
        STA $7E2000,X
        LDA $9B54,Y
        STA $7E4080,X
        STA $7E2080,X
        LDA $9B56,Y
        STA $7E4100,X
        STA $7E2100,X
        LDA $9B58,Y
        STA $7E4180,X
        STA $7E2180,X
        TYA
        CLC
        ADC #$0008
        TAY
        INX
        INX
        DEC $0E
        BNE column
done:   RTS
)";

const char kDecorsSource[] = R"(
        .a16
        STA $0A
        LDA $BF
        CMP #$4000
        BNE counted
moved:  LDA #$2000
        TSB $08
counted: LDA #$0008
        STA $0C
row:    LDA $0A
        STA $0E
        LDX $08
tile:   LDA $9B52,Y
        STA $7E2000,X
        INY
        INY
        INX
        INX
        DEC $0E
        BNE tile
next:   LDA $08
        CLC
        ADC #$0080
        STA $08
        DEC $0C
        BNE row
done:   RTS
)";

const char kLampConeSource[] = R"(
        .a16
        STA $00
        LDA #$000C
        STA $02
row:    LDA #$000C
        STA $0C
        LDX $00
tile:   LDA $9B52,Y
        STA $7E4000,X
        INY
        INY
        INX
        INX
        DEC $0C
        BNE tile
next:   LDA $00
        CLC
        ADC #$0080
        STA $00
        DEC $02
        BNE row
done:   RTS
)";

// Tile word i of the table: both bytes non-zero, every word different.
uint16_t tile(uint32_t i) {
  return uint16_t(0x8001 | (i << 1));
}

// Changes of the two layer buffers only, as (address, word) for even addresses.
std::vector<std::pair<uint32_t, uint16_t>> buffer_words(const GameFixture &fx) {
  std::vector<std::pair<uint32_t, uint16_t>> out;
  for (const auto &c : fx.wram_changes()) {
    if (c.first < 0x7E2000 || c.first >= 0x7E6000) continue;
    const uint32_t even = c.first & ~1u;
    if (out.empty() || out.back().first != even) out.emplace_back(even, fx.wram16(even));
  }
  return out;
}

class DirectBufferShapes : public ::testing::Test {
 protected:
  void SetUp() override {
    for (uint32_t i = 0; i < 0x200; i++) fx_.rom().put16(0x009B52 + 2 * i, tile(i));
    fx_.code(kNx4, kNx4Source);
    fx_.code(kDecors, kDecorsSource);
    fx_.code(kLampCone, kLampConeSource);
    fx_.start();
  }
  void enter(GameWidth w, uint16_t a, uint16_t x, uint16_t y) {
    fx_.cpu().DB = 0x00;
    fx_.cpu().D = 0;
    fx_.set_width(w);
    fx_.cpu().A = a;
    fx_.cpu().X = x;
    fx_.cpu().Y = y;
  }
  // The first layer pointer of room drawing aimed at one of the buffers.
  void aim_first_pointer(uint16_t buffer) {
    fx_.wram16(0x7E00BF, buffer);
    fx_.wram8(0x7E00C1, 0x7E);
  }
  GameFixture fx_;
};

TEST(DirectBufferShapesLayout, BlocksSitAtTheirAddresses) {
  struct Case {
    const char *source;
    uint32_t origin;
    std::vector<std::pair<const char *, uint32_t>> labels;
    uint32_t end;
  };
  const Case cases[] = {
      {kNx4Source, kNx4, {{"column", 0x01981B}, {"done", 0x019853}}, 0x019854},
      {kDecorsSource,
       kDecors,
       {{"moved", 0x019DAB}, {"counted", 0x019DB0}, {"row", 0x019DB5}, {"tile", 0x019DBB},
        {"next", 0x019DCA}, {"done", 0x019DD6}},
       0x019DD7},
      {kLampConeSource,
       kLampCone,
       {{"row", 0x019E0D}, {"tile", 0x019E14}, {"next", 0x019E23}, {"done", 0x019E2F}},
       0x019E30},
  };
  for (const Case &c : cases) {
    Asm816 a(c.origin);
    ASSERT_TRUE(a.assemble(c.source)) << a.error();
    ASSERT_TRUE(a.finish()) << a.error();
    for (const auto &l : c.labels) EXPECT_EQ(a.label(l.first), l.second) << l.first;
    EXPECT_EQ(a.pc(), c.end);
  }
}

// One column: the same four tiles in rows 0-3 of one column of each buffer,
// nothing else but the column counter.
TEST_F(DirectBufferShapes, OneColumnGoesIntoBothBuffers) {
  enter(kM0X0, 1, 0x0104, 0x0006);
  fx_.wram16(0x7E000E, 0x5555);
  fx_.call(kNx4, kM0X0);
  std::vector<std::pair<uint32_t, uint8_t>> want;
  for (uint32_t buffer : {0x7E2000u, 0x7E4000u}) {
    for (uint32_t r = 0; r < 4; r++) {
      const uint16_t w = tile(3 + r);
      want.emplace_back(buffer + 0x104 + 0x80 * r, uint8_t(w));
      want.emplace_back(buffer + 0x105 + 0x80 * r, uint8_t(w >> 8));
    }
  }
  want.emplace_back(0x7E000E, 0);
  want.emplace_back(0x7E000F, 0);
  std::sort(want.begin(), want.end());
  fx_.expect_wram_changes(want);
  EXPECT_EQ(fx_.cpu().X, 0x0106);
  EXPECT_EQ(fx_.cpu().Y, 0x000E);
  EXPECT_EQ(fx_.cpu().A, 0x000E);
}

// The decoration follows the first layer pointer: into the first buffer, or
// moved by bit $2000 into the second; a position that has the bit already is
// not moved twice. ($08) ends 8 rows down.
TEST_F(DirectBufferShapes, DecorationsFollowTheFirstLayerPointer) {
  struct Case {
    uint16_t pointer, start;
    uint32_t drawnAt;
    uint16_t endOffset;
  };
  const Case cases[] = {
      {0x2000, 0x0210, 0x7E2210, 0x0610},
      {0x4000, 0x0210, 0x7E4210, 0x2610},
      {0x4000, 0x2210, 0x7E4210, 0x2610},
      {0x2002, 0x0210, 0x7E2210, 0x0610},  // only $4000 moves it
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.pointer << " " << c.start);
    fx_.start();
    aim_first_pointer(c.pointer);
    fx_.wram16(0x7E0008, c.start);
    enter(kM0X0, 3, 0x7777, 0x0010);
    fx_.call(kDecors, kM0X0);
    std::vector<std::pair<uint32_t, uint16_t>> want;
    for (uint32_t r = 0; r < 8; r++)
      for (uint32_t col = 0; col < 3; col++)
        want.emplace_back(c.drawnAt + 0x80 * r + 2 * col, tile(8 + 3 * r + col));
    EXPECT_EQ(buffer_words(fx_), want);
    EXPECT_EQ(fx_.wram16(0x7E0008), c.endOffset);
    EXPECT_EQ(fx_.wram16(0x7E000A), 3);
    EXPECT_EQ(fx_.wram16(0x7E000C), 0);
    EXPECT_EQ(fx_.wram16(0x7E000E), 0);
    EXPECT_EQ(fx_.cpu().A, c.endOffset);
    EXPECT_EQ(fx_.cpu().Y, 0x0010 + 16 * 3);
    EXPECT_EQ(fx_.cpu().X, uint16_t(c.endOffset - 0x80 + 6));
  }
}

// Called twice with consecutive tile data, the second block continues the
// picture below the first.
TEST_F(DirectBufferShapes, SecondDecorationContinuesBelowTheFirst) {
  aim_first_pointer(0x2000);
  fx_.wram16(0x7E0008, 0x0100);
  enter(kM0X0, 2, 0, 0x0000);
  fx_.call(kDecors, kM0X0);
  enter(kM0X0, 2, 0, fx_.cpu().Y);
  fx_.call(kDecors, kM0X0);
  for (uint32_t r = 0; r < 16; r++)
    for (uint32_t col = 0; col < 2; col++)
      EXPECT_EQ(fx_.wram16(0x7E2100 + 0x80 * r + 2 * col), tile(2 * r + col)) << r << " " << col;
  EXPECT_EQ(fx_.wram16(0x7E0008), 0x0900);
}

// The lamp cone covers 12 x 12 tiles of the second buffer only, whatever the
// layer pointers say.
TEST_F(DirectBufferShapes, LampConeDrawsIntoTheSecondBufferOnly) {
  aim_first_pointer(0x2000);
  enter(kM0X0, 0x0088, 0x1234, 0x0004);
  fx_.call(kLampCone, kM0X0);
  std::vector<std::pair<uint32_t, uint16_t>> want;
  for (uint32_t r = 0; r < 12; r++)
    for (uint32_t col = 0; col < 12; col++)
      want.emplace_back(0x7E4088 + 0x80 * r + 2 * col, tile(2 + 12 * r + col));
  EXPECT_EQ(buffer_words(fx_), want);
  EXPECT_EQ(fx_.wram16(0x7E0000), 0x0688);
  EXPECT_EQ(fx_.wram16(0x7E0002), 0);
  EXPECT_EQ(fx_.wram16(0x7E000C), 0);
  EXPECT_EQ(fx_.cpu().A, 0x0688);
  EXPECT_EQ(fx_.cpu().X, 0x0088 + 11 * 0x80 + 24);
  EXPECT_EQ(fx_.cpu().Y, 0x0004 + 0x120);
}

// With 8-bit index registers the 144-word run wraps within its $100-byte
// window of the tile data, and X takes only the low byte of the row start, so
// the rows fall alternately at $10 and $90 and the last two remain.
TEST_F(DirectBufferShapes, LampConeWrapsWithEightBitIndexes) {
  enter(kM0X1, 0x0010, 0, 0x0000);
  fx_.call(kLampCone, kM0X1);
  EXPECT_EQ(fx_.wram16(0x7E4010), tile(120));          // row 10
  EXPECT_EQ(fx_.wram16(0x7E4010 + 2 * 8), tile(0));    // word 128 is word 0 again
  EXPECT_EQ(fx_.wram16(0x7E4090 + 2 * 11), tile(15));  // row 11, word 143
  EXPECT_EQ(fx_.wram16(0x7E4110), 0);
  EXPECT_EQ(fx_.wram16(0x7E0000), 0x0610);
  EXPECT_EQ(fx_.cpu().X, 0x00A8);
  EXPECT_EQ(fx_.cpu().Y, 0x0020);
}

TEST_F(DirectBufferShapes, MatchTheInterpreter) {
  struct Case {
    uint32_t entry;
    GameWidth w;
    uint16_t a, x, y, pointer, start;
  };
  const Case cases[] = {
      {kNx4, kM0X0, 3, 0x0104, 0x0006, 0x2000, 0},
      {kNx4, kM0X1, 3, 0x00FC, 0x00F0, 0x2000, 0},  // both indexes wrap
      {kNx4, kM0X1, 1, 0x0010, 0x00AE, 0x2000, 0},  // reads cross a page
      {kDecors, kM0X0, 4, 0, 0x0020, 0x4000, 0x0304},
      {kDecors, kM0X1, 4, 0, 0x00E0, 0x2000, 0x0304},
      {kDecors, kM0X1, 0x90, 0, 0x0000, 0x4000, 0x01F0},  // a run over 128 words
      {kLampCone, kM0X0, 0x0208, 0x5555, 0x0040, 0x2000, 0},
      {kLampCone, kM0X1, 0x0208, 0x0055, 0x00C0, 0x2000, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << " " << int(c.w) << " " << c.a);
    ASSERT_TRUE(fx_.has_native(c.entry, c.w));
    const auto set_up = [&](GameFixture &f) {
      f.wram16(0x7E00BF, c.pointer);
      f.wram8(0x7E00C1, 0x7E);
      f.wram16(0x7E0008, c.start);
      f.wram16(0x7E000E, 0x4444);
      f.cpu().DB = 0x00;
      f.cpu().D = 0;
      f.set_width(c.w);
      f.cpu().A = c.a;
      f.cpu().X = c.x;
      f.cpu().Y = c.y;
    };
    EXPECT_EQ(fx_.compare_with_interpreter(c.entry, c.w, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
