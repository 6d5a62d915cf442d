// The weapon tink: at the player's weapon point (the caller's carry counts,
// sound 5 with the player's pan stored over the queue byte) or at a sprite
// within the camera's 256-pixel square (sound queued only if the byte is free);
// one tink at a time. Pan and queue routines are interpreted stand-ins.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int Ruza_PlaceWeaponTink_M1X1(CpuState *cpu);
int Sprite_PlaceWeaponTink_M1X1(CpuState *cpu);
int Sprite_PlaceRupulseSpark_2_M1X0(CpuState *cpu);
int Sprite_PlaceRupulseSpark_2_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x06F69F, {nullptr, nullptr, nullptr, Ruza_PlaceWeaponTink_M1X1}, 0},
    {0x06F6CA, {nullptr, nullptr, nullptr, Sprite_PlaceWeaponTink_M1X1}, 0},
    {0x06F6D5,
     {nullptr, nullptr, Sprite_PlaceRupulseSpark_2_M1X0, Sprite_PlaceRupulseSpark_2_M1X1},
     0},
};

const char kTinks[] =
    "LDA $0FAC\nBNE rret\nLDA #$05\nSTA $0FAC\nLDA $22\nADC $45\nSTA $0FAD\nLDA $20\nADC $44\n"
    "STA $0FAE\nLDA $EE\nSTA $0B68\nPHX\nPHY\nJSL $0DBB67\nPLY\nPLX\nORA #$05\nSTA $012E\n"
    "rret: RTS\n"
    "LDA $0FAC\nBNE sret\nLDA #$05\nJSL $0DBB7C\n"
    "LDA $0D10,X\nCMP $E2\nLDA $0D30,X\nSBC $E3\nBNE sret\n"
    "LDA $0D00,X\nCMP $E8\nLDA $0D20,X\nSBC $E9\nBNE sret\n"
    "LDA $0D10,X\nSTA $0FAD\nLDA $0D00,X\nSTA $0FAE\nLDA #$05\nSTA $0FAC\nLDA $0F20,X\n"
    "STA $0B68\nsret: RTL\n";
// Pan stand-ins: the player's pan is $80; the sprite queue stores id | $40
// only while the byte is free.
const char kPlayerPan[] = "LDA #$80\nLDX #$77\nLDY #$66\nRTL\n";
const char kQueue[] = "PHA\nLDA $012E\nBNE full\nPLA\nORA #$40\nSTA $012E\nRTL\nfull: PLA\nRTL\n";

constexpr uint8_t kSlot = 3;

class WeaponTink : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x06F69F, kTinks);
    fx_.code(0x0DBB67, kPlayerPan);
    fx_.code(0x0DBB7C, kQueue);
    restart();
  }
  void restart() { fx_.start(kRows, sizeof kRows / sizeof kRows[0]); }
  void sprite_at(uint16_t x, uint16_t y) {
    fx_.wram8(0x7E0D10 + kSlot, uint8_t(x));
    fx_.wram8(0x7E0D30 + kSlot, uint8_t(x >> 8));
    fx_.wram8(0x7E0D00 + kSlot, uint8_t(y));
    fx_.wram8(0x7E0D20 + kSlot, uint8_t(y >> 8));
    fx_.wram8(0x7E0F20 + kSlot, 0x01);
    fx_.wram16(0x7E00E2, 0x0300);  // camera x
    fx_.wram16(0x7E00E8, 0x0200);  // camera y
  }
  void enter(uint32_t pc, GameWidth w = kM1X1, bool carry = false) {
    fx_.set_width(w);
    fx_.cpu().DB = 0x06;
    fx_.cpu().X = kSlot;
    fx_.cpu().Y = 0x21;
    fx_.cpu().c = carry;
    fx_.cpu().P = uint8_t((fx_.cpu().P & ~1) | (carry ? 1 : 0));
    fx_.call(pc, w, pc == 0x06F69F ? GameFixture::Via::Jsr : GameFixture::Via::Jsl);
  }
  GameFixture fx_;
};

TEST_F(WeaponTink, AtThePlayersWeaponPointWithTheCallersCarry) {
  for (bool carry : {false, true}) {
    restart();
    fx_.wram16(0x7E0022, 0x01F0);
    fx_.wram16(0x7E0020, 0x0140);
    fx_.wram8(0x7E0045, 0x20);  // x sum $110: carries into the y sum
    fx_.wram8(0x7E0044, 0x08);
    fx_.wram8(0x7E00EE, 0x01);
    fx_.wram8(0x7E012E, 0x13);  // replaced
    enter(0x06F69F, kM1X1, carry);
    EXPECT_EQ(fx_.wram8(0x7E012E), 0x85);  // the stack page is outside the diff
    fx_.expect_wram_changes(
        {{0x7E0B68, 0x01}, {0x7E0FAC, 0x05}, {0x7E0FAD, uint8_t(0x10 + carry)}, {0x7E0FAE, 0x49}});
    EXPECT_EQ(fx_.cpu().X, kSlot);
    EXPECT_EQ(fx_.cpu().Y, 0x21);
  }
}

