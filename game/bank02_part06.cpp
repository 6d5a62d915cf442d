// Translated game routines with entries in $02:B000-$02:B7FF: the steps of the
// overworld's mosaic transition and of the fade back in after it.
#include "runtime/revoze_toolkit.h"

// $02:B0F3 bank_02_B0F3: loads the palettes of the area in $8A (the first
// argument from $00:FD1C + area, the second from $7E:FD40 + area), then runs on
// into the sprite-graphics step. With 16-bit X the area index is the word
// $8A-$8B and the table reads carry into the next bank.
RVZ_BODY(bank_02_B0F3) {
  RVZ_BLOCK(0xB0F3, RVZ_N(1, X, 0xA6, 0xBF, 0x85, 0xBF, 0x22));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EFD40, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_long(0x00FD1C, cpu->X));
  RVZ_JSL(0x0ED5A8, 0xB0FF);
  RVZ_BLOCK(0xB103, RVZ_N(1, X, 0x80));
  RVZ_JMP(0xB171, 0xB103);  // BRA, at the widths the palette loader returned with
}
RVZ_ROUTINE(bank_02_B0F3, 0x02B0F3, M1X0, M1X1)

// $02:B105 bank_02_B105: outside area $80 and $2A queues the area's ambient
// sound (5 when it has none) and its song when that differs from the one
// playing; then submodule 8 at step 0, or in module $0B module 9 at submodule
// $1F. With 16-bit X the song table is indexed by the word $8A-$8B.
RVZ_BODY(bank_02_B105) {
  RVZ_BLOCK(0xB105, RVZ_N(1, X, 0xAD, 0x8D, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0130));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0133));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->z, submodule);
  RVZ_BLOCK(0xB111, RVZ_N(1, X, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x2A);
  RVZ_BRANCH(cpu->z, submodule);
  RVZ_BLOCK(0xB115, RVZ_N(1, X, 0xA6, 0xBF, 0x4A, 0x4A, 0x4A, 0x4A, 0xD0));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F5B00, cpu->X));
  for (int i = 0; i < 4; ++i) revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(!cpu->z, ambient);
  RVZ_BLOCK(0xB121, RVZ_N(1, X, 0xA9));
  revoze_lda<1>(cpu, 0x05);
ambient:
  RVZ_BLOCK(0xB123, RVZ_N(1, X, 0x8D, 0xBF, 0x29, 0xCD, 0xF0));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012D));
  revoze_lda<1>(cpu, revoze_ea_long(0x7F5B00, cpu->X));
  revoze_and<1>(cpu, 0x0F);
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x0130));
  RVZ_BRANCH(cpu->z, submodule);
  RVZ_BLOCK(0xB131, RVZ_N(1, X, 0x8D));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));
submodule:
  RVZ_BLOCK(0xB134, RVZ_N(1, X, 0x64, 0xA9, 0x85, 0x64, 0xA5, 0xC9, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x0B);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xB142, RVZ_N(1, X, 0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_lda<1>(cpu, 0x1F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x069A));
done:
  RVZ_BLOCK(0xB14F, RVZ_N(1, X, 0x60));
  RVZ_RTS(0xB14F);
}
RVZ_ROUTINE(bank_02_B105, 0x02B105, M1X0, M1X1)

// $02:B171 OverworldMosaicTransition_LoadSpriteGraphicsAndSetMosaic: loads the
// area's sprite graphics set, sets full brightness and HDMA channel 7, primes
// the palette fade (step = $7E:C00B - 1 as a byte, target 2, $7E:C00B
// cleared) and advances the step. One body: no index register is used.
RVZ_SHARED_BODY(OverworldMosaicTransition_LoadSpriteGraphicsAndSetMosaic) {
  RVZ_BLOCK(0xB171, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00E031, 0xB171);
  RVZ_BLOCK(0xB175, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85, 0xAF, 0x3A, 0x8F, 0xA9, 0x8F, 0xA9, 0x8F,
                          0xE6, 0x60));
  revoze_lda<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x13));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9B));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC00B));
  revoze_dec_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC007));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC00B));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC009));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0xB194);
}
RVZ_SHARED_ROUTINE(OverworldMosaicTransition_LoadSpriteGraphicsAndSetMosaic, 0x02B171, M1X0,
                   M1X1)

