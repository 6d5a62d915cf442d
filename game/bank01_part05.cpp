// Translated game routines with entries in $01:A800-$01:AFFF: door bodies of
// the room walls (registration in the door table and drawing) and the door
// priority marking of the room tile maps.
#include "runtime/revoze_toolkit.h"

// ---------------------------------------------------------------------------
// Door priority. Raising a tile ORs $2000 (the priority bit) into its word of
// room_tilemap_buffer ($7E:2000) in place. The door table's position words
// ($7E:19A0 + slot x 2) carry the door's lower-layer flag in the same bit.

// One row of a door's strip sets the priority bit in the four tile words at
// $7E:2000 + X, +2, +4 and +6 (RVZ_ORA_LONG_X_RUN4_OPS).

// ---------------------------------------------------------------------------
// Door bodies. A body is entered with Y = the door's tile-map offset and the
// door type in dp $04; it registers the door through
// RoomDraw_FlagDoorsAndGetFinalType ($01:B0DA: slot door_slot_index, final
// type back in Y, X = slot x 2 + 2, carry clear for final types $08 and $32)
// and draws the graphics of the final type, column by column from the object
// tile data at $9B52 + offset (data bank $00).

// STY $08; LDX $0460; LDA #wall: the registration's arguments.
static inline void door_registration_arguments(CpuState *cpu, uint16_t wall) {
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, wall);
}
#define RVZ_REGISTRATION_OPS 0x84, 0xAE, 0xA9, 0x20

// STA $0E; LDA $197E,X; AND #$FF00; ORA $0E; STA $197E,X; LDY $0E: the final
// type A replaces the type byte of the slot just registered and goes to Y.
static inline void door_substitute_final_type(CpuState *cpu) {
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x197E, cpu->X));
  revoze_and<0>(cpu, 0xFF00);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x197E, cpu->X));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0E));
}
#define RVZ_SUBSTITUTE_OPS 0x85, 0xBD, 0x29, 0x05, 0x9D, 0xA4

// One column of a three-row door: the words at $9B52, $9B54 and $9B56 + X
// through the destination pointers of three rows at Y; X += 6, Y += 2 and
// DEC $0E (the caller's loop branch tests it).
static inline void door_three_row_column(CpuState *cpu, uint8_t row0, uint8_t row1, uint8_t row2) {
  const uint8_t rows[3] = {row0, row1, row2};
  for (int r = 0; r < 3; r++) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * r), cpu->X));
    revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, rows[r], cpu->Y));
  }
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0006);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
}
#define RVZ_THREE_ROW_COLUMN_OPS \
  0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0x8A, 0x18, 0x69, 0xAA, 0xC8, 0xC8, 0xC6, 0xD0

// The lower-layer flag of the door registered last (slot door_slot_index - 2):
// LDX $0460; LDA $199E,X; ORA #$2000; STA $199E,X.
template <int X>
static inline void door_flag_lower_layer(CpuState *cpu) {
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x199E, cpu->X));
  revoze_ora<0>(cpu, 0x2000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x199E, cpu->X));
}
#define RVZ_LOWER_LAYER_OPS 0xAE, 0xBD, 0x09, 0x9D

// One column of a four-row door: the words at $9B52-$9B58 + X through the
// row pointers $BF, $CB, $D7 and $DA at Y; X += 8, Y += 2 and DEC $0E (the
// caller's loop branch tests it).
static inline void door_four_row_column(CpuState *cpu) {
  const uint8_t rows[4] = {0xBF, 0xCB, 0xD7, 0xDA};
  for (int r = 0; r < 4; r++) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * r), cpu->X));
    revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, rows[r], cpu->Y));
  }
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
}
#define RVZ_FOUR_ROW_COLUMN_OPS \
  0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0x8A, 0x18, 0x69, 0xAA, 0xC8, 0xC8, 0xC6, 0xD0

// One column of a two-layer east or west door straight into a tile map: the
// words at $9B52-$9B58 + Y to map + X, +$80, +$100 and +$180, then
// TYA; CLC; ADC #$0008; TAY; INX; INX (the next column's data and cell).
static inline void door_column_to_tilemap(CpuState *cpu, uint32_t map24) {
  for (uint32_t r = 0; r < 4; r++) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * r), cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_long(map24 + r * 0x80, cpu->X));
  }
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
}
#define RVZ_TILEMAP_COLUMN_OPS \
  0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0x98, 0x18, 0x69, 0xA8, 0xE8, 0xE8

// $01:A81C: north door entry (A = door type, X = position index x 2): Y =
// dp $08 = the north position of X, then by type: $30 the exploding wall, $16
// and $14 the cell two rows up and one column right to the layer-toggle or
// dungeon-toggle list, $32 the curtain door, $06 registered in slot X and its
// band raised down to the door row, $02 a 4x7 strip from the band top raised
// before the ordinary door, $12 only listed at $7E:19E2 (not drawn), $08 the
// ordinary door flagged as lower-layer, $20-$26 the locked stair mask, other
// types below $40 the ordinary door and $40 and above the high-range door.
// The type-6 steps ($01:AF7F) and the range test ($01:A907) run inline.
RVZ_BODY(RoomDraw_Door_North) {
  RVZ_BLOCK(0xA81C, RVZ_N(0, 0, 0xBC, 0x84, 0xC9, 0xD0));
  revoze_ldy<0>(cpu, revoze_ea_abs_read(cpu, 0x997E, cpu->X));
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_cmp<0>(cpu, 0x0030);
  RVZ_BRANCH(!cpu->z, not_exploding_wall);
  RVZ_BLOCK(0xA826, RVZ_N(0, 0, 0x4C));
  RVZ_JMP(0xAC70, 0xA826);
not_exploding_wall:
  RVZ_BLOCK(0xA829, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0016);
  RVZ_BRANCH(!cpu->z, not_layer_toggle);
  RVZ_BLOCK(0xA82E, RVZ_N(0, 0, 0x98, 0x38, 0xE9, 0x4C));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x00FE);
  RVZ_JMP(0xB09F, 0xA833);
not_layer_toggle:
  RVZ_BLOCK(0xA836, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0032);
  RVZ_BRANCH(!cpu->z, not_curtain);
  RVZ_BLOCK(0xA83B, RVZ_N(0, 0, 0x4C));
  RVZ_JMP(0xAC3B, 0xA83B);
not_curtain:
  RVZ_BLOCK(0xA83E, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0006);
  RVZ_BRANCH(!cpu->z, not_slot_door);
  RVZ_BLOCK(0xA843, RVZ_N(0, 0, 0x4C));
  goto slot_door;
not_slot_door:
  RVZ_BLOCK(0xA846, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0014);
  RVZ_BRANCH(!cpu->z, not_dungeon_toggle);
  RVZ_BLOCK(0xA84B, RVZ_N(0, 0, 0x98, 0x38, 0xE9, 0x4C));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x00FE);
  RVZ_JMP(0xB092, 0xA850);
not_dungeon_toggle:
  RVZ_BLOCK(0xA853, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0002);
  RVZ_BRANCH(!cpu->z, not_parts);
  RVZ_BLOCK(0xA858, RVZ_N(0, 0, 0x98, 0x29, 0x20));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_and<0>(cpu, 0xF07F);
  RVZ_JSR(0xB1A4, 0xA85C);
  RVZ_BLOCK(0xA85F, RVZ_N(0, 0, 0x4C));
  RVZ_JMP(0xA90F, 0xA85F);
not_parts:
  RVZ_BLOCK(0xA862, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0012);
  RVZ_BRANCH(!cpu->z, not_listed);
  RVZ_BLOCK(0xA867, RVZ_N(0, 0, 0xAE, 0x98, 0x9D, 0xE8, 0xE8, 0x8E, 0x60));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x19E0));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x19E2, cpu->X));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x19E0));
  RVZ_RTS(0xA873);
not_listed:
  RVZ_BLOCK(0xA874, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0008);
  RVZ_BRANCH(!cpu->z, not_lower_layer);
  RVZ_BLOCK(0xA879, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xA90F, 0xA879);
  RVZ_BLOCK(0xA87C, RVZ_N(0, 0, 0x80));
  RVZ_JMP(0xA8FA, 0xA87C);
