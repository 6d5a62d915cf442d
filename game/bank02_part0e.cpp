// Translated game routines with entries in $02:F000-$02:F7FF: the overworld's
// initial screen views and their dispatch, the map16 stripe building of
// scrolling and transitions, and the map32 definition parser.
#include "runtime/revoze_toolkit.h"

// $02:F031 CreateInitialNewScreenMapToScroll: picks the initial view of a new
// screen by the low byte of $0416 (1 east, 2 west, 4 south, 8 north) through
// the jump table at $F00D, or the one at $F01F for the areas whose byte at
// $02:F88D is not 0. The target comes from the ROM table as the processor
// reads it (a value without a view reaches a routine that only clears the
// submodule); the chosen routine returns to this routine's caller.
RVZ_SHARED_BODY(CreateInitialNewScreenMapToScroll) {
  RVZ_BLOCK(0xF031, RVZ_N(1, 1, 0xE2, 0xA6, 0xBF, 0xD0));
  revoze_sep(cpu, 0x30);
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x02F88D, cpu->X));
  RVZ_BRANCH(!cpu->z, small_area);
  RVZ_BLOCK(0xF03B, RVZ_N(1, 1, 0xAD, 0x0A, 0xAA, 0x7C));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  RVZ_JMP_COMPUTED(revoze_target_indirect_x(cpu, 0xF00D), 0xF040);
small_area:
  RVZ_BLOCK(0xF043, RVZ_N(1, 1, 0xAD, 0x0A, 0xAA, 0x7C));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  RVZ_JMP_COMPUTED(revoze_target_indirect_x(cpu, 0xF01F), 0xF048);
}
RVZ_SHARED_ROUTINE(CreateInitialNewScreenMapToScroll, 0x02F031, M0X0, M0X1, M1X0, M1X1)

// The initial views of a new screen. Each switches to 16-bit registers, sets
// the view position ($84 map16 offset, $86 tile-map column, $88 tile-map row),
// an empty stripe list ($0E = 0) and the stripe count $08, and has the list
// built by the row ($02:EF7A) or column ($02:EFB3) stripe driver, which steps
// north or west after each stripe. The views of 8 stripes then move the
// position on (line + 9 modulo 32, offset back by $0B80 rows or $2E columns)
// so the scrolling that follows continues from there. The Small views serve
// the areas built from fixed positions: they first save the adjusted current
// position at $7E:C172/$C174/$C176 for the end of the transition to restore.

// The common tail of the views of 8 stripes: line = (line + 9) & $1F, then
// $84 -= back; 8-bit registers and return.
template <uint8_t Line>
int initial_view_step_on(CpuState *cpu, RevozeFrame &f, uint16_t block, uint16_t back) {
  RVZ_BLOCK(block, RVZ_N(0, 0, 0xA5, 0x18, 0x69, 0x29, 0x85, 0xA5, 0x38, 0xE9, 0x85, 0xE2, 0x60));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, Line));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0009);
  revoze_and<0>(cpu, 0x001F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, Line));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, back);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(uint16_t(block + 21));
}
// The tail of the views of 7 stripes: 8-bit registers and return.
inline int initial_view_finish(CpuState *cpu, RevozeFrame &f, uint16_t block) {
  RVZ_BLOCK(block, RVZ_N(0, 0, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(uint16_t(block + 2));
}
// The stores that start a build: list offset 0 and the stripe count.
inline void initial_view_start_list(CpuState *cpu, uint16_t count) {
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, count);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
}

RVZ_SHARED_BODY(CreateInitialOWScreenView_Big_North) {
  RVZ_BLOCK(0xF06B, RVZ_N(0, 0, 0xC2, 0xA5, 0x18, 0x69, 0x85, 0xA9, 0x85, 0x64, 0xA9, 0x85, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0380);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_lda<0>(cpu, 0x001F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x88));
  initial_view_start_list(cpu, 7);
  RVZ_JSR(0xEF7A, 0xF081);
  return initial_view_finish(cpu, f, 0xF084);
}
RVZ_SHARED_ROUTINE(CreateInitialOWScreenView_Big_North, 0x02F06B, M0X0, M0X1, M1X0, M1X1)

RVZ_SHARED_BODY(CreateInitialOWScreenView_Big_South) {
  RVZ_BLOCK(0xF087, RVZ_N(0, 0, 0xC2, 0xA5));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  // The offset within its map16 row: $80 taken off until it is below $80.
reduce:
  RVZ_BLOCK(0xF08B, RVZ_N(0, 0, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->c, reduced);
  RVZ_BLOCK(0xF090, RVZ_N(0, 0, 0xE9, 0x80));
  revoze_sbc<0>(cpu, 0x0080);
  goto reduce;
reduced:
  RVZ_BLOCK(0xF095, RVZ_N(0, 0, 0x18, 0x69, 0x85, 0x64, 0xA9, 0x85, 0xA9, 0x85, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0780);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, 0x0007);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_lda<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_JSR(0xEF7A, 0xF0A7);
  return initial_view_step_on<0x88>(cpu, f, 0xF0AA, 0x0B80);
}
RVZ_SHARED_ROUTINE(CreateInitialOWScreenView_Big_South, 0x02F087, M0X0, M0X1, M1X0, M1X1)

RVZ_SHARED_BODY(CreateInitialOWScreenView_Big_West) {
  RVZ_BLOCK(0xF0C0, RVZ_N(0, 0, 0xC2, 0xA5, 0x18, 0x69, 0x85, 0xA9, 0x85, 0x64, 0xA9, 0x85, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x000E);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_lda<0>(cpu, 0x001F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x86));
  initial_view_start_list(cpu, 7);
  RVZ_JSR(0xEFB3, 0xF0D6);
  return initial_view_finish(cpu, f, 0xF0D9);
}
RVZ_SHARED_ROUTINE(CreateInitialOWScreenView_Big_West, 0x02F0C0, M0X0, M0X1, M1X0, M1X1)

RVZ_SHARED_BODY(CreateInitialOWScreenView_Big_East) {
  RVZ_BLOCK(0xF0DC, RVZ_N(0, 0, 0xC2, 0xA5, 0x38, 0xE9, 0x18, 0x69, 0x85, 0x64, 0xA9, 0x85,
                          0xA9, 0x85, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0060);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x001E);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, 0x0007);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x86));
  revoze_lda<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_JSR(0xEFB3, 0xF0F6);
  return initial_view_step_on<0x86>(cpu, f, 0xF0F9, 0x002E);
}
RVZ_SHARED_ROUTINE(CreateInitialOWScreenView_Big_East, 0x02F0DC, M0X0, M0X1, M1X0, M1X1)

