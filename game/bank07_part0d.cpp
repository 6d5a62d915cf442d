// Translated game routines with entries in $07:E800-$07:EFFF: the dash
// animation, the indoor camera and door transitions, the desert-prayer
// iris window and the dungeon push blocks (slot search, start, slide, falling
// and collision).
#include "runtime/revoze_toolkit.h"

// $07:E88F Ruza_HandleMovingAnimation_Dash: the dash's animation step. The
// dash countdown picks a speed bracket (the first of 6 down to 0 whose bound
// at $07:E881 lies above it); a charged sword or special ground runs the
// 6-step cycle with the thresholds at $07:E87A, otherwise the 8-step cycle
// with those at $07:E842 + 8 x bracket. Returns for the entry that jumped here.
RVZ_BODY(Ruza_HandleMovingAnimation_Dash) {
  RVZ_BLOCK(0xE88F, RVZ_N(1, 1, 0xA2, 0xAD, 0xF0));
  revoze_ldx<1>(cpu, 0x06);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0374));
  RVZ_BRANCH(cpu->z, bracket);
find:
  RVZ_BLOCK(0xE896, RVZ_N(1, 1, 0xDD, 0x90));
  revoze_cmp<1>(cpu, revoze_ea_abs_read(cpu, 0xE881, cpu->X));
  RVZ_BRANCH(!cpu->c, bracket);
  RVZ_BLOCK(0xE89B, RVZ_N(1, 1, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, find);
  RVZ_BLOCK(0xE89E, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x00);
bracket:
  RVZ_BLOCK(0xE8A0, RVZ_N(1, 1, 0xA5, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->c, six);
  RVZ_BLOCK(0xE8A6, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  RVZ_BRANCH(!cpu->z, six);
  RVZ_BLOCK(0xE8AB, RVZ_N(1, 1, 0x8A, 0x0A, 0x0A, 0x0A, 0xAA, 0xBD, 0x85, 0xEE, 0xAD, 0xCD, 0x90));
  revoze_set_a<1>(cpu, cpu->X);
  for (int i = 0; i < 3; i++) revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE842, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x002D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x002D));
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x0000));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xE8C0, RVZ_N(1, 1, 0x9C, 0xA5, 0x1A, 0xC9, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x002D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_inc_a<1>(cpu);
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, store8);
  RVZ_BLOCK(0xE8CA, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x01);
store8:
  RVZ_BLOCK(0xE8CC, RVZ_N(1, 1, 0x85, 0x80));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  goto done;
six:
  RVZ_BLOCK(0xE8D0, RVZ_N(1, 1, 0xBD, 0x8D, 0xEE, 0xAD, 0xCD, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE87A, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0000));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x002D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x002D));
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x0000));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xE8E1, RVZ_N(1, 1, 0x64, 0xA5, 0x1A, 0xC9, 0x90));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_inc_a<1>(cpu);
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(!cpu->c, store6);
  RVZ_BLOCK(0xE8EA, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x00);
store6:
  RVZ_BLOCK(0xE8EC, RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x2E));
done:
  RVZ_BLOCK(0xE8EE, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xE8EF);
}
RVZ_ROUTINE(Ruza_HandleMovingAnimation_Dash, 0x07E88F, M1X1)

int HandleDoorTransitions_M1X1(CpuState *cpu);

// STZ $030B, STZ $0308, STZ $0309, STZ $0376: a room-edge transition drops
// whatever the player carries, lifts or grabs.
static void clear_carry_and_grab(CpuState *cpu) {
  static constexpr uint16_t kBytes[] = {0x030B, 0x0308, 0x0309, 0x0376};
  for (const uint16_t a : kBytes) revoze_stz<1>(cpu, revoze_ea_abs(cpu, a));
}

// $07:E8F0 HandleIndoorCameraAndDoors: indoors, a player in a doorway gets the
// doorway check; anywhere else the camera follows the player's quadrant.
RVZ_BODY(HandleIndoorCameraAndDoors) {
  RVZ_BLOCK(0xE8F0, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, indoors);
  RVZ_BLOCK(0xE8F4, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE8F4);
indoors:
  RVZ_BLOCK(0xE8F5, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(cpu->z, camera);
  RVZ_BLOCK(0xE8F9, RVZ_N(1, 1, 0x4C));
  return revoze_tail_variant(cpu, f, HandleDoorTransitions_M1X1);
camera:
  RVZ_BLOCK(0xE8FC, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E9D3, 0xE8FC);
  RVZ_BLOCK(0xE900, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE900);
}
RVZ_ROUTINE(HandleIndoorCameraAndDoors, 0x07E8F0, M1X1)

// $07:E901 HandleDoorTransitions: in a doorway, a probe point ahead of the
// player ($1C below, $12 above, $15 right, $08 left) is compared with the page
// the player came from; going down or right only while the probe's low byte is
// below 4 (just past the page boundary). A page step starts the room-edge
// transition of its side, horizontal first, with the carry and grab bytes
// cleared.
RVZ_BODY(HandleDoorTransitions) {
  RVZ_BLOCK(0xE901, RVZ_N(1, 1, 0x9C, 0x9C, 0xAE, 0xAD, 0x29, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0068));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0069));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x006C));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0026));
  revoze_and<1>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, horizontal);
  RVZ_BLOCK(0xE911, RVZ_N(1, 1, 0xE0, 0xD0));
  revoze_cpx<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, horizontal);
  RVZ_BLOCK(0xE915, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0026));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, up);
  RVZ_BLOCK(0xE91C, RVZ_N(0, 1, 0xC2, 0xA5, 0x18, 0x69, 0x85, 0x29, 0xD0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x001C);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<0>(cpu, 0x00FC);
  RVZ_BRANCH(!cpu->z, horizontal);
  RVZ_BLOCK(0xE92B, RVZ_N(1, 1, 0xE2, 0xA5, 0x38, 0xED, 0x8D, 0x80));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_abs(cpu, 0x0040));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0068));
  goto horizontal;
