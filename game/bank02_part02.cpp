// Translated game routines with entries in $02:9000-$02:97FF: submodules of
// the dungeon module: cracked door, brightness and swamp water, the spiral
// staircase (its first and last frames, the double fade step, the background
// sync and wall priority of the arrival staircase, the player's placement at
// its exit) and the music of the boss rooms reached by a fall or a staircase,
// the landing wipe, straight stairs between rooms, the recovery after a fall or
// drowning, warp pad, crystal pegs and pressure plate.
#include "runtime/revoze_toolkit.h"

// ---------------------------------------------------------------------------
// Cracked door, brightness and swamp water (submodules $09-$0D): thin frames
// around the long call that does the submodule's work and ends it, except for
// the brightness change, which ends itself.

// $02:900F, submodule $09: the door opens (and the submodule ends) in one call.
RVZ_SHARED_BODY(Module07_09_OpenCrackedDoor) {
  RVZ_BLOCK(0x900F, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x01D469, 0x900F);
  RVZ_BLOCK(0x9013, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9013);
}
RVZ_SHARED_ROUTINE(Module07_09_OpenCrackedDoor, 0x02900F, M0X0, M0X1, M1X0, M1X1)

// $02:9014, submodule $0A: the lamp cone kept in place and one step of the
// fixed-colour level toward the torch-light level; the submodule ends when the
// level (low five bits of $9C) has reached it.
RVZ_BODY(Module07_0A_ChangeBrightness) {
  RVZ_BLOCK(0x9014, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x00F567, 0x9014);
  RVZ_BLOCK(0x9018, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x01FEB0, 0x9018);
  RVZ_BLOCK(0x901C, RVZ_N(M, X, 0xAF, 0x29, 0xCF, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7E009C));
  revoze_and<M>(cpu, 0x1F);
  revoze_cmp<M>(cpu, revoze_ea_long(0x7EC017));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9028, RVZ_N(M, X, 0x64, 0x64));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0xB0));
done:
  RVZ_BLOCK(0x902C, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x902C);
}
RVZ_ROUTINE(Module07_0A_ChangeBrightness, 0x029014, M1X0, M1X1)

// $02:902D, submodule $0B: the draining runs in the interpreter ($02:9032).
RVZ_SHARED_BODY(Module07_0B_DrainSwampPool) {
  RVZ_BLOCK(0x902D, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x029032, 0x902D);
  RVZ_BLOCK(0x9031, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9031);
}
RVZ_SHARED_ROUTINE(Module07_0B_DrainSwampPool, 0x02902D, M1X0, M1X1)

// $02:904A, submodule $0C: one frame of the swamp-flood state machine.
RVZ_BODY(Module07_0C_FloodSwampWater) {
  RVZ_BLOCK(0x904A, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x01F093, 0x904A);
  RVZ_BLOCK(0x904E, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x904E);
}
RVZ_ROUTINE(Module07_0C_FloodSwampWater, 0x02904A, M1X0, M1X1)

// $02:904F, submodule $0D: one frame of the flood-dam and water-gate state
// machine.
RVZ_SHARED_BODY(Module07_0D_FloodDam) {
  RVZ_BLOCK(0x904F, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x01F2FE, 0x904F);
  RVZ_BLOCK(0x9053, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9053);
}
RVZ_SHARED_ROUTINE(Module07_0D_FloodDam, 0x02904F, M0X0, M0X1, M1X0, M1X1)

// ---------------------------------------------------------------------------
// Spiral stairs (submodule $0E): the steps with native code, the arrival
// staircase's walls and the player's placement, and the boss-room music.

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
constexpr uint8_t kCurrentFloor = 0xA4;
constexpr uint16_t kRoomLayerMode = 0x0414;
constexpr uint16_t kWallBlockOffset = 0x048C;  // tile-map byte offset of the block's top left
constexpr uint16_t kStairDestKind2 = 0x0492;    // 2: the stairs were entered from an upper layer
constexpr uint32_t kPaletteFilterStep = 0x7EC007;
constexpr uint32_t kFollowerId = 0x7EF3CC;
constexpr uint32_t kPendantFlags = 0x7EF374;
constexpr uint16_t kMusicCommand = 0x012C;
constexpr uint16_t kLastMusicCommand = 0x0130;
constexpr uint32_t kRoomTileMap = 0x7E2000;  // rows of $80 bytes
constexpr uint32_t kLayerModeSubscreenTable = 0x02894C;

// Callees.
constexpr uint32_t kPaletteFadeStep = 0x00E914;
constexpr uint32_t kApplyGrayscaleFixedIncremental = 0x01FEB0;
constexpr uint32_t kWallsHighPriorityEntering = 0x01F528;
constexpr uint32_t kWallsLowPriority = 0x01F585;
constexpr uint32_t kFindLandingSpot = 0x07F391;
constexpr uint16_t kResetThenCacheRoomEntryProperties = 0x8D71;
constexpr uint16_t kInterRoomTransNotDarkRoom = 0x8AB3;
constexpr uint16_t kResetTorchBackgroundAndPlayerInner = 0x8B0C;
constexpr uint16_t kPlayBlipAndCacheQuadrantVisits = 0x8EC9;
constexpr uint16_t kMirrorBg1Bg2Offs = 0xBB7B;
constexpr uint32_t kAdjustForRoomLayout = 0x02B5DC;
constexpr uint32_t kHudRestoreTorchBackground = 0x0DFA33;
constexpr uint32_t kFollowerInitialize = 0x099EFC;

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

// $02:90C7, a room-change step of the spiral stairs: the walls around the
// arrival staircase to high priority, the camera into the second scroll pair,
// the new room's quadrant layout and screen layers, the floor one up or down,
// 24 frames for the walk off, the floor indicator and quadrant visit, the torch
// background; the quadrant step it jumps to returns for it. Only the follower
// test runs before the callees set 8-bit registers.
RVZ_SHARED_BODY(Dungeon_SyncBackgroundsFromSpiralStairs) {
  RVZ_BLOCK(0x90C7, RVZ_N(1, 1, 0xAF, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(kFollowerId));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(!cpu->z, walls);
  RVZ_BLOCK(0x90CF, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<1>(cpu, 0x64);
  RVZ_BRANCH(!cpu->z, walls);
  RVZ_BLOCK(0x90D5, RVZ_N(1, 1, 0xA9, 0x8F));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(kFollowerId));
walls:
  RVZ_BLOCK(0x90DB, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x92B1, 0x90DB);
  RVZ_BLOCK(0x90DE, RVZ_N(1, 1, 0x20));
  RVZ_JSR(kMirrorBg1Bg2Offs, 0x90DE);
  RVZ_BLOCK(0x90E1, RVZ_N(1, 1, 0x22));
  RVZ_JSL(kAdjustForRoomLayout, 0x90E1);
  RVZ_BLOCK(0x90E5, RVZ_N(1, 1, 0xA0, 0xAE, 0xBF, 0x10));
  revoze_ldy<1>(cpu, 0x16);
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, kRoomLayerMode));
  revoze_lda<1>(cpu, revoze_ea_long(kLayerModeSubscreenTable, cpu->X));
  RVZ_BRANCH(!cpu->n, mode);
  RVZ_BLOCK(0x90F0, RVZ_N(1, 1, 0xA0, 0xA9));
  revoze_ldy<1>(cpu, 0x17);
  revoze_lda<1>(cpu, 0x00);
