// Translated game routines with entries in $00:E000-$00:E7FF: the graphics
// decompressor and its entries, the font and Mode 7 character transfers, the
// third-background attract graphics and the low-half 3bpp-to-4bpp expansion to
// VRAM.
// Also the tile-set initialisation, the sprite graphics set swap, the default,
// file-select, sprite and background sheet loaders, the common sprite sheets and
// the high-half 3bpp-to-4bpp expansion to VRAM.
#include "runtime/revoze_toolkit.h"

namespace {

// Loads the 24-bit source pointer $C8-$CA from the three sheet-address arrays at
// width M (a 16-bit accumulator reads and writes two bytes each time, later
// stores overwriting the upper byte of earlier ones).
template <int M>
void sheet_source_from_table(CpuState *cpu, uint16_t bankBase, uint16_t highBase,
                             uint16_t lowBase) {
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, bankBase, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0xCA));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, highBase, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0xC9));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, lowBase, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0xC8));
}
// Cycles of the three table loads and stores above.
template <int M, int X>
constexpr uint32_t kSheetSourceCycles = RVZ_N(M, X, 0xB9, 0x85, 0xB9, 0x85, 0xB9, 0x85);

// STA $02; STA $05 (8-bit).
void store_destination_bank(CpuState *cpu) {
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
}
// STZ $00; LDA #hi; STA $01 (8-bit).
void store_destination_address(CpuState *cpu, uint8_t hi) {
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, hi);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
}

// The decompressor from $00:E7A3 (m = 1, x = 0, Y = output offset): one
// command per pass until the end marker $FF, then SEP #$10 and RTS at $E7AC.
// Each stream byte comes from $00:E843 (the fetch routine moves the source
// pointer across ROM banks).
int decompress_commands(CpuState *cpu, RevozeFrame &f) {
next_command:
  RVZ_BLOCK(0xE7A3, RVZ_N(1, 0, 0x20));
  RVZ_JSR(0xE843, 0xE7A3);
  RVZ_BLOCK(0xE7A6, RVZ_N(1, 0, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(!cpu->z, header);
  RVZ_BLOCK(0xE7AA, RVZ_N(1, 0, 0xE2, 0x60));
  revoze_sep(cpu, 0x10);
  RVZ_RTS(0xE7AC);

header:
  RVZ_BLOCK(0xE7AD, RVZ_N(1, 0, 0x85, 0x29, 0xC9, 0xF0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xCD));
  revoze_set_a<1>(cpu, cpu->A & 0xE0);
  revoze_cmp<1>(cpu, 0xE0);
  RVZ_BRANCH(cpu->z, long_header);
  // Short header: the command in bits 7-5 waits on the stack, length - 1 in A.
  RVZ_BLOCK(0xE7B5, RVZ_N(1, 0, 0x48, 0xA5, 0xC2) + RVZ_N(0, 0, 0x29, 0x80));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xCD));
  revoze_rep(cpu, 0x20);
  revoze_set_a<0>(cpu, cpu->A & 0x001F);
  goto length;

long_header:
  // Long header: bits 4-2 become the command; H AND 3 and the next byte the length - 1.
  RVZ_BLOCK(0xE7BF, RVZ_N(1, 0, 0xA5, 0x0A, 0x0A, 0x0A, 0x29, 0x48, 0xA5, 0x29, 0xEB, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xCD));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_set_a<1>(cpu, cpu->A & 0xE0);
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xCD));
  revoze_set_a<1>(cpu, cpu->A & 0x03);
  revoze_xba(cpu);
  RVZ_JSR(0xE843, 0xE7CC);
  RVZ_BLOCK(0xE7CF, RVZ_N(1, 0, 0xC2));
  revoze_rep(cpu, 0x20);

length:
  RVZ_BLOCK(0xE7D1, RVZ_N(0, 0, 0x1A, 0x85, 0xE2) + RVZ_N(1, 0, 0x68, 0xF0));
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xCB));
  revoze_sep(cpu, 0x20);
  revoze_pla<1>(cpu);
  RVZ_BRANCH(cpu->z, literal);
  RVZ_BLOCK(0xE7D9, RVZ_N(1, 0, 0x30));
  RVZ_BRANCH(cpu->n, back_reference);
  RVZ_BLOCK(0xE7DB, RVZ_N(1, 0, 0x0A, 0x10));
  revoze_asl_a<1>(cpu);
  RVZ_BRANCH(!cpu->n, byte_fill);
  RVZ_BLOCK(0xE7DE, RVZ_N(1, 0, 0x0A, 0x10));
  revoze_asl_a<1>(cpu);
  RVZ_BRANCH(!cpu->n, word_fill);

  // Incrementing fill: V, V+1, ... (8-bit sums).
  RVZ_BLOCK(0xE7E1, RVZ_N(1, 0, 0x20));
  RVZ_JSR(0xE843, 0xE7E1);
  RVZ_BLOCK(0xE7E4, RVZ_N(1, 0, 0xA6));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0xCB));
increment_loop:
  RVZ_BLOCK(0xE7E6, RVZ_N(1, 0, 0x97, 0x1A, 0xC8, 0xCA, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
  revoze_inc_a<1>(cpu);
  revoze_iny<0>(cpu);
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->z, increment_loop);
  RVZ_BLOCK(0xE7ED, RVZ_N(1, 0, 0x80));
  goto next_command;

literal:
  RVZ_BLOCK(0xE7EF, RVZ_N(1, 0, 0x20));
  RVZ_JSR(0xE843, 0xE7EF);
  RVZ_BLOCK(0xE7F2, RVZ_N(1, 0, 0x97, 0xC8, 0xA6, 0xCA, 0x86, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
  revoze_iny<0>(cpu);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0xCB));
  revoze_dex<0>(cpu);
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0xCB));
  RVZ_BRANCH(!cpu->z, literal);
  RVZ_BLOCK(0xE7FC, RVZ_N(1, 0, 0x80));
  goto next_command;

byte_fill:
  RVZ_BLOCK(0xE7FE, RVZ_N(1, 0, 0x20));
  RVZ_JSR(0xE843, 0xE7FE);
  RVZ_BLOCK(0xE801, RVZ_N(1, 0, 0xA6));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0xCB));
