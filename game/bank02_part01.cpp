// Translated game routines with entries in $02:8800-$02:8FFF: the dungeon
// module's transition steps shared by the room, floor and layer changes, the
// room-entry cache, and the reset of the layer bytes, torch background and
// player on those changes.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

// Entries that code earlier in the window runs on into.
int Dungeon_ResetTorchBackgroundAndPlayerInner_M1X1(CpuState *cpu);
int ResetTransitionPropsAndAdvanceSubmodule_M0X0(CpuState *cpu);
int ResetTransitionPropsAndAdvanceSubmodule_M0X1(CpuState *cpu);
int ResetTransitionPropsAndAdvanceSubmodule_M1X0(CpuState *cpu);
int ResetTransitionPropsAndAdvanceSubmodule_M1X1(CpuState *cpu);
int ResetThenCacheRoomEntryProperties_M1X1(CpuState *cpu);

// ---------------------------------------------------------------------------
// $02:8AB3 Dungeon_InterRoomTrans_notDarkRoom: the next quarter of the room's
// tile map for the NMI upload, then the next step.
RVZ_BODY(Dungeon_InterRoomTrans_notDarkRoom) {
  RVZ_BLOCK(0x8AB3, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x0091C4, 0x8AB3);  // WaterFlood_BuildOneQuadrantForVRAM
  RVZ_BLOCK(0x8AB7, RVZ_N(1, X, 0xE6, 0x60));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x8AB9);
}
RVZ_ROUTINE(Dungeon_InterRoomTrans_notDarkRoom, 0x028AB3, M1X0, M1X1)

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

// ---------------------------------------------------------------------------
// $02:8B67 DungeonTransition_RunFiltering: when a room of the change is dark,
// the light level from the lit-torch count (entry 3 when the new room is lit)
// and the fixed colour from it; then the new room's translucency and palettes.
RVZ_BODY(DungeonTransition_RunFiltering) {
  RVZ_BLOCK(0x8B67, RVZ_N(1, 1, 0xAF, 0x0F, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC005));
  revoze_ora<1>(cpu, revoze_ea_long(0x7EC006));
  RVZ_BRANCH(cpu->z, palettes);
  RVZ_BLOCK(0x8B71, RVZ_N(1, 1, 0xA2, 0xAF, 0xF0));
  revoze_ldx<1>(cpu, 0x03);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC005));
  RVZ_BRANCH(cpu->z, light);
  RVZ_BLOCK(0x8B79, RVZ_N(1, 1, 0xAE));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x045A));
light:
  RVZ_BLOCK(0x8B7C, RVZ_N(1, 1, 0xBF, 0x8F, 0x22));
  revoze_lda<1>(cpu, revoze_ea_long(0x02A1E5, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC017));
  RVZ_JSL(0x01FEC1, 0x8B84);  // Dungeon_ApproachFixedColor_variable
  RVZ_BLOCK(0x8B88, RVZ_N(1, 1, 0xA9, 0x8F));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC00B));
palettes:
  RVZ_BLOCK(0x8B8E, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xA1E9, 0x8B8E);  // Dungeon_HandleTranslucencyAndPalette
  RVZ_BLOCK(0x8B91, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8B91);
}
RVZ_ROUTINE(DungeonTransition_RunFiltering, 0x028B67, M1X1)

// ---------------------------------------------------------------------------
// $02:8CA9 ResetTransitionPropsAndAdvance_ResetInterface: clears the interface
// state, then runs on into $02:8CAC ResetTransitionPropsAndAdvanceSubmodule,
// the usual first step of a transition: fade counters, mosaic and torch counts
// reset, the player and torch background reset, the auxiliary palettes copied
// into the palette buffer, and the next step.
RVZ_BODY(ResetTransitionPropsAndAdvance_ResetInterface) {
  RVZ_BLOCK(0x8CA9, RVZ_N(M, X, 0x9C));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0200));
  constexpr RevozeFunc next =
      M ? (X ? ResetTransitionPropsAndAdvanceSubmodule_M1X1
             : ResetTransitionPropsAndAdvanceSubmodule_M1X0)
        : (X ? ResetTransitionPropsAndAdvanceSubmodule_M0X1
             : ResetTransitionPropsAndAdvanceSubmodule_M0X0);
  return revoze_tail_variant(cpu, f, next);
}
RVZ_ROUTINE(ResetTransitionPropsAndAdvance_ResetInterface, 0x028CA9, M0X0, M0X1, M1X0, M1X1)

