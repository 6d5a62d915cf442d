// Translated game routines with entries in $01:C000-$01:C7FF: the room-tag
// routines (the empty tag, the quadrant and room-clear triggers, the trapdoor
// opener, the shutter doors opened by a block on its switch or by the
// dungeon's prize, and the chest reveal) and the interpreted entry of
// the room-tag handler.
#include "runtime/revoze_toolkit.h"

// $01:C328 Dung_TagRoutine_0x00: the routine of an empty tag slot, a single RTS.
RVZ_SHARED_BODY(Dung_TagRoutine_0x00) {
  RVZ_BLOCK(0xC328, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xC328);
}
RVZ_SHARED_ROUTINE(Dung_TagRoutine_0x00, 0x01C328, M0X0, M0X1, M1X0, M1X1)

// Position filters $01:C432-$01:C460: LDA dp; LSR A; branch; RTS. Bit 0 of the
// cell (the high byte of the player's X at $23 or Y at $21) picks the half of
// the room; when it matches, the filter goes on to the next routine.
template <int M, int X>
int room_tag_position_filter(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint8_t cell,
                             bool goes_on_when_set, uint16_t next) {
  RVZ_BLOCK(entry, RVZ_N(M, X, 0xA5, 0x4A, 0x90));  // BCC and BCS cost alike
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, cell));
  revoze_lsr_a<M>(cpu);
  if (bool(cpu->c) == goes_on_when_set) {
    revoze_branch_taken(cpu);
    RVZ_JMP(next, entry + 3);
  }
  RVZ_BLOCK(uint16_t(entry + 5), RVZ_N(M, X, 0x60));
  RVZ_RTS(entry + 5);
}

// $01:C432 RoomTag_NorthWestTrigger: goes on in the western half.
RVZ_BODY(RoomTag_NorthWestTrigger) {
  return room_tag_position_filter<M, X>(cpu, f, 0xC432, 0x23, false, 0xC456);
}
RVZ_ROUTINE(RoomTag_NorthWestTrigger, 0x01C432, M0X0, M0X1, M1X0, M1X1)

// $01:C438 Dung_TagRoutine_0x2A: goes on in the eastern half.
RVZ_BODY(Dung_TagRoutine_0x2A) {
  return room_tag_position_filter<M, X>(cpu, f, 0xC438, 0x23, true, 0xC456);
}
RVZ_ROUTINE(Dung_TagRoutine_0x2A, 0x01C438, M0X0, M0X1, M1X0, M1X1)

// $01:C43E Dung_TagRoutine_0x2B: goes on in the western half.
RVZ_BODY(Dung_TagRoutine_0x2B) {
  return room_tag_position_filter<M, X>(cpu, f, 0xC43E, 0x23, false, 0xC45C);
}
RVZ_ROUTINE(Dung_TagRoutine_0x2B, 0x01C43E, M0X0, M0X1, M1X0, M1X1)

// $01:C444 Dung_TagRoutine_0x2C: goes on in the eastern half.
RVZ_BODY(Dung_TagRoutine_0x2C) {
  return room_tag_position_filter<M, X>(cpu, f, 0xC444, 0x23, true, 0xC45C);
}
RVZ_ROUTINE(Dung_TagRoutine_0x2C, 0x01C444, M0X0, M0X1, M1X0, M1X1)

// The half filters: the 16-bit accumulator runs one body for both index widths.
// $01:C44A Dung_TagRoutine_0x2D: goes on in the western half.
RVZ_BODY(Dung_TagRoutine_0x2D) {
  return room_tag_position_filter<M, X>(cpu, f, 0xC44A, 0x23, false, 0xC461);
}
RVZ_VARIANT(Dung_TagRoutine_0x2D, 0x01C44A, M0X0)
RVZ_VARIANT_BODY(Dung_TagRoutine_0x2D, 0x01C44A, M0X1, (Dung_TagRoutine_0x2D_body<0, 0>))
RVZ_VARIANT(Dung_TagRoutine_0x2D, 0x01C44A, M1X0)
RVZ_VARIANT(Dung_TagRoutine_0x2D, 0x01C44A, M1X1)
RVZ_DISPATCHER(Dung_TagRoutine_0x2D, 0x01C44A, M0X0, M0X1, M1X0, M1X1)

