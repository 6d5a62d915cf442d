// Translated game routines with entries in $01:C000-$01:C7FF: the room-tag
// routines (the empty tag, the shutter doors opened by a block on its switch or
// by the dungeon's prize, and the chest reveal) and the interpreted entry of
// the room-tag handler.
#include "runtime/revoze_toolkit.h"

// $01:C1BA ChangeDoorToSwitch: rewrites the attribute block at $04B0 (top-left
// tile index times two, bit 15 = 12 tiles wide instead of 10) on every second
// row. Normally the four middle rows become switch tiles ($23); with bit 12 of
// the room state $0402 set, the top and bottom rows become $01 and the four
// between $00. Nothing happens while $04B0 is 0.
RVZ_SHARED_BODY(ChangeDoorToSwitch) {
  RVZ_BLOCK(0xC1BA, RVZ_N(0, 0, 0xC2, 0xAD, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x04B0));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC1C1, RVZ_N(0, 0, 0x29, 0x4A, 0xAA, 0xA0, 0xAD, 0x10));
  revoze_and<0>(cpu, 0x3FFF);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_ldy<0>(cpu, 0x0004);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x04B0));
  RVZ_BRANCH(!cpu->n, form);
  RVZ_BLOCK(0xC1CE, RVZ_N(0, 0, 0xC8));
  revoze_iny<0>(cpu);
form:
  RVZ_BLOCK(0xC1CF, RVZ_N(0, 0, 0xAD, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0402));
  revoze_and<0>(cpu, 0x1000);
  RVZ_BRANCH(cpu->z, switch_rows);
cleared_rows:
  RVZ_BLOCK(0xC1D7,
            RVZ_N(0, 0, 0xA9, 0x9F, 0x9F, 0xA9, 0x9F, 0x9F, 0x9F, 0x9F, 0xE8, 0xE8, 0x88, 0x10));
  revoze_lda<0>(cpu, 0x0101);
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2280, cpu->X));
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2080, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2100, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2180, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2200, cpu->X));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_dey<0>(cpu);
  RVZ_BRANCH(!cpu->n, cleared_rows);
  RVZ_BLOCK(0xC1FA, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC1FC);
switch_rows:
  RVZ_BLOCK(0xC1FD, RVZ_N(0, 0, 0xA9, 0x9F, 0x9F, 0x9F, 0x9F, 0xE8, 0xE8, 0x88, 0x10));
  revoze_lda<0>(cpu, 0x2323);
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2080, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2100, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2180, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2200, cpu->X));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_dey<0>(cpu);
  RVZ_BRANCH(!cpu->n, switch_rows);
done:
  RVZ_BLOCK(0xC215, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC217);
}
RVZ_SHARED_ROUTINE(ChangeDoorToSwitch, 0x01C1BA, M0X0, M0X1, M1X0, M1X1)

// $01:C21C bank_01_C21C: counts the sequence step $0200 up and flips the
// crystal pegs while the peg state $7E:C172 is non-zero.
RVZ_BODY(bank_01_C21C) {
  RVZ_BLOCK(0xC21C, RVZ_N(M, X, 0xEE, 0xAF, 0xF0));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EC172));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC225, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x01C22A, 0xC225);
done:
  RVZ_BLOCK(0xC229, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xC229);
}
RVZ_ROUTINE(bank_01_C21C, 0x01C21C, M1X0, M1X1)

// $01:C22A Dungeon_FlipCrystalPegAttribute: exchanges the crystal-peg
// attributes $66 and $67 over the whole attribute map, both layers, walking
// each quarter of the map at once from the top offset down.
RVZ_SHARED_BODY(Dungeon_FlipCrystalPegAttribute) {
  RVZ_BLOCK(0xC22A, RVZ_N(1, 1, 0xC2) + RVZ_N(1, 0, 0xA2));
  revoze_rep(cpu, 0x10);
  revoze_ldx<0>(cpu, 0x07FF);
tile:
  for (uint16_t q = 0; q < 4; q++) {
    const uint16_t at = uint16_t(0xC22F + 18 * q);
    const uint32_t quarter = 0x7F2000u + 0x0800u * q;
    RVZ_BLOCK(at, RVZ_N(1, 0, 0xBF, 0xC9, 0xF0));
    revoze_lda<1>(cpu, revoze_ea_long(quarter, cpu->X));
    revoze_cmp<1>(cpu, 0x66);
    if (cpu->z) {
      revoze_branch_taken(cpu);
    } else {
      RVZ_BLOCK(uint16_t(at + 8), RVZ_N(1, 0, 0xC9, 0xD0));
      revoze_cmp<1>(cpu, 0x67);
      if (!cpu->z) {
        revoze_branch_taken(cpu);
        continue;
      }
    }
    RVZ_BLOCK(uint16_t(at + 12), RVZ_N(1, 0, 0x49, 0x9F));
    revoze_eor<1>(cpu, 0x01);
    revoze_sta<1>(cpu, revoze_ea_long(quarter, cpu->X));
  }
  RVZ_BLOCK(0xC277, RVZ_N(1, 0, 0xCA, 0x10));
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->n, tile);
  RVZ_BLOCK(0xC27A, RVZ_N(1, 0, 0xE2) + RVZ_N(1, 1, 0x6B));
  revoze_sep(cpu, 0x10);
  RVZ_RTL(0xC27C);
}
RVZ_SHARED_ROUTINE(Dungeon_FlipCrystalPegAttribute, 0x01C22A, M1X0, M1X1)

