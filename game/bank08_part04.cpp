// Translated game routines with entries in $08:A000-$08:A7FF: the door
// debris drawing, the flying arrow, the drawing of flying and stuck arrows,
// the stuck arrow, the ice-rod shot with its spread, and the blast-wall
// explosion, and the explosion drawer.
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

// $08:A131 Ancilla09_Arrow: the flying arrow. Counts down its launch delay
// (no move and no drawing while it reads 4 or more), moves, trails silver
// sparkles on even frames, and on a sprite or solid-tile hit becomes the stuck
// arrow (type $0A) with its sound, scoring archery targets; then draws.
RVZ_BODY(Ancilla09_Arrow) {
  RVZ_BLOCK(0xA131, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(cpu->z, run);
  RVZ_BLOCK(0xA135, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0xA36E, 0xA135);
run:
  RVZ_BLOCK(0xA138, RVZ_N(1, 1, 0xDE, 0x10));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0C5E, cpu->X));
  RVZ_BRANCH(!cpu->n, count);
  RVZ_BLOCK(0xA13D, RVZ_N(1, 1, 0xA9, 0x9D, 0x80));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C5E, cpu->X));
  goto move;
count:
  RVZ_BLOCK(0xA144, RVZ_N(1, 1, 0xBD, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->c, move);
  RVZ_BLOCK(0xA14B, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA14B);
move:
  RVZ_BLOCK(0xA14C, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x908B, 0xA14C);
  RVZ_BLOCK(0xA14F, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9080, 0xA14F);
  RVZ_BLOCK(0xA152, RVZ_N(1, 1, 0xAF, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF340));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, probe);
  RVZ_BLOCK(0xA15A, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, probe);
  RVZ_BLOCK(0xA160, RVZ_N(1, 1, 0xDA, 0x22));
  revoze_push_index<1>(cpu, cpu->X);
  RVZ_JSL(0x0997DE, 0xA161);
  RVZ_BLOCK(0xA165, RVZ_N(1, 1, 0xFA));
  revoze_pull_index<1>(cpu, cpu->X);
probe:
  RVZ_BLOCK(0xA166, RVZ_N(1, 1, 0xA9, 0x9D, 0x20));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03A9, cpu->X));
  RVZ_JSR(0x8D68, 0xA16B);
  RVZ_BLOCK(0xA16E, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, sprite);
  RVZ_BLOCK(0xA170, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8981, 0xA170);
  RVZ_BLOCK(0xA173, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, tile);
  RVZ_BLOCK(0xA175, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0xA36E, 0xA175);
tile:
  RVZ_BLOCK(0xA178, RVZ_N(1, 1, 0x98, 0x9D, 0xBD, 0x29, 0x0A, 0xA8, 0xBD, 0x18, 0x79, 0x9D, 0xBD,
                          0x79, 0x9D, 0xBD, 0x18, 0x79, 0x9D, 0xBD, 0x79, 0x9D, 0x9C, 0x80));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03C5, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_and<1>(cpu, 0x03);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0xA121, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BFA, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0xA122, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C0E, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0xA129, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C04, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C18, cpu->X));
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0xA12A, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C18, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0B88));
  goto sound;
sprite:
  RVZ_BLOCK(0xA1AE, RVZ_N(1, 1, 0xBD, 0x38, 0xF9, 0x9D, 0xBD, 0x38, 0xF9, 0x18, 0x79, 0x9D, 0x98,
                          0x9D, 0xB9, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C2C, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->Y));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0F70, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C22, cpu->X));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03A9, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->Y));
  revoze_cmp<1>(cpu, 0x65);
  RVZ_BRANCH(!cpu->z, other);
  RVZ_BLOCK(0xA1D1, RVZ_N(1, 1, 0xB9, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D90, cpu->Y));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, plain);
  RVZ_BLOCK(0xA1D8, RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x99, 0x8D, 0xAD, 0xC9, 0xB0));
  revoze_lda<1>(cpu, 0x2D);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E10, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F10));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0B88));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->c, full);
  RVZ_BLOCK(0xA1EC, RVZ_N(1, 1, 0xEE));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0B88));
