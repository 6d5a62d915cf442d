// Translated game routines with entries in $02:8800-$02:8FFF: the dungeon
// module's player control, its screen-edge test, the steps of its room
// transitions, the steps shared by the room, floor and layer changes, the
// room-entry cache, the reset of the layer bytes, torch background and player
// on those changes, and its overlay, door and shutter submodules.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

// Entries that code earlier in the window runs on into.
int Dungeon_ResetTorchBackgroundAndPlayerInner_M1X1(CpuState *cpu);
int ResetTransitionPropsAndAdvanceSubmodule_M0X0(CpuState *cpu);
int ResetTransitionPropsAndAdvanceSubmodule_M0X1(CpuState *cpu);
int ResetTransitionPropsAndAdvanceSubmodule_M1X0(CpuState *cpu);
int ResetTransitionPropsAndAdvanceSubmodule_M1X1(CpuState *cpu);
int ResetThenCacheRoomEntryProperties_M1X1(CpuState *cpu);

// $02:885E Dungeon_TryScreenEdgeTransition: with a 16-bit accumulator finds
// the player at the top or bottom edge (moving vertically), else at the left
// or right edge (moving horizontally), with X the edge (3 top, 2 bottom,
// 1 left, 0 right) and $00 the direction bits of that axis; there, unless the
// player may not leave or the module is no longer the dungeon, the edge
// handler runs and the inter-room transition (submodule $02) starts. One body:
// REP #$20 comes first.
RVZ_BODY(Dungeon_TryScreenEdgeTransition) {
  RVZ_BLOCK(0x885E, RVZ_N(0, 1, 0xC2, 0xA5, 0x29, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, horizontal);
  RVZ_BLOCK(0x8867, RVZ_N(0, 1, 0xA5, 0x29, 0x85, 0xA5, 0x29, 0xA2, 0xC9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<0>(cpu, 0x000C);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_and<0>(cpu, 0x01FF);
  revoze_ldx<1>(cpu, 0x03);
  revoze_cmp<0>(cpu, 0x0004);
  RVZ_BRANCH(!cpu->c, edge);
  RVZ_BLOCK(0x887A, RVZ_N(0, 1, 0xA2, 0xC9, 0xB0));
  revoze_ldx<1>(cpu, 0x02);
  revoze_cmp<0>(cpu, 0x01DC);
  RVZ_BRANCH(cpu->c, edge);
horizontal:
  RVZ_BLOCK(0x8881, RVZ_N(0, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x31));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x8888, RVZ_N(0, 1, 0xA5, 0x29, 0x85, 0xA5, 0x29, 0xA2, 0xC9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<0>(cpu, 0x0003);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_and<0>(cpu, 0x01FF);
  revoze_ldx<1>(cpu, 0x01);
  revoze_cmp<0>(cpu, 0x0008);
  RVZ_BRANCH(!cpu->c, edge);
  RVZ_BLOCK(0x889B, RVZ_N(0, 1, 0xA2, 0xC9, 0x90));
  revoze_ldx<1>(cpu, 0x00);
  revoze_cmp<0>(cpu, 0x01E9);
  RVZ_BRANCH(!cpu->c, done);
edge:
  RVZ_BLOCK(0x88A2, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0x22));
  revoze_sep(cpu, 0x20);
  RVZ_JSL(0x07F439, 0x88A4);
  RVZ_BLOCK(0x88A8, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, done);
  RVZ_BLOCK(0x88AA, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x88B0, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0288C5, 0x88B0);
  RVZ_BLOCK(0x88B4, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x88BA, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
done:
  RVZ_BLOCK(0x88BE, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0x88C0);
}
RVZ_ROUTINE(Dungeon_TryScreenEdgeTransition, 0x02885E, M0X1, M1X1)

// $02:88DE Module07_00_PlayerControl: unless a menu is blocked, Start opens
// the item menu (interface submodule $01), X the dungeon map ($03, inside a
// dungeon and outside room 0) and Select the save menu ($0B, after the save
// message has been shown and the module restored); the hand-over keeps the
// dungeon module in $010C and selects module $0E. Without a menu the player's
// frame runs.
RVZ_BODY(Module07_00_PlayerControl) {
  RVZ_BLOCK(0x88DE, RVZ_N(1, 1, 0xAD, 0x0D, 0x0D, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0112));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x02E4));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0FFC));
  RVZ_BRANCH(!cpu->z, player);
  RVZ_BLOCK(0x88E9, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF4));
  revoze_and<1>(cpu, 0x10);
  RVZ_BRANCH(cpu->z, not_start);
  RVZ_BLOCK(0x88EF, RVZ_N(1, 1, 0x9C, 0xA9, 0x80));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_lda<1>(cpu, 0x01);
  goto hand_over;  // BRA: its count includes the taken cycle
not_start:
  RVZ_BLOCK(0x88F6, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF6));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(cpu->z, not_map);
  RVZ_BLOCK(0x88FC, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x040C));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(cpu->z, not_map);
  RVZ_BLOCK(0x8903, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  RVZ_BRANCH(cpu->z, not_map);
  RVZ_BLOCK(0x8907, RVZ_N(1, 1, 0x9C, 0xA9, 0x80));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_lda<1>(cpu, 0x03);
  goto hand_over;
not_map:
  RVZ_BLOCK(0x890E, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, player);
  RVZ_BLOCK(0x8914, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C5));
  RVZ_BRANCH(cpu->z, player);
  RVZ_BLOCK(0x891A, RVZ_N(1, 1, 0xAD, 0x8D, 0xC2) + RVZ_N(0, 1, 0xA9, 0x8D, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0x48, 0x22));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x1CE8));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x1CF4));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x0186);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1CF0));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_pha<1>(cpu);
  RVZ_JSL(0x0FFDAA, 0x892D);
  RVZ_BLOCK(0x8931, RVZ_N(1, 1, 0x68, 0x85, 0x64, 0xA9));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, 0x0B);
hand_over:
  RVZ_BLOCK(0x8938, RVZ_N(1, 1, 0x85, 0xA5, 0x8D, 0xA9, 0x85, 0x60));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x010C));
  revoze_lda<1>(cpu, 0x0E);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  RVZ_RTS(0x8943);
player:
  RVZ_BLOCK(0x8944, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x078000, 0x8944);
  RVZ_BLOCK(0x8948, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8948);
}
RVZ_ROUTINE(Module07_00_PlayerControl, 0x0288DE, M1X1)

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

// $02:8A26 Module07_02_SupertileTransition: once a frame keeps the frame's
// copy of the player position, from step 1 on the tile-attribute loading
// (from step 7 on after the next graphics slice), always the walking
// animation, then jumps through the step table at $02:8A06 with 8-bit widths;
// the step's routine returns for it. One body: REP #$20 comes first.
RVZ_BODY(Module07_02_SupertileTransition) {
  RVZ_BLOCK(0x8A26,
            RVZ_N(0, 1, 0xC2, 0xA5, 0x8D, 0xA5, 0x8D, 0xE2) + RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0FC2));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0FC4));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_BRANCH(cpu->z, animation);
  RVZ_BLOCK(0x8A38, RVZ_N(1, 1, 0xC9, 0x90));
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->c, attributes);
  RVZ_BLOCK(0x8A3C, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00DEFF, 0x8A3C);
