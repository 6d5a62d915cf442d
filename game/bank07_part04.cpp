// Translated game routines with entries in $07:A000-$07:A7FF: the use
// routines of the Y items (bow, boomerang, bombs, bottle, lamp, magic powder,
// shovel and flute, book, the three medallions) with the medallion casting
// states, and the start of the spin attack and the victory spin. The player
// code runs with DB = $07, whose addresses below $2000 are work RAM; routines
// entered by a long call from another bank set and restore DB themselves.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

int Ruza_ResetBoomerangYStuff_M1X1(CpuState *cpu);

// $07:A006 RuzaItem_Bow: a Y press starts the draw (item_use_flags $10,
// step timers from $07:A003); each frame halts the player and counts the step
// down. At step 3 the arrow is shot: an archery-game shot adds two arrows,
// the arrow spends one (refreshing the HUD at the last), and with no arrows
// or the archery byte set the new arrow is removed and the refusal sound
// plays. The end releases the Y claim and caps the sword charge at 9.
RVZ_BODY(RuzaItem_Bow) {
  RVZ_BLOCK(0xA006, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, in_use);
  RVZ_BLOCK(0xA00C, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, early_return);
  RVZ_BLOCK(0xA010, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB073, 0xA010);
  RVZ_BLOCK(0xA013, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, early_return);
  RVZ_BLOCK(0xA015, RVZ_N(1, 1, 0xA5, 0x09, 0x85, 0xAD, 0x85, 0x64, 0x9C, 0xA9, 0x8D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_ora<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0xA003));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0301));
in_use:
  RVZ_BLOCK(0xA02A, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAE65, 0xA02A);
  RVZ_BLOCK(0xA02D, RVZ_N(1, 1, 0xA5, 0x29, 0x85, 0xC6, 0x10));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0xF0);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(!cpu->n, early_return);
  RVZ_BLOCK(0xA037, RVZ_N(1, 1, 0xAD, 0x1A, 0x8D, 0xAA, 0xBD, 0x85, 0xE0, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xA003, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_cpx<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, early_return);
  RVZ_BLOCK(0xA048,
            RVZ_N(1, 1, 0xA5, 0x85, 0xA5, 0x85, 0xA5, 0x85, 0xA5, 0x85, 0xA6, 0xA0, 0xA9, 0x22));
  for (uint8_t i = 0; i < 4; i++) {
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, uint8_t(0x20 + i)));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, uint8_t(0x72 + i)));
  }
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_ldy<1>(cpu, 0x02);
  revoze_lda<1>(cpu, 0x09);
  RVZ_JSL(0x0990A4, 0xA05E);
  RVZ_BLOCK(0xA062, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, end);
  RVZ_BLOCK(0xA064, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0B99));
  RVZ_BRANCH(cpu->z, archery);
  RVZ_BLOCK(0xA069, RVZ_N(1, 1, 0xCE, 0xAF, 0x18, 0x69, 0x8F));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0B99));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF377));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF377));
archery:
  RVZ_BLOCK(0xA077, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0B9A));
  RVZ_BRANCH(!cpu->z, refuse);
  RVZ_BLOCK(0xA07C, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF377));
  RVZ_BRANCH(cpu->z, refuse);
  RVZ_BLOCK(0xA082, RVZ_N(1, 1, 0x3A, 0x8F, 0xD0));
  revoze_dec_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF377));
  RVZ_BRANCH(!cpu->z, end);
  RVZ_BLOCK(0xA089, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DDB7F, 0xA089);
  RVZ_BLOCK(0xA08D, RVZ_N(1, 1, 0x80));
  goto end;
refuse:
  RVZ_BLOCK(0xA08F, RVZ_N(1, 1, 0x9E, 0xA9, 0x20));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
  revoze_lda<1>(cpu, 0x3C);
  RVZ_JSR(0x8028, 0xA094);
end:
  RVZ_BLOCK(0xA097, RVZ_N(1, 1, 0x9C, 0x64, 0xA5, 0x29, 0x85, 0xA5, 0x29, 0x85, 0xAD, 0x29, 0x8D,
                          0xA5, 0xC9, 0x90));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0xBF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_and<1>(cpu, 0xEF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xA0B6, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3C));
done:
  RVZ_BLOCK(0xA0BA, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA0BA);
early_return:  // the return just before the step-timer table
  RVZ_BLOCK(0xA002, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA002);
}
RVZ_ROUTINE(RuzaItem_Bow, 0x07A006, M1X1)

// $07:A0BB RuzaItem_Boomerang: a Y press with no boomerang out throws it
// (item_use_flags $80, timer 7); a charged sword cancels the throw at once.
// Each frame halts the player; at the first expiry the pose steps to 1 with
// timer 5, at the second the use ends in Ruza_ResetBoomerangYStuff, as it
// does when item_use_flags has been cleared meanwhile.
RVZ_BODY(RuzaItem_Boomerang) {
  RVZ_BLOCK(0xA0BB, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, in_use);
  RVZ_BLOCK(0xA0C1, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, bow_return);
  RVZ_BLOCK(0xA0C5, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB073, 0xA0C5);
  RVZ_BLOCK(0xA0C8, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, bow_return);
  RVZ_BLOCK(0xA0CA, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x035F));
  RVZ_BRANCH(!cpu->z, bow_return);
  RVZ_BLOCK(0xA0CF, RVZ_N(1, 1, 0xA9, 0x85, 0x8D, 0xA9, 0x8D, 0xA9, 0x85, 0xA0, 0xA9, 0x22));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, 0x05);
  RVZ_JSL(0x09820F, 0xA0E3);
  RVZ_BLOCK(0xA0E7, RVZ_N(1, 1, 0xA5, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<1>(cpu, 0x09);
  if (cpu->c) {
    revoze_branch_taken(cpu);
    return revoze_tail_variant(cpu, f, Ruza_ResetBoomerangYStuff_M1X1);
  }
  RVZ_BLOCK(0xA0ED, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x72));
  RVZ_BRANCH(!cpu->z, in_use);
  RVZ_BLOCK(0xA0F1, RVZ_N(1, 1, 0xA5, 0x29, 0x85, 0x80));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x26));
  goto flags;
