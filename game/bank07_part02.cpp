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

int bank_07_92B9_M0X1(CpuState *cpu);
int bank_07_92B9_M1X1(CpuState *cpu);

// $07:92A0 Flag67WithDirections: the direction bits of a knock-back, from the
// signs of the recoil speeds (vertical first, then horizontal through the
// routine that follows). Y ends 2 or 3.
RVZ_BODY(Flag67WithDirections) {
  RVZ_BLOCK(0x92A0, RVZ_N(M, X, 0x64, 0xA0, 0xA5, 0xF0));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x27));
  RVZ_BRANCH(cpu->z, horizontal);
  RVZ_BLOCK(0x92A8, RVZ_N(M, X, 0x30));
  RVZ_BRANCH(cpu->n, vertical);
  RVZ_BLOCK(0x92AA, RVZ_N(M, X, 0xA0));
  revoze_ldy<X>(cpu, 0x01);
vertical:
  RVZ_BLOCK(0x92AC, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x92B9, 0x92AC);
horizontal:
  RVZ_BLOCK(0x92AF, RVZ_N(M, X, 0xA0, 0xA5, 0xF0));
  revoze_ldy<X>(cpu, 0x02);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x28));
  if (cpu->z) {
    revoze_branch_taken(cpu);
    // Returns through the RTS of the routine that follows.
    RVZ_BLOCK(0x92BE, RVZ_N(M, X, 0x60));
    RVZ_RTS(0x92BE);
  }
  RVZ_BLOCK(0x92B5, RVZ_N(M, X, 0x30));
  if (cpu->n) {
    revoze_branch_taken(cpu);
  } else {
    RVZ_BLOCK(0x92B7, RVZ_N(M, X, 0xA0));
    revoze_ldy<X>(cpu, 0x03);
  }
  return revoze_tail_variant(cpu, f, M ? bank_07_92B9_M1X1 : bank_07_92B9_M0X1);
}
RVZ_ROUTINE(Flag67WithDirections, 0x0792A0, M0X1, M1X1)

// $07:92B9 bank_07_92B9: ORs RecoilDirectionBitsTable[Y] into the direction
// bits (TSB: Z set when none of them was set before).
RVZ_BODY(bank_07_92B9) {
  RVZ_BLOCK(0x92B9, RVZ_N(M, X, 0xB9, 0x04, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x91ED, cpu->Y));
  revoze_tsb<M>(cpu, revoze_ea_dp(cpu, 0x67));
  RVZ_RTS(0x92BE);
}
RVZ_ROUTINE(bank_07_92B9, 0x0792B9, M0X1, M1X1)

// $07:92D3 RuzaState_Pits (player state $01): the pull toward a pit, the fall
// into it and the hand-over to the room or entrance below. Pull and resist
// directions, the edge patterns and the damage rooms are ROM tables.
RVZ_BODY(RuzaState_Pits) {
  // The joypad is ignored while the limit counter runs.
  RVZ_BLOCK(0x92D3, RVZ_N(1, 1, 0x64, 0xAD, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0302));
  RVZ_BRANCH(cpu->z, dash);
  RVZ_BLOCK(0x92DA, RVZ_N(1, 1, 0xEE, 0xAD, 0xC9, 0xD0));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x02CA));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02CA));
  revoze_cmp<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, own_tile);
  RVZ_BLOCK(0x92E4, RVZ_N(1, 1, 0xA9, 0x8D, 0x82));
  revoze_lda<1>(cpu, 0x1F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02CA));
  goto own_tile;
dash:
  RVZ_BLOCK(0x92EC, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(cpu->z, joypad);
  RVZ_BLOCK(0x92F1, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0374));
  RVZ_BRANCH(cpu->z, dash_idle);
  RVZ_BLOCK(0x92F6, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0x8F86, 0x92F6);
dash_idle:
  RVZ_BLOCK(0x92F9, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, cancel);
  RVZ_BLOCK(0x92FF, RVZ_N(1, 1, 0x82));
  goto own_tile;
cancel:
  RVZ_BLOCK(0x9302, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0x9302);