// $01:C328 Dung_TagRoutine_0x00: the routine of an empty tag slot, a single RTS.
RVZ_SHARED_BODY(Dung_TagRoutine_0x00) {
  RVZ_BLOCK(0xC328, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xC328);
}
RVZ_SHARED_ROUTINE(Dung_TagRoutine_0x00, 0x01C328, M0X0, M0X1, M1X0, M1X1)

// $01:C4E7 RoomTag_RoomTrigger_BlockDoor: while the room's switch state is set
// and the shutters are shut, opens them without a sound. The tag stays.
RVZ_BODY(RoomTag_RoomTrigger_BlockDoor) {
  RVZ_BLOCK(0xC4E7, RVZ_N(M, X, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0642));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC4EC, RVZ_N(M, X, 0xC2) + RVZ_N(0, 0, 0xA2, 0xAD, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, 0x0000);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0468));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC4F6, RVZ_N(0, 0, 0x8E, 0x9C, 0x9C, 0xE2) + RVZ_N(1, 1, 0xA9, 0x85));
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x0468));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
done:
  RVZ_BLOCK(0xC505, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC507);
}
RVZ_ROUTINE(RoomTag_RoomTrigger_BlockDoor, 0x01C4E7, M0X0, M0X1, M1X0, M1X1)

// $01:C508 RoomTag_PrizeTriggerDoorDoor: once the player holds this dungeon's
// prize (a pendant in the first world, a crystal in the second), opens the
// shutters without a sound and ends the tag.
RVZ_BODY(RoomTag_PrizeTriggerDoorDoor) {
  RVZ_BLOCK(0xC508, RVZ_N(M, X, 0xAD, 0x4A, 0xAA, 0xAF, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x040C));
  revoze_lsr_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF3CA));
  RVZ_BRANCH(!cpu->z, second_world);
  RVZ_BLOCK(0xC513, RVZ_N(M, X, 0xAF, 0x3F, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF374));
  revoze_and<M>(cpu, revoze_ea_long(0x02A1A4, cpu->X));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC51D, RVZ_N(M, X, 0x80));
  goto open;
second_world:
  RVZ_BLOCK(0xC51F, RVZ_N(M, X, 0xAF, 0x3F, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF37A));
  revoze_and<M>(cpu, revoze_ea_long(0x02A1A4, cpu->X));
  RVZ_BRANCH(cpu->z, done);
open:
  RVZ_BLOCK(0xC529, RVZ_N(M, X, 0xC2) + RVZ_N(0, 0, 0x9C, 0x9C, 0x9C, 0xE2) +
                        RVZ_N(1, 1, 0xA9, 0x85, 0xA6, 0x74));
  revoze_rep(cpu, 0x30);
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0468));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xAE, cpu->X));
done:
  RVZ_BLOCK(0xC53E, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC540);
}
RVZ_ROUTINE(RoomTag_PrizeTriggerDoorDoor, 0x01C508, M0X0, M0X1, M1X0, M1X1)

// $01:C541 RoomTag_SwitchTrigger_HoldDoor: keeps the shutters open (0) while a
// switch is held down and shut (1) otherwise. A pushed block (an object word of
// 5) forces the state in $0466 when it holds one; else a Doridar block ($0646),
// a sprite ($0642) or the player on a switch holds it. A change starts the
// shutter step, with sound $25 when the doors open. The object search stops at
// the first offset at or past $0478, so an odd end offset cannot run it round
// the bank.
RVZ_SHARED_BODY(RoomTag_SwitchTrigger_HoldDoor) {
  RVZ_BLOCK(0xC541, RVZ_N(0, 0, 0xC2, 0xA9, 0xA2));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, 0x0005);
  revoze_ldx<0>(cpu, 0xFFFE);
