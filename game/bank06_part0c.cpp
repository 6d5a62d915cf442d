// Translated game routines with entries in $06:E000-$06:E7FF: the flight,
// landing and bounce of thrown sprites, the end states of thrown and broken
// sprites, the ricochet and the speed halving, the OAM
// coordinate preparation of the sprite draw routines with its two entries that
// always come back to their caller, and the sprite tile probe with the
// direction probes built on it.
#include "game/velna_rtl.h"
#include "runtime/revoze_toolkit.h"

// Variant of a routine for the index width X of the running code.
template <int X>
constexpr RevozeFunc bank06_by_x(RevozeFunc x0, RevozeFunc x1) {
  return X ? x1 : x0;
}

int ThrowableScenery_TransmuteIfValid_M1X0(CpuState *cpu);
int ThrowableScenery_TransmuteIfValid_M1X1(CpuState *cpu);
int ThrowableScenery_TransmuteToDebris_M1X1(CpuState *cpu);
int Sprite_ScheduleForBreakage_M1X1(CpuState *cpu);
int bank_06_E095_M1X1(CpuState *cpu);
int Sprite_Func8_M1X1(CpuState *cpu);
int Sprite_Func22_M1X1(CpuState *cpu);

// One frame of a thrown sprite's flight, from the wall hit ($06:E02A) or, for
// the entry that skipped the tile collision, from the ground probe ($06:E041):
// the ricochet (with the hennet's wall sound), the tile under the sprite and
// the palette-bank bit of its type (cleared over a pit), gravity of two units,
// and on landing the type $E8 breakage, the scenery debris, the pit fall, the
// splash or sinking in water, the rebound at half the height speed (rebounds
// below 9 die out) and the ground speeds halved towards 0. Every frame that
// does not end on landing offers the sprite to the player's lift, which ends
// the caller too, and lets it strike other sprites (the bomb guard $4A never
// does). The landing ends at $06:E095, $06:E0AB and $06:E0F6, the entries
// that other code calls on their own.
static int thrown_sprite_steps(CpuState *cpu, RevozeFrame &f, bool from_probe) {
  if (from_probe) goto probe;
  RVZ_BLOCK(0xE02A, RVZ_N(1, 1, 0xBD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E70, cpu->X));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, probe);
  RVZ_BLOCK(0xE031, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE229, 0xE031);
  RVZ_BLOCK(0xE034, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  revoze_cmp<1>(cpu, 0x0B);
  RVZ_BRANCH(!cpu->z, probe);
  RVZ_BLOCK(0xE03B, RVZ_N(1, 1, 0xA9, 0x22));
  revoze_lda<1>(cpu, 0x05);
  RVZ_JSL(0x0DBB7C, 0xE03D);
probe:
  RVZ_BLOCK(0xE041, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x68);
  RVZ_JSR(0xE73C, 0xE043);
  RVZ_BLOCK(0xE046, RVZ_N(1, 1, 0xDA, 0xBD, 0xAA, 0xBF, 0xFA, 0x29, 0xF0));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_long(0x0DB359, cpu->X));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_and<1>(cpu, 0x10);
  RVZ_BRANCH(cpu->z, height);
  RVZ_BLOCK(0xE054, RVZ_N(1, 1, 0xBD, 0x09, 0x9D, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E60, cpu->X));
  revoze_ora<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E60, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FA5));
  revoze_cmp<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, height);
  RVZ_BLOCK(0xE063, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8612, 0xE063);
height:
  RVZ_BLOCK(0xE066, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE96C, 0xE066);
  // Gravity, then the landing test: (height - 1) of $F0-$FF is the ground or
  // up to 15 pixels below it.
  RVZ_BLOCK(0xE069, RVZ_N(1, 1, 0xDE, 0xDE, 0xBD, 0x3A, 0xC9, 0xB0));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0F80, cpu->X));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0F80, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F70, cpu->X));
  revoze_dec_a<1>(cpu);
  revoze_cmp<1>(cpu, 0xF0);
  RVZ_BRANCH(cpu->c, landed);
  RVZ_BLOCK(0xE077, RVZ_N(1, 1, 0x4C));
  goto lift;
landed:
  RVZ_BLOCK(0xE07A, RVZ_N(1, 1, 0x9E, 0xBD, 0xC9, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0F70, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<1>(cpu, 0xE8);
  RVZ_BRANCH(!cpu->z, ground);
  RVZ_BLOCK(0xE084, RVZ_N(1, 1, 0xBD, 0xC9, 0x10));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F80, cpu->X));
  revoze_cmp<1>(cpu, 0xE8);
  RVZ_BRANCH(!cpu->n, ground);
  RVZ_BLOCK(0xE08B, RVZ_N(1, 1, 0xA9, 0x9D, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  return revoze_tail_variant(cpu, f, bank_06_E095_M1X1);
ground:
  RVZ_BLOCK(0xE09B, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE22F, 0xE09B);
  RVZ_BLOCK(0xE09E, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FA5));
  revoze_cmp<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, water9);
  // Over a pit: a sprite with bit 0 of $0B6B,X goes on with that byte halved
  // in A in place of the attribute.
  RVZ_BLOCK(0xE0A5, RVZ_N(1, 1, 0xBD, 0x4A, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0B6B, cpu->X));
  revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(cpu->c, water9);
  return revoze_tail_variant(cpu, f, Sprite_Func8_M1X1);
water9:
  RVZ_BLOCK(0xE0BF, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, water8);
  // Deep water: no rebound; a fast fall (old height speed - $F0 negative)
  // throws up a splash, a sinking type $EC at the sprite's position.
  RVZ_BLOCK(0xE0C3, RVZ_N(1, 1, 0xBD, 0x9E, 0xC9, 0x10));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F80, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0F80, cpu->X));
  revoze_cmp<1>(cpu, 0xF0);
  RVZ_BRANCH(!cpu->n, bounce);
  RVZ_BLOCK(0xE0CD, RVZ_N(1, 1, 0xA9, 0x22));
  revoze_lda<1>(cpu, 0xEC);
  RVZ_JSL(0x1DF65D, 0xE0CF);
  RVZ_BLOCK(0xE0D3, RVZ_N(1, 1, 0x30));
  RVZ_BRANCH(cpu->n, bounce);
  RVZ_BLOCK(0xE0D5, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x09AE64, 0xE0D5);
  RVZ_BLOCK(0xE0D9, RVZ_N(1, 1, 0xDA, 0x9B, 0x20));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_set_index<1>(cpu, cpu->X, cpu->Y);
  RVZ_JSR(0xE0F6, 0xE0DB);
  RVZ_BLOCK(0xE0DE, RVZ_N(1, 1, 0xFA, 0x80));
  revoze_pull_index<1>(cpu, cpu->X);
  goto bounce;
water8:
  // Shallow water: a leaping fish (always for a fish, else on an odd random
  // number), then the sprite sinks.
  RVZ_BLOCK(0xE0E1, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x08);
  RVZ_BRANCH(!cpu->z, bounce);
  RVZ_BLOCK(0xE0E5, RVZ_N(1, 1, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<1>(cpu, 0xD2);
  RVZ_BRANCH(cpu->z, fish);
  RVZ_BLOCK(0xE0EC, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DBA71, 0xE0EC);
  RVZ_BLOCK(0xE0F0, RVZ_N(1, 1, 0x4A, 0x90));
  revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(!cpu->c, sink);
fish:
  RVZ_BLOCK(0xE0F3, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE286, 0xE0F3);
sink:
  return revoze_tail_variant(cpu, f, Sprite_Func22_M1X1);
bounce:
  RVZ_BLOCK(0xE113, RVZ_N(1, 1, 0xBD, 0x10));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F80, cpu->X));
  RVZ_BRANCH(!cpu->n, friction);
  RVZ_BLOCK(0xE118, RVZ_N(1, 1, 0x49, 0x1A, 0x4A, 0x9D, 0xC9, 0xB0));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F80, cpu->X));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->c, friction);
  RVZ_BLOCK(0xE123, RVZ_N(1, 1, 0x9E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0F80, cpu->X));
