// Translated game routines with entries in $0F:F540-$0F:FDCF: helpers of the
// player and the ancillae at the end of bank $0F. The ancilla slot search and
// the routines that end or shorten ancillae of given types, the grapple-drag
// cancel, the screen-shake offset, the state after recoil and the text-message
// entry, the sword beam, the charge sparkles and the bomb's shadow.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

// $0F:F540 Sprite_NullifyGrappleDrag: cancels a grapple drag and puts the
// player back where the frame began ($0FC2/$0FC4), keeping the old position
// high bytes in $40/$41, then lets the camera and doors follow.
RVZ_BODY(Sprite_NullifyGrappleDrag) {
  RVZ_BLOCK(0xF540, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0xDA, 0xA2));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_push_index<X>(cpu, cpu->X);
  revoze_ldx<X>(cpu, 0x04);
slot:
  RVZ_BLOCK(0xF546, RVZ_N(M, X, 0xBD, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<M>(cpu, 0x1F);
  RVZ_BRANCH(!cpu->z, next);
  RVZ_BLOCK(0xF54D, RVZ_N(M, X, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x037E));
  RVZ_BRANCH(cpu->z, next);
  RVZ_BLOCK(0xF552, RVZ_N(M, X, 0x9C, 0x80));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x037E));
  goto restore;
next:
  RVZ_BLOCK(0xF557, RVZ_N(M, X, 0xCA, 0x10));
  revoze_dex<X>(cpu);
  RVZ_BRANCH(!cpu->n, slot);
restore:
  RVZ_BLOCK(0xF55A, RVZ_N(M, X, 0xA5, 0x85, 0xA5, 0x85, 0xC2) +
                        RVZ_N(0, X, 0xAD, 0x85, 0xAD, 0x85, 0xE2, 0x22));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x41));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x40));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FC2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FC4));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  RVZ_JSL(0x07F42F, 0xF570);  // bank_07_F42F: indoor camera and doors
  RVZ_BLOCK(0xF574, RVZ_N(1, X, 0xFA, 0xAB, 0x6B));
  revoze_pull_index<X>(cpu, cpu->X);
  revoze_plb(cpu);
  RVZ_RTL(0xF576);
}
RVZ_ROUTINE(Sprite_NullifyGrappleDrag, 0x0FF540, M1X1)

// $0F:F577 Ancilla_AllocInit: a slot of 4..0 for an ancilla of type A with
// limit n in Y. Fails (Y = $FF, N set) when n+1 of the type exist already;
// otherwise the highest free slot of the range (1..0 for types $07 and $08,
// else 4..0), else the first displaceable ancilla ($3C, $13, $0A) from the
// rotating cursor $03C4 down to slot 0.
RVZ_BODY(Ancilla_AllocInit) {
  RVZ_BLOCK(0xF577, RVZ_N(M, X, 0x84, 0xC8, 0x84, 0xA0, 0xA2));
  revoze_sty<X>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_iny<X>(cpu);
  revoze_sty<X>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldy<X>(cpu, 0x00);
  revoze_ldx<X>(cpu, 0x04);
count:
  RVZ_BLOCK(0xF580, RVZ_N(M, X, 0xDD, 0xD0));
  revoze_cmp<M>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  RVZ_BRANCH(!cpu->z, count_next);
  RVZ_BLOCK(0xF585, RVZ_N(M, X, 0xC8));
  revoze_iny<X>(cpu);
count_next:
  RVZ_BLOCK(0xF586, RVZ_N(M, X, 0xCA, 0x10));
  revoze_dex<X>(cpu);
  RVZ_BRANCH(!cpu->n, count);
  RVZ_BLOCK(0xF589, RVZ_N(M, X, 0xC4, 0xD0));
  revoze_cpy<X>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, range);
  RVZ_BLOCK(0xF58D, RVZ_N(M, X, 0x9B, 0x6B));
  revoze_set_index<X>(cpu, cpu->Y, cpu->X);  // TXY: Y = $FF, the refusal
  RVZ_RTL(0xF58E);
range:
  RVZ_BLOCK(0xF58F, RVZ_N(M, X, 0xA0, 0xC9, 0xF0));
  revoze_ldy<X>(cpu, 0x04);
  revoze_cmp<M>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, two_slots);
  RVZ_BLOCK(0xF595, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x08);
  RVZ_BRANCH(!cpu->z, free_slot);
two_slots:
  RVZ_BLOCK(0xF599, RVZ_N(M, X, 0xA0));
  revoze_ldy<X>(cpu, 0x01);
free_slot:
  RVZ_BLOCK(0xF59B, RVZ_N(M, X, 0xB9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->Y));
  RVZ_BRANCH(cpu->z, found);
  RVZ_BLOCK(0xF5A0, RVZ_N(M, X, 0x88, 0x10));
  revoze_dey<X>(cpu);
  RVZ_BRANCH(!cpu->n, free_slot);
fall_back:
  RVZ_BLOCK(0xF5A3, RVZ_N(M, X, 0xCE, 0x10));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x03C4));
  RVZ_BRANCH(!cpu->n, cursor);
  RVZ_BLOCK(0xF5A8, RVZ_N(M, X, 0xA5, 0x8D));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x03C4));
cursor:
  RVZ_BLOCK(0xF5AD, RVZ_N(M, X, 0xAC, 0xB9, 0xC9, 0xF0));
  revoze_ldy<X>(cpu, revoze_ea_abs(cpu, 0x03C4));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->Y));
  revoze_cmp<M>(cpu, 0x3C);
  RVZ_BRANCH(cpu->z, found);
  RVZ_BLOCK(0xF5B7, RVZ_N(M, X, 0xC9, 0xF0));
  revoze_cmp<M>(cpu, 0x13);
  RVZ_BRANCH(cpu->z, found);
  RVZ_BLOCK(0xF5BB, RVZ_N(M, X, 0xC9, 0xF0));
  revoze_cmp<M>(cpu, 0x0A);
  RVZ_BRANCH(cpu->z, found);
  RVZ_BLOCK(0xF5BF, RVZ_N(M, X, 0x88, 0x10));
  revoze_dey<X>(cpu);
  RVZ_BRANCH(!cpu->n, fall_back);
found:
  RVZ_BLOCK(0xF5C2, RVZ_N(M, X, 0x6B));
  RVZ_RTL(0xF5C2);
}
RVZ_ROUTINE(Ancilla_AllocInit, 0x0FF577, M1X1)

