// Translated game routines with entries in $07:B000-$07:B7FF: the Y-button
// check and the magic cost and refund shared by the Y items, the A-button
// actions (lift, carry and throw, dash, grab and pull, statue drag, gem pull,
// read, open a chest), the tree pull, and the direction limiting and collision
// response that the moving player states run every frame. The player code runs
// with DB = $07, whose addresses below $2000 are work RAM.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

int bank_07_B07B_M1X1(CpuState *cpu);

// $07:B073 CheckYButtonPress: a new press of Y starts an item use unless a use
// already holds the Y button or the input lock runs; the press claims bit 6
// of $3A. Carry set = a use starts. Both entry widths have an 8-bit
// accumulator and touch no index register, so they share one body; after the
// two busy tests the code runs on into the second entry at $07:B07B.
RVZ_SHARED_BODY(CheckYButtonPress) {
  RVZ_BLOCK(0xB073, RVZ_N(1, 1, 0x24, 0x70));
  revoze_bit<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_BRANCH(cpu->v, no_use);
  RVZ_BLOCK(0xB077, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  RVZ_BRANCH(!cpu->z, no_use);
  if (cpu->x) return revoze_tail_variant(cpu, f, bank_07_B07B_M1X1);
  return revoze_tail(cpu, f, 0x07B07B, 0x07B077);
no_use:
  RVZ_BLOCK(0xB085, RVZ_N(1, 1, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xB086);
}
RVZ_SHARED_ROUTINE(CheckYButtonPress, 0x07B073, M1X0, M1X1)

// $07:B07B bank_07_B07B: the press test of CheckYButtonPress on its own.
RVZ_BODY(bank_07_B07B) {
  RVZ_BLOCK(0xB07B, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF4));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(cpu->z, no_press);
  RVZ_BLOCK(0xB081, RVZ_N(1, 1, 0x04, 0x38, 0x60));
  revoze_tsb<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_set_c(cpu, true);
  RVZ_RTS(0xB084);
no_press:
  RVZ_BLOCK(0xB085, RVZ_N(1, 1, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xB086);
}
RVZ_ROUTINE(bank_07_B07B, 0x07B07B, M1X1)

// $07:B0AB RuzaCheckMagicCost: X = item index. The cost is the cost table's
// byte at the item's base entry plus the cost level $7E:F37B; it is paid when
// the meter is non-zero and the 8-bit difference stays below $80 (carry set).
// Otherwise the refusal sound and message 123 (not for item index 3) and
// carry clear.
RVZ_BODY(RuzaCheckMagicCost) {
  RVZ_BLOCK(0xB0AB, RVZ_N(1, 1, 0x86, 0xBD, 0x18, 0x6F, 0xAA, 0xBD, 0x85, 0xAF, 0xF0));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xB0A2, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_long(0x7EF37B));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xB087, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF36E));
  RVZ_BRANCH(cpu->z, short_of_magic);
  RVZ_BLOCK(0xB0C1, RVZ_N(1, 1, 0x38, 0xE5, 0xC9, 0xB0));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->c, short_of_magic);
  RVZ_BLOCK(0xB0C8, RVZ_N(1, 1, 0x8F, 0x38, 0x60));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF36E));
  revoze_set_c(cpu, true);
  RVZ_RTS(0xB0CD);
short_of_magic:
  RVZ_BLOCK(0xB0CE, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, refused);
  RVZ_BLOCK(0xB0D4, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x3C);
  RVZ_JSR(0x8028, 0xB0D6);
  RVZ_BLOCK(0xB0D9, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA9, 0x8D) + RVZ_N(1, 1, 0xE2, 0x22));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x007B);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1CF0));
  revoze_sep(cpu, 0x20);
  RVZ_JSL(0x0FFDAA, 0xB0E3);
refused:
  RVZ_BLOCK(0xB0E7, RVZ_N(1, 1, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xB0E8);
}
RVZ_ROUTINE(RuzaCheckMagicCost, 0x07B0AB, M1X1)

// $07:B0E9 Refund_Magic (long call): adds the cost of item X back to the
// meter, without an upper limit, with DB = $07 for the two table reads. Every
// entry width runs the same instructions at its own widths.
RVZ_BODY(Refund_Magic) {
  RVZ_BLOCK(0xB0E9, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0xBD, 0x18, 0x6F, 0xAA, 0xBD, 0x85, 0xAF, 0x18,
                          0x65, 0x8F, 0xAB, 0x6B));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xB0A2, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_long(0x7EF37B));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xB087, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF36E));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<M>(cpu, revoze_ea_long(0x7EF36E));
  revoze_plb(cpu);
  RVZ_RTL(0xB106);
}
RVZ_ROUTINE(Refund_Magic, 0x07B0E9, M0X0, M0X1, M1X0, M1X1)

// $07:B107 Ruza_ItemReset_FromOverworldThings (long call): every carry and
// A-action byte back to idle. The index width plays no part.
RVZ_SHARED_BODY(Ruza_ItemReset_FromOverworldThings) {
  RVZ_BLOCK(0xB107, RVZ_N(1, 1, 0x9C, 0x64, 0x9C, 0x9C, 0x9C, 0xA5, 0x29, 0x85, 0x6B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
  RVZ_RTL(0xB11B);
}
RVZ_SHARED_ROUTINE(Ruza_ItemReset_FromOverworldThings, 0x07B107, M1X0, M1X1)

namespace {

// The room's or the area's liftable tile in front of the player: the tile
// routine by indoors_flag, at the two block addresses of the caller. Returns
// -1 after the call, else the result to pass up.
template <uint16_t Test, uint16_t Outdoors, uint16_t After>
int lift_tile(CpuState *cpu, [[maybe_unused]] RevozeFrame &f) {
  RVZ_BLOCK(Test, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(cpu->z, outdoors);
  RVZ_BLOCK(uint16_t(Test + 4), RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x01D9EC, uint16_t(Test + 4));
  RVZ_BLOCK(uint16_t(Test + 8), RVZ_N(1, 1, 0x80));
  return -1;
outdoors:
  RVZ_BLOCK(Outdoors, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BBF9D, Outdoors);
  static_assert(After == Outdoors + 4);
  return -1;
}

}  // namespace

// $07:B11C Ruza_PerformThrow (A action 1): starts a lift. A sprite or an
// ancilla already marked for lifting by its own code is lifted at once; else
// the sword and item use are reset and, with a free sprite slot, a heavy
// liftable starts the heavy lift (its tile is taken at step 6) and any other
// liftable tile is taken now and turned into a throwable-terrain sprite of
// the kind whose code matches in the table at $07:B1AD (the highest index
// wins). Without a slot or a known kind nothing is lifted (return at the
// $07:B280 return).
RVZ_BODY(Ruza_PerformThrow) {
  RVZ_BLOCK(0xB11C, RVZ_N(1, 1, 0xAD, 0x0D, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0314));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x02EC));
  RVZ_BRANCH(!cpu->z, lifted);
  RVZ_BLOCK(0xB124, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9D84, 0xB124);
  RVZ_BLOCK(0xB127, RVZ_N(1, 1, 0x64, 0xA2));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3B));
  revoze_ldx<1>(cpu, 0x0F);
