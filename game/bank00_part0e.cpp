// Translated game routines with entries in $00:F000-$00:F7FF: palette filters
// of the whirlpool warp, the strict background restores of the game-over
// sequence and the boss shell's flashes.
#include "game/whirlpool_palette.h"
#include "runtime/revoze_toolkit.h"

// $00:F00C PaletteFilter_IsolateWhirlpoolBlue: green - 1 and red - 1 on colours
// 32-255 (down to 0), then the blue filter's counter step and shadows from
// $00:EFE0. One body: PHB and REP #$30 come before anything that depends on the
// entry widths.
RVZ_BODY(PaletteFilter_IsolateWhirlpoolBlue) {
  RVZ_BLOCK(0xF00C, kWhirlpoolPassBeginCycles);
  whirlpool_pass_begin(cpu);
colour:
  RVZ_BLOCK(0xF014, RVZ_N(0, 0, 0xBF, 0xA8, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_long(kWhirlpoolWorkingPalette, cpu->X));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_and<0>(cpu, 0x03E0);
  RVZ_BRANCH(cpu->z, red);
  RVZ_BLOCK(0xF01E, kWhirlpoolLowerCycles);
  whirlpool_lower(cpu, 0x0020);
red:
  RVZ_BLOCK(0xF024, RVZ_N(0, 0, 0x98, 0x29, 0xF0));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_and<0>(cpu, 0x001F);
  RVZ_BRANCH(cpu->z, store);
  RVZ_BLOCK(0xF02A, kWhirlpoolLowerCycles);
  whirlpool_lower(cpu, 0x0001);
store:
  RVZ_BLOCK(0xF030, kWhirlpoolStoreColourCycles);
  whirlpool_store_colour(cpu);
  RVZ_BRANCH(!cpu->z, colour);
  RVZ_BLOCK(0xF03C, kWhirlpoolPassEndCycles + RVZ_N(1, 0, 0x4C));
  whirlpool_pass_end(cpu);
  return whirlpool_blue_count_and_return(cpu, f);
}
RVZ_ROUTINE(PaletteFilter_IsolateWhirlpoolBlue, 0x00F00C, M0X0, M0X1, M1X0, M1X1)

// $00:F04A PaletteFilter_WhirlpoolRestoreBlue: on odd frames blue - 1 on colours
// 32-255 while it differs from the target's, the mosaic level - $10 on even
// counter values while it is not 0, and the counter step (the phase end clears
// counter and mosaic level); the shadows on every call. Only the frame test
// depends on the entry widths.
RVZ_BODY(PaletteFilter_WhirlpoolRestoreBlue) {
  RVZ_BLOCK(0xF04A, RVZ_N(M, X, 0xA5, 0x4A, 0x90));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_lsr_a<M>(cpu);
  RVZ_BRANCH(!cpu->c, shadows);
  RVZ_BLOCK(0xF04F, kWhirlpoolPassBeginCycles);
  whirlpool_pass_begin(cpu);
colour:
  RVZ_BLOCK(0xF057, RVZ_N(0, 0, 0xBF, 0x29, 0x85, 0xBF, 0xA8, 0x29, 0xC5, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_long(kWhirlpoolTargetPalette, cpu->X));
  revoze_and<0>(cpu, 0x7C00);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_long(kWhirlpoolWorkingPalette, cpu->X));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_and<0>(cpu, 0x7C00);
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(cpu->z, store);
  RVZ_BLOCK(0xF06C, kWhirlpoolLowerCycles);
  whirlpool_lower(cpu, 0x0400);
store:
  RVZ_BLOCK(0xF072, kWhirlpoolStoreColourCycles);
  whirlpool_store_colour(cpu);
  RVZ_BRANCH(!cpu->z, colour);
  RVZ_BLOCK(0xF07E, kWhirlpoolPassEndCycles + RVZ_N(1, 0, 0xAF, 0x4A, 0xB0));
  whirlpool_pass_end(cpu);
  revoze_lda<1>(cpu, revoze_ea_long(kWhirlpoolStepCounter));
  revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(cpu->c, count);
  RVZ_BLOCK(0xF090, RVZ_N(1, 0, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(kWhirlpoolMosaicLevel));
  RVZ_BRANCH(cpu->z, count);
  RVZ_BLOCK(0xF096, RVZ_N(1, 0, 0x38, 0xE9, 0x8F));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_long(kWhirlpoolMosaicLevel));
count:
  RVZ_BLOCK(0xF09D, kWhirlpoolCountStepCycles);
  whirlpool_count_step(cpu);
  RVZ_BRANCH(!cpu->z, shadows);
  RVZ_BLOCK(0xF0AA, RVZ_N(1, 0, 0xA9, 0x8F, 0x8F, 0xE6));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(kWhirlpoolStepCounter));
  revoze_sta<1>(cpu, revoze_ea_long(kWhirlpoolMosaicLevel));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
shadows:
  return whirlpool_shadows_and_return(cpu, f, 0xF0B6, 0xF0C6);
}
RVZ_ROUTINE(PaletteFilter_WhirlpoolRestoreBlue, 0x00F04A, M0X0, M0X1, M1X0, M1X1)

