// Translated game routines with entries in $07:E800-$07:EFFF: the dash
// animation, the indoor camera and door transitions, the desert-prayer
// iris window and the dungeon push blocks (slot search, start, slide, falling
// and collision).
#include "runtime/revoze_toolkit.h"

// $07:E88F Ruza_HandleMovingAnimation_Dash: the dash's animation step. The
// dash countdown picks a speed bracket (the first of 6 down to 0 whose bound
// at $07:E881 lies above it); a charged sword or special ground runs the
// 6-step cycle with the thresholds at $07:E87A, otherwise the 8-step cycle
// with those at $07:E842 + 8 x bracket. Returns for the entry that jumped here.
RVZ_BODY(Ruza_HandleMovingAnimation_Dash) {
  RVZ_BLOCK(0xE88F, RVZ_N(1, 1, 0xA2, 0xAD, 0xF0));
  revoze_ldx<1>(cpu, 0x06);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0374));
  RVZ_BRANCH(cpu->z, bracket);
find:
  RVZ_BLOCK(0xE896, RVZ_N(1, 1, 0xDD, 0x90));
  revoze_cmp<1>(cpu, revoze_ea_abs_read(cpu, 0xE881, cpu->X));
  RVZ_BRANCH(!cpu->c, bracket);
  RVZ_BLOCK(0xE89B, RVZ_N(1, 1, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, find);
  RVZ_BLOCK(0xE89E, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x00);
bracket:
  RVZ_BLOCK(0xE8A0, RVZ_N(1, 1, 0xA5, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->c, six);
  RVZ_BLOCK(0xE8A6, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  RVZ_BRANCH(!cpu->z, six);
  RVZ_BLOCK(0xE8AB, RVZ_N(1, 1, 0x8A, 0x0A, 0x0A, 0x0A, 0xAA, 0xBD, 0x85, 0xEE, 0xAD, 0xCD, 0x90));
  revoze_set_a<1>(cpu, cpu->X);
  for (int i = 0; i < 3; i++) revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE842, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x002D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x002D));
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x0000));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xE8C0, RVZ_N(1, 1, 0x9C, 0xA5, 0x1A, 0xC9, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x002D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_inc_a<1>(cpu);
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, store8);
  RVZ_BLOCK(0xE8CA, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x01);
store8:
  RVZ_BLOCK(0xE8CC, RVZ_N(1, 1, 0x85, 0x80));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  goto done;
six:
  RVZ_BLOCK(0xE8D0, RVZ_N(1, 1, 0xBD, 0x8D, 0xEE, 0xAD, 0xCD, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE87A, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0000));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x002D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x002D));
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x0000));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xE8E1, RVZ_N(1, 1, 0x64, 0xA5, 0x1A, 0xC9, 0x90));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_inc_a<1>(cpu);
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(!cpu->c, store6);
  RVZ_BLOCK(0xE8EA, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x00);
store6:
  RVZ_BLOCK(0xE8EC, RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x2E));
done:
  RVZ_BLOCK(0xE8EE, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xE8EF);
}
RVZ_ROUTINE(Ruza_HandleMovingAnimation_Dash, 0x07E88F, M1X1)
