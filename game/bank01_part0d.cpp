// Translated game routines with entries in $01:E800-$01:EFFF: stripe-list
// video addresses, gem tiles, chests, big chests and mini-game chests, and the
// draining's water level and attributes.
#include "runtime/revoze_toolkit.h"

namespace {

// The video word address of tile-map position A + [$06] (kept in `scratch`),
// its bytes exchanged as the stripe list stores it: layer x $1000, bottom half
// $800, right half $400, row and column within the 32 x 32 region.
template <uint8_t Scratch>
int stripe_video_address(CpuState *cpu, RevozeFrame &f, uint16_t entry) {
  RVZ_BLOCK(entry, RVZ_N(0, 0, 0x18, 0x65, 0x85, 0x29, 0x4A, 0x4A, 0x4A, 0x4A, 0xEB, 0x85, 0xA5,
                         0x29, 0x4A, 0x05, 0x85, 0xA5, 0x29, 0x4A, 0x4A, 0x05, 0xEB, 0x60));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, Scratch));
  revoze_and<0>(cpu, 0x0040);
  for (int k = 0; k < 4; ++k) revoze_lsr_a<0>(cpu);
  revoze_xba(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, Scratch));
  revoze_and<0>(cpu, 0x303F);
  revoze_lsr_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, Scratch));
  revoze_and<0>(cpu, 0x0F80);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_xba(cpu);
  RVZ_RTS(uint16_t(entry + 0x23));
}

}  // namespace

// $01:E899 bank_01_E899: stripe address of [$06] + A; the position in $0E.
RVZ_SHARED_BODY(bank_01_E899) {
  return stripe_video_address<0x0E>(cpu, f, 0xE899);
}
RVZ_SHARED_ROUTINE(bank_01_E899, 0x01E899, M0X0, M0X1)

// $01:E8BD Dungeon_DeleteGemTile: the gem's tile at pixel (X = $02, Y = $00)
// and the one below become tile word $190F with its default attribute (which
// also reaches the column to their right through the word stores), two stripe
// records go on the list, bit 4 of $0403 is set and the upload requested. The
// list position moves $18 bytes although the records take $0C: a later writer
// in the same frame lands beyond the terminator (kept as the game does it).
RVZ_SHARED_BODY(Dungeon_DeleteGemTile) {
  RVZ_BLOCK(0xE8BD,
            RVZ_N(1, 1, 0x8B, 0xA9, 0x48, 0xAB, 0xC2) +
                RVZ_N(0, 0, 0xA5, 0x29, 0x0A, 0x0A, 0x0A, 0x85, 0xA5, 0x29, 0x4A, 0x4A, 0x4A, 0x05,
                      0x0A, 0x85, 0xAE, 0xA9, 0x9D, 0x9D, 0xAE, 0x9F, 0x9F, 0x29, 0xAA, 0xBF, 0x29,
                      0x85, 0x85, 0xAD, 0x4A, 0xAA, 0xA5, 0x9F, 0x9F, 0xAE, 0xA9, 0x20));
  revoze_phb(cpu);
  revoze_lda<1>(cpu, 0x00);
  revoze_pha<1>(cpu);
  revoze_plb(cpu);
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<0>(cpu, 0x01F8);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_and<0>(cpu, 0x01F8);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x1000));
  revoze_lda<0>(cpu, 0x190F);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1006, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x100C, cpu->X));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0006));
  revoze_sta<0>(cpu, revoze_ea_long(0x7E2000, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7E2080, cpu->X));
  revoze_and<0>(cpu, 0x03FF);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<0>(cpu, revoze_ea_long(0x7EFE00, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0006));
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2040, cpu->X));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x1000));
  revoze_lda<0>(cpu, 0x0000);
  RVZ_JSR(0xE94A, 0xE916);
  RVZ_BLOCK(0xE919, RVZ_N(0, 0, 0x9D, 0xA9, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1002, cpu->X));
  revoze_lda<0>(cpu, 0x0080);
  RVZ_JSR(0xE94A, 0xE91F);
  RVZ_BLOCK(0xE922, RVZ_N(0, 0, 0x9D, 0xA9, 0x9D, 0x9D, 0xA9, 0x9D, 0x8A, 0x18, 0x69, 0x8D, 0xE2) +
                        RVZ_N(1, 1, 0xA9, 0x0C, 0xA9, 0x8D, 0xAB, 0x6B));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1008, cpu->X));
  revoze_lda<0>(cpu, 0x0100);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1004, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x100A, cpu->X));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x100E, cpu->X));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0018);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1000));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x10);
  revoze_tsb<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0014));
  revoze_plb(cpu);
  RVZ_RTL(0xE949);
}
RVZ_SHARED_ROUTINE(Dungeon_DeleteGemTile, 0x01E8BD, M1X0, M1X1)

