// Screen-model colour tables.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>

#include "hw/color_lut.h"

namespace {

TEST(ColorLut, NamesAndKinds) {
  int k = -1;
  EXPECT_EQ(vexal_color_lut_kind_from_name("trinitron", &k), 1);
  EXPECT_EQ(k, 3);
  EXPECT_EQ(vexal_color_lut_kind_from_name("CRT", &k), 0);
  EXPECT_EQ(vexal_color_lut_kind_from_name(nullptr, &k), 0);
  EXPECT_STREQ(vexal_color_lut_kind_name(2), "Composite");
  EXPECT_STREQ(vexal_color_lut_kind_name(9), "Raw");
  EXPECT_EQ(vexal_color_lut_setup_kind(0), 0);
  EXPECT_EQ(vexal_color_lut_setup_kind(4), -1);
  EXPECT_EQ(vexal_color_lut_active(), 0);
}

TEST(ColorLut, UpperCaseEnvironmentSelectsNothing) {
  setenv("VIDIDUDURAV_SCREEN", "CRT", 1);
  EXPECT_EQ(vexal_color_lut_setup(), 0);
  setenv("VIDIDUDURAV_SCREEN", "raw", 1);
  EXPECT_EQ(vexal_color_lut_setup(), 0);
  unsetenv("VIDIDUDURAV_SCREEN");
}

TEST(ColorLut, MapWithoutTableCopies) {
  vexal_color_lut_setup_kind(0);
  const uint32_t src[2] = {0x12345678, 0xFF00FF00};
  uint32_t dst[2] = {};
  vexal_color_lut_map(src, dst, 2);
  EXPECT_EQ(memcmp(src, dst, sizeof(src)), 0);
}

TEST(ColorLut, CrtTable) {
  setenv("VIDIDUDURAV_SCREEN", "crt", 1);
  ASSERT_EQ(vexal_color_lut_setup(), 1);
  unsetenv("VIDIDUDURAV_SCREEN");
  EXPECT_EQ(vexal_color_lut_active(), 1);
  uint32_t px[3] = {0xAB000000, 0x00FFFFFF, 0x00FF0000};
  vexal_color_lut_map(px, px, 3);
  // Black lifts to the encoded black level (0.004 -> 12.92 x 0.004 x 255 + 0.5 = 13).
  EXPECT_EQ(px[0], 0xAB0D0D0Du);
  // White: gain 0.92 under the same white point stays neutral.
  EXPECT_EQ((px[1] >> 16) & 0xFF, (px[1] >> 8) & 0xFF);
  EXPECT_EQ((px[1] >> 8) & 0xFF, px[1] & 0xFF);
  EXPECT_LT(px[1] & 0xFF, 255u);
  EXPECT_GT(px[1] & 0xFF, 230u);
  // Pure red stays mostly red.
  EXPECT_GT((px[2] >> 16) & 0xFF, 200u);
  EXPECT_LT((px[2] >> 8) & 0xFF, 60u);
  vexal_color_lut_setup_kind(0);
}

}  // namespace
