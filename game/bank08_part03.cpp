// Translated game routines with entries in $08:9800-$08:9FFF: the bomb's
// blast damage, the lift, carry and throw of liftable ancillae, the position
// latches of lifted and carried ancillae (at the player, above the player's
// head, at the carried position) and the switch of an ancilla's Y between its
// stored form and the form with its altitude taken out; the bomb's distance
// from the player.
#include "runtime/revoze_toolkit.h"

// $08:9815 Bomb_CheckSpriteAndPlayerDamage: during explosion steps 1-8 the
// blast hurts sprites, then the player when on the bomb's floor, not already
// hit and overlapping a 32 x 32 box around the bomb: knock-back away from the
// bomb, hop, input lock and hurt timer by the distance index, and damage by
// armour unless the room forbids it. An invulnerable player lifting or
// carrying this bomb drops it instead. The early exits return through the
// handler's RTS at $08:97B5 (the later ones by the BRL at $08:983E).
RVZ_BODY(Bomb_CheckSpriteAndPlayerDamage) {
  RVZ_BLOCK(0x9815, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  RVZ_BRANCH(cpu->z, handler_return);
  RVZ_BLOCK(0x981A, RVZ_N(1, 1, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->c, handler_return);
  RVZ_BLOCK(0x981E, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8287, 0x981E);
  RVZ_BLOCK(0x9821, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  RVZ_BRANCH(cpu->z, player_gates);
  RVZ_BLOCK(0x9826, RVZ_N(1, 1, 0xAC, 0x88, 0x84, 0xE4, 0xD0));
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, 0x02EC));
  revoze_dey<1>(cpu);
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cpx<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(!cpu->z, long_return);
  RVZ_BLOCK(0x9830, RVZ_N(1, 1, 0xAD, 0x10));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  RVZ_BRANCH(!cpu->n, long_return);
  RVZ_BLOCK(0x9835, RVZ_N(1, 1, 0x29, 0x8D, 0xA9, 0x85));
  revoze_and<1>(cpu, 0x7F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
long_return:
  RVZ_BLOCK(0x983E, RVZ_N(1, 1, 0x82));
handler_return:
  RVZ_BLOCK(0x97B5, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x97B5);
player_gates:
  RVZ_BLOCK(0x9841, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(!cpu->z, long_return);
  RVZ_BLOCK(0x9845, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  RVZ_BRANCH(!cpu->z, long_return);
  RVZ_BLOCK(0x9849, RVZ_N(1, 1, 0xBD, 0xC5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C7C, cpu->X));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_BRANCH(!cpu->z, long_return);
  // Player box at (player X, player Y), $10 x $18; blast box at the bomb
  // less $10 on each axis (16-bit), $20 x $20.
  RVZ_BLOCK(0x9850, RVZ_N(1, 1, 0xA5, 0x85, 0xA5, 0x85, 0xA5, 0x85, 0xA5, 0x85, 0xA9, 0x85, 0xA9,
                          0x85, 0xBD, 0x85, 0xBD, 0x85, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x38, 0xE9, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x38, 0xE9, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0x85, 0xA9, 0x85, 0x85, 0x22));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, 0x18);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C18, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0010);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0010);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_lda<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x07));
  RVZ_JSL(0x0683E6, 0x98A2);
  RVZ_BLOCK(0x98A6, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  // Knock-back from (bomb X - 8, bomb Y - 12) towards the player.
  RVZ_BLOCK(0x98A8, RVZ_N(1, 1, 0xBD, 0x18, 0x69, 0x85, 0xBD, 0x69, 0x85, 0xBD, 0x18, 0x69, 0x85,
                          0xBD, 0x69, 0x85, 0xDA, 0x20));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0xF8);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C18, cpu->X));
  revoze_adc<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0xF4);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_adc<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_push_index<1>(cpu, cpu->X);
  RVZ_JSR(0x9CCE, 0x98C7);
  RVZ_BLOCK(0x98CA, RVZ_N(1, 1, 0xB9, 0xA8, 0x22));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x97E2, cpu->Y));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  RVZ_JSL(0x04EB63, 0x98CE);
  RVZ_BLOCK(0x98D2, RVZ_N(1, 1, 0xFA, 0xAD, 0xD0));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x98D8, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FFC));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x98DF, RVZ_N(1, 1, 0xA5, 0x85, 0xA5, 0x85, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x28));
  RVZ_JSR(0x9CCE, 0x98E7);
  RVZ_BLOCK(0x98EA, RVZ_N(1, 1, 0xB9, 0x85, 0x8D, 0xB9, 0x85, 0xA9, 0x85, 0xA9, 0x8D, 0xAD, 0x30));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x97F2, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02C7));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9802, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_lda<1>(cpu, 0x3A);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  RVZ_BRANCH(cpu->n, done);
  RVZ_BLOCK(0x9905, RVZ_N(1, 1, 0xDA, 0xAF, 0xAA, 0xBD, 0x8D, 0xFA));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF35B));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9812, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0373));
  revoze_pull_index<1>(cpu, cpu->X);
