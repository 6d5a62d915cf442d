// Translated game routines with entries in $01:9000-$01:97FF: fixed room
// pictures drawn straight into the first layer buffer.
#include "runtime/revoze_toolkit.h"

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
