// Translated game routines with entries in $0D:A800-$0D:AFFF: the helpers the
// player's sprite composition calls: the highest set bit of a byte, the weapon
// and equipment graphics offsets of the pose, the sword sparkle, the unused
// weapon group, the dungeon fall shadow, the foot object and the ninth X bit of
// an object placed beside the player. All run with DB = $0D and D = 0.
#include "runtime/revoze_toolkit.h"

// $0D:AAC3 FindMostSignificantBit: X = the number of the highest set bit of A
// (7..0; $FF with the carry clear when none). The 8-bit body scans bits 7-0,
// the 16-bit one bits 15-8, eight shifts at most.
RVZ_BODY(FindMostSignificantBit) {
  RVZ_BLOCK(0xAAC3, RVZ_N(M, X, 0xA2));
  revoze_ldx<X>(cpu, 0x07);
shift:
  RVZ_BLOCK(0xAAC5, RVZ_N(M, X, 0x0A, 0xB0));
  revoze_asl_a<M>(cpu);
  RVZ_BRANCH(cpu->c, done);
  RVZ_BLOCK(0xAAC8, RVZ_N(M, X, 0xCA, 0x10));
  revoze_dex<X>(cpu);
  RVZ_BRANCH(!cpu->n, shift);
done:
  RVZ_BLOCK(0xAACB, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xAACB);
}
RVZ_ROUTINE(FindMostSignificantBit, 0x0DAAC3, M0X1, M1X1)

// $0D:AB6E RuzaOam_SetWeaponVRAMOffsets: the pose's weapon frame e ($FF: no
// weapon, carry set) into $06, its extension bits into $0C and its graphics
// offset into $0A and $0107 (frames 29 and up: $0109, from the alternate table
// while bit 0 or 2 of $0301 is set).
RVZ_SHARED_BODY(RuzaOam_SetWeaponVRAMOffsets) {
  RVZ_BLOCK(0xAB6E, RVZ_N(0, 0, 0xC2, 0xA4, 0xB9, 0x29, 0xC9, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x8AF1, cpu->Y));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, none);
  RVZ_BLOCK(0xAB7D, RVZ_N(0, 0, 0x85, 0xAA, 0xBD, 0x29, 0x85, 0x8A, 0xBC, 0xC9, 0xB0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xAB22, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_ldy<0>(cpu, revoze_ea_abs_read(cpu, 0xAACC, cpu->X));
  revoze_cmp<0>(cpu, 0x001D);
  RVZ_BRANCH(cpu->c, upper);
  RVZ_BLOCK(0xAB91, RVZ_N(0, 0, 0x98, 0x29, 0x85, 0xAD, 0x29, 0x05, 0x8D, 0x18, 0x60));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0107));
  revoze_and<0>(cpu, 0xFF00);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0107));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xABA3);
upper:
  RVZ_BLOCK(0xABA4, RVZ_N(0, 0, 0xAD, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_and<0>(cpu, 0x0005);
  RVZ_BRANCH(cpu->z, keep);
  RVZ_BLOCK(0xABAC, RVZ_N(0, 0, 0x8A, 0x38, 0xE9, 0xAA, 0xBC));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x001D);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_ldy<0>(cpu, revoze_ea_abs_read(cpu, 0xAB18, cpu->X));
keep:
  RVZ_BLOCK(0xABB5, RVZ_N(0, 0, 0x98, 0x29, 0x85, 0xAD, 0x29, 0x05, 0x8D, 0x18, 0x60));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0109));
  revoze_and<0>(cpu, 0xFF00);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0109));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xABC7);
none:
  RVZ_BLOCK(0xABC8, RVZ_N(0, 0, 0x38, 0x60));
  revoze_set_c(cpu, true);
  RVZ_RTS(0xABC9);
}
RVZ_SHARED_ROUTINE(RuzaOam_SetWeaponVRAMOffsets, 0x0DAB6E, M0X0, M0X1, M1X0, M1X1)

