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

// $07:EA06 DesertPrayer_InitializeIrisHDMA: the desert-prayer scene's window
// set-up, the starting radius $26, the first table, then the scene's next step.
RVZ_BODY(DesertPrayer_InitializeIrisHDMA) {
  RVZ_BLOCK(0xEA06, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x02C7B8, 0xEA06);
  RVZ_BLOCK(0xEA0A, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xC2) + RVZ_N(0, 1, 0xA9, 0x8D, 0xE2) +
                        RVZ_N(1, 1, 0x9C, 0x22));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x0026);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x067C));
  revoze_sep(cpu, 0x20);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x067E));
  RVZ_JSL(0x07EA27, 0xEA1A);
  RVZ_BLOCK(0xEA1E, RVZ_N(1, 1, 0xE6, 0xAB, 0x6B));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_plb(cpu);
  RVZ_RTL(0xEA21);
}
RVZ_ROUTINE(DesertPrayer_InitializeIrisHDMA, 0x07EA06, M1X1)

// $07:EA27 DesertPrayer_BuildIrisHDMATable: rebuilds the 224-row window table
// around the player: rows of the circle in pairs outward from its centre row
// (half-widths from the shape routine), the rows outside it closed ($00FF).
// In the scene's step 4 a new press of a top button starts the iris growing;
// it grows by 8 a call until the radius reaches $C0, which ends the scene;
// until then the pose timer steps the pose up to 3.
RVZ_SHARED_BODY(DesertPrayer_BuildIrisHDMATable) {
  RVZ_BLOCK(0xEA27, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xC2) +
                        RVZ_N(0, 0, 0x64, 0xA5, 0x38, 0xE5, 0x18, 0x69, 0x85, 0x38, 0xED, 0x8D,
                              0x10));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_rep(cpu, 0x30);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x04));
  // The centre row and the circle's first row.
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x000C);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_abs(cpu, 0x067C));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0674));
  RVZ_BRANCH(!cpu->n, bottom);
  RVZ_BLOCK(0xEA42, RVZ_N(0, 0, 0x85));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
bottom:
  RVZ_BLOCK(0xEA44, RVZ_N(0, 0, 0x18, 0x6D, 0x18, 0x6D, 0x8D, 0xA5, 0x38, 0xE5, 0x18, 0x69, 0x8D,
                          0xA9, 0x8D));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x067C));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x067C));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0676));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0670));
  revoze_lda<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x067A));
row:
  // Edges that give a closed row, then inside or outside the circle.
  RVZ_BLOCK(0xEA61, RVZ_N(0, 0, 0xA9, 0x85, 0x85, 0xAD, 0x30));
  revoze_lda<0>(cpu, 0x0100);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0674));
  RVZ_BRANCH(cpu->n, inside);
  RVZ_BLOCK(0xEA6D, RVZ_N(0, 0, 0xA5, 0xCD, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x0674));
  RVZ_BRANCH(!cpu->c, outside);
  RVZ_BLOCK(0xEA74, RVZ_N(0, 0, 0xCD, 0xB0));
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x0676));
  RVZ_BRANCH(cpu->c, outside);
inside:
  RVZ_BLOCK(0xEA79, RVZ_N(0, 0, 0xAD, 0xCD, 0x90));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x067C));
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x067A));
  RVZ_BRANCH(!cpu->c, past);
  RVZ_BLOCK(0xEA81, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xECDC, 0xEA81);
  RVZ_BLOCK(0xEA84, RVZ_N(0, 0, 0xA5, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  RVZ_BRANCH(!cpu->z, shape);
  RVZ_BLOCK(0xEA88, RVZ_N(0, 0, 0x9C, 0x80));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0674));
  goto upper;
shape:
  RVZ_BLOCK(0xEA8D, RVZ_N(0, 0, 0xA5, 0x18, 0x6D, 0x85, 0xAD, 0x38, 0xE5, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0670));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0670));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
upper:
  // The upper row of the pair: the centre row less the distance.
  RVZ_BLOCK(0xEA9D, RVZ_N(0, 0, 0xAD, 0x29, 0x85, 0xA5, 0x38, 0xE5, 0x80));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x067A));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  goto store;
past:
  // The circle is done: the rows below it are outside rows.
  RVZ_BLOCK(0xEAAC, RVZ_N(0, 0, 0xA9, 0x8D, 0x9C, 0xAD, 0x85, 0xC9, 0x90));
  revoze_lda<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x067A));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0674));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0676));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_cmp<0>(cpu, 0x00E1);
  RVZ_BRANCH(!cpu->c, store);
  RVZ_BLOCK(0xEABF, RVZ_N(0, 0, 0x4C));
  goto finish;
