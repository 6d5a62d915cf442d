// Translated game routines with entries in $02:E000-$02:E7FF: the way back
// from a dungeon to the overworld and the screen properties of an overworld
// area.
#include "runtime/revoze_toolkit.h"

int Overworld_LoadNewScreenProperties_M0X1(CpuState *cpu);

// STA $84; then the map16 row ((A - $0400) AND $0F80) >> 7 into $88 and the
// column ((A - $0010) AND $003E) >> 1 into $86 (16-bit accumulator). Both ways
// back to the overworld derive the view's row and column this way.
static void store_map16_pos_and_derive_row_col(CpuState *cpu) {
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0400);
  revoze_and<0>(cpu, 0x0F80);
  revoze_asl_a<0>(cpu);
  revoze_xba(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0010);
  revoze_and<0>(cpu, 0x003E);
  revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x86));
}
#define RVZ_MAP16_ROW_COL_OPS 0x85, 0x38, 0xE9, 0x29, 0x0A, 0xEB, 0x85, 0xA5, 0x38, 0xE9, 0x29, 0x4A, 0x85

// $02:E4A3: leaves the dungeon world: marks the player outdoors, resets the
// dungeon bytes and takes the overworld position from the entrance cache (rooms
// $0100-$017F but $0104) or from the exit row of the room, then runs on into
// the screen properties of the area. The entry width decides whether the two
// outdoor flags are cleared as bytes or as words (the word stores also clear
// $1C and $0459).
RVZ_BODY(LoadOverworldFromDungeon) {
  RVZ_BLOCK(0xE4A3, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0x64, 0x9C, 0xC2) +
                        RVZ_N(0, 1, 0xA9, 0x8F, 0xA9, 0x8D, 0x9C, 0xA5, 0xC9, 0xF0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x1B));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0458));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC017));
  revoze_lda<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x040C));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x04AC));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<0>(cpu, 0x0104);
  RVZ_BRANCH(cpu->z, exit_tables);
  RVZ_BLOCK(0xE4C4, RVZ_N(0, 1, 0xC9, 0xB0));
  revoze_cmp<0>(cpu, 0x0180);
  RVZ_BRANCH(cpu->c, exit_tables);
  RVZ_BLOCK(0xE4C9, RVZ_N(0, 1, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x0100);
  RVZ_BRANCH(!cpu->c, exit_tables);
  RVZ_BLOCK(0xE4CE, RVZ_N(0, 1, 0x20));
  RVZ_JSR(0xE5D4, 0xE4CE);
  RVZ_BLOCK(0xE4D1, RVZ_N(0, 1, 0x4C));
  goto done;

exit_tables:
  RVZ_BLOCK(0xE4D4, RVZ_N(0, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x9E);
search:
  // The rows are tried from the last down; the table is expected to list
  // every room that leaves through it. A room missing from it ends the search
  // at row 0 instead of running on through the wrapped index without end.
  RVZ_BLOCK(0xE4D6, RVZ_N(0, 1, 0xCA, 0xCA, 0xDD, 0xD0));
  revoze_dex<1>(cpu);
  revoze_dex<1>(cpu);
  revoze_cmp<0>(cpu, revoze_ea_abs_read(cpu, 0xDD8A, cpu->X));
  if (!cpu->z && cpu->X != 0) {
    revoze_branch_taken(cpu);
    goto search;
  }
  RVZ_BLOCK(0xE4DD, RVZ_N(0, 1, 0xBD, 0x85, 0x85, 0x8D, 0x8D, 0xBD, 0x85, 0x85, 0x8D, 0x8D, 0xBD,
                          0x85, 0xBD, 0x85, 0xBD, RVZ_MAP16_ROW_COL_OPS, 0xBD, 0x8D, 0x3A, 0x3A,
                          0x8D, 0xBD, 0x8D, 0x3A, 0x3A, 0x8D, 0xA9, 0x85, 0xBD, 0x8D, 0xBD, 0x8D,
                          0x8A, 0x4A, 0xAA, 0xE2) +
                        RVZ_N(1, 1, 0xBD, 0x85, 0x8D, 0x64, 0x9C, 0xA0, 0xBD, 0x8D, 0x10));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xDF15, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0122));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0124));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xDFB3, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x011E));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0120));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xE051, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xE0EF, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xDE77, cpu->X));
  store_map16_pos_and_derive_row_col(cpu);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xE18D, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0618));
  revoze_dec_a<0>(cpu);
  revoze_dec_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x061A));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xE22B, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x061C));
  revoze_dec_a<0>(cpu);
  revoze_dec_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x061E));
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xE367, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0696));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xE405, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0698));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xDE28, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x040A));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x8B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x040B));
  // The signed stripe counters: each byte with its sign as the high byte.
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE2C9, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0624));
  RVZ_BRANCH(!cpu->n, high_624);
  RVZ_BLOCK(0xE560, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0xFF);
