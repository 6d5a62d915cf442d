// Translated game routines with entries in $02:B000-$02:B7FF: the steps of the
// overworld's mosaic transition and of the fade back in after it, the native
// steps of the mirror warp, the whirlpool and the recovery from drowning, the
// room layout selectors of a dungeon room and the dungeon's inter-room edge
// transitions.
#include "runtime/revoze_toolkit.h"

// $02:B0F3 bank_02_B0F3: loads the palettes of the area in $8A (the first
// argument from $00:FD1C + area, the second from $7E:FD40 + area), then runs on
// into the sprite-graphics step. With 16-bit X the area index is the word
// $8A-$8B and the table reads carry into the next bank.
RVZ_BODY(bank_02_B0F3) {
  RVZ_BLOCK(0xB0F3, RVZ_N(1, X, 0xA6, 0xBF, 0x85, 0xBF, 0x22));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EFD40, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_long(0x00FD1C, cpu->X));
  RVZ_JSL(0x0ED5A8, 0xB0FF);
  RVZ_BLOCK(0xB103, RVZ_N(1, X, 0x80));
  RVZ_JMP(0xB171, 0xB103);  // BRA, at the widths the palette loader returned with
}
RVZ_ROUTINE(bank_02_B0F3, 0x02B0F3, M1X0, M1X1)

// $02:B105 bank_02_B105: outside area $80 and $2A queues the area's ambient
// sound (5 when it has none) and its song when that differs from the one
// playing; then submodule 8 at step 0, or in module $0B module 9 at submodule
// $1F. With 16-bit X the song table is indexed by the word $8A-$8B.
RVZ_BODY(bank_02_B105) {
  RVZ_BLOCK(0xB105, RVZ_N(1, X, 0xAD, 0x8D, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0130));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0133));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, submodule);
  RVZ_BLOCK(0xB111, RVZ_N(1, X, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x2A);
  RVZ_BRANCH(cpu->z, submodule);
  RVZ_BLOCK(0xB115, RVZ_N(1, X, 0xA6, 0xBF, 0x4A, 0x4A, 0x4A, 0x4A, 0xD0));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F5B00, cpu->X));
  for (int i = 0; i < 4; ++i) revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(!cpu->z, ambient);
  RVZ_BLOCK(0xB121, RVZ_N(1, X, 0xA9));
  revoze_lda<1>(cpu, 0x05);
ambient:
  RVZ_BLOCK(0xB123, RVZ_N(1, X, 0x8D, 0xBF, 0x29, 0xCD, 0xF0));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012D));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F5B00, cpu->X));
  revoze_and<1>(cpu, 0x0F);
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x0130));
  RVZ_BRANCH(cpu->z, submodule);
  RVZ_BLOCK(0xB131, RVZ_N(1, X, 0x8D));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));
submodule:
  RVZ_BLOCK(0xB134, RVZ_N(1, X, 0x64, 0xA9, 0x85, 0x64, 0xA5, 0xC9, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x0B);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xB142, RVZ_N(1, X, 0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_lda<1>(cpu, 0x1F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x069A));
done:
  RVZ_BLOCK(0xB14F, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xB14F);
}
RVZ_ROUTINE(bank_02_B105, 0x02B105, M1X0, M1X1)

// $02:B171 OverworldMosaicTransition_LoadSpriteGraphicsAndSetMosaic: loads the
// area's sprite graphics set, sets full brightness and HDMA channel 7, primes
// the palette fade (step = $7E:C00B - 1 as a byte, target 2, $7E:C00B
// cleared) and advances the step. One body: no index register is used.
RVZ_SHARED_BODY(OverworldMosaicTransition_LoadSpriteGraphicsAndSetMosaic) {
  RVZ_BLOCK(0xB171, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00E031, 0xB171);
  RVZ_BLOCK(0xB175, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85, 0xAF, 0x3A, 0x8F, 0xA9, 0x8F, 0xA9, 0x8F,
                          0xE6, 0x60));
  revoze_lda<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x13));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9B));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC00B));
  revoze_dec_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC007));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC00B));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC009));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0xB194);
}
RVZ_SHARED_ROUTINE(OverworldMosaicTransition_LoadSpriteGraphicsAndSetMosaic, 0x02B171, M1X0,
                   M1X1)

// $02:B195 bank_02_B195: one frame of the graphics upload and of the palette
// fade (which advances the step when it completes).
RVZ_BODY(bank_02_B195) {
  RVZ_BLOCK(0xB195, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x00DEFF, 0xB195);
  RVZ_BLOCK(0xB199, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x00E914, 0xB199);
  RVZ_BLOCK(0xB19D, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xB19D);
}
RVZ_ROUTINE(bank_02_B195, 0x02B195, M1X1)

// $02:B19E bank_02_B19E: outside the special areas queues song 2, or 5 on the
// first screen of a world (area AND $3F zero); then submodule 8 at step 0.
// One body: no index register is used.
RVZ_SHARED_BODY(bank_02_B19E) {
  RVZ_BLOCK(0xB19E, RVZ_N(1, 1, 0xA5, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->c, submodule);
  RVZ_BLOCK(0xB1A4, RVZ_N(1, 1, 0xA9, 0x8D, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<1>(cpu, 0x3F);
  RVZ_BRANCH(!cpu->z, submodule);
  RVZ_BLOCK(0xB1AF, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));
submodule:
  RVZ_BLOCK(0xB1B4, RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0x60));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0xB1BA);
}
RVZ_SHARED_ROUTINE(bank_02_B19E, 0x02B19E, M1X0, M1X1)

// $02:B1BB Overworld_Func22: one brightness step up; the call that makes it
// exactly $0F ends the submodule. One body: no index register is used.
RVZ_SHARED_BODY(Overworld_Func22) {
  RVZ_BLOCK(0xB1BB, RVZ_N(1, 1, 0xE6, 0xA5, 0xC9, 0xD0));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x13));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x13));
  revoze_cmp<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xB1C3, RVZ_N(1, 1, 0x64, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
done:
  RVZ_BLOCK(0xB1C7, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xB1C7);
}
RVZ_SHARED_ROUTINE(Overworld_Func22, 0x02B1BB, M1X0, M1X1)

