// Translated game routines with entries in $01:F000-$01:F7FF: the swamp
// flooding, the flooded and drained attributes, the flood dam and water gate,
// torches, spiral-stair wall priority, the scripted door opening, the torch
// tiles' redraw and the overlay upload list, whose records the NMI copies into
// video memory.
#include "runtime/revoze_toolkit.h"

namespace {

// A routine tail in bank $01 that the spiral-stair routines and the flood
// dam jump to ($01:D1E3): the overlay list's
// terminator at $1100 + [$0C], 8-bit registers and the upload request.
int overlay_list_tail(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xD1E3, RVZ_N(0, 0, 0xA6, 0xA9, 0x9D, 0xE2) + RVZ_N(1, 1, 0xA9, 0x85, 0x6B));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->X));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x18));
  RVZ_RTL(0xD1F1);
}

}  // namespace

// $01:F046 Dungeon_FloodSwampWater_PrepTileMap: steps 0-3 of the swamp
// flooding: one quadrant of the second layer prepared for upload per frame.
// Reaching step 6 (only from callers outside the flooding) ends the submodule.
RVZ_SHARED_BODY(Dungeon_FloodSwampWater_PrepTileMap) {
  RVZ_BLOCK(0xF046, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0091C4, 0xF046);
  RVZ_BLOCK(0xF04A, RVZ_N(1, 1, 0xAD, 0x18, 0x69, 0x8D, 0xE6, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x045C));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x045C));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xF05B, RVZ_N(1, 1, 0x9C, 0x64, 0x64));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x045C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
done:
  RVZ_BLOCK(0xF062, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xF062);
}
RVZ_SHARED_ROUTINE(Dungeon_FloodSwampWater_PrepTileMap, 0x01F046, M1X0, M1X1)

// $01:F093 bank_01_F093: the swamp flooding's step dispatcher (submodule
// $0C); steps past 11 take their target from the ROM's table at $01:F07B.
RVZ_BODY(bank_01_F093) {
  static constexpr uint16_t kSteps[12] = {0xF046, 0xF046, 0xF046, 0xF046, 0xF09B, 0xF09B,
                                          0xF09B, 0xF09B, 0xF09B, 0xF16D, 0xF18C, 0xF1E1};
  RVZ_BLOCK(0xF093, RVZ_N(1, X, 0xAD, 0x0A, 0xAA, 0x7C));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x00B0));
  revoze_asl_a<1>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);  // TAX: at 16-bit index, the hidden byte too
  if (cpu->X < 2 * 12) RVZ_JMP(kSteps[cpu->X / 2], 0xF098);
  RVZ_JMP_COMPUTED(revoze_target_indirect_x(cpu, 0xF07B), 0xF098);
}
RVZ_ROUTINE(bank_01_F093, 0x01F093, M1X0, M1X1)

namespace {

// $01:F0C9: [$0E] rows of the water pattern at DB:$9B52 + Y (four words a
// row) below position [$047C] + $100, then four downward stripes of five
// tiles of that column from the start of the stripe list, its terminator and
// the upload request. Returns with 8-bit registers.
int water_vomit(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xF0C9, RVZ_N(0, 0, 0xAD, 0x18, 0x69, 0x85, 0xAA));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x047C));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0100);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
row:
  RVZ_BLOCK(0xF0D3, RVZ_N(0, 0, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0x98, 0x18, 0x69,
                          0xA8, 0x8A, 0x18, 0x69, 0xAA, 0xC6, 0xD0));
  for (uint16_t k = 0; k < 4; ++k) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * k), cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_long(0x7E2000u + 2 * k, cpu->X));
  }
  revoze_set_a<0>(cpu, cpu->Y);  // TYA
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_set_a<0>(cpu, cpu->X);              // TXA
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, row);
  RVZ_BLOCK(0xF0FF, RVZ_N(0, 0, 0xA9, 0x85, 0xA0));
  revoze_lda<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_ldy<0>(cpu, 0x0000);
