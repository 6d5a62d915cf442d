// Translated game routines with entries in $06:D800-$06:DFFF: the
// Deduzodadad babies, the damage exchange, the Divevivi, the speed reversals,
// the active and pause guards, the single-entry drawers with their long
// entries, the sprite shadow, the Vezizor head and the throw of a carried
// sprite.
#include "runtime/revoze_toolkit.h"

int bank_06_D9D8_M1X0(CpuState *cpu);
int bank_06_D9D8_M1X1(CpuState *cpu);
int Sprite_ReturnIfPaused_M1X0(CpuState *cpu);
int Sprite_ReturnIfPaused_M1X1(CpuState *cpu);
int Sprite_PrepAndDrawSingleLargeNoPrep_M1X1(CpuState *cpu);
int SpriteDraw_Shadow_M1X0(CpuState *cpu);
int SpriteDraw_Shadow_M1X1(CpuState *cpu);
int bank_06_DC66_M1X1(CpuState *cpu);

int bank_06_D88B_M1X1(CpuState *cpu);
int SpriteDraw_Shadow_M1X1(CpuState *cpu);

// $06:D80E Deduzodadad_FormBabby: the burst sound, then six spawn attempts of
// a baby (type $10) at the Deduzodadad's position; the baby of attempt n
// (5 down to 0 in $0D) takes the speeds $06:D802[n]/$06:D808[n], altitude
// speed $30 and a life of $FF. A failed spawn loses only that baby.
RVZ_BODY(Deduzodadad_FormBabby) {
  RVZ_BLOCK(0xD80E, RVZ_N(1, 1, 0xA9, 0x22));
  revoze_lda<1>(cpu, 0x0C);
  RVZ_JSL(0x0DBB7C, 0xD810);
  RVZ_BLOCK(0xD814, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  for (;;) {
    RVZ_BLOCK(0xD818, RVZ_N(1, 1, 0xA9, 0x22));
    revoze_lda<1>(cpu, 0x10);
    RVZ_JSL(0x1DF65D, 0xD81A);
    RVZ_BLOCK(0xD81E, RVZ_N(1, 1, 0x30));
    if (cpu->n) {
      revoze_branch_taken(cpu);
    } else {
      RVZ_BLOCK(0xD820, RVZ_N(1, 1, 0x22));
      RVZ_JSL(0x09AE64, 0xD820);
      RVZ_BLOCK(0xD824, RVZ_N(1, 1, 0xDA, 0xA6, 0xBD, 0x99, 0xBD, 0x99, 0xA9, 0x99, 0xA9, 0x99,
                              0xFA));
      revoze_push_index<1>(cpu, cpu->X);
      revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x0D));
      revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD802, cpu->X));
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D50, cpu->Y));
      revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD808, cpu->X));
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D40, cpu->Y));
      revoze_lda<1>(cpu, 0x30);
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F80, cpu->Y));
      revoze_lda<1>(cpu, 0xFF);
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E80, cpu->Y));
      revoze_pull_index<1>(cpu, cpu->X);
    }
    RVZ_BLOCK(0xD83E, RVZ_N(1, 1, 0xC6, 0x10));
    revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x0D));
    if (cpu->n) break;
    revoze_branch_taken(cpu);
  }
  RVZ_BLOCK(0xD842, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xD842);
}
RVZ_ROUTINE(Deduzodadad_FormBabby, 0x06D80E, M1X1)

// $06:D853 Sprite_10_DeduzodadadBaby: a life of $FF frames (the slot is freed
// when it reads 0), drawn every frame above $40 and every other frame below;
// past the guards it falls and bounces (altitude speed $10 on landing), moves,
// bounces off walls and runs on into the damage exchange.
RVZ_BODY(Sprite_10_DeduzodadadBaby) {
  RVZ_BLOCK(0xD853, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E80, cpu->X));
  RVZ_BRANCH(!cpu->z, alive);
  RVZ_BLOCK(0xD858, RVZ_N(1, 1, 0x9E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
alive:
  RVZ_BLOCK(0xD85B, RVZ_N(1, 1, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0x40);
  RVZ_BRANCH(cpu->c, draw);
  RVZ_BLOCK(0xD85F, RVZ_N(1, 1, 0x29, 0xD0));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, guards);
draw:
  RVZ_BLOCK(0xD863, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xDCEF, 0xD863);
guards:
  RVZ_BLOCK(0xD866, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xD9EC, 0xD866);
  RVZ_BLOCK(0xD869, RVZ_N(1, 1, 0xDE, 0x20));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0E80, cpu->X));
  RVZ_JSR(0xFF78, 0xD86C);
  RVZ_BLOCK(0xD86F, RVZ_N(1, 1, 0xDE, 0x20));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0F80, cpu->X));
  RVZ_JSR(0xE96C, 0xD872);
  RVZ_BLOCK(0xD875, RVZ_N(1, 1, 0xBD, 0x10));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F70, cpu->X));
  RVZ_BRANCH(!cpu->n, air);
  RVZ_BLOCK(0xD87A, RVZ_N(1, 1, 0x9E, 0xA9, 0x9D));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0F70, cpu->X));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F80, cpu->X));
