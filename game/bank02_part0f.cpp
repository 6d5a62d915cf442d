// Translated game routines with entries in $02:F800-$02:FFFF: the conversion
// of the visible map16 window into map8 blocks for upload, the replay of the
// recorded map16 changes, and the interpreted routines of the window.
#include "runtime/revoze_toolkit.h"

// The map16-to-map8 window conversion. `Map16ToMap8` converts the 32 map16
// rows of the window from the bottom up, each by `OverworldCopyMap16ToBuffer`:
// 32 map16 numbers from the buffer at [$04] (offset ($84 - $0410) & $1FFF on,
// wrapping as a whole) into the ring at DB:$0500 from slot $86 on, then the
// left and right screen of the row each into one 64-word block of the map8
// buffer at $7F:2000 + ($0E) (`bank_02_FDF7`: top tile row, then bottom tile
// row) with the block's VRAM word address at $7F:4000 + ($0A). Definitions
// are read at DB:$8000 + 8n (DB = $0F).

// $02:FD46 set-up of Map16ToMap8 (16-bit A): source bank from A, the window
// moved $20 rows down, both list offsets at 0, 16 passes of two rows.
inline void map16_to_map8_set_up(CpuState *cpu) {
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x1000);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, 0x0010);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
}
constexpr uint32_t kMap16ToMap8SetUpCycles =
    RVZ_N(0, 0, 0x85, 0xA5, 0x18, 0x69, 0x85, 0x64, 0x64, 0xA9, 0x85);

// One step up: $84 one map16 row back, the tile-map row one up (mod 32).
inline void map16_to_map8_row_up(CpuState *cpu) {
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0080);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_dec_a<0>(cpu);
  revoze_and<0>(cpu, 0x001F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x88));
}

// $02:FD59: the row loop of Map16ToMap8, then 8-bit registers, DB pulled and
// return.
inline int map16_to_map8_rows(CpuState *cpu, RevozeFrame &f) {
pass:
  RVZ_BLOCK(0xFD59, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xFD87, 0xFD59);
  RVZ_BLOCK(0xFD5C, RVZ_N(0, 0, 0xA5, 0x38, 0xE9, 0x85, 0xA5, 0x3A, 0x29, 0x85, 0x20));
  map16_to_map8_row_up(cpu);
  RVZ_JSR(0xFD87, 0xFD6C);
  RVZ_BLOCK(0xFD6F, RVZ_N(0, 0, 0xA5, 0x38, 0xE9, 0x85, 0xA5, 0x3A, 0x29, 0x85, 0xC6, 0xD0));
  map16_to_map8_row_up(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_BRANCH(!cpu->z, pass);
  RVZ_BLOCK(0xFD83, RVZ_N(0, 0, 0xE2, 0xAB, 0x60));
  revoze_sep(cpu, 0x30);
  revoze_plb(cpu);
  RVZ_RTS(0xFD86);
}

// $02:FD37 bank_02_FD37: entered with 8-bit A; saves DB, reads the
// definitions from bank $0F and the map16 buffer at $7E:2000, and runs on into
// Map16ToMap8's code.
RVZ_SHARED_BODY(bank_02_FD37) {
  RVZ_BLOCK(0xFD37, RVZ_N(1, 1, 0x8B, 0xA9, 0x48, 0xAB, 0xC2) +
                        RVZ_N(0, 0, 0xA9, 0x85, 0xA9) + kMap16ToMap8SetUpCycles);
  revoze_phb(cpu);
  revoze_lda<1>(cpu, 0x0F);
  revoze_pha<1>(cpu);
  revoze_plb(cpu);
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, 0x2000);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, 0x007E);
  map16_to_map8_set_up(cpu);
  return map16_to_map8_rows(cpu, f);
}
RVZ_SHARED_ROUTINE(bank_02_FD37, 0x02FD37, M1X0, M1X1)

