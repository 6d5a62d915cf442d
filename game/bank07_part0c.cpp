// Translated game routines with entries in $07:E000-$07:E7FF: the push-block
// target probe, the slope flags, recoil and incapacitation, the player's
// velocity step (walking and dash speeds, swim strokes and ice movement,
// sub-pixel integration, moving floors, conveyors and platform drag) and the
// walking animation with its swimming form.
#include "runtime/revoze_toolkit.h"

// $07:E026 PushBlock_GetTargetTileFlag: the attribute of the 8x8 tile at pixel
// row $00 and tile column $02 in the room's attribute map ($7F:2000, or
// $7F:3000 on the second floor layer) in X, and its push-block class from
// $07:DF26 in A (zero flag set for class 0). With 8-bit index registers on
// entry only the low byte of the layer is tested. Leaves 16-bit index
// registers.
RVZ_BODY(PushBlock_GetTargetTileFlag) {
  RVZ_BLOCK(0xE026, RVZ_N(0, X, 0xA5, 0x29, 0x0A, 0x0A, 0x0A, 0x85, 0xA5, 0x29, 0x18, 0x65, 0xA6,
                          0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<0>(cpu, 0xFFF8);
  for (int i = 0; i < 3; i++) revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_and<0>(cpu, 0x003F);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_BRANCH(cpu->z, first_layer);
  RVZ_BLOCK(0xE03C, RVZ_N(0, X, 0x18, 0x69));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x1000);
first_layer:
  RVZ_BLOCK(0xE040, RVZ_N(0, X, 0xC2) + RVZ_N(0, 0, 0xAA, 0xBF, 0x29, 0xAA, 0xBD, 0x29, 0x60));
  revoze_rep(cpu, 0x10);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xDF26, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_RTS(0xE051);
}
RVZ_ROUTINE(PushBlock_GetTargetTileFlag, 0x07E026, M0X0, M0X1)

int Player_HandleIncapacitated_Inner2_M1X1(CpuState *cpu);
int Ruza_HandleVelocityAndSandDrag_M1X1(CpuState *cpu);
int Ruza_ApplyMovingFloorVelocity_M1X1(CpuState *cpu);
int Player_SomethingWithVelocity_TiredOrSwim_M0X1(CpuState *cpu);

// The sub-pixel integration loop shared by the velocity step ($07:E3A2) and
// the conveyor ($07:E639), over the axes X = n down to 0 (the caller loads X):
//   axis:  TXA ASL TAY; LDA speed,X; ASL x4; CLC; ADC sub,X; STA sub,X
//          LDA speed,X; PHP; LSR x4; CMP #$08; BCC whole
//          ORA #$F0
//   whole: PLP; ADC $0020,Y; STA $0020,Y; LDA #$00; BIT speed,X; BPL high
//          LDA #$FF
//   high:  ADC $0021,Y; STA $0021,Y; DEX; BPL axis
// The fraction nibble of each signed 4.4 speed byte accumulates in the
// sub-pixel byte; its whole pixels, sign-extended, and the carry move the
// position word at $20 + 2X. The sub-pixel bytes are direct-page ($2A,X) in
// the velocity step and absolute ($041C,X) in the conveyor.
struct SignedAxesCode {
  uint16_t axis;      // address of the loop's first block
  uint8_t speed;      // direct-page base of the speed bytes
  uint16_t sub;       // base of the sub-pixel bytes
  bool sub_absolute;  // ADC/STA abs,X (else dp,X)
};
static bool integrate_signed_axes(CpuState *cpu, const SignedAxesCode &c, int *ret) {
  const uint32_t head = c.sub_absolute
                            ? RVZ_N(1, 1, 0x8A, 0x0A, 0xA8, 0xB5, 0x0A, 0x0A, 0x0A, 0x0A, 0x18,
                                    0x7D, 0x9D, 0xB5, 0x08, 0x4A, 0x4A, 0x4A, 0x4A, 0xC9, 0x90)
                            : RVZ_N(1, 1, 0x8A, 0x0A, 0xA8, 0xB5, 0x0A, 0x0A, 0x0A, 0x0A, 0x18,
                                    0x75, 0x95, 0xB5, 0x08, 0x4A, 0x4A, 0x4A, 0x4A, 0xC9, 0x90);
  // The head is two bytes longer with absolute sub-pixel bytes.
  const uint16_t whole = uint16_t(c.axis + (c.sub_absolute ? 0x1D : 0x1B));
  do {
    if (revoze_block(cpu, c.axis, head, ret)) return true;
    revoze_set_a<1>(cpu, cpu->X);
    revoze_asl_a<1>(cpu);
    revoze_set_index<1>(cpu, cpu->Y, cpu->A);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, c.speed, cpu->X));
    for (int i = 0; i < 4; i++) revoze_asl_a<1>(cpu);
    revoze_set_c(cpu, false);
    if (c.sub_absolute) {
      revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, c.sub, cpu->X));
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, c.sub, cpu->X));
    } else {
      revoze_adc<1>(cpu, revoze_ea_dp(cpu, uint8_t(c.sub), cpu->X));
      revoze_sta<1>(cpu, revoze_ea_dp(cpu, uint8_t(c.sub), cpu->X));
    }
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, c.speed, cpu->X));
    revoze_php(cpu);
    for (int i = 0; i < 4; i++) revoze_lsr_a<1>(cpu);
    revoze_cmp<1>(cpu, 0x08);
    if (cpu->c) {
      if (revoze_block(cpu, uint16_t(whole - 2), RVZ_N(1, 1, 0x09), ret)) return true;
      revoze_ora<1>(cpu, 0xF0);
    } else {
      revoze_branch_taken(cpu);
    }
    if (revoze_block(cpu, whole, RVZ_N(1, 1, 0x28, 0x79, 0x99, 0xA9, 0x34, 0x10), ret)) return true;
    revoze_plp(cpu);
    revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0020, cpu->Y));
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0020, cpu->Y));
    revoze_lda<1>(cpu, 0x00);
    revoze_bit<1>(cpu, revoze_ea_dp(cpu, c.speed, cpu->X));
    if (cpu->n) {
      if (revoze_block(cpu, uint16_t(whole + 0x0D), RVZ_N(1, 1, 0xA9), ret)) return true;
      revoze_lda<1>(cpu, 0xFF);
    } else {
      revoze_branch_taken(cpu);
    }
    if (revoze_block(cpu, uint16_t(whole + 0x0F), RVZ_N(1, 1, 0x79, 0x99, 0xCA, 0x10), ret))
      return true;
    revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0021, cpu->Y));
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0021, cpu->Y));
    revoze_dex<1>(cpu);
    if (cpu->n) break;
    revoze_branch_taken(cpu);
  } while (true);
  return false;
}
static constexpr SignedAxesCode kPlayerAxes = {0xE3A2, 0x27, 0x2A, false};
static constexpr SignedAxesCode kConveyorAxes = {0xE639, 0x72, 0x041C, true};
static int Ruza_MovePosition_from_E373(CpuState *cpu, RevozeFrame &f);
static int Ruza_HandleVelocityAndSandDrag_from_E3E0(CpuState *cpu, RevozeFrame &f);

// LDA $26 AND #mask STA $26, LDA $67 AND #mask STA $67, STZ speed: the
// movement locked to one axis of a doorway.
static void lock_to_axis(CpuState *cpu, uint8_t mask, uint8_t other_speed) {
  static constexpr uint8_t kBits[] = {0x26, 0x67};
  for (const uint8_t bits : kBits) {
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, bits));
    revoze_and<1>(cpu, mask);
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, bits));
  }
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, other_speed));
}

// LDA $20 STA $00 STA $3E, LDA $22 STA $01 STA $3F, LDA $21 STA $02 STA $40,
// LDA $23 STA $03 STA $41: the position before the frame's movement (Y low,
// X low, Y high, X high) to $00-$03 and to the copies at $3E-$41.
static void copy_position_before_move(CpuState *cpu) {
  static constexpr uint8_t kSources[4] = {0x20, 0x22, 0x21, 0x23};
  for (uint8_t slot = 0; slot < 4; slot++) {
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, kSources[slot]));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, slot));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, uint8_t(0x3E + slot)));
  }
}

