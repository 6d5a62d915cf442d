// Translated game routines with entries in $07:D000-$07:D7FF: the player's
// tile interaction (probe, surface and hazard stages), the slosh-sound
// permission, the push-block move check, liftable detection, nudging at
// corners and doorways, the grapple's tile collision, the mirror-warp and
// doorway probes, and the reset of the tile-flag words.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

namespace {
int TileDetect_MainHandler_surface(CpuState *cpu, RevozeFrame &f);
int TileDetect_MainHandler_hazard(CpuState *cpu, RevozeFrame &f);
}  // namespace

// $07:D077 TileDetect_MainHandler: probes one point near the player, chosen
// by the probe kind in Y and the facing (kind 8 by the byte at $031C); the
// tool kinds 1-3 and 6-8 probe through the item action and end there, kind 5
// ends after the probe, and kinds 0, 4 and 9 act on the flags: the warp tile,
// ground types and water sounds (surface stage), then the damage floor, deep
// water and the hurt tile (hazard stage). Entered with 8-bit index registers;
// the entry accumulator width only sets the width of the clear of $59.
RVZ_BODY(TileDetect_MainHandler) {
  RVZ_BLOCK(0xD077, RVZ_N(M, X, 0x64, 0xC2, 0x20));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_rep(cpu, 0x20);
  RVZ_JSR(0xD798, 0xD07B);
  RVZ_BLOCK(0xD07E, RVZ_N(0, 1, 0x84, 0xC0, 0xD0));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cpy<1>(cpu, 0x08);
  RVZ_BRANCH(!cpu->z, facing_index);
  // Kind 8: the byte at $031C minus 2 picks the column, 0-7, or ends the call.
  RVZ_BLOCK(0xD084, RVZ_N(0, 1, 0xAD, 0x29, 0x38, 0xE9, 0x30));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x031C));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0002);
  RVZ_BRANCH(cpu->n, leave);
  RVZ_BLOCK(0xD090, RVZ_N(0, 1, 0xC9, 0xB0));
  revoze_cmp<0>(cpu, 0x0008);
  RVZ_BRANCH(cpu->c, leave);
  RVZ_BLOCK(0xD095, RVZ_N(1, 1, 0xAA, 0xE2, 0xBD, 0x18, 0x69, 0x5A, 0xAA, 0x80));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD06F, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x40);
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  goto probe_point;
facing_index:
  RVZ_BLOCK(0xD0A2, RVZ_N(1, 1, 0xE2, 0x98, 0x0A, 0x0A, 0x0A, 0x18, 0x65, 0x5A, 0xAA));
  revoze_sep(cpu, 0x20);
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
probe_point:
  RVZ_BLOCK(0xD0AD, RVZ_N(0, 1, 0xC2, 0xA5, 0x18, 0x7D, 0x25, 0x4A, 0x4A, 0x4A, 0x85, 0xA5, 0x18,
                          0x7D, 0x25, 0x85, 0xA9, 0x8D, 0x7A, 0xC2));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xD01C, cpu->X));
  revoze_and<0>(cpu, revoze_ea_dp(cpu, 0xEC));
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xCFCC, cpu->X));
  revoze_and<0>(cpu, revoze_ea_dp(cpu, 0xEC));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x000A));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_rep(cpu, 0x10);
  // The tool kinds probe through the item action.
  {
    static constexpr uint8_t kToolKinds[] = {1, 2, 3, 6, 7, 8};
    uint16_t at = 0xD0CF;
    for (const uint8_t kind : kToolKinds) {
      RVZ_BLOCK(at, RVZ_N(0, 0, 0xC0, 0xF0));
      revoze_cpy<0>(cpu, kind);
      RVZ_BRANCH(cpu->z, tool);
      at = uint16_t(at + 5);
    }
  }
  RVZ_BLOCK(0xD0ED, RVZ_N(0, 0, 0x5A, 0x20));
  revoze_push_index<0>(cpu, cpu->Y);
  RVZ_JSR(0xD9D8, 0xD0EE);
  // TileDetection_Execute returns with 16-bit registers.
  RVZ_BLOCK(0xD0F1, RVZ_N(0, 0, 0x7A, 0x80));
  revoze_pull_index<0>(cpu, cpu->Y);
  goto probed;
