// Translated game routines with entries in $06:E000-$06:E7FF: the OAM
// coordinate preparation of the sprite draw routines and its two entries that
// always come back to their caller.
#include "game/velna_rtl.h"
#include "runtime/revoze_toolkit.h"

// $06:E416 Sprite_PrepOamCoord: the long entry for draw code of other banks.
// Whatever the preparation decides, control comes back here and then to the
// caller, with the carry telling off screen.
RVZ_SHARED_BODY(Sprite_PrepOamCoord) {
  RVZ_BLOCK(0xE416, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE41A, 0xE416);
  RVZ_BLOCK(0xE419, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xE419);
}
RVZ_SHARED_ROUTINE(Sprite_PrepOamCoord, 0x06E416, M0X1, M1X1)

// $06:E41A bank_06_E41A: calls the preparation one level down so that its
// return past the caller lands on this routine's caller.
RVZ_SHARED_BODY(bank_06_E41A) {
  RVZ_BLOCK(0xE41A, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE41E, 0xE41A);
  RVZ_BLOCK(0xE41D, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE41D);
}
RVZ_SHARED_ROUTINE(bank_06_E41A, 0x06E41A, M0X1, M1X1)

// $06:E41E Sprite_PrepOamCoordOrDoubleRet: screen coordinates of the current
// slot from sprite_x16/sprite_y16 and the camera, and the test whether the
// sprite lies within 64 pixels of the screen (the host widens the horizontal
// range by the widescreen side space). On screen: $00/$02 screen X/Y (Y minus
// the altitude), $04 = 0, $05 the attribute byte, Y = 0, carry clear. Off
// screen the slot is paused, handed to Sprite_KillSelf unless bit 7 of $0CAA,X
// keeps it, and the routine returns past its caller with the carry set.
RVZ_BODY(Sprite_PrepOamCoordOrDoubleRet) {
  // The entry width shows only here: a 16-bit store also clears the next
  // slot's pause byte.
  RVZ_BLOCK(0xE41E, RVZ_N(M, X, 0x9E) + RVZ_N(0, X, 0xC2, 0xAD, 0x38, 0xE5, 0x85, 0x18, 0x69,
                                                 0xC9) + RVZ_N(1, X, 0xE2, 0xB0));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0F00, cpu->X));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FD8));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0040);
  revoze_cmp<0>(cpu, 0x0170);
  revoze_sep(cpu, 0x20);
  VelnaAdjustSpritePrepHorizontalCull(cpu);
  RVZ_BRANCH(cpu->c, horizontal_miss);
  RVZ_BLOCK(0xE436, RVZ_N(1, X, 0xBD, 0x85, 0x64, 0xC2) +
                        RVZ_N(0, X, 0xAD, 0x38, 0xE5, 0x48, 0x38, 0xE5, 0x85, 0x68, 0x18, 0x69,
                              0xC9, 0xE2) +
                        RVZ_N(1, X, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F70, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FDA));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_pha<0>(cpu);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_pla<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0040);
  revoze_cmp<0>(cpu, 0x0170);
  revoze_sep(cpu, 0x20);
  RVZ_BRANCH(!cpu->c, on_screen);
  // Missed vertically: bit 5 of the hit-box properties keeps it on screen.
  RVZ_BLOCK(0xE457, RVZ_N(1, X, 0xBD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F60, cpu->X));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, off_screen);
on_screen:
  RVZ_BLOCK(0xE45E, RVZ_N(1, X, 0x18));
  revoze_set_c(cpu, false);
tail:
  RVZ_BLOCK(0xE45F, RVZ_N(1, X, 0xBD, 0x5D, 0x85, 0x64, 0xA5, 0x8D, 0xA5, 0x8D, 0xA0, 0x60));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F50, cpu->X));
  revoze_eor<1>(cpu, revoze_ea_abs_read(cpu, 0x0B89, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0FA8));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0FA9));
  revoze_ldy<X>(cpu, 0x00);
  RVZ_RTS(0xE475);
  // Missed horizontally: the screen Y takes whatever word $04 held on entry.
