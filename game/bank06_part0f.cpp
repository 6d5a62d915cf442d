// Translated game routines with entries in $06:F800-$06:FFFF: the sprite
// engine's shared hit-box overlap test, OAM region choice near the player,
// death-poof and falling drawings, prize drops, OAM entry correction and hit
// recoil step.
#include "runtime/revoze_toolkit.h"

// $06:F836 CheckIfHitBoxesOverlap: box A at $00/$08 (X), $01/$09 (Y) with
// extents $02/$03, box B at $04/$0A, $05/$0B with extents $06/$07. Carry set
// when they overlap on both axes; the Y axis is tested first. Per axis the
// distance B - A must lie in -128..+127 and (distance + B's extent) mod 256
// must not exceed (A's extent + B's extent) mod 256. $0C and $0F keep the
// values of the last axis examined; X is preserved.
RVZ_BODY(CheckIfHitBoxesOverlap) {
  RVZ_BLOCK(0xF836, RVZ_N(1, 1, 0xDA, 0xA2));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_ldx<1>(cpu, 0x01);
axis:
  RVZ_BLOCK(0xF839, RVZ_N(1, 1, 0xB5, 0x38, 0xF5, 0x48, 0x08, 0x18, 0x75, 0x85, 0x28, 0xB5, 0xF5,
                          0x85, 0x68, 0x18, 0x69, 0xA5, 0x69, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x04, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x00, cpu->X));
  revoze_pha<1>(cpu);
  revoze_php(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x06, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_plp(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0A, cpu->X));
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x08, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_pla<1>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x80);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_adc<1>(cpu, 0x00);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xF856, RVZ_N(1, 1, 0xB5, 0x18, 0x75, 0xC5, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x06, cpu->X));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xF85F, RVZ_N(1, 1, 0xCA, 0x10));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, axis);
done:
  RVZ_BLOCK(0xF862, RVZ_N(1, 1, 0xFA, 0x60));
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_RTS(0xF863);
}
RVZ_ROUTINE(CheckIfHitBoxesOverlap, 0x06F836, M1X1)

