// Translated game routines with entries in $02:C000-$02:C7FF: the landing of
// the player after a dungeon transition and the walk out of the doorway.
#include "runtime/revoze_toolkit.h"

// $02:C110 DungeonTransition_FindSubtileLanding: step 4 of the intra-room
// transition. Stops a dash, places the player, advances the step and marks the
// new quadrant visited in the room's save word.
RVZ_BODY(DungeonTransition_FindSubtileLanding) {
  RVZ_BLOCK(0xC110, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8B0C, 0xC110);
  RVZ_BLOCK(0xC113, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC12C, 0xC113);
  RVZ_BLOCK(0xC116, RVZ_N(1, 1, 0xE6, 0xC2) + RVZ_N(0, 0, 0xA5, 0x0A, 0xAA, 0xBF, 0x0D, 0x9F,
                                                      0xE2, 0x60));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF000, cpu->X));
  revoze_ora<0>(cpu, revoze_ea_abs(cpu, 0x0408));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EF000, cpu->X));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC12B);
}
RVZ_ROUTINE(DungeonTransition_FindSubtileLanding, 0x02C110, M1X1)

// $02:C12C SubtileTransitionCalculateLanding: the landing kind under the
// player picks a column of the landing table for the transition's direction;
// the entry, moved 8 pixels towards the quadrant's middle, becomes the low byte
// of player_y (directions 0, 1) or player_x (2, 3). The callee returns with
// 8-bit index registers, so only the first block depends on the entry width.
RVZ_BODY(SubtileTransitionCalculateLanding) {
  RVZ_BLOCK(0xC12C, RVZ_N(1, X, 0xAD, 0x29, 0x48, 0x20));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0418));
  revoze_and<1>(cpu, 0x02);
  revoze_pha<1>(cpu);
  RVZ_JSR(0xC1E5, 0xC132);
  RVZ_BLOCK(0xC135, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, not_two);
  RVZ_BLOCK(0xC139, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x01);
not_two:
  RVZ_BLOCK(0xC13B, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, column);
  RVZ_BLOCK(0xC13F, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x02);
column:
  RVZ_BLOCK(0xC141, RVZ_N(1, 1, 0xAE, 0x18, 0x7D, 0xAA, 0xBD, 0xA0, 0xC9, 0x90));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0418));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0xC0F8, cpu->X));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xC0FC, cpu->X));
  revoze_ldy<1>(cpu, 0x08);
  revoze_cmp<1>(cpu, 0x80);
  RVZ_BRANCH(!cpu->c, adjust);
  RVZ_BLOCK(0xC152, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0xF8);
adjust:
  RVZ_BLOCK(0xC154, RVZ_N(1, 1, 0x84, 0x38, 0xE5, 0x7A, 0x99, 0xA2, 0x64, 0x60));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0020, cpu->Y));
  revoze_ldx<1>(cpu, 0x00);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x4B));
  RVZ_RTS(0xC161);
}
RVZ_ROUTINE(SubtileTransitionCalculateLanding, 0x02C12C, M1X0, M1X1)

// $02:C162 Dungeon_InterRoomTrans_State13: a fade step while the room left or
// the room entered is dark, then the walk out of the doorway, into which the
// console code runs on. A 16-bit accumulator tests the words at $C005 and
// $C006, so the fade position in $C007 counts too.
RVZ_BODY(Dungeon_InterRoomTrans_State13) {
  RVZ_BLOCK(0xC162, RVZ_N(M, X, 0xAF, 0x0F, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EC005));
  revoze_ora<M>(cpu, revoze_ea_long(0x7EC006));
  RVZ_BRANCH(cpu->z, walk);
  RVZ_BLOCK(0xC16C, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x00E914, 0xC16C);
  return revoze_tail(cpu, f, 0x02C170, 0x02C16C);
walk:
  return revoze_tail(cpu, f, 0x02C170, 0x02C16A);
}
// The 16-bit accumulator entries run one body (the index width plays no part).
RVZ_VARIANT_BODY(Dungeon_InterRoomTrans_State13, 0xC162, M0X0,
                 (Dungeon_InterRoomTrans_State13_body<0, 1>))
