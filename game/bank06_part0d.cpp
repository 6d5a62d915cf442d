// Translated game routines with entries in $06:E800-$06:EFFF: the tile
// attribute under a point and the side of a sloped cell it lies on, the
// sprites' motion by their speeds on the ground plane and in height, the
// hits of ancillae, spells and sword strokes on sprites, and the settling of
// their pending damage into stun, freeze, hit-point loss or death.
#include "runtime/revoze_toolkit.h"

int bank_06_E886_M1X0(CpuState *cpu);
int bank_06_E886_M1X1(CpuState *cpu);

// $06:E872 bank_06_E872: 8-bit accumulator, carry set, then the shared tail
// at $06:E878 (Y from scratch $08 at the live index width). $06:E877 holds the
// CLC through which the tile probe reaches the same tail with the carry clear.
RVZ_BODY(bank_06_E872) {
  RVZ_BLOCK(0xE872, RVZ_N(M, X, 0xE2) + RVZ_N(1, X, 0x38, 0x80, 0xA4, 0x60));
  revoze_sep(cpu, 0x20);
  revoze_set_c(cpu, true);
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_RTS(0xE87A);
}
RVZ_ROUTINE(bank_06_E872, 0x06E872, M1X0, M1X1)

// $06:E87B GetTileAttribute: the lookup from other banks, run with the data
// bank at $06 and the caller's bank restored.
RVZ_SHARED_BODY(GetTileAttribute) {
  RVZ_BLOCK(0xE87B, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(0xE886, 0xE87E);
  RVZ_BLOCK(0xE881, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xE882);
}
RVZ_SHARED_ROUTINE(GetTileAttribute, 0x06E87B, M1X0, M1X1)

// $06:E883 Sprite_GetTileAttribute: the layer of sprite slot X, then the
// lookup it lies in front of.
RVZ_BODY(Sprite_GetTileAttribute) {
  RVZ_BLOCK(0xE883, RVZ_N(M, X, 0xBD));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0F20, cpu->X));
  return revoze_tail_variant(cpu, f, X ? bank_06_E886_M1X1 : bank_06_E886_M1X0);
}
RVZ_ROUTINE(Sprite_GetTileAttribute, 0x06E883, M1X0, M1X1)

// $06:E886 bank_06_E886: the attribute of the point scratch $00 (Y) / $02 (X)
// on layer A (0, or 1 and above). Indoors from the room's 64 x 64 cell map at
// $7F:2000 (layer 1 $1000 further), wrapping every 512 pixels; outdoors from
// the overworld lookup, which takes X in 8-pixel units. Leaves A, X and Y
// 8-bit with X and Y as they were.
RVZ_SHARED_BODY(bank_06_E886) {
  RVZ_BLOCK(0xE886, RVZ_N(1, 1, 0xC9, 0xC2) + RVZ_N(0, 0, 0x64, 0x90));
  revoze_cmp<1>(cpu, 0x01);
  revoze_rep(cpu, 0x30);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x05));
  RVZ_BRANCH(!cpu->c, layer_set);
  RVZ_BLOCK(0xE88E, RVZ_N(0, 0, 0xA9, 0x85));
  revoze_lda<0>(cpu, 0x1000);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x05));
layer_set:
  RVZ_BLOCK(0xE893, RVZ_N(0, 0, 0xA5, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x1B));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, outdoors);
  RVZ_BLOCK(0xE89A, RVZ_N(0, 0, 0xA5, 0x4A, 0x4A, 0x4A, 0x29, 0x85, 0xA5, 0x0A, 0x0A, 0x0A, 0x29,
                          0x18, 0x65, 0x18, 0x65, 0xDA, 0xAA, 0xBF, 0xFA, 0xE2) +
                        RVZ_N(1, 1, 0x8D, 0x60));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  for (int i = 0; i < 3; ++i) revoze_lsr_a<0>(cpu);
  revoze_and<0>(cpu, 0x003F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  for (int i = 0; i < 3; ++i) revoze_asl_a<0>(cpu);
  revoze_and<0>(cpu, 0x0FC0);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_push_index<0>(cpu, cpu->X);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_pull_index<0>(cpu, cpu->X);
  revoze_sep(cpu, 0x30);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0FA5));
  RVZ_RTS(0xE8BE);
outdoors:
  RVZ_BLOCK(0xE8BF,
            RVZ_N(0, 0, 0xA5, 0x4A, 0x4A, 0x4A, 0x85, 0xE2) + RVZ_N(0, 1, 0xDA, 0x5A, 0x22));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  for (int i = 0; i < 3; ++i) revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sep(cpu, 0x10);
  revoze_push_index<1>(cpu, cpu->X);
  revoze_push_index<1>(cpu, cpu->Y);
  RVZ_JSL(0x00882E, 0xE8CA);
  RVZ_BLOCK(0xE8CE, RVZ_N(1, 1, 0xE2, 0x8D, 0x7A, 0xFA, 0x60));
  revoze_sep(cpu, 0x30);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0FA5));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_RTS(0xE8D5);
}
RVZ_SHARED_ROUTINE(bank_06_E886, 0x06E886, M1X0, M1X1)

// $06:E8F6 bank_06_E8F6: the slope test from other banks, with the data bank
// at $06 for the table and the attribute, and the caller's bank restored.
RVZ_BODY(bank_06_E8F6) {
  RVZ_BLOCK(0xE8F6, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(0xE8FE, 0xE8F9);
  RVZ_BLOCK(0xE8FC, RVZ_N(M, X, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xE8FD);
}
RVZ_ROUTINE(bank_06_E8F6, 0x06E8F6, M1X1)

// $06:E8FE Entity_CheckSlopedTileCollision: the side of a sloped cell
// (attributes $10-$13) the point lies on. The table at $06:E8D6 gives the
// boundary row per slope type and pixel column; the carry answers: for types
// 2 and 3 set on or below the boundary, for types 0 and 1 on or above it.
RVZ_BODY(Entity_CheckSlopedTileCollision) {
  RVZ_BLOCK(0xE8FE, RVZ_N(M, X, 0xA5, 0x29, 0x85, 0xA5, 0x29, 0x85, 0xAD, 0x38, 0xE9, 0x85, 0x0A,
                          0x0A, 0x0A, 0x18, 0x65, 0xA8, 0xA5, 0xC9, 0x90));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<M>(cpu, 0x07);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_and<M>(cpu, 0x07);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0FA5));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, 0x10);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x06));
  for (int i = 0; i < 3; ++i) revoze_asl_a<M>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_cmp<M>(cpu, 0x02);
  RVZ_BRANCH(!cpu->c, rising);
  RVZ_BLOCK(0xE91F, RVZ_N(M, X, 0xA5, 0xD9, 0x80));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_cmp<M>(cpu, revoze_ea_abs_read(cpu, 0xE8D6, cpu->Y));
  goto done;
rising:
  RVZ_BLOCK(0xE926, RVZ_N(M, X, 0xB9, 0xC5));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xE8D6, cpu->Y));
  revoze_cmp<M>(cpu, revoze_ea_dp(cpu, 0x04));
done:
  RVZ_BLOCK(0xE92B, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xE92B);
}
RVZ_ROUTINE(Entity_CheckSlopedTileCollision, 0x06E8FE, M1X0, M1X1)

// $06:E92C Sprite_MoveXY: the X axis first (Sprite_MoveX, which leaves X at the
// running sprite's slot), then the Y axis by running on into Sprite_MoveY.
RVZ_BODY(Sprite_MoveXY) {
  RVZ_BLOCK(0xE92C, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xE932, 0xE92C);
  RVZ_BLOCK(0xE92F, RVZ_N(M, X, 0x4C));
  RVZ_JMP(0xE93E, 0xE92F);
}
RVZ_ROUTINE(Sprite_MoveXY, 0x06E92C, M1X1)

// $06:E932 Sprite_MoveX: the X tables lie $10 after their Y twins, so the Y
// axis move run with X raised by $10 moves the sprite on X.
RVZ_BODY(Sprite_MoveX) {
  RVZ_BLOCK(0xE932, RVZ_N(M, X, 0x8A, 0x18, 0x69, 0xAA, 0x20));
  revoze_set_a<M>(cpu, cpu->X);  // TXA
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x10);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);  // TAX
  RVZ_JSR(0xE93E, 0xE937);
  RVZ_BLOCK(0xE93A, RVZ_N(M, X, 0xAE, 0x60));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x0FA0));
  RVZ_RTS(0xE93D);
}
RVZ_ROUTINE(Sprite_MoveX, 0x06E932, M1X1)

