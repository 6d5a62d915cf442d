// Translated game routines with entries in $01:C800-$01:CFFF: room-tag routines
// and the floor-switch tests of the room tags (the tile under the player's feet
// and the 2 x 2 switch blocks around it in the tile attribute map).
#include "runtime/revoze_toolkit.h"

// $01:C8AE RoomTag_TorchPuzzleChest: counts the lit torches (bit 15 of each of
// the room's 16 torch words) in $00 and calls the chest reveal once four or
// more burn. Returns with 8-bit registers; X = 1 when the chests stay hidden.
RVZ_SHARED_BODY(RoomTag_TorchPuzzleChest) {
  RVZ_BLOCK(0xC8AE, RVZ_N(0, 0, 0xC2, 0xA2, 0x64));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, 0x0000);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x00));
torch:
  RVZ_BLOCK(0xC8B5, RVZ_N(0, 0, 0xBD, 0x0A, 0x90));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->X));
  revoze_asl_a<0>(cpu);
  RVZ_BRANCH(!cpu->c, next);
  RVZ_BLOCK(0xC8BB, RVZ_N(0, 0, 0xE6));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
next:
  RVZ_BLOCK(0xC8BD, RVZ_N(0, 0, 0xE8, 0xE8, 0xE0, 0xD0));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_cpx<0>(cpu, 0x0020);
  RVZ_BRANCH(!cpu->z, torch);
  RVZ_BLOCK(0xC8C4, RVZ_N(0, 0, 0xA2, 0xA5, 0xC9, 0x90));
  revoze_ldx<0>(cpu, 0x0001);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<0>(cpu, 0x0004);
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xC8CE, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xC7D8, 0xC8CE);
done:
  RVZ_BLOCK(0xC8D1, RVZ_N(0, 0, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xC8D3);
}
RVZ_SHARED_ROUTINE(RoomTag_TorchPuzzleChest, 0x01C8AE, M0X0, M0X1, M1X0, M1X1)

// $01:CBFF Dung_TagRoutine_0x1B: a single RTS (also where the water gate's code
// runs on, so it returns to the water gate's caller).
RVZ_SHARED_BODY(Dung_TagRoutine_0x1B) {
  RVZ_BLOCK(0xCBFF, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xCBFF);
}
RVZ_SHARED_ROUTINE(Dung_TagRoutine_0x1B, 0x01CBFF, M0X0, M0X1, M1X0, M1X1)

namespace {

// The toggling hole tags: each loads its base overlay number (8-bit A) and
// jumps to Dung_TagRoutine_Func2; the last one ($01:CC1C) runs on into it.
template <int X>
int hole_toggle_entry(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint8_t base) {
  if (entry == 0xCC1C) {
    RVZ_BLOCK(entry, RVZ_N(1, X, 0xA9));
    revoze_lda<1>(cpu, base);
    RVZ_JMP(0xCC1E, entry);  // Func2 follows this routine's only instruction
  }
  RVZ_BLOCK(entry, RVZ_N(1, X, 0xA9, 0x80));
  revoze_lda<1>(cpu, base);
  RVZ_JMP(0xCC1E, uint16_t(entry + 2));
}

// $01:CC86: the shared exit of the one-shot hole tags.
int hole_one_shot_exit(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xCC86, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xCC88);
}

// $01:CC6E: the one-shot tail, entered with the overlay number in Y (16-bit
// index): selects the overlay, hands the dungeon module over to its
// overlay-change step with sound $1B and ends the running tag.
int hole_one_shot_tail(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xCC6E, RVZ_N(0, 0, 0x8C, 0xE2) +
                        RVZ_N(1, 1, 0x64, 0x64, 0x64, 0xA9, 0x8D, 0xA9, 0x85, 0xA6, 0x74));
  revoze_sty<0>(cpu, revoze_ea_abs(cpu, 0x04BA));
  revoze_sep(cpu, 0x30);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xBA));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xBB));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, 0x1B);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xAE, cpu->X));
  return hole_one_shot_exit(cpu, f);
}

// $01:CC67: fires the one-shot tail once bit 0 of the room's event flags is set
// (8-bit A, 16-bit index, overlay number in Y).
int hole_chest_flag_test(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xCC67, RVZ_N(1, 0, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  revoze_and<1>(cpu, 0x01);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    return hole_one_shot_exit(cpu, f);
  }
  return hole_one_shot_tail(cpu, f);
}

}  // namespace

