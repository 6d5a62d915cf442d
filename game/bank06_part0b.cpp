// Translated game routines with entries in $06:D800-$06:DFFF: the speed
// reversals, the active and pause guards, the single-entry drawers with their
// long entries, and the sprite shadow.
#include "runtime/revoze_toolkit.h"

int bank_06_D9D8_M1X0(CpuState *cpu);
int bank_06_D9D8_M1X1(CpuState *cpu);
int Sprite_ReturnIfPaused_M1X0(CpuState *cpu);
int Sprite_ReturnIfPaused_M1X1(CpuState *cpu);
int Sprite_PrepAndDrawSingleLargeNoPrep_M1X1(CpuState *cpu);
int SpriteDraw_Shadow_M1X0(CpuState *cpu);
int SpriteDraw_Shadow_M1X1(CpuState *cpu);
int bank_06_DC66_M1X1(CpuState *cpu);

// Variant of a routine for the index width X of the running code.
template <int X>
constexpr RevozeFunc revoze_by_x(RevozeFunc x0, RevozeFunc x1) {
  return X ? x1 : x0;
}

// $06:D9C0 Sprite_BounceOffWall: reverses the X speed when the tile collision
// found a wall on the horizontal pair, the Y speed for the vertical pair.
RVZ_BODY(Sprite_BounceOffWall) {
  RVZ_BLOCK(0xD9C0, RVZ_N(M, X, 0xBD, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E70, cpu->X));
  revoze_and<M>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, vertical);
  RVZ_BLOCK(0xD9C7, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xD9D8, 0xD9C7);
vertical:
  RVZ_BLOCK(0xD9CA, RVZ_N(M, X, 0xBD, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E70, cpu->X));
  revoze_and<M>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xD9D1, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xD9E2, 0xD9D1);
done:
  RVZ_BLOCK(0xD9D4, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xD9D4);
}
RVZ_ROUTINE(Sprite_BounceOffWall, 0x06D9C0, M1X0, M1X1)

// $06:D9D5 Sprite_InvertSpeed_XY: the Y speed, then runs on into the X speed.
RVZ_BODY(Sprite_InvertSpeed_XY) {
  RVZ_BLOCK(0xD9D5, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xD9E2, 0xD9D5);
  return revoze_tail_variant(cpu, f, revoze_by_x<X>(bank_06_D9D8_M1X0, bank_06_D9D8_M1X1));
}
RVZ_ROUTINE(Sprite_InvertSpeed_XY, 0x06D9D5, M1X0, M1X1)

// Two's complement of one speed byte: $80 stays $80.
template <int M, int X>
int negate_speed(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t table) {
  RVZ_BLOCK(entry, RVZ_N(M, X, 0xBD, 0x49, 0x1A, 0x9D, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, table, cpu->X));
  revoze_eor<M>(cpu, 0xFF);
  revoze_inc_a<M>(cpu);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, table, cpu->X));
  RVZ_RTS(entry + 9);
}

// $06:D9D8 bank_06_D9D8: negates sprite_x_speed.
RVZ_BODY(bank_06_D9D8) { return negate_speed<M, X>(cpu, f, 0xD9D8, 0x0D50); }
RVZ_ROUTINE(bank_06_D9D8, 0x06D9D8, M1X0, M1X1)

// $06:D9E2 bank_06_D9E2: negates sprite_y_speed.
RVZ_BODY(bank_06_D9E2) { return negate_speed<M, X>(cpu, f, 0xD9E2, 0x0D40); }
RVZ_ROUTINE(bank_06_D9E2, 0x06D9E2, M1X0, M1X1)

// The early end of the guards ($06:DA06): drops the guard's own return
// address so that its RTS ends the calling main routine's frame. A 16-bit
// accumulator pulls four bytes.
template <int M, int X>
int guard_early_end(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xDA06, RVZ_N(M, X, 0x68, 0x68, 0x60));
  revoze_pla<M>(cpu);
  revoze_pla<M>(cpu);
  RVZ_RTS(0xDA08);
}