// $01:C450 Dung_TagRoutine_0x2E: goes on in the eastern half.
RVZ_BODY(Dung_TagRoutine_0x2E) {
  return room_tag_position_filter<M, X>(cpu, f, 0xC450, 0x23, true, 0xC461);
}
RVZ_VARIANT(Dung_TagRoutine_0x2E, 0x01C450, M0X0)
RVZ_VARIANT_BODY(Dung_TagRoutine_0x2E, 0x01C450, M0X1, (Dung_TagRoutine_0x2E_body<0, 0>))
RVZ_VARIANT(Dung_TagRoutine_0x2E, 0x01C450, M1X0)
RVZ_VARIANT(Dung_TagRoutine_0x2E, 0x01C450, M1X1)
RVZ_DISPATCHER(Dung_TagRoutine_0x2E, 0x01C450, M0X0, M0X1, M1X0, M1X1)

// $01:C456 Dung_TagRoutine_0x2F: goes on in the northern half.
RVZ_BODY(Dung_TagRoutine_0x2F) {
  return room_tag_position_filter<M, X>(cpu, f, 0xC456, 0x21, false, 0xC461);
}
RVZ_VARIANT(Dung_TagRoutine_0x2F, 0x01C456, M0X0)
RVZ_VARIANT_BODY(Dung_TagRoutine_0x2F, 0x01C456, M0X1, (Dung_TagRoutine_0x2F_body<0, 0>))
RVZ_VARIANT(Dung_TagRoutine_0x2F, 0x01C456, M1X0)
RVZ_VARIANT(Dung_TagRoutine_0x2F, 0x01C456, M1X1)
RVZ_DISPATCHER(Dung_TagRoutine_0x2F, 0x01C456, M0X0, M0X1, M1X0, M1X1)

// $01:C45C Dung_TagRoutine_0x30: goes on in the southern half, running on into
// the quadrant trigger; otherwise it leaves through the RTS at $01:C45B.
RVZ_BODY(Dung_TagRoutine_0x30) {
  RVZ_BLOCK(0xC45C, RVZ_N(M, X, 0xA5, 0x4A, 0x90));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_lsr_a<M>(cpu);
  RVZ_BRANCH(!cpu->c, north);
  RVZ_JMP(0xC461, 0xC45F);
north:
  RVZ_BLOCK(0xC45B, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xC45B);
}
RVZ_VARIANT(Dung_TagRoutine_0x30, 0x01C45C, M0X0)
RVZ_VARIANT_BODY(Dung_TagRoutine_0x30, 0x01C45C, M0X1, (Dung_TagRoutine_0x30_body<0, 0>))
RVZ_VARIANT(Dung_TagRoutine_0x30, 0x01C45C, M1X0)
RVZ_VARIANT(Dung_TagRoutine_0x30, 0x01C45C, M1X1)
RVZ_DISPATCHER(Dung_TagRoutine_0x30, 0x01C45C, M0X0, M0X1, M1X0, M1X1)

int Dung_TagRoutine_TrapdoorsUp_M1X1(CpuState *cpu);

// $01:C461 RoomTag_QuadrantTrigger: acts by the number of the running tag:
// below $0B the shutter doors rise once the screen is clear, $0B-$28 the
// shutter doors follow the inverted toggle flag, from $29 the chest is revealed
// once the screen is clear.
RVZ_BODY(RoomTag_QuadrantTrigger) {
  RVZ_BLOCK(0xC461, RVZ_N(M, X, 0xA6, 0xB5, 0xC9, 0x90));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xAE, cpu->X));
  revoze_cmp<M>(cpu, 0x0B);
  RVZ_BRANCH(!cpu->c, open_when_clear);
  RVZ_BLOCK(0xC469, RVZ_N(M, X, 0xC9, 0x90));
  revoze_cmp<M>(cpu, 0x29);
  RVZ_BRANCH(!cpu->c, toggle);
  RVZ_BLOCK(0xC46D, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x09AF32, 0xC46D);
  RVZ_BLOCK(0xC471, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, chest_done);
  RVZ_BLOCK(0xC473, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xC7D8, 0xC473);