slot:
  RVZ_BLOCK(0xB12B, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  RVZ_BRANCH(cpu->z, free_slot);
  RVZ_BLOCK(0xB130, RVZ_N(1, 1, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, slot);
  RVZ_BLOCK(0xB133, RVZ_N(1, 1, 0x4C));
  goto nothing_lifted;
free_slot:
  RVZ_BLOCK(0xB136, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0368));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, heavy);
  RVZ_BLOCK(0xB13D, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(cpu->z, heavy);
  if (const int r = lift_tile<0xB141, 0xB14B, 0xB14F>(cpu, f); r >= 0) return r;
  RVZ_BLOCK(0xB14F, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x08);
find:
  RVZ_BLOCK(0xB151, RVZ_N(1, 1, 0xDD, 0xF0));
  revoze_cmp<1>(cpu, revoze_ea_abs_read(cpu, 0xB1AD, cpu->X));
  RVZ_BRANCH(cpu->z, found);
  RVZ_BLOCK(0xB156, RVZ_N(1, 1, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, find);
  RVZ_BLOCK(0xB159, RVZ_N(1, 1, 0x4C));
  goto nothing_lifted;
found:
  RVZ_BLOCK(0xB15C, RVZ_N(1, 1, 0xA9, 0x8D, 0x8A, 0x22));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0314));
  revoze_set_a<1>(cpu, cpu->X);
  RVZ_JSL(0x06814B, 0xB162);
  RVZ_BLOCK(0xB166, RVZ_N(1, 1, 0x06, 0x46));
  revoze_asl<1>(cpu, revoze_ea_dp(cpu, 0xF6));
  revoze_lsr<1>(cpu, revoze_ea_dp(cpu, 0xF6));
lifted:
  RVZ_BLOCK(0xB16A, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x00);
  goto start;
heavy:
  RVZ_BLOCK(0xB16E, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x01);
start:
  RVZ_BLOCK(0xB170, RVZ_N(1, 1, 0x8D, 0x64, 0xAD, 0x8D, 0xA9, 0x8D, 0xA9, 0x8D, 0x9C, 0xA9, 0x85,
                          0x64, 0xA5, 0x29, 0x85, 0xA9, 0x04, 0x60));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0xB199));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x030B));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_lda<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0xF0);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_lda<1>(cpu, 0x01);
  revoze_tsb<1>(cpu, revoze_ea_dp(cpu, 0x50));
  RVZ_RTS(0xB198);
nothing_lifted:  // the return that ends Ruza_APress_LiftCarryThrow
  RVZ_BLOCK(0xB280, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xB280);
}
RVZ_ROUTINE(Ruza_PerformThrow, 0x07B11C, M1X1)

// $07:B1CA Ruza_APress_LiftCarryThrow (A action 1, every frame of a carry):
// holds the player still while lifting or throwing, counts the pose down (a
// throw pose from the byte at $07:B19C at most), and at each expiry ends a
// throw, steps a light lift through the poses of $07:B199 (ending at pose
// 3), or steps a heavy lift through $07:B1B6/$07:B1C0, taking the heavy
// object at step 6 and ending after step 8.
RVZ_BODY(Ruza_APress_LiftCarryThrow) {
  RVZ_BLOCK(0xB1CA, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  RVZ_BRANCH(cpu->z, idle);
  RVZ_BLOCK(0xB1CF, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, halt);
  RVZ_BLOCK(0xB1D6, RVZ_N(1, 1, 0xAD, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x030B));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(!cpu->c, halt);
  RVZ_BLOCK(0xB1DD, RVZ_N(1, 1, 0xAD, 0x8D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0xB19C));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x030B));
halt:
  RVZ_BLOCK(0xB1E3, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  RVZ_BRANCH(cpu->z, lifting);
  RVZ_BLOCK(0xB1E8, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAE65, 0xB1E8);
lifting:
  RVZ_BLOCK(0xB1EB, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, count);
  RVZ_BLOCK(0xB1F2, RVZ_N(1, 1, 0x64, 0x64, 0xA5, 0x29, 0x85));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0xF0);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
count:
  RVZ_BLOCK(0xB1FC, RVZ_N(1, 1, 0xCE, 0xD0));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x030B));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xB201, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, lift);
  RVZ_BLOCK(0xB208, RVZ_N(1, 1, 0x9C, 0x9C, 0x64, 0xA5, 0xC9, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0048));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x18);
  RVZ_BRANCH(!cpu->z, end);
  RVZ_BLOCK(0xB216, RVZ_N(1, 1, 0x64, 0x80));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  goto end;
lift:
  RVZ_BLOCK(0xB21A, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  RVZ_BRANCH(!cpu->z, heavy_step);
  RVZ_BLOCK(0xB21F, RVZ_N(1, 1, 0xAD, 0x1A, 0xAA, 0xBD, 0x8D, 0x8E, 0xE0, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_inc_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xB199, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x030B));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_cpx<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xB231, RVZ_N(1, 1, 0x80));
  goto end;
heavy_step:
  RVZ_BLOCK(0xB233, RVZ_N(1, 1, 0x1A, 0xC9, 0xF0));
  revoze_inc_a<1>(cpu);
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->z, end);
  RVZ_BLOCK(0xB238, RVZ_N(1, 1, 0x8D, 0xAA, 0xBD, 0x8D, 0xBD, 0x8D, 0xE0, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xB1B6, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x030B));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xB1C0, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_cpx<1>(cpu, 0x06);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xB24C, RVZ_N(1, 1, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0B9C));
  if (const int r = lift_tile<0xB24F, 0xB259, 0xB25D>(cpu, f); r >= 0) return r;
  RVZ_BLOCK(0xB25D, RVZ_N(1, 1, 0x29, 0x18, 0x69, 0x48, 0xA9, 0x85, 0xA9, 0x8D, 0x68, 0x22));
  revoze_and<1>(cpu, 0x0F);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x01);
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, 0x18);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0314));
  revoze_pla<1>(cpu);
  RVZ_JSL(0x06814B, 0xB26D);
  RVZ_BLOCK(0xB271, RVZ_N(1, 1, 0x06, 0x46, 0x80));
  revoze_asl<1>(cpu, revoze_ea_dp(cpu, 0xF6));
  revoze_lsr<1>(cpu, revoze_ea_dp(cpu, 0xF6));
  goto done;
end:
  RVZ_BLOCK(0xB277, RVZ_N(1, 1, 0x9C, 0xA5, 0x29, 0x85));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
done:
  RVZ_BLOCK(0xB280, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xB280);
idle:  // the return that ends Ruza_PerformThrow
  RVZ_BLOCK(0xB198, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xB198);
}
RVZ_ROUTINE(Ruza_APress_LiftCarryThrow, 0x07B1CA, M1X1)

