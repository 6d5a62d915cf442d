// Translated game routines with entries in $02:9800-$02:9FFF: the dungeon
// module's crystal, mirror-fade and door steps, the mosaic modules and the
// return from a temporary module, the spotlight close and open, the pit
// landing with the song-bank reload, the boss-victory steps, and the warp
// back to the overworld after the wizard boss.
#include "runtime/revoze_toolkit.h"

// $02:9826: one frame of the background palette restore; the backdrop takes
// the first colour of row 2. On the frame the restore ends (the filter target
// reads $FF) both room tile maps ($7E:2000-$7E:5FFF) are filled with tile $01EC,
// the shake and scroll words and the quadrant upload offsets are cleared and
// the step advances. One body: the first call leaves 8-bit registers.
RVZ_SHARED_BODY(bank_02_9826) {
  RVZ_BLOCK(0x9826, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00F135, 0x9826);  // PaletteFilter_RestoreBGSubstractiveStrict
  RVZ_BLOCK(0x982A, RVZ_N(1, 1, 0xAF, 0x8F, 0xAF, 0x8F, 0xAF, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC540));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC500));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC541));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC501));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC009));  // palette_filter_target
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9842, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0xA9, 0xA2));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, 0x01EC);
  revoze_ldx<0>(cpu, 0x0000);
fill:
  RVZ_BLOCK(0x984A, RVZ_N(0, 0, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0xE8, 0xE8, 0xE0,
                          0xD0));
  for (uint32_t base = 0x7E2000; base < 0x7E6000; base += 0x0800)
    revoze_sta<0>(cpu, revoze_ea_long(base, cpu->X));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_cpx<0>(cpu, 0x0800);
  RVZ_BRANCH(!cpu->z, fill);
  RVZ_BLOCK(0x9871, RVZ_N(0, 0, 0x9C, 0x9C, 0x9C, 0x9C, 0xE2) + RVZ_N(1, 1, 0x9C, 0x9C, 0xE6));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x011C));  // screen_shake_11C
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x011A));  // screen_shake_11A
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0422));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0424));
  revoze_sep(cpu, 0x30);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0418));  // transition_direction
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x045C));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
done:
  RVZ_BLOCK(0x9887, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9887);
}
RVZ_SHARED_ROUTINE(bank_02_9826, 0x029826, M0X0, M0X1, M1X0, M1X1)

// $02:9888: starts the crystal filter and draws the 8 x 8-tile crystal picture
// (tiles $380-$3BF, palette 7) into the second tile map at the offset the room
// has in the tables $02:895C (rooms) and $02:97FA (offsets): four rows of
// eight top tiles at $7E:4000 + offset, their bottom halves four rows lower.
// The search runs down from the last entry and wraps within the 8-bit index
// as the game's does; a room with no matching word in the whole cycle of 128
// words draws nothing (the game's search would never end there) and the step
// still advances.
RVZ_BODY(bank_02_9888) {
  RVZ_BLOCK(0x9888, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00EBCF, 0x9888);  // PaletteFilter_Crystal
  RVZ_BLOCK(0x988C, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x8D, 0xC2) + RVZ_N(0, 1, 0xA2, 0xA5));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1D));  // sub_screen_layers
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02E4));  // player_control_lock
  revoze_rep(cpu, 0x20);
  revoze_ldx<1>(cpu, 0x0E);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));  // current_room
  {
    int tries = 0;
  search:
    RVZ_BLOCK(0x989B, RVZ_N(0, 1, 0xCA, 0xCA, 0xDF, 0xD0));
    revoze_dex<1>(cpu);
    revoze_dex<1>(cpu);
    revoze_cmp<0>(cpu, revoze_ea_long(0x02895C, cpu->X));
    if (!cpu->z && ++tries == 128) goto not_found;
    RVZ_BRANCH(!cpu->z, search);
  }
  RVZ_BLOCK(0x98A3, RVZ_N(0, 1, 0xBF, 0x85, 0xC2) + RVZ_N(0, 0, 0xA9, 0x85, 0x64));
  revoze_lda<0>(cpu, revoze_ea_long(0x0297FA, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_rep(cpu, 0x10);
  revoze_lda<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0E));
row:
  RVZ_BLOCK(0x98B2, RVZ_N(0, 0, 0xA0, 0xA6));
  revoze_ldy<0>(cpu, 0x0007);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x08));
column:
  RVZ_BLOCK(0x98B7, RVZ_N(0, 0, 0xA5, 0x09, 0x9F, 0x09, 0x9F, 0xE6, 0xE8, 0xE8, 0x88, 0x10));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ora<0>(cpu, 0x1F80);
  revoze_sta<0>(cpu, revoze_ea_long(0x7E4000, cpu->X));
  revoze_ora<0>(cpu, 0x1F88);
  revoze_sta<0>(cpu, revoze_ea_long(0x7E4200, cpu->X));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_dey<0>(cpu);
  RVZ_BRANCH(!cpu->n, column);
  RVZ_BLOCK(0x98CE, RVZ_N(0, 0, 0xA5, 0x18, 0x69, 0x85, 0xA5, 0x18, 0x69, 0x85, 0xC6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_BRANCH(!cpu->z, row);
not_found:
  RVZ_BLOCK(0x98E2, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xE6, 0x60));
  revoze_sep(cpu, 0x30);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x98E6);
}
RVZ_ROUTINE(bank_02_9888, 0x029888, M1X1)

