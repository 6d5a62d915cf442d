// Translated game routines with entries in $07:E000-$07:E7FF: the push-block
// target probe, the slope flags, recoil and incapacitation, the player's
// velocity step (walking and dash speeds, swim strokes and ice movement,
// sub-pixel integration, moving floors, conveyors and platform drag) and the
// walking animation with its swimming form.
#include "runtime/revoze_toolkit.h"
