// Translated game routines with entries in $07:8800-$07:8FFF: the ice state,
// the player's altitude step and landing, the switch into deep water, the
// ledge hops and jumps with their landing searches, the diagonal hop up, the
// choice of the player state after a landing, and the dashing state. The
// player code runs with DB = $07, whose addresses below $2000 are work RAM.
#include <array>
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

int Player_ChangeZ_M1X1(CpuState *cpu);
int Ruza_SetToDeepWater_M1X1(CpuState *cpu);

// $07:8872 RuzaState_OnIce (player state $05): settles the floor layer and
// $034E from the tiles under the player, toggles the animation bit every
// fourth frame, turns the held directions into the recoil speeds ($10 on a
// straight direction, $0A on a diagonal, negative towards up and left) and
// lets the recoil state move the player.
RVZ_BODY(RuzaState_OnIce) {
  RVZ_BLOCK(0x8872, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, indoors);
  RVZ_BLOCK(0x8876, RVZ_N(1, 1, 0x82));
  goto outdoors;
indoors:
  RVZ_BLOCK(0x8879, RVZ_N(1, 1, 0xA2, 0xA5, 0xF0));
  revoze_ldx<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_BRANCH(cpu->z, layer_settled);
  RVZ_BLOCK(0x887F, RVZ_N(1, 1, 0x64, 0x20));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_JSR(0xCF7E, 0x8881);
  RVZ_BLOCK(0x8884, RVZ_N(1, 1, 0xA2, 0xA9, 0x85, 0xAD, 0x29, 0xC9, 0xF0));
  revoze_ldx<1>(cpu, 0x00);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x034C));
  revoze_and<1>(cpu, 0x03);
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, layer_settled);
  RVZ_BLOCK(0x8893, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x01);
layer_settled:
  RVZ_BLOCK(0x8895, RVZ_N(1, 1, 0x8E));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x034E));
animate:
  RVZ_BLOCK(0x8898, RVZ_N(1, 1, 0xC6, 0x10));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(!cpu->n, directions);
  RVZ_BLOCK(0x889C, RVZ_N(1, 1, 0xA9, 0x85, 0xAD, 0x49, 0x8D));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_eor<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0300));
directions:
  RVZ_BLOCK(0x88A8, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, held);
  RVZ_BLOCK(0x88AE, RVZ_N(1, 1, 0x85, 0x85, 0x85, 0x85, 0x64, 0x80));
  for (uint8_t dp : {0x30, 0x31, 0x67, 0x26}) revoze_sta<1>(cpu, revoze_ea_dp(cpu, dp));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  goto speeds;
held:
  RVZ_BLOCK(0x88BA, RVZ_N(1, 1, 0x85, 0xC5, 0xF0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x26));
  RVZ_BRANCH(cpu->z, same_direction);
  RVZ_BLOCK(0x88C0, RVZ_N(1, 1, 0x64, 0x64, 0x64));
  for (uint8_t dp : {0x2A, 0x2B, 0x6B}) revoze_stz<1>(cpu, revoze_ea_dp(cpu, dp));
same_direction:
  RVZ_BLOCK(0x88C6, RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x26));
speeds:
  RVZ_BLOCK(0x88C8, RVZ_N(1, 1, 0xA2, 0xA5, 0x29, 0xF0));
  revoze_ldx<1>(cpu, 0x10);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, animation);
  RVZ_BLOCK(0x88D0, RVZ_N(1, 1, 0x29, 0xF0));
  revoze_and<1>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, magnitude);
  RVZ_BLOCK(0x88D4, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, magnitude);
  RVZ_BLOCK(0x88DA, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x0A);
magnitude:
  RVZ_BLOCK(0x88DC, RVZ_N(1, 1, 0x86, 0xA5, 0x29, 0xF0));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, x_axis);
  RVZ_BLOCK(0x88E4, RVZ_N(1, 1, 0x29, 0xF0));
  revoze_and<1>(cpu, 0x08);
  RVZ_BRANCH(cpu->z, y_speed);
  RVZ_BLOCK(0x88E8, RVZ_N(1, 1, 0x8A, 0x49, 0x1A, 0xAA));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
y_speed:
  RVZ_BLOCK(0x88ED, RVZ_N(1, 1, 0x86));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x27));
x_axis:
  RVZ_BLOCK(0x88EF, RVZ_N(1, 1, 0xA6, 0xA5, 0x29, 0xF0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, animation);
  RVZ_BLOCK(0x88F7, RVZ_N(1, 1, 0x29, 0xF0));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, x_speed);
  RVZ_BLOCK(0x88FB, RVZ_N(1, 1, 0x8A, 0x49, 0x1A, 0xAA));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
x_speed:
  RVZ_BLOCK(0x8900, RVZ_N(1, 1, 0x86));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x28));
animation:
  RVZ_BLOCK(0x8902, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E6A6, 0x8902);
  RVZ_BLOCK(0x8906, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0x86B5, 0x8906);
outdoors:
  RVZ_BLOCK(0x8909, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSR(0xD077, 0x890B);
  RVZ_BLOCK(0x890E, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x035B));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, layer_zero);
  RVZ_BLOCK(0x8915, RVZ_N(1, 1, 0xA9, 0x85, 0x80));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  goto outdoor_ground;
layer_zero:
  RVZ_BLOCK(0x891B, RVZ_N(1, 1, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x00EE));  // the same byte through DB
outdoor_ground:
  RVZ_BLOCK(0x891E, RVZ_N(1, 1, 0xA9, 0x8D, 0x82));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x034E));
  goto animate;
}
RVZ_ROUTINE(RuzaState_OnIce, 0x078872, M1X1)

// $07:8926 Ruza_HandleChangeInZVelocity: the gravity step, 2 (1 on ice), in
// $00, then Player_ChangeZ.
RVZ_BODY(Ruza_HandleChangeInZVelocity) {
  RVZ_BLOCK(0x8926, RVZ_N(1, 1, 0xA2, 0xA5, 0xC9, 0xD0));
  revoze_ldx<1>(cpu, 0x02);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(!cpu->z, store);
  RVZ_BLOCK(0x892E, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x01);
store:
  RVZ_BLOCK(0x8930, RVZ_N(1, 1, 0x86));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x00));
  return revoze_tail_variant(cpu, f, Player_ChangeZ_M1X1);
}
RVZ_ROUTINE(Ruza_HandleChangeInZVelocity, 0x078926, M1X1)

