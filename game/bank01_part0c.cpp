// Translated game routines with entries in $01:E000-$01:E7FF: the hidden item
// or replacement tiles under a lifted or struck tile object, and common 16x16
// floor blocks placed by sprites and garnish (tile map, attributes and the
// stripe upload list).
#include "runtime/revoze_toolkit.h"

// $01:E6B2 RevealPotItem: looks up position A in the room's secret list
// (3-byte entries from the word at $01:DB69 + room x 2, bank $01, ended by
// $FFFF; bit 15 of an entry's position ignored). An item code below $80 goes
// to $0B9C (once per entry: the room's taken bits at $7E:F580 + room x 2,
// bit n mod 17 for entry n, never for code 8); $88 gives slot $042C fixed
// replacement tiles; other codes from $80 give the four slots of the struck
// object's group (attribute at $7F:2000 + $06) the blocks at $00:9B52 +
// $05BA.. with sound $1B.
RVZ_BODY(RevealPotItem) {
  RVZ_BLOCK(0xE6B2, RVZ_N(0, 0, 0x85, 0xAD, 0x29, 0x8D, 0xA5, 0x0A, 0xAA, 0xBF, 0x85, 0xA9, 0x85,
                          0xA0, 0xA2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0B9C));
  revoze_and<0>(cpu, 0xFF00);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0B9C));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x01DB69, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<0>(cpu, 0xFFFD);
  revoze_ldx<0>(cpu, 0xFFFF);
  // A list without its $FFFF end would be walked round the bank for ever: the
  // search ends unfound once it has covered the bank (21,846 entries).
  for (uint32_t entries = 0;; entries++) {
    RVZ_BLOCK(0xE6D2, RVZ_N(0, 0, 0xC8, 0xC8, 0xC8, 0xB7, 0xC9, 0xF0));
    revoze_iny<0>(cpu);
    revoze_iny<0>(cpu);
    revoze_iny<0>(cpu);
    revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
    revoze_cmp<0>(cpu, 0xFFFF);
    if (cpu->z || entries > 0x5555) {
      revoze_branch_taken(cpu);
      goto done;
    }
    RVZ_BLOCK(0xE6DC, RVZ_N(0, 0, 0xE8, 0x29, 0xC5, 0xD0));
    revoze_inx<0>(cpu);
    revoze_and<0>(cpu, 0x7FFF);
    revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x04));
    if (cpu->z) break;
    revoze_branch_taken(cpu);
  }
  RVZ_BLOCK(0xE6E4, RVZ_N(0, 0, 0xC8, 0xC8, 0xB7, 0x29, 0xF0));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xE6ED, RVZ_N(0, 0, 0xC9, 0xB0));
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(cpu->c, tiles);
  RVZ_BLOCK(0xE6F2, RVZ_N(0, 0, 0x85, 0xC9, 0xF0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_cmp<0>(cpu, 0x0008);
  RVZ_BRANCH(cpu->z, code);
  // The entry's taken bit: a 17-bit rotation of $00 through the carry,
  // entry number + 1 times.
  RVZ_BLOCK(0xE6F9, RVZ_N(0, 0, 0x9B, 0xA5, 0x0A, 0xAA, 0x64, 0x38));
  revoze_set_index<0>(cpu, cpu->Y, cpu->X);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, true);
  for (;;) {
    RVZ_BLOCK(0xE701, RVZ_N(0, 0, 0x26, 0x88, 0x10));
    revoze_rol<0>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_dey<0>(cpu);
    if (cpu->n) break;
    revoze_branch_taken(cpu);
  }
  RVZ_BLOCK(0xE706, RVZ_N(0, 0, 0xBF, 0x25, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF580, cpu->X));
  revoze_and<0>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xE70E, RVZ_N(0, 0, 0xBF, 0x05, 0x9F, 0xA5));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF580, cpu->X));
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EF580, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
code:
  RVZ_BLOCK(0xE71A, RVZ_N(0, 0, 0x0D, 0x8D));
  revoze_ora<0>(cpu, revoze_ea_abs(cpu, 0x0B9C));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0B9C));
done:
  RVZ_BLOCK(0xE720, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xE720);
tiles:
  RVZ_BLOCK(0xE721, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0088);
  RVZ_BRANCH(!cpu->z, group);
  RVZ_BLOCK(0xE726, RVZ_N(0, 0, 0xAC, 0xA9, 0x99, 0xA9, 0x99, 0xA9, 0x99, 0xA9, 0x99, 0x60));
  {
    constexpr uint16_t kFixed[4] = {0x0D0B, 0x0D1B, 0x4D0B, 0x4D1B};
    revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x042C));
    for (uint16_t k = 0; k < 4; k++) {
      revoze_lda<0>(cpu, kFixed[k]);
      revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x0560 + 0x20 * k), cpu->Y));
    }
  }
  RVZ_RTS(0xE741);
group:
  RVZ_BLOCK(0xE742, RVZ_N(0, 0, 0xA6, 0xBF, 0x29, 0x0A, 0xA8, 0xB9, 0x29, 0x0A, 0x85, 0x98, 0x38,
                          0xE5, 0x8D, 0xA8, 0xA9, 0x85, 0xE2) +
                        RVZ_N(1, 0, 0xA9, 0x8D, 0xC2) + RVZ_N(0, 0, 0xA2));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_and<0>(cpu, 0x000F);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0500, cpu->Y));
  revoze_and<0>(cpu, 0x000F);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x1B);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_rep(cpu, 0x20);
  revoze_ldx<0>(cpu, 0x05BA);
  for (;;) {
    RVZ_BLOCK(0xE76F, RVZ_N(0, 0, 0xBF, 0x99, 0xBF, 0x99, 0xBF, 0x99, 0xBF, 0x99, 0x8A, 0x18, 0x69,
                            0xAA, 0xC8, 0xC8, 0xC6, 0xD0));
    for (uint16_t k = 0; k < 4; k++) {
      revoze_lda<0>(cpu, revoze_ea_long(0x009B52 + 2 * k, cpu->X));
      revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x0560 + 0x20 * k), cpu->Y));
    }
    revoze_set_a<0>(cpu, cpu->X);
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, 0x0008);
    revoze_set_index<0>(cpu, cpu->X, cpu->A);
    revoze_iny<0>(cpu);
    revoze_iny<0>(cpu);
    revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x00));
    if (cpu->z) break;
    revoze_branch_taken(cpu);
  }
  RVZ_BLOCK(0xE797, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xE797);
}
RVZ_ROUTINE(RevealPotItem, 0x01E6B2, M0X0)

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
