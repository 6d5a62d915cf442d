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

int SpotlightInternal_M1X0(CpuState *cpu);
int AdjustWaterHDMAWindow_X_M0X0(CpuState *cpu);

// $00:F28B IrisSpotlight_close: a closing iris (radius $7E, step index 0), set
// up by $00:F29D with 16-bit index registers. The body depends only on M: with
// a 16-bit accumulator the set-up runs in the interpreter.
RVZ_BODY(IrisSpotlight_close) {
  RVZ_BLOCK(0xF28B, RVZ_N(M, 0, 0xC2, 0xA0, 0xA2, 0x80));
  revoze_rep(cpu, 0x10);
  revoze_ldy<0>(cpu, 0x0000);
  revoze_ldx<0>(cpu, 0x007E);
  RVZ_JMP(0xF29D, 0xF293);
}
RVZ_VARIANT_BODY(IrisSpotlight_close, 0xF28B, M0X0, (IrisSpotlight_close_body<0, 0>))
RVZ_VARIANT_BODY(IrisSpotlight_close, 0xF28B, M0X1, (IrisSpotlight_close_body<0, 0>))
RVZ_VARIANT_BODY(IrisSpotlight_close, 0xF28B, M1X0, (IrisSpotlight_close_body<1, 0>))
RVZ_VARIANT_BODY(IrisSpotlight_close, 0xF28B, M1X1, (IrisSpotlight_close_body<1, 0>))
RVZ_DISPATCHER(IrisSpotlight_close, 0x00F28B, M0X0, M0X1, M1X0, M1X1)

// $00:F295 Spotlight_open: an opening iris (radius 0, step index 2), running on
// into $00:F29D.
RVZ_BODY(Spotlight_open) {
  RVZ_BLOCK(0xF295, RVZ_N(M, 0, 0xC2, 0xA0, 0xA2));
  revoze_rep(cpu, 0x10);
  revoze_ldy<0>(cpu, 0x0002);
  revoze_ldx<0>(cpu, 0x0000);
  if constexpr (M == 1) return revoze_tail_variant(cpu, f, SpotlightInternal_M1X0);
  return revoze_run_on(cpu, f, 0x00F29D);
}
RVZ_VARIANT_BODY(Spotlight_open, 0xF295, M0X0, (Spotlight_open_body<0, 0>))
RVZ_VARIANT_BODY(Spotlight_open, 0xF295, M0X1, (Spotlight_open_body<0, 0>))
RVZ_VARIANT_BODY(Spotlight_open, 0xF295, M1X0, (Spotlight_open_body<1, 0>))
RVZ_VARIANT_BODY(Spotlight_open, 0xF295, M1X1, (Spotlight_open_body<1, 0>))
RVZ_DISPATCHER(Spotlight_open, 0x00F295, M0X0, M0X1, M1X0, M1X1)

// $00:F29D SpotlightInternal (X = start radius, Y = step index): HDMA channels
// 6 and 7 feed window 1's edges (WH0/WH1) from the indirect table at $00:F2FB,
// window 1 masks everything outside the circle on the layers the screens show,
// outdoors over a black fixed colour; the first table is built and channel 7
// is enabled from the next NMI on, at full brightness.
RVZ_BODY(SpotlightInternal) {
  RVZ_BLOCK(0xF29D, RVZ_N(1, 0, 0x8C, 0x8E, 0x9C, 0xC2) +
                        RVZ_N(0, 0, 0xA9, 0x8D, 0x8D, 0xA9, 0x8D, 0x8D, 0xE2) +
                        RVZ_N(1, 0, 0x9C, 0x9C, 0x9C, 0x9C, 0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x85,
                              0xA5, 0x85, 0xA5, 0x85, 0xA5, 0xD0));
  revoze_sty<0>(cpu, revoze_ea_abs(cpu, 0x067E));
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x067C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x420C));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x2641);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4360));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4370));
  revoze_lda<0>(cpu, 0xF2FB);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4362));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4372));
  revoze_sep(cpu, 0x20);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x4364));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x4374));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x4367));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x4377));
  revoze_lda<1>(cpu, 0x33);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x96));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x97));
  revoze_lda<1>(cpu, 0x33);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x98));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1F));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, build);
  RVZ_BLOCK(0xF2E0, RVZ_N(1, 0, 0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9C));
  revoze_lda<1>(cpu, 0x40);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9D));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9E));
