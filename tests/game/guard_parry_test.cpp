// An armed sprite against the player's weapon: the parry (random recoil and
// lock times, both thrown back by the charge level, a tink, no damage), the
// strike on the body, the sprite's contact attack, and the states in which
// nothing is tested. Callees are interpreted stand-ins that count their calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/game_fixture.h"

int Guard_ParrySwordAttacks_M1X1(CpuState *cpu);
int bank_06_EB76_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x06EB5E, {nullptr, nullptr, nullptr, Guard_ParrySwordAttacks_M1X1}, 0},
    {0x06EB76, {nullptr, nullptr, nullptr, bank_06_EB76_M1X1}, 0},
};

const char kFarEntry[] = "PHB\nPHK\nPLB\nJSR $EB76\nPLB\nRTL\n";
const char kParry[] =
    "LDA $EE\nCMP $0F20,X\nBNE done\nLDA $46\nORA $4D\nBNE done\nLDA $0EF0,X\nBMI done\n"
    "JSR $F645\nLDA $037A\nAND #$10\nBNE contact\nLDA $44\nCMP #$80\nBEQ contact\nJSR $F5E0\n"
    "LDA $3C\nBMI body\nJSR $F836\nBCC body\nLDA $0E20,X\nCMP #$6A\nBEQ lock\nJSL $0DBA71\n"
    "AND #$07\nTAY\nLDA $EB66,Y\nSTA $0EA0,X\nlock: JSL $0DBA71\nAND #$07\nTAY\nLDA $EB6E,Y\n"
    "STA $46\nLDA $3C\nCMP #$09\nLDA #$20\nBCC s\nLDA #$18\ns: JSR $E991\nLDA $00\nEOR #$FF\n"
    "INC A\nSTA $0F30,X\nLDA $01\nEOR #$FF\nINC A\nSTA $0F40,X\nLDA $3C\nCMP #$09\nLDA #$08\n"
    "BCC p\nLDA #$10\np: JSR $F688\nJSR $F69F\nLDA #$90\nSTA $47\ndone: RTS\n"
    "body: JSR $F7EF\nJSR $F836\nBCS $EC02\ncontact: JMP $F3CA\n";

constexpr uint8_t kSlot = 6;
constexpr uint32_t k = 0x7E0000 + kSlot;

class GuardParry : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.rom().put_bytes(0x06EB66, {0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37});
    fx_.rom().put_bytes(0x06EB6E, {0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47});
    fx_.code(0x06EB5E, kFarEntry);
    fx_.code(0x06EB76, kParry);
    fx_.code(0x06F645, "INC $1E20\nRTS\n");
    fx_.code(0x06F5E0, "INC $1E21\nRTS\n");
    // Overlap answers from $1E00, $1E01 in call order.
    fx_.code(0x06F836, "LDY $1E02\nLDA $1E00,Y\nINC $1E02\nLSR A\nRTS\n");
    fx_.code(0x0DBA71, "LDA $1E08\nINC $1E08\nRTL\n");
    fx_.code(0x06E991, "STA $1E10\nLDA #$F4\nSTA $00\nLDA #$0C\nSTA $01\nRTS\n");
    fx_.code(0x06F688, "STA $1E11\nLSR A\nRTS\n");
    fx_.code(0x06F69F, "INC $1E12\nRTS\n");
    fx_.code(0x06F7EF, "RTS\n");
    fx_.code(0x06EC02, "INC $1E13\nRTS\n");
    fx_.code(0x06F3CA, "INC $1E14\nRTS\n");
    restart();
  }
  void restart() {
    fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
    fx_.wram8(k + 0x0E20, 0x41);
    fx_.wram8(0x7E1E08, 0x0B);  // random numbers $0B, $0C, ...
  }
  void enter() {
    fx_.set_width(kM1X1);
    fx_.cpu().DB = 0x06;
    fx_.cpu().X = kSlot;
    fx_.call(0x06EB76, kM1X1);
    EXPECT_EQ(fx_.cpu().X, kSlot);
  }
  uint8_t w(uint32_t a) const { return fx_.wram8(a); }
  GameFixture fx_;
};

