// Window records: the spans of a row inside or outside a layer's combined
// window, within the layer's extent on the line.
#include <algorithm>

#include "hw/ppu.h"

namespace {

bool bandActive(uint8_t start, uint8_t end, int y) { return start < end && start <= y && y < end; }

// Extent [L, R) of a layer; returns true when it is the full widescreen extent.
bool layerExtent(const Ppu *ppu, int layer, int line, int left, int right, int *L, int *R) {
  *L = -left;
  *R = 256 + right;
  if (layer >= 4) return true;
  const uint8_t bit = static_cast<uint8_t>(1 << layer);
  bool clamp = (ppu->wsLayerMask && !(ppu->wsLayerMask & bit)) ||
               ((ppu->wsLayerClamp | ppu->wsLayerMirror | ppu->wsLayerRepeat) & bit);
  if (!clamp) {
    clamp = bandActive(ppu->wsClampBandStart[layer], ppu->wsClampBandEnd[layer], line) ||
            bandActive(ppu->wsRepeatBandStart[layer], ppu->wsRepeatBandEnd[layer], line) ||
            bandActive(ppu->wsStretchBandStart[layer], ppu->wsStretchBandEnd[layer], line) ||
            (layer == 2 && (ppu->bg3Widen == 0 || line < ppu->bg3Widen));
  }
  if (clamp) {
    *L = 0;
    *R = 256;
    return false;
  }
  return true;
}

}  // namespace

void PpuWindows_Clear(PpuWindows *win, const Ppu *ppu, int layer, int line) {
  int L, R;
  layerExtent(ppu, layer, line, ppu->extraLeft, ppu->extraRight, &L, &R);
  win->edges[0] = static_cast<int16_t>(L);
  win->edges[1] = static_cast<int16_t>(R);
  win->nr = 1;
  win->bits = 0;
}

PpuWindows *PpuWindows_CalcWithExtra(PpuWindows *win, const Ppu *ppu, int layer, int line,
                                     int left, int right) {
  int L, R;
  const bool full = layerExtent(ppu, layer, line, left, right, &L, &R);
  const bool extend = full && (left != 0 || right != 0);
  const uint8_t sel = (ppu->regs.wsel[layer >> 1] >> ((layer & 1) * 4)) & 15;
  const uint8_t logic = (ppu->regs.wlog[layer >> 2] >> ((layer & 3) * 2)) & 3;

  int wl[2], wr[2];  // window n covers [wl, wr)
  bool used[2], inv[2];
  for (int n = 0; n < 2; n++) {
    const int rawL = ppu->regs.wpos[2 * n], rawR = ppu->regs.wpos[2 * n + 1];
    int l = rawL, r = rawR;  // inclusive
    if (extend) {
      if (l == 0) l = L;
      if (r == 255) r = R - 1;
    }
    if ((ppu->wsWindowExpansion >> layer) & 1 && (ppu->wsWindowExpansionMode >> n) & 1 &&
        rawR >= rawL) {
      r = std::min(r + right, R - 1);
      l = std::max(l - left, L);
    }
    wl[n] = l;
    wr[n] = r + 1;
    if (wr[n] < wl[n]) wr[n] = wl[n];  // empty window
    inv[n] = (sel >> (2 * n)) & 1;
    used[n] = (sel >> (2 * n + 1)) & 1;
  }

  auto stateAt = [&](int x) {
    bool in[2];
    for (int n = 0; n < 2; n++) in[n] = ((x >= wl[n] && x < wr[n]) != inv[n]);
    if (used[0] && used[1]) {
      switch (logic) {
        case 0: return in[0] || in[1];
        case 1: return in[0] && in[1];
        case 2: return in[0] != in[1];
        default: return in[0] == in[1];
      }
    }
    if (used[0]) return in[0];
    if (used[1]) return in[1];
    return false;
  };

  // Candidate cut points: the window edges inside (L, R).
  int cuts[6];
  int nc = 0;
  cuts[nc++] = L;
  for (int n = 0; n < 2; n++) {
    if (!used[n]) continue;
    if (wl[n] > L && wl[n] < R) cuts[nc++] = wl[n];
    if (wr[n] > L && wr[n] < R) cuts[nc++] = wr[n];
  }
  for (int i = 2; i < nc; i++)
    for (int k = i; k > 1 && cuts[k] < cuts[k - 1]; k--) std::swap(cuts[k], cuts[k - 1]);
  win->nr = 0;
  win->bits = 0;
  bool prev = false;
  for (int i = 0; i < nc; i++) {
    if (i > 0 && cuts[i] == cuts[i - 1]) continue;
    const bool s = stateAt(cuts[i]);
    if (win->nr > 0 && s == prev) continue;
    win->edges[win->nr] = static_cast<int16_t>(cuts[i]);
    if (s) win->bits |= static_cast<uint8_t>(1 << win->nr);
    win->nr++;
    prev = s;
  }
  win->edges[win->nr] = static_cast<int16_t>(R);
  return win;
}
