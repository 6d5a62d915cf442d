// Translated game routines with entries in $01:8000-$01:87FF: the dungeon room
// loader (interpreted).
#include "runtime/revoze_toolkit.h"

// The room loader runs in the interpreter.
RVZ_ALIAS(Dungeon_LoadRoom, 0x01873A)
