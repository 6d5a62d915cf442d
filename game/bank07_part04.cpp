// Translated game routines with entries in $07:A000-$07:A7FF: the use
// routines of the Y items (bow, boomerang, bombs, bottle, lamp, magic powder,
// shovel and flute, book, the three medallions) with the medallion casting
// states, and the start of the spin attack and the victory spin. The player
// code runs with DB = $07, whose addresses below $2000 are work RAM; routines
// entered by a long call from another bank set and restore DB themselves.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"
