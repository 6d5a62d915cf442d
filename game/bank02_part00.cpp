// Translated game routines with entries in $02:8000-$02:87FF: the intro's
// screen set-up, the save-slot check and repair, the load-file module, the
// pre-overworld loader with its two long-call entries for other banks, the
// ambient sound of the pre-dungeon load, the overworld song reload, the
// player's return from bunny form and the credits scene loaders.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

// ---------------------------------------------------------------------------
// $02:8000 Intro_SetupScreen: screen off, the intro's background and sprite
// registers, one half sprite-graphics slot, a pending overworld-song reload, 17
// VRAM words cleared from $27F0, 17 palette entries white, two pointer words.
RVZ_BODY(Intro_SetupScreen) {
  RVZ_BLOCK(0x8000, RVZ_N(1, 1, 0xA9, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  RVZ_JSL(0x00893D, 0x8005);  // EnableForceBlank
  RVZ_BLOCK(0x8009, RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0x20));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  RVZ_JSR(0xC500, 0x800F);  // Intro_InitializeBackgroundSettings
  RVZ_BLOCK(0x8012, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x8D, 0xA9, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x99));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2101));
  revoze_lda<1>(cpu, 0x14);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AAA));
  RVZ_JSL(0x00E3FA, 0x8020);  // Graphics_LoadChrHalfSlot
  RVZ_BLOCK(0x8024, RVZ_N(1, 1, 0x9C, 0x20));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0AAA));
  RVZ_JSR(0x854C, 0x8027);  // LoadOWMusicIfNeeded
  RVZ_BLOCK(0x802A, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA2, 0x8E, 0xA9, 0x8D, 0xA2, 0xA9));
  revoze_rep(cpu, 0x20);
  revoze_ldx<1>(cpu, 0x80);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_lda<0>(cpu, 0x27F0);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_ldx<1>(cpu, 0x20);
  revoze_lda<0>(cpu, 0x7FFF);
white:
  RVZ_BLOCK(0x803C, RVZ_N(0, 1, 0x9C, 0x9F, 0xCA, 0xCA, 0x10));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x2118));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC620, cpu->X));
  revoze_dex<1>(cpu);
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, white);
  RVZ_BLOCK(0x8047, RVZ_N(0, 1, 0xA9, 0x85, 0xA9, 0x85, 0xE2) + RVZ_N(1, 1, 0x6B));
  revoze_lda<0>(cpu, 0x1FFE);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xC8));
  revoze_lda<0>(cpu, 0x1BFE);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xCA));
  revoze_sep(cpu, 0x20);
  RVZ_RTL(0x8053);
}
RVZ_ROUTINE(Intro_SetupScreen, 0x028000, M1X1)

// $02:8054 Intro_ValidateSram: each of the three save slots whose 640 words do
// not add up to $5A5A is replaced by its second copy when that one does, and
// otherwise erased with it; then work RAM $0D00-$0FFF is cleared.
RVZ_BODY(Intro_ValidateSram) {
  RVZ_BLOCK(0x8054, RVZ_N(M, X, 0xC2) + RVZ_N(0, 0, 0x64));
  revoze_rep(cpu, 0x30);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x00));
slot:
  RVZ_BLOCK(0x8058, RVZ_N(0, 0, 0xA6, 0xBF, 0xAA, 0xDA, 0xA0, 0x98));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_long(0x00848C, cpu->X));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_push_index<0>(cpu, cpu->X);
  revoze_ldy<0>(cpu, 0x0000);
  revoze_set_a<0>(cpu, cpu->Y);
sum_primary:
  RVZ_BLOCK(0x8064, RVZ_N(0, 0, 0x18, 0x7F, 0xE8, 0xE8, 0xC8, 0xC0, 0xD0));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x700000, cpu->X));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_cpy<0>(cpu, 0x0280);
  RVZ_BRANCH(!cpu->z, sum_primary);
  RVZ_BLOCK(0x8071, RVZ_N(0, 0, 0xFA, 0xC9, 0xF0));
  revoze_pull_index<0>(cpu, cpu->X);
  revoze_cmp<0>(cpu, 0x5A5A);
  RVZ_BRANCH(cpu->z, next_slot);
  RVZ_BLOCK(0x8077, RVZ_N(0, 0, 0xDA, 0xA0, 0x98));
  revoze_push_index<0>(cpu, cpu->X);
  revoze_ldy<0>(cpu, 0x0000);
  revoze_set_a<0>(cpu, cpu->Y);