RVZ_VARIANT(Dungeon_InterRoomTrans_State13, 0xC162, M0X1)
RVZ_VARIANT(Dungeon_InterRoomTrans_State13, 0xC162, M1X0)
RVZ_VARIANT(Dungeon_InterRoomTrans_State13, 0xC162, M1X1)
RVZ_DISPATCHER(Dungeon_InterRoomTrans_State13, 0x02C162, M0X0, M0X1, M1X0, M1X1)

// $02:C170 Dungeon_IntraRoomTrans_State5: animates the walk and moves the
// player; once the target is reached clears the transition's bytes (and the
// door approach axis after a landing of kind 2 or 4) and advances the step.
RVZ_BODY(Dungeon_IntraRoomTrans_State5) {
  RVZ_BLOCK(0xC170, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E6A6, 0xC170);
  RVZ_BLOCK(0xC174, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC191, 0xC174);
  RVZ_BLOCK(0xC177, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xC179, RVZ_N(1, 1, 0xA6, 0xE0, 0xF0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x4E));
  revoze_cpx<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, clear_axis);
  RVZ_BLOCK(0xC17F, RVZ_N(1, 1, 0xE0, 0xD0));
  revoze_cpx<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, clear);
clear_axis:
  RVZ_BLOCK(0xC183, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6C));
clear:
  RVZ_BLOCK(0xC185, RVZ_N(1, 1, 0x64, 0x64, 0x64, 0x9C, 0xE6));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6F));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x49));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x4E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0418));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
done:
  RVZ_BLOCK(0xC190, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xC190);
}
RVZ_ROUTINE(Dungeon_IntraRoomTrans_State5, 0x02C170, M1X1)

// The first half of a 2-pixel step of the walk-out on the coordinate at dp: the
// step in $00 is added to the low byte, Y is cleared for the high byte's $00 or
// $FF and the step is loaded again for its sign.
static void walk_out_add_low_byte(CpuState *cpu, uint8_t dp) {
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, dp));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, dp));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
}

// $02:C191 DungeonTransition_MoveRuzaOutDoor: moves the player 2 pixels along
// the transition's axis (decreasing for odd directions) and sets the carry once
// the coordinate, bit 0 masked, meets the target of the landing kind.
RVZ_BODY(DungeonTransition_MoveRuzaOutDoor) {
  RVZ_BLOCK(0xC191, RVZ_N(1, 1, 0xAE, 0xA5, 0x18, 0x7D, 0xAA, 0xAD, 0x4A, 0xA9, 0x90));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0418));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4E));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0xC0F8, cpu->X));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0418));
  revoze_lsr_a<1>(cpu);
  revoze_lda<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->c, step);
  RVZ_BLOCK(0xC1A3, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0xFE);
step:
  RVZ_BLOCK(0xC1A5, RVZ_N(1, 1, 0x85, 0xAD, 0x29, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0418));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, x_axis);
  RVZ_BLOCK(0xC1AE, RVZ_N(1, 1, 0xA5, 0x18, 0x65, 0x85, 0xA0, 0xA5, 0x10));
  walk_out_add_low_byte(cpu, 0x20);
  RVZ_BRANCH(!cpu->n, y_high);
  RVZ_BLOCK(0xC1BB, RVZ_N(1, 1, 0x88));
  revoze_dey<1>(cpu);
y_high:
  RVZ_BLOCK(0xC1BC, RVZ_N(1, 1, 0x98, 0x65, 0x85, 0xA5, 0x80));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  goto compare;
x_axis:
  RVZ_BLOCK(0xC1C5, RVZ_N(1, 1, 0xA5, 0x18, 0x65, 0x85, 0xA0, 0xA5, 0x10));
  walk_out_add_low_byte(cpu, 0x22);
  RVZ_BRANCH(!cpu->n, x_high);
  RVZ_BLOCK(0xC1D2, RVZ_N(1, 1, 0x88));
  revoze_dey<1>(cpu);
x_high:
  RVZ_BLOCK(0xC1D3, RVZ_N(1, 1, 0x98, 0x65, 0x85, 0xA5));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
