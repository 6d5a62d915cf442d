// Translated game routines with entries in $0D:A000-$0D:A7FF: RuzaOam_Main,
// which composes the player's sprite entries once a frame (its body runs on to
// $0D:AAC2) and records which player graphics the next upload brings.
#include "runtime/revoze_toolkit.h"

// Pieces that the player's entries repeat (no blocks of their own; the
// caller's block charges their cycles).

// LDX $72; LDA list,X; STA $0A; LDA $04; AND #$00FF; TAY; LDA ($0A),Y;
// AND #$00FF; CLC; ADC $0352; TAX; SEP #$20: X = the entry's buffer offset
// from the slot list the layout selector picks.
constexpr uint32_t kExtraSlotCycles =
    RVZ_N(0, 0, 0xA6, 0xBD, 0x85, 0xA5, 0x29, 0xA8, 0xB1, 0x29, 0x18, 0x6D, 0xAA, 0xE2);
inline void ruza_oam_extra_slot(CpuState *cpu, uint16_t list) {
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, list, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_y_read(cpu, 0x0A));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0352));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_sep(cpu, 0x20);
}

// The height byte $0F: LDA $24; STA $0F; LDA $25; BPL done, then LDA $24;
// CMP #$F0; BCC done; STZ $0F. True when the branch is taken.
inline bool ruza_oam_height_start(CpuState *cpu) {
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x25));
  if (cpu->n) return false;
  revoze_branch_taken(cpu);
  return true;
}
inline bool ruza_oam_height_test(CpuState *cpu) {
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_cmp<1>(cpu, 0xF0);
  if (cpu->c) return false;
  revoze_branch_taken(cpu);
  return true;
}

// An extra entry's position from its offset tables at p ($74), its graphic g
// into $06 and the flip word of g on the stack; true (branch taken) when g is
// even.
constexpr uint32_t kExtraPlaceCycles =
    RVZ_N(1, 0, 0x64, 0xA4, 0xB9, 0x18, 0x65, 0x38, 0xE5, 0x9D, 0xB9, 0x18, 0x65, 0x9D, 0xC2) +
    RVZ_N(0, 0, 0xB9, 0x29, 0x85, 0x4A, 0xA8, 0xB9, 0x48, 0xA5, 0x29, 0xF0);
inline bool ruza_oam_extra_place(CpuState *cpu, uint16_t yTable, uint16_t xTable,
                                 uint16_t graphics) {
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, yTable, cpu->Y));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0801, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, xTable, cpu->Y));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0800, cpu->X));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, graphics, cpu->Y));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x838C, cpu->Y));
  revoze_pha<0>(cpu);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_and<0>(cpu, 0x0001);
  if (!cpu->z) return false;
  revoze_branch_taken(cpu);
  return true;
}
// PLA; ASL A x4; PHA: an odd graphic's flips sit four bits lower.
inline void ruza_oam_odd_flips(CpuState *cpu) {
  revoze_pla<0>(cpu);
  for (int i = 0; i < 4; i++) revoze_asl_a<0>(cpu);
  revoze_pha<0>(cpu);
}
// The entry's word (flips, mask, palette bits, character) and its extension
// byte cleared by a word read-modify-write.
constexpr uint32_t kExtraWordCycles =
    RVZ_N(0, 0, 0x68, 0x29, 0x05, 0x0D, 0x09, 0x9D, 0x8A, 0x4A, 0x4A, 0xAA, 0xBD, 0x29, 0x9D);
inline void ruza_oam_extra_word(CpuState *cpu, uint16_t character) {
  revoze_pla<0>(cpu);
  revoze_and<0>(cpu, 0xC000);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x64));
  revoze_ora<0>(cpu, revoze_ea_abs(cpu, 0x0346));
  revoze_ora<0>(cpu, character);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0802, cpu->X));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0A20, cpu->X));
  revoze_and<0>(cpu, 0xFF00);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0A20, cpu->X));
}

// Y = word $06 x 6 (the first of an object's three cell words), $06 = 0, X =
// the object's first entry from the slot list at `list`:
// REP #$20; LDA $06; ASL A; CLC; ADC $06; ASL A; TAY; STZ $06; LDX $72;
// LDA list,X; STA $74; PHY; LDA $04; AND #$00FF; TAY; LDA ($74),Y;
// AND #$00FF; CLC; ADC $0352; TAX; PLY.
constexpr uint32_t kCellStartCycles =
    RVZ_N(0, 0, 0xC2, 0xA5, 0x0A, 0x18, 0x65, 0x0A, 0xA8, 0x64, 0xA6, 0xBD, 0x85, 0x5A, 0xA5, 0x29,
          0xA8, 0xB1, 0x29, 0x18, 0x6D, 0xAA, 0x7A);
inline void ruza_oam_cell_start(CpuState *cpu, uint16_t list) {
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_asl_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, list, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_push_index<0>(cpu, cpu->Y);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_y_read(cpu, 0x74));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0352));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_pull_index<0>(cpu, cpu->Y);
}

// The next cell of a 2 x 2 grid (8-bit accumulator): SEP #$20; $0A += 8;
// INY; INY; INC $06; LDA $06; CMP #$03 (Z: all three done).
constexpr uint32_t kCellNextCycles =
    RVZ_N(1, 0, 0xE2, 0xA5, 0x18, 0x69, 0x85, 0xC8, 0xC8, 0xE6, 0xA5, 0xC9, 0xF0);
inline void ruza_oam_cell_next(CpuState *cpu) {
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_cmp<1>(cpu, 0x03);
}
// The second row: LDA $0B; CLC; ADC #$08; STA $0B; LDA $08; STA $0A.
inline void ruza_oam_cell_row(CpuState *cpu) {
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0A));
}

// The entry's X offset into the buffer / 4 in X, pushed X first (16-bit):
// PHX; TXA; LSR A; LSR A; TAX.
inline void ruza_oam_extension_index(CpuState *cpu) {
  revoze_push_index<0>(cpu, cpu->X);
  revoze_set_a<0>(cpu, cpu->X);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
}