horizontal_miss:
  RVZ_BLOCK(0xE476, RVZ_N(1, X, 0xC2) + RVZ_N(0, X, 0xAD, 0x38, 0xE5, 0x38, 0xE5, 0x85, 0xE2));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FDA));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sep(cpu, 0x20);
off_screen:
  RVZ_BLOCK(0xE485, RVZ_N(1, X, 0xFE, 0xBD, 0x30));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0F00, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0CAA, cpu->X));
  RVZ_BRANCH(cpu->n, drop_return);
  RVZ_BLOCK(0xE48D, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x09F1F8, 0xE48D);
drop_return:
  // Drop the caller's return address: the RTS lands on the caller's caller.
  RVZ_BLOCK(0xE491, RVZ_N(1, X, 0x68, 0x68, 0x38, 0x80));
  revoze_pla<1>(cpu);
  revoze_pla<1>(cpu);
  revoze_set_c(cpu, true);
  goto tail;
}
RVZ_ROUTINE(Sprite_PrepOamCoordOrDoubleRet, 0x06E41E, M0X1, M1X1)

// $06:E496 bank_06_E496: the sprite tile test for code of other banks, with the
// data bank at $06; returns the collision bits in A (N and Z from them).
RVZ_BODY(bank_06_E496) {
  RVZ_BLOCK(0xE496, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(0xE4AB, 0xE499);
  RVZ_BLOCK(0xE49C, RVZ_N(M, X, 0xAB, 0xBD, 0x6B));
  revoze_plb(cpu);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E70, cpu->X));
  RVZ_RTL(0xE4A0);
}
RVZ_ROUTINE(bank_06_E496, 0x06E496, M1X1)

// $06:E4AB Sprite_CheckTileCollision2: clears the collision bits and tests the
// sprite on its own layer, or in a two-layer room (a non-zero collision mode)
// on layer 1 and then layer 0, where it stays. In mode 4 only layer 1 is
// tested and the sprite's own layer is put back (the tail at $06:E4A1 in front
// of the routine).
RVZ_BODY(Sprite_CheckTileCollision2) {
  RVZ_BLOCK(0xE4AB, RVZ_N(M, X, 0x9E, 0xBD, 0x30));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0E70, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0F60, cpu->X));
  RVZ_BRANCH(cpu->n, single_layer);
  RVZ_BLOCK(0xE4B3, RVZ_N(M, X, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x046C));
  RVZ_BRANCH(cpu->z, single_layer);
  RVZ_BLOCK(0xE4B8, RVZ_N(M, X, 0xBD, 0x8D, 0xA9, 0x9D, 0x20));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0F20, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FB6));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F20, cpu->X));
  RVZ_JSR(0xE4DB, 0xE4C3);
  RVZ_BLOCK(0xE4C6, RVZ_N(M, X, 0xAD, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x046C));
  revoze_cmp<M>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, own_layer);
  RVZ_BLOCK(0xE4CD, RVZ_N(M, X, 0x9E, 0x20));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0F20, cpu->X));
  RVZ_JSR(0xE4DB, 0xE4D0);
  RVZ_BLOCK(0xE4D3, RVZ_N(M, X, 0xAD, 0x9F, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0FA5));
  revoze_sta<M>(cpu, revoze_ea_long(0x7FFABC, cpu->X));
  RVZ_RTS(0xE4DA);
own_layer:
  RVZ_BLOCK(0xE4A1, RVZ_N(M, X, 0xAD, 0x9D, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0FB6));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F20, cpu->X));
  RVZ_RTS(0xE4A7);
single_layer:
  RVZ_JMP(0xE4DB, 0xE4AB);
}
RVZ_ROUTINE(Sprite_CheckTileCollision2, 0x06E4AB, M1X1)