air:
  RVZ_BLOCK(0xD882, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE92C, 0xD882);
  RVZ_BLOCK(0xD885, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE4AB, 0xD885);
  RVZ_BLOCK(0xD888, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xD9C0, 0xD888);
  return revoze_tail_variant(cpu, f, bank_06_D88B_M1X1);
}
RVZ_ROUTINE(Sprite_10_DeduzodadadBaby, 0x06D853, M1X1)

// $06:D88B bank_06_D88B: the damage exchange, the player's weapons against
// the sprite first, then the sprite's contact damage against the player.
RVZ_BODY(bank_06_D88B) {
  RVZ_BLOCK(0xD88B, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF2B4, 0xD88B);
  RVZ_BLOCK(0xD88E, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF145, 0xD88E);
  RVZ_BLOCK(0xD891, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xD891);
}
RVZ_ROUTINE(bank_06_D88B, 0x06D88B, M1X1)

// $06:D89A Sprite_0D_Divevivi: the electric colour cycle while $0E00,X runs,
// the Dorizud variant's own part, the draw, then the frame for the next draw
// (plain phase frame, + 3 while electric); past the guards it animates, picks
// a new run when the run timer is out, moves unless electric, bounces off
// walls and ends with the damage exchange.
RVZ_BODY(Sprite_0D_Divevivi) {
  RVZ_BLOCK(0xD89A, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E00, cpu->X));
  RVZ_BRANCH(cpu->z, plain);
  RVZ_BLOCK(0xD89F, RVZ_N(1, 1, 0x4A, 0x29, 0xA8, 0xBD, 0x29, 0x19, 0x9D));
  revoze_lsr_a<1>(cpu);
  revoze_and<1>(cpu, 0x03);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0B89, cpu->X));
  revoze_and<1>(cpu, 0xF1);
  revoze_ora<1>(cpu, revoze_ea_abs_read(cpu, 0xD896, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0B89, cpu->X));
plain:
  RVZ_BLOCK(0xD8AE, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1AFA0C, 0xD8AE);
  RVZ_BLOCK(0xD8B2, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xD953, 0xD8B2);
  RVZ_BLOCK(0xD8B5, RVZ_N(1, 1, 0xBD, 0x4A, 0x4A, 0x4A, 0x29, 0xA8, 0xB9, 0xBC, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E80, cpu->X));
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_and<1>(cpu, 0x03);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD892, cpu->Y));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0x0E00, cpu->X));
  RVZ_BRANCH(cpu->z, frame);
  RVZ_BLOCK(0xD8C6, RVZ_N(1, 1, 0x18, 0x69));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x03);
frame:
  RVZ_BLOCK(0xD8C9, RVZ_N(1, 1, 0x9D, 0x20));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DC0, cpu->X));
  RVZ_JSR(0xD9EC, 0xD8CC);
  RVZ_BLOCK(0xD8CF, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xFF78, 0xD8CF);
  RVZ_BLOCK(0xD8D2, RVZ_N(1, 1, 0xFE, 0xBD, 0xD0));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0E80, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DF0, cpu->X));
  RVZ_BRANCH(!cpu->z, run);
  RVZ_BLOCK(0xD8DA, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xD906, 0xD8DA);
run:
  RVZ_BLOCK(0xD8DD, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E00, cpu->X));
  RVZ_BRANCH(!cpu->z, still);
  RVZ_BLOCK(0xD8E2, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE92C, 0xD8E2);
still:
  RVZ_BLOCK(0xD8E5, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE4AB, 0xD8E5);
  RVZ_BLOCK(0xD8E8, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xD9C0, 0xD8E8);
  RVZ_BLOCK(0xD8EB, RVZ_N(1, 1, 0x4C));
  return revoze_tail_variant(cpu, f, bank_06_D88B_M1X1);
}
RVZ_ROUTINE(Sprite_0D_Divevivi, 0x06D89A, M1X1)

// $06:D906 Divevivi_SelectNewDirection: one of eight runs by a random number:
// speeds $06:D8EE/$06:D8F6 and length $06:D8FE.
RVZ_BODY(Divevivi_SelectNewDirection) {
  RVZ_BLOCK(0xD906, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x0DBA71, 0xD906);
  RVZ_BLOCK(0xD90A, RVZ_N(1, X, 0x29, 0xA8, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9, 0x9D, 0x60));
  revoze_and<1>(cpu, 0x07);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD8EE, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D50, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD8F6, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D40, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD8FE, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  RVZ_RTS(0xD91F);
}
RVZ_ROUTINE(Divevivi_SelectNewDirection, 0x06D906, M1X0, M1X1)

