// Translated game routines with entries in $07:C000-$07:C7FF: the rest of the
// vertical movement collision (bonk and smash, the vertical snap and velocity
// add-in, the door axis change, the water hop and the landing-tile search) and
// the horizontal axis check with its indoor half and its common end.
#include "game/movement_collision_twins.h"
#include "runtime/revoze_toolkit.h"

int bank_07_C189_M1X1(CpuState *cpu);
int bank_07_C1C3_M1X1(CpuState *cpu);
int bank_07_C229_M1X1(CpuState *cpu);

// $07:C16D bank_07_C16D: the delay before a ledge or water hop. Carry set: the
// hop may start (during a dash at once, else once every 20 calls, when the
// countdown runs out and is reloaded); carry clear: the player is put back to
// where the frame began and waits.
RVZ_BODY(bank_07_C16D) {
  RVZ_BLOCK(0xC16D, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, put_back);
  RVZ_BLOCK(0xC173, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(!cpu->z, dashing);
  RVZ_BLOCK(0xC178, RVZ_N(1, 1, 0xCE, 0x10));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0375));
  RVZ_BRANCH(!cpu->n, put_back);
  RVZ_BLOCK(0xC17D, RVZ_N(1, 1, 0xA9, 0x8D, 0x38, 0x60));
  revoze_lda<1>(cpu, 0x13);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0375));
  revoze_set_c(cpu, true);
  RVZ_RTS(0xC183);
dashing:
  RVZ_BLOCK(0xC184, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC189, 0xC184);
  RVZ_BLOCK(0xC187, RVZ_N(1, 1, 0x38, 0x60));
  revoze_set_c(cpu, true);
  RVZ_RTS(0xC188);
put_back:
  return revoze_tail_variant(cpu, f, bank_07_C189_M1X1);
}
RVZ_ROUTINE(bank_07_C16D, 0x07C16D, M1X1)

// $07:C189 bank_07_C189: puts the player back to the position saved at the
// start of the player's frame, clears the sub-pixel fractions, carry clear.
RVZ_BODY(bank_07_C189) {
  RVZ_BLOCK(0xC189, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xAD, 0x8D, 0xAD, 0x8D, 0xE2) +
                        RVZ_N(1, 1, 0x9C, 0x9C));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FC4));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0020));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FC2));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0022));
  revoze_sep(cpu, 0x20);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x002A));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x002B));
  RVZ_BLOCK(0xC19F, RVZ_N(1, 1, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xC1A0);
}
RVZ_ROUTINE(bank_07_C189, 0x07C189, M1X1)

// $07:C1A1 Ruza_BonkAndSmash: while the player dashes into terrain that breaks
// (probe bits of tile_flags_2EE's high byte), the overworld smashes the tile at
// the player and the one 8 pixels below, each turned into debris. The bank $1B
// tests return with 8-bit registers, so both entry widths run one body.
RVZ_SHARED_BODY(Ruza_BonkAndSmash) {
  RVZ_BLOCK(0xC1A1, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(cpu->z, no_smash);
  RVZ_BLOCK(0xC1A6, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02F1));
  revoze_cmp<1>(cpu, 0x40);
  RVZ_BRANCH(cpu->z, no_smash);
  RVZ_BLOCK(0xC1AD, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02EF));
  revoze_and<1>(cpu, 0x70);
  RVZ_BRANCH(cpu->z, no_smash);
  RVZ_BLOCK(0xC1B4, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BC076, 0xC1B4);
  RVZ_BLOCK(0xC1B8, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, below);
  RVZ_BLOCK(0xC1BA, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC1C3, 0xC1BA);
below:
  RVZ_BLOCK(0xC1BD, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BC063, 0xC1BD);
  RVZ_BLOCK(0xC1C1, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  return revoze_tail_variant(cpu, f, bank_07_C1C3_M1X1);
done:
  RVZ_BLOCK(0xC1E3, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xC1E3);
no_smash:
  RVZ_BLOCK(0xC19F, RVZ_N(1, 1, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xC1A0);
}
RVZ_SHARED_ROUTINE(Ruza_BonkAndSmash, 0x07C1A1, M1X0, M1X1)

// $07:C1C3 bank_07_C1C3: finds the smashed tile's terrain byte in the table
// $07:B1AD (entry 8 down to 0) and spawns that kind of debris, with a sound
// for kinds 2 and 4. X = $FF when the byte is not in the table.
RVZ_BODY(bank_07_C1C3) {
  RVZ_BLOCK(0xC1C3, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x08);
search:
  RVZ_BLOCK(0xC1C5, RVZ_N(1, 1, 0xDD, 0xF0));
  revoze_cmp<1>(cpu, revoze_ea_abs_read(cpu, 0xB1AD, cpu->X));
  RVZ_BRANCH(cpu->z, found);
  RVZ_BLOCK(0xC1CA, RVZ_N(1, 1, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, search);
  RVZ_BLOCK(0xC1CD, RVZ_N(1, 1, 0x80));
  goto done;
found:
  RVZ_BLOCK(0xC1CF, RVZ_N(1, 1, 0xE0, 0xF0));
  revoze_cpx<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, sound);
  RVZ_BLOCK(0xC1D3, RVZ_N(1, 1, 0xE0, 0xD0));
  revoze_cpx<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, spawn);
sound:
  RVZ_BLOCK(0xC1D7, RVZ_N(1, 1, 0xDA, 0xA9, 0x20));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, 0x32);
  RVZ_JSR(0x802F, 0xC1DA);
  RVZ_BLOCK(0xC1DD, RVZ_N(1, 1, 0xFA));
  revoze_pull_index<1>(cpu, cpu->X);