in_use:
  RVZ_BLOCK(0xA0F9, RVZ_N(1, 1, 0xA5, 0x09, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_ora<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
flags:
  RVZ_BLOCK(0xA0FF, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0301));
  if (cpu->z) {
    revoze_branch_taken(cpu);
    return revoze_tail_variant(cpu, f, Ruza_ResetBoomerangYStuff_M1X1);
  }
  RVZ_BLOCK(0xA104, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAE65, 0xA104);
  RVZ_BLOCK(0xA107, RVZ_N(1, 1, 0xA5, 0x29, 0x85, 0xC6, 0x10));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0xF0);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(!cpu->n, reset_return);
  RVZ_BLOCK(0xA111, RVZ_N(1, 1, 0xA9, 0x85, 0xEE, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, reset_return);
  return revoze_tail_variant(cpu, f, Ruza_ResetBoomerangYStuff_M1X1);
bow_return:  // the bow's last instruction
  RVZ_BLOCK(0xA0BA, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA0BA);
reset_return:  // the last instruction of Ruza_ResetBoomerangYStuff
  RVZ_BLOCK(0xA137, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA137);
}
RVZ_ROUTINE(RuzaItem_Boomerang, 0x07A0BB, M1X1)

// $07:A11F Ruza_ResetBoomerangYStuff: ends a Y-item use: the item state and
// step timer cleared, the Y claim released, and bit 0 of $50 cleared unless
// bit 7 of $3A holds it. No index register is used, so both entries share
// one body.
RVZ_SHARED_BODY(Ruza_ResetBoomerangYStuff) {
  RVZ_BLOCK(0xA11F, RVZ_N(1, 1, 0xA9, 0x8D, 0x8D, 0x85, 0xA5, 0x29, 0x85, 0x30));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0xBF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_BRANCH(cpu->n, done);
  RVZ_BLOCK(0xA131, RVZ_N(1, 1, 0xA5, 0x29, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
done:
  RVZ_BLOCK(0xA137, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA137);
}
RVZ_SHARED_ROUTINE(Ruza_ResetBoomerangYStuff, 0x07A11F, M1X0, M1X1)

// $07:A138 RuzaItem_Bombs: a Y press (not with follower $0D, not at a door)
// lays a bomb at once; the Y claim is released in the same frame.
RVZ_BODY(RuzaItem_Bombs) {
  RVZ_BLOCK(0xA138, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA13C, RVZ_N(1, 1, 0xAF, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CC));
  revoze_cmp<1>(cpu, 0x0D);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xA144, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB073, 0xA144);
  RVZ_BLOCK(0xA147, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xA149, RVZ_N(1, 1, 0xA5, 0x29, 0x85, 0xA0, 0xA9, 0x22));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0xBF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_ldy<1>(cpu, 0x01);
  revoze_lda<1>(cpu, 0x07);
  RVZ_JSL(0x09811F, 0xA153);
  RVZ_BLOCK(0xA157, RVZ_N(1, 1, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0301));
done:
  RVZ_BLOCK(0xA15A, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA15A);
}
RVZ_ROUTINE(RuzaItem_Bombs, 0x07A138, M1X1)

// $07:A15B RuzaItem_Bottle: a fresh press empties the selected bottle by its
// contents: a potion hands the game to the refill submodule (unless what it
// refills is full), a fairy or a bee is released as a sprite (unless no sprite
// slot is free); a used bottle holds 2. Contents 1 and 2 and refusals get
// the refusal sound through the mirror's tail at $07:A955.
RVZ_BODY(RuzaItem_Bottle) {
  RVZ_BLOCK(0xA15B, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB073, 0xA15B);
  RVZ_BLOCK(0xA15E, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, l_A15A);
  RVZ_BLOCK(0xA160, RVZ_N(M, X, 0xA5, 0x29, 0x85, 0xAF, 0x3A, 0xAA, 0xBF, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0xBF);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF34F));
  revoze_dec_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF35C, cpu->X));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xA172, RVZ_N(M, X, 0xC9, 0x90));
  revoze_cmp<M>(cpu, 0x03);
  RVZ_BRANCH(!cpu->c, refuse);
  RVZ_BLOCK(0xA176, RVZ_N(M, X, 0xD0));
  RVZ_BRANCH(!cpu->z, green);
  RVZ_BLOCK(0xA178, RVZ_N(M, X, 0xAF, 0xCF, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF36D));
  revoze_cmp<M>(cpu, revoze_ea_long(0x7EF36C));
  RVZ_BRANCH(cpu->z, refuse);
  RVZ_BLOCK(0xA182, RVZ_N(M, X, 0xA9, 0x80));
  revoze_lda<M>(cpu, 0x04);
  goto potion;
green:
  RVZ_BLOCK(0xA186, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, blue);
  RVZ_BLOCK(0xA18A, RVZ_N(M, X, 0xAF, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF36E));
  revoze_cmp<M>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, refuse);
  RVZ_BLOCK(0xA192, RVZ_N(M, X, 0xA9, 0x80));
  revoze_lda<M>(cpu, 0x08);
  goto potion;
blue:
  RVZ_BLOCK(0xA196, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x05);
  RVZ_BRANCH(!cpu->z, fairy);
  RVZ_BLOCK(0xA19A, RVZ_N(M, X, 0xAF, 0xCF, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF36D));
  revoze_cmp<M>(cpu, revoze_ea_long(0x7EF36C));
  RVZ_BRANCH(!cpu->z, useblue);
  RVZ_BLOCK(0xA1A4, RVZ_N(M, X, 0xAF, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF36E));
  revoze_cmp<M>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, refuse);
useblue:
  RVZ_BLOCK(0xA1AC, RVZ_N(M, X, 0xA9));
  revoze_lda<M>(cpu, 0x09);
potion:
  RVZ_BLOCK(0xA1AE, RVZ_N(M, X, 0xA8, 0xA9, 0x9F, 0x9C, 0x84, 0xA5, 0x8D, 0xA9, 0x85, 0xA9, 0x8D, 0x22));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_long(0x7EF35C, cpu->X));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_sty<X>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x010C));
  revoze_lda<M>(cpu, 0x0E);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_lda<M>(cpu, 0x07);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0208));
  RVZ_JSL(0x0DFA58, 0xA1C8);
  RVZ_BLOCK(0xA1CC, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA1CC);
fairy:
  RVZ_BLOCK(0xA1CD, RVZ_N(M, X, 0x9C, 0xC9, 0xD0));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_cmp<M>(cpu, 0x06);
  RVZ_BRANCH(!cpu->z, bee);
  RVZ_BLOCK(0xA1D4, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x1EFE33, 0xA1D4);
  RVZ_BLOCK(0xA1D8, RVZ_N(M, X, 0x30));
  RVZ_BRANCH(cpu->n, refuse);
  RVZ_BLOCK(0xA1DA, RVZ_N(M, X, 0x80));
  goto used;
bee:
  RVZ_BLOCK(0xA1DC, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x1EDCCF, 0xA1DC);
  RVZ_BLOCK(0xA1E0, RVZ_N(M, X, 0x30));
  RVZ_BRANCH(cpu->n, refuse);