friction:
  // X speed ($E126), then Y speed ($E137): halved keeping the sign, with the
  // -1 that halving never leaves stored as 0.
  static constexpr uint16_t kFriction[2][2] = {{0xE126, 0x0D50}, {0xE137, 0x0D40}};
  for (const auto &axis : kFriction) {
    const uint16_t block = axis[0], speed = axis[1];
    RVZ_BLOCK(block, RVZ_N(1, 1, 0xBD, 0x0A, 0x7E, 0xBD, 0xC9, 0xD0));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, speed, cpu->X));
    revoze_asl_a<1>(cpu);
    revoze_ror<1>(cpu, revoze_ea_abs(cpu, speed, cpu->X));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, speed, cpu->X));
    revoze_cmp<1>(cpu, 0xFF);
    RVZ_BRANCH(!cpu->z, next_speed);
    RVZ_BLOCK(uint16_t(block + 0x0E), RVZ_N(1, 1, 0x9E));
    revoze_stz<1>(cpu, revoze_ea_abs(cpu, speed, cpu->X));
  next_speed:;
  }
lift:
  // A frozen hennet waits; anything else may be lifted, then strikes.
  RVZ_BLOCK(0xE148, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  revoze_cmp<1>(cpu, 0x0B);
  RVZ_BRANCH(!cpu->z, lift_test);
  RVZ_BLOCK(0xE14F, RVZ_N(1, 1, 0xBF, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7FFA3C, cpu->X));
  RVZ_BRANCH(!cpu->z, lift_test);
  RVZ_BLOCK(0xE155, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE155);
lift_test:
  RVZ_BLOCK(0xE156, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF228, 0xE156);
  RVZ_BLOCK(0xE159, RVZ_N(1, 1, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<1>(cpu, 0x4A);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xE160, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE172, 0xE160);
done:
  RVZ_BLOCK(0xE163, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE163);
}

// $06:E020 bank_06_E020: the thrown sprite's frame with its tile collision
// first (entered with Z set; Z clear skips both the collision and the wall
// hit). A slot the collision freed returns at once, A = 0.
RVZ_BODY(bank_06_E020) {
  RVZ_BLOCK(0xE020, RVZ_N(1, 1, 0xD0));
  RVZ_BRANCH(!cpu->z, probe);
  RVZ_BLOCK(0xE022, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE4AB, 0xE022);
  RVZ_BLOCK(0xE025, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  RVZ_BRANCH(cpu->z, freed);
  return thrown_sprite_steps(cpu, f, false);
probe:
  return thrown_sprite_steps(cpu, f, true);
freed:
  RVZ_BLOCK(0xE09A, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE09A);
}
RVZ_ROUTINE(bank_06_E020, 0x06E020, M1X1)

// $06:E02A ThrownSprite_TileAndSpriteInteraction: the thrown sprite's frame
// after a tile collision run by the caller.
RVZ_BODY(ThrownSprite_TileAndSpriteInteraction) { return thrown_sprite_steps(cpu, f, false); }
RVZ_ROUTINE(ThrownSprite_TileAndSpriteInteraction, 0x06E02A, M1X1)

// $06:E095 bank_06_E095: the slot's OAM property byte becomes 3.
RVZ_SHARED_BODY(bank_06_E095) {
  RVZ_BLOCK(0xE095, RVZ_N(1, 1, 0xA9, 0x9D, 0x60));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E40, cpu->X));
  RVZ_RTS(0xE09A);
}
RVZ_SHARED_ROUTINE(bank_06_E095, 0x06E095, M1X0, M1X1)

// $06:E0AB Sprite_Func8: the fall into a pit (state 1, timer $1F) with its
// sound, queued over whatever queue 2 held.
RVZ_BODY(Sprite_Func8) {
  RVZ_BLOCK(0xE0AB, RVZ_N(M, X, 0xA9, 0x9D, 0xA9, 0x9D, 0x9C, 0xA9, 0x22));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_lda<M>(cpu, 0x1F);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_lda<M>(cpu, 0x20);
  RVZ_JSL(0x0DBB7C, 0xE0BA);
  RVZ_BLOCK(0xE0BE, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xE0BE);
}
RVZ_ROUTINE(Sprite_Func8, 0x06E0AB, M1X1)

// $06:E0F6 Sprite_Func22: state 3 with timer $0F and the sound $28 at the
// sprite's pan written over queue 2, one random number drawn to advance the
// generator, then the OAM property byte 3 (jump to $06:E095).
RVZ_SHARED_BODY(Sprite_Func22) {
  RVZ_BLOCK(0xE0F6, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DBBA1, 0xE0F6);
  RVZ_BLOCK(0xE0FA, RVZ_N(1, 1, 0x09, 0x8D, 0xA9, 0x9D, 0xA9, 0x9D, 0x9E, 0x22));
  revoze_ora<1>(cpu, 0x28);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_lda<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  RVZ_JSL(0x0DBA71, 0xE10C);
  RVZ_BLOCK(0xE110, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0xE095, 0xE110);
}
RVZ_SHARED_ROUTINE(Sprite_Func22, 0x06E0F6, M0X1, M1X1)

// $06:E164 ThrowableScenery_InteractWithSpritesAndTiles: a thrown scenery
// piece moves by its ground speeds, meets the tiles unless $0E90,X holds it
// off, and runs on into the thrown sprite's frame ($06:E02A).
RVZ_BODY(ThrowableScenery_InteractWithSpritesAndTiles) {
  RVZ_BLOCK(0xE164, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE92C, 0xE164);
  RVZ_BLOCK(0xE167, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E90, cpu->X));
  RVZ_BRANCH(!cpu->z, move_on);
  RVZ_BLOCK(0xE16C, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE4AB, 0xE16C);
move_on:
  RVZ_BLOCK(0xE16F, RVZ_N(1, 1, 0x4C));
  return revoze_tail_variant(cpu, f, ThrownSprite_TileAndSpriteInteraction_M1X1);
}
RVZ_ROUTINE(ThrowableScenery_InteractWithSpritesAndTiles, 0x06E164, M1X1)

int Sprite_ApplyRicochet_M1X1(CpuState *cpu);

// $06:E172 ThrownSprite_CheckDamageToSprites: a flying sprite (not locked out
// by its hit timer, with some speed) tests the other live slots (state 9 or
// more) on their turn of four frames, skipping itself, targets that ignore
// projectiles or are in their damage time, and other floor layers. A flopping
// fish ($D2) strikes nothing.
RVZ_BODY(ThrownSprite_CheckDamageToSprites) {
  RVZ_BLOCK(0xE172, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F10, cpu->X));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xE177, RVZ_N(1, 1, 0xBD, 0x1D, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D50, cpu->X));
  revoze_ora<1>(cpu, revoze_ea_abs_read(cpu, 0x0D40, cpu->X));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xE17F, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x0F);
  for (;;) {
    RVZ_BLOCK(0xE181, RVZ_N(1, 1, 0xCC, 0xF0));
    revoze_cpy<1>(cpu, revoze_ea_abs(cpu, 0x0FA0));
    RVZ_BRANCH(cpu->z, next);
    RVZ_BLOCK(0xE186, RVZ_N(1, 1, 0xBD, 0xC9, 0xF0));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
    revoze_cmp<1>(cpu, 0xD2);
    RVZ_BRANCH(cpu->z, next);
    RVZ_BLOCK(0xE18D, RVZ_N(1, 1, 0xB9, 0xC9, 0x90));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->Y));
    revoze_cmp<1>(cpu, 0x09);
    RVZ_BRANCH(!cpu->c, next);
    RVZ_BLOCK(0xE194, RVZ_N(1, 1, 0x98, 0x45, 0x29, 0x19, 0x19, 0xD0));
    revoze_set_a<1>(cpu, cpu->Y);
    revoze_eor<1>(cpu, revoze_ea_dp(cpu, 0x1A));
    revoze_and<1>(cpu, 0x03);
    revoze_ora<1>(cpu, revoze_ea_abs_read(cpu, 0x0BA0, cpu->Y));
    revoze_ora<1>(cpu, revoze_ea_abs_read(cpu, 0x0EF0, cpu->Y));
    RVZ_BRANCH(!cpu->z, next);
    RVZ_BLOCK(0xE1A1, RVZ_N(1, 1, 0xBD, 0xD9, 0xD0));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F20, cpu->X));
    revoze_cmp<1>(cpu, revoze_ea_abs_read(cpu, 0x0F20, cpu->Y));
    RVZ_BRANCH(!cpu->z, next);
    RVZ_BLOCK(0xE1A9, RVZ_N(1, 1, 0x5A, 0x20));
    revoze_push_index<1>(cpu, cpu->Y);
    RVZ_JSR(0xE1B2, 0xE1AA);
    RVZ_BLOCK(0xE1AD, RVZ_N(1, 1, 0x7A));
    revoze_pull_index<1>(cpu, cpu->Y);
  next:
    RVZ_BLOCK(0xE1AE, RVZ_N(1, 1, 0x88, 0x10));
    revoze_dey<1>(cpu);
    if (cpu->n) break;
    revoze_branch_taken(cpu);
  }