spawn:
  RVZ_BLOCK(0xC1DE, RVZ_N(1, 1, 0x8A, 0x22));
  revoze_set_a<1>(cpu, cpu->X);
  RVZ_JSL(0x06812D, 0xC1DF);
done:
  RVZ_BLOCK(0xC1E3, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xC1E3);
}
RVZ_ROUTINE(bank_07_C1C3, 0x07C1C3, M1X1)

// $07:C1E4 Ruza_AddInVelocityYFalling: the vertical snap. player_y moves back
// by the probed row's offset r in its 8-pixel row when the player moves down
// or stands, forward by 8 - r when the player moves up. With 16-bit index
// registers the sign comes from the word at $30, that is from player_delta_x.
RVZ_BODY(Ruza_AddInVelocityYFalling) {
  RVZ_BLOCK(0xC1E4, RVZ_N(M, X, 0xC2) + RVZ_N(0, X, 0xA5, 0x29, 0xA4, 0x10));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x51));
  revoze_and<0>(cpu, 0x0007);
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x30));
  RVZ_BRANCH(!cpu->n, apply);
  RVZ_BLOCK(0xC1EF, RVZ_N(0, X, 0x38, 0xE9));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0008);
apply:
  RVZ_BLOCK(0xC1F3, RVZ_N(0, X, 0x49, 0x1A, 0x18, 0x65, 0x85, 0xE2) + RVZ_N(1, X, 0x60));
  revoze_eor<0>(cpu, 0xFFFF);
  revoze_inc_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0xC1FE);
}
RVZ_ROUTINE(Ruza_AddInVelocityYFalling, 0x07C1E4, M0X0, M0X1, M1X0, M1X1)

// $07:C1FF CalculateSnapScratch_Y: a one-pixel slide across a vertical move,
// -1 or +1 by the blocking point 3 and the move's sign (the corner rule of the
// pushing routines), stored in scratch_00/01 and added to player_x by the code
// of bank_07_C229 that follows.
RVZ_BODY(CalculateSnapScratch_Y) {
  return snap_scratch(cpu, f, 0xC1FF, 0x30, bank_07_C229_M1X1);
}
RVZ_ROUTINE(CalculateSnapScratch_Y, 0x07C1FF, M1X1)

// $07:C229 bank_07_C229: player_x += the slide word at scratch_00.
RVZ_BODY(bank_07_C229) {
  return add_slide_word(cpu, f, 0xC229, 0x22);
}
RVZ_ROUTINE(bank_07_C229, 0x07C229, M1X1)

// $07:C23D ChangeAxisOfPerpendicularDoorMovement_Y: a vertical move across a
// horizontal doorway approach becomes a one-pixel step along X towards the
// line where player_x's low byte is $80, with the player turned along it.
// Without probe bits of either class it only ends the doorway approach.
RVZ_BODY(ChangeAxisOfPerpendicularDoorMovement_Y) {
  RVZ_BLOCK(0xC23D, RVZ_N(1, 1, 0xA9, 0x04, 0xA5, 0x4A, 0x4A, 0x4A, 0x4A, 0x05, 0x29, 0x85,
                          0x29, 0xD0));
  revoze_lda<1>(cpu, 0x02);
  revoze_tsb<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, side);
  RVZ_BLOCK(0xC251, RVZ_N(1, 1, 0x64, 0x80));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  goto done;
side:
  RVZ_BLOCK(0xC255, RVZ_N(1, 1, 0xA5, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_cmp<1>(cpu, 0x80);
  RVZ_BRANCH(!cpu->c, low_side);
  // High side: the step goes left.
  RVZ_BLOCK(0xC25B, RVZ_N(1, 1, 0xA0, 0xA5, 0x30));
  revoze_ldy<1>(cpu, 0x01);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x30));
  RVZ_BRANCH(cpu->n, high_sign);
  RVZ_BLOCK(0xC261, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
high_sign:
  RVZ_BLOCK(0xC264, RVZ_N(1, 1, 0x10));
  RVZ_BRANCH(!cpu->n, high_store);
  RVZ_BLOCK(0xC266, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0xFF);
high_store:
  RVZ_BLOCK(0xC268, RVZ_N(1, 1, 0x84, 0x64, 0xA0, 0x80));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_ldy<1>(cpu, 0x04);
  goto face;
low_side:
  RVZ_BLOCK(0xC270, RVZ_N(1, 1, 0xA0, 0xA5, 0x10));
  revoze_ldy<1>(cpu, 0x01);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x30));
  RVZ_BRANCH(!cpu->n, low_sign);
  RVZ_BLOCK(0xC276, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
low_sign:
  RVZ_BLOCK(0xC279, RVZ_N(1, 1, 0x10));
  RVZ_BRANCH(!cpu->n, low_store);
  RVZ_BLOCK(0xC27B, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0xFF);
low_store:
  RVZ_BLOCK(0xC27D, RVZ_N(1, 1, 0x84, 0x64, 0xA0));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_ldy<1>(cpu, 0x06);
face:
  RVZ_BLOCK(0xC283, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, move);
  RVZ_BLOCK(0xC289, RVZ_N(1, 1, 0x84));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x2F));
