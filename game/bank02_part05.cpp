// Translated game routines with entries in $02:A800-$02:AFFF: the walks out of
// exits, the big doors, the overworld's 32x32 map-block updates, the steps
// into and out of the special areas and the overlay reload entries.
#include "runtime/revoze_toolkit.h"

int Overworld_DoMapUpdate32x32_conditional_M1X0(CpuState *cpu);
int Overworld_DoMapUpdate32x32_conditional_M1X1(CpuState *cpu);
int Overworld_DoMapUpdate32x32_M1X0(CpuState *cpu);
int Overworld_DoMapUpdate32x32_M1X1(CpuState *cpu);
int PreOverworld_LoadOverlays_M1X1(CpuState *cpu);

// $02:AC8F Module09_0A_WalkFromExiting_FacingDown: one frame of the walk down
// out of an exit: the walking animation, one pixel down, and on the frame the
// walk timer runs out three pixels more, one camera step, the stripe of an
// exposed map edge, and back to player control.
RVZ_BODY(Module09_0A_WalkFromExiting_FacingDown) {
  RVZ_BLOCK(0xAC8F, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E69D, 0xAC8F);
  RVZ_BLOCK(0xAC93, RVZ_N(0, 1, 0xC2, 0xA5, 0x18, 0x69, 0x85, 0xE2) + RVZ_N(1, 1, 0xCE, 0xD0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x069A));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xACA4, RVZ_N(1, 1, 0x64, 0xC2) + RVZ_N(0, 1, 0xA5, 0x18, 0x69, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA9, 0x85, 0x20));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0003);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x30));
  RVZ_JSR(0xBB90, 0xACB6);
  RVZ_BLOCK(0xACB9, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xACBE, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF273, 0xACBE);
done:
  RVZ_BLOCK(0xACC1, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xACC1);
}
RVZ_ROUTINE(Module09_0A_WalkFromExiting_FacingDown, 0x02AC8F, M1X1)

// $02:ACC2 Module09_0B_WalkFromExiting_FacingUp: one frame of the walk up out
// of an exit, one pixel per frame; back to player control when the walk timer
// runs out.
RVZ_BODY(Module09_0B_WalkFromExiting_FacingUp) {
  RVZ_BLOCK(0xACC2, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E6A6, 0xACC2);
  RVZ_BLOCK(0xACC6, RVZ_N(0, 1, 0xC2, 0xA5, 0x38, 0xE9, 0x85, 0xE2) + RVZ_N(1, 1, 0xCE, 0xD0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x069A));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xACD7, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
done:
  RVZ_BLOCK(0xACD9, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xACD9);
}
RVZ_ROUTINE(Module09_0B_WalkFromExiting_FacingUp, 0x02ACC2, M1X1)

// (The 32x32 block table lies at $02:ACDA-$02:AD49.)

// $02:AD4A Module09_09_OpenBigDoorFromExiting: the door's blocks are written
// frame by frame until `door_anim_counter` (its low byte) reads 3; then the
// walk-out timer is armed and the walk down (submodule $0A) follows.
RVZ_BODY(Module09_09_OpenBigDoorFromExiting) {
  RVZ_BLOCK(0xAD4A, RVZ_N(1, X, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_cmp<1>(cpu, 0x03);
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    if constexpr (X == 1)
      return revoze_tail_variant(cpu, f, Overworld_DoMapUpdate32x32_conditional_M1X1);
    return revoze_tail_variant(cpu, f, Overworld_DoMapUpdate32x32_conditional_M1X0);
  }
  RVZ_BLOCK(0xAD51, RVZ_N(1, X, 0xA9, 0x8D, 0x9C, 0xE6, 0x60));
  revoze_lda<1>(cpu, 0x24);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x069A));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_RTS(0xAD5B);
}
RVZ_ROUTINE(Module09_09_OpenBigDoorFromExiting, 0x02AD4A, M1X0, M1X1)

