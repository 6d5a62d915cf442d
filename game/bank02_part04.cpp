// Translated game routines with entries in $02:A000-$02:A7FF: the overworld
// module's player-control submodule.
#include "runtime/revoze_toolkit.h"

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
RVZ_ALIAS(Module09_Overworld, 0x02A475)