byte_fill_loop:
  RVZ_BLOCK(0xE803, RVZ_N(1, 0, 0x97, 0xC8, 0xCA, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
  revoze_iny<0>(cpu);
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->z, byte_fill_loop);
  RVZ_BLOCK(0xE809, RVZ_N(1, 0, 0x80));
  goto next_command;

word_fill:
  RVZ_BLOCK(0xE80B, RVZ_N(1, 0, 0x20));
  RVZ_JSR(0xE843, 0xE80B);
  RVZ_BLOCK(0xE80E, RVZ_N(1, 0, 0xEB, 0x20));
  revoze_xba(cpu);
  RVZ_JSR(0xE843, 0xE80F);
  RVZ_BLOCK(0xE812, RVZ_N(1, 0, 0xA6));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0xCB));
word_fill_loop:
  RVZ_BLOCK(0xE814, RVZ_N(1, 0, 0xEB, 0x97, 0xC8, 0xCA, 0xF0));
  revoze_xba(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
  revoze_iny<0>(cpu);
  revoze_dex<0>(cpu);
  RVZ_BRANCH(cpu->z, word_fill_done);
  RVZ_BLOCK(0xE81B, RVZ_N(1, 0, 0xEB, 0x97, 0xC8, 0xCA, 0xD0));
  revoze_xba(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
  revoze_iny<0>(cpu);
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->z, word_fill_loop);
word_fill_done:
  RVZ_BLOCK(0xE822, RVZ_N(1, 0, 0x4C));
  goto next_command;

back_reference:
  // Copies from the absolute output offset O1:O0 upwards, one byte at a time.
  RVZ_BLOCK(0xE825, RVZ_N(1, 0, 0x20));
  RVZ_JSR(0xE843, 0xE825);
  RVZ_BLOCK(0xE828, RVZ_N(1, 0, 0xEB, 0x20));
  revoze_xba(cpu);
  RVZ_JSR(0xE843, 0xE829);
  RVZ_BLOCK(0xE82C, RVZ_N(1, 0, 0xEB, 0xAA));
  revoze_xba(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
copy_loop:
  RVZ_BLOCK(0xE82E, RVZ_N(1, 0, 0x5A, 0x9B, 0xB7, 0xBB, 0x7A, 0x97, 0xC8, 0xE8, 0xC2) +
                        RVZ_N(0, 0, 0xC6, 0xE2) + RVZ_N(1, 0, 0xD0));
  revoze_push_index<0>(cpu, cpu->Y);
  revoze_set_index<0>(cpu, cpu->Y, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
  revoze_set_index<0>(cpu, cpu->X, cpu->Y);
  revoze_pull_index<0>(cpu, cpu->Y);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
  revoze_iny<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_rep(cpu, 0x20);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0xCB));
  revoze_sep(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, copy_loop);
  RVZ_BLOCK(0xE840, RVZ_N(1, 0, 0x4C));
  goto next_command;
}

// REP #$10; LDY #$0000 (the output offset starts at 0).
void decompress_start(CpuState *cpu) {
  revoze_rep(cpu, 0x10);
  revoze_ldy<0>(cpu, 0);
}
constexpr uint32_t kDecompressStartCycles = RVZ_N(1, 0, 0xC2, 0xA0);

}  // namespace

// $00:E79E Decompress: both pointers already set.
RVZ_BODY(Decompress) {
  RVZ_BLOCK(0xE79E, kDecompressStartCycles);
  decompress_start(cpu);
  return decompress_commands(cpu, f);
}
// One shared body: it sets x = 0 before anything depends on the index width.
RVZ_ROUTINE(Decompress, 0x00E79E, M1X0, M1X1)

// $00:E75C: destination $7F:4600, sprite sheet Y, then into Decompress.
RVZ_BODY(bank_00_E75C) {
  RVZ_BLOCK(0xE75C, RVZ_N(M, X, 0x64, 0xA9, 0x85, 0xA9, 0x80));
  store_destination_address(cpu, 0x46);
  revoze_lda<1>(cpu, 0x7F);
  RVZ_BLOCK(0xE76E, RVZ_N(M, X, 0x85, 0x85, 0x80) + (kSheetSourceCycles<M, X>));
  store_destination_bank(cpu);
  sheet_source_from_table<M>(cpu, 0xCFF3, 0xD0D2, 0xD1B1);
  RVZ_JMP(0xE79E, 0xE76E);
}
RVZ_ROUTINE(bank_00_E75C, 0x00E75C, M1X1)

// $00:E766: destination $7F:4000, sprite sheet Y, then into Decompress.
RVZ_BODY(bank_00_E766) {
  RVZ_BLOCK(0xE766,
            RVZ_N(M, X, 0x64, 0xA9, 0x85, 0xA9, 0x85, 0x85, 0x80) + (kSheetSourceCycles<M, X>));
  store_destination_address(cpu, 0x40);
  revoze_lda<1>(cpu, 0x7F);
  store_destination_bank(cpu);
  sheet_source_from_table<M>(cpu, 0xCFF3, 0xD0D2, 0xD1B1);
  RVZ_JMP(0xE79E, 0xE766);
}
RVZ_ROUTINE(bank_00_E766, 0x00E766, M1X1)

// $00:E772 Decomp_spr: sprite sheet Y (entry $73 + Y of the address arrays).
// Decompress has no 16-bit-accumulator variant: the M0 bodies continue in the
// interpreter.
RVZ_BODY(Decomp_spr) {
  RVZ_BLOCK(0xE772, (kSheetSourceCycles<M, X>)+RVZ_N(M, X, 0x80));
  sheet_source_from_table<M>(cpu, 0xCFF3, 0xD0D2, 0xD1B1);
  RVZ_JMP(0xE79E, 0xE772);
}
RVZ_ROUTINE(Decomp_spr, 0x00E772, M0X0, M0X1, M1X0, M1X1)

// $00:E783: destination $7F:4000, background sheet Y, the decompressor inline.
RVZ_BODY(bank_00_E783) {
  RVZ_BLOCK(0xE783, RVZ_N(M, X, 0x64, 0xA9, 0x85, 0xA9, 0x85, 0x85) +
                        (kSheetSourceCycles<M, X>)+RVZ_N(M, X, 0xC2) + RVZ_N(M, 0, 0xA0));
  store_destination_address(cpu, 0x40);
  revoze_lda<1>(cpu, 0x7F);
  store_destination_bank(cpu);
  sheet_source_from_table<M>(cpu, 0xCF80, 0xD05F, 0xD13E);
  decompress_start(cpu);
  return decompress_commands(cpu, f);
}
RVZ_ROUTINE(bank_00_E783, 0x00E783, M1X0, M1X1)