// $01:E94A bank_01_E94A: stripe address of [$06] + A; the position in $0C.
RVZ_BODY(bank_01_E94A) {
  return stripe_video_address<0x0C>(cpu, f, 0xE94A);
}
RVZ_ROUTINE(bank_01_E94A, 0x01E94A, M0X0)

namespace {

// The four tile words at DB:$9B52 + Y go to the 2 x 2 block at tile-map
// position X (left column, then right) and to $02, $04, $06, $08.
inline void copy_chest_block(CpuState *cpu) {
  static constexpr uint32_t kTile[4] = {0x7E2000, 0x7E2080, 0x7E2002, 0x7E2082};
  for (uint16_t k = 0; k < 4; ++k) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * k), cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_long(kTile[k], cpu->X));
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, uint8_t(0x02 + 2 * k)));
  }
}

// The tail of the chest stripe block: data words from $02-$08, the control
// words, the terminator and the new list position X + $18.
inline void finish_chest_stripes(CpuState *cpu) {
  for (uint16_t k = 0; k < 4; ++k) {
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, uint8_t(0x02 + 2 * k)));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x1006 + 6 * k), cpu->X));
  }
  revoze_lda<0>(cpu, 0x0100);
  for (uint16_t k = 0; k < 4; ++k)
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x1004 + 6 * k), cpu->X));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x101A, cpu->X));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0018);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1000));
}
constexpr uint32_t kChestStripesTail =
    RVZ_N(0, 0, 0xA5, 0x9D, 0xA5, 0x9D, 0xA5, 0x9D, 0xA5, 0x9D, 0xA9, 0x9D, 0x9D, 0x9D, 0x9D, 0xA9,
          0x9D, 0x8A, 0x18, 0x69, 0x8D);

}  // namespace

// $01:EB66 OpenChestForItem: opens the chest or lock block whose attribute
// ($58 + i) is in A; $63 hands over to the mini-game chest. A lock block needs
// the dungeon's unlock bit and becomes floor; a chest finds its item as the
// (i + 1)-th record of the current room at $01:E96E (a big chest, flagged in
// bit 15, needs the unlock bit and continues in OpenBigChest). Carry set when
// opened: item in $0C, position in $72; the room's save word is refreshed.
RVZ_BODY(OpenChestForItem) {
  RVZ_BLOCK(0xEB66, RVZ_N(1, 1, 0x8B, 0xA2, 0xDA, 0xAB, 0xC9, 0xD0));
  revoze_phb(cpu);
  revoze_ldx<1>(cpu, 0x00);
  revoze_push_index<1>(cpu, cpu->X);
  revoze_plb(cpu);
  revoze_cmp<1>(cpu, 0x63);
  RVZ_BRANCH(!cpu->z, not_mini);
  RVZ_BLOCK(0xEB6F, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0xEDAB, 0xEB6F);
not_mini:
  RVZ_BLOCK(0xEB72, RVZ_N(1, 1, 0xC2) +
                        RVZ_N(0, 0, 0x29, 0x38, 0xE9, 0x85, 0x0A, 0x48, 0xA8, 0x5A, 0xB9, 0x10));
  revoze_rep(cpu, 0x30);
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0058);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_asl_a<0>(cpu);
  revoze_pha<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_push_index<0>(cpu, cpu->Y);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x06E0, cpu->Y));
  RVZ_BRANCH(!cpu->n, chest);
  // A lock block: only with the dungeon's unlock bit.
  RVZ_BLOCK(0xEB86, RVZ_N(0, 0, 0xAE, 0xAF, 0x3D, 0xD0));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x040C));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF366));
  revoze_and<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->X));
  RVZ_BRANCH(!cpu->z, unlocked);
  RVZ_BLOCK(0xEB92, RVZ_N(0, 0, 0xA9, 0x8D, 0xE2) + RVZ_N(1, 1, 0x22));
  revoze_lda<0>(cpu, 0x007A);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1CF0));
  revoze_sep(cpu, 0x30);
  RVZ_JSL(0x0FFDAA, 0xEB9A);
  RVZ_BLOCK(0xEB9E, RVZ_N(1, 1, 0xC2));
  revoze_rep(cpu, 0x30);
