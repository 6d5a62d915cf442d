// Translated game routines with entries in $01:8800-$01:8FFF: the decoding of
// a room's door entries and of one dungeon room object, the room floors and
// the row of 4 x 4-tile floor blocks, and the room object loop (interpreted).
#include "runtime/revoze_toolkit.h"

// Entries that code earlier in the window runs on into.
int RoomDraw_FloorChunks_M0X0(CpuState *cpu);

// ---------------------------------------------------------------------------
// Door entries. A room lists its doors as 2-byte entries: byte 0 holds the
// position index along the wall (bits 7-4) and the wall (bits 1-0: north,
// south, west, east), byte 1 the door type.

// $01:8916: p x 2 into $02, the door type into $0A and $04, the wall's door
// routine from the long table $01:86F0 into $0E, then X = p x 2 and A = the
// type. The indirect jump JMP ($000E) at $01:8939 is run by the interpreter;
// the door routine returns straight to this routine's caller.
RVZ_BODY(RoomData_DrawObject_Door) {
  RVZ_BLOCK(0x8916, RVZ_N(0, X, 0x29, 0x4A, 0x4A, 0x4A, 0x85, 0xA5, 0xEB, 0x29, 0x85, 0x85, 0xA5,
                          0x29, 0x0A, 0xAA, 0xBF, 0x85, 0xA6, 0xA5));
  revoze_and<0>(cpu, 0x00F0);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_xba(cpu);
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<0>(cpu, 0x0003);
  revoze_asl_a<0>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x0186F0, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  RevozeStackPop();
  return interp_tier_dispatch_balanced(cpu, 0x018939, 0x018939, f.S0, f.fs, 1);
}
RVZ_ROUTINE(RoomData_DrawObject_Door, 0x018916, M0X0, M0X1)

// ---------------------------------------------------------------------------
// Room object decoding.

// $01:893C RoomData_DrawObject: decodes the 3-byte object entry at [$B7] + Y
// (byte 0 in A and, with byte 1, in $00-$01): the top-left tile's tile-map
// offset into $08-$09, the size bits into $B2/$B4, the object number into
// $04-$05, the next entry's offset into $BA, the shape routine's address into
// $0E-$0F; then A = X = the shape's tile-data offset and Y = $08-$09. The
// jump through $0E-$0F that ends each path runs in the interpreter, which
// enters the shape routine natively where it has a dispatch row. The
// accumulator width is set here, so the two entries of each index width run
// one body.
RVZ_BODY(RoomData_DrawObject) {
  RVZ_BLOCK(0x893C, RVZ_N(0, X, 0xE2) + RVZ_N(1, X, 0x29, 0xC9, 0xF0));
  revoze_sep(cpu, 0x20);
  revoze_and<1>(cpu, 0xFC);
  revoze_cmp<1>(cpu, 0xFC);
  RVZ_BRANCH(cpu->z, subtype2);

  // Subtype 1 or 3: column from byte 0, row from byte 1, w and h from their
  // low bits, the object number from byte 2.
  RVZ_BLOCK(0x8944, RVZ_N(1, X, 0x85, 0xA5, 0x29, 0x85, 0xA5, 0x29, 0x85, 0xC8, 0xC8, 0xB7, 0x85,
                          0xC8, 0x84, 0xA5, 0x4A, 0x4A, 0x4A, 0x66, 0x85, 0x64, 0x64, 0xC2) +
                        RVZ_N(0, X, 0xA5, 0x0A, 0xC9, 0xB0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_and<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xB4));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0xB7, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_iny<X>(cpu);
  revoze_sty<X>(cpu, revoze_ea_dp(cpu, 0xBA));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_ror<1>(cpu, revoze_ea_dp(cpu, 0x08));  // bit 2 of byte 1 becomes row bit 0
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_asl_a<0>(cpu);
  revoze_cmp<0>(cpu, 0x01F0);
  RVZ_BRANCH(cpu->c, subtype3);

  // Subtype 1: object number $00-$F7.
  RVZ_BLOCK(0x8972, RVZ_N(0, X, 0xAA, 0xBF, 0x85, 0xBF, 0xAA, 0xA4));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x018200, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_long(0x018000, cpu->X));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x08));
  RevozeStackPop();
  return interp_tier_dispatch_balanced(cpu, 0x018980, 0x018980, f.S0, f.fs, 1);

