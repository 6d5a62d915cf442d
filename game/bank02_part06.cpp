// Translated game routines with entries in $02:B000-$02:B7FF: the steps of the
// overworld's mosaic transition and of the fade back in after it, and the room
// layout selectors of a dungeon room.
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

// ---------------------------------------------------------------------------
// Room layout selectors. The layout byte of the quadrant ($02:B5AC + $A8) has
// two bits per axis; the half-room value of the axis picks which one is
// tested. A set bit leaves the axis's selector 0, a clear bit (or the axis's
// force flag) makes it 2.

namespace {
struct LayoutSelector {
  uint8_t selector;   // $A6 or $A7
  uint8_t half;       // $A9 or $AA
  uint8_t low, high;  // masks for a half-room value of 0 and non-zero
  uint16_t force;     // $0452 or $0453
};
constexpr LayoutSelector kHorizontalSelector{0xA6, 0xA9, 0x01, 0x02, 0x0452};
constexpr LayoutSelector kVerticalSelector{0xA7, 0xAA, 0x04, 0x08, 0x0453};

// The first block's instructions: STZ sel; LDY #low; LDA half; BEQ.
constexpr uint32_t kSelectorHeadCycles = RVZ_N(1, 1, 0x64, 0xA0, 0xA5, 0xF0);

// STZ sel; LDY #low; LDA half; BEQ +; LDY #high; +: STY $00; LDA force;
// BNE set; LDX $A8; LDA $B5AC,X; AND $00; BNE done; set: LDA #$02; STA sel.
// The code starts at `stz` (the data bank is $02); the caller has charged its
// first block up to the BEQ. True with *ret set when the routine must return.
bool layout_selector(CpuState *cpu, uint16_t stz, const LayoutSelector &s, int *ret) {
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, s.selector));
  revoze_ldy<1>(cpu, s.low);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, s.half));
  if (cpu->z) {
    revoze_branch_taken(cpu);
  } else {
    if (revoze_block(cpu, uint16_t(stz + 8), RVZ_N(1, 1, 0xA0), ret)) return true;
    revoze_ldy<1>(cpu, s.high);
  }
  if (revoze_block(cpu, uint16_t(stz + 10), RVZ_N(1, 1, 0x84, 0xAD, 0xD0), ret)) return true;
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, s.force));
  if (!cpu->z) {
    revoze_branch_taken(cpu);
  } else {
    if (revoze_block(cpu, uint16_t(stz + 17), RVZ_N(1, 1, 0xA6, 0xBD, 0x25, 0xD0), ret))
      return true;
    revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0xA8));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xB5AC, cpu->X));
    revoze_and<1>(cpu, revoze_ea_dp(cpu, 0x00));
    if (!cpu->z) {
      revoze_branch_taken(cpu);
      return false;
    }
  }
  if (revoze_block(cpu, uint16_t(stz + 26), RVZ_N(1, 1, 0xA9, 0x85), ret)) return true;
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, s.selector));
  return false;
}
}  // namespace

// $02:B5DC: the quadrant index ($A8) and both selectors for the room's layout;
// a non-zero override ($FC, $FD) replaces its selector. Sets its own widths
// and returns with 8-bit registers and the caller's data bank.
RVZ_SHARED_BODY(Dungeon_AdjustForRoomLayout) {
  int ret;
  RVZ_BLOCK(0xB5DC, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xE2, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_sep(cpu, 0x30);
  RVZ_JSR(0xBA27, 0xB5E1);
  RVZ_BLOCK(0xB5E4, kSelectorHeadCycles);
  if (layout_selector(cpu, 0xB5E4, kHorizontalSelector, &ret)) return ret;
  RVZ_BLOCK(0xB602, kSelectorHeadCycles);
  if (layout_selector(cpu, 0xB602, kVerticalSelector, &ret)) return ret;
  RVZ_BLOCK(0xB620, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xFC));
  RVZ_BRANCH(cpu->z, vertical_override);
  RVZ_BLOCK(0xB624, RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA6));
vertical_override:
  RVZ_BLOCK(0xB626, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xFD));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xB62A, RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA7));
done:
  RVZ_BLOCK(0xB62C, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xB62D);
}
RVZ_SHARED_ROUTINE(Dungeon_AdjustForRoomLayout, 0x02B5DC, M0X0, M0X1, M1X0, M1X1)

RVZ_ALIAS(Module09_FadeBackInFromMosaic, 0x02B0D2)
RVZ_ALIAS(Overworld_Func1C, 0x02B150)
RVZ_ALIAS(Overworld_Func18, 0x02B1C8)
RVZ_ALIAS(Overworld_Func19, 0x02B1DF)
