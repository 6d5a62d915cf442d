// Translated game routines with entries in $01:B000-$01:B7FF: room-object size
// decoders, repeated object shapes, the single objects recorded in the
// tile-object lists and the bombable floor.
#include "runtime/revoze_toolkit.h"

int RoomDraw_Rightwards2x2_M0X0(CpuState *cpu);
int RoomDraw_Rightwards2x2_M0X1(CpuState *cpu);

// ---------------------------------------------------------------------------
// Object size decoders. The object walker leaves two 2-bit size fields in $B2
// (high) and $B4 (low); s = $B2 << 2 | $B4.

int Object_SizeAtoAplus15_M0X0(CpuState *cpu);
int Object_SizeAtoAplus15_M0X1(CpuState *cpu);

// $01:B0AC RoomDraw_GetObjectSize_1to16: base 1, then runs on into
// Object_SizeAtoAplus15 at the same widths.
RVZ_BODY(RoomDraw_GetObjectSize_1to16) {
  RVZ_BLOCK(0xB0AC, RVZ_N(0, X, 0xA9));
  revoze_lda<0>(cpu, 0x0001);
  return revoze_tail_variant(cpu, f, X ? Object_SizeAtoAplus15_M0X1 : Object_SizeAtoAplus15_M0X0);
}
RVZ_ROUTINE(RoomDraw_GetObjectSize_1to16, 0x01B0AC, M0X0, M0X1)

// $01:B0AF Object_SizeAtoAplus15: $B2 = A = s + A (ADC with the carry of the
// second shift), $0E = the base, $B4 = 0. Uses no index register.
RVZ_BODY(Object_SizeAtoAplus15) {
  RVZ_BLOCK(0xB0AF, RVZ_N(M, X, 0x85, 0xA5, 0x0A, 0x0A, 0x05, 0x65, 0x85, 0x64, 0x60));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_asl_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_ora<M>(cpu, revoze_ea_dp(cpu, 0xB4));
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0xB4));
  RVZ_RTS(0xB0BD);
}
RVZ_ROUTINE(Object_SizeAtoAplus15, 0x01B0AF, M0X0, M0X1, M1X0, M1X1)

// $01:B0BE / $01:B0CC: $B2 = A = s, or `zero_size` when s is 0 ($B4 and $0E
// stay as they were). `entry` is the routine's address; its blocks follow at
// fixed distances.
template <int X>
static int object_size_or(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t zero_size) {
  RVZ_BLOCK(entry, RVZ_N(0, X, 0xA5, 0x0A, 0x0A, 0x05, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0xB4));
  RVZ_BRANCH(!cpu->z, store);
  RVZ_BLOCK(uint16_t(entry + 8), RVZ_N(0, X, 0xA9));
  revoze_lda<0>(cpu, zero_size);
store:
  RVZ_BLOCK(uint16_t(entry + 11), RVZ_N(0, X, 0x85, 0x60));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  RVZ_RTS(uint16_t(entry + 13));
}

// $01:B0BE RoomDraw_GetObjectSize_1to15or26.
RVZ_BODY(RoomDraw_GetObjectSize_1to15or26) {
  return object_size_or<X>(cpu, f, 0xB0BE, 0x001A);
}
RVZ_ROUTINE(RoomDraw_GetObjectSize_1to15or26, 0x01B0BE, M0X0, M0X1)

// $01:B0CC RoomDraw_GetObjectSize_1to15or32.
RVZ_BODY(RoomDraw_GetObjectSize_1to15or32) {
  return object_size_or<X>(cpu, f, 0xB0CC, 0x0020);
}
RVZ_ROUTINE(RoomDraw_GetObjectSize_1to15or32, 0x01B0CC, M0X0, M0X1)

// ---------------------------------------------------------------------------
// The tile-object lists. Objects that can later be lifted, hammered, pushed or
// bombed are drawn as 2 x 2 blocks (by running on into RoomDraw_Rightwards2x2)
// and recorded in seven word lists of 16 entries: kind $0500, stream offset
// $0520, position $0540 (+ $2000 on the second buffer, whose pointer at $BF
// reads $4000) and the four replacement words $0560, $0580, $05A0 and $05C0;
// $042C is the next entry's offset. Like the console, nothing here checks an
// offset against the lists' length.