// $0D:A18E RuzaOam_Main, with DB = $0D and D = 0. Stage 1: a temporary raise of
// the player during the stair submodules ($11 = $12 / $13; the old $20/$21 stay
// on the stack until the return), the screen base $00/$01, the layout selector
// $72, the attribute mask $64, the OAM base offset $0352, then the pose group
// (Y) and step ($02) from the first rule that applies, and the pose index $02,
// slot layout $04 and palette bits $0346 that every later stage reads.
RVZ_BODY(RuzaOam_Main) {
  RVZ_BLOCK(0xA18E, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA5, 0xC9, 0xF0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_cmp<1>(cpu, 0x12);
  RVZ_BRANCH(cpu->z, raise);
  RVZ_BLOCK(0xA197, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x13);
  RVZ_BRANCH(!cpu->z, screen_base);
raise:
  // Raise base 0 for submodule $12, $18 for $13.
  RVZ_BLOCK(0xA19B, RVZ_N(1, 1, 0xA2, 0x4A, 0x90));
  revoze_ldx<1>(cpu, 0x00);
  revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(!cpu->c, raise_base);
  RVZ_BLOCK(0xA1A0, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x18);
raise_base:
  RVZ_BLOCK(0xA1A2, RVZ_N(1, 1, 0x86, 0xA5, 0x48, 0xA5, 0x48, 0xAD, 0x29, 0xF0));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0462));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, raise_step);
  RVZ_BLOCK(0xA1B1, RVZ_N(1, 1, 0xA5, 0x18, 0x69, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
raise_step:
  RVZ_BLOCK(0xA1B8, RVZ_N(1, 1, 0xA5, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(!cpu->c, raise_add);
  RVZ_BLOCK(0xA1BE, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x00);
raise_add:
  RVZ_BLOCK(0xA1C0,
            RVZ_N(1, 1, 0x0A, 0x18, 0x65, 0xAA, 0xC2) + RVZ_N(0, 1, 0xA5, 0x18, 0x7D, 0x85, 0xE2));
  revoze_asl_a<1>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xA15E, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
screen_base:
  RVZ_BLOCK(0xA1D1, RVZ_N(1, 1, 0xA5, 0x38, 0xE5, 0x85, 0xA5, 0x38, 0xE5, 0x85, 0xA9, 0x85, 0x85,
                          0xA2, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x45));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x44));
  revoze_ldx<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  RVZ_BRANCH(cpu->z, selector);
  RVZ_BLOCK(0xA1EC, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x02);
selector:
  RVZ_BLOCK(0xA1EE,
            RVZ_N(1, 1, 0x86, 0x64, 0xC2) + RVZ_N(0, 1, 0xA5, 0x29, 0x0A, 0xAA, 0xBD, 0x85, 0xC2) +
                RVZ_N(0, 0, 0xAD, 0x0A, 0xAA, 0xBD, 0x8D, 0xE2) + RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x73));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_and<0>(cpu, 0x00FF);
  revoze_asl_a<0>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xA126, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x64));
  // The region flag indexes its table with all 16 bits.
  revoze_rep(cpu, 0x10);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FB3));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xA120, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0352));
  revoze_sep(cpu, 0x30);
  // Rule 1: a state-$16 pose of its own unless its step byte is 2.
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x16);
  RVZ_BRANCH(!cpu->z, rule2);
  RVZ_BLOCK(0xA215, RVZ_N(1, 1, 0xAD, 0x85, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x037D));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, rule2);
  RVZ_BLOCK(0xA21E, RVZ_N(1, 1, 0xA0, 0x4C));
  revoze_ldy<1>(cpu, 0x1F);
  goto commit;
rule2:
  RVZ_BLOCK(0xA223, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x03EF));
  RVZ_BRANCH(cpu->z, rule3);
  RVZ_BLOCK(0xA228, RVZ_N(1, 1, 0xA0, 0x64, 0xA5, 0x8D, 0x4C));
  revoze_ldy<1>(cpu, 0x24);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0323));
  goto commit;
rule3:
  RVZ_BLOCK(0xA234, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
  RVZ_BRANCH(cpu->z, rule4);
  RVZ_BLOCK(0xA239, RVZ_N(1, 1, 0xA0, 0xA5, 0x29, 0x85, 0xA5, 0x8D, 0x4C));
  revoze_ldy<1>(cpu, 0x21);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_and<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0323));
  goto commit;
rule4:
  // Base pose: group 0, or $0A with a foot object.
  RVZ_BLOCK(0xA249, RVZ_N(1, 1, 0xA0, 0xAD, 0xF0));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  RVZ_BRANCH(cpu->z, base_group);
  RVZ_BLOCK(0xA250, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x0A);
base_group:
  RVZ_BLOCK(0xA252, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_cmp<1>(cpu, 0x0E);
  RVZ_BRANCH(!cpu->z, carried);
  RVZ_BLOCK(0xA258, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x12);
  RVZ_BRANCH(cpu->z, carried);
  RVZ_BLOCK(0xA25E, RVZ_N(1, 1, 0xA0, 0xA5, 0xF0));
  revoze_ldy<1>(cpu, 0x0A);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x28));
  RVZ_BRANCH(cpu->z, carried);
  RVZ_BLOCK(0xA264, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, base_step);
  RVZ_BLOCK(0xA26A, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(cpu->z, base_step);
  RVZ_BLOCK(0xA26E, RVZ_N(1, 1, 0xA6, 0xBD, 0x85, 0xA0, 0xAD, 0x29, 0xF0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xA131, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, 0x19);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0462));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, sideways_done);
  RVZ_BLOCK(0xA27E, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x1A);
sideways_done:
  RVZ_BLOCK(0xA280, RVZ_N(1, 1, 0x80));
  goto facing_copy;
carried:
  RVZ_BLOCK(0xA282, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_and<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, walking);
  RVZ_BLOCK(0xA289, RVZ_N(1, 1, 0xA0, 0xAD, 0x85, 0x80));
  revoze_ldy<1>(cpu, 0x18);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  goto facing_copy;
walking:
  RVZ_BLOCK(0xA292, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_and<1>(cpu, 0x0D);
  RVZ_BRANCH(cpu->z, base_step);
  RVZ_BLOCK(0xA298, RVZ_N(1, 1, 0xA0, 0xA5, 0xC9, 0x90));
  revoze_ldy<1>(cpu, 0x16);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(!cpu->c, base_step);
  RVZ_BLOCK(0xA2A0, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2E));
base_step:
  RVZ_BLOCK(0xA2A2, RVZ_N(1, 1, 0xA5, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
facing_copy:
  RVZ_BLOCK(0xA2A6, RVZ_N(1, 1, 0xA5, 0x8D, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0323));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(cpu->z, swim_rule);
  // Priority 2 and nothing else of the mask.
  RVZ_BLOCK(0xA2B0, RVZ_N(1, 1, 0xA9, 0x85, 0x64));
  revoze_lda<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x65));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x64));
swim_rule:
  RVZ_BLOCK(0xA2B6, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, rule7);
  RVZ_BLOCK(0xA2BC, RVZ_N(1, 1, 0xA0, 0xA5, 0x29, 0x85, 0xA5, 0xD0));
  revoze_ldy<1>(cpu, 0x11);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_and<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, swim_speeds);
  RVZ_BLOCK(0xA2C8, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, stroke);
swim_speeds:
  RVZ_BLOCK(0xA2CE, RVZ_N(1, 1, 0xAD, 0x0D, 0x0D, 0x0D, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x033C));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x033D));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x033E));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x033F));
  RVZ_BRANCH(cpu->z, swim_speed);
stroke:
  RVZ_BLOCK(0xA2DC, RVZ_N(1, 1, 0xA0, 0xAD, 0x85));
  revoze_ldy<1>(cpu, 0x13);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02CC));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
swim_speed:
  RVZ_BLOCK(0xA2E3, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x032A));
  RVZ_BRANCH(cpu->z, to_commit);
  RVZ_BLOCK(0xA2E8, RVZ_N(1, 1, 0x3A, 0x85, 0xA0));
  revoze_dec_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, 0x12);
