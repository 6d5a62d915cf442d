// Bank $08, $8800-$8FFF: the ancilla core's tile collision, hit boxes, sprite
// collision, the beam-hit burst, the player-relative aiming of ancillae and
// the weapon tink.
#include "runtime/revoze_toolkit.h"

int Ancilla_CheckTileCollision_M1X1(CpuState *cpu);
int Ancilla_CheckTileCollisionOneFloor_M1X1(CpuState *cpu);
int Ancilla_CheckTileCollision_targeted_M1X0(CpuState *cpu);
int Ancilla_CheckTileCollision_targeted_M1X1(CpuState *cpu);
int Ancilla_CheckTileCollision_Class2_Inner_M1X1(CpuState *cpu);

// ---------------------------------------------------------------------------
// Ancilla tile collision. $08:8853 holds the collision class of each tile
// attribute, $08:8953 and $08:8967 the Y and X offsets of the probe point by
// ancilla direction; the five entries run on into one another.

// $08:897B Ancilla_CheckTileCollision_staggered: the full check only when bit 0
// of (slot XOR frame counter) is set, so slots of opposite parity take turns.
RVZ_BODY(Ancilla_CheckTileCollision_staggered) {
  RVZ_BLOCK(0x897B, RVZ_N(M, X, 0x8A, 0x45, 0x4A, 0x90));
  revoze_set_a<M>(cpu, cpu->X);
  revoze_eor<M>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_lsr_a<M>(cpu);
  RVZ_BRANCH(!cpu->c, skip);
  if constexpr (M == 1 && X == 1) {
    return revoze_tail_variant(cpu, f, Ancilla_CheckTileCollision_M1X1);
  } else {
    RVZ_JMP(0x8981, 0x897F);
  }
skip:
  RVZ_BLOCK(0x898D, RVZ_N(M, X, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0x898E);
}
RVZ_VARIANT(Ancilla_CheckTileCollision_staggered, 0x08897B, M0X0)
RVZ_VARIANT_BODY(Ancilla_CheckTileCollision_staggered, 0x08897B, M0X1,
                 (Ancilla_CheckTileCollision_staggered_body<0, 0>))
RVZ_VARIANT(Ancilla_CheckTileCollision_staggered, 0x08897B, M1X0)
RVZ_VARIANT(Ancilla_CheckTileCollision_staggered, 0x08897B, M1X1)
RVZ_DISPATCHER(Ancilla_CheckTileCollision_staggered, 0x08897B, M0X0, M0X1, M1X0, M1X1)

namespace {
// The two-floor probe of a room with two collision layers, at `at` in both
// the basic and the class-2 check ($08:8994 and $08:8BD4: the same code):
// the first probe on floor 1 at the position shifted by the layer offset
// (none in modes 3 and up), the second on floor 0 in place; A = first x 2 +
// second, carry = either, Y = first, the floor left at 0.
int two_floor_probes(CpuState *cpu, RevozeFrame &f, uint16_t at, uint16_t inner) {
  RVZ_BLOCK(at, RVZ_N(1, 1, 0xC9, 0xC2, 0x90));
  revoze_cmp<1>(cpu, 0x03);
  revoze_rep(cpu, 0x20);
  RVZ_BRANCH(!cpu->c, shifted);
  RVZ_BLOCK(uint16_t(at + 0x6), RVZ_N(0, 1, 0x64, 0x64, 0x80));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x02));
  goto offset_ready;
shifted:
  RVZ_BLOCK(uint16_t(at + 0xC), RVZ_N(0, 1, 0xA5, 0x38, 0xE5, 0x85, 0xA5, 0x38, 0xE5, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE0));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
offset_ready:
  RVZ_BLOCK(uint16_t(at + 0x1A), RVZ_N(1, 1, 0xE2, 0xBD, 0x48, 0x18, 0x65, 0x9D, 0xBD, 0x48, 0x65, 0x9D, 0xBD,
                          0x48, 0x18, 0x65, 0x9D, 0xBD, 0x48, 0x65, 0x9D, 0xA9, 0x9D, 0x20));
  revoze_sep(cpu, 0x20);
  {
    // Each position byte is pushed, then moved by the layer offset.
    struct Shift {
      uint16_t cell;
      uint8_t offset;
      bool clear_carry;
    };
    constexpr Shift kShifts[4] = {
        {0x0C04, 0x00, true}, {0x0C18, 0x01, false}, {0x0BFA, 0x02, true}, {0x0C0E, 0x03, false}};
    for (const Shift &s : kShifts) {
      revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, s.cell, cpu->X));
      revoze_pha<1>(cpu);
      if (s.clear_carry) revoze_set_c(cpu, false);
      revoze_adc<1>(cpu, revoze_ea_dp(cpu, s.offset));
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, s.cell, cpu->X));
    }
  }
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C7C, cpu->X));
  RVZ_JSR(inner, uint16_t(at + 0x47));  // first probe, floor 1
  RVZ_BLOCK(uint16_t(at + 0x4A), RVZ_N(1, 1, 0x9E, 0x68, 0x9D, 0x68, 0x9D, 0x68, 0x9D, 0x68, 0x9D, 0xA0, 0x90));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C7C, cpu->X));
  constexpr uint16_t kRestored[4] = {0x0C0E, 0x0BFA, 0x0C18, 0x0C04};
  for (const uint16_t cell : kRestored) {
    revoze_pla<1>(cpu);
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, cell, cpu->X));
  }
  revoze_ldy<1>(cpu, 0x00);
  RVZ_BRANCH(!cpu->c, first_clear);
  RVZ_BLOCK(uint16_t(at + 0x61), RVZ_N(1, 1, 0xC8));
  revoze_iny<1>(cpu);
first_clear:
  RVZ_BLOCK(uint16_t(at + 0x62), RVZ_N(1, 1, 0x5A, 0x08, 0x20));
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_php(cpu);
  RVZ_JSR(inner, uint16_t(at + 0x64));  // second probe, floor 0
  RVZ_BLOCK(uint16_t(at + 0x67), RVZ_N(1, 1, 0x68, 0x29, 0x2A, 0xC9, 0x7A, 0x60));
  revoze_pla<1>(cpu);
  revoze_and<1>(cpu, 0x01);
  revoze_rol_a<1>(cpu);
  revoze_cmp<1>(cpu, 0x01);
  revoze_pull_index<1>(cpu, cpu->Y);
  RVZ_RTS(uint16_t(at + 0x6E));
}
}  // namespace

