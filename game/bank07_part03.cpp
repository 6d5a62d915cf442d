// Translated game routines with entries in $07:9800-$07:9FFF: the resets of
// the acceleration model and the swim stroke, electrocution, item receipt and
// the bed, the sword (cooldown, swing, held charge, poke and hit box), the
// A-button and Y-item dispatch, the fire and ice rods and the hammer.
#include "runtime/revoze_toolkit.h"

// $07:983A Ruza_ResetSwimmingState: ends a swim stroke (its timer, buttons and
// step, a word each with a 16-bit accumulator) and resets the acceleration
// model, in the data bank $07 and back in the caller's.
RVZ_BODY(Ruza_ResetSwimmingState) {
  RVZ_BLOCK(0x983A, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0x9C, 0x9C, 0x9C, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x02CB));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x034F));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x032A));
  RVZ_JSR(0x9873, 0x9846);
  // ResetAllAcceleration returns with an 8-bit accumulator.
  RVZ_BLOCK(0x9849, RVZ_N(1, X, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0x984A);
}
RVZ_ROUTINE(Ruza_ResetSwimmingState, 0x07983A, M0X0, M0X1, M1X0, M1X1)

// $07:984B Ruza_ResetStateAfterDamagingPit: the end of the recovery after
// drowning or a damaging pit: swimming ends and the player stands again (as the
// bunny when the bunny flag is set without the guard item). Y = the new state.
RVZ_SHARED_BODY(Ruza_ResetStateAfterDamagingPit) {
  RVZ_BLOCK(0x984B, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0x22));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSL(0x07983A, 0x984E);
  // The reset returns with an 8-bit accumulator (the index stays 8-bit).
  RVZ_BLOCK(0x9852, RVZ_N(1, 1, 0xA0, 0xA5, 0xF0));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x56));
  RVZ_BRANCH(cpu->z, store);
  RVZ_BLOCK(0x9858, RVZ_N(1, 1, 0xAF, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF357));
  RVZ_BRANCH(!cpu->z, store);
  RVZ_BLOCK(0x985E, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x17);
store:
  RVZ_BLOCK(0x9860, RVZ_N(1, 1, 0x84, 0xAD, 0x85, 0x9C, 0x9C, 0x64, 0x64, 0xAB, 0x6B));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5A));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  revoze_plb(cpu);
  RVZ_RTL(0x9872);
}
RVZ_SHARED_ROUTINE(Ruza_ResetStateAfterDamagingPit, 0x07984B, M0X1, M1X1)

// $07:9873 ResetAllAcceleration: zeroes the ten per-axis words of the water and
// ice acceleration model (not the direction signs). Returns with 8-bit A.
RVZ_SHARED_BODY(ResetAllAcceleration) {
  RVZ_BLOCK(0x9873, RVZ_N(0, 1, 0xC2, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C,
                          0xE2, 0x60));
  revoze_rep(cpu, 0x20);
  static constexpr uint16_t kWords[] = {0x032F, 0x0331, 0x0326, 0x0328, 0x032B,
                                        0x032D, 0x033C, 0x033E, 0x0334, 0x0336};
  for (const uint16_t word : kWords) revoze_stz<0>(cpu, revoze_ea_abs(cpu, word));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0x9895);
}
RVZ_SHARED_ROUTINE(ResetAllAcceleration, 0x079873, M0X0, M0X1, M1X0, M1X1)

// $07:98A8 Ruza_HandleSwimAccels: a swim stroke raises the ceiling of each held
// axis by $00A0 up to $0180; at the cap it drops to the first speed level not
// below the axis speed; an axis with no ceiling gets speed 1 and the base one.
RVZ_SHARED_BODY(Ruza_HandleSwimAccels) {
  RVZ_BLOCK(0x98A8, RVZ_N(0, 0, 0xC2, 0xA9, 0x85, 0xA2));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, 0x0003);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldx<0>(cpu, 0x0002);
axis:
  RVZ_BLOCK(0x98B2, RVZ_N(0, 0, 0xA5, 0x25, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<0>(cpu, revoze_ea_dp(cpu, 0x02));
  RVZ_BRANCH(cpu->z, next);
  RVZ_BLOCK(0x98B8, RVZ_N(0, 0, 0xBD, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0334, cpu->X));
  RVZ_BRANCH(cpu->z, seed);
  RVZ_BLOCK(0x98BD, RVZ_N(0, 0, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x0180);
  RVZ_BRANCH(!cpu->c, raise);
  RVZ_BLOCK(0x98C2, RVZ_N(0, 0, 0xBC, 0xD0));
  revoze_ldy<0>(cpu, revoze_ea_abs_read(cpu, 0x033C, cpu->X));
  RVZ_BRANCH(!cpu->z, levels);
raise:
  RVZ_BLOCK(0x98C7, RVZ_N(0, 0, 0x18, 0x69, 0xC9, 0x90));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x00A0);
  revoze_cmp<0>(cpu, 0x0180);
  RVZ_BRANCH(!cpu->c, store);
  RVZ_BLOCK(0x98D0, RVZ_N(0, 0, 0xA9, 0x80));
  revoze_lda<0>(cpu, 0x0180);
  goto store;
seed:
  RVZ_BLOCK(0x98D5, RVZ_N(0, 0, 0xA9, 0x9D, 0xAD, 0x80));
  revoze_lda<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x033C, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x9639));
  goto store;
levels:
  RVZ_BLOCK(0x98E0, RVZ_N(0, 0, 0xA0));
  revoze_ldy<0>(cpu, 0x0000);
level:
  RVZ_BLOCK(0x98E3, RVZ_N(0, 0, 0xB9, 0xDD, 0xB0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9896, cpu->Y));
  revoze_cmp<0>(cpu, revoze_ea_abs_read(cpu, 0x033C, cpu->X));
  RVZ_BRANCH(cpu->c, store);
  RVZ_BLOCK(0x98EB, RVZ_N(0, 0, 0xC8, 0xC8, 0xC0, 0x90));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_cpy<0>(cpu, 0x0012);
  RVZ_BRANCH(!cpu->c, level);
  // No level reaches the speed: the ninth, compared last, is stored.
store:
  RVZ_BLOCK(0x98F2, RVZ_N(0, 0, 0x9D));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0334, cpu->X));
next:
  RVZ_BLOCK(0x98F5, RVZ_N(0, 0, 0x06, 0x06, 0xCA, 0xCA, 0x10));
  revoze_asl<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_asl<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_dex<0>(cpu);
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->n, axis);
  RVZ_BLOCK(0x98FD, RVZ_N(0, 0, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0x98FF);
}
RVZ_SHARED_ROUTINE(Ruza_HandleSwimAccels, 0x0798A8, M0X0, M0X1, M1X0, M1X1)

// $07:9903 Ruza_SetTheMaxAccel: off ice and outside a stroke, an axis that is
// idle or turning around gets the base ceiling back; a held axis at its ceiling
// (and at least the base speed) falls off in mode 1 with its overspeed flag set.
RVZ_SHARED_BODY(Ruza_SetTheMaxAccel) {
  RVZ_BLOCK(0x9903, RVZ_N(0, 0, 0xC2, 0xAD, 0x29, 0xD0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x034A));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x990D, RVZ_N(0, 0, 0xAD, 0x29, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x034F));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9915, RVZ_N(0, 0, 0xA2, 0xA9, 0x85));
  revoze_ldx<0>(cpu, 0x0002);
  revoze_lda<0>(cpu, 0x0003);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
