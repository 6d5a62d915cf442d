// The death set-up by sprite type: the special types ($54 by the zero flag,
// $09, $7A in two forms, $23, $0F), the boss-style death with or without the
// other sprites killed, and the ordinary death; the death sound queued on a
// cleared queue byte. Kill-friends and the sound queue are stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "support/death_by_type_code.h"
#include "support/game_fixture.h"

int bank_06_F010_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x06F010, {nullptr, nullptr, nullptr, bank_06_F010_M1X1}, 0},
};

const char *const kDeath = kDeathByTypeCode;
// Kill-friends counts its calls at $7E:1E00; the queue stores id | $40 when
// the byte is free.
const char kKillFriends[] = "INC $1E00\nLDY #$FF\nRTL\n";
const char kQueue3[] = "PHA\nLDA $012F\nBNE full\nPLA\nORA #$40\nSTA $012F\nRTL\nfull: PLA\nRTL\n";

constexpr uint8_t kSlot = 5;
constexpr uint32_t k = 0x7E0000 + kSlot;  // slot-table base offset

class DeathSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x06F010, kDeath);
    fx_.code(0x09EF56, kKillFriends);
    fx_.code(0x0DBB8A, kQueue3);
    restart();
  }
  void restart() {
    fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
    fx_.wram8(0x7E0DD0 + kSlot, 0x06);
  }
  void enter(uint8_t type, bool zero) {
    fx_.set_width(kM1X1);
    fx_.cpu().DB = 0x06;
    fx_.cpu().X = kSlot;
    fx_.cpu().A = type;
    fx_.cpu().z = zero;
    fx_.cpu().P = uint8_t((fx_.cpu().P & ~0x02) | (zero ? 0x02 : 0));
    fx_.call(0x06F010, kM1X1);
  }
  GameFixture fx_;
};

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

TEST_F(DeathSetup, SpecialAndBossStyleDeathsEndWithTheDeathSound) {
  struct Case {
    uint8_t type;
    bool zero;
    uint8_t world_fff, tile_hitbox;
    Changes changes;  // besides the kill-friends count, $0FFC and the sound
    uint8_t kills;
  } cases[] = {
      {0x12, true, 0, 0, {{k + 0x0D80, 0x05}, {k + 0x0DF0, 0xC0}, {k + 0x0EF0, 0xC0}}, 0},
      {0x09, false, 0, 0, {{k + 0x0D80, 0x03}, {k + 0x0DD0, 0x09}, {k + 0x0F10, 0xA0}}, 0},
      {0x7A,
       false,
       0,
       0,
       {{k + 0x0BA0, 0x09},
        {k + 0x0D80, 0x0A},
        {k + 0x0DD0, 0x09},
        {k + 0x0DF0, 0xFF},
        {k + 0x0F80, 0x20}},
       1},
      {0x7A,
       false,
       1,
       0,
       {{k + 0x0BA0, 0x09},
        {0x7E0D81, 0x09},
        {0x7E0D82, 0x09},
        {k + 0x0D80, 0x08},
        {0x7E0DC1, 0x00},
        {0x7E0DC2, 0x00},
        {k + 0x0DD0, 0x09},
        {k + 0x0DF0, 0xFF}},
       1},
      {0x40,
       false,
       0,
       0x02,
       {{k + 0x0D90, 0x00}, {k + 0x0DD0, 0x04}, {k + 0x0DF0, 0xFF}, {k + 0x0EF0, 0xFF}},
       1},
      {0xA2,
       false,
       0,
       0x02,
       {{k + 0x0D90, 0x00}, {k + 0x0DD0, 0x04}, {k + 0x0DF0, 0xFF}, {k + 0x0EF0, 0xFF}},
       0},
  };
  for (const Case &c : cases) {
    restart();
    fx_.wram8(0x7E0FFF, c.world_fff);
    fx_.wram8(k + 0x0B6B, c.tile_hitbox);
    fx_.wram8(k + 0x0E20, c.type);
    fx_.wram8(k + 0x0D90, 0x44);
    fx_.wram_bytes(0x7E0DC1, {0x07, 0x07});
    fx_.wram8(0x7E0FFC, 0x02);
    fx_.wram8(0x7E012F, 0x31);  // replaced by the death sound
    enter(c.type, c.zero);
    Changes expected = c.changes;
    expected.push_back({0x7E0FFC, 0x03});
    if (c.kills) expected.push_back({0x7E1E00, c.kills});
    std::sort(expected.begin(), expected.end());
    fx_.expect_wram_changes(expected);
    EXPECT_EQ(fx_.wram8(0x7E012F), 0x62) << std::hex << int(c.type);
  }
}