// $02:98E7: starts the polyhedral thread and the crystal-maiden cutscene and
// ends the submodule.
RVZ_BODY(bank_02_98E7) {
  RVZ_BLOCK(0x98E7, RVZ_N(1, 1, 0xEE, 0x22));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x012A));  // nmi_irq_gfx_flag
  RVZ_JSL(0x09F7DE, 0x98EA);                       // Polyhedral_InitializeThread
  RVZ_BLOCK(0x98EE, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1ECCE3, 0x98EE);  // CrystalCutscene_Initialize
  RVZ_BLOCK(0x98F2, RVZ_N(1, 1, 0x64, 0x64, 0x60));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x98F6);
}
RVZ_ROUTINE(bank_02_98E7, 0x0298E7, M1X1)

// $02:98F7 Module07_19_MirrorFade: the mosaic rises and the brightness falls
// each frame; at black module 5 starts, the stripe upload is dropped, the
// playing song is marked as sent, and a translucency swap in force is undone.
RVZ_BODY(Module07_19_MirrorFade) {
  RVZ_BLOCK(0x98F7, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC2EB, 0x98F7);  // Overworld_ResetMosaic_alwaysIncrease
  RVZ_BLOCK(0x98FA, RVZ_N(1, 1, 0xC6, 0xD0));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x13));  // screen_brightness
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x98FE, RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0x64, 0xAD, 0x8D, 0xAD, 0xF0));
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x14));  // nmi_stripe_upload_flag
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0130));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0133));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0ABD));  // palette_swap_flag
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x9911, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0ED6BB, 0x9911);  // Palette_RevertTranslucencySwap
done:
  RVZ_BLOCK(0x9915, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9915);
}
RVZ_ROUTINE(Module07_19_MirrorFade, 0x0298F7, M1X1)

// $02:9916 Module07_1A_RoomDraw_OpenDaduzodeDoor_bounce: the long call to one
// frame of the door opening in bank $01.
RVZ_BODY(Module07_1A_RoomDraw_OpenDaduzodeDoor_bounce) {
  RVZ_BLOCK(0x9916, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x01F5DA, 0x9916);
  RVZ_BLOCK(0x991A, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x991A);
}
RVZ_ROUTINE(Module07_1A_RoomDraw_OpenDaduzodeDoor_bounce, 0x029916, M1X0, M1X1)

// $02:991B module $0C: the mosaic level rises on frames with an odd palette
// filter step (ConditionalMosaicControl), then the module's own step runs
// ($02:9922, interpreted). Reached by the router's jump: the RTL returns to the
// router's caller.
RVZ_BODY(bank_02_991B) {
  RVZ_BLOCK(0x991B, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xC2E4, 0x991B);  // ConditionalMosaicControl
  RVZ_BLOCK(0x991E, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x9922, 0x991E);
  RVZ_BLOCK(0x9921, RVZ_N(M, X, 0x6B));
  RVZ_RTL(0x9921);
}
RVZ_ROUTINE(bank_02_991B, 0x02991B, M1X0, M1X1)

// $02:992E: back to the saved module at its first step.
RVZ_SHARED_BODY(bank_02_992E) {
  RVZ_BLOCK(0x992E, RVZ_N(1, 1, 0xAD, 0x85, 0x64, 0x64, 0x60));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x010C));  // saved_module_index
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x9937);
}
RVZ_SHARED_ROUTINE(bank_02_992E, 0x02992E, M1X0, M1X1)

// $02:9938 module $0D: the mosaic level falls by $10 on frames with an odd
// palette filter step (8-bit, $00 wraps to $F0), the mosaic mirrors are
// rewritten, then the module's own step runs ($02:9951, interpreted).
RVZ_BODY(bank_02_9938) {
  RVZ_BLOCK(0x9938, RVZ_N(M, X, 0xAF, 0x4A, 0x90));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC007));  // palette_filter_step
  revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(!cpu->c, mirrors);
  RVZ_BLOCK(0x993F, RVZ_N(M, X, 0xAF, 0x38, 0xE9, 0x8F));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC011));  // mosaic_level
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC011));
mirrors:
  RVZ_BLOCK(0x994A, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xC2F6, 0x994A);
  RVZ_BLOCK(0x994D, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x9951, 0x994D);
  RVZ_BLOCK(0x9950, RVZ_N(M, X, 0x6B));
  RVZ_RTL(0x9950);
}
RVZ_ROUTINE(bank_02_9938, 0x029938, M1X0, M1X1)