column:
  RVZ_BLOCK(0xF107, RVZ_N(0, 0, 0xA6, 0x8A, 0x29, 0x4A, 0x4A, 0x4A, 0x4A, 0xEB, 0x85, 0x8A, 0x29,
                          0x4A, 0x05, 0x85, 0x8A, 0x29, 0x4A, 0x4A, 0x05, 0xEB, 0x99, 0xA9, 0x99,
                          0xBF, 0x99, 0xBF, 0x99, 0xBF, 0x99, 0xBF, 0x99, 0xBF, 0x99, 0xE6, 0xE6,
                          0x98, 0x18, 0x69, 0xA8, 0xC6, 0xD0));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_and<0>(cpu, 0x0040);
  for (int k = 0; k < 4; ++k) revoze_lsr_a<0>(cpu);
  revoze_xba(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_and<0>(cpu, 0x303F);
  revoze_lsr_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_and<0>(cpu, 0x0F80);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_xba(cpu);  // the stripe list's address is high byte first
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1002, cpu->Y));
  revoze_lda<0>(cpu, 0x0980);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1004, cpu->Y));
  for (uint16_t k = 0; k < 5; ++k) {
    revoze_lda<0>(cpu, revoze_ea_long(0x7E2000u + 0x80 * k, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x1006 + 2 * k), cpu->Y));
  }
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_a<0>(cpu, cpu->Y);  // TYA
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x000E);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_BRANCH(!cpu->z, column);
  RVZ_BLOCK(0xF160, RVZ_N(0, 0, 0xA9, 0x99, 0xE2) + RVZ_N(1, 1, 0xA9, 0x85, 0x6B));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1002, cpu->Y));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x14));
  RVZ_RTL(0xF16C);
}

// $01:F18C: a frame of the falling stream: the stream lengthens and widens
// by the entries of $01:F06B and $01:F073 for (timer AND 3); once it reaches
// line $0688 - camera - $24 the layer mode becomes 7 and the step advances;
// the timer counts up as a word and the window table is rebuilt.
template <int X>
int water_stream(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xF18C, RVZ_N(1, X, 0xAD, 0x29, 0x0A, 0xAA, 0xC2) +
                        RVZ_N(0, X, 0xA9, 0x38, 0xE5, 0x38, 0xE9, 0x85, 0xAD, 0x18, 0x7F, 0x8D,
                              0xAD, 0x18, 0x7F, 0x8D, 0xC5, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0424));
  revoze_and<1>(cpu, 0x03);
  revoze_asl_a<1>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);  // TAX
  revoze_rep(cpu, 0x20);
  // $0688 here is a line in room pixels, not the word at $0688.
  revoze_lda<0>(cpu, 0x0688);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0024);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0686));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x01F073, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0686));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x068A));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x01F06B, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x068A));
  revoze_cmp<0>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(!cpu->c, window);
  RVZ_BLOCK(0xF1BB, RVZ_N(0, X, 0xE2) + RVZ_N(1, X, 0xA9, 0x8D, 0xE6));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0414));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
window:
  RVZ_BLOCK(0xF1C4, RVZ_N(0, X, 0xC2) + RVZ_N(0, 0, 0xEE, 0xA9, 0x38, 0xE5, 0x38, 0xED, 0x8D, 0x18,
                                              0x6D, 0x85, 0x22));
  revoze_rep(cpu, 0x30);
  revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x0424));
  revoze_lda<0>(cpu, 0x0688);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_abs(cpu, 0x0684));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0674));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x068A));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_JSL(0x00F660, 0xF1DC);
  RVZ_BLOCK(0xF1E0, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xF1E0);
}

}  // namespace

// $01:F09B bank_01_F09B: steps 4-8, the growing water column: every fourth
// frame one more row ($0E = step - 4 after the step advances), drawn and
// queued by the pattern code at $01:F0C9, which this routine runs on into.
RVZ_SHARED_BODY(bank_01_F09B) {
  RVZ_BLOCK(0xF09B, RVZ_N(1, 1, 0xCE, 0xF0));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0424));
  RVZ_BRANCH(cpu->z, grow);
  RVZ_BLOCK(0xF0A0, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xF0A0);