// $08:8981 Ancilla_CheckTileCollision: one probe on the ancilla's floor, or with
// two collision layers a probe on floor 1 at the position shifted by the layer
// offset and one on floor 0 at the position itself; A = first x 2 + second.
RVZ_BODY(Ancilla_CheckTileCollision) {
  RVZ_BLOCK(0x8981, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, probe);
  RVZ_BLOCK(0x8985, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0280, cpu->X));
  RVZ_BRANCH(cpu->z, probe);
  RVZ_BLOCK(0x898A, RVZ_N(1, 1, 0x9E, 0x18, 0x60));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03E4, cpu->X));
  revoze_set_c(cpu, false);
  RVZ_RTS(0x898E);
probe:
  RVZ_BLOCK(0x898F, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  if (cpu->z) {
    revoze_branch_taken(cpu);
    return revoze_tail_variant(cpu, f, Ancilla_CheckTileCollisionOneFloor_M1X1);
  }
  return two_floor_probes(cpu, f, 0x8994, 0x8A03);
}
RVZ_ROUTINE(Ancilla_CheckTileCollision, 0x088981, M1X1)

// $08:8A03 Ancilla_CheckTileCollisionOneFloor: the probe point $00-$03 = the
// position plus the direction's offsets (low byte plus offset, carry into the
// high byte), then the targeted check.
RVZ_BODY(Ancilla_CheckTileCollisionOneFloor) {
  RVZ_BLOCK(0x8A03, RVZ_N(1, X, 0xBC, 0x18, 0xBD, 0x79, 0x85, 0xBD, 0x69, 0x85, 0x18, 0xBD,
                          0x79, 0x85, 0xBD, 0x69, 0x85));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_set_c(cpu, false);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x8953, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_adc<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_c(cpu, false);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x8967, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C18, cpu->X));
  revoze_adc<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x03));
  return revoze_tail_variant(cpu, f, X ? Ancilla_CheckTileCollision_targeted_M1X1
                                        : Ancilla_CheckTileCollision_targeted_M1X0);
}
RVZ_ROUTINE(Ancilla_CheckTileCollisionOneFloor, 0x088A03, M1X0, M1X1)

// $08:8A26 Ancilla_CheckTileCollision_targeted: the attribute at the probe
// point $00/$01 (Y) and $02/$03 (X) when it lies on screen, its class from
// $08:8853, and the result in the carry. The accumulator width is set here, so
// only the index width tells the bodies apart: with a 16-bit index the
// overworld path pushes X as a word and pulls one byte after the lookup, which
// returns with 8-bit registers. The countdown in $028A,X runs while
// $0280,X is set or on classes 4 and up; running out on class 4 flips $0280,X.
RVZ_BODY(Ancilla_CheckTileCollision_targeted) {
  RVZ_BLOCK(0x8A26, RVZ_N(0, X, 0xC2, 0xA5, 0x38, 0xE5, 0xC9, 0xE2, 0xB0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_cmp<0>(cpu, 0x00E0);
  revoze_sep(cpu, 0x20);
  RVZ_BRANCH(cpu->c, off_screen);
  RVZ_BLOCK(0x8A34, RVZ_N(0, X, 0xC2, 0xA5, 0x38, 0xE5, 0xC9, 0xE2, 0xB0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_cmp<0>(cpu, 0x0100);
  revoze_sep(cpu, 0x20);
  RVZ_BRANCH(cpu->c, no_collision);
  RVZ_BLOCK(0x8A42, RVZ_N(1, X, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, dungeon);
  RVZ_BLOCK(0x8A46, RVZ_N(0, X, 0xC2, 0x46, 0x46, 0x46, 0xDA, 0x22));
  revoze_rep(cpu, 0x20);
  for (int i = 0; i < 3; ++i) revoze_lsr<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_push_index<X>(cpu, cpu->X);
  RVZ_JSL(0x00882E, 0x8A4F);  // Overworld_GetTileAttributeAtLocation
  RVZ_BLOCK(0x8A53, RVZ_N(1, 1, 0xFA, 0x80));
  revoze_pull_index<1>(cpu, cpu->X);
  goto classify;
dungeon:
  RVZ_BLOCK(0x8A56, RVZ_N(1, X, 0xBD, 0x22));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C7C, cpu->X));
  RVZ_JSL(0x06E87B, 0x8A59);  // GetTileAttribute
classify:
  RVZ_BLOCK(0x8A5D, RVZ_N(1, 1, 0x9D, 0xA8, 0xB9, 0x85, 0xBD, 0xC9, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03E4, cpu->X));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8853, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, flag_test);
  RVZ_BLOCK(0x8A6D, RVZ_N(1, 1, 0x98, 0x29, 0xC9, 0xD0));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_and<1>(cpu, 0xF0);
  revoze_cmp<1>(cpu, 0xC0);
  RVZ_BRANCH(!cpu->z, flag_test);
  RVZ_BLOCK(0x8A74, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0F));  // the fire rod passes over $C0-$CF
flag_test:
  RVZ_BLOCK(0x8A76, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0280, cpu->X));
  RVZ_BRANCH(!cpu->z, countdown);
  RVZ_BLOCK(0x8A7B, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  RVZ_BRANCH(cpu->z, no_collision);
  RVZ_BLOCK(0x8A7F, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, collision);
  RVZ_BLOCK(0x8A83, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, not_sloped);
  RVZ_BLOCK(0x8A87, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x06E8F6, 0x8A87);  // the slope test
  RVZ_BLOCK(0x8A8B, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8A8B);
not_sloped:
  RVZ_BLOCK(0x8A8C, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, countdown);
  RVZ_BLOCK(0x8A90, RVZ_N(1, 1, 0xBC, 0xD0));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0x03CA, cpu->X));
  RVZ_BRANCH(!cpu->z, collision);
off_screen:
  RVZ_BLOCK(0x8A95, RVZ_N(1, 1, 0x80));
  goto no_collision;
countdown:
  RVZ_BLOCK(0x8A97, RVZ_N(1, 1, 0xDE, 0x10));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x028A, cpu->X));
  RVZ_BRANCH(!cpu->n, no_collision);
  RVZ_BLOCK(0x8A9C, RVZ_N(1, 1, 0x9E, 0xA5, 0xC9, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x028A, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, no_collision);
  RVZ_BLOCK(0x8AA5, RVZ_N(1, 1, 0xA9, 0x9D, 0xBD, 0x49, 0x9D, 0x80));
  revoze_lda<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x028A, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0280, cpu->X));
  revoze_eor<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0280, cpu->X));
no_collision:
  RVZ_BLOCK(0x8AB4, RVZ_N(1, 1, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0x8AB5);
collision:
  RVZ_BLOCK(0x8AB6, RVZ_N(1, 1, 0xA0, 0x38, 0xA9, 0x8D, 0x60));
  revoze_ldy<1>(cpu, 0x00);
  revoze_set_c(cpu, true);
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0FDC));
  RVZ_RTS(0x8ABE);
}
RVZ_VARIANT_BODY(Ancilla_CheckTileCollision_targeted, 0x088A26, M0X0,
                 (Ancilla_CheckTileCollision_targeted_body<1, 0>))
