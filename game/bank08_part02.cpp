// Translated game routines with entries in $08:9000-$08:97FF: the ancilla
// motion primitives (fixed-point moves on Y, X and altitude, the conveyor push),
// the long entries into the bank-$08 tile-collision tests, and the boomerang's
// screen-edge test, catch test, end and drawing.
#include "runtime/revoze_toolkit.h"

int Boomerang_Terminate_M0X0(CpuState *cpu);
int Boomerang_Terminate_M0X1(CpuState *cpu);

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

// $08:90FC Ancilla05_Boomerang: the thrown boomerang. Frozen (only drawn)
// while an item-receipt ancilla holds one of slots 0-4 or a submodule runs;
// otherwise it hums every eighth frame, waits for the release (charged sword
// or the item animation; bunny form or an aux state abandons it), is placed at
// the player plus the launch offsets of $08:90DC/$08:90EC, trails sparkles
// when above the first level, flies out until a sprite, a wall (clink spark and
// sound), the screen edge or its countdown turns it, and then homes in on the
// point 8 pixels below the player until Boomerang_StopOffScreen catches it.
// The last outward frames bend the speeds by a growing negative adjustment
// ($0380), which the return flight winds back. Every path but the abandon
// ends in Boomerang_Draw.
RVZ_BODY(Ancilla05_Boomerang) {
  RVZ_BLOCK(0x90FC, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x04);
freeze:
  RVZ_BLOCK(0x90FE, RVZ_N(1, 1, 0xB9, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->Y));
  revoze_cmp<1>(cpu, 0x22);
  RVZ_BRANCH(cpu->z, draw_only);
  RVZ_BLOCK(0x9105, RVZ_N(1, 1, 0x88, 0x10));
  revoze_dey<1>(cpu);
  RVZ_BRANCH(!cpu->n, freeze);
  RVZ_BLOCK(0x9108, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, draw_only);
  RVZ_BLOCK(0x910C, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, flying);
  RVZ_BLOCK(0x9112, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x09);
  RVZ_JSR(0x8027, 0x9114);  // Ancilla_Sfx2_Pan
flying:
  RVZ_BLOCK(0x9117, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03B1, cpu->X));
  RVZ_BRANCH(!cpu->z, released);
  RVZ_BLOCK(0x911C, RVZ_N(1, 1, 0xA5, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->c, release);
  RVZ_BLOCK(0x9122, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  RVZ_BRANCH(!cpu->z, release);
  RVZ_BLOCK(0x9127, RVZ_N(1, 1, 0xAD, 0x05, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(cpu->z, draw_only);
  RVZ_BLOCK(0x912E, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0x92F5, 0x912E);  // Boomerang_Terminate: abandoned, not drawn
draw_only:
  RVZ_BLOCK(0x9131, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0x9338, 0x9131);  // Boomerang_Draw
release:
  RVZ_BLOCK(0x9134,
            RVZ_N(1, 1, 0xBC, 0xC2) +
                RVZ_N(0, 1, 0xA5, 0x18, 0x69, 0x18, 0x79, 0x85, 0xA5, 0x18, 0x79, 0x85, 0xE2) +
                RVZ_N(1, 1, 0xA5, 0x9D, 0xA5, 0x9D, 0xA5, 0x9D, 0xA5, 0x9D, 0xFE));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0x03CF, cpu->X));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x90DC, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x90EC, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BFA, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C0E, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C04, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C18, cpu->X));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x03B1, cpu->X));
released:
  RVZ_BLOCK(0x9166, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0394, cpu->X));
  RVZ_BRANCH(cpu->z, trail_done);
  RVZ_BLOCK(0x916B, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, trail_done);
  RVZ_BLOCK(0x9171, RVZ_N(1, 1, 0xDA, 0x22));
  revoze_push_index<1>(cpu, cpu->X);
  RVZ_JSL(0x099757, 0x9172);  // AncillaAdd_SwordChargeSparkle
  RVZ_BLOCK(0x9176, RVZ_N(1, 1, 0xFA));
  revoze_pull_index<1>(cpu, cpu->X);
trail_done:
  RVZ_BLOCK(0x9177, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  RVZ_BRANCH(cpu->z, adjust);
  RVZ_BLOCK(0x917C, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0380, cpu->X));
  RVZ_BRANCH(cpu->z, aim);
  RVZ_BLOCK(0x9181, RVZ_N(1, 1, 0xFE));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0380, cpu->X));
aim:
  // Aims at the point 8 pixels below the player: player_y is raised for the
  // projection and its far-distance override, and restored from $038A,X.
  RVZ_BLOCK(0x9184, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA5, 0x9D, 0x18, 0x69, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xBD, 0x20));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x038A, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03C5, cpu->X));
  RVZ_JSR(0x8EED, 0x9196);  // Ancilla_ProjectSpeedTowardsPlayer
  RVZ_BLOCK(0x9199, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x06809F, 0x9199);  // Boomerang_CheatWhenNoOnesLooking
  RVZ_BLOCK(0x919D, RVZ_N(1, 1, 0xA5, 0x9D, 0xA5, 0x9D, 0xC2) + RVZ_N(0, 1, 0xBD, 0x85, 0xE2));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C22, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C2C, cpu->X));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x038A, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
