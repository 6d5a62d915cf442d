// Single 16x16 tile replacement: one tile object's replacement words into the
// tile map, its four attribute bytes from the default attribute of the
// bottom-right character, and four one-tile stripe records.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/interactive_tiles_fixture.h"

namespace {

using namespace interactive_tiles_code;

class SingleTileReplacement : public InteractiveTiles {
 protected:
  static void slot(GameFixture &f, uint16_t s, uint16_t pos, uint16_t tl, uint16_t bl,
                   uint16_t tr, uint16_t br) {
    f.wram16(0x7E0540 + s, pos);
    f.wram16(0x7E0560 + s, tl);
    f.wram16(0x7E0580 + s, bl);
    f.wram16(0x7E05A0 + s, tr);
    f.wram16(0x7E05C0 + s, br);
  }
  void expect_record(uint32_t at, uint16_t address_swapped, uint16_t tile) {
    EXPECT_EQ(fx_.wram16(at), address_swapped) << std::hex << at;
    EXPECT_EQ(fx_.wram16(at + 2), 0x0100) << std::hex << at;
    EXPECT_EQ(fx_.wram16(at + 4), tile) << std::hex << at;
  }
};

TEST_F(SingleTileReplacement, BlockRecordsAndAttributes) {
  // Position $1234 with flag bits 14 and 15: row 36, column 26.
  slot(fx_, 0x06, 0xD234, 0x1111, 0x2222, 0x3333, 0x59D9);
  fx_.wram8(0x7E0000 + 0xFE00 + 0x1D9, 0x4B);
  fx_.wram16(0x7E1000, 0x0018);
  fx_.cpu().Y = 0x06;
  fx_.call(kSingle16x16, kM0X0);
  EXPECT_EQ(fx_.wram16(0x7E3234), 0x1111);
  EXPECT_EQ(fx_.wram16(0x7E32B4), 0x2222);
  EXPECT_EQ(fx_.wram16(0x7E3236), 0x3333);
  EXPECT_EQ(fx_.wram16(0x7E32B6), 0x59D9);
  for (uint32_t a : {0x7F291A, 0x7F291B, 0x7F295A, 0x7F295B}) EXPECT_EQ(fx_.wram8(a), 0x4B);
  // Video words: row 36 -> $800 + 4 x 32, column 26; high byte first.
  expect_record(0x7E101A, 0x9A08, 0x1111);
  expect_record(0x7E1020, 0xBA08, 0x2222);
  expect_record(0x7E1026, 0x9B08, 0x3333);
  expect_record(0x7E102C, 0xBB08, 0x59D9);
  EXPECT_EQ(fx_.wram16(0x7E1032), 0xFFFF);
  EXPECT_EQ(fx_.wram16(0x7E1000), 0x0030);
  EXPECT_EQ(fx_.wram8(0x7E0014), 1);
  EXPECT_EQ(fx_.cpu().Y, 0x06);
  EXPECT_EQ(fx_.cpu().X, 0x0018);
}

TEST_F(SingleTileReplacement, CharactersAboveTwoHundredReadOnIntoBank7F) {
  slot(fx_, 0, 0x0100, 0, 0, 0, 0x2345);
  fx_.wram8(0x7F0145, 0x61);
  fx_.cpu().Y = 0;
  fx_.call(kSingle16x16, kM0X0);
  EXPECT_EQ(fx_.wram8(0x7F2080), 0x61);
}

TEST_F(SingleTileReplacement, TwoCallsChainTheirRecords) {
  slot(fx_, 0x00, 0x0100, 1, 2, 3, 4);
  slot(fx_, 0x02, 0x0200, 5, 6, 7, 8);
  fx_.cpu().Y = 0;
  fx_.call(kSingle16x16, kM0X0);
  fx_.cpu().Y = 2;
  fx_.call(kSingle16x16, kM0X0);
  EXPECT_EQ(fx_.wram16(0x7E1000), 0x0030);
  EXPECT_EQ(fx_.wram16(0x7E1006), 1);
  EXPECT_EQ(fx_.wram16(0x7E101E), 5);  // the second group overwrote the first $FFFF
  EXPECT_EQ(fx_.wram16(0x7E1032), 0xFFFF);
}

TEST_F(SingleTileReplacement, ByteIndexKeepsTheLowBytes) {
  slot(fx_, 0x04, 0x1234, 0x1111, 0x2222, 0x3333, 0x0044);
  fx_.wram8(0x7EFE44, 0x27);
  fx_.wram16(0x7E1000, 0x0030);
  fx_.set_width(kM0X1);
  fx_.cpu().Y = 0x04;
  fx_.call(kSingle16x16, kM0X1);
  EXPECT_EQ(fx_.wram16(0x7E1036), 0x1111);  // records at $1032
  EXPECT_EQ(fx_.wram16(0x7E2034), 0x1111);
  EXPECT_EQ(fx_.wram16(0x7E20B4), 0x2222);
  EXPECT_EQ(fx_.wram16(0x7E2036), 0x3333);
  EXPECT_EQ(fx_.wram16(0x7E20B6), 0x0044);
  EXPECT_EQ(fx_.wram8(0x7F201A), 0x27);  // halved position's low byte
  EXPECT_EQ(fx_.wram16(0x7E1000), 0x0048);
  EXPECT_EQ(fx_.cpu().x, 0);
}

TEST_F(SingleTileReplacement, MatchesTheInterpreter) {
  for (const GameWidth w : {kM0X0, kM0X1})
    for (const uint16_t pos : {0x0000, 0x0FBE, 0x2F40, 0x7C7E}) {
      SCOPED_TRACE(testing::Message() << w << " " << pos);
      expect_same_as_interpreter(kSingle16x16, w, [=](GameFixture &f) {
        slot(f, 0x1E, pos, 0x1234, 0x5678, 0x9ABC, 0x03F1);
        f.wram8(0x7EFFF1, 0x55);
        f.wram16(0x7E1000, 0x0006);
        f.set_width(w);
        f.cpu().Y = 0x1E;
      });
    }
}

}  // namespace
