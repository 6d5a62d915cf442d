// Translated game routines with entries in $00:E800-$00:EFFF: palette filters
// of the working palette. The fade step and the colour steps over a range, the
// text-box palette reset and the palette history, the sprite-line, boss-shell
// and warp-shadow filters, the intro and entrance fades, the additive and
// subtractive restores toward the target palette, the white flashes, and the
// whirlpool warp's blue phase.
#include "game/whirlpool_palette.h"
#include "runtime/revoze_toolkit.h"

// $00:E843: the decompressor's next stream byte from [$C8] (8-bit A, 16-bit
// index); the pointer moves on, from $FFFF to $8000 of the next bank.
RVZ_BODY(bank_00_E843) {
  RVZ_BLOCK(0xE843, RVZ_N(1, 0, 0xA7, 0xA6, 0xE8, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0xC8));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0xC8));
  revoze_inx<0>(cpu);
  RVZ_BRANCH(!cpu->z, store);
  RVZ_BLOCK(0xE84A, RVZ_N(1, 0, 0xA2, 0xE6));
  revoze_ldx<0>(cpu, 0x8000);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xCA));
store:
  RVZ_BLOCK(0xE84F, RVZ_N(1, 0, 0x86, 0x60));
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0xC8));
  RVZ_RTS(0xE851);
}
RVZ_ROUTINE(bank_00_E843, 0x00E843, M1X0)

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
// The sprite-line filters of colours 208-215, the boss-shell filter of colours
// 64-71 and the warp-shadow filter. Their fade steps set up the colour step
// like the palette history and end in its tail at $00:EB98.
namespace {

// LDA $0098C0,X; STA $0C: the step bit word.
void load_step_bit_word(CpuState *cpu) {
  revoze_lda<0>(cpu, revoze_ea_long(0x0098C0, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
}

// LDA $7EC007; INC A; STA $7EC007; CMP #limit (16-bit A): the fade step counter
// one higher, Z set when it reached `limit`.
void count_fade_step(CpuState *cpu, uint16_t limit) {
  revoze_lda<0>(cpu, revoze_ea_long(kFadeStep));
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_long(kFadeStep));
  revoze_cmp<0>(cpu, limit);
}
constexpr uint32_t kCountFadeStepCycles = RVZ_N(0, 0, 0xAF, 0x1A, 0x8F, 0xC9);

// LDA #$0000; STA $7EC007; LDA $7EC009; EOR #$0002; STA $7EC009 (16-bit A): a
// pass ends, the counter restarts and the phase flips (Z set for phase 0).
void restart_fade_pass(CpuState *cpu) {
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_long(kFadeStep));
  revoze_lda<0>(cpu, revoze_ea_long(kFadePhase));
  revoze_eor<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_long(kFadePhase));
}
constexpr uint32_t kRestartFadePassCycles = RVZ_N(0, 0, 0xA9, 0x8F, 0xAF, 0x49, 0x8F);

// $00:EB98-$00:EBC4, the tail of the palette history that the sprite-line and
// shell steps jump to (16-bit registers, DB = $00 with the caller's DB pushed,
// X..A the byte range): the colour step over the range, then the counter one
// higher; at $1F it restarts with the phase flipped, and a flip to a non-zero
// phase counts in $27. Ends with 8-bit registers, the upload flag raised, RTL.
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
  RVZ_BLOCK(0xEBC0, RVZ_N(1, 1, 0xE2, 0xE6, 0x6B));
  raise_upload_flag(cpu);
  RVZ_RTL(0xEBC4);
}

// One fade step over the colours first..end of the working palette, the code
// at `at` (the sprite-line step $00:EC17, the shell step $00:EC87): REP #$30;
// LDX #$E88C; LDA $7EC007; CMP #$0010; BCC; INX; INX; STX $B7; the step bit
// word and the phase's step words; LDX #first; LDA #end; JMP $EB98.
int fade_step_over(CpuState *cpu, RevozeFrame &f, uint16_t at, uint16_t first, uint16_t end) {
  RVZ_BLOCK(at, RVZ_N(0, 0, 0xC2, 0xA2, 0xAF, 0xC9, 0x90));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, 0xE88C);
  revoze_lda<0>(cpu, revoze_ea_long(kFadeStep));
  revoze_cmp<0>(cpu, 0x0010);
  RVZ_BRANCH(!cpu->c, first_half);
  RVZ_BLOCK(uint16_t(at + 0x0E), RVZ_N(0, 0, 0xE8, 0xE8));
  increment_x_twice(cpu);
