// Translated game routines with entries in $07:8000-$07:87FF: the player's
// per-frame entry with damage application and the state dispatch, the
// player's stereo-panned sound effects, the ground state and the hurt
// reaction, and the gravestone and Doridar-block follow-up of the frame.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

int HandleRuza_From1D_M1X1(CpuState *cpu);
int PlayerHandler_00_Ground_3_M1X1(CpuState *cpu);

// $07:8000 Ruza_Main: the player's frame. DB = $07 for the whole frame; the
// position at frame start is kept for the sprites, the sprite freeze is
// lifted, and the control handler runs unless the player's control is locked.
// The index width is 8-bit in both entries and the accumulator width is set
// before its first use, so one body serves both.
RVZ_SHARED_BODY(Ruza_Main) {
  RVZ_BLOCK(0x8000, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xC2) + RVZ_N(0, 1, 0xA5, 0x8D, 0xA5, 0x8D) +
                        RVZ_N(1, 1, 0xE2, 0x9C, 0xAD, 0xD0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0FC2));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0FC4));
  revoze_sep(cpu, 0x20);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0FC1));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E4));
  RVZ_BRANCH(!cpu->z, locked);
  RVZ_BLOCK(0x8019, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x807F, 0x8019);
locked:
  RVZ_BLOCK(0x801C, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8689, 0x801C);
  RVZ_BLOCK(0x801F, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0x8020);
}
RVZ_SHARED_ROUTINE(Ruza_Main, 0x078000, M0X1, M1X1)

// $07:8028 bank_07_8028 and $07:802F bank_07_802F: the sound-effect id in A,
// with the player's pan merged in, into sound queue 2 ($012E) or 3 ($012F).
RVZ_BODY(bank_07_8028) {
  RVZ_BLOCK(0x8028, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x8036, 0x8028);
  RVZ_BLOCK(0x802B, RVZ_N(1, X, 0x8D, 0x60));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  RVZ_RTS(0x802E);
}
RVZ_ROUTINE(bank_07_8028, 0x078028, M1X1)

RVZ_BODY(bank_07_802F) {
  RVZ_BLOCK(0x802F, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x8036, 0x802F);
  RVZ_BLOCK(0x8032, RVZ_N(1, X, 0x8D, 0x60));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  RVZ_RTS(0x8035);
}
RVZ_ROUTINE(bank_07_802F, 0x07802F, M1X1)

// $07:8036 PlaySfx_SetPan: A = id OR the pan of the player's screen position.
// The id is kept at $0CF8 (a word with a 16-bit accumulator); the pan routine
// returns with an 8-bit accumulator whatever the width at the call.
RVZ_BODY(PlaySfx_SetPan) {
  RVZ_BLOCK(0x8036, RVZ_N(M, X, 0x8D, 0x22));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0CF8));
  RVZ_JSL(0x0DBB67, 0x8039);
  RVZ_BLOCK(0x803D, RVZ_N(1, X, 0x0D, 0x60));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0CF8));
  RVZ_RTS(0x8040);
}
RVZ_ROUTINE(PlaySfx_SetPan, 0x078036, M0X1, M1X1)

namespace {

// PlayerStateTable ($07:8041): the handler of each player state, $00-$1E.
constexpr uint16_t kPlayerStateHandlers[31] = {
    0x8109, 0x92D3, 0x86B5, 0xA804, 0x963B, 0x8872, 0x86B5, 0x996C, 0xA50F, 0xA5F7, 0xA6D6,
    0x894E, 0x8B74, 0x8DC6, 0x8E15, 0x8C69, 0x8C69, 0x8F86, 0x915E, 0xAB7C, 0xA9B1, 0x99AC,
    0x9A5A, 0x83A1, 0x8481, 0x8570, 0x85FB, 0x867B, 0x8365, 0xB416, 0xA804,
};

}  // namespace

// $07:807F Ruza_ControlHandler: applies the damage collisions left pending
// (unless the cape makes the player immune or the player is invulnerable), ends
// the game on a health of zero or an underflow past $A7, runs the cape check
// outside the ground state and jumps to the handler of the player state.
RVZ_BODY(Ruza_ControlHandler) {
  RVZ_BLOCK(0x807F, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0373));
  RVZ_BRANCH(cpu->z, cape_check);
  RVZ_BLOCK(0x8084, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x55));
  RVZ_BRANCH(cpu->z, not_caped);
  RVZ_BLOCK(0x8088, RVZ_N(1, 1, 0x9C, 0x64, 0x64, 0x80));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0373));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x46));
  goto cape_check;
not_caped:
  RVZ_BLOCK(0x8091, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  RVZ_BRANCH(!cpu->z, cape_check);
  RVZ_BLOCK(0x8096, RVZ_N(1, 1, 0xAD, 0x85, 0x9C, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0373));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0373));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0C4A));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(!cpu->z, hurt_timer);
  RVZ_BLOCK(0x80A5, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0300));
  RVZ_BRANCH(!cpu->z, hurt_timer);
  RVZ_BLOCK(0x80AA, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(cpu->z, hurt_timer);
  RVZ_BLOCK(0x80AE, RVZ_N(1, 1, 0x9C, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x035F));
hurt_timer:
  RVZ_BLOCK(0x80B4, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  RVZ_BRANCH(!cpu->z, hurt_sound);
  RVZ_BLOCK(0x80B9, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x3A);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x031F));
hurt_sound:
  RVZ_BLOCK(0x80BE, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x26);
  RVZ_JSR(0x8028, 0x80C0);
  RVZ_BLOCK(0x80C3, RVZ_N(1, 1, 0xEE, 0xAF, 0x38, 0xE5, 0xF0));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0CFC));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF36D));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(cpu->z, death);
  RVZ_BLOCK(0x80CF, RVZ_N(1, 1, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0xA8);
  RVZ_BRANCH(cpu->c, death);
  RVZ_BLOCK(0x80D3, RVZ_N(1, 1, 0x80));
  goto store_health;
death:
  RVZ_BLOCK(0x80D5, RVZ_N(1, 1, 0xA5, 0x8F, 0xA5, 0x8F, 0xA5, 0x8D, 0xA9, 0x85, 0xA9, 0x85, 0xA9,
                          0x8D, 0x8F));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1C));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC211));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1D));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC212));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x010C));
  revoze_lda<1>(cpu, 0x12);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x031F));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF372));
store_health:
  RVZ_BLOCK(0x80F7, RVZ_N(1, 1, 0x8F));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF36D));
cape_check:
  RVZ_BLOCK(0x80FB, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_BRANCH(cpu->z, dispatch);
  RVZ_BLOCK(0x80FF, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAE8F, 0x80FF);
dispatch:
  RVZ_BLOCK(0x8102, RVZ_N(1, 1, 0xA5, 0x0A, 0xAA, 0x7C));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  if (cpu->X < 2 * 31) RVZ_JMP(kPlayerStateHandlers[cpu->X / 2], 0x8106);
  RVZ_JMP_COMPUTED(revoze_target_indirect_x(cpu, 0x8041), 0x8106);
}
RVZ_ROUTINE(Ruza_ControlHandler, 0x07807F, M1X1)