axis:
  RVZ_BLOCK(0x991D, RVZ_N(0, 0, 0xA5, 0x25, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<0>(cpu, revoze_ea_dp(cpu, 0x02));
  RVZ_BRANCH(cpu->z, reset);
  RVZ_BLOCK(0x9923, RVZ_N(0, 0, 0xBD, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x032B, cpu->X));
  revoze_cmp<0>(cpu, 0x0002);
  RVZ_BRANCH(cpu->z, reset);
  RVZ_BLOCK(0x992B, RVZ_N(0, 0, 0xBD, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x032F, cpu->X));
  RVZ_BRANCH(!cpu->z, ceiling);
  RVZ_BLOCK(0x9930, RVZ_N(0, 0, 0xBD, 0xCD, 0x90));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x033C, cpu->X));
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x9639));
  RVZ_BRANCH(!cpu->c, next);
  RVZ_BLOCK(0x9938, RVZ_N(0, 0, 0xDD, 0x90));
  revoze_cmp<0>(cpu, revoze_ea_abs_read(cpu, 0x0334, cpu->X));
  RVZ_BRANCH(!cpu->c, next);
ceiling:
  RVZ_BLOCK(0x993D, RVZ_N(0, 0, 0x9E, 0xBD, 0xCD, 0x90));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x032B, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x033C, cpu->X));
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x9639));
  RVZ_BRANCH(!cpu->c, reset);
  RVZ_BLOCK(0x9948, RVZ_N(0, 0, 0xA9, 0x9D, 0x9D, 0x80));
  revoze_lda<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x032B, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x032F, cpu->X));
  goto next;
reset:
  RVZ_BLOCK(0x9953, RVZ_N(0, 0, 0xAD, 0x9D, 0x9E));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x9639));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0334, cpu->X));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x032F, cpu->X));
next:
  RVZ_BLOCK(0x995C, RVZ_N(0, 0, 0x06, 0x06, 0xCA, 0xCA, 0x10));
  revoze_asl<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_asl<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_dex<0>(cpu);
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->n, axis);
done:
  RVZ_BLOCK(0x9964, RVZ_N(0, 0, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0x9966);
}
RVZ_SHARED_ROUTINE(Ruza_SetTheMaxAccel, 0x079903, M0X0, M0X1, M1X0, M1X1)

int PlayerHandler_15_HoldItem_M1X0(CpuState *cpu);
int PlayerHandler_15_HoldItem_M1X1(CpuState *cpu);

// $07:996C RuzaState_Zapped (player state $07): the electrocuted player. Each
// frame steps the mosaic; every third frame the gear flips between the
// electric and the normal palettes; the eighth flip (normal palettes) ends the
// state with the mosaic off. Runs on into the hold-item state's RTS.
RVZ_BODY(RuzaState_Zapped) {
  RVZ_BLOCK(0x996C, RVZ_N(1, X, 0x20));
  RVZ_JSR(0xF514, 0x996C);
  RVZ_BLOCK(0x996F, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x01FED2, 0x996F);
  RVZ_BLOCK(0x9973, RVZ_N(1, X, 0xC6, 0x10));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  if (!cpu->n) {
    revoze_branch_taken(cpu);
    return revoze_tail_variant(cpu, f,
                               X ? PlayerHandler_15_HoldItem_M1X1 : PlayerHandler_15_HoldItem_M1X0);
  }
  RVZ_BLOCK(0x9977, RVZ_N(1, X, 0xE2) + RVZ_N(1, 1, 0xA9, 0x85, 0xAD, 0x1A, 0x8D, 0x29, 0xF0));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, normal);
  RVZ_BLOCK(0x9988, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0ED6D1, 0x9988);
  RVZ_BLOCK(0x998C, RVZ_N(1, 1, 0x80));
  goto count;
normal:
  RVZ_BLOCK(0x998E, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0ED6C0, 0x998E);
count:
  RVZ_BLOCK(0x9992, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_cmp<1>(cpu, 0x08);
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    return revoze_tail_variant(cpu, f, PlayerHandler_15_HoldItem_M1X1);
  }
  RVZ_BLOCK(0x9999, RVZ_N(1, 1, 0x9C, 0x64, 0x9C, 0x9C, 0x64, 0xA9, 0x22));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0360));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_lda<1>(cpu, 0x00);
  RVZ_JSL(0x01FEF0, 0x99A8);
  return revoze_tail_variant(cpu, f, PlayerHandler_15_HoldItem_M1X1);
}
RVZ_ROUTINE(RuzaState_Zapped, 0x07996C, M1X0, M1X1)

// $07:99AC PlayerHandler_15_HoldItem (player state $15): the player holds the
// item up until the receipt ancilla ends the state; nothing to do.
RVZ_SHARED_BODY(PlayerHandler_15_HoldItem) {
  RVZ_BLOCK(0x99AC, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x99AC);
}
RVZ_SHARED_ROUTINE(PlayerHandler_15_HoldItem, 0x0799AC, M0X0, M0X1, M1X0, M1X1)

// $07:99AD Ruza_ReceiveItem: gives the player item Y: records it, takes the
// hold pose (state $15) for receipt sources 0 and 3, spawns the receipt
// ancilla, refreshes the HUD (not for items $20, $37-$39) and cancels a dash.
// X and the caller's data bank are kept; carry clear.
RVZ_BODY(Ruza_ReceiveItem) {
  RVZ_BLOCK(0x99AD, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA5, 0xF0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(cpu->z, record);
  RVZ_BLOCK(0x99B4, RVZ_N(1, 1, 0x64, 0x64, 0x9C, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0308));
record:
  RVZ_BLOCK(0x99BE, RVZ_N(1, 1, 0x8C, 0xC0, 0xD0));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x02D8));
  revoze_cpy<1>(cpu, 0x3E);
  RVZ_BRANCH(!cpu->z, source);
  RVZ_BLOCK(0x99C5, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x2E);
  RVZ_JSR(0x802F, 0x99C7);
source:
  RVZ_BLOCK(0x99CA, RVZ_N(1, 1, 0xA9, 0x8D, 0xAD, 0xF0));
  revoze_lda<1>(cpu, 0x60);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02D9));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E9));
  RVZ_BRANCH(cpu->z, hold);
  RVZ_BLOCK(0x99D4, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, spawn);
hold:
  RVZ_BLOCK(0x99D8, RVZ_N(1, 1, 0x9C, 0x64, 0x64, 0x64, 0x64, 0x64, 0x9C, 0x9C, 0x9C, 0xA9, 0x85,
                          0xA9, 0x8D, 0x8D, 0xC0, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037A));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_lda<1>(cpu, 0x15);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02DA));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_cpy<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, spawn);
  RVZ_BLOCK(0x99FE, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02DA));
spawn:
  RVZ_BLOCK(0x9A03, RVZ_N(1, 1, 0xDA, 0xA9, 0xA0, 0x22));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, 0x22);
  revoze_ldy<1>(cpu, 0x04);
  RVZ_JSL(0x0985E8, 0x9A08);
  RVZ_BLOCK(0x9A0C, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02D8));
  revoze_cmp<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, cancel);
  RVZ_BLOCK(0x9A13, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x37);
  RVZ_BRANCH(cpu->z, cancel);
  RVZ_BLOCK(0x9A17, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x38);
  RVZ_BRANCH(cpu->z, cancel);
  RVZ_BLOCK(0x9A1B, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x39);
  RVZ_BRANCH(cpu->z, cancel);
  RVZ_BLOCK(0x9A1F, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DDB7F, 0x9A1F);
cancel:
  RVZ_BLOCK(0x9A23, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0x9A23);
  RVZ_BLOCK(0x9A26, RVZ_N(1, 1, 0xFA, 0x18, 0xAB, 0x6B));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_plb(cpu);
  RVZ_RTL(0x9A29);
}
RVZ_ROUTINE(Ruza_ReceiveItem, 0x0799AD, M1X1)

// $07:9A2C Ruza_TuckIntoBed: the player asleep in bed (state $16, step 0,
// the step timer at 3) under the blanket ancilla.
RVZ_SHARED_BODY(Ruza_TuckIntoBed) {
  RVZ_BLOCK(0x9A2C, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB) +
                        RVZ_N(0, 1, 0xC2, 0xA9, 0x85, 0xA9, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA9, 0x85, 0x9C, 0x9C, 0xA9, 0x8D, 0xA9, 0x22));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x215A);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_lda<0>(cpu, 0x0940);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x16);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037D));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0374));
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSL(0x098091, 0x9A4E);
  RVZ_BLOCK(0x9A52, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0x9A53);
}
RVZ_SHARED_ROUTINE(Ruza_TuckIntoBed, 0x079A2C, M0X1, M1X1)