not_lower_layer:
  RVZ_BLOCK(0xA87E, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0020);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xA892, 0xA881);
  }
  RVZ_BLOCK(0xA883, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0022);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xA892, 0xA886);
  }
  RVZ_BLOCK(0xA888, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0024);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xA892, 0xA88B);
  }
  RVZ_BLOCK(0xA88D, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0026);
  RVZ_BRANCH(!cpu->z, range);
  RVZ_JMP(0xA892, 0xA890);  // runs on into Door_Up_StairMaskLocked
range:
  RVZ_BLOCK(0xA907, RVZ_N(0, 0, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x0040);
  if (!cpu->c) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xA90F, 0xA90A);
  }
  RVZ_BLOCK(0xA90C, RVZ_N(0, 0, 0x4C));
  RVZ_JMP(0xAD41, 0xA90C);
slot_door:
  RVZ_BLOCK(0xAF7F, RVZ_N(0, 0, 0xA9, 0x20));
  revoze_lda<0>(cpu, 0x0000);
  RVZ_JSR(0xB0DA, 0xAF82);
  {
    RVZ_BLOCK(0xAF85, RVZ_N(0, 0, 0xA5, 0x18, 0x69, 0x85, 0x29, 0xAA));
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, 0x0080);
    // A door on the last row of its band starts the walk on its own end row
    // (the first row of the next band); the processor would only stop after
    // running X round all 64 KB, ORing the bit into both work-RAM banks, so
    // nothing is marked.
    const bool band_top = (cpu->A & 0x0F80) == 0;
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
    revoze_and<0>(cpu, 0xF07F);
    revoze_set_index<0>(cpu, cpu->X, cpu->A);
    if (band_top) goto slot_door_done;
  }
slot_door_row:
  RVZ_BLOCK(0xAF91, RVZ_N(0, 0, RVZ_ORA_LONG_X_RUN4_OPS, 0x8A, 0x18, 0x69, 0xAA, 0xE4, 0xD0));
  revoze_ora_long_x_run<0>(cpu, 0x7E2000, cpu->X, 4, 2, 0x2000);
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_cpx<0>(cpu, revoze_ea_dp(cpu, 0x02));
  RVZ_BRANCH(!cpu->z, slot_door_row);
slot_door_done:
  RVZ_BLOCK(0xAFC7, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xAFC7);
}
RVZ_ROUTINE(RoomDraw_Door_North, 0x01A81C, M0X0)

// One column of a three-row north door straight into the tile maps: the words
// at $9B52, $9B54 and $9B56 + Y to row0 + X, row1 + X and row2 + X, then
// TYA; CLC; ADC #$0006; TAY; INX; INX and DEC $0E (the caller's loop branch
// tests it).
static inline void door_three_row_column_to_tilemaps(CpuState *cpu, uint32_t row0, uint32_t row1,
                                                     uint32_t row2) {
  const uint32_t rows[3] = {row0, row1, row2};
  for (int r = 0; r < 3; r++) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * r), cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_long(rows[r], cpu->X));
  }
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0006);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
}
#define RVZ_THREE_ROW_TILEMAP_COLUMN_OPS \
  0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0x98, 0x18, 0x69, 0xA8, 0xE8, 0xE8, 0xC6, 0xD0

// $01:A892 Door_Up_StairMaskLocked: north door types $20-$26. Fills the door's
// slot itself; a slot whose bit is set in the room's working door bits ($068C)
// is only recorded. Otherwise $20/$22 go to the ordinary north drawer and
// $24/$26 are drawn into the second tilemap buffer and marked as lower layer.
RVZ_BODY(Door_Up_StairMaskLocked) {
  RVZ_BLOCK(0xA892, RVZ_N(0, 0, 0xAE, 0xA9, 0x9D, 0x98, 0x9D, 0x8A, 0x4A, 0xEB, 0x05, 0x9D, 0x8A,
                          0x29, 0xA8, 0xB9, 0xA4, 0x2D, 0xF0));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x19C0, cpu->X));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x19A0, cpu->X));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_lsr_a<0>(cpu);
  revoze_xba(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1980, cpu->X));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_and<0>(cpu, 0x000F);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->Y));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_and<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  RVZ_BRANCH(cpu->z, closed);
  RVZ_BLOCK(0xA8B6, RVZ_N(0, 0, 0xE8, 0xE8, 0x8E, 0x60));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  RVZ_RTS(0xA8BB);
closed:
  RVZ_BLOCK(0xA8BC, RVZ_N(0, 0, 0xA5, 0xC9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_cmp<0>(cpu, 0x0024);
  if (!cpu->c) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xA932, 0xA8C1);  // RoomDraw_OneSidedShutters_North
  }
  RVZ_BLOCK(0xA8C3, RVZ_N(0, 0, RVZ_REGISTRATION_OPS));
  door_registration_arguments(cpu, 0);
  RVZ_JSR(0xB0DA, 0xA8CB);  // RoomDraw_FlagDoorsAndGetFinalType
  RVZ_BLOCK(0xA8CE, RVZ_N(0, 0, 0xB9, 0xA8, 0xA6, 0xA9, 0x85));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xCD9E, cpu->Y));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
column:
  RVZ_BLOCK(0xA8D9, RVZ_N(0, 0, RVZ_THREE_ROW_TILEMAP_COLUMN_OPS));
  door_three_row_column_to_tilemaps(cpu, 0x7E4000, 0x7E4080, 0x7E4100);
  RVZ_BRANCH(!cpu->z, column);
  // Runs on into Door_PrioritizeCurDoor.
  return revoze_tail(cpu, f, 0x01A8FA, 0x01A8F8);
}
RVZ_ROUTINE(Door_Up_StairMaskLocked, 0x01A892, M0X0)

// $01:A8FA: the lower-layer flag on the door registered last (its slot is
// door_slot_index - 2); with 8-bit index registers the index is a byte.
RVZ_BODY(Door_PrioritizeCurDoor) {
  RVZ_BLOCK(0xA8FA, RVZ_N(0, X, RVZ_LOWER_LAYER_OPS, 0x60));
  door_flag_lower_layer<X>(cpu);
  RVZ_RTS(0xA906);
}
RVZ_ROUTINE(Door_PrioritizeCurDoor, 0x01A8FA, M0X0, M0X1)