build:
  RVZ_BLOCK(0xF2EC, RVZ_N(1, 0, 0xE2) + RVZ_N(1, 1, 0x22));
  revoze_sep(cpu, 0x10);
  RVZ_JSL(0x00F312, 0xF2EE);
  RVZ_BLOCK(0xF2F2, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85, 0x6B));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9B));
  revoze_lda<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x13));
  RVZ_RTL(0xF2FA);
}
RVZ_ROUTINE(SpotlightInternal, 0x00F29D, M1X0)

// $00:F312 IrisSpotlight_ConfigureTable: rebuilds the iris for the player's
// position and the current radius in the staging table $7F:7000, one line pair
// per pass from the pair farthest from the centre line inward; waits until the
// beam has reached line 192 (low 8 bits of the vertical counter) and copies the
// staging table over the window table; steps the radius and, when it meets the
// step's end word, ends the iris. Its first instructions set DB and both
// widths: one body for every entry width.
RVZ_SHARED_BODY(IrisSpotlight_ConfigureTable) {
  RVZ_BLOCK(0xF312, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xC2) +
                        RVZ_N(0, 0, 0xA5, 0x38, 0xE5, 0x18, 0x69, 0x85, 0x38, 0xED, 0x8D, 0xA5,
                              0x18, 0x6D, 0x8D, 0xA5, 0x38, 0xE5, 0x18, 0x69, 0x8D, 0xAD, 0x8D,
                              0xA5, 0x0A, 0xC9, 0xB0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_rep(cpu, 0x30);
  // Centre line, top and bottom of the circle, centre X and the line counter.
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x000C);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_abs(cpu, 0x067C));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0674));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x067C));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0676));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0670));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x067C));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x067A));
  // The start pair: the lower line at twice the centre line, at least 224.
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_asl_a<0>(cpu);
  revoze_cmp<0>(cpu, 0x00E0);
  RVZ_BRANCH(cpu->c, start_pair);
  RVZ_BLOCK(0xF34C, RVZ_N(0, 0, 0xA9));
  revoze_lda<0>(cpu, 0x00E0);
start_pair:
  RVZ_BLOCK(0xF34F, RVZ_N(0, 0, 0x85, 0x38, 0xE5, 0x85, 0xA5, 0x38, 0xE5, 0x85));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
pair:
  RVZ_BLOCK(0xF35D, RVZ_N(0, 0, 0xA9, 0x85, 0xA5, 0xCD, 0xB0));
  revoze_lda<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x0676));
  RVZ_BRANCH(cpu->c, store_upper);
  RVZ_BLOCK(0xF369, RVZ_N(0, 0, 0xAD, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x067A));
  RVZ_BRANCH(cpu->z, circle);
  RVZ_BLOCK(0xF36E, RVZ_N(0, 0, 0xCE));
  revoze_dec<0>(cpu, revoze_ea_abs(cpu, 0x067A));
circle:
  RVZ_BLOCK(0xF371, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xF4CC, 0xF371);
store_upper:
  RVZ_BLOCK(0xF374, RVZ_N(0, 0, 0xA5, 0x0A, 0xC9, 0xB0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_asl_a<0>(cpu);
  revoze_cmp<0>(cpu, 0x01C0);
  RVZ_BRANCH(cpu->c, lower);
  RVZ_BLOCK(0xF37C, RVZ_N(0, 0, 0xAA, 0xA5, 0x9F));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F7000, cpu->X));
lower:
  RVZ_BLOCK(0xF383, RVZ_N(0, 0, 0xA5, 0x0A, 0xC9, 0xB0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_asl_a<0>(cpu);
  revoze_cmp<0>(cpu, 0x01C0);
  RVZ_BRANCH(cpu->c, next_pair);
  RVZ_BLOCK(0xF38B, RVZ_N(0, 0, 0xAA, 0xA5, 0x9F));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F7000, cpu->X));
