// Translated game routines with entries in $01:D000-$01:D7FF: bomb blasts in
// dungeon rooms, the door draw entry points, shutter doors, the door opening
// steps, the toggle-door attribute marks and the exploding wall.
#include "runtime/revoze_toolkit.h"

namespace {

// Blocks of code that an entry reaches by a jump to a place whose console
// address is not one of the game's known instruction addresses: charged like
// any block, but never a yield point, since the interpreter could not resume
// at their nominal addresses.
struct RevozeNoYield {
  static bool reached(CpuState *) { return false; }
};
inline void no_yield_block(CpuState *cpu, uint16_t block, uint32_t n) {
  int ignored;
  revoze_block<RevozeNoYield>(cpu, block, n, &ignored);
}

// One sample of the bomb grid at $7F:2000 + X: 0 nothing, 1 the special floor
// ($62), 2 a door tile ($F0-$FF). `first` is the sample's block address; the
// door test is the block after it.
template <int X>
int bomb_sample(CpuState *cpu, RevozeFrame &f, uint16_t first, bool advance, int *ret) {
  if (advance) {
    if (revoze_block(cpu, first, RVZ_N(0, X, 0xE8, 0xE8, 0xBF, 0x29, 0xC9, 0xF0), ret)) return -1;
    revoze_inx<0>(cpu);
    revoze_inx<0>(cpu);
  } else if (revoze_block(cpu, first, RVZ_N(0, X, 0xBF, 0x29, 0xC9, 0xF0), ret)) {
    return -1;
  }
  revoze_lda<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0062);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    return 1;
  }
  if (revoze_block(cpu, uint16_t(first + (advance ? 14 : 12)), RVZ_N(0, X, 0x29, 0xC9, 0xF0), ret))
    return -1;
  revoze_and<0>(cpu, 0x00F0);
  revoze_cmp<0>(cpu, 0x00F0);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    return 2;
  }
  (void)f;
  return 0;
}

}  // namespace

// $01:D1F4 Bomb_CheckForDestructibles: outdoors the blast goes on to the
// overworld's bomb tiles; in a dungeon room the attributes of a 3 x 3 grid of
// every second tile around the blast ($00 = Y, $02 = X in pixels) are sampled
// and the first special floor ($62) or door tile ($F0-$FF) is acted on.
RVZ_BODY(Bomb_CheckForDestructibles) {
  RVZ_BLOCK(0xD1F4, RVZ_N(1, X, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, dungeon);
  RVZ_BLOCK(0xD1FA, RVZ_N(1, X, 0x5C));
  RVZ_JML(0x1BC0F8, 0xD1FA);
dungeon:
  RVZ_BLOCK(0xD1FE, RVZ_N(1, X, 0x64, 0xC2) + RVZ_N(0, 0, 0xA5, 0x29, 0x0A, 0x0A, 0x0A, 0x85, 0xA5,
                                                    0x29, 0x4A, 0x4A, 0x4A, 0x05, 0x38, 0xE9, 0xAA,
                                                    0xA0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<0>(cpu, 0x01F8);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_and<0>(cpu, 0x01F8);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0082);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_ldy<0>(cpu, 0x0002);
  {
    int found = 0;
  row:
    for (int k = 0; k < 3; k++) {
      int ret;
      found = bomb_sample<0>(cpu, f, uint16_t(k == 0 ? 0xD21E : k == 1 ? 0xD232 : 0xD248), k != 0,
                             &ret);
      if (found < 0) return ret;
      if (found == 1) goto floor;
      if (found == 2) goto door;
    }
    RVZ_BLOCK(0xD25E, RVZ_N(0, 0, 0x8A, 0x18, 0x69, 0xAA, 0x88, 0x10));
    revoze_set_a<0>(cpu, cpu->X);
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, 0x007C);
    revoze_set_index<0>(cpu, cpu->X, cpu->A);
    revoze_dey<0>(cpu);
    RVZ_BRANCH(!cpu->n, row);
  }
  RVZ_BLOCK(0xD267, RVZ_N(0, 0, 0xE2, 0x6B));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xD269);
floor:
  // The special floor: room $65 records it in its chest flags ($0402 bit 12).
  RVZ_BLOCK(0xD26A, RVZ_N(0, 0, 0xA5, 0xC9, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<0>(cpu, 0x0065);
  RVZ_BRANCH(!cpu->z, hole);
  RVZ_BLOCK(0xD271, RVZ_N(0, 0, 0xA9, 0x0C));
  revoze_lda<0>(cpu, 0x1000);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x0402));
hole:
  RVZ_BLOCK(0xD277, RVZ_N(0, 0, 0xA9, 0x22));
  revoze_lda<0>(cpu, 0x0000);
  RVZ_JSL(0x01DA71, 0xD27A);
  RVZ_BLOCK(0xD27E, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xA9, 0x8D, 0x6B));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x1B);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  RVZ_RTL(0xD285);
