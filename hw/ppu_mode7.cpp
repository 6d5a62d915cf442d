// Mode 7: BG1 as a rotated and scaled 1024x1024 map, and the optional HD
// surface that redraws Mode 7 lines at a higher resolution.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "hw/ppu.h"
#include "hw/ppu_colour.h"
#include "hw/ppu_overlay.h"

namespace {

inline int sext13(uint16_t v) {
  return (v & 0x1000) ? static_cast<int>(v | ~0x1FFF) : (v & 0x1FFF);
}
inline int clip10(int v) {
  return (v & 0x2000) ? (v | ~0x3FF) : (v & 0x3FF);
}

inline const uint16_t *vramOf(const Ppu *ppu) {
  return ppu->substituteVram ? ppu->substituteVram : ppu->vram;
}

// Colour of map pixel (X, Y) in 8-bit fixed point; 0 = transparent.
inline uint32_t m7Pixel(const uint16_t *vram, uint8_t m7sel, int32_t X, int32_t Y) {
  uint32_t tile;
  if ((m7sel & 0x80) && static_cast<uint32_t>(X | Y) > 0x3FFFF) {
    if (!(m7sel & 0x40)) return 0;
    tile = 0;
  } else {
    tile = vram[(((Y >> 11) & 127) * 128 + ((X >> 11) & 127)) & 0x7FFF] & 0xFF;
  }
  return vram[(tile * 64 + ((Y >> 8) & 7) * 8 + ((X >> 8) & 7)) & 0x7FFF] >> 8;
}

// Colour of map pixel (px, py) for the HD sampler; 0 = transparent.
inline uint32_t m7PixelAt(const uint16_t *vram, uint8_t m7sel, int64_t px, int64_t py) {
  uint32_t tile;
  if (px < 0 || px > 1023 || py < 0 || py > 1023) {
    if (m7sel & 0x80) {
      if (!(m7sel & 0x40)) return 0;
      return vram[((py & 7) * 8 + (px & 7)) & 0x7FFF] >> 8;
    }
    px &= 1023;
    py &= 1023;
  }
  tile = vram[((py >> 3) * 128 + (px >> 3)) & 0x7FFF] & 0xFF;
  return vram[(tile * 64 + (py & 7) * 8 + (px & 7)) & 0x7FFF] >> 8;
}

// Marks the columns of `win` outside the window with `bit`.
void markOutside(uint8_t *vis, const PpuWindows &win, uint8_t bit) {
  for (int s = 0; s < win.nr; s++)
    if (!((win.bits >> s) & 1))
      for (int x = win.edges[s]; x < win.edges[s + 1]; x++) vis[x + kPpuBufOrigin] |= bit;
}

void layerVisibility(const Ppu *ppu, int line, int layer, int sub, uint8_t *vis, uint8_t bit) {
  const uint8_t on = (sub ? ppu->regs.ts : ppu->regs.tm) & g_vexal_ppu_dbg_layer_mask;
  if (!((on >> layer) & 1)) return;
  PpuWindows w;
  if (((sub ? ppu->regs.tsw : ppu->regs.tmw) >> layer) & 1)
    PpuWindows_CalcWithExtra(&w, ppu, layer, line, ppu->extraLeft, ppu->extraRight);
  else
    PpuWindows_Clear(&w, ppu, layer, line);
  markOutside(vis, w, bit);
}

template <typename RowPtr>
void drawMode7HdRows(Ppu *ppu, int line, RowPtr rowPtr) {
  const PpuRegs &r = ppu->regs;
  const uint16_t *vram = vramOf(ppu);
  const int scale = static_cast<int>(ppu->m7hdScale);
  const int space = std::min<int>(ppu->extraSpace, kPpuMaxExtra);
  const int width = static_cast<int>(ppu->m7hdWidth);

  enum : uint8_t { kBgMain = 1, kObjMain = 2, kBgSub = 4, kObjSub = 8, kInside = 16 };
  uint8_t vis[kPpuBufLen] = {};
  layerVisibility(ppu, line, 0, 0, vis, kBgMain);
  layerVisibility(ppu, line, 0, 1, vis, kBgSub);
  if (ppu->lineHasObjects) {
    layerVisibility(ppu, line, 4, 0, vis, kObjMain);
    layerVisibility(ppu, line, 4, 1, vis, kObjSub);
  }
  PpuWindows cw;
  PpuWindows_CalcWithExtra(&cw, ppu, 5, line, ppu->extraLeft, ppu->extraRight);
  for (int s = 0; s < cw.nr; s++)
    if ((cw.bits >> s) & 1)
      for (int x = cw.edges[s]; x < cw.edges[s + 1]; x++) vis[x + kPpuBufOrigin] |= kInside;

  const bool subUsable = (r.cgwsel & 0x30) != 0x30 && (r.cgwsel & 2) && (r.cgadsub & 0x3F);
  const PpuColourMath m = ppuColourMath(ppu, subUsable && r.ts != 0);
  const double A = r.m7[0], B = r.m7[1], C = r.m7[2], D = r.m7[3];
  const int X0 = sext13(r.m7x), Y0 = sext13(r.m7y);
  const int dx = clip10(sext13(r.m7hofs) - X0), dy = clip10(sext13(r.m7vofs) - Y0);
  const int yp = (r.m7sel & 2) ? 255 - line : line;
  const double bx = X0 + (A * dx + B * (dy + yp)) / 256.0;
  const double by = Y0 + (C * dx + D * (dy + yp)) / 256.0;
  const bool hflip = r.m7sel & 1, vflip = (r.m7sel & 2) != 0;
  const int xa = -ppu->extraLeft, xb = 256 + ppu->extraRight;

  const bool extras = ppu->extraObjects != nullptr;
  for (int k = 0; k < scale; k++) {
    uint32_t *out = rowPtr(k);
    memset(out, 0, static_cast<size_t>(width) * scale * 4);
    const double t = (vflip ? -k : k) / static_cast<double>(scale);
    const double rx = bx + B / 256.0 * t, ry = by + D / 256.0 * t;
    for (int x = xa; x < xb; x++) {
      const uint8_t v = vis[x + kPpuBufOrigin];
      const uint16_t obj = ppu->objBuf[x + kPpuBufOrigin];
      const bool inside = v & kInside;
      const bool keep = ppuKeepsColour(m, inside), math = ppuMathAllowed(m, inside);
      for (int j = 0; j < scale; j++) {
        double sx = x + j / static_cast<double>(scale);
        if (hflip) sx = 255 - sx;
        const double X = rx + A / 256.0 * sx, Y = ry + C / 256.0 * sx;
        uint32_t c = 0;
        if (std::fabs(X) < 2147483647.0 && std::fabs(Y) < 2147483647.0) {
          c = m7PixelAt(vram, r.m7sel, static_cast<int64_t>(std::floor(X)),
                        static_cast<int64_t>(std::floor(Y)));
        } else if (!(r.m7sel & 0x80)) {
          c = 0;
        } else if (r.m7sel & 0x40) {
          c = vram[0] >> 8;
        }
        uint16_t mainE = ((v & kBgMain) && c) ? static_cast<uint16_t>(0x5000 + c) : kPpuClearEntry;
        if ((v & kObjMain) && obj > mainE) mainE = obj;
        const int code = (mainE >> 8) & 0xF;
        const bool doMath = math && ppuLayerMath(m, code);
        int sc = -1;
        if (doMath && m.useSub) {
          uint16_t subE = ((v & kBgSub) && c) ? static_cast<uint16_t>(0x5000 + c) : kPpuClearEntry;
          if ((v & kObjSub) && obj > subE) subE = obj;
          if (subE & 0xFF) sc = ppuEntryColour(ppu, subE, x + kPpuBufOrigin, extras);
        }
        const uint16_t mc = keep ? ppuEntryColour(ppu, mainE, x + kPpuBufOrigin, extras) : 0;
        out[scale * (x + space) + j] = ppuMixPixel(m, mc, doMath, sc);
      }
    }
  }
}

}  // namespace