// The saves of the Small views: $C172 = A (the adjusted offset), then the
// given column and row words, each a long store to $7E.
inline void initial_view_save_position(CpuState *cpu, bool colFromDp, uint16_t col,
                                       bool rowFromDp, uint16_t row) {
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC172));
  if (colFromDp)
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x86));
  else
    revoze_lda<0>(cpu, col);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC174));
  if (rowFromDp)
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x88));
  else
    revoze_lda<0>(cpu, row);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC176));
}

RVZ_SHARED_BODY(CreateInitialOWScreenView_Small_North) {
  RVZ_BLOCK(0xF10F, RVZ_N(0, 0, 0xC2, 0xA5, 0x38, 0xE9, 0x8F, 0xA5, 0x8F, 0xA9, 0x8F, 0xA9, 0x85,
                          0x64, 0xA9, 0x85, 0x64, 0xA9, 0x85, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0700);
  initial_view_save_position(cpu, true, 0, false, 0x000A);
  revoze_lda<0>(cpu, 0x1390);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x86));
  revoze_lda<0>(cpu, 0x001F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x88));
  initial_view_start_list(cpu, 7);
  RVZ_JSR(0xEF7A, 0xF13B);
  return initial_view_finish(cpu, f, 0xF13E);
}
RVZ_SHARED_ROUTINE(CreateInitialOWScreenView_Small_North, 0x02F10F, M0X0, M0X1, M1X0, M1X1)

RVZ_SHARED_BODY(CreateInitialOWScreenView_Small_South) {
  RVZ_BLOCK(0xF141, RVZ_N(0, 0, 0xC2, 0xA5, 0x29, 0x8F, 0xA5, 0x8F, 0xA9, 0x8F, 0xA9, 0x85, 0x64,
                          0xA9, 0x85, 0x64, 0xA9, 0x85, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_and<0>(cpu, 0x00FF);
  initial_view_save_position(cpu, true, 0, false, 0x0018);
  revoze_lda<0>(cpu, 0x0790);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x86));
  revoze_lda<0>(cpu, 0x0007);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x88));
  initial_view_start_list(cpu, 8);
  RVZ_JSR(0xEF7A, 0xF16C);
  return initial_view_step_on<0x88>(cpu, f, 0xF16F, 0x0B80);
}
RVZ_SHARED_ROUTINE(CreateInitialOWScreenView_Small_South, 0x02F141, M0X0, M0X1, M1X0, M1X1)

RVZ_SHARED_BODY(CreateInitialOWScreenView_Small_West) {
  RVZ_BLOCK(0xF185, RVZ_N(0, 0, 0xC2, 0xA5, 0x38, 0xE9, 0x8F, 0xA9, 0x8F, 0xA5, 0x8F, 0xA9, 0x85,
                          0x64, 0xA9, 0x85, 0x64, 0xA9, 0x85, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0020);
  initial_view_save_position(cpu, false, 0x0008, true, 0);
  revoze_lda<0>(cpu, 0x044E);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_lda<0>(cpu, 0x001F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x86));
  initial_view_start_list(cpu, 7);
  RVZ_JSR(0xEFB3, 0xF1B1);
  return initial_view_finish(cpu, f, 0xF1B4);
}
RVZ_SHARED_ROUTINE(CreateInitialOWScreenView_Small_West, 0x02F185, M0X0, M0X1, M1X0, M1X1)

RVZ_SHARED_BODY(CreateInitialOWScreenView_Small_East) {
  RVZ_BLOCK(0xF1B7, RVZ_N(0, 0, 0xC2, 0xA5, 0x38, 0xE9, 0x8F, 0xA9, 0x8F, 0xA5, 0x8F, 0xA9, 0x85,
                          0x64, 0xA9, 0x85, 0x64, 0xA9, 0x85, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0060);
  initial_view_save_position(cpu, false, 0x0018, true, 0);
  revoze_lda<0>(cpu, 0x041E);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_lda<0>(cpu, 0x0007);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x86));
  initial_view_start_list(cpu, 8);
  RVZ_JSR(0xEFB3, 0xF1E3);
  return initial_view_step_on<0x86>(cpu, f, 0xF1E6, 0x002E);
}
RVZ_SHARED_ROUTINE(CreateInitialOWScreenView_Small_East, 0x02F1B7, M0X0, M0X1, M1X0, M1X1)

int bank_02_F435_M0X0(CpuState *cpu);
int bank_02_F435_M0X1(CpuState *cpu);
int bank_02_F50A_M0X0(CpuState *cpu);
int bank_02_F50A_M0X1(CpuState *cpu);