// $02:B217 bank_02_B217: starts the mirror warp. Refused in the special areas
// ($80 and up: the submodule ends at once); otherwise queues music command 8,
// makes the player briefly invulnerable, starts the wave HDMA, flips the world
// byte and moves the area into the other world (low six bits kept), starts
// the white palette filter, loads the destination's graphics bytes and screen
// size and advances the step.
RVZ_BODY(bank_02_B217) {
  RVZ_BLOCK(0xB217, RVZ_N(1, 1, 0xA5, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<1>(cpu, 0x80);
  RVZ_BRANCH(!cpu->c, warp);
  RVZ_BLOCK(0xB21D, RVZ_N(1, 1, 0x64, 0x64, 0x9C, 0x6B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  RVZ_RTL(0xB224);
warp:
  RVZ_BLOCK(0xB225, RVZ_N(1, 1, 0xA9, 0x8D, 0x8D, 0xA9, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0ABF));
  revoze_lda<1>(cpu, 0x90);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  RVZ_JSL(0x00FDEE, 0xB232);  // InitializeMirrorHDMA
  RVZ_BLOCK(0xB236,
            RVZ_N(1, 1, 0xAF, 0x49, 0x8F, 0x9C, 0x9C, 0xA5, 0x29, 0x0F, 0x85, 0x8D, 0x9C, 0x22));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CA));
  revoze_eor<1>(cpu, 0x40);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF3CA));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x04C8));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x04C9));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<1>(cpu, 0x3F);
  revoze_ora<1>(cpu, revoze_ea_long(0x7EF3CA));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x040A));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  RVZ_JSL(0x00EE78, 0xB256);  // PaletteFilter_InitializeWhiteFilter
  RVZ_BLOCK(0xB25A, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAB08, 0xB25A);  // Overworld_LoadGFXAndScreenSize
  RVZ_BLOCK(0xB25D, RVZ_N(1, 1, 0xE6, 0x6B));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTL(0xB25F);
}
RVZ_ROUTINE(bank_02_B217, 0x02B217, M1X1)

// $02:B260 MirrorWarp_FinalizeAndLoadDestination: points HDMA channel 7 at
// register $2126 (parameters $41) and fills its seven 32-word tables with
// $FF00, clears the palette filter counters, reloads the remembered sheets and
// the song list, leaves only channel 7 enabled, queues the destination's song
// and ambient sound (song 4 in the dark world without the bunny guard) and
// ends the submodule. One body: it sets its own accumulator width.
RVZ_SHARED_BODY(MirrorWarp_FinalizeAndLoadDestination) {
  RVZ_BLOCK(0xB260, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA9, 0x8D, 0xA2, 0xA9));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x2641);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4370));
  revoze_ldx<1>(cpu, 0x3E);
  revoze_lda<0>(cpu, 0xFF00);
tables:
  RVZ_BLOCK(0xB26D, RVZ_N(0, 1, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0xCA, 0xCA, 0x10));
  static constexpr uint16_t kTables[] = {0x1B00, 0x1B40, 0x1B80, 0x1BC0, 0x1C00, 0x1C40, 0x1C80};
  for (uint16_t table : kTables) revoze_sta<0>(cpu, revoze_ea_abs(cpu, table, cpu->X));
  revoze_dex<1>(cpu);
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, tables);
  RVZ_BLOCK(0xB286, RVZ_N(0, 1, 0xA9, 0x8F, 0x8F, 0xE2) + RVZ_N(1, 1, 0x22));
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC007));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC009));
  revoze_sep(cpu, 0x20);
  RVZ_JSL(0x00D788, 0xB293);  // ReloadPreviouslyLoadedSheets
  RVZ_BLOCK(0xB297, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x02C463, 0xB297);  // Overworld_SetSongList
  RVZ_BLOCK(0xB29B, RVZ_N(1, 1, 0xA9, 0x85, 0xA6, 0xBF, 0x29, 0x8D, 0xBF, 0x4A, 0x4A, 0x4A, 0x4A,
                          0x8D, 0xE0, 0x90));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9B));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F5B00, cpu->X));
  revoze_and<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F5B00, cpu->X));
  for (int i = 0; i < 4; ++i) revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012D));
  revoze_cpx<1>(cpu, 0x40);
  RVZ_BRANCH(!cpu->c, end);
  RVZ_BLOCK(0xB2B9, RVZ_N(1, 1, 0xAF, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF357));
  RVZ_BRANCH(!cpu->z, end);
  RVZ_BLOCK(0xB2BF, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));
end:
  RVZ_BLOCK(0xB2C4, RVZ_N(1, 1, 0xA5, 0x8D, 0x64, 0x64, 0x9C, 0x9C, 0x6B));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x010C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  RVZ_RTL(0xB2D3);
}
RVZ_SHARED_ROUTINE(MirrorWarp_FinalizeAndLoadDestination, 0x02B260, M0X1, M1X1)

// $02:B334 MirrorWarp_LoadSpritesAndColors: draws the destination screen into
// the tile-map buffer (from the fixed position $0390 for an area whose byte at
// $02:F88D is set, the caller's map position words restored afterwards),
// loads the area's palettes, fixed colour and scroll, whitens colour 0 and
// background rows 2-7 (black colours 0 and $20 in area $5B), reloads the
// sprites, resets the player and, in the light world, spawns the mirror
// portal. With 16-bit X the first area read takes the word $8A-$8B; the screen
// copy returns with 8-bit registers, so the rest runs at 8-bit index width.
RVZ_BODY(MirrorWarp_LoadSpritesAndColors) {
  RVZ_BLOCK(0xB334,
            RVZ_N(1, X, 0xA9, 0x8D, 0xC2) + RVZ_N(0, X, 0xA5, 0x48, 0xA5, 0x48, 0xA5, 0x48, 0xA9,
                                                  0x85, 0x64, 0x64, 0xA6, 0xBF, 0x29, 0xF0));
  revoze_lda<1>(cpu, 0x90);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  revoze_rep(cpu, 0x20);
  static constexpr uint8_t kSaved[] = {0x84, 0x86, 0x88};
  for (uint8_t word : kSaved) {
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, word));
    revoze_pha<0>(cpu);
  }
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xC8));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0xCA));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0xCC));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<0>(cpu, revoze_ea_long(0x02F88D, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, copy);
  RVZ_BLOCK(0xB358, RVZ_N(0, X, 0xA9, 0x85, 0x38, 0xE9, 0x29, 0x0A, 0xEB, 0x85, 0xA5, 0x38, 0xE9,
                          0x29, 0x4A, 0x85));
  revoze_lda<0>(cpu, 0x0390);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0400);
  revoze_and<0>(cpu, 0x0F80);
  revoze_asl_a<0>(cpu);
  revoze_xba(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0010);
  revoze_and<0>(cpu, 0x003E);
  revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x86));
