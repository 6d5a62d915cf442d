// Background tile layers: 2, 4 and 8 bits per pixel, 8x8 and 16x16 tiles,
// mosaic, offset-per-tile and the mode 1 layer capture. Every VRAM fetch is
// masked to the 32K-word memory.
#include "hw/ppu_bg.h"

#include <algorithm>
#include <cstring>

#include "hw/ppu_tile.h"
#include "hw/ws_shadow.h"

namespace {

inline const uint16_t *vramOf(const Ppu *ppu) {
  return ppu->substituteVram ? ppu->substituteVram : ppu->vram;
}

inline bool layerOn(const Ppu *ppu, int sub, int layer) {
  return (((sub ? ppu->regs.ts : ppu->regs.tm) & g_vexal_ppu_dbg_layer_mask) >> layer) & 1;
}

void layerSpans(const Ppu *ppu, int layer, int y, int sub, PpuWindows *w) {
  if ((((sub ? ppu->regs.tsw : ppu->regs.tmw) >> layer) & 1))
    PpuWindows_CalcWithExtra(w, ppu, layer, y, ppu->extraLeft, ppu->extraRight);
  else
    PpuWindows_Clear(w, ppu, layer, y);
}

inline bool bandActive(uint8_t s, uint8_t e, int y) {
  return s < e && s <= y && y < e;
}

inline uint32_t charBase(const Ppu *ppu, int layer) {
  const uint16_t nba = static_cast<uint16_t>(ppu->regs.bgnba[0] | (ppu->regs.bgnba[1] << 8));
  return ((nba >> (4 * layer)) & 15u) << 12;
}

// Colour of pixel bit `b` (7 = leftmost) from the planes of one tile row.
template <int BPP>
inline uint32_t pixelAt(const uint16_t *vram, uint32_t rowAddr, int b) {
  uint32_t c = 0;
  for (int p = 0; p < BPP / 2; p++) {
    const uint16_t w = vram[(rowAddr + 8u * p) & 0x7FFF];
    c |= (((w >> b) & 1u) | (((w >> (8 + b)) & 1u) << 1)) << (2 * p);
  }
  return c;
}

// Decodes one 8-pixel tile row, leftmost pixel first.
template <int BPP>
inline void decodeRow(const uint16_t *vram, uint32_t rowAddr, bool hflip, uint8_t out[8]) {
  const uint16_t w0 = vram[rowAddr & 0x7FFF];
  const uint16_t w1 = BPP >= 4 ? vram[(rowAddr + 8) & 0x7FFF] : 0;
  const uint32_t lo = ppuPackPlanes(w0, w1, hflip);
  uint32_t hi = 0;
  if (BPP == 8)
    hi = ppuPackPlanes(vram[(rowAddr + 16) & 0x7FFF], vram[(rowAddr + 24) & 0x7FFF], hflip);
  for (int i = 0; i < 8; i++)
    out[i] = static_cast<uint8_t>(((lo >> (4 * i)) & 15) | (((hi >> (4 * i)) & 15) << 4));
}

constexpr int paletteShift(int bpp) {
  return bpp == 2 ? 2 : (bpp == 4 ? 4 : 0);
}

struct MapRow {
  uint32_t map0, map1;
};

MapRow mapRow(uint8_t sc, int ty) {
  uint32_t rowBase = ((ty << 2) & 0x3E0) | ((sc << 8) & 0xFC00);
  if ((ty & 0x100) && (sc & 2)) rowBase += (sc & 1) ? 2048 : 1024;
  return {rowBase & 0x7FFF, (rowBase + 1024u * (sc & 1)) & 0x7FFF};
}

inline uint32_t entryAddr(const MapRow &m, uint32_t tx) {
  return (((tx & 0x100) ? m.map1 : m.map0) + ((tx >> 3) & 31)) & 0x7FFF;
}

inline bool gatePasses(const Ppu *ppu, int layer, int x, int d) {
  const int L = ppu->wsViewportInsetLeft[layer], R = ppu->wsViewportInsetRight[layer];
  if (L == 0 && R == 0) return (x >= 0 && x <= 255) || (layer & 1);
  return L <= x + d && x + d < 256 - R;
}

inline void writePixel(uint16_t *buf, int x, uint16_t base, uint32_t c) {
  uint16_t &e = buf[x + kPpuBufOrigin];
  if (c && e < base) e = static_cast<uint16_t>(base + c);
}

// Span walk of the 8x8 drawers: one entry and one tile row fetch per tile.
template <int BPP>
void drawSpans8x8(Ppu *ppu, uint16_t *buf, int y, int layer, uint16_t zhi, uint16_t zlo,
                  const PpuWindows &w, const int16_t *offs, bool gated, bool shadow) {
  const uint16_t *vram = vramOf(ppu);
  const uint8_t sc = ppu->regs.bgsc[layer];
  const int ty = (y + ppu->regs.vofs[layer]) & 0xFFFF;
  const MapRow m = mapRow(sc, ty);
  const uint32_t cb = charBase(ppu, layer);
  const uint16_t hs = ppu->regs.hofs[layer];
  uint8_t px[8];
  for (int s = 0; s < w.nr; s++) {
    if ((w.bits >> s) & 1) continue;
    const int x1 = w.edges[s + 1];
    const int d = offs ? offs[s] : 0;
    int x = w.edges[s];
    while (x < x1) {
      const uint32_t tx = static_cast<uint16_t>(hs + x + d);
      const int p0 = tx & 7;
      const int n = std::min(8 - p0, x1 - x);
      const uint32_t ea = entryAddr(m, tx);
      uint16_t entry = vram[ea];
      if (shadow) entry = WsShadowTile(layer, x, ty, hs, ea, entry);
      const uint32_t row = (entry & 0x8000) ? 7 - (ty & 7) : (ty & 7);
      const uint32_t chr = entry & 0x3FF;
      const uint32_t rowAddr = chr * (BPP * 4) + cb + row;
      // 8bpp tiles take no palette offset: the colour is the CGRAM index.
      const uint16_t pal = BPP == 8 ? 0 : (((entry >> 10) & 7) << paletteShift(BPP));
      const uint16_t base = static_cast<uint16_t>(((entry & 0x2000) ? zhi : zlo) + pal);
      if (BPP == 8 || gated) {
        decodeRow<BPP>(vram, rowAddr, (entry & 0x4000) != 0, px);
        for (int i = 0; i < n; i++) {
          if (gated && !gatePasses(ppu, layer, x + i, d)) continue;
          writePixel(buf, x + i, base, px[p0 + i]);
        }
      } else {
        const uint16_t w0 = vram[rowAddr & 0x7FFF];
        const uint16_t w1 = BPP >= 4 ? vram[(rowAddr + 8) & 0x7FFF] : 0;
        const uint32_t lanes = ppuPackPlanes(w0, w1, (entry & 0x4000) != 0) >> (4 * p0);
        if (lanes) ppuWriteLanes<true>(buf + kPpuBufOrigin + x, lanes, n, base);
      }
      x += n;
    }
  }
}

inline int mosaicIndex(int x) {
  return x < 0 ? 0 : (x > 255 ? 255 : x);
}

template <int BPP>
void drawMosaic(Ppu *ppu, uint16_t *buf, int y, int sub, int layer, uint16_t zhi, uint16_t zlo) {
  if (!layerOn(ppu, sub, layer)) return;
  PpuWindows w;
  layerSpans(ppu, layer, y, sub, &w);
  const uint16_t *vram = vramOf(ppu);
  const int size = (ppu->regs.mosaic >> 4) + 1;
  const uint8_t sc = ppu->regs.bgsc[layer];
  const int ty = (ppu->mosaicTable[y & 255] + ppu->regs.vofs[layer]) & 0xFFFF;
  const MapRow m = mapRow(sc, ty);
  const uint32_t cb = charBase(ppu, layer);
  const uint16_t hs = ppu->regs.hofs[layer];
  const bool gated = BPP == 4 && ppu->lineEnhancer;
  const bool shadow = BPP == 4 && WsShadowLayerActive(layer);
  for (int s = 0; s < w.nr; s++) {
    if ((w.bits >> s) & 1) continue;
    int x = w.edges[s];
    const int x1 = w.edges[s + 1];
    int len = size + ppu->mosaicTable[mosaicIndex(x)] - x;
    while (x < x1) {
      if (len > 0) {
        const uint32_t tx = static_cast<uint16_t>(hs + x);
        const uint32_t ea = entryAddr(m, tx);
        uint16_t entry = vram[ea];
        if (shadow) entry = WsShadowTile(layer, x, ty, hs, ea, entry);
        const uint32_t row = (entry & 0x8000) ? 7 - (ty & 7) : (ty & 7);
        const int b = (entry & 0x4000) ? (tx & 7) : 7 - (tx & 7);
        const uint32_t c = pixelAt<BPP>(vram, (entry & 0x3FF) * (BPP * 4) + cb + row, b);
        const uint16_t base = static_cast<uint16_t>(((entry & 0x2000) ? zhi : zlo) +
                                                    (((entry >> 10) & 7) << paletteShift(BPP)));
        const int n = std::min(len, x1 - x);
        for (int i = 0; i < n; i++) {
          if (gated && !gatePasses(ppu, layer, x + i, 0)) continue;
          writePixel(buf, x + i, base, c);
        }
        x += len;
      }
      len = size;
    }
  }
}

// Per-pixel 16x16 drawer for 2, 4 or 8 bits per pixel.
template <int BPP>
void drawBig(Ppu *ppu, uint16_t *buf, int y, int layer, uint16_t zhi, uint16_t zlo, int mosaic,
             const PpuWindows &w) {
  const uint16_t *vram = vramOf(ppu);
  const uint8_t sc = ppu->regs.bgsc[layer];
  const int ty = ((mosaic ? ppu->mosaicTable[y & 255] : y) + ppu->regs.vofs[layer]) & 0xFFFF;
  uint32_t rowBase = ((ty << 1) & 0x3E0) | ((sc << 8) & 0xFC00);
  if ((ty & 0x200) && (sc & 2)) rowBase += 1024u * (sc & 1) + 1024;
  const uint32_t cb = charBase(ppu, layer);
  const uint16_t hs = ppu->regs.hofs[layer];
  const bool shadow = WsShadowLayerActive(layer) != 0;
  for (int s = 0; s < w.nr; s++) {
    if ((w.bits >> s) & 1) continue;
    for (int x = w.edges[s]; x < w.edges[s + 1]; x++) {
      const int sx = mosaic ? ppu->mosaicTable[mosaicIndex(x)] : x;
      const uint32_t tx = static_cast<uint16_t>(sx + hs);
      const uint32_t ea =
          (rowBase + ((tx >> 4) & 31) + ((tx & 0x200) ? 1024u * (sc & 1) : 0)) & 0x7FFF;
      uint16_t entry = vram[ea];
      int wr = ty & 15, v = tx & 15;
      if (shadow && (x < 0 || x > 255)) {
        entry = WsShadowTile(layer, x, ty, hs, ea, entry);
        const int sum = ((ty - WsShadowScrollY(layer)) & 0x3FF) + WsShadowPresentWorldY(layer, x);
        wr = sum < 0 ? (ty & 15) : (sum & 15);
        const int wx = x + WsShadowWorldX(layer);
        v = wx < 0 ? (tx & 15) : (wx & 15);
      }
      if (entry & 0x8000) wr = 15 - wr;
      if (entry & 0x4000) v = 15 - v;
      const uint32_t chr = ((entry & 0x3FF) + (v >> 3) + (wr >> 3) * 16) & 0x3FF;
      const uint32_t c = pixelAt<BPP>(vram, cb + (wr & 7) + chr * (BPP * 4), 7 - (v & 7));
      const uint16_t pal = BPP == 8 ? 0 : ((entry & 0x1C00) >> (BPP == 4 ? 6 : 8));
      writePixel(buf, x, static_cast<uint16_t>(((entry & 0x2000) ? zhi : zlo) + pal), c);
    }
  }
}

bool eligibleForPolicies(const Ppu *ppu, int layer, int y) {
  const uint8_t bit = static_cast<uint8_t>(1 << layer);
  if (!(ppu->extraLeft || ppu->extraRight)) return false;
  if (ppu->wsLayerMask && !(ppu->wsLayerMask & bit)) return false;
  if ((ppu->wsLayerClamp | ppu->wsLayerMirror | ppu->wsLayerRepeat) & bit) return false;
  return !bandActive(ppu->wsClampBandStart[layer], ppu->wsClampBandEnd[layer], y) &&
         !bandActive(ppu->wsRepeatBandStart[layer], ppu->wsRepeatBandEnd[layer], y) &&
         !bandActive(ppu->wsStretchBandStart[layer], ppu->wsStretchBandEnd[layer], y);
}

void setSplit(PpuWindows *w, int16_t *offs, int Dl, int s, int e, int Dr) {
  const int edges[6] = {-Dl, s - Dl, s, e, e + Dr, 256 + Dr};
  for (int i = 0; i < 6; i++) w->edges[i] = static_cast<int16_t>(edges[i]);
  w->nr = 5;
  w->bits = 0x0A;
  offs[0] = static_cast<int16_t>(Dl);
  offs[1] = offs[2] = offs[3] = 0;
  offs[4] = static_cast<int16_t>(-Dr);
}

// Anchored status-bar split of a 4bpp layer; returns true when applied.
bool applyAnchorSplit(const Ppu *ppu, int layer, int y, PpuWindows *w, int16_t *offs) {
  if (w->nr != 1 || w->bits) return false;
  if (eligibleForPolicies(ppu, layer, y)) {
    for (int k = 0; k < 6; k++)
      if (ppu->wsElasticCount[k][layer] &&
          bandActive(ppu->wsElasticBandStart[k][layer], ppu->wsElasticBandEnd[k][layer], y))
        return false;
  }
  int slot = -1;
  for (int k = 0; k < 2 && slot < 0; k++)
    if (bandActive(ppu->wsAnchorBandStart[k][layer], ppu->wsAnchorBandEnd[k][layer], y)) slot = k;
  if (slot < 0) return false;
  const int s = ppu->wsAnchorColStart[slot][layer], e = ppu->wsAnchorColEnd[slot][layer];
  if (s == 0 || s >= e) return false;
  int Dl, Dr;
  if ((ppu->hudFlags & 0x80) && ppu->extraSpace) {
    Dl = Dr = ppu->extraSpace;
  } else if (ppu->extraLeft || ppu->extraRight) {
    Dl = ppu->extraLeft;
    Dr = ppu->extraRight;
  } else {
    return false;
  }
  setSplit(w, offs, Dl, s, e, Dr);
  return true;
}

uint32_t sharedAddr(uint32_t u, uint32_t r, int shift, uint8_t sc) {
  const uint32_t col = u >> shift, row = r >> shift;
  uint32_t a = ((row << 5) & 0x3FF) | (col & 31) | ((sc >> 2) << 10);
  if ((row & 32) && (sc & 2)) {
    a += (sc & 1) ? 2048 : 1024;
    if (col & 32) a += 1024;
  } else if ((col & 32) && (sc & 1)) {
    a += 1024;
  }
  return a & 0x7FFF;
}

// 4bpp pixel of the shared-addressing drawers; returns colour, sets palette offset.
uint32_t sharedPixel(const Ppu *ppu, int layer, uint32_t u, uint32_t r, int shift,
                     uint16_t *entryOut) {
  const uint16_t *vram = vramOf(ppu);
  const uint16_t entry = vram[sharedAddr(u, r, shift, ppu->regs.bgsc[layer])];
  *entryOut = entry;
  const int size = 1 << shift;
  int wr = r & (size - 1), v = u & (size - 1);
  if (entry & 0x8000) wr = size - 1 - wr;
  if (entry & 0x4000) v = size - 1 - v;
  const uint32_t chr = ((entry & 0x3FF) + (v >> 3) + (wr >> 3) * 16) & 0x3FF;
  return pixelAt<4>(vram, charBase(ppu, layer) + (wr & 7) + chr * 16, 7 - (v & 7));
}

}  // namespace

