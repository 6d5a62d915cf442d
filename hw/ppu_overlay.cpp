// Overlay surfaces: binding, capture rectangles, and the per-line writes of
// the captured layer and object pixels.
#include "hw/ppu_overlay.h"

#include <algorithm>
#include <cstring>

namespace {

// Buffer index range of the columns in use, as the composer clears it.
void usedRange(const Ppu *ppu, int *lo, int *hi) {
  const int E = std::min<int>(ppu->extraSpace, kPpuMaxExtra);
  *lo = ((kPpuBufOrigin - E) / 4) * 4;
  *hi = std::min(kPpuBufLen, ((kPpuBufOrigin + 256 + E + 3) / 4) * 4);
}

inline bool rectValid(const PpuOverlayCapture &c) {
  return c.x0 < c.x1 && c.y0 < c.y1;
}

}  // namespace

int PpuBindOverlaySurface(Ppu *ppu, int slot, uint32_t *pixels, uint32_t pitch) {
  if (slot < 0 || slot > 4) return 0;
  if (!pixels) {
    ppu->overlayPixels[slot] = nullptr;
    ppu->overlayPitch[slot] = 0;
    ppu->overlayCapture[slot] = PpuOverlayCapture{};
    return 1;
  }
  if (pitch < 1024 || pitch > 3203 || (pitch & 3)) return 0;
  ppu->overlayPixels[slot] = pixels;
  ppu->overlayPitch[slot] = pitch;
  return 1;
}

int PpuSetOverlayCapture(Ppu *ppu, int slot, int x, int y, int w, int h, int cut) {
  if (w <= 0 || h <= 0 || slot < 0 || slot > 4) return 0;
  const int x0 = std::max(x, -kPpuBufOrigin), x1 = std::min(x + w, 528);
  const int y0 = std::max(y, 0), y1 = std::min(y + h, 240);
  if (x0 >= x1 || y0 >= y1) return 0;
  PpuOverlayCapture &c = ppu->overlayCapture[slot];
  c.x0 = static_cast<int16_t>(x0);
  c.x1 = static_cast<int16_t>(x1);
  c.y0 = static_cast<int16_t>(y0);
  c.y1 = static_cast<int16_t>(y1);
  c.cut = cut & 1;
  c.firstObject = 0;
  c.objectCount = slot == 4 ? 128 : 0;
  return 1;
}

int PpuSetOverlayOamRange(Ppu *ppu, int first, int count) {
  PpuOverlayCapture &c = ppu->overlayCapture[4];
  if (first < 0 || first >= 128 || count <= 0 || count > 128 - first || !rectValid(c)) return 0;
  c.firstObject = static_cast<uint8_t>(first);
  c.objectCount = static_cast<uint8_t>(count);
  return 1;
}

void PpuClearOverlayCaptures(Ppu *ppu) {
  memset(ppu->overlayCapture, 0, sizeof(ppu->overlayCapture));
}

void PpuClearOverlayBindings(Ppu *ppu) {
  PpuClearOverlayCaptures(ppu);
  memset(ppu->overlayPixels, 0, sizeof(ppu->overlayPixels));
  memset(ppu->overlayPitch, 0, sizeof(ppu->overlayPitch));
}

bool ppu_overlayActive(const Ppu *ppu, int slot, int row) {
  const PpuOverlayCapture &c = ppu->overlayCapture[slot];
  return ppu->overlayPixels[slot] && ppu->overlayPitch[slot] && rectValid(c) && c.y0 <= row &&
         row < c.y1;
}

void PpuWriteOverlayRenderLine(Ppu *ppu, int slot, int line) {
  if (slot < 0 || slot > 4 || !ppu_overlayActive(ppu, slot, line - 1)) return;
  const PpuOverlayCapture &c = ppu->overlayCapture[slot];
  const int W = static_cast<int>(ppu->overlayPitch[slot] / 4);
  const int L = std::max(0, (W - 256) / 2);
  const int xa = std::max<int>(c.x0, -L), xb = std::min<int>(c.x1, W - L);
  if (xa >= xb || xa < -kPpuBufOrigin || xb > 528) return;
  const uint16_t *buf = slot == 4 ? ppu->overlayObjBuf : ppu->layerBuf[slot];
  uint32_t *row = ppu->overlayPixels[slot] + static_cast<size_t>(line - 1) * W;
  for (int x = xa; x < xb; x++) {
    const uint16_t e = buf[x + kPpuBufOrigin];
    uint32_t px = 0;
    if (e & 0xFF) {
      const uint16_t v = ppu->cgram[e & 0xFF];
      px = 0xFF000000u | (static_cast<uint32_t>(ppu->addTable[v & 31]) << 16) |
           (static_cast<uint32_t>(ppu->addTable[(v >> 5) & 31]) << 8) |
           ppu->addTable[(v >> 10) & 31];
    }
    row[L + x] = px;
  }
}

void ppu_overlayClearRows(Ppu *ppu, int line) {
  for (int slot = 0; slot < 5; slot++)
    if (ppu->overlayPixels[slot] && ppu->overlayPitch[slot])
      memset(reinterpret_cast<uint8_t *>(ppu->overlayPixels[slot]) +
                 static_cast<size_t>(line - 1) * ppu->overlayPitch[slot],
             0, ppu->overlayPitch[slot]);
}

uint16_t *ppu_overlayLayerTarget(Ppu *ppu, int layer, int line, uint16_t *target) {
  if (!ppu_overlayActive(ppu, layer, line - 1)) return target;
  int lo, hi;
  usedRange(ppu, &lo, &hi);
  std::fill(ppu->layerBuf[layer] + lo, ppu->layerBuf[layer] + hi, kPpuClearEntry);
  return ppu->layerBuf[layer];
}

void ppu_overlayLayerMerge(Ppu *ppu, int layer, int line, int sub, const uint16_t *drawn,
                           uint16_t *target) {
  if (drawn == target) return;
  if (!sub && line != 0) PpuWriteOverlayRenderLine(ppu, layer, line);
  const PpuOverlayCapture &c = ppu->overlayCapture[layer];
  int lo, hi;
  usedRange(ppu, &lo, &hi);
  for (int i = lo; i < hi; i++) {
    const int x = i - kPpuBufOrigin;
    if (c.cut && x >= c.x0 && x < c.x1) continue;
    if (target[i] < drawn[i]) target[i] = drawn[i];
  }
}

const PpuOverlayCapture *ppu_overlayObjectCapture(const Ppu *ppu, int sprite, int row) {
  // Captures belong to the line composer; the whole-line fallback has none.
  if (!(ppu->renderFlags & 1) || !ppu_overlayActive(ppu, 4, row)) return nullptr;
  const PpuOverlayCapture &c = ppu->overlayCapture[4];
  if (sprite < c.firstObject || sprite >= c.firstObject + c.objectCount) return nullptr;
  return &c;
}
