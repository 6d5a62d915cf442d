// Translated game routines with entries in $01:B000-$01:B7FF: the door
// priority strips, the toggle-door lists, room-object size decoders, door
// registration and the final door type, repeated object shapes, the single
// objects recorded in the tile-object lists, the bombable floor, the room
// header load and the neighbour rooms' door check.
#include "runtime/revoze_toolkit.h"

int RoomDraw_Rightwards2x2_M0X0(CpuState *cpu);
int RoomDraw_Rightwards2x2_M0X1(CpuState *cpu);

// The priority bit of a door's strip is set in the tile words at $7E:2000:
// one column is four rows $80 bytes apart, one row four words 2 bytes apart
// (LDA long,X; ORA #$2000; STA long,X each).
constexpr uint32_t kDoorPriorityColumnCycles =
    RVZ_N(0, 0, RVZ_ORA_LONG_X_RUN4_OPS);

// $01:B017 RoomDraw_MakeDoorHighPriority_West: four rows from A's row, the
// columns from the start of A's 32-column half-row up to the one left of A.
RVZ_BODY(RoomDraw_MakeDoorHighPriority_West) {
  RVZ_BLOCK(0xB017, RVZ_N(0, X, 0x85, 0x29, 0xAA));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_and<0>(cpu, 0xFFC0);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
column:
  RVZ_BLOCK(0xB01D, kDoorPriorityColumnCycles + RVZ_N(0, X, 0xE8, 0xE8, 0xE4, 0xD0));
  revoze_ora_long_x_run<0>(cpu, 0x7E2000, cpu->X, 4, 0x80, 0x2000);
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_cpx<X>(cpu, revoze_ea_dp(cpu, 0x02));
  RVZ_BRANCH(!cpu->z, column);
  RVZ_BLOCK(0xB04F, RVZ_N(0, X, 0x60));
  RVZ_RTS(0xB04F);
}
RVZ_ROUTINE(RoomDraw_MakeDoorHighPriority_West, 0x01B017, M0X0, M0X1)

// $01:B05C RoomDraw_MakeDoorHighPriority_East: four rows from A's row, the
// columns from A's to the end of its 32-column half-row (all 32 when A starts
// a half-row, as the test follows the first column).
RVZ_BODY(RoomDraw_MakeDoorHighPriority_East) {
  RVZ_BLOCK(0xB05C, RVZ_N(0, X, 0xAA));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
column:
  RVZ_BLOCK(0xB05D, kDoorPriorityColumnCycles + RVZ_N(0, X, 0xE8, 0xE8, 0x8A, 0x29, 0xD0));
  revoze_ora_long_x_run<0>(cpu, 0x7E2000, cpu->X, 4, 0x80, 0x2000);
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_set_a<0>(cpu, cpu->X);
  revoze_and<0>(cpu, 0x003F);
  RVZ_BRANCH(!cpu->z, column);
  RVZ_BLOCK(0xB091, RVZ_N(0, X, 0x60));
  RVZ_RTS(0xB091);
}
RVZ_ROUTINE(RoomDraw_MakeDoorHighPriority_East, 0x01B05C, M0X0, M0X1)

// The two toggle-door lists: A / 2 (a tile number) appended at list + offset,
// the offset word advanced by 2. One block each, no bound on the offset.
template <int M, int X>
int toggle_door_append(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t offset,
                       uint16_t list) {
  RVZ_BLOCK(entry, RVZ_N(M, X, 0xAE, 0x4A, 0x9D, 0xE8, 0xE8, 0x8E, 0x60));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, offset));
  revoze_lsr_a<M>(cpu);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, list, cpu->X));
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_stx<X>(cpu, revoze_ea_abs(cpu, offset));
  RVZ_RTS(entry + 12);
}

// $01:B092 RoomDraw_MarkDungeonToggleDoor: dungeon_toggle_list ($06D0) at
// dungeon_toggle_offset ($0450).
RVZ_BODY(RoomDraw_MarkDungeonToggleDoor) {
  return toggle_door_append<M, X>(cpu, f, 0xB092, 0x0450, 0x06D0);
}
RVZ_ROUTINE(RoomDraw_MarkDungeonToggleDoor, 0x01B092, M0X0, M0X1, M1X0, M1X1)

// $01:B09F RoomDraw_MarkLayerToggleDoor: layer_toggle_list ($06C0) at
// layer_toggle_offset ($044E).
RVZ_BODY(RoomDraw_MarkLayerToggleDoor) {
  return toggle_door_append<M, X>(cpu, f, 0xB09F, 0x044E, 0x06C0);
}
RVZ_ROUTINE(RoomDraw_MarkLayerToggleDoor, 0x01B09F, M0X0, M0X1, M1X0, M1X1)

// ---------------------------------------------------------------------------
// Object size decoders. The object walker leaves two 2-bit size fields in $B2
// (high) and $B4 (low); s = $B2 << 2 | $B4.

int Object_SizeAtoAplus15_M0X0(CpuState *cpu);
int Object_SizeAtoAplus15_M0X1(CpuState *cpu);

// $01:B0AC RoomDraw_GetObjectSize_1to16: base 1, then runs on into
// Object_SizeAtoAplus15 at the same widths.
RVZ_BODY(RoomDraw_GetObjectSize_1to16) {
  RVZ_BLOCK(0xB0AC, RVZ_N(0, X, 0xA9));
  revoze_lda<0>(cpu, 0x0001);
  return revoze_tail_variant(cpu, f, X ? Object_SizeAtoAplus15_M0X1 : Object_SizeAtoAplus15_M0X0);
}
RVZ_ROUTINE(RoomDraw_GetObjectSize_1to16, 0x01B0AC, M0X0, M0X1)

// $01:B0AF Object_SizeAtoAplus15: $B2 = A = s + A (ADC with the carry of the
// second shift), $0E = the base, $B4 = 0. Uses no index register.
RVZ_BODY(Object_SizeAtoAplus15) {
  RVZ_BLOCK(0xB0AF, RVZ_N(M, X, 0x85, 0xA5, 0x0A, 0x0A, 0x05, 0x65, 0x85, 0x64, 0x60));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_asl_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_ora<M>(cpu, revoze_ea_dp(cpu, 0xB4));
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0xB4));
  RVZ_RTS(0xB0BD);
}
RVZ_ROUTINE(Object_SizeAtoAplus15, 0x01B0AF, M0X0, M0X1, M1X0, M1X1)

// $01:B0BE / $01:B0CC: $B2 = A = s, or `zero_size` when s is 0 ($B4 and $0E
// stay as they were). `entry` is the routine's address; its blocks follow at
// fixed distances.
template <int X>
static int object_size_or(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t zero_size) {
  RVZ_BLOCK(entry, RVZ_N(0, X, 0xA5, 0x0A, 0x0A, 0x05, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0xB4));
  RVZ_BRANCH(!cpu->z, store);
  RVZ_BLOCK(uint16_t(entry + 8), RVZ_N(0, X, 0xA9));
  revoze_lda<0>(cpu, zero_size);
store:
  RVZ_BLOCK(uint16_t(entry + 11), RVZ_N(0, X, 0x85, 0x60));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  RVZ_RTS(uint16_t(entry + 13));
}