// $0D:ABE6 RuzaOam_SetEquipmentVRAMOffsets: the pose's equipment frame ($FF:
// none, carry set) into $06 and its graphics offset into $0A and $0108 (frames 8
// and up: $0109, from the alternate table while bit 0 or 2 of $0301 is set);
// $0C = 2 (large) unless an upper offset has low bits.
RVZ_SHARED_BODY(RuzaOam_SetEquipmentVRAMOffsets) {
  RVZ_BLOCK(0xABE6, RVZ_N(0, 0, 0xC2, 0x64, 0xA4, 0xB9, 0x29, 0xC9, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x8CF0, cpu->Y));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, none);
  RVZ_BLOCK(0xABF7, RVZ_N(0, 0, 0x85, 0xAA, 0xBC, 0x29, 0xD0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_ldy<0>(cpu, revoze_ea_abs_read(cpu, 0xABCA, cpu->X));
  revoze_and<0>(cpu, 0x00F8);
  RVZ_BRANCH(!cpu->z, upper);
  RVZ_BLOCK(0xAC02, RVZ_N(0, 0, 0x98, 0x29, 0x85, 0xAD, 0x29, 0x05, 0x8D, 0x80));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0108));
  revoze_and<0>(cpu, 0xFF00);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0108));
  goto large;
upper:
  RVZ_BLOCK(0xAC15, RVZ_N(0, 0, 0xAD, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_and<0>(cpu, 0x0005);
  RVZ_BRANCH(cpu->z, keep);
  RVZ_BLOCK(0xAC1D, RVZ_N(0, 0, 0x8A, 0x38, 0xE9, 0xAA, 0xBC));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0008);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_ldy<0>(cpu, revoze_ea_abs_read(cpu, 0xABDC, cpu->X));
keep:
  RVZ_BLOCK(0xAC26, RVZ_N(0, 0, 0x98, 0x29, 0x85, 0xAD, 0x29, 0x05, 0x8D, 0x29, 0xD0));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0109));
  revoze_and<0>(cpu, 0xFF00);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0109));
  revoze_and<0>(cpu, 0x0007);
  RVZ_BRANCH(!cpu->z, done);
large:
  RVZ_BLOCK(0xAC3C, RVZ_N(0, 0, 0xA9, 0x85));
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
done:
  RVZ_BLOCK(0xAC41, RVZ_N(0, 0, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xAC42);
none:
  RVZ_BLOCK(0xAC43, RVZ_N(0, 0, 0x38, 0x60));
  revoze_set_c(cpu, true);
  RVZ_RTS(0xAC44);
}
RVZ_SHARED_ROUTINE(RuzaOam_SetEquipmentVRAMOffsets, 0x0DABE6, M0X0, M0X1, M1X0, M1X1)

