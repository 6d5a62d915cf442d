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

// ---------------------------------------------------------------------------
// Basic tile attributes: every tile word of both room tilemap buffers
// ($7E:2000-$7E:5FFF, source offset dp $B2) becomes one byte of
// tile_attr_table (destination offset dp $B4) through tile_attr_lookup
// ($7E:FE00 + tile number, numbers $200-$3FF in bank $7F). Attributes
// $10-$1B take the tile's flip bits (15 and 14) into bits 1 and 0. The three
// entries run on into one another: start the map, set a slice of 64 pairs,
// convert dp $00 pairs.

// A looked-up attribute ORed with a tile word's flip bits (bits 7-6 of its
// high byte at highByte + X): LDA; ASL A; ROL A; ROL A; AND #$03; ORA scratch.
inline void basic_attr_flip_bits(CpuState *cpu, uint16_t highByte, uint8_t scratch) {
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, highByte, cpu->X));
  revoze_asl_a<1>(cpu);
  revoze_rol_a<1>(cpu);
  revoze_rol_a<1>(cpu);
  revoze_and<1>(cpu, 0x03);
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, scratch));
}

// The pair loop from $01:B8FA (DB = $7E, 16-bit index) and the exit step.
// A pair count of 0 converts nothing (the console would run 65,536 pairs
// across all of bank $7F's work RAM).
inline int basic_attr_pairs(CpuState *cpu, RevozeFrame &f) {
  if (revoze_read16(cpu, revoze_ea_dp(cpu, 0x00)) == 0) goto exit_step;
  for (;;) {
    RVZ_BLOCK(0xB8FA, RVZ_N(0, 0, 0xA6, 0xBD, 0x29, 0xAA, 0xBD, 0x85, 0xA6, 0xBD, 0x29, 0xA8, 0xE2) +
                          RVZ_N(1, 0, 0xB9, 0xC9, 0x90));
    revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0xB2));
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x2002, cpu->X));
    revoze_and<0>(cpu, 0x03FF);
    revoze_set_index<0>(cpu, cpu->X, cpu->A);
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xFE00, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
    revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0xB2));
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x2000, cpu->X));
    revoze_and<0>(cpu, 0x03FF);
    revoze_set_index<0>(cpu, cpu->Y, cpu->A);
    revoze_sep(cpu, 0x20);
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xFE00, cpu->Y));
    // First tile: $10-$1B take the flip bits.
    revoze_cmp<1>(cpu, 0x10);
    if (!cpu->c) {
      revoze_branch_taken(cpu);
    } else {
      RVZ_BLOCK(0xB91A, RVZ_N(1, 0, 0xC9, 0xB0));
      revoze_cmp<1>(cpu, 0x1C);
      if (cpu->c) {
        revoze_branch_taken(cpu);
      } else {
        RVZ_BLOCK(0xB91E, RVZ_N(1, 0, 0x85, 0xBD, 0x0A, 0x2A, 0x2A, 0x29, 0x05));
        revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
        basic_attr_flip_bits(cpu, 0x2001, 0x02);
      }
    }
    // Second tile, the same on dp $04.
    RVZ_BLOCK(0xB92A, RVZ_N(1, 0, 0x85, 0xA5, 0xC9, 0x90));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x04));
    revoze_cmp<1>(cpu, 0x10);
    if (!cpu->c) {
      revoze_branch_taken(cpu);
    } else {
      RVZ_BLOCK(0xB932, RVZ_N(1, 0, 0xC9, 0xB0));
      revoze_cmp<1>(cpu, 0x1C);
      if (cpu->c) {
        revoze_branch_taken(cpu);
      } else {
        RVZ_BLOCK(0xB936, RVZ_N(1, 0, 0xBD, 0x0A, 0x2A, 0x2A, 0x29, 0x05));
        basic_attr_flip_bits(cpu, 0x2003, 0x04);
      }
    }
    // The pair's word (first tile low, second high) and the next pair.
    RVZ_BLOCK(0xB940, RVZ_N(1, 0, 0xEB, 0xA5, 0xC2) +
                          RVZ_N(0, 0, 0x18, 0xA6, 0x9F, 0xE8, 0xE8, 0x86, 0xA5, 0x69, 0x85, 0xC6, 0xD0));
    revoze_xba(cpu);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
    revoze_rep(cpu, 0x20);
    revoze_set_c(cpu, false);
    revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0xB4));
    revoze_sta<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
    revoze_inx<0>(cpu);
    revoze_inx<0>(cpu);
    revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0xB4));
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xB2));
    revoze_adc<0>(cpu, 0x0004);
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xB2));
    revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x00));
    if (cpu->z) break;
    revoze_branch_taken(cpu);
  }
exit_step:
  RVZ_BLOCK(0xB95B, RVZ_N(0, 0, 0xA5, 0xC9, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xB4));
  revoze_cmp<0>(cpu, 0x2000);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xB962, RVZ_N(0, 0, 0xEE));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x0200));
done:
  RVZ_BLOCK(0xB965, RVZ_N(0, 0, 0xAB, 0x60));
  revoze_plb(cpu);
  RVZ_RTS(0xB966);
}

// PHB; LDX #$7E; PHX; PLB; REP #$10: the loop's data bank and index width.
inline void basic_attr_bank(CpuState *cpu) {
  revoze_phb(cpu);
  revoze_ldx<1>(cpu, 0x7E);
  revoze_push_index<1>(cpu, cpu->X);
  revoze_plb(cpu);
  revoze_rep(cpu, 0x10);
}
// REP #$20; LDA #$0040; STA $00: a slice of 64 pairs.
inline void basic_attr_slice(CpuState *cpu) {
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x0040);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
}
#define RVZ_BASIC_ATTR_BANK_OPS 0x8B, 0xA2, 0xDA, 0xAB, 0xC2
#define RVZ_BASIC_ATTR_SLICE_OPS 0xC2, 0xA9, 0x85

// $01:B8E3: start the map (step word +1, both offsets 0), then a slice.
RVZ_SHARED_BODY(bank_01_B8E3) {
  RVZ_BLOCK(0xB8E3, RVZ_N(0, 1, 0xC2, 0xEE, 0x64, 0x64, RVZ_BASIC_ATTR_SLICE_OPS,
                          RVZ_BASIC_ATTR_BANK_OPS));
  revoze_rep(cpu, 0x20);
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0xB4));
  basic_attr_slice(cpu);
  basic_attr_bank(cpu);
  return basic_attr_pairs(cpu, f);
}
RVZ_SHARED_ROUTINE(bank_01_B8E3, 0x01B8E3, M0X1, M1X1)

