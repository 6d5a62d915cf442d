// Translated game routines with entries in $02:C000-$02:C7FF: the overworld
// camera limits and scroll ends of an area, the palette loads and copies of
// areas and rooms, and the desert-prayer HDMA set-up.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

// $02:C001 OverworldScrollTransition: one frame of the scroll into the next
// overworld area in direction $0418 (0 up, 1 down, 2 left, 3 right): the step
// of the direction moves the camera (and the second scroll word, except in
// areas $1B and $5B) and, once the frame counter $0126 has reached the
// direction's threshold, the player. On the frame the camera reaches the
// direction's scroll end, the player is snapped to 8 pixels, the follow lines,
// the destination area's camera limits and the axis' stripe counters are set,
// the submodule advances and the sprite slots are reset for the new area.
// Returns A = low byte of the camera word and X = the scroll bits $0410; the
// exit of the running scroll lies just before the entry ($02:BFFA). The entry
// width decides only whether the counter, the direction and the step are
// handled as bytes or as words.
RVZ_BODY(OverworldScrollTransition) {
  RVZ_BLOCK(0xC001, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0xEE, 0xAD, 0x0A, 0xA8, 0xA2, 0xC0, 0x90));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0126));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0418));
  revoze_asl_a<M>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_ldx<1>(cpu, 0x00);
  revoze_cpy<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->c, step);
  RVZ_BLOCK(0xC012, RVZ_N(M, X, 0xE8));
  revoze_inx<1>(cpu);
step:
  RVZ_BLOCK(0xC013,
            RVZ_N(M, X, 0xB9, 0x9D, 0xC2) + RVZ_N(0, 1, 0x5A, 0xA2, 0xC0, 0x90));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xBEBA, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x069E, cpu->X));
  revoze_rep(cpu, 0x20);
  // The camera words of the axis: $E8/$E6 vertical (X = 6), $E2/$E0
  // horizontal (X = 0).
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_ldx<1>(cpu, 0x06);
  revoze_cpy<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->c, camera);
  RVZ_BLOCK(0xC022, RVZ_N(0, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x00);
camera:
  RVZ_BLOCK(0xC024, RVZ_N(0, 1, 0xB5, 0x18, 0x79, 0x95, 0xA4, 0xC0, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE2, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xBEBA, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE2, cpu->X));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cpy<1>(cpu, 0x1B);
  RVZ_BRANCH(cpu->z, moved);
  RVZ_BLOCK(0xC032, RVZ_N(0, 1, 0xC0, 0xF0));
  revoze_cpy<1>(cpu, 0x5B);
  RVZ_BRANCH(cpu->z, moved);
  RVZ_BLOCK(0xC036, RVZ_N(0, 1, 0x95));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE0, cpu->X));
moved:
  // The player coordinate of the axis: $20 vertical (X = 0), $22 horizontal.
  RVZ_BLOCK(0xC038, RVZ_N(0, 1, 0x85, 0x7A, 0xA2, 0xC0, 0x90));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_ldx<1>(cpu, 0x00);
  revoze_cpy<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->c, player);
  RVZ_BLOCK(0xC041, RVZ_N(0, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x02);
player:
  RVZ_BLOCK(0xC043, RVZ_N(0, 1, 0xAD, 0xD9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0126));
  revoze_cmp<0>(cpu, revoze_ea_abs_read(cpu, 0xBFF2, cpu->Y));
  RVZ_BRANCH(!cpu->c, still);
  RVZ_BLOCK(0xC04B, RVZ_N(0, 1, 0xB5, 0x18, 0x79, 0x95));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xBEBA, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20, cpu->X));
still:
  RVZ_BLOCK(0xC053, RVZ_N(0, 1, 0xA5, 0xD9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<0>(cpu, revoze_ea_abs_read(cpu, 0x0610, cpu->Y));
  RVZ_BRANCH(cpu->z, last_frame);
  RVZ_BLOCK(0xC05A, RVZ_N(0, 1, 0x80));
  // The scroll goes on.
  RVZ_BLOCK(0xBFFA, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0xAB, 0xAE, 0x60));
  revoze_sep(cpu, 0x20);
  revoze_plb(cpu);
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0410));
  RVZ_RTS(0xC000);

last_frame:
  RVZ_BLOCK(0xC05C, RVZ_N(0, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0418));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(!cpu->z, snap);
  RVZ_BLOCK(0xC064, RVZ_N(0, 1, 0xA5, 0x38, 0xE9, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE8));