namespace {

// The four scroll edges and the code that builds an edge's stripe and then moves
// the view one map16 tile towards it (the step routines, and the end of the
// newly-loaded-area checks that run on into them).
enum class Edge { North, South, West, East };

struct EdgeStep {
  uint16_t head;     // control word store
  uint16_t call;     // JSR to the builder
  uint16_t step;     // position step (also the checks' "no stripe" entry)
  uint16_t ret;      // RTS
  uint16_t builder;  // row or column builder
  uint16_t control;  // control word of the stripe kind
};
constexpr EdgeStep kEdgeSteps[4] = {
    {0xF2F1, 0xF2FD, 0xF300, 0xF310, 0xF482, 0x0080},
    {0xF325, 0xF331, 0xF334, 0xF344, 0xF482, 0x0080},
    {0xF363, 0xF36F, 0xF372, 0xF37E, 0xF3B9, 0x8040},
    {0xF39D, 0xF3A9, 0xF3AC, 0xF3B8, 0xF3B9, 0x8040},
};

// LDY $0E; LDA #control; STA $1100,Y; INY; INY; STY $0E; JSR builder
constexpr uint32_t kStripeHeadCycles = RVZ_N(0, 0, 0xA4, 0xA9, 0x99, 0xC8, 0xC8, 0x84, 0x20);
constexpr uint32_t kRtsCycles = RVZ_N(0, 0, 0x60);

// Row steps: LDA $84; SEC/CLC; SBC/ADC #$0080; STA $84; LDA $88; DEC/INC A;
// AND #$001F; STA $88. Column steps: DEC/INC $84 twice; LDA $86; DEC/INC A;
// AND #$001F; STA $86.
template <Edge E>
constexpr uint32_t edge_position_cycles() {
  if constexpr (E == Edge::North)
    return RVZ_N(0, 0, 0xA5, 0x38, 0xE9, 0x85, 0xA5, 0x3A, 0x29, 0x85);
  if constexpr (E == Edge::South)
    return RVZ_N(0, 0, 0xA5, 0x18, 0x69, 0x85, 0xA5, 0x1A, 0x29, 0x85);
  if constexpr (E == Edge::West) return RVZ_N(0, 0, 0xC6, 0xC6, 0xA5, 0x3A, 0x29, 0x85);
  return RVZ_N(0, 0, 0xE6, 0xE6, 0xA5, 0x1A, 0x29, 0x85);
}
template <Edge E>
void edge_position_step(CpuState *cpu) {
  constexpr bool row = E == Edge::North || E == Edge::South;
  constexpr bool back = E == Edge::North || E == Edge::West;
  if constexpr (row) {
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
    revoze_set_c(cpu, back);
    if constexpr (back) {
      revoze_sbc<0>(cpu, 0x0080);
    } else {
      revoze_adc<0>(cpu, 0x0080);
    }
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  } else {
    for (int k = 0; k < 2; k++) {
      if constexpr (back) {
        revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x84));
      } else {
        revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x84));
      }
    }
  }
  const uint8_t slot = row ? 0x88 : 0x86;
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, slot));
  if constexpr (back) {
    revoze_dec_a<0>(cpu);
  } else {
    revoze_inc_a<0>(cpu);
  }
  revoze_and<0>(cpu, 0x001F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, slot));
}

// From the control word store (or, with build false, from the position step)
// to the return, 16-bit registers. A check that runs on into this code has a
// block of its own at the return, where its refusal branches to.
template <Edge E>
int edge_stripe_step(CpuState *cpu, RevozeFrame &f, bool build, bool returnBlock) {
  constexpr EdgeStep s = kEdgeSteps[int(E)];
  if (build) {
    RVZ_BLOCK(s.head, kStripeHeadCycles);
    revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0E));
    revoze_lda<0>(cpu, s.control);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
    revoze_iny<0>(cpu);
    revoze_iny<0>(cpu);
    revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x0E));
    RVZ_JSR(s.builder, s.call);
  }
  RVZ_BLOCK(s.step, edge_position_cycles<E>() + (returnBlock ? 0 : kRtsCycles));
  edge_position_step<E>(cpu);
  if (returnBlock) RVZ_BLOCK(s.ret, kRtsCycles);
  RVZ_RTS(s.ret);
}

// LDX $8A; LDA $02F88D,X; AND #$00FF; BNE: the area's byte of the table at
// $02:F88D (read as a word, the high byte dropped); not 0: no stripe.
constexpr uint32_t kAreaTestCycles = RVZ_N(0, 0, 0xA6, 0xBF, 0x29, 0xD0);
inline bool area_builds_stripes(CpuState *cpu) {
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<0>(cpu, revoze_ea_long(0x02F88D, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  if (cpu->z) return true;
  revoze_branch_taken(cpu);  // BNE to the position step
  return false;
}
// The column of $84 within its buffer row: $84 minus $80 while it is $80 or
// more (CMP #$0080; BCC; SBC #$0080; BRA per pass, each test and each
// subtraction a block of its own).
template <uint16_t kHead, uint16_t kSubtract>
int column_remainder(CpuState *cpu) {
  for (;;) {
    int ret;
    if (revoze_block(cpu, kHead, RVZ_N(0, 0, 0xC9, 0x90), &ret)) return ret;
    revoze_cmp<0>(cpu, 0x0080);
    if (!cpu->c) {
      revoze_branch_taken(cpu);
      return -1;
    }
    if (revoze_block(cpu, kSubtract, RVZ_N(0, 0, 0xE9, 0x80), &ret)) return ret;
    revoze_sbc<0>(cpu, 0x0080);
  }
}

// Closing of a stripe list (from kClose): LDY $0E; LDA #$FFFF; STA $1100,Y;
// STA $1102,Y; CPY #$0000; BEQ; and for a non-empty list the upload request
// SEP #$20; LDA #$03; STA $17; then SEP #$30 (a block of its own only for the
// branch). Returns -1 to go on with 8-bit registers, else the routine's result.
template <uint16_t kClose>
int close_stripe_list(CpuState *cpu) {
  int ret;
  if (revoze_block(cpu, kClose, RVZ_N(0, 0, 0xA4, 0xA9, 0x99, 0x99, 0xC0, 0xF0), &ret)) return ret;
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1102, cpu->Y));
  revoze_cpy<0>(cpu, 0x0000);
  if (cpu->z) {
    revoze_branch_taken(cpu);
    if (revoze_block(cpu, kClose + 0x16, RVZ_N(0, 0, 0xE2), &ret)) return ret;
  } else {
    if (revoze_block(cpu, kClose + 0x10, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 0, 0xA9, 0x85, 0xE2), &ret))
      return ret;
    revoze_sep(cpu, 0x20);
    revoze_lda<1>(cpu, 0x03);
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x17));
  }
  revoze_sep(cpu, 0x30);
  return -1;
}