used:
  RVZ_BLOCK(0xA1E2, RVZ_N(M, X, 0xA9, 0x9F, 0x22));
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_long(0x7EF35C, cpu->X));
  RVZ_JSL(0x0DFA58, 0xA1E8);
done:
  RVZ_BLOCK(0xA1EC, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA1EC);
refuse:
  RVZ_BLOCK(0xA1ED, RVZ_N(M, X, 0x4C));
  goto refusal_tail;
l_A15A:
  RVZ_BLOCK(0xA15A, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA15A);
  // The refusal tail of the mirror ($07:A955), shared with the medallions.
refusal_tail:
  RVZ_BLOCK(0xA955, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x3C);
  RVZ_JSR(0x8028, 0xA957);
  RVZ_BLOCK(0xA95A, RVZ_N(M, X, 0x80));
  RVZ_BLOCK(0xA9B0, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA9B0);
}
RVZ_ROUTINE(RuzaItem_Bottle, 0x07A15B, M1X1)

// $07:A24D RuzaItem_Lamp: on a fresh Y press with the lamp and its magic,
// finds the tile in front of the player through the powder spawner (which
// frees its slot again for the lamp), lights a torch standing there and shows
// the flame. Any accepted press ends with the item and sword bytes cleared.
RVZ_BODY(RuzaItem_Lamp) {
  RVZ_BLOCK(0xA24D, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA251, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB073, 0xA251);
  RVZ_BLOCK(0xA254, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xA256, RVZ_N(M, X, 0xAF, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF34A));
  RVZ_BRANCH(cpu->z, close);
  RVZ_BLOCK(0xA25C, RVZ_N(M, X, 0xA2, 0x20));
  revoze_ldx<X>(cpu, 0x06);
  RVZ_JSR(0xB0AB, 0xA25E);
  RVZ_BLOCK(0xA261, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, close);
  RVZ_BLOCK(0xA263, RVZ_N(M, X, 0xA0, 0xA9, 0x22));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, 0x1A);
  RVZ_JSL(0x0992F0, 0xA267);
  RVZ_BLOCK(0xA26B, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x01F3EC, 0xA26B);
  RVZ_BLOCK(0xA26F, RVZ_N(M, X, 0xA9, 0xA0, 0x22));
  revoze_lda<M>(cpu, 0x2F);
  revoze_ldy<X>(cpu, 0x02);
  RVZ_JSL(0x098F1C, 0xA273);
close:
  RVZ_BLOCK(0xA277, RVZ_N(M, X, 0xA9, 0x8D, 0x85, 0x85, 0x85));
  revoze_lda<M>(cpu, 0x00);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x50));
done:
  RVZ_BLOCK(0xA282, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA282);
}
RVZ_ROUTINE(RuzaItem_Lamp, 0x07A24D, M1X1)

// $07:A293 RuzaItem_Powder: a fresh press with the powder and its magic starts
// the ten-step sprinkle (durations at $07:A289); the player is held on every
// frame of it, the powder appears when step 4 begins and tile detection acts on
// its target when step 9 begins, which ends the sprinkle. A doorway refusal
// returns through the lamp's RTS.
RVZ_BODY(RuzaItem_Powder) {
  RVZ_BLOCK(0xA293, RVZ_N(M, X, 0xA5, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, sprinkle);
  RVZ_BLOCK(0xA299, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, l_A282);
  RVZ_BLOCK(0xA29D, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB073, 0xA29D);
  RVZ_BLOCK(0xA2A0, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, out);
  RVZ_BLOCK(0xA2A2, RVZ_N(M, X, 0xAF, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF344));
  revoze_cmp<M>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, pay);
  RVZ_BLOCK(0xA2AA, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x3C);
  RVZ_JSR(0x8028, 0xA2AC);
  RVZ_BLOCK(0xA2AF, RVZ_N(M, X, 0x80));
  goto end;
pay:
  RVZ_BLOCK(0xA2B1, RVZ_N(M, X, 0xA2, 0x20));
  revoze_ldx<X>(cpu, 0x02);
  RVZ_JSR(0xB0AB, 0xA2B3);
  RVZ_BLOCK(0xA2B6, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, end);
  RVZ_BLOCK(0xA2B8, RVZ_N(M, X, 0xAD, 0x85, 0x9C, 0x64, 0xA5, 0x29, 0x85, 0x9C, 0xA9, 0x0C));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0xA289));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<M>(cpu, 0xF0);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_lda<M>(cpu, 0x40);
  revoze_tsb<M>(cpu, revoze_ea_abs(cpu, 0x0301));
sprinkle:
  RVZ_BLOCK(0xA2D0, RVZ_N(M, X, 0x64, 0x64, 0x64, 0x64, 0x64, 0x64, 0xC6, 0x10));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x31));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2A));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2B));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(!cpu->n, out);
  RVZ_BLOCK(0xA2E0, RVZ_N(M, X, 0xEE, 0xAE, 0xBD, 0x85, 0xE0, 0xD0));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xA289, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_cpx<X>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, last);
  RVZ_BLOCK(0xA2EF, RVZ_N(M, X, 0xA0, 0xA9, 0x22));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, 0x1A);
  RVZ_JSL(0x0992F0, 0xA2F3);
  RVZ_BLOCK(0xA2F7, RVZ_N(M, X, 0x80));
  goto out;
last:
  RVZ_BLOCK(0xA2F9, RVZ_N(M, X, 0xE0, 0xD0));
  revoze_cpx<X>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, out);
  RVZ_BLOCK(0xA2FD, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, end);
  RVZ_BLOCK(0xA301, RVZ_N(M, X, 0xA0, 0x20));
  revoze_ldy<X>(cpu, 0x01);
  RVZ_JSR(0xD077, 0xA303);
end:
  RVZ_BLOCK(0xA306, RVZ_N(M, X, 0x9C, 0x9C, 0xA5, 0x29, 0x85));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0xBF);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
out:
  RVZ_BLOCK(0xA312, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA312);
l_A282:
  RVZ_BLOCK(0xA282, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA282);
}
RVZ_ROUTINE(RuzaItem_Powder, 0x07A293, M1X1)

// $07:A313 RuzaItem_ShovelAndFlute: the slot's inventory byte $F34C chooses:
// nothing (0, through the powder's RTS), the shovel (1) or the flute. With an
// 8-bit index the native shovel and flute run directly; with a 16-bit index
// they have no native code and the interpreter takes the jump.
int RuzaItem_Shovel_M1X1(CpuState *cpu);
int RuzaItem_Flute_M1X1(CpuState *cpu);
RVZ_BODY(RuzaItem_ShovelAndFlute) {
  RVZ_BLOCK(0xA313, RVZ_N(M, X, 0xAF, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF34C));
  RVZ_BRANCH(cpu->z, empty);
  RVZ_BLOCK(0xA319, RVZ_N(M, X, 0xC9, 0xF0));
  revoze_cmp<M>(cpu, 0x01);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    if constexpr (X == 1) return revoze_tail_variant(cpu, f, RuzaItem_Shovel_M1X1);
    RVZ_JMP(0xA32C, 0xA319);
  }
  RVZ_BLOCK(0xA31D, RVZ_N(M, X, 0x4C));
  if constexpr (X == 1) return revoze_tail_variant(cpu, f, RuzaItem_Flute_M1X1);
  RVZ_JMP(0xA3DB, 0xA31D);
