// World-tile shadow of the widescreen side columns: for BG1 and BG2 a large map
// of tilemap entries in world coordinates, filled from the game's VRAM writes
// and from what the screen shows each frame, which the background drawers read
// for columns outside the console's 256.
#pragma once
#include <cstdint>

struct Ppu;

constexpr int kWsWorldColumns = 4096;
constexpr int kWsWorldRows = 512;
constexpr int kWsMarginStats = 12;

// Hooks of the picture unit.
void WsShadowOnVramWrite(uint32_t wordAddress, uint16_t value);
uint16_t WsShadowTile(int layer, int x, int ty, int hscroll, uint32_t entryAddress, uint16_t entry);
int WsShadowLayerActive(int layer);
int WsShadowWorldX(int layer);
int WsShadowWorldY(int layer);
int WsShadowScrollX(int layer);
int WsShadowScrollY(int layer);
int WsShadowPresentWorldY(int layer, int x);

// World position and settings.
void WsShadowSetWorld(int layer, int worldX, int worldY);
void WsShadowSetScroll(int layer, int scrollX, int scrollY);
void WsShadowSetPeriodicFold(int layer);
void WsShadowReset();
void WsShadowSetBlankTile(int layer, uint32_t value);
void WsShadowSetRetainHistory(int layer, uint8_t on);
void WsShadowSetCaptureCols(int layer, int32_t cols);
void WsShadowSetWestKeep(int layer, int32_t cols);
void WsShadowSetEastKeep(int layer, int32_t cols);
void WsShadowSetRejectEastEcho(int layer, uint8_t on);
void WsShadowSetRespectGameWrites(int layer, int32_t frames);

// World-array edits: column 0-4095, row 0-511.
void WsShadowPrefillTile(int layer, int column, int row, uint16_t value);
void WsShadowForceTile(int layer, int column, int row, uint16_t value);
void WsShadowPrefillWestViewportTile(int layer, int column, int row, uint16_t value);
void WsShadowForceWestViewportTile(int layer, int column, int row, uint16_t value);
void WsShadowInvalidateTile(int layer, int column, int row);

// Inspection.
int WsShadowLookupWorldTile(int layer, int column, int row, uint16_t *out);
// 0 unwritten, 1 game tile, 2 prefilled tile.
int WsShadowDebugCell(int layer, int column, int row, uint16_t *out);
// Left hit, left miss, right hit, right miss, prefill, prefill refresh, left
// fold, right fold, left blank, right blank, left pass-through, right pass-through.
void WsShadowGetMarginStats(int layer, uint64_t *out);
void WsShadowExtendEdges();
void WsShadowExtendSolidEdges();
void WsShadowContinueSeam();

// Once-per-frame pass: activates the requested layers and copies what the
// screen shows of them into the world map.
void WsShadowFrame(Ppu *ppu);
// Match score of the current viewport capture against the previous one shifted
// by dy rows, or -1; grids have a row stride of 32.
int ScoreLiveViewportDy(const int16_t *prevTiles, const uint8_t *prevNonBlank, int prevCols,
                        int prevRows, int prevTileX, const int16_t *curTiles,
                        const uint8_t *curNonBlank, int curCols, int curRows, int curTileX, int dy,
                        int *mass);