int bank_07_9A62_M1X1(CpuState *cpu);
int bank_07_9A71_M1X1(CpuState *cpu);
int bank_07_9AA1_M1X1(CpuState *cpu);

// $07:9A5A RuzaState_Sleeping (player state $16): JMP ($9A54,X) on the sleep
// step: asleep, awake in bed, getting up.
RVZ_BODY(RuzaState_Sleeping) {
  RVZ_BLOCK(0x9A5A, RVZ_N(1, 1, 0xAD, 0x0A, 0xAA, 0x7C));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x037C));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  static constexpr RevozeFunc kSteps[] = {bank_07_9A62_M1X1, bank_07_9A71_M1X1, bank_07_9AA1_M1X1};
  if (cpu->X < 6) return revoze_tail_variant(cpu, f, kSteps[cpu->X >> 1]);
  RVZ_JMP_COMPUTED(revoze_target_indirect_x(cpu, 0x9A54), 0x9A5F);
}
RVZ_ROUTINE(RuzaState_Sleeping, 0x079A5A, M1X1)

// $07:9A62 bank_07_9A62 (asleep): one snore every 32 frames.
RVZ_BODY(bank_07_9A62) {
  RVZ_BLOCK(0x9A62, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_and<1>(cpu, 0x1F);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9A68, RVZ_N(1, 1, 0xA0, 0xA9, 0x22));
  revoze_ldy<1>(cpu, 0x01);
  revoze_lda<1>(cpu, 0x21);
  RVZ_JSL(0x0980C8, 0x9A6C);
done:
  RVZ_BLOCK(0x9A70, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9A70);
}
RVZ_ROUTINE(bank_07_9A62, 0x079A62, M1X1)

// $07:9A71 bank_07_9A71 (awake in bed): once the step timer has run out, a
// new press of any button but Start (directions included) gets the player up.
RVZ_BODY(bank_07_9A71) {
  RVZ_BLOCK(0x9A71, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9A75, RVZ_N(1, 1, 0xCE, 0x10));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0374));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0x9A7A, RVZ_N(1, 1, 0x9C, 0xA5, 0x29, 0x85, 0xA5, 0x0A, 0x0A, 0x0A, 0x0A, 0x05, 0x05,
                          0x29, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0374));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF4));
  revoze_and<1>(cpu, 0xE0);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF4));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0xF6));
  revoze_and<1>(cpu, 0xF0);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x9A91, RVZ_N(1, 1, 0xEE, 0xA9, 0x85, 0xEE, 0xA9, 0x8D));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x037D));
  revoze_lda<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x037C));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0374));
done:
  RVZ_BLOCK(0x9AA0, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9AA0);
}
RVZ_ROUTINE(bank_07_9A71, 0x079A71, M1X1)

// $07:9AA1 bank_07_9AA1 (getting up): when the step timer runs out the player
// jumps out of bed in the recoil state $06.
RVZ_BODY(bank_07_9AA1) {
  RVZ_BLOCK(0x9AA1, RVZ_N(1, 1, 0xCE, 0x10));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0374));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0x9AA6, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x85, 0x8D, 0xA9, 0x85, 0xA9, 0x85,
                          0xA9, 0x85));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_lda<1>(cpu, 0x15);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_lda<1>(cpu, 0x18);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02C7));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_lda<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
done:
  RVZ_BLOCK(0x9AC1, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9AC1);
}
RVZ_ROUTINE(bank_07_9AA1, 0x079AA1, M1X1)

int HandleSwordControls_M1X1(CpuState *cpu);
int HandleSwordSfxAndBeam_M1X1(CpuState *cpu);
int Player_Sword_SpinAttackJerks_HoldDown_M1X1(CpuState *cpu);
int Ruza_ResetSwordAndItemUsage_M1X0(CpuState *cpu);
int Ruza_ResetSwordAndItemUsage_M1X1(CpuState *cpu);

// $07:9AC2 Ruza_HandleSwordCooldown: while the pause counter of a sword strike
// runs nothing of the sword moves; otherwise, with no item in use, the held
// sword (step 9 and up) or, outside a dash, the swing check.
RVZ_BODY(Ruza_HandleSwordCooldown) {
  RVZ_BLOCK(0x9AC2, RVZ_N(M, X, 0xCE, 0x10));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x02E3));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0x9AC7, RVZ_N(M, X, 0x9C, 0xAD, 0x0D, 0xD0));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x02E3));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_ora<M>(cpu, revoze_ea_abs(cpu, 0x037A));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9AD2, RVZ_N(M, X, 0xA5, 0xC9, 0x90));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<M>(cpu, 0x09);
  RVZ_BRANCH(!cpu->c, swing);
  RVZ_BLOCK(0x9AD8, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x9D72, 0x9AD8);
  RVZ_BLOCK(0x9ADB, RVZ_N(M, X, 0x80));
  goto done;
swing:
  RVZ_BLOCK(0x9ADD, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9AE2, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x9CD9, 0x9AE2);
done:
  RVZ_BLOCK(0x9AE5, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9AE5);
}
RVZ_ROUTINE(Ruza_HandleSwordCooldown, 0x079AC2, M1X1)

// $07:9B0E Ruza_HandleYItem: decides whether and which Y item runs this
// frame and enters its routine through `YItemTable` ($07:9AE6); the item
// routine returns to this routine's caller.
constexpr uint16_t kYItemTargets[20] = {
    0xA138, 0xA0BB, 0xA006, 0x9F7B, 0x9EEF, 0x9EEF, 0xAFF8, 0xA313, 0xA24D, 0xA293,
    0xA15B, 0xA471, 0xAF3E, 0xAB25, 0xA569, 0xA494, 0xA64B, 0xAEC0, 0xADC1, 0xA91A,
};
RVZ_BODY(Ruza_HandleYItem) {
  RVZ_BLOCK(0x9B0E, RVZ_N(M, X, 0xA5, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  RVZ_BRANCH(cpu->z, bunny);
  RVZ_BLOCK(0x9B12, RVZ_N(M, X, 0xC9, 0x90));
  revoze_cmp<M>(cpu, 0x09);
  if (!cpu->c) {
    revoze_branch_taken(cpu);
    RVZ_BLOCK(0x9AE5, RVZ_N(M, X, 0x60));
    RVZ_RTS(0x9AE5);
  }
bunny:
  RVZ_BLOCK(0x9B16, RVZ_N(M, X, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x02E0));
  RVZ_BRANCH(cpu->z, forced);
  RVZ_BLOCK(0x9B1B, RVZ_N(M, X, 0xAD, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0303));
  revoze_cmp<M>(cpu, 0x0B);
  RVZ_BRANCH(cpu->z, forced);
  RVZ_BLOCK(0x9B22, RVZ_N(M, X, 0xC9, 0xF0));
  revoze_cmp<M>(cpu, 0x14);
  RVZ_BRANCH(cpu->z, forced);
  RVZ_BLOCK(0x9B26, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9B26);
forced:
  RVZ_BLOCK(0x9B27, RVZ_N(M, X, 0xAC, 0xF0));
  revoze_ldy<X>(cpu, revoze_ea_abs(cpu, 0x03FC));
  RVZ_BRANCH(cpu->z, change);
  RVZ_BLOCK(0x9B2C, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x02E0));
  RVZ_BRANCH(!cpu->z, change);
  RVZ_BLOCK(0x9B31, RVZ_N(M, X, 0xC0, 0xF0));
  revoze_cpy<X>(cpu, 0x02);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_BLOCK(0x9B38, RVZ_N(M, X, 0x4C));
    RVZ_JMP(0xA006, 0x9B38);
  }
  RVZ_BLOCK(0x9B35, RVZ_N(M, X, 0x4C));
  RVZ_JMP(0xA32C, 0x9B35);
change:
  RVZ_BLOCK(0x9B3B, RVZ_N(M, X, 0xAC, 0xCC, 0xF0));
  revoze_ldy<X>(cpu, revoze_ea_abs(cpu, 0x0304));
  revoze_cpy<X>(cpu, revoze_ea_abs(cpu, 0x0303));
  RVZ_BRANCH(cpu->z, in_use);
  RVZ_BLOCK(0x9B43, RVZ_N(M, X, 0xAD, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0304));
  revoze_cmp<M>(cpu, 0x08);
  RVZ_BRANCH(!cpu->z, cape);
  RVZ_BLOCK(0x9B4A, RVZ_N(M, X, 0xAF, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF34C));
  revoze_and<M>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, cape);
  RVZ_BLOCK(0x9B52, RVZ_N(M, X, 0xA5, 0x29, 0x85));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0xBF);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