outside:
  RVZ_BLOCK(0xEAC2, RVZ_N(0, 0, 0xA5));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
store:
  // X = the row's table offset; $06 = the entry from the edges.
  RVZ_BLOCK(0xEAC4, RVZ_N(0, 0, 0x3A, 0x0A, 0xAA, 0xA5, 0x30));
  revoze_dec_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(cpu->n, left_zero);
  RVZ_BLOCK(0xEACB, RVZ_N(0, 0, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x0100);
  RVZ_BRANCH(!cpu->c, left_set);
  RVZ_BLOCK(0xEAD0, RVZ_N(0, 0, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x0200);
  RVZ_BRANCH(!cpu->c, left_full);
left_zero:
  RVZ_BLOCK(0xEAD5, RVZ_N(0, 0, 0xA9, 0x80));
  revoze_lda<0>(cpu, 0x0000);
  goto left_set;
left_full:
  RVZ_BLOCK(0xEADA, RVZ_N(0, 0, 0xA9));
  revoze_lda<0>(cpu, 0x00FF);
left_set:
  RVZ_BLOCK(0xEADD, RVZ_N(0, 0, 0x85, 0xA5, 0xC9, 0x90));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cmp<0>(cpu, 0x0100);
  RVZ_BRANCH(!cpu->c, right_set);
  RVZ_BLOCK(0xEAE6, RVZ_N(0, 0, 0xA9));
  revoze_lda<0>(cpu, 0x00FF);
right_set:
  RVZ_BLOCK(0xEAE9, RVZ_N(0, 0, 0xEB, 0x05, 0x85, 0xE0, 0xB0));
  revoze_xba(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_cpx<0>(cpu, 0x01C0);
  RVZ_BRANCH(cpu->c, mirror);
  RVZ_BLOCK(0xEAF3, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(!cpu->z, upper_store);
  RVZ_BLOCK(0xEAF8, RVZ_N(0, 0, 0xA9));
  revoze_lda<0>(cpu, 0x00FF);
upper_store:
  RVZ_BLOCK(0xEAFB, RVZ_N(0, 0, 0x9D));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1B00, cpu->X));
mirror:
  // The lower row of the pair, while the pass is still inside the circle.
  RVZ_BLOCK(0xEAFE, RVZ_N(0, 0, 0xAD, 0x30));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0674));
  RVZ_BRANCH(cpu->n, lower);
  RVZ_BLOCK(0xEB03, RVZ_N(0, 0, 0xA5, 0xCD, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x0674));
  RVZ_BRANCH(!cpu->c, next);
  RVZ_BLOCK(0xEB0A, RVZ_N(0, 0, 0xCD, 0xB0));
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x0676));
  RVZ_BRANCH(cpu->c, next);
lower:
  RVZ_BLOCK(0xEB0F, RVZ_N(0, 0, 0xAD, 0x29, 0x18, 0x65, 0x3A, 0x3A, 0x0A, 0xAA, 0xE0, 0xB0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x067A));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_dec_a<0>(cpu);
  revoze_dec_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_cpx<0>(cpu, 0x01C0);
  RVZ_BRANCH(cpu->c, advance);
  RVZ_BLOCK(0xEB21, RVZ_N(0, 0, 0xA5, 0xC9, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(!cpu->z, lower_store);
  RVZ_BLOCK(0xEB28, RVZ_N(0, 0, 0xA9));
  revoze_lda<0>(cpu, 0x00FF);
lower_store:
  RVZ_BLOCK(0xEB2B, RVZ_N(0, 0, 0x9D));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1B00, cpu->X));
advance:
  RVZ_BLOCK(0xEB2E, RVZ_N(0, 0, 0xEE));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x067A));
next:
  RVZ_BLOCK(0xEB31, RVZ_N(0, 0, 0xE6, 0xA5, 0x30));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  RVZ_BRANCH(cpu->n, again);
  RVZ_BLOCK(0xEB37, RVZ_N(0, 0, 0xC9, 0xB0));
  revoze_cmp<0>(cpu, 0x00E1);
  RVZ_BRANCH(cpu->c, finish);
again:
  RVZ_BLOCK(0xEB3C, RVZ_N(0, 0, 0x4C));
  goto row;
