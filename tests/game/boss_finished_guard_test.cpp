// The boss-finished guard and the boss initialisers that begin with it: in a
// finished room the caller's slot is freed and the rest of its set-up skipped;
// otherwise the slots whose types lack bit 4 of the per-type table are freed
// and the set-up runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int SpritePrep_FallingIce_M1X1(CpuState *cpu);
int Sprite_ReturnIfBossFinished_M1X1(CpuState *cpu);
int SpritePrep_ZevarKnight_M1X1(CpuState *cpu);
int SpritePrep_Dizuzov_M1X1(CpuState *cpu);
int SpritePrep_Dadidads_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kIce = 0x068F08, kGuard = 0x068F1C, kKnight = 0x068F3F, kDizuzov = 0x068F8A,
                   kDadidads = 0x068F95;

const char kGuardCode[] =
    "LDA $0403\nBPL sweep\nPLA\nPLA\nSTZ $0DD0,X\nRTS\n"
    "sweep: LDY #$0F\nslot: PHX\nLDX $0E20,Y\nLDA $0DB266,X\nPLX\nAND #$10\nBNE next\n"
    "LDA #$00\nSTA $0DD0,Y\nnext: DEY\nBPL slot\nRTS\n"
    "JSR $8F1C\nLDA #$FF\nSTA $0DF0,X\nINC $0FF8\nJMP $910A\n";

const DispatchEntry kRows[] = {
    {kIce, {nullptr, nullptr, nullptr, SpritePrep_FallingIce_M1X1}, 0},
    {kGuard, {nullptr, nullptr, nullptr, Sprite_ReturnIfBossFinished_M1X1}, 0},
    {kKnight, {nullptr, nullptr, nullptr, SpritePrep_ZevarKnight_M1X1}, 0},
    {kDizuzov, {nullptr, nullptr, nullptr, SpritePrep_Dizuzov_M1X1}, 0},
    {kDadidads, {nullptr, nullptr, nullptr, SpritePrep_Dadidads_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint8_t kSlot = 4;

// Slot s holds type $20 + s; even types keep bit 4 (survive the sweep).
void image(GameFixture &fx) {
  std::vector<uint8_t> table(0x40, 0x00);
  for (int t = 0x20; t < 0x30; ++t) table[t] = t % 2 == 0 ? 0x13 : 0x0F;
  fx.rom().put_bytes(0x0DB266, table);
  fx.code(0x1DD6D1, "INC $0044\nRTL\n");
  fx.code(0x05A37A, "INC $0045\nRTL\n");
  fx.code(0x06910A, "INC $0D00,X\nINC $0D10,X\nRTS\n");
  fx.code(kIce, "JSR $8F1C\nINC $0BA0,X\nRTS\n");
  fx.code(kGuard, kGuardCode);
  fx.code(kDizuzov, "JSR $8F1C\nINC $0BA0,X\nJSL $1DD6D1\nRTS\nJSR $8F1C\nJSL $05A37A\nRTS\n");
  // A caller of the guard (through $A010), which marks $0040 when it runs on.
  fx.code(0x06A010, "JSR $A020\nRTS\n");
  fx.code(0x06A020, "JSR $8F1C\nLDA #$55\nSTA $0040\nRTS\n");
}

void set_up(GameFixture &f, uint8_t flags, uint8_t own_type) {
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.wram8(0x7E0403, flags);
  for (int s = 0; s < 16; ++s) {
    f.wram8(0x7E0E20 + s, uint8_t(0x20 + s));
    f.wram8(0x7E0DD0 + s, 0x09);
  }
  f.wram8(0x7E0E20 + kSlot, own_type);
  f.wram8(0x7E0FF8, 0xFF);
  f.wram8(0x7E0DF0 + kSlot, 0x11);
}

// The slots freed by the sweep: every odd one (types $21, $23, ...).
std::vector<std::pair<uint32_t, uint8_t>> swept(std::vector<std::pair<uint32_t, uint8_t>> more) {
  for (int s = 1; s < 16; s += 2) more.push_back({0x7E0DD0 + s, 0x00});
  return more;
}

TEST(BossFinishedGuard, FinishedRoomFreesTheCallerAndSkipsItsSetUp) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, kRowCount);
  set_up(fx, 0x80, 0x20);
  fx.call(0x06A010, kM1X1);
  fx.expect_wram_changes({{0x7E0DD0 + kSlot, 0x00}});
}

TEST(BossFinishedGuard, SweepFreesTypesWithoutBitFour) {
  GameFixture fx;
  image(fx);
  for (uint8_t flags : {0x00, 0x7F}) {
    fx.start(kRows, kRowCount);
    set_up(fx, flags, 0x20);
    fx.cpu().Y = 0x33;
    fx.call(0x06A010, kM1X1);
    fx.expect_wram_changes(swept({{0x7E0040, 0x55}}));
  }
  // Returned normally: Y = $FF, A = slot 0's table byte AND $10.
  fx.start(kRows, kRowCount);
  set_up(fx, 0x00, 0x20);
  fx.call(kGuard, kM1X1);
  EXPECT_EQ(fx.cpu().Y, 0xFF);
  EXPECT_EQ(fx.cpu().A & 0xFF, 0x10);
  EXPECT_EQ(fx.cpu().X, kSlot);
}

TEST(BossFinishedGuard, TheCallersOwnSlotIsSweptToo) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, kRowCount);
  set_up(fx, 0x00, 0x21);
  fx.call(kIce, kM1X1);
  fx.expect_wram_changes(swept({{0x7E0DD0 + kSlot, 0x00}, {0x7E0BA0 + kSlot, 0x01}}));
}

TEST(BossInitialisers, RunTheirSetUpAfterTheGuard) {
  struct Case {
    const char *what;
    uint32_t routine;
    std::vector<std::pair<uint32_t, uint8_t>> changes;
  };
  const Case cases[] = {
      {"falling ice", kIce, {{0x7E0BA0 + kSlot, 0x01}}},
      {"zevar knight",
       kKnight,
       {{0x7E0DF0 + kSlot, 0xFF}, {0x7E0FF8, 0x00}, {0x7E0D00 + kSlot, 0x01},
        {0x7E0D10 + kSlot, 0x01}}},
      {"dizuzov", kDizuzov, {{0x7E0BA0 + kSlot, 0x01}, {0x7E0044, 0x01}}},
      {"dadidads", kDadidads, {{0x7E0045, 0x01}}},
  };
  GameFixture fx;
  image(fx);
  for (const Case &c : cases) {
    fx.start(kRows, kRowCount);
    set_up(fx, 0x00, 0x20);
    fx.call(c.routine, kM1X1);
    fx.expect_wram_changes(swept(c.changes));
    // In a finished room only the slot is freed.
    fx.start(kRows, kRowCount);
    set_up(fx, 0x80, 0x20);
    fx.call(c.routine, kM1X1);
    fx.expect_wram_changes({{0x7E0DD0 + kSlot, 0x00}});
  }
}

TEST(BossInitialisers, MatchTheInterpreter) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, kRowCount);
  for (uint32_t pc : {kIce, kKnight, kDizuzov, kDadidads, 0x06A010u}) {
    for (uint8_t flags : {0x00, 0x80}) {
      const auto prepare = [flags](GameFixture &f) { set_up(f, flags, 0x20); };
      EXPECT_EQ(fx.compare_with_interpreter(pc, kM1X1, prepare), "") << std::hex << pc;
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << std::hex << pc;
    }
  }
}

}  // namespace