compare:
  RVZ_BLOCK(0xC1DA, RVZ_N(1, 1, 0x29, 0xDD, 0xD0));
  revoze_and<1>(cpu, 0xFE);
  revoze_cmp<1>(cpu, revoze_ea_abs_read(cpu, 0xC0FC, cpu->X));
  RVZ_BRANCH(!cpu->z, short_of_target);
  RVZ_BLOCK(0xC1E1, RVZ_N(1, 1, 0x38, 0x60));
  revoze_set_c(cpu, true);
  RVZ_RTS(0xC1E2);
short_of_target:
  RVZ_BLOCK(0xC1E3, RVZ_N(1, 1, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xC1E4);
}
RVZ_ROUTINE(DungeonTransition_MoveRuzaOutDoor, 0x02C191, M1X1)

// $02:C1E5 CalculateTransitionLanding: classifies the attribute of the tile 12
// pixels below and 8 right of the player's position (second layer's half of
// the attribute map when player_layer is set) into a landing kind 0-4. With
// 16-bit index registers at entry the layer test reads the word $EE-$EF.
RVZ_BODY(CalculateTransitionLanding) {
  RVZ_BLOCK(0xC1E5, RVZ_N(1, 1, 0xC2) + RVZ_N(0, X, 0xA5, 0x18, 0x69, 0x29, 0x0A, 0x0A, 0x0A,
                                                 0x85, 0xA5, 0x18, 0x69, 0x29, 0x4A, 0x4A, 0x4A,
                                                 0x05, 0xA6, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x000C);
  revoze_and<0>(cpu, 0x01F8);
  for (int i = 0; i < 3; ++i) revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_and<0>(cpu, 0x01F8);
  for (int i = 0; i < 3; ++i) revoze_lsr_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_BRANCH(cpu->z, lookup);
  RVZ_BLOCK(0xC207, RVZ_N(0, X, 0x18, 0x69));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x1000);
lookup:
  RVZ_BLOCK(0xC20B, RVZ_N(0, X, 0xC2) + RVZ_N(0, 0, 0xAA, 0xBF, 0xE2) +
                        RVZ_N(1, 1, 0xA0, 0xC9, 0xF0));
  revoze_rep(cpu, 0x10);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_sep(cpu, 0x30);
  revoze_ldy<1>(cpu, 0x00);
  revoze_cmp<1>(cpu, 0x00);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC21A, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC21E, RVZ_N(1, 1, 0x29, 0xC8, 0xC9, 0xF0));
  revoze_and<1>(cpu, 0x8E);
  revoze_iny<1>(cpu);
  revoze_cmp<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC225, RVZ_N(1, 1, 0xC8, 0xC9, 0xF0));
  revoze_iny<1>(cpu);
  revoze_cmp<1>(cpu, 0x82);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC22A, RVZ_N(1, 1, 0xC8, 0xC9, 0xF0));
  revoze_iny<1>(cpu);
  revoze_cmp<1>(cpu, 0x84);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC22F, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x88);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC233, RVZ_N(1, 1, 0xC8, 0xC9, 0xF0));
  revoze_iny<1>(cpu);
  revoze_cmp<1>(cpu, 0x86);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC238, RVZ_N(1, 1, 0x88, 0x88));
  revoze_dey<1>(cpu);
  revoze_dey<1>(cpu);
done:
  RVZ_BLOCK(0xC23A, RVZ_N(1, 1, 0x84, 0x98, 0x60));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x4E));
  revoze_set_a<1>(cpu, cpu->Y);
  RVZ_RTS(0xC23D);
}

// The accumulator width at entry plays no part (the routine switches it first):
// the index width picks the 8-bit or the 16-bit layer test.
RVZ_VARIANT_BODY(CalculateTransitionLanding, 0xC1E5, M0X0, (CalculateTransitionLanding_body<1, 0>))
RVZ_VARIANT_BODY(CalculateTransitionLanding, 0xC1E5, M0X1, (CalculateTransitionLanding_body<1, 1>))
RVZ_VARIANT(CalculateTransitionLanding, 0xC1E5, M1X0)
RVZ_VARIANT(CalculateTransitionLanding, 0xC1E5, M1X1)
RVZ_DISPATCHER(CalculateTransitionLanding, 0x02C1E5, M0X0, M0X1, M1X0, M1X1)
