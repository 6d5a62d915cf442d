// Translated game routines with entries in $06:9000-$06:97FF: the tail of the
// sprite initialisers (bosses, hazards, pickups and keys), two stubs of mains
// in bank $1D and the state routines of the Stonehead, Slugbomb and Wispet.
// They run with DB = $06, which shows work RAM below $2000 and this bank's
// tables alike.
#include "runtime/revoze_toolkit.h"

// Run-on targets of the initialisers (defined below).
int SpritePrep_Absorbable_M0X0(CpuState *cpu);
int SpritePrep_Absorbable_M0X1(CpuState *cpu);
int SpritePrep_Absorbable_M1X0(CpuState *cpu);
int SpritePrep_Absorbable_M1X1(CpuState *cpu);
int SpritePrep_OverworldBonkItem_M0X0(CpuState *cpu);
int SpritePrep_OverworldBonkItem_M0X1(CpuState *cpu);
int SpritePrep_OverworldBonkItem_M1X0(CpuState *cpu);
int SpritePrep_OverworldBonkItem_M1X1(CpuState *cpu);
int SpritePrep_ShieldPickup_M0X0(CpuState *cpu);
int SpritePrep_ShieldPickup_M0X1(CpuState *cpu);
int SpritePrep_ShieldPickup_M1X0(CpuState *cpu);
int SpritePrep_ShieldPickup_M1X1(CpuState *cpu);
int SpritePrep_KeySetItemDrop_M0X0(CpuState *cpu);
int SpritePrep_KeySetItemDrop_M0X1(CpuState *cpu);
int SpritePrep_KeySetItemDrop_M1X0(CpuState *cpu);
int SpritePrep_KeySetItemDrop_M1X1(CpuState *cpu);
int SpritePrep_MoveDown_8px_Right8px_M1X0(CpuState *cpu);
int SpritePrep_MoveDown_8px_Right8px_M1X1(CpuState *cpu);
int SpritePrep_DoNothingG_M1X1(CpuState *cpu);
int SpritePrep_RockSkullet_M1X1(CpuState *cpu);

template <int M, int X>
int bank_06_91CC_body(CpuState *cpu, RevozeFrame &f);

// $06:9043 SpritePrep_TalkingTree: ignores projectiles, sits 8 px further
// left and spawns its two eyes (A = 0 and A = 1).
RVZ_BODY(SpritePrep_TalkingTree) {
  RVZ_BLOCK(0x9043, RVZ_N(M, X, 0xFE, 0xBD, 0x38, 0xE9, 0x9D, 0xBD, 0xE9, 0x9D, 0xA9, 0x22));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, 0x08);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D10, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D30, cpu->X));
  revoze_sbc<M>(cpu, 0x00);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D30, cpu->X));
  revoze_lda<M>(cpu, 0x00);
  RVZ_JSL(0x1DFB8A, 0x9059);  // SpritePrep_TalkingTree_SpawnEyeball
  RVZ_BLOCK(0x905D, RVZ_N(M, X, 0xA9, 0x22));
  revoze_lda<M>(cpu, 0x01);
  RVZ_JSL(0x1DFB8A, 0x905F);
  RVZ_BLOCK(0x9063, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9063);
}
RVZ_ROUTINE(SpritePrep_TalkingTree, 0x069043, M1X1)

// $06:9064 SpritePrep_CrystalSwitch: the switch's palette bits follow the
// switch state (bit 0 of $7E:C172) through the table $B8CE.
RVZ_BODY(SpritePrep_CrystalSwitch) {
  RVZ_BLOCK(0x9064, RVZ_N(M, X, 0xAF, 0x29, 0xA8, 0xBD, 0x19, 0x9D, 0x60));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EC172));
  revoze_and<M>(cpu, 0x01);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0F50, cpu->X));
  revoze_ora<M>(cpu, revoze_ea_abs_read(cpu, 0xB8CE, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F50, cpu->X));
  RVZ_RTS(0x9074);
}
RVZ_ROUTINE(SpritePrep_CrystalSwitch, 0x069064, M1X0, M1X1)

// $06:9075 SpritePrep_FluteKid: $0E80,X = bit 6 of $7E:F3CA. Without it the
// kid sits 7 px right while $7E:F34C is below 2 and is gone otherwise; with
// it the starting frame and state follow $7E:F34C and bit 3 of $7E:F3C9, and
// the sprite moves 8 px right and 8 px up.
RVZ_BODY(SpritePrep_FluteKid) {
  RVZ_BLOCK(0x9075, RVZ_N(M, X, 0xFE, 0xAF, 0x29, 0x9D, 0xF0));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF3CA));
  revoze_and<M>(cpu, 0x40);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E80, cpu->X));
  RVZ_BRANCH(cpu->z, clear);
  RVZ_BLOCK(0x9083, RVZ_N(M, X, 0xAF, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF3C9));
  revoze_and<M>(cpu, 0x08);
  RVZ_BRANCH(!cpu->z, three);
  RVZ_BLOCK(0x908B, RVZ_N(M, X, 0xAF, 0xC9, 0xB0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF34C));
  revoze_cmp<M>(cpu, 0x03);
  RVZ_BRANCH(cpu->c, three);
  RVZ_BLOCK(0x9093, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, go);
  RVZ_BLOCK(0x9097, RVZ_N(M, X, 0xA9, 0x9D, 0x4C));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DC0, cpu->X));
  goto go;
three:
  RVZ_BLOCK(0x909F, RVZ_N(M, X, 0xA9, 0x9D, 0xA9, 0x9D));
  revoze_lda<M>(cpu, 0x03);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DC0, cpu->X));
  revoze_lda<M>(cpu, 0x05);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
go:
  RVZ_BLOCK(0x90A9, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x884A, 0x90A9);  // bank_06_884A: $0D10,X + 8
  RVZ_BLOCK(0x90AC, RVZ_N(M, X, 0xBD, 0x38, 0xE9, 0x9D, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, 0x08);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D00, cpu->X));
  RVZ_RTS(0x90B5);
clear:
  RVZ_BLOCK(0x90B6, RVZ_N(M, X, 0xAF, 0xC9, 0x90));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF34C));
  revoze_cmp<M>(cpu, 0x02);
  RVZ_BRANCH(!cpu->c, right7);
  RVZ_BLOCK(0x90BE, RVZ_N(M, X, 0x9E, 0x60));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  RVZ_RTS(0x90C1);