// $06:D953 DiveVivi_Draw: three entries, pieces 2, 1, 0, at word offsets
// $06:D920/$06:D926 from the screen position, tile $06:D92C and attributes
// $06:D93E by 3 x frame + piece, size $06:D950 by piece; a piece outside the
// band -16..239 or with tile 0 gets Y $F0. Then the shadow.
RVZ_SHARED_BODY(DiveVivi_Draw) {
  RVZ_BLOCK(0xD953, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE41E, 0xD953);
  RVZ_BLOCK(0xD956, RVZ_N(1, 1, 0xDA, 0xBD, 0x85, 0x0A, 0x18, 0x65, 0x85, 0xA2));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DC0, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_asl_a<1>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_ldx<1>(cpu, 0x02);
  for (;;) {
    RVZ_BLOCK(0xD964, RVZ_N(1, 1, 0xDA, 0x8A, 0x0A, 0xAA, 0xC2) +
                          RVZ_N(0, 1, 0xA5, 0x18, 0x7D, 0x91, 0x29, 0x85, 0xA5, 0x18, 0x7D, 0xC8,
                                0x91, 0x18, 0x69, 0xC9, 0xE2) +
                          RVZ_N(1, 1, 0x90));
    revoze_push_index<1>(cpu, cpu->X);
    revoze_set_a<1>(cpu, cpu->X);
    revoze_asl_a<1>(cpu);
    revoze_set_index<1>(cpu, cpu->X, cpu->A);
    revoze_rep(cpu, 0x20);
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xD920, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_and<0>(cpu, 0x0100);
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xD926, cpu->X));
    revoze_iny<1>(cpu);
    revoze_sta<0>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, 0x0010);
    revoze_cmp<0>(cpu, 0x0100);
    revoze_sep(cpu, 0x20);
    if (cpu->c) {
      RVZ_BLOCK(0xD98B, RVZ_N(1, 1, 0xA9, 0x91));
      revoze_lda<1>(cpu, 0xF0);
      revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    } else {
      revoze_branch_taken(cpu);
    }
    RVZ_BLOCK(0xD98F, RVZ_N(1, 1, 0x8A, 0x4A, 0x65, 0xAA, 0xC8, 0xBD, 0x91, 0xD0));
    revoze_set_a<1>(cpu, cpu->X);
    revoze_lsr_a<1>(cpu);
    revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x06));
    revoze_set_index<1>(cpu, cpu->X, cpu->A);
    revoze_iny<1>(cpu);
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD92C, cpu->X));
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    if (cpu->z) {
      RVZ_BLOCK(0xD99C, RVZ_N(1, 1, 0x88, 0xA9, 0x91, 0xC8));
      revoze_dey<1>(cpu);
      revoze_lda<1>(cpu, 0xF0);
      revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
      revoze_iny<1>(cpu);
    } else {
      revoze_branch_taken(cpu);
    }
    RVZ_BLOCK(0xD9A2, RVZ_N(1, 1, 0xBD, 0x05, 0xC8, 0x91, 0xFA, 0x5A, 0x98, 0x4A, 0x4A, 0xA8,
                            0xBD, 0x05, 0x91, 0x7A, 0xC8, 0xCA, 0x10));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD93E, cpu->X));
    revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x05));
    revoze_iny<1>(cpu);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_pull_index<1>(cpu, cpu->X);
    revoze_push_index<1>(cpu, cpu->Y);
    revoze_set_a<1>(cpu, cpu->Y);
    revoze_lsr_a<1>(cpu);
    revoze_lsr_a<1>(cpu);
    revoze_set_index<1>(cpu, cpu->Y, cpu->A);
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD950, cpu->X));
    revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x0F));
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x92));
    revoze_pull_index<1>(cpu, cpu->Y);
    revoze_iny<1>(cpu);
    revoze_dex<1>(cpu);
    if (cpu->n) break;
    revoze_branch_taken(cpu);
  }
  RVZ_BLOCK(0xD9BC, RVZ_N(1, 1, 0xFA, 0x4C));
  revoze_pull_index<1>(cpu, cpu->X);
  return revoze_tail_variant(cpu, f, SpriteDraw_Shadow_M1X1);
}
RVZ_SHARED_ROUTINE(DiveVivi_Draw, 0x06D953, M0X1, M1X1)

// Variant of a routine for the index width X of the running code.
template <int X>
constexpr RevozeFunc revoze_by_x(RevozeFunc x0, RevozeFunc x1) {
  return X ? x1 : x0;
}

// $06:D9C0 Sprite_BounceOffWall: reverses the X speed when the tile collision
// found a wall on the horizontal pair, the Y speed for the vertical pair.
RVZ_BODY(Sprite_BounceOffWall) {
  RVZ_BLOCK(0xD9C0, RVZ_N(M, X, 0xBD, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E70, cpu->X));
  revoze_and<M>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, vertical);
  RVZ_BLOCK(0xD9C7, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xD9D8, 0xD9C7);
vertical:
  RVZ_BLOCK(0xD9CA, RVZ_N(M, X, 0xBD, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E70, cpu->X));
  revoze_and<M>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xD9D1, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xD9E2, 0xD9D1);
done:
  RVZ_BLOCK(0xD9D4, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xD9D4);
}
RVZ_ROUTINE(Sprite_BounceOffWall, 0x06D9C0, M1X0, M1X1)