empty:
  RVZ_BLOCK(0xA312, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA312);
}
RVZ_ROUTINE(RuzaItem_ShovelAndFlute, 0x07A313, M1X0, M1X1)

// $07:A32C RuzaItem_Shovel: a fresh press (outside a doorway) starts the
// four-step dig (durations $07:A320, poses $07:A326); the player is halted on
// every frame of it. The step whose pose is 1 probes the ground: a buried flute
// comes up, diggable ground throws dirt (and steps the digging game), hard
// ground strikes hit stars. Step 3 ends the dig. X, the step, is kept across
// the probe and the spawners.
RVZ_BODY(RuzaItem_Shovel) {
  RVZ_BLOCK(0xA32C, RVZ_N(M, X, 0x24, 0x70));
  revoze_bit<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_BRANCH(cpu->v, dig);
  RVZ_BLOCK(0xA330, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, l_A312);
  RVZ_BLOCK(0xA334, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB073, 0xA334);
  RVZ_BLOCK(0xA337, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, l_A312);
  RVZ_BLOCK(0xA339, RVZ_N(M, X, 0xAD, 0x85, 0x9C, 0x9C, 0xA9, 0x8D, 0xA5, 0x09, 0x85, 0x64));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0xA320));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x037A));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_ora<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2E));
dig:
  RVZ_BLOCK(0xA351, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xAE65, 0xA351);
  RVZ_BLOCK(0xA354, RVZ_N(M, X, 0xA5, 0x29, 0x85, 0xC6, 0x10));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<M>(cpu, 0xF0);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(!cpu->n, ret);
  RVZ_BLOCK(0xA35E, RVZ_N(M, X, 0xEE, 0xAE, 0xBD, 0x85, 0xBD, 0x8D, 0xC9, 0xD0));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xA320, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xA326, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_cmp<M>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, last);
  RVZ_BLOCK(0xA373, RVZ_N(M, X, 0xDA, 0xA0, 0x20));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_ldy<X>(cpu, 0x02);
  RVZ_JSR(0xD077, 0xA376);
  RVZ_BLOCK(0xA379, RVZ_N(M, X, 0xFA, 0xAD, 0xF0));
  revoze_pull_index<X>(cpu, cpu->X);
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x04B2));
  RVZ_BRANCH(cpu->z, ground);
  RVZ_BLOCK(0xA37F, RVZ_N(M, X, 0xDA, 0xA9, 0x20));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_lda<M>(cpu, 0x1B);
  RVZ_JSR(0x802F, 0xA382);
  RVZ_BLOCK(0xA385, RVZ_N(M, X, 0xA0, 0xA9, 0x22));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, 0x36);
  RVZ_JSL(0x098C73, 0xA389);
  RVZ_BLOCK(0xA38D, RVZ_N(M, X, 0xFA));
  revoze_pull_index<X>(cpu, cpu->X);
ground:
  RVZ_BLOCK(0xA38E, RVZ_N(M, X, 0xAD, 0x0D, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0357));
  revoze_ora<M>(cpu, revoze_ea_abs(cpu, 0x035B));
  revoze_and<M>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, hard);
  RVZ_BLOCK(0xA398, RVZ_N(M, X, 0xDA, 0xA0, 0xA9, 0x22));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, 0x17);
  RVZ_JSL(0x098F5B, 0xA39D);
  RVZ_BLOCK(0xA3A1, RVZ_N(M, X, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x03FC));
  RVZ_BRANCH(cpu->z, nodig);
  RVZ_BLOCK(0xA3A6, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x1DFD4B, 0xA3A6);
nodig:
  RVZ_BLOCK(0xA3AA, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x12);
  RVZ_JSR(0x8028, 0xA3AC);
  RVZ_BLOCK(0xA3AF, RVZ_N(M, X, 0xFA, 0x80));
  revoze_pull_index<X>(cpu, cpu->X);
  goto last;
hard:
  RVZ_BLOCK(0xA3B2, RVZ_N(M, X, 0xDA, 0xA0, 0xA9, 0x22));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, 0x16);
  RVZ_JSL(0x098024, 0xA3B7);
  RVZ_BLOCK(0xA3BB, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x05);
  RVZ_JSR(0x8028, 0xA3BD);
  RVZ_BLOCK(0xA3C0, RVZ_N(M, X, 0xFA));
  revoze_pull_index<X>(cpu, cpu->X);
last:
  RVZ_BLOCK(0xA3C1, RVZ_N(M, X, 0xE0, 0xD0));
  revoze_cpx<X>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, ret);
  RVZ_BLOCK(0xA3C5, RVZ_N(M, X, 0x9C, 0x9C, 0xA5, 0x29, 0x85, 0x9C, 0xA5, 0x29, 0x85));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0x80);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x037A));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<M>(cpu, 0xFE);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x50));
ret:
  RVZ_BLOCK(0xA3DA, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA3DA);
l_A312:
  RVZ_BLOCK(0xA312, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA312);
}
RVZ_ROUTINE(RuzaItem_Shovel, 0x07A32C, M1X1)

// $07:A3DB RuzaItem_Flute: a tune holds the item for 128 frames ($03F0); a
// fresh press plays it and, outdoors in the first world outside module $0B
// with no bird about, sets off the weathervane (flute value 2 at its spot of
// area $18) or calls the bird (other values).
RVZ_BODY(RuzaItem_Flute) {
  RVZ_BLOCK(0xA3DB, RVZ_N(M, X, 0x24, 0x50));
  revoze_bit<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_BRANCH(!cpu->v, press);
  RVZ_BLOCK(0xA3DF, RVZ_N(M, X, 0xCE, 0xD0));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x03F0));
  RVZ_BRANCH(!cpu->z, l_A3DA);
  RVZ_BLOCK(0xA3E4, RVZ_N(M, X, 0xA5, 0x29, 0x85));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0xBF);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
