// Translated game routines with entries in $07:C800-$07:CFFF: the horizontal
// outdoor collision, the horizontal snap, door axis change and water hop, the
// diagonal kickback, and the tile probes of the player's movement (both axes,
// the slopes, the tiles round the player and the foot probe).
#include "game/movement_collision_twins.h"
#include "runtime/revoze_toolkit.h"

int bank_07_CBC9_M1X1(CpuState *cpu);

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
  RVZ_JSR(0x9195, 0xC94A);  // Ruza_CancelDash
  RVZ_BLOCK(0xC94D, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9D84, 0xC94D);  // Ruza_ResetSwordAndItemUsage
  RVZ_BLOCK(0xC950, RVZ_N(1, 1, 0xA9, 0x8D, 0xA5, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  RVZ_JSL(0x07983A, 0xC95A);  // Ruza_ResetSwimmingState
  RVZ_BLOCK(0xC95E, RVZ_N(1, 1, 0x9C, 0x64, 0xAD, 0xC9, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, water_hop);
  RVZ_BLOCK(0xC96A, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAE54, 0xC96A);  // Ruza_ForceUnequipCape_quietly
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
  RVZ_JSR(0xCC3C, 0xC993);  // Ruza_HopInOrOutOfWater_X
  RVZ_BLOCK(0xC996, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSR(0x8028, 0xC998);  // bank_07_8028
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
  RVZ_JMP(0xC7FC, 0xC9B6);  // HandlePushingBonkingSnaps_X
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
  RVZ_JSR(0x9195, 0xC9C7);  // Ruza_CancelDash
  RVZ_BLOCK(0xC9CA, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(!cpu->z, sideways);
  RVZ_BLOCK(0xC9CE, RVZ_N(1, 1, 0xAD, 0x85, 0x9C, 0xA9, 0xA0, 0x22));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<1>(cpu, 0x15);
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSL(0x0998FC, 0xC9DA);  // AncillaAdd_Splash
  RVZ_BLOCK(0xC9DE, RVZ_N(1, 1, 0xA9, 0x8D, 0x82));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  RVZ_JMP(0xCC3C, 0xC9E3);  // Ruza_HopInOrOutOfWater_X
  // Stage 7: the sideways ledge hop, with the landing searches of the hop.
sideways:
  RVZ_BLOCK(0xC9E6, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036E));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, leap);
  RVZ_BLOCK(0xC9ED, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC16D, 0xC9ED);  // bank_07_C16D
  RVZ_BLOCK(0xC9F0, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, leap);
  RVZ_BLOCK(0xC9F2, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSR(0x8028, 0xC9F4);  // bank_07_8028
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
  RVZ_JSR(0x9195, 0xCA06);  // Ruza_CancelDash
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
  RVZ_JSR(0x8D2B, 0xCA3D);  // Ruza_HoppingHorizontally_FindTile_X
  RVZ_BLOCK(0xCA40, RVZ_N(1, 1, 0xA9, 0x85, 0xE0, 0xF0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_cpx<1>(cpu, 0xFF);
  RVZ_BRANCH(cpu->z, sideways_south);
  RVZ_BLOCK(0xCA48, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8B9B, 0xCA48);  // Ruza_HoppingHorizontally_FindTile_Y
  RVZ_BLOCK(0xCA4B, RVZ_N(1, 1, 0x82));
  goto sideways_back;
sideways_south:
  RVZ_BLOCK(0xCA4E, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8AD1, 0xCA4E);  // RuzaHop_FindTileToLandOnSouth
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
  RVZ_JSR(0xC16D, 0xCA5F);  // bank_07_C16D
  RVZ_BLOCK(0xCA62, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, diagonal_up);
  RVZ_BLOCK(0xCA64, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSR(0x8028, 0xCA66);  // bank_07_8028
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
  RVZ_JSR(0x9195, 0xCA7F);  // Ruza_CancelDash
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
  RVZ_JSR(0xC16D, 0xCABC);  // bank_07_C16D
  RVZ_BLOCK(0xCABF, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, diagonal_down);
  RVZ_BLOCK(0xCAC1, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSR(0x8028, 0xCAC3);  // bank_07_8028
  RVZ_BLOCK(0xCAC6, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0xCAC6);  // Ruza_CancelDash
  RVZ_BLOCK(0xCAC9, RVZ_N(1, 1, 0xA9, 0x8D, 0x64, 0x64, 0x82));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  RVZ_JMP(0xC46D, 0xCAD2);  // Ruza_FindValidLandingTile_DiagonalNorth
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
  RVZ_JSR(0xC16D, 0xCAEA);  // bank_07_C16D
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
  RVZ_JSR(0x9195, 0xCAFE);  // Ruza_CancelDash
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
  RVZ_JSR(0xE112, 0xCB3B);  // FlagMovingIntoSlopes_X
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
  RVZ_JSR(0x9195, 0xCB74);  // Ruza_CancelDash
  RVZ_BLOCK(0xCB77, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0x9222, 0xCB77);  // RuzaApplyTileRebound
damage_blocks:
  RVZ_BLOCK(0xCB7A, RVZ_N(1, 1, 0xAD, 0x29, 0x85));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E8));
  revoze_and<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
push:
  RVZ_BLOCK(0xCB81, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0xC7FC, 0xCB81);  // HandlePushingBonkingSnaps_X
}
RVZ_SHARED_ROUTINE(StartMovementCollisionChecks_X_HandleOutdoors, 0x07C8E9, M1X1)

// $07:CB84 SnapOnX: sets player_x onto the 8-pixel column grid: down when the
// player moves right or stands, up to the next line when the player moves
// left. The sign is read with the index width (with 16-bit index registers
// from the word at $31, that is from the byte at $32).
RVZ_BODY(SnapOnX) {
  RVZ_BLOCK(0xCB84, RVZ_N(M, X, 0xC2) + RVZ_N(0, X, 0xA5, 0x29, 0xA4, 0x10));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_and<0>(cpu, 0x0007);
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_BRANCH(!cpu->n, apply);
  RVZ_BLOCK(0xCB8F, RVZ_N(0, X, 0x38, 0xE9));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0008);
apply:
  RVZ_BLOCK(0xCB93, RVZ_N(0, X, 0x49, 0x1A, 0x18, 0x65, 0x85, 0xE2) + RVZ_N(1, X, 0x60));
  revoze_eor<0>(cpu, 0xFFFF);
  revoze_inc_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0xCB9E);
}
RVZ_ROUTINE(SnapOnX, 0x07CB84, M0X0, M0X1, M1X0, M1X1)

// $07:CB9F CalculateSnapScratch_X: the one-pixel slide across a horizontal
// move, added to player_y by the code of bank_07_CBC9 that follows.
RVZ_BODY(CalculateSnapScratch_X) {
  return snap_scratch(cpu, f, 0xCB9F, 0x31, bank_07_CBC9_M1X1);
}
RVZ_ROUTINE(CalculateSnapScratch_X, 0x07CB9F, M1X1)

// $07:CBC9 bank_07_CBC9: player_y += the slide word at scratch_00.
RVZ_BODY(bank_07_CBC9) {
  return add_slide_word(cpu, f, 0xCBC9, 0x20);
}
RVZ_ROUTINE(bank_07_CBC9, 0x07CBC9, M1X1)

// $07:CBDD ChangeAxisOfPerpendicularDoorMovement_X: a horizontal move across a
// vertical doorway approach becomes a vertical step of the move's whole size
// towards the line where player_y's low byte is $80, with the player turned
// along it. Without probe bits of either class it only ends the approach.
RVZ_BODY(ChangeAxisOfPerpendicularDoorMovement_X) {
  RVZ_BLOCK(0xCBDD, RVZ_N(1, 1, 0xA9, 0x04, 0xA5, 0x4A, 0x4A, 0x4A, 0x4A, 0x05, 0x29, 0x85,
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
  RVZ_BLOCK(0xCBF1, RVZ_N(1, 1, 0x64, 0x80));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  goto done;
side:
  RVZ_BLOCK(0xCBF5, RVZ_N(1, 1, 0xA5, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_cmp<1>(cpu, 0x80);
  RVZ_BRANCH(!cpu->c, low_side);
  // High side: the step goes up by the move's size.
  RVZ_BLOCK(0xCBFB, RVZ_N(1, 1, 0xA5, 0x30));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_BRANCH(cpu->n, high_store);
  RVZ_BLOCK(0xCBFF, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
high_store:
  RVZ_BLOCK(0xCC02, RVZ_N(1, 1, 0x85, 0x64, 0xA0, 0x80));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_ldy<1>(cpu, 0x00);
  goto face;
low_side:
  RVZ_BLOCK(0xCC0A, RVZ_N(1, 1, 0xA5, 0x10));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_BRANCH(!cpu->n, low_store);
  RVZ_BLOCK(0xCC0E, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
low_store:
  RVZ_BLOCK(0xCC11, RVZ_N(1, 1, 0x85, 0x64, 0xA0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_ldy<1>(cpu, 0x02);
face:
  RVZ_BLOCK(0xCC17, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, move);
  RVZ_BLOCK(0xCC1D, RVZ_N(1, 1, 0x84));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x2F));
move:
  RVZ_BLOCK(0xCC1F, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA5, 0xC9, 0x90));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->c, add);
  RVZ_BLOCK(0xCC28, RVZ_N(0, 1, 0x09));
  revoze_ora<0>(cpu, 0xFF00);
add:
  RVZ_BLOCK(0xCC2B, RVZ_N(0, 1, 0x18, 0x65, 0x85, 0xE2));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
done:
  RVZ_BLOCK(0xCC32, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xCC32);
}
RVZ_ROUTINE(ChangeAxisOfPerpendicularDoorMovement_X, 0x07CBDD, M1X1)

// $07:CC3C Ruza_HopInOrOutOfWater_X: the horizontal hop into or out of deep
// water.
RVZ_BODY(Ruza_HopInOrOutOfWater_X) {
  return water_hop<false>(cpu, f);
}
RVZ_ROUTINE(Ruza_HopInOrOutOfWater_X, 0x07CC3C, M1X1)

// Adds the signed byte of a push table ($07:CC83 on), chosen by the sign and
// size of the correction at `delta`, to the coordinate at `coord`: one axis of
// the diagonal kickback's push ($07:CD2A, $07:CD4F).
inline int kickback_push(CpuState *cpu, [[maybe_unused]] RevozeFrame &f, uint16_t at, uint8_t delta,
                         uint16_t forward, uint16_t back, uint8_t coord) {
  RVZ_BLOCK(at, RVZ_N(1, 1, 0xA4, 0x30));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, delta));
  RVZ_BRANCH(cpu->n, negative);
  RVZ_BLOCK(at + 0x04, RVZ_N(1, 1, 0xB9, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, forward, cpu->Y));
  goto add;
negative:
  RVZ_BLOCK(at + 0x09, RVZ_N(1, 1, 0x98, 0x49, 0x1A, 0xA8, 0xB9));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, back, cpu->Y));
add:
  RVZ_BLOCK(at + 0x11, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0x29, 0xC9, 0x90));
  revoze_rep(cpu, 0x20);
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->c, positive);
  RVZ_BLOCK(at + 0x1B, RVZ_N(0, 1, 0x09));
  revoze_ora<0>(cpu, 0xFF00);
positive:
  RVZ_BLOCK(at + 0x1E, RVZ_N(0, 1, 0x18, 0x65, 0x85, 0xE2));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, coord));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, coord));
  revoze_sep(cpu, 0x20);
  return 0;
}

