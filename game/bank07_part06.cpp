// Translated game routines with entries in $07:B000-$07:B7FF: the Y-button
// check and the magic cost and refund shared by the Y items, the A-button
// actions (lift, carry and throw, dash, grab and pull, statue drag, gem pull,
// read, open a chest), the tree pull, and the direction limiting and collision
// response that the moving player states run every frame. The player code runs
// with DB = $07, whose addresses below $2000 are work RAM.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"