chest_done:
  RVZ_BLOCK(0xC476, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xC476);
toggle:
  RVZ_BLOCK(0xC477, RVZ_N(M, X, 0xAD, 0x49, 0xCD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0641));
  revoze_eor<M>(cpu, 0x01);
  revoze_cmp<M>(cpu, revoze_ea_abs(cpu, 0x0468));
  RVZ_BRANCH(cpu->z, toggle_done);
  RVZ_BLOCK(0xC481, RVZ_N(M, X, 0x8D, 0xA9, 0x8D, 0xA9, 0x85, 0xC2) + RVZ_N(0, X, 0x9C, 0x9C));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0468));
  revoze_lda<M>(cpu, 0x25);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<M>(cpu, 0x05);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_rep(cpu, 0x20);
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0690));
toggle_done:
  RVZ_BLOCK(0xC495, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC497);
open_when_clear:
  RVZ_BLOCK(0xC498, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x09AF32, 0xC498);
  RVZ_BLOCK(0xC49C, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, not_clear);
  return revoze_tail_variant(cpu, f, Dung_TagRoutine_TrapdoorsUp_M1X1);
not_clear:  // the exit of the trapdoor opener at $01:C4BC
  RVZ_BLOCK(0xC4BC, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC4BE);
}
RVZ_ROUTINE(RoomTag_QuadrantTrigger, 0x01C461, M1X1)

// $01:C49E Dung_TagRoutine_TrapdoorsUp: when the shutter doors are shut (the
// word at $0468 non-zero), marks them open, restarts the shutter step words,
// queues sound $1B and starts the dungeon module's shutter submodule.
RVZ_SHARED_BODY(Dung_TagRoutine_TrapdoorsUp) {
  RVZ_BLOCK(0xC49E, RVZ_N(0, 0, 0xC2, 0xA2, 0xEC, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, 0x0000);
  revoze_cpx<0>(cpu, revoze_ea_abs(cpu, 0x0468));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC4A8, RVZ_N(0, 0, 0x9C, 0x9C, 0x9C, 0xE2) + RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x85));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0468));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x068E));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0690));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x1B);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
done:
  RVZ_BLOCK(0xC4BC, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC4BE);
}
RVZ_SHARED_ROUTINE(Dung_TagRoutine_TrapdoorsUp, 0x01C49E, M0X0, M0X1, M1X0, M1X1)

// $01:C4BF RoomTag_RoomTrigger: once no enemy is left in the room, tag $0A
// raises the shutter doors and any other tag number reveals the chest.
RVZ_BODY(RoomTag_RoomTrigger) {
  RVZ_BLOCK(0xC4BF, RVZ_N(M, X, 0xA6, 0xB5, 0xC9, 0xF0));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xAE, cpu->X));
  revoze_cmp<M>(cpu, 0x0A);
  RVZ_BRANCH(cpu->z, trapdoors);
  RVZ_BLOCK(0xC4C7, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x09AF61, 0xC4C7);
  RVZ_BLOCK(0xC4CB, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xC4CD, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xC7D8, 0xC4CD);
done:
  RVZ_BLOCK(0xC4D0, RVZ_N(M, X, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC4D2);
trapdoors:
  RVZ_BLOCK(0xC4D3, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x09AF61, 0xC4D3);
  RVZ_BLOCK(0xC4D7, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xC4D9, RVZ_N(M, X, 0xB0));
  revoze_branch_taken(cpu);  // BCS: the carry is set here
  RVZ_JMP(0xC49E, 0xC4D9);
}
RVZ_ROUTINE(RoomTag_RoomTrigger, 0x01C4BF, M1X1)