// $07:CCAB Ruza_HandleDiagonalKickback: a player moving on both axes into
// slope tiles is moved out of them by the slope routines, horizontal first;
// the horizontal correction replaces player_delta_x (player_x goes back to
// its start), and when both axes met a slope the corrections replace both
// deltas, their slope code goes to kickback_slope_flags and the player is
// pushed by the tables $07:CC83-$CCAA. slope_collision_flags ends 0. With a
// 16-bit accumulator the code before the first probe works on words, as on
// the console.
RVZ_BODY(Ruza_HandleDiagonalKickback) {
  RVZ_BLOCK(0xCCAB, RVZ_N(M, 1, 0xA5, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x30));
  RVZ_BRANCH(cpu->z, leave_entry);
  RVZ_BLOCK(0xCCAF, RVZ_N(M, 1, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_BRANCH(!cpu->z, save);
leave_entry:
  // Without a move on both axes (entered 16-bit: both words) only the flags
  // are cleared, at the entry width.
  RVZ_BLOCK(0xCCB3, RVZ_N(M, 1, 0x4C));
  RVZ_BLOCK(0xCD76, RVZ_N(M, 1, 0x64));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x6D));
  RVZ_BLOCK(0xCD78, RVZ_N(M, 1, 0x64, 0x60));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x6B));
  RVZ_RTS(0xCD7A);
