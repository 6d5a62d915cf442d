// Translated game routines with entries in $07:E800-$07:EFFF: the swimming and
// dash animation, the indoor camera and door transitions, the desert-prayer
// iris window and the dungeon push blocks (slot search, start, slide, falling
// and collision).
#include "runtime/revoze_toolkit.h"
