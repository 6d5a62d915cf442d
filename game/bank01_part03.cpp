// Translated game routines with entries in $01:9800-$01:9FFF: the both-layer
// N x 4 strip, the 2 x 2 block, 3 x 2 block and water-holding shapes, and the
// lamp cone and big decorations of room objects.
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