// $01:B0BE RoomDraw_GetObjectSize_1to15or26.
RVZ_BODY(RoomDraw_GetObjectSize_1to15or26) {
  return object_size_or<X>(cpu, f, 0xB0BE, 0x001A);
}
RVZ_ROUTINE(RoomDraw_GetObjectSize_1to15or26, 0x01B0BE, M0X0, M0X1)

// $01:B0CC RoomDraw_GetObjectSize_1to15or32.
RVZ_BODY(RoomDraw_GetObjectSize_1to15or32) {
  return object_size_or<X>(cpu, f, 0xB0CC, 0x0020);
}
RVZ_ROUTINE(RoomDraw_GetObjectSize_1to15or32, 0x01B0CC, M0X0, M0X1)

// $01:B0DA RoomDraw_FlagDoorsAndGetFinalType: records the door (direction A,
// position Y, type $04) in slot X, takes the open type when the slot's bit is
// set in door_open_bits, and returns the final type in Y with carry clear for
// the types that are not drawn ($32, $08, and a $1A door on the player's axis).
RVZ_BODY(RoomDraw_FlagDoorsAndGetFinalType) {
  RVZ_BLOCK(0xB0DA, RVZ_N(0, 0, 0x9D, 0x98, 0x9D, 0x8A, 0x4A, 0xEB, 0x05, 0x9D, 0x8A, 0x29, 0xA8,
                          0xC0, 0xB0));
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
  revoze_cpy<0>(cpu, 0x0008);
  RVZ_BRANCH(cpu->c, final_type);
  RVZ_BLOCK(0xB0F3, RVZ_N(0, 0, 0xAD, 0x39, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  revoze_and<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->Y));
  RVZ_BRANCH(cpu->z, final_type);
  RVZ_BLOCK(0xB0FB, RVZ_N(0, 0, 0xBD, 0x29, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x1980, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0018);
  RVZ_BRANCH(cpu->z, shutter_test);
  RVZ_BLOCK(0xB106, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0044);
  RVZ_BRANCH(!cpu->z, open_type);
shutter_test:
  RVZ_BLOCK(0xB10B, RVZ_N(0, 0, 0xAD, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0468));
  RVZ_BRANCH(!cpu->z, final_type);
open_type:
  RVZ_BLOCK(0xB110, RVZ_N(0, 0, 0xDA, 0xA6, 0xBD, 0x85, 0xFA, 0xBD, 0x29, 0xC9, 0xF0));
  revoze_push_index<0>(cpu, cpu->X);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9A02, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_pull_index<0>(cpu, cpu->X);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x1980, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0018);
  RVZ_BRANCH(cpu->z, final_type);
  RVZ_BLOCK(0xB124, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0044);
  RVZ_BRANCH(cpu->z, final_type);
  RVZ_BLOCK(0xB129, RVZ_N(0, 0, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x001A);
  RVZ_BRANCH(!cpu->c, final_type);
  RVZ_BLOCK(0xB12E, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0040);
  RVZ_BRANCH(cpu->z, final_type);
  RVZ_BLOCK(0xB133, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0046);
  RVZ_BRANCH(cpu->z, final_type);
  RVZ_BLOCK(0xB138, RVZ_N(0, 0, 0xAD, 0x1D, 0x8D));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0400));
  revoze_ora<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0400));
final_type:
  RVZ_BLOCK(0xB141, RVZ_N(0, 0, 0xA4, 0xE8, 0xE8, 0x8E, 0xC0, 0xF0));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_cpy<0>(cpu, 0x0032);
  RVZ_BRANCH(cpu->z, not_drawn);
  RVZ_BLOCK(0xB14D, RVZ_N(0, 0, 0xC0, 0xF0));
  revoze_cpy<0>(cpu, 0x0008);
  RVZ_BRANCH(cpu->z, not_drawn);
  RVZ_BLOCK(0xB152, RVZ_N(0, 0, 0xA5, 0xC9, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_cmp<0>(cpu, 0x001A);
  RVZ_BRANCH(!cpu->z, drawn);
  RVZ_BLOCK(0xB159, RVZ_N(0, 0, 0xA5, 0x29, 0x85, 0xCA, 0xCA, 0x8A, 0xEB, 0x8D, 0xA5, 0x29, 0x0A,
                          0x0D, 0x8D, 0x29, 0xC5, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_dex<0>(cpu);
  revoze_dex<0>(cpu);
  revoze_set_a<0>(cpu, cpu->X);
  revoze_xba(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0436));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<0>(cpu, 0x0003);
  revoze_asl_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_abs(cpu, 0x0436));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0436));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_BRANCH(cpu->z, not_drawn);
  RVZ_BLOCK(0xB17A, RVZ_N(0, 0, 0x49, 0xC5, 0xF0));
  revoze_eor<0>(cpu, 0x0002);
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_BRANCH(cpu->z, not_drawn);
  RVZ_BLOCK(0xB181, RVZ_N(0, 0, 0xAD, 0x1D, 0x8D, 0xA0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  revoze_ora<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  revoze_ldy<0>(cpu, 0x0000);
drawn:
  RVZ_BLOCK(0xB18D, RVZ_N(0, 0, 0x38, 0x60));
  revoze_set_c(cpu, true);
  RVZ_RTS(0xB18E);
not_drawn:
  RVZ_BLOCK(0xB18F, RVZ_N(0, 0, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xB190);
}
RVZ_ROUTINE(RoomDraw_FlagDoorsAndGetFinalType, 0x01B0DA, M0X0)

// $01:B1A4 RoomDraw_MakeDoorPartsHighPriority_Y: a strip four tiles wide and
// seven rows deep from A (the north and south door drawers).
RVZ_BODY(RoomDraw_MakeDoorPartsHighPriority_Y) {
  RVZ_BLOCK(0xB1A4, RVZ_N(0, X, 0xAA, 0xA9, 0x85));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, 0x0007);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
row:
  RVZ_BLOCK(0xB1AA, kDoorPriorityColumnCycles + RVZ_N(0, X, 0x8A, 0x18, 0x69, 0xAA, 0xC6, 0xD0));
  revoze_ora_long_x_run<0>(cpu, 0x7E2000, cpu->X, 4, 2, 0x2000);
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, row);
  RVZ_BLOCK(0xB1E0, RVZ_N(0, X, 0x60));
  RVZ_RTS(0xB1E0);
}
RVZ_ROUTINE(RoomDraw_MakeDoorPartsHighPriority_Y, 0x01B1A4, M0X0, M0X1)