// $06:F864: long-call entry of Oam_AllocateDeferToPlayer (DB = $06 around the
// call).
RVZ_BODY(bank_06_F864) {
  RVZ_BLOCK(0xF864, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(0xF86C, 0xF867);
  RVZ_BLOCK(0xF86A, RVZ_N(M, X, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xF86B);
}
RVZ_ROUTINE(bank_06_F864, 0x06F864, M1X1)

// $06:F86C Oam_AllocateDeferToPlayer: a sprite on the player's layer within
// -16..+15 pixels horizontally and -32..+39 vertically of the player (low
// bytes of the distances only) takes 4 x (entries) OAM bytes anew: from region
// C when it lies below the player's reference point, else from region B.
RVZ_BODY(Oam_AllocateDeferToPlayer) {
  RVZ_BLOCK(0xF86C, RVZ_N(1, 1, 0xBD, 0xC5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F20, cpu->X));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xF873, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xEAD1, 0xF873);
  RVZ_BLOCK(0xF876, RVZ_N(1, 1, 0xA5, 0x18, 0x69, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x10);
  revoze_cmp<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->c, done);
  RVZ_BLOCK(0xF87F, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xEAE8, 0xF87F);
  RVZ_BLOCK(0xF882, RVZ_N(1, 1, 0xA5, 0x18, 0x69, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x20);
  revoze_cmp<1>(cpu, 0x48);
  RVZ_BRANCH(cpu->c, done);
  RVZ_BLOCK(0xF88B, RVZ_N(1, 1, 0xBD, 0x29, 0x1A, 0x0A, 0x0A, 0xC0, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E40, cpu->X));
  revoze_and<1>(cpu, 0x1F);
  revoze_inc_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_cpy<1>(cpu, 0x00);
  RVZ_BRANCH(cpu->z, region_b);
  RVZ_BLOCK(0xF897, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DBA88, 0xF897);
  RVZ_BLOCK(0xF89B, RVZ_N(1, 1, 0x80));
  goto done;
region_b:
  RVZ_BLOCK(0xF89D, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DBA84, 0xF89D);
done:
  RVZ_BLOCK(0xF8A1, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xF8A1);
}
RVZ_ROUTINE(Oam_AllocateDeferToPlayer, 0x06F86C, M1X1)

// Sprite death and fall modules without native code: the interpreter runs them.
RVZ_ALIAS(SpriteModule_Die, 0x06F8A2)
RVZ_ALIAS(Sprite_DoTheDeath, 0x06F923)

// $06:F9BC ForcePrizeDrop: the prize of pack Y, taken in turn through the
// pack's counter at $0FC7 + pack (0..7, advanced on every drop); runs on into
// PrepareEnemyDrop with A = the prize type. Entered with 16-bit index
// registers, PLY takes two bytes for the one PHA pushed, as on the console.
int PrepareEnemyDrop_M1X1(CpuState *cpu);
RVZ_BODY(ForcePrizeDrop) {
  RVZ_BLOCK(0xF9BC, RVZ_N(1, X, 0x98, 0x0A, 0x0A, 0x0A, 0x19, 0x48, 0xB9, 0x1A, 0x29, 0x99, 0x7A, 0xB9));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_ora<1>(cpu, revoze_ea_abs_read(cpu, 0x0FC7, cpu->Y));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0FC7, cpu->Y));
  revoze_inc_a<1>(cpu);
  revoze_and<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0FC7, cpu->Y));
  revoze_pull_index<X>(cpu, cpu->Y);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xFA72, cpu->Y));
  if constexpr (X == 1) return revoze_tail_variant(cpu, f, PrepareEnemyDrop_M1X1);
  return revoze_run_on(cpu, f, 0x06F9D1);
}
RVZ_ROUTINE(ForcePrizeDrop, 0x06F9BC, M1X0, M1X1)

// $06:F9D1 PrepareEnemyDrop: turns slot X into an active sprite of type A:
// the big and small key prizes get their own set-up, the type's properties are
// loaded with the altitude kept, and the type's drop byte gives the altitude
// speed (high nibble) and a rightward shift in pixels (low nibble). The rest
// of the set-up is SpriteDeath_Func4's.
RVZ_BODY(PrepareEnemyDrop) {
  RVZ_BLOCK(0xF9D1, RVZ_N(1, 1, 0x9D, 0xC9, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E20, cpu->X));
  revoze_cmp<1>(cpu, 0xE5);
  RVZ_BRANCH(!cpu->z, small_key);
  RVZ_BLOCK(0xF9D8, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9256, 0xF9D8);
  RVZ_BLOCK(0xF9DB, RVZ_N(1, 1, 0x80));
  goto activate;
small_key:
  RVZ_BLOCK(0xF9DD, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0xE4);
  RVZ_BRANCH(!cpu->z, activate);
  RVZ_BLOCK(0xF9E1, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9267, 0xF9E1);
activate:
  RVZ_BLOCK(0xF9E4, RVZ_N(1, 1, 0xA9, 0x9D, 0xBD, 0x48, 0x22));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F70, cpu->X));
  revoze_pha<1>(cpu);
  RVZ_JSL(0x0DB818, 0xF9ED);
  RVZ_BLOCK(0xF9F1, RVZ_N(1, 1, 0xFE, 0xBC, 0xB9, 0x48, 0x29, 0x9D, 0x68, 0x29, 0x18, 0x7D, 0x9D, 0xBD,
                          0x69, 0x9D, 0x68, 0x9D, 0xA9, 0x9D, 0xA9, 0x9D, 0x4C));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->X));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xF98B, cpu->Y));
  revoze_pha<1>(cpu);
  revoze_and<1>(cpu, 0xF0);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F80, cpu->X));
  revoze_pla<1>(cpu);
  revoze_and<1>(cpu, 0x0F);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D10, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D30, cpu->X));
  revoze_adc<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D30, cpu->X));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F70, cpu->X));
  revoze_lda<1>(cpu, 0x15);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F10, cpu->X));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0B58, cpu->X));
  RVZ_JMP(0xFA25, 0xFA20);
}
RVZ_ROUTINE(PrepareEnemyDrop, 0x06F9D1, M1X1)
RVZ_ALIAS(SpriteDeath_Func4, 0x06FA25)

