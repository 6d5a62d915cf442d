// Translated game routines with entries in $02:A000-$02:A7FF: the steps of the
// daduzode-room sequence, dungeon key saving and the mirror's room save, a
// room's translucency and palettes, the palette-fade and transition-reset
// entries, the room-grid adjustment after stairs and teleport doors, the
// overworld's rain overlay and the overworld module's player-control submodule.
#include "runtime/revoze_toolkit.h"

// $02:A021 bank_02_A021: resets the player's properties, clears the push
// direction and fades the music out, then runs the transition reset, whose
// return ends this step (it advances the step).
RVZ_SHARED_BODY(bank_02_A021) {
  RVZ_BLOCK(0xA021, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07F1A3, 0xA021);
  RVZ_BLOCK(0xA025, RVZ_N(1, 1, 0x64, 0xA9, 0x8D, 0x4C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_lda<1>(cpu, 0xF1);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));
  RVZ_JMP(0x8CA9, 0xA02C);
}
RVZ_SHARED_ROUTINE(bank_02_A021, 0x02A021, M0X0, M0X1, M1X0, M1X1)

// $02:A02F bank_02_A02F: the mosaic step of the frame, then one palette fade
// step, whose return ends this step.
RVZ_BODY(bank_02_A02F) {
  RVZ_BLOCK(0xA02F, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC2E4, 0xA02F);
  RVZ_BLOCK(0xA032, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0xA2A0, 0xA032);
}
RVZ_ROUTINE(bank_02_A02F, 0x02A02F, M1X1)

// $02:A065 bank_02_A065: the room's tile sets ($24, $51, $7D) and palettes
// (area palette rows with selector 4, overworld palette set $0E, the special
// overworld's palette cache), then the next step.
RVZ_BODY(bank_02_A065) {
  RVZ_BLOCK(0xA065, RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x8D, 0xA9, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x24);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AA1));
  revoze_lda<1>(cpu, 0x7D);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AA3));
  revoze_lda<1>(cpu, 0x51);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AA2));
  RVZ_JSL(0x00E19B, 0xA074);
  RVZ_BLOCK(0xA078, RVZ_N(1, 1, 0xA2, 0x20));
  revoze_ldx<1>(cpu, 0x04);
  RVZ_JSR(0xC6AD, 0xA07A);
  RVZ_BLOCK(0xA07D, RVZ_N(1, 1, 0xA9, 0x22));
  revoze_lda<1>(cpu, 0x0E);
  RVZ_JSL(0x0ED5A8, 0xA07F);
  RVZ_BLOCK(0xA083, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC6EB, 0xA083);
  RVZ_BLOCK(0xA086, RVZ_N(1, 1, 0xE6, 0x60));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0xA088);
}
RVZ_ROUTINE(bank_02_A065, 0x02A065, M1X1)

// $02:A0CD bank_02_A0CD: walks the player up; once the low byte of player_y is
// below $C0 the walk stops and the step moves on.
RVZ_SHARED_BODY(bank_02_A0CD) {
  RVZ_BLOCK(0xA0CD, RVZ_N(1, 1, 0xA9, 0x85, 0x85, 0x64, 0xA5, 0xC9, 0xB0));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_cmp<1>(cpu, 0xC0);
  RVZ_BRANCH(cpu->c, done);
  RVZ_BLOCK(0xA0DB, RVZ_N(1, 1, 0x64, 0x64, 0x64, 0xE6));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
done:
  RVZ_BLOCK(0xA0E3, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA0E3);
}
RVZ_SHARED_ROUTINE(bank_02_A0CD, 0x02A0CD, M1X0, M1X1)

// $02:A0E4 bank_02_A0E4: on even fade steps lowers a non-zero mosaic level by
// $10; then the mosaic registers and one palette fade step.
RVZ_BODY(bank_02_A0E4) {
  RVZ_BLOCK(0xA0E4, RVZ_N(1, 1, 0xAF, 0x4A, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC007));
  revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(cpu->c, registers);
  RVZ_BLOCK(0xA0EB, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC011));
  RVZ_BRANCH(cpu->z, registers);
  RVZ_BLOCK(0xA0F1, RVZ_N(1, 1, 0x38, 0xE9, 0x8F));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC011));