full:
  RVZ_BLOCK(0xA1EF, RVZ_N(1, 1, 0xAD, 0x99, 0xB9, 0x1A, 0x99, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0B88));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DA0, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0ED0, cpu->Y));
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0ED0, cpu->Y));
  goto sound;
plain:
  RVZ_BLOCK(0xA1FE, RVZ_N(1, 1, 0xA9, 0x99));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0EE0, cpu->Y));
other:
  RVZ_BLOCK(0xA203, RVZ_N(1, 1, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0B88));
sound:
  // After a tile hit Y holds the direction index: the type test then reads
  // that sprite slot, as the game does.
  RVZ_BLOCK(0xA206, RVZ_N(1, 1, 0xB9, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->Y));
  revoze_cmp<1>(cpu, 0x1B);
  RVZ_BRANCH(cpu->z, stuck);
  RVZ_BLOCK(0xA20D, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x08);
  RVZ_JSR(0x8027, 0xA20F);
stuck:
  RVZ_BLOCK(0xA212, RVZ_N(1, 1, 0x9E, 0xA9, 0x9D, 0xA9, 0x9D, 0xBD, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C5E, cpu->X));
  revoze_lda<1>(cpu, 0x0A);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03B1, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03C5, cpu->X));
  RVZ_BRANCH(cpu->z, draw);
  RVZ_BLOCK(0xA224, RVZ_N(1, 1, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x38, 0xE5, 0x18, 0x7D, 0x85, 0xA5, 0x38, 0xE5, 0x18,
                              0x7D, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0x9D, 0xA5, 0x9D));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE0));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C04, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BFA, cpu->X));
draw:
  RVZ_BLOCK(0xA248, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0xA36E, 0xA248);
}
RVZ_ROUTINE(Ancilla09_Arrow, 0x08A131, M1X1)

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

// $08:A45B Ancilla0A_ArrowInTheWall: an arrow stuck in a sprite follows it
// (and vanishes with it); both kinds run the wobble steps (two frames each,
// step 8 for $80 frames) and vanish at step 9, else are drawn.
RVZ_BODY(Ancilla0A_ArrowInTheWall) {
  RVZ_BLOCK(0xA45B, RVZ_N(1, X, 0xBC, 0x30));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x03A9, cpu->X));
  RVZ_BRANCH(cpu->n, tile);
  RVZ_BLOCK(0xA460, RVZ_N(1, X, 0xB9, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->Y));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->c, gone);
  RVZ_BLOCK(0xA467, RVZ_N(1, X, 0xB9, 0x30));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F70, cpu->Y));
  RVZ_BRANCH(cpu->n, gone);
  RVZ_BLOCK(0xA46C, RVZ_N(1, X, 0xB9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BA0, cpu->Y));
  RVZ_BRANCH(!cpu->z, gone);
  RVZ_BLOCK(0xA471, RVZ_N(1, X, 0xB9, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0CAA, cpu->Y));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, gone);
  RVZ_BLOCK(0xA478, RVZ_N(1, X, 0xA9, 0x85, 0xBD, 0x10));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C2C, cpu->X));
  RVZ_BRANCH(!cpu->n, x_sum);
  RVZ_BLOCK(0xA481, RVZ_N(1, X, 0xC6));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x00));
x_sum:
  RVZ_BLOCK(0xA483, RVZ_N(1, X, 0x18, 0x79, 0x9D, 0xB9, 0x65, 0x9D, 0xA9, 0x85, 0xBD, 0x10));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C04, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D30, cpu->Y));
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C18, cpu->X));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C22, cpu->X));
  RVZ_BRANCH(!cpu->n, y_sum);
  RVZ_BLOCK(0xA49B, RVZ_N(1, X, 0xCE));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0000));