// $06:E93E Sprite_MoveY: adds 16 x the signed speed to the 24-bit position
// high : low : fraction. The low nibble of the speed goes into the fraction;
// the high nibble, sign-extended (Y = $00 or $FF for the high byte), into the
// pixels with the fraction's carry. A zero speed writes nothing.
RVZ_BODY(Sprite_MoveY) {
  RVZ_BLOCK(0xE93E, RVZ_N(M, X, 0xBD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D40, cpu->X));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xE943, RVZ_N(M, X, 0x0A, 0x0A, 0x0A, 0x0A, 0x18, 0x7D, 0x9D, 0xBD, 0x08, 0x4A, 0x4A,
                          0x4A, 0x4A, 0xA0, 0x28, 0x10));
  for (int i = 0; i < 4; ++i) revoze_asl_a<M>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x0D60, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D60, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D40, cpu->X));
  revoze_php(cpu);
  for (int i = 0; i < 4; ++i) revoze_lsr_a<M>(cpu);
  revoze_ldy<X>(cpu, 0x00);
  revoze_plp(cpu);
  RVZ_BRANCH(!cpu->n, add);
  RVZ_BLOCK(0xE95B, RVZ_N(M, X, 0x09, 0x88));
  revoze_ora<M>(cpu, 0xF0);
  revoze_dey<X>(cpu);
add:
  RVZ_BLOCK(0xE95E, RVZ_N(M, X, 0x7D, 0x9D, 0x98, 0x7D, 0x9D));
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D00, cpu->X));
  revoze_set_a<M>(cpu, cpu->Y);  // TYA
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x0D20, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D20, cpu->X));
done:
  RVZ_BLOCK(0xE96B, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xE96B);
}
RVZ_ROUTINE(Sprite_MoveY, 0x06E93E, M1X1)

// $06:E96C Sprite_MoveZ: the same on the 16-bit height : fraction, with no
// test for a zero speed (fraction and height are always rewritten).
RVZ_BODY(Sprite_MoveZ) {
  RVZ_BLOCK(0xE96C, RVZ_N(M, X, 0xBD, 0x0A, 0x0A, 0x0A, 0x0A, 0x18, 0x7D, 0x9D, 0xBD, 0x08, 0x4A,
                          0x4A, 0x4A, 0x4A, 0x28, 0x10));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0F80, cpu->X));
  for (int i = 0; i < 4; ++i) revoze_asl_a<M>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x0F90, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F90, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0F80, cpu->X));
  revoze_php(cpu);
  for (int i = 0; i < 4; ++i) revoze_lsr_a<M>(cpu);
  revoze_plp(cpu);
  RVZ_BRANCH(!cpu->n, add);
  RVZ_BLOCK(0xE985, RVZ_N(M, X, 0x09));
  revoze_ora<M>(cpu, 0xF0);
add:
  RVZ_BLOCK(0xE987, RVZ_N(M, X, 0x7D, 0x9D, 0x60));
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x0F70, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F70, cpu->X));
  RVZ_RTS(0xE98D);
}
RVZ_ROUTINE(Sprite_MoveZ, 0x06E96C, M1X0, M1X1)

namespace {

// The speed projection shared by the two targets (player and location): the
// code at `entry` (its zero-speed exit 3 bytes in front) with the vertical
// and horizontal side tests `below` and `right`. The speed in A is split over
// the axes: the major axis (larger distance magnitude, X on ties) gets it
// whole, the minor one floor(speed x minor / major), counted one pass per unit
// of speed; both are then signed towards the target.
int project_speed(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t below, uint16_t right) {
  const auto at = [entry](uint16_t offset) { return uint16_t(entry + offset); };
  RVZ_BLOCK(at(0x00), RVZ_N(1, 1, 0x85, 0xC9, 0xF0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_cmp<1>(cpu, 0x00);
  RVZ_BRANCH(cpu->z, zero_speed);
  RVZ_BLOCK(at(0x06), RVZ_N(1, 1, 0xDA, 0x5A, 0x20));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_push_index<1>(cpu, cpu->Y);
  RVZ_JSR(below, at(0x08));
  RVZ_BLOCK(at(0x0B), RVZ_N(1, 1, 0x84, 0xA5, 0x10));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->n, vertical_magnitude);
  RVZ_BLOCK(at(0x11), RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
vertical_magnitude:
  RVZ_BLOCK(at(0x14), RVZ_N(1, 1, 0x85, 0x20));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_JSR(right, at(0x16));
  RVZ_BLOCK(at(0x19), RVZ_N(1, 1, 0x84, 0xA5, 0x10));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  RVZ_BRANCH(!cpu->n, horizontal_magnitude);
  RVZ_BLOCK(at(0x1F), RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
horizontal_magnitude:
  RVZ_BLOCK(at(0x22), RVZ_N(1, 1, 0x85, 0xA0, 0xA5, 0xC5, 0xB0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_BRANCH(cpu->c, ordered);
  RVZ_BLOCK(at(0x2C), RVZ_N(1, 1, 0xC8, 0x48, 0xA5, 0x85, 0x68, 0x85));
  revoze_iny<1>(cpu);  // the Y axis is major: swap the magnitudes
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0C));
ordered:
  RVZ_BLOCK(at(0x35), RVZ_N(1, 1, 0x64, 0x64, 0xA6));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x01));
share:
  RVZ_BLOCK(at(0x3B), RVZ_N(1, 1, 0xA5, 0x18, 0x65, 0xC5, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  RVZ_BRANCH(!cpu->c, no_count);
  RVZ_BLOCK(at(0x44), RVZ_N(1, 1, 0xE5, 0xE6));
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x00));
no_count:
  RVZ_BLOCK(at(0x48), RVZ_N(1, 1, 0x85, 0xCA, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->z, share);
  RVZ_BLOCK(at(0x4D), RVZ_N(1, 1, 0x98, 0xF0));
  revoze_set_a<1>(cpu, cpu->Y);  // TYA
  RVZ_BRANCH(cpu->z, x_major);
  RVZ_BLOCK(at(0x50), RVZ_N(1, 1, 0xA5, 0x48, 0xA5, 0x85, 0x68, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
x_major:
  RVZ_BLOCK(at(0x5A), RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  RVZ_BRANCH(cpu->z, y_signed);
  RVZ_BLOCK(at(0x5E), RVZ_N(1, 1, 0xA5, 0x49, 0x1A, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
y_signed:
  RVZ_BLOCK(at(0x65), RVZ_N(1, 1, 0xA5, 0xA4, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x03));
  RVZ_BRANCH(cpu->z, x_signed);
  RVZ_BLOCK(at(0x6B), RVZ_N(1, 1, 0x49, 0x1A, 0x85));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
x_signed:
  RVZ_BLOCK(at(0x70), RVZ_N(1, 1, 0x7A, 0xFA, 0x60));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_RTS(at(0x72));
zero_speed:
  RVZ_BLOCK(uint16_t(entry - 3), RVZ_N(1, 1, 0x64, 0x60));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_RTS(uint16_t(entry - 1));
}

}  // namespace

// $06:E991 Sprite_ProjectSpeedTowardsRuza: the speed in A as a Y component
// ($00) and an X component ($01) pointing at the player.
RVZ_BODY(Sprite_ProjectSpeedTowardsRuza) {
  return project_speed(cpu, f, 0xE991, 0xEAE8, 0xEAD1);
}
RVZ_ROUTINE(Sprite_ProjectSpeedTowardsRuza, 0x06E991, M1X1)

// $06:EA04 Sprite_ApplySpeedTowardsRuza: the projection stored as the sprite's
// Y and X speeds.
RVZ_BODY(Sprite_ApplySpeedTowardsRuza) {
  RVZ_BLOCK(0xEA04, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xE991, 0xEA04);
  RVZ_BLOCK(0xEA07, RVZ_N(1, 1, 0xA5, 0x9D, 0xA5, 0x9D, 0x60));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D40, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D50, cpu->X));
  RVZ_RTS(0xEA11);
}
RVZ_ROUTINE(Sprite_ApplySpeedTowardsRuza, 0x06EA04, M1X1)

namespace {

// The long entries: the data bank at $06 around a near call of `target`.
int far_call_bank06(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t target) {
  RVZ_BLOCK(entry, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(target, uint16_t(entry + 3));
  RVZ_BLOCK(uint16_t(entry + 6), RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(uint16_t(entry + 7));
}

}  // namespace

// $06:EA12 bank_06_EA12, $06:EA1A bank_06_EA1A and $06:EA22 bank_06_EA22: the
// applied and the two plain projections for code of other banks.
RVZ_BODY(bank_06_EA12) {
  return far_call_bank06(cpu, f, 0xEA12, 0xEA04);
}
RVZ_ROUTINE(bank_06_EA12, 0x06EA12, M1X1)

RVZ_BODY(bank_06_EA1A) {
  return far_call_bank06(cpu, f, 0xEA1A, 0xE991);
}
RVZ_ROUTINE(bank_06_EA1A, 0x06EA1A, M1X1)

RVZ_BODY(bank_06_EA22) {
  return far_call_bank06(cpu, f, 0xEA22, 0xEA2D);
}
RVZ_ROUTINE(bank_06_EA22, 0x06EA22, M1X1)

// $06:EA2D Sprite_ProjectSpeedTowardsLocation: the same towards the point in
// $04-$07 (its zero-speed exit at $06:EA2A).
RVZ_BODY(Sprite_ProjectSpeedTowardsLocation) {
  return project_speed(cpu, f, 0xEA2D, 0xEB1D, 0xEB0A);
}
RVZ_ROUTINE(Sprite_ProjectSpeedTowardsLocation, 0x06EA2D, M1X1)

namespace {

// The side comparison shared by the plain members: Y := 0, then the 16-bit
// difference reference - sprite word from two subtractions with the borrow
// carried; the low byte goes to scratch `out`, A keeps the high byte. The
// caller tests its sign.
template <int M, int X>
inline void side_difference(CpuState *cpu, uint8_t ref, uint16_t sprite_lo, uint16_t sprite_hi,
                            uint8_t out) {
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, ref));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, revoze_ea_abs_read(cpu, sprite_lo, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, out));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, uint8_t(ref + 1)));
  revoze_sbc<M>(cpu, revoze_ea_abs_read(cpu, sprite_hi, cpu->X));
}

// The magnitude of a signed byte in A (EOR #$FF, INC A when negative; $80
// stays $80), as steps 3 and 4 of the direction routines take it.
#define RVZ_MAGNITUDE_(block16, label)         \
  RVZ_BRANCH(!cpu->n, label);                  \
  RVZ_BLOCK(block16, RVZ_N(1, 1, 0x49, 0x1A)); \
  revoze_eor<1>(cpu, 0xFF);                    \
  revoze_inc_a<1>(cpu)

}  // namespace

// $06:EAA0 bank_06_EAA0: Sprite_DirectionToFaceRuza for other banks.
RVZ_BODY(bank_06_EAA0) {
  RVZ_BLOCK(0xEAA0, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xEAA4, 0xEAA0);
  RVZ_BLOCK(0xEAA3, RVZ_N(M, X, 0x6B));
  RVZ_RTL(0xEAA3);
}
RVZ_ROUTINE(bank_06_EAA0, 0x06EAA0, M1X1)

// $06:EAA4 Sprite_DirectionToFaceRuza: Y = 0 right, 1 left, 2 down, 3 up
// towards the player: the side on the axis whose distance (the low byte's
// magnitude) is larger, the horizontal axis winning ties (carry set).
RVZ_BODY(Sprite_DirectionToFaceRuza) {
  RVZ_BLOCK(0xEAA4, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xEAD1, 0xEAA4);
  RVZ_BLOCK(0xEAA7, RVZ_N(1, 1, 0x84, 0x20));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_JSR(0xEAE8, 0xEAA9);
  RVZ_BLOCK(0xEAAC, RVZ_N(1, 1, 0x84, 0xA5, 0x10));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_MAGNITUDE_(0xEAB2, vertical_magnitude);
vertical_magnitude:
  RVZ_BLOCK(0xEAB5, RVZ_N(1, 1, 0x8D, 0xA5, 0x10));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0FB5));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  RVZ_MAGNITUDE_(0xEABC, horizontal_magnitude);
horizontal_magnitude:
  RVZ_BLOCK(0xEABF, RVZ_N(1, 1, 0xCD, 0x90));
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x0FB5));
  RVZ_BRANCH(!cpu->c, vertical);
  RVZ_BLOCK(0xEAC4, RVZ_N(1, 1, 0xA4, 0x60));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_RTS(0xEAC6);