// $06:E4DB Sprite_CheckTileCollisionSingleLayer: the sprite against the tiles
// of its current layer. Single-probe sprites count a blocked probe; others
// probe all four sides (two-layer rooms) or the sides they move towards, each
// blocked side setting its bit and pushing the sprite back. A grounded sprite
// then probes the floor and reacts to its attribute: layer switch ($1C), fall
// ($20), moving floor ($0C after a layer-0 $1C) or conveyor ($68-$6B; $08 in
// collision mode 4).
RVZ_BODY(Sprite_CheckTileCollisionSingleLayer) {
  RVZ_BLOCK(0xE4DB, RVZ_N(M, X, 0xBD, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E40, cpu->X));
  revoze_and<M>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, directions);
  RVZ_BLOCK(0xE4E2, RVZ_N(M, X, 0xA0, 0x20));
  revoze_ldy<X>(cpu, 0x6A);
  RVZ_JSR(0xE73C, 0xE4E4);
  RVZ_BLOCK(0xE4E7, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, single_done);
  RVZ_BLOCK(0xE4E9, RVZ_N(1, 1, 0xFE));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0E70, cpu->X));
single_done:
  RVZ_BLOCK(0xE4EC, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE4EC);
directions:
  RVZ_BLOCK(0xE4ED, RVZ_N(M, X, 0xBD, 0x30));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0F60, cpu->X));
  RVZ_BRANCH(cpu->n, moving);
  RVZ_BLOCK(0xE4F2, RVZ_N(M, X, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x046C));
  RVZ_BRANCH(cpu->z, moving);
  RVZ_BLOCK(0xE4F7, RVZ_N(M, X, 0xA0));
  revoze_ldy<X>(cpu, 0x01);
vertical_sides:  // the probes hand Y back as their direction
  RVZ_BLOCK(0xE4F9, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE5EE, 0xE4F9);
  RVZ_BLOCK(0xE4FC, RVZ_N(1, 1, 0x88, 0x10));
  revoze_dey<1>(cpu);
  RVZ_BRANCH(!cpu->n, vertical_sides);
  RVZ_BLOCK(0xE4FF, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x03);
horizontal_sides:
  RVZ_BLOCK(0xE501, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE5B8, 0xE501);
  RVZ_BLOCK(0xE504, RVZ_N(1, 1, 0x88, 0xC0, 0xD0));
  revoze_dey<1>(cpu);
  revoze_cpy<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, horizontal_sides);
  RVZ_BLOCK(0xE509, RVZ_N(1, 1, 0x80));
  goto floor;
moving:
  RVZ_BLOCK(0xE50B, RVZ_N(M, X, 0xA0, 0xBD, 0xF0));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D40, cpu->X));
  RVZ_BRANCH(cpu->z, horizontal);
  RVZ_BLOCK(0xE512, RVZ_N(M, X, 0x30));
  RVZ_BRANCH(cpu->n, up);
  RVZ_BLOCK(0xE514, RVZ_N(M, X, 0xC8));
  revoze_iny<X>(cpu);
up:
  RVZ_BLOCK(0xE515, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xE5EE, 0xE515);
horizontal:
  RVZ_BLOCK(0xE518, RVZ_N(1, 1, 0xA0, 0xBD, 0xF0));
  revoze_ldy<1>(cpu, 0x02);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D50, cpu->X));
  RVZ_BRANCH(cpu->z, floor);
  RVZ_BLOCK(0xE51F, RVZ_N(1, 1, 0x30));
  RVZ_BRANCH(cpu->n, left);
  RVZ_BLOCK(0xE521, RVZ_N(1, 1, 0xC8));
  revoze_iny<1>(cpu);
left:
  RVZ_BLOCK(0xE522, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE5B8, 0xE522);