RVZ_VARIANT_BODY(Ancilla_CheckTileCollision_targeted, 0x088A26, M0X1,
                 (Ancilla_CheckTileCollision_targeted_body<1, 1>))
RVZ_VARIANT(Ancilla_CheckTileCollision_targeted, 0x088A26, M1X0)
RVZ_VARIANT(Ancilla_CheckTileCollision_targeted, 0x088A26, M1X1)
RVZ_DISPATCHER(Ancilla_CheckTileCollision_targeted, 0x088A26, M0X0, M0X1, M1X0, M1X1)

// $08:8AB9: $0FDC = 3 (the tail of the targeted check's collision exit).
RVZ_SHARED_BODY(bank_08_8AB9) {
  RVZ_BLOCK(0x8AB9, RVZ_N(1, 1, 0xA9, 0x8D, 0x60));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0FDC));
  RVZ_RTS(0x8ABE);
}
RVZ_SHARED_ROUTINE(bank_08_8AB9, 0x088AB9, M1X0, M1X1)

// ---------------------------------------------------------------------------
// Class-2 ancilla tile collision (the bomb and the Doridar block): the class
// table at $08:8ABF and 16-bit probe offsets by direction ($08:8BBF/$8BC3 Y
// low/high, $08:8BC7/$8BCB X low/high).

// $08:8BCF Ancilla_CheckTileCollision_Class2: one probe on the ancilla's floor,
// or the two-floor probe.
RVZ_BODY(Ancilla_CheckTileCollision_Class2) {
  RVZ_BLOCK(0x8BCF, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x046C));
  if (cpu->z) {
    revoze_branch_taken(cpu);
    return revoze_tail_variant(cpu, f, Ancilla_CheckTileCollision_Class2_Inner_M1X1);
  }
  return two_floor_probes(cpu, f, 0x8BD4, 0x8C43);
}
RVZ_ROUTINE(Ancilla_CheckTileCollision_Class2, 0x088BCF, M1X1)

// $08:8C43 Ancilla_CheckTileCollision_Class2_Inner: the probe point in front of
// the ancilla, its attribute when on screen, and the class: 0 passes, 2 is the
// slope test, 3 and 4 block on ancilla_layer_03CA (a passing class 4 sets
// $0280,X), every other class blocks; raw attribute 3 passes on the layer. The
// entry widths matter only until the first lookup, which returns 8-bit.
RVZ_BODY(Ancilla_CheckTileCollision_Class2_Inner) {
  RVZ_BLOCK(0x8C43, RVZ_N(M, X, 0xBC, 0x18, 0xBD, 0x79, 0x85, 0xBD, 0x79, 0x85, 0x18, 0xBD, 0x79,
                          0x85, 0xBD, 0x79, 0x85) +
                        RVZ_N(0, X, 0xC2, 0xA5, 0x38, 0xE5, 0xC9, 0xE2, 0xB0));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_set_c(cpu, false);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x8BBF, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x8BC3, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_c(cpu, false);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x8BC7, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C18, cpu->X));
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x8BCB, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_cmp<0>(cpu, 0x00E0);
  revoze_sep(cpu, 0x20);
  RVZ_BRANCH(cpu->c, no_collision);
  RVZ_BLOCK(0x8C76, RVZ_N(0, X, 0xC2, 0xA5, 0x38, 0xE5, 0xC9, 0xE2, 0xB0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_cmp<0>(cpu, 0x0100);
  revoze_sep(cpu, 0x20);
  RVZ_BRANCH(cpu->c, no_collision);
  RVZ_BLOCK(0x8C84, RVZ_N(1, X, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, dungeon);
  RVZ_BLOCK(0x8C88, RVZ_N(0, X, 0xC2, 0x46, 0x46, 0x46, 0xDA, 0x22));
  revoze_rep(cpu, 0x20);
  for (int i = 0; i < 3; ++i) revoze_lsr<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_push_index<X>(cpu, cpu->X);
  RVZ_JSL(0x00882E, 0x8C91);  // Overworld_GetTileAttributeAtLocation
  RVZ_BLOCK(0x8C95, RVZ_N(1, 1, 0xFA, 0x80));
  revoze_pull_index<1>(cpu, cpu->X);
  goto attribute;
dungeon:
  RVZ_BLOCK(0x8C98, RVZ_N(1, X, 0xBD, 0x22));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C7C, cpu->X));
  RVZ_JSL(0x06E87B, 0x8C9B);  // GetTileAttribute
attribute:
  RVZ_BLOCK(0x8C9F, RVZ_N(1, 1, 0x9D, 0xC9, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03E4, cpu->X));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, classify);
  RVZ_BLOCK(0x8CA6, RVZ_N(1, 1, 0xBC, 0xD0));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0x03CA, cpu->X));
  RVZ_BRANCH(!cpu->z, no_collision);
classify:
  RVZ_BLOCK(0x8CAB, RVZ_N(1, 1, 0xA8, 0xB9, 0xF0));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8ABF, cpu->Y));
  RVZ_BRANCH(cpu->z, no_collision);
  RVZ_BLOCK(0x8CB1, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, not_sloped);
  RVZ_BLOCK(0x8CB5, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x06E8F6, 0x8CB5);  // the slope test
  RVZ_BLOCK(0x8CB9, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8CB9);
not_sloped:
  RVZ_BLOCK(0x8CBA, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, not_class4);
  RVZ_BLOCK(0x8CBE, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03CA, cpu->X));
  RVZ_BRANCH(!cpu->z, collision);
  RVZ_BLOCK(0x8CC3, RVZ_N(1, 1, 0xA9, 0x9D, 0x80));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0280, cpu->X));
  goto no_collision;
not_class4:
  RVZ_BLOCK(0x8CCA, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, collision);
  RVZ_BLOCK(0x8CCE, RVZ_N(1, 1, 0xBC, 0xD0));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0x03CA, cpu->X));
  RVZ_BRANCH(!cpu->z, collision);
no_collision:
  RVZ_BLOCK(0x8CD3, RVZ_N(1, 1, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0x8CD4);
collision:
  RVZ_BLOCK(0x8CD5, RVZ_N(1, 1, 0xA0, 0x38, 0x60));
  revoze_ldy<1>(cpu, 0x00);
  revoze_set_c(cpu, true);
  RVZ_RTS(0x8CD8);
}
RVZ_ROUTINE(Ancilla_CheckTileCollision_Class2_Inner, 0x088C43, M0X0, M0X1, M1X0, M1X1)

