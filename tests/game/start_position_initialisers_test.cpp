// The start-position and timer initialisers: the chain from the swimming vora
// through the dunelurk into saving the start position, the big spike's move
// before it, the 16-bit copy that also saves the next slot, and the walking
// vora's timer.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int SpritePrep_BigSpike_M1X0(CpuState *cpu);
int SpritePrep_BigSpike_M1X1(CpuState *cpu);
int SpritePrep_SwimmingVora_M1X0(CpuState *cpu);
int SpritePrep_SwimmingVora_M1X1(CpuState *cpu);
int SpritePrep_Dunelurk_M1X0(CpuState *cpu);
int SpritePrep_Dunelurk_M1X1(CpuState *cpu);
int SpritePrep_Duvevuda_M0X0(CpuState *cpu);
int SpritePrep_Duvevuda_M0X1(CpuState *cpu);
int SpritePrep_Duvevuda_M1X0(CpuState *cpu);
int SpritePrep_Duvevuda_M1X1(CpuState *cpu);
int SpritePrep_WalkingVora_M1X0(CpuState *cpu);
int SpritePrep_WalkingVora_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kBigSpike = 0x068F9D, kSwimming = 0x068FA2, kDunelurk = 0x068FA7,
                   kDuvevuda = 0x068FB0, kWalking = 0x068FC9;

const char kCode[] =
    "JSR $910A\nBRA save\nLDA #$40\nSTA $0DF0,X\nLDA #$08\nCLC\nADC $0D10,X\nSTA $0D10,X\n"
    "save: LDA $0D10,X\nSTA $0D90,X\nLDA $0D30,X\nSTA $0DA0,X\nLDA $0D00,X\nSTA $0DB0,X\n"
    "LDA $0D20,X\nSTA $0EB0,X\nRTS\nLDA #$60\nSTA $0DF0,X\nRTS\n";

