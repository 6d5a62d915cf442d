// Translated game routines with entries in $02:A000-$02:A7FF: the overworld
// module's player-control submodule.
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
