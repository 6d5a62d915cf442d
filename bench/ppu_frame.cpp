// Frame composition cost of the picture unit: a busy mode 1 frame at extra
// space 0 and 95, and a Mode 7 frame with a matrix per line.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "hw/ppu.h"
#include "hw/ppu_widescreen.h"

namespace {

struct Frame {
  Ppu *ppu = ppu_init();
  std::vector<uint32_t> pixels;
  explicit Frame(int space) {
    PpuSetExtraSpaceCentered(ppu, space);
    PpuSetExtraSideSpace(ppu, space, space, 0);
    const int width = 256 + 2 * space;
    pixels.assign(static_cast<size_t>(width) * 224, 0);
    PpuBeginDrawing(ppu, pixels.data(), width * 4, 1);
  }
  ~Frame() { ppu_free(ppu); }
  void W(uint8_t r, uint8_t v) { ppu_write(ppu, r, v); }
};

uint32_t Rand(uint32_t &s) {
  s = s * 1664525u + 1013904223u;
  return s >> 8;
}

void BusyScene(Frame &f) {
  uint32_t seed = 1;
  for (int i = 0; i < 0x8000; i++) f.ppu->vram[i] = static_cast<uint16_t>(Rand(seed));
  for (int i = 0; i < 256; i++) f.ppu->cgram[i] = static_cast<uint16_t>(Rand(seed) & 0x7FFF);
  f.W(0x00, 0x0F);
  f.W(0x05, 0x09);                // mode 1, BG3 priority
  f.W(0x07, 0x00 | 1);            // BG1 map $0000, 64 wide
  f.W(0x08, 0x08 | 1);            // BG2 map $0800
  f.W(0x09, 0x10);                // BG3 map $1000
  f.W(0x0B, 0x32);                // BG1 chars $2000, BG2 $3000
  f.W(0x0C, 0x04);                // BG3 chars $4000
  f.W(0x01, 0x03 | (0x01 << 5));  // objects 8/32 at $6000
  for (int s = 0; s < 128; s++) {
    f.ppu->oam[2 * s] = static_cast<uint16_t>(((s * 37) & 0xFF) | (((s * 13) % 224) << 8));
    f.ppu->oam[2 * s + 1] = static_cast<uint16_t>(Rand(seed) & 0x3FFF);
  }
  for (int i = 0; i < 32; i++) f.ppu->oamHighTable[i] = static_cast<uint8_t>(Rand(seed) & 0xAA);
  f.W(0x2C, 0x13);
  f.W(0x2D, 0x06);
  f.W(0x30, 0x02);
  f.W(0x31, 0x43);  // half add for BG1, BG2
  f.W(0x23, 0x02);  // BG1 window 1
  f.W(0x26, 40);
  f.W(0x27, 200);
  f.W(0x2E, 0x01);
}

void BM_BusyMode1Frame(benchmark::State &state) {
  Frame f(static_cast<int>(state.range(0)));
  BusyScene(f);
  int scroll = 0;
  for (auto _ : state) {
    for (int line = 0; line <= 224; line++) ppu_runLine(f.ppu, line);
    scroll++;
    f.W(0x0D, static_cast<uint8_t>(scroll));
    f.W(0x0D, static_cast<uint8_t>(scroll >> 8));
    benchmark::DoNotOptimize(f.pixels.data());
  }
}
BENCHMARK(BM_BusyMode1Frame)->Arg(0)->Arg(95)->Unit(benchmark::kMillisecond);

void BM_Mode7PerLineMatrix(benchmark::State &state) {
  Frame f(static_cast<int>(state.range(0)));
  uint32_t seed = 7;
  for (int i = 0; i < 0x8000; i++) f.ppu->vram[i] = static_cast<uint16_t>(Rand(seed));
  for (int i = 0; i < 256; i++) f.ppu->cgram[i] = static_cast<uint16_t>(Rand(seed) & 0x7FFF);
  f.W(0x00, 0x0F);
  f.W(0x05, 0x07);
  f.W(0x2C, 0x11);
  f.W(0x1F, 0x80);
  f.W(0x1F, 0x00);
  f.W(0x20, 0x70);
  f.W(0x20, 0x00);
  for (auto _ : state) {
    for (int line = 0; line <= 224; line++) {
      const double z = 64.0 + line * 2.0;
      const int a = static_cast<int>(std::cos(0.3) * z), b = static_cast<int>(std::sin(0.3) * z);
      auto word = [&](uint8_t reg, int v) {
        f.W(reg, static_cast<uint8_t>(v));
        f.W(reg, static_cast<uint8_t>(v >> 8));
      };
      word(0x1B, a);
      word(0x1C, b);
      word(0x1D, -b);
      word(0x1E, a);
      ppu_runLine(f.ppu, line);
    }
    benchmark::DoNotOptimize(f.pixels.data());
  }
}
BENCHMARK(BM_Mode7PerLineMatrix)->Arg(0)->Arg(95)->Unit(benchmark::kMillisecond);

}  // namespace
