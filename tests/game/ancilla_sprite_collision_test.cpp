// Ancilla against sprites: the ancilla's hit box, the scan over sprite slots
// with its filters, and the reactions (arrow bounce, front shield, grab,
// damage, the hit exit that ends the scan); natively and against the
// interpreter running the same instructions, with stand-in sprite-engine
// routines.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int Ancilla_CheckSpriteCollision_M1X1(CpuState *cpu);
int bank_08_8DA2_M1X1(CpuState *cpu);
int Ancilla_CheckSpriteCollision_Single_M1X1(CpuState *cpu);
int bank_08_8DD8_M1X1(CpuState *cpu);
int bank_08_8DEE_M1X1(CpuState *cpu);
int Ancilla_SetupHitBox_M1X0(CpuState *cpu);
int Ancilla_SetupHitBox_M1X1(CpuState *cpu);
int bank_08_8AB9_M1X0(CpuState *cpu);
int bank_08_8AB9_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kScan = 0x088D68, kLong = 0x088DA2, kSingle = 0x088DAE, kBounce = 0x088DD8,
                   kReaction = 0x088DEE, kHitBox = 0x088EAD, kHitTail = 0x088AB9;

const DispatchEntry kRows[] = {
    {kHitTail, {nullptr, nullptr, bank_08_8AB9_M1X0, bank_08_8AB9_M1X1}, 0},
    {kScan, {nullptr, nullptr, nullptr, Ancilla_CheckSpriteCollision_M1X1}, 0},
    {kLong, {nullptr, nullptr, nullptr, bank_08_8DA2_M1X1}, 0},
    {kSingle, {nullptr, nullptr, nullptr, Ancilla_CheckSpriteCollision_Single_M1X1}, 0},
    {kBounce, {nullptr, nullptr, nullptr, bank_08_8DD8_M1X1}, 0},
    {kReaction, {nullptr, nullptr, nullptr, bank_08_8DEE_M1X1}, 0},
    {kHitBox, {nullptr, nullptr, Ancilla_SetupHitBox_M1X0, Ancilla_SetupHitBox_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $08:8D68-$08:8EE9 with invented tables.
const char kCode[] =
    "LDY #$0F\n"
    "slot: LDA $0C4A,X\nCMP #$09\nBEQ active\nCMP #$1F\nBEQ active\n"
    "TYA\nEOR $1A\nAND #$03\nORA $0F00,Y\nBNE next\n"
    "active: LDA $0DD0,Y\nCMP #$09\nBCC next\nLDA $0CAA,Y\nAND #$02\nBNE floor\n"
    "LDA $0280,X\nBNE next\n"
    "floor: LDA $0C7C,X\nCMP $0F20,Y\nBNE next\nJSR $8DAE\n"
    "next: DEY\nBPL slot\nCLC\nRTS\n"
    "PHB\nPHK\nPLB\nJSR $8D68\nPLB\nRTL\n"
    ".db $02,$03,$00,$01\n"
    "JSR $8EAD\nPHY\nPHX\nTYX\nJSL $0683EA\nPLX\nPLY\nJSL $0683E6\nBCS overlap\nJMP miss\n"
    "overlap: LDA $0B6B,Y\nAND #$08\nBEQ reaction\nLDA $0C4A,X\nCMP #$09\nBNE reaction\n"
    "LDA $0E20,Y\nCMP #$1B\nBEQ arrowsprite\n"
    "bounce: JSL $1D8040\nCLC\nRTS\n"
    "arrowsprite: LDA $7EF340\nCMP #$03\nBCC plain\nJSR $8DEE\nCLC\nRTS\n"
    "plain: JSR $8DD8\n"
    "reaction: LDA $0CAA,Y\nAND #$10\nBEQ grabbers\n"
    "LDA $0C72,X\nAND #$03\nSTA $0C72,X\nPHY\nLDA $0DE0,Y\nTAY\nLDA $8DAA,Y\nPLY\nCMP $0C72,X\nBEQ hit\n"
    "grabbers: LDA $0C4A,X\nCMP #$05\nBEQ grabber\nCMP #$1F\nBNE damage\n"
    "LDA $0E20,Y\nCMP #$8D\nBEQ grab\n"
    "grabber: LDA $0EF0,Y\nBNE hit\nLDA $0CAA,Y\nAND #$02\nBEQ damage\n"
    "grab: TXA\nINC A\nSTA $0DA0,Y\nBRA record\n"
    "damage: LDA $0BA0,Y\nBNE miss\nLDA $0E20,Y\nCMP #$92\nBNE recoil\nLDA $0DB0,Y\nCMP #$03\nBCC hit\n"
    "recoil: PHX\nLDA $0C72,X\nAND #$03\nTAX\nLDA $8E75,X\nSTA $0F40,Y\nLDA $8E79,X\nSTA $0F30,Y\nPLX\n"
    "PHX\nLDA $0C4A,X\nSTX $0FB6\nTYX\nPHY\nJSL $06ECB7\nPLY\nPLX\n"
    "record: LDA $0C4A,X\nSTA $0BB0,Y\n"
    "hit: PLA\nPLA\nJSR $8AB9\nSEC\nRTS\n"
    "miss: CLC\nRTS\n"
    ".db $10,$20,$F0,$E0,$01,$02,$03,$04\n"
    ".db $00,$04,$08,$0C,$10,$14,$18,$1C,$20,$24,$28,$2C\n"
    ".db $08,$08,$08,$08,$10,$10,$10,$10,$06,$06,$06,$06\n"
    ".db $01,$05,$09,$0D,$11,$15,$19,$1D,$21,$25,$29,$2D\n"
    ".db $08,$08,$08,$08,$10,$10,$10,$10,$07,$07,$07,$07\n"
    "STZ $09\nPHY\nLDY $0C72,X\nLDA $0C4A,X\nCMP #$0C\nBNE box\nDEC $09\nTYA\nORA #$08\nTAY\n"
    "box: CLC\nLDA $0C04,X\nADC $8E7D,Y\nSTA $00\nLDA $0C18,X\nADC $09\nSTA $08\n"
    "CLC\nLDA $0BFA,X\nADC $8E95,Y\nSTA $01\nLDA $0C0E,X\nADC $09\nSTA $09\n"
    "LDA $8E89,Y\nSTA $02\nLDA $8EA1,Y\nSTA $03\nPLY\nRTS\n";

// Stand-ins (interpreted on both sides). Sprite box: position of sprite X,
// size 16. Overlap: carry = the sprite's $0F10 bit 0 (the test decides). Damage:
// marks $0E50 of sprite X with the ancilla type in A. Deflected arrow: frees
// ancilla slot X.
const char kSpriteBox[] =
    "LDA $0D10,X\nSTA $04\nLDA $0D30,X\nSTA $0A\nLDA $0D00,X\nSTA $05\nLDA $0D20,X\nSTA $0B\n"
    "LDA #$10\nSTA $06\nSTA $07\nRTL\n";
const char kOverlap[] = "PHX\nTYX\nLDA $0F10,X\nLSR A\nPLX\nRTL\n";
const char kDamage[] = "STA $0E50,X\nRTL\n";
const char kDeflect[] = "STZ $0C4A,X\nRTL\n";
const char kHitTailCode[] = "LDA #$03\nSTA $0FDC\nRTS\n";

class AncillaSpriteCollision : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x088D68, kCode);
    fx_.code(0x088AB9, kHitTailCode);
    fx_.code(0x0683EA, kSpriteBox);
    fx_.code(0x0683E6, kOverlap);
    fx_.code(0x06ECB7, kDamage);
    fx_.code(0x1D8040, kDeflect);
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(AncillaSpriteCollision, LayoutMeetsTheFixedAddresses) {
  Asm816 a(0x088D68);
  ASSERT_TRUE(a.assemble(kCode) && a.finish()) << a.error();
  const std::pair<const char *, uint32_t> labels[] = {
      {"slot", 0x088D6A},     {"next", 0x088D9D},    {"overlap", 0x088DC3},
      {"bounce", 0x088DD8},   {"arrowsprite", 0x088DDE}, {"plain", 0x088DEB},
      {"reaction", 0x088DEE}, {"grabbers", 0x088E0B}, {"grab", 0x088E29},
      {"damage", 0x088E30},   {"record", 0x088E66},  {"hit", 0x088E6C},
      {"miss", 0x088E73},     {"box", 0x088EC0}};
  for (const auto &[name, addr] : labels) EXPECT_EQ(a.label(name), addr) << name;
  EXPECT_EQ(a.pc(), 0x088EECu);
}

// Ancilla slot 3 of `type`; sprites `hit` (overlapping) among slots 0-15.
struct Scene {
  uint8_t type = 0x02, direction = 1, frame = 0, bow = 0, flag = 0;
  std::vector<uint8_t> overlapping;
  uint8_t paused = 0xFF, low_state = 0xFF, other_floor = 0xFF;
  uint8_t shield = 0xFF, facing = 0, grabbable = 0xFF, ignores = 0xFF, bouncer = 0xFF;
  uint8_t sprite_type = 0x40, damage_timer = 0, aux_db0 = 0;
};
void set_scene(GameFixture &f, const Scene &s) {
  f.cpu().DB = 0x08;
  f.cpu().X = 3;
  f.wram8(0x7E0C4A + 3, s.type);
  f.wram8(0x7E0C72 + 3, s.direction);
  f.wram8(0x7E0C04 + 3, 0x40);
  f.wram8(0x7E0BFA + 3, 0x60);
  f.wram8(0x7E0280 + 3, s.flag);
  f.wram8(0x7E001A, s.frame);
  f.wram8(0x7EF340, s.bow);
  for (uint8_t y = 0; y < 16; ++y) {
    f.wram8(0x7E0DD0 + y, y == s.low_state ? 0x08 : 0x09);
    f.wram8(0x7E0F00 + y, y == s.paused ? 1 : 0);
    f.wram8(0x7E0F20 + y, y == s.other_floor ? 1 : 0);
    f.wram8(0x7E0D10 + y, uint8_t(0x30 + y));
    f.wram8(0x7E0D00 + y, uint8_t(0x50 + y));
    f.wram8(0x7E0CAA + y, uint8_t((y == s.shield ? 0x10 : 0) | (y == s.grabbable ? 0x02 : 0)));
    f.wram8(0x7E0DE0 + y, s.facing);
    f.wram8(0x7E0BA0 + y, y == s.ignores ? 1 : 0);
    f.wram8(0x7E0B6B + y, y == s.bouncer ? 0x08 : 0);
    f.wram8(0x7E0E20 + y, s.sprite_type);
    f.wram8(0x7E0EF0 + y, s.damage_timer);
    f.wram8(0x7E0DB0 + y, s.aux_db0);
  }
  for (uint8_t y : s.overlapping) f.wram8(0x7E0F10 + y, 1);
}

TEST_F(AncillaSpriteCollision, ScanFindsTheHighestReachableSprite) {
  struct Case {
    const char *what;
    Scene scene;
    uint8_t carry, y;
  };
  Scene two;
  two.type = 0x09;
  two.overlapping = {4, 9};
  Scene phase;  // fire-rod shot: slot 5 only on frames where (5 ^ frame) & 3 == 0
  phase.overlapping = {5};
  phase.frame = 0x01;
  Scene phase_miss = phase;
  phase_miss.frame = 0x02;
  Scene paused = phase;
  paused.paused = 5;
  Scene low = phase;
  low.low_state = 5;
  Scene floor = phase;
  floor.other_floor = 5;
  Scene flagged = phase;
  flagged.flag = 1;
  Scene flagged_reach = flagged;
  flagged_reach.grabbable = 5;
  Scene ignores = phase;
  ignores.ignores = 5;
  const Case cases[] = {
      {"two overlaps: the higher slot", two, 1, 9},
      {"the slot's frame", phase, 1, 5},
      {"another frame", phase_miss, 0, 0xFF},
      {"paused", paused, 0, 0xFF},
      {"state 8", low, 0, 0xFF},
      {"other floor", floor, 0, 0xFF},
      {"flag set, bit 1 clear", flagged, 0, 0xFF},
      {"flag set, bit 1 set", flagged_reach, 1, 5},
      {"ignores projectiles", ignores, 0, 0xFF},
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    set_scene(fx_, c.scene);
    fx_.call(kScan, kM1X1);
    EXPECT_EQ(fx_.cpu().c, c.carry) << c.what;
    EXPECT_EQ(fx_.cpu().Y, c.y) << c.what;
    EXPECT_EQ(fx_.cpu().X, 3) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E0FDC), c.carry ? 3 : 0) << c.what;
  }
}