press:
  RVZ_BLOCK(0xA3EA, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB073, 0xA3EA);
  RVZ_BLOCK(0xA3ED, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xA3EF, RVZ_N(M, X, 0xA9, 0x8D, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x80);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x03F0));
  revoze_lda<M>(cpu, 0x13);
  RVZ_JSR(0x8028, 0xA3F6);
  RVZ_BLOCK(0xA3F9, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA3FD, RVZ_N(M, X, 0x24, 0x70));
  revoze_bit<M>(cpu, revoze_ea_dp(cpu, 0x8A));
  RVZ_BRANCH(cpu->v, done);
  RVZ_BLOCK(0xA401, RVZ_N(M, X, 0xA5, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<M>(cpu, 0x0B);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xA407, RVZ_N(M, X, 0xA2));
  revoze_ldx<X>(cpu, 0x04);
find:
  RVZ_BLOCK(0xA409, RVZ_N(M, X, 0xBD, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<M>(cpu, 0x27);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xA410, RVZ_N(M, X, 0xCA, 0x10));
  revoze_dex<X>(cpu);
  RVZ_BRANCH(!cpu->n, find);
  RVZ_BLOCK(0xA413, RVZ_N(M, X, 0xAF, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF34C));
  revoze_cmp<M>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, duck);
  RVZ_BLOCK(0xA41B, RVZ_N(M, X, 0xC2) + RVZ_N(0, X, 0xA5, 0xC9, 0xD0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<0>(cpu, 0x0018);
  RVZ_BRANCH(!cpu->z, fail);
  RVZ_BLOCK(0xA424, RVZ_N(0, X, 0xA5, 0xC9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_cmp<0>(cpu, 0x0760);
  RVZ_BRANCH(!cpu->c, fail);
  RVZ_BLOCK(0xA42B, RVZ_N(0, X, 0xC9, 0xB0));
  revoze_cmp<0>(cpu, 0x07E0);
  RVZ_BRANCH(cpu->c, fail);
  RVZ_BLOCK(0xA430, RVZ_N(0, X, 0xA5, 0xC9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_cmp<0>(cpu, 0x01CF);
  RVZ_BRANCH(!cpu->c, fail);
  RVZ_BLOCK(0xA437, RVZ_N(0, X, 0xC9, 0xB0));
  revoze_cmp<0>(cpu, 0x0230);
  RVZ_BRANCH(cpu->c, fail);
  RVZ_BLOCK(0xA43C, RVZ_N(0, X, 0xE2) + RVZ_N(1, X, 0xA9, 0x85, 0xA0, 0xA9, 0x22));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x2D);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<1>(cpu, 0x37);
  RVZ_JSL(0x098D11, 0xA446);
  RVZ_BLOCK(0xA44A, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xA44A);
fail:
  RVZ_BLOCK(0xA44B, RVZ_N(1, X, 0xE2, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0xA44D);
duck:
  RVZ_BLOCK(0xA44E, RVZ_N(1, X, 0xA0, 0xA9, 0x22));
  revoze_ldy<X>(cpu, 0x04);
  revoze_lda<1>(cpu, 0x27);
  RVZ_JSL(0x0994FE, 0xA452);
  RVZ_BLOCK(0xA456, RVZ_N(1, X, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03F8));
done:
  RVZ_BLOCK(0xA459, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xA459);
l_A3DA:
  RVZ_BLOCK(0xA3DA, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA3DA);
}
RVZ_ROUTINE(RuzaItem_Flute, 0x07A3DB, M1X1)

// $07:A45F CallForDuckIndoors: long entry that plays the flute sound and calls
// the bird without any test, in the data bank $07.
RVZ_BODY(CallForDuckIndoors) {
  RVZ_BLOCK(0xA45F, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0xA9, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<M>(cpu, 0x13);
  RVZ_JSR(0x8028, 0xA464);
  RVZ_BLOCK(0xA467, RVZ_N(M, X, 0xA0, 0xA9, 0x22));
  revoze_ldy<X>(cpu, 0x04);
  revoze_lda<M>(cpu, 0x27);
  RVZ_JSL(0x0994FE, 0xA46B);
  RVZ_BLOCK(0xA46F, RVZ_N(M, X, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xA470);
}
RVZ_ROUTINE(CallForDuckIndoors, 0x07A45F, M1X1)

// $07:A471 RuzaItem_Book: a fresh press starts the desert prayer where tile
// detection has allowed it ($02ED), else plays the refusal sound.
RVZ_BODY(RuzaItem_Book) {
  RVZ_BLOCK(0xA471, RVZ_N(M, X, 0xA5, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, out);
  RVZ_BLOCK(0xA477, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, out);
  RVZ_BLOCK(0xA47B, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB073, 0xA47B);
  RVZ_BLOCK(0xA47E, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, out);
  RVZ_BLOCK(0xA480, RVZ_N(M, X, 0xA5, 0x29, 0x85, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0xBF);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x02ED));
  RVZ_BRANCH(cpu->z, refuse);
  RVZ_BLOCK(0xA48B, RVZ_N(M, X, 0x4C));
  RVZ_JMP(0xAA6C, 0xA48B);
refuse:
  RVZ_BLOCK(0xA48E, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x3C);
  RVZ_JSR(0x8028, 0xA490);
out:
  RVZ_BLOCK(0xA493, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA493);
}
RVZ_ROUTINE(RuzaItem_Book, 0x07A471, M1X1)

// $07:A494 RuzaItem_Gale: a fresh press casts the medallion unless refused
// (doorway, menu block, room event bit 7, no usable sword, the bomb follower
// with its byte set: sound $3C through the mirror's tail), silently held back
// by a busy ancilla slot 0-2, or short of magic; the player enters state 8 at
// step 0 (pose 0, the first duration of $07:A503).
RVZ_BODY(RuzaItem_Gale) {
  RVZ_BLOCK(0xA494, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB073, 0xA494);
  RVZ_BLOCK(0xA497, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, l_A493);
  RVZ_BLOCK(0xA499, RVZ_N(M, X, 0xA5, 0x29, 0x85, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0xBF);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, refuse);
  RVZ_BLOCK(0xA4A3, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0FFC));
  RVZ_BRANCH(!cpu->z, refuse);
  RVZ_BLOCK(0xA4A8, RVZ_N(M, X, 0xAD, 0x30));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0403));
  RVZ_BRANCH(cpu->n, refuse);
  RVZ_BLOCK(0xA4AD, RVZ_N(M, X, 0xAF, 0x1A, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF359));
  revoze_inc_a<M>(cpu);
  revoze_and<M>(cpu, 0xFE);
  RVZ_BRANCH(cpu->z, refuse);
  RVZ_BLOCK(0xA4B6, RVZ_N(M, X, 0xAF, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF3D3));
  RVZ_BRANCH(cpu->z, slots);
  RVZ_BLOCK(0xA4BC, RVZ_N(M, X, 0xAF, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF3CC));
  revoze_cmp<M>(cpu, 0x0D);
  RVZ_BRANCH(cpu->z, refuse);
slots:
  RVZ_BLOCK(0xA4C4, RVZ_N(M, X, 0xAD, 0x0D, 0x0D, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0C4A));
  revoze_ora<M>(cpu, revoze_ea_abs(cpu, 0x0C4B));
  revoze_ora<M>(cpu, revoze_ea_abs(cpu, 0x0C4C));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA4CF, RVZ_N(M, X, 0xA2, 0x20));
  revoze_ldx<X>(cpu, 0x01);
  RVZ_JSR(0xB0AB, 0xA4D1);
  RVZ_BLOCK(0xA4D4, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xA4D6, RVZ_N(M, X, 0xA9, 0x85, 0xA9, 0x04, 0xAD, 0x85, 0x9C, 0x9C, 0x9C, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x08);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_lda<M>(cpu, 0x01);
  revoze_tsb<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0xA503));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x031C));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x031D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0324));
  revoze_lda<M>(cpu, 0x23);
  RVZ_JSR(0x802F, 0xA4EE);
