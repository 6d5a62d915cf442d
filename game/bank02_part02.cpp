// Translated game routines with entries in $02:9000-$02:97FF: the dungeon
// submodules of the spiral staircase (the first and last stair frames, the
// double fade step, the background sync and wall priority of the arrival
// staircase and the player's placement at its exit) and the music of the boss
// rooms reached by a fall or a staircase.
#include "runtime/revoze_toolkit.h"

namespace {

// Work RAM (direct page and the low 8 KB through the data bank).
constexpr uint8_t kMainScreenLayers = 0x1C;
constexpr uint8_t kSubScreenLayers = 0x1D;
constexpr uint8_t kPlayerVisibility = 0x4B;
constexpr uint8_t kSubmoduleStep = 0xB0;
constexpr uint8_t kPlayerLayer = 0xEE;
constexpr uint16_t kStairIndex = 0x0462;
constexpr uint16_t kStairTimer = 0x0464;
constexpr uint16_t kStairDestKind = 0x048A;
constexpr uint16_t kPlayerVar2F9 = 0x02F9;
constexpr uint32_t kPaletteFilterStep = 0x7EC007;

// Callees.
constexpr uint32_t kPaletteFadeStep = 0x00E914;
constexpr uint32_t kApplyGrayscaleFixedIncremental = 0x01FEB0;
constexpr uint32_t kWallsHighPriorityEntering = 0x01F528;
constexpr uint32_t kWallsLowPriority = 0x01F585;
constexpr uint32_t kFindLandingSpot = 0x07F391;
constexpr uint16_t kResetThenCacheRoomEntryProperties = 0x8D71;

// LDA $0462; AND #$04: Z clear when the staircase leads one floor down.
void test_going_down(CpuState *cpu) {
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, kStairIndex));
  revoze_and<1>(cpu, 0x04);
}

}  // namespace

// $02:9094: two palette-fade steps and one fixed-colour step toward the torch
// light level, every frame; the fade step advances the submodule when it ends.
RVZ_SHARED_BODY(Dungeon_DoubleApplyAndIncrementGrayscale) {
  RVZ_BLOCK(0x9094, RVZ_N(1, 1, 0x22));
  RVZ_JSL(kPaletteFadeStep, 0x9094);
  RVZ_BLOCK(0x9098, RVZ_N(1, 1, 0x22));
  RVZ_JSL(kPaletteFadeStep, 0x9098);
  RVZ_BLOCK(0x909C, RVZ_N(1, 1, 0x22));
  RVZ_JSL(kApplyGrayscaleFixedIncremental, 0x909C);
  RVZ_BLOCK(0x90A0, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x90A0);
}
RVZ_SHARED_ROUTINE(Dungeon_DoubleApplyAndIncrementGrayscale, 0x029094, M0X0, M0X1, M1X0, M1X1)

// $02:90A1, spiral stairs step $02: the walk into the staircase counts the
// stair timer down; below 9 the palette fade runs, twice a frame while it has
// not just ended. At 0 the player is hidden behind the staircase.
RVZ_BODY(Module07_0E_02_ApplyFilterIf) {
  RVZ_BLOCK(0x90A1, RVZ_N(1, X, 0xAD, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, kStairTimer));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->c, count);
  RVZ_BLOCK(0x90A8, RVZ_N(1, X, 0x22));
  RVZ_JSL(kPaletteFadeStep, 0x90A8);
  RVZ_BLOCK(0x90AC, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(kPaletteFilterStep));
  RVZ_BRANCH(cpu->z, count);
  RVZ_BLOCK(0x90B2, RVZ_N(1, 1, 0x22));
  RVZ_JSL(kPaletteFadeStep, 0x90B2);
count:
  RVZ_BLOCK(0x90B6, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, kStairTimer));
  RVZ_BRANCH(!cpu->z, decrement);
  RVZ_BLOCK(0x90BB, RVZ_N(1, 1, 0xA9, 0x85, 0x8D, 0x60));
  revoze_lda<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, kPlayerVisibility));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, kPlayerVar2F9));
  RVZ_RTS(0x90C2);
decrement:
  RVZ_BLOCK(0x90C3, RVZ_N(1, 1, 0xCE, 0x60));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, kStairTimer));
  RVZ_RTS(0x90C6);
}
RVZ_ROUTINE(Module07_0E_02_ApplyFilterIf, 0x0290A1, M1X0, M1X1)

namespace {
// One frame of the walk off the staircase ($02:919B and $02:91B5 alike): the
// landing-spot walk, then the stair timer counted down. Returns true with *ret
// when the routine must return; *done is set when the timer reached 0.
bool walk_off_staircase(CpuState *cpu, uint16_t entry, bool *done, int *ret) {
  if (revoze_block(cpu, entry, RVZ_N(1, 1, 0x22), ret)) return true;
  if (revoze_jsl(cpu, kFindLandingSpot, entry, ret)) return true;
  if (revoze_block(cpu, uint16_t(entry + 4), RVZ_N(1, 1, 0xCE, 0xD0), ret)) return true;
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, kStairTimer));
  *done = cpu->z;
  if (!*done) revoze_branch_taken(cpu);
  return false;
}
}  // namespace