done:
  RVZ_BLOCK(0xE1B1, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE1B1);
}
RVZ_ROUTINE(ThrownSprite_CheckDamageToSprites, 0x06E172, M1X1)

// $06:E1B2 ThrownSprite_CheckDamageToSingleSprite: the thrower's box (15 x 8
// at its ground position lifted by the altitude, 8 down) against the target
// Y's. A hit on type $3F only tinks; any other target takes damage of class 3
// (class 1 from scenery of kind 2 outdoors) and recoils at twice the thrower's
// speed; the thrower is locked out for $10 frames. Either way the thrower
// ricochets (run on into $06:E229).
RVZ_BODY(ThrownSprite_CheckDamageToSingleSprite) {
  RVZ_BLOCK(0xE1B2, RVZ_N(1, 1, 0xBD, 0x85, 0xBD, 0x85, 0xA9, 0x85, 0xBD, 0x38, 0xFD, 0x08, 0x18,
                          0x69, 0x85, 0xBD, 0x69, 0x28, 0xE9, 0x85, 0xA9, 0x85, 0xDA, 0xBB, 0x20));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D30, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_abs_read(cpu, 0x0F70, cpu->X));
  revoze_php(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D20, cpu->X));
  revoze_adc<1>(cpu, 0x00);
  revoze_plp(cpu);
  revoze_sbc<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_set_index<1>(cpu, cpu->X, cpu->Y);
  RVZ_JSR(0xF7EF, 0xE1DD);
  RVZ_BLOCK(0xE1E0, RVZ_N(1, 1, 0xFA, 0x20));
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_JSR(0xF836, 0xE1E1);
  RVZ_BLOCK(0xE1E4, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, overlap);
  RVZ_BLOCK(0xE1E6, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE1E6);
overlap:
  RVZ_BLOCK(0xE1E7, RVZ_N(1, 1, 0xB9, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->Y));
  revoze_cmp<1>(cpu, 0x3F);
  RVZ_BRANCH(!cpu->z, damage);
  RVZ_BLOCK(0xE1EE, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x06F6CA, 0xE1EE);
  RVZ_BLOCK(0xE1F2, RVZ_N(1, 1, 0x4C));
  return revoze_tail_variant(cpu, f, Sprite_ApplyRicochet_M1X1);
damage:
  RVZ_BLOCK(0xE1F5, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<1>(cpu, 0xEC);
  RVZ_BRANCH(!cpu->z, class3);
  RVZ_BLOCK(0xE1FC, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DB0, cpu->X));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, class3);
  RVZ_BLOCK(0xE203, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, class3);
  RVZ_BLOCK(0xE207, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x01);
  goto hit;
class3:
  RVZ_BLOCK(0xE20B, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x03);
hit:
  RVZ_BLOCK(0xE20D, RVZ_N(1, 1, 0xDA, 0xBB, 0xDA, 0x22));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_set_index<1>(cpu, cpu->X, cpu->Y);
  revoze_push_index<1>(cpu, cpu->X);
  RVZ_JSL(0x06ECE0, 0xE210);
  RVZ_BLOCK(0xE214, RVZ_N(1, 1, 0x7A, 0xFA, 0xBD, 0x0A, 0x99, 0xBD, 0x0A, 0x99, 0xA9, 0x9D));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D50, cpu->X));
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F40, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D40, cpu->X));
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F30, cpu->Y));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F10, cpu->X));
  return revoze_tail_variant(cpu, f, Sprite_ApplyRicochet_M1X1);
}
RVZ_ROUTINE(ThrownSprite_CheckDamageToSingleSprite, 0x06E1B2, M1X1)

// $06:E229 Sprite_ApplyRicochet: both speeds reversed, then halved, then a
// thrown scenery piece turns into debris.
RVZ_BODY(Sprite_ApplyRicochet) {
  RVZ_BLOCK(0xE229, RVZ_N(1, X, 0x20));
  RVZ_JSR(0xD9D5, 0xE229);
  RVZ_BLOCK(0xE22C, RVZ_N(1, X, 0x20));
  RVZ_JSR(0xE26E, 0xE22C);
  return revoze_tail_variant(cpu, f,
                             bank06_by_x<X>(ThrowableScenery_TransmuteIfValid_M1X0,
                                            ThrowableScenery_TransmuteIfValid_M1X1));
}
RVZ_ROUTINE(Sprite_ApplyRicochet, 0x06E229, M1X0, M1X1)

// $06:E22F ThrowableScenery_TransmuteIfValid: only a slot of type $EC (a
// thrown scenery piece) turns into debris; the other types return at once
// through the RTS at $06:E1E6.
RVZ_BODY(ThrowableScenery_TransmuteIfValid) {
  RVZ_BLOCK(0xE22F, RVZ_N(1, X, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<1>(cpu, 0xEC);
  RVZ_BRANCH(!cpu->z, other);
  RVZ_BLOCK(0xE236, RVZ_N(1, X, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0FAC));
  if (X) return revoze_tail_variant(cpu, f, ThrowableScenery_TransmuteToDebris_M1X1);
  return revoze_tail(cpu, f, 0x06E239, 0x06E236);
other:
  RVZ_BLOCK(0xE1E6, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xE1E6);
}
RVZ_ROUTINE(ThrowableScenery_TransmuteIfValid, 0x06E22F, M1X0, M1X1)

// $06:E239 ThrowableScenery_TransmuteToDebris: releases the secret the piece
// carries (selector in $0DC0,X, handed over in $0B9C), queues the breaking
// sound of its kind (entry 0 indoors) over queue 2, then the breakage.
RVZ_BODY(ThrowableScenery_TransmuteToDebris) {
  RVZ_BLOCK(0xE239, RVZ_N(M, X, 0xBD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DC0, cpu->X));
  RVZ_BRANCH(cpu->z, sound);
  RVZ_BLOCK(0xE23E, RVZ_N(M, X, 0x8D, 0x20));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0B9C));
  RVZ_JSR(0x8264, 0xE241);
  RVZ_BLOCK(0xE244, RVZ_N(M, X, 0x9C));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0B9C));
sound:
  RVZ_BLOCK(0xE247, RVZ_N(M, X, 0xBC, 0xA5, 0xF0));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0DB0, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(cpu->z, queue);
  RVZ_BLOCK(0xE24E, RVZ_N(M, X, 0xA0));
  revoze_ldy<X>(cpu, 0x00);
queue:
  RVZ_BLOCK(0xE250, RVZ_N(M, X, 0x9C, 0xB9, 0x22));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xE27D, cpu->Y));
  RVZ_JSL(0x0DBB7C, 0xE256);
  return revoze_tail_variant(cpu, f, Sprite_ScheduleForBreakage_M1X1);
}
RVZ_ROUTINE(ThrowableScenery_TransmuteToDebris, 0x06E239, M1X1)

// Breaking state 6 with the timer in A; the OAM property byte gains 4.
template <int X>
int schedule_breakage(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xE25C, RVZ_N(1, X, 0x9D, 0xA9, 0x9D, 0xBD, 0x18, 0x69, 0x9D, 0x60));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_lda<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E40, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E40, cpu->X));
  RVZ_RTS(0xE26D);
}