// $07:8946: player_z_speed minus the step in $00, then RTS at $894D.
static int z_speed_minus_step(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0x8946, RVZ_N(1, 1, 0xA5, 0x38, 0xE5, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
  RVZ_BLOCK(0x894D, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x894D);
}

// $07:8932 Player_ChangeZ: gravity on the altitude speed, except for a player
// falling exactly on the ground; a falling player below the ground is set to
// altitude -1 with speed -1 ($FF in $24, $25 and $29).
RVZ_SHARED_BODY(Player_ChangeZ) {
  RVZ_BLOCK(0x8932, RVZ_N(1, 1, 0xA5, 0x10));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x29));
  RVZ_BRANCH(!cpu->n, subtract);
  RVZ_BLOCK(0x8936, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x893A, RVZ_N(1, 1, 0x10));
  RVZ_BRANCH(!cpu->n, subtract);
  RVZ_BLOCK(0x893C, RVZ_N(1, 1, 0xA9, 0x85, 0x85, 0x85, 0x80));
  revoze_lda<1>(cpu, 0xFF);
  for (uint8_t dp : {0x24, 0x25, 0x29}) revoze_sta<1>(cpu, revoze_ea_dp(cpu, dp));
  goto done;
subtract:
  return z_speed_minus_step(cpu, f);
done:
  RVZ_BLOCK(0x894D, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x894D);
}
RVZ_SHARED_ROUTINE(Player_ChangeZ, 0x078932, M1X0, M1X1)

// $07:8946 bank_07_8946: the subtraction of Player_ChangeZ alone.
RVZ_SHARED_BODY(bank_07_8946) {
  return z_speed_minus_step(cpu, f);
}
RVZ_SHARED_ROUTINE(bank_07_8946, 0x078946, M1X0, M1X1)

// $07:894E RuzaHop_HoppingSouthOW (player state $0B): the drop off an overworld
// ledge to the south. The hop's altitude, speed and $02C7 live in the save
// bytes between frames; gravity pulls the altitude back to the ground, where
// the player lands on dry ground, in deep water or (pit_fall_state) into a pit.
RVZ_BODY(RuzaHop_HoppingSouthOW) {
  RVZ_BLOCK(0x894E, RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0x64, 0x64, 0x9C, 0xA5, 0xD0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  RVZ_BRANCH(!cpu->z, restore);
  RVZ_BLOCK(0x895F, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0362));
  RVZ_BRANCH(!cpu->z, restore);
  // The state starts its own hop: sound $20 and the landing-row search.
  RVZ_BLOCK(0x8964, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSR(0x8028, 0x8966);
  RVZ_BLOCK(0x8969, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8AD1, 0x8969);
  RVZ_BLOCK(0x896C, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, restore);
  RVZ_BLOCK(0x8970, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
restore:
  RVZ_BLOCK(0x8974, RVZ_N(1, 1, 0xAD, 0x85, 0xAD, 0x8D, 0xAD, 0x85, 0xAD, 0x85, 0xA9, 0x85, 0x20));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0362));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0363));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02C7));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0365));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x25));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_JSR(0x8946, 0x898D);
  RVZ_BLOCK(0x8990, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E370, 0x8990);
  RVZ_BLOCK(0x8994, RVZ_N(1, 1, 0xA5, 0x10));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x29));
  RVZ_BRANCH(!cpu->n, airborne);
  // Falling: the stored speed never stays below $A0; the ground is reached
  // once the altitude is $FFF0-$FFFF.
  RVZ_BLOCK(0x8998, RVZ_N(1, 1, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0xA0);
  RVZ_BRANCH(cpu->c, ground_test);
  RVZ_BLOCK(0x899C, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0xA0);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
ground_test:
  RVZ_BLOCK(0x89A0, RVZ_N(0, 1, 0xC2, 0xA5, 0xC9, 0x90));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_cmp<0>(cpu, 0xFFF0);
  RVZ_BRANCH(!cpu->c, airborne_wide);
  RVZ_BLOCK(0x89A9, RVZ_N(0, 1, 0x64, 0xE2) + RVZ_N(1, 1, 0x20));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sep(cpu, 0x20);
  RVZ_JSR(0x8F1D, 0x89AD);
  RVZ_BLOCK(0x89B0, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  RVZ_BRANCH(cpu->z, landing_sound);
  RVZ_BLOCK(0x89B4, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
landing_sound:
  RVZ_BLOCK(0x89B8, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, landed);
  RVZ_BLOCK(0x89BE, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, landed);
  RVZ_BLOCK(0x89C2, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(!cpu->z, landed);
  RVZ_BLOCK(0x89C7, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x21);
  RVZ_JSR(0x8028, 0x89C9);
landed:
  RVZ_BLOCK(0x89CC, RVZ_N(1, 1, 0x9C, 0x64, 0x64, 0xA9, 0x85, 0x85, 0x85, 0x64, 0xA5, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x78));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x25));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, save);
  RVZ_BLOCK(0x89E1, RVZ_N(1, 1, 0x64, 0x80));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  goto save;
airborne_wide:
  RVZ_BLOCK(0x89E5, RVZ_N(0, 1, 0xE2));
  revoze_sep(cpu, 0x20);
airborne:
  RVZ_BLOCK(0x89E7, RVZ_N(1, 1, 0xAD, 0x38, 0xE5, 0x85));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x30));
save:
  RVZ_BLOCK(0x89EF, RVZ_N(1, 1, 0xA5, 0x8D, 0xAD, 0x8D, 0xA5, 0x8D, 0xA5, 0x8D, 0x60));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0362));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02C7));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0363));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x25));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0365));
  RVZ_RTS(0x8A04);
}
RVZ_ROUTINE(RuzaHop_HoppingSouthOW, 0x07894E, M1X1)

// $07:8A05 RuzaState_HandlingJump: the airborne phase of the sideways and
// diagonal hops and of the leap, entered by tail calls from their states:
// gravity, the move, the fall-speed floor $A0, and the landing once the
// altitude has passed below the ground (deep water and pits probed for the
// hops of states $0C and $0E only).
RVZ_BODY(RuzaState_HandlingJump) {
  RVZ_BLOCK(0x8A05, RVZ_N(1, 1, 0xAD, 0x85, 0xAD, 0x8D, 0xAD, 0x85, 0xA9, 0x85, 0x20));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0362));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0363));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02C7));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_JSR(0x8946, 0x8A19);
  RVZ_BLOCK(0x8A1C, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E370, 0x8A1C);
  RVZ_BLOCK(0x8A20, RVZ_N(1, 1, 0xA5, 0x10));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x29));
  RVZ_BRANCH(!cpu->n, airborne);
  RVZ_BLOCK(0x8A24, RVZ_N(1, 1, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0xA0);
  RVZ_BRANCH(cpu->c, ground_test);
  RVZ_BLOCK(0x8A28, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0xA0);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
ground_test:
  RVZ_BLOCK(0x8A2C, RVZ_N(1, 1, 0xA5, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_cmp<1>(cpu, 0xF0);
  RVZ_BRANCH(cpu->c, land);
airborne:
  RVZ_BLOCK(0x8A32, RVZ_N(1, 1, 0xAD, 0x38, 0xE5, 0x85));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x30));
save:
  RVZ_BLOCK(0x8A3A, RVZ_N(1, 1, 0xA5, 0x8D, 0xAD, 0x8D, 0xA5, 0x8D, 0x60));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0362));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02C7));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0363));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0364));
  RVZ_RTS(0x8A4A);