door:
  // A door tile: its low four bits are the door's slot. Bombable types
  // (type AND $FE = $28, $2A, $2E) start the cracked-door submodule.
  RVZ_BLOCK(0xD286, RVZ_N(0, 0, 0xBF, 0x29, 0x0A, 0xA8, 0xB9, 0x29, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_and<0>(cpu, 0x000F);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x1980, cpu->Y));
  revoze_and<0>(cpu, 0x00FE);
  revoze_cmp<0>(cpu, 0x0028);
  RVZ_BRANCH(cpu->z, bombable);
  RVZ_BLOCK(0xD29A, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x002A);
  RVZ_BRANCH(cpu->z, bombable);
  RVZ_BLOCK(0xD29F, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x002E);
  RVZ_BRANCH(cpu->z, bombable);
  RVZ_BLOCK(0xD2A4, RVZ_N(0, 0, 0xE2, 0x6B));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xD2A6);
bombable:
  // The door debris entry named by $0E: pixel X and Y of the door's tile
  // (column x 8 + $062C, row x 8 + $062E) and its wall side.
  RVZ_BLOCK(0xD2A7, RVZ_N(0, 0, 0x8E, 0xA5, 0x0A, 0xAA, 0xB9, 0x29, 0x0A, 0x0A, 0x18, 0x6D, 0x9D,
                          0xB9, 0x29, 0x4A, 0x4A, 0x4A, 0x4A, 0x18, 0x6D, 0x9D, 0xE2) +
                        RVZ_N(1, 0, 0xA6, 0xB9, 0x29, 0x9D, 0xA9, 0x8D, 0xA9, 0x85, 0xE2, 0x6B));
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19A0, cpu->Y));
  revoze_and<0>(cpu, 0x007E);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x062C));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x03B6, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19A0, cpu->Y));
  revoze_and<0>(cpu, 0x1F80);
  for (int k = 0; k < 4; k++) revoze_lsr_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x062E));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x03BA, cpu->X));
  revoze_sep(cpu, 0x20);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x19C0, cpu->Y));
  revoze_and<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03BE, cpu->X));
  revoze_lda<1>(cpu, 0x1B);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xD2E5);
}
RVZ_ROUTINE(Bomb_CheckForDestructibles, 0x01D1F4, M1X0, M1X1)

namespace {

// The door draw entry points: X = the door's tile-map position (also in $08),
// door_slot ($0460) and $0694 = Y (and $04 for the eye-watch door), then a
// jump with X and Y unchanged to the drawer of the door's wall side (bits 0-1
// of its direction word: north, south, west, east). `north_jmp` is the block
// of the jump to the north drawer.
template <int X>
int door_draw_entry(CpuState *cpu, RevozeFrame &f, uint16_t entry, bool eye,
                    const uint16_t (&drawers)[4]) {
  const uint16_t north_jmp = uint16_t(entry + (eye ? 0x15 : 0x13));
  if (eye) {
    RVZ_BLOCK(entry, RVZ_N(0, X, 0xBE, 0x86, 0x8C, 0x84, 0x8C, 0xB9, 0x29, 0xD0));
  } else {
    RVZ_BLOCK(entry, RVZ_N(0, X, 0xBE, 0x86, 0x8C, 0x8C, 0xB9, 0x29, 0xD0));
  }
  revoze_ldx<X>(cpu, revoze_ea_abs_read(cpu, 0x19A0, cpu->Y));
  revoze_stx<X>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sty<X>(cpu, revoze_ea_abs(cpu, 0x0460));
  if (eye) revoze_sty<X>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_sty<X>(cpu, revoze_ea_abs(cpu, 0x0694));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19C0, cpu->Y));
  revoze_and<0>(cpu, 0x0003);
  RVZ_BRANCH(!cpu->z, south);
  RVZ_BLOCK(north_jmp, RVZ_N(0, X, 0x4C));
  RVZ_JMP(drawers[0], north_jmp);
south:
  RVZ_BLOCK(uint16_t(north_jmp + 3), RVZ_N(0, X, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0001);
  RVZ_BRANCH(!cpu->z, west);
  RVZ_BLOCK(uint16_t(north_jmp + 8), RVZ_N(0, X, 0x4C));
  RVZ_JMP(drawers[1], north_jmp + 8);
west:
  RVZ_BLOCK(uint16_t(north_jmp + 11), RVZ_N(0, X, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0002);
  RVZ_BRANCH(!cpu->z, east);
  RVZ_BLOCK(uint16_t(north_jmp + 16), RVZ_N(0, X, 0x4C));
  RVZ_JMP(drawers[2], north_jmp + 16);
east:
  RVZ_BLOCK(uint16_t(north_jmp + 19), RVZ_N(0, X, 0x4C));
  RVZ_JMP(drawers[3], north_jmp + 19);
}

constexpr uint16_t kDoorStep1Drawers[4] = {0xFA54, 0xFB15, 0xFBCC, 0xFC8A};
constexpr uint16_t kShutterStepDrawers[4] = {0xFA4A, 0xFB0B, 0xFBC2, 0xFC80};
constexpr uint16_t kWholeDoorDrawers[4] = {0xFAD7, 0xFB8E, 0xFC45, 0xFD03};

}  // namespace