high_624:
  RVZ_BLOCK(0xE562, RVZ_N(1, 1, 0x8C, 0xA0, 0xBD, 0x8D, 0x10));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x0625));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE318, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0628));
  RVZ_BRANCH(!cpu->n, high_628);
  RVZ_BLOCK(0xE56F, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0xFF);
high_628:
  RVZ_BLOCK(0xE571, RVZ_N(1, 1, 0x8C, 0xC2) +
                        RVZ_N(0, 1, 0xA9, 0x38, 0xED, 0x8D, 0xA9, 0x38, 0xED, 0x8D));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x0629));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x0000);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_abs(cpu, 0x0624));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0626));
  revoze_lda<0>(cpu, 0x0000);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_abs(cpu, 0x0628));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x062A));

done:
  RVZ_BLOCK(0xE58A, RVZ_N(0, 1, 0xAB));
  revoze_plb(cpu);
  return revoze_tail_variant(cpu, f, Overworld_LoadNewScreenProperties_M0X1);
}
RVZ_ROUTINE(LoadOverworldFromDungeon, 0x02E4A3, M0X1, M1X1)

// $02:E58B: the properties of the overworld area in $8A: tile-detection mask,
// graphics sets and area size, the camera boundaries of the area (small or
// large), the quadrant bytes and the player's OAM, direction and height bytes.
// Entered with a 16-bit accumulator; returns with 8-bit registers.
RVZ_SHARED_BODY(Overworld_LoadNewScreenProperties) {
  RVZ_BLOCK(0xE58B, RVZ_N(0, 1, 0xA9, 0x85, 0xE2) + RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_lda<0>(cpu, 0xFFF8);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xEC));
  revoze_sep(cpu, 0x30);
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(0xAB08, 0xE595);
  RVZ_BLOCK(0xE598, RVZ_N(1, 1, 0xA9, 0x8D, 0x9C, 0xA5, 0x29, 0x0A, 0xA8, 0xC2) +
                        RVZ_N(0, 1, 0xA2, 0xAD, 0xF0));
  revoze_lda<1>(cpu, 0xE4);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0716));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0713));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<1>(cpu, 0x3F);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_ldx<1>(cpu, 0x00);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0712));
  RVZ_BRANCH(cpu->z, small_area);
  RVZ_BLOCK(0xE5AF, RVZ_N(0, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x02);
small_area:
  RVZ_BLOCK(0xE5B1, RVZ_N(0, 1, 0x20));
  RVZ_JSR(0xC0C3, 0xE5B1);
  RVZ_BLOCK(0xE5B4, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0xAB, 0x64, 0xA9, 0x85, 0x85, 0x85, 0xA9,
                                               0x85, 0x85, 0xA9, 0x85, 0x85, 0xA9, 0x85, 0x85, 0x60));
  revoze_sep(cpu, 0x20);
  revoze_plb(cpu);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xA9));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xAA));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA6));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA7));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x45));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x44));
  revoze_lda<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x42));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x43));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
  RVZ_RTS(0xE5D3);
}
RVZ_SHARED_ROUTINE(Overworld_LoadNewScreenProperties, 0x02E58B, M0X0, M0X1)

