// Test fixture for translated game routines: a synthetic console image with
// chosen bytes at the tables a routine reads, work RAM and registers set up by
// console address, a call through the routine's dispatch row in a chosen width,
// and automatic checks after every call (result 0, name-stack depth and S
// restored), a work-RAM diff that names exactly the bytes that changed, and
// observers for VRAM, CGRAM, OAM, the PPU write log, the APU port queue and the
// cycle count.
//
//   GameFixture fx;
//   fx.rom().put_bytes(0x06A000, {...});      // ROM tables (before start())
//   fx.start();                               // console with that image
//   fx.wram8(0x7E0D00, 0x12);                 // work RAM by console address
//   fx.cpu().X = 3;
//   fx.call(0x068873, kM1X1);                 // JSR through the row, checks run
//   fx.expect_wram_changes({{0x7E0FD8, 0x12}});
//
// Differential runs: where a routine's bytes are in the image (code()), the
// native call and an interpreter run of the same bytes start from one set-up
// and must end in the same state:
//
//   fx.code(0x0684C1, "LDA $0D10,X\n...\nRTS");
//   fx.start(rows, count);
//   EXPECT_EQ(fx.compare_with_interpreter(0x0684C1, kM0X1, set_up), "");
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/cpu_state.h"
#include "runtime/program_module.h"
#include "support/console_fixture.h"
#include "support/differential.h"
#include "support/rom_image.h"

enum GameWidth { kM0X0 = 0, kM0X1 = 1, kM1X0 = 2, kM1X1 = 3 };

class GameFixture {
 public:
  // The image the console is built from: fill it before start().
  explicit GameFixture(RomLayout layout = RomLayout::LoRom, uint32_t size = 0x100000);
  ~GameFixture();
  RomImage &rom() { return rom_; }
  // Assembles 65C816 source at origin (a console address) into the image; the
  // interpreter runs these bytes wherever a routine falls back to it. Fails the
  // test on an assembly error.
  void code(uint32_t origin, const std::string &source);
  // Builds the console from the image (LoROM board unless given), resets g_cpu
  // (native mode, S = $01FF) and work RAM, empties the call stack and selects
  // `rows` as the dispatch table (null: the game's built-in table). The rows
  // must be in address order (it is searched by halving); start() checks.
  void start(const DispatchEntry *rows = nullptr, uint32_t count = 0);
  // Cartridge SRAM of the console built by start() (bytes; 0 = none).
  void set_sram_size(int32_t bytes) { sramSize_ = bytes; }

  CpuState &cpu() { return g_cpu; }
  void wram8(uint32_t addr24, uint8_t v);
  void wram16(uint32_t addr24, uint16_t v);
  void wram_bytes(uint32_t addr24, const std::vector<uint8_t> &bytes);
  uint8_t wram8(uint32_t addr24) const;
  uint16_t wram16(uint32_t addr24) const;
  // Widths as the live flags (P kept in step; 8-bit index clears X/Y high bytes).
  void set_width(GameWidth w);

  // True when the selected table has a native variant of pc24 for width w (a
  // routine marked built in its row; otherwise calls run the interpreter).
  bool has_native(uint32_t pc24, GameWidth w) const;

  // How the routine is entered.
  enum class Via { Jsr, Jsl };
  // Calls the routine at pc24 as a native caller would (return bytes pushed from
  // $xx:C000, the variant for `width` through the dispatch table or the
  // interpreter without one) and checks: result 0, the name stack back at its
  // depth and S back where it was. Returns the result. Snapshots work RAM
  // first for the diff below.
  int call(uint32_t pc24, GameWidth width, Via via = Via::Jsr);
  // The same without the automatic checks (for results other than 0).
  int call_unchecked(uint32_t pc24, GameWidth width, Via via = Via::Jsr);

  // Work-RAM bytes (by console address $7E:xxxx/$7F:xxxx) that differ from the
  // snapshot of the last call, with their new values. Stack bytes below the
  // S the routine was entered with are left out (pushed temporaries).
  std::vector<std::pair<uint32_t, uint8_t>> wram_changes() const;
  // Asserts that exactly these bytes changed (to these values).
  void expect_wram_changes(const std::vector<std::pair<uint32_t, uint8_t>> &expected) const;

  // Observers.
  uint16_t vram(uint16_t wordAddress) const;
  uint16_t cgram(uint8_t index) const;
  uint16_t oam(uint8_t wordIndex) const;      // low table
  uint8_t oam_high(uint8_t byteIndex) const;  // high table, 32 bytes
  // PPU register writes of the current frame, oldest first.
  struct PpuWrite {
    uint16_t reg;
    uint8_t value;
  };
  std::vector<PpuWrite> ppu_writes() const;
  // APU port writes queued and not yet delivered, oldest first.
  struct ApuWrite {
    uint8_t port;
    uint8_t value;
  };
  std::vector<ApuWrite> apu_port_queue() const;
  // Every CPU write to the audio ports ($2140-$2143) since start(), in order,
  // whether it was queued or reached the port at once.
  const std::vector<ApuWrite> &apu_port_writes() const;
  // CPU cycles and master clocks charged by the last call.
  uint64_t cycles() const { return g_cpu.cycles - cyclesBefore_; }
  uint64_t master_clocks() const { return g_cpu.master - masterBefore_; }

  // What a differential run compares: registers, flags, work RAM and the
  // picture unit's memories.
  using State = DiffState;
  State state() const;

  // Runs set_up and the call twice, each from a fresh start() with the same
  // rows: once through the rows (native where built), once with nothing native
  // (the interpreter runs the routine's bytes and everything it calls). Returns
  // the differences, interpreter first (empty when the states are equal); the
  // interpreter's run is the live machine afterwards. A native run that entered
  // no native routine (the entry and everything it called interpreted, as when
  // the rows lack the routine or its width, or interpreted code reaches it by a
  // jump: see support/jump_driver.h) is a test failure with that reason.
  std::string compare_with_interpreter(uint32_t pc24, GameWidth width,
                                       const std::function<void(GameFixture &)> &set_up,
                                       Via via = Via::Jsr);
  // CPU cycles of the native run of the last compare_with_interpreter (cycles()
  // then holds the interpreter's).
  uint64_t compared_native_cycles() const { return comparedNativeCycles_; }

 private:
  RomImage rom_;
  std::unique_ptr<ConsoleFixture> console_;
  const DispatchEntry *rows_ = nullptr;
  uint32_t rowCount_ = 0;
  std::vector<uint8_t> before_;
  uint16_t entryS_ = 0;
  int32_t sramSize_ = 0;
  uint64_t cyclesBefore_ = 0, masterBefore_ = 0;
  uint64_t comparedNativeCycles_ = 0;
};

// Calls of the interpreter's tier entries since start() (or the last reset);
// what the interpreted code did shows in work RAM, registers and S.
uint64_t game_fixture_tier_calls();
void game_fixture_reset_tier_calls();