to_commit:
  RVZ_BLOCK(0xA2ED, RVZ_N(1, 1, 0x4C));
  goto commit;
rule7:
  RVZ_BLOCK(0xA2F0, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02DA));
  RVZ_BRANCH(cpu->z, rule8);
  RVZ_BLOCK(0xA2F5, RVZ_N(1, 1, 0x64, 0xA0, 0xC9, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, 0x1D);
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, rule7_done);
  RVZ_BLOCK(0xA2FD, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x1E);
rule7_done:
  RVZ_BLOCK(0xA2FF, RVZ_N(1, 1, 0x80));
  goto to_commit;
rule8:
  RVZ_BLOCK(0xA301, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036B));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, rule9);
  RVZ_BLOCK(0xA308, RVZ_N(1, 1, 0xAD, 0x85, 0xA0, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, 0x1B);
  goto to_commit;
rule9:
  RVZ_BLOCK(0xA311, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, rule9_not4);
  // The step from bank $07's table by frame counter bits 4-3.
  RVZ_BLOCK(0xA317, RVZ_N(1, 1, 0xA5, 0x4A, 0x4A, 0x4A, 0x29, 0xAA, 0xBF, 0x85, 0xA0, 0x4C));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_and<1>(cpu, 0x03);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_long(0x079635, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, 0x13);
  goto commit;
rule9_not4:
  RVZ_BLOCK(0xA32A, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, rule10);
  RVZ_BLOCK(0xA32E, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(!cpu->z, rule9_not5);
  RVZ_BLOCK(0xA334, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x034E));
  RVZ_BRANCH(!cpu->z, rule9_to12);
  RVZ_BLOCK(0xA339, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x30);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x65));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x64));
rule9_to12:
  RVZ_BLOCK(0xA341, RVZ_N(1, 1, 0x4C));
  goto rule12;
rule9_not5:
  RVZ_BLOCK(0xA344, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x13);
  RVZ_BRANCH(cpu->z, rule10);
  RVZ_BLOCK(0xA348, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x55));
  RVZ_BRANCH(!cpu->z, rule10);
  RVZ_BLOCK(0xA34C, RVZ_N(1, 1, 0xA0, 0xA9, 0xAE, 0xF0));
  revoze_ldy<1>(cpu, 0x05);
  revoze_lda<1>(cpu, 0x00);
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0360));
  RVZ_BRANCH(cpu->z, rule9_step);
  RVZ_BLOCK(0xA355, RVZ_N(1, 1, 0xA0, 0xAD, 0x29));
  revoze_ldy<1>(cpu, 0x14);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_and<1>(cpu, 0x03);
rule9_step:
  RVZ_BLOCK(0xA35C, RVZ_N(1, 1, 0x85, 0x4C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  goto commit;
rule10:
  RVZ_BLOCK(0xA361, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  RVZ_BRANCH(cpu->z, rule11);
  RVZ_BLOCK(0xA365, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, rule11);
  RVZ_BLOCK(0xA369, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, rule10_step);
  RVZ_BLOCK(0xA36D, RVZ_N(1, 1, 0xAD, 0x8D, 0xAD, 0x8D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0xA124));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0352));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0xA125));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0353));
rule10_step:
  RVZ_BLOCK(0xA379, RVZ_N(1, 1, 0xA5, 0x85, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5A));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(!cpu->c, rule10_group);
  RVZ_BLOCK(0xA381, RVZ_N(1, 1, 0xA5, 0x09, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x65));
  revoze_ora<1>(cpu, 0x30);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x65));
rule10_group:
  RVZ_BLOCK(0xA387, RVZ_N(1, 1, 0xA0, 0x4C));
  revoze_ldy<1>(cpu, 0x04);
  goto commit;
rule11:
  RVZ_BLOCK(0xA38C, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  RVZ_BRANCH(cpu->z, rule12);
  RVZ_BLOCK(0xA391, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAAC3, 0xA391);
  RVZ_BLOCK(0xA394, RVZ_N(1, 1, 0xE0, 0xB0));
  revoze_cpx<1>(cpu, 0x06);
  RVZ_BRANCH(cpu->c, rule11_group);
  RVZ_BLOCK(0xA398, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0323));
rule11_group:
  RVZ_BLOCK(0xA39D, RVZ_N(1, 1, 0xBC, 0xC0, 0x90));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0xA148, cpu->X));
  revoze_cpy<1>(cpu, 0x0D);
  RVZ_BRANCH(!cpu->c, rule11_step);
  RVZ_BLOCK(0xA3A4, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, rule11_bit0);
  RVZ_BLOCK(0xA3AB, RVZ_N(1, 1, 0xC8));
  revoze_iny<1>(cpu);
rule11_bit0:
  RVZ_BLOCK(0xA3AC, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, rule11_held);
  RVZ_BLOCK(0xA3B3, RVZ_N(1, 1, 0xA0, 0x80));
  revoze_ldy<1>(cpu, 0x10);
  goto rule11_step;
rule11_held:
  RVZ_BLOCK(0xA3B7, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, rule11_step);
  RVZ_BLOCK(0xA3BE, RVZ_N(1, 1, 0x4C));
  goto commit;
rule11_step:
  RVZ_BLOCK(0xA3C1, RVZ_N(1, 1, 0xAD, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x030A));
  goto set_step;
rule12:
  RVZ_BLOCK(0xA3C6, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0377));
  RVZ_BRANCH(cpu->z, rule13);
  RVZ_BLOCK(0xA3CB, RVZ_N(1, 1, 0x3A, 0xA0, 0x80));
  revoze_dec_a<1>(cpu);
  revoze_ldy<1>(cpu, 0x17);
  goto set_step;
rule13:
  RVZ_BLOCK(0xA3D0, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0301));
  RVZ_BRANCH(cpu->z, rule14);
  RVZ_BLOCK(0xA3D5, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAAC3, 0xA3D5);
  RVZ_BLOCK(0xA3D8, RVZ_N(1, 1, 0xBC, 0x80));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0xA13A, cpu->X));
  goto item_step;
rule14:
  RVZ_BLOCK(0xA3DD, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x037A));
  RVZ_BRANCH(cpu->z, rule15);
  RVZ_BLOCK(0xA3E2, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAAC3, 0xA3E2);
  RVZ_BLOCK(0xA3E5, RVZ_N(1, 1, 0xBC));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0xA142, cpu->X));
item_step:
  RVZ_BLOCK(0xA3E8, RVZ_N(1, 1, 0xAD));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0300));
set_step:
  RVZ_BLOCK(0xA3EB, RVZ_N(1, 1, 0x85, 0x80));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  goto commit;
rule15:
  // Spin poses, the states tested in the order $0A, $08, $09, $1E, $03.
  RVZ_BLOCK(0xA3EF, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x0A);
  RVZ_BRANCH(cpu->z, spin_15);
  RVZ_BLOCK(0xA3F5, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x08);
  RVZ_BRANCH(cpu->z, spin_15);
  RVZ_BLOCK(0xA3F9, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->z, spin_15);
  RVZ_BLOCK(0xA3FD, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x1E);
  RVZ_BRANCH(cpu->z, spin_0f);
  RVZ_BLOCK(0xA401, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, rule16);

