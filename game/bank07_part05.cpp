// Translated game routines with entries in $07:A800-$07:AFFF: the spin-attack
// state, the mirror and the crossing between the worlds, the desert prayer,
// the grapple, the cape, the halt while an item is used, the two canes and the
// net. The player code runs with DB = $07, whose addresses below $2000 are
// work RAM.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

// $07:A804 RuzaState_SpinAttack (player states $03 and $1E): a hit cancels
// the spin (its sparks in slots 4 to 0 removed, then recoil, or the
// electrocuted state after a landing zap); otherwise the player moves by
// recoil or by velocity with the collision response, and the step timer
// runs the twelve steps of poses from $07:A7B8 and frames from $07:A7F4,
// with sound $23 at step 2 and the sword's tile interaction at each new step.
RVZ_BODY(RuzaState_SpinAttack) {
  RVZ_BLOCK(0xA804, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF514, 0xA804);
  RVZ_BLOCK(0xA807, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(cpu->z, move);
  RVZ_BLOCK(0xA80B, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x04);
spark:
  RVZ_BLOCK(0xA80D, RVZ_N(1, 1, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<1>(cpu, 0x2A);
  RVZ_BRANCH(cpu->z, remove);
  RVZ_BLOCK(0xA814, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x2B);
  RVZ_BRANCH(!cpu->z, next);
remove:
  RVZ_BLOCK(0xA818, RVZ_N(1, 1, 0x9E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
next:
  RVZ_BLOCK(0xA81B, RVZ_N(1, 1, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, spark);
  RVZ_BLOCK(0xA81E, RVZ_N(1, 1, 0x64, 0xA5, 0x29, 0x85, 0x64, 0x64, 0x64, 0x64, 0x9C, 0x9C, 0x64,
                          0xAD, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x25));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
  for (uint8_t dp : {0x3D, 0x3C, 0x3A, 0x3B}) revoze_stz<1>(cpu, revoze_ea_dp(cpu, dp));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x031C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x031D));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0360));
  RVZ_BRANCH(!cpu->z, zap);
  RVZ_BLOCK(0xA83B, RVZ_N(1, 1, 0xA9, 0x85, 0x4C));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JMP(0x86B5, 0xA83B);
zap:
  RVZ_BLOCK(0xA842, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x55));
  RVZ_BRANCH(cpu->z, no_cape);
  RVZ_BLOCK(0xA846, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAE54, 0xA846);
no_cape:
  RVZ_BLOCK(0xA849, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9D84, 0xA849);
  RVZ_BLOCK(0xA84C, RVZ_N(1, 1, 0xA9, 0x8D, 0x9C, 0xA9, 0x85, 0x64, 0xA5, 0x29, 0x85, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0xF0);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_lda<1>(cpu, 0x2B);
  RVZ_JSR(0x802F, 0xA862);
  RVZ_BLOCK(0xA865, RVZ_N(1, 1, 0xA9, 0x85, 0x4C));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JMP(0x996C, 0xA865);
move:
  RVZ_BLOCK(0xA86C, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  RVZ_BRANCH(cpu->z, normal);
  RVZ_BLOCK(0xA870, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8711, 0xA870);
  RVZ_BLOCK(0xA873, RVZ_N(1, 1, 0x80));
  goto timer;
normal:
  RVZ_BLOCK(0xA875, RVZ_N(1, 1, 0x64, 0x22));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x67));
  RVZ_JSL(0x07E245, 0xA877);
  RVZ_BLOCK(0xA87B, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB7C7, 0xA87B);
  RVZ_BLOCK(0xA87E, RVZ_N(1, 1, 0xA9, 0x85, 0x9C, 0x20));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0302));
  RVZ_JSR(0xE8F0, 0xA885);
timer:
  RVZ_BLOCK(0xA888, RVZ_N(1, 1, 0xC6, 0x10));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0xA88C, RVZ_N(1, 1, 0xEE, 0xAD, 0xC9, 0xD0));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x031D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x031D));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, twelve);
  RVZ_BLOCK(0xA896, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x23);
  RVZ_JSR(0x802F, 0xA898);
twelve:
  RVZ_BLOCK(0xA89B, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x031D));
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->z, step);
  RVZ_BLOCK(0xA8A2, RVZ_N(1, 1, 0xA5, 0x29, 0x85, 0x64, 0x64, 0x9C, 0x9C, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x031C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x031D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x1E);
  RVZ_BRANCH(cpu->z, ground);
  RVZ_BLOCK(0xA8B8, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3A));
ground:
  RVZ_BLOCK(0xA8BA, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5D));
done:
  RVZ_BLOCK(0xA8BC, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA8BC);
step:
  RVZ_BLOCK(0xA8BD, RVZ_N(1, 1, 0xAD, 0x18, 0x6D, 0xAA, 0xBD, 0x8D, 0xAE, 0xBD, 0x85, 0xA0, 0x20));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x031D));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs(cpu, 0x031E));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xA7B8, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x031C));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x031D));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xA7F4, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_ldy<1>(cpu, 0x08);
  RVZ_JSR(0xD077, 0xA8D5);
  RVZ_BLOCK(0xA8D8, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA8D8);
}
RVZ_ROUTINE(RuzaState_SpinAttack, 0x07A804, M1X1)

