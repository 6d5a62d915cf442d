// Translated game routines with entries in $01:A800-$01:AFFF: the door drawers
// of the dungeon room builder (north ranged and stair-mask doors, the lower-layer
// south door check, the west door sort).
#include "runtime/revoze_toolkit.h"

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
  RVZ_BLOCK(0xA8C3, RVZ_N(0, 0, 0x84, 0xAE, 0xA9, 0x20));
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, 0x0000);
  RVZ_JSR(0xB0DA, 0xA8CB);  // RoomDraw_FlagDoorsAndGetFinalType
  RVZ_BLOCK(0xA8CE, RVZ_N(0, 0, 0xB9, 0xA8, 0xA6, 0xA9, 0x85));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xCD9E, cpu->Y));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
column:
  RVZ_BLOCK(0xA8D9, RVZ_N(0, 0, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0x98, 0x18, 0x69, 0xA8, 0xE8,
                          0xE8, 0xC6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_long(0x7E4000, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B54, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_long(0x7E4080, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B56, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_long(0x7E4100, cpu->X));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0006);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, column);
  // Runs on into Door_PrioritizeCurDoor.
  return revoze_tail(cpu, f, 0x01A8FA, 0x01A8F8);
}
RVZ_ROUTINE(Door_Up_StairMaskLocked, 0x01A892, M0X0)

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

// $01:AA66 RoomDraw_CheckIfLowerLayerDoors_Y: the last test of the south door
// chain. Type 2 first raises its strip from four rows below the door; type 8
// calls the south drawer and then marks the door as lower layer; every door
// then runs the south drawer's code ($01:AA80), here part of this body:
// registration (direction 1) in the next free slot, the final-type
// substitution ($1E, $36 -> 0, $38 -> $18) and four columns of three tiles one
// row below the door's position.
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
  RVZ_BLOCK(0xAA80, RVZ_N(0, 0, 0x84, 0xAE, 0xA9, 0x20));
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, 0x0001);
  RVZ_JSR(0xB0DA, 0xAA88);  // RoomDraw_FlagDoorsAndGetFinalType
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
  RVZ_BRANCH(!cpu->z, draw);
substitute:
  RVZ_BLOCK(0xAAA2, RVZ_N(0, 0, 0x85, 0xBD, 0x29, 0x05, 0x9D, 0xA4));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x197E, cpu->X));
  revoze_and<0>(cpu, 0xFF00);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x197E, cpu->X));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0E));
draw:
  RVZ_BLOCK(0xAAB1, RVZ_N(0, 0, 0xBE, 0xA4, 0xA9, 0x85));
  revoze_ldx<0>(cpu, revoze_ea_abs_read(cpu, 0xCE06, cpu->Y));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
column:
  RVZ_BLOCK(0xAABB, RVZ_N(0, 0, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0x8A, 0x18, 0x69, 0xAA, 0xC8,
                          0xC8, 0xC6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xCB, cpu->Y));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B54, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xD7, cpu->Y));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B56, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xDA, cpu->Y));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0006);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, column);
done:
  RVZ_BLOCK(0xAAD6, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xAAD6);
}
RVZ_ROUTINE(RoomDraw_CheckIfLowerLayerDoors_Y, 0x01AA66, M0X0)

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
  RVZ_BLOCK(0xAD65, RVZ_N(0, 0, 0x84, 0xAE, 0xA9, 0x20));
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, 0x0000);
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
  RVZ_BLOCK(0xAD80, RVZ_N(0, 0, 0x85, 0xBD, 0x29, 0x05, 0x9D, 0xA4));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x197E, cpu->X));
  revoze_and<0>(cpu, 0xFF00);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x197E, cpu->X));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0E));
draw:
  RVZ_BLOCK(0xAD8F, RVZ_N(0, 0, 0xB9, 0xA8, 0xA6, 0xA9, 0x85));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xCD9E, cpu->Y));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
column:
  RVZ_BLOCK(0xAD9A, RVZ_N(0, 0, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0x98, 0x18, 0x69, 0xA8, 0xE8,
                          0xE8, 0xC6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_long(0x7E2000, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B54, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_long(0x7E4080, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B56, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_long(0x7E4100, cpu->X));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0006);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, column);
  RVZ_BLOCK(0xADBB, RVZ_N(0, 0, 0xA5, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_cmp<0>(cpu, 0x0046);
  RVZ_BRANCH(cpu->z, mark);
  RVZ_BLOCK(0xADC2, RVZ_N(0, 0, 0xA5, 0x20));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_JSR(0xAF8B, 0xADC4);  // RoomDraw_MakeDoorHighPriority_North
mark:
  RVZ_BLOCK(0xADC7, RVZ_N(0, 0, 0xAE, 0xBD, 0x09, 0x9D, 0x60));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x199E, cpu->X));
  revoze_ora<0>(cpu, 0x2000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x199E, cpu->X));
  RVZ_RTS(0xADD3);
}
RVZ_ROUTINE(RoomDraw_HighRangeDoor_North, 0x01AD41, M0X0)