grow:
  RVZ_BLOCK(0xF0A1, RVZ_N(1, 1, 0xA9, 0x8D, 0xEE, 0xA5, 0x38, 0xE9, 0x85, 0x64, 0xC2) +
                        RVZ_N(0, 0, 0xA9, 0x8D, 0xA9, 0x8D, 0xA9, 0x8D, 0xA0));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0424));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x00B0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0686));
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x068A));
  revoze_lda<0>(cpu, 0x0030);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0684));
  revoze_ldy<0>(cpu, 0x1664);
  return water_vomit(cpu, f);
}
RVZ_SHARED_ROUTINE(bank_01_F09B, 0x01F09B, M1X0, M1X1)

// $01:F0C9 Dungeon_AdjustWaterVomit.
RVZ_BODY(Dungeon_AdjustWaterVomit) {
  return water_vomit(cpu, f);
}
RVZ_ROUTINE(Dungeon_AdjustWaterVomit, 0x01F0C9, M0X0)

// $01:F16D bank_01_F16D: step 9, the window and colour math of the falling
// stream, then the stream's first frame ($01:F18C) at once.
RVZ_BODY(bank_01_F16D) {
  RVZ_BLOCK(0xF16D, RVZ_N(1, X, 0xA9, 0x85, 0x64, 0x64, 0xA9, 0x85, 0xA9, 0x85, 0x85, 0xA9, 0x85,
                          0xA9, 0x85, 0x9C, 0xE6));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x96));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x97));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x98));
  revoze_lda<1>(cpu, 0x16);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1E));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1F));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x99));
  revoze_lda<1>(cpu, 0x62);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9A));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0424));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  return water_stream<X>(cpu, f);
}
RVZ_ROUTINE(bank_01_F16D, 0x01F16D, M1X0, M1X1)

// $01:F18C bank_01_F18C: step 10.
RVZ_BODY(bank_01_F18C) {
  return water_stream<X>(cpu, f);
}
RVZ_ROUTINE(bank_01_F18C, 0x01F18C, M1X0, M1X1)

// $01:F1E1 bank_01_F1E1: step 11, the rising water: every eighth frame the
// window rises and widens by the word at $01:F063 + (timer AND $0C) / 2 until
// it reaches its target, when the flooded attributes end the submodule; the
// rises that leave 8 or 0 to go redraw the water below $047C.
RVZ_BODY(bank_01_F1E1) {
  RVZ_BLOCK(0xF1E1, RVZ_N(1, X, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0424));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, tick);
  RVZ_BLOCK(0xF1E8, RVZ_N(1, X, 0xAD, 0x29, 0x4A, 0xAA, 0xC2) + RVZ_N(0, X, 0xAD, 0xCD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0424));
  revoze_and<1>(cpu, 0x0C);
  revoze_lsr_a<1>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);  // TAX
  revoze_rep(cpu, 0x21);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0684));
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x0688));
  if (cpu->z) {
    revoze_branch_taken(cpu);
    return revoze_tail(cpu, f, 0x01F237, 0x01F1F7);
  }
  RVZ_BLOCK(0xF1F9, RVZ_N(0, X, 0x18, 0x7F, 0x8D, 0xAD, 0x18, 0x7F, 0x8D, 0xC2) +
                        RVZ_N(0, 0, 0xA0, 0xAD, 0x38, 0xED, 0xF0));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x01F063, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0684));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0686));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x01F063, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0686));
  revoze_rep(cpu, 0x10);
  revoze_ldy<0>(cpu, 0x16B4);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0688));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_abs(cpu, 0x0684));
  RVZ_BRANCH(cpu->z, draw);
  RVZ_BLOCK(0xF21A, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0008);
  RVZ_BRANCH(!cpu->z, tick);
  RVZ_BLOCK(0xF21F, RVZ_N(0, 0, 0xA0));
  revoze_ldy<0>(cpu, 0x168C);
draw:
  RVZ_BLOCK(0xF222, RVZ_N(0, 0, 0xA9, 0x85, 0x22));
  revoze_lda<0>(cpu, 0x0005);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_JSL(0x01F0C9, 0xF227);
