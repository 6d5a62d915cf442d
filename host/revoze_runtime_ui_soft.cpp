#include "host/revoze_runtime_ui_soft.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "launcher/launcher_theme.h"

namespace {

struct Surface {
  uint32_t *pixels;
  int width, height, stride;
  uint32_t *row(int y) const {
    return (uint32_t *)((unsigned char *)pixels + (ptrdiff_t)y * stride);
  }
};

struct Palette {
  uint32_t panel, selection, separator, accent, dim, text;
};

struct ThemeFamily {
  const char *prefix;
  Palette palette;
};

constexpr Palette kDefaultPalette = {0x131A28, 0x242F46, 0x2B3550, 0x9A5CFF, 0x8690A8, 0xEBEDF6};
constexpr ThemeFamily kFamilies[] = {
    {"sorvex", {0x121725, 0x202C45, 0x283147, 0x2D7CFF, 0x7D89A2, 0xE8EBF5}},
    {"tornet", {0x17152A, 0x292545, 0x342F52, 0x766CF0, 0x8582A4, 0xEBEAF4}},
    {"saffrel", {0x1A121D, 0x2D1F34, 0x3B2943, 0x9A5CFF, 0x97899E, 0xEEEAF0}},
    {"quiblet", {0x141A0F, 0x232C18, 0x2D381F, 0x9A5CFF, 0x8A9279, 0xE9ECDF}},
    {"kalder", {0x111725, 0x1F2C43, 0x25344B, 0x16A1E6, 0x7E8AA3, 0xE9ECF5}},
    {"dyvane", {0x13151A, 0x212A30, 0x343B44, 0x5392EC, 0x8E97A2, 0xEBEFF4}},
    {"tvl", {0x181A1D, 0x2C2E34, 0x34363B, 0x3473DF, 0x898E97, 0xECEDF0}},
    {"pellor", {0x181B1E, 0x2C2F36, 0x33373C, 0xE43127, 0x898E95, 0xEBEBED}},
};

// The same family test as the launcher's theme (families in its order).
Palette palette_for(const char *key) {
  const int family = launcher_theme_family(key);
  return family ? kFamilies[family - 1].palette : kDefaultPalette;
}

// 5x7 font for codes 32 to 95; row r of a glyph sits in bits 5r..5r+4, bit 4 of
// each row being the leftmost pixel.
constexpr uint64_t glyph(uint8_t r0, uint8_t r1, uint8_t r2, uint8_t r3, uint8_t r4, uint8_t r5,
                         uint8_t r6) {
  return (uint64_t)r0 | (uint64_t)r1 << 5 | (uint64_t)r2 << 10 | (uint64_t)r3 << 15 |
         (uint64_t)r4 << 20 | (uint64_t)r5 << 25 | (uint64_t)r6 << 30;
}
constexpr uint64_t U = glyph(0x0E, 0x11, 0x02, 0x04, 0x04, 0x00, 0x04);

constexpr uint64_t kRuntimeUiFont5x7[64] = {
    glyph(0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00),  // space
    glyph(0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04),  // !
    U,                                                // "
    glyph(0x0A, 0x1F, 0x0A, 0x0A, 0x1F, 0x0A, 0x00),  // #
    U,                                                // $
    glyph(0x11, 0x02, 0x04, 0x04, 0x08, 0x10, 0x11),  // %
    U,                                                // &
    glyph(0x04, 0x04, 0x02, 0x00, 0x00, 0x00, 0x00),  // '
    glyph(0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02),  // (
    glyph(0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08),  // )
    U,                                                // *
    glyph(0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00),  // +
    glyph(0x00, 0x00, 0x00, 0x00, 0x06, 0x06, 0x04),  // ,
    glyph(0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00),  // -
    glyph(0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x06),  // .
    glyph(0x01, 0x02, 0x02, 0x04, 0x08, 0x08, 0x10),  // /
    glyph(0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E),  // 0
    glyph(0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E),  // 1
    glyph(0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F),  // 2
    glyph(0x1E, 0x01, 0x01, 0x0E, 0x01, 0x01, 0x1E),  // 3
    glyph(0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02),  // 4
    glyph(0x1F, 0x10, 0x10, 0x1E, 0x01, 0x01, 0x1E),  // 5
    glyph(0x0E, 0x10, 0x10, 0x1E, 0x11, 0x11, 0x0E),  // 6
    glyph(0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08),  // 7
    glyph(0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E),  // 8
    glyph(0x0E, 0x11, 0x11, 0x0F, 0x01, 0x01, 0x0E),  // 9
    glyph(0x00, 0x04, 0x04, 0x00, 0x04, 0x04, 0x00),  // :
    U,                                                // ;
    glyph(0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02),  // <
    glyph(0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00),  // =
    glyph(0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08),  // >
    glyph(0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04),  // ?
    U,                                                // @
    glyph(0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11),  // A
    glyph(0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E),  // B
    glyph(0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E),  // C
    glyph(0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E),  // D
    glyph(0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F),  // E
    glyph(0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10),  // F
    glyph(0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F),  // G
    glyph(0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11),  // H
    glyph(0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E),  // I
    glyph(0x07, 0x02, 0x02, 0x02, 0x12, 0x12, 0x0C),  // J
    glyph(0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11),  // K
    glyph(0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F),  // L
    glyph(0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11),  // M
    glyph(0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11),  // N
    glyph(0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E),  // O
    glyph(0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10),  // P
    glyph(0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D),  // Q
    glyph(0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11),  // R
    glyph(0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E),  // S
    glyph(0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04),  // T
    glyph(0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E),  // U
    glyph(0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04),  // V
    glyph(0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A),  // W
    glyph(0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11),  // X
    glyph(0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04),  // Y
    glyph(0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F),  // Z
    glyph(0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E),  // [
    U,                                                // backslash
    glyph(0x0E, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0E),  // ]
    U,                                                // ^
    glyph(0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F),  // _
};

uint64_t glyph_for(unsigned char c) {
  if (c >= 'a' && c <= 'z') c = (unsigned char)(c - 32);
  if (c >= 32 && c <= 95) return kRuntimeUiFont5x7[c - 32];
  return U;
}

// Exact floor(v / 255) for v in 0..65534 (the blend sums stay below 65026).
inline uint32_t div255(uint32_t v) {
  return (v + 1 + (v >> 8)) >> 8;
}

// Fills a rectangle, clipped; alpha below 255 blends each channel with the old
// pixel. The result is always opaque.
void rect(const Surface &s, int x, int y, int w, int h, uint32_t color, int alpha) {
  if (w <= 0 || h <= 0) return;
  int64_t x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
  int64_t x1 = (int64_t)x + w, y1 = (int64_t)y + h;
  if (x1 > s.width) x1 = s.width;
  if (y1 > s.height) y1 = s.height;
  if (x0 >= x1 || y0 >= y1) return;
  if (alpha < 0) alpha = 0;
  if (alpha >= 255) {
    const uint32_t c = 0xff000000u | (color & 0xffffffu);
    for (int64_t yy = y0; yy < y1; ++yy) {
      uint32_t *line = s.row((int)yy);
      for (int64_t xx = x0; xx < x1; ++xx) line[xx] = c;
    }
    return;
  }
  // Red and blue are blended side by side in the two 16-bit halves of one word
  // (each product stays below 65536), green on its own.
  const uint32_t a = (uint32_t)alpha, ia = 255 - a;
  const uint32_t c_rb = a * (color & 0x00ff00ffu), c_g = a * ((color >> 8) & 0xff);
  for (int64_t yy = y0; yy < y1; ++yy) {
    uint32_t *line = s.row((int)yy);
    for (int64_t xx = x0; xx < x1; ++xx) {
      const uint32_t old = line[xx];
      uint32_t rb = (old & 0x00ff00ffu) * ia + c_rb;
      uint32_t g = ((old >> 8) & 0xff) * ia + c_g;
      rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
      g = div255(g);
      line[xx] = 0xff000000u | rb | g << 8;
    }
  }
}

void outline(const Surface &s, int x, int y, int w, int h, int t, uint32_t color) {
  rect(s, x, y, w, t, color, 255);
  rect(s, x, y + h - t, w, t, color, 255);
  rect(s, x, y, t, h, color, 255);
  rect(s, x + w - t, y, t, h, color, 255);
}

int text_width(const char *text, int scale) {
  if (!text) return 0;
  int n = 0;
  for (const unsigned char *p = (const unsigned char *)text; *p; ++p)
    if (*p < 128) ++n;
  return n * 6 * scale;
}

void draw_text(const Surface &s, int x, int y, int scale, uint32_t color, const char *text,
               int right) {
  if (!text) return;
  int pen = x;
  for (const unsigned char *p = (const unsigned char *)text; *p; ++p) {
    if (*p >= 128) continue;
    if (pen + 5 * scale > right) return;
    const uint64_t g = glyph_for(*p);
    for (int r = 0; r < 7; ++r)
      for (int k = 0; k < 5; ++k)
        if ((g >> (5 * r + (4 - k))) & 1)
          rect(s, pen + k * scale, y + r * scale, scale, scale, color, 255);
    pen += 6 * scale;
  }
}

void render_toast_argb(const RevozeRuntimeUi *ui, const Surface &s, int sc, const Palette &pal) {
  const char *lines[8];
  size_t lens[8];
  int n = 0;
  const bool has_title = ui->toast_title[0] != 0;
  if (has_title) {
    lines[n] = ui->toast_title;
    lens[n++] = std::strlen(ui->toast_title);
  }
  const char *p = ui->toast_body;
  if (*p) {
    while (n < 8) {
      const char *lf = std::strchr(p, '\n');
      lines[n] = p;
      lens[n++] = lf ? (size_t)(lf - p) : std::strlen(p);
      if (!lf) break;
      p = lf + 1;
      if (!*p) break;
    }
  }
  if (n == 0) return;
  char buf[8][320];
  int widest = 0;
  for (int i = 0; i < n; ++i) {
    std::memcpy(buf[i], lines[i], lens[i]);
    buf[i][lens[i]] = 0;
    int w = text_width(buf[i], sc);
    if (w > widest) widest = w;
  }
  int bw = widest + 8 * sc;
  if (bw > s.width - 2 * sc) bw = s.width - 2 * sc;
  const int bh = 9 * sc * n + 6 * sc;
  const int bx = (s.width - bw) / 2;
  const int by = 4 * sc;
  rect(s, bx, by, bw, bh, pal.panel, (int)(230.0f * ui->menu_opacity));
  outline(s, bx, by, bw, bh, sc == 1 ? 1 : sc / 2, pal.accent);
  for (int i = 0; i < n; ++i) {
    uint32_t color = (i == 0 && has_title) ? pal.accent : pal.text;
    draw_text(s, bx + 4 * sc, 8 * sc + i * 9 * sc, sc, color, buf[i], bx + bw - 4 * sc);
  }
}

}  // namespace