// The push-back out of a slope, shared by both axes: moving backwards (delta
// negative) a positive depth in $00 is added zero-extended, moving forwards a
// negative depth sign-extended, to the position word; then slope_flags is the
// flag of the movement's direction with the table bits and the axis bit.
// Returns false when the routine ends without a push-back.
struct SlopePushCode {
  uint16_t test;          // block of LDA delta; BEQ; BPL
  uint8_t delta;          // $30 or $31
  uint8_t position;       // $20 or $22
  uint8_t back_flag;      // $08 up / $02 left
  uint8_t forward_flag;   // $04 down / $01 right
};
static bool slope_push_back(CpuState *cpu, const SlopePushCode &c, int *ret, bool *pushed) {
  *pushed = false;
  if (revoze_block(cpu, c.test, RVZ_N(1, 1, 0xA5, 0xF0), ret)) return false;
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, c.delta));
  if (cpu->z) {
    revoze_branch_taken(cpu);
    return true;
  }
  if (revoze_block(cpu, uint16_t(c.test + 4), RVZ_N(1, 1, 0x10), ret)) return false;
  uint8_t flag;
  if (cpu->n) {
    if (revoze_block(cpu, uint16_t(c.test + 6), RVZ_N(1, 1, 0xA5, 0xF0), ret)) return false;
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
    if (cpu->z) {
      revoze_branch_taken(cpu);
      return true;
    }
    if (revoze_block(cpu, uint16_t(c.test + 0x0A), RVZ_N(1, 1, 0x30), ret)) return false;
    if (cpu->n) {
      revoze_branch_taken(cpu);
      return true;
    }
    if (revoze_block(cpu, uint16_t(c.test + 0x0C),
                     RVZ_N(0, 1, 0xC2, 0x29, 0x18, 0x65, 0x85, 0xE2) + RVZ_N(1, 1, 0xA9, 0x80), ret))
      return false;
    revoze_rep(cpu, 0x20);
    revoze_and<0>(cpu, 0x00FF);
    flag = c.back_flag;
  } else {
    revoze_branch_taken(cpu);
    if (revoze_block(cpu, uint16_t(c.test + 0x1C), RVZ_N(1, 1, 0xA5, 0x10), ret)) return false;
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
    if (!cpu->n) {
      revoze_branch_taken(cpu);
      return true;
    }
    if (revoze_block(cpu, uint16_t(c.test + 0x20),
                     RVZ_N(0, 1, 0xC2, 0x09, 0x18, 0x65, 0x85, 0xE2) + RVZ_N(1, 1, 0xA9), ret))
      return false;
    revoze_rep(cpu, 0x20);
    revoze_ora<0>(cpu, 0xFF00);
    flag = c.forward_flag;
  }
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, c.position));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, c.position));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, flag);
  *pushed = true;
  return true;
}

// The flags: STA $6B; LDY #k0; LDA sel; AND #mask; BEQ bits; DEY;
// bits: LDA $E072,Y; ORA #axis; TSB $6B; RTS.
struct SlopeFlagsCode {
  uint16_t at;
  uint8_t k;        // table index without the selecting bit
  uint16_t select;  // absolute address of the selecting byte
  uint8_t mask;
  uint8_t axis;     // $10 or $20
};
static int slope_flags_and_return(CpuState *cpu, RevozeFrame &f, const SlopeFlagsCode &c) {
  RVZ_BLOCK(c.at, RVZ_N(1, 1, 0x85, 0xA0, 0xAD, 0x29, 0xF0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_ldy<1>(cpu, c.k);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, c.select));
  revoze_and<1>(cpu, c.mask);
  RVZ_BRANCH(cpu->z, bits);
  RVZ_BLOCK(uint16_t(c.at + 0x0B), RVZ_N(1, 1, 0x88));
  revoze_dey<1>(cpu);
bits:
  RVZ_BLOCK(uint16_t(c.at + 0x0C), RVZ_N(1, 1, 0xB9, 0x09, 0x04, 0x60));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE072, cpu->Y));
  revoze_ora<1>(cpu, c.axis);
  revoze_tsb<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  RVZ_RTS(uint16_t(c.at + 0x13));
}

// $07:E076 FlagMovingIntoSlopes_Y: the depth of a vertical move into a
// diagonal tile, from the slope's surface row at the player's column
// ($07:E052 + 4 x type + column) against the probe's row; a depth against the
// movement pushes the player back out and flags the slope.
RVZ_BODY(FlagMovingIntoSlopes_Y) {
  RVZ_BLOCK(0xE076, RVZ_N(1, 1, 0xAD, 0x29, 0x8D, 0xAE, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0051));
  revoze_and<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0000));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0022));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x000C));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, column);
  RVZ_BLOCK(0xE088, RVZ_N(1, 1, 0xCA));
  revoze_dex<1>(cpu);
column:
  RVZ_BLOCK(0xE089, RVZ_N(1, 1, 0xAD, 0x0A, 0x0A, 0x8D, 0x8A, 0x29, 0x18, 0x6D, 0xAA, 0xAD, 0x29,
                          0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x006E));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0001));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_and<1>(cpu, 0x07);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs(cpu, 0x0001));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0038));
  revoze_and<1>(cpu, 0x05);
  RVZ_BRANCH(!cpu->z, second);
  RVZ_BLOCK(0xE0A0, RVZ_N(1, 1, 0xBD, 0x38, 0xED, 0x85, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE052, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_abs(cpu, 0x0000));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  goto test;
second:
  RVZ_BLOCK(0xE0AB, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x006E));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, minus);
  RVZ_BLOCK(0xE0B2, RVZ_N(1, 1, 0xA5, 0x09, 0x80));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ora<1>(cpu, 0x08);
  goto row;
minus:
  RVZ_BLOCK(0xE0B8, RVZ_N(1, 1, 0xA9, 0x38, 0xE5));
  revoze_lda<1>(cpu, 0x08);
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x00));
row:
  RVZ_BLOCK(0xE0BD, RVZ_N(1, 1, 0x85, 0xBD, 0x38, 0xE5, 0xA4, 0xF0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE052, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x30));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xE0C9, RVZ_N(1, 1, 0x10));
  RVZ_BRANCH(!cpu->n, depth);
  RVZ_BLOCK(0xE0CB, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
depth:
  RVZ_BLOCK(0xE0CE, RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
test: {
  int ret;
  bool pushed;
  if (!slope_push_back(cpu, {0xE0D0, 0x30, 0x20, 0x08, 0x04}, &ret, &pushed)) return ret;
  if (pushed) return slope_flags_and_return(cpu, f, {0xE0FE, 0x03, 0x000C, 0x04, 0x10});
}
done:
  RVZ_BLOCK(0xE111, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE111);
}
RVZ_ROUTINE(FlagMovingIntoSlopes_Y, 0x07E076, M1X1)

// $07:E112 FlagMovingIntoSlopes_X: the same for a horizontal move, with the
// slope's surface column at the probe's row against the player's column.
RVZ_BODY(FlagMovingIntoSlopes_X) {
  RVZ_BLOCK(0xE112, RVZ_N(1, 1, 0xAD, 0xAC, 0xC0, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0022));
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, 0x006E));
  revoze_cpy<1>(cpu, 0x06);
  RVZ_BRANCH(!cpu->z, column);
  RVZ_BLOCK(0xE11C, RVZ_N(1, 1, 0x3A));
  revoze_dec_a<1>(cpu);
column:
  RVZ_BLOCK(0xE11D, RVZ_N(1, 1, 0x29, 0x8D, 0xAD, 0x29, 0xF0));
  revoze_and<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0000));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x000C));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, row51);
  RVZ_BLOCK(0xE129, RVZ_N(1, 1, 0xAD, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0053));
  goto row;
row51:
  RVZ_BLOCK(0xE12E, RVZ_N(1, 1, 0xAD));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0051));
