// Shared set-up of the palette filter tests: invented fade tables in the ROM
// image, the filters' and their callees' code, and a differential run against
// the interpreter that also compares the cycles charged.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/program_module.h"
#include "support/game_fixture.h"
#include "support/palette_filter_code.h"

extern const DispatchEntry g_dispatch_table[];
extern const uint32_t g_dispatch_table_count;

namespace palette_test {

// Step words: phase 0 adds one unit to the component, phase 2 takes one away.
constexpr uint16_t kRedStep[2] = {0x0001, 0xFFFF};
constexpr uint16_t kGreenStep[2] = {0x0020, 0xFFE0};
constexpr uint16_t kBlueStep[2] = {0x0400, 0xFC00};
constexpr uint16_t kStepUp = 0x0421, kStepDown = 0xFBDF;  // all three components at once
// Mask halves: below step $10 a component below 16 always moves and one of 16
// or more moves on odd step bits only; from step $10 on every component moves
// on even step bits only.
constexpr uint16_t kMaskLowSmall = 0x0000, kMaskLowLarge = 0x5555, kMaskHigh = 0xAAAA;

// Step bit word of step s: 1 << (s & 15).
inline uint16_t step_bit(uint16_t s) {
  return uint16_t(1u << (s & 15));
}

inline void put_step_tables(RomImage &rom) {
  for (int p = 0; p < 2; p++) {
    rom.put16(0x00E880 + 2 * p, kRedStep[p]);
    rom.put16(0x00E884 + 2 * p, kGreenStep[p]);
    rom.put16(0x00E888 + 2 * p, kBlueStep[p]);
  }
  for (int v = 0; v < 32; v++) {
    rom.put16(0x00E88C + 4 * v, v < 16 ? kMaskLowSmall : kMaskLowLarge);
    rom.put16(0x00E88E + 4 * v, kMaskHigh);
  }
  for (int k = 0; k < 16; k++) rom.put16(0x0098C0 + 2 * k, step_bit(uint16_t(k)));
}

// The filters' bytes at their addresses, the callees they reach and the tables.
inline void install_palette_filter_code(GameFixture &fx) {
  fx.code(0x00EB98, kSpriteLineShellSource);
  fx.code(0x00EE78, kWhiteFlashSource);
  fx.code(0x00EACE, kColourStepSource);
  fx.code(0x00EDCA, kRestoreSource);
  fx.code(0x00FE3E, kHdmaFillSource);
  put_step_tables(fx.rom());
}

// The game's rows of the given routines only: every other routine (the colour
// step, the restores, the HDMA fill) runs its test bytes in the interpreter on
// both sides of a differential run.
inline std::vector<DispatchEntry> rows_of(const std::vector<uint32_t> &entries) {
  std::vector<DispatchEntry> rows;
  for (uint32_t i = 0; i < g_dispatch_table_count; i++)
    for (uint32_t pc : entries)
      if (g_dispatch_table[i].pc24 == pc) rows.push_back(g_dispatch_table[i]);
  return rows;
}

// Expected work-RAM words and bytes after a call, against what the test stored
// before it (work RAM starts zeroed): the byte list for expect_wram_changes.
class WramWords {
 public:
  void before(GameFixture &fx, uint32_t addr, uint16_t v) {
    fx.wram16(addr, v);
    before_[addr] = uint8_t(v);
    before_[addr + 1] = uint8_t(v >> 8);
  }
  void before8(GameFixture &fx, uint32_t addr, uint8_t v) {
    fx.wram8(addr, v);
    before_[addr] = v;
  }
  void after(uint32_t addr, uint16_t v) {
    after_[addr] = uint8_t(v);
    after_[addr + 1] = uint8_t(v >> 8);
  }
  void after8(uint32_t addr, uint8_t v) { after_[addr] = v; }
  std::vector<std::pair<uint32_t, uint8_t>> changes() const {
    std::vector<std::pair<uint32_t, uint8_t>> out;
    for (const auto &[addr, v] : after_) {
      const auto b = before_.find(addr);
      if (v != (b == before_.end() ? 0 : b->second)) out.emplace_back(addr, v);
    }
    return out;
  }

 private:
  std::map<uint32_t, uint8_t> before_, after_;
};

// The routine at pc24 entered with a long call in `width`, natively and in the
// interpreter from one set-up: state and cycles must agree, and the variant must
// be native.
inline void expect_matches_interpreter(GameFixture &fx, const std::vector<DispatchEntry> &rows,
                                       uint32_t pc24, GameWidth width,
                                       const std::function<void(GameFixture &)> &set_up,
                                       GameFixture::Via via = GameFixture::Via::Jsl) {
  fx.start(rows.data(), uint32_t(rows.size()));
  ASSERT_TRUE(fx.has_native(pc24, width)) << "no native variant " << width;
  EXPECT_EQ(fx.compare_with_interpreter(pc24, width, set_up, via), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << "cycles: interpreter, native";
  EXPECT_GT(fx.cycles(), 0u);
}

}  // namespace palette_test