// $07:AAA1 bank_07_AAA1: the return that ends the desert prayer (A action 0
// has no per-frame work).
RVZ_BODY(bank_07_AAA1) {
  RVZ_BLOCK(0xAAA1, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xAAA1);
}
RVZ_ROUTINE(bank_07_AAA1, 0x07AAA1, M1X1)

int Ruza_ForceUnequipCape_M1X1(CpuState *cpu);
int Ruza_ForceUnequipCape_quietly_M1X1(CpuState *cpu);

namespace {

// The cape's drain step in two parts: the countdown $4C reloaded from the
// drain table at $07:ADBE by the magic-use level with the meter loaded (Z set
// when it is empty), then one point taken (Z set when that empties it).
inline void cape_drain_reload(CpuState *cpu) {
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF37B));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xADBE, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4C));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF36E));
}
constexpr uint32_t kCapeDrainReloadCycles = RVZ_N(1, 1, 0xAF, 0xA8, 0xB9, 0x85, 0xAF);
inline void cape_take_point(CpuState *cpu) {
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF36E));
}
constexpr uint32_t kCapeTakePointCycles = RVZ_N(1, 1, 0x38, 0xE9, 0x8F);

}  // namespace

// $07:ADC1 RuzaItem_Cape: off, once the toggle countdown $02E2 has run out, a
// Y press puts the cape on (with magic left; else the no-magic ending of the
// magic cost check) with a poof and sound $14; until then the player is held
// as by an item. Worn, the player is invulnerable and held, the drain takes a
// point each time $4C runs out (an emptied meter takes the cape off), and
// once $02E2 has run out a new Y press takes it off.
RVZ_BODY(RuzaItem_Cape) {
  RVZ_BLOCK(0xADC1, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x55));
  RVZ_BRANCH(!cpu->z, worn);
  RVZ_BLOCK(0xADC5, RVZ_N(1, 1, 0xCE, 0x30));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x02E2));
  RVZ_BRANCH(cpu->n, ready);
  RVZ_BLOCK(0xADCA, RVZ_N(1, 1, 0xA5, 0x29, 0x85, 0x4C));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0xF0);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
  RVZ_JMP(0xAE65, 0xADCA);
ready:
  RVZ_BLOCK(0xADD3, RVZ_N(1, 1, 0x9C, 0xA5, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02E2));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xADDA, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB073, 0xADDA);
  RVZ_BLOCK(0xADDD, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xADDF, RVZ_N(1, 1, 0xA9, 0x14, 0xAF, 0xD0));
  revoze_lda<1>(cpu, 0x40);
  revoze_trb<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF36E));
  RVZ_BRANCH(!cpu->z, put_on);
  RVZ_BLOCK(0xADE9, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0xB0D4, 0xADE9);  // the no-magic ending of RuzaCheckMagicCost
put_on:
  RVZ_BLOCK(0xADEC,
            RVZ_N(1, 1, 0x9C, 0xA9, 0x85, 0xAF, 0xA8, 0xB9, 0x85, 0xA9, 0x8D, 0xA0, 0xA9, 0x22));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x55));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF37B));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xADBE, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4C));
  revoze_lda<1>(cpu, 0x14);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02E2));
  revoze_ldy<1>(cpu, 0x04);
  revoze_lda<1>(cpu, 0x23);
  RVZ_JSL(0x09912C, 0xAE06);
  RVZ_BLOCK(0xAE0A, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x14);
  RVZ_JSR(0x8028, 0xAE0C);
done:
  RVZ_BLOCK(0xAE0F, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xAE0F);
worn:
  RVZ_BLOCK(0xAE10, RVZ_N(1, 1, 0xA9, 0x8D, 0x20));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  RVZ_JSR(0xAE65, 0xAE15);
  RVZ_BLOCK(0xAE18, RVZ_N(1, 1, 0xA5, 0x29, 0x85, 0xC6, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0xF0);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x4C));
  RVZ_BRANCH(!cpu->z, toggle);
  RVZ_BLOCK(0xAE22, kCapeDrainReloadCycles + RVZ_N(1, 1, 0xF0));
  cape_drain_reload(cpu);
  RVZ_BRANCH(cpu->z, toggle);
  RVZ_BLOCK(0xAE32, kCapeTakePointCycles + RVZ_N(1, 1, 0xF0));
  cape_take_point(cpu);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    return revoze_tail_variant(cpu, f, Ruza_ForceUnequipCape_M1X1);
  }
toggle:
  RVZ_BLOCK(0xAE3B, RVZ_N(1, 1, 0xCE, 0x10));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x02E2));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0xAE40, RVZ_N(1, 1, 0x9C, 0x24, 0x50));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02E2));
  revoze_bit<1>(cpu, revoze_ea_dp(cpu, 0xF4));
  RVZ_BRANCH(!cpu->v, done);
  return revoze_tail_variant(cpu, f, Ruza_ForceUnequipCape_M1X1);
}
RVZ_ROUTINE(RuzaItem_Cape, 0x07ADC1, M1X1)

