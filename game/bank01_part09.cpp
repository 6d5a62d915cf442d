// Translated game routines with entries in $01:C800-$01:CFFF: room-tag routines
// and the floor-switch tests of the room tags (the tile under the player's feet
// and the 2 x 2 switch blocks around it in the tile attribute map).
#include "runtime/revoze_toolkit.h"

// $01:C8AE RoomTag_TorchPuzzleChest: counts the lit torches (bit 15 of each of
// the room's 16 torch words) in $00 and calls the chest reveal once four or
// more burn. Returns with 8-bit registers; X = 1 when the chests stay hidden.
RVZ_SHARED_BODY(RoomTag_TorchPuzzleChest) {
  RVZ_BLOCK(0xC8AE, RVZ_N(0, 0, 0xC2, 0xA2, 0x64));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, 0x0000);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x00));
torch:
  RVZ_BLOCK(0xC8B5, RVZ_N(0, 0, 0xBD, 0x0A, 0x90));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->X));
  revoze_asl_a<0>(cpu);
  RVZ_BRANCH(!cpu->c, next);
  RVZ_BLOCK(0xC8BB, RVZ_N(0, 0, 0xE6));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
next:
  RVZ_BLOCK(0xC8BD, RVZ_N(0, 0, 0xE8, 0xE8, 0xE0, 0xD0));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_cpx<0>(cpu, 0x0020);
  RVZ_BRANCH(!cpu->z, torch);
  RVZ_BLOCK(0xC8C4, RVZ_N(0, 0, 0xA2, 0xA5, 0xC9, 0x90));
  revoze_ldx<0>(cpu, 0x0001);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<0>(cpu, 0x0004);
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xC8CE, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xC7D8, 0xC8CE);
done:
  RVZ_BLOCK(0xC8D1, RVZ_N(0, 0, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC8D3);
}
RVZ_SHARED_ROUTINE(RoomTag_TorchPuzzleChest, 0x01C8AE, M0X0, M0X1, M1X0, M1X1)

namespace {

// Block addresses of the two moving-wall tags, which share one layout up to the
// offset update and the column rule.
struct MovingWallSites {
  uint16_t entry, wait_call, moving, move_call, store, compare, advance_call, recompare, end,
      column, done, stop_table;
};
constexpr MovingWallSites kEastWall = {0xC8D4, 0xC8DB, 0xC8E0, 0xC8E8, 0xC8EB, 0xC904,
                                       0xC90F, 0xC912, 0xC91A, 0xC93E, 0xC95E, 0x9B1A};
constexpr MovingWallSites kWestWall = {0xC98B, 0xC992, 0xC997, 0xC99F, 0xC9A2, 0xC9B6,
                                       0xC9C1, 0xC9C4, 0xC9CC, 0xC9F0, 0xCA14, 0x9B2A};

// One frame of a moving wall: waits for its trigger, then shakes the screen
// and moves the wall's layer-1 offset ($0422) one pixel on the frames the
// fractional accumulator wraps, requesting the wall column's upload; past the
// last stopping offset it clears its tag slot and releases player and sprites.
template <bool West>
int moving_wall_frame(CpuState *cpu, RevozeFrame &f) {
  constexpr MovingWallSites s = West ? kWestWall : kEastWall;
  RVZ_BLOCK(s.entry, RVZ_N(0, 1, 0xC2, 0xAD, 0xD0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x041A));
  RVZ_BRANCH(!cpu->z, moving);
  RVZ_BLOCK(s.wait_call, RVZ_N(0, 1, 0x20));
  RVZ_JSR(0xCA17, s.wait_call);
  RVZ_BLOCK(uint16_t(s.wait_call + 3), RVZ_N(0, 1, 0x80));
  goto store;
moving:
  RVZ_BLOCK(s.moving, RVZ_N(0, 1, 0xA2, 0x8E, 0x20));
  revoze_ldx<1>(cpu, 0x01);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0FC1));
  RVZ_JSR(0xC969, uint16_t(s.moving + 5));
  RVZ_BLOCK(s.move_call, RVZ_N(0, 1, 0x20));
  RVZ_JSR(0xCA66, s.move_call);
store:
  if constexpr (West) {
    RVZ_BLOCK(s.store, RVZ_N(0, 1, 0x8D, 0x18, 0x6D, 0x8D, 0x18, 0x65, 0x85, 0xAD, 0xF0));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0312));
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0422));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0422));
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE0));
  } else {
    RVZ_BLOCK(s.store, RVZ_N(0, 1, 0x8D, 0xAD, 0x38, 0xED, 0x8D, 0x18, 0x6D, 0x8D, 0xAD, 0xF0));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0312));
    revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0422));
    revoze_set_c(cpu, true);
    revoze_sbc<0>(cpu, revoze_ea_abs(cpu, 0x0312));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0422));
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x00E2));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x00E0));
  }
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0312));
  RVZ_BRANCH(cpu->z, done);
  // The wall goes on while East's offset is at or above the stopping word,
  // West's below it.
  RVZ_BLOCK(s.compare, RVZ_N(0, 1, 0xAE, 0xAD, 0xDD, West ? 0x90 : 0xB0));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x041E));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0422));
  revoze_cmp<0>(cpu, revoze_ea_abs_read(cpu, s.stop_table, cpu->X));
  RVZ_BRANCH(cpu->c != West, column);
  RVZ_BLOCK(s.advance_call, RVZ_N(0, 1, 0x20));
  RVZ_JSR(0xCA75, s.advance_call);
  RVZ_BLOCK(s.recompare, RVZ_N(0, 1, 0xAD, 0xDD, West ? 0x90 : 0xB0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0422));
  revoze_cmp<0>(cpu, revoze_ea_abs_read(cpu, s.stop_table, cpu->X));
  RVZ_BRANCH(cpu->c != West, column);
  RVZ_BLOCK(s.end, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x8D, 0xA6, 0x74, 0x9C, 0x9C) +
                       RVZ_N(0, 1, 0xC2, 0x9C, 0x9C, 0x9C, 0x9C));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x1B);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012D));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xAE, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02E4));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0FC1));
  revoze_rep(cpu, 0x20);
  // Four overlapping word writes: $011A-$011E all end at 0.
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x011A));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x011B));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x011C));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x011D));
column:
  // The layer-1 tilemap column the wall has just uncovered, uploaded by the
  // next NMI ($0017 = 5) to VRAM word address $0116.
  if constexpr (West) {
    RVZ_BLOCK(s.column, RVZ_N(0, 1, 0xA2, 0x8E, 0xAD, 0x29, 0x4A, 0x4A, 0x4A, 0x85, 0xAD, 0x18,
                              0x65, 0x8D, 0x29, 0xF0));
    revoze_ldx<1>(cpu, 0x05);
    revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0017));
    revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0422));
    revoze_and<0>(cpu, 0x01F8);
    revoze_lsr_a<0>(cpu);
    revoze_lsr_a<0>(cpu);
    revoze_lsr_a<0>(cpu);
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x042A));
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0116));
    revoze_and<0>(cpu, 0x1020);
    RVZ_BRANCH(cpu->z, done);
    RVZ_BLOCK(0xCA0E, RVZ_N(0, 1, 0x49, 0x8D));
    revoze_eor<0>(cpu, 0x0420);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0116));
  } else {
    RVZ_BLOCK(s.column, RVZ_N(0, 1, 0xA2, 0x8E, 0xA9, 0x38, 0xED, 0x29, 0x4A, 0x4A, 0x4A, 0x85, 0xAD,
                              0x38, 0xE5, 0x29, 0x8D));
    revoze_ldx<1>(cpu, 0x05);
    revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0017));
    revoze_lda<0>(cpu, 0x0000);
    revoze_set_c(cpu, true);
    revoze_sbc<0>(cpu, revoze_ea_abs(cpu, 0x0422));
    revoze_and<0>(cpu, 0x01F8);
    revoze_lsr_a<0>(cpu);
    revoze_lsr_a<0>(cpu);
    revoze_lsr_a<0>(cpu);
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x042A));
    revoze_set_c(cpu, true);
    revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_and<0>(cpu, 0x141F);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0116));
  }
done:
  RVZ_BLOCK(s.done, RVZ_N(0, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(uint16_t(s.done + 2));
}

}  // namespace

// $01:C8D4 RoomTag_MovingWall_East: the wall moves east, its offset counting
// down until it drops below the stopping word at DB:$9B1A + [$041E].
RVZ_SHARED_BODY(RoomTag_MovingWall_East) { return moving_wall_frame<false>(cpu, f); }
RVZ_SHARED_ROUTINE(RoomTag_MovingWall_East, 0x01C8D4, M0X1, M1X1)