// $06:FA54: long-call entry of ForcePrizeDrop (DB = $06 around the call).
RVZ_BODY(bank_06_FA54) {
  RVZ_BLOCK(0xFA54, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(0xF9BC, 0xFA57);
  RVZ_BLOCK(0xFA5A, RVZ_N(M, X, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xFA5B);
}
RVZ_ROUTINE(bank_06_FA54, 0x06FA54, M1X1)

// $06:FB2A SpriteDeath_DrawPoof: the four entries of a dying sprite's poof,
// frame 7 - ((timer / 4) AND 7), table row 3 first; 4 pixels further left and
// up when bit 5 of $0E60 is set; all four corrected as small entries. In rooms
// of collision mode 4 the sprite's OAM priority becomes $30 first. Returns past
// its caller when the sprite is off screen.
RVZ_BODY(SpriteDeath_DrawPoof) {
  RVZ_BLOCK(0xFB2A, RVZ_N(1, 1, 0xAD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, prep);
  RVZ_BLOCK(0xFB31, RVZ_N(1, 1, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x30);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0B89, cpu->X));
prep:
  RVZ_BLOCK(0xFB36, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE41E, 0xFB36);
  RVZ_BLOCK(0xFB39, RVZ_N(1, 1, 0xBD, 0x29, 0x4A, 0x4A, 0x4A, 0x85, 0xDA, 0xA9, 0x85, 0xBD, 0x29,
                          0x49, 0x18, 0x65, 0xAA));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E60, cpu->X));
  revoze_and<1>(cpu, 0x20);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DF0, cpu->X));
  revoze_and<1>(cpu, 0x1C);
  revoze_eor<1>(cpu, 0x1C);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
entry:
  RVZ_BLOCK(0xFB53, RVZ_N(1, 1, 0x5A, 0xBD, 0xF0));
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xFAEA, cpu->X));
  RVZ_BRANCH(cpu->z, skip);
  RVZ_BLOCK(0xFB59, RVZ_N(1, 1, 0xC8, 0xC8, 0x91, 0xAD, 0x38, 0xE5, 0x18, 0x7D, 0x88, 0x91, 0xAD,
                          0x38, 0xE5, 0x18, 0x7D, 0x88, 0x91, 0xA5, 0x29, 0x1D, 0xC8, 0xC8, 0xC8,
                          0x91));
  revoze_iny<1>(cpu);
  revoze_iny<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FA9));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0xFACA, cpu->X));
  revoze_dey<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FA8));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0xFAAA, cpu->X));
  revoze_dey<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_and<1>(cpu, 0x30);
  revoze_ora<1>(cpu, revoze_ea_abs_read(cpu, 0xFB0A, cpu->X));
  revoze_iny<1>(cpu);
  revoze_iny<1>(cpu);
  revoze_iny<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
skip:
  RVZ_BLOCK(0xFB83, RVZ_N(1, 1, 0x7A, 0xC8, 0xC8, 0xC8, 0xC8, 0xCA, 0xC6, 0x10));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_iny<1>(cpu);
  revoze_iny<1>(cpu);
  revoze_iny<1>(cpu);
  revoze_iny<1>(cpu);
  revoze_dex<1>(cpu);
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(!cpu->n, entry);
  RVZ_BLOCK(0xFB8D, RVZ_N(1, 1, 0xFA, 0xA0, 0xA9, 0x20));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, 0x03);
  RVZ_JSR(0xFEBC, 0xFB92);
  RVZ_BLOCK(0xFB95, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xFB95);
}
RVZ_ROUTINE(SpriteDeath_DrawPoof, 0x06FB2A, M1X1)

