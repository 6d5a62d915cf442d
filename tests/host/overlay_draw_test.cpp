#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/vexal_overlay_draw.h"

namespace {

constexpr uint32_t kBg = 0xff000000u;
constexpr uint32_t kInk = 0xffabcdefu;

struct Canvas {
  int w, h;
  std::vector<uint32_t> px;
  Canvas(int w_, int h_, uint32_t fill = kBg) : w(w_), h(h_), px((size_t)w_ * h_, fill) {}
  uint32_t at(int x, int y) const { return px[(size_t)y * w + x]; }
  // Counts pixels of a colour inside [x0,x1) x [y0,y1).
  int count(uint32_t c, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) const {
    if (x1 < 0) x1 = w;
    if (y1 < 0) y1 = h;
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += at(x, y) == c;
    return n;
  }
};

// The 8x8 rows of a glyph as drawn at scale 1 (bit 0 = leftmost pixel).
std::vector<uint8_t> rows_drawn(const Canvas &c, int x, int y) {
  std::vector<uint8_t> rows(8, 0);
  for (int r = 0; r < 8; ++r)
    for (int b = 0; b < 8; ++b)
      if (c.at(x + b, y + r) == kInk) rows[r] |= (uint8_t)(1u << b);
  return rows;
}

TEST(OverlayDraw, FillRectClipsToSurface) {
  Canvas c(8, 6);
  vexal_ovl_fill_rect(c.px.data(), c.w, c.h, -3, 1, 5, 2, kInk);  // columns 0-1 visible
  EXPECT_EQ(c.count(kInk), 4);
  EXPECT_EQ(c.at(0, 1), kInk);
  EXPECT_EQ(c.at(1, 2), kInk);
  EXPECT_EQ(c.at(2, 1), kBg);
  vexal_ovl_fill_rect(c.px.data(), c.w, c.h, 8, 0, 4, 4, kInk);   // wholly right
  vexal_ovl_fill_rect(c.px.data(), c.w, c.h, 0, -9, 4, 4, kInk);  // wholly above
  vexal_ovl_fill_rect(c.px.data(), c.w, c.h, 0, 0, 0, 4, kInk);   // empty
  EXPECT_EQ(c.count(kInk), 4);
  // A rectangle larger than the surface on all sides fills exactly the surface.
  std::vector<uint32_t> guarded(8 * 6 + 16, 0x12345678u);
  vexal_ovl_fill_rect(guarded.data() + 8, 8, 6, -100, -100, 1000, 1000, kInk);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(guarded[i], 0x12345678u);
  for (int i = 8 + 48; i < (int)guarded.size(); ++i) EXPECT_EQ(guarded[i], 0x12345678u);
}

TEST(OverlayDraw, StrokeRectOutlinesAndDegenerateSizes) {
  Canvas c(10, 10);
  vexal_ovl_stroke_rect(c.px.data(), c.w, c.h, 1, 2, 5, 4, kInk);
  EXPECT_EQ(c.count(kInk), 2 * 5 + 2 * 2);  // 14 border pixels of a 5x4 box
  EXPECT_EQ(c.at(1, 2), kInk);
  EXPECT_EQ(c.at(5, 5), kInk);
  EXPECT_EQ(c.at(3, 3), kBg);  // inside stays
  Canvas row(10, 10);
  vexal_ovl_stroke_rect(row.px.data(), 10, 10, 2, 4, 6, 1, kInk);
  EXPECT_EQ(row.count(kInk), 6);
  EXPECT_EQ(row.count(kInk, 0, 4, 10, 5), 6);
  Canvas col(10, 10);
  vexal_ovl_stroke_rect(col.px.data(), 10, 10, 7, 1, 1, 5, kInk);
  EXPECT_EQ(col.count(kInk), 5);
  EXPECT_EQ(col.count(kInk, 7, 0, 8, 10), 5);
}

TEST(OverlayDraw, DiscRadii) {
  Canvas c(21, 21);
  vexal_ovl_fill_disc(c.px.data(), c.w, c.h, 10, 10, 0, kInk);
  EXPECT_EQ(c.count(kInk), 1);
  vexal_ovl_fill_disc(c.px.data(), c.w, c.h, 10, 10, -1, 0xff00ff00u);
  EXPECT_EQ(c.count(0xff00ff00u), 0);
  Canvas d(21, 21);
  vexal_ovl_fill_disc(d.px.data(), d.w, d.h, 10, 10, 2, kInk);
  // dx^2 + dy^2 <= 4: 13 lattice points.
  EXPECT_EQ(d.count(kInk), 13);
  EXPECT_EQ(d.at(12, 10), kInk);
  EXPECT_EQ(d.at(12, 11), kBg);  // 4 + 1 > 4
  // Clipped at the corner: one quarter plus the two half axes.
  Canvas e(5, 5);
  vexal_ovl_fill_disc(e.px.data(), 5, 5, 0, 0, 2, kInk);
  EXPECT_EQ(e.count(kInk), 6);  // (0,0) (1,0) (2,0) (0,1) (1,1) (0,2)
}

TEST(OverlayDraw, GlyphsMatchTheFontAndFallBack) {
  Canvas c(64, 8);
  vexal_ovl_draw_text(c.px.data(), c.w, c.h, 0, 0, "A0a~", kInk, 1);
  EXPECT_EQ(rows_drawn(c, 0, 0),
            (std::vector<uint8_t>{0x0C, 0x1E, 0x33, 0x33, 0x3F, 0x33, 0x33, 0}));
  EXPECT_EQ(rows_drawn(c, 8, 0),
            (std::vector<uint8_t>{0x3E, 0x63, 0x73, 0x7B, 0x6F, 0x67, 0x3E, 0}));
  EXPECT_EQ(rows_drawn(c, 16, 0), rows_drawn(c, 0, 0));  // lower case as capital
  Canvas q(8, 8);
  vexal_ovl_draw_char(q.px.data(), 8, 8, 0, 0, '?', kInk, 1);
  EXPECT_EQ(rows_drawn(c, 24, 0), rows_drawn(q, 0, 0));  // tilde as question mark
  Canvas lf(8, 8);
  vexal_ovl_draw_text(lf.px.data(), 8, 8, 0, 0, "\n", kInk, 1);
  EXPECT_EQ(rows_drawn(lf, 0, 0), rows_drawn(q, 0, 0));
  Canvas hi(8, 8);
  vexal_ovl_draw_char(hi.px.data(), 8, 8, 0, 0, (char)0xC3, kInk, 1);
  EXPECT_EQ(rows_drawn(hi, 0, 0), rows_drawn(q, 0, 0));
}

TEST(OverlayDraw, TextScaleAndTransparency) {
  Canvas one(8, 8, 0xff111111u);
  vexal_ovl_draw_char(one.px.data(), 8, 8, 0, 0, 'A', kInk, 1);
  Canvas two(40, 16, 0xff111111u);
  vexal_ovl_draw_text(two.px.data(), 40, 16, 0, 0, "AA", kInk, 2);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x)
      EXPECT_EQ(two.at(x, y), one.at((x % 16) / 2, y / 2)) << x << "," << y;
  EXPECT_EQ(two.count(kInk, 32, 0, 40, 16), 0);
  Canvas none(8, 8);
  vexal_ovl_draw_text(none.px.data(), 8, 8, 0, 0, nullptr, kInk, 1);
  vexal_ovl_draw_char(none.px.data(), 8, 8, 0, 0, 'A', kInk, 0);
  EXPECT_EQ(none.count(kInk), 0);
  // Partly off the left edge: only the visible columns.
  Canvas clip(4, 8);
  vexal_ovl_draw_char(clip.px.data(), 4, 8, -4, 0, 'A', kInk, 1);
  EXPECT_EQ(clip.at(0, 2), kInk);  // bit 4 of row 2 (0x33 = bits 0,1,4,5)
  EXPECT_EQ(clip.at(1, 2), kInk);
  EXPECT_EQ(clip.at(2, 2), kBg);
}