joypad:
  RVZ_BLOCK(0x9305, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, own_tile);
  RVZ_BLOCK(0x930B, RVZ_N(1, 1, 0xA5, 0x29, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
own_tile:
  RVZ_BLOCK(0x9311, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x04);
  RVZ_JSR(0xD077, 0x9313);
  RVZ_BLOCK(0x9316, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, nearby);

  // Off the pit: the state ends and the next one runs this frame.
  RVZ_BLOCK(0x931C, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(cpu->z, off_pit);
  RVZ_BLOCK(0x9321, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0x8F86, 0x9321);
off_pit:
  RVZ_BLOCK(0x9324, RVZ_N(1, 1, 0x64, 0x20));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  RVZ_JSR(0x9195, 0x9326);
  RVZ_BLOCK(0x9329, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(!cpu->z, off_pit_state);
  RVZ_BLOCK(0x932F, RVZ_N(1, 1, 0xA5, 0x29, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
off_pit_state:
  RVZ_BLOCK(0x9335, RVZ_N(1, 1, 0x64, 0xA0, 0xAD, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
  RVZ_BRANCH(cpu->z, off_pit_store);
  RVZ_BLOCK(0x933E, RVZ_N(1, 1, 0xA0, 0xAF, 0xF0));
  revoze_ldy<1>(cpu, 0x17);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF357));
  RVZ_BRANCH(cpu->z, off_pit_store);
  RVZ_BLOCK(0x9346, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x1C);
off_pit_store:
  RVZ_BLOCK(0x9348, RVZ_N(1, 1, 0x84, 0xC0, 0xD0));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cpy<1>(cpu, 0x00);
  RVZ_BRANCH(!cpu->z, off_pit_bunny);
  RVZ_BLOCK(0x934E, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0x8109, 0x934E);
off_pit_bunny:
  RVZ_BLOCK(0x9351, RVZ_N(1, 1, 0xC0, 0xD0));
  revoze_cpy<1>(cpu, 0x17);
  RVZ_BRANCH(!cpu->z, off_pit_temporary);
  RVZ_BLOCK(0x9355, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0x83A1, 0x9355);
off_pit_temporary:
  RVZ_BLOCK(0x9358, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0x8365, 0x9358);

  // The four probe points around the player.
nearby:
  RVZ_BLOCK(0x935B, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xCF12, 0x935B);
  RVZ_BLOCK(0x935E, RVZ_N(1, 1, 0xA9, 0x85, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, some_pits);

  // Clear of the pit: the next state runs from the next frame.
  RVZ_BLOCK(0x9368, RVZ_N(1, 1, 0x64, 0x64, 0xA0, 0xAD, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
  RVZ_BRANCH(cpu->z, clear_store);
  RVZ_BLOCK(0x9373, RVZ_N(1, 1, 0xA0, 0xAF, 0xF0));
  revoze_ldy<1>(cpu, 0x17);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF357));
  RVZ_BRANCH(cpu->z, clear_store);
  RVZ_BLOCK(0x937B, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x1C);
clear_store:
  RVZ_BLOCK(0x937D, RVZ_N(1, 1, 0x84, 0x20));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JSR(0x9195, 0x937F);
  RVZ_BLOCK(0x9382, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(!cpu->z, clear_done);
  RVZ_BLOCK(0x9388, RVZ_N(1, 1, 0xA5, 0x29, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
clear_done:
  RVZ_BLOCK(0x938E, RVZ_N(1, 1, 0x82));
  goto done;
some_pits:
  RVZ_BLOCK(0x9391, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, edge);

  // Over the hole. The first frame starts the fall.
  RVZ_BLOCK(0x9395, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, hole_bra);  // through the BRA below
  RVZ_BLOCK(0x939B, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF357));
  RVZ_BRANCH(cpu->z, hole_start);
  RVZ_BLOCK(0x93A1, RVZ_N(1, 1, 0x9C, 0x64, 0x9C, 0x9C, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03F7));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x56));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03F5));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03F6));
hole_start:
  RVZ_BLOCK(0x93AF, RVZ_N(1, 1, 0x64, 0x64, 0xA9, 0x85, 0xA9, 0x8D, 0x64, 0x64, 0x9C, 0x9C, 0x64,
                          0x64, 0xA9, 0x20));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037A));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_lda<1>(cpu, 0x1F);
  RVZ_JSR(0x802F, 0x93CC);
hole_bra:
  RVZ_BLOCK(0x93CF, RVZ_N(1, 1, 0x80));
  goto hole_frame;

  // At the edge: the pull toward the hole, or a walk against it.
edge:
  RVZ_BLOCK(0x93D1, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x03);
edge_pattern:
  RVZ_BLOCK(0x93D3, RVZ_N(1, 1, 0xDD, 0xF0));
  revoze_cmp<1>(cpu, revoze_ea_abs_read(cpu, 0x92CF, cpu->X));
  RVZ_BRANCH(cpu->z, edge_found);
  RVZ_BLOCK(0x93D8, RVZ_N(1, 1, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, edge_pattern);
  // No pattern: the lowest pit bit picks index 3 (bit 0) down to 0 (bit 3).
  RVZ_BLOCK(0x93DB, RVZ_N(1, 1, 0xA5, 0x29, 0xA2, 0x4A, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_and<1>(cpu, 0x0F);
  revoze_ldx<1>(cpu, 0x03);
  revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(cpu->c, edge_store);
  RVZ_BLOCK(0x93E4, RVZ_N(1, 1, 0xCA, 0x4A, 0xB0));
  revoze_dex<1>(cpu);
  revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(cpu->c, edge_store);
  RVZ_BLOCK(0x93E8, RVZ_N(1, 1, 0xCA, 0x4A, 0xB0));
  revoze_dex<1>(cpu);
  revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(cpu->c, edge_store);
  RVZ_BLOCK(0x93EC, RVZ_N(1, 1, 0xCA, 0x80));
  revoze_dex<1>(cpu);
  goto edge_store;
edge_found:
  RVZ_BLOCK(0x93EF, RVZ_N(1, 1, 0xE8, 0xE8, 0xE8, 0xE8));
  revoze_inx<1>(cpu);
  revoze_inx<1>(cpu);
  revoze_inx<1>(cpu);
  revoze_inx<1>(cpu);
edge_store:
  RVZ_BLOCK(0x93F3, RVZ_N(1, 1, 0x8E, 0xA5, 0x3D, 0xF0));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x02C9));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, revoze_ea_abs_read(cpu, 0x92C7, cpu->X));
  RVZ_BRANCH(cpu->z, pull);
  RVZ_BLOCK(0x93FD, RVZ_N(1, 1, 0xA5, 0x85, 0xA9, 0x85, 0x80));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_lda<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  goto walk;
pull:
  RVZ_BLOCK(0x9407, RVZ_N(1, 1, 0xA5, 0x85, 0x1D, 0x85, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ora<1>(cpu, revoze_ea_abs_read(cpu, 0x92BF, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(cpu->z, move);
walk:
  RVZ_BLOCK(0x9414, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E6A6, 0x9414);
move:
  RVZ_BLOCK(0x9418, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB64F, 0x9418);
  RVZ_BLOCK(0x941B, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E245, 0x941B);
  RVZ_BLOCK(0x941F, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB7C7, 0x941F);
  RVZ_BLOCK(0x9422, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E9D3, 0x9422);
done:
  RVZ_BLOCK(0x9426, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9426);

  // Every frame over the hole: the player is held still and made safe.
hole_frame:
  RVZ_BLOCK(0x9427, RVZ_N(1, 1, 0x64, 0x64, 0x64, 0x64, 0x64, 0x64, 0x9C, 0x9C, 0x20));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x25));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0373));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02E1));
  RVZ_JSR(0xAE54, 0x9439);
  RVZ_BLOCK(0x943C, RVZ_N(1, 1, 0xEE, 0xC6, 0x10));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x5C));
  RVZ_BRANCH(!cpu->n, done);
  // Next animation step; X = step - 1 from here.
  RVZ_BLOCK(0x9443, RVZ_N(1, 1, 0xE6, 0xA9, 0x85, 0xA6, 0xCA, 0xD0));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x5A));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5C));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x5A));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->z, last_step);
  RVZ_BLOCK(0x944E, RVZ_N(1, 1, 0xAF, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CC));
  revoze_cmp<1>(cpu, 0x0D);
  RVZ_BRANCH(cpu->z, last_step);
  RVZ_BLOCK(0x9456, RVZ_N(1, 1, 0xE8, 0x8E));
  revoze_inx<1>(cpu);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x02F9));
