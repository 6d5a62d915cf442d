// Translated game routines with entries in $01:9800-$01:9FFF: the both-layer
// N x 4 strip, the 2 x 2 block, 3 x 2 block and water-holding shapes, the lamp
// cone, big decorations and Vevaviv's windows of room objects.
#include "runtime/revoze_toolkit.h"

// $01:9819 Object_DrawNx4_BothBgs: A columns of four tiles each, the same
// words into both layer buffers ($7E:4000 + X first, then $7E:2000 + X). Y is
// the tile-data offset (8 bytes a column), X the tile-map offset of the top-left
// tile; $0E counts the columns down.
RVZ_BODY(Object_DrawNx4_BothBgs) {
  RVZ_BLOCK(0x9819, RVZ_N(0, X, 0x85));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
column:
  RVZ_BLOCK(0x981B, RVZ_N(0, X, 0xB9, 0x9F, 0x9F, 0xB9, 0x9F, 0x9F, 0xB9, 0x9F, 0x9F, 0xB9, 0x9F,
                          0x9F, 0x98, 0x18, 0x69, 0xA8, 0xE8, 0xE8, 0xC6, 0xD0));
  for (uint16_t row = 0; row < 4; row++) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * row), cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_long(0x7E4000 + 0x80 * row, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_long(0x7E2000 + 0x80 * row, cpu->X));
  }
  revoze_set_a<0>(cpu, cpu->Y);  // TYA
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, column);
  RVZ_BLOCK(0x9853, RVZ_N(0, X, 0x60));
  RVZ_RTS(0x9853);
}
RVZ_ROUTINE(Object_DrawNx4_BothBgs, 0x019819, M0X0, M0X1)

// $01:9895 RoomDraw_Rightwards2x2: one block of 2 x 2 tiles from the four
// words at $9B52 + X (left column top and bottom, then the right column),
// through the pointers of cells (0,0), (1,0), (0,1), (1,1); Y moves two tiles
// right. With an 8-bit accumulator only the low byte of each entry is copied.
RVZ_BODY(RoomDraw_Rightwards2x2) {
  RVZ_BLOCK(0x9895, RVZ_N(M, X, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0xC8, 0xC8, 0xC8,
                          0xC8, 0x60));
  static constexpr uint8_t kCells[4] = {0xBF, 0xCB, 0xC2, 0xCE};
  for (int i = 0; i < 4; i++) {
    revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * i), cpu->X));
    revoze_sta<M>(cpu, revoze_ea_dp_indirect_long(cpu, kCells[i], cpu->Y));
  }
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  RVZ_RTS(0x98AD);
}
RVZ_ROUTINE(RoomDraw_Rightwards2x2, 0x019895, M0X0, M0X1, M1X0, M1X1)

// $01:9D04 Object_Draw_3x2: two rows of three tiles, the words row by row;
// returns X + 12, Y + $100, A = Y and $0A = 0.
RVZ_BODY(Object_Draw_3x2) {
  RVZ_BLOCK(0x9D04, RVZ_N(0, X, 0xA9, 0x85));
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
row:
  RVZ_BLOCK(0x9D09, RVZ_N(0, X, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0x8A, 0x18, 0x69, 0xAA, 0x98,
                          0x18, 0x69, 0xA8, 0xC6, 0xD0));
  {
    static constexpr uint8_t kColumns[3] = {0xBF, 0xC2, 0xC5};
    for (int c = 0; c < 3; c++) {
      revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * c), cpu->X));
      revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, kColumns[c], cpu->Y));
    }
  }
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0006);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_BRANCH(!cpu->z, row);
  RVZ_BLOCK(0x9D28, RVZ_N(0, X, 0x60));
  RVZ_RTS(0x9D28);
}
RVZ_ROUTINE(Object_Draw_3x2, 0x019D04, M0X0, M0X1)