save:
  RVZ_BLOCK(0xCCB6, RVZ_N(M, 1, 0xA5, 0x8D, 0xA5, 0x8D, 0xA5, 0x8D, 0xA5, 0x8D, 0xA0, 0xA5, 0x30));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x02DE));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x02DF));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x02DC));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x02DD));
  revoze_ldy<1>(cpu, 0x04);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_BRANCH(cpu->n, probe_x);
  RVZ_BLOCK(0xCCD0, RVZ_N(M, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x06);
probe_x:
  RVZ_BLOCK(0xCCD2, RVZ_N(M, 1, 0x20));
  RVZ_JSR(0xCE2A, 0xCCD2);
  // The probe returns with 8-bit registers: from here every entry width runs
  // the same code.
  RVZ_BLOCK(0xCCD5, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_and<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, leave);
  RVZ_BLOCK(0xCCDB, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE112, 0xCCDB);
  RVZ_BLOCK(0xCCDE, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, correct_x);
  RVZ_BLOCK(0xCCE4, RVZ_N(1, 1, 0x4C));
  goto no_push;
correct_x:
  RVZ_BLOCK(0xCCE7, RVZ_N(1, 1, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x38, 0xED, 0x85, 0xAD, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0x85, 0xA0, 0xA5, 0x30));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_abs(cpu, 0x02DC));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x02DC));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x31));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x30));
  RVZ_BRANCH(cpu->n, probe_y);
  RVZ_BLOCK(0xCD02, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x02);
