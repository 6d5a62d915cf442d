// Translated game routines with entries in $01:9000-$01:97FF: moving-wall
// support of room drawing, the table row helper, the water block, and the
// 4 x 4 and N x 4 column block shapes of room objects.
#include "runtime/revoze_toolkit.h"

// Entries that code earlier in the window runs on into.
int RoomDraw_Object_Nx4_M0X0(CpuState *cpu);
int RoomDraw_Object_Nx4_M0X1(CpuState *cpu);

// $01:9298 RoomDraw_CheckIfWallIsMoved: clears $041C and $041A at the entry
// width, then looks for a moving-wall tag ($1C-$1F) in room tag 1 ($AE), else in
// room tag 2 ($AF), and tests that tag's bit of the room event flags ($0403)
// against the mask byte at $98C7 + 2 x tag index. A set bit means the wall was
// moved: the tag is consumed, the collision and layer modes ($046C, $0414) are
// reset and carry is clear. Carry set otherwise. Returns with 16-bit registers.
template <int M>
int RoomDraw_CheckIfWallIsMoved_body(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0x9298, RVZ_N(M, 0, 0x9C, 0x9C) +
                        RVZ_N(1, 1, 0xE2, 0xA2, 0x9B, 0xA5, 0xC9, 0x90));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x041C));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x041A));
  revoze_sep(cpu, 0x30);
  revoze_ldx<1>(cpu, 0x00);
  revoze_set_index<1>(cpu, cpu->Y, cpu->X);  // TXY
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xAE));
  revoze_cmp<1>(cpu, 0x1C);
  RVZ_BRANCH(!cpu->c, second_tag);
  RVZ_BLOCK(0x92A9, RVZ_N(1, 1, 0xC9, 0x90));
  revoze_cmp<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->c, test_bit);
second_tag:
  RVZ_BLOCK(0x92AD, RVZ_N(1, 1, 0xE8, 0xC8, 0xC8, 0xA5, 0xC9, 0x90));
  revoze_inx<1>(cpu);
  revoze_iny<1>(cpu);
  revoze_iny<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xAF));
  revoze_cmp<1>(cpu, 0x1C);
  RVZ_BRANCH(!cpu->c, not_moved);
  RVZ_BLOCK(0x92B6, RVZ_N(1, 1, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->c, not_moved);
test_bit:
  RVZ_BLOCK(0x92BA, RVZ_N(1, 1, 0xAD, 0x39, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  revoze_and<1>(cpu, revoze_ea_abs_read(cpu, 0x98C7, cpu->Y));
  RVZ_BRANCH(cpu->z, not_moved);
  RVZ_BLOCK(0x92C2, RVZ_N(1, 1, 0x9C, 0x74, 0x9C, 0xC2, 0x60));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xAE, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0414));
  revoze_rep(cpu, 0x31);
  RVZ_RTS(0x92CC);
not_moved:
  RVZ_BLOCK(0x92CD, RVZ_N(0, 0, 0xC2, 0x38, 0x60));
  revoze_rep(cpu, 0x30);
  revoze_set_c(cpu, true);
  RVZ_RTS(0x92D0);
}
// The index width is set before it matters: one body per accumulator width.
RVZ_VARIANT_BODY(RoomDraw_CheckIfWallIsMoved, 0x9298, M0X0, RoomDraw_CheckIfWallIsMoved_body<0>)
RVZ_VARIANT_BODY(RoomDraw_CheckIfWallIsMoved, 0x9298, M0X1, RoomDraw_CheckIfWallIsMoved_body<0>)
RVZ_VARIANT_BODY(RoomDraw_CheckIfWallIsMoved, 0x9298, M1X0, RoomDraw_CheckIfWallIsMoved_body<1>)
RVZ_VARIANT_BODY(RoomDraw_CheckIfWallIsMoved, 0x9298, M1X1, RoomDraw_CheckIfWallIsMoved_body<1>)
RVZ_DISPATCHER(RoomDraw_CheckIfWallIsMoved, 0x019298, M0X0, M0X1, M1X0, M1X1)

// $01:92D1 MovingWall_FillReplacementBuffer: fills the 64-word wall column
// buffer at $7E:C880 with tile $01EC (from the top down) and stores the wall's
// VRAM column address in $042A: $1000, plus $0400 for the right 32-column half
// (bit 6 of Y), plus the column of the tile-map offset in $06. $0A keeps the
// address without the $1000 bit.
RVZ_BODY(MovingWall_FillReplacementBuffer) {
  RVZ_BLOCK(0x92D1, RVZ_N(0, 0, 0xA2, 0xA9));
  revoze_ldx<0>(cpu, 0x007E);
  revoze_lda<0>(cpu, 0x01EC);
fill:
  RVZ_BLOCK(0x92D7, RVZ_N(0, 0, 0x9F, 0xCA, 0xCA, 0x10));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC880, cpu->X));
  revoze_dex<0>(cpu);
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->n, fill);
  RVZ_BLOCK(0x92DF, RVZ_N(0, 0, 0xA5, 0x29, 0x4A, 0x85, 0x98, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_and<0>(cpu, 0x003F);
  revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_set_a<0>(cpu, cpu->Y);  // TYA
  revoze_and<0>(cpu, 0x0040);
  RVZ_BRANCH(cpu->z, left_half);
  RVZ_BLOCK(0x92ED, RVZ_N(0, 0, 0xA9, 0x04));
  revoze_lda<0>(cpu, 0x0400);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x0A));