spin_0f:
  RVZ_BLOCK(0xA405, RVZ_N(1, 1, 0xA0, 0x80));
  revoze_ldy<1>(cpu, 0x0F);
  goto spin_step;
spin_15:
  RVZ_BLOCK(0xA409, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x15);
spin_step:
  RVZ_BLOCK(0xA40B, RVZ_N(1, 1, 0xAD, 0x85, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x031C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  goto commit;
rule16:
  RVZ_BLOCK(0xA412, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, commit);
  // Sword poses by the swing and charge step $3C.
  RVZ_BLOCK(0xA418, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, sword_other);
  RVZ_BLOCK(0xA41E, RVZ_N(1, 1, 0xA0, 0x80));
  revoze_ldy<1>(cpu, 0x02);
  goto commit;
sword_other:
  RVZ_BLOCK(0xA422, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, sword_late);
  RVZ_BLOCK(0xA424, RVZ_N(1, 1, 0xA5, 0x85, 0xA0, 0x80));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, 0x27);
  goto commit;
sword_late:
  RVZ_BLOCK(0xA42C, RVZ_N(1, 1, 0xA5, 0x38, 0xE9, 0x85, 0xA0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x0A);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, 0x03);
commit:
  RVZ_BLOCK(0xA435, RVZ_N(1, 1, 0x8C, 0xC0, 0xF0));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x0354));
  revoze_cpy<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, pose_index);
  RVZ_BLOCK(0xA43C, RVZ_N(1, 1, 0xA5, 0x8D, 0xA5, 0x8D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x64));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x035D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x65));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x035E));
pose_index:
  RVZ_BLOCK(0xA446, RVZ_N(1, 1, 0x64, 0xA5, 0x85, 0xC2) +
                        RVZ_N(0, 0, 0xA5, 0x29, 0xAA, 0xBD, 0x85, 0xBD, 0x85, 0x98, 0x29, 0x0A,
                              0x18, 0x65, 0xAA, 0xBD, 0x18, 0x65, 0x85, 0xAA, 0xBD, 0x29, 0x85,
                              0xA9, 0x8D, 0xAD, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x76));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xA070, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xA030, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_and<0>(cpu, 0x00FF);
  revoze_asl_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9EF0, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9CF1, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, 0x0E00);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0346));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0ABD));
  RVZ_BRANCH(cpu->z, extras);
  RVZ_BLOCK(0xA483, RVZ_N(0, 0, 0x9C));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0346));
extras:
  // Stage 2, 16-bit registers: up to two small extra entries for the pose
  // groups listed at $0D:A150 ($0102 / $0104 = twice their graphics, 0 = none).
  RVZ_BLOCK(0xA486, RVZ_N(0, 0, 0x9C, 0x9C, 0xA2));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0102));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0104));
  revoze_ldx<0>(cpu, 0x000C);
extra_search:
  RVZ_BLOCK(0xA48F, RVZ_N(0, 0, 0xAD, 0x29, 0xDD, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0354));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, revoze_ea_abs_read(cpu, 0xA150, cpu->X));
  RVZ_BRANCH(cpu->z, extra_found);
  RVZ_BLOCK(0xA49A, RVZ_N(0, 0, 0xCA, 0xCA, 0x10));
  revoze_dex<0>(cpu);
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->n, extra_search);
  RVZ_BLOCK(0xA49E, RVZ_N(0, 0, 0x4C));
  goto weapon_gate;
extra_found:
  RVZ_BLOCK(0xA4A1, RVZ_N(0, 0, 0x8A, 0x18, 0x65, 0xAA, 0xA5, 0x29, 0x18, 0x7D, 0x85, 0xAA, 0xBD,
                          0x29, 0xC9, 0xD0));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x76));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xA038, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x89F9, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x00FF);
  RVZ_BRANCH(!cpu->z, extra_first);
  RVZ_BLOCK(0xA4BD, RVZ_N(0, 0, 0x4C));
  goto extra_second;
extra_first:
  RVZ_BLOCK(0xA4C0,
            RVZ_N(0, 0, 0x0A, 0x8D) + kExtraSlotCycles + RVZ_N(1, 0, 0xA5, 0x85, 0xA5, 0x10));
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0102));
  ruza_oam_extra_slot(cpu, 0xA108);
  if (ruza_oam_height_start(cpu)) goto extra_first_height;
  RVZ_BLOCK(0xA4E5, RVZ_N(1, 0, 0xA5, 0xC9, 0x90));
  if (ruza_oam_height_test(cpu)) goto extra_first_height;
  RVZ_BLOCK(0xA4EB, RVZ_N(1, 0, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0F));
extra_first_height:
  RVZ_BLOCK(0xA4ED, kExtraPlaceCycles);
  if (ruza_oam_extra_place(cpu, 0x92ED, 0x9369, 0x89F9)) goto extra_first_even;
  RVZ_BLOCK(0xA51D, RVZ_N(0, 0, 0x68, 0x0A, 0x0A, 0x0A, 0x0A, 0x48));
  ruza_oam_odd_flips(cpu);
extra_first_even:
  RVZ_BLOCK(0xA523, kExtraWordCycles);
  ruza_oam_extra_word(cpu, 0x0004);
extra_second:
  RVZ_BLOCK(0xA53F, RVZ_N(0, 0, 0xA6, 0xBD, 0x29, 0xC9, 0xD0));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x8A75, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x00FF);
  RVZ_BRANCH(!cpu->z, extra_second_draw);
  RVZ_BLOCK(0xA54C, RVZ_N(0, 0, 0x4C));
  goto weapon_gate;
extra_second_draw:
  RVZ_BLOCK(0xA54F,
            RVZ_N(0, 0, 0x0A, 0x8D) + kExtraSlotCycles + RVZ_N(1, 0, 0xA5, 0x85, 0xA5, 0x10));
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0104));
  ruza_oam_extra_slot(cpu, 0xA10C);
  if (ruza_oam_height_start(cpu)) goto extra_second_height;
  RVZ_BLOCK(0xA574, RVZ_N(1, 0, 0xA5, 0xC9, 0x90));
  if (ruza_oam_height_test(cpu)) goto extra_second_height;
  RVZ_BLOCK(0xA57A, RVZ_N(1, 0, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0F));
extra_second_height:
  RVZ_BLOCK(0xA57C, kExtraPlaceCycles);
  if (ruza_oam_extra_place(cpu, 0x93E5, 0x9461, 0x8A75)) goto extra_second_even;
  RVZ_BLOCK(0xA5AC, RVZ_N(0, 0, 0x68, 0x0A, 0x0A, 0x0A, 0x0A, 0x48));
  ruza_oam_odd_flips(cpu);
extra_second_even:
  RVZ_BLOCK(0xA5B2, kExtraWordCycles);
  ruza_oam_extra_word(cpu, 0x0014);
