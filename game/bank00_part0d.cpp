// Translated game routines with entries in $00:E800-$00:EFFF: palette filters
// of the working palette.
#include "runtime/revoze_toolkit.h"

namespace {

// AND #$000F; ASL A; TAX; LDA $0098C0,X; STA $0C; PHB; PHK; PLB; LDA $7EC009;
// TAX; LDA $E880,X; STA $06; LDA $E884,X; STA $08; LDA $E888,X; STA $0A
// (16-bit A and index registers, A = the fade step counter): the step bit word
// of the counter's low four bits and the step words of the fade phase, read with
// DB = $00; the caller's DB stays pushed.
void load_fade_step_inputs(CpuState *cpu) {
  revoze_and<0>(cpu, 0x000F);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x0098C0, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC009));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xE880, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xE884, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xE888, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
}
constexpr uint32_t kLoadFadeStepInputsCycles =
    RVZ_N(0, 0, 0x29, 0x0A, 0xAA, 0xBF, 0x85, 0x8B, 0x4B, 0xAB, 0xAF, 0xAA, 0xBD, 0x85, 0xBD, 0x85,
          0xBD, 0x85);

// LDA $7EC007; INC A; STA $7EC007; CMP #limit (16-bit A): the fade step counter
// one higher, Z set when it reached `limit`.
void count_fade_step(CpuState *cpu, uint16_t limit) {
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC007));
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC007));
  revoze_cmp<0>(cpu, limit);
}
constexpr uint32_t kCountFadeStepCycles = RVZ_N(0, 0, 0xAF, 0x1A, 0x8F, 0xC9);

// LDA #$0000; STA $7EC007; LDA $7EC009; EOR #$0002; STA $7EC009 (16-bit A): a
// pass ends, the counter restarts and the phase flips (Z set for phase 0).
void restart_fade_pass(CpuState *cpu) {
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC007));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC009));
  revoze_eor<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC009));
}
constexpr uint32_t kRestartFadePassCycles = RVZ_N(0, 0, 0xA9, 0x8F, 0xAF, 0x49, 0x8F);

// $00:EB98-$00:EBC4, the step tail of the palette history that the sprite-line
// and shell steps jump to (16-bit registers, DB = $00 with the caller's DB
// pushed, X..A the byte range): the colour step over the range, then the
// counter one higher; at $1F it restarts with the phase flipped, and a flip to
// a non-zero phase counts in $27. Ends with 8-bit registers, the upload flag
// raised and RTL.
int fade_step_tail(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xEB98, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xEACE, 0xEB98);
  RVZ_BLOCK(0xEB9B, RVZ_N(0, 0, 0xAB, 0xD0) + kCountFadeStepCycles);
  revoze_plb(cpu);
  count_fade_step(cpu, 0x001F);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xEBAA, kRestartFadePassCycles + RVZ_N(0, 0, 0xF0));
  restart_fade_pass(cpu);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xEBBE, RVZ_N(0, 0, 0xE6));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x27));
done:
  RVZ_BLOCK(0xEBC0, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xE6, 0x6B));
  revoze_sep(cpu, 0x30);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
  RVZ_RTL(0xEBC4);
}

// One fade step over the colours first..end of the working palette, the code
// at `at` (the sprite-line step $00:EC17, the shell step $00:EC87): REP #$30;
// LDX #$E88C; LDA $7EC007; CMP #$0010; BCC; INX; INX; STX $B7; the step inputs;
// LDX #first; LDA #end; JMP $EB98.
int fade_step_over(CpuState *cpu, RevozeFrame &f, uint16_t at, uint16_t first, uint16_t end) {
  RVZ_BLOCK(at, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0xA2, 0xAF, 0xC9, 0x90));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, 0xE88C);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC007));
  revoze_cmp<0>(cpu, 0x0010);
  RVZ_BRANCH(!cpu->c, mask_pointer);
  RVZ_BLOCK(uint16_t(at + 0x0E), RVZ_N(0, 0, 0xE8, 0xE8));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