right7:
  RVZ_BLOCK(0x90C2, RVZ_N(M, X, 0xBD, 0x18, 0x69, 0x9D, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x07);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D10, cpu->X));
  RVZ_RTS(0x90CB);
}
RVZ_ROUTINE(SpritePrep_FluteKid, 0x069075, M1X0, M1X1)

// $06:90CC SpritePrep_MoveDown_8px: 8 pixels down (the low byte of $0D00 + X
// only; with X = slot + $10 it is the X position), then on into the RTS of
// SpritePrep_Scalekin.
int SpritePrep_Scalekin_M1X0(CpuState *cpu);
int SpritePrep_Scalekin_M1X1(CpuState *cpu);
RVZ_BODY(SpritePrep_MoveDown_8px) {
  RVZ_BLOCK(0x90CC, RVZ_N(1, X, 0xBD, 0x18, 0x69, 0x9D));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D00, cpu->X));
  return revoze_tail_variant(cpu, f, X == 1 ? SpritePrep_Scalekin_M1X1 : SpritePrep_Scalekin_M1X0);
}
RVZ_ROUTINE(SpritePrep_MoveDown_8px, 0x0690CC, M1X0, M1X1)

// $06:90D5 SpritePrep_Scalekin: a bare return.
RVZ_SHARED_BODY(SpritePrep_Scalekin) {
  RVZ_BLOCK(0x90D5, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x90D5);
}
RVZ_SHARED_ROUTINE(SpritePrep_Scalekin, 0x0690D5, M0X0, M0X1, M1X0, M1X1)

// $06:90D6 SpritePrep_PedestalPlaque: ignores projectiles; in area $30 it sits
// 7 px further right (low byte only, the code at $90C2).
RVZ_BODY(SpritePrep_PedestalPlaque) {
  RVZ_BLOCK(0x90D6, RVZ_N(M, X, 0xFE, 0xA5, 0xC9, 0xF0));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<M>(cpu, 0x30);
  RVZ_BRANCH(cpu->z, right7);
  RVZ_BLOCK(0x90DF, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x90DF);
right7:
  RVZ_BLOCK(0x90C2, RVZ_N(M, X, 0xBD, 0x18, 0x69, 0x9D, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x07);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D10, cpu->X));
  RVZ_RTS(0x90CB);
}
RVZ_ROUTINE(SpritePrep_PedestalPlaque, 0x0690D6, M1X0, M1X1)

// $06:90E0 SpritePrep_Vezizor: the subtype is bit 4 of the X position; a
// set bit also gives palette bits $07.
RVZ_BODY(SpritePrep_Vezizor) {
  RVZ_BLOCK(0x90E0, RVZ_N(M, X, 0xBD, 0x29, 0x9D, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_and<M>(cpu, 0x10);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E30, cpu->X));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x90EA, RVZ_N(M, X, 0xA9, 0x9D));
  revoze_lda<M>(cpu, 0x07);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F50, cpu->X));
done:
  RVZ_BLOCK(0x90EF, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x90EF);
}
RVZ_ROUTINE(SpritePrep_Vezizor, 0x0690E0, M1X0, M1X1)

// $06:90F0 SpritePrep_RiziriradoShell: boss test, $0E00,X = $C0, then the
// 8 px placement.
RVZ_BODY(SpritePrep_RiziriradoShell) {
  RVZ_BLOCK(0x90F0, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x8F1C, 0x90F0);  // Sprite_ReturnIfBossFinished
  RVZ_BLOCK(0x90F3, RVZ_N(M, X, 0xA9, 0x9D, 0x80));
  revoze_lda<M>(cpu, 0xC0);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E00, cpu->X));
  return revoze_tail_variant(cpu, f, SpritePrep_MoveDown_8px_Right8px_M1X1);
}
RVZ_ROUTINE(SpritePrep_RiziriradoShell, 0x0690F0, M1X1)

// $06:90FA SpritePrep_Rizirirado: boss test, state 3, ignores projectiles,
// then the 8 px placement.
RVZ_BODY(SpritePrep_Rizirirado) {
  RVZ_BLOCK(0x90FA, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x8F1C, 0x90FA);  // Sprite_ReturnIfBossFinished
  RVZ_BLOCK(0x90FD, RVZ_N(M, X, 0xA9, 0x9D, 0x20));
  revoze_lda<M>(cpu, 0x03);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  RVZ_JSR(0x8BA7, 0x9102);  // SpritePrep_IgnoreProjectiles
  RVZ_BLOCK(0x9105, RVZ_N(M, X, 0x80));
  return revoze_tail_variant(cpu, f, SpritePrep_MoveDown_8px_Right8px_M1X1);
}
RVZ_ROUTINE(SpritePrep_Rizirirado, 0x0690FA, M1X1)

// $06:9107 SpritePrep_Bumper: ignores projectiles, then the 8 px placement
// (interpreted after the 16-bit accumulator entries, which it has none for).
RVZ_BODY(SpritePrep_Bumper) {
  RVZ_BLOCK(0x9107, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x8BA7, 0x9107);  // SpritePrep_IgnoreProjectiles
  if constexpr (M == 1) {
    return revoze_tail_variant(
        cpu, f, X ? SpritePrep_MoveDown_8px_Right8px_M1X1 : SpritePrep_MoveDown_8px_Right8px_M1X0);
  } else {
    return revoze_run_on(cpu, f, 0x06910A);
  }
}
RVZ_ROUTINE(SpritePrep_Bumper, 0x069107, M0X0, M0X1, M1X0, M1X1)

// $06:910A SpritePrep_MoveDown_8px_Right8px: 8 px right (through X + $10,
// the X table's offset from its Y twin), then 8 px down; low bytes only.
RVZ_BODY(SpritePrep_MoveDown_8px_Right8px) {
  RVZ_BLOCK(0x910A, RVZ_N(M, X, 0xDA, 0x8A, 0x18, 0x69, 0xAA, 0x20));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_set_a<M>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x10);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  RVZ_JSR(0x90CC, 0x9110);  // SpritePrep_MoveDown_8px
  RVZ_BLOCK(0x9113, RVZ_N(M, X, 0xFA, 0x80));
  revoze_pull_index<X>(cpu, cpu->X);
  RVZ_JMP(0x90CC, 0x9114);
}
RVZ_ROUTINE(SpritePrep_MoveDown_8px_Right8px, 0x06910A, M1X0, M1X1)