mode:
  RVZ_BLOCK(0x90F4, RVZ_N(1, 1, 0xE0, 0xD0));
  revoze_cpx<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, screens);
  RVZ_BLOCK(0x90F8, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x03);
screens:
  RVZ_BLOCK(0x90FA, RVZ_N(1, 1, 0x84, 0x85, 0xE6, 0xAD, 0x29, 0xF0));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, kMainScreenLayers));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, kSubScreenLayers));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, kCurrentFloor));
  test_going_down(cpu);
  RVZ_BRANCH(cpu->z, timer);
  RVZ_BLOCK(0x9107, RVZ_N(1, 1, 0xC6, 0xC6));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, kCurrentFloor));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, kCurrentFloor));
timer:
  RVZ_BLOCK(0x910B, RVZ_N(1, 1, 0xA9, 0x8D, 0x20));
  revoze_lda<1>(cpu, 0x18);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, kStairTimer));
  RVZ_JSR(kPlayBlipAndCacheQuadrantVisits, 0x9110);
  RVZ_BLOCK(0x9113, RVZ_N(1, 1, 0x22));
  RVZ_JSL(kHudRestoreTorchBackground, 0x9113);
  RVZ_BLOCK(0x9117, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(kInterRoomTransNotDarkRoom, 0x9117);
}
RVZ_SHARED_ROUTINE(Dungeon_SyncBackgroundsFromSpiralStairs, 0x0290C7, M1X0, M1X1)

// $02:915B, a room-change step of the spiral stairs: the player's transient
// state is reset, the next stair step gets $38 frames and the step advances;
// it runs on into the boss-room music below, which returns for it.
int Dungeon_SetBossMusicUnorthodox_M1X1(CpuState *cpu);
RVZ_BODY(Dungeon_AdvanceThenSetBossMusicUnorthodox) {
  RVZ_BLOCK(0x915B, RVZ_N(1, 1, 0x20));
  RVZ_JSR(kResetTorchBackgroundAndPlayerInner, 0x915B);
  RVZ_BLOCK(0x915E, RVZ_N(1, 1, 0xA9, 0x8D, 0xE6));
  revoze_lda<1>(cpu, 0x38);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, kStairTimer));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, kSubmoduleStep));
  return revoze_tail_variant(cpu, f, Dungeon_SetBossMusicUnorthodox_M1X1);
}
RVZ_ROUTINE(Dungeon_AdvanceThenSetBossMusicUnorthodox, 0x02915B, M1X1)

// $02:9165: the song of rooms $0010 ($1C, always), $0007 ($15) and $0017 ($11,
// unless it is already the last one passed on) on arrival by a fall or a
// staircase; the two latter only while bit 0 of the pendant flags is clear or
// the last command passed on was the fade $F1. The whole room word counts.
RVZ_SHARED_BODY(Dungeon_SetBossMusicUnorthodox) {
  RVZ_BLOCK(0x9165, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA2, 0xA5, 0xC9, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_ldx<1>(cpu, 0x1C);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<0>(cpu, 0x0010);
  RVZ_BRANCH(cpu->z, play);
  RVZ_BLOCK(0x9170, RVZ_N(0, 1, 0xA2, 0xC9, 0xF0));
  revoze_ldx<1>(cpu, 0x15);
  revoze_cmp<0>(cpu, 0x0007);
  RVZ_BRANCH(cpu->z, fade_or_pendant);
  RVZ_BLOCK(0x9177, RVZ_N(0, 1, 0xA2, 0xC9, 0xD0));
  revoze_ldx<1>(cpu, 0x11);
  revoze_cmp<0>(cpu, 0x0017);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x917E, RVZ_N(0, 1, 0xEC, 0xF0));
  revoze_cpx<1>(cpu, revoze_ea_abs(cpu, kLastMusicCommand));
  RVZ_BRANCH(cpu->z, done);
fade_or_pendant:
  RVZ_BLOCK(0x9183, RVZ_N(0, 1, 0xAD, 0x29, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, kLastMusicCommand));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x00F1);
  RVZ_BRANCH(cpu->z, play);
  RVZ_BLOCK(0x918E, RVZ_N(0, 1, 0xAF, 0x4A, 0xB0));
  revoze_lda<0>(cpu, revoze_ea_long(kPendantFlags));
  revoze_lsr_a<0>(cpu);
  RVZ_BRANCH(cpu->c, done);
play:
  RVZ_BLOCK(0x9195, RVZ_N(0, 1, 0x8E));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, kMusicCommand));
done:
  RVZ_BLOCK(0x9198, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0x919A);
}
RVZ_SHARED_ROUTINE(Dungeon_SetBossMusicUnorthodox, 0x029165, M0X1, M1X1)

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

namespace {
// JSL Follower_Initialize; REP #$20; RTL (from `at` on): the follower restarts
// at the placed player, and the caller goes on with a 16-bit accumulator.
int restart_follower_and_return(CpuState *cpu, RevozeFrame &f, uint16_t at) {
  RVZ_BLOCK(at, RVZ_N(1, 1, 0x22));
  RVZ_JSL(kFollowerInitialize, at);
  RVZ_BLOCK(uint16_t(at + 4), RVZ_N(1, 1, 0xC2, 0x6B));
  revoze_rep(cpu, 0x20);
  RVZ_RTL(uint16_t(at + 6));
}
// LDA $0492; CMP #$02: Z set when the stairs were entered from an upper layer.
void test_entered_from_upper_layer(CpuState *cpu) {
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, kStairDestKind2));
  revoze_cmp<1>(cpu, 0x02);
}
// REP #$20; LDA $20; CLC/SEC; ADC/SBC #$0018; STA $20; SEP #$20.
void move_player_y_by_a_layer(CpuState *cpu, bool down) {
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, !down);
  if (down)
    revoze_adc<0>(cpu, 0x0018);
  else
    revoze_sbc<0>(cpu, 0x0018);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
}
}  // namespace

// $02:921A: the player moves from the staircase to its exit by the
// displacement of the two ROM word tables at $02:920A and $02:9212 (index: 2
// for a kind-0 far end entered from an upper layer, plus 4 going down); the
// screen that shows the sprites and the player's layer follow the far end's
// kind, with the player a layer's height lower or higher; the follower
// restarts there. Returns with a 16-bit accumulator.
RVZ_SHARED_BODY(RepositionRuzaAfterSpiralStairs) {
  RVZ_BLOCK(0x921A, RVZ_N(1, 1, 0xE2, 0x64, 0x9C, 0xA2, 0xAD, 0xD0));
  revoze_sep(cpu, 0x20);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, kPlayerVisibility));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, kPlayerVar2F9));
  revoze_ldx<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, kStairDestKind));
  RVZ_BRANCH(!cpu->z, direction);
  RVZ_BLOCK(0x9228, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, kStairDestKind2));
  RVZ_BRANCH(cpu->z, direction);
  RVZ_BLOCK(0x922D, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x02);
direction:
  RVZ_BLOCK(0x922F, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  test_going_down(cpu);
  RVZ_BRANCH(cpu->z, displace);
  RVZ_BLOCK(0x9236, RVZ_N(1, 1, 0x8A, 0x18, 0x69, 0xAA));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x04);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