last_step:
  RVZ_BLOCK(0x945A, RVZ_N(1, 1, 0xE0, 0xD0));
  revoze_cpx<1>(cpu, 0x05);
  RVZ_BRANCH(!cpu->z, done);

  // The fall ends: the player leaves for the room or entrance below.
  RVZ_BLOCK(0x945E, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0x945E);
  RVZ_BLOCK(0x9461, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x85, 0xA5,
                          0x38, 0xE5, 0x85, 0x64, 0x9C, 0x9C, 0x9C, 0x9C) +
                        RVZ_N(0, 0, 0xC2, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5A));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  revoze_lda<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4B));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x57));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x030B));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x1B));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, destination);
  // Indoors: the room being left is saved, the word $00 kept on the stack.
  RVZ_BLOCK(0x9493, RVZ_N(0, 0, 0xA5, 0x48, 0xE2) + RVZ_N(1, 1, 0xA5, 0x85, 0x22));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_pha<0>(cpu);
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA2));
  RVZ_JSL(0x02B929, 0x949C);
  RVZ_BLOCK(0x94A0, RVZ_N(0, 0, 0xC2, 0x68, 0x85, 0xA2));
  revoze_rep(cpu, 0x30);
  revoze_pla<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<0>(cpu, 0x0070);
damage_room:
  RVZ_BLOCK(0x94A8, RVZ_N(0, 0, 0xA5, 0xDF, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<0>(cpu, revoze_ea_long(0x00990C, cpu->X));
  if (cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0x9502, 0x94AE);  // DungeonPitDoDamage, 16-bit registers live
  }
  RVZ_BLOCK(0x94B0, RVZ_N(0, 0, 0xCA, 0xCA, 0x10));
  revoze_dex<0>(cpu);
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->n, damage_room);
  // The room below, and the player placed 16 pixels above the view.