floor:
  RVZ_BLOCK(0xE525, RVZ_N(1, 1, 0xBD, 0x30));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BE0, cpu->X));
  RVZ_BRANCH(cpu->n, floor_done);
  RVZ_BLOCK(0xE52A, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F70, cpu->X));
  RVZ_BRANCH(!cpu->z, floor_done);
  RVZ_BLOCK(0xE52F, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x68);
  RVZ_JSR(0xE73C, 0xE531);
  RVZ_BLOCK(0xE534, RVZ_N(1, 1, 0xAD, 0x9F, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FA5));
  revoze_sta<1>(cpu, revoze_ea_long(0x7FF9C2, cpu->X));
  revoze_cmp<1>(cpu, 0x1C);
  RVZ_BRANCH(!cpu->z, not_layer_switch);
  RVZ_BLOCK(0xE53F, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FB3));
  RVZ_BRANCH(cpu->z, floor_done);
  RVZ_BLOCK(0xE544, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  revoze_cmp<1>(cpu, 0x0B);
  RVZ_BRANCH(!cpu->z, floor_done);
  RVZ_BLOCK(0xE54B, RVZ_N(1, 1, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F20, cpu->X));
floor_done:  // the return the early exits of the floor probe reach
  RVZ_BLOCK(0xE550, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE550);
not_layer_switch:
  RVZ_BLOCK(0xE551, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, not_pit);
  RVZ_BLOCK(0xE555, RVZ_N(1, 1, 0xBD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0B6B, cpu->X));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xE55C, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, indoors);
  RVZ_BLOCK(0xE560, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0xE0AB, 0xE560);
indoors:
  RVZ_BLOCK(0xE563, RVZ_N(1, 1, 0xA9, 0x9D, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<1>(cpu, 0x13);
  RVZ_BRANCH(cpu->z, short_fall);
  RVZ_BLOCK(0xE56F, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x26);
  RVZ_BRANCH(cpu->z, short_fall);
  RVZ_BLOCK(0xE573, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x5F);
  goto set_timer;
short_fall:
  RVZ_BLOCK(0xE577, RVZ_N(1, 1, 0x5E, 0x1E, 0xA9));
  revoze_lsr<1>(cpu, revoze_ea_abs(cpu, 0x0F50, cpu->X));
  revoze_asl<1>(cpu, revoze_ea_abs(cpu, 0x0F50, cpu->X));
  revoze_lda<1>(cpu, 0x3F);
set_timer:
  RVZ_BLOCK(0xE57F, RVZ_N(1, 1, 0x9D, 0x60));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  RVZ_RTS(0xE582);
not_pit:
  RVZ_BLOCK(0xE583, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->z, not_moving_floor);
  RVZ_BLOCK(0xE587, RVZ_N(1, 1, 0xBF, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7FFABC, cpu->X));
  revoze_cmp<1>(cpu, 0x1C);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xE58F, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE624, 0xE58F);
  RVZ_BLOCK(0xE592, RVZ_N(1, 1, 0xBD, 0x09, 0x9D, 0x60));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E70, cpu->X));
  revoze_ora<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E70, cpu->X));
  RVZ_RTS(0xE59A);
not_moving_floor:
  RVZ_BLOCK(0xE59B, RVZ_N(1, 1, 0xC9, 0x90));
  revoze_cmp<1>(cpu, 0x68);
  RVZ_BRANCH(!cpu->c, not_conveyor);
  RVZ_BLOCK(0xE59F, RVZ_N(1, 1, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0x6C);
  RVZ_BRANCH(cpu->c, not_conveyor);
  RVZ_BLOCK(0xE5A3, RVZ_N(1, 1, 0xA8, 0x80));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);  // TAY
  goto conveyor;
not_conveyor:
  RVZ_BLOCK(0xE5A6, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x08);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xE5AA, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xE5B1, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x6A);
conveyor:
  RVZ_BLOCK(0xE5B3, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1D8010, 0xE5B3);
done:
  RVZ_BLOCK(0xE5B7, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE5B7);
}
RVZ_ROUTINE(Sprite_CheckTileCollisionSingleLayer, 0x06E4DB, M1X1)
