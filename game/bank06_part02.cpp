// Translated game routines with entries in $06:9000-$06:97FF: sprite
// initialisers and the behaviour routines that lie among them. Sprite code runs
// with DB = $06 and D = 0, so work RAM below $2000 and this bank's tables are
// both reached by absolute operands.
#include "runtime/revoze_toolkit.h"

template <int M, int X>
int bank_06_91CC_body(CpuState *cpu, RevozeFrame &f);

// $06:91C5 SpritePrep_ZedizarazKing: after the boss-finished guard, the boss's
// own set-up, then runs on into the clearing of $1D00-$1D0F in this frame.
RVZ_BODY(SpritePrep_ZedizarazKing) {
  RVZ_BLOCK(0x91C5, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x8F1C, 0x91C5);  // Sprite_ReturnIfBossFinished
  RVZ_BLOCK(0x91C8, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x1E8000, 0x91C8);  // ZedizarazKing_Initialize
  return bank_06_91CC_body<M, X>(cpu, f);
}

// $06:91CC bank_06_91CC: clears the sixteen bytes $1D00-$1D0F.
RVZ_BODY(bank_06_91CC) {
  RVZ_BLOCK(0x91CC, RVZ_N(M, X, 0xA0, 0xA9));
  revoze_ldy<X>(cpu, 0x0F);
  revoze_lda<M>(cpu, 0x00);
clear:
  RVZ_BLOCK(0x91D0, RVZ_N(M, X, 0x99, 0x88, 0x10));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1D00, cpu->Y));
  revoze_dey<X>(cpu);
  RVZ_BRANCH(!cpu->n, clear);
  RVZ_BLOCK(0x91D6, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x91D6);
}
RVZ_ROUTINE(SpritePrep_ZedizarazKing, 0x0691C5, M1X1)
RVZ_ROUTINE(bank_06_91CC, 0x0691CC, M1X1)

// $06:91F1 SpritePrep_Dirizar: starts at altitude $18.
RVZ_BODY(SpritePrep_Dirizar) {
  RVZ_BLOCK(0x91F1, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x8F1C, 0x91F1);  // Sprite_ReturnIfBossFinished
  RVZ_BLOCK(0x91F4, RVZ_N(M, X, 0xA9, 0x9D, 0x60));
  revoze_lda<M>(cpu, 0x18);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F70, cpu->X));
  RVZ_RTS(0x91F9);
}
RVZ_ROUTINE(SpritePrep_Dirizar, 0x0691F1, M1X1)

// $06:91FA SpritePrep_Rizuro: a random animation counter and the position of
// its puff-table entry; the set-up of slot $0D has the puff positions worked out
// anew first.
RVZ_BODY(SpritePrep_Rizuro) {
  RVZ_BLOCK(0x91FA, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x8F1C, 0x91FA);  // Sprite_ReturnIfBossFinished
  RVZ_BLOCK(0x91FD, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x0DBA71, 0x91FD);  // GetRandomNumber
  RVZ_BLOCK(0x9201, RVZ_N(M, X, 0x9D, 0xE0, 0xD0));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E80, cpu->X));
  revoze_cpx<X>(cpu, 0x0D);
  RVZ_BRANCH(!cpu->z, copy);
  RVZ_BLOCK(0x9208, RVZ_N(M, X, 0x9C, 0x9C, 0xDA, 0xA2, 0x22));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0B0A));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0B0B));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_ldx<X>(cpu, 0x00);
  RVZ_JSL(0x1EB8B4, 0x9211);  // Dirizar_HandlePuffs
  RVZ_BLOCK(0x9215, RVZ_N(M, X, 0xFA));
  revoze_pull_index<X>(cpu, cpu->X);
copy:
  RVZ_BLOCK(0x9216, RVZ_N(M, X, 0xBD, 0x9D, 0xBD, 0x9D, 0xBD, 0x9D, 0xBD, 0x9D, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0B0F, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D10, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0B1F, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D30, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0B2F, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D00, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0B3F, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D20, cpu->X));
  RVZ_RTS(0x922E);
}
RVZ_ROUTINE(SpritePrep_Rizuro, 0x0691FA, M1X1)

// $06:922F SpritePrep_Vidizev: projectile-proof, its timers and frame set, and
// the count at $041A raised.
RVZ_BODY(SpritePrep_Vidizev) {
  RVZ_BLOCK(0x922F, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x8F1C, 0x922F);  // Sprite_ReturnIfBossFinished
  RVZ_BLOCK(0x9232, RVZ_N(M, X, 0xA9, 0x9D, 0xFE, 0xA9, 0x9D, 0xEE, 0xA9, 0x9D, 0x60));
  revoze_lda<M>(cpu, 0x50);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DC0, cpu->X));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x041A));
  revoze_lda<M>(cpu, 0x70);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DB0, cpu->X));
  RVZ_RTS(0x9247);
}
RVZ_ROUTINE(SpritePrep_Vidizev, 0x06922F, M1X1)

