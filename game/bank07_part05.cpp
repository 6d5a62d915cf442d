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

// $07:A91A RuzaItem_Mirror: a fresh press with follower $0A shows message $0121
// (the press stays latched); otherwise the latch is cleared and the mirror
// works outdoors in the second world, indoors, or anywhere while $037F is set,
// by running on into the warp start. Else the refusal tail ($A955, shared with
// the bottle and the medallions) queues sound $3C.
int DoSwordInteractionWithTiles_Mirror_M1X1(CpuState *cpu);
RVZ_BODY(RuzaItem_Mirror) {
  RVZ_BLOCK(0xA91A, RVZ_N(M, X, 0xA5, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, clear);
  RVZ_BLOCK(0xA920, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB073, 0xA920);
  RVZ_BLOCK(0xA923, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, leave);
  RVZ_BLOCK(0xA925, RVZ_N(M, X, 0xAF, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF3CC));
  revoze_cmp<M>(cpu, 0x0A);
  RVZ_BRANCH(!cpu->z, clear);
  RVZ_BLOCK(0xA92D, RVZ_N(M, X, 0xC2) + RVZ_N(0, X, 0xA9, 0x8D, 0xE2) + RVZ_N(1, X, 0x22));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x0121);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1CF0));
  revoze_sep(cpu, 0x20);
  RVZ_JSL(0x0FFDAA, 0xA937);
leave:
  RVZ_BLOCK(0xA93B, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xA93B);
clear:
  RVZ_BLOCK(0xA93C, RVZ_N(1, X, 0xA5, 0x29, 0x85, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0xBF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, refuse);
  RVZ_BLOCK(0xA946, RVZ_N(1, X, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x037F));
  RVZ_BRANCH(!cpu->z, sword);
  RVZ_BLOCK(0xA94B, RVZ_N(1, X, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, sword);
  RVZ_BLOCK(0xA94F, RVZ_N(1, X, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, sword);
refuse:
  RVZ_BLOCK(0xA955, RVZ_N(1, X, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x3C);
  RVZ_JSR(0x8028, 0xA957);
  RVZ_BLOCK(0xA95A, RVZ_N(1, X, 0x80));
  goto done;
sword:
  return revoze_tail_variant(cpu, f, DoSwordInteractionWithTiles_Mirror_M1X1);
done:
  RVZ_BLOCK(0xA9B0, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xA9B0);
}
RVZ_ROUTINE(RuzaItem_Mirror, 0x07A91A, M1X1)

// $07:A95C DoSwordInteractionWithTiles_Mirror: indoors (unless the menu is
// blocked) hands over to the dungeon's mirror sequence and frees the two
// moving-block slots when it was accepted; outdoors (not in module $0B) records
// the world of departure and the portal spot and starts the warp submodule $23
// with the player in the crossing state $14.
RVZ_BODY(DoSwordInteractionWithTiles_Mirror) {
  RVZ_BLOCK(0xA95C, RVZ_N(1, X, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(cpu->z, outdoors);
  RVZ_BLOCK(0xA960, RVZ_N(1, X, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FFC));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA965, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x02A1B1, 0xA965);
  RVZ_BLOCK(0xA969, RVZ_N(1, X, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_cmp<1>(cpu, 0x3C);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xA970, RVZ_N(1, X, 0x9C, 0x9C, 0x60));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x05FC));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x05FD));
  RVZ_RTS(0xA976);
outdoors:
  RVZ_BLOCK(0xA977, RVZ_N(1, X, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x0B);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xA97D, RVZ_N(1, X, 0xA5, 0x29, 0x85, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<1>(cpu, 0x40);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x7B));
  RVZ_BRANCH(cpu->z, first);
  RVZ_BLOCK(0xA985, RVZ_N(1, X, 0xA5, 0x8D, 0xA5, 0x8D, 0xA5, 0x8D, 0xA5, 0x8D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x1ADF));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x1AEF));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x1ABF));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x1ACF));
first:
  RVZ_BLOCK(0xA999, RVZ_N(1, X, 0xA9, 0x85, 0x9C, 0xA9, 0x8D, 0x64, 0x64, 0x64, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x23);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03F8));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02DB));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_lda<1>(cpu, 0x14);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x005D));
done:
  RVZ_BLOCK(0xA9B0, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xA9B0);
}
RVZ_ROUTINE(DoSwordInteractionWithTiles_Mirror, 0x07A95C, M1X0, M1X1)