// $06:9122 SpritePrep_DomeshellBeetle: bit 4 of the X position picks one of
// two starting sets from the tables at $9116-$9121.
RVZ_BODY(SpritePrep_DomeshellBeetle) {
  RVZ_BLOCK(0x9122, RVZ_N(M, X, 0xA0, 0xBD, 0x29, 0xF0));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_and<M>(cpu, 0x10);
  RVZ_BRANCH(cpu->z, copy);
  RVZ_BLOCK(0x912B, RVZ_N(M, X, 0xC8));
  revoze_iny<X>(cpu);
copy:
  RVZ_BLOCK(0x912C, RVZ_N(M, X, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9,
                          0x9D, 0x60));
  static constexpr uint16_t kCells[6][2] = {{0x9116, 0x0F50}, {0x9118, 0x0E50}, {0x911A, 0x0D90},
                                            {0x911C, 0x0D80}, {0x911E, 0x0BE0}, {0x9120, 0x0CD2}};
  for (const auto &cell : kCells) {
    revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, cell[0], cpu->Y));
    revoze_sta<M>(cpu, revoze_ea_abs(cpu, cell[1], cpu->X));
  }
  RVZ_RTS(0x9150);
}
RVZ_ROUTINE(SpritePrep_DomeshellBeetle, 0x069122, M1X1)

// $06:9151 SpritePrep_MiniZedizaraz: $0D90,X = $10, state 1.
RVZ_BODY(SpritePrep_MiniZedizaraz) {
  RVZ_BLOCK(0x9151, RVZ_N(M, X, 0xA9, 0x9D, 0xA9, 0x9D, 0x60));
  revoze_lda<M>(cpu, 0x10);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D90, cpu->X));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  RVZ_RTS(0x915B);
}
RVZ_ROUTINE(SpritePrep_MiniZedizaraz, 0x069151, M1X0, M1X1)

// $06:915C SpritePrep_Fairy: a random bit picks the fairy's first drift
// ($0D90,X) and the opposite direction ($0DE0,X); then the absorbable set-up.
RVZ_BODY(SpritePrep_Fairy) {
  RVZ_BLOCK(0x915C, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x0DBA71, 0x915C);  // GetRandomNumber
  RVZ_BLOCK(0x9160, RVZ_N(M, X, 0x29, 0x9D, 0x49, 0x9D));
  revoze_and<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D90, cpu->X));
  revoze_eor<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DE0, cpu->X));
  return revoze_tail_variant(
      cpu, f,
      RVZ_VARIANTS(SpritePrep_Absorbable, M0X0, M0X1, M1X0, M1X1).at(revoze_variant_index(M, X)));
}
RVZ_ROUTINE(SpritePrep_Fairy, 0x06915C, M1X0, M1X1)

// $06:916A SpritePrep_Absorbable: indoors the pickup keeps its slot as it is;
// outdoors it gets the bonk item's set-up.
RVZ_BODY(SpritePrep_Absorbable) {
  RVZ_BLOCK(0x916A, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x1B));
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    return revoze_tail_variant(
        cpu, f,
        RVZ_VARIANTS(SpritePrep_ShieldPickup, M0X0, M0X1, M1X0, M1X1).at(revoze_variant_index(M, X)));
  }
  return revoze_tail_variant(cpu, f,
                             RVZ_VARIANTS(SpritePrep_OverworldBonkItem, M0X0, M0X1, M1X0, M1X1)
                                 .at(revoze_variant_index(M, X)));
}
RVZ_ROUTINE(SpritePrep_Absorbable, 0x06916A, M0X0, M0X1, M1X0, M1X1)

// $06:916E SpritePrep_OverworldBonkItem: $0E90,X and $0BA0,X grow by one
// (words in the 16-bit accumulator widths).
RVZ_BODY(SpritePrep_OverworldBonkItem) {
  RVZ_BLOCK(0x916E, RVZ_N(M, X, 0xFE, 0xFE));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0E90, cpu->X));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  return revoze_tail_variant(
      cpu, f,
      RVZ_VARIANTS(SpritePrep_ShieldPickup, M0X0, M0X1, M1X0, M1X1).at(revoze_variant_index(M, X)));
}
RVZ_ROUTINE(SpritePrep_OverworldBonkItem, 0x06916E, M0X0, M0X1, M1X0, M1X1)

// $06:9174 SpritePrep_ShieldPickup: a bare return.
RVZ_SHARED_BODY(SpritePrep_ShieldPickup) {
  RVZ_BLOCK(0x9174, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9174);
}
RVZ_SHARED_ROUTINE(SpritePrep_ShieldPickup, 0x069174, M0X0, M0X1, M1X0, M1X1)

// $06:9175 SpritePrep_NiceBee: the bee leaves when a bottle holds one (bit 3
// in any bottle byte); either way it gets the pickup counters.
RVZ_BODY(SpritePrep_NiceBee) {
  RVZ_BLOCK(0x9175, RVZ_N(M, X, 0xAF, 0x0F, 0x0F, 0x0F, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF35C));
  revoze_ora<M>(cpu, revoze_ea_long(0x7EF35D));
  revoze_ora<M>(cpu, revoze_ea_long(0x7EF35E));
  revoze_ora<M>(cpu, revoze_ea_long(0x7EF35F));
  revoze_and<M>(cpu, 0x08);
  RVZ_BRANCH(cpu->z, keep);
  RVZ_BLOCK(0x9189, RVZ_N(M, X, 0x9E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
keep:
  RVZ_BLOCK(0x918C, RVZ_N(M, X, 0xFE, 0xFE, 0x60));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0E90, cpu->X));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  RVZ_RTS(0x9192);
}
RVZ_ROUTINE(SpritePrep_NiceBee, 0x069175, M1X0, M1X1)

