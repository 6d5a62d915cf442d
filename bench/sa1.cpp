// Cartridge coprocessor cost per frame: an SA-1 program running beside the
// main CPU for one whole frame (beam frame driver), and the same main-CPU
// program on a cartridge without a chip for reference.
//
// The SA-1 runs a 16-bit pseudo-random loop into I-RAM and BW-RAM with a timer
// interrupt each frame; the main CPU copies its progress after each NMI and
// sleeps. Reports SA-1 instructions per frame and per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "hw/sa1.h"
#include "runtime/beam_frame_driver.h"
#include "runtime/cart.h"
#include "runtime/common_rtl.h"
#include "runtime/rtl_game.h"
#include "runtime/vexal.h"
// The test assembler is a self-contained source file of the test support library,
// which benchmarks do not link; it is compiled into this program directly.
#include "support/asm816.cpp"

namespace {

const char *const kMain = R"(
    CLC
    XCE
    SEP #$30
    LDA #$00
    STA $2207
    LDA #$C3
    STA $2208     ; SA-1 IRQ vector $C300
    LDA #$00
    STA $2203
    LDA #$C0
    STA $2204     ; SA-1 reset vector $C000
    STZ $2200     ; release the SA-1 (ignored without one)
    LDA #$80
    STA $4200     ; NMI each frame
  loop:
    LDA $3000
    STA $7E0100
    LDA $3010
    STA $7E0102
    WAI
    BRA loop
)";

const char *const kSa1 = R"(
    CLC
    XCE
    SEP #$30
    LDA #$FF
    STA $222A
    LDA #$80
    STA $2227
    LDA #$40
    STA $220A     ; timer IRQ
    LDA #$02
    STA $2210     ; V compare only
    LDA #100
    STA $2214
    CLI
    REP #$30
    LDA #$ACE1
    LDX #$0000
  loop:
    LSR A
    BCC skip
    EOR #$B400
  skip:
    STA $3000
    STA $400000,X
    INX
    INX
    CPX #$1000
    BNE loop
    LDX #$0000
    BRA loop
)";

const char *const kSa1Irq = R"(
    PHA
    SEP #$20
    INC $3010
    LDA #$40
    STA $220B
    REP #$20
    PLA
    RTI
)";

void place(std::vector<uint8_t> &rom, uint16_t address, const char *source) {
  const std::vector<uint8_t> code = Asm816::build(source, address);
  if (code.empty()) abort();
  memcpy(rom.data() + (address & 0x7FFF), code.data(), code.size());
}

// A 256 KiB LoROM-layout image with 8 KiB of battery RAM; chipset $35 makes it
// an SA-1 board, $02 a plain cartridge.
std::vector<uint8_t> image(uint8_t chipset) {
  std::vector<uint8_t> rom(0x40000, 0);
  uint8_t *h = rom.data() + 0x7FC0;
  memcpy(h, "BENCH COPROCESSOR    ", 21);
  h[0x15] = chipset == 0x35 ? 0x23 : 0x20;
  h[0x16] = chipset;
  h[0x17] = 8;
  h[0x18] = 3;
  h[0x1C] = 0xFF;
  h[0x1D] = 0xFF;
  rom[0x7FFC] = 0x00;
  rom[0x7FFD] = 0x80;  // reset $8000
  rom[0x7FEA] = 0x00;
  rom[0x7FEB] = 0x90;  // native NMI $9000: RTI
  rom[0x1000] = 0x40;
  place(rom, 0x8000, kMain);
  place(rom, 0xC000, kSa1);
  place(rom, 0xC300, kSa1Irq);
  return rom;
}

int beam_run_frame() {
  return vexal_beam_frame_driver_run_frame();
}

void run_frames(benchmark::State &state, uint8_t chipset) {
  const std::vector<uint8_t> rom = image(chipset);
  static RtlGameInfo info{};
  info.run_frame = beam_run_frame;
  RtlRegisterGame(&info);
  vexal_beam_frame_driver_reset();
  VexalConsole *console = VexalInit(rom.data(), uint32_t(rom.size()));
  if (!console) {
    state.SkipWithError("the machine was not built");
    return;
  }
  for (int f = 0; f < 3; f++) RtlRunFrame(0);  // boot and settle
  Sa1 *sa1 = console->cart->sa1;
  const uint64_t before = sa1_instructions_executed(sa1);
  for (auto _ : state) RtlRunFrame(0);
  if (sa1) {
    const double instructions = double(sa1_instructions_executed(sa1) - before);
    state.counters["sa1_instr_per_frame"] =
        benchmark::Counter(instructions / double(state.iterations()));
    state.counters["sa1_instr_per_s"] = benchmark::Counter(instructions, benchmark::Counter::kIsRate);
  }
  RtlRegisterGame(nullptr);
  vexal_beam_frame_driver_reset();
}

void BM_Sa1FrameBesideMainCpu(benchmark::State &state) {
  run_frames(state, 0x35);
}
BENCHMARK(BM_Sa1FrameBesideMainCpu)->Unit(benchmark::kMicrosecond);

void BM_ChiplessFrameSameMainCpu(benchmark::State &state) {
  run_frames(state, 0x02);
}
BENCHMARK(BM_ChiplessFrameSameMainCpu)->Unit(benchmark::kMicrosecond);

}  // namespace