// $07:A9B1 RuzaState_CrossingWorlds: the landing check after a warp. Arrived in
// the other world on a blocked spot (a point of the upper pair blocked, or
// both lower points) or in deep water without flippers: back to the world of
// departure (submodule $2C). Deep water with flippers: swimming. Otherwise the
// crossing ends on foot, or as the bunny in the second world without the pearl.
RVZ_BODY(RuzaState_CrossingWorlds) {
  RVZ_BLOCK(0xA9B1, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x07F1E6, 0xA9B1);
  RVZ_BLOCK(0xA9B5, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xD6F4, 0xA9B5);
  RVZ_BLOCK(0xA9B8, RVZ_N(M, X, 0xA5, 0x29, 0xC5, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<M>(cpu, 0x40);
  revoze_cmp<M>(cpu, revoze_ea_dp(cpu, 0x7B));
  RVZ_BRANCH(cpu->z, water);
  RVZ_BLOCK(0xA9C0, RVZ_N(M, X, 0xA5, 0x05, 0x85, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_ora<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<M>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, water);
  RVZ_BLOCK(0xA9CA, RVZ_N(M, X, 0xA5, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<M>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, back);
  RVZ_BLOCK(0xA9D0, RVZ_N(M, X, 0xA5, 0x29, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<M>(cpu, 0x0C);
  revoze_cmp<M>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->z, water);
back:
  RVZ_BLOCK(0xA9D8, RVZ_N(M, X, 0xA9, 0x85, 0x9C, 0xA9, 0x8D, 0x64, 0x64, 0x64, 0xA9, 0x85, 0x60));
  revoze_lda<M>(cpu, 0x2C);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x03F8));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x02DB));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_lda<M>(cpu, 0x14);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_RTS(0xA9EE);
water:
  RVZ_BLOCK(0xA9EF, RVZ_N(M, X, 0xAD, 0x29, 0x3A, 0x2D, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<M>(cpu, 0x0F);
  revoze_dec_a<M>(cpu);
  revoze_and<M>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<M>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, dry);
  RVZ_BLOCK(0xA9FC, RVZ_N(M, X, 0xAF, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF356));
  RVZ_BRANCH(cpu->z, noswim);
  RVZ_BLOCK(0xAA02, RVZ_N(M, X, 0xA9, 0x8D, 0xA5, 0x8D, 0x22));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0340));
  RVZ_JSL(0x07983A, 0xAA0C);
  RVZ_BLOCK(0xAA10, RVZ_N(M, X, 0xA9, 0x85, 0x20));
  revoze_lda<M>(cpu, 0x04);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JSR(0xAE54, 0xAA14);
  RVZ_BLOCK(0xAA17, RVZ_N(M, X, 0x64, 0x60));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5E));
  RVZ_RTS(0xAA19);
noswim:
  RVZ_BLOCK(0xAA1A, RVZ_N(M, X, 0xA5, 0x29, 0xC5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<M>(cpu, 0x40);
  revoze_cmp<M>(cpu, revoze_ea_dp(cpu, 0x7B));
  RVZ_BRANCH(!cpu->z, back);
  RVZ_BLOCK(0xAA22, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x01FFB6, 0xAA22);
dry:
  RVZ_BLOCK(0xAA26, RVZ_N(M, X, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(cpu->z, clear);
  RVZ_BLOCK(0xAA2B, RVZ_N(M, X, 0x9C, 0xAD, 0x85));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0340));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x26));
clear:
  RVZ_BLOCK(0xAA33, RVZ_N(M, X, 0x9C, 0x9C, 0x64, 0x64, 0x64, 0x64, 0x9C, 0x64, 0xA5, 0x29, 0xC5, 0xF0));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0374));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0372));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x032B));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<M>(cpu, 0x40);
  revoze_cmp<M>(cpu, revoze_ea_dp(cpu, 0x7B));
  RVZ_BRANCH(cpu->z, same);
  RVZ_BLOCK(0xAA4E, RVZ_N(M, X, 0xC2) + RVZ_N(0, X, 0x9C, 0xE2));
  revoze_rep(cpu, 0x20);
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x04AC));
  revoze_sep(cpu, 0x20);
same:
  RVZ_BLOCK(0xAA55, RVZ_N(1, X, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(cpu->z, ground);
  RVZ_BLOCK(0xAA5B, RVZ_N(1, X, 0xAF, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF357));
  RVZ_BRANCH(!cpu->z, ground);
  RVZ_BLOCK(0xAA61, RVZ_N(1, X, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x17);
  goto set;
ground:
  RVZ_BLOCK(0xAA65, RVZ_N(1, X, 0xA9));
  revoze_lda<1>(cpu, 0x00);
set:
  RVZ_BLOCK(0xAA67, RVZ_N(1, X, 0x85, 0x60));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_RTS(0xAA69);
}
RVZ_ROUTINE(RuzaState_CrossingWorlds, 0x07A9B1, M1X0, M1X1)

// $07:AA6C Ruza_PerformDesertPrayer: hands the game to module $0E submodule 5
// (the prayer sequence) with the sprites frozen, the player posed and its
// sound and music cue queued. Its RTS is also the empty routine bank_07_AAA1.
RVZ_BODY(Ruza_PerformDesertPrayer) {
  RVZ_BLOCK(0xAA6C, RVZ_N(M, X, 0xA9, 0x85, 0xA5, 0x8D, 0xA9, 0x85, 0xA9, 0x8D, 0xA9, 0x8D, 0x9C, 0xA9, 0x8D, 0xA9, 0x04, 0x64, 0xA5, 0x29, 0x85, 0xA9, 0x8D, 0xA9, 0x8D, 0x60));
  revoze_lda<M>(cpu, 0x05);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x010C));
  revoze_lda<M>(cpu, 0x0E);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FC1));
  revoze_lda<M>(cpu, 0x16);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x030B));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_lda<M>(cpu, 0x01);
  revoze_tsb<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<M>(cpu, 0xF0);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_lda<M>(cpu, 0x11);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x012D));
  revoze_lda<M>(cpu, 0xF2);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x012C));
  RVZ_RTS(0xAAA1);
}
RVZ_ROUTINE(Ruza_PerformDesertPrayer, 0x07AA6C, M1X0, M1X1)