attributes:
  RVZ_BLOCK(0x8A40, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x01B8B4, 0x8A40);
animation:
  RVZ_BLOCK(0x8A44, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E6A6, 0x8A44);
  RVZ_BLOCK(0x8A48, RVZ_N(1, 1, 0xA5, 0x0A, 0xAA, 0x7C));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  RVZ_JMP_COMPUTED(revoze_target_indirect_x(cpu, 0x8A06), 0x8A4C);
}
RVZ_ROUTINE(Module07_02_SupertileTransition, 0x028A26, M0X1, M1X1)

// $02:8A4F Module07_02_00_InitializeTransition: the shared reset step (which
// advances the step and leaves 8-bit widths) with the byte $0458 kept across
// it. A 16-bit accumulator saves the word; its high byte is dropped from the
// stack after the call, so the return finds its address.
RVZ_BODY(Module07_02_00_InitializeTransition) {
  RVZ_BLOCK(0x8A4F, RVZ_N(M, X, 0xAD, 0x48, 0x20));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0458));
  revoze_pha<M>(cpu);
  RVZ_JSR(0x8CAC, 0x8A53);
  RVZ_BLOCK(0x8A56, RVZ_N(M, 1, 0x68) + RVZ_N(1, 1, 0x8D, 0x60));
  revoze_pla<1>(cpu);
  if (!M) revoze_pull8(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0458));
  RVZ_RTS(0x8A5A);
}
RVZ_ROUTINE(Module07_02_00_InitializeTransition, 0x028A4F, M0X0, M0X1, M1X0, M1X1)

namespace {
// LDA $7EC005; ORA $7EC006 at width M: non-zero while the room now loaded or
// the room left behind is dark (with a 16-bit accumulator the words, so the
// fade position $7E:C007 takes part).
template <int M>
void dark_room_test(CpuState *cpu) {
  revoze_lda<M>(cpu, revoze_ea_long(0x7EC005));
  revoze_ora<M>(cpu, revoze_ea_long(0x7EC006));
}
}  // namespace

// Entries further on that the transition states continue in.
RVZ_BODY(Dungeon_SpiralStaircase11);
RVZ_BODY(Dungeon_SpiralStaircase12);
RVZ_BODY(Dungeon_InterRoomTrans_State4);
RVZ_BODY(Dungeon_Staircase14);
RVZ_BODY(Dungeon_PlayMusicIfDefeated);

// $02:8A87 Dungeon_InterRoomTrans_State3: in a dark change the sub-screen
// layers go off ($1D, and $1E with a 16-bit accumulator); then the room's
// quadrant layout, its sprite graphics set, the scroll mirrors and the first
// quarter of its tile map; the step advances. The callees leave 8-bit widths.
RVZ_BODY(Dungeon_InterRoomTrans_State3) {
  RVZ_BLOCK(0x8A87, RVZ_N(M, X, 0xAF, 0x0F, 0xF0));
  dark_room_test<M>(cpu);
  RVZ_BRANCH(cpu->z, layout);
  RVZ_BLOCK(0x8A91, RVZ_N(M, X, 0x64));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x1D));
layout:
  RVZ_BLOCK(0x8A93, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x02B5DC, 0x8A93);
  RVZ_BLOCK(0x8A97, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00E031, 0x8A97);
  RVZ_BLOCK(0x8A9B, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xBB7B, 0x8A9B);
  RVZ_BLOCK(0x8A9E, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0091C4, 0x8A9E);
  RVZ_BLOCK(0x8AA2, RVZ_N(1, 1, 0xE6, 0x60));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x8AA4);
}
RVZ_ROUTINE(Dungeon_InterRoomTrans_State3, 0x028A87, M0X0, M0X1, M1X0, M1X1)

// $02:8AA5 Dungeon_InterRoomTrans_State10: a fade step first in a dark change,
// then the next quarter of the tile map ($02:8AB3, which advances the step;
// interpreted for a 16-bit accumulator, which it has no entry for).
RVZ_BODY(Dungeon_InterRoomTrans_State10) {
  RVZ_BLOCK(0x8AA5, RVZ_N(M, X, 0xAF, 0x0F, 0xF0));
  dark_room_test<M>(cpu);
  RVZ_BRANCH(cpu->z, lit);
  return Dungeon_SpiralStaircase11_body<M, X>(cpu, f);
lit:
  return revoze_tail(cpu, f, 0x028AB3, 0x028AAD);
}
RVZ_ROUTINE(Dungeon_InterRoomTrans_State10, 0x028AA5, M0X0, M0X1, M1X0, M1X1)

// $02:8AAF Dungeon_SpiralStaircase11: one fade step, then the next quarter of
// the tile map at $02:8AB3 (the fade step leaves 8-bit widths).
RVZ_BODY(Dungeon_SpiralStaircase11) {
  RVZ_BLOCK(0x8AAF, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x00E914, 0x8AAF);
  return revoze_tail(cpu, f, 0x028AB3, 0x028AAF);
}
RVZ_ROUTINE(Dungeon_SpiralStaircase11, 0x028AAF, M0X0, M0X1, M1X0, M1X1)

// ---------------------------------------------------------------------------
// $02:8AB3 Dungeon_InterRoomTrans_notDarkRoom: the next quarter of the room's
// tile map for the NMI upload, then the next step.
RVZ_BODY(Dungeon_InterRoomTrans_notDarkRoom) {
  RVZ_BLOCK(0x8AB3, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x0091C4, 0x8AB3);  // WaterFlood_BuildOneQuadrantForVRAM
  RVZ_BLOCK(0x8AB7, RVZ_N(1, X, 0xE6, 0x60));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x8AB9);
}
RVZ_ROUTINE(Dungeon_InterRoomTrans_notDarkRoom, 0x028AB3, M1X0, M1X1)

// $02:8ABA Dungeon_InterRoomTrans_State9: a fade step first in a dark change,
// then the next quarter of the tile map prepared for upload.
RVZ_BODY(Dungeon_InterRoomTrans_State9) {
  RVZ_BLOCK(0x8ABA, RVZ_N(M, X, 0xAF, 0x0F, 0xF0));
  dark_room_test<M>(cpu);
  RVZ_BRANCH(cpu->z, lit);
  return Dungeon_SpiralStaircase12_body<M, X>(cpu, f);
lit:
  return Dungeon_InterRoomTrans_State4_body<M, X>(cpu, f);
}
RVZ_ROUTINE(Dungeon_InterRoomTrans_State9, 0x028ABA, M0X0, M0X1, M1X0, M1X1)

// $02:8AC4 Dungeon_SpiralStaircase12: one fade step, then on into State4.
RVZ_BODY(Dungeon_SpiralStaircase12) {
  RVZ_BLOCK(0x8AC4, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x00E914, 0x8AC4);
  return Dungeon_InterRoomTrans_State4_body<M, X>(cpu, f);
}
RVZ_ROUTINE(Dungeon_SpiralStaircase12, 0x028AC4, M0X0, M0X1, M1X0, M1X1)