// $00:F0C7 PaletteFilter_WhirlpoolRestoreRedGreen: green + 1 and red + 1 on
// colours 32-255 while each differs from the target's, and the counter step;
// no shadows. A is left holding the counter byte (0 after the phase end). One
// body: PHB and REP #$30 come first.
RVZ_BODY(PaletteFilter_WhirlpoolRestoreRedGreen) {
  RVZ_BLOCK(0xF0C7, kWhirlpoolPassBeginCycles);
  whirlpool_pass_begin(cpu);
colour:
  RVZ_BLOCK(0xF0CF, RVZ_N(0, 0, 0xBF, 0x29, 0x85, 0xBF, 0x29, 0x85, 0xBF, 0xA8, 0x29, 0xC5, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_long(kWhirlpoolTargetPalette, cpu->X));
  revoze_and<0>(cpu, 0x03E0);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_long(kWhirlpoolTargetPalette, cpu->X));
  revoze_and<0>(cpu, 0x001F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_long(kWhirlpoolWorkingPalette, cpu->X));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_and<0>(cpu, 0x03E0);
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(cpu->z, red);
  RVZ_BLOCK(0xF0ED, kWhirlpoolRaiseCycles);
  whirlpool_raise(cpu, 0x0020);
red:
  RVZ_BLOCK(0xF0F3, RVZ_N(0, 0, 0x98, 0x29, 0xC5, 0xF0));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_and<0>(cpu, 0x001F);
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x02));
  RVZ_BRANCH(cpu->z, store);
  RVZ_BLOCK(0xF0FB, kWhirlpoolRaiseCycles);
  whirlpool_raise(cpu, 0x0001);
store:
  RVZ_BLOCK(0xF101, kWhirlpoolStoreColourCycles);
  whirlpool_store_colour(cpu);
  RVZ_BRANCH(!cpu->z, colour);
  RVZ_BLOCK(0xF10D, kWhirlpoolPassEndCycles + kWhirlpoolCountStepCycles);
  whirlpool_pass_end(cpu);
  whirlpool_count_step(cpu);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xF125, RVZ_N(1, 0, 0xA9, 0x8F, 0xE6));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(kWhirlpoolStepCounter));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
done:
  RVZ_BLOCK(0xF12D, RVZ_N(1, 1, 0xE2, 0xE6, 0x6B));
  revoze_sep(cpu, 0x30);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
  RVZ_RTL(0xF131);
}
RVZ_ROUTINE(PaletteFilter_WhirlpoolRestoreRedGreen, 0x00F0C7, M0X0, M0X1, M1X0, M1X1)