// $07:AAA1 bank_07_AAA1: the return that ends the desert prayer (A action 0
// has no per-frame work).
RVZ_BODY(bank_07_AAA1) {
  RVZ_BLOCK(0xAAA1, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xAAA1);
}
RVZ_ROUTINE(bank_07_AAA1, 0x07AAA1, M1X1)

// $07:AAA2 HandleFollowersAfterMirroring: after a warp refreshes tile
// detection, changes the follower to its other-world form (the dwarves swap
// with a poof; the lost ones leave; the bomb and the other follower are dropped
// when their byte says so), then adds the bunny poof without the pearl or takes
// a worn cape off. All of it 8-bit; the caller's widths come back with P.
RVZ_BODY(HandleFollowersAfterMirroring) {
  RVZ_BLOCK(0xAAA2, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0x08, 0xE2) + RVZ_N(1, X, 0xA0, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_php(cpu);
  revoze_sep(cpu, 0x20);
  revoze_ldy<X>(cpu, 0x00);
  RVZ_JSR(0xD077, 0xAAAA);
  RVZ_BLOCK(0xAAAD, RVZ_N(1, X, 0x64, 0xAF, 0xC9, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CC));
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, drop);
  RVZ_BLOCK(0xAAB7, RVZ_N(1, X, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x0D);
  RVZ_BRANCH(!cpu->z, not0d);
  RVZ_BLOCK(0xAABB, RVZ_N(1, X, 0xA9, 0x8D, 0x9C, 0x80));
  revoze_lda<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x04B4));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x04B5));
  goto drop;
not0d:
  RVZ_BLOCK(0xAAC5, RVZ_N(1, X, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->z, none);
  RVZ_BLOCK(0xAAC9, RVZ_N(1, X, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x0A);
  RVZ_BRANCH(!cpu->z, not0a);
none:
  RVZ_BLOCK(0xAACD, RVZ_N(1, X, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x00);
  goto zero;
not0a:
  RVZ_BLOCK(0xAAD1, RVZ_N(1, X, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x08);
  RVZ_BRANCH(!cpu->z, not08);
  RVZ_BLOCK(0xAAD5, RVZ_N(1, X, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x07);
  goto swap;
not08:
  RVZ_BLOCK(0xAAD9, RVZ_N(1, X, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, bunny);
  RVZ_BLOCK(0xAADD, RVZ_N(1, X, 0xA9));
  revoze_lda<1>(cpu, 0x08);
swap:
  RVZ_BLOCK(0xAADF, RVZ_N(1, X, 0x8F, 0x22));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF3CC));
  RVZ_JSL(0x00D423, 0xAAE3);
  RVZ_BLOCK(0xAAE7, RVZ_N(1, X, 0xA0, 0xA9, 0x22));
  revoze_ldy<X>(cpu, 0x04);
  revoze_lda<1>(cpu, 0x40);
  RVZ_JSL(0x09915F, 0xAAEB);
  RVZ_BLOCK(0xAAEF, RVZ_N(1, X, 0x80));
  goto bunny;
drop:
  RVZ_BLOCK(0xAAF1, RVZ_N(1, X, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3D3));
  RVZ_BRANCH(cpu->z, bunny);
  RVZ_BLOCK(0xAAF7, RVZ_N(1, X, 0xA9, 0x8F));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF3D3));
zero:
  RVZ_BLOCK(0xAAFD, RVZ_N(1, X, 0x8F));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF3CC));
bunny:
  RVZ_BLOCK(0xAB01, RVZ_N(1, X, 0xAF, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF357));
  RVZ_BRANCH(!cpu->z, guard);
  RVZ_BLOCK(0xAB07, RVZ_N(1, X, 0xA0, 0xA9, 0x22));
  revoze_ldy<X>(cpu, 0x04);
  revoze_lda<1>(cpu, 0x23);
  RVZ_JSL(0x099102, 0xAB0B);
  RVZ_BLOCK(0xAB0F, RVZ_N(1, X, 0x20));
  RVZ_JSR(0xAE54, 0xAB0F);
  RVZ_BLOCK(0xAB12, RVZ_N(1, X, 0x9C, 0x80));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02E2));
  goto out;
