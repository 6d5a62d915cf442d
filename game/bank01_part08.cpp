// Translated game routines with entries in $01:C000-$01:C7FF: room tags that
// open the shutter doors (a block pushed onto its switch, the dungeon's prize
// held).
#include "runtime/revoze_toolkit.h"

// $01:C4E7 RoomTag_RoomTrigger_BlockDoor: while the room's switch state is set
// and the shutters are shut, opens them without a sound. The tag stays.
RVZ_BODY(RoomTag_RoomTrigger_BlockDoor) {
  RVZ_BLOCK(0xC4E7, RVZ_N(M, X, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0642));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC4EC, RVZ_N(M, X, 0xC2) + RVZ_N(0, 0, 0xA2, 0xAD, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, 0x0000);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0468));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC4F6, RVZ_N(0, 0, 0x8E, 0x9C, 0x9C, 0xE2) + RVZ_N(1, 1, 0xA9, 0x85));
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x0468));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
done:
  RVZ_BLOCK(0xC505, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC507);
}
RVZ_ROUTINE(RoomTag_RoomTrigger_BlockDoor, 0x01C4E7, M0X0, M0X1, M1X0, M1X1)

// $01:C508 RoomTag_PrizeTriggerDoorDoor: once the player holds this dungeon's
// prize (a pendant in the first world, a crystal in the second), opens the
// shutters without a sound and ends the tag.
RVZ_BODY(RoomTag_PrizeTriggerDoorDoor) {
  RVZ_BLOCK(0xC508, RVZ_N(M, X, 0xAD, 0x4A, 0xAA, 0xAF, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x040C));
  revoze_lsr_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF3CA));
  RVZ_BRANCH(!cpu->z, second_world);
  RVZ_BLOCK(0xC513, RVZ_N(M, X, 0xAF, 0x3F, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF374));
  revoze_and<M>(cpu, revoze_ea_long(0x02A1A4, cpu->X));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC51D, RVZ_N(M, X, 0x80));
  goto open;
second_world:
  RVZ_BLOCK(0xC51F, RVZ_N(M, X, 0xAF, 0x3F, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF37A));
  revoze_and<M>(cpu, revoze_ea_long(0x02A1A4, cpu->X));
  RVZ_BRANCH(cpu->z, done);
open:
  RVZ_BLOCK(0xC529, RVZ_N(M, X, 0xC2) + RVZ_N(0, 0, 0x9C, 0x9C, 0x9C, 0xE2) +
                        RVZ_N(1, 1, 0xA9, 0x85, 0xA6, 0x74));
  revoze_rep(cpu, 0x30);
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0468));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xAE, cpu->X));
done:
  RVZ_BLOCK(0xC53E, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC540);
}
RVZ_ROUTINE(RoomTag_PrizeTriggerDoorDoor, 0x01C508, M0X0, M0X1, M1X0, M1X1)