// Helpers return kRunOn when the routine goes on after them.
constexpr int kRunOn = -1;

// Records an entry with the kind word in A: PHX, X = $042C, kind, $042C += 2,
// $BA, Y (OR $2000 on the second buffer). The code of DrawBigGraySegment at
// $01:B33A and of bank_01_B429 at $01:B429; its second block is at entry +
// $1D. The caller charges the block that follows. With charge_first false the
// caller has charged the first block with its own instructions before it.
template <int X>
constexpr uint32_t kRecordKindCycles = RVZ_N(0, X, 0xDA, 0xAE, 0x9D, 0xEE, 0xEE, 0xA5, 0x9D, 0x98,
                                             0x9D, 0xA5, 0xC9, 0xD0);
template <int X>
static int record_kind_in_a(CpuState *cpu, uint16_t entry, bool charge_first) {
  if (charge_first) RVZ_BLOCK(entry, kRecordKindCycles<X>);
  revoze_push_index<X>(cpu, cpu->X);
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0500, cpu->X));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xBA));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0520, cpu->X));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0540, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xBF));
  revoze_cmp<0>(cpu, 0x4000);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(uint16_t(entry + 0x1D), RVZ_N(0, X, 0x98, 0x09, 0x9D));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_ora<0>(cpu, 0x2000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0540, cpu->X));
done:
  return kRunOn;
}

// ---------------------------------------------------------------------------
// Repeated object shapes: tile words from $9B52 + X through the tilemap
// pointers at $BF-$DF indexed by Y. With an 8-bit accumulator each copy moves
// the low byte of the word; with 8-bit index registers X and Y are bytes.

// Copies n tile words ($9B52 + X + 2k) through the pointers `cells`.
template <int M>
inline void copy_object_words(CpuState *cpu, const uint8_t *cells, int n) {
  for (int k = 0; k < n; k++) {
    revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * k), cpu->X));
    revoze_sta<M>(cpu, revoze_ea_dp_indirect_long(cpu, cells[k], cpu->Y));
  }
}

// $01:B220 RoomDraw_Downwards4x2VariableSpacing: $B2 blocks of 4 x 2 tiles,
// the same eight words each, Y moving on by the spacing in A (kept in $0E).
RVZ_BODY(RoomDraw_Downwards4x2VariableSpacing) {
  RVZ_BLOCK(0xB220, RVZ_N(M, X, 0x85));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
block:
  RVZ_BLOCK(0xB222, RVZ_N(M, X, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0xBD,
                          0x97, 0xBD, 0x97, 0xBD, 0x97, 0x98, 0x18, 0x65, 0xA8, 0xC6, 0xD0));
  {
    static constexpr uint8_t kCells[8] = {0xBF, 0xC2, 0xC5, 0xC8, 0xCB, 0xCE, 0xD1, 0xD4};
    copy_object_words<M>(cpu, kCells, 8);
  }
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0xB2));
  RVZ_BRANCH(!cpu->z, block);
  RVZ_BLOCK(0xB253, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xB253);
}
RVZ_ROUTINE(RoomDraw_Downwards4x2VariableSpacing, 0x01B220, M0X0, M0X1, M1X0, M1X1)

// $01:B279 RoomDraw_DrawObject2x2and1: a column of five tiles (rows 0-4).
RVZ_BODY(RoomDraw_DrawObject2x2and1) {
  RVZ_BLOCK(0xB279, RVZ_N(M, X, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0x60));
  static constexpr uint8_t kCells[5] = {0xBF, 0xCB, 0xD7, 0xDA, 0xDD};
  copy_object_words<M>(cpu, kCells, 5);
  RVZ_RTS(0xB292);
}
RVZ_ROUTINE(RoomDraw_DrawObject2x2and1, 0x01B279, M0X0, M0X1, M1X0, M1X1)

// $01:B2CE bank_01_B2CE: the word at $9B52 + X repeated $B2 times along row 0
// (counted in $0A); returns A = $08 with the carry clear.
RVZ_BODY(bank_01_B2CE) {
  RVZ_BLOCK(0xB2CE, RVZ_N(0, 0, 0xA5, 0x85, 0xBD));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->X));
