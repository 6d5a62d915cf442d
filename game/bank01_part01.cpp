// Translated game routines with entries in $01:8800-$01:8FFF: the decoding of
// a room's door entries.
#include "runtime/revoze_toolkit.h"

// ---------------------------------------------------------------------------
// Door entries. A room lists its doors as 2-byte entries: byte 0 holds the
// position index along the wall (bits 7-4) and the wall (bits 1-0: north,
// south, west, east), byte 1 the door type.

// $01:8916: p x 2 into $02, the door type into $0A and $04, the wall's door
// routine from the long table $01:86F0 into $0E, then X = p x 2 and A = the
// type. The indirect jump JMP ($000E) at $01:8939 is run by the interpreter;
// the door routine returns straight to this routine's caller.
RVZ_BODY(RoomData_DrawObject_Door) {
  RVZ_BLOCK(0x8916, RVZ_N(0, X, 0x29, 0x4A, 0x4A, 0x4A, 0x85, 0xA5, 0xEB, 0x29, 0x85, 0x85, 0xA5,
                          0x29, 0x0A, 0xAA, 0xBF, 0x85, 0xA6, 0xA5));
  revoze_and<0>(cpu, 0x00F0);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_xba(cpu);
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<0>(cpu, 0x0003);
  revoze_asl_a<0>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x0186F0, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  RevozeStackPop();
  return interp_tier_dispatch_balanced(cpu, 0x018939, 0x018939, f.S0, f.fs, 1);
}
RVZ_ROUTINE(RoomData_DrawObject_Door, 0x018916, M0X0, M0X1)