// $02:995B: back to the saved module at its first step; the overworld module
// resumes at its walk out of an exit (submodule $0A, $10 frames) when the
// entrance left a map-block position ($0696 or $0698 non-zero).
RVZ_SHARED_BODY(bank_02_995B) {
  RVZ_BLOCK(0x995B, RVZ_N(1, 1, 0x64, 0x64, 0xAD, 0x85, 0xC9, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x010C));  // saved_module_index
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9968, RVZ_N(1, 1, 0xAD, 0x0D, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0696));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0698));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x9970, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x0A);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x069A));  // exit_walk_timer
done:
  RVZ_BLOCK(0x9979, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9979);
}
RVZ_SHARED_ROUTINE(bank_02_995B, 0x02995B, M1X0, M1X1)

// $02:99CA Dungeon_PrepExitWithSpotlight: starts the closing spotlight when
// the player leaves a dungeon or building. Outdoors the player's Y is kept in
// $7E:C148 for a hand-over to module 6. The music rule of the entrance ($02:D82E
// + $010E) picks the command: 3 waits for story progress 2 and then asks for a
// fade-out like every other value, except $F2, which lowers the volume (or
// plays song 7 when song $0C plays). The floor indicator is cleared and shown.
RVZ_BODY(Dungeon_PrepExitWithSpotlight) {
  RVZ_BLOCK(0x99CA, RVZ_N(1, 1, 0x9C, 0x9C, 0xA5, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x012A));  // nmi_irq_gfx_flag
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x1F0C));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));  // indoors_flag
  RVZ_BRANCH(!cpu->z, music);
  RVZ_BLOCK(0x99D4, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0FFD3C, 0x99D4);  // Ancilla_TerminateWaterfallSplashes
  RVZ_BLOCK(0x99D8, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA5, 0x8F, 0xE2));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));  // player_y
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC148));
  revoze_sep(cpu, 0x20);
music:
  RVZ_BLOCK(0x99E2, RVZ_N(1, 1, 0xAE, 0xBF, 0xC9, 0xD0));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x010E));
  revoze_lda<1>(cpu, revoze_ea_long(0x02D82E, cpu->X));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, volume);
  RVZ_BLOCK(0x99ED, RVZ_N(1, 1, 0xAF, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C5));  // story_progress
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->c, floor);
volume:
  RVZ_BLOCK(0x99F5, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0xF2);
  RVZ_BRANCH(!cpu->z, fade);
  RVZ_BLOCK(0x99F9, RVZ_N(1, 1, 0xAE, 0xE0, 0xD0));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0130));
  revoze_cpx<1>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->z, store);
  RVZ_BLOCK(0x9A00, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x07);
  goto store;  // BRA: its count includes the taken cycle
fade:
  RVZ_BLOCK(0x9A04, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0xF1);
store:
  RVZ_BLOCK(0x9A06, RVZ_N(1, 1, 0x8D));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));  // music_command
floor:
  RVZ_BLOCK(0x9A09, RVZ_N(1, 1, 0x9C, 0x22));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x04A0));
  RVZ_JSL(0x0AFD0C, 0x9A0C);  // Hud_FloorIndicator
  RVZ_BLOCK(0x9A10, RVZ_N(1, 1, 0xE6, 0x22));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x16));  // hud_upload_flag
  RVZ_JSL(0x00F28B, 0x9A12);                    // IrisSpotlight_close
  RVZ_BLOCK(0x9A16, RVZ_N(1, 1, 0xE6, 0x60));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_RTS(0x9A18);
}
RVZ_ROUTINE(Dungeon_PrepExitWithSpotlight, 0x0299CA, M1X1)

int OpenSpotlight_Next2_M1X1(CpuState *cpu);

// $02:9A19 Spotlight_ConfigureTableAndControl: one frame of the spotlight;
// while it runs, returns through the RTS at $02:9A18. At its end (the spotlight
// has restored the saved module and cleared submodule_index) a hand-over to
// module 6 takes back the player's Y kept at $7E:C148, and the code runs on
// into OpenSpotlight_Next2. One body: the first call leaves 8-bit registers.
RVZ_SHARED_BODY(Spotlight_ConfigureTableAndControl) {
  RVZ_BLOCK(0x9A19, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00F312, 0x9A19);  // IrisSpotlight_ConfigureTable
  RVZ_BLOCK(0x9A1D, RVZ_N(1, 1, 0x9C, 0x9C, 0xA5, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x012A));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x1F0C));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, running);
  RVZ_BLOCK(0x9A27, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(!cpu->z, next);
  RVZ_BLOCK(0x9A2D, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xAF, 0x85, 0xE2));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC148));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));  // player_y
  revoze_sep(cpu, 0x20);
next:
  return revoze_tail_variant(cpu, f, OpenSpotlight_Next2_M1X1);
running:
  RVZ_BLOCK(0x9A18, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9A18);
}
RVZ_SHARED_ROUTINE(Spotlight_ConfigureTableAndControl, 0x029A19, M0X0, M0X1, M1X0, M1X1)