snap:
  // Follow lines at the snapped coordinate plus the direction's offset: $061A
  // and $0618 vertical (X = 0), $061E and $061C horizontal (X = 4).
  RVZ_BLOCK(0xC06C, RVZ_N(0, 1, 0xB5, 0x29, 0x95, 0x18, 0x79, 0x18, 0x69, 0x48, 0x8A, 0x0A, 0xAA,
                          0x68, 0x9D, 0x18, 0x69, 0x9D, 0xDA, 0xA2, 0xAD, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20, cpu->X));
  revoze_and<0>(cpu, 0xFFF8);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xBECA, cpu->Y));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x000B);
  revoze_pha<0>(cpu);
  revoze_set_a<0>(cpu, cpu->X);
  revoze_asl_a<0>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_pla<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x061A, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0618, cpu->X));
  revoze_push_index<1>(cpu, cpu->X);
  // The destination's limits: X = 0 small or 2 large area, Y = its grid index.
  revoze_ldx<1>(cpu, 0x00);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0712));
  RVZ_BRANCH(cpu->z, small_area);
  RVZ_BLOCK(0xC092, RVZ_N(0, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x02);
small_area:
  RVZ_BLOCK(0xC094, RVZ_N(0, 1, 0xAD, 0x18, 0x79, 0xA8, 0x20));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0700));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xA83C, cpu->Y));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  RVZ_JSR(0xC0C3, 0xC09C);
  RVZ_BLOCK(0xC09F, RVZ_N(0, 1, 0xFA, 0x9E, 0x9E, 0xE2) +
                        RVZ_N(1, 1, 0xA9, 0x8D, 0xAE, 0xE6, 0x64, 0x9C, 0xAB, 0xA5, 0x48, 0xDA,
                              0x22));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0624, cpu->X));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0626, cpu->X));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0ABF));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0410));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0126));
  revoze_plb(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_pha<1>(cpu);
  revoze_push_index<1>(cpu, cpu->X);
  RVZ_JSL(0x09AFD6, 0xC0BC);
  RVZ_BLOCK(0xC0C0, RVZ_N(1, 1, 0xFA, 0x68, 0x60));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_pla<1>(cpu);
  RVZ_RTS(0xC0C2);
}
RVZ_ROUTINE(OverworldScrollTransition, 0x02C001, M0X1, M1X1)

// $02:C0C3 Overworld_SetCameraBoundaries: the area's camera limits
// ($0600-$0606) and scroll-end positions ($0610-$0616) from the per-area word
// tables at $A8C4, $A944, $BEE2, $BF62 (index Y) and the per-size spans at
// $BFE2-$BFEE (index X), through the data bank ($02). With an 8-bit
// accumulator only the low bytes are loaded, summed and stored.
RVZ_BODY(Overworld_SetCameraBoundaries) {
  RVZ_BLOCK(0xC0C3, RVZ_N(M, X, 0xB9, 0x8D, 0x18, 0x7D, 0x8D, 0xB9, 0x8D, 0x18, 0x7D, 0x8D, 0xB9,
                          0x8D, 0x18, 0x7D, 0x8D, 0xB9, 0x8D, 0x18, 0x7D, 0x8D, 0x60));
  constexpr struct {
    uint16_t table, span, first;
  } kPairs[] = {{0xA8C4, 0xBFE2, 0x0600},
                {0xA944, 0xBFE6, 0x0604},
                {0xBEE2, 0xBFEA, 0x0610},
                {0xBF62, 0xBFEE, 0x0614}};
  for (const auto &p : kPairs) {
    revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, p.table, cpu->Y));
    revoze_sta<M>(cpu, revoze_ea_abs(cpu, p.first));
    revoze_set_c(cpu, false);
    revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, p.span, cpu->X));
    revoze_sta<M>(cpu, revoze_ea_abs(cpu, uint16_t(p.first + 2)));
  }
  RVZ_RTS(0xC0F7);
}
RVZ_ROUTINE(Overworld_SetCameraBoundaries, 0x02C0C3, M0X0, M0X1, M1X0, M1X1)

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

// The walk onto a new screen, one step s (in $00) on the axis of $069C (bit
// 1: $22, else $20): the low byte with the carry clear, then A = 0 and the
// sign of s tested, so the caller decrements A for a negative step before the
// high byte is added (walk_player_axis_high).
static void walk_player_axis_low(CpuState *cpu) {
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x069C));
  revoze_and<1>(cpu, 0x02);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x20, cpu->X));
  revoze_lda<1>(cpu, 0x00);
  revoze_bit<1>(cpu, revoze_ea_dp(cpu, 0x00));
}
#define RVZ_WALK_LOW_OPS 0x85, 0xAD, 0x29, 0xAA, 0xB5, 0x18, 0x65, 0x95, 0xA9, 0x24, 0x10
static void walk_player_axis_high(CpuState *cpu) {
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x21, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x21, cpu->X));
}

