// Translated game routines with entries in $02:B800-$02:BFFF: the dungeon
// quadrant bookkeeping (visited quadrants, room save words), the quadrant moves
// and camera stops, the follow thresholds of room-edge changes, the dungeon
// camera follow and the mirror of the camera into the second background; the
// overworld camera follow and its single-pixel camera step; the dungeon
// room-to-room scroll steps.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

int SaveQuadrantsToSram_M0X0(CpuState *cpu);
int SaveQuadrantsToSram_M0X1(CpuState *cpu);
int SaveQuadrantsToSram_M1X0(CpuState *cpu);
int SaveQuadrantsToSram_M1X1(CpuState *cpu);
int SetAndSaveVisitedQuadrantFlags_M1X1(CpuState *cpu);
int MirrorBg1Bg2Offs_M0X1(CpuState *cpu);

// ---------------------------------------------------------------------------
// Quadrant moves: toggle the half of the room on one axis, revozeute the
// layout-and-quadrant index, move that axis's stops of layout value 0 by a
// quadrant ($B968 / $B99A with X = 0 vertical, 8 horizontal), then mark the
// quadrant visited. `bra` is false for the move that runs straight on.
namespace {
int quadrant_move(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint8_t half, uint8_t toggle,
                  uint8_t axis, uint16_t stop_step, bool bra) {
  RVZ_BLOCK(entry, RVZ_N(1, 1, 0xA5, 0x49, 0x85, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, half));
  revoze_eor<1>(cpu, toggle);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, half));
  RVZ_JSR(0xBA27, uint16_t(entry + 6));
  RVZ_BLOCK(uint16_t(entry + 9), RVZ_N(1, 1, 0xA2, 0x20));
  revoze_ldx<1>(cpu, axis);
  RVZ_JSR(stop_step, uint16_t(entry + 11));
  if (bra) RVZ_BLOCK(uint16_t(entry + 14), RVZ_N(1, 1, 0x80));
  return revoze_tail_variant(cpu, f, SetAndSaveVisitedQuadrantFlags_M1X1);
}

// Steps shared by $B8CB and $B929 (LDA $A7 .. STA $0408): the quadrant index
// ($A7 << 2 | $A6 << 1 | $AA | $A9, at the live widths; TAX takes the whole
// accumulator with 16-bit X) selects the visit mask at $02:B5CC, which is
// ORed into $0408.
template <int M, int X>
void mark_quadrant_visited(CpuState *cpu) {
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xA7));
  revoze_asl_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xA6));
  revoze_asl_a<M>(cpu);
  revoze_ora<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ora<M>(cpu, revoze_ea_dp(cpu, 0xAA));
  revoze_ora<M>(cpu, revoze_ea_dp(cpu, 0xA9));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_long(0x02B5CC, cpu->X));
  revoze_ora<M>(cpu, revoze_ea_abs(cpu, 0x0408));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0408));
}
#define RVZ_MARK_QUADRANT_OPS \
  0xA5, 0x0A, 0x0A, 0x85, 0xA5, 0x0A, 0x05, 0x05, 0x05, 0xAA, 0xBF, 0x0D, 0x8D

template <int M, int X>
constexpr RevozeFunc save_quadrants_variant() {
  if constexpr (M)
    return X ? SaveQuadrantsToSram_M1X1 : SaveQuadrantsToSram_M1X0;
  else
    return X ? SaveQuadrantsToSram_M0X1 : SaveQuadrantsToSram_M0X0;
}

// The camera stop steps: the two words at $0600 + first + X and $0604 +
// first + X move by delta (16-bit, wrapping).
int camera_stop_step(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t first, bool add,
                     uint16_t delta) {
  RVZ_BLOCK(entry, RVZ_N(0, 1, 0xC2, 0xBD, 0x18, 0x69, 0x9D, 0xBD, 0x18, 0x69, 0x9D, 0xE2, 0x60));
  revoze_rep(cpu, 0x20);
  for (uint16_t word : {first, uint16_t(first + 4)}) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, word, cpu->X));
    revoze_set_c(cpu, !add);
    if (add)
      revoze_adc<0>(cpu, delta);
    else
      revoze_sbc<0>(cpu, delta);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, word, cpu->X));
  }
  revoze_sep(cpu, 0x20);
  RVZ_RTS(uint16_t(entry + 0x18));
}

// One axis of $B9DC: table index 4, or 0 when the direction bit is held, plus 2
// when the quadrant byte is non-zero; the trigger pair becomes (entry, entry
// + 2).
int load_follow_thresholds(CpuState *cpu, RevozeFrame &f, uint16_t block, uint16_t bit,
                           uint8_t quadrant, uint16_t table, uint16_t trigger) {
  RVZ_BLOCK(block, RVZ_N(0, 1, 0xC2, 0xA2, 0xA5, 0x29, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_ldx<1>(cpu, 0x04);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<0>(cpu, bit);
  RVZ_BRANCH(cpu->z, held);
  RVZ_BLOCK(uint16_t(block + 11), RVZ_N(0, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x00);
held:
  RVZ_BLOCK(uint16_t(block + 13), RVZ_N(0, 1, 0xA4, 0xF0));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, quadrant));
  RVZ_BRANCH(cpu->z, first_half);
  RVZ_BLOCK(uint16_t(block + 17), RVZ_N(0, 1, 0xE8, 0xE8));
  revoze_inx<1>(cpu);
  revoze_inx<1>(cpu);
first_half:
  RVZ_BLOCK(uint16_t(block + 19), RVZ_N(0, 1, 0xBD, 0x8D, 0x1A, 0x1A, 0x8D, 0xE2, 0x60));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, table, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, trigger));
  revoze_inc_a<0>(cpu);
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(trigger + 2)));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(uint16_t(block + 32));
}