cape:
  RVZ_BLOCK(0x9B58, RVZ_N(M, X, 0xC0, 0xD0));
  revoze_cpy<X>(cpu, 0x13);
  RVZ_BRANCH(!cpu->z, in_use);
  RVZ_BLOCK(0x9B5C, RVZ_N(M, X, 0xA5, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x55));
  RVZ_BRANCH(cpu->z, in_use);
  RVZ_BLOCK(0x9B60, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xAE47, 0x9B60);
  RVZ_BLOCK(0x9B63, RVZ_N(M, X, 0xAC));
  revoze_ldy<X>(cpu, revoze_ea_abs(cpu, 0x0304));
in_use:
  RVZ_BLOCK(0x9B66, RVZ_N(M, X, 0xAD, 0x0D, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_ora<M>(cpu, revoze_ea_abs(cpu, 0x037A));
  RVZ_BRANCH(!cpu->z, rod);
  RVZ_BLOCK(0x9B6E, RVZ_N(M, X, 0xAC, 0x8C, 0xF0));
  revoze_ldy<X>(cpu, revoze_ea_abs(cpu, 0x0303));
  revoze_sty<X>(cpu, revoze_ea_abs(cpu, 0x0304));
  RVZ_BRANCH(cpu->z, none);
rod:
  RVZ_BLOCK(0x9B76, RVZ_N(M, X, 0xC0, 0xF0));
  revoze_cpy<X>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, rod_type);
  RVZ_BLOCK(0x9B7A, RVZ_N(M, X, 0xC0, 0xD0));
  revoze_cpy<X>(cpu, 0x06);
  RVZ_BRANCH(!cpu->z, dispatch);
rod_type:
  RVZ_BLOCK(0x9B7E, RVZ_N(M, X, 0xAD, 0x38, 0xE9, 0x1A, 0x8D));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0304));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, 0x05);
  revoze_inc_a<M>(cpu);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0307));
dispatch:
  RVZ_BLOCK(0x9B88, RVZ_N(M, X, 0x88, 0x30));
  revoze_dey<X>(cpu);
  RVZ_BRANCH(cpu->n, none);
  RVZ_BLOCK(0x9B8B, RVZ_N(M, X, 0x98, 0x0A, 0xAA, 0x7C));
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_asl_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  if (cpu->X < 2 * 20) RVZ_JMP(kYItemTargets[cpu->X / 2], 0x9B8E);
  RVZ_JMP_COMPUTED(revoze_target_indirect_x(cpu, 0x9AE6), 0x9B8E);
none:
  RVZ_BLOCK(0x9B91, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9B91);
}
RVZ_ROUTINE(Ruza_HandleYItem, 0x079B0E, M1X1)

// $07:9BAA Ruza_HandleAPress: refuses the A button while something else owns
// the player, runs the action in progress, or on a new press chooses an
// action, checks it against the ability bits and starts it; the action's
// continuing routine (`AActionTable`, $07:9B92) returns to this routine's
// caller.
constexpr uint16_t kAActionTargets[8] = {0xAAA1, 0xB1CA, 0xB2ED, 0xB322,
                                         0xB527, 0xB5BF, 0xB389, 0xB40C};
RVZ_BODY(Ruza_HandleAPress) {
  RVZ_BLOCK(0x9BAA, RVZ_N(M, X, 0x9C, 0xAD, 0xD0));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x02F4));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  RVZ_BRANCH(!cpu->z, refuse);
  RVZ_BLOCK(0x9BB2, RVZ_N(M, X, 0xAD, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x037A));
  revoze_and<M>(cpu, 0x1F);
  RVZ_BRANCH(!cpu->z, refuse);
  RVZ_BLOCK(0x9BB9, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0379));
  RVZ_BRANCH(!cpu->z, refuse);
  RVZ_BLOCK(0x9BBE, RVZ_N(M, X, 0xA5, 0xC9, 0xB0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<M>(cpu, 0x09);
  RVZ_BRANCH(cpu->c, pass);
  RVZ_BLOCK(0x9BC4, RVZ_N(M, X, 0xA5, 0x30));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_BRANCH(cpu->n, refuse);
  RVZ_BLOCK(0x9BC8, RVZ_N(M, X, 0x80));
  goto pass;
refuse:
  RVZ_BLOCK(0x9BCA, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9BCA);
pass:
  RVZ_BLOCK(0x9BCB, RVZ_N(M, X, 0xAE, 0xAD, 0x0D, 0xD0));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x036C));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_ora<M>(cpu, revoze_ea_abs(cpu, 0x0376));
  RVZ_BRANCH(!cpu->z, continuing);
  RVZ_BLOCK(0x9BD6, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB5C0, 0x9BD6);
  RVZ_BLOCK(0x9BD9, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, none);
  RVZ_BLOCK(0x9BDB, RVZ_N(M, X, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x03F8));
  RVZ_BRANCH(cpu->z, statue);
  RVZ_BLOCK(0x9BE0, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  RVZ_BRANCH(!cpu->z, statue);
  RVZ_BLOCK(0x9BE4, RVZ_N(M, X, 0xA2, 0x4C));
  revoze_ldx<X>(cpu, 0x07);
  goto ability;
statue:
  RVZ_BLOCK(0x9BE9, RVZ_N(M, X, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x02FA));
  RVZ_BRANCH(cpu->z, lift_test);
  RVZ_BLOCK(0x9BEE, RVZ_N(M, X, 0xA2, 0x4C));
  revoze_ldx<X>(cpu, 0x06);
  goto ability;
lift_test:
  RVZ_BLOCK(0x9BF3, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x02EC));
  RVZ_BRANCH(!cpu->z, lift_sword);
  RVZ_BLOCK(0x9BF8, RVZ_N(M, X, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0314));
  RVZ_BRANCH(cpu->z, liftables);
  RVZ_BLOCK(0x9BFD, RVZ_N(M, X, 0x8D));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x02F4));
lift_sword:
  RVZ_BLOCK(0x9C00, RVZ_N(M, X, 0xA5, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  RVZ_BRANCH(cpu->z, lift_item);
  RVZ_BLOCK(0x9C04, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x9D84, 0x9C04);
lift_item:
  RVZ_BLOCK(0x9C07, RVZ_N(M, X, 0xAD, 0x0D, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_ora<M>(cpu, revoze_ea_abs(cpu, 0x037A));
  RVZ_BRANCH(cpu->z, lift_action);
  RVZ_BLOCK(0x9C0F, RVZ_N(M, X, 0x9C, 0x9C, 0x20));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x037A));
  RVZ_JSR(0xA11F, 0x9C15);
  RVZ_BLOCK(0x9C18, RVZ_N(M, X, 0x9C, 0xAD, 0xC9, 0xD0));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x035F));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0C4A));
  revoze_cmp<M>(cpu, 0x05);
  RVZ_BRANCH(!cpu->z, lift_action);
  RVZ_BLOCK(0x9C22, RVZ_N(M, X, 0x9C));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0C4A));
