// Translated game routines with entries in $01:B000-$01:B7FF: door registration
// and the final door type.
#include "runtime/revoze_toolkit.h"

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
