// Translated game routines with entries in $07:D000-$07:D7FF: the player's
// tile interaction (probe, surface and hazard stages), the slosh-sound
// permission, the push-block move check, liftable detection, nudging at
// corners and doorways, the grapple's tile collision, the mirror-warp and
// doorway probes, and the reset of the tile-flag words.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

namespace {

// One probe coordinate, 16-bit: LDA from; CLC; ADC table,Y (or #offset); AND $EC;
// for a column LSR three times; STA to.
inline void tile_coord(CpuState *cpu, uint8_t from, RevozeEa offset, bool column, uint8_t to) {
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, from));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, offset);
  revoze_and<0>(cpu, revoze_ea_dp(cpu, 0xEC));
  if (column)
    for (int i = 0; i < 3; ++i) revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, to));
}
inline void tile_coord(CpuState *cpu, uint8_t from, uint16_t offset, bool column, uint8_t to) {
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, from));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, offset);
  revoze_and<0>(cpu, revoze_ea_dp(cpu, 0xEC));
  if (column)
    for (int i = 0; i < 3; ++i) revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, to));
}
// A 16-bit word copy: LDA from; STA to.
inline void tile_copy(CpuState *cpu, uint8_t from, uint8_t to) {
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, from));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, to));
}
// The probe bit: LDA #bit; STA $0A.
inline void tile_probe_bit(CpuState *cpu, uint16_t bit) {
  revoze_lda<0>(cpu, bit);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
}

}  // namespace

// Opcodes of the coordinate forms for RVZ_N.
#define TILE_ROW_BY_TABLE 0xA5, 0x18, 0x79, 0x25, 0x85
#define TILE_COLUMN_BY_TABLE 0xA5, 0x18, 0x79, 0x25, 0x4A, 0x4A, 0x4A, 0x85
#define TILE_ROW_BY_OFFSET 0xA5, 0x18, 0x69, 0x25, 0x85
#define TILE_COLUMN_BY_OFFSET 0xA5, 0x18, 0x69, 0x25, 0x4A, 0x4A, 0x4A, 0x85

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

// $07:D304 PushBlock_AttemptToPushTheBlock: the two tiles a block would move
// onto, from its position ($00 = x, $02 = y) and the push direction ($66),
// through the offset group Y; carry set when either is blocked (a flagged
// tile other than attribute $09).
RVZ_BODY(PushBlock_AttemptToPushTheBlock) {
  RVZ_BLOCK(0xD304, RVZ_N(0, X, 0xC2, 0x98, 0x0A, 0x0A, 0x0A, 0x85, 0xA5, 0x0A, 0x18, 0x65, 0xA8,
                          0xA5, 0x85, 0xA5, 0x85, TILE_COLUMN_BY_TABLE, TILE_ROW_BY_TABLE, 0x20));
  revoze_rep(cpu, 0x20);
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_asl_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  tile_copy(cpu, 0x00, 0x08);
  tile_copy(cpu, 0x02, 0x04);
  tile_coord(cpu, 0x08, revoze_ea_abs_read(cpu, 0xD2F4, cpu->Y), true, 0x02);
  tile_coord(cpu, 0x04, revoze_ea_abs_read(cpu, 0xD2E4, cpu->Y), false, 0x00);
  RVZ_JSR(0xE026, 0xD332);
  // The flag lookup returns with 16-bit index registers and Z from the flag.
  RVZ_BLOCK(0xD335, RVZ_N(0, 0, 0xF0));
  RVZ_BRANCH(cpu->z, second);
  RVZ_BLOCK(0xD337, RVZ_N(0, 0, 0xE0, 0xD0));
  revoze_cpx<0>(cpu, 0x0009);
  RVZ_BRANCH(!cpu->z, blocked);
second:
  RVZ_BLOCK(0xD33C, RVZ_N(0, 0, TILE_COLUMN_BY_TABLE, TILE_ROW_BY_TABLE, 0x20));
  tile_coord(cpu, 0x08, revoze_ea_abs_read(cpu, 0xD2FC, cpu->Y), true, 0x02);
  tile_coord(cpu, 0x04, revoze_ea_abs_read(cpu, 0xD2EC, cpu->Y), false, 0x00);
  RVZ_JSR(0xE026, 0xD353);
  RVZ_BLOCK(0xD356, RVZ_N(0, 0, 0xF0));
  RVZ_BRANCH(cpu->z, free);
  RVZ_BLOCK(0xD358, RVZ_N(0, 0, 0xE0, 0xD0));
  revoze_cpx<0>(cpu, 0x0009);
  RVZ_BRANCH(!cpu->z, blocked);
free:
  RVZ_BLOCK(0xD35D, RVZ_N(1, 1, 0xE2, 0x18, 0x60));
  revoze_sep(cpu, 0x30);
  revoze_set_c(cpu, false);
  RVZ_RTS(0xD360);
blocked:
  RVZ_BLOCK(0xD361, RVZ_N(1, 1, 0xE2, 0x38, 0x60));
  revoze_sep(cpu, 0x30);
  revoze_set_c(cpu, true);
  RVZ_RTS(0xD364);
}
RVZ_ROUTINE(PushBlock_AttemptToPushTheBlock, 0x07D304, M0X0, M0X1, M1X0, M1X1)