// $02:9A37 OpenSpotlight_Next2: prepares the module after a spotlight. The
// overworld resumes with the walk out of the exit (facing down, or up when the
// player faces up), except in room $0020, and with the big-door opening when
// the entrance left a door position ($0699 non-zero; its bit 7 picks the second
// door block). Any other module gets a blanked screen and reset item state.
// Then the window settings are cleared, and areas 3, 5, 7 and $43, $45, $47
// (the whole word $8A) get their fixed colour.
RVZ_BODY(OpenSpotlight_Next2) {
  RVZ_BLOCK(0x9A37, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->z, overworld);
  RVZ_BLOCK(0x9A3D, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00893D, 0x9A3D);  // EnableForceBlank
  RVZ_BLOCK(0x9A41, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07B107, 0x9A41);  // Ruza_ItemReset_FromOverworldThings
  RVZ_BLOCK(0x9A45, RVZ_N(1, 1, 0x80));
  goto windows;  // BRA: its count includes the taken cycle
overworld:
  RVZ_BLOCK(0x9A47, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA1));
  RVZ_BRANCH(!cpu->z, walk);
  RVZ_BLOCK(0x9A4B, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, timer);
walk:
  RVZ_BLOCK(0x9A51, RVZ_N(1, 1, 0xA9, 0xA6, 0xD0));
  revoze_lda<1>(cpu, 0x0A);
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x2F));  // player_facing
  RVZ_BRANCH(!cpu->z, walk_store);
  RVZ_BLOCK(0x9A57, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x0B);
walk_store:
  RVZ_BLOCK(0x9A59, RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
timer:
  RVZ_BLOCK(0x9A5B, RVZ_N(1, 1, 0xA9, 0x8D, 0xAD, 0x0D, 0xF0));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x069A));  // exit_walk_timer
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0696));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0698));
  RVZ_BRANCH(cpu->z, windows);
  RVZ_BLOCK(0x9A68, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0699));
  RVZ_BRANCH(cpu->z, windows);
  RVZ_BLOCK(0x9A6D, RVZ_N(1, 1, 0xA2, 0x0A, 0x90));
  revoze_ldx<1>(cpu, 0x00);
  revoze_asl_a<1>(cpu);
  RVZ_BRANCH(!cpu->c, door);
  RVZ_BLOCK(0x9A72, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x18);
door:
  RVZ_BLOCK(0x9A74, RVZ_N(1, 1, 0x4A, 0x8D, 0x8E, 0x9C, 0xA9, 0x85, 0x64, 0xA9, 0x8D));
  revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0699));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0692));  // map_block_offset
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0690));  // door_anim_counter
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, 0x15);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));  // sfx_queue_3
windows:
  RVZ_BLOCK(0x9A89, RVZ_N(1, 1, 0x64, 0x64, 0x64, 0x64, 0x64, 0x9C, 0xC2) +
                        RVZ_N(0, 0, 0xA2, 0xA0, 0xA5, 0xC9, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x96));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x97));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x98));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x1E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x1F));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03EF));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, 0x4C26);
  revoze_ldy<0>(cpu, 0x8C4C);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x8A));  // overworld_area, as a word
  revoze_cmp<0>(cpu, 0x0003);
  RVZ_BRANCH(cpu->z, colour);
  RVZ_BLOCK(0x9AA5, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0005);
  RVZ_BRANCH(cpu->z, colour);
  RVZ_BLOCK(0x9AAA, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0007);
  RVZ_BRANCH(cpu->z, colour);
  RVZ_BLOCK(0x9AAF, RVZ_N(0, 0, 0xA2, 0xA0, 0xC9, 0xF0));
  revoze_ldx<0>(cpu, 0x4A26);
  revoze_ldy<0>(cpu, 0x874A);
  revoze_cmp<0>(cpu, 0x0043);
  RVZ_BRANCH(cpu->z, colour);
  RVZ_BLOCK(0x9ABA, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0045);
  RVZ_BRANCH(cpu->z, colour);
  RVZ_BLOCK(0x9ABF, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0047);
  RVZ_BRANCH(!cpu->z, done);
colour:
  RVZ_BLOCK(0x9AC4, RVZ_N(0, 0, 0x86, 0x84));
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0x9C));
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x9D));
done:
  RVZ_BLOCK(0x9AC8, RVZ_N(0, 0, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0x9ACA);
}
RVZ_ROUTINE(OpenSpotlight_Next2, 0x029A37, M1X1)

// $02:9AE6 Module10_00_OpenIris: starts the opening spotlight.
RVZ_SHARED_BODY(Module10_00_OpenIris) {
  RVZ_BLOCK(0x9AE6, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00F295, 0x9AE6);  // Spotlight_open
  RVZ_BLOCK(0x9AEA, RVZ_N(1, 1, 0xE6, 0x60));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_RTS(0x9AEC);
}
RVZ_SHARED_ROUTINE(Module10_00_OpenIris, 0x029AE6, M1X0, M1X1)