// $02:B195 bank_02_B195: one frame of the graphics upload and of the palette
// fade (which advances the step when it completes).
RVZ_BODY(bank_02_B195) {
  RVZ_BLOCK(0xB195, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x00DEFF, 0xB195);
  RVZ_BLOCK(0xB199, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x00E914, 0xB199);
  RVZ_BLOCK(0xB19D, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xB19D);
}
RVZ_ROUTINE(bank_02_B195, 0x02B195, M1X1)

// $02:B19E bank_02_B19E: outside the special areas queues song 2, or 5 on the
// first screen of a world (area AND $3F zero); then submodule 8 at step 0.
// One body: no index register is used.
RVZ_SHARED_BODY(bank_02_B19E) {
  RVZ_BLOCK(0xB19E, RVZ_N(1, 1, 0xA5, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->c, submodule);
  RVZ_BLOCK(0xB1A4, RVZ_N(1, 1, 0xA9, 0x8D, 0xA5, 0x29, 0xD0));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_and<1>(cpu, 0x3F);
  RVZ_BRANCH(!cpu->z, submodule);
  RVZ_BLOCK(0xB1AF, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));
submodule:
  RVZ_BLOCK(0xB1B4, RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0x60));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0xB1BA);
}
RVZ_SHARED_ROUTINE(bank_02_B19E, 0x02B19E, M1X0, M1X1)

// $02:B1BB Overworld_Func22: one brightness step up; the call that makes it
// exactly $0F ends the submodule. One body: no index register is used.
RVZ_SHARED_BODY(Overworld_Func22) {
  RVZ_BLOCK(0xB1BB, RVZ_N(1, 1, 0xE6, 0xA5, 0xC9, 0xD0));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x13));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x13));
  revoze_cmp<1>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xB1C3, RVZ_N(1, 1, 0x64, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
done:
  RVZ_BLOCK(0xB1C7, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xB1C7);
}
RVZ_SHARED_ROUTINE(Overworld_Func22, 0x02B1BB, M1X0, M1X1)

int Overworld_WeathervaneExplosion_M0X0(CpuState *cpu);
int Overworld_WeathervaneExplosion_M0X1(CpuState *cpu);
int Overworld_WeathervaneExplosion_M1X0(CpuState *cpu);
int Overworld_WeathervaneExplosion_M1X1(CpuState *cpu);

// $02:B40A Overworld_Func2B: one frame of the sword-pedestal flash (which ends
// the submodule itself), then on into the RTS at $02:B40E at the widths the
// flash returned with.
RVZ_SHARED_BODY(Overworld_Func2B) {
  RVZ_BLOCK(0xB40A, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0EF400, 0xB40A);
  static constexpr RevozeFunc kRunOn[4] = {
      Overworld_WeathervaneExplosion_M0X0, Overworld_WeathervaneExplosion_M0X1,
      Overworld_WeathervaneExplosion_M1X0, Overworld_WeathervaneExplosion_M1X1};
  return revoze_tail_variant(cpu, f, kRunOn[revoze_variant_index(cpu)]);
}
RVZ_SHARED_ROUTINE(Overworld_Func2B, 0x02B40A, M0X1, M1X1)

// $02:B40E Overworld_WeathervaneExplosion: the return alone.
RVZ_SHARED_BODY(Overworld_WeathervaneExplosion) {
  RVZ_BLOCK(0xB40E, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xB40E);
}
RVZ_SHARED_ROUTINE(Overworld_WeathervaneExplosion, 0x02B40E, M0X0, M0X1, M1X0, M1X1)

// $02:B521 Overworld_Func2F: writes map16 tile $0212 at $0720 of the area and
// queues its redraw, then ends the submodule; the tile routine returns with
// 8-bit registers, so the store clears $11 alone.
RVZ_SHARED_BODY(Overworld_Func2F) {
  RVZ_BLOCK(0xB521, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BCA9F, 0xB521);
  RVZ_BLOCK(0xB525, RVZ_N(1, 1, 0x64, 0x60));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_RTS(0xB527);
}
RVZ_SHARED_ROUTINE(Overworld_Func2F, 0x02B521, M0X0, M0X1, M1X0, M1X1)

RVZ_ALIAS(Module09_FadeBackInFromMosaic, 0x02B0D2)
RVZ_ALIAS(Overworld_Func1C, 0x02B150)
RVZ_ALIAS(Overworld_Func18, 0x02B1C8)
RVZ_ALIAS(Overworld_Func19, 0x02B1DF)