left_half:
  RVZ_BLOCK(0x92F2, RVZ_N(0, 0, 0xA5, 0x09, 0x8D, 0x60));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_ora<0>(cpu, 0x1000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x042A));
  RVZ_RTS(0x92FA);
}
RVZ_ROUTINE(MovingWall_FillReplacementBuffer, 0x0192D1, M0X0)

// $01:93F7 Object_Table_Helper: one row of a table-like object through the
// row-0 layer pointers: left end (word 0) in column 0, ($B2) pairs of the
// middle words 1 and 2, right end (word 3) after them. The four words follow
// X + 8, which is left advanced for the next row; ($08) and Y move one row
// down.
RVZ_BODY(Object_Table_Helper) {
  RVZ_BLOCK(0x93F7, RVZ_N(0, X, 0x8A, 0x18, 0x69, 0xAA, 0xA5, 0x85, 0xBD, 0x97));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xBF, cpu->Y));
pair:
  RVZ_BLOCK(0x9406,
            RVZ_N(0, X, 0xBD, 0x97, 0xBD, 0x97, 0xC8, 0xC8, 0xC8, 0xC8, 0xC6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B54, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xC2, cpu->Y));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B56, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xC5, cpu->Y));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, pair);
  RVZ_BLOCK(0x9418, RVZ_N(0, X, 0xBD, 0x97, 0xA5, 0x18, 0x69, 0x85, 0xA8, 0x60));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B58, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xC2, cpu->Y));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);  // TAY
  RVZ_RTS(0x9426);
}
RVZ_ROUTINE(Object_Table_Helper, 0x0193F7, M0X0, M0X1)

// $01:95A0 DrawWaterThing: a 4 x 4 block of the fixed tile words at $9B52 +
// $1438 (row by row) into room_tilemap_buffer ($7E:2000) with its top-left
// tile at X. Returns with X = X + $200, Y = $1458, A = X and ($0E) = 0.
RVZ_BODY(DrawWaterThing) {
  RVZ_BLOCK(0x95A0, RVZ_N(M, X, 0xA0, 0xA9, 0x85));
  revoze_ldy<X>(cpu, 0x1438);
  revoze_lda<M>(cpu, 0x0004);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
row:
  RVZ_BLOCK(0x95A8, RVZ_N(M, X, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0x98, 0x18, 0x69,
                          0xA8, 0x8A, 0x18, 0x69, 0xAA, 0xC6, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2000, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B54, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2002, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B56, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2004, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B58, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2006, cpu->X));
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0008);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_set_a<M>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0080);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, row);
  RVZ_BLOCK(0x95D4, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x95D4);
}
RVZ_ROUTINE(DrawWaterThing, 0x0195A0, M0X0)

// $01:97ED RoomDraw_4x4: one block of 4 x 4 tiles; runs on into the N x 4
// shape with a count of 4.
RVZ_BODY(RoomDraw_4x4) {
  RVZ_BLOCK(0x97ED, RVZ_N(0, X, 0xA9));
  revoze_lda<0>(cpu, 0x0004);
  if constexpr (X == 1) return revoze_tail_variant(cpu, f, RoomDraw_Object_Nx4_M0X1);
  return revoze_tail_variant(cpu, f, RoomDraw_Object_Nx4_M0X0);
}
RVZ_ROUTINE(RoomDraw_4x4, 0x0197ED, M0X0, M0X1)

// $01:97F0 RoomDraw_Object_Nx4: A columns of four tiles from Y rightwards,
// through the pointers of rows 0-3 of column 0; the tile words at $9B52 + X
// run down each column, then on to the next. Returns X + 8 and Y + 2 per
// column, A = X and $0E = 0.
RVZ_BODY(RoomDraw_Object_Nx4) {
  RVZ_BLOCK(0x97F0, RVZ_N(0, X, 0x85));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
column:
  RVZ_BLOCK(0x97F2, RVZ_N(0, X, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0x8A, 0x18, 0x69,
                          0xAA, 0xC8, 0xC8, 0xC6, 0xD0));
  {
    static constexpr uint8_t kRowPointers[4] = {0xBF, 0xCB, 0xD7, 0xDA};
    for (int r = 0; r < 4; r++) {
      revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * r), cpu->X));
      revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, kRowPointers[r], cpu->Y));
    }
  }
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, column);
  RVZ_BLOCK(0x9812, RVZ_N(0, X, 0x60));
  RVZ_RTS(0x9812);
}
RVZ_ROUTINE(RoomDraw_Object_Nx4, 0x0197F0, M0X0, M0X1)