registers:
  RVZ_BLOCK(0xA0F8, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC2F6, 0xA0F8);
  RVZ_BLOCK(0xA0FB, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00E914, 0xA0FB);
  RVZ_BLOCK(0xA0FF, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA0FF);
}
RVZ_ROUTINE(bank_02_A0E4, 0x02A0E4, M1X1)

// $02:A137 bank_02_A137: a frame of the polyhedron; at step $0B the module
// $19 with the next submodule, music $21 and the player's walk stopped.
RVZ_BODY(bank_02_A137) {
  RVZ_BLOCK(0xA137, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0CCAB1, 0xA137);
  RVZ_BLOCK(0xA13B, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_cmp<1>(cpu, 0x0B);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA141, RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x85, 0x64, 0x64, 0xE6));
  revoze_lda<1>(cpu, 0x21);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));
  revoze_lda<1>(cpu, 0x19);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
done:
  RVZ_BLOCK(0xA150, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA150);
}
RVZ_ROUTINE(bank_02_A137, 0x02A137, M1X1)

// $02:A151 bank_02_A151: a frame of the polyhedron and of the player's walk
// towards it; the walk stops at step $0C.
RVZ_BODY(bank_02_A151) {
  RVZ_BLOCK(0xA151, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0CCAB1, 0xA151);
  RVZ_BLOCK(0xA155, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07F49C, 0xA155);
  RVZ_BLOCK(0xA159, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA15F, RVZ_N(1, 1, 0x64, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x26));
done:
  RVZ_BLOCK(0xA163, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA163);
}
RVZ_ROUTINE(bank_02_A151, 0x02A151, M1X1)

// $02:A164 bank_02_A164: a frame of the polyhedron; when the countdown $C8
// ends, the sword-flash palette set-up and the next submodule.
RVZ_BODY(bank_02_A164) {
  RVZ_BLOCK(0xA164, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0CCAB1, 0xA164);
  RVZ_BLOCK(0xA168, RVZ_N(1, 1, 0xC6, 0xD0));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0xC8));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA16C, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0EF404, 0xA16C);
  RVZ_BLOCK(0xA170, RVZ_N(1, 1, 0xE6));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
done:
  RVZ_BLOCK(0xA172, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA172);
}
RVZ_ROUTINE(bank_02_A164, 0x02A164, M1X1)

// $02:A173 bank_02_A173: a frame of the polyhedron and of the white flash; the
// step moves on once the flash has set its target to $FF.
RVZ_BODY(bank_02_A173) {
  RVZ_BLOCK(0xA173, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0CCAB1, 0xA173);
  RVZ_BLOCK(0xA177, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00EF8A, 0xA177);
  RVZ_BLOCK(0xA17B, RVZ_N(1, 1, 0xAF, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC009));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA183, RVZ_N(1, 1, 0xE6));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
done:
  RVZ_BLOCK(0xA185, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA185);
}
RVZ_ROUTINE(bank_02_A173, 0x02A173, M1X1)

// $02:A186 bank_02_A186: dims the screen; at brightness 0 hands over to the
// credits module $1A and clears the interrupt, polyhedral-thread and world
// bytes.
RVZ_SHARED_BODY(bank_02_A186) {
  RVZ_BLOCK(0xA186, RVZ_N(1, 1, 0xC6, 0xD0));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x13));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA18A, RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0x64, 0xA9, 0x8D, 0x9C, 0x9C, 0xA9, 0x8F));
  revoze_lda<1>(cpu, 0x1A);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0128));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x012A));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x1F0C));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF3CA));
done:
  RVZ_BLOCK(0xA1A3, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA1A3);
}
RVZ_SHARED_ROUTINE(bank_02_A186, 0x02A186, M1X0, M1X1)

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

// ---------------------------------------------------------------------------
// Room translucency and palettes: one step of a room change.

// $02:A1E9: colour math from the room's layer arrangement (only when the
// light level does not follow the torches, $7E:C005 = 0): mode 2 is the
// translucent layer, with the palette swap and, in room $0D, the wizard's
// palettes over cleared warp-shadow words. Then the light level from the four
// bytes in front of this routine (by lit torches, else entry 3), the fade
// counters, the dungeon and sprite palettes, and the next step.
RVZ_BODY(Dungeon_HandleTranslucencyAndPalette) {
  RVZ_BLOCK(0xA1E9, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0ABD));
  RVZ_BRANCH(cpu->z, colour_math);
  RVZ_BLOCK(0xA1EE, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0ED6BB, 0xA1EE);