// $02:C242 Overworld_FinalizeEntryOntoScreen: walks the player 2 pixels a
// frame onto the new screen (down/right for an odd $069C, up/left for an even
// one) until the coordinate's low byte without bit 0 meets the entry point of
// the direction ($02:C23E); then hands control back to the player, queues the
// area's ambient sound and, after a fade-out ($0130 = $F1), its song. The
// camera follows and a due map stripe is built.
RVZ_BODY(Overworld_FinalizeEntryOntoScreen) {
  RVZ_BLOCK(0xC242, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E6A6, 0xC242);
  RVZ_BLOCK(0xC246, RVZ_N(1, 1, 0xAD, 0x4A, 0xA9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x069C));
  revoze_lsr_a<1>(cpu);
  revoze_lda<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->c, step);
  RVZ_BLOCK(0xC24E, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0xFE);
step:
  RVZ_BLOCK(0xC250, RVZ_N(1, 1, RVZ_WALK_LOW_OPS));
  walk_player_axis_low(cpu);
  RVZ_BRANCH(!cpu->n, high);
  RVZ_BLOCK(0xC265, RVZ_N(1, 1, 0x3A));
  revoze_dec_a<1>(cpu);
high:
  RVZ_BLOCK(0xC266, RVZ_N(1, 1, 0x75, 0x95, 0xB5, 0x29, 0xAE, 0xDF, 0xD0));
  walk_player_axis_high(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20, cpu->X));
  revoze_and<1>(cpu, 0xFE);
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x069C));
  revoze_cmp<1>(cpu, revoze_ea_long(0x02C23E, cpu->X));
  RVZ_BRANCH(!cpu->z, camera);
  RVZ_BLOCK(0xC277, RVZ_N(1, 1, 0x64, 0x64, 0xA6, 0xBF, 0x4A, 0x4A, 0x4A, 0x4A, 0x8D, 0xAD, 0xC9,
                          0xD0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F5B00, cpu->X));
  for (int i = 0; i < 4; i++) revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0130));
  revoze_cmp<1>(cpu, 0xF1);
  RVZ_BRANCH(!cpu->z, camera);
  RVZ_BLOCK(0xC28F, RVZ_N(1, 1, 0xBF, 0x29, 0x8D));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F5B00, cpu->X));
  revoze_and<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));
camera:
  RVZ_BLOCK(0xC298, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xBB90, 0xC298);
  RVZ_BLOCK(0xC29B, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC2A0, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF273, 0xC2A0);
done:
  RVZ_BLOCK(0xC2A3, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xC2A3);
}
RVZ_ROUTINE(Overworld_FinalizeEntryOntoScreen, 0x02C242, M1X1)

// $02:C2A4 Overworld_Func1F: walks the player 1 pixel a frame in the direction
// of $069C, recording the step as the frame's movement on that axis ($30 or
// $31), for $069A frames; then selects the overworld module (9) at submodule
// 0. The camera follows.
RVZ_BODY(Overworld_Func1F) {
  RVZ_BLOCK(0xC2A4, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E6A6, 0xC2A4);
  RVZ_BLOCK(0xC2A8, RVZ_N(1, 1, 0xAD, 0x4A, 0xA9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x069C));
  revoze_lsr_a<1>(cpu);
  revoze_lda<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->c, step);
  RVZ_BLOCK(0xC2B0, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0xFF);
step:
  RVZ_BLOCK(0xC2B2, RVZ_N(1, 1, RVZ_WALK_LOW_OPS));
  walk_player_axis_low(cpu);
  RVZ_BRANCH(!cpu->n, high);
  RVZ_BLOCK(0xC2C7, RVZ_N(1, 1, 0x3A));
  revoze_dec_a<1>(cpu);
high:
  RVZ_BLOCK(0xC2C8, RVZ_N(1, 1, 0x75, 0x95, 0x8A, 0x4A, 0xAA, 0xA5, 0x95, 0xCE, 0xD0));
  walk_player_axis_high(cpu);
  revoze_set_a<1>(cpu, cpu->X);
  revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x30, cpu->X));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x069A));
  RVZ_BRANCH(!cpu->z, camera);
  RVZ_BLOCK(0xC2D8, RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0x64));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
camera:
  RVZ_BLOCK(0xC2E0, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xBB90, 0xC2E0);
  RVZ_BLOCK(0xC2E3, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xC2E3);
}
RVZ_ROUTINE(Overworld_Func1F, 0x02C2A4, M1X1)

int Overworld_ResetMosaic_alwaysIncrease_M1X0(CpuState *cpu);
int Overworld_ResetMosaic_alwaysIncrease_M1X1(CpuState *cpu);
int bank_02_C2F6_M1X0(CpuState *cpu);
int bank_02_C2F6_M1X1(CpuState *cpu);

// $02:C2E4 ConditionalMosaicControl: raises the mosaic one step only when bit
// 0 of the palette filter step $7E:C007 is set, then sets the mode and mosaic
// mirrors; runs on into the routine of its own width.
RVZ_BODY(ConditionalMosaicControl) {
  RVZ_BLOCK(0xC2E4, RVZ_N(1, X, 0xAF, 0x4A, 0x90));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC007));
  revoze_lsr_a<1>(cpu);
  if (!cpu->c) {
    revoze_branch_taken(cpu);
    return revoze_tail_variant(cpu, f, X ? bank_02_C2F6_M1X1 : bank_02_C2F6_M1X0);
  }
  return revoze_tail_variant(
      cpu, f,
      X ? Overworld_ResetMosaic_alwaysIncrease_M1X1 : Overworld_ResetMosaic_alwaysIncrease_M1X0);
}
RVZ_ROUTINE(ConditionalMosaicControl, 0x02C2E4, M1X0, M1X1)

