// Translated game routines with entries in $07:B800-$07:BFFF: the player's
// movement collision, from the slope-order entries and the room checks to the
// vertical axis check, its indoor and outdoor halves and the common end of the
// vertical halves (pushing, bonking and snaps).
#include "game/movement_collision_twins.h"
#include "runtime/revoze_toolkit.h"

// $07:B956 RunSlopeCollisionChecks_VerticalFirst: the vertical check, then the
// horizontal one; bits 5 and 4 of slope_collision_flags skip either, and the
// byte is read again after the vertical check (which may change it).
RVZ_BODY(RunSlopeCollisionChecks_VerticalFirst) {
  RVZ_BLOCK(0xB956, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, horizontal);
  RVZ_BLOCK(0xB95C, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xBA0A, 0xB95C);
horizontal:
  RVZ_BLOCK(0xB95F, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_and<1>(cpu, 0x10);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xB965, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC4D4, 0xB965);
done:
  RVZ_BLOCK(0xB968, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xB968);
}
RVZ_ROUTINE(RunSlopeCollisionChecks_VerticalFirst, 0x07B956, M1X1)

// $07:B969 RunSlopeCollisionChecks_HorizontalFirst: the same with the axes
// swapped.
RVZ_BODY(RunSlopeCollisionChecks_HorizontalFirst) {
  RVZ_BLOCK(0xB969, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_and<1>(cpu, 0x10);
  RVZ_BRANCH(!cpu->z, vertical);
  RVZ_BLOCK(0xB96F, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC4D4, 0xB96F);
vertical:
  RVZ_BLOCK(0xB972, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xB978, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xBA0A, 0xB978);
done:
  RVZ_BLOCK(0xB97B, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xB97B);
}
RVZ_ROUTINE(RunSlopeCollisionChecks_HorizontalFirst, 0x07B969, M1X1)

// $07:B97C CheckIfRoomNeedsDoubleLayerCheck: carry set when the room has a
// second collision layer. Then player_layer = 1 and, in the offset modes, the
// player's position moves into the second layer's frame (the difference of the
// two layers' scroll positions) and is recorded for the closing routine.
RVZ_SHARED_BODY(CheckIfRoomNeedsDoubleLayerCheck) {
  RVZ_BLOCK(0xB97C, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  RVZ_BRANCH(cpu->z, none);
  RVZ_BLOCK(0xB981, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, none);
  RVZ_BLOCK(0xB985, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, second_layer);
  RVZ_BLOCK(0xB989, RVZ_N(1, 1, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x38, 0xE5, 0x18, 0x65, 0x85, 0x8D, 0xA5, 0x38, 0xE5,
                              0x18, 0x65, 0x85, 0x8D, 0xE2));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0318));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE0));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x031A));
  revoze_sep(cpu, 0x20);
second_layer:
  RVZ_BLOCK(0xB9A7, RVZ_N(1, 1, 0xA9, 0x85, 0x38, 0x60));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_set_c(cpu, true);
  RVZ_RTS(0xB9AC);
none:
  RVZ_BLOCK(0xB9AD, RVZ_N(1, 1, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xB9AE);
}
RVZ_SHARED_ROUTINE(CheckIfRoomNeedsDoubleLayerCheck, 0x07B97C, M1X0, M1X1)

// $07:B9B3 CreateVelocityFromMovingBackground: closes a second-layer pass. The
// distance the pass moved the player becomes extra movement for this frame
// while a direction is held, the position goes back into the first layer's
// frame, and the first layer is selected again.
RVZ_SHARED_BODY(CreateVelocityFromMovingBackground) {
  RVZ_BLOCK(0xB9B3, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xB9BA, RVZ_N(1, 1, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x38, 0xED, 0x85, 0xA5, 0x38, 0xED, 0x85, 0xA5, 0x38,
                              0xE5, 0x18, 0x65, 0x85, 0xA5, 0x38, 0xE5, 0x18, 0x65, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_abs(cpu, 0x0318));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_abs(cpu, 0x031A));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE0));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xB9E6, RVZ_N(1, 1, 0xA5, 0x18, 0x65, 0x85, 0xA5, 0x18, 0x65, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x31));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x31));
done:
  RVZ_BLOCK(0xB9F4, RVZ_N(1, 1, 0x64, 0x60));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_RTS(0xB9F6);
}
RVZ_SHARED_ROUTINE(CreateVelocityFromMovingBackground, 0x07B9B3, M1X0, M1X1)

// $07:BA0A StartMovementCollisionChecks_Y: probes the tiles ahead of a player
// moving vertically and hands over to the indoor or outdoor half. Near a
// vertical doorway the direction comes from the player's place in the tile
// pair (low byte of player_y), else from the sign of the move.
RVZ_BODY(StartMovementCollisionChecks_Y) {
  return start_movement_check<true>(cpu, f);
}
RVZ_ROUTINE(StartMovementCollisionChecks_Y, 0x07BA0A, M1X1)

