// Translated game routines with entries in $01:C800-$01:CFFF: room-tag routines.
#include "runtime/revoze_toolkit.h"

// $01:CBFF Dung_TagRoutine_0x1B: a single RTS (also where the water gate's code
// runs on, so it returns to the water gate's caller).
RVZ_SHARED_BODY(Dung_TagRoutine_0x1B) {
  RVZ_BLOCK(0xCBFF, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xCBFF);
}
RVZ_SHARED_ROUTINE(Dung_TagRoutine_0x1B, 0x01CBFF, M0X0, M0X1, M1X0, M1X1)