row:
  RVZ_BLOCK(0xE131, RVZ_N(1, 1, 0x29, 0xAA, 0xAD, 0x0A, 0x0A, 0x8D, 0x8A, 0x18, 0x6D, 0xAA, 0xAD,
                          0x29, 0xD0));
  revoze_and<1>(cpu, 0x07);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x006E));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0001));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs(cpu, 0x0001));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0038));
  revoze_and<1>(cpu, 0x05);
  RVZ_BRANCH(!cpu->z, second);
  RVZ_BLOCK(0xE149, RVZ_N(1, 1, 0xBD, 0x38, 0xE5, 0x85, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE052, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  goto test;
second:
  RVZ_BLOCK(0xE153, RVZ_N(1, 1, 0xAD, 0x29, 0xAC, 0xC0, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0022));
  revoze_and<1>(cpu, 0x07);
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, 0x006E));
  revoze_cpy<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->c, other);
  // Types 4 and 6: the table against 8 - column.
  RVZ_BLOCK(0xE15F, RVZ_N(1, 1, 0x49, 0x18, 0x69, 0x85, 0xBD, 0x38, 0xE5, 0x80));
  revoze_eor<1>(cpu, 0xFF);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE052, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x02));
  goto sign;
other:
  RVZ_BLOCK(0xE16E, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
sign:
  RVZ_BLOCK(0xE171, RVZ_N(1, 1, 0xA4, 0xF0));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xE175, RVZ_N(1, 1, 0x10));
  RVZ_BRANCH(!cpu->n, depth);
  RVZ_BLOCK(0xE177, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
depth:
  RVZ_BLOCK(0xE17A, RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
test: {
  int ret;
  bool pushed;
  if (!slope_push_back(cpu, {0xE17C, 0x31, 0x22, 0x02, 0x01}, &ret, &pushed)) return ret;
  if (pushed) return slope_flags_and_return(cpu, f, {0xE1AA, 0x01, 0x006E, 0x02, 0x20});
}
done:
  RVZ_BLOCK(0xE1BD, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE1BD);
}
RVZ_ROUTINE(FlagMovingIntoSlopes_X, 0x07E112, M1X1)

// $07:E1DE on, the shared tail of the recoil code: on a slope (a bit in each
// pair of the slope flags) in player state 2 both recoil speeds bounce back
// (two's complement); in a doorway the movement is locked to the doorway's
// axis (direction bits masked, the other speed cleared).
template <int X>
static int incapacitated_from_E1DE(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xE1DE, RVZ_N(1, X, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_and<1>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, door);
  RVZ_BLOCK(0xE1E4, RVZ_N(1, X, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_and<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, door);
  RVZ_BLOCK(0xE1EA, RVZ_N(1, X, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, door);
  RVZ_BLOCK(0xE1F0, RVZ_N(1, X, 0xA5, 0x49, 0x1A, 0x85, 0xA5, 0x49, 0x1A, 0x85));
  static constexpr uint8_t kSpeeds[] = {0x28, 0x27};
  for (const uint8_t speed : kSpeeds) {
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, speed));
    revoze_eor<1>(cpu, 0xFF);
    revoze_inc_a<1>(cpu);
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, speed));
  }
door:
  RVZ_BLOCK(0xE1FE, RVZ_N(1, X, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, two);
  RVZ_BLOCK(0xE204, RVZ_N(1, X, 0xA5, 0x29, 0x85, 0xA5, 0x29, 0x85, 0x64));
  lock_to_axis(cpu, 0x0C, 0x28);
two:
  RVZ_BLOCK(0xE212, RVZ_N(1, X, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xE218, RVZ_N(1, X, 0xA5, 0x29, 0x85, 0xA5, 0x29, 0x85, 0x64));
  lock_to_axis(cpu, 0x03, 0x27);
done:
  RVZ_BLOCK(0xE226, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xE226);
}

// $07:E1BE Ruza_HandleRecoiling: the direction bits of the recoil speeds (the
// sign of each), merged axis by axis by the incapacitation code, which also
// bounces off slopes and locks doorway movement.
RVZ_BODY(Ruza_HandleRecoiling) {
  RVZ_BLOCK(0xE1BE, RVZ_N(1, 1, 0x64, 0xA0, 0xA5, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_ldy<1>(cpu, 0x08);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x27));
  RVZ_BRANCH(cpu->z, horizontal);
  RVZ_BLOCK(0xE1C6, RVZ_N(1, 1, 0x30));
  RVZ_BRANCH(cpu->n, up);
  RVZ_BLOCK(0xE1C8, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x04);
up:
  RVZ_BLOCK(0xE1CA, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE1D7, 0xE1CA);
horizontal:
  RVZ_BLOCK(0xE1CD, RVZ_N(1, 1, 0xA0, 0xA5, 0xF0));
  revoze_ldy<1>(cpu, 0x02);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x28));
  if (cpu->z) {
    revoze_branch_taken(cpu);
    return incapacitated_from_E1DE<1>(cpu, f);
  }
  RVZ_BLOCK(0xE1D3, RVZ_N(1, 1, 0x30));
  RVZ_BRANCH(cpu->n, merge);
  RVZ_BLOCK(0xE1D5, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x01);
merge:
  return revoze_tail_variant(cpu, f, Player_HandleIncapacitated_Inner2_M1X1);
}
RVZ_ROUTINE(Ruza_HandleRecoiling, 0x07E1BE, M1X1)

// $07:E1D7 Player_HandleIncapacitated_Inner2: merges the direction bits in Y
// into the player's direction bytes, then the slope bounce and doorway lock.
RVZ_BODY(Player_HandleIncapacitated_Inner2) {
  RVZ_BLOCK(0xE1D7, RVZ_N(1, X, 0x98, 0x05, 0x85, 0x85));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x26));
  return incapacitated_from_E1DE<X>(cpu, f);
}
RVZ_ROUTINE(Player_HandleIncapacitated_Inner2, 0x07E1D7, M1X0, M1X1)

// $07:E245 Ruza_HandleVelocity: the velocity step of the walking, dashing,
// swimming and falling states. A frozen step only copies the position; swimming
// and ice movement go to the stroke code; a short dash takes the fixed dash
// speed; otherwise the speed comes from the ROM table at $07:E227 (indexed by
// the speed selection, one more on a diagonal), is signed per axis into the
// velocity bytes and integrated by the code of Ruza_MovePosition from $07:E373.
RVZ_BODY(Ruza_HandleVelocity) {
  RVZ_BLOCK(0xE245, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA5, 0xC9, 0xD0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, chk7b);
  RVZ_BLOCK(0xE24E, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x0E);
  RVZ_BRANCH(cpu->z, frozen);
chk7b:
  RVZ_BLOCK(0xE254, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0B7B));
  RVZ_BRANCH(cpu->z, moving);
frozen:
  RVZ_BLOCK(0xE259, RVZ_N(1, 1, 0xA5, 0x85, 0x85, 0xA5, 0x85, 0x85, 0xA5, 0x85, 0x85, 0xA5, 0x85,
                          0x85, 0x4C));
  copy_position_before_move(cpu);
  return revoze_tail_variant(cpu, f, Ruza_HandleVelocityAndSandDrag_M1X1);
moving:
  RVZ_BLOCK(0xE274, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, swim);
  RVZ_BLOCK(0xE27A, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x034A));
  RVZ_BRANCH(cpu->z, noice);
  RVZ_BLOCK(0xE27F, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(cpu->z, swim);
  RVZ_BLOCK(0xE284, RVZ_N(1, 1, 0xA9, 0x85, 0x80));
  revoze_lda<1>(cpu, 0x18);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  goto clear;
swim:
  RVZ_BLOCK(0xE28A, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0xE42A, 0xE28A);
noice:
  RVZ_BLOCK(0xE28D, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(cpu->z, walk);
  RVZ_BLOCK(0xE292, RVZ_N(1, 1, 0x64, 0xAD, 0xC9, 0xB0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x57));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02F1));
  revoze_cmp<1>(cpu, 0x10);
  RVZ_BRANCH(cpu->c, walk);
  RVZ_BLOCK(0xE29B, RVZ_N(1, 1, 0x4C));
  goto dash;