move:
  RVZ_BLOCK(0xC28B, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA5, 0xC9, 0x90));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->c, add);
  RVZ_BLOCK(0xC294, RVZ_N(0, 1, 0x09));
  revoze_ora<0>(cpu, 0xFF00);
add:
  RVZ_BLOCK(0xC297, RVZ_N(0, 1, 0x18, 0x65, 0x85, 0xE2));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sep(cpu, 0x20);
done:
  RVZ_BLOCK(0xC29E, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xC29E);
}
RVZ_ROUTINE(ChangeAxisOfPerpendicularDoorMovement_Y, 0x07C23D, M1X1)

// $07:C29F Ruza_AddInVelocityY: takes the frame's vertical move back,
// player_y -= player_delta_y (signed). Every entry width runs the same code.
RVZ_SHARED_BODY(Ruza_AddInVelocityY) {
  RVZ_BLOCK(0xC29F, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA5, 0x29, 0xC9, 0x90));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->c, negate);
  RVZ_BLOCK(0xC2AB, RVZ_N(0, 1, 0x09));
  revoze_ora<0>(cpu, 0xFF00);
negate:
  RVZ_BLOCK(0xC2AE, RVZ_N(0, 1, 0x49, 0x1A, 0x18, 0x65, 0x85, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_eor<0>(cpu, 0xFFFF);
  revoze_inc_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0xC2B9);
}
RVZ_SHARED_ROUTINE(Ruza_AddInVelocityY, 0x07C29F, M0X0, M0X1, M1X0, M1X1)

// $07:C2C3 Ruza_HopInOrOutOfWater_Y: the vertical hop into or out of deep
// water (player state 6, the recoil state, runs it).
RVZ_BODY(Ruza_HopInOrOutOfWater_Y) {
  return water_hop<true>(cpu, f);
}
RVZ_ROUTINE(Ruza_HopInOrOutOfWater_Y, 0x07C2C3, M1X1)

// $07:C36C Ruza_FindValidLandingTile_North: a ledge hop north. Steps north 16
// pixels at a time until all three points of the vertical probe lie on ground
// that can be landed on (no bound: the watchdog ends a frame that never finds
// one), switches to swimming when a point is deep water, and turns the
// distance into the hop's speeds and timer (tables $07:C30C, $C32C, $C34C
// indexed by distance / 8). player_y is back at its entry value on return.
// Entered with a 16-bit accumulator the saves push four bytes and the restore
// pulls two, as on the console; with 16-bit index registers the first probe
// takes the accumulator's high byte into Y as well.
RVZ_BODY(Ruza_FindValidLandingTile_North) {
  bool wide_index = X == 0;
  RVZ_BLOCK(0xC36C, RVZ_N(M, X, 0xA5, 0x85, 0x48, 0xA5, 0x85, 0x48));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_pha<M>(cpu);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x33));
  revoze_pha<M>(cpu);
step_north:
  RVZ_BLOCK(0xC376, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA5, 0x38, 0xE9, 0x85, 0xE2));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0010);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  RVZ_BLOCK(0xC382, RVZ_N(1, 1, 0xA5, 0x0A, 0xA8, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_asl_a<1>(cpu);
  if (wide_index) {
    revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  } else {
    revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  }
  wide_index = false;
  RVZ_JSR(0xCDCB, 0xC386);
  // The probe returns with 8-bit registers.
  RVZ_BLOCK(0xC389, RVZ_N(1, 1, 0xAD, 0x0D, 0x0D, 0x0D, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0343));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x035B));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0357));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<1>(cpu, 0x07);
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, step_north);
  RVZ_BLOCK(0xC39B, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, distance);
  RVZ_BLOCK(0xC3A2, RVZ_N(1, 1, 0xA9, 0x8D, 0xA5, 0x8D, 0x80, 0x22));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  RVZ_JSL(0x07983A, 0xC3B3);
  RVZ_BLOCK(0xC3B7, RVZ_N(1, 1, 0x9C, 0x64));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
distance:
  RVZ_BLOCK(0xC3BC, RVZ_N(1, 1, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x38, 0xE9, 0x85, 0xA5, 0x38, 0xE5, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0x68, 0x85, 0x68, 0x85, 0xA5, 0x4A, 0x4A, 0x4A, 0xA8));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0010);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_sep(cpu, 0x20);
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  RVZ_BLOCK(0xC3DB, RVZ_N(1, 1, 0xB9, 0xAA, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xC30C, cpu->Y));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x66));
  RVZ_BRANCH(!cpu->z, speeds);
  RVZ_BLOCK(0xC3E3, RVZ_N(1, 1, 0x8A, 0x49, 0x1A, 0xAA));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
