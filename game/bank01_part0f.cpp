// Translated game routines with entries in $01:F800-$01:FFFF: dungeon door
// drawing into the room tilemap and the door opening steps, the columns of a
// cleared exploding wall for upload, room overlays with their tile attributes,
// the fixed-colour and mosaic effects, and the player's room-state routines
// (layer change, camera property cache, swim check, pit damage).
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

int GetDoorDrawDataIndex_North_M0X0(CpuState *cpu);
int GetDoorDrawDataIndex_South_M0X0(CpuState *cpu);
int GetDoorDrawDataIndex_West_M0X0(CpuState *cpu);
int GetDoorDrawDataIndex_East_M0X0(CpuState *cpu);
int DrawDoorToTileMap_North_M0X0(CpuState *cpu);
int DrawDoorToTileMap_South_M0X0(CpuState *cpu);
int DrawDoorToTileMap_West_M0X0(CpuState *cpu);
int DrawDoorToTileMap_East_M0X0(CpuState *cpu);
int Object_Draw_DoorUp_4x3_M0X0(CpuState *cpu);
int Object_Draw_DoorUp_4x3_M0X1(CpuState *cpu);
int Object_Draw_DoorDown_4x3_M0X0(CpuState *cpu);
int Object_Draw_DoorDown_4x3_M0X1(CpuState *cpu);
int Dungeon_ApproachFixedColor_variable_M1X0(CpuState *cpu);
int Dungeon_ApproachFixedColor_variable_M1X1(CpuState *cpu);
int Player_SetCustomMosaicLevel_M1X0(CpuState *cpu);
int Player_SetCustomMosaicLevel_M1X1(CpuState *cpu);

// ---------------------------------------------------------------------------
// $01:F811 ClearAndStripeExplodingWall: columns of the room tilemap buffer from
// `scratch_08` on into the tile upload list at $1100 + `scratch_0C`, two
// records a column (rows 0-4 at V, rows 5-11 at V + $04A0). The step counter
// decides the columns: 4 at step 1, 6 at step 3, else 3, a gap from the table
// at $01:F7EF, and 3 more. North and south walls upload down the columns
// (increment $81), west and east walls along the rows ($80).

namespace {

// One column at X = `scratch_08` into the list at Y ($F842-$F8DA, up to the
// BEQ that ends the group).
template <int X>
void stripe_wall_column(CpuState *cpu) {
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_and<0>(cpu, 0x0040);
  for (int i = 0; i < 4; i++) revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_lsr_a<0>(cpu);
  revoze_and<0>(cpu, 0x181F);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_and<0>(cpu, 0x03E0);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_pha<0>(cpu);
  revoze_lda<0>(cpu, revoze_ea_long(0x7E2000, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1104, cpu->Y));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_ora<0>(cpu, 0x0A00);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1102, cpu->Y));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_ora<0>(cpu, 0x0E00);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1110, cpu->Y));
  revoze_pla<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x04A0);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x110E, cpu->Y));
  // Rows 1-4 after the first header, rows 5-11 after the second.
  for (int r = 1; r < 12; r++) {
    revoze_lda<0>(cpu, revoze_ea_long(0x7E2000 + 0x80 * uint32_t(r), cpu->X));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x1104 + 2 * r + (r >= 5 ? 4 : 0)), cpu->Y));
  }
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0020);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0A));
}
template <int X>
constexpr uint32_t kStripeWallColumnCycles = RVZ_N(0, X, 0xA6, 0x8A, 0x29, 0x0A, 0x0A, 0x0A, 0x0A,
                                                   0x85, 0x8A, 0x4A, 0x29, 0x04, 0x8A, 0x4A, 0x4A,
                                                   0x29, 0x05, 0x99, 0x48, 0xBF, 0x99, 0xA5, 0x09,
                                                   0x99, 0xA5, 0x09, 0x99, 0x68, 0x18, 0x69, 0x99) +
                                             11 * RVZ_N(0, X, 0xBF, 0x99) +
                                             RVZ_N(0, X, 0xE6, 0xE6, 0x98, 0x18, 0x69, 0xA8, 0xC6,
                                                   0xF0);

}  // namespace

RVZ_BODY(ClearAndStripeExplodingWall) {
  RVZ_BLOCK(0xF811, RVZ_N(0, X, 0xA9, 0x85, 0x64, 0xAD, 0x18, 0x69, 0x85, 0x38, 0xE9, 0xC9, 0x30));
  revoze_lda<0>(cpu, 0x0080);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0454));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0003);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0006);
  revoze_cmp<0>(cpu, 0x0002);
  RVZ_BRANCH(cpu->n, group);
  RVZ_BLOCK(0xF82A, RVZ_N(0, X, 0x85, 0xE6, 0xA9, 0x85));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, 0x0003);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
group:
  RVZ_BLOCK(0xF833, RVZ_N(0, X, 0xA4, 0xAE, 0xBD, 0x29, 0xD0));
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19C0, cpu->X));
  revoze_and<0>(cpu, 0x0002);
  RVZ_BRANCH(!cpu->z, column);
  RVZ_BLOCK(0xF840, RVZ_N(0, X, 0xE6));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x06));
column:
  RVZ_BLOCK(0xF842, kStripeWallColumnCycles<X>);
  stripe_wall_column<X>(cpu);
  RVZ_BRANCH(cpu->z, group_done);
  RVZ_BLOCK(0xF8DB, RVZ_N(0, X, 0x82));
  goto column;