fail:
  RVZ_BLOCK(0xEBA0, RVZ_N(0, 0, 0x7A, 0x68, 0xE2) + RVZ_N(1, 1, 0xAB, 0x18, 0x6B));
  revoze_pull_index<0>(cpu, cpu->Y);
  revoze_pla<0>(cpu);
  revoze_sep(cpu, 0x30);
  revoze_plb(cpu);
  revoze_set_c(cpu, false);
  RVZ_RTL(0xEBA6);
unlocked:
  RVZ_BLOCK(0xEBA7, RVZ_N(0, 0, 0xAD, 0x19, 0x8D, 0xA9, 0x8D, 0xB9, 0x29, 0xAA, 0xAC, 0x80));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0402));
  revoze_ora<0>(cpu, revoze_ea_abs_read(cpu, 0x9900, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0402));
  revoze_lda<0>(cpu, 0x1529);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x06E0, cpu->Y));
  revoze_and<0>(cpu, 0x7FFF);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x046A));
  goto copy;
chest:
  RVZ_BLOCK(0xEBC2, RVZ_N(0, 0, 0x29, 0xAA, 0xDA, 0xA5, 0x1A, 0x85, 0xA2, 0x80));
  revoze_and<0>(cpu, 0x7FFF);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_push_index<0>(cpu, cpu->X);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldx<0>(cpu, 0xFFFD);
  goto search;
not_found:
  RVZ_BLOCK(0xEBD1, RVZ_N(0, 0, 0xFA, 0x80));
  revoze_pull_index<0>(cpu, cpu->X);
  goto fail;
search:
  // The (i + 1)-th record of the current room, in table order.
  RVZ_BLOCK(0xEBD4, RVZ_N(0, 0, 0xE8, 0xE8, 0xE8, 0xE0, 0xF0));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_cpx<0>(cpu, 0x01F8);
  RVZ_BRANCH(cpu->z, not_found);
  RVZ_BLOCK(0xEBDC, RVZ_N(0, 0, 0xBF, 0x29, 0xC5, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(0x01E96E, cpu->X));
  revoze_and<0>(cpu, 0x7FFF);
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  RVZ_BRANCH(!cpu->z, search);
  RVZ_BLOCK(0xEBE7, RVZ_N(0, 0, 0xC6, 0xD0));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, search);
  RVZ_BLOCK(0xEBEB, RVZ_N(0, 0, 0xBF, 0x85, 0xBF, 0x10));
  revoze_lda<0>(cpu, revoze_ea_long(0x01E970, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, revoze_ea_long(0x01E96E, cpu->X));
  RVZ_BRANCH(!cpu->n, ordinary);
  // A big chest: only with the dungeon's unlock bit.
  RVZ_BLOCK(0xEBF7, RVZ_N(0, 0, 0xAE, 0xAF, 0x3D, 0xD0));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x040C));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF366));
  revoze_and<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->X));
  RVZ_BRANCH(!cpu->z, big);
  RVZ_BLOCK(0xEC03, RVZ_N(0, 0, 0xFA, 0x7A, 0x68, 0xA9, 0x8D, 0xE2) + RVZ_N(1, 1, 0x22));
  revoze_pull_index<0>(cpu, cpu->X);
  revoze_pull_index<0>(cpu, cpu->Y);
  revoze_pla<0>(cpu);
  revoze_lda<0>(cpu, 0x007A);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1CF0));
  revoze_sep(cpu, 0x30);
  RVZ_JSL(0x0FFDAA, 0xEC0E);
  RVZ_BLOCK(0xEC12, RVZ_N(1, 1, 0xAB, 0x18, 0x6B));
  revoze_plb(cpu);
  revoze_set_c(cpu, false);
  RVZ_RTL(0xEC14);