TEST(OverlayDraw, ButtonIconRingAndLetter) {
  Canvas c(25, 25, 0xff000000u);
  vexal_ovl_draw_button(c.px.data(), c.w, c.h, 3, 3, 'B', kVexalOvlButtonB);
  const int cx = 12, cy = 12;
  for (int y = 0; y < c.h; ++y) {
    for (int x = 0; x < c.w; ++x) {
      int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      uint32_t p = c.at(x, y);
      if (d2 > 81) {
        EXPECT_EQ(p, 0xff000000u) << x << "," << y;
      } else if (d2 > 64) {
        EXPECT_EQ(p, kVexalOvlButtonB) << x << "," << y;
      } else {
        EXPECT_TRUE(p == kVexalOvlPanelColor || p == kVexalOvlButtonB) << x << "," << y;
      }
    }
  }
  // The glyph of B sits at (x + 5, y + 5): top row 0x3F.
  for (int b = 0; b < 8; ++b)
    EXPECT_EQ(c.at(8 + b, 8), b < 6 ? kVexalOvlButtonB : kVexalOvlPanelColor) << b;
}

TEST(OverlayDraw, UpscaleNearestNeighbour) {
  const uint32_t src[2 * 3] = {1, 2, 3, 4, 5, 6};  // 3 wide, 2 high
  std::vector<uint32_t> dst(8 * 4 + 2, 0);         // pitch 8 pixels, width 6
  vexal_ovl_upscale_frame(dst.data(), 8 * 4, 6, 4, src, 3 * 4, 3, 2);
  const uint32_t want[4][6] = {
      {1, 1, 2, 2, 3, 3}, {1, 1, 2, 2, 3, 3}, {4, 4, 5, 5, 6, 6}, {4, 4, 5, 5, 6, 6}};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(dst[y * 8 + x], want[y][x]);
    EXPECT_EQ(dst[y * 8 + 6], 0u);  // pitch padding untouched
  }
  vexal_ovl_upscale_frame(nullptr, 32, 6, 4, src, 12, 3, 2);  // no crash
}