first_half:
  RVZ_BLOCK(uint16_t(at + 0x10),
            RVZ_N(0, 0, 0x86, 0x29, 0x0A, 0xAA, 0xBF, 0x85, 0x8B, 0x4B, 0xAB, 0xAF, 0xAA, 0xBD,
                  0x85, 0xBD, 0x85, 0xBD, 0x85, 0xA2, 0xA9, 0x4C));
  mask_pointer_and_step_index(cpu);
  load_step_bit_word(cpu);
  step_words_of_phase(cpu);
  revoze_ldx<0>(cpu, first);
  revoze_lda<0>(cpu, end);
  return fade_step_tail(cpu, f);
}

// DEX; DEX (8-bit): the loops over eight colours, X = $0E down to 0.
void step_down_two(CpuState *cpu) {
  revoze_dex<1>(cpu);
  revoze_dex<1>(cpu);
}
constexpr uint32_t kEightColourLoopCycles = RVZ_N(0, 1, 0x9F, 0xCA, 0xCA, 0x10);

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
RVZ_SHARED_BODY(PaletteFilter_WishPonds_Inner) {
  RVZ_BLOCK(0xEBD3, RVZ_N(0, 1, 0xC2) + RVZ_N(0, 1, 0xA9, 0xA2));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x0000);
  revoze_ldx<1>(cpu, 0x0E);
blacken:
  RVZ_BLOCK(0xEBDA, kEightColourLoopCycles);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC6A0, cpu->X));
  step_down_two(cpu);
  RVZ_BRANCH(!cpu->n, blacken);
  RVZ_BLOCK(0xEBE2, RVZ_N(0, 1, 0x8F, 0xA9, 0x8F, 0xE2) + RVZ_N(1, 1, 0xE6, 0x6B));
  revoze_sta<0>(cpu, revoze_ea_long(kFadeStep));
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_long(kFadePhase));
  revoze_sep(cpu, 0x20);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
  RVZ_RTL(0xEBF1);
}
RVZ_SHARED_ROUTINE(PaletteFilter_WishPonds_Inner, 0x00EBD3, M0X1, M1X1)

// $00:EBF2 PaletteFilter_RestoreSP5F: colours 208-215 back from the target
// palette; no sub screen, colour math on the backdrop only.
RVZ_SHARED_BODY(PaletteFilter_RestoreSP5F) {
  RVZ_BLOCK(0xEBF2, RVZ_N(0, 1, 0xC2) + RVZ_N(0, 1, 0xA2));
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
RVZ_SHARED_ROUTINE(PaletteFilter_RestoreSP5F, 0x00EBF2, M0X1, M1X1)

// $00:EC0D PaletteFilter_SP5F: two steps of the line's fade, or one when the
// first ends a pass (only the counter's low byte is tested).
RVZ_SHARED_BODY(PaletteFilter_SP5F) {
  RVZ_BLOCK(0xEC0D, RVZ_N(0, 0, 0x22));
  RVZ_JSL(0x00EC17, 0xEC0D);
  RVZ_BLOCK(0xEC11, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(kFadeStep));
  RVZ_BRANCH(cpu->z, one_step);
  return fade_step_over(cpu, f, 0xEC17, 0x01A0, 0x01B0);
one_step:
  RVZ_BLOCK(0xEC0C, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xEC0C);
}
RVZ_SHARED_ROUTINE(PaletteFilter_SP5F, 0x00EC0D, M0X0, M0X1, M1X0, M1X1)

// $00:EC17: one step of the line's fade (colours 208-215).
RVZ_SHARED_BODY(bank_00_EC17) {
  return fade_step_over(cpu, f, 0xEC17, 0x01A0, 0x01B0);
}
RVZ_SHARED_ROUTINE(bank_00_EC17, 0x00EC17, M0X0, M0X1, M1X0, M1X1)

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
  revoze_lda<1>(cpu, revoze_ea_long(kFadeStep));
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
  revoze_sta<0>(cpu, revoze_ea_long(kFadeStep));
  revoze_sta<0>(cpu, revoze_ea_long(kFadePhase));
  revoze_sep(cpu, 0x20);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTL(0xEC75);
}
RVZ_ROUTINE(RiziriradoShell_PaletteFiltering, 0x00EC79, M0X1, M1X1)

// $00:EC87: one step of the shell's fade (colours 64-71).
RVZ_SHARED_BODY(bank_00_EC87) {
  return fade_step_over(cpu, f, 0xEC87, 0x0080, 0x0090);
}
RVZ_SHARED_ROUTINE(bank_00_EC87, 0x00EC87, M0X1, M1X1)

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
  revoze_sta<0>(cpu, revoze_ea_long(kFadeStep));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC01F, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(kFadePhase));
  revoze_lda<0>(cpu, revoze_ea_long(0x00ECC4, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_rep(cpu, 0x10);
  RVZ_JSR(0xED19, 0xECEE);
  RVZ_BLOCK(0xECF1, RVZ_N(0, 0, 0xAF, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_long(kFadeStep));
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
  revoze_lda<0>(cpu, revoze_ea_long(kFadeStep));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC019, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_long(kFadePhase));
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
  revoze_lda<0>(cpu, revoze_ea_long(kFadeStep));
  revoze_cmp<0>(cpu, 0x0010);
  RVZ_BRANCH(!cpu->c, mask_pointer);
  RVZ_BLOCK(0xED25, RVZ_N(0, 0, 0xC8, 0xC8));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
mask_pointer:
  RVZ_BLOCK(0xED27, RVZ_N(0, 0, 0x84, 0x29, 0x0A, 0xAA, 0xBF, 0x85, 0x8B, 0x4B, 0xAB, 0xAF, 0xAA,
                          0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xA6, 0xDA, 0xA5, 0x48, 0x20));
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0xB7));
  revoze_and<0>(cpu, 0x000F);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  load_step_bit_word(cpu);
  step_words_of_phase(cpu);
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