y_sum:
  RVZ_BLOCK(0xA49E, RVZ_N(1, X, 0x18, 0x79, 0x08, 0x38, 0xF9, 0x9D, 0xB9, 0xE9, 0x28, 0x65, 0x9D));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->Y));
  revoze_php(cpu);  // keeps the carry of the offset sum
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_abs_read(cpu, 0x0F70, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BFA, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D20, cpu->Y));
  revoze_sbc<1>(cpu, 0x00);
  revoze_plp(cpu);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C0E, cpu->X));
tile:
  RVZ_BLOCK(0xA4B5, RVZ_N(1, X, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, draw);
  RVZ_BLOCK(0xA4B9, RVZ_N(1, X, 0xDE, 0xD0));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x03B1, cpu->X));
  RVZ_BRANCH(!cpu->z, draw);
  RVZ_BLOCK(0xA4BE, RVZ_N(1, X, 0xA9, 0x9D, 0xFE, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03B1, cpu->X));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0C5E, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->z, gone);
  RVZ_BLOCK(0xA4CD, RVZ_N(1, X, 0x29, 0xF0));
  revoze_and<1>(cpu, 0x08);
  RVZ_BRANCH(cpu->z, draw);
  RVZ_BLOCK(0xA4D1, RVZ_N(1, X, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03B1, cpu->X));
draw:
  RVZ_BLOCK(0xA4D6, RVZ_N(1, X, 0x5C));
  RVZ_JML(0x08A36E, 0xA4D6);  // Arrow_Draw: native at M1X1, interpreted at M1X0
gone:
  // JMP to the free-slot exit at $08:E5D8, performed inline.
  RVZ_BLOCK(0xA4DA, RVZ_N(1, X, 0x4C));
  RVZ_BLOCK(0xE5D8, RVZ_N(1, X, 0x9E, 0x60));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
  RVZ_RTS(0xE5DB);
}
RVZ_ROUTINE(Ancilla0A_ArrowInTheWall, 0x08A45B, M1X0, M1X1)
// $08:A4DD Ancilla0B_IceRodShot: waits out its start-up phases (a phase
// every 4 runs, not counted while a submodule runs), then flies: off screen
// it is freed by Ancilla_ReturnIfOutsideBounds (which returns past this
// handler), otherwise it moves and, on a sprite or tile hit, becomes the ice
// spread (type $11) in place. Every other path ends in the sparkle trail.
RVZ_BODY(Ancilla0B_IceRodShot) {
  RVZ_BLOCK(0xA4DD, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, sparkle);
  RVZ_BLOCK(0xA4E1, RVZ_N(1, 1, 0xDE, 0x10));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x03B1, cpu->X));
  RVZ_BRANCH(!cpu->n, waiting);
  RVZ_BLOCK(0xA4E6, RVZ_N(1, 1, 0xA9, 0x9D, 0xFE, 0xBD, 0x29, 0xF0));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03B1, cpu->X));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0C5E, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  revoze_and<1>(cpu, 0xFE);
  RVZ_BRANCH(cpu->z, waiting);
  // Past the start-up: phases cycle 4-7 and the shot flies.
  RVZ_BLOCK(0xA4F5, RVZ_N(1, 1, 0xBD, 0x29, 0x09, 0x9D, 0xA9, 0x9D));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  revoze_and<1>(cpu, 0x07);
  revoze_ora<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C5E, cpu->X));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C54, cpu->X));
waiting:
  RVZ_BLOCK(0xA504, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C54, cpu->X));
  RVZ_BRANCH(cpu->z, sparkle);
  RVZ_BLOCK(0xA509, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x862A, 0xA509);
  RVZ_BLOCK(0xA50C, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x908B, 0xA50C);
  RVZ_BLOCK(0xA50F, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9080, 0xA50F);
  RVZ_BLOCK(0xA512, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8D68, 0xA512);
  RVZ_BLOCK(0xA515, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, convert);
  RVZ_BLOCK(0xA517, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8981, 0xA517);
  RVZ_BLOCK(0xA51A, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, sparkle);
