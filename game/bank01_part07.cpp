// Translated game routines with entries in $01:B800-$01:BFFF: room overlays
// and the room's tile attribute map (tile_attr_table, $7F:2000: one byte per
// tile of each background layer, rows of $40 bytes).
#include "runtime/revoze_toolkit.h"

// ---------------------------------------------------------------------------
// $01:B83E: applies the overlay numbered in room_overlay_index ($04BA). Unless
// dp $BA already holds an offset into the current list, the list's long
// pointer comes from the 3-byte table at $04:ECC0 into dp $B7-$B9 and
// Dungeon_DrawRoomOverlay ($01:F967) draws it. The list is then walked again:
// each object's 4x4 tile area is queued for upload to vram_upload_buffer_2
// ($1100 + dp $0C) by Dungeon_PrepOverlayDma_nextPrep ($01:F764) and gets its
// tile attributes re-derived by Dungeon_DrawRoomOverlay_Apply ($01:FE41). The
// record list is closed with $FFFF and the next NMI asked to upload it.
RVZ_SHARED_BODY(bank_01_B83E) {
  RVZ_BLOCK(0xB83E, RVZ_N(0, 0, 0xC2, 0xA5, 0xD0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xBA));
  RVZ_BRANCH(!cpu->z, walk);

  // Look the overlay's list up and draw it.
  RVZ_BLOCK(0xB844, RVZ_N(0, 0, 0x9C, 0xAD, 0x0A, 0x18, 0x6D, 0xAA, 0xBF, 0x85, 0xBF, 0x85, 0x20));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x045E));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x04BA));
  revoze_asl_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x04BA));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x04ECC1, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xB8));
  revoze_lda<0>(cpu, revoze_ea_long(0x04ECC0, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xB7));
  RVZ_JSR(0xF967, 0xB85C);
  RVZ_BLOCK(0xB85F, RVZ_N(0, 0, 0xC2, 0x64, 0x9C));
  revoze_rep(cpu, 0x30);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0xBA));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x045E));

walk:
  RVZ_BLOCK(0xB866, RVZ_N(0, 0, 0x64));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0C));
next_object:
  RVZ_BLOCK(0xB868, RVZ_N(0, 0, 0xA4, 0xB7, 0xC9, 0xF0));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0xBA));
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xB7, cpu->Y));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(cpu->z, done);

  // Tilemap position from the object's first two bytes: byte 0 bits 2-7 the
  // column, byte 1 bits 2-7 the row (r x $80 + c x 2), then queue and
  // re-attribute its 4x4 area.
  RVZ_BLOCK(0xB871, RVZ_N(0, 0, 0x85, 0xE2) +
                        RVZ_N(1, 0, 0xB7, 0x29, 0x85, 0xC8, 0xC8, 0xA5, 0x4A, 0x4A, 0x4A, 0x66,
                              0x85, 0xC8, 0x84, 0xC2) +
                        RVZ_N(0, 0, 0xA5, 0x48, 0x20));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0xB7, cpu->Y));
  revoze_and<1>(cpu, 0xFC);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_ror<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_iny<0>(cpu);
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0xBA));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_pha<0>(cpu);
  RVZ_JSR(0xF764, 0xB88E);
  RVZ_BLOCK(0xB891, RVZ_N(0, 0, 0x68, 0x20));
  revoze_pla<0>(cpu);
  RVZ_JSR(0xFE41, 0xB892);
  RVZ_BLOCK(0xB895, RVZ_N(0, 0, 0x80));
  goto next_object;

  // Close the record list and hand it to the next NMI.
done:
  RVZ_BLOCK(0xB897, RVZ_N(0, 0, 0xA4, 0xA9, 0x99, 0xE2) +
                        RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0x6B));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x18));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_RTL(0xB8A7);
}
RVZ_SHARED_ROUTINE(bank_01_B83E, 0x01B83E, M0X0, M0X1, M1X0, M1X1)