// $07:8109 RuzaState_Default: state $00. The camera cache, the toggle of
// $037F by bit 7 of $F5, then a running bunny transformation takes the frame;
// otherwise a hit player gets the hurt reaction (which follows in the ROM)
// and any other player the ground handler.
RVZ_BODY(RuzaState_Default) {
  RVZ_BLOCK(0x8109, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xF514, 0x8109);
  RVZ_BLOCK(0x810C, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF5));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, transformation);
  RVZ_BLOCK(0x8112, RVZ_N(1, 1, 0xAD, 0x49, 0x8D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x037F));
  revoze_eor<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037F));
transformation:
  RVZ_BLOCK(0x811A, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x82DA, 0x811A);
  RVZ_BLOCK(0x811D, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, normal);
  RVZ_BLOCK(0x811F, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x17);
  RVZ_BRANCH(!cpu->z, transforming);
  RVZ_BLOCK(0x8125, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0x83A1, 0x8125);
transforming:
  RVZ_BLOCK(0x8128, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8128);
normal:
  RVZ_BLOCK(0x8129, RVZ_N(1, 1, 0x9C, 0xA5, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02CA));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  if (cpu->z) {
    revoze_branch_taken(cpu);
    return revoze_tail_variant(cpu, f, PlayerHandler_00_Ground_3_M1X1);
  }
  return revoze_tail_variant(cpu, f, HandleRuza_From1D_M1X1);
}
RVZ_ROUTINE(RuzaState_Default, 0x078109, M1X1)

// $07:8130 HandleRuza_From1D: a hit player. Every action in progress ends and
// swimming is reset; with the zap flag the player is electrocuted (invulnerable,
// cape off, sound $2B) in state $07, otherwise knocked back in state $02, and
// that state's handler runs at once.
RVZ_BODY(HandleRuza_From1D) {
  RVZ_BLOCK(0x8130, RVZ_N(1, 1, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x64, 0xA5, 0x29, 0x85,
                          0x9C, 0x9C, 0x9C, 0x64, 0x22));
  for (uint16_t a : {0x0301, 0x037A, 0x020B, 0x0350, 0x030D, 0x030E, 0x030A})
    revoze_stz<1>(cpu, revoze_ea_abs(cpu, a));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3B));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0xBF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  for (uint16_t a : {0x0308, 0x0309, 0x0376}) revoze_stz<1>(cpu, revoze_ea_abs(cpu, a));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x48));
  RVZ_JSL(0x07983A, 0x8158);
  RVZ_BLOCK(0x815C, RVZ_N(1, 1, 0xA5, 0x29, 0x85, 0x64, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x25));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0360));
  RVZ_BRANCH(cpu->z, recoil);
  RVZ_BLOCK(0x8169, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x55));
  RVZ_BRANCH(cpu->z, no_cape);
  RVZ_BLOCK(0x816D, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAE54, 0x816D);
no_cape:
  RVZ_BLOCK(0x8170, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9D84, 0x8170);
  RVZ_BLOCK(0x8173, RVZ_N(1, 1, 0xA9, 0x8D, 0x9C, 0xA9, 0x85, 0x64, 0xA5, 0x29, 0x85, 0xA9, 0x20));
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
  RVZ_JSR(0x802F, 0x8189);
  RVZ_BLOCK(0x818C, RVZ_N(1, 1, 0xA9, 0x85, 0x82));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JMP(0x996C, 0x8190);
recoil:
  // Only the stores and the jump of this path are known; the two bytes after
  // each store are taken as short branches to the next instruction.
  RVZ_BLOCK(0x8193, RVZ_N(1, 1, 0x64, 0x80));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  RVZ_BLOCK(0x8197, RVZ_N(1, 1, 0xA9, 0x85, 0x80, 0x82));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JMP(0x86B5, 0x819D);
}
RVZ_ROUTINE(HandleRuza_From1D, 0x078130, M1X1)

// $07:81A0 PlayerHandler_00_Ground_3: one frame on the ground. The player is
// put on the floor; toss, A button, Y item and sword take their turns; an
// input-locked player goes to the recoil timer; otherwise the held directions
// become the walking direction before collision, velocity, animation and the
// indoor camera.
RVZ_BODY(PlayerHandler_00_Ground_3) {
  RVZ_BLOCK(0x81A0, RVZ_N(1, 1, 0xA9, 0x85, 0x85, 0x85, 0x9C, 0x20));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x25));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02C6));
  RVZ_JSR(0xB5D6, 0x81AB);
  RVZ_BLOCK(0x81AE, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, lift_check);
  RVZ_BLOCK(0x81B0, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9BAA, 0x81B0);
  RVZ_BLOCK(0x81B3, RVZ_N(1, 1, 0xAD, 0x0D, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  RVZ_BRANCH(!cpu->z, lift_check);
  RVZ_BLOCK(0x81BB, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0377));
  RVZ_BRANCH(!cpu->z, lift_check);
  RVZ_BLOCK(0x81C0, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x11);
  RVZ_BRANCH(cpu->z, lift_check);
  RVZ_BLOCK(0x81C6, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9B0E, 0x81C6);
  RVZ_BLOCK(0x81C9, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C5));
  RVZ_BRANCH(cpu->z, lift_check);
  RVZ_BLOCK(0x81CF, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9AC2, 0x81CF);
  RVZ_BLOCK(0x81D2, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, lift_check);
  RVZ_BLOCK(0x81D8, RVZ_N(1, 1, 0x64, 0x64, 0x82));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x31));
  goto end_of_frame;

lift_check:
  RVZ_BLOCK(0x81DF, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAE88, 0x81DF);
  RVZ_BLOCK(0x81E2, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  RVZ_BRANCH(cpu->z, input_gates);
  RVZ_BLOCK(0x81E6, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6B));
  RVZ_BRANCH(cpu->z, drop_actions);
  RVZ_BLOCK(0x81EA, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6B));
drop_actions:
  RVZ_BLOCK(0x81EC, RVZ_N(1, 1, 0x9C, 0x9C, 0x9C, 0x64, 0x9C, 0x9C, 0x9C, 0xA5, 0x29, 0xD0));
  for (uint16_t a : {0x030D, 0x030E, 0x030A}) revoze_stz<1>(cpu, revoze_ea_abs(cpu, a));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3B));
  for (uint16_t a : {0x0309, 0x0308, 0x0376}) revoze_stz<1>(cpu, revoze_ea_abs(cpu, a));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(!cpu->z, to_recoil);
  RVZ_BLOCK(0x8206, RVZ_N(1, 1, 0xA5, 0x29, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
to_recoil:
  RVZ_BLOCK(0x820C, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0x8711, 0x820C);

input_gates:
  RVZ_BLOCK(0x820F, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0377));
  RVZ_BRANCH(cpu->z, gate_items);
  RVZ_BLOCK(0x8214, RVZ_N(1, 1, 0x64, 0x80));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x67));
  goto skip_input;
