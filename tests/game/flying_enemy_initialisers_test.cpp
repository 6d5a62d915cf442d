// The raven, vulture, wispet and bomber initialisers: the raven's world
// properties (16-bit widths fill the next slot too and hand the rest to the
// interpreter), altitude, the vulture's X-position bit and the common $FE
// subtype.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int SpritePrep_Raven_M0X0(CpuState *cpu);
int SpritePrep_Raven_M0X1(CpuState *cpu);
int SpritePrep_Raven_M1X0(CpuState *cpu);
int SpritePrep_Raven_M1X1(CpuState *cpu);
int SpritePrep_Vulture_M1X0(CpuState *cpu);
int SpritePrep_Vulture_M1X1(CpuState *cpu);
int SpritePrep_Wispet_M1X0(CpuState *cpu);
int SpritePrep_Wispet_M1X1(CpuState *cpu);
int SpritePrep_DoNothingC_M0X0(CpuState *cpu);
int SpritePrep_DoNothingC_M0X1(CpuState *cpu);
int SpritePrep_DoNothingC_M1X0(CpuState *cpu);
int SpritePrep_DoNothingC_M1X1(CpuState *cpu);
int SpritePrep_Bomber_M1X0(CpuState *cpu);
int SpritePrep_Bomber_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kRaven = 0x068969, kVulture = 0x06897E, kWispet = 0x068991,
                   kBomber = 0x0689D8;

const DispatchEntry kRows[] = {
    {kRaven,
     {SpritePrep_Raven_M0X0, SpritePrep_Raven_M0X1, SpritePrep_Raven_M1X0, SpritePrep_Raven_M1X1},
     0},
    {kVulture, {nullptr, nullptr, SpritePrep_Vulture_M1X0, SpritePrep_Vulture_M1X1}, 0},
    {kWispet, {nullptr, nullptr, SpritePrep_Wispet_M1X0, SpritePrep_Wispet_M1X1}, 0},
    {0x06899B,
     {SpritePrep_DoNothingC_M0X0, SpritePrep_DoNothingC_M0X1, SpritePrep_DoNothingC_M1X0,
      SpritePrep_DoNothingC_M1X1},
     0},
    {kBomber, {nullptr, nullptr, SpritePrep_Bomber_M1X0, SpritePrep_Bomber_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

void image(GameFixture &fx) {
  fx.rom().put_bytes(0x068963, {0x11, 0x12, 0x21, 0x22, 0x31, 0x32});
  fx.code(kRaven,
          "LDY $0FFF\nLDA $8963,Y\nSTA $0CD2,X\nLDA $8965,Y\nSTA $0E50,X\nLDA $8967,Y\n"
          "STA $0BE0,X\n"
          "LDA #$00\nSTA $0F70,X\nLDA $0D10,X\nAND #$10\nLSR A\nLSR A\nLSR A\nLSR A\n"
          "STA $0D90,X\nBRA tail\n"
          "LDA #$0C\nSTA $0F70,X\ntail: LDA #$FE\nSTA $0E30,X\nRTS\n");
  fx.code(kBomber, "LDA #$10\nSTA $0F70,X\nBRA $8996\n");
}

constexpr uint8_t kSlot = 3;

struct Case {
  const char *what;
  uint32_t routine;
  GameWidth w;
  uint8_t world, x_lo;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
};

const std::vector<Case> kCases = {
    {"raven, world 0", kRaven, kM1X1, 0, 0x15,
     {{0x7E0BE3, 0x31}, {0x7E0CD5, 0x11}, {0x7E0D93, 0x01}, {0x7E0E33, 0xFE},
      {0x7E0E53, 0x21}, {0x7E0F73, 0x00}}},
    {"raven, world 1, 16-bit index", kRaven, kM1X0, 1, 0x25,
     {{0x7E0BE3, 0x32}, {0x7E0CD5, 0x12}, {0x7E0E33, 0xFE}, {0x7E0E53, 0x22}, {0x7E0F73, 0x00}}},
    {"vulture with bit 4 clear", kVulture, kM1X1, 0, 0x2F,
     {{0x7E0E33, 0xFE}, {0x7E0F73, 0x00}}},
    {"wispet", kWispet, kM1X0, 0, 0, {{0x7E0E33, 0xFE}, {0x7E0F73, 0x0C}}},
    {"bomber", kBomber, kM1X1, 0, 0, {{0x7E0E33, 0xFE}, {0x7E0F73, 0x10}}},
};

void set_up(GameFixture &f, const Case &c) {
  f.set_width(c.w);
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.wram8(0x7E0FFF, c.world);
  f.wram8(0x7E1000, 0x00);
  f.wram8(0x7E0D10 + kSlot, c.x_lo);
  f.wram8(0x7E0F73, 0x44);
  f.wram8(0x7E0F74, 0x44);
  f.wram8(0x7E0E34, 0x44);
  f.wram8(0x7E0D94, 0x44);
}

TEST(FlyingEnemyInitialisers, SetUpTheSlot) {
  GameFixture fx;
  image(fx);
  for (const Case &c : kCases) {
    fx.start(kRows, kRowCount);
    set_up(fx, c);
    fx.call(c.routine, c.w);
    fx.expect_wram_changes(c.changes);
    EXPECT_EQ(fx.cpu().X, kSlot) << c.what;
  }
}

TEST(FlyingEnemyInitialisers, MatchTheInterpreter) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, kRowCount);
  for (const Case &c : kCases) {
    const auto prepare = [&c](GameFixture &f) { set_up(f, c); };
    EXPECT_EQ(fx.compare_with_interpreter(c.routine, c.w, prepare), "") << c.what;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
  }
}

// With a 16-bit accumulator each store also fills the next slot's byte, the
// last load takes the raven's own first code byte, and the vulture's code runs
// in the interpreter (here a stand-in that marks $0040).
TEST(FlyingEnemyInitialisers, RavenAt16BitsRunsOnInTheInterpreter) {
  GameFixture fx;
  fx.rom().put_bytes(0x068963, {0x11, 0x12, 0x21, 0x22, 0x31, 0x32});
  fx.code(kRaven,
          "LDY $0FFF\nLDA $8963,Y\nSTA $0CD2,X\nLDA $8965,Y\nSTA $0E50,X\nLDA $8967,Y\n"
          "STA $0BE0,X\n.a16\nLDA #$1234\nSTA $0040\nRTS\n");
  const Case c{"raven, 16-bit A", kRaven, kM0X1, 1, 0x35, {}};
  for (GameWidth w : {kM0X1, kM0X0}) {
    Case cw = c;
    cw.w = w;
    fx.start(kRows, kRowCount);
    set_up(fx, cw);
    fx.call(kRaven, w);
    fx.expect_wram_changes({{0x7E0040, 0x34}, {0x7E0041, 0x12}, {0x7E0BE3, 0x32},
                            {0x7E0BE4, 0xAC}, {0x7E0CD5, 0x12}, {0x7E0CD6, 0x21},
                            {0x7E0E53, 0x22}, {0x7E0E54, 0x31}});
    const auto prepare = [&cw](GameFixture &f) { set_up(f, cw); };
    EXPECT_EQ(fx.compare_with_interpreter(kRaven, w, prepare), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
