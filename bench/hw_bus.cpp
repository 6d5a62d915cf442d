// Console-hardware hot paths: register routing, stamped audio-port writes,
// one HDMA line of eight channels and a 4 KiB general DMA.
#include <benchmark/benchmark.h>

#include <cstring>

#include "runtime/apu_bridge.h"
#include "runtime/cpu_state.h"
#include "runtime/dma.h"
#include "runtime/revoze_hw.h"
#include "runtime/vexal.h"

namespace {

struct Console {
  Console() {
    memset(g_ram, 0, sizeof g_ram);
    cpu_state_init(&g_cpu, g_ram);
    console = vexal_init(g_ram);
    g_vexal = console;
    dma_reset(console->dma);
  }
  ~Console() {
    g_vexal = nullptr;
    vexal_free(console);
  }
  VexalConsole *console;
};

void BM_WriteRegPpu(benchmark::State &state) {
  Console c;
  uint8_t v = 0;
  for (auto _ : state) WriteReg(0x2122, v++);
}
BENCHMARK(BM_WriteRegPpu);

void BM_ApuPortWriteInWindow(benchmark::State &state) {
  Console c;
  g_apu_frame_time_valid = 1;
  uint8_t v = 0;
  for (auto _ : state) {
    g_cpu.master += 40;
    RtlApuWrite(0x2140, v++);
  }
  g_apu_frame_time_valid = 0;
  g_cpu.master = 0;
}
BENCHMARK(BM_ApuPortWriteInWindow);

void BM_HdmaLineEightChannels(benchmark::State &state) {
  Console c;
  for (int n = 0; n < 8; n++) {
    const uint16_t base = uint16_t(0x4300 + n * 0x10);
    vexal_write(c.console, base + 0, 0x04);
    vexal_write(c.console, base + 1, 0x0D);
    vexal_write(c.console, base + 2, 0x00);
    vexal_write(c.console, base + 3, uint8_t(0x20 + n));
    vexal_write(c.console, base + 4, 0x7E);
    g_ram[0x2000 + n * 0x100] = 0xFF;  // one 127-line repeat entry
  }
  vexal_write(c.console, 0x420C, 0xFF);
  int line = 0;
  for (auto _ : state) {
    if (line++ % 100 == 0) dma_initHdma(c.console->dma);
    dma_doHdma(c.console->dma);
  }
}
BENCHMARK(BM_HdmaLineEightChannels);

void BM_GeneralDma4K(benchmark::State &state) {
  Console c;
  for (auto _ : state) {
    vexal_write(c.console, 0x4300, 0x01);
    vexal_write(c.console, 0x4301, 0x18);
    vexal_write(c.console, 0x4302, 0x00);
    vexal_write(c.console, 0x4303, 0x00);
    vexal_write(c.console, 0x4304, 0x7E);
    vexal_write(c.console, 0x4305, 0x00);
    vexal_write(c.console, 0x4306, 0x10);
    vexal_write(c.console, 0x420B, 0x01);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 4096);
}
BENCHMARK(BM_GeneralDma4K);

}  // namespace