// One axis of the dungeon camera follow (16-bit A, 8-bit X and Y), from the
// sign test of the frame's movement byte: the count of one-pixel steps into
// Y, the step (+1, or -1 for a byte of $80 or more) in $00; each step moves
// the camera while the reference in $0E is on or past the trigger line of the
// direction and the camera is not on the quadrant's limit word, and then
// (outside room $FFFF) the second layer by half a pixel and the trigger pair
// with the camera. Returns kCameraPassDone, or the result the body returns.
struct CameraAxis {
  uint16_t sign;      // address of the block with the sign test
  uint8_t delta;      // movement byte
  uint8_t quadrant;   // byte offset of the limit pair
  uint16_t trigger;   // upper/left line; the lower/right one is 2 on
  uint8_t camera;     // camera word
  uint16_t limit;     // limit words (+4: the high side)
  uint16_t fraction;  // the second layer's fraction word
  uint8_t layer;      // the second layer's scroll word
};
constexpr int kCameraPassDone = -0x7FFFFFFF;

int camera_axis_pass(CpuState *cpu, const CameraAxis &a) {
  const uint16_t b = a.sign;
  RVZ_BLOCK(b, RVZ_N(0, 1, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->c, count);
  RVZ_BLOCK(uint16_t(b + 0x05), RVZ_N(0, 1, 0x49, 0x1A, 0xC6, 0xC6));
  revoze_eor<0>(cpu, 0x00FF);
  revoze_inc_a<0>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x00));
count:
  RVZ_BLOCK(uint16_t(b + 0x0D), RVZ_N(0, 1, 0xA8));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
step:
  RVZ_BLOCK(uint16_t(b + 0x0E), RVZ_N(0, 1, 0xA6, 0xA5, 0x29, 0xC9, 0x90));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, a.quadrant));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, a.delta));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->c, forward);
  RVZ_BLOCK(uint16_t(b + 0x1A), RVZ_N(0, 1, 0xAD, 0xC5, 0x90));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, a.trigger));
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->c, next);
  RVZ_BLOCK(uint16_t(b + 0x21), RVZ_N(0, 1, 0x80));
  goto limit;
forward:
  RVZ_BLOCK(uint16_t(b + 0x23), RVZ_N(0, 1, 0xA5, 0xCD, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, uint16_t(a.trigger + 2)));
  RVZ_BRANCH(!cpu->c, next);
  RVZ_BLOCK(uint16_t(b + 0x2A), RVZ_N(0, 1, 0xE8, 0xE8, 0xE8, 0xE8));
  for (int i = 0; i < 4; ++i) revoze_inx<1>(cpu);
limit:
  RVZ_BLOCK(uint16_t(b + 0x2E), RVZ_N(0, 1, 0xA5, 0xDD, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, a.camera));
  revoze_cmp<0>(cpu, revoze_ea_abs_read(cpu, a.limit, cpu->X));
  RVZ_BRANCH(cpu->z, next);
  RVZ_BLOCK(uint16_t(b + 0x35), RVZ_N(0, 1, 0x18, 0x65, 0x85, 0xA5, 0xC9, 0xF0));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, a.camera));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(cpu->z, next);
  RVZ_BLOCK(uint16_t(b + 0x41), RVZ_N(0, 1, 0x64, 0xA5, 0x4A, 0x66, 0xC9, 0x90));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lsr_a<0>(cpu);
  revoze_ror<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_cmp<0>(cpu, 0x7000);
  RVZ_BRANCH(!cpu->c, half);
  RVZ_BLOCK(uint16_t(b + 0x4D), RVZ_N(0, 1, 0x09));
  revoze_ora<0>(cpu, 0xF000);
half:
  RVZ_BLOCK(uint16_t(b + 0x50), RVZ_N(0, 1, 0x85, 0xAD, 0x18, 0x65, 0x8D, 0xA5, 0x65, 0x85, 0xAD,
                                      0x18, 0x65, 0x8D, 0x18, 0x69, 0x8D));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, a.fraction));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, a.fraction));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, a.layer));
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, a.layer));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, a.trigger));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, a.trigger));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(a.trigger + 2)));
next:
  RVZ_BLOCK(uint16_t(b + 0x71), RVZ_N(0, 1, 0x88, 0xD0));
  revoze_dey<1>(cpu);
  RVZ_BRANCH(!cpu->z, step);
  return kCameraPassDone;
}
constexpr CameraAxis kCameraVertical = {0xBA5F, 0x30, 0xA7, 0x0618, 0xE8, 0x0600, 0x0622, 0xE6};
constexpr CameraAxis kCameraHorizontal = {0xBAEA, 0x31, 0xA6, 0x061C, 0xE2, 0x0608, 0x0620, 0xE0};
}  // namespace

// $02:B81C bank_02_B81C: the player leaves the quadrant through its northern
// edge. The vertical half flips, the quadrant index, the vertical stops, the
// room's save word, the camera target and the direction (1) follow, and the
// submodule advances (a scroll inside the room). From the upper half it is a
// change of room as well: the stops move again and the submodule advances once
// more, unless the tile left through ($8E) leaves the dungeon or the room is
// room 0 (module $19); a room entered by spiral stairs is re-based first, the
// room number drops by $10 and the requested layer and dungeon-number toggles
// apply. Last, the horizontal layout value: 2 unless the room's layout table
// ($02:B5AC by quadrant index) has the bit of the horizontal half, or always 2
// after an exploded wall.
RVZ_BODY(bank_02_B81C) {
  RVZ_BLOCK(0xB81C, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA5, 0x49, 0x85, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xAA));
  revoze_eor<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xAA));
  RVZ_JSR(0xBA27, 0xB825);
  RVZ_BLOCK(0xB828, RVZ_N(1, 1, 0xA2, 0x20));
  revoze_ldx<1>(cpu, 0x00);
  RVZ_JSR(0xB99A, 0xB82A);
  RVZ_BLOCK(0xB82D, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB947, 0xB82D);
  RVZ_BLOCK(0xB830, RVZ_N(1, 1, 0xA5, 0x49, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xAA));
  revoze_eor<1>(cpu, 0x02);
  RVZ_JSR(0xBDE2, 0xB834);
  RVZ_BLOCK(0xB837, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x01);
  RVZ_JSR(0xB9DC, 0xB839);
  RVZ_BLOCK(0xB83C, RVZ_N(1, 1, 0xE6, 0xA5, 0xF0));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xAA));
  RVZ_BRANCH(cpu->z, layout);
  RVZ_BLOCK(0xB842, RVZ_N(1, 1, 0xA2, 0x20));
  revoze_ldx<1>(cpu, 0x00);
  RVZ_JSR(0xB9B3, 0xB844);
  RVZ_BLOCK(0xB847, RVZ_N(1, 1, 0xA5, 0x85, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA2));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0114));
  revoze_cmp<1>(cpu, 0x8E);
  RVZ_BRANCH(!cpu->z, not_exit);
  RVZ_BLOCK(0xB852, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0xB7AE, 0xB852);  // with the data bank still pushed
