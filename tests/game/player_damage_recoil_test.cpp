// Damage and recoil to the player: the protected exit, the hit (input lock,
// thrown state, damage by class and armour level, type $61's own speeds), the
// every-other-frame contact test of a sprite's weapon point, the throw-back
// with half the speed upwards, and the two throw-backs of the weapon checks.
// Callees are interpreted stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int bank_06_F33D_M1X1(CpuState *cpu);
int Sprite_AttemptDamageToRuzaWithCollisionCheck_M1X1(CpuState *cpu);
int Sprite_AttemptDamageToRuzaPlusRecoil_M1X1(CpuState *cpu);
int bank_06_F41F_M1X1(CpuState *cpu);
int bank_06_F445_M1X1(CpuState *cpu);
int Sprite_ApplyRecoilToRuza_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x06F33D, {nullptr, nullptr, nullptr, bank_06_F33D_M1X1}, 0},
    {0x06F3CA, {nullptr, nullptr, nullptr, Sprite_AttemptDamageToRuzaWithCollisionCheck_M1X1}, 0},
    {0x06F3DB, {nullptr, nullptr, nullptr, Sprite_AttemptDamageToRuzaPlusRecoil_M1X1}, 0},
    {0x06F41F, {nullptr, nullptr, nullptr, bank_06_F41F_M1X1}, 0},
    {0x06F445, {nullptr, nullptr, nullptr, bank_06_F445_M1X1}, 0},
    {0x06F688, {nullptr, nullptr, nullptr, Sprite_ApplyRecoilToRuza_M1X1}, 0},
};

const char kF33D[] = "JSR $EC02\nLDA #$20\nJSR $F688\nLDA #$10\nSTA $47\nSTA $46\nJMP $F3C7\n";
const char kF3C7[] =
    "LDA #$00\nret: RTS\n"
    "TXA\nEOR $1A\nLSR A\nBCS ret\nJSR $F645\nJSR $F705\nJSR $F836\nBCC ret\n"
    "LDA $031F\nORA $037B\nBNE ret\nLDA #$13\nSTA $46\nLDA #$18\nJSR $F688\nLDA #$01\n"
    "STA $4D\nLDA $0CD2,X\nAND #$0F\nSTA $00\nASL A\nADC $00\nCLC\nADC $7EF35B\nTAY\n"
    "LDA $F427,Y\nSTA $0373\nLDA $0E20,X\nCMP #$61\nBNE done\nLDA $0DB0,X\nBEQ done\n"
    "LDA $0D50,X\nASL A\nSTA $28\nLDA $0D40,X\nASL A\nSTA $27\ndone: RTS\n"
    "PHB\nPHK\nPLB\nJSR $F3DB\nPLB\nRTL\n";
const char kF445[] =
    "LDA #$30\nJSR $F688\nLDA #$90\nSTA $47\nLDA #$10\nSTA $46\nLDA #$21\nJSL $0DBB7C\n"
    "LDA #$30\nSTA $0E00,X\nJMP $F3C7\n";
const char kF688[] =
    "PHA\nJSR $E991\nLDA $00\nSTA $27\nLDA $01\nSTA $28\nPLA\nLSR A\nSTA $29\nSTA $C7\n"
    "STZ $24\nSTZ $25\nRTS\n";

constexpr uint8_t kSlot = 3;
constexpr uint32_t k = 0x7E0000 + kSlot;

class PlayerDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x06F33D, kF33D);
    fx_.code(0x06F3C7, kF3C7);
    fx_.code(0x06F445, kF445);
    fx_.code(0x06F688, kF688);
    // Projection stand-in: the magnitude kept at $1E10, components $F4/$0C.
    fx_.code(0x06E991, "STA $1E10\nLDA #$F4\nSTA $00\nLDA #$0C\nSTA $01\nRTS\n");
    fx_.code(0x06EC02, "INC $1E11\nRTS\n");
    fx_.code(0x06F645, "RTS\n");
    fx_.code(0x06F705, "RTS\n");
    fx_.code(0x06F836, "LDA $1E00\nLSR A\nRTS\n");
    fx_.code(0x0DBB7C, "PHA\nLDA $012E\nBNE full\nPLA\nORA #$40\nSTA $012E\nRTL\nfull: PLA\nRTL\n");
    std::vector<uint8_t> table;
    for (int i = 0; i < 30; ++i) table.push_back(uint8_t(0x40 + i));
    fx_.rom().put_bytes(0x06F427, table);
    restart();
  }
  void restart() {
    fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
    fx_.wram8(k + 0x0E20, 0x30);
  }
  void enter(uint32_t pc, uint8_t a = 0) {
    fx_.set_width(kM1X1);
    fx_.cpu().DB = 0x06;
    fx_.cpu().X = kSlot;
    fx_.cpu().A = a;
    fx_.call(pc, kM1X1, pc == 0x06F41F ? GameFixture::Via::Jsl : GameFixture::Via::Jsr);
    EXPECT_EQ(fx_.cpu().X, kSlot);
  }
  GameFixture fx_;
};

// The cells a hit writes with the stand-in projection of $18.
std::vector<std::pair<uint32_t, uint8_t>> hit_cells(uint8_t damage, uint8_t y_speed = 0xF4,
                                                    uint8_t x_speed = 0x0C) {
  return {{0x7E0000, 0xF4},  // the projection's Y component, then the class
          {0x7E0024, 0x00}, {0x7E0025, 0x00},   {0x7E0027, y_speed}, {0x7E0028, x_speed},
          {0x7E0029, 0x0C}, {0x7E0001, 0x0C},   {0x7E0046, 0x13},    {0x7E004D, 0x01},
          {0x7E00C7, 0x0C}, {0x7E0373, damage}, {0x7E1E10, 0x18}};
}

TEST_F(PlayerDamage, HitByClassAndArmourLevel) {
  fx_.wram8(k + 0x0CD2, 0xF2);  // class 2; the high nibble is ignored
  fx_.wram8(0x7EF35B, 0x01);
  fx_.wram_bytes(0x7E0024, {0x55, 0x66});
  enter(0x06F3DB);
  auto expected = hit_cells(0x47);  // index 7
  expected[0].second = 0x02;        // scratch $00 ends holding the class
  std::sort(expected.begin(), expected.end());
  fx_.expect_wram_changes(expected);
}

TEST_F(PlayerDamage, ProtectedPlayerIsNotTouched) {
  for (uint32_t cell : {0x7E031FU, 0x7E037BU}) {
    restart();
    fx_.wram8(cell, 0x01);
    fx_.cpu().c = 1;
    fx_.cpu().P |= 0x01;
    enter(0x06F3DB);
    fx_.expect_wram_changes({});
    EXPECT_TRUE(fx_.cpu().c);
  }
}

TEST_F(PlayerDamage, TypeSixtyOneThrowsWithItsOwnDoubledSpeeds) {
  struct Case {
    uint8_t aux, y_speed, x_speed, y_out, x_out;
  } cases[] = {
      {1, 0xF8, 0x05, 0xF0, 0x0A},
      {1, 0xC0, 0x05, 0x80, 0x0A},  // the top bit is lost
      {0, 0xF8, 0x05, 0xF4, 0x0C},  // aux 0: the projected speeds stay
  };
  for (const Case &c : cases) {
    restart();
    fx_.wram8(k + 0x0E20, 0x61);
    fx_.wram8(k + 0x0DB0, c.aux);
    fx_.wram8(k + 0x0D40, c.y_speed);
    fx_.wram8(k + 0x0D50, c.x_speed);
    enter(0x06F3DB);
    EXPECT_EQ(fx_.wram8(0x7E0027), c.y_out);
    EXPECT_EQ(fx_.wram8(0x7E0028), c.x_out);
  }
}

TEST_F(PlayerDamage, ContactTestEveryOtherFrame) {
  struct Case {
    uint8_t frame, overlap;
    bool hit, carry;
  } cases[] = {
      {0x02, 1, false, true},  // 3 XOR 2: bit 0 set, off frame
      {0x01, 1, true, false},
      {0x01, 0, false, false},
  };
  for (const Case &c : cases) {
    restart();
    fx_.wram8(0x7E001A, c.frame);
    fx_.wram8(0x7E1E00, c.overlap);
    enter(0x06F3CA);
    EXPECT_EQ(fx_.wram8(0x7E0046), c.hit ? 0x13 : 0x00);
    if (!c.hit) {
      EXPECT_EQ(fx_.cpu().c != 0, c.carry);
    }
  }
}