colour_math:
  RVZ_BLOCK(0xA1F2, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85, 0xAE, 0xAF, 0xD0));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x99));
  revoze_lda<1>(cpu, 0xB3);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9A));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x045A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC005));
  RVZ_BRANCH(!cpu->z, light_level);
  RVZ_BLOCK(0xA203, RVZ_N(1, 1, 0xA9, 0xA2, 0xAC, 0xF0));
  revoze_lda<1>(cpu, 0x20);
  revoze_ldx<1>(cpu, 0x03);
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, 0x0414));
  RVZ_BRANCH(cpu->z, store_colour_math);
  RVZ_BLOCK(0xA20C, RVZ_N(1, 1, 0xC0, 0xD0));
  revoze_cpy<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, not_mode_7);
  RVZ_BLOCK(0xA210, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x32);
  goto store_colour_math;
not_mode_7:
  RVZ_BLOCK(0xA214, RVZ_N(1, 1, 0xC0, 0xD0));
  revoze_cpy<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, not_mode_4);
  RVZ_BLOCK(0xA218, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x62);
  goto store_colour_math;
not_mode_4:
  RVZ_BLOCK(0xA21C, RVZ_N(1, 1, 0xC0, 0xD0));
  revoze_cpy<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, store_colour_math);
  RVZ_BLOCK(0xA220, RVZ_N(1, 1, 0xDA, 0x22));
  revoze_push_index<1>(cpu, cpu->X);
  RVZ_JSL(0x0ED657, 0xA221);
  RVZ_BLOCK(0xA225, RVZ_N(1, 1, 0xFA, 0xA5, 0xC9, 0xD0));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<1>(cpu, 0x0D);
  RVZ_BRANCH(!cpu->z, translucent);
  RVZ_BLOCK(0xA22C, RVZ_N(1, 1, 0xC2) +
                        RVZ_N(0, 1, 0xA9, 0x8F, 0x8F, 0x8F, 0x8F, 0x8F, 0x8F, 0xE2) +
                        RVZ_N(1, 1, 0x22));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x0000);
  for (uint32_t word = 0x7EC019; word <= 0x7EC023; word += 2)
    revoze_sta<0>(cpu, revoze_ea_long(word));
  revoze_sep(cpu, 0x20);
  RVZ_JSL(0x1BF0C2, 0xA24B);
translucent:
  RVZ_BLOCK(0xA24F, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x70);
store_colour_math:
  RVZ_BLOCK(0xA251, RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9A));
light_level:
  RVZ_BLOCK(0xA253, RVZ_N(1, 1, 0xBF, 0x8F, 0xA9, 0x8F, 0xA9, 0x8F, 0xA9, 0x8F, 0x9C, 0x22));
  revoze_lda<1>(cpu, revoze_ea_long(0x02A1E5, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC017));
  revoze_lda<1>(cpu, 0x1F);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC007));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC00B));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC009));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0AA9));
  RVZ_JSL(0x1BEE74, 0xA270);
  RVZ_BLOCK(0xA274, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BEC77, 0xA274);
  RVZ_BLOCK(0xA278, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BECC5, 0xA278);
  RVZ_BLOCK(0xA27C, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BECE4, 0xA27C);
  RVZ_BLOCK(0xA280, RVZ_N(1, 1, 0xE6, 0x60));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0xA282);
}
RVZ_ROUTINE(Dungeon_HandleTranslucencyAndPalette, 0x02A1E9, M1X1)

// $02:A29B bank_02_A29B: a short-call entry to the fade step of bank $00 that
// runs on even frames only.
RVZ_SHARED_BODY(bank_02_A29B) {
  RVZ_BLOCK(0xA29B, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00E90C, 0xA29B);
  RVZ_BLOCK(0xA29F, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA29F);
}
RVZ_SHARED_ROUTINE(bank_02_A29B, 0x02A29B, M0X0, M0X1, M1X0, M1X1)

// $02:A2A0 bank_02_A2A0: a short-call entry to one palette fade step.
RVZ_SHARED_BODY(bank_02_A2A0) {
  RVZ_BLOCK(0xA2A0, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00E914, 0xA2A0);
  RVZ_BLOCK(0xA2A4, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA2A4);
}
RVZ_SHARED_ROUTINE(bank_02_A2A0, 0x02A2A0, M1X0, M1X1)