copy:
  RVZ_BLOCK(0xB374, RVZ_N(0, X, 0xE2) + RVZ_N(1, X, 0x20));
  revoze_sep(cpu, 0x20);
  RVZ_JSR(0xFD37, 0xB376);  // bank_02_FD37: returns with 8-bit registers
  RVZ_BLOCK(0xB379, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0x68, 0x85, 0x68, 0x85, 0x68, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0x20));
  revoze_rep(cpu, 0x20);
  static constexpr uint8_t kRestored[] = {0x88, 0x86, 0x84};
  for (uint8_t word : kRestored) {
    revoze_pla<0>(cpu);
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, word));
  }
  revoze_sep(cpu, 0x20);
  RVZ_JSR(0xC692, 0xB386);  // OverworldLoadScreensPaletteSet
  RVZ_BLOCK(0xB389, RVZ_N(1, 1, 0xA6, 0xBF, 0x85, 0xBF, 0x22));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EFD40, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_long(0x00FD1C, cpu->X));
  RVZ_JSL(0x0ED5A8, 0xB395);  // Overworld_LoadPalettes
  RVZ_BLOCK(0xB399, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0ED61D, 0xB399);  // Palette_SpecialOw
  RVZ_BLOCK(0xB39D, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0BFE70, 0xB39D);  // Overworld_SetFixedColAndScroll
  RVZ_BLOCK(0xB3A1, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<1>(cpu, 0x1B);
  RVZ_BRANCH(cpu->z, sub_screen);
  RVZ_BLOCK(0xB3A7, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x5B);
  RVZ_BRANCH(!cpu->z, whiten);
sub_screen:
  RVZ_BLOCK(0xB3AB, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1D));
whiten:
  RVZ_BLOCK(0xB3AF, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA2, 0xA9));
  revoze_rep(cpu, 0x20);
  revoze_ldx<1>(cpu, 0x00);
  revoze_lda<0>(cpu, 0x7FFF);
rows:
  RVZ_BLOCK(0xB3B6, RVZ_N(0, 1, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0xE8, 0xE8, 0xE0, 0xD0));
  static constexpr uint32_t kRows[] = {0x7EC540, 0x7EC560, 0x7EC580, 0x7EC5A0, 0x7EC5C0, 0x7EC5E0};
  for (uint32_t row : kRows) revoze_sta<0>(cpu, revoze_ea_long(row, cpu->X));
  revoze_inx<1>(cpu);
  revoze_inx<1>(cpu);
  revoze_cpx<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, rows);
  RVZ_BLOCK(0xB3D4, RVZ_N(0, 1, 0x8F, 0xA5, 0xC9, 0xD0));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC500));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<0>(cpu, 0x005B);
  RVZ_BRANCH(!cpu->z, sprites);
  RVZ_BLOCK(0xB3DF, RVZ_N(0, 1, 0xA9, 0x8F, 0x8F));
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC500));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC540));
sprites:
  RVZ_BLOCK(0xB3EA, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0x22));
  revoze_sep(cpu, 0x20);
  RVZ_JSL(0x09C44E, 0xB3EC);  // Sprite_ResetAll
  RVZ_BLOCK(0xB3F0, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x09C499, 0xB3F0);  // Sprite_ReloadAll_Overworld
  RVZ_BLOCK(0xB3F4, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07B107, 0xB3F4);  // Ruza_ItemReset_FromOverworldThings
  RVZ_BLOCK(0xB3F8, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8B0C, 0xB3F8);  // Dungeon_ResetTorchBackgroundAndPlayerInner
  RVZ_BLOCK(0xB3FB, RVZ_N(1, 1, 0xA9, 0x85, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, 0x14);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xB405, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x09AF89, 0xB405);  // Sprite_InitializeMirrorPortal
done:
  RVZ_BLOCK(0xB409, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xB409);
}
RVZ_ROUTINE(MirrorWarp_LoadSpritesAndColors, 0x02B334, M1X0, M1X1)

int Overworld_WeathervaneExplosion_M0X0(CpuState *cpu);
int Overworld_WeathervaneExplosion_M0X1(CpuState *cpu);
int Overworld_WeathervaneExplosion_M1X0(CpuState *cpu);
int Overworld_WeathervaneExplosion_M1X1(CpuState *cpu);

// $02:B40A Overworld_Func2B: one frame of the sword-pedestal flash (which ends
// the submodule itself), then on into the RTS at $02:B40E at the widths the
// flash returned with.
RVZ_SHARED_BODY(Overworld_Func2B) {
  RVZ_BLOCK(0xB40A, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0EF400, 0xB40A);
  static constexpr RevozeFunc kRunOn[4] = {
      Overworld_WeathervaneExplosion_M0X0, Overworld_WeathervaneExplosion_M0X1,
      Overworld_WeathervaneExplosion_M1X0, Overworld_WeathervaneExplosion_M1X1};
  return revoze_tail_variant(cpu, f, kRunOn[revoze_variant_index(cpu)]);
}
RVZ_SHARED_ROUTINE(Overworld_Func2B, 0x02B40A, M0X1, M1X1)

// $02:B40E Overworld_WeathervaneExplosion: the return alone.
RVZ_SHARED_BODY(Overworld_WeathervaneExplosion) {
  RVZ_BLOCK(0xB40E, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xB40E);
}
RVZ_SHARED_ROUTINE(Overworld_WeathervaneExplosion, 0x02B40E, M0X0, M0X1, M1X0, M1X1)

// $02:B432 bank_02_B432: first step of the whirlpool: queues sounds $34 and 5,
// clears interface_state and the palette filter counter bytes $7E:C007 and
// $7E:C008, and advances the step. One body: no index register is used.
RVZ_SHARED_BODY(bank_02_B432) {
  RVZ_BLOCK(0xB432, RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x8D, 0x9C, 0xA9, 0x8F, 0x8F, 0xE6, 0x60));
  revoze_lda<1>(cpu, 0x34);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012D));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC007));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC008));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0xB44B);
}
RVZ_SHARED_ROUTINE(bank_02_B432, 0x02B432, M1X0, M1X1)

