// Translated game routines with entries in $02:A800-$02:AFFF: the overworld's
// area-edge transition start and the new area's graphics bytes and screen size,
// the special overworld's frame step, the auxiliary-graphics steps, the steps
// of the scrolling transition between two areas, the walks out of exits, the
// big doors, the 32x32 map-block updates, the steps into and out of the special
// areas and the overlay reload entries.
//
// Tables of bank $02 are read with long addressing, so these routines work with
// any data bank whose low addresses reach work RAM.
#include "runtime/revoze_toolkit.h"

int Overworld_DoMapUpdate32x32_conditional_M1X0(CpuState *cpu);
int Overworld_DoMapUpdate32x32_conditional_M1X1(CpuState *cpu);
int Overworld_DoMapUpdate32x32_M1X0(CpuState *cpu);
int Overworld_DoMapUpdate32x32_M1X1(CpuState *cpu);
int PreOverworld_LoadOverlays_M1X1(CpuState *cpu);

// ---------------------------------------------------------------------------
// $02:A9C4: decides whether the player leaves the area across an edge this
// frame and, when so, switches to the neighbouring area and starts submodule $01
// (scroll) or $0D (mosaic). Built at M0X1 and M1X1: the entry width only changes
// the first test of $0416 (a byte, or the word $0416-$0417).
RVZ_BODY(OverworldHandleTransitions) {
  RVZ_BLOCK(0xA9C4, RVZ_N(M, X, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0416));
  RVZ_BRANCH(cpu->z, edges);
  RVZ_BLOCK(0xA9C9, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF273, 0xA9C9);

edges:
  // Vertical edges: only when the player moved on that axis this frame.
  RVZ_BLOCK(0xA9CC, RVZ_N(0, 1, 0xC2, 0xA5, 0x29, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, horizontal);
  RVZ_BLOCK(0xA9D5, RVZ_N(0, 1, 0xA5, 0x29, 0x85, 0xAE, 0xA5, 0x38, 0xFF, 0xA0, 0xA2, 0xC9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<0>(cpu, 0x000C);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0700));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_long(0x02A8C4, cpu->X));
  revoze_ldy<1>(cpu, 0x06);  // up
  revoze_ldx<1>(cpu, 0x08);
  revoze_cmp<0>(cpu, 0x0004);
  RVZ_BRANCH(!cpu->c, check);
  RVZ_BLOCK(0xA9EF, RVZ_N(0, 1, 0xA0, 0xA2, 0xCD, 0xB0));
  revoze_ldy<1>(cpu, 0x04);  // down
  revoze_ldx<1>(cpu, 0x04);
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x0716));
  RVZ_BRANCH(cpu->c, check);

horizontal:
  RVZ_BLOCK(0xA9F8, RVZ_N(0, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x31));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, no_transition);
  RVZ_BLOCK(0xA9FF, RVZ_N(0, 1, 0xAD, 0x18, 0x69, 0x85, 0xA5, 0x29, 0x85, 0xAE, 0xA5, 0x38, 0xFF,
                          0xA0, 0xA2, 0xC9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0716));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<0>(cpu, 0x0003);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0700));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_long(0x02A944, cpu->X));
  revoze_ldy<1>(cpu, 0x02);  // left
  revoze_ldx<1>(cpu, 0x02);
  revoze_cmp<0>(cpu, 0x0006);
  RVZ_BRANCH(!cpu->c, check);
  RVZ_BLOCK(0xAA22, RVZ_N(0, 1, 0xA0, 0xA2, 0xC5, 0xB0));
  revoze_ldy<1>(cpu, 0x00);  // right
  revoze_ldx<1>(cpu, 0x01);
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x02));
  RVZ_BRANCH(cpu->c, check);

no_transition:
  // Reached with a 16-bit accumulator, or an 8-bit one after a refusal.
  RVZ_BLOCK(0xAA2A, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0EDE49, 0xAA2A);
  RVZ_BLOCK(0xAA2E, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xAA2E);

