// Translated game routines with entries in $07:E000-$07:E7FF: the push-block
// target probe, the slope flags, recoil and incapacitation, the player's
// velocity step (walking and dash speeds, swim strokes and ice movement,
// sub-pixel integration, moving floors, conveyors and platform drag) and the
// walking animation with its swimming form.
#include "runtime/revoze_toolkit.h"

// $07:E026 PushBlock_GetTargetTileFlag: the attribute of the 8x8 tile at pixel
// row $00 and tile column $02 in the room's attribute map ($7F:2000, or
// $7F:3000 on the second floor layer) in X, and its push-block class from
// $07:DF26 in A (zero flag set for class 0). With 8-bit index registers on
// entry only the low byte of the layer is tested. Leaves 16-bit index
// registers.
RVZ_BODY(PushBlock_GetTargetTileFlag) {
  RVZ_BLOCK(0xE026, RVZ_N(0, X, 0xA5, 0x29, 0x0A, 0x0A, 0x0A, 0x85, 0xA5, 0x29, 0x18, 0x65, 0xA6,
                          0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<0>(cpu, 0xFFF8);
  for (int i = 0; i < 3; i++) revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_and<0>(cpu, 0x003F);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_BRANCH(cpu->z, first_layer);
  RVZ_BLOCK(0xE03C, RVZ_N(0, X, 0x18, 0x69));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x1000);
first_layer:
  RVZ_BLOCK(0xE040, RVZ_N(0, X, 0xC2) + RVZ_N(0, 0, 0xAA, 0xBF, 0x29, 0xAA, 0xBD, 0x29, 0x60));
  revoze_rep(cpu, 0x10);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xDF26, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_RTS(0xE051);
}
RVZ_ROUTINE(PushBlock_GetTargetTileFlag, 0x07E026, M0X0, M0X1)