void ppu_drawMode7Line(Ppu *ppu, uint16_t *buffer, int line, const PpuWindows *win) {
  const PpuRegs &r = ppu->regs;
  const uint16_t *vram = vramOf(ppu);
  const bool mosaic = (r.mosaic & 1) != 0;
  int y = line;
  if (mosaic) y = ppu->mosaicTable[y & 255];
  if (r.m7sel & 2) y = 255 - y;
  const int32_t A = r.m7[0], B = r.m7[1], C = r.m7[2], D = r.m7[3];
  const int X0 = sext13(r.m7x), Y0 = sext13(r.m7y);
  const int dx = clip10(sext13(r.m7hofs) - X0), dy = clip10(sext13(r.m7vofs) - Y0);
  const int32_t startX = ((A * dx) & ~63) + ((B * dy) & ~63) + ((B * y) & ~63) + X0 * 256;
  const int32_t startY = ((C * dx) & ~63) + ((D * dy) & ~63) + ((D * y) & ~63) + Y0 * 256;
  const bool hflip = (r.m7sel & 1) != 0;
  const int32_t stepX = hflip ? -A : A, stepY = hflip ? -C : C;
  const int size = (r.mosaic >> 4) + 1;
  for (int s = 0; s < win->nr; s++) {
    if ((win->bits >> s) & 1) continue;
    const int x0 = win->edges[s], x1 = win->edges[s + 1];
    const int xs = hflip ? 255 - x0 : x0;
    int32_t X = startX + A * xs, Y = startY + C * xs;
    if (!mosaic) {
      // Transparent map pixels keep the entry: chosen by selection, as the
      // map's colours are noise to a branch predictor.
      uint16_t *out = buffer + kPpuBufOrigin;
      if (!(r.m7sel & 0x80)) {
        // The map repeats: no range test per pixel.
        for (int x = x0; x < x1; x++, X += stepX, Y += stepY) {
          const uint32_t c = m7Pixel(vram, 0, X, Y);
          out[x] = c ? static_cast<uint16_t>(0x5000 + c) : out[x];
        }
      } else {
        for (int x = x0; x < x1; x++, X += stepX, Y += stepY) {
          const uint32_t c = m7Pixel(vram, r.m7sel, X, Y);
          out[x] = c ? static_cast<uint16_t>(0x5000 + c) : out[x];
        }
      }
      continue;
    }
    int x = x0;
    int len = size + ppu->mosaicTable[x0 < 0 ? 0 : (x0 > 255 ? 255 : x0)] - x0;
    while (x < x1) {
      if (len > 0) {
        const uint32_t c = m7Pixel(vram, r.m7sel, X, Y);
        const int n = std::min(len, x1 - x);
        if (c)
          for (int i = 0; i < n; i++)
            buffer[x + i + kPpuBufOrigin] = static_cast<uint16_t>(0x5000 + c);
        x += len;
        X += stepX * len;
        Y += stepY * len;
      }
      len = size;
    }
  }
}