namespace {

constexpr uint32_t kStrictFadeStep = 0x7EC007;
constexpr uint32_t kStrictFadePhase = 0x7EC009;

// PHB; PHK; PLB; LDX #$0040; LDA #$0100: background lines 2-7 for a restore
// called with DB = $00.
void strict_restore_set_up(CpuState *cpu) {
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_ldx<0>(cpu, 0x0040);
  revoze_lda<0>(cpu, 0x0100);
}
constexpr uint32_t kStrictRestoreCallCycles = RVZ_N(0, 0, 0x8B, 0x4B, 0xAB, 0xA2, 0xA9, 0x20);
// PLB; LDA $7EC007; INC A; STA $7EC007.
void strict_restore_count(CpuState *cpu) {
  revoze_plb(cpu);
  revoze_lda<0>(cpu, revoze_ea_long(kStrictFadeStep));
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_long(kStrictFadeStep));
}
constexpr uint32_t kStrictRestoreCountCycles = RVZ_N(0, 0, 0xAB, 0xAF, 0x1A, 0x8F);
// The shared end at $00:F164: SEP #$30; INC $15; RTL.
constexpr uint32_t kStrictRestoreEndCycles = RVZ_N(1, 1, 0xE2, 0xE6, 0x6B);
void strict_restore_end(CpuState *cpu) {
  revoze_sep(cpu, 0x30);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
}

}  // namespace

// $00:F135: one subtractive restore step on colours 32-127 while the fade phase
// is not $00FF; the step that brings the counter to $20 marks the phase $00FF
// and clears the sub-screen and window shadows $1D-$1E.
RVZ_SHARED_BODY(PaletteFilter_RestoreBGSubstractiveStrict) {
  RVZ_BLOCK(0xF135, RVZ_N(0, 0, 0xC2, 0xAF, 0xC9, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_long(kStrictFadePhase));
  revoze_cmp<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, ended);
  RVZ_BLOCK(0xF140, kStrictRestoreCallCycles);
  strict_restore_set_up(cpu);
  RVZ_JSR(0xEE21, 0xF149);
  RVZ_BLOCK(0xF14C, kStrictRestoreCountCycles + RVZ_N(0, 0, 0xC9, 0xD0));
  strict_restore_count(cpu);
  revoze_cmp<0>(cpu, 0x0020);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xF15B, RVZ_N(0, 0, 0xA9, 0x8F, 0x64));
  revoze_lda<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_long(kStrictFadePhase));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x1D));
done:
  RVZ_BLOCK(0xF164, kStrictRestoreEndCycles);
  strict_restore_end(cpu);
  RVZ_RTL(0xF168);
ended:
  // The plain return just before the routine: SEP #$30; RTL.
  RVZ_BLOCK(0xF132, RVZ_N(1, 1, 0xE2, 0x6B));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xF134);
}
RVZ_SHARED_ROUTINE(PaletteFilter_RestoreBGSubstractiveStrict, 0x00F135, M0X0, M0X1, M1X0, M1X1)

// $00:F169: one additive restore step on colours 32-127 and the counter up,
// with no end test; it ends in the code of $00:F164.
RVZ_SHARED_BODY(PaletteFilter_RestoreBGAdditiveStrict) {
  RVZ_BLOCK(0xF169, RVZ_N(0, 0, 0xC2) + kStrictRestoreCallCycles);
  revoze_rep(cpu, 0x30);
  strict_restore_set_up(cpu);
  RVZ_JSR(0xEDCA, 0xF174);
  RVZ_BLOCK(0xF177, kStrictRestoreCountCycles + RVZ_N(0, 0, 0x80));
  strict_restore_count(cpu);
  RVZ_BLOCK(0xF164, kStrictRestoreEndCycles);
  strict_restore_end(cpu);
  RVZ_RTL(0xF168);
}
RVZ_SHARED_ROUTINE(PaletteFilter_RestoreBGAdditiveStrict, 0x00F169, M0X0, M0X1, M1X0, M1X1)