subtype2:
  // Subtype 2: column in the low bits of byte 0 and the top of byte 1, row in
  // the bottom of byte 1 and the top of byte 2, object number in byte 2's low
  // six bits.
  RVZ_BLOCK(0x8983, RVZ_N(1, X, 0xC2) +
                        RVZ_N(0, X, 0xA5, 0xEB, 0x29, 0x4A, 0x4A, 0x4A, 0x85, 0xC8, 0xB7, 0xEB,
                              0x29, 0x0A, 0x05, 0x85, 0xB7, 0xEB, 0x29, 0xC8, 0xC8, 0x84, 0x0A,
                              0xAA, 0xBF, 0x85, 0xBF, 0xAA, 0xA4));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_xba(cpu);
  revoze_and<0>(cpu, 0x03F0);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_iny<X>(cpu);
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xB7, cpu->Y));
  revoze_xba(cpu);
  revoze_and<0>(cpu, 0x0FC0);
  revoze_asl_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xB7, cpu->Y));
  revoze_xba(cpu);
  revoze_and<0>(cpu, 0x003F);
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_sty<X>(cpu, revoze_ea_dp(cpu, 0xBA));
  revoze_asl_a<0>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x018470, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_long(0x0183F0, cpu->X));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x08));
  RevozeStackPop();
  return interp_tier_dispatch_balanced(cpu, 0x0189B5, 0x0189B5, f.S0, f.fs, 1);

subtype3:
  // Subtype 3: index (byte 2 AND 7) x 16 + h x 4 + w, from the whole words at
  // $B2 and $B4.
  RVZ_BLOCK(0x89B8, RVZ_N(0, X, 0x29, 0x0A, 0x0A, 0x0A, 0x85, 0xA5, 0x0A, 0x0A, 0x05, 0x04, 0xA5,
                          0x0A, 0xAA, 0xBF, 0x85, 0xBF, 0xAA, 0xA4));
  revoze_and<0>(cpu, 0x000E);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xB4));
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_asl_a<0>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x0185F0, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_long(0x0184F0, cpu->X));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x08));
  RevozeStackPop();
  return interp_tier_dispatch_balanced(cpu, 0x0189D9, 0x0189D9, f.S0, f.fs, 1);
}
RVZ_VARIANT_BODY(RoomData_DrawObject, 0x893C, M0X0, (RoomData_DrawObject_body<0, 0>))
RVZ_VARIANT_BODY(RoomData_DrawObject, 0x893C, M0X1, (RoomData_DrawObject_body<0, 1>))
RVZ_VARIANT_BODY(RoomData_DrawObject, 0x893C, M1X0, (RoomData_DrawObject_body<0, 0>))
RVZ_VARIANT_BODY(RoomData_DrawObject, 0x893C, M1X1, (RoomData_DrawObject_body<0, 1>))
RVZ_DISPATCHER(RoomData_DrawObject, 0x01893C, M0X0, M0X1, M1X0, M1X1)

// ---------------------------------------------------------------------------
// Room floors.

// $01:89DC RoomDraw_DrawFloors: aims `room_draw_pointers` at the first layer
// (the pointer set at $01:8719), reads the floor byte at [$B7] + $BA (moving
// $BA on by one), fills the layer with the pattern of the high nibble
// ($0490), switches the pointers' upper two bytes to the second set at
// $01:86F8 and runs on into the fill of the second layer with the pattern of
// the low nibble ($046A).
RVZ_BODY(RoomDraw_DrawFloors) {
  RVZ_BLOCK(0x89DC, RVZ_N(0, 0, 0xA2));
  revoze_ldx<0>(cpu, 0x001E);
first_set:
  RVZ_BLOCK(0x89DF, RVZ_N(0, 0, 0xBF, 0x95, 0xBF, 0x95, 0xCA, 0xCA, 0xCA, 0x10));
  revoze_lda<0>(cpu, revoze_ea_long(0x018719, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xBF, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_long(0x01871A, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xC0, cpu->X));
  revoze_dex<0>(cpu);
  revoze_dex<0>(cpu);
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->n, first_set);
  RVZ_BLOCK(0x89F0, RVZ_N(0, 0, 0xA4, 0xE6, 0x64, 0xB7, 0x48, 0x29, 0x8D, 0xAA, 0x20));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0xBA));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0xBA));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xB7, cpu->Y));
  revoze_pha<0>(cpu);
  revoze_and<0>(cpu, 0x00F0);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0490));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  RVZ_JSR(0x8A1F, 0x8A00);
  RVZ_BLOCK(0x8A03, RVZ_N(0, 0, 0xA2));
  revoze_ldx<0>(cpu, 0x001E);
second_set:
  RVZ_BLOCK(0x8A06, RVZ_N(0, 0, 0xBF, 0x95, 0xCA, 0xCA, 0xCA, 0x10));
  revoze_lda<0>(cpu, revoze_ea_long(0x0186F9, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xC0, cpu->X));
  revoze_dex<0>(cpu);
  revoze_dex<0>(cpu);
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->n, second_set);
  RVZ_BLOCK(0x8A11, RVZ_N(0, 0, 0x64, 0x68, 0x29, 0x0A, 0x0A, 0x0A, 0x0A, 0x8D, 0xAA));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_pla<0>(cpu);
  revoze_and<0>(cpu, 0x000F);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x046A));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  return revoze_tail_variant(cpu, f, RoomDraw_FloorChunks_M0X0);
}
RVZ_ROUTINE(RoomDraw_DrawFloors, 0x0189DC, M0X0)