// $02:A2A5 bank_02_A2A5: a long-call entry to the transition reset.
RVZ_SHARED_BODY(bank_02_A2A5) {
  RVZ_BLOCK(0xA2A5, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8CA9, 0xA2A5);
  RVZ_BLOCK(0xA2A8, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xA2A8);
}
RVZ_SHARED_ROUTINE(bank_02_A2A5, 0x02A2A5, M0X0, M0X1, M1X0, M1X1)

// ---------------------------------------------------------------------------
// Room-grid adjustment after spiral stairs and teleport doors. Rooms lie 16 to
// a row and span two units of a coordinate's high byte, so a grid distance of
// (columns, rows) moves the high bytes by twice that; low bytes stay.

namespace {
// LDA t; CLC; ADC $00; STA t for the player's and the camera's high byte of an
// axis (direct page) and that axis's four camera-bound high bytes (absolute).
constexpr uint32_t kAddDeltaCycles =
    RVZ_N(1, 1, 0xA5, 0x18, 0x65, 0x85, 0xA5, 0x18, 0x65, 0x85, 0xAD, 0x18, 0x65, 0x8D, 0xAD, 0x18,
          0x65, 0x8D, 0xAD, 0x18, 0x65, 0x8D, 0xAD, 0x18, 0x65, 0x8D);
struct AxisBytes {
  uint8_t player, camera;
  uint16_t bounds[4];
};
constexpr AxisBytes kHorizontal{0x23, 0xE3, {0x060D, 0x060F, 0x0609, 0x060B}};
constexpr AxisBytes kVertical{0x21, 0xE9, {0x0605, 0x0607, 0x0601, 0x0603}};

void add_delta(CpuState *cpu, const AxisBytes &axis) {
  const auto add = [cpu](RevozeEa ea) {
    revoze_lda<1>(cpu, ea);
    revoze_set_c(cpu, false);
    revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_sta<1>(cpu, ea);
  };
  add(revoze_ea_dp(cpu, axis.player));
  add(revoze_ea_dp(cpu, axis.camera));
  for (uint16_t bound : axis.bounds) add(revoze_ea_abs(cpu, bound));
}
}  // namespace

// $02:A2F0: moves everything by the grid distance from the room left behind
// ($A2) to the current room ($A0). Leaves the vertical delta in $00 and twice
// the current room's row in $01.
RVZ_SHARED_BODY(Dungeon_AdjustAfterSpiralStairs) {
  RVZ_BLOCK(0xA2F0, RVZ_N(1, 1, 0xA5, 0x29, 0x85, 0xA5, 0x29, 0x38, 0xE5, 0x0A, 0x85) +
                        kAddDeltaCycles +
                        RVZ_N(1, 1, 0xA5, 0x29, 0x4A, 0x4A, 0x4A, 0x85, 0xA5, 0x29, 0x4A, 0x4A,
                              0x4A, 0x85, 0x38, 0xE5, 0x85) +
                        kAddDeltaCycles + RVZ_N(1, 1, 0x60));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA2));
  revoze_and<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_and<1>(cpu, 0x0F);
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  add_delta(cpu, kHorizontal);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA2));
  revoze_and<1>(cpu, 0xF0);
  for (int i = 0; i < 3; i++) revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_and<1>(cpu, 0xF0);
  for (int i = 0; i < 3; i++) revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  add_delta(cpu, kVertical);
  RVZ_RTS(0xA37B);
}
RVZ_SHARED_ROUTINE(Dungeon_AdjustAfterSpiralStairs, 0x02A2F0, M1X0, M1X1)