speeds:
  RVZ_BLOCK(0xC3E8, RVZ_N(1, 1, 0x86, 0x64, 0xB9, 0x85, 0x8D, 0x64, 0x64, 0xB9, 0x85, 0xA9,
                          0x85, 0x9C, 0xA9, 0x85, 0x60));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xC32C, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02C7));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x25));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xC34C, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0360));
  revoze_lda<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_RTS(0xC408);
}
RVZ_ROUTINE(Ruza_FindValidLandingTile_North, 0x07C36C, M0X0, M0X1, M1X0, M1X1)

// $07:C46D Ruza_FindValidLandingTile_DiagonalNorth: a ledge hop diagonally
// north. The diagonal search of the hop code finds the landing row (stepping
// X by -1 for a leftward move, else +1); the vertical distance / 8 indexes the
// speed tables $07:C409, $C429, $C449 (unbounded, as on the console). The
// saved X and position copy are put back; player_y returns to its start.
RVZ_BODY(Ruza_FindValidLandingTile_DiagonalNorth) {
  RVZ_BLOCK(0xC46D, RVZ_N(1, 1, 0xA5, 0x48, 0xA5, 0x48, 0xA5, 0x48, 0xA6, 0xDA));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_pha<1>(cpu);
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_push_index<1>(cpu, cpu->X);
  RVZ_BLOCK(0xC479, RVZ_N(1, 1, 0xA0, 0xE0, 0xD0));
  revoze_ldy<1>(cpu, 0x01);
  revoze_cpx<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, step_set);
  RVZ_BLOCK(0xC47F, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0xFF);
step_set:
  RVZ_BLOCK(0xC481, RVZ_N(1, 1, 0x84, 0xA9, 0x85, 0x20));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x66));
  RVZ_JSR(0x8E7B, 0xC487);
  RVZ_BLOCK(0xC48A, RVZ_N(1, 1, 0xFA, 0x68, 0x85, 0x68, 0x85, 0x68, 0x85, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x38, 0xE5, 0x4A, 0x4A, 0x4A, 0xA8, 0xA5, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xB9, 0x49, 0x1A, 0x85, 0xB9, 0xE0, 0xD0));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xC409, cpu->Y));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xC429, cpu->Y));
  revoze_cpx<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, x_speed);
  RVZ_BLOCK(0xC4B4, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
x_speed:
  RVZ_BLOCK(0xC4B7, RVZ_N(1, 1, 0x85, 0xB9, 0x85, 0x8D, 0x64, 0x64, 0x9C, 0xA9, 0x85, 0x9C,
                          0xA9, 0x85, 0x60));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xC449, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02C7));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x25));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0360));
  revoze_lda<1>(cpu, 0x0D);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_RTS(0xC4D3);
}
RVZ_ROUTINE(Ruza_FindValidLandingTile_DiagonalNorth, 0x07C46D, M1X1)

// $07:C4D4 StartMovementCollisionChecks_X: the horizontal axis check.
RVZ_BODY(StartMovementCollisionChecks_X) {
  return start_movement_check<false>(cpu, f);
}
RVZ_ROUTINE(StartMovementCollisionChecks_X, 0x07C4D4, M1X1)

// $07:C4FF StartMovementCollisionChecks_X_HandleIndoors: the indoor half of the
// horizontal movement check, entered from StartMovementCollisionChecks_X after
// the horizontal probe. Its own stages, not the vertical half mirrored:
// doorways and the door axis, slopes, floor bits, gems, moving floors, water
// hops, deep water, pits, damaging floor and push blocks; the end runs on into
// HandlePushingBonkingSnaps_X.
RVZ_SHARED_BODY(StartMovementCollisionChecks_X_HandleIndoors) {
  // Stage 1: doorways. Carrying or locked, a doorway tile blocks like a wall.
  RVZ_BLOCK(0xC4FF, RVZ_N(1, 1, 0xAD, 0x30));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  RVZ_BRANCH(cpu->n, doorway_blocks);
  RVZ_BLOCK(0xC504, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  RVZ_BRANCH(cpu->z, door_axis);
doorway_blocks:
  RVZ_BLOCK(0xC508, RVZ_N(1, 1, 0xA5, 0x4A, 0x4A, 0x4A, 0x4A, 0x04, 0x82));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_tsb<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  goto leave_doorways;
door_axis:
  RVZ_BLOCK(0xC513, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6A));
  RVZ_BRANCH(!cpu->z, door_axis_1);
  RVZ_BLOCK(0xC517, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x57));
  // A doorway met on the vertical axis turns a straight move into its axis.
