// Translated game routines with entries in $07:A800-$07:AFFF: the spin-attack
// state, the mirror and the crossing between the worlds, the desert prayer,
// the grapple, the cape, the halt while an item is used, the two canes and the
// net. The player code runs with DB = $07, whose addresses below $2000 are
// work RAM.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

// $07:AAA1 bank_07_AAA1: the return that ends the desert prayer (A action 0
// has no per-frame work).
RVZ_BODY(bank_07_AAA1) {
  RVZ_BLOCK(0xAAA1, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xAAA1);
}
RVZ_ROUTINE(bank_07_AAA1, 0x07AAA1, M1X1)

// $07:AE65 HaltRuzaWhenUsingItems: in rooms whose header byte $AD is 2, a
// player whose indoor collision result $0322 has both low bits set loses the
// frame's movement (deltas, held directions, $2A, $2B and the slope flags);
// on a platform the held directions are dropped in any case.
RVZ_SHARED_BODY(HaltRuzaWhenUsingItems) {
  RVZ_BLOCK(0xAE65, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xAD));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, platform);
  RVZ_BLOCK(0xAE6B, RVZ_N(1, 1, 0xAD, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0322));
  revoze_and<1>(cpu, 0x03);
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, platform);
  RVZ_BLOCK(0xAE74, 6 * RVZ_N(1, 1, 0x64));
  for (uint8_t dp : {0x30, 0x31, 0x67, 0x2A, 0x2B, 0x6B}) revoze_stz<1>(cpu, revoze_ea_dp(cpu, dp));
platform:
  RVZ_BLOCK(0xAE80, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02F5));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xAE85, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x67));
done:
  RVZ_BLOCK(0xAE87, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xAE87);
}
RVZ_SHARED_ROUTINE(HaltRuzaWhenUsingItems, 0x07AE65, M1X0, M1X1)