// $06:9195 SpritePrep_Vevaviv: boss test, frame 0, direction 3, the 8 px
// placement and palette bits from $9193 by $0FFF.
RVZ_BODY(SpritePrep_Vevaviv) {
  RVZ_BLOCK(0x9195, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x8F1C, 0x9195);  // Sprite_ReturnIfBossFinished
  RVZ_BLOCK(0x9198, RVZ_N(M, X, 0xA9, 0x9D, 0xA9, 0x9D, 0x20));
  revoze_lda<M>(cpu, 0x00);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DC0, cpu->X));
  revoze_lda<M>(cpu, 0x03);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DE0, cpu->X));
  RVZ_JSR(0x910A, 0x91A2);  // SpritePrep_MoveDown_8px_Right8px
  RVZ_BLOCK(0x91A5, RVZ_N(M, X, 0xAC, 0xB9, 0x9D));
  revoze_ldy<X>(cpu, revoze_ea_abs(cpu, 0x0FFF));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9193, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F50, cpu->X));
  return revoze_tail_variant(cpu, f, SpritePrep_DoNothingG_M1X1);
}
RVZ_ROUTINE(SpritePrep_Vevaviv, 0x069195, M1X1)

// $06:91AE SpritePrep_DoNothingG: a bare return.
RVZ_SHARED_BODY(SpritePrep_DoNothingG) {
  RVZ_BLOCK(0x91AE, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x91AE);
}
RVZ_SHARED_ROUTINE(SpritePrep_DoNothingG, 0x0691AE, M0X0, M0X1, M1X0, M1X1)

// $06:91AF bank_06_91AF: the Rarezod's set-up in bank $1E.
RVZ_BODY(bank_06_91AF) {
  RVZ_BLOCK(0x91AF, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x1EC700, 0x91AF);  // SpritePrep_Rarezod
  RVZ_BLOCK(0x91B3, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x91B3);
}
RVZ_ROUTINE(bank_06_91AF, 0x0691AF, M1X0, M1X1)

// $06:91B4 SpritePrep_FireBar: $0DA0,X grows by one (a word in the 16-bit
// accumulator widths), then the bar ignores projectiles.
RVZ_BODY(SpritePrep_FireBar) {
  RVZ_BLOCK(0x91B4, RVZ_N(M, X, 0xFE, 0x4C));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0DA0, cpu->X));
  RVZ_JMP(0x8BA7, 0x91B7);  // SpritePrep_IgnoreProjectiles
}
RVZ_ROUTINE(SpritePrep_FireBar, 0x0691B4, M0X0, M0X1, M1X0, M1X1)

// $06:91BA SpritePrep_Revovez: boss test, the components' set-up in bank
// $1D, then the sixteen bytes at $1D00 cleared.
RVZ_BODY(SpritePrep_Revovez) {
  RVZ_BLOCK(0x91BA, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x8F1C, 0x91BA);  // Sprite_ReturnIfBossFinished
  RVZ_BLOCK(0x91BD, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x1DAD0E, 0x91BD);
  RVZ_BLOCK(0x91C1, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x91CC, 0x91C1);  // bank_06_91CC
  RVZ_BLOCK(0x91C4, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x91C4);
}
RVZ_ROUTINE(SpritePrep_Revovez, 0x0691BA, M1X1)

// $06:91C5 SpritePrep_ZedizarazKing: after the boss-finished guard, the boss's
// own set-up, then runs on into the clearing of $1D00-$1D0F in this frame.
RVZ_BODY(SpritePrep_ZedizarazKing) {
  RVZ_BLOCK(0x91C5, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x8F1C, 0x91C5);  // Sprite_ReturnIfBossFinished
  RVZ_BLOCK(0x91C8, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x1E8000, 0x91C8);  // ZedizarazKing_Initialize
  return bank_06_91CC_body<M, X>(cpu, f);
}

// $06:91CC bank_06_91CC: clears the sixteen bytes $1D00-$1D0F.
RVZ_BODY(bank_06_91CC) {
  RVZ_BLOCK(0x91CC, RVZ_N(M, X, 0xA0, 0xA9));
  revoze_ldy<X>(cpu, 0x0F);
  revoze_lda<M>(cpu, 0x00);
clear:
  RVZ_BLOCK(0x91D0, RVZ_N(M, X, 0x99, 0x88, 0x10));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1D00, cpu->Y));
  revoze_dey<X>(cpu);
  RVZ_BRANCH(!cpu->n, clear);
  RVZ_BLOCK(0x91D6, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x91D6);
}
RVZ_ROUTINE(SpritePrep_ZedizarazKing, 0x0691C5, M1X1)
RVZ_ROUTINE(bank_06_91CC, 0x0691CC, M1X1)

// $06:91D7 SpritePrep_Spike: X speed $20, then the one-pixel lift of
// SpritePrep_RockSkullet.
RVZ_BODY(SpritePrep_Spike) {
  RVZ_BLOCK(0x91D7, RVZ_N(M, X, 0xA9, 0x9D));
  revoze_lda<M>(cpu, 0x20);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D50, cpu->X));
  if constexpr (X == 1) {
    return revoze_tail_variant(cpu, f, SpritePrep_RockSkullet_M1X1);
  } else {
    return revoze_run_on(cpu, f, 0x0691DC);
  }
}
RVZ_ROUTINE(SpritePrep_Spike, 0x0691D7, M1X0, M1X1)

// $06:91DC SpritePrep_RockSkullet: one step at Y speed $F0 (one pixel up),
// then the speed back to 0.
RVZ_BODY(SpritePrep_RockSkullet) {
  RVZ_BLOCK(0x91DC, RVZ_N(M, X, 0xA9, 0x9D, 0x20));
  revoze_lda<M>(cpu, 0xF0);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D40, cpu->X));
  RVZ_JSR(0xE93E, 0x91E1);  // Sprite_MoveY
  RVZ_BLOCK(0x91E4, RVZ_N(M, X, 0x9E, 0x60));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0D40, cpu->X));
  RVZ_RTS(0x91E7);
}
RVZ_ROUTINE(SpritePrep_RockSkullet, 0x0691DC, M1X1)

// $06:91E8 SpritePrep_Blob: frame 4, ignores projectiles.
RVZ_BODY(SpritePrep_Blob) {
  RVZ_BLOCK(0x91E8, RVZ_N(M, X, 0xA9, 0x9D, 0x20));
  revoze_lda<M>(cpu, 0x04);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DC0, cpu->X));
  RVZ_JSR(0x8BA7, 0x91ED);  // SpritePrep_IgnoreProjectiles
  RVZ_BLOCK(0x91F0, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x91F0);
}
RVZ_ROUTINE(SpritePrep_Blob, 0x0691E8, M1X0, M1X1)