walk:
  RVZ_BLOCK(0xE29E, RVZ_N(1, 1, 0xAD, 0x0D, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0316));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0317));
  revoze_cmp<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, index);
  RVZ_BLOCK(0xE2A8, RVZ_N(1, 1, 0x82));
  // BRL $E402: the shared way out of Ruza_HandleVelocityAndSandDrag.
  RVZ_BLOCK(0xE402, RVZ_N(1, 1, 0xE2, 0xAB, 0x6B));
  revoze_sep(cpu, 0x20);
  revoze_plb(cpu);
  RVZ_RTL(0xE404);
index:
  RVZ_BLOCK(0xE2AB, RVZ_N(1, 1, 0xA5, 0xAC, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  RVZ_BRANCH(cpu->z, storei);
  RVZ_BLOCK(0xE2B2, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x10);
  RVZ_BRANCH(!cpu->z, not10);
  RVZ_BLOCK(0xE2B6, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x16);
  goto storei;
not10:
  RVZ_BLOCK(0xE2BA, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->z, not0c);
  RVZ_BLOCK(0xE2BE, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x0E);
  goto storei;
not0c:
  RVZ_BLOCK(0xE2C2, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x0C);
storei:
  RVZ_BLOCK(0xE2C4, RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
clear:
  RVZ_BLOCK(0xE2C6, RVZ_N(1, 1, 0x9C, 0x9C, 0x9C, 0x9C, 0xA6, 0xA5, 0x29, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0027));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0028));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0068));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0069));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, axis1);
  RVZ_BLOCK(0xE2DA, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, axis1);
  RVZ_BLOCK(0xE2E0, RVZ_N(1, 1, 0xE8));
  revoze_inx<1>(cpu);
axis1:
  RVZ_BLOCK(0xE2E1, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  RVZ_BRANCH(cpu->z, pit0);
  RVZ_BLOCK(0xE2E5, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, plain);
  RVZ_BLOCK(0xE2E9, RVZ_N(1, 1, 0xA5, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x57));
  revoze_cmp<1>(cpu, 0x30);
  RVZ_BRANCH(!cpu->c, below30);
  RVZ_BLOCK(0xE2EF, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x20);
  goto addtab;
below30:
  RVZ_BLOCK(0xE2F3, RVZ_N(1, 1, 0x69, 0x80));
  revoze_adc<1>(cpu, 0x08);
  goto addtab;
plain:
  RVZ_BLOCK(0xE2F7, RVZ_N(1, 1, 0xA5));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x57));
addtab:
  RVZ_BLOCK(0xE2F9, RVZ_N(1, 1, 0x85, 0x18, 0x7D, 0x80));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x57));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0xE227, cpu->X));
  goto speed;
pit0:
  RVZ_BLOCK(0xE301, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x57));
  RVZ_BRANCH(!cpu->z, addend);
  RVZ_BLOCK(0xE305, RVZ_N(1, 1, 0xBD, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE227, cpu->X));
  goto speed;
addend:
  // A growing addend walks at the stair or plain base speed without the
  // diagonal, then takes over as the speed itself up to $10.
  RVZ_BLOCK(0xE30A, RVZ_N(1, 1, 0xA2, 0xA4, 0xC0, 0xF0));
  revoze_ldx<1>(cpu, 0x0A);
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_cpy<1>(cpu, 0x08);
  RVZ_BRANCH(cpu->z, stairs);
  RVZ_BLOCK(0xE312, RVZ_N(1, 1, 0xC0, 0xF0));
  revoze_cpy<1>(cpu, 0x10);
  RVZ_BRANCH(cpu->z, stairs);
  RVZ_BLOCK(0xE316, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x02);
stairs:
  RVZ_BLOCK(0xE318, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, not1);
  RVZ_BLOCK(0xE31C, RVZ_N(1, 1, 0xBD, 0x1A, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE227, cpu->X));
  revoze_inc_a<1>(cpu);
  goto speed;
not1:
  RVZ_BLOCK(0xE322, RVZ_N(1, 1, 0xC9, 0x90));
  revoze_cmp<1>(cpu, 0x10);
  RVZ_BRANCH(!cpu->c, step);
  RVZ_BLOCK(0xE326, RVZ_N(1, 1, 0x64, 0x64, 0xBD, 0x80));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x57));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE227, cpu->X));
  goto speed;
step:
  RVZ_BLOCK(0xE32F, RVZ_N(1, 1, 0x1A, 0x85));
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x57));
speed:
  RVZ_BLOCK(0xE332, RVZ_N(1, 1, 0x85, 0x85, 0xA9, 0x85, 0xA9, 0x85, 0xA2));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_ldx<1>(cpu, 0x01);
sign:
  // Horizontal (X = 1), then vertical: the axis mask in $0C, its negative
  // direction in $0D, both moved up two bits per axis.
  RVZ_BLOCK(0xE340, RVZ_N(1, 1, 0xA5, 0x25, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_BRANCH(cpu->z, next);
  RVZ_BLOCK(0xE346, RVZ_N(1, 1, 0x25, 0xF0));
  revoze_and<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  RVZ_BRANCH(cpu->z, keep);
  RVZ_BLOCK(0xE34A, RVZ_N(1, 1, 0xB5, 0x49, 0x1A, 0x95));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0A, cpu->X));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0A, cpu->X));
keep:
  RVZ_BLOCK(0xE351, RVZ_N(1, 1, 0xB5, 0x95));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0A, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x27, cpu->X));
next:
  RVZ_BLOCK(0xE355, RVZ_N(1, 1, 0x06, 0x06, 0x06, 0x06, 0xCA, 0x10));
  revoze_asl<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_asl<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_asl<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_asl<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, sign);
  // The walking step holds the altitude at $FFFF, falling by $FF.
  RVZ_BLOCK(0xE360, RVZ_N(1, 1, 0xA9, 0x8D, 0x8D, 0x8D, 0x9C, 0x80));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0029));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0024));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0025));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x002C));
  return Ruza_MovePosition_from_E373(cpu, f);

dash:
  // $07:E545, the fixed dash speed: $0180 (or $0150 on special ground) while a
  // direction button is held, applied along the lowest direction bit only.
  RVZ_BLOCK(0xE545, RVZ_N(0, 1, 0xC2, 0x64, 0xA5, 0x29, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<0>(cpu, 0x000F);
  RVZ_BRANCH(cpu->z, zero);
  RVZ_BLOCK(0xE550, RVZ_N(0, 1, 0xA9, 0xAC, 0xF0));
  revoze_lda<0>(cpu, 0x0180);
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  RVZ_BRANCH(cpu->z, store);
  RVZ_BLOCK(0xE558, RVZ_N(0, 1, 0xA9));
  revoze_lda<0>(cpu, 0x0150);
store:
  RVZ_BLOCK(0xE55B, RVZ_N(0, 1, 0x85));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
zero:
  RVZ_BLOCK(0xE55D, RVZ_N(0, 1, 0x64, 0x64, 0x64, 0xAD, 0x4A, 0xB0));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0067));
  revoze_lsr_a<0>(cpu);
  RVZ_BRANCH(cpu->c, right);
  RVZ_BLOCK(0xE569, RVZ_N(0, 1, 0x4A, 0xB0));
  revoze_lsr_a<0>(cpu);
  RVZ_BRANCH(cpu->c, left);
  RVZ_BLOCK(0xE56C, RVZ_N(0, 1, 0x4A, 0xB0));
  revoze_lsr_a<0>(cpu);
  RVZ_BRANCH(cpu->c, down);
  RVZ_BLOCK(0xE56F, RVZ_N(0, 1, 0x4A, 0xB0));
  revoze_lsr_a<0>(cpu);
  RVZ_BRANCH(cpu->c, up);
  RVZ_BLOCK(0xE572, RVZ_N(0, 1, 0xE2, 0xAB, 0x6B));
  revoze_sep(cpu, 0x20);
  revoze_plb(cpu);
  RVZ_RTL(0xE575);