RVZ_ALIAS(SpriteModule_Fall2, 0x06FBEA)

// $06:FD17 SpriteDraw_FallingCrownBeetle: one entry through the multi-entry
// drawer from the 8-byte frame record at $FCE7 (type $13) or $FCB7 (others)
// plus 8 x frame; the carry of the third shift (frame bit 5) is added in.
RVZ_BODY(SpriteDraw_FallingCrownBeetle) {
  RVZ_BLOCK(0xFD17, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<1>(cpu, 0x13);
  RVZ_BRANCH(!cpu->z, other);
  RVZ_BLOCK(0xFD1E, RVZ_N(1, 1, 0xBD, 0x0A, 0x0A, 0x0A, 0x69, 0x85, 0xA9, 0x80));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DC0, cpu->X));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_adc<1>(cpu, 0xE7);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<1>(cpu, 0xFC);
  goto pointer;
other:
  RVZ_BLOCK(0xFD2C, RVZ_N(1, 1, 0xBD, 0x0A, 0x0A, 0x0A, 0x69, 0x85, 0xA9));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DC0, cpu->X));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_adc<1>(cpu, 0xB7);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<1>(cpu, 0xFC);
pointer:
  RVZ_BLOCK(0xFD38, RVZ_N(1, 1, 0x69, 0x85, 0xA9, 0x22));
  revoze_adc<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_lda<1>(cpu, 0x01);
  RVZ_JSL(0x05DF6C, 0xFD3E);
  RVZ_BLOCK(0xFD42, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xFD42);
}
RVZ_ROUTINE(SpriteDraw_FallingCrownBeetle, 0x06FD17, M1X1)

// $06:FE5B SpriteDraw_FallingHumanoid: frames 0, 4 and 8 draw four entries,
// every other frame one, from the five frame tables at $FD43 (X, Y, tile,
// attributes EORed with $05, high-table byte), the frame's highest index
// first; then the entries are corrected keeping their size bits. The screen
// test it calls returns with an 8-bit accumulator, so one body serves both
// entry widths. Returns past its caller when the sprite is off screen.
RVZ_SHARED_BODY(SpriteDraw_FallingHumanoid) {
  RVZ_BLOCK(0xFE5B, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE41E, 0xFE5B);
  RVZ_BLOCK(0xFE5E, RVZ_N(1, 1, 0xBD, 0x48, 0x0A, 0x0A, 0x85, 0x68, 0xDA, 0xA2, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DC0, cpu->X));
  revoze_pha<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_pla<1>(cpu);
  revoze_push_index<1>(cpu, cpu->X);
  revoze_ldx<1>(cpu, 0x00);
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(cpu->c, count);
  RVZ_BLOCK(0xFE6E, RVZ_N(1, 1, 0x29, 0xD0));
  revoze_and<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, count);
  RVZ_BLOCK(0xFE72, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x03);
count:
  RVZ_BLOCK(0xFE74, RVZ_N(1, 1, 0x86));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x07));
entry:
  RVZ_BLOCK(0xFE76, RVZ_N(1, 1, 0xDA, 0x8A, 0x18, 0x65, 0xAA, 0xA5, 0x18, 0x7D, 0x91, 0xA5, 0x18,
                          0x7D, 0xC8, 0x91, 0xBD, 0xC8, 0x91, 0xBD, 0x45, 0xC8, 0x91, 0x5A, 0x98,
                          0x4A, 0x4A, 0xA8, 0xBD, 0x91, 0x7A, 0xC8, 0xFA, 0xCA, 0x10));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_set_a<1>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0xFD43, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0xFD7B, cpu->X));
  revoze_iny<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xFDB3, cpu->X));
  revoze_iny<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xFDEB, cpu->X));
  revoze_eor<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_iny<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xFE23, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x92));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_iny<1>(cpu);
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, entry);
  RVZ_BLOCK(0xFEAB, RVZ_N(1, 1, 0xFA, 0xA0, 0xA5, 0x20));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_ldy<1>(cpu, 0xFF);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x07));
  RVZ_JSR(0xFEBC, 0xFEB0);
  RVZ_BLOCK(0xFEB3, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xFEB3);
}
RVZ_SHARED_ROUTINE(SpriteDraw_FallingHumanoid, 0x06FE5B, M0X1, M1X1)