// $01:9D6F RoomDraw_WaterHoldingObject: A rows of four tiles, the words row
// by row; returns X + 8 and Y + $80 per row, A = Y and $0E = 0.
RVZ_BODY(RoomDraw_WaterHoldingObject) {
  RVZ_BLOCK(0x9D6F, RVZ_N(0, X, 0x85));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
row:
  RVZ_BLOCK(0x9D71, RVZ_N(0, X, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0x8A, 0x18, 0x69,
                          0xAA, 0x98, 0x18, 0x69, 0xA8, 0xC6, 0xD0));
  {
    static constexpr uint8_t kColumns[4] = {0xBF, 0xC2, 0xC5, 0xC8};
    for (int c = 0; c < 4; c++) {
      revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * c), cpu->X));
      revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, kColumns[c], cpu->Y));
    }
  }
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, row);
  RVZ_BLOCK(0x9D95, RVZ_N(0, X, 0x60));
  RVZ_RTS(0x9D95);
}
RVZ_ROUTINE(RoomDraw_WaterHoldingObject, 0x019D6F, M0X0, M0X1)

// $01:9DA2 RoomDraw_SomeBigDecors: 8 rows of A consecutive tile words from
// $9B52 + Y into the layer the room is drawn into. The tiles are stored at
// $7E:2000 + ($08); when the first layer pointer ($BF) aims at $4000 the
// position gets bit $2000 (TSB), which moves it into the second buffer. ($08)
// ends 8 rows further down.
RVZ_BODY(RoomDraw_SomeBigDecors) {
  RVZ_BLOCK(0x9DA2, RVZ_N(0, X, 0x85, 0xA5, 0xC9, 0xD0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xBF));
  revoze_cmp<0>(cpu, 0x4000);
  RVZ_BRANCH(!cpu->z, counted);
  RVZ_BLOCK(0x9DAB, RVZ_N(0, X, 0xA9, 0x04));
  revoze_lda<0>(cpu, 0x2000);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x08));
counted:
  RVZ_BLOCK(0x9DB0, RVZ_N(0, X, 0xA9, 0x85));
  revoze_lda<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
row:
  RVZ_BLOCK(0x9DB5, RVZ_N(0, X, 0xA5, 0x85, 0xA6));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x08));
tile:
  RVZ_BLOCK(0x9DBB, RVZ_N(0, X, 0xB9, 0x9F, 0xC8, 0xC8, 0xE8, 0xE8, 0xC6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_long(0x7E2000, cpu->X));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, tile);
  RVZ_BLOCK(0x9DCA, RVZ_N(0, X, 0xA5, 0x18, 0x69, 0x85, 0xC6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_BRANCH(!cpu->z, row);
  RVZ_BLOCK(0x9DD6, RVZ_N(0, X, 0x60));
  RVZ_RTS(0x9DD6);
}
RVZ_ROUTINE(RoomDraw_SomeBigDecors, 0x019DA2, M0X0, M0X1)

// $01:9E06 RoomDraw_SingleLampCone: 12 rows of 12 consecutive tile words from
// $9B52 + Y into the second layer buffer only ($7E:4000 + X), the row start in
// $00 (from A), rows counted in $02 and tiles in $0C.
RVZ_BODY(RoomDraw_SingleLampCone) {
  RVZ_BLOCK(0x9E06, RVZ_N(0, X, 0x85, 0xA9, 0x85));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, 0x000C);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
row:
  RVZ_BLOCK(0x9E0D, RVZ_N(0, X, 0xA9, 0x85, 0xA6));
  revoze_lda<0>(cpu, 0x000C);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x00));
tile:
  RVZ_BLOCK(0x9E14, RVZ_N(0, X, 0xB9, 0x9F, 0xC8, 0xC8, 0xE8, 0xE8, 0xC6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_long(0x7E4000, cpu->X));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_BRANCH(!cpu->z, tile);
  RVZ_BLOCK(0x9E23, RVZ_N(0, X, 0xA5, 0x18, 0x69, 0x85, 0xC6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x02));
  RVZ_BRANCH(!cpu->z, row);
  RVZ_BLOCK(0x9E2F, RVZ_N(0, X, 0x60));
  RVZ_RTS(0x9E2F);
}
RVZ_ROUTINE(RoomDraw_SingleLampCone, 0x019E06, M0X0, M0X1)