guard:
  RVZ_BLOCK(0xAB17, RVZ_N(1, X, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x55));
  RVZ_BRANCH(cpu->z, out);
  RVZ_BLOCK(0xAB1B, RVZ_N(1, X, 0x20));
  RVZ_JSR(0xAE47, 0xAB1B);
  RVZ_BLOCK(0xAB1E, RVZ_N(1, X, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02E2));
out:
  RVZ_BLOCK(0xAB21, RVZ_N(1, X, 0x28, 0xAB, 0x6B));
  revoze_plp(cpu);
  revoze_plb(cpu);
  RVZ_RTL(0xAB23);
}
RVZ_ROUTINE(HandleFollowersAfterMirroring, 0x07AAA2, M0X1, M1X1)

// $07:AB25 RuzaItem_Grapple: on a fresh Y press (no item in use, no doorway,
// not pushing sideways) fires the hook and puts the player into the grappling
// state, invulnerable and standing still.
RVZ_BODY(RuzaItem_Grapple) {
  RVZ_BLOCK(0xAB25, RVZ_N(M, X, 0xA5, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xAB2B, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xAB2F, RVZ_N(M, X, 0xA5, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_and<M>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xAB35, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB073, 0xAB35);
  RVZ_BLOCK(0xAB38, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xAB3A, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x9873, 0xAB3A);
  RVZ_BLOCK(0xAB3D, RVZ_N(M, X, 0xA9, 0x8D, 0x85, 0xA5, 0x09, 0x85, 0xA9, 0x85, 0xA5, 0x29, 0x85, 0xA9, 0x8D, 0xA9, 0x8D, 0xA9, 0x8D, 0xA0, 0xA9, 0x22));
  revoze_lda<M>(cpu, 0x00);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_ora<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_lda<M>(cpu, 0x07);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<M>(cpu, 0xF0);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_lda<M>(cpu, 0x04);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x037A));
  revoze_lda<M>(cpu, 0x13);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x005D));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_ldy<X>(cpu, 0x03);
  revoze_lda<M>(cpu, 0x1F);
  RVZ_JSL(0x099B10, 0xAB67);
done:
  RVZ_BLOCK(0xAB6B, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xAB6B);
}
RVZ_ROUTINE(RuzaItem_Grapple, 0x07AB25, M1X1)

// $07:AB7C RuzaState_Grappling: follows the hook. Without a hook the state ends
// when the item timer runs out; while the hook flies only the wall response
// runs; once it holds, the player is dragged towards it at fixed per-direction
// speeds (tables $07:AB6C-$07:AB7B by the hook's direction) until close enough
// or the hook's extension count runs out, then lands on ground, water or a pit.
RVZ_BODY(RuzaState_Grappling) {
  RVZ_BLOCK(0xAB7C, RVZ_N(M, X, 0x9C, 0x64, 0x64, 0xA2));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0373));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_ldx<X>(cpu, 0x04);
search:
  RVZ_BLOCK(0xAB85, RVZ_N(M, X, 0xBD, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<M>(cpu, 0x1F);
  RVZ_BRANCH(cpu->z, found);
  RVZ_BLOCK(0xAB8C, RVZ_N(M, X, 0xCA, 0x10));
  revoze_dex<X>(cpu);
  RVZ_BRANCH(!cpu->n, search);
  RVZ_BLOCK(0xAB8F, RVZ_N(M, X, 0xC6, 0x10));
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(!cpu->n, ret1);
  RVZ_BLOCK(0xAB93, RVZ_N(M, X, 0x9C, 0xA9, 0x8D, 0xA5, 0x29, 0x85, 0xA5, 0x29, 0x85, 0xAD, 0x29, 0x8D, 0xA9, 0x85, 0xA5, 0xC9, 0x90));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_lda<M>(cpu, 0x00);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0xBF);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<M>(cpu, 0xFE);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x037A));
  revoze_and<M>(cpu, 0xFB);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x037A));
  revoze_lda<M>(cpu, 0x00);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<M>(cpu, 0x09);
  RVZ_BRANCH(!cpu->c, ret1);
  RVZ_BLOCK(0xABB9, RVZ_N(M, X, 0xA9, 0x85));
  revoze_lda<M>(cpu, 0x09);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3C));
ret1:
  RVZ_BLOCK(0xABBD, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xABBD);
found:
  RVZ_BLOCK(0xABBE, RVZ_N(M, X, 0xC6, 0x10));
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(!cpu->n, timer);
  RVZ_BLOCK(0xABC2, RVZ_N(M, X, 0x64));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x3D));
timer:
  RVZ_BLOCK(0xABC4, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x037E));
  RVZ_BRANCH(!cpu->z, drag);
  RVZ_BLOCK(0xABC9, RVZ_N(M, X, 0xA5, 0x85, 0xA5, 0x85, 0x64, 0x64, 0x4C));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3F));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_JMP(0xB7C7, 0xABD5);