// $02:B44C bank_02_B44C: one call of the whirlpool's blue filter (which
// advances the step when it completes).
RVZ_SHARED_BODY(bank_02_B44C) {
  RVZ_BLOCK(0xB44C, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00EF97, 0xB44C);  // PaletteFilter_WhirlpoolBlue
  RVZ_BLOCK(0xB450, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xB450);
}
RVZ_SHARED_ROUTINE(bank_02_B44C, 0x02B44C, M0X0, M0X1, M1X0, M1X1)

// $02:B451 bank_02_B451: one call of the filter that isolates the blue.
RVZ_SHARED_BODY(bank_02_B451) {
  RVZ_BLOCK(0xB451, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00F00C, 0xB451);  // PaletteFilter_IsolateWhirlpoolBlue
  RVZ_BLOCK(0xB455, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xB455);
}
RVZ_SHARED_ROUTINE(bank_02_B451, 0x02B451, M0X0, M0X1, M1X0, M1X1)

// $02:B456 bank_02_B456: queues the next graphics slice for the NMI and runs
// one step of the blue restore.
RVZ_BODY(bank_02_B456) {
  RVZ_BLOCK(0xB456, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x00DEFF, 0xB456);  // Graphics_IncrementalVRAMUpload
  RVZ_BLOCK(0xB45A, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x00F04A, 0xB45A);  // PaletteFilter_WhirlpoolRestoreBlue
  RVZ_BLOCK(0xB45E, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xB45E);
}
RVZ_ROUTINE(bank_02_B456, 0x02B456, M1X1)

// $02:B45F bank_02_B45F: the red and green restore at double speed: a second
// filter call unless the first one completed (and so set the counter back to
// 0). The filter returns with an 8-bit accumulator.
RVZ_SHARED_BODY(bank_02_B45F) {
  RVZ_BLOCK(0xB45F, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00F0C7, 0xB45F);  // PaletteFilter_WhirlpoolRestoreRedGreen
  RVZ_BLOCK(0xB463, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC007));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xB469, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00F0C7, 0xB469);
done:
  RVZ_BLOCK(0xB46D, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xB46D);
}
RVZ_SHARED_ROUTINE(bank_02_B45F, 0x02B45F, M0X0, M0X1, M1X0, M1X1)

namespace {

// $02:B4A9, the tail of the whirlpool's transition-graphics steps: takes back
// the submodule increment of the graphics routine and advances the step.
int whirlpool_keep_submodule(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xB4A9, RVZ_N(1, 1, 0xC6, 0xE6, 0x60));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0xB4AD);
}

// $02:B4E9, the common tail of the whirlpool's upload steps: raises
// skip_upload_flag and advances the step.
int whirlpool_advance_step(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xB4E9, RVZ_N(1, 1, 0xEE, 0xE6, 0x60));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0xB4EE);
}

}  // namespace

// $02:B48A bank_02_B48A: selects NMI upload $0D, then the common tail.
RVZ_SHARED_BODY(bank_02_B48A) {
  RVZ_BLOCK(0xB48A, RVZ_N(1, 1, 0xA9, 0x85, 0x80));
  revoze_lda<1>(cpu, 0x0D);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x17));
  return whirlpool_advance_step(cpu, f);  // BRA $B4E9
}
RVZ_SHARED_ROUTINE(bank_02_B48A, 0x02B48A, M1X0, M1X1)

// $02:B49A bank_02_B49A: loads the transition's auxiliary graphics; the
// submodule stays at the whirlpool.
RVZ_SHARED_BODY(bank_02_B49A) {
  RVZ_BLOCK(0xB49A, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAB88, 0xB49A);  // Module09_LoadAuxGFX
  RVZ_BLOCK(0xB49D, RVZ_N(1, 1, 0x80));
  return whirlpool_keep_submodule(cpu, f);  // BRA $B4A9
}
RVZ_SHARED_ROUTINE(bank_02_B49A, 0x02B49A, M1X0, M1X1)

// $02:B49F bank_02_B49F: finishes the transition graphics at full brightness;
// the submodule stays at the whirlpool.
RVZ_SHARED_BODY(bank_02_B49F) {
  RVZ_BLOCK(0xB49F, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xABBC, 0xB49F);  // Overworld_FinishTransGfx
  RVZ_BLOCK(0xB4A2, RVZ_N(1, 1, 0xA9, 0x85, 0xEE));
  revoze_lda<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x13));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  return whirlpool_keep_submodule(cpu, f);
}
RVZ_SHARED_ROUTINE(bank_02_B49F, 0x02B49F, M1X0, M1X1)

// $02:B4AE bank_02_B4AE: reloads the palettes and sprite graphics of the
// current area at full brightness. The first store clears $0AA9 (with 16-bit
// A also $0AAA); the sprite palette loader returns with 8-bit registers.
RVZ_BODY(bank_02_B4AE) {
  RVZ_BLOCK(0xB4AE, RVZ_N(M, X, 0x9C, 0x22));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0AA9));
  RVZ_JSL(0x1BEC9E, 0xB4B1);  // Palette_Load_SpriteMain
  RVZ_BLOCK(0xB4B5, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BED6E, 0xB4B5);  // Palette_Load_SpriteEnvironment
  RVZ_BLOCK(0xB4B9, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BEC77, 0xB4B9);  // Palette_Load_Sp0L
  RVZ_BLOCK(0xB4BD, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BEE52, 0xB4BD);  // Palette_Load_HUD
  RVZ_BLOCK(0xB4C1, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BEEC7, 0xB4C1);  // Palette_Load_OWBGMain
  RVZ_BLOCK(0xB4C5, RVZ_N(1, 1, 0xA6, 0xBF, 0x85, 0xBF, 0x22));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EFD40, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_long(0x00FD1C, cpu->X));
  RVZ_JSL(0x0ED5A8, 0xB4D1);  // Overworld_LoadPalettes
  RVZ_BLOCK(0xB4D5, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0ED618, 0xB4D5);  // Palette_SetOwBgColor
  RVZ_BLOCK(0xB4D9, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0BFE70, 0xB4D9);  // Overworld_SetFixedColAndScroll
  RVZ_BLOCK(0xB4DD, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00E031, 0xB4DD);  // LoadNewSpriteGFXSet
  RVZ_BLOCK(0xB4E1, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9E));
  revoze_lda<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x13));
  return whirlpool_advance_step(cpu, f);
}
RVZ_ROUTINE(bank_02_B4AE, 0x02B4AE, M0X1, M1X1)