group_done:
  RVZ_BLOCK(0xF8DE, RVZ_N(0, X, 0xA5, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, second_group);
  RVZ_BLOCK(0xF8E2, RVZ_N(0, X, 0x84, 0x60));
  revoze_sty<X>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_RTS(0xF8E4);
second_group:
  RVZ_BLOCK(0xF8E5, RVZ_N(0, X, 0xC6, 0xA6, 0xA5, 0x4A, 0xB0));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lsr_a<0>(cpu);
  RVZ_BRANCH(cpu->c, gap);
  RVZ_BLOCK(0xF8EE, RVZ_N(0, X, 0x8A, 0x18, 0x69, 0xAA));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
gap:
  RVZ_BLOCK(0xF8F4, RVZ_N(0, X, 0xA5, 0x18, 0x7F, 0x85, 0xA9, 0x85, 0x82));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x01F7EF, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, 0x0003);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  goto column;
}
RVZ_ROUTINE(ClearAndStripeExplodingWall, 0x01F811, M0X0, M0X1)

// ---------------------------------------------------------------------------
// $01:F967 Dungeon_DrawRoomOverlay: draws every 4x4 block of the overlay list
// at [$B7] + $BA into the room tilemap buffer, until the word $FFFF. Its first
// instruction sets 16-bit registers, so every entry runs one body.
RVZ_SHARED_BODY(Dungeon_DrawRoomOverlay) {
next_record:
  RVZ_BLOCK(0xF967, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0x64, 0x64, 0xA4, 0xB7, 0xC9, 0xD0));
  revoze_rep(cpu, 0x30);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0xB4));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0xBA));
  revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xB7, cpu->Y));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(!cpu->z, draw);
  RVZ_BLOCK(0xF976, RVZ_N(0, 0, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0xF978);
draw:
  RVZ_BLOCK(0xF979, RVZ_N(0, 0, 0x85, 0x20));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_JSR(0xF980, 0xF97B);
  RVZ_BLOCK(0xF97E, RVZ_N(0, 0, 0x80));
  goto next_record;
}
RVZ_SHARED_ROUTINE(Dungeon_DrawRoomOverlay, 0x01F967, M0X0, M0X1, M1X0, M1X1)

namespace {

// STA $7E:xxxx,X for each listed buffer address.
void store_overlay_words(CpuState *cpu, std::initializer_list<uint32_t> at) {
  for (uint32_t a : at) revoze_sta<0>(cpu, revoze_ea_long(a, cpu->X));
}

}  // namespace

// $01:F980 bank_01_F980: one overlay record at [$B7] + Y. Its tilemap offset
// (row x $80 + column x 2 from the top six bits of bytes 1 and 0) goes to $08
// and its kind to $04; kind $A4 draws the fixed pattern, every other kind the
// room's floor pattern twice across and down.
RVZ_BODY(bank_01_F980) {
  RVZ_BLOCK(0xF980, RVZ_N(1, 1, 0xE2) +
                        RVZ_N(1, 0, 0xB7, 0x29, 0x85, 0xC8, 0xC8, 0xB7, 0x85, 0x64, 0xA5, 0x4A,
                              0x4A, 0x4A, 0x66, 0x85, 0xC8, 0x84, 0xC2) +
                        RVZ_N(0, 0, 0xA5, 0xA6, 0xC9, 0xD0));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0xB7, cpu->Y));
  revoze_and<1>(cpu, 0xFC);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0xB7, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_ror<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_iny<0>(cpu);
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0xBA));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_cmp<0>(cpu, 0x00A4);
  RVZ_BRANCH(!cpu->z, floor);
  RVZ_BLOCK(0xF9A7, RVZ_N(0, 0, 0xA0, 0xB9) + 8 * RVZ_N(0, 0, 0x9F) + 2 * RVZ_N(0, 0, 0xA0, 0xB9) +
                        8 * RVZ_N(0, 0, 0x9F) + RVZ_N(0, 0, 0x60));
  revoze_ldy<0>(cpu, 0x05AA);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->Y));
  store_overlay_words(
      cpu, {0x7E2080, 0x7E2082, 0x7E2084, 0x7E2086, 0x7E2100, 0x7E2102, 0x7E2104, 0x7E2106});
  revoze_ldy<0>(cpu, 0x063C);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B54, cpu->Y));
  store_overlay_words(cpu, {0x7E2000, 0x7E2002, 0x7E2004, 0x7E2006});
  revoze_ldy<0>(cpu, 0x0642);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B54, cpu->Y));
  store_overlay_words(cpu, {0x7E2180, 0x7E2182, 0x7E2184, 0x7E2186});
  RVZ_RTS(0xF9F9);
floor:
  RVZ_BLOCK(0xF9FA,
            RVZ_N(0, 0, 0xAC) + 4 * RVZ_N(0, 0, 0xB9, 0x9F, 0x9F, 0x9F, 0x9F) + RVZ_N(0, 0, 0x60));
  revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x046A));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->Y));
  store_overlay_words(cpu, {0x7E2000, 0x7E2004, 0x7E2100, 0x7E2104});
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B54, cpu->Y));
  store_overlay_words(cpu, {0x7E2002, 0x7E2006, 0x7E2102, 0x7E2106});
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B5A, cpu->Y));
  store_overlay_words(cpu, {0x7E2080, 0x7E2084, 0x7E2180, 0x7E2184});
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B5C, cpu->Y));
  store_overlay_words(cpu, {0x7E2082, 0x7E2086, 0x7E2182, 0x7E2186});
  RVZ_RTS(0xFA49);
}
RVZ_ROUTINE(bank_01_F980, 0x01F980, M0X0)

// ---------------------------------------------------------------------------
// Doors. A door is drawn from the door tables of its slot ($0460): its type
// ($1980) picks the graphics, or the frame of an opening step, whose offset in
// the tile words at DB:$9B52 a table of the direction gives; twelve words go
// into the room tilemap buffer at its position ($19A0), four columns of three
// words on the north and south walls, three columns of four words on the west
// and east walls. The door-step routines first draw and queue a door's partner
// on the opposite wall (slot offset XOR $10).

