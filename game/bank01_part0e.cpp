// Translated game routines with entries in $01:F000-$01:F7FF: the swamp
// flooding, the flooded and drained attributes, the flood dam and water gate,
// torches, spiral-stair wall priority, the scripted door opening and the
// torch tiles' redraw.
#include "runtime/revoze_toolkit.h"

namespace {

// One block of the flooded attributes at attribute position X: the four bytes
// across from X + `edge` in both tables get the edge words (first $03 $00 $00
// $03, second $03 $0A $0A $03); the rows at `fill` offsets get $08 in pairs.
struct FloodedBlock {
  uint16_t edge;
  uint16_t fill[8];  // offsets from $7F:2000
};
constexpr FloodedBlock kFloodedTop = {
    0x0000, {0x0040, 0x0042, 0x1040, 0x1042, 0x1080, 0x1082, 0x10C0, 0x10C2}};
constexpr FloodedBlock kFloodedBottom = {
    0x00C0, {0x0080, 0x0082, 0x1000, 0x1002, 0x1040, 0x1042, 0x1080, 0x1082}};

inline void store_flooded_block(CpuState *cpu, const FloodedBlock &b) {
  const uint32_t base = 0x7F2000 + b.edge;
  revoze_lda<0>(cpu, 0x0003);
  revoze_sta<0>(cpu, revoze_ea_long(base, cpu->X));
  revoze_lda<0>(cpu, 0x0300);
  revoze_sta<0>(cpu, revoze_ea_long(base + 2, cpu->X));
  revoze_lda<0>(cpu, 0x0A03);
  revoze_sta<0>(cpu, revoze_ea_long(base + 0x1000, cpu->X));
  revoze_lda<0>(cpu, 0x030A);
  revoze_sta<0>(cpu, revoze_ea_long(base + 0x1002, cpu->X));
  revoze_lda<0>(cpu, 0x0808);
  for (uint16_t at : b.fill) revoze_sta<0>(cpu, revoze_ea_long(0x7F2000u + at, cpu->X));
}
constexpr uint32_t kFloodedBlockCycles =
    RVZ_N(0, 0, 0xBE, 0xA9, 0x9F, 0xA9, 0x9F, 0xA9, 0x9F, 0xA9, 0x9F, 0xA9, 0x9F, 0x9F, 0x9F, 0x9F,
          0x9F, 0x9F, 0x9F, 0x9F, 0xC8, 0xC8, 0xCC, 0xD0);

}  // namespace

// $01:F237 Dungeon_SetAttrForActivatedWater: the end of the swamp flooding:
// window masks off, the flooded attributes at the blocks of the two position
// lists (lengths $0440 and $049E; the second list's block upside down), and
// the submodule ends (word stores: $0012 and $00B1 are cleared too).
RVZ_SHARED_BODY(Dungeon_SetAttrForActivatedWater) {
  RVZ_BLOCK(0xF237, RVZ_N(0, 0, 0xC2, 0x64, 0xAD, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x1E));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0440));
  RVZ_BRANCH(cpu->z, second);
  RVZ_BLOCK(0xF240, RVZ_N(0, 0, 0xA0));
  revoze_ldy<0>(cpu, 0x0000);
first:
  RVZ_BLOCK(0xF243, kFloodedBlockCycles);
  revoze_ldx<0>(cpu, revoze_ea_abs_read(cpu, 0x06B8, cpu->Y));
  store_flooded_block(cpu, kFloodedTop);
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_cpy<0>(cpu, revoze_ea_abs(cpu, 0x0440));
  RVZ_BRANCH(!cpu->z, first);
second:
  RVZ_BLOCK(0xF28C, RVZ_N(0, 0, 0xAD, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x049E));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xF291, RVZ_N(0, 0, 0xA0));
  revoze_ldy<0>(cpu, 0x0000);
list2:
  RVZ_BLOCK(0xF294, kFloodedBlockCycles);
  revoze_ldx<0>(cpu, revoze_ea_abs_read(cpu, 0x06EC, cpu->Y));
  store_flooded_block(cpu, kFloodedBottom);
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_cpy<0>(cpu, revoze_ea_abs(cpu, 0x049E));
  RVZ_BRANCH(!cpu->z, list2);
