// Translated game routines with entries in $06:F000-$06:F7FF: the death
// set-up by sprite type, the hit boxes of the player's body and weapon and of
// the sprites' bodies and weapon points, the window test of the player against
// a sprite, the lift test, a sprite's contact damage to the player with the
// shield's block, the player's weapon strike on a sprite, the damage and
// recoil to the player and the weapon tink.
#include "runtime/revoze_toolkit.h"

int Sprite_ReturnIfLiftedPermissive_M1X1(CpuState *cpu);

int Ruza_SetupHitBox_M1X0(CpuState *cpu);
int Ruza_SetupHitBox_M1X1(CpuState *cpu);

// $06:F010 bank_06_F010: the death of a killed sprite by its type (entered
// with A = the type and Z set for type $54): the special types' states and
// timers, the boss-style death (bit 1 of sprite_tile_hitbox) or the ordinary
// one. The special and boss-style deaths end with the death sound $22, queued
// on a cleared sfx_queue_3 so that it is always heard.
RVZ_BODY(bank_06_F010) {
  RVZ_BLOCK(0xF010, RVZ_N(M, X, 0xD0));
  RVZ_BRANCH(!cpu->z, not_54);
  RVZ_BLOCK(0xF012, RVZ_N(M, X, 0xA9, 0x9D, 0xA9, 0x9D, 0x9D, 0x4C));
  revoze_lda<M>(cpu, 0x05);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  revoze_lda<M>(cpu, 0xC0);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0EF0, cpu->X));
  goto common;
not_54:
  RVZ_BLOCK(0xF022, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, not_09);
  RVZ_BLOCK(0xF026, RVZ_N(M, X, 0xA9, 0x9D, 0xA9, 0x9D, 0xA9, 0x9D, 0x4C));
  revoze_lda<M>(cpu, 0x03);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  revoze_lda<M>(cpu, 0xA0);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F10, cpu->X));
  revoze_lda<M>(cpu, 0x09);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  goto common;
not_09:
  RVZ_BLOCK(0xF038, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x7A);
  RVZ_BRANCH(!cpu->z, not_7A);
  RVZ_BLOCK(0xF03C, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x09EF56, 0xF03C);
  RVZ_BLOCK(0xF040, RVZ_N(1, 1, 0xA9, 0x9D, 0x9D, 0xAD, 0xF0));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FFF));
  RVZ_BRANCH(cpu->z, second_form);
  RVZ_BLOCK(0xF04D, RVZ_N(1, 1, 0xA9, 0x9D, 0xA9, 0x9D, 0xA9, 0x8D, 0x8D, 0x9C, 0x9C, 0x80));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D81));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D82));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0DC1));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0DC2));
  goto common;
second_form:
  RVZ_BLOCK(0xF067, RVZ_N(1, 1, 0xA9, 0x9D, 0xA9, 0x9D, 0xA9, 0x9D, 0x80));
  revoze_lda<1>(cpu, 0x0A);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_lda<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F80, cpu->X));
  goto common;
not_7A:
  RVZ_BLOCK(0xF078, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x23);
  RVZ_BRANCH(!cpu->z, not_23);
  RVZ_BLOCK(0xF07C, RVZ_N(M, X, 0xBD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DB0, cpu->X));
  RVZ_BRANCH(!cpu->z, by_hitbox);
  RVZ_BLOCK(0xF081, RVZ_N(M, X, 0xA9, 0x9D, 0xA9, 0x9D, 0xA9, 0x9D, 0x9E, 0x60));
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  revoze_lda<M>(cpu, 0x20);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_lda<M>(cpu, 0x09);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0EF0, cpu->X));
  RVZ_RTS(0xF093);
not_23:
  RVZ_BLOCK(0xF094, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, by_hitbox);
  RVZ_BLOCK(0xF098, RVZ_N(M, X, 0x9E, 0xA9, 0x9D, 0x60));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0EF0, cpu->X));
  revoze_lda<M>(cpu, 0x0F);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  RVZ_RTS(0xF0A0);
by_hitbox:
  RVZ_BLOCK(0xF0A1, RVZ_N(M, X, 0xBD, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0B6B, cpu->X));
  revoze_and<M>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, ordinary);
  RVZ_BLOCK(0xF0A8, RVZ_N(M, X, 0xBD, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<M>(cpu, 0xA2);
  RVZ_BRANCH(cpu->z, keep_friends);
  RVZ_BLOCK(0xF0AF, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x09EF56, 0xF0AF);
keep_friends:
  RVZ_BLOCK(0xF0B3, RVZ_N(1, 1, 0xA9, 0x9D, 0x9E, 0xA9, 0x9D, 0x9D));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0D90, cpu->X));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0EF0, cpu->X));
common:
  RVZ_BLOCK(0xF0C3, RVZ_N(1, 1, 0xEE, 0x9C, 0xA9, 0x22));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0FFC));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x22);
  RVZ_JSL(0x0DBB8A, 0xF0CB);
  RVZ_BLOCK(0xF0CF, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xF0CF);
ordinary:
  RVZ_BLOCK(0xF0D0, RVZ_N(M, X, 0xBD, 0x10));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0EF0, cpu->X));
  RVZ_BRANCH(!cpu->n, short_timer);
  RVZ_BLOCK(0xF0D5, RVZ_N(M, X, 0xA9, 0x80));
  revoze_lda<M>(cpu, 0x1F);
  goto set_timer;
short_timer:
  RVZ_BLOCK(0xF0D9, RVZ_N(M, X, 0xA9));
  revoze_lda<M>(cpu, 0x0F);
set_timer:
  RVZ_BLOCK(0xF0DB, RVZ_N(M, X, 0x9D, 0xBD, 0x18, 0x69, 0x9D, 0xAD, 0xC9, 0xD0));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E40, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x04);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E40, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0FB5));
  revoze_cmp<M>(cpu, 0x0B);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xF0EE, RVZ_N(M, X, 0xA9, 0x9D));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0BE0, cpu->X));
done:
  RVZ_BLOCK(0xF0F3, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xF0F3);
}
RVZ_ROUTINE(bank_06_F010, 0x06F010, M1X1)

int Sprite_CheckDamageToPlayer_1_M1X0(CpuState *cpu);
int Sprite_CheckDamageToPlayer_1_M1X1(CpuState *cpu);
int Sprite_CheckDamageToRuza_same_layer_M1X0(CpuState *cpu);
int Sprite_CheckDamageToRuza_same_layer_M1X1(CpuState *cpu);
int Sprite_CheckDamageToRuza_ignore_layer_M1X1(CpuState *cpu);