// $0D:ACD5 RuzaOam_CalculateSwordSparklePosition: while the player stands
// (word $5D = 0) holding a charged sword (level 2-$FE, bit 7 of $3A, step $3C
// below 9), writes the sparkle entry of the facing and step at buffer offset X
// and advances X by 4; keeps Y and the word $0A, clears the word $0E.
RVZ_BODY(RuzaOam_CalculateSwordSparklePosition) {
  RVZ_BLOCK(0xACD5, RVZ_N(0, X, 0xA5, 0x48, 0x5A, 0xA5, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_pha<0>(cpu);
  revoze_push_index<X>(cpu, cpu->Y);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_BRANCH(!cpu->z, fail);
  RVZ_BLOCK(0xACDD, RVZ_N(0, X, 0xAF, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF359));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, fail);
  RVZ_BLOCK(0xACE4, RVZ_N(0, X, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, fail);
  RVZ_BLOCK(0xACE9, RVZ_N(0, X, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0001);
  RVZ_BRANCH(cpu->z, fail);
  RVZ_BLOCK(0xACEE, RVZ_N(0, X, 0xA5, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<0>(cpu, 0x0080);
  RVZ_BRANCH(cpu->z, fail);
  RVZ_BLOCK(0xACF5, RVZ_N(0, X, 0xA5, 0x29, 0xC9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0009);
  RVZ_BRANCH(!cpu->c, go);
fail:
  RVZ_BLOCK(0xAD01, RVZ_N(0, X, 0x4C));
  goto exit;
go:
  // o = (9r) x 2 + 2s: the word offset of facing row r and step s.
  RVZ_BLOCK(0xAD04, RVZ_N(0, X, 0x0A, 0x85, 0xA5, 0x29, 0x4A, 0x85, 0x0A, 0x0A, 0x0A, 0x18, 0x65,
                          0x0A, 0x18, 0x65, 0xA8, 0xB9, 0xC9, 0xF0));
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_and<0>(cpu, 0x00FF);
  revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_asl_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xAC45, cpu->Y));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(cpu->z, exit);
  RVZ_BLOCK(0xAD22, RVZ_N(0, X, 0x29, 0x05, 0x9D, 0xAD, 0xD0));
  revoze_and<0>(cpu, 0xCFFF);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x64));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0802, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0346));
  RVZ_BRANCH(!cpu->z, place);
  // Without the palette bits the sparkle takes palette 3.
  RVZ_BLOCK(0xAD2F, RVZ_N(0, X, 0xBD, 0x29, 0x09, 0x9D));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0802, cpu->X));
  revoze_and<0>(cpu, 0xF1FF);
  revoze_ora<0>(cpu, 0x0600);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0802, cpu->X));
place:
  RVZ_BLOCK(0xAD3B,
            RVZ_N(0, X, 0x98, 0x4A, 0xA8, 0xE2) + RVZ_N(1, X, 0xB9, 0x18, 0x65, 0x85, 0xB9, 0x18,
                                                        0x65, 0x85, 0xB9, 0x85, 0xB9, 0x85, 0x20));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xAC8D, cpu->Y));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xACB1, cpu->Y));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xAC8D, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x44));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xACB1, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x45));
  RVZ_JSR(0xAFC0, 0xAD5A);
  // The ninth X bit (small size) into the sparkle's extension byte; the
  // next entry's byte becomes 0.
  RVZ_BLOCK(0xAD5D, RVZ_N(0, X, 0xC2, 0xA5, 0x9D, 0xE8, 0xE8, 0xE8, 0xE8, 0xDA, 0x8A, 0x38, 0xE9,
                          0x4A, 0x4A, 0xAA, 0xA9, 0x0D, 0x9D, 0xFA));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0800, cpu->X));
  for (int i = 0; i < 4; i++) revoze_inx<X>(cpu);
  revoze_push_index<X>(cpu, cpu->X);
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0004);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, 0x0000);
  revoze_ora<0>(cpu, revoze_ea_abs(cpu, 0x03FA));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0A20, cpu->X));
  revoze_pull_index<X>(cpu, cpu->X);
exit:
  RVZ_BLOCK(0xAD7B, RVZ_N(0, X, 0x64, 0x7A, 0x68, 0x85, 0x60));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_pull_index<X>(cpu, cpu->Y);
  revoze_pla<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_RTS(0xAD81);
}
RVZ_ROUTINE(RuzaOam_CalculateSwordSparklePosition, 0x0DACD5, M0X0, M0X1)

