// Overworld map uploads: the scroll list, the 64-block tilemap in one or two
// requests, and the two Mode 7 maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "hw/ppu.h"
#include "runtime/revoze_toolkit.h"
#include "support/game_fixture.h"

namespace {

class MapUploads : public ::testing::Test {
 protected:
  void SetUp() override {
    // Light-world map: byte = quadrant * 64 + row, for recognisable rows.
    for (int q = 0; q < 4; q++)
      for (int r = 0; r < 32; r++)
        for (int c = 0; c < 32; c++)
          fx_.rom().put8(uint32_t(0x0AC727 + 1024 * q + 32 * r + c), uint8_t(q * 64 + r));
    const uint16_t quadrants[4] = {0x0000, 0x0020, 0x1000, 0x1020};
    for (int q = 0; q < 4; q++) fx_.rom().put16(uint32_t(0x008E4C + 2 * q), quadrants[q]);
    fx_.start();
    fill_vram(0xEEEE);
  }
  void fill_vram(uint16_t v) { std::fill(g_ppu->vram, g_ppu->vram + 0x8000, v); }
  std::vector<uint16_t> vram_copy() const { return {g_ppu->vram, g_ppu->vram + 0x8000}; }
  GameFixture fx_;
};

TEST_F(MapUploads, ScrollListHorizontalAndVertical) {
  struct Case {
    uint16_t header;
    uint16_t step;  // VRAM words between consecutive data words
  } cases[] = {{0x0040, 1}, {0x4040, 1}, {0x8040, 32}};
  for (const auto &c : cases) {
    for (GameWidth w : {kM1X0, kM1X1}) {
      fill_vram(0xEEEE);
      fx_.wram16(0x7E1100, c.header);
      // Two entries of 64 bytes, then the terminator.
      for (int e = 0; e < 2; e++) {
        const uint32_t at = 0x7E1102 + uint32_t(e * 66);
        fx_.wram16(at, uint16_t(0x2000 + e * 0x800));
        for (int k = 0; k < 32; k++) fx_.wram16(at + 2 + 2 * k, uint16_t(0x100 * e + k + 1));
      }
      fx_.wram16(0x7E1102 + 132, 0xFFFF);
      fx_.wram8(0x7E0710, 1);
      fx_.call(0x008D13, w);
      for (int e = 0; e < 2; e++) {
        EXPECT_EQ(fx_.vram(uint16_t(0x2000 + e * 0x800)), 0x100 * e + 1);
        EXPECT_EQ(fx_.vram(uint16_t(0x2000 + e * 0x800 + 31 * c.step)), 0x100 * e + 32);
      }
      EXPECT_EQ(fx_.vram(uint16_t(0x2000 + 32 * c.step)), 0xEEEE);
      EXPECT_EQ(fx_.wram8(0x7E0710), 0);
      EXPECT_EQ(g_cpu.x, 1);
    }
  }
}

TEST_F(MapUploads, FirstEntryIsAlwaysSent) {
  fx_.wram16(0x7E1100, 0x0002);
  fx_.wram_bytes(0x7E1102, {0x00, 0x30, 0x34, 0x12, 0xFF, 0xFF});
  fx_.call(0x008D13, kM1X1);
  EXPECT_EQ(fx_.vram(0x3000), 0x1234);
  fx_.wram_bytes(0x7E1102, {0xFF, 0xFF, 0x78, 0x56, 0xFF, 0xFF});
  fx_.call(0x008D13, kM1X1);
  EXPECT_EQ(fx_.vram(0x7FFF), 0x5678);
}

// Index 13 and then index 12 leave VRAM as one request of index 4 does.
TEST_F(MapUploads, HalvesMakeTheWhole) {
  for (uint32_t b = 0; b < 0x2000; b += 2) fx_.wram16(0x7F2000 + b, uint16_t(0x4000 + b / 2));
  for (int i = 0; i < 64; i++) fx_.wram16(0x7F4000 + 2 * uint32_t(i), uint16_t(0x6000 + 0x40 * i));
  fx_.wram8(0x7E0710, 1);
  fx_.call(0x008D62, kM1X1);
  const auto whole = vram_copy();
  EXPECT_EQ(fx_.vram(0x6000), 0x4000);
  EXPECT_EQ(fx_.vram(0x6FFF), 0x4FFF);
  EXPECT_EQ(fx_.wram8(0x7E0710), 0);
  EXPECT_EQ(g_cpu.m, 1);
  EXPECT_EQ(g_cpu.x, 1);

  fill_vram(0xEEEE);
  fx_.call(0x008D7C, kM1X1);
  EXPECT_EQ(fx_.vram(0x67FF), 0x47FF);
  EXPECT_EQ(fx_.vram(0x6800), 0xEEEE);
  fx_.call(0x008D96, kM1X1);
  EXPECT_TRUE(vram_copy() == whole);
  EXPECT_FALSE(fx_.has_native(0x008D7C, kM1X0));
}

TEST_F(MapUploads, LightWorldMapFromTheRom) {
  fx_.call(0x008E54, kM1X1);
  const uint16_t quadrants[4] = {0x0000, 0x0020, 0x1000, 0x1020};
  for (int q = 0; q < 4; q++) {
    for (int r : {0, 31}) {
      const uint16_t at = uint16_t(quadrants[q] + 128 * r);
      EXPECT_EQ(fx_.vram(at), 0xEE00 | (q * 64 + r)) << q << " " << r;
      EXPECT_EQ(fx_.vram(uint16_t(at + 31)), 0xEE00 | (q * 64 + r));
    }
  }
  EXPECT_EQ(fx_.vram(0x0040), 0xEEEE);
  EXPECT_EQ(g_cpu.m, 1);
}

TEST_F(MapUploads, DarkWorldMapOnlyTheLowBytes) {
  for (GameWidth w : {kM0X1, kM1X1}) {
    fill_vram(0xEEEE);
    for (uint32_t b = 0; b < 0x400; b++) fx_.wram8(0x7E1000 + b, uint8_t(b / 32));
    fx_.call(0x008FF3, w);
    EXPECT_EQ(fx_.vram(0x0810), 0xEE00);
    EXPECT_EQ(fx_.vram(0x082F), 0xEE00);
    EXPECT_EQ(fx_.vram(0x0830), 0xEEEE);
    EXPECT_EQ(fx_.vram(0x080F), 0xEEEE);
    EXPECT_EQ(fx_.vram(0x0890), 0xEE01);
    EXPECT_EQ(fx_.vram(0x17AF), 0xEE1F);
    EXPECT_EQ(g_cpu.m, 1);
  }
}

}  // namespace
