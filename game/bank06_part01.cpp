// Translated game routines with entries in $06:8800-$06:8FFF: per-type sprite
// initialisers — the empty ones and the common empty ends, those that forward
// to another bank's initialiser, the world-indexed property initialisers and
// the projectile-immunity step with the initialisers that chain into it.
#include "runtime/revoze_toolkit.h"

namespace {

// An initialiser that only returns (RTS at its entry).
template <uint16_t Entry>
int empty_initialiser(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(Entry, RVZ_N(1, 1, 0x60));
  RVZ_RTS(Entry);
}

// An initialiser that forwards to another bank: JSL Target at Entry, RTS at
// Entry + 4.
template <uint16_t Entry, uint32_t Target>
int forwarding_initialiser(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(Entry, RVZ_N(1, 1, 0x22));
  RVZ_JSL(Target, Entry);
  RVZ_BLOCK(Entry + 4, RVZ_N(1, 1, 0x60));
  RVZ_RTS(Entry + 4);
}

// The world property initialisers: Y = $0FFF, then each table entry (by Y) to
// its slot table (by X), at the entry widths.
template <int M, int X>
void world_property(CpuState *cpu, uint16_t table, uint16_t slotTable) {
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, table, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, slotTable, cpu->X));
}

// LDA from,X; STA to,X at the accumulator width.
template <int M>
void slot_copy(CpuState *cpu, uint16_t from, uint16_t to) {
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, from, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, to, cpu->X));
}

}  // namespace

int SpritePrep_SwitchFacingUp_M1X0(CpuState *cpu);
int SpritePrep_SwitchFacingUp_M1X1(CpuState *cpu);
int SpritePrep_Duvevuda_M1X0(CpuState *cpu);
int SpritePrep_Duvevuda_M1X1(CpuState *cpu);
int SpritePrep_IgnoreProjectiles_M1X0(CpuState *cpu);
int SpritePrep_IgnoreProjectiles_M1X1(CpuState *cpu);
int SpritePrep_Catfish_M1X0(CpuState *cpu);
int SpritePrep_Catfish_M1X1(CpuState *cpu);

int SpritePrep_Vulture_M1X0(CpuState *cpu);
int SpritePrep_Vulture_M1X1(CpuState *cpu);
int SpritePrep_DoNothingC_M1X0(CpuState *cpu);
int SpritePrep_DoNothingC_M1X1(CpuState *cpu);
int SpritePrep_Zare_M1X0(CpuState *cpu);
int SpritePrep_Zare_M1X1(CpuState *cpu);

// The common tail of the vulture, wispet and bomber at $8996: subtype $FE,
// then on into the RTS at $899B (the entry of SpritePrep_DoNothingC).
template <int X>
int subtype_fe_tail(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0x8996, RVZ_N(1, X, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E30, cpu->X));
  return revoze_tail_variant(cpu, f, X == 1 ? SpritePrep_DoNothingC_M1X1 : SpritePrep_DoNothingC_M1X0);
}

int SpritePrep_MagicBat_M1X0(CpuState *cpu);
int SpritePrep_MagicBat_M1X1(CpuState *cpu);
int SpritePrep_Spark_M1X0(CpuState *cpu);
int SpritePrep_Spark_M1X1(CpuState *cpu);
int SpritePrep_LostWoodsSquirrel_M1X1(CpuState *cpu);

int SpritePrep_MagicBat_M1X0(CpuState *cpu);
int SpritePrep_MagicBat_M1X1(CpuState *cpu);
int SpritePrep_Spark_M1X0(CpuState *cpu);
int SpritePrep_Spark_M1X1(CpuState *cpu);
int SpritePrep_LostWoodsSquirrel_M1X1(CpuState *cpu);

// Tail jump into the projectile-immunity step at the 8-bit accumulator.
template <int X>
int tail_ignore_projectiles(CpuState *cpu, RevozeFrame &f) {
  return revoze_tail_variant(
      cpu, f, X == 1 ? SpritePrep_IgnoreProjectiles_M1X1 : SpritePrep_IgnoreProjectiles_M1X0);
}

#define RVZ_EMPTY_INITIALISER(Name, Entry24)                                                  \
  RVZ_VARIANT_BODY(Name, Entry24, M0X0, (empty_initialiser<uint16_t(Entry24)>))               \
  RVZ_VARIANT_BODY(Name, Entry24, M0X1, (empty_initialiser<uint16_t(Entry24)>))               \
  RVZ_VARIANT_BODY(Name, Entry24, M1X0, (empty_initialiser<uint16_t(Entry24)>))               \
  RVZ_VARIANT_BODY(Name, Entry24, M1X1, (empty_initialiser<uint16_t(Entry24)>))               \
  RVZ_DISPATCHER(Name, Entry24, M0X0, M0X1, M1X0, M1X1)
#define RVZ_FORWARD_VARIANT_(Name, Entry24, MX, Target24) \
  RVZ_VARIANT_BODY(Name, Entry24, MX, (forwarding_initialiser<uint16_t(Entry24), Target24>))

// $06:8841 SpritePrep_Mantle: 3 pixels down and 8 right (low bytes only, no
// carry into the high bytes); $06:884A is the second half alone.
RVZ_BODY(SpritePrep_Mantle) {
  RVZ_BLOCK(0x8841, RVZ_N(1, X, 0xBD, 0x18, 0x69, 0x9D, 0xBD, 0x18, 0x69, 0x9D, 0x60));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D00, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D10, cpu->X));
  RVZ_RTS(0x8853);
}
RVZ_ROUTINE(SpritePrep_Mantle, 0x068841, M1X0, M1X1)

RVZ_BODY(bank_06_884A) {
  RVZ_BLOCK(0x884A, RVZ_N(1, X, 0xBD, 0x18, 0x69, 0x9D, 0x60));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D10, cpu->X));
  RVZ_RTS(0x8853);
}
RVZ_ROUTINE(bank_06_884A, 0x06884A, M1X0, M1X1)

// $06:8854: forwards to $05:F25A.
RVZ_FORWARD_VARIANT_(bank_06_8854, 0x068854, M1X0, 0x05F25A)
RVZ_FORWARD_VARIANT_(bank_06_8854, 0x068854, M1X1, 0x05F25A)
RVZ_DISPATCHER(bank_06_8854, 0x068854, M1X0, M1X1)

// $06:8859 SpritePrep_Switch: OAM attributes $0D in the rooms whose byte
// $048E is $CE, $04 or $3F; runs on into $886D (which returns).
RVZ_BODY(SpritePrep_Switch) {
  RVZ_BLOCK(0x8859, RVZ_N(1, X, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x048E));
  revoze_cmp<1>(cpu, 0xCE);
  RVZ_BRANCH(cpu->z, attributes);
  RVZ_BLOCK(0x8860, RVZ_N(1, X, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, attributes);
  RVZ_BLOCK(0x8864, RVZ_N(1, X, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x3F);
  RVZ_BRANCH(!cpu->z, done);
attributes:
  RVZ_BLOCK(0x8868, RVZ_N(1, X, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x0D);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F50, cpu->X));
done:
  return revoze_tail_variant(
      cpu, f, X == 1 ? SpritePrep_SwitchFacingUp_M1X1 : SpritePrep_SwitchFacingUp_M1X0);
}
RVZ_ROUTINE(SpritePrep_Switch, 0x068859, M1X0, M1X1)

RVZ_EMPTY_INITIALISER(SpritePrep_SwitchFacingUp, 0x06886D)

// $06:886E: forwards to $05:E675.
RVZ_FORWARD_VARIANT_(SpritePrep_Snitch_bounce_1, 0x06886E, M1X0, 0x05E675)
RVZ_FORWARD_VARIANT_(SpritePrep_Snitch_bounce_1, 0x06886E, M1X1, 0x05E675)
RVZ_DISPATCHER(SpritePrep_Snitch_bounce_1, 0x06886E, M1X0, M1X1)

RVZ_EMPTY_INITIALISER(SpritePrep_DoNothingA, 0x068873)

// $06:8878 SpritePrep_Rat: property flags and hit points from the two-entry
// tables at $8874 and $8876 by the world selector $0FFF. With a 16-bit
// accumulator each store also fills the next slot's byte; with 16-bit index
// registers $1000 is the index's high byte.
RVZ_BODY(SpritePrep_Rat) {
  RVZ_BLOCK(0x8878, RVZ_N(M, X, 0xAC, 0xB9, 0x9D, 0xB9, 0x9D, 0x60));
  revoze_ldy<X>(cpu, revoze_ea_abs(cpu, 0x0FFF));
  world_property<M, X>(cpu, 0x8874, 0x0CD2);
  world_property<M, X>(cpu, 0x8876, 0x0E50);
  RVZ_RTS(0x8887);
}
RVZ_ROUTINE(SpritePrep_Rat, 0x068878, M0X0, M0X1, M1X0, M1X1)

// $06:888E SpritePrep_Flitbat: as the rat, with the property byte $0BE0 from
// the third table; tables at $8888, $888A and $888C.
RVZ_BODY(SpritePrep_Flitbat) {
  RVZ_BLOCK(0x888E, RVZ_N(M, X, 0xAC, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9, 0x9D, 0x60));
  revoze_ldy<X>(cpu, revoze_ea_abs(cpu, 0x0FFF));
  world_property<M, X>(cpu, 0x8888, 0x0CD2);
  world_property<M, X>(cpu, 0x888A, 0x0E50);
  world_property<M, X>(cpu, 0x888C, 0x0BE0);
  RVZ_RTS(0x88A3);
}
RVZ_ROUTINE(SpritePrep_Flitbat, 0x06888E, M0X0, M0X1, M1X0, M1X1)

// $06:88AA SpritePrep_Rope: as the flitbat, tables at $88A4, $88A6 and $88A8.
RVZ_BODY(SpritePrep_Rope) {
  RVZ_BLOCK(0x88AA, RVZ_N(M, X, 0xAC, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9, 0x9D, 0x60));
  revoze_ldy<X>(cpu, revoze_ea_abs(cpu, 0x0FFF));
  world_property<M, X>(cpu, 0x88A4, 0x0CD2);
  world_property<M, X>(cpu, 0x88A6, 0x0E50);
  world_property<M, X>(cpu, 0x88A8, 0x0BE0);
  RVZ_RTS(0x88BF);
}
RVZ_ROUTINE(SpritePrep_Rope, 0x0688AA, M0X0, M0X1, M1X0, M1X1)

// $06:88C0 SpritePrep_Dunewyrm: the segment history, then the start position
// is saved (JMP $8FB0).
RVZ_BODY(SpritePrep_Dunewyrm) {
  RVZ_BLOCK(0x88C0, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x1D9C80, 0x88C0);
  RVZ_BLOCK(0x88C4, RVZ_N(1, X, 0x4C));
  return revoze_tail_variant(cpu, f, X == 1 ? SpritePrep_Duvevuda_M1X1 : SpritePrep_Duvevuda_M1X0);
}
RVZ_ROUTINE(SpritePrep_Dunewyrm, 0x0688C0, M1X0, M1X1)

// $06:88C7 SpritePrep_Gloom: after the boss guard, the battle set-up of bank $1D.
RVZ_BODY(SpritePrep_Gloom) {
  RVZ_BLOCK(0x88C7, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8F1C, 0x88C7);
  RVZ_BLOCK(0x88CA, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1DA081, 0x88CA);
  RVZ_BLOCK(0x88CE, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x88CE);
}
RVZ_ROUTINE(SpritePrep_Gloom, 0x0688C7, M1X1)

// $06:88CF SpritePrep_Dorir: after the boss guard, the set-up of bank $1D.
RVZ_BODY(SpritePrep_Dorir) {
  RVZ_BLOCK(0x88CF, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8F1C, 0x88CF);
  RVZ_BLOCK(0x88D2, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1D8D29, 0x88D2);
  RVZ_BLOCK(0x88D6, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x88D6);
}
RVZ_ROUTINE(SpritePrep_Dorir, 0x0688CF, M1X1)

// $06:88DF SpritePrep_Pokey: work values 3 and 8, and a random pair of
// starting speeds from the tables at $88D7 (X) and $88DB (Y). With 16-bit
// index registers TAY takes the accumulator's high byte too.
RVZ_BODY(SpritePrep_Pokey) {
  RVZ_BLOCK(0x88DF, RVZ_N(1, X, 0xA9, 0x9D, 0xA9, 0x9D, 0x22));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D90, cpu->X));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DA0, cpu->X));
  RVZ_JSL(0x0DBA71, 0x88E9);
  RVZ_BLOCK(0x88ED, RVZ_N(1, X, 0x29, 0xA8, 0xB9, 0x9D, 0xB9, 0x9D, 0x60));
  revoze_and<1>(cpu, 0x03);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x88D7, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D50, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x88DB, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D40, cpu->X));
  RVZ_RTS(0x88FC);
}
RVZ_ROUTINE(SpritePrep_Pokey, 0x0688DF, M1X0, M1X1)