// ---------------------------------------------------------------------------
// $08:8D19 Ancilla04_BeamHit: four 8x8 parts from the tables at $08:8CD9
// (X offset, Y offset, tile - $82, attributes; index frame x 4 + part, frame =
// countdown / 2), then the shared OAM finishing sequence at $08:FB44 that
// marks parts off screen; countdown 0 frees the slot ($08:E5D8).
RVZ_BODY(Ancilla04_BeamHit) {
  RVZ_BLOCK(0x8D19, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x862A, 0x8D19);  // Ancilla_ReturnIfOutsideBounds
  RVZ_BLOCK(0x8D1C, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C68, cpu->X));
  RVZ_BRANCH(!cpu->z, draw);
  // JMP to the free-slot exit at $08:E5D8, performed inline.
  RVZ_BLOCK(0x8D21, RVZ_N(1, 1, 0x4C));
  RVZ_BLOCK(0xE5D8, RVZ_N(1, 1, 0x9E, 0x60));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
  RVZ_RTS(0xE5DB);
draw:
  RVZ_BLOCK(0x8D24, RVZ_N(1, 1, 0x4A, 0x85, 0xA2, 0xA0));
  revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldx<1>(cpu, 0x03);
  revoze_ldy<1>(cpu, 0x00);
  do {
    RVZ_BLOCK(0x8D2B, RVZ_N(1, 1, 0x86, 0xA5, 0x0A, 0x0A, 0x18, 0x65, 0xAA, 0xA5, 0x18, 0x7D, 0x91,
                            0xC8, 0xA5, 0x18, 0x7D, 0x91, 0xC8, 0xBD, 0x18, 0x69, 0x91, 0xC8, 0xBD,
                            0x09, 0x05, 0x91, 0xC8, 0xA6, 0xCA, 0x10));
    revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x03));
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
    revoze_asl_a<1>(cpu);
    revoze_asl_a<1>(cpu);
    revoze_set_c(cpu, false);
    revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x03));
    revoze_set_index<1>(cpu, cpu->X, cpu->A);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_set_c(cpu, false);
    revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x8CD9, cpu->X));
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_iny<1>(cpu);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
    revoze_set_c(cpu, false);
    revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x8CE9, cpu->X));
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_iny<1>(cpu);
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8CF9, cpu->X));
    revoze_set_c(cpu, false);
    revoze_adc<1>(cpu, 0x82);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_iny<1>(cpu);
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8D09, cpu->X));
    revoze_ora<1>(cpu, 0x02);
    revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x04));
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_iny<1>(cpu);
    revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x03));
    revoze_dex<1>(cpu);
    if (!cpu->n) revoze_branch_taken(cpu);
  } while (!cpu->n);
  RVZ_BLOCK(0x8D5F, RVZ_N(1, 1, 0xAE, 0xA0, 0xA9, 0x4C));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0FA0));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, 0x03);
  // JMP to the shared finishing sequence at $08:FB44, performed inline: per
  // entry the high-table byte ($0B, or the old size bit when $0B is
  // negative), bit 0 set when its 16-bit X is off screen, Y = $F0 when its
  // 16-bit Y is.
  RVZ_BLOCK(0xFB44, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xFBA6, 0xFB44);  // bank_08_FBA6
  RVZ_BLOCK(0xFB47, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x00);
  for (;;) {
    RVZ_BLOCK(0xFB49, RVZ_N(1, 1, 0x5A, 0x98, 0x4A, 0x4A, 0xA8, 0xA5, 0x10));
    revoze_push_index<1>(cpu, cpu->Y);
    revoze_set_a<1>(cpu, cpu->Y);
    revoze_lsr_a<1>(cpu);
    revoze_lsr_a<1>(cpu);
    revoze_set_index<1>(cpu, cpu->Y, cpu->A);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0B));
    if (cpu->n) {
      RVZ_BLOCK(0xFB52, RVZ_N(1, 1, 0xB1, 0x29));
      revoze_lda<1>(cpu, revoze_ea_dp_indirect_y_read(cpu, 0x92));
      revoze_and<1>(cpu, 0x02);
    } else {
      revoze_branch_taken(cpu);
    }
    RVZ_BLOCK(0xFB56, RVZ_N(1, 1, 0x91, 0x7A, 0xA2, 0xB1, 0x38, 0xE5, 0x10));
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x92));
    revoze_pull_index<1>(cpu, cpu->Y);
    revoze_ldx<1>(cpu, 0x00);
    revoze_lda<1>(cpu, revoze_ea_dp_indirect_y_read(cpu, 0x90));
    revoze_set_c(cpu, true);
    revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x07));
    if (cpu->n) {
      RVZ_BLOCK(0xFB62, RVZ_N(1, 1, 0xCA));
      revoze_dex<1>(cpu);
    } else {
      revoze_branch_taken(cpu);
    }
    RVZ_BLOCK(0xFB63, RVZ_N(1, 1, 0x18, 0x65, 0x85, 0x8A, 0x65, 0x85, 0x20));
    revoze_set_c(cpu, false);
    revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x02));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
    revoze_set_a<1>(cpu, cpu->X);
    revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x03));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
    RVZ_JSR(0xFBC9, 0xFB6D);  // bank_08_FBC9
    RVZ_BLOCK(0xFB70, RVZ_N(1, 1, 0x90));
    if (cpu->c) {
      RVZ_BLOCK(0xFB72, RVZ_N(1, 1, 0x5A, 0x98, 0x4A, 0x4A, 0xA8, 0xB1, 0x09, 0x91, 0x7A));
      revoze_push_index<1>(cpu, cpu->Y);
      revoze_set_a<1>(cpu, cpu->Y);
      revoze_lsr_a<1>(cpu);
      revoze_lsr_a<1>(cpu);
      revoze_set_index<1>(cpu, cpu->Y, cpu->A);
      revoze_lda<1>(cpu, revoze_ea_dp_indirect_y_read(cpu, 0x92));
      revoze_ora<1>(cpu, 0x01);
      revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x92));
      revoze_pull_index<1>(cpu, cpu->Y);
    } else {
      revoze_branch_taken(cpu);
    }
    RVZ_BLOCK(0xFB7E, RVZ_N(1, 1, 0xC8, 0xA2, 0xB1, 0x38, 0xE5, 0x10));
    revoze_iny<1>(cpu);
    revoze_ldx<1>(cpu, 0x00);
    revoze_lda<1>(cpu, revoze_ea_dp_indirect_y_read(cpu, 0x90));
    revoze_set_c(cpu, true);
    revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x06));
    if (cpu->n) {
      RVZ_BLOCK(0xFB88, RVZ_N(1, 1, 0xCA));
      revoze_dex<1>(cpu);
    } else {
      revoze_branch_taken(cpu);
    }
    RVZ_BLOCK(0xFB89, RVZ_N(1, 1, 0x18, 0x65, 0x85, 0x8A, 0x65, 0x85, 0x20));
    revoze_set_c(cpu, false);
    revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x09));
    revoze_set_a<1>(cpu, cpu->X);
    revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x01));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0A));
    RVZ_JSR(0xFBD6, 0xFB93);  // bank_08_FBD6
    RVZ_BLOCK(0xFB96, RVZ_N(1, 1, 0x90));
    if (cpu->c) {
      RVZ_BLOCK(0xFB98, RVZ_N(1, 1, 0xA9, 0x91));
      revoze_lda<1>(cpu, 0xF0);
      revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    } else {
      revoze_branch_taken(cpu);
    }
    RVZ_BLOCK(0xFB9C, RVZ_N(1, 1, 0xC8, 0xC8, 0xC8, 0xC6, 0x10));
    revoze_iny<1>(cpu);
    revoze_iny<1>(cpu);
    revoze_iny<1>(cpu);
    revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x08));
    if (cpu->n) break;
    revoze_branch_taken(cpu);
  }
  // JMP to the shared exit at $08:A752.
  RVZ_BLOCK(0xFBA3, RVZ_N(1, 1, 0x4C));
  RVZ_BLOCK(0xA752, RVZ_N(1, 1, 0xAE, 0x60));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0FA0));
  RVZ_RTS(0xA755);
}
RVZ_ROUTINE(Ancilla04_BeamHit, 0x088D19, M1X1)