TEST_F(AncillaSpriteCollision, ReactionsMatchTheInterpreter) {
  std::vector<Scene> scenes;
  Scene damage;
  damage.overlapping = {5};
  damage.frame = 1;
  scenes.push_back(damage);
  Scene shield = damage;
  shield.shield = 5;
  shield.facing = 2;  // table $8DAA[2] = 0: meets direction 0 ...
  shield.direction = 4;  // ... and 4 & 3 = 0
  scenes.push_back(shield);
  Scene shield_side = shield;
  shield_side.direction = 5;
  scenes.push_back(shield_side);
  Scene boomerang = damage;
  boomerang.type = 0x05;
  boomerang.grabbable = 5;
  scenes.push_back(boomerang);
  Scene boomerang_timer = boomerang;
  boomerang_timer.damage_timer = 3;
  scenes.push_back(boomerang_timer);
  Scene grapple = damage;
  grapple.type = 0x1F;
  grapple.sprite_type = 0x8D;
  grapple.damage_timer = 3;
  scenes.push_back(grapple);
  Scene king = damage;
  king.sprite_type = 0x92;
  king.aux_db0 = 2;
  scenes.push_back(king);
  Scene king_open = king;
  king_open.aux_db0 = 3;
  scenes.push_back(king_open);
  Scene arrow = damage;
  arrow.type = 0x09;
  arrow.bouncer = 5;
  arrow.overlapping = {5, 2};
  scenes.push_back(arrow);
  Scene arrow_sprite = arrow;
  arrow_sprite.sprite_type = 0x1B;
  scenes.push_back(arrow_sprite);
  Scene silver = arrow_sprite;
  silver.bow = 3;
  scenes.push_back(silver);
  Scene beam = damage;
  beam.type = 0x0C;
  beam.direction = 2;
  scenes.push_back(beam);
  for (const Scene &s : scenes) {
    for (uint32_t entry : {kScan, kLong}) {
      const auto set_up = [&s](GameFixture &f) { set_scene(f, s); };
      const auto via = entry == kLong ? GameFixture::Via::Jsl : GameFixture::Via::Jsr;
      EXPECT_EQ(fx_.compare_with_interpreter(entry, kM1X1, set_up, via), "")
          << int(s.type) << " " << int(s.sprite_type);
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << int(s.type);
    }
  }
}

