// The overlay upload list: 4x4 blocks of the room tile maps queued as row or
// column strips with their video word addresses, at both index widths.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/overlay_list_code.h"

namespace {

using namespace overlay_list_code;

constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

TEST(OverlayListLayout, EntriesAndTableAtTheirAddresses) {
  Asm816 a(kStartList);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("next"), kNextPrep);
  EXPECT_EQ(a.label("strip"), kStrips);
  EXPECT_EQ(a.label("column"), 0x01F7C9u);
  EXPECT_EQ(a.label("advance"), 0x01F7E2u);
  // The return is the last byte before the word table at $01:F7EF.
  EXPECT_EQ(a.label("done"), 0x01F7EEu);
  EXPECT_EQ(a.pc(), 0x01F7EFu);
}

class OverlayList : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kStartList, kSource);
    fx_.start(kRows, kRowCount);
  }
  // Distinct tile words: the word at buffer offset p is $8000 | p / 2.
  static void fill_tiles(GameFixture &f, uint16_t from, uint16_t to) {
    for (uint32_t p = from; p < to; p += 2) f.wram16(0x7E2000 + p, uint16_t(0x8000 | (p >> 1)));
  }
  static uint16_t tile(uint16_t p) { return uint16_t(0x8000 | (p >> 1)); }
  // The record at list offset o: address, control word, four tile words.
  void expect_record(uint16_t o, uint16_t address, uint16_t control,
                     const std::vector<uint16_t> &tiles) {
    EXPECT_EQ(fx_.wram16(0x7E1100 + o), address) << "record at " << o;
    EXPECT_EQ(fx_.wram16(0x7E1102 + o), control) << "record at " << o;
    for (size_t k = 0; k < 4; k++)
      EXPECT_EQ(fx_.wram16(0x7E1104 + o + 2 * uint32_t(k)), tiles[k]) << "record at " << o;
  }
  GameFixture fx_;
};

// Video word address of a tile-map position, from its layer, row and column.
uint16_t video_address(uint16_t p) {
  const uint16_t c = (p >> 1) & 63, r = (p >> 7) & 63, l = (p >> 13) & 1;
  return uint16_t(l * 0x1000 + (r >= 32) * 0x800 + (c >= 32) * 0x400 + (r % 32) * 32 + c % 32);
}

TEST_F(OverlayList, BlockBecomesRowStripsOrColumnStripsAtARegionEdge) {
  struct Case {
    uint16_t pos;
    bool columns;
  };
  // Left column 28 of a region: rows; 29, 30 and 31: columns. Rows crossing
  // from 31 to 32, the second layer, and the right half of the map.
  for (const Case c : {Case{0x0038, false}, Case{0x003A, true}, Case{0x003C, true},
                       Case{0x003E, true}, Case{0x0F00, false}, Case{0x0F3A, true},
                       Case{0x2446, false}, Case{0x3DB8, false}, Case{0x1C7E, true}}) {
    SCOPED_TRACE(c.pos);
    fill_tiles(fx_, 0x0000, 0x4000);
    fx_.wram16(0x7E0008, c.pos);
    fx_.wram16(0x7E000C, 0x0024);
    fx_.call(kNextPrep, kM0X0);
    for (uint16_t k = 0; k < 4; k++) {
      const uint16_t first = uint16_t(c.pos + (c.columns ? 2 * k : 0x80 * k));
      const uint16_t step = c.columns ? 0x80 : 2;
      expect_record(uint16_t(0x24 + 12 * k), video_address(first), c.columns ? 0x0881 : 0x0880,
                    {tile(first), tile(uint16_t(first + step)), tile(uint16_t(first + 2 * step)),
                     tile(uint16_t(first + 3 * step))});
    }
    EXPECT_EQ(fx_.wram16(0x7E000C), 0x0054);
    EXPECT_EQ(fx_.cpu().Y, 0x0054);
    EXPECT_EQ(fx_.cpu().A, 0x0054);
    EXPECT_EQ(fx_.wram16(0x7E000A), 0);
    EXPECT_EQ(fx_.wram16(0x7E0008), uint16_t(c.pos + (c.columns ? 8 : 0x200)));
    // The caller writes the terminator; the list ends where it was.
    EXPECT_EQ(fx_.wram8(0x7E0018), 0);
  }
}

TEST_F(OverlayList, AddressesOfKnownPositions) {
  struct Case {
    uint16_t pos, address;
  };
  for (const Case c : {Case{0x0000, 0x0000}, Case{0x0FC0, 0x07E0}, Case{0x0040, 0x0400},
                       Case{0x1000, 0x0800}, Case{0x2000, 0x1000}, Case{0x3FFE, 0x1FFF},
                       Case{0xC000, 0x0000}}) {
    SCOPED_TRACE(c.pos);
    fx_.wram16(0x7E0008, c.pos);
    fx_.wram16(0x7E0006, 0x0880);
    fx_.wram16(0x7E000A, 1);
    fx_.cpu().Y = 0;
    fx_.call(kStrips, kM0X0);
    EXPECT_EQ(fx_.wram16(0x7E1100), c.address);
  }
}