// $07:BA35 StartMovementCollisionChecks_Y_HandleIndoors: the indoor half of the
// vertical movement check, entered by a tail jump after the vertical probe.
// Doorways, slopes, chests, floor bits, gems, moving floors, deep water and
// layer changes, slow ground, pits, damaging floor and push blocks, in that
// order; the end runs on into HandlePushingBonkingSnaps_Y.
RVZ_SHARED_BODY(StartMovementCollisionChecks_Y_HandleIndoors) {
  // Stage 1: doorways. Carrying or locked, a doorway tile blocks like a wall.
  RVZ_BLOCK(0xBA35, RVZ_N(1, 1, 0xAD, 0x30));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  RVZ_BRANCH(cpu->n, doorway_blocks);
  RVZ_BLOCK(0xBA3A, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  RVZ_BRANCH(cpu->z, door_axis);
doorway_blocks:
  RVZ_BLOCK(0xBA3E, RVZ_N(1, 1, 0xA5, 0x4A, 0x4A, 0x4A, 0x4A, 0x04, 0x82));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_tsb<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  goto leave_doorways;
  // A doorway met on the horizontal axis turns this move into its axis.
door_axis:
  RVZ_BLOCK(0xBA49, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, doorway);
  RVZ_BLOCK(0xBA4F, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6A));
  RVZ_BRANCH(!cpu->z, door_axis_diagonal);
  RVZ_BLOCK(0xBA53, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, door_axis_turn);
  RVZ_BLOCK(0xBA5A, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_BRANCH(cpu->z, door_axis_turn);
  RVZ_BLOCK(0xBA5E, RVZ_N(1, 1, 0x82));
  goto slopes;
door_axis_turn:
  RVZ_BLOCK(0xBA61, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC29F, 0xBA61);  // Ruza_AddInVelocityY
  RVZ_BLOCK(0xBA64, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0xC23D, 0xBA64);  // ChangeAxisOfPerpendicularDoorMovement_Y
door_axis_diagonal:
  RVZ_BLOCK(0xBA67, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x62));
  RVZ_BRANCH(cpu->z, doorway);
  RVZ_BLOCK(0xBA6B, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC29F, 0xBA6B);  // Ruza_AddInVelocityY
  RVZ_BLOCK(0xBA6E, RVZ_N(1, 1, 0x80));
  goto leave_doorways_2;
doorway:
  RVZ_BLOCK(0xBA70, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x70);
  RVZ_BRANCH(cpu->z, leave_doorways);
  RVZ_BLOCK(0xBA76, RVZ_N(1, 1, 0x64, 0xA5, 0x29, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, doorway_axis);
  RVZ_BLOCK(0xBA7E, RVZ_N(1, 1, 0xA0, 0xA5, 0x30));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x30));
  RVZ_BRANCH(cpu->n, doorway_49);
  RVZ_BLOCK(0xBA84, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x01);
doorway_49:
  RVZ_BLOCK(0xBA86, RVZ_N(1, 1, 0xB9, 0x85));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xB7C3, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x49));
doorway_axis:
  RVZ_BLOCK(0xBA8B, RVZ_N(1, 1, 0xA9, 0x85, 0x9C, 0xA5, 0x29, 0xC9, 0xF0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03F3));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x70);
  revoze_cmp<1>(cpu, 0x70);
  RVZ_BRANCH(cpu->z, doorway_pass);
  RVZ_BLOCK(0xBA9A, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x05);
  RVZ_BRANCH(!cpu->z, doorway_snap);
  RVZ_BLOCK(0xBAA0, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, doorway_pass);
  RVZ_BLOCK(0xBAA6, RVZ_N(1, 1, 0x80));
  goto leave_doorways;
  // Point 1 or 3 blocked beside a doorway: snap the player into it.
doorway_snap:
  RVZ_BLOCK(0xBAA8, RVZ_N(1, 1, 0x64, 0x20));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  RVZ_JSR(0xC1E4, 0xBAAA);  // Ruza_AddInVelocityYFalling
  RVZ_BLOCK(0xBAAD, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC1FF, 0xBAAD);  // CalculateSnapScratch_Y
  RVZ_BLOCK(0xBAB0, RVZ_N(1, 1, 0x64, 0xA5, 0x29, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, doorway_pass);
  RVZ_BLOCK(0xBAB8, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, doorway_pass);
  RVZ_BLOCK(0xBABE, RVZ_N(1, 1, 0xA5, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_and<1>(cpu, 0x07);
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, doorway_pass);
  RVZ_BLOCK(0xBAC6, RVZ_N(1, 1, 0xA5, 0x29, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_and<1>(cpu, 0xF8);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x22));
doorway_pass:
  RVZ_BLOCK(0xBACC, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0315));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, doorway_done);
  RVZ_BLOCK(0xBAD3, RVZ_N(1, 1, 0xA5, 0x29, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFD);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
doorway_done:
  RVZ_BLOCK(0xBAD9, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xBAD9);
  // Stage 2: no doorway ahead clears the doorway state (not in the second pass).
leave_doorways:
  RVZ_BLOCK(0xBADA, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0315));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, leave_doorways_2);
  RVZ_BLOCK(0xBAE1, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6C));
leave_doorways_2:
  RVZ_BLOCK(0xBAE3, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0315));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, slopes);
  RVZ_BLOCK(0xBAEA, RVZ_N(1, 1, 0xA5, 0x29, 0x85, 0x64, 0x64));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFD);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x49));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xEF));
  // Slopes at points 1 and 3 with no point blocked.
slopes:
  RVZ_BLOCK(0xBAF4, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, chests);
  RVZ_BLOCK(0xBAFA, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_and<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, chests);
  RVZ_BLOCK(0xBB00, RVZ_N(1, 1, 0x9C, 0x20));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03F3));
  RVZ_JSR(0xE076, 0xBB03);  // FlagMovingIntoSlopes_Y
  RVZ_BLOCK(0xBB06, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, chests);
  RVZ_BLOCK(0xBB0C, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xBB0C);
  // Stage 3: a chest at point 2 opens; scratch_0E and _0F survive it.
chests:
  RVZ_BLOCK(0xBB0D, RVZ_N(1, 1, 0x64, 0xAD, 0x29, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E7));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, floor_bits);
  RVZ_BLOCK(0xBB16, RVZ_N(1, 1, 0xA5, 0x48, 0xA5, 0x48, 0xAD, 0x22));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02EA));
  RVZ_JSL(0x01EB66, 0xBB1F);  // OpenChestForItem
  RVZ_BLOCK(0xBB23, RVZ_N(1, 1, 0x9C, 0x68, 0x85, 0x68, 0x85));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02EA));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  // Stage 4: the floor bit of the player's layer.
floor_bits:
  RVZ_BLOCK(0xBB2C, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_BRANCH(!cpu->z, floor_layer_1);
  RVZ_BLOCK(0xBB30, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x034C));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, floor_clear_0);
  RVZ_BLOCK(0xBB37, RVZ_N(1, 1, 0xA9, 0x0C, 0x80));
  revoze_lda<1>(cpu, 0x01);
  revoze_tsb<1>(cpu, revoze_ea_abs(cpu, 0x0322));
  goto gems;