next_pair:
  RVZ_BLOCK(0xF392, RVZ_N(0, 0, 0xA5, 0xC5, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(cpu->z, wait_for_beam);
  RVZ_BLOCK(0xF398, RVZ_N(0, 0, 0xE6, 0xC6, 0x4C));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x06));
  goto pair;
wait_for_beam:
  // Latch the counters, reset the byte order, read the line's low byte.
  RVZ_BLOCK(0xF39F, RVZ_N(0, 0, 0xAD, 0xAD, 0xAD, 0x29, 0xC9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x2137));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x213F));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x213D));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x00C0);
  RVZ_BRANCH(!cpu->c, wait_for_beam);
  RVZ_BLOCK(0xF3B0, RVZ_N(0, 0, 0xA2));
  revoze_ldx<0>(cpu, 0x0000);
copy:
  RVZ_BLOCK(0xF3B3, RVZ_N(0, 0, 0xBF, 0x9D, 0xE8, 0xE8, 0xE0, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7F7000, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1B00, cpu->X));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_cpx<0>(cpu, 0x01C0);
  RVZ_BRANCH(!cpu->z, copy);
  // The radius step and the end test.
  RVZ_BLOCK(0xF3C1, RVZ_N(0, 0, 0xAE, 0xAD, 0x18, 0x7D, 0x8D, 0xDD, 0xF0));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x067E));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x067C));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0xF302, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x067C));
  revoze_cmp<0>(cpu, revoze_ea_abs_read(cpu, 0xF30A, cpu->X));
  RVZ_BRANCH(cpu->z, finished);
  RVZ_BLOCK(0xF3D3, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_sep(cpu, 0x30);
  revoze_plb(cpu);
  RVZ_RTL(0xF3D6);

finished:
  // A closing iris turns the screen off at once; an opening one opens the table.
  RVZ_BLOCK(0xF3D7, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 0, 0xAD, 0xD0));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x067E));
  RVZ_BRANCH(!cpu->z, opened);
  RVZ_BLOCK(0xF3DE, RVZ_N(1, 0, 0xA9, 0x85, 0x8D, 0x80));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x13));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2100));
  goto module_return;
opened:
  RVZ_BLOCK(0xF3E7, RVZ_N(1, 0, 0x22));
  RVZ_JSL(0x00F427, 0xF3E7);
module_return:
  RVZ_BLOCK(0xF3EB, RVZ_N(1, 1, 0xE2, 0x64, 0x64, 0xA5, 0xC9, 0xF0));
  revoze_sep(cpu, 0x30);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, sound);
  RVZ_BLOCK(0xF3F7, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x10);
  RVZ_BRANCH(!cpu->z, restore_module);
sound:
  RVZ_BLOCK(0xF3FB, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, music);
  // Outdoors: the area's ambient sound (high nibble of its sound byte).
  RVZ_BLOCK(0xF3FF, RVZ_N(1, 1, 0xA6, 0xBF, 0x4A, 0x4A, 0x4A, 0x4A, 0x8D));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F5B00, cpu->X));
  for (int i = 0; i < 4; i++) revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012D));
music:
  RVZ_BLOCK(0xF40C, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0132));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(cpu->z, restore_module);
  RVZ_BLOCK(0xF413, RVZ_N(1, 1, 0x8D));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));
restore_module:
  RVZ_BLOCK(0xF416, RVZ_N(1, 1, 0xAD, 0x85, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x010C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xF41F, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x09C44E, 0xF41F);
done:
  RVZ_BLOCK(0xF423, RVZ_N(1, 1, 0xE2, 0xAB, 0x6B));
  revoze_sep(cpu, 0x30);
  revoze_plb(cpu);
  RVZ_RTL(0xF426);
}
RVZ_SHARED_ROUTINE(IrisSpotlight_ConfigureTable, 0x00F312, M0X0, M0X1, M1X0, M1X1)

// $00:F427 IrisSpotlight_ResetTable: every line of the window table fully open
// ($FF00), seven 64-byte stripes per pass. One body for every entry width.
RVZ_SHARED_BODY(IrisSpotlight_ResetTable) {
  RVZ_BLOCK(0xF427, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0xA2, 0xA9));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, 0x003E);
  revoze_lda<0>(cpu, 0xFF00);
