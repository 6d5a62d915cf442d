// Code shared by the bank-$00 graphics routines: one pixel row of the high-half
// and of the low-half 3bpp-to-4bpp rule and a tile's two source pointers (16-bit
// registers), the data-bank save and restore of the long loaders, and the
// sheet-slot steps of the sheet-set loaders.
#pragma once
#include "runtime/revoze_toolkit.h"

// One row, high-half rule: the plane-0/1 word from [$00] to dest + X; then
// plane 2 from [$03] (kept in the scratch word) with plane 3 = plane 0 | 1 | 2
// to dest + $10 + X; $00 moves on by 2, $03 by 1, X by 2.
inline void gfx_expand_high_row(CpuState *cpu, uint32_t dest24, uint8_t scratch) {
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_long(dest24, cpu->X));
  revoze_xba(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x03));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, scratch));
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_xba(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, scratch));
  revoze_sta<0>(cpu, revoze_ea_long(dest24 + 0x10, cpu->X));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
}
constexpr uint32_t kGfxExpandHighRowCycles =
    RVZ_N(0, 0, 0xA7, 0x9F, 0xEB, 0x07, 0x29, 0x85, 0xE6, 0xE6, 0xA7, 0x29, 0x85, 0x05, 0xEB, 0x05,
          0x9F, 0xE6, 0xE8, 0xE8);

// One row, low-half rule: plane 3 stays 0.
inline void gfx_expand_low_row(CpuState *cpu, uint32_t dest24) {
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_long(dest24, cpu->X));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x03));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_long(dest24 + 0x10, cpu->X));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
}
constexpr uint32_t kGfxExpandLowRowCycles =
    RVZ_N(0, 0, 0xA7, 0x9F, 0xE6, 0xE6, 0xA7, 0x29, 0x9F, 0xE6, 0xE8, 0xE8);

// STA $00; CLC; ADC #$0010; STA $03; LDY #rows: the tile's two source pointers.
inline void gfx_expand_tile_start(CpuState *cpu, uint16_t rowCounter) {
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_ldy<0>(cpu, rowCounter);
}
constexpr uint32_t kGfxExpandTileStartCycles = RVZ_N(0, 0, 0x85, 0x18, 0x69, 0x85, 0xA0);

// TXA; CLC; ADC #$0010; TAX: X past the tile's plane-2/3 half.
inline void gfx_expand_next_tile(CpuState *cpu) {
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
}
constexpr uint32_t kGfxExpandNextTileCycles = RVZ_N(0, 0, 0x8A, 0x18, 0x69, 0xAA);

// PHB; PHK; PLB: the caller's data bank saved, DB = the program bank ($00).
inline void gfx_data_bank_program(CpuState *cpu) {
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
}
// PLB.
inline void gfx_data_bank_restore(CpuState *cpu) {
  revoze_plb(cpu);
}

// TAY at the index width live at that moment (for bodies shared by variants
// whose index width differs at run time).
inline void gfx_tay_live(CpuState *cpu) {
  if (cpu->x)
    revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  else
    revoze_set_index<0>(cpu, cpu->Y, cpu->A);
}
// LDA $01; CLC; ADC #$06; STA $01: the destination moves on by $600 (8-bit).
inline void gfx_next_sheet_slot(CpuState *cpu) {
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
}
constexpr uint32_t kGfxNextSheetSlotCycles = RVZ_N(1, 1, 0xA5, 0x18, 0x69, 0x85);
// STZ $00; LDA #hi; STA $01; LDA #$7E; STA $02: a sheet buffer in bank $7E.
inline void gfx_sheet_buffer(CpuState *cpu, uint8_t hi) {
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, hi);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, 0x7E);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
}
constexpr uint32_t kGfxSheetBufferCycles = RVZ_N(1, 1, 0x64, 0xA9, 0x85, 0xA9, 0x85);
// REP #$30; LDA abs; AND #$00FF; ASL; ASL; STA $0E; SEP #$20: a set number x 4.
inline void gfx_set_index_times4(CpuState *cpu, uint16_t setByte) {
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, setByte));
  revoze_and<0>(cpu, 0x00FF);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sep(cpu, 0x20);
}
constexpr uint32_t kGfxSetIndexTimes4Cycles =
    RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0xAD, 0x29, 0x0A, 0x0A, 0x85, 0xE2);
