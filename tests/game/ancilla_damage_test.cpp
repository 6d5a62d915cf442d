// The entries that hand hits on a sprite to the damage chain: the ancilla hit
// with and without the flash refusal and with a known class (bow upgrade,
// class 15 on the ground only, the tink of a hit that does nothing), the
// medallion spell on every live sprite, and the sword stroke (shock of the
// player or throw-back and sword damage). Natively and against the
// interpreter running the same instructions; the damage chain runs as built,
// the projection and the player's damage are stand-ins.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/asm816.h"
#include "support/damage_chain_code.h"
#include "support/game_fixture.h"

int Sprite_AttemptZapDamage_M1X1(CpuState *cpu);
int Medallion_CheckSpriteDamage_M1X1(CpuState *cpu);
int Ancilla_CheckDamageToSprite_M0X0(CpuState *cpu);
int Ancilla_CheckDamageToSprite_M0X1(CpuState *cpu);
int Ancilla_CheckDamageToSprite_M1X0(CpuState *cpu);
int Ancilla_CheckDamageToSprite_M1X1(CpuState *cpu);
int Ancilla_CheckDamageToSprite_aggressive_M1X0(CpuState *cpu);
int Ancilla_CheckDamageToSprite_aggressive_M1X1(CpuState *cpu);
int Ancilla_CheckDamageToSprite_preset_M1X1(CpuState *cpu);
int Sprite_Func15_M1X1(CpuState *cpu);
int Sprite_CalculateSwordDamage_M1X1(CpuState *cpu);
int Sprite_ApplyCalculatedDamage_M1X0(CpuState *cpu);
int Sprite_ApplyCalculatedDamage_M1X1(CpuState *cpu);
int Sprite_GiveDamage_M1X1(CpuState *cpu);
int Sprite_Func18_M1X1(CpuState *cpu);
int bank_06_EE60_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x06EC02, {nullptr, nullptr, nullptr, Sprite_AttemptZapDamage_M1X1}, 0},
    {0x06EC5C, {nullptr, nullptr, nullptr, Medallion_CheckSpriteDamage_M1X1}, 0},
    {0x06ECB7,
     {Ancilla_CheckDamageToSprite_M0X0, Ancilla_CheckDamageToSprite_M0X1,
      Ancilla_CheckDamageToSprite_M1X0, Ancilla_CheckDamageToSprite_M1X1},
     0},
    {0x06ECBD,
     {nullptr, nullptr, Ancilla_CheckDamageToSprite_aggressive_M1X0,
      Ancilla_CheckDamageToSprite_aggressive_M1X1},
     0},
    {0x06ECE0, {nullptr, nullptr, nullptr, Ancilla_CheckDamageToSprite_preset_M1X1}, 0},
    {0x06ED25, {nullptr, nullptr, nullptr, Sprite_Func15_M1X1}, 0},
    {0x06ED3F, {nullptr, nullptr, nullptr, Sprite_CalculateSwordDamage_M1X1}, 0},
    {0x06ED89,
     {nullptr, nullptr, Sprite_ApplyCalculatedDamage_M1X0, Sprite_ApplyCalculatedDamage_M1X1},
     0},
    {0x06EDC5, {nullptr, nullptr, nullptr, Sprite_GiveDamage_M1X1}, 0},
    {0x06EDCB, {nullptr, nullptr, nullptr, Sprite_Func18_M1X1}, 0},
    {0x06EE60, {nullptr, nullptr, nullptr, bank_06_EE60_M1X1}, 0},
};

constexpr uint32_t kZap = 0x06EC02, kMedallion = 0x06EC5C, kPlain = 0x06ECB7,
                   kAggressive = 0x06ECBD, kPreset = 0x06ECE0;

// $06:EC02-$06:ED24; the class bytes at $06:EC7E are invented: ancilla type 0
// class 0, 1 class 7, 2 class 6, 3 class 15, 4 class 1, 5 class 9, others 2.
const char kEntries[] = R"(
zap:        LDA $0E20,X
            CMP #$7A
            BEQ shock
            CMP #$0D
            BNE zj_test
            LDA $7EF359
            CMP #$04
            BCC shock
zj_test:    CMP #$23
            BEQ zapjelly
            CMP #$24
            BNE hit
zapjelly:   LDA $0DF0,X
            BEQ hit
shock:      LDA $0DD0,X
            CMP #$09
            BNE hit
            LDA $031F
            BNE zap_done
            LDA #$40
            STA $0E00,X
            STA $0360
            JSR $F3DB
zap_done:   RTS
hit:        LDA #$50
            LDY $3C
            CPY #$09
            BMI project
            LDA #$40