stripe:
  RVZ_BLOCK(0xF42F, RVZ_N(0, 0, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0xCA, 0xCA, 0x10));
  for (uint16_t base = 0x1B00; base <= 0x1C80; base += 0x40)
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, base, cpu->X));
  revoze_dex<0>(cpu);
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->n, stripe);
  RVZ_BLOCK(0xF448, RVZ_N(0, 0, 0xE2, 0x6B));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xF44A);
}
RVZ_SHARED_ROUTINE(IrisSpotlight_ResetTable, 0x00F427, M0X0, M0X1, M1X0, M1X1)

// $00:F4CC IrisSpotlight_CalculateCircleValue (low byte of A = line counter d):
// the profile entry at (d * 256 / r) >> 1 gives the half-width
// 2 * ((entry * r) >> 8) around the centre X; the edges are held to 0-255 and
// the pair's window goes to $08 unless the entry is 0. The divider's result is
// read after eight NOPs. One body for every entry width.
RVZ_SHARED_BODY(IrisSpotlight_CalculateCircleValue) {
  RVZ_BLOCK(0xF4CC,
            RVZ_N(1, 1, 0xE2, 0x8D, 0x9C, 0xAD, 0x8D, 0xEA, 0xEA, 0xEA, 0xEA, 0xEA, 0xEA, 0xEA,
                  0xEA, 0xC2) +
                RVZ_N(0, 1, 0xAD, 0x4A, 0xE2) +
                RVZ_N(1, 1, 0xAA, 0xBC, 0x84, 0x8C, 0xAD, 0x8D, 0x64, 0x64, 0xAD, 0x85, 0xC2) +
                RVZ_N(0, 0, 0x06, 0xA5, 0xF0));
  revoze_sep(cpu, 0x30);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4205));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x4204));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x067C));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4206));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x4214));
  revoze_lsr_a<0>(cpu);
  revoze_sep(cpu, 0x20);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0xF44B, cpu->X));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x4202));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x067C));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4203));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x4217));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_rep(cpu, 0x30);
  revoze_asl<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_BRANCH(cpu->z, done);
  // Right edge to $02; the left edge, held to 0-255, to $00.
  RVZ_BLOCK(0xF50A, RVZ_N(0, 0, 0xA5, 0x18, 0x6D, 0x85, 0xAD, 0x38, 0xE5, 0x64, 0x30));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0670));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0670));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(cpu->n, right_edge);
  RVZ_BLOCK(0xF51C, RVZ_N(0, 0, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x0100);
  RVZ_BRANCH(!cpu->c, left_edge);
  RVZ_BLOCK(0xF521, RVZ_N(0, 0, 0xA9));
  revoze_lda<0>(cpu, 0x00FF);
left_edge:
  RVZ_BLOCK(0xF524, RVZ_N(0, 0, 0x85));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
right_edge:
  RVZ_BLOCK(0xF526, RVZ_N(0, 0, 0xA5, 0xC9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cmp<0>(cpu, 0x0100);
  RVZ_BRANCH(!cpu->c, window);
  RVZ_BLOCK(0xF52D, RVZ_N(0, 0, 0xA9));
  revoze_lda<0>(cpu, 0x00FF);
window:
  RVZ_BLOCK(0xF530, RVZ_N(0, 0, 0xEB, 0x05, 0xC9, 0xD0));
  revoze_xba(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(!cpu->z, store);
  RVZ_BLOCK(0xF538, RVZ_N(0, 0, 0xA9));
  revoze_lda<0>(cpu, 0x00FF);
store:
  RVZ_BLOCK(0xF53B, RVZ_N(0, 0, 0x85));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
done:
  RVZ_BLOCK(0xF53D, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xF53D);
}
RVZ_SHARED_ROUTINE(IrisSpotlight_CalculateCircleValue, 0x00F4CC, M0X0, M0X1, M1X0, M1X1)

// $00:F567 OrientLampLightCone: in a lit dark room outside submodule $14, the
// layer-1 scroll placed for the cone's direction (the facing, or in a doorway
// crossed the other way the half of the tile the player stands in): across the
// axis camera - player + bias + the direction's offset, along it the same with
// $58, the extra offset and the clamp bias, held to 0..limit before the bias
// comes off again. The tables at $00:F53E-$00:F565 are read long. The early
// returns use the RTL byte at $00:F566. M1X0 and M1X1 run one body.
RVZ_SHARED_BODY(OrientLampLightCone) {
  RVZ_BLOCK(0xF567, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0458));
  RVZ_BRANCH(cpu->z, unlit);
  RVZ_BLOCK(0xF56C, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_cmp<1>(cpu, 0x14);
  RVZ_BRANCH(cpu->z, unlit);
  RVZ_BLOCK(0xF572, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0xA5, 0x29, 0x85, 0xAA, 0xA5, 0x29, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x6C));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, orient);
  // In a doorway: 0 crossed vertically, 4 horizontally.
  RVZ_BLOCK(0xF583, RVZ_N(0, 0, 0x29, 0x0A, 0xAA, 0xD0));
  revoze_and<0>(cpu, 0x00FE);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  RVZ_BRANCH(!cpu->z, horizontal_doorway);
  RVZ_BLOCK(0xF58A, RVZ_N(0, 0, 0xA5, 0xC9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<0>(cpu, 0x0004);
  RVZ_BRANCH(!cpu->c, facing);
  RVZ_BLOCK(0xF591, RVZ_N(0, 0, 0xA5, 0x29, 0x80));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_and<0>(cpu, 0x00FF);
  goto half;
horizontal_doorway:
  RVZ_BLOCK(0xF598, RVZ_N(0, 0, 0xA5, 0xC9, 0xB0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<0>(cpu, 0x0004);
  RVZ_BRANCH(cpu->c, facing);
  RVZ_BLOCK(0xF59F, RVZ_N(0, 0, 0xA5, 0x18, 0x69, 0x29));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_and<0>(cpu, 0x00FF);
half:
  RVZ_BLOCK(0xF5A8, RVZ_N(0, 0, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->c, orient);
  RVZ_BLOCK(0xF5AD, RVZ_N(0, 0, 0xE8, 0xE8, 0x80));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  goto orient;
facing:
  RVZ_BLOCK(0xF5B1, RVZ_N(0, 0, 0xA6));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x00));
orient:
  RVZ_BLOCK(0xF5B3, RVZ_N(0, 0, 0xE0, 0xB0));
  revoze_cpx<0>(cpu, 0x0004);
  RVZ_BRANCH(cpu->c, horizontal);
  // Vertical cone: across in $E0, along in $E6.
  RVZ_BLOCK(0xF5B8,
            RVZ_N(0, 0, 0xA5, 0x38, 0xE9, 0x85, 0xA5, 0x38, 0xE5, 0x18, 0x7F, 0x85, 0xA5, 0x38,
                  0xE9, 0x85, 0xA5, 0x38, 0xE5, 0x18, 0x7F, 0x18, 0x7F, 0x18, 0x7F, 0x10));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0077);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x00F53E, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0058);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x00F546, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x00F54E, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x00F556, cpu->X));
  RVZ_BRANCH(!cpu->n, vertical_limit);
  RVZ_BLOCK(0xF5EA, RVZ_N(0, 0, 0xA9));
  revoze_lda<0>(cpu, 0x0000);
vertical_limit:
  RVZ_BLOCK(0xF5ED, RVZ_N(0, 0, 0xDF, 0x90));
  revoze_cmp<0>(cpu, revoze_ea_long(0x00F55E, cpu->X));
  RVZ_BRANCH(!cpu->c, vertical_store);
  RVZ_BLOCK(0xF5F3, RVZ_N(0, 0, 0xBF));
  revoze_lda<0>(cpu, revoze_ea_long(0x00F55E, cpu->X));
vertical_store:
  RVZ_BLOCK(0xF5F7, RVZ_N(0, 0, 0x38, 0xFF, 0x85, 0x80));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_long(0x00F556, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  goto done;
horizontal:
  // Horizontal cone: across in $E6, along in $E0.
  RVZ_BLOCK(0xF600,
            RVZ_N(0, 0, 0xA5, 0x38, 0xE9, 0x85, 0xA5, 0x38, 0xE5, 0x18, 0x7F, 0x85, 0xA5, 0x38,
                  0xE9, 0x85, 0xA5, 0x38, 0xE5, 0x18, 0x7F, 0x18, 0x7F, 0x18, 0x7F, 0x10));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0072);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x00F546, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0058);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x00F53E, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x00F54E, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x00F556, cpu->X));
  RVZ_BRANCH(!cpu->n, horizontal_limit);
  RVZ_BLOCK(0xF632, RVZ_N(0, 0, 0xA9));
  revoze_lda<0>(cpu, 0x0000);
