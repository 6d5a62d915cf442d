// Differential runs: one program of a synthetic image run on a fresh machine all
// interpreted, and again with a dispatch table of native routines (hand-written
// twins, or translated routines), so the two end states can be compared: work
// RAM, registers and flag bytes must be equal.
//
// The entry is called from a trampoline in low work RAM ($00:1FF0: JSL or JSR
// to the entry, then RTL), so a native entry is bounced to exactly as the
// interpreter bounces to any routine; the entry returns with RTL (jsl) or RTS.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/cpu_state.h"
#include "runtime/program_module.h"
#include "support/rom_image.h"

// What a differential run compares: registers, P and the flag bytes, work RAM
// and the picture unit's memories (empty without a picture unit).
struct DiffState {
  std::vector<uint8_t> wram;
  uint16_t A, X, Y, S, D;
  uint8_t DB, PB, P;
  uint8_t m, x, e, n, v, z, c, i, d;
  std::vector<uint16_t> vram, cgram, oam;
};
// The live machine as a DiffState.
DiffState diff_snapshot(const CpuState &cpu);

struct DiffRun {
  int result;  // the interpreter run's result (1 = the entry returned)
  DiffState state;
  uint64_t bounces;  // bounces into native code during the run
};

class DifferentialRunner {
 public:
  explicit DifferentialRunner(RomImage image) : image_(std::move(image)) {}

  // Called on the fresh machine before each run, after the power-on state
  // (m = x = 1, e = 0, S = $01FF): registers, flags, work RAM.
  void set_setup(std::function<void(CpuState *)> fn) { setup_ = std::move(fn); }

  DiffRun run_interpreted(uint32_t entry24, bool jsl = true);
  // rows may be null (nothing native); native routines find their callees
  // through the same table.
  DiffRun run_native(const DispatchEntry *rows, uint32_t count, uint32_t entry24, bool jsl = true);

 private:
  DiffRun run(const DispatchEntry *rows, uint32_t count, bool interpreted, uint32_t entry24,
              bool jsl);
  RomImage image_;
  std::function<void(CpuState *)> setup_;
};

// Empty when the states are equal; else one line per difference (memory
// differences listed up to 16 per memory).
std::string diff_compare(const DiffState &expected, const DiffState &actual);