not_exit:
  RVZ_BLOCK(0xB855, RVZ_N(1, 1, 0xA5, 0x05, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0xA1));
  RVZ_BRANCH(!cpu->z, not_room_0);
  RVZ_BLOCK(0xB85B, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x02A1C7, 0xB85B);
  RVZ_BLOCK(0xB85F, RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0x64, 0xAB, 0x6B));
  revoze_lda<1>(cpu, 0x19);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_plb(cpu);
  RVZ_RTL(0xB868);
not_room_0:
  RVZ_BLOCK(0xB869, RVZ_N(1, 1, 0xAD, 0xC5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x048E));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  RVZ_BRANCH(cpu->z, same_room);
  RVZ_BLOCK(0xB870, RVZ_N(1, 1, 0x85, 0x20));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA2));
  RVZ_JSR(0xA2F0, 0xB872);
same_room:
  RVZ_BLOCK(0xB875, RVZ_N(1, 1, 0xA5, 0x38, 0xE9, 0x85, 0xE6, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEF));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, no_layer);
  RVZ_BLOCK(0xB884, RVZ_N(1, 1, 0xA5, 0x49, 0x85, 0x8D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_eor<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0476));
no_layer:
  RVZ_BLOCK(0xB88D, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEF));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, layout);
  RVZ_BLOCK(0xB893, RVZ_N(1, 1, 0xAD, 0x49, 0x8D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x040C));
  revoze_eor<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x040C));
layout:
  RVZ_BLOCK(0xB89B, RVZ_N(1, 1, 0x64, 0x64, 0xA9, 0xA4, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xEF));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xA6));
  revoze_lda<1>(cpu, 0x01);
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0xA9));
  RVZ_BRANCH(cpu->z, left_half);
  RVZ_BLOCK(0xB8A5, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x02);
left_half:
  RVZ_BLOCK(0xB8A7, RVZ_N(1, 1, 0x85, 0xAD, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0452));
  RVZ_BRANCH(!cpu->z, layout_2);
  RVZ_BLOCK(0xB8AE, RVZ_N(1, 1, 0xA6, 0xBD, 0x25, 0xD0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0xA8));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xB5AC, cpu->X));
  revoze_and<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(!cpu->z, done);
layout_2:
  RVZ_BLOCK(0xB8B7, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA6));
done:
  RVZ_BLOCK(0xB8BB, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xB8BC);
}
RVZ_ROUTINE(bank_02_B81C, 0x02B81C, M1X1)

// $02:B8BD AdjustQuadrantAndCamera_right: into the right half (horizontal
// stops +$0100), then on into $B8CB.
RVZ_BODY(AdjustQuadrantAndCamera_right) {
  return quadrant_move(cpu, f, 0xB8BD, 0xA9, 0x01, 0x08, 0xB968, false);
}
RVZ_ROUTINE(AdjustQuadrantAndCamera_right, 0x02B8BD, M1X1)

// $02:B8CB SetAndSaveVisitedQuadrantFlags: marks the quadrant visited, then
// runs on into SaveQuadrantsToSram at the same widths.
RVZ_BODY(SetAndSaveVisitedQuadrantFlags) {
  RVZ_BLOCK(0xB8CB, RVZ_N(M, X, RVZ_MARK_QUADRANT_OPS));
  mark_quadrant_visited<M, X>(cpu);
  return revoze_tail_variant(cpu, f, save_quadrants_variant<M, X>());
}
RVZ_ROUTINE(SetAndSaveVisitedQuadrantFlags, 0x02B8CB, M0X0, M0X1, M1X0, M1X1)

// $02:B8E5 SaveQuadrantsToSram: ORs $0408 into the room's save word at
// $7E:F000 + 2 * room (bits are only ever set); returns with 8-bit registers.
RVZ_SHARED_BODY(SaveQuadrantsToSram) {
  RVZ_BLOCK(0xB8E5, RVZ_N(0, 0, 0xC2, 0xA5, 0x0A, 0xAA, 0xBF, 0x0D, 0x9F, 0xE2, 0x6B));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF000, cpu->X));
  revoze_ora<0>(cpu, revoze_ea_abs(cpu, 0x0408));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EF000, cpu->X));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xB8F8);
}
RVZ_SHARED_ROUTINE(SaveQuadrantsToSram, 0x02B8E5, M0X0, M0X1, M1X0, M1X1)

// $02:B8F9 AdjustQuadrantAndCamera_left: horizontal stops -$0100.
RVZ_BODY(AdjustQuadrantAndCamera_left) {
  return quadrant_move(cpu, f, 0xB8F9, 0xA9, 0x01, 0x08, 0xB99A, true);
}
RVZ_ROUTINE(AdjustQuadrantAndCamera_left, 0x02B8F9, M1X1)

// $02:B909 AdjustQuadrantAndCamera_down: vertical stops +$0100.
RVZ_BODY(AdjustQuadrantAndCamera_down) {
  return quadrant_move(cpu, f, 0xB909, 0xAA, 0x02, 0x00, 0xB968, true);
}
RVZ_ROUTINE(AdjustQuadrantAndCamera_down, 0x02B909, M1X1)

// $02:B919 AdjustQuadrantAndCamera_up: vertical stops -$0100.
RVZ_BODY(AdjustQuadrantAndCamera_up) {
  return quadrant_move(cpu, f, 0xB919, 0xAA, 0x02, 0x00, 0xB99A, true);
}
RVZ_ROUTINE(AdjustQuadrantAndCamera_up, 0x02B919, M1X1)

// $02:B929 Dungeon_FlagRoomData_Quadrants: marks the quadrant visited, then
// rewrites the room's whole save word ($B947).
RVZ_BODY(Dungeon_FlagRoomData_Quadrants) {
  RVZ_BLOCK(0xB929, RVZ_N(M, X, RVZ_MARK_QUADRANT_OPS, 0x20));
  mark_quadrant_visited<M, X>(cpu);
  RVZ_JSR(0xB947, 0xB943);
  RVZ_BLOCK(0xB946, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xB946);
}
RVZ_ROUTINE(Dungeon_FlagRoomData_Quadrants, 0x02B929, M0X0, M0X1, M1X0, M1X1)

