// The offset and projectile initialisers: position nudges (low bytes only,
// the fabled sword's carry into its Y addition), altitude and work values,
// and the projectile flag incremented rather than set.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

#define DECLARE_M1(Name)          \
  int Name##_M1X0(CpuState *cpu); \
  int Name##_M1X1(CpuState *cpu);
DECLARE_M1(SpritePrep_Whirlpool)
DECLARE_M1(SpritePrep_BigFairy)
DECLARE_M1(SpritePrep_MrsVudodidave)
DECLARE_M1(SpritePrep_MagicBat)
DECLARE_M1(SpritePrep_FortuneTeller)
DECLARE_M1(SpritePrep_FabledSword)
DECLARE_M1(SpritePrep_IgnoreProjectiles)
DECLARE_M1(bank_06_884A)
#undef DECLARE_M1

namespace {

constexpr uint32_t kWhirlpool = 0x068CD5, kBigFairy = 0x068DC6, kMrsV = 0x068DD1,
                   kMagicBat = 0x068DDA, kFortuneTeller = 0x068DE0, kFabledSword = 0x068E30;

#define ROW_M1(pc, Name) {pc, {nullptr, nullptr, Name##_M1X0, Name##_M1X1}, 0}
const DispatchEntry kRows[] = {
    ROW_M1(0x06884A, bank_06_884A),
    ROW_M1(0x068BA7, SpritePrep_IgnoreProjectiles),
    ROW_M1(kWhirlpool, SpritePrep_Whirlpool),
    ROW_M1(kBigFairy, SpritePrep_BigFairy),
    ROW_M1(kMrsV, SpritePrep_MrsVudodidave),
    ROW_M1(kMagicBat, SpritePrep_MagicBat),
    ROW_M1(kFortuneTeller, SpritePrep_FortuneTeller),
    ROW_M1(kFabledSword, SpritePrep_FabledSword),
};
#undef ROW_M1
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

void image(GameFixture &fx) {
  fx.code(0x06884A, "LDA $0D10,X\nCLC\nADC #$08\nSTA $0D10,X\nRTS\n");
  fx.code(0x068BA7, "INC $0BA0,X\nRTS\n");
  fx.code(kWhirlpool, "INC $0BA0,X\nLDA #$01\nSTA $0D90,X\nRTS\n");
  fx.code(kBigFairy,
          "LDA #$18\nSTA $0F70,X\nJSR $910A\nJMP $8BA7\n"
          "LDA $0D00,X\nCLC\nADC #$08\nSTA $0D00,X\n"
          "JSR $884A\nJMP $8BA7\n"
          "JSR $910A\nINC $0BA0,X\nRTS\n");
  fx.code(kFabledSword,
          "LDA $0D10,X\nCLC\nADC #$06\nSTA $0D10,X\nLDA $0D00,X\nADC #$06\nSTA $0D00,X\nRTS\n");
  fx.code(0x06910A,
          "LDA $0D10,X\nCLC\nADC #$08\nSTA $0D10,X\nLDA $0D00,X\nCLC\nADC #$08\nSTA $0D00,X\n"
          "RTS\n");
}

constexpr uint8_t kSlot = 12;
const uint32_t kY = 0x7E0D00 + kSlot, kX = 0x7E0D10 + kSlot, kImmune = 0x7E0BA0 + kSlot;

struct Case {
  const char *what;
  uint32_t routine;
  GameWidth w;
  uint8_t x, y;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
};

const std::vector<Case> kCases = {
    {"whirlpool", kWhirlpool, kM1X1, 0x10, 0x20, {{kImmune, 0x02}, {0x7E0D9C, 0x01}}},
    {"big fairy", kBigFairy, kM1X0, 0x10, 0xF8,
     {{kImmune, 0x02}, {kY, 0x00}, {kX, 0x18}, {0x7E0F7C, 0x18}}},
    {"mrs vudodidave", kMrsV, kM1X1, 0x10, 0x20, {{kImmune, 0x02}, {kY, 0x28}, {kX, 0x18}}},
    {"magic bat", kMagicBat, kM1X0, 0xFC, 0x20, {{kImmune, 0x02}, {kX, 0x04}}},
    {"fortune teller", kFortuneTeller, kM1X1, 0x10, 0x20,
     {{kImmune, 0x02}, {kY, 0x28}, {kX, 0x18}}},
    {"fabled sword, carry into Y", kFabledSword, kM1X1, 0xFA, 0x20, {{kY, 0x27}, {kX, 0x00}}},
    {"fabled sword, no carry", kFabledSword, kM1X0, 0x10, 0x20, {{kY, 0x26}, {kX, 0x16}}},
};

void set_up(GameFixture &f, const Case &c) {
  f.set_width(c.w);
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.cpu().A = 0x0000;
  f.wram8(kX, c.x);
  f.wram8(kY, c.y);
  f.wram8(0x7E0D2C, 0x03);
  f.wram8(0x7E0D3C, 0x04);
  f.wram8(kImmune, 0x01);
}

TEST(OffsetAndProjectileInitialisers, SetUpTheSlot) {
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

TEST(OffsetAndProjectileInitialisers, MatchTheInterpreter) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, kRowCount);
  for (const Case &c : kCases) {
    for (bool decimal : {false, true}) {
      const auto prepare = [&c, decimal](GameFixture &f) {
        set_up(f, c);
        f.cpu().d = decimal;
      };
      EXPECT_EQ(fx.compare_with_interpreter(c.routine, c.w, prepare), "") << c.what;
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
    }
  }
}

}  // namespace