// $06:FEB4: long-call entry of Sprite_CorrectOamEntries for drawing code in
// other banks (DB = $06 around the call).
RVZ_BODY(bank_06_FEB4) {
  RVZ_BLOCK(0xFEB4, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(0xFEBC, 0xFEB7);
  RVZ_BLOCK(0xFEBA, RVZ_N(M, X, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xFEBB);
}
RVZ_ROUTINE(bank_06_FEB4, 0x06FEB4, M1X1)

// $06:FEBC Sprite_CorrectOamEntries: walks the A + 1 OAM entries the sprite in
// slot X has just written from oam_cur_ptr/oam_ext_cur_ptr. Each entry's
// high-table byte becomes the size control Y (bit 7 clear) or keeps only its
// size bit; the ninth X bit is set when the entry's world X is not within the
// 256 columns right of the camera, and the entry is hidden (Y = $F0) when its
// world Y is not within the screen's rows. Index registers are 16-bit inside;
// entered with 16-bit ones the one-byte pull at the end does not match the push,
// as in the game.
RVZ_BODY(Sprite_CorrectOamEntries) {
  RVZ_BLOCK(0xFEBC, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xFF26, 0xFEBC);
  RVZ_BLOCK(0xFEBF, RVZ_N(1, X, 0xDA, 0xC2) + RVZ_N(1, 0, 0xA6, 0x86, 0xA6, 0x86));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_rep(cpu, 0x10);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x90));
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x92));
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0x0E));
entry:
  RVZ_BLOCK(0xFECA, RVZ_N(1, 0, 0xA6, 0xA5, 0x10));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  RVZ_BRANCH(!cpu->n, size_byte);
  RVZ_BLOCK(0xFED0, RVZ_N(1, 0, 0xB5, 0x29));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00, cpu->X));
  revoze_and<1>(cpu, 0x02);
size_byte:
  RVZ_BLOCK(0xFED4, RVZ_N(1, 0, 0x95, 0xA0, 0xA6, 0xB5, 0x38, 0xE5, 0x10));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00, cpu->X));
  revoze_ldy<0>(cpu, 0x0000);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x07));
  RVZ_BRANCH(!cpu->n, x_offset);
  RVZ_BLOCK(0xFEE2, RVZ_N(1, 0, 0x88));
  revoze_dey<0>(cpu);
x_offset:
  RVZ_BLOCK(0xFEE3, RVZ_N(1, 0, 0x18, 0x65, 0x85, 0x98, 0x65, 0x85, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
  RVZ_JSR(0xFF49, 0xFEED);
  RVZ_BLOCK(0xFEF0, RVZ_N(1, 0, 0x90));
  RVZ_BRANCH(!cpu->c, y_entry);
  RVZ_BLOCK(0xFEF2, RVZ_N(1, 0, 0xA6, 0xF6));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x00, cpu->X));
y_entry:
  RVZ_BLOCK(0xFEF6, RVZ_N(1, 0, 0xA0, 0xA6, 0xE8, 0xB5, 0x38, 0xE5, 0x10));
  revoze_ldy<0>(cpu, 0x0000);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_inx<0>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x06));
  RVZ_BRANCH(!cpu->n, y_offset);
  RVZ_BLOCK(0xFF03, RVZ_N(1, 0, 0x88));
  revoze_dey<0>(cpu);
