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
