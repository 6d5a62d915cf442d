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
  revoze_dey<0>(cpu);
  RVZ_BRANCH(!cpu->n, row);
  RVZ_BLOCK(0xD652, kGfxExpandNextTileCycles + RVZ_N(0, 0, 0xA5, 0x29, 0xD0));
  gfx_expand_next_tile(cpu);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_and<0>(cpu, 0x0078);
  RVZ_BRANCH(!cpu->z, count);
  RVZ_BLOCK(0xD65F, RVZ_N(0, 0, 0xA5, 0x18, 0x69, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0180);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x03));
count:
  RVZ_BLOCK(0xD667, RVZ_N(0, 0, 0xA5, 0xC6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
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
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xD21D, cpu->Y));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_pha<0>(cpu);
  RVZ_JSR(0xD61C, 0xD56F);
  RVZ_BLOCK(0xD572, RVZ_N(0, 0, 0x68, 0x18, 0x69, 0xA4, 0x20));
  revoze_pla<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0180);
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_JSR(0xD61C, 0xD579);
  RVZ_BLOCK(0xD57C, RVZ_N(0, 0, 0xE6, 0xE6, 0x86, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xD584);
}
// The cycles of the tail's first block when it is part of the block before.
constexpr uint32_t kStripHeadCycles =
    RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0xA4, 0xA5, 0x79, 0xA6, 0xA4, 0x48, 0x20);

// $D553: STA $0A; the source base $7F:4000 in $00-$02 and $05.
void strip_source_7f4000(CpuState *cpu) {
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, 0x40);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, 0x7F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
}
constexpr uint32_t kStripSourceCycles = RVZ_N(1, 1, 0x85, 0x64, 0xA9, 0x85, 0xA9, 0x85, 0x85);

}  // namespace

// $00:D61C Expand3To4High: Y tiles, high-half rule, into $7E:9000 + X.
RVZ_BODY(Expand3To4High) {
  RVZ_BLOCK(0xD61C, RVZ_N(0, 0, 0x84));
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  return expand_high_tiles(cpu, f);
}
RVZ_ROUTINE(Expand3To4High, 0x00D61C, M0X0)

// $00:D619: the same for always six tiles.
RVZ_BODY(bank_00_D619) {
  RVZ_BLOCK(0xD619, RVZ_N(0, 0, 0xA0, 0x84));
  revoze_ldy<0>(cpu, 0x0006);
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  return expand_high_tiles(cpu, f);
}
RVZ_ROUTINE(bank_00_D619, 0x00D619, M0X0)

// $00:D5CE: Y tiles, low-half rule, into $7E:9000 + X; tiles read contiguously.
RVZ_BODY(bank_00_D5CE) {
  RVZ_BLOCK(0xD5CE, RVZ_N(0, 0, 0x84));
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x0E));
tile:
  RVZ_BLOCK(0xD5D0, kGfxExpandTileStartCycles);
  gfx_expand_tile_start(cpu, 0x0003);
rows:
  RVZ_BLOCK(0xD5DB, 2 * kGfxExpandLowRowCycles + RVZ_N(0, 0, 0x88, 0x10));
  gfx_expand_low_row(cpu, kSpriteBuffer);
  gfx_expand_low_row(cpu, kSpriteBuffer);
  revoze_dey<0>(cpu);
  RVZ_BRANCH(!cpu->n, rows);
  RVZ_BLOCK(0xD60C, kGfxExpandNextTileCycles + RVZ_N(0, 0, 0xA5, 0xC6, 0xD0));
  gfx_expand_next_tile(cpu);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, tile);
  RVZ_BLOCK(0xD618, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xD618);
}
RVZ_ROUTINE(bank_00_D5CE, 0x00D5CE, M0X0)