done:
  RVZ_BLOCK(0x9912, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9912);
}
RVZ_ROUTINE(Bomb_CheckSpriteAndPlayerDamage, 0x089815, M1X1)

// $08:9976 Ancilla_HandleLiftLogic: the per-frame lift, carry and throw of a
// liftable ancilla (bombs, the Doridar block). A dropped or thrown ancilla
// only falls or flies. Otherwise the slot becomes the player's lift target
// ($02EC = slot + 1) while the player touches it on its floor, facing it or
// standing close; once the player lifts (bit 7 of $0308) it rises through
// lift steps 0-2 timed by $08:9943 to step 3 above the head, is carried, and
// is thrown in the facing direction (button, throw request, deep water or
// bunny form) with the speeds of $08:9952/$08:9956: a flight under gravity
// with two ground contacts, the first halving the speeds. Losing the player
// (input lock while vulnerable, $03FD, aux state 1) drops it with one bounce.
// The code runs in three stretches around the position latches and returns
// through their RTSs at $08:9A94 and $08:9C3D; the gap $08:9BBC-$08:9BCC
// holds none of it.
RVZ_BODY(Ancilla_HandleLiftLogic) {
  RVZ_BLOCK(0x9976, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03EA, cpu->X));
  RVZ_BRANCH(cpu->z, not_dropped);
  RVZ_BLOCK(0x997B, RVZ_N(1, 1, 0x4C));
  goto drop_fall;
not_dropped:
  RVZ_BLOCK(0x997E, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0385, cpu->X));
  RVZ_BRANCH(cpu->z, on_hand);
  RVZ_BLOCK(0x9983, RVZ_N(1, 1, 0x4C));
  goto flight;
on_hand:
  RVZ_BLOCK(0x9986, RVZ_N(1, 1, 0x86, 0xAD, 0xF0));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02EC));
  RVZ_BRANCH(cpu->z, target_test);
  RVZ_BLOCK(0x998D, RVZ_N(1, 1, 0x3A, 0xC5, 0xF0));
  revoze_dec_a<1>(cpu);
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(cpu->z, drop_test);
back:
  RVZ_BLOCK(0x9992, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9992);
drop_test:
  RVZ_BLOCK(0x9993, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  RVZ_BRANCH(!cpu->z, not_locked);
  RVZ_BLOCK(0x9998, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  RVZ_BRANCH(!cpu->z, drop);
not_locked:
  RVZ_BLOCK(0x999C, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x03FD));
  RVZ_BRANCH(!cpu->z, drop);
  RVZ_BLOCK(0x99A1, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, drop);
  RVZ_BLOCK(0x99A7, RVZ_N(1, 1, 0xAD, 0x30));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  RVZ_BRANCH(cpu->n, lift);
  RVZ_BLOCK(0x99AC, RVZ_N(1, 1, 0x80));
  goto target_test;
drop:
  RVZ_BLOCK(0x99AE, RVZ_N(1, 1, 0xA9, 0x9D, 0x9E, 0x9C, 0x9E, 0x4C));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03EA, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0294, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02EC));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0BF0, cpu->X));
  goto drop_fall;
target_test:
  // The target is taken away every frame the player is not lifting, and
  // given back while the player touches the slot on its floor, facing it
  // ($08:9972 by dominant axis and side) or standing close.
  RVZ_BLOCK(0x99BF, RVZ_N(1, 1, 0x9C, 0xBD, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02EC));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  RVZ_BRANCH(!cpu->z, back);
  RVZ_BLOCK(0x99C7, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  RVZ_BRANCH(!cpu->z, back);
  RVZ_BLOCK(0x99CC, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSR(0xF76B, 0x99CE);  // Ancilla_CheckRuzaCollision
  RVZ_BLOCK(0x99D1, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, back);
  RVZ_BLOCK(0x99D3, RVZ_N(1, 1, 0xBD, 0xC5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C7C, cpu->X));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_BRANCH(!cpu->z, back);
  RVZ_BLOCK(0x99DA, RVZ_N(1, 1, 0xA5, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_cmp<1>(cpu, 0x10);
  RVZ_BRANCH(cpu->c, facing);
  RVZ_BLOCK(0x99E0, RVZ_N(1, 1, 0xA5, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->c, become_target);
facing:
  RVZ_BLOCK(0x99E6, RVZ_N(1, 1, 0xA5, 0xC5, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_BRANCH(!cpu->c, across);
  RVZ_BLOCK(0x99EC, RVZ_N(1, 1, 0xA0, 0xA5, 0x10));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x04));
  RVZ_BRANCH(!cpu->n, facing_class);
  RVZ_BLOCK(0x99F2, RVZ_N(1, 1, 0xC8, 0x80));
  revoze_iny<1>(cpu);
  goto facing_class;
across:
  RVZ_BLOCK(0x99F5, RVZ_N(1, 1, 0xA0, 0xA5, 0x10));
  revoze_ldy<1>(cpu, 0x02);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x06));
  RVZ_BRANCH(!cpu->n, facing_class);
  RVZ_BLOCK(0x99FB, RVZ_N(1, 1, 0xC8));
  revoze_iny<1>(cpu);
facing_class:
  RVZ_BLOCK(0x99FC, RVZ_N(1, 1, 0xB9, 0xC5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9972, cpu->Y));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  RVZ_BRANCH(cpu->z, become_target);
  RVZ_BLOCK(0x9A03, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9A03);
become_target:
  RVZ_BLOCK(0x9A04, RVZ_N(1, 1, 0x8A, 0x1A, 0x8D, 0xA9, 0x9D, 0xA8, 0xB9, 0x9D, 0x9E, 0x9E, 0x60));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02EC));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0380, cpu->X));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9943, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03B1, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0385, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x029E, cpu->X));
  RVZ_RTS(0x9A1B);