// $00:E78B: destination bank from A, background sheet Y, the decompressor inline.
RVZ_BODY(bank_00_E78B) {
  RVZ_BLOCK(0xE78B, RVZ_N(M, X, 0x85, 0x85) + (kSheetSourceCycles<M, X>)+RVZ_N(M, X, 0xC2) +
                        RVZ_N(M, 0, 0xA0));
  store_destination_bank(cpu);
  sheet_source_from_table<M>(cpu, 0xCF80, 0xD05F, 0xD13E);
  decompress_start(cpu);
  return decompress_commands(cpu, f);
}
RVZ_ROUTINE(bank_00_E78B, 0x00E78B, M1X1)

// $00:E78F Decomp_bg: background sheet Y, running on into Decompress.
RVZ_BODY(Decomp_bg) {
  RVZ_BLOCK(0xE78F, (kSheetSourceCycles<M, X>));
  sheet_source_from_table<M>(cpu, 0xCF80, 0xD05F, 0xD13E);
  RVZ_JMP(0xE79E, 0xE78F);
}
RVZ_ROUTINE(Decomp_bg, 0x00E78F, M0X0, M0X1, M1X0, M1X1)

// $00:E031 LoadNewSpriteGFXSet: the four 3bpp sprite sheets at $7E:7800-$7E:8FFF
// expanded to the 4bpp copy at $7F:0000-$7F:1FFF, slots 0-2 low, slot 3 high
// only for sheets $52, $53, $5A and $5B ($7E:C2FF). No PPU register is written.
RVZ_BODY(LoadNewSpriteGFXSet) {
  static constexpr uint16_t kHighSheets[] = {0x52, 0x53, 0x5A, 0x5B};
  RVZ_BLOCK(0xE031, RVZ_N(1, X, 0xA9, 0x85, 0x85, 0xC2) + RVZ_N(0, 0, 0xA9, 0xA2, 0xA0, 0x20));
  revoze_lda<1>(cpu, 0x7E);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_rep(cpu, 0x31);
  revoze_lda<0>(cpu, 0x7800);
  revoze_ldx<0>(cpu, 0x0000);
  revoze_ldy<0>(cpu, 0x00C0);
  RVZ_JSR(0xDFB8, 0xE042);
  RVZ_BLOCK(0xE045, RVZ_N(0, 0, 0xA0, 0xAF, 0x29, 0xC9, 0xF0));
  revoze_ldy<0>(cpu, 0x0040);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC2FF));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, kHighSheets[0]);
  for (int i = 1;; i++) {
    RVZ_BRANCH(cpu->z, high);
    if (i == 4) break;
    RVZ_BLOCK(uint16_t(0xE04F + 5 * i), RVZ_N(0, 0, 0xC9, 0xF0));
    revoze_cmp<0>(cpu, kHighSheets[i]);
  }
  RVZ_BLOCK(0xE063, RVZ_N(0, 0, 0xA5, 0x20));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  RVZ_JSR(0xDFB8, 0xE065);
  RVZ_BLOCK(0xE068, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x6B));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xE06A);
high:
  RVZ_BLOCK(0xE06B, RVZ_N(0, 0, 0xA5, 0x20));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  RVZ_JSR(0xDF4F, 0xE06D);
  RVZ_BLOCK(0xE070, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x6B));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xE072);
}
// One body: the index width is set before it matters.
RVZ_ROUTINE(LoadNewSpriteGFXSet, 0x00E031, M1X0, M1X1)