done:
  RVZ_BLOCK(0xA4F1, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA4F1);
refuse:
  RVZ_BLOCK(0xA4F2, RVZ_N(M, X, 0x4C));
  goto refusal_tail;
l_A493:
  RVZ_BLOCK(0xA493, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA493);
  // The refusal tail of the mirror ($07:A955), shared with the bottle.
refusal_tail:
  RVZ_BLOCK(0xA955, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x3C);
  RVZ_JSR(0x8028, 0xA957);
  RVZ_BLOCK(0xA95A, RVZ_N(M, X, 0x80));
  RVZ_BLOCK(0xA9B0, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA9B0);
}
RVZ_ROUTINE(RuzaItem_Gale, 0x07A494, M1X1)

// $07:A50F RuzaState_UsingGale: the casting animation (poses $07:A4F7,
// durations $07:A503): sounds at steps 4 and 9, the spell added once at step
// 10, then steps 10 and 11 repeat until the spell ends the state.
RVZ_BODY(RuzaState_UsingGale) {
  RVZ_BLOCK(0xA50F, RVZ_N(M, X, 0xEE, 0xC6, 0x10));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0FC1));
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0xA516, RVZ_N(M, X, 0xEE, 0xAE, 0xE0, 0xD0));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x031D));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x031D));
  revoze_cpx<X>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, second);
  RVZ_BLOCK(0xA520, RVZ_N(M, X, 0xDA, 0xA9, 0x20));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_lda<M>(cpu, 0x23);
  RVZ_JSR(0x802F, 0xA523);
  RVZ_BLOCK(0xA526, RVZ_N(M, X, 0xFA));
  revoze_pull_index<X>(cpu, cpu->X);
second:
  RVZ_BLOCK(0xA527, RVZ_N(M, X, 0xE0, 0xD0));
  revoze_cpx<X>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, wrap);
  RVZ_BLOCK(0xA52B, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x2C);
  RVZ_JSR(0x8028, 0xA52D);
wrap:
  RVZ_BLOCK(0xA530, RVZ_N(M, X, 0xE0, 0xD0));
  revoze_cpx<X>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->z, set);
  RVZ_BLOCK(0xA534, RVZ_N(M, X, 0xA2, 0x8E));
  revoze_ldx<X>(cpu, 0x0A);
  revoze_stx<X>(cpu, revoze_ea_abs(cpu, 0x031D));
set:
  RVZ_BLOCK(0xA539, RVZ_N(M, X, 0xBD, 0x85, 0xBD, 0x8D, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xA503, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xA4F7, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x031C));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0324));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA549, RVZ_N(M, X, 0xE0, 0xD0));
  revoze_cpx<X>(cpu, 0x0A);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA54D, RVZ_N(M, X, 0xA9, 0x8D, 0xA0, 0xA9, 0x22));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0324));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, 0x18);
  RVZ_JSL(0x0991FC, 0xA556);
  RVZ_BLOCK(0xA55A, RVZ_N(M, X, 0x64, 0x64));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x46));
done:
  RVZ_BLOCK(0xA55E, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA55E);
}
RVZ_ROUTINE(RuzaState_UsingGale, 0x07A50F, M1X1)

// $07:A569 RuzaItem_Ziziri: the Gale medallion's use with state 9, the first
// pose of $07:A5CF and the first duration of $07:A5E3.
RVZ_BODY(RuzaItem_Ziziri) {
  RVZ_BLOCK(0xA569, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB073, 0xA569);
  RVZ_BLOCK(0xA56C, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xA56E, RVZ_N(M, X, 0xA5, 0x29, 0x85, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0xBF);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, refuse);
  RVZ_BLOCK(0xA578, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0FFC));
  RVZ_BRANCH(!cpu->z, refuse);
  RVZ_BLOCK(0xA57D, RVZ_N(M, X, 0xAD, 0x30));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0403));
  RVZ_BRANCH(cpu->n, refuse);
  RVZ_BLOCK(0xA582, RVZ_N(M, X, 0xAF, 0x1A, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF359));
  revoze_inc_a<M>(cpu);
  revoze_and<M>(cpu, 0xFE);
  RVZ_BRANCH(cpu->z, refuse);
  RVZ_BLOCK(0xA58B, RVZ_N(M, X, 0xAF, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF3D3));
  RVZ_BRANCH(cpu->z, slots);
  RVZ_BLOCK(0xA591, RVZ_N(M, X, 0xAF, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF3CC));
  revoze_cmp<M>(cpu, 0x0D);
  RVZ_BRANCH(cpu->z, refuse);
slots:
  RVZ_BLOCK(0xA599, RVZ_N(M, X, 0xAD, 0x0D, 0x0D, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0C4A));
  revoze_ora<M>(cpu, revoze_ea_abs(cpu, 0x0C4B));
  revoze_ora<M>(cpu, revoze_ea_abs(cpu, 0x0C4C));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA5A4, RVZ_N(M, X, 0xA2, 0x20));
  revoze_ldx<X>(cpu, 0x01);
  RVZ_JSR(0xB0AB, 0xA5A6);
  RVZ_BLOCK(0xA5A9, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xA5AB, RVZ_N(M, X, 0xA9, 0x85, 0xA9, 0x04, 0xAD, 0x85, 0xAD, 0x8D, 0x9C, 0x9C, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x09);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_lda<M>(cpu, 0x01);
  revoze_tsb<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0xA5E3));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0xA5CF));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x031C));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x031D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0324));
  revoze_lda<M>(cpu, 0x23);
  RVZ_JSR(0x802F, 0xA5C6);