gate_items:
  RVZ_BLOCK(0x8218, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E1));
  RVZ_BRANCH(!cpu->z, skip_input);
  RVZ_BLOCK(0x821D, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_and<1>(cpu, 0xFD);
  RVZ_BRANCH(!cpu->z, skip_input);
  RVZ_BLOCK(0x8224, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_and<1>(cpu, 0x7F);
  RVZ_BRANCH(!cpu->z, skip_input);
  RVZ_BLOCK(0x822B, RVZ_N(1, 1, 0xAD, 0x10));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  RVZ_BRANCH(!cpu->n, gate_use);
  RVZ_BLOCK(0x8230, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, skip_input);
gate_use:
  RVZ_BLOCK(0x8237, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0301));
  RVZ_BRANCH(!cpu->z, skip_input);
  RVZ_BLOCK(0x823C, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x037A));
  RVZ_BRANCH(!cpu->z, skip_input);
  RVZ_BLOCK(0x8241, RVZ_N(1, 1, 0xA5, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->c, direction_input);
  RVZ_BLOCK(0x8247, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, direction_input);
  // The bit-7 test: its last two bytes are taken as a short branch on to the
  // direction input.
  RVZ_BLOCK(0x824D, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(!cpu->z, skip_input);
  RVZ_BLOCK(0x8253, RVZ_N(1, 1, 0x80));
  goto direction_input;
skip_input:
  RVZ_BLOCK(0x8255, RVZ_N(1, 1, 0x80));
  goto movement;

direction_input:
  RVZ_BLOCK(0x8257, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x034A));
  RVZ_BRANCH(cpu->z, walking);
  RVZ_BLOCK(0x825C, RVZ_N(1, 1, 0xA9, 0x8D, 0x8D, 0xA9, 0x8D, 0x8D, 0x82));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0335));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0337));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0334));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0336));
  RVZ_JMP(0x9715, 0x826C);
walking:
  RVZ_BLOCK(0x826F, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9873, 0x826F);
  RVZ_BLOCK(0x8272, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x49));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, directions);
  RVZ_BLOCK(0x8278, RVZ_N(1, 1, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, movement);
  RVZ_BLOCK(0x827F, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, directions);
  RVZ_BLOCK(0x8285, RVZ_N(1, 1, 0x85, 0x85, 0x85, 0x85, 0x64, 0xA5, 0x29, 0x85, 0xA2, 0x8E, 0xA2,
                          0x8E, 0x80));
  for (uint8_t dp : {0x30, 0x31, 0x67, 0x26}) revoze_sta<1>(cpu, revoze_ea_dp(cpu, dp));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_and<1>(cpu, 0xF0);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_ldx<1>(cpu, 0x20);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0371));
  revoze_ldx<1>(cpu, 0x13);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0375));
  goto movement;
directions:
  RVZ_BLOCK(0x82A1, RVZ_N(1, 1, 0x85, 0xC5, 0xF0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x26));
  RVZ_BRANCH(cpu->z, same_direction);
  RVZ_BLOCK(0x82A7, RVZ_N(1, 1, 0x64, 0x64, 0x64, 0x64, 0xA2, 0x8E, 0xA2, 0x8E));
  for (uint8_t dp : {0x2A, 0x2B, 0x6B, 0x48}) revoze_stz<1>(cpu, revoze_ea_dp(cpu, dp));
  revoze_ldx<1>(cpu, 0x20);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0371));
  revoze_ldx<1>(cpu, 0x13);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0375));
same_direction:
  RVZ_BLOCK(0x82B9, RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x26));

movement:
  RVZ_BLOCK(0x82BB, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB64F, 0x82BB);
  RVZ_BLOCK(0x82BE, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E245, 0x82BE);
  RVZ_BLOCK(0x82C2, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB7C7, 0x82C2);
  RVZ_BLOCK(0x82C5, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E6A6, 0x82C5);
  RVZ_BLOCK(0x82C9, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0377));
  RVZ_BRANCH(cpu->z, end_of_frame);
  RVZ_BLOCK(0x82CE, RVZ_N(1, 1, 0x64, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x31));
end_of_frame:
  RVZ_BLOCK(0x82D2, RVZ_N(1, 1, 0x9C, 0x20));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0302));
  RVZ_JSR(0xE8F0, 0x82D5);
  RVZ_BLOCK(0x82D8, RVZ_N(1, 1, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0x82D9);
}
RVZ_ROUTINE(PlayerHandler_00_Ground_3, 0x0781A0, M1X1)

// $07:82DA Ruza_HandleBunnyTransformation: with a temporary-bunny countdown
// pending, starts the transformation (carry and lift kept as the reset
// allows, the bunny-beam ancillae of slots 0-4 freed, dash cancelled, cape
// poof, sound $14) and counts it down over 21 calls, then turns the player
// into the temporary bunny (state $1C, bunny palettes). Carry set while it
// runs; clear with no countdown, or (countdown cleared) when already a bunny.
RVZ_BODY(Ruza_HandleBunnyTransformation) {
  RVZ_BLOCK(0x82DA, RVZ_N(1, 1, 0xAD, 0x0D, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x03F5));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x03F6));
  RVZ_BRANCH(cpu->z, none);
  RVZ_BLOCK(0x82E2, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x03F7));
  RVZ_BRANCH(!cpu->z, count_down);
  RVZ_BLOCK(0x82E7, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x17);
  RVZ_BRANCH(cpu->z, already_bunny);
  RVZ_BLOCK(0x82ED, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x1C);
  RVZ_BRANCH(cpu->z, already_bunny);
  RVZ_BLOCK(0x82F1, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0309));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, keep_carry);
  RVZ_BLOCK(0x82F8, RVZ_N(1, 1, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0308));
keep_carry:
  RVZ_BLOCK(0x82FB, RVZ_N(1, 1, 0xAD, 0x29, 0x48, 0x22));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_and<1>(cpu, 0x80);
  revoze_pha<1>(cpu);
  RVZ_JSL(0x07F1A3, 0x8301);
  RVZ_BLOCK(0x8305, RVZ_N(1, 1, 0x68, 0x8D, 0xA2));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_ldx<1>(cpu, 0x04);
ancilla:
  RVZ_BLOCK(0x830B, RVZ_N(1, 1, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<1>(cpu, 0x30);
  RVZ_BRANCH(cpu->z, free_slot);
  RVZ_BLOCK(0x8312, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x31);
  RVZ_BRANCH(!cpu->z, next_slot);
free_slot:
  RVZ_BLOCK(0x8316, RVZ_N(1, 1, 0x9E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
next_slot:
  RVZ_BLOCK(0x8319, RVZ_N(1, 1, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, ancilla);
  RVZ_BLOCK(0x831C, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9195, 0x831C);
  RVZ_BLOCK(0x831F, RVZ_N(1, 1, 0xA0, 0xA9, 0x22));
  revoze_ldy<1>(cpu, 0x04);
  revoze_lda<1>(cpu, 0x23);
  RVZ_JSL(0x09912C, 0x8323);
  RVZ_BLOCK(0x8327, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x14);
  RVZ_JSR(0x8028, 0x8329);
  RVZ_BLOCK(0x832C, RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x8D, 0x8D, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x14);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02E2));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03F7));
  revoze_lda<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4B));
count_down:
  RVZ_BLOCK(0x833D, RVZ_N(1, 1, 0xCE, 0x10));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x02E2));
  RVZ_BRANCH(!cpu->n, running);
  RVZ_BLOCK(0x8342, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x8D, 0x85, 0x22));
  revoze_lda<1>(cpu, 0x1C);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x56));
  RVZ_JSL(0x0ED6DD, 0x834D);
  RVZ_BLOCK(0x8351, RVZ_N(1, 1, 0x64, 0x9C, 0x9C, 0x80));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x4B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03F7));