// $01:B8EC: the next slice of 64 pairs.
RVZ_SHARED_BODY(bank_01_B8EC) {
  RVZ_BLOCK(0xB8EC, RVZ_N(0, 1, RVZ_BASIC_ATTR_SLICE_OPS, RVZ_BASIC_ATTR_BANK_OPS));
  basic_attr_slice(cpu);
  basic_attr_bank(cpu);
  return basic_attr_pairs(cpu, f);
}
RVZ_SHARED_ROUTINE(bank_01_B8EC, 0x01B8EC, M0X1, M1X1)

// $01:B8F3 Dungeon_LoadBasicAttribute_full: dp $00 pairs from dp $B2/$B4.
RVZ_BODY(Dungeon_LoadBasicAttribute_full) {
  RVZ_BLOCK(0xB8F3, RVZ_N(0, 1, RVZ_BASIC_ATTR_BANK_OPS));
  basic_attr_bank(cpu);
  return basic_attr_pairs(cpu, f);
}
RVZ_ROUTINE(Dungeon_LoadBasicAttribute_full, 0x01B8F3, M0X1)

// ---------------------------------------------------------------------------
// Object attributes. Every store is a 16-bit STA $7F2000+offset,X: two
// neighbouring cells of one row of tile_attr_table (index X, rows of $40, the
// second layer $1000 further on). A store list loads A only when its value
// differs from the one before (kAttrCode: the running code word in dp $00).

constexpr int32_t kAttrCode = -1;
constexpr int32_t kAttrSwap = -2;  // XBA: the value before with its bytes exchanged
struct AttrStore {
  uint16_t offset;
  int32_t value;
};
template <size_t N>
using AttrStores = AttrStore[N];

// LDA #value / LDA $00 where the value changes (XBA for kAttrSwap), STA
// $7F2000+offset,X.
template <size_t N>
inline void write_attr_stores(CpuState *cpu, const AttrStore (&stores)[N]) {
  int64_t loaded = -2;
  for (const AttrStore &s : stores) {
    if (s.value == kAttrSwap) {
      if (loaded != kAttrSwap) revoze_xba(cpu);
      loaded = kAttrSwap;
    } else if (s.value != loaded) {
      if (s.value == kAttrCode) revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
      else revoze_lda<0>(cpu, uint16_t(s.value));
      loaded = s.value;
    }
    revoze_sta<0>(cpu, revoze_ea_long(0x7F2000 + s.offset, cpu->X));
  }
}
template <size_t N>
constexpr uint32_t attr_store_cycles(const AttrStore (&stores)[N]) {
  uint32_t n = 0;
  int64_t loaded = -2;
  for (const AttrStore &s : stores) {
    if (s.value == kAttrSwap) n += loaded == kAttrSwap ? 0 : revoze_op_cycles(0xEB, 0, 0);
    else if (s.value != loaded) n += revoze_op_cycles(s.value == kAttrCode ? 0xA5 : 0xA9, 0, 0);
    loaded = s.value;
    n += revoze_op_cycles(0x9F, 0, 0);
  }
  return n;
}

// Advance to the next entry: dp $00 += $0101, Y += 2.
inline void attr_advance(CpuState *cpu) {
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0101);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
}
#define RVZ_ATTR_ADVANCE_OPS 0xA5, 0x18, 0x69, 0x85, 0xC8, 0xC8
// The same with the code word already in A (no LDA $00).
inline void attr_advance_code_in_a(CpuState *cpu) {
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0101);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
}

// TAX; LDA $00; STA $7F2000,X; STA $7F2040,X: the code in cells (0,0)-(1,1)
// of the index in A.
inline void attr_two_by_two(CpuState *cpu) {
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2040, cpu->X));
}
#define RVZ_TWO_BY_TWO_OPS 0xAA, 0xA5, 0x9F, 0x9F

// Staircases: columns 1 and 2 of rows 0-3 by sub-list (a missing row is left
// alone). Sub-lists 1-5 number their staircases from $30, 6-10 go on from
// $34 + (count AND 3).
constexpr AttrStore kStairsA[] = {{0x01, 0x2626}, {0x41, kAttrCode}, {0x81, 0x0000}};
constexpr AttrStore kStairsB[] = {{0x01, 0x5E5E}, {0x41, kAttrCode}, {0x81, 0x5E5E}, {0xC1, 0x5E5E}};
constexpr AttrStore kStairsC[] = {{0x01, 0x5F5F}, {0x41, kAttrCode}, {0x81, 0x5F5F}, {0xC1, 0x5F5F}};
constexpr AttrStore kStairsD[] = {{0x01, 0x3838}, {0x41, kAttrCode}, {0x81, 0x0000}, {0xC1, 0x0000}};
constexpr AttrStore kStairsE[] = {{0x01, 0x0000}, {0x41, 0x0000}, {0x81, kAttrCode}, {0xC1, 0x3939}};
constexpr AttrStore kStairsF[] = {{0x81, kAttrCode}, {0xC1, 0x2626}};

// Layer stairs (first-layer index X; the second layer at X + $1000). Frames
// of a row go in before its middle pair.
constexpr AttrStore kLayerStairP[] = {
    {0x0000, 0x0002}, {0x10C0, 0x0002}, {0x0002, kAttrSwap}, {0x10C2, kAttrSwap},
    {0x0040, 0x0001}, {0x1080, 0x0001}, {0x0042, kAttrSwap}, {0x1082, kAttrSwap},
    {0x0041, kAttrCode}, {0x0081, kAttrCode}, {0x1041, kAttrCode}, {0x1081, kAttrCode}};
constexpr AttrStore kLayerStairP2[] = {
    {0x00C0, 0x0002}, {0x1000, 0x0002}, {0x00C2, 0x0200}, {0x1002, 0x0200},
    {0x0080, 0x0001}, {0x1040, 0x0001}, {0x0082, 0x0100}, {0x1042, 0x0100},
    {0x0041, kAttrCode}, {0x0081, kAttrCode}, {0x1041, kAttrCode}, {0x1081, kAttrCode}};
constexpr AttrStore kLayerStairQ[] = {{0x0000, 0x0A03}, {0x1000, 0x0A03}, {0x0002, kAttrSwap},
                                      {0x1002, kAttrSwap}, {0x0040, 0x0803}, {0x0042, kAttrSwap}};
constexpr AttrStore kLayerStairR[] = {{0x0000, 0x0003}, {0x0002, kAttrSwap}, {0x0040, 0x0808},
                                      {0x0042, 0x0808}, {0x1000, 0x0A03}, {0x1002, kAttrSwap}};
