// Translated game routines with entries in $00:E800-$00:EFFF: palette filters
// of the working palette.
#include "game/whirlpool_palette.h"
#include "runtime/revoze_toolkit.h"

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