// $02:B947 Dung_SaveDataForCurrentRoom: save word = ($0400 & $F000) | $0408 |
// ($0402 >> 4); returns with 8-bit registers.
RVZ_SHARED_BODY(Dung_SaveDataForCurrentRoom) {
  RVZ_BLOCK(0xB947, RVZ_N(0, 0, 0xC2, 0xA5, 0x0A, 0xAA, 0xAD, 0x4A, 0x4A, 0x4A, 0x4A, 0x85, 0xAD,
                          0x29, 0x0D, 0x05, 0x9F, 0xE2, 0x60));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0402));
  for (int i = 0; i < 4; ++i) revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0400));
  revoze_and<0>(cpu, 0xF000);
  revoze_ora<0>(cpu, revoze_ea_abs(cpu, 0x0408));
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EF000, cpu->X));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xB967);
}
RVZ_SHARED_ROUTINE(Dung_SaveDataForCurrentRoom, 0x02B947, M0X0, M0X1, M1X0, M1X1)

// $02:B968 bank_02_B968: stops of layout value 0 on axis X +$0100.
RVZ_BODY(bank_02_B968) {
  return camera_stop_step(cpu, f, 0xB968, 0x0600, true, 0x0100);
}
RVZ_ROUTINE(bank_02_B968, 0x02B968, M1X1)

// $02:B981 bank_02_B981: stops of layout value 2 on axis X +$0200.
RVZ_BODY(bank_02_B981) {
  return camera_stop_step(cpu, f, 0xB981, 0x0602, true, 0x0200);
}
RVZ_ROUTINE(bank_02_B981, 0x02B981, M1X1)

// $02:B99A bank_02_B99A: stops of layout value 0 on axis X -$0100.
RVZ_BODY(bank_02_B99A) {
  return camera_stop_step(cpu, f, 0xB99A, 0x0600, false, 0x0100);
}
RVZ_ROUTINE(bank_02_B99A, 0x02B99A, M1X1)

// $02:B9B3 bank_02_B9B3: stops of layout value 2 on axis X -$0200.
RVZ_BODY(bank_02_B9B3) {
  return camera_stop_step(cpu, f, 0xB9B3, 0x0602, false, 0x0200);
}
RVZ_ROUTINE(bank_02_B9B3, 0x02B9B3, M1X1)

// $02:B9DC HandleEdgeTransition_AdjustCameraBoundaries: records the direction
// code in Y, then loads the follow thresholds of the axis picked by the held
// direction bits (right/left: horizontal from $B9D4, else vertical from
// $B9CC), through the data bank its callers set to $02.
RVZ_BODY(HandleEdgeTransition_AdjustCameraBoundaries) {
  RVZ_BLOCK(0xB9DC, RVZ_N(1, 1, 0x8C, 0xA5, 0x29, 0xF0));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x0418));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, vertical);
  return load_follow_thresholds(cpu, f, 0xB9E5, 0x0001, 0xA9, 0xB9D4, 0x061C);
vertical:
  return load_follow_thresholds(cpu, f, 0xBA06, 0x0004, 0xAA, 0xB9CC, 0x0618);
}
RVZ_ROUTINE(HandleEdgeTransition_AdjustCameraBoundaries, 0x02B9DC, M1X1)

// $02:BA27 Dungeon_AdjustQuadrant: $A8 = $040E | $AA | $A9 at the live
// accumulator width (a word store also overwrites $A9).
RVZ_BODY(Dungeon_AdjustQuadrant) {
  RVZ_BLOCK(0xBA27, RVZ_N(M, X, 0xAD, 0x05, 0x05, 0x85, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x040E));
  revoze_ora<M>(cpu, revoze_ea_dp(cpu, 0xAA));
  revoze_ora<M>(cpu, revoze_ea_dp(cpu, 0xA9));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0xA8));
  RVZ_RTS(0xBA30);
}
RVZ_ROUTINE(Dungeon_AdjustQuadrant, 0x02BA27, M0X0, M0X1, M1X0, M1X1)

// $02:BA31 Dungeon_HandleCamera: the camera follows the frame's movement on
// each axis (vertical reference: Y minus the altitude when $78 is set, masked
// to the room and + 12; horizontal: X masked + 8); then, outside room $FFFF
// and for layer arrangements other than 1 and 5, runs on into
// MirrorBg1Bg2Offs. Entered with 8-bit index registers; the accumulator width
// is set first, so both entry widths run one body.
RVZ_SHARED_BODY(Dungeon_HandleCamera) {
  RVZ_BLOCK(0xBA31, RVZ_N(0, 1, 0xC2, 0xA9, 0x85, 0x64, 0xA5, 0x29, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x78));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, reference);
  RVZ_BLOCK(0xBA41, RVZ_N(0, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(cpu->z, reference);
  RVZ_BLOCK(0xBA48, RVZ_N(0, 1, 0x85));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
reference:
  RVZ_BLOCK(0xBA4A, RVZ_N(0, 1, 0xA5, 0x38, 0xE5, 0x29, 0x18, 0x69, 0x85, 0xA5, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<0>(cpu, 0x01FF);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x000C);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, horizontal);
  if (int r = camera_axis_pass(cpu, kCameraVertical); r != kCameraPassDone) return r;
horizontal:
  RVZ_BLOCK(0xBAD3, RVZ_N(0, 1, 0xA9, 0x85, 0xA5, 0x29, 0x18, 0x69, 0x85, 0xA5, 0x29, 0xF0));
  revoze_lda<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_and<0>(cpu, 0x01FF);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x31));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, finish);
  if (int r = camera_axis_pass(cpu, kCameraHorizontal); r != kCameraPassDone) return r;