check:
  // The player's direction bits on the tested axis must be exactly the edge's.
  RVZ_BLOCK(0xAA2F, RVZ_N(0, 1, 0xE4, 0xD0));
  revoze_cpx<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(!cpu->z, no_transition);
  RVZ_BLOCK(0xAA33, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0x22));
  revoze_sep(cpu, 0x20);
  RVZ_JSL(0x07F439, 0xAA35);
  RVZ_BLOCK(0xAA39, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, no_transition);
  RVZ_BLOCK(0xAA3B, RVZ_N(1, 1, 0x84, 0x64, 0x20));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x03));
  RVZ_JSR(0x8B0C, 0xAA3F);

  // The new grid cell and map offset from the direction's word index.
  RVZ_BLOCK(0xAA42,
            RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0xA6, 0xA5, 0x3F, 0x85, 0xAD, 0x18, 0x7F, 0x48, 0x85,
                                      0x8A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x05, 0xAA, 0xA5,
                                      0x18, 0x7F, 0x85, 0x68, 0x4A, 0xAA, 0xE2));
  revoze_rep(cpu, 0x31);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_and<0>(cpu, revoze_ea_long(0x02A62C, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0700));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x02A834, cpu->X));
  revoze_pha<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_a<0>(cpu, cpu->X);
  for (int i = 0; i < 6; i++) revoze_asl_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x02A634, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_pla<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_sep(cpu, 0x30);

  // The new area number; leaving area $2A queues sound $80.
  RVZ_BLOCK(0xAA71, RVZ_N(1, 1, 0xA5, 0x48, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_pha<1>(cpu);
  revoze_cmp<1>(cpu, 0x2A);
  RVZ_BRANCH(!cpu->z, new_area);
  RVZ_BLOCK(0xAA78, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012D));
new_area:
  RVZ_BLOCK(0xAA7D, RVZ_N(1, 1, 0xBF, 0x0F, 0x85, 0x8D, 0xAA, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x02A5EC, cpu->X));
  revoze_ora<1>(cpu, revoze_ea_long(0x7EF3CA));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x040A));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CA));
  RVZ_BRANCH(cpu->z, sounds);
  RVZ_BLOCK(0xAA91, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF357));
  RVZ_BRANCH(cpu->z, load);
sounds:
  RVZ_BLOCK(0xAA97, RVZ_N(1, 1, 0xBF, 0x4A, 0x4A, 0x4A, 0x4A, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F5B00, cpu->X));
  for (int i = 0; i < 4; i++) revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(!cpu->z, music);
  RVZ_BLOCK(0xAAA1, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012D));
music:
  RVZ_BLOCK(0xAAA6, RVZ_N(1, 1, 0xBF, 0x29, 0xCD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F5B00, cpu->X));
  revoze_and<1>(cpu, 0x0F);
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x0130));
  RVZ_BRANCH(cpu->z, load);
  RVZ_BLOCK(0xAAB1, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0xF1);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));
load:
  RVZ_BLOCK(0xAAB6, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAB08, 0xAAB6);

  // Submodule $01 and the direction as a bit and as a number.
  RVZ_BLOCK(0xAAB9, RVZ_N(1, 1, 0xA9, 0x85, 0xA5, 0x8D, 0x8D, 0xA2));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0410));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  revoze_ldx<1>(cpu, 0x04);
direction_number:
  RVZ_BLOCK(0xAAC7, RVZ_N(1, 1, 0xCA, 0x4A, 0x90));
  revoze_dex<1>(cpu);
  revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(!cpu->c, direction_number);
  RVZ_BLOCK(0xAACB, RVZ_N(1, 1, 0x8E, 0x8E, 0x9C, 0x9C, 0x9C, 0x68, 0x29, 0xF0));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0418));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x069C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0696));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0698));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0126));
  revoze_pla<1>(cpu);
  revoze_and<1>(cpu, 0x3F);
  RVZ_BRANCH(cpu->z, mosaic);
  RVZ_BLOCK(0xAADF, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<1>(cpu, 0xBF);
  RVZ_BRANCH(cpu->z, mosaic);

  // Scrolling transition: the new area's palettes.
  RVZ_BLOCK(0xAAE5, RVZ_N(1, 1, 0xA6, 0xBF, 0x85, 0xBF, 0x22));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EFD40, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_long(0x00FD1C, cpu->X));
  RVZ_JSL(0x0ED5A8, 0xAAF1);
  RVZ_BLOCK(0xAAF5, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC769, 0xAAF5);
  RVZ_BLOCK(0xAAF8, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xAAF8);