object:
  RVZ_BLOCK(0xC549, RVZ_N(0, 0, 0xE8, 0xE8, 0xEC, 0xF0));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_cpx<0>(cpu, revoze_ea_abs(cpu, 0x0478));
  RVZ_BRANCH(cpu->c, holders);  // the game's BEQ: equal at an even end offset
  RVZ_BLOCK(0xC550, RVZ_N(0, 0, 0xDD, 0xD0));
  revoze_cmp<0>(cpu, revoze_ea_abs_read(cpu, 0x0500, cpu->X));
  RVZ_BRANCH(!cpu->z, object);
  RVZ_BLOCK(0xC555, RVZ_N(0, 0, 0xAE, 0xE0, 0xD0));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0466));
  revoze_cpx<0>(cpu, 0xFFFF);
  RVZ_BRANCH(!cpu->z, compare);
holders:
  RVZ_BLOCK(0xC55D, RVZ_N(0, 0, 0xA2, 0xAD, 0x29, 0xD0));
  revoze_ldx<0>(cpu, 0x0000);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0646));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(!cpu->z, compare);
  RVZ_BLOCK(0xC568, RVZ_N(0, 0, 0xAD, 0x29, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0642));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(!cpu->z, compare);
  RVZ_BLOCK(0xC570, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xCDCC, 0xC570);
  RVZ_BLOCK(0xC573, RVZ_N(0, 0, 0xA2, 0xB0));
  revoze_ldx<0>(cpu, 0x0000);
  RVZ_BRANCH(cpu->c, compare);
  RVZ_BLOCK(0xC578, RVZ_N(0, 0, 0xE8));
  revoze_inx<0>(cpu);
compare:
  RVZ_BLOCK(0xC579, RVZ_N(0, 0, 0xEC, 0xF0));
  revoze_cpx<0>(cpu, revoze_ea_abs(cpu, 0x0468));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC57E, RVZ_N(0, 0, 0x8E, 0x9C, 0x9C, 0xE2) + RVZ_N(1, 1, 0x8A, 0xD0));
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x0468));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_sep(cpu, 0x30);
  revoze_set_a<1>(cpu, cpu->X);
  RVZ_BRANCH(!cpu->z, submodule);
  RVZ_BLOCK(0xC58C, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x25);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
submodule:
  RVZ_BLOCK(0xC591, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
done:
  RVZ_BLOCK(0xC595, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC597);
}
RVZ_SHARED_ROUTINE(RoomTag_SwitchTrigger_HoldDoor, 0x01C541, M0X0, M0X1, M1X0, M1X1)

// $01:C599 RoomTag_SwitchTrigger_ToggleDoor: flips the shutter state once each
// time the player steps onto a switch (sound $25, through the pressure plate);
// the latch $0430 holds until the player has left the switch.
RVZ_SHARED_BODY(RoomTag_SwitchTrigger_ToggleDoor) {
  RVZ_BLOCK(0xC599, RVZ_N(0, 0, 0xC2, 0xAD, 0xD0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0430));
  RVZ_BRANCH(!cpu->z, latched);
  RVZ_BLOCK(0xC5A0, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xCD39, 0xC5A0);
  RVZ_BLOCK(0xC5A3, RVZ_N(0, 0, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xC5A5, RVZ_N(0, 0, 0x9C, 0x9C, 0xE2) + RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x20));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x25);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x05);
  RVZ_JSR(0xC5CF, 0xC5B4);
  RVZ_BLOCK(0xC5B7, RVZ_N(1, 1, 0xAD, 0x49, 0x8D, 0xEE, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0468));
  revoze_eor<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0468));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0430));
  goto done;
latched:
  RVZ_BLOCK(0xC5C4, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xCD39, 0xC5C4);
  RVZ_BLOCK(0xC5C7, RVZ_N(0, 0, 0xB0));
  RVZ_BRANCH(cpu->c, done);
  RVZ_BLOCK(0xC5C9, RVZ_N(0, 0, 0x9C));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0430));
done:
  RVZ_BLOCK(0xC5CC, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC5CE);
}
RVZ_SHARED_ROUTINE(RoomTag_SwitchTrigger_ToggleDoor, 0x01C599, M0X0, M0X1, M1X0, M1X1)

