// Translated game routines with entries in $0D:A000-$0D:A7FF: RuzaOam_Main,
// which composes the player's sprite entries once a frame (its body runs on to
// $0D:AAC2) and records which player graphics the next upload brings.
#include "runtime/revoze_toolkit.h"

// $0D:A18E RuzaOam_Main, with DB = $0D and D = 0. Stage 1: a temporary raise of
// the player during the stair submodules ($11 = $12 / $13; the old $20/$21 stay
// on the stack until the return), the screen base $00/$01, the layout selector
// $72, the attribute mask $64, the OAM base offset $0352, then the pose group
// (Y) and step ($02) from the first rule that applies, and the pose index $02,
// slot layout $04 and palette bits $0346 that every later stage reads.
RVZ_BODY(RuzaOam_Main) {
  RVZ_BLOCK(0xA18E, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA5, 0xC9, 0xF0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_cmp<1>(cpu, 0x12);
  RVZ_BRANCH(cpu->z, raise);
  RVZ_BLOCK(0xA197, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x13);
  RVZ_BRANCH(!cpu->z, screen_base);
raise:
  // Raise base 0 for submodule $12, $18 for $13.
  RVZ_BLOCK(0xA19B, RVZ_N(1, 1, 0xA2, 0x4A, 0x90));
  revoze_ldx<1>(cpu, 0x00);
  revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(!cpu->c, raise_base);
  RVZ_BLOCK(0xA1A0, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x18);
raise_base:
  RVZ_BLOCK(0xA1A2, RVZ_N(1, 1, 0x86, 0xA5, 0x48, 0xA5, 0x48, 0xAD, 0x29, 0xF0));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0462));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, raise_step);
  RVZ_BLOCK(0xA1B1, RVZ_N(1, 1, 0xA5, 0x18, 0x69, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
raise_step:
  RVZ_BLOCK(0xA1B8, RVZ_N(1, 1, 0xA5, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(!cpu->c, raise_add);
  RVZ_BLOCK(0xA1BE, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x00);
raise_add:
  RVZ_BLOCK(0xA1C0, RVZ_N(1, 1, 0x0A, 0x18, 0x65, 0xAA, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x18, 0x7D, 0x85, 0xE2));
  revoze_asl_a<1>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xA15E, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
screen_base:
  RVZ_BLOCK(0xA1D1, RVZ_N(1, 1, 0xA5, 0x38, 0xE5, 0x85, 0xA5, 0x38, 0xE5, 0x85, 0xA9, 0x85, 0x85,
                          0xA2, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x45));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x44));
  revoze_ldx<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  RVZ_BRANCH(cpu->z, selector);
  RVZ_BLOCK(0xA1EC, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x02);
selector:
  RVZ_BLOCK(0xA1EE, RVZ_N(1, 1, 0x86, 0x64, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x29, 0x0A, 0xAA, 0xBD, 0x85, 0xC2) +
                        RVZ_N(0, 0, 0xAD, 0x0A, 0xAA, 0xBD, 0x8D, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x73));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_and<0>(cpu, 0x00FF);
  revoze_asl_a<0>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xA126, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x64));
  // The region flag indexes its table with all 16 bits.
  revoze_rep(cpu, 0x10);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FB3));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xA120, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0352));
  revoze_sep(cpu, 0x30);
  // Rule 1: a state-$16 pose of its own unless its step byte is 2.
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x16);
  RVZ_BRANCH(!cpu->z, rule2);
  RVZ_BLOCK(0xA215, RVZ_N(1, 1, 0xAD, 0x85, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x037D));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, rule2);
  RVZ_BLOCK(0xA21E, RVZ_N(1, 1, 0xA0, 0x4C));
  revoze_ldy<1>(cpu, 0x1F);
  goto commit;
rule2:
  RVZ_BLOCK(0xA223, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x03EF));
  RVZ_BRANCH(cpu->z, rule3);
  RVZ_BLOCK(0xA228, RVZ_N(1, 1, 0xA0, 0x64, 0xA5, 0x8D, 0x4C));
  revoze_ldy<1>(cpu, 0x24);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0323));
  goto commit;
rule3:
  RVZ_BLOCK(0xA234, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
  RVZ_BRANCH(cpu->z, rule4);
  RVZ_BLOCK(0xA239, RVZ_N(1, 1, 0xA0, 0xA5, 0x29, 0x85, 0xA5, 0x8D, 0x4C));
  revoze_ldy<1>(cpu, 0x21);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_and<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0323));
  goto commit;
