// Translated game routines with entries in $01:9000-$01:97FF: the 4 x 4 and
// N x 4 column block shapes of room objects.
#include "runtime/revoze_toolkit.h"

// Entries that code earlier in the window runs on into.
int RoomDraw_Object_Nx4_M0X0(CpuState *cpu);
int RoomDraw_Object_Nx4_M0X1(CpuState *cpu);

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