// $06:D9D5 Sprite_InvertSpeed_XY: the Y speed, then runs on into the X speed.
RVZ_BODY(Sprite_InvertSpeed_XY) {
  RVZ_BLOCK(0xD9D5, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xD9E2, 0xD9D5);
  return revoze_tail_variant(cpu, f, revoze_by_x<X>(bank_06_D9D8_M1X0, bank_06_D9D8_M1X1));
}
RVZ_ROUTINE(Sprite_InvertSpeed_XY, 0x06D9D5, M1X0, M1X1)

// Two's complement of one speed byte: $80 stays $80.
template <int M, int X>
int negate_speed(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t table) {
  RVZ_BLOCK(entry, RVZ_N(M, X, 0xBD, 0x49, 0x1A, 0x9D, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, table, cpu->X));
  revoze_eor<M>(cpu, 0xFF);
  revoze_inc_a<M>(cpu);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, table, cpu->X));
  RVZ_RTS(entry + 9);
}

// $06:D9D8 bank_06_D9D8: negates sprite_x_speed.
RVZ_BODY(bank_06_D9D8) { return negate_speed<M, X>(cpu, f, 0xD9D8, 0x0D50); }
RVZ_ROUTINE(bank_06_D9D8, 0x06D9D8, M1X0, M1X1)

// $06:D9E2 bank_06_D9E2: negates sprite_y_speed.
RVZ_BODY(bank_06_D9E2) { return negate_speed<M, X>(cpu, f, 0xD9E2, 0x0D40); }
RVZ_ROUTINE(bank_06_D9E2, 0x06D9E2, M1X0, M1X1)

// The early end of the guards ($06:DA06): drops the guard's own return
// address so that its RTS ends the calling main routine's frame. A 16-bit
// accumulator pulls four bytes.
template <int M, int X>
int guard_early_end(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xDA06, RVZ_N(M, X, 0x68, 0x68, 0x60));
  revoze_pla<M>(cpu);
  revoze_pla<M>(cpu);
  RVZ_RTS(0xDA08);
}

// $06:D9EC Sprite_ReturnIfInactive: ends the caller's frame unless the slot is
// active, then runs on into the pause guard.
RVZ_BODY(Sprite_ReturnIfInactive) {
  RVZ_BLOCK(0xD9EC, RVZ_N(M, X, 0xBD, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  revoze_cmp<M>(cpu, 0x09);
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    return guard_early_end<M, X>(cpu, f);
  }
  return revoze_tail_variant(
      cpu, f, revoze_by_x<X>(Sprite_ReturnIfPaused_M1X0, Sprite_ReturnIfPaused_M1X1));
}
RVZ_ROUTINE(Sprite_ReturnIfInactive, 0x06D9EC, M1X0, M1X1)

// $06:D9F3 Sprite_ReturnIfPaused: ends the caller's frame while sprites are
// frozen, during a submodule step, or while this sprite is paused and not
// allowed to run paused (bit 7 of $0CAA,X). Plain returns use the RTS at
// $06:D9EB.
RVZ_BODY(Sprite_ReturnIfPaused) {
  RVZ_BLOCK(0xD9F3, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0FC1));
  RVZ_BRANCH(!cpu->z, early);
  RVZ_BLOCK(0xD9F8, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, early);
  RVZ_BLOCK(0xD9FC, RVZ_N(M, X, 0xBD, 0x30));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0CAA, cpu->X));
  RVZ_BRANCH(cpu->n, plain);
  RVZ_BLOCK(0xDA01, RVZ_N(M, X, 0xBD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0F00, cpu->X));
  RVZ_BRANCH(cpu->z, plain);
early:
  return guard_early_end<M, X>(cpu, f);
plain:
  RVZ_BLOCK(0xD9EB, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xD9EB);
}
RVZ_ROUTINE(Sprite_ReturnIfPaused, 0x06D9F3, M0X0, M0X1, M1X0, M1X1)

// A long entry of a bank-$06 routine: DB = $06 around a JSR to it, then RTL.
// A return past the called routine lands here, so the caller always gets
// control back with its own data bank.
inline int bank06_long_entry(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t target) {
  RVZ_BLOCK(entry, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(target, uint16_t(entry + 3));
  RVZ_BLOCK(uint16_t(entry + 6), RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(uint16_t(entry + 7));
}

// $06:DBF0 bank_06_DBF0: long entry of SpriteDraw_SingleLarge.
RVZ_SHARED_BODY(bank_06_DBF0) { return bank06_long_entry(cpu, f, 0xDBF0, 0xDC10); }
RVZ_SHARED_ROUTINE(bank_06_DBF0, 0x06DBF0, M0X1, M1X1)

// $06:DBF8 bank_06_DBF8: long entry of SpriteDraw_SingleSmall.
RVZ_SHARED_BODY(bank_06_DBF8) { return bank06_long_entry(cpu, f, 0xDBF8, 0xDCEF); }
RVZ_SHARED_ROUTINE(bank_06_DBF8, 0x06DBF8, M0X1, M1X1)

// $06:DC10 SpriteDraw_SingleLarge: the coordinate preparation (which ends this
// routine's frame off screen), then the 16x16 entry at $06:DC13.
RVZ_SHARED_BODY(SpriteDraw_SingleLarge) {
  RVZ_BLOCK(0xDC10, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE41E, 0xDC10);
  return revoze_tail_variant(cpu, f, Sprite_PrepAndDrawSingleLargeNoPrep_M1X1);
}
RVZ_SHARED_ROUTINE(SpriteDraw_SingleLarge, 0x06DC10, M0X1, M1X1)

// The shadow test that ends the drawers ($06:DC4C): bit 4 of $0E60,X asks for
// a shadow, which SpriteDraw_Shadow draws as this routine's tail.
template <int X>
int drawer_shadow_tail(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xDC4C, RVZ_N(1, X, 0xBD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E60, cpu->X));
  revoze_and<1>(cpu, 0x10);
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    return revoze_tail_variant(cpu, f,
                               revoze_by_x<X>(SpriteDraw_Shadow_M1X0, SpriteDraw_Shadow_M1X1));
  }
  RVZ_BLOCK(0xDC53, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xDC53);
}