horizontal_limit:
  RVZ_BLOCK(0xF635, RVZ_N(0, 0, 0xDF, 0x90));
  revoze_cmp<0>(cpu, revoze_ea_long(0x00F55E, cpu->X));
  RVZ_BRANCH(!cpu->c, horizontal_store);
  RVZ_BLOCK(0xF63B, RVZ_N(0, 0, 0xBF));
  revoze_lda<0>(cpu, revoze_ea_long(0x00F55E, cpu->X));
horizontal_store:
  RVZ_BLOCK(0xF63F, RVZ_N(0, 0, 0x38, 0xFF, 0x85));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_long(0x00F556, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE0));
done:
  RVZ_BLOCK(0xF646, RVZ_N(0, 0, 0xE2, 0x6B));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xF648);
unlit:
  RVZ_BLOCK(0xF566, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xF566);
}
RVZ_SHARED_ROUTINE(OrientLampLightCone, 0x00F567, M1X0, M1X1)

// $00:F649 AdjustWaterHDMAWindow: the water's centre line on screen to $0A, its
// top line to $0674 and its bottom line to A, then the window from its lines.
// One body for every entry width.
RVZ_SHARED_BODY(AdjustWaterHDMAWindow) {
  RVZ_BLOCK(0xF649, RVZ_N(1, 1, 0xC2) +
                        RVZ_N(0, 0, 0xAD, 0x38, 0xE5, 0x85, 0x38, 0xED, 0x8D, 0xA5, 0x18, 0x6D));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0682));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_abs(cpu, 0x0684));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0674));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0684));
  return revoze_tail_variant(cpu, f, AdjustWaterHDMAWindow_X_M0X0);
}
RVZ_SHARED_ROUTINE(AdjustWaterHDMAWindow, 0x00F649, M0X0, M0X1, M1X0, M1X1)