// $02:AD5C Overworld_DoMapUpdate32x32_B: the long entry of other banks: one
// block update, then the block offset $0692 back to 0 (a byte store: the
// update returns with an 8-bit accumulator). One body: the update sets its own
// widths.
RVZ_SHARED_BODY(Overworld_DoMapUpdate32x32_B) {
  RVZ_BLOCK(0xAD5C, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAD85, 0xAD5C);
  RVZ_BLOCK(0xAD5F, RVZ_N(1, 1, 0x9C, 0x6B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0692));
  RVZ_RTL(0xAD62);
}
RVZ_SHARED_ROUTINE(Overworld_DoMapUpdate32x32_B, 0x02AD5C, M0X0, M0X1, M1X0, M1X1)

// $02:AD6C Module09_0C_OpenBigDoor: a big door opens without a walk-out; when
// `door_anim_counter` reads 3 the module is back at submodule 0, step 0.
RVZ_BODY(Module09_0C_OpenBigDoor) {
  RVZ_BLOCK(0xAD6C, RVZ_N(1, X, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_cmp<1>(cpu, 0x03);
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    if constexpr (X == 1)
      return revoze_tail_variant(cpu, f, Overworld_DoMapUpdate32x32_conditional_M1X1);
    return revoze_tail_variant(cpu, f, Overworld_DoMapUpdate32x32_conditional_M1X0);
  }
  RVZ_BLOCK(0xAD73, RVZ_N(1, X, 0x64, 0x64, 0x9C, 0x60));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  RVZ_RTS(0xAD7A);
}
RVZ_ROUTINE(Module09_0C_OpenBigDoor, 0x02AD6C, M1X0, M1X1)

// $02:AD7B Overworld_DoMapUpdate32x32_conditional: one update on every eighth
// call (the block offset's low three bits zero), which runs on into the update
// itself; the other calls only advance the offset by the update's own last two
// instructions at $02:AE5A.
RVZ_BODY(Overworld_DoMapUpdate32x32_conditional) {
  RVZ_BLOCK(0xAD7B, RVZ_N(1, X, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0692));
  revoze_and<1>(cpu, 0x07);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    if constexpr (X == 1) return revoze_tail_variant(cpu, f, Overworld_DoMapUpdate32x32_M1X1);
    return revoze_tail_variant(cpu, f, Overworld_DoMapUpdate32x32_M1X0);
  }
  RVZ_BLOCK(0xAD82, RVZ_N(1, X, 0x4C));
  RVZ_BLOCK(0xAE5A, RVZ_N(1, X, 0xEE, 0x60));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0692));
  RVZ_RTS(0xAE5D);
}
RVZ_ROUTINE(Overworld_DoMapUpdate32x32_conditional, 0x02AD7B, M1X0, M1X1)

// One quadrant of a block update (16-bit A, X and Y, data bank $02): the map
// offset in A goes to the position log, the quadrant's map16 number from the
// block table to the tile map and the tile log, and its redraw is queued by
// bank_1B_C983 (which keeps X).
inline void map_block_quadrant_stores(CpuState *cpu, uint16_t log_offset, uint16_t map_offset) {
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x04AC));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EF800 + log_offset, cpu->X));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0692));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0xACDA + log_offset), cpu->X));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0698));
  revoze_sta<0>(cpu, revoze_ea_long(0x7E2000 + map_offset, cpu->X));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x04AC));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EFA00 + log_offset, cpu->X));
  revoze_ldy<0>(cpu, map_offset);
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0698));
}
// The opcodes of those stores and the call that follows them.
#define MAP_BLOCK_QUADRANT_OPS 0xAE, 0x9F, 0xAE, 0xBD, 0xAE, 0x9F, 0xAE, 0x9F, 0xA0, 0xAE, 0x22