right:
  RVZ_BLOCK(0xE576, RVZ_N(0, 1, 0xA2, 0x80));
  revoze_ldx<1>(cpu, 0x0A);
  goto plus;
left:
  RVZ_BLOCK(0xE57A, RVZ_N(0, 1, 0xA2, 0x80));
  revoze_ldx<1>(cpu, 0x0A);
  goto minus;
down:
  RVZ_BLOCK(0xE57E, RVZ_N(0, 1, 0xA2, 0x80));
  revoze_ldx<1>(cpu, 0x08);
  goto plus;
up:
  RVZ_BLOCK(0xE582, RVZ_N(0, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x08);
minus:
  RVZ_BLOCK(0xE584, RVZ_N(0, 1, 0xA5, 0x49, 0x1A, 0x80));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_eor<0>(cpu, 0xFFFF);
  revoze_inc_a<0>(cpu);
  goto axis;
plus:
  RVZ_BLOCK(0xE58C, RVZ_N(0, 1, 0xA5));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
axis:
  RVZ_BLOCK(0xE58E, RVZ_N(0, 1, 0x95, 0xE2, 0x4C));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00, cpu->X));
  revoze_sep(cpu, 0x20);
  RVZ_JMP(0xE4D3, 0xE592);
}
RVZ_ROUTINE(Ruza_HandleVelocity, 0x07E245, M1X1)

// $07:E373, the shared integration of Ruza_MovePosition: the position before
// the move to $00-$03 and $3E-$41; unless a platform holds the player, each
// velocity byte's fraction goes into its sub-pixel byte (the carry moving one
// pixel more) and its signed whole pixels into the position; then the moving
// floor and the conveyor, and on to the drag and the deltas.
static int Ruza_MovePosition_from_E373(CpuState *cpu, RevozeFrame &f) {
  int ret;
  RVZ_BLOCK(0xE373, RVZ_N(1, 1, 0xA5, 0x85, 0x85, 0xA5, 0x85, 0x85, 0xA5, 0x85, 0x85, 0xA5, 0x85,
                          0x85, 0xA5, 0xC9, 0xF0));
  copy_position_before_move(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x0A);
  RVZ_BRANCH(cpu->z, move);
  RVZ_BLOCK(0xE391, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02F5));
  revoze_cmp<1>(cpu, 0x02);
  if (!cpu->z) goto move;
  revoze_branch_taken(cpu);
  return revoze_tail_variant(cpu, f, Ruza_HandleVelocityAndSandDrag_M1X1);
move:
  RVZ_BLOCK(0xE398, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(cpu->z, flat);
  RVZ_BLOCK(0xE39C, RVZ_N(1, 1, 0xA2, 0x80));
  revoze_ldx<1>(cpu, 0x02);
  goto axis;
flat:
  RVZ_BLOCK(0xE3A0, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x01);
axis:
  if (integrate_signed_axes(cpu, kPlayerAxes, &ret)) return ret;
  RVZ_BLOCK(0xE3D5, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE595, 0xE3D5);
  RVZ_BLOCK(0xE3D8, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE5F0, 0xE3D8);
  RVZ_BLOCK(0xE3DB, RVZ_N(1, 1, 0x80));
  return revoze_tail_variant(cpu, f, Ruza_HandleVelocityAndSandDrag_M1X1);
}

// $07:E370 Ruza_MovePosition: integrates the velocity bytes the caller set, in
// the data bank $07 (pulled back by the shared end).
RVZ_BODY(Ruza_MovePosition) {
  RVZ_BLOCK(0xE370, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  return Ruza_MovePosition_from_E373(cpu, f);
}
RVZ_ROUTINE(Ruza_MovePosition, 0x07E370, M1X1)

// $07:E3DD bank_07_E3DD: only the drag and the deltas, for a caller that moved
// the player itself (from the old low bytes it left in $00/$01).
RVZ_BODY(bank_07_E3DD) {
  RVZ_BLOCK(0xE3DD, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  return Ruza_HandleVelocityAndSandDrag_from_E3E0(cpu, f);
}
RVZ_ROUTINE(bank_07_E3DD, 0x07E3DD, M1X1)

// $07:E3E0, the common end of the velocity step: the drag words of a moving
// platform or sand are added to the position, the frame's deltas are the new
// low bytes minus those in $00/$01, and the caller's data bank comes back.
static int Ruza_HandleVelocityAndSandDrag_from_E3E0(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xE3E0, RVZ_N(0, 1, 0xC2, 0xA5, 0x18, 0x6D, 0x85, 0xA5, 0x18, 0x6D, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0x38, 0xE5, 0x85, 0xA5, 0x38, 0xE5, 0x85));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0B7E));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0B7C));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_BLOCK(0xE402, RVZ_N(1, 1, 0xE2, 0xAB, 0x6B));
  revoze_sep(cpu, 0x20);
  revoze_plb(cpu);
  RVZ_RTL(0xE404);
}

// $07:E3E0 Ruza_HandleVelocityAndSandDrag: reached by a jump with the caller's
// data bank pushed; one body for every entry width (it sets its own).
RVZ_SHARED_BODY(Ruza_HandleVelocityAndSandDrag) {
  return Ruza_HandleVelocityAndSandDrag_from_E3E0(cpu, f);
}
RVZ_SHARED_ROUTINE(Ruza_HandleVelocityAndSandDrag, 0x07E3E0, M0X0, M0X1, M1X0, M1X1)

// $07:E42A HandleSwimStrokeAndSubpixels: the accelerated movement of swimming
// and ice. Per axis (X = 2 horizontal, 0 vertical; word arrays at base + X)
// the speed grows by the acceleration of its phase and ice row, up to the
// axis's cap, while it stays positive; a stopped axis drops its direction
// bits and restarts (with a small speed after phase 2). The speed, cut to
// three quarters on a diagonal and signed by the axis's direction, is the
// velocity word at $08 + X; then on into the integration at $07:E4D3.
RVZ_BODY(HandleSwimStrokeAndSubpixels) {
  RVZ_BLOCK(0xE42A, RVZ_N(M, X, 0x9C, 0x9C) + RVZ_N(0, 1, 0xC2, 0xA2));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0027));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0028));
  revoze_rep(cpu, 0x20);
  revoze_ldx<1>(cpu, 0x02);
axis:
  RVZ_BLOCK(0xE434, RVZ_N(0, 1, 0x74, 0xDE, 0x10));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x08, cpu->X));
  revoze_dec<0>(cpu, revoze_ea_abs(cpu, 0x0326, cpu->X));
  RVZ_BRANCH(!cpu->n, timed);
  // An expired timer puts the axis back in phase 1.
  RVZ_BLOCK(0xE43B, RVZ_N(0, 1, 0xA9, 0x9D, 0x9E));
  revoze_lda<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x032B, cpu->X));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0326, cpu->X));
timed:
  RVZ_BLOCK(0xE444, RVZ_N(0, 1, 0xBD, 0x0A, 0xA8, 0xAD, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x032B, cpu->X));
  revoze_asl_a<0>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x034A));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, accel);
  RVZ_BLOCK(0xE451, RVZ_N(0, 1, 0x0A, 0x0A, 0x0A, 0x85, 0x98, 0x18, 0x65, 0xA8));
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
accel:
  RVZ_BLOCK(0xE45B, RVZ_N(0, 1, 0xB9, 0x18, 0x7D, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xE406, cpu->Y));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x033C, cpu->X));
  RVZ_BRANCH(cpu->z, stopped);
  RVZ_BLOCK(0xE464, RVZ_N(0, 1, 0x30));
  RVZ_BRANCH(cpu->n, stopped);
  RVZ_BLOCK(0xE466, RVZ_N(0, 1, 0x48, 0x8A, 0x18, 0x7D, 0x0A, 0xA8, 0xB9, 0x04, 0x68, 0xDD, 0x90));
  revoze_pha<0>(cpu);
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x0338, cpu->X));
  revoze_asl_a<0>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xE422, cpu->Y));
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_pla<0>(cpu);
  revoze_cmp<0>(cpu, revoze_ea_abs_read(cpu, 0x0334, cpu->X));
  RVZ_BRANCH(!cpu->c, store);
  RVZ_BLOCK(0xE479, RVZ_N(0, 1, 0xBD, 0x80));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0334, cpu->X));
  goto store;