// $07:D383 Ruza_HandleLiftables: the A-button action for what lies in front of
// the player, in X: 2 dash, 3 grab (a wall or grab tile in front), 1 lift (a
// liftable the gloves manage; its kind in $0368), 4 read (a sign facing up
// with nothing to lift), 5 open a chest (overrides all).
RVZ_BODY(Ruza_HandleLiftables) {
  RVZ_BLOCK(0xD383, RVZ_N(M, X, 0x64, 0xC2, 0x20));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_rep(cpu, 0x20);
  RVZ_JSR(0xD798, 0xD387);
  RVZ_BLOCK(0xD38A, RVZ_N(0, X, 0xA4, TILE_ROW_BY_TABLE, TILE_ROW_BY_OFFSET, TILE_COLUMN_BY_TABLE,
                          TILE_COLUMN_BY_OFFSET, 0xA9, 0x85, 0xC2, 0x20));
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x2F));
  tile_coord(cpu, 0x20, revoze_ea_abs_read(cpu, 0xD365, cpu->Y), false, 0x00);
  tile_coord(cpu, 0x20, 0x0014, false, 0x04);
  tile_coord(cpu, 0x22, revoze_ea_abs_read(cpu, 0xD36D, cpu->Y), true, 0x02);
  tile_coord(cpu, 0x22, 0x0008, true, 0x08);
  tile_probe_bit(cpu, 0x0001);
  revoze_rep(cpu, 0x10);
  RVZ_JSR(0xD9D8, 0xD3C1);
  RVZ_BLOCK(0xD3C4, RVZ_N(0, 0, 0xA5, 0x85, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  tile_copy(cpu, 0x04, 0x00);
  tile_copy(cpu, 0x08, 0x02);
  tile_probe_bit(cpu, 0x0002);
  RVZ_JSR(0xD9D8, 0xD3D1);
  RVZ_BLOCK(0xD3D4, RVZ_N(1, 1, 0xE2, 0xA2, 0xA5, 0x0D, 0x29, 0xF0));
  revoze_sep(cpu, 0x30);
  revoze_ldx<1>(cpu, 0x02);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x036D));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, where);
  RVZ_BLOCK(0xD3E1, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x03);
where:
  RVZ_BLOCK(0xD3E3, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(cpu->z, outdoors);
  RVZ_BLOCK(0xD3E7, RVZ_N(1, 1, 0xDA, 0x22));
  revoze_push_index<1>(cpu, cpu->X);
  RVZ_JSL(0x01D748, 0xD3E8);
  RVZ_BLOCK(0xD3EC, RVZ_N(1, 1, 0xFA, 0x90));
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_BRANCH(!cpu->c, no_object);
  RVZ_BLOCK(0xD3EF, RVZ_N(1, 1, 0x29, 0xA8, 0xB9, 0xA8, 0x8C, 0x80));
  revoze_and<1>(cpu, 0x0F);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD37C, cpu->Y));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x0368));
  goto gloves;
no_object:
  RVZ_BLOCK(0xD3FB, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0366));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, chest);
  RVZ_BLOCK(0xD402, RVZ_N(1, 1, 0xA5, 0x0D, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x036A));
  RVZ_BRANCH(!cpu->z, chest);
  RVZ_BLOCK(0xD409, RVZ_N(1, 1, 0xA2, 0x80));
  revoze_ldx<1>(cpu, 0x04);
  goto chest;