namespace {

// Where a direction's drawing starts after the tile-data offset is in Y:
// LDX $0460; LDA $19A0,X at `draw_from`, then for north and south the shared
// 4x3 routine at `object_entry` (south with a TAX before it), for west and east
// the direction's own set-up; then the column loop.
enum class DoorSetUp {
  kTaxInShared,      // north: the shared 4x3 routine begins with the TAX
  kTaxBeforeShared,  // south: TAX, then the shared 4x3 routine
  kOwnLoop,          // west, east: TAX and the column count, then the loop
};
struct DoorDrawing {
  uint16_t draw_from;
  DoorSetUp set_up;
  uint16_t object_entry;  // the shared 4x3 routine (north, south)
  uint16_t loop;
  uint32_t first_row;  // $7E:2000 + the first stored row and column
  int rows;            // words per column
  uint16_t rts;
  RevozeFunc object_m0x0, object_m0x1;
};

const DoorDrawing kDoorNorth = {0xFADD,
                                DoorSetUp::kTaxInShared,
                                0xFAE3,
                                0xFAE9,
                                0x7E2000,
                                3,
                                0xFB0A,
                                Object_Draw_DoorUp_4x3_M0X0,
                                Object_Draw_DoorUp_4x3_M0X1};
const DoorDrawing kDoorSouth = {0xFB94,
                                DoorSetUp::kTaxBeforeShared,
                                0xFB9B,
                                0xFBA0,
                                0x7E2080,
                                3,
                                0xFBC1,
                                Object_Draw_DoorDown_4x3_M0X0,
                                Object_Draw_DoorDown_4x3_M0X1};
const DoorDrawing kDoorWest = {0xFC4B, DoorSetUp::kOwnLoop, 0, 0xFC57, 0x7E2000, 4, 0xFC7F, nullptr,
                               nullptr};
const DoorDrawing kDoorEast = {0xFD09, DoorSetUp::kOwnLoop, 0, 0xFD15, 0x7E2002, 4, 0xFD3D, nullptr,
                               nullptr};

// The column loop: each column's words from DB:$9B52 + Y to successive rows at
// X, then Y += 2 x rows (TYA, CLC, ADC, TAY), X += 2, DEC $0E; then RTS.
template <int X>
int door_columns(CpuState *cpu, RevozeFrame &f, const DoorDrawing &d) {
  const uint32_t loads = d.rows == 3 ? 3 * RVZ_N(0, X, 0xB9, 0x9F) : 4 * RVZ_N(0, X, 0xB9, 0x9F);
column:
  RVZ_BLOCK(d.loop, loads + RVZ_N(0, X, 0x98, 0x18, 0x69, 0xA8, 0xE8, 0xE8, 0xC6, 0xD0));
  for (int r = 0; r < d.rows; r++) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * r), cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_long(d.first_row + 0x80 * uint32_t(r), cpu->X));
  }
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, uint16_t(2 * d.rows));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, column);
  RVZ_BLOCK(d.rts, RVZ_N(0, X, 0x60));
  RVZ_RTS(d.rts);
}

// From the shared 4x3 routine's entry: (north: TAX;) `scratch_0E` = 4; columns.
template <int X>
int door_object_4x3(CpuState *cpu, RevozeFrame &f, const DoorDrawing &d, bool tax) {
  RVZ_BLOCK(d.object_entry, tax ? RVZ_N(0, X, 0xAA, 0xA9, 0x85) : RVZ_N(0, X, 0xA9, 0x85));
  if (tax) revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  return door_columns<X>(cpu, f, d);
}

// From `draw_from`: the door's position into X and the drawing. With
// `enter_object` the north and south forms continue into their shared 4x3
// routine as a tail jump; without it the steps run in this body.
template <int X>
int door_draw_from(CpuState *cpu, RevozeFrame &f, const DoorDrawing &d, bool enter_object) {
  switch (d.set_up) {
    case DoorSetUp::kTaxInShared:
      RVZ_BLOCK(d.draw_from, RVZ_N(0, X, 0xAE, 0xBD));
      break;
    case DoorSetUp::kTaxBeforeShared:
      RVZ_BLOCK(d.draw_from, RVZ_N(0, X, 0xAE, 0xBD, 0xAA));
      break;
    case DoorSetUp::kOwnLoop:
      RVZ_BLOCK(d.draw_from, RVZ_N(0, X, 0xAE, 0xBD, 0xAA, 0xA9, 0x85));
      break;
  }
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x19A0, cpu->X));
  if (d.set_up != DoorSetUp::kTaxInShared) revoze_set_index<X>(cpu, cpu->X, cpu->A);
  if (d.set_up == DoorSetUp::kOwnLoop) {
    revoze_lda<0>(cpu, 0x0003);
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
    return door_columns<X>(cpu, f, d);
  }
  if (enter_object) return revoze_tail_variant(cpu, f, X ? d.object_m0x1 : d.object_m0x0);
  return door_object_4x3<X>(cpu, f, d, d.set_up == DoorSetUp::kTaxInShared);
}

// DrawDoorToTileMap_*: the graphics index (GetDoorGraphicsIndex), the offset of
// its tile words from the direction's table, then the drawing.
template <int X>
int door_to_tilemap(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t offsets,
                    const DoorDrawing &d) {
  RVZ_BLOCK(entry, RVZ_N(0, X, 0x20));
  RVZ_JSR(0xFD79, entry);
  RVZ_BLOCK(uint16_t(entry + 3), RVZ_N(0, X, 0xBC));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, offsets, cpu->X));
  return door_draw_from<X>(cpu, f, d, true);
}

// GetDoorDrawDataIndex_*: at the steps 0 and 4 the door's own graphics
// (DrawDoorToTileMap_*); at any other step the frame of the step and type.
struct DoorFrames {
  uint16_t entry;
  bool adds_24_26;  // types $24 and $26 also take the + 4 (north only)
  uint16_t frame_table;
  RevozeFunc own_graphics;
  const DoorDrawing *drawing;
};

