// Translated game routines with entries in $01:C000-$01:C7FF: the door-to-switch
// and crystal-peg rewrites of the attribute map, the room-tag routines (the
// empty tag, staircase detection, the quadrant and room-clear triggers, the
// trapdoor opener, the shutter doors opened by a block on its switch or by the
// dungeon's prize, the switch-held, toggle and torch-puzzle doors, the
// boss-room tags and the chest reveal) and the interpreted entry of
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

// $01:C329 Dungeon_DetectStaircase: while the player moves up or down, probes
// the tile attribute at the player's feet (two rows lower when moving down);
// a staircase attribute ($26, $38, $39, $5E, $5F) over a stair-number tile
// ($30-$37) records the stair, its destination room and values, clears the
// player's action state and selects the dungeon module's stair step. Carrying
// an object undoes this frame's vertical move instead. The exits that find no
// staircase share the three instructions before the entry ($C325 PLA, $C326
// SEP #$30, $C328 RTS), copied here. Only the layer read depends on the entry
// index width (byte $EE, or the word $EE-$EF).
RVZ_BODY(Dungeon_DetectStaircase) {
  RVZ_BLOCK(0xC329, RVZ_N(0, X, 0xC2, 0xA5, 0x29, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<0>(cpu, 0x000C);
  RVZ_BRANCH(cpu->z, sep_return);
  RVZ_BLOCK(0xC332, RVZ_N(0, X, 0x85, 0xA8, 0xA5, 0x18, 0x79, 0x29, 0x0A, 0x0A, 0x0A, 0x85, 0xA5,
                          0x29, 0x4A, 0x4A, 0x4A, 0x05, 0xA6, 0xF0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x99EA, cpu->Y));
  revoze_and<0>(cpu, 0x01F8);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_and<0>(cpu, 0x01F8);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_BRANCH(cpu->z, upper_layer);
  RVZ_BLOCK(0xC351, RVZ_N(0, X, 0x09));
  revoze_ora<0>(cpu, 0x1000);
upper_layer:
  RVZ_BLOCK(0xC354, RVZ_N(0, 0, 0xC2, 0xAA, 0x48, 0xA4, 0xC0, 0xD0));
  revoze_rep(cpu, 0x10);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_pha<0>(cpu);
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cpy<0>(cpu, 0x0004);
  RVZ_BRANCH(!cpu->z, probe);
  RVZ_BLOCK(0xC35F, RVZ_N(0, 0, 0x18, 0x69, 0xAA));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
probe:
  RVZ_BLOCK(0xC364, RVZ_N(1, 0, 0xE2, 0xBF, 0xFA, 0xC9, 0xF0));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_pull_index<0>(cpu, cpu->X);
  revoze_cmp<1>(cpu, 0x26);
  RVZ_BRANCH(cpu->z, stairs);
  RVZ_BLOCK(0xC36F, RVZ_N(1, 0, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x38);
  RVZ_BRANCH(cpu->z, stairs);
  RVZ_BLOCK(0xC373, RVZ_N(1, 0, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x39);
  RVZ_BRANCH(cpu->z, stairs);
  RVZ_BLOCK(0xC377, RVZ_N(1, 0, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x5E);
  RVZ_BRANCH(cpu->z, stairs);
  RVZ_BLOCK(0xC37B, RVZ_N(1, 0, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x5F);
  RVZ_BRANCH(!cpu->z, sep_return);
stairs:
  RVZ_BLOCK(0xC37F, RVZ_N(1, 0, 0x48, 0x85, 0xBF, 0xA8, 0x29, 0xC9, 0xD0));
  revoze_pha<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F2040, cpu->X));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_and<1>(cpu, 0xF8);
  revoze_cmp<1>(cpu, 0x30);
  RVZ_BRANCH(!cpu->z, pull_return);
  RVZ_BLOCK(0xC38D, RVZ_N(1, 0, 0xAD, 0x10));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  RVZ_BRANCH(!cpu->n, taken);
  RVZ_BLOCK(0xC392, RVZ_N(1, 0, 0x68, 0xC2) + RVZ_N(0, 0, 0xAD, 0x85, 0x80));
  revoze_pla<1>(cpu);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FC4));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  goto sep_return;
taken:
  RVZ_BLOCK(0xC39C, RVZ_N(0, 0, 0xC2, 0x98, 0x8D, 0xA5, 0x85, 0xE2, 0x22));
  revoze_rep(cpu, 0x20);
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0462));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xA2));
  revoze_sep(cpu, 0x30);
  RVZ_JSL(0x02B929, 0xC3A8);
  RVZ_BLOCK(0xC3AC, RVZ_N(1, 1, 0xE2, 0xA5, 0xC9, 0xF0));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_cmp<1>(cpu, 0x38);
  RVZ_BRANCH(cpu->z, room_edge);
  RVZ_BLOCK(0xC3B4, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x39);
  RVZ_BRANCH(!cpu->z, destination);
