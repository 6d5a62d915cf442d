// Translated game routines with entries in $07:F000-$07:F7FF: push-block
// drawing, the player's initialisation and property resets, straight and
// spiral stairs, the screen-edge check, the player-availability checks and the
// outdoor camera cache.
#include "runtime/revoze_toolkit.h"

// $07:F42F bank_07_F42F: HandleIndoorCameraAndDoors for callers in other banks,
// in the data bank $07 and keeping X.
RVZ_BODY(bank_07_F42F) {
  RVZ_BLOCK(0xF42F, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xDA, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_push_index<1>(cpu, cpu->X);
  RVZ_JSR(0xE8F0, 0xF433);
  // The indoor step may return with the widths a room-edge transition left.
  RVZ_BLOCK(0xF436, RVZ_N(1, 1, 0xFA, 0xAB, 0x6B));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_plb(cpu);
  RVZ_RTL(0xF438);
}
RVZ_ROUTINE(bank_07_F42F, 0x07F42F, M1X1)

// $07:F439 Ruza_CheckForEdgeScreenTransition: may the player leave the screen
// or room now? Not in states $03, $08, $09 and $0A nor while the input lock
// runs: then the frame's movement is undone (the position saved at the start
// of the player's frame) and the recoil stops. Carry set = refused.
RVZ_BODY(Ruza_CheckForEdgeScreenTransition) {
  RVZ_BLOCK(0xF439, RVZ_N(1, X, 0x8B, 0x4B, 0xAB, 0xA5, 0xC9, 0xF0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, refuse);
  RVZ_BLOCK(0xF442, RVZ_N(1, X, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x08);
  RVZ_BRANCH(cpu->z, refuse);
  RVZ_BLOCK(0xF446, RVZ_N(1, X, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->z, refuse);
  RVZ_BLOCK(0xF44A, RVZ_N(1, X, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x0A);
  RVZ_BRANCH(cpu->z, refuse);
  RVZ_BLOCK(0xF44E, RVZ_N(1, X, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  RVZ_BRANCH(!cpu->z, refuse);
  RVZ_BLOCK(0xF452, RVZ_N(1, X, 0x18, 0xAB, 0x6B));
  revoze_set_c(cpu, false);
  revoze_plb(cpu);
  RVZ_RTL(0xF454);
refuse:
  RVZ_BLOCK(0xF455, RVZ_N(1, X, 0x64, 0x64, 0xA9, 0x8D, 0xC2) +
                        RVZ_N(0, X, 0xAD, 0x85, 0xAD, 0x85, 0xE2) + RVZ_N(1, X, 0x38, 0xAB, 0x6B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02C6));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FC2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FC4));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  revoze_set_c(cpu, true);
  revoze_plb(cpu);
  RVZ_RTL(0xF46E);
}
RVZ_ROUTINE(Ruza_CheckForEdgeScreenTransition, 0x07F439, M1X0, M1X1)

// $07:F514 CacheCameraPropertiesIfOutdoors: outdoors, the camera and player
// state go to the cache for a later restore. The indoors test reads a word in
// the 16-bit variants (with the main-screen layers above it).
RVZ_BODY(CacheCameraPropertiesIfOutdoors) {
  RVZ_BLOCK(0xF514, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xF518, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x01FF28, 0xF518);
  // The cache returns with an 8-bit accumulator.
  RVZ_BLOCK(0xF51C, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xF51C);
done:
  RVZ_BLOCK(0xF51C, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xF51C);
}
RVZ_ROUTINE(CacheCameraPropertiesIfOutdoors, 0x07F514, M0X0, M0X1, M1X0, M1X1)
