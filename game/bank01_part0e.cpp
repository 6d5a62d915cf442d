// Translated game routines with entries in $01:F000-$01:F7FF: the swamp
// flooding, the flooded and drained attributes, the flood dam and water gate,
// torches, spiral-stair wall priority, the scripted door opening and the
// torch tiles' redraw.
#include "runtime/revoze_toolkit.h"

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