// $02:B4EF bank_02_B4EF: last step of the whirlpool: reloads the remembered
// sheets, leaves HDMA channel 7 on, queues the area's ambient sound and song
// 2 (9 when the world byte is set) and ends the submodule. One body with an
// 8-bit index: the instruction bytes are laid out for it (the 16-bit index
// entry runs the same work).
RVZ_SHARED_BODY(bank_02_B4EF) {
  RVZ_BLOCK(0xB4EF, RVZ_N(1, 1, 0xA9, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x90);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  RVZ_JSL(0x00D788, 0xB4F4);  // ReloadPreviouslyLoadedSheets
  RVZ_BLOCK(0xB4F8,
            RVZ_N(1, 1, 0xA9, 0x85, 0xA6, 0xBF, 0x4A, 0x4A, 0x4A, 0x4A, 0x8D, 0xA2, 0xAF, 0xF0));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9B));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F5B00, cpu->X));
  for (int i = 0; i < 4; ++i) revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012D));
  revoze_ldx<1>(cpu, 0x02);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CA));
  RVZ_BRANCH(cpu->z, music);
  RVZ_BLOCK(0xB511, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x09);
music:
  RVZ_BLOCK(0xB513, RVZ_N(1, 1, 0x8E, 0x64, 0x64, 0x9C, 0x9C, 0x60));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x012C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  RVZ_RTS(0xB520);
}
RVZ_SHARED_ROUTINE(bank_02_B4EF, 0x02B4EF, M1X0, M1X1)

// $02:B521 Overworld_Func2F: writes map16 tile $0212 at $0720 of the area and
// queues its redraw, then ends the submodule; the tile routine returns with
// 8-bit registers, so the store clears $11 alone.
RVZ_SHARED_BODY(Overworld_Func2F) {
  RVZ_BLOCK(0xB521, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BCA9F, 0xB521);
  RVZ_BLOCK(0xB525, RVZ_N(1, 1, 0x64, 0x60));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_RTS(0xB527);
}
RVZ_SHARED_ROUTINE(Overworld_Func2F, 0x02B521, M0X0, M0X1, M1X0, M1X1)

// $02:B532 Module09_2A_00_ScrollToLand: walks the player back towards the
// position saved at $7E:C184 (Y) and $7E:C186 (X), at most 2 pixels per axis
// (unsigned comparisons), with the movement of the frame in $00/$02 and in
// the deltas $30/$31; on the frame both coordinates arrive the step advances
// (a 16-bit increment) and the input lock timer is cleared. The camera follows
// every frame and a map edge it exposes is drawn. One body: it sets its own
// accumulator width.
RVZ_SHARED_BODY(Module09_2A_00_ScrollToLand) {
  RVZ_BLOCK(0xB532, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0x64, 0x64, 0xA5, 0xCF, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_cmp<0>(cpu, revoze_ea_long(0x7EC186));
  RVZ_BRANCH(cpu->z, x_done);
  RVZ_BLOCK(0xB540, RVZ_N(0, 1, 0x90));
  RVZ_BRANCH(!cpu->c, x_up);
  RVZ_BLOCK(0xB542, RVZ_N(0, 1, 0xC6, 0x3A, 0xCF, 0xF0));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_dec_a<0>(cpu);
  revoze_cmp<0>(cpu, revoze_ea_long(0x7EC186));
  RVZ_BRANCH(cpu->z, x_done);
  RVZ_BLOCK(0xB54B, RVZ_N(0, 1, 0xC6, 0x3A, 0x80));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_dec_a<0>(cpu);
  goto x_done;  // BRA
x_up:
  RVZ_BLOCK(0xB550, RVZ_N(0, 1, 0xE6, 0x1A, 0xCF, 0xF0));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_inc_a<0>(cpu);
  revoze_cmp<0>(cpu, revoze_ea_long(0x7EC186));
  RVZ_BRANCH(cpu->z, x_done);
  RVZ_BLOCK(0xB559, RVZ_N(0, 1, 0xE6, 0x1A));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_inc_a<0>(cpu);
x_done:
  RVZ_BLOCK(0xB55C, RVZ_N(0, 1, 0x85, 0xA5, 0xCF, 0xF0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_cmp<0>(cpu, revoze_ea_long(0x7EC184));
  RVZ_BRANCH(cpu->z, y_done);
  RVZ_BLOCK(0xB566, RVZ_N(0, 1, 0x90));
  RVZ_BRANCH(!cpu->c, y_up);
  RVZ_BLOCK(0xB568, RVZ_N(0, 1, 0xC6, 0x3A, 0xCF, 0xF0));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_dec_a<0>(cpu);
  revoze_cmp<0>(cpu, revoze_ea_long(0x7EC184));
  RVZ_BRANCH(cpu->z, y_done);
  RVZ_BLOCK(0xB571, RVZ_N(0, 1, 0xC6, 0x3A, 0x80));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_dec_a<0>(cpu);
  goto y_done;  // BRA
y_up:
  RVZ_BLOCK(0xB576, RVZ_N(0, 1, 0xE6, 0x1A, 0xCF, 0xF0));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_inc_a<0>(cpu);
  revoze_cmp<0>(cpu, revoze_ea_long(0x7EC184));
  RVZ_BRANCH(cpu->z, y_done);
  RVZ_BLOCK(0xB57F, RVZ_N(0, 1, 0xE6, 0x1A));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_inc_a<0>(cpu);
y_done:
  RVZ_BLOCK(0xB582, RVZ_N(0, 1, 0x85, 0xCF, 0xD0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_cmp<0>(cpu, revoze_ea_long(0x7EC184));
  RVZ_BRANCH(!cpu->z, camera);
  RVZ_BLOCK(0xB58A, RVZ_N(0, 1, 0xA5, 0xCF, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_cmp<0>(cpu, revoze_ea_long(0x7EC186));
  RVZ_BRANCH(!cpu->z, camera);
  RVZ_BLOCK(0xB592, RVZ_N(0, 1, 0xE6, 0x64));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x46));
camera:
  RVZ_BLOCK(0xB596, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0xA5, 0x85, 0xA5, 0x85, 0x20));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_JSR(0xBB90, 0xB5A0);  // Overworld_OperateCameraScroll
  RVZ_BLOCK(0xB5A3, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xB5A8, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF273, 0xB5A8);  // OverworldHandleMapScroll
done:
  RVZ_BLOCK(0xB5AB, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xB5AB);
}
RVZ_SHARED_ROUTINE(Module09_2A_00_ScrollToLand, 0x02B532, M0X1, M1X1)

// ---------------------------------------------------------------------------
// Room layout selectors. The layout byte of the quadrant ($02:B5AC + $A8) has
// two bits per axis; the half-room value of the axis picks which one is
// tested. A set bit leaves the axis's selector 0, a clear bit (or the axis's
// force flag) makes it 2.

namespace {
struct LayoutSelector {
  uint8_t selector;   // $A6 or $A7
  uint8_t half;       // $A9 or $AA
  uint8_t low, high;  // masks for a half-room value of 0 and non-zero
  uint16_t force;     // $0452 or $0453
};
constexpr LayoutSelector kHorizontalSelector{0xA6, 0xA9, 0x01, 0x02, 0x0452};
constexpr LayoutSelector kVerticalSelector{0xA7, 0xAA, 0x04, 0x08, 0x0453};

// The first block's instructions: STZ sel; LDY #low; LDA half; BEQ.
constexpr uint32_t kSelectorHeadCycles = RVZ_N(1, 1, 0x64, 0xA0, 0xA5, 0xF0);

// STZ sel; LDY #low; LDA half; BEQ +; LDY #high; +: STY $00; LDA force;
// BNE set; LDX $A8; LDA $B5AC,X; AND $00; BNE done; set: LDA #$02; STA sel.
// The code starts at `stz` (the data bank is $02); the caller has charged its
// first block up to the BEQ. True with *ret set when the routine must return.
bool layout_selector(CpuState *cpu, uint16_t stz, const LayoutSelector &s, int *ret) {
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, s.selector));
  revoze_ldy<1>(cpu, s.low);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, s.half));
  if (cpu->z) {
    revoze_branch_taken(cpu);
  } else {
    if (revoze_block(cpu, uint16_t(stz + 8), RVZ_N(1, 1, 0xA0), ret)) return true;
    revoze_ldy<1>(cpu, s.high);
  }
  if (revoze_block(cpu, uint16_t(stz + 10), RVZ_N(1, 1, 0x84, 0xAD, 0xD0), ret)) return true;
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, s.force));
  if (!cpu->z) {
    revoze_branch_taken(cpu);
  } else {
    if (revoze_block(cpu, uint16_t(stz + 17), RVZ_N(1, 1, 0xA6, 0xBD, 0x25, 0xD0), ret))
      return true;
    revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0xA8));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xB5AC, cpu->X));
    revoze_and<1>(cpu, revoze_ea_dp(cpu, 0x00));
    if (!cpu->z) {
      revoze_branch_taken(cpu);
      return false;
    }
  }
  if (revoze_block(cpu, uint16_t(stz + 26), RVZ_N(1, 1, 0xA9, 0x85), ret)) return true;
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, s.selector));
  return false;
}
}  // namespace