done:
  RVZ_BLOCK(0xF2DD, RVZ_N(0, 0, 0x64, 0x64, 0x6B));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTL(0xF2E1);
}
RVZ_SHARED_ROUTINE(Dungeon_SetAttrForActivatedWater, 0x01F237, M0X0, M0X1, M1X0, M1X1)

// $01:F3EC Dungeon_LightTorch: lights the torch named by $0333 ($C0 + n):
// marks its tile-object word lit, draws the lit tiles and queues their block,
// plays sound $2A panned by the torch's column and starts its burn timer ($C0,
// or $80 in a room whose number tests 0: the low byte at 8-bit index width,
// the word at 16-bit). In a counting room ($7E:C005) the lit count moves and,
// from 0-2, the brightness change (submodule $0A) starts. A torch already lit
// changes nothing.
RVZ_BODY(Dungeon_LightTorch) {
  RVZ_BLOCK(0xF3EC, RVZ_N(1, X, 0xAD, 0x29, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0333));
  revoze_and<1>(cpu, 0xF0);
  revoze_cmp<1>(cpu, 0xC0);
  RVZ_BRANCH(cpu->z, torch);
  RVZ_BLOCK(0xF3F5, RVZ_N(1, X, 0x9C, 0x6B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0333));
  RVZ_RTL(0xF3F8);
torch:
  RVZ_BLOCK(0xF3F9, RVZ_N(1, X, 0xA9, 0xA6, 0xD0));
  revoze_lda<1>(cpu, 0xC0);
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0xA0));
  RVZ_BRANCH(!cpu->z, keep);
  RVZ_BLOCK(0xF3FF, RVZ_N(1, X, 0xA9));
  revoze_lda<1>(cpu, 0x80);
keep:
  RVZ_BLOCK(0xF401, RVZ_N(1, X, 0x48, 0x8B, 0xA9, 0x48, 0xAB, 0xC2) +
                        RVZ_N(0, 0, 0xAD, 0x29, 0x0A, 0x18, 0x6D, 0xAA, 0xBD, 0x10));
  revoze_pha<1>(cpu);  // the burn time, for the end
  revoze_phb(cpu);
  revoze_lda<1>(cpu, 0x00);
  revoze_pha<1>(cpu);
  revoze_plb(cpu);
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0333));
  revoze_and<0>(cpu, 0x000F);
  revoze_asl_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0478));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->X));
  RVZ_BRANCH(!cpu->n, unlit);
  RVZ_BLOCK(0xF41A, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xAB, 0x68, 0x6B));
  revoze_sep(cpu, 0x30);
  revoze_plb(cpu);
  revoze_pla<1>(cpu);
  RVZ_RTL(0xF41E);
unlit:
  RVZ_BLOCK(0xF41F, RVZ_N(0, 0, 0x09, 0x9D, 0x29, 0x85, 0xAA, 0xA0, 0x20));
  revoze_ora<0>(cpu, 0x8000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0540, cpu->X));
  revoze_and<0>(cpu, 0x3FFF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_ldy<0>(cpu, 0x0ECA);
  RVZ_JSR(0xF746, 0xF42E);
  RVZ_BLOCK(0xF431, RVZ_N(0, 0, 0xA6, 0xA9, 0x9D, 0xE2) + RVZ_N(1, 1, 0xA5, 0x0A, 0x22));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->X));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_asl_a<1>(cpu);
  RVZ_JSL(0x0DBBD0, 0xF43E);
  RVZ_BLOCK(0xF442, RVZ_N(1, 1, 0x09, 0x8D, 0xAB, 0xA9, 0x85, 0xAF, 0xF0));
  revoze_ora<1>(cpu, 0x2A);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_plb(cpu);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x18));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC005));
  RVZ_BRANCH(cpu->z, timer);
  RVZ_BLOCK(0xF452, RVZ_N(1, 1, 0xAD, 0xEE, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x045A));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x045A));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->c, timer);
  RVZ_BLOCK(0xF45C, RVZ_N(1, 1, 0x64, 0xAA, 0xBF, 0x8F, 0xA9, 0x85, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);              // TAX
  revoze_lda<1>(cpu, revoze_ea_long(0x02A1E6, cpu->X));  // the level of count + 1
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC017));
  revoze_lda<1>(cpu, 0x0A);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