destination:
  RVZ_BLOCK(0x94B4,
            RVZ_N(0, 0, 0xE2) + RVZ_N(1, 0, 0xA5, 0x85, 0xAF, 0x85) +
                RVZ_N(0, 0, 0xC2, 0xA5, 0x18, 0x69, 0x85, 0xA5, 0x85, 0x38, 0xE5, 0x85, 0xE2) +
                RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA2));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC000));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x51));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0x94F1, 0x94D7);  // HandleLayerOfDestination
  }
  RVZ_BLOCK(0x94D9, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(!cpu->z, overworld_hole);
  RVZ_BLOCK(0x94DF, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x01FFD9, 0x94DF);
  RVZ_BLOCK(0x94E3, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x94E3);
overworld_hole:
  RVZ_BLOCK(0x94E4, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BB860, 0x94E4);
  RVZ_BLOCK(0x94E8, RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0x64, 0x60));
  revoze_lda<1>(cpu, 0x11);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x94F0);
}
RVZ_ROUTINE(RuzaState_Pits, 0x0792D3, M1X1)

// $07:94F1 HandleLayerOfDestination: the layer bytes of the room the player
// arrives in, from the two three-byte-apart layer tables of bank $01 indexed by
// the destination layer code. Returns X = the code, A = the player layer.
RVZ_BODY(HandleLayerOfDestination) {
  RVZ_BLOCK(0x94F1, RVZ_N(M, X, 0xAE, 0xBF, 0x8D, 0xBF, 0x85, 0x60));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x063C));
  revoze_lda<M>(cpu, revoze_ea_long(0x01C31F, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0476));
  revoze_lda<M>(cpu, revoze_ea_long(0x01C322, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_RTS(0x9501);
}
RVZ_ROUTINE(HandleLayerOfDestination, 0x0794F1, M0X0, M0X1, M1X0, M1X1)

// $07:9502 DungeonPitDoDamage: the fall ends in the recovery submodule and
// costs 8 health; a health that wraps below zero is stored as 0.
RVZ_SHARED_BODY(DungeonPitDoDamage) {
  RVZ_BLOCK(0x9502, RVZ_N(1, 1, 0xE2, 0xA9, 0x85, 0xAF, 0x38, 0xE9, 0x8F, 0xC9, 0x90));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x14);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF36D));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF36D));
  revoze_cmp<1>(cpu, 0xA8);
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0x9517, RVZ_N(1, 1, 0xA9, 0x8F));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF36D));
done:
  RVZ_BLOCK(0x951D, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x951D);
}
RVZ_SHARED_ROUTINE(DungeonPitDoDamage, 0x079502, M0X0, M0X1, M1X0, M1X1)

// $07:9520 HandleDungeonLandingFromPit: one frame of the drop into the room
// below a pit (the player is drawn, animated and moved down), and the landing
// once the player has passed fall_landing_y: the fall bytes and the submodule
// cleared, the follower restarted or dropped, the landing sounds, and the next
// state (swimming, the pit again, or the ground).
RVZ_BODY(HandleDungeonLandingFromPit) {
  RVZ_BLOCK(0x9520, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0x22));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSL(0x0DA18E, 0x9523);
  RVZ_BLOCK(0x9527,
            RVZ_N(0, 1, 0xC2, 0xA5, 0x8D, 0xA5, 0x8D, 0xE2) + RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0FC2));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0FC4));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, animate);
  RVZ_BLOCK(0x953B, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x4B));
animate:
  // The fall pose cycles through steps 6-9, one step every fourth frame.
  RVZ_BLOCK(0x953D, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_and<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, move);
  RVZ_BLOCK(0x9543, RVZ_N(1, 1, 0xE6, 0xA5, 0xC9, 0xD0));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x5A));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5A));
  revoze_cmp<1>(cpu, 0x0A);
  RVZ_BRANCH(!cpu->z, move);
  RVZ_BLOCK(0x954B, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5A));
