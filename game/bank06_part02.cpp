// Translated game routines with entries in $06:9000-$06:97FF: the tail of the
// sprite initialisers (pickups and keys) and the state routines that follow
// them. They run with DB = $06, which shows work RAM below $2000 and this
// bank's tables alike.
#include "runtime/revoze_toolkit.h"

// Run-on targets of the pickup and key initialisers (defined below).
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