// $02:8AC8 Dungeon_InterRoomTrans_State4: the next quarter of the room's tile
// map prepared for the NMI upload; the step advances (a byte: the quadrant
// routine leaves 8-bit widths).
RVZ_BODY(Dungeon_InterRoomTrans_State4) {
  RVZ_BLOCK(0x8AC8, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x00913F, 0x8AC8);
  RVZ_BLOCK(0x8ACC, RVZ_N(1, 1, 0xE6, 0x60));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x8ACE);
}
RVZ_ROUTINE(Dungeon_InterRoomTrans_State4, 0x028AC8, M0X0, M0X1, M1X0, M1X1)

// $02:8ACF Dungeon_InterRoomTrans_State12: in the inter-room transition waits
// for $0200 to reach 5, then places the player for the landing and, in a dark
// change, runs a fade step; from any other submodule it goes straight on. Then
// the step advances in Dungeon_Staircase14 and the player is reset there.
RVZ_BODY(Dungeon_InterRoomTrans_State12) {
  RVZ_BLOCK(0x8ACF, RVZ_N(1, X, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, advance);
  RVZ_BLOCK(0x8AD5, RVZ_N(1, X, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(!cpu->z, wait);
  RVZ_BLOCK(0x8ADC, RVZ_N(1, X, 0x20));
  RVZ_JSR(0xC12C, 0x8ADC);
  RVZ_BLOCK(0x8ADF, RVZ_N(1, 1, 0xAF, 0x0F, 0xF0));
  dark_room_test<1>(cpu);
  RVZ_BRANCH(cpu->z, landed);
  RVZ_BLOCK(0x8AE9, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00E914, 0x8AE9);
landed:
  return Dungeon_Staircase14_body<1, 1>(cpu, f);
advance:
  return Dungeon_Staircase14_body<1, X>(cpu, f);
wait:
  RVZ_BLOCK(0x8B2D, RVZ_N(1, X, 0x60));  // the RTS that ends the torch reset
  RVZ_RTS(0x8B2D);
}
RVZ_ROUTINE(Dungeon_InterRoomTrans_State12, 0x028ACF, M1X0, M1X1)

// $02:8AED Dungeon_Staircase14: the step advances (the word $B0 with a 16-bit
// accumulator), then on into the torch background and player reset at
// $02:8AEF, native for 8-bit widths only.
RVZ_BODY(Dungeon_Staircase14) {
  RVZ_BLOCK(0x8AED, RVZ_N(M, X, 0xE6));
  revoze_inc<M>(cpu, revoze_ea_dp(cpu, 0xB0));
  return revoze_tail(cpu, f, 0x028AEF, 0x028AED);
}
RVZ_ROUTINE(Dungeon_Staircase14, 0x028AED, M0X0, M0X1, M1X0, M1X1)

// ---------------------------------------------------------------------------
// $02:8AEF Dungeon_ResetTorchBackgroundAndPlayer: the screen-layer bytes for
// the room's layer arrangement, the torch-lit background, then the player reset
// below. $02:8B0C Dungeon_ResetTorchBackgroundAndPlayerInner: ends the
// interactive ancillae and cancels a dash.
RVZ_BODY(Dungeon_ResetTorchBackgroundAndPlayer) {
  RVZ_BLOCK(0x8AEF, RVZ_N(1, 1, 0xA0, 0xAE, 0xBF, 0x10));
  revoze_ldy<1>(cpu, 0x16);
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0414));
  revoze_lda<1>(cpu, revoze_ea_long(0x02894C, cpu->X));  // LayerModeSubscreenTable
  RVZ_BRANCH(!cpu->n, has_subscreen);
  RVZ_BLOCK(0x8AFA, RVZ_N(1, 1, 0xA0, 0xA9));
  revoze_ldy<1>(cpu, 0x17);
  revoze_lda<1>(cpu, 0x00);
has_subscreen:
  RVZ_BLOCK(0x8AFE, RVZ_N(1, 1, 0xE0, 0xD0));
  revoze_cpx<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, store);
  RVZ_BLOCK(0x8B02, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x03);
store:
  RVZ_BLOCK(0x8B04, RVZ_N(1, 1, 0x84, 0x85, 0x22));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x1C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  RVZ_JSL(0x0DFA33, 0x8B08);  // Hud_RestoreTorchBackground
  return revoze_tail_variant(cpu, f, Dungeon_ResetTorchBackgroundAndPlayerInner_M1X1);
}
RVZ_ROUTINE(Dungeon_ResetTorchBackgroundAndPlayer, 0x028AEF, M1X1)

RVZ_BODY(Dungeon_ResetTorchBackgroundAndPlayerInner) {
  RVZ_BLOCK(0x8B0C, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x09AC6B, 0x8B0C);  // Ancilla_TerminateSelectInteractives
  RVZ_BLOCK(0x8B10, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x8B15, RVZ_N(1, 1, 0x64, 0x64, 0xA9, 0x85, 0x85, 0xA9, 0x85, 0x85, 0x8D, 0x8D, 0x85));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xC7));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x032B));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0372));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
done:
  RVZ_BLOCK(0x8B2D, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8B2D);
}
RVZ_ROUTINE(Dungeon_ResetTorchBackgroundAndPlayerInner, 0x028B0C, M1X1)

// $02:8B2E Dungeon_InterRoomTrans_State7: with 16-bit index registers the
// camera words go to the scroll mirrors; outside rooms $0036 and $0038 the
// layer bytes $1C/$1D become $16/$00 ($16/$01 when the room's layer mode has
// a sub-screen byte), unless they hold that already, or the main screen is not
// $17 and main OR sub screen is $17. Then on into the filtering step at
// $02:8B67.
RVZ_BODY(Dungeon_InterRoomTrans_State7) {
  RVZ_BLOCK(0x8B2E,
            RVZ_N(1, X, 0xC2) + RVZ_N(1, 0, 0xA6, 0x86, 0xA6, 0x86, 0xA6, 0xE0, 0xF0));
  revoze_rep(cpu, 0x10);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0xE0));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cpx<0>(cpu, 0x0036);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x8B3F, RVZ_N(1, 0, 0xE0, 0xF0));
  revoze_cpx<0>(cpu, 0x0038);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x8B44, RVZ_N(1, 0, 0xA0, 0xAE, 0xBF, 0xF0));
  revoze_ldy<0>(cpu, 0x0016);
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0414));
  revoze_lda<1>(cpu, revoze_ea_long(0x02894C, cpu->X));
  RVZ_BRANCH(cpu->z, compare);
  RVZ_BLOCK(0x8B50, RVZ_N(1, 0, 0xA0));
  revoze_ldy<0>(cpu, 0x0116);
compare:
  RVZ_BLOCK(0x8B53, RVZ_N(1, 0, 0xC4, 0xF0));
  revoze_cpy<0>(cpu, revoze_ea_dp(cpu, 0x1C));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x8B57, RVZ_N(1, 0, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1C));
  revoze_cmp<1>(cpu, 0x17);
  RVZ_BRANCH(cpu->z, store);
  RVZ_BLOCK(0x8B5D, RVZ_N(1, 0, 0x05, 0xC9, 0xF0));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  revoze_cmp<1>(cpu, 0x17);
  RVZ_BRANCH(cpu->z, done);