namespace {

// One colour of the boss shell's flashes: its field in the colour word, its
// timer and step counter, and where its flash routine starts (the unflash
// routine follows it at + $4C and borrows its closing code from + $2E).
struct ShellFlashColour {
  uint16_t field;    // $001F red, $7C00 blue
  uint16_t unit;     // one step of the field
  uint16_t keep;     // the bits a step carries over
  uint16_t timer;    // calls to wait before the next step
  uint16_t counter;  // steps of the current round
  uint16_t flash;    // entry of the flash routine
};
constexpr ShellFlashColour kShellFlashRed = {0x001F, 0x0001, 0xFFE0, 0x04BE, 0x04C0, 0xF183};
constexpr ShellFlashColour kShellFlashBlue = {0x7C00, 0x0400, 0x83FF, 0x04BF, 0x04C1, 0xF207};

// Colours 65-71 of the working and the target palette.
constexpr uint32_t kShellWorkingColours = 0x7EC582;
constexpr uint32_t kShellTargetColours = 0x7EC382;

// LDA timer; BNE count-down (the timer byte, or with a 16-bit accumulator the
// word that starts there).
template <int M>
void shell_load_timer(CpuState *cpu, const ShellFlashColour &c) {
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, c.timer));
}
template <int M, int X>
constexpr uint32_t kShellEntryCycles = RVZ_N(M, X, 0xAD, 0xD0);
// REP #$20; LDX #$00.
void shell_begin_colours(CpuState *cpu) {
  revoze_rep(cpu, 0x20);
  revoze_ldx<1>(cpu, 0x00);
}
constexpr uint32_t kShellBeginCycles = RVZ_N(1, 1, 0xC2, 0xA2);

// STA $00; LDA colour,X; AND #keep; ORA $00; STA colour,X; INX; INX; CPX #$0E:
// the stepped field merged into the colour word.
void shell_merge_field(CpuState *cpu, const ShellFlashColour &c) {
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_long(kShellWorkingColours, cpu->X));
  revoze_and<0>(cpu, c.keep);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_long(kShellWorkingColours, cpu->X));
  revoze_inx<1>(cpu);
  revoze_inx<1>(cpu);
  revoze_cpx<1>(cpu, 0x0E);
}
constexpr uint32_t kShellMergeCycles =
    RVZ_N(0, 1, 0x85, 0xBF, 0x29, 0x05, 0x9F, 0xE8, 0xE8, 0xE0, 0xD0);

// The count-down at flash + $41: DEC timer at the entry's accumulator width;
// RTL.
template <int M>
int shell_count_down(CpuState *cpu, RevozeFrame &f, const ShellFlashColour &c) {
  RVZ_BLOCK(c.flash + 0x41, RVZ_N(M, 1, 0xCE, 0x6B));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, c.timer));
  RVZ_RTL(c.flash + 0x44);
}

// The closing code at flash + $2E: SEP #$20; the upload flag and the counter
// go up; below 12 steps the timer is set to 3 and counted down to 2, at 12 or
// more timer and counter are cleared. The M1X1 bodies reach the count-down as
// its own block, the M0X1 bodies run it inside the block that sets the timer
// (their block at + $41 is the 16-bit count-down).
template <int M>
int shell_close_step(CpuState *cpu, RevozeFrame &f, const ShellFlashColour &c) {
  RVZ_BLOCK(c.flash + 0x2E, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0xE6, 0xEE, 0xAD, 0xC9, 0xB0));
  revoze_sep(cpu, 0x20);
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, c.counter));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, c.counter));
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(cpu->c, round_end);
  if constexpr (M) {
    RVZ_BLOCK(c.flash + 0x3C, RVZ_N(1, 1, 0xA9, 0x8D));
    revoze_lda<1>(cpu, 0x03);
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, c.timer));
    return shell_count_down<1>(cpu, f, c);
  } else {
    RVZ_BLOCK(c.flash + 0x3C, RVZ_N(1, 1, 0xA9, 0x8D, 0xCE, 0x6B));
    revoze_lda<1>(cpu, 0x03);
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, c.timer));
    revoze_dec<1>(cpu, revoze_ea_abs(cpu, c.timer));
    RVZ_RTL(c.flash + 0x44);
  }
round_end:
  RVZ_BLOCK(c.flash + 0x45, RVZ_N(1, 1, 0x9C, 0x9C, 0x6B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, c.timer));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, c.counter));
  RVZ_RTL(c.flash + 0x4B);
}