// $06:E25A Sprite_ScheduleForBreakage: breakage with the timer $1F.
RVZ_BODY(Sprite_ScheduleForBreakage) {
  RVZ_BLOCK(0xE25A, RVZ_N(1, X, 0xA9));
  revoze_lda<1>(cpu, 0x1F);
  return schedule_breakage<X>(cpu, f);
}
RVZ_ROUTINE(Sprite_ScheduleForBreakage, 0x06E25A, M1X0, M1X1)

// $06:E25C bank_06_E25C: breakage with the caller's timer in A.
RVZ_BODY(bank_06_E25C) { return schedule_breakage<X>(cpu, f); }
RVZ_ROUTINE(bank_06_E25C, 0x06E25C, M1X1)

// $06:E26E Sprite_HalveSpeed_XY: both speeds halved, rounding towards minus
// infinity (ASL A puts the sign in the carry, ROR brings it back). With a
// 16-bit accumulator each shift takes the next slot's byte as its high byte.
RVZ_BODY(Sprite_HalveSpeed_XY) {
  RVZ_BLOCK(0xE26E, RVZ_N(M, X, 0xBD, 0x0A, 0x7E, 0xBD, 0x0A, 0x7E, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D50, cpu->X));
  revoze_asl_a<M>(cpu);
  revoze_ror<M>(cpu, revoze_ea_abs(cpu, 0x0D50, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D40, cpu->X));
  revoze_asl_a<M>(cpu);
  revoze_ror<M>(cpu, revoze_ea_abs(cpu, 0x0D40, cpu->X));
  RVZ_RTS(0xE27C);
}
RVZ_ROUTINE(Sprite_HalveSpeed_XY, 0x06E26E, M0X0, M0X1, M1X0, M1X1)

// $06:E286 Sprite_SpawnLeapingFish: a leaping fish (type $D2) at the calling
// sprite's position, in state 2 with timer $30, marked with $D2 in $0D90 when
// the caller is itself a leaping fish. Nothing when no slot is free.
RVZ_BODY(Sprite_SpawnLeapingFish) {
  RVZ_BLOCK(0xE286, RVZ_N(1, 1, 0xA9, 0x22));
  revoze_lda<1>(cpu, 0xD2);
  RVZ_JSL(0x1DF65D, 0xE288);
  RVZ_BLOCK(0xE28C, RVZ_N(1, 1, 0x30));
  RVZ_BRANCH(cpu->n, done);
  RVZ_BLOCK(0xE28E, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x09AE64, 0xE28E);
  RVZ_BLOCK(0xE292, RVZ_N(1, 1, 0xA9, 0x99, 0xA9, 0x99, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->Y));
  revoze_lda<1>(cpu, 0x30);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<1>(cpu, 0xD2);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xE2A3, RVZ_N(1, 1, 0x99));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D90, cpu->Y));
done:
  RVZ_BLOCK(0xE2A6, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE2A6);
}
RVZ_ROUTINE(Sprite_SpawnLeapingFish, 0x06E286, M1X1)

// $06:E393 SpriteModule_Poof: while the timer runs, four smoke pieces of the
// frame the timer selects (tables $06:E343-$06:E383 by 4 x frame + piece,
// piece 3 first) at the sprite's screen position, finished by
// Sprite_CorrectOamEntries; off screen nothing is drawn. At timer zero a
// Dorizud Divevivi comes back as a plain one at its X position, a slot with a
// drop selector makes that drop ($06:F923) and any other becomes a prize of
// pack 2.
RVZ_BODY(SpriteModule_Poof) {
  RVZ_BLOCK(0xE393, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DF0, cpu->X));
  RVZ_BRANCH(!cpu->z, running);
  RVZ_BLOCK(0xE398, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0EB0, cpu->X));
  RVZ_BRANCH(cpu->z, drop);
  RVZ_BLOCK(0xE39D, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<1>(cpu, 0x0D);
  RVZ_BRANCH(!cpu->z, drop);
  RVZ_BLOCK(0xE3A4, RVZ_N(1, 1, 0xBC, 0x5A, 0xBC, 0x5A, 0x20));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0x0D30, cpu->X));
  revoze_push_index<1>(cpu, cpu->Y);
  RVZ_JSR(0xF9D1, 0xE3AC);
  RVZ_BLOCK(0xE3AF, RVZ_N(1, 1, 0x68, 0x9D, 0x68, 0x9D, 0x9E, 0x9E, 0x60));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D30, cpu->X));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D10, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0F80, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  RVZ_RTS(0xE3BD);
drop:
  RVZ_BLOCK(0xE3BE, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0CBA, cpu->X));
  RVZ_BRANCH(cpu->z, prize);
  RVZ_BLOCK(0xE3C3, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0xF923, 0xE3C3);
prize:
  RVZ_BLOCK(0xE3C6, RVZ_N(1, 1, 0xA0, 0x4C));
  revoze_ldy<1>(cpu, 0x02);
  RVZ_JMP(0xF9BC, 0xE3C8);
running:
  RVZ_BLOCK(0xE3CB, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE41E, 0xE3CB);
  RVZ_BLOCK(0xE3CE, RVZ_N(1, 1, 0xBD, 0x4A, 0x29, 0x85, 0xDA, 0xA2));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DF0, cpu->X));
  revoze_lsr_a<1>(cpu);
  revoze_and<1>(cpu, 0xFC);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_ldx<1>(cpu, 0x03);
  for (;;) {
    RVZ_BLOCK(0xE3D9, RVZ_N(1, 1, 0xDA, 0x8A, 0x18, 0x65, 0xAA, 0xAD, 0x18, 0x7D, 0x91, 0xC8, 0xAD,
                            0x18, 0x7D, 0x91, 0xC8, 0xBD, 0x91, 0xC8, 0xBD, 0x91, 0x5A, 0x98, 0x4A,
                            0x4A, 0xA8, 0xBD, 0x91, 0x7A, 0xC8, 0xFA, 0xCA, 0x10));
    revoze_push_index<1>(cpu, cpu->X);
    revoze_set_a<1>(cpu, cpu->X);
    revoze_set_c(cpu, false);
    revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_set_index<1>(cpu, cpu->X, cpu->A);
    revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FA8));
    revoze_set_c(cpu, false);
    revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0xE343, cpu->X));
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_iny<1>(cpu);
    revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FA9));
    revoze_set_c(cpu, false);
    revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0xE353, cpu->X));
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_iny<1>(cpu);
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE363, cpu->X));
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_iny<1>(cpu);
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE373, cpu->X));
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_push_index<1>(cpu, cpu->Y);
    revoze_set_a<1>(cpu, cpu->Y);
    revoze_lsr_a<1>(cpu);
    revoze_lsr_a<1>(cpu);
    revoze_set_index<1>(cpu, cpu->Y, cpu->A);
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE383, cpu->X));
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x92));
    revoze_pull_index<1>(cpu, cpu->Y);
    revoze_iny<1>(cpu);
    revoze_pull_index<1>(cpu, cpu->X);
    revoze_dex<1>(cpu);
    if (cpu->n) break;
    revoze_branch_taken(cpu);
  }
  RVZ_BLOCK(0xE40E, RVZ_N(1, 1, 0xFA, 0xA0, 0xA9, 0x4C));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_ldy<1>(cpu, 0xFF);
  revoze_lda<1>(cpu, 0x03);
  RVZ_JMP(0xFEBC, 0xE413);
}
RVZ_ROUTINE(SpriteModule_Poof, 0x06E393, M1X1)

// $06:E416 Sprite_PrepOamCoord: the long entry for draw code of other banks.
// Whatever the preparation decides, control comes back here and then to the
// caller, with the carry telling off screen.
RVZ_SHARED_BODY(Sprite_PrepOamCoord) {
  RVZ_BLOCK(0xE416, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE41A, 0xE416);
  RVZ_BLOCK(0xE419, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xE419);
}
RVZ_SHARED_ROUTINE(Sprite_PrepOamCoord, 0x06E416, M0X1, M1X1)

// $06:E41A bank_06_E41A: calls the preparation one level down so that its
// return past the caller lands on this routine's caller.
RVZ_SHARED_BODY(bank_06_E41A) {
  RVZ_BLOCK(0xE41A, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE41E, 0xE41A);
  RVZ_BLOCK(0xE41D, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE41D);
}
RVZ_SHARED_ROUTINE(bank_06_E41A, 0x06E41A, M0X1, M1X1)