door_axis_1:
  RVZ_BLOCK(0xC519, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, doorway);
  RVZ_BLOCK(0xC51F, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6A));
  RVZ_BRANCH(!cpu->z, doorway);
  RVZ_BLOCK(0xC523, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, door_axis_turn);
  RVZ_BLOCK(0xC52A, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_BRANCH(cpu->z, door_axis_turn);
  RVZ_BLOCK(0xC52E, RVZ_N(1, 1, 0x82));
  goto slopes;
door_axis_turn:
  RVZ_BLOCK(0xC531, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xCB84, 0xC531);  // SnapOnX
  RVZ_BLOCK(0xC534, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xCBDD, 0xC534);  // ChangeAxisOfPerpendicularDoorMovement_X
  RVZ_BLOCK(0xC537, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0xD667, 0xC537);  // HandleNudgingInADoor
doorway:
  RVZ_BLOCK(0xC53A, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x70);
  RVZ_BRANCH(cpu->z, leave_doorways);
  RVZ_BLOCK(0xC540, RVZ_N(1, 1, 0x64, 0xA5, 0x29, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, doorway_axis);
  RVZ_BLOCK(0xC548, RVZ_N(1, 1, 0xA0, 0xA5, 0x30));
  revoze_ldy<1>(cpu, 0x02);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_BRANCH(cpu->n, doorway_49);
  RVZ_BLOCK(0xC54E, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x03);
doorway_49:
  RVZ_BLOCK(0xC550, RVZ_N(1, 1, 0xB9, 0x85));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xB7C3, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x49));
doorway_axis:
  RVZ_BLOCK(0xC555, RVZ_N(1, 1, 0xA9, 0x85, 0x9C, 0xA5, 0x29, 0xC9, 0xF0));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03F3));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x70);
  revoze_cmp<1>(cpu, 0x70);
  RVZ_BRANCH(cpu->z, doorway_pass);
  RVZ_BLOCK(0xC564, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, doorway_snap);
  RVZ_BLOCK(0xC56A, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x70);
  RVZ_BRANCH(!cpu->z, doorway_pass);
  // A blocked point beside a doorway: snap the player into it.
doorway_snap:
  RVZ_BLOCK(0xC572, RVZ_N(1, 1, 0x64, 0x64, 0x20));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_JSR(0xCB84, 0xC576);  // SnapOnX
  RVZ_BLOCK(0xC579, RVZ_N(1, 1, 0x5C));
  RVZ_JML(0x07CB9F, 0xC579);  // CalculateSnapScratch_X
doorway_pass:
  RVZ_BLOCK(0xC57D, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0315));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, doorway_done);
  RVZ_BLOCK(0xC584, RVZ_N(1, 1, 0xA5, 0x29, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFD);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
doorway_done:
  RVZ_BLOCK(0xC58A, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xC58A);
  // No doorway ahead clears the doorway state (not in the second pass).
leave_doorways:
  RVZ_BLOCK(0xC58B, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0315));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, slopes);
  RVZ_BLOCK(0xC592, RVZ_N(1, 1, 0xA5, 0x29, 0x85, 0x64, 0x64, 0x64));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFD);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xEF));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x49));
  // Stage 2: slopes at points 1 and 3 with point 2 free.
slopes:
  RVZ_BLOCK(0xC59E, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, floor_bits);
  RVZ_BLOCK(0xC5A4, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_and<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, floor_bits);
  RVZ_BLOCK(0xC5AA, RVZ_N(1, 1, 0x9C, 0x20));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03F3));
  RVZ_JSR(0xE112, 0xC5AD);  // FlagMovingIntoSlopes_X
  RVZ_BLOCK(0xC5B0, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, floor_bits);
  RVZ_BLOCK(0xC5B6, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xC5B6);
  // Stage 3: the floor bit of the player's layer.
floor_bits:
  RVZ_BLOCK(0xC5B7, RVZ_N(1, 1, 0x64, 0xA5, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_BRANCH(!cpu->z, floor_layer_1);
  RVZ_BLOCK(0xC5BD, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x034C));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, floor_clear_0);
  RVZ_BLOCK(0xC5C4, RVZ_N(1, 1, 0xA9, 0x0C, 0x80));
  revoze_lda<1>(cpu, 0x01);
  revoze_tsb<1>(cpu, revoze_ea_abs(cpu, 0x0322));
  goto gems;
floor_clear_0:
  RVZ_BLOCK(0xC5CB, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E8));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, gems);
  RVZ_BLOCK(0xC5D2, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, gems);
  RVZ_BLOCK(0xC5D8, RVZ_N(1, 1, 0xAD, 0x29, 0x8D, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0322));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0322));
  goto gems;
floor_layer_1:
  RVZ_BLOCK(0xC5E2, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0320));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, floor_clear_1);
  RVZ_BLOCK(0xC5E9, RVZ_N(1, 1, 0xA9, 0x0C, 0x80));
  revoze_lda<1>(cpu, 0x02);
  revoze_tsb<1>(cpu, revoze_ea_abs(cpu, 0x0322));
  goto gems;
floor_clear_1:
  RVZ_BLOCK(0xC5F0, RVZ_N(1, 1, 0xAD, 0x29, 0x8D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0322));
  revoze_and<1>(cpu, 0xFD);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0322));
  // Stage 4: a gem tile at point 2 is collected and removed.