// $02:919B, spiral stairs step $11: the player walks off the staircase; when
// the timer runs out the next step gets 10 frames going down, 24 going up.
RVZ_SHARED_BODY(Dungeon_SpiralStaircase17) {
  int ret;
  bool done;
  if (walk_off_staircase(cpu, 0x919B, &done, &ret)) return ret;
  if (!done) goto leave;
  RVZ_BLOCK(0x91A4, RVZ_N(1, 1, 0xA2, 0xAD, 0x29, 0xF0));
  revoze_ldx<1>(cpu, 0x18);
  test_going_down(cpu);
  RVZ_BRANCH(cpu->z, store);
  RVZ_BLOCK(0x91AD, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x0A);
store:
  RVZ_BLOCK(0x91AF, RVZ_N(1, 1, 0x8E, 0xE6));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, kStairTimer));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, kSubmoduleStep));
leave:
  RVZ_BLOCK(0x91B4, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x91B4);
}
RVZ_SHARED_ROUTINE(Dungeon_SpiralStaircase17, 0x02919B, M0X1, M1X1)

// $02:91B5, spiral stairs step $12: the walk goes on until the timer runs out,
// then the step advances and the interface state starts again from 0.
RVZ_SHARED_BODY(Dungeon_SpiralStaircase18) {
  int ret;
  bool done;
  if (walk_off_staircase(cpu, 0x91B5, &done, &ret)) return ret;
  if (!done) goto leave;
  RVZ_BLOCK(0x91BE, RVZ_N(1, 1, 0xE6, 0x9C));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, kSubmoduleStep));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0200));
leave:
  RVZ_BLOCK(0x91C3, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x91C3);
}
RVZ_SHARED_ROUTINE(Dungeon_SpiralStaircase18, 0x0291B5, M0X1, M1X1)

// $02:91C4, spiral stairs step $00: the walls around the staircase go to high
// priority; from an upper floor layer the sprites move to the sub screen and
// the player to layer 3 for the walk. The wall routine returns with 8-bit
// registers, so every entry width runs the same code after it.
RVZ_SHARED_BODY(Module07_0E_00_InitPriorityAndScreens) {
  RVZ_BLOCK(0x91C4, RVZ_N(1, 1, 0x22));
  RVZ_JSL(kWallsHighPriorityEntering, 0x91C4);
  RVZ_BLOCK(0x91C8, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, kPlayerLayer));
  RVZ_BRANCH(cpu->z, advance);
  RVZ_BLOCK(0x91CC, RVZ_N(1, 1, 0xA5, 0x29, 0x85, 0xA9, 0x04, 0xA9, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, kMainScreenLayers));
  revoze_and<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, kMainScreenLayers));
  revoze_lda<1>(cpu, 0x10);
  revoze_tsb<1>(cpu, revoze_ea_dp(cpu, kSubScreenLayers));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, kPlayerLayer));
advance:
  RVZ_BLOCK(0x91DA, RVZ_N(1, 1, 0xE6, 0x60));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, kSubmoduleStep));
  RVZ_RTS(0x91DC);
}
RVZ_SHARED_ROUTINE(Module07_0E_00_InitPriorityAndScreens, 0x0291C4, M0X0, M0X1, M1X0, M1X1)

// $02:91DD, spiral stairs step $13: the destination's layer bytes from the
// two ROM tables by the far end's kind (a word index with 16-bit index
// registers), the sprites back on the main screen, the walls back to low
// priority after a staircase that led up, the room number for the sprite
// loader; the room-entry cache ends the submodule.
RVZ_BODY(Module07_0E_13_SetRoomAndLayerAndCache) {
  RVZ_BLOCK(0x91DD, RVZ_N(1, X, 0xAE, 0xBF, 0x8D, 0xBF, 0x85, 0xA9, 0x04, 0xA5, 0x29, 0x85, 0xAD,
                          0x29, 0xD0));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, kStairDestKind));
  revoze_lda<1>(cpu, revoze_ea_long(0x01C31F, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0476));
  revoze_lda<1>(cpu, revoze_ea_long(0x01C322, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, kPlayerLayer));
  revoze_lda<1>(cpu, 0x10);
  revoze_tsb<1>(cpu, revoze_ea_dp(cpu, kMainScreenLayers));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, kSubScreenLayers));
  revoze_and<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, kSubScreenLayers));
  test_going_down(cpu);
  RVZ_BRANCH(!cpu->z, room);
  RVZ_BLOCK(0x91FE, RVZ_N(1, X, 0x22));
  RVZ_JSL(kWallsLowPriority, 0x91FE);
room:
  RVZ_BLOCK(0x9202, RVZ_N(1, 1, 0xA5, 0x8D, 0x4C));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x048E));
  RVZ_JMP(kResetThenCacheRoomEntryProperties, 0x9207);
}
RVZ_ROUTINE(Module07_0E_13_SetRoomAndLayerAndCache, 0x0291DD, M1X0, M1X1)