store:
  RVZ_BLOCK(0x8B63, RVZ_N(1, 0, 0x84));
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x1C));
done:
  RVZ_BLOCK(0x8B65, RVZ_N(1, 0, 0xE2));
  revoze_sep(cpu, 0x10);
  return revoze_tail(cpu, f, 0x028B67, 0x028B65);
}
RVZ_ROUTINE(Dungeon_InterRoomTrans_State7, 0x028B2E, M1X0, M1X1)

// ---------------------------------------------------------------------------
// $02:8B67 DungeonTransition_RunFiltering: when a room of the change is dark,
// the light level from the lit-torch count (entry 3 when the new room is lit)
// and the fixed colour from it; then the new room's translucency and palettes.
RVZ_BODY(DungeonTransition_RunFiltering) {
  RVZ_BLOCK(0x8B67, RVZ_N(1, 1, 0xAF, 0x0F, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC005));
  revoze_ora<1>(cpu, revoze_ea_long(0x7EC006));
  RVZ_BRANCH(cpu->z, palettes);
  RVZ_BLOCK(0x8B71, RVZ_N(1, 1, 0xA2, 0xAF, 0xF0));
  revoze_ldx<1>(cpu, 0x03);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC005));
  RVZ_BRANCH(cpu->z, light);
  RVZ_BLOCK(0x8B79, RVZ_N(1, 1, 0xAE));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x045A));
light:
  RVZ_BLOCK(0x8B7C, RVZ_N(1, 1, 0xBF, 0x8F, 0x22));
  revoze_lda<1>(cpu, revoze_ea_long(0x02A1E5, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC017));
  RVZ_JSL(0x01FEC1, 0x8B84);  // Dungeon_ApproachFixedColor_variable
  RVZ_BLOCK(0x8B88, RVZ_N(1, 1, 0xA9, 0x8F));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC00B));
palettes:
  RVZ_BLOCK(0x8B8E, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xA1E9, 0x8B8E);  // Dungeon_HandleTranslucencyAndPalette
  RVZ_BLOCK(0x8B91, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8B91);
}
RVZ_ROUTINE(DungeonTransition_RunFiltering, 0x028B67, M1X1)

// $02:8B92 Module07_02_FadedFilter: between two lit rooms the step advances at
// once (a word with a 16-bit accumulator); otherwise one fade step, and a
// second while the fade goes on. The fade step advances the step when the
// fade ends and leaves 8-bit widths.
RVZ_BODY(Module07_02_FadedFilter) {
  RVZ_BLOCK(0x8B92, RVZ_N(M, X, 0xAF, 0x0F, 0xD0));
  dark_room_test<M>(cpu);
  RVZ_BRANCH(!cpu->z, fade);
  RVZ_BLOCK(0x8B9C, RVZ_N(M, X, 0xE6, 0x60));
  revoze_inc<M>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x8B9E);
fade:
  RVZ_BLOCK(0x8B9F, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x00E914, 0x8B9F);
  RVZ_BLOCK(0x8BA3, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC007));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x8BA9, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00E914, 0x8BA9);
done:
  RVZ_BLOCK(0x8BAD, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8BAD);
}
RVZ_ROUTINE(Module07_02_FadedFilter, 0x028B92, M0X0, M0X1, M1X0, M1X1)

// $02:8BAE Dungeon_InterRoomTrans_State15: the transition ends (the shared
// step clears the submodule and caches the room entry); unless the room's
// shutters have moved already ($0468), they start to close (submodule $05) -
// in room $AC only while bit 5 or 4 of $0403 is set; then the room's music.
// The call leaves an 8-bit accumulator; the music routine is native for 8-bit
// index registers only.
RVZ_BODY(Dungeon_InterRoomTrans_State15) {
  RVZ_BLOCK(0x8BAE, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x8D71, 0x8BAE);
  RVZ_BLOCK(0x8BB1, RVZ_N(1, X, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0468));
  RVZ_BRANCH(!cpu->z, music);
  RVZ_BLOCK(0x8BB6, RVZ_N(1, X, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<1>(cpu, 0xAC);
  RVZ_BRANCH(!cpu->z, shutters);
  RVZ_BLOCK(0x8BBC, RVZ_N(1, X, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, shutters);
  RVZ_BLOCK(0x8BC3, RVZ_N(1, X, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  revoze_and<1>(cpu, 0x10);
  RVZ_BRANCH(cpu->z, music);
shutters:
  RVZ_BLOCK(0x8BCA, RVZ_N(1, X, 0xEE, 0x9C, 0x9C, 0xA9, 0x85));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0468));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
music:
  if (X) return Dungeon_PlayMusicIfDefeated_body<1, 1>(cpu, f);
  return revoze_tail(cpu, f, 0x028BD7, 0x028BD5);
}
RVZ_ROUTINE(Dungeon_InterRoomTrans_State15, 0x028BAE, M0X0, M0X1, M1X0, M1X1)

// $02:8BD7 Dungeon_PlayMusicIfDefeated: room $0012 gets music command $14,
// room $0002 $10; a room of the twelve-word list at $02:8954 (searched from
// the last entry down) gets $15 while an enemy that counts for clearing the
// room is still on the screen. Any other room gets no command. X is left
// changed. One body: REP #$20 comes first.
RVZ_BODY(Dungeon_PlayMusicIfDefeated) {
  RVZ_BLOCK(0x8BD7, RVZ_N(0, 1, 0xC2, 0xA2, 0xA5, 0xC9, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_ldx<1>(cpu, 0x14);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<0>(cpu, 0x0012);
  RVZ_BRANCH(cpu->z, store);
  RVZ_BLOCK(0x8BE2, RVZ_N(0, 1, 0xA2, 0xC9, 0xF0));
  revoze_ldx<1>(cpu, 0x10);
  revoze_cmp<0>(cpu, 0x0002);
  RVZ_BRANCH(cpu->z, store);
  RVZ_BLOCK(0x8BE9, RVZ_N(0, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x18);
search:
  RVZ_BLOCK(0x8BEB, RVZ_N(0, 1, 0xCA, 0xCA, 0x30));
  revoze_dex<1>(cpu);
  revoze_dex<1>(cpu);
  RVZ_BRANCH(cpu->n, done);
  RVZ_BLOCK(0x8BEF, RVZ_N(0, 1, 0xDF, 0xD0));
  revoze_cmp<0>(cpu, revoze_ea_long(0x028954, cpu->X));
  RVZ_BRANCH(!cpu->z, search);
  RVZ_BLOCK(0x8BF5, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0x22));
  revoze_sep(cpu, 0x20);
  RVZ_JSL(0x09AF32, 0x8BF7);
  RVZ_BLOCK(0x8BFB, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, done);
  RVZ_BLOCK(0x8BFD, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x15);
store:
  RVZ_BLOCK(0x8BFF, RVZ_N(1, 1, 0x8E));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x012C));
done:
  RVZ_BLOCK(0x8C02, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0x8C04);
}
RVZ_ROUTINE(Dungeon_PlayMusicIfDefeated, 0x028BD7, M0X1, M1X1)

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

// $02:8C78 Module07_0E_01_HandleMusicAndResetProps: spiral stairs in room
// $0007, or in room $0017 unless the last song passed on was $11, give music
// command $F1 while bit 0 of the pendant flags is clear; the stair countdown
// is $58, $6A for stairs leading down; then the shared reset-and-advance step
// (run on into at $02:8CA9) returns for it. One body: REP #$20 comes first.
RVZ_BODY(Module07_0E_01_HandleMusicAndResetProps) {
  RVZ_BLOCK(0x8C78, RVZ_N(0, 1, 0xC2, 0xA5, 0xC9, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<0>(cpu, 0x0007);
  RVZ_BRANCH(cpu->z, pendant);
  RVZ_BLOCK(0x8C81, RVZ_N(0, 1, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0017);
  RVZ_BRANCH(!cpu->z, timer);
  RVZ_BLOCK(0x8C86, RVZ_N(0, 1, 0xAE, 0xE0, 0xF0));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0130));
  revoze_cpx<1>(cpu, 0x11);
  RVZ_BRANCH(cpu->z, timer);
pendant:
  RVZ_BLOCK(0x8C8D, RVZ_N(0, 1, 0xAF, 0x4A, 0xB0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF374));
  revoze_lsr_a<0>(cpu);
  RVZ_BRANCH(cpu->c, timer);
  RVZ_BLOCK(0x8C94, RVZ_N(0, 1, 0xA2, 0x8E));
  revoze_ldx<1>(cpu, 0xF1);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x012C));
timer:
  RVZ_BLOCK(0x8C99, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0xA2, 0xAD, 0x29, 0xF0));
  revoze_sep(cpu, 0x20);
  revoze_ldx<1>(cpu, 0x58);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0462));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, store_timer);
  RVZ_BLOCK(0x8CA4, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x6A);