lift_action:
  RVZ_BLOCK(0x9C25, RVZ_N(M, X, 0xA2, 0x4C));
  revoze_ldx<X>(cpu, 0x01);
  goto ability;
liftables:
  RVZ_BLOCK(0x9C2A, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xD383, 0x9C2A);
  RVZ_BLOCK(0x9C2D, RVZ_N(M, X, 0x80));
ability:
  RVZ_BLOCK(0x9C2F, RVZ_N(M, X, 0xBD, 0x2F, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9BA2, cpu->X));
  revoze_and<M>(cpu, revoze_ea_long(0x7EF379));
  RVZ_BRANCH(cpu->z, none);
  RVZ_BLOCK(0x9C38, RVZ_N(M, X, 0x8E, 0x8A, 0x0A, 0xAA, 0x20));
  revoze_stx<X>(cpu, revoze_ea_abs(cpu, 0x036C));
  revoze_set_a<M>(cpu, cpu->X);
  revoze_asl_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  RVZ_JSR(0x9C5F, 0x9C3E);
continuing:
  RVZ_BLOCK(0x9C41, RVZ_N(M, X, 0xAD, 0x8D, 0x0A, 0xAA, 0x7C));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x036C));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0306));
  revoze_asl_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  if (cpu->X < 2 * 8) RVZ_JMP(kAActionTargets[cpu->X / 2], 0x9C49);
  RVZ_JMP_COMPUTED(revoze_target_indirect_x(cpu, 0x9B92), 0x9C49);
none:
  RVZ_BLOCK(0x9C4C, RVZ_N(M, X, 0x64, 0x60));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x3B));
  RVZ_RTS(0x9C4E);
}
RVZ_ROUTINE(Ruza_HandleAPress, 0x079BAA, M1X1)

// $07:9C5F Ruza_APress_PerformBasic: JMP ($9C4F,X) through
// `AActionStartTable`; the start routine returns to Ruza_HandleAPress.
constexpr uint16_t kAActionStartTargets[8] = {0xAA6C, 0xB11C, 0xB281, 0xB2EE,
                                              0xB4F2, 0xB574, 0xB371, 0xB3E5};
RVZ_SHARED_BODY(Ruza_APress_PerformBasic) {
  RVZ_BLOCK(0x9C5F, RVZ_N(1, 1, 0x7C));
  if (cpu->X < 2 * 8 && !(cpu->X & 1)) RVZ_JMP(kAActionStartTargets[cpu->X / 2], 0x9C5F);
  RVZ_JMP_COMPUTED(revoze_target_indirect_x(cpu, 0x9C4F), 0x9C5F);
}
RVZ_SHARED_ROUTINE(Ruza_APress_PerformBasic, 0x079C5F, M0X0, M0X1, M1X0, M1X1)

// $07:9C66 HandleSwordSfxAndBeam: the start of every swing: step and charge
// counter reset, the sword beam near full health with a strong sword and no
// running Dozov spark in slots 0-4, and the swing sound of the sword level.
RVZ_BODY(HandleSwordSfxAndBeam) {
  RVZ_BLOCK(0x9C66, RVZ_N(M, X, 0xA5, 0x29, 0x85, 0x64, 0x64, 0xAF, 0x38, 0xE9, 0xCF, 0xB0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<M>(cpu, 0xF0);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x79));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF36C));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, 0x04);
  revoze_cmp<M>(cpu, revoze_ea_long(0x7EF36D));
  RVZ_BRANCH(cpu->c, sound);
  RVZ_BLOCK(0x9C7D, RVZ_N(M, X, 0xAF, 0x1A, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF359));
  revoze_inc_a<M>(cpu);
  revoze_and<M>(cpu, 0xFE);
  RVZ_BRANCH(cpu->z, sound);
  RVZ_BLOCK(0x9C86, RVZ_N(M, X, 0xAF, 0xC9, 0x90));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF359));
  revoze_cmp<M>(cpu, 0x02);
  RVZ_BRANCH(!cpu->c, sound);
  RVZ_BLOCK(0x9C8E, RVZ_N(M, X, 0xA2));
  revoze_ldx<X>(cpu, 0x04);
spark:
  RVZ_BLOCK(0x9C90, RVZ_N(M, X, 0xBD, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<M>(cpu, 0x31);
  RVZ_BRANCH(cpu->z, sound);
  RVZ_BLOCK(0x9C97, RVZ_N(M, X, 0xCA, 0x10));
  revoze_dex<X>(cpu);
  RVZ_BRANCH(!cpu->n, spark);
  RVZ_BLOCK(0x9C9A, RVZ_N(M, X, 0xA0, 0x22));
  revoze_ldy<X>(cpu, 0x00);
  RVZ_JSL(0x0FF67B, 0x9C9C);
sound:
  RVZ_BLOCK(0x9CA0, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x0DBB67, 0x9CA0);
  RVZ_BLOCK(0x9CA4, RVZ_N(M, X, 0x48, 0xAF, 0x3A, 0xAA, 0x68, 0xE0, 0xB0));
  revoze_pha<M>(cpu);
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF359));
  revoze_dec_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_pla<M>(cpu);
  revoze_cpx<X>(cpu, 0xFE);
  RVZ_BRANCH(cpu->c, timer);
  RVZ_BLOCK(0x9CB0, RVZ_N(M, X, 0x1D, 0x8D));
  revoze_ora<M>(cpu, revoze_ea_abs_read(cpu, 0x9CD1, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x012E));
timer:
  RVZ_BLOCK(0x9CB6, RVZ_N(M, X, 0xA2, 0x86, 0x60));
  revoze_ldx<X>(cpu, 0x01);
  revoze_stx<X>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_RTS(0x9CBE);
}
RVZ_ROUTINE(HandleSwordSfxAndBeam, 0x079C66, M1X1)

// $07:9CD9 Ruza_CheckForSwordSwing: starts a swing on a new press of the
// sword button, then moves the swing through steps 1-8 (`SwordStepTimeTable`
// at $07:9CBF) with the sparkle and tile interaction at step 5, a restart
// when the button is held again after a release, and the hit box.
RVZ_BODY(Ruza_CheckForSwordSwing) {
  RVZ_BLOCK(0x9CD9, RVZ_N(M, X, 0xA5, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3B));
  revoze_and<M>(cpu, 0x10);
  RVZ_BRANCH(!cpu->z, refuse);
  RVZ_BLOCK(0x9CDF, RVZ_N(M, X, 0x24, 0x30));
  revoze_bit<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_BRANCH(cpu->n, running);
  RVZ_BLOCK(0x9CE3, RVZ_N(M, X, 0x24, 0x10));
  revoze_bit<M>(cpu, revoze_ea_dp(cpu, 0xF4));
  RVZ_BRANCH(!cpu->n, refuse);
  RVZ_BLOCK(0x9CE7, RVZ_N(M, X, 0xA5, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(cpu->z, start);
  RVZ_BLOCK(0x9CEB, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xD73E, 0x9CEB);
  RVZ_BLOCK(0x9CEE, RVZ_N(M, X, 0xA5, 0x29, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<M>(cpu, 0x30);
  revoze_cmp<M>(cpu, 0x30);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    goto refuse;
  }
start:
  RVZ_BLOCK(0x9CF6, RVZ_N(M, X, 0xA5, 0x09, 0x85, 0x20));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_ora<M>(cpu, 0x80);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_JSR(0x9C66, 0x9CFC);
  RVZ_BLOCK(0x9CFF, RVZ_N(M, X, 0xA5, 0x09, 0x85, 0x64));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_ora<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2E));
running:
  RVZ_BLOCK(0x9D07, RVZ_N(M, X, 0x24, 0x30));
  revoze_bit<M>(cpu, revoze_ea_dp(cpu, 0xF0));
  RVZ_BRANCH(cpu->n, held);
  RVZ_BLOCK(0x9D0B, RVZ_N(M, X, 0xA5, 0x09, 0x85));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_ora<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
held:
  RVZ_BLOCK(0x9D11, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xAE65, 0x9D11);
  RVZ_BLOCK(0x9D14, RVZ_N(M, X, 0xA5, 0x29, 0x85, 0xC6, 0x10));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<M>(cpu, 0xF0);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(!cpu->n, hit_box);
  RVZ_BLOCK(0x9D1E, RVZ_N(M, X, 0xE6, 0xA5, 0xC9, 0xB0));
  revoze_inc<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<M>(cpu, 0x09);
  if (cpu->c) {
    revoze_branch_taken(cpu);
    return revoze_tail_variant(cpu, f, HandleSwordControls_M1X1);
  }
  RVZ_BLOCK(0x9D26, RVZ_N(M, X, 0xAA, 0xBD, 0x85, 0xE0, 0xD0));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9CBF, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_cpx<X>(cpu, 0x05);
  RVZ_BRANCH(!cpu->z, restart);
  RVZ_BLOCK(0x9D30, RVZ_N(M, X, 0xAF, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF359));
  RVZ_BRANCH(cpu->z, hit_box);
  RVZ_BLOCK(0x9D36, RVZ_N(M, X, 0xC9, 0xF0));
  revoze_cmp<M>(cpu, 0xFF);
  RVZ_BRANCH(cpu->z, hit_box);
  RVZ_BLOCK(0x9D3A, RVZ_N(M, X, 0xC9, 0xF0));
  revoze_cmp<M>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, tiles);
  RVZ_BLOCK(0x9D3E, RVZ_N(M, X, 0xA9, 0xA0, 0x22));
  revoze_lda<M>(cpu, 0x26);
  revoze_ldy<X>(cpu, 0x04);
  RVZ_JSL(0x0993C2, 0x9D42);
tiles:
  RVZ_BLOCK(0x9D46, RVZ_N(M, X, 0xA0, 0xAF, 0xC9, 0xF0));
  revoze_ldy<X>(cpu, 0x01);
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF359));
  revoze_cmp<M>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, probe);
  RVZ_BLOCK(0x9D50, RVZ_N(M, X, 0xA0));
  revoze_ldy<X>(cpu, 0x06);