// $02:C2EB Overworld_ResetMosaic_alwaysIncrease: mosaic level $7E:C011 one
// step ($10) up, wrapping from $F0 to $00, then the mirrors.
RVZ_SHARED_BODY(Overworld_ResetMosaic_alwaysIncrease) {
  RVZ_BLOCK(0xC2EB, RVZ_N(1, 1, 0xAF, 0x18, 0x69, 0x8F));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC011));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC011));
  return revoze_tail_variant(cpu, f, cpu->x ? bank_02_C2F6_M1X1 : bank_02_C2F6_M1X0);
}
RVZ_SHARED_ROUTINE(Overworld_ResetMosaic_alwaysIncrease, 0x02C2EB, M1X0, M1X1)

// $02:C2F6: BG mode 1 with BG3 priority and the mosaic level on BG1-BG3 into
// the mirrors the NMI copies to $2105 and $2106.
RVZ_SHARED_BODY(bank_02_C2F6) {
  RVZ_BLOCK(0xC2F6, RVZ_N(1, 1, 0xA9, 0x85, 0xAF, 0x09, 0x85, 0x60));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x94));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC011));
  revoze_ora<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x95));
  RVZ_RTS(0xC302);
}
RVZ_SHARED_ROUTINE(bank_02_C2F6, 0x02C2F6, M1X0, M1X1)

// $02:C463 Overworld_SetSongList: the per-area song and ambient list at
// $7F:5B00: areas $00-$3F from one of four sets chosen by story progress and
// sword level, areas $40-$9F from one set, and area $80 overwritten with the
// stage's value (2, or 5 before the master sword while the story is below 3).
// Returns with 8-bit index registers.
RVZ_SHARED_BODY(Overworld_SetSongList) {
  RVZ_BLOCK(0xC463, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xC2) +
                        RVZ_N(1, 0, 0xA9, 0x85, 0xA2, 0xA0, 0xAF, 0xC9, 0xB0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_rep(cpu, 0x10);
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<0>(cpu, 0x0000);
  revoze_ldy<0>(cpu, 0x00C0);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C5));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->c, copy);
  RVZ_BLOCK(0xC47A, RVZ_N(1, 0, 0xA0, 0xAF, 0xC9, 0xB0));
  revoze_ldy<0>(cpu, 0x0080);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF359));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->c, copy);
  RVZ_BLOCK(0xC485, RVZ_N(1, 0, 0xA9, 0x85, 0xA0, 0xAF, 0xC9, 0xF0));
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldy<0>(cpu, 0x0040);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C5));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, copy);
  RVZ_BLOCK(0xC494, RVZ_N(1, 0, 0xA0));
  revoze_ldy<0>(cpu, 0x0000);
copy:
  RVZ_BLOCK(0xC497, RVZ_N(1, 0, 0xB9, 0x9F, 0xC8, 0xE8, 0xE0, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xC303, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_long(0x7F5B00, cpu->X));
  revoze_iny<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_cpx<0>(cpu, 0x0040);
  RVZ_BRANCH(!cpu->z, copy);
  RVZ_BLOCK(0xC4A5, RVZ_N(1, 0, 0xA0));
  revoze_ldy<0>(cpu, 0x0000);
copy_upper:
  RVZ_BLOCK(0xC4A8, RVZ_N(1, 0, 0xB9, 0x9F, 0xC8, 0xE8, 0xE0, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xC403, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_long(0x7F5B00, cpu->X));
  revoze_iny<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_cpx<0>(cpu, 0x00A0);
  RVZ_BRANCH(!cpu->z, copy_upper);
  RVZ_BLOCK(0xC4B6, RVZ_N(1, 0, 0xA5, 0x8F, 0xE2) + RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_long(0x7F5B80));
  revoze_sep(cpu, 0x10);
  revoze_plb(cpu);
  RVZ_RTL(0xC4BF);
}
RVZ_SHARED_ROUTINE(Overworld_SetSongList, 0x02C463, M1X0, M1X1)

// $02:C500 Intro_InitializeBackgroundSettings: the intro screen's display,
// mode and mosaic mirrors, tile-map and character bases, colour math on the
// backdrop and a black fixed colour. The registers are written through the
// caller's data bank.
RVZ_SHARED_BODY(Intro_InitializeBackgroundSettings) {
  RVZ_BLOCK(0xC500, RVZ_N(1, 1, 0x9C, 0xA9, 0x85, 0x64, 0xA9, 0x8D, 0xA9, 0x8D, 0xA9, 0x8D, 0xA9,
                          0x8D, 0xA9, 0x8D, 0xA9, 0x85, 0x85, 0xA9, 0x85, 0xA9, 0x85, 0x60));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x2133));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x94));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x95));
  static constexpr uint8_t kRegisters[][2] = {
      {0x07, 0x13}, {0x08, 0x03}, {0x09, 0x63}, {0x0B, 0x22}, {0x0C, 0x07}};
  for (const auto &r : kRegisters) {
    revoze_lda<1>(cpu, r[1]);
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, uint16_t(0x2100 | r[0])));
  }
  revoze_lda<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9A));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9C));
  revoze_lda<1>(cpu, 0x40);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9D));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9E));
  RVZ_RTS(0xC530);
}
RVZ_SHARED_ROUTINE(Intro_InitializeBackgroundSettings, 0x02C500, M1X0, M1X1)

