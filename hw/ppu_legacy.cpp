// Whole-line fallback renderer: for every column it tries the mode's layers in
// the console's front-to-back order, takes the first opaque pixel of the main
// and the sub screen and applies windows, colour math and brightness. It covers
// every BG mode (offset-per-tile, hi-res tile addressing, direct colour, Mode 7
// EXTBG) but no overlays or line enhancer.
#include "hw/ppu_legacy.h"

#include <algorithm>

namespace {

struct LayerPrio {
  uint8_t layer, prio;
};

// Rows 0-7 are BG modes 0-7, row 8 mode 1 with BG3 priority, row 9 Mode 7 EXTBG.
constexpr uint8_t kLayerCount[10] = {12, 10, 8, 8, 8, 8, 6, 5, 10, 7};
constexpr LayerPrio kOrder[10][12] = {
    {{4, 3},
     {0, 1},
     {1, 1},
     {4, 2},
     {0, 0},
     {1, 0},
     {4, 1},
     {2, 1},
     {3, 1},
     {4, 0},
     {2, 0},
     {3, 0}},
    {{4, 3}, {0, 1}, {1, 1}, {4, 2}, {0, 0}, {1, 0}, {4, 1}, {2, 1}, {4, 0}, {2, 0}},
    {{4, 3}, {0, 1}, {4, 2}, {1, 1}, {4, 1}, {0, 0}, {4, 0}, {1, 0}},
    {{4, 3}, {0, 1}, {4, 2}, {1, 1}, {4, 1}, {0, 0}, {4, 0}, {1, 0}},
    {{4, 3}, {0, 1}, {4, 2}, {1, 1}, {4, 1}, {0, 0}, {4, 0}, {1, 0}},
    {{4, 3}, {0, 1}, {4, 2}, {1, 1}, {4, 1}, {0, 0}, {4, 0}, {1, 0}},
    {{4, 3}, {0, 1}, {4, 2}, {4, 1}, {0, 0}, {4, 0}},
    {{4, 3}, {4, 2}, {4, 1}, {0, 0}, {4, 0}},
    {{2, 1}, {4, 3}, {0, 1}, {1, 1}, {4, 2}, {0, 0}, {1, 0}, {4, 1}, {4, 0}, {2, 0}},
    {{4, 3}, {4, 2}, {1, 1}, {4, 1}, {0, 0}, {4, 0}, {1, 0}},
};
// Bits per pixel of BG1-BG4; 5 = no layer, 7 = EXTBG.
constexpr uint8_t kBitDepth[10][4] = {{2, 2, 2, 2}, {4, 4, 2, 5}, {4, 4, 5, 5}, {8, 4, 5, 5},
                                      {8, 2, 5, 5}, {4, 2, 5, 5}, {4, 5, 5, 5}, {8, 5, 5, 5},
                                      {4, 4, 2, 5}, {8, 7, 5, 5}};

inline int sext13(uint16_t v) {
  return (v & 0x1000) ? static_cast<int>(v | ~0x1FFF) : (v & 0x1FFF);
}
inline int clip10(int v) {
  return (v & 0x2000) ? (v | ~0x3FF) : (v & 0x3FF);
}
inline int floorMod(int a, int m) {
  const int r = a % m;
  return r < 0 ? r + m : r;
}
inline int widen5(int c) {
  return (c << 3) | (c >> 2);
}

inline const uint16_t *vramOf(const Ppu *ppu) {
  return ppu->substituteVram ? ppu->substituteVram : ppu->vram;
}

// Word address of the tilemap entry for tile column `col` and row `row`.
inline uint32_t mapAddress(uint8_t sc, int col, int row) {
  uint32_t a = ((sc & 0xFC) << 8) + ((row & 31) << 5) + (col & 31);
  if ((col & 32) && (sc & 1)) a += 0x400;
  if ((row & 32) && (sc & 2)) a += (sc & 1) ? 0x800 : 0x400;
  return a & 0x7FFF;
}

inline int mosaicSize(const Ppu *ppu) {
  return (ppu->regs.mosaic >> 4) + 1;
}

// The line as seen by a mosaic layer, counted from the mosaic start line.
inline int mosaicLine(const Ppu *ppu, int line) {
  const int size = mosaicSize(ppu);
  const int d = line - ppu->mosaicStartLine;
  return d < 0 ? line : line - d % size;
}

// One opaque or transparent sample of a layer.
struct Sample {
  int colour;  // 0 = transparent
  int pal;     // palette of the tile (0-7)
  int prio;    // tile priority bit
};

struct LineCtx {
  Ppu *ppu;
  int line;
  int row;  // mode row of the tables
  int mode;
  bool forcedBlank;
  bool anchorOn[4];
  int anchorX0[4], anchorX1[4];
};

void setupAnchors(LineCtx *c) {
  const Ppu *ppu = c->ppu;
  const bool sides = ppu->extraLeft || ppu->extraRight;
  for (int l = 0; l < 4; l++) {
    c->anchorOn[l] = false;
    if (!sides) continue;
    for (int k = 0; k < 2; k++) {
      const int s = ppu->wsAnchorBandStart[k][l], e = ppu->wsAnchorBandEnd[k][l];
      if (!(s < e && s <= c->line && c->line < e)) continue;
      const int x0 = ppu->wsAnchorColStart[k][l], x1 = ppu->wsAnchorColEnd[k][l];
      if (x0 != 0 && x0 < x1) {
        c->anchorOn[l] = true;
        c->anchorX0[l] = x0;
        c->anchorX1[l] = x1;
      }
      break;
    }
  }
}

LineCtx makeCtx(Ppu *ppu, int line) {
  LineCtx c;
  c.ppu = ppu;
  c.line = line;
  c.mode = ppu->regs.bgmode & 7;
  c.row = c.mode;
  if (c.mode == 1 && (ppu->regs.bgmode & 8)) c.row = 8;
  if (c.mode == 7 && (ppu->regs.setini & 0x40)) c.row = 9;
  c.forcedBlank = (ppu->regs.inidisp & 0x80) != 0;
  setupAnchors(&c);
  return c;
}

// Fixed-point start of a Mode 7 line into the record's accumulators.
void setupMode7(Ppu *ppu, int line) {
  const PpuRegs &r = ppu->regs;
  int y = line;
  if (r.mosaic & 1) y = mosaicLine(ppu, line);
  if (r.m7sel & 2) y = 255 - y;
  const int32_t A = r.m7[0], B = r.m7[1], C = r.m7[2], D = r.m7[3];
  const int X0 = sext13(r.m7x), Y0 = sext13(r.m7y);
  const int dx = clip10(sext13(r.m7hofs) - X0), dy = clip10(sext13(r.m7vofs) - Y0);
  ppu->m7startX = ((A * dx) & ~63) + ((B * dy) & ~63) + ((B * y) & ~63) + X0 * 256;
  ppu->m7startY = ((C * dx) & ~63) + ((D * dy) & ~63) + ((D * y) & ~63) + Y0 * 256;
}

int mode7Sample(const Ppu *ppu, int x) {
  const PpuRegs &r = ppu->regs;
  if ((r.mosaic & 1) && mosaicSize(ppu) > 1) x -= floorMod(x, mosaicSize(ppu));
  if (r.m7sel & 1) x = 255 - x;
  const int32_t X = ppu->m7startX + r.m7[0] * x, Y = ppu->m7startY + r.m7[2] * x;
  const uint16_t *vram = vramOf(ppu);
  uint32_t tile;
  if ((r.m7sel & 0x80) && static_cast<uint32_t>(X | Y) > 0x3FFFF) {
    if (!(r.m7sel & 0x40)) return 0;
    tile = 0;
  } else {
    tile = vram[(((Y >> 11) & 127) * 128 + ((X >> 11) & 127)) & 0x7FFF] & 0xFF;
  }
  return vram[(tile * 64 + ((Y >> 8) & 7) * 8 + ((X >> 8) & 7)) & 0x7FFF] >> 8;
}

// Scroll pair of an offset-per-tile layer at screen column x.
void offsetPerTile(const LineCtx &c, int layer, int x, int *H, int *V) {
  const int k = (x + (*H & 7)) >> 3;
  if (k <= 0) return;
  const uint16_t enable = layer == 0 ? 0x2000 : 0x4000;
  const int h = *H;
  if (c.mode == 4) {
    const uint16_t e = ppu_read_offset(c.ppu, k - 1, 0);
    if (!(e & enable)) return;
    if (e & 0x8000)
      *V = static_cast<uint16_t>(e + 1);
    else
      *H = (e & 0xFFF8) | (h & 7);
    return;
  }
  const uint16_t eh = ppu_read_offset(c.ppu, k - 1, 0);
  const uint16_t ev = ppu_read_offset(c.ppu, k - 1, 1);
  if (eh & enable) *H = (eh & 0xFFF8) | (h & 7);
  if (ev & enable) *V = static_cast<uint16_t>(ev + 1);
}

Sample tileSample(const LineCtx &c, int layer, int bpp, int x, int sub) {
  const Ppu *ppu = c.ppu;
  const PpuRegs &r = ppu->regs;
  Sample s{0, 0, 0};
  const bool hires = c.mode == 5 || c.mode == 6;
  int line = c.line;
  const bool mosaic = ((r.mosaic >> layer) & 1) && mosaicSize(ppu) > 1;
  if (mosaic) {
    line = mosaicLine(ppu, line);
    if (!hires) x -= floorMod(x, mosaicSize(ppu));
  }
  int H = r.hofs[layer], V = r.vofs[layer];
  if ((c.mode == 2 || c.mode == 4 || c.mode == 6) && layer < 2) offsetPerTile(c, layer, x, &H, &V);
  int sx = x, ly = line;
  if (hires) {
    sx = 2 * x + (sub ? 0 : 1);
    if (r.setini & 1) ly = 2 * line + 1 - ppu->oddFrame;
  }
  const bool big = (r.bgmode >> (4 + layer)) & 1;
  const int shX = (big || hires) ? 4 : 3, shY = big ? 4 : 3;
  const int tx = static_cast<uint16_t>(sx + H), ty = static_cast<uint16_t>(ly + V);
  const uint16_t *vram = vramOf(ppu);
  const uint16_t entry = vram[mapAddress(r.bgsc[layer], tx >> shX, ty >> shY)];
  int px = tx & ((1 << shX) - 1), py = ty & ((1 << shY) - 1);
  if (entry & 0x4000) px = (1 << shX) - 1 - px;
  if (entry & 0x8000) py = (1 << shY) - 1 - py;
  const uint32_t chr = ((entry & 0x3FF) + (px >> 3) + (py >> 3) * 16) & 0x3FF;
  const uint16_t nba = static_cast<uint16_t>(r.bgnba[0] | (r.bgnba[1] << 8));
  const uint32_t base = (((nba >> (4 * layer)) & 15u) << 12) + chr * (bpp * 4) + (py & 7);
  const int bit = 7 - (px & 7);
  int colour = 0;
  for (int p = 0; p < bpp / 2; p++) {
    const uint16_t w = vram[(base + 8u * p) & 0x7FFF];
    colour |= (((w >> bit) & 1) | (((w >> (8 + bit)) & 1) << 1)) << (2 * p);
  }
  s.colour = colour;
  s.pal = (entry >> 10) & 7;
  s.prio = (entry >> 13) & 1;
  return s;
}

// Column the layer samples for screen x under an anchor split; false when the
// layer is transparent there.
bool anchorColumn(const LineCtx &c, int layer, int *x) {
  if (!c.anchorOn[layer]) return true;
  const int x0 = c.anchorX0[layer], x1 = c.anchorX1[layer];
  const int eL = c.ppu->extraLeft, eR = c.ppu->extraRight;
  if (*x < x0 - eL) {
    *x += eL;
  } else if (*x < x0) {
    return false;
  } else if (*x < x1) {
  } else if (*x < x1 + eR) {
    return false;
  } else {
    *x -= eR;
  }
  return true;
}

void directColour(int c, int pal, int *r, int *g, int *b) {
  *r = ((c & 7) << 2) | ((pal & 1) << 1);
  *g = (((c >> 3) & 7) << 2) | (pal & 2);
  *b = (((c >> 6) & 3) << 3) | ((pal & 4));
}

void cgramColour(const Ppu *ppu, int index, int *r, int *g, int *b) {
  const uint16_t v = ppu->cgram[index & 0xFF];
  *r = v & 31;
  *g = (v >> 5) & 31;
  *b = (v >> 10) & 31;
}

int resolve(const LineCtx &c, int x, int sub, int *r, int *g, int *b) {
  Ppu *ppu = c.ppu;
  const PpuRegs &rg = ppu->regs;
  const uint8_t on = (sub ? rg.ts : rg.tm) & g_vexal_ppu_dbg_layer_mask;
  const uint8_t masked = sub ? rg.tsw : rg.tmw;
  Sample cache[4];
  bool have[4] = {false, false, false, false};
  int m7 = -1;
  for (int i = 0; i < kLayerCount[c.row]; i++) {
    const int layer = kOrder[c.row][i].layer, prio = kOrder[c.row][i].prio;
    if (!((on >> layer) & 1)) continue;
    if (((masked >> layer) & 1) && ppu_window_contains(ppu, layer, x)) continue;
    if (layer == 4) {
      const int idx = x + kPpuBufOrigin;
      if (idx < 0 || idx >= kPpuBufLen) continue;
      const uint16_t e = ppu->objBuf[idx];
      if ((e >> 12) != prio * 4 + 2 || !(e & 0xFF)) continue;
      if (ppu->extraObjects && (ppu->extraColor[idx] & 0x8000)) {
        const uint16_t v = ppu->extraColor[idx];
        *r = v & 31;
        *g = (v >> 5) & 31;
        *b = (v >> 10) & 31;
      } else {
        cgramColour(ppu, e & 0xFF, r, g, b);
      }
      return (e & 0xFF) < 192 ? 6 : 4;
    }
    const int bpp = kBitDepth[c.row][layer];
    if (bpp == 5) continue;
    if (c.mode == 7) {
      if (m7 < 0) m7 = mode7Sample(ppu, x);
      int colour = m7;
      if (bpp == 7) {
        if ((m7 >> 7) != prio) continue;
        colour = m7 & 0x7F;
      }
      if (!colour) continue;
      if ((rg.cgwsel & 1) && bpp == 8)
        directColour(colour, 0, r, g, b);
      else
        cgramColour(ppu, colour, r, g, b);
      return layer;
    }
    if (!have[layer]) {
      int sx = x;
      if (anchorColumn(c, layer, &sx))
        cache[layer] = tileSample(c, layer, bpp, sx, sub);
      else
        cache[layer] = Sample{0, 0, 0};
      have[layer] = true;
    }
    const Sample &s = cache[layer];
    if (!s.colour || s.prio != prio) continue;
    if (bpp == 8) {
      if (rg.cgwsel & 1)
        directColour(s.colour, s.pal, r, g, b);
      else
        cgramColour(ppu, s.colour, r, g, b);
    } else {
      int index = s.colour + s.pal * (1 << bpp);
      if (c.mode == 0) index += 32 * layer;
      cgramColour(ppu, index, r, g, b);
    }
    return layer;
  }
  cgramColour(ppu, 0, r, g, b);
  return 5;
}

inline bool regionHit(int mode, bool inside) {
  return mode == 0 ? false : mode == 1 ? !inside : mode == 2 ? inside : true;
}

uint32_t columnPixel(const LineCtx &c, int x) {
  if (c.forcedBlank) return 0;
  const Ppu *ppu = c.ppu;
  const PpuRegs &rg = ppu->regs;
  int r, g, b;
  const int layer = resolve(c, x, 0, &r, &g, &b);
  const bool w = ppu_window_contains(ppu, 5, x) != 0;
  if (regionHit(rg.cgwsel >> 6, w)) r = g = b = 0;
  const int prevent = (rg.cgwsel >> 4) & 3;  // 0 always, 1 inside only, 2 outside only, 3 never
  const bool allowed = prevent == 0 || (prevent == 1 && w) || (prevent == 2 && !w);
  const bool math = layer <= 5 && ((rg.cgadsub >> layer) & 1) && allowed;
  const bool wantSub = (math && (rg.cgwsel & 2)) || (rg.setini & 8) || c.mode == 5 || c.mode == 6;
  int sr = 0, sg = 0, sb = 0, subLayer = 5;
  if (wantSub) subLayer = resolve(c, x, 1, &sr, &sg, &sb);
  if (math) {
    bool half = (rg.cgadsub & 0x40) != 0;
    if (!(rg.cgwsel & 2) || subLayer == 5) {
      if ((rg.cgwsel & 2) && subLayer == 5) half = false;
      sr = rg.fixedColor & 31;
      sg = (rg.fixedColor >> 5) & 31;
      sb = (rg.fixedColor >> 10) & 31;
    }
    auto mix = [&](int a, int o) {
      int v = (rg.cgadsub & 0x80) ? a - o : a + o;
      if (half) v >>= 1;
      return std::clamp(v, 0, 31);
    };
    r = mix(r, sr);
    g = mix(g, sg);
    b = mix(b, sb);
  }
  const int bright = rg.inidisp & 15;
  return (static_cast<uint32_t>(widen5(r) * bright / 15) << 16) |
         (static_cast<uint32_t>(widen5(g) * bright / 15) << 8) |
         static_cast<uint32_t>(widen5(b) * bright / 15);
}

}  // namespace