finish:
  RVZ_BLOCK(0xBB5E, RVZ_N(0, 1, 0xA5, 0x1A, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_inc_a<0>(cpu);
  RVZ_BRANCH(cpu->z, keep);
  RVZ_BLOCK(0xBB63, RVZ_N(0, 1, 0xAE, 0xF0));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0414));
  RVZ_BRANCH(cpu->z, mirror);
  RVZ_BLOCK(0xBB68, RVZ_N(0, 1, 0xE0, 0xB0));
  revoze_cpx<1>(cpu, 0x06);
  RVZ_BRANCH(cpu->c, mirror);
  RVZ_BLOCK(0xBB6C, RVZ_N(0, 1, 0xE0, 0xF0));
  revoze_cpx<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, mirror);
  RVZ_BLOCK(0xBB70, RVZ_N(0, 1, 0xE0, 0xF0));
  revoze_cpx<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, mirror);
  RVZ_BLOCK(0xBB74, RVZ_N(0, 1, 0xE0, 0xF0));
  revoze_cpx<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, mirror);
keep:
  RVZ_BLOCK(0xBB78, RVZ_N(0, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0xBB7A);
mirror:
  return revoze_tail_variant(cpu, f, MirrorBg1Bg2Offs_M0X1);
}
RVZ_SHARED_ROUTINE(Dungeon_HandleCamera, 0x02BA31, M0X1, M1X1)

// $02:BB7B MirrorBg1Bg2Offs: the second background scrolls with the camera.
RVZ_SHARED_BODY(MirrorBg1Bg2Offs) {
  RVZ_BLOCK(0xBB7B, RVZ_N(0, 1, 0xC2, 0xA5, 0x85, 0xA5, 0x85, 0xE2, 0x60));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0xBB87);
}
RVZ_SHARED_ROUTINE(MirrorBg1Bg2Offs, 0x02BB7B, M0X0, M0X1, M1X0, M1X1)

// $02:BB90 Overworld_OperateCameraScroll: turns the frame's movement on each
// axis into one-pixel camera steps while the followed position lies on or past
// the follow line of the direction moved, records the frame's camera movement
// ($069E vertical, $069F horizontal, written as words), moves the second
// background at half or quarter speed by the overlay, clamps it in area $1B,
// and lets it drift ($97, $9D), track the camera ($9C) or lock to it (room
// $0181). Entered with 8-bit index registers; the first REP makes the M1X1 and
// M0X1 entries one body. Returns with an 8-bit accumulator.
RVZ_SHARED_BODY(Overworld_OperateCameraScroll) {
  RVZ_BLOCK(0xBB90,
            RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xC2) + RVZ_N(0, 1, 0xA5, 0x29, 0xF0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x78));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, v_noalt);
  RVZ_BLOCK(0xBB9C, RVZ_N(0, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(!cpu->z, v_alt);
v_noalt:
  RVZ_BLOCK(0xBBA3, RVZ_N(0, 1, 0xA9));
  revoze_lda<0>(cpu, 0x0000);
v_alt:
  RVZ_BLOCK(0xBBA6, RVZ_N(0, 1, 0x85, 0xA5, 0x38, 0xE5, 0x18, 0x69, 0x85, 0xA9, 0x85, 0xA5,
                          0x29, 0xD0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x000C);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(!cpu->z, v_move);
  RVZ_BLOCK(0xBBBF, RVZ_N(0, 1, 0x4C));
  goto v_done;  // JMP within the routine
v_move:
  RVZ_BLOCK(0xBBC2, RVZ_N(0, 1, 0x64, 0x64, 0xC9, 0x90));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->c, v_count);
  RVZ_BLOCK(0xBBCB, RVZ_N(0, 1, 0x49, 0x1A, 0x85, 0xA9, 0x85, 0x80));
  revoze_eor<0>(cpu, 0x00FF);
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  goto v_loop;  // BRA
v_count:
  RVZ_BLOCK(0xBBD8, RVZ_N(0, 1, 0x85));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
v_loop:
  RVZ_BLOCK(0xBBDA, RVZ_N(0, 1, 0xA6, 0x10));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x30));
  RVZ_BRANCH(!cpu->n, v_down);
  RVZ_BLOCK(0xBBDE, RVZ_N(0, 1, 0xAD, 0xC5, 0x90));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0618));
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->c, v_next);
  RVZ_BLOCK(0xBBE5, RVZ_N(0, 1, 0xA0, 0x80));
  revoze_ldy<1>(cpu, 0x00);
  goto v_call;  // BRA
