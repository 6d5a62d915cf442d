// Layer records of the world-tile shadow, shared by the lookups and the frame
// pass.
#pragma once
#include <cstdint>

#include "hw/ws_shadow.h"

struct WsShadowHistory {
  uint8_t havePrevPos;
  int32_t prevPos[2];  // world position in tiles of the previous pass
  uint16_t lastMapBase;
  uint8_t hadHistory;
  int16_t prevTiles[32][32];
  uint8_t prevNonBlank[32][32];
  int32_t prevCols, prevRows;
  int32_t prevTileX;
  int32_t prevScrollY;
  uint8_t historyValid;
};

struct WsShadowLayer {
  uint8_t requested;
  uint8_t active;
  uint8_t wide;
  uint8_t periodicFold;
  int32_t lastDirection;
  uint8_t tileShift;  // 0 before the first frame pass, treated as 3
  int32_t worldX, worldY;
  int32_t scrollX, scrollY;
  uint16_t mapBase;
  uint16_t *tiles;
  uint8_t *written;
  uint8_t *prefilled;
  int32_t blankTile;  // tile + 1, 0 = none
  uint8_t retainHistory;
  int32_t captureCols;
  int32_t westKeep, eastKeep;
  int32_t respectGameWrites;
  uint8_t rejectEastEcho;
  uint8_t *stamps;
  WsShadowHistory history;
  const uint16_t *foldVram;
  uint8_t foldCache[32][3];  // valid, column computed for, period
  uint64_t stats[kWsMarginStats];
};

extern WsShadowLayer g_wsShadow[2];

inline uint32_t wsIndex(int column, int row) {
  return static_cast<uint32_t>(row) * kWsWorldColumns + static_cast<uint32_t>(column);
}
inline bool wsInWorld(int column, int row) {
  return column >= 0 && column < kWsWorldColumns && row >= 0 && row < kWsWorldRows;
}
inline bool wsBit(const uint8_t *bits, uint32_t i) {
  return (bits[i >> 3] >> (i & 7)) & 1;
}
inline void wsSetBit(uint8_t *bits, uint32_t i, bool on) {
  if (on)
    bits[i >> 3] |= static_cast<uint8_t>(1u << (i & 7));
  else
    bits[i >> 3] &= static_cast<uint8_t>(~(1u << (i & 7)));
}
inline int wsShift(const WsShadowLayer &l) {
  return l.tileShift ? l.tileShift : 3;
}
// Stores a known tile: written set, prefilled cleared.
inline void wsStore(WsShadowLayer &l, int column, int row, uint16_t value) {
  const uint32_t i = wsIndex(column, row);
  l.tiles[i] = value;
  wsSetBit(l.written, i, true);
  wsSetBit(l.prefilled, i, false);
}
inline void wsForget(WsShadowLayer &l, int column, int row) {
  wsSetBit(l.written, wsIndex(column, row), false);
}
// Clears the written and prefilled bits and the stamps.
void wsClearKnown(WsShadowLayer &l);