// $01:A90F RoomDraw_NormalRangedDoors_North: north doors below type $40. For
// position indexes 6-11 the matching south door is drawn first (its slot offset
// with bit 4 set, the count put back afterwards); then the door itself runs on
// into RoomDraw_OneSidedShutters_North.
RVZ_BODY(RoomDraw_NormalRangedDoors_North) {
  RVZ_BLOCK(0xA90F, RVZ_N(0, 0, 0xA6, 0xE0, 0x90));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cpx<0>(cpu, 0x000C);
  if (!cpu->c) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xA932, 0xA914);
  }
  RVZ_BLOCK(0xA916, RVZ_N(0, 0, 0x5A, 0xAD, 0x48, 0x09, 0x8D, 0xBC, 0xA5, 0x20));
  revoze_push_index<0>(cpu, cpu->Y);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_pha<0>(cpu);
  revoze_ora<0>(cpu, 0x0010);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_ldy<0>(cpu, revoze_ea_abs_read(cpu, 0x998A, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  RVZ_JSR(0xAA66, 0xA926);  // RoomDraw_CheckIfLowerLayerDoors_Y
  RVZ_BLOCK(0xA929, RVZ_N(0, 0, 0x68, 0x8D, 0x7A, 0xA5, 0x85));
  revoze_pla<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_pull_index<0>(cpu, cpu->Y);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  return revoze_tail(cpu, f, 0x01A932, 0x01A930);
}
RVZ_ROUTINE(RoomDraw_NormalRangedDoors_North, 0x01A90F, M0X0)

// $01:A932: one-layer north door: registered on wall 0; nothing drawn for the
// final types $08 and $32; $36 is drawn as $18 and $38 as $00; three rows of
// four columns from the door's offset through the row pointers $BF, $CB, $D7.
RVZ_BODY(RoomDraw_OneSidedShutters_North) {
  RVZ_BLOCK(0xA932, RVZ_N(0, 0, RVZ_REGISTRATION_OPS));
  door_registration_arguments(cpu, 0);
  RVZ_JSR(0xB0DA, 0xA93A);
  RVZ_BLOCK(0xA93D, RVZ_N(0, 0, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xA93F, RVZ_N(0, 0, 0xA9, 0xC0, 0xF0));
  revoze_lda<0>(cpu, 0x0018);
  revoze_cpy<0>(cpu, 0x0036);
  RVZ_BRANCH(cpu->z, substitute);
  RVZ_BLOCK(0xA947, RVZ_N(0, 0, 0xA9, 0xC0, 0xD0));
  revoze_lda<0>(cpu, 0x0000);
  revoze_cpy<0>(cpu, 0x0038);
  RVZ_BRANCH(!cpu->z, lookup);
substitute:
  RVZ_BLOCK(0xA94F, RVZ_N(0, 0, RVZ_SUBSTITUTE_OPS));
  door_substitute_final_type(cpu);
lookup:
  RVZ_BLOCK(0xA95E, RVZ_N(0, 0, 0xBE, 0xA4, 0xA9, 0x85));
  revoze_ldx<0>(cpu, revoze_ea_abs_read(cpu, 0xCD9E, cpu->Y));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
column:
  RVZ_BLOCK(0xA968, RVZ_N(0, 0, RVZ_THREE_ROW_COLUMN_OPS));
  door_three_row_column(cpu, 0xBF, 0xCB, 0xD7);
  RVZ_BRANCH(!cpu->z, column);
done:
  RVZ_BLOCK(0xA983, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xA983);
}
RVZ_ROUTINE(RoomDraw_OneSidedShutters_North, 0x01A932, M0X0)

// $01:A984: south door entry (A = door type, X = position index x 2): Y =
// dp $08 = the south position of X, then by type: $16 and $14 the cell two
// rows down and one column right to the layer-toggle or dungeon-toggle list,
// $06 registered in slot X and raised from two rows below to the end of the
// band, $12 only listed at $7E:19E2 (not drawn), $40 and above the two-layer
// door, $0A the 10x8 large door, $0C the same in room_tilemap_buffer_b with
// its bottom row copied back raised, $10 and $0E the 4x4 door with and
// without its priority strip, $04 the 4x4 door in room_tilemap_buffer_b with
// its bottom row copied back raised, others the lower-layer check. The 4x4
// steps ($01:AA2F) and the type-6 steps ($01:AFC8) run inline.
RVZ_BODY(RoomDraw_Door_South) {
  RVZ_BLOCK(0xA984, RVZ_N(0, 0, 0xBC, 0x84, 0xC9, 0xD0));
  revoze_ldy<0>(cpu, revoze_ea_abs_read(cpu, 0x9996, cpu->X));
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_cmp<0>(cpu, 0x0016);
  RVZ_BRANCH(!cpu->z, not_layer_toggle);
  RVZ_BLOCK(0xA98E, RVZ_N(0, 0, 0x98, 0x18, 0x69, 0x4C));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0202);
  RVZ_JMP(0xB09F, 0xA993);
not_layer_toggle:
  RVZ_BLOCK(0xA996, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0006);
  RVZ_BRANCH(!cpu->z, not_slot_door);
  RVZ_BLOCK(0xA99B, RVZ_N(0, 0, 0x4C));
  goto slot_door;
not_slot_door:
  RVZ_BLOCK(0xA99E, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0014);
  RVZ_BRANCH(!cpu->z, not_dungeon_toggle);
  RVZ_BLOCK(0xA9A3, RVZ_N(0, 0, 0x98, 0x18, 0x69, 0x4C));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0202);
  RVZ_JMP(0xB092, 0xA9A8);
not_dungeon_toggle:
  RVZ_BLOCK(0xA9AB, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0012);
  RVZ_BRANCH(!cpu->z, not_listed);
  RVZ_BLOCK(0xA9B0, RVZ_N(0, 0, 0xAE, 0x98, 0x9D, 0xE8, 0xE8, 0x8E, 0x60));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x19E0));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x19E2, cpu->X));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x19E0));
  RVZ_RTS(0xA9BC);
not_listed:
  RVZ_BLOCK(0xA9BD, RVZ_N(0, 0, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x0040);
  RVZ_BRANCH(!cpu->c, below_high_range);
  RVZ_BLOCK(0xA9C2, RVZ_N(0, 0, 0x4C));
  RVZ_JMP(0xADD4, 0xA9C2);
below_high_range:
  RVZ_BLOCK(0xA9C5, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x000A);
  RVZ_BRANCH(!cpu->z, not_large);
  RVZ_BLOCK(0xA9CA, RVZ_N(0, 0, 0xAE, 0xA9, 0x20));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, 0x0001);
  RVZ_JSR(0xB0DA, 0xA9D0);
  RVZ_BLOCK(0xA9D3, RVZ_N(0, 0, 0xA5, 0x38, 0xE9, 0x85, 0xA0, 0xA9, 0x4C));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0206);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_ldy<0>(cpu, 0x2656);
  revoze_lda<0>(cpu, 0x000A);
  RVZ_JMP(0x9DA2, 0xA9E1);
not_large:
  RVZ_BLOCK(0xA9E4, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x000C);
  RVZ_BRANCH(!cpu->z, not_lower_large);
  RVZ_BLOCK(0xA9E9, RVZ_N(0, 0, 0x98, 0x09, 0x85, 0xA8, 0xAE, 0xA9, 0x20));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_ora<0>(cpu, 0x2000);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, 0x0001);
  RVZ_JSR(0xB0DA, 0xA9F6);
  RVZ_BLOCK(0xA9F9, RVZ_N(0, 0, 0xA5, 0x38, 0xE9, 0x85, 0xA0, 0xA9, 0x20));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0206);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_ldy<0>(cpu, 0x2656);
  revoze_lda<0>(cpu, 0x000A);
  RVZ_JSR(0x9DA2, 0xAA07);
  RVZ_BLOCK(0xAA0A, RVZ_N(0, 0, 0xA5, 0x38, 0xE9, 0xAA, 0xA0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x2080);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_ldy<0>(cpu, 0x000A);
copy_row:
  // The bottom row drawn in room_tilemap_buffer_b, copied into
  // room_tilemap_buffer with the priority bit.
  RVZ_BLOCK(0xAA14, RVZ_N(0, 0, 0xBF, 0x09, 0x9F, 0xE8, 0xE8, 0x88, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7E4000, cpu->X));
  revoze_ora<0>(cpu, 0x2000);
  revoze_sta<0>(cpu, revoze_ea_long(0x7E2000, cpu->X));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_dey<0>(cpu);
  RVZ_BRANCH(!cpu->z, copy_row);
  RVZ_BLOCK(0xAA24, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xAA24);
not_lower_large:
  RVZ_BLOCK(0xAA25, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x000E);
  RVZ_BRANCH(cpu->z, register_4x4);
  RVZ_BLOCK(0xAA2A, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0010);
  RVZ_BRANCH(!cpu->z, not_4x4);
  RVZ_BLOCK(0xAA2F, RVZ_N(0, 0, 0x98, 0x18, 0x69, 0x20));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0200);
  RVZ_JSR(0xB1A4, 0xAA34);
register_4x4:
  RVZ_BLOCK(0xAA37, RVZ_N(0, 0, 0xAE, 0xA9, 0x20));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, 0x0001);
  RVZ_JSR(0xB0DA, 0xAA3D);
  RVZ_BLOCK(0xAA40, RVZ_N(0, 0, 0xA4, 0xA2, 0xA9, 0x4C));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_ldx<0>(cpu, 0x26F6);
  revoze_lda<0>(cpu, 0x000A);
  RVZ_JMP(0x97ED, 0xAA48);
not_4x4:
  RVZ_BLOCK(0xAA4B, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0004);
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xAA66, 0xAA4E);  // RoomDraw_CheckIfLowerLayerDoors_Y
  }
  RVZ_BLOCK(0xAA50, RVZ_N(0, 0, 0x98, 0x48, 0x09, 0x85, 0xA8, 0x20));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_pha<0>(cpu);
  revoze_ora<0>(cpu, 0x2000);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  RVZ_JSR(0xAA2F, 0xAA58);
  RVZ_BLOCK(0xAA5B, RVZ_N(0, 0, 0x68, 0x18, 0x69, 0xAA, 0xA0, 0x80));
  revoze_pla<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0180);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_ldy<0>(cpu, 0x0004);
  goto copy_row;  // BRA
slot_door:
  RVZ_BLOCK(0xAFC8, RVZ_N(0, 0, 0xA9, 0x20));
  revoze_lda<0>(cpu, 0x0001);
  RVZ_JSR(0xB0DA, 0xAFCB);
  RVZ_BLOCK(0xAFCE, RVZ_N(0, 0, 0xA5, 0x18, 0x69, 0xAA));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0100);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
