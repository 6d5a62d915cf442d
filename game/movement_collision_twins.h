// Code that the vertical and horizontal twins of the player's movement
// collision share: the same instructions at two places in bank $07, written
// once with the twin's addresses and operands as parameters.
#pragma once
#include "runtime/revoze_toolkit.h"

// The common end of HandlePushingBonkingSnaps_Y and _X (their code from the
// corner test on is the same, $8A bytes apart from the twin's): the corner
// test, the one-pixel slide round a tile corner with the hand-over to the
// corner nudge, the bonk when the player is aligned, and the push delay.
// T gives the twin's addresses and operands; `from` is the step entered.
struct PushingTwinY {
  static constexpr uint16_t kTail = 0xBE0F;   // corner test
  static constexpr uint8_t kDelta = 0x30;     // movement on the axis
  static constexpr uint8_t kCross = 0x22;     // coordinate across the axis
  static constexpr uint16_t kSlide = 0xC229;  // adds the slide to it
};
struct PushingTwinX {
  static constexpr uint16_t kTail = 0xC849;
  static constexpr uint8_t kDelta = 0x31;
  static constexpr uint8_t kCross = 0x20;
  static constexpr uint16_t kSlide = 0xCBC9;
};
enum class PushingStep { Corner, Reload, NoBlock };

template <class T>
inline int pushing_bonking_tail(CpuState *cpu, RevozeFrame &f, PushingStep from) {
  constexpr uint16_t b = T::kTail;
  if (from == PushingStep::Reload) goto reload;
  if (from == PushingStep::NoBlock) goto no_block;
  RVZ_BLOCK(b, RVZ_N(1, 1, 0xA5, 0x29, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x05);
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, bonk_first);
  RVZ_BLOCK(b + 0x08, RVZ_N(1, 1, 0x29, 0xF0));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, point3_clear);
  // Point 3 blocks: slide -1, or +1 when the player does not move.
  RVZ_BLOCK(b + 0x0C, RVZ_N(1, 1, 0xA0, 0xA5, 0x30));
  revoze_ldy<1>(cpu, 0x01);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, T::kDelta));
  RVZ_BRANCH(cpu->n, set_sign3);
  RVZ_BLOCK(b + 0x12, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
set_sign3:
  RVZ_BLOCK(b + 0x15, RVZ_N(1, 1, 0x10));
  RVZ_BRANCH(!cpu->n, store3);
  RVZ_BLOCK(b + 0x17, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0xFF);
store3:
  RVZ_BLOCK(b + 0x19, RVZ_N(1, 1, 0x84, 0x64, 0xA5, 0x29, 0xD0));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, push);
  RVZ_BLOCK(b + 0x23, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, T::kCross));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, slide);
bonk_first:
  RVZ_BLOCK(b + 0x29, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC1A1, b + 0x29);
  RVZ_BLOCK(b + 0x2C, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x91F1, b + 0x2C);
  RVZ_BLOCK(b + 0x2F, RVZ_N(1, 1, 0x80));
  goto push;
point3_clear:
  // Point 1 blocks: slide +1, or -1 when the move is $80.
  RVZ_BLOCK(b + 0x31, RVZ_N(1, 1, 0xA0, 0xA5, 0x10));
  revoze_ldy<1>(cpu, 0x01);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, T::kDelta));
  RVZ_BRANCH(!cpu->n, set_sign1);
  RVZ_BLOCK(b + 0x37, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
set_sign1:
  RVZ_BLOCK(b + 0x3A, RVZ_N(1, 1, 0x10));
  RVZ_BRANCH(!cpu->n, store1);
  RVZ_BLOCK(b + 0x3C, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0xFF);
store1:
  RVZ_BLOCK(b + 0x3E, RVZ_N(1, 1, 0x84, 0x64, 0xA5, 0x29, 0xD0));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, push);
  RVZ_BLOCK(b + 0x48, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, T::kCross));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, slide);
  RVZ_BLOCK(b + 0x4E, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC1A1, b + 0x4E);
  RVZ_BLOCK(b + 0x51, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x91F1, b + 0x51);
  RVZ_BLOCK(b + 0x54, RVZ_N(1, 1, 0x80));
  goto push;
slide:
  RVZ_BLOCK(b + 0x56, RVZ_N(1, 1, 0x20));
  RVZ_JSR(T::kSlide, b + 0x56);
  RVZ_BLOCK(b + 0x59, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0xD485, b + 0x59);