probe_y:
  RVZ_BLOCK(0xCD04, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xCDCB, 0xCD04);
  RVZ_BLOCK(0xCD07, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_and<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, no_push);
  RVZ_BLOCK(0xCD0D, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE076, 0xCD0D);
  RVZ_BLOCK(0xCD10, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, no_push);
  RVZ_BLOCK(0xCD16, RVZ_N(1, 1, 0xA5, 0x85, 0xC2) + RVZ_N(0, 1, 0xA5, 0x38, 0xED, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x6D));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_abs(cpu, 0x02DE));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x30));
  if (int r = kickback_push(cpu, f, 0xCD2A, 0x31, 0xCC83, 0xCC8D, 0x22)) return r;
  if (int r = kickback_push(cpu, f, 0xCD4F, 0x30, 0xCC97, 0xCCA1, 0x20)) return r;
  RVZ_BLOCK(0xCD74, RVZ_N(1, 1, 0x80));
  goto clear_slopes;
leave:
  RVZ_BLOCK(0xCCB3, RVZ_N(1, 1, 0x4C));
no_push:
  RVZ_BLOCK(0xCD76, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6D));
clear_slopes:
  RVZ_BLOCK(0xCD78, RVZ_N(1, 1, 0x64, 0x60));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  RVZ_RTS(0xCD7A);
}
RVZ_ROUTINE(Ruza_HandleDiagonalKickback, 0x07CCAB, M0X1, M1X1)