// The end of the full-stripe builders of a transition (their shared code from
// $02:F21F): the list closed, the upload requested, RTS with 8-bit registers.
inline int transition_stripe_finish(CpuState *cpu, RevozeFrame &f) {
  if (const int r = close_stripe_list<0xF21F>(cpu); r >= 0) return r;
  RVZ_BLOCK(0xF237, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xF237);
}

// The end of the single-direction edge routines: STZ $0416; RTS, with the
// accumulator width the check returned with (16-bit: the whole word cleared).
inline int clear_scroll_bits(CpuState *cpu, RevozeFrame &f, uint16_t block) {
  if (cpu->m) {
    RVZ_BLOCK(block, RVZ_N(1, 1, 0x9C, 0x60));
    revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  } else {
    RVZ_BLOCK(block, RVZ_N(0, 0, 0x9C, 0x60));
    revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0416));
  }
  RVZ_RTS(uint16_t(block + 3));
}

// The end of the combined edge routines: SEP #$30; LDA $0416; AND #$03;
// STA $0416; RTS: the horizontal bit stays for the next call.
inline int keep_horizontal_bit(CpuState *cpu, RevozeFrame &f, uint16_t block) {
  RVZ_BLOCK(block, RVZ_N(1, 1, 0xE2, 0xAD, 0x29, 0x8D, 0x60));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  revoze_and<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  RVZ_RTS(uint16_t(block + 10));
}

}  // namespace

// $02:F20E OverworldTransitionScrollAndLoadMap: during a screen transition,
// builds the full stripe of the one direction bit in $0416 through the table
// at $02:F1FC (no bit, or none of the four: bank_02_F2A2). A value past the
// table's nine entries takes bank_02_F2A2 as well rather than a jump through
// the code that follows the table.
RVZ_SHARED_BODY(OverworldTransitionScrollAndLoadMap) {
  RVZ_BLOCK(0xF20E, RVZ_N(1, 1, 0xE2, 0xAD, 0x0A, 0xAA, 0x7C));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  if (cpu->X < 2 * 9) RVZ_JMP_COMPUTED(revoze_target_indirect_x(cpu, 0xF1FC), 0xF215);
  RVZ_JMP(0xF2A2, 0xF215);
}
RVZ_SHARED_ROUTINE(OverworldTransitionScrollAndLoadMap, 0x02F20E, M0X0, M0X1, M1X0, M1X1)