// ---------------------------------------------------------------------------
// Ancilla against sprites. The ancilla's box comes from its direction row
// ($08:8E7D/$8E89/$8E95/$8EA1), the sprite's from the sprite engine; a hit
// applies the reaction (bounce, front shield, grab, damage) and returns past
// the single check's caller with the carry set.

// $08:8D68 Ancilla_CheckSpriteCollision: sprite slots 15 down to 0; arrows and
// grapples test every slot, other ancillae one slot group in four per frame
// and no paused sprite. Carry set and Y = the sprite on a hit.
RVZ_BODY(Ancilla_CheckSpriteCollision) {
  RVZ_BLOCK(0x8D68, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x0F);
slot:
  RVZ_BLOCK(0x8D6A, RVZ_N(1, 1, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(cpu->z, active);
  RVZ_BLOCK(0x8D71, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x1F);
  RVZ_BRANCH(cpu->z, active);
  RVZ_BLOCK(0x8D75, RVZ_N(1, 1, 0x98, 0x45, 0x29, 0x19, 0xD0));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_eor<1>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_and<1>(cpu, 0x03);
  revoze_ora<1>(cpu, revoze_ea_abs_read(cpu, 0x0F00, cpu->Y));
  RVZ_BRANCH(!cpu->z, next);
active:
  RVZ_BLOCK(0x8D7F, RVZ_N(1, 1, 0xB9, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->Y));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->c, next);
  RVZ_BLOCK(0x8D86, RVZ_N(1, 1, 0xB9, 0x29, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0CAA, cpu->Y));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, same_floor);
  RVZ_BLOCK(0x8D8D, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0280, cpu->X));
  RVZ_BRANCH(!cpu->z, next);
same_floor:
  RVZ_BLOCK(0x8D92, RVZ_N(1, 1, 0xBD, 0xD9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C7C, cpu->X));
  revoze_cmp<1>(cpu, revoze_ea_abs_read(cpu, 0x0F20, cpu->Y));
  RVZ_BRANCH(!cpu->z, next);
  RVZ_BLOCK(0x8D9A, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8DAE, 0x8D9A);  // Ancilla_CheckSpriteCollision_Single
next:
  RVZ_BLOCK(0x8D9D, RVZ_N(1, 1, 0x88, 0x10));
  revoze_dey<1>(cpu);
  RVZ_BRANCH(!cpu->n, slot);
  RVZ_BLOCK(0x8DA0, RVZ_N(1, 1, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0x8DA1);
}
RVZ_ROUTINE(Ancilla_CheckSpriteCollision, 0x088D68, M1X1)

// $08:8DA2: the same for callers in other banks, with the data bank at $08.
RVZ_BODY(bank_08_8DA2) {
  RVZ_BLOCK(0x8DA2, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(0x8D68, 0x8DA5);  // Ancilla_CheckSpriteCollision
  RVZ_BLOCK(0x8DA8, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0x8DA9);
}
RVZ_ROUTINE(bank_08_8DA2, 0x088DA2, M1X1)

namespace {
// $08:8DEE-$08:8E74: the reaction of sprite Y to ancilla X. A front shield
// facing the ancilla stops it; a boomerang or grapple grabs a sprite with
// $0CAA bit 1 (the grapple any type-$8D one); otherwise the sprite takes
// recoil and damage unless it ignores projectiles. The hit exit drops the
// running routine's return address.
int sprite_reaction(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0x8DEE, RVZ_N(1, 1, 0xB9, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0CAA, cpu->Y));
  revoze_and<1>(cpu, 0x10);
  RVZ_BRANCH(cpu->z, grabbers);
  RVZ_BLOCK(0x8DF5, RVZ_N(1, 1, 0xBD, 0x29, 0x9D, 0x5A, 0xB9, 0xA8, 0xB9, 0x7A, 0xDD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_and<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C72, cpu->X));
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DE0, cpu->Y));
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8DAA, cpu->Y));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_cmp<1>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  RVZ_BRANCH(cpu->z, hit);
grabbers:
  RVZ_BLOCK(0x8E0B, RVZ_N(1, 1, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<1>(cpu, 0x05);
  RVZ_BRANCH(cpu->z, grabber);
  RVZ_BLOCK(0x8E12, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x1F);
  RVZ_BRANCH(!cpu->z, damage);
  RVZ_BLOCK(0x8E16, RVZ_N(1, 1, 0xB9, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->Y));
  revoze_cmp<1>(cpu, 0x8D);
  RVZ_BRANCH(cpu->z, grab);
grabber:
  RVZ_BLOCK(0x8E1D, RVZ_N(1, 1, 0xB9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0EF0, cpu->Y));
  RVZ_BRANCH(!cpu->z, hit);
  RVZ_BLOCK(0x8E22, RVZ_N(1, 1, 0xB9, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0CAA, cpu->Y));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, damage);
grab:
  RVZ_BLOCK(0x8E29, RVZ_N(1, 1, 0x8A, 0x1A, 0x99, 0x80));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0DA0, cpu->Y));
  goto record;