outdoors:
  RVZ_BLOCK(0xD40D, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0366));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, chest);
  RVZ_BLOCK(0xD414, RVZ_N(1, 1, 0xA5, 0x0D, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x036A));
  RVZ_BRANCH(!cpu->z, liftable);
  RVZ_BLOCK(0xD41B, RVZ_N(1, 1, 0xA2, 0x80));
  revoze_ldx<1>(cpu, 0x04);
  goto chest;
liftable:
  RVZ_BLOCK(0xD41F, RVZ_N(1, 1, 0xAD, 0x4A, 0xA8, 0x8C));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036A));
  revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x0368));
gloves:
  // Lifts when the level needed minus glove_level is 0 or negative (8-bit).
  RVZ_BLOCK(0xD427, RVZ_N(1, 1, 0xB9, 0x38, 0xEF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD375, cpu->Y));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_long(0x7EF354));
  RVZ_BRANCH(cpu->z, lift);
  RVZ_BLOCK(0xD431, RVZ_N(1, 1, 0x10));
  RVZ_BRANCH(!cpu->n, chest);
lift:
  RVZ_BLOCK(0xD433, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x01);
chest:
  RVZ_BLOCK(0xD435, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E5));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xD43C, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x05);
done:
  RVZ_BLOCK(0xD43E, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xD43E);
}
RVZ_ROUTINE(Ruza_HandleLiftables, 0x07D383, M0X0, M0X1, M1X0, M1X1)

namespace {

// Steps shared by the two nudging routines after their probes ($D4FE and
// $D6AA): the saved shift back into $00; when the new position is blocked the
// shift is taken back (its negation, sign-extended, added to player_y when
// bit 1 of $66 is set, else to player_x).
int tile_nudge_verdict(CpuState *cpu, RevozeFrame &f, uint16_t at) {
  RVZ_BLOCK(at, RVZ_N(1, 1, 0xE2, 0x68, 0x85, 0xA5, 0x0D, 0x29, 0xD0));
  revoze_sep(cpu, 0x30);
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x036E));
  revoze_and<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, take_back);
  RVZ_BLOCK(uint16_t(at + 14), RVZ_N(1, 1, 0xAD, 0x0D, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036D));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0370));
  revoze_and<1>(cpu, 0x33);
  RVZ_BRANCH(cpu->z, done);