mask_pointer:
  RVZ_BLOCK(uint16_t(at + 0x10),
            RVZ_N(0, 0, 0x86) + kLoadFadeStepInputsCycles + RVZ_N(0, 0, 0xA2, 0xA9, 0x4C));
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0xB7));
  load_fade_step_inputs(cpu);
  revoze_ldx<0>(cpu, first);
  revoze_lda<0>(cpu, end);
  return fade_step_tail(cpu, f);
}

// LDA #$0000 / the source word; STA $7EC6A0,X (or another line) for X = $0E down
// to 0 in steps of 2: the loops over eight colours with 8-bit index registers.
constexpr uint32_t kEightColourLoopCycles = RVZ_N(0, 1, 0x9F, 0xCA, 0xCA, 0x10);
void step_down_two(CpuState *cpu) {
  revoze_dex<1>(cpu);
  revoze_dex<1>(cpu);
}

}  // namespace

// Variants that code here runs on into.
int PaletteFilter_WishPonds_Inner_M1X1(CpuState *cpu);
int PaletteFilter_StartBlindingWhite_M0X0(CpuState *cpu);

// $00:EBC5 PaletteFilter_WishPonds: sub screen BG2, colour math on sprites and
// the backdrop, then the line's start at $00:EBD3.
RVZ_BODY(PaletteFilter_WishPonds) {
  RVZ_BLOCK(0xEBC5, RVZ_N(1, X, 0xA9, 0x85, 0xA9, 0x85, 0x80));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  revoze_lda<1>(cpu, 0x30);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9A));
  if constexpr (X == 1) return revoze_tail_variant(cpu, f, PaletteFilter_WishPonds_Inner_M1X1);
  RVZ_JMP(0xEBD3, 0xEBCD);  // no native wide-index variant: the interpreter
}
RVZ_ROUTINE(PaletteFilter_WishPonds, 0x00EBC5, M1X0, M1X1)

// $00:EBCF PaletteFilter_Crystal: sub screen BG1, then the line's start.
RVZ_BODY(PaletteFilter_Crystal) {
  RVZ_BLOCK(0xEBCF, RVZ_N(1, X, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  if constexpr (X == 1) return revoze_tail_variant(cpu, f, PaletteFilter_WishPonds_Inner_M1X1);
  RVZ_JMP(0xEBD3, 0xEBD1);
}
RVZ_ROUTINE(PaletteFilter_Crystal, 0x00EBCF, M1X0, M1X1)

// $00:EBD3 PaletteFilter_WishPonds_Inner: colours 208-215 black, fade step 0,
// phase 2.
RVZ_BODY(PaletteFilter_WishPonds_Inner) {
  RVZ_BLOCK(0xEBD3, RVZ_N(M, 1, 0xC2) + RVZ_N(0, 1, 0xA9, 0xA2));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x0000);
  revoze_ldx<1>(cpu, 0x0E);
blacken:
  RVZ_BLOCK(0xEBDA, kEightColourLoopCycles);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC6A0, cpu->X));
  step_down_two(cpu);
  RVZ_BRANCH(!cpu->n, blacken);
  RVZ_BLOCK(0xEBE2, RVZ_N(0, 1, 0x8F, 0xA9, 0x8F, 0xE2) + RVZ_N(1, 1, 0xE6, 0x6B));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC007));
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC009));
  revoze_sep(cpu, 0x20);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
  RVZ_RTL(0xEBF1);
}
RVZ_ROUTINE(PaletteFilter_WishPonds_Inner, 0x00EBD3, M0X1, M1X1)