floor_clear_0:
  RVZ_BLOCK(0xBB3E, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E8));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, gems);
  RVZ_BLOCK(0xBB45, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, gems);
  RVZ_BLOCK(0xBB4B, RVZ_N(1, 1, 0xAD, 0x29, 0x8D, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0322));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0322));
  goto gems;
floor_layer_1:
  RVZ_BLOCK(0xBB55, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0320));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, floor_clear_1);
  RVZ_BLOCK(0xBB5C, RVZ_N(1, 1, 0xA9, 0x0C, 0x80));
  revoze_lda<1>(cpu, 0x02);
  revoze_tsb<1>(cpu, revoze_ea_abs(cpu, 0x0322));
  goto gems;
floor_clear_1:
  RVZ_BLOCK(0xBB63, RVZ_N(1, 1, 0xAD, 0x29, 0x8D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0322));
  revoze_and<1>(cpu, 0xFD);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0322));
  // Stage 5: a gem tile at point 2 is collected and removed.
gems:
  RVZ_BLOCK(0xBB6B, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02F7));
  revoze_and<1>(cpu, 0x22);
  RVZ_BRANCH(cpu->z, moving_floor);
  RVZ_BLOCK(0xBB72, RVZ_N(1, 1, 0xA2, 0x29, 0xF0));
  revoze_ldx<1>(cpu, 0x00);
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, gem_row);
  RVZ_BLOCK(0xBB78, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x08);
gem_row:
  RVZ_BLOCK(0xBB7A, RVZ_N(1, 1, 0x86, 0x64, 0xA5, 0x0A, 0xA8, 0xC2) +
                        RVZ_N(0, 1, 0x18, 0xAF, 0x69, 0x8F, 0xA5, 0x18, 0x79, 0x38, 0xE5, 0x85,
                              0xA5, 0x18, 0x79, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0x22));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_set_c(cpu, false);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF360));
  revoze_adc<0>(cpu, 0x0005);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EF360));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xB9F7, cpu->Y));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xB9FF, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sep(cpu, 0x20);
  RVZ_JSL(0x01E8BD, 0xBBA5);  // Dungeon_DeleteGemTile
  RVZ_BLOCK(0xBBA9, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x0A);
  RVZ_JSR(0x802F, 0xBBAB);  // bank_07_802F
  // Stage 6: the direction of a moving floor at point 2.
moving_floor:
  RVZ_BLOCK(0xBBAE, RVZ_N(1, 1, 0xA0, 0xAD, 0x29, 0xF0));
  revoze_ldy<1>(cpu, 0x01);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x03F1));
  revoze_and<1>(cpu, 0x22);
  RVZ_BRANCH(cpu->z, moving_floor_2);
  RVZ_BLOCK(0xBBB7, RVZ_N(1, 1, 0x29, 0xF0));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, moving_floor_store);
  RVZ_BLOCK(0xBBBB, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x02);
moving_floor_store:
  RVZ_BLOCK(0xBBBD, RVZ_N(1, 1, 0x8C, 0x80));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x03F3));
  goto water_hop;
moving_floor_2:
  RVZ_BLOCK(0xBBC2, RVZ_N(1, 1, 0xA0, 0xAD, 0x29, 0xF0));
  revoze_ldy<1>(cpu, 0x03);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x03F2));
  revoze_and<1>(cpu, 0x22);
  RVZ_BRANCH(cpu->z, moving_floor_none);
  RVZ_BLOCK(0xBBCB, RVZ_N(1, 1, 0x29, 0xF0));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, moving_floor_store_2);
  RVZ_BLOCK(0xBBCF, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x04);
moving_floor_store_2:
  RVZ_BLOCK(0xBBD1, RVZ_N(1, 1, 0x8C, 0x80));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x03F3));
  goto water_hop;
moving_floor_none:
  RVZ_BLOCK(0xBBD6, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E8));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, water_hop);
  RVZ_BLOCK(0xBBDD, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, water_hop);
  RVZ_BLOCK(0xBBE3, RVZ_N(1, 1, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03F3));
  // Stage 7: attribute $28 at all three points: a water hop.
water_hop:
  RVZ_BLOCK(0xBBE6, RVZ_N(1, 1, 0xAD, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036D));
  revoze_and<1>(cpu, 0x07);
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, deep_water);
  RVZ_BLOCK(0xBBEF, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC16D, 0xBBEF);  // bank_07_C16D
  RVZ_BLOCK(0xBBF2, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, deep_water);
  RVZ_BLOCK(0xBBF4, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0xBBF4);  // Ruza_CancelDash
  RVZ_BLOCK(0xBBF7, RVZ_N(1, 1, 0xEE, 0xA9, 0x8D, 0xA9, 0x85, 0xA9, 0x20));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x047A));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSR(0x8028, 0xBC05);  // bank_07_8028
  RVZ_BLOCK(0xBC08, RVZ_N(1, 1, 0x80));
  goto hop;
  // Deep water at all three points: a layer change, or swimming.
