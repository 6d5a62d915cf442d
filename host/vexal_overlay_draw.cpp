#include "host/vexal_overlay_draw.h"

#include <cstddef>

#include "host/font8x8.h"

namespace {

inline void put(uint32_t *px, int width, int height, int x, int y, uint32_t color) {
  if (x >= 0 && x < width && y >= 0 && y < height) px[(size_t)y * (size_t)width + x] = color;
}

// The overlay font covers codes 32 to 90; lower case maps to capitals and
// everything else to the question mark.
const uint8_t *overlay_glyph(unsigned char c) {
  if (c >= 'a' && c <= 'z') c = (unsigned char)(c - 32);
  if (c < 32 || c > 90) c = '?';
  return kFont8x8[c - kFont8x8First];
}

inline uint32_t *row_at(uint32_t *base, int pitch_bytes, int row) {
  return (uint32_t *)((unsigned char *)base + (ptrdiff_t)row * pitch_bytes);
}
inline const uint32_t *row_at(const uint32_t *base, int pitch_bytes, int row) {
  return (const uint32_t *)((const unsigned char *)base + (ptrdiff_t)row * pitch_bytes);
}

}  // namespace

void vexal_ovl_fill_rect(uint32_t *px, int width, int height, int x, int y, int w, int h,
                         uint32_t color) {
  if (!px || w <= 0 || h <= 0) return;
  // Clip in 64 bits so extreme coordinates cannot overflow.
  int64_t x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
  int64_t x1 = (int64_t)x + w, y1 = (int64_t)y + h;
  if (x1 > width) x1 = width;
  if (y1 > height) y1 = height;
  for (int64_t row = y0; row < y1; ++row) {
    uint32_t *line = px + (size_t)row * (size_t)width;
    for (int64_t col = x0; col < x1; ++col) line[col] = color;
  }
}

void vexal_ovl_stroke_rect(uint32_t *px, int width, int height, int x, int y, int w, int h,
                           uint32_t color) {
  if (!px) return;
  if (w > 0) {
    vexal_ovl_fill_rect(px, width, height, x, y, w, 1, color);
    vexal_ovl_fill_rect(px, width, height, x, (int)((int64_t)y + h - 1), w, 1, color);
  }
  if (h > 0) {
    vexal_ovl_fill_rect(px, width, height, x, y, 1, h, color);
    vexal_ovl_fill_rect(px, width, height, (int)((int64_t)x + w - 1), y, 1, h, color);
  }
}

void vexal_ovl_fill_disc(uint32_t *px, int width, int height, int cx, int cy, int r,
                         uint32_t color) {
  if (!px || r < 0) return;
  const int64_t rr = (int64_t)r * r;
  for (int64_t dy = -r; dy <= r; ++dy) {
    for (int64_t dx = -r; dx <= r; ++dx) {
      if (dx * dx + dy * dy > rr) continue;
      int64_t x = cx + dx, y = cy + dy;
      if (x >= 0 && x < width && y >= 0 && y < height)
        put(px, width, height, (int)x, (int)y, color);
    }
  }
}

void vexal_ovl_draw_char(uint32_t *px, int width, int height, int x, int y, char c, uint32_t color,
                         int scale) {
  if (!px || scale <= 0) return;
  const uint8_t *glyph = overlay_glyph((unsigned char)c);
  for (int r = 0; r < 8; ++r) {
    for (int b = 0; b < 8; ++b) {
      if (!(glyph[r] & (1u << b))) continue;
      vexal_ovl_fill_rect(px, width, height, (int)((int64_t)x + (int64_t)b * scale),
                          (int)((int64_t)y + (int64_t)r * scale), scale, scale, color);
    }
  }
}

