// Translated game routines with entries in $01:B000-$01:B7FF: room-object size
// decoders, repeated object shapes, the single objects recorded in the
// tile-object lists and the bombable floor.
#include "runtime/revoze_toolkit.h"

int RoomDraw_Rightwards2x2_M0X0(CpuState *cpu);
int RoomDraw_Rightwards2x2_M0X1(CpuState *cpu);

// ---------------------------------------------------------------------------
// Object size decoders. The object walker leaves two 2-bit size fields in $B2
// (high) and $B4 (low); s = $B2 << 2 | $B4.

int Object_SizeAtoAplus15_M0X0(CpuState *cpu);
int Object_SizeAtoAplus15_M0X1(CpuState *cpu);

// $01:B0AC RoomDraw_GetObjectSize_1to16: base 1, then runs on into
// Object_SizeAtoAplus15 at the same widths.
RVZ_BODY(RoomDraw_GetObjectSize_1to16) {
  RVZ_BLOCK(0xB0AC, RVZ_N(0, X, 0xA9));
  revoze_lda<0>(cpu, 0x0001);
  return revoze_tail_variant(cpu, f, X ? Object_SizeAtoAplus15_M0X1 : Object_SizeAtoAplus15_M0X0);
}
RVZ_ROUTINE(RoomDraw_GetObjectSize_1to16, 0x01B0AC, M0X0, M0X1)

// $01:B0AF Object_SizeAtoAplus15: $B2 = A = s + A (ADC with the carry of the
// second shift), $0E = the base, $B4 = 0. Uses no index register.
RVZ_BODY(Object_SizeAtoAplus15) {
  RVZ_BLOCK(0xB0AF, RVZ_N(M, X, 0x85, 0xA5, 0x0A, 0x0A, 0x05, 0x65, 0x85, 0x64, 0x60));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_asl_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_ora<M>(cpu, revoze_ea_dp(cpu, 0xB4));
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0xB4));
  RVZ_RTS(0xB0BD);
}
RVZ_ROUTINE(Object_SizeAtoAplus15, 0x01B0AF, M0X0, M0X1, M1X0, M1X1)

// $01:B0BE / $01:B0CC: $B2 = A = s, or `zero_size` when s is 0 ($B4 and $0E
// stay as they were). `entry` is the routine's address; its blocks follow at
// fixed distances.
template <int X>
static int object_size_or(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t zero_size) {
  RVZ_BLOCK(entry, RVZ_N(0, X, 0xA5, 0x0A, 0x0A, 0x05, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0xB4));
  RVZ_BRANCH(!cpu->z, store);
  RVZ_BLOCK(uint16_t(entry + 8), RVZ_N(0, X, 0xA9));
  revoze_lda<0>(cpu, zero_size);
store:
  RVZ_BLOCK(uint16_t(entry + 11), RVZ_N(0, X, 0x85, 0x60));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  RVZ_RTS(uint16_t(entry + 13));
}

// $01:B0BE RoomDraw_GetObjectSize_1to15or26.
RVZ_BODY(RoomDraw_GetObjectSize_1to15or26) {
  return object_size_or<X>(cpu, f, 0xB0BE, 0x001A);
}
RVZ_ROUTINE(RoomDraw_GetObjectSize_1to15or26, 0x01B0BE, M0X0, M0X1)

// $01:B0CC RoomDraw_GetObjectSize_1to15or32.
RVZ_BODY(RoomDraw_GetObjectSize_1to15or32) {
  return object_size_or<X>(cpu, f, 0xB0CC, 0x0020);
}
RVZ_ROUTINE(RoomDraw_GetObjectSize_1to15or32, 0x01B0CC, M0X0, M0X1)