push:
  // Pushing towards the facing direction: the push delay runs down.
  RVZ_BLOCK(b + 0x5C, RVZ_N(1, 1, 0xA5, 0x0A, 0xC5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_asl_a<1>(cpu);
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  RVZ_BRANCH(!cpu->z, reload);
  RVZ_BLOCK(b + 0x63, RVZ_N(1, 1, 0xAD, 0x29, 0x0A, 0x04, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0315));
  revoze_and<1>(cpu, 0x01);
  revoze_asl_a<1>(cpu);
  revoze_tsb<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  RVZ_BRANCH(!cpu->z, push_state);
  RVZ_BLOCK(b + 0x6F, RVZ_N(1, 1, 0xCE, 0x10));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0371));
  RVZ_BRANCH(!cpu->n, done);
push_state:
  RVZ_BLOCK(b + 0x74, RVZ_N(1, 1, 0xAC, 0xAD, 0x29, 0xF0));
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, 0x0315));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02F6));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, merge);
  RVZ_BLOCK(b + 0x7E, RVZ_N(1, 1, 0x98, 0x0A, 0x0A, 0x0A, 0xA8));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
merge:
  RVZ_BLOCK(b + 0x83, RVZ_N(1, 1, 0x98, 0x05, 0x85, 0x80));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x48));
  goto reload;
no_block:
  RVZ_BLOCK(b + 0x8A, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(b + 0x8E, RVZ_N(1, 1, 0xA5, 0x29, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_and<1>(cpu, 0xF6);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x48));
reload:
  RVZ_BLOCK(b + 0x94, RVZ_N(1, 1, 0xA9, 0x8D, 0xA5, 0x29, 0x85));
  revoze_lda<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0371));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_and<1>(cpu, 0xFD);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x48));
done:
  RVZ_BLOCK(b + 0x9F, RVZ_N(1, 1, 0x60));
  RVZ_RTS(b + 0x9F);
}

// Adds the slide word at scratch_00 (sign-extended from bit 7 when $0080 or
// more) to the coordinate at `coord`: the body of bank_07_C229 and
// bank_07_CBC9.
inline int add_slide_word(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint8_t coord) {
  RVZ_BLOCK(entry, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA5, 0xC9, 0x90));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->c, add);
  RVZ_BLOCK(entry + 0x09, RVZ_N(0, 1, 0x09));
  revoze_ora<0>(cpu, 0xFF00);
add:
  RVZ_BLOCK(entry + 0x0C, RVZ_N(0, 1, 0x18, 0x65, 0x85, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, coord));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, coord));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(entry + 0x13);
}


// The snap scratch of CalculateSnapScratch_Y and _X ($07:C1FF, $07:CB9F): the
// corner slide by the blocking point 3 and the sign of the move at `delta`,
// stored in scratch_00/01; the code runs on into the slide's add (`slide`).
inline int snap_scratch(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint8_t delta,
                        RevozeFunc slide) {
  RVZ_BLOCK(entry, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, point3_clear);
  RVZ_BLOCK(entry + 0x06, RVZ_N(1, 1, 0xA0, 0xA5, 0x30));
  revoze_ldy<1>(cpu, 0x01);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, delta));
  RVZ_BRANCH(cpu->n, sign3);
  RVZ_BLOCK(entry + 0x0C, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
sign3:
  RVZ_BLOCK(entry + 0x0F, RVZ_N(1, 1, 0x10));
  RVZ_BRANCH(!cpu->n, store3);
  RVZ_BLOCK(entry + 0x11, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0xFF);
store3:
  RVZ_BLOCK(entry + 0x13, RVZ_N(1, 1, 0x84, 0x64, 0x80));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
  return revoze_tail_variant(cpu, f, slide);
point3_clear:
  RVZ_BLOCK(entry + 0x19, RVZ_N(1, 1, 0xA0, 0xA5, 0x10));
  revoze_ldy<1>(cpu, 0x01);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, delta));
  RVZ_BRANCH(!cpu->n, sign1);
  RVZ_BLOCK(entry + 0x1F, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
sign1:
  RVZ_BLOCK(entry + 0x22, RVZ_N(1, 1, 0x10));
  RVZ_BRANCH(!cpu->n, store1);
  RVZ_BLOCK(entry + 0x24, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0xFF);
store1:
  RVZ_BLOCK(entry + 0x26, RVZ_N(1, 1, 0x84, 0x64));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
  return revoze_tail_variant(cpu, f, slide);
}