mosaic:
  RVZ_BLOCK(0xAAF9, RVZ_N(1, 1, 0x64, 0xA9, 0x85, 0x64, 0xA9, 0x8F, 0x60));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, 0x0D);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x95));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC011));
  RVZ_RTS(0xAB07);
}
RVZ_ROUTINE(OverworldHandleTransitions, 0x02A9C4, M0X1, M1X1)

// $02:AB08: the graphics-set bytes, size bytes, origin words and offset masks of
// the area in $8A.
RVZ_BODY(Overworld_LoadGFXAndScreenSize) {
  RVZ_BLOCK(0xAB08, RVZ_N(1, 1, 0xA6, 0x9C, 0xBF, 0x8D, 0xBF, 0x8D, 0x8A, 0x29, 0xAA, 0xAD, 0x8D,
                          0xBF, 0x8D, 0xBF, 0x8D, 0xA2, 0xA0, 0xA5, 0x29, 0xF0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0412));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EFCC0, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AA3));
  revoze_lda<1>(cpu, revoze_ea_long(0x00FC9C, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AA2));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_and<1>(cpu, 0x3F);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0712));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0714));
  revoze_lda<1>(cpu, revoze_ea_long(0x02A844, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0712));
  revoze_lda<1>(cpu, revoze_ea_long(0x02A884, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0717));
  revoze_ldx<1>(cpu, 0x00);
  revoze_ldy<1>(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(cpu->z, first_world);
  RVZ_BLOCK(0xAB3D, RVZ_N(1, 1, 0xA2, 0xC8));
  revoze_ldx<1>(cpu, 0x08);
  revoze_iny<1>(cpu);
first_world:
  RVZ_BLOCK(0xAB40, RVZ_N(1, 1, 0x8C, 0xBF, 0x8D, 0xC2) + RVZ_N(0, 0, 0xA5, 0x29, 0x0A, 0xAA, 0xBF,
                                                                0x8D, 0xBF, 0x4A, 0x4A, 0x4A, 0x8D,
                                                                0xA9, 0xAE, 0xD0));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x0AA1));
  revoze_lda<1>(cpu, revoze_ea_long(0x00D8F4, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AA4));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<0>(cpu, 0x00BF);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x02A8C4, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0708));
  revoze_lda<0>(cpu, revoze_ea_long(0x02A944, cpu->X));
  for (int i = 0; i < 3; i++) revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x070C));
  revoze_lda<0>(cpu, 0x03F0);
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0712));
  RVZ_BRANCH(!cpu->z, extent);
  RVZ_BLOCK(0xAB6C, RVZ_N(0, 0, 0xA9));
  revoze_lda<0>(cpu, 0x01F0);
extent:
  RVZ_BLOCK(0xAB6F, RVZ_N(0, 0, 0x8D, 0x4A, 0x4A, 0x4A, 0x8D, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x070A));
  for (int i = 0; i < 3; i++) revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x070E));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xAB7A);
}
RVZ_ROUTINE(Overworld_LoadGFXAndScreenSize, 0x02AB08, M1X1)

// $02:AB7B: the special overworld's frame step: the pending map stripe, then the
// check for its exits. Bodies for M1X1, M1X0 and M0X0 (the M0X1 entry runs the
// M0X0 one): with a 16-bit accumulator the test reads the word $0416-$0417.
RVZ_BODY(ScrollAndCheckForSOWExit) {
  RVZ_BLOCK(0xAB7B, RVZ_N(M, X, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0416));
  RVZ_BRANCH(cpu->z, exit_check);
  RVZ_BLOCK(0xAB80, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF273, 0xAB80);
exit_check:
  RVZ_BLOCK(0xAB83, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x0EDEE3, 0xAB83);
  RVZ_BLOCK(0xAB87, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xAB87);
}
RVZ_VARIANT(ScrollAndCheckForSOWExit, 0xAB7B, M0X0)
RVZ_VARIANT_BODY(ScrollAndCheckForSOWExit, 0xAB7B, M0X1, (ScrollAndCheckForSOWExit_body<0, 0>))
RVZ_VARIANT(ScrollAndCheckForSOWExit, 0xAB7B, M1X0)
RVZ_VARIANT(ScrollAndCheckForSOWExit, 0xAB7B, M1X1)
RVZ_DISPATCHER(ScrollAndCheckForSOWExit, 0x02AB7B, M0X0, M0X1, M1X0, M1X1)

