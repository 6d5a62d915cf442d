// Picture unit: the register block, the three picture memories, the port
// latches, the widescreen configuration and the per-line work buffers of the
// line composer.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/saveload.h"

struct Ppu;

// Line buffers cover screen x from -272 to 527; entry index = x + 272. High
// byte: depth rank (low nibble = colour-math layer code), low byte: CGRAM index.
constexpr int kPpuBufLen = 800;
constexpr int kPpuBufOrigin = 272;
constexpr int kPpuMaxExtra = 272;
constexpr uint16_t kPpuClearEntry = 0x0500;

// A row cut into spans; bit i of `bits` set means span i is inside the window.
struct PpuWindows {
  int16_t edges[8];
  uint8_t nr;
  uint8_t bits;
};

struct ElasticSegment {
  int16_t srcStart, srcEnd, dstStart, dstEnd;
};

// Host-supplied object drawn beside the OAM sprites.
struct PpuExtraObject {
  int32_t x, y;
  uint16_t width, height, stride;
  uint8_t priority;
  uint8_t colorMath;
  int8_t sortKey;
  uint32_t order;
  const int16_t *pixels;  // bit 15 opaque, bits 0-14 BGR555
};

typedef void (*PpuLineEnhancer)(Ppu *ppu, int line, int sub, void *context);

// Overlay capture of one slot (0-3 BG1-BG4, 4 objects): screen x [x0, x1) of
// host rows [y0, y1); cut removes the captured pixels from the picture.
struct PpuOverlayCapture {
  int16_t x0, x1, y0, y1;
  uint8_t cut;
  uint8_t firstObject, objectCount;
};

// The 64-byte register block, saved byte for byte.
struct PpuRegs {
  uint8_t inidisp;    // $2100
  uint8_t obsel;      // $2101
  uint8_t oamaddl;    // $2102
  uint8_t oamaddh;    // $2103
  uint8_t bgmode;     // $2105
  uint8_t mosaic;     // $2106
  uint8_t bgsc[4];    // $2107-$210A
  uint8_t bgnba[2];   // $210B-$210C
  uint8_t m7sel;      // $211A
  uint8_t setini;     // $2133
  uint16_t hofs[4];   // $210D/$210F/$2111/$2113
  uint16_t vofs[4];   // $210E/$2110/$2112/$2114
  int16_t m7[4];      // $211B-$211E: A, B, C, D
  uint16_t m7x, m7y;  // $211F, $2120
  uint16_t m7hofs, m7vofs;
  uint16_t fixedColor;  // $2132 as BGR555
  uint8_t wsel[3];      // $2123-$2125
  uint8_t reserved;
  uint8_t wpos[4];   // $2126-$2129
  uint8_t wlog[2];   // $212A-$212B
  uint8_t tm, ts;    // $212C, $212D
  uint8_t tmw, tsw;  // $212E, $212F
  uint8_t cgadsub;   // $2131
  uint8_t cgwsel;    // $2130
};
static_assert(sizeof(PpuRegs) == 64, "register block is 64 bytes");

struct Ppu {
  PpuRegs regs;

  // Port state (not saved).
  uint16_t vramAddr;
  uint8_t vramIncOnHigh;
  uint8_t vramRemap;
  uint8_t vramInc;
  uint16_t vramLatch;
  uint8_t cgramAddr;
  uint8_t cgramFlip;
  uint8_t cgramLatch;
  uint8_t oamAddr;
  uint8_t oamHigh;
  uint8_t oamFlip;
  uint8_t oamLatch;
  uint8_t timeOver, rangeOver;
  uint8_t scrollPrev, scrollPrevH;
  uint8_t mosaicStartLine;
  uint8_t m7latch;
  int32_t m7startX, m7startY;  // whole-line fallback renderer
  uint8_t oddFrame, overscan, interlace;
  uint16_t hCount, vCount;
  uint8_t hCountFlip, vCountFlip, countersLatched;

  // Widescreen configuration.
  uint16_t extraLeft, extraRight, extraSpace;
  uint8_t extraBottom;
  uint8_t hudFlags;
  uint8_t hudColStart, hudColEnd;
  uint8_t hudOamShiftFirst, hudOamShiftCount;
  uint8_t hudOamLine;
  uint8_t hudOamShift2First, hudOamShift2Count;
  uint8_t bg3Widen;
  uint8_t wsLayerMask;
  uint8_t layerCaptureMode;

