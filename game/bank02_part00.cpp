// Translated game routines with entries in $02:8000-$02:87FF: the pre-overworld
// loader with its two long-call entries for other banks, and the credits scene
// loaders.
#include "runtime/revoze_toolkit.h"

// $02:811A: Overworld_LoadAllPalettes ($02:C5B2) for a long caller in another
// bank.
RVZ_BODY(bank_02_811A) {
  RVZ_BLOCK(0x811A, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC5B2, 0x811A);
  RVZ_BLOCK(0x811D, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0x811D);
}
RVZ_ROUTINE(bank_02_811A, 0x02811A, M1X1)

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