// $0F:F5E3 Death_PlayerSwoon: one call a frame steps the swoon through frames
// 1-14 (step $0F:F5C3[n] into $030A, countdown $0F:F5D2[n] into $030B; frame
// 14 advances the submodule) and during frame 13 draws an extra sprite into
// OAM entry 116 beside the player, unless $4B is $0C.
RVZ_BODY(Death_PlayerSwoon) {
  RVZ_BLOCK(0xF5E3, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0xCE, 0x10));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x030B));
  RVZ_BRANCH(!cpu->n, frame_13);
  RVZ_BLOCK(0xF5EB, RVZ_N(M, X, 0xAE, 0xE8, 0xE0, 0xF0));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_inx<X>(cpu);
  revoze_cpx<X>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xF5F3, RVZ_N(M, X, 0xE0, 0xD0));
  revoze_cpx<X>(cpu, 0x0E);
  RVZ_BRANCH(!cpu->z, next_frame);
  RVZ_BLOCK(0xF5F7, RVZ_N(M, X, 0xE6));
  revoze_inc<M>(cpu, revoze_ea_dp(cpu, 0x11));
next_frame:
  RVZ_BLOCK(0xF5F9, RVZ_N(M, X, 0x8E, 0xBD, 0x8D, 0xBD, 0x8D));
  revoze_stx<X>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xF5C3, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xF5D2, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x030B));
frame_13:
  RVZ_BLOCK(0xF608, RVZ_N(M, X, 0xAD, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_cmp<M>(cpu, 0x0D);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xF60F, RVZ_N(M, X, 0xA5, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x4B));
  revoze_cmp<M>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xF615, RVZ_N(M, X, 0xC2) +
                        RVZ_N(0, X, 0xA5, 0x18, 0x69, 0x38, 0xE5, 0x85, 0xA5, 0x18, 0x69, 0x38,
                              0xE5, 0x85, 0xE2) +
                        RVZ_N(1, X, 0xA4, 0xA5, 0x8D, 0xA5, 0x8D, 0xA9, 0x8D, 0xB9, 0x09, 0x8D,
                              0xA9, 0x8D));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0007);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sep(cpu, 0x20);
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x09D0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x09D1));
  revoze_lda<1>(cpu, 0xAA);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x09D2));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xF5E1, cpu->Y));
  revoze_ora<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x09D3));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0A94));
done:
  RVZ_BLOCK(0xF64D, RVZ_N(1, X, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xF64E);
}
RVZ_ROUTINE(Death_PlayerSwoon, 0x0FF5E3, M1X1)

// The sword beam. It flies in a straight line by the velocity of its
// direction and is drawn as four sparkles circling its centre ($7F:580E X,
// $7F:5810 Y, radius $7F:5808, angles $7F:5800-$7F:5803) plus a fifth that
// twinkles on the circle ($7F:5804). It ends as a beam hit ($04) on the first
// sprite or blocking tile, or when all four circling sparkles are off screen.

// Adds a 16-bit offset from two byte tables (low, high by direction Y) to a
// slot's position bytes.
inline void beam_offset(CpuState *cpu, RevozeEa low_from, RevozeEa high_from, uint16_t low_table,
                        uint16_t high_table, uint16_t low_to, uint16_t high_to) {
  revoze_lda<1>(cpu, low_from);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, low_table, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, low_to, cpu->X));
  revoze_lda<1>(cpu, high_from);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, high_table, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, high_to, cpu->X));
}
// The slot becomes a beam hit: type $04, timer 7, OAM space $10.
inline void beam_becomes_hit(CpuState *cpu) {
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C68, cpu->X));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C90, cpu->X));
}

// $0F:F67B AddSwordBeam: a type-$0C slot (limit Y) starting 12 below and 8
// right of the player, its circle and motion by the facing; a start inside a
// blocking tile makes it a beam hit at once.
RVZ_BODY(AddSwordBeam) {
  RVZ_BLOCK(0xF67B, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0xA9, 0x22));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<M>(cpu, 0x0C);
  RVZ_JSL(0x099D18, 0xF680);  // Ancilla_AddAncilla
  RVZ_BLOCK(0xF684, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, created);
  RVZ_BLOCK(0xF686, RVZ_N(M, X, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xF687);
created:
  RVZ_BLOCK(0xF688, RVZ_N(M, X, 0xA5, 0x0A, 0xA8, 0xB9, 0x8F, 0xB9, 0x8F, 0xB9, 0x8F, 0xB9, 0x8F,
                          0x8F, 0xA9, 0x9D, 0xA9, 0x9D, 0xA9, 0x9D, 0x9E, 0x9E, 0x9E, 0x9E, 0xA9,
                          0x8F, 0xA5, 0x4A, 0x9D, 0xA8, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9, 0x9D, 0xC2) +
                        RVZ_N(0, X, 0xA5, 0x18, 0x69, 0x8F, 0xA5, 0x18, 0x69, 0x8F, 0xE2, 0x22));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_asl_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  for (uint16_t i = 0; i < 4; i++) {
    revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, uint16_t(0xF64F + i), cpu->Y));
    revoze_sta<M>(cpu, revoze_ea_long(0x7F5800 + i));
  }
  revoze_sta<M>(cpu, revoze_ea_long(0x7F5804));
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x03B1, cpu->X));
  revoze_lda<M>(cpu, 0x4C);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0C5E, cpu->X));
  revoze_lda<M>(cpu, 0x08);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x039F, cpu->X));
  for (uint16_t a : {0x0C54, 0x0385, 0x0394, 0x03A4})
    revoze_stz<M>(cpu, revoze_ea_abs(cpu, a, cpu->X));
  revoze_lda<M>(cpu, 0x0E);
  revoze_sta<M>(cpu, revoze_ea_long(0x7F5808));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lsr_a<M>(cpu);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0C72, cpu->X));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xF65F, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0C22, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xF663, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0C2C, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xF667, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x03A9, cpu->X));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x000C);
  revoze_sta<0>(cpu, revoze_ea_long(0x7F5810));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_long(0x7F580E));
  revoze_sep(cpu, 0x20);
  RVZ_JSL(0x099DD3, 0xF6FE);  // Ancilla_CheckInitialTile_A
  RVZ_BLOCK(0xF702, RVZ_N(M, X, 0xB0));
  RVZ_BRANCH(cpu->c, blocked);
  RVZ_BLOCK(0xF704, RVZ_N(M, X, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xF705);
blocked:
  RVZ_BLOCK(0xF706, RVZ_N(M, X, 0xBC, 0xAF, 0x18, 0x79, 0x9D, 0xAF, 0x79, 0x9D, 0xAF, 0x18, 0x79,
                          0x9D, 0xAF, 0x79, 0x9D, 0x22));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  beam_offset(cpu, revoze_ea_long(0x7F5810), revoze_ea_long(0x7F5811), 0xF66B, 0xF66F, 0x0BFA,
              0x0C0E);
  beam_offset(cpu, revoze_ea_long(0x7F580E), revoze_ea_long(0x7F580F), 0xF673, 0xF677, 0x0C04,
              0x0C18);
  RVZ_JSL(0x0DBB5E, 0xF733);  // Ancilla_CalculateSfxPan
  RVZ_BLOCK(0xF737, RVZ_N(M, X, 0x09, 0x8D, 0xA9, 0x9D, 0xA9, 0x9D, 0xA9, 0x9D, 0xAB, 0x6B));
  revoze_ora<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x012F));
  beam_becomes_hit(cpu);
  revoze_plb(cpu);
  RVZ_RTL(0xF74C);
}
RVZ_ROUTINE(AddSwordBeam, 0x0FF67B, M1X1)

