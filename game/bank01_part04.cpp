// Translated game routines with entries in $01:A000-$01:A7FF: the 8 x 8 block
// shape of room objects.
#include "runtime/revoze_toolkit.h"

// $01:A095 RoomDraw_FortuneTellerRoom: the fortune-teller room's fixed
// arrangement of the 26 tile words T0-T25 at $9B52 + $202E, 14 columns wide,
// into room_tilemap_buffer ($7E:2000) at the object's offset ($08): a top band
// (rows 0-2), a middle band (rows 3-5), the side edges of rows 0-2 and a lower
// 4 x 4 block with its mirror (rows 10-13). The bands set the flip bit ($4000)
// with ORA, the lower block's mirror toggles it with EOR. Returns with X = ($08)
// + $200, Y = $2036, A = X and ($0E) = 0.
RVZ_BODY(RoomDraw_FortuneTellerRoom) {
  RVZ_BLOCK(0xA095, RVZ_N(M, X, 0xA9, 0x85, 0xA0, 0xA6));
  revoze_lda<M>(cpu, 0x0006);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldy<X>(cpu, 0x202E);
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x08));
top:
  RVZ_BLOCK(0xA09F, RVZ_N(M, X, 0xB9, 0x9F, 0x9F, 0x9F, 0x9F, 0xB9, 0x9F, 0x09, 0x9F, 0x8A, 0x18,
                          0x69, 0xAA, 0xC6, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2002, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2004, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2082, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2084, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B54, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2102, cpu->X));
  revoze_ora<M>(cpu, 0x4000);
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2104, cpu->X));
  revoze_set_a<M>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0004);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, top);
  RVZ_BLOCK(0xA0CA, RVZ_N(M, X, 0xA9, 0x85, 0xA6));
  revoze_lda<M>(cpu, 0x0003);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x08));
middle:
  RVZ_BLOCK(0xA0D1, RVZ_N(M, X, 0xB9, 0x9F, 0x9F, 0x9F, 0x9F, 0x09, 0x9F, 0x9F, 0x9F, 0x9F, 0xB9,
                          0x9F, 0x9F, 0x9F, 0x09, 0x9F, 0x9F, 0x9F, 0xC8, 0xC8, 0x8A, 0x18, 0x69,
                          0xAA, 0xC6, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B56, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2180, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2184, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2194, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2198, cpu->X));
  revoze_ora<M>(cpu, 0x4000);
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2182, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2186, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2196, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E219A, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B5C, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2188, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E218C, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2190, cpu->X));
  revoze_ora<M>(cpu, 0x4000);
  revoze_sta<M>(cpu, revoze_ea_long(0x7E218A, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E218E, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2192, cpu->X));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_set_a<M>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0080);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, middle);
  // Side edges (Y is now $2034: T8 and T9 at $9B5C and $9B5E), then the lower
  // block's set-up.
  RVZ_BLOCK(0xA121, RVZ_N(M, X, 0xA6, 0xB9, 0x9F, 0x9F, 0x09, 0x9F, 0x9F, 0xB9, 0x9F, 0x09, 0x9F,
                          0xA9, 0x85, 0xA0, 0xA6));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B5C, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2000, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2080, cpu->X));
  revoze_ora<M>(cpu, 0x4000);
  revoze_sta<M>(cpu, revoze_ea_long(0x7E201A, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E209A, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B5E, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2100, cpu->X));
  revoze_ora<M>(cpu, 0x4000);
  revoze_sta<M>(cpu, revoze_ea_long(0x7E211A, cpu->X));
  revoze_lda<M>(cpu, 0x0004);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldy<X>(cpu, 0x202E);
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x08));
lower:
  RVZ_BLOCK(0xA151, RVZ_N(M, X, 0xB9, 0x9F, 0x49, 0x9F, 0xB9, 0x9F, 0x49, 0x9F, 0xB9, 0x9F, 0x49,
                          0x9F, 0xB9, 0x9F, 0x49, 0x9F, 0xC8, 0xC8, 0x8A, 0x18, 0x69, 0xAA, 0xC6,
                          0xD0));
  // Column j of the block (words T(10 + 4j) on) at column 3 + j, its mirror
  // at column 10 - j.
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B66, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2506, cpu->X));
  revoze_eor<M>(cpu, 0x4000);
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2514, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B6E, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2508, cpu->X));
  revoze_eor<M>(cpu, 0x4000);
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2512, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B76, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E250A, cpu->X));
  revoze_eor<M>(cpu, 0x4000);
  revoze_sta<M>(cpu, revoze_ea_long(0x7E2510, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B7E, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_long(0x7E250C, cpu->X));
  revoze_eor<M>(cpu, 0x4000);
  revoze_sta<M>(cpu, revoze_ea_long(0x7E250E, cpu->X));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_set_a<M>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0080);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, lower);
  RVZ_BLOCK(0xA195, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA195);
}
RVZ_ROUTINE(RoomDraw_FortuneTellerRoom, 0x01A095, M0X0)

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
