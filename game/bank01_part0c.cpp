// Translated game routines with entries in $01:E000-$01:E7FF: common 16x16
// floor blocks placed by sprites and garnish (tile map, attributes and the
// stripe upload list).
#include "runtime/revoze_toolkit.h"

// $01:E7A9 Dungeon_UpdateTileMapWithCommonTile: draws common block Y at pixel
// ($00, $02) through the data bank $00 block definitions (index 8 also draws
// entry $0A sixteen pixels to the right, first) and raises the stripe upload
// request. A = 1 on return; X and the data bank as on entry.
RVZ_BODY(Dungeon_UpdateTileMapWithCommonTile) {
  RVZ_BLOCK(0xE7A9, RVZ_N(1, X, 0xDA, 0x84, 0x64, 0x8B, 0xA9, 0x48, 0xAB, 0xC2) +
                        RVZ_N(0, 0, 0xA5, 0xC9, 0xD0));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_sty<X>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_phb(cpu);
  revoze_lda<1>(cpu, 0x00);
  revoze_pha<1>(cpu);
  revoze_plb(cpu);
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_cmp<0>(cpu, 0x0008);
  RVZ_BRANCH(!cpu->z, single);
  // Index 8 is two blocks: entry $0A one block to the right, then entry 8.
  RVZ_BLOCK(0xE7BC, RVZ_N(0, 0, 0x48, 0xE6, 0xE6, 0xA5, 0x48, 0x18, 0x69, 0x85, 0x20));
  revoze_pha<0>(cpu);
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_pha<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_JSR(0xE7DF, 0xE7CA);
  RVZ_BLOCK(0xE7CD, RVZ_N(0, 0, 0x68, 0x85, 0x68, 0x85));
  revoze_pla<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_pla<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
single:
  RVZ_BLOCK(0xE7D3, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xE7DF, 0xE7D3);
  // The 16-bit index entry pushed X as a word: it is pulled as a word so the
  // return address stays in place (the low byte is the 8-bit X).
  RVZ_BLOCK(0xE7D6, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xA9, 0x85, 0xAB) + RVZ_N(1, X, 0xFA, 0x6B));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x14));
  revoze_plb(cpu);
  if constexpr (X) {
    revoze_pull_index<1>(cpu, cpu->X);
  } else {
    const uint16_t saved = revoze_pull16(cpu);
    cpu->X = saved & 0xFF;
    revoze_nz<1>(cpu, saved);
  }
  RVZ_RTL(0xE7DE);
}
RVZ_ROUTINE(Dungeon_UpdateTileMapWithCommonTile, 0x01E7A9, M1X0, M1X1)

// $01:E7DF Dungeon_PrepSpriteInducedDma: common block [$01:E795 + $0E] at pixel
// ($00, $02 + 1) into the first layer's tile map and attribute table (all four
// cells take the default attribute of the bottom-right character), and four
// one-tile records plus the terminator on the stripe list at $1000.
RVZ_BODY(Dungeon_PrepSpriteInducedDma) {
  RVZ_BLOCK(0xE7DF,
            RVZ_N(0, X, 0xA5, 0x1A, 0x29, 0x0A, 0x0A, 0x0A, 0x85, 0xA5, 0x29, 0x4A, 0x4A, 0x4A,
                  0x05, 0x0A, 0x85, 0xA6, 0xBF, 0xA8, 0xAE, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9, 0x9D,
                  0xB9, 0x9D, 0xA6, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0x29, 0xAA,
                  0xBF, 0x29, 0x85, 0x85, 0xA5, 0x4A, 0xAA, 0xA5, 0x9F, 0x9F, 0xAE, 0xA9, 0x20));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_inc_a<0>(cpu);
  revoze_and<0>(cpu, 0x01F8);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<0>(cpu, 0x01F8);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_long(0x01E795, cpu->X));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x1000));
  // The records' data words: top-left, bottom-left, top-right, bottom-right.
  for (uint16_t k = 0; k < 4; ++k) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * k), cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x1006 + 6 * k), cpu->X));
  }
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x06));
  static constexpr uint32_t kTile[4] = {0x7E2000, 0x7E2080, 0x7E2002, 0x7E2082};
  for (uint16_t k = 0; k < 4; ++k) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * k), cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_long(kTile[k], cpu->X));
  }
  revoze_and<0>(cpu, 0x03FF);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<0>(cpu, revoze_ea_long(0x7EFE00, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lsr_a<0>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2040, cpu->X));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x1000));
  revoze_lda<0>(cpu, 0x0000);
  RVZ_JSR(0xE899, 0xE85A);
  RVZ_BLOCK(0xE85D, RVZ_N(0, X, 0x9D, 0xA9, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1002, cpu->X));
  revoze_lda<0>(cpu, 0x0080);
  RVZ_JSR(0xE899, 0xE863);
  RVZ_BLOCK(0xE866, RVZ_N(0, X, 0x9D, 0xA9, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1008, cpu->X));
  revoze_lda<0>(cpu, 0x0002);
  RVZ_JSR(0xE899, 0xE86C);
  RVZ_BLOCK(0xE86F, RVZ_N(0, X, 0x9D, 0xA9, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x100E, cpu->X));
  revoze_lda<0>(cpu, 0x0082);
  RVZ_JSR(0xE899, 0xE875);
  RVZ_BLOCK(0xE878, RVZ_N(0, X, 0x9D, 0xA9, 0x9D, 0x9D, 0x9D, 0x9D, 0xA9, 0x9D, 0x8A, 0x18, 0x69,
                          0x8D, 0x60));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1014, cpu->X));
  revoze_lda<0>(cpu, 0x0100);
  for (uint16_t k = 0; k < 4; ++k)
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x1004 + 6 * k), cpu->X));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x101A, cpu->X));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0018);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1000));
  RVZ_RTS(0xE898);
}
RVZ_ROUTINE(Dungeon_PrepSpriteInducedDma, 0x01E7DF, M0X0, M0X1)