room_edge:
  RVZ_BLOCK(0xC3B8, RVZ_N(1, 1, 0xA2, 0x8E, 0xC9, 0xD0));
  revoze_ldx<1>(cpu, 0x20);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0464));
  revoze_cmp<1>(cpu, 0x38);
  RVZ_BRANCH(!cpu->z, south_edge);
  RVZ_BLOCK(0xC3C1, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x02B81C, 0xC3C1);
  RVZ_BLOCK(0xC3C5, RVZ_N(1, 1, 0x80));
  goto destination;
south_edge:
  RVZ_BLOCK(0xC3C7, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x02B77A, 0xC3C7);
destination:
  RVZ_BLOCK(0xC3CB, RVZ_N(1, 1, 0xAD, 0x29, 0xAA, 0xBF, 0x85, 0xBD, 0x8D, 0xA0, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0462));
  revoze_and<1>(cpu, 0x03);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC001, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x063D, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x048A));
  revoze_ldy<1>(cpu, 0x02);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_BRANCH(!cpu->z, layer_selected);
  RVZ_BLOCK(0xC3E3, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0476));
  RVZ_BRANCH(!cpu->z, layer_selected);
  RVZ_BLOCK(0xC3E8, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x00);
layer_selected:
  RVZ_BLOCK(0xC3EA, RVZ_N(1, 1, 0x8C, 0x64, 0x64, 0x64, 0x64, 0x64, 0xA5, 0x29, 0x85, 0x68, 0xC9,
                          0xF0));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x0492));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_pla<1>(cpu);
  revoze_cmp<1>(cpu, 0x26);
  RVZ_BRANCH(cpu->z, walk_stairs);
  RVZ_BLOCK(0xC402, RVZ_N(1, 1, 0xA2, 0xC9, 0xF0));
  revoze_ldx<1>(cpu, 0x12);
  revoze_cmp<1>(cpu, 0x38);
  RVZ_BRANCH(cpu->z, edge_stairs);
  RVZ_BLOCK(0xC408, RVZ_N(1, 1, 0xE8, 0xC9, 0xF0));
  revoze_inx<1>(cpu);
  revoze_cmp<1>(cpu, 0x39);
  RVZ_BRANCH(cpu->z, edge_stairs);
  RVZ_BLOCK(0xC40D, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07F25A, 0xC40D);
  RVZ_BLOCK(0xC411, RVZ_N(1, 1, 0xA9, 0x85, 0x60));
  revoze_lda<1>(cpu, 0x0E);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_RTS(0xC415);
edge_stairs:
  RVZ_BLOCK(0xC416, RVZ_N(1, 1, 0x86, 0x22));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_JSL(0x07F3F3, 0xC418);
  RVZ_BLOCK(0xC41C, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xC41C);
walk_stairs:
  RVZ_BLOCK(0xC41D, RVZ_N(1, 1, 0xA9, 0x85, 0xAD, 0xC9, 0xB0));
  revoze_lda<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x048A));
  revoze_cmp<1>(cpu, 0x34);
  RVZ_BRANCH(cpu->c, high_sound);
  RVZ_BLOCK(0xC428, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x16);
  goto sound;
high_sound:
  RVZ_BLOCK(0xC42C, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x18);
sound:
  RVZ_BLOCK(0xC42E, RVZ_N(1, 1, 0x8D, 0x60));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  RVZ_RTS(0xC431);
pull_return:
  RVZ_BLOCK(0xC325, RVZ_N(1, 0, 0x68));
  revoze_pla<1>(cpu);
sep_return:
  RVZ_BLOCK(0xC326, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC328);
}
RVZ_ROUTINE(Dungeon_DetectStaircase, 0x01C329, M0X0, M0X1, M1X0, M1X1)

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