// One OAM entry at offset Y from the prepared coordinates ($06:DC13 and the
// same code at $06:DCF2): X low byte, the extended byte (size | X bit 8), and
// unless the screen Y lies outside -16..239 the Y, the character of the
// type's animation frame ($06:DB04 by type, then $06:DA09) and the attribute.
// Returns false when the routine must return with *ret (a yield).
template <int X>
bool draw_single_entry(CpuState *cpu, uint16_t at, uint8_t size_bit, int *ret) {
  if (revoze_block(cpu, at, RVZ_N(1, X, 0xA5, 0x91, 0xA5, 0xC9, 0xA9, 0x2A, 0x92, 0xC2) +
                                RVZ_N(0, X, 0xA5, 0xC8, 0x18, 0x69, 0xC9, 0xE2) +
                                RVZ_N(1, X, 0xB0),
                   ret))
    return false;
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_cmp<1>(cpu, 0x01);
  revoze_lda<1>(cpu, size_bit >> 1);
  revoze_rol_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect(cpu, 0x92));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_iny<X>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_cmp<0>(cpu, 0x0100);
  revoze_sep(cpu, 0x20);
  if (cpu->c) {
    revoze_branch_taken(cpu);
    return true;
  }
  if (revoze_block(cpu, uint16_t(at + 0x1D),
                   RVZ_N(1, X, 0xE9, 0x91, 0x5A, 0xBC, 0xB9, 0x18, 0x7D, 0xA8, 0xB9, 0x7A, 0xC8,
                         0x91, 0xA5, 0xC8, 0x91),
                   ret))
    return false;
  revoze_sbc<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_push_index<X>(cpu, cpu->Y);
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xDB04, cpu->Y));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0DC0, cpu->X));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xDA09, cpu->Y));
  revoze_pull_index<X>(cpu, cpu->Y);
  revoze_iny<X>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_iny<X>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  return true;
}

// $06:DC13 Sprite_PrepAndDrawSingleLargeNoPrep: one 16x16 entry at offset Y
// from coordinates already prepared, then the shadow test.
RVZ_BODY(Sprite_PrepAndDrawSingleLargeNoPrep) {
  int ret;
  if (!draw_single_entry<X>(cpu, 0xDC13, 0x02, &ret)) return ret;
  return drawer_shadow_tail<X>(cpu, f);
}
RVZ_ROUTINE(Sprite_PrepAndDrawSingleLargeNoPrep, 0x06DC13, M1X0, M1X1)

// $06:DC54 bank_06_DC54: long entry of SpriteDraw_Shadow.
RVZ_SHARED_BODY(bank_06_DC54) { return bank06_long_entry(cpu, f, 0xDC54, 0xDC64); }
RVZ_SHARED_ROUTINE(bank_06_DC54, 0x06DC54, M1X1)

// $06:DC5C SpriteDraw_Shadow_custom: long entry of the shadow with the
// vertical offset in A.
RVZ_SHARED_BODY(SpriteDraw_Shadow_custom) { return bank06_long_entry(cpu, f, 0xDC5C, 0xDC66); }
RVZ_SHARED_ROUTINE(SpriteDraw_Shadow_custom, 0x06DC5C, M1X0, M1X1)

// The shadow from $06:DC66 with the vertical offset in A: one entry after the
// sprite's own ($0E40,X bits 0-4 count them) at the screen X and at the world
// Y plus the offset, left out while paused, while carried at carry step 3 and
// outside the band -16..239. Bit 5 of $0E60,X picks the small 8x8 shadow (one
// pixel lower), else the large 16x16 one; palette 4 with the sprite's priority.
template <int X>
int shadow_from_offset(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xDC66, RVZ_N(1, X, 0x18, 0x7D, 0x85, 0xBD, 0x69, 0x85, 0xBD, 0xD0));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D20, cpu->X));
  revoze_adc<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F00, cpu->X));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xDC78, RVZ_N(1, X, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  revoze_cmp<1>(cpu, 0x0A);
  RVZ_BRANCH(!cpu->z, visible);
  RVZ_BLOCK(0xDC7F, RVZ_N(1, X, 0xBF, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7FFA1C, cpu->X));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, done);
