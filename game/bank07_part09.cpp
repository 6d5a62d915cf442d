// Translated game routines with entries in $07:C800-$07:CFFF: the horizontal
// outdoor collision, the horizontal snap, door axis change and water hop, the
// diagonal kickback, and the tile probes of the player's movement (both axes,
// the slopes, the tiles round the player and the foot probe).
#include "game/movement_collision_twins.h"
#include "runtime/revoze_toolkit.h"

int bank_07_CBC9_M1X1(CpuState *cpu);

// $07:CB84 SnapOnX: sets player_x onto the 8-pixel column grid: down when the
// player moves right or stands, up to the next line when the player moves
// left. The sign is read with the index width (with 16-bit index registers
// from the word at $31, that is from the byte at $32).
RVZ_BODY(SnapOnX) {
  RVZ_BLOCK(0xCB84, RVZ_N(M, X, 0xC2) + RVZ_N(0, X, 0xA5, 0x29, 0xA4, 0x10));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_and<0>(cpu, 0x0007);
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_BRANCH(!cpu->n, apply);
  RVZ_BLOCK(0xCB8F, RVZ_N(0, X, 0x38, 0xE9));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0008);
apply:
  RVZ_BLOCK(0xCB93, RVZ_N(0, X, 0x49, 0x1A, 0x18, 0x65, 0x85, 0xE2) + RVZ_N(1, X, 0x60));
  revoze_eor<0>(cpu, 0xFFFF);
  revoze_inc_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0xCB9E);
}
RVZ_ROUTINE(SnapOnX, 0x07CB84, M0X0, M0X1, M1X0, M1X1)

// $07:CB9F CalculateSnapScratch_X: the one-pixel slide across a horizontal
// move, added to player_y by the code of bank_07_CBC9 that follows.
RVZ_BODY(CalculateSnapScratch_X) {
  return snap_scratch(cpu, f, 0xCB9F, 0x31, bank_07_CBC9_M1X1);
}
RVZ_ROUTINE(CalculateSnapScratch_X, 0x07CB9F, M1X1)

// $07:CBC9 bank_07_CBC9: player_y += the slide word at scratch_00.
RVZ_BODY(bank_07_CBC9) {
  return add_slide_word(cpu, f, 0xCBC9, 0x20);
}
RVZ_ROUTINE(bank_07_CBC9, 0x07CBC9, M1X1)

// $07:CBDD ChangeAxisOfPerpendicularDoorMovement_X: a horizontal move across a
// vertical doorway approach becomes a vertical step of the move's whole size
// towards the line where player_y's low byte is $80, with the player turned
// along it. Without probe bits of either class it only ends the approach.
RVZ_BODY(ChangeAxisOfPerpendicularDoorMovement_X) {
  RVZ_BLOCK(0xCBDD, RVZ_N(1, 1, 0xA9, 0x04, 0xA5, 0x4A, 0x4A, 0x4A, 0x4A, 0x05, 0x29, 0x85,
                          0x29, 0xD0));
  revoze_lda<1>(cpu, 0x02);
  revoze_tsb<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, side);
  RVZ_BLOCK(0xCBF1, RVZ_N(1, 1, 0x64, 0x80));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  goto done;
