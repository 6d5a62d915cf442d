// Translated game routines with entries in $07:F000-$07:F7FF: push-block
// drawing, the player's initialisation and property resets, straight and
// spiral stairs, the screen-edge check, the player-availability checks and the
// outdoor camera cache.
#include "runtime/revoze_toolkit.h"

// $07:F0AC Sprite_Dungeon_DrawAllPushBlocks: draws the block of every occupied
// moving-block slot, slot 1 first, in the data bank $07.
RVZ_BODY(Sprite_Dungeon_DrawAllPushBlocks) {
  RVZ_BLOCK(0xF0AC, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xAD, 0x0D, 0xF0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x05FC));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x05FD));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xF0B7, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x01);
slot:
  RVZ_BLOCK(0xF0B9, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05FC, cpu->X));
  RVZ_BRANCH(cpu->z, next);
  RVZ_BLOCK(0xF0BE, RVZ_N(1, 1, 0xDA, 0x8A, 0x0A, 0xA8, 0x20));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_set_a<1>(cpu, cpu->X);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  RVZ_JSR(0xF0D9, 0xF0C2);
  RVZ_BLOCK(0xF0C5, RVZ_N(1, 1, 0xFA));
  revoze_pull_index<1>(cpu, cpu->X);
next:
  RVZ_BLOCK(0xF0C6, RVZ_N(1, 1, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, slot);
done:
  RVZ_BLOCK(0xF0C9, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xF0CA);
}
RVZ_ROUTINE(Sprite_Dungeon_DrawAllPushBlocks, 0x07F0AC, M1X1)

// $07:F0D9 Sprite_Dungeon_DrawSinglePushBlock: one 16x16 sprite for the block
// of slot offset Y in OAM region B, at its position less the camera, with the
// tile of the fall step ($07:F0D0, then $07:F0CC; $FF draws nothing). Y is kept.
RVZ_BODY(Sprite_Dungeon_DrawSinglePushBlock) {
  RVZ_BLOCK(0xF0D9, RVZ_N(1, 1, 0x5A, 0xA9, 0x22));
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_lda<1>(cpu, 0x04);
  RVZ_JSL(0x0DBA84, 0xF0DC);
  RVZ_BLOCK(0xF0E0, RVZ_N(1, 1, 0x7A, 0xB9, 0x85, 0xB9, 0x85, 0xB9, 0x85, 0xB9, 0x85, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x38, 0xE5, 0x3A, 0x85, 0xA5, 0x38, 0xE5, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0x5A, 0xAE, 0xBD, 0xAA, 0xBD, 0xC9, 0xF0));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05F0, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05EC, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05E4, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x05E0, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_dec_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sep(cpu, 0x20);
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x02C3));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xF0D0, cpu->X));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xF0CC, cpu->X));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xF117, RVZ_N(1, 1, 0xA0, 0x91, 0xA5, 0xA0, 0x91, 0xA5, 0xC8, 0x91, 0xA9, 0xA0, 0x91,
                          0xA9, 0x92));
  revoze_ldy<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_iny<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, 0x20);
  revoze_ldy<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect(cpu, 0x92));
done:
  RVZ_BLOCK(0xF130, RVZ_N(1, 1, 0x7A, 0x60));
  revoze_pull_index<1>(cpu, cpu->Y);
  RVZ_RTS(0xF131);
}
RVZ_ROUTINE(Sprite_Dungeon_DrawSinglePushBlock, 0x07F0D9, M1X1)

// Stores of zero at the accumulator width W to a run of player-state bytes:
// direct-page locations below $0100 (as the game addresses them), absolute
// ones through the data bank above.
template <int W, size_t N>
static void clear_player_bytes(CpuState *cpu, const uint16_t (&bytes)[N]) {
  for (const uint16_t a : bytes)
    revoze_stz<W>(cpu, a < 0x0100 ? revoze_ea_dp(cpu, uint8_t(a)) : revoze_ea_abs(cpu, a));
}