done:
  RVZ_BLOCK(0xA5C9, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA5C9);
refuse:
  RVZ_BLOCK(0xA5CA, RVZ_N(M, X, 0x4C));
  goto refusal_tail;
  // The refusal tail of the mirror ($07:A955), shared with the bottle.
refusal_tail:
  RVZ_BLOCK(0xA955, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x3C);
  RVZ_JSR(0x8028, 0xA957);
  RVZ_BLOCK(0xA95A, RVZ_N(M, X, 0x80));
  RVZ_BLOCK(0xA9B0, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA9B0);
}
RVZ_ROUTINE(RuzaItem_Ziziri, 0x07A569, M1X1)

// $07:A5F7 RuzaState_UsingZiziri: the casting animation (poses $07:A5CF,
// durations $07:A5E3): sounds at steps 4 and 10, the spell added at step 19,
// which then repeats.
RVZ_BODY(RuzaState_UsingZiziri) {
  RVZ_BLOCK(0xA5F7, RVZ_N(M, X, 0xEE, 0xC6, 0x10));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0FC1));
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0xA5FE, RVZ_N(M, X, 0xEE, 0xAE, 0xE0, 0xD0));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x031D));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x031D));
  revoze_cpx<X>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, second);
  RVZ_BLOCK(0xA608, RVZ_N(M, X, 0xDA, 0xA9, 0x20));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_lda<M>(cpu, 0x23);
  RVZ_JSR(0x802F, 0xA60B);
  RVZ_BLOCK(0xA60E, RVZ_N(M, X, 0xFA));
  revoze_pull_index<X>(cpu, cpu->X);
second:
  RVZ_BLOCK(0xA60F, RVZ_N(M, X, 0xE0, 0xD0));
  revoze_cpx<X>(cpu, 0x0A);
  RVZ_BRANCH(!cpu->z, wrap);
  RVZ_BLOCK(0xA613, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x2C);
  RVZ_JSR(0x8028, 0xA615);
wrap:
  RVZ_BLOCK(0xA618, RVZ_N(M, X, 0xE0, 0xD0));
  revoze_cpx<X>(cpu, 0x14);
  RVZ_BRANCH(!cpu->z, set);
  RVZ_BLOCK(0xA61C, RVZ_N(M, X, 0xA2, 0x8E));
  revoze_ldx<X>(cpu, 0x13);
  revoze_stx<X>(cpu, revoze_ea_abs(cpu, 0x031D));
set:
  RVZ_BLOCK(0xA621, RVZ_N(M, X, 0xBD, 0x85, 0xBD, 0x8D, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xA5E3, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xA5CF, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x031C));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0324));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA631, RVZ_N(M, X, 0xE0, 0xD0));
  revoze_cpx<X>(cpu, 0x13);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA635, RVZ_N(M, X, 0xA9, 0x8D, 0xA0, 0xA9, 0x22));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0324));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, 0x19);
  RVZ_JSL(0x08AF66, 0xA63E);
  RVZ_BLOCK(0xA642, RVZ_N(M, X, 0x64, 0x64));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x46));
done:
  RVZ_BLOCK(0xA646, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA646);
}
RVZ_ROUTINE(RuzaState_UsingZiziri, 0x07A5F7, M1X1)

// $07:A64B RuzaItem_Temblor: the Gale medallion's use with state 10, the first
// pose of $07:A6BE and duration of $07:A6CA, and the hop's start values.
RVZ_BODY(RuzaItem_Temblor) {
  RVZ_BLOCK(0xA64B, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB073, 0xA64B);
  RVZ_BLOCK(0xA64E, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xA650, RVZ_N(M, X, 0xA5, 0x29, 0x85, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0xBF);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, refuse);
  RVZ_BLOCK(0xA65A, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0FFC));
  RVZ_BRANCH(!cpu->z, refuse);
  RVZ_BLOCK(0xA65F, RVZ_N(M, X, 0xAD, 0x30));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0403));
  RVZ_BRANCH(cpu->n, refuse);
  RVZ_BLOCK(0xA664, RVZ_N(M, X, 0xAF, 0x1A, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF359));
  revoze_inc_a<M>(cpu);
  revoze_and<M>(cpu, 0xFE);
  RVZ_BRANCH(cpu->z, refuse);
  RVZ_BLOCK(0xA66D, RVZ_N(M, X, 0xAF, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF3D3));
  RVZ_BRANCH(cpu->z, slots);
  RVZ_BLOCK(0xA673, RVZ_N(M, X, 0xAF, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF3CC));
  revoze_cmp<M>(cpu, 0x0D);
  RVZ_BRANCH(cpu->z, refuse);
slots:
  RVZ_BLOCK(0xA67B, RVZ_N(M, X, 0xAD, 0x0D, 0x0D, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0C4A));
  revoze_ora<M>(cpu, revoze_ea_abs(cpu, 0x0C4B));
  revoze_ora<M>(cpu, revoze_ea_abs(cpu, 0x0C4C));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA686, RVZ_N(M, X, 0xA2, 0x20));
  revoze_ldx<X>(cpu, 0x01);
  RVZ_JSR(0xB0AB, 0xA688);
  RVZ_BLOCK(0xA68B, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xA68D, RVZ_N(M, X, 0xA9, 0x85, 0xA9, 0x04, 0xAD, 0x85, 0xAD, 0x8D, 0x9C, 0x9C, 0x64, 0xA9, 0x8D, 0x8D, 0x9C, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x0A);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_lda<M>(cpu, 0x01);
  revoze_tsb<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0xA6CA));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0xA6BE));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x031C));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x031D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0324));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<M>(cpu, 0x28);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0362));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0363));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_lda<M>(cpu, 0x23);
  RVZ_JSR(0x802F, 0xA6B5);
done:
  RVZ_BLOCK(0xA6B8, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA6B8);
refuse:
  RVZ_BLOCK(0xA6B9, RVZ_N(M, X, 0x4C));
  goto refusal_tail;
  // The refusal tail of the mirror ($07:A955), shared with the bottle.
refusal_tail:
  RVZ_BLOCK(0xA955, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x3C);
  RVZ_JSR(0x8028, 0xA957);
  RVZ_BLOCK(0xA95A, RVZ_N(M, X, 0x80));
  RVZ_BLOCK(0xA9B0, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA9B0);
}
RVZ_ROUTINE(RuzaItem_Temblor, 0x07A64B, M1X1)