// $02:B5DC: the quadrant index ($A8) and both selectors for the room's layout;
// a non-zero override ($FC, $FD) replaces its selector. Sets its own widths
// and returns with 8-bit registers and the caller's data bank.
RVZ_SHARED_BODY(Dungeon_AdjustForRoomLayout) {
  int ret = 0;
  RVZ_BLOCK(0xB5DC, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xE2, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_sep(cpu, 0x30);
  RVZ_JSR(0xBA27, 0xB5E1);
  RVZ_BLOCK(0xB5E4, kSelectorHeadCycles);
  if (layout_selector(cpu, 0xB5E4, kHorizontalSelector, &ret)) return ret;
  RVZ_BLOCK(0xB602, kSelectorHeadCycles);
  if (layout_selector(cpu, 0xB602, kVerticalSelector, &ret)) return ret;
  RVZ_BLOCK(0xB620, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xFC));
  RVZ_BRANCH(cpu->z, vertical_override);
  RVZ_BLOCK(0xB624, RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA6));
vertical_override:
  RVZ_BLOCK(0xB626, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xFD));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xB62A, RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA7));
done:
  RVZ_BLOCK(0xB62C, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xB62D);
}
RVZ_SHARED_ROUTINE(Dungeon_AdjustForRoomLayout, 0x02B5DC, M0X0, M0X1, M1X0, M1X1)

// ---------------------------------------------------------------------------
// Inter-room edge transitions of a dungeon. Crossing the edge of a half room
// flips the half-room value of the axis, shifts the camera bounds, saves the
// room, loads the camera tables and raises the submodule by 1; when the move
// leaves the room it raises it once more, sets the new room (a step on the
// grid, or a teleport door's destination), applies the layer and dungeon
// toggles of $EF, and then the other axis's layout selector is recomputed.
// The start routines run with data bank $02 and 8-bit registers.

namespace {
// $EF: bit 0 flips the player's floor layer (also into $0476), bit 1 bit 1
// of the dungeon number. The caller has charged the first block, which holds
// INC $11; LDA $EF; AND #$01; BEQ (at `inc`).
constexpr uint32_t kRoomChangeHeadCycles = RVZ_N(1, 1, 0xE6, 0xA5, 0x29, 0xF0);
bool room_change_toggles(CpuState *cpu, uint16_t inc, int *ret) {
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEF));
  revoze_and<1>(cpu, 0x01);
  if (cpu->z) {
    revoze_branch_taken(cpu);
  } else {
    if (revoze_block(cpu, uint16_t(inc + 8), RVZ_N(1, 1, 0xA5, 0x49, 0x85, 0x8D), ret)) return true;
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
    revoze_eor<1>(cpu, 0x01);
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0476));
  }
  if (revoze_block(cpu, uint16_t(inc + 17), RVZ_N(1, 1, 0xA5, 0x29, 0xF0), ret)) return true;
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEF));
  revoze_and<1>(cpu, 0x02);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    return false;
  }
  if (revoze_block(cpu, uint16_t(inc + 23), RVZ_N(1, 1, 0xAD, 0x49, 0x8D), ret)) return true;
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x040C));
  revoze_eor<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x040C));
  return false;
}
}  // namespace

template <int M, int X>
int Dungeon_StartInterRoomTrans_Right_body(CpuState *cpu, RevozeFrame &f);
template <int M, int X>
int bank_02_B6D9_body(CpuState *cpu, RevozeFrame &f);
template <int M, int X>
int bank_02_B77A_body(CpuState *cpu, RevozeFrame &f);
template <int M, int X>
int Dung_HandleExitToOverworld_body(CpuState *cpu, RevozeFrame &f);