// $07:F13C Ruza_Initialize: the player's state at rest after a save file is
// loaded: facing down, action, carry, item, swim, cape and sword bytes
// cleared, in the data bank $07.
RVZ_SHARED_BODY(Ruza_Initialize) {
  RVZ_BLOCK(0xF13C, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA9, 0x85, 0x64, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C,
                          0x9C, 0x9C, 0x9C, 0x64, 0xA5, 0x29, 0x85, 0x9C, 0x9C, 0x9C, 0x22));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  static constexpr uint16_t kFirst[] = {0x26,   0x0301, 0x037A, 0x020B, 0x0350,
                                        0x030D, 0x030E, 0x030A, 0x02E1, 0x3B};
  clear_player_bytes<1>(cpu, kFirst);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0xBF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  static constexpr uint16_t kCarry[] = {0x0308, 0x0309, 0x0376};
  clear_player_bytes<1>(cpu, kCarry);
  RVZ_JSL(0x07983A, 0xF16E);
  RVZ_BLOCK(0xF172, RVZ_N(1, 1, 0xA5, 0x29, 0x85, 0x64, 0x64, 0x64, 0x9C, 0x9C, 0x9C, 0x64, 0x20));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_and<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
  static constexpr uint16_t kAction[] = {0x25, 0x4D, 0x46, 0x031F, 0x0360, 0x02DA, 0x55};
  clear_player_bytes<1>(cpu, kAction);
  RVZ_JSR(0xAE54, 0xF189);
  RVZ_BLOCK(0xF18C, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9D84, 0xF18C);
  RVZ_BLOCK(0xF18F, RVZ_N(1, 1, 0x9C, 0x9C, 0xA5, 0x29, 0x85, 0x9C, 0x9C, 0xAB, 0x6B));
  static constexpr uint16_t kItems[] = {0x037B, 0x0300};
  clear_player_bytes<1>(cpu, kItems);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<1>(cpu, 0xF0);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02F5));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0079));
  revoze_plb(cpu);
  RVZ_RTL(0xF1A2);
}
RVZ_SHARED_ROUTINE(Ruza_Initialize, 0x07F13C, M1X0, M1X1)

int Ruza_ResetProperties_B_M1X0(CpuState *cpu);
int Ruza_ResetProperties_B_M1X1(CpuState *cpu);
int Ruza_ResetProperties_C_M1X0(CpuState *cpu);
int Ruza_ResetProperties_C_M1X1(CpuState *cpu);

// $07:F1A3 Ruza_ResetProperties_A: the largest reset: movement and direction
// bytes at the entry width, the swimming state, the form, item-receipt and
// pose bytes, then on into the middle reset (which the swimming reset leaves
// with an 8-bit accumulator).
RVZ_BODY(Ruza_ResetProperties_A) {
  RVZ_BLOCK(0xF1A3, RVZ_N(M, X, 0x64, 0x64, 0x9C, 0x9C, 0x22));
  static constexpr uint16_t kMovement[] = {0x26, 0x67, 0x031F, 0x034A};
  clear_player_bytes<M>(cpu, kMovement);
  RVZ_JSL(0x07983A, 0xF1AD);
  RVZ_BLOCK(0xF1B1, RVZ_N(1, X, 0x9C, 0x9C, 0x9C, 0x64, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C,
                          0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x4C));
  static constexpr uint16_t kForm[] = {0x02E1, 0x03DB, 0x02E0, 0x56,   0x03F5, 0x03F7,
                                       0x03FC, 0x03F8, 0x03FA, 0x03E9, 0x0373, 0x031E,
                                       0x02F2, 0x02F8, 0x02EA, 0x02E9, 0x02DB};
  clear_player_bytes<1>(cpu, kForm);
  return revoze_tail_variant(cpu, f, X ? Ruza_ResetProperties_B_M1X1 : Ruza_ResetProperties_B_M1X0);
}
RVZ_ROUTINE(Ruza_ResetProperties_A, 0x07F1A3, M0X0, M0X1, M1X0, M1X1)

// $07:F1E6 Ruza_ResetProperties_B: the middle reset: platform, push and pit
// bytes at the entry width, then on into the smallest reset (interpreted when
// the accumulator is 16-bit, where that one has no native form).
RVZ_BODY(Ruza_ResetProperties_B) {
  RVZ_BLOCK(0xF1E6, RVZ_N(M, X, 0x9C, 0x9C, 0x9C, 0x9C, 0x64, 0x64, 0x64, 0x80));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x02F5));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0079));
  static constexpr uint16_t kPlatform[] = {0x0302, 0x02F4, 0x48, 0x5A, 0x5B};
  clear_player_bytes<M>(cpu, kPlatform);
  if (M)
    return revoze_tail_variant(cpu, f,
                               X ? Ruza_ResetProperties_C_M1X1 : Ruza_ResetProperties_C_M1X0);
  RVZ_JMP(0xF1FA, 0xF1F8);
}
RVZ_ROUTINE(Ruza_ResetProperties_B, 0x07F1E6, M0X0, M0X1, M1X0, M1X1)