// $06:91F1 SpritePrep_Dirizar: starts at altitude $18.
RVZ_BODY(SpritePrep_Dirizar) {
  RVZ_BLOCK(0x91F1, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x8F1C, 0x91F1);  // Sprite_ReturnIfBossFinished
  RVZ_BLOCK(0x91F4, RVZ_N(M, X, 0xA9, 0x9D, 0x60));
  revoze_lda<M>(cpu, 0x18);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F70, cpu->X));
  RVZ_RTS(0x91F9);
}
RVZ_ROUTINE(SpritePrep_Dirizar, 0x0691F1, M1X1)

// $06:91FA SpritePrep_Rizuro: a random animation counter and the position of
// its puff-table entry; the set-up of slot $0D has the puff positions worked out
// anew first.
RVZ_BODY(SpritePrep_Rizuro) {
  RVZ_BLOCK(0x91FA, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x8F1C, 0x91FA);  // Sprite_ReturnIfBossFinished
  RVZ_BLOCK(0x91FD, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x0DBA71, 0x91FD);  // GetRandomNumber
  RVZ_BLOCK(0x9201, RVZ_N(M, X, 0x9D, 0xE0, 0xD0));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E80, cpu->X));
  revoze_cpx<X>(cpu, 0x0D);
  RVZ_BRANCH(!cpu->z, copy);
  RVZ_BLOCK(0x9208, RVZ_N(M, X, 0x9C, 0x9C, 0xDA, 0xA2, 0x22));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0B0A));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0B0B));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_ldx<X>(cpu, 0x00);
  RVZ_JSL(0x1EB8B4, 0x9211);  // Dirizar_HandlePuffs
  RVZ_BLOCK(0x9215, RVZ_N(M, X, 0xFA));
  revoze_pull_index<X>(cpu, cpu->X);
copy:
  RVZ_BLOCK(0x9216, RVZ_N(M, X, 0xBD, 0x9D, 0xBD, 0x9D, 0xBD, 0x9D, 0xBD, 0x9D, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0B0F, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D10, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0B1F, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D30, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0B2F, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D00, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0B3F, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D20, cpu->X));
  RVZ_RTS(0x922E);
}
RVZ_ROUTINE(SpritePrep_Rizuro, 0x0691FA, M1X1)

// $06:922F SpritePrep_Vidizev: projectile-proof, its timers and frame set, and
// the count at $041A raised.
RVZ_BODY(SpritePrep_Vidizev) {
  RVZ_BLOCK(0x922F, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x8F1C, 0x922F);  // Sprite_ReturnIfBossFinished
  RVZ_BLOCK(0x9232, RVZ_N(M, X, 0xA9, 0x9D, 0xFE, 0xA9, 0x9D, 0xEE, 0xA9, 0x9D, 0x60));
  revoze_lda<M>(cpu, 0x50);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DC0, cpu->X));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x041A));
  revoze_lda<M>(cpu, 0x70);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DB0, cpu->X));
  RVZ_RTS(0x9247);
}
RVZ_ROUTINE(SpritePrep_Vidizev, 0x06922F, M1X1)

// $06:9248 bank_06_9248: the spike wisp circle's set-up in bank $1E.
RVZ_BODY(bank_06_9248) {
  RVZ_BLOCK(0x9248, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x1ECB0C, 0x9248);  // SpritePrep_SpikewispCircle
  RVZ_BLOCK(0x924C, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x924C);
}
RVZ_ROUTINE(bank_06_9248, 0x069248, M1X1)

// $06:924D SpritePrep_DoNothingH: a bare return.
RVZ_SHARED_BODY(SpritePrep_DoNothingH) {
  RVZ_BLOCK(0x924D, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x924D);
}
RVZ_SHARED_ROUTINE(SpritePrep_DoNothingH, 0x06924D, M0X0, M0X1, M1X0, M1X1)

// $06:924E SpritePrep_BigKey: 8 px right (low byte only), subtype $FF, then
// the key's graphic and drop id at $06:9256 (native where the table has it).
RVZ_BODY(SpritePrep_BigKey) {
  RVZ_BLOCK(0x924E, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x884A, 0x924E);  // bank_06_884A: $0D10,X + 8
  RVZ_BLOCK(0x9251, RVZ_N(M, X, 0xA9, 0x9D));
  revoze_lda<M>(cpu, 0xFF);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E30, cpu->X));
  return revoze_tail(cpu, f, 0x069256, 0x069256);  // runs on into SpritePrep_BigKey_load_graphics
}
RVZ_ROUTINE(SpritePrep_BigKey, 0x06924E, M1X0, M1X1)

// $06:9256 SpritePrep_BigKey_load_graphics: decodes animated graphic $22
// (X and Y kept around the call), then the drop id of SpritePrep_KeySetItemDrop
// (BRA $9267).
RVZ_BODY(SpritePrep_BigKey_load_graphics) {
  RVZ_BLOCK(0x9256, RVZ_N(1, 1, 0xDA, 0x5A, 0xA9, 0x22));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_lda<1>(cpu, 0x22);
  RVZ_JSL(0x00D4ED, 0x925A);
  RVZ_BLOCK(0x925E, RVZ_N(1, 1, 0x7A, 0xFA, 0x80));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_pull_index<1>(cpu, cpu->X);
  return revoze_tail_variant(cpu, f, SpritePrep_KeySetItemDrop_M1X1);
}
RVZ_ROUTINE(SpritePrep_BigKey_load_graphics, 0x069256, M1X1)

// $06:9262 SpritePrep_SmallKey: subtype $FF, then the drop id.
RVZ_BODY(SpritePrep_SmallKey) {
  RVZ_BLOCK(0x9262, RVZ_N(M, X, 0xA9, 0x9D));
  revoze_lda<M>(cpu, 0xFF);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E30, cpu->X));
  return revoze_tail_variant(cpu, f,
                             RVZ_VARIANTS(SpritePrep_KeySetItemDrop, M0X0, M0X1, M1X0, M1X1)
                                 .at(revoze_variant_index(M, X)));
}
RVZ_ROUTINE(SpritePrep_SmallKey, 0x069262, M1X0, M1X1)