TEST_F(AncillaSpriteCollision, GrabRecordsTheAncilla) {
  Scene boomerang;
  boomerang.type = 0x05;
  boomerang.grabbable = 5;
  boomerang.overlapping = {5};
  boomerang.frame = 1;  // slot 5's turn
  set_scene(fx_, boomerang);
  fx_.call(kScan, kM1X1);
  EXPECT_EQ(fx_.cpu().c, 1);
  EXPECT_EQ(fx_.wram8(0x7E0DA0 + 5), 4);
  EXPECT_EQ(fx_.wram8(0x7E0BB0 + 5), 0x05);
  EXPECT_EQ(fx_.wram8(0x7E0E50 + 5), 0x00);  // no damage
}

TEST_F(AncillaSpriteCollision, HitBoxRowsAndTheSwordBeam) {
  for (GameWidth w : {kM1X1, kM1X0}) {
    for (uint8_t type : {0x02, 0x0C}) {
      const auto set_up = [type](GameFixture &f) {
        f.cpu().DB = 0x08;
        f.cpu().X = 2;
        f.cpu().Y = 0x07;
        f.cpu().A = 0x0000;
        f.wram8(0x7E0C4A + 2, type);
        f.wram8(0x7E0C72 + 2, 3);
        f.wram8(0x7E0C72 + 3, 0);
        f.wram8(0x7E0C04 + 2, 0xF8);
        f.wram8(0x7E0C18 + 2, 0x01);
        f.wram8(0x7E0BFA + 2, 0x10);
        f.wram8(0x7E0C0E + 2, 0x02);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kHitBox, w, set_up), "") << w << int(type);
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << w << int(type);
    }
  }
  // The sword beam's row 3 | 8 = 11: X offset $2C, Y offset $2D, high bytes $FF.
  fx_.start(kRows, kRowCount);
  fx_.cpu().DB = 0x08;
  fx_.cpu().X = 2;
  fx_.wram8(0x7E0C4A + 2, 0x0C);
  fx_.wram8(0x7E0C72 + 2, 3);
  fx_.wram8(0x7E0C04 + 2, 0xF8);
  fx_.wram8(0x7E0C18 + 2, 0x01);
  fx_.wram8(0x7E0BFA + 2, 0x10);
  fx_.wram8(0x7E0C0E + 2, 0x02);
  fx_.call(kHitBox, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0000), 0x24);
  EXPECT_EQ(fx_.wram8(0x7E0008), 0x01);  // $01 + $FF + carry
  EXPECT_EQ(fx_.wram8(0x7E0001), 0x3D);
  EXPECT_EQ(fx_.wram8(0x7E0009), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E0002), 0x06);
  EXPECT_EQ(fx_.wram8(0x7E0003), 0x07);
}

}  // namespace