// $01:D2E8 DrawDoorOpening_Step1: the next opening step of door Y (with the
// facing door where it shares the tile map).
RVZ_BODY(DrawDoorOpening_Step1) {
  return door_draw_entry<X>(cpu, f, 0xD2E8, false, kDoorStep1Drawers);
}
RVZ_ROUTINE(DrawDoorOpening_Step1, 0x01D2E8, M0X0, M0X1)

// $01:D311 DrawShutterDoorSteps: door Y at the shutter step in $0692.
RVZ_BODY(DrawShutterDoorSteps) {
  return door_draw_entry<X>(cpu, f, 0xD311, false, kShutterStepDrawers);
}
RVZ_ROUTINE(DrawShutterDoorSteps, 0x01D311, M0X0, M0X1)

// $01:D33A DrawEyeWatchDoor: door Y complete, in its current graphics.
RVZ_BODY(DrawEyeWatchDoor) {
  return door_draw_entry<X>(cpu, f, 0xD33A, true, kWholeDoorDrawers);
}
RVZ_ROUTINE(DrawEyeWatchDoor, 0x01D33A, M0X0, M0X1)

// $01:D365 bank_01_D365: the entry set-up of door Y, then one fixed 4x4
// picture (entry $56 of the north-door graphics table at $CD9E, four columns
// of four words from $9B52) over the door's place. The picture is drawn by
// code the entry jumps to ($01:FD92 here).
RVZ_BODY(bank_01_D365) {
  RVZ_BLOCK(0xD365, RVZ_N(0, 0, 0xBE, 0x86, 0x8C, 0x8C, 0x4C));
  revoze_ldx<0>(cpu, revoze_ea_abs_read(cpu, 0x19A0, cpu->Y));
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sty<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_sty<0>(cpu, revoze_ea_abs(cpu, 0x0694));
  no_yield_block(cpu, 0xFD92, RVZ_N(0, 0, 0xA2, 0xBC, 0xAE, 0xBD, 0xAA, 0xA9, 0x85));
  revoze_ldx<0>(cpu, 0x0056);
  revoze_ldy<0>(cpu, revoze_ea_abs_read(cpu, 0xCD9E, cpu->X));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19A0, cpu->X));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  do {
    no_yield_block(cpu, 0xFDA4, RVZ_N(0, 0, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0x98,
                                      0x18, 0x69, 0xA8, 0xE8, 0xE8, 0xC6, 0xD0));
    for (uint16_t r = 0; r < 4; r++) {
      revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * r), cpu->Y));
      revoze_sta<0>(cpu, revoze_ea_long(0x7E2000 + 0x80 * r, cpu->X));
    }
    revoze_set_a<0>(cpu, cpu->Y);
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, 0x0008);
    revoze_set_index<0>(cpu, cpu->Y, cpu->A);
    revoze_inx<0>(cpu);
    revoze_inx<0>(cpu);
    revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
    if (!cpu->z) revoze_branch_taken(cpu);
  } while (!cpu->z);
  no_yield_block(cpu, 0xFDCC, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xFDCC);
}
RVZ_ROUTINE(bank_01_D365, 0x01D365, M0X0)

// $01:D373 Door_BlastWallExploding_Draw: the exploding wall of slot $0456,
// 12 tiles tall and $0454 + 3 columns wide: a left edge pair, $0454 - 1
// filler columns and a right edge pair. The slot's stored position moves one
// tile left on every call. The drawing is code the entry jumps to ($01:E000
// here), which ends in the column loop of
// ClearExplodingWallFromTileMap_ClearOnePair ($01:FDE0).
RVZ_BODY(Door_BlastWallExploding_Draw) {
  RVZ_BLOCK(0xD373, RVZ_N(0, 0, 0x9C, 0x64, 0x9C, 0xAC, 0x8C, 0xB9, 0x3A, 0x3A, 0x99, 0x85, 0xAA,
                          0x4C));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x045E));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x0456));
  revoze_sty<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19A0, cpu->Y));
  revoze_dec_a<0>(cpu);
  revoze_dec_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x19A0, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  no_yield_block(cpu, 0xE000, RVZ_N(0, 0, 0xA0, 0x20));
  revoze_ldy<0>(cpu, 0x31EA);
  RVZ_JSR(0xFDDB, 0xE003);
  no_yield_block(cpu, 0xE006, RVZ_N(0, 0, 0xAD, 0x3A, 0x85, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0454));
  revoze_dec_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  if (!cpu->z) {
    no_yield_block(cpu, 0xE00E, RVZ_N(0, 0, 0xB9));
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->Y));
    do {
      no_yield_block(cpu, 0xE011, RVZ_N(0, 0, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F,
                                        0x9F, 0x9F, 0x9F, 0xE8, 0xE8, 0xC6, 0xD0));
      for (uint32_t r = 0; r < 12; r++) revoze_sta<0>(cpu, revoze_ea_long(0x7E2000 + 0x80 * r, cpu->X));
      revoze_inx<0>(cpu);
      revoze_inx<0>(cpu);
      revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
      if (!cpu->z) revoze_branch_taken(cpu);
    } while (!cpu->z);
  } else {
    revoze_branch_taken(cpu);
  }
  no_yield_block(cpu, 0xE047, RVZ_N(0, 0, 0xC8, 0xC8, 0xA9, 0x85, 0x4C));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_JMP(0xFDE0, 0xE04E);
}
RVZ_ROUTINE(Door_BlastWallExploding_Draw, 0x01D373, M0X0)