// $02:FD46 Map16ToMap8: A = bank of the map16 buffer pointer ($04 = its low
// word); the DB to restore is on top of the stack. Uses no index register,
// so both index widths run one body (the calls follow the live widths).
RVZ_SHARED_BODY(Map16ToMap8) {
  RVZ_BLOCK(0xFD46, kMap16ToMap8SetUpCycles);
  map16_to_map8_set_up(cpu);
  return map16_to_map8_rows(cpu, f);
}
RVZ_SHARED_ROUTINE(Map16ToMap8, 0x02FD46, M0X0, M0X1)

// $02:FDF7 set-up of one block (16-bit A = ring offset of its first number):
// the VRAM word address ($00 | $CC) appended to the list at $7F:4000, X = the
// block's offset in the map8 buffer, 16 tiles to go.
template <int X>
inline void map8_block_set_up(CpuState *cpu) {
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0xCC));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F4000, cpu->X));
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_stx<X>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, 0x0010);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
}
template <int X>
constexpr uint32_t kMap8BlockSetUpCycles =
    RVZ_N(0, X, 0x85, 0xA6, 0xA5, 0x05, 0x9F, 0xE8, 0xE8, 0x86, 0xA6, 0xA9, 0x85);

// $02:FE0E: the 16 tiles of the block (top-left, bottom-left, top-right,
// bottom-right of each), then $0E past the block's bottom row; return.
template <int X>
int map8_block_tiles(CpuState *cpu, RevozeFrame &f) {
tile:
  RVZ_BLOCK(0xFE0E, RVZ_N(0, X, 0xA4, 0xB9, 0xC8, 0xC8, 0x84, 0x0A, 0x0A, 0x0A, 0xA8, 0xB9, 0x9F,
                          0xB9, 0x9F, 0xE8, 0xE8, 0xB9, 0x9F, 0xB9, 0x9F, 0xE8, 0xE8, 0xC6, 0xD0));
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0500, cpu->Y));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_sty<X>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x8000, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x8004, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2040, cpu->X));
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x8002, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x8006, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2040, cpu->X));
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_BRANCH(!cpu->z, tile);
  RVZ_BLOCK(0xFE3F, RVZ_N(0, X, 0x8A, 0x18, 0x69, 0x85, 0x60));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0040);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_RTS(0xFE46);
}

// $02:FD87 OverworldCopyMap16ToBuffer: one map16 row into the ring, then its
// left screen (ring offset from $02:F889) and its right screen ($02:F88B,
// VRAM address + $0400) each into one block.
RVZ_BODY(OverworldCopyMap16ToBuffer) {
  RVZ_BLOCK(0xFD87, RVZ_N(0, X, 0xA5, 0x38, 0xE9, 0x29, 0xA8, 0xA5, 0x0A, 0xAA, 0xA9, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0410);
  revoze_and<0>(cpu, 0x1FFF);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x86));
  revoze_asl_a<0>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, 0x0010);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
