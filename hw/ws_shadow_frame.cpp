// World-tile shadow frame pass: activates the requested layers, records their
// tilemap geometry and copies the visible tiles into the world map. In history
// mode the world map is viewport-relative in rows: the pass estimates whether
// the view moved up or down by one tile row, shifts the columns kept west of
// the view to follow, and extends them with plausible tiles.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hw/ppu.h"
#include "hw/ws_shadow_internal.h"

namespace {

struct Capture {
  int16_t tiles[32][32];  // [row][column]
  uint8_t nonBlank[32][32];
  int cols, rows;
};

inline bool blankEntry(uint16_t e) {
  return (e & 0xFDFF) == 0 || e == 0x0DAE;
}

inline int sign(int v) {
  return (v > 0) - (v < 0);
}

bool ylogOn() {
  static const bool on = [] {
    const char *v = getenv("VIDIDUDURAV_WS_YLOG");
    return v && v[0] == '1';
  }();
  return on;
}

void captureViewport(const WsShadowLayer &l, const uint16_t *vram, int s, Capture *c) {
  const int size = 1 << s;
  c->rows = s == 4 ? 16 : 29;
  c->cols = std::min(std::max((256 >> s) + ((l.worldX & (size - 1)) ? 1 : 0), l.captureCols), 32);
  const int mask = l.wide ? 63 : 31;
  for (int r = 0; r < c->rows; r++) {
    const int row = ((l.scrollY >> s) + r) & 31;
    for (int col = 0; col < c->cols; col++) {
      const int tc = ((l.scrollX >> s) + col) & mask;
      const uint32_t a = l.mapBase + row * 32u + (tc & 31) + (tc > 31 ? 1024u : 0u);
      const uint16_t e = vram[a & 0x7FFF];
      c->tiles[r][col] = static_cast<int16_t>(e);
      c->nonBlank[r][col] = blankEntry(e) ? 0 : 1;
    }
  }
}

// Last row with more than 4 non-blank cells and at least as many as the
// previous such row; else the last row with any; else -1.
int deckRow(const uint8_t nonBlank[32][32], int cols, int rows) {
  int deck = -1, deckCount = -1, lastAny = -1;
  for (int r = 0; r < rows; r++) {
    int n = 0;
    for (int c = 0; c < cols; c++) n += nonBlank[r][c];
    if (n > 0) lastAny = r;
    if (n > 4 && n >= deckCount) {
      deck = r;
      deckCount = n;
    }
  }
  return deck >= 0 ? deck : lastAny;
}

void rowCounts(const uint8_t nonBlank[32][32], int cols, int rows, int *counts, int *total) {
  *total = 0;
  for (int r = 0; r < rows; r++) {
    counts[r] = 0;
    for (int c = 0; c < cols; c++) counts[r] += nonBlank[r][c];
    *total += counts[r];
  }
}

int meanRow(const int *counts, int rows, int total) {
  long weighted = 0;
  for (int r = 0; r < rows; r++) weighted += static_cast<long>(r) * counts[r];
  return static_cast<int>((total + 2 * weighted) / (2 * total));
}

int worldCheck(const WsShadowHistory &h, const Capture &cur, int tx, int worldDy) {
  int mass;
  const int n = std::min(cur.cols, 4);
  const int atW = ScoreLiveViewportDy(&h.prevTiles[0][0], &h.prevNonBlank[0][0], h.prevCols,
                                      h.prevRows, h.prevTileX, &cur.tiles[0][0],
                                      &cur.nonBlank[0][0], n, cur.rows, tx, worldDy, &mass);
  const int at0 = ScoreLiveViewportDy(&h.prevTiles[0][0], &h.prevNonBlank[0][0], h.prevCols,
                                      h.prevRows, h.prevTileX, &cur.tiles[0][0],
                                      &cur.nonBlank[0][0], n, cur.rows, tx, 0, &mass);
  return (at0 == -1 || (atW != -1 && atW > at0)) ? sign(worldDy) : 0;
}

inline bool knownNonBlank(const WsShadowLayer &l, int column, int row, uint16_t *entry) {
  const uint32_t i = wsIndex(column, row);
  if (!wsBit(l.written, i) || blankEntry(l.tiles[i])) return false;
  *entry = l.tiles[i];
  return true;
}

// Moves the rows of the kept west columns by `apply` and fills the row the
// move uncovered.
void shiftWestColumns(WsShadowLayer &l, const Capture &cur, int tx, int westKeep, int apply) {
  const int rows = cur.rows;
  for (int c = tx - westKeep; c < tx; c++) {
    if (c < 0 || c >= kWsWorldColumns) continue;
    uint16_t saved[32];
    bool known[32];
    for (int r = 0; r < rows; r++) {
      known[r] = wsBit(l.written, wsIndex(c, r));
      saved[r] = l.tiles[wsIndex(c, r)];
    }
    for (int r = 0; r < rows; r++) {
      const int src = r + apply;
      if (src >= 0 && src < rows && known[src])
        wsStore(l, c, r, saved[src]);
      else
        wsForget(l, c, r);
    }
    bool any = false;
    for (int r = 0; r < rows && !any; r++) any = wsBit(l.written, wsIndex(c, r));
    if (!any) continue;
    const int edge = apply < 0 ? 0 : rows - 1;
    const int v = std::min(tx - 1 - c, cur.cols - 1);
    if (cur.nonBlank[edge][v]) {
      wsStore(l, c, edge, static_cast<uint16_t>(cur.tiles[edge][v]));
      continue;
    }
    const int step = apply < 0 ? 1 : -1;
    uint16_t e;
    for (int r = edge + step; r >= 0 && r < rows; r += step)
      if (knownNonBlank(l, c, r, &e)) {
        wsStore(l, c, edge, e);
        break;
      }
  }
}

// Extends each kept west column above and below its known rows from the
// viewport column that matches it best.
void extendSeams(WsShadowLayer &l, const Capture &cur, int tx, int westKeep) {
  const int rows = cur.rows;
  for (int c = tx - westKeep; c < tx; c++) {
    if (c < 0 || c >= kWsWorldColumns) continue;
    int f = -1, last = -1;
    uint16_t Ef = 0, El = 0, e;
    bool nb[32];
    for (int r = 0; r < rows; r++) {
      nb[r] = knownNonBlank(l, c, r, &e);
      if (!nb[r]) continue;
      if (f < 0) {
        f = r;
        Ef = e;
      }
      last = r;
      El = e;
    }
    if (f < 0) continue;
    int bestScore = 0, bestCol = -1;
    for (int j = 0; j < std::min(cur.cols, 12); j++) {
      int score = 0;
      for (int r = f; r <= last; r++)
        if (nb[r]) score += cur.nonBlank[r][j] ? 2 : -1;
      if (bestCol < 0 || score > bestScore) {
        bestScore = score;
        bestCol = j;
      }
    }
    const int v = (bestCol >= 0 && bestScore >= 2) ? bestCol : std::min(tx - 1 - c, cur.cols - 1);
    int top = -1, bottom = -1;
    for (int r = 0; r < rows; r++)
      if (cur.nonBlank[r][v]) {
        if (top < 0) top = r;
        bottom = r;
      }
    auto unwritten = [&](int r) { return !wsBit(l.written, wsIndex(c, r)); };
    auto capture = [&](int r) { return static_cast<uint16_t>(cur.tiles[r][v]); };
    if (top >= 0 && top < f && bestScore > 1) {
      for (int r = top; r < f; r++)
        if (unwritten(r)) wsStore(l, c, r, cur.nonBlank[r][v] ? capture(r) : Ef);
    } else if (cur.nonBlank[f][v]) {
      for (int r = 0; r < f; r++)
        if (unwritten(r) && cur.nonBlank[r][v]) wsStore(l, c, r, capture(r));
    }
    if (l.rejectEastEcho) continue;
    const bool grows = last < bottom && bestScore > 1;
    if (cur.nonBlank[last][v] && !grows) {
      for (int r = last + 1; r < rows; r++)
        if (unwritten(r) && cur.nonBlank[r][v]) wsStore(l, c, r, capture(r));
    } else if (grows) {
      for (int r = last + 1; r <= bottom; r++)
        if (unwritten(r)) wsStore(l, c, r, cur.nonBlank[r][v] ? capture(r) : El);
    }
  }
}

// A captured column that repeats one of the first screen's columns in all rows.
bool echoesFirstScreen(const Capture &cur, int c, int firstScreen) {
  for (int k = 0; k < firstScreen; k++) {
    bool same = true;
    for (int r = 0; r < cur.rows && same; r++)
      same = cur.tiles[r][c] == cur.tiles[r][k] && cur.nonBlank[r][c] == cur.nonBlank[r][k];
    if (same) return true;
  }
  return false;
}

void historyPass(WsShadowLayer &l, const Capture &cur, int s) {
  WsShadowHistory &h = l.history;
  const int size = 1 << s;
  const int tx = l.worldX >> s, ty = l.worldY >> s;
  const int rows = cur.rows, cols = cur.cols;
  const int forgetRows = s == 4 ? 20 : 33;
  const int westKeep = l.westKeep <= 0 ? 12 : l.westKeep;

  const int f = l.scrollY & (size - 1), g = h.prevScrollY & (size - 1);
  const bool wrap = h.historyValid && ((g >= size - 3 && f <= 2) || (g <= 2 && f >= size - 3));
  const int worldDy = (h.havePrevPos && std::abs(ty - h.prevPos[1]) <= 8) ? ty - h.prevPos[1] : 0;
  const int curDeck = deckRow(cur.nonBlank, cols, rows);
  const int prevDeck = h.historyValid ? deckRow(h.prevNonBlank, h.prevCols, h.prevRows) : -1;

  int est = 0, best = -1, id = -1;
  if (h.historyValid && !wrap) {
    int bestDy = 0;
    bool first = true;
    for (int dy = -8; dy <= 8; dy++) {
      int mass;
      const int sc = ScoreLiveViewportDy(&h.prevTiles[0][0], &h.prevNonBlank[0][0], h.prevCols,
                                         h.prevRows, h.prevTileX, &cur.tiles[0][0],
                                         &cur.nonBlank[0][0], cols, rows, tx, dy, &mass);
      if (first || sc > best) {
        best = sc;
        bestDy = dy;
        first = false;
      }
      if (dy == 0) id = sc;
    }
    if (bestDy != 0 && best >= 0 && (id < 0 || id + 1 < best)) est = bestDy;
  }

  int profile = 0, reveal = 0;
  int prevCounts[32], curCounts[32], prevTotal = 0, curTotal = 0;
  const int prevRows = std::min(h.prevRows, 32);
  rowCounts(cur.nonBlank, cols, rows, curCounts, &curTotal);
  if (prevRows >= 1 && h.prevCols >= 1) {
    rowCounts(h.prevNonBlank, h.prevCols, prevRows, prevCounts, &prevTotal);
    if (prevTotal >= 8 && curTotal >= 8) {
      int m = -1, km = 0, s0 = 0;
      for (int k = -8; k <= 8; k++) {
        int sum = 0;
        for (int r = 0; r < rows; r++)
          if (r + k >= 0 && r + k < prevRows) sum += std::min(prevCounts[r + k], curCounts[r]);
        if (sum > m) {
          m = sum;
          km = k;
        }
        if (k == 0) s0 = sum;
      }
      if (km != 0 && (s0 < 0 || s0 + 2 < m)) profile = sign(km);
    }
    if (prevRows > 2 && prevTotal >= 8 && curTotal >= 8) {
      const int prevTop = prevCounts[0] + prevCounts[1], curTop = curCounts[0] + curCounts[1];
      const int prevBottom = prevCounts[prevRows - 1] + prevCounts[prevRows - 2];
      const int curBottom = curCounts[rows - 1] + curCounts[rows - 2];
      if (std::max(prevTop + 1, 2) < curTop) {
        reveal = -1;
      } else if (std::max(prevBottom + 1, 2) < curBottom) {
        reveal = 1;
      } else {
        const int pm = meanRow(prevCounts, prevRows, prevTotal);
        const int cm = meanRow(curCounts, rows, curTotal);
        reveal = pm < cm ? -1 : (pm > cm ? 1 : 0);
      }
      if (best >= 0 && id >= 0 && id + 2 >= best) reveal = 0;
    }
  }

  int apply = 0;
  const int deckSign =
      (curDeck >= 0 && prevDeck >= 0 && curDeck != prevDeck) ? sign(prevDeck - curDeck) : 0;
  if (h.historyValid) {
    if (!wrap) {
      if (deckSign)
        apply = deckSign;
      else if (profile)
        apply = profile;
      else if (!l.rejectEastEcho && reveal)
        apply = reveal;
      else if (l.rejectEastEcho)
        apply = 0;
      else if (est)
        apply = sign(est);
      else if (worldDy)
        apply = worldCheck(h, cur, tx, worldDy);
    } else if (!l.rejectEastEcho && worldDy) {
      apply = worldCheck(h, cur, tx, worldDy);
    }
    if (ylogOn()) {
      static int printed = 0;
      const bool quiet = !est && !profile && !reveal && !deckSign && !worldDy && !apply;
      if (printed < 200 && (printed < 16 || !quiet)) {
        printed++;
        fprintf(stderr,
                "[ws_ylog] est=%d mass=%d reveal=%d deck_d=%d world_dty=%d apply=%d ldeck=%d "
                "best=%d id=%d wy=%u sy=%u wrap=%d\n",
                est, profile, reveal, deckSign, worldDy, apply, curDeck, best, id,
                static_cast<unsigned>(l.worldY), static_cast<unsigned>(l.scrollY), wrap ? 1 : 0);
      }
    }
  }

  if (apply) shiftWestColumns(l, cur, tx, westKeep, apply);
  extendSeams(l, cur, tx, westKeep);

  h.havePrevPos = 1;
  h.prevPos[0] = tx;
  h.prevPos[1] = ty;
  const int firstScreen = 256 >> s;
  for (int c = 0; c < cols; c++) {
    const int wc = tx + c;
    if (wc < 0 || wc >= kWsWorldColumns) continue;
    const bool drop =
        l.rejectEastEcho && c >= firstScreen && echoesFirstScreen(cur, c, firstScreen);
    for (int r = 0; r < rows; r++) {
      if (drop)
        wsForget(l, wc, r);
      else
        wsStore(l, wc, r, static_cast<uint16_t>(cur.tiles[r][c]));
    }
  }

  h.prevCols = cols;
  h.prevRows = rows;
  h.prevTileX = tx;
  h.prevScrollY = l.scrollY;
  memcpy(h.prevTiles, cur.tiles, sizeof(h.prevTiles));
  memcpy(h.prevNonBlank, cur.nonBlank, sizeof(h.prevNonBlank));
  h.historyValid = 1;

  const int east = std::max(l.eastKeep, 0);
  const int keepLo = tx - westKeep, keepHi = tx + cols + east;
  for (int c = tx - westKeep - 16; c <= tx + cols + east + 7; c++) {
    if (c >= keepLo && c < keepHi) continue;
    if (c < 0 || c >= kWsWorldColumns) continue;
    for (int r = 0; r < forgetRows; r++) wsForget(l, c, r);
  }
}

}  // namespace