gems:
  RVZ_BLOCK(0xC5F8, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02F7));
  revoze_and<1>(cpu, 0x22);
  RVZ_BRANCH(cpu->z, moving_floor);
  RVZ_BLOCK(0xC5FF, RVZ_N(1, 1, 0xA2, 0x29, 0xF0));
  revoze_ldx<1>(cpu, 0x00);
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, gem_row);
  RVZ_BLOCK(0xC605, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x08);
gem_row:
  RVZ_BLOCK(0xC607, RVZ_N(1, 1, 0x86, 0x64, 0xA5, 0x0A, 0xA8, 0xC2) +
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
  RVZ_JSL(0x01E8BD, 0xC632);  // Dungeon_DeleteGemTile
  RVZ_BLOCK(0xC636, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x0A);
  RVZ_JSR(0x802F, 0xC638);  // bank_07_802F
  // Stage 5: the direction of a moving floor at point 2.
moving_floor:
  RVZ_BLOCK(0xC63B, RVZ_N(1, 1, 0xA0, 0xAD, 0x29, 0xF0));
  revoze_ldy<1>(cpu, 0x01);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x03F1));
  revoze_and<1>(cpu, 0x22);
  RVZ_BRANCH(cpu->z, moving_floor_2);
  RVZ_BLOCK(0xC644, RVZ_N(1, 1, 0x29, 0xF0));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, moving_floor_store);
  RVZ_BLOCK(0xC648, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x02);
moving_floor_store:
  RVZ_BLOCK(0xC64A, RVZ_N(1, 1, 0x8C, 0x80));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x03F3));
  goto water_hop;
moving_floor_2:
  RVZ_BLOCK(0xC64F, RVZ_N(1, 1, 0xA0, 0xAD, 0x29, 0xF0));
  revoze_ldy<1>(cpu, 0x03);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x03F2));
  revoze_and<1>(cpu, 0x22);
  RVZ_BRANCH(cpu->z, moving_floor_none);
  RVZ_BLOCK(0xC658, RVZ_N(1, 1, 0x29, 0xF0));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, moving_floor_store_2);
  RVZ_BLOCK(0xC65C, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x04);
moving_floor_store_2:
  RVZ_BLOCK(0xC65E, RVZ_N(1, 1, 0x8C, 0x80));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x03F3));
  goto water_hop;
moving_floor_none:
  RVZ_BLOCK(0xC663, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E8));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, water_hop);
  RVZ_BLOCK(0xC66A, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, water_hop);
  RVZ_BLOCK(0xC670, RVZ_N(1, 1, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03F3));
  // Stage 6: hop tiles at all three points: a water hop.
water_hop:
  RVZ_BLOCK(0xC673, RVZ_N(1, 1, 0xAD, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036E));
  revoze_and<1>(cpu, 0x07);
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, deep_water);
  RVZ_BLOCK(0xC67C, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC16D, 0xC67C);  // bank_07_C16D
  RVZ_BLOCK(0xC67F, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, deep_water);
  RVZ_BLOCK(0xC681, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0xC681);  // Ruza_CancelDash
  RVZ_BLOCK(0xC684, RVZ_N(1, 1, 0xEE, 0xA9, 0x85, 0x80));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x047A));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  goto hop;
  // Stage 7: deep water at all three points: back, then a layer change or swimming.
