// Translated game routines with entries in $07:9000-$07:97FF: leaving and
// cancelling a dash, the dash's rebound off walls and sprites, the pit fall
// and the landing in the room below, and swimming.
#include "runtime/revoze_toolkit.h"

int Ruza_CancelDash_M1X1(CpuState *cpu);
int RuzaApplyTileRebound_M1X1(CpuState *cpu);

// $07:915E RuzaState_ExitingDash (player state $12): back to the ground state
// as soon as a direction is held or after 16 frames, with the walking
// animation running meanwhile.
RVZ_BODY(RuzaState_ExitingDash) {
  RVZ_BLOCK(0x915E, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF514, 0x915E);
  RVZ_BLOCK(0x9161, RVZ_N(M, X, 0xA5, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<M>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, end);
  RVZ_BLOCK(0x9167, RVZ_N(M, X, 0xAD, 0xC9, 0xB0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0374));
  revoze_cmp<M>(cpu, 0x10);
  RVZ_BRANCH(cpu->c, end);
  RVZ_BLOCK(0x916E, RVZ_N(M, X, 0x18, 0x69, 0x8D, 0x80));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0374));
  goto animate;
end:
  RVZ_BLOCK(0x9176, RVZ_N(M, X, 0x9C, 0x64, 0x64, 0x9C, 0x9C, 0xA5, 0xC9, 0xB0));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0374));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0372));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x032B));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<M>(cpu, 0x09);
  RVZ_BRANCH(cpu->c, animate);
  RVZ_BLOCK(0x9189, RVZ_N(M, X, 0x64));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x50));
animate:
  RVZ_BLOCK(0x918B, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x07E6A6, 0x918B);
  RVZ_BLOCK(0x918F, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x918F);
}
RVZ_ROUTINE(RuzaState_ExitingDash, 0x07915E, M1X1)

// $07:9195 Ruza_CancelDash: while a dash is under way, frees the dash-dust
// ancillae of slots 0-4 and clears the dash bytes; X is kept.
RVZ_BODY(Ruza_CancelDash) {
  RVZ_BLOCK(0x9195, RVZ_N(M, X, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x919A, RVZ_N(M, X, 0xDA, 0xA2));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_ldx<X>(cpu, 0x04);
dust:
  RVZ_BLOCK(0x919D, RVZ_N(M, X, 0xBD, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<M>(cpu, 0x1E);
  RVZ_BRANCH(!cpu->z, next);
  RVZ_BLOCK(0x91A4, RVZ_N(M, X, 0x9E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
next:
  RVZ_BLOCK(0x91A7, RVZ_N(M, X, 0xCA, 0x10));
  revoze_dex<X>(cpu);
  RVZ_BRANCH(!cpu->n, dust);
  RVZ_BLOCK(0x91AA, RVZ_N(M, X, 0xFA, 0x9C, 0x64, 0x9C, 0x64, 0x9C));
  revoze_pull_index<X>(cpu, cpu->X);
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0374));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0372));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x032B));
done:
  RVZ_BLOCK(0x91B8, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x91B8);
}
RVZ_ROUTINE(Ruza_CancelDash, 0x079195, M1X1)

// $07:91B9 bank_07_91B9: the long entry of Ruza_CancelDash.
RVZ_BODY(bank_07_91B9) {
  RVZ_BLOCK(0x91B9, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x9195, 0x91B9);
  RVZ_BLOCK(0x91BC, RVZ_N(M, X, 0x6B));
  RVZ_RTL(0x91BC);
}
RVZ_ROUTINE(bank_07_91B9, 0x0791B9, M1X1)