displace:
  RVZ_BLOCK(0x923B, RVZ_N(1, 1, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x18, 0x7F, 0x85, 0xA5, 0x18, 0x7F, 0x85) +
                        RVZ_N(1, 1, 0xE2, 0xA5, 0x29, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x02920A, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x029212, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, kMainScreenLayers));
  revoze_and<1>(cpu, 0x10);
  RVZ_BRANCH(cpu->z, on_sub_screen);

  // Sprites on the main screen: a far end of kind 2 takes them to the sub
  // screen and the player to layer 3.
  RVZ_BLOCK(0x9257, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, kStairDestKind));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, follower_main);
  RVZ_BLOCK(0x925E, RVZ_N(1, 1, 0xA9, 0x85, 0xA5, 0x29, 0x85, 0xA9, 0x04, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, kPlayerLayer));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, kMainScreenLayers));
  revoze_and<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, kMainScreenLayers));
  revoze_lda<1>(cpu, 0x10);
  revoze_tsb<1>(cpu, revoze_ea_dp(cpu, kSubScreenLayers));
  test_entered_from_upper_layer(cpu);
  RVZ_BRANCH(cpu->z, follower_main);
  RVZ_BLOCK(0x9273, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA5, 0x18, 0x69, 0x85) + RVZ_N(1, 1, 0xE2));
  move_player_y_by_a_layer(cpu, true);
follower_main:
  return restart_follower_and_return(cpu, f, 0x927F);

  // Sprites on the sub screen: any far end but kind 2 brings them back.
on_sub_screen:
  RVZ_BLOCK(0x9286, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, kStairDestKind));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, follower_sub);
  RVZ_BLOCK(0x928D, RVZ_N(1, 1, 0xA9, 0x04, 0xA5, 0x29, 0x85, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, 0x10);
  revoze_tsb<1>(cpu, revoze_ea_dp(cpu, kMainScreenLayers));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, kSubScreenLayers));
  revoze_and<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, kSubScreenLayers));
  test_entered_from_upper_layer(cpu);
  RVZ_BRANCH(cpu->z, follower_sub);
  RVZ_BLOCK(0x929E, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA5, 0x38, 0xE9, 0x85) + RVZ_N(1, 1, 0xE2));
  move_player_y_by_a_layer(cpu, false);
follower_sub:
  return restart_follower_and_return(cpu, f, 0x92AA);
}
RVZ_SHARED_ROUTINE(RepositionRuzaAfterSpiralStairs, 0x02921A, M0X1, M1X1)

namespace {
// The staircase search reads entries of the list at $06B0 only while they lie
// in the low 8 KB of work RAM: the game's own loop has no bound and, with no
// staircase in the column, would run on into the I/O registers and never end.
constexpr uint16_t kLastStaircaseIndex = 0x1FFE - 0x06B0;
}  // namespace

// $02:92B1: after a staircase that led up, the staircase of the new room in the
// same column as the one entered (the first of the list in that column) gets
// its five-by-four wall block raised to high priority in the tile-map buffer;
// the block's offset is kept for the low-priority reset of the last step. No
// upload is queued. Returns with 8-bit registers.
RVZ_BODY(SpiralStairs_MakeNearbyWallsHighPriority_Exiting) {
  RVZ_BLOCK(0x92B1, RVZ_N(1, X, 0xAD, 0x29, 0xD0));
  test_going_down(cpu);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x92B8, RVZ_N(1, X, 0xC2) + RVZ_N(0, 0, 0xAD, 0x18, 0x69, 0x29, 0x85, 0xA2));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, kWallBlockOffset));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_and<0>(cpu, 0x007F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<0>(cpu, 0xFFFE);
search:
  RVZ_BLOCK(0x92C9, RVZ_N(0, 0, 0xE8, 0xE8, 0xBD, 0x0A, 0x29, 0xC5, 0xD0));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  if (cpu->X > kLastStaircaseIndex) goto done;  // no staircase in the column
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x06B0, cpu->X));
  revoze_asl_a<0>(cpu);
  revoze_and<0>(cpu, 0x007F);
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(!cpu->z, search);
  RVZ_BLOCK(0x92D6, RVZ_N(0, 0, 0xBD, 0x0A, 0x38, 0xE9, 0x8D, 0xAA, 0xA0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x06B0, cpu->X));
  revoze_asl_a<0>(cpu);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, kWallBlockOffset));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_ldy<0>(cpu, 0x0005);
column:
  RVZ_BLOCK(0x92E5, RVZ_N(0, 0, 0xBF, 0x09, 0x9F, 0xBF, 0x09, 0x9F, 0xBF, 0x09, 0x9F, 0xBF, 0x09,
                          0x9F, 0xE8, 0xE8, 0x88, 0xD0));
  revoze_ora_long_x_run<0>(cpu, kRoomTileMap, cpu->X, 4, 0x80, 0x2000);
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_dey<0>(cpu);
  RVZ_BRANCH(!cpu->z, column);
done:
  RVZ_BLOCK(0x9316, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0x9318);
}
RVZ_ROUTINE(SpiralStairs_MakeNearbyWallsHighPriority_Exiting, 0x0292B1, M1X0, M1X1)


// $02:932D, step $00 of the landing wipe: starts the opening spotlight (at the
// live widths; it returns with 8-bit registers) and advances the step.
RVZ_SHARED_BODY(Module07_0F_00_InitSpotlight) {
  RVZ_BLOCK(0x932D, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00F295, 0x932D);
  RVZ_BLOCK(0x9331, RVZ_N(1, 1, 0xE6, 0x60));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x9333);
}
RVZ_SHARED_ROUTINE(Module07_0F_00_InitSpotlight, 0x02932D, M1X0, M1X1)

// $02:93BB, step $00 of the straight inter-room stairs: ends a running dash,
// queues the start sound ($16 up, $18 down), fades the music out in rooms $0030
// and $0040, and runs on into the transition reset that advances the step.
RVZ_BODY(Module07_11_00_PrepAndReset) {
  RVZ_BLOCK(0x93BB, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(cpu->z, sound);
  RVZ_BLOCK(0x93C0, RVZ_N(1, 1, 0x9C, 0xA9, 0x85));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5E));
sound:
  RVZ_BLOCK(0x93C7, RVZ_N(1, 1, 0xA2, 0xAD, 0x29, 0xF0));
  revoze_ldx<1>(cpu, 0x16);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0462));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, queue_sound);
  RVZ_BLOCK(0x93D0, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x18);
queue_sound:
  RVZ_BLOCK(0x93D2, RVZ_N(1, 1, 0x8E, 0xC2) + RVZ_N(0, 1, 0xA5, 0xC9, 0xF0));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<0>(cpu, 0x0030);
  RVZ_BRANCH(cpu->z, fade_music);
  RVZ_BLOCK(0x93DE, RVZ_N(0, 1, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0040);
  RVZ_BRANCH(!cpu->z, reset);
fade_music:
  RVZ_BLOCK(0x93E3, RVZ_N(0, 1, 0xA2, 0x8E));
  revoze_ldx<1>(cpu, 0xF1);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x012C));
reset:
  RVZ_BLOCK(0x93E8, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0x4C));
  revoze_sep(cpu, 0x20);
  RVZ_JMP(0x8CA9, 0x93EA);
}
RVZ_ROUTINE(Module07_11_00_PrepAndReset, 0x0293BB, M1X1)