run:
  RVZ_BLOCK(0xB2D5, RVZ_N(0, 0, 0x97, 0xC8, 0xC8, 0xC6, 0xD0));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xBF, cpu->Y));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_BRANCH(!cpu->z, run);
  RVZ_BLOCK(0xB2DD, RVZ_N(0, 0, 0xA5, 0x18, 0x60));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xB2E0);
}
RVZ_ROUTINE(bank_01_B2CE, 0x01B2CE, M0X0)

// $01:B2E1 RoomDraw_RightwardShelfEnd: a column of four tiles (rows 0-3).
RVZ_BODY(RoomDraw_RightwardShelfEnd) {
  RVZ_BLOCK(0xB2E1, RVZ_N(M, X, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0x60));
  static constexpr uint8_t kCells[4] = {0xBF, 0xCB, 0xD7, 0xDA};
  copy_object_words<M>(cpu, kCells, 4);
  RVZ_RTS(0xB2F5);
}
RVZ_ROUTINE(RoomDraw_RightwardShelfEnd, 0x01B2E1, M0X0, M0X1, M1X0, M1X1)

// $01:B2F6 RoomDraw_RightwardBarSegment: a column of three tiles (rows 0-2).
RVZ_BODY(RoomDraw_RightwardBarSegment) {
  RVZ_BLOCK(0xB2F6, RVZ_N(M, X, 0xBD, 0x97, 0xBD, 0x97, 0xBD, 0x97, 0x60));
  static constexpr uint8_t kCells[3] = {0xBF, 0xCB, 0xD7};
  copy_object_words<M>(cpu, kCells, 3);
  RVZ_RTS(0xB305);
}
RVZ_ROUTINE(RoomDraw_RightwardBarSegment, 0x01B2F6, M0X0, M0X1, M1X0, M1X1)

// $01:B33A DrawBigGraySegment: records a tile object of kind A whose
// replacement words are the four tiles now under the block, then draws the
// 2 x 2 block by running on into RoomDraw_Rightwards2x2.
RVZ_BODY(DrawBigGraySegment) {
  const int r = record_kind_in_a<X>(cpu, 0xB33A, true);
  if (r != kRunOn) return r;
  RVZ_BLOCK(0xB35E, RVZ_N(0, X, 0xB7, 0x9D, 0xB7, 0x9D, 0xB7, 0x9D, 0xB7, 0x9D, 0xFA, 0x4C));
  static constexpr uint8_t kCells[4] = {0xBF, 0xCB, 0xC2, 0xCE};
  for (int i = 0; i < 4; i++) {
    revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, kCells[i], cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x0560 + 0x20 * i), cpu->X));
  }
  revoze_pull_index<X>(cpu, cpu->X);
  return revoze_tail_variant(cpu, f, X ? RoomDraw_Rightwards2x2_M0X1 : RoomDraw_Rightwards2x2_M0X0);
}
RVZ_ROUTINE(DrawBigGraySegment, 0x01B33A, M0X0, M0X1)

// ---------------------------------------------------------------------------
// Single room objects.

// The pot and the hammer peg: fixed kind and replacement words. `entry` is the
// routine's address; `close_cycles` the cycles of what ends its third block.
template <int X>
static int record_fixed_tile_object(CpuState *cpu, uint16_t entry, uint16_t kind,
                                    const uint16_t (&words)[4], uint32_t close_cycles) {
  RVZ_BLOCK(entry, RVZ_N(0, X, 0xDA, 0xAE, 0xEE, 0xEE, 0xA9, 0x9D, 0xA5, 0x9D, 0x98, 0x9D, 0xA5,
                         0xC9, 0xD0));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_lda<0>(cpu, kind);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0500, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xBA));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0520, cpu->X));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0540, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xBF));
  revoze_cmp<0>(cpu, 0x4000);
  RVZ_BRANCH(!cpu->z, replacements);
  RVZ_BLOCK(uint16_t(entry + 0x20), RVZ_N(0, X, 0x98, 0x09, 0x9D));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_ora<0>(cpu, 0x2000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0540, cpu->X));
replacements:
  RVZ_BLOCK(uint16_t(entry + 0x27),
            RVZ_N(0, X, 0xA9, 0x9D, 0xA9, 0x9D, 0xA9, 0x9D, 0xA9, 0x9D, 0xFA) + close_cycles);
  for (int i = 0; i < 4; i++) {
    revoze_lda<0>(cpu, words[i]);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x0560 + 0x20 * i), cpu->X));
  }
  revoze_pull_index<X>(cpu, cpu->X);
  return kRunOn;
}