// $01:D38F OperateShutterDoors: one frame of the room's shutter doors (slots
// 0-11 whose type AND $FE is $44 or $18). Frame 4 draws the intermediate step,
// frame 8 flips each changing door's bit in $068C (set with mode $0468 = 0,
// cleared otherwise), plays its sound and draws and re-attributes it; frame
// 16, or a drawing frame with no door left to change, ends the submodule.
RVZ_SHARED_BODY(OperateShutterDoors) {
  RVZ_BLOCK(0xD38F, RVZ_N(0, 0, 0xC2, 0x64, 0xEE, 0xAD, 0xC9, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_cmp<0>(cpu, 0x0004);
  RVZ_BRANCH(cpu->z, step2);
  RVZ_BLOCK(0xD39E, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0008);
  RVZ_BRANCH(cpu->z, step8);
  RVZ_BLOCK(0xD3A3, RVZ_N(0, 0, 0x4C));
  goto last;
step8:
  RVZ_BLOCK(0xD3A6, RVZ_N(0, 0, 0xA9, 0xAE, 0xF0));
  revoze_lda<0>(cpu, 0x0004);
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0468));
  RVZ_BRANCH(cpu->z, step);
  RVZ_BLOCK(0xD3AE, RVZ_N(0, 0, 0xA9, 0x80));
  revoze_lda<0>(cpu, 0x0000);
  goto step;
step2:
  RVZ_BLOCK(0xD3B3, RVZ_N(0, 0, 0xA9));
  revoze_lda<0>(cpu, 0x0002);
step:
  RVZ_BLOCK(0xD3B6, RVZ_N(0, 0, 0x8D, 0xA0));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0692));
  revoze_ldy<0>(cpu, 0x0000);
slot:
  RVZ_BLOCK(0xD3BC, RVZ_N(0, 0, 0x8C, 0xB9, 0x29, 0xC9, 0xF0));
  revoze_sty<0>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x1980, cpu->Y));
  revoze_and<0>(cpu, 0x00FE);
  revoze_cmp<0>(cpu, 0x0044);
  RVZ_BRANCH(cpu->z, shutter);
  RVZ_BLOCK(0xD3CA, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0018);
  RVZ_BRANCH(!cpu->z, next);
shutter:
  RVZ_BLOCK(0xD3CF, RVZ_N(0, 0, 0xAD, 0x39, 0xAE, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  revoze_and<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->Y));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0468));
  RVZ_BRANCH(!cpu->z, isset);
  // Mode 0 changes the doors whose bit is clear.
  RVZ_BLOCK(0xD3DA, RVZ_N(0, 0, 0xAA, 0xD0));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  RVZ_BRANCH(!cpu->z, next);
  RVZ_BLOCK(0xD3DD, RVZ_N(0, 0, 0x80));
  goto change;
isset:
  RVZ_BLOCK(0xD3DF, RVZ_N(0, 0, 0xAA, 0xF0));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  RVZ_BRANCH(cpu->z, next);
change:
  RVZ_BLOCK(0xD3E2, RVZ_N(0, 0, 0xAD, 0xC9, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_cmp<0>(cpu, 0x0008);
  RVZ_BRANCH(!cpu->z, draw);
  RVZ_BLOCK(0xD3EA, RVZ_N(0, 0, 0x5A, 0xAD, 0xE2) + RVZ_N(1, 1, 0xD0));
  revoze_push_index<0>(cpu, cpu->Y);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0468));
  revoze_sep(cpu, 0x30);
  RVZ_BRANCH(!cpu->z, sound16);
  RVZ_BLOCK(0xD3F2, RVZ_N(1, 1, 0xA9, 0x8D, 0xC2) + RVZ_N(0, 0, 0x7A, 0xAD, 0x19, 0x80));
  revoze_lda<1>(cpu, 0x15);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_rep(cpu, 0x30);
  revoze_pull_index<0>(cpu, cpu->Y);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  revoze_ora<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->Y));
  goto bits;
sound16:
  RVZ_BLOCK(0xD402, RVZ_N(1, 1, 0xA9, 0x8D, 0xC2) + RVZ_N(0, 0, 0x7A, 0xAD, 0x39));
  revoze_lda<1>(cpu, 0x16);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_rep(cpu, 0x30);
  revoze_pull_index<0>(cpu, cpu->Y);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  revoze_and<0>(cpu, revoze_ea_abs_read(cpu, 0x98E0, cpu->Y));