// $00:E19B InitializeTilesets: every sheet of the screen to VRAM. The common
// sprite sheets to $4400; the four sprite sheets of set $0AA3 (a zero entry
// keeps the sheet remembered in $7E:C2FC + slot) through $7E:7800-$7E:8A00 to
// $5000; the eight background sheets of set $0AA1 and sub-set $0AA2 (a zero
// sub-set entry takes the set's default) to $2000, slots 4-1 kept decompressed
// at $7E:6000-$7E:7200 and recorded in $7E:C2F8-$7E:C2FB.
RVZ_BODY(InitializeTilesets) {
  RVZ_BLOCK(0xE19B, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA9, 0x8D, 0x9C, 0xA9, 0x8D, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_lda<1>(cpu, 0x44);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2117));
  RVZ_JSR(0xE6B7, 0xE1AB);
  RVZ_BLOCK(0xE1AE, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0xAD, 0x29, 0x0A, 0x0A, 0xA8, 0xE2) +
                        RVZ_N(1, 0, 0xB9, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0AA3));
  revoze_and<0>(cpu, 0x00FF);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xDB57, cpu->Y));
  // Sprite slots 0-3 to direct page $09 down to $06.
  for (int k = 0; k < 4; k++) {
    const uint16_t at = uint16_t(0xE1C4 + 15 * k);  // LDA $7EC2FC + k
    if (k > 0) {
      RVZ_BLOCK(uint16_t(at - 0x0F), RVZ_N(1, 0, 0xAF, 0x85, 0xB9, 0xF0));
      revoze_lda<1>(cpu, revoze_ea_long(0x7EC2FC + uint32_t(k - 1)));
      revoze_sta<1>(cpu, revoze_ea_dp(cpu, uint8_t(0x09 - (k - 1))));
      revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, uint16_t(0xDB57 + k), cpu->Y));
    }
    if (!cpu->z) {
      RVZ_BLOCK(uint16_t(at - 0x04), RVZ_N(1, 0, 0x8F));
      revoze_sta<1>(cpu, revoze_ea_long(0x7EC2FC + uint32_t(k)));
    } else {
      revoze_branch_taken(cpu);
    }
  }
  RVZ_BLOCK(0xE1F1, RVZ_N(1, 0, 0xAF, 0x85, 0xE2) + RVZ_N(1, 1, 0xA9, 0x85, 0xA4, 0xA2, 0x20));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC2FF));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sep(cpu, 0x10);
  revoze_lda<1>(cpu, 0x7E);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_ldx<1>(cpu, 0x78);
  RVZ_JSR(0xE583, 0xE201);
  RVZ_BLOCK(0xE204, RVZ_N(1, 1, 0xA4, 0xA2, 0x20));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_ldx<1>(cpu, 0x7E);
  RVZ_JSR(0xE583, 0xE208);
  RVZ_BLOCK(0xE20B, RVZ_N(1, 1, 0xA4, 0xA2, 0x20));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_ldx<1>(cpu, 0x84);
  RVZ_JSR(0xE583, 0xE20F);
  RVZ_BLOCK(0xE212, RVZ_N(1, 1, 0xA4, 0xA2, 0x20));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_ldx<1>(cpu, 0x8A);
  RVZ_JSR(0xE583, 0xE216);
  RVZ_BLOCK(0xE219, RVZ_N(1, 1, 0xC2) +
                        RVZ_N(0, 0, 0xA9, 0x8D, 0xAD, 0x29, 0x0A, 0x0A, 0x0A, 0xA8, 0xAD, 0x29,
                              0x0A, 0x0A, 0xAA, 0xE2) +
                        RVZ_N(1, 0, 0xB9, 0x85, 0xB9, 0x85, 0xB9, 0x85, 0xBD, 0xD0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, 0x2000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0AA1));
  revoze_and<0>(cpu, 0x00FF);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0AA2));
  revoze_and<0>(cpu, 0x00FF);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_sep(cpu, 0x20);
  // Background slots 7, 6, 5 to direct page $0D, $0C, $0B.
  for (int k = 0; k < 3; k++) {
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, uint16_t(0xE073 + k), cpu->Y));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, uint8_t(0x0D - k)));
  }
  // Slots 4-1: the sub-set's sheet, or the set's default for a zero.
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xDD97, cpu->X));
  for (int k = 0; k < 4; k++) {
    const uint16_t at = uint16_t(0xE24D + 14 * k);  // STA $7EC2F8 + k
    if (cpu->z) {
      RVZ_BLOCK(uint16_t(at - 0x03), RVZ_N(1, 0, 0xB9));
      revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, uint16_t(0xE076 + k), cpu->Y));
    } else {
      revoze_branch_taken(cpu);
    }
    if (k < 3) {
      RVZ_BLOCK(at, RVZ_N(1, 0, 0x8F, 0x85, 0xBD, 0xD0));
    } else {
      RVZ_BLOCK(at,
                RVZ_N(1, 0, 0x8F, 0x85, 0xB9, 0x85, 0xE2) + RVZ_N(1, 1, 0xA9, 0x85, 0xA4, 0x20));
    }
    revoze_sta<1>(cpu, revoze_ea_long(0x7EC2F8 + uint32_t(k)));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, uint8_t(0x0A - k)));
    if (k < 3) revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, uint16_t(0xDD98 + k), cpu->X));
  }
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE07A, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sep(cpu, 0x10);
  // Slot numbers in $0F while the eight sheets load: 7, 6, 5 through
  // $7F:4000, 4-1 kept in their own buffers, 0 through $7F:4000.
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  RVZ_JSR(0xE609, 0xE28A);
  RVZ_BLOCK(0xE28D, RVZ_N(1, 1, 0xC6, 0xA4, 0x20));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_JSR(0xE609, 0xE291);
  RVZ_BLOCK(0xE294, RVZ_N(1, 1, 0xC6, 0xA4, 0x20));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  RVZ_JSR(0xE609, 0xE298);
  for (int k = 0; k < 4; k++) {
    const uint16_t at = uint16_t(0xE29B + 11 * k);
    RVZ_BLOCK(at, RVZ_N(1, 1, 0xC6, 0xA9, 0xA4, 0xA2, 0x20));
    revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x0F));
    revoze_lda<1>(cpu, 0x7E);
    revoze_ldy<1>(cpu, revoze_ea_dp(cpu, uint8_t(0x0A - k)));
    revoze_ldx<1>(cpu, uint16_t(0x60 + 6 * k));
    RVZ_JSR(0xE60D, uint16_t(at + 8));
  }
  RVZ_BLOCK(0xE2C7, RVZ_N(1, 1, 0xC6, 0xA4, 0x20));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x06));
  RVZ_JSR(0xE609, 0xE2CB);
  RVZ_BLOCK(0xE2CE, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xE2CF);
}
RVZ_ROUTINE(InitializeTilesets, 0x00E19B, M1X1)

namespace {

// The high 3bpp-to-4bpp expansion to the VRAM data port (16-bit A, 8-bit index):
// plane 3 of a row is the OR of planes 0-2, so every visible colour c becomes
// c + 8. Row r's plane 0 OR plane 1 waits at $BF + X (X = 14 - 2r) for the
// second half of the tile, and $BD holds the row's plane 2.

// LDA [$00]; STA $2118; XBA; ORA [$00]; AND #$00FF; STA $BF,X; INC $00; INC $00;
// DEX; DEX.
void high_row_planes01(CpuState *cpu) {
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2118));
  revoze_xba(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xBF, cpu->X));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_dex<1>(cpu);
  revoze_dex<1>(cpu);
}
constexpr uint32_t kHighRowPlanes01Cycles =
    RVZ_N(0, 1, 0xA7, 0x8D, 0xEB, 0x07, 0x29, 0x95, 0xE6, 0xE6, 0xCA, 0xCA);

// LDA [$00]; AND #$00FF; STA $BD; ORA $BF,X; XBA; ORA $BD; STA $2118; INC $00;
// DEX; DEX.
void high_row_planes23(CpuState *cpu) {
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xBD));
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0xBF, cpu->X));
  revoze_xba(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0xBD));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2118));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_dex<1>(cpu);
  revoze_dex<1>(cpu);
}
constexpr uint32_t kHighRowPlanes23Cycles =
    RVZ_N(0, 1, 0xA7, 0x29, 0x85, 0x15, 0xEB, 0x05, 0x8D, 0xE6, 0xCA, 0xCA);

// One tile of the high expansion laid out two rows per pass, its LDX #$0E at
// `at` (the routine's tile count and return follow at at + $54). False, or true
// with *ret set when the routine must return.
bool high_expand_tile(CpuState *cpu, uint16_t at, int *ret) {
  if (revoze_block(cpu, at, RVZ_N(0, 1, 0xA2), ret)) return true;
  revoze_ldx<1>(cpu, 0x0E);
  for (;;) {
    if (revoze_block(cpu, uint16_t(at + 0x02), 2 * kHighRowPlanes01Cycles + RVZ_N(0, 1, 0x10), ret))
      return true;
    high_row_planes01(cpu);
    high_row_planes01(cpu);
    if (cpu->n) break;
    revoze_branch_taken(cpu);
  }
  if (revoze_block(cpu, uint16_t(at + 0x2A), RVZ_N(0, 1, 0xA2), ret)) return true;
  revoze_ldx<1>(cpu, 0x0E);
  for (;;) {
    if (revoze_block(cpu, uint16_t(at + 0x2C), 2 * kHighRowPlanes23Cycles + RVZ_N(0, 1, 0x10), ret))
      return true;
    high_row_planes23(cpu);
    high_row_planes23(cpu);
    if (cpu->n) break;
    revoze_branch_taken(cpu);
  }
  return false;
}

}  // namespace