damage:
  RVZ_BLOCK(0x8E30, RVZ_N(1, 1, 0xB9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BA0, cpu->Y));
  RVZ_BRANCH(!cpu->z, miss);
  RVZ_BLOCK(0x8E35, RVZ_N(1, 1, 0xB9, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->Y));
  revoze_cmp<1>(cpu, 0x92);
  RVZ_BRANCH(!cpu->z, recoil);
  RVZ_BLOCK(0x8E3C, RVZ_N(1, 1, 0xB9, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DB0, cpu->Y));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->c, hit);
recoil:
  RVZ_BLOCK(0x8E43, RVZ_N(1, 1, 0xDA, 0xBD, 0x29, 0xAA, 0xBD, 0x99, 0xBD, 0x99, 0xFA, 0xDA, 0xBD,
                          0x8E, 0xBB, 0x5A, 0x22));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_and<1>(cpu, 0x03);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8E75, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F40, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8E79, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F30, cpu->Y));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_push_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x0FB6));
  revoze_set_index<1>(cpu, cpu->X, cpu->Y);
  revoze_push_index<1>(cpu, cpu->Y);
  RVZ_JSL(0x06ECB7, 0x8E60);  // Ancilla_CheckDamageToSprite
  RVZ_BLOCK(0x8E64, RVZ_N(1, 1, 0x7A, 0xFA));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_pull_index<1>(cpu, cpu->X);
record:
  RVZ_BLOCK(0x8E66, RVZ_N(1, 1, 0xBD, 0x99));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BB0, cpu->Y));
hit:
  RVZ_BLOCK(0x8E6C, RVZ_N(1, 1, 0x68, 0x68, 0x20));
  revoze_pla<1>(cpu);
  revoze_pla<1>(cpu);
  RVZ_JSR(0x8AB9, 0x8E6E);  // $0FDC = 3
  RVZ_BLOCK(0x8E71, RVZ_N(1, 1, 0x38, 0x60));
  revoze_set_c(cpu, true);
  RVZ_RTS(0x8E72);
miss:
  RVZ_BLOCK(0x8E73, RVZ_N(1, 1, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0x8E74);
}
}  // namespace

// $08:8DAE Ancilla_CheckSpriteCollision_Single: ancilla X against sprite Y:
// the two boxes, the overlap test, the arrow bounce, then the reaction.
RVZ_BODY(Ancilla_CheckSpriteCollision_Single) {
  RVZ_BLOCK(0x8DAE, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8EAD, 0x8DAE);  // Ancilla_SetupHitBox
  RVZ_BLOCK(0x8DB1, RVZ_N(1, 1, 0x5A, 0xDA, 0xBB, 0x22));
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_push_index<1>(cpu, cpu->X);
  revoze_set_index<1>(cpu, cpu->X, cpu->Y);
  RVZ_JSL(0x0683EA, 0x8DB4);  // the sprite's box
  RVZ_BLOCK(0x8DB8, RVZ_N(1, 1, 0xFA, 0x7A, 0x22));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_pull_index<1>(cpu, cpu->Y);
  RVZ_JSL(0x0683E6, 0x8DBA);  // the overlap test
  RVZ_BLOCK(0x8DBE, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, overlap);
  RVZ_BLOCK(0x8DC0, RVZ_N(1, 1, 0x4C, 0x18, 0x60));
  revoze_set_c(cpu, false);  // JMP to the miss exit at $8E73
  RVZ_RTS(0x8E74);
overlap:
  RVZ_BLOCK(0x8DC3, RVZ_N(1, 1, 0xB9, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0B6B, cpu->Y));
  revoze_and<1>(cpu, 0x08);
  RVZ_BRANCH(cpu->z, reaction);
  RVZ_BLOCK(0x8DCA, RVZ_N(1, 1, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<1>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, reaction);
  RVZ_BLOCK(0x8DD1, RVZ_N(1, 1, 0xB9, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->Y));
  revoze_cmp<1>(cpu, 0x1B);
  RVZ_BRANCH(cpu->z, arrow_sprite);
  RVZ_BLOCK(0x8DD8, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1D8040, 0x8DD8);  // Sprite_CreateDeflectedArrow
  RVZ_BLOCK(0x8DDC, RVZ_N(1, 1, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0x8DDD);
arrow_sprite:
  RVZ_BLOCK(0x8DDE, RVZ_N(1, 1, 0xAF, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF340));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->c, plain_arrow);
  RVZ_BLOCK(0x8DE6, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8DEE, 0x8DE6);  // bank_08_8DEE
  RVZ_BLOCK(0x8DE9, RVZ_N(1, 1, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0x8DEA);
plain_arrow:
  RVZ_BLOCK(0x8DEB, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8DD8, 0x8DEB);  // bank_08_8DD8
reaction:
  return sprite_reaction(cpu, f);
}
RVZ_ROUTINE(Ancilla_CheckSpriteCollision_Single, 0x088DAE, M1X1)

// $08:8DD8: an arrow bounces off sprite Y (its slot is freed).
RVZ_BODY(bank_08_8DD8) {
  RVZ_BLOCK(0x8DD8, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1D8040, 0x8DD8);  // Sprite_CreateDeflectedArrow
  RVZ_BLOCK(0x8DDC, RVZ_N(1, 1, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0x8DDD);
}
RVZ_ROUTINE(bank_08_8DD8, 0x088DD8, M1X1)

// $08:8DEE: the reaction on its own; a hit returns past its caller.
RVZ_BODY(bank_08_8DEE) { return sprite_reaction(cpu, f); }
RVZ_ROUTINE(bank_08_8DEE, 0x088DEE, M1X1)

// $08:8EAD Ancilla_SetupHitBox: the ancilla's box ($00/$08 X, $01/$09 Y, $02
// width, $03 height) from its direction row; the sword beam (type $0C) uses
// rows 8 and up with negative offsets (high byte $FF).
RVZ_BODY(Ancilla_SetupHitBox) {
  RVZ_BLOCK(0x8EAD, RVZ_N(1, X, 0x64, 0x5A, 0xBC, 0xBD, 0xC9, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_push_index<X>(cpu, cpu->Y);
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->z, box);
  RVZ_BLOCK(0x8EBA, RVZ_N(1, X, 0xC6, 0x98, 0x09, 0xA8));
  revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_set_a<1>(cpu, cpu->Y);
  revoze_ora<1>(cpu, 0x08);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
box:
  RVZ_BLOCK(0x8EC0, RVZ_N(1, X, 0x18, 0xBD, 0x79, 0x85, 0xBD, 0x65, 0x85, 0x18, 0xBD, 0x79, 0x85,
                          0xBD, 0x65, 0x85, 0xB9, 0x85, 0xB9, 0x85, 0x7A, 0x60));
  revoze_set_c(cpu, false);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x8E7D, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C18, cpu->X));
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_set_c(cpu, false);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x8E95, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8E89, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8EA1, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_pull_index<X>(cpu, cpu->Y);
  RVZ_RTS(0x8EEB);
}
RVZ_ROUTINE(Ancilla_SetupHitBox, 0x088EAD, M1X0, M1X1)

// ---------------------------------------------------------------------------
// $08:8EED Ancilla_ProjectSpeedTowardsPlayer: speed A split into a Y speed ($00)
// and an X speed ($01) pointing from ancilla X to the player. The larger
// distance gets the whole speed, the smaller one speed x smaller / larger
// counted by an accumulator ($0B); the signs come from the 16-bit side tests.
RVZ_BODY(Ancilla_ProjectSpeedTowardsPlayer) {
  RVZ_BLOCK(0x8EED, RVZ_N(M, X, 0x85, 0xDA, 0x5A, 0x20));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_push_index<1>(cpu, cpu->Y);
  RVZ_JSR(0x8F6F, 0x8EF1);  // Ancilla_IsBelowRuza
  RVZ_BLOCK(0x8EF4, RVZ_N(M, X, 0x84, 0xA5, 0x10));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_BRANCH(!cpu->n, vertical);
  RVZ_BLOCK(0x8EFA, RVZ_N(M, X, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
vertical:
  RVZ_BLOCK(0x8EFD, RVZ_N(M, X, 0x85, 0x20));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_JSR(0x8F5C, 0x8EFF);  // Ancilla_IsRightOfRuza
  RVZ_BLOCK(0x8F02, RVZ_N(M, X, 0x84, 0xA5, 0x10));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  RVZ_BRANCH(!cpu->n, horizontal);
  RVZ_BLOCK(0x8F08, RVZ_N(M, X, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
horizontal:
  RVZ_BLOCK(0x8F0B, RVZ_N(M, X, 0x85, 0xA0, 0xC5, 0xB0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_ldy<1>(cpu, 0x00);
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  RVZ_BRANCH(cpu->c, sorted);
  RVZ_BLOCK(0x8F13, RVZ_N(M, X, 0xC8, 0xA6, 0x85, 0x86));
  revoze_iny<1>(cpu);
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x0D));
sorted:
  RVZ_BLOCK(0x8F1A, RVZ_N(M, X, 0x64, 0x64, 0xA6));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x01));
split:
  RVZ_BLOCK(0x8F20, RVZ_N(M, X, 0xA5, 0x18, 0x65, 0xC5, 0x90));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  RVZ_BRANCH(!cpu->c, keep);
  RVZ_BLOCK(0x8F29, RVZ_N(M, X, 0xE5, 0xE6));
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x00));
keep:
  RVZ_BLOCK(0x8F2D, RVZ_N(M, X, 0x85, 0xCA, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0B));
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->z, split);
  RVZ_BLOCK(0x8F32, RVZ_N(M, X, 0xC0, 0xD0));
  revoze_cpy<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, axes_placed);
  RVZ_BLOCK(0x8F36, RVZ_N(M, X, 0xA6, 0xA5, 0x85, 0x86));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x01));