// One sparkle's screen position from its angle on the circle, written as the
// X and Y bytes of the OAM entry at $90 + Y (the projection's callees).
#define BEAM_PLACE_SPARKLE(project_site, prep_site, pull_site, write_site) \
  RVZ_JSL(0x08FB23, project_site); /* bank_08_FB23: radial projection */   \
  RVZ_BLOCK(prep_site, RVZ_N(1, 1, 0x22));                                 \
  RVZ_JSL(0x08DA17, prep_site); /* Sparkle_PrepOamFromRadial */            \
  RVZ_BLOCK(pull_site, RVZ_N(1, 1, 0x7A, 0x22));                           \
  revoze_pull_index<1>(cpu, cpu->Y);                                       \
  RVZ_JSL(0x08F6FE, write_site) /* bank_08_F6FE: X and Y bytes */

// The extension byte of the entry whose character and attribute end at Y.
inline void beam_clear_extension(CpuState *cpu) {
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x04);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x92));
}
// An angle in the work area turned by the step in $76.
inline void beam_turn(CpuState *cpu, RevozeEa angle) {
  revoze_lda<1>(cpu, angle);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x76));
  revoze_and<1>(cpu, 0x3F);
  revoze_sta<1>(cpu, angle);
}

// $0F:F764: the beam's step (X = its slot, also in $0FA0): move, sound every
// 16 steps, collisions, then the circle turned and drawn; frozen while $11 is
// non-zero (drawn only).
RVZ_BODY(bank_0F_F764) {
  RVZ_BLOCK(0xF764, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0xDA, 0xA9, 0x85, 0xA5, 0xF0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_push_index<X>(cpu, cpu->X);
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x73));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(cpu->z, running);
  RVZ_BLOCK(0xF770, RVZ_N(M, X, 0x4C));
  goto circle;
running:
  RVZ_BLOCK(0xF773, RVZ_N(M, X, 0xAF, 0x9D, 0xAF, 0x9D, 0xAF, 0x9D, 0xAF, 0x9D, 0x20));
  revoze_lda<M>(cpu, revoze_ea_long(0x7F5810));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0BFA, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_long(0x7F5811));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0C0E, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_long(0x7F580E));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0C04, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_long(0x7F580F));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0C18, cpu->X));
  RVZ_JSR(0xFA43, 0xF78F);  // bank_0F_FA43: Y axis
  RVZ_BLOCK(0xF792, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xFA37, 0xF792);  // bank_0F_FA37: X axis
  RVZ_BLOCK(0xF795, RVZ_N(M, X, 0xBD, 0x8F, 0xBD, 0x8F, 0xBD, 0x8F, 0xBD, 0x8F, 0xBD, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7F5810));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7F5811));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7F580E));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C18, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7F580F));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0394, cpu->X));
  revoze_and<M>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, counted);
  RVZ_BLOCK(0xF7B8, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x0DBB5E, 0xF7B8);  // Ancilla_CalculateSfxPan
  RVZ_BLOCK(0xF7BC, RVZ_N(M, X, 0x09, 0x8D));
  revoze_ora<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x012F));
counted:
  RVZ_BLOCK(0xF7C1, RVZ_N(M, X, 0xFE, 0x22));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0394, cpu->X));
  RVZ_JSL(0x088DA2, 0xF7C4);  // sprite collision
  RVZ_BLOCK(0xF7C8, RVZ_N(M, X, 0xB0));
  RVZ_BRANCH(cpu->c, hit);
  RVZ_BLOCK(0xF7CA, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x08923B, 0xF7CA);  // tile collision
  RVZ_BLOCK(0xF7CE, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, no_hit);
hit:
  RVZ_BLOCK(0xF7D0, RVZ_N(M, X, 0xBC, 0xBD, 0x18, 0x79, 0x9D, 0xBD, 0x79, 0x9D, 0xBD, 0x18, 0x79,
                          0x9D, 0xBD, 0x79, 0x9D, 0xA9, 0x9D, 0xA9, 0x9D, 0xA9, 0x9D, 0x4C));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  beam_offset(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X), revoze_ea_abs_read(cpu, 0x0C0E, cpu->X),
              0xF754, 0xF758, 0x0BFA, 0x0C0E);
  beam_offset(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X), revoze_ea_abs_read(cpu, 0x0C18, cpu->X),
              0xF75C, 0xF760, 0x0C04, 0x0C18);
  beam_becomes_hit(cpu);
  goto finish;
no_hit:
  RVZ_BLOCK(0xF80B, RVZ_N(M, X, 0xDE, 0x10));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x03B1, cpu->X));
  RVZ_BRANCH(!cpu->n, circle);
  RVZ_BLOCK(0xF810, RVZ_N(M, X, 0xA9, 0x85, 0xA9, 0x9D));
  revoze_lda<M>(cpu, 0x04);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x73));
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x03B1, cpu->X));
  // The four circling sparkles, i = 3..0, entries at offsets 0, 4, 8, 12.
circle:
  RVZ_BLOCK(0xF819, RVZ_N(M, X, 0xBD, 0x85, 0xA2, 0xA0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x03A9, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x76));
  revoze_ldx<X>(cpu, 0x03);
  revoze_ldy<X>(cpu, 0x00);
sparkle:
  RVZ_BLOCK(0xF822, RVZ_N(M, X, 0x86, 0xA5, 0xD0));
  revoze_stx<X>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, place);
  RVZ_BLOCK(0xF828, RVZ_N(M, X, 0xBF, 0x18, 0x65, 0x29, 0x9F));
  beam_turn(cpu, revoze_ea_long(0x7F5800, cpu->X));