constexpr AttrStore kLayerStairS[] = {
    {0x0000, 0x0003}, {0x0002, kAttrSwap}, {0x1000, 0x0A03}, {0x1002, kAttrSwap}};
constexpr AttrStore kLayerStairR2[] = {{0x0080, 0x0808}, {0x0082, 0x0808}, {0x00C0, 0x0003},
                                       {0x00C2, 0x0300}, {0x10C0, 0x0A03}, {0x10C2, 0x030A}};



// One pass of a staircase sub-list: while Y differs from the end word,
// X = staircase_list[Y], the rows, advance. Test block at `test`, entry
// block 5 bytes on.
#define RVZ_STAIRCASE_PASS(test, end, rows)                                        \
  for (;;) {                                                                       \
    RVZ_BLOCK((test), RVZ_N(0, 0, 0xCC, 0xF0));                                    \
    revoze_cpy<0>(cpu, revoze_ea_abs(cpu, (end)));                                 \
    if (cpu->z) {                                                                  \
      revoze_branch_taken(cpu);                                                    \
      break;                                                                       \
    }                                                                              \
    RVZ_BLOCK((test) + 5,                                                          \
              RVZ_N(0, 0, 0xBE, RVZ_ATTR_ADVANCE_OPS, 0x80) + attr_store_cycles(rows)); \
    revoze_ldx<0>(cpu, revoze_ea_abs_read(cpu, 0x06B0, cpu->Y));                   \
    write_attr_stores(cpu, rows);                                                  \
    attr_advance(cpu);                                                             \
  }

// A layer-stair loop: X = list[Y], the footprint, Y += 2, until Y equals the
// end (compared by `compareEnd`, whose opcode is endOp); loop block at `loop`.
#define RVZ_LAYER_STAIR_LOOP(loop, list, endOp, fp, compareEnd)                           \
  for (;;) {                                                                              \
    RVZ_BLOCK((loop), RVZ_N(0, 0, 0xBE, 0xC8, 0xC8, endOp, 0xD0) + attr_store_cycles(fp)); \
    revoze_ldx<0>(cpu, revoze_ea_abs_read(cpu, (list), cpu->Y));                          \
    write_attr_stores(cpu, fp);                                                           \
    revoze_iny<0>(cpu);                                                                   \
    revoze_iny<0>(cpu);                                                                   \
    compareEnd;                                                                           \
    if (cpu->z) break;                                                                    \
    revoze_branch_taken(cpu);                                                             \
  }

// A layer-stair pass of the later kinds: room_stair_kind = 2 (LDA #$0002;
// STA $044A), then the loop.
inline void layer_stair_kind_two(CpuState *cpu) {
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x044A));
}

// The first layer-stair pass of a list: the first non-zero of three end
// words chooses the code (codes[0..2]) and room_stair_kind (0-2); blocks from
// `start` on; `found` names the label of the chosen case, `none` the exit
// taken when all three are zero (Y = 0).
#define RVZ_LAYER_STAIR_FIRST_KIND(start, ends, codes, list, fp, found, none)     \
  RVZ_BLOCK((start), RVZ_N(0, 0, 0xA0, 0x64, 0xA2, 0xAD, 0xD0));                  \
  revoze_ldy<0>(cpu, 0x0000);                                                     \
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x02));                                    \
  revoze_ldx<0>(cpu, (codes)[0]);                                                 \
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, (ends)[0]));                              \
  RVZ_BRANCH(!cpu->z, found);                                                     \
  RVZ_BLOCK((start) + 0x0D, RVZ_N(0, 0, 0xE6, 0xA2, 0xAD, 0xD0));                 \
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x02));                                    \
  revoze_ldx<0>(cpu, (codes)[1]);                                                 \
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, (ends)[1]));                              \
  RVZ_BRANCH(!cpu->z, found);                                                     \
  RVZ_BLOCK((start) + 0x17, RVZ_N(0, 0, 0xAD, 0xF0));                             \
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, (ends)[2]));                              \
  RVZ_BRANCH(cpu->z, none);                                                       \
  RVZ_BLOCK((start) + 0x1C, RVZ_N(0, 0, 0xE6, 0xA2));                             \
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x02));                                    \
  revoze_ldx<0>(cpu, (codes)[2]);                                                 \
  found:                                                                          \
  RVZ_BLOCK((start) + 0x21, RVZ_N(0, 0, 0x86, 0xA6, 0x8E, 0x85));                 \
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0x00));                                    \
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x02));                                    \
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x044A));                                 \
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));                                    \
  RVZ_LAYER_STAIR_LOOP((start) + 0x2A, (list), 0xC4, (fp),                        \
                       revoze_cpy<0>(cpu, revoze_ea_dp(cpu, 0x02)))

// A chest tag test (LDA tag; AND #$00FF; CMP #$0027 / #$003C / #$003E, then
// SEC; SBC #$0029; CMP #$000A for $29-$32): on to `skip` when the tag rules
// chests out; blocks from `start`.
#define RVZ_CHEST_TAG_TEST(start, tag, skip)                   \
  RVZ_BLOCK((start), RVZ_N(0, 0, 0xA5, 0x29, 0xC9, 0xF0));    \
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, (tag)));               \
  revoze_and<0>(cpu, 0x00FF);                                 \
  revoze_cmp<0>(cpu, 0x0027);                                 \
  RVZ_BRANCH(cpu->z, skip);                                   \
  RVZ_BLOCK((start) + 0x0A, RVZ_N(0, 0, 0xC9, 0xF0));         \
  revoze_cmp<0>(cpu, 0x003C);                                 \
  RVZ_BRANCH(cpu->z, skip);                                   \
  RVZ_BLOCK((start) + 0x0F, RVZ_N(0, 0, 0xC9, 0xF0));         \
  revoze_cmp<0>(cpu, 0x003E);                                 \
  RVZ_BRANCH(cpu->z, skip);                                   \
  RVZ_BLOCK((start) + 0x14, RVZ_N(0, 0, 0x38, 0xE9, 0xC9, 0x90)); \
  revoze_set_c(cpu, true);                                    \
  revoze_sbc<0>(cpu, 0x0029);                                 \
  revoze_cmp<0>(cpu, 0x000A);                                 \
  RVZ_BRANCH(!cpu->c, skip)

// $01:B966: a lone RTS before the loader.
RVZ_SHARED_BODY(bank_01_B966) {
  RVZ_BLOCK(0xB966, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xB966);
}
RVZ_SHARED_ROUTINE(bank_01_B966, 0x01B966, M0X0, M0X1, M1X0, M1X1)