// $0D:ADB6 RuzaOam_UnusedWeaponSettings: up to four small entries of the weapon
// group chosen by the highest set bit of A / 4 plus $030E, placed from the
// weapon's slot; $0109 = $42.
RVZ_SHARED_BODY(RuzaOam_UnusedWeaponSettings) {
  RVZ_BLOCK(0xADB6, RVZ_N(1, 1, 0xE2, 0x4A, 0x4A, 0x20));
  revoze_sep(cpu, 0x30);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  RVZ_JSR(0xAAC3, 0xADBA);
  RVZ_BLOCK(0xADBD, RVZ_N(1, 1, 0xBD, 0x18, 0x6D, 0x0A, 0x0A, 0x85, 0x64, 0xA9, 0x8D, 0xC2) +
                        RVZ_N(0, 0, 0xA6, 0xBD, 0x85, 0xA5, 0x29, 0xA8, 0xB1, 0x29, 0x18, 0x6D,
                              0xAA, 0xA4, 0x64));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xADB4, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs(cpu, 0x030E));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_lda<1>(cpu, 0x42);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0109));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xA110, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_y_read(cpu, 0x74));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0352));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x06));
pass:
  RVZ_BLOCK(0xADEC, RVZ_N(1, 0, 0xE2, 0xA5, 0x18, 0x79, 0x85, 0xA5, 0x18, 0x79, 0x85, 0x5A, 0xB9,
                          0xC9, 0xF0));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0xAD94, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0xADA4, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_push_index<0>(cpu, cpu->Y);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xAD84, cpu->Y));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(cpu->z, next);
  RVZ_BLOCK(0xAE06, RVZ_N(0, 0, 0xC2, 0x29, 0xA8, 0xB9, 0x29, 0x05, 0x9D, 0xA5, 0x9D, 0xDA, 0x8A,
                          0x4A, 0x4A, 0xAA, 0xE2) +
                        RVZ_N(1, 0, 0x9E, 0xFA, 0xE8, 0xE8, 0xE8, 0xE8));
  revoze_rep(cpu, 0x20);
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xAD82, cpu->Y));
  revoze_and<0>(cpu, 0xCFFF);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x64));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0802, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0800, cpu->X));
  revoze_push_index<0>(cpu, cpu->X);
  revoze_set_a<0>(cpu, cpu->X);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_sep(cpu, 0x20);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0A20, cpu->X));
  revoze_pull_index<0>(cpu, cpu->X);
  for (int i = 0; i < 4; i++) revoze_inx<0>(cpu);
next:
  RVZ_BLOCK(0xAE2B, RVZ_N(1, 0, 0x7A, 0xC8, 0xE6, 0xA5, 0xC9, 0xD0));
  revoze_pull_index<0>(cpu, cpu->Y);
  revoze_iny<0>(cpu);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, pass);
  RVZ_BLOCK(0xAE35, RVZ_N(0, 0, 0xC2, 0x60));
  revoze_rep(cpu, 0x30);
  RVZ_RTS(0xAE37);
}
RVZ_SHARED_ROUTINE(RuzaOam_UnusedWeaponSettings, 0x0DADB6, M0X0, M0X1, M1X0, M1X1)

// $0D:AE3B RuzaOam_DrawDungeonFallShadow: two small tiles at the landing point
// of a fall into the room below; the distance to the landing point ($51 - $0C
// - $20) picks one of three shapes. A tile word of $FFFF is left undrawn.
RVZ_BODY(RuzaOam_DrawDungeonFallShadow) {
  RVZ_BLOCK(0xAE3B, RVZ_N(1, 1, 0xA5, 0x38, 0xE9, 0x38, 0xE5, 0xA2, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x51));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x0C);
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_ldx<1>(cpu, 0x00);
  revoze_cmp<1>(cpu, 0xF0);
  RVZ_BRANCH(cpu->c, shape);
  RVZ_BLOCK(0xAE49, RVZ_N(1, 1, 0xC9, 0x90));
  revoze_cmp<1>(cpu, 0x30);
  RVZ_BRANCH(!cpu->c, shape);
  RVZ_BLOCK(0xAE4D, RVZ_N(1, 1, 0xE8, 0xC9, 0x90));
  revoze_inx<1>(cpu);
  revoze_cmp<1>(cpu, 0x60);
  RVZ_BRANCH(!cpu->c, shape);
  RVZ_BLOCK(0xAE52, RVZ_N(1, 1, 0xE8));
  revoze_inx<1>(cpu);