// The point arithmetic of the tile probes, with a 16-bit accumulator: a
// column is ((player_x + offset) AND tile_coord_mask) >> 3, a row is
// (player_y + offset) AND tile_coord_mask; `offset` is an operand (a table
// word at Y, an absolute word or an immediate), `keep` takes the unmasked row.
template <typename Offset>
inline void probe_column(CpuState *cpu, Offset offset, uint8_t dst) {
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, offset);
  revoze_and<0>(cpu, revoze_ea_dp(cpu, 0xEC));
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, dst));
}
template <typename Offset>
inline void probe_row(CpuState *cpu, Offset offset, uint8_t dst, int keep = -1) {
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, offset);
  if (keep >= 0) revoze_sta<0>(cpu, revoze_ea_dp(cpu, uint8_t(keep)));
  revoze_and<0>(cpu, revoze_ea_dp(cpu, 0xEC));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, dst));
}
// Opcodes of the two sequences, for the block counts (indexed table word).
#define RVZ_PROBE_COLUMN_OPS 0xA5, 0x18, 0x79, 0x25, 0x4A, 0x4A, 0x4A, 0x85
#define RVZ_PROBE_ROW_OPS 0xA5, 0x18, 0x79, 0x25, 0x85
#define RVZ_PROBE_KEPT_ROW_OPS 0xA5, 0x18, 0x79, 0x85, 0x25, 0x85
// LDA #bit; STA $0A: the point's bit for the tile executor.
inline void probe_point_bit(CpuState *cpu, uint16_t bit) {
  revoze_lda<0>(cpu, bit);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
}
// LDA held; STA coordinate: the next point's held row or column.
inline void probe_next(CpuState *cpu, uint8_t held, uint8_t coordinate) {
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, held));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, coordinate));
}

