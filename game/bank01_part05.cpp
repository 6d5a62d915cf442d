// Translated game routines with entries in $01:A800-$01:AFFF: the exploding
// wall door of the north wall.
#include "runtime/revoze_toolkit.h"

// Entries that code earlier in the window runs on into.
int RoomDraw_ExplodingWallSegment_M0X0(CpuState *cpu);
int RoomDraw_ExplodingWallColumn_M0X0(CpuState *cpu);
int RoomDraw_ExplodingWallColumn_M0X1(CpuState *cpu);

// $01:AC70 RoomDraw_Door_ExplodingWall: registers the wall in the door table
// slot ($0460): position = the wall's top-left tile ($99DE + X, kept in $08)
// ten columns right, type $30. While the slot's bit of $068C is clear the wall
// is intact: direction 0, next slot, nothing drawn. Once it is set the wall was
// blown open: the room's exploding-wall tag ($AE when it holds $20, $25 or
// $28, else $AF) is cleared, the layout flags $A7 bit 1, $0452 bit 8 and $FC
// bit 9 are set and the opening is drawn as two bands of 22 x 6 tiles, the
// upper one from the tile data at ($CE5A), the lower one six rows down from
// ($CDF2); the lower band runs on into the band routine.
RVZ_BODY(RoomDraw_Door_ExplodingWall) {
  RVZ_BLOCK(0xAC70, RVZ_N(0, X, 0xBC, 0x84, 0xAE, 0xA5, 0x18, 0x69, 0x9D, 0x8A, 0x4A, 0xEB, 0x09,
                          0x9D, 0x8A, 0x29, 0xA8, 0xAD, 0x39, 0xD0));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x99DE, cpu->X));
  revoze_sty<X>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0014);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x19A0, cpu->X));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_lsr_a<0>(cpu);
  revoze_xba(cpu);
  revoze_ora<0>(cpu, 0x0030);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1980, cpu->X));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_and<0>(cpu, 0x000F);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x068C));
  revoze_and<0>(cpu, revoze_ea_abs_read(cpu, 0x98C0, cpu->Y));
  RVZ_BRANCH(!cpu->z, open);
  RVZ_BLOCK(0xAC97, RVZ_N(0, X, 0xAE, 0x9E, 0xE8, 0xE8, 0x8E, 0x60));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x19C0, cpu->X));
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_stx<X>(cpu, revoze_ea_abs(cpu, 0x0460));
  RVZ_RTS(0xACA2);
open:
  RVZ_BLOCK(0xACA3, RVZ_N(1, 1, 0xE2, 0xA2, 0xA5, 0xC9, 0xF0));
  revoze_sep(cpu, 0x30);
  revoze_ldx<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xAE));
  revoze_cmp<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, tag_found);
  RVZ_BLOCK(0xACAD, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x25);
  RVZ_BRANCH(cpu->z, tag_found);
  RVZ_BLOCK(0xACB1, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x28);
  RVZ_BRANCH(cpu->z, tag_found);
  RVZ_BLOCK(0xACB5, RVZ_N(1, 1, 0xE8));
  revoze_inx<1>(cpu);
tag_found:
  RVZ_BLOCK(0xACB6, RVZ_N(1, 1, 0x74, 0xC2) +
                        RVZ_N(0, 0, 0xD4, 0xA9, 0x04, 0xA9, 0x0C, 0xAE, 0x20));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xAE, cpu->X));
  revoze_rep(cpu, 0x30);
  revoze_pei(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, 0x0002);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0xA7));
  revoze_lda<0>(cpu, 0x0100);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x0452));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0xCE5A));
  RVZ_JSR(0xACE4, 0xACCA);
  RVZ_BLOCK(0xACCD,
            RVZ_N(0, 0, 0x68, 0x18, 0x69, 0x85, 0xAD, 0x1A, 0x1A, 0x8D, 0xA9, 0x04, 0xAE));
  revoze_pla<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0300);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_inc_a<0>(cpu);
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0460));
  revoze_lda<0>(cpu, 0x0200);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0xFC));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0xCDF2));
  return revoze_tail_variant(cpu, f, RoomDraw_ExplodingWallSegment_M0X0);
}
RVZ_ROUTINE(RoomDraw_Door_ExplodingWall, 0x01AC70, M0X0, M0X1)

// $01:ACE4 RoomDraw_ExplodingWallSegment: one band of 22 x 6 tiles at ($08):
// the left edge column pair (tile words 0-11 at $9B52 + X), 18 columns of the
// fill tile (word 12) stored straight into the first layer buffer, and the
// right edge (words 13-24), which runs on into the edge routine. $B2 counts
// the fill columns; ($08) ends four tiles right.
RVZ_BODY(RoomDraw_ExplodingWallSegment) {
  RVZ_BLOCK(0xACE4, RVZ_N(0, X, 0xA9, 0x85, 0xA4, 0x20));
  revoze_lda<0>(cpu, 0x0012);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_JSR(0xAD25, 0xACEB);
  RVZ_BLOCK(0xACEE, RVZ_N(0, X, 0xA5, 0x18, 0x69, 0x85, 0x8A, 0x18, 0x69, 0xAA, 0xDA, 0x9B, 0xA6,
                          0xB9));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x000C);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);  // TAX
  revoze_push_index<X>(cpu, cpu->X);
  revoze_set_index<X>(cpu, cpu->Y, cpu->X);  // TXY
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->Y));
fill:
  RVZ_BLOCK(0xAD03,
            RVZ_N(0, X, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0xE8, 0xE8, 0xC6, 0xD0));
  for (uint32_t row = 0; row < 6; row++)
    revoze_sta<0>(cpu, revoze_ea_long(0x7E2000 + 0x80 * row, cpu->X));
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0xB2));
  RVZ_BRANCH(!cpu->z, fill);
  RVZ_BLOCK(0xAD21, RVZ_N(0, X, 0x9B, 0xFA, 0xE8, 0xE8));
  revoze_set_index<X>(cpu, cpu->Y, cpu->X);  // TXY
  revoze_pull_index<X>(cpu, cpu->X);
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  return revoze_tail_variant(cpu, f,
                             X ? RoomDraw_ExplodingWallColumn_M0X1 : RoomDraw_ExplodingWallColumn_M0X0);
}
RVZ_ROUTINE(RoomDraw_ExplodingWallSegment, 0x01ACE4, M0X0, M0X1)

// $01:AD25 RoomDraw_ExplodingWallColumn: an edge of two columns by six rows
// through the layer pointers of cells (0,0) and (1,0): row r takes word r
// ($9B52 + X) on the left and word 6 + r ($9B5E + X) on the right. X ends 12
// bytes on, Y six rows down; $0A counts the rows.
RVZ_BODY(RoomDraw_ExplodingWallColumn) {
  RVZ_BLOCK(0xAD25, RVZ_N(0, X, 0xA9, 0x85));
  revoze_lda<0>(cpu, 0x0006);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
row:
  RVZ_BLOCK(0xAD2A, RVZ_N(0, X, 0xBD, 0x97, 0xBD, 0x97, 0xE8, 0xE8, 0x98, 0x18, 0x69, 0xA8, 0xC6,
                          0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xBF, cpu->Y));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B5E, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0xC2, cpu->Y));
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_set_a<0>(cpu, cpu->Y);  // TYA
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_BRANCH(!cpu->z, row);
  RVZ_BLOCK(0xAD40, RVZ_N(0, X, 0x60));
  RVZ_RTS(0xAD40);
}
RVZ_ROUTINE(RoomDraw_ExplodingWallColumn, 0x01AD25, M0X0, M0X1)