finish:
  RVZ_BLOCK(0xEB3F, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xEB47, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x067E));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, grow);
  RVZ_BLOCK(0xEB4E, RVZ_N(1, 1, 0xA5, 0x05, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF4));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0xF6));
  revoze_and<1>(cpu, 0xC0);
  RVZ_BRANCH(cpu->z, grow);
  RVZ_BLOCK(0xEB56, RVZ_N(1, 1, 0xA9, 0x8D, 0x4E));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x067E));
  revoze_lsr<1>(cpu, revoze_ea_abs(cpu, 0x067C));
grow:
  RVZ_BLOCK(0xEB5E, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x067E));
  RVZ_BRANCH(cpu->z, pose);
  RVZ_BLOCK(0xEB63, RVZ_N(1, 1, 0xAD, 0x18, 0x69, 0x8D, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x067C));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x067C));
  revoze_cmp<1>(cpu, 0xC0);
  RVZ_BRANCH(!cpu->c, pose);
  {
    // The end of the scene.
    RVZ_BLOCK(0xEB70, RVZ_N(1, 1, 0xAD, 0x49, 0x8D, 0xA9, 0x8D, 0x9C, 0x9C, 0x9C, 0x64, 0x9C, 0xA5,
                            0x29, 0x85, 0x64, 0x64, 0xAD, 0x85, 0x64, 0x64, 0x64, 0x64, 0x64,
                            0x22));
    revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02F0));
    revoze_eor<1>(cpu, 0x01);
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02F0));
    revoze_lda<1>(cpu, 0xF3);
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));
    static constexpr uint16_t kQuiet[] = {0x012D, 0x0FC1, 0x030A};
    for (const uint16_t a : kQuiet) revoze_stz<1>(cpu, revoze_ea_abs(cpu, a));
    revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3A));
    revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0308));
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
    revoze_and<1>(cpu, 0xFE);
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
    revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
    revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
    revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x010C));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
    static constexpr uint8_t kWindow[] = {0x1E, 0x1F, 0x96, 0x97, 0x98};
    for (const uint8_t a : kWindow) revoze_stz<1>(cpu, revoze_ea_dp(cpu, a));
    RVZ_JSL(0x00F427, 0xEBA4);
    RVZ_BLOCK(0xEBA8, RVZ_N(1, 1, 0x80));
    goto done;
  }
pose:
  RVZ_BLOCK(0xEBAA, RVZ_N(1, 1, 0xC6, 0x10));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0xEBAE, RVZ_N(1, 1, 0xAE, 0xE8, 0xE0, 0xF0));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_inx<1>(cpu);
  revoze_cpx<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, timer);
  RVZ_BLOCK(0xEBB6, RVZ_N(1, 1, 0x8E));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x030A));
timer:
  RVZ_BLOCK(0xEBB9, RVZ_N(1, 1, 0xBD, 0x85));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xEA22, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3D));
done:
  RVZ_BLOCK(0xEBBE, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xEBBF);
}
RVZ_SHARED_ROUTINE(DesertPrayer_BuildIrisHDMATable, 0x07EA27, M0X0, M0X1, M1X0, M1X1)

// $07:ECDC DesertHDMA_CalculateIrisShapeLine: the circle's half-width at
// distance iris_row_offset from its centre row: the hardware divider scales the
// distance to 0-128 of the radius, the profile table ($07:EC5B, or $07:EBDA
// while growing) gives $06, and the multiplier $08 = profile x radius / 256,
// doubled while growing. Returns with 16-bit registers.
RVZ_SHARED_BODY(DesertHDMA_CalculateIrisShapeLine) {
  RVZ_BLOCK(0xECDC, RVZ_N(1, 1, 0xE2, 0xAD, 0x8D, 0x9C, 0xAD, 0x8D, 0xEA, 0xEA, 0xEA, 0xEA, 0xEA,
                          0xEA, 0xC2) +
                        RVZ_N(0, 1, 0xAD, 0x4A, 0xAA, 0xE2) + RVZ_N(1, 1, 0xBC, 0xAD, 0xF0));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x067A));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4205));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x4204));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x067C));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4206));
  // Six NOPs wait for the divider.
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x4214));
  revoze_lsr_a<0>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_sep(cpu, 0x20);
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0xEC5B, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x067E));
  RVZ_BRANCH(cpu->z, profile);
  RVZ_BLOCK(0xED04, RVZ_N(1, 1, 0xBC));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0xEBDA, cpu->X));