  // Layer capture planes: colour indices and palette bytes, row r = line r + 1.
  uint8_t captureColor[224][256];
  uint8_t capturePalette[224][256];

  // Widescreen layer policies.
  uint8_t wsLayerClamp, wsLayerMirror, wsLayerRepeat;
  uint8_t wsClampBandStart[4], wsClampBandEnd[4];
  uint8_t wsRepeatBandStart[4], wsRepeatBandEnd[4];
  uint8_t wsStretchBandStart[4], wsStretchBandEnd[4];
  uint8_t wsAnchorBandStart[2][4], wsAnchorBandEnd[2][4];
  uint8_t wsAnchorColStart[2][4], wsAnchorColEnd[2][4];
  uint8_t wsMarginGapLeft[4], wsMarginGapRight[4];
  uint8_t wsWorldMirrorBandStart[2][4], wsWorldMirrorBandEnd[2][4];
  uint16_t wsWorldMirrorLeft[2][4], wsWorldMirrorRight[2][4];
  uint8_t wsElasticBandStart[6][4], wsElasticBandEnd[6][4];
  uint8_t wsElasticCount[6][4];
  ElasticSegment wsElasticSegments[6][4][8];
  uint8_t wsViewportInsetLeft[4], wsViewportInsetRight[4];
  uint8_t wsWindowExpansion, wsWindowExpansionMode;

  // Sprite side-column state.
  uint8_t oamMotionHeuristic;
  uint8_t oamLeftHintsEnabled;
  uint8_t oamLeftHints[16];
  uint8_t oamRightHintsEnabled;
  uint8_t oamRightHints[16];
  int16_t oamHistoryLine;
  int16_t oamLastX[128];
  uint32_t oamSignature[128];
  uint8_t oamSeen[16];
  uint8_t oamCountdown[128];

  // Composer caches.
  uint8_t mosaicSizeBuilt;  // 0 = never built
  uint8_t brightnessBuilt;  // 0xFF = never built
  uint8_t lineHasObjects;
  uint32_t renderFlags;
  // Host pixel of each CGRAM entry at one brightness, for columns without
  // colour math; rebuilt whenever CGRAM or the brightness differ from the
  // copy it was made from.
  uint8_t plainColoursBright;  // 0xFF = never built
  uint16_t plainColoursCgram[256];
  uint32_t plainColours[256];

  // Line buffers.
  uint16_t mainBuf[kPpuBufLen];
  uint16_t subBuf[kPpuBufLen];
  uint16_t objBuf[kPpuBufLen];
  const PpuExtraObject *extraObjects;
  int extraObjectCount;
  uint16_t extraColor[kPpuBufLen];
  uint64_t extraDepth[kPpuBufLen];
  uint16_t layerBuf[4][kPpuBufLen];
  uint16_t overlayObjBuf[kPpuBufLen];

  // Host and overlay targets.
  PpuOverlayCapture overlayCapture[5];
  uint32_t hostPitch;
  uint32_t *hostPixels;
  uint32_t *m7hdPixels;
  uint64_t m7hdPitch;
  uint32_t m7hdWidth, m7hdHeight, m7hdScale;
  const uint16_t *substituteVram;
  uint32_t overlayPitch[5];
  uint32_t *overlayPixels[5];

  // Composer tables.
  uint8_t addTable[63];
  uint8_t halfTable[64];
  uint8_t mosaicTable[256];
  PpuLineEnhancer lineEnhancer;
  void *lineEnhancerContext;

  // Memories, contiguous in this order (the save section relies on it).
  uint16_t cgram[256];
  uint16_t oam[256];
  uint8_t oamHighTable[32];
  uint16_t vram[0x8000];
};

constexpr size_t kPpuMemoryBytes = 512 + 512 + 32 + 65536;
static_assert(offsetof(Ppu, vram) - offsetof(Ppu, cgram) == 512 + 512 + 32,
              "picture memories are contiguous");

