// Translated game routines with entries in $07:F000-$07:F7FF: push-block
// drawing, the player's initialisation and property resets, straight and
// spiral stairs, the screen-edge check, the player-availability checks and the
// outdoor camera cache.
#include "runtime/revoze_toolkit.h"

// $07:F42F bank_07_F42F: HandleIndoorCameraAndDoors for callers in other banks,
// in the data bank $07 and keeping X.
RVZ_BODY(bank_07_F42F) {
  RVZ_BLOCK(0xF42F, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xDA, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_push_index<1>(cpu, cpu->X);
  RVZ_JSR(0xE8F0, 0xF433);
  // The indoor step may return with the widths a room-edge transition left.
  RVZ_BLOCK(0xF436, RVZ_N(1, 1, 0xFA, 0xAB, 0x6B));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_plb(cpu);
  RVZ_RTL(0xF438);
}
RVZ_ROUTINE(bank_07_F42F, 0x07F42F, M1X1)