bits:
  RVZ_BLOCK(0xD410, RVZ_N(0, 0, 0x8D));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x068C));
draw:
  RVZ_BLOCK(0xD413, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xD311, 0xD413);
  RVZ_BLOCK(0xD416, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xF764, 0xD416);
  RVZ_BLOCK(0xD419, RVZ_N(0, 0, 0xAD, 0xC9, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_cmp<0>(cpu, 0x0008);
  RVZ_BRANCH(!cpu->z, next);
  RVZ_BLOCK(0xD421, RVZ_N(0, 0, 0xAC, 0x20));
  revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x068E));
  RVZ_JSR(0xD51C, 0xD424);
next:
  RVZ_BLOCK(0xD427, RVZ_N(0, 0, 0xAD, 0x1A, 0x1A, 0xA8, 0xC0, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_inc_a<0>(cpu);
  revoze_inc_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_cpy<0>(cpu, 0x0018);
  RVZ_BRANCH(!cpu->z, slot);
  RVZ_BLOCK(0xD432, RVZ_N(0, 0, 0xA5, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_BRANCH(cpu->z, sub);
  // Blocks were queued: the list's terminator and the upload request.
  RVZ_BLOCK(0xD436, RVZ_N(0, 0, 0xAA, 0xA9, 0x9F, 0xE2) + RVZ_N(1, 1, 0xA9, 0x85, 0x8D));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_long(0x7E1100, cpu->X));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x18));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0710));
last:
  RVZ_BLOCK(0xD447, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 0, 0xAD, 0xC9, 0xD0));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_cmp<1>(cpu, 0x10);
  RVZ_BRANCH(!cpu->z, exit);
sub:
  RVZ_BLOCK(0xD450, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 0, 0x64, 0x64));
  revoze_sep(cpu, 0x20);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x18));
exit:
  RVZ_BLOCK(0xD456, RVZ_N(0, 0, 0xE2, 0x6B));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xD458);
}
RVZ_SHARED_ROUTINE(OperateShutterDoors, 0x01D38F, M0X0, M0X1, M1X0, M1X1)

namespace {

// The door opening of submodule 4, one frame per call; the cracked door enters
// it at the marking step ($01:D48D) with Y = 4 and the counter at $10. Frame
// 4 draws door step 2, frame 12 marks the door open in $068C and $0400 and
// draws step 4 (each drawing queued with sound $15); frame $10 rewrites the
// door's attributes, for a door type $20-$27 also its open-door marks, and
// ends the submodule. The door is the one whose attribute lies at
// $7F:2000 + $068E.
int door_opening(CpuState *cpu, RevozeFrame &f, bool from_mark) {
  if (from_mark) goto mark;
  RVZ_BLOCK(0xD476, RVZ_N(0, 0, 0xC2, 0xA0, 0xEE, 0xAD, 0xC9, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_ldy<0>(cpu, 0x0002);
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_cmp<0>(cpu, 0x0004);
  RVZ_BRANCH(cpu->z, draw);
  RVZ_BLOCK(0xD486, RVZ_N(0, 0, 0xC8, 0xC8, 0xC9, 0xD0));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_cmp<0>(cpu, 0x000C);
  RVZ_BRANCH(!cpu->z, last);
mark:
  // The door's state mask (attribute bits 0-2) into $068C and $0400.
  RVZ_BLOCK(0xD48D, RVZ_N(0, 0, 0xAE, 0xBF, 0x29, 0x0A, 0xAA, 0xBD, 0x0C, 0x0C));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_lda<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_and<0>(cpu, 0x0007);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->X));
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x0400));
draw:
  // Door slot from attribute bits 0-3, drawn at step Y and queued.
  RVZ_BLOCK(0xD4A2, RVZ_N(0, 0, 0x8C, 0x64, 0xAE, 0xBF, 0x29, 0x0A, 0xA8, 0x20));
  revoze_sty<0>(cpu, revoze_ea_abs(cpu, 0x0692));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_lda<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_and<0>(cpu, 0x000F);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  RVZ_JSR(0xD2E8, 0xD4B3);
  RVZ_BLOCK(0xD4B6, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xF764, 0xD4B6);
  RVZ_BLOCK(0xD4B9, RVZ_N(0, 0, 0xA6, 0xA9, 0x9F, 0xE2) + RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x85, 0xC2));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_long(0x7E1100, cpu->X));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x15);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x18));
  revoze_rep(cpu, 0x30);
last:
  RVZ_BLOCK(0xD4CF, RVZ_N(0, 0, 0xAD, 0xC9, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_cmp<0>(cpu, 0x0010);
  RVZ_BRANCH(!cpu->z, exit);
  RVZ_BLOCK(0xD4D7, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xD510, 0xD4D7);
  RVZ_BLOCK(0xD4DA, RVZ_N(0, 0, 0xAE, 0xBF, 0x29, 0xC9, 0x90));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_lda<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x00F0);
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xD4E9, RVZ_N(0, 0, 0x0A, 0x29, 0xA8, 0xB9, 0x29, 0xC9, 0x90));
  revoze_asl_a<0>(cpu);
  revoze_and<0>(cpu, 0x001E);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x1980, cpu->Y));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0020);
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xD4F9, RVZ_N(0, 0, 0xC9, 0xB0));
  revoze_cmp<0>(cpu, 0x0028);
  RVZ_BRANCH(cpu->c, done);
  RVZ_BLOCK(0xD4FE, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xD5AA, 0xD4FE);