running:
  RVZ_BLOCK(0x8363, RVZ_N(1, 1, 0x38, 0x60));
  revoze_set_c(cpu, true);
  RVZ_RTS(0x8364);
already_bunny:
  RVZ_BLOCK(0x835B, RVZ_N(1, 1, 0x9C, 0x9C, 0x18, 0x60));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03F5));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03F6));
  revoze_set_c(cpu, false);
  RVZ_RTS(0x8362);
none:
  RVZ_BLOCK(0x82D8, RVZ_N(1, 1, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0x82D9);
}
RVZ_ROUTINE(Ruza_HandleBunnyTransformation, 0x0782DA, M1X1)

int PlayerHandler_17_Bunny_M1X0(CpuState *cpu);
int PlayerHandler_17_Bunny_M1X1(CpuState *cpu);
int RuzaState_Bunny_recache_M1X0(CpuState *cpu);
int RuzaState_Bunny_recache_M1X1(CpuState *cpu);

// $07:8365 RuzaState_TemporaryBunny (state $1C): while the countdown runs it
// is decremented and the bunny state runs; once it is zero the form ends
// (cape poof, sound $15, properties reset, normal palettes) and the ground
// state runs in the same frame.
RVZ_BODY(RuzaState_TemporaryBunny) {
  RVZ_BLOCK(0x8365, RVZ_N(1, 1, 0xAD, 0x0D, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x03F5));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x03F6));
  RVZ_BRANCH(!cpu->z, counting);
  RVZ_BLOCK(0x836D, RVZ_N(1, 1, 0xA0, 0xA9, 0x22));
  revoze_ldy<1>(cpu, 0x04);
  revoze_lda<1>(cpu, 0x23);
  RVZ_JSL(0x09912C, 0x8371);
  RVZ_BLOCK(0x8375, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x15);
  RVZ_JSR(0x8028, 0x8377);
  RVZ_BLOCK(0x837A, RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x85, 0x22));
  revoze_lda<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02E2));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JSL(0x07F1FA, 0x8383);
  RVZ_BLOCK(0x8387, RVZ_N(1, 1, 0x9C, 0x64, 0x9C, 0x22));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03F7));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x56));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
  RVZ_JSL(0x0ED6C0, 0x838F);
  RVZ_BLOCK(0x8393, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0x8109, 0x8393);
counting:
  RVZ_BLOCK(0x839A, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xCE, 0xE2));
  revoze_rep(cpu, 0x20);
  revoze_dec<0>(cpu, revoze_ea_abs(cpu, 0x03F5));
  revoze_sep(cpu, 0x20);
  return revoze_tail_variant(cpu, f, PlayerHandler_17_Bunny_M1X1);
}
RVZ_ROUTINE(RuzaState_TemporaryBunny, 0x078365, M1X1)

// $07:83A1 PlayerHandler_17_Bunny (state $17): the camera cache, the toggle of
// $037F by bit 7 of $F5, then the bunny's movement, or the recache for a bunny
// in deep water or hit (one that owns the guard item leaves the form).
RVZ_BODY(PlayerHandler_17_Bunny) {
  RVZ_BLOCK(0x83A1, RVZ_N(1, X, 0x20));
  RVZ_JSR(0xF514, 0x83A1);
  RVZ_BLOCK(0x83A4, RVZ_N(1, X, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF5));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, deep_water);
  RVZ_BLOCK(0x83AA, RVZ_N(1, X, 0xAD, 0x49, 0x8D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x037F));
  revoze_eor<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037F));
deep_water:
  RVZ_BLOCK(0x83B2, RVZ_N(1, X, 0x9C, 0xAD, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02CA));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(!cpu->z, recache);
  RVZ_BLOCK(0x83BA, RVZ_N(1, X, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  if (cpu->z) {
    revoze_branch_taken(cpu);
    RVZ_JMP(0x83FA, 0x83BA);
  }
  RVZ_BLOCK(0x83BE, RVZ_N(1, X, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF357));
  RVZ_BRANCH(cpu->z, recache);
  RVZ_BLOCK(0x83C4, RVZ_N(1, X, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
recache:
  return revoze_tail_variant(cpu, f,
                             X ? RuzaState_Bunny_recache_M1X1 : RuzaState_Bunny_recache_M1X0);
}
RVZ_ROUTINE(PlayerHandler_17_Bunny, 0x0783A1, M1X0, M1X1)

// $07:83C7 RuzaState_Bunny_recache: ends the temporary form's countdown and
// transformation, resets swimming and puts the player into the recoil state,
// or, owning the guard item, back into the ground state with the normal
// palettes. With a 16-bit accumulator the stores and the first guard-item
// test up to the swimming reset are words; the rest runs with m = 1.
RVZ_BODY(RuzaState_Bunny_recache) {
  RVZ_BLOCK(0x83C7, RVZ_N(M, X, 0x9C, 0x9C, 0x9C, 0xAF, 0xF0));
  for (uint16_t a : {0x03F7, 0x03F5, 0x03F6}) revoze_stz<M>(cpu, revoze_ea_abs(cpu, a));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF357));
  RVZ_BRANCH(cpu->z, reset);
  RVZ_BLOCK(0x83D6, RVZ_N(M, X, 0x64, 0x64));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x56));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x4D));
reset:
  RVZ_BLOCK(0x83DA, RVZ_N(M, X, 0x64, 0x9C, 0x64, 0x22));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x02E1));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x50));
  RVZ_JSL(0x07983A, 0x83E1);
  // m = 1 from here on (the swimming reset returns with an 8-bit accumulator).
  RVZ_BLOCK(0x83E5, RVZ_N(1, X, 0xA9, 0x85, 0xAF, 0xF0));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF357));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x83EF, RVZ_N(1, X, 0xA9, 0x85, 0x22));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JSL(0x0ED6C0, 0x83F3);
done:
  RVZ_BLOCK(0x83F7, RVZ_N(1, 1, 0x82));
  RVZ_BLOCK(0x8480, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8480);
}
RVZ_ROUTINE(RuzaState_Bunny_recache, 0x0783C7, M0X0, M0X1, M1X0, M1X1)

// $07:83FA Ruza_TempBunny_Func2: the bunny's movement. The recoil timer takes
// a locked frame and the swim movement a bunny in water; otherwise the
// direction input ($49 before the joypad), the Y item, collision, velocity,
// walking animation and the indoor camera.
RVZ_BODY(Ruza_TempBunny_Func2) {
  RVZ_BLOCK(0x83FA, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  RVZ_BRANCH(cpu->z, unlocked);
  RVZ_BLOCK(0x83FE, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0x8711, 0x83FE);
unlocked:
  RVZ_BLOCK(0x8401, RVZ_N(1, 1, 0xA9, 0x85, 0x85, 0x85, 0x9C, 0xAD, 0xF0));
  revoze_lda<1>(cpu, 0xFF);
  for (uint8_t dp : {0x24, 0x25, 0x29}) revoze_sta<1>(cpu, revoze_ea_dp(cpu, dp));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02C6));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x034A));
  RVZ_BRANCH(cpu->z, on_land);
  RVZ_BLOCK(0x8411, RVZ_N(1, 1, 0xA9, 0x8D, 0x8D, 0xA9, 0x8D, 0x8D, 0x82));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0335));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0337));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0334));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0336));
  RVZ_JMP(0x9715, 0x8421);
