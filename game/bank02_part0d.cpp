// Translated game routines with entries in $02:E800-$02:EFFF: the batching of
// the map stripes that build the first view of an overworld area.
#include "runtime/revoze_toolkit.h"

// $02:EF7A TriggerAndFinishMapLoadStripe_Y: asks the stripe builder for rows
// ($0416 = $08), requests the upload of the list at $1100 ($17 = 3), writes
// the header $0080 at $1100 + ($0E), then builds ($08) rows stepping upwards
// (map position - $80, row index - 1 modulo 32) and closes the list with
// $FFFF. Sets its own widths first, so every entry runs one body; returns with
// 16-bit registers.
RVZ_SHARED_BODY(TriggerAndFinishMapLoadStripe_Y) {
  RVZ_BLOCK(0xEF7A, RVZ_N(1, 1, 0xE2, 0xA9, 0x8D, 0xA9, 0x85, 0xC2) +
                        RVZ_N(0, 0, 0xA4, 0xA9, 0x99, 0xC8, 0xC8, 0x84));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x17));
  revoze_rep(cpu, 0x30);
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, 0x0080);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x0E));
stripe:
  RVZ_BLOCK(0xEF93, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xF482, 0xEF93);
  // The builder returns with the widths it was called with.
  RVZ_BLOCK(0xEF96, RVZ_N(0, 0, 0xA5, 0x38, 0xE9, 0x85, 0xA5, 0x3A, 0x29, 0x85, 0xC6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0080);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_dec_a<0>(cpu);
  revoze_and<0>(cpu, 0x001F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_BRANCH(!cpu->z, stripe);
  RVZ_BLOCK(0xEFAA, RVZ_N(0, 0, 0xA6, 0xA9, 0x9D, 0x60));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->X));
  RVZ_RTS(0xEFB2);
}
RVZ_SHARED_ROUTINE(TriggerAndFinishMapLoadStripe_Y, 0x02EF7A, M0X0, M0X1, M1X0, M1X1)

// $02:EFB3 TriggerAndFinishMapLoadStripe_X: the same for columns ($0416 =
// $02, header $8040), stepping leftwards (map position - 2, column index - 1
// modulo 32).
RVZ_SHARED_BODY(TriggerAndFinishMapLoadStripe_X) {
  RVZ_BLOCK(0xEFB3, RVZ_N(1, 1, 0xE2, 0xA9, 0x8D, 0xA9, 0x85, 0xC2) +
                        RVZ_N(0, 0, 0xA4, 0xA9, 0x99, 0xC8, 0xC8, 0x84));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x17));
  revoze_rep(cpu, 0x30);
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, 0x8040);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x0E));
stripe:
  RVZ_BLOCK(0xEFCC, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xF3B9, 0xEFCC);
  RVZ_BLOCK(0xEFCF, RVZ_N(0, 0, 0xC6, 0xC6, 0xA5, 0x3A, 0x29, 0x85, 0xC6, 0xD0));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x86));
  revoze_dec_a<0>(cpu);
  revoze_and<0>(cpu, 0x001F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x86));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_BRANCH(!cpu->z, stripe);
  RVZ_BLOCK(0xEFDF, RVZ_N(0, 0, 0xA6, 0xA9, 0x9D, 0x60));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->X));
  RVZ_RTS(0xEFE7);
}
RVZ_SHARED_ROUTINE(TriggerAndFinishMapLoadStripe_X, 0x02EFB3, M0X0, M0X1, M1X0, M1X1)