// The far entries of the contact test (PHB; PHK; PLB; JSR near; PLB; RTL at
// entry..entry+7): the data bank at $06 for the shield tables at $F13D and
// $F141. The near routine's variant follows the live widths.
static int contact_test_far_entry(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t near) {
  RVZ_BLOCK(entry, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(near, uint16_t(entry + 3));
  RVZ_BLOCK(uint16_t(entry + 6), RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(uint16_t(entry + 7));
}

// $06:F121 bank_06_F121: Sprite_CheckDamageToRuza for other banks.
RVZ_SHARED_BODY(bank_06_F121) {
  return contact_test_far_entry(cpu, f, 0xF121, 0xF145);
}
RVZ_SHARED_ROUTINE(bank_06_F121, 0x06F121, M1X0, M1X1)

// $06:F129 bank_06_F129: Sprite_CheckDamageToRuza_same_layer for other banks.
RVZ_SHARED_BODY(bank_06_F129) {
  return contact_test_far_entry(cpu, f, 0xF129, 0xF154);
}
RVZ_SHARED_ROUTINE(bank_06_F129, 0x06F129, M1X0, M1X1)

// $06:F131 bank_06_F131: Sprite_CheckDamageToRuza_ignore_layer for other
// banks.
RVZ_SHARED_BODY(bank_06_F131) {
  return contact_test_far_entry(cpu, f, 0xF131, 0xF15C);
}
RVZ_SHARED_ROUTINE(bank_06_F131, 0x06F131, M1X1)

// $06:F145 Sprite_CheckDamageToRuza: no contact test while the player is
// invulnerable (with a 16-bit accumulator $037C must be zero too); the test
// runs on at $06:F14A. Refusals return with the carry clear through the
// CLC/RTS at $06:F1BE.
RVZ_BODY(Sprite_CheckDamageToRuza) {
  RVZ_BLOCK(0xF145, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x037B));
  RVZ_BRANCH(!cpu->z, refused);
  if constexpr (M == 1 && X == 1)
    return revoze_tail_variant(cpu, f, Sprite_CheckDamageToPlayer_1_M1X1);
  if constexpr (M == 1 && X == 0)
    return revoze_tail_variant(cpu, f, Sprite_CheckDamageToPlayer_1_M1X0);
  return revoze_run_on(cpu, f, 0x06F14A);
refused:
  RVZ_BLOCK(0xF1BE, RVZ_N(M, X, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xF1BF);
}
RVZ_VARIANT_BODY(Sprite_CheckDamageToRuza, 0xF145, M0X0, (Sprite_CheckDamageToRuza_body<0, 0>))
RVZ_VARIANT_BODY(Sprite_CheckDamageToRuza, 0xF145, M0X1, (Sprite_CheckDamageToRuza_body<0, 0>))
RVZ_VARIANT_BODY(Sprite_CheckDamageToRuza, 0xF145, M1X0, (Sprite_CheckDamageToRuza_body<1, 0>))
RVZ_VARIANT_BODY(Sprite_CheckDamageToRuza, 0xF145, M1X1, (Sprite_CheckDamageToRuza_body<1, 1>))
RVZ_DISPATCHER(Sprite_CheckDamageToRuza, 0x06F145, M0X0, M0X1, M1X0, M1X1)

// $06:F14A Sprite_CheckDamageToPlayer_1: slot X is tested on the frames whose
// low two bits equal its own, and never while its damage timer runs.
RVZ_BODY(Sprite_CheckDamageToPlayer_1) {
  RVZ_BLOCK(0xF14A, RVZ_N(M, X, 0x8A, 0x45, 0x29, 0x1D, 0xD0));
  revoze_set_a<M>(cpu, cpu->X);  // TXA
  revoze_eor<M>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_and<M>(cpu, 0x03);
  revoze_ora<M>(cpu, revoze_ea_abs_read(cpu, 0x0EF0, cpu->X));
  RVZ_BRANCH(!cpu->z, refused);
  return revoze_tail_variant(
      cpu, f,
      X ? Sprite_CheckDamageToRuza_same_layer_M1X1 : Sprite_CheckDamageToRuza_same_layer_M1X0);
refused:
  RVZ_BLOCK(0xF1BE, RVZ_N(M, X, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xF1BF);
}
RVZ_ROUTINE(Sprite_CheckDamageToPlayer_1, 0x06F14A, M1X0, M1X1)

// $06:F154 Sprite_CheckDamageToRuza_same_layer: the sprite must be on the
// player's floor layer (player_layer read as an absolute address; a 16-bit
// accumulator compares the following bytes too). Only the 8-bit variant runs
// on natively into the contact test.
RVZ_BODY(Sprite_CheckDamageToRuza_same_layer) {
  RVZ_BLOCK(0xF154, RVZ_N(M, X, 0xAD, 0xDD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x00EE));
  revoze_cmp<M>(cpu, revoze_ea_abs_read(cpu, 0x0F20, cpu->X));
  RVZ_BRANCH(!cpu->z, refused);
  if constexpr (M == 1 && X == 1)
    return revoze_tail_variant(cpu, f, Sprite_CheckDamageToRuza_ignore_layer_M1X1);
  return revoze_run_on(cpu, f, 0x06F15C);
refused:
  RVZ_BLOCK(0xF1BE, RVZ_N(M, X, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xF1BF);
}
RVZ_ROUTINE(Sprite_CheckDamageToRuza_same_layer, 0x06F154, M0X0, M0X1, M1X0, M1X1)

// $06:F15C Sprite_CheckDamageToRuza_ignore_layer: the player's body box
// against the sprite's (or the fixed window for a sprite without a hit-box
// class). Bit 7 of $0E40 reports the contact and does nothing else; no hit
// while the player is thrown back. A blockable projectile (bit 5 of $0BE0)
// meeting a player with a usable shield is removed, and when the shield
// faces it (the facing, or the table at $F13D while the sword is charged,
// against the table at $F141 by the sprite's direction) it is blocked with
// sound 6 and a spark and reacts by type; otherwise the player is hit. Type
// $0C runs its short death after a hit or a block. $06:F1F4-$06:F1F5 are
// not reached.
RVZ_BODY(Sprite_CheckDamageToRuza_ignore_layer) {
  RVZ_BLOCK(0xF15C, RVZ_N(M, X, 0xBD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0F60, cpu->X));
  RVZ_BRANCH(cpu->z, window);
  RVZ_BLOCK(0xF161, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF70A, 0xF161);
  RVZ_BLOCK(0xF164, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF7EF, 0xF164);
  RVZ_BLOCK(0xF167, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF836, 0xF167);
  RVZ_BLOCK(0xF16A, RVZ_N(M, X, 0x80));
  goto contact;
window:
  RVZ_BLOCK(0xF16C, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF1F6, 0xF16C);
contact:
  RVZ_BLOCK(0xF16F, RVZ_N(M, X, 0xBD, 0x30));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E40, cpu->X));
  RVZ_BRANCH(cpu->n, done);
  RVZ_BLOCK(0xF174, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, miss);
  RVZ_BLOCK(0xF176, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(!cpu->z, miss);
  RVZ_BLOCK(0xF17A, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x02E0));
  RVZ_BRANCH(!cpu->z, hit);
  RVZ_BLOCK(0xF17F, RVZ_N(M, X, 0xAD, 0x30));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0308));
  RVZ_BRANCH(cpu->n, hit);
  RVZ_BLOCK(0xF184, RVZ_N(M, X, 0xBD, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0BE0, cpu->X));
  revoze_and<M>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, hit);
  RVZ_BLOCK(0xF18B, RVZ_N(M, X, 0xAF, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF35A));
  RVZ_BRANCH(cpu->z, hit);
  RVZ_BLOCK(0xF191, RVZ_N(M, X, 0x9E, 0xA5, 0xA4, 0xF0));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x3C));
  RVZ_BRANCH(cpu->z, facing);
  RVZ_BLOCK(0xF19A, RVZ_N(M, X, 0x4A, 0xA8, 0xB9));
  revoze_lsr_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xF13D, cpu->Y));