// $02:9B01: the music fades out unless the entrance's rule (3) waits for story
// progress 2; then the transition reset, whose RTS returns for this routine.
// The entrance number is a byte with 8-bit index registers, a word with 16.
RVZ_BODY(bank_02_9B01) {
  RVZ_BLOCK(0x9B01, RVZ_N(M, X, 0xAE, 0xBF, 0xC9, 0xD0));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x010E));
  revoze_lda<1>(cpu, revoze_ea_long(0x02D82E, cpu->X));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, fade);
  RVZ_BLOCK(0x9B0C, RVZ_N(M, X, 0xAF, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C5));  // story_progress
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->c, reset);
fade:
  RVZ_BLOCK(0x9B14, RVZ_N(M, X, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0xF1);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));  // music_command
reset:
  RVZ_BLOCK(0x9B19, RVZ_N(M, X, 0x4C));
  RVZ_JMP(0x8CA9, 0x9B19);  // ResetTransitionPropsAndAdvance_ResetInterface
}
RVZ_ROUTINE(bank_02_9B01, 0x029B01, M1X0, M1X1)

// $02:9BD7 Dungeon_LoadSongBankIfNeeded: the entrance's song ($0132) decides
// the song bank: none for $FF and $F2, the overworld bank for songs 3, 7 and
// $0E (LoadOWMusicIfNeeded, whose RTS returns for this routine), the dungeon
// bank for any other song unless it is loaded already ($0136). The reload runs
// with interrupts and HDMA off and leaves the I flag set.
RVZ_BODY(Dungeon_LoadSongBankIfNeeded) {
  RVZ_BLOCK(0x9BD7, RVZ_N(M, X, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0132));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x9BDE, RVZ_N(M, X, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0xF2);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x9BE2, RVZ_N(M, X, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, overworld);
  RVZ_BLOCK(0x9BE6, RVZ_N(M, X, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, overworld);
  RVZ_BLOCK(0x9BEA, RVZ_N(M, X, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x0E);
  RVZ_BRANCH(cpu->z, overworld);
  RVZ_BLOCK(0x9BEE, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0136));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9BF3, RVZ_N(M, X, 0x78, 0x9C, 0x9C, 0xEE, 0xA9, 0x8D, 0x22));
  revoze_set_i(cpu, true);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x4200));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x420C));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0136));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2140));
  RVZ_JSL(0x008925, 0x9C02);  // LoadDungeonSongs
  RVZ_BLOCK(0x9C06, RVZ_N(M, X, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x81);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4200));
done:
  RVZ_BLOCK(0x9C0B, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9C0B);
overworld:
  RVZ_BLOCK(0x9C0C, RVZ_N(M, X, 0x4C));
  RVZ_JMP(0x854C, 0x9C0C);  // LoadOWMusicIfNeeded
}
RVZ_ROUTINE(Dungeon_LoadSongBankIfNeeded, 0x029BD7, M1X0, M1X1)

int bank_02_9C1C_M1X1(CpuState *cpu);

// $02:9C0F: one step brighter (the low nibble wraps from $0F to 0, the high
// nibble is dropped), the step counter advancing at full brightness, then the
// landing frame of $02:9C1C, into which the code runs on.
RVZ_BODY(bank_02_9C0F) {
  RVZ_BLOCK(0x9C0F, RVZ_N(1, 1, 0xA5, 0x1A, 0x29, 0x85, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x13));  // screen_brightness
  revoze_inc_a<1>(cpu);
  revoze_and<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x13));
  revoze_cmp<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, landing);
  RVZ_BLOCK(0x9C1A, RVZ_N(1, 1, 0xE6));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
landing:
  return revoze_tail_variant(cpu, f, bank_02_9C1C_M1X1);
}
RVZ_ROUTINE(bank_02_9C0F, 0x029C0F, M1X1)

// $02:9C1C: one frame of the drop into the room; once landed, the dungeon
// module takes over with the entrance's song, the playing song marked as sent.
RVZ_BODY(bank_02_9C1C) {
  RVZ_BLOCK(0x9C1C, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x079520, 0x9C1C);  // HandleDungeonLandingFromPit
  RVZ_BLOCK(0x9C20, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9C24, RVZ_N(1, 1, 0xA9, 0x85, 0xEE, 0x20));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x04C7));
  RVZ_JSR(0x8EC9, 0x9C2B);  // Dungeon_PlayBlipAndCacheQuadrantVisits
  RVZ_BLOCK(0x9C2E, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8D71, 0x9C2E);  // ResetThenCacheRoomEntryProperties
  RVZ_BLOCK(0x9C31, RVZ_N(1, 1, 0xAD, 0x8D, 0xAD, 0x8D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0132));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));  // music_command
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0130));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0133));
done:
  RVZ_BLOCK(0x9C3D, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9C3D);
}
RVZ_ROUTINE(bank_02_9C1C, 0x029C1C, M1X1)