on_land:
  RVZ_BLOCK(0x8424, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9873, 0x8424);
  RVZ_BLOCK(0x8427, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9B0E, 0x8427);
  RVZ_BLOCK(0x842A, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x49));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, held);
  RVZ_BLOCK(0x8430, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, held);
  RVZ_BLOCK(0x8436, RVZ_N(1, 1, 0x85, 0x85, 0x85, 0x85, 0x64, 0xA5, 0x29, 0x85, 0xA2, 0x8E, 0xA2,
                         0x8E, 0x80));
  for (uint8_t dp : {0x30, 0x31, 0x67, 0x26}) revoze_sta<1>(cpu, revoze_ea_dp(cpu, dp));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_and<1>(cpu, 0xF6);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_ldx<1>(cpu, 0x20);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0371));
  revoze_ldx<1>(cpu, 0x13);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0375));
  goto move;
held:
  RVZ_BLOCK(0x8452, RVZ_N(1, 1, 0x85, 0xC5, 0xF0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x26));
  RVZ_BRANCH(cpu->z, same_direction);
  RVZ_BLOCK(0x8458, RVZ_N(1, 1, 0x64, 0x64, 0x64, 0x64, 0xA2, 0x8E, 0xA2, 0x8E));
  for (uint8_t dp : {0x2A, 0x2B, 0x6B, 0x48}) revoze_stz<1>(cpu, revoze_ea_dp(cpu, dp));
  revoze_ldx<1>(cpu, 0x20);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0371));
  revoze_ldx<1>(cpu, 0x13);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0375));
same_direction:
  RVZ_BLOCK(0x846A, RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x26));
move:
  RVZ_BLOCK(0x846C, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB64F, 0x846C);
  RVZ_BLOCK(0x846F, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E245, 0x846F);
  RVZ_BLOCK(0x8473, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB7C7, 0x8473);
  RVZ_BLOCK(0x8476, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E6A6, 0x8476);
  RVZ_BLOCK(0x847A, RVZ_N(1, 1, 0x9C, 0x20));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0302));
  RVZ_JSR(0xE8F0, 0x847D);
  RVZ_BLOCK(0x8480, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8480);
}
RVZ_ROUTINE(Ruza_TempBunny_Func2, 0x0783FA, M1X1)

// $07:8481 RuzaState_HoldingBigRock (state $18): a hit player drops the rock
// and is electrocuted (with the zap flag) or knocked back; otherwise the
// touched-down altitude, the input lock through the recoil timer, or the A
// button, the direction input, the walking animation and the camera.
RVZ_BODY(RuzaState_HoldingBigRock) {
  RVZ_BLOCK(0x8481, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(cpu->z, not_hit);
  RVZ_BLOCK(0x8485, RVZ_N(1, 1, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x64, 0x9C, 0x9C, 0x9C,
                         0x64, 0xA5, 0x29, 0x85, 0x64, 0xAD, 0xF0));
  for (uint16_t a : {0x0301, 0x037A, 0x020B, 0x0350, 0x030D, 0x030E, 0x030A})
    revoze_stz<1>(cpu, revoze_ea_abs(cpu, a));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3B));
  for (uint16_t a : {0x0308, 0x0309, 0x0376}) revoze_stz<1>(cpu, revoze_ea_abs(cpu, a));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x25));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0360));
  RVZ_BRANCH(cpu->z, recoil);
  RVZ_BLOCK(0x84B4, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9D84, 0x84B4);
  RVZ_BLOCK(0x84B7, RVZ_N(1, 1, 0xA9, 0x8D, 0x9C, 0xA9, 0x85, 0x64, 0xA5, 0x29, 0x85, 0xA9, 0x20));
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
  RVZ_JSR(0x802F, 0x84CD);
  RVZ_BLOCK(0x84D0, RVZ_N(1, 1, 0xA9, 0x85, 0x82));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JMP(0x996C, 0x84D4);
recoil:
  RVZ_BLOCK(0x84D7, RVZ_N(1, 1, 0xA9, 0x85, 0x82));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JMP(0x86B5, 0x84DB);
not_hit:
  RVZ_BLOCK(0x84DE, RVZ_N(1, 1, 0xA9, 0x85, 0x85, 0x85, 0x9C, 0xA5, 0xF0));
  revoze_lda<1>(cpu, 0xFF);
  for (uint8_t dp : {0x24, 0x25, 0x29}) revoze_sta<1>(cpu, revoze_ea_dp(cpu, dp));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02C6));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  RVZ_BRANCH(cpu->z, a_button);
  RVZ_BLOCK(0x84ED, RVZ_N(1, 1, 0x9C, 0x9C, 0x9C, 0x64, 0x9C, 0x9C, 0x9C, 0xA5, 0x29, 0xD0));
  for (uint16_t a : {0x030D, 0x030E, 0x030A}) revoze_stz<1>(cpu, revoze_ea_abs(cpu, a));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3B));
  for (uint16_t a : {0x0308, 0x0309, 0x0376}) revoze_stz<1>(cpu, revoze_ea_abs(cpu, a));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0x80);
  RVZ_BRANCH(!cpu->z, locked);
  RVZ_BLOCK(0x8507, RVZ_N(1, 1, 0xA5, 0x29, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
locked:
  RVZ_BLOCK(0x850D, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0x8711, 0x850D);
a_button:
  RVZ_BLOCK(0x8510, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9BAA, 0x8510);
  RVZ_BLOCK(0x8513, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, held);
  RVZ_BLOCK(0x8519, RVZ_N(1, 1, 0x64, 0x64, 0x64, 0x64, 0x64, 0xA5, 0x29, 0x85, 0xA2, 0x8E, 0xA2,
                         0x8E, 0x80));
  for (uint8_t dp : {0x30, 0x31, 0x67, 0x26, 0x2E}) revoze_stz<1>(cpu, revoze_ea_dp(cpu, dp));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_and<1>(cpu, 0xF6);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_ldx<1>(cpu, 0x20);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0371));
  revoze_ldx<1>(cpu, 0x13);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0375));
  goto animation;
held:
  RVZ_BLOCK(0x8535, RVZ_N(1, 1, 0x85, 0xC5, 0xF0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x26));
  RVZ_BRANCH(cpu->z, same_direction);
  RVZ_BLOCK(0x853B, RVZ_N(1, 1, 0x64, 0x64, 0x64, 0x64, 0xA2, 0x8E, 0xA2, 0x8E));
  for (uint8_t dp : {0x2A, 0x2B, 0x6B, 0x48}) revoze_stz<1>(cpu, revoze_ea_dp(cpu, dp));
  revoze_ldx<1>(cpu, 0x20);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0371));
  revoze_ldx<1>(cpu, 0x13);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0375));
same_direction:
  RVZ_BLOCK(0x854D, RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x26));
animation:
  RVZ_BLOCK(0x854F, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E6A6, 0x854F);
  RVZ_BLOCK(0x8553, RVZ_N(1, 1, 0x9C, 0x20));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0302));
  RVZ_JSR(0xE8F0, 0x8556);
  RVZ_BLOCK(0x8559, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8559);
}
RVZ_ROUTINE(RuzaState_HoldingBigRock, 0x078481, M1X1)