int ScoreLiveViewportDy(const int16_t *prevTiles, const uint8_t *prevNonBlank, int prevCols,
                        int prevRows, int prevTileX, const int16_t *curTiles,
                        const uint8_t *curNonBlank, int curCols, int curRows, int curTileX, int dy,
                        int *mass) {
  int m = 0;
  if (mass) *mass = 0;
  if (prevRows <= 0 || curCols == 0 || prevCols <= 0) return -1;
  const int lo = std::max(prevTileX, curTileX);
  const int hi = std::min(prevTileX + prevCols, curTileX + curCols);
  if (hi - lo < 4) return -1;
  int score = 0;
  for (int w = lo; w < hi; w++) {
    const int pc = w - prevTileX, cc = w - curTileX;
    for (int r = 0; r < curRows; r++) {
      const int pr = r + dy;
      if (pr < 0 || pr >= prevRows) continue;
      const bool a = prevNonBlank[pr * 32 + pc], b = curNonBlank[r * 32 + cc];
      if (!a && !b) continue;
      m++;
      if (a && b) score += prevTiles[pr * 32 + pc] == curTiles[r * 32 + cc] ? 2 : 1;
    }
  }
  if (mass) *mass = m;
  return m > 15 ? score : -1;
}

void WsShadowFrame(Ppu *ppu) {
  for (int L = 0; L < 2; L++) {
    WsShadowLayer &l = g_wsShadow[L];
    l.active = l.requested;
    l.requested = 0;
    if (!l.active) continue;
    const uint8_t sc = ppu->regs.bgsc[L];
    l.wide = sc & 1;
    l.tileShift = ((ppu->regs.bgmode >> (4 + L)) & 1) ? 4 : 3;
    if (l.periodicFold) {
      l.foldVram = ppu->vram;
      memset(l.foldCache, 0, sizeof(l.foldCache));
    }
    // The map base is recorded before the tile-array check so that a layer
    // switched on for periodic folding alone folds the right tilemap.
    l.mapBase = static_cast<uint16_t>((sc << 8) & 0xFC00);
    if (!l.tiles) continue;
    const int s = l.tileShift;
    WsShadowHistory &h = l.history;
    if (l.retainHistory && (!h.hadHistory || h.lastMapBase != l.mapBase)) {
      wsClearKnown(l);
      h.havePrevPos = 0;
      h.historyValid = 0;
    }
    h.lastMapBase = l.mapBase;
    h.hadHistory = l.retainHistory;

    Capture cur{};
    captureViewport(l, ppu->vram, s, &cur);
    if (!l.retainHistory) {
      const int tx = l.worldX >> s, ty = l.worldY >> s;
      for (int c = 0; c < cur.cols; c++)
        for (int r = 0; r < cur.rows; r++)
          if (wsInWorld(tx + c, ty + r))
            wsStore(l, tx + c, ty + r, static_cast<uint16_t>(cur.tiles[r][c]));
      continue;
    }
    historyPass(l, cur, s);
  }
}