side:
  RVZ_BLOCK(0xCBF5, RVZ_N(1, 1, 0xA5, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_cmp<1>(cpu, 0x80);
  RVZ_BRANCH(!cpu->c, low_side);
  // High side: the step goes up by the move's size.
  RVZ_BLOCK(0xCBFB, RVZ_N(1, 1, 0xA5, 0x30));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_BRANCH(cpu->n, high_store);
  RVZ_BLOCK(0xCBFF, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
high_store:
  RVZ_BLOCK(0xCC02, RVZ_N(1, 1, 0x85, 0x64, 0xA0, 0x80));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_ldy<1>(cpu, 0x00);
  goto face;
low_side:
  RVZ_BLOCK(0xCC0A, RVZ_N(1, 1, 0xA5, 0x10));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_BRANCH(!cpu->n, low_store);
  RVZ_BLOCK(0xCC0E, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
low_store:
  RVZ_BLOCK(0xCC11, RVZ_N(1, 1, 0x85, 0x64, 0xA0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_ldy<1>(cpu, 0x02);
face:
  RVZ_BLOCK(0xCC17, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, move);
  RVZ_BLOCK(0xCC1D, RVZ_N(1, 1, 0x84));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x2F));
move:
  RVZ_BLOCK(0xCC1F, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA5, 0xC9, 0x90));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->c, add);
  RVZ_BLOCK(0xCC28, RVZ_N(0, 1, 0x09));
  revoze_ora<0>(cpu, 0xFF00);
add:
  RVZ_BLOCK(0xCC2B, RVZ_N(0, 1, 0x18, 0x65, 0x85, 0xE2));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
done:
  RVZ_BLOCK(0xCC32, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xCC32);
}
RVZ_ROUTINE(ChangeAxisOfPerpendicularDoorMovement_X, 0x07CBDD, M1X1)

// $07:CC3C Ruza_HopInOrOutOfWater_X: the horizontal hop into or out of deep
// water.
RVZ_BODY(Ruza_HopInOrOutOfWater_X) {
  return water_hop<false>(cpu, f);
}
RVZ_ROUTINE(Ruza_HopInOrOutOfWater_X, 0x07CC3C, M1X1)

// Adds the signed byte of a push table ($07:CC83 on), chosen by the sign and
// size of the correction at `delta`, to the coordinate at `coord`: one axis of
// the diagonal kickback's push ($07:CD2A, $07:CD4F).
inline int kickback_push(CpuState *cpu, [[maybe_unused]] RevozeFrame &f, uint16_t at, uint8_t delta,
                         uint16_t forward, uint16_t back, uint8_t coord) {
  RVZ_BLOCK(at, RVZ_N(1, 1, 0xA4, 0x30));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, delta));
  RVZ_BRANCH(cpu->n, negative);
  RVZ_BLOCK(at + 0x04, RVZ_N(1, 1, 0xB9, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, forward, cpu->Y));
  goto add;
negative:
  RVZ_BLOCK(at + 0x09, RVZ_N(1, 1, 0x98, 0x49, 0x1A, 0xA8, 0xB9));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, back, cpu->Y));
add:
  RVZ_BLOCK(at + 0x11, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0x29, 0xC9, 0x90));
  revoze_rep(cpu, 0x20);
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->c, positive);
  RVZ_BLOCK(at + 0x1B, RVZ_N(0, 1, 0x09));
  revoze_ora<0>(cpu, 0xFF00);
positive:
  RVZ_BLOCK(at + 0x1E, RVZ_N(0, 1, 0x18, 0x65, 0x85, 0xE2));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, coord));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, coord));
  revoze_sep(cpu, 0x20);
  return 0;
}

// $07:CCAB Ruza_HandleDiagonalKickback: a player moving on both axes into
// slope tiles is moved out of them by the slope routines, horizontal first;
// the horizontal correction replaces player_delta_x (player_x goes back to
// its start), and when both axes met a slope the corrections replace both
// deltas, their slope code goes to kickback_slope_flags and the player is
// pushed by the tables $07:CC83-$CCAA. slope_collision_flags ends 0. With a
// 16-bit accumulator the code before the first probe works on words, as on
// the console.
RVZ_BODY(Ruza_HandleDiagonalKickback) {
  RVZ_BLOCK(0xCCAB, RVZ_N(M, 1, 0xA5, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x30));
  RVZ_BRANCH(cpu->z, leave_entry);
  RVZ_BLOCK(0xCCAF, RVZ_N(M, 1, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_BRANCH(!cpu->z, save);
leave_entry:
  // Without a move on both axes (entered 16-bit: both words) only the flags
  // are cleared, at the entry width.
  RVZ_BLOCK(0xCCB3, RVZ_N(M, 1, 0x4C));
  RVZ_BLOCK(0xCD76, RVZ_N(M, 1, 0x64));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x6D));
  RVZ_BLOCK(0xCD78, RVZ_N(M, 1, 0x64, 0x60));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x6B));
  RVZ_RTS(0xCD7A);
