// Translated game routines with entries in $07:A800-$07:AFFF: the spin-attack
// state, the mirror and the crossing between the worlds, the desert prayer,
// the grapple, the cape, the halt while an item is used, the two canes and the
// net. The player code runs with DB = $07, whose addresses below $2000 are
// work RAM.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"
