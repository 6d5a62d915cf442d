// Translated game routines with entries in $08:A000-$08:A7FF: the drawing of
// the door debris.
#include "runtime/revoze_toolkit.h"

// $08:A091 DoorDebris_Draw: two sprites per animation frame at the debris
// origin (the word tables $03BA/$03B6 at 2 x slot) less the camera, plus the
// offsets of the word table $08:9FD1 (Y, X interleaved; index 32 x direction
// + 8 x frame + 4 x piece), with tile and flip bits of $08:A051 (tile,
// attribute interleaved; index 16 x direction + 4 x frame + 2 x piece) and
// the floor's priority bits. Every callee returns with an 8-bit accumulator,
// so both entry widths share one body after the first call.
RVZ_SHARED_BODY(DoorDebris_Draw) {
  RVZ_BLOCK(0xA091, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF6A4, 0xA091);
  // Origin on screen, then the frame and direction indices.
  RVZ_BLOCK(0xA094, RVZ_N(1, 1, 0x8A, 0x0A, 0xA8, 0xC2) +
                        RVZ_N(0, 1, 0xB9, 0x38, 0xE5, 0x85, 0xB9, 0x38, 0xE5, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xDA, 0x64, 0xBD, 0x0A, 0x0A, 0x85, 0x85, 0xBD, 0x0A, 0x0A,
                              0x0A, 0x0A, 0x85, 0x18, 0x65, 0xAA, 0xA0));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x03BA, cpu->Y));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x03B6, cpu->Y));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sep(cpu, 0x20);
  revoze_push_index<1>(cpu, cpu->X);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03C2, cpu->X));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03BE, cpu->X));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_ldy<1>(cpu, 0x00);
piece:
  // X keeps the tile-table index; the offset-table index is built in X.
  RVZ_BLOCK(0xA0C6, RVZ_N(1, 1, 0xDA, 0xA5, 0x0A, 0x85, 0xA5, 0x0A, 0x18, 0x65, 0x85, 0xA5, 0x0A,
                          0x0A, 0x18, 0x65, 0xAA, 0xC2) +
                        RVZ_N(0, 1, 0xBD, 0x18, 0x65, 0x85, 0xBD, 0x18, 0x65, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xFA, 0x20));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_asl_a<1>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9FD1, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9FD3, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sep(cpu, 0x20);
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_JSR(0xF6E1, 0xA0F1);
  // Tile, attribute (flip bits and the floor's priority) and a small entry.
  RVZ_BLOCK(0xA0F4, RVZ_N(1, 1, 0xBD, 0x91, 0xC8, 0xBD, 0x29, 0x05, 0x91, 0xC8, 0x5A, 0x98, 0x38,
                          0xE9, 0x4A, 0x4A, 0xA8, 0xA9, 0x91, 0x7A, 0x20));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xA051, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_iny<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xA052, cpu->X));
  revoze_and<1>(cpu, 0xC0);
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x65));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_iny<1>(cpu);
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x04);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x92));
  revoze_pull_index<1>(cpu, cpu->Y);
  RVZ_JSR(0xF9BA, 0xA111);
  RVZ_BLOCK(0xA114, RVZ_N(1, 1, 0xE8, 0xE8, 0xA5, 0x1A, 0x85, 0xC9, 0xD0));
  revoze_inx<1>(cpu);
  revoze_inx<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, piece);
  RVZ_BLOCK(0xA11F, RVZ_N(1, 1, 0xFA, 0x60));
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_RTS(0xA120);
}
RVZ_SHARED_ROUTINE(DoorDebris_Draw, 0x08A091, M0X1, M1X1)