TEST_F(DeathSetup, TypesThatReturnWithoutTheDeathSound) {
  struct Case {
    uint8_t type, aux, damage_timer, props, scratch_fb5;
    Changes changes;
    uint8_t a;
  } cases[] = {
      {0x23,
       0x00,
       0x40,
       0x00,
       0x00,
       {{k + 0x0D80, 0x02}, {k + 0x0DD0, 0x09}, {k + 0x0DF0, 0x20}, {k + 0x0EF0, 0x00}},
       0x09},
      {0x0F, 0x00, 0x40, 0x00, 0x00, {{k + 0x0DF0, 0x0F}, {k + 0x0EF0, 0x00}}, 0x0F},
      // Type $23 with an aux value: the ordinary death.
      {0x23,
       0x01,
       0x80,
       0xFE,
       0x0B,
       {{k + 0x0BE0, 0x01}, {k + 0x0DF0, 0x1F}, {k + 0x0E40, 0x02}},
       0x01},
      {0x40, 0x00, 0x7F, 0x10, 0x09, {{k + 0x0DF0, 0x0F}, {k + 0x0E40, 0x14}}, 0x09},
  };
  for (const Case &c : cases) {
    restart();
    fx_.wram8(k + 0x0DB0, c.aux);
    fx_.wram8(k + 0x0EF0, c.damage_timer);
    fx_.wram8(k + 0x0E40, c.props);
    fx_.wram8(0x7E0FB5, c.scratch_fb5);
    enter(c.type, false);
    fx_.expect_wram_changes(c.changes);
    EXPECT_EQ(fx_.cpu().A & 0xFF, c.a) << std::hex << int(c.type);
    EXPECT_EQ(fx_.wram8(0x7E012F), 0x00);
  }
}

TEST_F(DeathSetup, MatchesTheInterpreter) {
  struct Case {
    uint8_t type;
    bool zero;
    uint8_t hitbox, fff;
  } cases[] = {{0x54, true, 0, 0},  {0x09, false, 0, 0}, {0x7A, false, 0, 1},
               {0x7A, false, 0, 0}, {0x23, false, 0, 0}, {0x0F, false, 2, 0},
               {0x33, false, 2, 0}, {0xA2, false, 2, 0}, {0x33, false, 0, 0}};
  for (const Case &c : cases) {
    const auto set_up = [&c](GameFixture &f) {
      f.wram8(0x7E0FFF, c.fff);
      f.wram8(k + 0x0B6B, c.hitbox);
      f.wram8(k + 0x0E20, c.type);
      f.wram8(k + 0x0EF0, 0x9A);
      f.wram8(k + 0x0E40, 0xFD);
      f.wram8(0x7E0FB5, 0x0B);
      f.set_width(kM1X1);
      f.cpu().DB = 0x06;
      f.cpu().X = kSlot;
      f.cpu().A = c.type;
      f.cpu().z = c.zero;
      f.cpu().P = uint8_t((f.cpu().P & ~0x02) | (c.zero ? 0x02 : 0));
    };
    EXPECT_EQ(fx_.compare_with_interpreter(0x06F010, kM1X1, set_up), "") << std::hex << int(c.type);
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << int(c.type);
  }
}

}  // namespace