// $02:F218 BuildFullStripeDuringTransition_North (and South, West, East
// below): a new stripe list with the edge's stripe built and the view stepped
// by the step routine, without the border and area tests of the scroll step;
// the list closed and its upload requested. Return with 8-bit registers.
RVZ_SHARED_BODY(BuildFullStripeDuringTransition_North) {
  RVZ_BLOCK(0xF218, RVZ_N(0, 0, 0xC2, 0x64, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_JSR(0xF2F1, 0xF21C);
  return transition_stripe_finish(cpu, f);
}
RVZ_SHARED_ROUTINE(BuildFullStripeDuringTransition_North, 0x02F218, M0X0, M0X1, M1X0, M1X1)

RVZ_SHARED_BODY(BuildFullStripeDuringTransition_South) {
  RVZ_BLOCK(0xF238, RVZ_N(0, 0, 0xC2, 0x64, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_JSR(0xF325, 0xF23C);
  RVZ_BLOCK(0xF23F, RVZ_N(0, 0, 0x80));
  return transition_stripe_finish(cpu, f);
}
RVZ_SHARED_ROUTINE(BuildFullStripeDuringTransition_South, 0x02F238, M0X0, M0X1, M1X0, M1X1)

RVZ_SHARED_BODY(BuildFullStripeDuringTransition_West) {
  RVZ_BLOCK(0xF241, RVZ_N(0, 0, 0xC2, 0x64, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_JSR(0xF363, 0xF245);
  RVZ_BLOCK(0xF248, RVZ_N(0, 0, 0x80));
  return transition_stripe_finish(cpu, f);
}
RVZ_SHARED_ROUTINE(BuildFullStripeDuringTransition_West, 0x02F241, M0X0, M0X1, M1X0, M1X1)

RVZ_SHARED_BODY(BuildFullStripeDuringTransition_East) {
  RVZ_BLOCK(0xF24A, RVZ_N(0, 0, 0xC2, 0x64, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_JSR(0xF39D, 0xF24E);
  RVZ_BLOCK(0xF251, RVZ_N(0, 0, 0x80));
  return transition_stripe_finish(cpu, f);
}
RVZ_SHARED_ROUTINE(BuildFullStripeDuringTransition_East, 0x02F24A, M0X0, M0X1, M1X0, M1X1)

// $02:F273 OverworldHandleMapScroll: serves one scroll edge a call through the
// edge routines of the table at $02:F253 (a row before a column when both are
// pending), closes the stripe list, requests its upload when it is not empty
// and copies the remaining direction bits to $0418. A value past the table's
// sixteen entries takes bank_02_F2A2 rather than a call through the code that
// follows the table.
RVZ_SHARED_BODY(OverworldHandleMapScroll) {
  RVZ_BLOCK(0xF273, RVZ_N(0, 0, 0xC2, 0x64) + RVZ_N(1, 1, 0xE2, 0xAD, 0x0A, 0xAA, 0xFC));
  revoze_rep(cpu, 0x30);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  if (cpu->X < 2 * 16) {
    RVZ_JSR_X(0xF253, 0xF27E);
  } else {
    RVZ_JSR(0xF2A2, 0xF27E);
  }
  RVZ_BLOCK(0xF281, RVZ_N(0, 0, 0xC2));
  revoze_rep(cpu, 0x30);
  if (const int r = close_stripe_list<0xF283>(cpu); r >= 0) return r;
  RVZ_BLOCK(0xF29B, RVZ_N(1, 1, 0xAD, 0x8D, 0x60));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0418));
  RVZ_RTS(0xF2A1);
}
RVZ_SHARED_ROUTINE(OverworldHandleMapScroll, 0x02F273, M0X0, M0X1, M1X0, M1X1)

// $02:F2A2 bank_02_F2A2: no edge to serve: ends the submodule ($11 = 0).
RVZ_BODY(bank_02_F2A2) {
  RVZ_BLOCK(0xF2A2, RVZ_N(M, X, 0x64, 0x60));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_RTS(0xF2A4);
}
RVZ_ROUTINE(bank_02_F2A2, 0x02F2A2, M1X1)

// $02:F2A5 bank_02_F2A5, $02:F2AC bank_02_F2AC, $02:F2B3 bank_02_F2B3: the
// east, west or south edge through its check, then all direction bits cleared.
RVZ_BODY(bank_02_F2A5) {
  RVZ_BLOCK(0xF2A5, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF37F, 0xF2A5);
  return clear_scroll_bits(cpu, f, 0xF2A8);
}
RVZ_ROUTINE(bank_02_F2A5, 0x02F2A5, M1X1)

RVZ_BODY(bank_02_F2AC) {
  RVZ_BLOCK(0xF2AC, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF345, 0xF2AC);
  return clear_scroll_bits(cpu, f, 0xF2AF);
}
RVZ_ROUTINE(bank_02_F2AC, 0x02F2AC, M1X1)

RVZ_BODY(bank_02_F2B3) {
  RVZ_BLOCK(0xF2B3, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF311, 0xF2B3);
  return clear_scroll_bits(cpu, f, 0xF2B6);
}
RVZ_ROUTINE(bank_02_F2B3, 0x02F2B3, M1X1)

// $02:F2BA bank_02_F2BA: the south edge of a diagonal move; the east or west
// bit stays for the next call.
RVZ_BODY(bank_02_F2BA) {
  RVZ_BLOCK(0xF2BA, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF311, 0xF2BA);
  return keep_horizontal_bit(cpu, f, 0xF2BD);
}
RVZ_ROUTINE(bank_02_F2BA, 0x02F2BA, M1X1)

// $02:F2C8 bank_02_F2C8: the north edge, all bits cleared.
RVZ_BODY(bank_02_F2C8) {
  RVZ_BLOCK(0xF2C8, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF2DD, 0xF2C8);
  return clear_scroll_bits(cpu, f, 0xF2CB);
}
RVZ_ROUTINE(bank_02_F2C8, 0x02F2C8, M1X1)

// $02:F2CF bank_02_F2CF: the north edge of a diagonal move.
RVZ_BODY(bank_02_F2CF) {
  RVZ_BLOCK(0xF2CF, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF2DD, 0xF2CF);
  return keep_horizontal_bit(cpu, f, 0xF2D2);
}
RVZ_ROUTINE(bank_02_F2CF, 0x02F2CF, M1X1)

// $02:F2DD CheckForNewlyLoadedMapAreas_North: unless the view's reference tile
// is in buffer row 0, steps it one row north, building the exposed row first
// when the area's byte at $02:F88D is 0. Runs on into bank_02_F2F1. Sets its
// own widths (16-bit), so every entry runs one body.
RVZ_SHARED_BODY(CheckForNewlyLoadedMapAreas_North) {
  RVZ_BLOCK(0xF2DD, RVZ_N(0, 0, 0xC2, 0xA5, 0xC9, 0x30));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(cpu->n, refused);
  {
    RVZ_BLOCK(0xF2E6, kAreaTestCycles);
    const bool build = area_builds_stripes(cpu);
    return edge_stripe_step<Edge::North>(cpu, f, build, true);
  }
refused:
  RVZ_BLOCK(0xF310, kRtsCycles);
  RVZ_RTS(0xF310);
}
RVZ_SHARED_ROUTINE(CheckForNewlyLoadedMapAreas_North, 0x02F2DD, M0X0, M0X1, M1X0, M1X1)

// $02:F2F1 bank_02_F2F1, $02:F325 bank_02_F325, $02:F363 bank_02_F363,
// $02:F39D bank_02_F39D: the stripe of the north, south, west or east edge (a
// row or a column after its control word at $1100 + ($0E)), then the view
// position one map16 tile that way ($84, and $88 or $86 modulo 32).
RVZ_BODY(bank_02_F2F1) {
  return edge_stripe_step<Edge::North>(cpu, f, true, false);
}
RVZ_ROUTINE(bank_02_F2F1, 0x02F2F1, M0X0)

// $02:F311 CheckForNewlyLoadedMapAreas_South: the same southwards, refused from
// buffer row 48 on ($84 >= $1800). Runs on into bank_02_F325.
RVZ_SHARED_BODY(CheckForNewlyLoadedMapAreas_South) {
  RVZ_BLOCK(0xF311, RVZ_N(0, 0, 0xC2, 0xA5, 0xC9, 0xB0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_cmp<0>(cpu, 0x1800);
  RVZ_BRANCH(cpu->c, refused);
  {
    RVZ_BLOCK(0xF31A, kAreaTestCycles);
    const bool build = area_builds_stripes(cpu);
    return edge_stripe_step<Edge::South>(cpu, f, build, true);
  }
refused:
  RVZ_BLOCK(0xF344, kRtsCycles);
  RVZ_RTS(0xF344);
}
RVZ_SHARED_ROUTINE(CheckForNewlyLoadedMapAreas_South, 0x02F311, M0X0, M0X1, M1X0, M1X1)

RVZ_BODY(bank_02_F325) {
  return edge_stripe_step<Edge::South>(cpu, f, true, false);
}
RVZ_ROUTINE(bank_02_F325, 0x02F325, M0X0)

// $02:F345 CheckForNewlyLoadedMapAreas_West: the same westwards, refused in
// buffer column 0 (A keeps the column remainder). Runs on into bank_02_F363.
RVZ_SHARED_BODY(CheckForNewlyLoadedMapAreas_West) {
  RVZ_BLOCK(0xF345, RVZ_N(0, 0, 0xC2, 0xA5));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  if (const int r = column_remainder<0xF349, 0xF34E>(cpu); r >= 0) return r;
  RVZ_BLOCK(0xF353, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0000);
  RVZ_BRANCH(cpu->z, refused);
  {
    RVZ_BLOCK(0xF358, kAreaTestCycles);
    const bool build = area_builds_stripes(cpu);
    return edge_stripe_step<Edge::West>(cpu, f, build, true);
  }
refused:
  RVZ_BLOCK(0xF37E, kRtsCycles);
  RVZ_RTS(0xF37E);
}
RVZ_SHARED_ROUTINE(CheckForNewlyLoadedMapAreas_West, 0x02F345, M0X0, M0X1, M1X0, M1X1)

RVZ_BODY(bank_02_F363) {
  return edge_stripe_step<Edge::West>(cpu, f, true, false);
}
RVZ_ROUTINE(bank_02_F363, 0x02F363, M0X0)

// $02:F37F CheckForNewlyLoadedMapAreas_East: the same eastwards, refused from
// buffer column 48 on (remainder >= $60). Runs on into bank_02_F39D.
RVZ_SHARED_BODY(CheckForNewlyLoadedMapAreas_East) {
  RVZ_BLOCK(0xF37F, RVZ_N(0, 0, 0xC2, 0xA5));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  if (const int r = column_remainder<0xF383, 0xF388>(cpu); r >= 0) return r;
  RVZ_BLOCK(0xF38D, RVZ_N(0, 0, 0xC9, 0xB0));
  revoze_cmp<0>(cpu, 0x0060);
  RVZ_BRANCH(cpu->c, refused);
  {
    RVZ_BLOCK(0xF392, kAreaTestCycles);
    const bool build = area_builds_stripes(cpu);
    return edge_stripe_step<Edge::East>(cpu, f, build, true);
  }
refused:
  RVZ_BLOCK(0xF3B8, kRtsCycles);
  RVZ_RTS(0xF3B8);
}
RVZ_SHARED_ROUTINE(CheckForNewlyLoadedMapAreas_East, 0x02F37F, M0X0, M0X1, M1X0, M1X1)

RVZ_BODY(bank_02_F39D) {
  return edge_stripe_step<Edge::East>(cpu, f, true, false);
}
RVZ_ROUTINE(bank_02_F39D, 0x02F39D, M0X0)

// $02:F3B9 BufferAndBuildMap16Stripes_X: gathers the 32 map16 numbers of one
// column of the map16 buffer (from $84 minus the west/east offset word at
// $02:F883) into the ring at $0500, each at the ring slot of its tile-map row
// (from $88), then appends the upper and lower screen halves as two record
// pairs each (left tiles at VRAM A, right tiles at A + 1; A from the tile-map
// column $86). 16-bit accumulator; the index width is the variant's.
RVZ_BODY(BufferAndBuildMap16Stripes_X) {
  RVZ_BLOCK(0xF3B9, RVZ_N(M, X, 0xAD, 0x29, 0xAA, 0xA5, 0x38, 0xFF, 0xA8, 0xA5, 0x0A, 0xAA, 0xA9,
                          0x85, 0xA9, 0x85, 0xA9, 0x85));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0416));
  revoze_and<M>(cpu, 0x0002);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, revoze_ea_long(0x02F883, cpu->X));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_asl_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, 0x2000);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, 0x007E);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, 0x0010);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x03));
gather:
  // Two map16 words per pass, down the column ($80 bytes a buffer row).
  RVZ_BLOCK(0xF3DB,
            2 * RVZ_N(M, X, 0xB7, 0x9D, 0xE8, 0xE8, 0x8A, 0x29, 0xAA, 0x98, 0x18, 0x69, 0xA8) +
                RVZ_N(M, X, 0xC6, 0xD0));
  for (int k = 0; k < 2; k++) {
    revoze_lda<M>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
    revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0500, cpu->X));
    revoze_inx<X>(cpu);
    revoze_inx<X>(cpu);
    revoze_set_a<M>(cpu, cpu->X);
    revoze_and<M>(cpu, 0x003F);
    revoze_set_index<X>(cpu, cpu->X, cpu->A);
    revoze_set_a<M>(cpu, cpu->Y);
    revoze_set_c(cpu, false);
    revoze_adc<M>(cpu, 0x0080);
    revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  }
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x03));
  RVZ_BRANCH(!cpu->z, gather);
  RVZ_BLOCK(0xF403, RVZ_N(M, X, 0x64, 0xA5, 0x85, 0xC9, 0x90));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x86));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cmp<M>(cpu, 0x0010);
  RVZ_BRANCH(!cpu->c, address);
  // Columns 16-31 lie in the right-hand screens.
  RVZ_BLOCK(0xF40E, RVZ_N(M, X, 0x29, 0x85, 0xA9, 0x85));
  revoze_and<M>(cpu, 0x000F);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, 0x0400);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