profile:
  RVZ_BLOCK(0xED07, RVZ_N(1, 1, 0x84, 0x8C, 0xAD, 0x8D, 0xEA, 0xEA, 0xEA, 0xEA, 0xAD, 0x85, 0x64,
                          0x64, 0xC2) +
                        RVZ_N(0, 0, 0xAD, 0x29, 0xF0));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x4202));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x067C));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4203));
  // Four NOPs wait for the multiplier.
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x4217));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x067E));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xED29, RVZ_N(0, 0, 0x06));
  revoze_asl<0>(cpu, revoze_ea_dp(cpu, 0x08));
done:
  RVZ_BLOCK(0xED2B, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xED2B);
}
RVZ_SHARED_ROUTINE(DesertHDMA_CalculateIrisShapeLine, 0x07ECDC, M0X0, M0X1, M1X0, M1X1)

// $07:ED2C FindFreeMovingBlockSlot: reserves a moving-block slot for block Y,
// slot 1 before slot 0, by storing Y + 1 as its owner. Carry clear and X = the
// slot when one was free; carry set and X = $FF when both are taken. With a
// 16-bit accumulator the owner is tested and stored as a word.
RVZ_BODY(FindFreeMovingBlockSlot) {
  RVZ_BLOCK(0xED2C, RVZ_N(M, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x01);
slot:
  RVZ_BLOCK(0xED2E, RVZ_N(M, 1, 0xBD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x05FC, cpu->X));
  RVZ_BRANCH(!cpu->z, next);
  RVZ_BLOCK(0xED33, RVZ_N(M, 1, 0x98, 0x1A, 0x9D, 0x18, 0x60));
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_inc_a<M>(cpu);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x05FC, cpu->X));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xED39);
next:
  RVZ_BLOCK(0xED3A, RVZ_N(M, 1, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, slot);
  RVZ_BLOCK(0xED3D, RVZ_N(M, 1, 0x38, 0x60));
  revoze_set_c(cpu, true);
  RVZ_RTS(0xED3E);
}
RVZ_ROUTINE(FindFreeMovingBlockSlot, 0x07ED2C, M0X1, M1X1)

// $07:ED3F InitializePushBlock: copies block X's tile position (plus the room
// origin) into slot $0E, then starts the block (state 1, push sound $22, carry
// clear) unless the room forbids it ($AE = $26), the block is already moving or
// its target tiles are blocked; then the slot is given back (carry set). The
// slot number is pulled at the width it was pushed with, so an entry with a
// 16-bit accumulator keeps the stack balanced.
RVZ_BODY(InitializePushBlock) {
  RVZ_BLOCK(0xED3F, RVZ_N(M, 1, 0xDA, 0x86, 0xA5, 0x48) +
                        RVZ_N(0, 1, 0xC2, 0xBD, 0x29, 0x0A, 0x0A, 0x85, 0xBD, 0x29, 0x4A, 0x4A,
                              0x4A, 0x4A, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0x0A, 0xAA, 0xA5, 0x9D, 0xA5, 0x18, 0x6D, 0x9D, 0x85,
                              0xA5, 0x9D, 0xA5, 0x18, 0x6D, 0x9D, 0x85, 0x9E, 0x9E, 0xA5, 0xC9,
                              0xF0));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_pha<M>(cpu);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->X));
  revoze_and<0>(cpu, 0x007E);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->X));
  revoze_and<0>(cpu, 0x1F80);
  for (int i = 0; i < 4; i++) revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x05E4, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs(cpu, 0x062D));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x05E0, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x05F0, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs(cpu, 0x062F));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x05EC, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x05E8, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x05F4, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xAE));
  revoze_cmp<1>(cpu, 0x26);
  RVZ_BRANCH(cpu->z, refused);
  RVZ_BLOCK(0xED8F, RVZ_N(1, 1, 0xA6, 0xBD, 0xD0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0500, cpu->X));
  RVZ_BRANCH(!cpu->z, refused);
  RVZ_BLOCK(0xED96, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSR(0xD304, 0xED98);
  RVZ_BLOCK(0xED9B, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, refused);
  RVZ_BLOCK(0xED9D, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x22);
  RVZ_JSR(0x8028, 0xED9F);
  // The slot number went on the stack at the entry's accumulator width.
  RVZ_BLOCK(0xEDA2, RVZ_N(M, 1, 0x68) + RVZ_N(1, 1, 0x85, 0xFA, 0xA9, 0x9D, 0x18, 0x60));
  revoze_pla<M>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0500, cpu->X));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xEDAC);