convert:
  RVZ_BLOCK(0xA51C, RVZ_N(1, 1, 0xA9, 0x9D, 0xA8, 0xB9, 0x9D, 0xA9, 0x9D, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x11);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x806F, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C90, cpu->X));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C5E, cpu->X));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03B1, cpu->X));
sparkle:
  RVZ_BLOCK(0xA532, RVZ_N(1, 1, 0x5C));
  RVZ_JML(0x0884C8, 0xA532);
}
RVZ_ROUTINE(Ancilla0B_IceRodShot, 0x08A4DD, M1X1)

// $08:A536 Ancilla11_IceRodWallHit: the ice spread shows frame 0 for the
// first 4 runs and frame 1 for 8 more, then frees the slot undrawn.
RVZ_BODY(Ancilla11_IceRodWallHit) {
  RVZ_BLOCK(0xA536, RVZ_N(1, X, 0xDE, 0x10));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x03B1, cpu->X));
  RVZ_BRANCH(!cpu->n, draw);
  RVZ_BLOCK(0xA53B, RVZ_N(1, X, 0xA9, 0x9D, 0xFE, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03B1, cpu->X));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0C5E, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, draw);
  RVZ_BLOCK(0xA54A, RVZ_N(1, X, 0x9E, 0x60));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
  RVZ_RTS(0xA54D);
draw:
  RVZ_BLOCK(0xA54E, RVZ_N(1, X, 0x82));
  RVZ_JMP(0xA571, 0xA54E);
}
RVZ_ROUTINE(Ancilla11_IceRodWallHit, 0x08A536, M1X0, M1X1)

// $08:A571 IceShotSpread_Draw: four small sprites of the spread's frame
// (tile and attribute pairs at $08:A551, signed Y/X offset pairs at
// $08:A561, index 8 x frame + 2 x entry) in the slot's reserved OAM bytes;
// an entry off screen gets the Y byte $F0. When the first two entries as
// seen from the final OAM pointer are both hidden, the slot is freed.
RVZ_SHARED_BODY(IceShotSpread_Draw) {
  RVZ_BLOCK(0xA571, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF671, 0xA571);
  RVZ_BLOCK(0xA574, RVZ_N(1, 1, 0xDA, 0xBD, 0x20));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C90, cpu->X));
  RVZ_JSR(0xFB2B, 0xA578);
  RVZ_BLOCK(0xA57B, RVZ_N(1, 1, 0xBD, 0x0A, 0x0A, 0x0A, 0xAA, 0xA0, 0x64));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_ldy<1>(cpu, 0x00);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x04));
entry:
  // The entry's screen Y and X: sign-extended offsets plus the slot's.
  RVZ_BLOCK(0xA586, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xBD, 0x29, 0xC9, 0x90));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xA561, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->c, y_positive);
  RVZ_BLOCK(0xA593, RVZ_N(0, 1, 0x09));
  revoze_ora<0>(cpu, 0xFF00);
y_positive:
  RVZ_BLOCK(0xA596, RVZ_N(0, 1, 0x18, 0x65, 0x85, 0xBD, 0x29, 0xC9, 0x90));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xA562, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->c, x_positive);
  RVZ_BLOCK(0xA5A6, RVZ_N(0, 1, 0x09));
  revoze_ora<0>(cpu, 0xFF00);