// $07:B281 Ruza_PerformDash (A action 2): unless the player stands on a
// platform, lifts something, carries a block or holds an object, starts the
// dash state $11 with its countdowns and drops the Y hold and the carry and
// push state. The dash ends in the return at $07:B2ED (the entry of
// bank_07_B2ED), a blocked dash in the one just before the routine. With a follower whose byte at
// $07:8F68 equals its number the speed is reset and the follower's path entry is stored by absolute
// address into the data bank ($07, so the stores reach ROM and are dropped).
RVZ_BODY(Ruza_PerformDash) {
  RVZ_BLOCK(0xB281, RVZ_N(1, X, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02F5));
  RVZ_BRANCH(!cpu->z, blocked);
  RVZ_BLOCK(0xB286, RVZ_N(1, X, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0314));
  RVZ_BRANCH(!cpu->z, blocked);
  RVZ_BLOCK(0xB28B, RVZ_N(1, X, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02EC));
  RVZ_BRANCH(!cpu->z, blocked);
  RVZ_BLOCK(0xB290, RVZ_N(1, X, 0xAD, 0x30));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  RVZ_BRANCH(cpu->n, blocked);
  RVZ_BLOCK(0xB295, RVZ_N(1, X, 0x64, 0xA9, 0x8D, 0xA9, 0x8D, 0xA9, 0x85, 0xA9, 0x8D, 0xA5, 0x29,
                          0x85, 0x9C, 0x9C, 0x9C, 0x9C, 0xAF, 0xAA, 0xDD, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3B));
  revoze_lda<1>(cpu, 0x1D);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0374));
  revoze_lda<1>(cpu, 0x40);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02F1));
  revoze_lda<1>(cpu, 0x11);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  for (uint16_t a : {0x0308, 0x0301, 0x0048, 0x006B}) revoze_stz<1>(cpu, revoze_ea_abs(cpu, a));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CC));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_cmp<1>(cpu, revoze_ea_abs_read(cpu, 0x8F68, cpu->X));
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xB2ED, 0xB295);
  }
  RVZ_BLOCK(0xB2C6, RVZ_N(1, X, 0x64, 0xAE, 0xBD, 0x8D, 0xBD, 0x8D, 0xBD, 0x8D, 0xBD, 0x8D, 0xA5,
                          0x8D, 0xA9, 0x8D));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x02CF));
  {
    static constexpr uint16_t kPathRows[] = {0x1A00, 0x1A14, 0x1A28, 0x1A3C};
    for (int i = 0; i < 4; i++) {
      revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, kPathRows[i], cpu->X));
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, uint16_t(0xF3CD + i)));
    }
  }
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0xF3D2));
  revoze_lda<1>(cpu, 0x40);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02D2));
  RVZ_JMP(0xB2ED, 0xB2C6);  // runs on into the return at $07:B2ED
blocked:
  RVZ_BLOCK(0xB280, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xB280);
}
RVZ_ROUTINE(Ruza_PerformDash, 0x07B281, M1X0, M1X1)

// $07:B2ED bank_07_B2ED: the return that ends the dash (A action 2 has no
// per-frame work).
RVZ_BODY(bank_07_B2ED) {
  RVZ_BLOCK(0xB2ED, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xB2ED);
}
RVZ_ROUTINE(bank_07_B2ED, 0x07B2ED, M1X1)

namespace {

// The start of the pull animation shared by the grab, the statue grab and
// the gem pull, from the TSB on: A (the kind stored in $0376, or 1) sets its
// bit of $50, then pose and step 0 and the step's countdown from $07:B314.
inline void pull_animation_start(CpuState *cpu) {
  revoze_tsb<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0xB314));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x030B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x030D));
}
constexpr uint32_t kPullAnimationStartCycles = RVZ_N(1, 1, 0x04, 0x64, 0x9C, 0xAD, 0x8D, 0x9C);

}  // namespace

// $07:B2EE Ruza_PerformGrab (A action 3): refused while the sword is held
// charged (bit 7 of $3A with $3C of 9 or more), by a branch to the return at
// $07:B2ED; otherwise the grab ($0376 = 1, bit 0 of $50) and the pull
// animation's start.
RVZ_BODY(Ruza_PerformGrab) {
  RVZ_BLOCK(0xB2EE, RVZ_N(1, X, 0x24, 0x10));
  revoze_bit<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_BRANCH(!cpu->n, grab);
  RVZ_BLOCK(0xB2F2, RVZ_N(1, X, 0xA5, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->c, grab);
  RVZ_BLOCK(0xB2F8, RVZ_N(1, X, 0x80));
  RVZ_JMP(0xB2ED, 0xB2F8);
grab:
  RVZ_BLOCK(0xB2FA, RVZ_N(1, X, 0xA9, 0x8D, 0x60) + kPullAnimationStartCycles);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  pull_animation_start(cpu);
  RVZ_RTS(0xB30F);
}
RVZ_ROUTINE(Ruza_PerformGrab, 0x07B2EE, M1X0, M1X1)

// $07:B322 Ruza_APress_PullObject (A action 3, every frame of a grab): the
// held directions are dropped; holding the pull direction ($07:B310 by the
// facing) steps the six-pose pull cycle (countdowns $07:B314, poses $07:B31B),
// else step 0 shows. Letting go of A releases the grab.
RVZ_BODY(Ruza_APress_PullObject) {
  RVZ_BLOCK(0xB322, RVZ_N(M, X, 0xA5, 0x29, 0x85, 0xA5, 0x4A, 0xA8, 0xA2, 0xA5, 0x29, 0x39, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<M>(cpu, 0xF0);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lsr_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_ldx<X>(cpu, 0x00);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<M>(cpu, 0x0F);
  revoze_and<M>(cpu, revoze_ea_abs_read(cpu, 0xB310, cpu->Y));
  RVZ_BRANCH(cpu->z, set);
  RVZ_BLOCK(0xB337, RVZ_N(M, X, 0xCE, 0x10));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x030B));
  RVZ_BRANCH(!cpu->n, held);
  RVZ_BLOCK(0xB33C, RVZ_N(M, X, 0xAE, 0xE8, 0xE0, 0xD0));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_inx<X>(cpu);
  revoze_cpx<X>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, set);
  RVZ_BLOCK(0xB344, RVZ_N(M, X, 0xA2));
  revoze_ldx<X>(cpu, 0x01);
set:
  RVZ_BLOCK(0xB346, RVZ_N(M, X, 0x8E, 0xBD, 0x8D, 0xBD, 0x8D));
  revoze_stx<X>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xB31B, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xB314, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x030B));
held:
  RVZ_BLOCK(0xB355, RVZ_N(M, X, 0xA5, 0x30));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xF2));
  RVZ_BRANCH(cpu->n, done);
  RVZ_BLOCK(0xB359, RVZ_N(M, X, 0x9C, 0x9C, 0x9C, 0x64, 0xA9, 0x14));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x3B));
  revoze_lda<M>(cpu, 0x01);
  revoze_trb<M>(cpu, revoze_ea_dp(cpu, 0x50));
done:
  RVZ_BLOCK(0xB368, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xB368);
}
RVZ_ROUTINE(Ruza_APress_PullObject, 0x07B322, M1X1)

// $07:B371 Ruza_PerformStatueDrag (A action 6): the statue grab ($0376 = 2,
// bit 0 of $50) and the pull animation's start; never refused.
RVZ_SHARED_BODY(Ruza_PerformStatueDrag) {
  RVZ_BLOCK(0xB371, RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x60) + kPullAnimationStartCycles);
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_lda<1>(cpu, 0x01);
  pull_animation_start(cpu);
  RVZ_RTS(0xB388);
}
RVZ_SHARED_ROUTINE(Ruza_PerformStatueDrag, 0x07B371, M1X0, M1X1)