// Ruza_HopInOrOutOfWater_Y and _X ($07:C2C3, $07:CC3C): the hop into or out of
// deep water. Table index 2 outdoors, indoors 0 with water_hop_flag set, else
// sub_screen_layers (unbounded, as on the console); three tables of three
// bytes lie just before the entry (speed, altitude speed, input lock).
template <bool kVertical>
inline int water_hop(CpuState *cpu, RevozeFrame &f) {
  constexpr uint16_t e = kVertical ? 0xC2C3 : 0xCC3C;
  constexpr uint16_t kSpeed = e - 9, kAltitude = e - 6, kLock = e - 3;
  constexpr uint16_t kNegate = kVertical ? e + 0x1B : e + 0x1D;
  constexpr uint16_t kStore = kNegate + 5;
  constexpr uint16_t kMark = kVertical ? e + 0x3D : e + 0x3B;
  RVZ_BLOCK(e, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, indoors);
  RVZ_BLOCK(e + 0x04, RVZ_N(1, 1, 0xA2, 0x80));
  revoze_ldx<1>(cpu, 0x02);
  goto index_set;
indoors:
  RVZ_BLOCK(e + 0x08, RVZ_N(1, 1, 0xA6, 0xAD, 0xF0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x047A));
  RVZ_BRANCH(cpu->z, index_set);
  RVZ_BLOCK(e + 0x0F, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x00);
index_set:
  if (kVertical) {
    RVZ_BLOCK(e + 0x11, RVZ_N(1, 1, 0x86, 0xBD, 0xAA, 0xA5, 0xD0));
  } else {
    RVZ_BLOCK(e + 0x11, RVZ_N(1, 1, 0x86, 0xBD, 0xAA, 0xA5, 0x29, 0xD0));
  }
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, kSpeed, cpu->X));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x66));
  if (!kVertical) revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, store);  // moving down or right
  RVZ_BLOCK(kNegate, RVZ_N(1, 1, 0x8A, 0x49, 0x1A, 0xAA));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
store:
  if (kVertical) {
    RVZ_BLOCK(kStore, RVZ_N(1, 1, 0x86, 0x64, 0xA6, 0xBD, 0x85, 0x8D, 0x64, 0x64, 0xBD, 0x85,
                            0xA5, 0xC9, 0xF0));
    revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x27));
    revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x28));
  } else {
    RVZ_BLOCK(kStore, RVZ_N(1, 1, 0x86, 0x64, 0xA6, 0xBD, 0x85, 0x8D, 0xBD, 0x85, 0xA5, 0xC9,
                            0xF0));
    revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x28));
    revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x27));
  }
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, kAltitude, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02C7));
  if (kVertical) {
    revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x24));
    revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x25));
  }
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, kLock, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, state);
  RVZ_BLOCK(kMark, RVZ_N(1, 1, 0xA9, 0x85, 0x9C));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0360));
state:
  RVZ_BLOCK(kMark + 0x07, RVZ_N(1, 1, 0xA9, 0x85, 0x60));
  revoze_lda<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_RTS(kMark + 0x0B);
}

// StartMovementCollisionChecks_Y and _X ($07:BA0A, $07:C4D4): a player moving
// on the axis gets the direction index (near a doorway of this axis from the
// player's place in the tile pair, else from the sign of the move), the tiles
// ahead are probed and the indoor or outdoor half of the axis takes over.
template <bool kVertical>
inline int start_movement_check(CpuState *cpu, RevozeFrame &f) {
  constexpr uint16_t e = kVertical ? 0xBA0A : 0xC4D4;
  constexpr uint8_t kDelta = kVertical ? 0x30 : 0x31;
  constexpr uint8_t kPlace = kVertical ? 0x20 : 0x22;
  constexpr uint8_t kFirst = kVertical ? 0x00 : 0x04;
  RVZ_BLOCK(e, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, kDelta));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(e + 0x04, RVZ_N(1, 1, 0xA0, 0xA5, 0xC9, 0xD0));
  revoze_ldy<1>(cpu, kFirst);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  revoze_cmp<1>(cpu, kVertical ? 0x01 : 0x02);
  RVZ_BRANCH(!cpu->z, by_delta);
  RVZ_BLOCK(e + 0x0C, RVZ_N(1, 1, 0xA5, 0x10));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, kPlace));
  RVZ_BRANCH(!cpu->n, probe);
  RVZ_BLOCK(e + 0x10, RVZ_N(1, 1, 0x80));
  goto down;
by_delta:
  RVZ_BLOCK(e + 0x12, RVZ_N(1, 1, 0xA5, 0x30));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, kDelta));
  RVZ_BRANCH(cpu->n, probe);
down:
  RVZ_BLOCK(e + 0x16, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, kFirst + 2);
probe:
  RVZ_BLOCK(e + 0x18, RVZ_N(1, 1, 0x98, 0x4A, 0x85, 0x20));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x66));
  RVZ_JSR(kVertical ? 0xCDCB : 0xCE2A, e + 0x1C);
  RVZ_BLOCK(e + 0x1F, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(cpu->z, outdoors);
  RVZ_BLOCK(e + 0x23, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(kVertical ? 0xBA35 : 0xC4FF, e + 0x23);
outdoors:
  RVZ_BLOCK(e + 0x26, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(kVertical ? 0xBEAF : 0xC8E9, e + 0x26);
done:
  RVZ_BLOCK(e + 0x29, RVZ_N(1, 1, 0x60));
  RVZ_RTS(e + 0x29);
}