tool:
  RVZ_BLOCK(0xD0F4, RVZ_N(1, 1, 0xE2, 0x20));
  revoze_sep(cpu, 0x30);
  RVZ_JSR(0xDC4A, 0xD0F6);
leave:
  RVZ_BLOCK(0xD0F9, RVZ_N(1, 1, 0xE2, 0x4C));
  revoze_sep(cpu, 0x30);
  goto done;
probed:
  RVZ_BLOCK(0xD0FE, RVZ_N(1, 1, 0xE2, 0xC0, 0xF0));
  revoze_sep(cpu, 0x30);
  revoze_cpy<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, leave);
  return TileDetect_MainHandler_surface(cpu, f);
done:
  RVZ_BLOCK(0xD2C5, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xD2C5);
}

RVZ_ROUTINE(TileDetect_MainHandler, 0x07D077, M0X1, M1X1)

namespace {

// The sound step of the surface stage (two copies, at $D1AB and $D1DE): when
// the slosh sound is allowed, $1B in area $70, else $1C unless the auxiliary
// state is set; then the return from the routine.
int TileDetect_MainHandler_sound(CpuState *cpu, RevozeFrame &f, uint16_t at) {
  RVZ_BLOCK(at, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xD2C6, at);
  RVZ_BLOCK(uint16_t(at + 3), RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, done);
  RVZ_BLOCK(uint16_t(at + 5), RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<1>(cpu, 0x70);
  RVZ_BRANCH(!cpu->z, other_area);
  RVZ_BLOCK(uint16_t(at + 11), RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x1B);
  RVZ_JSR(0x8028, uint16_t(at + 13));
  RVZ_BLOCK(uint16_t(at + 16), RVZ_N(1, 1, 0x80));
  goto done;
other_area:
  RVZ_BLOCK(uint16_t(at + 18), RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(uint16_t(at + 22), RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x1C);
  RVZ_JSR(0x8028, uint16_t(at + 24));
done:
  RVZ_BLOCK(uint16_t(at + 27), RVZ_N(1, 1, 0x4C, 0x60));
  RVZ_RTS(0xD2C5);
}

// $07:D104-$07:D1FB, the surface stage (m = 1, x = 1).
int TileDetect_MainHandler_surface(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xD104, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0357));
  revoze_and<1>(cpu, 0x10);
  RVZ_BRANCH(cpu->z, off_warp);
  // The warp tile acts only near the 16-pixel grid on both axes.
  RVZ_BLOCK(0xD10B, RVZ_N(1, 1, 0xA5, 0x18, 0x69, 0x29, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x08);
  revoze_and<1>(cpu, 0x0F);
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->c, x_test);
  RVZ_BLOCK(0xD116, RVZ_N(1, 1, 0xC9, 0x90));
  revoze_cmp<1>(cpu, 0x0B);
  RVZ_BRANCH(!cpu->c, to_hazard);
x_test:
  RVZ_BLOCK(0xD11A, RVZ_N(1, 1, 0xA5, 0x29, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_and<1>(cpu, 0x0F);
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->c, timers);
  RVZ_BLOCK(0xD122, RVZ_N(1, 1, 0xC9, 0x90));
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->c, to_hazard);
timers:
  RVZ_BLOCK(0xD126, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  RVZ_BRANCH(!cpu->z, to_hazard);
  RVZ_BLOCK(0xD12B, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(!cpu->z, to_hazard);
  RVZ_BLOCK(0xD12F, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(cpu->z, outdoor_warp);
  // Indoors: the room of the header byte at $7E:C000, by submodule $15.
  RVZ_BLOCK(0xD133, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x02B929, 0xD133);
  RVZ_BLOCK(0xD137, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x33);
  RVZ_JSR(0x8028, 0xD139);
  RVZ_BLOCK(0xD13C, RVZ_N(1, 1, 0x64, 0xA9, 0x85, 0xA5, 0x85, 0xAF, 0x85, 0x20));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_lda<1>(cpu, 0x15);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA2));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC000));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  RVZ_JSR(0x94F1, 0xD14C);
  RVZ_BLOCK(0xD14F, RVZ_N(1, 1, 0x80));
  goto to_hazard;
outdoor_warp:
  RVZ_BLOCK(0xD151, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02DB));
  RVZ_BRANCH(!cpu->z, to_hazard);
  RVZ_BLOCK(0xD156, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xA95C, 0xD156);
