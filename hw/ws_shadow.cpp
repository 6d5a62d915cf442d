// World-tile shadow: the world map of BG1 and BG2, its capture of the game's
// tilemap writes, the lookup the drawers make for the side columns, and the
// edits and inspection of the map. Every VRAM read is masked to the 32K-word
// memory, and tilemap offsets are taken within it, so map bases up to $FC00
// address the mirrored memory.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "hw/ws_shadow_internal.h"
#include "runtime/common_rtl.h"

WsShadowLayer g_wsShadow[2];

namespace {

constexpr size_t kEntries = static_cast<size_t>(kWsWorldColumns) * kWsWorldRows;
constexpr size_t kBitBytes = kEntries / 8;

enum Stat {
  kLeftHit,
  kLeftMiss,
  kRightHit,
  kRightMiss,
  kPrefill,
  kPrefillRefresh,
  kLeftFold,
  kRightFold,
  kLeftBlank,
  kRightBlank,
  kLeftPass,
  kRightPass
};

WsShadowLayer *layerOf(int layer) {
  return (layer == 0 || layer == 1) ? &g_wsShadow[layer] : nullptr;
}

void release(WsShadowLayer &l) {
  free(l.tiles);
  free(l.written);
  free(l.prefilled);
  free(l.stamps);
  memset(&l, 0, sizeof(l));
}

bool allocate(WsShadowLayer &l) {
  if (l.tiles && l.written && l.prefilled && l.stamps) return true;
  l.tiles = static_cast<uint16_t *>(calloc(kEntries, sizeof(uint16_t)));
  l.written = static_cast<uint8_t *>(calloc(kBitBytes, 1));
  l.prefilled = static_cast<uint8_t *>(calloc(kBitBytes, 1));
  l.stamps = static_cast<uint8_t *>(calloc(kEntries, 1));
  if (l.tiles && l.written && l.prefilled && l.stamps) return true;
  release(l);
  return false;
}

// Offset of a VRAM word from the layer's map within the 32K-word memory.
inline uint32_t mapOffset(const WsShadowLayer &l, uint32_t wordAddress) {
  return (wordAddress - l.mapBase) & 0x7FFF;
}

inline uint16_t foldEntry(const WsShadowLayer &l, uint32_t rowBase, int column) {
  column &= 63;
  return l.foldVram[(rowBase + (column & 31) + (column > 31 ? 1024u : 0u)) & 0x7FFF];
}

// Period (4, 8 or 16 tiles, 0 = none) of a tilemap row seen from column c0.
int findPeriod(const WsShadowLayer &l, uint32_t rowBase, int c0) {
  for (int p : {4, 8, 16}) {
    bool periodic = true;
    for (int k = c0; k <= c0 + 31 - p && periodic; k++)
      periodic = foldEntry(l, rowBase, k) == foldEntry(l, rowBase, k + p);
    if (periodic) return p;
  }
  return 0;
}

bool editable(const WsShadowLayer *l) {
  return l && l->tiles && (l->requested || l->active);
}

// Column and row range of the western viewport edits in history mode.
bool westViewportCell(const WsShadowLayer &l, int column, int row) {
  const int s = wsShift(l);
  return column < (l.worldX >> s) && row < (s == 4 ? 16 : 29);
}

}  // namespace

void wsClearKnown(WsShadowLayer &l) {
  if (l.written) memset(l.written, 0, kBitBytes);
  if (l.prefilled) memset(l.prefilled, 0, kBitBytes);
  if (l.stamps) memset(l.stamps, 0, kEntries);
}

// ---- world position and settings ----

void WsShadowSetWorld(int layer, int worldX, int worldY) {
  WsShadowLayer *l = layerOf(layer);
  if (!l || !allocate(*l)) return;
  l->requested = 1;
  if (worldX != l->worldX) l->lastDirection = worldX > l->worldX ? 1 : -1;
  l->worldX = worldX;
  l->worldY = worldY;
  l->scrollX = worldX;
  l->scrollY = worldY;
}

void WsShadowSetScroll(int layer, int scrollX, int scrollY) {
  if (WsShadowLayer *l = layerOf(layer)) {
    l->scrollX = scrollX;
    l->scrollY = scrollY;
  }
}

void WsShadowSetPeriodicFold(int layer) {
  if (WsShadowLayer *l = layerOf(layer)) {
    l->requested = 1;
    l->periodicFold = 1;
  }
}

void WsShadowReset() {
  for (WsShadowLayer &l : g_wsShadow) {
    wsClearKnown(l);
    l.requested = l.active = l.periodicFold = 0;
    memset(&l.history, 0, sizeof(l.history));
    memset(l.foldCache, 0, sizeof(l.foldCache));
  }
}