// $02:A37C: the room in A becomes the reference room; the player's high bytes
// are placed in it (Y more columns across, as the door's side asks) and the
// camera and bounds move by the same deltas. The follower's path history gets
// the new Y high byte in all 20 entries.
RVZ_BODY(Dungeon_AdjustForTeleportDoors) {
  RVZ_BLOCK(0xA37C, RVZ_N(1, 1, 0x84, 0x8D, 0x85, 0x29, 0x0A, 0x38, 0xE5, 0x18, 0x65, 0x85) +
                        kAddDeltaCycles +
                        RVZ_N(1, 1, 0xA5, 0x29, 0x4A, 0x4A, 0x4A, 0x38, 0xE5, 0x85) +
                        kAddDeltaCycles + RVZ_N(1, 1, 0xA0));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x048E));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA2));
  revoze_and<1>(cpu, 0x0F);
  revoze_asl_a<1>(cpu);
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  add_delta(cpu, kHorizontal);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA2));
  revoze_and<1>(cpu, 0xF0);
  for (int i = 0; i < 3; i++) revoze_lsr_a<1>(cpu);
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  add_delta(cpu, kVertical);
  revoze_ldy<1>(cpu, 0x00);
fill:
  RVZ_BLOCK(0xA400, RVZ_N(1, 1, 0xA5, 0x99, 0xC8, 0xC0, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x1A14, cpu->Y));
  revoze_iny<1>(cpu);
  revoze_cpy<1>(cpu, 0x14);
  RVZ_BRANCH(!cpu->z, fill);
  RVZ_BLOCK(0xA40A, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA40A);
}
RVZ_ROUTINE(Dungeon_AdjustForTeleportDoors, 0x02A37C, M1X1)

// $02:A4CD OverworldOverlay_HandleRain: while the story stage is below 2 (in
// area $70 at any stage) and area $70's flag bit 5 is clear: the lightning
// flashes through colour math on six frames of the 256-frame cycle, thunder
// (sound $36) on frame $24, and every fourth frame the next of four phases of
// the overlay's scroll offsets (tables $02:A46D and $02:A471, read by long
// address so the data bank does not matter).
RVZ_BODY(OverworldOverlay_HandleRain) {
  RVZ_BLOCK(0xA4CD, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<1>(cpu, 0x70);
  RVZ_BRANCH(cpu->z, area_flag);
  RVZ_BLOCK(0xA4D3, RVZ_N(1, 1, 0xAF, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C5));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->c, done);
area_flag:
  RVZ_BLOCK(0xA4DB, RVZ_N(1, 1, 0xAF, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF2F0));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA4E3, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, flash_32);
  RVZ_BLOCK(0xA4E9, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, flash_72);
  RVZ_BLOCK(0xA4ED, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x24);
  RVZ_BRANCH(cpu->z, thunder);
  RVZ_BLOCK(0xA4F1, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x2C);
  RVZ_BRANCH(cpu->z, flash_72);
  RVZ_BLOCK(0xA4F5, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x58);
  RVZ_BRANCH(cpu->z, flash_32);
  RVZ_BLOCK(0xA4F9, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x5A);
  RVZ_BRANCH(!cpu->z, scroll);
flash_72:
  RVZ_BLOCK(0xA4FD, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x72);
  goto flash;
thunder:
  RVZ_BLOCK(0xA501, RVZ_N(1, 1, 0xA2, 0x8E));
  revoze_ldx<1>(cpu, 0x36);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x012E));
flash_32:
  RVZ_BLOCK(0xA506, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x32);
flash:
  RVZ_BLOCK(0xA508, RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9A));
scroll:
  RVZ_BLOCK(0xA50A, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_and<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA510, RVZ_N(1, 1, 0xAD, 0x1A, 0x29, 0x8D, 0xAA, 0xA5, 0x18, 0x7F, 0x85, 0xA5,
                          0x18, 0x7F, 0x85));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0494));
  revoze_inc_a<1>(cpu);
  revoze_and<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0494));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xE1));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_long(0x02A46D, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xE1));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xE7));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_long(0x02A471, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xE7));
done:
  RVZ_BLOCK(0xA52C, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xA52C);
}
RVZ_ROUTINE(OverworldOverlay_HandleRain, 0x02A4CD, M1X1)

// $02:A53C: one frame of the player walking around the overworld: Start, X or
// Select (with message $0186) leave for the interface module $0E; otherwise the
// player's frame, the grid cell, the camera, and then entrances, palette
// animation and the area edges, or in module $0B the special overworld's step.
RVZ_BODY(Module09_00_PlayerControl) {
  RVZ_BLOCK(0xA53C, RVZ_N(1, 1, 0xAD, 0x0D, 0x0D, 0x0D, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0112));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x02E4));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0FFC));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x04C6));
  RVZ_BRANCH(!cpu->z, player);
  RVZ_BLOCK(0xA54A, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF4));
  revoze_and<1>(cpu, 0x10);
  RVZ_BRANCH(cpu->z, x_button);
  RVZ_BLOCK(0xA550, RVZ_N(1, 1, 0x9C, 0xA9, 0x80));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_lda<1>(cpu, 0x01);
  goto menu;