facing:
  RVZ_BLOCK(0xF19F, RVZ_N(M, X, 0xBC, 0xD9, 0xD0));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0DE0, cpu->X));
  revoze_cmp<M>(cpu, revoze_ea_abs_read(cpu, 0xF141, cpu->Y));
  RVZ_BRANCH(!cpu->z, hit);
  RVZ_BLOCK(0xF1A7, RVZ_N(M, X, 0xA9, 0x22));
  revoze_lda<M>(cpu, 0x06);
  RVZ_JSL(0x0DBB7C, 0xF1A9);
  RVZ_BLOCK(0xF1AD, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x06F6D5, 0xF1AD);
  RVZ_BLOCK(0xF1B1, RVZ_N(M, X, 0xBD, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<M>(cpu, 0x95);
  RVZ_BRANCH(!cpu->z, not_95);
  RVZ_BLOCK(0xF1B8, RVZ_N(M, X, 0xA9, 0x22));
  revoze_lda<M>(cpu, 0x26);
  RVZ_JSL(0x0DBB8A, 0xF1BA);
miss:
  RVZ_BLOCK(0xF1BE, RVZ_N(M, X, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xF1BF);
done:
  RVZ_BLOCK(0xF1BF, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xF1BF);
not_95:
  RVZ_BLOCK(0xF1C0, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x9B);
  RVZ_BRANCH(!cpu->z, not_9B);
  RVZ_BLOCK(0xF1C4, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xD9D5, 0xF1C4);
  RVZ_BLOCK(0xF1C7, RVZ_N(M, X, 0xBD, 0x49, 0x9D, 0xFE, 0xA9, 0x9D, 0x18, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DE0, cpu->X));
  revoze_eor<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DE0, cpu->X));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  revoze_lda<M>(cpu, 0x09);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xF1D8);
not_9B:
  RVZ_BLOCK(0xF1D9, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x1B);
  RVZ_BRANCH(!cpu->z, not_1B);
  RVZ_BLOCK(0xF1DD, RVZ_N(M, X, 0x4C));
  RVZ_JMP(0xE25A, 0xF1DD);
not_1B:
  RVZ_BLOCK(0xF1E0, RVZ_N(M, X, 0xC9, 0xF0));
  revoze_cmp<M>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, short_death);
  RVZ_BLOCK(0xF1E4, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xF1E4);  // the carry of the comparison with $0C
hit:
  RVZ_BLOCK(0xF1E5, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF3DB, 0xF1E5);
  RVZ_BLOCK(0xF1E8, RVZ_N(M, X, 0xBD, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<M>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->z, contact_made);
short_death:
  RVZ_BLOCK(0xF1EF, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xEFDA, 0xF1EF);
contact_made:
  RVZ_BLOCK(0xF1F2, RVZ_N(M, X, 0x38, 0x60));
  revoze_set_c(cpu, true);
  RVZ_RTS(0xF1F3);
}
RVZ_ROUTINE(Sprite_CheckDamageToRuza_ignore_layer, 0x06F15C, M1X1)