vertical:
  RVZ_BLOCK(0xEAC7, RVZ_N(1, 1, 0xA5, 0x1A, 0x1A, 0xA8, 0x60));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_inc_a<1>(cpu);
  revoze_inc_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);  // TAY
  RVZ_RTS(0xEACC);
}
RVZ_ROUTINE(Sprite_DirectionToFaceRuza, 0x06EAA4, M1X1)

// $06:EACD bank_06_EACD: Sprite_IsRightOfRuza for other banks.
RVZ_BODY(bank_06_EACD) {
  RVZ_BLOCK(0xEACD, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xEAD1, 0xEACD);
  RVZ_BLOCK(0xEAD0, RVZ_N(M, X, 0x6B));
  RVZ_RTL(0xEAD0);
}
RVZ_ROUTINE(bank_06_EACD, 0x06EACD, M1X1)

// $06:EAD1 Sprite_IsRightOfRuza: Y = 1 when player_x - sprite X is negative.
RVZ_BODY(Sprite_IsRightOfRuza) {
  RVZ_BLOCK(0xEAD1, RVZ_N(M, X, 0xA0, 0xA5, 0x38, 0xFD, 0x85, 0xA5, 0xFD, 0x10));
  side_difference<M, X>(cpu, 0x22, 0x0D10, 0x0D30, 0x0F);
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0xEAE2, RVZ_N(M, X, 0xC8));
  revoze_iny<X>(cpu);
done:
  RVZ_BLOCK(0xEAE3, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xEAE3);
}
RVZ_ROUTINE(Sprite_IsRightOfRuza, 0x06EAD1, M0X1, M1X1)

// $06:EAE4 bank_06_EAE4: Sprite_IsBelowRuza for other banks.
RVZ_BODY(bank_06_EAE4) {
  RVZ_BLOCK(0xEAE4, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xEAE8, 0xEAE4);
  RVZ_BLOCK(0xEAE7, RVZ_N(M, X, 0x6B));
  RVZ_RTL(0xEAE7);
}
RVZ_ROUTINE(bank_06_EAE4, 0x06EAE4, M1X1)

// $06:EAE8 Sprite_IsBelowRuza: Y = 1 when (player_y + 8 + sprite_z) - sprite
// Y is negative; the carries of the two low-byte additions are saved and
// added into the high byte after its subtraction.
RVZ_BODY(Sprite_IsBelowRuza) {
  RVZ_BLOCK(0xEAE8, RVZ_N(M, X, 0xA0, 0xA5, 0x18, 0x69, 0x08, 0x18, 0x7D, 0x08, 0x38, 0xFD, 0x85,
                          0xA5, 0xFD, 0x28, 0x69, 0x28, 0x69, 0x10));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x08);
  revoze_php(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x0F70, cpu->X));
  revoze_php(cpu);
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sbc<M>(cpu, revoze_ea_abs_read(cpu, 0x0D20, cpu->X));
  revoze_plp(cpu);
  revoze_adc<M>(cpu, 0x00);
  revoze_plp(cpu);
  revoze_adc<M>(cpu, 0x00);
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0xEB08, RVZ_N(M, X, 0xC8));
  revoze_iny<X>(cpu);
done:
  RVZ_BLOCK(0xEB09, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xEB09);
}
RVZ_ROUTINE(Sprite_IsBelowRuza, 0x06EAE8, M1X1)

// $06:EB0A Sprite_IsRightOfLocation: Y = 1 when the X word at $04/$05 minus
// the sprite's X is negative.
RVZ_BODY(Sprite_IsRightOfLocation) {
  RVZ_BLOCK(0xEB0A, RVZ_N(M, X, 0xA0, 0xA5, 0x38, 0xFD, 0x85, 0xA5, 0xFD, 0x10));
  side_difference<M, X>(cpu, 0x04, 0x0D10, 0x0D30, 0x0F);
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0xEB1B, RVZ_N(M, X, 0xC8));
  revoze_iny<X>(cpu);
done:
  RVZ_BLOCK(0xEB1C, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xEB1C);
}
RVZ_ROUTINE(Sprite_IsRightOfLocation, 0x06EB0A, M0X1, M1X1)

// $06:EB1D Sprite_IsBelowLocation: Y = 1 when the Y word at $06/$07 minus the
// sprite's Y is negative.
RVZ_BODY(Sprite_IsBelowLocation) {
  RVZ_BLOCK(0xEB1D, RVZ_N(M, X, 0xA0, 0xA5, 0x38, 0xFD, 0x85, 0xA5, 0xFD, 0x10));
  side_difference<M, X>(cpu, 0x06, 0x0D00, 0x0D20, 0x0E);
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0xEB2E, RVZ_N(M, X, 0xC8));
  revoze_iny<X>(cpu);
done:
  RVZ_BLOCK(0xEB2F, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xEB2F);
}
RVZ_ROUTINE(Sprite_IsBelowLocation, 0x06EB1D, M0X1, M1X1)