deep_water:
  RVZ_BLOCK(0xBC0A, RVZ_N(1, 1, 0xAD, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<1>(cpu, 0x07);
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, water_exit);
  RVZ_BLOCK(0xBC13, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(!cpu->z, water_exit);
  RVZ_BLOCK(0xBC18, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0xBC18);  // Ruza_CancelDash
  RVZ_BLOCK(0xBC1B, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  RVZ_BRANCH(!cpu->z, swim);
  RVZ_BLOCK(0xBC1F, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x01FF05, 0xBC1F);  // Dungeon_HandleLayerChange
  RVZ_BLOCK(0xBC23, RVZ_N(1, 1, 0x80));
  goto hop;
swim:
  RVZ_BLOCK(0xBC25, RVZ_N(1, 1, 0xA9, 0x8D, 0xA5, 0x8D, 0x9C, 0x9C, 0x9C, 0x64, 0x22));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  RVZ_JSL(0x07983A, 0xBC3A);  // Ruza_ResetSwimmingState
  RVZ_BLOCK(0xBC3E, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSR(0x8028, 0xBC40);  // bank_07_8028
hop:
  RVZ_BLOCK(0xBC43, RVZ_N(1, 1, 0xA9, 0x8D, 0x20));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  RVZ_JSR(0xC2C3, 0xBC48);  // Ruza_HopInOrOutOfWater_Y
  RVZ_BLOCK(0xBC4B, RVZ_N(1, 1, 0x80));
  goto slow_ground;
  // The water's edge at point 2: out of deep water with a splash.
water_exit:
  RVZ_BLOCK(0xBC4D, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0343));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, slow_ground);
  RVZ_BLOCK(0xBC54, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(cpu->z, slow_ground);
  RVZ_BLOCK(0xBC59, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(cpu->z, leave_water);
  RVZ_BLOCK(0xBC5D, RVZ_N(1, 1, 0xA9, 0x85, 0x80));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  goto slow_ground;
leave_water:
  RVZ_BLOCK(0xBC63, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0xBC63);  // Ruza_CancelDash
  RVZ_BLOCK(0xBC66, RVZ_N(1, 1, 0x9C, 0xAD, 0x85, 0xA9, 0xA0, 0x22));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_lda<1>(cpu, 0x15);
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSL(0x0998FC, 0xBC72);  // AncillaAdd_Splash
  RVZ_BLOCK(0xBC76, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, leave_water_hop);
  RVZ_BLOCK(0xBC78, RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x85, 0x80));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  goto slow_ground;
leave_water_hop:
  RVZ_BLOCK(0xBC83, RVZ_N(1, 1, 0xA9, 0x8D, 0x20));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  RVZ_JSR(0xC2C3, 0xBC88);  // Ruza_HopInOrOutOfWater_Y
  // Stage 8: a full row of slow ground; stairs tiles switch the submodule.
slow_ground:
  RVZ_BLOCK(0xBC8B, RVZ_N(1, 1, 0xA5, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x58));
  revoze_and<1>(cpu, 0x07);
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, speed);
  RVZ_BLOCK(0xBC93, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  RVZ_BRANCH(cpu->z, slow_ground_stairs);
  RVZ_BLOCK(0xBC97, RVZ_N(1, 1, 0xA5, 0x29, 0x85, 0x4C));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x58));
  revoze_and<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_JMP(0xBDB1, 0xBC9D);  // HandlePushingBonkingSnaps_Y
slow_ground_stairs:
  RVZ_BLOCK(0xBCA0, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02C0));
  revoze_and<1>(cpu, 0x77);
  RVZ_BRANCH(cpu->z, slow_down);
  RVZ_BLOCK(0xBCA7, RVZ_N(1, 1, 0xA0, 0x29, 0xF0));
  revoze_ldy<1>(cpu, 0x08);
  revoze_and<1>(cpu, 0x70);
  RVZ_BRANCH(cpu->z, slow_ground_module);
  RVZ_BLOCK(0xBCAD, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x10);
slow_ground_module:
  RVZ_BLOCK(0xBCAF, RVZ_N(1, 1, 0x84, 0xA9, 0x85, 0x20));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  RVZ_JSR(0x9195, 0xBCB5);  // Ruza_CancelDash
slow_down:
  RVZ_BLOCK(0xBCB8, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, speed);
  RVZ_BLOCK(0xBCBE, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85, 0x60));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x57));
  RVZ_RTS(0xBCC6);
speed:
  RVZ_BLOCK(0xBCC7, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, speed_57);
  RVZ_BLOCK(0xBCCD, RVZ_N(1, 1, 0xA0, 0xAD, 0xF0));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(cpu->z, speed_store);
  RVZ_BLOCK(0xBCD4, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x10);
speed_store:
  RVZ_BLOCK(0xBCD6, RVZ_N(1, 1, 0x84));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x5E));
speed_57:
  RVZ_BLOCK(0xBCD8, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x57));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, pit);
  RVZ_BLOCK(0xBCDE, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x57));
  // Stage 9: a pit at point 1 or 3 with point 2 free starts a fall.
pit:
  RVZ_BLOCK(0xBCE2, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_and<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, damage);
  RVZ_BLOCK(0xBCE8, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, damage);
  RVZ_BLOCK(0xBCEE, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, pit_done);
  RVZ_BLOCK(0xBCF4, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, pit_done);
  RVZ_BLOCK(0xBCF8, RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0xA9, 0x85, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5A));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
pit_done:
  RVZ_BLOCK(0xBD06, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xBD06);
  // Stage 10: attribute $44 hurts on its own half of the tile, or blocks.
damage:
  RVZ_BLOCK(0xBD07, RVZ_N(1, 1, 0x64, 0xAD, 0x29, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5A));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E8));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, push_blocks);
  RVZ_BLOCK(0xBD10, RVZ_N(1, 1, 0xA5, 0x0D, 0x05, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x55));
  RVZ_BRANCH(!cpu->z, damage_blocks);
  RVZ_BLOCK(0xBD19, RVZ_N(1, 1, 0xA5, 0xA4, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x66));
  RVZ_BRANCH(!cpu->z, damage_down);
  RVZ_BLOCK(0xBD1F, RVZ_N(1, 1, 0x29, 0xF0));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, damage_timer);
  RVZ_BLOCK(0xBD23, RVZ_N(1, 1, 0x80));
  goto push_blocks;
damage_down:
  RVZ_BLOCK(0xBD25, RVZ_N(1, 1, 0x29, 0xF0));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, push_blocks);
damage_timer:
  RVZ_BLOCK(0xBD29, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  RVZ_BRANCH(!cpu->z, damage_blocks);
  RVZ_BLOCK(0xBD2E, RVZ_N(1, 1, 0xAF, 0xA8, 0xB9, 0x8D, 0x20));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF35B));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xBA07, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0373));
  RVZ_JSR(0x9195, 0xBD39);  // Ruza_CancelDash
  RVZ_BLOCK(0xBD3C, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAE54, 0xBD3C);  // Ruza_ForceUnequipCape_quietly
  RVZ_BLOCK(0xBD3F, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0x9222, 0xBD3F);  // RuzaApplyTileRebound
