// Translated game routines with entries in $07:F000-$07:F7FF: push-block
// drawing, the player's initialisation and property resets, straight and
// spiral stairs, the screen-edge check, the player-availability checks and the
// outdoor camera cache.
#include "runtime/revoze_toolkit.h"

// $07:F0AC Sprite_Dungeon_DrawAllPushBlocks: draws the block of every occupied
// moving-block slot, slot 1 first, in the data bank $07.
RVZ_BODY(Sprite_Dungeon_DrawAllPushBlocks) {
  RVZ_BLOCK(0xF0AC, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xAD, 0x0D, 0xF0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x05FC));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x05FD));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xF0B7, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x01);
slot:
  RVZ_BLOCK(0xF0B9, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05FC, cpu->X));
  RVZ_BRANCH(cpu->z, next);
  RVZ_BLOCK(0xF0BE, RVZ_N(1, 1, 0xDA, 0x8A, 0x0A, 0xA8, 0x20));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_set_a<1>(cpu, cpu->X);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  RVZ_JSR(0xF0D9, 0xF0C2);
  RVZ_BLOCK(0xF0C5, RVZ_N(1, 1, 0xFA));
  revoze_pull_index<1>(cpu, cpu->X);
next:
  RVZ_BLOCK(0xF0C6, RVZ_N(1, 1, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, slot);
done:
  RVZ_BLOCK(0xF0C9, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xF0CA);
}
RVZ_ROUTINE(Sprite_Dungeon_DrawAllPushBlocks, 0x07F0AC, M1X1)

// $07:F0D9 Sprite_Dungeon_DrawSinglePushBlock: one 16x16 sprite for the block
// of slot offset Y in OAM region B, at its position less the camera, with the
// tile of the fall step ($07:F0D0, then $07:F0CC; $FF draws nothing). Y is kept.
RVZ_BODY(Sprite_Dungeon_DrawSinglePushBlock) {
  RVZ_BLOCK(0xF0D9, RVZ_N(1, 1, 0x5A, 0xA9, 0x22));
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_lda<1>(cpu, 0x04);
  RVZ_JSL(0x0DBA84, 0xF0DC);
  RVZ_BLOCK(0xF0E0, RVZ_N(1, 1, 0x7A, 0xB9, 0x85, 0xB9, 0x85, 0xB9, 0x85, 0xB9, 0x85, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x38, 0xE5, 0x3A, 0x85, 0xA5, 0x38, 0xE5, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0x5A, 0xAE, 0xBD, 0xAA, 0xBD, 0xC9, 0xF0));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05F0, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05EC, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05E4, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05E0, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_dec_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sep(cpu, 0x20);
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x02C3));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xF0D0, cpu->X));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xF0CC, cpu->X));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xF117, RVZ_N(1, 1, 0xA0, 0x91, 0xA5, 0xA0, 0x91, 0xA5, 0xC8, 0x91, 0xA9, 0xA0, 0x91,
                          0xA9, 0x92));
  revoze_ldy<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_iny<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, 0x20);
  revoze_ldy<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect(cpu, 0x92));
done:
  RVZ_BLOCK(0xF130, RVZ_N(1, 1, 0x7A, 0x60));
  revoze_pull_index<1>(cpu, cpu->Y);
  RVZ_RTS(0xF131);
}
RVZ_ROUTINE(Sprite_Dungeon_DrawSinglePushBlock, 0x07F0D9, M1X1)