// $07:B389 Ruza_APress_StatueDrag (A action 6, every frame of a statue drag):
// the pull cycle of the grab, with the held pull direction passed on as the
// movement at speed set $14; letting go of A releases the statue.
RVZ_BODY(Ruza_APress_StatueDrag) {
  RVZ_BLOCK(0xB389, RVZ_N(M, X, 0xA9, 0x85, 0xA5, 0x4A, 0xA8, 0xA5, 0x29, 0x39, 0xD0));
  revoze_lda<M>(cpu, 0x14);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lsr_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<M>(cpu, 0x0F);
  revoze_and<M>(cpu, revoze_ea_abs_read(cpu, 0xB310, cpu->Y));
  RVZ_BRANCH(!cpu->z, pull);
  RVZ_BLOCK(0xB39A, RVZ_N(M, X, 0x64, 0x64, 0x64, 0x64, 0xA2, 0x80));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x31));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_ldx<X>(cpu, 0x00);
  goto set;
pull:
  RVZ_BLOCK(0xB3A6, RVZ_N(M, X, 0x85, 0xCE, 0x10));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x030B));
  RVZ_BRANCH(!cpu->n, held);
  RVZ_BLOCK(0xB3AD, RVZ_N(M, X, 0xAE, 0xE8, 0xE0, 0xD0));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_inx<X>(cpu);
  revoze_cpx<X>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, set);
  RVZ_BLOCK(0xB3B5, RVZ_N(M, X, 0xA2));
  revoze_ldx<X>(cpu, 0x01);
set:
  RVZ_BLOCK(0xB3B7, RVZ_N(M, X, 0x8E, 0xBD, 0x8D, 0xBD, 0x8D));
  revoze_stx<X>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xB31B, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xB314, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x030B));
held:
  RVZ_BLOCK(0xB3C6, RVZ_N(M, X, 0xA5, 0x30));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xF2));
  RVZ_BRANCH(cpu->n, done);
  RVZ_BLOCK(0xB3CA, RVZ_N(M, X, 0x64, 0x9C, 0x9C, 0x9C, 0x9C, 0x64, 0xA9, 0x14));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x02FA));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x3B));
  revoze_lda<M>(cpu, 0x01);
  revoze_trb<M>(cpu, revoze_ea_dp(cpu, 0x50));
done:
  RVZ_BLOCK(0xB3DE, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xB3DE);
}
RVZ_ROUTINE(Ruza_APress_StatueDrag, 0x07B389, M1X1)

// $07:B3E5 Ruza_PerformGemPull (A action 7): facing up only (the 16-bit
// entries test the word $2F-$30); the player's properties are reset, the pull
// animation starts with $0376 = 2 and bit 1 of $50, and the tree-pull state
// $1D begins with the recoil speeds and the button state cleared. The reset
// leaves the accumulator 8-bit; the routine ends in the return at $07:B40C
// (the entry of bank_07_B40C).
RVZ_BODY(Ruza_PerformGemPull) {
  RVZ_BLOCK(0xB3E5, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xB40C, 0xB3E5);
  }
  RVZ_BLOCK(0xB3E9, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x07F1A3, 0xB3E9);
  RVZ_BLOCK(0xB3ED,
            RVZ_N(1, X, 0xA9, 0x8D, 0xA9, 0x85, 0x64, 0x64, 0x64) + kPullAnimationStartCycles);
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  pull_animation_start(cpu);
  revoze_lda<1>(cpu, 0x1D);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  for (uint8_t dp : {0x27, 0x28, 0x3A}) revoze_stz<1>(cpu, revoze_ea_dp(cpu, dp));
  RVZ_JMP(0xB40C, 0xB3ED);
}
RVZ_ROUTINE(Ruza_PerformGemPull, 0x07B3E5, M0X0, M0X1, M1X0, M1X1)

// $07:B40C bank_07_B40C: the return that ends the gem pull (A action 7).
RVZ_BODY(bank_07_B40C) {
  RVZ_BLOCK(0xB40C, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xB40C);
}
RVZ_ROUTINE(bank_07_B40C, 0x07B40C, M1X1)

// $07:B416 RuzaState_TreePull (player state $1D): waits with A held for down,
// which starts the six pull steps; their end starts the recoil, nine steps of
// three frames (poses $07:B40D) that push the player down with dash dust on
// every frame, after which the state ends. A hurt player leaves through
// HandleRuza_From1D; letting go of A before the pull began, or a new direction
// after an earlier recoil, leaves for the on-foot state.
RVZ_BODY(RuzaState_TreePull) {
  RVZ_BLOCK(0xB416, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF514, 0xB416);
  RVZ_BLOCK(0xB419, RVZ_N(M, X, 0xA5, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(cpu->z, awake);
  RVZ_BLOCK(0xB41D, RVZ_N(M, X, 0x4C));
  RVZ_JMP(0x8130, 0xB41D);
awake:
  RVZ_BLOCK(0xB420, RVZ_N(M, X, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0376));
  RVZ_BRANCH(cpu->z, recoil);
  RVZ_BLOCK(0xB425, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_BRANCH(!cpu->z, pulling);
  RVZ_BLOCK(0xB429, RVZ_N(M, X, 0xA5, 0x30));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xF2));
  RVZ_BRANCH(cpu->n, held);
  RVZ_BLOCK(0xB42D, RVZ_N(M, X, 0x9C, 0x9C, 0xA9, 0x8D, 0x9C, 0x64, 0x64, 0x64, 0x4C));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x030B));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JMP(0x8109, 0xB441);
held:
  RVZ_BLOCK(0xB444, RVZ_N(M, X, 0xA5, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<M>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, move);
  RVZ_BLOCK(0xB44A, RVZ_N(M, X, 0xA9, 0x85, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x04);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_lda<M>(cpu, 0x22);
  RVZ_JSR(0x8028, 0xB450);
pulling:
  RVZ_BLOCK(0xB453, RVZ_N(M, X, 0xCE, 0x10));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x030B));
  RVZ_BRANCH(!cpu->n, move);
  RVZ_BLOCK(0xB458, RVZ_N(M, X, 0xAE, 0xE8, 0x8E, 0xBD, 0x8D, 0xBD, 0x8D, 0xE0, 0xF0));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_inx<X>(cpu);
  revoze_stx<X>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xB31B, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xB314, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x030B));
  revoze_cpx<X>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, ended);
move:
  RVZ_BLOCK(0xB46F, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x07E370, 0xB46F);
collide:
  RVZ_BLOCK(0xB473, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB7C7, 0xB473);
  RVZ_BLOCK(0xB476, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xE8F0, 0xB476);
  RVZ_BLOCK(0xB479, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xB479);
ended:
  RVZ_BLOCK(0xB47A, RVZ_N(M, X, 0x9C, 0x9C, 0xA9, 0x8D, 0x9C, 0xA9, 0x8D, 0x9C));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x030B));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0309));