RVZ_BODY(ResetTransitionPropsAndAdvanceSubmodule) {
  RVZ_BLOCK(0x8CAC, RVZ_N(M, X, 0xC2) + RVZ_N(0, 0, 0xA9, 0x8F, 0x8F, 0x8F, 0xA9, 0x8F, 0x9C, 0x9C,
                                               0xAD, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC011));  // mosaic_level
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC009));  // palette_filter_direction
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC007));  // palette_filter_step
  revoze_lda<0>(cpu, 0x001F);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC00B));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0AA6));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x045A));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0458));
  RVZ_BRANCH(cpu->z, no_torch);
  RVZ_BLOCK(0x8CCF, RVZ_N(0, 0, 0xA9, 0x85));
  revoze_lda<0>(cpu, 0xB302);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x99));
no_torch:
  RVZ_BLOCK(0x8CD4, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x9C, 0x20));
  revoze_sep(cpu, 0x30);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0458));
  RVZ_JSR(0x8B0C, 0x8CD9);  // Dungeon_ResetTorchBackgroundAndPlayerInner
  RVZ_BLOCK(0x8CDC, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC769, 0x8CDC);  // Overworld_CopyPalettesToCache
  RVZ_BLOCK(0x8CDF, RVZ_N(1, 1, 0xE6, 0x60));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x8CE1);
}
RVZ_ROUTINE(ResetTransitionPropsAndAdvanceSubmodule, 0x028CAC, M0X0, M0X1, M1X0, M1X1)

// $02:8D01 bank_02_8D01: the palette fade at double speed (the second step
// only while the fade goes on).
RVZ_BODY(bank_02_8D01) {
  RVZ_BLOCK(0x8D01, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00E914, 0x8D01);
  RVZ_BLOCK(0x8D05, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC007));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x8D0B, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00E914, 0x8D0B);
done:
  RVZ_BLOCK(0x8D0F, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8D0F);
}
RVZ_ROUTINE(bank_02_8D01, 0x028D01, M1X1)

// $02:8D10 DungeonTransition_LoadSpriteGFX: the new room's sprite graphics and
// sprites, then the filtering step.
RVZ_BODY(DungeonTransition_LoadSpriteGFX) {
  RVZ_BLOCK(0x8D10, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x00E031, 0x8D10);  // LoadNewSpriteGFXSet
  RVZ_BLOCK(0x8D14, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x09C114, 0x8D14);  // Dungeon_ResetSprites
  RVZ_BLOCK(0x8D18, RVZ_N(1, X, 0x4C));
  RVZ_JMP(0x8B67, 0x8D18);  // DungeonTransition_RunFiltering
}
RVZ_ROUTINE(DungeonTransition_LoadSpriteGFX, 0x028D10, M1X0, M1X1)

// $02:8D1B DungeonTransition_AdjustForFatStairScroll: after fat stairs, the new
// room's scroll, quadrants and screen layers, one floor up (or down when the
// stairs lead down), the stair sounds and timer, the floor indicator, then a
// quarter of the room's tile map.
RVZ_BODY(DungeonTransition_AdjustForFatStairScroll) {
  RVZ_BLOCK(0x8D1B, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xBB7B, 0x8D1B);  // MirrorBg1Bg2Offs: leaves the accumulator 8-bit
  RVZ_BLOCK(0x8D1E, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x02B5DC, 0x8D1E);  // Dungeon_AdjustForRoomLayout: leaves both 8-bit
  RVZ_BLOCK(0x8D22, RVZ_N(1, 1, 0xA0, 0xAE, 0xBF, 0x10));
  revoze_ldy<1>(cpu, 0x16);
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0414));
  revoze_lda<1>(cpu, revoze_ea_long(0x02894C, cpu->X));  // LayerModeSubscreenTable
  RVZ_BRANCH(!cpu->n, layers);
  RVZ_BLOCK(0x8D2D, RVZ_N(1, 1, 0xA0, 0xA9));
  revoze_ldy<1>(cpu, 0x17);
  revoze_lda<1>(cpu, 0x00);