// $01:C5CF PushPressurePlate: sets the submodule in A; on a pressure plate
// ($24 tiles) at a non-zero index it first runs the plate step for $20 frames
// (resuming that submodule), moves the player 2 pixels down and redraws the
// plate's tile with common tile $10.
RVZ_BODY(PushPressurePlate) {
  RVZ_BLOCK(0xC5CF, RVZ_N(1, 1, 0x85, 0xA6, 0xE0, 0xF0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_cpx<1>(cpu, 0x23);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC5D7, RVZ_N(1, 1, 0xAD, 0x0D, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x04B6));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x04B7));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC5DF, RVZ_N(1, 1, 0xA5, 0x8D, 0xA9, 0x85, 0xA9, 0x85, 0xC2) +
                        RVZ_N(0, 0, 0xAD, 0x18, 0x69, 0x85, 0xAE, 0xBF, 0x29, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x010C));
  revoze_lda<1>(cpu, 0x17);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0020));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x04B6));
  revoze_lda<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_and<0>(cpu, 0xFE00);
  revoze_cmp<0>(cpu, 0x2400);
  RVZ_BRANCH(cpu->z, position);
  RVZ_BLOCK(0xC605, RVZ_N(0, 0, 0xE8));
  revoze_inx<0>(cpu);
position:
  RVZ_BLOCK(0xC606, RVZ_N(0, 0, 0x8E, 0x86, 0x8A, 0x4A, 0x4A, 0x4A, 0x29, 0x85, 0x8A, 0x29, 0x0A,
                          0x0A, 0x0A, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA0, 0x22));
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x04B6));
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_and<0>(cpu, 0x01F8);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_and<0>(cpu, 0x003F);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sep(cpu, 0x30);
  revoze_ldy<1>(cpu, 0x10);
  RVZ_JSL(0x01E7A9, 0xC622);
done:
  RVZ_BLOCK(0xC626, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC628);
}
RVZ_ROUTINE(PushPressurePlate, 0x01C5CF, M1X1)

// $01:C629 RoomTag_TorchPuzzleDoor: keeps the shutters open (0) while at least
// 4 of the room's 16 torches are lit and shut (1) otherwise; a change starts
// the shutter step with sound $1B.
RVZ_SHARED_BODY(RoomTag_TorchPuzzleDoor) {
  RVZ_BLOCK(0xC629, RVZ_N(0, 0, 0xC2, 0xA2, 0x86));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, 0x0000);
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0x00));
torch:
  RVZ_BLOCK(0xC630, RVZ_N(0, 0, 0xBD, 0x10));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->X));
  RVZ_BRANCH(!cpu->n, next);
  RVZ_BLOCK(0xC635, RVZ_N(0, 0, 0xE6));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
next:
  RVZ_BLOCK(0xC637, RVZ_N(0, 0, 0xE8, 0xE8, 0xE0, 0xD0));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_cpx<0>(cpu, 0x0020);
  RVZ_BRANCH(!cpu->z, torch);
  RVZ_BLOCK(0xC63E, RVZ_N(0, 0, 0xA2, 0xA5, 0xC9, 0x90));
  revoze_ldx<0>(cpu, 0x0001);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<0>(cpu, 0x0004);
  RVZ_BRANCH(!cpu->c, compare);
  RVZ_BLOCK(0xC648, RVZ_N(0, 0, 0xA2));
  revoze_ldx<0>(cpu, 0x0000);
compare:
  RVZ_BLOCK(0xC64B, RVZ_N(0, 0, 0xEC, 0xF0));
  revoze_cpx<0>(cpu, revoze_ea_abs(cpu, 0x0468));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC650, RVZ_N(0, 0, 0x8E, 0x9C, 0x9C, 0xE2) + RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x85));
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x0468));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x1B);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
done:
  RVZ_BLOCK(0xC664, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC666);
}
RVZ_SHARED_ROUTINE(RoomTag_TorchPuzzleDoor, 0x01C629, M0X0, M0X1, M1X0, M1X1)

