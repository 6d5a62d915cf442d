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
  RVZ_BLOCK(0x9873, RVZ_N(0, 1, 0xC2, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C,
                          0x9C, 0xE2, 0x60));
  revoze_rep(cpu, 0x20);
  static constexpr uint16_t kWords[] = {0x032F, 0x0331, 0x0326, 0x0328, 0x032B,
                                        0x032D, 0x033C, 0x033E, 0x0334, 0x0336};
  for (const uint16_t word : kWords) revoze_stz<0>(cpu, revoze_ea_abs(cpu, word));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0x9895);
}
RVZ_SHARED_ROUTINE(ResetAllAcceleration, 0x079873, M0X0, M0X1, M1X0, M1X1)
