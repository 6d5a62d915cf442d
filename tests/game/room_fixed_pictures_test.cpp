// Fixed room pictures drawn straight into room_tilemap_buffer ($7E:2000): the
// 4 x 4 water block and the fortune-teller room. The expected pictures are
// built cell by cell from the arrangement each picture has.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/room_picture.h"

int DrawWaterThing_M0X0(CpuState *cpu);
int RoomDraw_FortuneTellerRoom_M0X0(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x0195A0, {DrawWaterThing_M0X0, nullptr, nullptr, nullptr}, 0},
    {0x01A095, {RoomDraw_FortuneTellerRoom_M0X0, nullptr, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The routines as the console holds them, $01:95A0 and $01:A095.
const char kWaterCode[] =
    ".a16\n.i16\n"
    "LDY #$1438\nLDA #$0004\nSTA $0E\n"
    "row:\n"
    "LDA $9B52,Y\nSTA $7E2000,X\nLDA $9B54,Y\nSTA $7E2002,X\n"
    "LDA $9B56,Y\nSTA $7E2004,X\nLDA $9B58,Y\nSTA $7E2006,X\n"
    "TYA\nCLC\nADC #$0008\nTAY\nTXA\nCLC\nADC #$0080\nTAX\nDEC $0E\nBNE row\n"
    "done:\nRTS\n";
const char kFortuneCode[] =
    ".a16\n.i16\n"
    "LDA #$0006\nSTA $0E\nLDY #$202E\nLDX $08\n"
    "top:\n"
    "LDA $9B52,Y\nSTA $7E2002,X\nSTA $7E2004,X\nSTA $7E2082,X\nSTA $7E2084,X\n"
    "LDA $9B54,Y\nSTA $7E2102,X\nORA #$4000\nSTA $7E2104,X\n"
    "TXA\nCLC\nADC #$0004\nTAX\nDEC $0E\nBNE top\n"
    "band2:\nLDA #$0003\nSTA $0E\nLDX $08\n"
    "middle:\n"
    "LDA $9B56,Y\nSTA $7E2180,X\nSTA $7E2184,X\nSTA $7E2194,X\nSTA $7E2198,X\n"
    "ORA #$4000\nSTA $7E2182,X\nSTA $7E2186,X\nSTA $7E2196,X\nSTA $7E219A,X\n"
    "LDA $9B5C,Y\nSTA $7E2188,X\nSTA $7E218C,X\nSTA $7E2190,X\n"
    "ORA #$4000\nSTA $7E218A,X\nSTA $7E218E,X\nSTA $7E2192,X\n"
    "INY\nINY\nTXA\nCLC\nADC #$0080\nTAX\nDEC $0E\nBNE middle\n"
    "sides:\nLDX $08\n"
    "LDA $9B5C,Y\nSTA $7E2000,X\nSTA $7E2080,X\nORA #$4000\nSTA $7E201A,X\nSTA $7E209A,X\n"
    "LDA $9B5E,Y\nSTA $7E2100,X\nORA #$4000\nSTA $7E211A,X\n"
    "LDA #$0004\nSTA $0E\nLDY #$202E\nLDX $08\n"
    "lower:\n"
    "LDA $9B66,Y\nSTA $7E2506,X\nEOR #$4000\nSTA $7E2514,X\n"
    "LDA $9B6E,Y\nSTA $7E2508,X\nEOR #$4000\nSTA $7E2512,X\n"
    "LDA $9B76,Y\nSTA $7E250A,X\nEOR #$4000\nSTA $7E2510,X\n"
    "LDA $9B7E,Y\nSTA $7E250C,X\nEOR #$4000\nSTA $7E250E,X\n"
    "INY\nINY\nTXA\nCLC\nADC #$0080\nTAX\nDEC $0E\nBNE lower\n"
    "done:\nRTS\n";

constexpr uint32_t kTiles = 0x009B52;  // object tile data in bank $00 (DB = $00)
constexpr uint16_t H = 0x4000;

// Invented words of the water block (16) and the fortune-teller room (26);
// some carry the flip bit already.
uint16_t water_word(int i) { return uint16_t(0x0A11 + 0x0105 * i); }
uint16_t fortune_word(int n) {
  const uint16_t w = uint16_t(0x1203 + 0x0111 * n);
  return (n == 1 || n == 3 || n == 12 || n == 19) ? uint16_t(w | H) : w;
}

class RoomFixedPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x0195A0, kWaterCode);
    fx_.code(0x01A095, kFortuneCode);
    for (int i = 0; i < 16; i++) fx_.rom().put16(kTiles + 0x1438 + 2 * i, water_word(i));
    for (int n = 0; n < 26; n++) fx_.rom().put16(kTiles + 0x202E + 2 * n, fortune_word(n));
    fx_.start(kRows, kRowCount);
  }
  static void set_up(GameFixture &f, uint16_t x, uint16_t anchor) {
    f.cpu().DB = 0x00;
    f.cpu().D = 0;
    f.set_width(kM0X0);
    f.cpu().A = 0x5555;
    f.cpu().X = x;
    f.cpu().Y = 0x0EEE;
    f.wram16(0x7E0008, anchor);
    f.wram16(0x7E000E, 0x0909);
    // Layer pointers aimed at the second buffer: neither picture uses them.
    for (uint8_t p = 0xBF; p < 0xE2; p += 3) {
      f.wram16(0x7E0000 + p, 0x4000);
      f.wram8(0x7E0002 + p, 0x7E);
    }
  }
  static RoomPicture fortune_picture(uint16_t anchor) {
    RoomPicture pic(0x7E2000, anchor);
    const auto T = fortune_word;
    for (int c = 1; c <= 12; c++) {
      pic.set(0, c, T(0));
      pic.set(1, c, T(0));
      pic.set(2, c, c % 2 ? T(1) : uint16_t(T(1) | H));
    }
    for (int k = 0; k < 3; k++) {
      for (int c : {0, 2, 10, 12}) pic.set(3 + k, c, T(2 + k));
      for (int c : {1, 3, 11, 13}) pic.set(3 + k, c, T(2 + k) | H);
      for (int c : {4, 6, 8}) pic.set(3 + k, c, T(5 + k));
      for (int c : {5, 7, 9}) pic.set(3 + k, c, T(5 + k) | H);
    }
    for (int r : {0, 1}) {
      pic.set(r, 0, T(8));
      pic.set(r, 13, T(8) | H);
    }
    pic.set(2, 0, T(9));
    pic.set(2, 13, T(9) | H);
    for (int j = 0; j < 4; j++)
      for (int k = 0; k < 4; k++) {
        pic.set(10 + k, 3 + j, T(10 + 4 * j + k));
        pic.set(10 + k, 10 - j, T(10 + 4 * j + k) ^ H);
      }
    return pic;
  }
  GameFixture fx_;
};