damage_blocks:
  RVZ_BLOCK(0xBD42, RVZ_N(1, 1, 0xAD, 0x29, 0x85));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E8));
  revoze_and<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  // Stage 11: push blocks (layer 0 only in rooms with a second layer).
push_blocks:
  RVZ_BLOCK(0xBD49, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  RVZ_BRANCH(cpu->z, push_blocks_any);
  RVZ_BLOCK(0xBD4E, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, push_blocks_any);
  RVZ_BLOCK(0xBD52, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xBDB1, 0xBD54);  // HandlePushingBonkingSnaps_Y
  }
push_blocks_any:
  RVZ_BLOCK(0xBD56, RVZ_N(1, 1, 0xA5, 0x05, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5F));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x60));
  RVZ_BRANCH(cpu->z, push_reset);
  RVZ_BLOCK(0xBD5C, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6A));
  RVZ_BRANCH(!cpu->z, push_reset);
  RVZ_BLOCK(0xBD60, RVZ_N(1, 1, 0xA5, 0x8D, 0xC6, 0x10));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5F));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02C2));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x61));
  if (!cpu->n) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xBDB1, 0xBD67);  // HandlePushingBonkingSnaps_Y
  }
  RVZ_BLOCK(0xBD69, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA0, 0xA5));
  revoze_rep(cpu, 0x20);
  revoze_ldy<1>(cpu, 0x0F);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x5F));
push_next:
  RVZ_BLOCK(0xBD6F, RVZ_N(0, 1, 0x0A, 0x90));
  revoze_asl_a<0>(cpu);
  RVZ_BRANCH(!cpu->c, push_count);
  RVZ_BLOCK(0xBD72, RVZ_N(0, 1, 0x48, 0x5A, 0xE2) + RVZ_N(1, 1, 0x20));
  revoze_pha<0>(cpu);
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_sep(cpu, 0x20);
  RVZ_JSR(0xED2C, 0xBD76);  // FindFreeMovingBlockSlot
  RVZ_BLOCK(0xBD79, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, push_pull);
  RVZ_BLOCK(0xBD7B, RVZ_N(1, 1, 0x86, 0x98, 0x0A, 0xAA, 0x20));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  RVZ_JSR(0xED3F, 0xBD80);  // InitializePushBlock
  RVZ_BLOCK(0xBD83, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, push_pull);
  RVZ_BLOCK(0xBD85, RVZ_N(1, 1, 0xA5, 0x0A, 0xA8, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  RVZ_JSR(0xF0D9, 0xBD89);  // Sprite_Dungeon_DrawSinglePushBlock
  RVZ_BLOCK(0xBD8C, RVZ_N(1, 1, 0xBB, 0xA4, 0x98, 0x0A, 0x9D, 0x8D, 0xBD, 0xC0, 0xD0));
  revoze_set_index<1>(cpu, cpu->X, cpu->Y);
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x05F8, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0474));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05F0, cpu->X));
  revoze_cpy<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, push_step);
  RVZ_BLOCK(0xBD9E, RVZ_N(1, 1, 0x3A));
  revoze_dec_a<1>(cpu);
push_step:
  RVZ_BLOCK(0xBD9F, RVZ_N(1, 1, 0x29, 0x9D));
  revoze_and<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x05E8, cpu->X));
push_pull:
  RVZ_BLOCK(0xBDA4, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0x7A, 0x68));
  revoze_rep(cpu, 0x20);
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_pla<0>(cpu);
push_count:
  RVZ_BLOCK(0xBDA8, RVZ_N(0, 1, 0x88, 0x10));
  revoze_dey<1>(cpu);
  RVZ_BRANCH(!cpu->n, push_next);
  RVZ_BLOCK(0xBDAB, RVZ_N(0, 1, 0xE2));
  revoze_sep(cpu, 0x20);
push_reset:
  RVZ_BLOCK(0xBDAD, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x15);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x61));
  RVZ_JMP(0xBDB1, 0xBDB1);  // HandlePushingBonkingSnaps_Y
}
RVZ_SHARED_ROUTINE(StartMovementCollisionChecks_Y_HandleIndoors, 0x07BA35, M1X1)

// $07:BDB1 HandlePushingBonkingSnaps_Y: the common end of the vertical
// collision halves. From the blocking probe points (scratch_0E bits 0-2) it
// bonks a dashing player, snaps the player onto the row grid, slides round a
// tile corner or runs the push delay (see pushing_bonking_tail).
RVZ_BODY(HandlePushingBonkingSnaps_Y) {
  RVZ_BLOCK(0xBDB1, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, blocked);
  RVZ_BLOCK(0xBDB7, RVZ_N(1, 1, 0x4C));
  return pushing_bonking_tail<PushingTwinY>(cpu, f, PushingStep::NoBlock);
blocked:
  RVZ_BLOCK(0xBDBA, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, first_bonk);
  // Swimming: the strokes' accumulators reset when the moving wall is still,
  // and a held diagonal snaps at once.
  RVZ_BLOCK(0xBDC0, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0310));
  RVZ_BRANCH(!cpu->z, swim_diagonal);
  RVZ_BLOCK(0xBDC5, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9873, 0xBDC5);
swim_diagonal:
  RVZ_BLOCK(0xBDC8, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6A));
  RVZ_BRANCH(cpu->z, first_bonk);
  RVZ_BLOCK(0xBDCC, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC1E4, 0xBDCC);
  RVZ_BLOCK(0xBDCF, RVZ_N(1, 1, 0x80));
  return pushing_bonking_tail<PushingTwinY>(cpu, f, PushingStep::Corner);
