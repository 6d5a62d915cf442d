// The machine core's hottest paths: bus accesses of compiled code (work RAM,
// ROM, I/O), the call-stack push/pop of every compiled call, the per-block
// watchdog check and the beam's catch-up over a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "runtime/cart.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/revoze_stack.h"
#include "runtime/vexal.h"

namespace {

// A console over a blank 1 MiB LoROM image, as start-up builds it.
struct BenchConsole {
  BenchConsole() {
    std::vector<uint8_t> image(0x100000, 0);
    cpu_state_init(&g_cpu, g_ram);
    console = vexal_init(g_ram);
    g_vexal = console;
    g_vexal_cpu = console->cpu;
    cart_load(console->cart, kCartLoRom, image.data(), uint32_t(image.size()), 0);
    g_rom = console->cart->rom;
    vexal_reset(console, 1);
  }
  ~BenchConsole() {
    g_vexal = nullptr;
    g_vexal_cpu = nullptr;
    g_rom = nullptr;
    vexal_free(console);
  }
  VexalConsole *console = nullptr;
};

void BM_WramRead8(benchmark::State &state) {
  BenchConsole f;
  uint32_t addr = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cpu_read8(&g_cpu, 0x7E, addr));
    addr = (addr + 7) & 0xFFFF;
  }
}
BENCHMARK(BM_WramRead8);

void BM_LowMirrorWrite16(benchmark::State &state) {
  BenchConsole f;
  uint32_t addr = 0;
  for (auto _ : state) {
    cpu_write16(&g_cpu, 0x00, addr, addr);
    addr = (addr + 3) & 0x1FFE;
  }
}
BENCHMARK(BM_LowMirrorWrite16);

void BM_RomRead16(benchmark::State &state) {
  BenchConsole f;
  uint32_t addr = 0x8000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cpu_read16(&g_cpu, 0x03, addr));
    addr = 0x8000 | ((addr + 5) & 0x7FFF);
  }
}
BENCHMARK(BM_RomRead16);

// Instruction-fetch pattern: byte reads walking through ROM.
void BM_RomFetch8(benchmark::State &state) {
  BenchConsole f;
  uint32_t addr = 0x8000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cpu_read8(&g_cpu, 0x80, addr));
    addr = 0x8000 | ((addr + 1) & 0x7FFF);
  }
}
BENCHMARK(BM_RomFetch8);

void BM_IoRead8(benchmark::State &state) {
  BenchConsole f;
  for (auto _ : state) benchmark::DoNotOptimize(cpu_read8(&g_cpu, 0x00, 0x4212));
}
BENCHMARK(BM_IoRead8);

void BM_StackPushPop(benchmark::State &state) {
  revoze_stack_reset();
  for (auto _ : state) {
    RevozeStackPush("Routine_M1X1");
    benchmark::DoNotOptimize(RevozeStackPop());
  }
}
BENCHMARK(BM_StackPushPop);

void BM_WatchdogCheck(benchmark::State &state) {
  WatchdogFrameStart();
  for (auto _ : state) {
    g_cpu.master += 48;
    WatchdogCheck();
  }
}
BENCHMARK(BM_WatchdogCheck);

void BM_BeamFrame(benchmark::State &state) {
  BenchConsole f;
  uint64_t master = 0;
  for (auto _ : state) {
    master += kMasterClocksPerFrame;
    vexal_sync_master_clock(f.console, master);
  }
}
BENCHMARK(BM_BeamFrame);

}  // namespace
