// Translated game routines with entries in $07:C800-$07:CFFF: the horizontal
// outdoor collision, the horizontal snap, door axis change and water hop, the
// diagonal kickback, and the tile probes of the player's movement (both axes,
// the slopes, the tiles round the player and the foot probe).
#include "runtime/revoze_toolkit.h"

// $07:C8E9 StartMovementCollisionChecks_X_HandleOutdoors: the overworld half of
// the horizontal movement check, entered by a tail jump after the horizontal
// probe. Its own stages, not the vertical half mirrored: pits, deep water,
// four ledge hops, slopes and damaging tiles; the rest ends in
// HandlePushingBonkingSnaps_X.
RVZ_SHARED_BODY(StartMovementCollisionChecks_X_HandleOutdoors) {
  // Stage 1: no diagonal held: the slow-ground flag goes and speed 2 ends.
  RVZ_BLOCK(0xC8E9, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6A));
  RVZ_BRANCH(!cpu->z, pit);
  RVZ_BLOCK(0xC8ED, RVZ_N(1, 1, 0x64, 0xA5, 0xC9, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x57));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, pit);
  RVZ_BLOCK(0xC8F5, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  // Stage 2: a pit at point 1 or 3 with point 2 free starts a fall.
pit:
  RVZ_BLOCK(0xC8F7, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_and<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, match);
  RVZ_BLOCK(0xC8FD, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, match);
  RVZ_BLOCK(0xC903, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, pit_done);
  RVZ_BLOCK(0xC909, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, pit_done);
  RVZ_BLOCK(0xC90D, RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0xA9, 0x85, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5A));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
pit_done:
  RVZ_BLOCK(0xC91B, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xC91B);
  // Stage 3: the index of a matched special tile at point 2.
match:
  RVZ_BLOCK(0xC91C, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0366));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, no_match);
  RVZ_BLOCK(0xC923, RVZ_N(1, 1, 0xAD, 0x4A, 0x8D, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036A));
  revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0369));
  goto into_water;
no_match:
  RVZ_BLOCK(0xC92C, RVZ_N(1, 1, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0369));
  // Stage 4: deep water at point 3: swimming at once, or back and a hop into it.
into_water:
  RVZ_BLOCK(0xC92F, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, blocking_hops);
  RVZ_BLOCK(0xC936, RVZ_N(1, 1, 0x80));
  goto into_water_2;