// $01:C67A RoomTag_Switch_ExplodingWall: once the shutter check finds the
// player on a floor switch, runs on into the blast-wall explosion.
RVZ_BODY(RoomTag_Switch_ExplodingWall) {
  RVZ_BLOCK(0xC67A, RVZ_N(M, X, 0xC2) + RVZ_N(0, 0, 0x20));
  revoze_rep(cpu, 0x30);
  RVZ_JSR(0xCD39, 0xC67C);
  RVZ_BLOCK(0xC67F, RVZ_N(0, 0, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xC681, RVZ_N(0, 0, 0xC2, 0x80));
  revoze_rep(cpu, 0x30);
  RVZ_JMP(0xC68C, 0xC683);
done:
  RVZ_BLOCK(0xC6F9, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC6FB);
}
RVZ_ROUTINE(RoomTag_Switch_ExplodingWall, 0x01C67A, M0X0, M0X1, M1X0, M1X1)

// $01:C685 RoomTag_PullSwitchExplodingWall: once a sprite behaviour has set the
// switch counter (read with the entry width of A), runs on into the explosion.
RVZ_BODY(RoomTag_PullSwitchExplodingWall) {
  RVZ_BLOCK(0xC685, RVZ_N(M, X, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0642));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC68A, RVZ_N(M, X, 0xC2));
  revoze_rep(cpu, 0x30);
  RVZ_JMP(0xC68C, 0xC68A);  // the explosion follows this routine's last instruction
done:
  RVZ_BLOCK(0xC6F9, RVZ_N(M, X, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC6FB);
}
RVZ_ROUTINE(RoomTag_PullSwitchExplodingWall, 0x01C685, M0X0, M0X1, M1X0, M1X1)

// $01:C68C Dung_TagRoutine_BlastWallStuff: finds the room's blast wall (door
// type $30 or $31), leaves the explosion point and orientation in $7F:0018-
// $7F:001D (orientation by the player's half of the room across the wall),
// queues sound $1B, starts the wall clearing, ends the running tag and spawns
// the blast. The search stops at the end of the 16-slot door table: a room
// without a blast wall returns without exploding instead of reading on
// through the bank.
RVZ_BODY(Dung_TagRoutine_BlastWallStuff) {
  RVZ_BLOCK(0xC68C, RVZ_N(0, 0, 0xA0));
  revoze_ldy<0>(cpu, 0xFFFE);
search:
  RVZ_BLOCK(0xC68F, RVZ_N(0, 0, 0xC8, 0xC8, 0xB9, 0x29, 0xC9, 0xD0));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  if (cpu->Y >= 0x0020) goto done;
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x1980, cpu->Y));
  revoze_and<0>(cpu, 0x00FE);
  revoze_cmp<0>(cpu, 0x0030);
  RVZ_BRANCH(!cpu->z, search);
  RVZ_BLOCK(0xC69C, RVZ_N(0, 0, 0x8C, 0xB9, 0x4A, 0x4A, 0x90));
  revoze_sty<0>(cpu, revoze_ea_abs(cpu, 0x0456));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19C0, cpu->Y));
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);  // carry = direction bit 1 (the wall runs north-south)
  RVZ_BRANCH(!cpu->c, vertical);
  RVZ_BLOCK(0xC6A6, RVZ_N(0, 0, 0xA5, 0x0A, 0x29, 0x80));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_asl_a<0>(cpu);
  revoze_and<0>(cpu, 0x0002);
  goto oriented;
vertical:
  RVZ_BLOCK(0xC6AE, RVZ_N(0, 0, 0xA5, 0x29, 0x1A, 0x0A, 0x0A));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_and<0>(cpu, 0x0001);
  revoze_inc_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
oriented:
  RVZ_BLOCK(0xC6B6, RVZ_N(0, 0, 0xAA, 0xBF, 0x8F, 0xB9, 0x18, 0x7F, 0xA8, 0x0A, 0x0A, 0x29,
                          0x18, 0x6D, 0x8F, 0x98, 0x4A, 0x4A, 0x4A, 0x4A, 0x29, 0x18, 0x6D,
                          0x8F, 0xE2) +
                        RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x8D, 0xA6, 0x74, 0x22));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x01C666, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F001C));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19A0, cpu->Y));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x01C670, cpu->X));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_and<0>(cpu, 0x01F8);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x062C));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F001A));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_and<0>(cpu, 0x01F8);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x062E));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F0018));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x1B);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0454));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xAE, cpu->X));
  RVZ_JSL(0x099692, 0xC6F5);
done:
  RVZ_BLOCK(0xC6F9, RVZ_N(M, X, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC6FB);
}
RVZ_ROUTINE(Dung_TagRoutine_BlastWallStuff, 0x01C68C, M0X0)