int ppu_window_contains(const Ppu *ppu, int layer, int x) {
  const PpuRegs &r = ppu->regs;
  const uint8_t sel = (r.wsel[layer >> 1] >> ((layer & 1) * 4)) & 15;
  const uint8_t logic = (r.wlog[layer >> 2] >> ((layer & 3) * 2)) & 3;
  bool in[2], used[2];
  for (int n = 0; n < 2; n++) {
    in[n] = (x >= r.wpos[2 * n] && x <= r.wpos[2 * n + 1]) != (((sel >> (2 * n)) & 1) != 0);
    used[n] = (sel >> (2 * n + 1)) & 1;
  }
  if (used[0] && used[1]) {
    switch (logic) {
      case 0:
        return in[0] || in[1];
      case 1:
        return in[0] && in[1];
      case 2:
        return in[0] != in[1];
      default:
        return in[0] == in[1];
    }
  }
  if (used[0]) return in[0];
  if (used[1]) return in[1];
  return 0;
}

uint16_t ppu_read_offset(const Ppu *ppu, int column, int row) {
  const PpuRegs &r = ppu->regs;
  const int sh = ((r.bgmode >> 6) & 1) ? 4 : 3;
  const int x = static_cast<uint16_t>(r.hofs[2] + column * 8);
  const int y = static_cast<uint16_t>(r.vofs[2] + row * 8);
  return vramOf(ppu)[mapAddress(r.bgsc[2], x >> sh, y >> sh)];
}