shape:
  RVZ_BLOCK(0xAE53, RVZ_N(1, 1, 0xBD, 0x85, 0xA5, 0x38, 0xE9, 0x38, 0xE5, 0x18, 0x69, 0x85, 0xA5,
                          0x18, 0x65, 0x85, 0x64, 0xC2) +
                        RVZ_N(0, 0, 0x8A, 0x0A, 0x0A, 0x48, 0xA6, 0xBD, 0x85, 0xA5, 0x29, 0xA8,
                              0xB1, 0x29, 0x18, 0x6D, 0xAA, 0x7A));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xAE38, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x51));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x0C);
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x1D);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_rep(cpu, 0x30);
  // The tile offset 4k waits on the stack while X and Y find the slot.
  revoze_set_a<0>(cpu, cpu->X);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_pha<0>(cpu);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xA11C, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_y_read(cpu, 0x74));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0352));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_pull_index<0>(cpu, cpu->Y);
tile:
  RVZ_BLOCK(0xAE8C, RVZ_N(0, 0, 0xC2, 0xB9, 0xC9, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x85CF, cpu->Y));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(cpu->z, clear);
  RVZ_BLOCK(0xAE96, RVZ_N(0, 0, 0x29, 0x0D, 0x9D, 0xA5, 0x9D));
  revoze_and<0>(cpu, 0xCFFF);
  revoze_ora<0>(cpu, revoze_ea_abs(cpu, 0x035D));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0802, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0800, cpu->X));
clear:
  RVZ_BLOCK(0xAEA4, RVZ_N(0, 0, 0xDA, 0x8A, 0x4A, 0x4A, 0xAA, 0xE2) +
                        RVZ_N(1, 0, 0x9E, 0xFA, 0xA5, 0x18, 0x69, 0x85, 0xC8, 0xC8, 0xE8, 0xE8,
                              0xE8, 0xE8, 0xE6, 0xA5, 0xC9, 0xD0));
  revoze_push_index<0>(cpu, cpu->X);
  revoze_set_a<0>(cpu, cpu->X);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_sep(cpu, 0x20);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0A20, cpu->X));
  revoze_pull_index<0>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  for (int i = 0; i < 4; i++) revoze_inx<0>(cpu);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, tile);
  RVZ_BLOCK(0xAEC4, RVZ_N(1, 0, 0xE2, 0x60));
  revoze_sep(cpu, 0x10);
  RVZ_RTS(0xAEC6);
}
RVZ_ROUTINE(RuzaOam_DrawDungeonFallShadow, 0x0DAE3B, M1X1)

// $0D:AED1 RuzaOam_DrawFootObject: the two small tiles at the player's feet for
// ground kind $0351: kind 2 shows the frame of the animation step $2E, every
// other kind its own three frames of nine calls each ($0355, $0356).
RVZ_BODY(RuzaOam_DrawFootObject) {
  RVZ_BLOCK(0xAED1, RVZ_N(1, 1, 0xAD, 0x1A, 0x29, 0x8D, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0356));
  revoze_inc_a<1>(cpu);
  revoze_and<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0356));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->c, placed);
  RVZ_BLOCK(0xAEDE, RVZ_N(1, 1, 0x9C, 0xAD, 0x1A, 0x29, 0x8D, 0xC9, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0356));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0355));
  revoze_inc_a<1>(cpu);
  revoze_and<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0355));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, placed);
  RVZ_BLOCK(0xAEEE, RVZ_N(1, 1, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0355));