// The flash routine: with the timer at 0 the field of each colour goes up by
// one unit unless it is at its maximum; otherwise the timer counts down.
template <int M>
int shell_flash(CpuState *cpu, RevozeFrame &f, const ShellFlashColour &c) {
  RVZ_BLOCK(c.flash, (kShellEntryCycles<M, 1>));
  shell_load_timer<M>(cpu, c);
  RVZ_BRANCH(!cpu->z, count_down);
  RVZ_BLOCK(c.flash + 0x05, kShellBeginCycles);
  shell_begin_colours(cpu);
colour:
  RVZ_BLOCK(c.flash + 0x09, RVZ_N(0, 1, 0xBF, 0x29, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_long(kShellWorkingColours, cpu->X));
  revoze_and<0>(cpu, c.field);
  revoze_cmp<0>(cpu, c.field);
  RVZ_BRANCH(cpu->z, merge);
  RVZ_BLOCK(c.flash + 0x15, RVZ_N(0, 1, 0x18, 0x69));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, c.unit);
merge:
  RVZ_BLOCK(c.flash + 0x19, kShellMergeCycles);
  shell_merge_field(cpu, c);
  RVZ_BRANCH(!cpu->z, colour);
  return shell_close_step<M>(cpu, f, c);
count_down:
  return shell_count_down<M>(cpu, f, c);
}

// The unflash routine: with the timer at 0 the field of each colour goes down
// by one unit wherever it differs from the target's (a field of 0 borrows
// through the word); then the flash routine's closing code, or its count-down.
template <int M>
int shell_unflash(CpuState *cpu, RevozeFrame &f, const ShellFlashColour &c) {
  const uint16_t entry = uint16_t(c.flash + 0x4C);
  RVZ_BLOCK(entry, (kShellEntryCycles<M, 1>));
  shell_load_timer<M>(cpu, c);
  RVZ_BRANCH(!cpu->z, count_down);
  RVZ_BLOCK(entry + 0x05, kShellBeginCycles);
  shell_begin_colours(cpu);
colour:
  RVZ_BLOCK(entry + 0x09, RVZ_N(0, 1, 0xBF, 0x29, 0x85, 0xBF, 0x29, 0xC5, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_long(kShellTargetColours, cpu->X));
  revoze_and<0>(cpu, c.field);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, revoze_ea_long(kShellWorkingColours, cpu->X));
  revoze_and<0>(cpu, c.field);
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_BRANCH(cpu->z, merge);
  RVZ_BLOCK(entry + 0x1D, RVZ_N(0, 1, 0x38, 0xE9));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, c.unit);
merge:
  RVZ_BLOCK(entry + 0x21, kShellMergeCycles);
  shell_merge_field(cpu, c);
  RVZ_BRANCH(!cpu->z, colour);
  RVZ_BLOCK(entry + 0x36, RVZ_N(0, 1, 0x80));
  return shell_close_step<M>(cpu, f, c);
count_down:
  return shell_count_down<M>(cpu, f, c);
}

}  // namespace

// $00:F183 Revovez_FlashShellPalette_Red: the red flash step of colours 65-71.
RVZ_BODY(Revovez_FlashShellPalette_Red) {
  return shell_flash<M>(cpu, f, kShellFlashRed);
}
RVZ_ROUTINE(Revovez_FlashShellPalette_Red, 0x00F183, M0X1, M1X1)

// $00:F1CF Revovez_UnflashShellPalette_Red: the red field back toward the target.
RVZ_BODY(Revovez_UnflashShellPalette_Red) {
  return shell_unflash<M>(cpu, f, kShellFlashRed);
}
RVZ_ROUTINE(Revovez_UnflashShellPalette_Red, 0x00F1CF, M0X1, M1X1)

// $00:F207 Revovez_FlashShellPalette_Blue: the blue flash step of colours 65-71.
RVZ_BODY(Revovez_FlashShellPalette_Blue) {
  return shell_flash<M>(cpu, f, kShellFlashBlue);
}
RVZ_ROUTINE(Revovez_FlashShellPalette_Blue, 0x00F207, M0X1, M1X1)

// $00:F253 Revovez_UnflashShellPalette_Blue: the blue field back toward the
// target.
RVZ_BODY(Revovez_UnflashShellPalette_Blue) {
  return shell_unflash<M>(cpu, f, kShellFlashBlue);
}
RVZ_ROUTINE(Revovez_UnflashShellPalette_Blue, 0x00F253, M0X1, M1X1)
