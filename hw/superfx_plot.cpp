// The GSU's plot unit: PLOT collects pixels in two 8-pixel line caches and
// writes a line's bit planes to the bitmap in game RAM when it is replaced;
// RPIX writes both lines back and reads one pixel. The bitmap is a column of
// bit-planar tiles whose numbering depends on the screen height.
#include "hw/superfx_internal.h"

namespace gsu {
namespace {

constexpr uint8_t kPlanes[4] = {2, 4, 4, 8};

inline unsigned planes(const SuperFx *g) {
  return kPlanes[g->scmr & 3];
}

// The bitmap address of plane 0 of row (y & 7) of the tile holding (x, y).
uint32_t row_address(const SuperFx *g, uint8_t x, uint8_t y) {
  unsigned h = ((g->scmr >> 2) & 1) | ((g->scmr >> 4) & 2);
  if (g->por & 0x10) h = 3;
  uint32_t tile;
  switch (h) {
    case 0:
      tile = (x >> 3) * 16u + (y >> 3);
      break;
    case 1:
      tile = (x >> 3) * 20u + (y >> 3);
      break;
    case 2:
      tile = (x >> 3) * 24u + (y >> 3);
      break;
    default:
      tile = ((y & 0x80u) << 2) + ((x & 0x80u) << 1) + ((y & 0x78u) << 1) + ((x & 0x78u) >> 3);
  }
  return 0x700000u + g->scbr * 1024u + tile * planes(g) * 8u + (y & 7u) * 2u;
}

inline uint32_t plane_address(uint32_t row, unsigned i) {
  return row + (i & 1) + (i >> 1) * 16;
}

inline bool in_ram_window(uint32_t address24) {
  return address24 >= 0x700000u && address24 <= 0x71FFFFu;
}

inline uint8_t read_plane(const SuperFx *g, uint32_t address24) {
  return in_ram_window(address24) ? bus_read(g, address24) : 0;
}

bool transparent(const SuperFx *g) {
  if (g->por & 0x01) return false;
  if ((g->scmr & 3) == 3) return (g->por & 0x08) ? (g->colr & 0x0F) == 0 : g->colr == 0;
  return (g->colr & 0x0F) == 0;
}

void advance_x(SuperFx *g) {
  g->r[1].value++;
  g->r[1].modified = 1;
}

// The primary line goes to the secondary slot, writing out what was there.
void retire_primary(SuperFx *g) {
  if (g->pixel_cache[1].pending) flush_line(g, g->pixel_cache[1]);
  g->pixel_cache[1] = g->pixel_cache[0];
}

}  // namespace

void flush_line(SuperFx *g, GsuPixelLine &line) {
  const uint8_t x = uint8_t(line.offset * 8u);
  const uint8_t y = uint8_t(line.offset >> 5);
  const uint32_t row = row_address(g, x, y);
  const unsigned n = planes(g);
  for (unsigned i = 0; i < n; i++) {
    uint8_t byte = 0;
    for (unsigned p = 0; p < 8; p++) byte |= uint8_t(((line.colour[p] >> i) & 1) << p);
    const uint32_t address = plane_address(row, i);
    if (line.pending != 0xFF) {
      clock(g, access_time(g));
      byte = uint8_t((byte & line.pending) | (read_plane(g, address) & ~line.pending));
    }
    clock(g, access_time(g));
    if (in_ram_window(address)) bus_write(g, address, byte);
  }
  line.pending = 0;
}

void plot(SuperFx *g) {
  const uint8_t x = uint8_t(g->r[1].value);
  const uint8_t y = uint8_t(g->r[2].value);
  if (!transparent(g)) {
    uint8_t colour = g->colr;
    if ((g->por & 0x02) && (g->scmr & 3) != 3) {
      colour = uint8_t((((x ^ y) & 1) ? g->colr >> 4 : g->colr) & 0x0F);
    }
    GsuPixelLine &primary = g->pixel_cache[0];
    const uint16_t offset = uint16_t(y * 32u + (x >> 3));
    if (offset != primary.offset) {
      retire_primary(g);
      primary.offset = offset;
      primary.pending = 0;
    }
    const unsigned bit = 7u - (x & 7u);
    primary.colour[bit] = colour;
    primary.pending |= uint8_t(1u << bit);
    if (primary.pending == 0xFF) {
      retire_primary(g);
      primary.pending = 0;
    }
  }
  advance_x(g);
}

uint8_t read_pixel(SuperFx *g) {
  if (g->pixel_cache[1].pending) flush_line(g, g->pixel_cache[1]);
  if (g->pixel_cache[0].pending) flush_line(g, g->pixel_cache[0]);
  const uint8_t x = uint8_t(g->r[1].value);
  const uint8_t y = uint8_t(g->r[2].value);
  const uint32_t row = row_address(g, x, y);
  const unsigned n = planes(g);
  uint8_t v = 0;
  for (unsigned i = 0; i < n; i++) {
    clock(g, access_time(g));
    v |= uint8_t(((read_plane(g, plane_address(row, i)) >> (7 - (x & 7))) & 1) << i);
  }
  return v;
}

uint8_t peek_pixel(const SuperFx *g, const uint8_t *ram, uint32_t ramMask, uint8_t x, uint8_t y) {
  const uint32_t row = row_address(g, x, y);
  const unsigned n = planes(g);
  uint8_t v = 0;
  for (unsigned i = 0; i < n; i++) {
    const uint32_t address = plane_address(row, i);
    if (!ram || !in_ram_window(address)) continue;
    const uint8_t byte = ram[(address - 0x700000u) & ramMask];
    v |= uint8_t(((byte >> (7 - (x & 7))) & 1) << i);
  }
  return v;
}

void wide_plot(SuperFx *g) {
  const uint16_t x = g->r[1].value;
  const uint8_t y = uint8_t(g->r[2].value);
  if (!transparent(g) && x < g->wide_width && y < g->wide_height && g->wide_front) {
    uint8_t colour = g->colr;
    if ((g->por & 0x02) && (g->scmr & 3) != 3) {
      colour =
          (((x - g->wide_side) ^ y) & 1) ? uint8_t((g->colr >> 4) & 0x0F) : uint8_t(g->colr & 0x0F);
    }
    const size_t i = size_t(y) * g->wide_width + x;
    g->wide_front[i] = colour;
    g->wide_front_mask[i] = colour != 0;
  }
  advance_x(g);
}

uint8_t wide_read_pixel(SuperFx *g) {
  const uint16_t x = g->r[1].value;
  const uint8_t y = uint8_t(g->r[2].value);
  if (x < g->wide_width && y < g->wide_height && g->wide_front) {
    return g->wide_front[size_t(y) * g->wide_width + x];
  }
  return 0;
}

}  // namespace gsu
