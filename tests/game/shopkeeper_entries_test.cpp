// Shopkeeper set-up entries: the three item entries stock three items each
// (place, kind) in order, the variant entries store their number (and $04C4
// and the frame where they should), each through its own shared ending.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int bank_06_8C37_M1X1(CpuState *cpu);
int bank_06_8C43_M1X1(CpuState *cpu);
int bank_06_8C5C_M1X1(CpuState *cpu);
int bank_06_8C60_M1X1(CpuState *cpu);
int bank_06_8C67_M1X1(CpuState *cpu);
int bank_06_8C72_M1X1(CpuState *cpu);
int bank_06_8C8B_M1X1(CpuState *cpu);
int bank_06_8C91_M1X1(CpuState *cpu);
int bank_06_8C95_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x068C37, {nullptr, nullptr, nullptr, bank_06_8C37_M1X1}, 0},
    {0x068C43, {nullptr, nullptr, nullptr, bank_06_8C43_M1X1}, 0},
    {0x068C5C, {nullptr, nullptr, nullptr, bank_06_8C5C_M1X1}, 0},
    {0x068C60, {nullptr, nullptr, nullptr, bank_06_8C60_M1X1}, 0},
    {0x068C67, {nullptr, nullptr, nullptr, bank_06_8C67_M1X1}, 0},
    {0x068C72, {nullptr, nullptr, nullptr, bank_06_8C72_M1X1}, 0},
    {0x068C8B, {nullptr, nullptr, nullptr, bank_06_8C8B_M1X1}, 0},
    {0x068C91, {nullptr, nullptr, nullptr, bank_06_8C91_M1X1}, 0},
    {0x068C95, {nullptr, nullptr, nullptr, bank_06_8C95_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof(kRows) / sizeof(kRows[0]);

// The entries' bytes, and a stand-in item spawner that logs (place, kind) at
// $0050+n/$0060+n with the count n at $0040, keeps X and leaves A and Y changed.
void image(GameFixture &fx) {
  fx.code(0x1EF1B3,
          "PHX\nLDX $0040\nSTA $0050,X\nTYA\nSTA $0060,X\nINC $0040\nPLX\n"
          "LDA #$EE\nLDY #$DD\nRTL\n");
  fx.code(0x068C37,
          "LDA #$00\nLDY #$07\nJSL $1EF1B3\nLDY #$08\nBRA items\n"
          "LDA #$00\nLDY #$09\nJSL $1EF1B3\nLDA #$01\nLDY #$0D\nJSL $1EF1B3\n"
          "LDA #$02\nLDY #$0B\nJSL $1EF1B3\nRTS\n"
          "LDA #$04\nBRA marked\nLDA #$01\nSTA $0DC0,X\nBRA marked\nLDA #$03\n"
          "marked: STA $0E80,X\nLDA #$FF\nSTA $04C4\nRTS\n"
          "LDA #$00\nLDY #$07\nJSL $1EF1B3\nLDY #$0A\n"
          "items: LDA #$01\nJSL $1EF1B3\nLDA #$02\nLDY #$0C\nJSL $1EF1B3\nRTS\n"
          "LDA #$02\nvariant: STA $0E80,X\nRTS\nLDA #$05\nBRA variant\nLDA #$06\nBRA variant\n");
}

constexpr uint8_t kSlot = 4;
constexpr uint32_t kVariant = 0x7E0E80 + kSlot, kFrame = 0x7E0DC0 + kSlot;

using Items = std::vector<std::pair<uint8_t, uint8_t>>;

std::vector<std::pair<uint32_t, uint8_t>> item_changes(const Items &items) {
  std::vector<std::pair<uint32_t, uint8_t>> changes = {{0x7E0040, uint8_t(items.size())}};
  for (size_t n = 0; n < items.size(); ++n) {
    changes.push_back({0x7E0050 + n, items[n].first});
    changes.push_back({0x7E0060 + n, items[n].second});
  }
  return changes;
}

struct Case {
  uint32_t entry;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
};

const Case kCases[] = {
    {0x068C37, item_changes({{0, 0x07}, {1, 0x08}, {2, 0x0C}})},
    {0x068C43, item_changes({{0, 0x09}, {1, 0x0D}, {2, 0x0B}})},
    {0x068C72, item_changes({{0, 0x07}, {1, 0x0A}, {2, 0x0C}})},
    {0x068C5C, {{kVariant, 0x04}, {0x7E04C4, 0xFF}}},
    {0x068C60, {{kFrame, 0x01}, {kVariant, 0x01}, {0x7E04C4, 0xFF}}},
    {0x068C67, {{kVariant, 0x03}, {0x7E04C4, 0xFF}}},
    {0x068C8B, {{kVariant, 0x02}}},
    {0x068C91, {{kVariant, 0x05}}},
    {0x068C95, {{kVariant, 0x06}}},
};

void set_up_slot(GameFixture &f) {
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.cpu().A = 0x3300;
  // The log's place bytes start as $AA so that place 0 shows.
  for (uint32_t n = 0; n < 6; ++n) f.wram8(0x7E0050 + n, 0xAA);
}

TEST(ShopkeeperEntries, StockOrMarkTheShop) {
  GameFixture fx;
  image(fx);
  for (const Case &c : kCases) {
    fx.start(kRows, kRowCount);
    ASSERT_TRUE(fx.has_native(c.entry, kM1X1));
    set_up_slot(fx);
    fx.call(c.entry, kM1X1);
    fx.expect_wram_changes(c.changes);
    EXPECT_EQ(fx.cpu().X, kSlot) << std::hex << c.entry;
  }
}

TEST(ShopkeeperEntries, EnteredTwiceStocksSixItems) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, kRowCount);
  set_up_slot(fx);
  fx.call(0x068C37, kM1X1);
  set_up_slot(fx);
  fx.call(0x068C37, kM1X1);
  EXPECT_EQ(fx.wram8(0x7E0040), 6);
  EXPECT_EQ(fx.wram8(0x7E0065), 0x0C);
}

TEST(ShopkeeperEntries, MatchTheInterpreter) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, kRowCount);
  for (const Case &c : kCases) {
    EXPECT_EQ(fx.compare_with_interpreter(c.entry, kM1X1, set_up_slot), "") << std::hex << c.entry;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << std::hex << c.entry;
  }
}

}  // namespace
