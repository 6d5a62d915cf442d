// Shared set-up of the palette routine tests: the routines' code in the image,
// invented fade tables (step words, step masks, step bits), the two palette
// buffers, and a differential check that also compares the cycles charged.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/game_fixture.h"
#include "support/palette_game_code.h"

namespace palette_test {

constexpr uint32_t kWorking = 0x7EC500;  // working palette, colour n at + 2n
constexpr uint32_t kTarget = 0x7EC300;   // target palette
constexpr uint32_t kStep = 0x7EC007;     // fade step counter (word)
constexpr uint32_t kPhase = 0x7EC009;    // fade phase (word)
constexpr uint32_t kEnd = 0x7EC00B;      // fade end value (word)

// Every palette routine's code at its console address.
inline void install_palette_code(GameFixture &fx) {
  fx.code(0x00E90C, kPaletteFadeSource);
  fx.code(0x00E9E4, kPaletteFadeRangeSource);
  fx.code(0x00EACE, kPaletteColourRangeSource);
  fx.code(0x00EB29, kPaletteTextBoxSource);
  fx.code(0x00ED7C, kPaletteRestoreSource);
  fx.code(0x00F132, kPaletteStrictSource);
}

// The fade's step tables. A component of value v is stepped at step s when
// (mask word AND step bit word of s) is 0.
struct FadeTables {
  std::array<uint16_t, 2> red{}, green{}, blue{};  // by phase 0 / 2
  std::array<uint16_t, 32> maskLow{}, maskHigh{};  // steps below $10 / from $10
  std::array<uint16_t, 16> stepBits{};

  // Step words at $00:E880, masks at $00:E88C, step bits at stepBitsAt (a ROM
  // address; a work-RAM one is written by put_step_bits_in_wram).
  void put(RomImage &rom, uint32_t stepBitsAt = 0x0098C0) const {
    for (int p = 0; p < 2; p++) {
      rom.put16(0x00E880 + 2 * p, red[p]);
      rom.put16(0x00E884 + 2 * p, green[p]);
      rom.put16(0x00E888 + 2 * p, blue[p]);
    }
    for (int v = 0; v < 32; v++) {
      rom.put16(0x00E88C + 4 * v, maskLow[v]);
      rom.put16(0x00E88E + 4 * v, maskHigh[v]);
    }
    for (int i = 0; i < 16; i++) rom.put16(stepBitsAt + 2 * i, stepBits[i]);
  }
  bool stepped(int v, uint16_t s) const {
    const uint16_t mask = s >= 0x10 ? maskHigh[v] : maskLow[v];
    return (mask & stepBits[s & 0xF]) == 0;
  }
};

// Tables that tell the two mask halves and the sixteen step bits apart: at a
// step s below $10 exactly the values v with v AND $F = s AND $F move, from $10
// on those with (v + 3) AND $F = s AND $F. Phase 0 adds one unit to each
// component, phase 2 takes one away.
inline FadeTables selective_tables() {
  FadeTables t;
  t.red = {0x0001, 0xFFFF};
  t.green = {0x0020, 0xFFE0};
  t.blue = {0x0400, 0xFC00};
  for (int v = 0; v < 32; v++) {
    t.maskLow[v] = uint16_t(~(1u << (v & 15)));
    t.maskHigh[v] = uint16_t(~(1u << ((v + 3) & 15)));
  }
  for (int i = 0; i < 16; i++) t.stepBits[i] = uint16_t(1u << i);
  return t;
}

// Invented colours: a fixed pseudo-random sequence.
class ColourSource {
 public:
  explicit ColourSource(uint32_t seed) : s_(seed) {}
  uint16_t next() {
    s_ = s_ * 1664525u + 1013904223u;
    return uint16_t(s_ >> 16);
  }

 private:
  uint32_t s_;
};

inline void fill_random_palettes(GameFixture &fx, uint32_t seed) {
  ColourSource c(seed);
  for (int n = 0; n < 256; n++) {
    fx.wram16(kWorking + 2 * n, c.next() & 0x7FFF);
    const uint16_t t = c.next() & 0x7FFF;
    fx.wram16(kTarget + 2 * n, n % 37 == 5 ? 0 : t);  // some empty targets
  }
}

// The work-RAM writes a routine is expected to make, reduced to the bytes that
// change: record them, then take changes() before the call.
class WramWrites {
 public:
  WramWrites &word(uint32_t addr24, uint16_t v) {
    bytes_[addr24] = uint8_t(v);
    bytes_[addr24 + 1] = uint8_t(v >> 8);
    return *this;
  }
  WramWrites &byte(uint32_t addr24, uint8_t v) {
    bytes_[addr24] = v;
    return *this;
  }
  std::vector<std::pair<uint32_t, uint8_t>> changes(const GameFixture &fx) const {
    std::vector<std::pair<uint32_t, uint8_t>> out;
    for (const auto &[a, v] : bytes_)
      if (fx.wram8(a) != v) out.emplace_back(a, v);
    return out;
  }

 private:
  std::map<uint32_t, uint8_t> bytes_;
};

// compare_with_interpreter, plus the CPU cycles of the native run against the
// interpreter's. Runs through the game's own dispatch table.
inline std::string differs_from_interpreter(GameFixture &fx, uint32_t pc24, GameWidth width,
                                            const std::function<void(GameFixture &)> &setUp,
                                            GameFixture::Via via = GameFixture::Via::Jsl) {
  std::string d = fx.compare_with_interpreter(pc24, width, setUp, via);
  if (fx.cycles() != fx.compared_native_cycles())
    d += "cycles: interpreter " + std::to_string(fx.cycles()) + ", native " +
         std::to_string(fx.compared_native_cycles()) + "\n";
  return d;
}

}  // namespace palette_test
