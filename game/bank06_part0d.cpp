// Translated game routines with entries in $06:E800-$06:EFFF: the sprites'
// motion by their speeds on the ground plane and in height.
#include "runtime/revoze_toolkit.h"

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