// $07:91F1 RepelDash: the bonk of a running dash (not during its charge-up):
// swim and acceleration reset, the tremor, the sprites in front shaken, the
// bonk sound unless sound $1B or $32 is queued, then the rebound.
RVZ_BODY(RepelDash) {
  RVZ_BLOCK(0x91F1, RVZ_N(M, X, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(cpu->z, leave);
  RVZ_BLOCK(0x91F6, RVZ_N(M, X, 0xAD, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x02F1));
  revoze_cmp<M>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, bonk);
leave:
  RVZ_BLOCK(0x91FD, RVZ_N(M, X, 0x82));
  RVZ_BLOCK(0x9290, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9290);
bonk:
  RVZ_BLOCK(0x9200, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x07983A, 0x9200);
  RVZ_BLOCK(0x9204, RVZ_N(M, X, 0xA0, 0xA9, 0x22));
  revoze_ldy<X>(cpu, 0x01);
  revoze_lda<M>(cpu, 0x1D);
  RVZ_JSL(0x0993F3, 0x9208);
  RVZ_BLOCK(0x920C, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x0680FA, 0x920C);
  RVZ_BLOCK(0x9210, RVZ_N(M, X, 0xAD, 0x29, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_and<M>(cpu, 0x3F);
  revoze_cmp<M>(cpu, 0x1B);
  RVZ_BRANCH(cpu->z, rebound);
  RVZ_BLOCK(0x9219, RVZ_N(M, X, 0xC9, 0xF0));
  revoze_cmp<M>(cpu, 0x32);
  RVZ_BRANCH(cpu->z, rebound);
  RVZ_BLOCK(0x921D, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x03);
  RVZ_JSR(0x802F, 0x921F);
rebound:
  return revoze_tail_variant(cpu, f, RuzaApplyTileRebound_M1X1);
}
RVZ_ROUTINE(RepelDash, 0x0791F1, M1X1)

// $07:9222 RuzaApplyTileRebound: the knock-back in `player_push_direction`
// (recoil speeds, upward speed, input lock, the hit flag; on ice the speeds
// and signs of the acceleration model) from the tables at $07:91BD-$07:91F0.
// With 16-bit index registers the index is the word at $66 and the ice
// offset takes the whole accumulator.
RVZ_BODY(RuzaApplyTileRebound) {
  RVZ_BLOCK(0x9222, RVZ_N(M, X, 0xA6, 0xBD, 0x85, 0xBD, 0x85, 0xA9, 0x85, 0xA9, 0x85, 0x8D, 0xAD,
                          0xF0));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x91BD, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x91C1, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_lda<M>(cpu, 0x18);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<M>(cpu, 0x24);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x02C7));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x034A));
  RVZ_BRANCH(cpu->z, hit);
  RVZ_BLOCK(0x923E, RVZ_N(M, X, 0xBD, 0x8D, 0x85, 0xBD, 0x8D, 0xBD, 0x8D, 0xDA, 0xAD, 0x3A, 0x0A,
                          0x0A, 0x0A, 0x85, 0x8A, 0x0A, 0x18, 0x65, 0xAA, 0xC2) +
                        RVZ_N(0, X, 0xBD, 0x8D, 0xBD, 0x8D, 0xE2) + RVZ_N(M, X, 0xFA));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x91ED, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0340));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x91C5, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0338));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x91C9, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x033A));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x034A));
  revoze_dec_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_a<M>(cpu, cpu->X);
  revoze_asl_a<M>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x91CD, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x033C));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x91DD, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x033E));
  revoze_sep(cpu, 0x20);
  revoze_pull_index<X>(cpu, cpu->X);
hit:
  RVZ_BLOCK(0x9273, RVZ_N(M, X, 0xA9, 0x85, 0x8D, 0x64, 0x9C, 0x64, 0x64, 0x64, 0x8A, 0x29, 0xD0));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x02F8));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0360));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_set_a<M>(cpu, cpu->X);
  revoze_and<M>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, sideways);
  RVZ_BLOCK(0x928A, RVZ_N(M, X, 0x64, 0x80));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x31));
  goto done;
sideways:
  RVZ_BLOCK(0x928E, RVZ_N(M, X, 0x64));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x30));
done:
  RVZ_BLOCK(0x9290, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9290);
}
RVZ_ROUTINE(RuzaApplyTileRebound, 0x079222, M1X0, M1X1)

// $07:9291 Sprite_RepelDash: the long entry for sprites: DB $07, X kept, the
// rebound direction from the player's facing, then RepelDash.
RVZ_BODY(Sprite_RepelDash) {
  RVZ_BLOCK(0x9291, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0xDA, 0xA5, 0x4A, 0x85, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_push_index<X>(cpu, cpu->X);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lsr_a<M>(cpu);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x66));
  RVZ_JSR(0x91F1, 0x929A);
  RVZ_BLOCK(0x929D, RVZ_N(M, X, 0xFA, 0xAB, 0x6B));
  revoze_pull_index<X>(cpu, cpu->X);
  revoze_plb(cpu);
  RVZ_RTL(0x929F);
}
RVZ_ROUTINE(Sprite_RepelDash, 0x079291, M1X1)