probe:
  RVZ_BLOCK(0x9D52, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xD077, 0x9D52);
  RVZ_BLOCK(0x9D55, RVZ_N(M, X, 0x80));
  goto hit_box;
restart:
  RVZ_BLOCK(0x9D57, RVZ_N(M, X, 0xE0, 0x90));
  revoze_cpx<X>(cpu, 0x04);
  RVZ_BRANCH(!cpu->c, hit_box);
  RVZ_BLOCK(0x9D5B, RVZ_N(M, X, 0xA5, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, hit_box);
  RVZ_BLOCK(0x9D61, RVZ_N(M, X, 0x24, 0x10));
  revoze_bit<M>(cpu, revoze_ea_dp(cpu, 0xF0));
  RVZ_BRANCH(!cpu->n, hit_box);
  RVZ_BLOCK(0x9D65, RVZ_N(M, X, 0xA5, 0x29, 0x85, 0x82));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0xFE);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  return revoze_tail_variant(cpu, f, HandleSwordSfxAndBeam_M1X1);
hit_box:
  RVZ_BLOCK(0x9D6E, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x9E63, 0x9D6E);
  RVZ_BLOCK(0x9D71, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9D71);
refuse:
  RVZ_BLOCK(0x9CBE, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9CBE);
}
RVZ_ROUTINE(Ruza_CheckForSwordSwing, 0x079CD9, M1X1)

// $07:9D72 HandleSwordControls: the sword held (step 9 and up) keeps being
// held; let go, it ends, or with a full charge ends and starts the spin
// attack. All three exits are tail jumps.
RVZ_BODY(HandleSwordControls) {
  RVZ_BLOCK(0x9D72, RVZ_N(M, X, 0x24, 0x30));
  revoze_bit<M>(cpu, revoze_ea_dp(cpu, 0xF0));
  if (cpu->n) {
    revoze_branch_taken(cpu);
    if constexpr (X == 1) return revoze_tail_variant(cpu, f, Player_Sword_SpinAttackJerks_HoldDown_M1X1);
    RVZ_JMP(0x9D9F, 0x9D72);
  }
  RVZ_BLOCK(0x9D76, RVZ_N(M, X, 0xA5, 0xC9, 0x90));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x79));
  revoze_cmp<M>(cpu, 0x30);
  if (!cpu->c) {
    revoze_branch_taken(cpu);
    return revoze_tail_variant(
        cpu, f, X == 1 ? Ruza_ResetSwordAndItemUsage_M1X1 : Ruza_ResetSwordAndItemUsage_M1X0);
  }
  RVZ_BLOCK(0x9D7C, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x9D84, 0x9D7C);
  RVZ_BLOCK(0x9D7F, RVZ_N(M, X, 0x64, 0x82));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x79));
  RVZ_JMP(0xA77A, 0x9D7F);
}
RVZ_ROUTINE(HandleSwordControls, 0x079D72, M1X0, M1X1)

// $07:9D84 Ruza_ResetSwordAndItemUsage: ends any sword or item use; its last
// instruction is a BRL to the RTS at $07:9E62.
RVZ_SHARED_BODY(Ruza_ResetSwordAndItemUsage) {
  RVZ_BLOCK(0x9D84, RVZ_N(1, 1, 0x64, 0xA5, 0x29, 0x85, 0x64, 0x64, 0xA5, 0x29, 0x85, 0xA5, 0x29,
                          0x85, 0x82));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_and<1>(cpu, 0xF6);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0x7E);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
  RVZ_BLOCK(0x9E62, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9E62);
}
RVZ_SHARED_ROUTINE(Ruza_ResetSwordAndItemUsage, 0x079D84, M1X0, M1X1)

// $07:9D9F Player_Sword_SpinAttackJerks_HoldDown: the held sword: pokes when
// the player pushes against something or the sword struck a sprite (steps
// 10-12, with the wall tap each time the cycle wraps), otherwise charges the
// spin attack; `sword_hit_state` 1 ends the sword use.
RVZ_BODY(Player_Sword_SpinAttackJerks_HoldDown) {
  RVZ_BLOCK(0x9D9F, RVZ_N(M, X, 0xA5, 0x30));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x48));
  RVZ_BRANCH(cpu->n, not_pushing);
  RVZ_BLOCK(0x9DA3, RVZ_N(M, X, 0x29, 0xD0));
  revoze_and<M>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, poke);
not_pushing:
  RVZ_BLOCK(0x9DA7, RVZ_N(M, X, 0xA5, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x47));
  RVZ_BRANCH(cpu->z, charge);
  RVZ_BLOCK(0x9DAB, RVZ_N(M, X, 0xC9, 0xF0));
  revoze_cmp<M>(cpu, 0x01);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    return revoze_tail_variant(cpu, f, Ruza_ResetSwordAndItemUsage_M1X1);
  }