lift:
  RVZ_BLOCK(0x9A1C, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, carry);
  RVZ_BLOCK(0x9A23, RVZ_N(1, 1, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0380, cpu->X));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, carry);
  RVZ_BLOCK(0x9A2A, RVZ_N(1, 1, 0xBC, 0xD0));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0x0380, cpu->X));
  RVZ_BRANCH(!cpu->z, lift_timer);
  RVZ_BLOCK(0x9A2F, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03B1, cpu->X));
  revoze_cmp<1>(cpu, 0x10);
  RVZ_BRANCH(!cpu->z, lift_timer);
  RVZ_BLOCK(0x9A36, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x1D);
  RVZ_JSR(0x8027, 0x9A38);  // Ancilla_Sfx2_Pan
lift_timer:
  RVZ_BLOCK(0x9A3B, RVZ_N(1, 1, 0xDE, 0x10));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x03B1, cpu->X));
  if (!cpu->n) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0x9A6A, 0x9A3E);  // Ancilla_LatchRuzaCoordinates, Y = step
  }
  RVZ_BLOCK(0x9A40, RVZ_N(1, 1, 0xC8, 0x98, 0x9D, 0xB9, 0x9D, 0xC0, 0xD0));
  revoze_iny<1>(cpu);
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0380, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9943, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03B1, cpu->X));
  revoze_cpy<1>(cpu, 0x03);
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0x9A6A, 0x9A4D);
  }
  // Step 3 runs on into Ancilla_LatchAltitudeAboveRuza.
  RVZ_JMP(0x9A4F, 0x9A4D);
latch_return:
  RVZ_BLOCK(0x9A94, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9A94);
carry:
  RVZ_BLOCK(0x9A95, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0380, cpu->X));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, latch_return);
  RVZ_BLOCK(0x9A9C, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, throw_it);
  RVZ_BLOCK(0x9AA3, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, held);
  RVZ_BLOCK(0x9AA7, RVZ_N(1, 1, 0xA5, 0x05, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF6));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0xF4));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(!cpu->z, throw_it);
held:
  RVZ_BLOCK(0x9AAF, RVZ_N(1, 1, 0x4C));
  goto carried;
throw_it:
  RVZ_BLOCK(0x9AB2, RVZ_N(1, 1, 0xA5, 0x4A, 0x9D, 0xA8, 0xA9, 0x9D, 0xB9, 0x9D, 0xB9, 0x9D, 0xA9,
                          0x8D, 0x3A, 0x9D, 0x9C, 0x9E, 0x9E, 0x9E, 0xA9, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C72, cpu->X));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, 0x18);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0294, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9952, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C22, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9956, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C2C, cpu->X));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_dec_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0385, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02EC));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0BF0, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0380, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0280, cpu->X));
  revoze_lda<1>(cpu, 0x13);
  RVZ_JSR(0x802E, 0x9AE1);  // Ancilla_Sfx3_Pan