recoil:
  RVZ_BLOCK(0xB490, RVZ_N(M, X, 0xA5, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_and<M>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, finish);
  RVZ_BLOCK(0xB496, RVZ_N(M, X, 0xAD, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_cmp<M>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, dust);
  RVZ_BLOCK(0xB49D, RVZ_N(M, X, 0xA5, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xF4));
  revoze_and<M>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, collide);
  RVZ_BLOCK(0xB4A3, RVZ_N(M, X, 0x64, 0x4C));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JMP(0x8109, 0xB4A5);
dust:
  RVZ_BLOCK(0xB4A8, RVZ_N(M, X, 0xA0, 0xA9, 0x22));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, 0x1E);
  RVZ_JSL(0x098FC1, 0xB4AC);
  RVZ_BLOCK(0xB4B0, RVZ_N(M, X, 0xCE, 0x10));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x030B));
  RVZ_BRANCH(!cpu->n, flags);
  RVZ_BLOCK(0xB4B5, RVZ_N(M, X, 0xAE, 0xE8, 0x8E, 0xA9, 0x8D, 0xBD, 0x8D, 0xA9, 0x85, 0xE0, 0xD0));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_inx<X>(cpu);
  revoze_stx<X>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x030B));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xB40D, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_lda<M>(cpu, 0x30);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_cpx<X>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, flags);
finish:
  RVZ_BLOCK(0xB4CF, RVZ_N(M, X, 0x64, 0x9C, 0x64, 0x64, 0x60));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_RTS(0xB4D8);
flags:
  RVZ_BLOCK(0xB4D9, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x92A0, 0xB4D9);
  RVZ_BLOCK(0xB4DC, RVZ_N(M, X, 0xA5, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<M>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, keepx);
  RVZ_BLOCK(0xB4E2, RVZ_N(M, X, 0x64));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x28));
keepx:
  RVZ_BLOCK(0xB4E4, RVZ_N(M, X, 0xA5, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<M>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->z, move);
  RVZ_BLOCK(0xB4EA, RVZ_N(M, X, 0x64, 0x80));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x27));
  goto move;
}
RVZ_ROUTINE(RuzaState_TreePull, 0x07B416, M1X1)

// $07:B4F2 Ruza_PerformRead (A action 4): the message of the room indoors, of
// the overworld area outdoors (message $003A while the story is before its
// second step), stored in message_id and shown; then the A latch is cleared.
// The widths are set at the start, so one body serves every entry; it ends in
// the return at $07:B527 (the entry of bank_07_B527).
RVZ_SHARED_BODY(Ruza_PerformRead) {
  RVZ_BLOCK(0xB4F2, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0xA5, 0x29, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x1B));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, outdoors);
  RVZ_BLOCK(0xB4FB, RVZ_N(0, 0, 0xA5, 0x0A, 0xA8, 0xB9, 0x80));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xF61D, cpu->Y));
  goto store;
outdoors:
  RVZ_BLOCK(0xB504, RVZ_N(0, 0, 0xAF, 0x29, 0xC9, 0xB0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF3C5));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0002);
  RVZ_BRANCH(cpu->c, area);
  RVZ_BLOCK(0xB510, RVZ_N(0, 0, 0xA9, 0x80));
  revoze_lda<0>(cpu, 0x003A);
  goto store;
area:
  RVZ_BLOCK(0xB515, RVZ_N(0, 0, 0xA5, 0x0A, 0xA8, 0xB9));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xF51D, cpu->Y));
store:
  RVZ_BLOCK(0xB51C, RVZ_N(0, 0, 0x8D, 0xE2) + RVZ_N(1, 1, 0x22));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1CF0));
  revoze_sep(cpu, 0x30);
  RVZ_JSL(0x0FFDAA, 0xB521);
  RVZ_BLOCK(0xB525, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3B));
  RVZ_JMP(0xB527, 0xB525);
}
RVZ_SHARED_ROUTINE(Ruza_PerformRead, 0x07B4F2, M0X0, M0X1, M1X0, M1X1)

// $07:B527 bank_07_B527: the return that ends the read action (A action 4).
RVZ_BODY(bank_07_B527) {
  RVZ_BLOCK(0xB527, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xB527);
}
RVZ_ROUTINE(bank_07_B527, 0x07B527, M1X1)

// $07:B574 Ruza_PerformOpenChest (A action 5): facing up, with no item being
// received and no recoil, opens the chest of tile interaction $76. An opened
// chest with an item number below $80 hands the item over, or the
// alternative item of the table at $07:B528 when the work-RAM byte that the
// pointer table at $09:84E8 names for the item is non-zero. Ends in the
// return at $07:B5BF (the entry of bank_07_B5BF).
RVZ_BODY(Ruza_PerformOpenChest) {
  RVZ_BLOCK(0xB574, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xB5BF, 0xB574);
  }
  RVZ_BLOCK(0xB578, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E9));
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xB5BF, 0xB578);
  }
  RVZ_BLOCK(0xB57D, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xB5BF, 0xB57D);
  }
  RVZ_BLOCK(0xB581, RVZ_N(1, 1, 0x64, 0xA5, 0x22));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3B));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x76));
  RVZ_JSL(0x01EB66, 0xB585);
  RVZ_BLOCK(0xB589, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, nothing);
  RVZ_BLOCK(0xB58B, RVZ_N(1, 1, 0xA9, 0x8D, 0xA4, 0x30));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02E9));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_BRANCH(cpu->n, nothing);
  RVZ_BLOCK(0xB594, RVZ_N(1, 1, 0xB9, 0x85, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xB528, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(cpu->z, hand_over);
  RVZ_BLOCK(0xB59D, RVZ_N(1, 1, 0x98, 0x0A, 0xAA, 0xBF, 0x85, 0xBF, 0x85, 0xA9, 0x85, 0xA7, 0xF0));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_long(0x0984E8, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_long(0x0984E9, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, 0x7E);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00));
  RVZ_BRANCH(cpu->z, hand_over);
  RVZ_BLOCK(0xB5B4, RVZ_N(1, 1, 0xA4));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x03));
hand_over:
  RVZ_BLOCK(0xB5B6, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0799AD, 0xB5B6);
  RVZ_BLOCK(0xB5BA, RVZ_N(1, 1, 0x80));
  RVZ_JMP(0xB5BF, 0xB5BA);
nothing:
  RVZ_BLOCK(0xB5BC, RVZ_N(1, 1, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02E9));
  RVZ_JMP(0xB5BF, 0xB5BC);
}
RVZ_ROUTINE(Ruza_PerformOpenChest, 0x07B574, M1X1)

// $07:B5BF bank_07_B5BF: the return that ends the open-chest action (A
// action 5).
RVZ_BODY(bank_07_B5BF) {
  RVZ_BLOCK(0xB5BF, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xB5BF);
}
RVZ_ROUTINE(bank_07_B5BF, 0x07B5BF, M1X1)

// $07:B5C0 Ruza_CheckNewAPress: a new press of A is taken unless an A action
// holds the button (bit 7 of $3B) or input is locked; taking it sets bit 7 of
// $3B. Carry set = taken (A = $80). Both entries have an 8-bit accumulator
// and use no index register.
RVZ_SHARED_BODY(Ruza_CheckNewAPress) {
  RVZ_BLOCK(0xB5C0, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3B));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(!cpu->z, refused);
  RVZ_BLOCK(0xB5C6, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  RVZ_BRANCH(!cpu->z, refused);
  RVZ_BLOCK(0xB5CA, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF6));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, refused);
  RVZ_BLOCK(0xB5D0, RVZ_N(1, 1, 0x04, 0x38, 0x60));
  revoze_tsb<1>(cpu, revoze_ea_dp(cpu, 0x3B));
  revoze_set_c(cpu, true);
  RVZ_RTS(0xB5D3);