// $06:EB30 Sprite_DirectionToFaceLocation: the direction towards the location
// at $04-$07 (no foot offset, no height), run with the data bank at $06 and
// the caller's bank restored last.
RVZ_BODY(Sprite_DirectionToFaceLocation) {
  RVZ_BLOCK(0xEB30, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(0xEB0A, 0xEB33);
  RVZ_BLOCK(0xEB36, RVZ_N(1, 1, 0x84, 0x20));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_JSR(0xEB1D, 0xEB38);
  RVZ_BLOCK(0xEB3B, RVZ_N(1, 1, 0x84, 0xA5, 0x10));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_MAGNITUDE_(0xEB41, vertical_magnitude);
vertical_magnitude:
  RVZ_BLOCK(0xEB44, RVZ_N(1, 1, 0x8D, 0xA5, 0x10));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0FB5));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  RVZ_MAGNITUDE_(0xEB4B, horizontal_magnitude);
horizontal_magnitude:
  RVZ_BLOCK(0xEB4E, RVZ_N(1, 1, 0xCD, 0x90));
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x0FB5));
  RVZ_BRANCH(!cpu->c, vertical);
  RVZ_BLOCK(0xEB53, RVZ_N(1, 1, 0xA4, 0xAB, 0x6B));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_plb(cpu);
  RVZ_RTL(0xEB56);
vertical:
  RVZ_BLOCK(0xEB57, RVZ_N(1, 1, 0xA5, 0x1A, 0x1A, 0xA8, 0xAB, 0x6B));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_inc_a<1>(cpu);
  revoze_inc_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_plb(cpu);
  RVZ_RTL(0xEB5D);
}
RVZ_ROUTINE(Sprite_DirectionToFaceLocation, 0x06EB30, M1X1)

// $06:EB5E Guard_ParrySwordAttacks: the parry test for code of other banks,
// with the data bank at $06 for its tables.
RVZ_BODY(Guard_ParrySwordAttacks) {
  RVZ_BLOCK(0xEB5E, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(0xEB76, 0xEB61);
  RVZ_BLOCK(0xEB64, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xEB65);
}
RVZ_ROUTINE(Guard_ParrySwordAttacks, 0x06EB5E, M1X1)

// $06:EB76 bank_06_EB76: an armed sprite against the player's weapon. When
// the weapons meet (never during a spin attack) both are thrown back with
// random recoil and lock times from $06:EB66/$06:EB6E and a tink shows; when
// the weapon meets the sprite's body the sprite is struck (zap damage);
// otherwise the sprite's own contact attack is tried. Nothing on another
// floor layer, while the player recoils or is hurt, or while the sprite's
// damage timer has bit 7.
RVZ_BODY(bank_06_EB76) {
  RVZ_BLOCK(0xEB76, RVZ_N(M, X, 0xA5, 0xDD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_cmp<M>(cpu, revoze_ea_abs_read(cpu, 0x0F20, cpu->X));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xEB7D, RVZ_N(M, X, 0xA5, 0x05, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_ora<M>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xEB83, RVZ_N(M, X, 0xBD, 0x30));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0EF0, cpu->X));
  RVZ_BRANCH(cpu->n, done);
  RVZ_BLOCK(0xEB88, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF645, 0xEB88);
  RVZ_BLOCK(0xEB8B, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x037A));
  revoze_and<1>(cpu, 0x10);
  RVZ_BRANCH(!cpu->z, contact);
  RVZ_BLOCK(0xEB92, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x44));
  revoze_cmp<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, contact);
  RVZ_BLOCK(0xEB98, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF5E0, 0xEB98);
  RVZ_BLOCK(0xEB9B, RVZ_N(1, 1, 0xA5, 0x30));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  RVZ_BRANCH(cpu->n, body);
  RVZ_BLOCK(0xEB9F, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF836, 0xEB9F);
  RVZ_BLOCK(0xEBA2, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, body);
  RVZ_BLOCK(0xEBA4, RVZ_N(1, 1, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<1>(cpu, 0x6A);
  RVZ_BRANCH(cpu->z, lock_time);
  RVZ_BLOCK(0xEBAB, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DBA71, 0xEBAB);
  RVZ_BLOCK(0xEBAF, RVZ_N(1, 1, 0x29, 0xA8, 0xB9, 0x9D));
  revoze_and<1>(cpu, 0x07);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xEB66, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0EA0, cpu->X));
lock_time:
  RVZ_BLOCK(0xEBB8, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DBA71, 0xEBB8);
  RVZ_BLOCK(0xEBBC, RVZ_N(1, 1, 0x29, 0xA8, 0xB9, 0x85, 0xA5, 0xC9, 0xA9, 0x90));
  revoze_and<1>(cpu, 0x07);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xEB6E, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<1>(cpu, 0x09);
  revoze_lda<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->c, sprite_speed);
  RVZ_BLOCK(0xEBCC, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x18);
sprite_speed:
  RVZ_BLOCK(0xEBCE, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE991, 0xEBCE);
  RVZ_BLOCK(0xEBD1,
            RVZ_N(1, 1, 0xA5, 0x49, 0x1A, 0x9D, 0xA5, 0x49, 0x1A, 0x9D, 0xA5, 0xC9, 0xA9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F30, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F40, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<1>(cpu, 0x09);
  revoze_lda<1>(cpu, 0x08);
  RVZ_BRANCH(!cpu->c, player_speed);
  RVZ_BLOCK(0xEBE9, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x10);
player_speed:
  RVZ_BLOCK(0xEBEB, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF688, 0xEBEB);
  RVZ_BLOCK(0xEBEE, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF69F, 0xEBEE);
  RVZ_BLOCK(0xEBF1, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x90);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x47));
done:
  RVZ_BLOCK(0xEBF5, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xEBF5);
body:
  RVZ_BLOCK(0xEBF6, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF7EF, 0xEBF6);
  RVZ_BLOCK(0xEBF9, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF836, 0xEBF9);
  RVZ_BLOCK(0xEBFC, RVZ_N(1, 1, 0xB0));
  if (cpu->c) {  // BCS into Sprite_AttemptZapDamage: the sprite is struck
    revoze_branch_taken(cpu);
    RVZ_JMP(0xEC02, 0xEBFC);
  }
contact:
  RVZ_BLOCK(0xEBFE, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0xF3CA, 0xEBFE);
}
RVZ_ROUTINE(bank_06_EB76, 0x06EB76, M1X1)
#undef RVZ_MAGNITUDE_

// $06:EC02 Sprite_AttemptZapDamage: a sword stroke that landed on sprite X.
// Types $7A, $0D (sword level below 4) and $23/$24 with their timer running
// shock the player instead while the sprite is active and the player unhurt;
// with level 4 or more, type $0D compares the level in place of the type.
// Otherwise the sprite is thrown away from the player at $50 (or $40 for
// sword_charge_state 9-$88) and the sword damage is worked out.
RVZ_BODY(Sprite_AttemptZapDamage) {
  RVZ_BLOCK(0xEC02, RVZ_N(1, 1, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<1>(cpu, 0x7A);
  RVZ_BRANCH(cpu->z, shock);
  RVZ_BLOCK(0xEC09, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x0D);
  RVZ_BRANCH(!cpu->z, zapjelly_test);
  RVZ_BLOCK(0xEC0D, RVZ_N(1, 1, 0xAF, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF359));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->c, shock);
zapjelly_test:
  RVZ_BLOCK(0xEC15, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x23);
  RVZ_BRANCH(cpu->z, zapjelly);
  RVZ_BLOCK(0xEC19, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x24);
  RVZ_BRANCH(!cpu->z, hit);
zapjelly:
  RVZ_BLOCK(0xEC1D, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DF0, cpu->X));
  RVZ_BRANCH(cpu->z, hit);
shock:
  RVZ_BLOCK(0xEC22, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, hit);
  RVZ_BLOCK(0xEC29, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xEC2E, RVZ_N(1, 1, 0xA9, 0x9D, 0x8D, 0x20));
  revoze_lda<1>(cpu, 0x40);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E00, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0360));
  RVZ_JSR(0xF3DB, 0xEC36);
done:
  RVZ_BLOCK(0xEC39, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xEC39);
hit:
  // CPY #$09 sets N from bit 7 of sword_charge_state - 9.
  RVZ_BLOCK(0xEC3A, RVZ_N(1, 1, 0xA9, 0xA4, 0xC0, 0x30));
  revoze_lda<1>(cpu, 0x50);
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cpy<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->n, project);
  RVZ_BLOCK(0xEC42, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x40);