// $06:88FD SpritePrep_MiniRovuzivi: the boss guard only.
RVZ_BODY(SpritePrep_MiniRovuzivi) {
  RVZ_BLOCK(0x88FD, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8F1C, 0x88FD);
  RVZ_BLOCK(0x8900, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8900);
}
RVZ_ROUTINE(SpritePrep_MiniRovuzivi, 0x0688FD, M1X1)

// $06:8901 SpritePrep_Shellmire: altitude $10 and work value 8.
RVZ_SHARED_BODY(SpritePrep_Shellmire) {
  RVZ_BLOCK(0x8901, RVZ_N(1, 1, 0xA9, 0x9D, 0xA9, 0x9D, 0x60));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F70, cpu->X));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0ED0, cpu->X));
  RVZ_RTS(0x890B);
}
RVZ_SHARED_ROUTINE(SpritePrep_Shellmire, 0x068901, M1X0, M1X1)

// $06:8910 SpritePrep_Deduzodadad: the timer staggered by slot AND 3 from the
// table at $890C (16-bit index: the accumulator's high byte joins the index).
RVZ_BODY(SpritePrep_Deduzodadad) {
  RVZ_BLOCK(0x8910, RVZ_N(1, X, 0x8A, 0x29, 0xA8, 0xB9, 0x9D, 0x60));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_and<1>(cpu, 0x03);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x890C, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  RVZ_RTS(0x891A);
}
RVZ_ROUTINE(SpritePrep_Deduzodadad, 0x068910, M1X0, M1X1)

// $06:891B SpritePrep_VevavivsBarrier: graphic frame 4 when bit 6 of the
// current area's saved flags ($7E:F280 + area) is set, then runs on into the
// catfish's set-up.
RVZ_BODY(SpritePrep_VevavivsBarrier) {
  RVZ_BLOCK(0x891B, RVZ_N(1, X, 0xDA, 0xA6, 0xBF, 0xFA, 0x29, 0xF0));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF280, cpu->X));
  revoze_pull_index<X>(cpu, cpu->X);
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(cpu->z, catfish);
  RVZ_BLOCK(0x8927, RVZ_N(1, X, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DC0, cpu->X));
catfish:
  return revoze_tail_variant(cpu, f, X == 1 ? SpritePrep_Catfish_M1X1 : SpritePrep_Catfish_M1X0);
}
RVZ_ROUTINE(SpritePrep_VevavivsBarrier, 0x06891B, M1X0, M1X1)

// $06:892C SpritePrep_Catfish: 8 right and 4 up (low bytes), projectile-proof.
RVZ_BODY(SpritePrep_Catfish) {
  RVZ_BLOCK(0x892C, RVZ_N(1, X, 0x20));
  RVZ_JSR(0x910A, 0x892C);
  RVZ_BLOCK(0x892F, RVZ_N(1, X, 0xBD, 0x38, 0xE9, 0x9D, 0x4C));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D00, cpu->X));
  return tail_ignore_projectiles<X>(cpu, f);
}
RVZ_ROUTINE(SpritePrep_Catfish, 0x06892C, M1X0, M1X1)

// $06:893B SpritePrep_CutsceneVevaviv: frees its slot once bit 6 of $0403 is
// set; otherwise spawns the captive on the altar and is projectile-proof.
RVZ_BODY(SpritePrep_CutsceneVevaviv) {
  RVZ_BLOCK(0x893B, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(cpu->z, spawn);
  RVZ_BLOCK(0x8942, RVZ_N(1, 1, 0x9E, 0x60));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  RVZ_RTS(0x8945);
spawn:
  RVZ_BLOCK(0x8946, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1DD1FD, 0x8946);
  RVZ_BLOCK(0x894A, RVZ_N(1, 1, 0x4C));
  return tail_ignore_projectiles<1>(cpu, f);
}
RVZ_ROUTINE(SpritePrep_CutsceneVevaviv, 0x06893B, M1X1)

// $06:894D SpritePrep_Rovuzivi: after the boss guard, 8 right and 8 up (low
// bytes), its smaller eyes spawned, projectile-proof.
RVZ_BODY(SpritePrep_Rovuzivi) {
  RVZ_BLOCK(0x894D, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8F1C, 0x894D);
  RVZ_BLOCK(0x8950, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x910A, 0x8950);
  RVZ_BLOCK(0x8953, RVZ_N(1, 1, 0xBD, 0x38, 0xE9, 0x9D, 0x22));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D00, cpu->X));
  RVZ_JSL(0x1DDE82, 0x895C);
  RVZ_BLOCK(0x8960, RVZ_N(1, 1, 0x4C));
  return tail_ignore_projectiles<1>(cpu, f);
}
RVZ_ROUTINE(SpritePrep_Rovuzivi, 0x06894D, M1X1)

// $06:8969 SpritePrep_Raven: property flags, hit points and property byte
// from the two-entry tables at $8963, $8965 and $8967 by the world selector
// $0FFF, then on into the vulture's set-up (in the interpreter for a 16-bit
// accumulator, which has no native vulture).
RVZ_BODY(SpritePrep_Raven) {
  RVZ_BLOCK(0x8969, RVZ_N(M, X, 0xAC, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9, 0x9D));
  revoze_ldy<X>(cpu, revoze_ea_abs(cpu, 0x0FFF));
  world_property<M, X>(cpu, 0x8963, 0x0CD2);
  world_property<M, X>(cpu, 0x8965, 0x0E50);
  world_property<M, X>(cpu, 0x8967, 0x0BE0);
  if constexpr (M == 1)
    return revoze_tail_variant(cpu, f, X == 1 ? SpritePrep_Vulture_M1X1 : SpritePrep_Vulture_M1X0);
  else
    return revoze_run_on(cpu, f, 0x06897E);
}
RVZ_ROUTINE(SpritePrep_Raven, 0x068969, M0X0, M0X1, M1X0, M1X1)

// $06:897E SpritePrep_Vulture: on the ground, bit 4 of the X position as
// 0 or 1 in $0D90, subtype $FE.
RVZ_BODY(SpritePrep_Vulture) {
  RVZ_BLOCK(0x897E, RVZ_N(1, X, 0xA9, 0x9D, 0xBD, 0x29, 0x4A, 0x4A, 0x4A, 0x4A, 0x9D, 0x80));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F70, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_and<1>(cpu, 0x10);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D90, cpu->X));
  return subtype_fe_tail<X>(cpu, f);
}
RVZ_ROUTINE(SpritePrep_Vulture, 0x06897E, M1X0, M1X1)

// $06:8991 SpritePrep_Wispet: altitude $0C, subtype $FE.
RVZ_BODY(SpritePrep_Wispet) {
  RVZ_BLOCK(0x8991, RVZ_N(1, X, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F70, cpu->X));
  return subtype_fe_tail<X>(cpu, f);
}
RVZ_ROUTINE(SpritePrep_Wispet, 0x068991, M1X0, M1X1)

RVZ_EMPTY_INITIALISER(SpritePrep_DoNothingC, 0x06899B)

// $06:899C SpritePrep_GloomMaiden: removed once bit 3 of $7E:F159 is set or
// while she already follows (follower 6); otherwise projectile-proof, and
// the follower routines run with follower 6, which is 0 again afterwards.
RVZ_BODY(SpritePrep_GloomMaiden) {
  RVZ_BLOCK(0x899C, RVZ_N(1, 1, 0xAF, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF159));
  revoze_and<1>(cpu, 0x08);
  RVZ_BRANCH(!cpu->z, remove);
  RVZ_BLOCK(0x89A4, RVZ_N(1, 1, 0xFE, 0xAF, 0xC9, 0xF0));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CC));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(cpu->z, remove);
  RVZ_BLOCK(0x89AF, RVZ_N(1, 1, 0xA9, 0x8F, 0xA9, 0x8F, 0xDA, 0x9C, 0x22));
  revoze_lda<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF3CC));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF3D3));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02F9));
  RVZ_JSL(0x00D423, 0x89BF);
  RVZ_BLOCK(0x89C3, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x099EFC, 0x89C3);
  RVZ_BLOCK(0x89C7, RVZ_N(1, 1, 0xFA, 0xA9, 0x8F, 0x60));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF3CC));
  RVZ_RTS(0x89CE);
remove:
  RVZ_BLOCK(0x89CF, RVZ_N(1, 1, 0x9E, 0x60));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  RVZ_RTS(0x89D2);
}
RVZ_ROUTINE(SpritePrep_GloomMaiden, 0x06899C, M1X1)

// $06:89D3: forwards to $1D:F277.
RVZ_FORWARD_VARIANT_(SpritePrep_MiniDizuzov_bounce, 0x0689D3, M1X0, 0x1DF277)
RVZ_FORWARD_VARIANT_(SpritePrep_MiniDizuzov_bounce, 0x0689D3, M1X1, 0x1DF277)
RVZ_DISPATCHER(SpritePrep_MiniDizuzov_bounce, 0x0689D3, M1X0, M1X1)