// $02:AD85 Overworld_DoMapUpdate32x32: writes the 2x2 map16 block at
// `map_block_offset` of the table at $02:ACDA to the tile map at
// `map_block_position`, logs the four changes, queues their redraw with an end
// marker behind it, counts the write in `door_anim_counter` (twice for the
// block at offset $0020) and advances the block offset by one. Returns with
// 8-bit registers, A = 1 and the carry of the offset's compare with $0020.
// One body: REP #$30 comes first. The top-right quadrant takes the block
// position from X, which the redraw routine keeps.
RVZ_SHARED_BODY(Overworld_DoMapUpdate32x32) {
  RVZ_BLOCK(0xAD85, RVZ_N(0, 0, 0xC2, 0x8B, 0x4B, 0xAB, 0xAD, MAP_BLOCK_QUADRANT_OPS));
  revoze_rep(cpu, 0x30);
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0698));
  map_block_quadrant_stores(cpu, 0, 0x0000);
  RVZ_JSL(0x1BC983, 0xADAE);
  RVZ_BLOCK(0xADB2, RVZ_N(0, 0, 0x8A, 0x1A, 0x1A, MAP_BLOCK_QUADRANT_OPS));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_inc_a<0>(cpu);
  revoze_inc_a<0>(cpu);
  map_block_quadrant_stores(cpu, 2, 0x0002);
  RVZ_JSL(0x1BC983, 0xADD6);
  RVZ_BLOCK(0xADDA, RVZ_N(0, 0, 0xAD, 0x18, 0x69, MAP_BLOCK_QUADRANT_OPS));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0698));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  map_block_quadrant_stores(cpu, 4, 0x0080);
  RVZ_JSL(0x1BC983, 0xAE02);
  RVZ_BLOCK(0xAE06, RVZ_N(0, 0, 0xAD, 0x18, 0x69, MAP_BLOCK_QUADRANT_OPS));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0698));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0082);
  map_block_quadrant_stores(cpu, 6, 0x0082);
  RVZ_JSL(0x1BC983, 0xAE2E);
  RVZ_BLOCK(0xAE32, RVZ_N(0, 0, 0xAC, 0xA9, 0x99, 0xAD, 0x18, 0x69, 0x8D, 0xEE, 0xAD, 0xC9, 0xD0));
  revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x1000));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1002, cpu->Y));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x04AC));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x04AC));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0692));
  revoze_cmp<0>(cpu, 0x0020);
  RVZ_BRANCH(!cpu->z, counted);
  RVZ_BLOCK(0xAE50, RVZ_N(0, 0, 0xEE));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x0690));
counted:
  RVZ_BLOCK(0xAE53, RVZ_N(0, 0, 0xAB, 0xE2) + RVZ_N(1, 1, 0xA9, 0x85));
  revoze_plb(cpu);
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x14));
  RVZ_BLOCK(0xAE5A, RVZ_N(1, 1, 0xEE, 0x60));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0692));
  RVZ_RTS(0xAE5D);
}
#undef MAP_BLOCK_QUADRANT_OPS
RVZ_SHARED_ROUTINE(Overworld_DoMapUpdate32x32, 0x02AD85, M0X0, M0X1, M1X0, M1X1)

// $02:AE6D bank_02_AE6D: fades the music out ($F1) when the song of the area
// differs from the one playing (never in area $80), then resets the transition
// properties, which advance the step and return to this routine's caller.
RVZ_BODY(bank_02_AE6D) {
  RVZ_BLOCK(0xAE6D, RVZ_N(1, 1, 0xA6, 0xE0, 0xF0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cpx<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, reset);
  RVZ_BLOCK(0xAE73, RVZ_N(1, 1, 0xBF, 0x29, 0xCD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F5B00, cpu->X));
  revoze_and<1>(cpu, 0x0F);
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x0130));
  RVZ_BRANCH(cpu->z, reset);
  RVZ_BLOCK(0xAE7E, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0xF1);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));
reset:
  RVZ_BLOCK(0xAE83, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0x8CA9, 0xAE83);
}
RVZ_ROUTINE(bank_02_AE6D, 0x02AE6D, M1X1)

// $02:AE86 bank_02_AE86: forced blank, step 0 and the animated tile $1E on a
// world's first screen; then either the screen layers and colour math of the
// special area (an area byte $040A set, outside module $0B) or, in submodule
// $24, the overworld saved before the special area (its first screen decodes
// the tile again); the submodule advances in every case.
RVZ_BODY(bank_02_AE86) {
  RVZ_BLOCK(0xAE86, RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x13));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<1>(cpu, 0x3F);
  RVZ_BRANCH(!cpu->z, layers);
  RVZ_BLOCK(0xAE92, RVZ_N(1, 1, 0xA9, 0x22));
  revoze_lda<1>(cpu, 0x1E);
  RVZ_JSL(0x00D4ED, 0xAE94);
