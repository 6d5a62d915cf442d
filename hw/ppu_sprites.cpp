// Sprites: per-frame OAM position history, per-line evaluation with the
// widescreen side columns and HUD bands, and drawing into the object buffer.
#include <cstdlib>

#include "hw/ppu.h"
#include "hw/ppu_overlay.h"
#include "hw/ppu_tile.h"

namespace {

const uint8_t kSpriteSizes[8][2] = {{8, 16},  {8, 32},  {8, 64},  {16, 32},
                                    {16, 64}, {32, 64}, {16, 32}, {16, 32}};

inline bool bitSet(const uint8_t *bits, int s) {
  return (bits[s >> 3] >> (s & 7)) & 1;
}

inline int spriteX(const Ppu *ppu, int s) {
  int x = (ppu->oam[2 * s] & 0xFF) | (((ppu->oamHighTable[s >> 2] >> (2 * (s & 3))) & 1) << 8);
  if (x > 255 + ppu->extraRight)
    x -= 512;
  else if (x > 255 && ppu->oamRightHintsEnabled && !bitSet(ppu->oamRightHints, s))
    x -= 512;
  return x;
}

inline bool spriteLarge(const Ppu *ppu, int s) {
  return (ppu->oamHighTable[s >> 2] >> (2 * (s & 3) + 1)) & 1;
}

inline bool inRange(int s, uint8_t first, uint8_t count) {
  return s >= first && s < first + count;
}

bool edgeClipEnabled() {
  static int cached = -1;
  if (cached < 0) {
    const char *v = getenv("VIDIDUDURAV_WS_OBJ_EDGE_CLIP");
    cached = (!v || v[0] != '0') ? 1 : 0;
  }
  return cached == 1;
}

struct Accepted {
  uint8_t index;
  bool hud;  // HUD sprite inside a shift range
  int x;
};

}  // namespace

void ppu_updateOamHistory(Ppu *ppu, int line) {
  const int stored = ppu->oamHistoryLine;
  const bool run = stored < 0 || line < stored || (line == 0 && stored != 0);
  ppu->oamHistoryLine = static_cast<int16_t>(line);
  if (!run) return;
  for (int s = 0; s < 128; s++) {
    const int x = spriteX(ppu, s);
    const uint16_t w0 = ppu->oam[2 * s], w1 = ppu->oam[2 * s + 1];
    const uint32_t sig = (static_cast<uint32_t>(w1) << 8) | (w0 >> 8) |
                         (static_cast<uint32_t>(spriteLarge(ppu, s)) << 24);
    if (bitSet(ppu->oamSeen, s) && ppu->oamSignature[s] == sig) {
      const int dx = x - ppu->oamLastX[s];
      if (dx == 0 || abs(dx) > 31) {
        if (ppu->oamCountdown[s]) ppu->oamCountdown[s]--;
      } else {
        ppu->oamCountdown[s] = 4;
      }
    } else {
      ppu->oamCountdown[s] = 0;
      ppu->oamSeen[s >> 3] |= static_cast<uint8_t>(1 << (s & 7));
    }
    ppu->oamLastX[s] = static_cast<int16_t>(x);
    ppu->oamSignature[s] = sig;
  }
}