// $06:89D8 SpritePrep_Bomber: altitude $10, subtype $FE (BRA $8996).
RVZ_BODY(SpritePrep_Bomber) {
  RVZ_BLOCK(0x89D8, RVZ_N(1, X, 0xA9, 0x9D, 0x80));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F70, cpu->X));
  return subtype_fe_tail<X>(cpu, f);
}
RVZ_ROUTINE(SpritePrep_Bomber, 0x0689D8, M1X0, M1X1)

// The bomb shop's extra sprite in slot Y: x_back pixels left of and $18 above
// the spawning slot (16-bit, from $00-$03), with its variant number in $0E80
// and $0BA0.
static inline void bomb_shop_place_extra(CpuState *cpu, uint8_t x_back, uint8_t variant) {
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, x_back);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D10, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_sbc<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D30, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x18);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D00, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_sbc<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D20, cpu->Y));
  revoze_lda<1>(cpu, variant);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E80, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->Y));
}
#define BOMB_SHOP_PLACE_OPS                                                                  \
  0xA5, 0x38, 0xE9, 0x99, 0xA5, 0xE9, 0x99, 0xA5, 0x38, 0xE9, 0x99, 0xA5, 0xE9, 0x99, 0xA9, \
      0x99, 0x99

// $06:89DF SpritePrep_BombShoppe: projectile-proof; a type-$B5 sprite $18
// left of and above the shop (variant 1), and a second one $38 left (variant
// 2) once crystals 0 and 2 are held and bit 5 of $7E:F3C9 is set. A spawn
// that finds no free slot is skipped.
RVZ_BODY(SpritePrep_BombShoppe) {
  RVZ_BLOCK(0x89DF, RVZ_N(1, 1, 0xFE, 0xA9, 0x22));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  revoze_lda<1>(cpu, 0xB5);
  RVZ_JSL(0x1DF65D, 0x89E4);
  RVZ_BLOCK(0x89E8, RVZ_N(1, 1, 0x30));
  RVZ_BRANCH(cpu->n, second);
  RVZ_BLOCK(0x89EA, RVZ_N(1, 1, BOMB_SHOP_PLACE_OPS));
  bomb_shop_place_extra(cpu, 0x18, 0x01);
second:
  RVZ_BLOCK(0x8A10, RVZ_N(1, 1, 0xAF, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF37A));
  revoze_and<1>(cpu, 0x05);
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x8A1A, RVZ_N(1, 1, 0xAF, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C9));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x8A22, RVZ_N(1, 1, 0xA9, 0x22));
  revoze_lda<1>(cpu, 0xB5);
  RVZ_JSL(0x1DF65D, 0x8A24);
  RVZ_BLOCK(0x8A28, RVZ_N(1, 1, 0x30));
  RVZ_BRANCH(cpu->n, done);
  RVZ_BLOCK(0x8A2A, RVZ_N(1, 1, BOMB_SHOP_PLACE_OPS));
  bomb_shop_place_extra(cpu, 0x38, 0x02);
done:
  RVZ_BLOCK(0x8A50, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8A50);
}
RVZ_ROUTINE(SpritePrep_BombShoppe, 0x0689DF, M1X1)
#undef BOMB_SHOP_PLACE_OPS

// $06:8A51 SpritePrep_BullyAndVictim: spawns the bully; projectile-proof.
RVZ_BODY(SpritePrep_BullyAndVictim) {
  RVZ_BLOCK(0x8A51, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1EEDC9, 0x8A51);
  RVZ_BLOCK(0x8A55, RVZ_N(1, 1, 0xFE, 0x60));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  RVZ_RTS(0x8A58);
}
RVZ_ROUTINE(SpritePrep_BullyAndVictim, 0x068A51, M1X1)

// $06:8A75: the character is removed (its slot freed).
static inline int story_prep_remove_8A75(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0x8A75, RVZ_N(1, 1, 0x9E, 0x60));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  RVZ_RTS(0x8A78);
}

// $06:8A59 SpritePrep_PurpleChest: stays (projectile-proof) only while bit 5
// of $7E:F3C9 is set, bit 4 clear and follower $0C not along.
RVZ_SHARED_BODY(SpritePrep_PurpleChest) {
  RVZ_BLOCK(0x8A59, RVZ_N(1, 1, 0xAF, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CC));
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, remove);
  RVZ_BLOCK(0x8A61, RVZ_N(1, 1, 0xAF, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C9));
  revoze_and<1>(cpu, 0x10);
  RVZ_BRANCH(!cpu->z, remove);
  RVZ_BLOCK(0x8A69, RVZ_N(1, 1, 0xAF, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C9));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, remove);
  RVZ_BLOCK(0x8A71, RVZ_N(1, 1, 0xFE, 0x60));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  RVZ_RTS(0x8A74);
remove:
  return story_prep_remove_8A75(cpu, f);
}
RVZ_SHARED_ROUTINE(SpritePrep_PurpleChest, 0x068A59, M1X0, M1X1)

// The smith's nudge: X low byte + 2, Y low byte - 3 (no carry to the high bytes).
static inline void smithy_nudge(CpuState *cpu) {
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D10, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D00, cpu->X));
}
#define SMITHY_NUDGE_OPS 0xBD, 0x18, 0x69, 0x9D, 0xBD, 0x38, 0xE9, 0x9D

// $06:8A79 SpritePrep_Smithy: projectile-proof. With the world bit set the
// smith stays (variant 2) only without a follower and with bit 5 of $7E:F3C9
// clear. Otherwise a barrier at the smith and the nudge; with bit 5 set also
// the partner with its own barrier, the two linked through $0E90, and state 5
// for both once bit 7 is set. The partner's slot is not checked: with none
// free the stores meant for it go to index $FF, as on the console.
RVZ_BODY(SpritePrep_Smithy) {
  RVZ_BLOCK(0x8A79, RVZ_N(1, 1, 0xFE, 0xAF, 0x29, 0xF0));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CA));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(cpu->z, barrier);
  RVZ_BLOCK(0x8A84, RVZ_N(1, 1, 0xAF, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C9));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, remove);
  RVZ_BLOCK(0x8A8C, RVZ_N(1, 1, 0xAF, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CC));
  revoze_cmp<1>(cpu, 0x00);
  RVZ_BRANCH(!cpu->z, remove);
  RVZ_BLOCK(0x8A94, RVZ_N(1, 1, 0xA9, 0x9D, 0x60));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E80, cpu->X));
  RVZ_RTS(0x8A99);
barrier:
  RVZ_BLOCK(0x8A9A, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DCB2A, 0x8A9A);
  RVZ_BLOCK(0x8A9E, RVZ_N(1, 1, 0xAF, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C9));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, partner);
  RVZ_BLOCK(0x8AA6, RVZ_N(1, 1, SMITHY_NUDGE_OPS, 0x60));
  smithy_nudge(cpu);
  RVZ_RTS(0x8AB8);
partner:
  RVZ_BLOCK(0x8AB9, RVZ_N(1, 1, SMITHY_NUDGE_OPS, 0x20));
  smithy_nudge(cpu);
  RVZ_JSR(0xB5A6, 0x8ACB);
  RVZ_BLOCK(0x8ACE, RVZ_N(1, 1, 0xDA, 0x5A, 0x9B, 0x22));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_set_index<1>(cpu, cpu->X, cpu->Y);
  RVZ_JSL(0x0DCB2A, 0x8AD1);
  RVZ_BLOCK(0x8AD5, RVZ_N(1, 1, 0x7A, 0xFA, 0x98, 0x9D, 0x8A, 0x99, 0xAF, 0x29, 0xF0));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E90, cpu->X));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E90, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C9));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x8AE7, RVZ_N(1, 1, 0xA9, 0x9D, 0x99));
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->Y));
done:
  RVZ_BLOCK(0x8AEF, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8AEF);
remove:
  return story_prep_remove_8A75(cpu, f);
}
RVZ_ROUTINE(SpritePrep_Smithy, 0x068A79, M1X1)
#undef SMITHY_NUDGE_OPS

// $06:8AF0 SpritePrep_Zuveza: 8 pixels down, then on into the zare's set-up.
RVZ_BODY(SpritePrep_Zuveza) {
  RVZ_BLOCK(0x8AF0, RVZ_N(1, X, 0x20));
  RVZ_JSR(0x90CC, 0x8AF0);
  return revoze_tail_variant(cpu, f, X == 1 ? SpritePrep_Zare_M1X1 : SpritePrep_Zare_M1X0);
}
RVZ_ROUTINE(SpritePrep_Zuveza, 0x068AF0, M1X0, M1X1)

// $06:8AF3 SpritePrep_Zare: direction (type - $9C) x 2, animation frame one
// lower.
RVZ_BODY(SpritePrep_Zare) {
  RVZ_BLOCK(0x8AF3, RVZ_N(1, X, 0xBD, 0x38, 0xE9, 0x0A, 0x9D, 0xDE, 0x60));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x9C);
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DE0, cpu->X));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0DC0, cpu->X));
  RVZ_RTS(0x8B00);
}
RVZ_ROUTINE(SpritePrep_Zare, 0x068AF3, M1X0, M1X1)

// $06:8B03: forwards to $1E:A4E7.
RVZ_FORWARD_VARIANT_(SpritePrep_LaserEye_bounce, 0x068B03, M1X0, 0x1EA4E7)
RVZ_FORWARD_VARIANT_(SpritePrep_LaserEye_bounce, 0x068B03, M1X1, 0x1EA4E7)
RVZ_DISPATCHER(SpritePrep_LaserEye_bounce, 0x068B03, M1X0, M1X1)

int SpritePrep_RurivezozPit_M1X1(CpuState *cpu);

// $06:8B08 SpritePrep_Blobbit and $06:8B0C SpritePrep_Blobbit2: work value
// $07 or $0F in $0DA0.
RVZ_BODY(SpritePrep_Blobbit) {
  RVZ_BLOCK(0x8B08, RVZ_N(1, X, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x07);
  RVZ_BLOCK(0x8B0E, RVZ_N(1, X, 0x9D, 0x60));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DA0, cpu->X));
  RVZ_RTS(0x8B11);
}
RVZ_ROUTINE(SpritePrep_Blobbit, 0x068B08, M1X0, M1X1)

RVZ_BODY(SpritePrep_Blobbit2) {
  RVZ_BLOCK(0x8B0C, RVZ_N(1, X, 0xA9, 0x9D, 0x60));
  revoze_lda<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DA0, cpu->X));
  RVZ_RTS(0x8B11);
}
RVZ_ROUTINE(SpritePrep_Blobbit2, 0x068B0C, M1X0, M1X1)