extern Ppu *g_ppu;
// Debug layer mask: bit n enables BG n+1, bit 4 objects.
extern uint8_t g_vexal_ppu_dbg_layer_mask;

Ppu *ppu_init();
void ppu_free(Ppu *ppu);
void ppu_reset(Ppu *ppu);
void ppu_saveload(Ppu *ppu, SaveLoadInfo *info);
// Rollback residue: the 920 bytes of port state the save section omits.
constexpr size_t kPpuResidueBytes = 920;
void ppu_rb_residue_get(const Ppu *ppu, uint8_t *out);
void ppu_rb_residue_set(Ppu *ppu, const uint8_t *in);
void PpuResetWidescreenOamHistory(Ppu *ppu);
void PpuBeginDrawing(Ppu *ppu, uint32_t *pixels, uint32_t pitch, uint32_t renderFlags);
void ppu_checkOverscan(Ppu *ppu);
void ppu_handleVblank(Ppu *ppu);

// Raster recorder hooks the beam calls at the field boundary and on reset.
void ppu_rasterFieldBoundary();
void ppu_rasterReset();
void ppu_rasterRecord(uint16_t reg, int line, uint8_t value);

// Register ports: writes to $2100-$2133 and reads of $2134-$213F, by the low
// byte of the address.
void ppu_write(Ppu *ppu, uint8_t reg, uint8_t value);
uint8_t ppu_read(Ppu *ppu, uint8_t reg);
// The register layer's 16-bit $2118 path: whole word at the unmapped address,
// then the increment.
void ppu_writeVramWord(Ppu *ppu, uint16_t word);
uint16_t ppu_vramRemap(uint16_t addr, uint8_t mode);

// Who the register write log attributes a write to: 0 CPU, 1 DMA, 2 HDMA,
// 3 raster replay.
extern int g_ppu_wlog_src;
struct PpuWlogEntry {
  uint32_t frame;
  uint16_t line;
  uint16_t reg;
  uint8_t value;
  uint8_t src;
};
constexpr uint32_t kPpuWlogSize = 131072;
void ppu_wlog_note_reg(uint16_t reg, uint8_t value);
uint32_t ppu_wlog_position(uint32_t *frame, uint32_t *line);
int ppu_wlog_collect(uint32_t frame, PpuWlogEntry *out, int max, int *truncated);
// Empties the register write log (tests start from a clean log).
void ppu_wlog_clear();
void ppu_wlog_set_line(int line);
typedef void (*PpuVramWriteLogHook)(uint32_t byteAddress, uint8_t value);
void ppu_set_vram_write_log_hook(PpuVramWriteLogHook fn);

// Line composer.
void ppu_runLine(Ppu *ppu, int line);
void PpuDrawBackgrounds(Ppu *ppu, int line, int sub);
void PpuDrawSprites(Ppu *ppu, int line, int sub, int copy);
void PpuSetExtraObjects(Ppu *ppu, const PpuExtraObject *records, int count);
int PpuComposeExtraObjects(const PpuExtraObject *records, int count, int line, int xmin, int width,
                           int rotation, uint16_t *objectBuffer, uint16_t *colourBuffer,
                           uint64_t *depthBuffer);
void PpuSetWidescreenLineEnhancer(Ppu *ppu, PpuLineEnhancer fn, void *context);

// Window records.
void PpuWindows_Clear(PpuWindows *win, const Ppu *ppu, int layer, int line);
PpuWindows *PpuWindows_CalcWithExtra(PpuWindows *win, const Ppu *ppu, int layer, int line, int left,
                                     int right);

// Sprites (run by the composer).
void ppu_updateOamHistory(Ppu *ppu, int line);
// Evaluates and draws the sprites of screen line `line` into the object buffer;
// returns the number of tiles drawn.
int ppu_drawSpriteLine(Ppu *ppu, int line);

// Mode 7.
void ppu_drawMode7Line(Ppu *ppu, uint16_t *buffer, int line, const PpuWindows *win);
int PpuBindMode7HdSurface(Ppu *ppu, uint32_t *pixels, uint64_t sizeBytes, uint64_t pitch,
                          uint32_t width, uint32_t height, uint32_t scale);
void PpuDrawMode7HdLine(Ppu *ppu, int line);