// $01:B1E7 RoomDraw_MakeDoorPartsHighPriority_X: a strip five tiles wide and
// four rows deep from A (the west and east door drawers).
RVZ_BODY(RoomDraw_MakeDoorPartsHighPriority_X) {
  RVZ_BLOCK(0xB1E7, RVZ_N(0, X, 0xAA, 0xA9, 0x85));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, 0x0005);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
column:
  RVZ_BLOCK(0xB1ED, kDoorPriorityColumnCycles + RVZ_N(0, X, 0xE8, 0xE8, 0xC6, 0xD0));
  revoze_ora_long_x_run<0>(cpu, 0x7E2000, cpu->X, 4, 0x80, 0x2000);
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, column);
  RVZ_BLOCK(0xB21F, RVZ_N(0, X, 0x60));
  RVZ_RTS(0xB21F);
}
RVZ_ROUTINE(RoomDraw_MakeDoorPartsHighPriority_X, 0x01B1E7, M0X0, M0X1)

// ---------------------------------------------------------------------------
// The tile-object lists. Objects that can later be lifted, hammered, pushed or
// bombed are drawn as 2 x 2 blocks (by running on into RoomDraw_Rightwards2x2)
// and recorded in seven word lists of 16 entries: kind $0500, stream offset
// $0520, position $0540 (+ $2000 on the second buffer, whose pointer at $BF
// reads $4000) and the four replacement words $0560, $0580, $05A0 and $05C0;
// $042C is the next entry's offset. Like the console, nothing here checks an
// offset against the lists' length.

// Helpers return kRunOn when the routine goes on after them.
constexpr int kRunOn = -1;

// Records an entry with the kind word in A: PHX, X = $042C, kind, $042C += 2,
// $BA, Y (OR $2000 on the second buffer). The code of DrawBigGraySegment at
// $01:B33A and of bank_01_B429 at $01:B429; its second block is at entry +
// $1D. The caller charges the block that follows. With charge_first false the
// caller has charged the first block with its own instructions before it.
template <int X>
constexpr uint32_t kRecordKindCycles = RVZ_N(0, X, 0xDA, 0xAE, 0x9D, 0xEE, 0xEE, 0xA5, 0x9D, 0x98,
                                             0x9D, 0xA5, 0xC9, 0xD0);
template <int X>
static int record_kind_in_a(CpuState *cpu, uint16_t entry, bool charge_first) {
  if (charge_first) RVZ_BLOCK(entry, kRecordKindCycles<X>);
  revoze_push_index<X>(cpu, cpu->X);
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0500, cpu->X));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xBA));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0520, cpu->X));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0540, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xBF));
  revoze_cmp<0>(cpu, 0x4000);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(uint16_t(entry + 0x1D), RVZ_N(0, X, 0x98, 0x09, 0x9D));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_ora<0>(cpu, 0x2000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0540, cpu->X));
done:
  return kRunOn;
}

// ---------------------------------------------------------------------------
// Repeated object shapes: tile words from $9B52 + X through the tilemap
// pointers at $BF-$DF indexed by Y. With an 8-bit accumulator each copy moves
// the low byte of the word; with 8-bit index registers X and Y are bytes.

// Copies n tile words ($9B52 + X + 2k) through the pointers `cells`.
template <int M>
inline void copy_object_words(CpuState *cpu, const uint8_t *cells, int n) {
  for (int k = 0; k < n; k++) {
    revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * k), cpu->X));
    revoze_sta<M>(cpu, revoze_ea_dp_indirect_long(cpu, cells[k], cpu->Y));
  }
}

// $01:B220 RoomDraw_Downwards4x2VariableSpacing: $B2 blocks of 4 x 2 tiles,
// the same eight words each, Y moving on by the spacing in A (kept in $0E).
RVZ_BODY(RoomDraw_Downwards4x2VariableSpacing) {
  RVZ_BLOCK(0xB220, RVZ_N(M, X, 0x85));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
block:
  RVZ_BLOCK(0xB222, RVZ_N(M, X, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0xBD,
                          0x97, 0xBD, 0x97, 0xBD, 0x97, 0x98, 0x18, 0x65, 0xA8, 0xC6, 0xD0));
  {
    static constexpr uint8_t kCells[8] = {0xBF, 0xC2, 0xC5, 0xC8, 0xCB, 0xCE, 0xD1, 0xD4};
    copy_object_words<M>(cpu, kCells, 8);
  }
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0xB2));
  RVZ_BRANCH(!cpu->z, block);
  RVZ_BLOCK(0xB253, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xB253);
}
RVZ_ROUTINE(RoomDraw_Downwards4x2VariableSpacing, 0x01B220, M0X0, M0X1, M1X0, M1X1)

// $01:B279 RoomDraw_DrawObject2x2and1: a column of five tiles (rows 0-4).
RVZ_BODY(RoomDraw_DrawObject2x2and1) {
  RVZ_BLOCK(0xB279, RVZ_N(M, X, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0x60));
  static constexpr uint8_t kCells[5] = {0xBF, 0xCB, 0xD7, 0xDA, 0xDD};
  copy_object_words<M>(cpu, kCells, 5);
  RVZ_RTS(0xB292);
}
RVZ_ROUTINE(RoomDraw_DrawObject2x2and1, 0x01B279, M0X0, M0X1, M1X0, M1X1)

// $01:B2CE bank_01_B2CE: the word at $9B52 + X repeated $B2 times along row 0
// (counted in $0A); returns A = $08 with the carry clear.
RVZ_BODY(bank_01_B2CE) {
  RVZ_BLOCK(0xB2CE, RVZ_N(0, 0, 0xA5, 0x85, 0xBD));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->X));
run:
  RVZ_BLOCK(0xB2D5, RVZ_N(0, 0, 0x97, 0xC8, 0xC8, 0xC6, 0xD0));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xBF, cpu->Y));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_BRANCH(!cpu->z, run);
  RVZ_BLOCK(0xB2DD, RVZ_N(0, 0, 0xA5, 0x18, 0x60));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xB2E0);
}
RVZ_ROUTINE(bank_01_B2CE, 0x01B2CE, M0X0)

// $01:B2E1 RoomDraw_RightwardShelfEnd: a column of four tiles (rows 0-3).
RVZ_BODY(RoomDraw_RightwardShelfEnd) {
  RVZ_BLOCK(0xB2E1, RVZ_N(M, X, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0x60));
  static constexpr uint8_t kCells[4] = {0xBF, 0xCB, 0xD7, 0xDA};
  copy_object_words<M>(cpu, kCells, 4);
  RVZ_RTS(0xB2F5);
}
RVZ_ROUTINE(RoomDraw_RightwardShelfEnd, 0x01B2E1, M0X0, M0X1, M1X0, M1X1)

