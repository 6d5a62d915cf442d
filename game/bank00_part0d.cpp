// Translated game routines with entries in $00:E800-$00:EFFF: palette filters
// of the working palette. The fade step and the colour steps over a range, the
// text-box palette reset and the palette history, the intro and entrance fades,
// the additive and subtractive restores toward the target palette, and the
// whirlpool warp's blue phase.
#include "game/whirlpool_palette.h"
#include "runtime/revoze_toolkit.h"

namespace {

// Work-RAM palette locations (long addresses, bank $7E).
constexpr uint32_t kWorkingPalette = 0x7EC500;  // colour n at + 2n
constexpr uint32_t kTargetPalette = 0x7EC300;
constexpr uint32_t kFadeStep = 0x7EC007;   // step counter s
constexpr uint32_t kFadePhase = 0x7EC009;  // 0 or 2
constexpr uint32_t kFadeEnd = 0x7EC00B;

// ---------------------------------------------------------------------------
// The colour step (16-bit A and index registers). The working colour is kept
// at $04; each component's index into the mask table half at ($B7) comes from
// the target colour, and the component is stepped when the mask word AND the
// step bit word at $0C is 0.

// LDA working; STA $04.
void load_working_colour(CpuState *cpu, RevozeEa working) {
  revoze_lda<0>(cpu, working);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
}
// AND #$001F; ASL A; ASL A: red x 4 from the target in A.
void red_index(CpuState *cpu) {
  revoze_and<0>(cpu, 0x001F);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
}
// AND #$03E0; LSR A x 3: green x 4.
void green_index(CpuState *cpu) {
  revoze_and<0>(cpu, 0x03E0);
  for (int i = 0; i < 3; i++) revoze_lsr_a<0>(cpu);
}
// TAY; LDA ($B7),Y; AND $0C: Z set when the component steps.
void mask_test(CpuState *cpu) {
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_y_read(cpu, 0xB7));
  revoze_and<0>(cpu, revoze_ea_dp(cpu, 0x0C));
}
// LDA $04; CLC; ADC step; STA $04.
void add_step(CpuState *cpu, uint8_t stepWord) {
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, stepWord));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
}

constexpr uint32_t kRedTestCycles = RVZ_N(0, 0, 0x29, 0x0A, 0x0A, 0xA8, 0xB1, 0x25, 0xD0);
constexpr uint32_t kGreenTestCycles =
    RVZ_N(0, 0, 0xBF, 0x29, 0x4A, 0x4A, 0x4A, 0xA8, 0xB1, 0x25, 0xD0);
constexpr uint32_t kBlueTestCycles = RVZ_N(0, 0, 0xBF, 0x29, 0xA8, 0xB1, 0x25, 0xD0);
constexpr uint32_t kAddStepCycles = RVZ_N(0, 0, 0xA5, 0x18, 0x65, 0x85);