rule4:
  // Base pose: group 0, or $0A with a foot object.
  RVZ_BLOCK(0xA249, RVZ_N(1, 1, 0xA0, 0xAD, 0xF0));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  RVZ_BRANCH(cpu->z, base_group);
  RVZ_BLOCK(0xA250, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x0A);
base_group:
  RVZ_BLOCK(0xA252, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_cmp<1>(cpu, 0x0E);
  RVZ_BRANCH(!cpu->z, carried);
  RVZ_BLOCK(0xA258, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x12);
  RVZ_BRANCH(cpu->z, carried);
  RVZ_BLOCK(0xA25E, RVZ_N(1, 1, 0xA0, 0xA5, 0xF0));
  revoze_ldy<1>(cpu, 0x0A);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x28));
  RVZ_BRANCH(cpu->z, carried);
  RVZ_BLOCK(0xA264, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, base_step);
  RVZ_BLOCK(0xA26A, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(cpu->z, base_step);
  RVZ_BLOCK(0xA26E, RVZ_N(1, 1, 0xA6, 0xBD, 0x85, 0xA0, 0xAD, 0x29, 0xF0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xA131, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, 0x19);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0462));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, sideways_done);
  RVZ_BLOCK(0xA27E, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x1A);
sideways_done:
  RVZ_BLOCK(0xA280, RVZ_N(1, 1, 0x80));
  goto facing_copy;
carried:
  RVZ_BLOCK(0xA282, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_and<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, walking);
  RVZ_BLOCK(0xA289, RVZ_N(1, 1, 0xA0, 0xAD, 0x85, 0x80));
  revoze_ldy<1>(cpu, 0x18);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  goto facing_copy;
walking:
  RVZ_BLOCK(0xA292, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_and<1>(cpu, 0x0D);
  RVZ_BRANCH(cpu->z, base_step);
  RVZ_BLOCK(0xA298, RVZ_N(1, 1, 0xA0, 0xA5, 0xC9, 0x90));
  revoze_ldy<1>(cpu, 0x16);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(!cpu->c, base_step);
  RVZ_BLOCK(0xA2A0, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2E));
base_step:
  RVZ_BLOCK(0xA2A2, RVZ_N(1, 1, 0xA5, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
facing_copy:
  RVZ_BLOCK(0xA2A6, RVZ_N(1, 1, 0xA5, 0x8D, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0323));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(cpu->z, swim_rule);
  // Priority 2 and nothing else of the mask.
  RVZ_BLOCK(0xA2B0, RVZ_N(1, 1, 0xA9, 0x85, 0x64));
  revoze_lda<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x65));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x64));
swim_rule:
  RVZ_BLOCK(0xA2B6, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, rule7);
  RVZ_BLOCK(0xA2BC, RVZ_N(1, 1, 0xA0, 0xA5, 0x29, 0x85, 0xA5, 0xD0));
  revoze_ldy<1>(cpu, 0x11);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_and<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, swim_speeds);
  RVZ_BLOCK(0xA2C8, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, stroke);
swim_speeds:
  RVZ_BLOCK(0xA2CE, RVZ_N(1, 1, 0xAD, 0x0D, 0x0D, 0x0D, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x033C));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x033D));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x033E));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x033F));
  RVZ_BRANCH(cpu->z, swim_speed);
stroke:
  RVZ_BLOCK(0xA2DC, RVZ_N(1, 1, 0xA0, 0xAD, 0x85));
  revoze_ldy<1>(cpu, 0x13);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02CC));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
swim_speed:
  RVZ_BLOCK(0xA2E3, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x032A));
  RVZ_BRANCH(cpu->z, to_commit);
  RVZ_BLOCK(0xA2E8, RVZ_N(1, 1, 0x3A, 0x85, 0xA0));
  revoze_dec_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, 0x12);
to_commit:
  RVZ_BLOCK(0xA2ED, RVZ_N(1, 1, 0x4C));
  goto commit;
rule7:
  RVZ_BLOCK(0xA2F0, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02DA));
  RVZ_BRANCH(cpu->z, rule8);
  RVZ_BLOCK(0xA2F5, RVZ_N(1, 1, 0x64, 0xA0, 0xC9, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, 0x1D);
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, rule7_done);
  RVZ_BLOCK(0xA2FD, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x1E);
rule7_done:
  RVZ_BLOCK(0xA2FF, RVZ_N(1, 1, 0x80));
  goto to_commit;