// $06:F1F6 Sprite_SetupHitBox00: carry set when the player lies inside the
// window around sprite X: player_x - sprite_x16 in -11..+11 and player_y -
// (sprite_y16 - altitude) in -16..+7. The altitude is kept as a word at $0C
// ($0D, and $0E with a 16-bit accumulator, cleared). Returns 8-bit A.
RVZ_BODY(Sprite_SetupHitBox00) {
  RVZ_BLOCK(0xF1F6, RVZ_N(M, X, 0xBD, 0x85, 0x64, 0xC2) +
                        RVZ_N(0, X, 0xA5, 0x38, 0xED, 0x18, 0x69, 0xC9, 0xB0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0F70, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_abs(cpu, 0x0FD8));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x000B);
  revoze_cmp<0>(cpu, 0x0017);
  RVZ_BRANCH(cpu->c, outside);
  RVZ_BLOCK(0xF20E, RVZ_N(0, X, 0xA5, 0x38, 0xED, 0x18, 0x65, 0x18, 0x69, 0xC9, 0xB0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_abs(cpu, 0x0FDA));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_cmp<0>(cpu, 0x0018);
  RVZ_BRANCH(cpu->c, outside);
  RVZ_BLOCK(0xF220, RVZ_N(0, X, 0xE2) + RVZ_N(1, X, 0x38, 0x60));
  revoze_sep(cpu, 0x20);
  revoze_set_c(cpu, true);
  RVZ_RTS(0xF223);
outside:
  RVZ_BLOCK(0xF224, RVZ_N(0, X, 0xE2) + RVZ_N(1, X, 0x18, 0x60));
  revoze_sep(cpu, 0x20);
  revoze_set_c(cpu, false);
  RVZ_RTS(0xF227);
}
RVZ_ROUTINE(Sprite_SetupHitBox00, 0x06F1F6, M0X0, M0X1, M1X0, M1X1)

// $06:F228 Sprite_ReturnIfLifted: the strict lift test: no lift during a
// submodule, a charged sword or a sprite freeze, on another floor layer, while
// any sprite is carried, or while the sprite moves (the hennet $0B and type
// $4A excepted); then the permissive test it runs on into. Refusals return
// through the permissive test's return at $06:F278.
RVZ_BODY(Sprite_ReturnIfLifted) {
  RVZ_BLOCK(0xF228, RVZ_N(M, X, 0xA5, 0x05, 0x0D, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_ora<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_ora<M>(cpu, revoze_ea_abs(cpu, 0x0FC1));
  RVZ_BRANCH(!cpu->z, refused);
  RVZ_BLOCK(0xF231, RVZ_N(M, X, 0xA5, 0xDD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_cmp<M>(cpu, revoze_ea_abs_read(cpu, 0x0F20, cpu->X));
  RVZ_BRANCH(!cpu->z, refused);
  RVZ_BLOCK(0xF238, RVZ_N(M, X, 0xA0));
  revoze_ldy<X>(cpu, 0x0F);
scan:
  RVZ_BLOCK(0xF23A, RVZ_N(M, X, 0xB9, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->Y));
  revoze_cmp<M>(cpu, 0x0A);
  RVZ_BRANCH(cpu->z, refused);
  RVZ_BLOCK(0xF241, RVZ_N(M, X, 0x88, 0x10));
  revoze_dey<X>(cpu);
  RVZ_BRANCH(!cpu->n, scan);
  RVZ_BLOCK(0xF244, RVZ_N(M, X, 0xBD, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<M>(cpu, 0x0B);
  RVZ_BRANCH(cpu->z, permissive);
  RVZ_BLOCK(0xF24B, RVZ_N(M, X, 0xC9, 0xF0));
  revoze_cmp<M>(cpu, 0x4A);
  RVZ_BRANCH(cpu->z, permissive);
  RVZ_BLOCK(0xF24F, RVZ_N(M, X, 0xBD, 0x1D, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D50, cpu->X));
  revoze_ora<M>(cpu, revoze_ea_abs_read(cpu, 0x0D40, cpu->X));
  RVZ_BRANCH(!cpu->z, refused);
permissive:
  return revoze_tail_variant(cpu, f, Sprite_ReturnIfLiftedPermissive_M1X1);
refused:
  RVZ_BLOCK(0xF278, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xF278);
}
RVZ_ROUTINE(Sprite_ReturnIfLifted, 0x06F228, M1X1)

// $06:F257 Sprite_ReturnIfLiftedPermissive: lifts the running sprite when the
// A-button handler chose it (player_lift_request - 1 = garnish_scratch_FA0),
// else offers it as the lift candidate (slot + 1 in $0314 and $0FB2) while the
// player's and its hit boxes overlap; nothing while the player dashes. A
// lifted sprite becomes carried (state $0A, its old state kept in $7F:FA2C),
// the player turns to it, and the caller's return address is dropped so the
// caller ends too.
RVZ_BODY(Sprite_ReturnIfLiftedPermissive) {
  RVZ_BLOCK(0xF257, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xF25C, RVZ_N(M, X, 0xAD, 0x3A, 0xCD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x02F4));
  revoze_dec_a<M>(cpu);
  revoze_cmp<M>(cpu, revoze_ea_abs(cpu, 0x0FA0));
  RVZ_BRANCH(cpu->z, lift);
  RVZ_BLOCK(0xF265, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF705, 0xF265);
  RVZ_BLOCK(0xF268, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF7EF, 0xF268);
  RVZ_BLOCK(0xF26B, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF836, 0xF26B);
  RVZ_BLOCK(0xF26E, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xF270, RVZ_N(M, X, 0x8A, 0x1A, 0x8D, 0x8D));
  revoze_set_a<M>(cpu, cpu->X);  // TXA
  revoze_inc_a<M>(cpu);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0314));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FB2));
done:
  RVZ_BLOCK(0xF278, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xF278);
lift:
  RVZ_BLOCK(0xF279, RVZ_N(M, X, 0x64, 0x9E, 0xA9, 0x22));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0xF6));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0E90, cpu->X));
  revoze_lda<M>(cpu, 0x1D);
  RVZ_JSL(0x0DBB7C, 0xF280);
  RVZ_BLOCK(0xF284, RVZ_N(M, X, 0xBD, 0x9F, 0xA9, 0x9D, 0xA9, 0x9D, 0xA9, 0x9F, 0x9F, 0x20));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7FFA2C, cpu->X));
  revoze_lda<M>(cpu, 0x0A);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_lda<M>(cpu, 0x10);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_lda<M>(cpu, 0x00);
  revoze_sta<M>(cpu, revoze_ea_long(0x7FFA1C, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7FF9C2, cpu->X));
  RVZ_JSR(0xEAA4, 0xF29F);
  RVZ_BLOCK(0xF2A2, RVZ_N(M, X, 0xB9, 0x85, 0x68, 0x68, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xF139, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_pla<M>(cpu);  // drop the caller's return address: the RTS ends the caller too
  revoze_pla<M>(cpu);
  RVZ_RTS(0xF2A9);
}
RVZ_ROUTINE(Sprite_ReturnIfLiftedPermissive, 0x06F257, M1X1)

int bank_06_F33D_M1X1(CpuState *cpu);

// $06:F2AA bank_06_F2AA: Sprite_CheckDamageFromRuza for other banks, with the
// data bank at $06 for its facing table; A (kept in Y across the PLB) and the
// carry come back as the near routine left them, N and Z again from A.
RVZ_BODY(bank_06_F2AA) {
  RVZ_BLOCK(0xF2AA, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(0xF2B4, 0xF2AD);
  RVZ_BLOCK(0xF2B0, RVZ_N(M, X, 0xA8, 0xAB, 0x98, 0x6B));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_plb(cpu);
  revoze_set_a<M>(cpu, cpu->Y);  // TYA
  RVZ_RTL(0xF2B3);
}
RVZ_ROUTINE(bank_06_F2AA, 0x06F2AA, M1X1)

// $06:F2B4 Sprite_CheckDamageFromRuza: the player's weapon box against sprite
// X's body (not while the sprite's damage timer has bit 7 set, on another
// floor layer or without a weapon box this frame). Contact clears the sword
// bounce; with bit 4 of $037A it is only reported (A = $10). A striking item
// misses types $D6 and up and breaks a frozen sprite whose frozen flag is set
// (state 2, sound $1F). Otherwise the type picks the reaction: the ordinary
// zap, or the tink for a sprite that deflects (throwing the player back with
// speed 4 unless that happened already); the zap with a throw-back for $26
// and a type $13 struck off its front, plus a tink for $02 and $13 struck on
// its front; a throw-back ($20) before the ordinary test for $92 from aux 3
// on and the types $CB-$CE, $D6, $D7 and $54; the strong throw-back with a
// bare pan in sfx_queue_3 and a tink for $09 with aux 0; type $7B only while
// the sword charge minus 9 is negative. The code continues at $06:F34E after
// the zap routine at $06:F33D and ends at the exits $06:F3C6 (carry set,
// A = 0) and $06:F3C7 (A = 0); the carry is clear after a miss (A = 0).
RVZ_BODY(Sprite_CheckDamageFromRuza) {
  RVZ_BLOCK(0xF2B4, RVZ_N(M, X, 0xBD, 0x30));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0EF0, cpu->X));
  RVZ_BRANCH(cpu->n, miss);
  RVZ_BLOCK(0xF2B9, RVZ_N(M, X, 0xAD, 0xDD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x00EE));
  revoze_cmp<M>(cpu, revoze_ea_abs_read(cpu, 0x0F20, cpu->X));
  RVZ_BRANCH(!cpu->z, miss);
  RVZ_BLOCK(0xF2C1, RVZ_N(M, X, 0xA5, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x44));
  revoze_cmp<M>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, miss);
  RVZ_BLOCK(0xF2C7, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF5E0, 0xF2C7);
  RVZ_BLOCK(0xF2CA, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF7EF, 0xF2CA);
  RVZ_BLOCK(0xF2CD, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF836, 0xF2CD);
  RVZ_BLOCK(0xF2D0, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, miss);
  RVZ_BLOCK(0xF2D2, RVZ_N(M, X, 0x64, 0xAD, 0x29, 0xD0));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x47));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x037A));
  revoze_and<M>(cpu, 0x10);
  RVZ_BRANCH(!cpu->z, reported);
  RVZ_BLOCK(0xF2DB, RVZ_N(M, X, 0xAD, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_and<M>(cpu, 0x0A);
  RVZ_BRANCH(cpu->z, by_type);
  RVZ_BLOCK(0xF2E2, RVZ_N(M, X, 0xBD, 0xC9, 0xB0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<M>(cpu, 0xD6);
  RVZ_BRANCH(cpu->c, miss);
  RVZ_BLOCK(0xF2E9, RVZ_N(M, X, 0xBD, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  revoze_cmp<M>(cpu, 0x0B);
  RVZ_BRANCH(!cpu->z, by_type);
  RVZ_BLOCK(0xF2F0, RVZ_N(M, X, 0xBF, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7FFA3C, cpu->X));
  RVZ_BRANCH(cpu->z, by_type);
  RVZ_BLOCK(0xF2F6, RVZ_N(M, X, 0xA9, 0x9D, 0xA9, 0x9D, 0xBD, 0x29, 0x09, 0x9D, 0xA9, 0x22));
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_lda<M>(cpu, 0x20);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E40, cpu->X));
  revoze_and<M>(cpu, 0xE0);
  revoze_ora<M>(cpu, 0x03);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E40, cpu->X));
  revoze_lda<M>(cpu, 0x1F);
  RVZ_JSL(0x0DBB7C, 0xF30C);
  RVZ_BLOCK(0xF310, RVZ_N(M, X, 0x38, 0x60));
  revoze_set_c(cpu, true);
  RVZ_RTS(0xF311);
miss:
  RVZ_BLOCK(0xF312, RVZ_N(M, X, 0x18, 0xA9, 0x60));
  revoze_set_c(cpu, false);
  revoze_lda<M>(cpu, 0x00);
  RVZ_RTS(0xF315);
reported:
  RVZ_BLOCK(0xF315, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xF315);
by_type:
  RVZ_BLOCK(0xF316, RVZ_N(M, X, 0xBD, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<M>(cpu, 0x7B);
  RVZ_BRANCH(!cpu->z, not_7B);
  RVZ_BLOCK(0xF31D, RVZ_N(M, X, 0xA5, 0xC9, 0x30));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<M>(cpu, 0x09);
  RVZ_BRANCH(cpu->n, ordinary);
  RVZ_BLOCK(0xF323, RVZ_N(M, X, 0x80));
  goto miss;
not_7B:
  RVZ_BLOCK(0xF325, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, not_09);
  RVZ_BLOCK(0xF329, RVZ_N(M, X, 0xBD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D90, cpu->X));
  RVZ_BRANCH(!cpu->z, ordinary);
  RVZ_BLOCK(0xF32E, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF445, 0xF32E);
  RVZ_BLOCK(0xF331, RVZ_N(M, X, 0xA9, 0x22));
  revoze_lda<M>(cpu, 0x32);
  RVZ_JSL(0x0DBBA1, 0xF333);
  RVZ_BLOCK(0xF337, RVZ_N(M, X, 0x8D, 0x4C));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x012F));
  goto tink;
not_09:
  RVZ_BLOCK(0xF34E, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x92);
  RVZ_BRANCH(!cpu->z, not_92);
  RVZ_BLOCK(0xF352, RVZ_N(M, X, 0xBD, 0xC9, 0x90));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DB0, cpu->X));
  revoze_cmp<M>(cpu, 0x03);
  RVZ_BRANCH(!cpu->c, deflect);
  RVZ_BLOCK(0xF359, RVZ_N(M, X, 0x80));
  goto throw_back;