adjust:
  RVZ_BLOCK(0x91B0, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C22, cpu->X));
  RVZ_BRANCH(cpu->z, move_y);
  RVZ_BLOCK(0x91B5, RVZ_N(1, 1, 0x18, 0x7D, 0x9D));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0380, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C22, cpu->X));
move_y:
  RVZ_BLOCK(0x91BC, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x908B, 0x91BC);  // Ancilla_MoveY
  RVZ_BLOCK(0x91BF, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C2C, cpu->X));
  RVZ_BRANCH(cpu->z, move_x);
  RVZ_BLOCK(0x91C4, RVZ_N(1, 1, 0x18, 0x7D, 0x9D));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0380, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C2C, cpu->X));
move_x:
  RVZ_BLOCK(0x91CB, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9080, 0x91CB);  // Ancilla_MoveX
  RVZ_BLOCK(0x91CE, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8D68, 0x91CE);  // Ancilla_CheckSpriteCollision
  // The sprite hit stays in the carry across the phase test.
  RVZ_BLOCK(0x91D1, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  RVZ_BRANCH(!cpu->z, returning);
  RVZ_BLOCK(0x91D6, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, turn);
  RVZ_BLOCK(0x91D8, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8981, 0x91D8);  // Ancilla_CheckTileCollision
  RVZ_BLOCK(0x91DB, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, edge);
  RVZ_BLOCK(0x91DD, RVZ_N(1, 1, 0xDA, 0x22));
  revoze_push_index<1>(cpu, cpu->X);
  RVZ_JSL(0x099478, 0x91DE);  // AncillaAdd_BoomerangWallClink
  RVZ_BLOCK(0x91E2, RVZ_N(1, 1, 0xFA, 0xA9, 0xBC, 0xC0, 0xD0));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, 0x05);
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0x03E4, cpu->X));
  revoze_cpy<1>(cpu, 0xF0);
  RVZ_BRANCH(!cpu->z, clink);
  RVZ_BLOCK(0x91EC, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x06);
clink:
  RVZ_BLOCK(0x91EE, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8027, 0x91EE);  // Ancilla_Sfx2_Pan
  RVZ_BLOCK(0x91F1, RVZ_N(1, 1, 0x80));
  goto turn;
edge:
  RVZ_BLOCK(0x91F3, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x924B, 0x91F3);  // Boomerang_ScreenEdge
  RVZ_BLOCK(0x91F6, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, turn);
  RVZ_BLOCK(0x91F8, RVZ_N(1, 1, 0xDE, 0xF0));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0C54, cpu->X));
  RVZ_BRANCH(cpu->z, turn);
  RVZ_BLOCK(0x91FD, RVZ_N(1, 1, 0xBD, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C54, cpu->X));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->c, draw);
  RVZ_BLOCK(0x9204, RVZ_N(1, 1, 0xDE, 0x80));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0380, cpu->X));
  goto draw;
turn:
  RVZ_BLOCK(0x9209, RVZ_N(1, 1, 0xBD, 0x49, 0x9D, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  revoze_eor<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C5E, cpu->X));
  goto draw;
returning:
  // The way back tests the tiles on floor 0 for their side effects only.
  RVZ_BLOCK(0x9213, RVZ_N(1, 1, 0xBD, 0x48, 0xBD, 0x48, 0x9E, 0x20));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0280, cpu->X));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C7C, cpu->X));
  revoze_pha<1>(cpu);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C7C, cpu->X));
  RVZ_JSR(0x8981, 0x921E);  // Ancilla_CheckTileCollision
  RVZ_BLOCK(0x9221, RVZ_N(1, 1, 0x68, 0x9D, 0x68, 0x9D, 0x20));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C7C, cpu->X));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0280, cpu->X));
  RVZ_JSR(0x92AB, 0x9229);  // Boomerang_StopOffScreen
draw:
  RVZ_BLOCK(0x922C, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0x9338, 0x922C);  // Boomerang_Draw
}
RVZ_ROUTINE(Ancilla05_Boomerang, 0x0890FC, M1X1)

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