// $00:D537: a strip of A 16-by-16 pictures from sprite sheet entry 0 of the
// address tables, read in place.
RVZ_BODY(bank_00_D537) {
  RVZ_BLOCK(0xD537, RVZ_N(1, 1, 0x85, 0xA0, 0xB9, 0x85, 0x85, 0xB9, 0x85, 0xB9, 0x85, 0x80));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_ldy<1>(cpu, 0x00);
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
  revoze_pha<1>(cpu);
  RVZ_JSR(0xE766, 0xD54F);
  RVZ_BLOCK(0xD552, RVZ_N(1, 1, 0x68) + kStripSourceCycles + kStripHeadCycles);
  revoze_pla<1>(cpu);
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

namespace {

// The two JSRs that decompress sprite sheet `second` to $7F:4600 and `first` to
// $7F:4000 (leaving $00-$02 = $7F:4000), block by block from `block`:
// LDY #second; JSR $E75C / LDY #first; JSR $E766.
#define GFX_DECOMPRESS_PAIR(block, second, first)              \
  do {                                                         \
    revoze_ldy<1>(cpu, (second));                              \
    RVZ_JSR(0xE75C, uint16_t((block) + 5));                    \
    RVZ_BLOCK(uint16_t((block) + 8), RVZ_N(1, 1, 0xA0, 0x20)); \
    revoze_ldy<1>(cpu, (first));                               \
    RVZ_JSR(0xE766, uint16_t((block) + 10));                   \
  } while (0)

// The second half of a 16-by-16 strip: PLA; CLC; ADC #$0180 (one row of 16
// tiles further on).
void strip_lower_half_source(CpuState *cpu) {
  revoze_pla<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0180);
}

}  // namespace

// $00:D2C8: the sword picture of sword_level, 12 upper and 12 lower tiles to
// $7E:9000 from sheets $5E/$5F.
RVZ_BODY(DecompressSwordGraphics) {
  RVZ_BLOCK(0xD2C8, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA0, 0x20));
  gfx_data_bank_program(cpu);
  GFX_DECOMPRESS_PAIR(0xD2C8, 0x5F, 0x5E);
  RVZ_BLOCK(0xD2D5, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xAF, 0x29, 0x0A, 0xA8, 0xA5, 0x79, 0xC2) +
                        RVZ_N(0, 0, 0xA2, 0xA0, 0x48, 0x20));
  revoze_rep(cpu, 0x21);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF359));
  revoze_and<0>(cpu, 0x00FF);
  revoze_asl_a<0>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xD2BE, cpu->Y));
  revoze_rep(cpu, 0x10);
  revoze_ldx<0>(cpu, 0x0000);
  revoze_ldy<0>(cpu, 0x000C);
  revoze_pha<0>(cpu);
  RVZ_JSR(0xD61C, 0xD2EE);
  RVZ_BLOCK(0xD2F1, RVZ_N(0, 0, 0x68, 0x18, 0x69, 0xA0, 0x20));
  strip_lower_half_source(cpu);
  revoze_ldy<0>(cpu, 0x000C);
  RVZ_JSR(0xD61C, 0xD2F9);
  RVZ_BLOCK(0xD2FC, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_sep(cpu, 0x30);
  gfx_data_bank_restore(cpu);
  RVZ_RTL(0xD2FF);
}
RVZ_ROUTINE(DecompressSwordGraphics, 0x00D2C8, M1X1)

// $00:D308: the shield picture of shield_level, 6 upper and 6 lower tiles to
// $7E:9300. The 16-bit load takes armor_level along: its bit 7 reaches the sum
// through the carry of the unmasked ASL.
RVZ_BODY(DecompressShieldGraphics) {
  RVZ_BLOCK(0xD308, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA0, 0x20));
  gfx_data_bank_program(cpu);
  GFX_DECOMPRESS_PAIR(0xD308, 0x5F, 0x5E);
  RVZ_BLOCK(0xD315, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xAF, 0x0A, 0xA8, 0xA5, 0x79, 0xC2) +
                        RVZ_N(0, 0, 0xA2, 0x48, 0x20));
  revoze_rep(cpu, 0x21);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF35A));
  revoze_asl_a<0>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xD300, cpu->Y));
  revoze_rep(cpu, 0x10);
  revoze_ldx<0>(cpu, 0x0300);
  revoze_pha<0>(cpu);
  RVZ_JSR(0xD619, 0xD328);
  RVZ_BLOCK(0xD32B, RVZ_N(0, 0, 0x68, 0x18, 0x69, 0x20));
  strip_lower_half_source(cpu);
  RVZ_JSR(0xD619, 0xD330);
  RVZ_BLOCK(0xD333, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_sep(cpu, 0x30);
  gfx_data_bank_restore(cpu);
  RVZ_RTL(0xD336);
}
RVZ_ROUTINE(DecompressShieldGraphics, 0x00D308, M1X1)