weapon_gate:
  // How the weapon stage is entered.
  RVZ_BLOCK(0xA5CE, RVZ_N(0, 0, 0xAD, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_and<0>(cpu, 0x0004);
  RVZ_BRANCH(cpu->z, gate_state);
  RVZ_BLOCK(0xA5D6, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xADB6, 0xA5D6);
  RVZ_BLOCK(0xA5D9, RVZ_N(0, 0, 0x80));
  goto weapon_skip;
gate_state:
  RVZ_BLOCK(0xA5DB, RVZ_N(0, 0, 0xA5, 0x29, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0008);
  RVZ_BRANCH(cpu->z, weapon_level);
  RVZ_BLOCK(0xA5E5, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0009);
  RVZ_BRANCH(cpu->z, weapon_level);
  RVZ_BLOCK(0xA5EA, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x000A);
  RVZ_BRANCH(cpu->z, weapon_level);
  RVZ_BLOCK(0xA5EF, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0003);
  RVZ_BRANCH(cpu->z, weapon_level);
  RVZ_BLOCK(0xA5F4, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x001E);
  RVZ_BRANCH(cpu->z, weapon_level);
  RVZ_BLOCK(0xA5F9, RVZ_N(0, 0, 0xAD, 0x29, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(!cpu->z, weapon_level);
  RVZ_BLOCK(0xA601, RVZ_N(0, 0, 0xAD, 0x0D, 0x29, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x03EF));
  revoze_ora<0>(cpu, revoze_ea_abs(cpu, 0x0360));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(!cpu->z, weapon_level);
  RVZ_BLOCK(0xA60C, RVZ_N(0, 0, 0xAD, 0x29, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_and<0>(cpu, 0x0040);
  RVZ_BRANCH(!cpu->z, weapon_skip);
  RVZ_BLOCK(0xA614, RVZ_N(0, 0, 0xAD, 0x29, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x037A));
  revoze_and<0>(cpu, 0x003D);
  RVZ_BRANCH(!cpu->z, weapon_call);
  RVZ_BLOCK(0xA61C, RVZ_N(0, 0, 0xAD, 0x29, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_and<0>(cpu, 0x0093);
  RVZ_BRANCH(!cpu->z, weapon_call);
  // Stage 3: the weapon (entered at $A624, $A62B or $A635) and the equipment.
  RVZ_BLOCK(0xA624, RVZ_N(0, 0, 0xA5, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<0>(cpu, 0x0080);
  RVZ_BRANCH(cpu->z, weapon_skip);
weapon_level:
  // No weapon at sword level 0 or $FF.
  RVZ_BLOCK(0xA62B, RVZ_N(0, 0, 0xAF, 0x1A, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF359));
  revoze_inc_a<0>(cpu);
  revoze_and<0>(cpu, 0x00FE);
  RVZ_BRANCH(cpu->z, weapon_skip);
weapon_call:
  RVZ_BLOCK(0xA635, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xAB6E, 0xA635);
  RVZ_BLOCK(0xA638, RVZ_N(0, 0, 0x90));
  RVZ_BRANCH(!cpu->c, weapon_draw);
weapon_skip:
  RVZ_BLOCK(0xA63A, RVZ_N(0, 0, 0x4C));
  goto equipment;
weapon_draw:
  RVZ_BLOCK(0xA63D, RVZ_N(0, 0, 0xA4, 0xE2) + RVZ_N(1, 0, 0xA5, 0x85, 0xA5, 0x10));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sep(cpu, 0x20);
  if (ruza_oam_height_start(cpu)) goto weapon_height;
  RVZ_BLOCK(0xA649, RVZ_N(1, 0, 0xA5, 0xC9, 0x90));
  if (ruza_oam_height_test(cpu)) goto weapon_height;
  RVZ_BLOCK(0xA64F, RVZ_N(1, 0, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0F));
weapon_height:
  RVZ_BLOCK(0xA651, RVZ_N(1, 0, 0xA5, 0x18, 0x79, 0x38, 0xE5, 0x85, 0xA5, 0x18, 0x79, 0x85, 0x85,
                          0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x8EEF, cpu->Y));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x90EE, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x08));
  // The offset bytes $44/$45 of the pose, under the item conditions.
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, weapon_no_item);
  RVZ_BLOCK(0xA66D, RVZ_N(1, 0, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, weapon_palette);
  RVZ_BLOCK(0xA674, RVZ_N(1, 0, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_cmp<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, weapon_palette);
  RVZ_BLOCK(0xA67A, RVZ_N(1, 0, 0x80));
  goto weapon_offsets;
weapon_no_item:
  RVZ_BLOCK(0xA67C, RVZ_N(1, 0, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_and<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, weapon_offsets);
  RVZ_BLOCK(0xA683, RVZ_N(1, 0, 0x80));
  goto weapon_palette;
weapon_offsets:
  RVZ_BLOCK(0xA685, RVZ_N(1, 0, 0xB9, 0x85, 0xB9, 0x85));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x98F3, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x44));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9AF2, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x45));
weapon_palette:
  // Palette override in $0F ($0E = 0).
  RVZ_BLOCK(0xA68F, RVZ_N(1, 0, 0x64, 0x64, 0xAD, 0x29, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_and<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, weapon_rod);
  RVZ_BLOCK(0xA69A, RVZ_N(1, 0, 0xAE, 0xCA, 0xBD, 0x85));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0307));
  revoze_dex<0>(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xA12E, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0F));
weapon_rod:
  RVZ_BLOCK(0xA6A3, RVZ_N(1, 0, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x037A));
  revoze_and<1>(cpu, 0x08);
  RVZ_BRANCH(cpu->z, weapon_cells);
  RVZ_BLOCK(0xA6AA, RVZ_N(1, 0, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0303));
  revoze_cmp<1>(cpu, 0x0D);
  RVZ_BRANCH(!cpu->z, weapon_cells);
  RVZ_BLOCK(0xA6B1, RVZ_N(1, 0, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0F));
weapon_cells:
  // The sparkle first (it leaves $0E cleared, so the word is kept on the stack).
  RVZ_BLOCK(0xA6B5, kCellStartCycles + RVZ_N(0, 0, 0xA5, 0x48, 0x20));
  ruza_oam_cell_start(cpu, 0xA110);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_pha<0>(cpu);
  RVZ_JSR(0xACD5, 0xA6DD);
  RVZ_BLOCK(0xA6E0, RVZ_N(0, 0, 0x68, 0x85));
  revoze_pla<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
weapon_cell:
  RVZ_BLOCK(0xA6E3, RVZ_N(0, 0, 0xC2, 0xB9, 0xC9, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x839B, cpu->Y));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(cpu->z, weapon_next);
  RVZ_BLOCK(0xA6ED, RVZ_N(0, 0, 0x29, 0x05, 0x9D, 0x29, 0xC9, 0xF0));
  revoze_and<0>(cpu, 0xCFFF);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x64));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0802, cpu->X));
  revoze_and<0>(cpu, 0x0E00);
  revoze_cmp<0>(cpu, 0x0200);
  RVZ_BRANCH(cpu->z, weapon_override);
  RVZ_BLOCK(0xA6FD, RVZ_N(0, 0, 0xAD, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0346));
  RVZ_BRANCH(!cpu->z, weapon_override);
  RVZ_BLOCK(0xA702, RVZ_N(0, 0, 0xBD, 0x29, 0x09, 0x9D));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0802, cpu->X));
  revoze_and<0>(cpu, 0xF1FF);
  revoze_ora<0>(cpu, 0x0600);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0802, cpu->X));