// $01:B967 Dungeon_LoadObjectAttribute: stamps the recorded objects' codes
// into tile_attr_table in a fixed order (2x2 objects, staircases, layer
// stairs, tile objects, torches, chests, the second list's layer stairs),
// records room_stair_kind and moves the attribute set-up's step word on.
RVZ_SHARED_BODY(Dungeon_LoadObjectAttribute) {
  static constexpr uint16_t kStairList1Ends[3] = {0x043C, 0x043E, 0x0440};
  static constexpr uint16_t kStairList1Codes[3] = {0x1F1F, 0x1E1E, 0x1D1D};
  static constexpr uint16_t kStairList2Ends[3] = {0x049A, 0x049C, 0x049E};
  static constexpr uint16_t kStairList2Codes[3] = {0x3F3F, 0x3E3E, 0x3D3D};

  // 2x2 objects of attr3b_object_list: $3B everywhere.
  RVZ_BLOCK(0xB967, RVZ_N(0, 0, 0xC2, 0xAD, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0432));
  RVZ_BRANCH(cpu->z, staircases);
  RVZ_BLOCK(0xB96E, RVZ_N(0, 0, 0xA0));
  revoze_ldy<0>(cpu, 0x0000);
  for (;;) {
    RVZ_BLOCK(0xB971, RVZ_N(0, 0, 0xBE, 0xA9, 0x9F, 0x9F, 0xC8, 0xC8, 0xCC, 0xD0));
    revoze_ldx<0>(cpu, revoze_ea_abs_read(cpu, 0x06A0, cpu->Y));
    revoze_lda<0>(cpu, 0x3B3B);
    revoze_sta<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_long(0x7F2040, cpu->X));
    revoze_iny<0>(cpu);
    revoze_iny<0>(cpu);
    revoze_cpy<0>(cpu, revoze_ea_abs(cpu, 0x0432));
    if (cpu->z) break;
    revoze_branch_taken(cpu);
  }

  // Staircases, numbered from $30.
staircases:
  RVZ_BLOCK(0xB986, RVZ_N(0, 0, 0xA9, 0x85, 0xA0));
  revoze_lda<0>(cpu, 0x3030);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldy<0>(cpu, 0x0000);
  RVZ_STAIRCASE_PASS(0xB98E, 0x0438, kStairsA);
  RVZ_STAIRCASE_PASS(0xB9B6, 0x047E, kStairsB);
  RVZ_STAIRCASE_PASS(0xB9E2, 0x0482, kStairsC);
  RVZ_STAIRCASE_PASS(0xBA0E, 0x04A2, kStairsD);
  RVZ_STAIRCASE_PASS(0xBA3A, 0x04A4, kStairsE);
  RVZ_BLOCK(0xBA66, RVZ_N(0, 0, 0xA5, 0x29, 0x09, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<0>(cpu, 0x0707);
  revoze_ora<0>(cpu, 0x3434);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_STAIRCASE_PASS(0xBA70, 0x043A, kStairsF);
  RVZ_STAIRCASE_PASS(0xBA91, 0x0480, kStairsB);
  RVZ_STAIRCASE_PASS(0xBABD, 0x0484, kStairsC);
  RVZ_STAIRCASE_PASS(0xBAE9, 0x04A6, kStairsD);
  RVZ_STAIRCASE_PASS(0xBB15, 0x04A8, kStairsE);

  // Layer stairs of stair_list_1 ($06B8).
  RVZ_LAYER_STAIR_FIRST_KIND(0xBB41, kStairList1Ends, kStairList1Codes, 0x06B8, kLayerStairP,
                             list1_found, list1_other);
list1_other:
  RVZ_BLOCK(0xBBAE, RVZ_N(0, 0, 0xCC, 0xF0));
  revoze_cpy<0>(cpu, revoze_ea_abs(cpu, 0x0448));
  RVZ_BRANCH(cpu->z, list1_r);
  RVZ_BLOCK(0xBBB3, RVZ_N(0, 0, 0xA9, 0x8D));
  layer_stair_kind_two(cpu);
  RVZ_LAYER_STAIR_LOOP(0xBBB9, 0x06B8, 0xCC, kLayerStairQ,
                       revoze_cpy<0>(cpu, revoze_ea_abs(cpu, 0x0448)));
list1_r:
  RVZ_BLOCK(0xBBE3, RVZ_N(0, 0, 0xA0, 0xAD, 0xF0));
  revoze_ldy<0>(cpu, 0x0000);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0442));
  RVZ_BRANCH(cpu->z, list1_s);
  RVZ_BLOCK(0xBBEB, RVZ_N(0, 0, 0xA9, 0x8D));
  layer_stair_kind_two(cpu);
  RVZ_LAYER_STAIR_LOOP(0xBBF1, 0x06B8, 0xCC, kLayerStairR,
                       revoze_cpy<0>(cpu, revoze_ea_abs(cpu, 0x0442)));
list1_s:
  RVZ_BLOCK(0xBC1E, RVZ_N(0, 0, 0xCC, 0xF0));
  revoze_cpy<0>(cpu, revoze_ea_abs(cpu, 0x0444));
  RVZ_BRANCH(cpu->z, tile_objects);
  RVZ_BLOCK(0xBC23, RVZ_N(0, 0, 0xA9, 0x8D));
  layer_stair_kind_two(cpu);
  RVZ_LAYER_STAIR_LOOP(0xBC29, 0x06B8, 0xCC, kLayerStairS,
                       revoze_cpy<0>(cpu, revoze_ea_abs(cpu, 0x0444)));

  // Tile objects ($70 + number); bombable-floor pieces (kind $3x) take a
  // number but no cells.
tile_objects:
  RVZ_BLOCK(0xBC4B, RVZ_N(0, 0, 0xA0, 0xAD, 0xF0));
  revoze_ldy<0>(cpu, 0x0000);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  RVZ_BRANCH(cpu->z, torches);
  RVZ_BLOCK(0xBC53, RVZ_N(0, 0, 0xA9, 0x85));
  revoze_lda<0>(cpu, 0x7070);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  for (;;) {
    RVZ_BLOCK(0xBC58, RVZ_N(0, 0, 0xB9, 0x29, 0xC9, 0xF0));
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0500, cpu->Y));
    revoze_and<0>(cpu, 0x00F0);
    revoze_cmp<0>(cpu, 0x0030);
    RVZ_BRANCH(cpu->z, tile_next);
    RVZ_BLOCK(0xBC63, RVZ_N(0, 0, 0xB9, 0x29, 0x4A, RVZ_TWO_BY_TWO_OPS));
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->Y));
    revoze_and<0>(cpu, 0x3FFF);
    revoze_lsr_a<0>(cpu);
    attr_two_by_two(cpu);
  tile_next:
    RVZ_BLOCK(0xBC75, RVZ_N(0, 0, RVZ_ATTR_ADVANCE_OPS, 0xCC, 0xD0));
    attr_advance(cpu);
    revoze_cpy<0>(cpu, revoze_ea_abs(cpu, 0x042C));
    if (cpu->z) break;
    revoze_branch_taken(cpu);
  }

  // Torches ($C0 + number) after the tile objects; torch_list_offset = 0.