stopped:
  RVZ_BLOCK(0xE47E, RVZ_N(0, 1, 0xBD, 0x25, 0x85, 0x85, 0xBD, 0xC9, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xE41E, cpu->X));
  revoze_and<0>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x032B, cpu->X));
  revoze_cmp<0>(cpu, 0x0002);
  RVZ_BRANCH(!cpu->z, rest);
  RVZ_BLOCK(0xE48F, RVZ_N(0, 1, 0x9E, 0xAD, 0x9D, 0xA9, 0x80));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x032B, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x9639));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0334, cpu->X));
  revoze_lda<0>(cpu, 0x0002);
  goto store;
rest:
  RVZ_BLOCK(0xE49D, RVZ_N(0, 1, 0x9E, 0x9E, 0xA9));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0334, cpu->X));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x032B, cpu->X));
  revoze_lda<0>(cpu, 0x0000);
store:
  RVZ_BLOCK(0xE4A6, RVZ_N(0, 1, 0x9D, 0x95, 0xA5, 0xF0));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x033C, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x6A));
  RVZ_BRANCH(cpu->z, sign);
  // On a diagonal: v - v / 4.
  RVZ_BLOCK(0xE4AF, RVZ_N(0, 1, 0xB5, 0x4A, 0x4A, 0x85, 0xB5, 0x38, 0xE5, 0x95));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08, cpu->X));
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08, cpu->X));
sign:
  RVZ_BLOCK(0xE4BC, RVZ_N(0, 1, 0xBD, 0x29, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0338, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(!cpu->z, next);
  RVZ_BLOCK(0xE4C4, RVZ_N(0, 1, 0xB5, 0x49, 0x1A, 0x95));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08, cpu->X));
  revoze_eor<0>(cpu, 0xFFFF);
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08, cpu->X));
next:
  RVZ_BLOCK(0xE4CC, RVZ_N(0, 1, 0xCA, 0xCA, 0x30));
  revoze_dex<1>(cpu);
  revoze_dex<1>(cpu);
  if (!cpu->n) {
    RVZ_BLOCK(0xE4D0, RVZ_N(0, 1, 0x4C));
    goto axis;
  }
  revoze_branch_taken(cpu);
  return revoze_tail_variant(cpu, f, Player_SomethingWithVelocity_TiredOrSwim_M0X1);
}
RVZ_ROUTINE(HandleSwimStrokeAndSubpixels, 0x07E42A, M0X1, M1X1)

// $07:E4D3 Player_SomethingWithVelocity_TiredOrSwim: integrates the velocity
// words $08 (vertical) and $0A (horizontal), 1/256 pixel per frame with the
// high byte's $08-$FF moving backwards, with sub-pixels; each axis's speed
// byte is its whole pixels (made positive) and the fraction's upper nibble.
// The moving floor adds its displacement in room mode 4; then the drag and the
// deltas. One body: it sets an 8-bit accumulator first.
RVZ_SHARED_BODY(Player_SomethingWithVelocity_TiredOrSwim) {
  RVZ_BLOCK(0xE4D3, RVZ_N(1, 1, 0xE2, 0xA5, 0x85, 0x85, 0xA5, 0x85, 0x85, 0xA5, 0x85, 0x85, 0xA5,
                          0x85, 0x85, 0xA2, 0xA0));
  revoze_sep(cpu, 0x20);
  copy_position_before_move(cpu);
  revoze_ldx<1>(cpu, 0x02);
  revoze_ldy<1>(cpu, 0x01);
move:
  RVZ_BLOCK(0xE4F1, RVZ_N(1, 1, 0xB5, 0x18, 0x79, 0x99, 0xB5, 0x89, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x08, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x002A, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x002A, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x09, cpu->X));
  revoze_bit<1>(cpu, uint16_t(0xF8));
  RVZ_BRANCH(cpu->z, low);
  RVZ_BLOCK(0xE500, RVZ_N(1, 1, 0x09));
  revoze_ora<1>(cpu, 0xF0);
low:
  RVZ_BLOCK(0xE502, RVZ_N(1, 1, 0x75, 0x95, 0xB5, 0x29, 0xF0));
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x20, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x20, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x09, cpu->X));
  revoze_and<1>(cpu, 0xF8);
  RVZ_BRANCH(cpu->z, high);
  RVZ_BLOCK(0xE50C, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0xFF);
high:
  RVZ_BLOCK(0xE50E, RVZ_N(1, 1, 0x75, 0x95, 0x56, 0x56, 0x56, 0x56, 0xB5, 0x10));
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x21, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x21, cpu->X));
  for (int i = 0; i < 4; i++) revoze_lsr<1>(cpu, revoze_ea_dp(cpu, 0x08, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x09, cpu->X));
  RVZ_BRANCH(!cpu->n, speed);
  RVZ_BLOCK(0xE51E, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
speed:
  RVZ_BLOCK(0xE521, RVZ_N(1, 1, 0x0A, 0x0A, 0x0A, 0x0A, 0x1D, 0x99, 0xCA, 0xCA, 0x88, 0x10));
  for (int i = 0; i < 4; i++) revoze_asl_a<1>(cpu);
  revoze_ora<1>(cpu, revoze_ea_abs_read(cpu, 0x0008, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0027, cpu->Y));
  revoze_dex<1>(cpu);
  revoze_dex<1>(cpu);
  revoze_dey<1>(cpu);
  RVZ_BRANCH(!cpu->n, move);
  RVZ_BLOCK(0xE530, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, fixed);
  RVZ_BLOCK(0xE537, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE5CD, 0xE537);
fixed:
  RVZ_BLOCK(0xE53A, RVZ_N(1, 1, 0x9C, 0x9C, 0xE2, 0x4C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0068));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0069));
  revoze_sep(cpu, 0x30);
  return revoze_tail_variant(cpu, f, Ruza_HandleVelocityAndSandDrag_M1X1);
}
RVZ_SHARED_ROUTINE(Player_SomethingWithVelocity_TiredOrSwim, 0x07E4D3, M0X1, M1X1)

// $07:E595 Ruza_HandleMovingFloor: on the ground of a room with a moving floor
// (collision bits 0 and 1 of $0322 both set, not grappling), marks the floor's
// direction from the sign of the low bytes of its displacement words and runs
// on into the displacement itself.
RVZ_BODY(Ruza_HandleMovingFloor) {
  RVZ_BLOCK(0xE595, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xE59A, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  RVZ_BRANCH(cpu->z, ground);
  RVZ_BLOCK(0xE59E, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(!cpu->z, done);
ground:
  RVZ_BLOCK(0xE5A2, RVZ_N(1, 1, 0xAD, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0322));
  revoze_and<1>(cpu, 0x03);
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xE5AB, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x13);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xE5B1, RVZ_N(1, 1, 0xA0, 0xAD, 0xF0));
  revoze_ldy<1>(cpu, 0x08);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0310));
  RVZ_BRANCH(cpu->z, horizontal);
  RVZ_BLOCK(0xE5B8, RVZ_N(1, 1, 0x30));
  RVZ_BRANCH(cpu->n, up);
  RVZ_BLOCK(0xE5BA, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x04);
up:
  RVZ_BLOCK(0xE5BC, RVZ_N(1, 1, 0x98, 0x04));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_tsb<1>(cpu, revoze_ea_dp(cpu, 0x67));
horizontal:
  RVZ_BLOCK(0xE5BF, RVZ_N(1, 1, 0xA0, 0xAD, 0xF0));
  revoze_ldy<1>(cpu, 0x02);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0312));
  RVZ_BRANCH(cpu->z, apply);
  RVZ_BLOCK(0xE5C6, RVZ_N(1, 1, 0x30));
  RVZ_BRANCH(cpu->n, left);
  RVZ_BLOCK(0xE5C8, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x01);
left:
  RVZ_BLOCK(0xE5CA, RVZ_N(1, 1, 0x98, 0x04));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_tsb<1>(cpu, revoze_ea_dp(cpu, 0x67));