v_down:
  RVZ_BLOCK(0xBBE9, RVZ_N(0, 1, 0xA5, 0xCD, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x061A));
  RVZ_BRANCH(!cpu->c, v_next);
  RVZ_BLOCK(0xBBF0, RVZ_N(0, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x02);
v_call:
  RVZ_BLOCK(0xBBF2, RVZ_N(0, 1, 0xA2, 0x20));
  revoze_ldx<1>(cpu, 0x06);
  RVZ_JSR(0xBD62, 0xBBF4);
v_next:
  RVZ_BLOCK(0xBBF7, RVZ_N(0, 1, 0xC6, 0xD0));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x02));
  RVZ_BRANCH(!cpu->z, v_loop);
  RVZ_BLOCK(0xBBFB, RVZ_N(0, 1, 0xA5, 0x8D, 0xA6, 0xE0, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x069E));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8C));
  revoze_cpx<1>(cpu, 0x97);
  RVZ_BRANCH(cpu->z, v_done);
  RVZ_BLOCK(0xBC06, RVZ_N(0, 1, 0xE0, 0xF0));
  revoze_cpx<1>(cpu, 0x9D);
  RVZ_BRANCH(cpu->z, v_done);
  RVZ_BLOCK(0xBC0A, RVZ_N(0, 1, 0xA5, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  RVZ_BRANCH(cpu->z, v_done);
  RVZ_BLOCK(0xBC0E, RVZ_N(0, 1, 0x64, 0x4A, 0x66, 0xE0, 0xF0));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lsr_a<0>(cpu);
  revoze_ror<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cpx<1>(cpu, 0xB5);
  RVZ_BRANCH(cpu->z, v_quarter);
  RVZ_BLOCK(0xBC17, RVZ_N(0, 1, 0xE0, 0xF0));
  revoze_cpx<1>(cpu, 0xBE);
  RVZ_BRANCH(cpu->z, v_quarter);
  RVZ_BLOCK(0xBC1B, RVZ_N(0, 1, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x7000);
  RVZ_BRANCH(!cpu->c, v_add);
  RVZ_BLOCK(0xBC20, RVZ_N(0, 1, 0x09, 0x80));
  revoze_ora<0>(cpu, 0xF000);
  goto v_add;  // BRA
v_quarter:
  RVZ_BLOCK(0xBC25, RVZ_N(0, 1, 0x4A, 0x66, 0xC9, 0x90));
  revoze_lsr_a<0>(cpu);
  revoze_ror<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<0>(cpu, 0x3000);
  RVZ_BRANCH(!cpu->c, v_add);
  RVZ_BLOCK(0xBC2D, RVZ_N(0, 1, 0x09));
  revoze_ora<0>(cpu, 0xF000);
v_add:
  RVZ_BLOCK(0xBC30, RVZ_N(0, 1, 0x85, 0xAD, 0x18, 0x65, 0x8D, 0xA5, 0x65, 0x85, 0xA5, 0x29,
                          0xC9, 0xD0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0622));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0622));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<0>(cpu, 0x003F);
  revoze_cmp<0>(cpu, 0x001B);
  RVZ_BRANCH(!cpu->z, v_done);
  RVZ_BLOCK(0xBC4B, RVZ_N(0, 1, 0xA5, 0xC9, 0xB0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_cmp<0>(cpu, 0x0601);
  RVZ_BRANCH(cpu->c, v_low_ok);
  RVZ_BLOCK(0xBC52, RVZ_N(0, 1, 0xA9));
  revoze_lda<0>(cpu, 0x0600);
v_low_ok:
  RVZ_BLOCK(0xBC55, RVZ_N(0, 1, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x06C1);
  RVZ_BRANCH(!cpu->c, v_high_ok);
  RVZ_BLOCK(0xBC5A, RVZ_N(0, 1, 0xA9));
  revoze_lda<0>(cpu, 0x06C0);
v_high_ok:
  RVZ_BLOCK(0xBC5D, RVZ_N(0, 1, 0x85));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE6));
v_done:
  RVZ_BLOCK(0xBC5F, RVZ_N(0, 1, 0xA5, 0x18, 0x69, 0x85, 0xA9, 0x85, 0xA5, 0x29, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x31));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(!cpu->z, h_move);
  RVZ_BLOCK(0xBC73, RVZ_N(0, 1, 0x4C));
  goto h_done;  // JMP within the routine
h_move:
  RVZ_BLOCK(0xBC76, RVZ_N(0, 1, 0x64, 0xA2, 0x86, 0xC9, 0x90));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_ldx<1>(cpu, 0x04);
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->c, h_count);
  RVZ_BLOCK(0xBC81, RVZ_N(0, 1, 0x49, 0x1A, 0x85, 0xA9, 0x85, 0x80));
  revoze_eor<0>(cpu, 0x00FF);
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  goto h_loop;  // BRA
h_count:
  RVZ_BLOCK(0xBC8E, RVZ_N(0, 1, 0x85));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
h_loop:
  RVZ_BLOCK(0xBC90, RVZ_N(0, 1, 0xA6, 0x10));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_BRANCH(!cpu->n, h_right);
  RVZ_BLOCK(0xBC94, RVZ_N(0, 1, 0xAD, 0xC5, 0x90));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x061C));
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->c, h_next);
  RVZ_BLOCK(0xBC9B, RVZ_N(0, 1, 0xA0, 0x80));
  revoze_ldy<1>(cpu, 0x04);
  goto h_call;  // BRA
h_right:
  RVZ_BLOCK(0xBC9F, RVZ_N(0, 1, 0xA5, 0xCD, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x061E));
  RVZ_BRANCH(!cpu->c, h_next);
  RVZ_BLOCK(0xBCA6, RVZ_N(0, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x06);
h_call:
  RVZ_BLOCK(0xBCA8, RVZ_N(0, 1, 0xA2, 0x20));
  revoze_ldx<1>(cpu, 0x00);
  RVZ_JSR(0xBD62, 0xBCAA);
h_next:
  RVZ_BLOCK(0xBCAD, RVZ_N(0, 1, 0xC6, 0xD0));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x02));
  RVZ_BRANCH(!cpu->z, h_loop);
  RVZ_BLOCK(0xBCB1, RVZ_N(0, 1, 0xA5, 0x8D, 0xA6, 0xE0, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x069F));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8C));
  revoze_cpx<1>(cpu, 0x97);
  RVZ_BRANCH(cpu->z, h_done);
  RVZ_BLOCK(0xBCBC, RVZ_N(0, 1, 0xE0, 0xF0));
  revoze_cpx<1>(cpu, 0x9D);
  RVZ_BRANCH(cpu->z, h_done);
  RVZ_BLOCK(0xBCC0, RVZ_N(0, 1, 0xA5, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  RVZ_BRANCH(cpu->z, h_done);
  RVZ_BLOCK(0xBCC4, RVZ_N(0, 1, 0x64, 0x4A, 0x66, 0xE0, 0xF0));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lsr_a<0>(cpu);
  revoze_ror<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cpx<1>(cpu, 0x95);
  RVZ_BRANCH(cpu->z, h_quarter);
  RVZ_BLOCK(0xBCCD, RVZ_N(0, 1, 0xE0, 0xF0));
  revoze_cpx<1>(cpu, 0x9E);
  RVZ_BRANCH(cpu->z, h_quarter);
  RVZ_BLOCK(0xBCD1, RVZ_N(0, 1, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x7000);
  RVZ_BRANCH(!cpu->c, h_add);
  RVZ_BLOCK(0xBCD6, RVZ_N(0, 1, 0x09, 0x80));
  revoze_ora<0>(cpu, 0xF000);
  goto h_add;  // BRA
h_quarter:
  RVZ_BLOCK(0xBCDB, RVZ_N(0, 1, 0x4A, 0x66, 0xC9, 0x90));
  revoze_lsr_a<0>(cpu);
  revoze_ror<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<0>(cpu, 0x3000);
  RVZ_BRANCH(!cpu->c, h_add);
  RVZ_BLOCK(0xBCE3, RVZ_N(0, 1, 0x09));
  revoze_ora<0>(cpu, 0xF000);
h_add:
  RVZ_BLOCK(0xBCE6, RVZ_N(0, 1, 0x85, 0xAD, 0x18, 0x65, 0x8D, 0xA5, 0x65, 0x85));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0620));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0620));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE0));
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE0));
h_done:
  RVZ_BLOCK(0xBCF7, RVZ_N(0, 1, 0xA6, 0xE0, 0xF0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cpx<1>(cpu, 0x47);
  RVZ_BRANCH(cpu->z, locked);
  RVZ_BLOCK(0xBCFD, RVZ_N(0, 1, 0xA6, 0xE0, 0xD0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8C));
  revoze_cpx<1>(cpu, 0x9C);
  RVZ_BRANCH(!cpu->z, drift_test);
  RVZ_BLOCK(0xBD03, RVZ_N(0, 1, 0xAD, 0x38, 0xE9, 0x8D, 0xA5, 0xE9, 0x18, 0x6D, 0x85, 0xA5,
                          0x85, 0x80));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0622));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x2000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0622));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_sbc<0>(cpu, 0x0000);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x069E));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE0));
  goto locked;  // BRA