slot_door_row:
  RVZ_BLOCK(0xAFD5, RVZ_N(0, 0, RVZ_ORA_LONG_X_RUN4_OPS, 0x8A, 0x18, 0x69, 0xAA, 0x29, 0xD0));
  revoze_ora_long_x_run<0>(cpu, 0x7E2000, cpu->X, 4, 2, 0x2000);
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_and<0>(cpu, 0x0F80);
  RVZ_BRANCH(!cpu->z, slot_door_row);
  RVZ_BLOCK(0xB00C, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xB00C);
}
RVZ_ROUTINE(RoomDraw_Door_South, 0x01A984, M0X0)

// $01:AA2F: south door of type $04 (Y = dp $08 = its offset + $2000, which
// puts stores meant for room_tilemap_buffer into room_tilemap_buffer_b): 7
// rows of four tiles from four rows below the door raised in front, the door
// registered on wall 1 with that offset (carry not tested), then the fixed
// 4x4 block at tile data $26F6 drawn at the door through RoomDraw_4x4 (entered
// with A = $000A, which it replaces).
RVZ_BODY(bank_01_AA2F) {
  RVZ_BLOCK(0xAA2F, RVZ_N(0, 0, 0x98, 0x18, 0x69, 0x20));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0200);
  RVZ_JSR(0xB1A4, 0xAA34);
  RVZ_BLOCK(0xAA37, RVZ_N(0, 0, 0xAE, 0xA9, 0x20));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, 0x0001);
  RVZ_JSR(0xB0DA, 0xAA3D);
  RVZ_BLOCK(0xAA40, RVZ_N(0, 0, 0xA4, 0xA2, 0xA9, 0x4C));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_ldx<0>(cpu, 0x26F6);
  revoze_lda<0>(cpu, 0x000A);
  RVZ_JMP(0x97ED, 0xAA48);
}
RVZ_ROUTINE(bank_01_AA2F, 0x01AA2F, M0X0)

// $01:AA66 RoomDraw_CheckIfLowerLayerDoors_Y: the last test of the south door
// chain. Type 2 first raises its strip from four rows below the door; type 8
// calls the south drawer and then marks the door as lower layer; every other
// door runs on into the south drawer's code ($01:AA80), whose blocks run here
// as part of this body (its name is not recorded).
template <int M, int X>
int bank_01_AA80_body(CpuState *cpu, RevozeFrame &f);
RVZ_BODY(RoomDraw_CheckIfLowerLayerDoors_Y) {
  RVZ_BLOCK(0xAA66, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0002);
  RVZ_BRANCH(!cpu->z, not_two);
  RVZ_BLOCK(0xAA6B, RVZ_N(0, 0, 0x98, 0x18, 0x69, 0x20));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0200);
  RVZ_JSR(0xB1A4, 0xAA70);  // RoomDraw_MakeDoorPartsHighPriority_Y
  RVZ_BLOCK(0xAA73, RVZ_N(0, 0, 0x80));
  goto south_door;
not_two:
  RVZ_BLOCK(0xAA75, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0008);
  RVZ_BRANCH(!cpu->z, south_door);
  RVZ_BLOCK(0xAA7A, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xAA80, 0xAA7A);  // bank_01_AA80
  RVZ_BLOCK(0xAA7D, RVZ_N(0, 0, 0x4C));
  RVZ_JMP(0xA8FA, 0xAA7D);  // Door_PrioritizeCurDoor
south_door:
  return bank_01_AA80_body<0, 0>(cpu, f);
}
RVZ_ROUTINE(RoomDraw_CheckIfLowerLayerDoors_Y, 0x01AA66, M0X0)

// $01:AA80: one-layer south door: registered on wall 1; nothing drawn for the
// final types $08 and $32; $1E and $36 are drawn as $00 and $38 as $18; the
// door starts one row below its offset (row pointers $CB, $D7, $DA).
RVZ_BODY(bank_01_AA80) {
  RVZ_BLOCK(0xAA80, RVZ_N(0, 0, RVZ_REGISTRATION_OPS));
  door_registration_arguments(cpu, 1);
  RVZ_JSR(0xB0DA, 0xAA88);
  RVZ_BLOCK(0xAA8B, RVZ_N(0, 0, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xAA8D, RVZ_N(0, 0, 0xA9, 0xC0, 0xF0));
  revoze_lda<0>(cpu, 0x0000);
  revoze_cpy<0>(cpu, 0x001E);
  RVZ_BRANCH(cpu->z, substitute);
  RVZ_BLOCK(0xAA95, RVZ_N(0, 0, 0xC0, 0xF0));
  revoze_cpy<0>(cpu, 0x0036);
  RVZ_BRANCH(cpu->z, substitute);
  RVZ_BLOCK(0xAA9A, RVZ_N(0, 0, 0xA9, 0xC0, 0xD0));
  revoze_lda<0>(cpu, 0x0018);
  revoze_cpy<0>(cpu, 0x0038);
  RVZ_BRANCH(!cpu->z, lookup);
substitute:
  RVZ_BLOCK(0xAAA2, RVZ_N(0, 0, RVZ_SUBSTITUTE_OPS));
  door_substitute_final_type(cpu);
lookup:
  RVZ_BLOCK(0xAAB1, RVZ_N(0, 0, 0xBE, 0xA4, 0xA9, 0x85));
  revoze_ldx<0>(cpu, revoze_ea_abs_read(cpu, 0xCE06, cpu->Y));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
column:
  RVZ_BLOCK(0xAABB, RVZ_N(0, 0, RVZ_THREE_ROW_COLUMN_OPS));
  door_three_row_column(cpu, 0xCB, 0xD7, 0xDA);
  RVZ_BRANCH(!cpu->z, column);
done:
  RVZ_BLOCK(0xAAD6, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xAAD6);
}
RVZ_ROUTINE(bank_01_AA80, 0x01AA80, M0X0)

// $01:AAD7 RoomDraw_Door_West: one west door object. Looks up its tile position
// ($99AE + X, also kept in dp $08) and sorts it by type: toggle doors $16/$14 go
// on their lists, type 6 is registered in the slot of its position index and
// marked through the shared west tail, type 2 has its parts raised first, type
// 8 is drawn and then marked lower layer, $40 and up take the high-range
// drawer, and every other type runs on into RoomDraw_NormalRangedDoors_West.
RVZ_BODY(RoomDraw_Door_West) {
  RVZ_BLOCK(0xAAD7, RVZ_N(0, 0, 0xBC, 0x84, 0xC9, 0xD0));
  revoze_ldy<0>(cpu, revoze_ea_abs_read(cpu, 0x99AE, cpu->X));
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_cmp<0>(cpu, 0x0016);
  RVZ_BRANCH(!cpu->z, not_layer_toggle);
  RVZ_BLOCK(0xAAE1, RVZ_N(0, 0, 0x98, 0x18, 0x69, 0x4C));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x007C);
  RVZ_JMP(0xB09F, 0xAAE6);  // RoomDraw_MarkLayerToggleDoor
not_layer_toggle:
  RVZ_BLOCK(0xAAE9, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0006);
  RVZ_BRANCH(!cpu->z, not_six);
  RVZ_BLOCK(0xAAEE, RVZ_N(0, 0, 0x4C));
  RVZ_JMP(0xB00D, 0xAAEE);  // the shared west tail before RoomDraw_MakeDoorHighPriority_West
not_six:
  RVZ_BLOCK(0xAAF1, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0014);
  RVZ_BRANCH(!cpu->z, not_dungeon_toggle);
  RVZ_BLOCK(0xAAF6, RVZ_N(0, 0, 0x98, 0x18, 0x69, 0x4C));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x007C);
  RVZ_JMP(0xB092, 0xAAFB);  // RoomDraw_MarkDungeonToggleDoor
not_dungeon_toggle:
  RVZ_BLOCK(0xAAFE, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0002);
  RVZ_BRANCH(!cpu->z, not_two);
  RVZ_BLOCK(0xAB03, RVZ_N(0, 0, 0x98, 0x29, 0x20));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_and<0>(cpu, 0xFFC0);
  RVZ_JSR(0xB1E7, 0xAB07);  // RoomDraw_MakeDoorPartsHighPriority_X
  RVZ_BLOCK(0xAB0A, RVZ_N(0, 0, 0x80));
  RVZ_JMP(0xAB1F, 0xAB0A);  // BRA RoomDraw_NormalRangedDoors_West