// $01:C969 RoomTag_MovingWallShakeItUp: the frame's screen-shake words from the
// two-entry tables at $01:C961/$01:C965 (by bit 0 of the frame counter), both
// zeroed when the running tag's slot is empty.
RVZ_BODY(RoomTag_MovingWallShakeItUp) {
  RVZ_BLOCK(0xC969, RVZ_N(M, X, 0xA5, 0x29, 0x0A, 0xAA, 0xBF, 0x8D, 0xBF, 0x8D, 0xA6, 0xB4, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_and<M>(cpu, 0x0001);
  revoze_asl_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<M>(cpu, revoze_ea_long(0x01C961, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x011A));
  revoze_lda<M>(cpu, revoze_ea_long(0x01C965, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x011C));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0xAE, cpu->X));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xC984, RVZ_N(M, X, 0x9C, 0x9C));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x011A));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x011C));
done:
  RVZ_BLOCK(0xC98A, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xC98A);
}
RVZ_ROUTINE(RoomTag_MovingWallShakeItUp, 0x01C969, M0X0, M0X1)

// $01:C98B RoomTag_MovingWall_West: the mirror image, the offset counting up
// until it reaches the stopping word at DB:$9B2A + [$041E].
RVZ_SHARED_BODY(RoomTag_MovingWall_West) { return moving_wall_frame<true>(cpu, f); }
RVZ_SHARED_ROUTINE(RoomTag_MovingWall_West, 0x01C98B, M0X1, M1X1)

// $01:CA17 RoomTag_MovingWallTorchesCheck: starts the wall when the low byte of
// the room's switch state is set or four or more of the 16 torches burn:
// counts the start, marks the room's event bit, freezes player and sprites.
// Returns A = 0 with a 16-bit accumulator and 8-bit index registers.
RVZ_SHARED_BODY(RoomTag_MovingWallTorchesCheck) {
  RVZ_BLOCK(0xCA17, RVZ_N(0, 0, 0xC2, 0xAD, 0x29, 0xD0));
  revoze_rep(cpu, 0x10);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0642));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(!cpu->z, start);
  RVZ_BLOCK(0xCA21, RVZ_N(0, 0, 0xA2, 0x64));
  revoze_ldx<0>(cpu, 0x0000);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x00));
torch:
  RVZ_BLOCK(0xCA26, RVZ_N(0, 0, 0xBD, 0x10));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->X));
  RVZ_BRANCH(!cpu->n, next);
  RVZ_BLOCK(0xCA2B, RVZ_N(0, 0, 0xE6));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
next:
  RVZ_BLOCK(0xCA2D, RVZ_N(0, 0, 0xE8, 0xE8, 0xE0, 0xD0));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_cpx<0>(cpu, 0x0020);
  RVZ_BRANCH(!cpu->z, torch);
  RVZ_BLOCK(0xCA34, RVZ_N(0, 0, 0xA5, 0xC9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<0>(cpu, 0x0004);
  RVZ_BRANCH(!cpu->c, out);
start:
  RVZ_BLOCK(0xCA3B, RVZ_N(0, 0, 0xEE, 0x9C, 0xE2) +
                        RVZ_N(1, 0, 0xAD, 0x0A, 0xAA, 0xAD, 0x1D, 0x8D, 0xA9, 0x8D, 0xA9, 0x8D,
                              0x8D, 0xC2));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x041A));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0642));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x000E));
  revoze_asl_a<1>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX (16 bits: B and A)
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  revoze_ora<1>(cpu, revoze_ea_abs_read(cpu, 0x98C7, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012D));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02E4));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0FC1));
  revoze_rep(cpu, 0x20);
out:
  RVZ_BLOCK(0xCA60, RVZ_N(0, 0, 0xA9, 0xE2, 0x60));
  revoze_lda<0>(cpu, 0x0000);
  revoze_sep(cpu, 0x10);
  RVZ_RTS(0xCA65);
}
RVZ_SHARED_ROUTINE(RoomTag_MovingWallTorchesCheck, 0x01CA17, M0X0, M0X1)

// $01:CA66 MovingWall_MoveALittle: adds $2200 to the wall's fractional
// position $041C and returns the carry out as A (the frame's pixel step).
RVZ_SHARED_BODY(MovingWall_MoveALittle) {
  RVZ_BLOCK(0xCA66, RVZ_N(0, 1, 0xAD, 0x18, 0x69, 0x8D, 0xA9, 0x2A, 0x60));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x041C));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x2200);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x041C));
  revoze_lda<0>(cpu, 0x0000);
  revoze_rol_a<0>(cpu);
  RVZ_RTS(0xCA74);
}
RVZ_SHARED_ROUTINE(MovingWall_MoveALittle, 0x01CA66, M0X0, M0X1)

// $01:CA75 RoomTag_AdvanceGiganticWall: for tags below $20, turns layer 1 off
// on the main screen, clears the collision mode and returns the stop index
// eight bytes on; X = the stop index, Y = the tag number.
RVZ_BODY(RoomTag_AdvanceGiganticWall) {
  RVZ_BLOCK(0xCA75, RVZ_N(0, 1, 0xA6, 0xB4, 0xC0, 0xB0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0xAE, cpu->X));
  revoze_cpy<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->c, stop);
  RVZ_BLOCK(0xCA7D, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0x9C, 0xA9, 0x85, 0xC2));
  revoze_sep(cpu, 0x20);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  revoze_lda<1>(cpu, 0x16);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1C));
  revoze_rep(cpu, 0x20);
stop:
  RVZ_BLOCK(0xCA88, RVZ_N(0, 1, 0xAD, 0xC0, 0xB0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x041E));
  revoze_cpy<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->c, done);
  RVZ_BLOCK(0xCA8F, RVZ_N(0, 1, 0x69));
  revoze_adc<0>(cpu, 0x0008);  // the carry is clear here
done:
  RVZ_BLOCK(0xCA92, RVZ_N(0, 1, 0xAA, 0x60));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);  // TAX
  RVZ_RTS(0xCA93);
}
RVZ_ROUTINE(RoomTag_AdvanceGiganticWall, 0x01CA75, M0X1)

int Dung_TagRoutine_0x1B_M1X1(CpuState *cpu);

// $01:CA94 RoomTag_WaterOff: once the room's switch fires, drains the swamp
// pool: window registers for the water surface, the surface window rebuilt,
// dungeon submodule $0B, palette filter restarted, the event marked, and the
// drained water object drawn at the water's position and queued for upload
// (the list at $1100 ended with $FFFF, sent by the next NMI through $0018).
RVZ_SHARED_BODY(RoomTag_WaterOff) {
  RVZ_BLOCK(0xCA94, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0642));
  RVZ_BRANCH(cpu->z, idle);
  RVZ_BLOCK(0xCA99, RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0x64, 0xA9, 0x85, 0xA9, 0x85, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x96));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x97));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x98));
  revoze_lda<1>(cpu, 0x16);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1E));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1F));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0424));
  RVZ_JSL(0x00F649, 0xCAAC);
  RVZ_BLOCK(0xCAB0, RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x8F, 0x8F, 0xA9, 0x8F, 0xE6, 0x9C, 0xAD, 0x0F,
                          0x8D, 0x9C));
  revoze_lda<1>(cpu, 0x0B);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0011));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC007));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC009));
  revoze_lda<1>(cpu, 0x1F);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC00B));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x00AF));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  revoze_ora<1>(cpu, revoze_ea_long(0x0098C9));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0642));
  // The water object's tilemap offset from the low nine bits of the water's
  // X ($0680) and Y ($0682) coordinates, less 16 pixels each.
  RVZ_BLOCK(0xCAD7, RVZ_N(0, 0, 0xC2, 0xAD, 0x29, 0x38, 0xE9, 0x0A, 0x0A, 0x0A, 0x0A, 0x85, 0xAD,
                          0x29, 0x38, 0xE9, 0x4A, 0x4A, 0x05, 0x85, 0xAA, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0682));
  revoze_and<0>(cpu, 0x01FF);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0010);
  for (int i = 0; i < 4; ++i) revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0680));
  revoze_and<0>(cpu, 0x01FF);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0010);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  RVZ_JSR(0x95A0, 0xCAFA);
  RVZ_BLOCK(0xCAFD, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xF762, 0xCAFD);
  RVZ_BLOCK(0xCB00, RVZ_N(0, 0, 0xA6, 0xA9, 0x9D, 0xE2));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->X));
  revoze_sep(cpu, 0x30);
  RVZ_BLOCK(0xCB0A, RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x8D, 0xA9, 0x8D, 0x60));
  revoze_lda<1>(cpu, 0x1B);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x2E);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0018));
  RVZ_RTS(0xCB19);