namespace {

// $D50F-$D536, the tail of the picture-slot loaders: the picture of the graphic
// number on the stack (table $D469, indexed at the live index width) as two
// upper and two lower tiles to $7E:BD40. XW is the index width at the TAX.
template <int XW>
int picture_slot_tail(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xD50F, RVZ_N(1, XW, 0x68, 0xC2) + RVZ_N(0, XW, 0x29, 0x0A, 0xAA, 0xA5, 0x7D, 0xC2) +
                        RVZ_N(0, 0, 0xA2, 0xA0, 0x48, 0x20));
  revoze_pla<1>(cpu);
  revoze_rep(cpu, 0x21);
  revoze_and<0>(cpu, 0x00FF);
  revoze_asl_a<0>(cpu);
  revoze_set_index<XW>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xD469, cpu->X));
  revoze_rep(cpu, 0x10);
  revoze_ldx<0>(cpu, 0x2D40);
  revoze_ldy<0>(cpu, 0x0002);
  revoze_pha<0>(cpu);
  RVZ_JSR(0xD61C, 0xD525);
  RVZ_BLOCK(0xD528, RVZ_N(0, 0, 0x68, 0x18, 0x69, 0xA0, 0x20));
  strip_lower_half_source(cpu);
  revoze_ldy<0>(cpu, 0x0002);
  RVZ_JSR(0xD61C, 0xD530);
  RVZ_BLOCK(0xD533, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_sep(cpu, 0x30);
  gfx_data_bank_restore(cpu);
  RVZ_RTL(0xD536);
}

}  // namespace

// $00:D4DB: the picture slot from the two sheets already at $7F:4000.
RVZ_BODY(WriteTo4BPPBuffer_at_7F4000) {
  RVZ_BLOCK(0xD4DB, RVZ_N(1, X, 0x8B, 0x4B, 0xAB, 0x48, 0x64, 0xA9, 0x85, 0xA9, 0x85, 0x85, 0x80));
  gfx_data_bank_program(cpu);
  revoze_pha<1>(cpu);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, 0x40);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, 0x7F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
  return picture_slot_tail<X>(cpu, f);
}
RVZ_ROUTINE(WriteTo4BPPBuffer_at_7F4000, 0x00D4DB, M1X0, M1X1)

// $00:D4ED: sheet $5A to $7F:4000 and, by graphic number, $5B, $5C or $5D to
// $7F:4600, then the picture slot.
RVZ_BODY(DecodeAnimatedSpriteTile_variable) {
  RVZ_BLOCK(0xD4ED, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0x48, 0xA0, 0xC9, 0xF0));
  gfx_data_bank_program(cpu);
  revoze_pha<1>(cpu);
  revoze_ldy<1>(cpu, 0x5D);
  revoze_cmp<1>(cpu, 0x23);
  RVZ_BRANCH(cpu->z, chosen);
  RVZ_BLOCK(0xD4F7, RVZ_N(1, 1, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0x37);
  RVZ_BRANCH(cpu->c, chosen);
  RVZ_BLOCK(0xD4FB, RVZ_N(1, 1, 0xA0, 0xC9, 0xF0));
  revoze_ldy<1>(cpu, 0x5C);
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, chosen);
  RVZ_BLOCK(0xD501, RVZ_N(1, 1, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0x24);
  RVZ_BRANCH(cpu->c, chosen);
  RVZ_BLOCK(0xD505, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x5B);
chosen:
  RVZ_BLOCK(0xD507, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE75C, 0xD507);
  RVZ_BLOCK(0xD50A, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x5A);
  RVZ_JSR(0xE766, 0xD50C);
  return picture_slot_tail<1>(cpu, f);
}
RVZ_ROUTINE(DecodeAnimatedSpriteTile_variable, 0x00D4ED, M1X1)

// ---------------------------------------------------------------------------
// Animated tile sheets.

namespace {

// REP #$30; LDA $00; LDY #count; LDX #offset: the arguments of $00:D5CE.
void low_expansion_arguments(CpuState *cpu, uint16_t count, uint16_t offset) {
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldy<0>(cpu, count);
  revoze_ldx<0>(cpu, offset);
}
constexpr uint32_t kLowExpansionArgumentCycles =
    RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0xA5, 0xA0, 0xA2, 0x20);