void vexal_ovl_draw_text(uint32_t *px, int width, int height, int x, int y, const char *text,
                         uint32_t color, int scale) {
  if (!px || !text || scale <= 0) return;
  int64_t pen = x;
  for (const char *p = text; *p; ++p) {
    if (pen >= width) break;  // everything further right is clipped anyway
    vexal_ovl_draw_char(px, width, height, (int)pen, y, *p, color, scale);
    pen += (int64_t)8 * scale;
  }
}

void vexal_ovl_draw_button(uint32_t *px, int width, int height, int x, int y, char letter,
                           uint32_t color) {
  vexal_ovl_fill_disc(px, width, height, x + 9, y + 9, 9, color);
  vexal_ovl_fill_disc(px, width, height, x + 9, y + 9, 8, kVexalOvlPanelColor);
  vexal_ovl_draw_char(px, width, height, x + 5, y + 5, letter, color, 1);
}

void vexal_ovl_upscale_frame(uint32_t *dst, int dst_pitch, int dst_w, int dst_h,
                             const uint32_t *src, int src_pitch, int src_w, int src_h) {
  if (!dst || !src || dst_pitch <= 0 || dst_w <= 0 || dst_h <= 0 || src_pitch <= 0 || src_w <= 0 ||
      src_h <= 0)
    return;
  for (int i = 0; i < dst_h; ++i) {
    const uint32_t *s = row_at(src, src_pitch, (int)(((int64_t)i * src_h) / dst_h));
    uint32_t *d = row_at(dst, dst_pitch, i);
    for (int j = 0; j < dst_w; ++j) d[j] = s[((int64_t)j * src_w) / dst_w];
  }
}

void vexal_ovl_blit_panel_rect(uint32_t *dst, int dst_pitch, int dst_w, int dst_h,
                               const uint32_t *panel, int panel_w, int panel_h, int x, int y, int w,
                               int h) {
  if (!dst || !panel || dst_pitch <= 0 || dst_w <= 0 || dst_h <= 0 || panel_w <= 0 ||
      panel_h <= 0 || w <= 0 || h <= 0)
    return;
  for (int i = 0; i < h; ++i) {
    int64_t dy = (int64_t)y + i;
    if (dy < 0 || dy >= dst_h) continue;
    const uint32_t *prow = panel + (size_t)(((int64_t)i * panel_h) / h) * (size_t)panel_w;
    uint32_t *d = row_at(dst, dst_pitch, (int)dy);
    for (int k = 0; k < w; ++k) {
      int64_t dx = (int64_t)x + k;
      if (dx < 0 || dx >= dst_w) continue;
      uint32_t p = prow[((int64_t)k * panel_w) / w];
      uint32_t a = p >> 24;
      if (a == 0) continue;
      if (a == 255) {
        d[dx] = p;
        continue;
      }
      uint32_t q = d[dx], out = 0xff000000u;
      for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t pc = (p >> shift) & 0xff, qc = (q >> shift) & 0xff;
        out |= ((pc * a + qc * (255 - a)) / 255) << shift;
      }
      d[dx] = out;
    }
  }
}

void vexal_ovl_blit_panel(uint32_t *dst, int dst_pitch, int dst_w, int dst_h, const uint32_t *panel,
                          int panel_w, int panel_h) {
  if (dst_w <= 0 || dst_h <= 0 || panel_w <= 0 || panel_h <= 0) return;
  const int64_t W = dst_w, H = dst_h, PW = panel_w, PH = panel_h;
  int64_t w, h, y;
  if (PH * W < PW * H) {
    w = W;
    h = (PH * W) / PW;
  } else {
    w = (PW * H) / PH;
    h = (PH * w) / PW;
  }
  if (h > H) {
    h = H;
    w = (PW * H) / PH;
    y = 0;
  } else {
    y = (H - h) / 2;
  }
  int64_t x = (W - w) / 2;
  vexal_ovl_blit_panel_rect(dst, dst_pitch, dst_w, dst_h, panel, panel_w, panel_h, (int)x, (int)y,
                            (int)w, (int)h);
}
