// Translated game routines with entries in $02:9800-$02:9FFF: the dungeon
// module's crystal, mirror-fade and door steps, the mosaic modules and the
// return from a temporary module, the spotlight close and open, the pit
// landing with the song-bank reload, and the boss-victory steps.
#include "runtime/revoze_toolkit.h"

// $02:991B module $0C: the mosaic level rises on frames with an odd palette
// filter step (ConditionalMosaicControl), then the module's own step runs
// ($02:9922, interpreted). Reached by the router's jump: the RTL returns to the
// router's caller.
RVZ_BODY(bank_02_991B) {
  RVZ_BLOCK(0x991B, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xC2E4, 0x991B);  // ConditionalMosaicControl
  RVZ_BLOCK(0x991E, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x9922, 0x991E);
  RVZ_BLOCK(0x9921, RVZ_N(M, X, 0x6B));
  RVZ_RTL(0x9921);
}
RVZ_ROUTINE(bank_02_991B, 0x02991B, M1X0, M1X1)

// $02:992E: back to the saved module at its first step.
RVZ_SHARED_BODY(bank_02_992E) {
  RVZ_BLOCK(0x992E, RVZ_N(1, 1, 0xAD, 0x85, 0x64, 0x64, 0x60));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x010C));  // saved_module_index
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x9937);
}
RVZ_SHARED_ROUTINE(bank_02_992E, 0x02992E, M1X0, M1X1)

// $02:9938 module $0D: the mosaic level falls by $10 on frames with an odd
// palette filter step (8-bit, $00 wraps to $F0), the mosaic mirrors are
// rewritten, then the module's own step runs ($02:9951, interpreted).
RVZ_BODY(bank_02_9938) {
  RVZ_BLOCK(0x9938, RVZ_N(M, X, 0xAF, 0x4A, 0x90));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC007));  // palette_filter_step
  revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(!cpu->c, mirrors);
  RVZ_BLOCK(0x993F, RVZ_N(M, X, 0xAF, 0x38, 0xE9, 0x8F));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC011));  // mosaic_level
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC011));
mirrors:
  RVZ_BLOCK(0x994A, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xC2F6, 0x994A);
  RVZ_BLOCK(0x994D, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x9951, 0x994D);
  RVZ_BLOCK(0x9950, RVZ_N(M, X, 0x6B));
  RVZ_RTL(0x9950);
}
RVZ_ROUTINE(bank_02_9938, 0x029938, M1X0, M1X1)

// $02:995B: back to the saved module at its first step; the overworld module
// resumes at its walk out of an exit (submodule $0A, $10 frames) when the
// entrance left a map-block position ($0696 or $0698 non-zero).
RVZ_SHARED_BODY(bank_02_995B) {
  RVZ_BLOCK(0x995B, RVZ_N(1, 1, 0x64, 0x64, 0xAD, 0x85, 0xC9, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x010C));  // saved_module_index
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9968, RVZ_N(1, 1, 0xAD, 0x0D, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0696));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0698));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x9970, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x0A);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x069A));  // exit_walk_timer
done:
  RVZ_BLOCK(0x9979, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9979);
}
RVZ_SHARED_ROUTINE(bank_02_995B, 0x02995B, M1X0, M1X1)