rule8:
  RVZ_BLOCK(0xA301, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036B));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, rule9);
  RVZ_BLOCK(0xA308, RVZ_N(1, 1, 0xAD, 0x85, 0xA0, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, 0x1B);
  goto to_commit;
rule9:
  RVZ_BLOCK(0xA311, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, rule9_not4);
  // The step from bank $07's table by frame counter bits 4-3.
  RVZ_BLOCK(0xA317, RVZ_N(1, 1, 0xA5, 0x4A, 0x4A, 0x4A, 0x29, 0xAA, 0xBF, 0x85, 0xA0, 0x4C));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_and<1>(cpu, 0x03);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_long(0x079635, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, 0x13);
  goto commit;
rule9_not4:
  RVZ_BLOCK(0xA32A, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, rule10);
  RVZ_BLOCK(0xA32E, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(!cpu->z, rule9_not5);
  RVZ_BLOCK(0xA334, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x034E));
  RVZ_BRANCH(!cpu->z, rule9_to12);
  RVZ_BLOCK(0xA339, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x30);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x65));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x64));
rule9_to12:
  RVZ_BLOCK(0xA341, RVZ_N(1, 1, 0x4C));
  goto rule12;
rule9_not5:
  RVZ_BLOCK(0xA344, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x13);
  RVZ_BRANCH(cpu->z, rule10);
  RVZ_BLOCK(0xA348, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x55));
  RVZ_BRANCH(!cpu->z, rule10);
  RVZ_BLOCK(0xA34C, RVZ_N(1, 1, 0xA0, 0xA9, 0xAE, 0xF0));
  revoze_ldy<1>(cpu, 0x05);
  revoze_lda<1>(cpu, 0x00);
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0360));
  RVZ_BRANCH(cpu->z, rule9_step);
  RVZ_BLOCK(0xA355, RVZ_N(1, 1, 0xA0, 0xAD, 0x29));
  revoze_ldy<1>(cpu, 0x14);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_and<1>(cpu, 0x03);
rule9_step:
  RVZ_BLOCK(0xA35C, RVZ_N(1, 1, 0x85, 0x4C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  goto commit;
rule10:
  RVZ_BLOCK(0xA361, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  RVZ_BRANCH(cpu->z, rule11);
  RVZ_BLOCK(0xA365, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, rule11);
  RVZ_BLOCK(0xA369, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, rule10_step);
  RVZ_BLOCK(0xA36D, RVZ_N(1, 1, 0xAD, 0x8D, 0xAD, 0x8D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0xA124));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0352));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0xA125));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0353));
rule10_step:
  RVZ_BLOCK(0xA379, RVZ_N(1, 1, 0xA5, 0x85, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5A));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(!cpu->c, rule10_group);
  RVZ_BLOCK(0xA381, RVZ_N(1, 1, 0xA5, 0x09, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x65));
  revoze_ora<1>(cpu, 0x30);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x65));
rule10_group:
  RVZ_BLOCK(0xA387, RVZ_N(1, 1, 0xA0, 0x4C));
  revoze_ldy<1>(cpu, 0x04);
  goto commit;
rule11:
  RVZ_BLOCK(0xA38C, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  RVZ_BRANCH(cpu->z, rule12);
  RVZ_BLOCK(0xA391, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAAC3, 0xA391);
  RVZ_BLOCK(0xA394, RVZ_N(1, 1, 0xE0, 0xB0));
  revoze_cpx<1>(cpu, 0x06);
  RVZ_BRANCH(cpu->c, rule11_group);
  RVZ_BLOCK(0xA398, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0323));
rule11_group:
  RVZ_BLOCK(0xA39D, RVZ_N(1, 1, 0xBC, 0xC0, 0x90));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0xA148, cpu->X));
  revoze_cpy<1>(cpu, 0x0D);
  RVZ_BRANCH(!cpu->c, rule11_step);
  RVZ_BLOCK(0xA3A4, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, rule11_bit0);
  RVZ_BLOCK(0xA3AB, RVZ_N(1, 1, 0xC8));
  revoze_iny<1>(cpu);
rule11_bit0:
  RVZ_BLOCK(0xA3AC, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, rule11_held);
  RVZ_BLOCK(0xA3B3, RVZ_N(1, 1, 0xA0, 0x80));
  revoze_ldy<1>(cpu, 0x10);
  goto rule11_step;
rule11_held:
  RVZ_BLOCK(0xA3B7, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, rule11_step);
  RVZ_BLOCK(0xA3BE, RVZ_N(1, 1, 0x4C));
  goto commit;
rule11_step:
  RVZ_BLOCK(0xA3C1, RVZ_N(1, 1, 0xAD, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x030A));
  goto set_step;