to_hazard:
  RVZ_BLOCK(0xD159, RVZ_N(1, 1, 0x4C));
  return TileDetect_MainHandler_hazard(cpu, f);
off_warp:
  RVZ_BLOCK(0xD15C, RVZ_N(1, 1, 0x9C, 0xAD, 0x29, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02DB));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0357));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, test_0359);
  // Ground type 2 and sound $1A.
  RVZ_BLOCK(0xD166, RVZ_N(1, 1, 0xA9, 0x8D, 0x20));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  RVZ_JSR(0xD2C6, 0xD16B);
  RVZ_BLOCK(0xD16E, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, leave);
  RVZ_BLOCK(0xD170, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(!cpu->z, leave);
  RVZ_BLOCK(0xD174, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x1A);
  RVZ_JSR(0x8028, 0xD176);
leave:
  RVZ_BLOCK(0xD179, RVZ_N(1, 1, 0x4C, 0x60));
  RVZ_RTS(0xD2C5);
test_0359:
  RVZ_BLOCK(0xD17C, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0359));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, test_0341);
  // Ground type 1; a swimmer leaving deep water outdoors stands up.
  RVZ_BLOCK(0xD183, RVZ_N(1, 1, 0xA9, 0x8D, 0xA5, 0xD0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, sound_1);
  RVZ_BLOCK(0xD18C, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(cpu->z, sound_1);
  RVZ_BLOCK(0xD191, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
  RVZ_BRANCH(!cpu->z, sound_1);
  RVZ_BLOCK(0xD196, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF356));
  RVZ_BRANCH(cpu->z, stay);
  RVZ_BLOCK(0xD19C, RVZ_N(1, 1, 0x9C, 0xAD, 0x85, 0xA9, 0x85));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
stay:
  RVZ_BLOCK(0xD1A8, RVZ_N(1, 1, 0x4C, 0x60));
  RVZ_RTS(0xD2C5);
sound_1:
  return TileDetect_MainHandler_sound(cpu, f, 0xD1AB);
test_0341:
  RVZ_BLOCK(0xD1C9, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, hazard);
  RVZ_BLOCK(0xD1D0, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, hazard);
  RVZ_BLOCK(0xD1D4, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(!cpu->z, hazard);
  RVZ_BLOCK(0xD1D9, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  return TileDetect_MainHandler_sound(cpu, f, 0xD1DE);
hazard:
  return TileDetect_MainHandler_hazard(cpu, f);
}

// $07:D1FC-$07:D2C5, the hazard stage (m = 1, x = 1).
int TileDetect_MainHandler_hazard(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xD1FC, RVZ_N(1, 1, 0x9C, 0xAD, 0x29, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02EE));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, floor);
  RVZ_BLOCK(0xD206, RVZ_N(1, 1, 0xA9, 0x8D, 0x4C, 0x60));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02ED));
  RVZ_RTS(0xD2C5);
floor:
  RVZ_BLOCK(0xD20E, RVZ_N(1, 1, 0x9C, 0xAD, 0x29, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02ED));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02EE));
  revoze_and<1>(cpu, 0x10);
  RVZ_BRANCH(cpu->z, deep_water);
  // The damage floor: damage by armour level unless the player is protected.
  RVZ_BLOCK(0xD218, RVZ_N(1, 1, 0x9C, 0xA5, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0373));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x55));
  RVZ_BRANCH(!cpu->z, deep_water);
  RVZ_BLOCK(0xD21F, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAFB5, 0xD21F);
  RVZ_BLOCK(0xD222, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, deep_water);
  RVZ_BLOCK(0xD224, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  RVZ_BRANCH(!cpu->z, deep_water);
  RVZ_BLOCK(0xD229, RVZ_N(1, 1, 0x9C, 0x9C, 0x9C, 0xAF, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03F7));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03F5));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03F6));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF357));
  RVZ_BRANCH(cpu->z, damage);
  RVZ_BLOCK(0xD238, RVZ_N(1, 1, 0x64, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x56));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
damage:
  RVZ_BLOCK(0xD23D, RVZ_N(1, 1, 0xAF, 0xAA, 0xBD, 0x8D, 0x82));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF35B));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD06C, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0373));
  RVZ_JMP(0x9195, 0xD248);