tick:
  RVZ_BLOCK(0xF22B, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xEE, 0x22));
  revoze_sep(cpu, 0x30);
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0424));
  RVZ_JSL(0x00F649, 0xF230);
  RVZ_BLOCK(0xF234, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xF234);
}
RVZ_ROUTINE(bank_01_F1E1, 0x01F1E1, M1X0, M1X1)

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

// $01:F2FE bank_01_F2FE: a frame of the water gate (submodule $0D): the
// water window's line table is rebuilt, then the step runs; steps from 6 take
// their target from the ROM's table at $01:F2F2.
RVZ_SHARED_BODY(bank_01_F2FE) {
  static constexpr uint16_t kSteps[6] = {0xF3A7, 0xF3AA, 0xF3AA, 0xF3AA, 0xF30C, 0xF3BD};
  RVZ_BLOCK(0xF2FE, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00F734, 0xF2FE);
  RVZ_BLOCK(0xF302, RVZ_N(1, 1, 0xA5, 0x0A, 0xAA, 0x7C));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);  // TAX
  if (cpu->X < 2 * 6) RVZ_JMP(kSteps[cpu->X / 2], 0xF306);
  RVZ_JMP_COMPUTED(revoze_target_indirect_x(cpu, 0xF2F2), 0xF306);
}
RVZ_SHARED_ROUTINE(bank_01_F2FE, 0x01F2FE, M0X0, M0X1, M1X0, M1X1)

// $01:F30C FloodDam_Expand: step 4: the water window's bytes follow the
// counter at $0470 every frame; every 16th frame the dam's 10 x 4 block at
// [$0472] is redrawn from the stage's offset at $01:F2E8 and queued as three
// runs of four column strips, the fourth redraw ($40) also ending the step.
RVZ_SHARED_BODY(FloodDam_Expand) {
  RVZ_BLOCK(0xF30C, RVZ_N(1, 1, 0xEE, 0xAD, 0x4A, 0x8D, 0x38, 0xE9, 0x85, 0xAD, 0x8D, 0xEE, 0xAD,
                          0x18, 0x65, 0x8D, 0xAD, 0x29, 0xF0));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0470));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0470));
  revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0686));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0678));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0676));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x067A));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x067A));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0684));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0470));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, redraw);
  RVZ_BLOCK(0xF334, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xF334);
redraw:
  RVZ_BLOCK(0xF335, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0470));
  revoze_cmp<1>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, draw);
  RVZ_BLOCK(0xF33C, RVZ_N(1, 1, 0xE6));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
draw:
  RVZ_BLOCK(0xF33E, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0xAD, 0x4A, 0x4A, 0x4A, 0xAA, 0xBF, 0xA8, 0xAE,
                                              0x86, 0xA9, 0x85));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0470));
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<0>(cpu, revoze_ea_long(0x01F2E8, cpu->X));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0472));
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, 0x000A);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
column:
  RVZ_BLOCK(0xF356, RVZ_N(0, 0, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0x98, 0x18, 0x69,
                          0xA8, 0xE8, 0xE8, 0xC6, 0xD0));
  for (uint16_t k = 0; k < 4; ++k) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, uint16_t(0x9B52 + 2 * k), cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_long(0x7E2000u + 0x80 * k, cpu->X));
  }
  revoze_set_a<0>(cpu, cpu->Y);  // TYA
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0008);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);  // TAY
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, column);
  RVZ_BLOCK(0xF37E, RVZ_N(0, 0, 0x64, 0xA9, 0x85));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, 0x0003);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
strips:
  // Columns 0-3, 3-6 and 6-9: columns 3 and 6 go twice.
  RVZ_BLOCK(0xF385, RVZ_N(0, 0, 0xA5, 0x48, 0xA9, 0x85, 0xA4, 0xA9, 0x85, 0x20));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_pha<0>(cpu);
  revoze_lda<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, 0x0881);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  RVZ_JSR(0xF77C, 0xF394);
  RVZ_BLOCK(0xF397, RVZ_N(0, 0, 0x68, 0x18, 0x69, 0x85, 0xC6, 0xD0));
  revoze_pla<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0006);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->z, strips);
  RVZ_BLOCK(0xF3A2, RVZ_N(0, 0, 0x4C));
  return overlay_list_tail(cpu, f);
}
RVZ_SHARED_ROUTINE(FloodDam_Expand, 0x01F30C, M1X0, M1X1)