// $01:C709 RoomTag_GetHeartForPrize: once the boss is beaten (bit 7 of the
// room's event flags), drops the dungeon's prize from above unless the player
// holds its pendant or crystal already, then ends the running tag. The slot
// index $0E is kept on the stack across the spawner.
RVZ_BODY(RoomTag_GetHeartForPrize) {
  RVZ_BLOCK(0xC709, RVZ_N(M, X, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(!cpu->z, beaten);
  RVZ_BLOCK(0xC710, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xC710);
beaten:
  RVZ_BLOCK(0xC711, RVZ_N(M, X, 0xAD, 0x4A, 0xAA, 0xAF, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x040C));
  revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CA));
  RVZ_BRANCH(!cpu->z, second_world);
  RVZ_BLOCK(0xC71C, RVZ_N(M, X, 0xAF, 0x3F, 0x80));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF374));
  revoze_and<1>(cpu, revoze_ea_long(0x02A1A4, cpu->X));
  goto held;
second_world:
  RVZ_BLOCK(0xC726, RVZ_N(M, X, 0xAF, 0x3F));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF37A));
  revoze_and<1>(cpu, revoze_ea_long(0x02A1A4, cpu->X));
held:
  RVZ_BLOCK(0xC72E, RVZ_N(M, X, 0xD0));
  RVZ_BRANCH(!cpu->z, end_tag);
  RVZ_BLOCK(0xC730, RVZ_N(M, X, 0xA9, 0x8D, 0xAD, 0x48, 0xAD, 0x4A, 0xAA, 0xBF, 0x22));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x04C2));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x000E));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x040C));
  revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_long(0x01C6FC, cpu->X));
  RVZ_JSL(0x05A51D, 0xC742);
  RVZ_BLOCK(0xC746, RVZ_N(M, X, 0x68, 0x85));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
end_tag:
  RVZ_BLOCK(0xC749, RVZ_N(M, X, 0xA6, 0x74, 0x60));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xAE, cpu->X));
  RVZ_RTS(0xC74D);
}
RVZ_ROUTINE(RoomTag_GetHeartForPrize, 0x01C709, M1X1)

// $01:C74E RoomTag_Vevaviv: once the boss is beaten while the pyramid hole is
// not yet open, reverts the palette's translucency swap, clears slot 0's tag
// and prepares the exit from the dungeon.
RVZ_BODY(RoomTag_Vevaviv) {
  RVZ_BLOCK(0xC74E, RVZ_N(M, X, 0xAF, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF2DB));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xC756, RVZ_N(M, X, 0xAD, 0x0A, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  revoze_asl_a<1>(cpu);
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xC75C, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x0ED6BB, 0xC75C);
  RVZ_BLOCK(0xC760, RVZ_N(M, X, 0x64, 0x22));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xAE));
  RVZ_JSL(0x00F945, 0xC762);
done:
  RVZ_BLOCK(0xC766, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xC766);
}
RVZ_ROUTINE(RoomTag_Vevaviv, 0x01C74E, M1X1)

// $01:C767 RoomTag_DorirDoor: once no sprite slot is busy (sprites flagged by
// bit 6 of $0F60 are passed over unless in state 4) and the player is not in
// state 1, freezes the player, clears slot 0's tag and starts the dungeon
// module's door-opening step $1A.
RVZ_BODY(RoomTag_DorirDoor) {
  RVZ_BLOCK(0xC767, RVZ_N(M, X, 0xA2));
  revoze_ldx<1>(cpu, 0x0F);
slot:
  RVZ_BLOCK(0xC769, RVZ_N(M, X, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC770, RVZ_N(M, X, 0xBD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F60, cpu->X));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, next);
  RVZ_BLOCK(0xC777, RVZ_N(M, X, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  RVZ_BRANCH(!cpu->z, done);
next:
  RVZ_BLOCK(0xC77C, RVZ_N(M, X, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, slot);
  RVZ_BLOCK(0xC77F, RVZ_N(M, X, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xC785, RVZ_N(M, X, 0xA9, 0x8D, 0x85, 0x64, 0x64, 0xA9, 0x8D, 0x64, 0x64, 0xA9, 0x85,
                          0xA9, 0x85));
  revoze_lda<1>(cpu, 0x1A);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02E4));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xAE));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03EF));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_lda<1>(cpu, 0x64);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xC8));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xC9));
done:
  RVZ_BLOCK(0xC7A1, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xC7A1);
}
RVZ_ROUTINE(RoomTag_DorirDoor, 0x01C767, M1X1)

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