// ---------------------------------------------------------------------------
// The white flashes: the white target palette, the flash step with its
// additive and subtractive phases, and the wide additive variant.

// $00:EE78 PaletteFilter_InitializeWhiteFilter: the whole target palette white,
// colour 32 = colour 0, the additive phase from step 0; in area $1B colours 0
// and 32 of both palettes become black.
RVZ_SHARED_BODY(PaletteFilter_InitializeWhiteFilter) {
  RVZ_BLOCK(0xEE78, RVZ_N(0, 1, 0xC2) + RVZ_N(0, 1, 0xA9, 0xA2));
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
  revoze_sta<0>(cpu, revoze_ea_long(kFadeStep));
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_long(kFadePhase));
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
RVZ_SHARED_ROUTINE(PaletteFilter_InitializeWhiteFilter, 0x00EE78, M0X1, M1X1)

// $00:EEF1 PaletteFilter_BlindingWhite: nothing once the flash is finished
// (phase $FF); otherwise colours 32-215 and 224-239 one unit toward the target,
// up in phase 2 and down in any other, then the phase count at $00:EF27.
RVZ_SHARED_BODY(PaletteFilter_BlindingWhite) {
  RVZ_BLOCK(0xEEF1, RVZ_N(0, 0, 0xC2) + RVZ_N(0, 0, 0xAF, 0xC9, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_long(kFadePhase));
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
RVZ_SHARED_ROUTINE(PaletteFilter_BlindingWhite, 0x00EEF1, M0X0, M0X1, M1X0, M1X1)

// $00:EF27 PaletteFilter_StartBlindingWhite: colour 0 = colour 32 and the
// flash's phase count: the additive phase (non-zero) ends when the counter
// reaches $1F (in module $15 the HDMA channels then restart with a table of
// $0778), the subtractive phase (0) when it reaches $42, which finishes the
// flash (phase $FF).
RVZ_SHARED_BODY(PaletteFilter_StartBlindingWhite) {
  RVZ_BLOCK(0xEF27, RVZ_N(0, 0, 0xAF, 0x8F, 0xAF, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC540));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC500));
  revoze_lda<0>(cpu, revoze_ea_long(kFadePhase));
  RVZ_BRANCH(!cpu->z, additive);
  RVZ_BLOCK(0xEF35, kCountFadeStepCycles + RVZ_N(0, 0, 0xD0));
  count_fade_step(cpu, 0x0042);
  RVZ_BRANCH(!cpu->z, narrow);
  RVZ_BLOCK(0xEF43, RVZ_N(0, 0, 0xA9, 0x8F, 0xE2) + RVZ_N(1, 0, 0xA9, 0x8D));
  revoze_lda<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_long(kFadePhase));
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
  RVZ_BLOCK(0xEF64, RVZ_N(0, 0, 0xAF, 0x49, 0x8F, 0xE2) + RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(kFadePhase));
  revoze_eor<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_long(kFadePhase));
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
RVZ_SHARED_ROUTINE(PaletteFilter_StartBlindingWhite, 0x00EF27, M0X0, M0X1)

// $00:EF8A PaletteFilter_BlindingWhiteDaduzode: colours 32-255 one unit up
// whatever the phase, then the phase count at $00:EF27.
RVZ_SHARED_BODY(PaletteFilter_BlindingWhiteDaduzode) {
  RVZ_BLOCK(0xEF8A, RVZ_N(0, 0, 0xC2) + RVZ_N(0, 0, 0xA2, 0xA9, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, 0x0040);
  revoze_lda<0>(cpu, 0x0200);
  RVZ_JSR(0xEDCA, 0xEF92);
  RVZ_BLOCK(0xEF95, RVZ_N(0, 0, 0x80));
  return revoze_tail_variant(cpu, f, PaletteFilter_StartBlindingWhite_M0X0);
}
RVZ_SHARED_ROUTINE(PaletteFilter_BlindingWhiteDaduzode, 0x00EF8A, M0X0, M0X1, M1X0, M1X1)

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