big:
  RVZ_BLOCK(0xEC15, RVZ_N(0, 0, 0xFA, 0x68, 0x4C));
  revoze_pull_index<0>(cpu, cpu->X);
  revoze_pla<0>(cpu);
  RVZ_JMP(0xED05, 0xEC17);
ordinary:
  RVZ_BLOCK(0xEC1A, RVZ_N(0, 0, 0xFA, 0xAD, 0x19, 0x8D, 0xA0));
  revoze_pull_index<0>(cpu, cpu->X);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0402));
  revoze_ora<0>(cpu, revoze_ea_abs_read(cpu, 0x9900, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0402));
  revoze_ldy<0>(cpu, 0x14A4);
copy:
  RVZ_BLOCK(0xEC27, RVZ_N(0, 0, 0xB9, 0x9F, 0x85, 0xB9, 0x9F, 0x85, 0xB9, 0x9F, 0x85, 0xB9, 0x9F,
                          0x85, 0x7A, 0xA9, 0x85, 0xB9, 0x10));
  copy_chest_block(cpu);
  revoze_pull_index<0>(cpu, cpu->Y);
  revoze_lda<0>(cpu, 0x2727);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x06E0, cpu->Y));
  RVZ_BRANCH(!cpu->n, attr);
  RVZ_BLOCK(0xEC56, RVZ_N(0, 0, 0x64));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x00));  // an opened lock block is floor
attr:
  RVZ_BLOCK(0xEC58, RVZ_N(0, 0, 0x29, 0x4A, 0xAA, 0xA5, 0x9F, 0x9F, 0xAE, 0xA9, 0x20));
  revoze_and<0>(cpu, 0x7FFF);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2040, cpu->X));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x1000));
  revoze_lda<0>(cpu, 0x0000);
  RVZ_JSR(0xEF0F, 0xEC6D);
  RVZ_BLOCK(0xEC70, RVZ_N(0, 0, 0x9D, 0xA9, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1002, cpu->X));
  revoze_lda<0>(cpu, 0x0080);
  RVZ_JSR(0xEF0F, 0xEC76);
  RVZ_BLOCK(0xEC79, RVZ_N(0, 0, 0x9D, 0xA9, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1008, cpu->X));
  revoze_lda<0>(cpu, 0x0002);
  RVZ_JSR(0xEF0F, 0xEC7F);
  RVZ_BLOCK(0xEC82, RVZ_N(0, 0, 0x9D, 0xA9, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x100E, cpu->X));
  revoze_lda<0>(cpu, 0x0082);
  RVZ_JSR(0xEF0F, 0xEC88);
  RVZ_BLOCK(0xEC8B, RVZ_N(0, 0, 0x9D) + kChestStripesTail + RVZ_N(0, 0, 0xE2) +
                        RVZ_N(1, 1, 0xA9, 0x85, 0x22));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1014, cpu->X));
  finish_chest_stripes(cpu);
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x14));
  RVZ_JSL(0x02B929, 0xECC5);
  RVZ_BLOCK(0xECC9, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  RVZ_BRANCH(!cpu->z, sfx_busy);
  RVZ_BLOCK(0xECCE, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x0E);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
sfx_busy:
  RVZ_BLOCK(0xECD3, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0x7A, 0xB9, 0x29, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0x38, 0xAB, 0x6B));
  revoze_rep(cpu, 0x30);
  revoze_pull_index<0>(cpu, cpu->Y);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x06E0, cpu->Y));
  revoze_and<0>(cpu, 0x7FFF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_sep(cpu, 0x30);
  revoze_set_c(cpu, true);
  revoze_plb(cpu);
  RVZ_RTL(0xECE2);
}
RVZ_ROUTINE(OpenChestForItem, 0x01EB66, M1X1)