weapon_override:
  RVZ_BLOCK(0xA70E, RVZ_N(0, 0, 0xA5, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(cpu->z, weapon_position);
  RVZ_BLOCK(0xA712, RVZ_N(0, 0, 0xBD, 0x29, 0x05, 0x9D));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0802, cpu->X));
  revoze_and<0>(cpu, 0xF1FF);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0802, cpu->X));
weapon_position:
  // Ninth X bit when the cell lies $80 or more from the screen base X.
  RVZ_BLOCK(0xA71D, RVZ_N(0, 0, 0xA5, 0x9D, 0xA5, 0x29, 0x85, 0xA5, 0x29, 0x38, 0xE5, 0x10));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0800, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x74));
  RVZ_BRANCH(!cpu->n, weapon_distance);
  RVZ_BLOCK(0xA733, RVZ_N(0, 0, 0x49, 0x1A));
  revoze_eor<0>(cpu, 0xFFFF);
  revoze_inc_a<0>(cpu);
weapon_distance:
  RVZ_BLOCK(0xA737, RVZ_N(0, 0, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->c, weapon_extension);
  RVZ_BLOCK(0xA73C, RVZ_N(0, 0, 0xA5, 0x09, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_ora<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
weapon_extension:
  RVZ_BLOCK(0xA743, RVZ_N(0, 0, 0xDA, 0x8A, 0x4A, 0x4A, 0xAA, 0xE2) +
                        RVZ_N(1, 0, 0xA5, 0x9D, 0xA5, 0x29, 0x85, 0xFA, 0xE8, 0xE8, 0xE8, 0xE8));
  ruza_oam_extension_index(cpu);
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0A20, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_pull_index<0>(cpu, cpu->X);
  for (int i = 0; i < 4; i++) revoze_inx<0>(cpu);
weapon_next:
  RVZ_BLOCK(0xA75A, kCellNextCycles);
  ruza_oam_cell_next(cpu);
  RVZ_BRANCH(cpu->z, weapon_done);
  RVZ_BLOCK(0xA76D, RVZ_N(1, 0, 0x4A, 0xB0));
  revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(cpu->c, weapon_loop);
  RVZ_BLOCK(0xA770, RVZ_N(1, 0, 0xA5, 0x18, 0x69, 0x85, 0xA5, 0x85));
  ruza_oam_cell_row(cpu);
weapon_loop:
  RVZ_BLOCK(0xA77B, RVZ_N(1, 0, 0x4C));
  goto weapon_cell;
weapon_done:
  RVZ_BLOCK(0xA77E, RVZ_N(1, 0, 0xE2));
  revoze_sep(cpu, 0x10);
equipment:
  // The equipment (shield) while it is owned and the progress byte is set.
  RVZ_BLOCK(0xA780, RVZ_N(0, 0, 0xC2, 0xAF, 0x29, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF35A));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, equipment_skip);
  RVZ_BLOCK(0xA78B, RVZ_N(0, 0, 0xAF, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF3C5));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, equipment_skip);
  RVZ_BLOCK(0xA794, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xABE6, 0xA794);
  RVZ_BLOCK(0xA797, RVZ_N(0, 0, 0x90));
  RVZ_BRANCH(!cpu->c, equipment_draw);
equipment_skip:
  RVZ_BLOCK(0xA799, RVZ_N(0, 0, 0x4C));
  goto equipment_done;
equipment_draw:
  RVZ_BLOCK(0xA79C, RVZ_N(0, 0, 0xA4, 0xE2) + RVZ_N(1, 0, 0xA5, 0x85, 0xA5, 0x10));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sep(cpu, 0x20);
  if (ruza_oam_height_start(cpu)) goto equipment_height;
  RVZ_BLOCK(0xA7A8, RVZ_N(1, 0, 0xA5, 0xC9, 0x90));
  if (ruza_oam_height_test(cpu)) goto equipment_height;
  RVZ_BLOCK(0xA7AE, RVZ_N(1, 0, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0F));
equipment_height:
  RVZ_BLOCK(0xA7B0, RVZ_N(1, 0, 0xA5, 0x18, 0x79, 0x38, 0xE9, 0x38, 0xE5, 0x85, 0xA5, 0x18, 0x79,
                          0x85, 0x85, 0xB9, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x94DD, cpu->Y));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x01);
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x96DC, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x96DC, cpu->Y));
  RVZ_JSR(0xAFC0, 0xA7CB);
  // Palette 5 with the palette bits, 3 without.
  RVZ_BLOCK(0xA7CE, RVZ_N(1, 0, 0x64, 0xAD, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0347));
  RVZ_BRANCH(cpu->z, equipment_palette3);
  RVZ_BLOCK(0xA7D5, RVZ_N(1, 0, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x0A);
  goto equipment_palette;
equipment_palette3:
  RVZ_BLOCK(0xA7D9, RVZ_N(1, 0, 0xA9));
  revoze_lda<1>(cpu, 0x06);
equipment_palette:
  RVZ_BLOCK(0xA7DB, RVZ_N(1, 0, 0x85) + kCellStartCycles);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  ruza_oam_cell_start(cpu, 0xA118);
equipment_cell:
  RVZ_BLOCK(0xA802, RVZ_N(0, 0, 0xC2, 0xB9, 0xC9, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x8563, cpu->Y));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(cpu->z, equipment_next);
  RVZ_BLOCK(0xA80C,
            RVZ_N(0, 0, 0x29, 0x05, 0x05, 0x9D, 0xA5, 0x9D, 0xDA, 0x8A, 0x4A, 0x4A, 0xAA, 0xE2) +
                RVZ_N(1, 0, 0xA5, 0x0D, 0x9D, 0xFA, 0xE8, 0xE8, 0xE8, 0xE8));
  revoze_and<0>(cpu, 0xC1FF);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x64));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0802, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0800, cpu->X));
  ruza_oam_extension_index(cpu);
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x03FA));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0A20, cpu->X));
  revoze_pull_index<0>(cpu, cpu->X);
  for (int i = 0; i < 4; i++) revoze_inx<0>(cpu);
equipment_next:
  RVZ_BLOCK(0xA82F, kCellNextCycles);
  ruza_oam_cell_next(cpu);
  RVZ_BRANCH(cpu->z, equipment_end);
  RVZ_BLOCK(0xA842, RVZ_N(1, 0, 0x29, 0xF0));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, equipment_row);
  RVZ_BLOCK(0xA846, RVZ_N(1, 0, 0x80));
  goto equipment_cell;