// The code of $01:B429 (bank_01_B429): records a piece with the kind word in
// A and the four replacement words at $9B52 + $0E (then $0E += 8), and draws
// it. RoomDraw_BombableFloor runs on into it inline for its fourth piece, with
// the cycles of its own first block already charged (charge_first false).
static int tile_object_piece(CpuState *cpu, RevozeFrame &f, bool charge_first) {
  const int r = record_kind_in_a<0>(cpu, 0xB429, charge_first);
  if (r != kRunOn) return r;
  RVZ_BLOCK(0xB44D, RVZ_N(0, 0, 0x5A, 0xA4, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9, 0x9D, 0x98,
                          0x18, 0x69, 0x85, 0x7A, 0xFA, 0x4C));
  revoze_push_index<0>(cpu, cpu->Y);
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  for (int i = 0; i < 4; i++) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * i), cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x0560 + 0x20 * i), cpu->X));
  }
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_pull_index<0>(cpu, cpu->Y);
  revoze_pull_index<0>(cpu, cpu->X);
  return revoze_tail_variant(cpu, f, RoomDraw_Rightwards2x2_M0X0);
}

// $01:B395 RoomDraw_SinglePot: kind $1111; drawn from $0E92 instead of the
// caller's X when the word at $7E:F3CA is not zero.
RVZ_BODY(RoomDraw_SinglePot) {
  static constexpr uint16_t kWords[4] = {0x0D0E, 0x0D1E, 0x4D0E, 0x4D1E};
  const int r = record_fixed_tile_object<X>(cpu, 0xB395, 0x1111, kWords, RVZ_N(0, X, 0xAF, 0xF0));
  if (r != kRunOn) return r;
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF3CA));
  RVZ_BRANCH(cpu->z, draw);
  RVZ_BLOCK(0xB3DB, RVZ_N(0, X, 0xA2));
  revoze_ldx<0>(cpu, 0x0E92);
draw:
  RVZ_BLOCK(0xB3DE, RVZ_N(0, X, 0x4C));
  return revoze_tail_variant(cpu, f, RoomDraw_Rightwards2x2_M0X0);
}
RVZ_ROUTINE(RoomDraw_SinglePot, 0x01B395, M0X0)

// The framed square at $01:8DDC-$01:8E66 (RoomDraw_FramedSquare, no entry of
// its own; RoomDraw_BombableFloor jumps into it with X = $05AA, Y = dp $08 =
// the top-left position and $B2 = $B4 = 0): n x n tiles, n = 4 from the size
// decoder, filled with the word at $9B52 + X, then framed: top and bottom rows
// from $063C and $0642 (corner, middle, corner), left and right columns of
// the inner rows from $0648 and $064A. Returns to the floor's caller.
static int framed_square(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0x8DDC, RVZ_N(0, 0, 0xA9, 0x20));
  revoze_lda<0>(cpu, 0x0004);
  RVZ_JSR(0xB0AF, 0x8DDF);
  RVZ_BLOCK(0x8DE2, RVZ_N(0, 0, 0x85, 0x85, 0x5A));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xB4));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_push_index<0>(cpu, cpu->Y);
fill_row:
  RVZ_BLOCK(0x8DE7, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xB2CE, 0x8DE7);
  RVZ_BLOCK(0x8DEA, RVZ_N(0, 0, 0x85, 0x69, 0x85, 0xA8, 0xC6, 0xD0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_adc<0>(cpu, 0x0080);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, fill_row);
  RVZ_BLOCK(0x8DF6, RVZ_N(0, 0, 0x7A, 0x84, 0xA9, 0x85, 0xA2));
  revoze_pull_index<0>(cpu, cpu->Y);
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldx<0>(cpu, 0x063C);
edge_row:
  RVZ_BLOCK(0x8E01, RVZ_N(0, 0, 0xA5, 0x3A, 0x3A, 0x85, 0xBD, 0x97, 0xBD));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_dec_a<0>(cpu);
  revoze_dec_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xBF, cpu->Y));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B54, cpu->X));