sum_second:
  RVZ_BLOCK(0x807C, RVZ_N(0, 0, 0x18, 0x7F, 0xE8, 0xE8, 0xC8, 0xC0, 0xD0));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x700F00, cpu->X));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_cpy<0>(cpu, 0x0280);
  RVZ_BRANCH(!cpu->z, sum_second);
  RVZ_BLOCK(0x8089, RVZ_N(0, 0, 0xFA, 0xC9, 0xD0));
  revoze_pull_index<0>(cpu, cpu->X);
  revoze_cmp<0>(cpu, 0x5A5A);
  RVZ_BRANCH(!cpu->z, erase);
  // The second copy is valid: copy it over the primary, five strips per word.
  RVZ_BLOCK(0x808F, RVZ_N(0, 0, 0xA0));
  revoze_ldy<0>(cpu, 0x0000);
restore:
  RVZ_BLOCK(0x8092, 5 * RVZ_N(0, 0, 0xBF, 0x9F) + RVZ_N(0, 0, 0xE8, 0xE8, 0xC8, 0xC0, 0xD0));
  for (uint32_t strip = 0; strip < 0x500; strip += 0x100) {
    revoze_lda<0>(cpu, revoze_ea_long(0x700F00 + strip, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_long(0x700000 + strip, cpu->X));
  }
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_cpy<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->z, restore);
next_slot:
  RVZ_BLOCK(0x80C2, RVZ_N(0, 0, 0xE6, 0xE6, 0xA5, 0xC9, 0xD0));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<0>(cpu, 0x0006);
  RVZ_BRANCH(!cpu->z, slot);
  RVZ_BLOCK(0x80CE, RVZ_N(0, 0, 0xA2));
  revoze_ldx<0>(cpu, 0x00FE);
clear:
  RVZ_BLOCK(0x80D1, RVZ_N(0, 0, 0x9E, 0x9E, 0x9E, 0xCA, 0xCA, 0x10));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0D00, cpu->X));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0E00, cpu->X));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0F00, cpu->X));
  revoze_dex<0>(cpu);
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->n, clear);
  RVZ_BLOCK(0x80DD, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x6B));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0x80DF);

  // Neither copy is valid: both are erased, in the game's interleaved order.
erase:
  RVZ_BLOCK(0x80E0, RVZ_N(0, 0, 0xA9, 0xA8));
  revoze_lda<0>(cpu, 0x0000);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
erase_word:
  RVZ_BLOCK(0x80E4, 10 * RVZ_N(0, 0, 0x9F) + RVZ_N(0, 0, 0xE8, 0xE8, 0xC8, 0xC0, 0xD0));
  for (uint32_t at : {0x700F00, 0x700000, 0x701000, 0x700100, 0x701100, 0x700200, 0x701200,
                      0x700300, 0x701300, 0x700400})
    revoze_sta<0>(cpu, revoze_ea_long(at, cpu->X));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_cpy<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->z, erase_word);
  RVZ_BLOCK(0x8114, RVZ_N(0, 0, 0x80));
  revoze_branch_taken(cpu);  // BRA
  goto next_slot;
}
RVZ_ROUTINE(Intro_ValidateSram, 0x028054, M0X0, M0X1, M1X0, M1X1)

// $02:8116 Intro_LoadTextPointersAndPalettes: the message pointer table and
// every overworld palette.
RVZ_BODY(Intro_LoadTextPointersAndPalettes) {
  RVZ_BLOCK(0x8116, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x0ED3EB, 0x8116);  // Text_GenerateMessagePointers
  RVZ_BLOCK(0x811A, RVZ_N(1, X, 0x20));
  RVZ_JSR(0xC5B2, 0x811A);  // Overworld_LoadAllPalettes
  RVZ_BLOCK(0x811D, RVZ_N(1, X, 0x6B));
  RVZ_RTL(0x811D);
}
RVZ_ROUTINE(Intro_LoadTextPointersAndPalettes, 0x028116, M1X0, M1X1)

// $02:811A: Overworld_LoadAllPalettes ($02:C5B2) for a long caller in another
// bank.
RVZ_BODY(bank_02_811A) {
  RVZ_BLOCK(0x811A, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC5B2, 0x811A);
  RVZ_BLOCK(0x811D, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0x811D);
}
RVZ_ROUTINE(bank_02_811A, 0x02811A, M1X1)