// $00:EBF2 PaletteFilter_RestoreSP5F: colours 208-215 back from the target
// palette; no sub screen, colour math on the backdrop only.
RVZ_BODY(PaletteFilter_RestoreSP5F) {
  RVZ_BLOCK(0xEBF2, RVZ_N(M, 1, 0xC2) + RVZ_N(0, 1, 0xA2));
  revoze_rep(cpu, 0x20);
  revoze_ldx<1>(cpu, 0x0E);
copy:
  RVZ_BLOCK(0xEBF6, RVZ_N(0, 1, 0xBF) + kEightColourLoopCycles);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC4A0, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC6A0, cpu->X));
  step_down_two(cpu);
  RVZ_BRANCH(!cpu->n, copy);
  RVZ_BLOCK(0xEC02, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0x64, 0xA9, 0x85, 0xE6, 0x6B));
  revoze_sep(cpu, 0x20);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  revoze_lda<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9A));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
  RVZ_RTL(0xEC0C);
}
RVZ_ROUTINE(PaletteFilter_RestoreSP5F, 0x00EBF2, M0X1, M1X1)

// $00:EC0D PaletteFilter_SP5F: two steps of the line's fade, or one when the
// first ends a pass (only the counter's low byte is tested).
RVZ_BODY(PaletteFilter_SP5F) {
  RVZ_BLOCK(0xEC0D, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x00EC17, 0xEC0D);
  RVZ_BLOCK(0xEC11, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC007));
  RVZ_BRANCH(cpu->z, one_step);
  return fade_step_over(cpu, f, 0xEC17, 0x01A0, 0x01B0);
one_step:
  RVZ_BLOCK(0xEC0C, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xEC0C);
}
RVZ_ROUTINE(PaletteFilter_SP5F, 0x00EC0D, M0X0, M0X1, M1X0, M1X1)

// $00:EC17: one step of the line's fade (colours 208-215).
RVZ_BODY(bank_00_EC17) {
  return fade_step_over(cpu, f, 0xEC17, 0x01A0, 0x01B0);
}
RVZ_ROUTINE(bank_00_EC17, 0x00EC17, M0X0, M0X1, M1X0, M1X1)

// $00:EC79 RiziriradoShell_PaletteFiltering: the first call (sub-step 0) copies
// colours 64-71 from the target palette and restarts the fade; every later call
// takes two steps of their fade, or one that ends a pass and clears the sub
// screen. The width of the sub-step test follows the entry's accumulator.
RVZ_BODY(RiziriradoShell_PaletteFiltering) {
  RVZ_BLOCK(0xEC79, RVZ_N(M, X, 0xA5, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_BRANCH(cpu->z, initialise);
  RVZ_BLOCK(0xEC7D, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x00EC87, 0xEC7D);
  RVZ_BLOCK(0xEC81, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC007));
  RVZ_BRANCH(cpu->z, pass_end);
  return fade_step_over(cpu, f, 0xEC87, 0x0080, 0x0090);
pass_end:
  RVZ_BLOCK(0xEC76, RVZ_N(1, 1, 0x64, 0x6B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  RVZ_RTL(0xEC78);
initialise:
  RVZ_BLOCK(0xEC54, RVZ_N(M, 1, 0xC2) + RVZ_N(0, 1, 0xA2));
  revoze_rep(cpu, 0x20);
  revoze_ldx<1>(cpu, 0x0E);
copy:
  RVZ_BLOCK(0xEC58, RVZ_N(0, 1, 0xBF) + kEightColourLoopCycles);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC380, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC580, cpu->X));
  step_down_two(cpu);
  RVZ_BRANCH(!cpu->n, copy);
  RVZ_BLOCK(0xEC64, RVZ_N(0, 1, 0xA9, 0x8F, 0x8F, 0xE2) + RVZ_N(1, 1, 0xE6, 0xE6, 0x6B));
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC007));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC009));
  revoze_sep(cpu, 0x20);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTL(0xEC75);
}
RVZ_ROUTINE(RiziriradoShell_PaletteFiltering, 0x00EC79, M0X1, M1X1)