// $06:9267 SpritePrep_KeySetItemDrop: the slot's drop id is the counter
// $0B9B, which then grows by one (the word $0B9B/$0B9C in the 16-bit widths).
RVZ_BODY(SpritePrep_KeySetItemDrop) {
  RVZ_BLOCK(0x9267, RVZ_N(M, X, 0xAD, 0x9D, 0xEE, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0B9B));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0CBA, cpu->X));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0B9B));
  RVZ_RTS(0x9270);
}
RVZ_ROUTINE(SpritePrep_KeySetItemDrop, 0x069267, M0X0, M0X1, M1X0, M1X1)

// $06:9469 Sprite_09_GiantDizuzov: the main lives in bank $1D.
RVZ_SHARED_BODY(Sprite_09_GiantDizuzov) {
  RVZ_BLOCK(0x9469, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1DD6F6, 0x9469);  // bank_1D_D6F6
  RVZ_BLOCK(0x946D, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x946D);
}
RVZ_SHARED_ROUTINE(Sprite_09_GiantDizuzov, 0x069469, M0X1, M1X1)

// $06:9473 Sprite_01_Vulture_bounce: the main lives in bank $1D.
RVZ_BODY(Sprite_01_Vulture_bounce) {
  RVZ_BLOCK(0x9473, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x1DDC72, 0x9473);  // bank_1D_DC72
  RVZ_BLOCK(0x9477, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9477);
}
RVZ_ROUTINE(Sprite_01_Vulture_bounce, 0x069473, M1X1)

// Direction d's speeds of a walking sprite: X speed = table[d], Y speed =
// table[d + 2] (the code at $9548 for the Stonehead, $9633 for the Slugbomb).
template <int M, int X>
inline void sprite_speeds_by_direction(CpuState *cpu, uint16_t table) {
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, table, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D50, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, uint16_t(table + 2), cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D40, cpu->X));
}

// $06:9506 bank_06_9506 (Stonehead): when the countdown has run out, drops
// the held state's bits and starts a walk of 32-64 frames in a random
// direction, or towards the player on every fourth walk.
RVZ_BODY(bank_06_9506) {
  RVZ_BLOCK(0x9506, RVZ_N(M, X, 0xBD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DF0, cpu->X));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x950B, RVZ_N(M, X, 0x1E, 0x5E, 0xBD, 0x29, 0x9D, 0xBD, 0x29, 0x9D, 0xFE, 0x22));
  revoze_asl<M>(cpu, revoze_ea_abs(cpu, 0x0E40, cpu->X));
  revoze_lsr<M>(cpu, revoze_ea_abs(cpu, 0x0E40, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0CAA, cpu->X));
  revoze_and<M>(cpu, 0xFB);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0CAA, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E60, cpu->X));
  revoze_and<M>(cpu, 0xBF);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E60, cpu->X));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  RVZ_JSL(0x0DBA71, 0x9524);  // GetRandomNumber
  RVZ_BLOCK(0x9528, RVZ_N(M, X, 0x29, 0x69, 0x9D, 0xFE, 0xBD, 0xC9, 0xD0));
  revoze_and<M>(cpu, 0x1F);
  revoze_adc<M>(cpu, 0x20);  // with the random routine's carry
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0DA0, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DA0, cpu->X));
  revoze_cmp<M>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, random);
  RVZ_BLOCK(0x9539, RVZ_N(M, X, 0x9E, 0x20));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0DA0, cpu->X));
  RVZ_JSR(0xEAA4, 0x953C);  // Sprite_DirectionToFaceRuza
  RVZ_BLOCK(0x953F, RVZ_N(M, X, 0x98, 0x80));
  revoze_set_a<M>(cpu, cpu->Y);
  goto set;
random:
  RVZ_BLOCK(0x9542, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x0DBA71, 0x9542);  // GetRandomNumber
  RVZ_BLOCK(0x9546, RVZ_N(M, X, 0x29));
  revoze_and<M>(cpu, 0x03);
set:
  RVZ_BLOCK(0x9548, RVZ_N(M, X, 0x9D, 0xA8, 0xB9, 0x9D, 0xB9, 0x9D));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DE0, cpu->X));
  sprite_speeds_by_direction<M, X>(cpu, 0x9500);
done:
  RVZ_BLOCK(0x9558, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9558);
}
RVZ_ROUTINE(bank_06_9506, 0x069506, M1X1)

// $06:9559 bank_06_9559 (Stonehead): walks until the countdown runs out
// (then a pause of $20 frames in state 0); a wall turns it round on its axis.
RVZ_BODY(bank_06_9559) {
  RVZ_BLOCK(0x9559, RVZ_N(M, X, 0xBD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DF0, cpu->X));
  RVZ_BRANCH(!cpu->z, walk);
  RVZ_BLOCK(0x955E, RVZ_N(M, X, 0x9E, 0xA9, 0x9D, 0x60));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  revoze_lda<M>(cpu, 0x20);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  RVZ_RTS(0x9566);
walk:
  RVZ_BLOCK(0x9567, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xE92C, 0x9567);  // Sprite_MoveXY
  RVZ_BLOCK(0x956A, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xE4AB, 0x956A);  // Sprite_CheckTileCollision2
  RVZ_BLOCK(0x956D, RVZ_N(M, X, 0xBD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E70, cpu->X));
  RVZ_BRANCH(cpu->z, step);
  RVZ_BLOCK(0x9572, RVZ_N(M, X, 0xBD, 0x49, 0x80));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DE0, cpu->X));
  revoze_eor<M>(cpu, 0x01);
  // BRA $9548: the new direction and its speeds.
  RVZ_BLOCK(0x9548, RVZ_N(M, X, 0x9D, 0xA8, 0xB9, 0x9D, 0xB9, 0x9D, 0x60));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DE0, cpu->X));
  sprite_speeds_by_direction<M, X>(cpu, 0x9500);
  RVZ_RTS(0x9558);
step:
  RVZ_BLOCK(0x9579, RVZ_N(M, X, 0xFE, 0xBD, 0x4A, 0x4A, 0x29, 0x85, 0xBD, 0x0A, 0x05, 0x9D, 0x60));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0E80, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E80, cpu->X));
  revoze_lsr_a<M>(cpu);
  revoze_lsr_a<M>(cpu);
  revoze_and<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DE0, cpu->X));
  revoze_asl_a<M>(cpu);
  revoze_ora<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D90, cpu->X));
  RVZ_RTS(0x958E);
}
RVZ_ROUTINE(bank_06_9559, 0x069559, M1X1)

