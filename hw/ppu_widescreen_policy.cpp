// Widescreen layer policies of modes 0 and 1: a layer is drawn either straight
// into the screen buffer or into a scratch buffer that is then merged into the
// side columns by its policy. Also the setters of those policies.
#include "hw/ppu_widescreen_policy.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "hw/ppu_bg.h"

namespace {

inline bool bandActive(uint8_t s, uint8_t e, int y) {
  return s < e && s <= y && y < e;
}

inline void mergeAt(uint16_t *dst, const uint16_t *src, int x, int j) {
  const uint16_t v = src[j + kPpuBufOrigin];
  uint16_t &d = dst[x + kPpuBufOrigin];
  if (d < v) d = v;
}

// Scratch buffer cleared over the columns the widescreen picture uses.
void clearScratch(const Ppu *ppu, uint16_t *scratch) {
  const int m = std::min<int>(ppu->extraSpace, kPpuMaxExtra);
  const int lo = ((kPpuBufOrigin - m) / 4) * 4, hi = std::min(kPpuBufLen, ((m + 531) / 4) * 4);
  std::fill(scratch + lo, scratch + hi, kPpuClearEntry);
}

typedef void (*DirectDrawer)(Ppu *, uint16_t *, int, int, int, uint16_t, uint16_t, int);

void drawDirect4(Ppu *ppu, uint16_t *buf, int y, int sub, int layer, uint16_t zhi, uint16_t zlo,
                 int mosaic) {
  if ((ppu->regs.bgmode >> (4 + layer)) & 1)
    PpuDrawBackgroundBig(ppu, buf, y, sub, layer, 4, zhi, zlo, mosaic);
  else if (mosaic)
    PpuDrawBackground_4bpp_mosaic(ppu, buf, y, sub, layer, zhi, zlo);
  else
    PpuDrawBackground_4bpp(ppu, buf, y, sub, layer, zhi, zlo);
}

void drawDirect2(Ppu *ppu, uint16_t *buf, int y, int sub, int layer, uint16_t zhi, uint16_t zlo,
                 int mosaic) {
  if ((ppu->regs.bgmode >> (4 + layer)) & 1)
    PpuDrawBackgroundBig(ppu, buf, y, sub, layer, 2, zhi, zlo, mosaic);
  else if (mosaic)
    PpuDrawBackground_2bpp_mosaic(ppu, buf, y, sub, layer, zhi, zlo);
  else
    PpuDrawBackground_2bpp(ppu, buf, y, sub, layer, zhi, zlo);
}

void drawWithPolicy(Ppu *ppu, uint16_t *buffer, int y, int sub, int layer, uint16_t zhi,
                    uint16_t zlo, int mosaic, bool twoBpp, DirectDrawer direct) {
  const uint8_t bit = static_cast<uint8_t>(1u << layer);
  const bool R = bandActive(ppu->wsRepeatBandStart[layer], ppu->wsRepeatBandEnd[layer], y);
  const bool S = bandActive(ppu->wsStretchBandStart[layer], ppu->wsStretchBandEnd[layer], y);
  const bool CB = bandActive(ppu->wsClampBandStart[layer], ppu->wsClampBandEnd[layer], y);
  const bool MR = (ppu->wsLayerMirror | ppu->wsLayerRepeat) & bit;
  const bool CL = (ppu->wsLayerClamp | ppu->wsLayerMirror | ppu->wsLayerRepeat) & bit;
  const bool isDirect = !(MR || R || S);
  bool eligible = (ppu->extraLeft || ppu->extraRight) &&
                  (ppu->wsLayerMask == 0 || (ppu->wsLayerMask & bit)) && !CL && !CB && !R && !S;
  if (twoBpp && layer == 2) eligible = eligible && ppu->bg3Widen != 0 && y >= ppu->bg3Widen;

  int mirrorSlot = -1, elasticSlot = -1;
  if (eligible) {
    for (int k = 0; k < 2 && mirrorSlot < 0; k++)
      if (bandActive(ppu->wsWorldMirrorBandStart[k][layer], ppu->wsWorldMirrorBandEnd[k][layer],
                     y) &&
          ppu->wsWorldMirrorLeft[k][layer] < ppu->wsWorldMirrorRight[k][layer])
        mirrorSlot = k;
    for (int k = 0; k < 6 && elasticSlot < 0; k++)
      if (ppu->wsElasticCount[k][layer] &&
          bandActive(ppu->wsElasticBandStart[k][layer], ppu->wsElasticBandEnd[k][layer], y))
        elasticSlot = k;
  }
  if (elasticSlot < 0 && mirrorSlot < 0 && isDirect) {
    direct(ppu, buffer, y, sub, layer, zhi, zlo, mosaic);
    return;
  }
  uint16_t scratch[kPpuBufLen];
  clearScratch(ppu, scratch);
  direct(ppu, scratch, y, sub, layer, zhi, zlo, mosaic);
  if (elasticSlot >= 0)
    PpuMergeElasticBackground(ppu, buffer, scratch, ppu->wsElasticSegments[elasticSlot][layer],
                              ppu->wsElasticCount[elasticSlot][layer]);
  else if (mirrorSlot >= 0)
    PpuMergeWorldMirroredBackground(ppu, buffer, scratch, ppu->wsWorldMirrorLeft[mirrorSlot][layer],
                                    ppu->wsWorldMirrorRight[mirrorSlot][layer],
                                    ppu->regs.hofs[layer]);
  else if (S)
    PpuMergeStretchedBackground(ppu, buffer, scratch);
  else
    PpuMergePaddedBackground(ppu, buffer, scratch, R || (ppu->wsLayerRepeat & bit), R);
}

void clearElasticSlot(Ppu *ppu, int slot, int layer) {
  ppu->wsElasticBandStart[slot][layer] = 0;
  ppu->wsElasticBandEnd[slot][layer] = 0;
  ppu->wsElasticCount[slot][layer] = 0;
  memset(ppu->wsElasticSegments[slot][layer], 0, sizeof(ppu->wsElasticSegments[slot][layer]));
}

}  // namespace