// $00:E2D0 LoadDefaultGraphics: sprite sheet 0 read straight from ROM and
// expanded with the high rule to VRAM $4000 (its own copy of the expansion, one
// row per pass), then sheets $6A, $6B and $69 decompressed and sent as they are
// to VRAM $7000, $7400 and $7800.
RVZ_BODY(LoadDefaultGraphics) {
  RVZ_BLOCK(0xE2D0,
            RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA9, 0x8D, 0xAD, 0x85, 0xAD, 0x85, 0xAD, 0x85, 0xC2) +
                RVZ_N(0, 1, 0xA9, 0x8D, 0xA0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0xCFF3));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0xD0D2));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0xD1B1));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x4000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_ldy<1>(cpu, 0x40);
tile:
  RVZ_BLOCK(0xE2F1, RVZ_N(0, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x0E);
planes01:
  RVZ_BLOCK(0xE2F3, kHighRowPlanes01Cycles + RVZ_N(0, 1, 0x10));
  high_row_planes01(cpu);
  RVZ_BRANCH(!cpu->n, planes01);
  RVZ_BLOCK(0xE308, RVZ_N(0, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x0E);
planes23:
  RVZ_BLOCK(0xE30A, kHighRowPlanes23Cycles + RVZ_N(0, 1, 0x10));
  high_row_planes23(cpu);
  RVZ_BRANCH(!cpu->n, planes23);
  RVZ_BLOCK(0xE31F, RVZ_N(0, 1, 0x88, 0xD0));
  revoze_dey<1>(cpu);
  RVZ_BRANCH(!cpu->z, tile);
  RVZ_BLOCK(0xE322, RVZ_N(0, 1, 0xA9, 0x8D, 0xA0, 0xE2) + RVZ_N(1, 1, 0x20));
  revoze_lda<0>(cpu, 0x7000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_ldy<1>(cpu, 0x6A);
  revoze_sep(cpu, 0x20);
  RVZ_JSR(0xE33B, 0xE32C);
  RVZ_BLOCK(0xE32F, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x6B);
  RVZ_JSR(0xE33B, 0xE331);
  RVZ_BLOCK(0xE334, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x69);
  RVZ_JSR(0xE33B, 0xE336);
  RVZ_BLOCK(0xE339, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xE33A);
}
RVZ_ROUTINE(LoadDefaultGraphics, 0x00E2D0, M1X1)

// $00:E33B: sprite sheet Y decompressed to $7F:4000 (through $00:E766), then its
// first 2,048 bytes written word by word to the VRAM data port at the address
// and increment mode the caller set.
RVZ_BODY(bank_00_E33B) {
  RVZ_BLOCK(0xE33B, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xE766, 0xE33B);
  RVZ_BLOCK(0xE33E, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0xA2));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, 0x00FF);
words:
  RVZ_BLOCK(0xE343, 4 * RVZ_N(0, 0, 0xA7, 0x8D, 0xE6, 0xE6) + RVZ_N(0, 0, 0xCA, 0x10));
  for (int i = 0; i < 4; i++) {
    revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2118));
    revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  }
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->n, words);
  RVZ_BLOCK(0xE36A, RVZ_N(0, 0, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xE36C);
}
RVZ_ROUTINE(bank_00_E33B, 0x00E33B, M1X1)

// $00:E36D: sprite sheet $67 to VRAM word address $7800 (increment after $2119).
RVZ_BODY(Attract_LoadBG3GFX) {
  RVZ_BLOCK(0xE36D, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0xA9, 0x8D, 0x9C, 0xA9, 0x8D, 0xA0, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<M>(cpu, 0x80);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_lda<M>(cpu, 0x78);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x2117));
  revoze_ldy<X>(cpu, 0x67);
  RVZ_JSR(0xE33B, 0xE37F);
  RVZ_BLOCK(0xE382, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xE383);
}
RVZ_ROUTINE(Attract_LoadBG3GFX, 0x00E36D, M1X1)

// $00:E384: the common sprite sheets to VRAM word address $4400.
RVZ_BODY(bank_00_E384) {
  RVZ_BLOCK(0xE384, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA9, 0x8D, 0x9C, 0xA9, 0x8D, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_lda<1>(cpu, 0x44);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2117));
  RVZ_JSR(0xE6B7, 0xE394);
  RVZ_BLOCK(0xE397, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xE398);
}
RVZ_ROUTINE(bank_00_E384, 0x00E384, M1X1)

// $00:E399: the 16 KB at $18:C000 to the high bytes of VRAM words $0000-$3FFF.
RVZ_BODY(TransferMode7Characters) {
  RVZ_BLOCK(0xE399,
            RVZ_N(1, X, 0xA9, 0x85, 0xA9, 0x8D, 0x9C, 0x9C, 0xC2) + RVZ_N(1, 0, 0xA0, 0x84, 0xA0));
  revoze_lda<1>(cpu, 0x18);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x2117));
  revoze_rep(cpu, 0x10);
  revoze_ldy<0>(cpu, 0xC000);
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldy<0>(cpu, 0x0000);
bytes:
  RVZ_BLOCK(0xE3B2, 4 * RVZ_N(1, 0, 0xB7, 0x8D, 0xC8) + RVZ_N(1, 0, 0xC0, 0xD0));
  for (int i = 0; i < 4; i++) {
    revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2119));
    revoze_iny<0>(cpu);
  }
  revoze_cpy<0>(cpu, 0x4000);
  RVZ_BRANCH(!cpu->z, bytes);
  RVZ_BLOCK(0xE3CF, RVZ_N(1, 0, 0xE2, 0x6B));
  revoze_sep(cpu, 0x10);
  RVZ_RTL(0xE3D1);
}
// One body: the index width is set before it matters.
RVZ_ROUTINE(TransferMode7Characters, 0x00E399, M1X0, M1X1)