namespace {

// $02:ABBE, the second instruction of Overworld_FinishTransGfx: A (9 or $0A)
// selects the NMI's character upload and raises skip_upload_flag with the same
// value; the submodule moves on.
int select_character_upload(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xABBE, RVZ_N(1, 1, 0x85, 0x8D, 0xE6, 0x60));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x17));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_RTS(0xABC5);
}

}  // namespace

// $02:AB88: clears four save flags, loads the auxiliary tile sheets of the
// graphics set into work RAM and converts them to 4 bits per pixel, then asks
// for background character blocks 3 and 4.
RVZ_SHARED_BODY(Module09_LoadAuxGFX) {
  RVZ_BLOCK(0xAB88, RVZ_N(1, 1, 0xAF, 0x29, 0x8F, 0xAF, 0x29, 0x8F, 0xAF, 0x29, 0x8F, 0xAF, 0x29,
                          0x8F, 0x22));
  static constexpr struct {
    uint32_t at;
    uint8_t keep;
  } kFlags[4] = {{0x7EF2BB, 0xDF}, {0x7EF2FB, 0xDF}, {0x7EF216, 0x7F}, {0x7EF051, 0xFE}};
  for (const auto &flag : kFlags) {
    revoze_lda<1>(cpu, revoze_ea_long(flag.at));
    revoze_and<1>(cpu, flag.keep);
    revoze_sta<1>(cpu, revoze_ea_long(flag.at));
  }
  RVZ_JSL(0x00D66E, 0xABB0);
  RVZ_BLOCK(0xABB4, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00DF1A, 0xABB4);
  RVZ_BLOCK(0xABB8, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x09);
  return select_character_upload(cpu, f);
}
RVZ_SHARED_ROUTINE(Module09_LoadAuxGFX, 0x02AB88, M1X0, M1X1)

// $02:ABBC: asks for background character blocks 5 and 6.
RVZ_SHARED_BODY(Overworld_FinishTransGfx) {
  RVZ_BLOCK(0xABBC, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x0A);
  return select_character_upload(cpu, f);
}
RVZ_SHARED_ROUTINE(Overworld_FinishTransGfx, 0x02ABBC, M1X0, M1X1)

namespace {

// $02:AC30, shared by the start and run steps of the scroll transition: the map
// stripe of the direction in X (8-bit), then RTS to the step's caller.
int scroll_transition_stripe(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xAC30, RVZ_N(1, 1, 0x8E, 0x20));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  RVZ_JSR(0xF20E, 0xAC33);
  RVZ_BLOCK(0xAC36, RVZ_N(1, 1, 0x9C, 0x60));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  RVZ_RTS(0xAC39);
}

}  // namespace

// $02:ABDA: one frame of the scroll: the walking animation, a slice of the
// graphics upload, a camera step, and a map stripe when the camera step returns
// A with its low four bits clear.
RVZ_BODY(Overworld_RunScrollTransition) {
  RVZ_BLOCK(0xABDA, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x07E6A6, 0xABDA);
  RVZ_BLOCK(0xABDE, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x00DEFF, 0xABDE);
  RVZ_BLOCK(0xABE2, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xC001, 0xABE2);
  RVZ_BLOCK(0xABE5, RVZ_N(1, 1, 0x29, 0xD0));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xABE9, RVZ_N(1, 1, 0x4C));
  return scroll_transition_stripe(cpu, f);
done:
  RVZ_BLOCK(0xABEC, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xABEC);
}
RVZ_ROUTINE(Overworld_RunScrollTransition, 0x02ABDA, M1X1)

// $02:ABED: the new area's sprites, a fresh map16 change log and (from story
// stage 2 on) its fixed colour and scroll values; then the scroll starts (a jump
// to $02:AC27, whose RTS returns to this routine's caller). A southward move
// shifts the camera and the player down by 2 first.
RVZ_SHARED_BODY(Module09_LoadNewSprites) {
  RVZ_BLOCK(0xABED, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0418));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, sprites);
  RVZ_BLOCK(0xABF4,
            RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA5, 0x18, 0x69, 0x85, 0xA5, 0x18, 0x69, 0x85, 0xE2));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
