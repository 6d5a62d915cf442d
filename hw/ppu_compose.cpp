// Line composer: sprites, per-mode layer dispatch, colour window, colour math,
// clipping and brightness into one row of 32-bit host pixels.
#include <algorithm>
#include <cstring>

#include "hw/ppu.h"
#include "hw/ppu_bg.h"
#include "hw/ppu_colour.h"
#include "hw/ppu_overlay.h"

bool ppu_fallbackRenderLine(Ppu *ppu, int line);

namespace {

inline int widen5(int c) {
  return (c << 3) | (c >> 2);
}

void buildBrightnessTables(Ppu *ppu, int b) {
  for (int i = 0; i < 63; i++)
    ppu->addTable[i] = static_cast<uint8_t>(widen5(std::min(i, 31)) * b / 15);
  for (int i = 0; i < 64; i++) ppu->halfTable[i] = static_cast<uint8_t>(widen5(i >> 1) * b / 15);
  ppu->brightnessBuilt = static_cast<uint8_t>(b);
}

void buildMosaicTable(Ppu *ppu, int size) {
  for (int x = 0; x < 256; x++) ppu->mosaicTable[x] = static_cast<uint8_t>(x - x % size);
  ppu->mosaicSizeBuilt = static_cast<uint8_t>(size);
}

// Buffer index range [lo, hi) covering screen x in [-E, 256 + E), rounded
// outward to groups of four entries.
inline void clearRange(const Ppu *ppu, int *lo, int *hi) {
  const int E = std::min<int>(ppu->extraSpace, kPpuMaxExtra);
  *lo = ((kPpuBufOrigin - E) / 4) * 4;
  *hi = std::min(kPpuBufLen, ((kPpuBufOrigin + 256 + E + 3) / 4) * 4);
}

void clearBuffer(Ppu *ppu, uint16_t *buf) {
  int lo, hi;
  clearRange(ppu, &lo, &hi);
  std::fill(buf + lo, buf + hi, kPpuClearEntry);
}

inline bool bandActive(uint8_t s, uint8_t e, int y) {
  return s < e && s <= y && y < e;
}

inline bool hudOamActive(const Ppu *ppu) {
  return ppu->hudOamShiftCount || ppu->hudOamShift2Count;
}

// The host pixel of every CGRAM entry through the brightness table `add`
// (the add table of the brightness in brightnessBuilt), made again when CGRAM
// or the brightness changed since the last time.
const uint32_t *plainColours(Ppu *ppu, const uint8_t *add) {
  if (ppu->plainColoursBright != ppu->brightnessBuilt ||
      memcmp(ppu->plainColoursCgram, ppu->cgram, sizeof(ppu->cgram)) != 0) {
    memcpy(ppu->plainColoursCgram, ppu->cgram, sizeof(ppu->cgram));
    for (int i = 0; i < 256; i++) {
      const uint16_t c = ppu->cgram[i];
      ppu->plainColours[i] = (static_cast<uint32_t>(add[c & 31]) << 16) |
                             (static_cast<uint32_t>(add[(c >> 5) & 31]) << 8) |
                             add[(c >> 10) & 31];
    }
    ppu->plainColoursBright = ppu->brightnessBuilt;
  }
  return ppu->plainColours;
}

// Composes screen columns [a, b) of one colour-window span: every column
// visible and no extra objects. The same arithmetic as ppuMixPixel with the
// per-pixel choices made by selection, not branches, as the layer that wins a
// pixel changes from pixel to pixel.
template <bool Subtract>
void composeColumns(Ppu *ppu, const PpuColourMath &m, bool keep, bool math, int a, int b,
                    uint32_t *out) {
  const uint16_t keepMask = keep ? 0xFFFF : 0;
  const uint32_t mathCodes = math ? m.enable : 0;  // bit n: layer code n takes part
  const uint16_t fixed = static_cast<uint16_t>(m.fr | (m.fg << 5) | (m.fb << 10));
  const uint16_t *mainBuf = ppu->mainBuf + kPpuBufOrigin;
  const uint16_t *subBuf = ppu->subBuf + kPpuBufOrigin;
  const uint16_t *cgram = ppu->cgram;
  const bool useSub = m.useSub;
  if (mathCodes == 0) {
    const uint8_t *add = m.add;
    if (!keep) {
      const uint32_t black = (uint32_t(add[0]) << 16) | (uint32_t(add[0]) << 8) | add[0];
      std::fill(out + a, out + b, black);
      return;
    }
    const uint32_t *colours = plainColours(ppu, add);
    for (int x = a; x < b; x++) out[x] = colours[mainBuf[x] & 0xFF];
    return;
  }
  for (int x = a; x < b; x++) {
    const uint16_t e = mainBuf[x];
    const uint16_t mc = cgram[e & 0xFF] & keepMask;
    const bool doMath = (mathCodes >> ((e >> 8) & 0xF)) & 1;
    uint16_t o = fixed;
    const uint8_t *t = m.T;
    if (useSub) {
      const uint16_t se = subBuf[x];
      const bool opaque = (se & 0xFF) != 0;
      o = opaque ? cgram[se & 0xFF] : fixed;
      t = opaque ? m.T : m.add;
    }
    o = doMath ? o : 0;
    t = doMath ? t : m.add;
    const int cr = mc & 31, cg = (mc >> 5) & 31, cb = (mc >> 10) & 31;
    const int orr = o & 31, og = (o >> 5) & 31, ob = (o >> 10) & 31;
    uint32_t r, g, bl;
    if (Subtract) {
      r = t[std::max(cr - orr, 0)];
      g = t[std::max(cg - og, 0)];
      bl = t[std::max(cb - ob, 0)];
    } else {
      r = t[cr + orr];
      g = t[cg + og];
      bl = t[cb + ob];
    }
    out[x] = (r << 16) | (g << 8) | bl;
  }
}

}  // namespace