// ---------------------------------------------------------------------------
// $02:8136 Module05_LoadFile: screen off, VRAM cleared, the file's graphics and
// tile attributes loaded and the player reset; then the overworld load (module
// $08), the spawn select (module $1B, after a message) or, in the same call, the
// pre-dungeon code of module $06 at $02:821E.
RVZ_BODY(Module05_LoadFile) {
  RVZ_BLOCK(0x8136, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00893D, 0x8136);  // EnableForceBlank
  RVZ_BLOCK(0x813A, RVZ_N(1, 1, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x22));
  for (uint16_t a : {0x0200, 0x03F4, 0x02D4, 0x02D7, 0x02F9, 0x0379, 0x03FD})
    revoze_stz<1>(cpu, revoze_ea_abs(cpu, a));
  RVZ_JSL(0x00834B, 0x814F);  // clear VRAM
  RVZ_BLOCK(0x8153, RVZ_N(1, 1, 0xA9, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2101));  // OBSEL
  RVZ_JSL(0x00E2D0, 0x8158);                       // LoadDefaultGraphics
  RVZ_BLOCK(0x815C, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00FC41, 0x815C);  // Sprite_LoadGraphicsProperties
  RVZ_BLOCK(0x8160, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0E97D9, 0x8160);  // Init_LoadDefaultTileAttr
  RVZ_BLOCK(0x8164, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00D2C8, 0x8164);  // DecompressSwordGraphics
  RVZ_BLOCK(0x8168, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00D308, 0x8168);  // DecompressShieldGraphics
  RVZ_BLOCK(0x816C, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07F13C, 0x816C);  // Ruza_Initialize
  RVZ_BLOCK(0x8170, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00D423, 0x8170);  // LoadFollowerGraphics
  RVZ_BLOCK(0x8174, RVZ_N(1, 1, 0xA9, 0x8F, 0x8F, 0x8F, 0x8F, 0x9C, 0xA9, 0x8D, 0xA9, 0x85, 0xAF,
                          0xF0));
  revoze_lda<1>(cpu, 0x46);
  for (uint32_t a : {0x7EC2FC, 0x7EC2FD, 0x7EC2FE, 0x7EC2FF})
    revoze_sta<1>(cpu, revoze_ea_long(a));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02CD));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02CE));
  revoze_lda<1>(cpu, 0x30);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xFF));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CA));
  RVZ_BRANCH(cpu->z, not_resumed_outdoors);
  RVZ_BLOCK(0x8198, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, pre_dungeon);

  // Outdoors: HUD, then the overworld load with room $0020.
  RVZ_BLOCK(0x819C, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DE395, 0x819C);
  RVZ_BLOCK(0x81A0, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DFA6C, 0x81A0);
  RVZ_BLOCK(0x81A4, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DDD32, 0x81A4);
  RVZ_BLOCK(0x81A8, RVZ_N(1, 1, 0x9C, 0xA9, 0x85, 0x64, 0xA9, 0x85, 0x64, 0x64, 0x9C, 0x6B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x010A));
  revoze_lda<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xA1));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x04AA));
  RVZ_RTL(0x81BC);

not_resumed_outdoors:
  RVZ_BLOCK(0x81BD, RVZ_N(1, 1, 0xAF, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC011));
  RVZ_BRANCH(!cpu->z, pre_dungeon);
  RVZ_BLOCK(0x81C3, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x010A));
  RVZ_BRANCH(cpu->z, story_test);
  RVZ_BLOCK(0x81C8, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x04AA));
  RVZ_BRANCH(cpu->z, pre_dungeon);
story_test:
  RVZ_BLOCK(0x81CD, RVZ_N(1, 1, 0xAF, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C5));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->c, pre_dungeon);
  RVZ_BLOCK(0x81D5, RVZ_N(1, 1, 0xAF, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C8));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, pre_dungeon);

  // Spawn select: message $0184 (or $0185), dungeon palettes, module $1B.
  RVZ_BLOCK(0x81DD, RVZ_N(1, 1, 0xC2) + RVZ_N(1, 0, 0xA2, 0xAF, 0xC9, 0xD0));
  revoze_rep(cpu, 0x10);
  revoze_ldx<0>(cpu, 0x0184);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF353));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, message_chosen);
  RVZ_BLOCK(0x81EA, RVZ_N(1, 0, 0xA2));
  revoze_ldx<0>(cpu, 0x0185);