sprites:
  RVZ_BLOCK(0xAC08, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x09C49D, 0xAC08);
  RVZ_BLOCK(0xAC0C, RVZ_N(1, 1, 0x9C, 0x9C, 0xAF, 0xC9, 0x90));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x04AC));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x04AD));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C5));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->c, start);
  RVZ_BLOCK(0xAC1A, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_cmp<1>(cpu, 0x12);
  RVZ_BRANCH(cpu->z, start);
  RVZ_BLOCK(0xAC20, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0BFE70, 0xAC20);
start:
  RVZ_BLOCK(0xAC24, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0xAC27, 0xAC24);
}
RVZ_SHARED_ROUTINE(Module09_LoadNewSprites, 0x02ABED, M1X0, M1X1)

// $02:AC27: advances the submodule (a word increment with a 16-bit
// accumulator); a transition to the south or north builds its first map stripe
// at once.
RVZ_BODY(Overworld_StartScrollTransition) {
  RVZ_BLOCK(0xAC27, RVZ_N(M, X, 0xE6, 0xAE, 0xE0, 0x90));
  revoze_inc<M>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0410));
  revoze_cpx<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->c, done);
  return scroll_transition_stripe(cpu, f);
done:
  RVZ_BLOCK(0xAC39, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xAC39);
}
RVZ_ROUTINE(Overworld_StartScrollTransition, 0x02AC27, M0X1, M1X1)

// $02:AC3A: the frames after the camera has arrived, counted in $B0: eight for
// transitions east and south, nine for west and north. Areas flagged at
// $02:F88D build a stripe every frame and get their map position words back
// at the end; the last frame advances the submodule and drops the followers
// $09 and $0A.
RVZ_BODY(Overworld_EaseOffScrollTransition) {
  RVZ_BLOCK(0xAC3A, RVZ_N(1, 1, 0xA6, 0xBF, 0xF0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x02F88D, cpu->X));
  RVZ_BRANCH(cpu->z, count);
  RVZ_BLOCK(0xAC42, RVZ_N(1, 1, 0xAD, 0x8D, 0x20));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0410));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  RVZ_JSR(0xF20E, 0xAC48);
  RVZ_BLOCK(0xAC4B, RVZ_N(1, 1, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0416));
count:
  RVZ_BLOCK(0xAC4E, RVZ_N(1, 1, 0xE6, 0xA5, 0xC9, 0x90));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_cmp<1>(cpu, 0x08);
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xAC56, RVZ_N(1, 1, 0xAE, 0xE0, 0xF0));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0410));
  revoze_cpx<1>(cpu, 0x08);
  RVZ_BRANCH(cpu->z, ninth);
  RVZ_BLOCK(0xAC5D, RVZ_N(1, 1, 0xE0, 0xD0));
  revoze_cpx<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, end);
ninth:
  RVZ_BLOCK(0xAC61, RVZ_N(1, 1, 0xC9, 0x90));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->c, done);
end:
  RVZ_BLOCK(0xAC65, RVZ_N(1, 1, 0x64, 0x9C, 0xA6, 0xBF, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0410));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x02F88D, cpu->X));
  RVZ_BRANCH(cpu->z, advance);
  RVZ_BLOCK(0xAC72, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xAF, 0x85, 0xAF, 0x85, 0xAF, 0x85, 0xE2));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC172));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC174));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x86));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC176));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_sep(cpu, 0x20);
advance:
  RVZ_BLOCK(0xAC88, RVZ_N(1, 1, 0xE6, 0x22));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_JSL(0x09ACF3, 0xAC8A);
done:
  RVZ_BLOCK(0xAC8E, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xAC8E);
}
RVZ_ROUTINE(Overworld_EaseOffScrollTransition, 0x02AC3A, M1X1)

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

// Rows without native code: they run in the interpreter.
RVZ_ALIAS(Module09_LoadNewMapAndGFX, 0x02ABC6)
RVZ_ALIAS(Overworld_StartMosaicTransition, 0x02AE5E)
RVZ_ALIAS(Overworld_LoadOverlays2, 0x02AF1E)