// $08:924B Boomerang_ScreenEdge: carry set when the outward boomerang has
// reached the visible window's edge on an axis it flies along ($039D bits 0-1
// horizontal, 2-3 vertical; bits 0 and 2 test its far, 16-pixel side). The
// scratch word of a tested axis is left camera-relative. Returns 8-bit.
RVZ_BODY(Boomerang_ScreenEdge) {
  RVZ_BLOCK(0x924B, RVZ_N(M, X, 0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xC2) +
                        RVZ_N(0, 0, 0xA0, 0xAD, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C18, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_rep(cpu, 0x30);
  revoze_ldy<0>(cpu, 0x0000);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x039D));
  revoze_and<0>(cpu, 0x0003);
  RVZ_BRANCH(cpu->z, vertical);
  RVZ_BLOCK(0x926C, RVZ_N(0, 0, 0x29, 0xF0));
  revoze_and<0>(cpu, 0x0001);
  RVZ_BRANCH(cpu->z, horizontal_sum);
  RVZ_BLOCK(0x9271, RVZ_N(0, 0, 0xA0));
  revoze_ldy<0>(cpu, 0x0010);
horizontal_sum:
  RVZ_BLOCK(0x9274, RVZ_N(0, 0, 0x98, 0x18, 0x65, 0x38, 0xE5, 0x85, 0xC9, 0xB0));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cmp<0>(cpu, 0x0100);
  RVZ_BRANCH(cpu->c, edge);
vertical:
  RVZ_BLOCK(0x9282, RVZ_N(0, 0, 0xA0, 0xAD, 0x29, 0xF0));
  revoze_ldy<0>(cpu, 0x0000);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x039D));
  revoze_and<0>(cpu, 0x000C);
  RVZ_BRANCH(cpu->z, inside);
  RVZ_BLOCK(0x928D, RVZ_N(0, 0, 0x29, 0xF0));
  revoze_and<0>(cpu, 0x0004);
  RVZ_BRANCH(cpu->z, vertical_sum);
  RVZ_BLOCK(0x9292, RVZ_N(0, 0, 0xA0));
  revoze_ldy<0>(cpu, 0x0010);
vertical_sum:
  RVZ_BLOCK(0x9295, RVZ_N(0, 0, 0x98, 0x18, 0x65, 0x38, 0xE5, 0x85, 0xC9, 0xB0));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<0>(cpu, 0x00E2);
  RVZ_BRANCH(cpu->c, edge);
inside:
  RVZ_BLOCK(0x92A3, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x18, 0x60));
  revoze_sep(cpu, 0x30);
  revoze_set_c(cpu, false);
  RVZ_RTS(0x92A6);
edge:
  RVZ_BLOCK(0x92A7, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x38, 0x60));
  revoze_sep(cpu, 0x30);
  revoze_set_c(cpu, true);
  RVZ_RTS(0x92AA);
}
RVZ_ROUTINE(Boomerang_ScreenEdge, 0x08924B, M0X0, M0X1, M1X0, M1X1)

// $08:92AB Boomerang_StopOffScreen: the returning boomerang is caught when its
// centre lies in the $18 x $10 box at the player's position; it then runs on
// into Boomerang_Terminate, else returns through that routine's last two
// instructions.
RVZ_BODY(Boomerang_StopOffScreen) {
  RVZ_BLOCK(0x92AB, RVZ_N(M, X, 0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xC2) +
                        RVZ_N(0, X, 0xA5, 0x18, 0x69, 0x85, 0xA5, 0x18, 0x69, 0x85, 0xA5, 0x18,
                              0x69, 0x85, 0xA5, 0x18, 0x69, 0x85, 0xA5, 0xC5, 0x90));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C18, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0018);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x20));
  RVZ_BRANCH(!cpu->c, missed);
  RVZ_BLOCK(0x92E7, RVZ_N(0, X, 0xC5, 0xB0));
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(cpu->c, missed);
  RVZ_BLOCK(0x92EB, RVZ_N(0, X, 0xA5, 0xC5, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x22));
  RVZ_BRANCH(!cpu->c, missed);
  RVZ_BLOCK(0x92F1, RVZ_N(0, X, 0xC5, 0xB0));
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x02));
  RVZ_BRANCH(cpu->c, missed);
  // Caught: runs on into Boomerang_Terminate with the accumulator 16 bits wide.
  return revoze_tail_variant(cpu, f, X ? Boomerang_Terminate_M0X1 : Boomerang_Terminate_M0X0);
missed:
  RVZ_BLOCK(0x9317, RVZ_N(0, X, 0xE2) + RVZ_N(1, X, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0x9319);
}
RVZ_ROUTINE(Boomerang_StopOffScreen, 0x0892AB, M0X0, M0X1, M1X0, M1X1)

// $08:92F5 Boomerang_Terminate: frees the boomerang's slot and, while the item
// is still in use (bit 7 of $0301), releases it and the player's button bit 6
// (and bit 0 of $50 unless button bit 7 is held).
RVZ_SHARED_BODY(Boomerang_Terminate) {
  RVZ_BLOCK(0x92F5, RVZ_N(1, 1, 0xE2, 0x9E, 0x9C, 0xAD, 0x29, 0xF0));
  revoze_sep(cpu, 0x20);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x035F));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x9304, RVZ_N(1, 1, 0x9C, 0xA5, 0x29, 0x85, 0x29, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0xBF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9311, RVZ_N(1, 1, 0xA5, 0x29, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
done:
  RVZ_BLOCK(0x9317, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0x9319);
}
RVZ_SHARED_ROUTINE(Boomerang_Terminate, 0x0892F5, M0X0, M0X1, M1X0, M1X1)

// $08:9338 Boomerang_Draw: one 16 x 16 sprite (tile $26) with the spin frame's
// attribute ($08:931A) and offset ($08:9322/$08:9324); a returning boomerang
// takes the player's floor and priority, an unreleased one is drawn at the
// fixed buffer position for oam_order_flag ($08:9332) and does not spin.
RVZ_SHARED_BODY(Boomerang_Draw) {
  RVZ_BLOCK(0x9338, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF671, 0x9338);
  RVZ_BLOCK(0x933B, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  RVZ_BRANCH(cpu->z, priority);
  RVZ_BLOCK(0x9340, RVZ_N(1, 1, 0xA5, 0x9D, 0xA8, 0xB9, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C7C, cpu->X));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xF66D, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x65));
priority:
  RVZ_BLOCK(0x934B, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0280, cpu->X));
  RVZ_BRANCH(cpu->z, spin);
  RVZ_BLOCK(0x9350, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x30);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x65));