x_button:
  RVZ_BLOCK(0xA557, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF6));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(cpu->z, select_button);
  RVZ_BLOCK(0xA55D, RVZ_N(1, 1, 0x9C, 0xA9, 0x80));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_lda<1>(cpu, 0x07);
  goto menu;
select_button:
  RVZ_BLOCK(0xA564, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, player);
  RVZ_BLOCK(0xA56A, RVZ_N(1, 1, 0xAD, 0x8D, 0xC2) + RVZ_N(0, 1, 0xA9, 0x8D, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0x48, 0x22));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x1CE8));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x1CF4));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x0186);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1CF0));
  revoze_sep(cpu, 0x20);
  // The message routine switches to module $0E itself; the module is put back
  // so the menu tail below saves the overworld's.
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_pha<1>(cpu);
  RVZ_JSL(0x0FFDAA, 0xA57D);
  RVZ_BLOCK(0xA581, RVZ_N(1, 1, 0x68, 0x85, 0x64, 0xA9));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, 0x0B);
menu:
  RVZ_BLOCK(0xA588, RVZ_N(1, 1, 0x85, 0xA5, 0x8D, 0xA9, 0x85, 0x60));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x010C));
  revoze_lda<1>(cpu, 0x0E);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  RVZ_RTS(0xA593);

player:
  RVZ_BLOCK(0xA594, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x04C6));
  RVZ_BRANCH(cpu->z, player_frame);
  RVZ_BLOCK(0xA599, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BCAC4, 0xA599);
player_frame:
  RVZ_BLOCK(0xA59D, RVZ_N(1, 1, 0xE2, 0x22));
  revoze_sep(cpu, 0x30);
  RVZ_JSL(0x078000, 0xA59F);
  RVZ_BLOCK(0xA5A3, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x04B4));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(cpu->z, grid);
  RVZ_BLOCK(0xA5AA, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0AFDA8, 0xA5AA);
grid:
  // $0700 = twice the grid cell: ((y AND $1E00) << 3 OR (x AND $1E00)), bytes
  // exchanged.
  RVZ_BLOCK(0xA5AE, RVZ_N(1, 1, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x29, 0x0A, 0x0A, 0x0A, 0x8D, 0xA5, 0x29, 0x0D, 0xEB,
                              0x8D, 0xE2) +
                        RVZ_N(1, 1, 0x22));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_and<0>(cpu, 0x1E00);
  for (int i = 0; i < 3; i++) revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0700));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_and<0>(cpu, 0x1E00);
  revoze_ora<0>(cpu, revoze_ea_abs(cpu, 0x0700));
  revoze_xba(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0700));
  revoze_sep(cpu, 0x20);
  RVZ_JSL(0x00E3FA, 0xA5C9);
  RVZ_BLOCK(0xA5CD, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xBB90, 0xA5CD);
  RVZ_BLOCK(0xA5D0, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x0B);
  RVZ_BRANCH(cpu->z, special_overworld);
  RVZ_BLOCK(0xA5D6, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BBBF4, 0xA5D6);
  RVZ_BLOCK(0xA5DA, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0EF582, 0xA5DA);
  RVZ_BLOCK(0xA5DE, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xA9C4, 0xA5DE);
  RVZ_BLOCK(0xA5E1, RVZ_N(1, 1, 0x80));
  goto done;
special_overworld:
  RVZ_BLOCK(0xA5E3, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAB7B, 0xA5E3);
done:
  RVZ_BLOCK(0xA5E6, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0xA5E8);
}
RVZ_ROUTINE(Module09_00_PlayerControl, 0x02A53C, M1X1)

// Rows without native code: they run in the interpreter.
RVZ_ALIAS(bank_02_A035, 0x02A035)
RVZ_ALIAS(bank_02_A089, 0x02A089)
RVZ_ALIAS(bank_02_A100, 0x02A100)
RVZ_ALIAS(bank_02_A121, 0x02A121)
RVZ_ALIAS(Module09_Overworld, 0x02A475)