visible:
  RVZ_BLOCK(0xDC87, RVZ_N(1, X, 0xC2) + RVZ_N(0, X, 0xA5, 0x38, 0xE5, 0x85, 0x18, 0x69, 0xC9, 0xE2) +
                        RVZ_N(1, X, 0xB0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_cmp<0>(cpu, 0x0100);
  revoze_sep(cpu, 0x20);
  RVZ_BRANCH(cpu->c, done);
  {
    RVZ_BLOCK(0xDC9B, RVZ_N(1, X, 0xBD, 0x29, 0x0A, 0x0A, 0xA8, 0xA5, 0x91, 0xBD, 0x29, 0xF0));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E40, cpu->X));
    revoze_and<1>(cpu, 0x1F);
    revoze_asl_a<1>(cpu);
    revoze_asl_a<1>(cpu);
    revoze_set_index<X>(cpu, cpu->Y, cpu->A);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E60, cpu->X));
    revoze_and<1>(cpu, 0x20);
    const bool large = cpu->z;
    if (large) revoze_branch_taken(cpu);
    const uint16_t at = large ? 0xDCCD : 0xDCAE;
    RVZ_BLOCK(at, large ? RVZ_N(1, X, 0xC8, 0xA5, 0x91, 0xC8, 0xA9, 0x91, 0xC8, 0xA5, 0x29, 0x09,
                                0x91, 0x98, 0x4A, 0x4A, 0xA8, 0xA5, 0x29, 0x09, 0x91, 0x60)
                        : RVZ_N(1, X, 0xC8, 0xA5, 0x1A, 0x91, 0xC8, 0xA9, 0x91, 0xC8, 0xA5, 0x29,
                                0x09, 0x91, 0x98, 0x4A, 0x4A, 0xA8, 0xA5, 0x29, 0x91, 0x60));
    revoze_iny<X>(cpu);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
    if (!large) revoze_inc_a<1>(cpu);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_iny<X>(cpu);
    revoze_lda<1>(cpu, large ? 0x6C : 0x38);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_iny<X>(cpu);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x05));
    revoze_and<1>(cpu, 0x30);
    revoze_ora<1>(cpu, 0x08);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_set_a<1>(cpu, cpu->Y);
    revoze_lsr_a<1>(cpu);
    revoze_lsr_a<1>(cpu);
    revoze_set_index<X>(cpu, cpu->Y, cpu->A);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
    revoze_and<1>(cpu, 0x01);
    if (large) revoze_ora<1>(cpu, 0x02);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x92));
    RVZ_RTS(large ? 0xDCEC : 0xDCCC);
  }
done:
  RVZ_BLOCK(0xDCED, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xDCED);
}

// $06:DC64 SpriteDraw_Shadow: the shadow with the default offset of 10.
RVZ_BODY(SpriteDraw_Shadow) {
  RVZ_BLOCK(0xDC64, RVZ_N(1, X, 0xA9));
  revoze_lda<1>(cpu, 0x0A);
  return shadow_from_offset<X>(cpu, f);
}
RVZ_ROUTINE(SpriteDraw_Shadow, 0x06DC64, M1X0, M1X1)

// $06:DC66 bank_06_DC66: the shadow with the offset in A.
RVZ_BODY(bank_06_DC66) { return shadow_from_offset<X>(cpu, f); }
RVZ_ROUTINE(bank_06_DC66, 0x06DC66, M1X0, M1X1)

// $06:DCEF SpriteDraw_SingleSmall: the coordinate preparation, one 8x8 entry,
// then the shadow two pixels below the sprite's position.
RVZ_SHARED_BODY(SpriteDraw_SingleSmall) {
  RVZ_BLOCK(0xDCEF, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE41E, 0xDCEF);
  int ret;
  if (!draw_single_entry<1>(cpu, 0xDCF2, 0x00, &ret)) return ret;
  RVZ_BLOCK(0xDD2B, RVZ_N(1, 1, 0xBD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E60, cpu->X));
  revoze_and<1>(cpu, 0x10);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xDD32, RVZ_N(1, 1, 0xA9, 0x4C));
  revoze_lda<1>(cpu, 0x02);
  return revoze_tail_variant(cpu, f, bank_06_DC66_M1X1);
done:
  RVZ_BLOCK(0xDD37, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xDD37);
}
RVZ_SHARED_ROUTINE(SpriteDraw_SingleSmall, 0x06DCEF, M0X1, M1X1)

// $06:DD38 bank_06_DD38: long entry of Sprite_DrawThinAndTall.
RVZ_SHARED_BODY(bank_06_DD38) { return bank06_long_entry(cpu, f, 0xDD38, 0xDD40); }
RVZ_SHARED_ROUTINE(bank_06_DD38, 0x06DD38, M0X1, M1X1)