// The medallion tablets' cutscene starts: the state's 16-bit countdown in
// $3C-$3D, the state, invulnerability and one menu block flag; m = 1 after.
static int tablet_cutscene_start(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t countdown,
                                 uint8_t state, uint16_t menuFlag) {
  RVZ_BLOCK(entry, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA9, 0x85, 0xE2) +
                       RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x8D, 0x8D, 0x6B));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, countdown);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, state);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, menuFlag));
  RVZ_RTL(uint16_t(entry + 0x15));
}

// $07:855A GaleTablet_StartCutscene: state $19 for $00C0 frames, menu blocked.
RVZ_SHARED_BODY(GaleTablet_StartCutscene) {
  return tablet_cutscene_start(cpu, f, 0x855A, 0x00C0, 0x19, 0x0FFC);
}
RVZ_SHARED_ROUTINE(GaleTablet_StartCutscene, 0x07855A, M0X0, M0X1, M1X0, M1X1)

// The medallion-receiving states: each run clears the hurt bytes (words with a
// 16-bit accumulator) and counts the 16-bit countdown down; at the pose value
// the pose is set, at $00A0 the spell is cast from a fixed map position (the
// player's position pushed and restored around the spawner), at zero the prize
// drops and the player's control is locked; below zero the countdown stays 0.
struct MedallionReceipt {
  uint16_t entry, zero, spell, pose, noEvent, negative, poseEvent, prize, afterPrize, spellEvent,
      afterSpell;
  uint16_t poseValue;
  uint8_t spellPosition[4];
  uint32_t spellSpawner;
  uint8_t spellType, prizeIndex;
  bool clearsMenuBlock;
};

template <int M>
static int receive_medallion(CpuState *cpu, RevozeFrame &f, const MedallionReceipt &r) {
  RVZ_BLOCK(r.entry, RVZ_N(M, 1, 0x64, 0x64, 0x9C) + RVZ_N(1, 1, 0xC2) +
                         RVZ_N(0, 1, 0xC6, 0xA5, 0x30));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0373));
  revoze_rep(cpu, 0x20);
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x3C));
  RVZ_BRANCH(cpu->n, negative);
  RVZ_BLOCK(r.zero, RVZ_N(0, 1, 0xF0));
  RVZ_BRANCH(cpu->z, prize);
  RVZ_BLOCK(r.spell, RVZ_N(0, 1, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x00A0);
  RVZ_BRANCH(cpu->z, spell);
  RVZ_BLOCK(r.pose, RVZ_N(0, 1, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, r.poseValue);
  RVZ_BRANCH(cpu->z, pose);
  RVZ_BLOCK(r.noEvent, RVZ_N(0, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(uint16_t(r.noEvent + 2));
negative:
  RVZ_BLOCK(r.negative, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0x64, 0x64, 0x60));
  revoze_sep(cpu, 0x20);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_RTS(uint16_t(r.negative + 6));
pose:
  RVZ_BLOCK(r.poseEvent, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0xA9, 0x8D, 0x60));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03EF));
  RVZ_RTS(uint16_t(r.poseEvent + 7));
prize:
  RVZ_BLOCK(r.prize, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0xA9, 0xA2, 0xA0, 0x22));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x29);
  revoze_ldx<1>(cpu, r.prizeIndex);
  revoze_ldy<1>(cpu, 0x04);
  RVZ_JSL(0x098BC1, uint16_t(r.prize + 8));
  if (r.clearsMenuBlock) {
    RVZ_BLOCK(r.afterPrize, RVZ_N(1, 1, 0xA9, 0x8D, 0x9C, 0x60));
  } else {
    RVZ_BLOCK(r.afterPrize, RVZ_N(1, 1, 0xA9, 0x8D, 0x60));
  }
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02E4));
  if (r.clearsMenuBlock) revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0FFC));
  RVZ_RTS(uint16_t(r.afterPrize + (r.clearsMenuBlock ? 8 : 5)));
spell:
  RVZ_BLOCK(r.spellEvent, RVZ_N(0, 1, 0xE2) +
                              RVZ_N(1, 1, 0xA5, 0x48, 0xA5, 0x48, 0xA5, 0x48, 0xA5, 0x48, 0xA9,
                                    0x85, 0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x85, 0xA0, 0xA9, 0x22));
  revoze_sep(cpu, 0x20);
  for (uint8_t dp : {0x20, 0x21, 0x22, 0x23}) {
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, dp));
    revoze_pha<1>(cpu);
  }
  for (int i = 0; i < 4; i++) {
    revoze_lda<1>(cpu, r.spellPosition[i]);
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, uint8_t(0x20 + i)));
  }
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, r.spellType);
  RVZ_JSL(r.spellSpawner, uint16_t(r.spellEvent + 0x22));
  RVZ_BLOCK(r.afterSpell, RVZ_N(1, 1, 0x68, 0x85, 0x68, 0x85, 0x68, 0x85, 0x68, 0x85, 0x60));
  for (uint8_t dp : {0x23, 0x22, 0x21, 0x20}) {
    revoze_pla<1>(cpu);
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, dp));
  }
  RVZ_RTS(uint16_t(r.afterSpell + 12));
}

constexpr MedallionReceipt kGaleReceipt = {
    0x8570, 0x857F, 0x8581, 0x8586, 0x858B, 0x858E, 0x8595, 0x859D, 0x85A9, 0x85B2, 0x85D8,
    0x00BF, {0x37, 0x00, 0xB0, 0x06}, 0x0991FC, 0x18, 0x00, true};
constexpr MedallionReceipt kZiziriReceipt = {
    0x85FB, 0x860A, 0x860C, 0x8611, 0x8616, 0x8621, 0x8619, 0x8628, 0x8634, 0x863A, 0x8660,
    0x00DF, {0xB0, 0x0E, 0x78, 0x03}, 0x08AF66, 0x19, 0x05, false};

// $07:8570 RuzaState_ReceivingGale (state $19).
RVZ_BODY(RuzaState_ReceivingGale) {
  return receive_medallion<M>(cpu, f, kGaleReceipt);
}
RVZ_ROUTINE(RuzaState_ReceivingGale, 0x078570, M0X1, M1X1)

// $07:85E5 ZiziriTablet_StartCutscene: state $1A for $00E0 frames, item menu
// blocked.
RVZ_SHARED_BODY(ZiziriTablet_StartCutscene) {
  return tablet_cutscene_start(cpu, f, 0x85E5, 0x00E0, 0x1A, 0x0112);
}
RVZ_SHARED_ROUTINE(ZiziriTablet_StartCutscene, 0x0785E5, M0X0, M0X1, M1X0, M1X1)

// $07:85FB RuzaState_ReceivingZiziri (state $1A).
RVZ_BODY(RuzaState_ReceivingZiziri) {
  return receive_medallion<M>(cpu, f, kZiziriReceipt);
}
RVZ_ROUTINE(RuzaState_ReceivingZiziri, 0x0785FB, M0X1, M1X1)

// $07:866D bank_07_866D: the pedestal plaque starts state $1B with a countdown
// of 1.
RVZ_BODY(bank_07_866D) {
  RVZ_BLOCK(0x866D, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA9, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA9, 0x85, 0x6B));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x1B);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_RTL(0x867A);
}
RVZ_ROUTINE(bank_07_866D, 0x07866D, M1X1)