project:
  RVZ_BLOCK(0xEC44, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE991, 0xEC44);
  RVZ_BLOCK(0xEC47, RVZ_N(1, 1, 0xA5, 0x49, 0x1A, 0x9D, 0xA5, 0x49, 0x1A, 0x9D, 0x22));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F30, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F40, cpu->X));
  RVZ_JSL(0x06ED3F, 0xEC57);
  RVZ_BLOCK(0xEC5B, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xEC5B);
}
RVZ_ROUTINE(Sprite_AttemptZapDamage, 0x06EC02, M1X1)

// $06:EC5C Medallion_CheckSpriteDamage: the spell ancilla X's type against
// every sprite in state 9 or above that neither ignores projectiles nor is
// paused, through the flash-blind ancilla hit. Leaves X = $FF.
RVZ_BODY(Medallion_CheckSpriteDamage) {
  RVZ_BLOCK(0xEC5C, RVZ_N(1, 1, 0xBD, 0x8D, 0xA2));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0FB5));
  revoze_ldx<1>(cpu, 0x0F);
slot:
  RVZ_BLOCK(0xEC64, RVZ_N(1, 1, 0xBD, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->c, next);
  RVZ_BLOCK(0xEC6B, RVZ_N(1, 1, 0xBD, 0x1D, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BA0, cpu->X));
  revoze_ora<1>(cpu, revoze_ea_abs_read(cpu, 0x0F00, cpu->X));
  RVZ_BRANCH(!cpu->z, next);
  RVZ_BLOCK(0xEC73, RVZ_N(1, 1, 0xAD, 0x22));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FB5));
  RVZ_JSL(0x06ECBD, 0xEC76);
next:
  RVZ_BLOCK(0xEC7A, RVZ_N(1, 1, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, slot);
  RVZ_BLOCK(0xEC7D, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xEC7D);
}
RVZ_ROUTINE(Medallion_CheckSpriteDamage, 0x06EC5C, M1X1)

// The ancilla hit: one stretch entered at three addresses, each running on
// into the next and the last into Sprite_Func15, so the chain's RTL returns
// to the first entry's caller. The 57 class bytes by ancilla type lie at
// $06:EC7E, in front of the first entry.
int Ancilla_CheckDamageToSprite_aggressive_M1X0(CpuState *cpu);
int Ancilla_CheckDamageToSprite_aggressive_M1X1(CpuState *cpu);
int Ancilla_CheckDamageToSprite_preset_M1X1(CpuState *cpu);

// $06:ECB7 Ancilla_CheckDamageToSprite: refused while bit 7 of the sprite's
// flash timer is set. LDY takes the index width: with 16-bit index registers
// the test falls on the next byte (the next slot's timer).
RVZ_BODY(Ancilla_CheckDamageToSprite) {
  RVZ_BLOCK(0xECB7, RVZ_N(M, X, 0xBC, 0x10));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0EF0, cpu->X));
  if (!cpu->n) {  // BPL over the RTL into the flash-blind entry
    revoze_branch_taken(cpu);
    if constexpr (M == 0) {
      return revoze_run_on(cpu, f, 0x06ECBD);
    } else if constexpr (X == 0) {
      return revoze_tail_variant(cpu, f, Ancilla_CheckDamageToSprite_aggressive_M1X0);
    } else {
      return revoze_tail_variant(cpu, f, Ancilla_CheckDamageToSprite_aggressive_M1X1);
    }
  }
  RVZ_BLOCK(0xECBC, RVZ_N(M, X, 0x6B));
  RVZ_RTL(0xECBC);
}
RVZ_ROUTINE(Ancilla_CheckDamageToSprite, 0x06ECB7, M0X0, M0X1, M1X0, M1X1)

// $06:ECBD Ancilla_CheckDamageToSprite_aggressive: the damage class of the
// ancilla type in A (TAX takes the whole accumulator with 16-bit index
// registers); class 6 becomes 9 with a bow of level 3 or more, which also
// sets the $0F10 timer of a type-$D7 sprite to $20.
RVZ_BODY(Ancilla_CheckDamageToSprite_aggressive) {
  RVZ_BLOCK(0xECBD, RVZ_N(1, X, 0xDA, 0xAA, 0xBF, 0xFA, 0xC9, 0xD0));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<1>(cpu, revoze_ea_long(0x06EC7E, cpu->X));
  revoze_pull_index<X>(cpu, cpu->X);
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(!cpu->z, preset);
  // LDA #$06 between the compare and the branch keeps the carry.
  RVZ_BLOCK(0xECC8, RVZ_N(1, X, 0xAF, 0xC9, 0xA9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF340));
  revoze_cmp<1>(cpu, 0x03);
  revoze_lda<1>(cpu, 0x06);
  RVZ_BRANCH(!cpu->c, preset);
  RVZ_BLOCK(0xECD2, RVZ_N(1, X, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<1>(cpu, 0xD7);
  RVZ_BRANCH(!cpu->z, class9);
  RVZ_BLOCK(0xECD9, RVZ_N(1, X, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F10, cpu->X));
class9:
  RVZ_BLOCK(0xECDE, RVZ_N(1, X, 0xA9));
  revoze_lda<1>(cpu, 0x09);
preset:
  if constexpr (X) {
    return revoze_tail_variant(cpu, f, Ancilla_CheckDamageToSprite_preset_M1X1);
  } else {
    return revoze_run_on(cpu, f, 0x06ECE0);
  }
}
RVZ_ROUTINE(Ancilla_CheckDamageToSprite_aggressive, 0x06ECBD, M1X0, M1X1)

int Sprite_Func15_M1X1(CpuState *cpu);

// $06:ECE0 Ancilla_CheckDamageToSprite_preset: the hit of damage class A.
// Class 15 counts only against a sprite on the ground. Classes 0 and 7 call
// the chain and, when it left nothing pending and no tink runs, place a tink
// at the ancilla in $0FB6 (its X + 4 + the chain's carry) with sound 5 on a
// cleared queue.
RVZ_BODY(Ancilla_CheckDamageToSprite_preset) {
  RVZ_BLOCK(0xECE0, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, by_class);
  RVZ_BLOCK(0xECE4, RVZ_N(1, 1, 0xBC, 0xF0));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0x0F70, cpu->X));
  RVZ_BRANCH(cpu->z, by_class);
  RVZ_BLOCK(0xECE9, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xECE9);
by_class:
  RVZ_BLOCK(0xECEA, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x00);
  RVZ_BRANCH(cpu->z, tinkable);
  RVZ_BLOCK(0xECEE, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x07);
  if (!cpu->z) {  // BNE into Sprite_Func15
    revoze_branch_taken(cpu);
    return revoze_tail_variant(cpu, f, Sprite_Func15_M1X1);
  }
tinkable:
  RVZ_BLOCK(0xECF2, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x06ED25, 0xECF2);
  RVZ_BLOCK(0xECF6, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0CE2, cpu->X));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xECFB, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FAC));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xED00, RVZ_N(1, 1, 0xA9, 0x8D, 0xAC, 0xB9, 0x69, 0x8D, 0xB9, 0x8D, 0xA5, 0x8D,
                          0x9C, 0xA9, 0x22));
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0FAC));
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, 0x0FB6));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->Y));
  revoze_adc<1>(cpu, 0x04);  // no CLC: the chain's carry adds one
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0FAD));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0FAE));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0B68));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_lda<1>(cpu, 0x05);
  RVZ_JSL(0x0DBB7C, 0xED20);
done:
  RVZ_BLOCK(0xED24, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xED24);
}
RVZ_ROUTINE(Ancilla_CheckDamageToSprite_preset, 0x06ECE0, M1X1)

// The damage chain: one stretch entered at six addresses. An entry that runs
// on into the next does so without a call, so the RTL at the end returns to the
// first entry's caller.
int Sprite_ApplyCalculatedDamage_M1X1(CpuState *cpu);

// $06:ED25 Sprite_Func15: a hit of the damage class in A; flash time $20, or
// $35 for class 8 (the CMP leaves the carry set for classes 8 and up).
RVZ_BODY(Sprite_Func15) {
  RVZ_BLOCK(0xED25, RVZ_N(1, 1, 0x8D, 0xA0, 0xC9, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0CF2));
  revoze_ldy<1>(cpu, 0x20);
  revoze_cmp<1>(cpu, 0x08);
  RVZ_BRANCH(!cpu->z, flash);
  RVZ_BLOCK(0xED2E, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x35);
flash:
  RVZ_BLOCK(0xED30, RVZ_N(1, 1, 0x98, 0x80));
  revoze_set_a<1>(cpu, cpu->Y);  // TYA
  return revoze_tail_variant(cpu, f, Sprite_ApplyCalculatedDamage_M1X1);
}
RVZ_ROUTINE(Sprite_Func15, 0x06ED25, M1X1)

