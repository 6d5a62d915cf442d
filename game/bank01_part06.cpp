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