move:
  RVZ_BLOCK(0x954F, RVZ_N(1, 1, 0xA9, 0x85, 0x22));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
  RVZ_JSL(0x07E245, 0x9553);
  // Landed once past fall_landing_y; a player above the top of the map
  // (negative Y) is compared by the sign of the difference.
  RVZ_BLOCK(0x9557, RVZ_N(0, 1, 0xC2, 0xA5, 0x10));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  RVZ_BRANCH(!cpu->n, unsigned_test);
  RVZ_BLOCK(0x955D, RVZ_N(0, 1, 0xA5, 0x30));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x51));
  RVZ_BRANCH(cpu->n, unsigned_test);
  RVZ_BLOCK(0x9561, RVZ_N(0, 1, 0x38, 0xE5, 0x30));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x20));
  RVZ_BRANCH(cpu->n, land);
  RVZ_BLOCK(0x9566, RVZ_N(0, 1, 0x82));
  goto leave;
unsigned_test:
  RVZ_BLOCK(0x9569, RVZ_N(0, 1, 0xA5, 0xC5, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x51));
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x20));
  RVZ_BRANCH(!cpu->c, land);
  RVZ_BLOCK(0x956F, RVZ_N(0, 1, 0x82));
  goto leave;
land:
  RVZ_BLOCK(0x9572, RVZ_N(0, 1, 0xA5, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0x64, 0x64, 0x64, 0x64, 0x64, 0x64, 0x64, 0x9C, 0xAF, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x51));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x57));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5A));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CC));
  RVZ_BRANCH(cpu->z, spot);
  RVZ_BLOCK(0x958F, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, spot);
  RVZ_BLOCK(0x9593, RVZ_N(1, 1, 0x9C, 0xC9, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02F9));
  revoze_cmp<1>(cpu, 0x0D);
  RVZ_BRANCH(!cpu->z, restart_follower);
  // Follower $0D is dropped.
  RVZ_BLOCK(0x959A, RVZ_N(1, 1, 0xA9, 0x8F, 0x9C, 0x9C, 0x8F, 0x80));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF3CC));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x04B4));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x04B5));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF3D3));
  goto spot;
restart_follower:
  RVZ_BLOCK(0x95AC, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x099EFC, 0x95AC);
spot:
  RVZ_BLOCK(0x95B0, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSR(0xD077, 0x95B2);
  RVZ_BLOCK(0x95B5, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0359));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, nearby);
  RVZ_BLOCK(0x95BC, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x24);
  RVZ_JSR(0x8028, 0x95BE);
nearby:
  RVZ_BLOCK(0x95C1, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xCF12, 0x95C1);
  // The landing sound does not replace a pending splash sound.
  RVZ_BLOCK(0x95C4, RVZ_N(1, 1, 0xAD, 0x29, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_and<1>(cpu, 0x3F);
  revoze_cmp<1>(cpu, 0x24);
  RVZ_BRANCH(cpu->z, floor_kind);
  RVZ_BLOCK(0x95CD, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x21);
  RVZ_JSR(0x8028, 0x95CF);
floor_kind:
  RVZ_BLOCK(0x95D2, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xAD));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, water);
  RVZ_BLOCK(0x95D8, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x034C));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, water);
  RVZ_BLOCK(0x95DF, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0322));
water:
  RVZ_BLOCK(0x95E4, RVZ_N(1, 1, 0xAD, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<1>(cpu, 0x0F);
  revoze_cmp<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, not_deep);
  // Deep water: the player swims.
  RVZ_BLOCK(0x95ED, RVZ_N(1, 1, 0xA9, 0x8D, 0xA5, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  RVZ_JSL(0x07983A, 0x95F7);
  RVZ_BLOCK(0x95FB, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0xA0, 0x22));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_lda<1>(cpu, 0x15);
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSL(0x0998FC, 0x9603);
  RVZ_BLOCK(0x9607, RVZ_N(1, 1, 0xA9, 0x85, 0x20));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JSR(0xAE54, 0x960B);
  RVZ_BLOCK(0x960E, RVZ_N(1, 1, 0x9C, 0x9C, 0x9C, 0x64, 0x80));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  goto leave;
not_deep:
  RVZ_BLOCK(0x961B, RVZ_N(1, 1, 0xA0, 0xA5, 0x29, 0xF0));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, store_state);
  RVZ_BLOCK(0x9623, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x01);
store_state:
  RVZ_BLOCK(0x9625, RVZ_N(1, 1, 0x84));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x5D));