first_bonk:
  RVZ_BLOCK(0xBDD1, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, bonk);
  RVZ_BLOCK(0xBDD7, RVZ_N(1, 1, 0xA5, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x05);
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(!cpu->z, wall);
bonk:
  RVZ_BLOCK(0xBDDF, RVZ_N(1, 1, 0xA5, 0x48, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_pha<1>(cpu);
  RVZ_JSR(0xC1A1, 0xBDE2);
  RVZ_BLOCK(0xBDE5, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x91F1, 0xBDE5);
  RVZ_BLOCK(0xBDE8, RVZ_N(1, 1, 0x68, 0x85));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
wall:
  RVZ_BLOCK(0xBDEB, RVZ_N(1, 1, 0xA9, 0x8D, 0xA5, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0302));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x02);
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, diagonal);
  RVZ_BLOCK(0xBDF8, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC1E4, 0xBDF8);
  RVZ_BLOCK(0xBDFB, RVZ_N(1, 1, 0x80));
  return pushing_bonking_tail<PushingTwinY>(cpu, f, PushingStep::Corner);
diagonal:
  // Point 2 is clear: with a diagonal held the player snaps only when facing
  // across the axis, and the corner test is skipped.
  RVZ_BLOCK(0xBDFD, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6A));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, snap);
skip_corner:
  RVZ_BLOCK(0xBE03, RVZ_N(1, 1, 0x4C));
  return pushing_bonking_tail<PushingTwinY>(cpu, f, PushingStep::Reload);
snap:
  RVZ_BLOCK(0xBE06, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC1E4, 0xBE06);
  RVZ_BLOCK(0xBE09, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6A));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, skip_corner);
  return pushing_bonking_tail<PushingTwinY>(cpu, f, PushingStep::Corner);
}
RVZ_ROUTINE(HandlePushingBonkingSnaps_Y, 0x07BDB1, M1X1)

// $07:BEAF StartMovementCollisionChecks_Y_HandleOutdoors: the overworld half of
// the vertical movement check, entered by a tail jump after the vertical probe.
// Pits, deep water, ledge hops and landing searches, slow ground, slopes,
// gravestones and damaging tiles, in that order; whatever is left ends in
// HandlePushingBonkingSnaps_Y.
RVZ_SHARED_BODY(StartMovementCollisionChecks_Y_HandleOutdoors) {
  // A dash speed left from the last frame becomes the dash speed or none.
  RVZ_BLOCK(0xBEAF, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, pit);
  RVZ_BLOCK(0xBEB5, RVZ_N(1, 1, 0xA0, 0xAD, 0xF0));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(cpu->z, dash_speed);
  RVZ_BLOCK(0xBEBC, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x10);
dash_speed:
  RVZ_BLOCK(0xBEBE, RVZ_N(1, 1, 0x84));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  // A pit at point 1 or 3 with point 2 free starts a fall.
pit:
  RVZ_BLOCK(0xBEC0, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_and<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, match);
  RVZ_BLOCK(0xBEC6, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, match);
  RVZ_BLOCK(0xBECC, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, pit_done);
  RVZ_BLOCK(0xBED2, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, pit_done);
  RVZ_BLOCK(0xBED6, RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0xA9, 0x85, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5A));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
pit_done:
  RVZ_BLOCK(0xBEE4, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xBEE4);
  // The index of a matched special tile at point 2.
match:
  RVZ_BLOCK(0xBEE5, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0366));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, no_match);
  RVZ_BLOCK(0xBEEC, RVZ_N(1, 1, 0xAD, 0x4A, 0x8D, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036A));
  revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0368));
  goto into_water;
no_match:
  RVZ_BLOCK(0xBEF5, RVZ_N(1, 1, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0368));
  // Deep water at point 2: swimming at once, or back and a hop into it.
into_water:
  RVZ_BLOCK(0xBEF8, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, in_water);
  RVZ_BLOCK(0xBEFF, RVZ_N(1, 1, 0x80));
  goto into_water_2;
into_water_2:
  RVZ_BLOCK(0xBF0A, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(!cpu->z, in_water);
  RVZ_BLOCK(0xBF0F, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(!cpu->z, in_water);
  RVZ_BLOCK(0xBF13, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9D84, 0xBF13);  // Ruza_ResetSwordAndItemUsage
  RVZ_BLOCK(0xBF16, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0xBF16);  // Ruza_CancelDash
  RVZ_BLOCK(0xBF19, RVZ_N(1, 1, 0xA9, 0x8D, 0xA5, 0x8D, 0x9C, 0x64, 0x22));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  RVZ_JSL(0x07983A, 0xBF28);  // Ruza_ResetSwimmingState
  RVZ_BLOCK(0xBF2C, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, water_hop);
  RVZ_BLOCK(0xBF33, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAE54, 0xBF33);  // Ruza_ForceUnequipCape_quietly
  RVZ_BLOCK(0xBF36, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF356));
  RVZ_BRANCH(cpu->z, water_hop);
  RVZ_BLOCK(0xBF3C, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
  RVZ_BRANCH(!cpu->z, in_water);
  RVZ_BLOCK(0xBF41, RVZ_N(1, 1, 0xA9, 0x85, 0x80));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  goto in_water;
water_hop:
  RVZ_BLOCK(0xBF47, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSR(0x8028, 0xBF49);  // bank_07_8028
  RVZ_BLOCK(0xBF4C, RVZ_N(1, 1, 0xA5, 0x85, 0xA5, 0x85, 0xA5, 0x85, 0xA5, 0x85, 0xA9, 0x8D, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x40));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3F));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x41));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  RVZ_JSR(0xC2C3, 0xBF61);  // Ruza_HopInOrOutOfWater_Y
  // In deep water: attribute $28 blocks; a full row of exit tiles leaves it.
in_water:
  RVZ_BLOCK(0xBF64, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(cpu->z, closed_sides);
  RVZ_BLOCK(0xBF69, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036D));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, water_exit);
  RVZ_BLOCK(0xBF70, RVZ_N(1, 1, 0x85, 0x82));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_JMP(0xBDB1, 0xBF72);  // HandlePushingBonkingSnaps_Y