TEST_F(OverlayList, NewListAndTwoMoreBlocksHoldTwelveRecords) {
  fill_tiles(fx_, 0x0000, 0x2000);
  fx_.wram16(0x7E000C, 0x0300);
  fx_.wram16(0x7E0008, 0x0104);
  fx_.call(kStartList, kM0X0);
  EXPECT_EQ(fx_.wram16(0x7E000C), 0x0030);
  fx_.wram16(0x7E0008, 0x0A3C);
  fx_.call(kNextPrep, kM0X0);
  fx_.wram16(0x7E0008, 0x0010);
  fx_.call(kNextPrep, kM0X0);
  EXPECT_EQ(fx_.wram16(0x7E000C), 0x0090);
  expect_record(0x00, video_address(0x0104), 0x0880,
                {tile(0x0104), tile(0x0106), tile(0x0108), tile(0x010A)});
  expect_record(0x3C, video_address(0x0A3E), 0x0881,
                {tile(0x0A3E), tile(0x0ABE), tile(0x0B3E), tile(0x0BBE)});
  expect_record(0x84, video_address(0x0190), 0x0880,
                {tile(0x0190), tile(0x0192), tile(0x0194), tile(0x0196)});
}

TEST_F(OverlayList, WatergateStripsFollowTheCallersControlWord) {
  fill_tiles(fx_, 0x0000, 0x4000);
  fx_.wram16(0x7E0008, 0x2200);
  fx_.wram16(0x7E0006, 0x0881);
  fx_.wram16(0x7E000A, 8);
  fx_.cpu().Y = 0x0018;
  fx_.call(kStrips, kM0X0);
  for (uint16_t k = 0; k < 8; k++) {
    const uint16_t p = uint16_t(0x2200 + 2 * k);
    expect_record(uint16_t(0x18 + 12 * k), video_address(p), 0x0881,
                  {tile(p), tile(uint16_t(p + 0x80)), tile(uint16_t(p + 0x100)),
                   tile(uint16_t(p + 0x180))});
  }
  EXPECT_EQ(fx_.wram16(0x7E000C), 0x0078);
  EXPECT_EQ(fx_.wram16(0x7E0008), 0x2210);
  EXPECT_EQ(fx_.cpu().X, 0x220E);
}

TEST_F(OverlayList, ByteIndexWrapsTheListAndKeepsTheLengthHighByte) {
  fill_tiles(fx_, 0x0000, 0x0200);
  fx_.wram16(0x7E000C, 0x12F4);
  fx_.wram16(0x7E0008, 0x3404);  // only the low byte $04 reaches X
  fx_.call(kNextPrep, kM0X1);
  expect_record(0xF4, video_address(0x0004), 0x0880,
                {tile(0x0004), tile(0x0006), tile(0x0008), tile(0x000A)});
  expect_record(0x00, video_address(0x0084), 0x0880,
                {tile(0x0084), tile(0x0086), tile(0x0088), tile(0x008A)});
  EXPECT_EQ(fx_.wram8(0x7E000C), 0x24);
  EXPECT_EQ(fx_.wram8(0x7E000D), 0x12);
  EXPECT_EQ(fx_.wram16(0x7E0008), 0x3604);
}

TEST_F(OverlayList, StripCountZeroWritesOneStripAndStops) {
  fill_tiles(fx_, 0x0000, 0x0200);
  fx_.wram16(0x7E0008, 0x0000);
  fx_.wram16(0x7E0006, 0x0880);
  fx_.wram16(0x7E000A, 0);
  fx_.cpu().Y = 0;
  fx_.call(kStrips, kM0X0);
  expect_record(0x00, 0x0000, 0x0880, {tile(0), tile(2), tile(4), tile(6)});
  EXPECT_EQ(fx_.wram16(0x7E000C), 0x000C);
  EXPECT_EQ(fx_.wram16(0x7E110C), 0x0000);
}

TEST_F(OverlayList, MatchesTheInterpreter) {
  struct Case {
    uint32_t pc;
    GameWidth w;
    uint16_t pos, len, count, control;
  };
  for (const Case c : {Case{kStartList, kM0X0, 0x0F3A, 0x0044, 0, 0},
                       Case{kNextPrep, kM0X0, 0x0038, 0x0030, 0, 0},
                       Case{kNextPrep, kM0X0, 0x2FBE, 0x0000, 0, 0},
                       Case{kNextPrep, kM0X1, 0x013C, 0x00F4, 0, 0},
                       Case{kStrips, kM0X0, 0x1F00, 0x0010, 8, 0x0880},
                       Case{kStrips, kM0X1, 0x00FE, 0x0030, 3, 0x0881}}) {
    SCOPED_TRACE(c.pos);
    const auto set_up = [c](GameFixture &f) {
      fill_tiles(f, 0x0000, 0x4000);
      f.wram16(0x7E0008, c.pos);
      f.wram16(0x7E000C, c.len);
      f.wram16(0x7E000A, c.count);
      f.wram16(0x7E0006, c.control);
      f.cpu().Y = c.len;
      f.cpu().X = 0x77;
    };
    EXPECT_EQ(fx_.compare_with_interpreter(c.pc, c.w, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
