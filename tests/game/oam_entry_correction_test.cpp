// The OAM entry correction of many-part sprites: the ninth X bit from each
// entry's world X, entries moved out of sight by their world Y, the size
// control byte, and the long-call entry for other banks.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"
#include "support/oam_correction_code.h"

int bank_06_FEB4_M1X1(CpuState *cpu);
int Sprite_CorrectOamEntries_M1X0(CpuState *cpu);
int Sprite_CorrectOamEntries_M1X1(CpuState *cpu);
int bank_06_FF26_M1X0(CpuState *cpu);
int bank_06_FF26_M1X1(CpuState *cpu);
int bank_06_FF49_M1X0(CpuState *cpu);
int bank_06_FF56_M1X0(CpuState *cpu);

namespace {

constexpr uint32_t kLong = 0x06FEB4, kCorrect = 0x06FEBC;

const DispatchEntry kRows[] = {
    {kLong, {nullptr, nullptr, nullptr, bank_06_FEB4_M1X1}, 0},
    {kCorrect, {nullptr, nullptr, Sprite_CorrectOamEntries_M1X0, Sprite_CorrectOamEntries_M1X1},
     0},
    {0x06FF26, {nullptr, nullptr, bank_06_FF26_M1X0, bank_06_FF26_M1X1}, 0},
    {0x06FF49, {nullptr, nullptr, bank_06_FF49_M1X0, nullptr}, 0},
    {0x06FF56, {nullptr, nullptr, bank_06_FF56_M1X0, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint8_t kSlot = 3;
constexpr uint16_t kLow = 0x0840, kHigh = 0x0A30;

struct Entry {
  uint8_t x, y, high;
};

// A sprite at (x, y) world coordinates with the camera at (cx, cy); the entries'
// screen bytes are written as a drawing routine leaves them.
void set_up(GameFixture &f, uint16_t x, uint16_t y, uint16_t cx, uint16_t cy,
            const std::vector<Entry> &entries, uint8_t size) {
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.cpu().Y = size;
  f.cpu().A = uint16_t((f.cpu().A & 0xFF00) | uint8_t(entries.size() - 1));
  f.wram8(0x7E0D00 + kSlot, uint8_t(y));
  f.wram8(0x7E0D20 + kSlot, uint8_t(y >> 8));
  f.wram8(0x7E0D10 + kSlot, uint8_t(x));
  f.wram8(0x7E0D30 + kSlot, uint8_t(x >> 8));
  f.wram16(0x7E00E2, cx);
  f.wram16(0x7E00E8, cy);
  f.wram16(0x7E0090, kLow);
  f.wram16(0x7E0092, kHigh);
  for (size_t i = 0; i < entries.size(); ++i) {
    f.wram8(0x7E0000 + kLow + 4 * i, entries[i].x);
    f.wram8(0x7E0000 + kLow + 4 * i + 1, entries[i].y);
    f.wram8(0x7E0000 + kLow + 4 * i + 2, 0x4C);
    f.wram8(0x7E0000 + kLow + 4 * i + 3, 0x31);
    f.wram8(0x7E0000 + kHigh + i, entries[i].high);
  }
}

struct Case {
  const char *what;
  uint16_t x, y, cx, cy;
  std::vector<Entry> entries;
  uint8_t size;
  std::vector<Entry> want;  // X and Y bytes and high-table byte afterwards
};

// Sprite screen position: X - cx and Y - cy. Entry bytes are screen values.
const std::vector<Case> kCases = {
    {"on screen, size control $02 makes every entry large",
     0x1080, 0x0880, 0x1000, 0x0800,
     {{0x80, 0x80, 0x01}, {0x88, 0x78, 0x00}},
     0x02,
     {{0x80, 0x80, 0x02}, {0x88, 0x78, 0x02}}},
    {"size control $00 makes every entry small",
     0x1080, 0x0880, 0x1000, 0x0800,
     {{0x80, 0x80, 0x03}},
     0x00,
     {{0x80, 0x80, 0x00}}},
    {"size control $FF keeps each entry's size bit only",
     0x1080, 0x0880, 0x1000, 0x0800,
     {{0x80, 0x80, 0x03}, {0x80, 0x80, 0x01}},
     0xFF,
     {{0x80, 0x80, 0x02}, {0x80, 0x80, 0x00}}},
    {"an entry past the right edge gets the ninth X bit",
     0x10FA, 0x0880, 0x1000, 0x0800,
     {{0xFA, 0x80, 0x00}, {0x02, 0x80, 0x00}},
     0x00,
     {{0xFA, 0x80, 0x00}, {0x02, 0x80, 0x01}}},
    {"an entry left of the camera gets the ninth X bit",
     0x1004, 0x0880, 0x1000, 0x0800,
     {{0x04, 0x80, 0x00}, {0xFC, 0x80, 0x00}},
     0x00,
     {{0x04, 0x80, 0x00}, {0xFC, 0x80, 0x01}}},
    {"size control $03 with an entry off to the side becomes $04",
     0x1004, 0x0880, 0x1000, 0x0800,
     {{0xFC, 0x80, 0x00}},
     0x03,
     {{0xFC, 0x80, 0x04}}},
    {"17 pixels above the camera is hidden",
     0x1080, 0x0808, 0x1000, 0x0800,
     {{0x80, 0x08, 0x00}, {0x80, 0xEF, 0x00}},
     0x00,
     {{0x80, 0x08, 0x00}, {0x80, 0xF0, 0x00}}},
    {"239 below the camera stays visible, 240 is hidden",
     0x1080, 0x08E0, 0x1000, 0x0800,
     {{0x80, 0xEF, 0x00}, {0x80, 0xF0, 0x00}},
     0x00,
     {{0x80, 0xEF, 0x00}, {0x80, 0xF0, 0x00}}},
};

void expect_entries(GameFixture &f, const Case &c) {
  for (size_t i = 0; i < c.want.size(); ++i) {
    EXPECT_EQ(f.wram8(0x7E0000 + kLow + 4 * i), c.want[i].x) << c.what << " entry " << i;
    EXPECT_EQ(f.wram8(0x7E0000 + kLow + 4 * i + 1), c.want[i].y) << c.what << " entry " << i;
    EXPECT_EQ(f.wram8(0x7E0000 + kLow + 4 * i + 2), 0x4C) << c.what;
    EXPECT_EQ(f.wram8(0x7E0000 + kHigh + i), c.want[i].high) << c.what << " entry " << i;
  }
}

TEST(OamEntryCorrection, CorrectsEachEntry) {
  GameFixture fx;
  for (const Case &c : kCases) {
    for (auto via : {GameFixture::Via::Jsr, GameFixture::Via::Jsl}) {
      fx.start(kRows, kRowCount);
      set_up(fx, c.x, c.y, c.cx, c.cy, c.entries, c.size);
      fx.cpu().DB = 0x7E;
      if (via == GameFixture::Via::Jsr) fx.cpu().DB = 0x06;
      fx.call(via == GameFixture::Via::Jsr ? kCorrect : kLong, kM1X1, via);
      expect_entries(fx, c);
      EXPECT_EQ(fx.cpu().X, kSlot) << c.what;
      EXPECT_EQ(fx.cpu().x, 1) << c.what;
      EXPECT_EQ(fx.wram8(0x7E0008), 0xFF) << c.what;
      EXPECT_EQ(fx.cpu().DB, via == GameFixture::Via::Jsr ? 0x06 : 0x7E) << c.what;
    }
  }
}

// An entry whose screen byte already reads $F0 shows its fate only in the
// carry of the last vertical test: clear when visible.
TEST(OamEntryCorrection, SixteenPixelsAboveTheCameraStaysVisible) {
  GameFixture fx;
  for (const auto &[byte, hidden] : {std::pair<uint8_t, bool>{0xF0, false}, {0xEF, true}}) {
    fx.start(kRows, kRowCount);
    set_up(fx, 0x1080, 0x0808, 0x1000, 0x0800, {{0x80, byte, 0x00}}, 0x00);
    fx.call(kCorrect, kM1X1);
    EXPECT_EQ(fx.cpu().c != 0, hidden) << int(byte);
    EXPECT_EQ(fx.wram8(0x7E0000 + kLow + 1), 0xF0) << int(byte);
    EXPECT_EQ(fx.wram16(0x7E0009), hidden ? 0x07EF : 0x07F0) << int(byte);
  }
}

TEST(OamEntryCorrection, HighTableAddressAdvancesInItsLowByteOnly) {
  GameFixture fx;
  fx.start(kRows, kRowCount);
  set_up(fx, 0x1080, 0x0880, 0x1000, 0x0800, {{0x80, 0x80, 0x00}, {0x80, 0x80, 0x00}}, 0x02);
  fx.wram16(0x7E0092, 0x0AFF);
  fx.wram8(0x7E0A00, 0x00);
  fx.call(kCorrect, kM1X1);
  EXPECT_EQ(fx.wram8(0x7E0AFF), 0x02);
  EXPECT_EQ(fx.wram8(0x7E0A00), 0x02);  // 256 bytes lower, not $0B00
  EXPECT_EQ(fx.wram8(0x7E0B00), 0x00);
}

TEST(OamEntryCorrection, OneHundredTwentyEightEntries) {
  GameFixture fx;
  fx.start(kRows, kRowCount);
  std::vector<Entry> entries(128, Entry{0x80, 0x80, 0x00});
  entries[127] = {0x80, 0xF4, 0x00};
  set_up(fx, 0x1080, 0x0880, 0x1000, 0x0800, entries, 0x02);
  fx.wram16(0x7E0090, 0x0800);
  fx.wram16(0x7E0092, 0x0A20);
  for (size_t i = 0; i < 128; ++i) {
    fx.wram8(0x7E0800 + 4 * i, 0x80);
    fx.wram8(0x7E0801 + 4 * i, i == 127 ? 0xF4 : 0x80);
  }
  fx.call(kCorrect, kM1X1);
  EXPECT_EQ(fx.wram8(0x7E0A20), 0x02);
  EXPECT_EQ(fx.wram8(0x7E0A9F), 0x02);
  EXPECT_EQ(fx.wram8(0x7E09FD), 0xF0);  // the last entry is 244 below: hidden
  EXPECT_EQ(fx.wram8(0x7E0AA0), 0x00);
}

TEST(OamEntryCorrection, MatchesTheInterpreter) {
  GameFixture fx;
  fx.code(kLong, kOamCorrectionCode);
  fx.start(kRows, kRowCount);
  for (const Case &c : kCases) {
    const auto prepare = [&c](GameFixture &f) { set_up(f, c.x, c.y, c.cx, c.cy, c.entries, c.size); };
    EXPECT_EQ(fx.compare_with_interpreter(kCorrect, kM1X1, prepare), "") << c.what;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
    EXPECT_EQ(fx.compare_with_interpreter(kLong, kM1X1, prepare, GameFixture::Via::Jsl), "")
        << c.what;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
  }
}

TEST(OamEntryCorrection, SixteenBitIndexEntryMatchesTheInterpreter) {
  GameFixture fx;
  fx.code(kLong, kOamCorrectionCode);
  fx.start(kRows, kRowCount);
  const Case &c = kCases[3];
  const auto prepare = [&c](GameFixture &f) { set_up(f, c.x, c.y, c.cx, c.cy, c.entries, c.size); };
  EXPECT_EQ(fx.compare_with_interpreter(0x06FF26, kM1X0, prepare), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

}  // namespace