int door_frame(CpuState *cpu, RevozeFrame &f, const DoorFrames &d) {
  const uint16_t e = d.entry;
  const uint16_t k = uint16_t(e + (d.adds_24_26 ? 10 : 0));  // past the two extra tests
  RVZ_BLOCK(e, RVZ_N(0, 0, 0xAE, 0xBD, 0x29, 0xAE, 0xF0));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x1980, cpu->X));
  revoze_and<0>(cpu, 0x00FE);
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0692));
  RVZ_BRANCH(cpu->z, own);
  RVZ_BLOCK(uint16_t(e + 0x0E), RVZ_N(0, 0, 0xE0, 0xF0));
  revoze_cpx<0>(cpu, 0x0004);
  RVZ_BRANCH(cpu->z, own);
  if (d.adds_24_26) {
    RVZ_BLOCK(uint16_t(e + 0x13), RVZ_N(0, 0, 0xC9, 0xF0));
    revoze_cmp<0>(cpu, 0x0024);
    RVZ_BRANCH(cpu->z, plus4);
    RVZ_BLOCK(uint16_t(e + 0x18), RVZ_N(0, 0, 0xC9, 0xF0));
    revoze_cmp<0>(cpu, 0x0026);
    RVZ_BRANCH(cpu->z, plus4);
  }
  RVZ_BLOCK(uint16_t(k + 0x13), RVZ_N(0, 0, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x0042);
  RVZ_BRANCH(!cpu->c, plus2_test);
plus4:
  RVZ_BLOCK(uint16_t(k + 0x18), RVZ_N(0, 0, 0xE8, 0xE8, 0xE8, 0xE8));
  for (int i = 0; i < 4; i++) revoze_inx<0>(cpu);
plus2_test:
  RVZ_BLOCK(uint16_t(k + 0x1C), RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0018);
  RVZ_BRANCH(cpu->z, plus2);
  RVZ_BLOCK(uint16_t(k + 0x21), RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0044);
  RVZ_BRANCH(!cpu->z, lookup);
plus2:
  RVZ_BLOCK(uint16_t(k + 0x26), RVZ_N(0, 0, 0xE8, 0xE8));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
lookup:
  RVZ_BLOCK(uint16_t(k + 0x28), RVZ_N(0, 0, 0xBC, 0x80));
  revoze_ldy<0>(cpu, revoze_ea_abs_read(cpu, d.frame_table, cpu->X));
  return door_draw_from<0>(cpu, f, *d.drawing, false);
own:
  return revoze_tail_variant(cpu, f, d.own_graphics);
}

// DoorDoorStep1_*: the partner on the opposite wall (when the masked position
// passes the threshold) is drawn, its 4x4 block queued and its attributes
// reloaded; then the door itself through its draw-data routine.
struct DoorStep {
  uint16_t entry;
  uint16_t mask, threshold;
  bool partner_below;  // partner work when the masked position is below the threshold
  bool partner_after;  // the partner lies at a higher position (CLC, ADC)
  uint16_t distance, further;
  uint16_t partner_frame;  // the opposite direction's draw-data routine
  RevozeFunc own_frame;
};

int door_step1(CpuState *cpu, RevozeFrame &f, const DoorStep &d) {
  const uint16_t e = d.entry;
  const auto move = [cpu, &d](uint16_t by) {
    revoze_set_c(cpu, !d.partner_after);
    if (d.partner_after)
      revoze_adc<0>(cpu, by);
    else
      revoze_sbc<0>(cpu, by);
  };
  RVZ_BLOCK(e, RVZ_N(0, 0, 0xAD, 0x48, 0x29, 0x85, 0x8A, 0x29, 0xCD, 0x90));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_pha<0>(cpu);
  revoze_and<0>(cpu, 0x000F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_and<0>(cpu, d.mask);
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, d.threshold));
  RVZ_BRANCH(d.partner_below ? cpu->c : !cpu->c, own);
  RVZ_BLOCK(uint16_t(e + 0x12),
            RVZ_N(0, 0, 0x8A, 0x38, 0xE9, 0x85, 0xDA, 0xAE, 0xBD, 0x29, 0xC9, 0x90));
  revoze_set_a<0>(cpu, cpu->X);
  move(d.distance);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_push_index<0>(cpu, cpu->X);
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x1980, cpu->X));
  revoze_and<0>(cpu, 0x00FE);
  revoze_cmp<0>(cpu, 0x0042);
  RVZ_BRANCH(!cpu->c, partner);
  RVZ_BLOCK(uint16_t(e + 0x28), RVZ_N(0, 0, 0xA5, 0x38, 0xE9, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  move(d.further);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
partner:
  RVZ_BLOCK(uint16_t(e + 0x30), RVZ_N(0, 0, 0xAD, 0x49, 0x8D, 0x20));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_eor<0>(cpu, 0x0010);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  RVZ_JSR(d.partner_frame, uint16_t(e + 0x39));
  RVZ_BLOCK(uint16_t(e + 0x3C), RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xF764, uint16_t(e + 0x3C));
  RVZ_BLOCK(uint16_t(e + 0x3F), RVZ_N(0, 0, 0xAC, 0x20));
  revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  RVZ_JSR(0xBE35, uint16_t(e + 0x42));
  RVZ_BLOCK(uint16_t(e + 0x45), RVZ_N(0, 0, 0xFA, 0x86));
  revoze_pull_index<0>(cpu, cpu->X);
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0x08));
own:
  RVZ_BLOCK(uint16_t(e + 0x48), RVZ_N(0, 0, 0x68, 0x8D));
  revoze_pla<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  return revoze_tail_variant(cpu, f, d.own_frame);
}