// $00:E4E9 LoadFileSelectGraphics: sprite size and base 2; sheets $5E and $5F
// decompressed and expanded with the high rule to VRAM $5000; the 4 KB font at
// $0E:8000 to VRAM $7000 (read and written through the caller's data bank);
// then the first 1,536 bytes of sheet $6B, as they are, behind it.
RVZ_BODY(LoadFileSelectGraphics) {
  RVZ_BLOCK(0xE4E9,
            RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x8D, 0x9C, 0xA9, 0x8D, 0x8B, 0x4B, 0xAB, 0xA0, 0x20));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2101));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_lda<1>(cpu, 0x50);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2117));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_ldy<1>(cpu, 0x5E);
  RVZ_JSR(0xE766, 0xE500);
  RVZ_BLOCK(0xE503, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA0, 0x20));
  revoze_rep(cpu, 0x20);
  revoze_ldy<1>(cpu, 0x3F);
  RVZ_JSR(0xE5AF, 0xE507);
  RVZ_BLOCK(0xE50A, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x5F);
  RVZ_JSR(0xE766, 0xE50C);
  RVZ_BLOCK(0xE50F, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA0, 0x20));
  revoze_rep(cpu, 0x20);
  revoze_ldy<1>(cpu, 0x3F);
  RVZ_JSR(0xE5AF, 0xE513);
  RVZ_BLOCK(0xE516,
            RVZ_N(1, 1, 0xAB, 0xA9, 0x85, 0xC2) + RVZ_N(0, 0, 0xA9, 0x8D, 0xA9, 0x85, 0xA2));
  revoze_plb(cpu);
  revoze_lda<1>(cpu, 0x0E);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, 0x7000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_lda<0>(cpu, 0x8000);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<0>(cpu, 0x07FF);
font:
  RVZ_BLOCK(0xE52B, RVZ_N(0, 0, 0xA7, 0x8D, 0xE6, 0xE6, 0xCA, 0x10));
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2118));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->n, font);
  RVZ_BLOCK(0xE537, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA0, 0x20));
  revoze_sep(cpu, 0x30);
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_ldy<1>(cpu, 0x6B);
  RVZ_JSR(0xE766, 0xE53E);
  RVZ_BLOCK(0xE541, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0xA2));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, 0x02FF);
sheet:
  RVZ_BLOCK(0xE546, RVZ_N(0, 0, 0xA7, 0x8D, 0xE6, 0xE6, 0xCA, 0x10));
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2118));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->n, sheet);
  RVZ_BLOCK(0xE552, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_sep(cpu, 0x30);
  revoze_plb(cpu);
  RVZ_RTL(0xE555);
}
RVZ_ROUTINE(LoadFileSelectGraphics, 0x00E4E9, M1X1)

// $00:E556: the 4 KB font at $0E:8000 to VRAM word address $7000, sprite base 2.
RVZ_BODY(TransferFontToVRAM) {
  RVZ_BLOCK(0xE556, RVZ_N(1, X, 0xA9, 0x8D, 0xA9, 0x8D, 0xA9, 0x85, 0xC2) +
                        RVZ_N(0, 0, 0xA9, 0x8D, 0xA9, 0x85, 0xA2));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2101));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_lda<1>(cpu, 0x0E);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, 0x7000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_lda<0>(cpu, 0x8000);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<0>(cpu, 0x07FF);
words:
  RVZ_BLOCK(0xE574, RVZ_N(0, 0, 0xA7, 0x8D, 0xE6, 0xE6, 0xCA, 0x10));
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2118));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->n, words);
  RVZ_BLOCK(0xE580, RVZ_N(0, 0, 0xE2, 0x6B));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xE582);
}
RVZ_ROUTINE(TransferFontToVRAM, 0x00E556, M1X0, M1X1)

// $00:E583 LoadSpriteGraphics: sprite sheet Y decompressed to the buffer
// $02:XX00 and its 64 tiles to the VRAM data port, high for sheets $52, $53,
// $5A, $5B, $5C, $5E and $5F, low for every other. With 16-bit index registers
// at entry X is stored as a word (its high byte becomes the bank) and Y pushed
// as one; the decompressor returns with 8-bit ones, so one byte of Y stays on
// the stack for the return to sort out, as on the console.
RVZ_BODY(LoadSpriteGraphics) {
  static constexpr uint8_t kHighSheets[] = {0x52, 0x53, 0x5A, 0x5B, 0x5C, 0x5E, 0x5F};
  RVZ_BLOCK(0xE583, RVZ_N(1, X, 0x64, 0x86, 0x5A, 0x20));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stx<X>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_push_index<X>(cpu, cpu->Y);
  RVZ_JSR(0xE772, 0xE588);
  RVZ_BLOCK(0xE58B, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA0, 0xFA, 0xE0, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_ldy<1>(cpu, 0x3F);
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_cpx<1>(cpu, kHighSheets[0]);
  for (int i = 1;; i++) {
    if (cpu->z) {  // BEQ $E5AF, the high expansion that follows
      revoze_branch_taken(cpu);
      RVZ_JMP(0xE5AF, uint16_t(0xE58E + 4 * i));
    }
    if (i == 7) break;
    RVZ_BLOCK(uint16_t(0xE590 + 4 * i), RVZ_N(0, 1, 0xE0, 0xF0));
    revoze_cpx<1>(cpu, kHighSheets[i]);
  }
  RVZ_BLOCK(0xE5AC, RVZ_N(0, 1, 0x4C));
  RVZ_JMP(0xE63C, 0xE5AC);
}
RVZ_ROUTINE(LoadSpriteGraphics, 0x00E583, M1X0, M1X1)

// $00:E5AF Do3To4High: Y + 1 tiles (8-bit Y) from [$00] to the VRAM data port
// with the high rule; one byte past the last tile is read.
RVZ_BODY(Do3To4High) {
tile:
  if (int r; high_expand_tile(cpu, 0xE5AF, &r)) return r;
  RVZ_BLOCK(0xE603, RVZ_N(0, 1, 0x88, 0x10));
  revoze_dey<1>(cpu);
  RVZ_BRANCH(!cpu->n, tile);
  RVZ_BLOCK(0xE606, RVZ_N(0, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0xE608);
}
RVZ_ROUTINE(Do3To4High, 0x00E5AF, M0X1)

template <int M, int X>
int Do3To4Low_body(CpuState *cpu, RevozeFrame &f);

namespace {

// From $00:E616, after background sheet Y was decompressed to the buffer at
// [$00]: its 64 tiles to the VRAM data port, high or low by the background set
// $0AA1 and the slot $0F. With kOwnLowCopy the low expansion that follows at
// $00:E63C runs as this routine's own code; otherwise it is a jump.
template <bool kOwnLowCopy>
int expand_background_sheet(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xE616, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA0, 0xAE, 0xE0, 0x90));
  revoze_rep(cpu, 0x20);
  revoze_ldy<1>(cpu, 0x3F);
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0AA1));
  revoze_cpx<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->c, below_20);
  // Sets $20 and up: slots 7, 2, 4 and 3 high.
  RVZ_BLOCK(0xE621, RVZ_N(0, 1, 0xA6, 0xE0, 0xF0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_cpx<1>(cpu, 0x07);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xE5AF, 0xE625);
  }
  RVZ_BLOCK(0xE627, RVZ_N(0, 1, 0xE0, 0xF0));
  revoze_cpx<1>(cpu, 0x02);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xE5AF, 0xE629);
  }
  RVZ_BLOCK(0xE62B, RVZ_N(0, 1, 0xE0, 0xF0));
  revoze_cpx<1>(cpu, 0x04);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xE5AF, 0xE62D);
  }
  RVZ_BLOCK(0xE62F, RVZ_N(0, 1, 0xE0, 0xD0));
  revoze_cpx<1>(cpu, 0x03);
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xE63C, 0xE631);
  }
