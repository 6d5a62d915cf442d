// Translated game routines with entries in $02:9800-$02:9FFF: the steps of the
// warp back to the overworld after the wizard boss.
#include "runtime/revoze_toolkit.h"

// $02:9D16 bank_02_9D16: clears the skipped-upload flag, counts the step byte
// $0200 and the submodule on, and reloads the overworld song bank when the
// dungeon bank is loaded.
RVZ_SHARED_BODY(bank_02_9D16) {
  RVZ_BLOCK(0x9D16, RVZ_N(1, 1, 0x9C, 0xEE, 0xE6, 0x20));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_JSR(0x854C, 0x9D1E);
  RVZ_BLOCK(0x9D21, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9D21);
}
RVZ_SHARED_ROUTINE(bank_02_9D16, 0x029D16, M1X0, M1X1)

// $02:9D22 bank_02_9D22: starts the warp: music command 8, the wave HDMA, the
// white filter, the overworld area's graphics bytes and screen size, the
// player's warp state $14, the shake and movement words cleared and the
// backdrop colours white; then the select ancillae end and the player's
// properties reset.
RVZ_BODY(bank_02_9D22) {
  RVZ_BLOCK(0x9D22, RVZ_N(1, 1, 0xA9, 0x8D, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0410));
  RVZ_JSL(0x00FDEE, 0x9D2A);
  RVZ_BLOCK(0x9D2E, RVZ_N(1, 1, 0x9C, 0x22));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  RVZ_JSL(0x00EE78, 0x9D31);
  RVZ_BLOCK(0x9D35, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAB08, 0x9D35);
  RVZ_BLOCK(0x9D38, RVZ_N(1, 1, 0xE6, 0xA9, 0x85, 0xC2) +
                        RVZ_N(0, 1, 0x9C, 0x9C, 0x9C, 0x64, 0xA9, 0x8F, 0x8F, 0xE2) +
                        RVZ_N(1, 1, 0x22));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, 0x14);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_rep(cpu, 0x20);
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x011A));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x011C));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0402));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_lda<0>(cpu, 0x7FFF);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC500));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC540));
  revoze_sep(cpu, 0x20);
  RVZ_JSL(0x0BFFEE, 0x9D58);
  RVZ_BLOCK(0x9D5C, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9D5C);
}
RVZ_ROUTINE(bank_02_9D22, 0x029D22, M1X1)

// $02:9D5D bank_02_9D5D: turns the wave into a full-width window (HDMA channel
// 7 feeding the window 1 positions from seven tables of $FF00 words), clears
// the fade counters, shows message $35 and reloads the sheets and the HUD,
// then puts the game in module $15, submodule 6, with a countdown of $18.
RVZ_SHARED_BODY(bank_02_9D5D) {
  RVZ_BLOCK(0x9D5D, RVZ_N(0, 0, 0xC2, 0xA9, 0x8D, 0xA2, 0xA9));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, 0x2641);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4370));
  revoze_ldx<0>(cpu, 0x003E);
  revoze_lda<0>(cpu, 0xFF00);
fill:
  RVZ_BLOCK(0x9D6B,
            RVZ_N(0, 0, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0xCA, 0xCA, 0x10));
  for (uint16_t table = 0x1B00; table <= 0x1C80; table += 0x40)
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, table, cpu->X));
  revoze_dex<0>(cpu);
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->n, fill);
  RVZ_BLOCK(0x9D84, RVZ_N(0, 0, 0xA9, 0x8F, 0x8F, 0xE2) + RVZ_N(1, 0, 0xA2, 0x8E, 0xE2) +
                        RVZ_N(1, 1, 0x22));
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC007));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC009));
  revoze_sep(cpu, 0x20);
  revoze_ldx<0>(cpu, 0x0035);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x1CF0));
  revoze_sep(cpu, 0x10);
  RVZ_JSL(0x0FFDAA, 0x9D99);
  RVZ_BLOCK(0x9D9D, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00D788, 0x9D9D);
  RVZ_BLOCK(0x9DA1, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DFA60, 0x9DA1);
  RVZ_BLOCK(0x9DA5, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x85, 0x60));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9B));
  revoze_lda<1>(cpu, 0x15);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_lda<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, 0x18);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0x9DB5);
}
RVZ_SHARED_ROUTINE(bank_02_9D5D, 0x029D5D, M0X0, M0X1, M1X0, M1X1)

