// Translated game routines with entries in $07:D000-$07:D7FF: the player's
// tile interaction (probe, surface and hazard stages), the slosh-sound
// permission, the push-block move check, liftable detection, nudging at
// corners and doorways, the grapple's tile collision, the mirror-warp and
// doorway probes, and the reset of the tile-flag words.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

// $07:D798 TileDetect_ResetState: zeroes the tile-flag words (a word each with
// a 16-bit accumulator, only the listed bytes with an 8-bit one).
RVZ_BODY(TileDetect_ResetState) {
  RVZ_BLOCK(0xD798, RVZ_N(M, X, 0x64, 0x64, 0x64, 0x64, 0x9C, 0x64, 0x64, 0x9C, 0x9C, 0x9C, 0x9C,
                          0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C,
                          0x60));
  for (const uint8_t dp : {0x0C, 0x0E, 0x38, 0x58}) revoze_stz<M>(cpu, revoze_ea_dp(cpu, dp));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x02C0));
  for (const uint8_t dp : {0x5F, 0x62}) revoze_stz<M>(cpu, revoze_ea_dp(cpu, dp));
  static constexpr uint16_t kWords[] = {0x0320, 0x0341, 0x0343, 0x0348, 0x034C, 0x0357,
                                        0x0359, 0x035B, 0x0366, 0x036D, 0x036F, 0x02E5,
                                        0x02E7, 0x02EE, 0x02F6, 0x03F1};
  for (const uint16_t word : kWords) revoze_stz<M>(cpu, revoze_ea_abs(cpu, word));
  RVZ_RTS(0xD7D7);
}
RVZ_ROUTINE(TileDetect_ResetState, 0x07D798, M0X0, M0X1, M1X0, M1X1)