void PpuWindowsSplit(PpuWindows *spans, int16_t *offsets, int x) {
  // A record holds at most 7 spans (8 edges): a full one cannot take another.
  if (spans->nr >= 7) return;
  int i = 0;
  for (; i < spans->nr; i++)
    if (spans->edges[i] < x && x < spans->edges[i + 1]) break;
  if (i >= spans->nr) return;
  for (int k = spans->nr + 1; k > i + 1; k--) spans->edges[k] = spans->edges[k - 1];
  for (int k = spans->nr; k > i + 1; k--) offsets[k] = offsets[k - 1];
  spans->edges[i + 1] = static_cast<int16_t>(x);
  offsets[i + 1] = offsets[i];
  spans->nr++;
  const uint8_t low = spans->bits & static_cast<uint8_t>((2u << i) - 1);
  const uint8_t bit = (spans->bits >> i) & 1;
  const uint8_t high = static_cast<uint8_t>((spans->bits >> (i + 1)) << (i + 2));
  spans->bits = static_cast<uint8_t>(low | (bit << (i + 1)) | high);
}

void PpuApplyMarginGap(const Ppu *ppu, int layer, PpuWindows *spans, int16_t *offsets) {
  const int gl = ppu->wsMarginGapLeft[layer], gr = ppu->wsMarginGapRight[layer];
  if ((gl == 0 && gr == 0) || (ppu->extraLeft == 0 && ppu->extraRight == 0)) return;
  PpuWindowsSplit(spans, offsets, 0);
  PpuWindowsSplit(spans, offsets, 256);
  for (int i = 0; i < spans->nr; i++) {
    if (spans->edges[i + 1] <= 0)
      offsets[i] = static_cast<int16_t>(offsets[i] - gl);
    else if (spans->edges[i] >= 256)
      offsets[i] = static_cast<int16_t>(offsets[i] + gr);
  }
}