// $01:B2F6 RoomDraw_RightwardBarSegment: a column of three tiles (rows 0-2).
RVZ_BODY(RoomDraw_RightwardBarSegment) {
  RVZ_BLOCK(0xB2F6, RVZ_N(M, X, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0x60));
  static constexpr uint8_t kCells[3] = {0xBF, 0xCB, 0xD7};
  copy_object_words<M>(cpu, kCells, 3);
  RVZ_RTS(0xB305);
}
RVZ_ROUTINE(RoomDraw_RightwardBarSegment, 0x01B2F6, M0X0, M0X1, M1X0, M1X1)

// $01:B33A DrawBigGraySegment: records a tile object of kind A whose
// replacement words are the four tiles now under the block, then draws the
// 2 x 2 block by running on into RoomDraw_Rightwards2x2.
RVZ_BODY(DrawBigGraySegment) {
  const int r = record_kind_in_a<X>(cpu, 0xB33A, true);
  if (r != kRunOn) return r;
  RVZ_BLOCK(0xB35E, RVZ_N(0, X, 0xB7, 0x9D, 0xB7, 0x9D, 0xB7, 0x9D, 0xB7, 0x9D, 0xFA, 0x4C));
  static constexpr uint8_t kCells[4] = {0xBF, 0xCB, 0xC2, 0xCE};
  for (int i = 0; i < 4; i++) {
    revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, kCells[i], cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x0560 + 0x20 * i), cpu->X));
  }
  revoze_pull_index<X>(cpu, cpu->X);
  return revoze_tail_variant(cpu, f, X ? RoomDraw_Rightwards2x2_M0X1 : RoomDraw_Rightwards2x2_M0X0);
}
RVZ_ROUTINE(DrawBigGraySegment, 0x01B33A, M0X0, M0X1)

// ---------------------------------------------------------------------------
// Single room objects.

// The pot and the hammer peg: fixed kind and replacement words. `entry` is the
// routine's address; `close_cycles` the cycles of what ends its third block.
template <int X>
static int record_fixed_tile_object(CpuState *cpu, uint16_t entry, uint16_t kind,
                                    const uint16_t (&words)[4], uint32_t close_cycles) {
  RVZ_BLOCK(entry, RVZ_N(0, X, 0xDA, 0xAE, 0xEE, 0xEE, 0xA9, 0x9D, 0xA5, 0x9D, 0x98, 0x9D, 0xA5,
                         0xC9, 0xD0));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_lda<0>(cpu, kind);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0500, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xBA));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0520, cpu->X));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0540, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xBF));
  revoze_cmp<0>(cpu, 0x4000);
  RVZ_BRANCH(!cpu->z, replacements);
  RVZ_BLOCK(uint16_t(entry + 0x20), RVZ_N(0, X, 0x98, 0x09, 0x9D));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_ora<0>(cpu, 0x2000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0540, cpu->X));
replacements:
  RVZ_BLOCK(uint16_t(entry + 0x27),
            RVZ_N(0, X, 0xA9, 0x9D, 0xA9, 0x9D, 0xA9, 0x9D, 0xA9, 0x9D, 0xFA) + close_cycles);
  for (int i = 0; i < 4; i++) {
    revoze_lda<0>(cpu, words[i]);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x0560 + 0x20 * i), cpu->X));
  }
  revoze_pull_index<X>(cpu, cpu->X);
  return kRunOn;
}

// The code of $01:B429 (bank_01_B429): records a piece with the kind word in
// A and the four replacement words at $9B52 + $0E (then $0E += 8), and draws
// it. RoomDraw_BombableFloor runs on into it inline for its fourth piece, with
// the cycles of its own first block already charged (charge_first false).
static int tile_object_piece(CpuState *cpu, RevozeFrame &f, bool charge_first) {
  const int r = record_kind_in_a<0>(cpu, 0xB429, charge_first);
  if (r != kRunOn) return r;
  RVZ_BLOCK(0xB44D, RVZ_N(0, 0, 0x5A, 0xA4, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9, 0x9D, 0x98,
                          0x18, 0x69, 0x85, 0x7A, 0xFA, 0x4C));
  revoze_push_index<0>(cpu, cpu->Y);
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  for (int i = 0; i < 4; i++) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * i), cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x0560 + 0x20 * i), cpu->X));
  }
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_pull_index<0>(cpu, cpu->Y);
  revoze_pull_index<0>(cpu, cpu->X);
  return revoze_tail_variant(cpu, f, RoomDraw_Rightwards2x2_M0X0);
}

// $01:B395 RoomDraw_SinglePot: kind $1111; drawn from $0E92 instead of the
// caller's X when the word at $7E:F3CA is not zero.
RVZ_BODY(RoomDraw_SinglePot) {
  static constexpr uint16_t kWords[4] = {0x0D0E, 0x0D1E, 0x4D0E, 0x4D1E};
  const int r = record_fixed_tile_object<X>(cpu, 0xB395, 0x1111, kWords, RVZ_N(0, X, 0xAF, 0xF0));
  if (r != kRunOn) return r;
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF3CA));
  RVZ_BRANCH(cpu->z, draw);
  RVZ_BLOCK(0xB3DB, RVZ_N(0, X, 0xA2));
  revoze_ldx<0>(cpu, 0x0E92);
draw:
  RVZ_BLOCK(0xB3DE, RVZ_N(0, X, 0x4C));
  return revoze_tail_variant(cpu, f, RoomDraw_Rightwards2x2_M0X0);
}
RVZ_ROUTINE(RoomDraw_SinglePot, 0x01B395, M0X0)

// The framed square at $01:8DDC-$01:8E66 (RoomDraw_FramedSquare, no entry of
// its own; RoomDraw_BombableFloor jumps into it with X = $05AA, Y = dp $08 =
// the top-left position and $B2 = $B4 = 0): n x n tiles, n = 4 from the size
// decoder, filled with the word at $9B52 + X, then framed: top and bottom rows
// from $063C and $0642 (corner, middle, corner), left and right columns of
// the inner rows from $0648 and $064A. Returns to the floor's caller.
static int framed_square(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0x8DDC, RVZ_N(0, 0, 0xA9, 0x20));
  revoze_lda<0>(cpu, 0x0004);
  RVZ_JSR(0xB0AF, 0x8DDF);
  RVZ_BLOCK(0x8DE2, RVZ_N(0, 0, 0x85, 0x85, 0x5A));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xB4));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_push_index<0>(cpu, cpu->Y);
fill_row:
  RVZ_BLOCK(0x8DE7, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xB2CE, 0x8DE7);
  RVZ_BLOCK(0x8DEA, RVZ_N(0, 0, 0x85, 0x69, 0x85, 0xA8, 0xC6, 0xD0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_adc<0>(cpu, 0x0080);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, fill_row);
  RVZ_BLOCK(0x8DF6, RVZ_N(0, 0, 0x7A, 0x84, 0xA9, 0x85, 0xA2));
  revoze_pull_index<0>(cpu, cpu->Y);
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldx<0>(cpu, 0x063C);
edge_row:
  RVZ_BLOCK(0x8E01, RVZ_N(0, 0, 0xA5, 0x3A, 0x3A, 0x85, 0xBD, 0x97, 0xBD));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_dec_a<0>(cpu);
  revoze_dec_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xBF, cpu->Y));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B54, cpu->X));