// $06:E41E Sprite_PrepOamCoordOrDoubleRet: screen coordinates of the current
// slot from sprite_x16/sprite_y16 and the camera, and the test whether the
// sprite lies within 64 pixels of the screen (the host widens the horizontal
// range by the widescreen side space). On screen: $00/$02 screen X/Y (Y minus
// the altitude), $04 = 0, $05 the attribute byte, Y = 0, carry clear. Off
// screen the slot is paused, handed to Sprite_KillSelf unless bit 7 of $0CAA,X
// keeps it, and the routine returns past its caller with the carry set.
RVZ_BODY(Sprite_PrepOamCoordOrDoubleRet) {
  // The entry width shows only here: a 16-bit store also clears the next
  // slot's pause byte.
  RVZ_BLOCK(0xE41E, RVZ_N(M, X, 0x9E) + RVZ_N(0, X, 0xC2, 0xAD, 0x38, 0xE5, 0x85, 0x18, 0x69,
                                                 0xC9) + RVZ_N(1, X, 0xE2, 0xB0));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0F00, cpu->X));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FD8));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0040);
  revoze_cmp<0>(cpu, 0x0170);
  revoze_sep(cpu, 0x20);
  VelnaAdjustSpritePrepHorizontalCull(cpu);
  RVZ_BRANCH(cpu->c, horizontal_miss);
  RVZ_BLOCK(0xE436, RVZ_N(1, X, 0xBD, 0x85, 0x64, 0xC2) +
                        RVZ_N(0, X, 0xAD, 0x38, 0xE5, 0x48, 0x38, 0xE5, 0x85, 0x68, 0x18, 0x69,
                              0xC9, 0xE2) +
                        RVZ_N(1, X, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F70, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FDA));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_pha<0>(cpu);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_pla<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0040);
  revoze_cmp<0>(cpu, 0x0170);
  revoze_sep(cpu, 0x20);
  RVZ_BRANCH(!cpu->c, on_screen);
  // Missed vertically: bit 5 of the hit-box properties keeps it on screen.
  RVZ_BLOCK(0xE457, RVZ_N(1, X, 0xBD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F60, cpu->X));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, off_screen);
on_screen:
  RVZ_BLOCK(0xE45E, RVZ_N(1, X, 0x18));
  revoze_set_c(cpu, false);
tail:
  RVZ_BLOCK(0xE45F, RVZ_N(1, X, 0xBD, 0x5D, 0x85, 0x64, 0xA5, 0x8D, 0xA5, 0x8D, 0xA0, 0x60));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F50, cpu->X));
  revoze_eor<1>(cpu, revoze_ea_abs_read(cpu, 0x0B89, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0FA8));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0FA9));
  revoze_ldy<X>(cpu, 0x00);
  RVZ_RTS(0xE475);
  // Missed horizontally: the screen Y takes whatever word $04 held on entry.
horizontal_miss:
  RVZ_BLOCK(0xE476, RVZ_N(1, X, 0xC2) + RVZ_N(0, X, 0xAD, 0x38, 0xE5, 0x38, 0xE5, 0x85, 0xE2));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FDA));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sep(cpu, 0x20);
off_screen:
  RVZ_BLOCK(0xE485, RVZ_N(1, X, 0xFE, 0xBD, 0x30));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0F00, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0CAA, cpu->X));
  RVZ_BRANCH(cpu->n, drop_return);
  RVZ_BLOCK(0xE48D, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x09F1F8, 0xE48D);
drop_return:
  // Drop the caller's return address: the RTS lands on the caller's caller.
  RVZ_BLOCK(0xE491, RVZ_N(1, X, 0x68, 0x68, 0x38, 0x80));
  revoze_pla<1>(cpu);
  revoze_pla<1>(cpu);
  revoze_set_c(cpu, true);
  goto tail;
}
RVZ_ROUTINE(Sprite_PrepOamCoordOrDoubleRet, 0x06E41E, M0X1, M1X1)

// $06:E496 bank_06_E496: the sprite tile test for code of other banks, with the
// data bank at $06; returns the collision bits in A (N and Z from them).
RVZ_BODY(bank_06_E496) {
  RVZ_BLOCK(0xE496, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(0xE4AB, 0xE499);
  RVZ_BLOCK(0xE49C, RVZ_N(M, X, 0xAB, 0xBD, 0x6B));
  revoze_plb(cpu);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E70, cpu->X));
  RVZ_RTL(0xE4A0);
}
RVZ_ROUTINE(bank_06_E496, 0x06E496, M1X1)

// $06:E4AB Sprite_CheckTileCollision2: clears the collision bits and tests the
// sprite on its own layer, or in a two-layer room (a non-zero collision mode)
// on layer 1 and then layer 0, where it stays. In mode 4 only layer 1 is
// tested and the sprite's own layer is put back (the tail at $06:E4A1 in front
// of the routine).
RVZ_BODY(Sprite_CheckTileCollision2) {
  RVZ_BLOCK(0xE4AB, RVZ_N(M, X, 0x9E, 0xBD, 0x30));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0E70, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0F60, cpu->X));
  RVZ_BRANCH(cpu->n, single_layer);
  RVZ_BLOCK(0xE4B3, RVZ_N(M, X, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x046C));
  RVZ_BRANCH(cpu->z, single_layer);
  RVZ_BLOCK(0xE4B8, RVZ_N(M, X, 0xBD, 0x8D, 0xA9, 0x9D, 0x20));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0F20, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FB6));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F20, cpu->X));
  RVZ_JSR(0xE4DB, 0xE4C3);
  RVZ_BLOCK(0xE4C6, RVZ_N(M, X, 0xAD, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x046C));
  revoze_cmp<M>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, own_layer);
  RVZ_BLOCK(0xE4CD, RVZ_N(M, X, 0x9E, 0x20));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0F20, cpu->X));
  RVZ_JSR(0xE4DB, 0xE4D0);
  RVZ_BLOCK(0xE4D3, RVZ_N(M, X, 0xAD, 0x9F, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0FA5));
  revoze_sta<M>(cpu, revoze_ea_long(0x7FFABC, cpu->X));
  RVZ_RTS(0xE4DA);
own_layer:
  RVZ_BLOCK(0xE4A1, RVZ_N(M, X, 0xAD, 0x9D, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0FB6));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F20, cpu->X));
  RVZ_RTS(0xE4A7);
single_layer:
  RVZ_JMP(0xE4DB, 0xE4AB);
}
RVZ_ROUTINE(Sprite_CheckTileCollision2, 0x06E4AB, M1X1)

// $06:E4DB Sprite_CheckTileCollisionSingleLayer: the sprite against the tiles
// of its current layer. Single-probe sprites count a blocked probe; others
// probe all four sides (two-layer rooms) or the sides they move towards, each
// blocked side setting its bit and pushing the sprite back. A grounded sprite
// then probes the floor and reacts to its attribute: layer switch ($1C), fall
// ($20), moving floor ($0C after a layer-0 $1C) or conveyor ($68-$6B; $08 in
// collision mode 4).
RVZ_BODY(Sprite_CheckTileCollisionSingleLayer) {
  RVZ_BLOCK(0xE4DB, RVZ_N(M, X, 0xBD, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E40, cpu->X));
  revoze_and<M>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, directions);
  RVZ_BLOCK(0xE4E2, RVZ_N(M, X, 0xA0, 0x20));
  revoze_ldy<X>(cpu, 0x6A);
  RVZ_JSR(0xE73C, 0xE4E4);
  RVZ_BLOCK(0xE4E7, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, single_done);
  RVZ_BLOCK(0xE4E9, RVZ_N(1, 1, 0xFE));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0E70, cpu->X));
single_done:
  RVZ_BLOCK(0xE4EC, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE4EC);
directions:
  RVZ_BLOCK(0xE4ED, RVZ_N(M, X, 0xBD, 0x30));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0F60, cpu->X));
  RVZ_BRANCH(cpu->n, moving);
  RVZ_BLOCK(0xE4F2, RVZ_N(M, X, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x046C));
  RVZ_BRANCH(cpu->z, moving);
  RVZ_BLOCK(0xE4F7, RVZ_N(M, X, 0xA0));
  revoze_ldy<X>(cpu, 0x01);