timer:
  RVZ_BLOCK(0xF46D, RVZ_N(1, 1, 0xAD, 0x29, 0xAA, 0x68, 0x9D, 0x9C, 0x6B));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0333));
  revoze_and<1>(cpu, 0x0F);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);  // TAX
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x04F0, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0333));
  RVZ_RTL(0xF47A);
}
RVZ_ROUTINE(Dungeon_LightTorch, 0x01F3EC, M1X0, M1X1)

namespace {

// $01:F4A6 onward: puts out the torch named by $0333 (not checked): its
// tile-object word and its torch-state word lose the lit bit, the unlit tiles
// are drawn and queued, and in a counting room a count above 0 moves down,
// starting the brightness change from 3-1 (the last also sets $1D). Its timer
// and $0333 end at 0.
int extinguish_torch(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xF4A6, RVZ_N(1, 1, 0x8B, 0xA9, 0x48, 0xAB, 0xC2) +
                        RVZ_N(0, 0, 0xAD, 0x29, 0x0A, 0x18, 0x6D, 0xAA, 0xBD, 0x29, 0xA8, 0xBD,
                              0x29, 0x9D, 0xBB, 0x9F, 0x29, 0x85, 0xAA, 0xA0, 0x20));
  revoze_phb(cpu);
  revoze_lda<1>(cpu, 0x00);
  revoze_pha<1>(cpu);
  revoze_plb(cpu);
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0333));
  revoze_and<0>(cpu, 0x000F);
  revoze_asl_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x0478));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0520, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);  // TAY: the torch-state index
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->X));
  revoze_and<0>(cpu, 0x7FFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0540, cpu->X));
  revoze_set_index<0>(cpu, cpu->X, cpu->Y);  // TYX
  revoze_sta<0>(cpu, revoze_ea_long(0x7EFB40, cpu->X));
  revoze_and<0>(cpu, 0x3FFF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_ldy<0>(cpu, 0x0EC2);
  RVZ_JSR(0xF746, 0xF4D7);
  RVZ_BLOCK(0xF4DA,
            RVZ_N(0, 0, 0xA6, 0xA9, 0x9D, 0xE2) + RVZ_N(1, 1, 0xAB, 0xA9, 0x85, 0xAF, 0xF0));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->X));
  revoze_sep(cpu, 0x30);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x18));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC005));
  RVZ_BRANCH(cpu->z, timer);
  RVZ_BLOCK(0xF4EF, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x045A));
  RVZ_BRANCH(cpu->z, timer);
  RVZ_BLOCK(0xF4F4, RVZ_N(1, 1, 0x3A, 0x8D, 0xC9, 0xB0));
  revoze_dec_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x045A));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->c, timer);
  RVZ_BLOCK(0xF4FC, RVZ_N(1, 1, 0xAA, 0xD0));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);  // TAX
  RVZ_BRANCH(!cpu->z, level);
  RVZ_BLOCK(0xF4FF, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1D));
level:
  RVZ_BLOCK(0xF503, RVZ_N(1, 1, 0xBF, 0x8F, 0xA9, 0x85, 0x64));
  revoze_lda<1>(cpu, revoze_ea_long(0x02A1E5, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC017));
  revoze_lda<1>(cpu, 0x0A);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
timer:
  RVZ_BLOCK(0xF511, RVZ_N(1, 1, 0xAD, 0x29, 0xAA, 0x9E, 0x9C, 0x6B));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0333));
  revoze_and<1>(cpu, 0x0F);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);  // TAX
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x04F0, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0333));
  RVZ_RTL(0xF51D);
}

}  // namespace