// $07:F1FA Ruza_ResetProperties_C: the smallest reset: action, item, carry,
// sword and pose bytes.
RVZ_SHARED_BODY(Ruza_ResetProperties_C) {
  RVZ_BLOCK(0xF1FA, RVZ_N(1, 1, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C,
                          0x9C, 0x9C, 0x9C, 0x64, 0x64, 0x64, 0x9C, 0x9C, 0x9C, 0x64, 0x64, 0x64,
                          0x9C, 0x9C, 0x64, 0x20));
  static constexpr uint16_t kAction[] = {0x036C, 0x031C, 0x031D, 0x0315, 0x03EF, 0x02E3, 0x02F6,
                                         0x0301, 0x037A, 0x020B, 0x0350, 0x030D, 0x030E, 0x030A,
                                         0x3B,   0x3A,   0x3C,   0x0308, 0x0309, 0x0376, 0x50,
                                         0x4D,   0x46,   0x0360, 0x02DA, 0x55};
  clear_player_bytes<1>(cpu, kAction);
  RVZ_JSR(0x9D84, 0xF241);
  RVZ_BLOCK(0xF244, RVZ_N(1, 1, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x6B));
  static constexpr uint16_t kItems[] = {0x037B, 0x0300, 0x037E, 0x02EC, 0x0314, 0x03F8, 0x02FA};
  clear_player_bytes<1>(cpu, kItems);
  RVZ_RTL(0xF259);
}
RVZ_SHARED_ROUTINE(Ruza_ResetProperties_C, 0x07F1FA, M1X0, M1X1)

// $07:F25A UsedForStraightInterRoomStaircase: prepares a straight staircase
// walk: frees the ancillae of type $0D, resets the walking step past 4 and the
// sub-pixels, loads the two stair timers, makes the player invulnerable, plays
// the stair sound and aims the walk 16 pixels right (or 15 left when bit 2 of
// the stair index is set) of the player. Returns A = player_y (16 bits).
RVZ_BODY(UsedForStraightInterRoomStaircase) {
  RVZ_BLOCK(0xF25A, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA2));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_ldx<1>(cpu, 0x09);
ancilla:
  RVZ_BLOCK(0xF25F, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<1>(cpu, 0x0D);
  RVZ_BRANCH(!cpu->z, next);
  RVZ_BLOCK(0xF266, RVZ_N(1, 1, 0x9E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
next:
  RVZ_BLOCK(0xF269, RVZ_N(1, 1, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, ancilla);
  RVZ_BLOCK(0xF26C, RVZ_N(1, 1, 0xA5, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(!cpu->c, timers);
  RVZ_BLOCK(0xF272, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2E));
timers:
  RVZ_BLOCK(0xF274, RVZ_N(1, 1, 0x64, 0x64, 0x9C, 0xA9, 0x8D, 0xA9, 0x8D, 0xA9, 0x8D, 0xAD, 0x29,
                          0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2A));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_lda<1>(cpu, 0x1C);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0371));
  revoze_lda<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0378));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0462));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, down_sound);
  RVZ_BLOCK(0xF291, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x18);
  RVZ_JSR(0x8028, 0xF293);
  RVZ_BLOCK(0xF296, RVZ_N(1, 1, 0x80));
  goto target;
down_sound:
  RVZ_BLOCK(0xF298, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x16);
  RVZ_JSR(0x8028, 0xF29A);
