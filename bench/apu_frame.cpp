// One emulated frame of the audio unit: 17,088 APU cycles (534 S-DSP samples)
// with the SPC700 polling a port and a timer and eight looping BRR voices
// playing through the echo unit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "hw/apu.h"
#include "hw/dsp.h"
#include "hw/spc.h"

namespace {

constexpr int kCyclesPerFrame = 17088;

void set_up_song(Apu *apu) {
  apu_reset(apu);
  // MOV $FA,#$10 ; MOV $F1,#$07 ; loop: MOV A,$F4 ; MOV $F5,A ; MOV A,$FD ; BEQ loop ;
  // INC $00 ; BRA loop
  const uint8_t program[] = {0x8F, 0x10, 0xFA, 0x8F, 0x07, 0xF1, 0xE4, 0xF4, 0xC4,
                             0xF5, 0xE4, 0xFD, 0xF0, 0xF8, 0xAB, 0x00, 0x2F, 0xF4};
  memcpy(apu->ram + 0x0200, program, sizeof(program));
  apu->romReadable = 0;
  apu->spc->pc = 0x0200;
  apu->cpuCyclesLeft = 0;

  // A looping sample of four BRR blocks at $1000, directory at $0300.
  apu->ram[0x0300] = 0x00;
  apu->ram[0x0301] = 0x10;
  apu->ram[0x0302] = 0x00;
  apu->ram[0x0303] = 0x10;
  uint32_t seed = 12345;
  for (int b = 0; b < 4; b++) {
    uint8_t *block = apu->ram + 0x1000 + b * 9;
    block[0] = static_cast<uint8_t>(0xA4 | (b == 3 ? 0x03 : 0x00));  // shift 10, filter 1
    for (int i = 1; i < 9; i++) {
      seed = seed * 1103515245u + 12345u;
      block[i] = static_cast<uint8_t>(seed >> 16);
    }
  }
  Dsp *dsp = apu->dsp;
  for (int v = 0; v < 8; v++) {
    uint8_t base = static_cast<uint8_t>(v << 4);
    dsp_write(dsp, base | 0x0, 0x30);
    dsp_write(dsp, base | 0x1, 0x30);
    uint16_t pitch = static_cast<uint16_t>(0x0800 + v * 0x0300);
    dsp_write(dsp, base | 0x2, static_cast<uint8_t>(pitch));
    dsp_write(dsp, base | 0x3, static_cast<uint8_t>(pitch >> 8));
    dsp_write(dsp, base | 0x4, 0);
    dsp_write(dsp, base | 0x5, 0x8F);
    dsp_write(dsp, base | 0x6, 0xE0);
    dsp_write(dsp, base | 0xF, v == 0 ? 0x7F : 0x08);  // FIR coefficients
  }
  dsp_write(dsp, 0x0C, 0x7F);
  dsp_write(dsp, 0x1C, 0x7F);
  dsp_write(dsp, 0x2C, 0x30);
  dsp_write(dsp, 0x3C, 0x30);
  dsp_write(dsp, 0x0D, 0x40);  // feedback
  dsp_write(dsp, 0x4D, 0xFF);  // echo on every voice
  dsp_write(dsp, 0x5D, 0x03);  // directory
  dsp_write(dsp, 0x6D, 0x80);  // echo buffer at $8000
  dsp_write(dsp, 0x7D, 0x04);  // 2,048 samples
  dsp_write(dsp, 0x6C, 0x00);  // run, echo writes on
  dsp_write(dsp, 0x4C, 0xFF);  // key on all voices
}

void BM_ApuFrame(benchmark::State &state) {
  Apu *apu = apu_init();
  set_up_song(apu);
  apu_runCycles(apu, kCyclesPerFrame);
  int16_t peak = 0;
  for (uint32_t i = 0; i < dsp_available(apu->dsp); i++) {
    int16_t l, r;
    dsp_peek(apu->dsp, i, &l, &r);
    peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(l)));
  }
  if (peak == 0 || apu->ram[0] == 0) state.SkipWithError("the song set-up plays nothing");
  uint8_t port = 0;
  for (auto _ : state) {
    apu_writePortNow(apu, 0, port++);
    apu_runCycles(apu, kCyclesPerFrame);
    dsp_advance(apu->dsp, dsp_available(apu->dsp));  // the audio device drains the ring
  }
  benchmark::DoNotOptimize(apu->ram[0]);
  state.counters["samples/frame"] = kCyclesPerFrame / 32;
  apu_free(apu);
}
BENCHMARK(BM_ApuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