// $01:CC00-$01:CC1C: the eight toggling hole tags, four bytes apart.
RVZ_BODY(RoomTag_Holes0) { return hole_toggle_entry<X>(cpu, f, 0xCC00, 0x01); }
RVZ_ROUTINE(RoomTag_Holes0, 0x01CC00, M1X0, M1X1)
RVZ_BODY(Dung_TagRoutine_0x23) { return hole_toggle_entry<X>(cpu, f, 0xCC04, 0x03); }
RVZ_ROUTINE(Dung_TagRoutine_0x23, 0x01CC04, M1X0, M1X1)
RVZ_BODY(Dung_TagRoutine_0x34) { return hole_toggle_entry<X>(cpu, f, 0xCC08, 0x06); }
RVZ_ROUTINE(Dung_TagRoutine_0x34, 0x01CC08, M1X0, M1X1)
RVZ_BODY(Dung_TagRoutine_0x35) { return hole_toggle_entry<X>(cpu, f, 0xCC0C, 0x08); }
RVZ_ROUTINE(Dung_TagRoutine_0x35, 0x01CC0C, M1X0, M1X1)
RVZ_BODY(Dung_TagRoutine_0x36) { return hole_toggle_entry<X>(cpu, f, 0xCC10, 0x0A); }
RVZ_ROUTINE(Dung_TagRoutine_0x36, 0x01CC10, M1X0, M1X1)
RVZ_BODY(Dung_TagRoutine_0x37) { return hole_toggle_entry<X>(cpu, f, 0xCC14, 0x0C); }
RVZ_ROUTINE(Dung_TagRoutine_0x37, 0x01CC14, M1X0, M1X1)
RVZ_BODY(Dung_TagRoutine_0x39) { return hole_toggle_entry<X>(cpu, f, 0xCC18, 0x0E); }
RVZ_ROUTINE(Dung_TagRoutine_0x39, 0x01CC18, M1X0, M1X1)
RVZ_BODY(Dung_TagRoutine_0x3A) { return hole_toggle_entry<X>(cpu, f, 0xCC1C, 0x10); }
RVZ_ROUTINE(Dung_TagRoutine_0x3A, 0x01CC1C, M1X0, M1X1)

// $01:CC1E Dung_TagRoutine_Func2: records the base overlay number (A) as the
// room's layout if none is set; while the player stands on a floor switch or
// star tile, switches the layout to base + tile kind when it differs, hands
// over to the overlay-change step with sound $1B and swaps the star tiles'
// graphics. The zero test of $04BA reads it with the entry index width.
RVZ_BODY(Dung_TagRoutine_Func2) {
  RVZ_BLOCK(0xCC1E, RVZ_N(M, X, 0x85, 0xAE, 0xD0));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x04BA));
  RVZ_BRANCH(!cpu->z, check);
  RVZ_BLOCK(0xCC25, RVZ_N(M, X, 0x8D));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x04BA));
check:
  RVZ_BLOCK(0xCC28, RVZ_N(M, X, 0xC2) + RVZ_N(0, 0, 0x20));
  revoze_rep(cpu, 0x30);
  RVZ_JSR(0xCDCC, 0xCC2A);
  RVZ_BLOCK(0xCC2D, RVZ_N(0, 0, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xCC2F, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x98, 0x18, 0x65, 0xCD, 0xF0));
  revoze_sep(cpu, 0x30);
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x04BA));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xCC3A, RVZ_N(1, 1, 0x8D, 0x64, 0x64, 0x64, 0xA9, 0x8D, 0xA9, 0x85, 0xAD, 0x49,
                          0x8D, 0x22));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x04BA));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xBA));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xBB));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, 0x1B);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x04BC));
  revoze_eor<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x04BC));
  RVZ_JSL(0x00FDA7, 0xCC54);
done:
  RVZ_BLOCK(0xCC58, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xCC5A);
}
RVZ_ROUTINE(Dung_TagRoutine_Func2, 0x01CC1E, M0X0, M0X1, M1X0, M1X1)