done:
  RVZ_BLOCK(0xD501, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 0, 0x64));
  revoze_sep(cpu, 0x20);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
exit:
  RVZ_BLOCK(0xD505, RVZ_N(0, 0, 0xE2, 0x6B));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xD507);
}

}  // namespace

// $01:D469 OpenCrackedDoor: the whole opening of a bombed or unlocked door in
// one frame (counter $10, step 4, from the marking step).
RVZ_SHARED_BODY(OpenCrackedDoor) {
  RVZ_BLOCK(0xD469, RVZ_N(0, 0, 0xC2, 0xA9, 0x8D, 0xA0, 0x80));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, 0x0010);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_ldy<0>(cpu, 0x0004);
  return door_opening(cpu, f, true);
}
RVZ_SHARED_ROUTINE(OpenCrackedDoor, 0x01D469, M0X0, M0X1, M1X0, M1X1)

// $01:D476 bank_01_D476: one frame of submodule 4 (unlocking a door).
RVZ_SHARED_BODY(bank_01_D476) {
  return door_opening(cpu, f, false);
}
RVZ_SHARED_ROUTINE(bank_01_D476, 0x01D476, M0X0, M0X1, M1X0, M1X1)

namespace {

// One pass over a toggle-door list ($06C0 + Y or $06D0 + Y up to the byte
// count at `count`): the mark ORed into the listed 2x2 block of the first
// attribute table when its byte there is $8x, else of the second; the lower
// row takes the upper row's new value. `first` is the pass's LDY block.
int toggle_door_pass(CpuState *cpu, [[maybe_unused]] RevozeFrame &f, uint16_t first, uint16_t list,
                     uint16_t count, uint16_t mark) {
  const uint16_t entry = uint16_t(first + 3), second = uint16_t(first + 0x23),
                 next = uint16_t(first + 0x32);
  RVZ_BLOCK(first, RVZ_N(0, 0, 0xA0));
  revoze_ldy<0>(cpu, 0x0000);
  for (;;) {
    RVZ_BLOCK(entry, RVZ_N(0, 0, 0xBE, 0xBF, 0x29, 0xC9, 0xD0));
    revoze_ldx<0>(cpu, revoze_ea_abs_read(cpu, list, cpu->Y));
    revoze_lda<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
    revoze_and<0>(cpu, 0x00F0);
    revoze_cmp<0>(cpu, 0x0080);
    uint32_t table = 0x7F2000;
    if (!cpu->z) {
      revoze_branch_taken(cpu);
      RVZ_BLOCK(second, RVZ_N(0, 0, 0xBF, 0x09, 0x9F, 0x9F));
      table = 0x7F3000;
    } else {
      RVZ_BLOCK(uint16_t(entry + 0x0F), RVZ_N(0, 0, 0xBF, 0x09, 0x9F, 0x9F, 0x80));
    }
    revoze_lda<0>(cpu, revoze_ea_long(table, cpu->X));
    revoze_ora<0>(cpu, mark);
    revoze_sta<0>(cpu, revoze_ea_long(table, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_long(table + 0x40, cpu->X));
    RVZ_BLOCK(next, RVZ_N(0, 0, 0xC8, 0xC8, 0xCC, 0xD0));
    revoze_iny<0>(cpu);
    revoze_iny<0>(cpu);
    revoze_cpy<0>(cpu, revoze_ea_abs(cpu, count));
    // The count is even and within the list's 8 entries; a count the walk
    // cannot meet (odd, or below the entries already done) ends it at the
    // end of the list's 16 bytes instead of running through the bank.
    if (cpu->z || cpu->Y >= 0x10) break;
    revoze_branch_taken(cpu);
  }
  return 0;
}

// $01:D51F: the layer-toggle pass ($1010) and the dungeon-toggle pass
// ($2020), each only when its list is not empty.
int toggle_door_marks(CpuState *cpu, RevozeFrame &f) {
  int ret;
  RVZ_BLOCK(0xD51F, RVZ_N(0, 0, 0xAD, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x044E));
  RVZ_BRANCH(cpu->z, dungeon);
  ret = toggle_door_pass(cpu, f, 0xD524, 0x06C0, 0x044E, 0x1010);
  if (ret) return ret;
dungeon:
  RVZ_BLOCK(0xD55D, RVZ_N(0, 0, 0xAD, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0450));
  RVZ_BRANCH(cpu->z, done);
  ret = toggle_door_pass(cpu, f, 0xD562, 0x06D0, 0x0450, 0x2020);
  if (ret) return ret;
done:
  RVZ_BLOCK(0xD59B, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xD59B);
}

}  // namespace

// $01:D510 bank_01_D510: door slot Y from the attribute at $7F:2000 + $068E
// (bits 0-3), its attributes rewritten, then the toggle-door marks.
RVZ_BODY(bank_01_D510) {
  RVZ_BLOCK(0xD510, RVZ_N(0, 0, 0xAE, 0xBF, 0x29, 0x0A, 0xA8));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_lda<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_and<0>(cpu, 0x000F);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  RVZ_BLOCK(0xD51C, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xBE35, 0xD51C);
  return toggle_door_marks(cpu, f);
}
RVZ_ROUTINE(bank_01_D510, 0x01D510, M0X0)

// $01:D51C Dungeon_LoadToggleDoorAttr_OtherEntry: door Y's attributes, then
// the toggle-door marks.
RVZ_BODY(Dungeon_LoadToggleDoorAttr_OtherEntry) {
  RVZ_BLOCK(0xD51C, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xBE35, 0xD51C);
  return toggle_door_marks(cpu, f);
}
RVZ_ROUTINE(Dungeon_LoadToggleDoorAttr_OtherEntry, 0x01D51C, M0X0)

// $01:D51F Dungeon_LoadSingleDoorTileAttribute: the toggle-door marks.
RVZ_BODY(Dungeon_LoadSingleDoorTileAttribute) {
  return toggle_door_marks(cpu, f);
}
RVZ_ROUTINE(Dungeon_LoadSingleDoorTileAttribute, 0x01D51F, M0X0)

namespace {

// Segments of DrawCompletelyOpenDoor's walk over the position list at $06B0:
// `test` is the block of the segment's end test (CPY end; BEQ), the entries
// follow at test + 5. A counted entry only adds $0101 to the pair at $00; a
// marked entry writes `value` at $7F:2001 + X, the pair at $7F:2041 + X (then
// adds $0101) and 0 at $7F:2081 + X and $7F:20C1 + X, X being the entry.
// The end words are even and not below the walk's position; a walk past its
// end word stops there instead of running through the bank.
int open_door_segment(CpuState *cpu, uint16_t test, uint16_t end, bool marked, uint16_t value) {
  int ret;
  for (;;) {
    if (revoze_block(cpu, test, RVZ_N(0, 0, 0xCC, 0xF0), &ret)) return ret;
    revoze_cpy<0>(cpu, revoze_ea_abs(cpu, end));
    if (cpu->z || cpu->c) {
      revoze_branch_taken(cpu);
      return 0;
    }
    if (marked) {
      if (revoze_block(cpu, uint16_t(test + 5),
                       RVZ_N(0, 0, 0xBE, 0xA9, 0x9F, 0xA5, 0x9F, 0x18, 0x69, 0x85, 0xA9, 0x9F, 0x9F,
                             0xC8, 0xC8, 0x80),
                       &ret))
        return ret;
      revoze_ldx<0>(cpu, revoze_ea_abs_read(cpu, 0x06B0, cpu->Y));
      revoze_lda<0>(cpu, value);
      revoze_sta<0>(cpu, revoze_ea_long(0x7F2001, cpu->X));
      revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
      revoze_sta<0>(cpu, revoze_ea_long(0x7F2041, cpu->X));
      revoze_set_c(cpu, false);
      revoze_adc<0>(cpu, 0x0101);
      revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
      revoze_lda<0>(cpu, 0x0000);
      revoze_sta<0>(cpu, revoze_ea_long(0x7F2081, cpu->X));
      revoze_sta<0>(cpu, revoze_ea_long(0x7F20C1, cpu->X));
    } else {
      if (revoze_block(cpu, uint16_t(test + 5), RVZ_N(0, 0, 0xA5, 0x18, 0x69, 0x85, 0xC8, 0xC8, 0x80),
                       &ret))
        return ret;
      revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
      revoze_set_c(cpu, false);
      revoze_adc<0>(cpu, 0x0101);
      revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
    }
    revoze_iny<0>(cpu);
    revoze_iny<0>(cpu);
  }
}

}  // namespace

// $01:D5AA DrawCompletelyOpenDoor: the attribute bytes of the entries of the
// room's position list at $06B0, walked as eight segments (ends in $0438,
// $047E, $0482, $04A2, $04A4, $043A, $0480, $0484): segments 2 and 7 marked
// $5E, 3 and 8 marked $5F, the others only counted. The pair at $00 numbers
// the entries from $3030, renumbered after segment 5 to (pair AND $0707) OR
// $3434.
RVZ_BODY(DrawCompletelyOpenDoor) {
  int ret;
  RVZ_BLOCK(0xD5AA, RVZ_N(0, 0, 0xA9, 0x85, 0xA0, 0xAD, 0xF0));
  revoze_lda<0>(cpu, 0x3030);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldy<0>(cpu, 0x0000);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0438));
  RVZ_BRANCH(cpu->z, seg2);
  for (;;) {
    RVZ_BLOCK(0xD5B7, RVZ_N(0, 0, 0xA5, 0x18, 0x69, 0x85, 0xC8, 0xC8, 0xCC, 0xD0));
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, 0x0101);
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_iny<0>(cpu);
    revoze_iny<0>(cpu);
    revoze_cpy<0>(cpu, revoze_ea_abs(cpu, 0x0438));
    if (cpu->z || cpu->c) break;
    revoze_branch_taken(cpu);
  }
