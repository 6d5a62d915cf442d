// Bit-plane decoding shared by the tile drawers: a plane byte expands to one
// bit in each of eight 4-bit lanes, lane i holding pixel i (0 = leftmost).
#pragma once
#include <cstdint>

struct PpuPlaneTable {
  uint32_t lanes[2][256];  // [0] normal, [1] horizontally flipped
};

constexpr PpuPlaneTable ppuMakePlaneTable() {
  PpuPlaneTable t{};
  for (int b = 0; b < 256; b++)
    for (int i = 0; i < 8; i++) {
      if ((b >> (7 - i)) & 1) t.lanes[0][b] |= 1u << (4 * i);
      if ((b >> i) & 1) t.lanes[1][b] |= 1u << (4 * i);
    }
  return t;
}

inline constexpr PpuPlaneTable kPpuPlaneTable = ppuMakePlaneTable();

// Up to four planes (two words, 8 words apart) packed into eight nibbles.
inline uint32_t ppuPackPlanes(uint16_t w01, uint16_t w23, bool hflip) {
  const uint32_t *t = kPpuPlaneTable.lanes[hflip ? 1 : 0];
  return t[w01 & 0xFF] | (t[w01 >> 8] << 1) | (t[w23 & 0xFF] << 2) | (t[w23 >> 8] << 3);
}