drift_test:
  RVZ_BLOCK(0xBD1E, RVZ_N(0, 1, 0xE0, 0xF0));
  revoze_cpx<1>(cpu, 0x97);
  RVZ_BRANCH(cpu->z, drift);
  RVZ_BLOCK(0xBD22, RVZ_N(0, 1, 0xE0, 0xD0));
  revoze_cpx<1>(cpu, 0x9D);
  RVZ_BRANCH(!cpu->z, locked);
drift:
  RVZ_BLOCK(0xBD26, RVZ_N(0, 1, 0xAD, 0x18, 0x69, 0x8D, 0xA5, 0x69, 0x85, 0xAD, 0x18, 0x69,
                          0x8D, 0xA5, 0x69, 0x85));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0622));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x2000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0622));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_adc<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0620));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x2000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0620));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE0));
  revoze_adc<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE0));
locked:
  RVZ_BLOCK(0xBD48, RVZ_N(0, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<0>(cpu, 0x0181);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xBD4F, RVZ_N(0, 1, 0xA5, 0x09, 0x85, 0xA5, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_ora<0>(cpu, 0x0100);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE0));
done:
  RVZ_BLOCK(0xBD5A, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0xAB, 0x60));
  revoze_sep(cpu, 0x20);
  revoze_plb(cpu);
  RVZ_RTS(0xBD5D);
}
RVZ_SHARED_ROUTINE(Overworld_OperateCameraScroll, 0x02BB90, M0X1, M1X1)

// $02:BD62 OverworldCameraBoundaryCheck: one camera pixel on the axis of X
// (camera word at $E2 + X) in direction Y, with the step in $00. A camera word
// on its limit stays and clears both counters of the axis; otherwise the
// camera, the running sum $04 and the follow lines at $0618 + ($08) move, and
// every 16 pixels in a direction OR that direction's bit from $02:BB88 into
// $0416. The opposite counter becomes the negated counter; X = Y XOR 2 on
// return. 16-bit accumulator; the index width only changes LDX $08.
RVZ_BODY(OverworldCameraBoundaryCheck) {
  RVZ_BLOCK(0xBD62, RVZ_N(M, X, 0xB5, 0xD9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xE2, cpu->X));
  revoze_cmp<M>(cpu, revoze_ea_abs_read(cpu, 0x0600, cpu->Y));
  RVZ_BRANCH(!cpu->z, move);
  RVZ_BLOCK(0xBD69, RVZ_N(M, X, 0x98, 0x49, 0xAA, 0xA9, 0x99, 0x9D, 0x60));
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_eor<M>(cpu, 0x0002);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, 0x0000);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0624, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0624, cpu->X));
  RVZ_RTS(0xBD77);
move:
  RVZ_BLOCK(0xBD78, RVZ_N(M, X, 0x18, 0x65, 0x95, 0xA5, 0x18, 0x65, 0x85, 0xA6, 0xA5, 0x18, 0x7D,
                          0x9D, 0x18, 0x69, 0x9D, 0x98, 0x49, 0xAA, 0xB9, 0x1A, 0x99, 0x38, 0xE9,
                          0x30));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0xE2, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x061A, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x061A, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0002);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0618, cpu->X));
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_eor<M>(cpu, 0x0002);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0624, cpu->Y));
  revoze_inc_a<M>(cpu);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0624, cpu->Y));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, 0x0010);
  RVZ_BRANCH(cpu->n, out);
  RVZ_BLOCK(0xBDA8, RVZ_N(M, X, 0x99, 0xAD, 0x19, 0x8D));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0624, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0416));
  revoze_ora<M>(cpu, revoze_ea_abs_read(cpu, 0xBB88, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0416));
out:
  RVZ_BLOCK(0xBDB4, RVZ_N(M, X, 0xA9, 0x38, 0xF9, 0x9D, 0x60));
  revoze_lda<M>(cpu, 0x0000);
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, revoze_ea_abs_read(cpu, 0x0624, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0624, cpu->X));
  RVZ_RTS(0xBDBE);
}
RVZ_ROUTINE(OverworldCameraBoundaryCheck, 0x02BD62, M0X0, M0X1)

// $02:BDC8 DungeonTransition_AdjustCamera_X: the targets of directions 2 and 3
// ($0614-$0617) from the entry at $02:BDC0 + 4 * A (A = the horizontal half),
// through the data bank its callers set to $02. With a 16-bit accumulator
// each copy moves a word, so the byte after the entry lands in $0618.
RVZ_BODY(DungeonTransition_AdjustCamera_X) {
  RVZ_BLOCK(0xBDC8, RVZ_N(M, 1, 0x0A, 0x0A, 0xA8, 0xA2));
  revoze_asl_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_ldx<1>(cpu, 0x00);
copy:
  RVZ_BLOCK(0xBDCD, RVZ_N(M, 1, 0xB9, 0x9D, 0xC8, 0xE8, 0xE0, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xBDC0, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0614, cpu->X));
  revoze_iny<1>(cpu);
  revoze_inx<1>(cpu);
  revoze_cpx<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, copy);
  RVZ_BLOCK(0xBDD9, RVZ_N(M, 1, 0x60));
  RVZ_RTS(0xBDD9);
}
RVZ_ROUTINE(DungeonTransition_AdjustCamera_X, 0x02BDC8, M0X1, M1X1)