seg2:
  if ((ret = open_door_segment(cpu, 0xD5C6, 0x047E, true, 0x5E5E))) return ret;
  if ((ret = open_door_segment(cpu, 0xD5F0, 0x0482, true, 0x5F5F))) return ret;
  if ((ret = open_door_segment(cpu, 0xD61A, 0x04A2, false, 0))) return ret;
  if ((ret = open_door_segment(cpu, 0xD62B, 0x04A4, false, 0))) return ret;
  RVZ_BLOCK(0xD63C, RVZ_N(0, 0, 0xA5, 0x29, 0x09, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<0>(cpu, 0x0707);
  revoze_ora<0>(cpu, 0x3434);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  if ((ret = open_door_segment(cpu, 0xD646, 0x043A, false, 0))) return ret;
  if ((ret = open_door_segment(cpu, 0xD657, 0x0480, true, 0x5E5E))) return ret;
  if ((ret = open_door_segment(cpu, 0xD681, 0x0484, true, 0x5F5F))) return ret;
  RVZ_BLOCK(0xD6AB, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xD6AB);
}
RVZ_ROUTINE(DrawCompletelyOpenDoor, 0x01D5AA, M0X0)

// $01:D6C1 Dungeon_ClearAwayExplodingWall: freezes player and sprites; while
// the blast's phase byte $7F:0000 is 6, one step of the wall: drawn, its
// columns queued (upload request 3), $0454 + 2. The tenth step ($0454 = $15)
// opens the wall for good: door bits, the room layout bit in $0452 and the
// quadrant bit in $A6/$A7, the wall's attributes and the room's save word.
RVZ_BODY(Dungeon_ClearAwayExplodingWall) {
  RVZ_BLOCK(0xD6C1, RVZ_N(1, X, 0xA9, 0x8D, 0x8D, 0xAF, 0xC9, 0xF0));
  revoze_lda<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02E4));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0FC1));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F0000));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(cpu->z, step);
  RVZ_BLOCK(0xD6D1, RVZ_N(1, X, 0x6B));
  RVZ_RTL(0xD6D1);
