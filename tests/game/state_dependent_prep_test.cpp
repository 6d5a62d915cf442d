// Inventory, world and position dependent initialisers: King Vora's swim
// test in both accumulator widths, the desert statue's counter and facing by
// its moved X, and the pebbler's table look-up and random timer.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int SpritePrep_KingVora_M0X0(CpuState *cpu);
int SpritePrep_KingVora_M0X1(CpuState *cpu);
int SpritePrep_KingVora_M1X0(CpuState *cpu);
int SpritePrep_KingVora_M1X1(CpuState *cpu);
int SpritePrep_DesertStatue_M1X1(CpuState *cpu);
int SpritePrep_Pebbler_M1X0(CpuState *cpu);
int SpritePrep_Pebbler_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kVora = 0x068F0F, kStatue = 0x068F4D, kPebbler = 0x068F71;

const DispatchEntry kRows[] = {
    {kVora,
     {SpritePrep_KingVora_M0X0, SpritePrep_KingVora_M0X1, SpritePrep_KingVora_M1X0,
      SpritePrep_KingVora_M1X1},
     0},
    {kStatue, {nullptr, nullptr, nullptr, SpritePrep_DesertStatue_M1X1}, 0},
    {kPebbler, {nullptr, nullptr, SpritePrep_Pebbler_M1X0, SpritePrep_Pebbler_M1X1}, 0},
};

void image(GameFixture &fx) {
  fx.code(0x068BA7, "INC $0BA0,X\nRTS\n");
  fx.code(0x06910A,
          "LDA $0D10,X\nCLC\nADC #$08\nSTA $0D10,X\nLDA $0D00,X\nCLC\nADC #$08\nSTA $0D00,X\n"
          "RTS\n");
  fx.code(0x0DBA71, "LDA $0046\nRTL\n");
  fx.code(kVora, "LDA $7EF356\nBNE free\nJMP $8BA7\nfree: STZ $0DD0,X\nRTS\n");
  fx.code(kStatue,
          "LDA $0B6A\nSTA $0D90,X\nINC $0B6A\nJSR $910A\nLDA $0D10,X\nLDY #$01\nCMP #$30\n"
          "BCC face\nINY\nCMP #$E0\nBCC face\nINY\nface: TYA\nSTA $0DE0,X\nRTS\n");
  fx.rom().put_bytes(0x068F6D, {0x11, 0x12, 0x21, 0x22});
  fx.code(kPebbler,
          "LDY $0FFF\nLDA $8F6F,Y\nSTA $0E50,X\nLDA $8F6D,Y\nSTA $0CD2,X\nJSL $0DBA71\n"
          "AND #$7F\nSTA $0DF0,X\nRTS\n");
  // Bytes reached with the word index $0102.
  fx.rom().put_bytes(0x068F6D + 0x0102, {0x31, 0x32, 0x41, 0x42});
}

constexpr uint8_t kSlot = 4;
constexpr uint32_t kState = 0x7E0DD0 + kSlot, kIgnore = 0x7E0BA0 + kSlot;

struct Case {
  const char *what;
  uint32_t routine;
  GameWidth width;
  std::vector<std::pair<uint32_t, uint8_t>> input;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
};

const Case kCases[] = {
    {"vora, no swim ability: projectile-proof", kVora, kM1X1, {{0x7EF357, 0x01}},
     {{kIgnore, 1}}},
    {"vora, swim ability: freed", kVora, kM1X1, {{0x7EF356, 0x02}}, {{kState, 0}}},
    {"vora 16-bit, the next byte counts: both states cleared", kVora, kM0X1,
     {{0x7EF357, 0x01}}, {{kState, 0}, {kState + 1, 0}}},
    {"vora 16-bit, nothing held: the word incremented", kVora, kM0X0, {{kIgnore, 0xFF}},
     {{kIgnore, 0}, {kIgnore + 1, 0x01}}},
    {"vora 8-bit, wide index", kVora, kM1X0, {{0x7EF356, 0x02}}, {{kState, 0}}},
    {"statue $28 + 8: facing 2", kStatue, kM1X1, {{0x7E0D10 + kSlot, 0x28}, {0x7E0B6A, 0xFF}},
     {{0x7E0D90 + kSlot, 0xFF}, {0x7E0B6A, 0x00}, {0x7E0D10 + kSlot, 0x30},
      {0x7E0D00 + kSlot, 0x08}, {0x7E0DE0 + kSlot, 2}}},
    {"statue $D7 + 8: facing 2", kStatue, kM1X1, {{0x7E0D10 + kSlot, 0xD7}, {0x7E0B6A, 0x03}},
     {{0x7E0D90 + kSlot, 0x03}, {0x7E0B6A, 0x04}, {0x7E0D10 + kSlot, 0xDF},
      {0x7E0D00 + kSlot, 0x08}, {0x7E0DE0 + kSlot, 2}}},
    {"statue $D8 + 8: facing 3", kStatue, kM1X1, {{0x7E0D10 + kSlot, 0xD8}, {0x7E0B6A, 0x03}},
     {{0x7E0D90 + kSlot, 0x03}, {0x7E0B6A, 0x04}, {0x7E0D10 + kSlot, 0xE0},
      {0x7E0D00 + kSlot, 0x08}, {0x7E0DE0 + kSlot, 3}}},
    {"statue $F8 + 8 wraps: facing 1", kStatue, kM1X1, {{0x7E0D10 + kSlot, 0xF8}, {0x7E0B6A, 0x03}},
     {{0x7E0D90 + kSlot, 0x03}, {0x7E0B6A, 0x04}, {0x7E0D10 + kSlot, 0x00},
      {0x7E0D00 + kSlot, 0x08}, {0x7E0DE0 + kSlot, 1}}},
    {"pebbler index 1, random $FF", kPebbler, kM1X1,
     {{0x7E0FFF, 0x01}, {0x7E1000, 0x01}, {0x7E0046, 0xFF}},
     {{0x7E0E50 + kSlot, 0x22}, {0x7E0CD2 + kSlot, 0x12}, {0x7E0DF0 + kSlot, 0x7F}}},
    {"pebbler wide index $0102", kPebbler, kM1X0,
     {{0x7E0FFF, 0x02}, {0x7E1000, 0x01}, {0x7E0046, 0x85}},
     {{0x7E0E50 + kSlot, 0x41}, {0x7E0CD2 + kSlot, 0x31}, {0x7E0DF0 + kSlot, 0x05}}},
};

void set_up_slot(GameFixture &f, const Case &c) {
  f.set_width(c.width);
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.wram8(kState, 9);
  f.wram8(kState + 1, 9);
  for (const auto &[addr, v] : c.input) f.wram8(addr, v);
}

TEST(StateDependentPrep, ChoosesFromTheGameState) {
  GameFixture fx;
  image(fx);
  for (const Case &c : kCases) {
    fx.start(kRows, 3);
    ASSERT_TRUE(fx.has_native(c.routine, c.width)) << c.what;
    set_up_slot(fx, c);
    fx.call(c.routine, c.width);
    fx.expect_wram_changes(c.changes);
    EXPECT_EQ(fx.cpu().X, kSlot) << c.what;
  }
}

TEST(StateDependentPrep, MatchesTheInterpreter) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, 3);
  for (const Case &c : kCases) {
    const auto set_up = [&c](GameFixture &f) { set_up_slot(f, c); };
    EXPECT_EQ(fx.compare_with_interpreter(c.routine, c.width, set_up), "") << c.what;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
  }
}

}  // namespace