flight:
  RVZ_BLOCK(0x9AE4, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  RVZ_BRANCH(cpu->z, fly);
  RVZ_BLOCK(0x9AE9, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9AE9);
fly:
  RVZ_BLOCK(0x9AEA, RVZ_N(1, 1, 0xBD, 0x38, 0xE9, 0x9D, 0x20));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0294, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0294, cpu->X));
  RVZ_JSR(0x908B, 0x9AF3);  // Ancilla_MoveY
  RVZ_BLOCK(0x9AF6, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9080, 0x9AF6);  // Ancilla_MoveX
  RVZ_BLOCK(0x9AF9, RVZ_N(1, 1, 0xBD, 0x85, 0x20));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x029E, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_JSR(0x90B7, 0x9AFE);  // Ancilla_MoveZ
  // Flagged ancillae thrown in direction 1 carry their rise in their Y.
  RVZ_BLOCK(0x9B01, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BF0, cpu->X));
  RVZ_BRANCH(cpu->z, ground_test);
  RVZ_BLOCK(0x9B06, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, ground_test);
  RVZ_BLOCK(0x9B0D, RVZ_N(1, 1, 0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x30));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x029E, cpu->X));
  RVZ_BRANCH(cpu->n, ground_test);
  RVZ_BLOCK(0x9B1C, RVZ_N(1, 1, 0x38, 0xE5, 0x85, 0xC2) + RVZ_N(0, 1, 0xA5, 0x29, 0xC9, 0x90));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->c, rise);
  RVZ_BLOCK(0x9B2D, RVZ_N(0, 1, 0x09));
  revoze_ora<0>(cpu, 0xFF00);
rise:
  RVZ_BLOCK(0x9B30, RVZ_N(0, 1, 0x18, 0x65, 0x85, 0xE2) + RVZ_N(1, 1, 0xA5, 0x9D, 0xA5, 0x9D));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BFA, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C0E, cpu->X));
ground_test:
  // Altitudes $80-$FE are a ground contact; $FF is still in the air.
  RVZ_BLOCK(0x9B41, RVZ_N(1, 1, 0xBD, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x029E, cpu->X));
  revoze_cmp<1>(cpu, 0x80);
  RVZ_BRANCH(!cpu->c, aloft);
  RVZ_BLOCK(0x9B48, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(!cpu->z, ground_contact);
aloft:
  RVZ_BLOCK(0x9B4C, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9B4C);
ground_contact:
  RVZ_BLOCK(0x9B4D, RVZ_N(1, 1, 0x9E, 0xA9, 0x20));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x029E, cpu->X));
  revoze_lda<1>(cpu, 0x21);
  RVZ_JSR(0x8027, 0x9B52);  // Ancilla_Sfx2_Pan
  RVZ_BLOCK(0x9B55, RVZ_N(1, 1, 0xFE, 0xBD, 0xC9, 0xD0));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0385, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0385, cpu->X));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, first_contact);
  RVZ_BLOCK(0x9B5F, RVZ_N(1, 1, 0x9E, 0x9E, 0x9E, 0x64, 0x9E, 0x9E, 0x9E, 0xBD, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x029E, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0385, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0BF0, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C22, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C2C, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0294, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03D5, cpu->X));
  RVZ_BRANCH(cpu->z, landed);
  RVZ_BLOCK(0x9B78, RVZ_N(1, 1, 0x9D, 0x9E));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C7C, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03D5, cpu->X));
landed:
  RVZ_BLOCK(0x9B7E, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9B7E);
first_contact:
  // Both speeds are halved towards zero; the X speed's sign picks the new
  // altitude speed from $08:996A.
  RVZ_BLOCK(0x9B7F, RVZ_N(1, 1, 0xA0, 0xBD, 0x10));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C22, cpu->X));
  RVZ_BRANCH(!cpu->n, halve_y);
  RVZ_BLOCK(0x9B86, RVZ_N(1, 1, 0x49, 0x1A, 0xA0));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_ldy<1>(cpu, 0x01);
halve_y:
  RVZ_BLOCK(0x9B8B, RVZ_N(1, 1, 0x4A, 0xC0, 0xD0));
  revoze_lsr_a<1>(cpu);
  revoze_cpy<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, store_y);
  RVZ_BLOCK(0x9B90, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
store_y:
  RVZ_BLOCK(0x9B93, RVZ_N(1, 1, 0x9D, 0xA0, 0xBD, 0x10));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C22, cpu->X));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C2C, cpu->X));
  RVZ_BRANCH(!cpu->n, halve_x);
  RVZ_BLOCK(0x9B9D, RVZ_N(1, 1, 0x49, 0x1A, 0xA0));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_ldy<1>(cpu, 0x01);
halve_x:
  RVZ_BLOCK(0x9BA2, RVZ_N(1, 1, 0x4A, 0xC0, 0xD0));
  revoze_lsr_a<1>(cpu);
  revoze_cpy<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, store_x);
  RVZ_BLOCK(0x9BA7, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
store_x:
  RVZ_BLOCK(0x9BAA, RVZ_N(1, 1, 0x9D, 0xB9, 0x9D, 0xBD, 0xF0));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C2C, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x996A, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0294, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BF0, cpu->X));
  RVZ_BRANCH(cpu->z, bounced);
  RVZ_BLOCK(0x9BB8, RVZ_N(1, 1, 0x9E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0BF0, cpu->X));