// $06:D9EC Sprite_ReturnIfInactive: ends the caller's frame unless the slot is
// active, then runs on into the pause guard.
RVZ_BODY(Sprite_ReturnIfInactive) {
  RVZ_BLOCK(0xD9EC, RVZ_N(M, X, 0xBD, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  revoze_cmp<M>(cpu, 0x09);
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    return guard_early_end<M, X>(cpu, f);
  }
  return revoze_tail_variant(
      cpu, f, revoze_by_x<X>(Sprite_ReturnIfPaused_M1X0, Sprite_ReturnIfPaused_M1X1));
}
RVZ_ROUTINE(Sprite_ReturnIfInactive, 0x06D9EC, M1X0, M1X1)

// $06:D9F3 Sprite_ReturnIfPaused: ends the caller's frame while sprites are
// frozen, during a submodule step, or while this sprite is paused and not
// allowed to run paused (bit 7 of $0CAA,X). Plain returns use the RTS at
// $06:D9EB.
RVZ_BODY(Sprite_ReturnIfPaused) {
  RVZ_BLOCK(0xD9F3, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0FC1));
  RVZ_BRANCH(!cpu->z, early);
  RVZ_BLOCK(0xD9F8, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, early);
  RVZ_BLOCK(0xD9FC, RVZ_N(M, X, 0xBD, 0x30));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0CAA, cpu->X));
  RVZ_BRANCH(cpu->n, plain);
  RVZ_BLOCK(0xDA01, RVZ_N(M, X, 0xBD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0F00, cpu->X));
  RVZ_BRANCH(cpu->z, plain);
early:
  return guard_early_end<M, X>(cpu, f);
plain:
  RVZ_BLOCK(0xD9EB, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xD9EB);
}
RVZ_ROUTINE(Sprite_ReturnIfPaused, 0x06D9F3, M0X0, M0X1, M1X0, M1X1)

// A long entry of a bank-$06 routine: DB = $06 around a JSR to it, then RTL.
// A return past the called routine lands here, so the caller always gets
// control back with its own data bank.
inline int bank06_long_entry(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t target) {
  RVZ_BLOCK(entry, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(target, uint16_t(entry + 3));
  RVZ_BLOCK(uint16_t(entry + 6), RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(uint16_t(entry + 7));
}

// $06:DBF0 bank_06_DBF0: long entry of SpriteDraw_SingleLarge.
RVZ_SHARED_BODY(bank_06_DBF0) { return bank06_long_entry(cpu, f, 0xDBF0, 0xDC10); }
RVZ_SHARED_ROUTINE(bank_06_DBF0, 0x06DBF0, M0X1, M1X1)

// $06:DBF8 bank_06_DBF8: long entry of SpriteDraw_SingleSmall.
RVZ_SHARED_BODY(bank_06_DBF8) { return bank06_long_entry(cpu, f, 0xDBF8, 0xDCEF); }
RVZ_SHARED_ROUTINE(bank_06_DBF8, 0x06DBF8, M0X1, M1X1)

// $06:DC10 SpriteDraw_SingleLarge: the coordinate preparation (which ends this
// routine's frame off screen), then the 16x16 entry at $06:DC13.
RVZ_SHARED_BODY(SpriteDraw_SingleLarge) {
  RVZ_BLOCK(0xDC10, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE41E, 0xDC10);
  return revoze_tail_variant(cpu, f, Sprite_PrepAndDrawSingleLargeNoPrep_M1X1);
}
RVZ_SHARED_ROUTINE(SpriteDraw_SingleLarge, 0x06DC10, M0X1, M1X1)

// The shadow test that ends the drawers ($06:DC4C): bit 4 of $0E60,X asks for
// a shadow, which SpriteDraw_Shadow draws as this routine's tail.
template <int X>
int drawer_shadow_tail(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xDC4C, RVZ_N(1, X, 0xBD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E60, cpu->X));
  revoze_and<1>(cpu, 0x10);
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    return revoze_tail_variant(cpu, f,
                               revoze_by_x<X>(SpriteDraw_Shadow_M1X0, SpriteDraw_Shadow_M1X1));
  }
  RVZ_BLOCK(0xDC53, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xDC53);
}