// $06:958F bank_06_958F: marks the slot's property bits, then steps a
// frame-parity timer: odd frames count $0E00,X up; on even frames a timer of 0
// resets the state and arms $0DF0,X, a timer of $20 arms $0E10,X.
RVZ_BODY(bank_06_958F) {
  RVZ_BLOCK(0x958F, RVZ_N(M, X, 0xBD, 0x09, 0x9D, 0xBD, 0x09, 0x9D, 0xBD, 0x09, 0x9D, 0xA5, 0x29,
                          0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E40, cpu->X));
  revoze_ora<M>(cpu, 0x80);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E40, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0CAA, cpu->X));
  revoze_ora<M>(cpu, 0x04);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0CAA, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E60, cpu->X));
  revoze_ora<M>(cpu, 0x40);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E60, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_and<M>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, odd_frame);
  RVZ_BLOCK(0x95AD, RVZ_N(M, X, 0xBD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E00, cpu->X));
  RVZ_BRANCH(!cpu->z, timer_running);
  RVZ_BLOCK(0x95B2, RVZ_N(M, X, 0x9E, 0xA9, 0x9D, 0x60));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  revoze_lda<M>(cpu, 0x10);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  RVZ_RTS(0x95BA);
timer_running:
  RVZ_BLOCK(0x95BB, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x95BF, RVZ_N(M, X, 0xA9, 0x9D));
  revoze_lda<M>(cpu, 0x40);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E10, cpu->X));
done:
  RVZ_BLOCK(0x95C4, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x95C4);
odd_frame:
  RVZ_BLOCK(0x95C5, RVZ_N(M, X, 0xFE, 0x60));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0E00, cpu->X));
  RVZ_RTS(0x95C8);
}
RVZ_ROUTINE(bank_06_958F, 0x06958F, M1X1)

// $06:9673 Slugbomb_DropBomb: a lit bomb (a type-$4A sprite in the highest
// free slot of $0B..$00) at the slugbomb's position; nothing when none is free.
RVZ_BODY(Slugbomb_DropBomb) {
  RVZ_BLOCK(0x9673, RVZ_N(M, X, 0xA9, 0xA0, 0x22));
  revoze_lda<M>(cpu, 0x4A);
  revoze_ldy<X>(cpu, 0x0B);
  RVZ_JSL(0x1DF65F, 0x9677);  // Sprite_SpawnDynamicallyEx
  RVZ_BLOCK(0x967B, RVZ_N(M, X, 0x30));
  RVZ_BRANCH(cpu->n, done);
  RVZ_BLOCK(0x967D, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x09AE64, 0x967D);  // Sprite_SetSpawnedCoordinates
  RVZ_BLOCK(0x9681, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x06AD50, 0x9681);  // Sprite_TransmuteToBomb
done:
  RVZ_BLOCK(0x9685, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9685);
}
RVZ_ROUTINE(Slugbomb_DropBomb, 0x069673, M1X1)

// $06:9786 Wispet_Draw: one small OAM entry. The frame (bits 3-4 of the
// animation counter) picks the tile from $06:9782, the direction the X offset
// word from $06:977E; the entry is hidden (Y byte $F0) unless screen Y + 25
// stays below $0100. The coordinate routine returns past this one when the
// sprite is off screen, and returns with an 8-bit accumulator otherwise, so
// both entry widths run the same code.
RVZ_SHARED_BODY(Wispet_Draw) {
  RVZ_BLOCK(0x9786, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE41E, 0x9786);  // Sprite_PrepOamCoordOrDoubleRet
  RVZ_BLOCK(0x9789, RVZ_N(1, 1, 0xBD, 0x4A, 0x4A, 0x4A, 0x29, 0x85, 0xBD, 0x0A, 0xDA, 0xAA, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x18, 0x7D, 0x91, 0x29, 0x85, 0xA5, 0x18, 0x69, 0xC8,
                              0x91, 0x18, 0x69, 0xC9, 0xE2) +
                        RVZ_N(1, 1, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E80, cpu->X));
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_and<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DE0, cpu->X));
  revoze_asl_a<1>(cpu);
  revoze_push_index<1>(cpu, cpu->X);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x977E, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_and<0>(cpu, 0x0100);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0009);
  revoze_iny<1>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_cmp<0>(cpu, 0x0100);
  revoze_sep(cpu, 0x20);
  RVZ_BRANCH(!cpu->c, visible);
  RVZ_BLOCK(0x97BC, RVZ_N(1, 1, 0xA9, 0x91));
  revoze_lda<1>(cpu, 0xF0);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
visible:
  RVZ_BLOCK(0x97C0, RVZ_N(1, 1, 0xA6, 0xBD, 0xC8, 0x91, 0xA5, 0x29, 0x09, 0xC8, 0x91, 0xA5, 0x92,
                          0xFA, 0x60));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9782, cpu->X));
  revoze_iny<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_and<1>(cpu, 0xF0);
  revoze_ora<1>(cpu, 0x02);
  revoze_iny<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect(cpu, 0x92));
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_RTS(0x97D7);
}
RVZ_SHARED_ROUTINE(Wispet_Draw, 0x069786, M0X1, M1X1)