take_back:
  RVZ_BLOCK(uint16_t(at + 24), RVZ_N(1, 1, 0xA5, 0x49, 0x1A, 0x85, 0xA2, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<1>(cpu, 0x00);
  revoze_cmp<1>(cpu, 0x80);
  RVZ_BRANCH(!cpu->c, extended);
  RVZ_BLOCK(uint16_t(at + 37), RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0xFF);
extended:
  RVZ_BLOCK(uint16_t(at + 39), RVZ_N(0, 1, 0x86, 0xC2, 0xA5, 0x29, 0xF0));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_and<0>(cpu, 0x0002);
  RVZ_BRANCH(cpu->z, along_x);
  RVZ_BLOCK(uint16_t(at + 50), RVZ_N(0, 1, 0xA5, 0x18, 0x65, 0x85, 0x80));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  goto done;
along_x:
  RVZ_BLOCK(uint16_t(at + 59), RVZ_N(0, 1, 0xA5, 0x18, 0x65, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
done:
  RVZ_BLOCK(uint16_t(at + 66), RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(uint16_t(at + 68));
}

}  // namespace

// $07:D485 HandleNudging: after the movement collision shifted the player by
// the signed byte $00 across a blocked push, probes two points (the pair from
// $66 and bit 2 of $0E) and takes the shift back when either is blocked.
RVZ_BODY(HandleNudging) {
  RVZ_BLOCK(0xD485, RVZ_N(1, 1, 0xA5, 0x48, 0xA2, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_pha<1>(cpu);
  revoze_ldx<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, vertical);
  RVZ_BLOCK(0xD490, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x08);
vertical:
  RVZ_BLOCK(0xD492, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, pair);
  RVZ_BLOCK(0xD498, RVZ_N(1, 1, 0xE8, 0xE8, 0xE8, 0xE8));
  for (int i = 0; i < 4; ++i) revoze_inx<1>(cpu);
pair:
  RVZ_BLOCK(0xD49C, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, second_pair);
  RVZ_BLOCK(0xD4A2, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x00);
  goto offset;
second_pair:
  RVZ_BLOCK(0xD4A6, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x02);
offset:
  RVZ_BLOCK(0xD4A8, RVZ_N(1, 1, 0x85, 0x8A, 0x18, 0x65, 0xA8, 0x64, 0xC2, 0x20));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_rep(cpu, 0x20);
  RVZ_JSR(0xD798, 0xD4B3);
  RVZ_BLOCK(0xD4B6, RVZ_N(0, 1, TILE_ROW_BY_TABLE, TILE_COLUMN_BY_TABLE, TILE_ROW_BY_TABLE,
                          TILE_COLUMN_BY_TABLE, 0xA9, 0x85, 0xC2, 0x20));
  tile_coord(cpu, 0x20, revoze_ea_abs_read(cpu, 0xD445, cpu->Y), false, 0x00);
  tile_coord(cpu, 0x22, revoze_ea_abs_read(cpu, 0xD455, cpu->Y), true, 0x02);
  tile_coord(cpu, 0x20, revoze_ea_abs_read(cpu, 0xD465, cpu->Y), false, 0x04);
  tile_coord(cpu, 0x22, revoze_ea_abs_read(cpu, 0xD475, cpu->Y), true, 0x08);
  tile_probe_bit(cpu, 0x0001);
  revoze_rep(cpu, 0x10);
  RVZ_JSR(0xD9D8, 0xD4EB);
  RVZ_BLOCK(0xD4EE, RVZ_N(0, 0, 0xA5, 0x85, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  tile_copy(cpu, 0x04, 0x00);
  tile_copy(cpu, 0x08, 0x02);
  tile_probe_bit(cpu, 0x0002);
  RVZ_JSR(0xD9D8, 0xD4FB);
  return tile_nudge_verdict(cpu, f, 0xD4FE);
}
RVZ_ROUTINE(HandleNudging, 0x07D485, M1X1)

// $07:D576 Grapple_CheckTileCollision: the tiles ahead of the grapple head
// (ancilla slot X) on the layer to test, or in a room of collision mode 2 on
// layer 1 (moved by the difference of the two backgrounds' scroll) and then on
// layer 0; player_layer and the data bank are restored.
RVZ_BODY(Grapple_CheckTileCollision) {
  RVZ_BLOCK(0xD576, RVZ_N(1, X, 0x8B, 0x4B, 0xAB, 0xA5, 0x48, 0xBD, 0xF0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03A4, cpu->X));
  RVZ_BRANCH(cpu->z, same_layer);
  RVZ_BLOCK(0xD581, RVZ_N(1, X, 0xA5, 0x49, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_eor<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
same_layer:
  RVZ_BLOCK(0xD587, RVZ_N(1, X, 0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x0A, 0x0A,
                          0x85, 0xDA, 0x64, 0xC2, 0x20));
  {
    static constexpr uint16_t kFrom[] = {0x0BFA, 0x0C0E, 0x0C04, 0x0C18};
    static constexpr uint8_t kTo[] = {0x04, 0x05, 0x08, 0x09};
    for (int i = 0; i < 4; ++i) {
      revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, kFrom[i], cpu->X));
      revoze_sta<1>(cpu, revoze_ea_dp(cpu, kTo[i]));
    }
  }
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x73));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_rep(cpu, 0x20);
  RVZ_JSR(0xD798, 0xD5A7);
  RVZ_BLOCK(0xD5AA, RVZ_N(1, X, 0xE2, 0xAD, 0xC9, 0xD0));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, single);
  // Both layers: layer 1 first, at the position moved by the scroll difference.
  RVZ_BLOCK(0xD5B3, RVZ_N(1, X, 0xA5, 0x48, 0xA5, 0x48, 0xA5, 0x48, 0xA5, 0x48, 0xA9, 0x85) +
                        RVZ_N(0, X, 0xC2, 0xA5, 0x38, 0xE5, 0x18, 0x65, 0x85, 0xA5, 0x38, 0xE5,
                              0x18, 0x65, 0x85, 0xE2, 0x20));
  for (const uint8_t dp : {0x04, 0x05, 0x08, 0x09}) {
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, dp));
    revoze_pha<1>(cpu);
  }
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_rep(cpu, 0x20);
  for (const uint8_t axis : {0, 1}) {
    const uint8_t scroll = axis ? 0xE0 : 0xE6, camera = axis ? 0xE2 : 0xE8, at = axis ? 0x08 : 0x04;
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, scroll));
    revoze_set_c(cpu, true);
    revoze_sbc<0>(cpu, revoze_ea_dp(cpu, camera));
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, revoze_ea_dp(cpu, at));
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, at));
  }
  revoze_sep(cpu, 0x20);
  RVZ_JSR(0xD607, 0xD5DB);
  // The single-layer check returns with 8-bit registers.
  RVZ_BLOCK(0xD5DE, RVZ_N(1, 1, 0x68, 0x85, 0x68, 0x85, 0x68, 0x85, 0x68, 0x85, 0x64));
  for (const uint8_t dp : {0x09, 0x08, 0x05, 0x04}) {
    revoze_pla<1>(cpu);
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, dp));
  }
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xEE));
single:
  RVZ_BLOCK(0xD5EC, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xD607, 0xD5EC);
  RVZ_BLOCK(0xD5EF, RVZ_N(1, X, 0xFA, 0x68, 0x85, 0xAB, 0x6B));
  // X comes back as wide as it was pushed (the 16-bit index entry would
  // otherwise pull one byte of a two-byte push and return through the wrong
  // bytes).
  revoze_pull_index<X>(cpu, cpu->X);
  if (!X) revoze_sep(cpu, 0x10);
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_plb(cpu);
  RVZ_RTL(0xD5F4);
}
RVZ_ROUTINE(Grapple_CheckTileCollision, 0x07D576, M1X0, M1X1)