// $02:9C59 BossVictory_Heal: one frame of the magic and health refills, each
// still running counted in interface_state; when both report full the player
// is reset, faces down, the HUD is redrawn, the step advances with a $10-frame
// wait and the player's control is locked. The HUD refill logic runs every
// frame. One body: the first call leaves 8-bit registers.
RVZ_SHARED_BODY(BossVictory_Heal) {
  RVZ_BLOCK(0x9C59, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DF1B3, 0x9C59);  // Hud_RefillMagicPower
  RVZ_BLOCK(0x9C5D, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, magic_full);
  RVZ_BLOCK(0x9C5F, RVZ_N(1, 1, 0xEE));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0200));  // interface_state
magic_full:
  RVZ_BLOCK(0x9C62, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DF128, 0x9C62);  // Hud_RefillHealth
  RVZ_BLOCK(0x9C66, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, health_full);
  RVZ_BLOCK(0x9C68, RVZ_N(1, 1, 0xEE));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0200));
health_full:
  RVZ_BLOCK(0x9C6B, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  RVZ_BRANCH(!cpu->z, refill);
  RVZ_BLOCK(0x9C70, RVZ_N(1, 1, 0xA5, 0x29, 0x85, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));  // player_button_state
  revoze_and<1>(cpu, 0xBF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_JSR(0x8B0C, 0x9C76);  // Dungeon_ResetTorchBackgroundAndPlayerInner
  RVZ_BLOCK(0x9C79, RVZ_N(1, 1, 0xA9, 0x85, 0x0A, 0x85, 0xE6, 0xE6, 0xA9, 0x85, 0xEE));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x2F));  // player_facing
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x26));  // player_var_26
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x16));  // hud_upload_flag
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x02E4));  // player_control_lock
refill:
  RVZ_BLOCK(0x9C8B, RVZ_N(1, 1, 0x9C, 0x22));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  RVZ_JSL(0x0DDB75, 0x9C8E);  // the HUD refill logic
  RVZ_BLOCK(0x9C92, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9C92);
}
RVZ_SHARED_ROUTINE(BossVictory_Heal, 0x029C59, M0X0, M0X1, M1X0, M1X1)

// $02:9C93 Dungeon_StartVictorySpin: after the countdown the player is
// released, faces down and starts the spin attack with its effect.
RVZ_BODY(Dungeon_StartVictorySpin) {
  RVZ_BLOCK(0x9C93, RVZ_N(1, 1, 0xC6, 0xD0));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9C97, RVZ_N(1, 1, 0x9C, 0xA9, 0x85, 0x22));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02E4));  // player_control_lock
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x2F));  // player_facing
  RVZ_JSL(0x07A7B0, 0x9C9E);                    // the spin-attack set-up
  RVZ_BLOCK(0x9CA2, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x09AC6B, 0x9CA2);  // Ancilla_TerminateSelectInteractives
  RVZ_BLOCK(0x9CA6, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0992AC, 0x9CA6);  // AncillaAdd_VictorySpin
  RVZ_BLOCK(0x9CAA, RVZ_N(1, 1, 0xE6));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
done:
  RVZ_BLOCK(0x9CAC, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9CAC);
}
RVZ_ROUTINE(Dungeon_StartVictorySpin, 0x029C93, M1X1)

// $02:9CAD Dungeon_RunVictorySpin: the player's frame; when the spin is over
// a player with a sword (level 1 to $FE) gets the sound $2C, and the step
// advances with a $20-frame wait. One body: the code after the call is 8-bit.
RVZ_SHARED_BODY(Dungeon_RunVictorySpin) {
  RVZ_BLOCK(0x9CAD, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x078000, 0x9CAD);  // Ruza_Main
  RVZ_BLOCK(0x9CB1, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));  // player_state
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9CB5, RVZ_N(1, 1, 0xAF, 0x1A, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF359));  // sword_level
  revoze_inc_a<1>(cpu);
  revoze_and<1>(cpu, 0xFE);
  RVZ_BRANCH(cpu->z, no_sword);
  RVZ_BLOCK(0x9CBE, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x2C);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012E));  // sfx_queue_2
no_sword:
  RVZ_BLOCK(0x9CC3, RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x85, 0xE6));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03EF));  // player_pose_3EF
  revoze_lda<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
done:
  RVZ_BLOCK(0x9CCE, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9CCE);
}
RVZ_SHARED_ROUTINE(Dungeon_RunVictorySpin, 0x029CAD, M0X1, M1X1)

// $02:9CD1 Dungeon_CloseVictorySpin: after the countdown the step advances,
// the player stops and the torch light goes out.
RVZ_SHARED_BODY(Dungeon_CloseVictorySpin) {
  RVZ_BLOCK(0x9CD1, RVZ_N(1, 1, 0xC6, 0xD0));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9CD5, RVZ_N(1, 1, 0xE6, 0x64, 0x64, 0xA9, 0x8F));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x30));  // player_delta_y
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x31));  // player_delta_x
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC017));  // torch_light_level
done:
  RVZ_BLOCK(0x9CE1, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9CE1);
}
RVZ_SHARED_ROUTINE(Dungeon_CloseVictorySpin, 0x029CD1, M1X0, M1X1)

