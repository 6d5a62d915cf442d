// The position and speed initialisers: the zadarad's nudge into the spark's
// subtype step (16-bit: the borrow reaches the next slot), the Misty Woods
// bird's random height speed into the squirrel's speeds, and the spikewisp's
// table speed by X-position bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int SpritePrep_Zadarad_M1X0(CpuState *cpu);
int SpritePrep_Zadarad_M1X1(CpuState *cpu);
int SpritePrep_Spark_M0X0(CpuState *cpu);
int SpritePrep_Spark_M0X1(CpuState *cpu);
int SpritePrep_Spark_M1X0(CpuState *cpu);
int SpritePrep_Spark_M1X1(CpuState *cpu);
int SpritePrep_LostWoodsBird_M1X0(CpuState *cpu);
int SpritePrep_LostWoodsBird_M1X1(CpuState *cpu);
int SpritePrep_LostWoodsSquirrel_M1X1(CpuState *cpu);
int SpritePrep_Spikewisp_M1X0(CpuState *cpu);
int SpritePrep_Spikewisp_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kZadarad = 0x068E6B, kSpark = 0x068E85, kBird = 0x068EC1,
                   kSquirrel = 0x068ED2, kSpikewisp = 0x068EF2;

const DispatchEntry kRows[] = {
    {kZadarad, {nullptr, nullptr, SpritePrep_Zadarad_M1X0, SpritePrep_Zadarad_M1X1}, 0},
    {kSpark,
     {SpritePrep_Spark_M0X0, SpritePrep_Spark_M0X1, SpritePrep_Spark_M1X0, SpritePrep_Spark_M1X1},
     0},
    {kBird, {nullptr, nullptr, SpritePrep_LostWoodsBird_M1X0, SpritePrep_LostWoodsBird_M1X1}, 0},
    {kSquirrel, {nullptr, nullptr, nullptr, SpritePrep_LostWoodsSquirrel_M1X1}, 0},
    {kSpikewisp, {nullptr, nullptr, SpritePrep_Spikewisp_M1X0, SpritePrep_Spikewisp_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

void image(GameFixture &fx) {
  fx.code(kZadarad,
          "LDA $0D10,X\nCLC\nADC #$04\nSTA $0D10,X\nLDA $0D00,X\nSEC\nSBC #$05\nSTA $0D00,X\n"
          "LDA $0D20,X\nSBC #$00\nSTA $0D20,X\nDEC $0E30,X\nRTS\n");
  fx.code(kBird,
          "JSL $0DBA71\nAND #$1F\nSEC\nSBC #$10\nSTA $0F80,X\nLDA #$40\nSTA $0F70,X\n"
          "JSR $EAD1\nLDA #$10\nCPY #$00\nBEQ xs\nLDA #$F0\nxs: STA $0D50,X\nLDA #$FC\n"
          "LDY $069E\nBPL ys\nLDA #$04\nys: STA $0D40,X\nSTA $0BA0,X\nRTS\n");
  fx.rom().put_bytes(0x068EF0, {0x0A, 0xF6});
  fx.code(kSpikewisp,
          "LDA $0D10,X\nLSR A\nLSR A\nLSR A\nLSR A\nAND #$01\nTAY\nLDA $8EF0,Y\nSTA $0D50,X\n"
          "LDA #$F0\nSTA $0D40,X\nRTS\n");
  fx.code(0x0DBA71, "LDA $0046\nRTL\n");
  fx.code(0x06EAD1, "LDY $0043\nRTS\n");
}

constexpr uint8_t kSlot = 6;

struct Case {
  const char *what;
  uint32_t routine;
  GameWidth w;
  uint8_t x_lo, y_lo, y_hi, subtype, random, right, camera;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
};

const std::vector<Case> kCases = {
    {"zadarad: X low wraps, Y moves up across the high byte", kZadarad, kM1X1, 0xFE, 0x03, 0x02,
     0x05, 0, 0, 0,
     {{0x7E0D06, 0xFE}, {0x7E0D16, 0x02}, {0x7E0D26, 0x01}, {0x7E0E36, 0x04}}},
    {"spark", kSpark, kM1X0, 0, 0, 0, 0x00, 0, 0, 0, {{0x7E0E36, 0xFF}}},
    {"spark at 16 bits borrows from the next slot", kSpark, kM0X1, 0, 0, 0, 0x00, 0, 0, 0,
     {{0x7E0E36, 0xFF}, {0x7E0E37, 0x32}}},
    {"spark at 16 bits without a borrow", kSpark, kM0X0, 0, 0, 0, 0x07, 0, 0, 0,
     {{0x7E0E36, 0x06}}},
    {"bird, random $00, player on the right", kBird, kM1X1, 0, 0, 0, 0, 0x00, 0, 0x00,
     {{0x7E0BA6, 0xFC}, {0x7E0D46, 0xFC}, {0x7E0D56, 0x10}, {0x7E0F76, 0x40}, {0x7E0F86, 0xF0}}},
    {"bird, random $1F, player on the left, camera bit 7", kBird, kM1X1, 0, 0, 0, 0, 0x1F, 1,
     0x80,
     {{0x7E0BA6, 0x04}, {0x7E0D46, 0x04}, {0x7E0D56, 0xF0}, {0x7E0F76, 0x40}, {0x7E0F86, 0x0F}}},
    {"spikewisp, bit 4 clear", kSpikewisp, kM1X1, 0x2F, 0, 0, 0, 0, 0, 0,
     {{0x7E0D46, 0xF0}, {0x7E0D56, 0x0A}}},
    {"spikewisp, bit 4 set", kSpikewisp, kM1X0, 0x10, 0, 0, 0, 0, 0, 0,
     {{0x7E0D46, 0xF0}, {0x7E0D56, 0xF6}}},
};

void set_up(GameFixture &f, const Case &c) {
  f.set_width(c.w);
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.cpu().A = 0x0000;
  f.wram8(0x7E0D10 + kSlot, c.x_lo);
  f.wram8(0x7E0D30 + kSlot, 0x09);
  f.wram8(0x7E0D00 + kSlot, c.y_lo);
  f.wram8(0x7E0D20 + kSlot, c.y_hi);
  f.wram8(0x7E0E30 + kSlot, c.subtype);
  f.wram8(0x7E0E31 + kSlot, 0x33);
  f.wram8(0x7E0046, c.random);
  f.wram8(0x7E0043, c.right);
  f.wram8(0x7E069E, c.camera);
}

TEST(PositionSpeedInitialisers, SetUpTheSlot) {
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

TEST(PositionSpeedInitialisers, MatchTheInterpreter) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, kRowCount);
  for (const Case &c : kCases) {
    const auto prepare = [&c](GameFixture &f) { set_up(f, c); };
    EXPECT_EQ(fx.compare_with_interpreter(c.routine, c.w, prepare), "") << c.what;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
  }
}

// With 16-bit index registers the bird runs on into $8ED2 in the
// interpreter (here a stand-in that marks $0040).
TEST(PositionSpeedInitialisers, BirdWithSixteenBitIndexRunsOnInTheInterpreter) {
  GameFixture fx;
  fx.code(kBird,
          "JSL $0DBA71\nAND #$1F\nSEC\nSBC #$10\nSTA $0F80,X\nLDA #$40\nSTA $0F70,X\n"
          "LDA #$55\nSTA $0040\nRTS\n");
  fx.code(0x0DBA71, "LDA $0046\nRTL\n");
  const Case c{"bird, 16-bit index", kBird, kM1X0, 0, 0, 0, 0, 0xE0, 0, 0, {}};
  fx.start(kRows, kRowCount);
  set_up(fx, c);
  fx.call(kBird, kM1X0);
  fx.expect_wram_changes({{0x7E0040, 0x55}, {0x7E0F76, 0x40}, {0x7E0F86, 0xF0}});
  const auto prepare = [&c](GameFixture &f) { set_up(f, c); };
  EXPECT_EQ(fx.compare_with_interpreter(kBird, kM1X0, prepare), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

}  // namespace