placed:
  // Placement row: facing / 2 plus the shield level's first row.
  RVZ_BLOCK(0xAEF1, RVZ_N(1, 1, 0xAF, 0xAA, 0xAD, 0x4A, 0x18, 0x7D, 0xAA, 0xA5, 0x18, 0x7D, 0x85,
                          0xA5, 0x18, 0x7D, 0x85, 0xAD, 0x0A, 0x0A, 0x85, 0xA6, 0xBD, 0x85, 0xBD,
                          0x85, 0xA4, 0xB1, 0x48, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF35A));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0323));
  revoze_lsr_a<1>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0xAECD, cpu->X));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x98DB, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x98E7, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0355));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x8D));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xA11C, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xA11D, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x75));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_y_read(cpu, 0x74));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, own_frames);
  // Kind 2: the frame of the animation step (one step of 3 folded back).
  RVZ_BLOCK(0xAF2E, RVZ_N(1, 1, 0xA5, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->c, step_frame);
  RVZ_BLOCK(0xAF34, RVZ_N(1, 1, 0x38, 0xE9));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x03);
step_frame:
  RVZ_BLOCK(0xAF37, RVZ_N(1, 1, 0x0A, 0x0A, 0x85, 0x18, 0x69, 0x80));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x8D));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x20);
  goto draw;
own_frames:
  RVZ_BLOCK(0xAF40, RVZ_N(1, 1, 0xA5, 0x18, 0x69));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8D));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x14);
draw:
  RVZ_BLOCK(0xAF45, RVZ_N(1, 1, 0xA8, 0x68, 0xC2) +
                        RVZ_N(0, 0, 0x29, 0x18, 0x6D, 0xAA, 0xB9, 0x29, 0x0D, 0x9D, 0xB9, 0x0D,
                              0x9D, 0xA5, 0x9D, 0x9D, 0xE2) +
                        RVZ_N(1, 0, 0x18, 0x69, 0x9D, 0xC2) +
                        RVZ_N(0, 0, 0x8A, 0x4A, 0x4A, 0xAA, 0x9E, 0xE2, 0x60));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_pla<1>(cpu);
  revoze_rep(cpu, 0x30);
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0352));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  // The first tile loses its priority bits before the mask, the second keeps them.
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x85CF, cpu->Y));
  revoze_and<0>(cpu, 0xCFFF);
  revoze_ora<0>(cpu, revoze_ea_abs(cpu, 0x035D));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0802, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x85D1, cpu->Y));
  revoze_ora<0>(cpu, revoze_ea_abs(cpu, 0x035D));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0806, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0800, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0804, cpu->X));
  revoze_sep(cpu, 0x20);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0804, cpu->X));
  revoze_rep(cpu, 0x20);
  revoze_set_a<0>(cpu, cpu->X);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0A20, cpu->X));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xAF81);
}
RVZ_ROUTINE(RuzaOam_DrawFootObject, 0x0DAED1, M1X1)

// $0D:AFC0 RuzaOam_CalculateXOffsetRelativeRuza: $03FA = bit 8 of the screen X
// of an object the signed offset in A's low byte to the right of the player
// (offset + $22 - $E2); returns with an 8-bit accumulator.
RVZ_SHARED_BODY(RuzaOam_CalculateXOffsetRelativeRuza) {
  RVZ_BLOCK(0xAFC0, RVZ_N(0, 1, 0xC2, 0x29, 0xC9, 0x90));
  revoze_rep(cpu, 0x20);
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->c, add);
  RVZ_BLOCK(0xAFCA, RVZ_N(0, 1, 0x09));
  revoze_ora<0>(cpu, 0xFF00);
add:
  RVZ_BLOCK(0xAFCD, RVZ_N(0, 1, 0x18, 0x65, 0x38, 0xE5, 0xEB, 0x29, 0x8D, 0xE2, 0x60));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_xba(cpu);
  revoze_and<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x03FA));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0xAFDC);
}
RVZ_SHARED_ROUTINE(RuzaOam_CalculateXOffsetRelativeRuza, 0x0DAFC0, M0X0, M0X1, M1X0, M1X1)