save:
  RVZ_BLOCK(0xCCB6, RVZ_N(M, 1, 0xA5, 0x8D, 0xA5, 0x8D, 0xA5, 0x8D, 0xA5, 0x8D, 0xA0, 0xA5, 0x30));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x02DE));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x02DF));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x02DC));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x02DD));
  revoze_ldy<1>(cpu, 0x04);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_BRANCH(cpu->n, probe_x);
  RVZ_BLOCK(0xCCD0, RVZ_N(M, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x06);
probe_x:
  RVZ_BLOCK(0xCCD2, RVZ_N(M, 1, 0x20));
  RVZ_JSR(0xCE2A, 0xCCD2);
  // The probe returns with 8-bit registers: from here every entry width runs
  // the same code.
  RVZ_BLOCK(0xCCD5, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_and<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, leave);
  RVZ_BLOCK(0xCCDB, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE112, 0xCCDB);
  RVZ_BLOCK(0xCCDE, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, correct_x);
  RVZ_BLOCK(0xCCE4, RVZ_N(1, 1, 0x4C));
  goto no_push;
correct_x:
  RVZ_BLOCK(0xCCE7, RVZ_N(1, 1, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x38, 0xED, 0x85, 0xAD, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0x85, 0xA0, 0xA5, 0x30));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_abs(cpu, 0x02DC));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x02DC));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x31));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x30));
  RVZ_BRANCH(cpu->n, probe_y);
  RVZ_BLOCK(0xCD02, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x02);
probe_y:
  RVZ_BLOCK(0xCD04, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xCDCB, 0xCD04);
  RVZ_BLOCK(0xCD07, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_and<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, no_push);
  RVZ_BLOCK(0xCD0D, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE076, 0xCD0D);
  RVZ_BLOCK(0xCD10, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, no_push);
  RVZ_BLOCK(0xCD16, RVZ_N(1, 1, 0xA5, 0x85, 0xC2) + RVZ_N(0, 1, 0xA5, 0x38, 0xED, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x6D));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_abs(cpu, 0x02DE));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x30));
  if (int r = kickback_push(cpu, f, 0xCD2A, 0x31, 0xCC83, 0xCC8D, 0x22)) return r;
  if (int r = kickback_push(cpu, f, 0xCD4F, 0x30, 0xCC97, 0xCCA1, 0x20)) return r;
  RVZ_BLOCK(0xCD74, RVZ_N(1, 1, 0x80));
  goto clear_slopes;
leave:
  RVZ_BLOCK(0xCCB3, RVZ_N(1, 1, 0x4C));
no_push:
  RVZ_BLOCK(0xCD76, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6D));
clear_slopes:
  RVZ_BLOCK(0xCD78, RVZ_N(1, 1, 0x64, 0x60));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  RVZ_RTS(0xCD7A);
}
RVZ_ROUTINE(Ruza_HandleDiagonalKickback, 0x07CCAB, M0X1, M1X1)

// The point arithmetic of the tile probes, with a 16-bit accumulator: a
// column is ((player_x + offset) AND tile_coord_mask) >> 3, a row is
// (player_y + offset) AND tile_coord_mask; `offset` is an operand (a table
// word at Y, an absolute word or an immediate), `keep` takes the unmasked row.
template <typename Offset>
inline void probe_column(CpuState *cpu, Offset offset, uint8_t dst) {
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, offset);
  revoze_and<0>(cpu, revoze_ea_dp(cpu, 0xEC));
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, dst));
}
template <typename Offset>
inline void probe_row(CpuState *cpu, Offset offset, uint8_t dst, int keep = -1) {
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, offset);
  if (keep >= 0) revoze_sta<0>(cpu, revoze_ea_dp(cpu, uint8_t(keep)));
  revoze_and<0>(cpu, revoze_ea_dp(cpu, 0xEC));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, dst));
}
// Opcodes of the two sequences, for the block counts (indexed table word).
#define RVZ_PROBE_COLUMN_OPS 0xA5, 0x18, 0x79, 0x25, 0x4A, 0x4A, 0x4A, 0x85
#define RVZ_PROBE_ROW_OPS 0xA5, 0x18, 0x79, 0x25, 0x85
#define RVZ_PROBE_KEPT_ROW_OPS 0xA5, 0x18, 0x79, 0x85, 0x25, 0x85
// LDA #bit; STA $0A: the point's bit for the tile executor.
inline void probe_point_bit(CpuState *cpu, uint16_t bit) {
  revoze_lda<0>(cpu, bit);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
}
// LDA held; STA coordinate: the next point's held row or column.
inline void probe_next(CpuState *cpu, uint8_t held, uint8_t coordinate) {
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, held));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, coordinate));
}

