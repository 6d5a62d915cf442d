// The Zedizaraz King, Dirizar, Rizuro and Vidizev initialisers and the
// clearing of $1D00-$1D0F: each skips its set-up in a finished boss room, and
// otherwise writes exactly its own bytes; natively and against the interpreter
// running the same instructions, with stand-ins for the guard and the callees.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int SpritePrep_ZedizarazKing_M1X1(CpuState *cpu);
int bank_06_91CC_M1X1(CpuState *cpu);
int SpritePrep_Dirizar_M1X1(CpuState *cpu);
int SpritePrep_Rizuro_M1X1(CpuState *cpu);
int SpritePrep_Vidizev_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;
using callee_log::Writes;

constexpr uint32_t kKing = 0x0691C5, kClear = 0x0691CC, kDirizar = 0x0691F1, kRizuro = 0x0691FA,
                   kVidizev = 0x06922F;
const DispatchEntry kRows[] = {
    {kKing, {nullptr, nullptr, nullptr, SpritePrep_ZedizarazKing_M1X1}, 0},
    {kClear, {nullptr, nullptr, nullptr, bank_06_91CC_M1X1}, 0},
    {kDirizar, {nullptr, nullptr, nullptr, SpritePrep_Dirizar_M1X1}, 0},
    {kRizuro, {nullptr, nullptr, nullptr, SpritePrep_Rizuro_M1X1}, 0},
    {kVidizev, {nullptr, nullptr, nullptr, SpritePrep_Vidizev_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kKingSource = R"(
        JSR $8F1C
        JSL $1E8000
        LDY #$0F
        LDA #$00
clear:  STA $1D00,Y
        DEY
        BPL clear
        RTS
)";

const char *kBossesSource = R"(
        JSR $8F1C
        LDA #$18
        STA $0F70,X
        RTS
        JSR $8F1C
        JSL $0DBA71
        STA $0E80,X
        CPX #$0D
        BNE copy
        STZ $0B0A
        STZ $0B0B
        PHX
        LDX #$00
        JSL $1EB8B4
        PLX
copy:   LDA $0B0F,X
        STA $0D10,X
        LDA $0B1F,X
        STA $0D30,X
        LDA $0B2F,X
        STA $0D00,X
        LDA $0B3F,X
        STA $0D20,X
        RTS
        JSR $8F1C
        LDA #$50
        STA $0DF0,X
        INC $0BA0,X
        LDA #$02
        STA $0DC0,X
        INC $041A
        LDA #$70
        STA $0DB0,X
        RTS
)";

// The guard's stand-in: in a finished room (bit 7 of $0403) it frees the
// slot and returns past its caller.
const char *kGuardSource = "LDA $0403\nBPL on\nPLA\nPLA\nSTZ $0DD0,X\non: RTS\n";
enum : uint8_t { kIdKing = 1 };
// The random byte comes from $1F40; the puff routine records its X at $1F41
// and writes slot $0D's entries.
constexpr uint32_t kRandom = 0x7E1F40, kPuffX = 0x7E1F41;
const char *kRandomSource = "LDA $1F40\nRTL\n";
const char *kPuffsSource =
    "STX $1F41\nLDA #$C1\nSTA $0B1C\nLDA #$C2\nSTA $0B2C\nLDA #$C3\nSTA $0B3C\n"
    "LDA #$C4\nSTA $0B4C\nRTL\n";

using Prepare = std::function<void(GameFixture &)>;

// Runs the routine natively with the expected writes, then against the
// interpreter from the same set-up.
void check(uint32_t entry, uint8_t slot, bool finished, const Prepare &more,
           const std::function<void(GameFixture &, Writes &)> &writes) {
  GameFixture fx;
  fx.code(kKing, kKingSource);
  fx.code(kDirizar, kBossesSource);
  fx.code(0x068F1C, kGuardSource);
  fx.code(0x1E8000, stub(kIdKing, Ret::Rtl));
  fx.code(0x0DBA71, kRandomSource);
  fx.code(0x1EB8B4, kPuffsSource);
  fx.start(kRows, kRowCount);
  const Prepare set_up = [&](GameFixture &f) {
    f.wram8(0x7E0403, finished ? 0x80 : 0x7F);
    f.wram8(0x7E0DD0 + slot, 0x09);
    for (int i = 0; i <= 0x10; ++i) f.wram8(0x7E1D00 + i, 0xFF);
    more(f);
    f.cpu().X = slot;
    f.cpu().Y = 0x33;
    f.cpu().DB = 0x06;
  };
  set_up(fx);
  Writes w;
  if (finished)
    w.byte(0x7E0DD0 + slot, 0x00);
  else
    writes(fx, w);
  const auto expected = w.changes(fx);
  fx.call(entry, kM1X1);
  fx.expect_wram_changes(expected);
  EXPECT_EQ(fx.cpu().X, slot);

  EXPECT_EQ(fx.compare_with_interpreter(entry, kM1X1, set_up), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

const auto kNothing = [](GameFixture &) {};

void clears_1d00(GameFixture &, Writes &w) {
  for (int i = 0; i < 0x10; ++i) w.byte(0x7E1D00 + i, 0x00);
}

TEST(DungeonBossInitialisers, FinishedRoomOnlyFreesTheSlot) {
  for (const uint32_t entry : {kKing, kDirizar, kRizuro, kVidizev}) {
    SCOPED_TRACE(entry);
    check(entry, 0x0D, true,
          [](GameFixture &f) {
            f.wram8(0x7E041A, 0x10);
            f.wram8(0x7E0B0A, 0x44);
          },
          nullptr);
  }
}

TEST(DungeonBossInitialisers, ZedizarazKingSetsUpAndClearsTheTable) {
  check(kKing, 3, false, kNothing, [](GameFixture &f, Writes &w) {
    clears_1d00(f, w);
    w.log({kIdKing});
  });
}

TEST(DungeonBossInitialisers, ClearingStopsAtTheSixteenthByte) {
  GameFixture fx;
  fx.code(kKing, kKingSource);
  fx.start(kRows, kRowCount);
  const Prepare set_up = [](GameFixture &f) {
    for (int i = 0; i <= 0x10; ++i) f.wram8(0x7E1D00 + i, 0xFF);
    f.cpu().X = 7;
  };
  set_up(fx);
  Writes w;
  clears_1d00(fx, w);
  const auto expected = w.changes(fx);
  fx.call(kClear, kM1X1);
  fx.expect_wram_changes(expected);
  EXPECT_EQ(fx.cpu().Y, 0xFF);
  EXPECT_EQ(fx.cpu().X, 7);
  EXPECT_EQ(fx.compare_with_interpreter(kClear, kM1X1, set_up), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

TEST(DungeonBossInitialisers, DirizarStartsAtAltitude18) {
  check(kDirizar, 5, false, kNothing,
        [](GameFixture &, Writes &w) { w.byte(0x7E0F70 + 5, 0x18); });
}

// Puff-table entries of slot s: $0B0F+s, $0B1F+s, $0B2F+s, $0B3F+s.
void puff_tables(GameFixture &f) {
  for (int i = 0; i < 0x40; ++i) f.wram8(0x7E0B10 + i, uint8_t(0x80 + i));
  f.wram8(0x7E0B0A, 0x44);
  f.wram8(0x7E0B0B, 0x55);
  f.wram8(kRandom, 0x9E);
}

TEST(DungeonBossInitialisers, RizuroInSlot0DRecomputesThePuffsFirst) {
  check(kRizuro, 0x0D, false, puff_tables, [](GameFixture &, Writes &w) {
    w.byte(0x7E0E80 + 0x0D, 0x9E)
        .byte(0x7E0B0A, 0x00)
        .byte(0x7E0B0B, 0x00)
        .byte(kPuffX, 0x00)
        .byte(0x7E0B1C, 0xC1)
        .byte(0x7E0B2C, 0xC2)
        .byte(0x7E0B3C, 0xC3)
        .byte(0x7E0B4C, 0xC4)
        .byte(0x7E0D10 + 0x0D, 0xC1)
        .byte(0x7E0D30 + 0x0D, 0xC2)
        .byte(0x7E0D00 + 0x0D, 0xC3)
        .byte(0x7E0D20 + 0x0D, 0xC4);
  });
}

TEST(DungeonBossInitialisers, RizuroInOtherSlotsCopiesItsEntry) {
  check(kRizuro, 1, false, puff_tables, [](GameFixture &, Writes &w) {
    w.byte(0x7E0E80 + 1, 0x9E)
        .byte(0x7E0D10 + 1, 0x80)
        .byte(0x7E0D30 + 1, 0x90)
        .byte(0x7E0D00 + 1, 0xA0)
        .byte(0x7E0D20 + 1, 0xB0);
  });
}

TEST(DungeonBossInitialisers, VidizevWrapsItsCounters) {
  check(kVidizev, 6, false,
        [](GameFixture &f) {
          f.wram8(0x7E041A, 0xFF);
          f.wram8(0x7E0BA0 + 6, 0xFF);
        },
        [](GameFixture &, Writes &w) {
          w.byte(0x7E0DF0 + 6, 0x50)
              .byte(0x7E0BA0 + 6, 0x00)
              .byte(0x7E0DC0 + 6, 0x02)
              .byte(0x7E041A, 0x00)
              .byte(0x7E0DB0 + 6, 0x70);
        });
}

}  // namespace
