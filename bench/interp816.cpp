// Interpreter speed on a representative loop: direct-page, long-indexed and
// indirect-indexed data accesses in both widths, ALU work, a subroutine call and
// branches, over a flat 16 MB bus reached through the byte callbacks.
//
// Reports instructions per second and the ratio of emulated CPU cycles per second
// to the console's own rate (21.477 MHz master clock: 3.58 MHz at 6 master clocks
// a cycle, 2.68 MHz at 8).
#include "interp/interp816.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>
// The test assembler is a self-contained source file of the test support library,
// which benchmarks do not link; it is compiled into this program directly.
#include "support/asm816.cpp"

namespace {

constexpr double kMasterClockHz = 21477272.0;

uint8_t g_mem[1 << 24];

uint8_t bus_read(void *, uint32_t a) {
  return g_mem[a];
}
void bus_write(void *, uint32_t a, uint8_t v) {
  g_mem[a] = v;
}

const char *const kProgram = R"(
        REP #$30
        LDX #$0000
        LDY #$0000
loop:   LDA $10           ; dp, 16-bit
        CLC
        ADC $7E2000,X     ; long,X
        STA $7E2000,X
        SEP #$20
        LDA ($20),Y       ; (dp),Y, 8-bit
        INC A
        STA ($20),Y
        REP #$20
        JSR sub
        INX
        INX
        INY
        CPX #$0200
        BNE loop
        LDX #$0000
        LDY #$0000
        BRA loop
sub:    LDA $0100,Y
        AND #$00FF
        ASL A
        EOR $12
        STA $12
        RTS
)";

void BM_Interp816Loop(benchmark::State &state) {
  std::string error;
  std::vector<uint8_t> code = Asm816::build(kProgram, 0x008000, &error);
  if (code.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (size_t i = 0; i < code.size(); i++) g_mem[0x8000 + i] = code[i];
  g_mem[0x20] = 0x00;
  g_mem[0x21] = 0x30;

  Interp816 cpu{};
  cpu.user = nullptr;
  cpu.read = bus_read;
  cpu.write = bus_write;
  cpu.reg_pc = 0x8000;
  cpu.reg_sp = 0x01FF;
  cpu.reg_db = 0x7E;
  interp816_setFlags(&cpu, 0x30);

  constexpr int kSteps = 10000;
  uint64_t cycles = 0;
  for (auto _ : state) {
    for (int i = 0; i < kSteps; i++) cycles += uint64_t(interp816_runOpcode(&cpu));
    benchmark::DoNotOptimize(cpu.reg_a);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kSteps);
  state.counters["cycles_per_insn"] = double(cycles) / (double(state.iterations()) * kSteps);
  state.counters["emu_cycles_per_s"] =
      benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
  // Times faster than the console when every cycle costs 6 (fast) or 8 master clocks.
  state.counters["x_real_3.58MHz"] =
      benchmark::Counter(double(cycles) / (kMasterClockHz / 6.0), benchmark::Counter::kIsRate);
  state.counters["x_real_2.68MHz"] =
      benchmark::Counter(double(cycles) / (kMasterClockHz / 8.0), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Interp816Loop);

}  // namespace