// $00:F660 AdjustWaterHDMAWindow_X (16-bit A and index registers; A = bottom
// line, $0A = centre line, $0674 = top line): the window $0680 - camera X
// +/- ($0686 - 1), each edge held to 255, on every line from the top line to
// the line before the bottom line; the other lines 0-223 empty. Line pairs
// run from the farthest inward to the centre line; $0678 counts down once for
// each lower line of 225 or more inside the water.
RVZ_BODY(AdjustWaterHDMAWindow_X) {
  RVZ_BLOCK(0xF660, RVZ_N(0, 0, 0x8D, 0xAD, 0x38, 0xE5, 0x8D, 0xAD, 0xF0));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0676));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0680));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0670));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0686));
  RVZ_BRANCH(cpu->z, half_width);
  RVZ_BLOCK(0xF671, RVZ_N(0, 0, 0x3A));
  revoze_dec_a<0>(cpu);
half_width:
  RVZ_BLOCK(0xF672, RVZ_N(0, 0, 0x85, 0x18, 0x6D, 0x85, 0xAD, 0x38, 0xE5, 0x85, 0xC9, 0x90));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0670));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0670));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<0>(cpu, 0x0100);
  RVZ_BRANCH(!cpu->c, right_edge);
  RVZ_BLOCK(0xF687, RVZ_N(0, 0, 0xA9, 0x85));
  revoze_lda<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