not_92:
  RVZ_BLOCK(0xF35B, RVZ_N(M, X, 0xC9, 0xF0));
  revoze_cmp<M>(cpu, 0x26);
  RVZ_BRANCH(cpu->z, zap_and_throw);
  RVZ_BLOCK(0xF35F, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x13);
  RVZ_BRANCH(!cpu->z, not_13);
  RVZ_BLOCK(0xF363, RVZ_N(M, X, 0xBC, 0xA5, 0xD9, 0xF0));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0DE0, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_cmp<M>(cpu, revoze_ea_abs_read(cpu, 0xF141, cpu->Y));
  RVZ_BRANCH(cpu->z, zap_and_tink);
  RVZ_BLOCK(0xF36D, RVZ_N(M, X, 0x80));
  goto zap_and_throw;
not_13:
  RVZ_BLOCK(0xF36F, RVZ_N(M, X, 0xC9, 0xF0));
  revoze_cmp<M>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, zap_and_tink);
  {
    // CMP #type; BEQ throw_back for each type, the last one BNE ordinary.
    static constexpr uint8_t kThrowBackTypes[] = {0xCB, 0xCD, 0xCC, 0xD6, 0xD7, 0xCE};
    uint16_t at = 0xF373;
    for (uint8_t type : kThrowBackTypes) {
      RVZ_BLOCK(at, RVZ_N(M, X, 0xC9, 0xF0));
      revoze_cmp<M>(cpu, type);
      RVZ_BRANCH(cpu->z, throw_back);
      at = uint16_t(at + 4);
    }
  }
  RVZ_BLOCK(0xF38B, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x54);
  RVZ_BRANCH(!cpu->z, ordinary);
throw_back:
  RVZ_BLOCK(0xF38F, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x20);
  RVZ_JSR(0xF688, 0xF391);
  RVZ_BLOCK(0xF394, RVZ_N(M, X, 0xA9, 0x85, 0xA9, 0x85));
  revoze_lda<M>(cpu, 0x90);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x47));
  revoze_lda<M>(cpu, 0x10);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x46));
ordinary:
  RVZ_BLOCK(0xF39C, RVZ_N(M, X, 0xBD, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0CAA, cpu->X));
  revoze_and<M>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, deflect);
  RVZ_BLOCK(0xF3A3, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xEC02, 0xF3A3);
  RVZ_BLOCK(0xF3A6, RVZ_N(M, X, 0x80));
  goto hit;
zap_and_tink:
  RVZ_BLOCK(0xF3A8, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF33D, 0xF3A8);
  RVZ_BLOCK(0xF3AB, RVZ_N(M, X, 0x9E, 0x20));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0EF0, cpu->X));
  RVZ_JSR(0xF69F, 0xF3AE);
  RVZ_BLOCK(0xF3B1, RVZ_N(M, X, 0x4C));
  goto plain;
deflect:
  RVZ_BLOCK(0xF3B4, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x47));
  RVZ_BRANCH(!cpu->z, tink);
  RVZ_BLOCK(0xF3B8, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x04);
  RVZ_JSR(0xF688, 0xF3BA);
  RVZ_BLOCK(0xF3BD, RVZ_N(M, X, 0xA9, 0x85, 0x85));
  revoze_lda<M>(cpu, 0x10);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x47));
tink:
  RVZ_BLOCK(0xF3C3, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF69F, 0xF3C3);
hit:
  RVZ_BLOCK(0xF3C6, RVZ_N(M, X, 0x38));
  revoze_set_c(cpu, true);
plain:
  RVZ_BLOCK(0xF3C7, RVZ_N(M, X, 0xA9, 0x60));
  revoze_lda<M>(cpu, 0x00);
  RVZ_RTS(0xF3C9);
zap_and_throw:
  return revoze_tail_variant(cpu, f, bank_06_F33D_M1X1);
}
RVZ_ROUTINE(Sprite_CheckDamageFromRuza, 0x06F2B4, M1X1)