idle:
  // The branch lands on the RTS ending the routine before this one.
  RVZ_BLOCK(0xCA93, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xCA93);
}
RVZ_SHARED_ROUTINE(RoomTag_WaterOff, 0x01CA94, M1X0, M1X1)

// $01:CB1A RoomTag_WaterOn: once the room's switch fires, floods the swamp:
// dungeon submodule $0C at step 0, the swamp-water counter at 1, the event
// marked and the room-tilemap upload restarted.
RVZ_SHARED_BODY(RoomTag_WaterOn) {
  RVZ_BLOCK(0xCB1A, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0642));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xCB1F, RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x8D, 0xA9, 0x8D, 0x64, 0xA9, 0x8D, 0x9C, 0xAD,
                          0x0F, 0x8D, 0x9C, 0x9C));
  revoze_lda<1>(cpu, 0x1B);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x2F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_lda<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0011));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0424));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x00AF));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  revoze_ora<1>(cpu, revoze_ea_long(0x0098C9));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0642));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x045C));
done:
  RVZ_BLOCK(0xCB48, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xCB48);
}
RVZ_SHARED_ROUTINE(RoomTag_WaterOn, 0x01CB1A, M1X0, M1X1)

// $01:CB49 RoomTag_WaterGate: once per room state, when the switch fires,
// opens the flood gate: dungeon submodule $0D at step 0, the event marked in
// the room and in the save image, window and colour math set, the gate's
// flooring drawn from the list at $04:F1CD, and the flood extent worked out
// from the gate's tilemap offset ($0472) and the room origin ($062C/$062E).
RVZ_SHARED_BODY(RoomTag_WaterGate) {
  RVZ_BLOCK(0xCB49, RVZ_N(1, 1, 0xAD, 0x2F, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  revoze_and<1>(cpu, revoze_ea_long(0x0098C9));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xCB52, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0642));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xCB57, RVZ_N(1, 1, 0xA9, 0x8D, 0x64, 0x9C, 0xAD, 0x0F, 0x8D, 0x9C, 0x9C, 0x9C, 0xA9,
                          0x85, 0x64, 0x64, 0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x85, 0xAF,
                          0x09, 0x8F, 0xAF, 0x09, 0x8F, 0xAF, 0x09, 0x8F));
  revoze_lda<1>(cpu, 0x0D);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0011));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x00AF));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  revoze_ora<1>(cpu, revoze_ea_long(0x0098C9));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0642));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0684));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x067A));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x96));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x97));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x98));
  revoze_lda<1>(cpu, 0x16);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1E));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1F));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x99));
  revoze_lda<1>(cpu, 0x62);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF2BB));
  revoze_ora<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF2BB));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF2FB));
  revoze_ora<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF2FB));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF051));
  revoze_ora<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF051));
  RVZ_BLOCK(0xCBAA, RVZ_N(0, 0, 0xC2, 0xA9, 0x85, 0xA9, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xB9));
  revoze_lda<0>(cpu, 0xF1CD);
  RVZ_JSR(0xCC95, 0xCBB4);
  RVZ_BLOCK(0xCBB7, RVZ_N(0, 0, 0xC2, 0xAD, 0x29, 0x0A, 0x0A, 0x8D, 0xA5, 0x0A, 0x0A, 0x0A, 0x0A,
                          0x18, 0x6D, 0x18, 0x6D, 0x18, 0x69, 0x8D, 0xAD, 0x29, 0x4A, 0x4A, 0x4A,
                          0x4A, 0x8D, 0x8D, 0x18, 0x6D, 0x8D, 0x9C, 0xE2));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0472));
  revoze_and<0>(cpu, 0x007E);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0680));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  for (int i = 0; i < 4; ++i) revoze_asl_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x062C));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0680));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0028);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0680));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0472));
  revoze_and<0>(cpu, 0x1F80);
  for (int i = 0; i < 4; ++i) revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0676));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0678));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x062E));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0682));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0686));
  revoze_sep(cpu, 0x30);
  RVZ_BLOCK(0xCBF5, RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x1B);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x2F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  // Runs on into the RTS at $01:CBFF.
  return revoze_tail_variant(cpu, f, Dung_TagRoutine_0x1B_M1X1);
done:
  // Both branches land on the RTS ending the routine before this one.
  RVZ_BLOCK(0xCB48, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xCB48);
}
RVZ_SHARED_ROUTINE(RoomTag_WaterGate, 0x01CB49, M1X0, M1X1)

// $01:CBFF Dung_TagRoutine_0x1B: a single RTS (also where the water gate's code
// runs on, so it returns to the water gate's caller).
RVZ_SHARED_BODY(Dung_TagRoutine_0x1B) {
  RVZ_BLOCK(0xCBFF, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xCBFF);
}
RVZ_SHARED_ROUTINE(Dung_TagRoutine_0x1B, 0x01CBFF, M0X0, M0X1, M1X0, M1X1)

namespace {

// The toggling hole tags: each loads its base overlay number (8-bit A) and
// jumps to Dung_TagRoutine_Func2; the last one ($01:CC1C) runs on into it.
template <int X>
int hole_toggle_entry(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint8_t base) {
  if (entry == 0xCC1C) {
    RVZ_BLOCK(entry, RVZ_N(1, X, 0xA9));
    revoze_lda<1>(cpu, base);
    RVZ_JMP(0xCC1E, entry);  // Func2 follows this routine's only instruction
  }
  RVZ_BLOCK(entry, RVZ_N(1, X, 0xA9, 0x80));
  revoze_lda<1>(cpu, base);
  RVZ_JMP(0xCC1E, uint16_t(entry + 2));
}

// $01:CC86: the shared exit of the one-shot hole tags.
int hole_one_shot_exit(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xCC86, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xCC88);
}

// $01:CC6E: the one-shot tail, entered with the overlay number in Y (16-bit
// index): selects the overlay, hands the dungeon module over to its
// overlay-change step with sound $1B and ends the running tag.
int hole_one_shot_tail(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xCC6E, RVZ_N(0, 0, 0x8C, 0xE2) +
                        RVZ_N(1, 1, 0x64, 0x64, 0x64, 0xA9, 0x8D, 0xA9, 0x85, 0xA6, 0x74));
  revoze_sty<0>(cpu, revoze_ea_abs(cpu, 0x04BA));
  revoze_sep(cpu, 0x30);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xBA));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xBB));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, 0x1B);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xAE, cpu->X));
  return hole_one_shot_exit(cpu, f);
}

// $01:CC67: fires the one-shot tail once bit 0 of the room's event flags is set
// (8-bit A, 16-bit index, overlay number in Y).
int hole_chest_flag_test(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xCC67, RVZ_N(1, 0, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  revoze_and<1>(cpu, 0x01);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    return hole_one_shot_exit(cpu, f);
  }
  return hole_one_shot_tail(cpu, f);
}

}  // namespace

// $01:CC00-$01:CC1C: the eight toggling hole tags, four bytes apart.
RVZ_BODY(RoomTag_Holes0) { return hole_toggle_entry<X>(cpu, f, 0xCC00, 0x01); }
RVZ_ROUTINE(RoomTag_Holes0, 0x01CC00, M1X0, M1X1)
RVZ_BODY(Dung_TagRoutine_0x23) { return hole_toggle_entry<X>(cpu, f, 0xCC04, 0x03); }
RVZ_ROUTINE(Dung_TagRoutine_0x23, 0x01CC04, M1X0, M1X1)
RVZ_BODY(Dung_TagRoutine_0x34) { return hole_toggle_entry<X>(cpu, f, 0xCC08, 0x06); }
RVZ_ROUTINE(Dung_TagRoutine_0x34, 0x01CC08, M1X0, M1X1)
RVZ_BODY(Dung_TagRoutine_0x35) { return hole_toggle_entry<X>(cpu, f, 0xCC0C, 0x08); }
RVZ_ROUTINE(Dung_TagRoutine_0x35, 0x01CC0C, M1X0, M1X1)
RVZ_BODY(Dung_TagRoutine_0x36) { return hole_toggle_entry<X>(cpu, f, 0xCC10, 0x0A); }
RVZ_ROUTINE(Dung_TagRoutine_0x36, 0x01CC10, M1X0, M1X1)
RVZ_BODY(Dung_TagRoutine_0x37) { return hole_toggle_entry<X>(cpu, f, 0xCC14, 0x0C); }
RVZ_ROUTINE(Dung_TagRoutine_0x37, 0x01CC14, M1X0, M1X1)
RVZ_BODY(Dung_TagRoutine_0x39) { return hole_toggle_entry<X>(cpu, f, 0xCC18, 0x0E); }
RVZ_ROUTINE(Dung_TagRoutine_0x39, 0x01CC18, M1X0, M1X1)
RVZ_BODY(Dung_TagRoutine_0x3A) { return hole_toggle_entry<X>(cpu, f, 0xCC1C, 0x10); }
RVZ_ROUTINE(Dung_TagRoutine_0x3A, 0x01CC1C, M1X0, M1X1)

