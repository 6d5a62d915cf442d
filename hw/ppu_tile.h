// Bit-plane decoding shared by the tile drawers: a plane byte expands to one
// bit in each of eight 4-bit lanes, lane i holding pixel i (0 = leftmost).
#pragma once
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Writes up to eight nibble-coded pixels (lane 0 first) as base + colour where
// the colour is opaque and, with RankTest, the entry below ranks lower than
// base. Tile data is noise to a branch predictor, so the choice is made by
// selection: a full row at once with SSE2, lane by lane otherwise (same result).
template <bool RankTest>
inline void ppuWriteLanes(uint16_t *dst, uint32_t lanes, int n, uint16_t base) {
#if defined(__SSE2__)
  if (n == 8) {
    // Nibble i moved to the top of 16-bit lane i by a per-lane multiply, then
    // down to the bottom; unsigned compare by flipping the sign bits.
    const int16_t lo = static_cast<int16_t>(lanes), hi = static_cast<int16_t>(lanes >> 16);
    const __m128i halves = _mm_set_epi16(hi, hi, hi, hi, lo, lo, lo, lo);
    const __m128i shifts = _mm_set_epi16(1, 16, 256, 4096, 1, 16, 256, 4096);
    const __m128i c = _mm_srli_epi16(_mm_mullo_epi16(halves, shifts), 12);
    const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i *>(dst));
    const __m128i b = _mm_set1_epi16(static_cast<int16_t>(base));
    const __m128i zero = _mm_setzero_si128();
    __m128i take = _mm_cmpeq_epi16(_mm_cmpeq_epi16(c, zero), zero);
    if (RankTest) {
      const __m128i sign = _mm_set1_epi16(static_cast<int16_t>(0x8000));
      take = _mm_and_si128(take, _mm_cmplt_epi16(_mm_xor_si128(old, sign), _mm_xor_si128(b, sign)));
    }
    const __m128i v = _mm_add_epi16(b, c);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(dst),
                     _mm_or_si128(_mm_and_si128(take, v), _mm_andnot_si128(take, old)));
    return;
  }
#endif
  for (int i = 0; i < n; i++) {
    const uint16_t c = static_cast<uint16_t>((lanes >> (4 * i)) & 15);
    const uint16_t old = dst[i];
    const bool take = c != 0 && (!RankTest || old < base);
    dst[i] = take ? static_cast<uint16_t>(base + c) : old;
  }
}
