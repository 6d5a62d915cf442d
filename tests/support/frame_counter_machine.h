// A synthetic console image whose main loop counts frames: once per frame
// (woken by the NMI) it adds one to the 16-bit counter at $7E:0010 and writes
// the count as the backdrop colour, so both work RAM and the picture change
// every frame. Built with the test assembler and the ROM image writer only, so
// the benchmarks can use it too. The game record runs it through the generic
// frame driver, whose resume point is the same after every frame (the WAI), so
// a restored state resumes exactly.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/generic_frame_driver.h"
#include "runtime/rtl_game.h"
#include "support/asm816.h"
#include "support/rom_image.h"

inline const char *const kFrameCounterMain = R"(
  CLC
  XCE
  SEP #$30
  LDA #$0F
  STA $2100
  STZ $212C
  LDA #$80
  STA $4200
loop:
  REP #$20
  INC $10
  SEP #$20
  STZ $2121
  LDA $10
  STA $2122
  LDA $11
  AND #$7F
  STA $2122
  WAI
  BRA loop
)";

// The image bytes; empty when the code does not assemble.
inline std::vector<uint8_t> frame_counter_image() {
  RomImage rom(RomLayout::LoRom, 0x40000);
  rom.title("FRAME COUNTER").map_mode(0x20).chipset(0x02).rom_size_code(8).ram_size_code(3);
  rom.reset_vector(0x8000).nmi_vector(0x9000).irq_vector(0x9800);
  const std::vector<uint8_t> main = Asm816::build(kFrameCounterMain, 0x008000);
  const std::vector<uint8_t> rti = Asm816::build("RTI", 0x009000);
  if (main.empty() || rti.empty()) return {};
  rom.put_bytes(0x008000, main).put_bytes(0x009000, rti).put_bytes(0x009800, rti);
  rom.finalize();
  return rom.file_bytes();
}

// The generic frame driver's record with a save prefix of its own.
inline const RtlGameInfo *frame_counter_game_info() {
  static RtlGameInfo info;
  info = *vexal_generic_frame_driver_game_info(nullptr);
  info.identity = "frame-counter";
  info.save_prefix = "fc";
  return &info;
}

// Builds the machine around the image (registering the record first); null on failure.
inline VexalConsole *frame_counter_machine(const std::vector<uint8_t> &image) {
  vexal_generic_frame_driver_reset();
  RtlRegisterGame(frame_counter_game_info());
  return VexalInit(image.data(), uint32_t(image.size()));
}

inline uint16_t frame_counter_value(const uint8_t *wram) {
  uint16_t v;
  memcpy(&v, wram + 0x10, 2);
  return v;
}