// $07:A6D6 RuzaState_UsingTemblor: the casting animation (poses $07:A6BE,
// durations $07:A6CA) with recoil speeds held at 0; step 10 is a hop straight
// up and down (its height bytes carried in $0362-$0364) that lands into step 11,
// which adds the spell once and then repeats. Sounds at steps 4, 10 and 11.
RVZ_BODY(RuzaState_UsingTemblor) {
  RVZ_BLOCK(0xA6D6, RVZ_N(M, X, 0xEE, 0x64, 0x64, 0xAD, 0xC9, 0xD0));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0FC1));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x031D));
  revoze_cmp<M>(cpu, 0x0A);
  RVZ_BRANCH(!cpu->z, count);
  RVZ_BLOCK(0xA6E4, RVZ_N(M, X, 0xAD, 0x85, 0xAD, 0x8D, 0xAD, 0x85, 0xA9, 0x85, 0x85, 0x20));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0362));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0363));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x02C7));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_JSR(0x8932, 0xA6FA);
  RVZ_BLOCK(0xA6FD, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x07E370, 0xA6FD);
  RVZ_BLOCK(0xA701, RVZ_N(M, X, 0xA5, 0x8D, 0xAD, 0x8D, 0xA5, 0x8D, 0x30));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0362));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x02C7));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0363));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0364));
  RVZ_BRANCH(cpu->n, advance);
  RVZ_BLOCK(0xA713, RVZ_N(M, X, 0xA5, 0x30));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x29));
  RVZ_BRANCH(cpu->n, falling);
  RVZ_BLOCK(0xA717, RVZ_N(M, X, 0xA9, 0x80));
  revoze_lda<M>(cpu, 0x14);
  goto pose;
falling:
  RVZ_BLOCK(0xA71B, RVZ_N(M, X, 0xA9));
  revoze_lda<M>(cpu, 0x15);
pose:
  RVZ_BLOCK(0xA71D, RVZ_N(M, X, 0x8D, 0x60));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x031C));
  RVZ_RTS(0xA720);
count:
  RVZ_BLOCK(0xA721, RVZ_N(M, X, 0xC6, 0x10));
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(!cpu->n, done);
advance:
  RVZ_BLOCK(0xA725, RVZ_N(M, X, 0xEE, 0xAE, 0xE0, 0xD0));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x031D));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x031D));
  revoze_cpx<X>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, second);
  RVZ_BLOCK(0xA72F, RVZ_N(M, X, 0xDA, 0xA9, 0x20));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_lda<M>(cpu, 0x23);
  RVZ_JSR(0x802F, 0xA732);
  RVZ_BLOCK(0xA735, RVZ_N(M, X, 0xFA));
  revoze_pull_index<X>(cpu, cpu->X);
second:
  RVZ_BLOCK(0xA736, RVZ_N(M, X, 0xE0, 0xD0));
  revoze_cpx<X>(cpu, 0x0A);
  RVZ_BRANCH(!cpu->z, third);
  RVZ_BLOCK(0xA73A, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x2C);
  RVZ_JSR(0x8028, 0xA73C);
third:
  RVZ_BLOCK(0xA73F, RVZ_N(M, X, 0xE0, 0xD0));
  revoze_cpx<X>(cpu, 0x0B);
  RVZ_BRANCH(!cpu->z, wrap);
  RVZ_BLOCK(0xA743, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x0C);
  RVZ_JSR(0x8028, 0xA745);
wrap:
  RVZ_BLOCK(0xA748, RVZ_N(M, X, 0xE0, 0xD0));
  revoze_cpx<X>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->z, set);
  RVZ_BLOCK(0xA74C, RVZ_N(M, X, 0xA2, 0x8E));
  revoze_ldx<X>(cpu, 0x0B);
  revoze_stx<X>(cpu, revoze_ea_abs(cpu, 0x031D));
set:
  RVZ_BLOCK(0xA751, RVZ_N(M, X, 0xBD, 0x85, 0xBD, 0x8D, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xA6CA, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xA6BE, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x031C));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0324));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA761, RVZ_N(M, X, 0xE0, 0xD0));
  revoze_cpx<X>(cpu, 0x0B);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA765, RVZ_N(M, X, 0xA9, 0x8D, 0xA0, 0xA9, 0x22));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0324));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, 0x1C);
  RVZ_JSL(0x099589, 0xA76E);
  RVZ_BLOCK(0xA772, RVZ_N(M, X, 0x64, 0x64));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x46));
done:
  RVZ_BLOCK(0xA776, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA776);
}
RVZ_ROUTINE(RuzaState_UsingTemblor, 0x07A6D6, M1X1)

int Ruza_AnimateVictorySpin_M1X1(CpuState *cpu);

// $07:A77A Ruza_ActivateSpinAttack: adds the spin's first spark, then runs on
// into the spin's set-up.
RVZ_BODY(Ruza_ActivateSpinAttack) {
  RVZ_BLOCK(0xA77A, RVZ_N(1, 1, 0xA2, 0x9B, 0xA9, 0x22));
  revoze_ldx<1>(cpu, 0x00);
  revoze_set_index<1>(cpu, cpu->Y, cpu->X);
  revoze_lda<1>(cpu, 0x2A);
  RVZ_JSL(0x09960B, 0xA77F);
  return revoze_tail_variant(cpu, f, Ruza_AnimateVictorySpin_M1X1);
}
RVZ_ROUTINE(Ruza_ActivateSpinAttack, 0x07A77A, M1X1)

// $07:A783 Ruza_AnimateVictorySpin: the spin state $03 at step 0 with the
// facing's run of poses from $07:A800, the first step's frames from $07:A7E8,
// the sword charge $90 and the button state $80; then the first spin frame runs
// at once. With a 16-bit index each TAX takes the accumulator's high byte
// into the table indices.
RVZ_BODY(Ruza_AnimateVictorySpin) {
  RVZ_BLOCK(0xA783, RVZ_N(1, X, 0xA9, 0x85, 0xA5, 0x4A, 0xAA, 0xBD, 0x8D, 0xAA, 0xAD, 0x85, 0xBD,
                          0x8D, 0x9C, 0xA9, 0x85, 0xA9, 0x04, 0xA9, 0x85, 0x4C));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lsr_a<1>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xA800, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x031E));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0xA7E8));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xA7B8, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x031C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x031D));
  revoze_lda<1>(cpu, 0x90);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_lda<1>(cpu, 0x01);
  revoze_tsb<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_JMP(0xA804, 0xA783);
}
RVZ_ROUTINE(Ruza_AnimateVictorySpin, 0x07A783, M1X0, M1X1)

// $07:A7B0 bank_07_A7B0 (long call): the victory spin's set-up with the data
// bank $07.
RVZ_BODY(bank_07_A7B0) {
  RVZ_BLOCK(0xA7B0, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(0xA783, 0xA7B3);
  RVZ_BLOCK(0xA7B6, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xA7B7);
}
RVZ_ROUTINE(bank_07_A7B0, 0x07A7B0, M1X1)