row_middle:
  RVZ_BLOCK(0x8E0F, RVZ_N(0, 0, 0x97, 0xC8, 0xC8, 0xC6, 0xD0));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xC2, cpu->Y));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_BRANCH(!cpu->z, row_middle);
  RVZ_BLOCK(0x8E17, RVZ_N(0, 0, 0xBD, 0x97, 0x8A, 0x18, 0x69, 0xAA, 0xA4, 0xC6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B56, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xC2, cpu->Y));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0006);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, edge_row);
  RVZ_BLOCK(0x8E28, RVZ_N(0, 0, 0xA5, 0x18, 0x69, 0xA4, 0x88, 0x84, 0xC6));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_dey<0>(cpu);
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0xB4));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0xB4));
last_column:
  RVZ_BLOCK(0x8E35, RVZ_N(0, 0, 0x1A, 0x1A, 0x88, 0xD0));
  revoze_inc_a<0>(cpu);
  revoze_inc_a<0>(cpu);
  revoze_dey<0>(cpu);
  RVZ_BRANCH(!cpu->z, last_column);
  RVZ_BLOCK(0x8E3A, RVZ_N(0, 0, 0x85, 0xA9, 0x85, 0xA5, 0x18, 0x69, 0xA8, 0xA2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_ldx<0>(cpu, 0x0648);
edge_column:
  RVZ_BLOCK(0x8E4B, RVZ_N(0, 0, 0xA5, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xB4));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
column_cell:
  RVZ_BLOCK(0x8E4F, RVZ_N(0, 0, 0xBD, 0x97, 0x98, 0x18, 0x69, 0xA8, 0xC6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xBF, cpu->Y));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_BRANCH(!cpu->z, column_cell);
  RVZ_BLOCK(0x8E5E, RVZ_N(0, 0, 0xE8, 0xE8, 0xA4, 0xC6, 0xD0));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, edge_column);
  RVZ_BLOCK(0x8E66, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0x8E66);
}

// $01:B3E1 RoomDraw_BombableFloor: a 4 x 4 floor at Y recorded as four pieces
// of kinds $3030-$3333 (replacement words from $05BA on), the fourth by
// running on into the code of bank_01_B429; in room $0065 with bit 4 of
// $0403 set, the framed square instead, recording nothing.
RVZ_BODY(RoomDraw_BombableFloor) {
  RVZ_BLOCK(0xB3E1, RVZ_N(0, 0, 0xA5, 0xC9, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<0>(cpu, 0x0065);
  RVZ_BRANCH(!cpu->z, pieces);
  RVZ_BLOCK(0xB3E8, RVZ_N(0, 0, 0xAD, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0402));
  revoze_and<0>(cpu, 0x1000);
  RVZ_BRANCH(cpu->z, pieces);
  RVZ_BLOCK(0xB3F0, RVZ_N(0, 0, 0x64, 0x64, 0xA2, 0x4C));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0xB4));
  revoze_ldx<0>(cpu, 0x05AA);
  return framed_square(cpu, f);
pieces:
  RVZ_BLOCK(0xB3FA, RVZ_N(0, 0, 0x84, 0xA9, 0x85, 0xA2, 0xA9, 0x20));
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, 0x05BA);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldx<0>(cpu, 0x0220);
  revoze_lda<0>(cpu, 0x3030);
  RVZ_JSR(0xB429, 0xB407);
  RVZ_BLOCK(0xB40A, RVZ_N(0, 0, 0xA2, 0xA9, 0x20));
  revoze_ldx<0>(cpu, 0x0228);
  revoze_lda<0>(cpu, 0x3131);
  RVZ_JSR(0xB429, 0xB410);
  RVZ_BLOCK(0xB413, RVZ_N(0, 0, 0xA5, 0x18, 0x69, 0xA8, 0xA2, 0xA9, 0x20));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0100);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_ldx<0>(cpu, 0x0230);
  revoze_lda<0>(cpu, 0x3232);
  RVZ_JSR(0xB429, 0xB420);
  // The block at $01:B423 runs on through $01:B429 into the piece's code.
  RVZ_BLOCK(0xB423, RVZ_N(0, 0, 0xA2, 0xA9) + kRecordKindCycles<0>);
  revoze_ldx<0>(cpu, 0x0238);
  revoze_lda<0>(cpu, 0x3333);
  return tile_object_piece(cpu, f, false);
}
RVZ_ROUTINE(RoomDraw_BombableFloor, 0x01B3E1, M0X0)

// $01:B429 bank_01_B429: one piece of a recorded 2 x 2 object, kind word in A,
// replacement words from $9B52 + $0E.
RVZ_BODY(bank_01_B429) {
  return tile_object_piece(cpu, f, true);
}
RVZ_ROUTINE(bank_01_B429, 0x01B429, M0X0)

// $01:B493 RoomDraw_HammerPegSingle: kind $4040. The 8-bit index body pushes
// one byte of X and takes the low byte of $042C as the entry offset.
RVZ_BODY(RoomDraw_HammerPegSingle) {
  static constexpr uint16_t kWords[4] = {0x19D8, 0x19D9, 0x59D8, 0x59D9};
  const int r = record_fixed_tile_object<X>(cpu, 0xB493, 0x4040, kWords, RVZ_N(0, X, 0x4C));
  if (r != kRunOn) return r;
  return revoze_tail_variant(cpu, f, X ? RoomDraw_Rightwards2x2_M0X1 : RoomDraw_Rightwards2x2_M0X0);
}
RVZ_ROUTINE(RoomDraw_HammerPegSingle, 0x01B493, M0X0, M0X1)

// $01:B4D6 DrawObjects_PushableBlock: kind 0, the position stored as Y came
// (no second-buffer mark); the replacement words are the tiles under the
// block at Y AND $3FFF, which is where it is drawn from $0E52.
RVZ_BODY(DrawObjects_PushableBlock) {
  RVZ_BLOCK(0xB4D6, RVZ_N(0, 0, 0xAE, 0xEE, 0xEE, 0x9E, 0xA5, 0x9D, 0x98, 0x9D, 0x29, 0xA8, 0xB7,
                          0x9D, 0xB7, 0x9D, 0xB7, 0x9D, 0xB7, 0x9D, 0xA2, 0x4C));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0500, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xBA));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0520, cpu->X));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0540, cpu->X));
  revoze_and<0>(cpu, 0x3FFF);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  static constexpr uint8_t kCells[4] = {0xBF, 0xCB, 0xC2, 0xCE};
  for (int i = 0; i < 4; i++) {
    revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, kCells[i], cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x0560 + 0x20 * i), cpu->X));
  }
  revoze_ldx<0>(cpu, 0x0E52);
  return revoze_tail_variant(cpu, f, RoomDraw_Rightwards2x2_M0X0);
}
RVZ_ROUTINE(DrawObjects_PushableBlock, 0x01B4D6, M0X0)