int ppu_drawSpriteLine(Ppu *ppu, int line) {
  const int L = line - 1;
  const bool noLimits = (ppu->renderFlags & 8) != 0;
  const bool interlace = (ppu->regs.setini & 2) != 0;
  const uint8_t *sizes = kSpriteSizes[ppu->regs.obsel >> 5];
  const int s0 = (ppu->regs.oamaddh & 0x80) ? (ppu->regs.oamaddl >> 1) : 0;
  const bool alwaysVisible = (ppu->hudFlags & 0x80) != 0;
  const int T = ppu->hudOamLine;
  const int eL = ppu->extraLeft, eR = ppu->extraRight, eS = ppu->extraSpace;

  // Sprites whose rows cover the line, found without a branch per sprite,
  // then taken in evaluation order (from s0 up, wrapping).
  uint64_t on[2] = {0, 0};
  for (int s = 0; s < 128; s++) {
    const int size = sizes[spriteLarge(ppu, s)];
    const int h = interlace ? size / 2 : size;
    const int y = ppu->oam[2 * s] >> 8;
    on[s >> 6] |= static_cast<uint64_t>(((L - y) & 255) < h) << (s & 63);
  }
  uint8_t order[128];
  int count = 0;
  auto take = [&](uint64_t m, int base) {
    for (; m; m &= m - 1) order[count++] = static_cast<uint8_t>(base + __builtin_ctzll(m));
  };
  const int w0 = s0 >> 6, b0 = s0 & 63;
  take(on[w0] & (~0ull << b0), 64 * w0);
  take(on[w0 ^ 1], 64 * (w0 ^ 1));
  take(on[w0] & ((1ull << b0) - 1), 64 * w0);

  Accepted acc[128];
  int n = 0;
  for (int k = 0; k < count; k++) {
    const int s = order[k];
    const int size = sizes[spriteLarge(ppu, s)];
    const int y = ppu->oam[2 * s] >> 8;
    int x = spriteX(ppu, s);
    const bool shifted = inRange(s, ppu->hudOamShiftFirst, ppu->hudOamShiftCount) ||
                         inRange(s, ppu->hudOamShift2First, ppu->hudOamShift2Count);
    const bool world = T == 0 || (y >= T && y < 224) || !shifted;
    const bool hud = !world;
    const int W = (hud && alwaysVisible) ? eS : eL;
    if (ppu->oamLeftHintsEnabled && x + size <= 0 && x + size > -W) {
      if (!bitSet(ppu->oamLeftHints, s) && !(ppu->oamMotionHeuristic && ppu->oamCountdown[s]))
        continue;
    }
    int tx = x;
    if (hud && x >= 0 && x < ppu->hudColStart) tx = x - W;
    if (tx + size <= -(hud ? W : eL)) continue;
    if (n == 32 && !noLimits) {
      ppu->rangeOver = 1;
      break;
    }
    acc[n++] = {static_cast<uint8_t>(s), hud, x};
  }

  const uint16_t nameBase = static_cast<uint16_t>((ppu->regs.obsel & 7) << 13);
  const uint16_t nameSel = static_cast<uint16_t>((((ppu->regs.obsel >> 3) & 3) + 1) << 12);
  const uint16_t *vram = ppu->substituteVram ? ppu->substituteVram : ppu->vram;
  const bool clip = edgeClipEnabled() && ppu->oamLeftHintsEnabled;
  const bool depth = ppu->extraObjects != nullptr;
  int tiles = 0;
  for (int a = n - 1; a >= 0; a--) {
    const int s = acc[a].index;
    const bool hud = acc[a].hud;
    const int size = sizes[spriteLarge(ppu, s)];
    int x = acc[a].x;
    if (hud && x >= 0) {
      if (x < ppu->hudColStart)
        x -= alwaysVisible ? eS : eL;
      else if (x >= ppu->hudColEnd && x <= 255)
        x += alwaysVisible ? eS : eR;
    }
    const int G = (hud && alwaysVisible) ? eS : eL;
    const int R = (hud && alwaysVisible) ? eS : eR;
    const uint16_t w1 = ppu->oam[2 * s + 1];
    const int y = ppu->oam[2 * s] >> 8;
    int row = (L - y) & 255;
    if (interlace) row = 2 * row + (1 - ppu->oddFrame);
    if (w1 & 0x8000) row = size - 1 - row;
    const bool hflip = (w1 & 0x4000) != 0;
    const int pal = (w1 >> 9) & 7;
    const int prio = (w1 >> 12) & 3;
    const uint16_t entryHi = static_cast<uint16_t>((((prio << 6) | 0x24) + (pal < 4 ? 2 : 0)) << 8);
    const uint16_t entryLo = static_cast<uint16_t>(0x80 + 16 * pal);
    const uint16_t base = static_cast<uint16_t>(nameBase + ((w1 & 0x100) ? nameSel : 0));
    const uint8_t t8 = w1 & 0xFF;
    const bool clipLeft =
        clip && !bitSet(ppu->oamLeftHints, s) && !(ppu->oamMotionHeuristic && ppu->oamCountdown[s]);
    const uint64_t dep = static_cast<uint64_t>((s - s0) & 127) << 32;
    const PpuOverlayCapture *cap = ppu_overlayObjectCapture(ppu, s, L);
    for (int c = 0; c < size; c += 8) {
      const int sx = x + c;
      if (sx <= -G - 8) continue;
      if (sx > R + 255) break;
      if (tiles == 34 && !noLimits) {
        ppu->timeOver = 1;
        return tiles;
      }
      tiles++;
      const int ci = (hflip ? size - 8 - c : c) >> 3;
      const uint32_t tile = (((t8 >> 4) & 15) + row / 8) * 16 + ((t8 + ci) & 15);
      const uint32_t addr = (tile * 16 + base + (row & 7)) & 0x7FFF;
      const uint32_t lanes = ppuPackPlanes(vram[addr], vram[(addr + 8) & 0x7FFF], hflip);
      if (!lanes) continue;
      const int idx0 = sx + kPpuBufOrigin;
      if (!cap && !depth && !(clipLeft && sx < 0) && idx0 >= 0 && idx0 + 8 <= kPpuBufLen) {
        // Whole tile inside the buffer with nothing but the object buffer to
        // write: select per pixel instead of branching on noise.
        // entryLo + colour stays below $100, so the entry is one sum.
        ppuWriteLanes<false>(ppu->objBuf + idx0, lanes, 8, static_cast<uint16_t>(entryHi | entryLo));
        continue;
      }
      for (int i = 0; i < 8; i++) {
        const int px = sx + i;
        const int idx = px + kPpuBufOrigin;
        if (idx < 0 || idx >= kPpuBufLen) continue;
        if (clipLeft && px < 0) continue;
        const int col = (lanes >> (4 * i)) & 15;
        if (!col) continue;
        const uint16_t v = static_cast<uint16_t>(entryHi | (entryLo + col));
        if (cap && px >= cap->x0 && px < cap->x1) {
          ppu->overlayObjBuf[idx] = v;
          if (cap->cut) continue;
        }
        ppu->objBuf[idx] = v;
        if (depth) ppu->extraDepth[idx] = dep;
      }
    }
  }
  return tiles;
}