// One colour of a range loop at offset X, its blocks from `at` on: skipped when
// the target word is 0. Returns true when the routine must return *ret.
bool range_colour(CpuState *cpu, uint16_t at, int *ret) {
  if (revoze_block(cpu, at, RVZ_N(0, 0, 0xBF, 0x85, 0xBF, 0xF0), ret)) return true;
  load_working_colour(cpu, revoze_ea_long(kWorkingPalette, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_long(kTargetPalette, cpu->X));
  if (cpu->z) {
    revoze_branch_taken(cpu);
    return false;
  }
  if (revoze_block(cpu, uint16_t(at + 12), kRedTestCycles, ret)) return true;
  red_index(cpu);
  mask_test(cpu);
  if (!cpu->z) {
    revoze_branch_taken(cpu);
  } else {
    if (revoze_block(cpu, uint16_t(at + 24), kAddStepCycles, ret)) return true;
    add_step(cpu, 0x06);
  }
  if (revoze_block(cpu, uint16_t(at + 31), kGreenTestCycles, ret)) return true;
  revoze_lda<0>(cpu, revoze_ea_long(kTargetPalette, cpu->X));
  green_index(cpu);
  mask_test(cpu);
  if (!cpu->z) {
    revoze_branch_taken(cpu);
  } else {
    if (revoze_block(cpu, uint16_t(at + 48), kAddStepCycles, ret)) return true;
    add_step(cpu, 0x08);
  }
  if (revoze_block(cpu, uint16_t(at + 55), kBlueTestCycles, ret)) return true;
  revoze_lda<0>(cpu, revoze_ea_long(kTargetPalette + 1, cpu->X));
  revoze_and<0>(cpu, 0x007C);
  mask_test(cpu);
  if (!cpu->z) {
    revoze_branch_taken(cpu);
  } else {
    if (revoze_block(cpu, uint16_t(at + 69), kAddStepCycles, ret)) return true;
    add_step(cpu, 0x0A);
  }
  if (revoze_block(cpu, uint16_t(at + 76), RVZ_N(0, 0, 0xA5, 0x9F), ret)) return true;
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_sta<0>(cpu, revoze_ea_long(kWorkingPalette, cpu->X));
  return false;
}

// INX; INX (16-bit).
void increment_x_twice(CpuState *cpu) {
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
}

// The fade set-up shared by the fade step and the palette history, from the
// test of s on (16-bit registers, X = $E88C): mask pointer $B7 and s AND $F x 2
// in A and X, ready for the step bit load.
void mask_pointer_and_step_index(CpuState *cpu) {
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0xB7));
  revoze_and<0>(cpu, 0x000F);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
}
// PHB; PHK; PLB, then the phase's step words to $06, $08 and $0A.
void step_words_of_phase(CpuState *cpu) {
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<0>(cpu, revoze_ea_long(kFadePhase));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xE880, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xE884, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xE888, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
}
// SEP #$30; INC $15 (the palette upload flag).
void raise_upload_flag(CpuState *cpu) {
  revoze_sep(cpu, 0x30);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
}

}  // namespace

// ---------------------------------------------------------------------------
// $00:E90C: the fade step on frames whose counter at $1A is even.
template <int X>
int bank_00_E90C_body(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xE90C, RVZ_N(1, X, 0xE2, 0xA5, 0x4A, 0x90));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(!cpu->c, fade_step);
  RVZ_BLOCK(0xE913, RVZ_N(1, X, 0x6B));
  RVZ_RTL(0xE913);
fade_step:
  RVZ_JMP(0xE914, 0xE911);
}
// The accumulator width is set first: one body per index width.
RVZ_VARIANT_BODY(bank_00_E90C, 0xE90C, M0X0, bank_00_E90C_body<0>)
RVZ_VARIANT_BODY(bank_00_E90C, 0xE90C, M0X1, bank_00_E90C_body<1>)
RVZ_VARIANT_BODY(bank_00_E90C, 0xE90C, M1X0, bank_00_E90C_body<0>)
RVZ_VARIANT_BODY(bank_00_E90C, 0xE90C, M1X1, bank_00_E90C_body<1>)
RVZ_DISPATCHER(bank_00_E90C, 0x00E90C, M0X0, M0X1, M1X0, M1X1)

// $00:E914: one fade step. Mask half and step bit word from the counter s (the
// step bits through the caller's data bank), the phase's step words, the
// colours of $00:E9E4 and colour 0, then the counter: up to the end value in
// phase 0, down to it otherwise; the step that ends a phase flips the phase,
// clears the counter and moves the caller's sub-step on.
RVZ_SHARED_BODY(bank_00_E914) {
  RVZ_BLOCK(0xE914, RVZ_N(0, 0, 0xC2, 0xA2, 0xAF, 0xC9, 0x90));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, 0xE88C);
  revoze_lda<0>(cpu, revoze_ea_long(kFadeStep));
  revoze_cmp<0>(cpu, 0x0010);
  RVZ_BRANCH(!cpu->c, first_half);
  RVZ_BLOCK(0xE922, RVZ_N(0, 0, 0xE8, 0xE8));
  increment_x_twice(cpu);
