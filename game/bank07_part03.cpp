// Translated game routines with entries in $07:9800-$07:9FFF: the resets of
// the acceleration model and the swim stroke, electrocution, item receipt and
// the bed, the sword (cooldown, swing, held charge, poke and hit box), the
// A-button and Y-item dispatch, the fire and ice rods and the hammer.
#include "runtime/revoze_toolkit.h"