water_exit:
  RVZ_BLOCK(0xBF75, RVZ_N(1, 1, 0xA5, 0x29, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x58));
  revoze_and<1>(cpu, 0x07);
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, leave_water);
  RVZ_BLOCK(0xBF7D, RVZ_N(1, 1, 0xAD, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0343));
  revoze_and<1>(cpu, 0x07);
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, closed_sides);
leave_water:
  RVZ_BLOCK(0xBF86, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0xBF86);  // Ruza_CancelDash
  RVZ_BLOCK(0xBF89, RVZ_N(1, 1, 0x9C, 0xA5, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(!cpu->z, closed_sides);
  RVZ_BLOCK(0xBF90, RVZ_N(1, 1, 0xAD, 0x85, 0xA9, 0x8D, 0xA9, 0xA0, 0x22));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_lda<1>(cpu, 0x15);
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSL(0x0998FC, 0xBF9E);  // AncillaAdd_Splash
  RVZ_BLOCK(0xBFA2, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0xC2C3, 0xBFA2);  // Ruza_HopInOrOutOfWater_Y
  // The closed sides of ledges block all three points.
closed_sides:
  RVZ_BLOCK(0xBFA5, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036E));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, closed);
  RVZ_BLOCK(0xBFAC, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0370));
  revoze_and<1>(cpu, 0x22);
  RVZ_BRANCH(cpu->z, hop_down);
closed:
  RVZ_BLOCK(0xBFB3, RVZ_N(1, 1, 0xA9, 0x85, 0x82));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_JMP(0xBDB1, 0xBFB7);  // HandlePushingBonkingSnaps_Y
  // Attribute $29: the hop down a ledge.
hop_down:
  RVZ_BLOCK(0xBFBA, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036D));
  revoze_and<1>(cpu, 0x70);
  RVZ_BRANCH(cpu->z, north);
  RVZ_BLOCK(0xBFC1, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC16D, 0xBFC1);  // bank_07_C16D
  RVZ_BLOCK(0xBFC4, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, north);
  RVZ_BLOCK(0xBFC6, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0xBFC6);  // Ruza_CancelDash
  RVZ_BLOCK(0xBFC9, RVZ_N(1, 1, 0xA9, 0x8D, 0x85, 0xA9, 0x85, 0x64, 0xA9, 0x8D, 0x8D, 0x64, 0x64,
                          0xA9, 0xA0, 0xAE, 0xF0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x78));
  revoze_lda<1>(cpu, 0x0B);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0365));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_lda<1>(cpu, 0x14);
  revoze_ldy<1>(cpu, 0x02);
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(cpu->z, hop_down_speed);
  RVZ_BLOCK(0xBFEB, RVZ_N(1, 1, 0xA9, 0xA0));
  revoze_lda<1>(cpu, 0x0E);
  revoze_ldy<1>(cpu, 0x04);
hop_down_speed:
  RVZ_BLOCK(0xBFEF, RVZ_N(1, 1, 0x8D, 0x8D, 0x84, 0x60));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0362));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0363));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_RTS(0xBFF7);
  // Attribute $28: the search for a landing place to the north.
north:
  RVZ_BLOCK(0xBFF8, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036D));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, swimming);
  RVZ_BLOCK(0xBFFF, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC16D, 0xBFFF);  // bank_07_C16D
  RVZ_BLOCK(0xC002, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, swimming);
  RVZ_BLOCK(0xC004, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSR(0x8028, 0xC006);  // bank_07_8028
  RVZ_BLOCK(0xC009, RVZ_N(1, 1, 0xA9, 0x8D, 0x20));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  RVZ_JSR(0x9195, 0xC00E);  // Ruza_CancelDash
  RVZ_BLOCK(0xC011, RVZ_N(1, 1, 0x64, 0x64, 0x82));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  RVZ_JMP(0xC36C, 0xC015);  // Ruza_FindValidLandingTile_North
  // No side or diagonal hop while swimming.
swimming:
  RVZ_BLOCK(0xC018, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(cpu->z, side);
  RVZ_BLOCK(0xC01D, RVZ_N(1, 1, 0x82));
  goto slow_ground;
  // Attributes $2D and $2F: the hop off a ledge's side.
side:
  RVZ_BLOCK(0xC020, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036F));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, diagonal);
  RVZ_BLOCK(0xC027, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036D));
  revoze_and<1>(cpu, 0x77);
  RVZ_BRANCH(!cpu->z, diagonal);
  RVZ_BLOCK(0xC02E, RVZ_N(1, 1, 0xA0, 0xA5, 0xC9, 0xD0));
  revoze_ldy<1>(cpu, 0x01);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x76));
  revoze_cmp<1>(cpu, 0x2F);
  RVZ_BRANCH(!cpu->z, side_point);
  RVZ_BLOCK(0xC036, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x04);
side_point:
  RVZ_BLOCK(0xC038, RVZ_N(1, 1, 0x98, 0x2D, 0xF0));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_and<1>(cpu, revoze_ea_abs(cpu, 0x036F));
  RVZ_BRANCH(cpu->z, diagonal);
  RVZ_BLOCK(0xC03E, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC16D, 0xC03E);  // bank_07_C16D
  RVZ_BLOCK(0xC041, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, side_hop);
  RVZ_BLOCK(0xC043, RVZ_N(1, 1, 0x82));
  goto diagonal;
side_hop:
  RVZ_BLOCK(0xC046, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0xC046);  // Ruza_CancelDash
  RVZ_BLOCK(0xC049, RVZ_N(1, 1, 0xA2, 0xAD, 0x29, 0xD0));
  revoze_ldx<1>(cpu, 0x10);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036F));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, side_speed);
  RVZ_BLOCK(0xC052, RVZ_N(1, 1, 0x8A, 0x49, 0x1A, 0xAA));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
side_speed:
  RVZ_BLOCK(0xC057, RVZ_N(1, 1, 0xA9, 0x8D, 0x86, 0x64, 0x64, 0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x8D,
                          0x8D, 0xA9, 0x8D, 0x64, 0xA9, 0x85, 0x60));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x78));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_lda<1>(cpu, 0x14);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0362));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0363));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, 0x0E);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_RTS(0xC07D);
  // Attributes $2C and $2E: the search for a landing place diagonally north.