spin:
  RVZ_BLOCK(0x9354, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, draw);
  RVZ_BLOCK(0x9358, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03B1, cpu->X));
  RVZ_BRANCH(cpu->z, draw);
  RVZ_BLOCK(0x935D, RVZ_N(1, 1, 0xDE, 0x10));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x039F, cpu->X));
  RVZ_BRANCH(!cpu->n, draw);
  RVZ_BLOCK(0x9362, RVZ_N(1, 1, 0xBC, 0xB9, 0x9D, 0xBD, 0xF0));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0x0394, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9336, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x039F, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03A9, cpu->X));
  RVZ_BRANCH(cpu->z, up);
  RVZ_BLOCK(0x9370, RVZ_N(1, 1, 0xBD, 0x3A, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03A4, cpu->X));
  revoze_dec_a<1>(cpu);
  goto store;
up:
  RVZ_BLOCK(0x9376, RVZ_N(1, 1, 0xBD, 0x1A));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03A4, cpu->X));
  revoze_inc_a<1>(cpu);
store:
  RVZ_BLOCK(0x937A, RVZ_N(1, 1, 0x29, 0x9D));
  revoze_and<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03A4, cpu->X));
draw:
  RVZ_BLOCK(0x937F, RVZ_N(1, 1, 0xDA, 0xBD, 0x0A, 0x0A, 0x85, 0xBD, 0x0A, 0x0A, 0xA8, 0xC2) +
                        RVZ_N(0, 1, 0x64, 0xB9, 0x18, 0x65, 0x85, 0xB9, 0x18, 0x65, 0x85, 0x85,
                              0xBD, 0x29, 0xD0));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0394, cpu->X));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03A4, cpu->X));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9322, cpu->Y));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9324, cpu->Y));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x03B1, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(!cpu->z, released);
  RVZ_BLOCK(0x93AB, RVZ_N(0, 1, 0xAD, 0x0A, 0xAA, 0xBD, 0x4A, 0x4A, 0x18, 0x69, 0x85, 0xBD, 0x18,
                          0x69, 0x85));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FB3));
  revoze_asl_a<0>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9332, cpu->X));
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0A20);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x92));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9332, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0800);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x90));
released:
  RVZ_BLOCK(0x93C4, RVZ_N(0, 1, 0xE2) +
                        RVZ_N(1, 1, 0x98, 0x4A, 0x4A, 0x18, 0x65, 0xAA, 0xA0, 0x20));
  revoze_sep(cpu, 0x20);
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSR(0xF702, 0x93CF);
  RVZ_BLOCK(0x93D2, RVZ_N(1, 1, 0xA9, 0x91, 0xC8, 0xBD, 0x29, 0x05, 0x91, 0xA9, 0x05, 0x92, 0xFA,
                          0x60));
  revoze_lda<1>(cpu, 0x26);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_iny<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x931A, cpu->X));
  revoze_and<1>(cpu, 0xCF);
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x65));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, 0x02);
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x75));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect(cpu, 0x92));
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_RTS(0x93E7);
}
RVZ_SHARED_ROUTINE(Boomerang_Draw, 0x089338, M0X1, M1X1)

// $08:93E8 Ancilla06_WallHit: the boomerang's clink spark. Its timer runs
// steps 0-4 two runs each (the spawner's timer 1 shows step 0 once); the run
// that would reach step 5 frees the slot without drawing. The sword's spark
// follows with its own timer and limit; both end in the shared free and draw
// blocks at $08:9419 and $08:941C.
RVZ_BODY(Ancilla06_WallHit) {
  RVZ_BLOCK(0x93E8, RVZ_N(1, X, 0xDE, 0x10));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x039F, cpu->X));
  RVZ_BRANCH(!cpu->n, draw);
  RVZ_BLOCK(0x93ED, RVZ_N(1, X, 0xBD, 0x1A, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  revoze_inc_a<1>(cpu);
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, free_slot);
  RVZ_BLOCK(0x93F5, RVZ_N(1, X, 0x9D, 0xA9, 0x9D, 0x80));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C5E, cpu->X));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x039F, cpu->X));
  goto draw;
free_slot:
  // BRL to the shared free-slot tail at $08:E5D8.
  RVZ_BLOCK(0x9419, RVZ_N(1, X, 0x82));
  RVZ_BLOCK(0xE5D8, RVZ_N(1, X, 0x9E, 0x60));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
  RVZ_RTS(0xE5DB);
draw:
  RVZ_BLOCK(0x941C, RVZ_N(1, X, 0x82));
  RVZ_JMP(0x94DF, 0x941C);
}
RVZ_ROUTINE(Ancilla06_WallHit, 0x0893E8, M1X0, M1X1)