deep_water:
  RVZ_BLOCK(0xC68D, RVZ_N(1, 1, 0xAD, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<1>(cpu, 0x07);
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, water_exit);
  RVZ_BLOCK(0xC696, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(!cpu->z, water_exit);
  RVZ_BLOCK(0xC69B, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(cpu->z, water_exit);
  RVZ_BLOCK(0xC6A1, RVZ_N(1, 1, 0xA5, 0x85, 0xA5, 0x85, 0xA5, 0x85, 0xA5, 0x85, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x40));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3F));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x41));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x23));
  RVZ_JSR(0x9195, 0xC6B1);  // Ruza_CancelDash
  RVZ_BLOCK(0xC6B4, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  RVZ_BRANCH(!cpu->z, swim);
  RVZ_BLOCK(0xC6B8, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x01FF05, 0xC6B8);  // Dungeon_HandleLayerChange
  RVZ_BLOCK(0xC6BC, RVZ_N(1, 1, 0x80));
  goto hop;
swim:
  RVZ_BLOCK(0xC6BE, RVZ_N(1, 1, 0xA9, 0x8D, 0xA5, 0x8D, 0x9C, 0x9C, 0x9C, 0x64, 0x22));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  RVZ_JSL(0x07983A, 0xC6D3);  // Ruza_ResetSwimmingState
hop:
  RVZ_BLOCK(0xC6D7, RVZ_N(1, 1, 0xA9, 0x8D, 0x20));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  RVZ_JSR(0xCC3C, 0xC6DC);  // Ruza_HopInOrOutOfWater_X
  RVZ_BLOCK(0xC6DF, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSR(0x8028, 0xC6E1);  // bank_07_8028
  RVZ_BLOCK(0xC6E4, RVZ_N(1, 1, 0x80));
  goto pit;
  // Stage 8: a full row of exit tiles leaves deep water with a splash.
water_exit:
  RVZ_BLOCK(0xC6E6, RVZ_N(1, 1, 0xAD, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0343));
  revoze_and<1>(cpu, 0x07);
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, pit);
  RVZ_BLOCK(0xC6EF, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(cpu->z, pit);
  RVZ_BLOCK(0xC6F4, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(cpu->z, leave_water);
  RVZ_BLOCK(0xC6F8, RVZ_N(1, 1, 0xA9, 0x85, 0x80));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  goto pit;
leave_water:
  RVZ_BLOCK(0xC6FE, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0xC6FE);  // Ruza_CancelDash
  RVZ_BLOCK(0xC701, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(!cpu->z, pit);
  RVZ_BLOCK(0xC705, RVZ_N(1, 1, 0xAD, 0x85, 0x9C, 0xA9, 0xA0, 0x22));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<1>(cpu, 0x15);
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSL(0x0998FC, 0xC711);  // AncillaAdd_Splash
  RVZ_BLOCK(0xC715, RVZ_N(1, 1, 0xA9, 0x8D, 0x20));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  RVZ_JSR(0xCC3C, 0xC71A);  // Ruza_HopInOrOutOfWater_X
  // Stage 9: a pit at point 1 or 3 with point 2 free starts a fall.
pit:
  RVZ_BLOCK(0xC71D, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_and<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, damage);
  RVZ_BLOCK(0xC723, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, damage);
  RVZ_BLOCK(0xC729, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, pit_done);
  RVZ_BLOCK(0xC72F, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, pit_done);
  RVZ_BLOCK(0xC733, RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0xA9, 0x85, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5A));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
pit_done:
  RVZ_BLOCK(0xC741, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xC741);
  // Stage 10: attribute $44 hurts on its own half of the tile, or blocks.
damage:
  RVZ_BLOCK(0xC742, RVZ_N(1, 1, 0x64, 0xAD, 0x29, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E8));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, push_blocks);
  RVZ_BLOCK(0xC74B, RVZ_N(1, 1, 0xA5, 0x0D, 0x05, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x55));
  RVZ_BRANCH(!cpu->z, damage_blocks);
  RVZ_BLOCK(0xC754, RVZ_N(1, 1, 0xA5, 0xA4, 0xC0, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_cpy<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, damage_right);
  RVZ_BLOCK(0xC75C, RVZ_N(1, 1, 0x29, 0xF0));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, damage_timer);
  RVZ_BLOCK(0xC760, RVZ_N(1, 1, 0x80));
  goto push_blocks;
damage_right:
  RVZ_BLOCK(0xC762, RVZ_N(1, 1, 0x29, 0xF0));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, push_blocks);
damage_timer:
  RVZ_BLOCK(0xC766, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  RVZ_BRANCH(!cpu->z, damage_blocks);
  RVZ_BLOCK(0xC76B, RVZ_N(1, 1, 0xAF, 0xA8, 0xB9, 0x8D, 0x20));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF35B));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xBA07, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0373));
  RVZ_JSR(0x9195, 0xC776);  // Ruza_CancelDash
  RVZ_BLOCK(0xC779, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAE54, 0xC779);  // Ruza_ForceUnequipCape_quietly
  RVZ_BLOCK(0xC77C, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0x9222, 0xC77C);  // RuzaApplyTileRebound
damage_blocks:
  RVZ_BLOCK(0xC77F, RVZ_N(1, 1, 0xAD, 0x29, 0x85));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E8));
  revoze_and<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  // Stage 11: push blocks (layer 0 only in rooms with a second layer).
push_blocks:
  RVZ_BLOCK(0xC786, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  RVZ_BRANCH(cpu->z, push_blocks_any);
  RVZ_BLOCK(0xC78B, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, push_blocks_any);
  RVZ_BLOCK(0xC78F, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_BRANCH(!cpu->z, finish);
push_blocks_any:
  RVZ_BLOCK(0xC793, RVZ_N(1, 1, 0xA5, 0x05, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5F));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x60));
  RVZ_BRANCH(cpu->z, push_reset);
  RVZ_BLOCK(0xC799, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6A));
  RVZ_BRANCH(!cpu->z, push_reset);
  RVZ_BLOCK(0xC79D, RVZ_N(1, 1, 0xA5, 0x8D, 0xC6, 0x10));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5F));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02C2));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x61));
  RVZ_BRANCH(!cpu->n, finish);
  RVZ_BLOCK(0xC7A6, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA0, 0xA5));
  revoze_rep(cpu, 0x20);
  revoze_ldy<1>(cpu, 0x0F);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x5F));