into_water_2:
  RVZ_BLOCK(0xC941, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(!cpu->z, blocking_hops);
  RVZ_BLOCK(0xC946, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(!cpu->z, blocking_hops);
  RVZ_BLOCK(0xC94A, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0xC94A);
  RVZ_BLOCK(0xC94D, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9D84, 0xC94D);
  RVZ_BLOCK(0xC950, RVZ_N(1, 1, 0xA9, 0x8D, 0xA5, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  RVZ_JSL(0x07983A, 0xC95A);
  RVZ_BLOCK(0xC95E, RVZ_N(1, 1, 0x9C, 0x64, 0xAD, 0xC9, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, water_hop);
  RVZ_BLOCK(0xC96A, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAE54, 0xC96A);
  RVZ_BLOCK(0xC96D, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF356));
  RVZ_BRANCH(cpu->z, water_hop);
  RVZ_BLOCK(0xC973, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
  RVZ_BRANCH(!cpu->z, blocking_hops);
  RVZ_BLOCK(0xC978, RVZ_N(1, 1, 0xA9, 0x85, 0x80));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  goto blocking_hops;
water_hop:
  RVZ_BLOCK(0xC97E, RVZ_N(1, 1, 0xA5, 0x85, 0xA5, 0x85, 0xA5, 0x85, 0xA5, 0x85, 0xA9, 0x8D, 0x20));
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
  RVZ_JSR(0xCC3C, 0xC993);
  RVZ_BLOCK(0xC996, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSR(0x8028, 0xC998);
  // Stage 5: hop tiles block: all three while swimming, $28 at 2 or $29 at 3 on land.
blocking_hops:
  RVZ_BLOCK(0xC99B, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(cpu->z, on_land);
  RVZ_BLOCK(0xC9A0, RVZ_N(1, 1, 0xAD, 0x29, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036E));
  revoze_and<1>(cpu, 0x07);
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, blocked);
  RVZ_BLOCK(0xC9A9, RVZ_N(1, 1, 0x80));
  goto out_of_water;
on_land:
  RVZ_BLOCK(0xC9AB, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036D));
  revoze_and<1>(cpu, 0x42);
  RVZ_BRANCH(cpu->z, out_of_water);
blocked:
  RVZ_BLOCK(0xC9B2, RVZ_N(1, 1, 0xA9, 0x85, 0x82));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_JMP(0xC7FC, 0xC9B6);
  // Stage 6: a full row of exit tiles leaves deep water with a splash and a hop.
out_of_water:
  RVZ_BLOCK(0xC9B9, RVZ_N(1, 1, 0xAD, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0343));
  revoze_and<1>(cpu, 0x07);
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, sideways);
  RVZ_BLOCK(0xC9C2, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(cpu->z, sideways);
  RVZ_BLOCK(0xC9C7, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0xC9C7);
  RVZ_BLOCK(0xC9CA, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(!cpu->z, sideways);
  RVZ_BLOCK(0xC9CE, RVZ_N(1, 1, 0xAD, 0x85, 0x9C, 0xA9, 0xA0, 0x22));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<1>(cpu, 0x15);
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSL(0x0998FC, 0xC9DA);
  RVZ_BLOCK(0xC9DE, RVZ_N(1, 1, 0xA9, 0x8D, 0x82));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  RVZ_JMP(0xCC3C, 0xC9E3);
  // Stage 7: the sideways ledge hop, with the landing searches of the hop.
sideways:
  RVZ_BLOCK(0xC9E6, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036E));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, leap);
  RVZ_BLOCK(0xC9ED, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC16D, 0xC9ED);
  RVZ_BLOCK(0xC9F0, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, leap);
  RVZ_BLOCK(0xC9F2, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSR(0x8028, 0xC9F4);
  RVZ_BLOCK(0xC9F7, RVZ_N(1, 1, 0xA2, 0xA5, 0x29, 0xD0));
  revoze_ldx<1>(cpu, 0x10);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, sideways_speed);
  RVZ_BLOCK(0xC9FF, RVZ_N(1, 1, 0x8A, 0x49, 0x1A, 0xAA));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
sideways_speed:
  RVZ_BLOCK(0xCA04, RVZ_N(1, 1, 0x86, 0x20));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x28));
  RVZ_JSR(0x9195, 0xCA06);
  RVZ_BLOCK(0xCA09, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x8D, 0x8D, 0xA9, 0x8D, 0xA9, 0x85, 0xA9, 0x8D,
                          0x85, 0x64, 0x64, 0xA5, 0xD0));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_lda<1>(cpu, 0x14);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0362));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0363));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_lda<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x78));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, sideways_search);
  RVZ_BLOCK(0xCA2D, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
sideways_search:
  RVZ_BLOCK(0xCA31, RVZ_N(1, 1, 0xA5, 0x29, 0x0A, 0xA8, 0xA5, 0x48, 0xA5, 0x48, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_and<1>(cpu, 0xFD);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_pha<1>(cpu);
  RVZ_JSR(0x8D2B, 0xCA3D);
  RVZ_BLOCK(0xCA40, RVZ_N(1, 1, 0xA9, 0x85, 0xE0, 0xF0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_cpx<1>(cpu, 0xFF);
  RVZ_BRANCH(cpu->z, sideways_south);
  RVZ_BLOCK(0xCA48, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8B9B, 0xCA48);
  RVZ_BLOCK(0xCA4B, RVZ_N(1, 1, 0x82));
  goto sideways_back;
sideways_south:
  RVZ_BLOCK(0xCA4E, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8AD1, 0xCA4E);
sideways_back:
  RVZ_BLOCK(0xCA51, RVZ_N(1, 1, 0x68, 0x85, 0x68, 0x85, 0x60));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x22));
  RVZ_RTS(0xCA57);
  // Stage 8: the leap of player state $0F or $10.
leap:
  RVZ_BLOCK(0xCA58, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0370));
  revoze_and<1>(cpu, 0x77);
  RVZ_BRANCH(cpu->z, diagonal_up);
  RVZ_BLOCK(0xCA5F, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC16D, 0xCA5F);
  RVZ_BLOCK(0xCA62, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, diagonal_up);
  RVZ_BLOCK(0xCA64, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSR(0x8028, 0xCA66);
  RVZ_BLOCK(0xCA69, RVZ_N(1, 1, 0xA2, 0x29, 0xD0));
  revoze_ldx<1>(cpu, 0x0F);
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, leap_state);
  RVZ_BLOCK(0xCA6F, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x10);
leap_state:
  RVZ_BLOCK(0xCA71, RVZ_N(1, 1, 0x86, 0xA2, 0xA5, 0x29, 0xD0));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_ldx<1>(cpu, 0x10);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, leap_speed);
  RVZ_BLOCK(0xCA7B, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0xF0);
leap_speed:
  RVZ_BLOCK(0xCA7D, RVZ_N(1, 1, 0x86, 0x20));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x28));
  RVZ_JSR(0x9195, 0xCA7F);
  RVZ_BLOCK(0xCA82, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x8D, 0x8D, 0xA9, 0x8D, 0x64, 0xA9, 0x8D, 0x85,
                          0x64, 0x64, 0x60));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_lda<1>(cpu, 0x14);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0362));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0363));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x78));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  RVZ_RTS(0xCAA0);
  // Stage 9: the diagonal hop upwards, handed to the diagonal landing search.