// $01:CC1E Dung_TagRoutine_Func2: records the base overlay number (A) as the
// room's layout if none is set; while the player stands on a floor switch or
// star tile, switches the layout to base + tile kind when it differs, hands
// over to the overlay-change step with sound $1B and swaps the star tiles'
// graphics. The zero test of $04BA reads it with the entry index width.
RVZ_BODY(Dung_TagRoutine_Func2) {
  RVZ_BLOCK(0xCC1E, RVZ_N(M, X, 0x85, 0xAE, 0xD0));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x04BA));
  RVZ_BRANCH(!cpu->z, check);
  RVZ_BLOCK(0xCC25, RVZ_N(M, X, 0x8D));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x04BA));
check:
  RVZ_BLOCK(0xCC28, RVZ_N(M, X, 0xC2) + RVZ_N(0, 0, 0x20));
  revoze_rep(cpu, 0x30);
  RVZ_JSR(0xCDCC, 0xCC2A);
  RVZ_BLOCK(0xCC2D, RVZ_N(0, 0, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xCC2F, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x98, 0x18, 0x65, 0xCD, 0xF0));
  revoze_sep(cpu, 0x30);
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x04BA));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xCC3A, RVZ_N(1, 1, 0x8D, 0x64, 0x64, 0x64, 0xA9, 0x8D, 0xA9, 0x85, 0xAD, 0x49,
                          0x8D, 0x22));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x04BA));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xBA));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xBB));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, 0x1B);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x04BC));
  revoze_eor<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x04BC));
  RVZ_JSL(0x00FDA7, 0xCC54);
done:
  RVZ_BLOCK(0xCC58, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xCC5A);
}
RVZ_ROUTINE(Dung_TagRoutine_Func2, 0x01CC1E, M0X0, M0X1, M1X0, M1X1)

// $01:CC5B RoomTag_ChestHoles0: once a chest has set bit 0 of the room's event
// flags, selects overlay $00 and ends the tag (the one-shot tail at $01:CC6E).
RVZ_BODY(RoomTag_ChestHoles0) {
  RVZ_BLOCK(0xCC5B, RVZ_N(M, X, 0xC2) + RVZ_N(M, 0, 0xA0, 0x80));
  revoze_rep(cpu, 0x10);
  revoze_ldy<0>(cpu, 0x0000);
  return hole_chest_flag_test(cpu, f);
}
RVZ_ROUTINE(RoomTag_ChestHoles0, 0x01CC5B, M1X0, M1X1)

// $01:CC62 Dung_TagRoutine_0x3B: the same with overlay $12.
RVZ_BODY(Dung_TagRoutine_0x3B) {
  RVZ_BLOCK(0xCC62, RVZ_N(M, X, 0xC2) + RVZ_N(M, 0, 0xA0));
  revoze_rep(cpu, 0x10);
  revoze_ldy<0>(cpu, 0x0012);
  return hole_chest_flag_test(cpu, f);
}
RVZ_ROUTINE(Dung_TagRoutine_0x3B, 0x01CC62, M1X0, M1X1)

// $01:CC89 RoomTag_Holes2: once the player stands on a floor switch or star
// tile (of any kind), selects overlay $05 and ends the tag.
RVZ_BODY(RoomTag_Holes2) {
  RVZ_BLOCK(0xCC89, RVZ_N(M, X, 0xC2) + RVZ_N(0, 0, 0x20));
  revoze_rep(cpu, 0x30);
  RVZ_JSR(0xCDCC, 0xCC8B);
  RVZ_BLOCK(0xCC8E, RVZ_N(0, 0, 0x90));
  if (!cpu->c) {
    revoze_branch_taken(cpu);
    return hole_one_shot_exit(cpu, f);
  }
  RVZ_BLOCK(0xCC90, RVZ_N(0, 0, 0xA0, 0x80));
  revoze_ldy<0>(cpu, 0x0005);
  return hole_one_shot_tail(cpu, f);
}
RVZ_ROUTINE(RoomTag_Holes2, 0x01CC89, M0X0, M0X1, M1X0, M1X1)

// $01:CC95 RoomTag_OperateWaterFlooring: walks the floor records at the 24-bit
// address A (low word) / $B9 (bank) up to the word $FFFF; each record gives a
// tile column and row (bits 7-2 of its two bytes) and a size of 1-4 by 1-4
// blocks (bits 1-0), and each block is 4 x 4 tiles of the fixed words at
// $9B52 + $0110 (two tile rows, each drawn twice) into room_tilemap_buffer_b.
// Returns with 8-bit registers.
RVZ_BODY(RoomTag_OperateWaterFlooring) {
  RVZ_BLOCK(0xCC95, RVZ_N(0, 0, 0x85, 0x64));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xB7));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0xBA));
record:
  RVZ_BLOCK(0xCC99, RVZ_N(0, 0, 0x64, 0x64, 0xA4, 0xB7, 0xC9, 0xD0));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0xB4));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0xBA));
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xB7, cpu->Y));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(!cpu->z, draw);
  RVZ_BLOCK(0xCCA6, RVZ_N(0, 0, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xCCA8);
draw:
  RVZ_BLOCK(0xCCA9, RVZ_N(0, 0, 0x85, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sep(cpu, 0x20);
  RVZ_BLOCK(0xCCAD, RVZ_N(1, 0, 0x29, 0x1A, 0x85, 0xEB, 0x29, 0x1A, 0x85, 0xC8, 0xC8, 0xC8, 0x84,
                          0xA5, 0x29, 0x85, 0xA5, 0x4A, 0x4A, 0x4A, 0x85, 0x66, 0xC2));
  revoze_and<1>(cpu, 0x03);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_xba(cpu);  // the record's second byte
  revoze_and<1>(cpu, 0x03);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xB4));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0xBA));
  // $08-$09 = row x $80 + column x 2: the column bits shifted right once into
  // $08, the row's low bit rotated in above them.
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<1>(cpu, 0xFC);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_ror<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_rep(cpu, 0x20);
  RVZ_BLOCK(0xCCCE, RVZ_N(0, 0, 0xA6, 0xA0));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_ldy<0>(cpu, 0x0110);
row:
  RVZ_BLOCK(0xCCD3, RVZ_N(0, 0, 0xA5, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
block:
  RVZ_BLOCK(0xCCD7, RVZ_N(0, 0, 0xA9, 0x85));
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
pass:
  RVZ_BLOCK(0xCCDC, RVZ_N(0, 0, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9,
                          0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0x8A, 0x18, 0x69, 0xAA, 0xC6, 0xD0));
  for (uint16_t i = 0; i < 8; ++i) {
    const uint32_t dest = 0x7E4000u + (i < 4 ? 2u * i : 0x80u + 2u * (i - 4));
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * i), cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_long(dest, cpu->X));
  }
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0100);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x04));
  RVZ_BRANCH(!cpu->z, pass);
  // The next block: four tiles right, back up the four rows just drawn.
  RVZ_BLOCK(0xCD1E, RVZ_N(0, 0, 0x8A, 0x38, 0xE9, 0xAA, 0xC6, 0xD0));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x01F8);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_BRANCH(!cpu->z, block);
  RVZ_BLOCK(0xCD28, RVZ_N(0, 0, 0xA5, 0x18, 0x69, 0x85, 0xAA, 0xC6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0200);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0xB4));
  RVZ_BRANCH(!cpu->z, row);
  RVZ_BLOCK(0xCD35, RVZ_N(0, 0, 0x4C));
  goto record;
}
RVZ_ROUTINE(RoomTag_OperateWaterFlooring, 0x01CC95, M0X0)