high:
  RVZ_BLOCK(0xE633, RVZ_N(0, 1, 0x4C));
  RVZ_JMP(0xE5AF, 0xE633);
below_20:
  // Sets below $20: slots 4 and up high.
  RVZ_BLOCK(0xE636, RVZ_N(0, 1, 0xA6, 0xE0, 0xB0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_cpx<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->c, high);
  if constexpr (kOwnLowCopy)
    return Do3To4Low_body<0, 1>(cpu, f);
  else
    RVZ_JMP(0xE63C, 0xE63A);
}

}  // namespace

// $00:E609 LoadBackgroundGraphics: background sheet Y through $7F:4000 to VRAM.
RVZ_BODY(LoadBackgroundGraphics) {
  RVZ_BLOCK(0xE609, RVZ_N(1, 1, 0xA9, 0xA2, 0x64, 0x86, 0x85, 0x20));
  revoze_lda<1>(cpu, 0x7F);
  revoze_ldx<1>(cpu, 0x40);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  RVZ_JSR(0xE78F, 0xE613);
  return expand_background_sheet<false>(cpu, f);
}
RVZ_ROUTINE(LoadBackgroundGraphics, 0x00E609, M1X1)

// $00:E60D: background sheet Y through the buffer A:X00 (kept for later
// reloads) to VRAM.
RVZ_BODY(bank_00_E60D) {
  RVZ_BLOCK(0xE60D, RVZ_N(1, 1, 0x64, 0x86, 0x85, 0x20));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  RVZ_JSR(0xE78F, 0xE613);
  return expand_background_sheet<true>(cpu, f);
}
RVZ_ROUTINE(bank_00_E60D, 0x00E60D, M1X1)

// $00:E63C Do3To4Low: Y + 1 tiles (8-bit Y) from [$00] to the VRAM data port with
// plane 3 left 0, one tile per pass: eight plane-0/1 words, then eight words of
// the plane-2 byte.
RVZ_BODY(Do3To4Low) {
tile:
  RVZ_BLOCK(0xE63C, 8 * RVZ_N(0, 1, 0xA7, 0x8D) + 8 * RVZ_N(0, 1, 0xE6, 0xE6) + RVZ_N(0, 1, 0xA2));
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2118));
  for (int row = 1; row < 8; row++) {
    revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2118));
  }
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<1>(cpu, 0x01);
plane2:
  RVZ_BLOCK(0xE686, 4 * RVZ_N(0, 1, 0xA7, 0x29, 0x8D, 0xE6) + RVZ_N(0, 1, 0xCA, 0x10));
  for (int row = 0; row < 4; row++) {
    revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00));
    revoze_set_a<0>(cpu, cpu->A & 0x00FF);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2118));
    revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  }
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, plane2);
  RVZ_BLOCK(0xE6B1, RVZ_N(0, 1, 0x88, 0x10));
  revoze_dey<1>(cpu);
  RVZ_BRANCH(!cpu->n, tile);
  RVZ_BLOCK(0xE6B4, RVZ_N(0, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0xE6B6);
}
RVZ_ROUTINE(Do3To4Low, 0x00E63C, M0X1)

namespace {

// Sheet pointer $00-$02 from the sprite sheet arrays at Y: LDA $CFF3,Y; STA $02;
// LDA $D0D2,Y; STA $01; LDA $D1B1,Y; STA $00 at width M (16-bit loads and
// stores overlap, the later ones winning).
template <int M>
void sprite_sheet_pointer(CpuState *cpu) {
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xCFF3, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xD0D2, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xD1B1, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
}

}  // namespace

// $00:E6B7 LoadCommonSprites: the common sprite sheet $0AA4, read straight from
// ROM, with the high rule at the caller's VRAM address; then in module 1
// sheets $5E and $5F decompressed through $7F:4000 (high), otherwise 128 tiles
// of sheet 6's ROM data with the low rule. A 16-bit accumulator at entry reads
// the common sheet's address with word loads.
RVZ_BODY(LoadCommonSprites) {
  RVZ_BLOCK(0xE6B7,
            RVZ_N(M, 1, 0xAC, 0xB9, 0x85, 0xB9, 0x85, 0xB9, 0x85, 0xC2) + RVZ_N(0, 1, 0xA0));
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, 0x0AA4));
  sprite_sheet_pointer<M>(cpu);
  revoze_rep(cpu, 0x20);
  revoze_ldy<1>(cpu, 0x40);
tile:
  if (int r; high_expand_tile(cpu, 0xE6CD, &r)) return r;
  RVZ_BLOCK(0xE721, RVZ_N(0, 1, 0x88, 0xD0));
  revoze_dey<1>(cpu);
  RVZ_BRANCH(!cpu->z, tile);
  RVZ_BLOCK(0xE724, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, rom_tiles);
  RVZ_BLOCK(0xE72C, RVZ_N(1, 1, 0x64, 0xA0, 0x84, 0xA9, 0x85, 0xA2, 0x20));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_ldy<1>(cpu, 0x5E);
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<1>(cpu, 0x7F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldx<1>(cpu, 0x40);
  RVZ_JSR(0xE583, 0xE738);
  RVZ_BLOCK(0xE73B, RVZ_N(1, 1, 0xA0, 0x84, 0xA2, 0x4C));
  revoze_ldy<1>(cpu, 0x5F);
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_ldx<1>(cpu, 0x40);
  RVZ_JMP(0xE583, 0xE741);
rom_tiles:
  RVZ_BLOCK(0xE744,
            RVZ_N(1, 1, 0xA0, 0xB9, 0x85, 0xB9, 0x85, 0xB9, 0x85, 0xA0, 0xC2) + RVZ_N(0, 1, 0x4C));
  revoze_ldy<1>(cpu, 0x06);
  sprite_sheet_pointer<1>(cpu);
  revoze_ldy<1>(cpu, 0x7F);
  revoze_rep(cpu, 0x20);
  RVZ_JMP(0xE63C, 0xE759);
}
RVZ_ROUTINE(LoadCommonSprites, 0x00E6B7, M0X1, M1X1)