x_positive:
  RVZ_BLOCK(0xA5A9, RVZ_N(0, 1, 0x18, 0x65, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xDA, 0xA9, 0xA6, 0xD0));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sep(cpu, 0x20);
  // The position bytes: hidden (Y $F0, X unwritten) off the 256-pixel page.
  revoze_push_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, 0xF0);
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x09));
  RVZ_BRANCH(!cpu->z, put_y);
  RVZ_BLOCK(0xA5B7, RVZ_N(1, 1, 0xA6, 0xD0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  RVZ_BRANCH(!cpu->z, put_y);
  RVZ_BLOCK(0xA5BB, RVZ_N(1, 1, 0xA5, 0x91, 0xA5, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_cmp<1>(cpu, 0xF0);
  RVZ_BRANCH(!cpu->c, put_y);
  RVZ_BLOCK(0xA5C5, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0xF0);
put_y:
  RVZ_BLOCK(0xA5C7, RVZ_N(1, 1, 0xC8, 0x91, 0xFA, 0xBD, 0xC8, 0x91, 0xBD, 0x29, 0x05, 0xC8, 0x91,
                          0xC8, 0x5A, 0x98, 0x38, 0xE9, 0x4A, 0x4A, 0xA8, 0xA9, 0x91, 0x7A, 0x20));
  revoze_iny<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xA551, cpu->X));
  revoze_iny<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xA552, cpu->X));
  revoze_and<1>(cpu, 0xCF);
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x65));
  revoze_iny<1>(cpu);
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
  RVZ_JSR(0xF9BA, 0xA5E9);
  RVZ_BLOCK(0xA5EC, RVZ_N(1, 1, 0xE8, 0xE8, 0xE6, 0xA5, 0xC9, 0xD0));
  revoze_inx<1>(cpu);
  revoze_inx<1>(cpu);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, entry);
  // Both first entries hidden: the spread has left the screen.
  RVZ_BLOCK(0xA5F6, RVZ_N(1, 1, 0xFA, 0xA0, 0xB1, 0xC9, 0xD0));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_ldy<1>(cpu, 0x01);
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_y_read(cpu, 0x90));
  revoze_cmp<1>(cpu, 0xF0);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA5FF, RVZ_N(1, 1, 0xA0, 0xB1, 0xC9, 0xD0));
  revoze_ldy<1>(cpu, 0x05);
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_y_read(cpu, 0x90));
  revoze_cmp<1>(cpu, 0xF0);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA607, RVZ_N(1, 1, 0x9E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
done:
  RVZ_BLOCK(0xA60A, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA60A);
}
RVZ_SHARED_ROUTINE(IceShotSpread_Draw, 0x08A571, M0X1, M1X1)

// $08:A60E Ancilla33_BlastWallExplosion: slots 0 and 1 share the chain state
// in bank $7F (count at $7F:0000 + slot, timer at $7F:0008 + slot). A running
// chain advances every 3 runs, asks for a fireball at counts 2-8 and ends at
// $0B; an idle slot restarts the selected group's chain (up to six times,
// slot 0's step counting them) when its partner stands at count 6, timer 2,
// pushing the four blasts 13 pixels apart with the explosion sound. Every run
// draws the selected group's four blasts while its chain runs, and the run
// that finds the last restart made and both chains idle frees both slots.
RVZ_BODY(Ancilla33_BlastWallExplosion) {
  RVZ_BLOCK(0xA60E, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, to_draw);
  RVZ_BLOCK(0xA612, RVZ_N(1, 1, 0xBF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F0000, cpu->X));
  RVZ_BRANCH(cpu->z, watch);
  // The chain's timer, then its count.
  RVZ_BLOCK(0xA618, RVZ_N(1, 1, 0xBF, 0x3A, 0x9F, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F0008, cpu->X));
  revoze_dec_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_long(0x7F0008, cpu->X));
  RVZ_BRANCH(!cpu->z, to_draw);
  RVZ_BLOCK(0xA623, RVZ_N(1, 1, 0xBF, 0x1A, 0x9F, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F0000, cpu->X));
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_long(0x7F0000, cpu->X));
  RVZ_BRANCH(cpu->z, no_fireball);
  RVZ_BLOCK(0xA62E, RVZ_N(1, 1, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->c, no_fireball);
  RVZ_BLOCK(0xA632, RVZ_N(1, 1, 0xDA, 0x8A, 0x0A, 0x0A, 0x85, 0xA0, 0xA9, 0x22));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_set_a<1>(cpu, cpu->X);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_ldy<1>(cpu, 0x0A);
  revoze_lda<1>(cpu, 0x32);
  RVZ_JSL(0x099031, 0xA63C);
  RVZ_BLOCK(0xA640, RVZ_N(1, 1, 0xFA));
  revoze_pull_index<1>(cpu, cpu->X);
no_fireball:
  RVZ_BLOCK(0xA641, RVZ_N(1, 1, 0xBF, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F0000, cpu->X));
  revoze_cmp<1>(cpu, 0x0B);
  RVZ_BRANCH(!cpu->z, reload);
  RVZ_BLOCK(0xA649, RVZ_N(1, 1, 0xA9, 0x9F, 0x9F, 0x80));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7F0000, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_long(0x7F0008, cpu->X));
  goto to_draw;