void PpuSetExtraObjects(Ppu *ppu, const PpuExtraObject *records, int count) {
  ppu->extraObjects = records;
  ppu->extraObjectCount = records ? count : 0;
}

void PpuSetWidescreenLineEnhancer(Ppu *ppu, PpuLineEnhancer fn, void *context) {
  ppu->lineEnhancer = fn;
  ppu->lineEnhancerContext = fn ? context : nullptr;
}

int PpuComposeExtraObjects(const PpuExtraObject *records, int count, int line, int xmin, int width,
                           int rotation, uint16_t *objectBuffer, uint16_t *colourBuffer,
                           uint64_t *depthBuffer) {
  int drew = 0;
  const int L = line - 1;
  for (int r = 0; r < count; r++) {
    const PpuExtraObject &o = records[r];
    if (!o.pixels || !o.order || o.priority > 3 || o.sortKey < 0 || o.stride < o.width) continue;
    if (L < o.y || L >= o.y + o.height) continue;
    const int16_t *row = o.pixels + static_cast<size_t>(L - o.y) * o.stride;
    const uint64_t depth = (static_cast<uint64_t>((o.sortKey - rotation) & 127) << 32) | o.order;
    const uint16_t entry = o.colorMath
                               ? static_cast<uint16_t>((((o.priority << 6) | 0x24) << 8) | 0xC0)
                               : static_cast<uint16_t>((((o.priority << 6) | 0x26) << 8) | 0x80);
    const int c0 = std::max(0, xmin - o.x), c1 = std::min<int>(o.width, xmin + width - o.x);
    for (int c = c0; c < c1; c++) {
      const uint16_t p = static_cast<uint16_t>(row[c]);
      if (!(p & 0x8000)) continue;
      const int idx = o.x + c - xmin;
      if (depth >= depthBuffer[idx]) continue;
      objectBuffer[idx] = entry;
      colourBuffer[idx] = p;
      depthBuffer[idx] = depth;
      drew = 1;
    }
  }
  return drew;
}