bounced:
  RVZ_BLOCK(0x9BBB, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9BBB);
carried:
  RVZ_BLOCK(0x9BCD, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  RVZ_BRANCH(!cpu->z, bounced);
  RVZ_BLOCK(0x9BD2, RVZ_N(1, 1, 0xA5, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->c, keep_carrying);
  // Falling into a pit takes the carried ancilla away.
  RVZ_BLOCK(0x9BD8, RVZ_N(1, 1, 0x64, 0x9C, 0x9E, 0x60));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02EC));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
  RVZ_RTS(0x9BE0);
deep_water:
  RVZ_BLOCK(0x9BE1, RVZ_N(1, 1, 0x9C, 0x4C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  goto throw_it;
keep_carrying:
  RVZ_BLOCK(0x9BE7, RVZ_N(1, 1, 0xAD, 0x0D, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
  RVZ_BRANCH(!cpu->z, deep_water);
  // Runs on into Ancilla_LatchCarriedPosition.
  RVZ_JMP(0x9BEF, 0x9BED);
drop_return:
  RVZ_BLOCK(0x9C3D, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9C3D);
drop_fall:
  // A drop falls straight down (only once the lift had finished), bounces
  // once and settles at the next ground contact.
  RVZ_BLOCK(0x9C3E, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  RVZ_BRANCH(!cpu->z, drop_return);
  RVZ_BLOCK(0x9C43, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0380, cpu->X));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, settle);
  RVZ_BLOCK(0x9C4A, RVZ_N(1, 1, 0xBD, 0x38, 0xE9, 0x9D, 0x20));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0294, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0294, cpu->X));
  RVZ_JSR(0x90B7, 0x9C53);  // Ancilla_MoveZ
  RVZ_BLOCK(0x9C56, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x029E, cpu->X));
  RVZ_BRANCH(cpu->z, drop_ground);
  RVZ_BLOCK(0x9C5B, RVZ_N(1, 1, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0xFC);
  RVZ_BRANCH(cpu->c, drop_ground);
  RVZ_BLOCK(0x9C5F, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9C5F);
drop_ground:
  RVZ_BLOCK(0x9C60, RVZ_N(1, 1, 0xA9, 0x9D, 0xBD, 0x1A, 0x9D, 0xC9, 0xD0));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x029E, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03EA, cpu->X));
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03EA, cpu->X));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, rebound);
  RVZ_BLOCK(0x9C70, RVZ_N(1, 1, 0x9E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0380, cpu->X));
settle:
  RVZ_BLOCK(0x9C73, RVZ_N(1, 1, 0x9E, 0x64, 0x60));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03EA, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  RVZ_RTS(0x9C78);
rebound:
  RVZ_BLOCK(0x9C79, RVZ_N(1, 1, 0xA9, 0x9D, 0x60));
  revoze_lda<1>(cpu, 0x18);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0294, cpu->X));
  RVZ_RTS(0x9C7E);
}
RVZ_ROUTINE(Ancilla_HandleLiftLogic, 0x089976, M1X1)

// $08:9A4F Ancilla_LatchAltitudeAboveRuza: altitude $11, the 16-bit Y raised
// by $11 and the priority flag cleared; returns through the RTS at $08:9A94.
RVZ_BODY(Ancilla_LatchAltitudeAboveRuza) {
  RVZ_BLOCK(0x9A4F, RVZ_N(M, X, 0xA9, 0x9D, 0xBD, 0x18, 0x69, 0x9D, 0xBD, 0x69, 0x9D, 0x9E, 0x80));
  revoze_lda<1>(cpu, 0x11);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x029E, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x11);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BFA, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_adc<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C0E, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0280, cpu->X));
  // BRA to the last byte of Ancilla_LatchRuzaCoordinates.
  RVZ_BLOCK(0x9A94, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9A94);
}
RVZ_ROUTINE(Ancilla_LatchAltitudeAboveRuza, 0x089A4F, M1X0, M1X1)

// $08:9A6A Ancilla_LatchRuzaCoordinates: the slot's Y and X become the
// player's plus the 16-bit offsets at $08:9913/$08:992B, index 8 x row (Y on
// entry) + facing. The code has no REP or SEP: every width runs the same
// instructions at its own widths.
RVZ_BODY(Ancilla_LatchRuzaCoordinates) {
  RVZ_BLOCK(0x9A6A, RVZ_N(M, X, 0x98, 0x0A, 0x0A, 0x0A, 0x18, 0x65, 0xA8, 0xA5, 0x18, 0x79, 0x9D,
                          0xA5, 0x79, 0x9D, 0xA5, 0x18, 0x79, 0x9D, 0xA5, 0x79, 0x9D, 0x60));
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_asl_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x9913, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0BFA, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x9914, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0C0E, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x992B, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0C04, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x992C, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0C18, cpu->X));
  RVZ_RTS(0x9A94);
}
RVZ_ROUTINE(Ancilla_LatchRuzaCoordinates, 0x089A6A, M0X0, M0X1, M1X0, M1X1)