// $01:8A1F RoomDraw_FloorChunks: fills one layer with the 4 x 4-tile pattern
// at $9B52 + X, quarter by quarter ($0C = 0, 2, 4, 6 into the start offsets at
// $9B02), eight rows of eight blocks each. Ends with $0C = 8, $0E = 0, A = 8
// and Y where a ninth row of the last quarter would start.
RVZ_BODY(RoomDraw_FloorChunks) {
quarter:
  RVZ_BLOCK(0x8A1F, RVZ_N(0, X, 0xA4, 0xB9, 0xA8, 0xA9, 0x85));
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B02, cpu->Y));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
block_row:
  RVZ_BLOCK(0x8A2A, RVZ_N(0, X, 0xA9, 0x20));
  revoze_lda<0>(cpu, 0x0008);
  RVZ_JSR(0x8A44, 0x8A2D);
  RVZ_BLOCK(0x8A30, RVZ_N(0, X, 0x69, 0xA8, 0xC6, 0xD0));
  revoze_adc<0>(cpu, 0x01C0);  // the carry is clear: four tile rows down
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, block_row);
  RVZ_BLOCK(0x8A38, RVZ_N(0, X, 0xE6, 0xE6, 0xA5, 0xC9, 0xD0));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_cmp<0>(cpu, 0x0008);
  RVZ_BRANCH(!cpu->z, quarter);
  RVZ_BLOCK(0x8A43, RVZ_N(0, X, 0x60));
  RVZ_RTS(0x8A43);
}
RVZ_ROUTINE(RoomDraw_FloorChunks, 0x018A1F, M0X0, M0X1)

// $01:8A44 RoomDraw_A_Many32x32Blocks: draws A blocks of 4 x 4 tiles side by
// side from Y on, through `room_draw_pointers`: the 8 pattern words at
// $9B52 + X are rows 0 and 1 of each block and repeat as rows 2 and 3.
// Returns A = Y = the entry Y + 8 per block, X unchanged, carry clear.
RVZ_BODY(RoomDraw_A_Many32x32Blocks) {
  RVZ_BLOCK(0x8A44, RVZ_N(0, X, 0x85));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
next_block:
  RVZ_BLOCK(0x8A46, RVZ_N(0, X, 0xA9, 0x85));
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
two_rows:
  RVZ_BLOCK(0x8A4B, RVZ_N(0, X, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0xBD,
                          0x97, 0xBD, 0x97, 0xBD, 0x97, 0x98, 0x18, 0x69, 0xA8, 0xC6, 0xD0));
  {
    // Row 0, columns 0-3, then row 1, columns 0-3.
    static constexpr uint8_t kPointers[8] = {0xBF, 0xC2, 0xC5, 0xC8, 0xCB, 0xCE, 0xD1, 0xD4};
    for (int i = 0; i < 8; i++) {
      revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * i), cpu->X));
      revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, kPointers[i], cpu->Y));
    }
  }
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0100);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x04));
  RVZ_BRANCH(!cpu->z, two_rows);
  RVZ_BLOCK(0x8A7D, RVZ_N(0, X, 0x98, 0x38, 0xE9, 0xA8, 0xC6, 0xD0));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x01F8);  // back four rows, one block right
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_BRANCH(!cpu->z, next_block);
  RVZ_BLOCK(0x8A87, RVZ_N(0, X, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0x8A88);
}
RVZ_ROUTINE(RoomDraw_A_Many32x32Blocks, 0x018A44, M0X0, M0X1)

// $01:8D80 RoomDraw_1x3_rightwards: A columns, each one tile wide and three
// tall, drawn rightwards from Y through the row 0, 1 and 2 pointers ($BF, $CB,
// $D7); each column takes its own three words (top, middle, bottom) at $9B52 +
// X, six bytes a column. Returns with X past the last column's words, A = X
// and ($0E) = 0.
RVZ_BODY(RoomDraw_1x3_rightwards) {
  RVZ_BLOCK(0x8D80, RVZ_N(M, X, 0x85));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
column:
  RVZ_BLOCK(0x8D82, RVZ_N(M, X, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0x8A, 0x18, 0x69, 0xAA,
                          0xC8, 0xC8, 0xC6, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp_indirect_long(cpu, 0xBF, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B54, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp_indirect_long(cpu, 0xCB, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9B56, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp_indirect_long(cpu, 0xD7, cpu->Y));
  revoze_set_a<M>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0006);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, column);
  RVZ_BLOCK(0x8D9D, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x8D9D);
}
RVZ_ROUTINE(RoomDraw_1x3_rightwards, 0x018D80, M0X0, M0X1)

// The room object loop runs in the interpreter.
RVZ_ALIAS(RoomDraw_DrawAllObjects, 0x0188E4)
