// Translated game routines with entries in $07:C000-$07:C7FF: the rest of the
// vertical movement collision (bonk and smash, the vertical snap and velocity
// add-in, the door axis change, the water hop and the landing-tile search) and
// the horizontal axis check with its indoor half and its common end.
#include "runtime/revoze_toolkit.h"