copy:
  RVZ_BLOCK(0xFD9A, 2 * RVZ_N(0, X, 0xB7, 0x9D, 0xE8, 0xE8, 0x8A, 0x29, 0xAA, 0xC8, 0xC8, 0x98,
                              0x29, 0xA8) +
                        RVZ_N(0, X, 0xC6, 0xD0));
  for (int i = 0; i < 2; i++) {
    revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x04, cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0500, cpu->X));
    revoze_inx<X>(cpu);
    revoze_inx<X>(cpu);
    revoze_set_a<0>(cpu, cpu->X);
    revoze_and<0>(cpu, 0x003F);
    revoze_set_index<X>(cpu, cpu->X, cpu->A);
    revoze_iny<X>(cpu);
    revoze_iny<X>(cpu);
    revoze_set_a<0>(cpu, cpu->Y);
    revoze_and<0>(cpu, 0x1FFF);
    revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  }
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(!cpu->z, copy);
  // The block address: rows 16-31 are the lower screens ($0800 on).
  RVZ_BLOCK(0xFDC4, RVZ_N(0, X, 0xA5, 0x85, 0xC9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cmp<0>(cpu, 0x0010);
  RVZ_BRANCH(!cpu->c, upper);
  RVZ_BLOCK(0xFDCD, RVZ_N(0, X, 0x29, 0x85, 0xA9, 0x85));
  revoze_and<0>(cpu, 0x000F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, 0x0800);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
upper:
  RVZ_BLOCK(0xFDD7, RVZ_N(0, X, 0xA5, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x18, 0x65, 0x85, 0xAF,
                          0x20));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  for (int i = 0; i < 6; i++) revoze_asl_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_long(0x02F889));
  RVZ_JSR(0xFDF7, 0xFDE8);
  // The right screen, running on into bank_02_FDF7's code.
  RVZ_BLOCK(0xFDEB, RVZ_N(0, X, 0xA5, 0x18, 0x69, 0x85, 0xAF) + kMap8BlockSetUpCycles<X>);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0400);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_long(0x02F88B));
  map8_block_set_up<X>(cpu);
  return map8_block_tiles<X>(cpu, f);
}
RVZ_ROUTINE(OverworldCopyMap16ToBuffer, 0x02FD87, M0X0, M0X1)

// $02:FDF7 bank_02_FDF7: one block from the ring offset in A and the VRAM
// word address in $00.
RVZ_BODY(bank_02_FDF7) {
  RVZ_BLOCK(0xFDF7, kMap8BlockSetUpCycles<X>);
  map8_block_set_up<X>(cpu);
  return map8_block_tiles<X>(cpu, f);
}
RVZ_ROUTINE(bank_02_FDF7, 0x02FDF7, M0X0, M0X1)

// $02:FE47 MirrorBonk_RecoverChangedTiles: writes every recorded map16 change
// back into the map16 buffer, oldest first: entry i (a byte index, stepping by
// 2) puts the number at $7E:FA00 + i at $7E:2000 + the position at $7E:F800 +
// i, until i reaches the record's byte length at $04AC (read afresh each
// pass). An odd length, which no writer produces, ends the replay once i
// passes it instead of never meeting it. Sets its own widths, so every entry
// runs one body; returns with 8-bit registers.
RVZ_SHARED_BODY(MirrorBonk_RecoverChangedTiles) {
  RVZ_BLOCK(0xFE47, RVZ_N(0, 0, 0xC2, 0xAD, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x04AC));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xFE4E, RVZ_N(0, 0, 0xA2, 0x86));
  revoze_ldx<0>(cpu, 0x0000);
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0x00));
replay:
  RVZ_BLOCK(0xFE53, RVZ_N(0, 0, 0xA6, 0xBF, 0xA8, 0xBF, 0xBB, 0x9F, 0xE6, 0xE6, 0xA5, 0xCD, 0xD0));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF800, cpu->X));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EFA00, cpu->X));
  revoze_set_index<0>(cpu, cpu->X, cpu->Y);
  revoze_sta<0>(cpu, revoze_ea_long(0x7E2000, cpu->X));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x04AC));
  // For every even length "below" is "not equal"; it also ends an odd one.
  RVZ_BRANCH(!cpu->c, replay);
done:
  RVZ_BLOCK(0xFE6E, RVZ_N(0, 0, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xFE70);
}
RVZ_SHARED_ROUTINE(MirrorBonk_RecoverChangedTiles, 0x02FE47, M0X0, M0X1, M1X0, M1X1)

// Rows without native code: they run in the interpreter ($02:FF5F has a row
// and no named entry).
RVZ_ALIAS(LoadOverworldOverlay, 0x02FD0D)
RVZ_ALIAS(DecompressEnemyDamageSubclasses, 0x02FE71)
RVZ_ALIAS(Decompress_bank02, 0x02FEBB)