leave:
  RVZ_BLOCK(0x9627, RVZ_N(1, 1, 0xE2, 0xAB, 0x6B));
  revoze_sep(cpu, 0x20);
  revoze_plb(cpu);
  RVZ_RTL(0x962A);
}
RVZ_ROUTINE(HandleDungeonLandingFromPit, 0x079520, M1X1)

// $07:963B PlayerHandler_04_Swimming (player state $04): hands a hit player to
// the recoil state, keeps sword and items idle, animates the swimming pose
// (treading or moving), starts and steps the 32-frame swim stroke, and runs on
// into the movement step below. Without the swimming ability nothing moves.
int Ruza_HandleSwimMovements_M1X1(CpuState *cpu);
RVZ_BODY(PlayerHandler_04_Swimming) {
  RVZ_BLOCK(0x963B, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(cpu->z, not_hit);
  RVZ_BLOCK(0x963F, RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0x20));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x25));
  RVZ_JSR(0x9873, 0x9645);
  RVZ_BLOCK(0x9648, RVZ_N(1, 1, 0x9C, 0x9C, 0xA5, 0x29, 0x85, 0x82));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x032A));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x034F));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
  RVZ_JMP(0x86B5, 0x9654);  // RuzaState_Recoil
not_hit:
  RVZ_BLOCK(0x9657, RVZ_N(1, 1, 0x64, 0x64, 0x64, 0x64, 0x9C, 0x9C, 0xAF, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x79));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF356));
  RVZ_BRANCH(!cpu->z, able);
  RVZ_BLOCK(0x966B, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x966B);
able:
  RVZ_BLOCK(0x966C, RVZ_N(1, 1, 0xAD, 0x0D, 0x0D, 0x0D, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x033C));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x033D));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x033E));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x033F));
  RVZ_BRANCH(!cpu->z, moving);
  // Treading water: the model is wiped unless an axis is turning around, and
  // the pose toggles between steps 0 and 1 every 16 frames.
  RVZ_BLOCK(0x967A, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x032B));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, tread);
  RVZ_BLOCK(0x9681, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x032D));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, tread);
  RVZ_BLOCK(0x9688, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9873, 0x9688);
tread:
  RVZ_BLOCK(0x968B, RVZ_N(1, 1, 0xA5, 0x29, 0x85, 0xE6, 0xA5, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_and<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x2D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2D));
  revoze_cmp<1>(cpu, 0x10);
  RVZ_BRANCH(!cpu->c, stroke);
  RVZ_BLOCK(0x9699, RVZ_N(1, 1, 0x64, 0x9C, 0xA5, 0x29, 0x49, 0x85, 0x80));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2D));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02CC));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_and<1>(cpu, 0x01);
  revoze_eor<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  goto stroke;
  // Moving: steps 0-3, 8 frames each, the pose from SwimAnimFrameTable.
moving:
  RVZ_BLOCK(0x96A8, RVZ_N(1, 1, 0xE6, 0xA5, 0xC9, 0x90));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x2D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2D));
  revoze_cmp<1>(cpu, 0x08);
  RVZ_BRANCH(!cpu->c, stroke);
  RVZ_BLOCK(0x96B0, RVZ_N(1, 1, 0x64, 0xA5, 0x1A, 0x29, 0x85, 0xAA, 0xBD, 0x8D));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_inc_a<1>(cpu);
  revoze_and<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9635, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02CC));
  // A new press of A, B or Y while moving starts a stroke.
stroke:
  RVZ_BLOCK(0x96C0, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x034F));
  RVZ_BRANCH(!cpu->z, stroke_step);
  RVZ_BLOCK(0x96C5, RVZ_N(1, 1, 0xAD, 0x0D, 0x0D, 0x0D, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x033C));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x033D));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x033E));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x033F));
  RVZ_BRANCH(cpu->z, movements);
  RVZ_BLOCK(0x96D3, RVZ_N(1, 1, 0xA5, 0x29, 0x85, 0xA5, 0x05, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF6));
  revoze_and<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF4));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<1>(cpu, 0xC0);
  RVZ_BRANCH(cpu->z, movements);
  RVZ_BLOCK(0x96E1, RVZ_N(1, 1, 0x8D, 0xA9, 0x20));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x034F));
  revoze_lda<1>(cpu, 0x25);
  RVZ_JSR(0x8028, 0x96E6);
  RVZ_BLOCK(0x96E9, RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x8D, 0x20));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x032A));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02CB));
  RVZ_JSR(0x98A8, 0x96F3);