// LDA #vramWord; STA $0134; SEP #$30; PLB.
void animated_tiles_done(CpuState *cpu, uint16_t vramWord) {
  revoze_lda<0>(cpu, vramWord);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0134));
  revoze_sep(cpu, 0x30);
  gfx_data_bank_restore(cpu);
}
constexpr uint32_t kAnimatedTilesDoneCycles =
    RVZ_N(0, 0, 0xA9, 0x8D, 0xE2) + RVZ_N(1, 1, 0xAB, 0x6B);

}  // namespace

// $00:D337: 48 tiles of background sheet Y and 48 of sheet $5C to $7E:A680,
// then the four middle 512-byte blocks rotated into interleaved frames; the
// NMI's animated-tile upload goes to VRAM $3B00.
RVZ_BODY(DecompressAnimatedDungeonTiles) {
  RVZ_BLOCK(0xD337, RVZ_N(1, X, 0x8B, 0x4B, 0xAB, 0x20));
  gfx_data_bank_program(cpu);
  RVZ_JSR(0xE783, 0xD33A);
  RVZ_BLOCK(0xD33D, kLowExpansionArgumentCycles);
  low_expansion_arguments(cpu, 0x0030, 0x1680);
  RVZ_JSR(0xD5CE, 0xD347);
  RVZ_BLOCK(0xD34A, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xA0, 0x20));
  revoze_sep(cpu, 0x30);
  revoze_ldy<1>(cpu, 0x5C);
  RVZ_JSR(0xE783, 0xD34E);
  RVZ_BLOCK(0xD351, kLowExpansionArgumentCycles);
  low_expansion_arguments(cpu, 0x0030, 0x1C80);
  RVZ_JSR(0xD5CE, 0xD35B);
  RVZ_BLOCK(0xD35E, RVZ_N(0, 0, 0xA2));
  revoze_ldx<0>(cpu, 0x0000);
rotate:
  RVZ_BLOCK(0xD361, RVZ_N(0, 0, 0xBF, 0x48, 0xBF, 0x9F, 0xBF, 0x9F, 0xBF, 0x9F, 0x68, 0x9F, 0xE8,
                          0xE8, 0xE0, 0xD0));
  {
    auto at = [&](uint32_t base) { return revoze_ea_long(base, cpu->X); };
    revoze_lda<0>(cpu, at(0x7EA880));
    revoze_pha<0>(cpu);
    revoze_lda<0>(cpu, at(0x7EAC80));
    revoze_sta<0>(cpu, at(0x7EA880));
    revoze_lda<0>(cpu, at(0x7EAE80));
    revoze_sta<0>(cpu, at(0x7EAC80));
    revoze_lda<0>(cpu, at(0x7EAA80));
    revoze_sta<0>(cpu, at(0x7EAE80));
    revoze_pla<0>(cpu);
    revoze_sta<0>(cpu, at(0x7EAA80));
    revoze_set_index<0>(cpu, cpu->X, uint16_t(cpu->X + 2));
    revoze_cpx<0>(cpu, 0x0200);
  }
  RVZ_BRANCH(!cpu->z, rotate);
  RVZ_BLOCK(0xD38A, kAnimatedTilesDoneCycles);
  animated_tiles_done(cpu, 0x3B00);
  RVZ_RTL(0xD393);
}
RVZ_ROUTINE(DecompressAnimatedDungeonTiles, 0x00D337, M1X0, M1X1)

