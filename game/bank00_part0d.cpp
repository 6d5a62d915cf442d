// Translated game routines with entries in $00:E800-$00:EFFF.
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