// One OAM entry at offset Y from the prepared coordinates ($06:DC13 and the
// same code at $06:DCF2): X low byte, the extended byte (size | X bit 8), and
// unless the screen Y lies outside -16..239 the Y, the character of the
// type's animation frame ($06:DB04 by type, then $06:DA09) and the attribute.
// Returns false when the routine must return with *ret (a yield).
template <int X>
bool draw_single_entry(CpuState *cpu, uint16_t at, uint8_t size_bit, int *ret) {
  if (revoze_block(cpu, at, RVZ_N(1, X, 0xA5, 0x91, 0xA5, 0xC9, 0xA9, 0x2A, 0x92, 0xC2) +
                                RVZ_N(0, X, 0xA5, 0xC8, 0x18, 0x69, 0xC9, 0xE2) +
                                RVZ_N(1, X, 0xB0),
                   ret))
    return false;
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_cmp<1>(cpu, 0x01);
  revoze_lda<1>(cpu, size_bit >> 1);
  revoze_rol_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect(cpu, 0x92));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_iny<X>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_cmp<0>(cpu, 0x0100);
  revoze_sep(cpu, 0x20);
  if (cpu->c) {
    revoze_branch_taken(cpu);
    return true;
  }
  if (revoze_block(cpu, uint16_t(at + 0x1D),
                   RVZ_N(1, X, 0xE9, 0x91, 0x5A, 0xBC, 0xB9, 0x18, 0x7D, 0xA8, 0xB9, 0x7A, 0xC8,
                         0x91, 0xA5, 0xC8, 0x91),
                   ret))
    return false;
  revoze_sbc<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_push_index<X>(cpu, cpu->Y);
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xDB04, cpu->Y));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0DC0, cpu->X));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xDA09, cpu->Y));
  revoze_pull_index<X>(cpu, cpu->Y);
  revoze_iny<X>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_iny<X>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  return true;
}

// $06:DC13 Sprite_PrepAndDrawSingleLargeNoPrep: one 16x16 entry at offset Y
// from coordinates already prepared, then the shadow test.
RVZ_BODY(Sprite_PrepAndDrawSingleLargeNoPrep) {
  int ret;
  if (!draw_single_entry<X>(cpu, 0xDC13, 0x02, &ret)) return ret;
  return drawer_shadow_tail<X>(cpu, f);
}
RVZ_ROUTINE(Sprite_PrepAndDrawSingleLargeNoPrep, 0x06DC13, M1X0, M1X1)

// $06:DC54 bank_06_DC54: long entry of SpriteDraw_Shadow.
RVZ_SHARED_BODY(bank_06_DC54) { return bank06_long_entry(cpu, f, 0xDC54, 0xDC64); }
RVZ_SHARED_ROUTINE(bank_06_DC54, 0x06DC54, M1X1)

// $06:DC5C SpriteDraw_Shadow_custom: long entry of the shadow with the
// vertical offset in A.
RVZ_SHARED_BODY(SpriteDraw_Shadow_custom) { return bank06_long_entry(cpu, f, 0xDC5C, 0xDC66); }
RVZ_SHARED_ROUTINE(SpriteDraw_Shadow_custom, 0x06DC5C, M1X0, M1X1)