diagonal:
  RVZ_BLOCK(0xC07E, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036E));
  revoze_and<1>(cpu, 0x70);
  RVZ_BRANCH(cpu->z, slow_ground);
  RVZ_BLOCK(0xC085, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036D));
  revoze_and<1>(cpu, 0x77);
  RVZ_BRANCH(!cpu->z, slow_ground);
  RVZ_BLOCK(0xC08C, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC16D, 0xC08C);  // bank_07_C16D
  RVZ_BLOCK(0xC08F, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, slow_ground);
  RVZ_BLOCK(0xC091, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0xC091);  // Ruza_CancelDash
  RVZ_BLOCK(0xC094, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSR(0x8028, 0xC096);  // bank_07_8028
  RVZ_BLOCK(0xC099, RVZ_N(1, 1, 0xA0, 0xAD, 0x29, 0xF0));
  revoze_ldy<1>(cpu, 0x02);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036E));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(cpu->z, diagonal_side);
  RVZ_BLOCK(0xC0A2, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x03);
diagonal_side:
  RVZ_BLOCK(0xC0A4, RVZ_N(1, 1, 0x84, 0xA9, 0x8D, 0x64, 0x64, 0x82));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  RVZ_JMP(0xC46D, 0xC0AF);  // Ruza_FindValidLandingTile_DiagonalNorth
  // A full row of slow ground: stop while the input is locked, else slow down.
slow_ground:
  RVZ_BLOCK(0xC0B2, RVZ_N(1, 1, 0xA5, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x58));
  revoze_and<1>(cpu, 0x07);
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, speed);
  RVZ_BLOCK(0xC0BA, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  RVZ_BRANCH(cpu->z, slow_down);
  RVZ_BLOCK(0xC0BE, RVZ_N(1, 1, 0xA5, 0x29, 0x85, 0x82));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x58));
  revoze_and<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_JMP(0xBDB1, 0xC0C4);  // HandlePushingBonkingSnaps_Y
slow_down:
  RVZ_BLOCK(0xC0C7, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, speed);
  RVZ_BLOCK(0xC0CD, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85, 0x60));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x57));
  RVZ_RTS(0xC0D5);
  // Off slow ground the speed of the dash comes back.
speed:
  RVZ_BLOCK(0xC0D6, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, speed_57);
  RVZ_BLOCK(0xC0DC, RVZ_N(1, 1, 0xA0, 0xAD, 0xF0));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(cpu->z, speed_store);
  RVZ_BLOCK(0xC0E3, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x10);
speed_store:
  RVZ_BLOCK(0xC0E5, RVZ_N(1, 1, 0x84));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x5E));
speed_57:
  RVZ_BLOCK(0xC0E7, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x57));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, slopes);
  RVZ_BLOCK(0xC0ED, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x57));
  // Slopes at points 1 and 3 with no point blocked.
slopes:
  RVZ_BLOCK(0xC0F1, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_and<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, grave);
  RVZ_BLOCK(0xC0F7, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, grave);
  RVZ_BLOCK(0xC0FD, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE076, 0xC0FD);  // FlagMovingIntoSlopes_Y
  RVZ_BLOCK(0xC100, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, grave);
  RVZ_BLOCK(0xC106, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xC106);
  // Pushing up against a gravestone moves it after a delay (at once dashing).
grave:
  RVZ_BLOCK(0xC107, RVZ_N(1, 1, 0x64, 0xAD, 0x29, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E7));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, grave_reset);
  RVZ_BLOCK(0xC110, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x66));
  RVZ_BRANCH(!cpu->z, grave_reset);
  RVZ_BLOCK(0xC114, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(!cpu->z, grave_move);
  RVZ_BLOCK(0xC119, RVZ_N(1, 1, 0xC6, 0x10));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x61));
  RVZ_BRANCH(!cpu->n, damage);
grave_move:
  RVZ_BLOCK(0xC11D, RVZ_N(1, 1, 0xA5, 0x48, 0xA9, 0xA0, 0x22));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, 0x24);
  revoze_ldy<1>(cpu, 0x04);
  RVZ_JSL(0x0999E9, 0xC124);  // AncillaAdd_GraveStone
  RVZ_BLOCK(0xC128, RVZ_N(1, 1, 0x68, 0x85));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
grave_reset:
  RVZ_BLOCK(0xC12B, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x34);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x61));
  // Attribute $44 hurts on the right half of its tile, or blocks while hurt.
damage:
  RVZ_BLOCK(0xC12F, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E8));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, push);
  RVZ_BLOCK(0xC136, RVZ_N(1, 1, 0xA5, 0x0D, 0x05, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x55));
  RVZ_BRANCH(!cpu->z, damage_blocks);
  RVZ_BLOCK(0xC13F, RVZ_N(1, 1, 0xA5, 0xA4, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x66));
  RVZ_BRANCH(!cpu->z, damage_down);
  RVZ_BLOCK(0xC145, RVZ_N(1, 1, 0x29, 0xF0));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, hurt);
  RVZ_BLOCK(0xC149, RVZ_N(1, 1, 0x80));
  goto push;
damage_down:
  RVZ_BLOCK(0xC14B, RVZ_N(1, 1, 0x29, 0xF0));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, push);
hurt:
  RVZ_BLOCK(0xC14F, RVZ_N(1, 1, 0xAF, 0xA8, 0xB9, 0x8D, 0x20));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF35B));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xBA07, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0373));
  RVZ_JSR(0x9195, 0xC15A);  // Ruza_CancelDash
  RVZ_BLOCK(0xC15D, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAE54, 0xC15D);  // Ruza_ForceUnequipCape_quietly
  RVZ_BLOCK(0xC160, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0x9222, 0xC160);  // RuzaApplyTileRebound
damage_blocks:
  RVZ_BLOCK(0xC163, RVZ_N(1, 1, 0xAD, 0x29, 0x85));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E8));
  revoze_and<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
push:
  RVZ_BLOCK(0xC16A, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0xBDB1, 0xC16A);  // HandlePushingBonkingSnaps_Y
}
RVZ_SHARED_ROUTINE(StartMovementCollisionChecks_Y_HandleOutdoors, 0x07BEAF, M1X1)