// $08:93FF Ancilla_SwordWallHit: the sword's wall spark, steps up to 7 on
// its own timer ($03B1), after marking the spark for the guards
// (bank_08_8AB9); the run that would reach step 8 frees the slot.
RVZ_BODY(Ancilla_SwordWallHit) {
  RVZ_BLOCK(0x93FF, RVZ_N(1, X, 0x20));
  RVZ_JSR(0x8AB9, 0x93FF);
  RVZ_BLOCK(0x9402, RVZ_N(1, X, 0xDE, 0x10));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x03B1, cpu->X));
  RVZ_BRANCH(!cpu->n, draw);
  RVZ_BLOCK(0x9407, RVZ_N(1, X, 0xBD, 0x1A, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  revoze_inc_a<1>(cpu);
  revoze_cmp<1>(cpu, 0x08);
  RVZ_BRANCH(cpu->z, free_slot);
  RVZ_BLOCK(0x940F, RVZ_N(1, X, 0x9D, 0xA9, 0x9D, 0x80));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C5E, cpu->X));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03B1, cpu->X));
  goto draw;
free_slot:
  RVZ_BLOCK(0x9419, RVZ_N(1, X, 0x82));
  RVZ_BLOCK(0xE5D8, RVZ_N(1, X, 0x9E, 0x60));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
  RVZ_RTS(0xE5DB);
draw:
  RVZ_BLOCK(0x941C, RVZ_N(1, X, 0x82));
  RVZ_JMP(0x94DF, 0x941C);
}
RVZ_ROUTINE(Ancilla_SwordWallHit, 0x0893FF, M1X0, M1X1)

// $08:94DF WallHit_Draw: up to four 8 x 8 pieces of the current step (tile
// $08:941F, attribute $08:943F, Y/X offset words $08:945F/$08:949F, index
// 4 x step + piece; tile 0 skips a piece) at the slot's screen position,
// with the floor's priority bits in place of the table's.
RVZ_SHARED_BODY(WallHit_Draw) {
  RVZ_BLOCK(0x94DF, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF671, 0x94DF);
  RVZ_BLOCK(0x94E2, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA5, 0x85, 0xA5, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA9, 0x85, 0xDA, 0xBD, 0x0A, 0x0A, 0xAA, 0xA0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_ldy<1>(cpu, 0x00);
piece:
  RVZ_BLOCK(0x94FB, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x941F, cpu->X));
  RVZ_BRANCH(cpu->z, next);
  RVZ_BLOCK(0x9500, RVZ_N(1, 1, 0xDA, 0x8A, 0x0A, 0xAA, 0xC2) +
                        RVZ_N(0, 1, 0xBD, 0x18, 0x65, 0x85, 0xBD, 0x18, 0x65, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xFA, 0x20));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_set_a<1>(cpu, cpu->X);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x945F, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x949F, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sep(cpu, 0x20);
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_JSR(0xF6E1, 0x9519);
  RVZ_BLOCK(0x951C, RVZ_N(1, 1, 0xBD, 0x91, 0xC8, 0xBD, 0x29, 0x05, 0x91, 0xC8, 0x5A, 0x98, 0x38,
                          0xE9, 0x4A, 0x4A, 0xA8, 0xA9, 0x91, 0x7A));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x941F, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_iny<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x943F, cpu->X));
  revoze_and<1>(cpu, 0xCF);
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x65));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_iny<1>(cpu);
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x04);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x92));
  revoze_pull_index<1>(cpu, cpu->Y);
next:
  RVZ_BLOCK(0x9539, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF9BA, 0x9539);
  RVZ_BLOCK(0x953C, RVZ_N(1, 1, 0xE8, 0xC6, 0x10));
  revoze_inx<1>(cpu);
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_BRANCH(!cpu->n, piece);
  RVZ_BLOCK(0x9541, RVZ_N(1, 1, 0xFA, 0x60));
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_RTS(0x9542);
}
RVZ_SHARED_ROUTINE(WallHit_Draw, 0x0894DF, M0X1, M1X1)

// $08:955A Ancilla07_Bomb: the bomb's frame. While a submodule runs it only
// lets the lift logic act (submodules 8 and $10) or keeps a held bomb latched
// above the player; otherwise it tests walls (one bounce) and the ground under
// a resting bomb (conveyors, moving floors, falling out of play, sinking),
// counts the fuse and the ten explosion steps with their sound, the release of
// a held bomb and the one-frame destructibles check, and draws it. Ground of
// attribute $26 goes back through the wall-hit entry once and then ends at the
// common tail (going round to the ground test again would never end).
RVZ_BODY(Ancilla07_Bomb) {
  RVZ_BLOCK(0x955A, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(cpu->z, ordinary);
  RVZ_BLOCK(0x955E, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x08);
  RVZ_BRANCH(cpu->z, lift_only);
  RVZ_BLOCK(0x9562, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x10);
  RVZ_BRANCH(cpu->z, lift_only);
  // Held-bomb frame: latch the bomb the player holds.
  RVZ_BLOCK(0x9566, RVZ_N(1, 1, 0x8A, 0x1A, 0xCD, 0xD0));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_inc_a<1>(cpu);
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x02EC));
  RVZ_BRANCH(!cpu->z, held_done);
  RVZ_BLOCK(0x956D, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0380, cpu->X));
  RVZ_BRANCH(cpu->z, held_done);
  RVZ_BLOCK(0x9572, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, carried);
  RVZ_BLOCK(0x9576, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x03);
  RVZ_JSR(0x9A6A, 0x9578);
  RVZ_BLOCK(0x957B, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9A4F, 0x957B);
  RVZ_BLOCK(0x957E, RVZ_N(1, 1, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0380, cpu->X));