vertical_sides:  // the probes hand Y back as their direction
  RVZ_BLOCK(0xE4F9, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE5EE, 0xE4F9);
  RVZ_BLOCK(0xE4FC, RVZ_N(1, 1, 0x88, 0x10));
  revoze_dey<1>(cpu);
  RVZ_BRANCH(!cpu->n, vertical_sides);
  RVZ_BLOCK(0xE4FF, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x03);
horizontal_sides:
  RVZ_BLOCK(0xE501, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE5B8, 0xE501);
  RVZ_BLOCK(0xE504, RVZ_N(1, 1, 0x88, 0xC0, 0xD0));
  revoze_dey<1>(cpu);
  revoze_cpy<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, horizontal_sides);
  RVZ_BLOCK(0xE509, RVZ_N(1, 1, 0x80));
  goto floor;
moving:
  RVZ_BLOCK(0xE50B, RVZ_N(M, X, 0xA0, 0xBD, 0xF0));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D40, cpu->X));
  RVZ_BRANCH(cpu->z, horizontal);
  RVZ_BLOCK(0xE512, RVZ_N(M, X, 0x30));
  RVZ_BRANCH(cpu->n, up);
  RVZ_BLOCK(0xE514, RVZ_N(M, X, 0xC8));
  revoze_iny<X>(cpu);
up:
  RVZ_BLOCK(0xE515, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xE5EE, 0xE515);
horizontal:
  RVZ_BLOCK(0xE518, RVZ_N(1, 1, 0xA0, 0xBD, 0xF0));
  revoze_ldy<1>(cpu, 0x02);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D50, cpu->X));
  RVZ_BRANCH(cpu->z, floor);
  RVZ_BLOCK(0xE51F, RVZ_N(1, 1, 0x30));
  RVZ_BRANCH(cpu->n, left);
  RVZ_BLOCK(0xE521, RVZ_N(1, 1, 0xC8));
  revoze_iny<1>(cpu);
left:
  RVZ_BLOCK(0xE522, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE5B8, 0xE522);
floor:
  RVZ_BLOCK(0xE525, RVZ_N(1, 1, 0xBD, 0x30));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BE0, cpu->X));
  RVZ_BRANCH(cpu->n, floor_done);
  RVZ_BLOCK(0xE52A, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F70, cpu->X));
  RVZ_BRANCH(!cpu->z, floor_done);
  RVZ_BLOCK(0xE52F, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x68);
  RVZ_JSR(0xE73C, 0xE531);
  RVZ_BLOCK(0xE534, RVZ_N(1, 1, 0xAD, 0x9F, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FA5));
  revoze_sta<1>(cpu, revoze_ea_long(0x7FF9C2, cpu->X));
  revoze_cmp<1>(cpu, 0x1C);
  RVZ_BRANCH(!cpu->z, not_layer_switch);
  RVZ_BLOCK(0xE53F, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FB3));
  RVZ_BRANCH(cpu->z, floor_done);
  RVZ_BLOCK(0xE544, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  revoze_cmp<1>(cpu, 0x0B);
  RVZ_BRANCH(!cpu->z, floor_done);
  RVZ_BLOCK(0xE54B, RVZ_N(1, 1, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F20, cpu->X));
floor_done:  // the return the early exits of the floor probe reach
  RVZ_BLOCK(0xE550, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE550);
not_layer_switch:
  RVZ_BLOCK(0xE551, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, not_pit);
  RVZ_BLOCK(0xE555, RVZ_N(1, 1, 0xBD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0B6B, cpu->X));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xE55C, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, indoors);
  RVZ_BLOCK(0xE560, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0xE0AB, 0xE560);
indoors:
  RVZ_BLOCK(0xE563, RVZ_N(1, 1, 0xA9, 0x9D, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<1>(cpu, 0x13);
  RVZ_BRANCH(cpu->z, short_fall);
  RVZ_BLOCK(0xE56F, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x26);
  RVZ_BRANCH(cpu->z, short_fall);
  RVZ_BLOCK(0xE573, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x5F);
  goto set_timer;
short_fall:
  RVZ_BLOCK(0xE577, RVZ_N(1, 1, 0x5E, 0x1E, 0xA9));
  revoze_lsr<1>(cpu, revoze_ea_abs(cpu, 0x0F50, cpu->X));
  revoze_asl<1>(cpu, revoze_ea_abs(cpu, 0x0F50, cpu->X));
  revoze_lda<1>(cpu, 0x3F);
set_timer:
  RVZ_BLOCK(0xE57F, RVZ_N(1, 1, 0x9D, 0x60));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  RVZ_RTS(0xE582);
not_pit:
  RVZ_BLOCK(0xE583, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->z, not_moving_floor);
  RVZ_BLOCK(0xE587, RVZ_N(1, 1, 0xBF, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7FFABC, cpu->X));
  revoze_cmp<1>(cpu, 0x1C);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xE58F, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE624, 0xE58F);
  RVZ_BLOCK(0xE592, RVZ_N(1, 1, 0xBD, 0x09, 0x9D, 0x60));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E70, cpu->X));
  revoze_ora<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E70, cpu->X));
  RVZ_RTS(0xE59A);
not_moving_floor:
  RVZ_BLOCK(0xE59B, RVZ_N(1, 1, 0xC9, 0x90));
  revoze_cmp<1>(cpu, 0x68);
  RVZ_BRANCH(!cpu->c, not_conveyor);
  RVZ_BLOCK(0xE59F, RVZ_N(1, 1, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0x6C);
  RVZ_BRANCH(cpu->c, not_conveyor);
  RVZ_BLOCK(0xE5A3, RVZ_N(1, 1, 0xA8, 0x80));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);  // TAY
  goto conveyor;
not_conveyor:
  RVZ_BLOCK(0xE5A6, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x08);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xE5AA, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xE5B1, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x6A);
conveyor:
  RVZ_BLOCK(0xE5B3, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1D8010, 0xE5B3);
done:
  RVZ_BLOCK(0xE5B7, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE5B7);
}
RVZ_ROUTINE(Sprite_CheckTileCollisionSingleLayer, 0x06E4DB, M1X1)

int Sprite_CheckTileInDirection_M1X0(CpuState *cpu);
int Sprite_CheckTileInDirection_M1X1(CpuState *cpu);
int Sprite_CheckTileProperty_M1X0(CpuState *cpu);
int Sprite_CheckTileProperty_M1X1(CpuState *cpu);
int bank_06_E5DA_M1X0(CpuState *cpu);
int bank_06_E5DA_M1X1(CpuState *cpu);
int bank_06_E610_M1X0(CpuState *cpu);
int bank_06_E610_M1X1(CpuState *cpu);

// The direction probes ($06:E5B8 horizontal, $06:E5EE vertical): probe the
// direction in Y; when blocked, record its bit in sprite_tile_collision and,
// unless subtype bits 0-2 are 5 or more, push the sprite back along the axis
// by the direction's offset, three times while it recoils. The last push is
// the push-back step's own code, run on into.
template <int X>
int direction_probe(CpuState *cpu, RevozeFrame &f, uint16_t entry, RevozeFunc push) {
  RVZ_BLOCK(entry, RVZ_N(1, X, 0x20));
  RVZ_JSR(0xE72F, entry);
  RVZ_BLOCK(uint16_t(entry + 3), RVZ_N(1, X, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(uint16_t(entry + 5), RVZ_N(1, X, 0xB9, 0x1D, 0x9D, 0xBD, 0x29, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE723, cpu->Y));
  revoze_ora<1>(cpu, revoze_ea_abs_read(cpu, 0x0E70, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E70, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E30, cpu->X));
  revoze_and<1>(cpu, 0x07);
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->c, done);
  RVZ_BLOCK(uint16_t(entry + 0x17), RVZ_N(1, X, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0EA0, cpu->X));
  RVZ_BRANCH(cpu->z, last);
  RVZ_BLOCK(uint16_t(entry + 0x1C), RVZ_N(1, X, 0x20));
  RVZ_JSR(uint16_t(entry + 0x22), uint16_t(entry + 0x1C));
  RVZ_BLOCK(uint16_t(entry + 0x1F), RVZ_N(1, X, 0x20));
  RVZ_JSR(uint16_t(entry + 0x22), uint16_t(entry + 0x1F));
last:
  return revoze_tail_variant(cpu, f, push);
done:
  RVZ_BLOCK(uint16_t(entry + 0x35), RVZ_N(1, X, 0x60));
  RVZ_RTS(uint16_t(entry + 0x35));
}

// One push-back ($06:E5DA on X, $06:E610 on Y): the 16-bit position of the
// axis plus the direction's signed offset ($06:E727 low, $06:E72B high).
template <int X>
int push_back(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t lo, uint16_t hi) {
  RVZ_BLOCK(entry, RVZ_N(1, X, 0xBD, 0x18, 0x79, 0x9D, 0xBD, 0x79, 0x9D, 0x60));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, lo, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0xE727, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, lo, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, hi, cpu->X));
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0xE72B, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, hi, cpu->X));
  RVZ_RTS(uint16_t(entry + 0x13));
}