place:
  RVZ_BLOCK(0xF835, RVZ_N(M, X, 0xDA, 0x5A, 0xAF, 0x85, 0xBF, 0x22));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_push_index<X>(cpu, cpu->Y);
  revoze_lda<M>(cpu, revoze_ea_long(0x7F5808));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<M>(cpu, revoze_ea_long(0x7F5800, cpu->X));
  BEAM_PLACE_SPARKLE(0xF841, 0xF845, 0xF849, 0xF84A);
  RVZ_BLOCK(0xF84E, RVZ_N(M, X, 0xA6, 0xBD, 0x91, 0xC8, 0xA5, 0x05, 0x91, 0xC8, 0x5A, 0x98, 0x38,
                          0xE9, 0x4A, 0x4A, 0xA8, 0xA9, 0x91, 0x7A, 0xFA, 0xCA, 0x10));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xF74D, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_iny<X>(cpu);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x73));
  revoze_ora<M>(cpu, revoze_ea_dp(cpu, 0x65));
  revoze_sta<M>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_iny<X>(cpu);
  revoze_push_index<X>(cpu, cpu->Y);
  beam_clear_extension(cpu);
  revoze_pull_index<X>(cpu, cpu->Y);
  revoze_pull_index<X>(cpu, cpu->X);
  revoze_dex<X>(cpu);
  RVZ_BRANCH(!cpu->n, sparkle);
  // The twinkling sparkle: a delay of 8 steps, then phases 0-3 (hidden in 3).
  RVZ_BLOCK(0xF86E, RVZ_N(M, X, 0xFA, 0xDA, 0xA5, 0xD0));
  revoze_pull_index<X>(cpu, cpu->X);
  revoze_push_index<X>(cpu, cpu->X);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, phase);
  RVZ_BLOCK(0xF874, RVZ_N(M, X, 0xDE, 0x10));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x039F, cpu->X));
  RVZ_BRANCH(!cpu->n, end_test);
  RVZ_BLOCK(0xF879, RVZ_N(M, X, 0x9E, 0xBD, 0x18, 0x69, 0x29, 0x9D, 0xC9, 0xD0));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x039F, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x03A4, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x01);
  revoze_and<M>(cpu, 0x03);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x03A4, cpu->X));
  revoze_cmp<M>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, phase);
  RVZ_BLOCK(0xF88B, RVZ_N(M, X, 0xAF, 0x18, 0x65, 0x29, 0x8F));
  beam_turn(cpu, revoze_ea_long(0x7F5804));
phase:
  RVZ_BLOCK(0xF898, RVZ_N(M, X, 0xBD, 0x85, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x03A4, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_cmp<M>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, end_test);
  RVZ_BLOCK(0xF8A1, RVZ_N(M, X, 0x5A, 0xAF, 0x85, 0xAF, 0x22));
  revoze_push_index<X>(cpu, cpu->Y);
  revoze_lda<M>(cpu, revoze_ea_long(0x7F5808));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<M>(cpu, revoze_ea_long(0x7F5804));
  BEAM_PLACE_SPARKLE(0xF8AC, 0xF8B0, 0xF8B4, 0xF8B5);
  RVZ_BLOCK(0xF8B9, RVZ_N(M, X, 0xA6, 0xBD, 0x91, 0xC8, 0xA9, 0x05, 0x91, 0xC8, 0x98, 0x38, 0xE9,
                          0x4A, 0x4A, 0xA8, 0xA9, 0x91));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xF751, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_iny<X>(cpu);
  revoze_lda<M>(cpu, 0x04);
  revoze_ora<M>(cpu, revoze_ea_dp(cpu, 0x65));
  revoze_sta<M>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_iny<X>(cpu);
  beam_clear_extension(cpu);
  // All four circling sparkles off screen (Y byte $F0): the beam ends.
end_test:
  RVZ_BLOCK(0xF8D3, RVZ_N(M, X, 0xFA, 0xDA, 0xA0));
  revoze_pull_index<X>(cpu, cpu->X);
  revoze_push_index<X>(cpu, cpu->X);
  revoze_ldy<X>(cpu, 0x01);
y_byte:
  RVZ_BLOCK(0xF8D7, RVZ_N(M, X, 0xB1, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp_indirect_y_read(cpu, 0x90));
  revoze_cmp<M>(cpu, 0xF0);
  RVZ_BRANCH(!cpu->z, finish);
  RVZ_BLOCK(0xF8DD, RVZ_N(M, X, 0xC8, 0xC8, 0xC8, 0xC8, 0xC0, 0x90));
  for (int i = 0; i < 4; i++) revoze_iny<X>(cpu);
  revoze_cpy<X>(cpu, 0x11);
  RVZ_BRANCH(!cpu->c, y_byte);
  RVZ_BLOCK(0xF8E5, RVZ_N(M, X, 0x9E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
finish:
  RVZ_BLOCK(0xF8E8, RVZ_N(M, X, 0xFA, 0xAB, 0x6B));
  revoze_pull_index<X>(cpu, cpu->X);
  revoze_plb(cpu);
  RVZ_RTL(0xF8EA);
}
RVZ_ROUTINE(bank_0F_F764, 0x0FF764, M1X1)
#undef BEAM_PLACE_SPARKLE

// $0F:F8FF: the full-charge spark's step (X = its slot): ended once its timer
// reads 0, else one entry at the player's position plus the facing's offset.
RVZ_BODY(bank_0F_F8FF) {
  RVZ_BLOCK(0xF8FF, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0xBD, 0xD0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C68, cpu->X));
  RVZ_BRANCH(!cpu->z, draw);
  RVZ_BLOCK(0xF907, RVZ_N(M, X, 0x9E, 0xAB, 0x6B));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
  revoze_plb(cpu);
  RVZ_RTL(0xF90B);
draw:
  RVZ_BLOCK(0xF90C, RVZ_N(M, X, 0xA5, 0x4A, 0xA8, 0xA5, 0x18, 0x79, 0x85, 0xA5, 0x79, 0x85, 0xA5,
                          0x18, 0x79, 0x85, 0xA5, 0x79, 0x85, 0xC2) +
                        RVZ_N(0, X, 0xA5, 0x38, 0xE5, 0x85, 0xA5, 0x38, 0xE5, 0x85, 0xE2) +
                        RVZ_N(1, X, 0xBC, 0xB9, 0x85, 0x64, 0xA0, 0x22));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lsr_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  for (uint8_t axis = 0; axis < 4; axis += 2) {
    const uint16_t low = axis ? 0xF8F3 : 0xF8EB, high = axis ? 0xF8F7 : 0xF8EF;
    revoze_lda<M>(cpu, revoze_ea_dp(cpu, uint8_t(0x20 + axis)));
    revoze_set_c(cpu, false);
    revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, low, cpu->Y));
    revoze_sta<M>(cpu, revoze_ea_dp(cpu, axis));
    revoze_lda<M>(cpu, revoze_ea_dp(cpu, uint8_t(0x21 + axis)));
    revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, high, cpu->Y));
    revoze_sta<M>(cpu, revoze_ea_dp(cpu, uint8_t(axis + 1)));
  }
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sep(cpu, 0x20);
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0C7C, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xF8FB, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x65));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x64));
  revoze_ldy<X>(cpu, 0x00);
  RVZ_JSL(0x08F6FE, 0xF94C);  // bank_08_F6FE: X and Y bytes
  RVZ_BLOCK(0xF950, RVZ_N(1, X, 0xA9, 0x91, 0xC8, 0xA5, 0x05, 0x91, 0xA9, 0x92, 0xAB, 0x6B));
  revoze_lda<1>(cpu, 0xD7);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_iny<X>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x65));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect(cpu, 0x92));
  revoze_plb(cpu);
  RVZ_RTL(0xF960);
}
RVZ_ROUTINE(bank_0F_F8FF, 0x0FF8FF, M1X1)