namespace {
// The rightward ($02:B63A) and leftward ($02:B6D9) starts: one layout, the
// leftward one $9F bytes further on up to its camera argument (two bytes
// longer: $A9 EOR #$01) and $A1 after it.
template <bool kLeft>
int horizontal_edge_start(CpuState *cpu, RevozeFrame &f) {
  int ret = 0;
  constexpr auto at = [](uint16_t right) { return uint16_t(right + (kLeft ? 0x9F : 0)); };
  constexpr auto after = [](uint16_t right) { return uint16_t(right + (kLeft ? 0xA1 : 0)); };
  RVZ_BLOCK(at(0xB63A), RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA5, 0x49, 0x85, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA9));
  revoze_eor<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA9));
  RVZ_JSR(0xBA27, at(0xB643));
  RVZ_BLOCK(at(0xB646), RVZ_N(1, 1, 0xA2, 0x20));
  revoze_ldx<1>(cpu, 0x08);
  RVZ_JSR(kLeft ? 0xB99A : 0xB968, at(0xB648));
  RVZ_BLOCK(at(0xB64B), RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB947, at(0xB64B));
  // The camera table: 1 within the room, 0 at a room change.
  if constexpr (kLeft) {
    RVZ_BLOCK(at(0xB64E), RVZ_N(1, 1, 0xA5, 0x49, 0x20));
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA9));
    revoze_eor<1>(cpu, 0x01);
  } else {
    RVZ_BLOCK(at(0xB64E), RVZ_N(1, 1, 0xA5, 0x20));
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA9));
  }
  RVZ_JSR(0xBDC8, after(0xB650));
  RVZ_BLOCK(after(0xB653), RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, kLeft ? 0x03 : 0x02);
  RVZ_JSR(0xB9DC, after(0xB655));
  RVZ_BLOCK(after(0xB658), RVZ_N(1, 1, 0xE6, 0xA5, kLeft ? 0xF0 : 0xD0));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA9));
  RVZ_BRANCH(kLeft ? cpu->z : !cpu->z, same_room);
  RVZ_BLOCK(after(0xB65E), RVZ_N(1, 1, 0xA2, 0x20));
  revoze_ldx<1>(cpu, 0x08);
  RVZ_JSR(kLeft ? 0xB9B3 : 0xB981, after(0xB660));
  RVZ_BLOCK(after(0xB663), RVZ_N(1, 1, 0xA5, 0x85, 0xAD, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA2));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0114));
  revoze_and<1>(cpu, 0xCF);
  revoze_cmp<1>(cpu, 0x89);
  RVZ_BRANCH(!cpu->z, grid_step);
  // A teleport door: its destination is the new room, and the reference room
  // of the adjustment lies one step back towards where the player came from.
  RVZ_BLOCK(after(0xB670), RVZ_N(1, 1, 0xAF, 0x85, 0x3A, 0xA0, 0x20));
  revoze_lda<1>(cpu, revoze_ea_long(kLeft ? 0x7EC003 : 0x7EC004));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  if (kLeft)
    revoze_inc_a<1>(cpu);
  else
    revoze_dec_a<1>(cpu);
  revoze_ldy<1>(cpu, kLeft ? 0xFF : 0x01);
  RVZ_JSR(0xA37C, after(0xB679));
  RVZ_BLOCK(after(0xB67C), RVZ_N(1, 1, 0x80));
  goto room_changed;
grid_step:
  RVZ_BLOCK(after(0xB67E), RVZ_N(1, 1, 0xAD, 0xC5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x048E));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  RVZ_BRANCH(cpu->z, step);
  RVZ_BLOCK(after(0xB685), RVZ_N(1, 1, 0x85, 0x20));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA2));
  RVZ_JSR(0xA2F0, after(0xB687));
step:
  RVZ_BLOCK(after(0xB68A), RVZ_N(1, 1, kLeft ? 0xC6 : 0xE6));
  if (kLeft)
    revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  else
    revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xA0));
room_changed:
  RVZ_BLOCK(after(0xB68C), kRoomChangeHeadCycles);
  if (room_change_toggles(cpu, after(0xB68C), &ret)) return ret;
same_room:
  RVZ_BLOCK(after(0xB6AB), RVZ_N(1, 1, 0x64) + kSelectorHeadCycles);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xEF));
  if (layout_selector(cpu, after(0xB6AD), kVerticalSelector, &ret)) return ret;
  RVZ_BLOCK(after(0xB6CB), RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(after(0xB6CC));
}

// REP #$20; LDA pos; CLC/SEC; ADC/SBC #step; STA pos; SEP #$20 at `entry`.
template <int X>
bool move_player(CpuState *cpu, uint16_t entry, uint8_t pos, int16_t step, int *ret) {
  if (revoze_block(cpu, entry, RVZ_N(1, X, 0xC2) + RVZ_N(0, X, 0xA5, 0x18, 0x69, 0x85, 0xE2), ret))
    return true;
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, pos));
  if (step > 0) {
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, uint16_t(step));
  } else {
    revoze_set_c(cpu, true);
    revoze_sbc<0>(cpu, uint16_t(-step));
  }
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, pos));
  revoze_sep(cpu, 0x20);
  return false;
}
}  // namespace

// $02:B62E: the player 8 pixels right, then the rightward start. With 16-bit
// index registers the start has no native code: the interpreter runs it.
RVZ_BODY(HandleEdgeTransitionMovementEast_RightBy8) {
  int ret = 0;
  if (move_player<X>(cpu, 0xB62E, 0x22, 8, &ret)) return ret;
  if constexpr (X == 1) return Dungeon_StartInterRoomTrans_Right_body<1, 1>(cpu, f);
  return revoze_run_on(cpu, f, 0x02B63A);
}
RVZ_VARIANT_BODY(HandleEdgeTransitionMovementEast_RightBy8, 0xB62E, M0X0,
                 (HandleEdgeTransitionMovementEast_RightBy8_body<1, 0>))
RVZ_VARIANT_BODY(HandleEdgeTransitionMovementEast_RightBy8, 0xB62E, M0X1,
                 (HandleEdgeTransitionMovementEast_RightBy8_body<1, 1>))
RVZ_VARIANT_BODY(HandleEdgeTransitionMovementEast_RightBy8, 0xB62E, M1X0,
                 (HandleEdgeTransitionMovementEast_RightBy8_body<1, 0>))
RVZ_VARIANT_BODY(HandleEdgeTransitionMovementEast_RightBy8, 0xB62E, M1X1,
                 (HandleEdgeTransitionMovementEast_RightBy8_body<1, 1>))