// $08:9BEF Ancilla_LatchCarriedPosition: the carried object sits at the
// player's X + 8 and Y + $12 + the animation step's offset ($08:9946), less
// the player's altitude (the word $FFFF counting as 0); it takes the player's
// floor and the player walks at carrying speed.
RVZ_BODY(Ancilla_LatchCarriedPosition) {
  RVZ_BLOCK(0x9BEF, RVZ_N(M, X, 0xA5, 0x0A, 0xA8, 0xA9, 0x85, 0xA5, 0x9D, 0xAD, 0x9D, 0xC2) +
                        RVZ_N(0, X, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_asl_a<1>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C7C, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0476));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03CA, cpu->X));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(!cpu->z, sum);
  RVZ_BLOCK(0x9C0B, RVZ_N(0, X, 0xA9));
  revoze_lda<0>(cpu, 0x0000);
sum:
  RVZ_BLOCK(0x9C0E, RVZ_N(0, X, 0x49, 0x1A, 0x18, 0x65, 0x18, 0x79, 0x18, 0x69, 0x85, 0xA5, 0x18,
                          0x69, 0x85, 0xE2) +
                        RVZ_N(1, X, 0xA5, 0x9D, 0xA5, 0x9D, 0xA5, 0x9D, 0xA5, 0x9D, 0x60));
  revoze_eor<0>(cpu, 0xFFFF);
  revoze_inc_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x9946, cpu->Y));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0012);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BFA, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C0E, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C04, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C18, cpu->X));
  RVZ_RTS(0x9C3D);
}
RVZ_ROUTINE(Ancilla_LatchCarriedPosition, 0x089BEF, M1X0, M1X1)

// $08:9C7F Ancilla_LatchYCoordToZ: keeps the slot's Y in $72/$73 and, for
// direction 1, takes the sign-extended altitude out of it (an altitude of $FF
// counting as 0); other directions write the Y back unchanged.
RVZ_BODY(Ancilla_LatchYCoordToZ) {
  RVZ_BLOCK(0x9C7F, RVZ_N(M, X, 0xBD, 0x85, 0xBD, 0x85, 0x64, 0x64, 0xBD, 0x0A, 0xA8, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x73));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_asl_a<1>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, wide);
  RVZ_BLOCK(0x9C96, RVZ_N(M, X, 0xBD, 0x85, 0x10));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x029E, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_BRANCH(!cpu->n, wide);
  RVZ_BLOCK(0x9C9D, RVZ_N(M, X, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0D));
wide:
  RVZ_BLOCK(0x9CA1, RVZ_N(M, X, 0xC2) + RVZ_N(0, X, 0xA5, 0xC9, 0xD0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(!cpu->z, sum);
  RVZ_BLOCK(0x9CAA, RVZ_N(0, X, 0xA9));
  revoze_lda<0>(cpu, 0x0000);
sum:
  RVZ_BLOCK(0x9CAD, RVZ_N(0, X, 0x49, 0x1A, 0x18, 0x65, 0x85, 0xE2) +
                        RVZ_N(1, X, 0xA5, 0x9D, 0xA5, 0x9D, 0x60));
  revoze_eor<0>(cpu, 0xFFFF);
  revoze_inc_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BFA, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C0E, cpu->X));
  RVZ_RTS(0x9CC2);
}
RVZ_ROUTINE(Ancilla_LatchYCoordToZ, 0x089C7F, M1X0, M1X1)

// $08:9CC3 bank_08_9CC3: writes the Y kept in $72/$73 back to the slot.
RVZ_BODY(bank_08_9CC3) {
  RVZ_BLOCK(0x9CC3, RVZ_N(1, 1, 0xA5, 0x9D, 0xA5, 0x9D, 0x60));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x73));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C0E, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BFA, cpu->X));
  RVZ_RTS(0x9CCD);
}
RVZ_ROUTINE(bank_08_9CC3, 0x089CC3, M1X1)

// $08:9CCE Bomb_GetDisplacementFromRuza: Y = (|player X + 8 - bomb X| +
// |player Y + 12 - bomb Y|, low byte) / 4, the index of the knock-back tables.
// The bomb's position goes through scratch ($06/$07 X, $04/$05 Y; |dx| is left
// in $0A/$0B). Entered with a 16-bit accumulator the copies move words, each
// also writing the next scratch byte, so $06 ends up holding the byte after
// the slot's Y high byte. Returns with an 8-bit accumulator and carry clear.
RVZ_BODY(Bomb_GetDisplacementFromRuza) {
  RVZ_BLOCK(0x9CCE, RVZ_N(M, X, 0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xC2) +
                        RVZ_N(0, X, 0xA5, 0x18, 0x69, 0x38, 0xE5, 0x10));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C18, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x06));
  RVZ_BRANCH(!cpu->n, dx_positive);
  RVZ_BLOCK(0x9CEF, RVZ_N(0, X, 0x49, 0x1A));
  revoze_eor<0>(cpu, 0xFFFF);
  revoze_inc_a<0>(cpu);