// Adds `by` to the slot's Y low byte (no carry into the high byte).
template <int X>
void nudge_down(CpuState *cpu, uint8_t by) {
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, by);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D00, cpu->X));
}

// $06:8B12 SpritePrep_Statue: 7 pixels down.
RVZ_BODY(SpritePrep_Statue) {
  RVZ_BLOCK(0x8B12, RVZ_N(1, X, 0xBD, 0x18, 0x69, 0x9D, 0x60));
  nudge_down<X>(cpu, 0x07);
  RVZ_RTS(0x8B1B);
}
RVZ_ROUTINE(SpritePrep_Statue, 0x068B12, M1X0, M1X1)

// $06:8B1C SpritePrep_Zapjelly: altitude 6, $0DB0 one lower in room $CE, then
// the random timer of the tail at $A342.
RVZ_BODY(SpritePrep_Zapjelly) {
  RVZ_BLOCK(0x8B1C, RVZ_N(1, X, 0xA9, 0x9D, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F70, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x048E));
  revoze_cmp<1>(cpu, 0xCE);
  RVZ_BRANCH(!cpu->z, timer);
  RVZ_BLOCK(0x8B28, RVZ_N(1, X, 0xDE));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0DB0, cpu->X));
timer:
  RVZ_BLOCK(0x8B2B, RVZ_N(1, X, 0x4C));
  RVZ_JMP(0xA342, 0x8B2B);
}
RVZ_ROUTINE(SpritePrep_Zapjelly, 0x068B1C, M1X0, M1X1)

// $06:8B2E SpritePrep_GreenVezizor: altitude 9.
RVZ_BODY(SpritePrep_GreenVezizor) {
  RVZ_BLOCK(0x8B2E, RVZ_N(1, X, 0xA9, 0x9D, 0x60));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F70, cpu->X));
  RVZ_RTS(0x8B33);
}
RVZ_ROUTINE(SpritePrep_GreenVezizor, 0x068B2E, M1X0, M1X1)

// $06:8B34 SpritePrep_WaterLever: 5 pixels down.
RVZ_BODY(SpritePrep_WaterLever) {
  RVZ_BLOCK(0x8B34, RVZ_N(1, X, 0xBD, 0x18, 0x69, 0x9D, 0x60));
  nudge_down<X>(cpu, 0x05);
  RVZ_RTS(0x8B3D);
}
RVZ_ROUTINE(SpritePrep_WaterLever, 0x068B34, M1X0, M1X1)

// $06:8B3E SpritePrep_FireRurivezoz: the slot becomes type $63 with that
// type's properties, and its kind byte is lowered by one so that the pit's set-up
// it runs on into leaves the byte as it came.
RVZ_BODY(SpritePrep_FireRurivezoz) {
  RVZ_BLOCK(0x8B3E, RVZ_N(M, X, 0xA9, 0x9D, 0x22));
  revoze_lda<M>(cpu, 0x63);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E20, cpu->X));
  RVZ_JSL(0x0DB818, 0x8B43);  // SpritePrep_LoadProperties
  RVZ_BLOCK(0x8B47, RVZ_N(M, X, 0xDE));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x0ED0, cpu->X));
  if constexpr (X == 1)
    return revoze_tail_variant(cpu, f, SpritePrep_RurivezozPit_M1X1);
  else
    return revoze_run_on(cpu, f, 0x068B4A);
}
RVZ_ROUTINE(SpritePrep_FireRurivezoz, 0x068B3E, M1X0, M1X1)

// $06:8B4A SpritePrep_RurivezozPit: a projectile-proof pit that spawns its
// Rurivezoz (type $64) at its own position, links it by slot number and hands
// it its kind byte and the palette byte that kind selects from $8B7F.
RVZ_BODY(SpritePrep_RurivezozPit) {
  RVZ_BLOCK(0x8B4A, RVZ_N(M, X, 0xFE, 0xA9, 0x9D, 0xA9, 0x9D, 0x20));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0ED0, cpu->X));
  revoze_lda<M>(cpu, 0x00);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_lda<M>(cpu, 0x06);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DC0, cpu->X));
  RVZ_JSR(0x8BA7, 0x8B57);  // SpritePrep_IgnoreProjectiles
  RVZ_BLOCK(0x8B5A, RVZ_N(M, X, 0xA9, 0x22));
  revoze_lda<M>(cpu, 0x64);
  RVZ_JSL(0x1DF65D, 0x8B5C);  // Sprite_SpawnDynamically
  RVZ_BLOCK(0x8B60, RVZ_N(M, X, 0x30));
  RVZ_BRANCH(cpu->n, done);
  RVZ_BLOCK(0x8B62, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x09AE64, 0x8B62);  // Sprite_SetSpawnedCoordinates
  RVZ_BLOCK(0x8B66, RVZ_N(M, X, 0xA9, 0x99, 0x98, 0x9D, 0xBD, 0x99, 0xDA, 0xAA, 0xBD, 0x99, 0xFA));
  revoze_lda<M>(cpu, 0x60);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->Y));
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0EB0, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0ED0, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0ED0, cpu->Y));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x8B7F, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F50, cpu->Y));
  revoze_pull_index<X>(cpu, cpu->X);
done:
  RVZ_BLOCK(0x8B7E, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x8B7E);
}
RVZ_ROUTINE(SpritePrep_RurivezozPit, 0x068B4A, M1X1)

// $06:8B81 SpritePrep_WeakGuard: body and head face one random direction, and
// a short timer starts. Nothing in it depends on the index width.
RVZ_SHARED_BODY(SpritePrep_WeakGuard) {
  RVZ_BLOCK(0x8B81, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DBA71, 0x8B81);  // GetRandomNumber
  RVZ_BLOCK(0x8B85, RVZ_N(1, 1, 0x29, 0x9D, 0x9D, 0xA9, 0x9D, 0x60));
  revoze_and<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DE0, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0EB0, cpu->X));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  RVZ_RTS(0x8B92);
}
RVZ_SHARED_ROUTINE(SpritePrep_WeakGuard, 0x068B81, M1X0, M1X1)

// $06:8B93 SpritePrep_WallCannon: the direction is the type less $66; $0D90,X
// keeps its bit 1.
RVZ_BODY(SpritePrep_WallCannon) {
  RVZ_BLOCK(0x8B93, RVZ_N(M, X, 0xBD, 0x38, 0xE9, 0x9D, 0x29, 0x9D, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, 0x66);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DE0, cpu->X));
  revoze_and<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D90, cpu->X));
  RVZ_RTS(0x8BA1);
}
RVZ_ROUTINE(SpritePrep_WallCannon, 0x068B93, M1X0, M1X1)

// $06:8BA2: forwards to $05:8192.
RVZ_FORWARD_VARIANT_(SpritePrep_ArrowGame_bounce, 0x068BA2, M1X1, 0x058192)
RVZ_DISPATCHER(SpritePrep_ArrowGame_bounce, 0x068BA2, M1X1)

// $06:8BA7 SpritePrep_IgnoreProjectiles: makes the slot immune to projectiles
// (INC $0BA0,X at the accumulator width; 16-bit carries into the next slot).
RVZ_BODY(SpritePrep_IgnoreProjectiles) {
  RVZ_BLOCK(0x8BA7, RVZ_N(M, X, 0xFE, 0x60));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  RVZ_RTS(0x8BAA);
}
RVZ_ROUTINE(SpritePrep_IgnoreProjectiles, 0x068BA7, M0X0, M0X1, M1X0, M1X1)

int SpritePrep_HauntedGroveOstritch_M1X1(CpuState *cpu);

// $06:8BAB SpritePrep_HauntedGroveAnimal: faces the player (the side flag
// of the player test into $0DE0,X) and runs on into the ostrich's set-up.
RVZ_BODY(SpritePrep_HauntedGroveAnimal) {
  RVZ_BLOCK(0x8BAB, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xEAD1, 0x8BAB);
  RVZ_BLOCK(0x8BAE, RVZ_N(M, X, 0x98, 0x9D));
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DE0, cpu->X));
  if constexpr (M == 1)
    return revoze_tail_variant(cpu, f, SpritePrep_HauntedGroveOstritch_M1X1);
  else
    return revoze_run_on(cpu, f, 0x068BB2);
}
RVZ_ROUTINE(SpritePrep_HauntedGroveAnimal, 0x068BAB, M0X1, M1X1)

// $06:8BB2 SpritePrep_HauntedGroveOstritch: frees the slot once $7E:F34C is
// 2 or more; projectile-proof either way (BRA into $8BA7).
RVZ_BODY(SpritePrep_HauntedGroveOstritch) {
  RVZ_BLOCK(0x8BB2, RVZ_N(1, X, 0xAF, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF34C));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->c, immune);
  RVZ_BLOCK(0x8BBA, RVZ_N(1, X, 0x9E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
immune:
  RVZ_BLOCK(0x8BBD, RVZ_N(1, X, 0x80));
  return revoze_tail_variant(
      cpu, f, X == 1 ? SpritePrep_IgnoreProjectiles_M1X1 : SpritePrep_IgnoreProjectiles_M1X0);
}
RVZ_ROUTINE(SpritePrep_HauntedGroveOstritch, 0x068BB2, M1X0, M1X1)

// $06:8BBF: forwards to $1A:FF00.
RVZ_FORWARD_VARIANT_(SpritePrep_DiggingGameGuy_bounce, 0x068BBF, M0X0, 0x1AFF00)
RVZ_FORWARD_VARIANT_(SpritePrep_DiggingGameGuy_bounce, 0x068BBF, M0X1, 0x1AFF00)
RVZ_FORWARD_VARIANT_(SpritePrep_DiggingGameGuy_bounce, 0x068BBF, M1X0, 0x1AFF00)
RVZ_FORWARD_VARIANT_(SpritePrep_DiggingGameGuy_bounce, 0x068BBF, M1X1, 0x1AFF00)
RVZ_DISPATCHER(SpritePrep_DiggingGameGuy_bounce, 0x068BBF, M0X0, M0X1, M1X0, M1X1)

int SpritePrep_GemPull_M1X0(CpuState *cpu);
int SpritePrep_GemPull_M1X1(CpuState *cpu);

// $06:8BC4 SpritePrep_RoguesTownGrate: frees the slot when bit 5 of the area
// flags at $7E:F2D8 is set, then runs on into the gem-pull set-up.
RVZ_BODY(SpritePrep_RoguesTownGrate) {
  RVZ_BLOCK(0x8BC4, RVZ_N(1, X, 0xAF, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF2D8));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, gem_pull);
  RVZ_BLOCK(0x8BCC, RVZ_N(1, X, 0x9E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
gem_pull:
  return revoze_tail_variant(cpu, f, X == 1 ? SpritePrep_GemPull_M1X1 : SpritePrep_GemPull_M1X0);
}
RVZ_ROUTINE(SpritePrep_RoguesTownGrate, 0x068BC4, M1X0, M1X1)

// $06:8BCF SpritePrep_GemPull: projectile-proof, and 8 pixels left (16-bit X).
RVZ_BODY(SpritePrep_GemPull) {
  RVZ_BLOCK(0x8BCF, RVZ_N(1, X, 0xFE, 0xBD, 0x38, 0xE9, 0x9D, 0xBD, 0xE9, 0x9D, 0x60));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D10, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D30, cpu->X));
  revoze_sbc<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D30, cpu->X));
  RVZ_RTS(0x8BE3);
}
RVZ_ROUTINE(SpritePrep_GemPull, 0x068BCF, M1X0, M1X1)