apply:
  return revoze_tail_variant(cpu, f, Ruza_ApplyMovingFloorVelocity_M1X1);
done:
  RVZ_BLOCK(0xE5E3, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE5E3);
}
RVZ_ROUTINE(Ruza_HandleMovingFloor, 0x07E595, M1X1)

// $07:E5CD Ruza_ApplyMovingFloorVelocity: the moving floor's displacement words
// ($0310 vertical, $0312 horizontal) added to the position; returns with an
// 8-bit accumulator. The diagonal flag is cleared at the entry width.
RVZ_BODY(Ruza_ApplyMovingFloorVelocity) {
  RVZ_BLOCK(0xE5CD, RVZ_N(M, X, 0x64) + RVZ_N(0, X, 0xC2, 0xA5, 0x18, 0x6D, 0x85, 0xA5, 0x18, 0x6D,
                                               0x85, 0xE2));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x6A));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0310));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0312));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sep(cpu, 0x20);
  RVZ_BLOCK(0xE5E3, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xE5E3);
}
RVZ_ROUTINE(Ruza_ApplyMovingFloorVelocity, 0x07E5CD, M0X0, M0X1, M1X0, M1X1)

// $07:E5F0 Ruza_ApplyConveyor: a player on the ground of a conveyor tile (not
// with bit 0 of the action byte $0376, grappling or in an auxiliary state) is
// marked moving in the conveyor's direction and carried by its signed 4.4
// speeds with sub-pixel bytes of its own. A dash at the moment of its launch
// ($02F1 = $20) along the conveyor's direction cancels the push for that frame.
RVZ_BODY(Ruza_ApplyConveyor) {
  RVZ_BLOCK(0xE5F0, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x03F3));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xE5F5, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  RVZ_BRANCH(cpu->z, ground);
  RVZ_BLOCK(0xE5F9, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(!cpu->z, done);
ground:
  RVZ_BLOCK(0xE5FD, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xE604, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x13);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xE60A, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xE60E, RVZ_N(1, 1, 0xAD, 0x3A, 0xAA, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x03F3));
  revoze_dec_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(cpu->z, push);
  RVZ_BLOCK(0xE618, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02F1));
  revoze_cmp<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, push);
  RVZ_BLOCK(0xE61F, RVZ_N(1, 1, 0xBD, 0x25, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE5E4, cpu->X));
  revoze_and<1>(cpu, revoze_ea_dp(cpu, 0x67));
  RVZ_BRANCH(!cpu->z, done);
push: {
  RVZ_BLOCK(0xE626, RVZ_N(1, 1, 0x64, 0xBD, 0x04, 0xBD, 0x85, 0xBD, 0x85, 0xA2));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6A));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE5E4, cpu->X));
  revoze_tsb<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE5E8, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE5EC, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x73));
  revoze_ldx<1>(cpu, 0x01);
  int ret;
  if (integrate_signed_axes(cpu, kConveyorAxes, &ret)) return ret;
  RVZ_BLOCK(0xE66E, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0xE670);
}
done:
  RVZ_BLOCK(0xE5E3, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE5E3);
}
RVZ_ROUTINE(Ruza_ApplyConveyor, 0x07E5F0, M1X1)

int Ruza_HandleMovingAnimationSwimming_M1X1(CpuState *cpu);
int Ruza_HandleMovingAnimation_Dash_M1X1(CpuState *cpu);

// PLB; RTL at $07:E7CC: the walking animation's shared way out.
static int walk_animation_return(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xE7CC, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xE7CD);
}

// The step advance of the 6-step ($07:E765) and 4-step ($07:E7CE) cycles, the
// same code with the limit L: a step at or past L, or a held platform, resets
// the step to 0; otherwise the delay counts to the threshold at $07:E675 + X
// and the step moves on, wrapping from L to 0.
static int walk_short_cycle(CpuState *cpu, RevozeFrame &f, uint16_t at, uint8_t limit) {
  RVZ_BLOCK(at, RVZ_N(1, 1, 0xAD, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x002E));
  revoze_cmp<1>(cpu, limit);
  RVZ_BRANCH(cpu->c, reset);
  RVZ_BLOCK(uint16_t(at + 0x07), RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02F5));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, reset);
  RVZ_BLOCK(uint16_t(at + 0x0E), RVZ_N(1, 1, 0xBD, 0x85, 0xE6, 0xA5, 0xC5, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE675, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x2D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2D));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(uint16_t(at + 0x1B), RVZ_N(1, 1, 0x9C, 0xAD, 0x1A, 0xC9, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x002D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x002E));
  revoze_inc_a<1>(cpu);
  revoze_cmp<1>(cpu, limit);
  RVZ_BRANCH(!cpu->z, store);
reset:
  RVZ_BLOCK(uint16_t(at + 0x26), RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x00);
store:
  RVZ_BLOCK(uint16_t(at + 0x28), RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x2E));
done:
  RVZ_BLOCK(uint16_t(at + 0x2A), RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(uint16_t(at + 0x2B));
}

// $07:E707 on: the dash switch, the row of the step thresholds (facing, speed
// selection, ice with no direction held) and the choice of the cycle.
static int walk_animation_from_E707(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xE707, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(cpu->z, row);
  RVZ_BLOCK(0xE70C, RVZ_N(1, 1, 0x4C));
  return revoze_tail_variant(cpu, f, Ruza_HandleMovingAnimation_Dash_M1X1);
row:
  RVZ_BLOCK(0xE70F, RVZ_N(1, 1, 0xA5, 0x4A, 0xAA, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(cpu->z, more);
  RVZ_BLOCK(0xE719, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x034A));
  RVZ_BRANCH(!cpu->z, ice);
  RVZ_BLOCK(0xE71E, RVZ_N(1, 1, 0x80));
  goto cycle;
ice:
  RVZ_BLOCK(0xE720, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, more);
  // On ice with no direction held the step restarts.
  RVZ_BLOCK(0xE726, RVZ_N(1, 1, 0x64, 0x82));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  return walk_animation_return(cpu, f);
more:
  RVZ_BLOCK(0xE72B, RVZ_N(1, 1, 0x8A, 0x18, 0x69, 0xAA));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x04);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
cycle:
  RVZ_BLOCK(0xE730, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x17);
  RVZ_BRANCH(!cpu->z, walking);
  RVZ_BLOCK(0xE736, RVZ_N(1, 1, 0x4C));
  return walk_short_cycle(cpu, f, 0xE7CE, 4);
walking:
  RVZ_BLOCK(0xE739, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_cmp<1>(cpu, 0x0E);
  RVZ_BRANCH(cpu->z, six);
  RVZ_BLOCK(0xE73F, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x12);
  RVZ_BRANCH(cpu->z, row0c);
  RVZ_BLOCK(0xE743, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x13);
  RVZ_BRANCH(cpu->z, row0c);
  RVZ_BLOCK(0xE747, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(!cpu->z, six);
  RVZ_BLOCK(0xE74E, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_and<1>(cpu, 0x8D);
  RVZ_BRANCH(cpu->z, ground);
  RVZ_BLOCK(0xE754, RVZ_N(1, 1, 0xA2, 0x80));
  revoze_ldx<1>(cpu, 0x0C);
  goto six;
ground:
  RVZ_BLOCK(0xE758, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  RVZ_BRANCH(!cpu->z, six);
  RVZ_BLOCK(0xE75D, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  RVZ_BRANCH(!cpu->z, six);
  RVZ_BLOCK(0xE761, RVZ_N(1, 1, 0x80));
  goto eight;
row0c:
  RVZ_BLOCK(0xE763, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x0C);
six:
  return walk_short_cycle(cpu, f, 0xE765, 6);
eight:
  // $07:E791, the 8-step cycle: steps 1 to 8 with the thresholds at $07:E685
  // indexed by the step, 8 further on for speed 6 and again for ice.
  RVZ_BLOCK(0xE791, RVZ_N(1, 1, 0xA6, 0xA5, 0xC9, 0xD0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(!cpu->z, ice8);
  RVZ_BLOCK(0xE799, RVZ_N(1, 1, 0x8A, 0x18, 0x69, 0xAA));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x08);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
ice8:
  RVZ_BLOCK(0xE79E, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x034A));
  RVZ_BRANCH(cpu->z, platform8);
  RVZ_BLOCK(0xE7A3, RVZ_N(1, 1, 0x8A, 0x18, 0x69, 0xAA));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x08);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
platform8:
  RVZ_BLOCK(0xE7A8, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02F5));
  revoze_cmp<1>(cpu, 0x02);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    return walk_animation_return(cpu, f);
  }
  RVZ_BLOCK(0xE7AF, RVZ_N(1, 1, 0xBD, 0x85, 0xEE, 0xAD, 0xC5, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE685, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x002D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x002D));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x00));
  if (!cpu->c) {
    revoze_branch_taken(cpu);
    return walk_animation_return(cpu, f);
  }
  RVZ_BLOCK(0xE7BE, RVZ_N(1, 1, 0x9C, 0xA5, 0x1A, 0xC9, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x002D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_inc_a<1>(cpu);
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, store8);
  RVZ_BLOCK(0xE7C8, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x01);
store8:
  RVZ_BLOCK(0xE7CA, RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  return walk_animation_return(cpu, f);
}

// $07:E6A9 on: the swimming switch, nothing to do without movement bits, the
// direction bits (from $0340 on ice) and the facing update: a vertical
// direction wins over a horizontal one; on a diagonal the facing stays while
// its direction is held, or follows the doorway's axis.
static int walk_animation_from_E6A9(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xE6A9, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, moving);
  RVZ_BLOCK(0xE6AF, RVZ_N(1, 1, 0x4C));
  return revoze_tail_variant(cpu, f, Ruza_HandleMovingAnimationSwimming_M1X1);
moving:
  RVZ_BLOCK(0xE6B2, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x26));
  RVZ_BRANCH(!cpu->z, directions);
  RVZ_BLOCK(0xE6B6, RVZ_N(1, 1, 0x82));
  return walk_animation_return(cpu, f);
directions:
  RVZ_BLOCK(0xE6B9, RVZ_N(1, 1, 0xA5, 0xAC, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, 0x034A));
  RVZ_BRANCH(cpu->z, dirs);
  RVZ_BLOCK(0xE6C0, RVZ_N(1, 1, 0xAD));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0340));