land:
  RVZ_BLOCK(0x8A4B, RVZ_N(1, 1, 0x64, 0x64, 0xA5, 0xC9, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x25));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, probe);
  RVZ_BLOCK(0x8A55, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x0E);
  RVZ_BRANCH(!cpu->z, splash);
probe:
  RVZ_BLOCK(0x8A59, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSR(0xD077, 0x8A5B);
  RVZ_BLOCK(0x8A5E, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, not_deep);
  RVZ_BLOCK(0x8A65, RVZ_N(1, 1, 0xA9, 0x85, 0x20));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JSR(0x8C44, 0x8A69);
  RVZ_BLOCK(0x8A6C, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9D84, 0x8A6C);
  RVZ_BLOCK(0x8A6F, RVZ_N(1, 1, 0xA9, 0xA0, 0x22));
  revoze_lda<1>(cpu, 0x15);
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSL(0x0998FC, 0x8A73);
  RVZ_BLOCK(0x8A77, RVZ_N(1, 1, 0x80));
  goto splash;
not_deep:
  RVZ_BLOCK(0x8A79, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, splash);
  RVZ_BLOCK(0x8A7F, RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0xA9, 0x85, 0x85, 0x80));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5A));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  goto invulnerable;
splash:
  RVZ_BLOCK(0x8A8D, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8F1D, 0x8A8D);
  RVZ_BLOCK(0x8A90, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, invulnerable);
  RVZ_BLOCK(0x8A96, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(!cpu->z, invulnerable);
  RVZ_BLOCK(0x8A9B, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x21);
  RVZ_JSR(0x8028, 0x8A9D);
invulnerable:
  RVZ_BLOCK(0x8AA0, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, landed);
  RVZ_BLOCK(0x8AA6, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
  RVZ_BRANCH(!cpu->z, landed);
  RVZ_BLOCK(0x8AAB, RVZ_N(1, 1, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037B));
landed:
  RVZ_BLOCK(0x8AAE, RVZ_N(1, 1, 0x64, 0x64, 0xA9, 0x85, 0x85, 0x85, 0x64, 0xA5, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x78));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x25));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, landed_save);
  RVZ_BLOCK(0x8AC0, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xEE));
landed_save:
  RVZ_BLOCK(0x8AC2, RVZ_N(1, 1, 0x82));
  goto save;
}
RVZ_ROUTINE(RuzaState_HandlingJump, 0x078A05, M1X1)

namespace {

// Rows the landing search probes before it gives up and lands on the last
// one: far beyond any ledge drop, and it keeps a map without a landing row
// from stalling the frame.
constexpr int kSouthHopRowLimit = 256;

// LDA $66; ASL A; TAY at the search's accumulator width W (16 bits on the
// first pass of a 16-bit entry) and index width X.
template <int W, int X>
void south_hop_direction_index(CpuState *cpu) {
  revoze_lda<W>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_asl_a<W>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
}

}  // namespace

// $07:8AD1 RuzaHop_FindTileToLandOnSouth: steps player_y down row by row until
// each of the three probe points of a row finds a landing kind, prepares deep
// water or a pit there, moves onto the landing row and sets the altitude to
// the distance moved plus the starting altitude.
RVZ_BODY(RuzaHop_FindTileToLandOnSouth) {
  RVZ_BLOCK(0x8AD1, RVZ_N(M, X, 0xA5, 0x85, 0xA5, 0x85, 0x38, 0xE5, 0x85));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x33));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x30));
  {
    bool wide = M == 0;  // the first pass runs at the entry's accumulator width
    int rows = 0;
  probe_row:
    RVZ_BLOCK(0x8ADE, (wide ? RVZ_N(0, X, 0xA5, 0x0A, 0xA8) : RVZ_N(1, X, 0xA5, 0x0A, 0xA8)) +
                          RVZ_N(0, X, 0xC2, 0xA5, 0x18, 0x79, 0x85, 0xE2) + RVZ_N(1, X, 0x20));
    if (wide)
      south_hop_direction_index<0, X>(cpu);
    else
      south_hop_direction_index<1, X>(cpu);
    wide = false;
    revoze_rep(cpu, 0x20);
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x8AC9, cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
    revoze_sep(cpu, 0x20);
    RVZ_JSR(0xCDCB, 0x8AEE);
    RVZ_BLOCK(0x8AF1, RVZ_N(1, X, 0xAD, 0x05, 0x0D, 0x0D, 0x0D, 0x29, 0xC9, 0xD0));
    revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0343));
    revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x59));
    revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x035B));
    revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0357));
    revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0341));
    revoze_and<1>(cpu, 0x07);
    revoze_cmp<1>(cpu, 0x07);
    if (!cpu->z && ++rows < kSouthHopRowLimit) {
      revoze_branch_taken(cpu);
      goto probe_row;
    }
  }
  RVZ_BLOCK(0x8B05, RVZ_N(1, X, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, pit);
  RVZ_BLOCK(0x8B0C, RVZ_N(1, X, 0xA9, 0x8D, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, swim_input);
  RVZ_BLOCK(0x8B17, RVZ_N(1, X, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4D));
swim_input:
  RVZ_BLOCK(0x8B1B, RVZ_N(1, X, 0xAD, 0x8D, 0x22));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0026));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  RVZ_JSL(0x07983A, 0x8B21);
  RVZ_BLOCK(0x8B25, RVZ_N(1, X, 0x9C, 0x64));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
pit:
  RVZ_BLOCK(0x8B2A, RVZ_N(1, X, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, landing_row);
  RVZ_BLOCK(0x8B30, RVZ_N(1, X, 0xA9, 0x85, 0x64, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5A));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5B));
landing_row:
  RVZ_BLOCK(0x8B3A, RVZ_N(1, X, 0xA5, 0x0A, 0xA8) +
                        RVZ_N(0, X, 0xC2, 0xA5, 0x18, 0x79, 0x85, 0xE2) +
                        RVZ_N(1, X, 0xA5, 0x85, 0xA5, 0x85, 0xA9, 0x85, 0xA5, 0xC9, 0x90));
  south_hop_direction_index<1, X>(cpu);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x8ACD, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x40));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x46));
  // The starting altitude: player_z, or 0 from $F0 up (the landed marker).
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_cmp<1>(cpu, 0xF0);
  RVZ_BRANCH(!cpu->c, altitude);
  RVZ_BLOCK(0x8B5C, RVZ_N(1, X, 0xA9));
  revoze_lda<1>(cpu, 0x00);
altitude:
  RVZ_BLOCK(0x8B5E, RVZ_N(1, X, 0x85, 0x64) +
                        RVZ_N(0, X, 0xC2, 0xA5, 0x38, 0xE5, 0x18, 0x65, 0x8D, 0x85, 0xE2, 0x60));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0x8B73);
}
RVZ_ROUTINE(RuzaHop_FindTileToLandOnSouth, 0x078AD1, M0X0, M0X1, M1X0, M1X1)