namespace {

constexpr uint32_t kTileAttrs = 0x7F2000;     // tile attribute map, 64 tiles per row
constexpr uint32_t kTileAttrsRow1 = 0x7F2040;  // the same map one row lower

// The two tails of the switch tests: success stores the switch word (A) in $0C
// and the probe index (X, at the index width) in $04B6 and sets the carry;
// failure clears $04B6 and the carry.
template <int X>
int switch_found_tail(CpuState *cpu, RevozeFrame &f, uint16_t block) {
  RVZ_BLOCK(block, RVZ_N(0, X, 0x85, 0x8E, 0x38, 0x60));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_stx<X>(cpu, revoze_ea_abs(cpu, 0x04B6));
  revoze_set_c(cpu, true);
  RVZ_RTS(uint16_t(block + 6));
}
template <int X>
int switch_missing_tail(CpuState *cpu, RevozeFrame &f, uint16_t block) {
  RVZ_BLOCK(block, RVZ_N(0, X, 0x9C, 0x18, 0x60));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x04B6));
  revoze_set_c(cpu, false);
  RVZ_RTS(uint16_t(block + 4));
}

// LDA $02E4 : AND #$00FF : BNE ; LDA $4D : AND #$00FF : BNE: true when the
// player is held by a script or out of the normal state (both cells are bytes).
template <int X>
bool switch_player_busy_lock(CpuState *cpu) {
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x02E4));
  revoze_and<0>(cpu, 0x00FF);
  return !cpu->z;
}
template <int X>
bool switch_player_busy_aux(CpuState *cpu) {
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_and<0>(cpu, 0x00FF);
  return !cpu->z;
}

// TXA : CLC : ADC #$0040 : TAX (one row lower) and INC $00 : LDX $00 (one
// column right of the first probe).
template <int X>
void switch_probe_next_row(CpuState *cpu) {
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0040);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
}
template <int X>
void switch_probe_next_column(CpuState *cpu) {
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x00));
}

}  // namespace