// $02:9DB6 bank_02_9DB6: counts the step down; at 0 the next submodule and
// sound 9.
RVZ_SHARED_BODY(bank_02_9DB6) {
  RVZ_BLOCK(0x9DB6, RVZ_N(1, 1, 0xC6, 0xD0));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9DBA, RVZ_N(1, 1, 0xE6, 0xA9, 0x8D));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012D));
done:
  RVZ_BLOCK(0x9DC1, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9DC1);
}
RVZ_SHARED_ROUTINE(bank_02_9DB6, 0x029DB6, M1X0, M1X1)

int ResetAncillaAndCutscene_M1X1(CpuState *cpu);

// $02:9E22 bank_02_9E22: the last step of the warp: when the countdown ends,
// clears the cutscene state, picks the overworld songs, marks area $1B and
// hands over to the overworld module with music 9 (4 without the item at
// $7E:F357) and progress 6.
RVZ_BODY(bank_02_9E22) {
  RVZ_BLOCK(0x9E22, RVZ_N(1, 1, 0xC6, 0xD0));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x9E26, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x029E6E, 0x9E26);
  RVZ_BLOCK(0x9E2A, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x02C463, 0x9E2A);
  RVZ_BLOCK(0x9E2E, RVZ_N(1, 1, 0xAF, 0x09, 0x8F, 0xA9, 0x8D, 0x64, 0x9C, 0x9C, 0xA9, 0x85,
                          0x64, 0xA2, 0xAF, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF29B));
  revoze_ora<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF29B));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x040C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_ldx<1>(cpu, 0x09);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF357));
  RVZ_BRANCH(!cpu->z, music);
  RVZ_BLOCK(0x9E53, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x04);
music:
  RVZ_BLOCK(0x9E55, RVZ_N(1, 1, 0x8E, 0xA9, 0x8F));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x012C));
  revoze_lda<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF3C7));
done:
  RVZ_BLOCK(0x9E5E, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9E5E);
}
RVZ_ROUTINE(bank_02_9E22, 0x029E22, M1X1)

// $02:9E5F SetTargetOverworldWarpToPyramid: only in module $15: restores the
// overworld from the dungeon exit, decompresses animated sheets $5A and $5B and
// runs on into ResetAncillaAndCutscene, whose RTL returns to this caller.
RVZ_BODY(SetTargetOverworldWarpToPyramid) {
  RVZ_BLOCK(0x9E5F, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x15);
  RVZ_BRANCH(!cpu->z, other_module);
  RVZ_BLOCK(0x9E65, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE4A3, 0x9E65);
  RVZ_BLOCK(0x9E68, RVZ_N(1, 1, 0xA0, 0x22));
  revoze_ldy<1>(cpu, 0x5A);
  RVZ_JSL(0x00D394, 0x9E6A);
  return revoze_tail_variant(cpu, f, ResetAncillaAndCutscene_M1X1);
other_module:
  // The branch goes to the RTL that ends ResetAncillaAndCutscene.
  RVZ_BLOCK(0x9E7F, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0x9E7F);
}
RVZ_ROUTINE(SetTargetOverworldWarpToPyramid, 0x029E5F, M1X1)

// $02:9E6E ResetAncillaAndCutscene: ends the select ancillae and clears the
// player's cutscene bytes.
RVZ_BODY(ResetAncillaAndCutscene) {
  RVZ_BLOCK(0x9E6E, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x09AC6B, 0x9E6E);
  RVZ_BLOCK(0x9E72, RVZ_N(1, 1, 0x9C, 0x64, 0x64, 0x9C, 0x9C, 0x6B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03EF));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02E4));
  RVZ_RTL(0x9E7F);
}
RVZ_ROUTINE(ResetAncillaAndCutscene, 0x029E6E, M1X1)

// Steps of the warp module without native code: they run in the interpreter.
RVZ_ALIAS(bank_02_9DC2, 0x029DC2)
RVZ_ALIAS(bank_02_9DF5, 0x029DF5)
RVZ_ALIAS(bank_02_9E06, 0x029E06)
RVZ_ALIAS(bank_02_9E0F, 0x029E0F)
RVZ_ALIAS(bank_02_9E15, 0x029E15)