// $01:ED05 OpenBigChest (entered by OpenChestForItem's jump with X = p, Y = 2i
// and 2i and the caller's data bank on the stack): draws the open big chest
// (4 x 3 tiles), queues its 4 x 4 block on the overlay list, gives its twelve
// tiles attribute $27, saves the room and always queues sound $0E.
RVZ_BODY(OpenBigChest) {
  RVZ_BLOCK(0xED05, RVZ_N(0, 0, 0xAD, 0x19, 0x8D, 0x86, 0xA9, 0x85, 0xA0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0402));
  revoze_ora<0>(cpu, revoze_ea_abs_read(cpu, 0x9900, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0402));
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldy<0>(cpu, 0x14C4);
column:
  RVZ_BLOCK(0xED18, RVZ_N(0, 0, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0xE8, 0xE8, 0x98, 0x18, 0x69,
                          0xA8, 0xC6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_long(0x7E2000, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B54, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_long(0x7E2080, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B56, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_long(0x7E2100, cpu->X));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_set_a<0>(cpu, cpu->Y);  // TYA
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0006);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, column);
  RVZ_BLOCK(0xED39, RVZ_N(0, 0, 0xA5, 0x48, 0x20));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_pha<0>(cpu);  // the item number, while the list length uses $0C
  RVZ_JSR(0xF762, 0xED3C);
  RVZ_BLOCK(0xED3F, RVZ_N(0, 0, 0xA6, 0xA9, 0x9D, 0x68, 0x85, 0x7A, 0xB9, 0x29, 0xAA, 0x1A, 0x1A,
                          0x85, 0x8A, 0x4A, 0xAA, 0xA9, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0xE2) +
                        RVZ_N(1, 1, 0x38, 0xAB, 0x22));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->X));
  revoze_pla<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_pull_index<0>(cpu, cpu->Y);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x06E0, cpu->Y));
  revoze_and<0>(cpu, 0x7FFF);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_inc_a<0>(cpu);
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<0>(cpu, 0x2727);
  static constexpr uint32_t kAttr[6] = {0x7F2000, 0x7F2002, 0x7F2040, 0x7F2042, 0x7F2080, 0x7F2082};
  for (uint32_t at : kAttr) revoze_sta<0>(cpu, revoze_ea_long(at, cpu->X));
  revoze_sep(cpu, 0x30);
  revoze_set_c(cpu, true);
  revoze_plb(cpu);
  RVZ_JSL(0x02B929, 0xED78);
  RVZ_BLOCK(0xED7C, RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x85, 0x8D, 0x38, 0x6B));
  revoze_lda<1>(cpu, 0x0E);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x18));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0B9E));
  revoze_set_c(cpu, true);
  RVZ_RTL(0xED89);
}
RVZ_ROUTINE(OpenBigChest, 0x01ED05, M0X0)

// $01:EDAB OpenMiniGameChest (entered by OpenChestForItem's jump with the
// caller's data bank on the stack): while chests may still be opened ($04C4
// neither 0 nor $FF) opens the $63 $63 block next to the player, draws it open
// two tile rows lower and draws a prize: rooms $xx00 and $xx18 from the 32-byte
// table at $01:EED7, other rooms from the eight at $01:EDA3 (no repeat of the
// last index from 2 up, index 7 once per room). Otherwise shows message $0163
// (none left) or $0162 ($FF) and returns with carry clear.
RVZ_SHARED_BODY(OpenMiniGameChest) {
  RVZ_BLOCK(0xEDAB, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x04C4));
  RVZ_BRANCH(cpu->z, none_left);
  RVZ_BLOCK(0xEDB0, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(!cpu->z, open);
  RVZ_BLOCK(0xEDB4, RVZ_N(1, 1, 0x85, 0xA9, 0x80));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xC8));
  revoze_lda<1>(cpu, 0x62);
  goto message;
none_left:
  RVZ_BLOCK(0xEDBA, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x63);
message:
  // Message $0162 or $0163: the low byte from A, the high byte 1.
  RVZ_BLOCK(0xEDBC, RVZ_N(1, 1, 0x8D, 0xA9, 0x8D, 0x22));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x1CF0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x1CF1));
  RVZ_JSL(0x0FFDAA, 0xEDC4);
  RVZ_BLOCK(0xEDC8, RVZ_N(1, 1, 0xAB, 0x18, 0x6B));
  revoze_plb(cpu);
  revoze_set_c(cpu, false);
  RVZ_RTL(0xEDCA);
