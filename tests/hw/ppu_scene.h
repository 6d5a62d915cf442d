// Hand-built picture unit scenes for the tests: a record, a host frame and
// helpers that fill VRAM, CGRAM and OAM with patterns whose pixels are known.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hw/ppu.h"
#include "hw/ppu_widescreen.h"

// 8-bit host value of a 5-bit channel at full brightness.
inline uint32_t Widen5(uint32_t c) { return (c << 3) | (c >> 2); }
inline uint32_t Rgb(uint16_t bgr) {
  return (Widen5(bgr & 31) << 16) | (Widen5((bgr >> 5) & 31) << 8) | Widen5((bgr >> 10) & 31);
}
inline uint16_t Bgr(int r, int g, int b) { return static_cast<uint16_t>(r | (g << 5) | (b << 10)); }

class PpuScene {
 public:
  explicit PpuScene(int extraSpace = 0) {
    ppu = ppu_init();
    SetSpace(extraSpace);
  }
  ~PpuScene() { ppu_free(ppu); }
  PpuScene(const PpuScene &) = delete;
  PpuScene &operator=(const PpuScene &) = delete;

  void SetSpace(int space) {
    PpuSetExtraSpaceCentered(ppu, space);
    width = 256 + 2 * ppu->extraSpace;
    frame.assign(static_cast<size_t>(width) * 224, 0xDEADBEEF);
    PpuBeginDrawing(ppu, frame.data(), width * 4, 1);
  }
  void Reg(uint8_t reg, uint8_t v) { ppu_write(ppu, reg, v); }
  void Word(uint8_t reg, uint16_t v) {  // write-twice registers, low byte first
    Reg(reg, v & 0xFF);
    Reg(reg, v >> 8);
  }
  void VramAddr(uint16_t a) {
    Reg(0x16, a & 0xFF);
    Reg(0x17, a >> 8);
  }
  void Color(int index, uint16_t bgr) { ppu->cgram[index] = bgr; }
  // Solid tile of colour `c` at word address `addr` with `bpp` bits per pixel.
  void SolidTile(uint32_t addr, int bpp, int c) {
    for (int row = 0; row < 8; row++)
      for (int p = 0; p < bpp / 2; p++) {
        const uint16_t lo = (c >> (2 * p)) & 1 ? 0xFF : 0, hi = (c >> (2 * p + 1)) & 1 ? 0xFF : 0;
        ppu->vram[(addr + row + 8 * p) & 0x7FFF] = static_cast<uint16_t>(lo | (hi << 8));
      }
  }
  // Tile whose pixel p of every row has colour colours[p].
  void ColumnTile(uint32_t addr, int bpp, const int colours[8]) {
    for (int row = 0; row < 8; row++)
      for (int p = 0; p < bpp / 2; p++) {
        uint16_t w = 0;
        for (int px = 0; px < 8; px++) {
          if ((colours[px] >> (2 * p)) & 1) w |= 1 << (7 - px);
          if ((colours[px] >> (2 * p + 1)) & 1) w |= 1 << (15 - px);
        }
        ppu->vram[(addr + row + 8 * p) & 0x7FFF] = w;
      }
  }
  // Layer `l` reads its 32x32 tilemap at `mapBase` and characters at `charBase`.
  void Layer(int l, uint32_t mapBase, uint32_t charBase, uint8_t mapSizeBits = 0) {
    ppu->regs.bgsc[l] = static_cast<uint8_t>(((mapBase >> 10) << 2) | mapSizeBits);
    uint8_t &nba = ppu->regs.bgnba[l >> 1];
    const int sh = (l & 1) * 4;
    nba = static_cast<uint8_t>((nba & ~(15 << sh)) | ((charBase >> 12) << sh));
  }
  void FillMap(uint32_t base, uint16_t entry, int words = 1024) {
    for (int i = 0; i < words; i++) ppu->vram[(base + i) & 0x7FFF] = entry;
  }
  void Sprite(int s, int x, int y, uint16_t attr, bool large = false) {
    ppu->oam[2 * s] = static_cast<uint16_t>((x & 0xFF) | (y << 8));
    ppu->oam[2 * s + 1] = attr;
    uint8_t &hi = ppu->oamHighTable[s >> 2];
    const int sh = 2 * (s & 3);
    hi = static_cast<uint8_t>((hi & ~(3 << sh)) | (((x >> 8) & 1) << sh) | ((large ? 1 : 0) << (sh + 1)));
  }
  void HideAllSprites() {
    for (int s = 0; s < 128; s++) Sprite(s, 0, 240, 0);
  }
  void RenderFrame() {
    for (int line = 0; line <= 224; line++) ppu_runLine(ppu, line);
  }
  // Renders line 0 and then `line` (host row line - 1).
  void RenderLine(int line) {
    ppu_runLine(ppu, 0);
    ppu_runLine(ppu, line);
  }
  uint32_t Px(int x, int row = 0) const {
    return frame[static_cast<size_t>(row) * width + ppu->extraSpace + x];
  }

  Ppu *ppu;
  int width = 256;
  std::vector<uint32_t> frame;
};