// $02:BDE2 DungeonTransition_AdjustCamera_Y: the targets of directions 0 and 1
// ($0610-$0613) from the entry at $02:BDDA + 2 * A (A = the vertical half);
// with a 16-bit accumulator also $0614.
RVZ_BODY(DungeonTransition_AdjustCamera_Y) {
  RVZ_BLOCK(0xBDE2, RVZ_N(M, 1, 0x0A, 0xA8, 0xA2));
  revoze_asl_a<M>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_ldx<1>(cpu, 0x00);
copy:
  RVZ_BLOCK(0xBDE6, RVZ_N(M, 1, 0xB9, 0x9D, 0xC8, 0xE8, 0xE0, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xBDDA, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0610, cpu->X));
  revoze_iny<1>(cpu);
  revoze_inx<1>(cpu);
  revoze_cpx<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, copy);
  RVZ_BLOCK(0xBDF2, RVZ_N(M, 1, 0x60));
  RVZ_RTS(0xBDF2);
}
RVZ_ROUTINE(DungeonTransition_AdjustCamera_Y, 0x02BDE2, M0X1, M1X1)

// $02:BE03 DungeonTransition_ScrollRoom: one frame of a room-to-room scroll.
// The camera of the direction's axis (and the second layer with it) moves by
// the step at $02:BDF3 + 2d, rounded down to even; from the frame count at
// $02:BDFB + 2d on the player moves too. When bits 2-8 of the camera meet the
// target the quadrant is marked visited, the counter cleared, the step
// advanced and, in submodule 2, the next quadrant of the tilemap prepared.
// The counter and the direction are read at the entry width.
RVZ_BODY(DungeonTransition_ScrollRoom) {
  RVZ_BLOCK(0xBE03, RVZ_N(M, 1, 0x8B, 0x4B, 0xAB, 0xEE, 0xAD, 0x0A, 0xA8, 0xC2) +
                        RVZ_N(0, 1, 0x9C, 0x9C, 0xA2, 0xC0, 0x90));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0126));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0418));
  revoze_asl_a<M>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x011A));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x011C));
  revoze_ldx<1>(cpu, 0x06);
  revoze_cpy<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->c, camera);
  RVZ_BLOCK(0xBE1C, RVZ_N(0, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x00);
camera:
  RVZ_BLOCK(0xBE1E, RVZ_N(0, 1, 0xB5, 0x18, 0x79, 0x29, 0x95, 0x95, 0x85, 0xA2, 0xC0, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE2, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xBDF3, cpu->Y));
  revoze_and<0>(cpu, 0xFFFE);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE2, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE0, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<1>(cpu, 0x00);
  revoze_cpy<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->c, player);
  RVZ_BLOCK(0xBE33, RVZ_N(0, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x02);
player:
  RVZ_BLOCK(0xBE35, RVZ_N(0, 1, 0xAD, 0x29, 0xD9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0126));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, revoze_ea_abs_read(cpu, 0xBDFB, cpu->Y));
  RVZ_BRANCH(!cpu->c, target);
  RVZ_BLOCK(0xBE40, RVZ_N(0, 1, 0xB5, 0x18, 0x79, 0x95));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xBDF3, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20, cpu->X));
target:
  RVZ_BLOCK(0xBE48, RVZ_N(0, 1, 0xA5, 0x29, 0xD9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<0>(cpu, 0x01FC);
  revoze_cmp<0>(cpu, revoze_ea_abs_read(cpu, 0x0610, cpu->Y));
  RVZ_BRANCH(cpu->z, arrived);
  RVZ_BLOCK(0xBE52, RVZ_N(0, 1, 0xAB, 0xE2, 0x60));
  revoze_plb(cpu);
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0xBE55);
arrived:
  RVZ_BLOCK(0xBE56, RVZ_N(1, 1, 0xE2, 0x22));
  revoze_sep(cpu, 0x20);
  RVZ_JSL(0x02B8CB, 0xBE58);
  RVZ_BLOCK(0xBE5C, RVZ_N(1, 1, 0xAB, 0xE6, 0x9C, 0xA5, 0xC9, 0xD0));
  revoze_plb(cpu);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0126));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xBE68, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0091C4, 0xBE68);
done:
  RVZ_BLOCK(0xBE6C, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xBE6C);
}
RVZ_ROUTINE(DungeonTransition_ScrollRoom, 0x02BE03, M0X1, M1X1)

// $02:BE75 Module07_11_0A_ScrollCamera: one frame of a vertical scroll in
// steps that keep the camera a multiple of 4 (the player hidden meanwhile);
// on the target the player moves by the offset at $02:BE6D + 2d (+ 4 from
// submodule $12 on, tested through Y) and the step advances.
RVZ_BODY(Module07_11_0A_ScrollCamera) {
  RVZ_BLOCK(0xBE75, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA9, 0x85, 0x8D, 0xAD, 0x0A, 0xAA, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x18, 0x7D, 0x29, 0x85, 0x85, 0x29, 0xDD, 0xD0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4B));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02F9));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0418));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xBDF3, cpu->X));
  revoze_and<0>(cpu, 0xFFFC);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_and<0>(cpu, 0x01FC);
  revoze_cmp<0>(cpu, revoze_ea_abs_read(cpu, 0x0610, cpu->X));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xBE9B, RVZ_N(0, 1, 0xA4, 0xC0, 0x90));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_cpy<1>(cpu, 0x12);
  RVZ_BRANCH(!cpu->c, offset);
  RVZ_BLOCK(0xBEA1, RVZ_N(0, 1, 0xE8, 0xE8, 0xE8, 0xE8));
  for (int i = 0; i < 4; ++i) revoze_inx<1>(cpu);
offset:
  RVZ_BLOCK(0xBEA5, RVZ_N(0, 1, 0xA5, 0x18, 0x7D, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0x64, 0x9C, 0xE6));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xBE6D, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x4B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02F9));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
done:
  RVZ_BLOCK(0xBEB6, RVZ_N(1, 1, 0xE2, 0xAB, 0x60));
  revoze_sep(cpu, 0x20);
  revoze_plb(cpu);
  RVZ_RTS(0xBEB9);
}
RVZ_ROUTINE(Module07_11_0A_ScrollCamera, 0x02BE75, M1X1)