// $01:CC5B RoomTag_ChestHoles0: once a chest has set bit 0 of the room's event
// flags, selects overlay $00 and ends the tag (the one-shot tail at $01:CC6E).
RVZ_BODY(RoomTag_ChestHoles0) {
  RVZ_BLOCK(0xCC5B, RVZ_N(M, X, 0xC2) + RVZ_N(M, 0, 0xA0, 0x80));
  revoze_rep(cpu, 0x10);
  revoze_ldy<0>(cpu, 0x0000);
  return hole_chest_flag_test(cpu, f);
}
RVZ_ROUTINE(RoomTag_ChestHoles0, 0x01CC5B, M1X0, M1X1)

// $01:CC62 Dung_TagRoutine_0x3B: the same with overlay $12.
RVZ_BODY(Dung_TagRoutine_0x3B) {
  RVZ_BLOCK(0xCC62, RVZ_N(M, X, 0xC2) + RVZ_N(M, 0, 0xA0));
  revoze_rep(cpu, 0x10);
  revoze_ldy<0>(cpu, 0x0012);
  return hole_chest_flag_test(cpu, f);
}
RVZ_ROUTINE(Dung_TagRoutine_0x3B, 0x01CC62, M1X0, M1X1)

// $01:CC89 RoomTag_Holes2: once the player stands on a floor switch or star
// tile (of any kind), selects overlay $05 and ends the tag.
RVZ_BODY(RoomTag_Holes2) {
  RVZ_BLOCK(0xCC89, RVZ_N(M, X, 0xC2) + RVZ_N(0, 0, 0x20));
  revoze_rep(cpu, 0x30);
  RVZ_JSR(0xCDCC, 0xCC8B);
  RVZ_BLOCK(0xCC8E, RVZ_N(0, 0, 0x90));
  if (!cpu->c) {
    revoze_branch_taken(cpu);
    return hole_one_shot_exit(cpu, f);
  }
  RVZ_BLOCK(0xCC90, RVZ_N(0, 0, 0xA0, 0x80));
  revoze_ldy<0>(cpu, 0x0005);
  return hole_one_shot_tail(cpu, f);
}
RVZ_ROUTINE(RoomTag_Holes2, 0x01CC89, M0X0, M0X1, M1X0, M1X1)

namespace {

constexpr uint32_t kTileAttrs = 0x7F2000;     // tile attribute map, 64 tiles per row
constexpr uint32_t kTileAttrsRow1 = 0x7F2040;  // the same map one row lower

// The two tails of the switch tests: success stores the switch word (A) in $0C
// and the probe index (X, at the index width) in $04B6 and sets the carry;
// failure clears $04B6 and the carry.
template <int X>
int switch_found_tail(CpuState *cpu, RevozeFrame &f, uint16_t block) {
  RVZ_BLOCK(block, RVZ_N(0, X, 0x85, 0x8E, 0x38, 0x60));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_stx<X>(cpu, revoze_ea_abs(cpu, 0x04B6));
  revoze_set_c(cpu, true);
  RVZ_RTS(uint16_t(block + 6));
}
template <int X>
int switch_missing_tail(CpuState *cpu, RevozeFrame &f, uint16_t block) {
  RVZ_BLOCK(block, RVZ_N(0, X, 0x9C, 0x18, 0x60));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x04B6));
  revoze_set_c(cpu, false);
  RVZ_RTS(uint16_t(block + 4));
}

// LDA $02E4 : AND #$00FF : BNE ; LDA $4D : AND #$00FF : BNE: true when the
// player is held by a script or out of the normal state (both cells are bytes).
template <int X>
bool switch_player_busy_lock(CpuState *cpu) {
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x02E4));
  revoze_and<0>(cpu, 0x00FF);
  return !cpu->z;
}
template <int X>
bool switch_player_busy_aux(CpuState *cpu) {
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_and<0>(cpu, 0x00FF);
  return !cpu->z;
}

// TXA : CLC : ADC #$0040 : TAX (one row lower) and INC $00 : LDX $00 (one
// column right of the first probe).
template <int X>
void switch_probe_next_row(CpuState *cpu) {
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0040);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
}
template <int X>
void switch_probe_next_column(CpuState *cpu) {
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x00));
}

}  // namespace