layers:
  RVZ_BLOCK(0x8D31, RVZ_N(1, 1, 0x84, 0x85, 0xE6, 0xA9, 0x85, 0xA2, 0xA0, 0xAD, 0x29, 0xF0));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x1C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xA4));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x57));
  revoze_ldx<1>(cpu, 0x30);
  revoze_ldy<1>(cpu, 0x17);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0462));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, sounds);
  RVZ_BLOCK(0x8D46, RVZ_N(1, 1, 0xA0, 0xC6, 0xC6, 0xA2));
  revoze_ldy<1>(cpu, 0x19);
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0xA4));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0xA4));
  revoze_ldx<1>(cpu, 0x20);
sounds:
  RVZ_BLOCK(0x8D4E, RVZ_N(1, 1, 0x8E, 0x8C, 0xA9, 0x8D, 0x20));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0464));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_lda<1>(cpu, 0x24);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  RVZ_JSR(0x8EC9, 0x8D59);  // Dungeon_PlayBlipAndCacheQuadrantVisits
  RVZ_BLOCK(0x8D5C, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0x8AB3, 0x8D5C);  // Dungeon_InterRoomTrans_notDarkRoom
}
RVZ_ROUTINE(DungeonTransition_AdjustForFatStairScroll, 0x028D1B, M0X0, M0X1, M1X0, M1X1)

// $02:8D5F bank_02_8D5F: the finishing step: once the fade has ended and the
// interface state reads 5, the end of the transition below.
RVZ_BODY(bank_02_8D5F) {
  RVZ_BLOCK(0x8D5F, RVZ_N(1, 1, 0xAF, 0x0F, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC009));
  revoze_ora<1>(cpu, revoze_ea_long(0x7EC007));
  RVZ_BRANCH(!cpu->z, wait);
  RVZ_BLOCK(0x8D69, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_cmp<1>(cpu, 0x05);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    return revoze_tail_variant(cpu, f, ResetThenCacheRoomEntryProperties_M1X1);
  }
wait:
  RVZ_BLOCK(0x8D70, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8D70);
}
RVZ_ROUTINE(bank_02_8D5F, 0x028D5F, M1X1)

// $02:8D81 bank_02_8D81: the current room entry (camera, player, camera bounds,
// quadrants, facing, layers, floor) into room_entry_cache $7E:C180-$7E:C1AA.
namespace {
constexpr uint16_t kCachedDpWordsA[4] = {0xE2, 0xE8, 0x20, 0x22};
constexpr uint16_t kCachedAbsWords[10] = {0x0600, 0x0604, 0x0608, 0x060C, 0x0610,
                                          0x0612, 0x0614, 0x0616, 0x0618, 0x061C};
constexpr uint16_t kCachedDpWordsB[2] = {0xA6, 0xA9};

// From REP #$20 at $02:8D81 to SEP #$20 and the byte copies; the RTS follows.
template <int X>
constexpr uint32_t kCacheRoomEntryCycles =
    RVZ_N(1, X, 0xC2) + 6 * RVZ_N(0, X, 0xA5, 0x8F) + 10 * RVZ_N(0, X, 0xAD, 0x8F) +
    RVZ_N(0, X, 0xE2) + 4 * RVZ_N(1, X, 0xA5, 0x8F) + RVZ_N(1, X, 0xAD, 0x8F, 0x60);

void cache_room_entry(CpuState *cpu) {
  revoze_rep(cpu, 0x20);
  uint32_t to = 0x7EC180;
  for (uint16_t dp : kCachedDpWordsA) {
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, uint8_t(dp)));
    revoze_sta<0>(cpu, revoze_ea_long(to));
    to += 2;
  }
  for (uint16_t abs : kCachedAbsWords) {
    revoze_lda<0>(cpu, revoze_ea_abs(cpu, abs));
    revoze_sta<0>(cpu, revoze_ea_long(to));
    to += 2;
  }
  for (uint16_t dp : kCachedDpWordsB) {
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, uint8_t(dp)));
    revoze_sta<0>(cpu, revoze_ea_long(to));
    to += 2;
  }
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC1A6));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC1A7));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0476));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC1A8));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC1A9));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA4));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC1AA));
}
}  // namespace

