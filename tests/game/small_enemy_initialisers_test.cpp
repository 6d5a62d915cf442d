// The small enemy and object initialisers: the zuveza's nudge into the
// zare's direction and frame, the blobbits' work values, the statue's and
// water lever's nudges, the zapjelly's altitude, room-dependent counter and
// random timer, and the green vezizor's altitude.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

#define DECLARE_M1(Name)          \
  int Name##_M1X0(CpuState *cpu); \
  int Name##_M1X1(CpuState *cpu);
DECLARE_M1(SpritePrep_Zuveza)
DECLARE_M1(SpritePrep_Zare)
DECLARE_M1(SpritePrep_Blobbit)
DECLARE_M1(SpritePrep_Blobbit2)
DECLARE_M1(SpritePrep_Statue)
DECLARE_M1(SpritePrep_Zapjelly)
DECLARE_M1(SpritePrep_GreenVezizor)
DECLARE_M1(SpritePrep_WaterLever)
#undef DECLARE_M1

namespace {

constexpr uint32_t kZuveza = 0x068AF0, kZare = 0x068AF3, kBlobbit = 0x068B08,
                   kBlobbit2 = 0x068B0C, kStatue = 0x068B12, kZapjelly = 0x068B1C,
                   kGreenVezizor = 0x068B2E, kWaterLever = 0x068B34;

#define ROW_M1(pc, Name) {pc, {nullptr, nullptr, Name##_M1X0, Name##_M1X1}, 0}
const DispatchEntry kRows[] = {
    ROW_M1(kZuveza, SpritePrep_Zuveza),       ROW_M1(kZare, SpritePrep_Zare),
    ROW_M1(kBlobbit, SpritePrep_Blobbit),     ROW_M1(kBlobbit2, SpritePrep_Blobbit2),
    ROW_M1(kStatue, SpritePrep_Statue),       ROW_M1(kZapjelly, SpritePrep_Zapjelly),
    ROW_M1(kGreenVezizor, SpritePrep_GreenVezizor), ROW_M1(kWaterLever, SpritePrep_WaterLever),
};
#undef ROW_M1
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

void image(GameFixture &fx) {
  fx.code(kZuveza,
          "JSR $90CC\nLDA $0E20,X\nSEC\nSBC #$9C\nASL A\nSTA $0DE0,X\nDEC $0DC0,X\nRTS\n");
  fx.code(kBlobbit,
          "LDA #$07\nBRA store\nLDA #$0F\nstore: STA $0DA0,X\nRTS\n"
          "LDA $0D00,X\nCLC\nADC #$07\nSTA $0D00,X\nRTS\n"
          "LDA #$06\nSTA $0F70,X\nLDA $048E\nCMP #$CE\nBNE timer\nDEC $0DB0,X\ntimer: JMP $A342\n"
          "LDA #$09\nSTA $0F70,X\nRTS\n"
          "LDA $0D00,X\nCLC\nADC #$05\nSTA $0D00,X\nRTS\n");
  fx.code(0x0690CC, "LDA $0D00,X\nCLC\nADC #$08\nSTA $0D00,X\nRTS\n");
  fx.code(0x06A342, "JSL $0DBA71\nAND #$3F\nADC #$80\nSTA $0E00,X\nRTS\n");
  // The random byte from $0046, with the carry from $0047.
  fx.code(0x0DBA71, "LDA $0047\nLSR A\nLDA $0046\nRTL\n");
}

constexpr uint8_t kSlot = 9;
const uint32_t kY = 0x7E0D00 + kSlot;

struct Case {
  const char *what;
  uint32_t routine;
  GameWidth w;
  uint8_t y, type, frame, room, random, carry;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
};

const std::vector<Case> kCases = {
    {"zuveza", kZuveza, kM1X1, 0xF8, 0x9D, 0x05, 0, 0, 0,
     {{kY, 0x00}, {0x7E0DC9, 0x04}, {0x7E0DE9, 0x02}}},
    {"zare below $9C, frame 0", kZare, kM1X0, 0, 0x80, 0x00, 0, 0, 0,
     {{0x7E0DC9, 0xFF}, {0x7E0DE9, 0xC8}}},
    {"blobbit", kBlobbit, kM1X1, 0, 0, 0, 0, 0, 0, {{0x7E0DA9, 0x07}}},
    {"blobbit2", kBlobbit2, kM1X0, 0, 0, 0, 0, 0, 0, {{0x7E0DA9, 0x0F}}},
    {"statue wraps", kStatue, kM1X1, 0xFC, 0, 0, 0, 0, 0, {{kY, 0x03}}},
    {"water lever", kWaterLever, kM1X0, 0xFB, 0, 0, 0, 0, 0, {{kY, 0x00}}},
    {"green vezizor", kGreenVezizor, kM1X1, 0, 0, 0, 0, 0, 0, {{0x7E0F79, 0x09}}},
    {"zapjelly in room $CE", kZapjelly, kM1X1, 0, 0, 0, 0xCE, 0x7F, 0,
     {{0x7E0DB9, 0xFF}, {0x7E0E09, 0xBF}, {0x7E0F79, 0x06}}},
    {"zapjelly elsewhere, carry in", kZapjelly, kM1X0, 0, 0, 0, 0xCD, 0x40, 1,
     {{0x7E0E09, 0x81}, {0x7E0F79, 0x06}}},
};

void set_up(GameFixture &f, const Case &c) {
  f.set_width(c.w);
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.wram8(kY, c.y);
  f.wram8(0x7E0D20 + kSlot, 0x05);
  f.wram8(0x7E0E20 + kSlot, c.type);
  f.wram8(0x7E0DC0 + kSlot, c.frame);
  f.wram8(0x7E048E, c.room);
  f.wram8(0x7E0046, c.random);
  f.wram8(0x7E0047, c.carry);
}

TEST(SmallEnemyInitialisers, SetUpTheSlot) {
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

TEST(SmallEnemyInitialisers, StatueCarryOut) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, kRowCount);
  set_up(fx, kCases[4]);
  fx.call(kStatue, kM1X1);
  EXPECT_EQ(fx.cpu().c, 1);
}

TEST(SmallEnemyInitialisers, MatchTheInterpreter) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, kRowCount);
  for (const Case &c : kCases) {
    for (GameWidth w : {kM1X1, kM1X0}) {
      Case cw = c;
      cw.w = w;
      const auto prepare = [&cw](GameFixture &f) { set_up(f, cw); };
      EXPECT_EQ(fx.compare_with_interpreter(c.routine, w, prepare), "") << c.what;
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
    }
  }
}

}  // namespace