// $02:9D16 bank_02_9D16: clears the skipped-upload flag, counts the step byte
// $0200 and the submodule on, and reloads the overworld song bank when the
// dungeon bank is loaded.
RVZ_SHARED_BODY(bank_02_9D16) {
  RVZ_BLOCK(0x9D16, RVZ_N(1, 1, 0x9C, 0xEE, 0xE6, 0x20));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_JSR(0x854C, 0x9D1E);
  RVZ_BLOCK(0x9D21, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9D21);
}
RVZ_SHARED_ROUTINE(bank_02_9D16, 0x029D16, M1X0, M1X1)

// $02:9D22 bank_02_9D22: starts the warp: music command 8, the wave HDMA, the
// white filter, the overworld area's graphics bytes and screen size, the
// player's warp state $14, the shake and movement words cleared and the
// backdrop colours white; then the select ancillae end and the player's
// properties reset.
RVZ_BODY(bank_02_9D22) {
  RVZ_BLOCK(0x9D22, RVZ_N(1, 1, 0xA9, 0x8D, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0410));
  RVZ_JSL(0x00FDEE, 0x9D2A);
  RVZ_BLOCK(0x9D2E, RVZ_N(1, 1, 0x9C, 0x22));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  RVZ_JSL(0x00EE78, 0x9D31);
  RVZ_BLOCK(0x9D35, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAB08, 0x9D35);
  RVZ_BLOCK(0x9D38, RVZ_N(1, 1, 0xE6, 0xA9, 0x85, 0xC2) +
                        RVZ_N(0, 1, 0x9C, 0x9C, 0x9C, 0x64, 0xA9, 0x8F, 0x8F, 0xE2) +
                        RVZ_N(1, 1, 0x22));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, 0x14);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_rep(cpu, 0x20);
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x011A));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x011C));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0402));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_lda<0>(cpu, 0x7FFF);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC500));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC540));
  revoze_sep(cpu, 0x20);
  RVZ_JSL(0x0BFFEE, 0x9D58);
  RVZ_BLOCK(0x9D5C, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9D5C);
}
RVZ_ROUTINE(bank_02_9D22, 0x029D22, M1X1)

// $02:9D5D bank_02_9D5D: turns the wave into a full-width window (HDMA channel
// 7 feeding the window 1 positions from seven tables of $FF00 words), clears
// the fade counters, shows message $35 and reloads the sheets and the HUD,
// then puts the game in module $15, submodule 6, with a countdown of $18.
RVZ_SHARED_BODY(bank_02_9D5D) {
  RVZ_BLOCK(0x9D5D, RVZ_N(0, 0, 0xC2, 0xA9, 0x8D, 0xA2, 0xA9));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, 0x2641);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4370));
  revoze_ldx<0>(cpu, 0x003E);
  revoze_lda<0>(cpu, 0xFF00);
fill:
  RVZ_BLOCK(0x9D6B,
            RVZ_N(0, 0, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0xCA, 0xCA, 0x10));
  for (uint16_t table = 0x1B00; table <= 0x1C80; table += 0x40)
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, table, cpu->X));
  revoze_dex<0>(cpu);
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->n, fill);
  RVZ_BLOCK(0x9D84, RVZ_N(0, 0, 0xA9, 0x8F, 0x8F, 0xE2) + RVZ_N(1, 0, 0xA2, 0x8E, 0xE2) +
                        RVZ_N(1, 1, 0x22));
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC007));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC009));
  revoze_sep(cpu, 0x20);
  revoze_ldx<0>(cpu, 0x0035);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x1CF0));
  revoze_sep(cpu, 0x10);
  RVZ_JSL(0x0FFDAA, 0x9D99);
  RVZ_BLOCK(0x9D9D, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00D788, 0x9D9D);
  RVZ_BLOCK(0x9DA1, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DFA60, 0x9DA1);
  RVZ_BLOCK(0x9DA5, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x85, 0x60));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9B));
  revoze_lda<1>(cpu, 0x15);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_lda<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, 0x18);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x9DB5);
}
RVZ_SHARED_ROUTINE(bank_02_9D5D, 0x029D5D, M0X0, M0X1, M1X0, M1X1)

// $02:9DB6 bank_02_9DB6: counts the step down; at 0 the next submodule and
// sound 9.
RVZ_SHARED_BODY(bank_02_9DB6) {
  RVZ_BLOCK(0x9DB6, RVZ_N(1, 1, 0xC6, 0xD0));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9DBA, RVZ_N(1, 1, 0xE6, 0xA9, 0x8D));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012D));
done:
  RVZ_BLOCK(0x9DC1, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9DC1);
}
RVZ_SHARED_ROUTINE(bank_02_9DB6, 0x029DB6, M1X0, M1X1)

int ResetAncillaAndCutscene_M1X1(CpuState *cpu);