message_chosen:
  RVZ_BLOCK(0x81ED, RVZ_N(1, 0, 0x8E) + RVZ_N(1, 1, 0xE2, 0x22));
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x1CF0));
  revoze_sep(cpu, 0x10);
  RVZ_JSL(0x0FFDAA, 0x81F2);  // Main_ShowTextMessage
  RVZ_BLOCK(0x81F6, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC630, 0x81F6);  // Dungeon_LoadPalettes
  RVZ_BLOCK(0x81F9, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85, 0x64, 0xA9, 0x85, 0x6B));
  revoze_lda<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x13));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  revoze_lda<1>(cpu, 0x1B);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  RVZ_RTL(0x8207);

pre_dungeon:
  RVZ_BLOCK(0x8208, RVZ_N(1, 1, 0xA9, 0x8F, 0x09, 0x85, 0x22));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC011));
  revoze_ora<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x95));
  RVZ_JSL(0x0DE395, 0x8212);
  RVZ_BLOCK(0x8216, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DFA6C, 0x8216);
  RVZ_BLOCK(0x821A, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DDD32, 0x821A);
  // Module $06's code follows in line and returns for this module.
  return revoze_run_on(cpu, f, 0x02821E);
}
RVZ_ROUTINE(Module05_LoadFile, 0x028136, M1X1)

// ---------------------------------------------------------------------------
// $02:838C Module_PreDungeon_setAmbientSfx: before the story has begun in
// earnest, queues ambient sound $05, or $03 outside rooms $0002 and $0012 on a
// floor at or above ground.
RVZ_BODY(Module_PreDungeon_setAmbientSfx) {
  RVZ_BLOCK(0x838C, RVZ_N(1, X, 0xAF, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C5));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->c, done);
  RVZ_BLOCK(0x8394, RVZ_N(1, X, 0xA9, 0x8D, 0xA5, 0x30));
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA4));
  RVZ_BRANCH(cpu->n, done);
  RVZ_BLOCK(0x839D, RVZ_N(1, X, 0xC2) + RVZ_N(0, X, 0xA5, 0xC9, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<0>(cpu, 0x0002);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x83A6, RVZ_N(0, X, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0012);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x83AB, RVZ_N(0, X, 0xE2) + RVZ_N(1, X, 0xA9, 0x8D));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012D));
done:
  RVZ_BLOCK(0x83B2, RVZ_N(0, X, 0xE2) + RVZ_N(1, X, 0x6B));
  revoze_sep(cpu, 0x20);
  RVZ_RTL(0x83B4);
}
RVZ_ROUTINE(Module_PreDungeon_setAmbientSfx, 0x02838C, M1X0, M1X1)

// $02:83B5: the room-entry cache half of the last transition step ($02:8D81)
// for a long caller in another bank.
RVZ_BODY(bank_02_83B5) {
  RVZ_BLOCK(0x83B5, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8D81, 0x83B5);
  RVZ_BLOCK(0x83B8, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0x83B8);
}
RVZ_ROUTINE(bank_02_83B5, 0x0283B5, M1X1)

// $02:83C7 PreOverworld_LoadProperties: the overworld comes back after a
// dungeon (module $08) or a special area: its state, music track and ambient
// sound, animated tiles, tile sets and palettes, follower and sprites, the
// player's bytes and bunny form, the module's next step; then runs on into
// LoadOWMusicIfNeeded ($02:854C), whose RTS returns for it. 8-bit registers
// throughout.
RVZ_BODY(PreOverworld_LoadProperties) {
  RVZ_BLOCK(0x83C7, RVZ_N(1, 1, 0xA9, 0x85, 0x9C, 0x22));
  revoze_lda<1>(cpu, 0x82);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x99));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03F4));
  RVZ_JSL(0x02856A, 0x83CE);  // AdjustRuzaBunnyStatus
  RVZ_BLOCK(0x83D2, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x08);
  RVZ_BRANCH(!cpu->z, from_special);
  RVZ_BLOCK(0x83D8, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE4A3, 0x83D8);  // LoadOverworldFromDungeon
  RVZ_BLOCK(0x83DB, RVZ_N(1, 1, 0x80));
  goto songs;
from_special:
  RVZ_BLOCK(0x83DD, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE9BC, 0x83DD);  // LoadOverworldFromSpecialOverworld