void WsShadowSetBlankTile(int layer, uint32_t value) {
  if (WsShadowLayer *l = layerOf(layer)) l->blankTile = value <= 0xFFFF ? int32_t(value) + 1 : 0;
}
void WsShadowSetRetainHistory(int layer, uint8_t on) {
  if (WsShadowLayer *l = layerOf(layer)) l->retainHistory = on;
}
void WsShadowSetCaptureCols(int layer, int32_t cols) {
  if (WsShadowLayer *l = layerOf(layer)) l->captureCols = cols;
}
void WsShadowSetWestKeep(int layer, int32_t cols) {
  if (WsShadowLayer *l = layerOf(layer)) l->westKeep = cols < 0 ? 0 : (cols > 32 ? 32 : cols);
}
void WsShadowSetEastKeep(int layer, int32_t cols) {
  if (WsShadowLayer *l = layerOf(layer)) l->eastKeep = cols < 0 ? 0 : (cols > 32 ? 32 : cols);
}
void WsShadowSetRejectEastEcho(int layer, uint8_t on) {
  if (WsShadowLayer *l = layerOf(layer)) l->rejectEastEcho = on;
}
void WsShadowSetRespectGameWrites(int layer, int32_t frames) {
  if (WsShadowLayer *l = layerOf(layer))
    l->respectGameWrites = frames < 0 ? 0 : (frames > 250 ? 250 : frames);
}

// ---- queries ----

int WsShadowLayerActive(int layer) {
  const WsShadowLayer *l = layerOf(layer);
  if (!l || !l->active) return 0;
  if (l->periodicFold) return 1;
  return l->tiles ? 1 : 0;
}
int WsShadowWorldX(int layer) {
  const WsShadowLayer *l = layerOf(layer);
  return l ? l->worldX : 0;
}
int WsShadowWorldY(int layer) {
  const WsShadowLayer *l = layerOf(layer);
  return l ? l->worldY : 0;
}
int WsShadowScrollX(int layer) {
  const WsShadowLayer *l = layerOf(layer);
  return l ? l->scrollX : 0;
}
int WsShadowScrollY(int layer) {
  const WsShadowLayer *l = layerOf(layer);
  return l ? l->scrollY : 0;
}
int WsShadowPresentWorldY(int layer, int) {
  const WsShadowLayer *l = layerOf(layer);
  if (!l) return 0;
  return l->retainHistory ? l->scrollY : l->worldY;
}

// ---- VRAM write capture ----

void WsShadowOnVramWrite(uint32_t wordAddress, uint16_t value) {
  for (WsShadowLayer &l : g_wsShadow) {
    if (!l.active || !l.tiles) continue;
    const uint32_t d = mapOffset(l, wordAddress);
    if (d >= (l.wide ? 2048u : 1024u)) continue;
    const int s = wsShift(l);
    const int screen = l.worldX >> (s + 5);
    int column;
    if (!l.wide) {
      column = screen * 32 + static_cast<int>(d & 31);
    } else {
      const int half = (d >> 10) & 1;
      const int target =
          half == (screen & 1) ? screen : (l.lastDirection < 0 ? screen - 1 : screen + 1);
      column = target * 32 + static_cast<int>(d & 31);
    }
    const int top = l.worldY >> s;
    const int row = top + ((static_cast<int>((d >> 5) & 31) - top) & 31);
    if (!wsInWorld(column, row)) continue;
    wsStore(l, column, row, value);
    if (l.respectGameWrites)
      l.stamps[wsIndex(column, row)] = static_cast<uint8_t>(vexal_frame_counter);
  }
}

// ---- lookup ----