// $01:CD39 RoomTag_MaybeCheckShutters: a 2 x 2 block of $23 or $24 tiles at
// one of four probes around the player's feet; carry set when found.
RVZ_BODY(RoomTag_MaybeCheckShutters) {
  RVZ_BLOCK(0xCD39, RVZ_N(0, X, 0xAD, 0x29, 0xD0));
  if (switch_player_busy_lock<X>(cpu)) {
    revoze_branch_taken(cpu);
    goto missing;
  }
  RVZ_BLOCK(0xCD41, RVZ_N(0, X, 0xA5, 0x29, 0xD0));
  if (switch_player_busy_aux<X>(cpu)) {
    revoze_branch_taken(cpu);
    goto missing;
  }
  RVZ_BLOCK(0xCD48, RVZ_N(0, X, 0x20));
  RVZ_JSR(0xCDA5, 0xCD48);
  // Probe 1: the tile pair at the index.
  RVZ_BLOCK(0xCD4B, RVZ_N(0, X, 0xBF, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_cmp<0>(cpu, 0x2323);
  RVZ_BRANCH(cpu->z, confirm);
  RVZ_BLOCK(0xCD54, RVZ_N(0, X, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x2424);
  RVZ_BRANCH(cpu->z, confirm);
  // Probe 2: one row lower.
  RVZ_BLOCK(0xCD59, RVZ_N(0, X, 0x8A, 0x18, 0x69, 0xAA, 0xBF, 0xC9, 0xF0));
  switch_probe_next_row<X>(cpu);
  revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_cmp<0>(cpu, 0x2323);
  RVZ_BRANCH(cpu->z, confirm);
  RVZ_BLOCK(0xCD68, RVZ_N(0, X, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x2424);
  RVZ_BRANCH(cpu->z, confirm);
  // Probe 3: one column right of probe 1.
  RVZ_BLOCK(0xCD6D, RVZ_N(0, X, 0xE6, 0xA6, 0xBF, 0xC9, 0xF0));
  switch_probe_next_column<X>(cpu);
  revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_cmp<0>(cpu, 0x2323);
  RVZ_BRANCH(cpu->z, confirm);
  RVZ_BLOCK(0xCD7A, RVZ_N(0, X, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x2424);
  RVZ_BRANCH(cpu->z, confirm);
  // Probe 4: one row below probe 3.
  RVZ_BLOCK(0xCD7F, RVZ_N(0, X, 0x8A, 0x18, 0x69, 0xAA, 0xBF, 0xC9, 0xF0));
  switch_probe_next_row<X>(cpu);
  revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_cmp<0>(cpu, 0x2323);
  RVZ_BRANCH(cpu->z, confirm);
  RVZ_BLOCK(0xCD8E, RVZ_N(0, X, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x2424);
  RVZ_BRANCH(!cpu->z, missing);
confirm:
  // The same pair one row lower must carry the same word.
  RVZ_BLOCK(0xCD93, RVZ_N(0, X, 0xDF, 0xD0));
  revoze_cmp<0>(cpu, revoze_ea_long(kTileAttrsRow1, cpu->X));
  RVZ_BRANCH(!cpu->z, missing);
  return switch_found_tail<X>(cpu, f, 0xCD99);
missing:
  return switch_missing_tail<X>(cpu, f, 0xCDA0);
}
RVZ_ROUTINE(RoomTag_MaybeCheckShutters, 0x01CD39, M0X0, M0X1)

// $01:CDA5 RoomTag_GetTilemapCoords: attribute-map index of the tile one pixel
// left of the player and 14 pixels below, on the player's layer, in A, X and
// $00.
RVZ_BODY(RoomTag_GetTilemapCoords) {
  RVZ_BLOCK(0xCDA5, RVZ_N(0, X, 0xA5, 0x38, 0xE9, 0x4A, 0x4A, 0x4A, 0x29, 0x85, 0xA5, 0x18,
                          0x69, 0x29, 0x0A, 0x0A, 0x0A, 0x05, 0xA6, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0001);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_and<0>(cpu, 0x003F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x000E);
  revoze_and<0>(cpu, 0x01F8);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_BRANCH(cpu->z, upper_layer);
  RVZ_BLOCK(0xCDC5, RVZ_N(0, X, 0x09));
  revoze_ora<0>(cpu, 0x1000);
upper_layer:
  RVZ_BLOCK(0xCDC8, RVZ_N(0, X, 0x85, 0xAA, 0x60));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  RVZ_RTS(0xCDCB);
}
RVZ_ROUTINE(RoomTag_GetTilemapCoords, 0x01CDA5, M0X0, M0X1)

// $01:CDCC RoomTag_CheckForPressedSwitch: a 2 x 2 block of $23, $3A or $3B
// tiles at one of four probes around the player's feet; carry set when found,
// Y = 1 for a $3B block. Its early exit uses the failure tail at $01:CDA0.
RVZ_BODY(RoomTag_CheckForPressedSwitch) {
  RVZ_BLOCK(0xCDCC, RVZ_N(0, X, 0xAD, 0x29, 0xD0));
  if (switch_player_busy_lock<X>(cpu)) {
    revoze_branch_taken(cpu);
    return switch_missing_tail<X>(cpu, f, 0xCDA0);
  }
  RVZ_BLOCK(0xCDD4, RVZ_N(0, X, 0xA5, 0x29, 0xD0));
  if (switch_player_busy_aux<X>(cpu)) {
    revoze_branch_taken(cpu);
    return switch_missing_tail<X>(cpu, f, 0xCDA0);
  }
  RVZ_BLOCK(0xCDDB, RVZ_N(0, X, 0x20));
  RVZ_JSR(0xCDA5, 0xCDDB);
  // Probes 1 to 3: Y = 0, raised to 1 before the $3B3B test.
  for (int probe = 0; probe < 3; probe++) {
    static constexpr uint16_t kProbe[3] = {0xCDDE, 0xCDF5, 0xCE12};
    const uint16_t at = kProbe[probe];
    if (probe == 0) {
      RVZ_BLOCK(at, RVZ_N(0, X, 0xA0, 0xBF, 0xC9, 0xF0));
    } else if (probe == 1) {
      RVZ_BLOCK(at, RVZ_N(0, X, 0x8A, 0x18, 0x69, 0xAA, 0xA0, 0xBF, 0xC9, 0xF0));
      switch_probe_next_row<X>(cpu);
    } else {
      RVZ_BLOCK(at, RVZ_N(0, X, 0xE6, 0xA6, 0xA0, 0xBF, 0xC9, 0xF0));
      switch_probe_next_column<X>(cpu);
    }
    const uint16_t next = uint16_t(at + (probe == 0 ? 12 : probe == 1 ? 18 : 16));
    revoze_ldy<X>(cpu, 0x0000);
    revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
    revoze_cmp<0>(cpu, 0x2323);
    RVZ_BRANCH(cpu->z, confirm);
    RVZ_BLOCK(next, RVZ_N(0, X, 0xC9, 0xF0));
    revoze_cmp<0>(cpu, 0x3A3A);
    RVZ_BRANCH(cpu->z, confirm);
    RVZ_BLOCK(uint16_t(next + 5), RVZ_N(0, X, 0xC8, 0xC9, 0xF0));
    revoze_iny<X>(cpu);
    revoze_cmp<0>(cpu, 0x3B3B);
    RVZ_BRANCH(cpu->z, confirm);
  }
  // Probe 4: one row below probe 3; Y is raised only on a $3B3B match.
  RVZ_BLOCK(0xCE2D, RVZ_N(0, X, 0x8A, 0x18, 0x69, 0xAA, 0xA0, 0xBF, 0xC9, 0xF0));
  switch_probe_next_row<X>(cpu);
  revoze_ldy<X>(cpu, 0x0000);
  revoze_lda<0>(cpu, revoze_ea_long(kTileAttrs, cpu->X));
  revoze_cmp<0>(cpu, 0x2323);
  RVZ_BRANCH(cpu->z, confirm);
  RVZ_BLOCK(0xCE3F, RVZ_N(0, X, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x3A3A);
  RVZ_BRANCH(cpu->z, confirm);
  RVZ_BLOCK(0xCE44, RVZ_N(0, X, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x3B3B);
  RVZ_BRANCH(!cpu->z, missing);
  RVZ_BLOCK(0xCE49, RVZ_N(0, X, 0xC8));
  revoze_iny<X>(cpu);
confirm:
  RVZ_BLOCK(0xCE4A, RVZ_N(0, X, 0xDF, 0xD0));
  revoze_cmp<0>(cpu, revoze_ea_long(kTileAttrsRow1, cpu->X));
  RVZ_BRANCH(!cpu->z, missing);
  return switch_found_tail<X>(cpu, f, 0xCE50);
missing:
  return switch_missing_tail<X>(cpu, f, 0xCE57);
}
RVZ_ROUTINE(RoomTag_CheckForPressedSwitch, 0x01CDCC, M0X0)