diagonal_up:
  RVZ_BLOCK(0xCAA1, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036E));
  revoze_and<1>(cpu, 0x70);
  RVZ_BRANCH(cpu->z, diagonal_down);
  RVZ_BLOCK(0xCAA8, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036E));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, diagonal_down);
  RVZ_BLOCK(0xCAAF, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0370));
  revoze_and<1>(cpu, 0x77);
  RVZ_BRANCH(!cpu->z, diagonal_down);
  RVZ_BLOCK(0xCAB6, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x0D);
  RVZ_BRANCH(cpu->z, diagonal_down);
  RVZ_BLOCK(0xCABC, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC16D, 0xCABC);
  RVZ_BLOCK(0xCABF, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, diagonal_down);
  RVZ_BLOCK(0xCAC1, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSR(0x8028, 0xCAC3);
  RVZ_BLOCK(0xCAC6, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0xCAC6);
  RVZ_BLOCK(0xCAC9, RVZ_N(1, 1, 0xA9, 0x8D, 0x64, 0x64, 0x82));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  RVZ_JMP(0xC46D, 0xCAD2);
  // Stage 10: the diagonal hop downwards (no sound).
diagonal_down:
  RVZ_BLOCK(0xCAD5, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036F));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, slopes);
  RVZ_BLOCK(0xCADC, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036E));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, slopes);
  RVZ_BLOCK(0xCAE3, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0370));
  revoze_and<1>(cpu, 0x77);
  RVZ_BRANCH(!cpu->z, slopes);
  RVZ_BLOCK(0xCAEA, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC16D, 0xCAEA);
  RVZ_BLOCK(0xCAED, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, slopes);
  RVZ_BLOCK(0xCAEF, RVZ_N(1, 1, 0xA2, 0xA5, 0x29, 0xD0));
  revoze_ldx<1>(cpu, 0x10);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, diagonal_down_speed);
  RVZ_BLOCK(0xCAF7, RVZ_N(1, 1, 0x8A, 0x49, 0x1A, 0xAA));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
diagonal_down_speed:
  RVZ_BLOCK(0xCAFC, RVZ_N(1, 1, 0x86, 0x20));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x28));
  RVZ_JSR(0x9195, 0xCAFE);
  RVZ_BLOCK(0xCB01, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x8D, 0x8D, 0xA9, 0x8D, 0xA9, 0x85, 0x64, 0xA9,
                          0x8D, 0x85, 0x64, 0x64, 0x60));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_lda<1>(cpu, 0x14);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0362));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0363));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_lda<1>(cpu, 0x0E);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x78));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  RVZ_RTS(0xCB23);
  // Stage 11: slopes at points 1 and 3 (not while dashing up or down).
slopes:
  RVZ_BLOCK(0xCB24, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, damage);
  RVZ_BLOCK(0xCB2A, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_and<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, damage);
  RVZ_BLOCK(0xCB30, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(cpu->z, slopes_move);
  RVZ_BLOCK(0xCB35, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, damage);
slopes_move:
  RVZ_BLOCK(0xCB3B, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE112, 0xCB3B);
  RVZ_BLOCK(0xCB3E, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, damage);
  RVZ_BLOCK(0xCB44, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xCB44);
  // Stage 12: attribute $44 hurts on its own half of the tile, or blocks while hurt.
damage:
  RVZ_BLOCK(0xCB45, RVZ_N(1, 1, 0x64, 0xAD, 0x29, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E8));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, push);
  RVZ_BLOCK(0xCB4E, RVZ_N(1, 1, 0xA5, 0x0D, 0x05, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x55));
  RVZ_BRANCH(!cpu->z, damage_blocks);
  RVZ_BLOCK(0xCB57, RVZ_N(1, 1, 0xA5, 0xA4, 0xC0, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_cpy<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, damage_right);
  RVZ_BLOCK(0xCB5F, RVZ_N(1, 1, 0x29, 0xF0));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, hurt);
  RVZ_BLOCK(0xCB63, RVZ_N(1, 1, 0x80));
  goto push;
damage_right:
  RVZ_BLOCK(0xCB65, RVZ_N(1, 1, 0x29, 0xF0));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, push);
hurt:
  RVZ_BLOCK(0xCB69, RVZ_N(1, 1, 0xAF, 0xA8, 0xB9, 0x8D, 0x20));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF35B));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xBA07, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0373));
  RVZ_JSR(0x9195, 0xCB74);
  RVZ_BLOCK(0xCB77, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0x9222, 0xCB77);
damage_blocks:
  RVZ_BLOCK(0xCB7A, RVZ_N(1, 1, 0xAD, 0x29, 0x85));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E8));
  revoze_and<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
push:
  RVZ_BLOCK(0xCB81, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0xC7FC, 0xCB81);
}
RVZ_SHARED_ROUTINE(StartMovementCollisionChecks_X_HandleOutdoors, 0x07C8E9, M1X1)