songs:
  RVZ_BLOCK(0x83E0, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x02C463, 0x83E0);  // Overworld_SetSongList
  RVZ_BLOCK(0x83E4, RVZ_N(1, 1, 0xA9, 0x8F, 0x22));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF36F));  // dungeon_keys
  RVZ_JSL(0x0DDB75, 0x83EA);

  // The music track in X and the animated-tile sheet in Y.
  RVZ_BLOCK(0x83EE, RVZ_N(1, 1, 0xA2, 0xA0, 0xA5, 0xC9, 0xF0));
  revoze_ldx<1>(cpu, 0x02);
  revoze_ldy<1>(cpu, 0x58);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, world);
  RVZ_BLOCK(0x83F8, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, world);
  RVZ_BLOCK(0x83FC, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, world);
  RVZ_BLOCK(0x8400, RVZ_N(1, 1, 0xA2, 0xA5, 0xC9, 0xF0));
  revoze_ldx<1>(cpu, 0x09);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<1>(cpu, 0x43);
  RVZ_BRANCH(cpu->z, world);
  RVZ_BLOCK(0x8408, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x45);
  RVZ_BRANCH(cpu->z, world);
  RVZ_BLOCK(0x840C, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x47);
  RVZ_BRANCH(cpu->z, world);
  RVZ_BLOCK(0x8410, RVZ_N(1, 1, 0xA0, 0xA5, 0xC9, 0xB0));
  revoze_ldy<1>(cpu, 0x5A);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<1>(cpu, 0x40);
  RVZ_BRANCH(cpu->c, pending_track);
  RVZ_BLOCK(0x8418, RVZ_N(1, 1, 0xA2, 0xAF, 0xC9, 0x90));
  revoze_ldx<1>(cpu, 0x07);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C5));  // story_progress
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->c, rooms);
  RVZ_BLOCK(0x8422, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x02);
rooms:
  RVZ_BLOCK(0x8424, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<1>(cpu, 0xE3);
  RVZ_BRANCH(cpu->z, world);
  RVZ_BLOCK(0x842A, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x18);
  RVZ_BRANCH(cpu->z, world);
  RVZ_BLOCK(0x842E, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x2F);
  RVZ_BRANCH(cpu->z, world);
  RVZ_BLOCK(0x8432, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x1F);
  RVZ_BRANCH(!cpu->z, saved_bit);
  RVZ_BLOCK(0x8436, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<1>(cpu, 0x18);
  RVZ_BRANCH(cpu->z, world);
saved_bit:
  RVZ_BLOCK(0x843C, RVZ_N(1, 1, 0xA2, 0xAF, 0x29, 0xF0));
  revoze_ldx<1>(cpu, 0x05);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF300));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(cpu->z, room_again);
  RVZ_BLOCK(0x8446, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x02);
room_again:
  RVZ_BLOCK(0x8448, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  RVZ_BRANCH(cpu->z, world);
  RVZ_BLOCK(0x844C, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0xE1);
  RVZ_BRANCH(cpu->z, world);
pending_track:
  // A track request of $F2 left in $0132 becomes $F3 whatever the world.
  RVZ_BLOCK(0x8450, RVZ_N(1, 1, 0xA2, 0xAD, 0xC9, 0xF0));
  revoze_ldx<1>(cpu, 0xF3);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0132));
  revoze_cmp<1>(cpu, 0xF2);
  RVZ_BRANCH(cpu->z, store_track);
  RVZ_BLOCK(0x8459, RVZ_N(1, 1, 0xA2, 0xAF, 0xC9, 0xB0));
  revoze_ldx<1>(cpu, 0x02);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C5));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->c, world);
  RVZ_BLOCK(0x8463, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x03);
world:
  RVZ_BLOCK(0x8465, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CA));  // world_state_F3CA
  RVZ_BRANCH(cpu->z, store_track);
  RVZ_BLOCK(0x846B, RVZ_N(1, 1, 0xA2, 0xA5, 0xC9, 0xF0));
  revoze_ldx<1>(cpu, 0x0D);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<1>(cpu, 0x40);
  RVZ_BRANCH(cpu->z, guard_item);
  RVZ_BLOCK(0x8473, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x43);
  RVZ_BRANCH(cpu->z, guard_item);
  RVZ_BLOCK(0x8477, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x45);
  RVZ_BRANCH(cpu->z, guard_item);
  RVZ_BLOCK(0x847B, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x47);
  RVZ_BRANCH(cpu->z, guard_item);
  RVZ_BLOCK(0x847F, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x09);