step:
  RVZ_BLOCK(0xD6D2, RVZ_N(1, X, 0xC2) + RVZ_N(0, 0, 0x20));
  revoze_rep(cpu, 0x30);
  RVZ_JSR(0xD373, 0xD6D4);
  RVZ_BLOCK(0xD6D7, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xF811, 0xD6D7);
  RVZ_BLOCK(0xD6DA, RVZ_N(0, 0, 0xA9, 0x99, 0x8D, 0xEE, 0xEE, 0xAD, 0xC9, 0xD0));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0710));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x0454));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x0454));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0454));
  revoze_cmp<0>(cpu, 0x0015);
  RVZ_BRANCH(!cpu->z, flag);
  RVZ_BLOCK(0xD6F1, RVZ_N(0, 0, 0xAC, 0xB9, 0x0C, 0x0C, 0xAE, 0xBD, 0xA2, 0xA0, 0x29, 0xF0));
  revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x0456));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->Y));
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x0400));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0456));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19C0, cpu->X));
  revoze_ldx<0>(cpu, 0x0001);
  revoze_ldy<0>(cpu, 0x0100);
  revoze_and<0>(cpu, 0x0002);
  RVZ_BRANCH(cpu->z, layout);
  // A west or east wall.
  RVZ_BLOCK(0xD70E, RVZ_N(0, 0, 0xA0, 0xA2));
  revoze_ldy<0>(cpu, 0x0001);
  revoze_ldx<0>(cpu, 0x0000);
layout:
  RVZ_BLOCK(0xD714, RVZ_N(0, 0, 0x98, 0x0C, 0xB5, 0x09, 0x95, 0xA5, 0x8F, 0xAC, 0x20));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x0452));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA6, cpu->X));
  revoze_ora<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xA6, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA6));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC19C));
  revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x0456));
  RVZ_JSR(0xBFC1, 0xD728);
  RVZ_BLOCK(0xD72B, RVZ_N(0, 0, 0x9C, 0x9C, 0xE2) + RVZ_N(1, 1, 0x22));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0454));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0456));
  revoze_sep(cpu, 0x30);
  RVZ_JSL(0x02B929, 0xD733);
  RVZ_BLOCK(0xD737, RVZ_N(1, 1, 0x9C, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02E4));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0FC1));
flag:
  RVZ_BLOCK(0xD73D, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xA9, 0x85, 0x6B));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x18));
  RVZ_RTL(0xD743);
}
RVZ_ROUTINE(Dungeon_ClearAwayExplodingWall, 0x01D6C1, M1X0, M1X1)