reload:
  RVZ_BLOCK(0xA655, RVZ_N(1, 1, 0xA9, 0x9F));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_long(0x7F0008, cpu->X));
to_draw:
  RVZ_BLOCK(0xA65B, RVZ_N(1, 1, 0x4C));
  goto draw;
watch:
  // Idle: restart when the partner's chain stands at count 6, timer 2.
  RVZ_BLOCK(0xA65E, RVZ_N(1, 1, 0x8A, 0x49, 0xAA, 0xBF, 0xC9, 0xD0));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_eor<1>(cpu, 0x01);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_long(0x7F0000, cpu->X));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(!cpu->z, to_draw);
  RVZ_BLOCK(0xA66A, RVZ_N(1, 1, 0xBF, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F0008, cpu->X));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, to_draw);
  RVZ_BLOCK(0xA672, RVZ_N(1, 1, 0xAD, 0x1A, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0C5E));
  revoze_inc_a<1>(cpu);
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->c, to_draw);
  RVZ_BLOCK(0xA67A, RVZ_N(1, 1, 0x8D, 0xAD, 0xAA, 0xA9, 0x9F, 0xA9, 0x9F, 0xDA, 0x85));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C5E));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0380));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_long(0x7F0000, cpu->X));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_long(0x7F0008, cpu->X));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
move:
  // Blast 4g + j moves 13 pixels along the wall: j = 0, 1 one way, 2, 3 the other.
  RVZ_BLOCK(0xA690, RVZ_N(1, 1, 0x64, 0x64, 0x64, 0x64, 0xAD, 0x0A, 0x0A, 0x05, 0x0A, 0xAA, 0xA5,
                          0x29, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0380));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, plus);
  RVZ_BLOCK(0xA6A7, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA9, 0x80));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0xFFF3);
  goto have;
plus:
  RVZ_BLOCK(0xA6AE, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA9));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x000D);
have:
  RVZ_BLOCK(0xA6B3, RVZ_N(0, 1, 0x48, 0xE2) + RVZ_N(1, 1, 0xAF, 0xC9, 0xC2) +
                        RVZ_N(0, 1, 0x68, 0xB0));
  revoze_pha<0>(cpu);
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_long(0x7F001C));
  revoze_cmp<1>(cpu, 0x04);
  revoze_rep(cpu, 0x20);
  revoze_pla<0>(cpu);
  RVZ_BRANCH(cpu->c, along_y);
  RVZ_BLOCK(0xA6C1, RVZ_N(0, 1, 0x85, 0x80));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  goto add;
along_y:
  RVZ_BLOCK(0xA6C5, RVZ_N(0, 1, 0x85));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