void revoze_runtime_ui_render_argb8888(RevozeRuntimeUi *ui, uint32_t *pixels, int width, int height,
                                       int stride) {
  if (!ui || !pixels || width <= 0 || height <= 0 || (int64_t)stride < (int64_t)width * 4) return;
  const Surface s{pixels, width, height, stride};
  const Palette pal = palette_for(ui->desc.theme_key);
  const int sc = height < 224 ? 1 : height / 224;
  if (!ui->open) {
    if (revoze_runtime_ui_toast_visible(ui)) render_toast_argb(ui, s, sc, pal);
    return;
  }

  const int pw = 244 * sc < width - 12 * sc ? 244 * sc : width - 12 * sc;
  const int px = (width - pw) / 2;
  const int pb = height - 6 * sc;
  const int tl = px + 8 * sc, rl = px + pw - 8 * sc;
  int sep_top = 30 * sc, first_top = 38 * sc;
  const int pitch = 15 * sc;
  const int ft = pb - 28 * sc;

  // Backdrop and panel.
  float dim_alpha = 130.0f * ui->backdrop_dim / 0.5882353f;
  rect(s, 0, 0, width, height, 0x000000, dim_alpha >= 255.f ? 255 : (int)dim_alpha);
  rect(s, px, 6 * sc, pw, height - 12 * sc, pal.panel, (int)(238.0f * ui->menu_opacity));
  outline(s, px, 6 * sc, pw, height - 12 * sc, sc, pal.accent);

  // Header: title left, subtitle or folder title right (or on a second line).
  const char *title = ui->desc.title ? ui->desc.title : "Settings";
  draw_text(s, tl, 14 * sc, sc, pal.accent, title, rl);
  char right_text[256];
  right_text[0] = 0;
  if (ui->in_section && ui->folder_path[0])
    revoze_runtime_ui_page_title(ui, right_text, sizeof right_text);
  else if (ui->desc.subtitle)
    std::snprintf(right_text, sizeof right_text, "%s", ui->desc.subtitle);
  if (right_text[0]) {
    const int rw = text_width(right_text, sc);
    int top = 14 * sc;
    if (text_width(title, sc) + rw + 4 * sc > pw - 16 * sc) {
      top = 24 * sc;
      sep_top += 10 * sc;
      first_top += 10 * sc;
    }
    int x = rl - rw;
    if (x < tl) x = tl;
    draw_text(s, x, top, sc, pal.dim, right_text, rl);
  }
  rect(s, tl, sep_top, pw - 16 * sc, sc, pal.separator, 255);

  // Rows, scrolled so that the selected one is visible.
  const uint64_t count = revoze_runtime_ui_view_row_count(ui);
  const uint64_t selected = revoze_runtime_ui_view_selected_row(ui);
  int64_t visible = (ft - first_top) / pitch;
  if (visible < 1) visible = 1;
  const uint64_t first = selected < (uint64_t)visible ? 0 : selected - (uint64_t)visible + 1;
  RevozeRuntimeUiViewRow row;
  for (uint64_t i = first; i < first + (uint64_t)visible && i < count; ++i) {
    if (!revoze_runtime_ui_view_row(ui, i, &row)) continue;
    const int y = first_top + (int)(i - first) * pitch;
    const bool sel = i == selected;
    if (sel) rect(s, px + 4 * sc, y - 3 * sc, pw - 8 * sc, pitch, pal.selection, 255);
    if (!row.item) {
      draw_text(s, tl, y, sc, sel ? pal.text : pal.dim, row.label, rl - 12 * sc);
      draw_text(s, rl - 5 * sc, y, sc, sel ? pal.accent : pal.dim, ">", rl);
      continue;
    }
    char value[96];
    revoze_runtime_ui_item_value(ui, row.item, value, sizeof value);
    const int vx = rl - text_width(value, sc);
    const bool lit = sel && row.enabled;
    if (row.item->label)
      draw_text(s, tl, y, sc, lit ? pal.text : pal.dim, row.item->label, vx - 8 * sc);
    draw_text(s, vx, y, sc, lit ? pal.accent : pal.dim, value, rl);
  }

  // Footer: separator and hint.
  rect(s, tl, ft - 4 * sc, pw - 16 * sc, sc, pal.separator, 255);
  const char *hint = "UP/DOWN SELECT  LEFT/RIGHT CHANGE  ENTER ACCEPT";
  if (ui->in_section && revoze_runtime_ui_view_row(ui, selected, &row)) {
    if (row.item && row.item->help && row.item->help[0])
      hint = row.item->help;
    else if (!row.item)
      hint = "ENTER OPEN  ESC BACK";
  }
  draw_text(s, tl, ft + 3 * sc, sc, pal.dim, hint, rl);

  // Status line, counted down once per drawn frame.
  if (ui->status_frames) {
    const int sw = text_width(ui->status_text, sc);
    draw_text(s, rl - sw, pb - 12 * sc, sc, pal.accent, ui->status_text, rl);
    --ui->status_frames;
  }

  if (revoze_runtime_ui_toast_visible(ui)) render_toast_argb(ui, s, sc, pal);
}