not_two:
  RVZ_BLOCK(0xAB0C, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0008);
  RVZ_BRANCH(!cpu->z, ranged);
  RVZ_BLOCK(0xAB11, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xAB1F, 0xAB11);  // RoomDraw_NormalRangedDoors_West
  RVZ_BLOCK(0xAB14, RVZ_N(0, 0, 0x4C));
  RVZ_JMP(0xA8FA, 0xAB14);  // Door_PrioritizeCurDoor
ranged:
  RVZ_BLOCK(0xAB17, RVZ_N(0, 0, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x0040);
  if (!cpu->c) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xAB1F, 0xAB1A);  // runs on into RoomDraw_NormalRangedDoors_West
  }
  RVZ_BLOCK(0xAB1C, RVZ_N(0, 0, 0x4C));
  RVZ_JMP(0xAE40, 0xAB1C);  // RoomDraw_HighRangeDoor_West
}
RVZ_ROUTINE(RoomDraw_Door_West, 0x01AAD7, M0X0)

// $01:AB1F: one-layer west door. On the middle wall (p x 2 = dp $02 >= $0C)
// the east counterpart (east entry p - 6, $00:99BA + X) is drawn first through
// RoomDraw_NormalRangedDoors_East in slot door_slot_index | $10, after which
// door_slot_index, Y and dp $0A (= dp $04) are restored. Then registered on
// wall 2; nothing drawn for the final types $08 and $32; $36 is drawn as $18
// and $38 as $00; three columns of four rows from the door's offset.
RVZ_BODY(RoomDraw_NormalRangedDoors_West) {
  RVZ_BLOCK(0xAB1F, RVZ_N(0, 0, 0xA5, 0xC9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cmp<0>(cpu, 0x000C);
  RVZ_BRANCH(!cpu->c, own);
  RVZ_BLOCK(0xAB26, RVZ_N(0, 0, 0x5A, 0xAD, 0x48, 0x09, 0x8D, 0xBC, 0xA5, 0x20));
  revoze_push_index<0>(cpu, cpu->Y);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_pha<0>(cpu);
  revoze_ora<0>(cpu, 0x0010);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_ldy<0>(cpu, revoze_ea_abs_read(cpu, 0x99BA, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  RVZ_JSR(0xABC8, 0xAB36);
  RVZ_BLOCK(0xAB39, RVZ_N(0, 0, 0x68, 0x8D, 0x7A, 0xA5, 0x85));
  revoze_pla<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_pull_index<0>(cpu, cpu->Y);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
own:
  RVZ_BLOCK(0xAB42, RVZ_N(0, 0, RVZ_REGISTRATION_OPS));
  door_registration_arguments(cpu, 2);
  RVZ_JSR(0xB0DA, 0xAB4A);
  RVZ_BLOCK(0xAB4D, RVZ_N(0, 0, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xAB4F, RVZ_N(0, 0, 0xA9, 0xC0, 0xF0));
  revoze_lda<0>(cpu, 0x0018);
  revoze_cpy<0>(cpu, 0x0036);
  RVZ_BRANCH(cpu->z, substitute);
  RVZ_BLOCK(0xAB57, RVZ_N(0, 0, 0xA9, 0xC0, 0xD0));
  revoze_lda<0>(cpu, 0x0000);
  revoze_cpy<0>(cpu, 0x0038);
  RVZ_BRANCH(!cpu->z, lookup);
substitute:
  RVZ_BLOCK(0xAB5F, RVZ_N(0, 0, RVZ_SUBSTITUTE_OPS));
  door_substitute_final_type(cpu);
lookup:
  RVZ_BLOCK(0xAB6E, RVZ_N(0, 0, 0xBE, 0xA4, 0xA9, 0x85));
  revoze_ldx<0>(cpu, revoze_ea_abs_read(cpu, 0xCE66, cpu->Y));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, 0x0003);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
column:
  RVZ_BLOCK(0xAB78, RVZ_N(0, 0, RVZ_FOUR_ROW_COLUMN_OPS));
  door_four_row_column(cpu);
  RVZ_BRANCH(!cpu->z, column);
done:
  RVZ_BLOCK(0xAB98, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xAB98);
}
RVZ_ROUTINE(RoomDraw_NormalRangedDoors_West, 0x01AB1F, M0X0)

int RoomDraw_OneSidedShutters_East_M0X0(CpuState *cpu);

// $01:AB99: east door entry (X = p x 2, A = door type): Y = dp $08 = the
// east position of p, then by type: $16 and $14 append the cell one row down
// and four columns right to the layer-toggle or dungeon-toggle list (no door
// registered); $06 registers the door in slot p (X as entered, carry not
// tested) and raises from two columns right to the end of the half; $40 and
// above go to the two-layer east door, the rest to the ordinary east head.
RVZ_BODY(RoomDraw_Door_East) {
  RVZ_BLOCK(0xAB99, RVZ_N(0, 0, 0xBC, 0x84, 0xC9, 0xD0));
  revoze_ldy<0>(cpu, revoze_ea_abs_read(cpu, 0x99C6, cpu->X));
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_cmp<0>(cpu, 0x0016);
  RVZ_BRANCH(!cpu->z, not_layer_toggle);
  RVZ_BLOCK(0xABA3, RVZ_N(0, 0, 0x98, 0x18, 0x69, 0x4C));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0088);
  RVZ_JMP(0xB09F, 0xABA8);
not_layer_toggle:
  RVZ_BLOCK(0xABAB, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0006);
  RVZ_BRANCH(!cpu->z, not_slot_door);
  RVZ_BLOCK(0xABB0, RVZ_N(0, 0, 0xA9, 0x20));
  revoze_lda<0>(cpu, 0x0003);
  RVZ_JSR(0xB0DA, 0xABB3);
  RVZ_BLOCK(0xABB6, RVZ_N(0, 0, 0xA5, 0x18, 0x69, 0x4C));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0004);
  RVZ_JMP(0xB05C, 0xABBC);
not_slot_door:
  RVZ_BLOCK(0xABBF, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0014);
  RVZ_BRANCH(!cpu->z, not_dungeon_toggle);
  RVZ_BLOCK(0xABC4, RVZ_N(0, 0, 0x98, 0x18, 0x69, 0x4C));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0088);
  RVZ_JMP(0xB092, 0xABC9);
not_dungeon_toggle:
  RVZ_BLOCK(0xABCC, RVZ_N(0, 0, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x0040);
  RVZ_BRANCH(!cpu->c, ordinary);
  RVZ_BLOCK(0xABD1, RVZ_N(0, 0, 0x4C));
  RVZ_JMP(0xAEF0, 0xABD1);
ordinary:
  RVZ_JMP(0xABC8, 0xABCF);
}
RVZ_ROUTINE(RoomDraw_Door_East, 0x01AB99, M0X0)

// $01:ABC8: ordinary east head (A = type, Y = offset): type $02 first raises
// five columns of four rows from four columns right of the door; type $08
// draws the door and then flags it as lying on the lower layer.
RVZ_BODY(RoomDraw_NormalRangedDoors_East) {
  RVZ_BLOCK(0xABC8, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0002);
  RVZ_BRANCH(!cpu->z, not_parts);
  RVZ_BLOCK(0xABCD, RVZ_N(0, 0, 0x98, 0x18, 0x69, 0x20));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  RVZ_JSR(0xB1E7, 0xABD2);
  RVZ_BLOCK(0xABD5, RVZ_N(0, 0, 0x80));
  return revoze_tail_variant(cpu, f, RoomDraw_OneSidedShutters_East_M0X0);
not_parts:
  RVZ_BLOCK(0xABD7, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0008);
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    return revoze_tail_variant(cpu, f, RoomDraw_OneSidedShutters_East_M0X0);
  }
  RVZ_BLOCK(0xABDC, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xABE2, 0xABDC);
  RVZ_BLOCK(0xABDF, RVZ_N(0, 0, 0x4C));
  RVZ_JMP(0xA8FA, 0xABDF);
}
RVZ_ROUTINE(RoomDraw_NormalRangedDoors_East, 0x01ABC8, M0X0)

// $01:ABE2: one-layer east door: registered on wall 3; nothing drawn for the
// final types $08 and $32; $36 is drawn as $00 and $38 as $18; three columns
// of four rows from one column right of the door's offset.
RVZ_BODY(RoomDraw_OneSidedShutters_East) {
  RVZ_BLOCK(0xABE2, RVZ_N(0, 0, RVZ_REGISTRATION_OPS));
  door_registration_arguments(cpu, 3);
  RVZ_JSR(0xB0DA, 0xABEA);
  RVZ_BLOCK(0xABED, RVZ_N(0, 0, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xABEF, RVZ_N(0, 0, 0xA9, 0xC0, 0xF0));
  revoze_lda<0>(cpu, 0x0000);
  revoze_cpy<0>(cpu, 0x0036);
  RVZ_BRANCH(cpu->z, substitute);
  RVZ_BLOCK(0xABF7, RVZ_N(0, 0, 0xA9, 0xC0, 0xD0));
  revoze_lda<0>(cpu, 0x0018);
  revoze_cpy<0>(cpu, 0x0038);
  RVZ_BRANCH(!cpu->z, lookup);
substitute:
  RVZ_BLOCK(0xABFF, RVZ_N(0, 0, RVZ_SUBSTITUTE_OPS));
  door_substitute_final_type(cpu);
lookup:
  RVZ_BLOCK(0xAC0E, RVZ_N(0, 0, 0xBE, 0xA4, 0xC8, 0xC8, 0xA9, 0x85));
  revoze_ldx<0>(cpu, revoze_ea_abs_read(cpu, 0xCEC6, cpu->Y));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_lda<0>(cpu, 0x0003);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
column:
  RVZ_BLOCK(0xAC1A, RVZ_N(0, 0, RVZ_FOUR_ROW_COLUMN_OPS));
  door_four_row_column(cpu);
  RVZ_BRANCH(!cpu->z, column);
done:
  RVZ_BLOCK(0xAC3A, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xAC3A);
}
RVZ_ROUTINE(RoomDraw_OneSidedShutters_East, 0x01ABE2, M0X0)

// $01:AC3B: north curtain door: registered on wall 0, then a 4x4 block through
// RoomDraw_4x4 at the door: the final type's graphics, or for the final types
// $08 and $32 the fixed block at tile data $078A.
RVZ_BODY(RoomDraw_NorthCurtainDoor) {
  RVZ_BLOCK(0xAC3B, RVZ_N(0, 0, RVZ_REGISTRATION_OPS));
  door_registration_arguments(cpu, 0);
  RVZ_JSR(0xB0DA, 0xAC43);
  RVZ_BLOCK(0xAC46, RVZ_N(0, 0, 0x90));
  RVZ_BRANCH(!cpu->c, fixed_block);
  RVZ_BLOCK(0xAC48, RVZ_N(0, 0, 0xBE, 0xA4, 0x20));
  revoze_ldx<0>(cpu, revoze_ea_abs_read(cpu, 0xCD9E, cpu->Y));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_JSR(0x97ED, 0xAC4D);
  RVZ_BLOCK(0xAC50, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xAC50);
fixed_block:
  RVZ_BLOCK(0xAC51, RVZ_N(0, 0, 0xA4, 0xA2, 0x4C));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_ldx<0>(cpu, 0x078A);
  RVZ_JMP(0x97ED, 0xAC56);
}
RVZ_ROUTINE(RoomDraw_NorthCurtainDoor, 0x01AC3B, M0X0)

// Entries that the exploding wall door runs on into.
int RoomDraw_ExplodingWallSegment_M0X0(CpuState *cpu);
int RoomDraw_ExplodingWallColumn_M0X0(CpuState *cpu);
int RoomDraw_ExplodingWallColumn_M0X1(CpuState *cpu);

// $01:AC70 RoomDraw_Door_ExplodingWall: registers the wall in the door table
// slot ($0460): position = the wall's top-left tile ($99DE + X, kept in $08)
// ten columns right, type $30. While the slot's bit of $068C is clear the wall
// is intact: direction 0, next slot, nothing drawn. Once it is set the wall was
// blown open: the room's exploding-wall tag ($AE when it holds $20, $25 or
// $28, else $AF) is cleared, the layout flags $A7 bit 1, $0452 bit 8 and $FC
// bit 9 are set and the opening is drawn as two bands of 22 x 6 tiles, the
// upper one from the tile data at ($CE5A), the lower one six rows down from
// ($CDF2); the lower band runs on into the band routine.
RVZ_BODY(RoomDraw_Door_ExplodingWall) {
  RVZ_BLOCK(0xAC70, RVZ_N(0, X, 0xBC, 0x84, 0xAE, 0xA5, 0x18, 0x69, 0x9D, 0x8A, 0x4A, 0xEB, 0x09,
                          0x9D, 0x8A, 0x29, 0xA8, 0xAD, 0x39, 0xD0));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x99DE, cpu->X));
  revoze_sty<X>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0014);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x19A0, cpu->X));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_lsr_a<0>(cpu);
  revoze_xba(cpu);
  revoze_ora<0>(cpu, 0x0030);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1980, cpu->X));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_and<0>(cpu, 0x000F);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  revoze_and<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->Y));
  RVZ_BRANCH(!cpu->z, open);
  RVZ_BLOCK(0xAC97, RVZ_N(0, X, 0xAE, 0x9E, 0xE8, 0xE8, 0x8E, 0x60));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x19C0, cpu->X));
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_stx<X>(cpu, revoze_ea_abs(cpu, 0x0460));
  RVZ_RTS(0xACA2);