// The clean entries: `scratch_04` = the slot offset's low byte, then the
// direction's draw-data routine (native at M0X0; the interpreter otherwise).
template <int X>
int door_clean_entry(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t frame,
                     RevozeFunc frame_m0x0) {
  RVZ_BLOCK(entry, RVZ_N(0, X, 0xAD, 0x29, 0x85, 0x80));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x04));
  if (!X) return revoze_tail_variant(cpu, f, frame_m0x0);
  RVZ_JMP(frame, uint16_t(entry + 8));
}

const DoorFrames kFramesNorth = {0xFAA0, true, 0xCF24, DrawDoorToTileMap_North_M0X0, &kDoorNorth};
const DoorFrames kFramesSouth = {0xFB61, false, 0xCF2C, DrawDoorToTileMap_South_M0X0, &kDoorSouth};
const DoorFrames kFramesWest = {0xFC18, false, 0xCF34, DrawDoorToTileMap_West_M0X0, &kDoorWest};
const DoorFrames kFramesEast = {0xFCD6, false, 0xCF3C, DrawDoorToTileMap_East_M0X0, &kDoorEast};

const DoorStep kStepNorth = {
    0xFA54, 0x1FFF, 0x998A, false, false, 0x0500, 0x0300, 0xFB61, GetDoorDrawDataIndex_North_M0X0};
const DoorStep kStepSouth = {
    0xFB15, 0x1FFF, 0x99A8, true, true, 0x0500, 0x0300, 0xFAA0, GetDoorDrawDataIndex_South_M0X0};
const DoorStep kStepWest = {
    0xFBCC, 0x07FF, 0x99BA, false, false, 0x0010, 0x000C, 0xFCD6, GetDoorDrawDataIndex_West_M0X0};
const DoorStep kStepEast = {
    0xFC8A, 0x07FF, 0x99D2, true, true, 0x0010, 0x000C, 0xFC18, GetDoorDrawDataIndex_East_M0X0};

}  // namespace

// $01:FA4A-$01:FB0A: the north wall.
RVZ_BODY(GetDoorDrawDataIndex_North_clean_door_index) {
  return door_clean_entry<X>(cpu, f, 0xFA4A, 0xFAA0, GetDoorDrawDataIndex_North_M0X0);
}
RVZ_ROUTINE(GetDoorDrawDataIndex_North_clean_door_index, 0x01FA4A, M0X0, M0X1)

RVZ_BODY(DoorDoorStep1_North) {
  return door_step1(cpu, f, kStepNorth);
}
RVZ_ROUTINE(DoorDoorStep1_North, 0x01FA54, M0X0)

RVZ_BODY(GetDoorDrawDataIndex_North) {
  return door_frame(cpu, f, kFramesNorth);
}
RVZ_ROUTINE(GetDoorDrawDataIndex_North, 0x01FAA0, M0X0)

RVZ_BODY(DrawDoorToTileMap_North) {
  return door_to_tilemap<X>(cpu, f, 0xFAD7, 0xCD9E, kDoorNorth);
}
RVZ_ROUTINE(DrawDoorToTileMap_North, 0x01FAD7, M0X0, M0X1)

RVZ_BODY(Object_Draw_DoorUp_4x3) {
  return door_object_4x3<X>(cpu, f, kDoorNorth, true);
}
RVZ_ROUTINE(Object_Draw_DoorUp_4x3, 0x01FAE3, M0X0, M0X1)

// $01:FB0B-$01:FBC1: the south wall.
RVZ_BODY(GetDoorDrawDataIndex_South_clean_door_index) {
  return door_clean_entry<X>(cpu, f, 0xFB0B, 0xFB61, GetDoorDrawDataIndex_South_M0X0);
}
RVZ_ROUTINE(GetDoorDrawDataIndex_South_clean_door_index, 0x01FB0B, M0X0, M0X1)

RVZ_BODY(DoorDoorStep1_South) {
  return door_step1(cpu, f, kStepSouth);
}
RVZ_ROUTINE(DoorDoorStep1_South, 0x01FB15, M0X0)

RVZ_BODY(GetDoorDrawDataIndex_South) {
  return door_frame(cpu, f, kFramesSouth);
}
RVZ_ROUTINE(GetDoorDrawDataIndex_South, 0x01FB61, M0X0)

RVZ_BODY(DrawDoorToTileMap_South) {
  return door_to_tilemap<X>(cpu, f, 0xFB8E, 0xCE06, kDoorSouth);
}
RVZ_ROUTINE(DrawDoorToTileMap_South, 0x01FB8E, M0X0, M0X1)

RVZ_BODY(Object_Draw_DoorDown_4x3) {
  return door_object_4x3<X>(cpu, f, kDoorSouth, false);
}
RVZ_ROUTINE(Object_Draw_DoorDown_4x3, 0x01FB9B, M0X0, M0X1)

// $01:FBC2-$01:FC7F: the west wall.
RVZ_BODY(GetDoorDrawDataIndex_West_clean_door_index) {
  return door_clean_entry<X>(cpu, f, 0xFBC2, 0xFC18, GetDoorDrawDataIndex_West_M0X0);
}
RVZ_ROUTINE(GetDoorDrawDataIndex_West_clean_door_index, 0x01FBC2, M0X0, M0X1)

RVZ_BODY(DoorDoorStep1_West) {
  return door_step1(cpu, f, kStepWest);
}
RVZ_ROUTINE(DoorDoorStep1_West, 0x01FBCC, M0X0)

RVZ_BODY(GetDoorDrawDataIndex_West) {
  return door_frame(cpu, f, kFramesWest);
}
RVZ_ROUTINE(GetDoorDrawDataIndex_West, 0x01FC18, M0X0)