// $06:ED3F Sprite_CalculateSwordDamage: the class from the 12-byte table at
// $06:ED33 by sword level, raised by 4 for a spin (bit 7 of $3C) or by 8 for a
// charged swing ($3C >= 9) unless the hit is a dash; class 3 while $0301 has
// bit 1 or 3. Flash time $9D. An immune sprite returns with A = $40.
RVZ_BODY(Sprite_CalculateSwordDamage) {
  RVZ_BLOCK(0xED3F, RVZ_N(1, 1, 0xBD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E60, cpu->X));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, immune);
  RVZ_BLOCK(0xED46, RVZ_N(1, 1, 0xAD, 0x9F, 0xDA, 0xAF, 0x3A, 0xAC, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  revoze_sta<1>(cpu, revoze_ea_long(0x7FFA4C, cpu->X));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF359));
  revoze_dec_a<1>(cpu);
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(!cpu->z, lookup);
  RVZ_BLOCK(0xED58, RVZ_N(1, 1, 0xA4, 0x10));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  RVZ_BRANCH(!cpu->n, charge);
  RVZ_BLOCK(0xED5C, RVZ_N(1, 1, 0x09, 0x80));
  revoze_ora<1>(cpu, 0x04);
  goto lookup;
charge:
  RVZ_BLOCK(0xED60, RVZ_N(1, 1, 0xC0, 0x90));
  revoze_cpy<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->c, lookup);
  RVZ_BLOCK(0xED64, RVZ_N(1, 1, 0x09));
  revoze_ora<1>(cpu, 0x08);
lookup:
  RVZ_BLOCK(0xED66, RVZ_N(1, 1, 0xAA, 0xBF, 0x8D, 0xAD, 0x29, 0xF0));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<1>(cpu, revoze_ea_long(0x06ED33, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0CF2));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_and<1>(cpu, 0x0A);
  RVZ_BRANCH(cpu->z, cooldown);
  RVZ_BLOCK(0xED75, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0CF2));
cooldown:
  RVZ_BLOCK(0xED7A, RVZ_N(1, 1, 0xA9, 0x8D, 0xFA, 0xA9, 0x85, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02E3));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x47));
  revoze_lda<1>(cpu, 0x9D);
  return revoze_tail_variant(cpu, f, Sprite_ApplyCalculatedDamage_M1X1);
immune:
  RVZ_BLOCK(0xED88, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xED88);
}
RVZ_ROUTINE(Sprite_CalculateSwordDamage, 0x06ED3F, M1X1)

int Sprite_GiveDamage_M1X1(CpuState *cpu);

// $06:ED89 Sprite_ApplyCalculatedDamage: flash time A into $00, then the value
// damage_value_table[class x 8 | subclass] with the subclass from the WRAM
// table at $7F:6000 (16 bytes per type), for types below $D8. X is saved at
// its entry width; entered with 16-bit index registers it is restored from
// the same two bytes, so the final RTL finds its return address.
RVZ_BODY(Sprite_ApplyCalculatedDamage) {
  RVZ_BLOCK(0xED89, RVZ_N(1, X, 0x85, 0x9C, 0xBD, 0x29, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0CF3));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E60, cpu->X));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xED95, RVZ_N(1, X, 0xA9, 0xEB, 0xBD, 0xC9, 0xB0));
  revoze_lda<1>(cpu, 0x00);
  revoze_xba(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<1>(cpu, 0xD8);
  RVZ_BRANCH(cpu->c, done);
  RVZ_BLOCK(0xED9F, RVZ_N(1, X, 0xC2));
  revoze_rep(cpu, 0x20);
  RVZ_BLOCK(0xEDA1, RVZ_N(0, X, 0x0A, 0x0A, 0x0A, 0x0A, 0x18, 0x6D, 0xDA, 0xC2));
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0CF2));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_rep(cpu, 0x10);
  RVZ_BLOCK(0xEDAC, RVZ_N(0, 0, 0xAA, 0xE2));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_sep(cpu, 0x20);
  RVZ_BLOCK(0xEDAF, RVZ_N(1, 0, 0xBF, 0x85, 0xE2));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F6000, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sep(cpu, 0x10);
  RVZ_BLOCK(0xEDB7, RVZ_N(1, 1, 0xAD, 0x0A, 0x0A, 0x0A, 0x05, 0xAA, 0xBF, 0xFA));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0CF2));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<1>(cpu, revoze_ea_long(0x0DB8F1, cpu->X));
  if constexpr (X) {
    revoze_pull_index<1>(cpu, cpu->X);
  } else {
    revoze_pull_index<0>(cpu, cpu->X);  // the two bytes pushed at entry
    cpu->X &= 0x00FF;
  }
  return revoze_tail_variant(cpu, f, Sprite_GiveDamage_M1X1);
done:
  RVZ_BLOCK(0xED88, RVZ_N(1, X, 0x6B));
  RVZ_RTL(0xED88);
}
RVZ_ROUTINE(Sprite_ApplyCalculatedDamage, 0x06ED89, M1X0, M1X1)

int Sprite_Func18_M1X1(CpuState *cpu);
int bank_06_EE60_M1X1(CpuState *cpu);

// $06:EDC5 Sprite_GiveDamage: value or code A on sprite X, flash time in $00.
// $F9 / $FA turn the sprite into a fairy / a hopping blob; otherwise the
// larger of A and the pending damage stays pending, with flash time, hit
// sound ($01 = id) and the recoil time of the type. A harmless hit, or a
// freeze code on a frozen sprite, clears flash and pending damage instead.
RVZ_BODY(Sprite_GiveDamage) {
  RVZ_BLOCK(0xEDC5, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0xF9);
  RVZ_BRANCH(!cpu->z, not_fairy);
  RVZ_BLOCK(0xEDC9, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0xE3);
  return revoze_tail_variant(cpu, f, Sprite_Func18_M1X1);
not_fairy:
  RVZ_BLOCK(0xEDE6, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0xFA);
  RVZ_BRANCH(!cpu->z, not_blob);
  RVZ_BLOCK(0xEDEA, RVZ_N(1, 1, 0xA9, 0x22));
  revoze_lda<1>(cpu, 0x8F);
  RVZ_JSL(0x06EDCB, 0xEDEC);
  RVZ_BLOCK(0xEDF0, RVZ_N(1, 1, 0xA9, 0x9D, 0xA9, 0x9D, 0xA9, 0x9D, 0x9E, 0x9E, 0x9E, 0xA9,
                          0x9D, 0x9D, 0x6B));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  revoze_lda<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F80, cpu->X));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F50, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0EA0, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0EF0, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0E50, cpu->X));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0CD2, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BE0, cpu->X));
  RVZ_RTL(0xEE10);
not_blob:
  RVZ_BLOCK(0xEE11, RVZ_N(1, 1, 0xDD, 0x90));
  revoze_cmp<1>(cpu, revoze_ea_abs_read(cpu, 0x0CE2, cpu->X));
  RVZ_BRANCH(!cpu->c, kept);
  RVZ_BLOCK(0xEE16, RVZ_N(1, 1, 0x9D));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0CE2, cpu->X));
kept:
  RVZ_BLOCK(0xEE19, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x00);
  RVZ_BRANCH(!cpu->z, hit);
  RVZ_BLOCK(0xEE1D, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0CF2));
  revoze_cmp<1>(cpu, 0x0A);
  RVZ_BRANCH(cpu->z, no_effect);
  RVZ_BLOCK(0xEE24, RVZ_N(1, 1, 0xBD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0B6B, cpu->X));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, recoil);
  RVZ_BLOCK(0xEE2B, RVZ_N(1, 1, 0x9C, 0x4C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02E3));
  goto no_effect_jump;
