// Translated game routines with entries in $02:8800-$02:8FFF: the dungeon
// module's intra-room transition and the overlay, door and shutter submodules.
#include "runtime/revoze_toolkit.h"

// $02:897C Module07_01_SubtileTransition: once a frame, the frame's copy of the
// player position and the walking animation, then the step's routine through
// the table at $02:896C (read from the ROM image), whose RTS returns for it.
// One body for 8-bit index registers: REP #$20 comes first.
RVZ_SHARED_BODY(Module07_01_SubtileTransition) {
  RVZ_BLOCK(0x897C, RVZ_N(0, 1, 0xC2, 0xA5, 0x8D, 0xA5, 0x8D, 0xE2, 0x22));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0FC2));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0FC4));
  revoze_sep(cpu, 0x20);
  RVZ_JSL(0x07E6A6, 0x898A);  // Ruza_HandleMovingAnimation_FullLongEntry
  RVZ_BLOCK(0x898E, RVZ_N(1, 1, 0xA5, 0x0A, 0xAA, 0x7C));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  RVZ_JMP_COMPUTED(revoze_target_indirect_x(cpu, 0x896C), 0x8992);
}
RVZ_SHARED_ROUTINE(Module07_01_SubtileTransition, 0x02897C, M0X1, M1X1)

// $02:8995 DungeonTransition_Subtile_ResetShutters (step 2): one frame of the
// shutter routine from state 0 and counter 7 with submodule_index kept, then
// the fade counters for the fade back from $1F to 0.
RVZ_SHARED_BODY(DungeonTransition_Subtile_ResetShutters) {
  RVZ_BLOCK(0x8995, RVZ_N(1, 1, 0x9C, 0xA9, 0x8D, 0xA5, 0x48, 0x22));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0468));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_pha<1>(cpu);
  RVZ_JSL(0x01D38F, 0x89A0);  // OperateShutterDoors
  RVZ_BLOCK(0x89A4, RVZ_N(1, 1, 0x68, 0x85, 0xA9, 0x8F, 0xA9, 0x8F, 0xE6, 0x60));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, 0x1F);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC007));  // palette_filter_step
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC00B));  // palette_filter_var_C00B
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x89B5);
}
RVZ_SHARED_ROUTINE(DungeonTransition_Subtile_ResetShutters, 0x028995, M1X0, M1X1)

// $02:89B6 DungeonTransition_Subtile_PrepTransition (step 0): fade counters for
// a fade up from 0 to $1F, $0AA6, $0646 and room_switch_state cleared. One body:
// REP #$20 comes first.
RVZ_SHARED_BODY(DungeonTransition_Subtile_PrepTransition) {
  RVZ_BLOCK(0x89B6, RVZ_N(0, 1, 0xC2, 0xA9, 0x8F, 0x8F, 0xA9, 0x8F, 0x9C, 0xE2) +
                        RVZ_N(1, 1, 0x9C, 0x9C, 0xE6, 0x60));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC009));  // palette_filter_direction
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC007));  // palette_filter_step
  revoze_lda<0>(cpu, 0x001F);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC00B));  // palette_filter_var_C00B
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0AA6));
  revoze_sep(cpu, 0x20);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0646));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0642));  // room_switch_state
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x89D7);
}
RVZ_SHARED_ROUTINE(DungeonTransition_Subtile_PrepTransition, 0x0289B6, M0X0, M0X1, M1X0, M1X1)

// $02:89D8 DungeonTransition_Subtile_ApplyFilter (steps 1 and 6): a lit room
// goes on at once; a dark one takes a fade step, and a second one while the
// position is not 0 (the fade step advances the submodule when it completes).
// With a 16-bit accumulator the dark test reads $7E:C005 as a word and the
// lit room's increment is a word; the fade step returns with 8-bit registers.
template <int M>
int DungeonTransition_Subtile_ApplyFilter_body(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0x89D8, RVZ_N(M, 1, 0xAF, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EC005));  // area_var_C005
  RVZ_BRANCH(!cpu->z, dark);
  RVZ_BLOCK(0x89DE, RVZ_N(M, 1, 0xE6, 0x60));
  revoze_inc<M>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x89E0);
