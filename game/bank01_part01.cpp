// Translated game routines with entries in $01:8800-$01:8FFF: room object
// shapes drawn through the room draw pointers.
#include "runtime/revoze_toolkit.h"

// $01:8D80 RoomDraw_1x3_rightwards: A columns, each one tile wide and three
// tall, drawn rightwards from Y through the row 0, 1 and 2 pointers ($BF, $CB,
// $D7); each column takes its own three words (top, middle, bottom) at $9B52 +
// X, six bytes a column. Returns with X past the last column's words, A = X
// and ($0E) = 0.
RVZ_BODY(RoomDraw_1x3_rightwards) {
  RVZ_BLOCK(0x8D80, RVZ_N(M, X, 0x85));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
column:
  RVZ_BLOCK(0x8D82, RVZ_N(M, X, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0x8A, 0x18, 0x69, 0xAA,
                          0xC8, 0xC8, 0xC6, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp_indirect_long(cpu, 0xBF, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B54, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp_indirect_long(cpu, 0xCB, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B56, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp_indirect_long(cpu, 0xD7, cpu->Y));
  revoze_set_a<M>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0006);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, column);
  RVZ_BLOCK(0x8D9D, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x8D9D);
}
RVZ_ROUTINE(RoomDraw_1x3_rightwards, 0x018D80, M0X0, M0X1)