void PpuDrawBackground_2bpp(Ppu *ppu, uint16_t *buffer, int y, int sub, int layer, uint16_t zhi,
                            uint16_t zlo) {
  if (!layerOn(ppu, sub, layer)) return;
  PpuWindows w;
  int16_t offs[8] = {};
  layerSpans(ppu, layer, y, sub, &w);
  const int D = ppu->extraSpace;
  const bool hudSplit = layer == 2 && y < (ppu->hudFlags & 0x7F) &&
                        buffer == (sub ? ppu->subBuf : ppu->mainBuf) && D != 0 &&
                        ((ppu->hudFlags & 0x80) || (w.nr == 1 && w.bits == 0));
  if (hudSplit)
    setSplit(&w, offs, D, ppu->hudColStart, ppu->hudColEnd, D);
  else
    PpuApplyMarginGap(ppu, layer, &w, offs);
  drawSpans8x8<2>(ppu, buffer, y, layer, zhi, zlo, w, offs, false, false);
}

void PpuDrawBackground_2bpp_mosaic(Ppu *ppu, uint16_t *buffer, int y, int sub, int layer,
                                   uint16_t zhi, uint16_t zlo) {
  drawMosaic<2>(ppu, buffer, y, sub, layer, zhi, zlo);
}

void PpuDrawBackground_4bpp(Ppu *ppu, uint16_t *buffer, int y, int sub, int layer, uint16_t zhi,
                            uint16_t zlo) {
  if (!layerOn(ppu, sub, layer)) return;
  PpuWindows w;
  int16_t offs[8] = {};
  layerSpans(ppu, layer, y, sub, &w);
  if (!applyAnchorSplit(ppu, layer, y, &w, offs)) PpuApplyMarginGap(ppu, layer, &w, offs);
  drawSpans8x8<4>(ppu, buffer, y, layer, zhi, zlo, w, offs, ppu->lineEnhancer != nullptr,
                  WsShadowLayerActive(layer) != 0);
}