// $07:867B RuzaState_ReadingDesertTablet (state $1B): counts the low byte of
// $3C down; at zero the ground state and the desert prayer.
RVZ_SHARED_BODY(RuzaState_ReadingDesertTablet) {
  RVZ_BLOCK(0x867B, RVZ_N(1, 1, 0xC6, 0xA5, 0xD0));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x8681, RVZ_N(1, 1, 0xA9, 0x85, 0x20));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JSR(0xAA6C, 0x8685);
done:
  RVZ_BLOCK(0x8688, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8688);
}
RVZ_SHARED_ROUTINE(RuzaState_ReadingDesertTablet, 0x07867B, M1X0, M1X1)

// $07:8689 HandleDoridarAndGraves: outdoors, every gravestone in ancilla slots
// 4 to 0 is moved while one is moving; then the highest slot holding a Doridar
// block gets the player's interaction with it.
RVZ_BODY(HandleDoridarAndGraves) {
  RVZ_BLOCK(0x8689, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, doridar);
  RVZ_BLOCK(0x868D, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x03E9));
  RVZ_BRANCH(cpu->z, doridar);
  RVZ_BLOCK(0x8692, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x04);
grave_slot:
  RVZ_BLOCK(0x8694, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<1>(cpu, 0x24);
  RVZ_BRANCH(!cpu->z, grave_next);
  RVZ_BLOCK(0x869B, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x08ED89, 0x869B);
grave_next:
  RVZ_BLOCK(0x869F, RVZ_N(1, 1, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, grave_slot);
doridar:
  RVZ_BLOCK(0x86A2, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x04);
doridar_slot:
  RVZ_BLOCK(0x86A4, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<1>(cpu, 0x2C);
  RVZ_BRANCH(!cpu->z, doridar_next);
  RVZ_BLOCK(0x86AB, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x08E7E6, 0x86AB);
  RVZ_BLOCK(0x86AF, RVZ_N(1, 1, 0x80));
  goto done;
doridar_next:
  RVZ_BLOCK(0x86B1, RVZ_N(1, 1, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, doridar_slot);
done:
  RVZ_BLOCK(0x86B4, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x86B4);
}
RVZ_ROUTINE(HandleDoridarAndGraves, 0x078689, M1X1)

int Ruza_HandleRecoilAndTimer_M1X1(CpuState *cpu);

// $07:87DB-$07:8871, the end of Ruza_HandleRecoilAndTimer from one of four
// points: the landing's floor-layer steps ($87DB), its clears ($87EC), the
// timer clear ($8809) or the movement ($880D). RuzaState_Recoil's deep-water path
// runs the first in its own frame.
static int recoil_land_and_move(CpuState *cpu, RevozeFrame &f, uint16_t from) {
  if (from == 0x87EC) goto clears;
  if (from == 0x8809) goto timer_cleared;
  if (from == 0x880D) goto movement_delay;
  RVZ_BLOCK(0x87DB, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, layer_change);
  RVZ_BLOCK(0x87E1, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xEE));
layer_change:
  RVZ_BLOCK(0x87E3, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x047A));
  RVZ_BRANCH(cpu->z, clears);
  RVZ_BLOCK(0x87E8, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x01FF05, 0x87E8);
clears:
  RVZ_BLOCK(0x87EC, RVZ_N(1, 1, 0x64, 0x64, 0x64, 0x64, 0x64, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x64,
                         0x64));
  for (uint8_t dp : {0x24, 0x25, 0x4D, 0x5E, 0x50}) revoze_stz<1>(cpu, revoze_ea_dp(cpu, dp));
  for (uint16_t a : {0x0301, 0x037A, 0x0300, 0x037B, 0x0360})
    revoze_stz<1>(cpu, revoze_ea_abs(cpu, a));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x28));
timer_cleared:
  RVZ_BLOCK(0x8809, RVZ_N(1, 1, 0x64, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x46));
movement_delay:
  RVZ_BLOCK(0x880D, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, movement);
  RVZ_BLOCK(0x8813, RVZ_N(1, 1, 0xA5, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_cmp<1>(cpu, 0x21);
  RVZ_BRANCH(!cpu->c, movement);
  RVZ_BLOCK(0x8819, RVZ_N(1, 1, 0xCE, 0x10));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x02C5));
  RVZ_BRANCH(!cpu->n, collision);
  RVZ_BLOCK(0x881E, RVZ_N(1, 1, 0x4A, 0x4A, 0x4A, 0x4A, 0x8D));
  for (int i = 0; i < 4; i++) revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02C5));
movement:
  RVZ_BLOCK(0x8825, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x92A0, 0x8825);
  RVZ_BLOCK(0x8828, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(cpu->z, move);
  RVZ_BLOCK(0x882E, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB64F, 0x882E);
  RVZ_BLOCK(0x8831, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, y_bits);
  RVZ_BLOCK(0x8837, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x28));
y_bits:
  RVZ_BLOCK(0x8839, RVZ_N(1, 1, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->z, move);
  RVZ_BLOCK(0x883F, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x27));
move:
  RVZ_BLOCK(0x8841, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E370, 0x8841);
collision:
  RVZ_BLOCK(0x8845, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(cpu->z, camera);
  RVZ_BLOCK(0x884B, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xB7C7, 0x884B);
  RVZ_BLOCK(0x884E, RVZ_N(1, 1, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0302));
camera:
  RVZ_BLOCK(0x8851, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE8F0, 0x8851);
  RVZ_BLOCK(0x8854, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  RVZ_BRANCH(cpu->z, pit_probe);
  RVZ_BLOCK(0x8858, RVZ_N(1, 1, 0xC9, 0x90));
  revoze_cmp<1>(cpu, 0xE0);
  RVZ_BRANCH(!cpu->c, done);
pit_probe:
  RVZ_BLOCK(0x885C, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xCF12, 0x885C);
  RVZ_BLOCK(0x885F, RVZ_N(1, 1, 0xA5, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_and<1>(cpu, 0x0F);
  revoze_cmp<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x8867, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5E));
done:
  RVZ_BLOCK(0x886F, RVZ_N(1, 1, 0x64, 0x60));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x25));
  RVZ_RTS(0x8871);
}

// $07:86B5 RuzaState_Recoil (player states $02 and $06): the position before
// the frame's move, one gravity step, and at a touch-down while falling either
// deep water (state $04 and a splash) or a bounce with the start speed halved
// once more per touch-down (three at most); then the recoil timer.
RVZ_BODY(RuzaState_Recoil) {
  RVZ_BLOCK(0x86B5, RVZ_N(1, 1, 0xA5, 0x85, 0xA5, 0x85, 0xA5, 0x85, 0xA5, 0x85, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x40));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3F));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x41));
  RVZ_JSR(0x8926, 0x86C5);
  RVZ_BLOCK(0x86C8, RVZ_N(1, 1, 0x64, 0x9C, 0xA5, 0x10));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  RVZ_BRANCH(!cpu->n, timer);
  RVZ_BLOCK(0x86D1, RVZ_N(1, 1, 0xA5, 0x10));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x29));
  RVZ_BRANCH(!cpu->n, timer);
  RVZ_BLOCK(0x86D5, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x05);
  RVZ_JSR(0xD077, 0x86D7);
  RVZ_BLOCK(0x86DA, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, bounce);
  RVZ_BLOCK(0x86E1, RVZ_N(1, 1, 0xA9, 0x85, 0x20));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JSR(0x8C44, 0x86E5);
  RVZ_BLOCK(0x86E8, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9D84, 0x86E8);
  RVZ_BLOCK(0x86EB, RVZ_N(1, 1, 0xA9, 0xA0, 0x22));
  revoze_lda<1>(cpu, 0x15);
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSL(0x0998FC, 0x86EF);
  RVZ_BLOCK(0x86F3, RVZ_N(1, 1, 0x4C));
  return recoil_land_and_move(cpu, f, 0x87DB);