// $06:F33D bank_06_F33D: the zap of the sprite and a throw-back of the
// player ($20) with the sword bounce and input lock at $10.
RVZ_BODY(bank_06_F33D) {
  RVZ_BLOCK(0xF33D, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xEC02, 0xF33D);
  RVZ_BLOCK(0xF340, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSR(0xF688, 0xF342);
  RVZ_BLOCK(0xF345, RVZ_N(1, 1, 0xA9, 0x85, 0x85, 0x4C));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x47));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x46));
  // JMP $F3C7: the shared exit.
  RVZ_BLOCK(0xF3C7, RVZ_N(1, 1, 0xA9, 0x60));
  revoze_lda<1>(cpu, 0x00);
  RVZ_RTS(0xF3C9);
}
RVZ_ROUTINE(bank_06_F33D, 0x06F33D, M1X1)

int Sprite_AttemptDamageToRuzaPlusRecoil_M1X1(CpuState *cpu);

// $06:F3CA Sprite_AttemptDamageToRuzaWithCollisionCheck: on the frames whose
// bit 0 matches the slot's, the sprite's weapon point against the player's
// body; contact runs on into the hit below. Off frames return with the carry
// set, no contact with it clear (both through the return at $06:F3C9).
RVZ_BODY(Sprite_AttemptDamageToRuzaWithCollisionCheck) {
  RVZ_BLOCK(0xF3CA, RVZ_N(M, X, 0x8A, 0x45, 0x4A, 0xB0));
  revoze_set_a<M>(cpu, cpu->X);  // TXA
  revoze_eor<M>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_lsr_a<M>(cpu);
  RVZ_BRANCH(cpu->c, done);
  RVZ_BLOCK(0xF3D0, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF645, 0xF3D0);
  RVZ_BLOCK(0xF3D3, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF705, 0xF3D3);
  RVZ_BLOCK(0xF3D6, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF836, 0xF3D6);
  RVZ_BLOCK(0xF3D9, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  return revoze_tail_variant(cpu, f, Sprite_AttemptDamageToRuzaPlusRecoil_M1X1);
done:
  RVZ_BLOCK(0xF3C9, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xF3C9);
}
RVZ_ROUTINE(Sprite_AttemptDamageToRuzaWithCollisionCheck, 0x06F3CA, M1X1)

// $06:F3DB Sprite_AttemptDamageToRuzaPlusRecoil: unless the player is hurt
// or invulnerable, throws the player back from the sprite ($18), locks input
// and stores the damage of the sprite's class at the player's armour level
// (the table at $06:F427, 3 x class + armour, unbounded). Type $61 with its
// aux flag set throws the player with its own doubled speeds instead.
RVZ_BODY(Sprite_AttemptDamageToRuzaPlusRecoil) {
  RVZ_BLOCK(0xF3DB, RVZ_N(M, X, 0xAD, 0x0D, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x031F));
  revoze_ora<M>(cpu, revoze_ea_abs(cpu, 0x037B));
  RVZ_BRANCH(!cpu->z, protected_exit);
  RVZ_BLOCK(0xF3E3, RVZ_N(M, X, 0xA9, 0x85, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x13);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<M>(cpu, 0x18);
  RVZ_JSR(0xF688, 0xF3E9);
  RVZ_BLOCK(0xF3EC, RVZ_N(1, 1, 0xA9, 0x85, 0xBD, 0x29, 0x85, 0x0A, 0x65, 0x18, 0x6F, 0xA8, 0xB9,
                          0x8D, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0CD2, cpu->X));
  revoze_and<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_asl_a<1>(cpu);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_long(0x7EF35B));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xF427, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0373));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<1>(cpu, 0x61);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xF40D, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DB0, cpu->X));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xF412, RVZ_N(1, 1, 0xBD, 0x0A, 0x85, 0xBD, 0x0A, 0x85));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D50, cpu->X));
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D40, cpu->X));
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x27));
done:
  RVZ_BLOCK(0xF41E, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xF41E);
protected_exit:
  RVZ_BLOCK(0xF3C9, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xF3C9);
}
RVZ_ROUTINE(Sprite_AttemptDamageToRuzaPlusRecoil, 0x06F3DB, M1X1)

// $06:F41F bank_06_F41F: the hit for code of other banks, with the data bank
// at $06 for the damage table.
RVZ_BODY(bank_06_F41F) {
  RVZ_BLOCK(0xF41F, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(0xF3DB, 0xF422);
  RVZ_BLOCK(0xF425, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xF426);
}
RVZ_ROUTINE(bank_06_F41F, 0x06F41F, M1X1)

// $06:F445 bank_06_F445: a strong throw-back ($30) with the sword bounce $90,
// input lock $10, sound $21 (queued if the byte is free) and the sprite's
// timer $0E00 at $30; ends through the shared exit at $06:F3C7 (A = 0).
RVZ_BODY(bank_06_F445) {
  RVZ_BLOCK(0xF445, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x30);
  RVZ_JSR(0xF688, 0xF447);
  RVZ_BLOCK(0xF44A, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x22));
  revoze_lda<1>(cpu, 0x90);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x47));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, 0x21);
  RVZ_JSL(0x0DBB7C, 0xF454);
  RVZ_BLOCK(0xF458, RVZ_N(1, 1, 0xA9, 0x9D, 0x4C));
  revoze_lda<1>(cpu, 0x30);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E00, cpu->X));
  RVZ_BLOCK(0xF3C7, RVZ_N(1, 1, 0xA9, 0x60));
  revoze_lda<1>(cpu, 0x00);
  RVZ_RTS(0xF3C9);
}
RVZ_ROUTINE(bank_06_F445, 0x06F445, M1X1)

// $06:F57E bank_06_F57E: Player_SetupActionHitBox for other banks, with the
// data bank at $06 for its tables.
RVZ_BODY(bank_06_F57E) {
  RVZ_BLOCK(0xF57E, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(0xF5E0, 0xF581);
  RVZ_BLOCK(0xF584, RVZ_N(M, X, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xF585);
}
RVZ_ROUTINE(bank_06_F57E, 0x06F57E, M1X1)

// $06:F5E0 Player_SetupActionHitBox: box A for what the player strikes with
// this frame: the dash box (16 x 16, by facing), the hammer or net box (table
// entry 0), the fixed spin-attack box, nothing ($08 = $80) on a swing step
// without one, or the sword box of facing x 8 + step + 1. The table boxes lie
// at the weapon point ($45, $44) plus the entry's offsets, sign-extended. The
// dash and spin boxes are built by code in front of the entry ($06:F594 and
// $06:F5BD).
RVZ_BODY(Player_SetupActionHitBox) {
  RVZ_BLOCK(0xF5E0, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(!cpu->z, dash);
  RVZ_BLOCK(0xF5E5, RVZ_N(M, X, 0xDA, 0xA2, 0xAD, 0x29, 0xD0));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_ldx<X>(cpu, 0x00);
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_and<M>(cpu, 0x0A);
  RVZ_BRANCH(!cpu->z, table_box);
  RVZ_BLOCK(0xF5EF, RVZ_N(M, X, 0xAD, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x037A));
  revoze_and<M>(cpu, 0x10);
  RVZ_BRANCH(!cpu->z, table_box);
  RVZ_BLOCK(0xF5F6, RVZ_N(M, X, 0xA4, 0x30));
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x3C));
  RVZ_BRANCH(cpu->n, spin);
  RVZ_BLOCK(0xF5FA, RVZ_N(M, X, 0xB9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xF571, cpu->Y));
  RVZ_BRANCH(cpu->z, sword);
  RVZ_BLOCK(0xF5FF, RVZ_N(M, X, 0xA9, 0x85, 0xFA, 0x60));
  revoze_lda<M>(cpu, 0x80);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_pull_index<X>(cpu, cpu->X);
  RVZ_RTS(0xF604);
sword:
  RVZ_BLOCK(0xF605, RVZ_N(M, X, 0xA5, 0x0A, 0x0A, 0x0A, 0x18, 0x65, 0x1A, 0xAA));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  for (int i = 0; i < 3; ++i) revoze_asl_a<M>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_inc_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);  // TAX
table_box:
  RVZ_BLOCK(0xF60F, RVZ_N(M, X, 0xA0, 0xA5, 0x18, 0x7D, 0x10));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x45));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0xF46D, cpu->X));
  RVZ_BRANCH(!cpu->n, x_positive);
  RVZ_BLOCK(0xF619, RVZ_N(M, X, 0x88));
  revoze_dey<X>(cpu);
