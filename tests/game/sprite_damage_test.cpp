// The damage chain of the sprites: the sword and class-based entries, the
// table lookup, and the recording of a damage value or code (transmutations,
// freeze codes, the arrow's breaking, hit sound and recoil time). Natively and
// against the interpreter running the same instructions; the property loader,
// the poof, the sound and pan routines, the breaking state and the weapon tink
// are stand-ins that leave a trace in work RAM.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/asm816.h"
#include "support/damage_chain_code.h"
#include "support/game_fixture.h"

int Sprite_Func15_M1X1(CpuState *cpu);
int Sprite_CalculateSwordDamage_M1X1(CpuState *cpu);
int Sprite_ApplyCalculatedDamage_M1X0(CpuState *cpu);
int Sprite_ApplyCalculatedDamage_M1X1(CpuState *cpu);
int Sprite_GiveDamage_M1X1(CpuState *cpu);
int Sprite_Func18_M1X1(CpuState *cpu);
int bank_06_EE60_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x06ED25, {nullptr, nullptr, nullptr, Sprite_Func15_M1X1}, 0},
    {0x06ED3F, {nullptr, nullptr, nullptr, Sprite_CalculateSwordDamage_M1X1}, 0},
    {0x06ED89,
     {nullptr, nullptr, Sprite_ApplyCalculatedDamage_M1X0, Sprite_ApplyCalculatedDamage_M1X1},
     0},
    {0x06EDC5, {nullptr, nullptr, nullptr, Sprite_GiveDamage_M1X1}, 0},
    {0x06EDCB, {nullptr, nullptr, nullptr, Sprite_Func18_M1X1}, 0},
    {0x06EE60, {nullptr, nullptr, nullptr, bank_06_EE60_M1X1}, 0},
};

constexpr uint8_t kSlot = 5;

const char *const kChain = kDamageChainCode;

void build(GameFixture &fx) {
  put_damage_chain(fx);
  fx.start(kRows, sizeof kRows / sizeof kRows[0]);
}

struct Sprite {
  uint8_t type = 0x30, pending = 0, state = 0x09, hitbox = 0, flags = 0, aux = 0, props = 0;
};

void put_sprite(GameFixture &f, const Sprite &s) {
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.wram8(0x7E0E20 + kSlot, s.type);
  f.wram8(0x7E0CE2 + kSlot, s.pending);
  f.wram8(0x7E0DD0 + kSlot, s.state);
  f.wram8(0x7E0B6B + kSlot, s.hitbox);
  f.wram8(0x7E0BE0 + kSlot, s.flags);
  f.wram8(0x7E0DB0 + kSlot, s.aux);
  f.wram8(0x7E0E60 + kSlot, s.props);
  f.wram8(0x7E0EF0 + kSlot, 0x55);
  f.wram8(0x7E0EA0 + kSlot, 0x66);
  f.wram8(0x7E02E3, 0x07);
  f.wram8(0x7E012F, 0x00);
}