stroke_step:
  RVZ_BLOCK(0x96F6, RVZ_N(1, 1, 0xCE, 0x10));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x02CB));
  RVZ_BRANCH(!cpu->n, movements);
  RVZ_BLOCK(0x96FB, RVZ_N(1, 1, 0xA9, 0x8D, 0xEE, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02CB));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x032A));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x032A));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(!cpu->z, movements);
  RVZ_BLOCK(0x970A, RVZ_N(1, 1, 0x9C, 0xAD, 0x29, 0x8D));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x032A));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x034F));
  revoze_and<1>(cpu, 0x3F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x034F));
movements:
  return revoze_tail_variant(cpu, f, Ruza_HandleSwimMovements_M1X1);
}
RVZ_ROUTINE(PlayerHandler_04_Swimming, 0x07963B, M1X1)

// $07:9715 Ruza_HandleSwimMovements: the movement step of the water and ice
// acceleration model: the direction input (forced directions first), the
// ceiling and momentum setters, the reset of a player at rest on ice, and the
// common collision, velocity, animation and camera tail.
RVZ_BODY(Ruza_HandleSwimMovements) {
  RVZ_BLOCK(0x9715, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x49));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, input);
  RVZ_BLOCK(0x971B, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, input);
  RVZ_BLOCK(0x9721, RVZ_N(1, 1, 0x64, 0x64, 0x20));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_JSR(0x9785, 0x9725);
  RVZ_BLOCK(0x9728, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x034A));
  RVZ_BRANCH(!cpu->z, ice);
  RVZ_BLOCK(0x972D, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, tail);
  RVZ_BLOCK(0x9733, RVZ_N(1, 1, 0x64, 0x80));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  goto tail;
ice:
  RVZ_BLOCK(0x9737, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(cpu->z, at_rest);
  RVZ_BLOCK(0x973C, RVZ_N(1, 1, 0xAD, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  goto input;
at_rest:
  RVZ_BLOCK(0x9741, RVZ_N(1, 1, 0xAD, 0x0D, 0x0D, 0x0D, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x033C));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x033D));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x033E));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x033F));
  RVZ_BRANCH(!cpu->z, tail);
  RVZ_BLOCK(0x974F, RVZ_N(1, 1, 0x64, 0x22));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x48));
  RVZ_JSL(0x07983A, 0x9751);
  RVZ_BLOCK(0x9755, RVZ_N(1, 1, 0x80));
  goto tail;
input:
  RVZ_BLOCK(0x9757, RVZ_N(1, 1, 0xCD, 0xF0));
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  RVZ_BRANCH(cpu->z, same_input);
  RVZ_BLOCK(0x975C, RVZ_N(1, 1, 0x64, 0x64, 0x64, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2A));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x48));
same_input:
  RVZ_BLOCK(0x9764, RVZ_N(1, 1, 0x8D, 0x20));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  RVZ_JSR(0x97A6, 0x9767);
  RVZ_BLOCK(0x976A, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x97C7, 0x976A);
  RVZ_BLOCK(0x976D, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9903, 0x976D);
tail:
  RVZ_BLOCK(0x9770, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB64F, 0x9770);
  RVZ_BLOCK(0x9773, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E245, 0x9773);
  RVZ_BLOCK(0x9777, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB7C7, 0x9777);
  RVZ_BLOCK(0x977A, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E6A6, 0x977A);
  RVZ_BLOCK(0x977E, RVZ_N(1, 1, 0x9C, 0x20));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0302));
  RVZ_JSR(0xE8F0, 0x9781);
  RVZ_BLOCK(0x9784, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9784);
}
RVZ_ROUTINE(Ruza_HandleSwimMovements, 0x079715, M1X1)

// $07:9785 Ruza_FlagMaxAccels: on ice with no direction held, each moving axis
// takes its speed as its ceiling and starts falling off (mode 1).
RVZ_SHARED_BODY(Ruza_FlagMaxAccels) {
  RVZ_BLOCK(0x9785, RVZ_N(0, 1, 0xC2, 0xAD, 0x29, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x034A));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x978F, RVZ_N(0, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x02);
axis:
  RVZ_BLOCK(0x9791, RVZ_N(0, 1, 0xBD, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x033C, cpu->X));
  RVZ_BRANCH(cpu->z, next);
  RVZ_BLOCK(0x9796, RVZ_N(0, 1, 0x9D, 0xA9, 0x9D));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0334, cpu->X));
  revoze_lda<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x032B, cpu->X));