// $01:CD39 RoomTag_MaybeCheckShutters: a 2 x 2 block of $23 or $24 tiles at
// one of four probes around the player's feet; carry set when found.
RVZ_BODY(RoomTag_MaybeCheckShutters) {
  RVZ_BLOCK(0xCD39, RVZ_N(0, X, 0xAD, 0x29, 0xD0));
  if (switch_player_busy_lock<X>(cpu)) {
    revoze_branch_taken(cpu);
    goto missing;
  }
  RVZ_BLOCK(0xCD41, RVZ_N(0, X, 0xA5, 0x29, 0xD0));
  if (switch_player_busy_aux<X>(cpu)) {
    revoze_branch_taken(cpu);
    goto missing;
  }
  RVZ_BLOCK(0xCD48, RVZ_N(0, X, 0x20));
  RVZ_JSR(0xCDA5, 0xCD48);
  // Probe 1: the tile pair at the index.
  RVZ_BLOCK(0xCD4B, RVZ_N(0, X, 0xBF, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_cmp<0>(cpu, 0x2323);
  RVZ_BRANCH(cpu->z, confirm);
  RVZ_BLOCK(0xCD54, RVZ_N(0, X, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x2424);
  RVZ_BRANCH(cpu->z, confirm);
  // Probe 2: one row lower.
  RVZ_BLOCK(0xCD59, RVZ_N(0, X, 0x8A, 0x18, 0x69, 0xAA, 0xBF, 0xC9, 0xF0));
  switch_probe_next_row<X>(cpu);
  revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_cmp<0>(cpu, 0x2323);
  RVZ_BRANCH(cpu->z, confirm);
  RVZ_BLOCK(0xCD68, RVZ_N(0, X, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x2424);
  RVZ_BRANCH(cpu->z, confirm);
  // Probe 3: one column right of probe 1.
  RVZ_BLOCK(0xCD6D, RVZ_N(0, X, 0xE6, 0xA6, 0xBF, 0xC9, 0xF0));
  switch_probe_next_column<X>(cpu);
  revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_cmp<0>(cpu, 0x2323);
  RVZ_BRANCH(cpu->z, confirm);
  RVZ_BLOCK(0xCD7A, RVZ_N(0, X, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x2424);
  RVZ_BRANCH(cpu->z, confirm);
  // Probe 4: one row below probe 3.
  RVZ_BLOCK(0xCD7F, RVZ_N(0, X, 0x8A, 0x18, 0x69, 0xAA, 0xBF, 0xC9, 0xF0));
  switch_probe_next_row<X>(cpu);
  revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_cmp<0>(cpu, 0x2323);
  RVZ_BRANCH(cpu->z, confirm);
  RVZ_BLOCK(0xCD8E, RVZ_N(0, X, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x2424);
  RVZ_BRANCH(!cpu->z, missing);
confirm:
  // The same pair one row lower must carry the same word.
  RVZ_BLOCK(0xCD93, RVZ_N(0, X, 0xDF, 0xD0));
  revoze_cmp<0>(cpu, revoze_ea_long(kTileAttrsRow1, cpu->X));
  RVZ_BRANCH(!cpu->z, missing);
  return switch_found_tail<X>(cpu, f, 0xCD99);
missing:
  return switch_missing_tail<X>(cpu, f, 0xCDA0);
}
RVZ_ROUTINE(RoomTag_MaybeCheckShutters, 0x01CD39, M0X0, M0X1)

// $01:CDA5 RoomTag_GetTilemapCoords: attribute-map index of the tile one pixel
// left of the player and 14 pixels below, on the player's layer, in A, X and
// $00.
RVZ_BODY(RoomTag_GetTilemapCoords) {
  RVZ_BLOCK(0xCDA5, RVZ_N(0, X, 0xA5, 0x38, 0xE9, 0x4A, 0x4A, 0x4A, 0x29, 0x85, 0xA5, 0x18,
                          0x69, 0x29, 0x0A, 0x0A, 0x0A, 0x05, 0xA6, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0001);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_and<0>(cpu, 0x003F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x000E);
  revoze_and<0>(cpu, 0x01F8);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_BRANCH(cpu->z, upper_layer);
  RVZ_BLOCK(0xCDC5, RVZ_N(0, X, 0x09));
  revoze_ora<0>(cpu, 0x1000);
upper_layer:
  RVZ_BLOCK(0xCDC8, RVZ_N(0, X, 0x85, 0xAA, 0x60));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  RVZ_RTS(0xCDCB);
}
RVZ_ROUTINE(RoomTag_GetTilemapCoords, 0x01CDA5, M0X0, M0X1)

// $01:CDCC RoomTag_CheckForPressedSwitch: a 2 x 2 block of $23, $3A or $3B
// tiles at one of four probes around the player's feet; carry set when found,
// Y = 1 for a $3B block. Its early exit uses the failure tail at $01:CDA0.
RVZ_BODY(RoomTag_CheckForPressedSwitch) {
  RVZ_BLOCK(0xCDCC, RVZ_N(0, X, 0xAD, 0x29, 0xD0));
  if (switch_player_busy_lock<X>(cpu)) {
    revoze_branch_taken(cpu);
    return switch_missing_tail<X>(cpu, f, 0xCDA0);
  }
  RVZ_BLOCK(0xCDD4, RVZ_N(0, X, 0xA5, 0x29, 0xD0));
  if (switch_player_busy_aux<X>(cpu)) {
    revoze_branch_taken(cpu);
    return switch_missing_tail<X>(cpu, f, 0xCDA0);
  }
  RVZ_BLOCK(0xCDDB, RVZ_N(0, X, 0x20));
  RVZ_JSR(0xCDA5, 0xCDDB);
  // Probes 1 to 3: Y = 0, raised to 1 before the $3B3B test.
  for (int probe = 0; probe < 3; probe++) {
    static constexpr uint16_t kProbe[3] = {0xCDDE, 0xCDF5, 0xCE12};
    const uint16_t at = kProbe[probe];
    if (probe == 0) {
      RVZ_BLOCK(at, RVZ_N(0, X, 0xA0, 0xBF, 0xC9, 0xF0));
    } else if (probe == 1) {
      RVZ_BLOCK(at, RVZ_N(0, X, 0x8A, 0x18, 0x69, 0xAA, 0xA0, 0xBF, 0xC9, 0xF0));
      switch_probe_next_row<X>(cpu);
    } else {
      RVZ_BLOCK(at, RVZ_N(0, X, 0xE6, 0xA6, 0xA0, 0xBF, 0xC9, 0xF0));
      switch_probe_next_column<X>(cpu);
    }
    const uint16_t next = uint16_t(at + (probe == 0 ? 12 : probe == 1 ? 18 : 16));
    revoze_ldy<X>(cpu, 0x0000);
    revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
    revoze_cmp<0>(cpu, 0x2323);
    RVZ_BRANCH(cpu->z, confirm);
    RVZ_BLOCK(next, RVZ_N(0, X, 0xC9, 0xF0));
    revoze_cmp<0>(cpu, 0x3A3A);
    RVZ_BRANCH(cpu->z, confirm);
    RVZ_BLOCK(uint16_t(next + 5), RVZ_N(0, X, 0xC8, 0xC9, 0xF0));
    revoze_iny<X>(cpu);
    revoze_cmp<0>(cpu, 0x3B3B);
    RVZ_BRANCH(cpu->z, confirm);
  }
  // Probe 4: one row below probe 3; Y is raised only on a $3B3B match.
  RVZ_BLOCK(0xCE2D, RVZ_N(0, X, 0x8A, 0x18, 0x69, 0xAA, 0xA0, 0xBF, 0xC9, 0xF0));
  switch_probe_next_row<X>(cpu);
  revoze_ldy<X>(cpu, 0x0000);
  revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_cmp<0>(cpu, 0x2323);
  RVZ_BRANCH(cpu->z, confirm);
  RVZ_BLOCK(0xCE3F, RVZ_N(0, X, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x3A3A);
  RVZ_BRANCH(cpu->z, confirm);
  RVZ_BLOCK(0xCE44, RVZ_N(0, X, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x3B3B);
  RVZ_BRANCH(!cpu->z, missing);
  RVZ_BLOCK(0xCE49, RVZ_N(0, X, 0xC8));
  revoze_iny<X>(cpu);
confirm:
  RVZ_BLOCK(0xCE4A, RVZ_N(0, X, 0xDF, 0xD0));
  revoze_cmp<0>(cpu, revoze_ea_long(kTileAttrsRow1, cpu->X));
  RVZ_BRANCH(!cpu->z, missing);
  return switch_found_tail<X>(cpu, f, 0xCE50);
missing:
  return switch_missing_tail<X>(cpu, f, 0xCE57);
}
RVZ_ROUTINE(RoomTag_CheckForPressedSwitch, 0x01CDCC, M0X0)

namespace {

constexpr uint32_t kRoomTileMap = 0x7E2000;  // room tile map, $80 bytes per row

// The sword step of Dungeon_ProcessTorchesAndDoors ($01:D052): while the sword
// is swung ($3A bit 7, $3C = 4), the first of four attribute tiles at the
// sword's point that is part of a breakable 2 x 2 object ($6C-$6F) or a door
// tile ($F0-$FF) decides: the object's attributes become $02 and a 4 x 4
// block of tile words (one of four patterns) covers it and the ring around
// it; a door of type $32 is marked open and redrawn. Either way the block is
// queued for the next NMI and sound $1E plays, panned by its position.
int torches_doors_sword_step(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xD052, RVZ_N(1, 1, 0xE2, 0xA5, 0x10));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_BRANCH(!cpu->n, idle);
  RVZ_BLOCK(0xD058, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, probe);
idle:
  RVZ_BLOCK(0xD05E, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xD05E);
probe:
  // The sword's point: the player's position plus the signed byte offsets
  // $44 (down) and $45 (right), as an attribute-map index on the first layer.
  RVZ_BLOCK(0xD05F, RVZ_N(0, 0, 0xC2, 0xA5, 0x29, 0x89, 0xF0));
  revoze_rep(cpu, 0x31);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x44));
  revoze_and<0>(cpu, 0x00FF);
  revoze_bit<0>(cpu, 0x0080);
  RVZ_BRANCH(cpu->z, down);
  RVZ_BLOCK(0xD06B, RVZ_N(0, 0, 0x09));
  revoze_ora<0>(cpu, 0xFF00);
down:
  RVZ_BLOCK(0xD06E, RVZ_N(0, 0, 0x65, 0x29, 0x0A, 0x0A, 0x0A, 0x85, 0xA5, 0x29, 0x89, 0xF0));
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x20));  // the carry is clear here
  revoze_and<0>(cpu, 0x01F8);
  for (int i = 0; i < 3; ++i) revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x45));
  revoze_and<0>(cpu, 0x00FF);
  revoze_bit<0>(cpu, 0x0080);
  RVZ_BRANCH(cpu->z, right);
  RVZ_BLOCK(0xD082, RVZ_N(0, 0, 0x09));
  revoze_ora<0>(cpu, 0xFF00);
right:
  // Probe (a): the tile at the point, Y = $41.
  RVZ_BLOCK(0xD085, RVZ_N(0, 0, 0x18, 0x65, 0x29, 0x4A, 0x4A, 0x4A, 0x05, 0xAA, 0xA0, 0xBF, 0x29,
                          0xC9, 0xF0));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_and<0>(cpu, 0x01F8);
  for (int i = 0; i < 3; ++i) revoze_lsr_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_ldy<0>(cpu, 0x0041);
  revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_and<0>(cpu, 0x00FC);
  revoze_cmp<0>(cpu, 0x006C);
  RVZ_BRANCH(cpu->z, hit);
  RVZ_BLOCK(0xD0A0, RVZ_N(0, 0, 0x29, 0xC9, 0xF0));
  revoze_and<0>(cpu, 0x00F0);
  revoze_cmp<0>(cpu, 0x00F0);
  RVZ_BRANCH(cpu->z, hit);
  // Probe (b): one tile right, Y = $40.
  RVZ_BLOCK(0xD0A8, RVZ_N(0, 0, 0xE8, 0xA0, 0xBF, 0x29, 0xC9, 0xF0));
  revoze_inx<0>(cpu);
  revoze_ldy<0>(cpu, 0x0040);
  revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_and<0>(cpu, 0x00FC);
  revoze_cmp<0>(cpu, 0x006C);
  RVZ_BRANCH(cpu->z, hit);
  RVZ_BLOCK(0xD0B8, RVZ_N(0, 0, 0x29, 0xC9, 0xF0));
  revoze_and<0>(cpu, 0x00F0);
  revoze_cmp<0>(cpu, 0x00F0);
  RVZ_BRANCH(cpu->z, hit);
  // Probe (c): one row below the point, Y = $01.
  RVZ_BLOCK(0xD0C0, RVZ_N(0, 0, 0x8A, 0x18, 0x69, 0xAA, 0xA0, 0xBF, 0x29, 0xC9, 0xF0));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x003F);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_ldy<0>(cpu, 0x0001);
  revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_and<0>(cpu, 0x00FC);
  revoze_cmp<0>(cpu, 0x006C);
  RVZ_BRANCH(cpu->z, hit);
  RVZ_BLOCK(0xD0D5, RVZ_N(0, 0, 0x29, 0xC9, 0xF0));
  revoze_and<0>(cpu, 0x00F0);
  revoze_cmp<0>(cpu, 0x00F0);
  RVZ_BRANCH(cpu->z, hit);
  // Probe (d): right of (c), Y = $00.
  RVZ_BLOCK(0xD0DD, RVZ_N(0, 0, 0xE8, 0xA0, 0xBF, 0x29, 0xC9, 0xF0));
  revoze_inx<0>(cpu);
  revoze_ldy<0>(cpu, 0x0000);
  revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_and<0>(cpu, 0x00FC);
  revoze_cmp<0>(cpu, 0x006C);
  RVZ_BRANCH(cpu->z, hit);
  RVZ_BLOCK(0xD0ED, RVZ_N(0, 0, 0x29, 0xC9, 0xF0));
  revoze_and<0>(cpu, 0x00F0);
  revoze_cmp<0>(cpu, 0x00F0);
  RVZ_BRANCH(cpu->z, hit);
miss:
  RVZ_BLOCK(0xD0F5, RVZ_N(1, 1, 0xE2, 0x6B));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xD0F7);
hit:
  RVZ_BLOCK(0xD0F8, RVZ_N(0, 0, 0x9C, 0xC9, 0xF0));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x000C));
  revoze_cmp<0>(cpu, 0x006C);
  RVZ_BRANCH(cpu->z, object);
  // A door tile: only a door of type $32 opens.
  RVZ_BLOCK(0xD100, RVZ_N(0, 0, 0xBF, 0x29, 0x0A, 0xA8, 0x8E, 0xB9, 0x29, 0xC9, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_and<0>(cpu, 0x000F);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x1980, cpu->Y));
  revoze_and<0>(cpu, 0x00FE);
  revoze_cmp<0>(cpu, 0x0032);
  RVZ_BRANCH(!cpu->z, miss);
  RVZ_BLOCK(0xD117, RVZ_N(1, 0, 0xA9, 0x8D) + RVZ_N(0, 0, 0xE2, 0xC2, 0xB9, 0x85, 0xBB, 0xAD, 0x1D,
                                                    0x8D, 0xAD, 0x1D, 0x8D, 0x9C, 0x20));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x1B);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19A0, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_index<0>(cpu, cpu->X, cpu->Y);  // TYX
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  revoze_ora<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0400));
  revoze_ora<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0400));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0692));
  RVZ_JSR(0xD365, 0xD13B);
  RVZ_BLOCK(0xD13E, RVZ_N(0, 0, 0xAC, 0x20));
  revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  RVZ_JSR(0xD51C, 0xD141);
  RVZ_BLOCK(0xD144, RVZ_N(0, 0, 0x4C));
  goto upload;