target:
  RVZ_BLOCK(0xF29D, RVZ_N(1, 1, 0x64, 0xA2, 0xAD, 0x29, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_ldx<1>(cpu, 0x10);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0462));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, offset);
  RVZ_BLOCK(0xF2A8, RVZ_N(1, 1, 0xA2, 0xA9, 0x85));
  revoze_ldx<1>(cpu, 0xF1);
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
offset:
  RVZ_BLOCK(0xF2AE, RVZ_N(1, 1, 0x86, 0xC2) + RVZ_N(0, 1, 0xA5, 0x18, 0x65, 0x85, 0xA5, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x53));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x51));
  revoze_sep(cpu, 0x20);
  revoze_plb(cpu);
  RVZ_RTL(0xF2C0);
}
RVZ_ROUTINE(UsedForStraightInterRoomStaircase, 0x07F25A, M1X1)

// $07:F2C1 HandleRuzaOnSpiralStairs: one frame of the walk into a spiral
// staircase: up for the first leg, then up-right (or left when bit 2 of the
// stair index is set) with the turn once $0378 runs out; on reaching the target
// column the player is placed at the other end, the follower restarted, the
// walk out aimed and the sound played. Returns with an 8-bit accumulator.
RVZ_BODY(HandleRuzaOnSpiralStairs) {
  RVZ_BLOCK(0xF2C1, RVZ_N(M, 1, 0xC2) + RVZ_N(0, 1, 0xA5, 0x8D, 0xA5, 0x8D, 0xE2) +
                        RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0FC2));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0FC4));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x030A));
  RVZ_BRANCH(cpu->z, walk);
  RVZ_BLOCK(0xF2D4, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xF2D4);
walk:
  RVZ_BLOCK(0xF2D5, RVZ_N(1, 1, 0x9C, 0x64, 0x64, 0x8B, 0x4B, 0xAB, 0xAD, 0x29, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0373));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0462));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, right_form);
  RVZ_BLOCK(0xF2E6, RVZ_N(1, 1, 0xA9, 0x85, 0xCE, 0x10));
  revoze_lda<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0371));
  RVZ_BRANCH(!cpu->n, move);
  RVZ_BLOCK(0xF2EF, RVZ_N(1, 1, 0x9C, 0xA9, 0x85, 0xA9, 0x85, 0x80));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0371));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_lda<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x28));
  goto move;
right_form:
  RVZ_BLOCK(0xF2FC, RVZ_N(1, 1, 0xA9, 0x85, 0xCE, 0x10));
  revoze_lda<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0371));
  RVZ_BRANCH(!cpu->n, move);
  RVZ_BLOCK(0xF305, RVZ_N(1, 1, 0x9C, 0xA9, 0x85, 0xA9, 0x85));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0371));
  revoze_lda<1>(cpu, 0xFE);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x28));
move:
  RVZ_BLOCK(0xF310, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E370, 0xF310);
  RVZ_BLOCK(0xF314, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E704, 0xF314);
  RVZ_BLOCK(0xF318, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0371));
  RVZ_BRANCH(!cpu->z, arrived);
  RVZ_BLOCK(0xF31D, RVZ_N(1, 1, 0xCE, 0x10));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0378));
  RVZ_BRANCH(!cpu->n, arrived);
  RVZ_BLOCK(0xF322, RVZ_N(1, 1, 0x9C, 0xA2, 0xAD, 0x29, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0378));
  revoze_ldx<1>(cpu, 0x04);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0462));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, turn);
  RVZ_BLOCK(0xF32E, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x06);
turn:
  RVZ_BLOCK(0xF330, RVZ_N(1, 1, 0x86));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x2F));
arrived:
  // The target column: only the low bytes are compared; A keeps |d|.
  RVZ_BLOCK(0xF332, RVZ_N(1, 1, 0xA5, 0x38, 0xE5, 0x10));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x53));
  RVZ_BRANCH(!cpu->n, distance);
  RVZ_BLOCK(0xF339, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
distance:
  RVZ_BLOCK(0xF33C, RVZ_N(1, 1, 0xD0));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xF33E, RVZ_N(1, 1, 0xC2, 0x22));
  revoze_rep(cpu, 0x20);
  RVZ_JSL(0x02921A, 0xF340);
  RVZ_BLOCK(0xF344, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0xAF, 0xF0));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CC));
  RVZ_BRANCH(cpu->z, walk_out);
  RVZ_BLOCK(0xF34C, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x099EFC, 0xF34C);