x_positive:
  RVZ_BLOCK(0xF61A, RVZ_N(M, X, 0x18, 0x65, 0x85, 0x98, 0x65, 0x85, 0xA0, 0xA5, 0x18, 0x7D, 0x10));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_a<M>(cpu, cpu->Y);  // TYA
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x44));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0xF4EF, cpu->X));
  RVZ_BRANCH(!cpu->n, y_positive);
  RVZ_BLOCK(0xF62E, RVZ_N(M, X, 0x88));
  revoze_dey<X>(cpu);
y_positive:
  RVZ_BLOCK(0xF62F,
            RVZ_N(M, X, 0x18, 0x65, 0x85, 0x98, 0x65, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xFA, 0x60));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_a<M>(cpu, cpu->Y);  // TYA
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xF4AE, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xF530, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_pull_index<X>(cpu, cpu->X);
  RVZ_RTS(0xF644);
dash:
  RVZ_BLOCK(0xF594, RVZ_N(M, X, 0xA5, 0x4A, 0xA8, 0xA5, 0x18, 0x79, 0x85, 0xA5, 0x79, 0x85, 0xA5,
                          0x18, 0x79, 0x85, 0xA5, 0x79, 0x85, 0xA9, 0x85, 0x85, 0x60));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lsr_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0xF588, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0xF58C, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0xF590, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0xF586, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_lda<M>(cpu, 0x10);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x03));
  RVZ_RTS(0xF5BC);
spin:
  RVZ_BLOCK(0xF5BD, RVZ_N(M, X, 0xA5, 0x38, 0xE9, 0x85, 0xA5, 0xE9, 0x85, 0xA5, 0x38, 0xE9, 0x85,
                          0xA5, 0xE9, 0x85, 0xA9, 0x85, 0x1A, 0x85, 0xFA, 0x60));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, 0x0E);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_sbc<M>(cpu, 0x00);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, 0x0A);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sbc<M>(cpu, 0x00);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_lda<M>(cpu, 0x2C);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_inc_a<M>(cpu);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_pull_index<X>(cpu, cpu->X);
  RVZ_RTS(0xF5DF);
}
RVZ_ROUTINE(Player_SetupActionHitBox, 0x06F5E0, M1X1)

// $06:F645 Sprite_DoHitBoxesFast: box B at the current sprite's weapon point
// (offsets $0FAB x, $0FAA y, sign-extended), 3 x 3, or 16 x 16 for the
// ball-and-chain sprite; an x offset of $80 marks the box absent.
RVZ_BODY(Sprite_DoHitBoxesFast) {
  RVZ_BLOCK(0xF645, RVZ_N(M, X, 0xA0, 0xAD, 0xC9, 0xF0));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0FAB));
  revoze_cmp<M>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, absent);
  RVZ_BLOCK(0xF64E, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, x_positive);
  RVZ_BLOCK(0xF650, RVZ_N(M, X, 0xA0));
  revoze_ldy<X>(cpu, 0xFF);
x_positive:
  RVZ_BLOCK(0xF652, RVZ_N(M, X, 0x18, 0x7D, 0x85, 0x98, 0x7D, 0x85, 0xA0, 0xAD, 0x10));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_a<M>(cpu, cpu->Y);  // TYA
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x0D30, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0FAA));
  RVZ_BRANCH(!cpu->n, y_positive);
  RVZ_BLOCK(0xF665, RVZ_N(M, X, 0xA0));
  revoze_ldy<X>(cpu, 0xFF);
y_positive:
  RVZ_BLOCK(0xF667, RVZ_N(M, X, 0x18, 0x7D, 0x85, 0x98, 0x7D, 0x85, 0xA9, 0xBC, 0xC0, 0xD0));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_set_a<M>(cpu, cpu->Y);  // TYA
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x0D20, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_lda<M>(cpu, 0x03);
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cpy<X>(cpu, 0x6A);
  RVZ_BRANCH(!cpu->z, sized);
  RVZ_BLOCK(0xF67C, RVZ_N(M, X, 0xA9));
  revoze_lda<M>(cpu, 0x10);
sized:
  RVZ_BLOCK(0xF67E, RVZ_N(M, X, 0x85, 0x85, 0x60));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x07));
  RVZ_RTS(0xF682);
absent:
  RVZ_BLOCK(0xF683, RVZ_N(M, X, 0xA9, 0x85, 0x60));
  revoze_lda<M>(cpu, 0x80);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_RTS(0xF687);
}
RVZ_ROUTINE(Sprite_DoHitBoxesFast, 0x06F645, M1X1)

// $06:F688 Sprite_ApplyRecoilToRuza: the player thrown back from sprite X at
// the speed in A (projected towards the player) and up at half of it.
RVZ_BODY(Sprite_ApplyRecoilToRuza) {
  RVZ_BLOCK(0xF688, RVZ_N(M, X, 0x48, 0x20));
  revoze_pha<M>(cpu);
  RVZ_JSR(0xE991, 0xF689);
  RVZ_BLOCK(0xF68C, RVZ_N(1, 1, 0xA5, 0x85, 0xA5, 0x85, 0x68, 0x4A, 0x85, 0x85, 0x64, 0x64, 0x60));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_pla<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xC7));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x25));
  RVZ_RTS(0xF69E);
}
RVZ_ROUTINE(Sprite_ApplyRecoilToRuza, 0x06F688, M1X1)