// $01:B509 DrawObjects_LightableTorch: records A as the position entry and
// X - 2 as the stream entry at $042E, and draws the torch at $08 AND $3FFF
// from $0EC2, or lit (bit 15 of $08) from $0ECA, counting up to three lit
// torches in $045A. The drawn offset is left in $0C.
RVZ_BODY(DrawObjects_LightableTorch) {
  RVZ_BLOCK(0xB509,
            RVZ_N(0, 0, 0xAC, 0x99, 0xCA, 0xCA, 0x8A, 0x99, 0xEE, 0xEE, 0xA2, 0xA5, 0x0A, 0x90));
  revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x042E));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0540, cpu->Y));
  revoze_dex<0>(cpu);
  revoze_dex<0>(cpu);
  revoze_set_a<0>(cpu, cpu->X);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0520, cpu->Y));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x042E));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x042E));
  revoze_ldx<0>(cpu, 0x0EC2);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_asl_a<0>(cpu);
  RVZ_BRANCH(!cpu->c, draw);
  RVZ_BLOCK(0xB523, RVZ_N(0, 0, 0xA2, 0xAD, 0xC9, 0xB0));
  revoze_ldx<0>(cpu, 0x0ECA);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x045A));
  revoze_cmp<0>(cpu, 0x0003);
  RVZ_BRANCH(cpu->c, draw);
  RVZ_BLOCK(0xB52E, RVZ_N(0, 0, 0xEE));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x045A));
draw:
  RVZ_BLOCK(0xB531, RVZ_N(0, 0, 0x86, 0xA5, 0x29, 0xA8, 0x4C));
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_and<0>(cpu, 0x3FFF);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  return revoze_tail_variant(cpu, f, RoomDraw_Rightwards2x2_M0X0);
}
RVZ_ROUTINE(DrawObjects_LightableTorch, 0x01B509, M0X0)

// $01:B564 Dungeon_LoadHeader: spreads the header of current_room over work
// RAM, sets the room-aligned origin from the camera, unpacks the room's save
// word into the door, chest and quadrant words, copies the room's door list to
// door_pos_table and asks each existing neighbour in the 16-wide grid of rooms
// about its doors. The first three clears take the entry accumulator width;
// everything after runs at the widths it sets. Returns with 8-bit A and index.
RVZ_BODY(Dungeon_LoadHeader) {
  RVZ_BLOCK(0xB564, RVZ_N(M, X, 0x9C, 0x9C, 0x9C, 0xC2) + RVZ_N(0, 0, 0xA5, 0x29, 0xF0));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0642));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0646));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0641));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, origin_zero);
  RVZ_BLOCK(0xB576, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0015);
  RVZ_BRANCH(cpu->z, origin_twenty);
  RVZ_BLOCK(0xB57B, RVZ_N(0, 0, 0xC9, 0xB0));
  revoze_cmp<0>(cpu, 0x0012);
  RVZ_BRANCH(cpu->c, origin_dir);
  RVZ_BLOCK(0xB580, RVZ_N(0, 0, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x0006);
  RVZ_BRANCH(!cpu->c, origin_dir);
origin_twenty:
  RVZ_BLOCK(0xB585, RVZ_N(0, 0, 0xA2, 0x9B, 0x80));
  revoze_ldx<0>(cpu, 0x0020);
  revoze_set_index<0>(cpu, cpu->Y, cpu->X);
  goto origin;
origin_zero:
  RVZ_BLOCK(0xB58B, RVZ_N(0, 0, 0xA2, 0x9B, 0x80));
  revoze_ldx<0>(cpu, 0x0000);
  revoze_set_index<0>(cpu, cpu->Y, cpu->X);
  goto origin;
origin_dir:  // d = direction bits 3-1; X = ox, Y = oy
  RVZ_BLOCK(0xB591, RVZ_N(0, 0, 0xA5, 0x29, 0x4A, 0xC9, 0xB0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<0>(cpu, 0x000E);
  revoze_lsr_a<0>(cpu);
  revoze_cmp<0>(cpu, 0x0002);
  RVZ_BRANCH(cpu->c, origin_vertical);
  RVZ_BLOCK(0xB59C, RVZ_N(0, 0, 0x0A, 0xAA, 0xBF, 0xAA, 0xA0, 0x80));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x01B560, cpu->X));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_ldy<0>(cpu, 0x0020);
  goto origin;
origin_vertical:
  RVZ_BLOCK(0xB5A8, RVZ_N(0, 0, 0x4A, 0x4A, 0x0A, 0xAA, 0xBF, 0xA8, 0xA2));
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x01B560, cpu->X));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_ldx<0>(cpu, 0x0020);
origin:
  // The origin, the header fields and the save word: one block up to the copy.
  RVZ_BLOCK(
      0xB5B4,
      RVZ_N(0, 0, 0x8A, 0x18, 0x65, 0x29, 0x8D, 0x98, 0x18, 0x65, 0x29, 0x8D, 0xA5, 0x0A, 0xAA,
            0xBF, 0x85, 0xE2) +
          RVZ_N(1, 0, 0xA9, 0x85, 0xAD, 0x8F, 0xA0, 0xB7, 0x29, 0x4A, 0x4A, 0x4A, 0x4A, 0x4A, 0x8D,
                0xB7, 0x4A, 0x4A, 0x29, 0x8D, 0xAF, 0x8F, 0xB7, 0x29, 0x8F, 0xA0, 0xC2) +
          RVZ_N(0, 0, 0xB7, 0x29, 0x0A, 0x0A, 0xAA, 0xE2) +
          RVZ_N(1, 0, 0xBF, 0x8D, 0xBF, 0x8D, 0xBF, 0x8D, 0xBF, 0x8D, 0xA0, 0xB7, 0x8D, 0xA0, 0xB7,
                0x18, 0x69, 0x8D, 0xA0, 0xB7, 0x85, 0xA0, 0xB7, 0x85, 0xA0, 0xB7, 0x85, 0xA0, 0xB7,
                0x29, 0x8D, 0xB7, 0x4A, 0x4A, 0x29, 0x8D, 0xB7, 0x4A, 0x4A, 0x4A, 0x4A, 0x29, 0x8D,
                0xB7, 0x4A, 0x4A, 0x4A, 0x4A, 0x4A, 0x4A, 0x8D, 0xA0, 0xB7, 0x29, 0x8D, 0xC8, 0xB7,
                0x8F, 0xC8, 0xB7, 0x8F, 0xC8, 0xB7, 0x8F, 0xC8, 0xB7, 0x8F, 0xC8, 0xB7, 0x8F,
                0xC2) +
          RVZ_N(0, 0, 0xA9, 0x8D, 0x9C, 0xA5, 0x0A, 0x18, 0x65, 0x8D, 0xAA, 0xBF, 0x85, 0xBF, 0x85,
                0xA5, 0x0A, 0xAA, 0xBF, 0x29, 0x8D, 0x09, 0x8D, 0xBF, 0x0A, 0x0A, 0x0A, 0x0A, 0x29,
                0x8D, 0xBF, 0x29, 0x8D, 0xA2, 0x9B));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_and<0>(cpu, 0xFE00);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x062C));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_and<0>(cpu, 0xFE00);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x062E));
  // Header address in $0D-$0F.
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x04F502, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0414));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC208));
  // Byte 0: layer mode, collision mode, C005.
  revoze_ldy<0>(cpu, 0x0000);
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x0D, cpu->Y));
  revoze_and<1>(cpu, 0xE0);
  for (int i = 0; i < 5; i++) revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0414));
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x0D, cpu->Y));
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_and<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC005));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC006));
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x0D, cpu->Y));
  revoze_and<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC005));
  // Byte 1: the palette set.
  revoze_ldy<0>(cpu, 0x0001);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x0D, cpu->Y));
  revoze_and<0>(cpu, 0x00FF);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_sep(cpu, 0x20);
  {
    static constexpr uint16_t kPaletteSet[4] = {0x0AB6, 0x0AAC, 0x0AAD, 0x0AAE};
    for (uint32_t i = 0; i < 4; i++) {
      revoze_lda<1>(cpu, revoze_ea_long(0x0ED460 + i, cpu->X));
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, kPaletteSet[i]));
    }
  }
  // Bytes 2-6: graphics sets, layer effect, tags.
  revoze_ldy<0>(cpu, 0x0002);
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x0D, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AA2));
  revoze_ldy<0>(cpu, 0x0003);
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x0D, cpu->Y));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x40);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AA3));
  for (uint8_t n = 4; n <= 6; n++) {
    revoze_ldy<0>(cpu, n);
    revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x0D, cpu->Y));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, uint8_t(0xA9 + n)));
  }
  // Bytes 7-8: the five destination-layer fields.
  revoze_ldy<0>(cpu, 0x0007);
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x0D, cpu->Y));
  revoze_and<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x063C));
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x0D, cpu->Y));
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_and<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x063D));
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x0D, cpu->Y));
  for (int i = 0; i < 4; i++) revoze_lsr_a<1>(cpu);
  revoze_and<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x063E));
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x0D, cpu->Y));
  for (int i = 0; i < 6; i++) revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x063F));
  revoze_ldy<0>(cpu, 0x0008);
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x0D, cpu->Y));
  revoze_and<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0640));
  // Bytes 9-13: the header tail.
  for (uint32_t i = 0; i < 5; i++) {
    revoze_iny<0>(cpu);
    revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x0D, cpu->Y));
    revoze_sta<1>(cpu, revoze_ea_long(0x7EC000 + i));
  }
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0468));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x04BA));
  // The door-list pointer (3 x room) into $B7-$B9.
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_asl_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0110));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x1F83C1, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xB8));
  revoze_lda<0>(cpu, revoze_ea_long(0x1F83C0, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xB7));
  // The save word.
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF000, cpu->X));
  revoze_and<0>(cpu, 0xF000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0400));
  revoze_ora<0>(cpu, 0x0F00);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF000, cpu->X));
  for (int i = 0; i < 4; i++) revoze_asl_a<0>(cpu);
  revoze_and<0>(cpu, 0xFF00);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0402));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF000, cpu->X));
  revoze_and<0>(cpu, 0x000F);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0408));
  revoze_ldx<0>(cpu, 0x0000);
  revoze_set_index<0>(cpu, cpu->Y, cpu->X);