TEST(OverlayDraw, PanelBlendRules) {
  std::vector<uint32_t> dst(4 * 2, 0xff204060u);
  const uint32_t panel[4] = {0x00ffffffu, 0xff112233u, 0x80ffffffu, 0x80000000u};
  vexal_ovl_blit_panel_rect(dst.data(), 4 * 4, 4, 2, panel, 4, 1, 0, 0, 4, 1);
  EXPECT_EQ(dst[0], 0xff204060u);  // alpha 0 leaves the destination
  EXPECT_EQ(dst[1], 0xff112233u);  // alpha 255 copies
  // alpha 128: (255*128 + c*127) / 255 rounded down.
  auto mix = [](uint32_t p, uint32_t q) { return (p * 128 + q * 127) / 255; };
  EXPECT_EQ(dst[2], 0xff000000u | mix(255, 0x20) << 16 | mix(255, 0x40) << 8 | mix(255, 0x60));
  EXPECT_EQ(dst[3], 0xff000000u | mix(0, 0x20) << 16 | mix(0, 0x40) << 8 | mix(0, 0x60));
  EXPECT_EQ(dst[4], 0xff204060u);  // second row untouched
}

TEST(OverlayDraw, PanelBlitScalesAndClips) {
  const uint32_t panel[4] = {0xff000001u, 0xff000002u, 0xff000003u, 0xff000004u};  // 2x2
  Canvas c(5, 5, 0xff000000u);
  vexal_ovl_blit_panel_rect(c.px.data(), 5 * 4, 5, 5, panel, 2, 2, 3, -1, 4, 4);
  // Output row 0 (panel row 0) is above the surface; rows 1-3 land on y 0-2.
  EXPECT_EQ(c.at(3, 0), 0xff000001u);  // i=1 -> panel row 0, k=0 -> col 0
  EXPECT_EQ(c.at(4, 0), 0xff000001u);
  EXPECT_EQ(c.at(3, 1), 0xff000003u);  // i=2 -> panel row 1
  EXPECT_EQ(c.at(3, 2), 0xff000003u);
  EXPECT_EQ(c.at(3, 3), 0xff000000u);
  EXPECT_EQ(c.at(2, 0), 0xff000000u);
}

TEST(OverlayDraw, AspectFit) {
  const int PW = 256, PH = 224;
  std::vector<uint32_t> panel((size_t)PW * PH, 0xff0000ffu);
  struct Case {
    int W, H, x, y, w, h;
  } cases[] = {
      {512, 448, 0, 0, 512, 448}, {640, 448, 64, 0, 512, 448}, {512, 600, 0, 76, 512, 448}};
  for (const Case &k : cases) {
    Canvas c(k.W, k.H, 0xff000000u);
    vexal_ovl_blit_panel(c.px.data(), k.W * 4, k.W, k.H, panel.data(), PW, PH);
    EXPECT_EQ(c.count(0xff0000ffu), k.w * k.h) << k.W << "x" << k.H;
    EXPECT_EQ(c.at(k.x, k.y), 0xff0000ffu);
    EXPECT_EQ(c.at(k.x + k.w - 1, k.y + k.h - 1), 0xff0000ffu);
    if (k.x > 0) {
      EXPECT_EQ(c.at(k.x - 1, k.y), 0xff000000u);
    }
    if (k.y > 0) {
      EXPECT_EQ(c.at(k.x, k.y - 1), 0xff000000u);
    }
  }
}

}  // namespace