rule12:
  RVZ_BLOCK(0xA3C6, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0377));
  RVZ_BRANCH(cpu->z, rule13);
  RVZ_BLOCK(0xA3CB, RVZ_N(1, 1, 0x3A, 0xA0, 0x80));
  revoze_dec_a<1>(cpu);
  revoze_ldy<1>(cpu, 0x17);
  goto set_step;
rule13:
  RVZ_BLOCK(0xA3D0, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0301));
  RVZ_BRANCH(cpu->z, rule14);
  RVZ_BLOCK(0xA3D5, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAAC3, 0xA3D5);
  RVZ_BLOCK(0xA3D8, RVZ_N(1, 1, 0xBC, 0x80));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0xA13A, cpu->X));
  goto item_step;
rule14:
  RVZ_BLOCK(0xA3DD, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x037A));
  RVZ_BRANCH(cpu->z, rule15);
  RVZ_BLOCK(0xA3E2, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAAC3, 0xA3E2);
  RVZ_BLOCK(0xA3E5, RVZ_N(1, 1, 0xBC));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0xA142, cpu->X));
item_step:
  RVZ_BLOCK(0xA3E8, RVZ_N(1, 1, 0xAD));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0300));
set_step:
  RVZ_BLOCK(0xA3EB, RVZ_N(1, 1, 0x85, 0x80));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  goto commit;
rule15:
  // Spin poses, the states tested in the order $0A, $08, $09, $1E, $03.
  RVZ_BLOCK(0xA3EF, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x0A);
  RVZ_BRANCH(cpu->z, spin_15);
  RVZ_BLOCK(0xA3F5, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x08);
  RVZ_BRANCH(cpu->z, spin_15);
  RVZ_BLOCK(0xA3F9, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->z, spin_15);
  RVZ_BLOCK(0xA3FD, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x1E);
  RVZ_BRANCH(cpu->z, spin_0f);
  RVZ_BLOCK(0xA401, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, rule16);

spin_0f:
  RVZ_BLOCK(0xA405, RVZ_N(1, 1, 0xA0, 0x80));
  revoze_ldy<1>(cpu, 0x0F);
  goto spin_step;
spin_15:
  RVZ_BLOCK(0xA409, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x15);
spin_step:
  RVZ_BLOCK(0xA40B, RVZ_N(1, 1, 0xAD, 0x85, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x031C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  goto commit;
rule16:
  RVZ_BLOCK(0xA412, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, commit);
  // Sword poses by the swing and charge step $3C.
  RVZ_BLOCK(0xA418, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, sword_other);
  RVZ_BLOCK(0xA41E, RVZ_N(1, 1, 0xA0, 0x80));
  revoze_ldy<1>(cpu, 0x02);
  goto commit;
sword_other:
  RVZ_BLOCK(0xA422, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, sword_late);
  RVZ_BLOCK(0xA424, RVZ_N(1, 1, 0xA5, 0x85, 0xA0, 0x80));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, 0x27);
  goto commit;
sword_late:
  RVZ_BLOCK(0xA42C, RVZ_N(1, 1, 0xA5, 0x38, 0xE9, 0x85, 0xA0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x0A);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, 0x03);
commit:
  RVZ_BLOCK(0xA435, RVZ_N(1, 1, 0x8C, 0xC0, 0xF0));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x0354));
  revoze_cpy<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, pose_index);
  RVZ_BLOCK(0xA43C, RVZ_N(1, 1, 0xA5, 0x8D, 0xA5, 0x8D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x64));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x035D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x65));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x035E));
pose_index:
  RVZ_BLOCK(0xA446, RVZ_N(1, 1, 0x64, 0xA5, 0x85, 0xC2) +
                        RVZ_N(0, 0, 0xA5, 0x29, 0xAA, 0xBD, 0x85, 0xBD, 0x85, 0x98, 0x29, 0x0A,
                              0x18, 0x65, 0xAA, 0xBD, 0x18, 0x65, 0x85, 0xAA, 0xBD, 0x29, 0x85,
                              0xA9, 0x8D, 0xAD, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x76));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xA070, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xA030, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_and<0>(cpu, 0x00FF);
  revoze_asl_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9EF0, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9CF1, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, 0x0E00);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0346));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0ABD));
  RVZ_BRANCH(cpu->z, extras);
  RVZ_BLOCK(0xA483, RVZ_N(0, 0, 0x9C));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0346));
extras:
  return revoze_run_on(cpu, f, 0x0DA486);
}
RVZ_ROUTINE(RuzaOam_Main, 0x0DA18E, M1X1)