guard_item:
  RVZ_BLOCK(0x8481, RVZ_N(1, 1, 0xAF, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF357));  // bunny_guard_item
  RVZ_BRANCH(!cpu->z, store_track);
  RVZ_BLOCK(0x8487, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x04);
store_track:
  RVZ_BLOCK(0x8489, RVZ_N(1, 1, 0x8E, 0x22));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0132));
  RVZ_JSL(0x00D394, 0x848C);  // DecompressAnimatedOverworldTiles (sheet Y)
  RVZ_BLOCK(0x8490, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00E19B, 0x8490);  // InitializeTilesets
  RVZ_BLOCK(0x8494, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC692, 0x8494);  // OverworldLoadScreensPaletteSet

  // The area's palettes: A from the ROM table, scratch_00 from work RAM.
  RVZ_BLOCK(0x8497, RVZ_N(1, 1, 0xA6, 0xBF, 0x85, 0xBF, 0x22));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EFD40, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_long(0x00FD1C, cpu->X));
  RVZ_JSL(0x0ED5A8, 0x84A3);  // Overworld_LoadPalettes
  RVZ_BLOCK(0x84A7, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0ED618, 0x84A7);  // Palette_SetOwBgColor
  RVZ_BLOCK(0x84AB, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x08);
  RVZ_BRANCH(!cpu->z, special_palettes);
  RVZ_BLOCK(0x84B1, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC65F, 0x84B1);  // Overworld_LoadPalettesInner
  RVZ_BLOCK(0x84B4, RVZ_N(1, 1, 0x80));
  goto fixed_colour;
special_palettes:
  RVZ_BLOCK(0x84B6, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC6EB, 0x84B6);  // SpecialOverworld_CopyPalettesToCache
fixed_colour:
  RVZ_BLOCK(0x84B9, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0BFE70, 0x84B9);  // Overworld_SetFixedColAndScroll
  RVZ_BLOCK(0x84BD, RVZ_N(1, 1, 0xA9, 0x8F, 0x22));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC017));  // torch_light_level
  RVZ_JSL(0x099EFC, 0x84C3);                     // Follower_Initialize

  // Sprites: the animated tile of areas $00, $40, $80, $C0, the area's sprites
  // and, outside bit-6 areas, the mirror portal.
  RVZ_BLOCK(0x84C7, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<1>(cpu, 0x3F);
  RVZ_BRANCH(!cpu->z, sprites);
  RVZ_BLOCK(0x84CD, RVZ_N(1, 1, 0xA9, 0x22));
  revoze_lda<1>(cpu, 0x1E);
  RVZ_JSL(0x00D4ED, 0x84CF);  // DecodeAnimatedSpriteTile_variable
sprites:
  RVZ_BLOCK(0x84D3, RVZ_N(1, 1, 0xA9, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x010C));  // saved_module_index
  RVZ_JSL(0x09C499, 0x84D8);                       // Sprite_ReloadAll_Overworld
  RVZ_BLOCK(0x84DC, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, ambient);
  RVZ_BLOCK(0x84E2, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x09AF89, 0x84E2);  // Sprite_InitializeMirrorPortal
ambient:
  RVZ_BLOCK(0x84E6, RVZ_N(1, 1, 0xA2, 0xAF, 0xC9, 0xB0));
  revoze_ldx<1>(cpu, 0x05);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C5));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->c, store_ambient);
  RVZ_BLOCK(0x84F0, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x01);
store_ambient:
  RVZ_BLOCK(0x84F2, RVZ_N(1, 1, 0x8E, 0xAF, 0xC9, 0xD0));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x012D));  // sfx_queue_1
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CC));    // follower_id
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(!cpu->z, player_bytes);
  RVZ_BLOCK(0x84FD, RVZ_N(1, 1, 0xA9, 0x8F));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF3CC));
player_bytes:
  RVZ_BLOCK(0x8503, RVZ_N(1, 1, 0x64, 0x64, 0x64, 0x64, 0x64, 0x9C, 0x20));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  RVZ_JSR(0x8B0C, 0x8510);  // Dungeon_ResetTorchBackgroundAndPlayerInner

  // Bunny form in a world that asks for it when the guarding item is missing.
  RVZ_BLOCK(0x8513, RVZ_N(1, 1, 0xAF, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF357));
  RVZ_BRANCH(!cpu->z, finish);
  RVZ_BLOCK(0x8519, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CA));
  RVZ_BRANCH(cpu->z, finish);
  RVZ_BLOCK(0x851F, RVZ_N(1, 1, 0xA9, 0x8D, 0x85, 0xA9, 0x85, 0x22));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02E0));  // player_bunny_form
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x56));
  revoze_lda<1>(cpu, 0x17);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));  // player_state
  RVZ_JSL(0x0ED6DD, 0x852A);                    // LoadGearPalettes_bunny