// $02:C546 Dungeon_SaveAndLoadLoadAllPalettes: stores the sprite graphics set
// (X) and the background set (A, both slots), loads their tile sheets, then
// sends the loaders to the live buffer ($0AA9 = 2), requests the upload and
// loads the backdrop, sprite, HUD and dungeon background palettes.
RVZ_BODY(Dungeon_SaveAndLoadLoadAllPalettes) {
  RVZ_BLOCK(0xC546, RVZ_N(1, 1, 0x8E, 0x8D, 0x8D, 0x22));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0AA3));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AA1));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AA2));
  RVZ_JSL(0x00E19B, 0xC54F);  // InitializeTilesets
  RVZ_BLOCK(0xC553, RVZ_N(1, 1, 0xA9, 0x8D, 0xE6, 0x22));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AA9));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
  uint16_t site = 0xC55A;
  for (uint32_t loader : {0x0ED5F4u,    // Palette_BgAndFixedColor_Black
                          0x1BEC77u,    // Palette_Load_Sp0L
                          0x1BEC9Eu,    // Palette_Load_SpriteMain
                          0x1BECC5u,    // Palette_Load_Sp5L
                          0x1BECE4u,    // Palette_Load_Sp6L
                          0x1BED72u,    // Palette_Load_SpriteEnvironment_Dungeon
                          0x1BEE52u,    // Palette_Load_HUD
                          0x1BEE74u}) {  // Palette_Load_DungeonSet
    if (site != 0xC55A) RVZ_BLOCK(site, RVZ_N(1, 1, 0x22));
    RVZ_JSL(loader, site);
    site = uint16_t(site + 4);
  }
  RVZ_BLOCK(0xC57A, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xC57A);
}
RVZ_ROUTINE(Dungeon_SaveAndLoadLoadAllPalettes, 0x02C546, M1X1)

// $02:C5B2 Overworld_LoadAllPalettes: blacks out the live buffer and rows
// 12-15 of the auxiliary one, sets a fixed group of selectors, clears the
// translucency swap, loads the backdrop, sprite, overworld background and HUD
// palettes into the auxiliary buffer and copies colours 8-15 of its row 14 to
// row 13 of the live buffer. Entered with 8-bit index registers; the first REP
// makes both entries one body.
RVZ_SHARED_BODY(Overworld_LoadAllPalettes) {
  RVZ_BLOCK(0xC5B2, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA9, 0xA2));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x0000);
  revoze_ldx<1>(cpu, 0x00);
clear:
  RVZ_BLOCK(0xC5B9, RVZ_N(0, 1, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0xE8, 0xE8, 0xE0, 0xD0));
  for (uint32_t at : {0x7EC480u, 0x7EC500u, 0x7EC580u, 0x7EC600u, 0x7EC680u})
    revoze_sta<0>(cpu, revoze_ea_long(at, cpu->X));
  revoze_inx<1>(cpu);
  revoze_inx<1>(cpu);
  revoze_cpx<1>(cpu, 0x80);
  RVZ_BRANCH(!cpu->z, clear);
  RVZ_BLOCK(0xC5D3, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x8D, 0xA9, 0x8D, 0x9C, 0xA9,
                                              0x8D, 0xA9, 0x8D, 0x9C, 0x9C, 0x22));
  revoze_sep(cpu, 0x20);
  constexpr struct {
    uint16_t at;
    uint8_t value;
  } kSelectors[] = {{0x0AB3, 5}, {0x0AB4, 3}, {0x0AB5, 3}, {0x0AB8, 0},
                    {0x0AB1, 5}, {0x0AAC, 0x0B}, {0x0ABD, 0}, {0x0AA9, 0}};
  for (const auto &s : kSelectors) {
    if (s.value == 0) {
      revoze_stz<1>(cpu, revoze_ea_abs(cpu, s.at));
    } else {
      revoze_lda<1>(cpu, s.value);
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, s.at));
    }
  }
  uint16_t site = 0xC5F7;
  for (uint32_t loader : {0x0ED5F4u,    // Palette_BgAndFixedColor_Black
                          0x1BEC77u,    // Palette_Load_Sp0L
                          0x1BEC9Eu,    // Palette_Load_SpriteMain
                          0x1BEEC7u,    // Palette_Load_OWBGMain
                          0x1BEEE8u,    // Palette_Load_OWBG1
                          0x1BEF0Cu,    // Palette_Load_OWBG2
                          0x1BEEA8u,    // Palette_Load_OWBG3
                          0x1BED72u,    // Palette_Load_SpriteEnvironment_Dungeon
                          0x1BEE52u}) {  // Palette_Load_HUD
    if (site != 0xC5F7) RVZ_BLOCK(site, RVZ_N(1, 1, 0x22));
    RVZ_JSL(loader, site);
    site = uint16_t(site + 4);
  }
  RVZ_BLOCK(0xC61B, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA2));
  revoze_rep(cpu, 0x20);
  revoze_ldx<1>(cpu, 0x00);