// $07:8B74 RuzaState_HoppingHorizontallyOW (player state $0C): faces the hop
// (direction bits 5 right, 6 left), clears the ground effects and runs on in
// the shared jump.
RVZ_BODY(RuzaState_HoppingHorizontallyOW) {
  RVZ_BLOCK(0x8B74, RVZ_N(1, 1, 0xA2, 0xA5, 0x10));
  revoze_ldx<1>(cpu, 0x01);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x28));
  RVZ_BRANCH(!cpu->n, facing);
  RVZ_BLOCK(0x8B7A, RVZ_N(1, 1, 0xE8));
  revoze_inx<1>(cpu);
facing:
  RVZ_BLOCK(0x8B7B, RVZ_N(1, 1, 0x8A, 0x09, 0x85, 0x64, 0x64, 0x9C, 0x82));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_ora<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  RVZ_JMP(0x8A05, 0x8B87);
}
RVZ_ROUTINE(RuzaState_HoppingHorizontallyOW, 0x078B74, M1X1)

// $07:8BBB: the rest of Ruza_HoppingHorizontally_FindTile_Y after its probe
// (m = 1, x = 1 whatever the entry width). A landing row moves player_y on
// by the table's correction and raises the altitude by the distance moved;
// otherwise player_y goes back and the hop's speeds are taken from the
// horizontal speed. A probe point in deep water ends in Ruza_SetToDeepWater.
static int hop_find_tile_y_after_probe(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0x8BBB, RVZ_N(1, 1, 0xAD, 0x0D, 0x0D, 0x0D, 0x29, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0343));
  for (uint16_t flags : {0x035B, 0x0357, 0x0341}) revoze_ora<1>(cpu, revoze_ea_abs(cpu, flags));
  revoze_and<1>(cpu, 0x07);
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, landing_row);
  RVZ_BLOCK(0x8BCD, RVZ_N(1, 1, 0xA5, 0x85, 0xA5, 0x85, 0xA0, 0xA9, 0x85, 0xA5, 0x10));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x33));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x28));
  RVZ_BRANCH(!cpu->n, speed_index);
  RVZ_BLOCK(0x8BDF, RVZ_N(1, 1, 0xA0, 0x49, 0x1A));
  revoze_ldy<1>(cpu, 0xFF);
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
speed_index:
  RVZ_BLOCK(0x8BE4, RVZ_N(1, 1, 0x4A, 0x4A, 0x4A, 0x4A, 0xAA, 0xBD, 0x8D, 0x8D, 0xBD, 0xC0, 0xD0));
  for (int i = 0; i < 4; i++) revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8B8B, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0362));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0363));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8B93, cpu->X));
  revoze_cpy<1>(cpu, 0xFF);
  RVZ_BRANCH(!cpu->z, store_speed);
  RVZ_BLOCK(0x8BF9, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
store_speed:
  RVZ_BLOCK(0x8BFC, RVZ_N(1, 1, 0x85, 0x80));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x28));
  goto deep_water_test;
landing_row:
  RVZ_BLOCK(0x8C00, RVZ_N(1, 1, 0xA5, 0x0A, 0xA8, 0xC2) + RVZ_N(0, 1, 0xA5, 0x18, 0x79, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0x85, 0xA5, 0x85, 0xA9, 0x85, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x8ACD, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x40));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(!cpu->z, raise);
  RVZ_BLOCK(0x8C22, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x00);  // an altitude of $FF counts as the ground
raise:
  RVZ_BLOCK(0x8C24, RVZ_N(1, 1, 0x85, 0x64, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x38, 0xE5, 0x18, 0x65, 0x8D, 0x85, 0xE2));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sep(cpu, 0x20);
deep_water_test:
  RVZ_BLOCK(0x8C39, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x8C40, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  return revoze_tail_variant(cpu, f, Ruza_SetToDeepWater_M1X1);
done:
  RVZ_BLOCK(0x8C58, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8C58);
}

// $07:8B9B Ruza_HoppingHorizontally_FindTile_Y: saves player_y as the search
// start, keeps the frame's Y movement in $30, moves player_y one step along
// the direction in $66 (the addition under PHP/PLP, so the probe runs at the
// entry widths) and probes the landing row.
RVZ_BODY(Ruza_HoppingHorizontally_FindTile_Y) {
  RVZ_BLOCK(0x8B9B, RVZ_N(M, X, 0xA5, 0x85, 0xA5, 0x85, 0x38, 0xE5, 0x85, 0xA5, 0x0A, 0xA8, 0x08,
                          0xC2) +
                        RVZ_N(0, X, 0xA5, 0x18, 0x79, 0x85, 0x28, 0x20));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x33));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_asl_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);  // with 16-bit X all of A, its hidden byte too
  revoze_php(cpu);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x8AC9, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_plp(cpu);
  RVZ_JSR(0xCDCB, 0x8BB8);
  return hop_find_tile_y_after_probe(cpu, f);
}
RVZ_ROUTINE(Ruza_HoppingHorizontally_FindTile_Y, 0x078B9B, M0X0, M0X1, M1X0, M1X1)

// $07:8C44 Ruza_SetToDeepWater: marks deep water, keeps $26 in $0340, resets
// the swimming state and clears $0376 and the speed selection.
RVZ_SHARED_BODY(Ruza_SetToDeepWater) {
  RVZ_BLOCK(0x8C44, RVZ_N(1, 1, 0xA9, 0x8D, 0xAD, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0026));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  RVZ_JSL(0x07983A, 0x8C4F);
  RVZ_BLOCK(0x8C53, RVZ_N(1, 1, 0x9C, 0x64, 0x60));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  RVZ_RTS(0x8C58);
}
RVZ_SHARED_ROUTINE(Ruza_SetToDeepWater, 0x078C44, M1X0, M1X1)

// $07:8C69 RuzaState_0F (player states $0F and $10): the sideways leap. Its
// first frame takes the speed, the height and a Y offset from the state's
// entries of three small tables; every frame runs on in the shared jump.
RVZ_BODY(RuzaState_0F) {
  RVZ_BLOCK(0x8C69, RVZ_N(1, 1, 0xA0, 0xA5, 0x10));
  revoze_ldy<1>(cpu, 0x03);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x28));
  RVZ_BRANCH(!cpu->n, facing);
  RVZ_BLOCK(0x8C6F, RVZ_N(1, 1, 0x88));
  revoze_dey<1>(cpu);