// The shopkeeper initialiser has no native code: the interpreter runs it.
RVZ_ALIAS(SpritePrep_Shopkeeper, 0x068BF1)

// Shopkeeper set-up entries $06:8C37-$8C95. Three stock the shop with three
// items (place in A, kind in Y, through the shop item spawner); six store the
// shop variant in $0E80. Members of a group share their ending on the console;
// here each runs the shared stretch from a helper.

// $06:8C7C: the second item (place 1, kind in Y) and the third (2, $0C).
static int shop_items_from_8C7C(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0x8C7C, RVZ_N(1, 1, 0xA9, 0x22));
  revoze_lda<1>(cpu, 0x01);
  RVZ_JSL(0x1EF1B3, 0x8C7E);
  RVZ_BLOCK(0x8C82, RVZ_N(1, 1, 0xA9, 0xA0, 0x22));
  revoze_lda<1>(cpu, 0x02);
  revoze_ldy<1>(cpu, 0x0C);
  RVZ_JSL(0x1EF1B3, 0x8C86);
  RVZ_BLOCK(0x8C8A, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8C8A);
}

// $06:8C69: the variant in A into $0E80, $04C4 = $FF.
static int shop_variant_from_8C69(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0x8C69, RVZ_N(1, 1, 0x9D, 0xA9, 0x8D, 0x60));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E80, cpu->X));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x04C4));
  RVZ_RTS(0x8C71);
}

// $06:8C8D: the variant in A into $0E80.
static int shop_variant_from_8C8D(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0x8C8D, RVZ_N(1, 1, 0x9D, 0x60));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E80, cpu->X));
  RVZ_RTS(0x8C90);
}

// $06:8C37: items (0, $07), (1, $08), (2, $0C).
RVZ_BODY(bank_06_8C37) {
  RVZ_BLOCK(0x8C37, RVZ_N(1, 1, 0xA9, 0xA0, 0x22));
  revoze_lda<1>(cpu, 0x00);
  revoze_ldy<1>(cpu, 0x07);
  RVZ_JSL(0x1EF1B3, 0x8C3B);
  RVZ_BLOCK(0x8C3F, RVZ_N(1, 1, 0xA0, 0x80));
  revoze_ldy<1>(cpu, 0x08);
  return shop_items_from_8C7C(cpu, f);
}
RVZ_ROUTINE(bank_06_8C37, 0x068C37, M1X1)

// $06:8C43: items (0, $09), (1, $0D), (2, $0B).
RVZ_BODY(bank_06_8C43) {
  RVZ_BLOCK(0x8C43, RVZ_N(1, 1, 0xA9, 0xA0, 0x22));
  revoze_lda<1>(cpu, 0x00);
  revoze_ldy<1>(cpu, 0x09);
  RVZ_JSL(0x1EF1B3, 0x8C47);
  RVZ_BLOCK(0x8C4B, RVZ_N(1, 1, 0xA9, 0xA0, 0x22));
  revoze_lda<1>(cpu, 0x01);
  revoze_ldy<1>(cpu, 0x0D);
  RVZ_JSL(0x1EF1B3, 0x8C4F);
  RVZ_BLOCK(0x8C53, RVZ_N(1, 1, 0xA9, 0xA0, 0x22));
  revoze_lda<1>(cpu, 0x02);
  revoze_ldy<1>(cpu, 0x0B);
  RVZ_JSL(0x1EF1B3, 0x8C57);
  RVZ_BLOCK(0x8C5B, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8C5B);
}
RVZ_ROUTINE(bank_06_8C43, 0x068C43, M1X1)

// $06:8C5C: variant 4, $04C4 = $FF.
RVZ_BODY(bank_06_8C5C) {
  RVZ_BLOCK(0x8C5C, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x04);
  return shop_variant_from_8C69(cpu, f);
}
RVZ_ROUTINE(bank_06_8C5C, 0x068C5C, M1X1)

// $06:8C60: frame 1 and variant 1, $04C4 = $FF.
RVZ_BODY(bank_06_8C60) {
  RVZ_BLOCK(0x8C60, RVZ_N(1, 1, 0xA9, 0x9D, 0x80));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DC0, cpu->X));
  return shop_variant_from_8C69(cpu, f);
}
RVZ_ROUTINE(bank_06_8C60, 0x068C60, M1X1)

// $06:8C67: variant 3, $04C4 = $FF.
RVZ_BODY(bank_06_8C67) {
  RVZ_BLOCK(0x8C67, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x03);
  return shop_variant_from_8C69(cpu, f);
}
RVZ_ROUTINE(bank_06_8C67, 0x068C67, M1X1)

// $06:8C72: items (0, $07), (1, $0A), (2, $0C).
RVZ_BODY(bank_06_8C72) {
  RVZ_BLOCK(0x8C72, RVZ_N(1, 1, 0xA9, 0xA0, 0x22));
  revoze_lda<1>(cpu, 0x00);
  revoze_ldy<1>(cpu, 0x07);
  RVZ_JSL(0x1EF1B3, 0x8C76);
  RVZ_BLOCK(0x8C7A, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x0A);
  return shop_items_from_8C7C(cpu, f);
}
RVZ_ROUTINE(bank_06_8C72, 0x068C72, M1X1)

// $06:8C8B, $8C91, $8C95: variants 2, 5 and 6.
RVZ_BODY(bank_06_8C8B) {
  RVZ_BLOCK(0x8C8B, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x02);
  return shop_variant_from_8C8D(cpu, f);
}
RVZ_ROUTINE(bank_06_8C8B, 0x068C8B, M1X1)

RVZ_BODY(bank_06_8C91) {
  RVZ_BLOCK(0x8C91, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x05);
  return shop_variant_from_8C8D(cpu, f);
}
RVZ_ROUTINE(bank_06_8C91, 0x068C91, M1X1)

RVZ_BODY(bank_06_8C95) {
  RVZ_BLOCK(0x8C95, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x06);
  return shop_variant_from_8C8D(cpu, f);
}
RVZ_ROUTINE(bank_06_8C95, 0x068C95, M1X1)

// $06:8C9E SpritePrep_Storyteller: projectile-proof; $0E80 = the index of the
// room in the table at $8C99 (the search runs on past the table's five bytes
// and gives 0 after 256 misses). In the room of the first entry bit 0 of
// $0D30 makes the index 1.
RVZ_BODY(SpritePrep_Storyteller) {
  RVZ_BLOCK(0x8C9E, RVZ_N(1, 1, 0xFE, 0xA5, 0xA0));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_ldy<1>(cpu, 0x00);
search:
  RVZ_BLOCK(0x8CA5, RVZ_N(1, 1, 0xD9, 0xF0));
  revoze_cmp<1>(cpu, revoze_ea_abs_read(cpu, 0x8C99, cpu->Y));
  RVZ_BRANCH(cpu->z, found);
  RVZ_BLOCK(0x8CAA, RVZ_N(1, 1, 0xC8, 0xD0));
  revoze_iny<1>(cpu);
  RVZ_BRANCH(!cpu->z, search);
found:
  RVZ_BLOCK(0x8CAD, RVZ_N(1, 1, 0x98, 0x9D, 0xD0));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E80, cpu->X));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x8CB3, RVZ_N(1, 1, 0xBD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D30, cpu->X));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x8CBA, RVZ_N(1, 1, 0xFE));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0E80, cpu->X));
done:
  RVZ_BLOCK(0x8CBD, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8CBD);
}
RVZ_ROUTINE(SpritePrep_Storyteller, 0x068C9E, M1X1)

// $06:8CC1 SpritePrep_Adults: projectile-proof; $0E80 = the index of the room
// in the table at $8CBE (in the A width: with a 16-bit A the room word is
// compared with overlapping byte pairs), 0 after 256 misses.
RVZ_BODY(SpritePrep_Adults) {
  RVZ_BLOCK(0x8CC1, RVZ_N(M, 1, 0xFE, 0xA5, 0xA0));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_ldy<1>(cpu, 0x00);
search:
  RVZ_BLOCK(0x8CC8, RVZ_N(M, 1, 0xD9, 0xF0));
  revoze_cmp<M>(cpu, revoze_ea_abs_read(cpu, 0x8CBE, cpu->Y));
  RVZ_BRANCH(cpu->z, found);
  RVZ_BLOCK(0x8CCC, RVZ_N(M, 1, 0xC8, 0xD0));
  revoze_iny<1>(cpu);
  RVZ_BRANCH(!cpu->z, search);
found:
  RVZ_BLOCK(0x8CCF, RVZ_N(M, 1, 0x98, 0x9D, 0x60));
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E80, cpu->X));
  RVZ_RTS(0x8CD3);
}
RVZ_ROUTINE(SpritePrep_Adults, 0x068CC1, M0X1, M1X1)

// $06:8CD5 SpritePrep_Whirlpool: projectile-proof, $0D90 = 1.
RVZ_SHARED_BODY(SpritePrep_Whirlpool) {
  RVZ_BLOCK(0x8CD5, RVZ_N(1, 1, 0xFE, 0xA9, 0x9D, 0x60));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D90, cpu->X));
  RVZ_RTS(0x8CDD);
}
RVZ_SHARED_ROUTINE(SpritePrep_Whirlpool, 0x068CD5, M1X0, M1X1)

// $06:8CDE SpritePrep_Sage: projectile-proof; in rooms whose low byte is $0A
// the next animation step and OAM attributes $0B.
RVZ_SHARED_BODY(SpritePrep_Sage) {
  RVZ_BLOCK(0x8CDE, RVZ_N(1, 1, 0xFE, 0xA5, 0xC9, 0xD0));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<1>(cpu, 0x0A);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x8CE7, RVZ_N(1, 1, 0xFE, 0xA9, 0x9D));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0E80, cpu->X));
  revoze_lda<1>(cpu, 0x0B);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F50, cpu->X));
done:
  RVZ_BLOCK(0x8CEF, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8CEF);
}
RVZ_SHARED_ROUTINE(SpritePrep_Sage, 0x068CDE, M1X0, M1X1)