walk_out:
  RVZ_BLOCK(0xF350, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85, 0xAD, 0x29, 0xD0));
  revoze_lda<1>(cpu, 0xF8);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0462));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, aim);
  RVZ_BLOCK(0xF35F, RVZ_N(1, 1, 0xA9, 0x85, 0x64));
  revoze_lda<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
aim:
  RVZ_BLOCK(0xF365, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA5, 0x18, 0x65, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x8D, 0xAD, 0x29, 0xD0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x53));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_lda<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0378));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0462));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, left_sound);
  RVZ_BLOCK(0xF381, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x17);
  RVZ_JSR(0x8028, 0xF383);
  RVZ_BLOCK(0xF386, RVZ_N(1, 1, 0x80));
  goto done;
left_sound:
  RVZ_BLOCK(0xF388, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x19);
  RVZ_JSR(0x8028, 0xF38A);
done:
  RVZ_BLOCK(0xF38D, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xF38E);
}
RVZ_ROUTINE(HandleRuzaOnSpiralStairs, 0x07F2C1, M0X1, M1X1)

// $07:F391 SpiralStairs_FindLandingSpot: one frame of the walk out of a spiral
// staircase: the turn to face down once $0378 runs out, right (or down-left
// when bit 2 of the stair index is set), straight down once the target column
// was reached, which sets the phase to 2. Returns with an 8-bit accumulator.
RVZ_BODY(SpiralStairs_FindLandingSpot) {
  RVZ_BLOCK(0xF391, RVZ_N(M, 1, 0x8B, 0x4B, 0xAB, 0x9C, 0x64, 0x64, 0x9C, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x8D, 0xA5, 0x8D, 0xE2) + RVZ_N(1, 1, 0xCE, 0x10));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0373));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0FC2));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0FC4));
  revoze_sep(cpu, 0x20);
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0378));
  RVZ_BRANCH(!cpu->n, speeds);
  RVZ_BLOCK(0xF3B1, RVZ_N(1, 1, 0x9C, 0xA9, 0x85));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0378));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x2F));
speeds:
  RVZ_BLOCK(0xF3B8, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0462));
  revoze_and<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, phase);
  RVZ_BLOCK(0xF3C7, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_lda<1>(cpu, 0xFC);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x28));
phase:
  RVZ_BLOCK(0xF3CF, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x030A));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, move);
  RVZ_BLOCK(0xF3D6, RVZ_N(1, 1, 0xA9, 0x85, 0x64));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x28));
move:
  RVZ_BLOCK(0xF3DC, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E370, 0xF3DC);
  RVZ_BLOCK(0xF3E0, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E704, 0xF3E0);
  RVZ_BLOCK(0xF3E4, RVZ_N(1, 1, 0xA5, 0xC5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x53));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xF3EA, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x030A));
done:
  RVZ_BLOCK(0xF3EF, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xF3F0);
}
RVZ_ROUTINE(SpiralStairs_FindLandingSpot, 0x07F391, M0X1, M1X1)

// $07:F3F3 bank_07_F3F3: the first stair timer for a spiral staircase: 7.
RVZ_BODY(bank_07_F3F3) {
  RVZ_BLOCK(0xF3F3, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA9, 0x8D, 0xAB, 0x6B));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0371));
  revoze_plb(cpu);
  RVZ_RTL(0xF3FC);
}
RVZ_ROUTINE(bank_07_F3F3, 0x07F3F3, M1X1)