torches:
  RVZ_BLOCK(0xBC84, RVZ_N(0, 0, 0xCC, 0xF0));
  revoze_cpy<0>(cpu, revoze_ea_abs(cpu, 0x042E));
  RVZ_BRANCH(cpu->z, chests);
  RVZ_BLOCK(0xBC89, RVZ_N(0, 0, 0x64, 0xA9, 0x85));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, 0xC0C0);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  for (;;) {
    RVZ_BLOCK(0xBC90, RVZ_N(0, 0, 0xB9, 0x29, 0x4A, RVZ_TWO_BY_TWO_OPS, 0x29, 0x18, 0x69, 0x85,
                            0xC8, 0xC8, 0xCC, 0xD0));
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->Y));
    revoze_and<0>(cpu, 0x3FFF);
    revoze_lsr_a<0>(cpu);
    attr_two_by_two(cpu);
    revoze_and<0>(cpu, 0xEFEF);
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, 0x0101);
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_iny<0>(cpu);
    revoze_iny<0>(cpu);
    revoze_cpy<0>(cpu, revoze_ea_abs(cpu, 0x042E));
    if (cpu->z) break;
    revoze_branch_taken(cpu);
  }
  RVZ_BLOCK(0xBCB2, RVZ_N(0, 0, 0xA5, 0x8D));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x042E));

  // Chests ($58 + number): the first group through bank_01_BDDB unless a
  // room tag rules chests out, the second group flagged with bit 15.
chests:
  RVZ_BLOCK(0xBCB7, RVZ_N(0, 0, 0xA9, 0x85, 0xA0, 0xAD, 0xF0));
  revoze_lda<0>(cpu, 0x5858);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldy<0>(cpu, 0x0000);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0496));
  RVZ_BRANCH(cpu->z, second_group);
  RVZ_CHEST_TAG_TEST(0xBCC4, 0xAE, list2);
  RVZ_CHEST_TAG_TEST(0xBCE1, 0xAF, list2);
  RVZ_BLOCK(0xBCFE, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xBDDB, 0xBCFE);
second_group:
  for (;;) {
    RVZ_BLOCK(0xBD01, RVZ_N(0, 0, 0xCC, 0xF0));
    revoze_cpy<0>(cpu, revoze_ea_abs(cpu, 0x0498));
    RVZ_BRANCH(cpu->z, list2);
    RVZ_BLOCK(0xBD06, RVZ_N(0, 0, 0xB9, 0x09, 0x99, 0x0A, 0x4A, 0x4A, RVZ_TWO_BY_TWO_OPS, 0x18,
                            0x69, 0x85, 0xC8, 0xC8, 0x80));
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x06E0, cpu->Y));
    revoze_ora<0>(cpu, 0x8000);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x06E0, cpu->Y));
    revoze_asl_a<0>(cpu);
    revoze_lsr_a<0>(cpu);
    revoze_lsr_a<0>(cpu);
    attr_two_by_two(cpu);
    attr_advance_code_in_a(cpu);
  }

  // Layer stairs of stair_list_2 ($06EC).
list2:
  RVZ_LAYER_STAIR_FIRST_KIND(0xBD29, kStairList2Ends, kStairList2Codes, 0x06EC, kLayerStairP2,
                             list2_found, list2_r2);
list2_r2:
  RVZ_BLOCK(0xBD9A, RVZ_N(0, 0, 0xA0, 0xAD, 0xF0));
  revoze_ldy<0>(cpu, 0x0000);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x04AE));
  RVZ_BRANCH(cpu->z, finish);
  RVZ_BLOCK(0xBDA2, RVZ_N(0, 0, 0xA9, 0x8D));
  layer_stair_kind_two(cpu);
  RVZ_LAYER_STAIR_LOOP(0xBDA8, 0x06EC, 0xCC, kLayerStairR2,
                       revoze_cpy<0>(cpu, revoze_ea_abs(cpu, 0x04AE)));

finish:
  RVZ_BLOCK(0xBDD7, RVZ_N(0, 0, 0xEE, 0x60));
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x0200));
  RVZ_RTS(0xBDDA);
}
RVZ_SHARED_ROUTINE(Dungeon_LoadObjectAttribute, 0x01B967, M0X0, M0X1, M1X0, M1X1)

// $01:BDDB: the first chest group from Y up to chest_end: the code in cells
// (0,0)-(1,1); a big chest (bit 15, cleared here) also in (1,2)-(1,3) and row
// 2. An empty slot writes nothing but takes a number.
RVZ_BODY(bank_01_BDDB) {
  for (;;) {
    RVZ_BLOCK(0xBDDB, RVZ_N(M, X, 0xB9, 0xF0));
    revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x06E0, cpu->Y));
    RVZ_BRANCH(cpu->z, next_chest);
    RVZ_BLOCK(0xBDE0, RVZ_N(M, X, 0x0A, 0x4A, 0x4A, RVZ_TWO_BY_TWO_OPS, 0xB9, 0x10));
    revoze_asl_a<M>(cpu);
    revoze_lsr_a<M>(cpu);
    revoze_lsr_a<M>(cpu);
    attr_two_by_two(cpu);
    revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x06E0, cpu->Y));
    RVZ_BRANCH(!cpu->n, next_chest);
    RVZ_BLOCK(0xBDF3, RVZ_N(M, X, 0x29, 0x99, 0xA5, 0x9F, 0x9F, 0x9F));
    revoze_and<M>(cpu, 0x7FFF);
    revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x06E0, cpu->Y));
    revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_sta<M>(cpu, revoze_ea_long(0x7F2042, cpu->X));
    revoze_sta<M>(cpu, revoze_ea_long(0x7F2080, cpu->X));
    revoze_sta<M>(cpu, revoze_ea_long(0x7F2082, cpu->X));
  next_chest:
    RVZ_BLOCK(0xBE07, RVZ_N(M, X, RVZ_ATTR_ADVANCE_OPS, 0xCC, 0xD0));
    attr_advance(cpu);
    revoze_cpy<X>(cpu, revoze_ea_abs(cpu, 0x0496));
    if (cpu->z) break;
    revoze_branch_taken(cpu);
  }
  RVZ_BLOCK(0xBE16, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xBE16);
}
RVZ_ROUTINE(bank_01_BDDB, 0x01BDDB, M0X0)