open:
  RVZ_BLOCK(0xACA3, RVZ_N(1, 1, 0xE2, 0xA2, 0xA5, 0xC9, 0xF0));
  revoze_sep(cpu, 0x30);
  revoze_ldx<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xAE));
  revoze_cmp<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, tag_found);
  RVZ_BLOCK(0xACAD, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x25);
  RVZ_BRANCH(cpu->z, tag_found);
  RVZ_BLOCK(0xACB1, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x28);
  RVZ_BRANCH(cpu->z, tag_found);
  RVZ_BLOCK(0xACB5, RVZ_N(1, 1, 0xE8));
  revoze_inx<1>(cpu);
tag_found:
  RVZ_BLOCK(0xACB6, RVZ_N(1, 1, 0x74, 0xC2) +
                        RVZ_N(0, 0, 0xD4, 0xA9, 0x04, 0xA9, 0x0C, 0xAE, 0x20));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xAE, cpu->X));
  revoze_rep(cpu, 0x30);
  revoze_pei(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, 0x0002);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0xA7));
  revoze_lda<0>(cpu, 0x0100);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x0452));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0xCE5A));
  RVZ_JSR(0xACE4, 0xACCA);
  RVZ_BLOCK(0xACCD,
            RVZ_N(0, 0, 0x68, 0x18, 0x69, 0x85, 0xAD, 0x1A, 0x1A, 0x8D, 0xA9, 0x04, 0xAE));
  revoze_pla<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0300);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_inc_a<0>(cpu);
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, 0x0200);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0xFC));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0xCDF2));
  return revoze_tail_variant(cpu, f, RoomDraw_ExplodingWallSegment_M0X0);
}
RVZ_ROUTINE(RoomDraw_Door_ExplodingWall, 0x01AC70, M0X0, M0X1)

// $01:ACE4 RoomDraw_ExplodingWallSegment: one band of 22 x 6 tiles at ($08):
// the left edge column pair (tile words 0-11 at $9B52 + X), 18 columns of the
// fill tile (word 12) stored straight into the first layer buffer, and the
// right edge (words 13-24), which runs on into the edge routine. $B2 counts
// the fill columns; ($08) ends four tiles right.
RVZ_BODY(RoomDraw_ExplodingWallSegment) {
  RVZ_BLOCK(0xACE4, RVZ_N(0, X, 0xA9, 0x85, 0xA4, 0x20));
  revoze_lda<0>(cpu, 0x0012);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_JSR(0xAD25, 0xACEB);
  RVZ_BLOCK(0xACEE, RVZ_N(0, X, 0xA5, 0x18, 0x69, 0x85, 0x8A, 0x18, 0x69, 0xAA, 0xDA, 0x9B, 0xA6,
                          0xB9));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x000C);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);  // TAX
  revoze_push_index<X>(cpu, cpu->X);
  revoze_set_index<X>(cpu, cpu->Y, cpu->X);  // TXY
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->Y));
fill:
  RVZ_BLOCK(0xAD03,
            RVZ_N(0, X, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0xE8, 0xE8, 0xC6, 0xD0));
  for (uint32_t row = 0; row < 6; row++)
    revoze_sta<0>(cpu, revoze_ea_long(0x7E2000 + 0x80 * row, cpu->X));
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  RVZ_BRANCH(!cpu->z, fill);
  RVZ_BLOCK(0xAD21, RVZ_N(0, X, 0x9B, 0xFA, 0xE8, 0xE8));
  revoze_set_index<X>(cpu, cpu->Y, cpu->X);  // TXY
  revoze_pull_index<X>(cpu, cpu->X);
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  return revoze_tail_variant(cpu, f,
                             X ? RoomDraw_ExplodingWallColumn_M0X1 : RoomDraw_ExplodingWallColumn_M0X0);
}
RVZ_ROUTINE(RoomDraw_ExplodingWallSegment, 0x01ACE4, M0X0, M0X1)

