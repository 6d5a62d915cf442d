// Translated game routines with entries in $00:D800-$00:DFFF: the 3bpp-to-4bpp
// expansions into scratch_buffer_7F0000.
#include "game/gfx_expand.h"

namespace {
constexpr uint32_t kScratchBuffer = 0x7F0000;
}  // namespace

// $00:DF4F Do3To4High16Bit: Y tiles, high-half rule, into $7F:0000 + X.
RVZ_BODY(Do3To4High16Bit) {
  RVZ_BLOCK(0xDF4F, RVZ_N(0, 0, 0x84));
  revoze_write16(cpu, revoze_ea_dp(cpu, 0x0C), cpu->Y);
tile:
  RVZ_BLOCK(0xDF51, kGfxExpandTileStartCycles);
  gfx_expand_tile_start(cpu, 0x0003);
rows:
  RVZ_BLOCK(0xDF5C, 2 * kGfxExpandHighRowCycles + RVZ_N(0, 0, 0x88, 0x10));
  gfx_expand_high_row(cpu, kScratchBuffer, 0x0A);
  gfx_expand_high_row(cpu, kScratchBuffer, 0x0A);
  revoze_set_index<0>(cpu, cpu->Y, uint16_t(cpu->Y - 1));
  RVZ_BRANCH(!cpu->n, rows);
  RVZ_BLOCK(0xDFAB, kGfxExpandNextTileCycles + RVZ_N(0, 0, 0xA5, 0xC6, 0xD0));
  gfx_expand_next_tile(cpu);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_inc_mem<0>(cpu, revoze_ea_dp(cpu, 0x0C), -1);
  RVZ_BRANCH(!cpu->z, tile);
  RVZ_BLOCK(0xDFB7, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xDFB7);
}
RVZ_ROUTINE(Do3To4High16Bit, 0x00DF4F, M0X0)

// $00:DFB8 Do3To4Low16Bit: Y tiles, low-half rule, into $7F:0000 + X.
RVZ_BODY(Do3To4Low16Bit) {
  RVZ_BLOCK(0xDFB8, RVZ_N(0, 0, 0x84));
  revoze_write16(cpu, revoze_ea_dp(cpu, 0x0C), cpu->Y);
tile:
  RVZ_BLOCK(0xDFBA, kGfxExpandTileStartCycles);
  gfx_expand_tile_start(cpu, 0x0001);
rows:
  RVZ_BLOCK(0xDFC5, 4 * kGfxExpandLowRowCycles + RVZ_N(0, 0, 0x88, 0x10));
  for (int i = 0; i < 4; i++) gfx_expand_low_row(cpu, kScratchBuffer);
  revoze_set_index<0>(cpu, cpu->Y, uint16_t(cpu->Y - 1));
  RVZ_BRANCH(!cpu->n, rows);
  RVZ_BLOCK(0xE024, kGfxExpandNextTileCycles + RVZ_N(0, 0, 0xA5, 0xC6, 0xD0));
  gfx_expand_next_tile(cpu);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_inc_mem<0>(cpu, revoze_ea_dp(cpu, 0x0C), -1);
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
  revoze_write8(cpu, revoze_ea_dp(cpu, 0x00), 0);
  revoze_set_a<1>(cpu, 0x40);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_a<1>(cpu, 0x7F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_set_a<1>(cpu, 0x67);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  if (!X) {
    revoze_set_index<0>(cpu, cpu->Y, revoze_read16(cpu, revoze_ea_dp(cpu, 0x0E)));
    RVZ_JSR(0xE772, 0xD823);
    goto advance;
  }
sheet:
  RVZ_BLOCK(0xD821, RVZ_N(1, 1, 0xA4, 0x20));
  revoze_set_index<1>(cpu, cpu->Y, revoze_read8(cpu, revoze_ea_dp(cpu, 0x0E)));
  RVZ_JSR(0xE772, 0xD823);
advance:
  RVZ_BLOCK(0xD826, RVZ_N(1, 1, 0xA5, 0x18, 0x69, 0x85, 0xE6, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  cpu->c = 0;
  revoze_adc<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_inc_mem<1>(cpu, revoze_ea_dp(cpu, 0x0E), 1);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_cmp<1>(cpu, cpu->A, 0x69);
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
  revoze_set_index<1>(cpu, cpu->X, revoze_read8(cpu, revoze_ea_abs(cpu, 0x0412)));
  revoze_cmp<1>(cpu, cpu->X, 0x10);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xDF06, RVZ_N(M, 1, 0xBF, 0x85, 0x9C, 0xBF, 0x8D, 0xEE));
  revoze_lda<M>(cpu, revoze_ea_long(0x00DEDF, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x19));
  revoze_write<M>(cpu, revoze_ea_abs(cpu, 0x0118), 0);
  revoze_lda<M>(cpu, revoze_ea_long(0x00DEEF, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0119));
  revoze_inc_mem<M>(cpu, revoze_ea_abs(cpu, 0x0412), 1);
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
  revoze_set_a<1>(cpu, 0x7E);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_rep(cpu, 0x30);
  revoze_set_index<0>(cpu, cpu->Y, 0x0040);
  revoze_set_a<0>(cpu, 0x6000);
  revoze_set_index<0>(cpu, cpu->X, 0x0000);
  RVZ_JSR(0xDF4F, 0xDF2B);
  RVZ_BLOCK(0xDF2E, RVZ_N(0, 0, 0xA0, 0xAD, 0x29, 0xC9, 0x90));
  revoze_set_index<0>(cpu, cpu->Y, 0x00C0);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0AA2));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, cpu->A, 0x0020);
  RVZ_BRANCH(!cpu->c, last);
  RVZ_BLOCK(0xDF3C, RVZ_N(0, 0, 0xA0, 0xA5, 0x20));
  revoze_set_index<0>(cpu, cpu->Y, 0x0080);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  RVZ_JSR(0xDF4F, 0xDF41);
  RVZ_BLOCK(0xDF44, RVZ_N(0, 0, 0xA0));
  revoze_set_index<0>(cpu, cpu->Y, 0x0040);
last:
  RVZ_BLOCK(0xDF47, RVZ_N(0, 0, 0xA5, 0x20));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  RVZ_JSR(0xDFB8, 0xDF49);
  RVZ_BLOCK(0xDF4C, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x6B));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xDF4E);
}
RVZ_ROUTINE(PrepTransAuxGfx, 0x00DF1A, M1X0, M1X1)