dark:
  RVZ_BLOCK(0x89E1, RVZ_N(M, 1, 0x22));
  RVZ_JSL(0x00E914, 0x89E1);
  RVZ_BLOCK(0x89E5, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC007));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x89EB, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00E914, 0x89EB);
done:
  RVZ_BLOCK(0x89EF, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x89EF);
}
// One body per accumulator width; the index width plays no part.
RVZ_VARIANT_BODY(DungeonTransition_Subtile_ApplyFilter, 0x89D8, M0X0,
                 DungeonTransition_Subtile_ApplyFilter_body<0>)
RVZ_VARIANT_BODY(DungeonTransition_Subtile_ApplyFilter, 0x89D8, M0X1,
                 DungeonTransition_Subtile_ApplyFilter_body<0>)
RVZ_VARIANT_BODY(DungeonTransition_Subtile_ApplyFilter, 0x89D8, M1X0,
                 DungeonTransition_Subtile_ApplyFilter_body<1>)
RVZ_VARIANT_BODY(DungeonTransition_Subtile_ApplyFilter, 0x89D8, M1X1,
                 DungeonTransition_Subtile_ApplyFilter_body<1>)
RVZ_DISPATCHER(DungeonTransition_Subtile_ApplyFilter, 0x0289D8, M0X0, M0X1, M1X0, M1X1)

// $02:89F0 DungeonTransition_Subtile_TriggerShutters (step 7): back to player
// control with the room entry cached; while the shutter state is 0 it starts
// the shutter submodule $05 instead. The call returns with an 8-bit
// accumulator whatever the entry width, so one body serves them all.
RVZ_SHARED_BODY(DungeonTransition_Subtile_TriggerShutters) {
  RVZ_BLOCK(0x89F0, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8D71, 0x89F0);  // ResetThenCacheRoomEntryProperties
  RVZ_BLOCK(0x89F3, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0468));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x89F8, RVZ_N(1, 1, 0xEE, 0x9C, 0x9C, 0xA9, 0x85));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0468));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
done:
  RVZ_BLOCK(0x8A05, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8A05);
}
RVZ_SHARED_ROUTINE(DungeonTransition_Subtile_TriggerShutters, 0x0289F0, M0X0, M0X1, M1X0, M1X1)

namespace {
// JSL callee; RTS: a dungeon submodule whose frame is one long call into bank
// $01 (the callee ends the submodule by writing 0 to submodule_index). Entered
// at any widths, it returns with the widths the callee left.
int submodule_long_call(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint32_t callee24) {
  RVZ_BLOCK(entry, RVZ_N(1, 1, 0x22));
  RVZ_JSL(callee24, entry);
  RVZ_BLOCK(uint16_t(entry + 4), RVZ_N(1, 1, 0x60));
  RVZ_RTS(uint16_t(entry + 4));
}
}  // namespace

// $02:8C05 Module07_03_OverlayChange: bank_01_B83E applies the overlay of $04BA.
RVZ_SHARED_BODY(Module07_03_OverlayChange) {
  return submodule_long_call(cpu, f, 0x8C05, 0x01B83E);
}
RVZ_SHARED_ROUTINE(Module07_03_OverlayChange, 0x028C05, M0X0, M0X1, M1X0, M1X1)

// $02:8C0A Module07_04_UnlockDoor: bank_01_D476 runs the door-opening animation.
RVZ_SHARED_BODY(Module07_04_UnlockDoor) {
  return submodule_long_call(cpu, f, 0x8C0A, 0x01D476);
}
RVZ_SHARED_ROUTINE(Module07_04_UnlockDoor, 0x028C0A, M0X0, M0X1, M1X0, M1X1)

// $02:8C0F Module07_05_ControlShutters: OperateShutterDoors animates the shutters.
RVZ_SHARED_BODY(Module07_05_ControlShutters) {
  return submodule_long_call(cpu, f, 0x8C0F, 0x01D38F);
}
RVZ_SHARED_ROUTINE(Module07_05_ControlShutters, 0x028C0F, M0X0, M0X1, M1X0, M1X1)