// $06:8CF2 SpritePrep_BonkItem: outdoors only the frame is set. Indoors the
// item sits on layer 2; in room $0107 it is removed once $7E:F34E is set,
// otherwise only its tiles are decoded; in every other room it takes the next
// drop number and is removed when the room event flag that number selects (mask
// table $8CF0, just before this routine, with no bound on the index) is set.
RVZ_BODY(SpritePrep_BonkItem) {
  RVZ_BLOCK(0x8CF2, RVZ_N(M, X, 0xA5, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(cpu->z, outdoors);
  RVZ_BLOCK(0x8CF6, RVZ_N(M, X, 0xA9, 0x9D, 0xA5, 0xC9, 0xD0));
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F20, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<M>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, other_room);
  RVZ_BLOCK(0x8D01, RVZ_N(M, X, 0xA5, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xA1));
  revoze_cmp<M>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, other_room);
  RVZ_BLOCK(0x8D07, RVZ_N(M, X, 0xAF, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF34E));
  RVZ_BRANCH(cpu->z, decode);
  RVZ_BLOCK(0x8D0D, RVZ_N(M, X, 0x9E, 0x60));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  RVZ_RTS(0x8D10);
decode:
  RVZ_BLOCK(0x8D11, RVZ_N(M, X, 0xDA, 0xA9, 0x22));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_lda<M>(cpu, 0x0E);
  RVZ_JSL(0x00D4ED, 0x8D14);  // DecodeAnimatedSpriteTile_variable
  RVZ_BLOCK(0x8D18, RVZ_N(M, X, 0xFA, 0x60));
  revoze_pull_index<X>(cpu, cpu->X);
  RVZ_RTS(0x8D19);
other_room:
  RVZ_BLOCK(0x8D1A, RVZ_N(M, X, 0xAD, 0x9D, 0xA8, 0xEE, 0xAD, 0x39, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0B9B));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0CBA, cpu->X));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0B9B));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0403));
  revoze_and<M>(cpu, revoze_ea_abs_read(cpu, 0x8CF0, cpu->Y));
  RVZ_BRANCH(cpu->z, settings);
  RVZ_BLOCK(0x8D2C, RVZ_N(M, X, 0x9E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
settings:
  RVZ_BLOCK(0x8D2F, RVZ_N(M, X, 0xFE, 0xA9, 0x9D, 0xBD, 0x09, 0x9D, 0x60));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0DC0, cpu->X));
  revoze_lda<M>(cpu, 0x08);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F50, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E60, cpu->X));
  revoze_ora<M>(cpu, 0x20);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E60, cpu->X));
  RVZ_RTS(0x8D3F);
outdoors:
  RVZ_BLOCK(0x8D40, RVZ_N(M, X, 0xA9, 0x9D, 0x60));
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DC0, cpu->X));
  RVZ_RTS(0x8D45);
}
RVZ_ROUTINE(SpritePrep_BonkItem, 0x068CF2, M1X1)

// The variant choice of the skiphop and the fairy pond: bit 4 of the X
// position's low byte (an even or odd 16-pixel column) into $0D90,X and Y.
// Opcodes: LDA abs,X; LSR A (4); AND #; STA abs,X; TAY.
#define SPRITE_PARITY_OPS 0xBD, 0x4A, 0x4A, 0x4A, 0x4A, 0x29, 0x9D, 0xA8
template <int M, int X>
inline void sprite_column_parity(CpuState *cpu) {
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  for (int i = 0; i < 4; ++i) revoze_lsr_a<M>(cpu);
  revoze_and<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D90, cpu->X));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
}

// $06:8D46 SpritePrep_Dedi: projectile-proof; removed when bit 5 of the
// current area's flags ($7E:F280 + area, the area read in the index width) is
// set.
RVZ_BODY(SpritePrep_Dedi) {
  RVZ_BLOCK(0x8D46, RVZ_N(1, X, 0xFE, 0xDA, 0xA6, 0xBF, 0xFA, 0x29, 0xF0));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF280, cpu->X));
  revoze_pull_index<X>(cpu, cpu->X);
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x8D55, RVZ_N(1, X, 0x9E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
done:
  RVZ_BLOCK(0x8D58, RVZ_N(1, X, 0x60));
  RVZ_RTS(0x8D58);
}
RVZ_ROUTINE(SpritePrep_Dedi, 0x068D46, M1X0, M1X1)

// $06:8D59 SpritePrep_Locksmith: projectile-proof; removed while follower $09
// is along; state 2 with follower $0C, state 4 once bit 4 of $7E:F3C9 is set.
RVZ_SHARED_BODY(SpritePrep_Locksmith) {
  RVZ_BLOCK(0x8D59, RVZ_N(1, 1, 0xFE, 0xAF, 0xC9, 0xD0));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CC));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, not_along);
  RVZ_BLOCK(0x8D64, RVZ_N(1, 1, 0x9E, 0x60));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  RVZ_RTS(0x8D67);
not_along:
  RVZ_BLOCK(0x8D68, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->z, progress);
  RVZ_BLOCK(0x8D6C, RVZ_N(1, 1, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
progress:
  RVZ_BLOCK(0x8D71, RVZ_N(1, 1, 0xAF, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C9));
  revoze_and<1>(cpu, 0x10);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x8D79, RVZ_N(1, 1, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
done:
  RVZ_BLOCK(0x8D7E, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8D7E);
}
RVZ_SHARED_ROUTINE(SpritePrep_Locksmith, 0x068D59, M1X0, M1X1)

// $06:8D7F SpritePrep_SickKid: state 3 once $7E:F34D is set; projectile-proof.
RVZ_SHARED_BODY(SpritePrep_SickKid) {
  RVZ_BLOCK(0x8D7F, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF34D));
  RVZ_BRANCH(cpu->z, proof);
  RVZ_BLOCK(0x8D85, RVZ_N(1, 1, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
proof:
  RVZ_BLOCK(0x8D8A, RVZ_N(1, 1, 0xFE, 0x60));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  RVZ_RTS(0x8D8D);
}
RVZ_SHARED_ROUTINE(SpritePrep_SickKid, 0x068D7F, M1X0, M1X1)

// $06:8D94 SpritePrep_Skiphop: attributes, health and flags of its variant
// (tables $8D8E, $8D90, $8D92), a hop towards the player and the next state.
RVZ_BODY(SpritePrep_Skiphop) {
  RVZ_BLOCK(0x8D94, RVZ_N(M, X, SPRITE_PARITY_OPS, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9, 0x9D, 0xA9, 0x20));
  sprite_column_parity<M, X>(cpu);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x8D8E, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F50, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x8D90, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E50, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x8D92, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0CD2, cpu->X));
  revoze_lda<M>(cpu, 0x10);
  RVZ_JSR(0xEA04, 0x8DB5);  // Sprite_ApplySpeedTowardsRuza
  RVZ_BLOCK(0x8DB8, RVZ_N(M, X, 0xA9, 0x9D, 0xFE, 0x60));
  revoze_lda<M>(cpu, 0x20);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F80, cpu->X));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  RVZ_RTS(0x8DC0);
}
RVZ_ROUTINE(SpritePrep_Skiphop, 0x068D94, M1X1)

// $06:8DC1: forwards to $1D:BE44.
RVZ_FORWARD_VARIANT_(SpritePrep_Chainbiter_bounce, 0x068DC1, M0X1, 0x1DBE44)
RVZ_FORWARD_VARIANT_(SpritePrep_Chainbiter_bounce, 0x068DC1, M1X1, 0x1DBE44)
RVZ_DISPATCHER(SpritePrep_Chainbiter_bounce, 0x068DC1, M0X1, M1X1)

// $06:8DC6 SpritePrep_BigFairy: height $18, 8 pixels down and right,
// projectile-proof.
RVZ_BODY(SpritePrep_BigFairy) {
  RVZ_BLOCK(0x8DC6, RVZ_N(1, X, 0xA9, 0x9D, 0x20));
  revoze_lda<1>(cpu, 0x18);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F70, cpu->X));
  RVZ_JSR(0x910A, 0x8DCB);
  RVZ_BLOCK(0x8DCE, RVZ_N(1, X, 0x4C));
  return tail_ignore_projectiles<X>(cpu, f);
}
RVZ_ROUTINE(SpritePrep_BigFairy, 0x068DC6, M1X0, M1X1)

// $06:8DD1 SpritePrep_MrsVudodidave: 8 pixels down, then on into the magic
// bat's set-up.
RVZ_BODY(SpritePrep_MrsVudodidave) {
  RVZ_BLOCK(0x8DD1, RVZ_N(1, X, 0xBD, 0x18, 0x69, 0x9D));
  nudge_down<X>(cpu, 0x08);
  return revoze_tail_variant(cpu, f, X == 1 ? SpritePrep_MagicBat_M1X1 : SpritePrep_MagicBat_M1X0);
}
RVZ_ROUTINE(SpritePrep_MrsVudodidave, 0x068DD1, M1X0, M1X1)

// $06:8DDA SpritePrep_MagicBat: 8 pixels right, projectile-proof.
RVZ_BODY(SpritePrep_MagicBat) {
  RVZ_BLOCK(0x8DDA, RVZ_N(1, X, 0x20));
  RVZ_JSR(0x884A, 0x8DDA);
  RVZ_BLOCK(0x8DDD, RVZ_N(1, X, 0x4C));
  return tail_ignore_projectiles<X>(cpu, f);
}
RVZ_ROUTINE(SpritePrep_MagicBat, 0x068DDA, M1X0, M1X1)

// $06:8DE0 SpritePrep_FortuneTeller: 8 pixels down and right,
// projectile-proof.
RVZ_SHARED_BODY(SpritePrep_FortuneTeller) {
  RVZ_BLOCK(0x8DE0, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x910A, 0x8DE0);
  RVZ_BLOCK(0x8DE3, RVZ_N(1, 1, 0xFE, 0x60));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  RVZ_RTS(0x8DE6);
}
RVZ_SHARED_ROUTINE(SpritePrep_FortuneTeller, 0x068DE0, M1X0, M1X1)

// $06:8DE9 SpritePrep_FairyPond: the attribute byte of its variant ($8DE7).
// With 16-bit index registers TAY takes the hidden accumulator byte too.
RVZ_BODY(SpritePrep_FairyPond) {
  RVZ_BLOCK(0x8DE9, RVZ_N(M, X, SPRITE_PARITY_OPS, 0xB9, 0x9D, 0x60));
  sprite_column_parity<M, X>(cpu);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x8DE7, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F50, cpu->X));
  RVZ_RTS(0x8DFC);
}
RVZ_ROUTINE(SpritePrep_FairyPond, 0x068DE9, M1X0, M1X1)

// The rollers: four entries load their direction number into Y and share
// the rest. The first state is bit 4 of the position on the roller's axis
// (inverted for the horizontal ones); state 1 also moves the hit-box selector.
// $06:8E48: the horizontal axis byte, bit 4 inverted, on to $06:8E58.
template <int M, int X>
static int roller_horizontal(CpuState *cpu, RevozeFrame &f);
// $06:8E55: the vertical axis byte, on to $06:8E58.
template <int M, int X>
static int roller_vertical(CpuState *cpu, RevozeFrame &f);
// $06:8E58: the state, the hit-box selector and the direction.
template <int M, int X>
static int roller_state(CpuState *cpu, RevozeFrame &f);