// $02:9E22 bank_02_9E22: the last step of the warp: when the countdown ends,
// clears the cutscene state, picks the overworld songs, marks area $1B and
// hands over to the overworld module with music 9 (4 without the item at
// $7E:F357) and progress 6.
RVZ_BODY(bank_02_9E22) {
  RVZ_BLOCK(0x9E22, RVZ_N(1, 1, 0xC6, 0xD0));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9E26, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x029E6E, 0x9E26);
  RVZ_BLOCK(0x9E2A, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x02C463, 0x9E2A);
  RVZ_BLOCK(0x9E2E, RVZ_N(1, 1, 0xAF, 0x09, 0x8F, 0xA9, 0x8D, 0x64, 0x9C, 0x9C, 0xA9, 0x85,
                          0x64, 0xA2, 0xAF, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF29B));
  revoze_ora<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF29B));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x040C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_ldx<1>(cpu, 0x09);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF357));
  RVZ_BRANCH(!cpu->z, music);
  RVZ_BLOCK(0x9E53, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x04);
music:
  RVZ_BLOCK(0x9E55, RVZ_N(1, 1, 0x8E, 0xA9, 0x8F));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x012C));
  revoze_lda<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF3C7));
done:
  RVZ_BLOCK(0x9E5E, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9E5E);
}
RVZ_ROUTINE(bank_02_9E22, 0x029E22, M1X1)

// $02:9E5F SetTargetOverworldWarpToPyramid: only in module $15: restores the
// overworld from the dungeon exit, decompresses animated sheets $5A and $5B and
// runs on into ResetAncillaAndCutscene, whose RTL returns to this caller.
RVZ_BODY(SetTargetOverworldWarpToPyramid) {
  RVZ_BLOCK(0x9E5F, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x15);
  RVZ_BRANCH(!cpu->z, other_module);
  RVZ_BLOCK(0x9E65, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE4A3, 0x9E65);
  RVZ_BLOCK(0x9E68, RVZ_N(1, 1, 0xA0, 0x22));
  revoze_ldy<1>(cpu, 0x5A);
  RVZ_JSL(0x00D394, 0x9E6A);
  return revoze_tail_variant(cpu, f, ResetAncillaAndCutscene_M1X1);
other_module:
  // The branch goes to the RTL that ends ResetAncillaAndCutscene.
  RVZ_BLOCK(0x9E7F, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0x9E7F);
}
RVZ_ROUTINE(SetTargetOverworldWarpToPyramid, 0x029E5F, M1X1)

// $02:9E6E ResetAncillaAndCutscene: ends the select ancillae and clears the
// player's cutscene bytes.
RVZ_BODY(ResetAncillaAndCutscene) {
  RVZ_BLOCK(0x9E6E, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x09AC6B, 0x9E6E);
  RVZ_BLOCK(0x9E72, RVZ_N(1, 1, 0x9C, 0x64, 0x64, 0x9C, 0x9C, 0x6B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03EF));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02E4));
  RVZ_RTL(0x9E7F);
}
RVZ_ROUTINE(ResetAncillaAndCutscene, 0x029E6E, M1X1)

// $02:9E9A Module16_04_FadeAndEnd: the screen darkens one step a frame; at
// black the shake and movement words are cleared, the player is released and
// reset, the translucency swap undone, the saved module restored at its first
// step and the code jumps to OpenSpotlight_Next2 (its RTS returns for this
// routine). The first decrement has the entry accumulator width: with 16 bits
// the word $13-$14 must reach 0.
RVZ_BODY(Module16_04_FadeAndEnd) {
  RVZ_BLOCK(0x9E9A, RVZ_N(M, X, 0xC6, 0xD0));
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x13));  // screen_brightness
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9E9E, RVZ_N(M, X, 0xC2) + RVZ_N(0, X, 0x9C, 0x9C, 0x64, 0xE2) +
                        RVZ_N(1, X, 0x9C, 0x22));
  revoze_rep(cpu, 0x20);
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x011A));  // screen_shake_11A
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x011C));  // screen_shake_11C
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x30));     // player_delta_y and _x
  revoze_sep(cpu, 0x20);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02E4));  // player_control_lock
  RVZ_JSL(0x0ED6BB, 0x9EAD);                       // Palette_RevertTranslucencySwap
  RVZ_BLOCK(0x9EB1, RVZ_N(1, X, 0x64, 0x9C, 0x9C, 0x9C, 0xAD, 0x85, 0x64, 0x64, 0x4C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5D));     // player_state
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02D8));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02DA));  // player_pose_2DA
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037B));  // player_invulnerable
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x010C));  // saved_module_index
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_JMP(0x9A37, 0x9EC5);  // OpenSpotlight_Next2
done:
  RVZ_BLOCK(0x9EC8, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9EC8);
}
RVZ_ROUTINE(Module16_04_FadeAndEnd, 0x029E9A, M0X1, M1X1)

// Steps of the warp module without native code: they run in the interpreter.
RVZ_ALIAS(bank_02_9DC2, 0x029DC2)
RVZ_ALIAS(bank_02_9DF5, 0x029DF5)
RVZ_ALIAS(bank_02_9E06, 0x029E06)
RVZ_ALIAS(bank_02_9E0F, 0x029E0F)
RVZ_ALIAS(bank_02_9E15, 0x029E15)