TEST(RoomFixedPicturesLayout, BlocksSitAtTheirAddresses) {
  Asm816 water(0x0195A0);
  ASSERT_TRUE(water.assemble(kWaterCode)) << water.error();
  ASSERT_TRUE(water.finish()) << water.error();
  EXPECT_EQ(water.label("row"), 0x0195A8u);
  EXPECT_EQ(water.label("done"), 0x0195D4u);
  Asm816 fortune(0x01A095);
  ASSERT_TRUE(fortune.assemble(kFortuneCode)) << fortune.error();
  ASSERT_TRUE(fortune.finish()) << fortune.error();
  EXPECT_EQ(fortune.label("top"), 0x01A09Fu);
  EXPECT_EQ(fortune.label("band2"), 0x01A0CAu);
  EXPECT_EQ(fortune.label("middle"), 0x01A0D1u);
  EXPECT_EQ(fortune.label("sides"), 0x01A121u);
  EXPECT_EQ(fortune.label("lower"), 0x01A151u);
  EXPECT_EQ(fortune.label("done"), 0x01A195u);
}

// The water block at X = 0 fills columns 0-3 of rows 0-3 row by row, and at a
// mid-buffer offset the same block lands there; nothing else changes.
TEST_F(RoomFixedPictures, WaterBlockRowByRow) {
  for (uint16_t x : {uint16_t(0x0000), uint16_t(0x0A4C)}) {
    SCOPED_TRACE(x);
    fx_.start(kRows, kRowCount);
    set_up(fx_, x, 0x0000);
    RoomPicture pic(0x7E2000, x);
    for (int r = 0; r < 4; r++)
      for (int c = 0; c < 4; c++) pic.set(r, c, water_word(4 * r + c));
    const auto want = pic.changes(fx_, {{0x7E000E, 0x00}, {0x7E000F, 0x00}});
    fx_.call(0x0195A0, kM0X0);
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().X, x + 0x200);
    EXPECT_EQ(fx_.cpu().A, x + 0x200);
    EXPECT_EQ(fx_.cpu().Y, 0x1458);
  }
}

// The fortune-teller room lands at ($08), not at Y, and in the first buffer
// though the layer pointers address the second; the bands keep a word's flip
// bit (OR), the lower block's mirror clears it where the word has it (EOR).
TEST_F(RoomFixedPictures, FortuneTellerRoomPicture) {
  const uint16_t anchor = 0x0392;
  set_up(fx_, 0x0000, anchor);
  const RoomPicture pic = fortune_picture(anchor);
  EXPECT_EQ(pic.cells(), 36u + 42u + 6u + 32u);
  const auto want = pic.changes(fx_, {{0x7E000E, 0x00}, {0x7E000F, 0x00}});
  fx_.call(0x01A095, kM0X0);
  fx_.expect_wram_changes(want);
  // Spot checks of the flip-bit rule on words that carry it.
  EXPECT_EQ(fx_.wram16(pic.address(2, 2)), fortune_word(1));
  EXPECT_EQ(fx_.wram16(pic.address(12, 3)), fortune_word(12));
  EXPECT_EQ(fx_.wram16(pic.address(12, 10)), fortune_word(12) & ~H);
  EXPECT_EQ(fx_.cpu().X, anchor + 0x200);
  EXPECT_EQ(fx_.cpu().A, anchor + 0x200);
  EXPECT_EQ(fx_.cpu().Y, 0x2036);
}

TEST_F(RoomFixedPictures, MatchTheInterpreter) {
  struct Case {
    uint32_t entry;
    uint16_t x, anchor;
  };
  const Case cases[] = {
      {0x0195A0, 0x0000, 0}, {0x0195A0, 0x1E7A, 0}, {0x01A095, 0, 0x0000}, {0x01A095, 0, 0x0A2C}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << " " << c.x << " " << c.anchor);
    EXPECT_EQ(fx_.compare_with_interpreter(c.entry, kM0X0,
                                           [&](GameFixture &f) { set_up(f, c.x, c.anchor); }),
              "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// Other widths have no native code: the call runs the console's bytes.
TEST_F(RoomFixedPictures, OtherWidthsRunInTheInterpreter) {
  for (GameWidth w : {kM0X1, kM1X0, kM1X1}) {
    EXPECT_FALSE(fx_.has_native(0x0195A0, w));
    EXPECT_FALSE(fx_.has_native(0x01A095, w));
  }
}

}  // namespace