hit:
  RVZ_BLOCK(0xEE31, RVZ_N(1, 1, 0xC9, 0x90));
  revoze_cmp<1>(cpu, 0xFE);
  RVZ_BRANCH(!cpu->c, live);
  RVZ_BLOCK(0xEE35, RVZ_N(1, 1, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  revoze_cmp<1>(cpu, 0x0B);
  RVZ_BRANCH(cpu->z, no_effect);
live:
  RVZ_BLOCK(0xEE3C, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<1>(cpu, 0x9A);
  RVZ_BRANCH(!cpu->z, not_9a);
  RVZ_BLOCK(0xEE43, RVZ_N(1, 1, 0xBD, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0CE2, cpu->X));
  revoze_cmp<1>(cpu, 0xF0);
  RVZ_BRANCH(cpu->c, damage);
  RVZ_BLOCK(0xEE4A, RVZ_N(1, 1, 0xA9, 0x9D, 0xA9, 0x9D, 0xA9, 0x9D, 0xA9, 0x22));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  revoze_lda<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_lda<1>(cpu, 0x28);
  RVZ_JSL(0x0DBB7C, 0xEE5B);
  RVZ_BLOCK(0xEE5F, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xEE5F);
not_9a:
  RVZ_BLOCK(0xEE6E, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x1B);
  if (cpu->z) {  // BEQ back into bank_06_EE60
    revoze_branch_taken(cpu);
    return revoze_tail_variant(cpu, f, bank_06_EE60_M1X1);
  }
damage:
  RVZ_BLOCK(0xEE72, RVZ_N(1, 1, 0xAD, 0x9D, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0000));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0EF0, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<1>(cpu, 0x92);
  RVZ_BRANCH(!cpu->z, sound);
  RVZ_BLOCK(0xEE7F, RVZ_N(1, 1, 0xBD, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DB0, cpu->X));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->c, recoil);
sound:
  RVZ_BLOCK(0xEE86, RVZ_N(1, 1, 0xA0, 0xBD, 0x29, 0xD0));
  revoze_ldy<1>(cpu, 0x21);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0B6B, cpu->X));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, sound_id);
  RVZ_BLOCK(0xEE8F, RVZ_N(1, 1, 0xA0, 0xBD, 0x29, 0xD0));
  revoze_ldy<1>(cpu, 0x1C);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BE0, cpu->X));
  revoze_and<1>(cpu, 0x10);
  RVZ_BRANCH(!cpu->z, sound_id);
  RVZ_BLOCK(0xEE98, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x08);
sound_id:
  RVZ_BLOCK(0xEE9A, RVZ_N(1, 1, 0x84, 0x22));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x01));
  RVZ_JSL(0x0DBBA1, 0xEE9C);
  RVZ_BLOCK(0xEEA0, RVZ_N(1, 1, 0x05, 0x8D));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
recoil:
  RVZ_BLOCK(0xEEA5, RVZ_N(1, 1, 0xA0, 0xAD, 0xC9, 0xB0));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0CF2));
  revoze_cmp<1>(cpu, 0x0D);
  RVZ_BRANCH(cpu->c, recoil_set);
  RVZ_BLOCK(0xEEAE, RVZ_N(1, 1, 0xA0, 0xBD, 0xC9, 0xF0));
  revoze_ldy<1>(cpu, 0x14);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->z, recoil_set);
  RVZ_BLOCK(0xEEB7, RVZ_N(1, 1, 0xA0, 0xC9, 0xF0));
  revoze_ldy<1>(cpu, 0x0B);
  revoze_cmp<1>(cpu, 0x53);
  RVZ_BRANCH(cpu->z, recoil_set);
  RVZ_BLOCK(0xEEBD, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x18);
  RVZ_BRANCH(cpu->z, recoil_set);
  RVZ_BLOCK(0xEEC1, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x0F);
recoil_set:
  RVZ_BLOCK(0xEEC3, RVZ_N(1, 1, 0x98, 0x9D, 0x6B));
  revoze_set_a<1>(cpu, cpu->Y);  // TYA
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0EA0, cpu->X));
  RVZ_RTL(0xEEC7);
no_effect_jump:
  // JMP $EDDF: the no-effect ending inside Sprite_Func18.
no_effect:
  RVZ_BLOCK(0xEDDF, RVZ_N(1, 1, 0x9E, 0x9E, 0x6B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0EF0, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0CE2, cpu->X));
  RVZ_RTL(0xEDE5);
}
RVZ_ROUTINE(Sprite_GiveDamage, 0x06EDC5, M1X1)

// $06:EDCB Sprite_Func18: sprite X becomes type A (properties reloaded, a
// poof, sound $32 forced by emptying the queue first); flash and pending
// damage cleared (the no-effect ending at $06:EDDF).
RVZ_BODY(Sprite_Func18) {
  RVZ_BLOCK(0xEDCB, RVZ_N(1, 1, 0x9D, 0x22));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E20, cpu->X));
  RVZ_JSL(0x0DB818, 0xEDCE);
  RVZ_BLOCK(0xEDD2, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x05AB9C, 0xEDD2);
  RVZ_BLOCK(0xEDD6, RVZ_N(1, 1, 0x9C, 0xA9, 0x22));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x32);
  RVZ_JSL(0x0DBB8A, 0xEDDB);
  RVZ_BLOCK(0xEDDF, RVZ_N(1, 1, 0x9E, 0x9E, 0x6B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0EF0, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0CE2, cpu->X));
  RVZ_RTL(0xEDE5);
}
RVZ_ROUTINE(Sprite_Func18, 0x06EDCB, M1X1)

// $06:EE60 bank_06_EE60: a sprite that breaks when hit: sound 5, the breaking
// state, a weapon tink.
RVZ_BODY(bank_06_EE60) {
  RVZ_BLOCK(0xEE60, RVZ_N(1, 1, 0xA9, 0x22));
  revoze_lda<1>(cpu, 0x05);
  RVZ_JSL(0x0DBB7C, 0xEE62);
  RVZ_BLOCK(0xEE66, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE25A, 0xEE66);
  RVZ_BLOCK(0xEE69, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x06F6CA, 0xEE69);
  RVZ_BLOCK(0xEE6D, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xEE6D);
}
RVZ_ROUTINE(bank_06_EE60, 0x06EE60, M1X1)

int Sprite_Func3_M1X1(CpuState *cpu);
int bank_06_F010_M1X1(CpuState *cpu);

// $06:EEC8 Sprite_MiniDizuzov_Recoil: settles the damage left pending on a live
// sprite (state 9 or above): code $FD stuns it, $FB/$FC/$FE/$FF freeze it
// ($FE also makes it breakable and hop), any other value comes off its hit
// points. At zero, or when the subtraction borrows, the sprite dies: item drop
// kind 3 for a frozen sprite, the death sound $09, then the death by type; the
// boss-style types end with sound $22 on a cleared queue. The five freeze-phase
// bytes at $06:EF5C sit inside the routine, after the RTS of the freeze; the
// last type tests run on into bank_06_F010, and several cases finish in its
// code at $06:F030, $06:F0C3 and $06:F0C6.
RVZ_BODY(Sprite_MiniDizuzov_Recoil) {
  RVZ_BLOCK(0xEEC8, RVZ_N(1, 1, 0xBC, 0xC0, 0x90));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  revoze_cpy<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xEECF, RVZ_N(1, 1, 0x8C, 0xBD, 0x9E, 0xC9, 0xD0));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x0FB5));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0CE2, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0CE2, cpu->X));
  revoze_cmp<1>(cpu, 0xFD);
  RVZ_BRANCH(!cpu->z, not_stun);
  RVZ_BLOCK(0xEEDC, RVZ_N(1, 1, 0xA9, 0x22));
  revoze_lda<1>(cpu, 0x09);
  RVZ_JSL(0x0DBB8A, 0xEEDE);
  RVZ_BLOCK(0xEEE2, RVZ_N(1, 1, 0xA9, 0x9D, 0xA9, 0x9D, 0xFE, 0xFE, 0x60));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_lda<1>(cpu, 0x70);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0E40, cpu->X));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0E40, cpu->X));
  RVZ_RTS(0xEEF2);
not_stun:
  RVZ_BLOCK(0xEEF3, RVZ_N(1, 1, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0xFB);
  RVZ_BRANCH(cpu->c, freeze_code);
  // Hit points: health + ~damage + 1, so the carry is clear on a borrow.
  RVZ_BLOCK(0xEEF7, RVZ_N(1, 1, 0xBC, 0x84, 0x49, 0x38, 0x65, 0x9D, 0xF0));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0x0E50, cpu->X));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_eor<1>(cpu, 0xFF);
  revoze_set_c(cpu, true);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E50, cpu->X));
  RVZ_BRANCH(cpu->z, death);
  RVZ_BLOCK(0xEF06, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, death);
done:
  RVZ_BLOCK(0xEF08, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xEF08);