// $02:8D71 ResetThenCacheRoomEntryProperties: the usual last step: back to
// player control (the step bytes cleared, words in the 16-bit entries), then
// the room-entry cache of $02:8D81 run on in line.
RVZ_BODY(ResetThenCacheRoomEntryProperties) {
  RVZ_BLOCK(0x8D71, RVZ_N(M, X, 0x9C, 0x64, 0x9C, 0x64, 0x9C, 0x9C));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0418));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0642));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0641));
  RVZ_BLOCK(0x8D81, kCacheRoomEntryCycles<X>);
  cache_room_entry(cpu);
  RVZ_RTS(0x8E0E);
}
RVZ_ROUTINE(ResetThenCacheRoomEntryProperties, 0x028D71, M0X0, M0X1, M1X0, M1X1)

RVZ_BODY(bank_02_8D81) {
  RVZ_BLOCK(0x8D81, kCacheRoomEntryCycles<X>);
  cache_room_entry(cpu);
  RVZ_RTS(0x8E0E);
}
RVZ_ROUTINE(bank_02_8D81, 0x028D81, M1X1)

// $02:8E0F / $02:8E1D: the NMI upload of background character sheets 3 and 4
// (after preparing them) or 5 and 6, then the next step.
RVZ_BODY(DungeonTransition_TriggerBGC34UpdateAndAdvance) {
  RVZ_BLOCK(0x8E0F, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x00DF1A, 0x8E0F);  // PrepTransAuxGfx
  RVZ_BLOCK(0x8E13, RVZ_N(1, X, 0xA9, 0x85, 0x8D, 0xE6, 0x60));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x17));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x8E1C);
}
RVZ_ROUTINE(DungeonTransition_TriggerBGC34UpdateAndAdvance, 0x028E0F, M1X0, M1X1)

RVZ_BODY(DungeonTransition_TriggerBGC56UpdateAndAdvance) {
  RVZ_BLOCK(0x8E1D, RVZ_N(1, X, 0xA9, 0x85, 0x8D, 0xE6, 0x60));
  revoze_lda<1>(cpu, 0x0A);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x17));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x8E26);
}
RVZ_ROUTINE(DungeonTransition_TriggerBGC56UpdateAndAdvance, 0x028E1D, M1X0, M1X1)

// ---------------------------------------------------------------------------
// $02:8EC9 Dungeon_PlayBlipAndCacheQuadrantVisits: the HUD floor indicator with
// its sound, and the current quadrant marked visited.
RVZ_BODY(Dungeon_PlayBlipAndCacheQuadrantVisits) {
  RVZ_BLOCK(0x8EC9, RVZ_N(1, X, 0xA9, 0x8D, 0xA9, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x04A0));
  revoze_lda<1>(cpu, 0x24);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  RVZ_JSL(0x02B8CB, 0x8ED3);  // SetAndSaveVisitedQuadrantFlags
  RVZ_BLOCK(0x8ED7, RVZ_N(1, X, 0x60));
  RVZ_RTS(0x8ED7);
}
RVZ_ROUTINE(Dungeon_PlayBlipAndCacheQuadrantVisits, 0x028EC9, M1X0, M1X1)