object:
  // Y tells where in the probe square the hit was: $4x top row, bit 0 left
  // column. Step to the object's top-left tile where the neighbours agree.
  RVZ_BLOCK(0xD147, RVZ_N(0, 0, 0x84, 0xC0, 0x90));
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_cpy<0>(cpu, 0x0040);
  RVZ_BRANCH(!cpu->c, left);
  RVZ_BLOCK(0xD14E, RVZ_N(0, 0, 0x98, 0x29, 0x85, 0x8A, 0x38, 0xE9, 0xAA, 0xBF, 0x29, 0xC9, 0xF0));
  revoze_set_a<0>(cpu, cpu->Y);  // TYA
  revoze_and<0>(cpu, 0x000F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0040);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_and<0>(cpu, 0x00FC);
  revoze_cmp<0>(cpu, 0x006C);
  RVZ_BRANCH(cpu->z, left);
  RVZ_BLOCK(0xD166, RVZ_N(0, 0, 0x8A, 0x18, 0x69, 0xAA));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0040);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
left:
  RVZ_BLOCK(0xD16C, RVZ_N(0, 0, 0xA5, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(cpu->z, corner);
  RVZ_BLOCK(0xD170, RVZ_N(0, 0, 0xCA, 0xBF, 0x29, 0xC9, 0xF0));
  revoze_dex<0>(cpu);
  revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_and<0>(cpu, 0x00FC);
  revoze_cmp<0>(cpu, 0x006C);
  RVZ_BRANCH(cpu->z, corner);
  RVZ_BLOCK(0xD17D, RVZ_N(0, 0, 0xE8));
  revoze_inx<0>(cpu);
corner:
  // The pattern starts one row above and one column left of the object; its
  // four attributes become $02 and the object's type picks the pattern.
  RVZ_BLOCK(0xD17E, RVZ_N(0, 0, 0x8A, 0x38, 0xE9, 0x0A, 0x85, 0xBF, 0x48, 0xA9, 0x9F, 0x9F, 0x68,
                          0x29, 0x0A, 0xAA, 0xBF, 0xA8, 0xA6, 0xA9, 0x85));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0041);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_pha<0>(cpu);
  revoze_lda<0>(cpu, 0x0202);
  revoze_sta<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(kTileAttrsRow1, cpu->X));
  revoze_pla<0>(cpu);
  revoze_and<0>(cpu, 0x0003);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<0>(cpu, revoze_ea_long(0x01CE64, cpu->X));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
column:
  RVZ_BLOCK(0xD1A8, RVZ_N(0, 0, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0x98, 0x18, 0x69,
                          0xA8, 0xE8, 0xE8, 0xC6, 0xD0));
  for (uint16_t row = 0; row < 4; ++row) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * row), cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_long(kRoomTileMap + 0x80 * row, cpu->X));
  }
  revoze_set_a<0>(cpu, cpu->Y);  // TYA
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, column);
upload:
  RVZ_BLOCK(0xD1D0, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xF764, 0xD1D0);
  // The pan from the block position as the upload left it in $08.
  RVZ_BLOCK(0xD1D3, RVZ_N(1, 1, 0xE2, 0xA5, 0x29, 0x0A, 0x22));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_and<1>(cpu, 0x7F);
  revoze_asl_a<1>(cpu);
  RVZ_JSL(0x0DBBD0, 0xD1DA);
  RVZ_BLOCK(0xD1DE,
            RVZ_N(1, 1, 0x09, 0x8D, 0xC2, 0xE2, 0xA9, 0x85, 0x6B) + RVZ_N(0, 0, 0xA4, 0xA9, 0x99));
  revoze_ora<1>(cpu, 0x1E);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_rep(cpu, 0x30);
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x18));
  RVZ_RTL(0xD1F3);
}

// The eye-watch step ($01:CFEA): while the player stands at X $0C00-$0CFF,
// the room's eye-watch door ($0436 direction x 2, $0437 slot x 2) is open
// exactly when the player faces the way the table at $01:CE5C gives for it
// (and not the door's own direction). A change redraws the door, queues its
// tiles, reloads its attributes, plays sound $15 and ends the call.
int torches_doors_eye_step(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xCFEA, RVZ_N(1, 1, 0xE2, 0xAD, 0x30));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0436));
  if (cpu->n) {
    revoze_branch_taken(cpu);
    return torches_doors_sword_step(cpu, f);
  }
  RVZ_BLOCK(0xCFF1, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    return torches_doors_sword_step(cpu, f);
  }
  RVZ_BLOCK(0xCFF5, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_cmp<1>(cpu, 0x0C);
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    return torches_doors_sword_step(cpu, f);
  }
  RVZ_BLOCK(0xCFFB, RVZ_N(1, 1, 0xAC, 0xAE, 0xE4, 0xF0));
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, 0x0437));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0436));
  revoze_cpx<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  RVZ_BRANCH(cpu->z, shut);
  RVZ_BLOCK(0xD005, RVZ_N(1, 1, 0xA5, 0xDF, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_cmp<1>(cpu, revoze_ea_long(0x01CE5C, cpu->X));
  RVZ_BRANCH(!cpu->z, shut);
  RVZ_BLOCK(0xD00D, RVZ_N(0, 1, 0xC2, 0xAD, 0x19, 0x80));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  revoze_ora<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->Y));
  goto apply;
shut:
  RVZ_BLOCK(0xD017, RVZ_N(0, 1, 0xC2, 0xAD, 0x39));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  revoze_and<0>(cpu, revoze_ea_abs_read(cpu, 0x98E0, cpu->Y));
apply:
  RVZ_BLOCK(0xD01F, RVZ_N(0, 1, 0xCD, 0xF0));
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  if (cpu->z) {
    revoze_branch_taken(cpu);
    return torches_doors_sword_step(cpu, f);
  }
  RVZ_BLOCK(0xD024, RVZ_N(0, 0, 0x8D, 0x64, 0xC2, 0xAD, 0x29, 0xA8, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_rep(cpu, 0x10);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0437));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);  // TAY
  RVZ_JSR(0xD33A, 0xD032);
  RVZ_BLOCK(0xD035, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xF764, 0xD035);
  RVZ_BLOCK(0xD038, RVZ_N(0, 0, 0xAC, 0x20));
  revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  RVZ_JSR(0xD51C, 0xD03B);
  RVZ_BLOCK(0xD03E,
            RVZ_N(0, 0, 0xA4, 0xA9, 0x99, 0xE2) + RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x8D, 0x6B));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x18));
  revoze_lda<1>(cpu, 0x15);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  RVZ_RTL(0xD051);
}

// The door step ($01:CE98): the door tile in front of the player (two probes
// by facing, from the tables at $99EA/$99F2/$99FA) acts when its door faces
// the player: a key door takes a key and a door of type $1E needs the
// dungeon's bit in $7E:F366 (else message $007A once), both starting the
// unlock submodule; a dash door breaks under a dash (debris, submodule 9,
// bounce). Those end the call; everything else goes on to the eye-watch step.
int torches_doors_door_step(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xCE98, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E4));
  RVZ_BRANCH(cpu->z, look);
  RVZ_BLOCK(0xCE9D, RVZ_N(1, 1, 0x4C));
  return torches_doors_eye_step(cpu, f);
look:
  RVZ_BLOCK(0xCEA0, RVZ_N(0, 1, 0xC2, 0xA5, 0x29, 0x85, 0xA8, 0xA5, 0x79, 0x29, 0x0A, 0x0A, 0x0A,
                          0x85, 0x18, 0xA5, 0x79, 0x29, 0x4A, 0x4A, 0x4A, 0x05, 0xA6, 0xF0));
  revoze_rep(cpu, 0x21);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x99EA, cpu->Y));
  revoze_and<0>(cpu, 0x01F8);
  for (int i = 0; i < 3; ++i) revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x99F2, cpu->Y));
  revoze_and<0>(cpu, 0x01F8);
  for (int i = 0; i < 3; ++i) revoze_lsr_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_BRANCH(cpu->z, layer);
  RVZ_BLOCK(0xCEC9, RVZ_N(0, 1, 0x09));
  revoze_ora<0>(cpu, 0x1000);
