// The position-parity initialisers: bit 4 of the X position chooses the
// table entries of the skiphop (palette, hit points, flags, then speed,
// height speed and next state) and of the fairy pond (palette; with 16-bit
// index registers the accumulator's high byte joins the index).
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int SpritePrep_Skiphop_M1X1(CpuState *cpu);
int SpritePrep_FairyPond_M1X0(CpuState *cpu);
int SpritePrep_FairyPond_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kSkiphop = 0x068D94, kFairyPond = 0x068DE9;

const DispatchEntry kRows[] = {
    {kSkiphop, {nullptr, nullptr, nullptr, SpritePrep_Skiphop_M1X1}, 0},
    {kFairyPond, {nullptr, nullptr, SpritePrep_FairyPond_M1X0, SpritePrep_FairyPond_M1X1}, 0},
};

void image(GameFixture &fx) {
  fx.rom().put_bytes(0x068D8E, {0x11, 0x12, 0x21, 0x22, 0x31, 0x32});
  fx.code(kSkiphop,
          "LDA $0D10,X\nLSR A\nLSR A\nLSR A\nLSR A\nAND #$01\nSTA $0D90,X\nTAY\n"
          "LDA $8D8E,Y\nSTA $0F50,X\nLDA $8D90,Y\nSTA $0E50,X\nLDA $8D92,Y\nSTA $0CD2,X\n"
          "LDA #$10\nJSR $EA04\nLDA #$20\nSTA $0F80,X\nINC $0D80,X\nRTS\n");
  fx.rom().put_bytes(0x068DE7, {0x41, 0x42});
  fx.code(kFairyPond,
          "LDA $0D10,X\nLSR A\nLSR A\nLSR A\nLSR A\nAND #$01\nSTA $0D90,X\nTAY\n"
          "LDA $8DE7,Y\nSTA $0F50,X\nRTS\n");
  // The speed towards the player: the magnitude as both speeds.
  fx.code(0x06EA04, "STA $0D40,X\nSTA $0D50,X\nRTS\n");
}

constexpr uint8_t kSlot = 1;

struct Case {
  const char *what;
  uint32_t routine;
  GameWidth w;
  uint8_t x_lo;
  uint16_t a;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
};

const std::vector<Case> kCases = {
    {"skiphop, odd column", kSkiphop, kM1X1, 0x1F, 0,
     {{0x7E0CD3, 0x32}, {0x7E0D41, 0x10}, {0x7E0D51, 0x10}, {0x7E0D81, 0x08}, {0x7E0D91, 0x01},
      {0x7E0E51, 0x22}, {0x7E0F51, 0x12}, {0x7E0F81, 0x20}}},
    {"skiphop, even column", kSkiphop, kM1X1, 0x2F, 0,
     {{0x7E0CD3, 0x31}, {0x7E0D41, 0x10}, {0x7E0D51, 0x10}, {0x7E0D81, 0x08}, {0x7E0E51, 0x21},
      {0x7E0F51, 0x11}, {0x7E0F81, 0x20}}},
    {"fairy pond, odd column", kFairyPond, kM1X1, 0x10, 0, {{0x7E0D91, 0x01}, {0x7E0F51, 0x42}}},
    {"fairy pond, 16-bit index", kFairyPond, kM1X0, 0x00, 0, {{0x7E0F51, 0x41}}},
};

void set_up(GameFixture &f, const Case &c) {
  f.set_width(c.w);
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.cpu().A = c.a;
  f.wram8(0x7E0D10 + kSlot, c.x_lo);
  f.wram8(0x7E0D80 + kSlot, 0x07);
}

TEST(PositionParityInitialisers, ChooseByColumn) {
  GameFixture fx;
  image(fx);
  for (const Case &c : kCases) {
    fx.start(kRows, 2);
    set_up(fx, c);
    fx.call(c.routine, c.w);
    fx.expect_wram_changes(c.changes);
    EXPECT_EQ(fx.cpu().X, kSlot) << c.what;
  }
}

TEST(PositionParityInitialisers, FairyPondSixteenBitIndexTakesTheHighByte) {
  GameFixture fx;
  image(fx);
  fx.rom().put_bytes(0x069DE8, {0x5C});  // $8DE7 + $1001
  fx.start(kRows, 2);
  set_up(fx, {"", kFairyPond, kM1X0, 0x10, 0x1000, {}});
  fx.call(kFairyPond, kM1X0);
  EXPECT_EQ(fx.cpu().Y, 0x1001);
  EXPECT_EQ(fx.wram8(0x7E0F51), 0x5C);
}

TEST(PositionParityInitialisers, MatchTheInterpreter) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, 2);
  for (const Case &c : kCases) {
    const auto prepare = [&c](GameFixture &f) { set_up(f, c); };
    EXPECT_EQ(fx.compare_with_interpreter(c.routine, c.w, prepare), "") << c.what;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
  }
}

}  // namespace