// ---------------------------------------------------------------------------
// Door attributes: the cells of one registered door (slot index Y) in
// tile_attr_table from door_type_table, door_pos_table and door_dir_table
// ($1980/$19A0/$19C0 + Y, through DB). Attribute words come from
// door_attr_table ($9A52 + type); a door whose position is one of the four
// recorded type-$12 positions ($19E2-$19E8) gets $8E8E on some paths.

// STA $7F2000+offset,X for each offset (A unchanged).
template <size_t N>
inline void door_attr_stores(CpuState *cpu, const uint16_t (&offsets)[N]) {
  for (uint16_t offset : offsets) revoze_sta<0>(cpu, revoze_ea_long(0x7F2000u + offset, cpu->X));
}
template <size_t N>
constexpr uint32_t door_attr_store_cycles(const uint16_t (&)[N]) {
  return uint32_t(N) * revoze_op_cycles(0x9F, 0, 0);
}

// LDA $19A0,Y; LSR A; TAX: X = the door's attribute index T.
inline void door_attr_index(CpuState *cpu) {
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19A0, cpu->Y));
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
}
// LDA $19A0,Y; AND mask; LSR A; TAX (north: the first row of T's quarter;
// west: AND after the shift keeps the column in 0 or 32).
inline void door_attr_band_index(CpuState *cpu) {
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19A0, cpu->Y));
  revoze_and<0>(cpu, 0xF07F);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
}
inline void door_attr_half_row_index(CpuState *cpu) {
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19A0, cpu->Y));
  revoze_lsr_a<0>(cpu);
  revoze_and<0>(cpu, 0xFFE0);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
}
// LDA $00; CLC; ADC #$0101: W', each byte of the attribute word plus one.
inline void door_attr_word_plus_one(CpuState *cpu) {
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0101);
}

// The door's position (masked: AND #$1FFF) against the four recorded
// type-$12 positions: LDA $19A0,Y; CMP $19E2 .. $19E8, a block each; a match
// stores $8E8E in dp $00 (at `repl`), no match goes on at `draw`.
#define RVZ_DOOR_TYPE12_MATCH(first, masked, repl, draw)                                   \
  RVZ_BLOCK((first), (masked) ? RVZ_N(0, 0, 0xB9, 0x29, 0xCD, 0xF0) : RVZ_N(0, 0, 0xB9, 0xCD, 0xF0)); \
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19A0, cpu->Y));                             \
  if (masked) revoze_and<0>(cpu, 0x1FFF);                                                  \
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x19E2));                                          \
  RVZ_BRANCH(cpu->z, repl);                                                                \
  RVZ_BLOCK((first) + ((masked) ? 11 : 8), RVZ_N(0, 0, 0xCD, 0xF0));                        \
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x19E4));                                          \
  RVZ_BRANCH(cpu->z, repl);                                                                \
  RVZ_BLOCK((first) + ((masked) ? 16 : 13), RVZ_N(0, 0, 0xCD, 0xF0));                       \
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x19E6));                                          \
  RVZ_BRANCH(cpu->z, repl);                                                                \
  RVZ_BLOCK((first) + ((masked) ? 21 : 18), RVZ_N(0, 0, 0xCD, 0xD0));                       \
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x19E8));                                          \
  RVZ_BRANCH(!cpu->z, draw);                                                               \
  repl:                                                                                    \
  RVZ_BLOCK((first) + ((masked) ? 26 : 23), RVZ_N(0, 0, 0xA9, 0x85));                       \
  revoze_lda<0>(cpu, 0x8E8E);                                                              \
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00))

// $01:BE35 Dungeon_LoadSingleDoorAttribute (16-bit registers).
RVZ_BODY(Dungeon_LoadSingleDoorAttribute) {
  static constexpr uint16_t kShortNorthRows[] = {0x001, 0x041, 0x081, 0x0C1, 0x101, 0x141, 0x181};
  static constexpr uint16_t kShortSouthRows[] = {0x041, 0x081, 0x0C1, 0x101, 0x141};
  static constexpr uint16_t kShortWestFull[] = {0x040, 0x042, 0x080, 0x082};
  static constexpr uint16_t kShortWestEdge[] = {0x044, 0x084};
  static constexpr uint16_t kShortEastFull[] = {0x042, 0x044, 0x082, 0x084};
  static constexpr uint16_t kShortEastEdge[] = {0x040, 0x080};
  static constexpr uint16_t kLongEast[] = {0x041, 0x043, 0x045, 0x047, 0x081, 0x083, 0x085, 0x087};
  static constexpr uint16_t kLongWest[] = {0x040, 0x042, 0x044, 0x046, 0x080, 0x082, 0x084, 0x086};
  static constexpr uint16_t kLongNorth[] = {0x001, 0x041, 0x081, 0x0C1, 0x101,
                                            0x141, 0x181, 0x1C1, 0x201, 0x241};
  static constexpr uint16_t kLongSouth[] = {0x041, 0x081, 0x0C1, 0x101, 0x141, 0x181, 0x1C1, 0x201};
  static constexpr uint16_t kCode[] = {0x041, 0x081};
  // The type chain: (type, long pattern) after t = 0, tested in this order.
  static constexpr struct {
    uint16_t type;
    bool long_pattern;
  } kChain[] = {{0x06, false}, {0x12, false}, {0x0A, false}, {0x0C, true}, {0x0E, false},
                {0x10, true},  {0x04, true},  {0x02, true},  {0x08, true}};

  RVZ_BLOCK(0xBE35, RVZ_N(M, X, 0xB9, 0x29, 0x85, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x1980, cpu->Y));
  revoze_and<0>(cpu, 0x00FE);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  RVZ_BRANCH(cpu->z, to_short);
  for (uint16_t i = 0; i < 9; i++) {
    RVZ_BLOCK(uint16_t(0xBE3F + 5 * i), RVZ_N(0, 0, 0xC9, 0xF0));
    revoze_cmp<0>(cpu, kChain[i].type);
    if (cpu->z) {
      revoze_branch_taken(cpu);
      if (kChain[i].long_pattern) goto long_jump;
      goto to_short;
    }
  }
  RVZ_BLOCK(0xBE6C, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0030);
  RVZ_BRANCH(cpu->z, nothing);
  RVZ_BLOCK(0xBE71, RVZ_N(0, 0, 0xC9, 0xB0));
  revoze_cmp<0>(cpu, 0x0040);
  RVZ_BRANCH(cpu->c, high_types);
  // Open test with k = Y AND $0F ($18: Y AND $FF).
  RVZ_BLOCK(0xBE76, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0018);
  RVZ_BRANCH(!cpu->z, low_mask);
  RVZ_BLOCK(0xBE7B, RVZ_N(0, 0, 0x98, 0x29, 0x80));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_and<0>(cpu, 0x00FF);
  goto open_test;
low_mask:
  RVZ_BLOCK(0xBE81, RVZ_N(0, 0, 0x98, 0x29));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_and<0>(cpu, 0x000F);
open_test:
  RVZ_BLOCK(0xBE85, RVZ_N(0, 0, 0xAA, 0xBD, 0x2D, 0xF0));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->X));
  revoze_and<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  RVZ_BRANCH(cpu->z, closed);