dx_positive:
  RVZ_BLOCK(0x9CF3, RVZ_N(0, X, 0x85, 0xA5, 0x18, 0x69, 0x38, 0xE5, 0x10));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x000C);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  RVZ_BRANCH(!cpu->n, dy_positive);
  RVZ_BLOCK(0x9D00, RVZ_N(0, X, 0x49, 0x1A));
  revoze_eor<0>(cpu, 0xFFFF);
  revoze_inc_a<0>(cpu);
dy_positive:
  RVZ_BLOCK(0x9D04, RVZ_N(0, X, 0x18, 0x65, 0x29, 0x4A, 0x4A, 0xA8, 0xE2) + RVZ_N(1, X, 0x60));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_and<0>(cpu, 0x00FC);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0x9D0F);
}
RVZ_ROUTINE(Bomb_GetDisplacementFromRuza, 0x089CCE, M0X0, M0X1, M1X0, M1X1)

// $08:9E9E Bomb_Draw: the bomb, or its explosion frame, raised by its altitude
// and drawn by AncillaDraw_Explosion with the step's frame ($08:954E, first
// piece through $08:9E8A) and piece count ($08:9E93). The fuse bomb takes
// palette 2 and flashes while under $20 frames remain, the explosion palette
// 1; a bomb with its priority flag takes the top priority unless it is held
// above the player or its altitude byte is $FF. An unexploded bomb that the
// player lifts or carries (or any one while the Zedizaraz king is sprite 0)
// draws into a fresh 12-byte OAM area, or a thrown or carried one into the
// fixed entries from 52 on; on tiles $09 and $40 its pieces start at OAM byte
// 8 to leave room for the underside. Only the first call depends on the entry
// widths: it returns 8-bit.
RVZ_SHARED_BODY(Bomb_Draw) {
  RVZ_BLOCK(0x9E9E, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF6A4, 0x9E9E);
  RVZ_BLOCK(0x9EA1, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xBD, 0x29, 0xC9, 0x90));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x029E, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->c, positive);
  RVZ_BLOCK(0x9EAE, RVZ_N(0, 1, 0x09));
  revoze_ora<0>(cpu, 0xFF00);
positive:
  RVZ_BLOCK(0x9EB1, RVZ_N(0, 1, 0x85, 0xA5, 0xC9, 0xF0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(cpu->z, raise);
  RVZ_BLOCK(0x9EBA, RVZ_N(0, 1, 0xBD, 0x29, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0380, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0003);
  RVZ_BRANCH(cpu->z, raise);
  RVZ_BLOCK(0x9EC5, RVZ_N(0, 1, 0xBD, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0280, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, raise);
  RVZ_BLOCK(0x9ECD, RVZ_N(0, 1, 0xA9, 0x8F));
  revoze_lda<0>(cpu, 0x3000);
  revoze_sta<0>(cpu, revoze_ea_long(0x7E0064));
raise:
  RVZ_BLOCK(0x9ED4, RVZ_N(0, 1, 0xA5, 0x38, 0xE5, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xBD, 0xA8, 0xB9, 0xA8, 0xB9, 0x0A, 0x0A, 0x85, 0x64, 0x64,
                              0xA9, 0x85, 0xBD, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x954E, cpu->Y));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9E8A, cpu->Y));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  RVZ_BRANCH(!cpu->z, save);
  RVZ_BLOCK(0x9EF9, RVZ_N(1, 1, 0xA9, 0x85, 0xBD, 0xC9, 0xB0));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x039F, cpu->X));
  revoze_cmp<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->c, save);
  RVZ_BLOCK(0x9F04, RVZ_N(1, 1, 0xBD, 0x29, 0x85));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x039F, cpu->X));
  revoze_and<1>(cpu, 0x0E);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0B));
save:
  RVZ_BLOCK(0x9F0B, RVZ_N(1, 1, 0xDA, 0x5A, 0xBD, 0x85, 0xBD, 0xD0));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  RVZ_BRANCH(!cpu->z, count);
  RVZ_BLOCK(0x9F17, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0385, cpu->X));
  RVZ_BRANCH(!cpu->z, fixed_test);
  RVZ_BLOCK(0x9F1C, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0E20));
  revoze_cmp<1>(cpu, 0x92);
  RVZ_BRANCH(cpu->z, lift_object);
  RVZ_BLOCK(0x9F23, RVZ_N(1, 1, 0x8A, 0x1A, 0xCD, 0xD0));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_inc_a<1>(cpu);
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x02EC));
  RVZ_BRANCH(!cpu->z, fixed_test);
