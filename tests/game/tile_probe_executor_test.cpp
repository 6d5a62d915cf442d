// The tile probe executor and the reset of the tile-flag words: the attribute
// found indoors (row, column, layer), outdoors and through the item action, the
// override of $037F, the values left for the handler, and the dispatch through
// both maps checked against the interpreter for every attribute.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"
#include "support/tile_detection_code.h"

namespace {

using namespace tile_detection_code;

class TileProbeExecutor : public ::testing::Test {
 protected:
  void SetUp() override {
    install(fx_);
    install_lookup_stand_ins(fx_);
    rows_ = rows_between(0x07D798, 0x07DF19);
    fx_.start(rows_.data(), uint32_t(rows_.size()));
  }
  void restart() { fx_.start(rows_.data(), uint32_t(rows_.size())); }
  GameFixture fx_;
  std::vector<DispatchEntry> rows_;
};

// A probe at (y, column) with probe bit `bit`, data bank $07.
void probe_inputs(GameFixture &f, uint16_t y, uint16_t column, uint16_t bit) {
  f.cpu().DB = 0x07;
  f.wram16(0x7E0000, y);
  f.wram16(0x7E0002, column);
  f.wram16(0x7E000A, bit);
}

TEST_F(TileProbeExecutor, ResetClearsWordsOrBytesByAccumulatorWidth) {
  const uint16_t listed[] = {0x0C,   0x0E,   0x38,   0x58,   0x02C0, 0x5F,   0x62,   0x0320,
                             0x0341, 0x0343, 0x0348, 0x034C, 0x0357, 0x0359, 0x035B, 0x0366,
                             0x036D, 0x036F, 0x02E5, 0x02E7, 0x02EE, 0x02F6, 0x03F1};
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    restart();
    for (uint32_t a = 0x7E0000; a < 0x7E0400; ++a)
      if (a < 0x7E0100 || a >= 0x7E0200) fx_.wram8(a, 0xA5);
    fx_.cpu().DB = 0x07;
    fx_.set_width(w);
    fx_.call(0x07D798, w);
    std::vector<std::pair<uint32_t, uint8_t>> expected;
    for (uint16_t a : listed) {
      expected.push_back({0x7E0000u + a, 0x00});
      if (!(w & 2)) expected.push_back({0x7E0000u + a + 1, 0x00});
    }
    std::sort(expected.begin(), expected.end());
    fx_.expect_wram_changes(expected);
    EXPECT_EQ(fx_.cpu().m, (w >> 1) & 1);
  }
}

TEST_F(TileProbeExecutor, IndoorProbeReadsRowColumnAndLayer) {
  struct Case {
    uint16_t y, column;
    uint8_t layer;
    uint16_t offset;  // into $7F:2000
  };
  const Case cases[] = {
      {0x0000, 0x0000, 0, 0x0000}, {0x0007, 0x0001, 0, 0x0001}, {0x0008, 0x0041, 0, 0x0041},
      {0x01F8, 0x003F, 0, 0x0FFF}, {0x0010, 0x0002, 1, 0x1082}, {0x0010, 0x0002, 0x80, 0x1082},
  };
  for (const Case &c : cases) {
    restart();
    probe_inputs(fx_, c.y, c.column, 1);
    fx_.wram8(0x7E001B, 1);
    fx_.wram8(0x7E00EE, c.layer);
    fx_.wram16(0x7E0049, 0x3344);
    fx_.wram8(0x7F2000 + c.offset, 0x08);  // $DCB6: the bit into $0341
    fx_.set_width(kM1X1);
    fx_.call(0x07D9D8, kM1X1);
    std::vector<std::pair<uint32_t, uint8_t>> expected = {{0x7E0006, 0x08}, {0x7E004A, 0x00}};
    if (c.offset & 0xFF) expected.push_back({0x7E00BD, uint8_t(c.offset)});
    if (c.offset >> 8) expected.push_back({0x7E00BE, uint8_t(c.offset >> 8)});
    expected.push_back({0x7E0341, 0x01});
    fx_.expect_wram_changes(expected);
    EXPECT_EQ(fx_.wram16(0x7E0114), 0x0008);  // (the stack page is outside the diff)
    EXPECT_EQ(fx_.wram8(0x7E0049), 0x44);
    EXPECT_EQ(fx_.cpu().m, 0);
    EXPECT_EQ(fx_.cpu().x, 0);
    EXPECT_EQ(fx_.cpu().X, 0x0010);
  }
}