carried:
  RVZ_BLOCK(0x9583, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9BEF, 0x9583);
held_done:
  RVZ_BLOCK(0x9586, RVZ_N(1, 1, 0x82));
  goto draw;
lift_only:
  RVZ_BLOCK(0x9589, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9976, 0x9589);
  RVZ_BLOCK(0x958C, RVZ_N(1, 1, 0x82));
  goto draw;
ordinary:
  RVZ_BLOCK(0x958F, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9976, 0x958F);
  RVZ_BLOCK(0x9592, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9C7F, 0x9592);
  RVZ_BLOCK(0x9595, RVZ_N(1, 1, 0xBD, 0x85, 0xBD, 0x85, 0x9E, 0x20));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0280, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x75));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0280, cpu->X));
  RVZ_JSR(0x8BCF, 0x95A2);
  // The wall test's carry is kept on the stack across the pending-layer test.
  RVZ_BLOCK(0x95A5, RVZ_N(1, 1, 0x08, 0xA5, 0xF0));
  revoze_php(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(cpu->z, layer_done);
  RVZ_BLOCK(0x95AA, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0385, cpu->X));
  RVZ_BRANCH(cpu->z, layer_done);
  RVZ_BLOCK(0x95AF, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03E4, cpu->X));
  revoze_cmp<1>(cpu, 0x1C);
  RVZ_BRANCH(!cpu->z, layer_done);
  RVZ_BLOCK(0x95B6, RVZ_N(1, 1, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03D5, cpu->X));
layer_done:
  RVZ_BLOCK(0x95BB, RVZ_N(1, 1, 0x28, 0x90));
  revoze_plp(cpu);
  RVZ_BRANCH(!cpu->c, ground);
  // Wall hit: ignored while the player lifts or holds something with lift
  // state 0.
  RVZ_BLOCK(0x95BE, RVZ_N(1, 1, 0xAD, 0x10));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  RVZ_BRANCH(!cpu->n, bounce);
  RVZ_BLOCK(0x95C3, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  RVZ_BRANCH(cpu->z, ground);
bounce:
  // One bounce per bomb, none for a bomb with its priority flag: each speed
  // component turns round to $04/$FC ($10/$F0 on Y for direction 1).
  RVZ_BLOCK(0x95C8, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x75));
  RVZ_BRANCH(!cpu->z, bounce_done);
  RVZ_BLOCK(0x95CC, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BF0, cpu->X));
  RVZ_BRANCH(!cpu->z, bounce_done);
  RVZ_BLOCK(0x95D1, RVZ_N(1, 1, 0xA9, 0x9D, 0xA0, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BF0, cpu->X));
  revoze_ldy<1>(cpu, 0x04);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, pair);
  RVZ_BLOCK(0x95DF, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x10);
pair:
  RVZ_BLOCK(0x95E1, RVZ_N(1, 1, 0x84, 0xBD, 0xF0));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C22, cpu->X));
  RVZ_BRANCH(cpu->z, bounce_x);
  RVZ_BLOCK(0x95E8, RVZ_N(1, 1, 0x30));
  RVZ_BRANCH(cpu->n, y_up);
  RVZ_BLOCK(0x95EA, RVZ_N(1, 1, 0xA5, 0x49, 0x1A, 0x80));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  goto y_store;
y_up:
  RVZ_BLOCK(0x95F1, RVZ_N(1, 1, 0xA5));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
y_store:
  RVZ_BLOCK(0x95F3, RVZ_N(1, 1, 0x9D));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C22, cpu->X));
bounce_x:
  RVZ_BLOCK(0x95F6, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C2C, cpu->X));
  RVZ_BRANCH(cpu->z, bounce_dir);
  RVZ_BLOCK(0x95FB, RVZ_N(1, 1, 0x30));
  RVZ_BRANCH(cpu->n, x_right);
  RVZ_BLOCK(0x95FD, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0xFC);
  goto x_store;
x_right:
  RVZ_BLOCK(0x9601, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x04);
x_store:
  RVZ_BLOCK(0x9603, RVZ_N(1, 1, 0x9D));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C2C, cpu->X));
bounce_dir:
  // A bomb thrown forward in direction 1 and still in the air drops back.
  RVZ_BLOCK(0x9606, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, bounce_done);
  RVZ_BLOCK(0x960D, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x029E, cpu->X));
  RVZ_BRANCH(cpu->z, bounce_done);
  RVZ_BLOCK(0x9612, RVZ_N(1, 1, 0xA9, 0x9D, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0xFC);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C22, cpu->X));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0385, cpu->X));