// $02:93ED, step $01: waits until the stair walk is down to 8 frames, then one
// fade step a frame; the step advances when the fade position reaches $17 (or
// when the fade step itself completes the fade).
RVZ_BODY(Module07_11_01_FadeOut) {
  RVZ_BLOCK(0x93ED, RVZ_N(M, X, 0xAD, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0464));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->c, done);
  RVZ_BLOCK(0x93F4, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x00E914, 0x93F4);
  // The fade step returns with 8-bit registers.
  RVZ_BLOCK(0x93F8, RVZ_N(1, 1, 0xAF, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC007));
  revoze_cmp<1>(cpu, 0x17);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9400, RVZ_N(1, 1, 0xE6));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
done:
  RVZ_BLOCK(0x9402, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9402);
}
RVZ_ROUTINE(Module07_11_01_FadeOut, 0x0293ED, M1X0, M1X1)

// $02:9422, step $03: one fade step, then the request of the new room's third
// and fourth tile sheets (which advances the step). The fade step leaves 8-bit
// registers, so one body serves every entry width.
RVZ_SHARED_BODY(Module07_11_03_FilterAndLoadBGChars) {
  RVZ_BLOCK(0x9422, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00E914, 0x9422);
  RVZ_BLOCK(0x9426, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8E0F, 0x9426);
  RVZ_BLOCK(0x9429, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9429);
}
RVZ_SHARED_ROUTINE(Module07_11_03_FilterAndLoadBGChars, 0x029422, M0X0, M0X1, M1X0, M1X1)

// $02:942A, step $04: one fade step, the request of the fifth and sixth tile
// sheets (which advances the step), then the sprites of the room now in
// current_room (its low byte in $048E).
RVZ_SHARED_BODY(Module07_11_04_FilterDoBGAndResetSprites) {
  RVZ_BLOCK(0x942A, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00E914, 0x942A);
  RVZ_BLOCK(0x942E, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8E1D, 0x942E);
  RVZ_BLOCK(0x9431, RVZ_N(1, 1, 0xA5, 0x8D, 0x22));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x048E));
  RVZ_JSL(0x09C114, 0x9436);
  RVZ_BLOCK(0x943A, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x943A);
}
RVZ_SHARED_ROUTINE(Module07_11_04_FilterDoBGAndResetSprites, 0x02942A, M0X0, M0X1, M1X0, M1X1)

// $02:943B, step $0B (also run by submodule $12, which walks the other way):
// the screen layers of the new room, the floor change, walk length and sound,
// the destination layer, and the player's move onto the new floor: one step of
// $20 (minus $20 in submodule $12) for each of the old and new layers that is
// not 0, or a short fixed move when neither is. Runs on into the first
// quadrant build of the new room, which advances the step.
RVZ_BODY(Module07_11_0B_PrepDestination) {
  RVZ_BLOCK(0x943B, RVZ_N(1, 1, 0xAE, 0xA0, 0xBF, 0x10));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0414));
  revoze_ldy<1>(cpu, 0x16);
  revoze_lda<1>(cpu, revoze_ea_long(0x02894C, cpu->X));
  RVZ_BRANCH(!cpu->n, layers);
  RVZ_BLOCK(0x9446, RVZ_N(1, 1, 0xA0, 0xA9));
  revoze_ldy<1>(cpu, 0x17);
  revoze_lda<1>(cpu, 0x00);
layers:
  RVZ_BLOCK(0x944A, RVZ_N(1, 1, 0x84, 0x85, 0xA0, 0xA2, 0xE6, 0xAD, 0x29, 0xF0));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x1C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  revoze_ldy<1>(cpu, 0x17);
  revoze_ldx<1>(cpu, 0x3C);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xA4));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0462));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, walk);
  RVZ_BLOCK(0x945B, RVZ_N(1, 1, 0xA0, 0xA2, 0xC6, 0xC6));
  revoze_ldy<1>(cpu, 0x19);
  revoze_ldx<1>(cpu, 0x32);
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0xA4));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0xA4));
walk:
  RVZ_BLOCK(0x9463, RVZ_N(1, 1, 0xA9, 0x85, 0x8E, 0x8C, 0x64, 0xC2) +
                        RVZ_N(0, 0, 0xA0, 0xA5, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x57));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0464));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_rep(cpu, 0x30);
  // Y holds the step of one move.
  revoze_ldy<0>(cpu, 0x0020);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0012);
  RVZ_BRANCH(!cpu->z, old_layer);
  RVZ_BLOCK(0x947E, RVZ_N(0, 0, 0xA0));
  revoze_ldy<0>(cpu, 0xFFE0);
old_layer:
  RVZ_BLOCK(0x9481, RVZ_N(0, 0, 0xA5, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, destination);
  RVZ_BLOCK(0x9488, RVZ_N(0, 0, 0x98, 0x18, 0x65, 0x85, 0xE6));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
destination:
  RVZ_BLOCK(0x9490, RVZ_N(0, 0, 0xAD, 0x29, 0xAA, 0xE2) +
                        RVZ_N(1, 0, 0xBF, 0x8D, 0xBF, 0x85, 0xC2) + RVZ_N(0, 0, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x048A));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_long(0x01C31F, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0476));
  revoze_lda<1>(cpu, revoze_ea_long(0x01C322, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_rep(cpu, 0x20);
  RVZ_BRANCH(cpu->z, fixed_move);
  RVZ_BLOCK(0x94AA, RVZ_N(0, 0, 0x98, 0x18, 0x65, 0x85, 0xE6));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
fixed_move:
  // Neither layer moved the player: $000C, or in submodule $12 minus $18
  // (stairs down) or minus 8.
  RVZ_BLOCK(0x94B2, RVZ_N(0, 0, 0xA5, 0x29, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(!cpu->z, finish);
  RVZ_BLOCK(0x94B9, RVZ_N(0, 0, 0xA9, 0xC0, 0xF0));
  revoze_lda<0>(cpu, 0x000C);
  revoze_cpy<0>(cpu, 0x0020);
  RVZ_BRANCH(cpu->z, add_fixed);
  RVZ_BLOCK(0x94C1, RVZ_N(0, 0, 0xAD, 0x4A, 0x4A, 0x4A, 0xA9, 0x90));
  // Bit 2 of stair_index, shifted into the carry, selects the longer move down.
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0462));
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lda<0>(cpu, 0xFFF8);
  RVZ_BRANCH(!cpu->c, add_fixed);
  RVZ_BLOCK(0x94CC, RVZ_N(0, 0, 0xA9));
  revoze_lda<0>(cpu, 0xFFE8);
add_fixed:
  RVZ_BLOCK(0x94CF, RVZ_N(0, 0, 0x18, 0x65, 0x85));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
finish:
  RVZ_BLOCK(0x94D4, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x20));
  revoze_sep(cpu, 0x30);
  RVZ_JSR(0x8EC9, 0x94D6);
  RVZ_BLOCK(0x94D9, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DFA33, 0x94D9);
  RVZ_BLOCK(0x94DD, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0x8AB3, 0x94DD);
}
RVZ_ROUTINE(Module07_11_0B_PrepDestination, 0x02943B, M1X1)

// $02:94E0, step $09: one fade step, the sprite graphics of the new room, then
// the new room's colour math and palettes, which advance the step. The
// decrement before them cancels that advance unless the fade step has just
// completed the fade (and advanced the step itself).
RVZ_SHARED_BODY(Module07_11_09_LoadSpriteGraphics) {
  RVZ_BLOCK(0x94E0, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00E914, 0x94E0);
  RVZ_BLOCK(0x94E4, RVZ_N(1, 1, 0xC6, 0x22));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_JSL(0x00E031, 0x94E6);
  RVZ_BLOCK(0x94EA, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0xA1E9, 0x94EA);
}
RVZ_SHARED_ROUTINE(Module07_11_09_LoadSpriteGraphics, 0x0294E0, M0X0, M0X1, M1X0, M1X1)