finish:
  RVZ_BLOCK(0x852E,
            RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x8F, 0x9C, 0x64, 0x9C, 0xE6, 0xE6, 0xA9, 0x8D, 0x8D));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x94));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC005));  // area_var_C005
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0476));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));  // submodule_index
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x16));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0402));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  // No instruction: the code runs on into LoadOWMusicIfNeeded with this
  // routine's return frame.
  return revoze_tail(cpu, f, 0x02854C, 0x028549);
}
RVZ_ROUTINE(PreOverworld_LoadProperties, 0x0283C7, M1X1)

// ---------------------------------------------------------------------------
// $02:854C LoadOWMusicIfNeeded: when $0136 asks for it, reloads the overworld
// song bank with NMI and HDMA off, then turns NMI and joypad reading back on.
RVZ_BODY(LoadOWMusicIfNeeded) {
  RVZ_BLOCK(0x854C, RVZ_N(1, X, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0136));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x8551, RVZ_N(1, X, 0x78, 0x9C, 0x9C, 0x9C, 0xA9, 0x8D, 0x22));
  revoze_set_i(cpu, true);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x4200));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x420C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0136));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2140));
  RVZ_JSL(0x008913, 0x8560);  // LoadOverworldSongs
  RVZ_BLOCK(0x8564, RVZ_N(1, X, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x81);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4200));
done:
  RVZ_BLOCK(0x8569, RVZ_N(1, X, 0x60));
  RVZ_RTS(0x8569);
}
RVZ_ROUTINE(LoadOWMusicIfNeeded, 0x02854C, M1X0, M1X1)

// ---------------------------------------------------------------------------
// $02:856A AdjustRuzaBunnyStatus: back to normal form when the bunny guard item
// is held (runs on into ForceNonbunnyStatus); $02:8570 ForceNonbunnyStatus: back
// to normal form unconditionally.
RVZ_BODY(ForceNonbunnyStatus) {
  RVZ_BLOCK(0x8570, RVZ_N(1, X, 0xA9, 0x85, 0x8D, 0x8D, 0x8D, 0x85, 0x8D, 0x6B));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03F5));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03F6));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03F7));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x56));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
  RVZ_RTL(0x8582);
}
RVZ_ROUTINE(ForceNonbunnyStatus, 0x028570, M1X0, M1X1)

RVZ_BODY(AdjustRuzaBunnyStatus) {
  RVZ_BLOCK(0x856A, RVZ_N(M, X, 0xAF, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF357));
  RVZ_BRANCH(cpu->z, done);
  if constexpr (M == 1) {
    return revoze_tail_variant(cpu, f, X ? ForceNonbunnyStatus_M1X1 : ForceNonbunnyStatus_M1X0);
  } else {
    // The code at $02:8570 is laid out for an 8-bit accumulator; with a 16-bit
    // one it runs in the interpreter.
    return revoze_run_on(cpu, f, 0x028570);
  }
done:
  RVZ_BLOCK(0x8582, RVZ_N(M, X, 0x6B));
  RVZ_RTL(0x8582);
}
RVZ_ROUTINE(AdjustRuzaBunnyStatus, 0x02856A, M0X0, M0X1, M1X0, M1X1)

// $02:8604 Credits_LoadScene_Overworld_PrepGFX: loads one overworld scene of
// the credits (submodule_index selects it): screen off and VRAM cleared, the
// scene's area entered (areas $0C and $1E as special areas), animated tiles,
// tile sets, palettes, the HUD palette, the font for the first scene, then the
// scene's next loading step.
RVZ_BODY(Credits_LoadScene_Overworld_PrepGFX) {
  RVZ_BLOCK(0x8604, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00893D, 0x8604);  // EnableForceBlank
  RVZ_BLOCK(0x8608, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00834B, 0x8608);  // clears VRAM
  RVZ_BLOCK(0x860C, RVZ_N(1, 1, 0xA9, 0x85, 0xC2) + RVZ_N(0, 1, 0xA6, 0xBF, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xE0, 0xF0));
  revoze_lda<1>(cpu, 0x82);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x99));
  revoze_rep(cpu, 0x20);
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<0>(cpu, revoze_ea_long(0x0285C2, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xA0));  // current_room: the scene's exit
  revoze_sep(cpu, 0x20);
  revoze_cpx<1>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, special_area);
  RVZ_BLOCK(0x8620, RVZ_N(1, 1, 0xE0, 0xD0));
  revoze_cpx<1>(cpu, 0x1E);
  RVZ_BRANCH(!cpu->z, from_dungeon);
