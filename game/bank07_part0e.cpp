// Translated game routines with entries in $07:F000-$07:F7FF: push-block
// drawing, the player's initialisation and property resets, straight and
// spiral stairs, the screen-edge check, the player-availability checks and the
// outdoor camera cache.
#include "runtime/revoze_toolkit.h"