refused:
  RVZ_BLOCK(0xB5D4, RVZ_N(1, 1, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xB5D5);
}
RVZ_SHARED_ROUTINE(Ruza_CheckNewAPress, 0x07B5C0, M1X0, M1X1)

// $07:B5D6 Ruza_HandleToss: a new A press while an A action holds the button
// (bit 7 of $3B) and no lift animation runs releases the action: the pull and
// pose bytes and $3B cleared, bit 0 of $50 cleared, and the window layers when
// $0305 is 1. Carry set = released (the A-button handler is skipped this
// frame). The index width plays no part.
RVZ_SHARED_BODY(Ruza_HandleToss) {
  RVZ_BLOCK(0xB5D6, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3B));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, not_released);
  RVZ_BLOCK(0xB5DC, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF6));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, not_released);
  RVZ_BLOCK(0xB5E2, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, not_released);
  RVZ_BLOCK(0xB5E9, RVZ_N(1, 1, 0x9C, 0x9C, 0x9C, 0x64, 0xA5, 0x29, 0x85, 0xAD, 0xC9, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x030E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3B));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0305));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, released);
  RVZ_BLOCK(0xB601, RVZ_N(1, 1, 0x64, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x1E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x1F));
released:
  RVZ_BLOCK(0xB605, RVZ_N(1, 1, 0x38, 0x60));
  revoze_set_c(cpu, true);
  RVZ_RTS(0xB606);
not_released:
  RVZ_BLOCK(0xB607, RVZ_N(1, 1, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xB608);
}
RVZ_SHARED_ROUTINE(Ruza_HandleToss, 0x07B5D6, M1X0, M1X1)

int Player_LimitDirections_Inner_M1X1(CpuState *cpu);

// $07:B64F Ruza_HandleDiagonalCollision: limits the held directions before the
// velocity step, first on the room's second collision layer when the player
// stands on one (then back to the main layer), then on the main layer by
// running on into Player_LimitDirections_Inner.
RVZ_BODY(Ruza_HandleDiagonalCollision) {
  RVZ_BLOCK(0xB64F, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB97C, 0xB64F);
  RVZ_BLOCK(0xB652, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, main_layer);
  RVZ_BLOCK(0xB654, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB660, 0xB654);
  RVZ_BLOCK(0xB657, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB9B3, 0xB657);
main_layer:
  RVZ_BLOCK(0xB65A, RVZ_N(1, 1, 0xA5, 0x29, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
  return revoze_tail_variant(cpu, f, Player_LimitDirections_Inner_M1X1);
}
RVZ_ROUTINE(Ruza_HandleDiagonalCollision, 0x07B64F, M1X1)

namespace {

// One axis pass of the direction limiting: the probe ahead in the held
// direction of the axis, the sideways test that limits the other axis when the
// probe found a slope corner, and the blocking test that limits this axis. The
// vertical and the horizontal pass are the same code at their own addresses,
// with mirrored bits; the horizontal one takes the sideways test when $62 bit 1
// is set, the vertical one when it is clear.
struct LimitPass {
  uint16_t start, iny, dir, corner, slope_bit, corner_bits, other_held, pick, iny2, side;
  uint16_t block, aux, second, test, floor, flags, perpendicular, clear, hit;
  uint8_t first_bit, first_y, axis_bits, other_bits, pick_y, pick_bit, corner_shift, mask_dp;
  uint16_t probe, floor_bytes[8];
};
constexpr LimitPass kVerticalPass = {
    0xB671,
    0xB67B,
    0xB67C,
    0xB684,
    0xB68A,
    0xB690,
    0xB69C,
    0xB6A2,
    0xB6A8,
    0xB6A9,
    0xB6B0,
    0xB6B5,
    0xB6B9,
    0xB6BF,
    0xB6C5,
    0xB6CC,
    0xB6D3,
    0xB6D9,
    0xB6F1,
    0x08,
    0x00,
    0x0C,
    0x03,
    0x02,
    0x02,
    4,
    0x42,
    0xCE85,
    {0x033C, 0x033D, 0x032F, 0x0330, 0x032B, 0x032C, 0x0334, 0x0335}};
constexpr LimitPass kHorizontalPass = {
    0xB706,
    0xB710,
    0xB711,
    0xB719,
    0xB71F,
    0xB725,
    0xB72F,
    0xB735,
    0xB73B,
    0xB73C,
    0xB743,
    0xB748,
    0xB74C,
    0xB752,
    0xB758,
    0xB75F,
    0xB766,
    0xB76C,
    0xB784,
    0x02,
    0x02,
    0x03,
    0x0C,
    0x00,
    0x08,
    2,
    0x43,
    0xCEC9,
    {0x033E, 0x033F, 0x0331, 0x0332, 0x032D, 0x032E, 0x0336, 0x0337}};

// Runs one pass; returns -1 when the pass has ended normally, else the result
// the routine must return at once.
template <const LimitPass &P, bool Horizontal>
int limit_directions_pass(CpuState *cpu, [[maybe_unused]] RevozeFrame &f) {
  RVZ_BLOCK(P.start, RVZ_N(1, 1, 0xE6, 0xA0, 0xA5, 0x29, 0xD0));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x6A));
  revoze_ldy<1>(cpu, P.first_y);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, P.first_bit);
  RVZ_BRANCH(!cpu->z, direction);
  RVZ_BLOCK(P.iny, RVZ_N(1, 1, 0xC8));
  revoze_iny<1>(cpu);
direction:
  RVZ_BLOCK(P.dir, RVZ_N(1, 1, 0x84, 0x98, 0x0A, 0xA8, 0x20));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  RVZ_JSR(P.probe, uint16_t(P.dir + 5));
  RVZ_BLOCK(P.corner, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x30);
  RVZ_BRANCH(cpu->z, blocking);
  RVZ_BLOCK(P.slope_bit, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x62));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(Horizontal ? cpu->z : !cpu->z, blocking);
  RVZ_BLOCK(P.corner_bits,
            RVZ_N(1, 1, 0xA5, 0x29, 0x25, 0xD0) +
                (Horizontal ? RVZ_N(1, 1, 0x4A, 0x4A) : RVZ_N(1, 1, 0x4A, 0x4A, 0x4A, 0x4A)));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x30);
  for (int i = 0; i < P.corner_shift; i++) revoze_lsr_a<1>(cpu);
  revoze_and<1>(cpu, revoze_ea_dp(cpu, 0x67));
  RVZ_BRANCH(!cpu->z, blocking);
  RVZ_BLOCK(P.other_held, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, P.other_bits);
  RVZ_BRANCH(cpu->z, blocking);
  RVZ_BLOCK(P.pick, RVZ_N(1, 1, 0xA0, 0x29, 0xD0));
  revoze_ldy<1>(cpu, P.pick_y);
  revoze_and<1>(cpu, P.pick_bit);
  RVZ_BRANCH(!cpu->z, sideways);
  RVZ_BLOCK(P.iny2, RVZ_N(1, 1, 0xC8));
  revoze_iny<1>(cpu);