// $00:EC87: one step of the shell's fade (colours 64-71).
RVZ_BODY(bank_00_EC87) {
  return fade_step_over(cpu, f, 0xEC87, 0x0080, 0x0090);
}
RVZ_ROUTINE(bank_00_EC87, 0x00EC87, M0X1, M1X1)

// $00:ECCA VevavivWarpShadowFilter: shadow X's counter and phase from its slots
// ($7E:C019/$7E:C01F + 2X), its eight colours from the table at $00:ECC4, one
// or two steps, the counters back to the slots. The routine pushes X at the
// entry's index width and pulls it with 8-bit index registers; entered with
// 16-bit index registers it narrows them first (keeping X's low byte), so the
// stack stays balanced and the shadow is the one an 8-bit entry would take.
RVZ_BODY(VevavivWarpShadowFilter) {
  if constexpr (X == 0) revoze_sep(cpu, 0x10);
  RVZ_BLOCK(0xECCA, RVZ_N(M, 1, 0xDA, 0x8A, 0x0A, 0xAA, 0xC2) +
                        RVZ_N(0, 1, 0xBF, 0x8F, 0xBF, 0x8F, 0xBF, 0x85, 0x18, 0x69, 0x85, 0xC2) +
                        RVZ_N(0, 0, 0x20));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_set_a<M>(cpu, cpu->X);
  revoze_asl_a<M>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC019, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC007));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC01F, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC009));
  revoze_lda<0>(cpu, revoze_ea_long(0x00ECC4, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_rep(cpu, 0x10);
  RVZ_JSR(0xED19, 0xECEE);
  RVZ_BLOCK(0xECF1, RVZ_N(0, 0, 0xAF, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC007));
  RVZ_BRANCH(cpu->z, save);
  RVZ_BLOCK(0xECF7, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xED19, 0xECF7);
save:
  RVZ_BLOCK(0xECFA, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xFA, 0xDA, 0x8A, 0x0A, 0xAA, 0xC2) +
                        RVZ_N(0, 1, 0xAF, 0x9F, 0xAF, 0x9F, 0xE2) + RVZ_N(1, 1, 0xFA, 0xE6, 0x6B));
  revoze_sep(cpu, 0x30);
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_push_index<1>(cpu, cpu->X);
  revoze_set_a<1>(cpu, cpu->X);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC007));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC019, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC009));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC01F, cpu->X));
  revoze_sep(cpu, 0x20);
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
  RVZ_RTL(0xED18);
}
RVZ_ROUTINE(VevavivWarpShadowFilter, 0x00ECCA, M0X0, M0X1, M1X0, M1X1)

// $00:ED19: one step of a warp shadow's fade over the colours $00..$02 (byte
// offsets), keeping $00, $02 and DB; the counter wraps at $1F with the phase
// flipped.
RVZ_BODY(bank_00_ED19) {
  RVZ_BLOCK(0xED19, RVZ_N(0, 0, 0xA0, 0xAF, 0xC9, 0x90));
  revoze_ldy<0>(cpu, 0xE88C);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC007));
  revoze_cmp<0>(cpu, 0x0010);
  RVZ_BRANCH(!cpu->c, mask_pointer);
  RVZ_BLOCK(0xED25, RVZ_N(0, 0, 0xC8, 0xC8));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
mask_pointer:
  RVZ_BLOCK(0xED27, RVZ_N(0, 0, 0x84) + kLoadFadeStepInputsCycles +
                        RVZ_N(0, 0, 0xA6, 0xDA, 0xA5, 0x48, 0x20));
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0xB7));
  load_fade_step_inputs(cpu);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_push_index<0>(cpu, cpu->X);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_pha<0>(cpu);
  RVZ_JSR(0xEACE, 0xED51);
  RVZ_BLOCK(0xED54, RVZ_N(0, 0, 0x68, 0x85, 0xFA, 0x86, 0xAB, 0xD0) + kCountFadeStepCycles);
  revoze_pla<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_pull_index<0>(cpu, cpu->X);
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_plb(cpu);
  count_fade_step(cpu, 0x001F);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xED69, kRestartFadePassCycles);
  restart_fade_pass(cpu);