equipment_row:
  RVZ_BLOCK(0xA848, RVZ_N(1, 0, 0xA5, 0x18, 0x69, 0x85, 0xA5, 0x85, 0x80));
  ruza_oam_cell_row(cpu);
  goto equipment_cell;
equipment_end:
  RVZ_BLOCK(0xA855, RVZ_N(1, 0, 0xE2));
  revoze_sep(cpu, 0x10);
equipment_done:
  RVZ_BLOCK(0xA857, RVZ_N(1, 1, 0xE2));
  revoze_sep(cpu, 0x30);
  // Stage 4, 8-bit registers: what lies under the player.
  RVZ_BLOCK(0xA859, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4B));
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->z, under_state);
  RVZ_BLOCK(0xA85F, RVZ_N(1, 1, 0x4C));
  goto body;
under_state:
  RVZ_BLOCK(0xA862, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x16);
  RVZ_BRANCH(cpu->z, to_body);
  RVZ_BLOCK(0xA868, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0354));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, no_foot_object);
  RVZ_BLOCK(0xA86F, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  RVZ_BRANCH(cpu->z, no_foot_object);
  RVZ_BLOCK(0xA874, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAED1, 0xA874);
  RVZ_BLOCK(0xA877, RVZ_N(1, 1, 0x80));
  goto to_body;
no_foot_object:
  RVZ_BLOCK(0xA879, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, to_body);
  RVZ_BLOCK(0xA87F, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, to_body);
  RVZ_BLOCK(0xA885, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  RVZ_BRANCH(cpu->z, shadow);
  RVZ_BLOCK(0xA889, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, shadow);
  RVZ_BLOCK(0xA88D, RVZ_N(1, 1, 0xA5, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5A));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(cpu->c, fall_shadow);
  RVZ_BLOCK(0xA893, RVZ_N(1, 1, 0x80));
  goto to_body;
fall_shadow:
  RVZ_BLOCK(0xA895, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAE3B, 0xA895);
to_body:
  RVZ_BLOCK(0xA898, RVZ_N(1, 1, 0x4C));
  goto body;
shadow:
  // The ordinary shadow: kind 0 standing still or in the cape, 1 otherwise.
  RVZ_BLOCK(0xA89B, RVZ_N(1, 1, 0xA0, 0xA5, 0xF0));
  revoze_ldy<1>(cpu, 0x01);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(cpu->z, shadow_kind0);
  RVZ_BLOCK(0xA8A1, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, shadow_kind);
  RVZ_BLOCK(0xA8A5, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x55));
  RVZ_BRANCH(cpu->z, shadow_kind);
shadow_kind0:
  RVZ_BLOCK(0xA8A9, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x00);
shadow_kind:
  RVZ_BLOCK(0xA8AB,
            RVZ_N(1, 1, 0x84, 0x64, 0xAD, 0x4A, 0xAA, 0xC2) + RVZ_N(0, 1, 0xBD, 0x29, 0xC9, 0x90));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0323));
  revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x98DB, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->c, shadow_row);
  RVZ_BLOCK(0xA8C1, RVZ_N(0, 1, 0x09));
  revoze_ora<0>(cpu, 0xFF00);
shadow_row:
  // Drawn only while its screen row stays within 0-255.
  RVZ_BLOCK(0xA8C4, RVZ_N(0, 1, 0x18, 0x65, 0x38, 0xE5, 0x85, 0xE2) + RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x07));
  RVZ_BRANCH(!cpu->z, to_body);
  RVZ_BLOCK(0xA8D2, RVZ_N(1, 1, 0xA5, 0x18, 0x7D, 0x85, 0xA5, 0x18, 0x7D, 0x85, 0xC2) +
                        RVZ_N(0, 0, 0xA6, 0xBD, 0x85, 0xA5, 0x29, 0xA8, 0xB1, 0x29, 0x18, 0x6D,
                              0xAA, 0xA5, 0x0A, 0x0A, 0xA8, 0xB9, 0x29, 0x0D, 0x9D, 0x29, 0x09,
                              0x9D, 0xA5, 0x9D, 0x9D, 0xE2) +
                        RVZ_N(1, 0, 0x18, 0x69, 0x9D, 0xC2) + RVZ_N(0, 0, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x98DB, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x98E7, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xA11C, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_y_read(cpu, 0x74));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0352));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  // The second tile is the first mirrored (horizontal flip on, vertical off).
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x85CF, cpu->Y));
  revoze_and<0>(cpu, 0xCFFF);
  revoze_ora<0>(cpu, revoze_ea_abs(cpu, 0x035D));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0802, cpu->X));
  revoze_and<0>(cpu, 0x3FFF);
  revoze_ora<0>(cpu, 0x4000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0806, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0800, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0804, cpu->X));
  revoze_sep(cpu, 0x20);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0804, cpu->X));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0346));
  RVZ_BRANCH(!cpu->z, shadow_extension);
  RVZ_BLOCK(0xA92C, RVZ_N(0, 0, 0xBD, 0x29, 0x09, 0x9D, 0xBD, 0x29, 0x09, 0x9D));
  static constexpr uint16_t kShadowWords[] = {0x0802, 0x0806};
  for (const uint16_t word : kShadowWords) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, word, cpu->X));
    revoze_and<0>(cpu, 0xF1FF);
    revoze_ora<0>(cpu, 0x0600);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, word, cpu->X));
  }
shadow_extension:
  RVZ_BLOCK(0xA944, RVZ_N(0, 0, 0x8A, 0x4A, 0x4A, 0xAA, 0x9E));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0A20, cpu->X));
body:
  // The body: graphic g of the pose ($0100 = 2g for the upload), then two
  // 16 x 16 entries whose flip-and-priority nibbles come from the byte at
  // $0D:8002 + 3g ($F: none).
  RVZ_BLOCK(0xA94B, RVZ_N(0, 0, 0xC2, 0xA6, 0xBD, 0x85, 0xA5, 0xA8, 0xB1, 0x29, 0x18, 0x6D, 0xAA,
                          0xA5, 0x0A, 0xA8, 0xB9, 0x85, 0x0A, 0x8D, 0x18, 0x65, 0xA8, 0xE2) +
                        RVZ_N(1, 0, 0xA5, 0xC9, 0xD0));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xA114, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_y_read(cpu, 0x74));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0352));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x85FB, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0100));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4B));
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->z, body_draw);
  RVZ_BLOCK(0xA97A, RVZ_N(1, 0, 0x4C));
  goto visibility;
body_draw:
  RVZ_BLOCK(0xA97D, RVZ_N(1, 0, 0xA5, 0x85, 0xA5, 0x10));
  if (ruza_oam_height_start(cpu)) goto body_height;
  RVZ_BLOCK(0xA985, RVZ_N(1, 0, 0xA5, 0xC9, 0x90));
  if (ruza_oam_height_test(cpu)) goto body_height;
  RVZ_BLOCK(0xA98B, RVZ_N(1, 0, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0F));