void PpuDrawBackground_4bpp_policy(Ppu *ppu, uint16_t *buffer, int y, int sub, int layer,
                                   uint16_t zhi, uint16_t zlo, int mosaic) {
  drawWithPolicy(ppu, buffer, y, sub, layer, zhi, zlo, mosaic, false, drawDirect4);
}

void PpuDrawBackground_2bpp_policy(Ppu *ppu, uint16_t *buffer, int y, int sub, int layer,
                                   uint16_t zhi, uint16_t zlo, int mosaic) {
  drawWithPolicy(ppu, buffer, y, sub, layer, zhi, zlo, mosaic, true, drawDirect2);
}

void PpuMergePaddedBackground(const Ppu *ppu, uint16_t *dst, const uint16_t *src, int repeat,
                              int band) {
  const int L = band ? ppu->extraSpace : ppu->extraLeft;
  const int R = band ? ppu->extraSpace : ppu->extraRight;
  for (int x = 0; x < 256; x++) mergeAt(dst, src, x, x);
  for (int x = -L; x < 0; x++) mergeAt(dst, src, x, repeat ? 256 + x : -x);
  for (int x = 256; x < 256 + R; x++) mergeAt(dst, src, x, repeat ? x - 256 : 510 - x);
}

void PpuMergeWorldMirroredBackground(const Ppu *ppu, uint16_t *dst, const uint16_t *src, int left,
                                     int right, int hscroll) {
  const int xa = -ppu->extraLeft, xb = 255 + ppu->extraRight;  // drawn range, inclusive
  const int a = left - hscroll, b = right - hscroll;
  int x = xa;
  if (a > xa) {
    const int stop = std::min(a, xb + 1);
    for (; x < stop; x++) {
      const int j = 2 * a - 1 - x;
      if (j >= a && j < b && j <= xb) mergeAt(dst, src, x, j);
    }
  }
  for (; x <= xb; x++) {
    if (x < b) {
      mergeAt(dst, src, x, x);
    } else {
      const int j = 2 * b - 1 - x;
      if (j >= a && j < b && j >= xa && j <= xb) mergeAt(dst, src, x, j);
    }
  }
}