layer:
  RVZ_BLOCK(0xCECC, RVZ_N(0, 0, 0xC2, 0xAA, 0xBF, 0x29, 0xC9, 0xF0));
  revoze_rep(cpu, 0x10);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_and<0>(cpu, 0x00F0);
  revoze_cmp<0>(cpu, 0x00F0);
  RVZ_BRANCH(cpu->z, found);
  RVZ_BLOCK(0xCEDB, RVZ_N(0, 0, 0x8A, 0x18, 0x79, 0xAA, 0xBF, 0x29, 0xC9, 0xF0));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x99FA, cpu->Y));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_and<0>(cpu, 0x00F0);
  revoze_cmp<0>(cpu, 0x00F0);
  RVZ_BRANCH(cpu->z, found);
  RVZ_BLOCK(0xCEED, RVZ_N(0, 0, 0x4C));
  goto none;
found:
  RVZ_BLOCK(0xCEF0, RVZ_N(0, 0, 0xBF, 0x29, 0x0A, 0x8D, 0xA8, 0xB9, 0x29, 0x0A, 0xC5, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_and<0>(cpu, 0x000F);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0694));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19C0, cpu->Y));
  revoze_and<0>(cpu, 0x0003);
  revoze_asl_a<0>(cpu);
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_BRANCH(cpu->z, facing);
  RVZ_BLOCK(0xCF07, RVZ_N(0, 0, 0x4C));
  goto none;
facing:
  // The door's type: $28 dash door, $1E dungeon-bit door, $1C-$26 key
  // doors; below $1C and from $2A up nothing happens here.
  RVZ_BLOCK(0xCF0A, RVZ_N(0, 0, 0xB9, 0x29, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x1980, cpu->Y));
  revoze_and<0>(cpu, 0x00FE);
  revoze_cmp<0>(cpu, 0x0028);
  RVZ_BRANCH(cpu->z, dash);
  RVZ_BLOCK(0xCF15, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x001E);
  RVZ_BRANCH(cpu->z, dungeon_bit);
  RVZ_BLOCK(0xCF1A, RVZ_N(0, 0, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x001C);
  RVZ_BRANCH(!cpu->c, pass);
  RVZ_BLOCK(0xCF1F, RVZ_N(0, 0, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x002A);
  RVZ_BRANCH(!cpu->c, key);
pass:
  RVZ_BLOCK(0xCF24, RVZ_N(0, 0, 0x4C));
  return torches_doors_eye_step(cpu, f);
key:
  RVZ_BLOCK(0xCF27, RVZ_N(1, 0, 0xE2, 0xAF) + RVZ_N(0, 0, 0xC2, 0xF0));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF36F));
  revoze_rep(cpu, 0x20);
  RVZ_BRANCH(cpu->z, pass);
  RVZ_BLOCK(0xCF31, RVZ_N(0, 0, 0xAF, 0x3A, 0x8F, 0x80));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF36F));
  revoze_dec_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EF36F));
  goto unlock;
dungeon_bit:
  RVZ_BLOCK(0xCF3C, RVZ_N(0, 0, 0x9C, 0x8E, 0xAC, 0xAF, 0x39, 0xD0));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x040C));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF366));
  revoze_and<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->Y));
  RVZ_BRANCH(!cpu->z, unlock);
  // Message $007A once per approach: $04B8 holds it back until no facing
  // door is found in front.
  RVZ_BLOCK(0xCF4E, RVZ_N(0, 0, 0xAD, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x04B8));
  RVZ_BRANCH(!cpu->z, pass);
  RVZ_BLOCK(0xCF53, RVZ_N(0, 0, 0xEE, 0xA9, 0x8D, 0xE2, 0x22));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x04B8));
  revoze_lda<0>(cpu, 0x007A);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1CF0));
  revoze_sep(cpu, 0x30);
  RVZ_JSL(0x0FFDAA, 0xCF5E);
  RVZ_BLOCK(0xCF62, RVZ_N(0, 0, 0xC2, 0x4C));
  revoze_rep(cpu, 0x30);
  return torches_doors_eye_step(cpu, f);
unlock:
  RVZ_BLOCK(0xCF67, RVZ_N(0, 0, 0x9C, 0x8E, 0xE2) + RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85, 0xAE, 0xBD,
                                                          0x29, 0xAA, 0xBF, 0x05, 0x8D, 0x6B));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, 0x14);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0694));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x19C0, cpu->X));
  revoze_and<1>(cpu, 0x03);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<1>(cpu, revoze_ea_long(0x01CE6C, cpu->X));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  RVZ_RTL(0xCF89);
dash:
  RVZ_BLOCK(0xCF8A, RVZ_N(0, 0, 0xAD, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0372));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, pass);
  RVZ_BLOCK(0xCF92, RVZ_N(0, 0, 0xAD, 0xC9, 0xB0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x02F1));
  revoze_cmp<0>(cpu, 0x003F);
  RVZ_BRANCH(cpu->c, pass);
  RVZ_BLOCK(0xCF9A, RVZ_N(0, 0, 0x8E, 0xE2) + RVZ_N(1, 1, 0x98, 0x85, 0x22));
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_sep(cpu, 0x30);
  revoze_set_a<1>(cpu, cpu->Y);  // TYA
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_JSL(0x099C38, 0xCFA2);
  RVZ_BLOCK(0xCFA6, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, bounce);
  // Debris in slot X at the door's place: direction, then the door's column
  // and row in pixels from the room's origin.
  RVZ_BLOCK(0xCFA8, RVZ_N(1, 1, 0xA4, 0xB9, 0x29, 0x9D, 0x8A, 0x0A, 0xAA, 0xC2) +
                        RVZ_N(0, 1, 0xB9, 0x29, 0x0A, 0x0A, 0x18, 0x6D, 0x9D, 0xB9, 0x29, 0x4A,
                              0x4A, 0x4A, 0x4A, 0x18, 0x6D, 0x9D));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x19C0, cpu->Y));
  revoze_and<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03BE, cpu->X));
  revoze_set_a<1>(cpu, cpu->X);  // TXA
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);  // TAX
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19A0, cpu->Y));
  revoze_and<0>(cpu, 0x007E);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x062C));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x03B6, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19A0, cpu->Y));
  revoze_and<0>(cpu, 0x1F80);
  for (int i = 0; i < 4; ++i) revoze_lsr_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x062E));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x03BA, cpu->X));
bounce:
  RVZ_BLOCK(0xCFD7, RVZ_N(1, 1, 0xE2, 0xA9, 0x8D, 0xA9, 0x85, 0x22));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x1B);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_JSL(0x079291, 0xCFE2);
  RVZ_BLOCK(0xCFE6, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xCFE6);
none:
  // No door, or one that does not face the player: the message may show
  // again next time.
  RVZ_BLOCK(0xCFE7, RVZ_N(0, 0, 0x9C));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x04B8));
  return torches_doors_eye_step(cpu, f);
}

}  // namespace

// $01:CE70 Dungeon_ProcessTorchesAndDoors: every fourth frame, unless the game
// is held ($0112), burns the lit torches' timers ($04F0-$04FF) down and puts
// out each torch whose timer runs out; then the door, eye-watch and sword
// steps, in that order, each of which may end the call.
RVZ_BODY(Dungeon_ProcessTorchesAndDoors) {
  RVZ_BLOCK(0xCE70, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_and<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, doors);
  RVZ_BLOCK(0xCE76, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0112));
  RVZ_BRANCH(!cpu->z, doors);
  RVZ_BLOCK(0xCE7B, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x00);
torch:
  RVZ_BLOCK(0xCE7D, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x04F0, cpu->X));
  RVZ_BRANCH(cpu->z, next);
  RVZ_BLOCK(0xCE82, RVZ_N(1, 1, 0xDE, 0xD0));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x04F0, cpu->X));
  RVZ_BRANCH(!cpu->z, next);
  RVZ_BLOCK(0xCE87, RVZ_N(1, 1, 0xDA, 0x8A, 0x09, 0x8D, 0x22));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_set_a<1>(cpu, cpu->X);  // TXA
  revoze_ora<1>(cpu, 0xC0);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0333));
  RVZ_JSL(0x01F4A6, 0xCE8E);
  RVZ_BLOCK(0xCE92, RVZ_N(1, 1, 0xFA));
  revoze_pull_index<1>(cpu, cpu->X);
next:
  RVZ_BLOCK(0xCE93, RVZ_N(1, 1, 0xE8, 0xE0, 0xD0));
  revoze_inx<1>(cpu);
  revoze_cpx<1>(cpu, 0x10);
  RVZ_BRANCH(!cpu->z, torch);
doors:
  return torches_doors_door_step(cpu, f);
}
RVZ_ROUTINE(Dungeon_ProcessTorchesAndDoors, 0x01CE70, M1X1)