drag:
  RVZ_BLOCK(0xABD8, RVZ_N(M, X, 0x9C, 0xAE, 0xDE, 0x10));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x02F5));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x039D));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x0C5E, cpu->X));
  RVZ_BRANCH(!cpu->n, pull);
  RVZ_BLOCK(0xABE3, RVZ_N(M, X, 0x9E, 0x82));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0C5E, cpu->X));
  goto arrive;
pull:
  RVZ_BLOCK(0xABE9, RVZ_N(M, X, 0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xBC, 0xB9, 0x85, 0x64, 0x10));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C18, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xAB6C, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x05));
  RVZ_BRANCH(!cpu->n, yoff);
  RVZ_BLOCK(0xAC09, RVZ_N(M, X, 0xC6));
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x05));
yoff:
  RVZ_BLOCK(0xAC0B, RVZ_N(M, X, 0xB9, 0x85, 0x64, 0x10));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xAB70, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x07));
  RVZ_BRANCH(!cpu->n, xoff);
  RVZ_BLOCK(0xAC14, RVZ_N(M, X, 0xC6));
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x07));
xoff:
  RVZ_BLOCK(0xAC16, RVZ_N(M, X, 0x64, 0x64, 0xB9, 0x85, 0x64, 0xB9, 0x85, 0x64, 0xC2) + RVZ_N(0, X, 0xA5, 0x18, 0x65, 0x38, 0xE5, 0x10));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xAB74, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xAB78, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x20));
  RVZ_BRANCH(!cpu->n, ydist);
  RVZ_BLOCK(0xAC34, RVZ_N(0, X, 0x49, 0x1A));
  revoze_eor<0>(cpu, 0xFFFF);
  revoze_inc_a<0>(cpu);
ydist:
  RVZ_BLOCK(0xAC38, RVZ_N(0, X, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x0002);
  RVZ_BRANCH(!cpu->c, ydone);
  RVZ_BLOCK(0xAC3D, RVZ_N(0, X, 0xA5, 0x29, 0x05, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_and<0>(cpu, 0xFF00);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x27));
ydone:
  RVZ_BLOCK(0xAC46, RVZ_N(0, X, 0xA5, 0x18, 0x65, 0x38, 0xE5, 0x10));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x22));
  RVZ_BRANCH(!cpu->n, xdist);
  RVZ_BLOCK(0xAC50, RVZ_N(0, X, 0x49, 0x1A));
  revoze_eor<0>(cpu, 0xFFFF);
  revoze_inc_a<0>(cpu);
xdist:
  RVZ_BLOCK(0xAC54, RVZ_N(0, X, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x0002);
  RVZ_BRANCH(!cpu->c, xdone);
  RVZ_BLOCK(0xAC59, RVZ_N(0, X, 0xA5, 0x29, 0x05, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_and<0>(cpu, 0xFF00);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x0A));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x28));
xdone:
  RVZ_BLOCK(0xAC62, RVZ_N(0, X, 0xE2) + RVZ_N(1, X, 0xA5, 0x05, 0xD0));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x28));
  RVZ_BRANCH(!cpu->z, move);
  RVZ_BLOCK(0xAC6A, RVZ_N(1, X, 0x82));
  goto arrive;
move:
  RVZ_BLOCK(0xAC6D, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x07E370, 0xAC6D);
  RVZ_BLOCK(0xAC71, RVZ_N(1, X, 0xA0, 0x20));
  revoze_ldy<X>(cpu, 0x05);
  RVZ_JSR(0xD077, 0xAC73);
  RVZ_BLOCK(0xAC76, RVZ_N(1, X, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(cpu->z, ground);
  RVZ_BLOCK(0xAC7A, RVZ_N(1, X, 0xAD, 0x4A, 0x4A, 0x4A, 0x4A, 0x0D, 0x0D, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x036D));
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x036D));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x036E));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, ground);
  RVZ_BLOCK(0xAC8B, RVZ_N(1, X, 0xCE, 0x10));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x03F9));
  RVZ_BRANCH(!cpu->n, ground);
  RVZ_BLOCK(0xAC90, RVZ_N(1, X, 0xA9, 0x8D, 0xAD, 0x49, 0x8D));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03F9));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x037E));
  revoze_eor<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037E));