// $00:D394: 64 tiles of background sheet Y and 32 of sheet Y + 1 (8-bit) to
// $7E:A680; the upload goes to VRAM $3C00. Entered with 16-bit index registers
// the PHY pushes two bytes and the PLY after SEP #$30 pulls one, so the PLB
// and the RTL read the stack one byte off, as the console does.
RVZ_BODY(DecompressAnimatedOverworldTiles) {
  RVZ_BLOCK(0xD394, RVZ_N(1, X, 0x8B, 0x4B, 0xAB, 0x5A, 0x20));
  gfx_data_bank_program(cpu);
  if (X)
    revoze_push_index<1>(cpu, cpu->Y);
  else
    revoze_push_index<0>(cpu, cpu->Y);
  RVZ_JSR(0xE783, 0xD398);
  RVZ_BLOCK(0xD39B, kLowExpansionArgumentCycles);
  low_expansion_arguments(cpu, 0x0040, 0x1680);
  RVZ_JSR(0xD5CE, 0xD3A5);
  RVZ_BLOCK(0xD3A8, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x7A, 0xC8, 0x20));
  revoze_sep(cpu, 0x30);
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_iny<1>(cpu);
  RVZ_JSR(0xE783, 0xD3AC);
  RVZ_BLOCK(0xD3AF, kLowExpansionArgumentCycles);
  low_expansion_arguments(cpu, 0x0020, 0x1E80);
  RVZ_JSR(0xD5CE, 0xD3B9);
  RVZ_BLOCK(0xD3BC, kAnimatedTilesDoneCycles);
  animated_tiles_done(cpu, 0x3C00);
  RVZ_RTL(0xD3C5);
}
RVZ_ROUTINE(DecompressAnimatedOverworldTiles, 0x00D394, M1X0, M1X1)

// ---------------------------------------------------------------------------
// Sprite sheet sets and transition graphics.

// $00:D66E: the four background sheets of set $0AA2 to $7E:6000 (a table entry
// of 0 keeps the slot and its remembered number), then the sprite sheets.
RVZ_BODY(LoadTransAuxGFX) {
  RVZ_BLOCK(0xD66E,
            RVZ_N(1, 1, 0x8B, 0x4B, 0xAB) + kGfxSheetBufferCycles + kGfxSetIndexTimes4Cycles);
  gfx_data_bank_program(cpu);
  gfx_sheet_buffer(cpu, 0x60);
  gfx_set_index_times4(cpu, 0x0AA2);
  for (int slot = 0; slot < 4; slot++) {
    const uint16_t b = uint16_t(0xD689 + 28 * slot);
    RVZ_BLOCK(b, RVZ_N(1, 0, 0xA6, 0xBD, 0xF0));
    revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x0E));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, uint16_t(0xDD97 + slot), cpu->X));
    if (cpu->z) {
      revoze_branch_taken(cpu);
    } else {
      RVZ_BLOCK(uint16_t(b + 7), RVZ_N(1, 0, 0x8F, 0xE2) + RVZ_N(1, 1, 0xA8, 0x20));
      revoze_sta<1>(cpu, revoze_ea_long(uint32_t(0x7EC2F8 + slot)));
      revoze_sep(cpu, 0x10);
      revoze_set_index<1>(cpu, cpu->Y, cpu->A);
      RVZ_JSR(0xE78F, uint16_t(b + 14));
    }
    RVZ_BLOCK(uint16_t(b + 17), RVZ_N(1, 0, 0xE2) + kGfxNextSheetSlotCycles +
                                    (slot < 3 ? RVZ_N(1, 1, 0xC2) : RVZ_N(1, 1, 0x80)));
    revoze_sep(cpu, 0x10);
    gfx_next_sheet_slot(cpu);
    if (slot < 3) revoze_rep(cpu, 0x10);
  }
  RVZ_JMP(0xD706, 0xD6EE);
}
// One body: the routine sets its index width before anything depends on it.
RVZ_ROUTINE(LoadTransAuxGFX, 0x00D66E, M1X0, M1X1)

// $00:D6F9: only the sprite sheets, to $7E:7800.
RVZ_BODY(LoadTransAuxGFX_sprite) {
  RVZ_BLOCK(0xD6F9, RVZ_N(1, X, 0x8B, 0x4B, 0xAB, 0x64, 0xA9, 0x85, 0xA9, 0x85));
  gfx_data_bank_program(cpu);
  gfx_sheet_buffer(cpu, 0x78);
  RVZ_JMP(0xD706, 0xD6F9);
}
RVZ_ROUTINE(LoadTransAuxGFX_sprite, 0x00D6F9, M1X0, M1X1)