// $06:F69F Ruza_PlaceWeaponTink: the tink at the player's weapon point (the
// caller's carry enters the x sum, and its carry the y sum) with sound 5 and
// the player's pan stored over whatever sfx_queue_2 holds. Nothing while a
// tink is running.
RVZ_BODY(Ruza_PlaceWeaponTink) {
  RVZ_BLOCK(0xF69F, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0FAC));
  RVZ_BRANCH(!cpu->z, running);
  RVZ_BLOCK(0xF6A4, RVZ_N(M, X, 0xA9, 0x8D, 0xA5, 0x65, 0x8D, 0xA5, 0x65, 0x8D, 0xA5, 0x8D, 0xDA,
                          0x5A, 0x22));
  revoze_lda<M>(cpu, 0x05);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FAC));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x45));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FAD));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x44));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FAE));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0B68));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_push_index<X>(cpu, cpu->Y);
  RVZ_JSL(0x0DBB67, 0xF6BE);
  RVZ_BLOCK(0xF6C2, RVZ_N(M, X, 0x7A, 0xFA, 0x09, 0x8D));
  revoze_pull_index<X>(cpu, cpu->Y);
  revoze_pull_index<X>(cpu, cpu->X);
  revoze_ora<M>(cpu, 0x05);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x012E));
running:
  RVZ_BLOCK(0xF6C9, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xF6C9);
}
RVZ_ROUTINE(Ruza_PlaceWeaponTink, 0x06F69F, M1X1)

int Sprite_PlaceRupulseSpark_2_M1X1(CpuState *cpu);

// $06:F6CA Sprite_PlaceWeaponTink: sound 5 with the sprite's pan (queued only
// if the byte is free), then the tink at the sprite; nothing at all while a
// tink is running (the early exit is the spark's return at $06:F704).
RVZ_BODY(Sprite_PlaceWeaponTink) {
  RVZ_BLOCK(0xF6CA, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0FAC));
  RVZ_BRANCH(!cpu->z, running);
  RVZ_BLOCK(0xF6CF, RVZ_N(M, X, 0xA9, 0x22));
  revoze_lda<M>(cpu, 0x05);
  RVZ_JSL(0x0DBB7C, 0xF6D1);
  return revoze_tail_variant(cpu, f, Sprite_PlaceRupulseSpark_2_M1X1);
running:
  RVZ_BLOCK(0xF704, RVZ_N(M, X, 0x6B));
  RVZ_RTL(0xF704);
}
RVZ_ROUTINE(Sprite_PlaceWeaponTink, 0x06F6CA, M1X1)

// $06:F6D5 Sprite_PlaceRupulseSpark_2: the tink at sprite X, restarted at 5,
// when the sprite lies within 256 pixels right of and below the camera.
RVZ_BODY(Sprite_PlaceRupulseSpark_2) {
  RVZ_BLOCK(0xF6D5, RVZ_N(M, X, 0xBD, 0xC5, 0xBD, 0xE5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_cmp<M>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D30, cpu->X));
  revoze_sbc<M>(cpu, revoze_ea_dp(cpu, 0xE3));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xF6E1, RVZ_N(M, X, 0xBD, 0xC5, 0xBD, 0xE5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_cmp<M>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D20, cpu->X));
  revoze_sbc<M>(cpu, revoze_ea_dp(cpu, 0xE9));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xF6ED, RVZ_N(M, X, 0xBD, 0x8D, 0xBD, 0x8D, 0xA9, 0x8D, 0xBD, 0x8D));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FAD));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FAE));
  revoze_lda<M>(cpu, 0x05);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FAC));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0F20, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0B68));
done:
  RVZ_BLOCK(0xF704, RVZ_N(M, X, 0x6B));
  RVZ_RTL(0xF704);
}
RVZ_ROUTINE(Sprite_PlaceRupulseSpark_2, 0x06F6D5, M1X0, M1X1)

// $06:F705 Ruza_SetupHitBox_conditional: no box A while the player is
// invulnerable ($09 = $80 and nothing else written), else the body box.
RVZ_BODY(Ruza_SetupHitBox_conditional) {
  RVZ_BLOCK(0xF705, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x037B));
  RVZ_BRANCH(!cpu->z, absent);
  return revoze_tail_variant(cpu, f, X ? Ruza_SetupHitBox_M1X1 : Ruza_SetupHitBox_M1X0);
absent:
  RVZ_BLOCK(0xF72A, RVZ_N(M, X, 0xA9, 0x85, 0x60));
  revoze_lda<M>(cpu, 0x80);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x09));
  RVZ_RTS(0xF72E);
}
RVZ_ROUTINE(Ruza_SetupHitBox_conditional, 0x06F705, M1X0, M1X1)

// $06:F70A Ruza_SetupHitBox: box A, 8 x 8 at (player_x + 4, player_y + 8). The
// y sum takes the carry of the x high byte (no CLC between), and the last
// store is shared with the absent path of the entry above.
RVZ_SHARED_BODY(Ruza_SetupHitBox) {
  RVZ_BLOCK(0xF70A, RVZ_N(1, 1, 0xA9, 0x85, 0x85, 0xA5, 0x18, 0x69, 0x85, 0xA5, 0x69, 0x85, 0xA5,
                          0x69, 0x85, 0xA5, 0x69, 0x80, 0x85, 0x60));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_adc<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_adc<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_adc<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x09));  // BRA to the shared STA $09
  RVZ_RTS(0xF72E);
}
RVZ_SHARED_ROUTINE(Ruza_SetupHitBox, 0x06F70A, M1X0, M1X1)

// $06:F7EF Sprite_SetupHitBox: box B of sprite X from its hit-box class
// (sprite_hitbox_props AND $1F) through the six class tables at
// $06:F72F-$06:F7EE, raised by the sprite's altitude; absent ($0A = $80) for an
// altitude with bit 7 set.
RVZ_BODY(Sprite_SetupHitBox) {
  RVZ_BLOCK(0xF7EF, RVZ_N(M, X, 0xBD, 0x30));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0F70, cpu->X));
  RVZ_BRANCH(cpu->n, absent);
  RVZ_BLOCK(0xF7F4, RVZ_N(M, X, 0x5A, 0xBD, 0x29, 0xA8, 0xBD, 0x18, 0x79, 0x85, 0xBD, 0x79, 0x85,
                          0xBD, 0x18, 0x79, 0x08, 0x38, 0xFD, 0x85, 0xBD, 0xE9, 0x28, 0x79, 0x85,
                          0xB9, 0x85, 0xB9, 0x85, 0x7A, 0x60));
  revoze_push_index<X>(cpu, cpu->Y);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0F60, cpu->X));
  revoze_and<M>(cpu, 0x1F);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0xF72F, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D30, cpu->X));
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0xF74F, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0xF78F, cpu->Y));
  revoze_php(cpu);
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, revoze_ea_abs_read(cpu, 0x0F70, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D20, cpu->X));
  revoze_sbc<M>(cpu, 0x00);
  revoze_plp(cpu);
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0xF7AF, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xF76F, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xF7CF, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_pull_index<X>(cpu, cpu->Y);
  RVZ_RTS(0xF830);
absent:
  RVZ_BLOCK(0xF831, RVZ_N(M, X, 0xA9, 0x85, 0x60));
  revoze_lda<M>(cpu, 0x80);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_RTS(0xF835);
}
RVZ_ROUTINE(Sprite_SetupHitBox, 0x06F7EF, M1X0, M1X1)