body_height:
  RVZ_BLOCK(0xA98D,
            RVZ_N(1, 0, 0x64, 0xA5, 0x18, 0x79, 0x38, 0xE5, 0x85, 0xA5, 0x18, 0x79, 0x85, 0xC2) +
                RVZ_N(0, 0, 0xB9, 0xEB, 0x85, 0x29, 0xC9, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x8000, cpu->Y));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x8001, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x8002, cpu->Y));
  revoze_xba(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_and<0>(cpu, 0xF000);
  revoze_cmp<0>(cpu, 0xF000);
  RVZ_BRANCH(cpu->z, body_lower);
  RVZ_BLOCK(0xA9B2, RVZ_N(0, 0, 0x05, 0x0D, 0x9D, 0xA5, 0x9D, 0xA5, 0x29, 0xC9, 0xA9, 0x90));
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x64));
  revoze_ora<0>(cpu, revoze_ea_abs(cpu, 0x0346));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0802, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0800, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x00F8);
  revoze_lda<0>(cpu, 0x0000);
  RVZ_BRANCH(!cpu->c, body_upper_size);
  RVZ_BLOCK(0xA9CC, RVZ_N(0, 0, 0x1A));
  revoze_inc_a<0>(cpu);
body_upper_size:
  RVZ_BLOCK(0xA9CD,
            RVZ_N(0, 0, 0x85, 0xDA, 0x8A, 0x4A, 0x4A, 0xAA, 0xBD, 0x29, 0x05, 0x09, 0x9D, 0xFA));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  ruza_oam_extension_index(cpu);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0A20, cpu->X));
  revoze_and<0>(cpu, 0xFF00);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ora<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0A20, cpu->X));
  revoze_pull_index<0>(cpu, cpu->X);
body_lower:
  RVZ_BLOCK(0xA9E3, RVZ_N(0, 0, 0xA5, 0x29, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_and<0>(cpu, 0x0F00);
  revoze_cmp<0>(cpu, 0x0F00);
  RVZ_BRANCH(cpu->z, visibility);
  RVZ_BLOCK(0xA9ED, RVZ_N(0, 0, 0x0A, 0x0A, 0x0A, 0x0A, 0x05, 0x0D, 0x09, 0x9D, 0xA5, 0x38, 0xE5,
                          0x18, 0x69, 0x9D, 0x8A, 0x4A, 0x4A, 0xAA, 0xBD, 0x29, 0x09, 0x9D));
  for (int i = 0; i < 4; i++) revoze_asl_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x64));
  revoze_ora<0>(cpu, revoze_ea_abs(cpu, 0x0346));
  revoze_ora<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0806, cpu->X));
  // At the screen base, h higher, 8 lower: word $00 - word $0E + $0800.
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0800);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0804, cpu->X));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0A21, cpu->X));
  revoze_and<0>(cpu, 0xFF00);
  revoze_ora<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0A21, cpu->X));
visibility:
  // Hidden at the screen edge during a door transition, on even blink
  // frames of 4 or more, with $4B = $0C or in the cape.
  RVZ_BLOCK(0xAA18, RVZ_N(1, 1, 0xE2, 0xA9, 0x85, 0xA5, 0xF0));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(cpu->z, blink);
  RVZ_BLOCK(0xAA22, RVZ_N(0, 1, 0xC2, 0xA5, 0x38, 0xE5, 0xC9, 0x90));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_cmp<0>(cpu, 0x0004);
  RVZ_BRANCH(!cpu->c, hide);
  RVZ_BLOCK(0xAA2E, RVZ_N(0, 1, 0xC9, 0xB0));
  revoze_cmp<0>(cpu, 0x00FC);
  RVZ_BRANCH(cpu->c, hide);
  RVZ_BLOCK(0xAA33, RVZ_N(0, 1, 0xA5, 0x38, 0xE5, 0xC9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_cmp<0>(cpu, 0x0004);
  RVZ_BRANCH(!cpu->c, hide);
  RVZ_BLOCK(0xAA3D, RVZ_N(0, 1, 0xC9, 0xB0));
  revoze_cmp<0>(cpu, 0x00E0);
  RVZ_BRANCH(cpu->c, hide);
  RVZ_BLOCK(0xAA42, RVZ_N(0, 1, 0xE2));
  revoze_sep(cpu, 0x20);
blink:
  RVZ_BLOCK(0xAA44, RVZ_N(1, 1, 0x64, 0xA5, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, hidden_by_state);
  RVZ_BLOCK(0xAA4A, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  RVZ_BRANCH(cpu->z, hidden_by_state);
  RVZ_BLOCK(0xAA4F, RVZ_N(1, 1, 0x3A, 0x8D, 0xC9, 0x90));
  revoze_dec_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->c, hidden_by_state);
  RVZ_BLOCK(0xAA57, RVZ_N(1, 1, 0x29, 0xF0));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, hide);
hidden_by_state:
  RVZ_BLOCK(0xAA5B, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4B));
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, hide);
  RVZ_BLOCK(0xAA61, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x55));
  RVZ_BRANCH(!cpu->z, hide);
  RVZ_BLOCK(0xAA65, RVZ_N(1, 1, 0x4C));
  goto restore;
hide:
  // All twelve entries of the player's block small with the ninth X bit set
  // (off screen), then the shadow's two back unless $4B = $0C or the screen
  // edge hid the player.
  RVZ_BLOCK(0xAA68, RVZ_N(0, 0, 0xC2, 0xAD, 0x4A, 0x4A, 0xAA, 0xA9, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D,
                          0x9D, 0xE2) +
                        RVZ_N(1, 0, 0xA5, 0xC9, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0352));
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, 0x0101);
  for (uint16_t word = 0x0A20; word <= 0x0A2A; word += 2)
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, word, cpu->X));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4B));
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, restore);
  RVZ_BLOCK(0xAA8D, RVZ_N(1, 0, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, restore);
  RVZ_BLOCK(0xAA91, RVZ_N(0, 0, 0xC2, 0xA6, 0xBD, 0x85, 0xA5, 0x29, 0xA8, 0xB1, 0x29, 0x18, 0x6D,
                          0x4A, 0x4A, 0xAA, 0x9E));
  revoze_rep(cpu, 0x20);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xA11C, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_y_read(cpu, 0x74));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0352));
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0A20, cpu->X));
restore:
  // The raise of the stair submodules ends with the call.
  RVZ_BLOCK(0xAAAF, RVZ_N(1, 1, 0xE2, 0xA5, 0xC9, 0xF0));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_cmp<1>(cpu, 0x12);
  RVZ_BRANCH(cpu->z, restore_pull);
  RVZ_BLOCK(0xAAB7, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x13);
  RVZ_BRANCH(!cpu->z, restore_done);
restore_pull:
  RVZ_BLOCK(0xAABB, RVZ_N(1, 1, 0x68, 0x85, 0x68, 0x85));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x20));
restore_done:
  RVZ_BLOCK(0xAAC1, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xAAC2);
}
RVZ_ROUTINE(RuzaOam_Main, 0x0DA18E, M1X1)