facing:
  RVZ_BLOCK(0x8C70, RVZ_N(1, 1, 0x84, 0x64, 0x64, 0x9C, 0xA5, 0xD0));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  RVZ_BRANCH(!cpu->z, jump);
  RVZ_BLOCK(0x8C7D, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0362));
  RVZ_BRANCH(!cpu->z, jump);
  // First frame: i = state - $0F selects the entries.
  RVZ_BLOCK(0x8C82, RVZ_N(1, 1, 0xA5, 0x38, 0xE9, 0xAA, 0x0A, 0x0A, 0x85, 0xBD, 0xC0, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x0F);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8C65, cpu->X));
  revoze_cpy<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, speed);
  RVZ_BLOCK(0x8C93, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
speed:
  RVZ_BLOCK(0x8C96, RVZ_N(1, 1, 0x85, 0xA5, 0xC9, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(!cpu->z, height);
  RVZ_BLOCK(0x8C9E, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x00);
height:
  RVZ_BLOCK(0x8CA0, RVZ_N(1, 1, 0x18, 0x7D, 0x8D, 0x85, 0x8A, 0x0A, 0xAA) +
                        RVZ_N(0, 1, 0xC2, 0xA5, 0x18, 0x7D, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0x85, 0xA5, 0x85, 0xA5, 0xD0));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x8C67, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x8C61, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x40));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, jump);
  RVZ_BLOCK(0x8CC4, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
jump:
  RVZ_BLOCK(0x8CC8, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0x8A05, 0x8CC8);
}
RVZ_ROUTINE(RuzaState_0F, 0x078C69, M1X1)

// $07:8D35: the column loop of Ruza_HoppingHorizontally_FindTile_X from its
// first step on (m = 1, x = 1): at most eight steps of player_x, each probed;
// the first whose three probe points all lie on the five landing categories
// is the landing column (deep water on all three switches into deep water),
// else a fixed distance is taken. The distance from the start gives the hop's
// horizontal speed and altitude start speed; X returns the steps left ($FF:
// none qualified).
static int hop_find_tile_x_columns(CpuState *cpu, RevozeFrame &f) {
column:
  RVZ_BLOCK(0x8D35, RVZ_N(1, 1, 0xDA, 0x5A, 0xC2) + RVZ_N(0, 1, 0xA5, 0x18, 0x79, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0x0A, 0xA8, 0x20));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x8CEF, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  RVZ_JSR(0xCE2A, 0x8D47);
  RVZ_BLOCK(0x8D4A, RVZ_N(1, 1, 0x7A, 0xFA, 0xAD, 0x0D, 0x0D, 0x0D, 0x05, 0x29, 0xC9, 0xD0));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0343));
  for (uint16_t flags : {0x035B, 0x0357, 0x0341}) revoze_ora<1>(cpu, revoze_ea_abs(cpu, flags));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_and<1>(cpu, 0x07);
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, next_column);
  RVZ_BLOCK(0x8D60, RVZ_N(1, 1, 0xAD, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<1>(cpu, 0x07);
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, distance);
  RVZ_BLOCK(0x8D69, RVZ_N(1, 1, 0xA9, 0x8D, 0x1A, 0x85, 0xAD, 0x8D, 0x9C, 0x64, 0x9C, 0x20));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0026));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02CB));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  RVZ_JSR(0x9873, 0x8D7F);
  RVZ_BLOCK(0x8D82, RVZ_N(1, 1, 0x80));
  goto distance;
next_column:
  RVZ_BLOCK(0x8D84, RVZ_N(1, 1, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, column);
  RVZ_BLOCK(0x8D87, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xB9, 0x18, 0x65, 0x85, 0xE2));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x8CF3, cpu->Y));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sep(cpu, 0x20);
distance:
  RVZ_BLOCK(0x8D93, RVZ_N(1, 1, 0xDA, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x18, 0x79, 0x85, 0xA5, 0x38, 0xE5, 0x10));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x8CF7, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x22));
  RVZ_BRANCH(!cpu->n, magnitude);
  RVZ_BLOCK(0x8DA5, RVZ_N(0, 1, 0x49, 0x1A));
  revoze_eor<0>(cpu, 0xFFFF);
  revoze_inc_a<0>(cpu);
magnitude:
  RVZ_BLOCK(0x8DA9, RVZ_N(0, 1, 0x4A, 0x4A, 0x4A, 0xAA, 0xE2) +
                        RVZ_N(1, 1, 0xBD, 0xC0, 0xF0));
  for (int i = 0; i < 3; i++) revoze_lsr_a<0>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8CFB, cpu->X));
  revoze_cpy<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, store_speed);
  RVZ_BLOCK(0x8DB6, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
store_speed:
  RVZ_BLOCK(0x8DB9, RVZ_N(1, 1, 0x85, 0xBD, 0x8D, 0x8D, 0xFA, 0x60));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8D13, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0362));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0363));
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_RTS(0x8DC5);
}

// $07:8D2B Ruza_HoppingHorizontally_FindTile_X: player_x as the search start
// in $32/$33 (with a 16-bit accumulator $34 receives $24 as well), then the
// column loop with X = 7.
RVZ_BODY(Ruza_HoppingHorizontally_FindTile_X) {
  RVZ_BLOCK(0x8D2B, RVZ_N(M, X, 0xA5, 0x85, 0xA5, 0x85, 0xA2));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x33));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_ldx<X>(cpu, 0x07);
  return hop_find_tile_x_columns(cpu, f);
}
RVZ_ROUTINE(Ruza_HoppingHorizontally_FindTile_X, 0x078D2B, M0X1, M1X1)

// $07:8DC6 RuzaState_HoppingDiagonallyUpOW (player state $0D): gravity of 2
// and the move; once the altitude is negative the landing chooses the next
// state, sound $21 plays unless the player ends up swimming or in deep water,
// and the hop's bytes are cleared.
RVZ_BODY(RuzaState_HoppingDiagonallyUpOW) {
  RVZ_BLOCK(0x8DC6, RVZ_N(1, 1, 0x9C, 0xA9, 0x85, 0x20));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_JSR(0x8932, 0x8DCD);
  RVZ_BLOCK(0x8DD0, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E370, 0x8DD0);
  RVZ_BLOCK(0x8DD4, RVZ_N(1, 1, 0xA5, 0x10));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0x8DD8, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8F1D, 0x8DD8);
  RVZ_BLOCK(0x8DDB, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, landed);
  RVZ_BLOCK(0x8DE1, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(!cpu->z, landed);
  RVZ_BLOCK(0x8DE6, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x21);
  RVZ_JSR(0x8028, 0x8DE8);
landed:
  RVZ_BLOCK(0x8DEB, RVZ_N(1, 1, 0x9C, 0x64, 0xA9, 0x85, 0x85, 0x85, 0x64, 0x64));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_lda<1>(cpu, 0xFF);
  for (uint8_t dp : {0x29, 0x24, 0x25}) revoze_sta<1>(cpu, revoze_ea_dp(cpu, dp));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x50));
done:
  RVZ_BLOCK(0x8DFC, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8DFC);
}
RVZ_ROUTINE(RuzaState_HoppingDiagonallyUpOW, 0x078DC6, M1X1)