first_half:
  RVZ_BLOCK(0xE924, RVZ_N(0, 0, 0x86, 0x29, 0x0A, 0xAA, 0xBD, 0x85, 0x8B, 0x4B, 0xAB, 0xAF, 0xAA,
                          0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xA2, 0x20));
  mask_pointer_and_step_index(cpu);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  step_words_of_phase(cpu);
  revoze_ldx<0>(cpu, 0x0040);
  RVZ_JSR(0xE9E4, 0xE94A);

  // Colour 0, whatever its target word.
  RVZ_BLOCK(0xE94D, RVZ_N(0, 0, 0xAF, 0x85, 0xAF) + kRedTestCycles);
  load_working_colour(cpu, revoze_ea_long(kWorkingPalette));
  revoze_lda<0>(cpu, revoze_ea_long(kTargetPalette));
  red_index(cpu);
  mask_test(cpu);
  RVZ_BRANCH(!cpu->z, colour0_green);
  RVZ_BLOCK(0xE963, kAddStepCycles);
  add_step(cpu, 0x06);
colour0_green:
  RVZ_BLOCK(0xE96A, RVZ_N(0, 0, 0xAF, 0x29, 0x4A, 0x4A, 0x4A, 0xA8, 0xB1, 0x25, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(kTargetPalette));
  green_index(cpu);
  mask_test(cpu);
  RVZ_BRANCH(!cpu->z, colour0_blue);
  RVZ_BLOCK(0xE97B, kAddStepCycles);
  add_step(cpu, 0x08);
colour0_blue:
  RVZ_BLOCK(0xE982, RVZ_N(0, 0, 0xAF, 0x29, 0xA8, 0xB1, 0x25, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(kTargetPalette + 1));
  revoze_and<0>(cpu, 0x007C);
  mask_test(cpu);
  RVZ_BRANCH(!cpu->z, colour0_store);
  RVZ_BLOCK(0xE990, kAddStepCycles);
  add_step(cpu, 0x0A);
colour0_store:
  RVZ_BLOCK(0xE997, RVZ_N(0, 0, 0xA5, 0x8F, 0xAB, 0xAF, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_sta<0>(cpu, revoze_ea_long(kWorkingPalette));
  revoze_plb(cpu);
  revoze_lda<0>(cpu, revoze_ea_long(kFadePhase));
  RVZ_BRANCH(!cpu->z, count_down);

  RVZ_BLOCK(0xE9A4, RVZ_N(0, 0, 0xAF, 0x1A, 0x8F, 0xCF, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(kFadeStep));
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_long(kFadeStep));
  revoze_cmp<0>(cpu, revoze_ea_long(kFadeEnd));
  RVZ_BRANCH(!cpu->z, done);
phase_end:
  RVZ_BLOCK(0xE9B3, RVZ_N(0, 0, 0xAF, 0x49, 0x8F, 0xA9, 0x8F, 0xE2) + RVZ_N(1, 0, 0xE6));
  revoze_lda<0>(cpu, revoze_ea_long(kFadePhase));
  revoze_eor<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_long(kFadePhase));
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_long(kFadeStep));
  revoze_sep(cpu, 0x20);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
done:
  RVZ_BLOCK(0xE9C9, RVZ_N(1, 1, 0xE2, 0xE6, 0x6B));
  raise_upload_flag(cpu);
  RVZ_RTL(0xE9CD);
count_down:
  RVZ_BLOCK(0xE9CE, RVZ_N(0, 0, 0xAF, 0xCF, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_long(kFadeStep));
  revoze_cmp<0>(cpu, revoze_ea_long(kFadeEnd));
  RVZ_BRANCH(cpu->z, phase_end);
  RVZ_BLOCK(0xE9D8, RVZ_N(0, 0, 0x3A, 0x8F, 0x80));
  revoze_dec_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_long(kFadeStep));
  goto done;
}
RVZ_SHARED_ROUTINE(bank_00_E914, 0x00E914, M0X0, M0X1, M1X0, M1X1)

// $00:E9E4: the fade step's colours from X to $01AE and $01C0 to $01DE.
RVZ_BODY(bank_00_E9E4) {
  int ret;
colour:
  if (range_colour(cpu, 0xE9E4, &ret)) return ret;
  RVZ_BLOCK(0xEA36, RVZ_N(0, 0, 0xE8, 0xE8, 0xE0, 0x90));
  increment_x_twice(cpu);
  revoze_cpx<0>(cpu, 0x01B0);
  RVZ_BRANCH(!cpu->c, colour);
  RVZ_BLOCK(0xEA3D, RVZ_N(0, 0, 0xD0));
  RVZ_BRANCH(!cpu->z, last_lines);
  RVZ_BLOCK(0xEA3F, RVZ_N(0, 0, 0xA2));
  revoze_ldx<0>(cpu, 0x01C0);
last_lines:
  RVZ_BLOCK(0xEA42, RVZ_N(0, 0, 0xE0, 0xD0));
  revoze_cpx<0>(cpu, 0x01E0);
  RVZ_BRANCH(!cpu->z, colour);
  RVZ_BLOCK(0xEA47, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xEA47);
}
RVZ_ROUTINE(bank_00_E9E4, 0x00E9E4, M0X0)

// $00:EACE: the colour step from offset X up to the end offset A (exclusive;
// only equality ends the loop).
RVZ_BODY(bank_00_EACE) {
  int ret;
  RVZ_BLOCK(0xEACE, RVZ_N(0, 0, 0x85));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
colour:
  if (range_colour(cpu, 0xEAD0, &ret)) return ret;
  RVZ_BLOCK(0xEB22, RVZ_N(0, 0, 0xE8, 0xE8, 0xE4, 0xD0));
  increment_x_twice(cpu);
  revoze_cpx<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, colour);
  RVZ_BLOCK(0xEB28, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xEB28);
}
RVZ_ROUTINE(bank_00_EACE, 0x00EACE, M0X0)

