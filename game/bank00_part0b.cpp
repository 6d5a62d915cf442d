// Translated game routines with entries in $00:D800-$00:DFFF: the 3bpp-to-4bpp
// expansions into scratch_buffer_7F0000.
#include "game/gfx_expand.h"

namespace {
constexpr uint32_t kScratchBuffer = 0x7F0000;
}  // namespace

// $00:DF4F Do3To4High16Bit: Y tiles, high-half rule, into $7F:0000 + X.
RVZ_BODY(Do3To4High16Bit) {
  RVZ_BLOCK(0xDF4F, RVZ_N(0, 0, 0x84));
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x0C));
tile:
  RVZ_BLOCK(0xDF51, kGfxExpandTileStartCycles);
  gfx_expand_tile_start(cpu, 0x0003);
rows:
  RVZ_BLOCK(0xDF5C, 2 * kGfxExpandHighRowCycles + RVZ_N(0, 0, 0x88, 0x10));
  gfx_expand_high_row(cpu, kScratchBuffer, 0x0A);
  gfx_expand_high_row(cpu, kScratchBuffer, 0x0A);
  revoze_dey<0>(cpu);
  RVZ_BRANCH(!cpu->n, rows);
  RVZ_BLOCK(0xDFAB, kGfxExpandNextTileCycles + RVZ_N(0, 0, 0xA5, 0xC6, 0xD0));
  gfx_expand_next_tile(cpu);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_BRANCH(!cpu->z, tile);
  RVZ_BLOCK(0xDFB7, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xDFB7);
}
RVZ_ROUTINE(Do3To4High16Bit, 0x00DF4F, M0X0)

// $00:DFB8 Do3To4Low16Bit: Y tiles, low-half rule, into $7F:0000 + X.
RVZ_BODY(Do3To4Low16Bit) {
  RVZ_BLOCK(0xDFB8, RVZ_N(0, 0, 0x84));
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x0C));
tile:
  RVZ_BLOCK(0xDFBA, kGfxExpandTileStartCycles);
  gfx_expand_tile_start(cpu, 0x0001);
rows:
  RVZ_BLOCK(0xDFC5, 4 * kGfxExpandLowRowCycles + RVZ_N(0, 0, 0x88, 0x10));
  for (int i = 0; i < 4; i++) gfx_expand_low_row(cpu, kScratchBuffer);
  revoze_dey<0>(cpu);
  RVZ_BRANCH(!cpu->n, rows);
  RVZ_BLOCK(0xE024, kGfxExpandNextTileCycles + RVZ_N(0, 0, 0xA5, 0xC6, 0xD0));
  gfx_expand_next_tile(cpu);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_BRANCH(!cpu->z, tile);
  RVZ_BLOCK(0xE030, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xE030);
}
RVZ_ROUTINE(Do3To4Low16Bit, 0x00DFB8, M0X0)

// $00:D80E: sprite sheets $67 and $68 to $7F:4000 and $7F:4800. The first load
// of Y happens at the entry's index width (a word from $0E-$0F when 16-bit) and
// in the entry block; the decompressor returns with 8-bit index registers, so
// the second pass loads one byte.
RVZ_BODY(Attract_DecompressStoryGFX) {
  RVZ_BLOCK(0xD80E, RVZ_N(1, X, 0x8B, 0x4B, 0xAB, 0x64, 0xA9, 0x85, 0xA9, 0x85, 0x85, 0xA9, 0x85) +
                        (X ? 0 : RVZ_N(1, 0, 0xA4, 0x20)));
  gfx_data_bank_program(cpu);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, 0x40);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, 0x7F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_lda<1>(cpu, 0x67);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  if (!X) {
    revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0E));
    RVZ_JSR(0xE772, 0xD823);
    goto advance;
  }
sheet:
  RVZ_BLOCK(0xD821, RVZ_N(1, 1, 0xA4, 0x20));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_JSR(0xE772, 0xD823);