refused:
  RVZ_BLOCK(0xEDAD, RVZ_N(M, 1, 0x68) + RVZ_N(1, 1, 0xAA, 0x9E, 0xFA, 0x38, 0x60));
  revoze_pla<M>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x05FC, cpu->X));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_set_c(cpu, true);
  RVZ_RTS(0xEDB4);
}
RVZ_ROUTINE(InitializePushBlock, 0x07ED3F, M0X1, M1X1)

// $07:EDB5 PushBlock_Slide: one frame of a sliding block (Y = its list
// offset) outside submodules: slot 1 when its owner names the block, else slot
// 0; the fall counters re-armed; the block moved; its position handed to the
// collision in $72-$75. Returns with 8-bit registers and DB restored.
RVZ_SHARED_BODY(PushBlock_Slide) {
  RVZ_BLOCK(0xEDB5, RVZ_N(1, 1, 0xE2, 0x8B, 0x4B, 0xAB, 0xA5, 0xD0));
  revoze_sep(cpu, 0x30);
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xEDBE, RVZ_N(1, 1, 0x84, 0xA2, 0xAD, 0x3A, 0x0A, 0xC5, 0xD0));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x05FD));
  revoze_dec_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(!cpu->z, slot);
  RVZ_BLOCK(0xEDCB, RVZ_N(1, 1, 0xE8));
  revoze_inx<1>(cpu);
slot:
  RVZ_BLOCK(0xEDCC, RVZ_N(1, 1, 0x8A, 0x0A, 0xA8, 0xA9, 0x8D, 0x9C, 0x20));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02C4));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02C3));
  RVZ_JSR(0xEE35, 0xEDD7);
  RVZ_BLOCK(0xEDDA,
            RVZ_N(1, 1, 0xB9, 0x85, 0xB9, 0x85, 0xB9, 0x85, 0xB9, 0x85, 0x20));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05F0, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05EC, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x73));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05E4, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05E0, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x75));
  RVZ_JSR(0xEFB9, 0xEDEE);
done:
  RVZ_BLOCK(0xEDF1, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xEDF2);
}
RVZ_SHARED_ROUTINE(PushBlock_Slide, 0x07EDB5, M0X0, M0X1, M1X0, M1X1)

// $07:EDF9 PushBlock_HandleFalling: one frame of the room's fall animation for
// block Y: the step advances when its timer runs out (reloaded from $07:EDF4);
// reaching step 4 retires the block (state 0) and frees its slot.
RVZ_SHARED_BODY(PushBlock_HandleFalling) {
  RVZ_BLOCK(0xEDF9, RVZ_N(1, 1, 0xE2, 0x8B, 0x4B, 0xAB, 0x5A, 0x84, 0xCE, 0x10));
  revoze_sep(cpu, 0x30);
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x02C4));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0xEE06, RVZ_N(1, 1, 0xEE, 0xAE, 0xBD, 0x8D, 0xE0, 0xD0));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x02C3));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x02C3));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xEDF4, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02C4));
  revoze_cpx<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xEE16, RVZ_N(1, 1, 0xA6, 0x9E, 0x9C, 0xA2, 0xAD, 0x3A, 0x0A, 0xC5, 0xD0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0500, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02C3));
  revoze_ldx<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x05FD));
  revoze_dec_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, slot);
  RVZ_BLOCK(0xEE29, RVZ_N(1, 1, 0xE8));
  revoze_inx<1>(cpu);
slot:
  RVZ_BLOCK(0xEE2A, RVZ_N(1, 1, 0x9E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x05FC, cpu->X));
done:
  RVZ_BLOCK(0xEE2D, RVZ_N(1, 1, 0x7A, 0xAB, 0x6B));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_plb(cpu);
  RVZ_RTL(0xEE2F);
}
RVZ_SHARED_ROUTINE(PushBlock_HandleFalling, 0x07EDF9, M0X0, M0X1, M1X0, M1X1)

// $07:EE35 PushBlock_ApplyVelocity: moves the block of slot offset Y along the
// first axis its direction's mask ($07:EE31) selects, at the speed of $07:EE30
// in sixteenths of a pixel with a sub-pixel accumulator; the frame the moving
// coordinate's low nibble equals the stop nibble the block arrives (state 3,
// the push bits of $50 and $48 cleared). Every active sprite within 16 pixels
// of the block on both axes is knocked back in the push direction.
RVZ_BODY(PushBlock_ApplyVelocity) {
  RVZ_BLOCK(0xEE35, RVZ_N(1, 1, 0x64, 0x64, 0xAD, 0x85, 0x85, 0xA9, 0x85, 0xA9, 0x85, 0xB9, 0x4A,
                          0xAA, 0xBD, 0x85, 0xA2));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0xEE30));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05F8, cpu->Y));
  revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xEE31, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<1>(cpu, 0x01);