done:
  RVZ_BLOCK(0xED7B, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xED7B);
}
RVZ_ROUTINE(bank_00_ED19, 0x00ED19, M0X0)

// $00:EE78 PaletteFilter_InitializeWhiteFilter: the whole target palette white,
// colour 32 = colour 0, the additive phase from step 0; in area $1B colours 0
// and 32 of both palettes become black.
RVZ_BODY(PaletteFilter_InitializeWhiteFilter) {
  RVZ_BLOCK(0xEE78, RVZ_N(M, 1, 0xC2) + RVZ_N(0, 1, 0xA9, 0xA2));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x7FFF);
  revoze_ldx<1>(cpu, 0x00);
whiten:
  RVZ_BLOCK(0xEE7F,
            RVZ_N(0, 1, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0xE8, 0xE8, 0xE0, 0xD0));
  for (uint32_t stripe = 0x7EC300; stripe < 0x7EC500; stripe += 0x40)
    revoze_sta<0>(cpu, revoze_ea_long(stripe, cpu->X));
  revoze_inx<1>(cpu);
  revoze_inx<1>(cpu);
  revoze_cpx<1>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, whiten);
  RVZ_BLOCK(0xEEA5, RVZ_N(0, 1, 0xAF, 0x8F, 0xA9, 0x8F, 0xA9, 0x8F, 0xA5, 0xC9, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC500));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC540));
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC007));
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC009));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<0>(cpu, 0x001B);
  RVZ_BRANCH(!cpu->z, markers);
  RVZ_BLOCK(0xEEC2, RVZ_N(0, 1, 0xA9, 0x8F, 0x8F, 0x8F, 0x8F));
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC300));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC340));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC500));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC540));
markers:
  RVZ_BLOCK(0xEED5, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0xA9, 0x8D, 0x9C, 0x6B));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x06BB));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x06BA));
  RVZ_RTL(0xEEDF);
}
RVZ_ROUTINE(PaletteFilter_InitializeWhiteFilter, 0x00EE78, M0X1, M1X1)

// $00:EEF1 PaletteFilter_BlindingWhite: nothing once the flash is finished
// (phase $FF); otherwise colours 32-215 and 224-239 one unit toward the target,
// up in phase 2 and down in any other, then the phase count at $00:EF27.
RVZ_BODY(PaletteFilter_BlindingWhite) {
  RVZ_BLOCK(0xEEF1, RVZ_N(M, X, 0xC2) + RVZ_N(0, 0, 0xAF, 0xC9, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC009));
  revoze_cmp<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, finished);
  RVZ_BLOCK(0xEEFC, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0002);
  RVZ_BRANCH(!cpu->z, subtractive);
  RVZ_BLOCK(0xEF01, RVZ_N(0, 0, 0xA2, 0xA9, 0x20));
  revoze_ldx<0>(cpu, 0x0040);
  revoze_lda<0>(cpu, 0x01B0);
  RVZ_JSR(0xEDCA, 0xEF07);
  RVZ_BLOCK(0xEF0A, RVZ_N(0, 0, 0xA2, 0xA9, 0x20));
  revoze_ldx<0>(cpu, 0x01C0);
  revoze_lda<0>(cpu, 0x01E0);
  RVZ_JSR(0xEDCA, 0xEF10);
  RVZ_BLOCK(0xEF13, RVZ_N(0, 0, 0x80));
  return revoze_tail_variant(cpu, f, PaletteFilter_StartBlindingWhite_M0X0);
subtractive:
  RVZ_BLOCK(0xEF15, RVZ_N(0, 0, 0xA2, 0xA9, 0x20));
  revoze_ldx<0>(cpu, 0x0040);
  revoze_lda<0>(cpu, 0x01B0);
  RVZ_JSR(0xEE21, 0xEF1B);
  RVZ_BLOCK(0xEF1E, RVZ_N(0, 0, 0xA2, 0xA9, 0x20));
  revoze_ldx<0>(cpu, 0x01C0);
  revoze_lda<0>(cpu, 0x01E0);
  RVZ_JSR(0xEE21, 0xEF24);
  return revoze_tail_variant(cpu, f, PaletteFilter_StartBlindingWhite_M0X0);
