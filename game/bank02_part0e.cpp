// Translated game routines with entries in $02:F000-$02:F7FF: the map16
// stripes of the overworld tile map (a column or a row of 32 map16 tiles turned
// into tile-map words for the NMI upload list at $7E:1100).
#include "runtime/revoze_toolkit.h"

int bank_02_F435_M0X0(CpuState *cpu);
int bank_02_F435_M0X1(CpuState *cpu);
int bank_02_F50A_M0X0(CpuState *cpu);
int bank_02_F50A_M0X1(CpuState *cpu);

// $02:F3B9 BufferAndBuildMap16Stripes_X: gathers the 32 map16 numbers of one
// column of the map16 buffer (from $84 minus the west/east offset word at
// $02:F883) into the ring at $0500, each at the ring slot of its tile-map row
// (from $88), then appends the upper and lower screen halves as two record
// pairs each (left tiles at VRAM A, right tiles at A + 1; A from the tile-map
// column $86). 16-bit accumulator; the index width is the variant's.
RVZ_BODY(BufferAndBuildMap16Stripes_X) {
  RVZ_BLOCK(0xF3B9, RVZ_N(M, X, 0xAD, 0x29, 0xAA, 0xA5, 0x38, 0xFF, 0xA8, 0xA5, 0x0A, 0xAA, 0xA9,
                          0x85, 0xA9, 0x85, 0xA9, 0x85));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0416));
  revoze_and<M>(cpu, 0x0002);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, revoze_ea_long(0x02F883, cpu->X));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_asl_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, 0x2000);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, 0x007E);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, 0x0010);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x03));
gather:
  // Two map16 words per pass, down the column ($80 bytes a buffer row).
  RVZ_BLOCK(0xF3DB, 2 * RVZ_N(M, X, 0xB7, 0x9D, 0xE8, 0xE8, 0x8A, 0x29, 0xAA, 0x98, 0x18, 0x69,
                              0xA8) +
                        RVZ_N(M, X, 0xC6, 0xD0));
  for (int k = 0; k < 2; k++) {
    revoze_lda<M>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
    revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0500, cpu->X));
    revoze_inx<X>(cpu);
    revoze_inx<X>(cpu);
    revoze_set_a<M>(cpu, cpu->X);
    revoze_and<M>(cpu, 0x003F);
    revoze_set_index<X>(cpu, cpu->X, cpu->A);
    revoze_set_a<M>(cpu, cpu->Y);
    revoze_set_c(cpu, false);
    revoze_adc<M>(cpu, 0x0080);
    revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  }
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x03));
  RVZ_BRANCH(!cpu->z, gather);
  RVZ_BLOCK(0xF403, RVZ_N(M, X, 0x64, 0xA5, 0x85, 0xC9, 0x90));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x86));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cmp<M>(cpu, 0x0010);
  RVZ_BRANCH(!cpu->c, address);
  // Columns 16-31 lie in the right-hand screens.
  RVZ_BLOCK(0xF40E, RVZ_N(M, X, 0x29, 0x85, 0xA9, 0x85));
  revoze_and<M>(cpu, 0x000F);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, 0x0400);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
address:
  RVZ_BLOCK(0xF418, RVZ_N(M, X, 0xA5, 0x0A, 0x18, 0x65, 0x85, 0x18, 0x69, 0x85, 0xAF, 0x20));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_asl_a<M>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0800);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<M>(cpu, revoze_ea_long(0x02F889));
  RVZ_JSR(0xF435, 0xF42A);
  // The lower half runs on into the converter, whose return ends the routine.
  RVZ_BLOCK(0xF42D, RVZ_N(M, X, 0xA5, 0x85, 0xAF));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, revoze_ea_long(0x02F88B));
  return revoze_tail_variant(cpu, f, X ? bank_02_F435_M0X1 : bank_02_F435_M0X0);
}
RVZ_ROUTINE(BufferAndBuildMap16Stripes_X, 0x02F3B9, M0X0, M0X1)

// $02:F435 bank_02_F435: converts 16 ring entries (from ring offset A) into a
// column record pair at ($0E): [$00][top-left, bottom-left of each tile] and
// [$00 + 1][top-right, bottom-right], the tile words read from the map16
// definitions at $0F:8000 + 8n.
RVZ_BODY(bank_02_F435) {
  RVZ_BLOCK(0xF435, RVZ_N(M, X, 0x85, 0xA4, 0xA5, 0x99, 0x1A, 0x99, 0xC8, 0xC8, 0xA9, 0x85));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_inc_a<M>(cpu);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1142, cpu->Y));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_lda<M>(cpu, 0x0010);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x06));
convert:
  RVZ_BLOCK(0xF449, RVZ_N(M, X, 0xA6, 0xBD, 0xE8, 0xE8, 0x86, 0x0A, 0x0A, 0x0A, 0xAA, 0xBF, 0x99,
                          0xBF, 0x99, 0xC8, 0xC8, 0xBF, 0x99, 0xBF, 0x99, 0xC8, 0xC8, 0xC6, 0xD0));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0500, cpu->X));
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_stx<X>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_asl_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_long(0x0F8000, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_long(0x0F8002, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1142, cpu->Y));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_lda<M>(cpu, revoze_ea_long(0x0F8004, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_long(0x0F8006, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1142, cpu->Y));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x06));
  RVZ_BRANCH(!cpu->z, convert);
  // Past the second record of the pair.
  RVZ_BLOCK(0xF47A, RVZ_N(M, X, 0x98, 0x18, 0x69, 0x85, 0x60));
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0042);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_RTS(0xF481);
}
RVZ_ROUTINE(bank_02_F435, 0x02F435, M0X0, M0X1)

