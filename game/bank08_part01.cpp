// Bank $08, $8800-$8FFF: the ancilla core's tile collision, hit boxes, sprite
// collision and the player-relative aiming of ancillae.
#include "runtime/revoze_toolkit.h"

// ---------------------------------------------------------------------------
// $08:8EED Ancilla_ProjectSpeedTowardsPlayer: speed A split into a Y speed ($00)
// and an X speed ($01) pointing from ancilla X to the player. The larger
// distance gets the whole speed, the smaller one speed x smaller / larger
// counted by an accumulator ($0B); the signs come from the 16-bit side tests.
RVZ_BODY(Ancilla_ProjectSpeedTowardsPlayer) {
  RVZ_BLOCK(0x8EED, RVZ_N(M, X, 0x85, 0xDA, 0x5A, 0x20));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_push_index<1>(cpu, cpu->Y);
  RVZ_JSR(0x8F6F, 0x8EF1);  // Ancilla_IsBelowRuza
  RVZ_BLOCK(0x8EF4, RVZ_N(M, X, 0x84, 0xA5, 0x10));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->n, vertical);
  RVZ_BLOCK(0x8EFA, RVZ_N(M, X, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
vertical:
  RVZ_BLOCK(0x8EFD, RVZ_N(M, X, 0x85, 0x20));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_JSR(0x8F5C, 0x8EFF);  // Ancilla_IsRightOfRuza
  RVZ_BLOCK(0x8F02, RVZ_N(M, X, 0x84, 0xA5, 0x10));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  RVZ_BRANCH(!cpu->n, horizontal);
  RVZ_BLOCK(0x8F08, RVZ_N(M, X, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
horizontal:
  RVZ_BLOCK(0x8F0B, RVZ_N(M, X, 0x85, 0xA0, 0xC5, 0xB0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_ldy<1>(cpu, 0x00);
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_BRANCH(cpu->c, sorted);
  RVZ_BLOCK(0x8F13, RVZ_N(M, X, 0xC8, 0xA6, 0x85, 0x86));
  revoze_iny<1>(cpu);
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x0D));
sorted:
  RVZ_BLOCK(0x8F1A, RVZ_N(M, X, 0x64, 0x64, 0xA6));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x01));
split:
  RVZ_BLOCK(0x8F20, RVZ_N(M, X, 0xA5, 0x18, 0x65, 0xC5, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  RVZ_BRANCH(!cpu->c, keep);
  RVZ_BLOCK(0x8F29, RVZ_N(M, X, 0xE5, 0xE6));
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x00));
keep:
  RVZ_BLOCK(0x8F2D, RVZ_N(M, X, 0x85, 0xCA, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->z, split);
  RVZ_BLOCK(0x8F32, RVZ_N(M, X, 0xC0, 0xD0));
  revoze_cpy<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, axes_placed);
  RVZ_BLOCK(0x8F36, RVZ_N(M, X, 0xA6, 0xA5, 0x85, 0x86));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x01));
axes_placed:
  RVZ_BLOCK(0x8F3E, RVZ_N(M, X, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  RVZ_BRANCH(cpu->z, y_signed);
  RVZ_BLOCK(0x8F42, RVZ_N(M, X, 0xA5, 0x49, 0x1A, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
y_signed:
  RVZ_BLOCK(0x8F49, RVZ_N(M, X, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x03));
  RVZ_BRANCH(cpu->z, x_signed);
  RVZ_BLOCK(0x8F4D, RVZ_N(M, X, 0xA5, 0x49, 0x1A, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
x_signed:
  RVZ_BLOCK(0x8F54, RVZ_N(M, X, 0xA5, 0x7A, 0xFA, 0x60));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_RTS(0x8F58);
}
RVZ_ROUTINE(Ancilla_ProjectSpeedTowardsPlayer, 0x088EED, M1X1)

namespace {
// LDY #0; LDA player; SEC; SBC ancilla_lo,X; STA diff; LDA player+1;
// SBC ancilla_hi,X; BPL +1; INY; RTS: Y = 1 when the ancilla lies past the
// player on this axis (the sign of the 16-bit difference).
template <int M>
int ancilla_side_of_player(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint8_t player,
                           uint16_t ancilla_lo, uint16_t ancilla_hi, uint8_t diff) {
  RVZ_BLOCK(entry, RVZ_N(M, 1, 0xA0, 0xA5, 0x38, 0xFD, 0x85, 0xA5, 0xFD, 0x10));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, player));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, revoze_ea_abs_read(cpu, ancilla_lo, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, diff));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, uint8_t(player + 1)));
  revoze_sbc<M>(cpu, revoze_ea_abs_read(cpu, ancilla_hi, cpu->X));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(uint16_t(entry + 17), RVZ_N(M, 1, 0xC8));
  revoze_iny<1>(cpu);
done:
  RVZ_BLOCK(uint16_t(entry + 18), RVZ_N(M, 1, 0x60));
  RVZ_RTS(uint16_t(entry + 18));
}
}  // namespace

// $08:8F5C Ancilla_IsRightOfRuza: $0F = player X - ancilla X (low byte).
RVZ_BODY(Ancilla_IsRightOfRuza) {
  return ancilla_side_of_player<M>(cpu, f, 0x8F5C, 0x22, 0x0C04, 0x0C18, 0x0F);
}
RVZ_ROUTINE(Ancilla_IsRightOfRuza, 0x088F5C, M0X1, M1X1)

// $08:8F6F Ancilla_IsBelowRuza: $0E = player Y - ancilla Y (low byte).
RVZ_BODY(Ancilla_IsBelowRuza) {
  return ancilla_side_of_player<M>(cpu, f, 0x8F6F, 0x20, 0x0BFA, 0x0C0E, 0x0E);
}
RVZ_ROUTINE(Ancilla_IsBelowRuza, 0x088F6F, M0X1, M1X1)
