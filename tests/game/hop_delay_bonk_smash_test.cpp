// The hop delay and put-back, and the bonk that smashes terrain during a dash
// with the debris lookup. Natively and against the interpreter running the
// same instructions; the bank $1B tile tests, the sound and the debris
// spawner are logging stand-ins.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"
#include "support/movement_collision_code.h"

int bank_07_C16D_M1X1(CpuState *cpu);
int bank_07_C189_M1X1(CpuState *cpu);
int Ruza_BonkAndSmash_M1X0(CpuState *cpu);
int Ruza_BonkAndSmash_M1X1(CpuState *cpu);
int bank_07_C1C3_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kDelay = 0x07C16D, kPutBack = 0x07C189, kBonk = 0x07C1A1, kDebris = 0x07C1C3;
const DispatchEntry kRows[] = {
    {kDelay, {nullptr, nullptr, nullptr, bank_07_C16D_M1X1}, 0},
    {kPutBack, {nullptr, nullptr, nullptr, bank_07_C189_M1X1}, 0},
    {kBonk, {nullptr, nullptr, Ruza_BonkAndSmash_M1X0, Ruza_BonkAndSmash_M1X1}, 0},
    {kDebris, {nullptr, nullptr, nullptr, bank_07_C1C3_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint8_t kIdHere = 1, kIdBelow = 2, kIdSound = 3, kIdSpawn = 4;
constexpr uint32_t kSound = 0x7E1F40, kKind = 0x7E1F41;
// Invented terrain bytes of the nine debris kinds; $33 appears twice.
const std::vector<uint8_t> kTerrain = {0x10, 0x33, 0x12, 0x13, 0x14, 0x15, 0x16, 0x33, 0x18};

void build(GameFixture &fx) {
  fx.rom().put_bytes(0x07B1AD, kTerrain);
  fx.code(kDelay, movement_code::kBonkSource);
  // The bank $1B tests: carry and A from $1F50/$1F51 (here) and $1F52/$1F53
  // (below); both return with 8-bit registers.
  // The entries lie 19 bytes apart and the log changes A: each logs through
  // a stand-in of its own and then loads its results.
  fx.code(0x1BC076, "JSR $D100\nSEP #$30\nLDA $1F50\nLSR A\nLDA $1F51\nRTL");
  fx.code(0x1BC063, "JSR $D200\nSEP #$30\nLDA $1F52\nLSR A\nLDA $1F53\nRTL");
  fx.code(0x1BD100, callee_log::stub(kIdHere, Ret::Rts));
  fx.code(0x1BD200, callee_log::stub(kIdBelow, Ret::Rts));
  fx.code(0x07802F, callee_log::stub(kIdSound, Ret::Rts, "STA $1F40\n"));
  fx.code(0x06812D, callee_log::stub(kIdSpawn, Ret::Rtl, "STA $1F41\n"));
  fx.start(kRows, kRowCount);
}

std::string same(GameFixture &fx, uint32_t pc, const std::function<void(GameFixture &)> &set_up,
                 GameWidth w = kM1X1) {
  const auto with_bank = [&set_up](GameFixture &f) {
    f.cpu().DB = 0x07;
    set_up(f);
  };
  std::string d = fx.compare_with_interpreter(pc, w, with_bank);
  if (fx.cycles() != fx.compared_native_cycles()) d += "cycles differ\n";
  return d;
}

TEST(HopDelay, SourceLiesAtItsAddresses) {
  EXPECT_EQ(movement_code::label_errors(movement_code::kBonkSource, kDelay), "");
}

TEST(HopDelay, WaitsAndPutsThePlayerBackUntilTheCountRunsOut) {
  GameFixture fx;
  build(fx);
  struct Case {
    uint8_t aux, dash, timer;
    bool carry, put_back;
    uint8_t timer_after;
  };
  const std::vector<Case> cases = {
      {0, 0, 0x00, true, false, 0x13},  {0, 0, 0x05, false, true, 0x04},
      {0, 1, 0x05, true, true, 0x05},   {1, 1, 0x00, false, true, 0x00},
      {1, 0, 0x05, false, true, 0x05},  {0, 0, 0x90, true, false, 0x13},
      {2, 0, 0x01, false, true, 0x00},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "aux " << int(c.aux) << " dash " << int(c.dash)
                                    << " timer " << int(c.timer));
    EXPECT_EQ(same(fx, kDelay,
                   [&c](GameFixture &f) {
                     f.wram8(0x7E004D, c.aux);
                     f.wram8(0x7E0372, c.dash);
                     f.wram8(0x7E0375, c.timer);
                     f.wram16(0x7E0020, 0x0123);
                     f.wram16(0x7E0022, 0x0456);
                     f.wram16(0x7E0FC4, 0x0120);
                     f.wram16(0x7E0FC2, 0x0450);
                     f.wram8(0x7E002A, 0x77);
                     f.wram8(0x7E002B, 0x88);
                   }),
              "");
    EXPECT_EQ(fx.cpu().P & 1, c.carry ? 1 : 0);
    EXPECT_EQ(fx.wram8(0x7E0375), c.timer_after);
    EXPECT_EQ(fx.wram16(0x7E0020), c.put_back ? 0x0120 : 0x0123);
    EXPECT_EQ(fx.wram16(0x7E0022), c.put_back ? 0x0450 : 0x0456);
    EXPECT_EQ(fx.wram8(0x7E002A), c.put_back ? 0x00 : 0x77);
    EXPECT_EQ(fx.wram8(0x7E002B), c.put_back ? 0x00 : 0x88);
  }
}

// Twenty calls from a reload: the twentieth lets the hop start.
TEST(HopDelay, StartsOnceEveryTwentyCalls) {
  GameFixture fx;
  build(fx);
  fx.wram8(0x7E0375, 0x13);
  fx.wram8(0x7E004D, 0);
  fx.wram8(0x7E0372, 0);
  int starts = 0, last = -1;
  for (int i = 1; i <= 40; i++) {
    fx.cpu().DB = 0x07;
    fx.call(kDelay, kM1X1);
    if (fx.cpu().P & 1) {
      starts++;
      last = i;
    }
  }
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(last, 40);
}

struct Smash {
  uint8_t dash = 1, countdown = 0x20, flags = 0x10, here_carry = 0, here = 0,
          below_carry = 0, below = 0;
};
std::function<void(GameFixture &)> set_smash(const Smash &s) {
  return [s](GameFixture &f) {
    f.wram8(0x7E0372, s.dash);
    f.wram8(0x7E02F1, s.countdown);
    f.wram8(0x7E02EF, s.flags);
    f.wram8(0x7E1F50, s.here_carry);
    f.wram8(0x7E1F51, s.here);
    f.wram8(0x7E1F52, s.below_carry);
    f.wram8(0x7E1F53, s.below);
    f.wram8(0x7E000E, 0x05);
    f.cpu().A = 0x0005;
  };
}

TEST(BonkAndSmash, SmashesOnlyWhileDashingIntoBreakableTerrain) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    Smash s;
    std::vector<uint8_t> calls;
    int sound, kind;  // -1: none
  };
  Smash idle;
  idle.dash = 0;
  Smash starting;
  starting.countdown = 0x40;
  Smash solid;
  solid.flags = 0x8F;
  Smash nothing;
  Smash both;
  both.here_carry = 1;
  both.here = 0x12;
  both.below_carry = 1;
  both.below = 0x15;
  Smash below;
  below.below_carry = 1;
  below.below = 0x14;
  Smash twice;
  twice.below_carry = 1;
  twice.below = 0x33;
  Smash unknown;
  unknown.here_carry = 1;
  unknown.here = 0x99;
  const std::vector<Case> cases = {
      {"not dashing", idle, {}, -1, -1},
      {"dash just started", starting, {}, -1, -1},
      {"no breakable bits", solid, {}, -1, -1},
      {"nothing breaks", nothing, {kIdHere, kIdBelow}, -1, -1},
      {"both break, here first, kind 2 with its sound", both,
       {kIdHere, kIdSound, kIdSpawn, kIdBelow, kIdSpawn}, 0x32, 5},
      {"below breaks, kind 4 with its sound", below, {kIdHere, kIdBelow, kIdSound, kIdSpawn}, 0x32,
       4},
      {"a byte listed twice: the higher entry", twice, {kIdHere, kIdBelow, kIdSpawn}, -1, 7},
      {"a byte not listed: nothing", unknown, {kIdHere, kIdBelow}, -1, -1},
  };
  for (GameWidth w : {kM1X1, kM1X0}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << " width " << int(w));
      EXPECT_EQ(same(fx, kBonk, set_smash(c.s), w), "");
      EXPECT_EQ(callee_log::logged(fx), c.calls);
      EXPECT_EQ(fx.wram8(kSound), c.sound < 0 ? 0 : c.sound);
      EXPECT_EQ(fx.wram8(kKind), c.kind < 0 ? 0 : c.kind);
    }
  }
}

TEST(BonkAndSmash, AnUnlistedByteLeavesXAtFF) {
  GameFixture fx;
  build(fx);
  EXPECT_EQ(same(fx, kDebris, [](GameFixture &f) { f.cpu().A = 0x0099; }), "");
  EXPECT_EQ(fx.cpu().X & 0xFF, 0xFF);
  EXPECT_TRUE(callee_log::logged(fx).empty());
  EXPECT_EQ(same(fx, kDebris, [](GameFixture &f) { f.cpu().A = 0x0010; }), "");
  EXPECT_EQ(callee_log::logged(fx), (std::vector<uint8_t>{kIdSpawn}));
  EXPECT_EQ(fx.wram8(kKind), 0);
}

}  // namespace