lift_object:
  RVZ_BLOCK(0x9F2A, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, fresh);
  RVZ_BLOCK(0x9F31, RVZ_N(1, 1, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0380, cpu->X));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, fixed_test);
  RVZ_BLOCK(0x9F38, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  RVZ_BRANCH(!cpu->z, fixed_test);
fresh:
  RVZ_BLOCK(0x9F3C, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x0C);
  RVZ_JSR(0xF90A, 0x9F3E);
  RVZ_BLOCK(0x9F41, RVZ_N(1, 1, 0x80));
  goto count;
fixed_test:
  RVZ_BLOCK(0x9F43, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FB3));
  RVZ_BRANCH(cpu->z, count);
  RVZ_BLOCK(0x9F48, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C7C, cpu->X));
  RVZ_BRANCH(cpu->z, count);
  RVZ_BLOCK(0x9F4D, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0385, cpu->X));
  RVZ_BRANCH(!cpu->z, fixed);
  RVZ_BLOCK(0x9F52, RVZ_N(1, 1, 0x8A, 0x1A, 0xCD, 0xD0));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_inc_a<1>(cpu);
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x02EC));
  RVZ_BRANCH(!cpu->z, count);
  RVZ_BLOCK(0x9F59, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, count);
fixed:
  RVZ_BLOCK(0x9F60, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA9, 0x8F, 0xA9, 0x8F, 0xE2));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x08D0);
  revoze_sta<0>(cpu, revoze_ea_long(0x7E0090));
  revoze_lda<0>(cpu, 0x0A54);
  revoze_sta<0>(cpu, revoze_ea_long(0x7E0092));
  revoze_sep(cpu, 0x20);
count:
  RVZ_BLOCK(0x9F72, RVZ_N(1, 1, 0xBD, 0xA8, 0xB9, 0x85, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9E93, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  RVZ_BRANCH(!cpu->z, first_zero);
  RVZ_BLOCK(0x9F80, RVZ_N(1, 1, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03E4, cpu->X));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->z, first_eight);
  RVZ_BLOCK(0x9F87, RVZ_N(1, 1, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03E4, cpu->X));
  revoze_cmp<1>(cpu, 0x40);
  RVZ_BRANCH(cpu->z, first_eight);
first_zero:
  RVZ_BLOCK(0x9F8E, RVZ_N(1, 1, 0xA0, 0x80));
  revoze_ldy<1>(cpu, 0x00);
  goto origin;
first_eight:
  RVZ_BLOCK(0x9F92, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x08);
origin:
  RVZ_BLOCK(0x9F94, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA5, 0x85, 0xA5, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0x64, 0xFA, 0x20));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sep(cpu, 0x20);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_JSR(0xA7AB, 0x9FA3);
  RVZ_BLOCK(0x9FA6, RVZ_N(1, 1, 0xFA, 0x22));
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_JSL(0x0FFDCF, 0x9FA7);
  RVZ_BLOCK(0x9FAB, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, done);
  RVZ_BLOCK(0x9FAD, RVZ_N(1, 1, 0xA6, 0x20));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_JSR(0xF897, 0x9FAF);
  RVZ_BLOCK(0x9FB2, RVZ_N(1, 1, 0xAE));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0FA0));
done:
  RVZ_BLOCK(0x9FB5, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9FB5);
}
RVZ_SHARED_ROUTINE(Bomb_Draw, 0x089E9E, M0X1, M1X1)

// $08:9FB6 Ancilla08_DoorDebris: draws the debris, then counts its frame
// timer down; each wrap below 0 reloads 7 and advances the animation frame,
// and frame 4 frees the slot (frame 3 has been drawn in that run). The draw
// returns with an 8-bit accumulator, so both entry widths share the rest.
RVZ_SHARED_BODY(Ancilla08_DoorDebris) {
  RVZ_BLOCK(0x9FB6, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xA091, 0x9FB6);
  RVZ_BLOCK(0x9FB9, RVZ_N(1, 1, 0xDE, 0x10));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x03C0, cpu->X));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0x9FBE, RVZ_N(1, 1, 0xA9, 0x9D, 0xFE, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03C0, cpu->X));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x03C2, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03C2, cpu->X));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9FCD, RVZ_N(1, 1, 0x9E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
done:
  RVZ_BLOCK(0x9FD0, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9FD0);
}
RVZ_SHARED_ROUTINE(Ancilla08_DoorDebris, 0x089FB6, M0X1, M1X1)