// ---------------------------------------------------------------------------
// $00:EB29: colours 16-23 (the two-bit palettes 4 and 5) black, the fade counter
// 0 and the phase 2 for the palette history; the index width is left alone.
RVZ_SHARED_BODY(ResetHUDPalettes4and5) {
  RVZ_BLOCK(0xEB29, RVZ_N(0, 0, 0xC2, 0xA9, 0x8F, 0x8F, 0x8F, 0x8F, 0x8F, 0x8F, 0x8F, 0x8F, 0x8F,
                          0xA9, 0x8F, 0xE2) +
                        RVZ_N(1, 1, 0xE6, 0x6B));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x0000);
  for (int n = 16; n <= 23; n++) revoze_sta<0>(cpu, revoze_ea_long(kWorkingPalette + 2 * n));
  revoze_sta<0>(cpu, revoze_ea_long(kFadeStep));
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_long(kFadePhase));
  revoze_sep(cpu, 0x20);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
  RVZ_RTL(0xEB5D);
}
RVZ_SHARED_ROUTINE(ResetHUDPalettes4and5, 0x00EB29, M0X0, M0X1, M1X0, M1X1)

// $00:EB5E: one fade step on colours 16-23 (step bits read from bank $00 by a
// long address), then the counter up; the value $1F ends the pass: counter 0,
// phase flipped, and $27 counted when the phase becomes 2.
RVZ_SHARED_BODY(PaletteFilterHistory) {
  RVZ_BLOCK(0xEB5E, RVZ_N(0, 0, 0xC2, 0xA2, 0xAF, 0xC9, 0x90));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, 0xE88C);
  revoze_lda<0>(cpu, revoze_ea_long(kFadeStep));
  revoze_cmp<0>(cpu, 0x0010);
  RVZ_BRANCH(!cpu->c, first_half);
  RVZ_BLOCK(0xEB6C, RVZ_N(0, 0, 0xE8, 0xE8));
  increment_x_twice(cpu);