store_timer:
  RVZ_BLOCK(0x8CA6, RVZ_N(1, 1, 0x8E));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0464));
  return revoze_tail(cpu, f, 0x028CA9, 0x028CA6);
}
RVZ_ROUTINE(Module07_0E_01_HandleMusicAndResetProps, 0x028C78, M0X1, M1X1)

// ---------------------------------------------------------------------------
// $02:8CA9 ResetTransitionPropsAndAdvance_ResetInterface: clears the interface
// state, then runs on into $02:8CAC ResetTransitionPropsAndAdvanceSubmodule,
// the usual first step of a transition: fade counters, mosaic and torch counts
// reset, the player and torch background reset, the auxiliary palettes copied
// into the palette buffer, and the next step.
RVZ_BODY(ResetTransitionPropsAndAdvance_ResetInterface) {
  RVZ_BLOCK(0x8CA9, RVZ_N(M, X, 0x9C));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0200));
  constexpr RevozeFunc next =
      M ? (X ? ResetTransitionPropsAndAdvanceSubmodule_M1X1
             : ResetTransitionPropsAndAdvanceSubmodule_M1X0)
        : (X ? ResetTransitionPropsAndAdvanceSubmodule_M0X1
             : ResetTransitionPropsAndAdvanceSubmodule_M0X0);
  return revoze_tail_variant(cpu, f, next);
}
RVZ_ROUTINE(ResetTransitionPropsAndAdvance_ResetInterface, 0x028CA9, M0X0, M0X1, M1X0, M1X1)

RVZ_BODY(ResetTransitionPropsAndAdvanceSubmodule) {
  RVZ_BLOCK(0x8CAC, RVZ_N(M, X, 0xC2) + RVZ_N(0, 0, 0xA9, 0x8F, 0x8F, 0x8F, 0xA9, 0x8F, 0x9C, 0x9C,
                                               0xAD, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC011));  // mosaic_level
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC009));  // palette_filter_direction
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC007));  // palette_filter_step
  revoze_lda<0>(cpu, 0x001F);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC00B));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0AA6));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x045A));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0458));
  RVZ_BRANCH(cpu->z, no_torch);
  RVZ_BLOCK(0x8CCF, RVZ_N(0, 0, 0xA9, 0x85));
  revoze_lda<0>(cpu, 0xB302);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x99));
no_torch:
  RVZ_BLOCK(0x8CD4, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x9C, 0x20));
  revoze_sep(cpu, 0x30);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0458));
  RVZ_JSR(0x8B0C, 0x8CD9);  // Dungeon_ResetTorchBackgroundAndPlayerInner
  RVZ_BLOCK(0x8CDC, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC769, 0x8CDC);  // Overworld_CopyPalettesToCache
  RVZ_BLOCK(0x8CDF, RVZ_N(1, 1, 0xE6, 0x60));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x8CE1);
}
RVZ_ROUTINE(ResetTransitionPropsAndAdvanceSubmodule, 0x028CAC, M0X0, M0X1, M1X0, M1X1)

// $02:8D01 bank_02_8D01: the palette fade at double speed (the second step
// only while the fade goes on).
RVZ_BODY(bank_02_8D01) {
  RVZ_BLOCK(0x8D01, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00E914, 0x8D01);
  RVZ_BLOCK(0x8D05, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC007));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x8D0B, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00E914, 0x8D0B);
done:
  RVZ_BLOCK(0x8D0F, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8D0F);
}
RVZ_ROUTINE(bank_02_8D01, 0x028D01, M1X1)

// $02:8D10 DungeonTransition_LoadSpriteGFX: the new room's sprite graphics and
// sprites, then the filtering step.
RVZ_BODY(DungeonTransition_LoadSpriteGFX) {
  RVZ_BLOCK(0x8D10, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x00E031, 0x8D10);  // LoadNewSpriteGFXSet
  RVZ_BLOCK(0x8D14, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x09C114, 0x8D14);  // Dungeon_ResetSprites
  RVZ_BLOCK(0x8D18, RVZ_N(1, X, 0x4C));
  RVZ_JMP(0x8B67, 0x8D18);  // DungeonTransition_RunFiltering
}
RVZ_ROUTINE(DungeonTransition_LoadSpriteGFX, 0x028D10, M1X0, M1X1)

// $02:8D1B DungeonTransition_AdjustForFatStairScroll: after fat stairs, the new
// room's scroll, quadrants and screen layers, one floor up (or down when the
// stairs lead down), the stair sounds and timer, the floor indicator, then a
// quarter of the room's tile map.
RVZ_BODY(DungeonTransition_AdjustForFatStairScroll) {
  RVZ_BLOCK(0x8D1B, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xBB7B, 0x8D1B);  // MirrorBg1Bg2Offs: leaves the accumulator 8-bit
  RVZ_BLOCK(0x8D1E, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x02B5DC, 0x8D1E);  // Dungeon_AdjustForRoomLayout: leaves both 8-bit
  RVZ_BLOCK(0x8D22, RVZ_N(1, 1, 0xA0, 0xAE, 0xBF, 0x10));
  revoze_ldy<1>(cpu, 0x16);
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0414));
  revoze_lda<1>(cpu, revoze_ea_long(0x02894C, cpu->X));  // LayerModeSubscreenTable
  RVZ_BRANCH(!cpu->n, layers);
  RVZ_BLOCK(0x8D2D, RVZ_N(1, 1, 0xA0, 0xA9));
  revoze_ldy<1>(cpu, 0x17);
  revoze_lda<1>(cpu, 0x00);