int PpuBindMode7HdSurface(Ppu *ppu, uint32_t *pixels, uint64_t sizeBytes, uint64_t pitch,
                          uint32_t width, uint32_t height, uint32_t scale) {
  if (!pixels) {
    ppu->m7hdPixels = nullptr;
    ppu->m7hdPitch = 0;
    ppu->m7hdWidth = ppu->m7hdHeight = ppu->m7hdScale = 0;
    return 1;
  }
  if (width < 256 || width > 800 || (width & 1)) return 0;
  if (height < 1 || height > 240 || scale < 1 || scale > 4) return 0;
  if ((reinterpret_cast<uintptr_t>(pixels) & 3) || (pitch & 3)) return 0;
  if (pitch < static_cast<uint64_t>(width) * scale * 4) return 0;
  const uint64_t rows = static_cast<uint64_t>(height) * scale;
  if (pitch > UINT64_MAX / rows) return 0;
  if (sizeBytes < pitch * rows) return 0;
  ppu->m7hdPixels = pixels;
  ppu->m7hdPitch = pitch;
  ppu->m7hdWidth = width;
  ppu->m7hdHeight = height;
  ppu->m7hdScale = scale;
  return 1;
}

void PpuDrawMode7HdLine(Ppu *ppu, int line) {
  if (line <= 0 || static_cast<uint32_t>(line) > ppu->m7hdHeight || !ppu->m7hdPixels) return;
  const uint32_t scale = ppu->m7hdScale, width = ppu->m7hdWidth;
  const uint32_t space = std::min<uint32_t>(ppu->extraSpace, kPpuMaxExtra);
  auto rowPtr = [&](uint32_t k) {
    return reinterpret_cast<uint32_t *>(reinterpret_cast<uint8_t *>(ppu->m7hdPixels) +
                                        ((line - 1) * scale + k) * ppu->m7hdPitch);
  };
  if (!ppu->hostPixels || 256 + 2 * space != width || ppu->hostPitch < width * 4) {
    for (uint32_t k = 0; k < scale; k++)
      memset(rowPtr(k), 0, static_cast<size_t>(width) * scale * 4);
    return;
  }
  const PpuRegs &r = ppu->regs;
  bool copyRow = scale == 1 || (r.bgmode & 7) != 7 || (r.inidisp & 0x80) || (r.setini & 0x49) ||
                 (r.cgwsel & 1) || ((r.mosaic & 1) && (r.mosaic >> 4)) || ppu->lineEnhancer ||
                 (ppu->hudFlags & 0x80);
  // A line with an active overlay capture has pixels cut or copied elsewhere
  // that the HD sampler does not know of.
  for (int slot = 0; slot < 5 && !copyRow; slot++) copyRow = ppu_overlayActive(ppu, slot, line - 1);
  if (!copyRow) {
    drawMode7HdRows(ppu, line, rowPtr);
    return;
  }
  // Lines the HD path does not redraw repeat the host row.
  const uint32_t *host = ppu->hostPixels + static_cast<size_t>(line - 1) * (ppu->hostPitch / 4);
  uint32_t *first = rowPtr(0);
  for (uint32_t x = 0; x < width; x++)
    for (uint32_t j = 0; j < scale; j++) first[x * scale + j] = host[x];
  for (uint32_t k = 1; k < scale; k++)
    memcpy(rowPtr(k), first, static_cast<size_t>(width) * scale * 4);
}