// $01:9EA3 RoomDraw_VevavivsWindows: Vevaviv's windows, a fixed composition 28
// tiles wide and 26 high drawn in seven passes around the anchor offset ($08)
// straight into room_tilemap_buffer ($7E:2000), whatever layer the object list
// draws. Passes 1-6 read the 102 tile words at $9B52 + $1BF2-$1CBD in order and
// store each at several cells (the later pass wins where two meet; the mirror
// copies set the flip bit $4000); pass 7 sets the priority bit ($2000) of eight
// words already in the buffer. Returns with X = ($08) + 8, Y = $1CBE, A = the
// last word written and ($0E) = 0.
RVZ_BODY(RoomDraw_VevavivsWindows) {
  // Pass 1: a band four rows high, three copies of a 6-column block side by
  // side (rows 4-7, columns 7-24), the data column by column.
  RVZ_BLOCK(0x9EA3, RVZ_N(M, X, 0xA9, 0x85, 0xA0, 0xA6));
  revoze_lda<M>(cpu, 0x0006);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldy<X>(cpu, 0x1BF2);
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x08));
pass1:
  RVZ_BLOCK(0x9EAD,
            RVZ_N(M, X, 0xB9, 0x9F, 0x9F, 0x9F, 0xB9, 0x9F, 0x9F, 0x9F, 0xB9, 0x9F, 0x9F, 0x9F,
                  0xB9, 0x9F, 0x9F, 0x9F, 0x98, 0x18, 0x69, 0xA8, 0xE8, 0xE8, 0xC6, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E220E, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E221A, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2226, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B54, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E228E, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E229A, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E22A6, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B56, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E230E, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E231A, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2326, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B58, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E238E, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E239A, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E23A6, cpu->X));
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0008);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, pass1);
  // Pass 2: two diagonals seven cells long, one step a row down; the right
  // one (columns 23-29) is the left one (columns 2-8) flipped.
  RVZ_BLOCK(0x9EF5, RVZ_N(M, X, 0xA9, 0x85, 0xA0, 0xA6));
  revoze_lda<M>(cpu, 0x0005);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldy<X>(cpu, 0x1C22);
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x08));
pass2:
  RVZ_BLOCK(0x9EFF,
            RVZ_N(M, X, 0xB9, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x09, 0x9F, 0x9F, 0x9F,
                  0x9F, 0x9F, 0x9F, 0x9F, 0xC8, 0xC8, 0x8A, 0x18, 0x69, 0xAA, 0xC6, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2504, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2486, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2408, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E238A, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E230C, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E228E, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2210, cpu->X));
  revoze_ora<M>(cpu, 0x4000);
  revoze_sta<M>(cpu, revoze_ea_long(0x7E222E, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E22B0, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2332, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E23B4, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2436, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E24B8, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E253A, cpu->X));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_set_a<M>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0080);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, pass2);
  // Pass 3: side pieces, rows 11-28 in three copies, columns 2-5 and their
  // flipped mirror in columns 29-26.
  RVZ_BLOCK(0x9F49, RVZ_N(M, X, 0xA9, 0x85, 0xA0, 0xA6));
  revoze_lda<M>(cpu, 0x0006);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldy<X>(cpu, 0x1C2C);
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x08));
pass3:
  RVZ_BLOCK(0x9F53, RVZ_N(M, X, 0xB9, 0x9F, 0x9F, 0x9F, 0x09, 0x9F, 0x9F, 0x9F, 0xB9, 0x9F, 0x9F,
                          0x9F, 0x09, 0x9F, 0x9F, 0x9F, 0xB9, 0x9F, 0x9F, 0x9F, 0x09, 0x9F, 0x9F,
                          0x9F, 0xB9, 0x9F, 0x9F, 0x9F, 0x09, 0x9F, 0x9F, 0x9F, 0x98, 0x18, 0x69,
                          0xA8, 0x8A, 0x18, 0x69, 0xAA, 0xC6, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2584, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2884, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2B84, cpu->X));
  revoze_ora<M>(cpu, 0x4000);
  revoze_sta<M>(cpu, revoze_ea_long(0x7E25BA, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E28BA, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2BBA, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B54, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2586, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2886, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2B86, cpu->X));
  revoze_ora<M>(cpu, 0x4000);
  revoze_sta<M>(cpu, revoze_ea_long(0x7E25B8, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E28B8, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2BB8, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B56, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2588, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2888, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2B88, cpu->X));
  revoze_ora<M>(cpu, 0x4000);
  revoze_sta<M>(cpu, revoze_ea_long(0x7E25B6, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E28B6, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2BB6, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B58, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E258A, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E288A, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2B8A, cpu->X));
  revoze_ora<M>(cpu, 0x4000);
  revoze_sta<M>(cpu, revoze_ea_long(0x7E25B4, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E28B4, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2BB4, cpu->X));
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0008);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_set_a<M>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0080);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(cpu->z, pass3_done);
  // The loop is longer than a branch reaches.
  RVZ_BLOCK(0x9FDB, RVZ_N(M, X, 0x4C));
  goto pass3;