layers:
  RVZ_BLOCK(0x8D31, RVZ_N(1, 1, 0x84, 0x85, 0xE6, 0xA9, 0x85, 0xA2, 0xA0, 0xAD, 0x29, 0xF0));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x1C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xA4));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x57));
  revoze_ldx<1>(cpu, 0x30);
  revoze_ldy<1>(cpu, 0x17);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0462));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, sounds);
  RVZ_BLOCK(0x8D46, RVZ_N(1, 1, 0xA0, 0xC6, 0xC6, 0xA2));
  revoze_ldy<1>(cpu, 0x19);
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0xA4));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0xA4));
  revoze_ldx<1>(cpu, 0x20);
sounds:
  RVZ_BLOCK(0x8D4E, RVZ_N(1, 1, 0x8E, 0x8C, 0xA9, 0x8D, 0x20));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0464));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_lda<1>(cpu, 0x24);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  RVZ_JSR(0x8EC9, 0x8D59);  // Dungeon_PlayBlipAndCacheQuadrantVisits
  RVZ_BLOCK(0x8D5C, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0x8AB3, 0x8D5C);  // Dungeon_InterRoomTrans_notDarkRoom
}
RVZ_ROUTINE(DungeonTransition_AdjustForFatStairScroll, 0x028D1B, M0X0, M0X1, M1X0, M1X1)

// $02:8D5F bank_02_8D5F: the finishing step: once the fade has ended and the
// interface state reads 5, the end of the transition below.
RVZ_BODY(bank_02_8D5F) {
  RVZ_BLOCK(0x8D5F, RVZ_N(1, 1, 0xAF, 0x0F, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC009));
  revoze_ora<1>(cpu, revoze_ea_long(0x7EC007));
  RVZ_BRANCH(!cpu->z, wait);
  RVZ_BLOCK(0x8D69, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_cmp<1>(cpu, 0x05);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    return revoze_tail_variant(cpu, f, ResetThenCacheRoomEntryProperties_M1X1);
  }
wait:
  RVZ_BLOCK(0x8D70, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8D70);
}
RVZ_ROUTINE(bank_02_8D5F, 0x028D5F, M1X1)

// $02:8D81 bank_02_8D81: the current room entry (camera, player, camera bounds,
// quadrants, facing, layers, floor) into room_entry_cache $7E:C180-$7E:C1AA.
namespace {
constexpr uint16_t kCachedDpWordsA[4] = {0xE2, 0xE8, 0x20, 0x22};
constexpr uint16_t kCachedAbsWords[10] = {0x0600, 0x0604, 0x0608, 0x060C, 0x0610,
                                          0x0612, 0x0614, 0x0616, 0x0618, 0x061C};
constexpr uint16_t kCachedDpWordsB[2] = {0xA6, 0xA9};

// From REP #$20 at $02:8D81 to SEP #$20 and the byte copies; the RTS follows.
template <int X>
constexpr uint32_t kCacheRoomEntryCycles =
    RVZ_N(1, X, 0xC2) + 6 * RVZ_N(0, X, 0xA5, 0x8F) + 10 * RVZ_N(0, X, 0xAD, 0x8F) +
    RVZ_N(0, X, 0xE2) + 4 * RVZ_N(1, X, 0xA5, 0x8F) + RVZ_N(1, X, 0xAD, 0x8F, 0x60);

void cache_room_entry(CpuState *cpu) {
  revoze_rep(cpu, 0x20);
  uint32_t to = 0x7EC180;
  for (uint16_t dp : kCachedDpWordsA) {
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, uint8_t(dp)));
    revoze_sta<0>(cpu, revoze_ea_long(to));
    to += 2;
  }
  for (uint16_t abs : kCachedAbsWords) {
    revoze_lda<0>(cpu, revoze_ea_abs(cpu, abs));
    revoze_sta<0>(cpu, revoze_ea_long(to));
    to += 2;
  }
  for (uint16_t dp : kCachedDpWordsB) {
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, uint8_t(dp)));
    revoze_sta<0>(cpu, revoze_ea_long(to));
    to += 2;
  }
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC1A6));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC1A7));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0476));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC1A8));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC1A9));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA4));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC1AA));
}
}  // namespace

// $02:8D71 ResetThenCacheRoomEntryProperties: the usual last step: back to
// player control (the step bytes cleared, words in the 16-bit entries), then
// the room-entry cache of $02:8D81 run on in line.
RVZ_BODY(ResetThenCacheRoomEntryProperties) {
  RVZ_BLOCK(0x8D71, RVZ_N(M, X, 0x9C, 0x64, 0x9C, 0x64, 0x9C, 0x9C));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0418));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0642));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0641));
  RVZ_BLOCK(0x8D81, kCacheRoomEntryCycles<X>);
  cache_room_entry(cpu);
  RVZ_RTS(0x8E0E);
}
RVZ_ROUTINE(ResetThenCacheRoomEntryProperties, 0x028D71, M0X0, M0X1, M1X0, M1X1)

RVZ_BODY(bank_02_8D81) {
  RVZ_BLOCK(0x8D81, kCacheRoomEntryCycles<X>);
  cache_room_entry(cpu);
  RVZ_RTS(0x8E0E);
}
RVZ_ROUTINE(bank_02_8D81, 0x028D81, M1X1)

// $02:8E0F / $02:8E1D: the NMI upload of background character sheets 3 and 4
// (after preparing them) or 5 and 6, then the next step.
RVZ_BODY(DungeonTransition_TriggerBGC34UpdateAndAdvance) {
  RVZ_BLOCK(0x8E0F, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x00DF1A, 0x8E0F);  // PrepTransAuxGfx
  RVZ_BLOCK(0x8E13, RVZ_N(1, X, 0xA9, 0x85, 0x8D, 0xE6, 0x60));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x17));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x8E1C);
}
RVZ_ROUTINE(DungeonTransition_TriggerBGC34UpdateAndAdvance, 0x028E0F, M1X0, M1X1)

RVZ_BODY(DungeonTransition_TriggerBGC56UpdateAndAdvance) {
  RVZ_BLOCK(0x8E1D, RVZ_N(1, X, 0xA9, 0x85, 0x8D, 0xE6, 0x60));
  revoze_lda<1>(cpu, 0x0A);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x17));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x8E26);
}
RVZ_ROUTINE(DungeonTransition_TriggerBGC56UpdateAndAdvance, 0x028E1D, M1X0, M1X1)