// $01:C4DB RoomTag_RekillableBoss: once no enemy is left in the room, lifts
// the menu block and clears the room's second tag slot.
RVZ_BODY(RoomTag_RekillableBoss) {
  RVZ_BLOCK(0xC4DB, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x09AF61, 0xC4DB);
  RVZ_BLOCK(0xC4DF, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xC4E1, RVZ_N(M, X, 0x9C, 0x64, 0x60));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0FFC));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0xAF));
  RVZ_RTS(0xC4E6);
done:  // the shared exit at $01:C4D0
  RVZ_BLOCK(0xC4D0, RVZ_N(M, X, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC4D2);
}
RVZ_ROUTINE(RoomTag_RekillableBoss, 0x01C4DB, M1X1)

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

// $01:C7A2 RoomTag_KillRoomBlock: once the player stands in the lower-right
// part of the room (bit 0 of both position high bytes) and the screen is clear
// of enemies that count, queues sound $1B and ends its own tag. The slot index
// rides on the stack across the screen test.
RVZ_BODY(RoomTag_KillRoomBlock) {
  RVZ_BLOCK(0xC7A2, RVZ_N(M, X, 0xA5, 0x4A, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xC7A7, RVZ_N(M, X, 0xA5, 0x4A, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xC7AC, RVZ_N(M, X, 0xA5, 0x48, 0x22));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_pha<1>(cpu);
  RVZ_JSL(0x09AF32, 0xC7AF);
  RVZ_BLOCK(0xC7B3, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, enemies_left);
  RVZ_BLOCK(0xC7B5, RVZ_N(M, X, 0xA9, 0x8D, 0xFA, 0x74, 0x60));
  revoze_lda<1>(cpu, 0x1B);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xAE, cpu->X));
  RVZ_RTS(0xC7BD);
enemies_left:
  RVZ_BLOCK(0xC7BE, RVZ_N(M, X, 0x68, 0xE2));
  revoze_pla<1>(cpu);
  revoze_sep(cpu, 0x30);
done:
  RVZ_BLOCK(0xC7C1, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xC7C1);
}
RVZ_ROUTINE(RoomTag_KillRoomBlock, 0x01C7A2, M1X1)

// $01:C7C2 RoomTag_PushBlockForChest: once the room toggle flag is set and no
// stripe upload is pending, runs on into the chest reveal. Both cells are read
// with the entry width of A.
RVZ_BODY(RoomTag_PushBlockForChest) {
  RVZ_BLOCK(0xC7C2, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x14));
  RVZ_BRANCH(!cpu->z, wait);
  RVZ_BLOCK(0xC7C6, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0641));
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xC7D8, 0xC7C9);
  }
wait:
  RVZ_BLOCK(0xC7CB, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xC7CB);
}
RVZ_ROUTINE(RoomTag_PushBlockForChest, 0x01C7C2, M0X0, M0X1, M1X0, M1X1)

// $01:C7CC RoomTag_TriggerChest: while the player is not flashing from a hit,
// asks the shutter check whether the player stands on a floor switch and runs
// on into the chest reveal when so. The carry-clear path ends in the kill-room
// block's last two instructions ($01:C7BF SEP, $01:C7C1 RTS).
RVZ_BODY(RoomTag_TriggerChest) {
  RVZ_BLOCK(0xC7CC, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x031F));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xC7D1, RVZ_N(M, X, 0xC2, 0x20));
  revoze_rep(cpu, 0x30);
  RVZ_JSR(0xCD39, 0xC7D3);
  RVZ_BLOCK(0xC7D6, RVZ_N(0, 0, 0x90));
  RVZ_BRANCH(!cpu->c, narrow);
  RVZ_JMP(0xC7D8, 0xC7D6);  // the reveal follows this routine's last instruction
narrow:
  RVZ_BLOCK(0xC7BF, RVZ_N(0, 0, 0xE2));
  revoze_sep(cpu, 0x30);
done:
  RVZ_BLOCK(0xC7C1, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xC7C1);
}
RVZ_ROUTINE(RoomTag_TriggerChest, 0x01C7CC, M0X0, M0X1, M1X0, M1X1)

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