TEST_F(TileProbeExecutor, OverrideDispatchesAttributeZero) {
  // Indoors $00 leads to $DC54 (nothing); the offset still lands in $BD.
  probe_inputs(fx_, 0x0008, 0x0003, 2);
  fx_.wram8(0x7E001B, 1);
  fx_.wram8(0x7E037F, 1);
  fx_.wram8(0x7F2043, 0x08);
  fx_.wram16(0x7E0006, 0x1234);
  fx_.wram16(0x7E0114, 0x5678);
  fx_.set_width(kM0X0);
  fx_.call(0x07D9D8, kM0X0);
  fx_.expect_wram_changes({{0x7E0006, 0x00}, {0x7E0007, 0x00}, {0x7E00BD, 0x43}});
  EXPECT_EQ(fx_.wram16(0x7E0114), 0x0000);
  // Outdoors the same override leads to $DE5B ($0343).
  restart();
  probe_inputs(fx_, 0x0008, 0x0003, 2);
  fx_.wram8(0x7E037F, 1);
  fx_.wram8(0x7E0010, 0x08);
  fx_.wram16(0x7E0114, 0x5678);
  fx_.set_width(kM1X1);
  fx_.call(0x07D9D8, kM1X1);
  fx_.expect_wram_changes({{0x7E0343, 0x02}});
  EXPECT_EQ(fx_.wram16(0x7E0114), 0x5678);
}

TEST_F(TileProbeExecutor, ItemPathUsesTheOutdoorMapIndoors) {
  // $0B: $DC50 indoors, $DD5C through the item path.
  probe_inputs(fx_, 0, 0, 4);
  fx_.wram8(0x7E001B, 1);
  fx_.wram8(0x7E0012, 0x0B);
  fx_.set_width(kM1X1);
  fx_.call(0x07DC4A, kM1X1);
  fx_.expect_wram_changes({{0x7E0006, 0x0B}, {0x7E0076, 0x0B}, {0x7E0341, 0x40}});
}

// Every attribute through both maps and the item path, against the
// interpreter running the same instructions.
TEST_F(TileProbeExecutor, EveryAttributeMatchesTheInterpreter) {
  for (int attribute = 0; attribute < 256; ++attribute) {
    for (const uint16_t bit : {uint16_t(2), uint16_t(8)}) {
      const auto set_up = [&](GameFixture &f) {
        probe_inputs(f, 0x0040, 0x0005, bit);
        f.wram8(0x7F2205, uint8_t(attribute));
        f.wram8(0x7F2245, uint8_t(attribute ^ (bit == 2 ? 0 : 1)));  // the row below
        f.wram8(0x7E0010, uint8_t(attribute));
        f.wram8(0x7E0012, uint8_t(attribute));
        f.wram16(0x7E06E0 + uint32_t(attribute & 7) * 2, bit == 2 ? 0x8001 : 0x7FFF);
        f.wram16(0x7E00EF, 0x5A5A);
        f.wram8(0x7E02F5, bit == 8 ? 1 : 0);
        f.wram16(0x7E0FFC, bit == 8 ? 0x0100 : 0);
        f.wram16(0x7E0403, 0x7F7F);
        f.cpu().Y = 0x1357;
      };
      for (const bool indoors : {true, false}) {
        const auto at = [&](GameFixture &f) {
          set_up(f);
          f.wram8(0x7E001B, indoors ? 1 : 0);
        };
        EXPECT_EQ(fx_.compare_with_interpreter(0x07D9D8, kM1X1, at), "")
            << attribute << " " << bit << " " << indoors;
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << attribute;
      }
      EXPECT_EQ(fx_.compare_with_interpreter(0x07DC4A, kM0X1, set_up), "") << attribute;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << attribute;
    }
  }
}

TEST_F(TileProbeExecutor, ResetMatchesTheInterpreter) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    const auto set_up = [w](GameFixture &f) {
      for (uint32_t a = 0x7E0000; a < 0x7E0100; ++a) f.wram8(a, 0xA5);
      f.cpu().DB = 0x07;
      f.set_width(w);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(0x07D798, w, set_up), "") << w;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << w;
  }
}

}  // namespace