// One axis of the sparkle's position: sign-extended bias + player + facing
// offset + random offset.
inline void charge_sparkle_position(CpuState *cpu, uint8_t bias, uint8_t player, uint16_t offsets,
                                    uint8_t random, uint8_t out) {
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, bias));
  revoze_and<0>(cpu, 0x00FF);
  revoze_eor<0>(cpu, 0x0080);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0080);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, player));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, offsets, cpu->Y));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, random));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, out));
}

// $0F:F979 AncillaSpawn_SwordChargeSparkle: a type-$3C sparkle in the first
// free slot of 9..0, near the player by the facing, scattered at random or
// pushed by $79 / 4 on an axis without a random mask.
RVZ_BODY(AncillaSpawn_SwordChargeSparkle) {
  RVZ_BLOCK(0xF979, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0xA2));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_ldx<X>(cpu, 0x09);
search:
  RVZ_BLOCK(0xF97E, RVZ_N(M, X, 0xBD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  RVZ_BRANCH(cpu->z, found);
  RVZ_BLOCK(0xF983, RVZ_N(M, X, 0xCA, 0x10));
  revoze_dex<X>(cpu);
  RVZ_BRANCH(!cpu->n, search);
  RVZ_BLOCK(0xF986, RVZ_N(M, X, 0x4C));
  goto done;
found:
  RVZ_BLOCK(0xF989, RVZ_N(M, X, 0xA9, 0x9D, 0x9E, 0xA9, 0x9D, 0xA5, 0x9D, 0xA9, 0x85, 0x85, 0xA5,
                          0x4A, 0xA8, 0xB9, 0xD0));
  revoze_lda<M>(cpu, 0x3C);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0C5E, cpu->X));
  revoze_lda<M>(cpu, 0x04);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0C68, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0C7C, cpu->X));
  revoze_lda<M>(cpu, 0x00);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x75));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lsr_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  // Y axis: a random mask, or a bias of $79 / 4 (upwards for direction 0).
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xF971, cpu->Y));
  RVZ_BRANCH(!cpu->z, y_mask);
  RVZ_BLOCK(0xF9AA, RVZ_N(M, X, 0xA5, 0x4A, 0x4A, 0xC0, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x79));
  revoze_lsr_a<M>(cpu);
  revoze_lsr_a<M>(cpu);
  revoze_cpy<X>(cpu, 0x00);
  RVZ_BRANCH(!cpu->z, y_bias);
  RVZ_BLOCK(0xF9B2, RVZ_N(M, X, 0x49, 0x1A));
  revoze_eor<M>(cpu, 0xFF);
  revoze_inc_a<M>(cpu);
y_bias:
  RVZ_BLOCK(0xF9B5, RVZ_N(M, X, 0x85, 0xA9));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_lda<M>(cpu, 0x00);
y_mask:
  // X axis: likewise, leftwards for direction 2.
  RVZ_BLOCK(0xF9B9, RVZ_N(M, X, 0x85, 0xB9, 0xD0));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xF975, cpu->Y));
  RVZ_BRANCH(!cpu->z, x_mask);
  RVZ_BLOCK(0xF9C0, RVZ_N(M, X, 0xA5, 0x4A, 0x4A, 0xC0, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x79));
  revoze_lsr_a<M>(cpu);
  revoze_lsr_a<M>(cpu);
  revoze_cpy<X>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, x_bias);
  RVZ_BLOCK(0xF9C8, RVZ_N(M, X, 0x49, 0x1A));
  revoze_eor<M>(cpu, 0xFF);
  revoze_inc_a<M>(cpu);
x_bias:
  RVZ_BLOCK(0xF9CB, RVZ_N(M, X, 0x85, 0xA9));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x75));
  revoze_lda<M>(cpu, 0x00);
x_mask:
  RVZ_BLOCK(0xF9CF, RVZ_N(M, X, 0x85, 0x22));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x73));
  RVZ_JSL(0x0DBA71, 0xF9D1);  // GetRandomNumber
  RVZ_BLOCK(0xF9D5, RVZ_N(M, X, 0x85, 0x25, 0x85, 0x64, 0xA5, 0x25, 0x4A, 0x4A, 0x4A, 0x4A, 0x85,
                          0x64, 0xA4, 0xC2) +
                        RVZ_N(0, X, 0xA5, 0x29, 0x49, 0x38, 0xE9, 0x18, 0x65, 0x18, 0x79, 0x18,
                              0x65, 0x85, 0xA5, 0x29, 0x49, 0x38, 0xE9, 0x18, 0x65, 0x18, 0x79,
                              0x18, 0x65, 0x85, 0xE2) +
                        RVZ_N(1, X, 0xA5, 0x9D, 0xA5, 0x9D, 0xA5, 0x9D, 0xA5, 0x9D));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_and<M>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_and<M>(cpu, revoze_ea_dp(cpu, 0x73));
  for (int i = 0; i < 4; i++) revoze_lsr_a<M>(cpu);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_rep(cpu, 0x20);
  charge_sparkle_position(cpu, 0x74, 0x20, 0xF961, 0x04, 0x00);
  charge_sparkle_position(cpu, 0x75, 0x22, 0xF969, 0x06, 0x02);
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BFA, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C0E, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C04, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C18, cpu->X));
done:
  RVZ_BLOCK(0xFA33, RVZ_N(1, X, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xFA34);
}
RVZ_ROUTINE(AncillaSpawn_SwordChargeSparkle, 0x0FF979, M1X1)

// $0F:FA37: the X-axis move of the slot in X (the tables ten bytes on); X
// comes back as the current ancilla slot $0FA0.
RVZ_BODY(bank_0F_FA37) {
  RVZ_BLOCK(0xFA37, RVZ_N(M, X, 0x8A, 0x18, 0x69, 0xAA, 0x20));
  revoze_set_a<M>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0A);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  RVZ_JSR(0xFA43, 0xFA3C);  // bank_0F_FA43
  RVZ_BLOCK(0xFA3F, RVZ_N(M, X, 0xAE, 0x60));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x0FA0));
  RVZ_RTS(0xFA42);
}
RVZ_ROUTINE(bank_0F_FA37, 0x0FFA37, M1X1)

// $0F:FA43: the Y-axis move of slot X by its velocity $0C22,X (signed
// sixteenths of a pixel), the fraction kept in $0C36,X.
RVZ_BODY(bank_0F_FA43) {
  RVZ_BLOCK(0xFA43, RVZ_N(M, X, 0xBD, 0x0A, 0x0A, 0x0A, 0x0A, 0x18, 0x7D, 0x9D, 0xA0, 0xBD, 0x08,
                          0x4A, 0x4A, 0x4A, 0x4A, 0x28, 0x10));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C22, cpu->X));
  for (int i = 0; i < 4; i++) revoze_asl_a<M>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x0C36, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0C36, cpu->X));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C22, cpu->X));
  revoze_php(cpu);
  for (int i = 0; i < 4; i++) revoze_lsr_a<M>(cpu);
  revoze_plp(cpu);
  RVZ_BRANCH(!cpu->n, add);
  RVZ_BLOCK(0xFA5E, RVZ_N(M, X, 0x09, 0x88));
  revoze_ora<M>(cpu, 0xF0);
  revoze_dey<X>(cpu);
