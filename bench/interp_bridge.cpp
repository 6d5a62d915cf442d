// Interpreter bridge hot paths: interpreted instructions per second through the
// run core (bus callbacks, time charging, loop bookkeeping), and the cost of a
// bounce into a native routine and back.
#include "interp/interp_bridge.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/program_module.h"
#include "runtime/vexal.h"

namespace {

constexpr uint32_t kCode = 0x7E2000;

struct Machine {
  explicit Machine(const std::vector<uint8_t> &code) {
    memset(g_ram, 0, sizeof g_ram);
    cpu_state_init(&g_cpu, g_ram);
    console = vexal_init(g_ram);
    g_vexal = console;
    memcpy(g_ram + (kCode & 0xFFFF), code.data(), code.size());
    g_cpu.e = 0;
    WatchdogFrameStart();
  }
  ~Machine() {
    cpu_select_program(nullptr, 0, nullptr, 0);
    g_vexal = nullptr;
    vexal_free(console);
  }
  // One run of the code, entered as by JSL from $00:C000.
  int run() {
    g_cpu.S = 0x01FF;
    cpu_write8(&g_cpu, 0, 0x01FF, 0x00);
    cpu_write8(&g_cpu, 0, 0x01FE, 0xBF);
    cpu_write8(&g_cpu, 0, 0x01FD, 0xFF);
    g_cpu.S = 0x01FC;
    return interp_bridge_run(&g_cpu, kCode);
  }
  VexalConsole *console;
};

void BM_InterpretedLoop(benchmark::State &state) {
  // LDX #$00; loop: LDA $10; ADC #$01; STA $10; DEX; BNE loop; RTL
  Machine m({0xA2, 0x00, 0xA5, 0x10, 0x69, 0x01, 0x85, 0x10, 0xCA, 0xD0, 0xF7, 0x6B});
  const uint64_t steps = g_interp_bridge_steps;
  for (auto _ : state) benchmark::DoNotOptimize(m.run());
  state.SetItemsProcessed(int64_t(g_interp_bridge_steps - steps));
}
BENCHMARK(BM_InterpretedLoop);

int native_rtl(CpuState *cpu) {
  cpu->S = uint16_t(cpu->S + 3);
  return 0;
}
const DispatchEntry kTable[] = {{0x018000, {native_rtl, native_rtl, native_rtl, native_rtl}, 0}};

void BM_BounceIntoNative(benchmark::State &state) {
  // LDY #$00; loop: JSL $018000; DEY; BNE loop; RTL
  Machine m({0xA0, 0x00, 0x22, 0x00, 0x80, 0x01, 0x88, 0xD0, 0xF9, 0x6B});
  cpu_select_program(kTable, 1, nullptr, 0);
  const uint64_t bounces = g_interp_bridge_bounces;
  for (auto _ : state) benchmark::DoNotOptimize(m.run());
  state.SetItemsProcessed(int64_t(g_interp_bridge_bounces - bounces));
}
BENCHMARK(BM_BounceIntoNative);

}  // namespace
