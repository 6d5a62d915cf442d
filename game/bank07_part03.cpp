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
