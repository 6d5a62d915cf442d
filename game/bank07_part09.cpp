// Translated game routines with entries in $07:C800-$07:CFFF: the horizontal
// outdoor collision, the horizontal snap, door axis change and water hop, the
// diagonal kickback, and the tile probes of the player's movement (both axes,
// the slopes, the tiles round the player and the foot probe).
#include "runtime/revoze_toolkit.h"