right_edge:
  RVZ_BLOCK(0xF68C, RVZ_N(0, 0, 0xA5, 0xC9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cmp<0>(cpu, 0x0100);
  RVZ_BRANCH(!cpu->c, window);
  RVZ_BLOCK(0xF693, RVZ_N(0, 0, 0xA9));
  revoze_lda<0>(cpu, 0x00FF);
window:
  RVZ_BLOCK(0xF696, RVZ_N(0, 0, 0xEB, 0x05, 0x85, 0xA5, 0x0A, 0xC9, 0xB0));
  revoze_xba(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_asl_a<0>(cpu);
  revoze_cmp<0>(cpu, 0x00E0);
  RVZ_BRANCH(cpu->c, start_pair);
  RVZ_BLOCK(0xF6A3, RVZ_N(0, 0, 0xA9));
  revoze_lda<0>(cpu, 0x00E0);
start_pair:
  RVZ_BLOCK(0xF6A6, RVZ_N(0, 0, 0x85, 0x38, 0xE5, 0x85, 0xA5, 0x38, 0xE5, 0x85));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
pair:
  // The upper line: the window from the top line down, empty above it.
  RVZ_BLOCK(0xF6B4, RVZ_N(0, 0, 0xA5, 0x30));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  RVZ_BRANCH(cpu->n, lower);
  RVZ_BLOCK(0xF6B8, RVZ_N(0, 0, 0xAD, 0x30));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0674));
  RVZ_BRANCH(cpu->n, upper_window);
  RVZ_BLOCK(0xF6BD, RVZ_N(0, 0, 0xA5, 0xCD, 0xB0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x0674));
  RVZ_BRANCH(cpu->c, upper_window);
  RVZ_BLOCK(0xF6C4, RVZ_N(0, 0, 0xA9, 0x80));
  revoze_lda<0>(cpu, 0x00FF);
  goto upper_store;
upper_window:
  RVZ_BLOCK(0xF6C9, RVZ_N(0, 0, 0xA5));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0C));
upper_store:
  RVZ_BLOCK(0xF6CB, RVZ_N(0, 0, 0xA8, 0xA5, 0x0A, 0xC9, 0xB0));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_asl_a<0>(cpu);
  revoze_cmp<0>(cpu, 0x01C0);
  RVZ_BRANCH(cpu->c, lower);
  RVZ_BLOCK(0xF6D4, RVZ_N(0, 0, 0xAA, 0x98, 0xC9, 0xD0));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(!cpu->z, upper_line);
  RVZ_BLOCK(0xF6DB, RVZ_N(0, 0, 0xA9));
  revoze_lda<0>(cpu, 0x00FF);
upper_line:
  RVZ_BLOCK(0xF6DE, RVZ_N(0, 0, 0x9D));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1B00, cpu->X));
lower:
  // The lower line: the window above the bottom line, empty from it down.
  RVZ_BLOCK(0xF6E1, RVZ_N(0, 0, 0xA5, 0xCD, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x0676));
  RVZ_BRANCH(!cpu->c, lower_inside);
  RVZ_BLOCK(0xF6E8, RVZ_N(0, 0, 0xA9, 0x80));
  revoze_lda<0>(cpu, 0x00FF);
  goto lower_store;
lower_inside:
  RVZ_BLOCK(0xF6ED, RVZ_N(0, 0, 0xA5, 0xC9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_cmp<0>(cpu, 0x00E1);
  RVZ_BRANCH(!cpu->c, lower_window);
  RVZ_BLOCK(0xF6F4, RVZ_N(0, 0, 0xAD, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0678));
  RVZ_BRANCH(cpu->z, lower_window);
  RVZ_BLOCK(0xF6F9, RVZ_N(0, 0, 0xCE));
  revoze_dec<0>(cpu, revoze_ea_abs(cpu, 0x0678));
lower_window:
  RVZ_BLOCK(0xF6FC, RVZ_N(0, 0, 0xA5));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0C));
lower_store:
  RVZ_BLOCK(0xF6FE, RVZ_N(0, 0, 0xA8, 0xA5, 0x0A, 0xC9, 0xB0));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_asl_a<0>(cpu);
  revoze_cmp<0>(cpu, 0x01C0);
  RVZ_BRANCH(cpu->c, next_pair);
  RVZ_BLOCK(0xF707, RVZ_N(0, 0, 0xAA, 0x98, 0xC9, 0xD0));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(!cpu->z, lower_line);
  RVZ_BLOCK(0xF70E, RVZ_N(0, 0, 0xA9));
  revoze_lda<0>(cpu, 0x00FF);
lower_line:
  RVZ_BLOCK(0xF711, RVZ_N(0, 0, 0x9D));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1B00, cpu->X));