// $02:8E63 Module07_07_00_HandleMusicAndResetRoom, falling step $00: in rooms
// $0010, $0007 and $0017 (the whole word) the music fades ($F1); then the
// shared transition reset, which returns for it. One body: REP #$20 comes
// first.
RVZ_SHARED_BODY(Module07_07_00_HandleMusicAndResetRoom) {
  RVZ_BLOCK(0x8E63, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA5, 0xC9, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<0>(cpu, 0x0010);
  RVZ_BRANCH(cpu->z, fade_music);
  RVZ_BLOCK(0x8E6C, RVZ_N(0, 1, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0007);
  RVZ_BRANCH(cpu->z, fade_music);
  RVZ_BLOCK(0x8E71, RVZ_N(0, 1, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0017);
  RVZ_BRANCH(!cpu->z, reset);
fade_music:
  RVZ_BLOCK(0x8E76, RVZ_N(0, 1, 0xA2, 0x8E));
  revoze_ldx<1>(cpu, 0xF1);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x012C));
reset:
  RVZ_BLOCK(0x8E7B, RVZ_N(1, 1, 0xE2, 0x4C));
  revoze_sep(cpu, 0x20);
  RVZ_JMP(0x8CA9, 0x8E7D);
}
RVZ_SHARED_ROUTINE(Module07_07_00_HandleMusicAndResetRoom, 0x028E63, M0X1, M1X1)

// $02:8E80 Module07_07_06_SyncBG1and2, falling step $06: the camera into the
// second scroll pair, the new room's quadrant layout, the screen layers of its
// layer arrangement (no sub-screen layers and main $17 when the table byte has
// bit 7) and one quarter of its tile map. The callees set 8-bit registers
// before anything depends on the entry widths.
RVZ_SHARED_BODY(Module07_07_06_SyncBG1and2) {
  RVZ_BLOCK(0x8E80, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xBB7B, 0x8E80);
  RVZ_BLOCK(0x8E83, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x02B5DC, 0x8E83);
  RVZ_BLOCK(0x8E87, RVZ_N(1, 1, 0xA0, 0xAE, 0xBF, 0x10));
  revoze_ldy<1>(cpu, 0x16);
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0414));
  revoze_lda<1>(cpu, revoze_ea_long(0x02894C, cpu->X));
  RVZ_BRANCH(!cpu->n, screens);
  RVZ_BLOCK(0x8E92, RVZ_N(1, 1, 0xA0, 0xA9));
  revoze_ldy<1>(cpu, 0x17);
  revoze_lda<1>(cpu, 0x00);
screens:
  RVZ_BLOCK(0x8E96, RVZ_N(1, 1, 0x84, 0x85, 0x22));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x1C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  RVZ_JSL(0x0091C4, 0x8E9A);
  RVZ_BLOCK(0x8E9E, RVZ_N(1, 1, 0xE6, 0x60));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x8EA0);
}
RVZ_SHARED_ROUTINE(Module07_07_06_SyncBG1and2, 0x028E80, M0X0, M0X1, M1X0, M1X1)

// $02:8EA1 Module07_07_0F_FallingFadeIn, falling step $0F: one fade step; on
// the frame the fade ends (its direction back at 0) the landing line's high
// byte (the first Y position below the player whose low byte is the one at $51),
// the boss-room music, and the floor: unchanged in rooms $89 and $4F, floor 1
// without the indicator in room $A7, else one floor lower with the indicator
// and quadrant visit of $02:8EC9, into which it runs. The fade step leaves
// 8-bit registers whatever the entry widths.
int Dungeon_PlayBlipAndCacheQuadrantVisits_M1X1(CpuState *cpu);
RVZ_SHARED_BODY(Module07_07_0F_FallingFadeIn) {
  RVZ_BLOCK(0x8EA1, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00E914, 0x8EA1);
  RVZ_BLOCK(0x8EA5, RVZ_N(1, 1, 0xAF, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC009));
  RVZ_BRANCH(!cpu->z, leave);
  RVZ_BLOCK(0x8EAB, RVZ_N(1, 1, 0xA5, 0xA4, 0xC4, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_cpy<1>(cpu, revoze_ea_dp(cpu, 0x51));
  RVZ_BRANCH(!cpu->c, landing_line);
  RVZ_BLOCK(0x8EB3, RVZ_N(1, 1, 0x1A));
  revoze_inc_a<1>(cpu);
landing_line:
  RVZ_BLOCK(0x8EB4, RVZ_N(1, 1, 0x85, 0x20));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x52));
  RVZ_JSR(0x9165, 0x8EB6);
  RVZ_BLOCK(0x8EB9, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<1>(cpu, 0x89);
  RVZ_BRANCH(cpu->z, leave);
  RVZ_BLOCK(0x8EBF, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x4F);
  RVZ_BRANCH(cpu->z, leave);
  RVZ_BLOCK(0x8EC3, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0xA7);
  RVZ_BRANCH(cpu->z, first_floor);
  RVZ_BLOCK(0x8EC7, RVZ_N(1, 1, 0xC6));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0xA4));
  return revoze_tail_variant(cpu, f, Dungeon_PlayBlipAndCacheQuadrantVisits_M1X1);
leave:
  RVZ_BLOCK(0x8ED7, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8ED7);
first_floor:
  RVZ_BLOCK(0x8ED8, RVZ_N(1, 1, 0x9C, 0xA9, 0x85, 0x60));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x04A0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA4));
  RVZ_RTS(0x8EDF);
}
RVZ_SHARED_ROUTINE(Module07_07_0F_FallingFadeIn, 0x028EA1, M0X0, M0X1, M1X0, M1X1)

// ---------------------------------------------------------------------------
// $02:8EC9 Dungeon_PlayBlipAndCacheQuadrantVisits: the HUD floor indicator with
// its sound, and the current quadrant marked visited.
RVZ_BODY(Dungeon_PlayBlipAndCacheQuadrantVisits) {
  RVZ_BLOCK(0x8EC9, RVZ_N(1, X, 0xA9, 0x8D, 0xA9, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x04A0));
  revoze_lda<1>(cpu, 0x24);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  RVZ_JSL(0x02B8CB, 0x8ED3);  // SetAndSaveVisitedQuadrantFlags
  RVZ_BLOCK(0x8ED7, RVZ_N(1, X, 0x60));
  RVZ_RTS(0x8ED7);
}
RVZ_ROUTINE(Dungeon_PlayBlipAndCacheQuadrantVisits, 0x028EC9, M1X0, M1X1)

// $02:8EE0 Module07_07_10_LandRuzaFromFalling, falling step $10: the player
// drops toward the landing line; on the frame of landing (the landing cleared
// the submodule) the falling submodule comes back at step $11 and the first
// half of the sprite-graphics slot 1 loads. A landing tile that chose another
// submodule keeps it.
RVZ_BODY(Module07_07_10_LandRuzaFromFalling) {
  RVZ_BLOCK(0x8EE0, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x079520, 0x8EE0);
  RVZ_BLOCK(0x8EE4, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, leave);
  RVZ_BLOCK(0x8EE8, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, 0x11);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AAA));
  RVZ_JSL(0x00E3FA, 0x8EF5);
leave:
  RVZ_BLOCK(0x8EF9, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8EF9);
}
RVZ_ROUTINE(Module07_07_10_LandRuzaFromFalling, 0x028EE0, M1X1)