// $06:958F bank_06_958F: marks the slot's property bits, then steps a
// frame-parity timer: odd frames count $0E00,X up; on even frames a timer of 0
// resets the state and arms $0DF0,X, a timer of $20 arms $0E10,X.
RVZ_BODY(bank_06_958F) {
  RVZ_BLOCK(0x958F, RVZ_N(M, X, 0xBD, 0x09, 0x9D, 0xBD, 0x09, 0x9D, 0xBD, 0x09, 0x9D, 0xA5, 0x29,
                          0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E40, cpu->X));
  revoze_ora<M>(cpu, 0x80);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E40, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0CAA, cpu->X));
  revoze_ora<M>(cpu, 0x04);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0CAA, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E60, cpu->X));
  revoze_ora<M>(cpu, 0x40);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E60, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_and<M>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, odd_frame);
  RVZ_BLOCK(0x95AD, RVZ_N(M, X, 0xBD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E00, cpu->X));
  RVZ_BRANCH(!cpu->z, timer_running);
  RVZ_BLOCK(0x95B2, RVZ_N(M, X, 0x9E, 0xA9, 0x9D, 0x60));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  revoze_lda<M>(cpu, 0x10);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  RVZ_RTS(0x95BA);
timer_running:
  RVZ_BLOCK(0x95BB, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x95BF, RVZ_N(M, X, 0xA9, 0x9D));
  revoze_lda<M>(cpu, 0x40);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E10, cpu->X));
done:
  RVZ_BLOCK(0x95C4, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x95C4);
odd_frame:
  RVZ_BLOCK(0x95C5, RVZ_N(M, X, 0xFE, 0x60));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0E00, cpu->X));
  RVZ_RTS(0x95C8);
}
RVZ_ROUTINE(bank_06_958F, 0x06958F, M1X1)

// $06:961B bank_06_961B (Slugbomb, waiting): when the countdown has run out,
// a new one of 32-64 frames whose low bits are the new direction; at $10 a
// coin toss may drop a bomb.
RVZ_BODY(bank_06_961B) {
  RVZ_BLOCK(0x961B, RVZ_N(M, X, 0xBD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DF0, cpu->X));
  RVZ_BRANCH(!cpu->z, check);
  RVZ_BLOCK(0x9620, RVZ_N(M, X, 0xFE, 0x22));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  RVZ_JSL(0x0DBA71, 0x9623);  // GetRandomNumber
  RVZ_BLOCK(0x9627, RVZ_N(M, X, 0x29, 0x69, 0x9D, 0x29, 0x9D, 0xA8, 0xB9, 0x9D, 0xB9, 0x9D, 0x60));
  revoze_and<M>(cpu, 0x1F);
  revoze_adc<M>(cpu, 0x20);  // with the random routine's carry
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_and<M>(cpu, 0x03);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DE0, cpu->X));
  sprite_speeds_by_direction<M, X>(cpu, 0x9615);
  RVZ_RTS(0x9640);
check:
  RVZ_BLOCK(0x9641, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x10);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9645, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x0DBA71, 0x9645);  // GetRandomNumber
  RVZ_BLOCK(0x9649, RVZ_N(M, X, 0x4A, 0xB0));
  revoze_lsr_a<M>(cpu);
  RVZ_BRANCH(cpu->c, done);
  RVZ_BLOCK(0x964C, RVZ_N(M, X, 0x4C));
  RVZ_JMP(0x9673, 0x964C);  // Slugbomb_DropBomb
done:
  RVZ_BLOCK(0x9672, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9672);
}
RVZ_ROUTINE(bank_06_961B, 0x06961B, M1X1)

// $06:964F bank_06_964F (Slugbomb, moving): a run-out countdown sends it back
// to state 0 for $20 frames but it still moves this frame; a wall turns it
// round on its axis.
RVZ_BODY(bank_06_964F) {
  RVZ_BLOCK(0x964F, RVZ_N(M, X, 0xBD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DF0, cpu->X));
  RVZ_BRANCH(!cpu->z, move);
  RVZ_BLOCK(0x9654, RVZ_N(M, X, 0x9E, 0xA9, 0x9D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  revoze_lda<M>(cpu, 0x20);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
move:
  RVZ_BLOCK(0x965C, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xE92C, 0x965C);  // Sprite_MoveXY
  RVZ_BLOCK(0x965F, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xE4AB, 0x965F);  // Sprite_CheckTileCollision2
  RVZ_BLOCK(0x9662, RVZ_N(M, X, 0xBD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E70, cpu->X));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x9667, RVZ_N(M, X, 0xBD, 0x49, 0x9D, 0x4C));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DE0, cpu->X));
  revoze_eor<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DE0, cpu->X));
  // JMP $9633: the speeds of the new direction.
  RVZ_BLOCK(0x9633, RVZ_N(M, X, 0xA8, 0xB9, 0x9D, 0xB9, 0x9D, 0x60));
  sprite_speeds_by_direction<M, X>(cpu, 0x9615);
  RVZ_RTS(0x9640);
done:
  RVZ_BLOCK(0x9672, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9672);
}
RVZ_ROUTINE(bank_06_964F, 0x06964F, M1X1)

// $06:9673 Slugbomb_DropBomb: a lit bomb (a type-$4A sprite in the highest
// free slot of $0B..$00) at the slugbomb's position; nothing when none is free.
RVZ_BODY(Slugbomb_DropBomb) {
  RVZ_BLOCK(0x9673, RVZ_N(M, X, 0xA9, 0xA0, 0x22));
  revoze_lda<M>(cpu, 0x4A);
  revoze_ldy<X>(cpu, 0x0B);
  RVZ_JSL(0x1DF65F, 0x9677);  // Sprite_SpawnDynamicallyEx
  RVZ_BLOCK(0x967B, RVZ_N(M, X, 0x30));
  RVZ_BRANCH(cpu->n, done);
  RVZ_BLOCK(0x967D, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x09AE64, 0x967D);  // Sprite_SetSpawnedCoordinates
  RVZ_BLOCK(0x9681, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x06AD50, 0x9681);  // Sprite_TransmuteToBomb
done:
  RVZ_BLOCK(0x9685, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9685);
}
RVZ_ROUTINE(Slugbomb_DropBomb, 0x069673, M1X1)