axis:
  RVZ_BLOCK(0xEE54, RVZ_N(1, 1, 0xA5, 0x25, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_BRANCH(cpu->z, next_axis);
  RVZ_BLOCK(0xEE5A, RVZ_N(1, 1, 0xA5, 0x25, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  RVZ_BRANCH(cpu->z, positive);
  RVZ_BLOCK(0xEE60, RVZ_N(1, 1, 0xB5, 0x49, 0x1A, 0x95));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0A, cpu->X));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0A, cpu->X));
positive:
  RVZ_BLOCK(0xEE67, RVZ_N(1, 1, 0xB5, 0x95, 0x80));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0A, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x27, cpu->X));
  goto found;
next_axis:
  RVZ_BLOCK(0xEE6D, RVZ_N(1, 1, 0x06, 0x06, 0x06, 0x06, 0xCA, 0x10));
  revoze_asl<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_asl<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_asl<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_asl<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, axis);
  // Neither axis matched: X = $FF reads the byte at $0126 and moves vertically.
found:
  RVZ_BLOCK(0xEE78, RVZ_N(1, 1, 0xB5, 0x0A, 0x0A, 0x0A, 0x0A, 0x18, 0x79, 0x99, 0x08, 0xA5, 0xE0,
                          0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x27, cpu->X));
  for (int i = 0; i < 4; i++) revoze_asl_a<1>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x05F4, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x05F4, cpu->Y));
  revoze_php(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_cpx<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, whole);
  RVZ_BLOCK(0xEE8C, RVZ_N(1, 1, 0xA5));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x28));
whole:
  // The velocity's signed whole pixels: hi:w = v / 16 rounded down.
  RVZ_BLOCK(0xEE8E, RVZ_N(1, 1, 0x4A, 0x4A, 0x4A, 0x4A, 0x64, 0xC9, 0x90));
  for (int i = 0; i < 4; i++) revoze_lsr_a<1>(cpu);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_cmp<1>(cpu, 0x08);
  RVZ_BRANCH(!cpu->c, small);
  RVZ_BLOCK(0xEE98, RVZ_N(1, 1, 0x09, 0xC6));
  revoze_ora<1>(cpu, 0xF0);
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x07));
small:
  RVZ_BLOCK(0xEE9C, RVZ_N(1, 1, 0x85, 0xE0, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_cpx<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, vertical);
  RVZ_BLOCK(0xEEA2, RVZ_N(1, 1, 0x28, 0xB9, 0x65, 0x99, 0xB9, 0x65, 0x99, 0xB9, 0x29, 0x80));
  revoze_plp(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05E4, cpu->Y));
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x05E4, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05E0, cpu->Y));
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x05E0, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05E4, cpu->Y));
  revoze_and<1>(cpu, 0x0F);
  goto arrival;
vertical:
  RVZ_BLOCK(0xEEBA, RVZ_N(1, 1, 0x28, 0xB9, 0x65, 0x99, 0xB9, 0x65, 0x99, 0xB9, 0x29));
  revoze_plp(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05F0, cpu->Y));
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x05F0, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05EC, cpu->Y));
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x05EC, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05F0, cpu->Y));
  revoze_and<1>(cpu, 0x0F);
arrival:
  RVZ_BLOCK(0xEED0, RVZ_N(1, 1, 0xD9, 0xD0));
  revoze_cmp<1>(cpu, revoze_ea_abs_read(cpu, 0x05E8, cpu->Y));
  RVZ_BRANCH(!cpu->z, knock_back);
  RVZ_BLOCK(0xEED5, RVZ_N(1, 1, 0xDA, 0x98, 0x4A, 0xAA, 0xBD, 0x3A, 0x0A, 0xAA, 0xFE, 0xFA, 0xA9,
                          0x14, 0x14));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05FC, cpu->X));
  revoze_dec_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0500, cpu->X));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, 0x04);
  revoze_trb<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_trb<1>(cpu, revoze_ea_dp(cpu, 0x48));
knock_back:
  RVZ_BLOCK(0xEEE9, RVZ_N(1, 1, 0xB9, 0x85, 0xB9, 0x85, 0xB9, 0x85, 0xB9, 0x85, 0xDA, 0xA2));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05E4, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05E0, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05F0, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05EC, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_ldx<1>(cpu, 0x0F);