// $02:F482 BufferAndBuildMap16Stripes_Y: the same for one row of the map16
// buffer (from $84 minus the north/south offset word at $02:F885), each entry
// at the ring slot of its tile-map column (from $86); appends the left and
// right screen halves as one record each at the VRAM row of $88.
RVZ_BODY(BufferAndBuildMap16Stripes_Y) {
  RVZ_BLOCK(0xF482, RVZ_N(M, X, 0xAD, 0x29, 0x4A, 0xAA, 0xA5, 0x38, 0xFF, 0xA8, 0xA5, 0x0A, 0xAA,
                          0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x85));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0416));
  revoze_and<M>(cpu, 0x0004);
  revoze_lsr_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, revoze_ea_long(0x02F885, cpu->X));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x86));
  revoze_asl_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, 0x2000);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, 0x007E);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, 0x0010);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x03));
gather:
  // Two map16 words per pass, along the row.
  RVZ_BLOCK(0xF4A5, 2 * RVZ_N(M, X, 0xB7, 0x9D, 0xE8, 0xE8, 0x8A, 0x29, 0xAA, 0xC8, 0xC8) +
                        RVZ_N(M, X, 0xC6, 0xD0));
  for (int k = 0; k < 2; k++) {
    revoze_lda<M>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
    revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0500, cpu->X));
    revoze_inx<X>(cpu);
    revoze_inx<X>(cpu);
    revoze_set_a<M>(cpu, cpu->X);
    revoze_and<M>(cpu, 0x003F);
    revoze_set_index<X>(cpu, cpu->X, cpu->A);
    revoze_iny<X>(cpu);
    revoze_iny<X>(cpu);
  }
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x03));
  RVZ_BRANCH(!cpu->z, gather);
  RVZ_BLOCK(0xF4C5, RVZ_N(M, X, 0x64, 0xA5, 0x85, 0xC9, 0x90));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cmp<M>(cpu, 0x0010);
  RVZ_BRANCH(!cpu->c, address);
  // Rows 16-31 lie in the lower screens.
  RVZ_BLOCK(0xF4D0, RVZ_N(M, X, 0x29, 0x85, 0xA9, 0x85));
  revoze_and<M>(cpu, 0x000F);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, 0x0800);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
address:
  RVZ_BLOCK(0xF4DA, RVZ_N(M, X, 0xA5, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x18, 0x65, 0x85, 0x18,
                          0x69, 0x85, 0xA4, 0xA5, 0x99, 0xC8, 0xC8, 0xAF, 0x20));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x02));
  for (int k = 0; k < 6; k++) revoze_asl_a<M>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0400);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_lda<M>(cpu, revoze_ea_long(0x02F889));
  RVZ_JSR(0xF50A, 0xF4FA);
  // The right half runs on into the converter, whose return ends the routine.
  RVZ_BLOCK(0xF4FD, RVZ_N(M, X, 0xA4, 0xA5, 0x99, 0xC8, 0xC8, 0xAF));
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_lda<M>(cpu, revoze_ea_long(0x02F88B));
  return revoze_tail_variant(cpu, f, X ? bank_02_F50A_M0X1 : bank_02_F50A_M0X0);
}
RVZ_ROUTINE(BufferAndBuildMap16Stripes_Y, 0x02F482, M0X0, M0X1)

// $02:F50A bank_02_F50A: converts 16 ring entries (from ring offset A) into
// the data of one row record at Y: the top tile row (top-left, top-right of
// each tile), then $40 bytes further the bottom one.
RVZ_BODY(bank_02_F50A) {
  RVZ_BLOCK(0xF50A, RVZ_N(M, X, 0x85, 0xA9, 0x85));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, 0x0010);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x06));
convert:
  RVZ_BLOCK(0xF511, RVZ_N(M, X, 0xA6, 0xBD, 0xE8, 0xE8, 0x86, 0x0A, 0x0A, 0x0A, 0xAA, 0xBF, 0x99,
                          0xBF, 0x99, 0xC8, 0xC8, 0xBF, 0x99, 0xBF, 0x99, 0xC8, 0xC8, 0xC6, 0xD0));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0500, cpu->X));
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_stx<X>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_asl_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_long(0x0F8000, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_long(0x0F8004, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1140, cpu->Y));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_lda<M>(cpu, revoze_ea_long(0x0F8002, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_long(0x0F8006, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1140, cpu->Y));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x06));
  RVZ_BRANCH(!cpu->z, convert);
  // Past the bottom tile row.
  RVZ_BLOCK(0xF542, RVZ_N(M, X, 0x98, 0x18, 0x69, 0x85, 0x60));
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0040);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_RTS(0xF549);
}
RVZ_ROUTINE(bank_02_F50A, 0x02F50A, M0X0, M0X1)