// $07:D607 Grapple_CheckSingleLayerTileCollision: the two points ahead of the
// point ($04, $08) in the head's direction ($73 = 4d), probe bits 1 and 2.
RVZ_BODY(Grapple_CheckSingleLayerTileCollision) {
  RVZ_BLOCK(0xD607, RVZ_N(0, X, 0xC2, 0xA4, TILE_ROW_BY_TABLE, TILE_ROW_BY_TABLE,
                          TILE_COLUMN_BY_TABLE, TILE_COLUMN_BY_TABLE, 0xC2, 0xA9, 0x85, 0x20));
  revoze_rep(cpu, 0x20);
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x73));
  tile_coord(cpu, 0x04, revoze_ea_abs_read(cpu, 0xD556, cpu->Y), false, 0x00);
  tile_coord(cpu, 0x04, revoze_ea_abs_read(cpu, 0xD558, cpu->Y), false, 0x04);
  tile_coord(cpu, 0x08, revoze_ea_abs_read(cpu, 0xD566, cpu->Y), true, 0x02);
  tile_coord(cpu, 0x08, revoze_ea_abs_read(cpu, 0xD568, cpu->Y), true, 0x08);
  revoze_rep(cpu, 0x10);
  tile_probe_bit(cpu, 0x0001);
  RVZ_JSR(0xD9D8, 0xD640);
  RVZ_BLOCK(0xD643, RVZ_N(0, 0, 0xA5, 0x85, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  tile_copy(cpu, 0x04, 0x00);
  tile_copy(cpu, 0x08, 0x02);
  tile_probe_bit(cpu, 0x0002);
  RVZ_JSR(0xD9D8, 0xD650);
  RVZ_BLOCK(0xD653, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xD655);
}
RVZ_ROUTINE(Grapple_CheckSingleLayerTileCollision, 0x07D607, M0X0, M0X1, M1X0, M1X1)

// $07:D667 HandleNudgingInADoor: as HandleNudging with one point, taken by
// the half of the 256-pixel span the player is in along the push axis.
RVZ_BODY(HandleNudgingInADoor) {
  RVZ_BLOCK(0xD667, RVZ_N(1, 1, 0xA5, 0x48, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, across_x);
  RVZ_BLOCK(0xD670, RVZ_N(1, 1, 0xA0, 0xA5, 0x30));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  RVZ_BRANCH(cpu->n, chosen);
  RVZ_BLOCK(0xD676, RVZ_N(1, 1, 0xA0, 0x80));
  revoze_ldy<1>(cpu, 0x02);
  goto chosen;
across_x:
  RVZ_BLOCK(0xD67A, RVZ_N(1, 1, 0xA0, 0xA5, 0x30));
  revoze_ldy<1>(cpu, 0x04);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  RVZ_BRANCH(cpu->n, chosen);
  RVZ_BLOCK(0xD680, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x06);
chosen:
  RVZ_BLOCK(0xD682, RVZ_N(1, 1, 0x64, 0xC2, 0x20));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_rep(cpu, 0x20);
  RVZ_JSR(0xD798, 0xD686);
  RVZ_BLOCK(0xD689, RVZ_N(0, 1, TILE_ROW_BY_TABLE, TILE_COLUMN_BY_TABLE, 0xA9, 0x85, 0xC2, 0x20));
  tile_coord(cpu, 0x20, revoze_ea_abs_read(cpu, 0xD657, cpu->Y), false, 0x00);
  tile_coord(cpu, 0x22, revoze_ea_abs_read(cpu, 0xD65F, cpu->Y), true, 0x02);
  tile_probe_bit(cpu, 0x0001);
  revoze_rep(cpu, 0x10);
  RVZ_JSR(0xD9D8, 0xD6A7);
  return tile_nudge_verdict(cpu, f, 0xD6AA);
}
RVZ_ROUTINE(HandleNudgingInADoor, 0x07D667, M1X1)

// $07:D6F4 TileCheckForMirrorBonk: the four corners of the player's box after
// a mirror warp, probed by the shared four-probe tail at $07:CF49.
RVZ_BODY(TileCheckForMirrorBonk) {
  RVZ_BLOCK(0xD6F4, RVZ_N(M, X, 0x64, 0xC2, 0x20));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_rep(cpu, 0x20);
  RVZ_JSR(0xD798, 0xD6F8);
  RVZ_BLOCK(0xD6FB, RVZ_N(0, X, TILE_COLUMN_BY_OFFSET, TILE_COLUMN_BY_OFFSET, TILE_ROW_BY_OFFSET,
                          0x85, TILE_ROW_BY_OFFSET, 0x4C));
  tile_coord(cpu, 0x22, 0x0002, true, 0x02);
  tile_coord(cpu, 0x22, 0x000D, true, 0x04);
  tile_coord(cpu, 0x20, 0x000A, false, 0x00);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x74));
  tile_coord(cpu, 0x20, 0x0015, false, 0x08);
  RVZ_JMP(0xCF49, 0xD72B);
}
RVZ_ROUTINE(TileCheckForMirrorBonk, 0x07D6F4, M0X0, M0X1, M1X0, M1X1)