// $02:94ED, step $19: once the interface counter reads 5 and the fade runs up
// (direction 0) the step advances and rooms $0030 and $0040 start their music
// ($1C and $10); every frame ends with one fixed-colour step toward the room's
// light level. Its closing call at $9513 is shared with step $11.
RVZ_BODY(Module07_11_19_SetSongAndFilter) {
  RVZ_BLOCK(0x94ED, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(!cpu->z, grayscale);
  RVZ_BLOCK(0x94F4, RVZ_N(1, 1, 0xAF, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC009));
  RVZ_BRANCH(!cpu->z, grayscale);
  RVZ_BLOCK(0x94FA, RVZ_N(1, 1, 0xE6, 0xC2) + RVZ_N(0, 1, 0xA5, 0xA2, 0xC9, 0xF0));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_ldx<1>(cpu, 0x1C);
  revoze_cmp<0>(cpu, 0x0030);
  RVZ_BRANCH(cpu->z, song);
  RVZ_BLOCK(0x9507, RVZ_N(0, 1, 0xA2, 0xC9, 0xD0));
  revoze_ldx<1>(cpu, 0x10);
  revoze_cmp<0>(cpu, 0x0040);
  RVZ_BRANCH(!cpu->z, eight_bit);
song:
  RVZ_BLOCK(0x950E, RVZ_N(0, 1, 0x8E));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x012C));
eight_bit:
  RVZ_BLOCK(0x9511, RVZ_N(0, 1, 0xE2));
  revoze_sep(cpu, 0x20);
grayscale:
  RVZ_BLOCK(0x9513, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x01FEB0, 0x9513);
  RVZ_BLOCK(0x9517, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9517);
}
RVZ_ROUTINE(Module07_11_19_SetSongAndFilter, 0x0294ED, M1X1)

// $02:9518, step $11: while the walk off the stairs lasts, one fixed-colour
// step a frame (the closing call of step $19); when it has ended, the step
// advances.
RVZ_BODY(Module07_11_11_KeepSliding) {
  RVZ_BLOCK(0x9518, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0464));
  RVZ_BRANCH(!cpu->z, grayscale);
  RVZ_BLOCK(0x951D, RVZ_N(M, X, 0xE6, 0x60));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x951F);
grayscale:
  RVZ_BLOCK(0x9513, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x01FEB0, 0x9513);
  RVZ_BLOCK(0x9517, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9517);
}
RVZ_ROUTINE(Module07_11_11_KeepSliding, 0x029518, M1X0, M1X1)

// $02:952A, step $00 of the fall recovery: the camera moves back toward the
// view cached at room entry, 2 pixels a frame on each axis (1 when only 1 is
// left); when both axes are there the step advances (a word increment). With
// the lamp's second background on, its scroll follows the camera.
RVZ_SHARED_BODY(Module07_14_00_ScrollCamera) {
  RVZ_BLOCK(0x952A, RVZ_N(0, 0, 0xC2, 0xA5, 0xCF, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_cmp<0>(cpu, revoze_ea_long(0x7EC180));
  RVZ_BRANCH(cpu->z, store_x);
  RVZ_BLOCK(0x9534, RVZ_N(0, 0, 0x90));
  RVZ_BRANCH(!cpu->c, right);
  RVZ_BLOCK(0x9536, RVZ_N(0, 0, 0x3A, 0xCF, 0xF0));
  revoze_dec_a<0>(cpu);
  revoze_cmp<0>(cpu, revoze_ea_long(0x7EC180));
  RVZ_BRANCH(cpu->z, store_x);
  RVZ_BLOCK(0x953D, RVZ_N(0, 0, 0x3A, 0x80));
  revoze_dec_a<0>(cpu);
  goto store_x;
right:
  RVZ_BLOCK(0x9540, RVZ_N(0, 0, 0x1A, 0xCF, 0xF0));
  revoze_inc_a<0>(cpu);
  revoze_cmp<0>(cpu, revoze_ea_long(0x7EC180));
  RVZ_BRANCH(cpu->z, store_x);
  RVZ_BLOCK(0x9547, RVZ_N(0, 0, 0x1A));
  revoze_inc_a<0>(cpu);
store_x:
  RVZ_BLOCK(0x9548, RVZ_N(0, 0, 0x85, 0xA5, 0xCF, 0xF0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_cmp<0>(cpu, revoze_ea_long(0x7EC182));
  RVZ_BRANCH(cpu->z, store_y);
  RVZ_BLOCK(0x9552, RVZ_N(0, 0, 0x90));
  RVZ_BRANCH(!cpu->c, down);
  RVZ_BLOCK(0x9554, RVZ_N(0, 0, 0x3A, 0xCF, 0xF0));
  revoze_dec_a<0>(cpu);
  revoze_cmp<0>(cpu, revoze_ea_long(0x7EC182));
  RVZ_BRANCH(cpu->z, store_y);
  RVZ_BLOCK(0x955B, RVZ_N(0, 0, 0x3A, 0x80));
  revoze_dec_a<0>(cpu);
  goto store_y;
down:
  RVZ_BLOCK(0x955E, RVZ_N(0, 0, 0x1A, 0xCF, 0xF0));
  revoze_inc_a<0>(cpu);
  revoze_cmp<0>(cpu, revoze_ea_long(0x7EC182));
  RVZ_BRANCH(cpu->z, store_y);
  RVZ_BLOCK(0x9565, RVZ_N(0, 0, 0x1A));
  revoze_inc_a<0>(cpu);
store_y:
  RVZ_BLOCK(0x9566, RVZ_N(0, 0, 0x85, 0xCF, 0xD0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_cmp<0>(cpu, revoze_ea_long(0x7EC182));
  RVZ_BRANCH(!cpu->z, mirror);
  RVZ_BLOCK(0x956E, RVZ_N(0, 0, 0xA5, 0xCF, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_cmp<0>(cpu, revoze_ea_long(0x7EC180));
  RVZ_BRANCH(!cpu->z, mirror);
  RVZ_BLOCK(0x9576, RVZ_N(0, 0, 0xE6));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0xB0));
mirror:
  RVZ_BLOCK(0x9578, RVZ_N(0, 0, 0xAD, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0458));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x957D, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xBB7B, 0x957D);
done:
  RVZ_BLOCK(0x9580, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0x9582);
}
RVZ_SHARED_ROUTINE(Module07_14_00_ScrollCamera, 0x02952A, M0X0, M0X1, M1X0, M1X1)

namespace {

// The words of room_entry_cache restored first (LDA long; STA), in the order
// of the cache: the player's position, then the camera bounds.
struct CacheCopy {
  uint32_t cached24;
  uint16_t target;  // direct page below $0100, else absolute
};
constexpr CacheCopy kCachedPositionAndBounds[] = {
    {0x7EC184, 0x20},   {0x7EC186, 0x22},   {0x7EC188, 0x0600}, {0x7EC18A, 0x0604},
    {0x7EC18C, 0x0608}, {0x7EC18E, 0x060C}, {0x7EC190, 0x0610}, {0x7EC192, 0x0612},
    {0x7EC194, 0x0614}, {0x7EC196, 0x0616},
};
// The bytes restored after the switch to 8 bits.
constexpr CacheCopy kCachedBytes[] = {
    {0x7EC1A6, 0x2F}, {0x7EC1A7, 0xEE}, {0x7EC1A8, 0x0476}, {0x7EC1A9, 0x6C}, {0x7EC1AA, 0xA4},
};

template <int M, size_t N>
void restore_from_cache(CpuState *cpu, const CacheCopy (&copies)[N]) {
  for (const CacheCopy &c : copies) {
    revoze_lda<M>(cpu, revoze_ea_long(c.cached24));
    revoze_sta<M>(cpu, c.target < 0x100 ? revoze_ea_dp(cpu, uint8_t(c.target))
                                        : revoze_ea_abs(cpu, c.target));
  }
}
// Base cycles of those copies: one LDA long and one STA dp or abs each.
template <int M, size_t N>
constexpr uint32_t restore_cycles(const CacheCopy (&copies)[N]) {
  uint32_t n = 0;
  for (const CacheCopy &c : copies)
    n += revoze_op_cycles(0xAF, M, 1) + revoze_op_cycles(c.target < 0x100 ? 0x85 : 0x8D, M, 1);
  return n;
}
constexpr uint32_t kRestorePositionAndBoundsCycles = restore_cycles<0>(kCachedPositionAndBounds);
constexpr uint32_t kRestoreBytesCycles = restore_cycles<1>(kCachedBytes);

}  // namespace

// $02:9583: puts the player back where the room was entered (position, camera
// bounds, quadrant, facing, layers, floor from room_entry_cache), plays the
// blip, resets the player's state after the damage, restarts the follower and
// ends the running submodule; with no health left it switches to the game-over
// module instead.
RVZ_SHARED_BODY(RecoverPositionAfterDrowning) {
  RVZ_BLOCK(0x9583,
            RVZ_N(0, 0, 0xC2) + kRestorePositionAndBoundsCycles + RVZ_N(0, 0, 0xA5, 0x29, 0xF0));
  revoze_rep(cpu, 0x20);
  restore_from_cache<0>(cpu, kCachedPositionAndBounds);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x1B));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, quadrant);
  // Indoors: the cached bounds $0618 and $061C, each with its derived word + 2.
  RVZ_BLOCK(0x95D0, RVZ_N(0, 0, 0xAF, 0x8D, 0x1A, 0x1A, 0x8D, 0xAF, 0x8D, 0x1A, 0x1A, 0x8D));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC198));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0618));
  revoze_inc_a<0>(cpu);
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x061A));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC19A));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x061C));
  revoze_inc_a<0>(cpu);
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x061E));
quadrant:
  RVZ_BLOCK(0x95E8, RVZ_N(0, 0, 0xAF, 0x85, 0xAF, 0x85, 0xA5, 0x29, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC19C));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xA6));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC19E));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xA9));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x1B));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(!cpu->z, bytes);
  // Outdoors: $0618 and $061C stay; the derived words are them - 2.
  RVZ_BLOCK(0x95FB, RVZ_N(0, 0, 0xAD, 0x3A, 0x3A, 0x8D, 0xAD, 0x3A, 0x3A, 0x8D));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0618));
  revoze_dec_a<0>(cpu);
  revoze_dec_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x061A));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x061C));
  revoze_dec_a<0>(cpu);
  revoze_dec_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x061E));