add:
  RVZ_BLOCK(0xFA61, RVZ_N(M, X, 0x7D, 0x9D, 0x98, 0x7D, 0x9D, 0x60));
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0BFA, cpu->X));
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0C0E, cpu->X));
  RVZ_RTS(0xFA6E);
}
RVZ_ROUTINE(bank_0F_FA43, 0x0FFA43, M1X1)

// $0F:FA6F Death_PrepFaint: the player's faint set-up: health 0, the swoon
// primed ($030D = 0, countdown 5), the action state cleared, the faint sound
// queued with the player's pan, and the push-block bytes emptied unless a
// bottle holds the value 6.
RVZ_BODY(Death_PrepFaint) {
  RVZ_BLOCK(0xFA6F, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0xA9, 0x85, 0xA9, 0x8D, 0x9C, 0x9C, 0xA9, 0x8D,
                          0xA9, 0x8F, 0x8F, 0x22));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x036B));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_lda<M>(cpu, 0x05);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x030B));
  revoze_lda<M>(cpu, 0x00);
  revoze_sta<M>(cpu, revoze_ea_long(0x7EF372));
  revoze_sta<M>(cpu, revoze_ea_long(0x7EF36D));
  RVZ_JSL(0x07F1FA, 0xFA90);  // Ruza_ResetProperties_C
  RVZ_BLOCK(0xFA94, RVZ_N(M, X, 0x9C, 0x9C, 0x9C, 0x64, 0x9C, 0x64, 0x64, 0x9C, 0x9C, 0x64, 0x9C,
                          0xAF, 0xF0));
  for (uint16_t a : {0x02F5, 0x0351, 0x02E0}) revoze_stz<M>(cpu, revoze_ea_abs(cpu, a));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x02EC));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0373));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x02E1));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x03F7));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF357));
  RVZ_BRANCH(cpu->z, pan);
  RVZ_BLOCK(0xFAB7, RVZ_N(M, X, 0x64));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x56));
pan:
  RVZ_BLOCK(0xFAB9, RVZ_N(M, X, 0x9C, 0x9C, 0x22));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x03F5));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x03F6));
  RVZ_JSL(0x0DBB67, 0xFABF);  // Ruza_CalculateSfxPan
  RVZ_BLOCK(0xFAC3, RVZ_N(M, X, 0x09, 0x8D, 0xA9, 0xCF, 0xF0));
  revoze_ora<M>(cpu, 0x27);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_lda<M>(cpu, 0x06);
  revoze_cmp<M>(cpu, revoze_ea_long(0x7EF35C));
  RVZ_BRANCH(cpu->z, done);
  for (uint16_t i = 1; i < 4; i++) {
    RVZ_BLOCK(uint16_t(0xFAD0 + 6 * (i - 1)), RVZ_N(M, X, 0xCF, 0xF0));
    revoze_cmp<M>(cpu, revoze_ea_long(0x7EF35C + i));
    RVZ_BRANCH(cpu->z, done);
  }
  RVZ_BLOCK(0xFAE2, RVZ_N(M, X, 0x9C, 0x9C));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x05FC));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x05FD));
done:
  RVZ_BLOCK(0xFAE8, RVZ_N(M, X, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xFAE9);
}
RVZ_ROUTINE(Death_PrepFaint, 0x0FFA6F, M1X1)

// $0F:FAEA ShopKeeper_RapidTerminateReceiveItem: every item receipt ($22)
// runs out within its next step.
RVZ_BODY(ShopKeeper_RapidTerminateReceiveItem) {
  RVZ_BLOCK(0xFAEA, RVZ_N(M, X, 0xDA, 0xA2));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_ldx<X>(cpu, 0x04);
slot:
  RVZ_BLOCK(0xFAED, RVZ_N(M, X, 0xBD, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<M>(cpu, 0x22);
  RVZ_BRANCH(!cpu->z, next);
  RVZ_BLOCK(0xFAF4, RVZ_N(M, X, 0xA9, 0x9D));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x03B1, cpu->X));
next:
  RVZ_BLOCK(0xFAF9, RVZ_N(M, X, 0xCA, 0x10));
  revoze_dex<X>(cpu);
  RVZ_BRANCH(!cpu->n, slot);
  RVZ_BLOCK(0xFAFC, RVZ_N(M, X, 0xFA, 0x6B));
  revoze_pull_index<X>(cpu, cpu->X);
  RVZ_RTL(0xFAFD);
}
RVZ_ROUTINE(ShopKeeper_RapidTerminateReceiveItem, 0x0FFAEA, M1X1)

// $0F:FAFE DashTremor_TwiddleOffset: the screen-shake ancilla in slot X flips
// the sign of its offset ($0BFA,X/$0C0E,X) and returns the new one in $00/$01;
// outdoors the returned offset is 0 when the shaken camera would reach the
// camera bounds of the ancilla's axis ($0C72,X = 2 vertical).
template <int M, int X>
inline void dash_tremor_bounds(CpuState *cpu, uint16_t low, uint16_t high, uint8_t camera) {
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, low));
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, high));
  revoze_dec_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, camera));
}
RVZ_BODY(DashTremor_TwiddleOffset) {
  RVZ_BLOCK(0xFAFE, RVZ_N(M, X, 0xBC, 0xBD, 0x85, 0xBD, 0x85) +
                        RVZ_N(0, X, 0xC2, 0xA5, 0x49, 0x1A, 0x85) +
                        RVZ_N(1, X, 0xE2, 0xA5, 0x9D, 0xA5, 0x9D, 0xA5, 0xD0));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_eor<0>(cpu, 0xFFFF);
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BFA, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C0E, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xFB25, RVZ_N(0, X, 0xC2, 0xC0, 0xD0));
  revoze_rep(cpu, 0x20);
  revoze_cpy<X>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, horizontal);
  RVZ_BLOCK(0xFB2B, RVZ_N(0, X, 0xAD, 0x1A, 0x85, 0xAD, 0x3A, 0x85, 0xA5, 0x18, 0x65, 0x80));
  dash_tremor_bounds<M, X>(cpu, 0x0600, 0x0602, 0xE8);
  goto test;
horizontal:
  RVZ_BLOCK(0xFB3E, RVZ_N(0, X, 0xAD, 0x1A, 0x85, 0xAD, 0x3A, 0x85, 0xA5, 0x18, 0x65));
  dash_tremor_bounds<M, X>(cpu, 0x0604, 0x0606, 0xE2);