sideways:
  RVZ_BLOCK(P.side, RVZ_N(1, 1, 0xB9, 0x85, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xB64B, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, P.mask_dp));
  return -1;
blocking:
  RVZ_BLOCK(P.block, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  RVZ_BRANCH(!cpu->z, test);
  RVZ_BLOCK(P.aux, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(cpu->z, test);
  RVZ_BLOCK(P.second, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_and<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, hit);
test:
  RVZ_BLOCK(P.test, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x03);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    return -1;
  }
  RVZ_BLOCK(P.floor, RVZ_N(1, 1, 0x64, 0xAD, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x034A));
  RVZ_BRANCH(cpu->z, hit);
  RVZ_BLOCK(P.flags, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E8));
  revoze_and<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, hit);
  RVZ_BLOCK(P.perpendicular, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, P.other_bits);
  RVZ_BRANCH(cpu->z, hit);
  RVZ_BLOCK(P.clear, 8 * RVZ_N(1, 1, 0x9C));
  for (uint16_t a : P.floor_bytes) revoze_stz<1>(cpu, revoze_ea_abs(cpu, a));
hit:
  RVZ_BLOCK(P.hit, RVZ_N(1, 1, 0xA9, 0x8D, 0xA4, 0xB9, 0x85));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0302));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xB64B, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, P.mask_dp));
  return -1;
}

}  // namespace

// $07:B660 Player_LimitDirections_Inner: the vertical and the horizontal pass
// over the held directions, each writing its AND mask ($42, $43) from the
// direction-mask table at $07:B64B; when both axes are held the masks limit
// $67. Then the slope override from $6B and the diagonal result in $6A (1
// facing up or down, 2 facing left or right; 0 unless both axes were held).
RVZ_BODY(Player_LimitDirections_Inner) {
  RVZ_BLOCK(0xB660, RVZ_N(1, 1, 0xA9, 0x85, 0x85, 0x64, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x42));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x43));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6A));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->z, vertical);
  RVZ_BLOCK(0xB66E, RVZ_N(1, 1, 0x4C));
  goto slope;
vertical:
  if (const int r = limit_directions_pass<kVerticalPass, false>(cpu, f); r >= 0) return r;
  // horiz:
  RVZ_BLOCK(0xB6FD, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, horizontal);
  RVZ_BLOCK(0xB703, RVZ_N(1, 1, 0x4C));
  goto slope;
horizontal:
  if (const int r = limit_directions_pass<kHorizontalPass, true>(cpu, f); r >= 0) return r;
  RVZ_BLOCK(0xB790, RVZ_N(1, 1, 0xA5, 0x25, 0x25, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, revoze_ea_dp(cpu, 0x42));
  revoze_and<1>(cpu, revoze_ea_dp(cpu, 0x43));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
slope:
  RVZ_BLOCK(0xB798, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, diagonal);
  RVZ_BLOCK(0xB79E, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, diagonal);
  RVZ_BLOCK(0xB7A4, RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
diagonal:
  RVZ_BLOCK(0xB7A6, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6A));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, none);
  RVZ_BLOCK(0xB7AC, RVZ_N(1, 1, 0xA0, 0xA5, 0x29, 0xF0));
  revoze_ldy<1>(cpu, 0x01);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, one);
  RVZ_BLOCK(0xB7B4, RVZ_N(1, 1, 0xC8));
  revoze_iny<1>(cpu);
one:
  RVZ_BLOCK(0xB7B5, RVZ_N(1, 1, 0x84, 0x60));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x6A));
  RVZ_RTS(0xB7B7);
none:
  RVZ_BLOCK(0xB7B8, RVZ_N(1, 1, 0x64, 0x60));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6A));
  RVZ_RTS(0xB7BA);
}
RVZ_ROUTINE(Player_LimitDirections_Inner, 0x07B660, M1X1)

// $07:B7C7 Ruza_HandleCardinalCollision: after the velocity step, the diagonal
// kickback, the movement collision on the second collision layer (in an order
// chosen from the four nearby probe bits and the layer's drift) and on the
// main layer (by the room's collision mode), the hole check of a player who
// did not move, the tile interaction, and the frame's deltas and held
// direction bits rebuilt from the movement that really took place.
RVZ_BODY(Ruza_HandleCardinalCollision) {
  RVZ_BLOCK(0xB7C7, RVZ_N(1, 1, 0x64, 0x64, 0xA5, 0x29, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x38));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_and<1>(cpu, 0x30);
  RVZ_BRANCH(!cpu->z, layer);
  RVZ_BLOCK(0xB7D1, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xCCAB, 0xB7D1);
  RVZ_BLOCK(0xB7D4, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6D));
  RVZ_BRANCH(cpu->z, layer);
  RVZ_BLOCK(0xB7D8, RVZ_N(1, 1, 0x4C));
  goto main_layer;
layer:
  RVZ_BLOCK(0xB7DB, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB97C, 0xB7DB);
  RVZ_BLOCK(0xB7DE, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, main_layer);
  RVZ_BLOCK(0xB7E0, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, vertical_first);
  RVZ_BLOCK(0xB7E7, RVZ_N(1, 1, 0x8D, 0xC2, 0x20));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0315));
  revoze_rep(cpu, 0x20);
  RVZ_JSR(0xCF12, 0xB7EC);
  RVZ_BLOCK(0xB7EF, RVZ_N(1, 1, 0xE2, 0xA5, 0x8D, 0xF0));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0316));
  RVZ_BRANCH(cpu->z, vertical_first);
  RVZ_BLOCK(0xB7F8, RVZ_N(1, 1, 0xA5, 0x85, 0x18, 0x6D, 0x85, 0xA5, 0x85, 0x18, 0x6D, 0x85, 0xA5,
                          0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs(cpu, 0x0310));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x31));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs(cpu, 0x0312));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x31));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, vertical_first);
  RVZ_BLOCK(0xB812, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, vertical_first);
  RVZ_BLOCK(0xB816, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x0A);
  RVZ_BRANCH(cpu->z, horizontal_first);
  RVZ_BLOCK(0xB81A, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, horizontal_first);
  RVZ_BLOCK(0xB81E, RVZ_N(1, 1, 0x29, 0xF0));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, vertical_first);
  RVZ_BLOCK(0xB822, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(!cpu->z, horizontal_first);
  RVZ_BLOCK(0xB826, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  RVZ_BRANCH(cpu->z, vertical_first);
  RVZ_BLOCK(0xB82A, RVZ_N(1, 1, 0xAD, 0x10));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0310));
  RVZ_BRANCH(!cpu->n, horizontal_first);
vertical_first:
  RVZ_BLOCK(0xB82F, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB956, 0xB82F);
  RVZ_BLOCK(0xB832, RVZ_N(1, 1, 0x80));
  goto back_to_main;
horizontal_first:
  RVZ_BLOCK(0xB834, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB969, 0xB834);
back_to_main:
  RVZ_BLOCK(0xB837, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB9B3, 0xB837);