dirs:
  RVZ_BLOCK(0xE6C3, RVZ_N(1, 1, 0x85, 0xA5, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xE6C9, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6A));
  RVZ_BRANCH(cpu->z, free);
  RVZ_BLOCK(0xE6CD, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(cpu->z, held);
  RVZ_BLOCK(0xE6D1, RVZ_N(1, 1, 0x29, 0x0A, 0xA8, 0x80));
  revoze_and<1>(cpu, 0xFE);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  goto choose;
held:
  RVZ_BLOCK(0xE6D7, RVZ_N(1, 1, 0xAD, 0x4A, 0xAA, 0xAD, 0x3D, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x002F));
  revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0000));
  revoze_and<1>(cpu, revoze_ea_abs_read(cpu, 0xE671, cpu->X));
  RVZ_BRANCH(!cpu->z, done);
free:
  RVZ_BLOCK(0xE6E4, RVZ_N(1, 1, 0xA0, 0xAD, 0x29, 0xF0));
  revoze_ldy<1>(cpu, 0x04);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0000));
  revoze_and<1>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, choose);
  RVZ_BLOCK(0xE6ED, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x00);
choose:
  RVZ_BLOCK(0xE6EF, RVZ_N(1, 1, 0xC0, 0xD0));
  revoze_cpy<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, vertical);
  RVZ_BLOCK(0xE6F3, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x01);
  goto test;
vertical:
  RVZ_BLOCK(0xE6F7, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x04);
test:
  RVZ_BLOCK(0xE6F9, RVZ_N(1, 1, 0x2D, 0xF0));
  revoze_and<1>(cpu, revoze_ea_abs(cpu, 0x0000));
  RVZ_BRANCH(cpu->z, face);
  RVZ_BLOCK(0xE6FE, RVZ_N(1, 1, 0xC8, 0xC8));
  revoze_iny<1>(cpu);
  revoze_iny<1>(cpu);
face:
  RVZ_BLOCK(0xE700, RVZ_N(1, 1, 0x84, 0x80));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x2F));
done:
  return walk_animation_from_E707(cpu, f);
}

// $07:E69D bank_07_E69D: the walking animation with the movement bits set to
// down ($04), for the walk out of a doorway facing down.
RVZ_BODY(bank_07_E69D) {
  RVZ_BLOCK(0xE69D, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA9, 0x85, 0x80));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x26));
  return walk_animation_from_E6A9(cpu, f);
}
RVZ_ROUTINE(bank_07_E69D, 0x07E69D, M1X1)

// $07:E6A6 Ruza_HandleMovingAnimation_FullLongEntry: facing and animation step
// of the player's movement, in the data bank $07.
RVZ_BODY(Ruza_HandleMovingAnimation_FullLongEntry) {
  RVZ_BLOCK(0xE6A6, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  return walk_animation_from_E6A9(cpu, f);
}
RVZ_ROUTINE(Ruza_HandleMovingAnimation_FullLongEntry, 0x07E6A6, M1X1)

// $07:E704 Ruza_HandleMovingAnimation_StartWithDash: the animation step alone
// (no swimming switch, no facing update).
RVZ_BODY(Ruza_HandleMovingAnimation_StartWithDash) {
  RVZ_BLOCK(0xE704, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  return walk_animation_from_E707(cpu, f);
}
RVZ_ROUTINE(Ruza_HandleMovingAnimation_StartWithDash, 0x07E704, M1X1)

// $07:E7FA Ruza_HandleMovingAnimationSwimming: the facing update alone, from
// the swimming direction bits in $0340; returns for the entry that jumped here
// (pulling the bank that entry pushed).
RVZ_BODY(Ruza_HandleMovingAnimationSwimming) {
  RVZ_BLOCK(0xE7FA, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xE7FF, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0050));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xE804, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x006A));
  RVZ_BRANCH(cpu->z, free);
  RVZ_BLOCK(0xE809, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x006C));
  RVZ_BRANCH(cpu->z, held);
  RVZ_BLOCK(0xE80E, RVZ_N(1, 1, 0x29, 0x0A, 0xA8, 0x80));
  revoze_and<1>(cpu, 0xFE);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  goto choose;
held:
  RVZ_BLOCK(0xE814, RVZ_N(1, 1, 0xAD, 0x4A, 0xAA, 0xAD, 0x3D, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x002F));
  revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  revoze_and<1>(cpu, revoze_ea_abs_read(cpu, 0xE671, cpu->X));
  RVZ_BRANCH(!cpu->z, done);
free:
  RVZ_BLOCK(0xE821, RVZ_N(1, 1, 0xA0, 0xAD, 0x29, 0xF0));
  revoze_ldy<1>(cpu, 0x04);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  revoze_and<1>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, choose);
  RVZ_BLOCK(0xE82A, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x00);
choose:
  RVZ_BLOCK(0xE82C, RVZ_N(1, 1, 0xC0, 0xD0));
  revoze_cpy<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, vertical);
  RVZ_BLOCK(0xE830, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x01);
  goto test;
vertical:
  RVZ_BLOCK(0xE834, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x04);
test:
  RVZ_BLOCK(0xE836, RVZ_N(1, 1, 0x2D, 0xF0));
  revoze_and<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  RVZ_BRANCH(cpu->z, face);
  RVZ_BLOCK(0xE83B, RVZ_N(1, 1, 0xC8, 0xC8));
  revoze_iny<1>(cpu);
  revoze_iny<1>(cpu);
face:
  RVZ_BLOCK(0xE83D, RVZ_N(1, 1, 0x8C));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x002F));
done:
  RVZ_BLOCK(0xE840, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xE841);
}
RVZ_ROUTINE(Ruza_HandleMovingAnimationSwimming, 0x07E7FA, M1X1)