up:
  RVZ_BLOCK(0xE938, RVZ_N(0, 1, 0xC2, 0xA5, 0x38, 0xE9, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0x38, 0xED, 0x8D));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0012);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_abs(cpu, 0x0040));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0068));
horizontal:
  RVZ_BLOCK(0xE94D, RVZ_N(1, 1, 0xE2, 0xAD, 0x29, 0xF0));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0026));
  revoze_and<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, dispatch);
  RVZ_BLOCK(0xE956, RVZ_N(1, 1, 0xE0, 0xD0));
  revoze_cpx<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, dispatch);
  RVZ_BLOCK(0xE95A, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0026));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, left);
  RVZ_BLOCK(0xE961, RVZ_N(0, 1, 0xC2, 0xA5, 0x18, 0x69, 0x85, 0x29, 0xD0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0015);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<0>(cpu, 0x00FC);
  RVZ_BRANCH(!cpu->z, dispatch);
  RVZ_BLOCK(0xE970, RVZ_N(1, 1, 0xE2, 0xA5, 0x38, 0xE5, 0x8D, 0x80));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x41));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0069));
  goto dispatch;
left:
  RVZ_BLOCK(0xE97C, RVZ_N(0, 1, 0xC2, 0xA5, 0x38, 0xE9, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0x38, 0xE5, 0x8D));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x41));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0069));
dispatch:
  RVZ_BLOCK(0xE990, RVZ_N(1, 1, 0xE2, 0xAD, 0xF0));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0069));
  RVZ_BRANCH(cpu->z, vertical);
  RVZ_BLOCK(0xE997, RVZ_N(1, 1, 0x9C, 0x9C, 0x9C, 0x9C, 0xAD, 0x10));
  clear_carry_and_grab(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0069));
  RVZ_BRANCH(!cpu->n, east);
  RVZ_BLOCK(0xE9A8, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x02B6CD, 0xE9A8);
  RVZ_BLOCK(0xE9AC, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE9AC);
east:
  RVZ_BLOCK(0xE9AD, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x02B62E, 0xE9AD);
  RVZ_BLOCK(0xE9B1, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE9B1);
vertical:
  RVZ_BLOCK(0xE9B2, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0068));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xE9B7, RVZ_N(1, 1, 0x9C, 0x9C, 0x9C, 0x9C, 0xAD, 0x10));
  clear_carry_and_grab(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0068));
  RVZ_BRANCH(!cpu->n, south);
  RVZ_BLOCK(0xE9C8, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x02B81C, 0xE9C8);
  RVZ_BLOCK(0xE9CC, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE9CC);
south:
  RVZ_BLOCK(0xE9CD, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x02B76E, 0xE9CD);
  RVZ_BLOCK(0xE9D1, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE9D1);
done:
  RVZ_BLOCK(0xE9D2, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE9D2);
}
RVZ_ROUTINE(HandleDoorTransitions, 0x07E901, M1X1)

// $07:E9D3 ApplyLinksMovementToCamera: the page steps of the frame's movement
// (high bytes against their copies) run the quadrant and camera routine of
// each axis that changed, horizontal first.
RVZ_BODY(ApplyLinksMovementToCamera) {
  RVZ_BLOCK(0xE9D3, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA5, 0x38, 0xE5, 0x85, 0xA5, 0x38, 0xE5, 0x85,
                          0xA5, 0xF0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x40));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x68));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x41));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x69));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x69));
  RVZ_BRANCH(cpu->z, vertical);
  RVZ_BLOCK(0xE9E8, RVZ_N(1, 1, 0x30));
  RVZ_BRANCH(cpu->n, left);
  RVZ_BLOCK(0xE9EA, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x02B8BD, 0xE9EA);
  RVZ_BLOCK(0xE9EE, RVZ_N(1, 1, 0x80));
  goto vertical;
left:
  RVZ_BLOCK(0xE9F0, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x02B8F9, 0xE9F0);
vertical:
  RVZ_BLOCK(0xE9F4, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x68));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xE9F8, RVZ_N(1, 1, 0x30));
  RVZ_BRANCH(cpu->n, up);
  RVZ_BLOCK(0xE9FA, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x02B909, 0xE9FA);
  RVZ_BLOCK(0xE9FE, RVZ_N(1, 1, 0x80));
  goto done;
up:
  RVZ_BLOCK(0xEA00, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x02B919, 0xEA00);
done:
  RVZ_BLOCK(0xEA04, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xEA05);
}
RVZ_ROUTINE(ApplyLinksMovementToCamera, 0x07E9D3, M1X1)
