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