// $07:8E15 RuzaState_HoppingDiagonallyDownOW (player state $0E): on its first
// frame the landing row is searched (the search's sideways steps undone) and
// the hop's horizontal speed taken from the drop height in 8-pixel rows; every
// frame runs on in the shared jump.
RVZ_BODY(RuzaState_HoppingDiagonallyDownOW) {
  RVZ_BLOCK(0x8E15, RVZ_N(1, 1, 0xA0, 0xA5, 0x10));
  revoze_ldy<1>(cpu, 0x03);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x28));
  RVZ_BRANCH(!cpu->n, facing);
  RVZ_BLOCK(0x8E1B, RVZ_N(1, 1, 0x88));
  revoze_dey<1>(cpu);
facing:
  RVZ_BLOCK(0x8E1C, RVZ_N(1, 1, 0x84, 0x64, 0x64, 0x9C, 0xA5, 0xD0));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  RVZ_BRANCH(!cpu->z, jump);
  RVZ_BLOCK(0x8E29, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0362));
  RVZ_BRANCH(!cpu->z, jump);
  RVZ_BLOCK(0x8E2E, RVZ_N(1, 1, 0xA9, 0x85, 0x5A, 0xA5, 0x48, 0xA5, 0x48, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSR(0x8028, 0x8E3B);
  RVZ_BLOCK(0x8E3E, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8E7B, 0x8E3E);
  RVZ_BLOCK(0x8E41, RVZ_N(1, 1, 0x68, 0x85, 0x68, 0x85, 0xFA) +
                        RVZ_N(0, 1, 0xC2, 0xA5, 0x38, 0xE5, 0x4A, 0x4A, 0x4A, 0xA8, 0xE2) +
                        RVZ_N(1, 1, 0xB9, 0xE0, 0xD0));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8DFD, cpu->Y));
  revoze_cpx<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, speed);
  RVZ_BLOCK(0x8E5C, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
speed:
  RVZ_BLOCK(0x8E5F, RVZ_N(1, 1, 0x85, 0xA5, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, jump);
  RVZ_BLOCK(0x8E65, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
jump:
  RVZ_BLOCK(0x8E69, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0x8A05, 0x8E69);
}
RVZ_ROUTINE(RuzaState_HoppingDiagonallyDownOW, 0x078E15, M1X1)
// $07:8E7B RuzaHop_FindLandingSpotDiagonallyDown: steps the player
// diagonally (X by the sign of $28, Y by the direction in $66) until the probe
// points named by the mask at $8E79 all lie on the four landing categories;
// deep water under a masked point switches into deep water; then player_y is
// corrected and the altitude raised by the distance player_y moved. A map
// without a landing would keep the search stepping forever; it gives up after
// kDiagonalHopStepLimit steps and lands on the last row probed. With a 16-bit accumulator the first X step is
// chosen by the word $28/$29, so by bit 7 of $29.
namespace {
// Far beyond any ledge drop (the south hop's row search uses the same bound).
constexpr int kDiagonalHopStepLimit = 256;
}  // namespace

RVZ_BODY(RuzaHop_FindLandingSpotDiagonallyDown) {
  bool first = true;
  int steps = 0;
  RVZ_BLOCK(0x8E7B, RVZ_N(M, 1, 0xA5, 0x85, 0xA5, 0x85, 0x38, 0xE5, 0x85));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x33));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x30));
step:
  if (first) {
    RVZ_BLOCK(0x8E88, RVZ_N(M, 1, 0xA0, 0xA5, 0x30));
    revoze_ldy<1>(cpu, 0x00);
    revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x28));
    first = false;
  } else {
    RVZ_BLOCK(0x8E88, RVZ_N(1, 1, 0xA0, 0xA5, 0x30));
    revoze_ldy<1>(cpu, 0x00);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x28));
  }
  RVZ_BRANCH(cpu->n, move);
  RVZ_BLOCK(0x8E8E, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x02);
move:
  RVZ_BLOCK(0x8E90, RVZ_N(1, 1, 0x5A, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x18, 0x79, 0x85, 0xA5, 0x29, 0x0A, 0xA8, 0xA5, 0x18,
                              0x79, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0x20));
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x8E6D, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_and<0>(cpu, 0x00FF);
  revoze_asl_a<0>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x8E71, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  RVZ_JSR(0xCDCB, 0x8EAC);
  RVZ_BLOCK(0x8EAF, RVZ_N(1, 1, 0x7A, 0x98, 0x4A, 0xA8, 0xB9, 0x85, 0xAD, 0x0D, 0x0D, 0x0D, 0x25,
                          0xC5, 0xD0));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8E79, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0343));
  for (uint16_t flags : {0x035B, 0x0357, 0x0341}) revoze_ora<1>(cpu, revoze_ea_abs(cpu, flags));
  revoze_and<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x72));
  if (!cpu->z && ++steps < kDiagonalHopStepLimit) {
    revoze_branch_taken(cpu);
    goto step;
  }
  RVZ_BLOCK(0x8ECA, RVZ_N(1, 1, 0xAD, 0x25, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<1>(cpu, revoze_ea_dp(cpu, 0x72));
  RVZ_BRANCH(cpu->z, correct);
  RVZ_BLOCK(0x8ED1, RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x85, 0xAD, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0026));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  RVZ_JSL(0x07983A, 0x8EE0);
  RVZ_BLOCK(0x8EE4, RVZ_N(1, 1, 0x64, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0376));
correct:
  RVZ_BLOCK(0x8EE9, RVZ_N(1, 1, 0xA5, 0x0A, 0xA8, 0xC2) + RVZ_N(0, 1, 0xA5, 0x18, 0x79, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0x85, 0xA5, 0x85, 0xA9, 0x85, 0xA5, 0x85, 0x64, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x38, 0xE5, 0x18, 0x65, 0x8D, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0x60));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x8E75, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x40));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0x8F1C);
}
RVZ_ROUTINE(RuzaHop_FindLandingSpotDiagonallyDown, 0x078E7B, M0X1, M1X1)

// $07:8F1D Ruza_SplashUponLanding: the player state after a landing, with X
// and Y kept: ground $00, swimming $04 (cape off, a splash unless the state
// was $06), bunny $17 or, with the guard item, $1C; a bunny landing in deep
// water splashes and ends in RuzaState_Bunny_recache.
RVZ_BODY(Ruza_SplashUponLanding) {
  RVZ_BLOCK(0x8F1D, RVZ_N(1, 1, 0xDA, 0x5A, 0xAD, 0xF0));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
  RVZ_BRANCH(cpu->z, not_bunny);
  RVZ_BLOCK(0x8F24, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(cpu->z, bunny_on_land);
  RVZ_BLOCK(0x8F29, RVZ_N(1, 1, 0xA9, 0xA0, 0x22));
  revoze_lda<1>(cpu, 0x15);
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSL(0x0998FC, 0x8F2D);
  RVZ_BLOCK(0x8F31, RVZ_N(1, 1, 0x7A, 0xFA, 0x82));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_JMP(0x83C7, 0x8F33);
bunny_on_land:
  RVZ_BLOCK(0x8F36, RVZ_N(1, 1, 0xA2, 0xAF, 0xF0));
  revoze_ldx<1>(cpu, 0x17);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF357));
  RVZ_BRANCH(cpu->z, store_state);
  RVZ_BLOCK(0x8F3E, RVZ_N(1, 1, 0xA2, 0x80));
  revoze_ldx<1>(cpu, 0x1C);
  goto store_state;