// $06:DD40 Sprite_DrawThinAndTall: two 8x8 entries, the character T above and
// T + $10 eight pixels below, each hidden (Y $F0) outside the band -16..239,
// then the shadow test.
RVZ_SHARED_BODY(Sprite_DrawThinAndTall) {
  RVZ_BLOCK(0xDD40, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE41E, 0xDD40);
  RVZ_BLOCK(0xDD43, RVZ_N(1, 1, 0xA5, 0x91, 0xA0, 0x91, 0xA5, 0xC9, 0xA9, 0x2A, 0xA0, 0x91, 0xC8,
                          0x91, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0xA0, 0x91, 0x18, 0x69, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_ldy<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_cmp<1>(cpu, 0x01);
  revoze_lda<1>(cpu, 0x00);
  revoze_rol_a<1>(cpu);
  revoze_ldy<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x92));
  revoze_iny<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x92));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, 0x01);
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_cmp<0>(cpu, 0x0100);
  RVZ_BRANCH(!cpu->c, upper_shown);
  RVZ_BLOCK(0xDD6A, RVZ_N(0, 1, 0xA9, 0x91));
  revoze_lda<0>(cpu, 0x00F0);
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
upper_shown:
  RVZ_BLOCK(0xDD6F, RVZ_N(0, 1, 0xA5, 0x18, 0x69, 0xA0, 0x91, 0x18, 0x69, 0xC9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_ldy<1>(cpu, 0x05);
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_cmp<0>(cpu, 0x0100);
  RVZ_BRANCH(!cpu->c, lower_shown);
  RVZ_BLOCK(0xDD82, RVZ_N(0, 1, 0xA9, 0x91));
  revoze_lda<0>(cpu, 0x00F0);
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
lower_shown:
  RVZ_BLOCK(0xDD87, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0xBC, 0xB9, 0x18, 0x7D, 0xA8, 0xB9, 0xA0, 0x91,
                                               0x18, 0x69, 0xA0, 0x91, 0xA5, 0xA0, 0x91, 0xA0,
                                               0x91, 0x4C));
  revoze_sep(cpu, 0x20);
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xDB04, cpu->Y));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0DC0, cpu->X));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xDA09, cpu->Y));
  revoze_ldy<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x10);
  revoze_ldy<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_ldy<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_ldy<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  return drawer_shadow_tail<1>(cpu, f);
}
RVZ_SHARED_ROUTINE(Sprite_DrawThinAndTall, 0x06DD40, M0X1, M1X1)

// $06:DDB7 Sprite_02_VezizorHead: follows the player's floor layer, takes
// region C entries while $0E00,X runs, animates from the phase tables
// ($06:DDAF attribute bits, $06:DDB3 frame) and draws; past the guards and the
// damage exchange (a knock-back stops it dead) it moves, and steers each speed
// by 1 towards $10 aimed at the player on even frames of its timer, or away
// from the player on its turn of four frames when the timer is out.
RVZ_BODY(Sprite_02_VezizorHead) {
  RVZ_BLOCK(0xDDB7, RVZ_N(1, 1, 0xA5, 0x9D, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F20, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E00, cpu->X));
  RVZ_BRANCH(cpu->z, region);
  RVZ_BLOCK(0xDDC1, RVZ_N(1, 1, 0xA9, 0x22));
  revoze_lda<1>(cpu, 0x08);
  RVZ_JSL(0x0DBA88, 0xDDC3);
region:
  RVZ_BLOCK(0xDDC7, RVZ_N(1, 1, 0xBD, 0x4A, 0x4A, 0x4A, 0x29, 0xA8, 0xBD, 0x29, 0x19, 0x9D, 0xB9,
                          0x9D, 0xA9, 0x9D, 0x20));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E80, cpu->X));
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_and<1>(cpu, 0x03);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F50, cpu->X));
  revoze_and<1>(cpu, 0xBF);
  revoze_ora<1>(cpu, revoze_ea_abs_read(cpu, 0xDDAF, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F50, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xDDB3, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DC0, cpu->X));
  revoze_lda<1>(cpu, 0x30);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0B89, cpu->X));
  RVZ_JSR(0xDC10, 0xDDE6);
  RVZ_BLOCK(0xDDE9, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xD9EC, 0xDDE9);
  RVZ_BLOCK(0xDDEC, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xFF78, 0xDDEC);
  RVZ_BLOCK(0xDDEF, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xD88B, 0xDDEF);
  RVZ_BLOCK(0xDDF2, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0EA0, cpu->X));
  RVZ_BRANCH(cpu->z, move);
  RVZ_BLOCK(0xDDF7, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xCF5D, 0xDDF7);
move:
  RVZ_BLOCK(0xDDFA, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE92C, 0xDDFA);
  RVZ_BLOCK(0xDDFD, RVZ_N(1, 1, 0xFE, 0xBD, 0xF0));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0E80, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DF0, cpu->X));
  RVZ_BRANCH(cpu->z, retreat);
  RVZ_BLOCK(0xDE05, RVZ_N(1, 1, 0x29, 0xD0));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xDE09, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x10);
  RVZ_JSR(0xE991, 0xDE0B);
  RVZ_BLOCK(0xDE0E, RVZ_N(1, 1, 0x80));
  goto steer;