open:
  RVZ_BLOCK(0xEDCB, RVZ_N(1, 1, 0xCE, 0xC2) + RVZ_N(0, 0, 0xA5, 0x38, 0xE9, 0x85, 0x29, 0x0A, 0x0A,
                                                    0x0A, 0x85, 0xA5, 0x18, 0x69, 0x85, 0x29, 0x4A,
                                                    0x4A, 0x4A, 0x05, 0xAA, 0xA9, 0xDF, 0xF0));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x04C4));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<0>(cpu, 0x01F8);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0007);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_and<0>(cpu, 0x01F8);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  // The $63 pair at the player's tile, else one tile left, else (untested)
  // one tile right.
  revoze_lda<0>(cpu, 0x6363);
  revoze_cmp<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  RVZ_BRANCH(cpu->z, found);
  RVZ_BLOCK(0xEDFA, RVZ_N(0, 0, 0xCA, 0xDF, 0xF0));
  revoze_dex<0>(cpu);
  revoze_cmp<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  RVZ_BRANCH(cpu->z, found);
  RVZ_BLOCK(0xEE01, RVZ_N(0, 0, 0xE8, 0xE8));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
found:
  RVZ_BLOCK(0xEE03, RVZ_N(0, 0, 0xA9, 0x9F, 0x9F, 0x8A, 0x0A, 0x85, 0x18, 0x69, 0xAA, 0x85, 0xA0,
                          0xB9, 0x9F, 0x85, 0xB9, 0x9F, 0x85, 0xB9, 0x9F, 0x85, 0xB9, 0x9F, 0x85,
                          0xAE, 0xA5, 0x20));
  revoze_lda<0>(cpu, 0x0202);
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2040, cpu->X));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0100);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_ldy<0>(cpu, 0x14A4);
  copy_chest_block(cpu);
  // Y stays $14A4 for the four address calls, which add the word at
  // $06E0 + $14A4 ($1B84) to each position.
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x1000));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_JSR(0xEF0F, 0xEE45);
  RVZ_BLOCK(0xEE48, RVZ_N(0, 0, 0x9D, 0xA5, 0x69, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1002, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_adc<0>(cpu, 0x0080);  // carry is clear after the address call
  RVZ_JSR(0xEF0F, 0xEE50);
  RVZ_BLOCK(0xEE53, RVZ_N(0, 0, 0x9D, 0xA5, 0x69, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1008, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_adc<0>(cpu, 0x0002);  // carry is clear after the address call
  RVZ_JSR(0xEF0F, 0xEE5B);
  RVZ_BLOCK(0xEE5E, RVZ_N(0, 0, 0x9D, 0xA5, 0x69, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x100E, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_adc<0>(cpu, 0x0082);  // carry is clear after the address call
  RVZ_JSR(0xEF0F, 0xEE66);
  RVZ_BLOCK(0xEE69,
            RVZ_N(0, 0, 0x9D) + kChestStripesTail + RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x38, 0x22));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1014, cpu->X));
  finish_chest_stripes(cpu);
  revoze_sep(cpu, 0x30);
  revoze_set_c(cpu, true);
  RVZ_JSL(0x0DBA71, 0xEEA0);
  RVZ_BLOCK(0xEEA4, RVZ_N(1, 1, 0xA4, 0xF0));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  RVZ_BRANCH(cpu->z, room_00);
  RVZ_BLOCK(0xEEA8, RVZ_N(1, 1, 0xC0, 0xF0));
  revoze_cpy<1>(cpu, 0x18);
  RVZ_BRANCH(cpu->z, room_18);
  RVZ_BLOCK(0xEEAC, RVZ_N(1, 1, 0x29, 0xC9, 0x90));
  revoze_and<1>(cpu, 0x07);
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->c, once);
  RVZ_BLOCK(0xEEB2, RVZ_N(1, 1, 0xC5, 0xD0));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0xC8));
  RVZ_BRANCH(!cpu->z, once);
  RVZ_BLOCK(0xEEB6, RVZ_N(1, 1, 0x1A, 0x29));
  revoze_inc_a<1>(cpu);
  revoze_and<1>(cpu, 0x07);
once:
  RVZ_BLOCK(0xEEB9, RVZ_N(1, 1, 0xAA, 0xC9, 0xD0));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);  // TAX
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, pick);
  // Prize 7 once per room: bit 6 of $0403 (set here when it was clear).
  RVZ_BLOCK(0xEEBE, RVZ_N(1, 1, 0xA9, 0x0C, 0xF0));
  revoze_lda<1>(cpu, 0x40);
  revoze_tsb<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  RVZ_BRANCH(cpu->z, pick);
  RVZ_BLOCK(0xEEC5, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x00);