// $01:F496 Dorir_ExtinguishTorch_adjust_translucency: the translucency palette
// swap, then torch 0 goes out.
RVZ_BODY(Dorir_ExtinguishTorch_adjust_translucency) {
  RVZ_BLOCK(0xF496, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0ED657, 0xF496);
  RVZ_BLOCK(0xF49A, RVZ_N(1, 1, 0xA9, 0x8D, 0x80));
  revoze_lda<1>(cpu, 0xC0);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0333));
  return extinguish_torch(cpu, f);
}
RVZ_ROUTINE(Dorir_ExtinguishTorch_adjust_translucency, 0x01F496, M1X1)

// $01:F4A1 Dorir_ExtinguishTorch: torch 1 goes out.
RVZ_SHARED_BODY(Dorir_ExtinguishTorch) {
  RVZ_BLOCK(0xF4A1, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0xC1);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0333));
  return extinguish_torch(cpu, f);
}
RVZ_SHARED_ROUTINE(Dorir_ExtinguishTorch, 0x01F4A1, M1X0, M1X1)

// $01:F4A6 Dungeon_ExtinguishTorch.
RVZ_SHARED_BODY(Dungeon_ExtinguishTorch) {
  return extinguish_torch(cpu, f);
}
RVZ_SHARED_ROUTINE(Dungeon_ExtinguishTorch, 0x01F4A6, M1X0, M1X1)

namespace {

// The tail both spiral-stair routines jump to ($01:D1E3): the overlay list's
// terminator at $1100 + [$0C], 8-bit registers and the upload request.
int spiral_stairs_list_end(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xD1E3, RVZ_N(0, 0, 0xA6, 0xA9, 0x9D, 0xE2) + RVZ_N(1, 1, 0xA9, 0x85, 0x6B));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->X));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x18));
  RVZ_RTL(0xD1F1);
}

// Five columns of four tile words from position X get the priority bit set
// (High) or cleared; Y counts the columns down from 4.
template <bool High>
void spiral_stairs_wall_column(CpuState *cpu) {
  static constexpr uint32_t kRow[4] = {0x7E2000, 0x7E2080, 0x7E2100, 0x7E2180};
  for (uint32_t row : kRow) {
    revoze_lda<0>(cpu, revoze_ea_long(row, cpu->X));
    if constexpr (High)
      revoze_ora<0>(cpu, 0x2000);
    else
      revoze_and<0>(cpu, 0xDFFF);
    revoze_sta<0>(cpu, revoze_ea_long(row, cpu->X));
  }
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_dey<0>(cpu);
}

}  // namespace

// $01:F528 SpiralStairs_MakeNearbyWallsHighPriority_Entering: the 5 x 4 wall
// block four tiles left of the stair's tile ($06B0 + 2 x (bits 0-1 of $0462))
// gets high priority; its position is kept in $048C and the two 4 x 4 blocks
// from there start a new overlay list.
RVZ_SHARED_BODY(SpiralStairs_MakeNearbyWallsHighPriority_Entering) {
  RVZ_BLOCK(0xF528, RVZ_N(0, 0, 0xC2, 0xAD, 0x29, 0x0A, 0xA8, 0xB9, 0x0A, 0x38, 0xE9, 0xAA, 0x8D,
                          0x85, 0x48, 0xA0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0462));
  revoze_and<0>(cpu, 0x0003);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x06B0, cpu->Y));
  revoze_asl_a<0>(cpu);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0008);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x048C));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_pha<0>(cpu);
  revoze_ldy<0>(cpu, 0x0004);
