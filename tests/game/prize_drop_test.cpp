// Prize drops: the pack's prize taken in turn through its counter, the key
// prizes' own set-ups, the altitude kept across the property load and the
// drop byte's altitude speed and rightward shift.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int ForcePrizeDrop_M1X0(CpuState *cpu);
int ForcePrizeDrop_M1X1(CpuState *cpu);
int PrepareEnemyDrop_M1X1(CpuState *cpu);
int bank_06_FA54_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kForce = 0x06F9BC, kPrepare = 0x06F9D1, kLong = 0x06FA54;

const char kPrizeCode[] =
    "TYA\nASL A\nASL A\nASL A\nORA $0FC7,Y\nPHA\nLDA $0FC7,Y\nINC A\nAND #$07\nSTA $0FC7,Y\n"
    "PLY\nLDA $FA72,Y\n"
    "STA $0E20,X\nCMP #$E5\nBNE small\nJSR $9256\nBRA activate\n"
    "small: CMP #$E4\nBNE activate\nJSR $9267\n"
    "activate: LDA #$09\nSTA $0DD0,X\nLDA $0F70,X\nPHA\nJSL $0DB818\nINC $0BA0,X\n"
    "LDY $0E20,X\nLDA $F98B,Y\nPHA\nAND #$F0\nSTA $0F80,X\nPLA\nAND #$0F\nCLC\n"
    "ADC $0D10,X\nSTA $0D10,X\nLDA $0D30,X\nADC #$00\nSTA $0D30,X\nPLA\nSTA $0F70,X\n"
    "LDA #$15\nSTA $0F10,X\nLDA #$FF\nSTA $0B58,X\nJMP $FA25\n";

// Stand-ins: the key set-ups mark $0040/$0041, the property load zeroes the
// altitude and sets $0E40,X, the rest of the death set-up marks $0042.
void stand_ins(GameFixture &fx) {
  fx.code(0x069256, "LDA #$B1\nSTA $0040\nRTS\n");
  fx.code(0x069267, "LDA #$B2\nSTA $0041\nRTS\n");
  fx.code(0x0DB818, "STZ $0F70,X\nLDA #$77\nSTA $0E40,X\nRTL\n");
  fx.code(0x06FA25, "LDA #$66\nSTA $0042\nRTS\n");
  fx.code(kLong, "PHB\nPHK\nPLB\nJSR $F9BC\nPLB\nRTL\n");
  // Pack 2's prizes at $FA82..$FA89, pack 0's first at $FA72.
  fx.rom().put_bytes(0x06FA72, {0x05});
  fx.rom().put_bytes(0x06FA82, {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0xE4, 0xE5});
  // Pack 2 with a counter of 9 reads index $19 (past the pack's eight).
  fx.rom().put_bytes(0x06FA8B, {0x11});
  // Drop bytes of types $05, $10-$15 and $E4/$E5.
  fx.rom().put_bytes(0x06F98B + 0x05, {0x3A});
  fx.rom().put_bytes(0x06F98B + 0x10, {0x00, 0x21, 0xF0, 0x0F, 0x44, 0x55});
  fx.rom().put_bytes(0x06F98B + 0xE4, {0x12, 0x34});
}

const DispatchEntry kRows[] = {
    {kForce, {nullptr, nullptr, ForcePrizeDrop_M1X0, ForcePrizeDrop_M1X1}, 0},
    {kPrepare, {nullptr, nullptr, nullptr, PrepareEnemyDrop_M1X1}, 0},
    {kLong, {nullptr, nullptr, nullptr, bank_06_FA54_M1X1}, 0},
};

constexpr uint8_t kSlot = 3;
constexpr uint32_t kType = 0x7E0E20 + kSlot, kState = 0x7E0DD0 + kSlot, kZ = 0x7E0F70 + kSlot,
                   kIgnore = 0x7E0BA0 + kSlot, kZSpeed = 0x7E0F80 + kSlot,
                   kXLo = 0x7E0D10 + kSlot, kXHi = 0x7E0D30 + kSlot, kTimer = 0x7E0F10 + kSlot,
                   kB58 = 0x7E0B58 + kSlot, kProps = 0x7E0E40 + kSlot;

struct Case {
  const char *what;
  uint8_t pack, counter, z, x_lo, x_hi;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
};