retreat:
  RVZ_BLOCK(0xDE10, RVZ_N(1, 1, 0x8A, 0x45, 0x29, 0xD0));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_eor<1>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_and<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xDE17, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x10);
  RVZ_JSR(0xE991, 0xDE19);
  RVZ_BLOCK(0xDE1C, RVZ_N(1, 1, 0xA5, 0x49, 0x1A, 0x85, 0xA5, 0x49, 0x1A, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
steer:
  RVZ_BLOCK(0xDE2A, RVZ_N(1, 1, 0xBD, 0xC5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D40, cpu->X));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(cpu->z, x_speed);
  RVZ_BLOCK(0xDE31, RVZ_N(1, 1, 0x10));
  RVZ_BRANCH(!cpu->n, y_down);
  RVZ_BLOCK(0xDE33, RVZ_N(1, 1, 0xFE, 0x80));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0D40, cpu->X));
  goto x_speed;
y_down:
  RVZ_BLOCK(0xDE38, RVZ_N(1, 1, 0xDE));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0D40, cpu->X));
x_speed:
  RVZ_BLOCK(0xDE3B, RVZ_N(1, 1, 0xBD, 0xC5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D50, cpu->X));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x01));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xDE42, RVZ_N(1, 1, 0x10));
  RVZ_BRANCH(!cpu->n, x_down);
  RVZ_BLOCK(0xDE44, RVZ_N(1, 1, 0xFE, 0x60));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0D50, cpu->X));
  RVZ_RTS(0xDE47);
x_down:
  RVZ_BLOCK(0xDE48, RVZ_N(1, 1, 0xDE));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0D50, cpu->X));
done:
  RVZ_BLOCK(0xDE4B, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xDE4B);
}
RVZ_ROUTINE(Sprite_02_VezizorHead, 0x06DDB7, M1X1)

// $06:DF6D CarriedSprite_CheckForThrow: the carried sprite leaves the hands at
// once when the player is hit, falls into a pit, is in deep water, in bunny
// form or holds up an item (input lock counts only while not invulnerable),
// and otherwise on a new press of A or B once the lift has finished (step 3),
// an A press being consumed. The throw gives back the saved state, reloads
// bit 4 of $0E60,X from the type's ROM byte and launches the sprite with the
// speeds of the player's facing ($06:DF61/$DF65/$DF69).
RVZ_BODY(CarriedSprite_CheckForThrow) {
  RVZ_BLOCK(0xDF6D, RVZ_N(M, X, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x0E);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xDF73, RVZ_N(M, X, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, thrown);
  RVZ_BLOCK(0xDF79, RVZ_N(M, X, 0xA5, 0x29, 0xAC, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_and<1>(cpu, 0x01);
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  RVZ_BRANCH(!cpu->z, no_lock);
  RVZ_BLOCK(0xDF82, RVZ_N(M, X, 0x05));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x46));
no_lock:
  RVZ_BLOCK(0xDF84, RVZ_N(M, X, 0x0D, 0x0D, 0x0D, 0xD0));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x02DA));
  RVZ_BRANCH(!cpu->z, thrown);
  RVZ_BLOCK(0xDF8F, RVZ_N(M, X, 0xBF, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7FFA1C, cpu->X));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xDF97, RVZ_N(M, X, 0xA5, 0x05, 0x10));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF4));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0xF6));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0xDF9D, RVZ_N(M, X, 0x06, 0x46));
  revoze_asl<1>(cpu, revoze_ea_dp(cpu, 0xF6));
  revoze_lsr<1>(cpu, revoze_ea_dp(cpu, 0xF6));
thrown:
  RVZ_BLOCK(0xDFA1, RVZ_N(M, X, 0xA9, 0x22));
  revoze_lda<1>(cpu, 0x13);
  RVZ_JSL(0x0DBB8A, 0xDFA3);
  RVZ_BLOCK(0xDFA7, RVZ_N(M, X, 0xA9, 0x8D, 0xBF, 0x9D, 0xA9, 0x9F, 0xDA, 0xBD, 0xAA, 0xBF, 0xFA,
                          0x5D, 0x29, 0x5D, 0x9D, 0xA5, 0x4A, 0xA8, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9,
                          0x9D, 0x9E, 0x60));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_lda<1>(cpu, revoze_ea_long(0x7FFA2C, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7FFA1C, cpu->X));
  // Bit 4 of the type's ROM byte replaces bit 4 of $0E60,X.
  revoze_push_index<X>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_long(0x0DB359, cpu->X));
  revoze_pull_index<X>(cpu, cpu->X);
  revoze_eor<1>(cpu, revoze_ea_abs_read(cpu, 0x0E60, cpu->X));
  revoze_and<1>(cpu, 0x10);
  revoze_eor<1>(cpu, revoze_ea_abs_read(cpu, 0x0E60, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E60, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lsr_a<1>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xDF61, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D50, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xDF65, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D40, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xDF69, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F80, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0F10, cpu->X));
  RVZ_RTS(0xDFE7);
done:
  RVZ_BLOCK(0xDFE7, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xDFE7);
}
RVZ_ROUTINE(CarriedSprite_CheckForThrow, 0x06DF6D, M1X1)

// $06:DFF2 bank_06_DFF2: long entry of the thrown-sprite tile and sprite
// interaction.
RVZ_SHARED_BODY(bank_06_DFF2) { return bank06_long_entry(cpu, f, 0xDFF2, 0xE02A); }
RVZ_SHARED_ROUTINE(bank_06_DFF2, 0x06DFF2, M1X1)