// $00:D706: the four sprite sheets of set $0AA3 to the destination in $00-$02;
// a table entry of 0 decompresses the remembered sheet again. Ends with PLB;
// RTL: the caller's data bank waits on the stack behind the return address.
RVZ_BODY(Gfx_LoadSpritesInner) {
  RVZ_BLOCK(0xD706, kGfxSetIndexTimes4Cycles);
  gfx_set_index_times4(cpu, 0x0AA3);
  for (int slot = 0; slot < 4; slot++) {
    const uint16_t b = uint16_t(0xD714 + 30 * slot);
    RVZ_BLOCK(b, RVZ_N(1, 0, 0xA6, 0xBD, 0xF0));
    revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x0E));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, uint16_t(0xDB57 + slot), cpu->X));
    if (cpu->z) {
      revoze_branch_taken(cpu);
    } else {
      RVZ_BLOCK(uint16_t(b + 7), RVZ_N(1, 0, 0x8F));
      revoze_sta<1>(cpu, revoze_ea_long(uint32_t(0x7EC2FC + slot)));
    }
    RVZ_BLOCK(uint16_t(b + 11), RVZ_N(1, 0, 0xE2) + RVZ_N(1, 1, 0xAF, 0xA8, 0x20));
    revoze_sep(cpu, 0x10);
    revoze_lda<1>(cpu, revoze_ea_long(uint32_t(0x7EC2FC + slot)));
    revoze_set_index<1>(cpu, cpu->Y, cpu->A);
    RVZ_JSR(0xE772, uint16_t(b + 18));
    if (slot < 3) {
      RVZ_BLOCK(uint16_t(b + 21), kGfxNextSheetSlotCycles + RVZ_N(1, 1, 0xC2));
      gfx_next_sheet_slot(cpu);
      revoze_rep(cpu, 0x10);
    }
  }
  RVZ_BLOCK(0xD783, RVZ_N(1, 1, 0x9C, 0xAB, 0x6B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0412));
  gfx_data_bank_restore(cpu);
  RVZ_RTL(0xD787);
}
RVZ_ROUTINE(Gfx_LoadSpritesInner, 0x00D706, M0X0, M0X1, M1X0, M1X1)

// $00:D788: all eight slots again from loaded_sheet_numbers. TAY copies as many
// bits as the index registers hold at that moment (16 only before the first
// decompression of the M1X0 variant).
RVZ_BODY(ReloadPreviouslyLoadedSheets) {
  RVZ_BLOCK(0xD788,
            RVZ_N(1, 1, 0x8B, 0x4B, 0xAB) + kGfxSheetBufferCycles + RVZ_N(1, 1, 0xAF, 0xA8, 0x20));
  gfx_data_bank_program(cpu);
  gfx_sheet_buffer(cpu, 0x60);
  for (int half = 0; half < 2; half++) {
    const uint16_t base = half ? 0xD7D4 : 0xD795;
    for (int slot = 0; slot < 4; slot++) {
      const uint16_t b = uint16_t(base + 15 * slot);
      if (slot > 0 || half > 0) {
        // The block after the previous call: the slot step (and the sprite
        // half's destination) run on into this slot's load.
        uint32_t n = RVZ_N(1, 1, 0xAF, 0xA8, 0x20);
        if (slot > 0) n += kGfxNextSheetSlotCycles;
        if (slot == 0) n += kGfxSheetBufferCycles;
        RVZ_BLOCK(uint16_t(slot > 0 ? b - 7 : 0xD7CA), n);
        if (slot > 0) gfx_next_sheet_slot(cpu);
        if (slot == 0) gfx_sheet_buffer(cpu, 0x78);
      }
      revoze_lda<1>(cpu, revoze_ea_long(uint32_t((half ? 0x7EC2FC : 0x7EC2F8) + slot)));
      gfx_tay_live(cpu);
      RVZ_JSR(half ? 0xE772 : 0xE78F, uint16_t(b + 5));
    }
  }
  RVZ_BLOCK(0xD809, RVZ_N(1, 1, 0x9C, 0xAB, 0x6B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0412));
  gfx_data_bank_restore(cpu);
  RVZ_RTL(0xD80D);
}
RVZ_ROUTINE(ReloadPreviouslyLoadedSheets, 0x00D788, M1X0, M1X1)

// ---------------------------------------------------------------------------
// Item graphics.