int ppu_resolve_pixel(Ppu *ppu, int x, int line, int sub, int *r, int *g, int *b) {
  const LineCtx c = makeCtx(ppu, line);
  return resolve(c, x, sub, r, g, b);
}

void ppu_draw_whole_line_legacy(Ppu *ppu, int line) {
  if ((ppu->regs.bgmode & 7) == 7) setupMode7(ppu, line);
  if (!ppu->hostPixels || line < 1) return;
  const LineCtx c = makeCtx(ppu, line);
  const int space = std::min<int>(ppu->extraSpace, kPpuMaxExtra);
  const int x0 = -std::min<int>(ppu->extraLeft, space);
  const int x1 = 255 + std::min<int>(ppu->extraRight, space);
  // A row pitch narrower than the columns written (side space changed
  // without a new PpuBeginDrawing) would run past the host frame: draw nothing.
  if (ppu->hostPitch < 4u * static_cast<uint32_t>(space + x1 + 1)) return;
  uint32_t *row = ppu->hostPixels + static_cast<size_t>(line - 1) * (ppu->hostPitch / 4);
  for (int x = x0; x <= x1; x++) row[space + x] = columnPixel(c, x);
}

bool ppu_fallbackRenderLine(Ppu *ppu, int line) {
  ppu_draw_whole_line_legacy(ppu, line);
  return true;
}