freeze_code:
  RVZ_BLOCK(0xEF09, RVZ_N(1, 1, 0x85, 0xC0, 0xF0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cpy<1>(cpu, 0x0B);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xEF0F, RVZ_N(1, 1, 0xA0, 0xC9, 0xD0));
  revoze_ldy<1>(cpu, 0x00);
  revoze_cmp<1>(cpu, 0xFE);
  RVZ_BRANCH(!cpu->z, frozen_flag);
  RVZ_BLOCK(0xEF15, RVZ_N(1, 1, 0xC8));
  revoze_iny<1>(cpu);
frozen_flag:
  RVZ_BLOCK(0xEF16, RVZ_N(1, 1, 0x98, 0x9F, 0xF0));
  revoze_set_a<1>(cpu, cpu->Y);  // TYA
  revoze_sta<1>(cpu, revoze_ea_long(0x7FFA3C, cpu->X));
  RVZ_BRANCH(cpu->z, freeze);
  // Code $FE: breakable, bit 7 of $0BE0 and $0CD2 cleared (ASL then LSR), a hop.
  RVZ_BLOCK(0xEF1D, RVZ_N(1, 1, 0xBD, 0x09, 0x9D, 0x1E, 0x5E, 0xA9, 0x22));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0CAA, cpu->X));
  revoze_ora<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0CAA, cpu->X));
  revoze_asl<1>(cpu, revoze_ea_abs(cpu, 0x0BE0, cpu->X));
  revoze_lsr<1>(cpu, revoze_ea_abs(cpu, 0x0BE0, cpu->X));
  revoze_lda<1>(cpu, 0x0F);
  RVZ_JSL(0x0DBB7C, 0xEF2D);
  RVZ_BLOCK(0xEF31, RVZ_N(1, 1, 0xA9, 0x9D, 0x1E, 0x5E, 0x20));
  revoze_lda<1>(cpu, 0x18);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F80, cpu->X));
  revoze_asl<1>(cpu, revoze_ea_abs(cpu, 0x0CD2, cpu->X));
  revoze_lsr<1>(cpu, revoze_ea_abs(cpu, 0x0CD2, cpu->X));
  RVZ_JSR(0xCF5D, 0xEF3C);
freeze:
  // Y = the code $FB-$FF reads the five bytes at $EF5C from $EE61 + Y.
  RVZ_BLOCK(0xEF3F, RVZ_N(1, 1, 0xA9, 0x9D, 0xA9, 0x9D, 0xA4, 0xB9, 0x9D, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, 0x0B);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_lda<1>(cpu, 0x40);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xEE61, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0B58, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<1>(cpu, 0x23);
  RVZ_BRANCH(!cpu->z, freeze_done);
  RVZ_BLOCK(0xEF58, RVZ_N(1, 1, 0xFE));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0E20, cpu->X));  // type $23 becomes $24
freeze_done:
  RVZ_BLOCK(0xEF5B, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xEF5B);
death:
  RVZ_BLOCK(0xEF61, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0CBA, cpu->X));
  RVZ_BRANCH(!cpu->z, drop_set);
  RVZ_BLOCK(0xEF66, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  revoze_cmp<1>(cpu, 0x0B);
  RVZ_BRANCH(!cpu->z, dash);
  RVZ_BLOCK(0xEF6D, RVZ_N(1, 1, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0CBA, cpu->X));
dash:
  RVZ_BLOCK(0xEF72, RVZ_N(1, 1, 0xBF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7FFA4C, cpu->X));
  RVZ_BRANCH(cpu->z, drop_set);
  RVZ_BLOCK(0xEF78, RVZ_N(1, 1, 0xA9, 0x9F, 0x9E));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7FFA4C, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0BE0, cpu->X));
drop_set:
  RVZ_BLOCK(0xEF81, RVZ_N(1, 1, 0xBC, 0xC0, 0xF0));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cpy<1>(cpu, 0x1B);
  RVZ_BRANCH(cpu->z, area_flag);
  RVZ_BLOCK(0xEF88, RVZ_N(1, 1, 0xA9, 0x22));
  revoze_lda<1>(cpu, 0x09);
  RVZ_JSL(0x0DBB8A, 0xEF8A);
area_flag:
  RVZ_BLOCK(0xEF8E, RVZ_N(1, 1, 0xC0, 0xD0));
  revoze_cpy<1>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, not_40);
  RVZ_BLOCK(0xEF92, RVZ_N(1, 1, 0xDA, 0xA6, 0xBF, 0x09, 0x9F, 0xFA));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF280, cpu->X));
  revoze_ora<1>(cpu, 0x40);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF280, cpu->X));
  revoze_pull_index<1>(cpu, cpu->X);
not_40:
  RVZ_BLOCK(0xEFA0, RVZ_N(1, 1, 0xC0, 0xF0));
  revoze_cpy<1>(cpu, 0xEC);
  RVZ_BRANCH(cpu->z, scenery);
  RVZ_BLOCK(0xEFA4, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  revoze_cmp<1>(cpu, 0x0A);
  RVZ_BRANCH(!cpu->z, dying);
  RVZ_BLOCK(0xEFAB, RVZ_N(1, 1, 0x9C, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0309));
dying:
  RVZ_BLOCK(0xEFB1, RVZ_N(1, 1, 0xA9, 0x9D, 0x98, 0xC9, 0xF0));
  revoze_lda<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_set_a<1>(cpu, cpu->Y);  // TYA
  revoze_cmp<1>(cpu, 0x0C);
  if (cpu->z) {  // BEQ into Sprite_Func3
    revoze_branch_taken(cpu);
    return revoze_tail_variant(cpu, f, Sprite_Func3_M1X1);
  }
  RVZ_BLOCK(0xEFBB, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x92);
  RVZ_BRANCH(cpu->z, friends);
  RVZ_BLOCK(0xEFBF, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0xCB);
  RVZ_BRANCH(cpu->z, boss_cb);
  RVZ_BLOCK(0xEFC3, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0xCC);
  RVZ_BRANCH(cpu->z, boss_cc);
  RVZ_BLOCK(0xEFC7, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0xCD);
  RVZ_BRANCH(cpu->z, boss_cc);
  RVZ_BLOCK(0xEFCB, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x53);
  RVZ_BRANCH(!cpu->z, by_type);
  RVZ_BLOCK(0xEFCF, RVZ_N(1, 1, 0xA9, 0x9D, 0x9E, 0x4C));
  revoze_lda<1>(cpu, 0x23);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0EF0, cpu->X));
  goto ending_sound;  // JMP $F0C6
scenery:
  // Type $EC: only a thrown object with aux 2 breaks; the slot state stays.
  RVZ_BLOCK(0xEFE8, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DB0, cpu->X));
  revoze_cmp<1>(cpu, 0x02);
  if (!cpu->z) {  // BNE to the RTS of Sprite_Func3
    revoze_branch_taken(cpu);
    RVZ_BLOCK(0xEFE7, RVZ_N(1, 1, 0x60));
    RVZ_RTS(0xEFE7);
  }
  RVZ_BLOCK(0xEFEF, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0xE239, 0xEFEF);
friends:
  RVZ_BLOCK(0xEFF2, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x09EF56, 0xEFF2);
  RVZ_BLOCK(0xEFF6, RVZ_N(1, 1, 0xA9, 0x9D, 0x4C));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  goto boss_ending;  // JMP $F0C3
boss_cc:
  // LDA #$60, then a BIT abs whose operand hides the LDA #$80 of type $CB.
  RVZ_BLOCK(0xEFFE, RVZ_N(1, 1, 0xA9, 0x2C));
  revoze_lda<1>(cpu, 0x60);
  revoze_bit<1>(cpu, revoze_ea_abs(cpu, 0x80A9));
  goto boss_state;
boss_cb:
  RVZ_BLOCK(0xF001, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x80);
boss_state:
  RVZ_BLOCK(0xF003, RVZ_N(1, 1, 0x9D, 0xA9, 0x9D, 0x4C));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  // JMP $F030 in bank_06_F010: state 9, then the boss ending.
  RVZ_BLOCK(0xF030, RVZ_N(1, 1, 0xA9, 0x9D, 0x4C));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
boss_ending:
  RVZ_BLOCK(0xF0C3, RVZ_N(1, 1, 0xEE));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0FFC));
ending_sound:
  RVZ_BLOCK(0xF0C6, RVZ_N(1, 1, 0x9C, 0xA9, 0x22));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x22);
  RVZ_JSL(0x0DBB8A, 0xF0CB);
  RVZ_BLOCK(0xF0CF, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xF0CF);
by_type:
  RVZ_BLOCK(0xF00E, RVZ_N(1, 1, 0xC9));
  revoze_cmp<1>(cpu, 0x54);
  return revoze_tail_variant(cpu, f, bank_06_F010_M1X1);
}
RVZ_ROUTINE(Sprite_MiniDizuzov_Recoil, 0x06EEC8, M1X1)

// $06:EFDA Sprite_Func3: the short death of an ordinary sprite, state 6 for
// $1F frames with sprite_props_0E40 = 3 (bank_06_E095).
RVZ_BODY(Sprite_Func3) {
  RVZ_BLOCK(0xEFDA, RVZ_N(1, X, 0xA9, 0x9D, 0xA9, 0x9D, 0x20));
  revoze_lda<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_lda<1>(cpu, 0x1F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  RVZ_JSR(0xE095, 0xEFE4);
  RVZ_BLOCK(0xEFE7, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xEFE7);
}
RVZ_ROUTINE(Sprite_Func3, 0x06EFDA, M1X0, M1X1)