copy:
  // door_pos_table has 16 slots (door_dir_table follows): a list that has not
  // ended by then stops there instead of running over the tables after it.
  if (cpu->X >= 0x0020) goto neighbours;
  RVZ_BLOCK(0xB701, RVZ_N(0, 0, 0x9E, 0xB7, 0xC9, 0xF0));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x19A0, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xB7, cpu->Y));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(cpu->z, neighbours);
  RVZ_BLOCK(0xB70B, RVZ_N(0, 0, 0x9D, 0xC8, 0xC8, 0xE8, 0xE8, 0x80));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x19A0, cpu->X));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  goto copy;
neighbours:  // the previous room in the row
  RVZ_BLOCK(0xB714, RVZ_N(0, 0, 0xA5, 0x3A, 0xAA, 0x29, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_dec_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_and<0>(cpu, 0x000F);
  revoze_cmp<0>(cpu, 0x000F);
  RVZ_BRANCH(cpu->z, next_room);
  RVZ_BLOCK(0xB720, RVZ_N(0, 0, 0xA9, 0x20));
  revoze_lda<0>(cpu, 0x0024);
  RVZ_JSR(0xB759, 0xB723);
next_room:
  RVZ_BLOCK(0xB726, RVZ_N(0, 0, 0xA5, 0x1A, 0xAA, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_inc_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_and<0>(cpu, 0x000F);
  RVZ_BRANCH(cpu->z, room_up);
  RVZ_BLOCK(0xB72F, RVZ_N(0, 0, 0xA9, 0x20));
  revoze_lda<0>(cpu, 0x0018);
  RVZ_JSR(0xB759, 0xB732);
room_up:
  RVZ_BLOCK(0xB735, RVZ_N(0, 0, 0xA5, 0x38, 0xE9, 0xAA, 0x30));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0010);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  RVZ_BRANCH(cpu->n, room_down);
  RVZ_BLOCK(0xB73E, RVZ_N(0, 0, 0xA9, 0x20));
  revoze_lda<0>(cpu, 0x000C);
  RVZ_JSR(0xB759, 0xB741);
room_down:
  RVZ_BLOCK(0xB744, RVZ_N(0, 0, 0xA5, 0x18, 0x69, 0xAA, 0xC9, 0xB0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_cmp<0>(cpu, 0x0140);
  RVZ_BRANCH(cpu->c, done);
  RVZ_BLOCK(0xB750, RVZ_N(0, 0, 0xA9, 0x20));
  revoze_lda<0>(cpu, 0x0000);
  RVZ_JSR(0xB759, 0xB753);
done:
  RVZ_BLOCK(0xB756, RVZ_N(0, 0, 0xE2));
  revoze_sep(cpu, 0x30);
  RVZ_BLOCK(0xB758, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xB758);
}
RVZ_ROUTINE(Dungeon_LoadHeader, 0x01B564, M0X0, M0X1, M1X0, M1X1)

// $01:B759 Dungeon_CheckAdjacentRoomsForOpenDoors: A = the side code of the
// neighbour room X. Pairs the neighbour's doors on that side with the current
// room's door list (door_pos_table as loaded) and sets the current door's bit
// in door_open_bits when its partner is open, or for shutter doors when the
// neighbour is the room the player came from. At most eight entries of each
// list are paired. Returns through its own RTS or, at the neighbour list's
// terminator, through the RTS at $B758 that ends the header loader.
RVZ_BODY(Dungeon_CheckAdjacentRoomsForOpenDoors) {
  RVZ_BLOCK(0xB759, RVZ_N(0, 0, 0x85, 0x20));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  RVZ_JSR(0xB7EF, 0xB75B);
  RVZ_BLOCK(0xB75E, RVZ_N(0, 0, 0xA0));
  revoze_ldy<0>(cpu, 0x0000);
next_entry:
  RVZ_BLOCK(0xB761, RVZ_N(0, 0, 0xB9, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x1110, cpu->Y));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(cpu->z, list_end);
  RVZ_BLOCK(0xB769, RVZ_N(0, 0, 0x85, 0xA6, 0x29, 0xD9, 0xF0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, revoze_ea_abs_read(cpu, 0x9AA2, cpu->X));
  RVZ_BRANCH(cpu->z, matched);
  // Comparisons 2 to 6 of the side's six position words.
  {
    static constexpr uint16_t kBlocks[5] = {0xB775, 0xB77C, 0xB783, 0xB78A, 0xB791};
    for (int i = 0; i < 5; i++) {
      RVZ_BLOCK(kBlocks[i], RVZ_N(0, 0, 0xE8, 0xE8, 0xDD, 0xF0));
      revoze_inx<0>(cpu);
      revoze_inx<0>(cpu);
      revoze_cmp<0>(cpu, revoze_ea_abs_read(cpu, 0x9AA2, cpu->X));
      if (i < 4) {
        RVZ_BRANCH(cpu->z, matched);
      } else {
        RVZ_BRANCH(!cpu->z, skip_entry);
      }
    }
  }
matched:
  RVZ_BLOCK(0xB798, RVZ_N(0, 0, 0xBD, 0x85, 0xA2));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9AD2, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<0>(cpu, 0x0000);
search:
  RVZ_BLOCK(0xB7A0, RVZ_N(0, 0, 0xBD, 0x29, 0xC5, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19A0, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(cpu->z, found);
  RVZ_BLOCK(0xB7AA, RVZ_N(0, 0, 0xE8, 0xE8, 0xE0, 0xD0));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_cpx<0>(cpu, 0x0010);
  RVZ_BRANCH(!cpu->z, search);
  RVZ_BLOCK(0xB7B1, RVZ_N(0, 0, 0x80));
  goto skip_entry;
found:
  RVZ_BLOCK(0xB7B3, RVZ_N(0, 0, 0xBD, 0x29, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19A0, cpu->X));
  revoze_and<0>(cpu, 0xFF00);
  revoze_cmp<0>(cpu, 0x3000);
  RVZ_BRANCH(cpu->z, skip_entry);
  RVZ_BLOCK(0xB7BE, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x4400);
  RVZ_BRANCH(cpu->z, shutter_door);
  RVZ_BLOCK(0xB7C3, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x1800);
  RVZ_BRANCH(!cpu->z, partner_bits);
shutter_door:
  RVZ_BLOCK(0xB7C8, RVZ_N(0, 0, 0xA5, 0xC5, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0xA2));
  RVZ_BRANCH(!cpu->z, skip_entry);
  RVZ_BLOCK(0xB7CE, RVZ_N(0, 0, 0x9C, 0x80));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0468));
  goto mark;
partner_bits:
  RVZ_BLOCK(0xB7D3, RVZ_N(0, 0, 0xAD, 0x39, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x1100));
  revoze_and<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->Y));
  RVZ_BRANCH(cpu->z, skip_entry);
mark:
  RVZ_BLOCK(0xB7DB, RVZ_N(0, 0, 0xAD, 0x1D, 0x8D));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  revoze_ora<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x068C));
skip_entry:
  RVZ_BLOCK(0xB7E4, RVZ_N(0, 0, 0xC8, 0xC8, 0xC0, 0xF0));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_cpy<0>(cpu, 0x0010);
  RVZ_BRANCH(cpu->z, eight_done);
  RVZ_BLOCK(0xB7EB, RVZ_N(0, 0, 0x4C));
  goto next_entry;
list_end:
  RVZ_BLOCK(0xB758, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xB758);
eight_done:
  RVZ_BLOCK(0xB7EE, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xB7EE);
}
RVZ_ROUTINE(Dungeon_CheckAdjacentRoomsForOpenDoors, 0x01B759, M0X0)

// $01:B7EF Dungeon_LoadAdjacentRoomDoors: fetches room X's door-list pointer
// into $B7, its open bits into adjacent_door_bits and copies its door list,
// terminator included, to adjacent_door_list. Doors of type $40 and of types
// below 2 count as open. Returns through the RTS at $B7EE.
RVZ_BODY(Dungeon_LoadAdjacentRoomDoors) {
  RVZ_BLOCK(0xB7EF, RVZ_N(0, 0, 0x86, 0x8A, 0x0A, 0x18, 0x65, 0xAA, 0xBF, 0x85, 0xBF, 0x85, 0xA5,
                          0x0A, 0xAA, 0xBF, 0x29, 0x09, 0x8D, 0xA2, 0x9B));
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_asl_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x1F83C1, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xB8));
  revoze_lda<0>(cpu, revoze_ea_long(0x1F83C0, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xB7));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF000, cpu->X));
  revoze_and<0>(cpu, 0xF000);
  revoze_ora<0>(cpu, 0x0F00);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100));
  revoze_ldx<0>(cpu, 0x0000);
  revoze_set_index<0>(cpu, cpu->Y, cpu->X);
copy:
  RVZ_BLOCK(0xB818, RVZ_N(0, 0, 0xB7, 0x9D, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xB7, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1110, cpu->X));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xB822, RVZ_N(0, 0, 0x29, 0xC9, 0xF0));
  revoze_and<0>(cpu, 0xFF00);
  revoze_cmp<0>(cpu, 0x4000);
  RVZ_BRANCH(cpu->z, open);
  RVZ_BLOCK(0xB82A, RVZ_N(0, 0, 0xC9, 0xB0));
  revoze_cmp<0>(cpu, 0x0200);
  RVZ_BRANCH(cpu->c, advance);
open:
  RVZ_BLOCK(0xB82F, RVZ_N(0, 0, 0xAD, 0x1D, 0x8D));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x1100));
  revoze_ora<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100));
advance:
  RVZ_BLOCK(0xB838, RVZ_N(0, 0, 0xC8, 0xC8, 0xE8, 0xE8, 0x80));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  goto copy;
done:
  RVZ_BLOCK(0xB7EE, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xB7EE);
}
RVZ_ROUTINE(Dungeon_LoadAdjacentRoomDoors, 0x01B7EF, M0X0)
