// The 8-pixel move on $0D00 + X (Y position, or X position with X = slot +
// $10; the low byte only) and the big key's graphic decode followed by the
// drop id.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int SpritePrep_MoveDown_8px_M1X0(CpuState *cpu);
int SpritePrep_MoveDown_8px_M1X1(CpuState *cpu);
int SpritePrep_BigKey_load_graphics_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kMoveDown = 0x0690CC, kBigKey = 0x069256;

const DispatchEntry kRows[] = {
    {kMoveDown, {nullptr, nullptr, SpritePrep_MoveDown_8px_M1X0, SpritePrep_MoveDown_8px_M1X1}, 0},
    {kBigKey, {nullptr, nullptr, nullptr, SpritePrep_BigKey_load_graphics_M1X1}, 0},
};

void image(GameFixture &fx) {
  fx.code(kMoveDown, "LDA $0D00,X\nCLC\nADC #$08\nSTA $0D00,X\nRTS\n");
  // Decoder stand-in: logs the graphic number and clobbers X and Y.
  fx.code(0x00D4ED, "STA $7E0040\nLDX #$0E\nLDY #$0D\nRTL\n");
  fx.code(kBigKey, "PHX\nPHY\nLDA #$22\nJSL $00D4ED\nPLY\nPLX\nBRA $9267\n");
  fx.code(0x069267, "LDA $0B9B\nSTA $0CBA,X\nINC $0B9B\nRTS\n");
}

constexpr uint8_t kSlot = 5;

struct Case {
  const char *what;
  uint32_t routine;
  GameWidth width;
  uint16_t x;
  std::vector<std::pair<uint32_t, uint8_t>> input;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
};

const Case kCases[] = {
    {"Y low + 8", kMoveDown, kM1X1, kSlot, {{0x7E0D05, 0x40}}, {{0x7E0D05, 0x48}}},
    {"Y low $F8 wraps, the high byte kept", kMoveDown, kM1X1, kSlot,
     {{0x7E0D05, 0xF8}, {0x7E0D25, 0x01}}, {{0x7E0D05, 0x00}}},
    {"slot + $10 moves the X low byte", kMoveDown, kM1X1, kSlot + 0x10, {{0x7E0D15, 0x10}},
     {{0x7E0D15, 0x18}}},
    {"wide index", kMoveDown, kM1X0, kSlot, {{0x7E0D05, 0xFC}}, {{0x7E0D05, 0x04}}},
    {"big key: graphic $22, drop id from the counter", kBigKey, kM1X1, kSlot,
     {{0x7E0B9B, 0x07}},
     {{0x7E0040, 0x22}, {0x7E0CBA + kSlot, 0x07}, {0x7E0B9B, 0x08}}},
};

void set_up(GameFixture &f, const Case &c) {
  f.set_width(c.width);
  f.cpu().DB = 0x06;
  f.cpu().X = c.x;
  f.cpu().Y = 0x03;
  for (const auto &[addr, v] : c.input) f.wram8(addr, v);
}

TEST(MoveDownBigKey, MovesAndLoads) {
  GameFixture fx;
  image(fx);
  for (const Case &c : kCases) {
    fx.start(kRows, 2);
    ASSERT_TRUE(fx.has_native(c.routine, c.width)) << c.what;
    set_up(fx, c);
    fx.call(c.routine, c.width);
    fx.expect_wram_changes(c.changes);
    EXPECT_EQ(fx.cpu().X, c.x) << c.what;
    EXPECT_EQ(fx.cpu().Y, 0x03) << c.what;
  }
}

TEST(MoveDownBigKey, MatchesTheInterpreter) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, 2);
  for (const Case &c : kCases) {
    const auto s = [&c](GameFixture &f) { set_up(f, c); };
    EXPECT_EQ(fx.compare_with_interpreter(c.routine, c.width, s), "") << c.what;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
  }
}

}  // namespace