to_short:
  RVZ_BLOCK(0xBE8E, RVZ_N(0, 0, 0x80));
  goto short_pattern;
high_types:
  RVZ_BLOCK(0xBE90, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0040);
  RVZ_BRANCH(cpu->z, long_jump);
  RVZ_BLOCK(0xBE95, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0046);
  RVZ_BRANCH(cpu->z, long_jump);
  RVZ_BLOCK(0xBE9A, RVZ_N(0, 0, 0x98, 0x29, 0xAA, 0xBD, 0x2D, 0xD0));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->X));
  revoze_and<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  RVZ_BRANCH(!cpu->z, long_jump);

  // Closed door: the door code ($F0 + slot) in a 2x2 square at T + $41.
closed:
  RVZ_BLOCK(0xBEA7, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 0, 0x98, 0x4A, 0x09, 0x85, 0x85, 0xC2) +
                        RVZ_N(0, 0, 0xB9, 0x4A, 0xAA, 0xA5, 0x9F, 0x9F));
  revoze_sep(cpu, 0x20);
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_lsr_a<1>(cpu);
  revoze_ora<1>(cpu, 0xF0);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_rep(cpu, 0x20);
  door_attr_index(cpu);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  door_attr_stores(cpu, kCode);
nothing:
  RVZ_BLOCK(0xBEC2, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xBEC2);
long_jump:
  RVZ_BLOCK(0xBEC3, RVZ_N(0, 0, 0x4C));
  goto long_pattern;

  // Short pattern (types $20-$27 write nothing).
short_pattern:
  RVZ_BLOCK(0xBEC6, RVZ_N(0, 0, 0xA5, 0xC9, 0x90));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cmp<0>(cpu, 0x0020);
  RVZ_BRANCH(!cpu->c, short_go);
  RVZ_BLOCK(0xBECD, RVZ_N(0, 0, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x0028);
  RVZ_BRANCH(!cpu->c, nothing);
short_go:
  RVZ_BLOCK(0xBED2, RVZ_N(0, 0, 0xAA, 0xBD, 0x85, 0xB9, 0x29, 0xF0));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9A52, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19C0, cpu->Y));
  revoze_and<0>(cpu, 0x0003);
  RVZ_BRANCH(cpu->z, short_north);
  RVZ_BLOCK(0xBEE0, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0001);
  RVZ_BRANCH(cpu->z, short_south);
  RVZ_BLOCK(0xBEE5, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0002);
  RVZ_BRANCH(cpu->z, short_west);
  RVZ_BLOCK(0xBEEA, RVZ_N(0, 0, 0x4C));
  goto short_east;

short_north:
  RVZ_DOOR_TYPE12_MATCH(0xBF17, false, sn_repl, sn_draw);
sn_draw:
  RVZ_BLOCK(0xBF33, RVZ_N(0, 0, 0xB9, 0x29, 0x4A, 0xAA, 0xA5, 0xA9, 0x9F, 0x60) +
                        door_attr_store_cycles(kShortNorthRows));
  door_attr_band_index(cpu);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  door_attr_stores(cpu, kShortNorthRows);
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_long(0x7F21C1, cpu->X));
  RVZ_RTS(0xBF60);

short_south:
  RVZ_BLOCK(0xBF61, RVZ_N(0, 0, 0xA5, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cmp<0>(cpu, 0x000A);
  RVZ_BRANCH(cpu->z, ss_repl);
  RVZ_BLOCK(0xBF68, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x000E);
  RVZ_BRANCH(cpu->z, ss_repl);
  RVZ_DOOR_TYPE12_MATCH(0xBF6D, false, ss_repl, ss_draw);
ss_draw:
  RVZ_BLOCK(0xBF89, RVZ_N(0, 0, 0xB9, 0x4A, 0xAA, 0xA5, 0x60) + door_attr_store_cycles(kShortSouthRows));
  door_attr_index(cpu);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  door_attr_stores(cpu, kShortSouthRows);
  RVZ_RTS(0xBFA4);

short_west:
  RVZ_BLOCK(0xBEED, RVZ_N(0, 0, 0xB9, 0x4A, 0x29, 0xAA, 0xA5, 0x18, 0x69, 0x29, 0x60) +
                        door_attr_store_cycles(kShortWestFull) + door_attr_store_cycles(kShortWestEdge));
  door_attr_half_row_index(cpu);
  door_attr_word_plus_one(cpu);
  door_attr_stores(cpu, kShortWestFull);
  revoze_and<0>(cpu, 0x00FF);
  door_attr_stores(cpu, kShortWestEdge);
  RVZ_RTS(0xBF16);

short_east:
  RVZ_BLOCK(0xBFA5, RVZ_N(0, 0, 0xB9, 0x4A, 0xAA, 0xA5, 0x18, 0x69, 0x29, 0x60) +
                        door_attr_store_cycles(kShortEastFull) + door_attr_store_cycles(kShortEastEdge));
  door_attr_index(cpu);
  door_attr_word_plus_one(cpu);
  door_attr_stores(cpu, kShortEastFull);
  revoze_and<0>(cpu, 0xFF00);
  door_attr_stores(cpu, kShortEastEdge);
  RVZ_RTS(0xBFCB);

  // Long pattern.
long_pattern:
  RVZ_BLOCK(0xBFCC, RVZ_N(0, 0, 0xA6, 0xBD, 0x85, 0xB9, 0x29, 0xF0));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9A52, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19C0, cpu->Y));
  revoze_and<0>(cpu, 0x0003);
  RVZ_BRANCH(cpu->z, long_north);
  RVZ_BLOCK(0xBFDB, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0001);
  RVZ_BRANCH(cpu->z, long_south);
  RVZ_BLOCK(0xBFE0, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0002);
  RVZ_BRANCH(cpu->z, long_west);
  RVZ_BLOCK(0xBFE5, RVZ_N(0, 0, 0x4C));
  goto long_east;
