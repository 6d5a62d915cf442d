// Translated game routines with entries in $01:A000-$01:A7FF: the 8 x 8 block
// shape of room objects.
#include "runtime/revoze_toolkit.h"

// $01:A7DC Object_Draw8x8: four 4 x 4 blocks from one run of 64 tile words,
// top-left, top-right, then (from $08 + $200, four rows under the object's
// own top-left tile) bottom-left and bottom-right.
RVZ_BODY(Object_Draw8x8) {
  RVZ_BLOCK(0xA7DC, RVZ_N(0, X, 0x20));
  RVZ_JSR(0x97ED, 0xA7DC);
  RVZ_BLOCK(0xA7DF, RVZ_N(0, X, 0x20));
  RVZ_JSR(0x97ED, 0xA7DF);
  RVZ_BLOCK(0xA7E2, RVZ_N(0, X, 0xA5, 0x18, 0x69, 0xA8, 0x20));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0200);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  RVZ_JSR(0x97ED, 0xA7E9);
  RVZ_BLOCK(0xA7EC, RVZ_N(0, X, 0x20));
  RVZ_JSR(0x97ED, 0xA7EC);
  RVZ_BLOCK(0xA7EF, RVZ_N(0, X, 0x60));
  RVZ_RTS(0xA7EF);
}
RVZ_ROUTINE(Object_Draw8x8, 0x01A7DC, M0X0, M0X1)