layers:
  RVZ_BLOCK(0xAE98, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x040A));
  RVZ_BRANCH(cpu->z, restore);
  RVZ_BLOCK(0xAE9D, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x0B);
  RVZ_BRANCH(cpu->z, restore);
  RVZ_BLOCK(0xAEA3, RVZ_N(1, 1, 0xA0, 0xA9, 0x84, 0x85, 0xA9, 0x85, 0xA9, 0x85, 0xE6, 0x60));
  revoze_ldy<1>(cpu, 0x16);
  revoze_lda<1>(cpu, 0x01);
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x1C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  revoze_lda<1>(cpu, 0x82);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x99));
  revoze_lda<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9A));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_RTS(0xAEB5);
restore:
  RVZ_BLOCK(0xAEB6, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_cmp<1>(cpu, 0x24);
  RVZ_BRANCH(!cpu->z, advance);
  RVZ_BLOCK(0xAEBC, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE9BC, 0xAEBC);
  RVZ_BLOCK(0xAEBF, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<1>(cpu, 0x3F);
  RVZ_BRANCH(!cpu->z, advance);
  RVZ_BLOCK(0xAEC5, RVZ_N(1, 1, 0xA9, 0x22));
  revoze_lda<1>(cpu, 0x1E);
  RVZ_JSL(0x00D4ED, 0xAEC7);
advance:
  RVZ_BLOCK(0xAECB, RVZ_N(1, 1, 0xE6, 0x60));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_RTS(0xAECD);
}
RVZ_ROUTINE(bank_02_AE86, 0x02AE86, M1X1)

// $02:AEDD bank_02_AEDD: forced blank and module $0A (the overworld load) at
// submodule 0, step 0.
RVZ_BODY(bank_02_AEDD) {
  RVZ_BLOCK(0xAEDD, RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0xA9, 0x85, 0x64, 0x60));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x13));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, 0x0A);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_RTS(0xAEE9);
}
RVZ_ROUTINE(bank_02_AEDD, 0x02AEDD, M1X1)

// $02:AEF9 bank_02_AEF9: forced blank, the overworld saved before the special
// area restored, and the overworld module at submodule $0F, step 0.
RVZ_BODY(bank_02_AEF9) {
  RVZ_BLOCK(0xAEF9, RVZ_N(1, 1, 0xA9, 0x85, 0x20));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x13));
  RVZ_JSR(0xE9BC, 0xAEFD);
  RVZ_BLOCK(0xAF00, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85, 0x64, 0x60));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_lda<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0xAF0A);
}
RVZ_ROUTINE(bank_02_AEF9, 0x02AEF9, M1X1)

// $02:AF0B Overworld_LoadOverlays: re-initialises the sprite slots for the
// area, reloads the overworld sprites, clears the carry and lift states and
// runs on into PreOverworld_LoadOverlays.
RVZ_BODY(Overworld_LoadOverlays) {
  RVZ_BLOCK(0xAF0B, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x09AFD6, 0xAF0B);
  RVZ_BLOCK(0xAF0F, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x09C499, 0xAF0F);
  RVZ_BLOCK(0xAF13, RVZ_N(1, 1, 0x9C, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  return revoze_tail_variant(cpu, f, PreOverworld_LoadOverlays_M1X1);
}
RVZ_ROUTINE(Overworld_LoadOverlays, 0x02AF0B, M1X1)

// $02:AF19 PreOverworld_LoadOverlays: queues ambient sound 5 and runs on into
// the overlay loader at $02:AF1E (interpreted), which returns to this
// routine's caller. One body: no index register is used.
RVZ_SHARED_BODY(PreOverworld_LoadOverlays) {
  RVZ_BLOCK(0xAF19, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012D));
  return revoze_run_on(cpu, f, 0x02AF1E);
}
RVZ_SHARED_ROUTINE(PreOverworld_LoadOverlays, 0x02AF19, M1X0, M1X1)