long_west:
  RVZ_BLOCK(0xBFE8, RVZ_N(0, 0, 0xB9, 0x4A, 0x29, 0xAA, 0xA5, 0x18, 0x69, 0x60) +
                        door_attr_store_cycles(kLongWest));
  door_attr_half_row_index(cpu);
  door_attr_word_plus_one(cpu);
  door_attr_stores(cpu, kLongWest);
  RVZ_RTS(0xC016);
long_north:
  RVZ_BLOCK(0xC017, RVZ_N(0, 0, 0xB9, 0x29, 0x4A, 0xAA, 0xA5, 0x60) + door_attr_store_cycles(kLongNorth));
  door_attr_band_index(cpu);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  door_attr_stores(cpu, kLongNorth);
  RVZ_RTS(0xC049);
long_south:
  RVZ_BLOCK(0xC04A, RVZ_N(0, 0, 0xA5, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cmp<0>(cpu, 0x000C);
  RVZ_BRANCH(cpu->z, ls_repl);
  RVZ_BLOCK(0xC051, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0010);
  RVZ_BRANCH(cpu->z, ls_repl);
  RVZ_BLOCK(0xC056, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0004);
  RVZ_BRANCH(cpu->z, ls_repl);
  RVZ_DOOR_TYPE12_MATCH(0xC05B, true, ls_repl, ls_draw);
ls_draw:
  RVZ_BLOCK(0xC07A, RVZ_N(0, 0, 0xB9, 0x4A, 0xAA, 0xA5, 0x60) + door_attr_store_cycles(kLongSouth));
  door_attr_index(cpu);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  door_attr_stores(cpu, kLongSouth);
  RVZ_RTS(0xC0A1);
long_east:
  RVZ_BLOCK(0xC0A2, RVZ_N(0, 0, 0xB9, 0x4A, 0xAA, 0xA5, 0x18, 0x69, 0x60) +
                        door_attr_store_cycles(kLongEast));
  door_attr_index(cpu);
  door_attr_word_plus_one(cpu);
  door_attr_stores(cpu, kLongEast);
  RVZ_RTS(0xC0CD);
}
RVZ_ROUTINE(Dungeon_LoadSingleDoorAttribute, 0x01BE35, M0X0)


// ---------------------------------------------------------------------------
// $01:BFC1 Door_LoadBlastWallAttr: the attribute rectangle of a blown-open
// wall (door slot Y) from its tile: north/south 22 columns by 12 rows ($02,
// $01, inside $00, $01, $02 across a row), west/east 10 columns by 22 rows
// (the same codes down a column, two columns a pass). With 8-bit index
// registers X keeps only its low byte, as on the console.
RVZ_BODY(Door_LoadBlastWallAttr) {
  static constexpr uint16_t kRowInside[] = {0x02, 0x04, 0x06, 0x08, 0x0A, 0x0C, 0x0E, 0x10, 0x12};
  static constexpr uint16_t kColumnInside[] = {0x080, 0x0C0, 0x100, 0x140, 0x180, 0x1C0,
                                               0x200, 0x240, 0x280, 0x2C0, 0x300, 0x340,
                                               0x380, 0x3C0, 0x400, 0x440, 0x480, 0x4C0};
  RVZ_BLOCK(0xBFC1, RVZ_N(M, X, 0xB9, 0x29, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19C0, cpu->Y));
  revoze_and<0>(cpu, 0x0002);
  RVZ_BRANCH(!cpu->z, west_or_east);

  RVZ_BLOCK(0xBFC9, RVZ_N(M, X, 0xB9, 0x4A, 0xAA, 0xA9, 0x85));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19A0, cpu->Y));
  revoze_lsr_a<0>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, 0x000C);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  for (;;) {
    RVZ_BLOCK(0xBFD3, RVZ_N(M, X, 0xA9, 0x9F, 0xA9, 0xA9, 0x9F, 0x8A, 0x18, 0x69, 0xAA, 0xC6, 0xD0) +
                          door_attr_store_cycles(kRowInside));
    revoze_lda<0>(cpu, 0x0102);
    revoze_sta<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
    revoze_lda<0>(cpu, 0x0000);
    door_attr_stores(cpu, kRowInside);
    revoze_lda<0>(cpu, 0x0201);
    revoze_sta<0>(cpu, revoze_ea_long(0x7F2014, cpu->X));
    revoze_set_a<0>(cpu, cpu->X);
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, 0x0040);
    revoze_set_index<X>(cpu, cpu->X, cpu->A);
    revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x00));
    if (cpu->z) break;
    revoze_branch_taken(cpu);
  }
  RVZ_BLOCK(0xC012, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xC012);

west_or_east:
  RVZ_BLOCK(0xC013, RVZ_N(M, X, 0xB9, 0x4A, 0xAA, 0xA9, 0x85));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19A0, cpu->Y));
  revoze_lsr_a<0>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, 0x0005);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  for (;;) {
    RVZ_BLOCK(0xC01D, RVZ_N(M, X, 0xA9, 0x9F, 0x9F, 0xA9, 0x9F, 0x9F, 0xA9, 0xE8, 0xE8, 0xC6, 0xD0) +
                          door_attr_store_cycles(kColumnInside));
    revoze_lda<0>(cpu, 0x0101);
    revoze_sta<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_long(0x7F2540, cpu->X));
    revoze_lda<0>(cpu, 0x0202);
    revoze_sta<0>(cpu, revoze_ea_long(0x7F2040, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_long(0x7F2500, cpu->X));
    revoze_lda<0>(cpu, 0x0000);
    door_attr_stores(cpu, kColumnInside);
    revoze_inx<X>(cpu);
    revoze_inx<X>(cpu);
    revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x00));
    if (cpu->z) break;
    revoze_branch_taken(cpu);
  }
  RVZ_BLOCK(0xC084, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xC084);
}
RVZ_ROUTINE(Door_LoadBlastWallAttr, 0x01BFC1, M0X0, M0X1)

// Interpreted entries of this window without native code.
RVZ_ALIAS(Dungeon_LoadAttribute_Selectable, 0x01B8B4)
RVZ_ALIAS(Dungeon_LoadAttributeTable, 0x01B8BF)
RVZ_ALIAS(Dungeon_LoadDoorAttribute, 0x01BE17)