// $00:E3FA: half-slot $0AAA of the on-demand sprite graphics: 32 raw 3bpp tiles
// of the slot's sheet (from its start or $300 bytes on) expanded with the
// high-half rule to $7F:1000, the NMI asked to upload them to VRAM $4400/$4600
// (update index $0B), the slot's sprite palette loaded, and $0AAA moved on to
// the even partner or to 0. The source pointers step into the next ROM bank at
// $8000.
RVZ_BODY(Graphics_LoadChrHalfSlot) {
  RVZ_BLOCK(0xE3FA, RVZ_N(1, 1, 0xAE, 0xF0));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0AAA));
  RVZ_BRANCH(cpu->z, nothing_pending);
  RVZ_BLOCK(0xE3FF, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xBD, 0x30));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xE3E5, cpu->X));
  RVZ_BRANCH(cpu->n, tiles);
  RVZ_BLOCK(0xE407, RVZ_N(1, 1, 0x8D, 0xE0, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AB1));
  revoze_cpx<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, other_palette);
  RVZ_BLOCK(0xE40E, RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x0A);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AB1));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AA9));
  RVZ_JSL(0x1BED6E, 0xE418);
  RVZ_BLOCK(0xE41C, RVZ_N(1, 1, 0xE6, 0x80));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
  goto tiles;
other_palette:
  RVZ_BLOCK(0xE420, RVZ_N(1, 1, 0xA9, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AA9));
  RVZ_JSL(0x1BED72, 0xE425);
  RVZ_BLOCK(0xE429, RVZ_N(1, 1, 0xE6));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
tiles:
  RVZ_BLOCK(0xE42B, RVZ_N(1, 1, 0xAE, 0xA0, 0x64, 0x64, 0xEE, 0xAD, 0x4A, 0x90));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0AAA));
  revoze_ldy<1>(cpu, 0x44);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0AAA));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0AAA));
  revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(!cpu->c, request);
  RVZ_BLOCK(0xE43D, RVZ_N(1, 1, 0x9C, 0xE0, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0AAA));
  revoze_cpx<1>(cpu, 0x12);
  RVZ_BRANCH(cpu->z, request);
  RVZ_BLOCK(0xE444, RVZ_N(1, 1, 0xA9, 0x85, 0xA0, 0xE0, 0xD0));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_ldy<1>(cpu, 0x46);
  revoze_cpx<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, request);
  RVZ_BLOCK(0xE44E, RVZ_N(1, 1, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0112));
request:
  RVZ_BLOCK(0xE451, RVZ_N(1, 1, 0x8C, 0xA9, 0x85, 0xBC, 0xC0, 0xD0));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x0116));
  revoze_lda<1>(cpu, 0x0B);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x17));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0xE3D1, cpu->X));
  revoze_cpy<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, sheet);
  RVZ_BLOCK(0xE45F, RVZ_N(1, 1, 0xAC));
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, 0x0AA4));
sheet:
  RVZ_BLOCK(0xE462, RVZ_N(1, 1, 0xB9, 0x85, 0x85, 0xB9, 0x85, 0xB9, 0x85, 0xC2) +
                        RVZ_N(0, 0, 0xA0, 0x84, 0xA2, 0xA5, 0x65));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xCFF3, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD0D2, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD1B1, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_rep(cpu, 0x31);
  revoze_ldy<0>(cpu, 0x0020);
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_ldx<0>(cpu, 0x0000);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x08));
tile:
  RVZ_BLOCK(0xE481, RVZ_N(0, 0, 0x85, 0x18, 0x69, 0xD0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  RVZ_BRANCH(!cpu->z, plane2_pointer);
  RVZ_BLOCK(0xE489, RVZ_N(0, 0, 0xA9, 0xE6));
  revoze_lda<0>(cpu, 0x8000);
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x05));
plane2_pointer:
  RVZ_BLOCK(0xE48E, RVZ_N(0, 0, 0x85, 0xA0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_ldy<0>(cpu, 0x0007);
row:
  RVZ_BLOCK(0xE493, RVZ_N(0, 0, 0xA7, 0x9F, 0xEB, 0x07, 0x29, 0x85, 0xE6, 0xE6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F1000, cpu->X));
  revoze_xba(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(!cpu->z, plane2);
  RVZ_BLOCK(0xE4A7, RVZ_N(0, 0, 0xA5, 0x1A, 0x85, 0xE6, 0xA5, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x05));
plane2:
  RVZ_BLOCK(0xE4B2, RVZ_N(0, 0, 0xA7, 0x29, 0x85, 0x05, 0xEB, 0x05, 0x9F, 0xE6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x03));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_xba(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F1010, cpu->X));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x03));
  RVZ_BRANCH(!cpu->z, row_end);
  RVZ_BLOCK(0xE4C6, RVZ_N(0, 0, 0xA9, 0x85, 0xA9, 0x85, 0xE6, 0xE6));
  revoze_lda<0>(cpu, 0x8000);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, 0x8010);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x05));
row_end:
  RVZ_BLOCK(0xE4D4, RVZ_N(0, 0, 0xE8, 0xE8, 0x88, 0x10));
  revoze_set_index<0>(cpu, cpu->X, uint16_t(cpu->X + 2));
  revoze_dey<0>(cpu);
  RVZ_BRANCH(!cpu->n, row);
  RVZ_BLOCK(0xE4D9, RVZ_N(0, 0, 0x8A, 0x18, 0x69, 0xAA, 0xA5, 0xC6, 0xD0));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_BRANCH(!cpu->z, tile);
  RVZ_BLOCK(0xE4E5, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_sep(cpu, 0x30);
  revoze_plb(cpu);
  RVZ_RTL(0xE4E8);
nothing_pending:
  RVZ_BLOCK(0xE3D1, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xE3D1);
}
RVZ_ROUTINE(Graphics_LoadChrHalfSlot, 0x00E3FA, M1X1)