first_half:
  RVZ_BLOCK(0xEB6E, RVZ_N(0, 0, 0x86, 0x29, 0x0A, 0xAA, 0xBF, 0x85, 0x8B, 0x4B, 0xAB, 0xAF, 0xAA,
                          0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xA2, 0xA9, 0x20));
  mask_pointer_and_step_index(cpu);
  revoze_lda<0>(cpu, revoze_ea_long(0x0098C0, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  step_words_of_phase(cpu);
  revoze_ldx<0>(cpu, 0x0020);
  revoze_lda<0>(cpu, 0x0030);
  RVZ_JSR(0xEACE, 0xEB98);
  RVZ_BLOCK(0xEB9B, RVZ_N(0, 0, 0xAB, 0xAF, 0x1A, 0x8F, 0xC9, 0xD0));
  revoze_plb(cpu);
  revoze_lda<0>(cpu, revoze_ea_long(kFadeStep));
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_long(kFadeStep));
  revoze_cmp<0>(cpu, 0x001F);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xEBAA, RVZ_N(0, 0, 0xA9, 0x8F, 0xAF, 0x49, 0x8F, 0xF0));
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_long(kFadeStep));
  revoze_lda<0>(cpu, revoze_ea_long(kFadePhase));
  revoze_eor<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_long(kFadePhase));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xEBBE, RVZ_N(0, 0, 0xE6));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x27));
done:
  RVZ_BLOCK(0xEBC0, RVZ_N(1, 1, 0xE2, 0xE6, 0x6B));
  raise_upload_flag(cpu);
  RVZ_RTL(0xEBC4);
}
RVZ_SHARED_ROUTINE(PaletteFilterHistory, 0x00EB5E, M0X0, M0X1, M1X0, M1X1)

// ---------------------------------------------------------------------------
// The intro fades' common end from $00:EDA3: 8-bit registers, the low byte of
// the fade counter down by one, the upload flag raised; RTL at $00:EDB0.
namespace {
constexpr uint32_t kIntroFadeEndCycles = RVZ_N(1, 1, 0xE2, 0xAF, 0x3A, 0x8F, 0xE6, 0x6B);
void intro_fade_end(CpuState *cpu) {
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, revoze_ea_long(kFadeStep));
  revoze_dec_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_long(kFadeStep));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
}
// LDA #end; LDX #first (or the reverse; the flags follow the last load).
void restore_range(CpuState *cpu, uint16_t first, uint16_t end) {
  revoze_lda<0>(cpu, end);
  revoze_ldx<0>(cpu, first);
}
void restore_range_x_first(CpuState *cpu, uint16_t first, uint16_t end) {
  revoze_ldx<0>(cpu, first);
  revoze_lda<0>(cpu, end);
}
constexpr uint32_t kRangeCallCycles = RVZ_N(0, 0, 0xA9, 0xA2, 0x20);
}  // namespace

// $00:ED7C: the additive restore over colours 128-207, then 96-127.
RVZ_SHARED_BODY(Palette_FadeIntroOneStep) {
  RVZ_BLOCK(0xED7C, RVZ_N(0, 0, 0xC2) + kRangeCallCycles);
  revoze_rep(cpu, 0x30);
  restore_range(cpu, 0x0100, 0x01A0);
  RVZ_JSR(0xEDCA, 0xED84);
  RVZ_BLOCK(0xED87, RVZ_N(0, 0, 0xA2, 0xA9, 0x80));
  restore_range_x_first(cpu, 0x00C0, 0x0100);
  RVZ_BLOCK(0xEDA0, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xEDCA, 0xEDA0);
  RVZ_BLOCK(0xEDA3, kIntroFadeEndCycles);
  intro_fade_end(cpu);
  RVZ_RTL(0xEDB0);
}
RVZ_SHARED_ROUTINE(Palette_FadeIntroOneStep, 0x00ED7C, M0X0, M0X1, M1X0, M1X1)

// $00:ED8F: the additive restore twice over colours 32-95.
RVZ_SHARED_BODY(Palette_FadeIntro2) {
  RVZ_BLOCK(0xED8F, RVZ_N(0, 0, 0xC2) + kRangeCallCycles);
  revoze_rep(cpu, 0x30);
  restore_range(cpu, 0x0040, 0x00C0);
  RVZ_JSR(0xEDCA, 0xED97);
  RVZ_BLOCK(0xED9A, kRangeCallCycles);
  restore_range_x_first(cpu, 0x0040, 0x00C0);
  RVZ_JSR(0xEDCA, 0xEDA0);
  RVZ_BLOCK(0xEDA3, kIntroFadeEndCycles);
  intro_fade_end(cpu);
  RVZ_RTL(0xEDB0);
}
RVZ_SHARED_ROUTINE(Palette_FadeIntro2, 0x00ED8F, M0X0, M0X1, M1X0, M1X1)