ground:
  RVZ_BLOCK(0xAC9D, RVZ_N(1, X, 0x9C, 0xAD, 0x29, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x037E));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, camera);
  RVZ_BLOCK(0xACA7, RVZ_N(1, X, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0357));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, shallow);
  RVZ_BLOCK(0xACAE, RVZ_N(1, X, 0xA9, 0x8D, 0x20));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  RVZ_JSR(0xD2C6, 0xACB3);
  RVZ_BLOCK(0xACB6, RVZ_N(1, X, 0xB0));
  RVZ_BRANCH(cpu->c, camera);
  RVZ_BLOCK(0xACB8, RVZ_N(1, X, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x1A);
  RVZ_JSR(0x8028, 0xACBA);
  RVZ_BLOCK(0xACBD, RVZ_N(1, X, 0x80));
  goto camera;
shallow:
  RVZ_BLOCK(0xACBF, RVZ_N(1, X, 0xAD, 0x0D, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0359));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, camera);
  RVZ_BLOCK(0xACC9, RVZ_N(1, X, 0xA9, 0x8D, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<1>(cpu, 0x70);
  RVZ_BRANCH(!cpu->z, grass);
  RVZ_BLOCK(0xACD4, RVZ_N(1, X, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x1B);
  goto sound;
grass:
  RVZ_BLOCK(0xACD8, RVZ_N(1, X, 0xA9));
  revoze_lda<1>(cpu, 0x1C);
sound:
  RVZ_BLOCK(0xACDA, RVZ_N(1, X, 0x20));
  RVZ_JSR(0x8028, 0xACDA);
camera:
  RVZ_BLOCK(0xACDD, RVZ_N(1, X, 0x20));
  RVZ_JSR(0xE8F0, 0xACDD);
  RVZ_BLOCK(0xACE0, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xACE0);
arrive:
  RVZ_BLOCK(0xACE1, RVZ_N(1, X, 0xAE, 0x9E, 0xAD, 0x8D, 0x64, 0x9C, 0x64, 0x9C, 0xA5, 0x29, 0x85, 0xA5, 0x29, 0x85, 0xAD, 0x29, 0x8D, 0x9C, 0xBD, 0xF0));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x039D));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02D3));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02D1));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0xBF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x037A));
  revoze_and<1>(cpu, 0xFB);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037A));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03A4, cpu->X));
  RVZ_BRANCH(cpu->z, nearby);
  RVZ_BLOCK(0xAD13, RVZ_N(1, X, 0xAD, 0x49, 0x8D, 0xC6, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0476));
  revoze_eor<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0476));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0xA4));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x044A));
  RVZ_BRANCH(!cpu->z, layer);
  RVZ_BLOCK(0xAD22, RVZ_N(1, X, 0xA5, 0x8D, 0x18, 0x69, 0x85, 0x80));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x048E));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  goto flip;
layer:
  RVZ_BLOCK(0xAD2E, RVZ_N(1, X, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, quads);
flip:
  RVZ_BLOCK(0xAD32, RVZ_N(1, X, 0xA5, 0x49, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_eor<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
quads:
  RVZ_BLOCK(0xAD38, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x02B929, 0xAD38);
nearby:
  RVZ_BLOCK(0xAD3C, RVZ_N(1, X, 0x20));
  RVZ_JSR(0xCF12, 0xAD3C);
  RVZ_BLOCK(0xAD3F, RVZ_N(1, X, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, pit);
  RVZ_BLOCK(0xAD46, RVZ_N(1, X, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(!cpu->z, pit);
  RVZ_BLOCK(0xAD4B, RVZ_N(1, X, 0xA9, 0x8D, 0xA5, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  RVZ_JSL(0x07983A, 0xAD55);
  RVZ_BLOCK(0xAD59, RVZ_N(1, X, 0xA0, 0xA9, 0x22));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<1>(cpu, 0x15);
  RVZ_JSL(0x0998FC, 0xAD5D);
  RVZ_BLOCK(0xAD61, RVZ_N(1, X, 0xA9, 0x85, 0x20));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JSR(0xAE54, 0xAD65);
  RVZ_BLOCK(0xAD68, RVZ_N(1, X, 0x9C, 0x9C, 0x9C, 0x64, 0xA5, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(cpu->z, cap);
  RVZ_BLOCK(0xAD77, RVZ_N(1, X, 0xA9, 0x85, 0x80));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  goto cap;
pit:
  RVZ_BLOCK(0xAD7D, RVZ_N(1, X, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, land);
  RVZ_BLOCK(0xAD83, RVZ_N(1, X, 0xA9, 0x85, 0x64, 0xA9, 0x85, 0x85, 0x80));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5A));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  goto cap;
land:
  RVZ_BLOCK(0xAD91, RVZ_N(1, X, 0xA5, 0x85, 0xA5, 0x85, 0xA5, 0x85, 0xA5, 0x85, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3F));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x40));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x41));
  RVZ_JSR(0xB7C7, 0xADA1);
  RVZ_BLOCK(0xADA4, RVZ_N(1, X, 0x20));
  RVZ_JSR(0xE8F0, 0xADA4);
  RVZ_BLOCK(0xADA7, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xADA7);
cap:
  RVZ_BLOCK(0xADA8, RVZ_N(1, X, 0xA5, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xADAE, RVZ_N(1, X, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3C));
done:
  RVZ_BLOCK(0xADB2, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xADB2);
}
RVZ_ROUTINE(RuzaState_Grappling, 0x07AB7C, M1X1)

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

// $07:AEC0 RuzaItem_CaneOfDoridar: a fresh press (not on a platform, not in a
// doorway) makes a block, or has an existing one in slots 0-4 explode without
// paying magic, then plays the three-step swing (durations $07:9EEC) with the
// player halted. A press short of magic keeps the Y latch, so the swing plays
// without a block.
RVZ_BODY(RuzaItem_CaneOfDoridar) {
  RVZ_BLOCK(0xAEC0, RVZ_N(M, X, 0x24, 0x70));
  revoze_bit<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_BRANCH(cpu->v, swing);
  RVZ_BLOCK(0xAEC4, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x02F5));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xAEC9, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xAECD, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB073, 0xAECD);
  RVZ_BLOCK(0xAED0, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xAED2, RVZ_N(M, X, 0xA2));
  revoze_ldx<X>(cpu, 0x04);
find:
  RVZ_BLOCK(0xAED4, RVZ_N(M, X, 0xBD, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<M>(cpu, 0x2C);
  RVZ_BRANCH(cpu->z, make);
  RVZ_BLOCK(0xAEDB, RVZ_N(M, X, 0xCA, 0x10));
  revoze_dex<X>(cpu);
  RVZ_BRANCH(!cpu->n, find);
  RVZ_BLOCK(0xAEDE, RVZ_N(M, X, 0xA2, 0x20));
  revoze_ldx<X>(cpu, 0x04);
  RVZ_JSR(0xB0AB, 0xAEE0);
  RVZ_BLOCK(0xAEE3, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, done);
make:
  RVZ_BLOCK(0xAEE5, RVZ_N(M, X, 0xA9, 0x8D, 0xA0, 0xA9, 0x22));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0350));
  revoze_ldy<X>(cpu, 0x01);
  revoze_lda<M>(cpu, 0x2C);
  RVZ_JSL(0x08E078, 0xAEEE);
  RVZ_BLOCK(0xAEF2, RVZ_N(M, X, 0xAD, 0x85, 0x64, 0x9C, 0x9C, 0xA9, 0x0C));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x9EEC));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_lda<M>(cpu, 0x08);
  revoze_tsb<M>(cpu, revoze_ea_abs(cpu, 0x037A));
swing:
  RVZ_BLOCK(0xAF04, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xAE65, 0xAF04);
  RVZ_BLOCK(0xAF07, RVZ_N(M, X, 0xA5, 0x29, 0x85, 0xC6, 0x10));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<M>(cpu, 0xF0);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0xAF11, RVZ_N(M, X, 0xEE, 0xAE, 0xBD, 0x85, 0xE0, 0xD0));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9EEC, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_cpx<X>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xAF20, RVZ_N(M, X, 0x64, 0x9C, 0x64, 0x9C, 0xA5, 0x29, 0x85, 0xA9, 0x1C));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0350));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0xBF);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_lda<M>(cpu, 0x08);
  revoze_trb<M>(cpu, revoze_ea_abs(cpu, 0x037A));
