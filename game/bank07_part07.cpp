// Translated game routines with entries in $07:B800-$07:BFFF: the player's
// movement collision, from the slope-order entries and the room checks to the
// vertical axis check, its indoor and outdoor halves and the common end of the
// vertical halves (pushing, bonking and snaps).
#include "runtime/revoze_toolkit.h"