main_layer:
  RVZ_BLOCK(0xB83A, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, mode3);
  RVZ_BLOCK(0xB841, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xCF12, 0xB841);
  RVZ_BLOCK(0xB844, RVZ_N(1, 1, 0xA5, 0x0D, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0316));
  revoze_cmp<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, mode2_move);
  RVZ_BLOCK(0xB84D, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  RVZ_BRANCH(!cpu->z, mode2_held);
  RVZ_BLOCK(0xB852, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x3A);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x031F));
mode2_held:
  RVZ_BLOCK(0xB857, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  RVZ_BRANCH(!cpu->z, mode2_move);
  RVZ_BLOCK(0xB85B, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0310));
  RVZ_BRANCH(cpu->z, mode2_x);
  RVZ_BLOCK(0xB860, RVZ_N(1, 1, 0xA5, 0x49, 0x1A, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x30));
mode2_x:
  RVZ_BLOCK(0xB867, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0312));
  RVZ_BRANCH(cpu->z, mode2_move);
  RVZ_BLOCK(0xB86C, RVZ_N(1, 1, 0xA5, 0x49, 0x1A, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x31));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x31));
mode2_move:
  RVZ_BLOCK(0xB873, RVZ_N(1, 1, 0xA9, 0x8D, 0x20));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0315));
  RVZ_JSR(0xB956, 0xB878);
  RVZ_BLOCK(0xB87B, RVZ_N(1, 1, 0x80));
  goto tiles;
mode3:
  RVZ_BLOCK(0xB87D, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, mode4);
  RVZ_BLOCK(0xB881, RVZ_N(1, 1, 0xA9, 0x8D, 0x20));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0315));
  RVZ_JSR(0xB969, 0xB886);
  RVZ_BLOCK(0xB889, RVZ_N(1, 1, 0x80));
  goto tiles;
mode4:
  RVZ_BLOCK(0xB88B, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, moving);
  RVZ_BLOCK(0xB88F, RVZ_N(1, 1, 0xA5, 0x05, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_BRANCH(cpu->z, still);
moving:
  RVZ_BLOCK(0xB895, RVZ_N(1, 1, 0xA9, 0x8D, 0x20));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0315));
  RVZ_JSR(0xB956, 0xB89A);
  RVZ_BLOCK(0xB89D, RVZ_N(1, 1, 0x80));
  goto tiles;
still:
  RVZ_BLOCK(0xB89F, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  // The states that take no hole check: grappling, the three medallion
  // casts and the spin attack.
  {
    static constexpr uint8_t kNoHoleCheck[] = {0x13, 0x08, 0x09, 0x0A, 0x03};
    uint16_t at = 0xB89F;
    for (int i = 0; i < 5; i++) {
      if (i > 0) RVZ_BLOCK(at, RVZ_N(1, 1, 0xC9, 0xF0));
      revoze_cmp<1>(cpu, kNoHoleCheck[i]);
      RVZ_BRANCH(cpu->z, tiles);
      at = uint16_t(i == 0 ? 0xB8A5 : at + 4);
    }
  }
  RVZ_BLOCK(0xB8B5, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xCF12, 0xB8B5);
  RVZ_BLOCK(0xB8B8, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, tiles);
  RVZ_BLOCK(0xB8BE, RVZ_N(1, 1, 0xA9, 0x85, 0xAD, 0xD0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(!cpu->z, tiles);
  RVZ_BLOCK(0xB8C7, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5E));
tiles:
  RVZ_BLOCK(0xB8CB, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSR(0xD077, 0xB8CD);
  RVZ_BLOCK(0xB8D0, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6A));
  RVZ_BRANCH(cpu->z, vertical_rebuild);
  RVZ_BLOCK(0xB8D4, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6B));
vertical_rebuild:
  RVZ_BLOCK(0xB8D6, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x0B);
  RVZ_BRANCH(cpu->z, horizontal_rebuild);
  RVZ_BLOCK(0xB8DC, RVZ_N(1, 1, 0xA5, 0x38, 0xE5, 0x85, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x30));
  RVZ_BRANCH(cpu->z, horizontal_rebuild);
  RVZ_BLOCK(0xB8E5, RVZ_N(1, 1, 0x30));
  RVZ_BRANCH(cpu->n, up);
  RVZ_BLOCK(0xB8E7, RVZ_N(1, 1, 0xA5, 0x29, 0x09, 0x80));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x03);
  revoze_ora<1>(cpu, 0x04);
  goto vertical_set;
up:
  RVZ_BLOCK(0xB8EF, RVZ_N(1, 1, 0xA5, 0x29, 0x09));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x03);
  revoze_ora<1>(cpu, 0x08);
vertical_set:
  RVZ_BLOCK(0xB8F5, RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
horizontal_rebuild:
  RVZ_BLOCK(0xB8F7, RVZ_N(1, 1, 0xA5, 0x38, 0xE5, 0x85, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x3F));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_BRANCH(cpu->z, drift);
  RVZ_BLOCK(0xB900, RVZ_N(1, 1, 0x30));
  RVZ_BRANCH(cpu->n, left);
  RVZ_BLOCK(0xB902, RVZ_N(1, 1, 0xA5, 0x29, 0x09, 0x80));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x0C);
  revoze_ora<1>(cpu, 0x01);
  goto horizontal_set;
left:
  RVZ_BLOCK(0xB90A, RVZ_N(1, 1, 0xA5, 0x29, 0x09));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x0C);
  revoze_ora<1>(cpu, 0x02);
horizontal_set:
  RVZ_BLOCK(0xB910, RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
drift:
  RVZ_BLOCK(0xB912, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xB916, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xB91D, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xB923, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0310));
  RVZ_BRANCH(cpu->z, drift_x);
  RVZ_BLOCK(0xB928, RVZ_N(1, 1, 0xC5, 0xD0));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x30));
  RVZ_BRANCH(!cpu->z, drift_x);
  RVZ_BLOCK(0xB92C, RVZ_N(1, 1, 0xA9, 0x2C, 0x10));
  revoze_lda<1>(cpu, 0xFB);
  revoze_bit<1>(cpu, revoze_ea_abs(cpu, 0x0310));
  RVZ_BRANCH(!cpu->n, drift_y_set);
  RVZ_BLOCK(0xB933, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0xF7);
drift_y_set:
  RVZ_BLOCK(0xB935, RVZ_N(1, 1, 0x25, 0x85));
  revoze_and<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
drift_x:
  RVZ_BLOCK(0xB939, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0312));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xB93E, RVZ_N(1, 1, 0xC5, 0xD0));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xB942, RVZ_N(1, 1, 0xA9, 0x2C, 0x10));
  revoze_lda<1>(cpu, 0xFE);
  revoze_bit<1>(cpu, revoze_ea_abs(cpu, 0x0312));
  RVZ_BRANCH(!cpu->n, drift_x_set);
  RVZ_BLOCK(0xB949, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0xFD);
drift_x_set:
  RVZ_BLOCK(0xB94B, RVZ_N(1, 1, 0x25, 0x85));
  revoze_and<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
done:
  RVZ_BLOCK(0xB94F, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xB94F);
}
RVZ_ROUTINE(Ruza_HandleCardinalCollision, 0x07B7C7, M1X1)
