// Bank $08, $8000-$87FF: the ancilla core's sound effects with stereo pan, the
// ancilla loop entries (interpreted) and the screen-bounds test of ancilla
// drawing.
#include "runtime/revoze_toolkit.h"

// ---------------------------------------------------------------------------
// Sound effects with stereo pan. The effect number in A is ORed with the pan
// bits of the player's or the current ancilla's screen position and stored
// into one of the three sound-effect queue bytes. The pan routines return with
// an 8-bit accumulator, so everything after the call is 8-bit.

namespace {
// JSR inner; STA queue; RTS: the inner routine at its live widths (the
// interpreter runs it where it has no native variant).
int sfx_pan_and_queue(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t inner,
                      uint16_t queue) {
  RVZ_BLOCK(entry, RVZ_N(1, 1, 0x20));
  RVZ_JSR(inner, entry);
  RVZ_BLOCK(uint16_t(entry + 3), RVZ_N(1, 1, 0x8D, 0x60));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, queue));
  RVZ_RTS(uint16_t(entry + 6));
}
}  // namespace

// $08:8007: the player-panned effect into sfx_queue_2.
RVZ_BODY(bank_08_8007) { return sfx_pan_and_queue(cpu, f, 0x8007, 0x8015, 0x012E); }
RVZ_ROUTINE(bank_08_8007, 0x088007, M1X1)

// $08:800E: the player-panned effect into sfx_queue_3.
RVZ_BODY(bank_08_800E) { return sfx_pan_and_queue(cpu, f, 0x800E, 0x8015, 0x012F); }
RVZ_ROUTINE(bank_08_800E, 0x08800E, M1X1)

// $08:8015: A = effect number | the pan of the player's position.
RVZ_BODY(bank_08_8015) {
  RVZ_BLOCK(0x8015, RVZ_N(M, X, 0x8D, 0x22));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0CF8));
  RVZ_JSL(0x0DBB67, 0x8018);  // Ruza_CalculateSfxPan
  RVZ_BLOCK(0x801C, RVZ_N(1, X, 0x0D, 0x60));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0CF8));
  RVZ_RTS(0x801F);
}
RVZ_ROUTINE(bank_08_8015, 0x088015, M1X1)

// $08:8020, $08:8027, $08:802E: the ancilla-panned effect (slot X) into
// sfx_queue_1, sfx_queue_2 or sfx_queue_3. The store follows the call, after
// which the accumulator is 8-bit whatever the entry width.
RVZ_SHARED_BODY(Ancilla_Sfx1_Pan) { return sfx_pan_and_queue(cpu, f, 0x8020, 0x8035, 0x012D); }
RVZ_SHARED_ROUTINE(Ancilla_Sfx1_Pan, 0x088020, M0X1, M1X1)

RVZ_SHARED_BODY(Ancilla_Sfx2_Pan) { return sfx_pan_and_queue(cpu, f, 0x8027, 0x8035, 0x012E); }
RVZ_SHARED_ROUTINE(Ancilla_Sfx2_Pan, 0x088027, M0X1, M1X1)

RVZ_SHARED_BODY(Ancilla_Sfx3_Pan) { return sfx_pan_and_queue(cpu, f, 0x802E, 0x8035, 0x012F); }
RVZ_SHARED_ROUTINE(Ancilla_Sfx3_Pan, 0x08802E, M0X1, M1X1)

// $08:8035: A = effect number | the pan of ancilla X's position. With a 16-bit
// accumulator the effect number is kept as a word ($0CF8/$0CF9).
RVZ_BODY(bank_08_8035) {
  RVZ_BLOCK(0x8035, RVZ_N(M, X, 0x8D, 0x22));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0CF8));
  RVZ_JSL(0x0DBB5E, 0x8038);  // Ancilla_CalculateSfxPan
  RVZ_BLOCK(0x803C, RVZ_N(1, X, 0x0D, 0x60));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0CF8));
  RVZ_RTS(0x803F);
}
RVZ_ROUTINE(bank_08_8035, 0x088035, M0X1, M1X1)

// ---------------------------------------------------------------------------
// The ancilla loop: its entries run in the interpreter.

RVZ_ALIAS(Ancilla_Main, 0x088242)
RVZ_ALIAS(Ancilla_ExecuteAll, 0x08832B)
RVZ_ALIAS(Ancilla_ExecuteOne, 0x08833C)

// ---------------------------------------------------------------------------
// $08:862A Ancilla_ReturnIfOutsideBounds: $04 = the priority bits of the
// ancilla's floor (table $08:8628), Y = $0C86,X, $00/$01 = the screen X and Y
// from the low bytes of position and camera. Outside the box (X $F4 or more,
// Y $F0 or more) the slot is freed and the caller's return address dropped
// ($08:8622), so the return lands in the caller's caller.
RVZ_BODY(Ancilla_ReturnIfOutsideBounds) {
  RVZ_BLOCK(0x862A, RVZ_N(1, X, 0xBC, 0xB9, 0x85, 0xBC, 0xBD, 0x38, 0xE5, 0xC9, 0xB0));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0C7C, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8628, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0C86, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_cmp<1>(cpu, 0xF4);
  RVZ_BRANCH(cpu->c, outside);
  RVZ_BLOCK(0x863F, RVZ_N(1, X, 0x85, 0xBD, 0x38, 0xE5, 0xC9, 0xB0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_cmp<1>(cpu, 0xF0);
  RVZ_BRANCH(cpu->c, outside);
  RVZ_BLOCK(0x864B, RVZ_N(1, X, 0x85, 0x60));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  RVZ_RTS(0x864D);
outside:
  RVZ_BLOCK(0x8622, RVZ_N(1, X, 0x68, 0x68, 0x9E, 0x60));
  revoze_pla<1>(cpu);
  revoze_pla<1>(cpu);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
  RVZ_RTS(0x8627);
}
RVZ_ROUTINE(Ancilla_ReturnIfOutsideBounds, 0x08862A, M1X0, M1X1)
