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