void PpuDrawSprites(Ppu *ppu, int line, int sub, int copy) {
  PpuWindows w;
  if (((sub ? ppu->regs.tsw : ppu->regs.tmw) >> 4) & 1)
    PpuWindows_CalcWithExtra(&w, ppu, 4, line, ppu->extraLeft, ppu->extraRight);
  else
    PpuWindows_Clear(&w, ppu, 4, line);
  if ((ppu->hudFlags & 0x80) && ppu->hudOamLine && (line >= 224 || line < ppu->hudOamLine) &&
      hudOamActive(ppu) && ppu->extraSpace && w.nr == 1 && w.bits == 0) {
    w.edges[0] = static_cast<int16_t>(-ppu->extraSpace);
    w.edges[1] = static_cast<int16_t>(256 + ppu->extraSpace);
  }
  uint16_t *dst = sub ? ppu->subBuf : ppu->mainBuf;
  for (int s = 0; s < w.nr; s++) {
    if ((w.bits >> s) & 1) continue;
    const int lo = w.edges[s] + kPpuBufOrigin, hi = w.edges[s + 1] + kPpuBufOrigin;
    if (copy) {
      memcpy(dst + lo, ppu->objBuf + lo, (hi - lo) * sizeof(uint16_t));
    } else {
      for (int i = lo; i < hi; i++)
        if (dst[i] < ppu->objBuf[i]) dst[i] = ppu->objBuf[i];
    }
  }
}

void PpuDrawBackgrounds(Ppu *ppu, int line, int sub) {
  // Mode 0 ranks follow the console's order (BG3 above BG4 in each priority
  // group) and BG4 carries its own colour-math code 3.
  static const uint16_t kMode0[4][2] = {
      {0xC000, 0x8000}, {0xB100, 0x7100}, {0x4200, 0x2200}, {0x3300, 0x1300}};
  const PpuRegs &r = ppu->regs;
  uint16_t *buf = sub ? ppu->subBuf : ppu->mainBuf;
  const uint8_t layers = (sub ? r.ts : r.tm) & g_vexal_ppu_dbg_layer_mask;
  const bool objOn = ppu->lineHasObjects && (layers & 0x10);
  const int mode = r.bgmode & 7;
  auto mosaicOn = [&](int l) { return (r.mosaic >> 4) != 0 && ((r.mosaic >> l) & 1); };
  if (mode <= 3 && objOn) PpuDrawSprites(ppu, line, sub, 1);
  switch (mode) {
    case 0:
      for (int l = 0; l < 4; l++) {
        uint16_t *t = ppu_overlayLayerTarget(ppu, l, line, buf);
        PpuDrawBackground_2bpp_policy(ppu, t, line, sub, l, kMode0[l][0] + 32 * l,
                                      kMode0[l][1] + 32 * l, mosaicOn(l));
        ppu_overlayLayerMerge(ppu, l, line, sub, t, buf);
      }
      break;
    case 1:
      if (ppu->layerCaptureMode) {
        PpuCaptureBackground_4bpp(ppu, line, sub, 0);
        PpuCaptureBackground_4bpp(ppu, line, sub, 1);
      }
      for (int l = 0; l < 3; l++) {
        uint16_t *t = ppu_overlayLayerTarget(ppu, l, line, buf);
        if (l < 2)
          PpuDrawBackground_4bpp_policy(ppu, t, line, sub, l, l ? 0xB100 : 0xC000,
                                        l ? 0x7100 : 0x8000, mosaicOn(l));
        else
          PpuDrawBackground_2bpp_policy(ppu, t, line, sub, 2, (r.bgmode & 8) ? 0xF200 : 0x3200,
                                        0x1200, mosaicOn(2));
        ppu_overlayLayerMerge(ppu, l, line, sub, t, buf);
      }
      break;
    case 2:
      // Modes 2 and 3: OBJ3, BG1 hi, OBJ2, BG2 hi, OBJ1, BG1 lo, OBJ0, BG2 lo.
      PpuDrawBackground_4bpp_opt(ppu, line, sub, 0, 0xC000, 0x4000);
      PpuDrawBackground_4bpp_opt(ppu, line, sub, 1, 0x8100, 0x1100);
      break;
    case 3:
      PpuDrawBackground_8bpp(ppu, buf, line, sub);
      if (r.bgmode & 0x20)
        PpuDrawBackgroundBig(ppu, buf, line, sub, 1, 4, 0x8100, 0x1100, 0);
      else
        PpuDrawBackground_4bpp(ppu, buf, line, sub, 1, 0x8100, 0x1100);
      break;
    default: {
      if (layers & 1) {
        PpuWindows w;
        if (((sub ? r.tsw : r.tmw) & 1))
          PpuWindows_CalcWithExtra(&w, ppu, 0, line, ppu->extraLeft, ppu->extraRight);
        else
          PpuWindows_Clear(&w, ppu, 0, line);
        uint16_t *t = ppu_overlayLayerTarget(ppu, 0, line, buf);
        ppu_drawMode7Line(ppu, t, line, &w);
        ppu_overlayLayerMerge(ppu, 0, line, sub, t, buf);
      }
      if (objOn) PpuDrawSprites(ppu, line, sub, 0);
      break;
    }
  }
}

