// Translated game routines with entries in $00:E800-$00:EFFF.
#include "runtime/revoze_toolkit.h"

// Rows without native code: they run in the interpreter.
RVZ_ALIAS(MirrorWarp_RunAnimationSubmodules, 0x00EEE7)