void PpuDrawBackground_4bpp_mosaic(Ppu *ppu, uint16_t *buffer, int y, int sub, int layer,
                                   uint16_t zhi, uint16_t zlo) {
  drawMosaic<4>(ppu, buffer, y, sub, layer, zhi, zlo);
}

void PpuDrawBackgroundBig(Ppu *ppu, uint16_t *buffer, int y, int sub, int layer, int bpp,
                          uint16_t zhi, uint16_t zlo, int mosaic) {
  if (!layerOn(ppu, sub, layer)) return;
  PpuWindows w;
  layerSpans(ppu, layer, y, sub, &w);
  if (bpp == 4)
    drawBig<4>(ppu, buffer, y, layer, zhi, zlo, mosaic, w);
  else
    drawBig<2>(ppu, buffer, y, layer, zhi, zlo, mosaic, w);
}

void PpuDrawBackground_8bpp(Ppu *ppu, uint16_t *buffer, int y, int sub) {
  if (!layerOn(ppu, sub, 0)) return;
  PpuWindows w;
  layerSpans(ppu, 0, y, sub, &w);
  if (ppu->regs.bgmode & 0x10)
    drawBig<8>(ppu, buffer, y, 0, 0xC000, 0x4000, 0, w);
  else
    drawSpans8x8<8>(ppu, buffer, y, 0, 0xC000, 0x4000, w, nullptr, false, false);
}