TEST_F(PlayerDamage, RecoilThrowsUpAtHalfTheSpeed) {
  fx_.cpu().Y = 0x5A;
  enter(0x06F688, 0x21);
  EXPECT_EQ(fx_.wram8(0x7E0029), 0x10);
  EXPECT_EQ(fx_.wram8(0x7E00C7), 0x10);
  EXPECT_EQ(fx_.wram8(0x7E0027), 0xF4);
  EXPECT_EQ(fx_.wram8(0x7E0028), 0x0C);
  EXPECT_EQ(fx_.wram8(0x7E1E10), 0x21);
  EXPECT_EQ(fx_.cpu().A & 0xFF, 0x10);
  EXPECT_TRUE(fx_.cpu().c);
  EXPECT_EQ(fx_.cpu().Y, 0x5A);
}

TEST_F(PlayerDamage, WeaponThrowBacks) {
  enter(0x06F33D);
  EXPECT_EQ(fx_.wram8(0x7E1E11), 0x01);  // the zap ran
  EXPECT_EQ(fx_.wram8(0x7E1E10), 0x20);
  EXPECT_EQ(fx_.wram8(0x7E0047), 0x10);
  EXPECT_EQ(fx_.wram8(0x7E0046), 0x10);
  EXPECT_EQ(fx_.cpu().A & 0xFF, 0x00);
  EXPECT_TRUE(fx_.cpu().z);
  for (uint8_t queued : {0x00, 0x13}) {
    restart();
    fx_.wram8(0x7E012E, queued);
    enter(0x06F445);
    EXPECT_EQ(fx_.wram8(0x7E1E10), 0x30);
    EXPECT_EQ(fx_.wram8(0x7E0047), 0x90);
    EXPECT_EQ(fx_.wram8(0x7E0046), 0x10);
    EXPECT_EQ(fx_.wram8(k + 0x0E00), 0x30);
    EXPECT_EQ(fx_.wram8(0x7E012E), queued ? queued : 0x61);
    EXPECT_TRUE(fx_.cpu().z);
  }
}

TEST_F(PlayerDamage, MatchesTheInterpreter) {
  struct Case {
    uint32_t pc;
    uint8_t type, frame, hurt;
  } cases[] = {
      {0x06F3DB, 0x30, 0, 0}, {0x06F3DB, 0x61, 0, 0}, {0x06F3DB, 0x30, 0, 2},
      {0x06F3CA, 0x30, 1, 0}, {0x06F3CA, 0x30, 0, 0}, {0x06F41F, 0x61, 0, 0},
      {0x06F33D, 0x30, 0, 0}, {0x06F445, 0x30, 0, 0}, {0x06F688, 0x30, 0, 0},
  };
  for (const Case &c : cases) {
    EXPECT_TRUE(fx_.has_native(c.pc, kM1X1)) << std::hex << c.pc;
    const auto set_up = [&c](GameFixture &f) {
      f.wram8(k + 0x0E20, c.type);
      f.wram8(k + 0x0DB0, 0x01);
      f.wram8(k + 0x0D40, 0x9C);
      f.wram8(k + 0x0D50, 0x35);
      f.wram8(k + 0x0CD2, 0x17);
      f.wram8(0x7EF35B, 0x02);
      f.wram8(0x7E001A, c.frame);
      f.wram8(0x7E031F, c.hurt);
      f.wram8(0x7E1E00, 0x01);
      f.set_width(kM1X1);
      f.cpu().DB = c.pc == 0x06F41F ? 0x0A : 0x06;
      f.cpu().A = 0x27;
      f.cpu().X = kSlot;
    };
    const GameFixture::Via via = c.pc == 0x06F41F ? GameFixture::Via::Jsl : GameFixture::Via::Jsr;
    EXPECT_EQ(fx_.compare_with_interpreter(c.pc, kM1X1, set_up, via), "") << std::hex << c.pc;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << c.pc;
  }
}

}  // namespace