// $02:8EFA Module07_07_11_CacheRoomAndSetMusic, falling step $11: once the
// interface state reads 5 the submodule ends with the room-entry cache, the
// room's music and the second half of the sprite-graphics slot.
RVZ_BODY(Module07_07_11_CacheRoomAndSetMusic) {
  RVZ_BLOCK(0x8EFA, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(!cpu->z, leave);
  RVZ_BLOCK(0x8F01, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8D71, 0x8F01);
  RVZ_BLOCK(0x8F04, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8BD7, 0x8F04);
  RVZ_BLOCK(0x8F07, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00E3FA, 0x8F07);
leave:
  RVZ_BLOCK(0x8F0B, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8F0B);
}
RVZ_ROUTINE(Module07_07_11_CacheRoomAndSetMusic, 0x028EFA, M1X1)

namespace {
// The straight stairs inside a room (submodules $08 and $10).

// LDA $044A; CMP #$02: Z set when the player's layer stays as it is.
void test_player_layer_kept(CpuState *cpu) {
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x044A));
  revoze_cmp<1>(cpu, 0x02);
}
// LDA ea; EOR #$01; STA ea.
void toggle_layer_bit(CpuState *cpu, RevozeEa ea) {
  revoze_lda<1>(cpu, ea);
  revoze_eor<1>(cpu, 0x01);
  revoze_sta<1>(cpu, ea);
}
// From `at`: STY $0464; STX $012E; LDA #$01; STA $57; INC $B0; RTS. The walk
// length in Y and the stair sound in X start the walk.
int start_stair_walk(CpuState *cpu, RevozeFrame &f, uint16_t at) {
  RVZ_BLOCK(at, RVZ_N(1, 1, 0x8C, 0x8E, 0xA9, 0x85, 0xE6, 0x60));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x0464));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x57));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(uint16_t(at + 12));
}
// The RTS at `at` that ends a climb frame.
int climb_return(CpuState *cpu, RevozeFrame &f, uint16_t at) {
  RVZ_BLOCK(at, RVZ_N(1, 1, 0x60));
  RVZ_RTS(at);
}
// From `at`: STZ $B0; STZ $0418; STZ $11; JSL SetAndSaveVisitedQuadrantFlags;
// RTS: back to player control with the quadrant marked visited.
int end_climb(CpuState *cpu, RevozeFrame &f, uint16_t at) {
  RVZ_BLOCK(at, RVZ_N(1, 1, 0x64, 0x9C, 0x64, 0x22));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0418));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_JSL(0x02B8CB, uint16_t(at + 7));
  return climb_return(cpu, f, uint16_t(at + 11));
}
}  // namespace

// $02:8F35 Module07_08_00_InitStairs, north staircase, first frame: a walk of
// $3C frames with sound $19, or going up $38 frames with sound $17 and the
// layer bytes to 0 at once ($EE only unless $044A is 2).
RVZ_BODY(Module07_08_00_InitStairs) {
  RVZ_BLOCK(0x8F35, RVZ_N(1, 1, 0x9C, 0xA0, 0xA2, 0xA5, 0x29, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  revoze_ldy<1>(cpu, 0x3C);
  revoze_ldx<1>(cpu, 0x19);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x08);
  RVZ_BRANCH(cpu->z, walk);
  RVZ_BLOCK(0x8F42, RVZ_N(1, 1, 0x9C, 0xA0, 0xA2, 0xAD, 0xC9, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0476));
  revoze_ldy<1>(cpu, 0x38);
  revoze_ldx<1>(cpu, 0x17);
  test_player_layer_kept(cpu);
  RVZ_BRANCH(cpu->z, walk);
  RVZ_BLOCK(0x8F50, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xEE));
walk:
  return start_stair_walk(cpu, f, 0x8F52);
}
RVZ_ROUTINE(Module07_08_00_InitStairs, 0x028F35, M1X1)

// $02:8F5F Module07_08_01_ClimbStairs, north staircase: once the walk is over,
// going down sets the layer bytes to 1, and the submodule ends. Uses no index
// register: one body for both index widths.
RVZ_SHARED_BODY(Module07_08_01_ClimbStairs) {
  RVZ_BLOCK(0x8F5F, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0464));
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    return climb_return(cpu, f, 0x8F85);
  }
  RVZ_BLOCK(0x8F64, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, finish);
  RVZ_BLOCK(0x8F6A, RVZ_N(1, 1, 0xA9, 0x8D, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0476));
  test_player_layer_kept(cpu);
  RVZ_BRANCH(cpu->z, finish);
  RVZ_BLOCK(0x8F76, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
finish:
  return end_climb(cpu, f, 0x8F7A);
}
RVZ_SHARED_ROUTINE(Module07_08_01_ClimbStairs, 0x028F5F, M1X0, M1X1)

// $02:8FB1 Module07_10_00_InitStairs, south staircase, first frame: a walk of
// $3C frames with sound $19, or going down $38 frames with sound $17 and bit 0
// of the layer bytes toggled at once ($EE only unless $044A is 2).
RVZ_BODY(Module07_10_00_InitStairs) {
  RVZ_BLOCK(0x8FB1, RVZ_N(1, 1, 0xA0, 0xA2, 0xA5, 0x29, 0xF0));
  revoze_ldy<1>(cpu, 0x3C);
  revoze_ldx<1>(cpu, 0x19);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, walk);
  RVZ_BLOCK(0x8FBB, RVZ_N(1, 1, 0xA0, 0xA2, 0xAD, 0x49, 0x8D, 0xAD, 0xC9, 0xF0));
  revoze_ldy<1>(cpu, 0x38);
  revoze_ldx<1>(cpu, 0x17);
  toggle_layer_bit(cpu, revoze_ea_abs(cpu, 0x0476));
  test_player_layer_kept(cpu);
  RVZ_BRANCH(cpu->z, walk);
  RVZ_BLOCK(0x8FCE, RVZ_N(1, 1, 0xA5, 0x49, 0x85));
  toggle_layer_bit(cpu, revoze_ea_dp(cpu, 0xEE));
walk:
  return start_stair_walk(cpu, f, 0x8FD4);
}
RVZ_ROUTINE(Module07_10_00_InitStairs, 0x028FB1, M1X1)

// $02:8FE1 Module07_10_01_ClimbStairs, south staircase: once the walk is over,
// going up toggles bit 0 of the layer bytes, and the submodule ends. Uses no
// index register: one body for both index widths.
RVZ_SHARED_BODY(Module07_10_01_ClimbStairs) {
  RVZ_BLOCK(0x8FE1, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0464));
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    return climb_return(cpu, f, 0x900C);
  }
  RVZ_BLOCK(0x8FE6, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x08);
  RVZ_BRANCH(cpu->z, finish);
  RVZ_BLOCK(0x8FEC, RVZ_N(1, 1, 0xAD, 0x49, 0x8D, 0xAD, 0xC9, 0xF0));
  toggle_layer_bit(cpu, revoze_ea_abs(cpu, 0x0476));
  test_player_layer_kept(cpu);
  RVZ_BRANCH(cpu->z, finish);
  RVZ_BLOCK(0x8FFB, RVZ_N(1, 1, 0xA5, 0x49, 0x85));
  toggle_layer_bit(cpu, revoze_ea_dp(cpu, 0xEE));
finish:
  return end_climb(cpu, f, 0x9001);
}
RVZ_SHARED_ROUTINE(Module07_10_01_ClimbStairs, 0x028FE1, M1X0, M1X1)