sprite:
  RVZ_BLOCK(0xEF00, RVZ_N(1, 1, 0xBD, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->c, next_sprite);
  RVZ_BLOCK(0xEF07, RVZ_N(1, 1, 0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x38, 0xE5, 0x18, 0x69, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D30, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D20, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_cmp<0>(cpu, 0x0020);
  RVZ_BRANCH(cpu->c, apart);
  RVZ_BLOCK(0xEF2B, RVZ_N(0, 1, 0xA5, 0x38, 0xE5, 0x18, 0x69, 0xC9, 0xB0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_cmp<0>(cpu, 0x0020);
  RVZ_BRANCH(cpu->c, apart);
  RVZ_BLOCK(0xEF39, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0xA9, 0x9D, 0x5A, 0xB9, 0x4A, 0xA8, 0xB9, 0x9D,
                                               0xB9, 0x9D, 0x7A));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0EA0, cpu->X));
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05F8, cpu->Y));
  revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xEF61, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F40, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xEF65, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F30, cpu->X));
  revoze_pull_index<1>(cpu, cpu->Y);
apart:
  RVZ_BLOCK(0xEF53, RVZ_N(1, 1, 0xE2));
  revoze_sep(cpu, 0x20);
next_sprite:
  RVZ_BLOCK(0xEF55, RVZ_N(1, 1, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, sprite);
  RVZ_BLOCK(0xEF58, RVZ_N(1, 1, 0xFA, 0x60));
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_RTS(0xEF59);
}
RVZ_ROUTINE(PushBlock_ApplyVelocity, 0x07EE35, M1X1)

// $07:EFB9 PushBlock_HandleCollision: resolves the player against the sliding
// block of slot offset Y for the first held direction (right, left, down, up):
// the direction's ROM pointers ($07:EF69-$07:EFB8) pick the words of the
// overlap test and of the push-back; on overlap the push bit is set when the
// player faces the block's direction, and the moved word goes back by the
// penetration (up to 8 pixels), with the frame's delta corrected alike. Every
// path ends in the indoor camera and door step.
RVZ_BODY(PushBlock_HandleCollision) {
  RVZ_BLOCK(0xEFB9, RVZ_N(M, 1, 0x5A, 0x84, 0x64, 0xA5, 0x85, 0xA5, 0x85, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x29, 0xA0));
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x40));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x41));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<0>(cpu, 0x000F);
  revoze_ldy<1>(cpu, 0x06);
direction:
  RVZ_BLOCK(0xEFCF, RVZ_N(0, 1, 0x4A, 0xB0));
  revoze_lsr_a<0>(cpu);
  RVZ_BRANCH(cpu->c, held);
  RVZ_BLOCK(0xEFD2, RVZ_N(0, 1, 0x88, 0x88, 0x10));
  revoze_dey<1>(cpu);
  revoze_dey<1>(cpu);
  RVZ_BRANCH(!cpu->n, direction);
  RVZ_BLOCK(0xEFD6, RVZ_N(0, 1, 0x82));
  goto camera;
held: {
  RVZ_BLOCK(0xEFD9, RVZ_N(0, 1, 0xA5, 0x48, 0xB9, 0x85, 0xB9, 0x85, 0xB2, 0x18, 0x79, 0x85, 0xB2,
                          0x18, 0x79, 0x85, 0xB2, 0x18, 0x79, 0x85, 0xB2, 0x18, 0x79, 0x85, 0xB9,
                          0x85, 0xB9, 0x85, 0xB2, 0x18, 0x79, 0x85, 0xB2, 0x18, 0x79, 0x85, 0xA5,
                          0x29, 0x85, 0x68, 0x85, 0xA5, 0xC5, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_pha<0>(cpu);
  // The overlap words: two probes of one word against a range of another.
  struct Sum {
    uint8_t dst, ptr;
    uint16_t offsets;
  };
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xEFA1, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xEFB1, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  static constexpr Sum kOverlap[] = {
      {0x00, 0x0C, 0xEF71}, {0x02, 0x0C, 0xEF79}, {0x04, 0x0E, 0xEF89}, {0x06, 0x0E, 0xEF91}};
  for (const Sum &s : kOverlap) {
    revoze_lda<0>(cpu, revoze_ea_dp_indirect(cpu, s.ptr));
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, s.offsets, cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, s.dst));
  }
  // The moved word and the edge it is measured against.
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xEF99, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xEFA9, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  static constexpr Sum kPushBack[] = {{0x08, 0x0C, 0xEF69}, {0x0A, 0x0E, 0xEF81}};
  for (const Sum &s : kPushBack) {
    revoze_lda<0>(cpu, revoze_ea_dp_indirect(cpu, s.ptr));
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, s.offsets, cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, s.dst));
  }
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_and<0>(cpu, 0xFFFB);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_pla<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  // Overlap: $04 <= $00 < $06, else $04 <= $02 < $06.
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x04));
  RVZ_BRANCH(!cpu->c, second_probe);
}
  RVZ_BLOCK(0xF030, RVZ_N(0, 1, 0xC5, 0x90));
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x06));
  RVZ_BRANCH(!cpu->c, overlap);
