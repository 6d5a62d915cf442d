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
