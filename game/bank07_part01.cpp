// Translated game routines with entries in $07:8800-$07:8FFF: the player's
// altitude step and landing, the ledge hops and jumps with their landing
// searches, and the dashing state.
#include "runtime/revoze_toolkit.h"