RVZ_BODY(DrawDoorToTileMap_West) {
  return door_to_tilemap<X>(cpu, f, 0xFC45, 0xCE66, kDoorWest);
}
RVZ_ROUTINE(DrawDoorToTileMap_West, 0x01FC45, M0X0, M0X1)

// $01:FC80-$01:FD3D: the east wall.
RVZ_BODY(GetDoorDrawDataIndex_East_clean_door_index) {
  return door_clean_entry<X>(cpu, f, 0xFC80, 0xFCD6, GetDoorDrawDataIndex_East_M0X0);
}
RVZ_ROUTINE(GetDoorDrawDataIndex_East_clean_door_index, 0x01FC80, M0X0, M0X1)

RVZ_BODY(DoorDoorStep1_East) {
  return door_step1(cpu, f, kStepEast);
}
RVZ_ROUTINE(DoorDoorStep1_East, 0x01FC8A, M0X0)

RVZ_BODY(GetDoorDrawDataIndex_East) {
  return door_frame(cpu, f, kFramesEast);
}
RVZ_ROUTINE(GetDoorDrawDataIndex_East, 0x01FCD6, M0X0)

RVZ_BODY(DrawDoorToTileMap_East) {
  return door_to_tilemap<X>(cpu, f, 0xFD03, 0xCEC6, kDoorEast);
}
RVZ_ROUTINE(DrawDoorToTileMap_East, 0x01FD03, M0X0, M0X1)

// $01:FD79 GetDoorGraphicsIndex: X = the door's type AND $FE, replaced by the
// open-door graphics from $9A02 while the open bit of slot `scratch_04` is set.
RVZ_BODY(GetDoorGraphicsIndex) {
  RVZ_BLOCK(0xFD79, RVZ_N(0, X, 0xAC, 0xB9, 0x29, 0xAA, 0xA4, 0xAD, 0x39, 0xF0));
  revoze_ldy<X>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x1980, cpu->Y));
  revoze_and<0>(cpu, 0x00FE);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  revoze_and<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->Y));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xFD8D, RVZ_N(0, X, 0xBD, 0xAA));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9A02, cpu->X));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
done:
  RVZ_BLOCK(0xFD91, RVZ_N(0, X, 0x60));
  RVZ_RTS(0xFD91);
}
RVZ_ROUTINE(GetDoorGraphicsIndex, 0x01FD79, M0X0, M0X1)

// $01:FDDB ClearExplodingWallFromTileMap_ClearOnePair: two columns of twelve
// tile words from DB:$9B52 + Y into the buffer at X.
RVZ_BODY(ClearExplodingWallFromTileMap_ClearOnePair) {
  RVZ_BLOCK(0xFDDB, RVZ_N(0, X, 0xA9, 0x85));
  revoze_lda<0>(cpu, 0x0002);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
column:
  RVZ_BLOCK(0xFDE0, 12 * RVZ_N(0, X, 0xB9, 0x9F) +
                        RVZ_N(0, X, 0xE8, 0xE8, 0x98, 0x18, 0x69, 0xA8, 0xC6, 0xD0));
  for (int r = 0; r < 12; r++) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * r), cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_long(0x7E2000 + 0x80 * uint32_t(r), cpu->X));
  }
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0018);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, column);
  RVZ_BLOCK(0xFE40, RVZ_N(0, X, 0x60));
  RVZ_RTS(0xFE40);
}
RVZ_ROUTINE(ClearExplodingWallFromTileMap_ClearOnePair, 0x01FDDB, M0X0, M0X1)

// ---------------------------------------------------------------------------
// $01:FE41 Dungeon_DrawRoomOverlay_Apply: the tile attributes of a drawn 4x4
// block at tilemap offset A: $00 for the characters $0EE, $0EF, $0FE and $0FF
// (bits 0-9 of the tile word, bit 0 ignored), $20 for every other tile.
RVZ_BODY(Dungeon_DrawRoomOverlay_Apply) {
  RVZ_BLOCK(0xFE41, RVZ_N(0, 0, 0x85, 0xA9, 0x85));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
row:
  RVZ_BLOCK(0xFE48, RVZ_N(0, 0, 0xA6) + 4 * RVZ_N(0, 0, 0xBF, 0x85) + RVZ_N(0, 0, 0xA2));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x08));
  for (uint16_t i = 0; i < 8; i += 2) {
    revoze_lda<0>(cpu, revoze_ea_long(0x7E2000 + i, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, uint8_t(i)));
  }
  revoze_ldx<0>(cpu, 0x0006);
tile:
  RVZ_BLOCK(0xFE65, RVZ_N(0, 0, 0xB5, 0x74, 0x29, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00, cpu->X));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x00, cpu->X));
  revoze_and<0>(cpu, 0x03FE);
  revoze_cmp<0>(cpu, 0x00EE);
  RVZ_BRANCH(cpu->z, next_tile);
  RVZ_BLOCK(0xFE71, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x00FE);
  RVZ_BRANCH(cpu->z, next_tile);
  RVZ_BLOCK(0xFE76, RVZ_N(0, 0, 0xA9, 0x95));
  revoze_lda<0>(cpu, 0x0020);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00, cpu->X));
next_tile:
  RVZ_BLOCK(0xFE7B, RVZ_N(0, 0, 0xCA, 0xCA, 0x10));
  revoze_dex<0>(cpu);
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->n, tile);
  RVZ_BLOCK(0xFE7F, RVZ_N(0, 0, 0xA5, 0x4A, 0xAA, 0xE2) + 4 * RVZ_N(1, 0, 0xA5, 0x9F) +
                        RVZ_N(1, 0, 0xC2) + RVZ_N(0, 0, 0xA5, 0x18, 0x69, 0x85, 0xC6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_sep(cpu, 0x20);
  for (uint16_t i = 0; i < 4; i++) {
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, uint8_t(2 * i)));
    revoze_sta<1>(cpu, revoze_ea_long(0x7F2000 + i, cpu->X));
  }
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_BRANCH(!cpu->z, row);
  RVZ_BLOCK(0xFEAB, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xFEAB);
}
RVZ_ROUTINE(Dungeon_DrawRoomOverlay_Apply, 0x01FE41, M0X0)