namespace {

// $01:F3AA onward: one quarter of the room's tile map prepared for upload,
// the next quarter and the next step.
int watergate_quarter(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xF3AA, RVZ_N(1, 1, 0x9C, 0x22));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0418));
  RVZ_JSL(0x0091C4, 0xF3AD);
  RVZ_BLOCK(0xF3B1, RVZ_N(1, 1, 0xAD, 0x18, 0x69, 0x8D, 0xE6, 0x6B));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x045C));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x045C));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTL(0xF3BC);
}

}  // namespace

// $01:F3A7 FloodDam_PrepTiles_init: step 0: the quarters start at 0. The
// 16-bit accumulator entries clear $045D too and go on in the interpreter.
RVZ_BODY(FloodDam_PrepTiles_init) {
  RVZ_BLOCK(0xF3A7, RVZ_N(M, X, 0x9C));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x045C));
  if constexpr (M) return watergate_quarter(cpu, f);
  return revoze_tail(cpu, f, 0x01F3AA, 0x01F3A7);
}
RVZ_ROUTINE(FloodDam_PrepTiles_init, 0x01F3A7, M0X0, M0X1, M1X0, M1X1)

// $01:F3AA Watergate_Main_State1: steps 1-3.
RVZ_SHARED_BODY(Watergate_Main_State1) {
  return watergate_quarter(cpu, f);
}
RVZ_SHARED_ROUTINE(Watergate_Main_State1, 0x01F3AA, M1X0, M1X1)

// $01:F3BD FloodDam_Fill: step 5: the window byte $0684 grows until its 8-bit
// sum with $0676 reaches $E1; then the submodule ends and the window table is
// reset.
RVZ_BODY(FloodDam_Fill) {
  RVZ_BLOCK(0xF3BD, RVZ_N(1, X, 0xEE, 0xAD, 0x18, 0x6D, 0xC9, 0x90));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0684));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0684));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs(cpu, 0x0676));
  revoze_cmp<1>(cpu, 0xE1);
  RVZ_BRANCH(!cpu->c, rising);
  RVZ_BLOCK(0xF3CB, RVZ_N(1, X, 0x9C, 0x64, 0x64, 0x64, 0x64, 0x22));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x045C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x1E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x1F));
  RVZ_JSL(0x00F427, 0xF3D6);
rising:
  RVZ_BLOCK(0xF3DA, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xF3DA);
}
RVZ_ROUTINE(FloodDam_Fill, 0x01F3BD, M1X0, M1X1)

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
  return overlay_list_tail(cpu, f);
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
  return overlay_list_tail(cpu, f);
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

// ---------------------------------------------------------------------------
// Overlay upload list at $1100 (data bank): records of a video word address, a
// control word ($0880 row strip, $0881 column strip) and four tile words read
// from the tile-map buffers at $7E:2000 + position. $0C holds the list length,
// $08 the next strip's position, $0A the strips still to write, $06 the
// control word.

int Dungeon_PrepOverlayDma_nextPrep_M0X0(CpuState *cpu);
int Dungeon_PrepOverlayDma_watergate_M0X0(CpuState *cpu);
int Dungeon_PrepOverlayDma_watergate_M0X1(CpuState *cpu);

// $01:F762 bank_01_F762: starts a new list ($0C = 0) and runs on into the
// block set-up at $01:F764.
RVZ_BODY(bank_01_F762) {
  RVZ_BLOCK(0xF762, RVZ_N(M, X, 0x64));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  return revoze_tail_variant(cpu, f, Dungeon_PrepOverlayDma_nextPrep_M0X0);
}
RVZ_ROUTINE(bank_01_F762, 0x01F762, M0X0)