add:
  RVZ_BLOCK(0xA6C7, RVZ_N(0, 1, 0xBF, 0x18, 0x65, 0x9F, 0xBF, 0x18, 0x65, 0x9F, 0x38, 0xE5, 0x85,
                          0xE2) +
                        RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7F0020, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F0020, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_long(0x7F0030, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F0030, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x73));
  RVZ_BRANCH(!cpu->z, next);
  // On screen: the explosion sound, panned by this blast's screen X.
  RVZ_BLOCK(0xA6E8, RVZ_N(1, 1, 0xA5, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x72));
  RVZ_JSR(0xF624, 0xA6EA);
  RVZ_BLOCK(0xA6ED, RVZ_N(1, 1, 0x09, 0x8D));
  revoze_ora<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012E));
next:
  RVZ_BLOCK(0xA6F2, RVZ_N(1, 1, 0xC6, 0x10));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x06));
  RVZ_BRANCH(!cpu->n, move);
  RVZ_BLOCK(0xA6F6, RVZ_N(1, 1, 0xFA));
  revoze_pull_index<1>(cpu, cpu->X);
draw:
  RVZ_BLOCK(0xA6F7, RVZ_N(1, 1, 0xAD, 0xAA, 0xBF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0380));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_long(0x7F0000, cpu->X));
  RVZ_BRANCH(cpu->z, end_test);
  RVZ_BLOCK(0xA701, RVZ_N(1, 1, 0x8A, 0x0A, 0x0A, 0x09, 0xA8));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_ora<1>(cpu, 0x03);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
blast:
  // Blast e = 4g + 3 down to 4g, at its world position.
  RVZ_BLOCK(0xA707, RVZ_N(1, 1, 0x5A, 0xDA, 0x98, 0x0A, 0xAA, 0xC2) +
                        RVZ_N(0, 1, 0xBF, 0x85, 0xBF, 0x85, 0xE2) + RVZ_N(1, 1, 0xFA, 0x7A, 0x20));
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_push_index<1>(cpu, cpu->X);
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_long(0x7F0020, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_long(0x7F0030, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sep(cpu, 0x20);
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_pull_index<1>(cpu, cpu->Y);
  RVZ_JSR(0xA756, 0xA71E);
  RVZ_BLOCK(0xA721, RVZ_N(1, 1, 0x88, 0x98, 0x29, 0xC9, 0xD0));
  revoze_dey<1>(cpu);
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_and<1>(cpu, 0x03);
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, blast);
end_test:
  RVZ_BLOCK(0xA729, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0C5E));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA730, RVZ_N(1, 1, 0xAF, 0x0F, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F0001));
  revoze_ora<1>(cpu, revoze_ea_long(0x7F0000));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA73A, RVZ_N(1, 1, 0x9C, 0x9C, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0112));
done:
  RVZ_BLOCK(0xA743, RVZ_N(1, 1, 0xAE, 0x60));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0FA0));
  RVZ_RTS(0xA746);
}
RVZ_ROUTINE(Ancilla33_BlastWallExplosion, 0x08A60E, M1X1)

// $08:A756 AncillaDraw_BlastWallBlast: one blast of group X at the world
// position in $00-$03, drawn by AncillaDraw_Explosion in 24 freshly reserved
// OAM bytes with the pieces of the frame its group's chain count selects
// ($08:9E93 piece count, $08:954E frame, $08:9E8A first piece), top priority.
RVZ_BODY(AncillaDraw_BlastWallBlast) {
  RVZ_BLOCK(0xA756, RVZ_N(1, 1, 0xDA, 0x5A, 0xA9, 0x85, 0x64, 0xBF, 0xAA, 0xBD, 0x85, 0xBD, 0xAA,
                          0xBD, 0x0A, 0xAA, 0x0A, 0x85, 0x64, 0x64, 0xA9, 0x85, 0x64, 0x64, 0xA9,
                          0xAC, 0xF0));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_lda<1>(cpu, 0x30);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x65));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x64));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F0000, cpu->X));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9E93, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x954E, cpu->X));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9E8A, cpu->X));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<1>(cpu, 0x32);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_lda<1>(cpu, 0x18);
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, 0x0FB3));
  RVZ_BRANCH(cpu->z, region_a);
  RVZ_BLOCK(0xA787, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DBA8C, 0xA787);
  RVZ_BLOCK(0xA78B, RVZ_N(1, 1, 0x80));
  goto origin;