advance:
  RVZ_BLOCK(0xD826, RVZ_N(1, 1, 0xA5, 0x18, 0x69, 0x85, 0xE6, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_cmp<1>(cpu, 0x69);
  RVZ_BRANCH(!cpu->z, sheet);
  RVZ_BLOCK(0xD835, RVZ_N(1, 1, 0xAB, 0x6B));
  gfx_data_bank_restore(cpu);
  RVZ_RTL(0xD836);
}
RVZ_ROUTINE(Attract_DecompressStoryGFX, 0x00D80E, M1X0, M1X1)

// $00:DEFF: queues slice $0412 of bank $7F for the NMI (VRAM page to $19, source
// page to $0119) until all sixteen have been queued. With a 16-bit accumulator
// every move is a word.
RVZ_BODY(Graphics_IncrementalVRAMUpload) {
  RVZ_BLOCK(0xDEFF, RVZ_N(M, 1, 0xAE, 0xE0, 0xF0));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0412));
  revoze_cpx<1>(cpu, 0x10);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xDF06, RVZ_N(M, 1, 0xBF, 0x85, 0x9C, 0xBF, 0x8D, 0xEE));
  revoze_lda<M>(cpu, revoze_ea_long(0x00DEDF, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x19));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0118));
  revoze_lda<M>(cpu, revoze_ea_long(0x00DEEF, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0119));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0412));
done:
  RVZ_BLOCK(0xDF19, RVZ_N(M, 1, 0x6B));
  RVZ_RTL(0xDF19);
}
RVZ_ROUTINE(Graphics_IncrementalVRAMUpload, 0x00DEFF, M0X1, M1X1)

// $00:DF1A: the four background sheets of $7E:6000 to 4bpp in $7F:0000-$7F:1FFF:
// the first always high-half, the last always low-half, the middle two
// high-half only for background sets $20 and above.
RVZ_BODY(PrepTransAuxGfx) {
  RVZ_BLOCK(0xDF1A, RVZ_N(1, X, 0xA9, 0x85, 0x85, 0xC2) + RVZ_N(0, 0, 0xA0, 0xA9, 0xA2, 0x20));
  revoze_lda<1>(cpu, 0x7E);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_rep(cpu, 0x30);
  revoze_ldy<0>(cpu, 0x0040);
  revoze_lda<0>(cpu, 0x6000);
  revoze_ldx<0>(cpu, 0x0000);
  RVZ_JSR(0xDF4F, 0xDF2B);
  RVZ_BLOCK(0xDF2E, RVZ_N(0, 0, 0xA0, 0xAD, 0x29, 0xC9, 0x90));
  revoze_ldy<0>(cpu, 0x00C0);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0AA2));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0020);
  RVZ_BRANCH(!cpu->c, last);
  RVZ_BLOCK(0xDF3C, RVZ_N(0, 0, 0xA0, 0xA5, 0x20));
  revoze_ldy<0>(cpu, 0x0080);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  RVZ_JSR(0xDF4F, 0xDF41);
  RVZ_BLOCK(0xDF44, RVZ_N(0, 0, 0xA0));
  revoze_ldy<0>(cpu, 0x0040);
last:
  RVZ_BLOCK(0xDF47, RVZ_N(0, 0, 0xA5, 0x20));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  RVZ_JSR(0xDFB8, 0xDF49);
  RVZ_BLOCK(0xDF4C, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x6B));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xDF4E);
}
RVZ_ROUTINE(PrepTransAuxGfx, 0x00DF1A, M1X0, M1X1)

// ---------------------------------------------------------------------------
// Mirror-warp tile sets.