// ---------------------------------------------------------------------------
// Fixed colour and mosaic: the NMI copies $9C-$9E to the colour-data register,
// $94 to the BG mode and $95 to the mosaic register.

// $01:FEB0 ApplyGrayscaleFixed_Incremental: the fixed colour's intensity one
// step toward $7E:C017; nothing at the target (the equal branch returns through
// the RTL that ends the next routine).
RVZ_BODY(ApplyGrayscaleFixed_Incremental) {
  RVZ_BLOCK(0xFEB0, RVZ_N(1, X, 0xA5, 0x29, 0xCF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x9C));
  revoze_and<1>(cpu, 0x1F);
  revoze_cmp<1>(cpu, revoze_ea_long(0x7EC017));
  RVZ_BRANCH(cpu->z, at_target);
  RVZ_BLOCK(0xFEBA, RVZ_N(1, X, 0x3A, 0xB0));
  revoze_dec_a<1>(cpu);
  RVZ_BRANCH(cpu->c, store);
  RVZ_BLOCK(0xFEBD, RVZ_N(1, X, 0x1A, 0x1A));
  revoze_inc_a<1>(cpu);
  revoze_inc_a<1>(cpu);
store:
  RVZ_BLOCK(0xFEBF, RVZ_N(1, X, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  return revoze_tail_variant(
      cpu, f,
      X ? Dungeon_ApproachFixedColor_variable_M1X1 : Dungeon_ApproachFixedColor_variable_M1X0);
at_target:
  RVZ_BLOCK(0xFED1, RVZ_N(1, X, 0x6B));
  RVZ_RTL(0xFED1);
}
RVZ_ROUTINE(ApplyGrayscaleFixed_Incremental, 0x01FEB0, M1X0, M1X1)

// $01:FEC1 Dungeon_ApproachFixedColor_variable: one intensity in all three
// colour planes ($9C keeps bits 5-7 of A as given).
RVZ_BODY(Dungeon_ApproachFixedColor_variable) {
  RVZ_BLOCK(0xFEC1, RVZ_N(1, X, 0x48, 0x09, 0x85, 0x68, 0x29, 0x09, 0x85, 0x49, 0x85, 0x6B));
  revoze_pha<1>(cpu);
  revoze_ora<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9C));
  revoze_pla<1>(cpu);
  revoze_and<1>(cpu, 0x1F);
  revoze_ora<1>(cpu, 0x40);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9D));
  revoze_eor<1>(cpu, 0xC0);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9E));
  RVZ_RTL(0xFED1);
}
RVZ_ROUTINE(Dungeon_ApproachFixedColor_variable, 0x01FEC1, M1X0, M1X1)

namespace {

// $01:FEF3: level into $7E:C011, BG mode 9, mosaic byte (level >> 1) OR 3.
void set_mosaic_level(CpuState *cpu) {
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC011));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x94));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC011));
  revoze_lsr_a<1>(cpu);
  revoze_ora<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x95));
}
constexpr uint32_t kSetMosaicLevelCycles =
    RVZ_N(1, 1, 0x8F, 0xA9, 0x85, 0xAF, 0x4A, 0x09, 0x85, 0x6B);

}  // namespace

// $01:FED2 RuzaZap_HandleMosaic: the electrocuted player's mosaic ramp, up in
// steps of $10 to $C0, then down to 0, where the direction is cleared.
RVZ_BODY(RuzaZap_HandleMosaic) {
  RVZ_BLOCK(0xFED2, RVZ_N(1, X, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0647));
  RVZ_BRANCH(!cpu->z, falling);
  RVZ_BLOCK(0xFED7, RVZ_N(1, X, 0xAF, 0x18, 0x69, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC011));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x10);
  revoze_cmp<1>(cpu, 0xC0);
  RVZ_BRANCH(!cpu->z, store);
  RVZ_BLOCK(0xFEE2, RVZ_N(1, X, 0xEE, 0x80));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0647));
  goto store;
falling:
  RVZ_BLOCK(0xFEE7, RVZ_N(1, X, 0xAF, 0x38, 0xE9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC011));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x10);
  RVZ_BRANCH(!cpu->z, store);
  return revoze_tail_variant(
      cpu, f, X ? Player_SetCustomMosaicLevel_M1X1 : Player_SetCustomMosaicLevel_M1X0);
store:
  RVZ_BLOCK(0xFEF3, kSetMosaicLevelCycles);
  set_mosaic_level(cpu);
  RVZ_RTL(0xFF04);
}
RVZ_ROUTINE(RuzaZap_HandleMosaic, 0x01FED2, M1X0, M1X1)

// $01:FEF0 Player_SetCustomMosaicLevel: mosaic level A, ramp direction cleared.
RVZ_BODY(Player_SetCustomMosaicLevel) {
  RVZ_BLOCK(0xFEF0, RVZ_N(1, X, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0647));
  RVZ_BLOCK(0xFEF3, kSetMosaicLevelCycles);
  set_mosaic_level(cpu);
  RVZ_RTL(0xFF04);
}
RVZ_ROUTINE(Player_SetCustomMosaicLevel, 0x01FEF0, M1X0, M1X1)

