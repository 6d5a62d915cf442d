// Translated game routines with entries in $07:B800-$07:BFFF: the player's
// movement collision, from the slope-order entries and the room checks to the
// vertical axis check, its indoor and outdoor halves and the common end of the
// vertical halves (pushing, bonking and snaps).
#include "runtime/revoze_toolkit.h"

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
  RVZ_JSR(0x9D84, 0xBF13);
  RVZ_BLOCK(0xBF16, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0xBF16);
  RVZ_BLOCK(0xBF19, RVZ_N(1, 1, 0xA9, 0x8D, 0xA5, 0x8D, 0x9C, 0x64, 0x22));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  RVZ_JSL(0x07983A, 0xBF28);
  RVZ_BLOCK(0xBF2C, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, water_hop);
  RVZ_BLOCK(0xBF33, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAE54, 0xBF33);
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
  RVZ_JSR(0x8028, 0xBF49);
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
  RVZ_JSR(0xC2C3, 0xBF61);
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
  RVZ_JMP(0xBDB1, 0xBF72);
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
  RVZ_JSR(0x9195, 0xBF86);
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
  RVZ_JSL(0x0998FC, 0xBF9E);
  RVZ_BLOCK(0xBFA2, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0xC2C3, 0xBFA2);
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
  RVZ_JMP(0xBDB1, 0xBFB7);
  // Attribute $29: the hop down a ledge.
hop_down:
  RVZ_BLOCK(0xBFBA, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036D));
  revoze_and<1>(cpu, 0x70);
  RVZ_BRANCH(cpu->z, north);
  RVZ_BLOCK(0xBFC1, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC16D, 0xBFC1);
  RVZ_BLOCK(0xBFC4, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, north);
  RVZ_BLOCK(0xBFC6, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0xBFC6);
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
  RVZ_JSR(0xC16D, 0xBFFF);
  RVZ_BLOCK(0xC002, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, swimming);
  RVZ_BLOCK(0xC004, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSR(0x8028, 0xC006);
  RVZ_BLOCK(0xC009, RVZ_N(1, 1, 0xA9, 0x8D, 0x20));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  RVZ_JSR(0x9195, 0xC00E);
  RVZ_BLOCK(0xC011, RVZ_N(1, 1, 0x64, 0x64, 0x82));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  RVZ_JMP(0xC36C, 0xC015);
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
  RVZ_JSR(0xC16D, 0xC03E);
  RVZ_BLOCK(0xC041, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, side_hop);
  RVZ_BLOCK(0xC043, RVZ_N(1, 1, 0x82));
  goto diagonal;
side_hop:
  RVZ_BLOCK(0xC046, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0xC046);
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
  RVZ_JSR(0xC16D, 0xC08C);
  RVZ_BLOCK(0xC08F, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, slow_ground);
  RVZ_BLOCK(0xC091, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0xC091);
  RVZ_BLOCK(0xC094, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSR(0x8028, 0xC096);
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
  RVZ_JMP(0xC46D, 0xC0AF);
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
  RVZ_JMP(0xBDB1, 0xC0C4);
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
  RVZ_JSR(0xE076, 0xC0FD);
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
  RVZ_JSL(0x0999E9, 0xC124);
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
  RVZ_JSR(0x9195, 0xC15A);
  RVZ_BLOCK(0xC15D, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAE54, 0xC15D);
  RVZ_BLOCK(0xC160, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0x9222, 0xC160);
damage_blocks:
  RVZ_BLOCK(0xC163, RVZ_N(1, 1, 0xAD, 0x29, 0x85));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E8));
  revoze_and<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
push:
  RVZ_BLOCK(0xC16A, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0xBDB1, 0xC16A);
}
RVZ_SHARED_ROUTINE(StartMovementCollisionChecks_Y_HandleOutdoors, 0x07BEAF, M1X1)