bytes:
  RVZ_BLOCK(0x960B, RVZ_N(0, 0, 0xE2) + kRestoreBytesCycles + RVZ_N(1, 1, 0x64, 0xA9, 0x8D, 0x20));
  revoze_sep(cpu, 0x20);
  restore_from_cache<1>(cpu, kCachedBytes);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x4B));
  revoze_lda<1>(cpu, 0x90);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  RVZ_JSR(0x8EC9, 0x9633);
  RVZ_BLOCK(0x9636, RVZ_N(1, 1, 0x9C, 0x22));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  RVZ_JSL(0x07984B, 0x9639);
  RVZ_BLOCK(0x963D, RVZ_N(1, 1, 0x9C, 0x22));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02F9));
  RVZ_JSL(0x099EFC, 0x9640);
  RVZ_BLOCK(0x9644, RVZ_N(1, 1, 0x9C, 0x9C, 0x64, 0x9C, 0x64, 0xAF, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0642));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0418));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF36D));
  RVZ_BRANCH(!cpu->z, done);
  // No health left: the game-over module takes over, keeping the screen
  // layers and the module it came from.
  RVZ_BLOCK(0x9657, RVZ_N(1, 1, 0xA5, 0x8F, 0xA5, 0x8F, 0xA5, 0x8D, 0xA9, 0x85, 0xA9, 0x85, 0x9C));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1C));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC211));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC212));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x010C));
  revoze_lda<1>(cpu, 0x12);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x031F));
done:
  RVZ_BLOCK(0x9673, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9673);
}
RVZ_SHARED_ROUTINE(RecoverPositionAfterDrowning, 0x029583, M0X0, M0X1, M1X0, M1X1)

// ---------------------------------------------------------------------------
// Warp pad (submodule $15): mosaic and fade out, the new room's set-up, fade in
// and the room-entry cache. The submodule's step dispatcher and the steps
// between run in the interpreter.

// $02:96AC, step $01: the mosaic grows on every other fade step
// (ConditionalMosaicControl), is kept to BG1 and BG2, and one fade step runs
// through bank_02_A2A0, whose RTS returns for this routine.
RVZ_BODY(Module07_15_01_ApplyMosaicAndFilter) {
  RVZ_BLOCK(0x96AC, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xC2E4, 0x96AC);
  RVZ_BLOCK(0x96AF, RVZ_N(M, X, 0xAF, 0x09, 0x85, 0x4C));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EC011));
  revoze_ora<M>(cpu, 0x03);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x95));
  RVZ_JMP(0xA2A0, 0x96B7);
}
RVZ_ROUTINE(Module07_15_01_ApplyMosaicAndFilter, 0x0296AC, M1X1)

// $02:96BA, step $04: fixed-colour step, floor 4 in room $0017, the scroll
// mirrors, the quadrant layout, the layer bytes from LayerModeSubscreenTable
// ($02:894C; bit 7 set: BG1 on the main screen and no sub-screen layers) and
// the new room's first quadrant; then the next step.
RVZ_BODY(Module07_15_04_SyncRoomPropsAndBuildOverlay) {
  RVZ_BLOCK(0x96BA, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x01FEB0, 0x96BA);
  RVZ_BLOCK(0x96BE, RVZ_N(M, X, 0xC2) + RVZ_N(0, X, 0xA5, 0xC9, 0xD0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<0>(cpu, 0x0017);
  RVZ_BRANCH(!cpu->z, mirror_scroll);
  RVZ_BLOCK(0x96C7, RVZ_N(0, X, 0xA2, 0x86));
  revoze_ldx<X>(cpu, 0x04);
  revoze_stx<X>(cpu, revoze_ea_dp(cpu, 0xA4));
mirror_scroll:
  RVZ_BLOCK(0x96CB, RVZ_N(0, X, 0x20));
  RVZ_JSR(0xBB7B, 0x96CB);
  RVZ_BLOCK(0x96CE, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x02B5DC, 0x96CE);
  // Dungeon_AdjustForRoomLayout returns with 8-bit registers.
  RVZ_BLOCK(0x96D2, RVZ_N(1, 1, 0xA0, 0xAE, 0xBF, 0x10));
  revoze_ldy<1>(cpu, 0x16);
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0414));
  revoze_lda<1>(cpu, revoze_ea_long(0x02894C, cpu->X));
  RVZ_BRANCH(!cpu->n, store_layers);
  RVZ_BLOCK(0x96DD, RVZ_N(1, 1, 0xA0, 0xA9));
  revoze_ldy<1>(cpu, 0x17);
  revoze_lda<1>(cpu, 0x00);
store_layers:
  RVZ_BLOCK(0x96E1, RVZ_N(1, 1, 0x84, 0x85, 0x22));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x1C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  RVZ_JSL(0x0091C4, 0x96E5);
  RVZ_BLOCK(0x96E9, RVZ_N(1, 1, 0xE6, 0x60));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x96EB);
}
RVZ_ROUTINE(Module07_15_04_SyncRoomPropsAndBuildOverlay, 0x0296BA, M1X1)

