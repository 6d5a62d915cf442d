// The whole machine for 600 frames of the beam frame driver: a synthetic image
// that loads a busy mode 1 scene (three layers, 128 objects, a window and colour
// math) by DMA, then polls $4212 and scrolls in every vertical blank, while the
// audio unit plays eight looping voices through the echo unit.
//
// Reports frames per second and the shares of the time spent running the frame
// (CPU interpreted through the bridge, beam, DMA and the audio unit it catches
// up) and drawing it (picture unit); a profile splits the first further.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "hw/apu.h"
#include "hw/dsp.h"
#include "hw/ppu.h"
#include "hw/spc.h"
#include "interp/interp_bridge.h"
#include "runtime/beam_frame_driver.h"
#include "runtime/cpu_state.h"
#include "runtime/rtl_game.h"
#include "runtime/vexal.h"
// The test assembler and image builder are self-contained sources of the test
// support library, which benchmarks do not link; they are compiled in directly.
#include "support/asm816.cpp"
#include "support/rom_image.cpp"

namespace {

constexpr int kFrames = 600;

// Reset: forced blank, VRAM from banks $01-$02, CGRAM and OAM from bank $03 by
// DMA, the scene's registers, then the polling main loop.
const char *const kReset = R"(
        SEI
        CLC
        XCE
        REP #$10
        SEP #$20
        LDA #$80
        STA $2100
        STZ $4200
        LDA #$80
        STA $2115
        LDX #$0000
        STX $2116
        LDA #$01
        STA $4300
        LDA #$18
        STA $4301
        LDX #$8000
        STX $4302
        LDA #$01
        STA $4304
        LDX #$8000
        STX $4305
        LDA #$01
        STA $420B
        LDX #$8000
        STX $4302
        LDA #$02
        STA $4304
        LDX #$8000
        STX $4305
        LDA #$01
        STA $420B
        STZ $2121
        STZ $4300
        LDA #$22
        STA $4301
        LDX #$8000
        STX $4302
        LDA #$03
        STA $4304
        LDX #$0200
        STX $4305
        LDA #$01
        STA $420B
        STZ $2102
        STZ $2103
        LDA #$04
        STA $4301
        LDX #$8200
        STX $4302
        LDX #$0220
        STX $4305
        LDA #$01
        STA $420B
        LDA #$09
        STA $2105
        LDA #$01
        STA $2107
        LDA #$09
        STA $2108
        LDA #$10
        STA $2109
        LDA #$32
        STA $210B
        LDA #$04
        STA $210C
        LDA #$23
        STA $2101
        LDA #$13
        STA $212C
        LDA #$06
        STA $212D
        LDA #$02
        STA $2130
        LDA #$43
        STA $2131
        LDA #$02
        STA $2123
        LDA #40
        STA $2126
        LDA #200
        STA $2127
        LDA #$01
        STA $212E
        LDA #$0F
        STA $2100
        SEP #$30
loop:   LDA $4212
        BPL loop
        INC $10
        LDA $10
        STA $210D
        STZ $210D
        STA $2110
        STZ $2110
        LSR A
        STA $2111
        STZ $2111
wait:   LDA $4212
        BMI wait
        BRA loop
)";

uint32_t Rand(uint32_t &s) {
  s = s * 1664525u + 1013904223u;
  return s >> 8;
}

std::vector<uint8_t> BuildImage() {
  RomImage rom(RomLayout::LoRom, 0x40000);
  rom.title("WHOLE FRAME BENCH").map_mode(0x20).chipset(0x00).rom_size_code(8);
  rom.ram_size_code(0).reset_vector(0x8000).nmi_vector(0x9000).irq_vector(0x9800);
  std::string error;
  const std::vector<uint8_t> code = Asm816::build(kReset, 0x008000, &error);
  if (code.empty()) return {};
  rom.put_bytes(0x008000, code);
  rom.put_bytes(0x009000, {0x40});  // RTI
  rom.put_bytes(0x009800, {0x40});
  uint32_t seed = 1;
  std::vector<uint8_t> bank(0x8000);
  for (uint32_t b = 1; b <= 2; b++) {
    for (auto &v : bank) v = static_cast<uint8_t>(Rand(seed));
    rom.put_bytes(b << 16 | 0x8000, bank);
  }
  std::vector<uint8_t> tables(0x200 + 0x220);
  for (int i = 0; i < 0x200; i += 2) {
    const uint16_t c = static_cast<uint16_t>(Rand(seed) & 0x7FFF);
    tables[i] = static_cast<uint8_t>(c);
    tables[i + 1] = static_cast<uint8_t>(c >> 8);
  }
  for (int s = 0; s < 128; s++) {
    uint8_t *o = tables.data() + 0x200 + 4 * s;
    o[0] = static_cast<uint8_t>((s * 37) & 0xFF);
    o[1] = static_cast<uint8_t>((s * 13) % 224);
    const uint16_t w = static_cast<uint16_t>(Rand(seed) & 0x3FFF);
    o[2] = static_cast<uint8_t>(w);
    o[3] = static_cast<uint8_t>(w >> 8);
  }
  for (int i = 0; i < 32; i++) tables[0x400 + i] = static_cast<uint8_t>(Rand(seed) & 0xAA);
  rom.put_bytes(0x038000, tables);
  rom.finalize();
  return rom.file_bytes();
}