region_a:
  RVZ_BLOCK(0xA78D, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DBA80, 0xA78D);
origin:
  RVZ_BLOCK(0xA791, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA5, 0x38, 0xE5, 0x85, 0xA5, 0x38, 0xE5, 0x85,
                                              0xE2) +
                        RVZ_N(1, 1, 0xA0, 0x20));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sep(cpu, 0x20);
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSR(0xA7AB, 0xA7A5);
  RVZ_BLOCK(0xA7A8, RVZ_N(1, 1, 0x7A, 0xFA, 0x60));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_RTS(0xA7AA);
}
RVZ_ROUTINE(AncillaDraw_BlastWallBlast, 0x08A756, M1X1)

// $08:A7AB AncillaDraw_Explosion: one OAM entry per piece from scratch_06 up
// to scratch_08 (8-bit counter, at least one piece). Tile and flip bits come
// from $08:9D10/$08:9D11 at X (2 bytes per piece, tile $FF = no piece), the
// Y/X offsets from the word pairs at $08:9D7C + 4 x piece + scratch_04 (read
// through pointers built in $00/$02, then replaced by the piece's screen
// position relative to $0C/$0E), the high-table byte from $08:9E54 + X / 2.
// bank_08_F702 places or hides the entry and leaves X bit 8 in $75. With
// 16-bit index registers the saves at $72/$73 overlap, so the reloaded Y's
// high byte is the low byte of X.
RVZ_BODY(AncillaDraw_Explosion) {
piece:
  RVZ_BLOCK(0xA7AB, RVZ_N(1, X, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9D10, cpu->X));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(cpu->z, next);
  RVZ_BLOCK(0xA7B2, RVZ_N(1, X, 0x86, 0xC2) +
                        RVZ_N(0, X, 0x64, 0xA5, 0x0A, 0x0A, 0x18, 0x65, 0x18, 0x69, 0x85, 0x1A,
                              0x1A, 0x85, 0xB2, 0x18, 0x65, 0x85, 0xB2, 0x18, 0x65, 0x85, 0xE2) +
                        RVZ_N(1, X, 0xA6, 0x20));
  revoze_stx<X>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_rep(cpu, 0x20);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x9D7C);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_inc_a<0>(cpu);
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_dp_indirect(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp_indirect(cpu, 0x02));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sep(cpu, 0x20);
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x72));
  RVZ_JSR(0xF702, 0xA7DB);
  RVZ_BLOCK(0xA7DE, RVZ_N(1, X, 0xBD, 0x91, 0xC8, 0xBD, 0x29, 0x05, 0x05, 0x91, 0xC8, 0x84, 0x86,
                          0x98, 0x38, 0xE9, 0x4A, 0x4A, 0xA8, 0x8A, 0x4A, 0xAA, 0xBD, 0x05, 0x91,
                          0xA6, 0xA4));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9D10, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_iny<X>(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9D11, cpu->X));
  revoze_and<1>(cpu, 0xC1);
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x65));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_iny<X>(cpu);
  revoze_sty<X>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_stx<X>(cpu, revoze_ea_dp(cpu, 0x73));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x04);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_set_a<1>(cpu, cpu->X);
  revoze_lsr_a<1>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9E54, cpu->X));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x75));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x92));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x73));
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x72));
next:
  RVZ_BLOCK(0xA809, RVZ_N(1, X, 0xE8, 0xE8, 0xE6, 0xA5, 0xC5, 0xD0));
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_BRANCH(!cpu->z, piece);
  RVZ_BLOCK(0xA813, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xA813);
}
RVZ_ROUTINE(AncillaDraw_Explosion, 0x08A7AB, M1X0, M1X1)