address:
  RVZ_BLOCK(0xF418, RVZ_N(M, X, 0xA5, 0x0A, 0x18, 0x65, 0x85, 0x18, 0x69, 0x85, 0xAF, 0x20));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_asl_a<M>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0800);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<M>(cpu, revoze_ea_long(0x02F889));
  RVZ_JSR(0xF435, 0xF42A);
  // The lower half runs on into the converter, whose return ends the routine.
  RVZ_BLOCK(0xF42D, RVZ_N(M, X, 0xA5, 0x85, 0xAF));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, revoze_ea_long(0x02F88B));
  return revoze_tail_variant(cpu, f, X ? bank_02_F435_M0X1 : bank_02_F435_M0X0);
}
RVZ_ROUTINE(BufferAndBuildMap16Stripes_X, 0x02F3B9, M0X0, M0X1)

// $02:F435 bank_02_F435: converts 16 ring entries (from ring offset A) into a
// column record pair at ($0E): [$00][top-left, bottom-left of each tile] and
// [$00 + 1][top-right, bottom-right], the tile words read from the map16
// definitions at $0F:8000 + 8n.
RVZ_BODY(bank_02_F435) {
  RVZ_BLOCK(0xF435, RVZ_N(M, X, 0x85, 0xA4, 0xA5, 0x99, 0x1A, 0x99, 0xC8, 0xC8, 0xA9, 0x85));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_inc_a<M>(cpu);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1142, cpu->Y));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_lda<M>(cpu, 0x0010);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x06));
