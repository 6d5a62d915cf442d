// Translated game routines with entries in $01:F000-$01:F7FF: the overlay upload
// list, whose records the NMI copies into video memory.
#include "runtime/revoze_toolkit.h"

// ---------------------------------------------------------------------------
// Overlay upload list at $1100 (data bank): records of a video word address, a
// control word ($0880 row strip, $0881 column strip) and four tile words read
// from the tile-map buffers at $7E:2000 + position. $0C holds the list length,
// $08 the next strip's position, $0A the strips still to write, $06 the
// control word.

int Dungeon_PrepOverlayDma_nextPrep_M0X0(CpuState *cpu);
int Dungeon_PrepOverlayDma_watergate_M0X0(CpuState *cpu);
int Dungeon_PrepOverlayDma_watergate_M0X1(CpuState *cpu);

// $01:F762 bank_01_F762: starts a new list ($0C = 0) and runs on into the
// block set-up at $01:F764.
RVZ_BODY(bank_01_F762) {
  RVZ_BLOCK(0xF762, RVZ_N(M, X, 0x64));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  return revoze_tail_variant(cpu, f, Dungeon_PrepOverlayDma_nextPrep_M0X0);
}
RVZ_ROUTINE(bank_01_F762, 0x01F762, M0X0)

// $01:F764 Dungeon_PrepOverlayDma_nextPrep: one 4x4 block at $08 appended as
// four row strips, or four column strips when its left column is 29-31 of a
// 32-column region (a row would run into the next region there).
RVZ_BODY(Dungeon_PrepOverlayDma_nextPrep) {
  RVZ_BLOCK(0xF764, RVZ_N(M, X, 0xA9, 0x85, 0xA4, 0xA9, 0x85, 0xA5, 0x29, 0xC9, 0x90));
  revoze_lda<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, 0x0880);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_and<0>(cpu, 0x003F);
  revoze_cmp<0>(cpu, 0x003A);
  RVZ_BRANCH(!cpu->c, strips);
  RVZ_BLOCK(0xF77A, RVZ_N(M, X, 0xE6));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x06));
strips:
  if constexpr (X == 1) return revoze_tail_variant(cpu, f, Dungeon_PrepOverlayDma_watergate_M0X1);
  return revoze_tail_variant(cpu, f, Dungeon_PrepOverlayDma_watergate_M0X0);
}
RVZ_ROUTINE(Dungeon_PrepOverlayDma_nextPrep, 0x01F764, M0X0, M0X1)

// $01:F77C Dungeon_PrepOverlayDma_watergate: $0A strips from $08 on, each
// record at $1100 + Y; the new length in Y, A and $0C. The count is tested
// after each strip, so a count of 0 writes one strip.
RVZ_BODY(Dungeon_PrepOverlayDma_watergate) {
strip:
  // The strip's video word address: ((P & $40) << 4) | ((P & $303E) >> 1) |
  // ((P & $0F80) >> 2), passing through $00.
  RVZ_BLOCK(0xF77C, RVZ_N(M, X, 0xA6, 0x8A, 0x29, 0xF0));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_and<0>(cpu, 0x0040);
  RVZ_BRANCH(cpu->z, column_bits);
  RVZ_BLOCK(0xF784, RVZ_N(M, X, 0xA9));
  revoze_lda<0>(cpu, 0x0400);
column_bits:
  RVZ_BLOCK(0xF787, RVZ_N(M, X, 0x85, 0x8A, 0x29, 0x4A, 0x04, 0x8A, 0x29, 0x4A, 0x4A, 0x05, 0x99,
                      0xBF, 0x99, 0xA5, 0x99, 0x4A, 0xB0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_and<0>(cpu, 0x303E);
  revoze_lsr_a<0>(cpu);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_and<0>(cpu, 0x0F80);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_lda<0>(cpu, revoze_ea_long(0x7E2000, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1104, cpu->Y));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1102, cpu->Y));
  revoze_lsr_a<0>(cpu);
  RVZ_BRANCH(cpu->c, column);
  // Row strip: the next three tiles to the right, then one row down.
  RVZ_BLOCK(0xF7AA, RVZ_N(M, X, 0xBF, 0x99, 0xBF, 0x99, 0xBF, 0x99, 0xA5, 0x18, 0x69, 0x85, 0x80));
  for (uint16_t k = 1; k < 4; k++) {
    revoze_lda<0>(cpu, revoze_ea_long(0x7E2000 + 2 * k, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x1104 + 2 * k), cpu->Y));
  }
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  goto next;
column:
  // Column strip: the next three tiles down, then one column right.
  RVZ_BLOCK(0xF7C9, RVZ_N(M, X, 0xBF, 0x99, 0xBF, 0x99, 0xBF, 0x99, 0xE6, 0xE6));
  for (uint16_t k = 1; k < 4; k++) {
    revoze_lda<0>(cpu, revoze_ea_long(0x7E2000 + 0x80 * k, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x1104 + 2 * k), cpu->Y));
  }
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x08));
next:
  RVZ_BLOCK(0xF7E2, RVZ_N(M, X, 0x98, 0x18, 0x69, 0xA8, 0xC6, 0xD0));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x000C);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  // A count of 0 would wrap to $FFFF and run 65,535 strips over work RAM: it
  // ends here after its one strip, as a count of 1 does.
  RVZ_BRANCH(!cpu->z && cpu_read16(cpu, 0, uint16_t(cpu->D + 0x0A)) != 0xFFFF, strip);
  RVZ_BLOCK(0xF7EC, RVZ_N(M, X, 0x84, 0x60));
  revoze_sty<X>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_RTS(0xF7EE);
}
RVZ_ROUTINE(Dungeon_PrepOverlayDma_watergate, 0x01F77C, M0X0, M0X1)