pick:
  RVZ_BLOCK(0xEEC7, RVZ_N(1, 1, 0xBF, 0x80));
  revoze_lda<1>(cpu, revoze_ea_long(0x01EDA3, cpu->X));
  goto store;
room_18:
  RVZ_BLOCK(0xEECD, RVZ_N(1, 1, 0x29, 0x09, 0x80));
  revoze_and<1>(cpu, 0x0F);
  revoze_ora<1>(cpu, 0x10);
  goto sixteen;
room_00:
  RVZ_BLOCK(0xEED3, RVZ_N(1, 1, 0x29, 0x80));
  revoze_and<1>(cpu, 0x0F);
sixteen:
  // Past the 32-byte prize table at $01:EED7.
  RVZ_BLOCK(0xEEF7, RVZ_N(1, 1, 0xAA, 0xBF));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<1>(cpu, revoze_ea_long(0x01EED7, cpu->X));
store:
  RVZ_BLOCK(0xEEFC, RVZ_N(1, 1, 0x86, 0x85, 0x64, 0xA9, 0x85, 0xA9, 0x8D, 0xAB, 0x38, 0x6B));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0xC8));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x14));
  revoze_lda<1>(cpu, 0x0E);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_plb(cpu);
  revoze_set_c(cpu, true);
  RVZ_RTL(0xEF0D);
}
RVZ_SHARED_ROUTINE(OpenMiniGameChest, 0x01EDAB, M1X0, M1X1)

// $01:EF0F RoomTag_BuildChestStripes: the stripe address (bytes exchanged) of
// position A + chest_list[Y]; the position in $0E, its partial address in $0A.
RVZ_BODY(RoomTag_BuildChestStripes) {
  RVZ_BLOCK(0xEF0F, RVZ_N(0, X, 0x18, 0x79, 0x85, 0x29, 0x4A, 0x4A, 0x4A, 0x4A, 0xEB, 0x85, 0xA5,
                          0x29, 0x4A, 0x05, 0x85, 0xA5, 0x29, 0x4A, 0x4A, 0x05, 0xEB, 0x60));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x06E0, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<0>(cpu, 0x0040);
  for (int k = 0; k < 4; ++k) revoze_lsr_a<0>(cpu);
  revoze_xba(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<0>(cpu, 0x303F);
  revoze_lsr_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<0>(cpu, 0x0F80);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_xba(cpu);
  RVZ_RTS(0xEF33);
}
RVZ_ROUTINE(RoomTag_BuildChestStripes, 0x01EF0F, M0X0, M0X1)

// $01:EF54 bank_01_EF54: one frame of the draining's water level. Every
// eighth frame the level ($0684, with $0686) moves by the word at $01:EF34 +
// ($0424 AND $0C) / 2 until it equals $0688, when the frame ends in the
// drained attributes instead; other frames count $0424 and rebuild the water
// window. The 16-bit index entry takes the accumulator's hidden high byte
// into the table index.
RVZ_BODY(bank_01_EF54) {
  RVZ_BLOCK(0xEF54, RVZ_N(1, X, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0424));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, step);
  RVZ_BLOCK(0xEF5B, RVZ_N(1, X, 0xAD, 0x29, 0x4A, 0xAA, 0xC2) + RVZ_N(0, X, 0xAD, 0xCD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0424));
  revoze_and<1>(cpu, 0x0C);
  revoze_lsr_a<1>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);  // TAX
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0684));
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x0688));
  RVZ_BRANCH(!cpu->z, add);
  RVZ_BLOCK(0xEF6C, RVZ_N(0, X, 0x4C));
  RVZ_JMP(0xEF93, 0xEF6C);
add:
  RVZ_BLOCK(0xEF6F, RVZ_N(0, X, 0x18, 0xAD, 0x7F, 0x8D, 0x18, 0xAD, 0x7F, 0x8D));
  revoze_set_c(cpu, false);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0684));
  revoze_adc<0>(cpu, revoze_ea_long(0x01EF34, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0684));
  revoze_set_c(cpu, false);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0686));
  revoze_adc<0>(cpu, revoze_ea_long(0x01EF34, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0686));