// $06:E5B8 Sprite_CheckForTileInDirection_horizontal.
RVZ_BODY(Sprite_CheckForTileInDirection_horizontal) {
  return direction_probe<X>(cpu, f, 0xE5B8, bank06_by_x<X>(bank_06_E5DA_M1X0, bank_06_E5DA_M1X1));
}
RVZ_ROUTINE(Sprite_CheckForTileInDirection_horizontal, 0x06E5B8, M1X0, M1X1)

// $06:E5DA bank_06_E5DA: one push-back on the X axis.
RVZ_BODY(bank_06_E5DA) { return push_back<X>(cpu, f, 0xE5DA, 0x0D10, 0x0D30); }
RVZ_ROUTINE(bank_06_E5DA, 0x06E5DA, M1X0, M1X1)

// $06:E5EE Sprite_CheckForTileInDirection_vertical.
RVZ_BODY(Sprite_CheckForTileInDirection_vertical) {
  return direction_probe<X>(cpu, f, 0xE5EE, bank06_by_x<X>(bank_06_E610_M1X0, bank_06_E610_M1X1));
}
RVZ_ROUTINE(Sprite_CheckForTileInDirection_vertical, 0x06E5EE, M1X0, M1X1)

// $06:E610 bank_06_E610: one push-back on the Y axis.
RVZ_BODY(bank_06_E610) { return push_back<X>(cpu, f, 0xE610, 0x0D00, 0x0D20); }
RVZ_ROUTINE(bank_06_E610, 0x06E610, M1X0, M1X1)

// $06:E624 SpriteFall_AdjustPosition: the moving floor's displacement of this
// frame ($0310 Y, $0312 X, signed words) added to the sprite's position.
// With a 16-bit accumulator every step is a word and the high halves add the
// words at $0311 and $0313.
RVZ_BODY(SpriteFall_AdjustPosition) {
  RVZ_BLOCK(0xE624, RVZ_N(M, X, 0x18, 0xBD, 0x6D, 0x9D, 0xBD, 0x6D, 0x9D, 0x18, 0xBD, 0x6D, 0x9D,
                          0xBD, 0x6D, 0x9D, 0x60));
  revoze_set_c(cpu, false);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_adc<M>(cpu, revoze_ea_abs(cpu, 0x0310));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D00, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D20, cpu->X));
  revoze_adc<M>(cpu, revoze_ea_abs(cpu, 0x0311));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D20, cpu->X));
  revoze_set_c(cpu, false);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_adc<M>(cpu, revoze_ea_abs(cpu, 0x0312));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D10, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D30, cpu->X));
  revoze_adc<M>(cpu, revoze_ea_abs(cpu, 0x0313));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D30, cpu->X));
  RVZ_RTS(0xE64A);
}
RVZ_ROUTINE(SpriteFall_AdjustPosition, 0x06E624, M0X0, M0X1, M1X0, M1X1)

// $06:E72F Sprite_CheckTileInDirection: the probe entry of the sprite's probe
// class (bits 4-7 of $0B6B,X) and the direction in Y, (4 x class + direction)
// x 2, keeping the direction in scratch_08; runs on into the tile probe.
RVZ_BODY(Sprite_CheckTileInDirection) {
  RVZ_BLOCK(0xE72F, RVZ_N(1, X, 0x84, 0xBD, 0x29, 0x4A, 0x4A, 0x65, 0x0A, 0xA8));
  revoze_sty<X>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0B6B, cpu->X));
  revoze_and<1>(cpu, 0xF0);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_asl_a<1>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  return revoze_tail_variant(
      cpu, f, bank06_by_x<X>(Sprite_CheckTileProperty_M1X0, Sprite_CheckTileProperty_M1X1));
}
RVZ_ROUTINE(Sprite_CheckTileInDirection, 0x06E72F, M1X0, M1X1)

// $06:E73C Sprite_CheckTileProperty: the sprite's tile probe. The point at
// probe entry Y from the sprite's position (room-relative and limited to the
// room indoors, within the area bounds outdoors), its tile attribute, and the
// answer in the carry (set = blocked) with Y = scratch_08 on every exit. A
// point outside frees a slot flagged by bit 6 of $0E40,X (passable) and blocks
// any other. Bit 3 of $0CAA,X selects the alternate class table ($0D:B971;
// class 4 marks $0E90,X outdoors); otherwise bit 6 of $0BE0,X gives a few
// types their own rule on attributes 8 and 9, and the general table
// ($1D:F6CF) decides, with the slope test for attributes $10-$13, damage
// against a recoiling sprite on attribute $44 and attribute $20 passable to a
// recoiling sprite with bit 0 of $0B6B,X. The saves of X, the loads of Y from
// scratch_08 and the compares of Y are byte-wide at every index width; the
// transfers take the whole registers.
RVZ_BODY(Sprite_CheckTileProperty) {
  RVZ_BLOCK(0xE73C, RVZ_N(M, X, 0xA5, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(cpu->z, outdoors);
  RVZ_BLOCK(0xE740, RVZ_N(M, X, 0xC2) +
                        RVZ_N(0, X, 0xAD, 0x18, 0x69, 0x29, 0x18, 0x79, 0x38, 0xE9, 0x85, 0xC9,
                              0xB0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FDA));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_and<0>(cpu, 0x01FF);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xE6B7, cpu->Y));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<0>(cpu, 0x0200);
  RVZ_BRANCH(cpu->c, bounds);
  RVZ_BLOCK(0xE75B, RVZ_N(0, X, 0xAD, 0x69, 0x29, 0x18, 0x79, 0x38, 0xE9, 0x85, 0xC9, 0x80));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FD8));
  revoze_adc<0>(cpu, 0x0008);
  revoze_and<0>(cpu, 0x01FF);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xE64B, cpu->Y));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cmp<0>(cpu, 0x0200);
  goto bounds;
outdoors:
  RVZ_BLOCK(0xE773, RVZ_N(M, X, 0xC2) +
                        RVZ_N(0, X, 0xAD, 0x18, 0x79, 0x85, 0x38, 0xED, 0xCD, 0xB0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FDA));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xE6B7, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_abs(cpu, 0x0FBE));
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x0FBA));
  RVZ_BRANCH(cpu->c, bounds);
  RVZ_BLOCK(0xE787, RVZ_N(0, X, 0xAD, 0x18, 0x79, 0x85, 0x38, 0xED, 0xCD));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FD8));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xE64B, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_abs(cpu, 0x0FBC));
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x0FB8));
bounds:
  RVZ_BLOCK(0xE797, RVZ_N(0, X, 0xE2) + RVZ_N(1, X, 0x90));
  revoze_sep(cpu, 0x20);
  RVZ_BRANCH(!cpu->c, inside);
  // Outside the room or area: no attribute is read.
  RVZ_BLOCK(0xE79B, RVZ_N(1, X, 0x20));
  RVZ_JSR(0xE872, 0xE79B);
  RVZ_BLOCK(0xE79E, RVZ_N(1, X, 0xBD, 0x0A, 0x30));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E40, cpu->X));
  revoze_asl_a<1>(cpu);
  RVZ_BRANCH(cpu->n, gone);
  RVZ_BLOCK(0xE7A4, RVZ_N(1, X, 0x38, 0x60));
  revoze_set_c(cpu, true);
  RVZ_RTS(0xE7A5);