TEST_F(GuardParry, WeaponsMeet) {
  struct Case {
    uint8_t type, charge, sprite_speed, player_speed, recoil, lock;
  } cases[] = {
      {0x41, 0x08, 0x20, 0x08, 0x33, 0x44},  // randoms $0B then $0C
      {0x41, 0x09, 0x18, 0x10, 0x33, 0x44},
      {0x6A, 0x00, 0x20, 0x08, 0x00, 0x43},  // keeps its recoil timer: one draw fewer
  };
  for (const Case &c : cases) {
    restart();
    fx_.wram8(k + 0x0E20, c.type);
    fx_.wram8(0x7E003C, c.charge);
    fx_.wram8(0x7E1E00, 0x01);
    enter();
    EXPECT_EQ(w(k + 0x0EA0), c.recoil);
    EXPECT_EQ(w(0x7E0046), c.lock);
    EXPECT_EQ(w(0x7E1E10), c.sprite_speed);
    EXPECT_EQ(w(0x7E1E11), c.player_speed);
    EXPECT_EQ(w(k + 0x0F30), 0x0C);  // -$F4
    EXPECT_EQ(w(k + 0x0F40), 0xF4);  // -$0C
    EXPECT_EQ(w(0x7E0047), 0x90);
    EXPECT_EQ(w(0x7E1E12), 0x01);  // tink
    EXPECT_EQ(w(0x7E1E13), 0x00);  // no strike
    EXPECT_EQ(w(0x7E1E14), 0x00);  // no contact attack
  }
}

TEST_F(GuardParry, StrikeOrContactAttack) {
  struct Case {
    uint8_t charge, weapons, body, items, offset44;
    uint8_t strike, contact, player_box;
  } cases[] = {
      {0x00, 0, 1, 0x00, 0x00, 1, 0, 1}, {0x00, 0, 0, 0x00, 0x00, 0, 1, 1},
      {0x80, 1, 0, 0x00, 0x00, 0, 1, 1},  // spin: no clash even on overlap
      {0x80, 0, 1, 0x00, 0x00, 1, 0, 1},  // spin on the body: struck
      {0x00, 1, 1, 0x10, 0x00, 0, 1, 0},  // net: contact attack only
      {0x00, 1, 1, 0x00, 0x80, 0, 1, 0},  // no weapon box this frame
  };
  for (const Case &c : cases) {
    restart();
    fx_.wram8(0x7E003C, c.charge);
    // During a spin the first overlap test is the body's.
    fx_.wram_bytes(0x7E1E00, c.charge & 0x80 ? std::vector<uint8_t>{c.body, 0}
                                             : std::vector<uint8_t>{c.weapons, c.body});
    fx_.wram8(0x7E037A, c.items);
    fx_.wram8(0x7E0044, c.offset44);
    enter();
    EXPECT_EQ(w(0x7E1E13), c.strike);
    EXPECT_EQ(w(0x7E1E14), c.contact);
    EXPECT_EQ(w(0x7E1E20), 0x01);  // the sprite's weapon box is always built
    EXPECT_EQ(w(0x7E1E21), c.player_box);
    EXPECT_EQ(w(0x7E1E12), 0x00);
  }
}

TEST_F(GuardParry, NothingIsTested) {
  struct Case {
    uint32_t addr;
    uint8_t value;
  } cases[] = {{0x7E00EE, 0x01}, {0x7E0046, 0x01}, {0x7E004D, 0x02}, {k + 0x0EF0, 0x80}};
  for (const Case &c : cases) {
    restart();
    fx_.wram8(c.addr, c.value);
    fx_.wram8(0x7E1E00, 0x01);
    enter();
    EXPECT_EQ(w(0x7E1E20), 0x00) << std::hex << c.addr;
    EXPECT_EQ(w(0x7E1E14), 0x00) << std::hex << c.addr;
  }
}

TEST_F(GuardParry, MatchesTheInterpreter) {
  struct Case {
    uint32_t pc;
    uint8_t type, charge, weapons, body;
  } cases[] = {
      {0x06EB76, 0x41, 0x03, 1, 0}, {0x06EB76, 0x6A, 0x0C, 1, 0}, {0x06EB76, 0x41, 0x00, 0, 1},
      {0x06EB76, 0x41, 0x81, 0, 0}, {0x06EB5E, 0x41, 0x03, 1, 0},
  };
  for (const Case &c : cases) {
    EXPECT_TRUE(fx_.has_native(c.pc, kM1X1)) << std::hex << c.pc;
    const auto set_up = [&c](GameFixture &f) {
      f.wram8(k + 0x0E20, c.type);
      f.wram8(0x7E003C, c.charge);
      f.wram_bytes(0x7E1E00, {c.weapons, c.body});
      f.wram8(0x7E1E08, 0x5D);
      f.set_width(kM1X1);
      f.cpu().DB = c.pc == 0x06EB5E ? 0x1E : 0x06;
      f.cpu().X = kSlot;
    };
    const GameFixture::Via via = c.pc == 0x06EB5E ? GameFixture::Via::Jsl : GameFixture::Via::Jsr;
    EXPECT_EQ(fx_.compare_with_interpreter(c.pc, kM1X1, set_up, via), "") << std::hex << c.pc;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << c.pc;
  }
}

}  // namespace
