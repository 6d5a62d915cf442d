// Translated game routines with entries in $02:9000-$02:97FF: dungeon
// submodules of the dungeon module (warp pad steps and the like).
#include "runtime/revoze_toolkit.h"

// ---------------------------------------------------------------------------
// Warp pad (submodule $15): mosaic and fade out, the new room's set-up, fade in
// and the room-entry cache. The submodule's step dispatcher and the steps
// between run in the interpreter.

// $02:96AC, step $01: the mosaic grows on every other fade step
// (ConditionalMosaicControl), is kept to BG1 and BG2, and one fade step runs
// through bank_02_A2A0, whose RTS returns for this routine.
RVZ_BODY(Module07_15_01_ApplyMosaicAndFilter) {
  RVZ_BLOCK(0x96AC, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xC2E4, 0x96AC);
  RVZ_BLOCK(0x96AF, RVZ_N(M, X, 0xAF, 0x09, 0x85, 0x4C));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EC011));
  revoze_ora<M>(cpu, 0x03);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x95));
  RVZ_JMP(0xA2A0, 0x96B7);
}
RVZ_ROUTINE(Module07_15_01_ApplyMosaicAndFilter, 0x0296AC, M1X1)

// $02:96BA, step $04: fixed-colour step, floor 4 in room $0017, the scroll
// mirrors, the quadrant layout, the layer bytes from LayerModeSubscreenTable
// ($02:894C; bit 7 set: BG1 on the main screen and no sub-screen layers) and
// the new room's first quadrant; then the next step.
RVZ_BODY(Module07_15_04_SyncRoomPropsAndBuildOverlay) {
  RVZ_BLOCK(0x96BA, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x01FEB0, 0x96BA);
  RVZ_BLOCK(0x96BE, RVZ_N(M, X, 0xC2) + RVZ_N(0, X, 0xA5, 0xC9, 0xD0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<0>(cpu, 0x0017);
  RVZ_BRANCH(!cpu->z, mirror_scroll);
  RVZ_BLOCK(0x96C7, RVZ_N(0, X, 0xA2, 0x86));
  revoze_ldx<X>(cpu, 0x04);
  revoze_stx<X>(cpu, revoze_ea_dp(cpu, 0xA4));
mirror_scroll:
  RVZ_BLOCK(0x96CB, RVZ_N(0, X, 0x20));
  RVZ_JSR(0xBB7B, 0x96CB);
  RVZ_BLOCK(0x96CE, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x02B5DC, 0x96CE);
  // Dungeon_AdjustForRoomLayout returns with 8-bit registers.
  RVZ_BLOCK(0x96D2, RVZ_N(1, 1, 0xA0, 0xAE, 0xBF, 0x10));
  revoze_ldy<1>(cpu, 0x16);
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0414));
  revoze_lda<1>(cpu, revoze_ea_long(0x02894C, cpu->X));
  RVZ_BRANCH(!cpu->n, store_layers);
  RVZ_BLOCK(0x96DD, RVZ_N(1, 1, 0xA0, 0xA9));
  revoze_ldy<1>(cpu, 0x17);
  revoze_lda<1>(cpu, 0x00);
store_layers:
  RVZ_BLOCK(0x96E1, RVZ_N(1, 1, 0x84, 0x85, 0x22));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x1C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  RVZ_JSL(0x0091C4, 0x96E5);
  RVZ_BLOCK(0x96E9, RVZ_N(1, 1, 0xE6, 0x60));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x96EB);
}
RVZ_ROUTINE(Module07_15_04_SyncRoomPropsAndBuildOverlay, 0x0296BA, M1X1)

// $02:96EC, step $0E: the mosaic shrinks by $10 on odd fade steps down to 0,
// mode 1 with the mosaic on BG1 and BG2, and one fade step through
// bank_02_A2A0, whose RTS returns for this routine.
RVZ_BODY(Module07_15_0E_FadeInFromWarp) {
  RVZ_BLOCK(0x96EC, RVZ_N(M, X, 0xAF, 0x4A, 0x90));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EC007));
  revoze_lsr_a<M>(cpu);
  RVZ_BRANCH(!cpu->c, set_mode);
  RVZ_BLOCK(0x96F3, RVZ_N(M, X, 0xAF, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EC011));
  RVZ_BRANCH(cpu->z, set_mode);
  RVZ_BLOCK(0x96F9, RVZ_N(M, X, 0x38, 0xE9, 0x8F));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, 0x10);
  revoze_sta<M>(cpu, revoze_ea_long(0x7EC011));
set_mode:
  RVZ_BLOCK(0x9700, RVZ_N(M, X, 0xA9, 0x85, 0xAF, 0x09, 0x85, 0x4C));
  revoze_lda<M>(cpu, 0x09);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x94));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EC011));
  revoze_ora<M>(cpu, 0x03);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x95));
  RVZ_JMP(0xA2A0, 0x970C);
}
RVZ_ROUTINE(Module07_15_0E_FadeInFromWarp, 0x0296EC, M1X0, M1X1)

// $02:970F, step $0F: once the interface counter reaches 5, the quadrant is
// marked visited and the submodule ends with the room-entry cache.
RVZ_BODY(Module07_15_0F_FinalizeAndCacheEntry) {
  RVZ_BLOCK(0x970F, RVZ_N(M, X, 0xAD, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_cmp<M>(cpu, 0x05);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9716, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x02B8CB, 0x9716);
  RVZ_BLOCK(0x971A, RVZ_N(M, X, 0x64, 0x20));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_JSR(0x8D71, 0x971C);
done:
  RVZ_BLOCK(0x971F, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x971F);
}
RVZ_ROUTINE(Module07_15_0F_FinalizeAndCacheEntry, 0x02970F, M1X0, M1X1)

// Interpreted aliases.
RVZ_ALIAS(Module07_15_WarpPad, 0x02967A)