// $07:CDCB TileDetect_Movement_Y: classifies the three points of the row
// ahead of a vertically moving player (Y = direction index into the offset
// tables $07:CD7B-$CD9A); returns with 8-bit registers.
RVZ_BODY(TileDetect_Movement_Y) {
  RVZ_BLOCK(0xCDCB, RVZ_N(M, X, 0xC2, 0x20));
  revoze_rep(cpu, 0x20);
  RVZ_JSR(0xD798, 0xCDCD);
  RVZ_BLOCK(0xCDD0, RVZ_N(0, X, 0x64, RVZ_PROBE_KEPT_ROW_OPS, RVZ_PROBE_COLUMN_OPS,
                          RVZ_PROBE_COLUMN_OPS, RVZ_PROBE_COLUMN_OPS, 0xC2) +
                        RVZ_N(0, 0, 0xA9, 0x85, 0x20));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x59));
  probe_row(cpu, revoze_ea_abs_read(cpu, 0xCD7B, cpu->Y), 0x00, 0x51);
  probe_column(cpu, revoze_ea_abs_read(cpu, 0xCD83, cpu->Y), 0x02);
  probe_column(cpu, revoze_ea_abs_read(cpu, 0xCD8B, cpu->Y), 0x04);
  probe_column(cpu, revoze_ea_abs_read(cpu, 0xCD93, cpu->Y), 0x74);
  revoze_rep(cpu, 0x10);
  probe_point_bit(cpu, 0x0001);
  RVZ_JSR(0xD9D8, 0xCE0C);
  RVZ_BLOCK(0xCE0F, RVZ_N(0, 0, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  probe_next(cpu, 0x04, 0x02);
  probe_point_bit(cpu, 0x0002);
  RVZ_JSR(0xD9D8, 0xCE18);
  RVZ_BLOCK(0xCE1B, RVZ_N(0, 0, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  probe_next(cpu, 0x74, 0x02);
  probe_point_bit(cpu, 0x0004);
  RVZ_JSR(0xD9D8, 0xCE24);
  RVZ_BLOCK(0xCE27, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xCE29);
}
RVZ_ROUTINE(TileDetect_Movement_Y, 0x07CDCB, M0X0, M0X1, M1X0, M1X1)

// $07:CE2A TileDetect_Movement_X: the three points of the column ahead of a
// horizontally moving player, keeping the unmasked rows of points 2 and 3.
RVZ_BODY(TileDetect_Movement_X) {
  RVZ_BLOCK(0xCE2A, RVZ_N(M, X, 0xC2, 0x20));
  revoze_rep(cpu, 0x20);
  RVZ_JSR(0xD798, 0xCE2C);
  RVZ_BLOCK(0xCE2F, RVZ_N(0, X, 0x64, RVZ_PROBE_COLUMN_OPS, RVZ_PROBE_ROW_OPS,
                          RVZ_PROBE_KEPT_ROW_OPS, RVZ_PROBE_KEPT_ROW_OPS, 0xC2) +
                        RVZ_N(0, 0, 0xA9, 0x85, 0x20));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x59));
  probe_column(cpu, revoze_ea_abs_read(cpu, 0xCD7B, cpu->Y), 0x02);
  probe_row(cpu, revoze_ea_abs_read(cpu, 0xCD83, cpu->Y), 0x00);
  probe_row(cpu, revoze_ea_abs_read(cpu, 0xCD8B, cpu->Y), 0x04, 0x51);
  probe_row(cpu, revoze_ea_abs_read(cpu, 0xCD93, cpu->Y), 0x08, 0x53);
  revoze_rep(cpu, 0x10);
  probe_point_bit(cpu, 0x0001);
  RVZ_JSR(0xD9D8, 0xCE67);
  RVZ_BLOCK(0xCE6A, RVZ_N(0, 0, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  probe_next(cpu, 0x04, 0x00);
  probe_point_bit(cpu, 0x0002);
  RVZ_JSR(0xD9D8, 0xCE73);
  RVZ_BLOCK(0xCE76, RVZ_N(0, 0, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  probe_next(cpu, 0x08, 0x00);
  probe_point_bit(cpu, 0x0004);
  RVZ_JSR(0xD9D8, 0xCE7F);
  RVZ_BLOCK(0xCE82, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xCE84);
}
RVZ_ROUTINE(TileDetect_Movement_X, 0x07CE2A, M0X0, M0X1, M1X0, M1X1)

// $07:CE85 TileDetect_Movement_VerticalSlopes: two points of the row ahead
// (offset tables $07:CDA3-$CDBA).
RVZ_BODY(TileDetect_Movement_VerticalSlopes) {
  RVZ_BLOCK(0xCE85, RVZ_N(M, X, 0xC2, 0x20));
  revoze_rep(cpu, 0x20);
  RVZ_JSR(0xD798, 0xCE87);
  RVZ_BLOCK(0xCE8A, RVZ_N(0, X, 0x64, RVZ_PROBE_ROW_OPS, RVZ_PROBE_COLUMN_OPS,
                          RVZ_PROBE_COLUMN_OPS, 0xC2) +
                        RVZ_N(0, 0, 0xA9, 0x85, 0x20));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x59));
  probe_row(cpu, revoze_ea_abs_read(cpu, 0xCDA3, cpu->Y), 0x00);
  probe_column(cpu, revoze_ea_abs_read(cpu, 0xCDAB, cpu->Y), 0x02);
  probe_column(cpu, revoze_ea_abs_read(cpu, 0xCDB3, cpu->Y), 0x04);
  revoze_rep(cpu, 0x10);
  probe_point_bit(cpu, 0x0001);
  RVZ_JSR(0xD9D8, 0xCEB7);
  RVZ_BLOCK(0xCEBA, RVZ_N(0, 0, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  probe_next(cpu, 0x04, 0x02);
  probe_point_bit(cpu, 0x0002);
  RVZ_JSR(0xD9D8, 0xCEC3);
  RVZ_BLOCK(0xCEC6, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xCEC8);
}
RVZ_ROUTINE(TileDetect_Movement_VerticalSlopes, 0x07CE85, M0X0, M0X1, M1X0, M1X1)

// $07:CEC9 TileDetect_Movement_HorizontalSlopes: two points of the column
// ahead.
RVZ_BODY(TileDetect_Movement_HorizontalSlopes) {
  RVZ_BLOCK(0xCEC9, RVZ_N(M, X, 0xC2, 0x20));
  revoze_rep(cpu, 0x20);
  RVZ_JSR(0xD798, 0xCECB);
  RVZ_BLOCK(0xCECE, RVZ_N(0, X, 0x64, RVZ_PROBE_COLUMN_OPS, RVZ_PROBE_ROW_OPS,
                          RVZ_PROBE_ROW_OPS, 0xC2) +
                        RVZ_N(0, 0, 0xA9, 0x85, 0x20));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x59));
  probe_column(cpu, revoze_ea_abs_read(cpu, 0xCDA3, cpu->Y), 0x02);
  probe_row(cpu, revoze_ea_abs_read(cpu, 0xCDAB, cpu->Y), 0x00);
  probe_row(cpu, revoze_ea_abs_read(cpu, 0xCDB3, cpu->Y), 0x04);
  revoze_rep(cpu, 0x10);
  probe_point_bit(cpu, 0x0001);
  RVZ_JSR(0xD9D8, 0xCEF8);
  RVZ_BLOCK(0xCEFB, RVZ_N(0, 0, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  probe_next(cpu, 0x04, 0x00);
  probe_point_bit(cpu, 0x0002);
  RVZ_JSR(0xD9D8, 0xCF04);
  RVZ_BLOCK(0xCF07, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xCF09);
}
RVZ_ROUTINE(TileDetect_Movement_HorizontalSlopes, 0x07CEC9, M0X0, M0X1, M1X0, M1X1)

// $07:CF0A bank_07_CF0A: the long entry of Player_TileDetectNearby, run with
// the data bank $07.
RVZ_BODY(bank_07_CF0A) {
  RVZ_BLOCK(0xCF0A, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(0xCF12, 0xCF0D);
  RVZ_BLOCK(0xCF10, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xCF11);
}
RVZ_ROUTINE(bank_07_CF0A, 0x07CF0A, M1X1)

// $07:CF12 Player_TileDetectNearby: classifies the four corners of a
// rectangle round the player (rows and columns from the words $07:CD83,
// $CD93, $CD87, $CD97), bits 8, 2, 4, 1 for row 1/column 1, row 2/column 1,
// row 1/column 2, row 2/column 2. tile_flags_59 is cleared at the entry
// width (a word, with $5A, when the accumulator is 16-bit).
RVZ_BODY(Player_TileDetectNearby) {
  RVZ_BLOCK(0xCF12, RVZ_N(M, X, 0x64, 0xC2, 0x20));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_rep(cpu, 0x20);
  RVZ_JSR(0xD798, 0xCF16);
  RVZ_BLOCK(0xCF19, RVZ_N(0, X, 0xA5, 0x18, 0x6D, 0x25, 0x4A, 0x4A, 0x4A, 0x85, 0xA5, 0x18, 0x6D,
                          0x25, 0x4A, 0x4A, 0x4A, 0x85, 0xA5, 0x18, 0x6D, 0x25, 0x85, 0x85, 0xA5,
                          0x18, 0x6D, 0x25, 0x85, 0xC2) +
                        RVZ_N(0, 0, 0xA9, 0x85, 0x20));
  probe_column(cpu, revoze_ea_abs(cpu, 0xCD83), 0x02);
  probe_column(cpu, revoze_ea_abs(cpu, 0xCD93), 0x04);
  probe_row(cpu, revoze_ea_abs(cpu, 0xCD87), 0x00);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x74));
  probe_row(cpu, revoze_ea_abs(cpu, 0xCD97), 0x08);
  revoze_rep(cpu, 0x10);
  probe_point_bit(cpu, 0x0008);
  RVZ_JSR(0xD9D8, 0xCF50);
  RVZ_BLOCK(0xCF53, RVZ_N(0, 0, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  probe_next(cpu, 0x08, 0x00);
  probe_point_bit(cpu, 0x0002);
  RVZ_JSR(0xD9D8, 0xCF5C);
  RVZ_BLOCK(0xCF5F, RVZ_N(0, 0, 0xA5, 0x85, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  probe_next(cpu, 0x74, 0x00);
  probe_next(cpu, 0x04, 0x02);
  probe_point_bit(cpu, 0x0004);
  RVZ_JSR(0xD9D8, 0xCF6C);
  RVZ_BLOCK(0xCF6F, RVZ_N(0, 0, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  probe_next(cpu, 0x08, 0x00);
  probe_point_bit(cpu, 0x0001);
  RVZ_JSR(0xD9D8, 0xCF78);
  RVZ_BLOCK(0xCF7B, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xCF7D);
}
RVZ_ROUTINE(Player_TileDetectNearby, 0x07CF12, M0X0, M0X1, M1X0, M1X1)

// $07:CF7E bank_07_CF7E: the foot probe, two points 8 pixels apart on the row
// of player_y plus the altitude (an altitude of $FF counts as 0).
RVZ_BODY(bank_07_CF7E) {
  RVZ_BLOCK(0xCF7E, RVZ_N(1, 1, 0x64, 0xC2, 0x20));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_rep(cpu, 0x20);
  RVZ_JSR(0xD798, 0xCF82);
  RVZ_BLOCK(0xCF85, RVZ_N(0, 1, 0xA5, 0x18, 0x69, 0x25, 0x4A, 0x4A, 0x4A, 0x85, 0xA5, 0x18, 0x69,
                          0x25, 0x4A, 0x4A, 0x4A, 0x85, 0xA5, 0x29, 0xC9, 0xD0));
  probe_column(cpu, uint16_t(0x0000), 0x02);
  probe_column(cpu, uint16_t(0x0008), 0x04);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x00FF);
  RVZ_BRANCH(!cpu->z, row);
  RVZ_BLOCK(0xCFA9, RVZ_N(0, 1, 0xA9));
  revoze_lda<0>(cpu, 0x0000);
row:
  RVZ_BLOCK(0xCFAC, RVZ_N(0, 1, 0x18, 0x65, 0x25, 0x85, 0xC2) + RVZ_N(0, 0, 0xA9, 0x85, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_and<0>(cpu, revoze_ea_dp(cpu, 0xEC));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_rep(cpu, 0x10);
  probe_point_bit(cpu, 0x0001);
  RVZ_JSR(0xD9D8, 0xCFBA);
  RVZ_BLOCK(0xCFBD, RVZ_N(0, 0, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  probe_next(cpu, 0x04, 0x02);
  probe_point_bit(cpu, 0x0002);
  RVZ_JSR(0xD9D8, 0xCFC6);
  RVZ_BLOCK(0xCFC9, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xCFCB);
}
RVZ_ROUTINE(bank_07_CF7E, 0x07CF7E, M1X1)