convert:
  RVZ_BLOCK(0xF449, RVZ_N(M, X, 0xA6, 0xBD, 0xE8, 0xE8, 0x86, 0x0A, 0x0A, 0x0A, 0xAA, 0xBF, 0x99,
                          0xBF, 0x99, 0xC8, 0xC8, 0xBF, 0x99, 0xBF, 0x99, 0xC8, 0xC8, 0xC6, 0xD0));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0500, cpu->X));
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_stx<X>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_asl_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_long(0x0F8000, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_long(0x0F8002, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1142, cpu->Y));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_lda<M>(cpu, revoze_ea_long(0x0F8004, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_long(0x0F8006, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1142, cpu->Y));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x06));
  RVZ_BRANCH(!cpu->z, convert);
  // Past the second record of the pair.
  RVZ_BLOCK(0xF47A, RVZ_N(M, X, 0x98, 0x18, 0x69, 0x85, 0x60));
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0042);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_RTS(0xF481);
}
RVZ_ROUTINE(bank_02_F435, 0x02F435, M0X0, M0X1)

// $02:F482 BufferAndBuildMap16Stripes_Y: the same for one row of the map16
// buffer (from $84 minus the north/south offset word at $02:F885), each entry
// at the ring slot of its tile-map column (from $86); appends the left and
// right screen halves as one record each at the VRAM row of $88.
RVZ_BODY(BufferAndBuildMap16Stripes_Y) {
  RVZ_BLOCK(0xF482, RVZ_N(M, X, 0xAD, 0x29, 0x4A, 0xAA, 0xA5, 0x38, 0xFF, 0xA8, 0xA5, 0x0A, 0xAA,
                          0xA9, 0x85, 0xA9, 0x85, 0xA9, 0x85));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0416));
  revoze_and<M>(cpu, 0x0004);
  revoze_lsr_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, revoze_ea_long(0x02F885, cpu->X));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x86));
  revoze_asl_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, 0x2000);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, 0x007E);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, 0x0010);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x03));
gather:
  // Two map16 words per pass, along the row.
  RVZ_BLOCK(0xF4A5, 2 * RVZ_N(M, X, 0xB7, 0x9D, 0xE8, 0xE8, 0x8A, 0x29, 0xAA, 0xC8, 0xC8) +
                        RVZ_N(M, X, 0xC6, 0xD0));
  for (int k = 0; k < 2; k++) {
    revoze_lda<M>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
    revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0500, cpu->X));
    revoze_inx<X>(cpu);
    revoze_inx<X>(cpu);
    revoze_set_a<M>(cpu, cpu->X);
    revoze_and<M>(cpu, 0x003F);
    revoze_set_index<X>(cpu, cpu->X, cpu->A);
    revoze_iny<X>(cpu);
    revoze_iny<X>(cpu);
  }
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x03));
  RVZ_BRANCH(!cpu->z, gather);
  RVZ_BLOCK(0xF4C5, RVZ_N(M, X, 0x64, 0xA5, 0x85, 0xC9, 0x90));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_cmp<M>(cpu, 0x0010);
  RVZ_BRANCH(!cpu->c, address);
  // Rows 16-31 lie in the lower screens.
  RVZ_BLOCK(0xF4D0, RVZ_N(M, X, 0x29, 0x85, 0xA9, 0x85));
  revoze_and<M>(cpu, 0x000F);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, 0x0800);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
address:
  RVZ_BLOCK(0xF4DA, RVZ_N(M, X, 0xA5, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x18, 0x65, 0x85, 0x18,
                          0x69, 0x85, 0xA4, 0xA5, 0x99, 0xC8, 0xC8, 0xAF, 0x20));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x02));
  for (int k = 0; k < 6; k++) revoze_asl_a<M>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0400);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_lda<M>(cpu, revoze_ea_long(0x02F889));
  RVZ_JSR(0xF50A, 0xF4FA);
  // The right half runs on into the converter, whose return ends the routine.
  RVZ_BLOCK(0xF4FD, RVZ_N(M, X, 0xA4, 0xA5, 0x99, 0xC8, 0xC8, 0xAF));
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_lda<M>(cpu, revoze_ea_long(0x02F88B));
  return revoze_tail_variant(cpu, f, X ? bank_02_F50A_M0X1 : bank_02_F50A_M0X0);
}
RVZ_ROUTINE(BufferAndBuildMap16Stripes_Y, 0x02F482, M0X0, M0X1)

// $02:F50A bank_02_F50A: converts 16 ring entries (from ring offset A) into
// the data of one row record at Y: the top tile row (top-left, top-right of
// each tile), then $40 bytes further the bottom one.
RVZ_BODY(bank_02_F50A) {
  RVZ_BLOCK(0xF50A, RVZ_N(M, X, 0x85, 0xA9, 0x85));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, 0x0010);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x06));