axes_placed:
  RVZ_BLOCK(0x8F3E, RVZ_N(M, X, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
  RVZ_BRANCH(cpu->z, y_signed);
  RVZ_BLOCK(0x8F42, RVZ_N(M, X, 0xA5, 0x49, 0x1A, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
y_signed:
  RVZ_BLOCK(0x8F49, RVZ_N(M, X, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x03));
  RVZ_BRANCH(cpu->z, x_signed);
  RVZ_BLOCK(0x8F4D, RVZ_N(M, X, 0xA5, 0x49, 0x1A, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
x_signed:
  RVZ_BLOCK(0x8F54, RVZ_N(M, X, 0xA5, 0x7A, 0xFA, 0x60));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_pull_index<1>(cpu, cpu->Y);
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_RTS(0x8F58);
}
RVZ_ROUTINE(Ancilla_ProjectSpeedTowardsPlayer, 0x088EED, M1X1)

namespace {
// LDY #0; LDA player; SEC; SBC ancilla_lo,X; STA diff; LDA player+1;
// SBC ancilla_hi,X; BPL +1; INY; RTS: Y = 1 when the ancilla lies past the
// player on this axis (the sign of the 16-bit difference).
template <int M>
int ancilla_side_of_player(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint8_t player,
                           uint16_t ancilla_lo, uint16_t ancilla_hi, uint8_t diff) {
  RVZ_BLOCK(entry, RVZ_N(M, 1, 0xA0, 0xA5, 0x38, 0xFD, 0x85, 0xA5, 0xFD, 0x10));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, player));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, revoze_ea_abs_read(cpu, ancilla_lo, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, diff));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, uint8_t(player + 1)));
  revoze_sbc<M>(cpu, revoze_ea_abs_read(cpu, ancilla_hi, cpu->X));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(uint16_t(entry + 17), RVZ_N(M, 1, 0xC8));
  revoze_iny<1>(cpu);
done:
  RVZ_BLOCK(uint16_t(entry + 18), RVZ_N(M, 1, 0x60));
  RVZ_RTS(uint16_t(entry + 18));
}
}  // namespace

// $08:8F5C Ancilla_IsRightOfRuza: $0F = player X - ancilla X (low byte).
RVZ_BODY(Ancilla_IsRightOfRuza) {
  return ancilla_side_of_player<M>(cpu, f, 0x8F5C, 0x22, 0x0C04, 0x0C18, 0x0F);
}
RVZ_ROUTINE(Ancilla_IsRightOfRuza, 0x088F5C, M0X1, M1X1)

// $08:8F6F Ancilla_IsBelowRuza: $0E = player Y - ancilla Y (low byte).
RVZ_BODY(Ancilla_IsBelowRuza) {
  return ancilla_side_of_player<M>(cpu, f, 0x8F6F, 0x20, 0x0BFA, 0x0C0E, 0x0E);
}
RVZ_ROUTINE(Ancilla_IsBelowRuza, 0x088F6F, M0X1, M1X1)