// $00:EDB1: colours 88-95 one unit up, then colours 104-111 one unit down.
RVZ_BODY(bank_00_EDB1) {
  RVZ_BLOCK(0xEDB1, RVZ_N(0, 0, 0xC2) + kRangeCallCycles);
  revoze_rep(cpu, 0x30);
  restore_range(cpu, 0x00B0, 0x00C0);
  RVZ_JSR(0xEDCA, 0xEDB9);
  RVZ_BLOCK(0xEDBC, kRangeCallCycles);
  restore_range_x_first(cpu, 0x00D0, 0x00E0);
  RVZ_JSR(0xEE21, 0xEDC2);
  RVZ_BLOCK(0xEDC5, RVZ_N(1, 1, 0xE2, 0xE6, 0x6B));
  raise_upload_flag(cpu);
  RVZ_RTL(0xEDC9);
}
RVZ_ROUTINE(bank_00_EDB1, 0x00EDB1, M1X1)

// ---------------------------------------------------------------------------
// The restores, from $00:EDCA (additive) and $00:EE21 (subtractive): each
// component of the colours from X up to the end offset A (exclusive; only
// equality ends the loop) that differs from the target's moves one unit, the
// sum taken on the whole colour word through Y. With 8-bit index registers the
// colour passes through Y's low byte only.
namespace {
template <int X, bool Additive>
int restore_body(CpuState *cpu, RevozeFrame &f, uint16_t at) {
  RVZ_BLOCK(at, RVZ_N(0, X, 0x85));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  constexpr uint8_t kOp = Additive ? 0x69 : 0xE9;  // ADC # / SBC #
  constexpr uint8_t kCarryOp = Additive ? 0x18 : 0x38;
  constexpr uint32_t kMoveCycles = RVZ_N(0, X, 0x98, kCarryOp, kOp, 0xA8);
  constexpr uint32_t kTestCycles = RVZ_N(0, X, 0xBF, 0x29, 0xC5, 0xF0);
  // TYA; CLC; ADC #unit; TAY (SEC; SBC for the subtractive restore).
  const auto move = [cpu](uint16_t unit) {
    revoze_set_a<0>(cpu, cpu->Y);
    revoze_set_c(cpu, !Additive);
    if (Additive)
      revoze_adc<0>(cpu, unit);
    else
      revoze_sbc<0>(cpu, unit);
    revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  };
  // LDA target,X; AND #mask; CMP dp: Z set when the component is in place.
  const auto in_place = [cpu](uint16_t mask, uint8_t saved) {
    revoze_lda<0>(cpu, revoze_ea_long(kTargetPalette, cpu->X));
    revoze_and<0>(cpu, mask);
    revoze_cmp<0>(cpu, revoze_ea_dp(cpu, saved));
    return cpu->z != 0;
  };
colour:
  RVZ_BLOCK(uint16_t(at + 0x02),
            RVZ_N(0, X, 0xBF, 0xA8, 0x29, 0x85, 0x98, 0x29, 0x85, 0x98, 0x29, 0x85) + kTestCycles);
  revoze_lda<0>(cpu, revoze_ea_long(kWorkingPalette, cpu->X));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_and<0>(cpu, 0x001F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_and<0>(cpu, 0x03E0);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_and<0>(cpu, 0x7C00);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_BRANCH(in_place(0x001F, 0x08), green);
  RVZ_BLOCK(uint16_t(at + 0x23), kMoveCycles);
  move(0x0001);
green:
  RVZ_BLOCK(uint16_t(at + 0x29), kTestCycles);
  RVZ_BRANCH(in_place(0x03E0, 0x0A), blue);
  RVZ_BLOCK(uint16_t(at + 0x34), kMoveCycles);
  move(0x0020);
blue:
  RVZ_BLOCK(uint16_t(at + 0x3A), kTestCycles);
  RVZ_BRANCH(in_place(0x7C00, 0x0C), store);
  RVZ_BLOCK(uint16_t(at + 0x45), kMoveCycles);
  move(0x0400);
store:
  RVZ_BLOCK(uint16_t(at + 0x4B), RVZ_N(0, X, 0x98, 0x9F, 0xE8, 0xE8, 0xE4, 0xD0));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_sta<0>(cpu, revoze_ea_long(kWorkingPalette, cpu->X));
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_cpx<X>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, colour);
  RVZ_BLOCK(uint16_t(at + 0x56), RVZ_N(0, X, 0x60));
  RVZ_RTS(uint16_t(at + 0x56));
}
}  // namespace