row_middle:
  RVZ_BLOCK(0x8E0F, RVZ_N(0, 0, 0x97, 0xC8, 0xC8, 0xC6, 0xD0));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xC2, cpu->Y));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_BRANCH(!cpu->z, row_middle);
  RVZ_BLOCK(0x8E17, RVZ_N(0, 0, 0xBD, 0x97, 0x8A, 0x18, 0x69, 0xAA, 0xA4, 0xC6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B56, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xC2, cpu->Y));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0006);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, edge_row);
  RVZ_BLOCK(0x8E28, RVZ_N(0, 0, 0xA5, 0x18, 0x69, 0xA4, 0x88, 0x84, 0xC6));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_dey<0>(cpu);
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0xB4));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0xB4));
last_column:
  RVZ_BLOCK(0x8E35, RVZ_N(0, 0, 0x1A, 0x1A, 0x88, 0xD0));
  revoze_inc_a<0>(cpu);
  revoze_inc_a<0>(cpu);
  revoze_dey<0>(cpu);
  RVZ_BRANCH(!cpu->z, last_column);
  RVZ_BLOCK(0x8E3A, RVZ_N(0, 0, 0x85, 0xA9, 0x85, 0xA5, 0x18, 0x69, 0xA8, 0xA2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_ldx<0>(cpu, 0x0648);
edge_column:
  RVZ_BLOCK(0x8E4B, RVZ_N(0, 0, 0xA5, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xB4));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
column_cell:
  RVZ_BLOCK(0x8E4F, RVZ_N(0, 0, 0xBD, 0x97, 0x98, 0x18, 0x69, 0xA8, 0xC6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xBF, cpu->Y));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_BRANCH(!cpu->z, column_cell);
  RVZ_BLOCK(0x8E5E, RVZ_N(0, 0, 0xE8, 0xE8, 0xA4, 0xC6, 0xD0));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, edge_column);
  RVZ_BLOCK(0x8E66, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0x8E66);
}

// $01:B3E1 RoomDraw_BombableFloor: a 4 x 4 floor at Y recorded as four pieces
// of kinds $3030-$3333 (replacement words from $05BA on), the fourth by
// running on into the code of bank_01_B429; in room $0065 with bit 4 of
// $0403 set, the framed square instead, recording nothing.
RVZ_BODY(RoomDraw_BombableFloor) {
  RVZ_BLOCK(0xB3E1, RVZ_N(0, 0, 0xA5, 0xC9, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<0>(cpu, 0x0065);
  RVZ_BRANCH(!cpu->z, pieces);
  RVZ_BLOCK(0xB3E8, RVZ_N(0, 0, 0xAD, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0402));
  revoze_and<0>(cpu, 0x1000);
  RVZ_BRANCH(cpu->z, pieces);
  RVZ_BLOCK(0xB3F0, RVZ_N(0, 0, 0x64, 0x64, 0xA2, 0x4C));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0xB4));
  revoze_ldx<0>(cpu, 0x05AA);
  return framed_square(cpu, f);
pieces:
  RVZ_BLOCK(0xB3FA, RVZ_N(0, 0, 0x84, 0xA9, 0x85, 0xA2, 0xA9, 0x20));
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, 0x05BA);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldx<0>(cpu, 0x0220);
  revoze_lda<0>(cpu, 0x3030);
  RVZ_JSR(0xB429, 0xB407);
  RVZ_BLOCK(0xB40A, RVZ_N(0, 0, 0xA2, 0xA9, 0x20));
  revoze_ldx<0>(cpu, 0x0228);
  revoze_lda<0>(cpu, 0x3131);
  RVZ_JSR(0xB429, 0xB410);
  RVZ_BLOCK(0xB413, RVZ_N(0, 0, 0xA5, 0x18, 0x69, 0xA8, 0xA2, 0xA9, 0x20));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0100);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_ldx<0>(cpu, 0x0230);
  revoze_lda<0>(cpu, 0x3232);
  RVZ_JSR(0xB429, 0xB420);
  // The block at $01:B423 runs on through $01:B429 into the piece's code.
  RVZ_BLOCK(0xB423, RVZ_N(0, 0, 0xA2, 0xA9) + kRecordKindCycles<0>);
  revoze_ldx<0>(cpu, 0x0238);
  revoze_lda<0>(cpu, 0x3333);
  return tile_object_piece(cpu, f, false);
}
RVZ_ROUTINE(RoomDraw_BombableFloor, 0x01B3E1, M0X0)

