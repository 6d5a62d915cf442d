// Translated game routines with entries in $00:F000-$00:F7FF: the strict
// background restores of the game-over sequence.
#include "runtime/revoze_toolkit.h"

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
  if (cpu->z) {
    // The ended sequence returns through a SEP #$30; RTL outside this routine;
    // its two instructions are charged here.
    revoze_branch_taken(cpu);
    revoze_charge_extra(cpu, RVZ_N(0, 0, 0xE2, 0x6B));
    revoze_sep(cpu, 0x30);
    RVZ_RTL(0xF13E);
  }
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