// $06:8DFD SpritePrep_Hobo: the smoke spawner fifteen times, every type-$2B
// sprite of slots 15..1 removed, the fire spawner once; then slot 0's state
// becomes 3 when bit 0 of $7E:F3C9 is set and slot 0 is projectile-proof
// (both stores are not indexed by the hobo's slot).
RVZ_BODY(SpritePrep_Hobo) {
  RVZ_BLOCK(0x8DFD, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x0F);
smoke:
  RVZ_BLOCK(0x8DFF, RVZ_N(1, 1, 0x5A, 0x20));
  revoze_push_index<1>(cpu, cpu->Y);
  RVZ_JSR(0xBE9D, 0x8E00);
  RVZ_BLOCK(0x8E03, RVZ_N(1, 1, 0x7A, 0x88, 0xD0));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_dey<1>(cpu);
  RVZ_BRANCH(!cpu->z, smoke);
  RVZ_BLOCK(0x8E07, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x0F);
clear:
  RVZ_BLOCK(0x8E09, RVZ_N(1, 1, 0xB9, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->Y));
  revoze_cmp<1>(cpu, 0x2B);
  RVZ_BRANCH(!cpu->z, next);
  RVZ_BLOCK(0x8E10, RVZ_N(1, 1, 0xA9, 0x99));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->Y));
next:
  RVZ_BLOCK(0x8E15, RVZ_N(1, 1, 0x88, 0xD0));
  revoze_dey<1>(cpu);
  RVZ_BRANCH(!cpu->z, clear);
  RVZ_BLOCK(0x8E18, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xBF4B, 0x8E18);
  RVZ_BLOCK(0x8E1B, RVZ_N(1, 1, 0x9B, 0xAF, 0x29, 0xF0));
  revoze_set_index<1>(cpu, cpu->Y, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C9));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, proof);
  RVZ_BLOCK(0x8E24, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D80));
proof:
  RVZ_BLOCK(0x8E29, RVZ_N(1, 1, 0xBB, 0xA9, 0x8D, 0x60));
  revoze_set_index<1>(cpu, cpu->X, cpu->Y);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BA0));
  RVZ_RTS(0x8E2F);
}
RVZ_ROUTINE(SpritePrep_Hobo, 0x068DFD, M1X1)

// $06:8E30 SpritePrep_FabledSword: 6 pixels right, then 6 down plus the
// carry of the first addition (no CLC between them).
RVZ_BODY(SpritePrep_FabledSword) {
  RVZ_BLOCK(0x8E30, RVZ_N(1, X, 0xBD, 0x18, 0x69, 0x9D, 0xBD, 0x69, 0x9D, 0x60));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D10, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_adc<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D00, cpu->X));
  RVZ_RTS(0x8E41);
}
RVZ_ROUTINE(SpritePrep_FabledSword, 0x068E30, M1X0, M1X1)

// $06:8E42 SpritePrep_Roller_HorizontalRightFirst: direction 0.
RVZ_BODY(SpritePrep_Roller_HorizontalRightFirst) {
  RVZ_BLOCK(0x8E42, RVZ_N(M, X, 0xA0, 0x80));
  revoze_ldy<X>(cpu, 0x00);
  return roller_horizontal<M, X>(cpu, f);
}
RVZ_ROUTINE(SpritePrep_Roller_HorizontalRightFirst, 0x068E42, M1X1)

// $06:8E46 SpritePrep_RollerLeftRight: direction 1.
RVZ_BODY(SpritePrep_RollerLeftRight) {
  RVZ_BLOCK(0x8E46, RVZ_N(M, X, 0xA0));
  revoze_ldy<X>(cpu, 0x01);
  return roller_horizontal<M, X>(cpu, f);
}
RVZ_ROUTINE(SpritePrep_RollerLeftRight, 0x068E46, M1X1)

template <int M, int X>
static int roller_horizontal(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0x8E48, RVZ_N(M, X, 0xBD, 0x49, 0x80));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_eor<M>(cpu, 0x10);
  return roller_state<M, X>(cpu, f);
}

// $06:8E4F SpritePrep_Roller_VerticalDownFirst: direction 2.
RVZ_BODY(SpritePrep_Roller_VerticalDownFirst) {
  RVZ_BLOCK(0x8E4F, RVZ_N(M, X, 0xA0, 0x80));
  revoze_ldy<X>(cpu, 0x02);
  return roller_vertical<M, X>(cpu, f);
}
RVZ_ROUTINE(SpritePrep_Roller_VerticalDownFirst, 0x068E4F, M1X1)

// $06:8E53 SpritePrep_RollerUpDown: direction 3.
RVZ_BODY(SpritePrep_RollerUpDown) {
  RVZ_BLOCK(0x8E53, RVZ_N(M, X, 0xA0));
  revoze_ldy<X>(cpu, 0x03);
  return roller_vertical<M, X>(cpu, f);
}
RVZ_ROUTINE(SpritePrep_RollerUpDown, 0x068E53, M1X1)

template <int M, int X>
static int roller_vertical(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0x8E55, RVZ_N(M, X, 0xBD));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  return roller_state<M, X>(cpu, f);
}

// $06:8E58: the state from the axis bit, then the direction from Y.
template <int M, int X>
static int roller_state(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0x8E58, RVZ_N(M, X, 0x29, 0x4A, 0x4A, 0x4A, 0x4A, 0x9D, 0xF0));
  revoze_and<M>(cpu, 0x10);
  for (int i = 0; i < 4; ++i) revoze_lsr_a<M>(cpu);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->X));
  RVZ_BRANCH(cpu->z, direction);
  RVZ_BLOCK(0x8E63, RVZ_N(M, X, 0xFE));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0F60, cpu->X));
direction:
  RVZ_BLOCK(0x8E66, RVZ_N(M, X, 0x98, 0x9D, 0x60));
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DE0, cpu->X));
  RVZ_RTS(0x8E6A);
}

// $06:8E6B SpritePrep_Zadarad: 4 pixels right (low byte only) and 5 up
// (16-bit), then on into the spark's set-up.
RVZ_BODY(SpritePrep_Zadarad) {
  RVZ_BLOCK(0x8E6B, RVZ_N(1, X, 0xBD, 0x18, 0x69, 0x9D, 0xBD, 0x38, 0xE9, 0x9D, 0xBD, 0xE9,
                          0x9D));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D10, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D00, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D20, cpu->X));
  revoze_sbc<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D20, cpu->X));
  return revoze_tail_variant(cpu, f, X == 1 ? SpritePrep_Spark_M1X1 : SpritePrep_Spark_M1X0);
}
RVZ_ROUTINE(SpritePrep_Zadarad, 0x068E6B, M1X0, M1X1)

// $06:8E85 SpritePrep_Spark: subtype one lower (a 16-bit accumulator borrows
// from the next slot's byte).
RVZ_BODY(SpritePrep_Spark) {
  RVZ_BLOCK(0x8E85, RVZ_N(M, X, 0xDE, 0x60));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x0E30, cpu->X));
  RVZ_RTS(0x8E88);
}
RVZ_ROUTINE(SpritePrep_Spark, 0x068E85, M0X0, M0X1, M1X0, M1X1)

// $06:8EC1 SpritePrep_LostWoodsBird: a random height speed of -16..+15 and
// height $40, then on into the squirrel's set-up (in the interpreter with
// 16-bit index registers).
RVZ_BODY(SpritePrep_LostWoodsBird) {
  RVZ_BLOCK(0x8EC1, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x0DBA71, 0x8EC1);
  RVZ_BLOCK(0x8EC5, RVZ_N(1, X, 0x29, 0x38, 0xE9, 0x9D, 0xA9, 0x9D));
  revoze_and<1>(cpu, 0x1F);
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F80, cpu->X));
  revoze_lda<1>(cpu, 0x40);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F70, cpu->X));
  if constexpr (X == 1)
    return revoze_tail_variant(cpu, f, SpritePrep_LostWoodsSquirrel_M1X1);
  else
    return revoze_run_on(cpu, f, 0x068ED2);
}
RVZ_ROUTINE(SpritePrep_LostWoodsBird, 0x068EC1, M1X0, M1X1)

// $06:8ED2 SpritePrep_LostWoodsSquirrel: X speed $10 towards a player on the
// right (or level), $F0 otherwise; Y speed and projectile flag $FC, or $04
// when bit 7 of $069E is set.
RVZ_BODY(SpritePrep_LostWoodsSquirrel) {
  RVZ_BLOCK(0x8ED2, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xEAD1, 0x8ED2);
  RVZ_BLOCK(0x8ED5, RVZ_N(1, 1, 0xA9, 0xC0, 0xF0));
  revoze_lda<1>(cpu, 0x10);
  revoze_cpy<1>(cpu, 0x00);
  RVZ_BRANCH(cpu->z, x_speed);
  RVZ_BLOCK(0x8EDB, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0xF0);
x_speed:
  RVZ_BLOCK(0x8EDD, RVZ_N(1, 1, 0x9D, 0xA9, 0xAC, 0x10));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D50, cpu->X));
  revoze_lda<1>(cpu, 0xFC);
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, 0x069E));
  RVZ_BRANCH(!cpu->n, y_speed);
  RVZ_BLOCK(0x8EE7, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x04);
y_speed:
  RVZ_BLOCK(0x8EE9, RVZ_N(1, 1, 0x9D, 0x9D, 0x60));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D40, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  RVZ_RTS(0x8EEF);
}
RVZ_ROUTINE(SpritePrep_LostWoodsSquirrel, 0x068ED2, M1X1)

// $06:8EF2 SpritePrep_Spikewisp: X speed from the two-entry table at $8EF0 by
// bit 4 of the X position (16-bit index: the accumulator's high byte joins),
// Y speed $F0.
RVZ_BODY(SpritePrep_Spikewisp) {
  RVZ_BLOCK(0x8EF2, RVZ_N(1, X, 0xBD, 0x4A, 0x4A, 0x4A, 0x4A, 0x29, 0xA8, 0xB9, 0x9D, 0xA9,
                          0x9D, 0x60));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_and<1>(cpu, 0x01);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8EF0, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D50, cpu->X));
  revoze_lda<1>(cpu, 0xF0);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D40, cpu->X));
  RVZ_RTS(0x8F07);
}
RVZ_ROUTINE(SpritePrep_Spikewisp, 0x068EF2, M1X0, M1X1)

// $06:8F08 SpritePrep_FallingIce: after the boss guard, projectile-proof.
RVZ_BODY(SpritePrep_FallingIce) {
  RVZ_BLOCK(0x8F08, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8F1C, 0x8F08);
  RVZ_BLOCK(0x8F0B, RVZ_N(1, 1, 0xFE, 0x60));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  RVZ_RTS(0x8F0E);
}
RVZ_ROUTINE(SpritePrep_FallingIce, 0x068F08, M1X1)