void ppu_runLine(Ppu *ppu, int line) {
  ppu_wlog_set_line(line + 1);
  ppu_updateOamHistory(ppu, line);
  const PpuRegs &r = ppu->regs;
  const int mosaicSize = (r.mosaic >> 4) + 1;
  if (line == 0) {
    if (mosaicSize != ppu->mosaicSizeBuilt) buildMosaicTable(ppu, mosaicSize);
    ppu->oddFrame ^= 1;
    ppu->mosaicStartLine = 1;
    ppu->timeOver = ppu->rangeOver = 0;
    return;
  }
  if (ppu->mosaicSizeBuilt == 0) buildMosaicTable(ppu, mosaicSize);
  const int bright = r.inidisp & 15;
  if (bright != ppu->brightnessBuilt) buildBrightnessTables(ppu, bright);

  clearBuffer(ppu, ppu->objBuf);
  if (ppu->overlayPixels[4] && ppu->overlayPitch[4]) clearBuffer(ppu, ppu->overlayObjBuf);
  const bool forcedBlank = (r.inidisp & 0x80) != 0;
  const bool extras = ppu->extraObjects != nullptr && !forcedBlank;
  ppu->lineHasObjects = 0;
  if (!forcedBlank) {
    if (extras) {
      memset(ppu->extraColor, 0, sizeof(ppu->extraColor));
      std::fill(ppu->extraDepth, ppu->extraDepth + kPpuBufLen, ~0ull);
    }
    const int tiles = ppu_drawSpriteLine(ppu, line);
    int drew = 0;
    if (extras) {
      const int s0 = (r.oamaddh & 0x80) ? (r.oamaddl >> 1) : 0;
      drew = PpuComposeExtraObjects(ppu->extraObjects, ppu->extraObjectCount, line, -kPpuBufOrigin,
                                    kPpuBufLen, s0, ppu->objBuf, ppu->extraColor, ppu->extraDepth);
    }
    ppu->lineHasObjects = (drew || tiles > 0) ? 1 : 0;
  }

  const int space = std::min<int>(ppu->extraSpace, kPpuMaxExtra);
  const int rowWidth = 256 + 2 * space;
  uint32_t *row = ppu->hostPixels
                      ? ppu->hostPixels + static_cast<size_t>(line - 1) * (ppu->hostPitch / 4)
                      : nullptr;
  // A row pitch narrower than the composed row (space changed without a new
  // PpuBeginDrawing) would run past the host frame: draw nothing then.
  if (ppu->hostPitch < 4u * static_cast<uint32_t>(rowWidth)) row = nullptr;

  if (!(ppu->renderFlags & 1) && ppu_fallbackRenderLine(ppu, line)) goto finish;
  ppu_overlayClearRows(ppu, line);
  if (forcedBlank) {
    if (row) memset(row, 0, 4u * rowWidth);
    goto finish;
  }

  {
    clearBuffer(ppu, ppu->mainBuf);
    PpuDrawBackgrounds(ppu, line, 0);
    const bool sides = ppu->extraLeft || ppu->extraRight;
    if (ppu->lineEnhancer && sides) ppu->lineEnhancer(ppu, line, 0, ppu->lineEnhancerContext);
    bool subDrawn = false;
    const bool subUsable = (r.cgwsel & 0x30) != 0x30 && (r.cgwsel & 2) && (r.cgadsub & 0x3F);
    if (subUsable) {
      clearBuffer(ppu, ppu->subBuf);
      if (r.ts) {
        PpuDrawBackgrounds(ppu, line, 1);
        if (ppu->lineEnhancer && sides) ppu->lineEnhancer(ppu, line, 1, ppu->lineEnhancerContext);
        subDrawn = true;
      }
    }

    // Colour window and the widescreen output extent.
    PpuWindows cw;
    PpuWindows_CalcWithExtra(&cw, ppu, 5, line, ppu->extraLeft, ppu->extraRight);
    const int hudLines = ppu->hudFlags & 0x7F;
    const bool hudLine = hudLines != 0 && line < hudLines;
    const bool hudObjects = ppu->hudOamLine != 0 && hudOamActive(ppu) &&
                            (line < ppu->hudOamLine || (!hudLine && line >= 224));
    bool bg3Full = false, objFull = false;
    int extraLayer = -1;
    bool fallback = true;
    if ((ppu->hudFlags & 0x80) && space) {
      for (int l = 0; l < 4 && extraLayer < 0; l++)
        for (int k = 0; k < 2; k++)
          if (bandActive(ppu->wsAnchorBandStart[k][l], ppu->wsAnchorBandEnd[k][l], line) &&
              ppu->wsAnchorColStart[k][l] &&
              ppu->wsAnchorColStart[k][l] < ppu->wsAnchorColEnd[k][l]) {
            extraLayer = l;
            break;
          }
      if (extraLayer >= 0 || hudLine || hudObjects) {
        fallback = false;
        bg3Full = hudLine;
        objFull = hudObjects;
        PpuWindows_CalcWithExtra(&cw, ppu, 5, line, space, space);
      }
    }
    if (fallback) {
      bool band = hudLine;
      for (int l = 0; l < 4 && !band; l++)
        band = bandActive(ppu->wsRepeatBandStart[l], ppu->wsRepeatBandEnd[l], line) ||
               bandActive(ppu->wsStretchBandStart[l], ppu->wsStretchBandEnd[l], line);
      if (band && space && cw.nr == 1 && cw.bits == 0) {
        bg3Full = hudLine;
        cw.edges[0] = static_cast<int16_t>(-space);
        cw.edges[1] = static_cast<int16_t>(256 + space);
      }
    }
    const int extraCode = extraLayer;

    if (row) {
      const int visL = -ppu->extraLeft, visR = 256 + ppu->extraRight;
      const PpuColourMath m = ppuColourMath(ppu, subDrawn);
      const int x0 = std::max<int>(cw.edges[0], -space);
      const int xEnd = std::min<int>(cw.edges[cw.nr], 256 + space);
      // Columns outside the composed extent are written black.
      if (x0 > -space) memset(row, 0, 4u * (x0 + space));
      if (xEnd < 256 + space) memset(row + space + xEnd, 0, 4u * (256 + space - xEnd));
      for (int s = 0; s < cw.nr; s++) {
        const bool inside = (cw.bits >> s) & 1;
        const bool keep = ppuKeepsColour(m, inside);
        const bool math = ppuMathAllowed(m, inside);
        const int a = std::max<int>(cw.edges[s], -space),
                  b = std::min<int>(cw.edges[s + 1], 256 + space);
        // Columns inside the visible extent without extra objects take the
        // straight path; the rest go through the general one below.
        int fa = b, fb = b;
        if (!extras) {
          fa = std::min(std::max(a, visL), b);
          fb = std::max(std::min(b, visR), fa);
          if (fa < fb) {
            if (m.subtract)
              composeColumns<true>(ppu, m, keep, math, fa, fb, row + space);
            else
              composeColumns<false>(ppu, m, keep, math, fa, fb, row + space);
          }
        }
        for (int x = a; x < b; x++) {
          if (x == fa && fa < fb) {
            x = fb - 1;
            continue;
          }
          const int idx = x + kPpuBufOrigin;
          const uint16_t e = ppu->mainBuf[idx];
          const int code = (e >> 8) & 0xF;
          if (x < visL || x >= visR) {
            const bool vis = code == extraCode || (bg3Full && code == 2) ||
                             (objFull && (code == 4 || code == 6));
            if (!vis) {
              row[space + x] = 0;
              continue;
            }
          }
          const uint16_t mc = keep ? ppuEntryColour(ppu, e, idx, extras) : 0;
          const bool doMath = math && ppuLayerMath(m, code);
          int sc = -1;
          if (doMath && m.useSub) {
            const uint16_t se = ppu->subBuf[idx];
            if (se & 0xFF) sc = ppuEntryColour(ppu, se, idx, extras);
          }
          row[space + x] = ppuMixPixel(m, mc, doMath, sc);
        }
      }
    }
  }

finish:
  if (ppu->renderFlags & 1) PpuWriteOverlayRenderLine(ppu, 4, line);
  if (ppu->m7hdPixels) PpuDrawMode7HdLine(ppu, line);
}
