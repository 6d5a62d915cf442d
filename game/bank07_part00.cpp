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