// $02:96EC, step $0E: the mosaic shrinks by $10 on odd fade steps down to 0,
// mode 1 with the mosaic on BG1 and BG2, and one fade step through
// bank_02_A2A0, whose RTS returns for this routine.
RVZ_BODY(Module07_15_0E_FadeInFromWarp) {
  RVZ_BLOCK(0x96EC, RVZ_N(M, X, 0xAF, 0x4A, 0x90));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EC007));
  revoze_lsr_a<M>(cpu);
  RVZ_BRANCH(!cpu->c, set_mode);
  RVZ_BLOCK(0x96F3, RVZ_N(M, X, 0xAF, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EC011));
  RVZ_BRANCH(cpu->z, set_mode);
  RVZ_BLOCK(0x96F9, RVZ_N(M, X, 0x38, 0xE9, 0x8F));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, 0x10);
  revoze_sta<M>(cpu, revoze_ea_long(0x7EC011));
set_mode:
  RVZ_BLOCK(0x9700, RVZ_N(M, X, 0xA9, 0x85, 0xAF, 0x09, 0x85, 0x4C));
  revoze_lda<M>(cpu, 0x09);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x94));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EC011));
  revoze_ora<M>(cpu, 0x03);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x95));
  RVZ_JMP(0xA2A0, 0x970C);
}
RVZ_ROUTINE(Module07_15_0E_FadeInFromWarp, 0x0296EC, M1X0, M1X1)

// $02:970F, step $0F: once the interface counter reaches 5, the quadrant is
// marked visited and the submodule ends with the room-entry cache.
RVZ_BODY(Module07_15_0F_FinalizeAndCacheEntry) {
  RVZ_BLOCK(0x970F, RVZ_N(M, X, 0xAD, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_cmp<M>(cpu, 0x05);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9716, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x02B8CB, 0x9716);
  RVZ_BLOCK(0x971A, RVZ_N(M, X, 0x64, 0x20));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_JSR(0x8D71, 0x971C);
done:
  RVZ_BLOCK(0x971F, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x971F);
}
RVZ_ROUTINE(Module07_15_0F_FinalizeAndCacheEntry, 0x02970F, M1X0, M1X1)

// ---------------------------------------------------------------------------
// Crystal pegs (submodule $16): every fourth frame the peg tiles' upload buffer
// at $7F:0000 is rebuilt from two of the four 128-byte graphics blocks at
// $7E:B340, in an order that the peg state reverses; on the sixteenth frame
// the pegs flip in the tile attributes and the submodule ends.

// Dungeon_UpdatePegGFXBuffer runs on from bank_02_9761.
RVZ_BODY(Dungeon_UpdatePegGFXBuffer);

namespace {

// REP #$10; LDX #first; LDY #second; LDA $7EC172; BEQ; TYX; LDY #first: the
// two block offsets in X and Y, swapped for a non-zero peg state (a word with
// a 16-bit accumulator). Its blocks start at `at` and at + 14; true with *ret
// set when the routine must return.
template <int M>
bool select_peg_blocks(CpuState *cpu, uint16_t at, uint16_t first, uint16_t second, int *ret) {
  if (revoze_block(cpu, at, RVZ_N(M, 0, 0xC2, 0xA2, 0xA0, 0xAF, 0xF0), ret)) return true;
  revoze_rep(cpu, 0x10);
  revoze_ldx<0>(cpu, first);
  revoze_ldy<0>(cpu, second);
  revoze_lda<M>(cpu, revoze_ea_long(0x7EC172));
  if (cpu->z) {
    revoze_branch_taken(cpu);
    return false;
  }
  if (revoze_block(cpu, uint16_t(at + 14), RVZ_N(M, 0, 0xBB, 0xA0), ret)) return true;
  revoze_set_index<0>(cpu, cpu->X, cpu->Y);
  revoze_ldy<0>(cpu, first);
  return false;
}

}  // namespace

// $02:972A: counts the frame; every fourth frame jumps through the step table
// at $02:9720 by the step shifted right once (TAX takes the accumulator's high
// byte too with 16-bit index registers). Offsets past the table's five entries
// take their target from the ROM as the processor does.
RVZ_BODY(Module07_16_UpdatePegs) {
  RVZ_BLOCK(0x972A, RVZ_N(M, X, 0xE6, 0xA5, 0x29, 0xD0));
  revoze_inc<M>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_and<M>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, wait);
  RVZ_BLOCK(0x9732, RVZ_N(M, X, 0xA5, 0x4A, 0xAA, 0x7C));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lsr_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  switch (cpu->X) {
    case 0:
    case 2:
      RVZ_JMP(0x9739, 0x9736);
    case 4:
      RVZ_JMP(0x974D, 0x9736);
    case 6:
      RVZ_JMP(0x9761, 0x9736);
    case 8:
      RVZ_JMP(0x97A9, 0x9736);
    default:
      RVZ_JMP_COMPUTED(revoze_target_indirect_x(cpu, 0x9720), 0x9736);
  }
wait:
  RVZ_BLOCK(0x971F, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x971F);
}
RVZ_ROUTINE(Module07_16_UpdatePegs, 0x02972A, M1X0, M1X1)

// $02:9739: blocks $100 then $080 (state 0), then the buffer rebuild; with a
// 16-bit accumulator the rebuild runs in the interpreter.
RVZ_BODY(Module07_16_UpdatePegs_Step1) {
  int ret;
  if (select_peg_blocks<M>(cpu, 0x9739, 0x0100, 0x0080, &ret)) return ret;
  RVZ_BLOCK(0x974B, RVZ_N(M, 0, 0x80));
  RVZ_JMP(0x9773, 0x974B);
}
RVZ_VARIANT_BODY(Module07_16_UpdatePegs_Step1, 0x9739, M0X0, (Module07_16_UpdatePegs_Step1_body<0, 0>))
RVZ_VARIANT_BODY(Module07_16_UpdatePegs_Step1, 0x9739, M0X1, (Module07_16_UpdatePegs_Step1_body<0, 0>))
RVZ_VARIANT_BODY(Module07_16_UpdatePegs_Step1, 0x9739, M1X0, (Module07_16_UpdatePegs_Step1_body<1, 0>))
RVZ_VARIANT_BODY(Module07_16_UpdatePegs_Step1, 0x9739, M1X1, (Module07_16_UpdatePegs_Step1_body<1, 0>))
RVZ_DISPATCHER(Module07_16_UpdatePegs_Step1, 0x029739, M0X0, M0X1, M1X0, M1X1)