poke:
  RVZ_BLOCK(0x9DAF, RVZ_N(M, X, 0xA5, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<M>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, poke_step);
  RVZ_BLOCK(0x9DB5, RVZ_N(M, X, 0xA9, 0x85, 0xAA, 0xBD, 0x85));
  revoze_lda<M>(cpu, 0x0A);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9CBF, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
poke_step:
  RVZ_BLOCK(0x9DBF, RVZ_N(M, X, 0xC6, 0x10));
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(!cpu->n, to_hit_box);
  RVZ_BLOCK(0x9DC3, RVZ_N(M, X, 0xA5, 0x1A, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_inc_a<M>(cpu);
  revoze_cmp<M>(cpu, 0x0D);
  RVZ_BRANCH(!cpu->z, set_step);
  RVZ_BLOCK(0x9DCA, RVZ_N(M, X, 0xAF, 0x1A, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF359));
  revoze_inc_a<M>(cpu);
  revoze_and<M>(cpu, 0xFE);
  RVZ_BRANCH(cpu->z, wrap);
  RVZ_BLOCK(0x9DD3, RVZ_N(M, X, 0xA5, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_and<M>(cpu, 0x09);
  RVZ_BRANCH(cpu->z, wrap);
  RVZ_BLOCK(0x9DD9, RVZ_N(M, X, 0xA9, 0xA0, 0x22));
  revoze_lda<M>(cpu, 0x1B);
  revoze_ldy<X>(cpu, 0x01);
  RVZ_JSL(0x099395, 0x9DDD);
  RVZ_BLOCK(0x9DE1, RVZ_N(M, X, 0xA5, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_and<M>(cpu, 0x08);
  RVZ_BRANCH(cpu->z, tap_05);
  RVZ_BLOCK(0x9DE7, RVZ_N(M, X, 0xA9, 0x80));
  revoze_lda<M>(cpu, 0x06);
  goto tap;
tap_05:
  RVZ_BLOCK(0x9DEB, RVZ_N(M, X, 0xA9));
  revoze_lda<M>(cpu, 0x05);
tap:
  RVZ_BLOCK(0x9DED, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x8028, 0x9DED);
  RVZ_BLOCK(0x9DF0, RVZ_N(M, X, 0xA0, 0x20));
  revoze_ldy<X>(cpu, 0x01);
  RVZ_JSR(0xD077, 0x9DF2);
wrap:
  RVZ_BLOCK(0x9DF5, RVZ_N(M, X, 0xA9));
  revoze_lda<M>(cpu, 0x0A);
set_step:
  RVZ_BLOCK(0x9DF7, RVZ_N(M, X, 0x85, 0xAA, 0xBD, 0x85));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9CBF, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
to_hit_box:
  RVZ_BLOCK(0x9DFF, RVZ_N(M, X, 0x80));
  goto hit_box;
charge:
  RVZ_BLOCK(0x9E01, RVZ_N(M, X, 0xA9, 0x85, 0xA5, 0x09, 0x85, 0x64, 0xA5, 0xC9, 0xF0));
  revoze_lda<M>(cpu, 0x09);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_ora<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_cmp<M>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, hit_box);
  RVZ_BLOCK(0x9E13, RVZ_N(M, X, 0xC9, 0xF0));
  revoze_cmp<M>(cpu, 0x10);
  RVZ_BRANCH(cpu->z, hit_box);
  RVZ_BLOCK(0x9E17, RVZ_N(M, X, 0xA9, 0x85, 0xAF, 0x1A, 0x29, 0xF0));
  revoze_lda<M>(cpu, 0x0C);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF359));
  revoze_inc_a<M>(cpu);
  revoze_and<M>(cpu, 0xFE);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x9E24, RVZ_N(M, X, 0xA2));
  revoze_ldx<X>(cpu, 0x04);
dozov:
  RVZ_BLOCK(0x9E26, RVZ_N(M, X, 0xBD, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<M>(cpu, 0x30);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x9E2D, RVZ_N(M, X, 0xC9, 0xF0));
  revoze_cmp<M>(cpu, 0x31);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x9E31, RVZ_N(M, X, 0xCA, 0x10));
  revoze_dex<X>(cpu);
  RVZ_BRANCH(!cpu->n, dozov);
  RVZ_BLOCK(0x9E34, RVZ_N(M, X, 0xA5, 0xC9, 0x90));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x79));
  revoze_cmp<M>(cpu, 0x06);
  RVZ_BRANCH(!cpu->c, counter);
  RVZ_BLOCK(0x9E3A, RVZ_N(M, X, 0xA5, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_and<M>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, counter);
  RVZ_BLOCK(0x9E40, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x0FF979, 0x9E40);
counter:
  RVZ_BLOCK(0x9E44, RVZ_N(M, X, 0xA5, 0xC9, 0xB0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x79));
  revoze_cmp<M>(cpu, 0x40);
  RVZ_BRANCH(cpu->c, done);
  RVZ_BLOCK(0x9E4A, RVZ_N(M, X, 0xE6, 0xA5, 0xC9, 0xD0));
  revoze_inc<M>(cpu, revoze_ea_dp(cpu, 0x79));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x79));
  revoze_cmp<M>(cpu, 0x30);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9E52, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x37);
  RVZ_JSR(0x8028, 0x9E54);
  RVZ_BLOCK(0x9E57, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x098CB1, 0x9E57);
  RVZ_BLOCK(0x9E5B, RVZ_N(M, X, 0x80));
  goto done;
hit_box:
  RVZ_BLOCK(0x9E5F, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x9E63, 0x9E5F);
done:
  RVZ_BLOCK(0x9E62, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9E62);
}
RVZ_ROUTINE(Player_Sword_SpinAttackJerks_HoldDown, 0x079D9F, M1X1)

// $07:9E63 CalculateSwordHitBox: the sword's signed Y and X offsets from the
// player ($44, $45): from the swing tables of bank $0D for swords of level 2
// and up during the swing, else from the weapon offsets of the player's pose
// ($27 for the swing and the held sword, $03 for the poke).
RVZ_BODY(CalculateSwordHitBox) {
  RVZ_BLOCK(0x9E63, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF359));
  RVZ_BRANCH(cpu->z, no_sword);
  RVZ_BLOCK(0x9E69, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(cpu->z, no_sword);
  RVZ_BLOCK(0x9E6D, RVZ_N(1, 1, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->c, table);
pose:
  RVZ_BLOCK(0x9E71, RVZ_N(1, 1, 0xA0, 0xA5, 0x85, 0x64, 0xC9, 0x90));
  revoze_ldy<1>(cpu, 0x27);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_cmp<1>(cpu, 0x0A);
  RVZ_BRANCH(!cpu->c, pose_offsets);
  RVZ_BLOCK(0x9E7D, RVZ_N(1, 1, 0x38, 0xE9, 0x85, 0xA0));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x0A);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, 0x03);
pose_offsets:
  RVZ_BLOCK(0x9E84, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0xA5, 0x29, 0xAA, 0xBF, 0x85, 0x98, 0x0A, 0x18,
                                               0x65, 0xAA, 0xBF, 0x18, 0x65, 0xAA, 0xE2) +
                        RVZ_N(1, 0, 0xBF, 0x85, 0xBF, 0x85, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x0DA030, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_asl_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x0D9EF0, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_long(0x0D98F3, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x44));
  revoze_lda<1>(cpu, revoze_ea_long(0x0D9AF2, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x45));
  revoze_sep(cpu, 0x10);
  RVZ_RTS(0x9EB7);
table:
  RVZ_BLOCK(0x9EB8, RVZ_N(1, 1, 0xA5, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->c, pose);
  RVZ_BLOCK(0x9EBE, RVZ_N(1, 1, 0x0A, 0x85, 0xA5, 0x4A, 0x85, 0x0A, 0x0A, 0x0A, 0x18, 0x65, 0x0A,
                          0x18, 0x65, 0xAA, 0xBF, 0xC9, 0xD0));
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_asl_a<1>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_long(0x0DAC45, cpu->X));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(!cpu->z, table_offsets);
  RVZ_BLOCK(0x9ED9, RVZ_N(1, 1, 0x82));
  goto pose;
table_offsets:
  RVZ_BLOCK(0x9EDC, RVZ_N(1, 1, 0x8A, 0x4A, 0xAA, 0xBF, 0x85, 0xBF, 0x85, 0x60));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_long(0x0DAC8D, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x44));
  revoze_lda<1>(cpu, revoze_ea_long(0x0DACB1, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x45));
  RVZ_RTS(0x9EE8);
no_sword:
  RVZ_BLOCK(0x9E62, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9E62);
}
RVZ_ROUTINE(CalculateSwordHitBox, 0x079E63, M1X1)