step:
  RVZ_BLOCK(0xEF85, RVZ_N(M, X, 0xE2) + RVZ_N(1, 1, 0xEE, 0x22));
  revoze_sep(cpu, 0x30);
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0424));
  RVZ_JSL(0x00F649, 0xEF8A);
  RVZ_BLOCK(0xEF8E, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xEF8E);
}
RVZ_ROUTINE(bank_01_EF54, 0x01EF54, M1X0, M1X1)

// $01:EF93 Dungeon_SetAttrForActivatedWaterOff: colour math and layers for
// the drained room, attribute $1D on the two middle tiles of rows 1 and 2 of
// each block of the two position lists (lengths $0442 and $04AE), a palette
// upload and the next step.
RVZ_SHARED_BODY(Dungeon_SetAttrForActivatedWaterOff) {
  RVZ_BLOCK(0xEF93, RVZ_N(1, 1, 0xE2, 0xA9, 0x85, 0xA9, 0x85, 0x9C, 0x64, 0x64, 0x9C, 0xC2) +
                        RVZ_N(0, 0, 0x64, 0xAD, 0xF0));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x99));
  revoze_lda<1>(cpu, 0x32);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9A));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x212D));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x96));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  revoze_rep(cpu, 0x30);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x1E));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0442));
  RVZ_BRANCH(cpu->z, second);
  RVZ_BLOCK(0xEFB0, RVZ_N(0, 0, 0xA0));
  revoze_ldy<0>(cpu, 0x0000);
first:
  RVZ_BLOCK(0xEFB3, RVZ_N(0, 0, 0xBE, 0xA9, 0x9F, 0x9F, 0xC8, 0xC8, 0xCC, 0xD0));
  revoze_ldx<0>(cpu, revoze_ea_abs_read(cpu, 0x06B8, cpu->Y));
  revoze_lda<0>(cpu, 0x1D1D);
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2041, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2081, cpu->X));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_cpy<0>(cpu, revoze_ea_abs(cpu, 0x0442));
  RVZ_BRANCH(!cpu->z, first);
second:
  RVZ_BLOCK(0xEFC8, RVZ_N(0, 0, 0xAD, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x04AE));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xEFCD, RVZ_N(0, 0, 0xA0));
  revoze_ldy<0>(cpu, 0x0000);
list2:
  RVZ_BLOCK(0xEFD0, RVZ_N(0, 0, 0xBE, 0xA9, 0x9F, 0x9F, 0xC8, 0xC8, 0xCC, 0xD0));
  revoze_ldx<0>(cpu, revoze_ea_abs_read(cpu, 0x06EC, cpu->Y));
  revoze_lda<0>(cpu, 0x1D1D);
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2041, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2081, cpu->X));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_cpy<0>(cpu, revoze_ea_abs(cpu, 0x04AE));
  RVZ_BRANCH(!cpu->z, list2);
done:
  RVZ_BLOCK(0xEFE5, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xE6, 0xE6, 0x6B));
  revoze_sep(cpu, 0x30);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTL(0xEFEB);
}
RVZ_SHARED_ROUTINE(Dungeon_SetAttrForActivatedWaterOff, 0x01EF93, M0X0, M0X1, M1X0, M1X1)

// $01:EFEC bank_01_EFEC: every word of the second layer's tile map becomes the
// tile word at DB:$9B52 + $01E0; the quadrant upload restarts at 0.
RVZ_SHARED_BODY(bank_01_EFEC) {
  RVZ_BLOCK(0xEFEC, RVZ_N(0, 0, 0xC2, 0xA2, 0xA0, 0xB9));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, 0x0000);
  revoze_ldy<0>(cpu, 0x01E0);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->Y));
fill:
  RVZ_BLOCK(0xEFF7, RVZ_N(0, 0, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F,
                          0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0xE8, 0xE8, 0xE0, 0xD0));
  for (uint32_t k = 0; k < 16; ++k)
    revoze_sta<0>(cpu, revoze_ea_long(0x7E4000 + 0x200 * k, cpu->X));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_cpx<0>(cpu, 0x0200);
  RVZ_BRANCH(!cpu->z, fill);
  RVZ_BLOCK(0xF03E, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x9C, 0xE6, 0x6B));
  revoze_sep(cpu, 0x30);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x045C));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTL(0xF045);
}
RVZ_SHARED_ROUTINE(bank_01_EFEC, 0x01EFEC, M0X0, M0X1, M1X0, M1X1)