pass3_done:
  // Pass 4: a 6 x 2 strip (stored row by row) twice side by side in rows 9
  // and 10, columns 12-23.
  RVZ_BLOCK(0x9FDE, RVZ_N(M, X, 0xA9, 0x85, 0xA0, 0xA6));
  revoze_lda<M>(cpu, 0x0006);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldy<X>(cpu, 0x1C5C);
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x08));
pass4:
  RVZ_BLOCK(0x9FE8,
            RVZ_N(M, X, 0xB9, 0x9F, 0x9F, 0xB9, 0x9F, 0x9F, 0xC8, 0xC8, 0xE8, 0xE8, 0xC6, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2498, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E24A4, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B5E, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2518, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2524, cpu->X));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, pass4);
  // Pass 5: a bar two columns wide, rows 14-25 in two copies, columns 7-8.
  RVZ_BLOCK(0xA006, RVZ_N(M, X, 0xA9, 0x85, 0xA0, 0xA6));
  revoze_lda<M>(cpu, 0x0006);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldy<X>(cpu, 0x1C74);
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x08));
pass5:
  RVZ_BLOCK(0xA010, RVZ_N(M, X, 0xB9, 0x9F, 0x9F, 0xB9, 0x9F, 0x9F, 0xC8, 0xC8, 0xC8, 0xC8, 0x8A,
                          0x18, 0x69, 0xAA, 0xC6, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E270E, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2A0E, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B54, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2710, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2A10, cpu->X));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_set_a<M>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0080);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, pass5);
  // Pass 6: a 5 x 5 block, rows 9-13 and columns 7-11, column by column.
  RVZ_BLOCK(0xA034, RVZ_N(M, X, 0xA9, 0x85, 0xA0, 0xA6));
  revoze_lda<M>(cpu, 0x0005);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldy<X>(cpu, 0x1C8C);
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x08));
pass6:
  RVZ_BLOCK(0xA03E, RVZ_N(M, X, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0x98,
                          0x18, 0x69, 0xA8, 0xE8, 0xE8, 0xC6, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E248E, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B54, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E250E, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B56, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E258E, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B58, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E260E, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B5A, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E268E, cpu->X));
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x000A);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, pass6);
  // Pass 7: the priority bit of the words already at rows 28 and 29,
  // columns 14-17.
  RVZ_BLOCK(0xA06D, RVZ_N(M, X, 0xA9, 0x85, 0xA6));
  revoze_lda<M>(cpu, 0x0004);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x08));
pass7:
  RVZ_BLOCK(0xA074, RVZ_N(M, X, 0xBF, 0x09, 0x9F, 0xBF, 0x09, 0x9F, 0xE8, 0xE8, 0xC6, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7E2E1C, cpu->X));
  revoze_ora<M>(cpu, 0x2000);
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2E1C, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_long(0x7E2E9C, cpu->X));
  revoze_ora<M>(cpu, 0x2000);
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2E9C, cpu->X));
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, pass7);
  RVZ_BLOCK(0xA090, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA090);
}
RVZ_ROUTINE(RoomDraw_VevavivsWindows, 0x019EA3, M0X0)