// The shadow from $06:DC66 with the vertical offset in A: one entry after the
// sprite's own ($0E40,X bits 0-4 count them) at the screen X and at the world
// Y plus the offset, left out while paused, while carried at carry step 3 and
// outside the band -16..239. Bit 5 of $0E60,X picks the small 8x8 shadow (one
// pixel lower), else the large 16x16 one; palette 4 with the sprite's priority.
template <int X>
int shadow_from_offset(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xDC66, RVZ_N(1, X, 0x18, 0x7D, 0x85, 0xBD, 0x69, 0x85, 0xBD, 0xD0));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D20, cpu->X));
  revoze_adc<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F00, cpu->X));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xDC78, RVZ_N(1, X, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  revoze_cmp<1>(cpu, 0x0A);
  RVZ_BRANCH(!cpu->z, visible);
  RVZ_BLOCK(0xDC7F, RVZ_N(1, X, 0xBF, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7FFA1C, cpu->X));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, done);
visible:
  RVZ_BLOCK(0xDC87, RVZ_N(1, X, 0xC2) + RVZ_N(0, X, 0xA5, 0x38, 0xE5, 0x85, 0x18, 0x69, 0xC9, 0xE2) +
                        RVZ_N(1, X, 0xB0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_cmp<0>(cpu, 0x0100);
  revoze_sep(cpu, 0x20);
  RVZ_BRANCH(cpu->c, done);
  {
    RVZ_BLOCK(0xDC9B, RVZ_N(1, X, 0xBD, 0x29, 0x0A, 0x0A, 0xA8, 0xA5, 0x91, 0xBD, 0x29, 0xF0));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E40, cpu->X));
    revoze_and<1>(cpu, 0x1F);
    revoze_asl_a<1>(cpu);
    revoze_asl_a<1>(cpu);
    revoze_set_index<X>(cpu, cpu->Y, cpu->A);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E60, cpu->X));
    revoze_and<1>(cpu, 0x20);
    const bool large = cpu->z;
    if (large) revoze_branch_taken(cpu);
    const uint16_t at = large ? 0xDCCD : 0xDCAE;
    RVZ_BLOCK(at, large ? RVZ_N(1, X, 0xC8, 0xA5, 0x91, 0xC8, 0xA9, 0x91, 0xC8, 0xA5, 0x29, 0x09,
                                0x91, 0x98, 0x4A, 0x4A, 0xA8, 0xA5, 0x29, 0x09, 0x91, 0x60)
                        : RVZ_N(1, X, 0xC8, 0xA5, 0x1A, 0x91, 0xC8, 0xA9, 0x91, 0xC8, 0xA5, 0x29,
                                0x09, 0x91, 0x98, 0x4A, 0x4A, 0xA8, 0xA5, 0x29, 0x91, 0x60));
    revoze_iny<X>(cpu);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
    if (!large) revoze_inc_a<1>(cpu);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_iny<X>(cpu);
    revoze_lda<1>(cpu, large ? 0x6C : 0x38);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_iny<X>(cpu);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x05));
    revoze_and<1>(cpu, 0x30);
    revoze_ora<1>(cpu, 0x08);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_set_a<1>(cpu, cpu->Y);
    revoze_lsr_a<1>(cpu);
    revoze_lsr_a<1>(cpu);
    revoze_set_index<X>(cpu, cpu->Y, cpu->A);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
    revoze_and<1>(cpu, 0x01);
    if (large) revoze_ora<1>(cpu, 0x02);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x92));
    RVZ_RTS(large ? 0xDCEC : 0xDCCC);
  }
done:
  RVZ_BLOCK(0xDCED, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xDCED);
}

// $06:DC64 SpriteDraw_Shadow: the shadow with the default offset of 10.
RVZ_BODY(SpriteDraw_Shadow) {
  RVZ_BLOCK(0xDC64, RVZ_N(1, X, 0xA9));
  revoze_lda<1>(cpu, 0x0A);
  return shadow_from_offset<X>(cpu, f);
}
RVZ_ROUTINE(SpriteDraw_Shadow, 0x06DC64, M1X0, M1X1)

// $06:DC66 bank_06_DC66: the shadow with the offset in A.
RVZ_BODY(bank_06_DC66) { return shadow_from_offset<X>(cpu, f); }
RVZ_ROUTINE(bank_06_DC66, 0x06DC66, M1X0, M1X1)