not_bunny:
  RVZ_BLOCK(0x8F42, RVZ_N(1, 1, 0xA2, 0xAD, 0xF0));
  revoze_ldx<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(cpu->z, store_state);
  RVZ_BLOCK(0x8F49, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(cpu->z, cape_off);
  RVZ_BLOCK(0x8F4F, RVZ_N(1, 1, 0xA9, 0xA0, 0x22));
  revoze_lda<1>(cpu, 0x15);
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSL(0x0998FC, 0x8F53);
cape_off:
  RVZ_BLOCK(0x8F57, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAE54, 0x8F57);
  RVZ_BLOCK(0x8F5A, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x04);
store_state:
  RVZ_BLOCK(0x8F5C, RVZ_N(1, 1, 0x86, 0x7A, 0xFA, 0x60));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_RTS(0x8F60);
}
RVZ_ROUTINE(Ruza_SplashUponLanding, 0x078F1D, M1X1)

// $07:8F86 RuzaState_Dashing (player state $11): the bunny check, then the
// charge-up while `player_timer_374` counts down from $1D (A held, charging
// dust, no movement of the player's own) and the run once it has run out
// (dust, sound, the sword held out, the tile probe of the sword, the run
// direction); a hit hands the frame to the recoil or zapped state and another
// direction during the run to the exiting-dash state. The four tables before
// the entry: direction bits by facing ($07:8F61), sound masks ($07:8F65), and
// the follower match and replacement ids ($07:8F68, $07:8F77, ids 0-$0E).
RVZ_BODY(RuzaState_Dashing) {
  RVZ_BLOCK(0x8F86, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF514, 0x8F86);
  RVZ_BLOCK(0x8F89, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x82DA, 0x8F89);
  RVZ_BLOCK(0x8F8C, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, go);
  RVZ_BLOCK(0x8F8E, RVZ_N(M, X, 0xA5, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<M>(cpu, 0x17);
  RVZ_BRANCH(!cpu->z, stop);
  RVZ_BLOCK(0x8F94, RVZ_N(M, X, 0x82));
  RVZ_JMP(0x83A1, 0x8F94);
stop:
  RVZ_BLOCK(0x8F97, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x8F97);
go:
  RVZ_BLOCK(0x8F98, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(!cpu->z, dashing);
  RVZ_BLOCK(0x8F9D, RVZ_N(M, X, 0x9C, 0x9C, 0x64, 0x64, 0x64, 0x60));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0374));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x50));
  RVZ_RTS(0x8FA9);
dashing:
  RVZ_BLOCK(0x8FAA, RVZ_N(M, X, 0x24, 0x10));
  revoze_bit<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_BRANCH(!cpu->n, hit_check);
  RVZ_BLOCK(0x8FAE, RVZ_N(M, X, 0xA5, 0xC9, 0x90));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<M>(cpu, 0x09);
  RVZ_BRANCH(!cpu->c, hit_check);
  RVZ_BLOCK(0x8FB4, RVZ_N(M, X, 0xA9, 0x85));
  revoze_lda<M>(cpu, 0x09);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3C));
hit_check:
  RVZ_BLOCK(0x8FB8, RVZ_N(M, X, 0x9C, 0xA5, 0xF0));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x02CA));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(cpu->z, sound);
  RVZ_BLOCK(0x8FBF, RVZ_N(M, X, 0x9C, 0x9C, 0x64, 0x64, 0x9C, 0x64, 0xAD, 0xD0));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0374));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0372));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0360));
  RVZ_BRANCH(!cpu->z, electric);
  RVZ_BLOCK(0x8FD3, RVZ_N(M, X, 0xA9, 0x85, 0x82));
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JMP(0x86B5, 0x8FD3);
electric:
  RVZ_BLOCK(0x8FDA, RVZ_N(M, X, 0xA5, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x55));
  RVZ_BRANCH(cpu->z, no_cape);
  RVZ_BLOCK(0x8FDE, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xAE54, 0x8FDE);
no_cape:
  RVZ_BLOCK(0x8FE1, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x9D84, 0x8FE1);
  RVZ_BLOCK(0x8FE4, RVZ_N(M, X, 0xA9, 0x8D, 0x9C, 0xA9, 0x85, 0x64, 0xA5, 0x29, 0x85, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<M>(cpu, 0xF0);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_lda<M>(cpu, 0x2B);
  RVZ_JSR(0x802F, 0x8FFA);
  RVZ_BLOCK(0x8FFD, RVZ_N(M, X, 0xA9, 0x85, 0x82));
  revoze_lda<M>(cpu, 0x07);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JMP(0x996C, 0x8FFD);
sound:
  RVZ_BLOCK(0x9004, RVZ_N(M, X, 0xAD, 0x4A, 0x4A, 0x4A, 0x4A, 0xAA, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0374));
  revoze_lsr_a<M>(cpu);
  revoze_lsr_a<M>(cpu);
  revoze_lsr_a<M>(cpu);
  revoze_lsr_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0374));
  RVZ_BRANCH(!cpu->z, mask);
  RVZ_BLOCK(0x9011, RVZ_N(M, X, 0xA5, 0xC6));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x4F));
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x4F));
mask:
  RVZ_BLOCK(0x9015, RVZ_N(M, X, 0x3D, 0xD0));
  revoze_and<M>(cpu, revoze_ea_abs_read(cpu, 0x8F65, cpu->X));
  RVZ_BRANCH(!cpu->z, quiet);
  RVZ_BLOCK(0x901A, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x23);
  RVZ_JSR(0x8028, 0x901C);
quiet:
  RVZ_BLOCK(0x901F, RVZ_N(M, X, 0xCE, 0x10));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x0374));
  RVZ_BRANCH(!cpu->n, charge);
  RVZ_BLOCK(0x9024, RVZ_N(M, X, 0x82));
  goto run;
charge:
  RVZ_BLOCK(0x9027, RVZ_N(M, X, 0x64, 0xA5, 0x30));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x4F));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xF2));
  RVZ_BRANCH(cpu->n, held);
  RVZ_BLOCK(0x902D, RVZ_N(M, X, 0x64, 0x9C, 0x64, 0x64, 0x9C, 0x24, 0x30));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0374));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0372));
  revoze_bit<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_BRANCH(cpu->n, keep_50);
  RVZ_BLOCK(0x903D, RVZ_N(M, X, 0x64));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x50));
keep_50:
  RVZ_BLOCK(0x903F, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x903F);