test:
  RVZ_BLOCK(0xFB4F, RVZ_N(0, X, 0xC5, 0xF0));
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x02));
  RVZ_BRANCH(cpu->z, cancel);
  RVZ_BLOCK(0xFB53, RVZ_N(0, X, 0x90));
  RVZ_BRANCH(!cpu->c, cancel);
  RVZ_BLOCK(0xFB55, RVZ_N(0, X, 0xC5, 0x90));
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x04));
  RVZ_BRANCH(!cpu->c, keep);
cancel:
  RVZ_BLOCK(0xFB59, RVZ_N(0, X, 0x64));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x00));
keep:
  RVZ_BLOCK(0xFB5B, RVZ_N(0, X, 0xE2));
  revoze_sep(cpu, 0x20);
done:
  RVZ_BLOCK(0xFB5D, RVZ_N(1, X, 0x6B));
  RVZ_RTL(0xFB5D);
}
RVZ_ROUTINE(DashTremor_TwiddleOffset, 0x0FFAFE, M0X1, M1X1)

// $0F:FD22 Ruza_CheckBunnyStatus: after recoil (state $02) the player goes on
// as normal ($00), bunny ($17) or temporary bunny ($1C).
RVZ_BODY(Ruza_CheckBunnyStatus) {
  RVZ_BLOCK(0xFD22, RVZ_N(M, X, 0xA5, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<M>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xFD28, RVZ_N(M, X, 0xA0, 0xAD, 0xF0));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x02E0));
  RVZ_BRANCH(cpu->z, store);
  RVZ_BLOCK(0xFD2F, RVZ_N(M, X, 0xA0, 0xAF, 0xF0));
  revoze_ldy<X>(cpu, 0x17);
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF357));
  RVZ_BRANCH(cpu->z, store);
  RVZ_BLOCK(0xFD37, RVZ_N(M, X, 0xA0));
  revoze_ldy<X>(cpu, 0x1C);
store:
  RVZ_BLOCK(0xFD39, RVZ_N(M, X, 0x84));
  revoze_sty<X>(cpu, revoze_ea_dp(cpu, 0x5D));
done:
  RVZ_BLOCK(0xFD3B, RVZ_N(M, X, 0x6B));
  RVZ_RTL(0xFD3B);
}
RVZ_ROUTINE(Ruza_CheckBunnyStatus, 0x0FFD22, M1X1)

// $0F:FD3C Ancilla_TerminateWaterfallSplashes: in overworld area $0F every
// waterfall splash ($41) ends.
RVZ_BODY(Ancilla_TerminateWaterfallSplashes) {
  RVZ_BLOCK(0xFD3C, RVZ_N(M, X, 0xA5, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<M>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xFD42, RVZ_N(M, X, 0xA2));
  revoze_ldx<X>(cpu, 0x04);
slot:
  RVZ_BLOCK(0xFD44, RVZ_N(M, X, 0xBD, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<M>(cpu, 0x41);
  RVZ_BRANCH(!cpu->z, next);
  RVZ_BLOCK(0xFD4B, RVZ_N(M, X, 0x9E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
next:
  RVZ_BLOCK(0xFD4E, RVZ_N(M, X, 0xCA, 0x10));
  revoze_dex<X>(cpu);
  RVZ_BRANCH(!cpu->n, slot);
done:
  RVZ_BLOCK(0xFD51, RVZ_N(M, X, 0x6B));
  RVZ_RTL(0xFD51);
}
RVZ_ROUTINE(Ancilla_TerminateWaterfallSplashes, 0x0FFD3C, M1X1)

// $0F:FD52 Ancilla_TerminateIfOffscreen: the ancilla in slot Y ends (carry
// set) when its position lies 240 or more below, or 244 or more right of the
// screen origin, or above or left of it. The position is copied byte by byte
// into $0C-$0F at every width: a word-wide copy would reach $10, the main
// module number.
RVZ_BODY(Ancilla_TerminateIfOffscreen) {
  RVZ_BLOCK(0xFD52, RVZ_N(1, X, 0xB9, 0x85, 0xB9, 0x85, 0xB9, 0x85, 0xB9, 0x85) +
                        RVZ_N(0, X, 0xC2, 0xA5, 0x38, 0xE5, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C18, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_cmp<0>(cpu, 0x00F0);
  RVZ_BRANCH(cpu->c, off_screen);
  RVZ_BLOCK(0xFD72, RVZ_N(0, X, 0xA5, 0x38, 0xE5, 0xC9, 0xB0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_cmp<0>(cpu, 0x00F4);
  RVZ_BRANCH(cpu->c, off_screen);
  RVZ_BLOCK(0xFD7C, RVZ_N(0, X, 0xE2, 0x6B));
  revoze_sep(cpu, 0x20);
  RVZ_RTL(0xFD7E);
off_screen:
  RVZ_BLOCK(0xFD7F, RVZ_N(0, X, 0xE2) + RVZ_N(1, X, 0x7B, 0x99, 0x6B));
  revoze_sep(cpu, 0x20);
  revoze_tdc(cpu);  // D is 0 on every path: A = 0
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->Y));
  RVZ_RTL(0xFD85);
}
RVZ_ROUTINE(Ancilla_TerminateIfOffscreen, 0x0FFD52, M0X0, M0X1, M1X0, M1X1)

// $0F:FD86 Sprite_InitializeSecondaryItemMinigame: stores the minigame
// setting A in $03FC, resets the player's action state and ends the Dozov
// sparks ($30, $31) and the boomerang ($05, with $035F).
RVZ_BODY(Sprite_InitializeSecondaryItemMinigame) {
  RVZ_BLOCK(0xFD86, RVZ_N(M, X, 0xDA, 0x8D, 0x22));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x03FC));
  RVZ_JSL(0x07F1FA, 0xFD8A);  // Ruza_ResetProperties_C
  RVZ_BLOCK(0xFD8E, RVZ_N(M, X, 0xA2));
  revoze_ldx<X>(cpu, 0x04);
slot:
  RVZ_BLOCK(0xFD90, RVZ_N(M, X, 0xBD, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<M>(cpu, 0x30);
  RVZ_BRANCH(cpu->z, end_it);
  RVZ_BLOCK(0xFD97, RVZ_N(M, X, 0xC9, 0xF0));
  revoze_cmp<M>(cpu, 0x31);
  RVZ_BRANCH(cpu->z, end_it);
  RVZ_BLOCK(0xFD9B, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x05);
  RVZ_BRANCH(!cpu->z, next);
  RVZ_BLOCK(0xFD9F, RVZ_N(M, X, 0x9C));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x035F));
end_it:
  RVZ_BLOCK(0xFDA2, RVZ_N(M, X, 0x9E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
next:
  RVZ_BLOCK(0xFDA5, RVZ_N(M, X, 0xCA, 0x10));
  revoze_dex<X>(cpu);
  RVZ_BRANCH(!cpu->n, slot);
  RVZ_BLOCK(0xFDA8, RVZ_N(M, X, 0xFA, 0x6B));
  revoze_pull_index<X>(cpu, cpu->X);
  RVZ_RTL(0xFDA9);
}
RVZ_ROUTINE(Sprite_InitializeSecondaryItemMinigame, 0x0FFD86, M1X1)

// $0F:FDAA Main_ShowTextMessage: hands the frame to the interface module ($0E)
// in its text-box step, saving the running module; nothing while the
// interface module already runs.
RVZ_SHARED_BODY(Main_ShowTextMessage) {
  RVZ_BLOCK(0xFDAA, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x0E);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xFDB0, RVZ_N(1, 1, 0x9C, 0x9C, 0xA9, 0x85, 0xA5, 0x8D, 0xA9, 0x85));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0223));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x1CD8));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x010C));
  revoze_lda<1>(cpu, 0x0E);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
done:
  RVZ_BLOCK(0xFDC3, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xFDC3);
}
RVZ_SHARED_ROUTINE(Main_ShowTextMessage, 0x0FFDAA, M1X0, M1X1)