y_offset:
  RVZ_BLOCK(0xFF04, RVZ_N(1, 0, 0x18, 0x65, 0x85, 0x98, 0x65, 0x85, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0A));
  RVZ_JSR(0xFF56, 0xFF0E);
  RVZ_BLOCK(0xFF11, RVZ_N(1, 0, 0x90));
  RVZ_BRANCH(!cpu->c, next);
  RVZ_BLOCK(0xFF13, RVZ_N(1, 0, 0xA9, 0x95));
  revoze_lda<1>(cpu, 0xF0);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00, cpu->X));
next:
  // Only the low byte of the high-table address advances.
  RVZ_BLOCK(0xFF17, RVZ_N(1, 0, 0xE8, 0xE8, 0xE8, 0x86, 0xE6, 0xC6, 0x10));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_BRANCH(!cpu->n, entry);
  RVZ_BLOCK(0xFF22, RVZ_N(1, 0, 0xE2) + RVZ_N(1, 1, 0xFA, 0x60));
  revoze_sep(cpu, 0x10);
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_RTS(0xFF25);
}
RVZ_ROUTINE(Sprite_CorrectOamEntries, 0x06FEBC, M1X0, M1X1)

// $06:FF26: scratch for the OAM entry correction: size control Y at $0B, count
// A at $08, sprite Y and X at $00-$03 and their screen low bytes at $06/$07.
RVZ_BODY(bank_06_FF26) {
  RVZ_BLOCK(0xFF26, RVZ_N(1, X, 0x84, 0x85, 0xBD, 0x85, 0x38, 0xE5, 0x85, 0xBD, 0x85, 0xBD, 0x85,
                          0x38, 0xE5, 0x85, 0xBD, 0x85, 0x60));
  revoze_sty<X>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D20, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D30, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x03));
  RVZ_RTS(0xFF48);
}
RVZ_ROUTINE(bank_06_FF26, 0x06FF26, M1X0, M1X1)

// $06:FF49: carry set when the world X at $04-$05 is left of the camera or 256
// or more pixels right of it.
RVZ_BODY(bank_06_FF49) {
  RVZ_BLOCK(0xFF49, RVZ_N(1, X, 0xC2) + RVZ_N(0, X, 0xA5, 0x38, 0xE5, 0xC9, 0xE2) +
                        RVZ_N(1, X, 0x60));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_cmp<0>(cpu, 0x0100);
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0xFF55);
}
RVZ_ROUTINE(bank_06_FF49, 0x06FF49, M1X0)

// $06:FF56: carry set when the world Y at $09-$0A lies more than 16 pixels
// above the camera or 240 or more below it; $09-$0A end unchanged.
RVZ_BODY(bank_06_FF56) {
  RVZ_BLOCK(0xFF56, RVZ_N(1, X, 0xC2) +
                        RVZ_N(0, X, 0xA5, 0x48, 0x18, 0x69, 0x85, 0x38, 0xE5, 0xC9, 0x68, 0x85,
                              0xE2) +
                        RVZ_N(1, X, 0x60));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_pha<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0010);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_cmp<0>(cpu, 0x0100);
  revoze_pla<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0xFF6C);
}
RVZ_ROUTINE(bank_06_FF56, 0x06FF56, M1X0)

// $06:FF78 Sprite_ReturnIfRecoiling: while the slot's recoil timer runs, moves
// the sprite by its recoil speeds on the frames the mask table at $FF72 (by
// timer / 4) allows, stopping the recoil on an axis that hits a wall, and then
// returns past its caller. Timer 0 returns normally; timer $80 (hold over) is
// cleared and returns normally. A recoil that ends with a speed outside
// -$20..+$1F on either axis is followed by a 16-frame hold ($90).
RVZ_BODY(Sprite_ReturnIfRecoiling) {
  RVZ_BLOCK(0xFF78, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0EA0, cpu->X));
  RVZ_BRANCH(cpu->z, idle);
  RVZ_BLOCK(0xFF7D, RVZ_N(1, 1, 0x29, 0xD0));
  revoze_and<1>(cpu, 0x7F);
  RVZ_BRANCH(!cpu->z, recoiling);
  RVZ_BLOCK(0xFF81, RVZ_N(1, 1, 0x9D, 0x60));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0EA0, cpu->X));
  RVZ_RTS(0xFF84);