held:
  RVZ_BLOCK(0x9040, RVZ_N(M, X, 0xA0, 0xA9, 0x22));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, 0x1E);
  RVZ_JSL(0x098FC1, 0x9044);
  RVZ_BLOCK(0x9048, RVZ_N(M, X, 0x64, 0x64, 0xA9, 0x8D, 0xA9, 0x85, 0x24, 0x30));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x31));
  revoze_lda<M>(cpu, 0x40);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x02F1));
  revoze_lda<M>(cpu, 0x10);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_bit<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_BRANCH(cpu->n, facing);
  RVZ_BLOCK(0x9059, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, facing);
  RVZ_BLOCK(0x905D, RVZ_N(M, X, 0xA5, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<M>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, dirs);
facing:
  RVZ_BLOCK(0x9063, RVZ_N(M, X, 0xA5, 0x4A, 0xAA, 0xBD));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lsr_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x8F61, cpu->X));
dirs:
  RVZ_BLOCK(0x906A, RVZ_N(M, X, 0x85, 0x85, 0x8D, 0x64, 0x22));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0340));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x6B));
  RVZ_JSL(0x07E6A6, 0x9073);
  RVZ_BLOCK(0x9077, RVZ_N(M, X, 0xA5, 0x85, 0x85, 0xA5, 0x85, 0x85, 0xA5, 0x85, 0x85, 0xA5, 0x85,
                          0x85, 0x20));
  for (const auto &[from, scratch, copy] :
       {std::array<uint8_t, 3>{0x20, 0x00, 0x3E}, std::array<uint8_t, 3>{0x22, 0x01, 0x3F},
        std::array<uint8_t, 3>{0x21, 0x02, 0x40}, std::array<uint8_t, 3>{0x23, 0x03, 0x41}}) {
    revoze_lda<M>(cpu, revoze_ea_dp(cpu, from));
    revoze_sta<M>(cpu, revoze_ea_dp(cpu, scratch));
    revoze_sta<M>(cpu, revoze_ea_dp(cpu, copy));
  }
  RVZ_JSR(0xE595, 0x908F);
  RVZ_BLOCK(0x9092, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xE5F0, 0x9092);
  RVZ_BLOCK(0x9095, RVZ_N(M, X, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x02F5));
  RVZ_BRANCH(cpu->z, floor);
  RVZ_BLOCK(0x909A, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x07E3DD, 0x909A);
floor:
  RVZ_BLOCK(0x909E, RVZ_N(M, X, 0xA5, 0x38, 0xE5, 0x85, 0xA5, 0x38, 0xE5, 0x85, 0x20));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, revoze_ea_dp(cpu, 0x3F));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_JSR(0xB7C7, 0x90AC);
  RVZ_BLOCK(0x90AF, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xE8F0, 0x90AF);
  RVZ_BLOCK(0x90B2, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x90B2);
run:
  RVZ_BLOCK(0x90B3, RVZ_N(M, X, 0x9C, 0xAF, 0xAA, 0xDD, 0xD0));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0374));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF3CC));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  // Follower ids above $0E lie past both tables: they are never replaced.
  if (cpu->X > 0x0E) {
    revoze_branch_taken(cpu);
    goto follower;
  }
  revoze_cmp<M>(cpu, revoze_ea_abs_read(cpu, 0x8F68, cpu->X));
  RVZ_BRANCH(!cpu->z, follower);
  RVZ_BLOCK(0x90C0, RVZ_N(M, X, 0xBD, 0x8F));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x8F77, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7EF3CC));
follower:
  RVZ_BLOCK(0x90C7, RVZ_N(M, X, 0xA5, 0xC9, 0x90));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_cmp<M>(cpu, 0x06);
  RVZ_BRANCH(!cpu->c, countdown);
  RVZ_BLOCK(0x90CD, RVZ_N(M, X, 0x64));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2E));
countdown:
  RVZ_BLOCK(0x90CF, RVZ_N(M, X, 0xCE, 0xAD, 0xC9, 0xB0));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x02F1));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x02F1));
  revoze_cmp<M>(cpu, 0x20);
  RVZ_BRANCH(cpu->c, dust);
  RVZ_BLOCK(0x90D9, RVZ_N(M, X, 0xA9, 0x8D));
  revoze_lda<M>(cpu, 0x20);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x02F1));
dust:
  RVZ_BLOCK(0x90DE, RVZ_N(M, X, 0xA0, 0xA9, 0x22));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, 0x1E);
  RVZ_JSL(0x098FBA, 0x90E2);
  RVZ_BLOCK(0x90E6, RVZ_N(M, X, 0x64, 0xAF, 0x1A, 0x29, 0xF0));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x79));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF359));
  revoze_inc_a<M>(cpu);
  revoze_and<M>(cpu, 0xFE);
  RVZ_BRANCH(cpu->z, no_sword);
  RVZ_BLOCK(0x90F1, RVZ_N(M, X, 0xA0, 0x20));
  revoze_ldy<X>(cpu, 0x07);
  RVZ_JSR(0xD077, 0x90F3);
no_sword:
  RVZ_BLOCK(0x90F6, RVZ_N(M, X, 0xAF, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF3C5));
  RVZ_BRANCH(cpu->z, no_hold);
  RVZ_BLOCK(0x90FC, RVZ_N(M, X, 0xA9, 0x04, 0xA9, 0x85));
  revoze_lda<M>(cpu, 0x80);
  revoze_tsb<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_lda<M>(cpu, 0x09);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3C));
no_hold:
  RVZ_BLOCK(0x9104, RVZ_N(M, X, 0x64, 0xA5, 0x4A, 0xAA, 0xBD, 0x85, 0xA5, 0x29, 0xF0));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lsr_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x8F61, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<M>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, keep);
  RVZ_BLOCK(0x9115, RVZ_N(M, X, 0xC5, 0xF0));
  revoze_cmp<M>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(cpu->z, keep);
  RVZ_BLOCK(0x9119, RVZ_N(M, X, 0xA9, 0x85, 0xA9, 0x14, 0x64, 0x64, 0x82));
  revoze_lda<M>(cpu, 0x12);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_lda<M>(cpu, 0x80);
  revoze_trb<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_JMP(0x915E, 0x9119);
keep:
  RVZ_BLOCK(0x9128, RVZ_N(M, X, 0xA5, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x49));
  revoze_and<M>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, run_dirs);
  RVZ_BLOCK(0x912E, RVZ_N(M, X, 0xA5));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x00));
run_dirs:
  RVZ_BLOCK(0x9130, RVZ_N(M, X, 0x85, 0x85, 0x20));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x26));
  RVZ_JSR(0xB64F, 0x9134);
  RVZ_BLOCK(0x9137, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x07E245, 0x9137);
  RVZ_BLOCK(0x913B, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB7C7, 0x913B);
  RVZ_BLOCK(0x913E, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x07E6A6, 0x913E);
  RVZ_BLOCK(0x9142, RVZ_N(M, X, 0x9C, 0x20));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0302));
  RVZ_JSR(0xE8F0, 0x9145);
  RVZ_BLOCK(0x9148, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9148);
}
RVZ_ROUTINE(RuzaState_Dashing, 0x078F86, M1X1)