// $06:971F bank_06_971F (Wispet): when the countdown has run out, picks its
// vertical direction: mostly at random, one time in four towards the player.
RVZ_BODY(bank_06_971F) {
  RVZ_BLOCK(0x971F, RVZ_N(M, X, 0xBD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DF0, cpu->X));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9724, RVZ_N(M, X, 0xFE, 0x22));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  RVZ_JSL(0x0DBA71, 0x9727);  // GetRandomNumber
  RVZ_BLOCK(0x972B, RVZ_N(M, X, 0x29, 0xD0));
  revoze_and<M>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->z, random);
  RVZ_BLOCK(0x972F, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xEAE8, 0x972F);  // Sprite_IsBelowRuza
  RVZ_BLOCK(0x9732, RVZ_N(M, X, 0x98, 0x80));
  revoze_set_a<M>(cpu, cpu->Y);
  goto set;
random:
  RVZ_BLOCK(0x9735, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x0DBA71, 0x9735);  // GetRandomNumber
  RVZ_BLOCK(0x9739, RVZ_N(M, X, 0x29));
  revoze_and<M>(cpu, 0x01);
set:
  RVZ_BLOCK(0x973B, RVZ_N(M, X, 0x9D));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0EB0, cpu->X));
done:
  RVZ_BLOCK(0x973E, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x973E);
}
RVZ_ROUTINE(bank_06_971F, 0x06971F, M1X1)

// $06:9741 bank_06_9741 (Wispet): on even frames the X speed steps towards
// the weave's turning speed (table pair by $0FFF); reaching it turns the weave
// and starts a pause of 16-48 frames in state 0. The Y speed follows $0EB0,X.
RVZ_BODY(bank_06_9741) {
  RVZ_BLOCK(0x9741, RVZ_N(M, X, 0xA5, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_and<M>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, vertical);
  RVZ_BLOCK(0x9747, RVZ_N(M, X, 0xBD, 0x29, 0x18, 0x6D, 0x6D, 0xA8, 0xBD, 0x18, 0x79, 0x9D, 0xD9,
                          0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0EC0, cpu->X));
  revoze_and<M>(cpu, 0x01);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_abs(cpu, 0x0FFF));
  revoze_adc<M>(cpu, revoze_ea_abs(cpu, 0x0FFF));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D50, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x9715, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D50, cpu->X));
  revoze_cmp<M>(cpu, revoze_ea_abs_read(cpu, 0x9719, cpu->Y));
  RVZ_BRANCH(!cpu->z, vertical);
  RVZ_BLOCK(0x9763, RVZ_N(M, X, 0xFE, 0x9E, 0x22));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0EC0, cpu->X));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  RVZ_JSL(0x0DBA71, 0x9769);  // GetRandomNumber
  RVZ_BLOCK(0x976D, RVZ_N(M, X, 0x29, 0x69, 0x9D));
  revoze_and<M>(cpu, 0x1F);
  revoze_adc<M>(cpu, 0x10);  // with the random routine's carry
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
vertical:
  RVZ_BLOCK(0x9774, RVZ_N(M, X, 0xBC, 0xB9, 0x9D, 0x60));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0EB0, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x973F, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D40, cpu->X));
  RVZ_RTS(0x977D);
}
RVZ_ROUTINE(bank_06_9741, 0x069741, M1X1)

// $06:9786 Wispet_Draw: one small OAM entry. The frame (bits 3-4 of the
// animation counter) picks the tile from $06:9782, the direction the X offset
// word from $06:977E; the entry is hidden (Y byte $F0) unless screen Y + 25
// stays below $0100. The coordinate routine returns past this one when the
// sprite is off screen, and returns with an 8-bit accumulator otherwise, so
// both entry widths run the same code.
RVZ_SHARED_BODY(Wispet_Draw) {
  RVZ_BLOCK(0x9786, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE41E, 0x9786);  // Sprite_PrepOamCoordOrDoubleRet
  RVZ_BLOCK(0x9789, RVZ_N(1, 1, 0xBD, 0x4A, 0x4A, 0x4A, 0x29, 0x85, 0xBD, 0x0A, 0xDA, 0xAA, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x18, 0x7D, 0x91, 0x29, 0x85, 0xA5, 0x18, 0x69, 0xC8,
                              0x91, 0x18, 0x69, 0xC9, 0xE2) +
                        RVZ_N(1, 1, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E80, cpu->X));
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_and<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DE0, cpu->X));
  revoze_asl_a<1>(cpu);
  revoze_push_index<1>(cpu, cpu->X);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x977E, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_and<0>(cpu, 0x0100);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0009);
  revoze_iny<1>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_cmp<0>(cpu, 0x0100);
  revoze_sep(cpu, 0x20);
  RVZ_BRANCH(!cpu->c, visible);
  RVZ_BLOCK(0x97BC, RVZ_N(1, 1, 0xA9, 0x91));
  revoze_lda<1>(cpu, 0xF0);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
visible:
  RVZ_BLOCK(0x97C0, RVZ_N(1, 1, 0xA6, 0xBD, 0xC8, 0x91, 0xA5, 0x29, 0x09, 0xC8, 0x91, 0xA5, 0x92,
                          0xFA, 0x60));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9782, cpu->X));
  revoze_iny<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_and<1>(cpu, 0xF0);
  revoze_ora<1>(cpu, 0x02);
  revoze_iny<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect(cpu, 0x92));
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_RTS(0x97D7);
}
RVZ_SHARED_ROUTINE(Wispet_Draw, 0x069786, M0X1, M1X1)


// Routines of this window that run only in the interpreter: the soldier
// initialiser, the active-sprite step and the three enemies' mains.
RVZ_ALIAS(SpritePrep_TrooperAndArcherSoldier, 0x069001)
RVZ_ALIAS(SpriteActive_Main, 0x069271)
RVZ_ALIAS(Sprite_27_Stonehead, 0x06948A)
RVZ_ALIAS(Sprite_20_Slugbomb, 0x0695D9)
RVZ_ALIAS(Sprite_19_Wispet, 0x069688)
