// Translated game routines with entries in $01:9800-$01:9FFF: the 2 x 2 block,
// 3 x 2 block and water-holding shapes of room objects.
#include "runtime/revoze_toolkit.h"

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
