// Translated game routines with entries in $02:B000-$02:B7FF: the room layout
// selectors of a dungeon room.
#include "runtime/revoze_toolkit.h"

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
