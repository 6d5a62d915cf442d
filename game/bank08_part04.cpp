// Translated game routines with entries in $08:A000-$08:A7FF: the drawing of
// the door debris and of flying and stuck arrows.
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

// $08:A36E Arrow_Draw: two small sprites of one of 24 frames (flight 0-3,
// launch 4-7, stuck 8 + 4 x direction + wobble phase) from $08:A24E
// (character, attribute source) and $08:A2AE (Y and X offsets); an arrow hit
// on the second layer is moved by the difference of the two layers' scrolls.
// The slot is freed once the Y bytes of both records read $F0 (off screen).
RVZ_SHARED_BODY(Arrow_Draw) {
  RVZ_BLOCK(0xA36E, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF6A4, 0xA36E);
  RVZ_BLOCK(0xA371, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0280, cpu->X));
  RVZ_BRANCH(cpu->z, wide);
  RVZ_BLOCK(0xA376, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x30);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x65));
wide:
  RVZ_BLOCK(0xA37A, RVZ_N(1, 1, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x85, 0xA5, 0x85, 0x85, 0xBD, 0x29, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x03C5, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, narrow);
  RVZ_BLOCK(0xA38E, RVZ_N(0, 1, 0xA5, 0x38, 0xE5, 0x18, 0x65, 0x85, 0xA5, 0x38, 0xE5, 0x18, 0x65,
                          0x85, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE0));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
narrow:
  RVZ_BLOCK(0xA3A4, RVZ_N(0, 1, 0xE2) +
                        RVZ_N(1, 1, 0xBD, 0x85, 0xBD, 0x29, 0xA8, 0xBD, 0xC9, 0xD0));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_and<1>(cpu, 0xFB);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<1>(cpu, 0x0A);
  RVZ_BRANCH(!cpu->z, flying);
  RVZ_BLOCK(0xA3B8, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_and<1>(cpu, 0x08);
  RVZ_BRANCH(cpu->z, phase);
  RVZ_BLOCK(0xA3BE, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x01);
  goto stuck;
phase:
  RVZ_BLOCK(0xA3C2, RVZ_N(1, 1, 0xA5, 0x29));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_and<1>(cpu, 0x03);
stuck:
  RVZ_BLOCK(0xA3C6, RVZ_N(1, 1, 0x85, 0x98, 0x0A, 0x0A, 0x18, 0x69, 0x18, 0x65, 0x80));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x08);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  goto framed;
flying:
  RVZ_BLOCK(0xA3D3, RVZ_N(1, 1, 0xA5, 0x30));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x07));
  RVZ_BRANCH(cpu->n, fly);
  RVZ_BLOCK(0xA3D7, RVZ_N(1, 1, 0x98, 0x09, 0x80));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_ora<1>(cpu, 0x04);
  goto framed;
fly:
  RVZ_BLOCK(0xA3DC, RVZ_N(1, 1, 0x98));
  revoze_set_a<1>(cpu, cpu->Y);
framed:
  RVZ_BLOCK(0xA3DD, RVZ_N(1, 1, 0xDA, 0x0A, 0x0A, 0xAA, 0xA0, 0xAF, 0x29, 0xF0));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_ldy<1>(cpu, 0x04);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF340));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, palette);
  RVZ_BLOCK(0xA3EB, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x02);
palette:
  RVZ_BLOCK(0xA3ED, RVZ_N(1, 1, 0x84, 0xA0, 0x64));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_ldy<1>(cpu, 0x00);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x06));
entry:
  RVZ_BLOCK(0xA3F3, RVZ_N(1, 1, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xA24E, cpu->X));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(cpu->z, next);
  RVZ_BLOCK(0xA3FA, RVZ_N(1, 1, 0x85, 0xDA, 0xC2) +
                        RVZ_N(0, 1, 0x8A, 0x0A, 0xAA, 0xBD, 0x18, 0x65, 0x85, 0xBD, 0x18, 0x65,
                              0x85, 0xE2) +
                        RVZ_N(1, 1, 0xFA, 0x20));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_rep(cpu, 0x20);
  revoze_set_a<0>(cpu, cpu->X);
  revoze_asl_a<0>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xA2AE, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xA2B0, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sep(cpu, 0x20);
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_JSR(0xF6E1, 0xA415);
  RVZ_BLOCK(0xA418, RVZ_N(1, 1, 0xA5, 0x91, 0xC8, 0xBD, 0x29, 0x05, 0x05, 0x91, 0xC8, 0x5A, 0x98,
                          0x38, 0xE9, 0x4A, 0x4A, 0xA8, 0xA9, 0x91, 0x7A));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_iny<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xA24F, cpu->X));
  revoze_and<1>(cpu, 0xC1);
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x74));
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
next:
  RVZ_BLOCK(0xA436, RVZ_N(1, 1, 0xE8, 0xE8, 0xE6, 0xA5, 0xC9, 0xD0));
  revoze_inx<1>(cpu);
  revoze_inx<1>(cpu);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, entry);
  RVZ_BLOCK(0xA440, RVZ_N(1, 1, 0xFA, 0xA0, 0xB1, 0xC9, 0xD0));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_ldy<1>(cpu, 0x01);
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_y_read(cpu, 0x90));
  revoze_cmp<1>(cpu, 0xF0);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA449, RVZ_N(1, 1, 0xA0, 0xB1, 0xC9, 0xD0));
  revoze_ldy<1>(cpu, 0x05);
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_y_read(cpu, 0x90));
  revoze_cmp<1>(cpu, 0xF0);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA451, RVZ_N(1, 1, 0x9E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
done:
  RVZ_BLOCK(0xA454, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA454);
}
RVZ_SHARED_ROUTINE(Arrow_Draw, 0x08A36E, M0X1, M1X1)