// $02:E5D4: restores the overworld state cached on entering the dungeon
// ($7E:C140-$7E:C171), moving the player 16 pixels up for rooms below $0124
// and 32 down (facing up) when the entrance left the $FFFF marker in $0696.
// Switches to a 16-bit accumulator first and returns with it.
RVZ_SHARED_BODY(LoadCachedEntranceProperties) {
  RVZ_BLOCK(0xE5D4, RVZ_N(0, 1, 0xC2, 0xAF, 0x8D, 0xAF, 0x85, 0xAF, 0x85, 0x8D, 0x85, 0x8D, 0xAF,
                          0x85, 0x8D, 0x85, 0x8D, 0xAF, 0x85, 0xAF, 0x85, 0xA5, 0xC9, 0xB0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC140));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x040A));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC142));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x1C));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC144));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0122));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0124));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC146));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x011E));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE0));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0120));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC14A));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC148));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<0>(cpu, 0x0124);
  RVZ_BRANCH(cpu->c, facing);
  RVZ_BLOCK(0xE612, RVZ_N(0, 1, 0xA5, 0x38, 0xE9, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0010);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
facing:
  RVZ_BLOCK(0xE61A, RVZ_N(0, 1, 0xA9, 0x85, 0xAD, 0xC9, 0xD0));
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0696));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(!cpu->z, view);
  RVZ_BLOCK(0xE627, RVZ_N(0, 1, 0xA5, 0x18, 0x69, 0x85, 0x64));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0020);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x2F));
view:
  RVZ_BLOCK(0xE631, RVZ_N(0, 1, 0xAF, 0x85, 0xAF, RVZ_MAP16_ROW_COL_OPS, 0xAF, 0x8D, 0x3A, 0x3A,
                          0x8D, 0xAF, 0x8D, 0x3A, 0x3A, 0x8D) +
                        RVZ_N(0, 1, 0xAF, 0x8D, 0xAF, 0x8D, 0xAF, 0x8D, 0xAF, 0x8D, 0xAF, 0x8D,
                              0xAF, 0x8D, 0xAF, 0x8D, 0xAF, 0x8D, 0xAF, 0x8D, 0xAF, 0x8D, 0xAF,
                              0x8D, 0xAF, 0x8D, 0xE2) +
                        RVZ_N(1, 1, 0xAF, 0x8D, 0xAF, 0x8D, 0xAF, 0x8D, 0xAF, 0x8D, 0xC2) +
                        RVZ_N(0, 1, 0x60));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC14C));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC14E));
  store_map16_pos_and_derive_row_col(cpu);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC150));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0618));
  revoze_dec_a<0>(cpu);
  revoze_dec_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x061A));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC152));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x061C));
  revoze_dec_a<0>(cpu);
  revoze_dec_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x061E));
  // Camera stops and scroll targets, then the stripe counters.
  static constexpr uint16_t kRestored[][2] = {
      {0xC154, 0x0600}, {0xC156, 0x0602}, {0xC158, 0x0604}, {0xC15A, 0x0606},
      {0xC15C, 0x0610}, {0xC15E, 0x0612}, {0xC160, 0x0614}, {0xC162, 0x0616},
      {0xC16A, 0x0624}, {0xC16C, 0x0626}, {0xC16E, 0x0628}, {0xC170, 0x062A},
  };
  for (const auto &r : kRestored) {
    revoze_lda<0>(cpu, revoze_ea_long(0x7E0000 | r[0]));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, r[1]));
  }
  revoze_sep(cpu, 0x20);
  for (uint16_t i = 0; i < 4; i++) {
    revoze_lda<1>(cpu, revoze_ea_long(0x7EC164 + i));
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, uint16_t(0x0AA0 + i)));
  }
  revoze_rep(cpu, 0x20);
  RVZ_RTS(0xE6E0);
}
RVZ_SHARED_ROUTINE(LoadCachedEntranceProperties, 0x02E5D4, M0X0, M0X1, M1X0, M1X1)