// The sound program as a loader leaves it: the audio CPU polls a port and a
// timer while eight looping BRR voices play through the echo unit.
void LoadSong(Apu *apu) {
  const uint8_t program[] = {0x8F, 0x10, 0xFA, 0x8F, 0x07, 0xF1, 0xE4, 0xF4, 0xC4,
                             0xF5, 0xE4, 0xFD, 0xF0, 0xF8, 0xAB, 0x00, 0x2F, 0xF4};
  memcpy(apu->ram + 0x0200, program, sizeof(program));
  apu->romReadable = 0;
  apu->spc->pc = 0x0200;
  apu->ram[0x0300] = 0x00;
  apu->ram[0x0301] = 0x10;
  apu->ram[0x0302] = 0x00;
  apu->ram[0x0303] = 0x10;
  uint32_t seed = 12345;
  for (int b = 0; b < 4; b++) {
    uint8_t *block = apu->ram + 0x1000 + b * 9;
    block[0] = static_cast<uint8_t>(0xA4 | (b == 3 ? 0x03 : 0x00));
    for (int i = 1; i < 9; i++) block[i] = static_cast<uint8_t>(Rand(seed));
  }
  Dsp *dsp = apu->dsp;
  for (int v = 0; v < 8; v++) {
    const uint8_t base = static_cast<uint8_t>(v << 4);
    const uint16_t pitch = static_cast<uint16_t>(0x0800 + v * 0x0300);
    const uint8_t regs[][2] = {{0x0, 0x30},
                               {0x1, 0x30},
                               {0x2, static_cast<uint8_t>(pitch)},
                               {0x3, static_cast<uint8_t>(pitch >> 8)},
                               {0x4, 0},
                               {0x5, 0x8F},
                               {0x6, 0xE0},
                               {0xF, static_cast<uint8_t>(v == 0 ? 0x7F : 0x08)}};
    for (const auto &r : regs) dsp_write(dsp, base | r[0], r[1]);
  }
  const uint8_t global[][2] = {{0x0C, 0x7F}, {0x1C, 0x7F}, {0x2C, 0x30}, {0x3C, 0x30},
                               {0x0D, 0x40}, {0x4D, 0xFF}, {0x5D, 0x03}, {0x6D, 0x80},
                               {0x7D, 0x04}, {0x6C, 0x00}, {0x4C, 0xFF}};
  for (const auto &r : global) dsp_write(dsp, r[0], r[1]);
}

int RunFrame() {
  return vexal_beam_frame_driver_run_frame();
}

void BM_WholeFrame600(benchmark::State &state) {
  const std::vector<uint8_t> image = BuildImage();
  if (image.empty()) {
    state.SkipWithError("the image does not assemble");
    return;
  }
  RtlGameInfo info{};
  info.run_frame = RunFrame;
  std::vector<uint32_t> pixels(256 * 240);
  using Clock = std::chrono::steady_clock;
  double runSeconds = 0, drawSeconds = 0;
  int frames = 0;
  const uint64_t steps = g_interp_bridge_steps;
  for (auto _ : state) {
    state.PauseTiming();
    RtlRegisterGame(&info);
    vexal_beam_frame_driver_reset();
    VexalConsole *console = VexalInit(image.data(), static_cast<uint32_t>(image.size()));
    if (!console) {
      state.SkipWithError("the image does not load");
      return;
    }
    LoadSong(console->apu);
    PpuBeginDrawing(console->ppu, pixels.data(), 256 * 4, 1);
    state.ResumeTiming();
    for (int f = 0; f < kFrames; f++) {
      const auto t0 = Clock::now();
      RtlRunFrame(0);
      const auto t1 = Clock::now();
      vexal_beam_frame_driver_draw_ppu_frame();
      const auto t2 = Clock::now();
      runSeconds += std::chrono::duration<double>(t1 - t0).count();
      drawSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    frames += kFrames;
    benchmark::DoNotOptimize(pixels.data());
  }
  if (pixels[256 * 100 + 128] == 0 && pixels[256 * 50 + 64] == 0)
    state.SkipWithError("the scene draws nothing");
  if (g_ram[0x10] == 0) state.SkipWithError("the main loop sees no vertical blank");
  if (g_vexal && g_vexal->apu->ram[0] == 0) state.SkipWithError("the song plays nothing");
  RtlRegisterGame(nullptr);
  const double total = runSeconds + drawSeconds;
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["insns/frame"] = frames ? double(g_interp_bridge_steps - steps) / frames : 0;
  state.counters["run_share"] = total > 0 ? runSeconds / total : 0;
  state.counters["draw_share"] = total > 0 ? drawSeconds / total : 0;
}
BENCHMARK(BM_WholeFrame600)->Unit(benchmark::kMillisecond);

}  // namespace