bounce_done:
  RVZ_BLOCK(0x961C, RVZ_N(1, 1, 0x82));
  goto tail;
wall_attr:
  // Ground of attribute $26 counts as a wall hit; the case the wall-hit entry
  // would send back to the ground test ends at the common tail.
  RVZ_BLOCK(0x961F, RVZ_N(1, 1, 0xAD, 0x10));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  RVZ_BRANCH(!cpu->n, bounce);
  RVZ_BLOCK(0x9624, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  RVZ_BRANCH(!cpu->z, bounce);
  RVZ_BLOCK(0x9629, RVZ_N(1, 1, 0x82));
  goto tail;
ground:
  // Ground test, for a bomb the player does not hold that rests on the
  // ground (altitude 0 or $FF).
  RVZ_BLOCK(0x962C, RVZ_N(1, 1, 0x8A, 0x1A, 0xCD, 0xD0));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_inc_a<1>(cpu);
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x02EC));
  RVZ_BRANCH(!cpu->z, altitude);
  RVZ_BLOCK(0x9633, RVZ_N(1, 1, 0xAD, 0x30));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  RVZ_BRANCH(cpu->n, ground_done);
altitude:
  RVZ_BLOCK(0x9638, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x029E, cpu->X));
  RVZ_BRANCH(cpu->z, on_ground);
  RVZ_BLOCK(0x963D, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(!cpu->z, ground_done);
on_ground:
  RVZ_BLOCK(0x9641, RVZ_N(1, 1, 0xA9, 0x9D, 0xBD, 0x48, 0x20));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C72, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0280, cpu->X));
  revoze_pha<1>(cpu);
  RVZ_JSR(0x8981, 0x964A);
  RVZ_BLOCK(0x964D, RVZ_N(1, 1, 0x68, 0x9D, 0xBD, 0xC9, 0xF0));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0280, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03E4, cpu->X));
  revoze_cmp<1>(cpu, 0x26);
  RVZ_BRANCH(cpu->z, wall_attr);
  RVZ_BLOCK(0x9658, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, moving_floor);
  RVZ_BLOCK(0x965C, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x1C);
  RVZ_BRANCH(cpu->z, moving_floor);
  RVZ_BLOCK(0x9660, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, fall_out);
  RVZ_BLOCK(0x9664, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x08);
  RVZ_BRANCH(cpu->z, sink);
  RVZ_BLOCK(0x9668, RVZ_N(1, 1, 0xC9, 0x90));
  revoze_cmp<1>(cpu, 0x68);
  RVZ_BRANCH(!cpu->c, other);
  RVZ_BLOCK(0x966C, RVZ_N(1, 1, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0x6C);
  RVZ_BRANCH(cpu->c, other);
  RVZ_BLOCK(0x9670, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x97BE, 0x9670);
  RVZ_BLOCK(0x9673, RVZ_N(1, 1, 0x80));
  goto ground_done;
other:
  // $B0-$BF fall out of play, except $B6 and $BC.
  RVZ_BLOCK(0x9675, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0xB6);
  RVZ_BRANCH(cpu->z, plain);
  RVZ_BLOCK(0x9679, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0xBC);
  RVZ_BRANCH(cpu->z, plain);
  RVZ_BLOCK(0x967D, RVZ_N(1, 1, 0x29, 0xC9, 0xF0));
  revoze_and<1>(cpu, 0xF0);
  revoze_cmp<1>(cpu, 0xB0);
  RVZ_BRANCH(cpu->z, fall_out);
plain:
  RVZ_BLOCK(0x9683, RVZ_N(1, 1, 0x9E, 0xBD, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C68, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0385, cpu->X));
  RVZ_BRANCH(!cpu->z, ground_done);
  RVZ_BLOCK(0x968B, RVZ_N(1, 1, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C68, cpu->X));
ground_done:
  RVZ_BLOCK(0x9690, RVZ_N(1, 1, 0x82));
  goto tail;
moving_floor:
  // In a moving-floor room the floor's displacement is added to the Y the
  // common tail writes back and to the X position.
  RVZ_BLOCK(0x9693, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, ground_done);
  RVZ_BLOCK(0x969A, RVZ_N(1, 1, 0xAD, 0x18, 0x7D, 0x85, 0xAD, 0x7D, 0x85, 0xAD, 0x18, 0x7D, 0x9D,
                          0xAD, 0x7D, 0x9D, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0310));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0311));
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x73));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0312));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C04, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0313));
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0C18, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C18, cpu->X));
  goto ground_done;
fall_out:
  // Falling out of play: not while the player lifts or holds something; the
  // lift target is dropped, and the slot freed once the countdown is 0.
  RVZ_BLOCK(0x96C0, RVZ_N(1, 1, 0xAD, 0x30));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  RVZ_BRANCH(cpu->n, ground_done);
  RVZ_BLOCK(0x96C5, RVZ_N(1, 1, 0x86, 0xAD, 0x3A, 0xC5, 0xD0));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02EC));
  revoze_dec_a<1>(cpu);
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x04));
  RVZ_BRANCH(!cpu->z, fall_count);
  RVZ_BLOCK(0x96CF, RVZ_N(1, 1, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02EC));