uint16_t WsShadowTile(int layer, int x, int ty, int hscroll, uint32_t entryAddress,
                      uint16_t entry) {
  WsShadowLayer *l = layerOf(layer);
  if (!l || !l->active) return entry;
  int s = l->tileShift;
  if (s == 0) {
    if (x >= 0 && x <= 248) return entry;
    s = 3;
  } else if (x >= 0 && x + (1 << s) <= 256) {
    return entry;
  }
  const bool left = x < 0;
  const int r =
      ((ty - l->scrollY) & 0x3FF) + (l->retainHistory ? (l->scrollY & ((1 << s) - 1)) : l->worldY);
  if (l->tiles && x + l->worldX >= 0 && r >= 0) {
    const int cw = (x + l->worldX) >> s, rw = r >> s;
    if (cw < kWsWorldColumns && rw < kWsWorldRows && wsBit(l->written, wsIndex(cw, rw))) {
      l->stats[left ? kLeftHit : kRightHit]++;
      return l->tiles[wsIndex(cw, rw)];
    }
    l->stats[left ? kLeftMiss : kRightMiss]++;
  }
  if (l->periodicFold && l->foldVram) {
    const uint32_t dr = mapOffset(*l, entryAddress);
    if (dr <= 2047) {
      const int mapRow = (dr >> 5) & 31;
      const int c0 = (hscroll >> s) & 63;
      uint8_t *cache = l->foldCache[mapRow];
      const uint32_t rowBase = l->mapBase + mapRow * 32u;
      if (!cache[0] || cache[1] != c0) {
        cache[0] = 1;
        cache[1] = static_cast<uint8_t>(c0);
        cache[2] = static_cast<uint8_t>(findPeriod(*l, rowBase, c0));
      }
      const int p = cache[2];
      if (p) {
        const int column = static_cast<int>(((dr >> 10) & 1) * 32 + (dr & 31));
        const int u = ((column - c0) % 64 + 64) % 64;
        if (u < 32) return entry;
        l->stats[left ? kLeftFold : kRightFold]++;
        return foldEntry(*l, rowBase, c0 + u % p);
      }
    }
  }
  if (l->blankTile) {
    l->stats[left ? kLeftBlank : kRightBlank]++;
    return static_cast<uint16_t>(l->blankTile - 1);
  }
  l->stats[left ? kLeftPass : kRightPass]++;
  return entry;
}

// ---- world edits ----

void WsShadowPrefillTile(int layer, int column, int row, uint16_t value) {
  WsShadowLayer *l = layerOf(layer);
  if (!editable(l) || l->retainHistory) return;
  if (!wsInWorld(column, row)) {
    l->stats[kPrefill]++;
    return;
  }
  const uint32_t i = wsIndex(column, row);
  if (!wsBit(l->written, i)) {
    l->tiles[i] = value;
    wsSetBit(l->written, i, true);
    wsSetBit(l->prefilled, i, true);
    l->stats[kPrefill]++;
  } else if (l->tiles[i] != value && wsBit(l->prefilled, i)) {
    l->tiles[i] = value;
    l->stats[kPrefillRefresh]++;
  }
}

void WsShadowForceTile(int layer, int column, int row, uint16_t value) {
  WsShadowLayer *l = layerOf(layer);
  if (!editable(l) || l->retainHistory || !wsInWorld(column, row)) return;
  const uint32_t i = wsIndex(column, row);
  const uint8_t stamp = l->stamps[i];
  if (l->respectGameWrites && stamp &&
      l->respectGameWrites >= static_cast<uint8_t>(vexal_frame_counter - stamp))
    return;
  wsStore(*l, column, row, value);
}

void WsShadowForceWestViewportTile(int layer, int column, int row, uint16_t value) {
  WsShadowLayer *l = layerOf(layer);
  if (!editable(l) || !l->retainHistory || !wsInWorld(column, row)) return;
  if (westViewportCell(*l, column, row)) wsStore(*l, column, row, value);
}

void WsShadowPrefillWestViewportTile(int layer, int column, int row, uint16_t value) {
  WsShadowLayer *l = layerOf(layer);
  if (!editable(l) || !l->retainHistory || !wsInWorld(column, row)) return;
  if (westViewportCell(*l, column, row) && !wsBit(l->written, wsIndex(column, row)))
    wsStore(*l, column, row, value);
}

void WsShadowInvalidateTile(int layer, int column, int row) {
  WsShadowLayer *l = layerOf(layer);
  if (!l || !l->written || !wsInWorld(column, row)) return;
  wsForget(*l, column, row);
}

// ---- inspection ----

int WsShadowLookupWorldTile(int layer, int column, int row, uint16_t *out) {
  const WsShadowLayer *l = layerOf(layer);
  if (!l || !out || !l->tiles || !l->written || !wsInWorld(column, row)) return 0;
  const uint32_t i = wsIndex(column, row);
  if (!wsBit(l->written, i)) return 0;
  *out = l->tiles[i];
  return 1;
}

int WsShadowDebugCell(int layer, int column, int row, uint16_t *out) {
  const WsShadowLayer *l = layerOf(layer);
  if (!l || !l->tiles || !l->written || !wsInWorld(column, row)) return 0;
  const uint32_t i = wsIndex(column, row);
  if (!wsBit(l->written, i)) return 0;
  if (out) *out = l->tiles[i];
  return (l->prefilled && wsBit(l->prefilled, i)) ? 2 : 1;
}

void WsShadowGetMarginStats(int layer, uint64_t *out) {
  if (!out) return;
  const WsShadowLayer *l = layerOf(layer);
  for (int i = 0; i < kWsMarginStats; i++) out[i] = l ? l->stats[i] : 0;
}

void WsShadowExtendEdges() {}
void WsShadowExtendSolidEdges() {}
void WsShadowContinueSeam() {}
