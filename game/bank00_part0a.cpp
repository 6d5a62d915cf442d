// Translated game routines with entries in $00:D000-$00:D7FF: the 3bpp-to-4bpp
// expansions into the bank-$7E sprite buffer and their paired strip entries.
#include "game/gfx_expand.h"

namespace {

constexpr uint32_t kSpriteBuffer = 0x7E9000;

// $D61E-$D66D: the tile loop of the high-half expansion into $7E:9000 + X, with
// the row skip after a tile whose next address has bits 3-6 clear. Shared by
// Expand3To4High and its alternative entry $D619 (each body has its own copy of
// these blocks, as their code has one).
int expand_high_tiles(CpuState *cpu, RevozeFrame &f) {
tile:
  RVZ_BLOCK(0xD61E, kGfxExpandTileStartCycles);
  gfx_expand_tile_start(cpu, 0x0007);
row:
  RVZ_BLOCK(0xD629, kGfxExpandHighRowCycles + RVZ_N(0, 0, 0x88, 0x10));
  gfx_expand_high_row(cpu, kSpriteBuffer, 0xBD);
  revoze_set_index<0>(cpu, cpu->Y, uint16_t(cpu->Y - 1));
  RVZ_BRANCH(!cpu->n, row);
  RVZ_BLOCK(0xD652, kGfxExpandNextTileCycles + RVZ_N(0, 0, 0xA5, 0x29, 0xD0));
  gfx_expand_next_tile(cpu);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_and<0>(cpu, 0x0078);
  RVZ_BRANCH(!cpu->z, count);
  RVZ_BLOCK(0xD65F, RVZ_N(0, 0, 0xA5, 0x18, 0x69, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  cpu->c = 0;
  revoze_adc<0>(cpu, 0x0180);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x03));
count:
  RVZ_BLOCK(0xD667, RVZ_N(0, 0, 0xA5, 0xC6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_inc_mem<0>(cpu, revoze_ea_dp(cpu, 0x0E), -1);
  RVZ_BRANCH(!cpu->z, tile);
  RVZ_BLOCK(0xD66D, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xD66D);
}

// $D561-$D584, the shared tail of the paired strip entries: the upper-half run
// of $0A tiles from base + the table word at $D21D + $0C, then the run one row
// of 16 tiles further on; $0C and $06 are left ready for the next strip.
// `blockAtD561` is false where the code runs on into $D561 inside one block.
int strip_tail(CpuState *cpu, RevozeFrame &f, bool blockAtD561) {
  constexpr uint32_t kHead =
      RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0xA4, 0xA5, 0x79, 0xA6, 0xA4, 0x48, 0x20);
  if (blockAtD561) RVZ_BLOCK(0xD561, kHead);
  revoze_rep(cpu, 0x31);
  revoze_set_index<0>(cpu, cpu->Y, revoze_read16(cpu, revoze_ea_dp(cpu, 0x0C)));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_adc<0>(cpu, uint16_t(cpu_read16(cpu, cpu->DB, uint16_t(0xD21D + cpu->Y))));
  revoze_set_index<0>(cpu, cpu->X, revoze_read16(cpu, revoze_ea_dp(cpu, 0x06)));
  revoze_set_index<0>(cpu, cpu->Y, revoze_read16(cpu, revoze_ea_dp(cpu, 0x0A)));
  revoze_push16(cpu, cpu->A);
  RVZ_JSR(0xD61C, 0xD56F);
  RVZ_BLOCK(0xD572, RVZ_N(0, 0, 0x68, 0x18, 0x69, 0xA4, 0x20));
  revoze_set_a<0>(cpu, revoze_pull16(cpu));
  cpu->c = 0;
  revoze_adc<0>(cpu, 0x0180);
  revoze_set_index<0>(cpu, cpu->Y, revoze_read16(cpu, revoze_ea_dp(cpu, 0x0A)));
  RVZ_JSR(0xD61C, 0xD579);
  RVZ_BLOCK(0xD57C, RVZ_N(0, 0, 0xE6, 0xE6, 0x86, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_inc_mem<0>(cpu, revoze_ea_dp(cpu, 0x0C), 1);
  revoze_inc_mem<0>(cpu, revoze_ea_dp(cpu, 0x0C), 1);
  revoze_write16(cpu, revoze_ea_dp(cpu, 0x06), cpu->X);
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xD584);
}
// The cycles of the tail's first block when it is part of the block before.
constexpr uint32_t kStripHeadCycles =
    RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0xA4, 0xA5, 0x79, 0xA6, 0xA4, 0x48, 0x20);

// $D553: STA $0A; the source base $7F:4000 in $00-$02 and $05.
void strip_source_7f4000(CpuState *cpu) {
  revoze_write8(cpu, revoze_ea_dp(cpu, 0x0A), uint8_t(cpu->A));
  revoze_write8(cpu, revoze_ea_dp(cpu, 0x00), 0);
  revoze_set_a<1>(cpu, 0x40);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_a<1>(cpu, 0x7F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
}
constexpr uint32_t kStripSourceCycles = RVZ_N(1, 1, 0x85, 0x64, 0xA9, 0x85, 0xA9, 0x85, 0x85);

}  // namespace

// $00:D61C Expand3To4High: Y tiles, high-half rule, into $7E:9000 + X.
RVZ_BODY(Expand3To4High) {
  RVZ_BLOCK(0xD61C, RVZ_N(0, 0, 0x84));
  revoze_write16(cpu, revoze_ea_dp(cpu, 0x0E), cpu->Y);
  return expand_high_tiles(cpu, f);
}
RVZ_ROUTINE(Expand3To4High, 0x00D61C, M0X0)

// $00:D619: the same for always six tiles.
RVZ_BODY(bank_00_D619) {
  RVZ_BLOCK(0xD619, RVZ_N(0, 0, 0xA0, 0x84));
  revoze_set_index<0>(cpu, cpu->Y, 0x0006);
  revoze_write16(cpu, revoze_ea_dp(cpu, 0x0E), cpu->Y);
  return expand_high_tiles(cpu, f);
}
RVZ_ROUTINE(bank_00_D619, 0x00D619, M0X0)

// $00:D5CE: Y tiles, low-half rule, into $7E:9000 + X; tiles read contiguously.
RVZ_BODY(bank_00_D5CE) {
  RVZ_BLOCK(0xD5CE, RVZ_N(0, 0, 0x84));
  revoze_write16(cpu, revoze_ea_dp(cpu, 0x0E), cpu->Y);
tile:
  RVZ_BLOCK(0xD5D0, kGfxExpandTileStartCycles);
  gfx_expand_tile_start(cpu, 0x0003);
rows:
  RVZ_BLOCK(0xD5DB, 2 * kGfxExpandLowRowCycles + RVZ_N(0, 0, 0x88, 0x10));
  gfx_expand_low_row(cpu, kSpriteBuffer);
  gfx_expand_low_row(cpu, kSpriteBuffer);
  revoze_set_index<0>(cpu, cpu->Y, uint16_t(cpu->Y - 1));
  RVZ_BRANCH(!cpu->n, rows);
  RVZ_BLOCK(0xD60C, kGfxExpandNextTileCycles + RVZ_N(0, 0, 0xA5, 0xC6, 0xD0));
  gfx_expand_next_tile(cpu);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_inc_mem<0>(cpu, revoze_ea_dp(cpu, 0x0E), -1);
  RVZ_BRANCH(!cpu->z, tile);
  RVZ_BLOCK(0xD618, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xD618);
}
RVZ_ROUTINE(bank_00_D5CE, 0x00D5CE, M0X0)

// $00:D537: a strip of A 16-by-16 pictures from sprite sheet entry 0 of the
// address tables, read in place.
RVZ_BODY(bank_00_D537) {
  RVZ_BLOCK(0xD537, RVZ_N(1, 1, 0x85, 0xA0, 0xB9, 0x85, 0x85, 0xB9, 0x85, 0xB9, 0x85, 0x80));
  revoze_write8(cpu, revoze_ea_dp(cpu, 0x0A), uint8_t(cpu->A));
  revoze_set_index<1>(cpu, cpu->Y, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xCFF3, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD0D2, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD1B1, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  return strip_tail(cpu, f, true);
}
RVZ_ROUTINE(bank_00_D537, 0x00D537, M1X1)

// $00:D54E: sprite sheet Y decompressed to $7F:4000 first, then the strip.
RVZ_BODY(bank_00_D54E) {
  RVZ_BLOCK(0xD54E, RVZ_N(1, 1, 0x48, 0x20));
  revoze_push8(cpu, uint8_t(cpu->A));
  RVZ_JSR(0xE766, 0xD54F);
  RVZ_BLOCK(0xD552, RVZ_N(1, 1, 0x68) + kStripSourceCycles + kStripHeadCycles);
  revoze_set_a<1>(cpu, revoze_pull8(cpu));
  strip_source_7f4000(cpu);
  return strip_tail(cpu, f, false);
}
RVZ_ROUTINE(bank_00_D54E, 0x00D54E, M1X1)

// $00:D553: the strip from whatever $7F:4000 holds.
RVZ_BODY(bank_00_D553) {
  RVZ_BLOCK(0xD553, kStripSourceCycles + kStripHeadCycles);
  strip_source_7f4000(cpu);
  return strip_tail(cpu, f, false);
}
RVZ_ROUTINE(bank_00_D553, 0x00D553, M1X1)
