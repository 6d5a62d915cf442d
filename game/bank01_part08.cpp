// Translated game routines with entries in $01:C000-$01:C7FF: the room-tag
// routines (the empty tag, the shutter doors opened by a block on its switch or
// by the dungeon's prize, and the chest reveal) and the interpreted entry of
// the room-tag handler.
#include "runtime/revoze_toolkit.h"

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