fall_count:
  RVZ_BLOCK(0x96D2, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C68, cpu->X));
  RVZ_BRANCH(!cpu->z, ground_done);
  // BRL to the shared free-slot tail at $08:E5D8.
  RVZ_BLOCK(0x96D7, RVZ_N(1, 1, 0x82));
  RVZ_BLOCK(0xE5D8, RVZ_N(1, 1, 0x9E, 0x60));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
  RVZ_RTS(0xE5DB);
sink:
  // Sinking: the bomb turns into the splash 24 pixels higher.
  RVZ_BLOCK(0x96DA, RVZ_N(1, 1, 0x8A, 0x1A, 0xCD, 0xD0));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_inc_a<1>(cpu);
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x02EC));
  RVZ_BRANCH(!cpu->z, sink_count);
  RVZ_BLOCK(0x96E1, RVZ_N(1, 1, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02EC));
sink_count:
  RVZ_BLOCK(0x96E4, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C68, cpu->X));
  RVZ_BRANCH(!cpu->z, ground_done);
  RVZ_BLOCK(0x96E9, RVZ_N(1, 1, 0xBD, 0x38, 0xE9, 0x9D, 0xBD, 0xE9, 0x9D, 0x4C));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x18);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BFA, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_sbc<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C0E, cpu->X));
  RVZ_JMP(0xC9CD, 0x96FA);
tail:
  // Common tail: the kept Y back, direction and priority flag restored, the
  // blast, then the step timer.
  RVZ_BLOCK(0x971A, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9CC3, 0x971A);
  RVZ_BLOCK(0x971D, RVZ_N(1, 1, 0xA5, 0x9D, 0xA5, 0x1D, 0x9D, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C72, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x75));
  revoze_ora<1>(cpu, revoze_ea_abs_read(cpu, 0x0280, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0280, cpu->X));
  RVZ_JSR(0x9815, 0x972A);
  RVZ_BLOCK(0x972D, RVZ_N(1, 1, 0xDE, 0xD0));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x039F, cpu->X));
  RVZ_BRANCH(!cpu->z, destructibles);
  RVZ_BLOCK(0x9732, RVZ_N(1, 1, 0xFE, 0xBD, 0xC9, 0xD0));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0C5E, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, last_step);
  // The explosion begins: its sound, and a held bomb leaves the player.
  RVZ_BLOCK(0x973C, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x0C);
  RVZ_JSR(0x8027, 0x973E);
  RVZ_BLOCK(0x9741, RVZ_N(1, 1, 0x8A, 0x1A, 0xCD, 0xD0));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_inc_a<1>(cpu);
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x02EC));
  RVZ_BRANCH(!cpu->z, step_time);
  RVZ_BLOCK(0x9748, RVZ_N(1, 1, 0x9C, 0xAD, 0x10));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02EC));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  RVZ_BRANCH(!cpu->n, step_time);
  RVZ_BLOCK(0x9750, RVZ_N(1, 1, 0x9C, 0x64, 0x80));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x50));
  goto step_time;
last_step:
  RVZ_BLOCK(0x9757, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x0B);
  RVZ_BRANCH(!cpu->z, step_time);
  // The explosion is over: the slot is freed or goes on as door debris.
  RVZ_BLOCK(0x975B, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C54, cpu->X));
  RVZ_BRANCH(cpu->z, end_type);
  RVZ_BLOCK(0x9760, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x08);
end_type:
  RVZ_BLOCK(0x9762, RVZ_N(1, 1, 0x9D, 0x60));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
  RVZ_RTS(0x9765);
step_time:
  RVZ_BLOCK(0x9766, RVZ_N(1, 1, 0xBC, 0xB9, 0x9D));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9543, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x039F, cpu->X));
destructibles:
  // Bombable walls and destructible tiles: once, on the step-7 frame whose
  // timer reads 2; a wall opened there marks the bomb for door debris.
  RVZ_BLOCK(0x976F, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, draw);
  RVZ_BLOCK(0x9776, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x039F, cpu->X));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, draw);
  RVZ_BLOCK(0x977D, RVZ_N(1, 1, 0xDA, 0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0x86, 0x8A,
                          0x0A, 0xAA, 0x9E, 0x9E, 0x22));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C18, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03B6, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03B7, cpu->X));
  RVZ_JSL(0x01D1F4, 0x979D);
  RVZ_BLOCK(0x97A1, RVZ_N(1, 1, 0xFA, 0x8A, 0x0A, 0xA8, 0xB9, 0x19, 0xF0));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_set_a<1>(cpu, cpu->X);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03B6, cpu->Y));
  revoze_ora<1>(cpu, revoze_ea_abs_read(cpu, 0x03B7, cpu->Y));
  RVZ_BRANCH(cpu->z, draw);
  RVZ_BLOCK(0x97AD, RVZ_N(1, 1, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C54, cpu->X));
draw:
  RVZ_BLOCK(0x97B2, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9E9E, 0x97B2);
  RVZ_BLOCK(0x97B5, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x97B5);
}
RVZ_ROUTINE(Ancilla07_Bomb, 0x08955A, M1X1)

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