project:    JSR $E991
            LDA $00
            EOR #$FF
            INC A
            STA $0F30,X
            LDA $01
            EOR #$FF
            INC A
            STA $0F40,X
            JSL $06ED3F
            RTS
medallion:  LDA $0C4A,X
            STA $0FB5
            LDX #$0F
m_slot:     LDA $0DD0,X
            CMP #$09
            BCC m_next
            LDA $0BA0,X
            ORA $0F00,X
            BNE m_next
            LDA $0FB5
            JSL $06ECBD
m_next:     DEX
            BPL m_slot
            RTL
classes:    .db $00,$07,$06,$0F,$01,$09,$02,$02,$02,$02,$02,$02,$02,$02,$02,$02
            .db $02,$02,$02,$02,$02,$02,$02,$02,$02,$02,$02,$02,$02,$02,$02,$02
            .db $02,$02,$02,$02,$02,$02,$02,$02,$02,$02,$02,$02,$02,$02,$02,$02
            .db $02,$02,$02,$02,$02,$02,$02,$02,$02
plain:      LDY $0EF0,X
            BPL aggressive
            RTL
aggressive: PHX
            TAX
            LDA $06EC7E,X
            PLX
            CMP #$06
            BNE preset
            LDA $7EF340
            CMP #$03
            LDA #$06
            BCC preset
            LDA $0E20,X
            CMP #$D7
            BNE class9
            LDA #$20
            STA $0F10,X
class9:     LDA #$09
preset:     CMP #$0F
            BNE by_class
            LDY $0F70,X
            BEQ by_class
            RTL
by_class:   CMP #$00
            BEQ tinkable
            CMP #$07
            BNE $ED25
tinkable:   JSL $06ED25
            LDA $0CE2,X
            BNE p_done
            LDA $0FAC
            BNE p_done
            LDA #$05
            STA $0FAC
            LDY $0FB6
            LDA $0C04,Y
            ADC #$04
            STA $0FAD
            LDA $0BFA,Y
            STA $0FAE
            LDA $EE
            STA $0B68
            STZ $012E
            LDA #$05
            JSL $0DBB7C
p_done:     RTL
)";

constexpr uint8_t kSlot = 5;
constexpr uint32_t k = 0x7E0000 + kSlot;  // slot-table base offset

// A sprite of type $30 in slot 5 hit by ancilla slot 2 at (x $40, y $50).
struct Hit {
  uint8_t a = 0x04;  // ancilla type, or class for the preset entry
  uint8_t type = 0x30, state = 0x09, flash = 0x00, z = 0x00, immune = 0x00;
  uint8_t pending = 0x00, tile_hitbox = 0x00, bow = 0x00, tink = 0x00;
  // Sword stroke.
  uint8_t sword = 0x02, timer = 0x00, hurt = 0x00, charge = 0x00;
};

void put_hit(GameFixture &f, const Hit &h) {
  f.wram8(k + 0x0E20, h.type);
  f.wram8(k + 0x0DD0, h.state);
  f.wram8(k + 0x0EF0, h.flash);
  f.wram8(k + 0x0EF0 + 1, 0x00);
  f.wram8(k + 0x0F70, h.z);
  f.wram8(k + 0x0E60, h.immune);
  f.wram8(k + 0x0CE2, h.pending);
  f.wram8(k + 0x0B6B, h.tile_hitbox);
  f.wram8(k + 0x0BE0, 0x00);
  f.wram8(k + 0x0DB0, 0x00);
  f.wram8(k + 0x0DF0, h.timer);
  f.wram8(k + 0x0E00, 0x00);
  f.wram8(k + 0x0F10, 0x00);
  f.wram8(k + 0x0F30, 0x11);
  f.wram8(k + 0x0F40, 0x22);
  for (uint32_t c = 0; c < 16; c++) f.wram8(0x7F6000 + h.type * 16 + c, 0x00);  // subclass 0
  f.wram8(0x7EF340, h.bow);
  f.wram8(0x7EF359, h.sword);
  f.wram8(0x7E031F, h.hurt);
  f.wram8(0x7E003C, h.charge);
  f.wram8(0x7E0301, 0x00);
  f.wram8(0x7E0372, 0x00);
  f.wram8(0x7E0360, 0x00);
  f.wram8(0x7E0047, 0x00);
  f.wram8(0x7E0CF2, 0xEE);  // damage class: untouched unless the chain runs
  f.wram8(0x7E0FB6, 0x02);
  f.wram8(0x7E0C04 + 2, 0x40);
  f.wram8(0x7E0BFA + 2, 0x50);
  f.wram8(0x7E00EE, 0x01);
  f.wram8(0x7E0FAC, h.tink);
  f.wram8(0x7E0FAD, 0x00);
  f.wram8(0x7E012E, 0x33);
  f.wram8(0x7E012F, 0x00);
  f.wram8(0x7E1E20, 0x00);
  f.wram8(0x7E1F41, 0x00);
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.cpu().A = h.a;
  f.cpu().Y = 0x77;
}

class AncillaDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    Asm816 a(kZap);
    ASSERT_TRUE(a.assemble(kEntries) && a.finish()) << a.error();
    ASSERT_EQ(a.label("medallion"), kMedallion);
    ASSERT_EQ(a.label("classes"), 0x06EC7Eu);
    ASSERT_EQ(a.label("plain"), kPlain);
    ASSERT_EQ(a.label("aggressive"), kAggressive);
    ASSERT_EQ(a.label("preset"), kPreset);
    ASSERT_EQ(a.pc(), 0x06ED25u);
    fx_.code(kZap, kEntries);
    put_damage_chain(fx_);
    fx_.rom().put_bytes(0x0DB8F1, {0x00});  // class 0 subclass 0: harmless
    fx_.code(0x06E991, "STA $00\nLSR A\nSTA $01\nRTS");  // projection: (A, A / 2)
    fx_.code(0x06F3DB, "INC $1E20\nRTS");                // the player's damage
    restart();
  }
  void restart() { fx_.start(kRows, sizeof kRows / sizeof kRows[0]); }
  // The sword stroke is a near routine, the others are called long.
  static GameFixture::Via via(uint32_t entry) {
    return entry == kZap ? GameFixture::Via::Jsr : GameFixture::Via::Jsl;
  }
  void run(uint32_t entry, const Hit &h, GameWidth w = kM1X1) {
    restart();
    fx_.set_width(w);
    put_hit(fx_, h);
    fx_.call(entry, w, via(entry));
  }
  void compare(uint32_t entry, const Hit &h, GameWidth w = kM1X1) {
    const auto set_up = [&h, w](GameFixture &f) {
      f.set_width(w);
      put_hit(f, h);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(entry, w, set_up, via(entry)), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
  GameFixture fx_;
};

TEST_F(AncillaDamage, ClassByEntryFlashBowAndHeight) {
  struct Case {
    uint32_t entry;
    Hit hit;
    int cls;  // damage class handed to the chain, -1 when refused
    uint8_t timer_0f10, y;
  } cases[] = {
      // The plain entry refuses a sprite in a long flash, not a short one.
      {kPlain, {.a = 0x04, .flash = 0x9D}, -1, 0x00, 0x9D},
      {kPlain, {.a = 0x04, .flash = 0x35}, 0x01, 0x00, 0},
      {kAggressive, {.a = 0x04, .flash = 0x9D}, 0x01, 0x00, 0},
      // Class 6 turns 9 with a bow of level 3; a type-$D7 sprite gets $0F10.
      {kPlain, {.a = 0x02, .bow = 0x02}, 0x06, 0x00, 0},
      {kPlain, {.a = 0x02, .bow = 0x03}, 0x09, 0x00, 0},
      {kAggressive, {.a = 0x02, .type = 0xD7, .bow = 0x03}, 0x09, 0x20, 0},
      {kAggressive, {.a = 0x05, .type = 0xD7, .bow = 0x03}, 0x09, 0x00, 0},
      // Class 15 only on the ground.
      {kPlain, {.a = 0x03, .z = 0x04}, -1, 0x00, 0x04},
      {kPlain, {.a = 0x03}, 0x0F, 0x00, 0},
      {kPreset, {.a = 0x0F, .z = 0x01}, -1, 0x00, 0x01},
      {kPreset, {.a = 0x0A}, 0x0A, 0x00, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "entry " << c.entry << " a " << int(c.hit.a));
    run(c.entry, c.hit);
    EXPECT_EQ(fx_.wram8(0x7E0CF2), c.cls < 0 ? 0xEE : c.cls);
    EXPECT_EQ(fx_.wram8(k + 0x0F10), c.timer_0f10);
    if (c.cls < 0) {
      EXPECT_EQ(fx_.cpu().Y & 0xFF, c.y);
    }
  }
}

TEST_F(AncillaDamage, HitThatDoesNothingPlacesATink) {
  struct Case {
    Hit hit;
    bool tink;
    uint8_t tink_x, pending_after;
  } cases[] = {
      // Immune sprite, nothing pending: tink at the ancilla, sound 5.
      {{.a = 0x00, .immune = 0x40}, true, 0x44, 0x00},
      {{.a = 0x07, .immune = 0x40}, true, 0x44, 0x00},
      // A tink still running, or damage still pending: nothing.
      {{.a = 0x07, .immune = 0x40, .tink = 0x03}, false, 0x00, 0x00},
      {{.a = 0x00, .immune = 0x40, .pending = 0x05}, false, 0x00, 0x05},
      // A harmless class-0 value clears damage pending from before...
      {{.a = 0x00, .pending = 0x07}, true, 0x44, 0x00},
      // ...unless bit 2 of $0B6B keeps it; with nothing pending the chain
      // returns with the carry set (type $30 >= $18), one more pixel.
      {{.a = 0x00, .pending = 0x07, .tile_hitbox = 0x04}, false, 0x00, 0x07},
      {{.a = 0x00, .tile_hitbox = 0x04}, true, 0x45, 0x00},
      // A class-7 hit that does damage: no tink.
      {{.a = 0x07}, false, 0x00, 0xB9},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << int(c.hit.a) << " pending " << int(c.hit.pending)
                                    << " tink " << int(c.hit.tink));
    run(kPreset, c.hit);
    EXPECT_EQ(fx_.wram8(k + 0x0CE2), c.pending_after);
    if (c.tink) {
      EXPECT_EQ(fx_.wram8(0x7E0FAC), 0x05);
      EXPECT_EQ(fx_.wram8(0x7E0FAD), c.tink_x);
      EXPECT_EQ(fx_.wram8(0x7E0FAE), 0x50);
      EXPECT_EQ(fx_.wram8(0x7E0B68), 0x01);
      EXPECT_EQ(fx_.wram8(0x7E012E), 0x00);
      EXPECT_EQ(fx_.wram8(0x7E1F41), 0x05);
    } else {
      EXPECT_EQ(fx_.wram8(0x7E0FAC), c.hit.tink);
      EXPECT_EQ(fx_.wram8(0x7E0FAD), 0x00);
      EXPECT_EQ(fx_.wram8(0x7E012E), 0x33);
      EXPECT_EQ(fx_.wram8(0x7E1F41), 0x00);
    }
  }
}