// $07:AE47 Ruza_ForceUnequipCape: the cape comes off with a poof and sound
// $15, then runs on into the quiet removal.
RVZ_BODY(Ruza_ForceUnequipCape) {
  RVZ_BLOCK(0xAE47, RVZ_N(1, 1, 0xA0, 0xA9, 0x22));
  revoze_ldy<1>(cpu, 0x04);
  revoze_lda<1>(cpu, 0x23);
  RVZ_JSL(0x09912C, 0xAE4B);
  RVZ_BLOCK(0xAE4F, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x15);
  RVZ_JSR(0x8028, 0xAE51);
  return revoze_tail_variant(cpu, f, Ruza_ForceUnequipCape_quietly_M1X1);
}
RVZ_ROUTINE(Ruza_ForceUnequipCape, 0x07AE47, M1X1)

// $07:AE54 Ruza_ForceUnequipCape_quietly: the cape is off (toggle countdown
// $20, no invulnerability, $0360 cleared); A = $20 on return. No index
// register is used, so both entries share one body.
RVZ_SHARED_BODY(Ruza_ForceUnequipCape_quietly) {
  RVZ_BLOCK(0xAE54, RVZ_N(1, 1, 0xA9, 0x8D, 0x9C, 0x64, 0x9C, 0x60));
  revoze_lda<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02E2));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x55));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0360));
  RVZ_RTS(0xAE61);
}
RVZ_SHARED_ROUTINE(Ruza_ForceUnequipCape_quietly, 0x07AE54, M1X0, M1X1)

// $07:AE65 HaltRuzaWhenUsingItems: in rooms whose header byte $AD is 2, a
// player whose indoor collision result $0322 has both low bits set loses the
// frame's movement (deltas, held directions, $2A, $2B and the slope flags);
// on a platform the held directions are dropped in any case.
RVZ_SHARED_BODY(HaltRuzaWhenUsingItems) {
  RVZ_BLOCK(0xAE65, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xAD));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, platform);
  RVZ_BLOCK(0xAE6B, RVZ_N(1, 1, 0xAD, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0322));
  revoze_and<1>(cpu, 0x03);
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, platform);
  RVZ_BLOCK(0xAE74, 6 * RVZ_N(1, 1, 0x64));
  for (uint8_t dp : {0x30, 0x31, 0x67, 0x2A, 0x2B, 0x6B}) revoze_stz<1>(cpu, revoze_ea_dp(cpu, dp));
platform:
  RVZ_BLOCK(0xAE80, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02F5));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xAE85, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x67));
done:
  RVZ_BLOCK(0xAE87, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xAE87);
}
RVZ_SHARED_ROUTINE(HaltRuzaWhenUsingItems, 0x07AE65, M1X0, M1X1)

// $07:AE88 Ruza_HandleCape_passive_LiftCheck: from the start of a lift to the
// end of a throw (bit 7 of player_carry_state) the cape drains here, by
// running on into Player_CheckHandleCapeStuff. The index width plays no part
// here; the table decides how the continuation runs at the live widths.
RVZ_SHARED_BODY(Ruza_HandleCape_passive_LiftCheck) {
  RVZ_BLOCK(0xAE88, RVZ_N(1, 1, 0xAF, 0x30));
  revoze_lda<1>(cpu, revoze_ea_long(0x7E0308));
  if (cpu->n) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0xAE8F, 0xAE88);
  }
  RVZ_BLOCK(0xAE8E, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xAE8E);
}
RVZ_SHARED_ROUTINE(Ruza_HandleCape_passive_LiftCheck, 0x07AE88, M1X0, M1X1)

// $07:AE8F Player_CheckHandleCapeStuff: the cape's drain in frames in which
// its item routine does not run; the cape comes off when it is no longer the
// selected and current Y item, or when the drain empties the meter.
RVZ_BODY(Player_CheckHandleCapeStuff) {
  RVZ_BLOCK(0xAE8F, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x55));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xAE93, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0304));
  revoze_cmp<1>(cpu, 0x13);
  RVZ_BRANCH(!cpu->z, take_off);
  RVZ_BLOCK(0xAE9A, RVZ_N(1, 1, 0xCD, 0xD0));
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x0303));
  RVZ_BRANCH(!cpu->z, take_off);
  RVZ_BLOCK(0xAE9F, RVZ_N(1, 1, 0xC6, 0xD0));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x4C));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xAEA3, kCapeDrainReloadCycles + RVZ_N(1, 1, 0xF0));
  cape_drain_reload(cpu);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xAEB3, kCapeTakePointCycles + RVZ_N(1, 1, 0xD0));
  cape_take_point(cpu);
  RVZ_BRANCH(!cpu->z, done);
take_off:
  RVZ_BLOCK(0xAEBC, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAE47, 0xAEBC);
done:
  RVZ_BLOCK(0xAEBF, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xAEBF);
}
RVZ_ROUTINE(Player_CheckHandleCapeStuff, 0x07AE8F, M1X1)
