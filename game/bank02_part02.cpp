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
  for (uint32_t row = 0; row < 4; row++) {
    const uint32_t rowStart = kRoomTileMap + row * 0x80;
    revoze_lda<0>(cpu, revoze_ea_long(rowStart, cpu->X));
    revoze_ora<0>(cpu, 0x2000);
    revoze_sta<0>(cpu, revoze_ea_long(rowStart, cpu->X));
  }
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
