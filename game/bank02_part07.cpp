// Translated game routines with entries in $02:B800-$02:BFFF: the overworld
// camera follow and its single-pixel camera step.
#include "runtime/revoze_toolkit.h"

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