// $01:C7D8 RoomTag_OperateChestReveal: ends the running tag, then draws every
// chest of the room's list closed into the tile map, gives its four tiles the
// attribute $58 + k, queues four one-tile stripes per chest in a restarted
// upload list, and asks for sound $1A and the stripe upload. The loop stops
// once the index reaches or passes the list length, so an empty or odd-length
// list cannot run the index round the whole bank.
RVZ_SHARED_BODY(RoomTag_OperateChestReveal) {
  RVZ_BLOCK(0xC7D8, RVZ_N(1, 1, 0xE2, 0xA6, 0x74, 0xC2) + RVZ_N(0, 0, 0x9C, 0x9C, 0xA9, 0x85));
  revoze_sep(cpu, 0x30);
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xAE, cpu->X));
  revoze_rep(cpu, 0x30);
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x1000));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_lda<0>(cpu, 0x5858);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
chest:
  RVZ_BLOCK(0xC7EB, RVZ_N(0, 0, 0xAE, 0xBD, 0x29, 0xAA, 0xAD, 0x9F, 0x85, 0xAD, 0x9F, 0x85, 0xAD,
                          0x9F, 0x85, 0xAD, 0x9F, 0x85, 0xAC, 0xB9, 0x29, 0x4A, 0xAA, 0xA5, 0x9F,
                          0x9F, 0x18, 0x69, 0x85, 0xAE, 0xA9, 0x20));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x06E0, cpu->X));
  revoze_and<0>(cpu, 0x3FFF);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  // Top-left, bottom-left, top-right, bottom-right: tile map, then the copy.
  for (uint16_t k = 0; k < 4; k++) {
    static constexpr uint16_t kTileOffset[4] = {0x0000, 0x0080, 0x0002, 0x0082};
    revoze_lda<0>(cpu, revoze_ea_abs(cpu, uint16_t(0xAFEE + 2 * k)));
    revoze_sta<0>(cpu, revoze_ea_long(0x7E2000 + kTileOffset[k], cpu->X));
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, uint8_t(0x02 + 2 * k)));
  }
  revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x06E0, cpu->Y));
  revoze_and<0>(cpu, 0x3FFF);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2040, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0101);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x1000));
  revoze_lda<0>(cpu, 0x0000);
  RVZ_JSR(0xEF0F, 0xC83A);
  RVZ_BLOCK(0xC83D, RVZ_N(0, 0, 0x9D, 0xA9, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1002, cpu->X));
  revoze_lda<0>(cpu, 0x0080);
  RVZ_JSR(0xEF0F, 0xC843);
  RVZ_BLOCK(0xC846, RVZ_N(0, 0, 0x9D, 0xA9, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1008, cpu->X));
  revoze_lda<0>(cpu, 0x0002);
  RVZ_JSR(0xEF0F, 0xC84C);
  RVZ_BLOCK(0xC84F, RVZ_N(0, 0, 0x9D, 0xA9, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x100E, cpu->X));
  revoze_lda<0>(cpu, 0x0082);
  RVZ_JSR(0xEF0F, 0xC855);
  RVZ_BLOCK(0xC858, RVZ_N(0, 0, 0x9D, 0xA5, 0x9D, 0xA5, 0x9D, 0xA5, 0x9D, 0xA5, 0x9D, 0xA9, 0x9D,
                          0x9D, 0x9D, 0x9D, 0xA9, 0x9D, 0x8A, 0x18, 0x69, 0x8D, 0xAD, 0x1A, 0x1A,
                          0x8D, 0xCD, 0xF0));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1014, cpu->X));
  for (uint16_t k = 0; k < 4; k++) {  // the tile words behind their destinations
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, uint8_t(0x02 + 2 * k)));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x1006 + 6 * k), cpu->X));
  }
  revoze_lda<0>(cpu, 0x0100);
  for (uint16_t k = 0; k < 4; k++) revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x1004 + 6 * k), cpu->X));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x101A, cpu->X));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0018);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1000));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_inc_a<0>(cpu);
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x0496));
  RVZ_BRANCH(cpu->c, done);  // the game's BEQ, taken only at the exact length
  RVZ_BLOCK(0xC899, RVZ_N(0, 0, 0x4C));
  goto chest;
done:
  RVZ_BLOCK(0xC89C, RVZ_N(0, 0, 0x9C, 0xE2) + RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x85, 0x60));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x1A);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x14));
  RVZ_RTS(0xC8AA);
}
RVZ_SHARED_ROUTINE(RoomTag_OperateChestReveal, 0x01C7D8, M0X0, M0X1, M1X0, M1X1)

// The room-tag handler runs in the interpreter from the game's own code; it
// reaches the native tag routines through the dispatch table.
RVZ_ALIAS(Dungeon_HandleRoomTags, 0x01C2FD)
