// Translated game routines with entries in $07:9000-$07:97FF: the player's dash
// exit and rebounds, falling into a pit and landing in the room below, and the
// swimming state with the set-up side of the water and ice acceleration model.
#include "runtime/revoze_toolkit.h"

// $07:94F1 HandleLayerOfDestination: the layer bytes of the room the player
// arrives in, from the two three-byte-apart layer tables of bank $01 indexed by
// the destination layer code. Returns X = the code, A = the player layer.
RVZ_BODY(HandleLayerOfDestination) {
  RVZ_BLOCK(0x94F1, RVZ_N(M, X, 0xAE, 0xBF, 0x8D, 0xBF, 0x85, 0x60));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x063C));
  revoze_lda<M>(cpu, revoze_ea_long(0x01C31F, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0476));
  revoze_lda<M>(cpu, revoze_ea_long(0x01C322, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_RTS(0x9501);
}
RVZ_ROUTINE(HandleLayerOfDestination, 0x0794F1, M0X0, M0X1, M1X0, M1X1)

// $07:9502 DungeonPitDoDamage: the fall ends in the recovery submodule and
// costs 8 health; a health that wraps below zero is stored as 0.
RVZ_SHARED_BODY(DungeonPitDoDamage) {
  RVZ_BLOCK(0x9502,
            RVZ_N(1, 1, 0xE2, 0xA9, 0x85, 0xAF, 0x38, 0xE9, 0x8F, 0xC9, 0x90));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x14);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF36D));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF36D));
  revoze_cmp<1>(cpu, 0xA8);
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0x9517, RVZ_N(1, 1, 0xA9, 0x8F));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF36D));
done:
  RVZ_BLOCK(0x951D, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x951D);
}
RVZ_SHARED_ROUTINE(DungeonPitDoDamage, 0x079502, M0X0, M0X1, M1X0, M1X1)