// $07:9EEF RuzaItem_Rod: the fire and ice rods (`rod_type` 1, 2): a new Y
// press outside a doorway that the magic pays for spawns the shot at once,
// then three steps timed by `RodStepTimeTable` ($07:9EEC).
RVZ_BODY(RuzaItem_Rod) {
  RVZ_BLOCK(0x9EEF, RVZ_N(M, X, 0x24, 0x70));
  revoze_bit<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_BRANCH(cpu->v, swing);
  RVZ_BLOCK(0x9EF3, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, no_swing);
  RVZ_BLOCK(0x9EF7, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB073, 0x9EF7);
  RVZ_BLOCK(0x9EFA, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, no_swing);
  RVZ_BLOCK(0x9EFC, RVZ_N(M, X, 0xA2, 0x20));
  revoze_ldx<X>(cpu, 0x00);
  RVZ_JSR(0xB0AB, 0x9EFE);
  RVZ_BLOCK(0x9F01, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, release);
  RVZ_BLOCK(0x9F03, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x020B));
  RVZ_BRANCH(!cpu->z, release);
  RVZ_BLOCK(0x9F08, RVZ_N(M, X, 0xA9, 0x8D, 0x20));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0350));
  RVZ_JSR(0x9F5D, 0x9F0D);
  RVZ_BLOCK(0x9F10, RVZ_N(M, X, 0xAD, 0x85, 0x64, 0x9C, 0x9C, 0xA9, 0x0C));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x9EEC));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_lda<M>(cpu, 0x01);
  revoze_tsb<M>(cpu, revoze_ea_abs(cpu, 0x0301));
swing:
  RVZ_BLOCK(0x9F22, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xAE65, 0x9F22);
  RVZ_BLOCK(0x9F25, RVZ_N(M, X, 0xA5, 0x29, 0x85, 0xC6, 0x10));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<M>(cpu, 0xF0);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0x9F2F, RVZ_N(M, X, 0xAD, 0x1A, 0x8D, 0xAA, 0xBD, 0x85, 0xE0, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_inc_a<M>(cpu);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9EEC, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_cpx<X>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9F40, RVZ_N(M, X, 0x64, 0x9C, 0x64, 0x9C, 0xAD, 0x29, 0x8D));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0350));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_and<M>(cpu, 0xFE);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0301));
release:
  RVZ_BLOCK(0x9F52, RVZ_N(M, X, 0xA5, 0x29, 0x85));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0xBF);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
done:
  RVZ_BLOCK(0x9F58, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9F58);
no_swing:
  RVZ_BLOCK(0x9EE8, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9EE8);
}
RVZ_ROUTINE(RuzaItem_Rod, 0x079EEF, M1X1)

int bank_07_9F66_M1X1(CpuState *cpu);
int bank_07_9F6F_M1X1(CpuState *cpu);

// $07:9F5D bank_07_9F5D: the shot of `rod_type` through `RodShotTable`
// ($07:9F59): row 0 the fire shot, row 1 the ice shot.
RVZ_BODY(bank_07_9F5D) {
  RVZ_BLOCK(0x9F5D, RVZ_N(M, X, 0xAD, 0x3A, 0x0A, 0xAA, 0x7C));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0307));
  revoze_dec_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  if (cpu->X == 0) RVZ_JMP(0x9F6F, 0x9F63);
  if (cpu->X == 2) RVZ_JMP(0x9F66, 0x9F63);
  RVZ_JMP_COMPUTED(revoze_target_indirect_x(cpu, 0x9F59), 0x9F63);
}
RVZ_ROUTINE(bank_07_9F5D, 0x079F5D, M1X1)

// $07:9F66 bank_07_9F66: the ice-rod shot (ancilla $0B).
RVZ_BODY(bank_07_9F66) {
  RVZ_BLOCK(0x9F66, RVZ_N(M, X, 0xA9, 0xA0, 0x22));
  revoze_lda<M>(cpu, 0x0B);
  revoze_ldy<X>(cpu, 0x01);
  RVZ_JSL(0x099863, 0x9F6A);
  RVZ_BLOCK(0x9F6E, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9F6E);
}
RVZ_ROUTINE(bank_07_9F66, 0x079F66, M1X1)

// $07:9F6F bank_07_9F6F: the fire-rod shot (ancilla $02).
RVZ_BODY(bank_07_9F6F) {
  RVZ_BLOCK(0x9F6F, RVZ_N(M, X, 0xA9, 0xA0, 0x22));
  revoze_lda<M>(cpu, 0x02);
  revoze_ldy<X>(cpu, 0x01);
  RVZ_JSL(0x0880B3, 0x9F73);
  RVZ_BLOCK(0x9F77, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9F77);
}
RVZ_ROUTINE(bank_07_9F6F, 0x079F6F, M1X1)

// $07:9F7B RuzaItem_Hammer: a new Y press outside a doorway starts three
// steps timed by `HammerStepTimeTable` ($07:9F78); the change to step 1 is
// the strike: tile probe, hit stars, and with a free sound queue the strike
// sound and the water-splash check.
RVZ_BODY(RuzaItem_Hammer) {
  RVZ_BLOCK(0x9F7B, RVZ_N(M, X, 0xAD, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_and<M>(cpu, 0x10);
  RVZ_BRANCH(!cpu->z, leave);
  RVZ_BLOCK(0x9F82, RVZ_N(M, X, 0x24, 0x70));
  revoze_bit<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_BRANCH(cpu->v, swing);
  RVZ_BLOCK(0x9F86, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, leave);
  RVZ_BLOCK(0x9F8A, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB07B, 0x9F8A);
  RVZ_BLOCK(0x9F8D, RVZ_N(M, X, 0xB0));
  RVZ_BRANCH(cpu->c, start);
leave:
  RVZ_BLOCK(0x9F8F, RVZ_N(M, X, 0x82));
  RVZ_BLOCK(0x9F58, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9F58);
start:
  RVZ_BLOCK(0x9F92, RVZ_N(M, X, 0xAD, 0x85, 0xA5, 0x09, 0x85, 0x64, 0x9C, 0xA9, 0x0C, 0x9C));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x9F78));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_ora<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_lda<M>(cpu, 0x02);
  revoze_tsb<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0300));
swing:
  RVZ_BLOCK(0x9FAA, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xAE65, 0x9FAA);
  RVZ_BLOCK(0x9FAD, RVZ_N(M, X, 0xA5, 0x29, 0x85, 0xC6, 0x10));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<M>(cpu, 0xF0);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0x9FB7, RVZ_N(M, X, 0xAD, 0x1A, 0x8D, 0xAA, 0xBD, 0x85, 0xE0, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_inc_a<M>(cpu);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9F78, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_cpx<X>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, last);
  RVZ_BLOCK(0x9FC8, RVZ_N(M, X, 0xDA, 0xA0, 0x20));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_ldy<X>(cpu, 0x03);
  RVZ_JSR(0xD077, 0x9FCB);
  RVZ_BLOCK(0x9FCE, RVZ_N(M, X, 0xA9, 0xA0, 0x22));
  revoze_lda<M>(cpu, 0x16);
  revoze_ldy<X>(cpu, 0x00);
  RVZ_JSL(0x098024, 0x9FD2);
  RVZ_BLOCK(0x9FD6, RVZ_N(M, X, 0xFA, 0xAD, 0xD0));
  revoze_pull_index<X>(cpu, cpu->X);
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x012E));
  RVZ_BRANCH(!cpu->z, last);
  RVZ_BLOCK(0x9FDC, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x10);
  RVZ_JSR(0x8028, 0x9FDE);
  RVZ_BLOCK(0x9FE1, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x1AFF3C, 0x9FE1);
last:
  RVZ_BLOCK(0x9FE5, RVZ_N(M, X, 0xE0, 0xD0));
  revoze_cpx<X>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9FE9, RVZ_N(M, X, 0x9C, 0x64, 0xA5, 0x29, 0x85, 0xA5, 0x29, 0x85, 0xAD, 0x29, 0x8D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0xBF);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<M>(cpu, 0xFE);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_and<M>(cpu, 0xFD);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0301));
done:
  RVZ_BLOCK(0xA002, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA002);
}
RVZ_ROUTINE(RuzaItem_Hammer, 0x079F7B, M1X1)
