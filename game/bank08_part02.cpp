// Translated game routines with entries in $08:9000-$08:97FF: the ancilla
// motion primitives (fixed-point moves on Y, X and altitude, the conveyor push)
// and the long entries into the bank-$08 tile-collision tests.
#include "runtime/revoze_toolkit.h"

// $08:9080 Ancilla_MoveX: the Y mover on the X tables (index raised by 10);
// returns with X reloaded from current_slot_index, whatever X came in.
RVZ_BODY(Ancilla_MoveX) {
  RVZ_BLOCK(0x9080, RVZ_N(1, 1, 0x8A, 0x18, 0x69, 0xAA, 0x20));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x0A);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  RVZ_JSR(0x908B, 0x9085);
  RVZ_BLOCK(0x9088, RVZ_N(1, 1, 0x82));
  // BRL into the shared tail at $08:A752 (LDX current_slot_index; RTS).
  RVZ_BLOCK(0xA752, RVZ_N(1, 1, 0xAE, 0x60));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0FA0));
  RVZ_RTS(0xA755);
}

// $08:908B Ancilla_MoveY: one 16 x speed step of a slot's 24-bit Y
// coordinate (pixel high:low:fraction) from base + X; the X-axis tables lie
// 10 bytes after the Y-axis ones, so the same code serves both axes. Leaves
// A = new high byte and Y = the speed's sign extension ($00 or $FF).
RVZ_BODY(Ancilla_MoveY) {
  RVZ_BLOCK(0x908B, RVZ_N(1, 1, 0xBD, 0x0A, 0x0A, 0x0A, 0x0A, 0x18, 0x7D, 0x9D, 0xA0, 0xBD, 0x08,
                          0x4A, 0x4A, 0x4A, 0x4A, 0x28, 0x10));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C22, cpu->X));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0C36, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C36, cpu->X));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C22, cpu->X));
  revoze_php(cpu);  // keeps the fraction's carry and the speed's sign
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_plp(cpu);
  RVZ_BRANCH(!cpu->n, add);
  RVZ_BLOCK(0x90A6, RVZ_N(1, 1, 0x09, 0x88));
  revoze_ora<1>(cpu, 0xF0);
  revoze_dey<1>(cpu);
add:
  RVZ_BLOCK(0x90A9, RVZ_N(1, 1, 0x7D, 0x9D, 0x98, 0x7D, 0x9D, 0x60));
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BFA, cpu->X));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C0E, cpu->X));
  RVZ_RTS(0x90B6);
}

RVZ_ROUTINE(Ancilla_MoveX, 0x089080, M1X1)
RVZ_ROUTINE(Ancilla_MoveY, 0x08908B, M1X1)

// $08:90B7 Ancilla_MoveZ: the same step on the 16-bit altitude (pixel:fraction);
// the sign extension stays in Y, so the altitude wraps at $FF/$00.
RVZ_BODY(Ancilla_MoveZ) {
  RVZ_BLOCK(0x90B7, RVZ_N(1, 1, 0xBD, 0x0A, 0x0A, 0x0A, 0x0A, 0x18, 0x7D, 0x9D, 0xA0, 0xBD, 0x08,
                          0x4A, 0x4A, 0x4A, 0x4A, 0x28, 0x10));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0294, cpu->X));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x02A8, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02A8, cpu->X));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0294, cpu->X));
  revoze_php(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_plp(cpu);
  RVZ_BRANCH(!cpu->n, add);
  RVZ_BLOCK(0x90D2, RVZ_N(1, 1, 0x09, 0x88));
  revoze_ora<1>(cpu, 0xF0);
  revoze_dey<1>(cpu);
add:
  RVZ_BLOCK(0x90D5, RVZ_N(1, 1, 0x7D, 0x9D, 0x60));
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x029E, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x029E, cpu->X));
  RVZ_RTS(0x90DB);
}
RVZ_ROUTINE(Ancilla_MoveZ, 0x0890B7, M1X1)

// $08:923B bank_08_923B: Ancilla_CheckTileCollision for code of other banks,
// run with DB = $08; the caller's DB comes back, the test's carry is kept.
RVZ_BODY(bank_08_923B) {
  RVZ_BLOCK(0x923B, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(0x8981, 0x923E);
  RVZ_BLOCK(0x9241, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0x9242);
}
RVZ_ROUTINE(bank_08_923B, 0x08923B, M1X1)

// $08:9243 bank_08_9243: the same for Ancilla_CheckTileCollision_Class2.
RVZ_BODY(bank_08_9243) {
  RVZ_BLOCK(0x9243, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(0x8BCF, 0x9246);
  RVZ_BLOCK(0x9249, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0x924A);
}
RVZ_ROUTINE(bank_08_9243, 0x089243, M1X1)

// $08:97BE Ancilla_ApplyConveyor: the conveyor under the slot (attribute
// $68-$6B) replaces both speeds from $08:97B6/$08:97BA, the slot moves one
// step on both axes and its new Y position is left in $72/$73.
RVZ_BODY(Ancilla_ApplyConveyor) {
  RVZ_BLOCK(0x97BE, RVZ_N(1, 1, 0xBD, 0x38, 0xE9, 0xA8, 0xB9, 0x9D, 0xB9, 0x9D, 0x20));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03E4, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x68);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x97B6, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C22, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x97BA, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C2C, cpu->X));
  RVZ_JSR(0x908B, 0x97D1);
  RVZ_BLOCK(0x97D4, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9080, 0x97D4);
  RVZ_BLOCK(0x97D7, RVZ_N(1, 1, 0xBD, 0x85, 0xBD, 0x85, 0x60));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x73));
  RVZ_RTS(0x97E1);
}
RVZ_ROUTINE(Ancilla_ApplyConveyor, 0x0897BE, M1X1)
