// Translated game routines with entries in $01:A800-$01:AFFF: door priority
// marking of the room tile maps.
#include "runtime/revoze_toolkit.h"

// ---------------------------------------------------------------------------
// Door priority. Raising a tile ORs $2000 (the priority bit) into its word of
// room_tilemap_buffer ($7E:2000) in place. The door table's position words
// ($7E:19A0 + slot x 2) carry the door's lower-layer flag in the same bit.

// LDA $7E2000,X; ORA #$2000; STA $7E2000,X for the four words of one row at
// X, +2, +4 and +6 (the cycles are in the caller's block).
template <int X>
inline void mark_door_row_high_priority(CpuState *cpu) {
  for (uint32_t column = 0; column < 8; column += 2) {
    revoze_lda<0>(cpu, revoze_ea_long(0x7E2000 + column, cpu->X));
    revoze_ora<0>(cpu, 0x2000);
    revoze_sta<0>(cpu, revoze_ea_long(0x7E2000 + column, cpu->X));
  }
}
#define RVZ_MARK_ROW_OPS 0xBF, 0x09, 0x9F, 0xBF, 0x09, 0x9F, 0xBF, 0x09, 0x9F, 0xBF, 0x09, 0x9F

// $01:A8FA: the lower-layer flag on the door registered last (its slot is
// door_slot_index - 2); with 8-bit index registers the index is a byte.
RVZ_BODY(Door_PrioritizeCurDoor) {
  RVZ_BLOCK(0xA8FA, RVZ_N(0, X, 0xAE, 0xBD, 0x09, 0x9D, 0x60));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x199E, cpu->X));
  revoze_ora<0>(cpu, 0x2000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x199E, cpu->X));
  RVZ_RTS(0xA906);
}
RVZ_ROUTINE(Door_PrioritizeCurDoor, 0x01A8FA, M0X0, M0X1)

// $01:AF8B: marks four tiles wide from A's column, from row 0 of A's 32-row
// half down to the row above A's (dp $02 = A ends the walk). Leaves X = A.
// A on row 0 of its half would pass its own row before the test: with 16-bit
// index registers the walk would run round all 64 KB past the tile map, so it
// marks nothing there (the strip above row 0 is empty).
RVZ_BODY(RoomDraw_MakeDoorHighPriority_North) {
  RVZ_BLOCK(0xAF8B, RVZ_N(0, X, 0x85, 0x29, 0xAA));
  const bool row_zero = (cpu->A & 0x0F80) == 0;
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_and<0>(cpu, 0xF07F);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  if (!X && row_zero) goto done;
row:
  RVZ_BLOCK(0xAF91, RVZ_N(0, X, RVZ_MARK_ROW_OPS, 0x8A, 0x18, 0x69, 0xAA, 0xE4, 0xD0));
  mark_door_row_high_priority<X>(cpu);
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_cpx<X>(cpu, revoze_ea_dp(cpu, 0x02));
  RVZ_BRANCH(!cpu->z, row);
done:
  RVZ_BLOCK(0xAFC7, RVZ_N(0, X, 0x60));
  RVZ_RTS(0xAFC7);
}
RVZ_ROUTINE(RoomDraw_MakeDoorHighPriority_North, 0x01AF8B, M0X0, M0X1)

// $01:AFD4: sets 16-bit registers, then marks four tiles wide from A's row
// to the last row of its 32-row half. Leaves X past the half and A = 0.
RVZ_SHARED_BODY(RoomDraw_MakeDoorHighPriority_South) {
  RVZ_BLOCK(0xAFD4, RVZ_N(0, 0, 0xC2, 0xAA));
  revoze_rep(cpu, 0x30);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
row:
  RVZ_BLOCK(0xAFD7, RVZ_N(0, 0, RVZ_MARK_ROW_OPS, 0x8A, 0x18, 0x69, 0xAA, 0x29, 0xD0));
  mark_door_row_high_priority<0>(cpu);
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_and<0>(cpu, 0x0F80);
  RVZ_BRANCH(!cpu->z, row);
  RVZ_BLOCK(0xB00E, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xB00E);
}
RVZ_SHARED_ROUTINE(RoomDraw_MakeDoorHighPriority_South, 0x01AFD4, M0X0, M0X1)