convert:
  RVZ_BLOCK(0xF511, RVZ_N(M, X, 0xA6, 0xBD, 0xE8, 0xE8, 0x86, 0x0A, 0x0A, 0x0A, 0xAA, 0xBF, 0x99,
                          0xBF, 0x99, 0xC8, 0xC8, 0xBF, 0x99, 0xBF, 0x99, 0xC8, 0xC8, 0xC6, 0xD0));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0500, cpu->X));
  revoze_inx<X>(cpu);
  revoze_inx<X>(cpu);
  revoze_stx<X>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_asl_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_long(0x0F8000, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_long(0x0F8004, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1140, cpu->Y));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_lda<M>(cpu, revoze_ea_long(0x0F8002, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_long(0x0F8006, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1140, cpu->Y));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x06));
  RVZ_BRANCH(!cpu->z, convert);
  // Past the bottom tile row.
  RVZ_BLOCK(0xF542, RVZ_N(M, X, 0x98, 0x18, 0x69, 0x85, 0x60));
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x0040);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_RTS(0xF549);
}
RVZ_ROUTINE(bank_02_F50A, 0x02F50A, M0X0, M0X1)

// $02:F691 Overworld_ParseMap32Definition: A = map32 number x 2. Expands the
// map32 tile into its four map16 numbers and stores them as words through the
// row pointers [$00] (upper) and [$03] (lower) at Y and Y + 2, then Y += 4.
// The four quadrant tables pack a group of four map32 tiles into 6-byte
// records (four low bytes, then two bytes of high nibbles); a group is decoded
// into the cache at DB:$4400-$4437 once and its key (A & $FFF8) kept at $4440,
// so calls within the group read no ROM.

// The decode of one quadrant record (8-bit A): low bytes to the cache words'
// low halves, then the nibbles of bytes 4 and 5 to their high halves.
inline void parse_map32_decode_record(CpuState *cpu, uint32_t table, uint16_t cache) {
  for (uint16_t k = 0; k < 4; k++) {
    revoze_lda<1>(cpu, revoze_ea_long(table + k, cpu->X));
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, uint16_t(cache + 2 * k)));
  }
  for (uint16_t k = 0; k < 2; k++) {
    revoze_lda<1>(cpu, revoze_ea_long(table + 4 + k, cpu->X));
    revoze_pha<1>(cpu);
    for (int i = 0; i < 4; i++) revoze_lsr_a<1>(cpu);
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, uint16_t(cache + 4 * k + 1)));
    revoze_pla<1>(cpu);
    revoze_and<1>(cpu, 0x0F);
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, uint16_t(cache + 4 * k + 3)));
  }
}
// Cycles of one record's decode: 4 x (LDA long,X; STA abs), 2 x (LDA long,X;
// PHA; LSR A x 4; STA abs; PLA; AND #; STA abs).
template <int X>
constexpr uint32_t kParseMap32RecordCycles =
    RVZ_N(1, X, 0xBF, 0x8D, 0xBF, 0x8D, 0xBF, 0x8D, 0xBF, 0x8D) +
    2 * RVZ_N(1, X, 0xBF, 0x48, 0x4A, 0x4A, 0x4A, 0x4A, 0x8D, 0x68, 0x29, 0x8D);

// $02:F7AD: the stores from the cache, at the index width the path arrives
// with (16-bit after a decode, the entry width when the group was cached).
template <int X>
int Overworld_ParseMap32Definition_store(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xF7AD, RVZ_N(0, X, 0x68, 0x29, 0xAA, 0xBD, 0x97, 0xBD, 0x97, 0xC8, 0xC8, 0xBD,
                          0x97, 0xBD, 0x97, 0xC8, 0xC8, 0x60));
  revoze_pla<0>(cpu);
  revoze_and<0>(cpu, 0x0007);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x4400, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x4420, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x03, cpu->Y));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x4410, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x4430, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x03, cpu->Y));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  RVZ_RTS(0xF7CA);
}

RVZ_BODY(Overworld_ParseMap32Definition) {
  RVZ_BLOCK(0xF691, RVZ_N(0, X, 0x48, 0x29, 0xCD, 0xD0));
  revoze_pha<0>(cpu);
  revoze_and<0>(cpu, 0xFFF8);
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x4440));
  RVZ_BRANCH(!cpu->z, decode);
  RVZ_BLOCK(0xF69A, RVZ_N(0, X, 0x4C));  // JMP to the stores
  return Overworld_ParseMap32Definition_store<X>(cpu, f);
decode:
  RVZ_BLOCK(0xF69D, RVZ_N(0, X, 0x8D, 0x4A, 0x8D, 0x4A, 0x6D, 0xAA, 0xE2) +
                        4 * kParseMap32RecordCycles<X> + RVZ_N(1, X, 0xC2));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4440));
  revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4442));
  revoze_lsr_a<0>(cpu);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x4442));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);  // 8-bit index: the low byte of 6g
  revoze_sep(cpu, 0x20);
  parse_map32_decode_record(cpu, 0x038000, 0x4400);
  parse_map32_decode_record(cpu, 0x03B400, 0x4410);
  parse_map32_decode_record(cpu, 0x048000, 0x4420);
  parse_map32_decode_record(cpu, 0x04B400, 0x4430);
  revoze_rep(cpu, 0x30);
  return Overworld_ParseMap32Definition_store<0>(cpu, f);
}
RVZ_ROUTINE(Overworld_ParseMap32Definition, 0x02F691, M0X0, M0X1)

// Rows without native code: they run in the interpreter.
RVZ_ALIAS(Overworld_DecompressAndDrawAllQuadrants, 0x02F54A)
RVZ_ALIAS(Overworld_DecompressAndDrawOneQuadrant, 0x02F595)
RVZ_ALIAS(OverworldLoad_LoadSubOverlayMap32, 0x02F7CB)