// $02:974D: blocks $080 then $100 (state 0).
RVZ_BODY(Module07_16_UpdatePegs_Step2) {
  int ret;
  if (select_peg_blocks<M>(cpu, 0x974D, 0x0080, 0x0100, &ret)) return ret;
  RVZ_BLOCK(0x975F, RVZ_N(M, 0, 0x80));
  RVZ_JMP(0x9773, 0x975F);
}
RVZ_VARIANT_BODY(Module07_16_UpdatePegs_Step2, 0x974D, M0X0, (Module07_16_UpdatePegs_Step2_body<0, 0>))
RVZ_VARIANT_BODY(Module07_16_UpdatePegs_Step2, 0x974D, M0X1, (Module07_16_UpdatePegs_Step2_body<0, 0>))
RVZ_VARIANT_BODY(Module07_16_UpdatePegs_Step2, 0x974D, M1X0, (Module07_16_UpdatePegs_Step2_body<1, 0>))
RVZ_VARIANT_BODY(Module07_16_UpdatePegs_Step2, 0x974D, M1X1, (Module07_16_UpdatePegs_Step2_body<1, 0>))
RVZ_DISPATCHER(Module07_16_UpdatePegs_Step2, 0x02974D, M0X0, M0X1, M1X0, M1X1)

// $02:9761: blocks $000 then $180 (state 0), the final picture; runs on into
// the rebuild at $02:9773.
RVZ_BODY(bank_02_9761) {
  int ret;
  if (select_peg_blocks<1>(cpu, 0x9761, 0x0000, 0x0180, &ret)) return ret;
  return Dungeon_UpdatePegGFXBuffer_body<1, 0>(cpu, f);
}
RVZ_VARIANT_BODY(bank_02_9761, 0x9761, M1X0, (bank_02_9761_body<1, 0>))
RVZ_VARIANT_BODY(bank_02_9761, 0x9761, M1X1, (bank_02_9761_body<1, 0>))
RVZ_DISPATCHER(bank_02_9761, 0x029761, M1X0, M1X1)

// $02:9773 (8-bit accumulator, 16-bit index): $7F:0000-$7F:007F from the block
// at $7E:B340 + X, $7F:0080-$7F:00FF from the block at $7E:B340 + Y, a word at
// a time with the data bank at $7F; then the peg-tile upload is requested.
RVZ_BODY(Dungeon_UpdatePegGFXBuffer) {
  RVZ_BLOCK(0x9773, RVZ_N(1, 0, 0x84, 0x8B, 0xA9, 0x48, 0xAB, 0xC2) + RVZ_N(0, 0, 0xA0));
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_phb(cpu);
  revoze_lda<1>(cpu, 0x7F);
  revoze_pha<1>(cpu);
  revoze_plb(cpu);
  revoze_rep(cpu, 0x20);
  revoze_ldy<0>(cpu, 0x0000);
first_block:
  RVZ_BLOCK(0x977F, RVZ_N(0, 0, 0xBF, 0x99, 0xE8, 0xE8, 0xC8, 0xC8, 0xC0, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EB340, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0000, cpu->Y));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_cpy<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->z, first_block);
  RVZ_BLOCK(0x978F, RVZ_N(0, 0, 0xA6));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x0E));
second_block:
  RVZ_BLOCK(0x9791, RVZ_N(0, 0, 0xBF, 0x99, 0xE8, 0xE8, 0xC8, 0xC8, 0xC0, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EB340, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0000, cpu->Y));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_cpy<0>(cpu, 0x0100);
  RVZ_BRANCH(!cpu->z, second_block);
  RVZ_BLOCK(0x97A1, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xAB, 0xA9, 0x85, 0x60));
  revoze_sep(cpu, 0x30);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, 0x17);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x17));
  RVZ_RTS(0x97A8);
}
RVZ_ROUTINE(Dungeon_UpdatePegGFXBuffer, 0x029773, M1X0)

// $02:97A9: the pegs flip in the tile attributes and the submodule ends.
RVZ_BODY(bank_02_97A9) {
  RVZ_BLOCK(0x97A9, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x01C22A, 0x97A9);
  RVZ_BLOCK(0x97AD, RVZ_N(1, 1, 0x64, 0x64, 0x60));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_RTS(0x97B1);
}
RVZ_VARIANT_BODY(bank_02_97A9, 0x97A9, M1X0, (bank_02_97A9_body<1, 1>))
RVZ_VARIANT_BODY(bank_02_97A9, 0x97A9, M1X1, (bank_02_97A9_body<1, 1>))
RVZ_DISPATCHER(bank_02_97A9, 0x0297A9, M1X0, M1X1)

// $02:97B2: the peg graphics of the current state put back (the dungeon map's
// graphics restore).
RVZ_BODY(bank_02_97B2) {
  int ret;
  if (select_peg_blocks<1>(cpu, 0x97B2, 0x0000, 0x0180, &ret)) return ret;
  RVZ_BLOCK(0x97C4, RVZ_N(1, 0, 0x20));
  RVZ_JSR(0x9773, 0x97C4);
  RVZ_BLOCK(0x97C7, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0x97C7);
}
RVZ_ROUTINE(bank_02_97B2, 0x0297B2, M1X1)

// ---------------------------------------------------------------------------
// Pressure plate (submodule $17).

// $02:97C8: counts down the frames the plate stays pressed (a byte, or the
// word $B0-$B1 with a 16-bit accumulator); at zero the player moves back up 2,
// the plate becomes common tile $0E again at its tile position in $04B6 (X =
// column x 8 in $00, Y = row x 8 in $02) and the kept submodule follows.
RVZ_BODY(Module07_17_PressurePlate) {
  RVZ_BLOCK(0x97C8, RVZ_N(M, X, 0xC6, 0xD0));
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x97CC, RVZ_N(0, 0, 0xC2, 0xA5, 0x38, 0xE9, 0x85, 0xAD, 0x4A, 0x4A, 0x4A, 0x29, 0x85,
                          0xAD, 0x29, 0x0A, 0x0A, 0x0A, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA0, 0x22));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x04B6));
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_and<0>(cpu, 0x01F8);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x04B6));
  revoze_and<0>(cpu, 0x003F);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sep(cpu, 0x30);
  revoze_ldy<1>(cpu, 0x0E);
  RVZ_JSL(0x01E7A9, 0x97F0);
  RVZ_BLOCK(0x97F4, RVZ_N(1, 1, 0xAD, 0x85));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x010C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
done:
  RVZ_BLOCK(0x97F9, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x97F9);
}
RVZ_VARIANT_BODY(Module07_17_PressurePlate, 0x97C8, M0X0, (Module07_17_PressurePlate_body<0, 0>))
RVZ_VARIANT_BODY(Module07_17_PressurePlate, 0x97C8, M0X1, (Module07_17_PressurePlate_body<0, 0>))
RVZ_VARIANT_BODY(Module07_17_PressurePlate, 0x97C8, M1X0, (Module07_17_PressurePlate_body<1, 0>))
RVZ_VARIANT_BODY(Module07_17_PressurePlate, 0x97C8, M1X1, (Module07_17_PressurePlate_body<1, 1>))
RVZ_DISPATCHER(Module07_17_PressurePlate, 0x0297C8, M0X0, M0X1, M1X0, M1X1)

// Interpreted aliases.
RVZ_ALIAS(bank_02_9032, 0x029032)
RVZ_ALIAS(Module07_15_WarpPad, 0x02967A)