// $07:D73E TileDetect_SwordSwingDeepInDoor: two points beside the player
// across the doorway axis in X (1 or 2), probe bits 1 and 2.
RVZ_BODY(TileDetect_SwordSwingDeepInDoor) {
  RVZ_BLOCK(0xD73E, RVZ_N(M, X, 0x64, 0xC2, 0x20));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_rep(cpu, 0x20);
  RVZ_JSR(0xD798, 0xD742);
  RVZ_BLOCK(0xD745, RVZ_N(0, X, 0x8A, 0x29, 0x3A, 0x0A, 0x0A, 0xA8, TILE_COLUMN_BY_TABLE,
                          TILE_COLUMN_BY_TABLE, TILE_ROW_BY_TABLE, TILE_ROW_BY_TABLE, 0xC2, 0xA9,
                          0x85, 0x20));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_and<0>(cpu, 0x00FF);
  revoze_dec_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  tile_coord(cpu, 0x22, revoze_ea_abs_read(cpu, 0xD736, cpu->Y), true, 0x02);
  tile_coord(cpu, 0x22, revoze_ea_abs_read(cpu, 0xD738, cpu->Y), true, 0x04);
  tile_coord(cpu, 0x20, revoze_ea_abs_read(cpu, 0xD72E, cpu->Y), false, 0x00);
  tile_coord(cpu, 0x20, revoze_ea_abs_read(cpu, 0xD730, cpu->Y), false, 0x08);
  revoze_rep(cpu, 0x10);
  tile_probe_bit(cpu, 0x0001);
  RVZ_JSR(0xD9D8, 0xD782);
  RVZ_BLOCK(0xD785, RVZ_N(0, 0, 0xA5, 0x85, 0xA5, 0x85, 0xA9, 0x85, 0x20));
  tile_copy(cpu, 0x04, 0x02);
  tile_copy(cpu, 0x08, 0x00);
  tile_probe_bit(cpu, 0x0002);
  RVZ_JSR(0xD9D8, 0xD792);
  RVZ_BLOCK(0xD795, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xD797);
}
RVZ_ROUTINE(TileDetect_SwordSwingDeepInDoor, 0x07D73E, M0X0, M0X1, M1X0, M1X1)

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