second_probe:
  RVZ_BLOCK(0xF034, RVZ_N(0, 1, 0xA5, 0xC5, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x04));
  RVZ_BRANCH(!cpu->c, camera);
  RVZ_BLOCK(0xF03A, RVZ_N(0, 1, 0xC5, 0xB0));
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x06));
  RVZ_BRANCH(cpu->c, camera);
overlap:
  RVZ_BLOCK(0xF03E, RVZ_N(0, 1, 0x5A, 0xDA, 0xA6, 0xA5, 0x29, 0xDD, 0xD0));
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_push_index<1>(cpu, cpu->X);
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, revoze_ea_abs_read(cpu, 0x05F8, cpu->X));
  RVZ_BRANCH(!cpu->z, facing_away);
  RVZ_BLOCK(0xF04C, RVZ_N(0, 1, 0xA0, 0x8A, 0x4A, 0xAA, 0xBD, 0xF0));
  revoze_ldy<1>(cpu, 0x01);
  revoze_set_a<0>(cpu, cpu->X);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x05FC, cpu->X));
  RVZ_BRANCH(cpu->z, mark);
  RVZ_BLOCK(0xF056, RVZ_N(0, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x04);
mark:
  RVZ_BLOCK(0xF058, RVZ_N(0, 1, 0x98, 0x05, 0x85));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x48));
facing_away:
  RVZ_BLOCK(0xF05D, RVZ_N(0, 1, 0xFA, 0x7A, 0x98, 0x29, 0xF0));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_and<0>(cpu, 0x0002);
  RVZ_BRANCH(cpu->z, negative);
  // Down or right: a penetration d of 0 to 7.
  RVZ_BLOCK(0xF065, RVZ_N(0, 1, 0xA5, 0x38, 0xE5, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_BRANCH(!cpu->c, camera);
  RVZ_BLOCK(0xF06C, RVZ_N(0, 1, 0xC9, 0xB0));
  revoze_cmp<0>(cpu, 0x0008);
  RVZ_BRANCH(cpu->c, camera);
  RVZ_BLOCK(0xF071, RVZ_N(0, 1, 0x80));
  goto correct;
  // Up or left: d of -8 to -1.
negative:
  RVZ_BLOCK(0xF073, RVZ_N(0, 1, 0xA5, 0x38, 0xE5, 0xC9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_cmp<0>(cpu, 0xFFF8);
  RVZ_BRANCH(!cpu->c, camera);
correct:
  RVZ_BLOCK(0xF07D, RVZ_N(0, 1, 0x49, 0x1A, 0x85, 0x18, 0x72, 0x92, 0xE2) +
                        RVZ_N(1, 1, 0xA2, 0x98, 0x29, 0xF0));
  revoze_eor<0>(cpu, 0xFFFF);
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp_indirect(cpu, 0x0C));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect(cpu, 0x0C));
  revoze_sep(cpu, 0x20);
  revoze_ldx<1>(cpu, 0x00);
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, delta);
  RVZ_BLOCK(0xF091, RVZ_N(1, 1, 0xE8));
  revoze_inx<1>(cpu);
delta:
  RVZ_BLOCK(0xF092, RVZ_N(1, 1, 0xB5, 0x18, 0x65, 0x95));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x30, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x30, cpu->X));
camera:
  RVZ_BLOCK(0xF099, RVZ_N(1, 1, 0xE2, 0x20));
  revoze_sep(cpu, 0x20);
  RVZ_JSR(0xE8F0, 0xF09B);
  RVZ_BLOCK(0xF09E, RVZ_N(1, 1, 0x7A, 0x60));
  revoze_pull_index<1>(cpu, cpu->Y);
  RVZ_RTS(0xF09F);
}
RVZ_ROUTINE(PushBlock_HandleCollision, 0x07EFB9, M0X1, M1X1)