finished:
  RVZ_BLOCK(0xEEE4, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x6B));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xEEE6);
}
RVZ_ROUTINE(PaletteFilter_BlindingWhite, 0x00EEF1, M0X0, M0X1, M1X0, M1X1)

// $00:EF27 PaletteFilter_StartBlindingWhite: colour 0 = colour 32 and the
// flash's phase count: the additive phase (non-zero) ends when the counter
// reaches $1F (in module $15 the HDMA channels then restart with a table of
// $0778), the subtractive phase (0) when it reaches $42, which finishes the
// flash (phase $FF).
RVZ_BODY(PaletteFilter_StartBlindingWhite) {
  RVZ_BLOCK(0xEF27, RVZ_N(0, X, 0xAF, 0x8F, 0xAF, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC540));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC500));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC009));
  RVZ_BRANCH(!cpu->z, additive);
  RVZ_BLOCK(0xEF35, kCountFadeStepCycles + RVZ_N(0, 0, 0xD0));
  count_fade_step(cpu, 0x0042);
  RVZ_BRANCH(!cpu->z, narrow);
  RVZ_BLOCK(0xEF43, RVZ_N(0, X, 0xA9, 0x8F, 0xE2) + RVZ_N(1, X, 0xA9, 0x8D));
  revoze_lda<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC009));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x06BB));
narrow:
  RVZ_BLOCK(0xEF51, RVZ_N(0, 0, 0xE2));
  revoze_sep(cpu, 0x30);
  RVZ_BLOCK(0xEF53, RVZ_N(1, 1, 0xE6, 0x6B));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
  RVZ_RTL(0xEF55);
additive:
  RVZ_BLOCK(0xEF56, kCountFadeStepCycles + RVZ_N(0, 0, 0xD0));
  count_fade_step(cpu, 0x001F);
  RVZ_BRANCH(!cpu->z, narrow);
  RVZ_BLOCK(0xEF64, RVZ_N(0, X, 0xAF, 0x49, 0x8F, 0xE2) + RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC009));
  revoze_eor<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC009));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x15);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xEF77, RVZ_N(1, 1, 0x9C, 0x64, 0xA2, 0xC2) + RVZ_N(0, 1, 0xA9, 0x22));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x420C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x9B));
  revoze_ldx<1>(cpu, 0x3E);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x0778);
  RVZ_JSL(0x00FE3E, 0xEF83);
  RVZ_BLOCK(0xEF87, RVZ_N(1, 1, 0xE6));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
done:
  RVZ_BLOCK(0xEF89, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xEF89);
}
RVZ_ROUTINE(PaletteFilter_StartBlindingWhite, 0x00EF27, M0X0, M0X1)

// $00:EF8A PaletteFilter_BlindingWhiteDaduzode: colours 32-255 one unit up
// whatever the phase, then the phase count at $00:EF27.
RVZ_BODY(PaletteFilter_BlindingWhiteDaduzode) {
  RVZ_BLOCK(0xEF8A, RVZ_N(M, X, 0xC2) + RVZ_N(0, 0, 0xA2, 0xA9, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, 0x0040);
  revoze_lda<0>(cpu, 0x0200);
  RVZ_JSR(0xEDCA, 0xEF92);
  RVZ_BLOCK(0xEF95, RVZ_N(0, 0, 0x80));
  return revoze_tail_variant(cpu, f, PaletteFilter_StartBlindingWhite_M0X0);
}
RVZ_ROUTINE(PaletteFilter_BlindingWhiteDaduzode, 0x00EF8A, M0X0, M0X1, M1X0, M1X1)
