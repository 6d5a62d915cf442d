// Little-endian loads and the range test shared by the binary readers.
#include "mods/le_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace VididUdurav {
namespace {

TEST(LeBytes, LoadsAssembleLowByteFirst) {
  const uint8_t b[4] = {0x78, 0x56, 0x34, 0xF2};
  EXPECT_EQ(load_le16(b), 0x5678u);
  EXPECT_EQ(load_le32(b), 0xF2345678u);
  EXPECT_EQ(load_le_i32(b), int32_t(0xF2345678u));
  const uint8_t one[4] = {0x00, 0x00, 0x80, 0x3F};  // 1.0f
  EXPECT_EQ(load_le_f32(one), 1.0f);
}

TEST(LeBytes, StoresWriteLowByteFirstAndLoadBack) {
  uint8_t b[4] = {};
  store_le32(b, 0xF2345678u);
  EXPECT_EQ(b[0], 0x78);
  EXPECT_EQ(b[3], 0xF2);
  store_le_f32(b, -2.5f);
  EXPECT_EQ(load_le_f32(b), -2.5f);
  EXPECT_EQ(b[3], 0xC0);  // sign and top exponent bits in the last byte
}

TEST(LeBytes, RangeFitsNeverWraps) {
  struct Case {
    uint64_t offset, length, size;
    bool fits;
  };
  const Case cases[] = {
      {0, 0, 0, true},
      {0, 10, 10, true},
      {10, 0, 10, true},
      {9, 2, 10, false},
      {11, 0, 10, false},
      {4, 6, 10, true},
      {1, UINT64_MAX, 10, false},
      {UINT64_MAX, 2, 10, false},
      {2, UINT64_MAX - 1, UINT64_MAX, false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(range_fits(c.offset, c.length, c.size), c.fits)
        << c.offset << "+" << c.length << " in " << c.size;
}

}  // namespace
}  // namespace VididUdurav