done:
  RVZ_BLOCK(0xAF35, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xAF35);
}
RVZ_ROUTINE(RuzaItem_CaneOfDoridar, 0x07AEC0, M1X1)

// $07:AF3E RuzaItem_CaneOfDozov: ignored while a spark is out; a fresh paid
// press starts the wind-up spark and the three-step swing (durations $07:AF3B,
// whose step-3 entry is this routine's first byte) with sound $2A at step 1.
RVZ_BODY(RuzaItem_CaneOfDozov) {
  RVZ_BLOCK(0xAF3E, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xAFB5, 0xAF3E);
  RVZ_BLOCK(0xAF41, RVZ_N(M, X, 0xB0));
  RVZ_BRANCH(cpu->c, done);
  RVZ_BLOCK(0xAF43, RVZ_N(M, X, 0x24, 0x70));
  revoze_bit<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_BRANCH(cpu->v, swing);
  RVZ_BLOCK(0xAF47, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xAF4B, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB073, 0xAF4B);
  RVZ_BLOCK(0xAF4E, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xAF50, RVZ_N(M, X, 0xA2, 0x20));
  revoze_ldx<X>(cpu, 0x08);
  RVZ_JSR(0xB0AB, 0xAF52);
  RVZ_BLOCK(0xAF55, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, end);
  RVZ_BLOCK(0xAF57, RVZ_N(M, X, 0xA0, 0xA9, 0x22));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, 0x30);
  RVZ_JSL(0x098EE0, 0xAF5B);
  RVZ_BLOCK(0xAF5F, RVZ_N(M, X, 0x64, 0xAD, 0x85, 0x9C, 0x9C, 0xA9, 0x8D, 0xA9, 0x04, 0x64));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x79));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0xAF3B));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_lda<M>(cpu, 0x08);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x037A));
  revoze_lda<M>(cpu, 0x01);
  revoze_tsb<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2E));
swing:
  RVZ_BLOCK(0xAF77, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xAE65, 0xAF77);
  RVZ_BLOCK(0xAF7A, RVZ_N(M, X, 0xA5, 0x29, 0x85, 0xC6, 0x10));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<M>(cpu, 0xF0);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0xAF84, RVZ_N(M, X, 0xAE, 0xE8, 0x8E, 0xBD, 0x85, 0xE0, 0xD0));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_inx<X>(cpu);
  revoze_stx<X>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xAF3B, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_cpx<X>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, three);
  RVZ_BLOCK(0xAF94, RVZ_N(M, X, 0xDA, 0xA9, 0x20));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_lda<M>(cpu, 0x2A);
  RVZ_JSR(0x802F, 0xAF97);
  RVZ_BLOCK(0xAF9A, RVZ_N(M, X, 0xFA));
  revoze_pull_index<X>(cpu, cpu->X);