void PpuDrawBackground_4bpp_opt(Ppu *ppu, int y, int sub, int layer, uint16_t zhi, uint16_t zlo) {
  uint16_t *buf = sub ? ppu->subBuf : ppu->mainBuf;
  if (!layerOn(ppu, sub, layer)) return;
  PpuWindows w;
  int16_t offs[8] = {};
  layerSpans(ppu, layer, y, sub, &w);
  applyAnchorSplit(ppu, layer, y, &w, offs);

  const bool big = (ppu->regs.bgmode >> (4 + layer)) & 1;
  const int shift = big ? 4 : 3;
  const uint32_t mask = big ? 1023 : 511;
  const bool big3 = (ppu->regs.bgmode >> 6) & 1;
  const int shift3 = big3 ? 4 : 3;
  const uint32_t mask3 = big3 ? 1023 : 511;
  const uint8_t sc3 = ppu->regs.bgsc[2];
  const uint16_t hs3 = ppu->regs.hofs[2], vs3 = ppu->regs.vofs[2];
  const uint32_t rowH = static_cast<uint32_t>(vs3 - 1) & mask3;
  const uint32_t rowV = static_cast<uint32_t>(vs3 + 7) & mask3;
  const uint16_t enable = layer == 0 ? 0x2000 : 0x4000;
  const uint16_t *vram = vramOf(ppu);

  const int crow = y - 1;
  const bool capRow = !sub && crow >= 0 && crow < 224;
  const bool capColor = capRow && ppu->layerCaptureMode == layer + 1;
  const bool capPal = capRow && ppu->layerCaptureMode && layer == 0;
  if (capColor) memset(ppu->captureColor[crow], 0, 256);
  if (capPal) memset(ppu->capturePalette[crow], 0, 256);
  const bool gated = ppu->lineEnhancer != nullptr;

  for (int s = 0; s < w.nr; s++) {
    if ((w.bits >> s) & 1) continue;
    const int d = offs[s];
    const int x1 = w.edges[s + 1];
    int x = w.edges[s];
    while (x < x1) {
      const int c = x + d;
      uint16_t hs = ppu->regs.hofs[layer], vs = ppu->regs.vofs[layer];
      if (!(c < 8 - (hs & 7))) {
        const uint32_t col3 = static_cast<uint32_t>(c + hs3 - 1) & mask3;
        const uint16_t eH = vram[sharedAddr(col3, rowH, shift3, sc3)];
        const uint16_t eV = vram[sharedAddr(col3, rowV, shift3, sc3)];
        if (eH & enable) hs = static_cast<uint16_t>((eH & 0xFFF8) | (ppu->regs.hofs[layer] & 7));
        if (eV & enable) vs = static_cast<uint16_t>(eV + 1);
      }
      const int n = std::min(8 - static_cast<int>((c + hs) & 7), x1 - x);
      const uint32_t r = static_cast<uint32_t>(y + vs) & mask;
      for (int i = 0; i < n; i++) {
        const int px = x + i;
        uint16_t entry;
        const uint32_t col =
            sharedPixel(ppu, layer, static_cast<uint32_t>(c + hs + i) & mask, r, shift, &entry);
        const uint16_t pal = static_cast<uint16_t>(((entry >> 10) & 7) * 16);
        if (!gated || gatePasses(ppu, layer, px, d))
          writePixel(buf, px, static_cast<uint16_t>(((entry & 0x2000) ? zhi : zlo) + pal), col);
        if (px >= 0 && px <= 255) {
          if (capColor) ppu->captureColor[crow][px] = col ? static_cast<uint8_t>(pal + col) : 0;
          if (capPal) ppu->capturePalette[crow][px] = static_cast<uint8_t>(pal);
        }
      }
      x += n;
    }
  }
}