column:
  RVZ_BLOCK(0xF544, RVZ_N(0, 0, 0xBF, 0x09, 0x9F, 0xBF, 0x09, 0x9F, 0xBF, 0x09, 0x9F, 0xBF, 0x09,
                          0x9F, 0xE8, 0xE8, 0x88, 0x10));
  spiral_stairs_wall_column<true>(cpu);
  RVZ_BRANCH(!cpu->n, column);
  RVZ_BLOCK(0xF575, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xF762, 0xF575);
  RVZ_BLOCK(0xF578, RVZ_N(0, 0, 0x68, 0x18, 0x69, 0x85, 0x20));
  revoze_pla<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_JSR(0xF764, 0xF57F);
  RVZ_BLOCK(0xF582, RVZ_N(0, 0, 0x4C));
  return spiral_stairs_list_end(cpu, f);
}
RVZ_SHARED_ROUTINE(SpiralStairs_MakeNearbyWallsHighPriority_Entering, 0x01F528, M0X0, M0X1, M1X0,
                   M1X1)

// $01:F585 SpiralStairs_MakeNearbyWallsLowPriority: the block at $048C back to
// low priority and queued the same way.
RVZ_SHARED_BODY(SpiralStairs_MakeNearbyWallsLowPriority) {
  RVZ_BLOCK(0xF585, RVZ_N(0, 0, 0xC2, 0xAE, 0x86, 0xDA, 0xA0));
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x048C));
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_push_index<0>(cpu, cpu->X);
  revoze_ldy<0>(cpu, 0x0004);
column:
  RVZ_BLOCK(0xF590, RVZ_N(0, 0, 0xBF, 0x29, 0x9F, 0xBF, 0x29, 0x9F, 0xBF, 0x29, 0x9F, 0xBF, 0x29,
                          0x9F, 0xE8, 0xE8, 0x88, 0x10));
  spiral_stairs_wall_column<false>(cpu);
  RVZ_BRANCH(!cpu->n, column);
  RVZ_BLOCK(0xF5C1, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xF762, 0xF5C1);
  RVZ_BLOCK(0xF5C4, RVZ_N(0, 0, 0x68, 0x18, 0x69, 0x85, 0x20));
  revoze_pla<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_JSR(0xF764, 0xF5CB);
  RVZ_BLOCK(0xF5CE, RVZ_N(0, 0, 0x4C));
  return spiral_stairs_list_end(cpu, f);
}
RVZ_SHARED_ROUTINE(SpiralStairs_MakeNearbyWallsLowPriority, 0x01F585, M0X0, M0X1, M1X0, M1X1)

// $01:F5DA bank_01_F5DA: a frame of the scripted door opening (submodule
// $1A). The player is held while the countdown ($C8 low, $C9 high) runs; its
// last frame queues sound $15. Then every fourth step redraws the door's 8 x 4
// block (rows 3-6, columns 44-51) from the stage's tile offset at $01:F5D1
// and queues it as eight column strips; stage 16 also opens the doorway's
// attributes and ends the submodule.
RVZ_SHARED_BODY(bank_01_F5DA) {
  RVZ_BLOCK(0xF5DA, RVZ_N(1, 1, 0xA9, 0x8D, 0xA5, 0x05, 0xF0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02E4));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xC8));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0xC9));
  RVZ_BRANCH(cpu->z, counted);
  RVZ_BLOCK(0xF5E5, RVZ_N(1, 1, 0xC6, 0xD0));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0xC8));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xF5E9, RVZ_N(1, 1, 0xC6, 0xD0));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0xC9));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xF5ED, RVZ_N(1, 1, 0xA9, 0x8D, 0x9C, 0x64));
  revoze_lda<1>(cpu, 0x15);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012D));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03EF));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x50));
counted:
  RVZ_BLOCK(0xF5F7, RVZ_N(1, 1, 0x9C, 0xE6, 0xA5, 0x29, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02E4));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_and<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, stage);
done:
  RVZ_BLOCK(0xF602, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xF602);
stage:
  RVZ_BLOCK(0xF603,
            RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0xA5, 0x38, 0xE9, 0x4A, 0xAA, 0xBF, 0xA8, 0xA2));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0004);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<0>(cpu, revoze_ea_long(0x01F5D1, cpu->X));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_ldx<0>(cpu, 0x0000);