next_pair:
  RVZ_BLOCK(0xF714, RVZ_N(0, 0, 0xA5, 0xC5, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xF71A, RVZ_N(0, 0, 0xE6, 0xC6, 0x80));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x06));
  goto pair;
done:
  RVZ_BLOCK(0xF720, RVZ_N(0, 0, 0xE2, 0x6B));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xF722);
}
RVZ_ROUTINE(AdjustWaterHDMAWindow_X, 0x00F660, M0X0)

// $00:F734 FloodDam_PrepFloodHDMA: lines above the flood's top line fully open;
// from the top line to the line before its bottom ($0676 + $0684, EOR 1) the
// window $0680 - camera X +/- (($0686 EOR 1) + 1), its edges wrapped to a
// byte; lines below empty. The pass over line 224 that ends the loop writes the
// word after the table, or, below a bottom past the screen, line 0 (its index
// doubled until it wraps). A top line off the screen counts as 0 (none open)
// or as 224 with no pass after it: taken as it stands, the open-line loop
// would run through every line number or store past the table. One body for
// every entry width.
RVZ_SHARED_BODY(FloodDam_PrepFloodHDMA) {
  RVZ_BLOCK(0xF734, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0x64, 0xAD, 0x38, 0xE5, 0x8D, 0xAD, 0x38, 0xE5,
                                              0x8D, 0xAD, 0x49, 0x85));
  revoze_rep(cpu, 0x30);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0682));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0674));
  const int16_t top = int16_t(cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0680));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0670));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0686));
  revoze_eor<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  if (top <= 0) goto window;
open_line:
  RVZ_BLOCK(0xF752, RVZ_N(0, 0, 0xA5, 0x0A, 0xAA, 0xA9, 0x9D, 0xE6, 0xA5, 0xCD, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, 0xFF00);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1B00, cpu->X));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x0674));
  RVZ_BRANCH(!cpu->z && cpu->A < 224, open_line);
window:
  RVZ_BLOCK(0xF765,
            RVZ_N(0, 0, 0xA5, 0x38, 0xE9, 0x18, 0x69, 0x85, 0x18, 0x6D, 0x85, 0xAD, 0x38, 0xE5,
                  0x29, 0x85, 0xA5, 0x29, 0xEB, 0x05, 0x85, 0xAD, 0x18, 0x6D, 0x49, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0007);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0670));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0670));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_and<0>(cpu, 0x00FF);
  revoze_xba(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0676));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0684));
  revoze_eor<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  if (top > 224) goto done;
line:
  RVZ_BLOCK(0xF798, RVZ_N(0, 0, 0xA5, 0xC5, 0xB0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_BRANCH(cpu->c, below);
  RVZ_BLOCK(0xF79E, RVZ_N(0, 0, 0x0A));
  revoze_asl_a<0>(cpu);
fold:
  RVZ_BLOCK(0xF79F, RVZ_N(0, 0, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x01C0);
  RVZ_BRANCH(!cpu->c, inside);
  RVZ_BLOCK(0xF7A4, RVZ_N(0, 0, 0x0A, 0x80));
  revoze_asl_a<0>(cpu);
  goto fold;
inside:
  RVZ_BLOCK(0xF7A7, RVZ_N(0, 0, 0xAA, 0xA5, 0x80));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  goto store;
below:
  RVZ_BLOCK(0xF7AC, RVZ_N(0, 0, 0xA5, 0x0A, 0xAA, 0xA9));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, 0x00FF);
store:
  RVZ_BLOCK(0xF7B3, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(!cpu->z, store_line);
  RVZ_BLOCK(0xF7B8, RVZ_N(0, 0, 0xA9));
  revoze_lda<0>(cpu, 0x00FF);
store_line:
  RVZ_BLOCK(0xF7BB, RVZ_N(0, 0, 0x9D, 0xE6, 0xA5, 0xC9, 0x90));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1B00, cpu->X));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_cmp<0>(cpu, 0x00E1);
  RVZ_BRANCH(!cpu->c, line);
done:
  RVZ_BLOCK(0xF7C7, RVZ_N(0, 0, 0xE2, 0x6B));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xF7C9);
}
RVZ_SHARED_ROUTINE(FloodDam_PrepFloodHDMA, 0x00F734, M0X0, M0X1, M1X0, M1X1)