deep_water:
  RVZ_BLOCK(0xD24B, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0348));
  revoze_and<1>(cpu, 0x11);
  RVZ_BRANCH(cpu->z, dry);
  RVZ_BLOCK(0xD252, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x034A));
  RVZ_BRANCH(cpu->z, enter);
  RVZ_BLOCK(0xD257, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6A));
  RVZ_BRANCH(cpu->z, in_water);
  RVZ_BLOCK(0xD25B, RVZ_N(1, 1, 0xAD, 0x85));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x26));
in_water:
  RVZ_BLOCK(0xD260, RVZ_N(1, 1, 0x4C));
  goto hurt_tile;
enter:
  RVZ_BLOCK(0xD263, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0348));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, second_kind);
  RVZ_BLOCK(0xD26A, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x01);
  goto kind;
second_kind:
  RVZ_BLOCK(0xD26E, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x02);
kind:
  RVZ_BLOCK(0xD270, RVZ_N(1, 1, 0x8D, 0xA5, 0x8D, 0x22));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x034A));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  RVZ_JSL(0x07983A, 0xD278);
  RVZ_BLOCK(0xD27C, RVZ_N(1, 1, 0x80));
  goto hurt_tile;
dry:
  RVZ_BLOCK(0xD29D, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, clear_kind);
  RVZ_BLOCK(0xD2A3, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x034A));
  RVZ_BRANCH(cpu->z, reset_swim);
  RVZ_BLOCK(0xD2A8, RVZ_N(1, 1, 0xAD, 0x85));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x26));
reset_swim:
  RVZ_BLOCK(0xD2AD, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07983A, 0xD2AD);
clear_kind:
  RVZ_BLOCK(0xD2B1, RVZ_N(1, 1, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x034A));
hurt_tile:
  RVZ_BLOCK(0xD2B4, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E8));
  revoze_and<1>(cpu, 0x10);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xD2BB, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xD2C0, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x3A);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x031F));
done:
  RVZ_BLOCK(0xD2C5, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xD2C5);
}

}  // namespace

// $07:D2C6 Ruza_PermissionForSloshSounds: carry clear when a direction is held
// and the frame counter is a multiple of 16 (of 8 while dashing).
RVZ_SHARED_BODY(Ruza_PermissionForSloshSounds) {
  RVZ_BLOCK(0xD2C6, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, refuse);
  RVZ_BLOCK(0xD2CC, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x11);
  RVZ_BRANCH(!cpu->z, walking);
  RVZ_BLOCK(0xD2D2, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, refuse);
  RVZ_BLOCK(0xD2D8, RVZ_N(1, 1, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xD2D9);
walking:
  RVZ_BLOCK(0xD2DA, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, refuse);
  RVZ_BLOCK(0xD2E0, RVZ_N(1, 1, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xD2E1);
refuse:
  RVZ_BLOCK(0xD2E2, RVZ_N(1, 1, 0x38, 0x60));
  revoze_set_c(cpu, true);
  RVZ_RTS(0xD2E3);
}
RVZ_SHARED_ROUTINE(Ruza_PermissionForSloshSounds, 0x07D2C6, M1X0, M1X1)

// $07:D798 TileDetect_ResetState: zeroes the tile-flag words (a word each with
// a 16-bit accumulator, only the listed bytes with an 8-bit one).
RVZ_BODY(TileDetect_ResetState) {
  RVZ_BLOCK(0xD798, RVZ_N(M, X, 0x64, 0x64, 0x64, 0x64, 0x9C, 0x64, 0x64, 0x9C, 0x9C, 0x9C, 0x9C,
                          0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C,
                          0x60));
  for (const uint8_t dp : {0x0C, 0x0E, 0x38, 0x58}) revoze_stz<M>(cpu, revoze_ea_dp(cpu, dp));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x02C0));
  for (const uint8_t dp : {0x5F, 0x62}) revoze_stz<M>(cpu, revoze_ea_dp(cpu, dp));
  static constexpr uint16_t kWords[] = {0x0320, 0x0341, 0x0343, 0x0348, 0x034C, 0x0357,
                                        0x0359, 0x035B, 0x0366, 0x036D, 0x036F, 0x02E5,
                                        0x02E7, 0x02EE, 0x02F6, 0x03F1};
  for (const uint16_t word : kWords) revoze_stz<M>(cpu, revoze_ea_abs(cpu, word));
  RVZ_RTS(0xD7D7);
}
RVZ_ROUTINE(TileDetect_ResetState, 0x07D798, M0X0, M0X1, M1X0, M1X1)