// $01:B429 bank_01_B429: one piece of a recorded 2 x 2 object, kind word in A,
// replacement words from $9B52 + $0E.
RVZ_BODY(bank_01_B429) {
  return tile_object_piece(cpu, f, true);
}
RVZ_ROUTINE(bank_01_B429, 0x01B429, M0X0)

// $01:B493 RoomDraw_HammerPegSingle: kind $4040. The 8-bit index body pushes
// one byte of X and takes the low byte of $042C as the entry offset.
RVZ_BODY(RoomDraw_HammerPegSingle) {
  static constexpr uint16_t kWords[4] = {0x19D8, 0x19D9, 0x59D8, 0x59D9};
  const int r = record_fixed_tile_object<X>(cpu, 0xB493, 0x4040, kWords, RVZ_N(0, X, 0x4C));
  if (r != kRunOn) return r;
  return revoze_tail_variant(cpu, f, X ? RoomDraw_Rightwards2x2_M0X1 : RoomDraw_Rightwards2x2_M0X0);
}
RVZ_ROUTINE(RoomDraw_HammerPegSingle, 0x01B493, M0X0, M0X1)

// $01:B4D6 DrawObjects_PushableBlock: kind 0, the position stored as Y came
// (no second-buffer mark); the replacement words are the tiles under the
// block at Y AND $3FFF, which is where it is drawn from $0E52.
RVZ_BODY(DrawObjects_PushableBlock) {
  RVZ_BLOCK(0xB4D6, RVZ_N(0, 0, 0xAE, 0xEE, 0xEE, 0x9E, 0xA5, 0x9D, 0x98, 0x9D, 0x29, 0xA8, 0xB7,
                          0x9D, 0xB7, 0x9D, 0xB7, 0x9D, 0xB7, 0x9D, 0xA2, 0x4C));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0500, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xBA));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0520, cpu->X));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0540, cpu->X));
  revoze_and<0>(cpu, 0x3FFF);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  static constexpr uint8_t kCells[4] = {0xBF, 0xCB, 0xC2, 0xCE};
  for (int i = 0; i < 4; i++) {
    revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, kCells[i], cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x0560 + 0x20 * i), cpu->X));
  }
  revoze_ldx<0>(cpu, 0x0E52);
  return revoze_tail_variant(cpu, f, RoomDraw_Rightwards2x2_M0X0);
}
RVZ_ROUTINE(DrawObjects_PushableBlock, 0x01B4D6, M0X0)

// $01:B509 DrawObjects_LightableTorch: records A as the position entry and
// X - 2 as the stream entry at $042E, and draws the torch at $08 AND $3FFF
// from $0EC2, or lit (bit 15 of $08) from $0ECA, counting up to three lit
// torches in $045A. The drawn offset is left in $0C.
RVZ_BODY(DrawObjects_LightableTorch) {
  RVZ_BLOCK(0xB509,
            RVZ_N(0, 0, 0xAC, 0x99, 0xCA, 0xCA, 0x8A, 0x99, 0xEE, 0xEE, 0xA2, 0xA5, 0x0A, 0x90));
  revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x042E));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0540, cpu->Y));
  revoze_dex<0>(cpu);
  revoze_dex<0>(cpu);
  revoze_set_a<0>(cpu, cpu->X);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0520, cpu->Y));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x042E));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x042E));
  revoze_ldx<0>(cpu, 0x0EC2);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_asl_a<0>(cpu);
  RVZ_BRANCH(!cpu->c, draw);
  RVZ_BLOCK(0xB523, RVZ_N(0, 0, 0xA2, 0xAD, 0xC9, 0xB0));
  revoze_ldx<0>(cpu, 0x0ECA);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x045A));
  revoze_cmp<0>(cpu, 0x0003);
  RVZ_BRANCH(cpu->c, draw);
  RVZ_BLOCK(0xB52E, RVZ_N(0, 0, 0xEE));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x045A));
draw:
  RVZ_BLOCK(0xB531, RVZ_N(0, 0, 0x86, 0xA5, 0x29, 0xA8, 0x4C));
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_and<0>(cpu, 0x3FFF);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  return revoze_tail_variant(cpu, f, RoomDraw_Rightwards2x2_M0X0);
}
RVZ_ROUTINE(DrawObjects_LightableTorch, 0x01B509, M0X0)
