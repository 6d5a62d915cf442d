// Cost of the picture unit's periphery: a busy frame through the whole-line
// fallback renderer, a mode 1 frame whose layers fill the side columns through
// scratch-buffer policies, and the world-tile shadow's frame pass.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "hw/ppu.h"
#include "hw/ppu_widescreen.h"
#include "hw/ppu_widescreen_policy.h"
#include "hw/ws_shadow.h"

namespace {

struct Frame {
  Ppu *ppu = ppu_init();
  std::vector<uint32_t> pixels;
  Frame(int space, uint32_t flags) {
    PpuSetExtraSpaceCentered(ppu, space);
    PpuSetExtraSideSpace(ppu, space, space, 0);
    const int width = 256 + 2 * space;
    pixels.assign(static_cast<size_t>(width) * 224, 0);
    PpuBeginDrawing(ppu, pixels.data(), width * 4, flags);
    uint32_t seed = 1;
    for (int i = 0; i < 0x8000; i++) {
      seed = seed * 1664525u + 1013904223u;
      ppu->vram[i] = static_cast<uint16_t>(seed >> 8);
    }
    for (int i = 0; i < 256; i++) ppu->cgram[i] = static_cast<uint16_t>((i * 977) & 0x7FFF);
    PpuRegs &r = ppu->regs;
    r.inidisp = 0x0F;
    r.bgmode = 0x01;
    r.bgsc[0] = 0x01;
    r.bgsc[1] = 0x09;
    r.bgsc[2] = 0x10;
    r.bgnba[0] = 0x42;
    r.bgnba[1] = 0x06;
    r.tm = 0x17;
    r.ts = 0x04;
    r.cgwsel = 0x02;
    r.cgadsub = 0x41;
  }
  ~Frame() { ppu_free(ppu); }
  void Render() {
    for (int line = 0; line <= 224; line++) ppu_runLine(ppu, line);
  }
};

void BM_FallbackFrame(benchmark::State &state) {
  Frame f(static_cast<int>(state.range(0)), 0);
  for (auto _ : state) f.Render();
}
BENCHMARK(BM_FallbackFrame)->Arg(0)->Arg(95)->Unit(benchmark::kMillisecond);

void BM_PolicyFrame(benchmark::State &state) {
  Frame f(95, 1);
  PpuSetWidescreenLayerStretchBand(f.ppu, 0, 0, 112);
  PpuSetWidescreenLayerRepeatBand(f.ppu, 0, 112, 225);
  PpuSetWidescreenLayerWorldMirrorBand(f.ppu, 1, 0, 225, 40, 400);
  for (auto _ : state) f.Render();
}
BENCHMARK(BM_PolicyFrame)->Unit(benchmark::kMillisecond);

void BM_ShadowFramePass(benchmark::State &state) {
  Frame f(95, 1);
  WsShadowSetRetainHistory(0, static_cast<uint8_t>(state.range(0)));
  int x = 0;
  for (auto _ : state) {
    WsShadowSetWorld(0, x, 0);
    WsShadowFrame(f.ppu);
    x += 3;
  }
  WsShadowReset();
}
BENCHMARK(BM_ShadowFramePass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