// $01:AD25 RoomDraw_ExplodingWallColumn: an edge of two columns by six rows
// through the layer pointers of cells (0,0) and (1,0): row r takes word r
// ($9B52 + X) on the left and word 6 + r ($9B5E + X) on the right. X ends 12
// bytes on, Y six rows down; $0A counts the rows.
RVZ_BODY(RoomDraw_ExplodingWallColumn) {
  RVZ_BLOCK(0xAD25, RVZ_N(0, X, 0xA9, 0x85));
  revoze_lda<0>(cpu, 0x0006);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
row:
  RVZ_BLOCK(0xAD2A, RVZ_N(0, X, 0xBD, 0x97, 0xBD, 0x97, 0xE8, 0xE8, 0x98, 0x18, 0x69, 0xA8, 0xC6,
                          0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xBF, cpu->Y));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B5E, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xC2, cpu->Y));
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_set_a<0>(cpu, cpu->Y);  // TYA
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_BRANCH(!cpu->z, row);
  RVZ_BLOCK(0xAD40, RVZ_N(0, X, 0x60));
  RVZ_RTS(0xAD40);
}
RVZ_ROUTINE(RoomDraw_ExplodingWallColumn, 0x01AD25, M0X0, M0X1)

// $01:AD41 RoomDraw_HighRangeDoor_North: north doors of type $40 and up.
// Position indexes 6-11 (except type $46) first get their high-range south door;
// the door is registered (direction 0), final type $48 becomes $44 and $4A
// becomes $40, its top row goes into the first buffer and its other two rows
// into the second, the tiles above it are raised (not for $46) and its
// recorded position is marked lower layer.
RVZ_BODY(RoomDraw_HighRangeDoor_North) {
  RVZ_BLOCK(0xAD41, RVZ_N(0, 0, 0xA6, 0xE0, 0x90));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cpx<0>(cpu, 0x000C);
  RVZ_BRANCH(!cpu->c, own_door);
  RVZ_BLOCK(0xAD48, RVZ_N(0, 0, 0xA5, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_cmp<0>(cpu, 0x0046);
  RVZ_BRANCH(cpu->z, own_door);
  RVZ_BLOCK(0xAD4F, RVZ_N(0, 0, 0x5A, 0xAD, 0x48, 0x09, 0x8D, 0xBC, 0x20));
  revoze_push_index<0>(cpu, cpu->Y);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_pha<0>(cpu);
  revoze_ora<0>(cpu, 0x0010);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_ldy<0>(cpu, revoze_ea_abs_read(cpu, 0x998A, cpu->X));
  RVZ_JSR(0xADD4, 0xAD5D);  // RoomDraw_OneSidedLowerShutters_South
  RVZ_BLOCK(0xAD60, RVZ_N(0, 0, 0x68, 0x8D, 0x7A));
  revoze_pla<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_pull_index<0>(cpu, cpu->Y);
own_door:
  RVZ_BLOCK(0xAD65, RVZ_N(0, 0, RVZ_REGISTRATION_OPS));
  door_registration_arguments(cpu, 0);
  RVZ_JSR(0xB0DA, 0xAD6D);  // RoomDraw_FlagDoorsAndGetFinalType
  RVZ_BLOCK(0xAD70, RVZ_N(0, 0, 0xA9, 0xC0, 0xF0));
  revoze_lda<0>(cpu, 0x0044);
  revoze_cpy<0>(cpu, 0x0048);
  RVZ_BRANCH(cpu->z, substitute);
  RVZ_BLOCK(0xAD78, RVZ_N(0, 0, 0xA9, 0xC0, 0xD0));
  revoze_lda<0>(cpu, 0x0040);
  revoze_cpy<0>(cpu, 0x004A);
  RVZ_BRANCH(!cpu->z, draw);
substitute:
  RVZ_BLOCK(0xAD80, RVZ_N(0, 0, RVZ_SUBSTITUTE_OPS));
  door_substitute_final_type(cpu);
draw:
  RVZ_BLOCK(0xAD8F, RVZ_N(0, 0, 0xB9, 0xA8, 0xA6, 0xA9, 0x85));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xCD9E, cpu->Y));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
column:
  RVZ_BLOCK(0xAD9A, RVZ_N(0, 0, RVZ_THREE_ROW_TILEMAP_COLUMN_OPS));
  door_three_row_column_to_tilemaps(cpu, 0x7E2000, 0x7E4080, 0x7E4100);
  RVZ_BRANCH(!cpu->z, column);
  RVZ_BLOCK(0xADBB, RVZ_N(0, 0, 0xA5, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_cmp<0>(cpu, 0x0046);
  RVZ_BRANCH(cpu->z, mark);
  RVZ_BLOCK(0xADC2, RVZ_N(0, 0, 0xA5, 0x20));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_JSR(0xAF8B, 0xADC4);  // RoomDraw_MakeDoorHighPriority_North
mark:
  RVZ_BLOCK(0xADC7, RVZ_N(0, 0, RVZ_LOWER_LAYER_OPS, 0x60));
  door_flag_lower_layer<0>(cpu);
  RVZ_RTS(0xADD3);
}
RVZ_ROUTINE(RoomDraw_HighRangeDoor_North, 0x01AD41, M0X0)

// $01:ADD4: two-layer south door: registered on wall 1 (carry not tested);
// $48 is drawn as $40 and $4A as $44; rows 1 and 2 below the offset go to
// room_tilemap_buffer_b and row 3 to room_tilemap_buffer, four columns; from
// four rows below to the end of the half raised in front; the door gets the
// lower-layer flag.
RVZ_BODY(RoomDraw_OneSidedLowerShutters_South) {
  RVZ_BLOCK(0xADD4, RVZ_N(0, 0, RVZ_REGISTRATION_OPS));
  door_registration_arguments(cpu, 1);
  RVZ_JSR(0xB0DA, 0xADDC);
  RVZ_BLOCK(0xADDF, RVZ_N(0, 0, 0xA9, 0xC0, 0xF0));
  revoze_lda<0>(cpu, 0x0040);
  revoze_cpy<0>(cpu, 0x0048);
  RVZ_BRANCH(cpu->z, substitute);
  RVZ_BLOCK(0xADE7, RVZ_N(0, 0, 0xA9, 0xC0, 0xD0));
  revoze_lda<0>(cpu, 0x0044);
  revoze_cpy<0>(cpu, 0x004A);
  RVZ_BRANCH(!cpu->z, lookup);
substitute:
  RVZ_BLOCK(0xADEF, RVZ_N(0, 0, RVZ_SUBSTITUTE_OPS));
  door_substitute_final_type(cpu);
lookup:
  RVZ_BLOCK(0xADFE, RVZ_N(0, 0, 0xB9, 0xA8, 0xA6, 0xA9, 0x85));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xCE06, cpu->Y));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
column:
  RVZ_BLOCK(0xAE09, RVZ_N(0, 0, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0x98, 0x18, 0x69, 0xA8, 0xE8,
                          0xE8, 0xC6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_long(0x7E4080, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B54, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_long(0x7E4100, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B56, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_long(0x7E2180, cpu->X));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0006);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, column);
  RVZ_BLOCK(0xAE2A, RVZ_N(0, 0, 0xA5, 0x18, 0x69, 0x20));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0200);
  RVZ_JSR(0xAFD4, 0xAE30);
  RVZ_BLOCK(0xAE33, RVZ_N(0, 0, RVZ_LOWER_LAYER_OPS, 0x60));
  door_flag_lower_layer<0>(cpu);
  RVZ_RTS(0xAE3F);
}
RVZ_ROUTINE(RoomDraw_OneSidedLowerShutters_South, 0x01ADD4, M0X0)