// $07:F42F bank_07_F42F: HandleIndoorCameraAndDoors for callers in other banks,
// in the data bank $07 and keeping X.
RVZ_BODY(bank_07_F42F) {
  RVZ_BLOCK(0xF42F, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xDA, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_push_index<1>(cpu, cpu->X);
  RVZ_JSR(0xE8F0, 0xF433);
  // The indoor step may return with the widths a room-edge transition left.
  RVZ_BLOCK(0xF436, RVZ_N(1, 1, 0xFA, 0xAB, 0x6B));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_plb(cpu);
  RVZ_RTL(0xF438);
}
RVZ_ROUTINE(bank_07_F42F, 0x07F42F, M1X1)

// $07:F439 Ruza_CheckForEdgeScreenTransition: may the player leave the screen
// or room now? Not in states $03, $08, $09 and $0A nor while the input lock
// runs: then the frame's movement is undone (the position saved at the start
// of the player's frame) and the recoil stops. Carry set = refused.
RVZ_BODY(Ruza_CheckForEdgeScreenTransition) {
  RVZ_BLOCK(0xF439, RVZ_N(1, X, 0x8B, 0x4B, 0xAB, 0xA5, 0xC9, 0xF0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(cpu->z, refuse);
  RVZ_BLOCK(0xF442, RVZ_N(1, X, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x08);
  RVZ_BRANCH(cpu->z, refuse);
  RVZ_BLOCK(0xF446, RVZ_N(1, X, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->z, refuse);
  RVZ_BLOCK(0xF44A, RVZ_N(1, X, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x0A);
  RVZ_BRANCH(cpu->z, refuse);
  RVZ_BLOCK(0xF44E, RVZ_N(1, X, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  RVZ_BRANCH(!cpu->z, refuse);
  RVZ_BLOCK(0xF452, RVZ_N(1, X, 0x18, 0xAB, 0x6B));
  revoze_set_c(cpu, false);
  revoze_plb(cpu);
  RVZ_RTL(0xF454);
refuse:
  RVZ_BLOCK(0xF455, RVZ_N(1, X, 0x64, 0x64, 0xA9, 0x8D, 0xC2) +
                        RVZ_N(0, X, 0xAD, 0x85, 0xAD, 0x85, 0xE2) + RVZ_N(1, X, 0x38, 0xAB, 0x6B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02C6));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FC2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FC4));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  revoze_set_c(cpu, true);
  revoze_plb(cpu);
  RVZ_RTL(0xF46E);
}
RVZ_ROUTINE(Ruza_CheckForEdgeScreenTransition, 0x07F439, M1X0, M1X1)

// $07:F46F Follower_ValidateMessageFreedom: carry set when a follower may
// speak: the player on the ground, swimming or dashing with no item, carry,
// lift or grab in progress.
RVZ_SHARED_BODY(Follower_ValidateMessageFreedom) {
  RVZ_BLOCK(0xF46F, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_BRANCH(cpu->z, state_ok);
  RVZ_BLOCK(0xF473, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, state_ok);
  RVZ_BLOCK(0xF477, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x11);
  RVZ_BRANCH(!cpu->z, not_now);
state_ok:
  RVZ_BLOCK(0xF47B, RVZ_N(1, 1, 0xA5, 0x29, 0x0D, 0x0D, 0x0D, 0x0D, 0x0D, 0x0D, 0x0D, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0x80);
  static constexpr uint16_t kBusy[] = {0x0377, 0x0301, 0x037A, 0x02EC, 0x0314, 0x0308, 0x0376};
  for (const uint16_t busy : kBusy) revoze_ora<1>(cpu, revoze_ea_abs(cpu, busy));
  RVZ_BRANCH(!cpu->z, not_now);
  RVZ_BLOCK(0xF496, RVZ_N(1, 1, 0x38, 0x6B));
  revoze_set_c(cpu, true);
  RVZ_RTL(0xF497);
not_now:
  RVZ_BLOCK(0xF498, RVZ_N(1, 1, 0x18, 0x6B));
  revoze_set_c(cpu, false);
  RVZ_RTL(0xF499);
}
RVZ_SHARED_ROUTINE(Follower_ValidateMessageFreedom, 0x07F46F, M1X0, M1X1)

// $07:F49C DaduzodeRoom_RuzaApproachDaduzode: one frame of the relic-room walk:
// up (at speed set $14 in the last stretch) while the player's Y low byte is
// $98 or more, re-arming the countdown; then standing, and on the 64th standing
// frame the receiving pose and the caller's next step.
RVZ_SHARED_BODY(DaduzodeRoom_RuzaApproachDaduzode) {
  RVZ_BLOCK(0xF49C, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA5, 0xC9, 0x90));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_cmp<1>(cpu, 0x98);
  RVZ_BRANCH(!cpu->c, stand);
  RVZ_BLOCK(0xF4A5, RVZ_N(1, 1, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0xA9);
  RVZ_BRANCH(cpu->c, walk);
  RVZ_BLOCK(0xF4A9, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x14);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5E));
walk:
  RVZ_BLOCK(0xF4AD, RVZ_N(1, 1, 0xA9, 0x85, 0x85, 0x64, 0xA9, 0x85, 0x80));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lda<1>(cpu, 0x40);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  goto done;
stand:
  RVZ_BLOCK(0xF4BB, RVZ_N(1, 1, 0x64, 0x64, 0x64, 0xC6, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xF4C5, RVZ_N(1, 1, 0xA9, 0x8D, 0xE6));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02DA));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
done:
  RVZ_BLOCK(0xF4CC, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xF4CD);
}
RVZ_SHARED_ROUTINE(DaduzodeRoom_RuzaApproachDaduzode, 0x07F49C, M1X0, M1X1)

// $07:F4D0 Sprite_CheckIfRuzaIsBusy: carry set when the player is hit or
// fainting, receiving an item, carrying something or riding the travel bird
// (an ancilla of type $27 in slots 0-4). X is kept.
RVZ_BODY(Sprite_CheckIfRuzaIsBusy) {
  RVZ_BLOCK(0xF4D0, RVZ_N(1, 1, 0xDA, 0xA5, 0x0D, 0xD0));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x02DA));
  RVZ_BRANCH(!cpu->z, busy);
  RVZ_BLOCK(0xF4D8, RVZ_N(1, 1, 0xAD, 0x30));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  RVZ_BRANCH(cpu->n, busy);
  RVZ_BLOCK(0xF4DD, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x04);
ancilla:
  RVZ_BLOCK(0xF4DF, RVZ_N(1, 1, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<1>(cpu, 0x27);
  RVZ_BRANCH(cpu->z, busy);
  RVZ_BLOCK(0xF4E6, RVZ_N(1, 1, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, ancilla);
  RVZ_BLOCK(0xF4E9, RVZ_N(1, 1, 0xFA, 0x18, 0x6B));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  RVZ_RTL(0xF4EB);
busy:
  RVZ_BLOCK(0xF4EC, RVZ_N(1, 1, 0xFA, 0x38, 0x6B));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_set_c(cpu, true);
  RVZ_RTL(0xF4EE);
}
RVZ_ROUTINE(Sprite_CheckIfRuzaIsBusy, 0x07F4D0, M1X1)

// $07:F4F1 Pipe_ValidateEntry: ends the first Dozov spark found in ancilla
// slots 4 down to 0 (with the item flags and bit state it holds), then answers
// like the busy check: carry set while the player carries something or is hit.
RVZ_BODY(Pipe_ValidateEntry) {
  RVZ_BLOCK(0xF4F1, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x04);
ancilla:
  RVZ_BLOCK(0xF4F3, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<1>(cpu, 0x31);
  RVZ_BRANCH(!cpu->z, next);
  RVZ_BLOCK(0xF4FA, RVZ_N(1, 1, 0x9C, 0x64, 0x9E, 0x80));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037A));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
  goto check;
next:
  RVZ_BLOCK(0xF504, RVZ_N(1, 1, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, ancilla);
check:
  RVZ_BLOCK(0xF507, RVZ_N(1, 1, 0xAD, 0x29, 0x05, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0308));
  revoze_and<1>(cpu, 0x80);
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(cpu->z, free_to_enter);
  RVZ_BLOCK(0xF510, RVZ_N(1, 1, 0x38, 0x6B));
  revoze_set_c(cpu, true);
  RVZ_RTL(0xF511);
free_to_enter:
  RVZ_BLOCK(0xF512, RVZ_N(1, 1, 0x18, 0x6B));
  revoze_set_c(cpu, false);
  RVZ_RTL(0xF513);
}
RVZ_ROUTINE(Pipe_ValidateEntry, 0x07F4F1, M1X1)

// $07:F514 CacheCameraPropertiesIfOutdoors: outdoors, the camera and player
// state go to the cache for a later restore. The indoors test reads a word in
// the 16-bit variants (with the main-screen layers above it).
RVZ_BODY(CacheCameraPropertiesIfOutdoors) {
  RVZ_BLOCK(0xF514, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xF518, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x01FF28, 0xF518);
  // The cache returns with an 8-bit accumulator.
  RVZ_BLOCK(0xF51C, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xF51C);
done:
  RVZ_BLOCK(0xF51C, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xF51C);
}
RVZ_ROUTINE(CacheCameraPropertiesIfOutdoors, 0x07F514, M0X0, M0X1, M1X0, M1X1)