// $0F:FDC4: long entry of AncillaAdd_SwordChargeSparkle keeping X and the
// data bank.
RVZ_BODY(bank_0F_FDC4) {
  RVZ_BLOCK(0xFDC4, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0xDA, 0x22));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_push_index<X>(cpu, cpu->X);
  RVZ_JSL(0x099757, 0xFDC8);  // AncillaAdd_SwordChargeSparkle
  RVZ_BLOCK(0xFDCC, RVZ_N(M, X, 0xFA, 0xAB, 0x6B));
  revoze_pull_index<X>(cpu, cpu->X);
  revoze_plb(cpu);
  RVZ_RTL(0xFDCE);
}
RVZ_ROUTINE(bank_0F_FDC4, 0x0FFDC4, M1X1)

// $0F:FDCF Bomb_CheckUndersideSpriteStatus: the bomb's shadow (X = its slot):
// carry set for none; else its kind in $0A (0; 4-6 animated on tile $09, with
// waiting sounds $0B and $21 turned into $28; 3 on tile $40; 2 in the air),
// its screen position in $00/$02 and attribute bits in $04. Work RAM is read
// through the caller's data bank.
RVZ_BODY(Bomb_CheckUndersideSpriteStatus) {
  RVZ_BLOCK(0xFDCF, RVZ_N(M, X, 0xBD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  RVZ_BRANCH(cpu->z, shadow);
  RVZ_BLOCK(0xFDD4, RVZ_N(M, X, 0x4C));
  goto no_shadow;
shadow:
  RVZ_BLOCK(0xFDD7, RVZ_N(M, X, 0x64, 0xBD, 0xC9, 0xD0));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x03E4, cpu->X));
  revoze_cmp<M>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, not_tile_9);
  RVZ_BLOCK(0xFDE0, RVZ_N(M, X, 0xDE, 0x10));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x03E1, cpu->X));
  RVZ_BRANCH(!cpu->n, kind);
  RVZ_BLOCK(0xFDE5, RVZ_N(M, X, 0xA9, 0x9D, 0xFE, 0xBD, 0xC9, 0xD0));
  revoze_lda<M>(cpu, 0x03);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x03E1, cpu->X));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x03D2, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x03D2, cpu->X));
  revoze_cmp<M>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, kind);
  RVZ_BLOCK(0xFDF4, RVZ_N(M, X, 0x9E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x03D2, cpu->X));
kind:
  RVZ_BLOCK(0xFDF7, RVZ_N(M, X, 0xBD, 0x18, 0x69, 0x85, 0xAD, 0x29, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x03D2, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x04);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_and<M>(cpu, 0x3F);
  revoze_cmp<M>(cpu, 0x0B);
  RVZ_BRANCH(cpu->z, swap_sound);
  RVZ_BLOCK(0xFE08, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x21);
  RVZ_BRANCH(!cpu->z, altitude);
swap_sound:
  RVZ_BLOCK(0xFE0C, RVZ_N(M, X, 0xA9, 0x8D, 0x22));
  revoze_lda<M>(cpu, 0x00);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x012E));
  RVZ_JSL(0x0DBB5E, 0xFE11);  // Ancilla_CalculateSfxPan
  RVZ_BLOCK(0xFE15, RVZ_N(M, X, 0x09, 0x8D, 0x80));
  revoze_ora<M>(cpu, 0x28);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x012E));
  goto altitude;
not_tile_9:
  RVZ_BLOCK(0xFE1C, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, altitude);
  RVZ_BLOCK(0xFE20, RVZ_N(M, X, 0xA9, 0x85));
  revoze_lda<M>(cpu, 0x03);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0A));
altitude:
  RVZ_BLOCK(0xFE24, RVZ_N(M, X, 0xBD, 0xC9, 0x90));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x029E, cpu->X));
  revoze_cmp<M>(cpu, 0x02);
  RVZ_BRANCH(!cpu->c, carried);
  RVZ_BLOCK(0xFE2B, RVZ_N(M, X, 0xC9, 0xB0));
  revoze_cmp<M>(cpu, 0xFC);
  RVZ_BRANCH(cpu->c, carried);
  RVZ_BLOCK(0xFE2F, RVZ_N(M, X, 0xA9, 0x85));
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0A));
carried:
  RVZ_BLOCK(0xFE33, RVZ_N(M, X, 0x8A, 0x1A, 0xCD, 0xD0));
  revoze_set_a<M>(cpu, cpu->X);
  revoze_inc_a<M>(cpu);
  revoze_cmp<M>(cpu, revoze_ea_abs(cpu, 0x02EC));
  RVZ_BRANCH(!cpu->z, draw);
  RVZ_BLOCK(0xFE3A, RVZ_N(M, X, 0xAD, 0x10));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0308));
  RVZ_BRANCH(!cpu->n, draw);
no_shadow:
  RVZ_BLOCK(0xFE3F, RVZ_N(M, X, 0x38, 0x6B));
  revoze_set_c(cpu, true);
  RVZ_RTL(0xFE40);
draw:
  RVZ_BLOCK(0xFE41, RVZ_N(M, X, 0xC0, 0xF0));
  revoze_cpy<X>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, position);
  RVZ_BLOCK(0xFE45, RVZ_N(M, X, 0xA0));
  revoze_ldy<X>(cpu, 0x00);
position:
  RVZ_BLOCK(0xFE47, RVZ_N(M, X, 0xC2) +
                        RVZ_N(0, X, 0xBD, 0x29, 0x49, 0x38, 0xE9, 0x18, 0x65, 0x18, 0x69, 0x85,
                              0xA5, 0x18, 0x69, 0x85, 0xE2) +
                        RVZ_N(1, X, 0xA5, 0x85, 0x18, 0x6B));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x029E, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_eor<0>(cpu, 0x0080);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0080);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0xFFF8);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x65));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_c(cpu, false);
  RVZ_RTL(0xFE70);
}
RVZ_ROUTINE(Bomb_CheckUndersideSpriteStatus, 0x0FFDCF, M1X1)