// $06:DCEF SpriteDraw_SingleSmall: the coordinate preparation, one 8x8 entry,
// then the shadow two pixels below the sprite's position.
RVZ_SHARED_BODY(SpriteDraw_SingleSmall) {
  RVZ_BLOCK(0xDCEF, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE41E, 0xDCEF);
  int ret;
  if (!draw_single_entry<1>(cpu, 0xDCF2, 0x00, &ret)) return ret;
  RVZ_BLOCK(0xDD2B, RVZ_N(1, 1, 0xBD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E60, cpu->X));
  revoze_and<1>(cpu, 0x10);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xDD32, RVZ_N(1, 1, 0xA9, 0x4C));
  revoze_lda<1>(cpu, 0x02);
  return revoze_tail_variant(cpu, f, bank_06_DC66_M1X1);
done:
  RVZ_BLOCK(0xDD37, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xDD37);
}
RVZ_SHARED_ROUTINE(SpriteDraw_SingleSmall, 0x06DCEF, M0X1, M1X1)

// $06:DD38 bank_06_DD38: long entry of Sprite_DrawThinAndTall.
RVZ_SHARED_BODY(bank_06_DD38) { return bank06_long_entry(cpu, f, 0xDD38, 0xDD40); }
RVZ_SHARED_ROUTINE(bank_06_DD38, 0x06DD38, M0X1, M1X1)

// $06:DD40 Sprite_DrawThinAndTall: two 8x8 entries, the character T above and
// T + $10 eight pixels below, each hidden (Y $F0) outside the band -16..239,
// then the shadow test.
RVZ_SHARED_BODY(Sprite_DrawThinAndTall) {
  RVZ_BLOCK(0xDD40, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE41E, 0xDD40);
  RVZ_BLOCK(0xDD43, RVZ_N(1, 1, 0xA5, 0x91, 0xA0, 0x91, 0xA5, 0xC9, 0xA9, 0x2A, 0xA0, 0x91, 0xC8,
                          0x91, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0xA0, 0x91, 0x18, 0x69, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_ldy<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_cmp<1>(cpu, 0x01);
  revoze_lda<1>(cpu, 0x00);
  revoze_rol_a<1>(cpu);
  revoze_ldy<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x92));
  revoze_iny<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x92));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, 0x01);
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_cmp<0>(cpu, 0x0100);
  RVZ_BRANCH(!cpu->c, upper_shown);
  RVZ_BLOCK(0xDD6A, RVZ_N(0, 1, 0xA9, 0x91));
  revoze_lda<0>(cpu, 0x00F0);
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
upper_shown:
  RVZ_BLOCK(0xDD6F, RVZ_N(0, 1, 0xA5, 0x18, 0x69, 0xA0, 0x91, 0x18, 0x69, 0xC9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_ldy<1>(cpu, 0x05);
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_cmp<0>(cpu, 0x0100);
  RVZ_BRANCH(!cpu->c, lower_shown);
  RVZ_BLOCK(0xDD82, RVZ_N(0, 1, 0xA9, 0x91));
  revoze_lda<0>(cpu, 0x00F0);
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
lower_shown:
  RVZ_BLOCK(0xDD87, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0xBC, 0xB9, 0x18, 0x7D, 0xA8, 0xB9, 0xA0, 0x91,
                                               0x18, 0x69, 0xA0, 0x91, 0xA5, 0xA0, 0x91, 0xA0,
                                               0x91, 0x4C));
  revoze_sep(cpu, 0x20);
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xDB04, cpu->Y));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0DC0, cpu->X));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xDA09, cpu->Y));
  revoze_ldy<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x10);
  revoze_ldy<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_ldy<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_ldy<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  return drawer_shadow_tail<1>(cpu, f);
}
RVZ_SHARED_ROUTINE(Sprite_DrawThinAndTall, 0x06DD40, M0X1, M1X1)
