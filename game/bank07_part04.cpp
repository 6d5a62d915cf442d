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