// $01:FF05 Dungeon_HandleLayerChange: the player moved to the other floor
// layer. The room number steps by $10 in rooms whose $044A is 0, the layer
// becomes 1 unless $044A is 2, and the current quadrant is marked visited by a
// long jump to SetAndSaveVisitedQuadrantFlags.
RVZ_BODY(Dungeon_HandleLayerChange) {
  RVZ_BLOCK(0xFF05, RVZ_N(1, X, 0xA9, 0x8D, 0xAD, 0xD0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0476));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x044A));
  RVZ_BRANCH(!cpu->z, layer);
  RVZ_BLOCK(0xFF0F, RVZ_N(1, X, 0xA5, 0x18, 0x69, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA0));
layer:
  RVZ_BLOCK(0xFF16, RVZ_N(1, X, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x044A));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, quadrant);
  RVZ_BLOCK(0xFF1D, RVZ_N(1, X, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
quadrant:
  RVZ_BLOCK(0xFF21, RVZ_N(1, X, 0x9C, 0x5C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x047A));
  RVZ_JML(0x02B8CB, 0xFF24);
}
RVZ_ROUTINE(Dungeon_HandleLayerChange, 0x01FF05, M1X0, M1X1)

// $01:FF28 CacheCameraProperties: camera, player position, camera bounds and
// quadrant words, then facing, layer, $0476, door axis and floor bytes, into
// the cache at $7E:C180. Sets its own widths, so every entry runs one body.
namespace {

constexpr uint8_t kCameraCacheDpWords[] = {0xE2, 0xE8, 0x20, 0x22};
constexpr uint16_t kCameraCacheAbsWords[] = {0x0600, 0x0604, 0x0608, 0x060C, 0x0610,
                                             0x0612, 0x0614, 0x0616, 0x0618, 0x061C};

}  // namespace

RVZ_SHARED_BODY(CacheCameraProperties) {
  RVZ_BLOCK(0xFF28, RVZ_N(1, 1, 0xC2) + 6 * RVZ_N(0, 1, 0xA5, 0x8F) + 10 * RVZ_N(0, 1, 0xAD, 0x8F) +
                        RVZ_N(1, 1, 0xE2) + 4 * RVZ_N(1, 1, 0xA5, 0x8F) +
                        RVZ_N(1, 1, 0xAD, 0x8F, 0x6B));
  revoze_rep(cpu, 0x20);
  uint32_t cache = 0x7EC180;
  for (uint8_t dp : kCameraCacheDpWords) {
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, dp));
    revoze_sta<0>(cpu, revoze_ea_long(cache));
    cache += 2;
  }
  for (uint16_t abs : kCameraCacheAbsWords) {
    revoze_lda<0>(cpu, revoze_ea_abs(cpu, abs));
    revoze_sta<0>(cpu, revoze_ea_long(cache));
    cache += 2;
  }
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA6));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC19C));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA9));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC19E));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC1A6));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC1A7));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0476));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC1A8));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC1A9));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA4));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC1AA));
  RVZ_RTL(0xFFB5);
}
RVZ_SHARED_ROUTINE(CacheCameraProperties, 0x01FF28, M0X0, M0X1, M1X0, M1X1)

// $01:FFB6 CheckAbilityToSwim: returns at once for a player out of bunny form
// who can swim; otherwise the bunny guard item ends the bunny form and the
// player falls as into a pit ($4B, and submodule $14 indoors or $2A outdoors,
// with $1B read through X: a word with 16-bit index registers).
RVZ_BODY(CheckAbilityToSwim) {
  RVZ_BLOCK(0xFFB6, RVZ_N(1, X, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
  RVZ_BRANCH(!cpu->z, refused);
  RVZ_BLOCK(0xFFBB, RVZ_N(1, X, 0xAF, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF356));
  RVZ_BRANCH(!cpu->z, done);
refused:
  RVZ_BLOCK(0xFFC1, RVZ_N(1, X, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF357));
  RVZ_BRANCH(cpu->z, fall);
  RVZ_BLOCK(0xFFC7, RVZ_N(1, X, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
fall:
  RVZ_BLOCK(0xFFCA, RVZ_N(1, X, 0xA9, 0x85, 0xA9, 0xA6, 0xF0));
  revoze_lda<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4B));
  revoze_lda<1>(cpu, 0x2A);
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(cpu->z, outdoors);
  RVZ_BLOCK(0xFFD4, RVZ_N(1, X, 0xA9));
  revoze_lda<1>(cpu, 0x14);
outdoors:
  RVZ_BLOCK(0xFFD6, RVZ_N(1, X, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
done:
  RVZ_BLOCK(0xFFD8, RVZ_N(1, X, 0x6B));
  RVZ_RTL(0xFFD8);
}
RVZ_ROUTINE(CheckAbilityToSwim, 0x01FFB6, M1X0, M1X1)

// $01:FFD9 TakeDamageFromPit: the fall's submodule as above and 8 health
// points off; a result of $A8 or more (below zero) leaves 0.
RVZ_BODY(TakeDamageFromPit) {
  RVZ_BLOCK(0xFFD9, RVZ_N(1, X, 0xA9, 0x85, 0xA9, 0xA6, 0xF0));
  revoze_lda<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4B));
  revoze_lda<1>(cpu, 0x2A);
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(cpu->z, outdoors);
  RVZ_BLOCK(0xFFE3, RVZ_N(1, X, 0xA9));
  revoze_lda<1>(cpu, 0x14);
outdoors:
  RVZ_BLOCK(0xFFE5, RVZ_N(1, X, 0x85, 0xAF, 0x38, 0xE9, 0x8F, 0xC9, 0x90));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF36D));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF36D));
  revoze_cmp<1>(cpu, 0xA8);
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xFFF6, RVZ_N(1, X, 0xA9, 0x8F));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF36D));
done:
  RVZ_BLOCK(0xFFFC, RVZ_N(1, X, 0x6B));
  RVZ_RTL(0xFFFC);
}
RVZ_ROUTINE(TakeDamageFromPit, 0x01FFD9, M1X0, M1X1)