RVZ_DISPATCHER(HandleEdgeTransitionMovementEast_RightBy8, 0x02B62E, M0X0, M0X1, M1X0, M1X1)

// $02:B63A: the rightward transition: the room to the right, or the right
// teleport destination ($7E:C004).
RVZ_BODY(Dungeon_StartInterRoomTrans_Right) {
  return horizontal_edge_start<false>(cpu, f);
}
RVZ_ROUTINE(Dungeon_StartInterRoomTrans_Right, 0x02B63A, M1X1)

// $02:B6CD: the player 8 pixels left, then the leftward start.
RVZ_BODY(bank_02_B6CD) {
  int ret = 0;
  if (move_player<1>(cpu, 0xB6CD, 0x22, -8, &ret)) return ret;
  return bank_02_B6D9_body<1, 1>(cpu, f);
}
RVZ_ROUTINE(bank_02_B6CD, 0x02B6CD, M1X1)

// $02:B6D9: the leftward transition: the room to the left, or the left
// teleport destination ($7E:C003).
RVZ_BODY(bank_02_B6D9) {
  return horizontal_edge_start<true>(cpu, f);
}
RVZ_ROUTINE(bank_02_B6D9, 0x02B6D9, M1X1)

// $02:B76E: the player 16 pixels down, then the downward start.
RVZ_BODY(HandleEdgeTransitionMovementSouth_DownBy16) {
  int ret = 0;
  if (move_player<1>(cpu, 0xB76E, 0x20, 16, &ret)) return ret;
  return bank_02_B77A_body<1, 1>(cpu, f);
}
RVZ_VARIANT_BODY(HandleEdgeTransitionMovementSouth_DownBy16, 0xB76E, M0X1,
                 (HandleEdgeTransitionMovementSouth_DownBy16_body<1, 1>))
RVZ_VARIANT_BODY(HandleEdgeTransitionMovementSouth_DownBy16, 0xB76E, M1X1,
                 (HandleEdgeTransitionMovementSouth_DownBy16_body<1, 1>))
RVZ_DISPATCHER(HandleEdgeTransitionMovementSouth_DownBy16, 0x02B76E, M0X1, M1X1)

// $02:B77A: the downward transition: the room below, or the exit to the
// overworld when the player stands on an exit tile ($8E) at the room change.
RVZ_BODY(bank_02_B77A) {
  int ret = 0;
  RVZ_BLOCK(0xB77A, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA5, 0x49, 0x85, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xAA));
  revoze_eor<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xAA));
  RVZ_JSR(0xBA27, 0xB783);
  RVZ_BLOCK(0xB786, RVZ_N(1, 1, 0xA2, 0x20));
  revoze_ldx<1>(cpu, 0x00);
  RVZ_JSR(0xB968, 0xB788);
  RVZ_BLOCK(0xB78B, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB947, 0xB78B);
  RVZ_BLOCK(0xB78E, RVZ_N(1, 1, 0xA5, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xAA));
  RVZ_JSR(0xBDE2, 0xB790);
  RVZ_BLOCK(0xB793, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSR(0xB9DC, 0xB795);
  RVZ_BLOCK(0xB798, RVZ_N(1, 1, 0xE6, 0xA5, 0xD0));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xAA));
  RVZ_BRANCH(!cpu->z, same_room);
  RVZ_BLOCK(0xB79E, RVZ_N(1, 1, 0xA2, 0x20));
  revoze_ldx<1>(cpu, 0x00);
  RVZ_JSR(0xB981, 0xB7A0);
  RVZ_BLOCK(0xB7A3, RVZ_N(1, 1, 0xA5, 0x85, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA2));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0114));
  revoze_cmp<1>(cpu, 0x8E);
  RVZ_BRANCH(!cpu->z, grid_step);
  return Dung_HandleExitToOverworld_body<1, 1>(cpu, f);
grid_step:
  RVZ_BLOCK(0xB7C8, RVZ_N(1, 1, 0xAD, 0xC5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x048E));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  RVZ_BRANCH(cpu->z, step);
  RVZ_BLOCK(0xB7CF, RVZ_N(1, 1, 0x85, 0x20));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA2));
  RVZ_JSR(0xA2F0, 0xB7D1);
step:
  RVZ_BLOCK(0xB7D4, RVZ_N(1, 1, 0xA5, 0x18, 0x69, 0x85) + kRoomChangeHeadCycles);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  if (room_change_toggles(cpu, 0xB7DB, &ret)) return ret;
same_room:
  RVZ_BLOCK(0xB7FA, RVZ_N(1, 1, 0x64) + kSelectorHeadCycles);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xEF));
  if (layout_selector(cpu, 0xB7FC, kHorizontalSelector, &ret)) return ret;
  RVZ_BLOCK(0xB81A, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xB81B);
}
RVZ_ROUTINE(bank_02_B77A, 0x02B77A, M1X1)

// $02:B7AE: leaving the dungeon through an exit: the keys and the room's
// quadrants saved, then module $0F (spotlight close) with $08 to return to.
// It pulls the data bank its transition pushed and returns for it.
RVZ_BODY(Dung_HandleExitToOverworld) {
  RVZ_BLOCK(0xB7AE, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x02A1C7, 0xB7AE);
  RVZ_BLOCK(0xB7B2, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x02B8E5, 0xB7B2);
  RVZ_BLOCK(0xB7B6, RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x85, 0x64, 0x64, 0x20));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x010C));
  revoze_lda<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_JSR(0x8B0C, 0xB7C3);
  RVZ_BLOCK(0xB7C6, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xB7C7);
}
RVZ_ROUTINE(Dung_HandleExitToOverworld, 0x02B7AE, M1X1)

RVZ_ALIAS(Module09_FadeBackInFromMosaic, 0x02B0D2)
RVZ_ALIAS(Overworld_Func1C, 0x02B150)
RVZ_ALIAS(Overworld_Func18, 0x02B1C8)
RVZ_ALIAS(Overworld_Func19, 0x02B1DF)
RVZ_ALIAS(Module09_MirrorWarp, 0x02B1FA)
RVZ_ALIAS(Overworld_DrawScreenAtCurrentMirrorPosition, 0x02B2E6)
RVZ_ALIAS(bank_02_B46E, 0x02B46E)
RVZ_ALIAS(bank_02_B490, 0x02B490)
RVZ_ALIAS(Module09_2A_RecoverFromDrowning, 0x02B528)
