// The hit-box overlap test: two boxes laid out in direct page, the answer in
// the carry; the Y axis first, a distance test before the extent test, and
// closed intervals so that touching boxes overlap.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/game_fixture.h"

int CheckIfHitBoxesOverlap_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kOverlap = 0x06F836;

const char kOverlapCode[] =
    "PHX\nLDX #$01\n"
    "axis: LDA $04,X\nSEC\nSBC $00,X\nPHA\nPHP\nCLC\nADC $06,X\nSTA $0F\nPLP\n"
    "LDA $0A,X\nSBC $08,X\nSTA $0C\nPLA\nCLC\nADC #$80\nLDA $0C\nADC #$00\nBNE done\n"
    "LDA $02,X\nCLC\nADC $06,X\nCMP $0F\nBCC done\nDEX\nBPL axis\n"
    "done: PLX\nRTS\n";

const DispatchEntry kRows[] = {
    {kOverlap, {nullptr, nullptr, nullptr, CheckIfHitBoxesOverlap_M1X1}, 0},
};

struct Box {
  uint16_t x, y;
  uint8_t w, h;
};

void lay_out(GameFixture &f, const Box &a, const Box &b) {
  f.wram8(0x7E0000, uint8_t(a.x));
  f.wram8(0x7E0008, uint8_t(a.x >> 8));
  f.wram8(0x7E0001, uint8_t(a.y));
  f.wram8(0x7E0009, uint8_t(a.y >> 8));
  f.wram8(0x7E0002, a.w);
  f.wram8(0x7E0003, a.h);
  f.wram8(0x7E0004, uint8_t(b.x));
  f.wram8(0x7E000A, uint8_t(b.x >> 8));
  f.wram8(0x7E0005, uint8_t(b.y));
  f.wram8(0x7E000B, uint8_t(b.y >> 8));
  f.wram8(0x7E0006, b.w);
  f.wram8(0x7E0007, b.h);
}

struct Case {
  const char *what;
  Box a, b;
  bool overlap;
};

const Case kCases[] = {
    {"B inside A", {0x1000, 0x0800, 16, 16}, {0x1004, 0x0804, 4, 4}, true},
    {"touching at A's far corner", {0x1000, 0x0800, 16, 16}, {0x1010, 0x0810, 8, 8}, true},
    {"one pixel past A's far corner", {0x1000, 0x0800, 16, 16}, {0x1011, 0x0810, 8, 8}, false},
    {"B's far edge touches A", {0x1000, 0x0800, 16, 16}, {0x0FF8, 0x07F8, 8, 8}, true},
    {"B one pixel short of A", {0x1000, 0x0800, 16, 16}, {0x0FF7, 0x0800, 8, 8}, false},
    {"apart by one, extents adding to 255", {0x1000, 0x0800, 0x8F, 16}, {0x0F8F, 0x0800, 0x70, 8},
     true},
    {"far apart with large extents", {0x1000, 0x0800, 200, 200}, {0x1080, 0x0800, 200, 200},
     false},
    {"distance -128 passes the distance test", {0x1080, 0x0800, 8, 8}, {0x1000, 0x0800, 0x80, 8},
     true},
    {"distance -129 fails", {0x1081, 0x0800, 8, 8}, {0x1000, 0x0800, 0x81, 8}, false},
    {"distance +128 fails", {0x1000, 0x0800, 0xF0, 8}, {0x1080, 0x0800, 8, 8}, false},
    {"extent sum wraps to $10", {0x1000, 0x0800, 0x80, 8}, {0x1020, 0x0800, 0x90, 8}, false},
    {"overlap across a high-byte boundary", {0x10FC, 0x08FC, 8, 8}, {0x1100, 0x0900, 8, 8}, true},
    {"Y axis misses, X would hit", {0x1000, 0x0800, 16, 16}, {0x1000, 0x0900, 16, 16}, false},
    {"X axis misses, Y hits", {0x1000, 0x0800, 16, 16}, {0x1100, 0x0800, 16, 16}, false},
};

TEST(HitBoxOverlap, AnswersInTheCarry) {
  GameFixture fx;
  fx.start(kRows, 1);
  for (const Case &c : kCases) {
    fx.start(kRows, 1);
    lay_out(fx, c.a, c.b);
    fx.cpu().X = 0x0F;
    fx.cpu().Y = 0x5A;
    fx.call(kOverlap, kM1X1);
    EXPECT_EQ(fx.cpu().c != 0, c.overlap) << c.what;
    EXPECT_EQ(fx.cpu().X, 0x0F) << c.what;
    EXPECT_EQ(fx.cpu().Y, 0x5A) << c.what;
    for (const auto &[addr, v] : fx.wram_changes())
      EXPECT_TRUE(addr == 0x7E000C || addr == 0x7E000F) << c.what << " wrote " << std::hex << addr;
  }
}

TEST(HitBoxOverlap, YAxisMissLeavesItsScratchValues) {
  GameFixture fx;
  fx.start(kRows, 1);
  // B lies 16 pixels below A's bottom edge: $0C = 0, $0F = (d + B.h) low byte.
  lay_out(fx, {0x1000, 0x0800, 16, 16}, {0x1000, 0x0820, 16, 4});
  fx.cpu().X = 0x03;
  fx.call(kOverlap, kM1X1);
  EXPECT_EQ(fx.cpu().c, 0);
  fx.expect_wram_changes({{0x7E000F, 0x24}});
  EXPECT_EQ(fx.cpu().A & 0xFF, 0x14);  // s = 16 + 4, below $0F
}

TEST(HitBoxOverlap, MatchesTheInterpreter) {
  GameFixture fx;
  fx.code(kOverlap, kOverlapCode);
  fx.start(kRows, 1);
  for (const Case &c : kCases) {
    for (bool decimal : {false, true}) {
      const auto set_up = [&c, decimal](GameFixture &f) {
        lay_out(f, c.a, c.b);
        f.cpu().X = 0x07;
        f.cpu().d = decimal ? 1 : 0;
      };
      EXPECT_EQ(fx.compare_with_interpreter(kOverlap, kM1X1, set_up), "") << c.what;
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
    }
  }
}

}  // namespace
