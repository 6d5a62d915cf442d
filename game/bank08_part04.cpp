// Translated game routines with entries in $08:A000-$08:A7FF: the flying
// arrow, the drawing of flying and stuck arrows and the stuck arrow.
#include "runtime/revoze_toolkit.h"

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