recoiling:
  RVZ_BLOCK(0xFF85, RVZ_N(1, 1, 0xBD, 0x48, 0xBD, 0x48, 0xDE, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D40, cpu->X));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0D50, cpu->X));
  revoze_pha<1>(cpu);
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0EA0, cpu->X));
  RVZ_BRANCH(!cpu->z, running);
  RVZ_BLOCK(0xFF92, RVZ_N(1, 1, 0xBD, 0x18, 0x69, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F40, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x20);
  revoze_cmp<1>(cpu, 0x40);
  RVZ_BRANCH(cpu->c, hold);
  RVZ_BLOCK(0xFF9C, RVZ_N(1, 1, 0xBD, 0x18, 0x69, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F30, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x20);
  revoze_cmp<1>(cpu, 0x40);
  RVZ_BRANCH(!cpu->c, running);
hold:
  RVZ_BLOCK(0xFFA6, RVZ_N(1, 1, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x90);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0EA0, cpu->X));
running:
  RVZ_BLOCK(0xFFAB, RVZ_N(1, 1, 0xBD, 0x30));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0EA0, cpu->X));
  RVZ_BRANCH(cpu->n, restore);
  RVZ_BLOCK(0xFFB0, RVZ_N(1, 1, 0x4A, 0x4A, 0xA8, 0xA5, 0x39, 0xD0));
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_and<1>(cpu, revoze_ea_abs_read(cpu, 0xFF72, cpu->Y));
  RVZ_BRANCH(!cpu->z, restore);
  RVZ_BLOCK(0xFFBA, RVZ_N(1, 1, 0xBD, 0x9D, 0xBD, 0x9D, 0xBD, 0x30));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F30, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D40, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F40, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D50, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0CD2, cpu->X));
  RVZ_BRANCH(cpu->n, move);
  RVZ_BLOCK(0xFFCB, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x06E496, 0xFFCB);
  RVZ_BLOCK(0xFFCF, RVZ_N(1, 1, 0xBD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E70, cpu->X));
  revoze_and<1>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, move);
  RVZ_BLOCK(0xFFD6, RVZ_N(1, 1, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->c, y_wall);
  // A wall on the X axis only.
  RVZ_BLOCK(0xFFDA, RVZ_N(1, 1, 0x9E, 0x9E, 0x80));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0F40, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0D50, cpu->X));
  goto walled;
y_wall:
  RVZ_BLOCK(0xFFE2, RVZ_N(1, 1, 0x9E, 0x9E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0F30, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0D40, cpu->X));
walled:
  RVZ_BLOCK(0xFFE8, RVZ_N(1, 1, 0x80));
  goto restore;
move:
  RVZ_BLOCK(0xFFEA, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE92C, 0xFFEA);
restore:
  // The speeds of before the move come back; the caller's return address is
  // dropped, so the RTS returns to the caller's caller.
  RVZ_BLOCK(0xFFED, RVZ_N(1, 1, 0x68, 0x9D, 0x68, 0x9D, 0x68, 0x68, 0x60));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D50, cpu->X));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0D40, cpu->X));
  revoze_pla<1>(cpu);
  revoze_pla<1>(cpu);
  RVZ_RTS(0xFFF7);
idle:
  RVZ_BLOCK(0xFFF7, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xFFF7);
}
RVZ_ROUTINE(Sprite_ReturnIfRecoiling, 0x06FF78, M1X1)