gone:
  RVZ_BLOCK(0xE7A6, RVZ_N(1, X, 0x9E, 0x18, 0x60));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xE7AA);
inside:
  RVZ_BLOCK(0xE7AB, RVZ_N(1, X, 0x20));
  RVZ_JSR(0xE883, 0xE7AB);
  RVZ_BLOCK(0xE7AE, RVZ_N(1, X, 0xA8, 0xBD, 0x29, 0xF0));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0CAA, cpu->X));
  revoze_and<1>(cpu, 0x08);
  RVZ_BRANCH(cpu->z, types);
  // The alternate class table.
  RVZ_BLOCK(0xE7B6, RVZ_N(1, X, 0xBB, 0xBF, 0xC9, 0xF0) + RVZ_N(1, 1, 0xDA, 0xA4, 0xFA));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_set_index<X>(cpu, cpu->X, cpu->Y);
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<1>(cpu, revoze_ea_long(0x0DB971, cpu->X));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, alt4);
  RVZ_BLOCK(0xE7C5, RVZ_N(1, X, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x00);
  RVZ_BRANCH(cpu->z, alt_pass);
  RVZ_BLOCK(0xE7C9, RVZ_N(1, X, 0xAD, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FA5));
  revoze_cmp<1>(cpu, 0x10);
  RVZ_BRANCH(!cpu->c, alt_block);
  RVZ_BLOCK(0xE7CE, RVZ_N(1, X, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0x14);
  RVZ_BRANCH(cpu->c, alt_block);
  RVZ_BLOCK(0xE7D2, RVZ_N(1, X, 0x20));
  RVZ_JSR(0xE8FE, 0xE7D2);
  RVZ_BLOCK(0xE7D5, RVZ_N(1, 1, 0xA4) + RVZ_N(1, X, 0x60));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_RTS(0xE7D7);
alt_block:
  RVZ_BLOCK(0xE7D8, RVZ_N(1, X, 0x38, 0x60));
  revoze_set_c(cpu, true);
  RVZ_RTS(0xE7D9);
alt4:
  RVZ_BLOCK(0xE7DA, RVZ_N(1, X, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, alt_pass);
  RVZ_BLOCK(0xE7DE, RVZ_N(1, X, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E90, cpu->X));
alt_pass:
  RVZ_BLOCK(0xE7E3, RVZ_N(1, X, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xE7E4);
  // The per-type rules on attributes 8 and 9.
types:
  RVZ_BLOCK(0xE7E5, RVZ_N(1, X, 0xBD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BE0, cpu->X));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(cpu->z, general);
  RVZ_BLOCK(0xE7EC, RVZ_N(1, X, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<1>(cpu, 0xD2);
  RVZ_BRANCH(cpu->z, only9);
  RVZ_BLOCK(0xE7F3, RVZ_N(1, X, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x8A);
  RVZ_BRANCH(cpu->z, only9);
  RVZ_BLOCK(0xE7F7, RVZ_N(1, X, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x94);
  RVZ_BRANCH(!cpu->z, others);
  RVZ_BLOCK(0xE7FB, RVZ_N(1, X, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E90, cpu->X));
  RVZ_BRANCH(!cpu->z, general);
  RVZ_BLOCK(0xE800, RVZ_N(1, X, 0x80));
  goto only89;
others:
  RVZ_BLOCK(0xE802, RVZ_N(1, X, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0xE3);
  RVZ_BRANCH(cpu->z, only89);
  RVZ_BLOCK(0xE806, RVZ_N(1, X, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x8C);
  RVZ_BRANCH(cpu->z, only89);
  RVZ_BLOCK(0xE80A, RVZ_N(1, X, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x9A);
  RVZ_BRANCH(cpu->z, only89);
  RVZ_BLOCK(0xE80E, RVZ_N(1, X, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x81);
  RVZ_BRANCH(!cpu->z, general);
only89:
  RVZ_BLOCK(0xE812, RVZ_N(1, 1, 0xC0, 0xF0));
  revoze_cpy<1>(cpu, 0x08);
  RVZ_BRANCH(cpu->z, pass);
  RVZ_BLOCK(0xE816, RVZ_N(1, 1, 0xC0, 0xF0));
  revoze_cpy<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->z, pass);
  RVZ_BLOCK(0xE81A, RVZ_N(1, X, 0x80));
  goto blocked;
only9:
  RVZ_BLOCK(0xE81C, RVZ_N(1, 1, 0xC0, 0xF0));
  revoze_cpy<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->z, pass);
  // The general class table.
general:
  RVZ_BLOCK(0xE820, RVZ_N(1, X, 0xBB, 0xBF, 0xC9, 0xF0) + RVZ_N(1, 1, 0xDA, 0xFA, 0xA4));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_set_index<X>(cpu, cpu->X, cpu->Y);
  revoze_lda<1>(cpu, revoze_ea_long(0x1DF6CF, cpu->X));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_cmp<1>(cpu, 0x00);
  RVZ_BRANCH(cpu->z, pass);
  RVZ_BLOCK(0xE82D, RVZ_N(1, X, 0xAD, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FA5));
  revoze_cmp<1>(cpu, 0x10);
  RVZ_BRANCH(!cpu->c, flat);
  RVZ_BLOCK(0xE834, RVZ_N(1, X, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0x14);
  RVZ_BRANCH(cpu->c, flat);
  RVZ_BLOCK(0xE838, RVZ_N(1, X, 0x20));
  RVZ_JSR(0xE8FE, 0xE838);
  RVZ_BLOCK(0xE83B, RVZ_N(1, X, 0x80));
  goto exit;
flat:
  RVZ_BLOCK(0xE83D, RVZ_N(1, X, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x44);
  RVZ_BRANCH(cpu->z, attr44);
  RVZ_BLOCK(0xE841, RVZ_N(1, X, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, blocked);
  RVZ_BLOCK(0xE845, RVZ_N(1, X, 0xBD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0B6B, cpu->X));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, blocked);
  RVZ_BLOCK(0xE84C, RVZ_N(1, X, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0EA0, cpu->X));
  RVZ_BRANCH(!cpu->z, pass);
  RVZ_BLOCK(0xE851, RVZ_N(1, X, 0x80));
  goto blocked;
attr44:
  RVZ_BLOCK(0xE853, RVZ_N(1, X, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0EA0, cpu->X));
  RVZ_BRANCH(cpu->z, blocked);
  RVZ_BLOCK(0xE858, RVZ_N(1, X, 0xBD, 0x30));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0CE2, cpu->X));
  RVZ_BRANCH(cpu->n, blocked);
  RVZ_BLOCK(0xE85D, RVZ_N(1, X, 0xA9, 0x22));
  revoze_lda<1>(cpu, 0x04);
  RVZ_JSL(0x06ECE0, 0xE85F);
  RVZ_BLOCK(0xE863, RVZ_N(1, X, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0EF0, cpu->X));
  RVZ_BRANCH(cpu->z, blocked);
  RVZ_BLOCK(0xE868, RVZ_N(1, X, 0xA9, 0x9D, 0x9E, 0x80));
  revoze_lda<1>(cpu, 0x99);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0EF0, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0EA0, cpu->X));
blocked:
  RVZ_BLOCK(0xE872, RVZ_N(1, X, 0xE2, 0x38, 0x80));
  revoze_sep(cpu, 0x20);
  revoze_set_c(cpu, true);
  goto exit;
pass:
  RVZ_BLOCK(0xE877, RVZ_N(1, X, 0x18));
  revoze_set_c(cpu, false);
exit:
  RVZ_BLOCK(0xE878, RVZ_N(1, 1, 0xA4) + RVZ_N(1, X, 0x60));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_RTS(0xE87A);
}
RVZ_ROUTINE(Sprite_CheckTileProperty, 0x06E73C, M0X0, M0X1, M1X0, M1X1)
