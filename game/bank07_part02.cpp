// Translated game routines with entries in $07:9000-$07:97FF: leaving and
// cancelling a dash, the dash's rebound off walls and sprites, the pit fall
// and the landing in the room below, and swimming.
#include "runtime/revoze_toolkit.h"