const Case kCases[] = {
    {"pack 2, counter 7: the last prize, the counter wraps; big key set-up only",
     2, 7, 0, 0x40, 0x01,
     {{0x7E0FC9, 0x00}, {kType, 0xE5}, {0x7E0040, 0xB1}, {kState, 0x09}, {kProps, 0x77},
      {kIgnore, 0x01}, {kZSpeed, 0x30}, {kXLo, 0x44}, {kTimer, 0x15}, {kB58, 0xFF},
      {0x7E0042, 0x66}}},
    {"counter 6: small key set-up only", 2, 6, 0, 0x40, 0x01,
     {{0x7E0FC9, 0x07}, {kType, 0xE4}, {0x7E0041, 0xB2}, {kState, 0x09}, {kProps, 0x77},
      {kIgnore, 0x01}, {kZSpeed, 0x10}, {kXLo, 0x42}, {kTimer, 0x15}, {kB58, 0xFF},
      {0x7E0042, 0x66}}},
    {"altitude 12 survives the property load; shift 15 carries into X high", 2, 3, 12, 0xF8, 0x01,
     {{0x7E0FC9, 0x04}, {kType, 0x13}, {kState, 0x09}, {kProps, 0x77}, {kIgnore, 0x01},
      {kXLo, 0x07}, {kXHi, 0x02}, {kTimer, 0x15}, {kB58, 0xFF}, {0x7E0042, 0x66}}},
    {"a counter of 9 is ORed in unmasked (index $19) and stored back reduced", 2, 9, 0, 0x00, 0x00,
     {{0x7E0FC9, 0x02}, {kType, 0x11}, {kState, 0x09}, {kProps, 0x77}, {kIgnore, 0x01},
      {kZSpeed, 0x20}, {kXLo, 0x01}, {kTimer, 0x15}, {kB58, 0xFF}, {0x7E0042, 0x66}}},
    {"pack 32 wraps to pack 0's prizes but keeps its own counter", 32, 0, 0, 0xF8, 0x00,
     {{0x7E0FE7, 0x01}, {kType, 0x05}, {kState, 0x09}, {kProps, 0x77}, {kIgnore, 0x01},
      {kZSpeed, 0x30}, {kXLo, 0x02}, {kXHi, 0x01}, {kTimer, 0x15}, {kB58, 0xFF},
      {0x7E0042, 0x66}}},
};

void set_up_drop(GameFixture &f, const Case &c) {
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.cpu().Y = c.pack;
  f.wram8(0x7E0FC7 + c.pack, c.counter);
  f.wram8(kZ, c.z);
  f.wram8(kXLo, c.x_lo);
  f.wram8(kXHi, c.x_hi);
}

TEST(PrizeDrop, ForcedDropsTakeThePackInTurn) {
  GameFixture fx;
  stand_ins(fx);
  for (const Case &c : kCases) {
    fx.start(kRows, 3);
    ASSERT_TRUE(fx.has_native(kForce, kM1X1));
    set_up_drop(fx, c);
    fx.call(kForce, kM1X1);
    fx.expect_wram_changes(c.changes);
    EXPECT_EQ(fx.wram8(kZ), c.z) << c.what;
    EXPECT_EQ(fx.cpu().X, kSlot) << c.what;
  }
}

TEST(PrizeDrop, SuccessiveDropsCycleThroughThePack) {
  GameFixture fx;
  stand_ins(fx);
  fx.start(kRows, 3);
  fx.wram8(0x7E0FC9, 6);
  const uint8_t expected[] = {0xE4, 0xE5, 0x10, 0x11};
  for (uint8_t type : expected) {
    fx.cpu().DB = 0x06;
    fx.cpu().X = kSlot;
    fx.cpu().Y = 2;
    fx.call(kForce, kM1X1);
    EXPECT_EQ(fx.wram8(kType), type);
  }
  EXPECT_EQ(fx.wram8(0x7E0FC9), 2);
}

TEST(PrizeDrop, LongEntryKeepsTheCallersDataBank) {
  GameFixture fx;
  stand_ins(fx);
  fx.start(kRows, 3);
  const Case &c = kCases[2];
  set_up_drop(fx, c);
  fx.cpu().DB = 0x7E;
  fx.call(kLong, kM1X1, GameFixture::Via::Jsl);
  fx.expect_wram_changes(c.changes);
  EXPECT_EQ(fx.cpu().DB, 0x7E);
}

TEST(PrizeDrop, MatchesTheInterpreter) {
  GameFixture fx;
  stand_ins(fx);
  fx.code(kForce, kPrizeCode);
  fx.start(kRows, 3);
  for (const Case &c : kCases) {
    const auto set_up = [&c](GameFixture &f) { set_up_drop(f, c); };
    EXPECT_EQ(fx.compare_with_interpreter(kForce, kM1X1, set_up), "") << c.what;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
    EXPECT_EQ(fx.compare_with_interpreter(kLong, kM1X1, set_up, GameFixture::Via::Jsl), "")
        << c.what;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
  }
  // PrepareEnemyDrop entered on its own with the type in A.
  const auto direct = [](GameFixture &f) {
    f.cpu().DB = 0x06;
    f.cpu().X = kSlot;
    f.cpu().A = 0x12;
    f.wram8(kZ, 5);
  };
  EXPECT_EQ(fx.compare_with_interpreter(kPrepare, kM1X1, direct), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

}  // namespace
