// Translated game routines with entries in $02:8800-$02:8FFF: the dungeon
// module's transition steps shared by the room, floor and layer changes, the
// room-entry cache, and the reset of the layer bytes, torch background and
// player on those changes.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

// Entries that code earlier in the window runs on into.
int Dungeon_ResetTorchBackgroundAndPlayerInner_M1X1(CpuState *cpu);

// ---------------------------------------------------------------------------
// $02:8AEF Dungeon_ResetTorchBackgroundAndPlayer: the screen-layer bytes for
// the room's layer arrangement, the torch-lit background, then the player reset
// below. $02:8B0C Dungeon_ResetTorchBackgroundAndPlayerInner: ends the
// interactive ancillae and cancels a dash.
RVZ_BODY(Dungeon_ResetTorchBackgroundAndPlayer) {
  RVZ_BLOCK(0x8AEF, RVZ_N(1, 1, 0xA0, 0xAE, 0xBF, 0x10));
  revoze_ldy<1>(cpu, 0x16);
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0414));
  revoze_lda<1>(cpu, revoze_ea_long(0x02894C, cpu->X));  // LayerModeSubscreenTable
  RVZ_BRANCH(!cpu->n, has_subscreen);
  RVZ_BLOCK(0x8AFA, RVZ_N(1, 1, 0xA0, 0xA9));
  revoze_ldy<1>(cpu, 0x17);
  revoze_lda<1>(cpu, 0x00);
has_subscreen:
  RVZ_BLOCK(0x8AFE, RVZ_N(1, 1, 0xE0, 0xD0));
  revoze_cpx<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, store);
  RVZ_BLOCK(0x8B02, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x03);
store:
  RVZ_BLOCK(0x8B04, RVZ_N(1, 1, 0x84, 0x85, 0x22));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x1C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  RVZ_JSL(0x0DFA33, 0x8B08);  // Hud_RestoreTorchBackground
  return revoze_tail_variant(cpu, f, Dungeon_ResetTorchBackgroundAndPlayerInner_M1X1);
}
RVZ_ROUTINE(Dungeon_ResetTorchBackgroundAndPlayer, 0x028AEF, M1X1)

RVZ_BODY(Dungeon_ResetTorchBackgroundAndPlayerInner) {
  RVZ_BLOCK(0x8B0C, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x09AC6B, 0x8B0C);  // Ancilla_TerminateSelectInteractives
  RVZ_BLOCK(0x8B10, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x8B15, RVZ_N(1, 1, 0x64, 0x64, 0xA9, 0x85, 0x85, 0xA9, 0x85, 0x85, 0x8D, 0x8D, 0x85));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xC7));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x032B));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
done:
  RVZ_BLOCK(0x8B2D, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8B2D);
}
RVZ_ROUTINE(Dungeon_ResetTorchBackgroundAndPlayerInner, 0x028B0C, M1X1)