// $06:8F0F SpritePrep_KingVora: freed once the swim ability ($7E:F356, a word
// with a 16-bit A) is held; otherwise on into the projectile-proof set-up.
// With a 16-bit A the store also clears the next slot's state, as on the
// console.
RVZ_BODY(SpritePrep_KingVora) {
  RVZ_BLOCK(0x8F0F, RVZ_N(M, X, 0xAF, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF356));
  RVZ_BRANCH(!cpu->z, free_slot);
  RVZ_BLOCK(0x8F15, RVZ_N(M, X, 0x4C));
  RVZ_JMP(0x8BA7, 0x8F15);
free_slot:
  RVZ_BLOCK(0x8F18, RVZ_N(M, X, 0x9E, 0x60));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  RVZ_RTS(0x8F1B);
}
RVZ_ROUTINE(SpritePrep_KingVora, 0x068F0F, M0X0, M0X1, M1X0, M1X1)

// $06:8F1C Sprite_ReturnIfBossFinished: in a room whose boss is beaten
// ($0403 bit 7) frees the caller's slot and returns past the caller;
// otherwise frees every slot (15 down to 0) whose type lacks bit 4 in the
// per-type table $0D:B266.
RVZ_BODY(Sprite_ReturnIfBossFinished) {
  RVZ_BLOCK(0x8F1C, RVZ_N(1, 1, 0xAD, 0x10));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  RVZ_BRANCH(!cpu->n, sweep);
  RVZ_BLOCK(0x8F21, RVZ_N(1, 1, 0x68, 0x68, 0x9E, 0x60));
  revoze_pla<1>(cpu);
  revoze_pla<1>(cpu);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  RVZ_RTS(0x8F26);
sweep:
  RVZ_BLOCK(0x8F27, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x0F);
slot:
  RVZ_BLOCK(0x8F29, RVZ_N(1, 1, 0xDA, 0xBE, 0xBF, 0xFA, 0x29, 0xD0));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_ldx<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_long(0x0DB266, cpu->X));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_and<1>(cpu, 0x10);
  RVZ_BRANCH(!cpu->z, next);
  RVZ_BLOCK(0x8F36, RVZ_N(1, 1, 0xA9, 0x99));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->Y));
next:
  RVZ_BLOCK(0x8F3B, RVZ_N(1, 1, 0x88, 0x10));
  revoze_dey<1>(cpu);
  RVZ_BRANCH(!cpu->n, slot);
  RVZ_BLOCK(0x8F3E, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8F3E);
}
RVZ_ROUTINE(Sprite_ReturnIfBossFinished, 0x068F1C, M1X1)

// $06:8F3F SpritePrep_ZevarKnight: after the boss guard, timer $FF, one more
// knight counted in $0FF8, then 8 pixels down and right.
RVZ_BODY(SpritePrep_ZevarKnight) {
  RVZ_BLOCK(0x8F3F, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8F1C, 0x8F3F);
  RVZ_BLOCK(0x8F42, RVZ_N(1, 1, 0xA9, 0x9D, 0xEE, 0x4C));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0FF8));
  RVZ_JMP(0x910A, 0x8F4A);
}
RVZ_ROUTINE(SpritePrep_ZevarKnight, 0x068F3F, M1X1)

// $06:8F4D SpritePrep_DesertStatue: numbered from the running counter at
// $0B6A, moved 8 down and right, and facing 1, 2 or 3 as the moved X low byte
// lies below $30, below $E0 or above; then on into SpritePrep_DoNothingD.
int SpritePrep_DoNothingD_M1X1(CpuState *cpu);
RVZ_BODY(SpritePrep_DesertStatue) {
  RVZ_BLOCK(0x8F4D, RVZ_N(1, 1, 0xAD, 0x9D, 0xEE, 0x20));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0B6A));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D90, cpu->X));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0B6A));
  RVZ_JSR(0x910A, 0x8F56);
  RVZ_BLOCK(0x8F59, RVZ_N(1, 1, 0xBD, 0xA0, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_ldy<1>(cpu, 0x01);
  revoze_cmp<1>(cpu, 0x30);
  RVZ_BRANCH(!cpu->c, face);
  RVZ_BLOCK(0x8F62, RVZ_N(1, 1, 0xC8, 0xC9, 0x90));
  revoze_iny<1>(cpu);
  revoze_cmp<1>(cpu, 0xE0);
  RVZ_BRANCH(!cpu->c, face);
  RVZ_BLOCK(0x8F67, RVZ_N(1, 1, 0xC8));
  revoze_iny<1>(cpu);
face:
  RVZ_BLOCK(0x8F68, RVZ_N(1, 1, 0x98, 0x9D));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DE0, cpu->X));
  return revoze_tail_variant(cpu, f, SpritePrep_DoNothingD_M1X1);
}
RVZ_ROUTINE(SpritePrep_DesertStatue, 0x068F4D, M1X1)

RVZ_EMPTY_INITIALISER(SpritePrep_DoNothingD, 0x068F6C)

// $06:8F71 SpritePrep_Pebbler: hit points and property flags from the two
// tables in front of it, indexed by $0FFF (a word with 16-bit index
// registers), and a random timer of 0..127.
RVZ_BODY(SpritePrep_Pebbler) {
  RVZ_BLOCK(0x8F71, RVZ_N(1, X, 0xAC, 0xB9, 0x9D, 0xB9, 0x9D, 0x22));
  revoze_ldy<X>(cpu, revoze_ea_abs(cpu, 0x0FFF));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8F6F, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E50, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8F6D, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0CD2, cpu->X));
  RVZ_JSL(0x0DBA71, 0x8F80);
  RVZ_BLOCK(0x8F84, RVZ_N(1, X, 0x29, 0x9D, 0x60));
  revoze_and<1>(cpu, 0x7F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  RVZ_RTS(0x8F89);
}
RVZ_ROUTINE(SpritePrep_Pebbler, 0x068F71, M1X0, M1X1)

// $06:8F8A SpritePrep_Dizuzov: after the boss guard, projectile-proof, and
// the segment history filled with the slot's position.
RVZ_BODY(SpritePrep_Dizuzov) {
  RVZ_BLOCK(0x8F8A, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8F1C, 0x8F8A);
  RVZ_BLOCK(0x8F8D, RVZ_N(1, 1, 0xFE, 0x22));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  RVZ_JSL(0x1DD6D1, 0x8F90);
  RVZ_BLOCK(0x8F94, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8F94);
}
RVZ_ROUTINE(SpritePrep_Dizuzov, 0x068F8A, M1X1)

// $06:8F95 SpritePrep_Dadidads: after the boss guard, the Dadidad set-up.
RVZ_BODY(SpritePrep_Dadidads) {
  RVZ_BLOCK(0x8F95, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8F1C, 0x8F95);
  RVZ_BLOCK(0x8F98, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x05A37A, 0x8F98);
  RVZ_BLOCK(0x8F9C, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8F9C);
}
RVZ_ROUTINE(SpritePrep_Dadidads, 0x068F95, M1X1)

int SpritePrep_Dunelurk_M1X0(CpuState *cpu);
int SpritePrep_Dunelurk_M1X1(CpuState *cpu);

// $06:8F9D SpritePrep_BigSpike: 8 pixels down and right, then the start
// position is saved (BRA into $8FB0).
RVZ_BODY(SpritePrep_BigSpike) {
  RVZ_BLOCK(0x8F9D, RVZ_N(1, X, 0x20));
  RVZ_JSR(0x910A, 0x8F9D);
  RVZ_BLOCK(0x8FA0, RVZ_N(1, X, 0x80));
  return revoze_tail_variant(cpu, f, X == 1 ? SpritePrep_Duvevuda_M1X1 : SpritePrep_Duvevuda_M1X0);
}
RVZ_ROUTINE(SpritePrep_BigSpike, 0x068F9D, M1X0, M1X1)

// $06:8FA2 SpritePrep_SwimmingVora: timer $40, then runs on into the
// dunelurk's set-up.
RVZ_BODY(SpritePrep_SwimmingVora) {
  RVZ_BLOCK(0x8FA2, RVZ_N(1, X, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x40);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  return revoze_tail_variant(cpu, f, X == 1 ? SpritePrep_Dunelurk_M1X1 : SpritePrep_Dunelurk_M1X0);
}
RVZ_ROUTINE(SpritePrep_SwimmingVora, 0x068FA2, M1X0, M1X1)

// $06:8FA7 SpritePrep_Dunelurk: 8 pixels right (low byte only), then runs on
// into saving the start position.
RVZ_BODY(SpritePrep_Dunelurk) {
  RVZ_BLOCK(0x8FA7, RVZ_N(1, X, 0xA9, 0x18, 0x7D, 0x9D));
  revoze_lda<1>(cpu, 0x08);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D10, cpu->X));
  return revoze_tail_variant(cpu, f, X == 1 ? SpritePrep_Duvevuda_M1X1 : SpritePrep_Duvevuda_M1X0);
}
RVZ_ROUTINE(SpritePrep_Dunelurk, 0x068FA7, M1X0, M1X1)

// $06:8FB0 SpritePrep_Duvevuda: the slot's position becomes its saved start
// position ($0D90 X low, $0DA0 X high, $0DB0 Y low, $0EB0 Y high); a 16-bit
// accumulator copies the next slot's bytes too.
RVZ_BODY(SpritePrep_Duvevuda) {
  RVZ_BLOCK(0x8FB0, RVZ_N(M, X, 0xBD, 0x9D, 0xBD, 0x9D, 0xBD, 0x9D, 0xBD, 0x9D, 0x60));
  slot_copy<M>(cpu, 0x0D10, 0x0D90);
  slot_copy<M>(cpu, 0x0D30, 0x0DA0);
  slot_copy<M>(cpu, 0x0D00, 0x0DB0);
  slot_copy<M>(cpu, 0x0D20, 0x0EB0);
  RVZ_RTS(0x8FC8);
}
RVZ_ROUTINE(SpritePrep_Duvevuda, 0x068FB0, M0X0, M0X1, M1X0, M1X1)

// $06:8FC9 SpritePrep_WalkingVora: timer $60.
RVZ_BODY(SpritePrep_WalkingVora) {
  RVZ_BLOCK(0x8FC9, RVZ_N(1, X, 0xA9, 0x9D, 0x60));
  revoze_lda<1>(cpu, 0x60);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  RVZ_RTS(0x8FCE);
}
RVZ_ROUTINE(SpritePrep_WalkingVora, 0x068FC9, M1X0, M1X1)

// The standard guard initialiser has no native code: the interpreter runs it.
RVZ_ALIAS(SpritePrep_StandardGuard, 0x068FD6)