three:
  RVZ_BLOCK(0xAF9B, RVZ_N(M, X, 0xE0, 0xD0));
  revoze_cpx<X>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, done);
end:
  RVZ_BLOCK(0xAF9F, RVZ_N(M, X, 0x9C, 0x9C, 0xA5, 0x29, 0x85, 0x9C, 0xA9, 0x14));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0x80);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x037A));
  revoze_lda<M>(cpu, 0x01);
  revoze_trb<M>(cpu, revoze_ea_dp(cpu, 0x50));
done:
  RVZ_BLOCK(0xAFB2, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xAFB2);
}
RVZ_ROUTINE(RuzaItem_CaneOfDozov, 0x07AF3E, M1X1)

// $07:AFB5 SearchForDozovSpark: carry set when no cane swing runs and a Dozov
// spark sits in slots 4-0 (X = its slot).
RVZ_BODY(SearchForDozovSpark) {
  RVZ_BLOCK(0xAFB5, RVZ_N(M, X, 0xAD, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x037A));
  revoze_and<M>(cpu, 0x08);
  RVZ_BRANCH(!cpu->z, none);
  RVZ_BLOCK(0xAFBC, RVZ_N(M, X, 0xA2));
  revoze_ldx<X>(cpu, 0x04);
find:
  RVZ_BLOCK(0xAFBE, RVZ_N(M, X, 0xBD, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<M>(cpu, 0x31);
  RVZ_BRANCH(cpu->z, found);
  RVZ_BLOCK(0xAFC5, RVZ_N(M, X, 0xCA, 0x10));
  revoze_dex<X>(cpu);
  RVZ_BRANCH(!cpu->n, find);
none:
  RVZ_BLOCK(0xAFC8, RVZ_N(M, X, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0xAFC9);
found:
  RVZ_BLOCK(0xAFCA, RVZ_N(M, X, 0x38, 0x60));
  revoze_set_c(cpu, true);
  RVZ_RTS(0xAFCB);
}
RVZ_ROUTINE(SearchForDozovSpark, 0x07AFB5, M1X1)

// $07:AFF8 RuzaItem_Net: a fresh press starts the ten-step swing, three frames
// a step, whose poses come from $07:AFCC at the facing's base ($07:AFF4) plus
// the step; the player is halted throughout.
RVZ_BODY(RuzaItem_Net) {
  RVZ_BLOCK(0xAFF8, RVZ_N(M, X, 0x24, 0x70));
  revoze_bit<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_BRANCH(cpu->v, swing);
  RVZ_BLOCK(0xAFFC, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xB000, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB073, 0xB000);
  RVZ_BLOCK(0xB003, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xB005, RVZ_N(M, X, 0xA5, 0x4A, 0xA8, 0xBE, 0xBD, 0x8D, 0xA9, 0x85, 0x9C, 0xA9, 0x8D, 0xA9, 0x04, 0x64, 0xA9, 0x20));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lsr_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_ldx<X>(cpu, revoze_ea_abs_read(cpu, 0xAFF4, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xAFCC, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_lda<M>(cpu, 0x03);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_lda<M>(cpu, 0x10);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x037A));
  revoze_lda<M>(cpu, 0x01);
  revoze_tsb<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_lda<M>(cpu, 0x32);
  RVZ_JSR(0x8028, 0xB026);
swing:
  RVZ_BLOCK(0xB029, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xAE65, 0xB029);
  RVZ_BLOCK(0xB02C, RVZ_N(M, X, 0xA5, 0x29, 0x85, 0xC6, 0x10));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<M>(cpu, 0xF0);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0xB036, RVZ_N(M, X, 0xAE, 0xE8, 0x8E, 0xA9, 0x85, 0xA5, 0x4A, 0xA8, 0xB9, 0x18, 0x6D, 0xA8, 0xB9, 0x8D, 0xE0, 0xD0));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_inx<X>(cpu);
  revoze_stx<X>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_lda<M>(cpu, 0x03);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lsr_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xAFF4, cpu->Y));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xAFCC, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_cpx<X>(cpu, 0x0A);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xB057, RVZ_N(M, X, 0x9C, 0x9C, 0xA5, 0x29, 0x85, 0x9C, 0xA9, 0x14, 0xA9, 0x85, 0x85));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x030D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0x80);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x037A));
  revoze_lda<M>(cpu, 0x01);
  revoze_trb<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_lda<M>(cpu, 0x80);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x44));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x45));
done:
  RVZ_BLOCK(0xB070, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xB070);
}
RVZ_ROUTINE(RuzaItem_Net, 0x07AFF8, M1X1)