namespace {

// REP #$30; LDA $00; LDX #offset; PHA; LDY #count; JSR $D61C; PLA; CLC;
// ADC #$0180; LDY #count; JSR $D61C: a strip of `count` pictures from the sheet
// just decompressed to $7F:4000, upper halves then lower halves. `block` is the
// address of the REP.
#define GFX_ITEM_STRIP(block, offset, count)                                           \
  do {                                                                                 \
    RVZ_BLOCK((block), RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0xA5, 0xA2, 0x48, 0xA0, 0x20)); \
    revoze_rep(cpu, 0x30);                                                             \
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));                                       \
    revoze_ldx<0>(cpu, (offset));                                                      \
    revoze_pha<0>(cpu);                                                                \
    revoze_ldy<0>(cpu, (count));                                                       \
    RVZ_JSR(0xD61C, uint16_t((block) + 11));                                           \
    RVZ_BLOCK(uint16_t((block) + 14), RVZ_N(0, 0, 0x68, 0x18, 0x69, 0xA0, 0x20));      \
    strip_lower_half_source(cpu);                                                      \
    revoze_ldy<0>(cpu, (count));                                                       \
    RVZ_JSR(0xD61C, uint16_t((block) + 22));                                           \
  } while (0)

// REP #$30; LDA $00 [+ add]; LDY #count; LDX #offset; JSR $D5CE.
#define GFX_AUX_RUN(block, add, count, offset, site)                             \
  do {                                                                           \
    RVZ_BLOCK((block), RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0xA5, 0xA0, 0xA2, 0x20) + \
                           ((add) ? RVZ_N(0, 0, 0x18, 0x69) : 0));               \
    revoze_rep(cpu, 0x30);                                                       \
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));                                 \
    if (add) {                                                                   \
      revoze_set_c(cpu, false);                                                  \
      revoze_adc<0>(cpu, (add));                                                 \
    }                                                                            \
    revoze_ldy<0>(cpu, (count));                                                 \
    revoze_ldx<0>(cpu, (offset));                                                \
    RVZ_JSR(0xD5CE, (site));                                                     \
  } while (0)

}  // namespace

// $00:D3C6 (JSR): background sheet $0F, sprite sheet $58 and two tiles of
// background sheet $05, low-half rule, to $7E:B340, $7E:B540 and $7E:BDC0.
RVZ_BODY(LoadItemGFX_Auxiliary) {
  RVZ_BLOCK(0xD3C6, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x0F);
  RVZ_JSR(0xE783, 0xD3C8);
  GFX_AUX_RUN(0xD3CB, 0, 0x0010, 0x2340, 0xD3D5);
  RVZ_BLOCK(0xD3D8, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xA0, 0x20));
  revoze_sep(cpu, 0x30);
  revoze_ldy<1>(cpu, 0x58);
  RVZ_JSR(0xE766, 0xD3DC);
  GFX_AUX_RUN(0xD3DF, 0, 0x0020, 0x2540, 0xD3E9);
  RVZ_BLOCK(0xD3EC, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xA0, 0x20));
  revoze_sep(cpu, 0x30);
  revoze_ldy<1>(cpu, 0x05);
  RVZ_JSR(0xE783, 0xD3F0);
  GFX_AUX_RUN(0xD3F3, 0x0480, 0x0002, 0x2DC0, 0xD401);
  RVZ_BLOCK(0xD404, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xD406);
}
RVZ_ROUTINE(LoadItemGFX_Auxiliary, 0x00D3C6, M1X1)