copy:
  RVZ_BLOCK(0xC61F, RVZ_N(0, 1, 0xBF, 0x9F, 0xE8, 0xE8, 0xE0, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC4D0, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC6B0, cpu->X));
  revoze_inx<1>(cpu);
  revoze_inx<1>(cpu);
  revoze_cpx<1>(cpu, 0x10);
  RVZ_BRANCH(!cpu->z, copy);
  RVZ_BLOCK(0xC62D, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0xC62F);
}
RVZ_SHARED_ROUTINE(Overworld_LoadAllPalettes, 0x02C5B2, M0X1, M1X1)

int Overworld_LoadPalettesInner_M1X1(CpuState *cpu);

// $02:C630 Dungeon_LoadPalettes: sends the loaders to the auxiliary buffer
// ($0AA9 = 0; a 16-bit accumulator also clears $0AAA), loads every palette of
// a dungeon with the player's gear, and runs on into
// Overworld_LoadPalettesInner at the 8-bit widths the last loader returns with.
RVZ_BODY(Dungeon_LoadPalettes) {
  RVZ_BLOCK(0xC630, RVZ_N(M, X, 0x9C, 0x22));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0AA9));
  uint16_t site = 0xC633;
  for (uint32_t loader : {0x0ED5F4u,    // Palette_BgAndFixedColor_Black
                          0x1BEC77u,    // Palette_Load_Sp0L
                          0x1BEC9Eu,    // Palette_Load_SpriteMain
                          0x1BECC5u,    // Palette_Load_Sp5L
                          0x1BECE4u,    // Palette_Load_Sp6L
                          0x1BED03u,    // Palette_Load_Sword
                          0x1BED29u,    // Palette_Load_Shield
                          0x1BED6Eu,    // Palette_Load_SpriteEnvironment
                          0x1BEDF9u,    // Palette_Load_RuzaArmorAndGloves
                          0x1BEE52u,    // Palette_Load_HUD
                          0x1BEE74u}) {  // Palette_Load_DungeonSet
    if (site != 0xC633) RVZ_BLOCK(site, RVZ_N(1, 1, 0x22));
    RVZ_JSL(loader, site);
    site = uint16_t(site + 4);
  }
  return revoze_tail_variant(cpu, f, Overworld_LoadPalettesInner_M1X1);
}
RVZ_ROUTINE(Dungeon_LoadPalettes, 0x02C630, M0X0, M0X1, M1X0, M1X1)

// $02:C65F Overworld_LoadPalettesInner: keeps copies of the palette selectors
// $0AB6, $0AB8, $0AB7 at $7E:C20A-$C20C (word moves with a 16-bit
// accumulator, which also set $7E:C20D), sets the fade words (target 2, step
// and third word 0) and jumps to the copy of the whole auxiliary buffer. The
// jump takes the live widths: 16-bit A and the entry's index width.
RVZ_BODY(Overworld_LoadPalettesInner) {
  RVZ_BLOCK(0xC65F, RVZ_N(M, X, 0xAD, 0x8F, 0xAD, 0x8F, 0xAD, 0x8F, 0xC2) +
                        RVZ_N(0, X, 0xA9, 0x8F, 0xA9, 0x8F, 0x8F, 0x4C));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0AB6));
  revoze_sta<M>(cpu, revoze_ea_long(0x7EC20A));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0AB8));
  revoze_sta<M>(cpu, revoze_ea_long(0x7EC20B));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0AB7));
  revoze_sta<M>(cpu, revoze_ea_long(0x7EC20C));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC009));
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC007));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC00B));
  RVZ_JMP(0xC769, 0xC688);
}
RVZ_ROUTINE(Overworld_LoadPalettesInner, 0x02C65F, M0X0, M0X1, M1X0, M1X1)

int Overworld_LoadAreaPalettesEx_M1X1(CpuState *cpu);