// $00:D864: one step of the warp: $17 and $0710 from the step table, the step
// routine's address to $0E-$0F, X = 8 in the dark world, $0200 moved on; the
// jump through $0E-$0F at $D88F and the step routine run in the interpreter
// (which enters a step routine's native code through its dispatch row).
RVZ_BODY(AnimateMirrorWarp) {
  RVZ_BLOCK(0xD864, RVZ_N(1, 1, 0x64, 0xA9, 0x85, 0xAE, 0xBF, 0x85, 0x8D, 0xBF, 0x85, 0xBF, 0x85,
                          0xA2, 0xA5, 0x29, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, 0x40);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_lda<1>(cpu, revoze_ea_long(0x00D855, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x17));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  revoze_lda<1>(cpu, revoze_ea_long(0x00D837, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<1>(cpu, revoze_ea_long(0x00D846, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_ldx<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(cpu->z, light_world);
  RVZ_BLOCK(0xD88A, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x08);
light_world:
  RVZ_BLOCK(0xD88C, RVZ_N(1, 1, 0xEE));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  RevozeStackPop();
  return interp_tier_dispatch_balanced(cpu, 0x00D88F, 0x00D88F, f.S0, f.fs, 1);
}
RVZ_ROUTINE(AnimateMirrorWarp, 0x00D864, M1X1)

// $00:D8FE: the new area's sheet numbers remembered (a background entry of 0
// falls back to the main set's sheet; a sprite entry of 0 keeps its number),
// the world's two background sheets decompressed to $7F:4000/$7F:4600 and
// converted to 4bpp in $7F:0000-$7F:0FFF. X holds the world offset (0 or 8)
// and is saved at the index width of entry.
RVZ_BODY(AnimateMirrorWarp_DecompressNewTileSets) {
  RVZ_BLOCK(0xD8FE, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0xDA, 0xC2) + RVZ_N(0, 0, 0xAD, 0x29, 0x0A, 0x0A,
                                                                      0x0A, 0xAA, 0xAD, 0x29, 0x0A,
                                                                      0x0A, 0xA8, 0xE2));
  gfx_data_bank_program(cpu);
  if (X)
    revoze_push_index<1>(cpu, cpu->X);
  else
    revoze_push_index<0>(cpu, cpu->X);
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0AA1));
  revoze_and<0>(cpu, 0x00FF);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0AA2));
  revoze_and<0>(cpu, 0x00FF);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_sep(cpu, 0x20);
  for (int slot = 0; slot < 4; slot++) {
    const uint16_t b = uint16_t(0xD919 + 12 * slot);
    RVZ_BLOCK(b, RVZ_N(1, 0, 0xB9, 0xD0));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, uint16_t(0xDD97 + slot), cpu->Y));
    if (!cpu->z) {
      revoze_branch_taken(cpu);
    } else {
      RVZ_BLOCK(uint16_t(b + 5), RVZ_N(1, 0, 0xBD));
      revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, uint16_t(0xE076 + slot), cpu->X));
    }
    RVZ_BLOCK(
        uint16_t(b + 8),
        RVZ_N(1, 0, 0x8F) +
            (slot == 3 ? RVZ_N(1, 0, 0xC2) + RVZ_N(0, 0, 0xAD, 0x29, 0x0A, 0x0A, 0xA8, 0xE2) : 0));
    revoze_sta<1>(cpu, revoze_ea_long(uint32_t(0x7EC2F8 + slot)));
  }
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0AA3));
  revoze_and<0>(cpu, 0x00FF);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_sep(cpu, 0x20);
  for (int slot = 0; slot < 4; slot++) {
    const uint16_t b = uint16_t(0xD956 + 9 * slot);
    RVZ_BLOCK(b, RVZ_N(1, 0, 0xB9, 0xF0));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, uint16_t(0xDB57 + slot), cpu->Y));
    if (cpu->z) {
      revoze_branch_taken(cpu);
      continue;
    }
    RVZ_BLOCK(uint16_t(b + 5), RVZ_N(1, 0, 0x8F));
    revoze_sta<1>(cpu, revoze_ea_long(uint32_t(0x7EC2FC + slot)));
  }
  RVZ_BLOCK(0xD97A, RVZ_N(1, 0, 0xE2) + RVZ_N(1, 1, 0xFA, 0xBF, 0x85, 0xBF, 0xA8, 0xA9, 0x20));
  revoze_sep(cpu, 0x10);
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_long(0x00D8EF, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<1>(cpu, revoze_ea_long(0x00D8EE, cpu->X));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, 0x7F);
  RVZ_JSR(0xE78B, 0xD98A);
  RVZ_BLOCK(0xD98D, kGfxNextSheetSlotCycles + RVZ_N(1, 1, 0xA4, 0x20));
  gfx_next_sheet_slot(cpu);
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_JSR(0xE78F, 0xD996);
  RVZ_BLOCK(0xD999,
            RVZ_N(1, 1, 0xAB, 0xA9, 0x85, 0x85, 0xC2) + RVZ_N(0, 0, 0xA0, 0xA9, 0xA2, 0x20));
  gfx_data_bank_restore(cpu);
  revoze_lda<1>(cpu, 0x7F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_rep(cpu, 0x30);
  revoze_ldy<0>(cpu, 0x0040);
  revoze_lda<0>(cpu, 0x4000);
  revoze_ldx<0>(cpu, 0x0000);
  RVZ_JSR(0xDF4F, 0xD9AB);
  RVZ_BLOCK(0xD9AE, RVZ_N(0, 0, 0xA0, 0xA5, 0x20));
  revoze_ldy<0>(cpu, 0x0040);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  RVZ_JSR(0xDFB8, 0xD9B3);
  RVZ_BLOCK(0xD9B6, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x6B));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xD9B8);
}
RVZ_ROUTINE(AnimateMirrorWarp_DecompressNewTileSets, 0x00D8FE, M0X0, M0X1, M1X0, M1X1)