// $00:D231: the item graphics from $7E:9480: ten strips through the paired
// entries (offset table $D21D), two strips of sprite sheets $54 and $60, then
// the auxiliary ranges. Both variants start by making A 16-bit.
RVZ_BODY(LoadItemGFXIntoWRAM4BPPBuffer) {
  struct Step {
    uint16_t entry;  // $D537, $D54E or $D553
    uint8_t pictures, sheet;
  };
  static const Step kSteps[10] = {
      {0xD537, 7, 0}, {0xD537, 7, 0}, {0xD537, 3, 0},     {0xD54E, 4, 0x5F}, {0xD553, 3, 0},
      {0xD553, 1, 0}, {0xD537, 4, 0}, {0xD54E, 14, 0x60}, {0xD553, 7, 0},    {0xD54E, 2, 0x5F}};
  RVZ_BLOCK(0xD231, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xC2) +
                        RVZ_N(0, 1, 0x64, 0x64, 0xA9, 0x85, 0xE2) + RVZ_N(1, 1, 0xA9, 0x20));
  gfx_data_bank_program(cpu);
  revoze_rep(cpu, 0x20);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, 0x0480);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sep(cpu, 0x20);
  {
    uint16_t at = 0xD241;
    for (int i = 0; i < 10; i++) {
      const Step &s = kSteps[i];
      const bool withSheet = s.entry == 0xD54E;
      // The first step's instructions belong to the entry block.
      if (i > 0) RVZ_BLOCK(at, RVZ_N(1, 1, 0xA9, 0x20) + (withSheet ? RVZ_N(1, 1, 0xA0) : 0));
      if (withSheet) revoze_ldy<1>(cpu, s.sheet);
      revoze_lda<1>(cpu, s.pictures);
      const uint16_t site = uint16_t(at + (withSheet ? 4 : 2));
      RVZ_JSR(s.entry, site);
      at = uint16_t(site + 3);
    }
  }
  RVZ_BLOCK(0xD279, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x54);
  RVZ_JSR(0xE766, 0xD27B);
  GFX_ITEM_STRIP(0xD27E, 0x1480, 0x0008);
  RVZ_BLOCK(0xD297, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xA0, 0x20));
  revoze_sep(cpu, 0x30);
  revoze_ldy<1>(cpu, 0x60);
  RVZ_JSR(0xE766, 0xD29B);
  GFX_ITEM_STRIP(0xD29E, 0x2280, 0x0003);
  RVZ_BLOCK(0xD2B7, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x20));
  revoze_sep(cpu, 0x30);
  RVZ_JSR(0xD3C6, 0xD2B9);
  RVZ_BLOCK(0xD2BC, RVZ_N(1, 1, 0xAB, 0x6B));
  gfx_data_bank_restore(cpu);
  RVZ_RTL(0xD2BD);
}
// One body: A is made 16-bit before it matters and both variants enter with
// 8-bit index registers.
RVZ_ROUTINE(LoadItemGFXIntoWRAM4BPPBuffer, 0x00D231, M0X1, M1X1)

// ---------------------------------------------------------------------------
// Follower graphics.

// $00:D423: sheet $64/$66/$59/$58 by follower $7E:F3CC to $7F:4600 and sheet $65
// to $7F:4000, then 32 tiles from the follower's offset, low-half rule, to
// $7E:B940.
RVZ_BODY(LoadFollowerGraphics) {
  RVZ_BLOCK(0xD423, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA0, 0xAF, 0xC9, 0xF0));
  gfx_data_bank_program(cpu);
  revoze_ldy<1>(cpu, 0x64);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CC));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, chosen);
  RVZ_BLOCK(0xD430, RVZ_N(1, 1, 0xA0, 0xAF, 0xC9, 0x90));
  revoze_ldy<1>(cpu, 0x66);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CC));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->c, chosen);
  RVZ_BLOCK(0xD43A, RVZ_N(1, 1, 0xA0, 0xC9, 0x90));
  revoze_ldy<1>(cpu, 0x59);
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->c, chosen);
  RVZ_BLOCK(0xD440, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x58);
chosen:
  RVZ_BLOCK(0xD442, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE75C, 0xD442);
  RVZ_BLOCK(0xD445, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x65);
  RVZ_JSR(0xE766, 0xD447);
  RVZ_BLOCK(0xD44A, RVZ_N(1, 1, 0xC2) +
                        RVZ_N(0, 0, 0xAF, 0x29, 0x0A, 0xAA, 0xA5, 0x18, 0x7F, 0xA2, 0xA0, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF3CC));
  revoze_and<0>(cpu, 0x00FF);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x00D407, cpu->X));
  revoze_ldx<0>(cpu, 0x2940);
  revoze_ldy<0>(cpu, 0x0020);
  RVZ_JSR(0xD5CE, 0xD462);
  RVZ_BLOCK(0xD465, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_sep(cpu, 0x30);
  gfx_data_bank_restore(cpu);
  RVZ_RTL(0xD468);
}
RVZ_ROUTINE(LoadFollowerGraphics, 0x00D423, M1X1)