special_area:
  RVZ_BLOCK(0x8624, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE851, 0x8624);  // Overworld_EnterSpecialArea
  RVZ_BLOCK(0x8627, RVZ_N(1, 1, 0x80));
  goto silence;
from_dungeon:
  RVZ_BLOCK(0x8629, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE4A3, 0x8629);  // LoadOverworldFromDungeon
silence:
  RVZ_BLOCK(0x862C, RVZ_N(1, 1, 0x9C, 0x9C, 0xA0, 0xA5, 0x29, 0xC9, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x012C));  // music_command
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x012D));  // sfx_queue_1
  // Animated sheet $58 for areas 3, 5 and 7 of either world, else $5A.
  revoze_ldy<1>(cpu, 0x58);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<1>(cpu, 0xBF);
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, sheet);
  RVZ_BLOCK(0x863C, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, sheet);
  RVZ_BLOCK(0x8640, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, sheet);
  RVZ_BLOCK(0x8644, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x5A);
sheet:
  RVZ_BLOCK(0x8646, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00D394, 0x8646);  // DecompressAnimatedOverworldTiles
  // The byte tables take half the scene number.
  RVZ_BLOCK(0x864A, RVZ_N(1, 1, 0xA5, 0x4A, 0xAA, 0xBF, 0x8D, 0xBF, 0x48, 0x22));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_long(0x0285E2, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AA3));
  revoze_lda<1>(cpu, revoze_ea_long(0x0285F3, cpu->X));
  revoze_pha<1>(cpu);
  RVZ_JSL(0x00E19B, 0x865A);  // InitializeTilesets
  RVZ_BLOCK(0x865E, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC692, 0x865E);  // OverworldLoadScreensPaletteSet
  RVZ_BLOCK(0x8661, RVZ_N(1, 1, 0x68, 0x85, 0xA6, 0xBF, 0x22));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x00FD1C, cpu->X));
  RVZ_JSL(0x0ED5A8, 0x866A);  // Overworld_LoadPalettes
  RVZ_BLOCK(0x866E, RVZ_N(1, 1, 0xA9, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AB2));
  RVZ_JSL(0x1BEE52, 0x8673);  // Palette_Load_HUD
  RVZ_BLOCK(0x8677, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, palettes);
  RVZ_BLOCK(0x867B, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00E556, 0x867B);  // TransferFontToVRAM
palettes:
  RVZ_BLOCK(0x867F, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC65F, 0x867F);  // Overworld_LoadPalettesInner
  RVZ_BLOCK(0x8682, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0BFE70, 0x8682);  // Overworld_SetFixedColAndScroll
  RVZ_BLOCK(0x8686, RVZ_N(1, 1, 0xA5, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<1>(cpu, 0x80);
  RVZ_BRANCH(!cpu->c, bg_mode);
  RVZ_BLOCK(0x868C, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0ED618, 0x868C);  // Palette_SetOwBgColor
bg_mode:
  RVZ_BLOCK(0x8690, RVZ_N(1, 1, 0xA9, 0x85, 0xE6, 0x60));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x94));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x8696);
}
RVZ_ROUTINE(Credits_LoadScene_Overworld_PrepGFX, 0x028604, M1X1)

// $02:86B3 Credits_OperateScrollingAndTileMap: the credits camera, and the
// exposed edge of the tile map while the map scrolls. The camera routine
// returns with an 8-bit accumulator whatever the entry width, so one body
// serves both entries.
RVZ_SHARED_BODY(Credits_OperateScrollingAndTileMap) {
  RVZ_BLOCK(0x86B3, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0EAEA6, 0x86B3);  // Credits_HandleCameraScrollControl
  RVZ_BLOCK(0x86B7, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x86BC, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF273, 0x86BC);  // OverworldHandleMapScroll
done:
  RVZ_BLOCK(0x86BF, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0x86BF);
}
RVZ_SHARED_ROUTINE(Credits_OperateScrollingAndTileMap, 0x0286B3, M0X1, M1X1)
