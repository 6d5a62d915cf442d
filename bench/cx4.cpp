// CX4 interpreter cost: one console frame (357,368 master clocks, about 333,000
// chip cycles) of a loop that multiplies, reads the data ROM, calls a
// subroutine and writes data RAM. Reports chip instructions per second.
#include "hw/cx4.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr uint64_t kFrameMaster = 357368;

void put(std::vector<uint8_t> &rom, uint32_t word, uint16_t w) {
  rom[2 * word] = uint8_t(w);
  rom[2 * word + 1] = uint8_t(w >> 8);
}

void BM_Cx4Frame(benchmark::State &state) {
  std::vector<uint8_t> rom(0x80000, 0), sram(0x2000, 0);
  const uint16_t loop[] = {0x6400, 0x8401, 0xE060, 0x9860, 0x7000, 0x280A, 0x0801};
  const uint16_t sub[] = {0xF002, 0x8403, 0xE01C, 0xF002, 0xEC00, 0x6800, 0x3C00};
  for (uint32_t k = 0; k < 7; k++) put(rom, k, loop[k]);
  for (uint32_t k = 0; k < 7; k++) put(rom, 10 + k, sub[k]);
  Cx4 *c = cx4_create(rom.data(), uint32_t(rom.size()), sram.data(), uint32_t(sram.size()));
  cx4_synthesize_data_rom(c);
  cx4_write(c, 0x7F4A, 0x80);
  cx4_write(c, 0x7F4F, 0x00);
  uint64_t now = 0;
  const uint64_t before = cx4_instructions_executed(c);
  for (auto _ : state) {
    now += kFrameMaster;
    cx4_sync(c, now);
  }
  const double executed = double(cx4_instructions_executed(c) - before);
  state.counters["instructions/frame"] = executed / double(state.iterations());
  state.counters["instructions/s"] = benchmark::Counter(executed, benchmark::Counter::kIsRate);
  cx4_destroy(c);
}
BENCHMARK(BM_Cx4Frame);

}  // namespace
