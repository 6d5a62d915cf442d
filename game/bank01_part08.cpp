// Translated game routines with entries in $01:C000-$01:C7FF: the room-tag
// routines (the empty tag and the chest reveal) and the interpreted entry of
// the room-tag handler.
#include "runtime/revoze_toolkit.h"

// $01:C328 Dung_TagRoutine_0x00: the routine of an empty tag slot, a single RTS.
RVZ_SHARED_BODY(Dung_TagRoutine_0x00) {
  RVZ_BLOCK(0xC328, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xC328);
}
RVZ_SHARED_ROUTINE(Dung_TagRoutine_0x00, 0x01C328, M0X0, M0X1, M1X0, M1X1)

// The room-tag handler runs in the interpreter from the game's own code; it
// reaches the native tag routines through the dispatch table.
RVZ_ALIAS(Dungeon_HandleRoomTags, 0x01C2FD)
