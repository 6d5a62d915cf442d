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
    0xB671, 0xB67B, 0xB67C, 0xB684, 0xB68A, 0xB690, 0xB69C, 0xB6A2, 0xB6A8, 0xB6A9,
    0xB6B0, 0xB6B5, 0xB6B9, 0xB6BF, 0xB6C5, 0xB6CC, 0xB6D3, 0xB6D9, 0xB6F1,
    0x08, 0x00, 0x0C, 0x03, 0x02, 0x02, 4, 0x42,
    0xCE85, {0x033C, 0x033D, 0x032F, 0x0330, 0x032B, 0x032C, 0x0334, 0x0335}};
constexpr LimitPass kHorizontalPass = {
    0xB706, 0xB710, 0xB711, 0xB719, 0xB71F, 0xB725, 0xB72F, 0xB735, 0xB73B, 0xB73C,
    0xB743, 0xB748, 0xB74C, 0xB752, 0xB758, 0xB75F, 0xB766, 0xB76C, 0xB784,
    0x02, 0x02, 0x03, 0x0C, 0x00, 0x08, 2, 0x43,
    0xCEC9, {0x033E, 0x033F, 0x0331, 0x0332, 0x032D, 0x032E, 0x0336, 0x0337}};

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
  RVZ_BLOCK(P.corner_bits, RVZ_N(1, 1, 0xA5, 0x29, 0x25, 0xD0) +
                               (Horizontal ? RVZ_N(1, 1, 0x4A, 0x4A)
                                           : RVZ_N(1, 1, 0x4A, 0x4A, 0x4A, 0x4A)));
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