// $02:C692 OverworldLoadScreensPaletteSet: the palette set of the area in $8A
// (2 when its low six bits are 3, 5 or 7, else 0; plus 1 when bit 6 is set),
// then runs on into Overworld_LoadAreaPalettesEx with the set in X.
RVZ_BODY(OverworldLoadScreensPaletteSet) {
  RVZ_BLOCK(0xC692, RVZ_N(1, 1, 0xA2, 0xA5, 0x29, 0xC9, 0xF0));
  revoze_ldx<1>(cpu, 0x02);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<1>(cpu, 0x3F);
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, set);
  RVZ_BLOCK(0xC69C, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, set);
  RVZ_BLOCK(0xC6A0, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, set);
  RVZ_BLOCK(0xC6A4, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x00);
set:
  RVZ_BLOCK(0xC6A6, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(cpu->z, ex);
  RVZ_BLOCK(0xC6AC, RVZ_N(1, 1, 0xE8));
  revoze_inx<1>(cpu);
ex:
  return revoze_tail_variant(cpu, f, Overworld_LoadAreaPalettesEx_M1X1);
}
RVZ_ROUTINE(OverworldLoadScreensPaletteSet, 0x02C692, M1X1)

// $02:C6AD Overworld_LoadAreaPalettesEx: records the palette set X as the main
// background selector, sends the loaders to the auxiliary buffer ($0AA9 = 0;
// a 16-bit accumulator also clears $0AAA) and loads the sprite, gear, HUD and
// main background palettes, the first sprite row by world (selector 1, or 3
// when bit 6 of $7E:F3CA is set). The loaders return with 8-bit registers.
RVZ_BODY(Overworld_LoadAreaPalettesEx) {
  RVZ_BLOCK(0xC6AD, RVZ_N(M, X, 0x8E, 0x9C, 0x22));
  revoze_stx<X>(cpu, revoze_ea_abs(cpu, 0x0AB3));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0AA9));
  RVZ_JSL(0x1BEC9E, 0xC6B3);  // Palette_Load_SpriteMain
  RVZ_BLOCK(0xC6B7, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BED6E, 0xC6B7);  // Palette_Load_SpriteEnvironment
  RVZ_BLOCK(0xC6BB, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BECC5, 0xC6BB);  // Palette_Load_Sp5L
  RVZ_BLOCK(0xC6BF, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BECE4, 0xC6BF);  // Palette_Load_Sp6L
  RVZ_BLOCK(0xC6C3, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BED03, 0xC6C3);  // Palette_Load_Sword
  RVZ_BLOCK(0xC6C7, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BED29, 0xC6C7);  // Palette_Load_Shield
  RVZ_BLOCK(0xC6CB, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BEDF9, 0xC6CB);  // Palette_Load_RuzaArmorAndGloves
  RVZ_BLOCK(0xC6CF, RVZ_N(1, 1, 0xA2, 0xAF, 0x29, 0xF0));
  revoze_ldx<1>(cpu, 0x01);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CA));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(cpu->z, world);
  RVZ_BLOCK(0xC6D9, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x03);
world:
  RVZ_BLOCK(0xC6DB, RVZ_N(1, 1, 0x8E, 0x22));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0AAC));
  RVZ_JSL(0x1BEC77, 0xC6DE);  // Palette_Load_Sp0L
  RVZ_BLOCK(0xC6E2, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BEE52, 0xC6E2);  // Palette_Load_HUD
  RVZ_BLOCK(0xC6E6, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BEEC7, 0xC6E6);  // Palette_Load_OWBGMain
  RVZ_BLOCK(0xC6EA, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xC6EA);
}
RVZ_ROUTINE(Overworld_LoadAreaPalettesEx, 0x02C6AD, M0X1, M1X1)

// $02:C6EB SpecialOverworld_CopyPalettesToCache: blacks out rows 2-15 of the
// live buffer, copies rows 0-1, colours 8-15 of rows 13-14 and row 15 from the
// auxiliary buffer, sets the coarsest mosaic ($95 and $7E:C011 = $F7) and
// requests the upload. Entered with 8-bit index registers; the first REP makes
// both entries one body.
RVZ_SHARED_BODY(SpecialOverworld_CopyPalettesToCache) {
  RVZ_BLOCK(0xC6EB, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA9, 0xA2));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x0000);
  revoze_ldx<1>(cpu, 0x00);
