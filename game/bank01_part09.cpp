// Translated game routines with entries in $01:C800-$01:CFFF: room-tag routines.
#include "runtime/revoze_toolkit.h"

// $01:C8AE RoomTag_TorchPuzzleChest: counts the lit torches (bit 15 of each of
// the room's 16 torch words) in $00 and calls the chest reveal once four or
// more burn. Returns with 8-bit registers; X = 1 when the chests stay hidden.
RVZ_SHARED_BODY(RoomTag_TorchPuzzleChest) {
  RVZ_BLOCK(0xC8AE, RVZ_N(0, 0, 0xC2, 0xA2, 0x64));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, 0x0000);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x00));
torch:
  RVZ_BLOCK(0xC8B5, RVZ_N(0, 0, 0xBD, 0x0A, 0x90));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->X));
  revoze_asl_a<0>(cpu);
  RVZ_BRANCH(!cpu->c, next);
  RVZ_BLOCK(0xC8BB, RVZ_N(0, 0, 0xE6));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
next:
  RVZ_BLOCK(0xC8BD, RVZ_N(0, 0, 0xE8, 0xE8, 0xE0, 0xD0));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_cpx<0>(cpu, 0x0020);
  RVZ_BRANCH(!cpu->z, torch);
  RVZ_BLOCK(0xC8C4, RVZ_N(0, 0, 0xA2, 0xA5, 0xC9, 0x90));
  revoze_ldx<0>(cpu, 0x0001);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<0>(cpu, 0x0004);
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xC8CE, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xC7D8, 0xC8CE);
done:
  RVZ_BLOCK(0xC8D1, RVZ_N(0, 0, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC8D3);
}
RVZ_SHARED_ROUTINE(RoomTag_TorchPuzzleChest, 0x01C8AE, M0X0, M0X1, M1X0, M1X1)

// $01:CBFF Dung_TagRoutine_0x1B: a single RTS (also where the water gate's code
// runs on, so it returns to the water gate's caller).
RVZ_SHARED_BODY(Dung_TagRoutine_0x1B) {
  RVZ_BLOCK(0xCBFF, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xCBFF);
}
RVZ_SHARED_ROUTINE(Dung_TagRoutine_0x1B, 0x01CBFF, M0X0, M0X1, M1X0, M1X1)