void PpuMergeElasticBackground(const Ppu *ppu, uint16_t *dst, const uint16_t *src,
                               const ElasticSegment *segments, int count) {
  for (int i = 0; i < count; i++) {
    const ElasticSegment &s = segments[i];
    if (s.srcEnd <= s.srcStart || s.dstEnd <= s.dstStart) continue;
    const int x0 = std::max<int>(s.dstStart, -ppu->extraLeft);
    const int x1 = std::min<int>(s.dstEnd, 256 + ppu->extraRight);
    for (int x = x0; x < x1; x++) {
      const int j = s.srcStart + ((2 * (x - s.dstStart) + 1) * (s.srcEnd - s.srcStart)) /
                                     (2 * (s.dstEnd - s.dstStart));
      if (j >= 0 && j <= 255) mergeAt(dst, src, x, j);
    }
  }
}

void PpuMergeStretchedBackground(const Ppu *ppu, uint16_t *dst, const uint16_t *src) {
  const int E = std::min<int>(ppu->extraSpace, kPpuMaxExtra);
  for (int x = -E; x < 256 + E; x++)
    mergeAt(dst, src, x, std::min(255, (256 * (x + E)) / (256 + 2 * E)));
}

// ---- setters ----

void PpuSetWidescreenLayerClamp(Ppu *ppu, uint8_t bits) {
  ppu->wsLayerClamp = bits;
}
void PpuSetWidescreenLayerMirror(Ppu *ppu, uint8_t bits) {
  ppu->wsLayerMirror = bits;
}
void PpuSetWidescreenLayerRepeat(Ppu *ppu, uint8_t bits) {
  ppu->wsLayerRepeat = bits;
}

void PpuSetWidescreenWindowExpansion(Ppu *ppu, uint8_t expansion, uint8_t mode) {
  ppu->wsWindowExpansion = expansion & 0x3F;
  ppu->wsWindowExpansionMode = mode & 3;
}

void PpuSetWidescreenLayerClampBand(Ppu *ppu, uint8_t layer, uint8_t start, uint8_t end) {
  if (layer > 3) return;
  ppu->wsClampBandStart[layer] = start;
  ppu->wsClampBandEnd[layer] = end;
}

void PpuSetWidescreenLayerRepeatBand(Ppu *ppu, uint8_t layer, uint8_t start, uint8_t end) {
  if (layer > 3) return;
  ppu->wsRepeatBandStart[layer] = start;
  ppu->wsRepeatBandEnd[layer] = end;
}

void PpuSetWidescreenLayerStretchBand(Ppu *ppu, uint8_t layer, uint8_t start, uint8_t end) {
  if (layer > 3) return;
  ppu->wsStretchBandStart[layer] = start;
  ppu->wsStretchBandEnd[layer] = end;
}

void PpuSetWidescreenLayerViewportInset(Ppu *ppu, uint8_t layer, uint8_t left, uint8_t right) {
  if (layer > 3) return;
  ppu->wsViewportInsetLeft[layer] = left;
  ppu->wsViewportInsetRight[layer] = right;
}

void PpuSetWidescreenLayerAnchorBand(Ppu *ppu, uint8_t layer, uint8_t lineStart, uint8_t lineEnd,
                                     uint8_t colStart, uint8_t colEnd) {
  PpuSetWidescreenLayerAnchorBandSlot(ppu, 0, layer, lineStart, lineEnd, colStart, colEnd);
}

void PpuSetWidescreenLayerAnchorBandSlot(Ppu *ppu, uint8_t slot, uint8_t layer, uint8_t lineStart,
                                         uint8_t lineEnd, uint8_t colStart, uint8_t colEnd) {
  if (slot > 1 || layer > 3) return;
  const bool valid = lineStart < lineEnd && colStart != 0 && colStart < colEnd;
  ppu->wsAnchorBandStart[slot][layer] = valid ? lineStart : 0;
  ppu->wsAnchorBandEnd[slot][layer] = valid ? lineEnd : 0;
  ppu->wsAnchorColStart[slot][layer] = valid ? colStart : 0;
  ppu->wsAnchorColEnd[slot][layer] = valid ? colEnd : 0;
}

