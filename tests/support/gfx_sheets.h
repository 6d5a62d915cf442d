// Test helpers for the graphics loaders: 3bpp and 4bpp tiles with known pixels,
// compressed sheets made of literal commands, and the sheet address table.
#pragma once
#include <cstdint>
#include <vector>

#include "support/rom_image.h"

namespace gfx_test {

using Bytes = std::vector<uint8_t>;

// A 3bpp tile whose pixel (r, c) has colour (r + c + seed) & 7: every row holds
// all eight colours, and every pixel position sees all eight across the rows.
inline Bytes tile3(int seed) {
  Bytes t(24, 0);
  for (int r = 0; r < 8; r++)
    for (int c = 0; c < 8; c++) {
      const int colour = (r + c + seed) & 7;
      const uint8_t bit = uint8_t(0x80 >> c);
      if (colour & 1) t[2 * r] |= bit;
      if (colour & 2) t[2 * r + 1] |= bit;
      if (colour & 4) t[16 + r] |= bit;
    }
  // Distinguish seeds beyond 8 in plane 0 of row 0's unused pattern: flip by seed.
  t[0] ^= uint8_t(seed >> 3);
  return t;
}

// The console's 4bpp tile for the pixels of tile3(seed): colour n, or n + 8 for a
// visible pixel under the high-half rule. Derived from the 3bpp bytes pixel by
// pixel.
inline Bytes tile4_of(const Bytes &t3, bool high) {
  Bytes t(32, 0);
  for (int r = 0; r < 8; r++)
    for (int c = 0; c < 8; c++) {
      const uint8_t bit = uint8_t(0x80 >> c);
      int colour = ((t3[2 * r] & bit) ? 1 : 0) | ((t3[2 * r + 1] & bit) ? 2 : 0) |
                   ((t3[16 + r] & bit) ? 4 : 0);
      if (high && colour) colour += 8;
      for (int plane = 0; plane < 4; plane++)
        if (colour & (1 << plane)) t[(plane >> 1) * 16 + 2 * r + (plane & 1)] |= bit;
    }
  return t;
}
inline Bytes tile4(int seed, bool high) {
  return tile4_of(tile3(seed), high);
}

// `count` tiles tile3(seed0), tile3(seed0 + 1), ... back to back.
inline Bytes tiles3(int count, int seed0) {
  Bytes out;
  for (int i = 0; i < count; i++) {
    const Bytes t = tile3(seed0 + i);
    out.insert(out.end(), t.begin(), t.end());
  }
  return out;
}

// A compressed stream that reproduces `raw` with long literal commands.
inline Bytes literal_stream(const Bytes &raw) {
  Bytes out;
  for (size_t at = 0; at < raw.size();) {
    const size_t n = raw.size() - at < 1024 ? raw.size() - at : 1024;
    out.push_back(uint8_t(0xE0 | ((n - 1) >> 8)));
    out.push_back(uint8_t(n - 1));
    out.insert(out.end(), raw.begin() + long(at), raw.begin() + long(at + n));
    at += n;
  }
  out.push_back(0xFF);
  return out;
}

// Entry `entry` of the sheet address table (background sheet n = entry n, sprite
// sheet n = entry $73 + n) points at addr24.
inline void put_sheet_entry(RomImage &rom, int entry, uint32_t addr24) {
  rom.put8(0x00CF80 + entry, uint8_t(addr24 >> 16));
  rom.put8(0x00D05F + entry, uint8_t(addr24 >> 8));
  rom.put8(0x00D13E + entry, uint8_t(addr24));
}
// Stores the compressed form of `raw` at addr24 and points the entry at it.
inline void put_sheet(RomImage &rom, int entry, uint32_t addr24, const Bytes &raw) {
  put_sheet_entry(rom, entry, addr24);
  rom.put_bytes(addr24, literal_stream(raw));
}
inline void put_sprite_sheet(RomImage &rom, int sheet, uint32_t addr24, const Bytes &raw) {
  put_sheet(rom, 0x73 + sheet, addr24, raw);
}

}  // namespace gfx_test