bounce:
  RVZ_BLOCK(0x86F6, RVZ_N(1, 1, 0xEE, 0xAD, 0xC9, 0xF0));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x02C6));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02C6));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, last_bounce);
  RVZ_BLOCK(0x8700, RVZ_N(1, 1, 0xAA, 0xAD));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02C7));
halve:
  RVZ_BLOCK(0x8704, RVZ_N(1, 1, 0x4A, 0xCA, 0xD0));
  revoze_lsr_a<1>(cpu);
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->z, halve);
  RVZ_BLOCK(0x8708, RVZ_N(1, 1, 0x85, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
  RVZ_BRANCH(!cpu->z, timer);
last_bounce:
  RVZ_BLOCK(0x870C, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02C6));
timer:
  return revoze_tail_variant(cpu, f, Ruza_HandleRecoilAndTimer_M1X1);
}
RVZ_ROUTINE(RuzaState_Recoil, 0x0786B5, M1X1)

// $07:8711 Ruza_HandleRecoilAndTimer: counts the knock-back down; when it runs
// out with the player on or below the ground and falling, lands the player
// (next state, splash, tile sounds, deep water, floor layer, clears). Every
// frame it then moves the player by the recoil speeds under wall collision,
// moves the camera and starts a pit fall when all probe points are pits.
RVZ_BODY(Ruza_HandleRecoilAndTimer) {
  RVZ_BLOCK(0x8711, RVZ_N(1, 1, 0x64, 0x64, 0x64, 0x20));
  for (uint8_t dp : {0x68, 0x69, 0x6A}) revoze_stz<1>(cpu, revoze_ea_dp(cpu, dp));
  RVZ_JSR(0xE1BE, 0x8717);
  RVZ_BLOCK(0x871A, RVZ_N(1, 1, 0xC6, 0xA5, 0xF0));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  RVZ_BRANCH(cpu->z, ran_out);
to_movement:
  RVZ_BLOCK(0x8720, RVZ_N(1, 1, 0x4C));
  return recoil_land_and_move(cpu, f, 0x880D);
ran_out:
  RVZ_BLOCK(0x8723, RVZ_N(1, 1, 0x1A, 0x85, 0xA5, 0x29, 0xF0));
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_and<1>(cpu, 0xFE);
  RVZ_BRANCH(cpu->z, falling);
  RVZ_BLOCK(0x872C, RVZ_N(1, 1, 0x10));
  RVZ_BRANCH(!cpu->n, to_movement);  // in the air
falling:
  RVZ_BLOCK(0x872E, RVZ_N(1, 1, 0xA5, 0x10));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x29));
  RVZ_BRANCH(!cpu->n, to_movement);
  RVZ_BLOCK(0x8732, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(!cpu->z, landing);
  RVZ_BLOCK(0x8736, RVZ_N(1, 1, 0x4C));
  return recoil_land_and_move(cpu, f, 0x8809);
landing:
  RVZ_BLOCK(0x8739, RVZ_N(1, 1, 0x9C, 0xA5, 0x85, 0xA5, 0xC9, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x06);
  RVZ_BRANCH(cpu->z, next_state);
  RVZ_BLOCK(0x8746, RVZ_N(1, 1, 0x64, 0x64, 0x64, 0x64));
  for (uint8_t dp : {0x3C, 0x3A, 0x3D, 0x79}) revoze_stz<1>(cpu, revoze_ea_dp(cpu, dp));
next_state:
  RVZ_BLOCK(0x874E, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8F1D, 0x874E);
  RVZ_BLOCK(0x8751, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
  RVZ_BRANCH(cpu->z, sound_21);
  RVZ_BLOCK(0x8756, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(cpu->z, sound_21);
  RVZ_BLOCK(0x875B, RVZ_N(1, 1, 0x4C));
  return recoil_land_and_move(cpu, f, 0x87EC);
sound_21:
  RVZ_BLOCK(0x875E, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02F8));
  RVZ_BRANCH(cpu->z, sound_by_state);
  RVZ_BLOCK(0x8763, RVZ_N(1, 1, 0x9C, 0x80));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02F8));
  goto play_21;
sound_by_state:
  RVZ_BLOCK(0x8768, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, swimming);
  RVZ_BLOCK(0x876E, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, swimming);
play_21:
  RVZ_BLOCK(0x8774, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x21);
  RVZ_JSR(0x8028, 0x8776);
swimming:
  RVZ_BLOCK(0x8779, RVZ_N(1, 1, 0xA4, 0xC0, 0xD0));
  revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cpy<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, tiles);
  RVZ_BLOCK(0x877F, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAE54, 0x877F);
  RVZ_BLOCK(0x8782, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(cpu->z, splash);
  RVZ_BLOCK(0x8786, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, splash);
  RVZ_BLOCK(0x878C, RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF356));
  RVZ_BRANCH(cpu->z, splash);
  RVZ_BLOCK(0x8792, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
splash:
  RVZ_BLOCK(0x8796, RVZ_N(1, 1, 0xA9, 0xA0, 0x22));
  revoze_lda<1>(cpu, 0x15);
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSL(0x0998FC, 0x879A);
tiles:
  RVZ_BLOCK(0x879E, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSR(0xD077, 0x87A0);
  RVZ_BLOCK(0x87A3, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0357));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, tile_0359);
  RVZ_BLOCK(0x87AA, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x1A);
  RVZ_JSR(0x8028, 0x87AC);
tile_0359:
  RVZ_BLOCK(0x87AF, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0359));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, deep_water);
  RVZ_BLOCK(0x87B6, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_cmp<1>(cpu, 0x24);
  RVZ_BRANCH(cpu->z, deep_water);
  RVZ_BLOCK(0x87BD, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x1C);
  RVZ_JSR(0x8028, 0x87BF);
deep_water:
  RVZ_BLOCK(0x87C2, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, floor_layer);
  RVZ_BLOCK(0x87C9, RVZ_N(1, 1, 0xA9, 0x85, 0x20));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JSR(0x8C44, 0x87CD);
  RVZ_BLOCK(0x87D0, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9D84, 0x87D0);
  RVZ_BLOCK(0x87D3, RVZ_N(1, 1, 0xA9, 0xA0, 0x22));
  revoze_lda<1>(cpu, 0x15);
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSL(0x0998FC, 0x87D7);
floor_layer:
  return recoil_land_and_move(cpu, f, 0x87DB);
}
RVZ_ROUTINE(Ruza_HandleRecoilAndTimer, 0x078711, M1X1)
