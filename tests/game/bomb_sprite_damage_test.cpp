// Bomb blast against sprites: the slot filters (frame phase, timers, floor,
// state, the type-$92 rule), the blast box with altitude, the damage call and
// the push away from the bomb through the borrowed player position.
#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/revoze_toolkit.h"
#include "support/game_fixture.h"

int Ancilla_ProjectReflexiveSpeedOntoSprite_M1X1(CpuState *cpu);
int Bomb_CheckSpriteDamage_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kProject = 0x08824D, kBomb = 0x088287;

const DispatchEntry kRows[] = {
    {kProject, {nullptr, nullptr, nullptr, Ancilla_ProjectReflexiveSpeedOntoSprite_M1X1}, 0},
    {kBomb, {nullptr, nullptr, nullptr, Bomb_CheckSpriteDamage_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $08:824D-$08:832A.
const char kCode[] =
    "LDA $0022\nPHA\nLDA $0023\nPHA\nLDA $0020\nPHA\nLDA $0021\nPHA\n"
    "LDA $04\nSTA $0022\nLDA $05\nSTA $0023\nLDA $06\nSTA $0020\nLDA $07\nSTA $0021\n"
    "TYA\nJSL $04EBAA\nPLA\nSTA $0021\nPLA\nSTA $0020\nPLA\nSTA $0023\nPLA\nSTA $0022\nRTS\n"
    "LDY #$0F\n"
    "slot: TYA\nEOR $1A\nAND #$03\nORA $0EF0,Y\nORA $0BA0,Y\nBEQ phase\nskip: JMP next\n"
    "phase: LDA $0F20,Y\nCMP $0C7C,X\nBNE skip\nLDA $0DD0,Y\nCMP #$09\nBCC skip\n"
    "LDA $0C04,X\nSEC\nSBC #$18\nSTA $00\nLDA $0C18,X\nSBC #$00\nSTA $08\n"
    "LDA $0BFA,X\nSEC\nSBC #$18\nPHP\nSEC\nSBC $029E,X\nSTA $01\nLDA $0C0E,X\nSBC #$00\nPLP\n"
    "SBC #$00\nSTA $09\nLDA #$30\nSTA $02\nSTA $03\nPHX\nTYX\nJSL $0683EA\nPLX\nJSL $0683E6\n"
    "BCC skip\nLDA $0E20,Y\nCMP #$92\nBNE hurt\nLDA $0DB0,Y\nCMP #$03\nBCS skip\n"
    "hurt: LDA $0C04,X\nSTA $04\nLDA $0C18,X\nSTA $05\nLDA $0BFA,X\nSTA $06\nLDA $0C0E,X\nSTA $07\n"
    "PHX\nPHY\nLDA $0C4A,X\nTYX\nJSL $06ECB7\nLDY #$40\nJSR $824D\nPLY\nPLX\n"
    "LDA $00\nEOR #$FF\nINC A\nSTA $0F30,Y\nLDA $01\nEOR #$FF\nINC A\nSTA $0F40,Y\n"
    "next: DEY\nBMI done\nJMP slot\ndone: RTS\n";

class BombSpriteDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kProject, kCode);
    // The overlap test answers from bit 0 of $70 + sprite slot (Y); the box
    // routine copies the sprite's X into the second box.
    fx_.code(0x0683E6, "JMP $9000\n");
    fx_.code(0x0683EA, "JMP $9010\n");
    fx_.code(0x069000, "LDA $0070,Y\nLSR A\nRTL\n");
    fx_.code(0x069010, "LDA $0D10,X\nSTA $04\nLDA #$10\nSTA $06\nRTL\n");
    // Ancilla_CheckDamageToSprite: logs the type and sprite, scribbles on the
    // recoil speed (the push must overwrite it).
    fx_.code(0x06ECB7, "STA $5A\nSTX $5B\nLDA #$77\nSTA $0F30,X\nRTL\n");
    // The aiming routine: speed from the borrowed player position ($00 = Y
    // low + magnitude, $01 = X low), and it scribbles on player_x.
    fx_.code(0x04EBAA, "STA $5C\nCLC\nADC $20\nSTA $00\nLDA $22\nSTA $01\nLDA #$99\nSTA $22\n"
                       "STA $21\nRTL\n");
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

struct Sprite {
  uint8_t slot, timer, ignore, layer, state, type, aux, overlap;
};

void set_up(GameFixture &f, uint8_t frame_counter, uint8_t altitude,
            std::initializer_list<Sprite> sprites) {
  const uint8_t bomb = 4;
  f.cpu().DB = 0x08;
  f.cpu().X = bomb;
  f.wram8(0x7E001A, frame_counter);
  f.wram16(0x7E0020, 0x1234);
  f.wram16(0x7E0022, 0x5678);
  f.wram8(0x7E0C4A + bomb, 0x07);
  f.wram8(0x7E0C04 + bomb, 0x10);
  f.wram8(0x7E0C18 + bomb, 0x03);
  f.wram8(0x7E0BFA + bomb, 0x20);
  f.wram8(0x7E0C0E + bomb, 0x02);
  f.wram8(0x7E029E + bomb, altitude);
  f.wram8(0x7E0C7C + bomb, 1);
  for (int s = 0; s < 16; ++s) f.wram8(0x7E0F20 + s, 0);  // other floor by default
  for (const Sprite &s : sprites) {
    f.wram8(0x7E0EF0 + s.slot, s.timer);
    f.wram8(0x7E0BA0 + s.slot, s.ignore);
    f.wram8(0x7E0F20 + s.slot, s.layer);
    f.wram8(0x7E0DD0 + s.slot, s.state);
    f.wram8(0x7E0E20 + s.slot, s.type);
    f.wram8(0x7E0DB0 + s.slot, s.aux);
    f.wram8(0x7E0070 + s.slot, s.overlap);
    f.wram8(0x7E0D10 + s.slot, uint8_t(0x30 + s.slot));
  }
}

TEST_F(BombSpriteDamage, MatchesTheInterpreter) {
  struct Case {
    const char *name;
    uint8_t frame_counter, altitude;
    Sprite a, b;
  };
  const Case cases[] = {
      {"two sprites hit", 0, 0, {4, 0, 0, 1, 9, 0x10, 0, 1}, {8, 0, 0, 1, 9, 0x11, 0, 1}},
      {"phase, timer, ignore", 1, 0, {4, 0, 0, 1, 9, 0, 0, 1}, {9, 1, 0, 1, 9, 0, 0, 1}},
      {"ignore flag", 1, 0, {5, 0, 1, 1, 9, 0, 0, 1}, {1, 0, 0, 1, 9, 0, 0, 1}},
      {"floor and state", 2, 0, {6, 0, 0, 0, 9, 0, 0, 1}, {2, 0, 0, 1, 8, 0, 0, 1}},
      {"no overlap", 3, 0, {7, 0, 0, 1, 9, 0, 0, 0}, {3, 0, 0, 1, 0x0B, 0, 0, 1}},
      {"type $92 aux 2 and 3", 0, 0, {0, 0, 0, 1, 9, 0x92, 2, 1}, {12, 0, 0, 1, 9, 0x92, 3, 1}},
      {"raised bomb borrows", 0, 0x25, {0, 0, 0, 1, 9, 0, 0, 1}, {15, 0, 0, 1, 9, 0, 0, 0}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(fx_.compare_with_interpreter(kBomb, kM1X1,
                                           [&c](GameFixture &f) {
                                             set_up(f, c.frame_counter, c.altitude, {c.a, c.b});
                                           }),
              "")
        << c.name;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.name;
    EXPECT_EQ(fx_.cpu().X, 4) << c.name;
    EXPECT_EQ(fx_.cpu().Y, 0xFF) << c.name;
  }
}

TEST_F(BombSpriteDamage, HitSpriteIsDamagedAndPushedAway) {
  set_up(fx_, 0, 0, {{8, 0, 0, 1, 9, 0x11, 0, 1}});
  fx_.call(kBomb, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E005A), 0x07);  // the bomb's type
  EXPECT_EQ(fx_.wram8(0x7E005B), 0x08);  // sprite slot
  EXPECT_EQ(fx_.wram8(0x7E005C), 0x40);  // push magnitude
  // The stand-in aims with ($00, $01) = ($20 + $40, $10): negated.
  EXPECT_EQ(fx_.wram8(0x7E0F30 + 8), uint8_t(-(0x20 + 0x40)));
  EXPECT_EQ(fx_.wram8(0x7E0F40 + 8), uint8_t(-0x10));
  // The player position is back.
  EXPECT_EQ(fx_.wram16(0x7E0020), 0x1234);
  EXPECT_EQ(fx_.wram16(0x7E0022), 0x5678);
}

TEST_F(BombSpriteDamage, BlastBoxBorrowsIntoHighBytes) {
  const struct {
    uint8_t x_lo, y_lo, altitude;
    uint8_t box_x_lo, box_x_hi, box_y_lo, box_y_hi;
  } rows[] = {{0x10, 0x20, 0x00, 0xF8, 0x02, 0x08, 0x02},
              {0x40, 0x30, 0x10, 0x28, 0x03, 0x08, 0x02},
              {0x40, 0x20, 0x10, 0x28, 0x03, 0xF8, 0x01},
              {0x40, 0x10, 0xF0, 0x28, 0x03, 0x08, 0x01},
              {0x40, 0x10, 0xFA, 0x28, 0x03, 0xFE, 0x00}};
  for (const auto &r : rows) {
    fx_.start(kRows, kRowCount);
    set_up(fx_, 0, r.altitude, {{0, 0, 0, 1, 9, 0, 0, 0}});
    fx_.wram8(0x7E0C04 + 4, r.x_lo);
    fx_.wram8(0x7E0BFA + 4, r.y_lo);
    fx_.call(kBomb, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E0000), r.box_x_lo);
    EXPECT_EQ(fx_.wram8(0x7E0008), r.box_x_hi);
    EXPECT_EQ(fx_.wram8(0x7E0001), r.box_y_lo) << int(r.y_lo) << " " << int(r.altitude);
    EXPECT_EQ(fx_.wram8(0x7E0009), r.box_y_hi) << int(r.y_lo) << " " << int(r.altitude);
    EXPECT_EQ(fx_.wram8(0x7E0002), 0x30);
    EXPECT_EQ(fx_.wram8(0x7E0003), 0x30);
  }
}

}  // namespace
