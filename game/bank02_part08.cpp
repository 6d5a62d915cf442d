// Translated game routines with entries in $02:C000-$02:C7FF: the overworld
// camera limits and scroll ends of an area.
#include "runtime/revoze_toolkit.h"

// $02:C0C3 Overworld_SetCameraBoundaries: the area's camera limits
// ($0600-$0606) and scroll-end positions ($0610-$0616) from the per-area word
// tables at $A8C4, $A944, $BEE2, $BF62 (index Y) and the per-size spans at
// $BFE2-$BFEE (index X), through the data bank ($02). With an 8-bit
// accumulator only the low bytes are loaded, summed and stored.
RVZ_BODY(Overworld_SetCameraBoundaries) {
  RVZ_BLOCK(0xC0C3, RVZ_N(M, X, 0xB9, 0x8D, 0x18, 0x7D, 0x8D, 0xB9, 0x8D, 0x18, 0x7D, 0x8D, 0xB9,
                          0x8D, 0x18, 0x7D, 0x8D, 0xB9, 0x8D, 0x18, 0x7D, 0x8D, 0x60));
  constexpr struct {
    uint16_t table, span, first;
  } kPairs[] = {{0xA8C4, 0xBFE2, 0x0600},
                {0xA944, 0xBFE6, 0x0604},
                {0xBEE2, 0xBFEA, 0x0610},
                {0xBF62, 0xBFEE, 0x0614}};
  for (const auto &p : kPairs) {
    revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, p.table, cpu->Y));
    revoze_sta<M>(cpu, revoze_ea_abs(cpu, p.first));
    revoze_set_c(cpu, false);
    revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, p.span, cpu->X));
    revoze_sta<M>(cpu, revoze_ea_abs(cpu, uint16_t(p.first + 2)));
  }
  RVZ_RTS(0xC0F7);
}
RVZ_ROUTINE(Overworld_SetCameraBoundaries, 0x02C0C3, M0X0, M0X1, M1X0, M1X1)