// $01:AE40: two-layer west door. On the middle wall (X = dp $02 >= $0C) the
// east counterpart (east entry p - 6) is drawn first through
// RoomDraw_OneSidedLowerShutters_East in slot door_slot_index | $10, after
// which door_slot_index and Y are restored. Then registered on wall 2 (carry
// not tested); $48 is drawn as $44 and $4A as $40; column 0 goes to
// room_tilemap_buffer, columns 1 and 2 to room_tilemap_buffer_b; the half up
// to the door's column is raised in front and the door gets the lower-layer
// flag.
RVZ_BODY(RoomDraw_HighRangeDoor_West) {
  RVZ_BLOCK(0xAE40, RVZ_N(0, 0, 0xA6, 0xE0, 0x90));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cpx<0>(cpu, 0x000C);
  RVZ_BRANCH(!cpu->c, own);
  RVZ_BLOCK(0xAE47, RVZ_N(0, 0, 0x5A, 0xAD, 0x48, 0x09, 0x8D, 0xBC, 0x20));
  revoze_push_index<0>(cpu, cpu->Y);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_pha<0>(cpu);
  revoze_ora<0>(cpu, 0x0010);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_ldy<0>(cpu, revoze_ea_abs_read(cpu, 0x99BA, cpu->X));
  RVZ_JSR(0xAEF0, 0xAE55);
  RVZ_BLOCK(0xAE58, RVZ_N(0, 0, 0x68, 0x8D, 0x7A));
  revoze_pla<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_pull_index<0>(cpu, cpu->Y);
own:
  RVZ_BLOCK(0xAE5D, RVZ_N(0, 0, RVZ_REGISTRATION_OPS));
  door_registration_arguments(cpu, 2);
  RVZ_JSR(0xB0DA, 0xAE65);
  RVZ_BLOCK(0xAE68, RVZ_N(0, 0, 0xA9, 0xC0, 0xF0));
  revoze_lda<0>(cpu, 0x0044);
  revoze_cpy<0>(cpu, 0x0048);
  RVZ_BRANCH(cpu->z, substitute);
  RVZ_BLOCK(0xAE70, RVZ_N(0, 0, 0xA9, 0xC0, 0xD0));
  revoze_lda<0>(cpu, 0x0040);
  revoze_cpy<0>(cpu, 0x004A);
  RVZ_BRANCH(!cpu->z, lookup);
substitute:
  RVZ_BLOCK(0xAE78, RVZ_N(0, 0, RVZ_SUBSTITUTE_OPS));
  door_substitute_final_type(cpu);
lookup:
  RVZ_BLOCK(0xAE87, RVZ_N(0, 0, 0xB9, 0xA8, 0xA6, RVZ_TILEMAP_COLUMN_OPS, 0xA9, 0x85));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xCE66, cpu->Y));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x08));
  door_column_to_tilemap(cpu, 0x7E2000);
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
lower_layer:
  RVZ_BLOCK(0xAEB6, RVZ_N(0, 0, RVZ_TILEMAP_COLUMN_OPS, 0xC6, 0xD0));
  door_column_to_tilemap(cpu, 0x7E4000);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, lower_layer);
  RVZ_BLOCK(0xAEDE, RVZ_N(0, 0, 0xA5, 0x20));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_JSR(0xB017, 0xAEE0);
  RVZ_BLOCK(0xAEE3, RVZ_N(0, 0, RVZ_LOWER_LAYER_OPS, 0x60));
  door_flag_lower_layer<0>(cpu);
  RVZ_RTS(0xAEEF);
}
RVZ_ROUTINE(RoomDraw_HighRangeDoor_West, 0x01AE40, M0X0)

// $01:AEF0: two-layer east door: registered on wall 3 (carry not tested); $48
// is drawn as $40 and $4A as $44; columns 1 and 2 go to
// room_tilemap_buffer_b and column 3 to room_tilemap_buffer; from column 4 to
// the end of the half is raised in front and the door gets the lower-layer
// flag.
RVZ_BODY(RoomDraw_OneSidedLowerShutters_East) {
  RVZ_BLOCK(0xAEF0, RVZ_N(0, 0, RVZ_REGISTRATION_OPS));
  door_registration_arguments(cpu, 3);
  RVZ_JSR(0xB0DA, 0xAEF8);
  RVZ_BLOCK(0xAEFB, RVZ_N(0, 0, 0xA9, 0xC0, 0xF0));
  revoze_lda<0>(cpu, 0x0040);
  revoze_cpy<0>(cpu, 0x0048);
  RVZ_BRANCH(cpu->z, substitute);
  RVZ_BLOCK(0xAF03, RVZ_N(0, 0, 0xA9, 0xC0, 0xD0));
  revoze_lda<0>(cpu, 0x0044);
  revoze_cpy<0>(cpu, 0x004A);
  RVZ_BRANCH(!cpu->z, lookup);
substitute:
  RVZ_BLOCK(0xAF0B, RVZ_N(0, 0, RVZ_SUBSTITUTE_OPS));
  door_substitute_final_type(cpu);
lookup:
  RVZ_BLOCK(0xAF1A, RVZ_N(0, 0, 0xB9, 0xA8, 0xA6, 0xA9, 0x85));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xCEC6, cpu->Y));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
lower_layer:
  RVZ_BLOCK(0xAF25, RVZ_N(0, 0, RVZ_TILEMAP_COLUMN_OPS, 0xC6, 0xD0));
  door_column_to_tilemap(cpu, 0x7E4002);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, lower_layer);
  RVZ_BLOCK(0xAF4D,
            RVZ_N(0, 0, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0xA5, 0x18, 0x69, 0x20));
  for (uint32_t r = 0; r < 4; r++) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * r), cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_long(0x7E2002 + r * 0x80, cpu->X));
  }
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  RVZ_JSR(0xB05C, 0xAF6F);
  RVZ_BLOCK(0xAF72, RVZ_N(0, 0, RVZ_LOWER_LAYER_OPS, 0x60));
  door_flag_lower_layer<0>(cpu);
  RVZ_RTS(0xAF7E);
}
RVZ_ROUTINE(RoomDraw_OneSidedLowerShutters_East, 0x01AEF0, M0X0)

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
  RVZ_BLOCK(0xAF91, RVZ_N(0, X, RVZ_ORA_LONG_X_RUN4_OPS, 0x8A, 0x18, 0x69, 0xAA, 0xE4, 0xD0));
  revoze_ora_long_x_run<0>(cpu, 0x7E2000, cpu->X, 4, 2, 0x2000);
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

// $01:AFD4: X = A, then marks four tiles wide from A's row to the last row of
// its 32-row half. Leaves X past the half and A = 0. With 8-bit index
// registers the console's walk keeps only the low byte of each sum, so the
// band test never sees the end and it marks rows 0 and 1 forever; here the
// walk runs on the whole 16-bit offset of A (the same strip as with 16-bit
// index registers) and X keeps the low byte of the end offset.
RVZ_SHARED_BODY(RoomDraw_MakeDoorHighPriority_South) {
  const bool byte_index = cpu->x;
  RVZ_BLOCK(0xAFD4, RVZ_N(0, 0, 0xAA));
  uint16_t offset = cpu->A;
  revoze_set_index<0>(cpu, cpu->X, offset);
  if (byte_index) cpu->X &= 0x00FF;
row:
  RVZ_BLOCK(0xAFD5, RVZ_N(0, 0, RVZ_ORA_LONG_X_RUN4_OPS, 0x8A, 0x18, 0x69, 0xAA, 0x29, 0xD0));
  revoze_ora_long_x_run<0>(cpu, 0x7E2000, offset, 4, 2, 0x2000);
  revoze_set_a<0>(cpu, offset);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  offset = cpu->A;
  revoze_set_index<0>(cpu, cpu->X, offset);
  if (byte_index) cpu->X &= 0x00FF;
  revoze_and<0>(cpu, 0x0F80);
  RVZ_BRANCH(!cpu->z, row);
  RVZ_BLOCK(0xB00C, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xB00C);
}
RVZ_SHARED_ROUTINE(RoomDraw_MakeDoorHighPriority_South, 0x01AFD4, M0X0, M0X1)