push_next:
  RVZ_BLOCK(0xC7AC, RVZ_N(0, 1, 0x0A, 0x90));
  revoze_asl_a<0>(cpu);
  RVZ_BRANCH(!cpu->c, push_count);
  RVZ_BLOCK(0xC7AF, RVZ_N(0, 1, 0x48, 0x5A, 0xE2) + RVZ_N(1, 1, 0x20));
  revoze_pha<0>(cpu);
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_sep(cpu, 0x20);
  RVZ_JSR(0xED2C, 0xC7B3);  // FindFreeMovingBlockSlot
  RVZ_BLOCK(0xC7B6, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, push_pull);
  RVZ_BLOCK(0xC7B8, RVZ_N(1, 1, 0x86, 0x98, 0x0A, 0xAA, 0x20));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  RVZ_JSR(0xED3F, 0xC7BD);  // InitializePushBlock
  RVZ_BLOCK(0xC7C0, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, push_pull);
  RVZ_BLOCK(0xC7C2, RVZ_N(1, 1, 0xA5, 0x0A, 0xA8, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  RVZ_JSR(0xF0D9, 0xC7C6);  // Sprite_Dungeon_DrawSinglePushBlock
  RVZ_BLOCK(0xC7C9, RVZ_N(1, 1, 0xBB, 0xA4, 0x98, 0x0A, 0x9D, 0x8D, 0xBD, 0xC0, 0xF0));
  revoze_set_index<1>(cpu, cpu->X, cpu->Y);
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x05F8, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0474));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05E4, cpu->X));
  revoze_cpy<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, push_step);
  RVZ_BLOCK(0xC7DB, RVZ_N(1, 1, 0x3A));
  revoze_dec_a<1>(cpu);
push_step:
  RVZ_BLOCK(0xC7DC, RVZ_N(1, 1, 0x29, 0x9D));
  revoze_and<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x05E8, cpu->X));
push_pull:
  RVZ_BLOCK(0xC7E1, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0x7A, 0x68));
  revoze_rep(cpu, 0x20);
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_pla<0>(cpu);
push_count:
  RVZ_BLOCK(0xC7E5, RVZ_N(0, 1, 0x88, 0x10));
  revoze_dey<1>(cpu);
  RVZ_BRANCH(!cpu->n, push_next);
  RVZ_BLOCK(0xC7E8, RVZ_N(0, 1, 0xE2));
  revoze_sep(cpu, 0x20);
push_reset:
  RVZ_BLOCK(0xC7EA, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x15);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x61));
  // Stage 12: no diagonal held: the slow-ground flag goes and speed 2 ends.
finish:
  RVZ_BLOCK(0xC7EE, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6A));
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xC7FC, 0xC7F0);  // HandlePushingBonkingSnaps_X
  }
  RVZ_BLOCK(0xC7F2, RVZ_N(1, 1, 0x64, 0xA5, 0xC9, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x57));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_cmp<1>(cpu, 0x02);
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xC7FC, 0xC7F8);  // HandlePushingBonkingSnaps_X
  }
  RVZ_BLOCK(0xC7FA, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  RVZ_JMP(0xC7FC, 0xC7FC);  // HandlePushingBonkingSnaps_X
}
RVZ_SHARED_ROUTINE(StartMovementCollisionChecks_X_HandleIndoors, 0x07C4FF, M1X1)

// $07:C7FC HandlePushingBonkingSnaps_X: the common end of the horizontal
// collision halves, the twin of HandlePushingBonkingSnaps_Y: it bonks only on
// point 2, snaps onto the column grid (SnapOnX) only when all three points
// block, and a held diagonal lets it snap only when facing up or down.
RVZ_BODY(HandlePushingBonkingSnaps_X) {
  RVZ_BLOCK(0xC7FC, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, blocked);
  RVZ_BLOCK(0xC802, RVZ_N(1, 1, 0x4C));
  return pushing_bonking_tail<PushingTwinX>(cpu, f, PushingStep::NoBlock);
blocked:
  RVZ_BLOCK(0xC805, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, first_bonk);
  RVZ_BLOCK(0xC80B, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0312));
  RVZ_BRANCH(!cpu->z, first_bonk);
  RVZ_BLOCK(0xC810, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9873, 0xC810);
first_bonk:
  RVZ_BLOCK(0xC813, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, wall);
  RVZ_BLOCK(0xC819, RVZ_N(1, 1, 0xA5, 0x48, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_pha<1>(cpu);
  RVZ_JSR(0xC1A1, 0xC81C);
  RVZ_BLOCK(0xC81F, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x91F1, 0xC81F);
  RVZ_BLOCK(0xC822, RVZ_N(1, 1, 0x68, 0x85));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
wall:
  RVZ_BLOCK(0xC825, RVZ_N(1, 1, 0xA9, 0x8D, 0xA5, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0302));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x07);
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, diagonal);
  RVZ_BLOCK(0xC832, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xCB84, 0xC832);
  RVZ_BLOCK(0xC835, RVZ_N(1, 1, 0x80));
  return pushing_bonking_tail<PushingTwinX>(cpu, f, PushingStep::Corner);
diagonal:
  RVZ_BLOCK(0xC837, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6A));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, snap);
skip_corner:
  RVZ_BLOCK(0xC83D, RVZ_N(1, 1, 0x4C));
  return pushing_bonking_tail<PushingTwinX>(cpu, f, PushingStep::Reload);
snap:
  RVZ_BLOCK(0xC840, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xCB84, 0xC840);
  RVZ_BLOCK(0xC843, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6A));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, skip_corner);
  return pushing_bonking_tail<PushingTwinX>(cpu, f, PushingStep::Corner);
}
RVZ_ROUTINE(HandlePushingBonkingSnaps_X, 0x07C7FC, M1X1)