column:
  RVZ_BLOCK(0xF615, RVZ_N(0, 0, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0x98, 0x18, 0x69,
                          0xA8, 0xE8, 0xE8, 0xE0, 0xD0));
  {
    static constexpr uint32_t kRow[4] = {0x7E21D8, 0x7E2258, 0x7E22D8, 0x7E2358};
    for (uint16_t k = 0; k < 4; ++k) {
      revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * k), cpu->Y));
      revoze_sta<0>(cpu, revoze_ea_long(kRow[k], cpu->X));
    }
  }
  revoze_set_a<0>(cpu, cpu->Y);  // TYA
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_cpx<0>(cpu, 0x0010);
  RVZ_BRANCH(!cpu->z, column);
  RVZ_BLOCK(0xF63E, RVZ_N(0, 0, 0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x85, 0x64, 0xA0, 0x20));
  revoze_lda<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_lda<0>(cpu, 0x0881);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, 0x01D8);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_ldy<0>(cpu, 0x0000);
  RVZ_JSR(0xF77C, 0xF652);
  RVZ_BLOCK(0xF655, RVZ_N(0, 0, 0xA6, 0xA9, 0x9D, 0xA5, 0xC9, 0xD0));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_cmp<0>(cpu, 0x0010);
  RVZ_BRANCH(!cpu->z, flag);
  RVZ_BLOCK(0xF664, RVZ_N(0, 0, 0xA9, 0x8F, 0x8F, 0xA9, 0x8F, 0x8F, 0xA2));
  revoze_lda<0>(cpu, 0x0202);
  revoze_sta<0>(cpu, revoze_ea_long(0x7F216C));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F21AC));
  revoze_lda<0>(cpu, 0x0200);
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2172));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F21B2));
  revoze_ldx<0>(cpu, 0x0000);
clear:
  RVZ_BLOCK(0xF67D,
            RVZ_N(0, 0, 0xA9, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0xE8, 0xE8, 0xE0, 0xD0));
  revoze_lda<0>(cpu, 0x0000);
  for (uint32_t row = 0; row < 7; ++row)
    revoze_sta<0>(cpu, revoze_ea_long(0x7F202D + 0x40 * row, cpu->X));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_cpx<0>(cpu, 0x0006);
  RVZ_BRANCH(!cpu->z, clear);
  RVZ_BLOCK(0xF6A3, RVZ_N(0, 0, 0xA9, 0x8D, 0xE2) + RVZ_N(1, 1, 0x64, 0x64));
  revoze_lda<0>(cpu, 0xFFC0);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0600));
  revoze_sep(cpu, 0x30);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
flag:
  RVZ_BLOCK(0xF6AF, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xA9, 0x85, 0x6B));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x18));
  RVZ_RTL(0xF6B5);
}
RVZ_SHARED_ROUTINE(bank_01_F5DA, 0x01F5DA, M1X0, M1X1)

// $01:F746 RoomDraw_AdjustTorchLightingChange: the four tile words at
// DB:$9B52 + Y into the 2 x 2 block at position X (left column, then right),
// then on into the overlay list's start ($01:F762, which clears $0C, and the
// block queue at $01:F764 with $08 as the caller left it). The 8-bit
// accumulator entries move one byte per tile and continue in the interpreter.
RVZ_BODY(RoomDraw_AdjustTorchLightingChange) {
  RVZ_BLOCK(0xF746, RVZ_N(M, X, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F));
  static constexpr uint32_t kTile[4] = {0x7E2000, 0x7E2080, 0x7E2002, 0x7E2082};
  for (uint16_t k = 0; k < 4; ++k) {
    revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * k), cpu->Y));
    revoze_sta<M>(cpu, revoze_ea_long(kTile[k], cpu->X));
  }
  if constexpr (!M && !X) return revoze_tail(cpu, f, 0x01F762, 0x01F75E);
  // The list start has only a 16-bit variant: its clear runs here.
  RVZ_BLOCK(0xF762, RVZ_N(M, X, 0x64));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x0C));
  return revoze_tail(cpu, f, 0x01F764, 0x01F762);
}
RVZ_ROUTINE(RoomDraw_AdjustTorchLightingChange, 0x01F746, M0X0, M0X1, M1X0, M1X1)