// $07:CDCB TileDetect_Movement_Y: classifies the three points of the row
// ahead of a vertically moving player (Y = direction index into the offset
// tables $07:CD7B-$CD9A); returns with 8-bit registers.
RVZ_BODY(TileDetect_Movement_Y) {
  RVZ_BLOCK(0xCDCB, RVZ_N(M, X, 0xC2, 0x20));
  revoze_rep(cpu, 0x20);
  RVZ_JSR(0xD798, 0xCDCD);
  RVZ_BLOCK(0xCDD0, RVZ_N(0, X, 0x64, RVZ_PROBE_KEPT_ROW_OPS, RVZ_PROBE_COLUMN_OPS,
                          RVZ_PROBE_COLUMN_OPS, RVZ_PROBE_COLUMN_OPS, 0xC2) +
                        RVZ_N(0, 0, 0xA9, 0x85, 0x20));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x59));
  probe_row(cpu, revoze_ea_abs_read(cpu, 0xCD7B, cpu->Y), 0x00, 0x51);
  probe_column(cpu, revoze_ea_abs_read(cpu, 0xCD83, cpu->Y), 0x02);
  probe_column(cpu, revoze_ea_abs_read(cpu, 0xCD8B, cpu->Y), 0x04);
  probe_column(cpu, revoze_ea_abs_read(cpu, 0xCD93, cpu->Y), 0x74);
  revoze_rep(cpu, 0x10);
  probe_point_bit(cpu, 0x0001);
  RVZ_JSR(0xD9D8, 0xCE0C);
  RVZ_BLOCK(0xCE0F, RVZ_N(0, 0, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  probe_next(cpu, 0x04, 0x02);
  probe_point_bit(cpu, 0x0002);
  RVZ_JSR(0xD9D8, 0xCE18);
  RVZ_BLOCK(0xCE1B, RVZ_N(0, 0, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  probe_next(cpu, 0x74, 0x02);
  probe_point_bit(cpu, 0x0004);
  RVZ_JSR(0xD9D8, 0xCE24);
  RVZ_BLOCK(0xCE27, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xCE29);
}
RVZ_ROUTINE(TileDetect_Movement_Y, 0x07CDCB, M0X0, M0X1, M1X0, M1X1)

// $07:CE2A TileDetect_Movement_X: the three points of the column ahead of a
// horizontally moving player, keeping the unmasked rows of points 2 and 3.
RVZ_BODY(TileDetect_Movement_X) {
  RVZ_BLOCK(0xCE2A, RVZ_N(M, X, 0xC2, 0x20));
  revoze_rep(cpu, 0x20);
  RVZ_JSR(0xD798, 0xCE2C);
  RVZ_BLOCK(0xCE2F, RVZ_N(0, X, 0x64, RVZ_PROBE_COLUMN_OPS, RVZ_PROBE_ROW_OPS,
                          RVZ_PROBE_KEPT_ROW_OPS, RVZ_PROBE_KEPT_ROW_OPS, 0xC2) +
                        RVZ_N(0, 0, 0xA9, 0x85, 0x20));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x59));
  probe_column(cpu, revoze_ea_abs_read(cpu, 0xCD7B, cpu->Y), 0x02);
  probe_row(cpu, revoze_ea_abs_read(cpu, 0xCD83, cpu->Y), 0x00);
  probe_row(cpu, revoze_ea_abs_read(cpu, 0xCD8B, cpu->Y), 0x04, 0x51);
  probe_row(cpu, revoze_ea_abs_read(cpu, 0xCD93, cpu->Y), 0x08, 0x53);
  revoze_rep(cpu, 0x10);
  probe_point_bit(cpu, 0x0001);
  RVZ_JSR(0xD9D8, 0xCE67);
  RVZ_BLOCK(0xCE6A, RVZ_N(0, 0, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  probe_next(cpu, 0x04, 0x00);
  probe_point_bit(cpu, 0x0002);
  RVZ_JSR(0xD9D8, 0xCE73);
  RVZ_BLOCK(0xCE76, RVZ_N(0, 0, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  probe_next(cpu, 0x08, 0x00);
  probe_point_bit(cpu, 0x0004);
  RVZ_JSR(0xD9D8, 0xCE7F);
  RVZ_BLOCK(0xCE82, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xCE84);
}
RVZ_ROUTINE(TileDetect_Movement_X, 0x07CE2A, M0X0, M0X1, M1X0, M1X1)

// $07:CE85 TileDetect_Movement_VerticalSlopes: two points of the row ahead
// (offset tables $07:CDA3-$CDBA).
RVZ_BODY(TileDetect_Movement_VerticalSlopes) {
  RVZ_BLOCK(0xCE85, RVZ_N(M, X, 0xC2, 0x20));
  revoze_rep(cpu, 0x20);
  RVZ_JSR(0xD798, 0xCE87);
  RVZ_BLOCK(0xCE8A, RVZ_N(0, X, 0x64, RVZ_PROBE_ROW_OPS, RVZ_PROBE_COLUMN_OPS,
                          RVZ_PROBE_COLUMN_OPS, 0xC2) +
                        RVZ_N(0, 0, 0xA9, 0x85, 0x20));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x59));
  probe_row(cpu, revoze_ea_abs_read(cpu, 0xCDA3, cpu->Y), 0x00);
  probe_column(cpu, revoze_ea_abs_read(cpu, 0xCDAB, cpu->Y), 0x02);
  probe_column(cpu, revoze_ea_abs_read(cpu, 0xCDB3, cpu->Y), 0x04);
  revoze_rep(cpu, 0x10);
  probe_point_bit(cpu, 0x0001);
  RVZ_JSR(0xD9D8, 0xCEB7);
  RVZ_BLOCK(0xCEBA, RVZ_N(0, 0, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  probe_next(cpu, 0x04, 0x02);
  probe_point_bit(cpu, 0x0002);
  RVZ_JSR(0xD9D8, 0xCEC3);
  RVZ_BLOCK(0xCEC6, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xCEC8);
}
RVZ_ROUTINE(TileDetect_Movement_VerticalSlopes, 0x07CE85, M0X0, M0X1, M1X0, M1X1)

// $07:CEC9 TileDetect_Movement_HorizontalSlopes: two points of the column
// ahead.
RVZ_BODY(TileDetect_Movement_HorizontalSlopes) {
  RVZ_BLOCK(0xCEC9, RVZ_N(M, X, 0xC2, 0x20));
  revoze_rep(cpu, 0x20);
  RVZ_JSR(0xD798, 0xCECB);
  RVZ_BLOCK(0xCECE, RVZ_N(0, X, 0x64, RVZ_PROBE_COLUMN_OPS, RVZ_PROBE_ROW_OPS,
                          RVZ_PROBE_ROW_OPS, 0xC2) +
                        RVZ_N(0, 0, 0xA9, 0x85, 0x20));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x59));
  probe_column(cpu, revoze_ea_abs_read(cpu, 0xCDA3, cpu->Y), 0x02);
  probe_row(cpu, revoze_ea_abs_read(cpu, 0xCDAB, cpu->Y), 0x00);
  probe_row(cpu, revoze_ea_abs_read(cpu, 0xCDB3, cpu->Y), 0x04);
  revoze_rep(cpu, 0x10);
  probe_point_bit(cpu, 0x0001);
  RVZ_JSR(0xD9D8, 0xCEF8);
  RVZ_BLOCK(0xCEFB, RVZ_N(0, 0, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  probe_next(cpu, 0x04, 0x00);
  probe_point_bit(cpu, 0x0002);
  RVZ_JSR(0xD9D8, 0xCF04);
  RVZ_BLOCK(0xCF07, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xCF09);
}
RVZ_ROUTINE(TileDetect_Movement_HorizontalSlopes, 0x07CEC9, M0X0, M0X1, M1X0, M1X1)

// $07:CF0A bank_07_CF0A: the long entry of Player_TileDetectNearby, run with
// the data bank $07.
RVZ_BODY(bank_07_CF0A) {
  RVZ_BLOCK(0xCF0A, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(0xCF12, 0xCF0D);
  RVZ_BLOCK(0xCF10, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xCF11);
}
RVZ_ROUTINE(bank_07_CF0A, 0x07CF0A, M1X1)

// $07:CF12 Player_TileDetectNearby: classifies the four corners of a
// rectangle round the player (rows and columns from the words $07:CD83,
// $CD93, $CD87, $CD97), bits 8, 2, 4, 1 for row 1/column 1, row 2/column 1,
// row 1/column 2, row 2/column 2. tile_flags_59 is cleared at the entry
// width (a word, with $5A, when the accumulator is 16-bit).
RVZ_BODY(Player_TileDetectNearby) {
  RVZ_BLOCK(0xCF12, RVZ_N(M, X, 0x64, 0xC2, 0x20));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_rep(cpu, 0x20);
  RVZ_JSR(0xD798, 0xCF16);
  RVZ_BLOCK(0xCF19, RVZ_N(0, X, 0xA5, 0x18, 0x6D, 0x25, 0x4A, 0x4A, 0x4A, 0x85, 0xA5, 0x18, 0x6D,
                          0x25, 0x4A, 0x4A, 0x4A, 0x85, 0xA5, 0x18, 0x6D, 0x25, 0x85, 0x85, 0xA5,
                          0x18, 0x6D, 0x25, 0x85, 0xC2) +
                        RVZ_N(0, 0, 0xA9, 0x85, 0x20));
  probe_column(cpu, revoze_ea_abs(cpu, 0xCD83), 0x02);
  probe_column(cpu, revoze_ea_abs(cpu, 0xCD93), 0x04);
  probe_row(cpu, revoze_ea_abs(cpu, 0xCD87), 0x00);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x74));
  probe_row(cpu, revoze_ea_abs(cpu, 0xCD97), 0x08);
  revoze_rep(cpu, 0x10);
  probe_point_bit(cpu, 0x0008);
  RVZ_JSR(0xD9D8, 0xCF50);
  RVZ_BLOCK(0xCF53, RVZ_N(0, 0, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  probe_next(cpu, 0x08, 0x00);
  probe_point_bit(cpu, 0x0002);
  RVZ_JSR(0xD9D8, 0xCF5C);
  RVZ_BLOCK(0xCF5F, RVZ_N(0, 0, 0xA5, 0x85, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  probe_next(cpu, 0x74, 0x00);
  probe_next(cpu, 0x04, 0x02);
  probe_point_bit(cpu, 0x0004);
  RVZ_JSR(0xD9D8, 0xCF6C);
  RVZ_BLOCK(0xCF6F, RVZ_N(0, 0, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  probe_next(cpu, 0x08, 0x00);
  probe_point_bit(cpu, 0x0001);
  RVZ_JSR(0xD9D8, 0xCF78);
  RVZ_BLOCK(0xCF7B, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xCF7D);
}
RVZ_ROUTINE(Player_TileDetectNearby, 0x07CF12, M0X0, M0X1, M1X0, M1X1)

// $07:CF7E bank_07_CF7E: the foot probe, two points 8 pixels apart on the row
// of player_y plus the altitude (an altitude of $FF counts as 0).
RVZ_BODY(bank_07_CF7E) {
  RVZ_BLOCK(0xCF7E, RVZ_N(1, 1, 0x64, 0xC2, 0x20));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_rep(cpu, 0x20);
  RVZ_JSR(0xD798, 0xCF82);
  RVZ_BLOCK(0xCF85, RVZ_N(0, 1, 0xA5, 0x18, 0x69, 0x25, 0x4A, 0x4A, 0x4A, 0x85, 0xA5, 0x18, 0x69,
                          0x25, 0x4A, 0x4A, 0x4A, 0x85, 0xA5, 0x29, 0xC9, 0xD0));
  probe_column(cpu, uint16_t(0x0000), 0x02);
  probe_column(cpu, uint16_t(0x0008), 0x04);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x00FF);
  RVZ_BRANCH(!cpu->z, row);
  RVZ_BLOCK(0xCFA9, RVZ_N(0, 1, 0xA9));
  revoze_lda<0>(cpu, 0x0000);
row:
  RVZ_BLOCK(0xCFAC, RVZ_N(0, 1, 0x18, 0x65, 0x25, 0x85, 0xC2) + RVZ_N(0, 0, 0xA9, 0x85, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_and<0>(cpu, revoze_ea_dp(cpu, 0xEC));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_rep(cpu, 0x10);
  probe_point_bit(cpu, 0x0001);
  RVZ_JSR(0xD9D8, 0xCFBA);
  RVZ_BLOCK(0xCFBD, RVZ_N(0, 0, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  probe_next(cpu, 0x04, 0x02);
  probe_point_bit(cpu, 0x0002);
  RVZ_JSR(0xD9D8, 0xCFC6);
  RVZ_BLOCK(0xCFC9, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xCFCB);
}
RVZ_ROUTINE(bank_07_CF7E, 0x07CF7E, M1X1)