// ---------------------------------------------------------------------------
// $08:8F89 Ancilla_WeaponTink: the one weapon tink ($0FAC countdown, $0FAD/
// $0FAE position, $0B68 floor). Counts down every second call, takes four
// OAM entries, ends when off screen, else draws one part (countdown 3 or
// more) or a four-part mirrored spark around the point.
RVZ_BODY(Ancilla_WeaponTink) {
  RVZ_BLOCK(0x8F89, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FAC));
  if (cpu->z) {
    revoze_branch_taken(cpu);
    // The RTS at $08:8F81 of the code before.
    RVZ_BLOCK(0x8F81, RVZ_N(1, 1, 0x60));
    RVZ_RTS(0x8F81);
  }
  RVZ_BLOCK(0x8F8E, RVZ_N(1, 1, 0xA9, 0x8D, 0xCE, 0x10));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0FDC));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0FAF));
  if (cpu->n) {
    RVZ_BLOCK(0x8F98, RVZ_N(1, 1, 0xCE, 0xA9, 0x8D));
    revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0FAC));
    revoze_lda<1>(cpu, 0x01);
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0FAF));
  } else {
    revoze_branch_taken(cpu);
  }
  RVZ_BLOCK(0x8FA0, RVZ_N(1, 1, 0xA9, 0xAC, 0xF0));
  revoze_lda<1>(cpu, 0x10);
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, 0x0FB3));
  RVZ_BRANCH(cpu->z, region_a);
  RVZ_BLOCK(0x8FA7, RVZ_N(1, 1, 0xAC, 0xD0));
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, 0x0B68));
  RVZ_BRANCH(!cpu->z, region_f);
  RVZ_BLOCK(0x8FAC, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DBA8C, 0x8FAC);  // Oam_AllocateFromRegionD
  RVZ_BLOCK(0x8FB0, RVZ_N(1, 1, 0x80));
  goto place;
region_f:
  RVZ_BLOCK(0x8FB2, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DBA94, 0x8FB2);  // Oam_AllocateFromRegionF
  RVZ_BLOCK(0x8FB6, RVZ_N(1, 1, 0x80));
  goto place;
region_a:
  RVZ_BLOCK(0x8FB8, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DBA80, 0x8FB8);  // Oam_AllocateFromRegionA
place:
  RVZ_BLOCK(0x8FBC, RVZ_N(1, 1, 0xAD, 0x38, 0xE5, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FAD));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_cmp<1>(cpu, 0xF8);
  RVZ_BRANCH(cpu->c, cancel);
  RVZ_BLOCK(0x8FC6, RVZ_N(1, 1, 0x85, 0xAD, 0x38, 0xE5, 0xC9, 0xB0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FAE));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_cmp<1>(cpu, 0xF0);
  RVZ_BRANCH(cpu->c, cancel);
  RVZ_BLOCK(0x8FD2, RVZ_N(1, 1, 0x85, 0xAE, 0xAD, 0xC9, 0x90));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0B68));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FAC));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->c, spark);
  // One part: tile $80 for countdown 9 or more, else $92.
  RVZ_BLOCK(0x8FDE, RVZ_N(1, 1, 0xA0, 0xA5, 0x91, 0xC8, 0xA5, 0x91, 0xC8, 0xAD, 0xC9, 0xA9, 0xB0));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_iny<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_iny<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0FAC));
  revoze_cmp<1>(cpu, 0x09);
  revoze_lda<1>(cpu, 0x80);
  if (cpu->c) {
    revoze_branch_taken(cpu);
  } else {
    RVZ_BLOCK(0x8FF3, RVZ_N(1, 1, 0xA9));
    revoze_lda<1>(cpu, 0x92);
  }
  RVZ_BLOCK(0x8FF5, RVZ_N(1, 1, 0x91, 0xC8, 0xBF, 0x91, 0xA9, 0x92, 0x60));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_iny<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_long(0x088F85, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect(cpu, 0x92));
  RVZ_RTS(0x9002);
cancel:
  RVZ_BLOCK(0x9003, RVZ_N(1, 1, 0x9C, 0x60));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0FAC));
  RVZ_RTS(0x9006);
spark: {
  // Four mirrored parts 4 pixels around the point, one tile: the tile bytes
  // first, then X, Y and the attributes (entry 1 flipped horizontally, 2
  // vertically, 3 both).
  RVZ_BLOCK(0x9007, RVZ_N(1, 1, 0xAC, 0xB9, 0xA0, 0x91, 0xA0, 0x91, 0xA0, 0x91, 0xA0, 0x91));
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, 0x0FAC));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8F82, cpu->Y));
  for (uint8_t at = 2; at < 16; at = uint8_t(at + 4)) {
    revoze_ldy<1>(cpu, at);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  }
  RVZ_BLOCK(0x901D, RVZ_N(1, 1, 0xA5, 0x38, 0xE9, 0xA0, 0x91, 0xA0, 0x91, 0xA5, 0x18, 0x69, 0xA0,
                          0x91, 0xA0, 0x91, 0xA5, 0x38, 0xE9, 0xA0, 0x91, 0xA0, 0x91, 0xA5, 0x18,
                          0x69, 0xA0, 0x91, 0xA0, 0x91));
  // X bytes (entries 0 and 2 left, 1 and 3 right), then Y bytes (0 and 1
  // above, 2 and 3 below).
  static constexpr uint8_t kPlaces[4][3] = {
      {0x00, 0, 8}, {0x00, 4, 12}, {0x01, 1, 5}, {0x01, 9, 13}};
  for (int i = 0; i < 4; ++i) {
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, kPlaces[i][0]));
    if ((i & 1) == 0) {
      revoze_set_c(cpu, true);
      revoze_sbc<1>(cpu, 0x04);
    } else {
      revoze_set_c(cpu, false);
      revoze_adc<1>(cpu, 0x04);
    }
    revoze_ldy<1>(cpu, kPlaces[i][1]);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_ldy<1>(cpu, kPlaces[i][2]);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  }
  RVZ_BLOCK(0x9051, RVZ_N(1, 1, 0xBF, 0xA0, 0x91, 0x09, 0xA0, 0x91, 0x09, 0xA0, 0x91, 0x49, 0xA0,
                          0x91, 0xA9, 0xA0));
  revoze_lda<1>(cpu, revoze_ea_long(0x088F85, cpu->X));
  revoze_ldy<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_ora<1>(cpu, 0x40);
  revoze_ldy<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_ora<1>(cpu, 0xC0);
  revoze_ldy<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_eor<1>(cpu, 0x40);
  revoze_ldy<1>(cpu, 0x0B);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, 0x00);
  revoze_ldy<1>(cpu, 0x03);
  for (;;) {
    RVZ_BLOCK(0x906F, RVZ_N(1, 1, 0x91, 0x88, 0x10));
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x92));
    revoze_dey<1>(cpu);
    if (cpu->n) break;
    revoze_branch_taken(cpu);
  }
  RVZ_BLOCK(0x9074, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x9074);
}
}
RVZ_ROUTINE(Ancilla_WeaponTink, 0x088F89, M1X1)