void PpuSetWidescreenLayerWorldMirrorBand(Ppu *ppu, uint8_t layer, uint8_t lineStart,
                                          uint8_t lineEnd, uint16_t left, uint16_t right) {
  PpuSetWidescreenLayerWorldMirrorBandSlot(ppu, 0, layer, lineStart, lineEnd, left, right);
}

void PpuSetWidescreenLayerWorldMirrorBandSlot(Ppu *ppu, uint8_t slot, uint8_t layer,
                                              uint8_t lineStart, uint8_t lineEnd, uint16_t left,
                                              uint16_t right) {
  if (slot > 1 || layer > 3) return;
  const bool valid = lineStart < lineEnd && left < right;
  ppu->wsWorldMirrorBandStart[slot][layer] = valid ? lineStart : 0;
  ppu->wsWorldMirrorBandEnd[slot][layer] = valid ? lineEnd : 0;
  ppu->wsWorldMirrorLeft[slot][layer] = valid ? left : 0;
  ppu->wsWorldMirrorRight[slot][layer] = valid ? right : 0;
}

void PpuSetWidescreenLayerElasticBand(Ppu *ppu, uint8_t layer, uint8_t lineStart, uint8_t lineEnd,
                                      const ElasticSegment *segments, uint8_t count) {
  PpuSetWidescreenLayerElasticBandSlot(ppu, 0, layer, lineStart, lineEnd, segments, count);
}

void PpuSetWidescreenLayerElasticBandSlot(Ppu *ppu, uint8_t slot, uint8_t layer, uint8_t lineStart,
                                          uint8_t lineEnd, const ElasticSegment *segments,
                                          uint8_t count) {
  if (slot > 5 || layer > 3) return;
  bool ok = count >= 1 && count <= 8 && segments && lineStart < lineEnd;
  int prevEnd = -32768;
  for (int i = 0; ok && i < count; i++) {
    const ElasticSegment &s = segments[i];
    ok = s.srcStart < s.srcEnd && s.dstStart < s.dstEnd && s.srcStart >= 0 && s.srcEnd <= 256 &&
         s.dstStart >= prevEnd;
    prevEnd = s.dstEnd;
  }
  clearElasticSlot(ppu, slot, layer);
  if (!ok) return;
  ppu->wsElasticBandStart[slot][layer] = lineStart;
  ppu->wsElasticBandEnd[slot][layer] = lineEnd;
  ppu->wsElasticCount[slot][layer] = count;
  memcpy(ppu->wsElasticSegments[slot][layer], segments, count * sizeof(ElasticSegment));
}

int PpuSetWidescreenLayerElasticSplitBandSlot(Ppu *ppu, uint8_t slot, uint8_t layer,
                                              uint8_t lineStart, uint8_t lineEnd, int16_t a,
                                              int16_t b, int16_t c, int16_t d) {
  if (slot > 5 || layer > 3) return 0;
  const int Dl = ppu->extraLeft, Dr = ppu->extraRight;
  ElasticSegment seg[8];
  int n = 0;
  auto add = [&](int s0, int s1, int d0, int d1) {
    seg[n++] = {static_cast<int16_t>(s0), static_cast<int16_t>(s1), static_cast<int16_t>(d0),
                static_cast<int16_t>(d1)};
  };
  if (a >= b && c >= d) {
    add(0, 256, 0, 256);
  } else if (a < b && b <= c && c < d && d <= 256) {
    if (a > 0) add(0, a, -Dl, a - Dl);
    add(a, b, a - Dl, b);
    if (b < c) add(b, c, b, c);
    add(c, d, c, d + Dr);
    if (d < 256) add(d, 256, d + Dr, 256 + Dr);
  } else {
    clearElasticSlot(ppu, slot, layer);
    return 0;
  }
  PpuSetWidescreenLayerElasticBandSlot(ppu, slot, layer, lineStart, lineEnd, seg,
                                       static_cast<uint8_t>(n));
  return ppu->wsElasticCount[slot][layer] == n ? 1 : 0;
}

int PpuWsExtraOverride() {
  static const int value = [] {
    const char *v = getenv("VIDIDUDURAV_WS_EXTRA");
    if (!v || !*v) return -1;
    const long n = strtol(v, nullptr, 10);
    return n > 272 ? 272 : static_cast<int>(std::max<long>(n, INT32_MIN));
  }();
  return value;
}
