// Translated game routines with entries in $02:A000-$02:A7FF: dungeon key
// saving and the mirror's room save.
#include "runtime/revoze_toolkit.h"

// ---------------------------------------------------------------------------
// Key saving. The per-dungeon key table at $7E:F37C has one slot per pair of
// dungeon numbers (number / 2, dungeon 2 sharing slot 0); $FF in $040C means
// the player is in no dungeon. The refusal of the mirror ($02:A1DF) lies behind
// SaveDungeonKeys.

template <int M, int X>
int SaveDungeonKeys_body(CpuState *cpu, RevozeFrame &f);

// $02:A1B1: inside a dungeon the mirror starts the dungeon module's mirror-fade
// submodule ($19), saves the room and runs on into SaveDungeonKeys; outside one
// it only queues the refusal sound.
RVZ_BODY(Mirror_SaveRoomData) {
  RVZ_BLOCK(0xA1B1, RVZ_N(1, X, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x040C));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(cpu->z, refuse);
  RVZ_BLOCK(0xA1B8, RVZ_N(1, X, 0xA9, 0x85, 0x64, 0xA9, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x19);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, 0x33);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  RVZ_JSL(0x02B929, 0xA1C3);
  // Runs on into $02:A1C7 at the widths the room save returned with.
  if (cpu->m)
    return cpu->x ? SaveDungeonKeys_body<1, 1>(cpu, f) : SaveDungeonKeys_body<1, 0>(cpu, f);
  return revoze_run_on(cpu, f, 0x02A1C7);
refuse:
  RVZ_BLOCK(0xA1DF, RVZ_N(1, X, 0xA9, 0x8D, 0x6B));
  revoze_lda<1>(cpu, 0x3C);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  RVZ_RTL(0xA1E4);
}
RVZ_ROUTINE(Mirror_SaveRoomData, 0x02A1B1, M1X0, M1X1)

// $02:A1C7: the key count into the dungeon's slot. TAX moves the whole
// accumulator with 16-bit index registers, so there the slot index carries the
// accumulator's hidden high byte.
RVZ_BODY(SaveDungeonKeys) {
  RVZ_BLOCK(0xA1C7, RVZ_N(1, X, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x040C));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xA1CE, RVZ_N(1, X, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, slot);
  RVZ_BLOCK(0xA1D2, RVZ_N(1, X, 0xA9));
  revoze_lda<1>(cpu, 0x00);
slot:
  RVZ_BLOCK(0xA1D4, RVZ_N(1, X, 0x4A, 0xAA, 0xAF, 0x9F));
  revoze_lsr_a<1>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF36F));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF37C, cpu->X));
done:
  RVZ_BLOCK(0xA1DE, RVZ_N(1, X, 0x6B));
  RVZ_RTL(0xA1DE);
}
RVZ_ROUTINE(SaveDungeonKeys, 0x02A1C7, M1X0, M1X1)