TEST_F(WeaponTink, OneTinkAtATime) {
  for (uint32_t pc : {0x06F69FU, 0x06F6CAU}) {
    restart();
    sprite_at(0x0310, 0x0210);
    fx_.wram8(0x7E0FAC, 0x02);
    enter(pc);
    fx_.expect_wram_changes({});           // no tink
    EXPECT_EQ(fx_.wram8(0x7E012E), 0x00);  // and no sound
  }
  // Called directly, the spark moves a running tink and restarts it.
  restart();
  sprite_at(0x0310, 0x0220);
  fx_.wram8(0x7E0FAC, 0x02);
  enter(0x06F6D5);
  fx_.expect_wram_changes({{0x7E0B68, 0x01}, {0x7E0FAC, 0x05}, {0x7E0FAD, 0x10}, {0x7E0FAE, 0x20}});
}

TEST_F(WeaponTink, SpriteTinkOnlyWithinTheCameraSquare) {
  struct Case {
    uint16_t x, y;
    bool placed;
  } cases[] = {
      {0x0300, 0x0200, true},                            // at the camera position
      {0x03FF, 0x02FF, true},  {0x0400, 0x0210, false},  // 256 right
      {0x02FF, 0x0210, false},                           // one left
      {0x0310, 0x0300, false},                           // 256 below
  };
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const Case &c : cases) {
      restart();
      sprite_at(c.x, c.y);
      enter(0x06F6D5, w);
      EXPECT_EQ(fx_.wram8(0x7E0FAC), c.placed ? 0x05 : 0x00) << c.x << " " << c.y;
      if (c.placed) {
        EXPECT_EQ(fx_.wram8(0x7E0FAD), uint8_t(c.x));
        EXPECT_EQ(fx_.wram8(0x7E0FAE), uint8_t(c.y));
      }
    }
  }
}

TEST_F(WeaponTink, SpriteTinkQueuesItsSoundEvenOffScreen) {
  sprite_at(0x0500, 0x0210);
  enter(0x06F6CA);
  fx_.expect_wram_changes({});
  EXPECT_EQ(fx_.wram8(0x7E012E), 0x45);
  restart();
  sprite_at(0x0310, 0x0210);
  fx_.wram8(0x7E012E, 0x13);  // the first effect of the frame stays
  enter(0x06F6CA);
  fx_.expect_wram_changes({{0x7E0B68, 0x01}, {0x7E0FAC, 0x05}, {0x7E0FAD, 0x10}, {0x7E0FAE, 0x10}});
  EXPECT_EQ(fx_.wram8(0x7E012E), 0x13);
}

TEST_F(WeaponTink, MatchesTheInterpreter) {
  struct Case {
    uint32_t pc;
    GameWidth w;
    uint8_t timer;
    uint16_t x;
  } cases[] = {
      {0x06F69F, kM1X1, 0, 0x0310}, {0x06F69F, kM1X1, 1, 0x0310}, {0x06F6CA, kM1X1, 0, 0x0310},
      {0x06F6CA, kM1X1, 0, 0x0410}, {0x06F6CA, kM1X1, 3, 0x0310}, {0x06F6D5, kM1X0, 0, 0x03F0},
      {0x06F6D5, kM1X1, 0, 0x02F0},
  };
  for (const Case &c : cases) {
    EXPECT_TRUE(fx_.has_native(c.pc, c.w)) << std::hex << c.pc;
    const auto set_up = [&c](GameFixture &f) {
      f.wram16(0x7E0022, 0x01F0);
      f.wram16(0x7E0020, 0x0140);
      f.wram8(0x7E0045, 0x19);
      f.wram8(0x7E0044, 0xF8);
      f.wram8(0x7E0FAC, c.timer);
      f.wram8(0x7E0D10 + kSlot, uint8_t(c.x));
      f.wram8(0x7E0D30 + kSlot, uint8_t(c.x >> 8));
      f.wram8(0x7E0D00 + kSlot, 0x40);
      f.wram8(0x7E0D20 + kSlot, 0x02);
      f.wram16(0x7E00E2, 0x0300);
      f.wram16(0x7E00E8, 0x0200);
      f.set_width(c.w);
      f.cpu().DB = 0x06;
      f.cpu().X = kSlot;
      f.cpu().c = 1;
      f.cpu().P |= 0x01;
    };
    const GameFixture::Via via = c.pc == 0x06F69F ? GameFixture::Via::Jsr : GameFixture::Via::Jsl;
    EXPECT_EQ(fx_.compare_with_interpreter(c.pc, c.w, set_up, via), "") << std::hex << c.pc;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << c.pc;
  }
}

}  // namespace