TEST_F(AncillaDamage, MedallionHitsEveryLiveSpriteThatTakesProjectiles) {
  const auto set_up = [](GameFixture &f) {
    Hit h;
    put_hit(f, h);
    for (uint32_t s = 0; s < 16; s++) {
      f.wram8(0x7E0DD0 + s, 0x00);
      f.wram8(0x7E0E20 + s, 0x30);
      f.wram8(0x7E0EA0 + s, 0x00);
      f.wram8(0x7E0BA0 + s, 0x00);
      f.wram8(0x7E0F00 + s, 0x00);
      f.wram8(0x7E0E60 + s, 0x00);
      f.wram8(0x7E0CE2 + s, 0x00);
    }
    f.wram_bytes(0x7E0DD0, {0x09, 0x08, 0x0B, 0x09, 0x09, 0x09});
    f.wram8(0x7E0BA0 + 3, 0x01);  // ignores projectiles
    f.wram8(0x7E0F00 + 4, 0x01);  // paused
    f.wram8(0x7E0EF0 + 5, 0x9D);  // in a long flash: hit all the same
    f.wram8(0x7E0C4A + 3, 0x04);  // the spell ancilla's type: class 1
    f.cpu().X = 3;
  };
  restart();
  fx_.set_width(kM1X1);
  set_up(fx_);
  fx_.call(kMedallion, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.cpu().X & 0xFF, 0xFF);
  EXPECT_EQ(fx_.wram8(0x7E0FB5), 0x04);
  const uint8_t recoil[16] = {0x0F, 0, 0x0F, 0, 0, 0x0F};  // set by the chain for each hit
  for (uint32_t s = 0; s < 16; s++) EXPECT_EQ(fx_.wram8(0x7E0EA0 + s), recoil[s]) << "slot " << s;
  EXPECT_EQ(fx_.compare_with_interpreter(kMedallion, kM1X1, set_up, GameFixture::Via::Jsl), "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

TEST_F(AncillaDamage, SwordStrokeShocksOrThrowsBack) {
  enum Outcome { Shock, Nothing, Hit50, Hit40 };
  struct Case {
    Hit hit;
    Outcome outcome;
  } cases[] = {
      {{.type = 0x7A}, Shock},
      {{.type = 0x7A, .hurt = 0x05}, Nothing},
      {{.type = 0x7A, .state = 0x07}, Hit50},
      {{.type = 0x0D, .sword = 0x03}, Shock},
      {{.type = 0x0D, .sword = 0x04}, Hit50},
      {{.type = 0x23, .timer = 0x05}, Shock},
      {{.type = 0x23}, Hit50},
      {{.type = 0x24, .timer = 0x01}, Shock},
      // Throw-back speed by the charge: $40 for 9 to $88.
      {{.charge = 0x08}, Hit50},
      {{.charge = 0x09}, Hit40},
      {{.charge = 0x88}, Hit40},
      {{.charge = 0x89}, Hit50},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "type " << int(c.hit.type) << " charge "
                                    << int(c.hit.charge));
    run(kZap, c.hit);
    const bool shock = c.outcome == Shock, hit = c.outcome == Hit50 || c.outcome == Hit40;
    EXPECT_EQ(fx_.wram8(k + 0x0E00), shock ? 0x40 : 0x00);
    EXPECT_EQ(fx_.wram8(0x7E0360), shock ? 0x40 : 0x00);
    EXPECT_EQ(fx_.wram8(0x7E1E20), shock ? 1 : 0);
    const uint8_t speed = c.outcome == Hit40 ? 0x40 : 0x50;
    EXPECT_EQ(fx_.wram8(k + 0x0F30), hit ? uint8_t(-speed) : 0x11);
    EXPECT_EQ(fx_.wram8(k + 0x0F40), hit ? uint8_t(-(speed / 2)) : 0x22);
    EXPECT_EQ(fx_.wram8(0x7E0047), hit ? 0x10 : 0x00);  // the sword damage ran
  }
}

TEST_F(AncillaDamage, MatchesTheInterpreter) {
  const Hit ancilla[] = {
      {.a = 0x04, .flash = 0x9D},
      {.a = 0x04, .flash = 0x20},
      {.a = 0x02, .type = 0xD7, .bow = 0x03},
      {.a = 0x03, .z = 0x02},
      {.a = 0x00, .immune = 0x40},
      {.a = 0x00, .tile_hitbox = 0x04},
      {.a = 0x01, .pending = 0x07},
  };
  for (const Hit &h : ancilla) {
    SCOPED_TRACE(testing::Message() << "ancilla type " << int(h.a));
    compare(kPlain, h);
    compare(kAggressive, h);
  }
  for (uint8_t cls : {0x00, 0x07, 0x0F, 0x03}) {
    Hit h{.a = cls, .z = uint8_t(cls == 0x0F ? 1 : 0), .immune = 0x40};
    compare(kPreset, h);
  }
  const Hit strokes[] = {
      {.type = 0x7A}, {.type = 0x7A, .hurt = 1}, {.type = 0x0D, .sword = 0x04},
      {.type = 0x23, .timer = 0x02}, {.charge = 0x09}, {.charge = 0x89},
  };
  for (const Hit &h : strokes) {
    SCOPED_TRACE(testing::Message() << "type " << int(h.type));
    compare(kZap, h);
  }
}

TEST_F(AncillaDamage, SixteenBitIndexTestsTheNextSlotsTimer) {
  // LDY with 16-bit index registers reads this slot's timer and the next
  // slot's: the high byte decides.
  Hit refused{.a = 0x03, .flash = 0x00, .z = 0x02};
  restart();
  fx_.set_width(kM1X0);
  put_hit(fx_, refused);
  fx_.wram8(k + 0x0EF1, 0x80);
  fx_.call(kPlain, kM1X0, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.cpu().Y, 0x8000);
  EXPECT_EQ(fx_.wram8(0x7E0CF2), 0xEE);

  // A long flash of this slot alone does not refuse: class 15 in the air then
  // ends the hit with Y = the height.
  Hit passes{.a = 0x03, .flash = 0x9D, .z = 0x02};
  run(kPlain, passes, kM1X0);
  EXPECT_EQ(fx_.cpu().Y, 0x0002);
  for (GameWidth w : {kM1X0, kM0X1, kM0X0}) {
    const auto set_up = [w](GameFixture &f) {
      f.set_width(w);
      put_hit(f, Hit{.a = 0x03, .flash = 0x9D, .z = 0x02});
      f.wram8(k + 0x0EF1, 0x80);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kPlain, w, set_up, GameFixture::Via::Jsl), "") << int(w);
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << int(w);
  }
  const auto aggressive = [](GameFixture &f) {
    f.set_width(kM1X0);
    put_hit(f, Hit{.a = 0x03, .z = 0x02});
  };
  EXPECT_EQ(fx_.compare_with_interpreter(kAggressive, kM1X0, aggressive, GameFixture::Via::Jsl), "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

}  // namespace
