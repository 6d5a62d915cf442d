// The world property initialisers of the rat, flitbat and rope: table entries
// chosen by the world selector $0FFF copied to the slot's property tables, in
// each width (a 16-bit accumulator also fills the next slot's byte, 16-bit
// index registers take $1000 as the index's high byte).
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int SpritePrep_Rat_M0X0(CpuState *cpu);
int SpritePrep_Rat_M0X1(CpuState *cpu);
int SpritePrep_Rat_M1X0(CpuState *cpu);
int SpritePrep_Rat_M1X1(CpuState *cpu);
int SpritePrep_Flitbat_M0X0(CpuState *cpu);
int SpritePrep_Flitbat_M0X1(CpuState *cpu);
int SpritePrep_Flitbat_M1X0(CpuState *cpu);
int SpritePrep_Flitbat_M1X1(CpuState *cpu);
int SpritePrep_Rope_M0X0(CpuState *cpu);
int SpritePrep_Rope_M0X1(CpuState *cpu);
int SpritePrep_Rope_M1X0(CpuState *cpu);
int SpritePrep_Rope_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kRat = 0x068878, kFlitbat = 0x06888E, kRope = 0x0688AA;

const DispatchEntry kRows[] = {
    {kRat, {SpritePrep_Rat_M0X0, SpritePrep_Rat_M0X1, SpritePrep_Rat_M1X0, SpritePrep_Rat_M1X1}, 0},
    {kFlitbat,
     {SpritePrep_Flitbat_M0X0, SpritePrep_Flitbat_M0X1, SpritePrep_Flitbat_M1X0,
      SpritePrep_Flitbat_M1X1},
     0},
    {kRope,
     {SpritePrep_Rope_M0X0, SpritePrep_Rope_M0X1, SpritePrep_Rope_M1X0, SpritePrep_Rope_M1X1}, 0},
};

// Invented tables in front of each routine, and the routines' code.
void image(GameFixture &fx) {
  fx.rom().put_bytes(0x068874, {0x11, 0x12, 0x21, 0x22});
  fx.code(kRat, "LDY $0FFF\nLDA $8874,Y\nSTA $0CD2,X\nLDA $8876,Y\nSTA $0E50,X\nRTS\n");
  fx.rom().put_bytes(0x068888, {0x31, 0x32, 0x41, 0x42, 0x51, 0x52});
  fx.code(kFlitbat,
          "LDY $0FFF\nLDA $8888,Y\nSTA $0CD2,X\nLDA $888A,Y\nSTA $0E50,X\n"
          "LDA $888C,Y\nSTA $0BE0,X\nRTS\n");
  fx.rom().put_bytes(0x0688A4, {0x61, 0x62, 0x71, 0x72, 0x81, 0x82});
  fx.code(kRope,
          "LDY $0FFF\nLDA $88A4,Y\nSTA $0CD2,X\nLDA $88A6,Y\nSTA $0E50,X\n"
          "LDA $88A8,Y\nSTA $0BE0,X\nRTS\n");
  // Far past the tables (index $0100 and up with $1000 set).
  fx.rom().put_bytes(0x068988, {0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F});
}

void set_up(GameFixture &f, GameWidth w, uint8_t slot, uint8_t world, uint8_t high) {
  f.set_width(w);
  f.cpu().DB = 0x06;
  f.cpu().X = slot;
  f.cpu().A = 0xAB00;
  f.wram8(0x7E0FFF, world);
  f.wram8(0x7E1000, high);
}

struct Case {
  const char *what;
  uint32_t routine;
  GameWidth w;
  uint8_t slot, world, high;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
};

const std::vector<Case> kCases = {
    {"flitbat, world 0", kFlitbat, kM1X1, 2, 0, 0,
     {{0x7E0BE2, 0x51}, {0x7E0CD4, 0x31}, {0x7E0E52, 0x41}}},
    {"flitbat, world 1", kFlitbat, kM1X1, 2, 1, 0,
     {{0x7E0BE2, 0x52}, {0x7E0CD4, 0x32}, {0x7E0E52, 0x42}}},
    {"flitbat, 16-bit index with $1000 clear", kFlitbat, kM1X0, 2, 1, 0,
     {{0x7E0BE2, 0x52}, {0x7E0CD4, 0x32}, {0x7E0E52, 0x42}}},
    {"flitbat, 16-bit index reads past the tables", kFlitbat, kM1X0, 2, 0, 1,
     {{0x7E0BE2, 0x9E}, {0x7E0CD4, 0x9A}, {0x7E0E52, 0x9C}}},
    {"flitbat, 16-bit A fills the next slot", kFlitbat, kM0X1, 2, 0, 0,
     {{0x7E0BE2, 0x51}, {0x7E0BE3, 0x52}, {0x7E0CD4, 0x31}, {0x7E0CD5, 0x32}, {0x7E0E52, 0x41},
      {0x7E0E53, 0x42}}},
    {"flitbat, 16-bit A reads its own first code byte", kFlitbat, kM0X1, 2, 1, 0,
     {{0x7E0BE2, 0x52}, {0x7E0BE3, 0xAC}, {0x7E0CD4, 0x32}, {0x7E0CD5, 0x41}, {0x7E0E52, 0x42},
      {0x7E0E53, 0x51}}},
    {"rope, slot 15 at 16 bits", kRope, kM0X0, 15, 0, 0,
     {{0x7E0BEF, 0x81}, {0x7E0BF0, 0x82}, {0x7E0CE1, 0x61}, {0x7E0CE2, 0x62}, {0x7E0E5F, 0x71},
      {0x7E0E60, 0x72}}},
    {"rat writes no property byte", kRat, kM1X1, 4, 1, 0, {{0x7E0CD6, 0x12}, {0x7E0E54, 0x22}}},
    {"rat at 16 bits reads its own first code byte", kRat, kM0X1, 4, 1, 0,
     {{0x7E0CD6, 0x12}, {0x7E0CD7, 0x21}, {0x7E0E54, 0x22}, {0x7E0E55, 0xAC}}},
};

TEST(WorldPropertyInitialisers, CopyTheWorldsEntries) {
  GameFixture fx;
  image(fx);
  for (const Case &c : kCases) {
    fx.start(kRows, 3);
    set_up(fx, c.w, c.slot, c.world, c.high);
    fx.call(c.routine, c.w);
    fx.expect_wram_changes(c.changes);
    EXPECT_EQ(fx.cpu().X, c.slot) << c.what;
    EXPECT_EQ(fx.cpu().Y, c.high << 8 * !(c.w & 1) | c.world) << c.what;
    if (c.w & 2) {
      EXPECT_EQ(fx.cpu().A >> 8, 0xAB) << c.what;
    }
  }
}

TEST(WorldPropertyInitialisers, MatchTheInterpreter) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, 3);
  for (const Case &c : kCases) {
    const auto prepare = [&c](GameFixture &f) { set_up(f, c.w, c.slot, c.world, c.high); };
    EXPECT_EQ(fx.compare_with_interpreter(c.routine, c.w, prepare), "") << c.what;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
  }
}

}  // namespace