const DispatchEntry kRows[] = {
    {kBigSpike, {nullptr, nullptr, SpritePrep_BigSpike_M1X0, SpritePrep_BigSpike_M1X1}, 0},
    {kSwimming, {nullptr, nullptr, SpritePrep_SwimmingVora_M1X0, SpritePrep_SwimmingVora_M1X1},
     0},
    {kDunelurk, {nullptr, nullptr, SpritePrep_Dunelurk_M1X0, SpritePrep_Dunelurk_M1X1}, 0},
    {kDuvevuda,
     {SpritePrep_Duvevuda_M0X0, SpritePrep_Duvevuda_M0X1, SpritePrep_Duvevuda_M1X0,
      SpritePrep_Duvevuda_M1X1},
     0},
    {kWalking, {nullptr, nullptr, SpritePrep_WalkingVora_M1X0, SpritePrep_WalkingVora_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

void image(GameFixture &fx) {
  // The move 8 pixels down and right, low bytes only.
  fx.code(0x06910A,
          "LDA $0D10,X\nCLC\nADC #$08\nSTA $0D10,X\nLDA $0D00,X\nCLC\nADC #$08\nSTA $0D00,X\n"
          "RTS\n");
  fx.code(kBigSpike, kCode);
}

struct Position {
  uint8_t y_lo, x_lo, y_hi, x_hi;
};

void set_up(GameFixture &f, GameWidth w, uint8_t slot, Position p, Position next = {}) {
  f.set_width(w);
  f.cpu().DB = 0x06;
  f.cpu().X = slot;
  const uint8_t n = uint8_t((slot + 1) & 0x0F);
  f.wram8(0x7E0D00 + slot, p.y_lo);
  f.wram8(0x7E0D10 + slot, p.x_lo);
  f.wram8(0x7E0D20 + slot, p.y_hi);
  f.wram8(0x7E0D30 + slot, p.x_hi);
  if (slot < 15) {
    f.wram8(0x7E0D00 + n, next.y_lo);
    f.wram8(0x7E0D10 + n, next.x_lo);
    f.wram8(0x7E0D20 + n, next.y_hi);
    f.wram8(0x7E0D30 + n, next.x_hi);
  }
}

struct Case {
  const char *what;
  uint32_t routine;
  GameWidth w;
  uint8_t slot;
  Position p;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
};

const std::vector<Case> kCases = {
    {"dunelurk wraps X low without carry", kDunelurk, kM1X1, 3, {0x40, 0xFA, 0x01, 0x02},
     {{0x7E0D13, 0x02}, {0x7E0D93, 0x02}, {0x7E0DA3, 0x02}, {0x7E0DB3, 0x40}, {0x7E0EB3, 0x01}}},
    {"swimming vora: timer and move", kSwimming, kM1X0, 3, {0x40, 0x10, 0x01, 0x02},
     {{0x7E0D13, 0x18}, {0x7E0D93, 0x18}, {0x7E0DA3, 0x02}, {0x7E0DB3, 0x40}, {0x7E0EB3, 0x01},
      {0x7E0DF3, 0x40}}},
    {"big spike wraps Y low", kBigSpike, kM1X1, 3, {0xF8, 0x10, 0x01, 0x02},
     {{0x7E0D03, 0x00}, {0x7E0D13, 0x18}, {0x7E0D93, 0x18}, {0x7E0DA3, 0x02},
      {0x7E0EB3, 0x01}}},
    {"duvevuda saves the current position", kDuvevuda, kM1X1, 3, {0x40, 0x10, 0x01, 0x02},
     {{0x7E0D93, 0x10}, {0x7E0DA3, 0x02}, {0x7E0DB3, 0x40}, {0x7E0EB3, 0x01}}},
    {"walking vora sets only its timer", kWalking, kM1X0, 3, {0x40, 0x10, 0x01, 0x02},
     {{0x7E0DF3, 0x60}}},
};

TEST(StartPositionInitialisers, SetTimersAndStartPositions) {
  GameFixture fx;
  image(fx);
  for (const Case &c : kCases) {
    fx.start(kRows, kRowCount);
    set_up(fx, c.w, c.slot, c.p);
    fx.call(c.routine, c.w);
    fx.expect_wram_changes(c.changes);
    EXPECT_EQ(fx.cpu().X, c.slot) << c.what;
  }
}

TEST(StartPositionInitialisers, SixteenBitCopySavesTheNextSlotToo) {
  GameFixture fx;
  image(fx);
  for (GameWidth w : {kM0X1, kM0X0}) {
    fx.start(kRows, kRowCount);
    set_up(fx, w, 3, {0x40, 0x10, 0x01, 0x02}, {0x50, 0x20, 0x03, 0x04});
    fx.call(kDuvevuda, w);
    fx.expect_wram_changes({{0x7E0D93, 0x10}, {0x7E0D94, 0x20}, {0x7E0DA3, 0x02},
                            {0x7E0DA4, 0x04}, {0x7E0DB3, 0x40}, {0x7E0DB4, 0x50},
                            {0x7E0EB3, 0x01}, {0x7E0EB4, 0x03}});
  }
  // Slot 15: the second bytes come from and go to slot 0 of the next tables.
  fx.start(kRows, kRowCount);
  set_up(fx, kM0X1, 15, {0x40, 0x10, 0x01, 0x02});
  fx.wram8(0x7E0D20, 0x31);
  fx.wram8(0x7E0D40, 0x32);
  fx.wram8(0x7E0D10, 0x33);
  fx.wram8(0x7E0D30, 0x34);
  fx.call(kDuvevuda, kM0X1);
  EXPECT_EQ(fx.wram8(0x7E0DA0), 0x31);
  EXPECT_EQ(fx.wram8(0x7E0DB0), 0x32);
  EXPECT_EQ(fx.wram8(0x7E0DC0), 0x33);
  EXPECT_EQ(fx.wram8(0x7E0EC0), 0x34);
}

TEST(StartPositionInitialisers, MatchTheInterpreter) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, kRowCount);
  for (const Case &c : kCases) {
    for (GameWidth w : {kM1X1, kM1X0}) {
      const auto prepare = [&c, w](GameFixture &f) {
        set_up(f, w, c.slot, c.p, {0x50, 0x20, 0x03, 0x04});
      };
      EXPECT_EQ(fx.compare_with_interpreter(c.routine, w, prepare), "") << c.what;
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
    }
  }
  for (GameWidth w : {kM0X1, kM0X0}) {
    const auto prepare = [w](GameFixture &f) {
      set_up(f, w, 15, {0x40, 0x10, 0x01, 0x02});
      f.cpu().d = 1;
    };
    EXPECT_EQ(fx.compare_with_interpreter(kDuvevuda, w, prepare), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