// $01:F764 Dungeon_PrepOverlayDma_nextPrep: one 4x4 block at $08 appended as
// four row strips, or four column strips when its left column is 29-31 of a
// 32-column region (a row would run into the next region there).
RVZ_BODY(Dungeon_PrepOverlayDma_nextPrep) {
  RVZ_BLOCK(0xF764, RVZ_N(M, X, 0xA9, 0x85, 0xA4, 0xA9, 0x85, 0xA5, 0x29, 0xC9, 0x90));
  revoze_lda<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, 0x0880);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_and<0>(cpu, 0x003F);
  revoze_cmp<0>(cpu, 0x003A);
  RVZ_BRANCH(!cpu->c, strips);
  RVZ_BLOCK(0xF77A, RVZ_N(M, X, 0xE6));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x06));
strips:
  if constexpr (X == 1) return revoze_tail_variant(cpu, f, Dungeon_PrepOverlayDma_watergate_M0X1);
  return revoze_tail_variant(cpu, f, Dungeon_PrepOverlayDma_watergate_M0X0);
}
RVZ_ROUTINE(Dungeon_PrepOverlayDma_nextPrep, 0x01F764, M0X0, M0X1)

// $01:F77C Dungeon_PrepOverlayDma_watergate: $0A strips from $08 on, each
// record at $1100 + Y; the new length in Y, A and $0C. The count is tested
// after each strip, so a count of 0 writes one strip.
RVZ_BODY(Dungeon_PrepOverlayDma_watergate) {
strip:
  // The strip's video word address: ((P & $40) << 4) | ((P & $303E) >> 1) |
  // ((P & $0F80) >> 2), passing through $00.
  RVZ_BLOCK(0xF77C, RVZ_N(M, X, 0xA6, 0x8A, 0x29, 0xF0));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_and<0>(cpu, 0x0040);
  RVZ_BRANCH(cpu->z, column_bits);
  RVZ_BLOCK(0xF784, RVZ_N(M, X, 0xA9));
  revoze_lda<0>(cpu, 0x0400);
column_bits:
  RVZ_BLOCK(0xF787, RVZ_N(M, X, 0x85, 0x8A, 0x29, 0x4A, 0x04, 0x8A, 0x29, 0x4A, 0x4A, 0x05, 0x99,
                      0xBF, 0x99, 0xA5, 0x99, 0x4A, 0xB0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_and<0>(cpu, 0x303E);
  revoze_lsr_a<0>(cpu);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_and<0>(cpu, 0x0F80);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_lda<0>(cpu, revoze_ea_long(0x7E2000, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1104, cpu->Y));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1102, cpu->Y));
  revoze_lsr_a<0>(cpu);
  RVZ_BRANCH(cpu->c, column);
  // Row strip: the next three tiles to the right, then one row down.
  RVZ_BLOCK(0xF7AA, RVZ_N(M, X, 0xBF, 0x99, 0xBF, 0x99, 0xBF, 0x99, 0xA5, 0x18, 0x69, 0x85, 0x80));
  for (uint16_t k = 1; k < 4; k++) {
    revoze_lda<0>(cpu, revoze_ea_long(0x7E2000 + 2 * k, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x1104 + 2 * k), cpu->Y));
  }
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0080);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  goto next;
column:
  // Column strip: the next three tiles down, then one column right.
  RVZ_BLOCK(0xF7C9, RVZ_N(M, X, 0xBF, 0x99, 0xBF, 0x99, 0xBF, 0x99, 0xE6, 0xE6));
  for (uint16_t k = 1; k < 4; k++) {
    revoze_lda<0>(cpu, revoze_ea_long(0x7E2000 + 0x80 * k, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x1104 + 2 * k), cpu->Y));
  }
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x08));
next:
  RVZ_BLOCK(0xF7E2, RVZ_N(M, X, 0x98, 0x18, 0x69, 0xA8, 0xC6, 0xD0));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x000C);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  // A count of 0 would wrap to $FFFF and run 65,535 strips over work RAM: it
  // ends here after its one strip, as a count of 1 does.
  RVZ_BRANCH(!cpu->z && cpu_read16(cpu, 0, uint16_t(cpu->D + 0x0A)) != 0xFFFF, strip);
  RVZ_BLOCK(0xF7EC, RVZ_N(M, X, 0x84, 0x60));
  revoze_sty<X>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_RTS(0xF7EE);
}
RVZ_ROUTINE(Dungeon_PrepOverlayDma_watergate, 0x01F77C, M0X0, M0X1)