RVZ_BODY(PaletteFilter_RestoreAdditive) {
  return restore_body<X, true>(cpu, f, 0xEDCA);
}
RVZ_ROUTINE(PaletteFilter_RestoreAdditive, 0x00EDCA, M0X0, M0X1)

RVZ_BODY(PaletteFilter_RestoreSubtractive) {
  return restore_body<X, false>(cpu, f, 0xEE21);
}
RVZ_ROUTINE(PaletteFilter_RestoreSubtractive, 0x00EE21, M0X0, M0X1)

// $00:EF97 PaletteFilter_WhirlpoolBlue: on odd frames one step of the blue
// phase (blue + 1 on colours 32-255 up to 31, the mosaic level + $10 on even
// counter values), then the counter step; the shadows on every call. Only the
// frame test depends on the entry widths (a 16-bit accumulator reads the word
// $1A-$1B; bit 0 decides either way).
RVZ_BODY(PaletteFilter_WhirlpoolBlue) {
  RVZ_BLOCK(0xEF97, RVZ_N(M, X, 0xA5, 0x4A, 0x90));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_lsr_a<M>(cpu);
  RVZ_BRANCH(!cpu->c, shadows);
  RVZ_BLOCK(0xEF9C, kWhirlpoolPassBeginCycles);
  whirlpool_pass_begin(cpu);
colour:
  RVZ_BLOCK(0xEFA4, RVZ_N(0, 0, 0xBF, 0xA8, 0x29, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_long(kWhirlpoolWorkingPalette, cpu->X));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_and<0>(cpu, 0x7C00);
  revoze_cmp<0>(cpu, 0x7C00);
  RVZ_BRANCH(cpu->z, store);
  RVZ_BLOCK(0xEFB1, kWhirlpoolRaiseCycles);
  whirlpool_raise(cpu, 0x0400);
store:
  RVZ_BLOCK(0xEFB7, kWhirlpoolStoreColourCycles);
  whirlpool_store_colour(cpu);
  RVZ_BRANCH(!cpu->z, colour);
  RVZ_BLOCK(0xEFC3, kWhirlpoolPassEndCycles + RVZ_N(1, 0, 0xAF, 0x4A, 0xB0));
  whirlpool_pass_end(cpu);
  revoze_lda<1>(cpu, revoze_ea_long(kWhirlpoolStepCounter));
  revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(cpu->c, count);
  RVZ_BLOCK(0xEFD5, RVZ_N(1, 0, 0xAF, 0x18, 0x69, 0x8F));
  revoze_lda<1>(cpu, revoze_ea_long(kWhirlpoolMosaicLevel));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_long(kWhirlpoolMosaicLevel));
count:
  return whirlpool_blue_count_and_return(cpu, f);
shadows:
  return whirlpool_shadows_and_return(cpu, f, 0xEFFB, 0xF00B);
}
RVZ_ROUTINE(PaletteFilter_WhirlpoolBlue, 0x00EF97, M0X0, M0X1, M1X0, M1X1)

// Rows without native code: they run in the interpreter.
RVZ_ALIAS(MirrorWarp_RunAnimationSubmodules, 0x00EEE7)