black:
  RVZ_BLOCK(0xC6F2, RVZ_N(0, 1, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0xE8, 0xE8, 0xE0, 0xD0));
  for (uint32_t row : {0x7EC540u, 0x7EC580u, 0x7EC5C0u, 0x7EC600u, 0x7EC640u, 0x7EC680u,
                       0x7EC6C0u})
    revoze_sta<0>(cpu, revoze_ea_long(row, cpu->X));
  revoze_inx<1>(cpu);
  revoze_inx<1>(cpu);
  revoze_cpx<1>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, black);
  RVZ_BLOCK(0xC714, RVZ_N(0, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x00);
copy:
  RVZ_BLOCK(0xC716, RVZ_N(0, 1, 0xBF, 0x9F, 0xBF, 0x9F, 0xBF, 0x9F, 0xBF, 0x9F, 0xBF, 0x9F, 0xBF,
                          0x9F, 0xBF, 0x9F, 0xBF, 0x9F, 0xE8, 0xE8, 0xE0, 0xD0));
  for (uint16_t from : {0xC300, 0xC310, 0xC320, 0xC330, 0xC4B0, 0xC4D0, 0xC4E0, 0xC4F0}) {
    revoze_lda<0>(cpu, revoze_ea_long(0x7E0000u | from, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_long(0x7E0000u | uint16_t(from + 0x200), cpu->X));
  }
  revoze_inx<1>(cpu);
  revoze_inx<1>(cpu);
  revoze_cpx<1>(cpu, 0x10);
  RVZ_BRANCH(!cpu->z, copy);
  RVZ_BLOCK(0xC75C, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0xA9, 0x85, 0x8F, 0xE6, 0x60));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0xF7);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x95));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC011));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
  RVZ_RTS(0xC768);
}
RVZ_SHARED_ROUTINE(SpecialOverworld_CopyPalettesToCache, 0x02C6EB, M0X1, M1X1)

// $02:C769 Overworld_CopyPalettesToCache: copies the whole auxiliary buffer
// ($7E:C300) into the live one ($7E:C500), eight rows per pass, and requests
// the upload. Entered with 8-bit index registers; one body for both entries.
RVZ_SHARED_BODY(Overworld_CopyPalettesToCache) {
  RVZ_BLOCK(0xC769, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA2));
  revoze_rep(cpu, 0x20);
  revoze_ldx<1>(cpu, 0x00);
copy:
  RVZ_BLOCK(0xC76D, RVZ_N(0, 1, 0xBF, 0x9F, 0xBF, 0x9F, 0xBF, 0x9F, 0xBF, 0x9F, 0xBF, 0x9F, 0xBF,
                          0x9F, 0xBF, 0x9F, 0xBF, 0x9F, 0xE8, 0xE8, 0xE0, 0xD0));
  for (uint16_t from = 0xC300; from < 0xC500; from += 0x40) {
    revoze_lda<0>(cpu, revoze_ea_long(0x7E0000u | from, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_long(0x7E0000u | uint16_t(from + 0x200), cpu->X));
  }
  revoze_inx<1>(cpu);
  revoze_inx<1>(cpu);
  revoze_cpx<1>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, copy);
  RVZ_BLOCK(0xC7B3, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0xE6, 0x60));
  revoze_sep(cpu, 0x20);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
  RVZ_RTS(0xC7B7);
}
RVZ_SHARED_ROUTINE(Overworld_CopyPalettesToCache, 0x02C769, M0X1, M1X1)

// $02:C7B8 CleanUpAndPrepDesertPrayerHDMA: HDMA channel 7 from the five
// register images at $02:C807, window 1 (inverted) on backgrounds 1-3, the
// sprites and the colour window of every shown layer, channel 7 enabled, and
// the per-line window table $1B00-$1CDF cleared from the top.
RVZ_BODY(CleanUpAndPrepDesertPrayerHDMA) {
  RVZ_BLOCK(0xC7B8, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA2));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_ldx<1>(cpu, 0x04);
regs:
  RVZ_BLOCK(0xC7BD, RVZ_N(1, 1, 0xBD, 0x9D, 0xCA, 0x10));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xC807, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4370, cpu->X));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, regs);
  RVZ_BLOCK(0xC7C6, RVZ_N(1, 1, 0x9C, 0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x85, 0xA5, 0x85, 0xA5, 0x85,
                          0xA9, 0x85, 0xC2) +
                        RVZ_N(1, 0, 0xA2));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x4377));
  revoze_lda<1>(cpu, 0x33);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x96));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x97));
  revoze_lda<1>(cpu, 0x33);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x98));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1F));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9B));
  revoze_rep(cpu, 0x10);
  revoze_ldx<0>(cpu, 0x01DF);
table:
  RVZ_BLOCK(0xC7E6, RVZ_N(1, 0, 0x9E, 0xCA, 0x10));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x1B00, cpu->X));
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->n, table);
  RVZ_BLOCK(0xC7EC, RVZ_N(1, 0, 0xE2) + RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_sep(cpu, 0x10);
  revoze_plb(cpu);
  RVZ_RTL(0xC7EF);
}
RVZ_ROUTINE(CleanUpAndPrepDesertPrayerHDMA, 0x02C7B8, M1X1)

RVZ_ALIAS(Dungeon_LoadAndDrawEntranceRoom, 0x02C533)
RVZ_ALIAS(Dungeon_LoadAndDrawRoom, 0x02C57B)