next:
  RVZ_BLOCK(0x979F, RVZ_N(0, 1, 0xCA, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, axis);
done:
  RVZ_BLOCK(0x97A3, RVZ_N(0, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0x97A5);
}
RVZ_SHARED_ROUTINE(Ruza_FlagMaxAccels, 0x079785, M0X1, M1X1)

// $07:97A6 Ruza_SetIceMaxAccel: on ice both ceilings are the speed cap $0180.
RVZ_SHARED_BODY(Ruza_SetIceMaxAccel) {
  RVZ_BLOCK(0x97A6, RVZ_N(0, 1, 0xC2, 0xAD, 0x29, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x034A));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x97B0, RVZ_N(0, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x02);
axis:
  RVZ_BLOCK(0x97B2, RVZ_N(0, 1, 0xA9, 0x9D, 0xCA, 0xCA, 0x10));
  revoze_lda<0>(cpu, 0x0180);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0334, cpu->X));
  revoze_dex<1>(cpu);
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, axis);
done:
  RVZ_BLOCK(0x97BC, RVZ_N(0, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0x97BE);
}
RVZ_SHARED_ROUTINE(Ruza_SetIceMaxAccel, 0x0797A6, M0X1, M1X1)

// $07:97C7 Ruza_SetMomentum: for each held axis the momentum timer ($0020, or
// from the ice table), the direction sign (or the turn-around mode when both
// directions of the axis are present) and a base ceiling where there is none.
RVZ_SHARED_BODY(Ruza_SetMomentum) {
  RVZ_BLOCK(0x97C7, RVZ_N(1, 1, 0xE2, 0xA5, 0x29, 0x85, 0x64) +
                        RVZ_N(0, 0, 0xC2, 0xA9, 0x85, 0xA2, 0xA9, 0x85));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, 0x0003);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldx<0>(cpu, 0x0002);
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
axis:
  RVZ_BLOCK(0x97E0, RVZ_N(0, 0, 0xA0, 0xA5, 0x25, 0xF0));
  revoze_ldy<0>(cpu, 0x0000);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<0>(cpu, revoze_ea_dp(cpu, 0x02));
  RVZ_BRANCH(cpu->z, next);
  RVZ_BLOCK(0x97E9, RVZ_N(0, 0, 0x25, 0xD0));
  revoze_and<0>(cpu, revoze_ea_dp(cpu, 0x04));
  RVZ_BRANCH(!cpu->z, timer);
  RVZ_BLOCK(0x97ED, RVZ_N(0, 0, 0xC8));
  revoze_iny<0>(cpu);
timer:
  RVZ_BLOCK(0x97EE, RVZ_N(0, 0, 0xA9, 0x9D, 0xAD, 0x29, 0xF0));
  revoze_lda<0>(cpu, 0x0020);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0326, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x034A));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, mode);
  // On ice: the timer of the ice kind (table at $97C3 for kinds 1 and 2).
  RVZ_BLOCK(0x97FC, RVZ_N(0, 0, 0x5A, 0x0A, 0xA8, 0xB9, 0x9D, 0x7A));
  revoze_push_index<0>(cpu, cpu->Y);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x97C1, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0326, cpu->X));
  revoze_pull_index<0>(cpu, cpu->Y);
mode:
  RVZ_BLOCK(0x9806, RVZ_N(0, 0, 0xAD, 0x05, 0x25, 0xC5, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0340));
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x02));
  RVZ_BRANCH(!cpu->z, sign);
  RVZ_BLOCK(0x9811, RVZ_N(0, 0, 0xA9, 0x9D, 0x80));
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x032B, cpu->X));
  goto ceiling;
sign:
  RVZ_BLOCK(0x9819, RVZ_N(0, 0, 0x98, 0x9D, 0x9E));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0338, cpu->X));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x032B, cpu->X));
ceiling:
  RVZ_BLOCK(0x9820, RVZ_N(0, 0, 0xBD, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0334, cpu->X));
  RVZ_BRANCH(!cpu->z, next);
  RVZ_BLOCK(0x9825, RVZ_N(0, 0, 0xAD, 0x9D));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x9639));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0334, cpu->X));
next:
  RVZ_BLOCK(0x982B, RVZ_N(0, 0, 0x06, 0x06, 0x06, 0x06, 0xCA, 0xCA, 0x10));
  revoze_asl<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_asl<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_asl<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_asl<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_dex<0>(cpu);
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->n, axis);
  RVZ_BLOCK(0x9837, RVZ_N(0, 0, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0x9839);
}
RVZ_SHARED_ROUTINE(Ruza_SetMomentum, 0x0797C7, M0X0, M0X1, M1X0, M1X1)