void PpuCaptureBackground_4bpp(Ppu *ppu, int y, int sub, int layer) {
  const int crow = y - 1;
  if (sub || crow < 0 || crow >= 224) return;
  bool capColor = false, capPal = false;
  if (ppu->layerCaptureMode == layer + 1) {
    capColor = true;
    capPal = layer == 0;
  } else if (ppu->layerCaptureMode && layer == 0) {
    capPal = true;
  } else {
    return;
  }
  if (capColor) memset(ppu->captureColor[crow], 0, 256);
  if (capPal) memset(ppu->capturePalette[crow], 0, 256);
  if (!layerOn(ppu, 0, layer)) return;
  PpuWindows w;
  layerSpans(ppu, layer, y, 0, &w);
  const bool big = (ppu->regs.bgmode >> (4 + layer)) & 1;
  const int shift = big ? 4 : 3;
  const uint32_t mask = big ? 1023 : 511;
  const uint32_t r = static_cast<uint32_t>(y + ppu->regs.vofs[layer]) & mask;
  for (int s = 0; s < w.nr; s++) {
    if ((w.bits >> s) & 1) continue;
    const int x0 = std::max<int>(w.edges[s], 0), x1 = std::min<int>(w.edges[s + 1], 256);
    for (int x = x0; x < x1; x++) {
      uint16_t entry;
      const uint32_t col = sharedPixel(
          ppu, layer, static_cast<uint32_t>(x + ppu->regs.hofs[layer]) & mask, r, shift, &entry);
      const uint8_t pal = static_cast<uint8_t>(((entry >> 10) & 7) * 16);
      if (capPal) ppu->capturePalette[crow][x] = pal;
      if (capColor && col) ppu->captureColor[crow][x] = static_cast<uint8_t>(pal + col);
    }
  }
}