// Sprite_GiveDamage with a ready value: pending damage, flash time, hit sound
// and recoil time, or the no-effect ending.
TEST(SpriteDamage, GiveDamageRecordsTheHit) {
  GameFixture fx;
  build(fx);
  struct C {
    const char *name;
    Sprite s;
    uint8_t value, cls;
    uint8_t pending, flash, recoil, sound, cooldown, carry;
  };
  const C cases[] = {
      {"plain", {0x30, 0}, 0x04, 0x01, 0x04, 0x9D, 0x0F, 0x48, 0x07, 1},
      {"larger kept", {0x10, 0x08}, 0x04, 0x01, 0x08, 0x9D, 0x0F, 0x48, 0x07, 0},
      {"hitbox sound", {0x30, 0, 9, 0x02, 0x10}, 0x04, 0x01, 0x04, 0x9D, 0x0F, 0x61, 0x07, 1},
      {"flag sound", {0x30, 0, 9, 0x00, 0x10}, 0x04, 0x01, 0x04, 0x9D, 0x0F, 0x5C, 0x07, 1},
      {"type 09", {0x09, 0}, 0x04, 0x01, 0x04, 0x9D, 0x14, 0x48, 0x07, 1},
      {"type 53", {0x53, 0}, 0x04, 0x01, 0x04, 0x9D, 0x0B, 0x48, 0x07, 1},
      {"type 18", {0x18, 0}, 0x04, 0x01, 0x04, 0x9D, 0x0B, 0x48, 0x07, 1},
      {"type 17", {0x17, 0}, 0x04, 0x01, 0x04, 0x9D, 0x0F, 0x48, 0x07, 0},
      {"class 0D", {0x09, 0}, 0x04, 0x0D, 0x04, 0x9D, 0x00, 0x48, 0x07, 1},
      {"92 silent", {0x92, 0, 9, 0, 0, 2}, 0x04, 0x01, 0x04, 0x9D, 0x0F, 0x00, 0x07, 1},
      {"92 loud", {0x92, 0, 9, 0, 0, 3}, 0x04, 0x01, 0x04, 0x9D, 0x0F, 0x48, 0x07, 1},
      {"harmless 0A", {0x30, 0x03}, 0x00, 0x0A, 0x00, 0x00, 0x66, 0x00, 0x07, 1},
      {"harmless", {0x30, 0x03}, 0x00, 0x02, 0x00, 0x00, 0x66, 0x00, 0x00, 0},
      {"harmless recoil", {0x30, 0x03, 9, 0x04}, 0x00, 0x02, 0x03, 0x55, 0x0F, 0x00, 0x07, 1},
      {"FE frozen", {0x30, 0x02, 0x0B}, 0xFE, 0x01, 0x00, 0x00, 0x66, 0x00, 0x07, 1},
      {"FB frozen", {0x30, 0x02, 0x0B}, 0xFB, 0x01, 0xFB, 0x9D, 0x0F, 0x48, 0x07, 1},
  };
  for (const C &c : cases) {
    SCOPED_TRACE(c.name);
    const auto set_up = [&](GameFixture &f) {
      put_sprite(f, c.s);
      f.set_width(kM1X1);
      f.wram8(0x7E0000, 0x9D);
      f.wram8(0x7E0CF2, c.cls);
      f.cpu().A = c.value;
    };
    EXPECT_EQ(fx.compare_with_interpreter(0x06EDC5, kM1X1, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    EXPECT_EQ(fx.wram8(0x7E0CE2 + kSlot), c.pending);
    EXPECT_EQ(fx.wram8(0x7E0EF0 + kSlot), c.flash);
    EXPECT_EQ(fx.wram8(0x7E0EA0 + kSlot), c.recoil);
    EXPECT_EQ(fx.wram8(0x7E012F), c.sound);
    EXPECT_EQ(fx.wram8(0x7E02E3), c.cooldown);
    EXPECT_EQ(fx.cpu().c ? 1 : 0, c.carry);
  }
}

TEST(SpriteDamage, TransmutationsBreakingAndTheDuvevudaReaction) {
  GameFixture fx;
  build(fx);
  struct C {
    const char *name;
    Sprite s;
    uint8_t value;
  };
  const C cases[] = {
      {"fairy", {0x30, 0x40}, 0xF9},
      {"blob", {0x30, 0x40}, 0xFA},
      {"arrow", {0x1B, 0x01}, 0x04},
      {"9A below F0", {0x9A, 0x00}, 0x04},
      {"9A at F0", {0x9A, 0x00}, 0xF0},
  };
  for (const C &c : cases) {
    SCOPED_TRACE(c.name);
    const auto set_up = [&](GameFixture &f) {
      put_sprite(f, c.s);
      f.set_width(kM1X1);
      f.wram8(0x7E0000, 0x9D);
      f.wram8(0x7E0CF2, 0x01);
      f.wram8(0x7E012F, 0x07);
      f.cpu().A = c.value;
    };
    EXPECT_EQ(fx.compare_with_interpreter(0x06EDC5, kM1X1, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
  // The last run (type $9A with $F0 pending) took the hit like hit points.
  EXPECT_EQ(fx.wram8(0x7E0CE2 + kSlot), 0xF0);
  EXPECT_EQ(fx.wram8(0x7E0EF0 + kSlot), 0x9D);

  put_sprite(fx, {0x30, 0x40});
  fx.set_width(kM1X1);
  fx.wram8(0x7E012F, 0x07);
  fx.cpu().A = 0xFA;
  fx.call(0x06EDC5, kM1X1, GameFixture::Via::Jsl);
  // The queue byte $012F lies in the stack page: checked on its own. The
  // loaded health ($33) is cleared again.
  EXPECT_EQ(fx.wram8(0x7E012F), 0xF2);
  fx.expect_wram_changes({{0x7E0E20 + kSlot, 0x8F},
                          {0x7E1F40, 0x01},
                          {0x7E0EF0 + kSlot, 0x00},
                          {0x7E0CE2 + kSlot, 0x00},
                          {0x7E0D80 + kSlot, 0x02},
                          {0x7E0F80 + kSlot, 0x20},
                          {0x7E0F50 + kSlot, 0x08},
                          {0x7E0EA0 + kSlot, 0x00},
                          {0x7E0CD2 + kSlot, 0x01},
                          {0x7E0BE0 + kSlot, 0x01}});

  put_sprite(fx, {0x1B, 0x01});
  fx.set_width(kM1X1);
  fx.cpu().A = 0x04;
  fx.call(0x06EDC5, kM1X1, GameFixture::Via::Jsl);
  fx.expect_wram_changes({{0x7E0CE2 + kSlot, 0x04},
                          {0x7E1F41, 0x05},
                          {0x7E0DD0 + kSlot, 0x06},
                          {0x7E1F42, 0x01}});
}

// The class-based and sword entries: the damage class, flash time and the
// subclass row of the type.
TEST(SpriteDamage, SwordAndClassHitsLookUpTheValue) {
  GameFixture fx;
  build(fx);
  struct C {
    const char *name;
    uint32_t entry;
    Sprite s;
    uint8_t a, level, charge, dash, use;
  };
  const C cases[] = {
      {"class 4", 0x06ED25, {0x30}, 0x04, 0, 0, 0, 0},
      {"class 8", 0x06ED25, {0x30}, 0x08, 0, 0, 0, 0},
      {"class 9 immune", 0x06ED25, {0x30, 0, 9, 0, 0, 0, 0x40}, 0x09, 0, 0, 0, 0},
      {"type D8", 0x06ED25, {0xD8}, 0x04, 0, 0, 0, 0},
      {"type D7", 0x06ED25, {0xD7}, 0x0F, 0, 0, 0, 0},
      {"sword 2", 0x06ED3F, {0x30}, 0, 2, 0x00, 0, 0},
      {"sword spin", 0x06ED3F, {0x30}, 0, 3, 0x80, 0, 0},
      {"sword charged", 0x06ED3F, {0x30}, 0, 4, 0x09, 0, 0},
      {"sword dash", 0x06ED3F, {0x30}, 0, 1, 0x80, 1, 0},
      {"sword item", 0x06ED3F, {0x30}, 0, 4, 0x09, 0, 0x08},
      {"sword immune", 0x06ED3F, {0x30, 0, 9, 0, 0, 0, 0x40}, 0, 4, 0, 0, 0},
  };
  for (const C &c : cases) {
    SCOPED_TRACE(c.name);
    const auto set_up = [&](GameFixture &f) {
      put_sprite(f, c.s);
      f.set_width(kM1X1);
      f.cpu().A = c.a;
      f.wram8(0x7EF359, c.level);
      f.wram8(0x7E003C, c.charge);
      f.wram8(0x7E0372, c.dash);
      f.wram8(0x7E0301, c.use);
      for (int cls = 0; cls < 16; ++cls)
        f.wram8(0x7F6000 + c.s.type * 16 + cls, uint8_t((cls + c.s.type) & 7));
      f.wram8(0x7F6000 + c.s.type * 16 + 3, 2);  // class 3: harmless
    };
    EXPECT_EQ(fx.compare_with_interpreter(c.entry, kM1X1, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

// Class and value per case, natively (the sword table holds 1..12 here).
TEST(SpriteDamage, SwordClassAndPendingValue) {
  GameFixture fx;
  build(fx);
  struct C {
    uint8_t level, charge, dash, use, cls;
  };
  const C cases[] = {{1, 0x00, 0, 0, 0x01}, {2, 0x80, 0, 0, 0x06}, {3, 0x09, 0, 0, 0x0B},
                     {3, 0x08, 0, 0, 0x03}, {1, 0x80, 1, 0, 0x01}, {4, 0x09, 0, 0x02, 0x03}};
  for (const C &c : cases) {
    put_sprite(fx, {0x30});
    fx.set_width(kM1X1);
    fx.wram8(0x7EF359, c.level);
    fx.wram8(0x7E003C, c.charge);
    fx.wram8(0x7E0372, c.dash);
    fx.wram8(0x7E0301, c.use);
    fx.wram8(0x7F6000 + 0x30 * 16 + c.cls, 1);
    fx.call(0x06ED3F, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx.wram8(0x7E0CF2), c.cls);
    EXPECT_EQ(fx.wram8(0x7E0000), 0x9D);
    EXPECT_EQ(fx.wram8(0x7E02E3), 0x04);
    EXPECT_EQ(fx.wram8(0x7E0047), 0x10);
    EXPECT_EQ(fx.wram8(0x7FFA4C + kSlot), c.dash);
    if (c.cls != 3) {
      EXPECT_EQ(fx.wram8(0x7E0CE2 + kSlot), uint8_t(0x11 + (c.cls * 8 + 1) * 3));
    }
    EXPECT_EQ(fx.cpu().X, kSlot);
  }
}

// Entered with 16-bit index registers, X is pushed as two bytes and restored
// from both, so the chain returns to its caller with the stack balanced.
TEST(SpriteDamage, ApplyWithSixteenBitIndexKeepsTheStack) {
  GameFixture fx;
  build(fx);
  put_sprite(fx, {0x30});
  fx.set_width(kM1X0);
  fx.wram8(0x7E0CF2, 0x02);
  fx.wram8(0x7F6000 + 0x30 * 16 + 2, 0x04);
  fx.cpu().A = 0x20;
  fx.call(0x06ED89, kM1X0, GameFixture::Via::Jsl);  // checks S restored
  EXPECT_EQ(fx.wram8(0x7E0CE2 + kSlot), uint8_t(0x11 + (2 * 8 + 4) * 3));
  EXPECT_EQ(fx.wram8(0x7E0EF0 + kSlot), 0x20);
  EXPECT_EQ(fx.cpu().X, kSlot);
}

// The six entries and the table sit at their addresses, and the chain ends
// where the next routine begins.
TEST(SpriteDamage, ChainLayout) {
  Asm816 a(0x06ED25);
  ASSERT_TRUE(a.assemble(kChain) && a.finish()) << a.error();
  EXPECT_EQ(a.label("sword"), 0x06ED3Fu);
  EXPECT_EQ(a.label("sw_ret"), 0x06ED88u);
  EXPECT_EQ(a.label("apply"), 0x06ED89u);
  EXPECT_EQ(a.label("give"), 0x06EDC5u);
  EXPECT_EQ(a.label("func18"), 0x06EDCBu);
  EXPECT_EQ(a.label("breaks"), 0x06EE60u);
  EXPECT_EQ(a.pc(), 0x06EEC8u);
}

}  // namespace
