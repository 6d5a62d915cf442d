// Translated game routines with entries in $07:8800-$07:8FFF: the player's
// altitude step and landing, the ledge hops and jumps with their landing
// searches, and the dashing state.
#include "runtime/revoze_toolkit.h"

// $07:894E RuzaHop_HoppingSouthOW (player state $0B): the drop off an overworld
// ledge to the south. The hop's altitude, speed and $02C7 live in the save
// bytes between frames; gravity pulls the altitude back to the ground, where
// the player lands on dry ground, in deep water or (pit_fall_state) into a pit.
RVZ_BODY(RuzaHop_HoppingSouthOW) {
  RVZ_BLOCK(0x894E, RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0x64, 0x64, 0x9C, 0xA5, 0xD0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  RVZ_BRANCH(!cpu->z, restore);
  RVZ_BLOCK(0x895F, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0362));
  RVZ_BRANCH(!cpu->z, restore);
  // The state starts its own hop: sound $20 and the landing-row search.
  RVZ_BLOCK(0x8964, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSR(0x8028, 0x8966);
  RVZ_BLOCK(0x8969, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8AD1, 0x8969);
  RVZ_BLOCK(0x896C, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, restore);
  RVZ_BLOCK(0x8970, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
restore:
  RVZ_BLOCK(0x8974, RVZ_N(1, 1, 0xAD, 0x85, 0xAD, 0x8D, 0xAD, 0x85, 0xAD, 0x85, 0xA9, 0x85, 0x20));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0362));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0363));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02C7));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0365));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x25));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_JSR(0x8946, 0x898D);
  RVZ_BLOCK(0x8990, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E370, 0x8990);
  RVZ_BLOCK(0x8994, RVZ_N(1, 1, 0xA5, 0x10));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x29));
  RVZ_BRANCH(!cpu->n, airborne);
  // Falling: the stored speed never stays below $A0; the ground is reached
  // once the altitude is $FFF0-$FFFF.
  RVZ_BLOCK(0x8998, RVZ_N(1, 1, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0xA0);
  RVZ_BRANCH(cpu->c, ground_test);
  RVZ_BLOCK(0x899C, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0xA0);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
ground_test:
  RVZ_BLOCK(0x89A0, RVZ_N(0, 1, 0xC2, 0xA5, 0xC9, 0x90));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_cmp<0>(cpu, 0xFFF0);
  RVZ_BRANCH(!cpu->c, airborne_wide);
  RVZ_BLOCK(0x89A9, RVZ_N(0, 1, 0x64, 0xE2) + RVZ_N(1, 1, 0x20));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sep(cpu, 0x20);
  RVZ_JSR(0x8F1D, 0x89AD);
  RVZ_BLOCK(0x89B0, RVZ_N(1, 1, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  RVZ_BRANCH(cpu->z, landing_sound);
  RVZ_BLOCK(0x89B4, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
landing_sound:
  RVZ_BLOCK(0x89B8, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, landed);
  RVZ_BLOCK(0x89BE, RVZ_N(1, 1, 0xC9, 0xF0));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, landed);
  RVZ_BLOCK(0x89C2, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(!cpu->z, landed);
  RVZ_BLOCK(0x89C7, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x21);
  RVZ_JSR(0x8028, 0x89C9);
landed:
  RVZ_BLOCK(0x89CC, RVZ_N(1, 1, 0x9C, 0x64, 0x64, 0xA9, 0x85, 0x85, 0x85, 0x64, 0xA5, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x78));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x25));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, save);
  RVZ_BLOCK(0x89E1, RVZ_N(1, 1, 0x64, 0x80));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  goto save;
airborne_wide:
  RVZ_BLOCK(0x89E5, RVZ_N(0, 1, 0xE2));
  revoze_sep(cpu, 0x20);
airborne:
  RVZ_BLOCK(0x89E7, RVZ_N(1, 1, 0xAD, 0x38, 0xE5, 0x85));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x30));
save:
  RVZ_BLOCK(0x89EF, RVZ_N(1, 1, 0xA5, 0x8D, 0xAD, 0x8D, 0xA5, 0x8D, 0xA5, 0x8D, 0x60));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0362));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02C7));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0363));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x25));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0365));
  RVZ_RTS(0x8A04);
}
RVZ_ROUTINE(RuzaHop_HoppingSouthOW, 0x07894E, M1X1)

// $07:8A05 RuzaState_HandlingJump: the airborne phase of the sideways and
// diagonal hops and of the leap, entered by tail calls from their states:
// gravity, the move, the fall-speed floor $A0, and the landing once the
// altitude has passed below the ground (deep water and pits probed for the
// hops of states $0C and $0E only).
RVZ_BODY(RuzaState_HandlingJump) {
  RVZ_BLOCK(0x8A05, RVZ_N(1, 1, 0xAD, 0x85, 0xAD, 0x8D, 0xAD, 0x85, 0xA9, 0x85, 0x20));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0362));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0363));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02C7));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_JSR(0x8946, 0x8A19);
  RVZ_BLOCK(0x8A1C, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07E370, 0x8A1C);
  RVZ_BLOCK(0x8A20, RVZ_N(1, 1, 0xA5, 0x10));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x29));
  RVZ_BRANCH(!cpu->n, airborne);
  RVZ_BLOCK(0x8A24, RVZ_N(1, 1, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0xA0);
  RVZ_BRANCH(cpu->c, ground_test);
  RVZ_BLOCK(0x8A28, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0xA0);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
ground_test:
  RVZ_BLOCK(0x8A2C, RVZ_N(1, 1, 0xA5, 0xC9, 0xB0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_cmp<1>(cpu, 0xF0);
  RVZ_BRANCH(cpu->c, land);
airborne:
  RVZ_BLOCK(0x8A32, RVZ_N(1, 1, 0xAD, 0x38, 0xE5, 0x85));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x30));
save:
  RVZ_BLOCK(0x8A3A, RVZ_N(1, 1, 0xA5, 0x8D, 0xAD, 0x8D, 0xA5, 0x8D, 0x60));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0362));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02C7));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0363));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0364));
  RVZ_RTS(0x8A4A);
land:
  RVZ_BLOCK(0x8A4B, RVZ_N(1, 1, 0x64, 0x64, 0xA5, 0xC9, 0xF0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x25));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x0C);
  RVZ_BRANCH(cpu->z, probe);
  RVZ_BLOCK(0x8A55, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x0E);
  RVZ_BRANCH(!cpu->z, splash);
probe:
  RVZ_BLOCK(0x8A59, RVZ_N(1, 1, 0xA0, 0x20));
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSR(0xD077, 0x8A5B);
  RVZ_BLOCK(0x8A5E, RVZ_N(1, 1, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, not_deep);
  RVZ_BLOCK(0x8A65, RVZ_N(1, 1, 0xA9, 0x85, 0x20));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JSR(0x8C44, 0x8A69);
  RVZ_BLOCK(0x8A6C, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9D84, 0x8A6C);
  RVZ_BLOCK(0x8A6F, RVZ_N(1, 1, 0xA9, 0xA0, 0x22));
  revoze_lda<1>(cpu, 0x15);
  revoze_ldy<1>(cpu, 0x00);
  RVZ_JSL(0x0998FC, 0x8A73);
  RVZ_BLOCK(0x8A77, RVZ_N(1, 1, 0x80));
  goto splash;
not_deep:
  RVZ_BLOCK(0x8A79, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_and<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, splash);
  RVZ_BLOCK(0x8A7F, RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0xA9, 0x85, 0x85, 0x80));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5A));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5B));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  goto invulnerable;
splash:
  RVZ_BLOCK(0x8A8D, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8F1D, 0x8A8D);
  RVZ_BLOCK(0x8A90, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, invulnerable);
  RVZ_BLOCK(0x8A96, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  RVZ_BRANCH(!cpu->z, invulnerable);
  RVZ_BLOCK(0x8A9B, RVZ_N(1, 1, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x21);
  RVZ_JSR(0x8028, 0x8A9D);
invulnerable:
  RVZ_BLOCK(0x8AA0, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, landed);
  RVZ_BLOCK(0x8AA6, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
  RVZ_BRANCH(!cpu->z, landed);
  RVZ_BLOCK(0x8AAB, RVZ_N(1, 1, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037B));
landed:
  RVZ_BLOCK(0x8AAE, RVZ_N(1, 1, 0x64, 0x64, 0xA9, 0x85, 0x85, 0x85, 0x64, 0xA5, 0xD0));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x78));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x25));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, landed_save);
  RVZ_BLOCK(0x8AC0, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xEE));
landed_save:
  RVZ_BLOCK(0x8AC2, RVZ_N(1, 1, 0x82));
  goto save;
}
RVZ_ROUTINE(RuzaState_HandlingJump, 0x078A05, M1X1)

namespace {

// Rows the landing search probes before it gives up and lands on the last
// one: far beyond any ledge drop, and it keeps a map without a landing row
// from stalling the frame.
constexpr int kSouthHopRowLimit = 256;

// LDA $66; ASL A; TAY at the search's accumulator width W (16 bits on the
// first pass of a 16-bit entry) and index width X.
template <int W, int X>
void south_hop_direction_index(CpuState *cpu) {
  revoze_lda<W>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_asl_a<W>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
}

}  // namespace

// $07:8AD1 RuzaHop_FindTileToLandOnSouth: steps player_y down row by row until
// each of the three probe points of a row finds a landing kind, prepares deep
// water or a pit there, moves onto the landing row and sets the altitude to
// the distance moved plus the starting altitude.
RVZ_BODY(RuzaHop_FindTileToLandOnSouth) {
  RVZ_BLOCK(0x8AD1, RVZ_N(M, X, 0xA5, 0x85, 0xA5, 0x85, 0x38, 0xE5, 0x85));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x33));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x30));
  {
    bool wide = M == 0;  // the first pass runs at the entry's accumulator width
    int rows = 0;
  probe_row:
    RVZ_BLOCK(0x8ADE, (wide ? RVZ_N(0, X, 0xA5, 0x0A, 0xA8) : RVZ_N(1, X, 0xA5, 0x0A, 0xA8)) +
                          RVZ_N(0, X, 0xC2, 0xA5, 0x18, 0x79, 0x85, 0xE2) + RVZ_N(1, X, 0x20));
    if (wide)
      south_hop_direction_index<0, X>(cpu);
    else
      south_hop_direction_index<1, X>(cpu);
    wide = false;
    revoze_rep(cpu, 0x20);
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x8AC9, cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
    revoze_sep(cpu, 0x20);
    RVZ_JSR(0xCDCB, 0x8AEE);
    RVZ_BLOCK(0x8AF1, RVZ_N(1, X, 0xAD, 0x05, 0x0D, 0x0D, 0x0D, 0x29, 0xC9, 0xD0));
    revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0343));
    revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x59));
    revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x035B));
    revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0357));
    revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0341));
    revoze_and<1>(cpu, 0x07);
    revoze_cmp<1>(cpu, 0x07);
    if (!cpu->z && ++rows < kSouthHopRowLimit) {
      revoze_branch_taken(cpu);
      goto probe_row;
    }
  }
  RVZ_BLOCK(0x8B05, RVZ_N(1, X, 0xAD, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, pit);
  RVZ_BLOCK(0x8B0C, RVZ_N(1, X, 0xA9, 0x8D, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_cmp<1>(cpu, 0x04);
  RVZ_BRANCH(cpu->z, swim_input);
  RVZ_BLOCK(0x8B17, RVZ_N(1, X, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4D));
swim_input:
  RVZ_BLOCK(0x8B1B, RVZ_N(1, X, 0xAD, 0x8D, 0x22));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0026));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  RVZ_JSL(0x07983A, 0x8B21);
  RVZ_BLOCK(0x8B25, RVZ_N(1, X, 0x9C, 0x64));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0376));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
pit:
  RVZ_BLOCK(0x8B2A, RVZ_N(1, X, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x59));
  revoze_and<1>(cpu, 0x07);
  RVZ_BRANCH(cpu->z, landing_row);
  RVZ_BLOCK(0x8B30, RVZ_N(1, X, 0xA9, 0x85, 0x64, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5A));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x5B));
landing_row:
  RVZ_BLOCK(0x8B3A, RVZ_N(1, X, 0xA5, 0x0A, 0xA8) +
                        RVZ_N(0, X, 0xC2, 0xA5, 0x18, 0x79, 0x85, 0xE2) +
                        RVZ_N(1, X, 0xA5, 0x85, 0xA5, 0x85, 0xA9, 0x85, 0xA5, 0xC9, 0x90));
  south_hop_direction_index<1, X>(cpu);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x8ACD, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x40));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x46));
  // The starting altitude: player_z, or 0 from $F0 up (the landed marker).
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_cmp<1>(cpu, 0xF0);
  RVZ_BRANCH(!cpu->c, altitude);
  RVZ_BLOCK(0x8B5C, RVZ_N(1, X, 0xA9));
  revoze_lda<1>(cpu, 0x00);
altitude:
  RVZ_BLOCK(0x8B5E, RVZ_N(1, X, 0x85, 0x64) +
                        RVZ_N(0, X, 0xC2, 0xA5, 0x38, 0xE5, 0x18, 0x65, 0x8D, 0x85, 0xE2, 0x60));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0x8B73);
}
RVZ_ROUTINE(RuzaHop_FindTileToLandOnSouth, 0x078AD1, M0X0, M0X1, M1X0, M1X1)

// $07:8B74 RuzaState_HoppingHorizontallyOW (player state $0C): faces the hop
// (direction bits 5 right, 6 left), clears the ground effects and runs on in
// the shared jump.
RVZ_BODY(RuzaState_HoppingHorizontallyOW) {
  RVZ_BLOCK(0x8B74, RVZ_N(1, 1, 0xA2, 0xA5, 0x10));
  revoze_ldx<1>(cpu, 0x01);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x28));
  RVZ_BRANCH(!cpu->n, facing);
  RVZ_BLOCK(0x8B7A, RVZ_N(1, 1, 0xE8));
  revoze_inx<1>(cpu);
facing:
  RVZ_BLOCK(0x8B7B, RVZ_N(1, 1, 0x8A, 0x09, 0x85, 0x64, 0x64, 0x9C, 0x82));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_ora<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  RVZ_JMP(0x8A05, 0x8B87);
}
RVZ_ROUTINE(RuzaState_HoppingHorizontallyOW, 0x078B74, M1X1)

// $07:8C69 RuzaState_0F (player states $0F and $10): the sideways leap. Its
// first frame takes the speed, the height and a Y offset from the state's
// entries of three small tables; every frame runs on in the shared jump.
RVZ_BODY(RuzaState_0F) {
  RVZ_BLOCK(0x8C69, RVZ_N(1, 1, 0xA0, 0xA5, 0x10));
  revoze_ldy<1>(cpu, 0x03);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x28));
  RVZ_BRANCH(!cpu->n, facing);
  RVZ_BLOCK(0x8C6F, RVZ_N(1, 1, 0x88));
  revoze_dey<1>(cpu);
facing:
  RVZ_BLOCK(0x8C70, RVZ_N(1, 1, 0x84, 0x64, 0x64, 0x9C, 0xA5, 0xD0));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  RVZ_BRANCH(!cpu->z, jump);
  RVZ_BLOCK(0x8C7D, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0362));
  RVZ_BRANCH(!cpu->z, jump);
  // First frame: i = state - $0F selects the entries.
  RVZ_BLOCK(0x8C82, RVZ_N(1, 1, 0xA5, 0x38, 0xE9, 0xAA, 0x0A, 0x0A, 0x85, 0xBD, 0xC0, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x0F);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8C65, cpu->X));
  revoze_cpy<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, speed);
  RVZ_BLOCK(0x8C93, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
speed:
  RVZ_BLOCK(0x8C96, RVZ_N(1, 1, 0x85, 0xA5, 0xC9, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(!cpu->z, height);
  RVZ_BLOCK(0x8C9E, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x00);
height:
  RVZ_BLOCK(0x8CA0, RVZ_N(1, 1, 0x18, 0x7D, 0x8D, 0x85, 0x8A, 0x0A, 0xAA) +
                        RVZ_N(0, 1, 0xC2, 0xA5, 0x18, 0x7D, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0x85, 0xA5, 0x85, 0xA5, 0xD0));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x8C67, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x8C61, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x40));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, jump);
  RVZ_BLOCK(0x8CC4, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
jump:
  RVZ_BLOCK(0x8CC8, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0x8A05, 0x8CC8);
}
RVZ_ROUTINE(RuzaState_0F, 0x078C69, M1X1)

// $07:8E15 RuzaState_HoppingDiagonallyDownOW (player state $0E): on its first
// frame the landing row is searched (the search's sideways steps undone) and
// the hop's horizontal speed taken from the drop height in 8-pixel rows; every
// frame runs on in the shared jump.
RVZ_BODY(RuzaState_HoppingDiagonallyDownOW) {
  RVZ_BLOCK(0x8E15, RVZ_N(1, 1, 0xA0, 0xA5, 0x10));
  revoze_ldy<1>(cpu, 0x03);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x28));
  RVZ_BRANCH(!cpu->n, facing);
  RVZ_BLOCK(0x8E1B, RVZ_N(1, 1, 0x88));
  revoze_dey<1>(cpu);
facing:
  RVZ_BLOCK(0x8E1C, RVZ_N(1, 1, 0x84, 0x64, 0x64, 0x9C, 0xA5, 0xD0));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x27));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0351));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x46));
  RVZ_BRANCH(!cpu->z, jump);
  RVZ_BLOCK(0x8E29, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0362));
  RVZ_BRANCH(!cpu->z, jump);
  RVZ_BLOCK(0x8E2E, RVZ_N(1, 1, 0xA9, 0x85, 0x5A, 0xA5, 0x48, 0xA5, 0x48, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_pha<1>(cpu);
  revoze_lda<1>(cpu, 0x20);
  RVZ_JSR(0x8028, 0x8E3B);
  RVZ_BLOCK(0x8E3E, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8E7B, 0x8E3E);
  RVZ_BLOCK(0x8E41, RVZ_N(1, 1, 0x68, 0x85, 0x68, 0x85, 0xFA) +
                        RVZ_N(0, 1, 0xC2, 0xA5, 0x38, 0xE5, 0x4A, 0x4A, 0x4A, 0xA8, 0xE2) +
                        RVZ_N(1, 1, 0xB9, 0xE0, 0xD0));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8DFD, cpu->Y));
  revoze_cpx<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, speed);
  RVZ_BLOCK(0x8E5C, RVZ_N(1, 1, 0x49, 0x1A));
  revoze_eor<1>(cpu, 0xFF);
  revoze_inc_a<1>(cpu);
speed:
  RVZ_BLOCK(0x8E5F, RVZ_N(1, 1, 0x85, 0xA5, 0xD0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x28));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, jump);
  RVZ_BLOCK(0x8E65, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
jump:
  RVZ_BLOCK(0x8E69, RVZ_N(1, 1, 0x82));
  RVZ_JMP(0x8A05, 0x8E69);
}
RVZ_ROUTINE(RuzaState_HoppingDiagonallyDownOW, 0x078E15, M1X1)

namespace {

// Probe steps the diagonal landing search takes before it gives up and lands
// on the last row: far beyond any ledge, and a map without a landing keeps the
// frame from stalling.
constexpr int kDiagonalHopStepLimit = 256;

}  // namespace

// $07:8E7B RuzaHop_FindLandingSpotDiagonallyDown: steps the player diagonally
// until the probe points of the hop's direction all report a landing kind,
// prepares deep water, moves onto the landing row and sets the altitude to the
// drop plus the starting altitude.
RVZ_BODY(RuzaHop_FindLandingSpotDiagonallyDown) {
  int steps = 0;
  // The entry block runs on through the first step index (no branch enters it).
  RVZ_BLOCK(0x8E7B, RVZ_N(M, 1, 0xA5, 0x85, 0xA5, 0x85, 0x38, 0xE5, 0x85, 0xA0, 0xA5, 0x10));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x33));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x28));
  goto step_sign;
next_step:
  RVZ_BLOCK(0x8E88, RVZ_N(1, 1, 0xA0, 0xA5, 0x10));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x28));
step_sign:
  RVZ_BRANCH(!cpu->n, step);
  RVZ_BLOCK(0x8E8E, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x02);
step:
  RVZ_BLOCK(0x8E90, RVZ_N(1, 1, 0x5A) +
                        RVZ_N(0, 1, 0xC2, 0xA5, 0x18, 0x79, 0x85, 0xA5, 0x0A, 0xA8, 0xA5, 0x18,
                              0x79, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0x20));
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x8E6D, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_asl_a<0>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x8E71, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  RVZ_JSR(0xCDCB, 0x8EA9);
  RVZ_BLOCK(0x8EAC,
            RVZ_N(1, 1, 0x68, 0x4A, 0xA8, 0xB9, 0x85, 0xAD, 0x0D, 0x0D, 0x0D, 0x25, 0xC5, 0xD0));
  revoze_pla<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8E79, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0343));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x035B));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0357));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<1>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x72));
  if (!cpu->z && ++steps < kDiagonalHopStepLimit) {
    revoze_branch_taken(cpu);
    goto next_step;
  }
  RVZ_BLOCK(0x8EC6, RVZ_N(1, 1, 0xAD, 0x25, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0341));
  revoze_and<1>(cpu, revoze_ea_dp(cpu, 0x72));
  RVZ_BRANCH(cpu->z, landing_row);
  RVZ_BLOCK(0x8ECD, RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x85, 0xA5, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0345));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4D));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0340));
  RVZ_JSL(0x07983A, 0x8EDB);
  RVZ_BLOCK(0x8EDF, RVZ_N(1, 1, 0x64, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0376));
landing_row:
  RVZ_BLOCK(0x8EE4, RVZ_N(1, 1, 0xA5, 0x0A, 0xA8) +
                        RVZ_N(0, 1, 0xC2, 0xA5, 0x18, 0x79, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0x85, 0xA5, 0x85, 0xA9, 0x85, 0xA5, 0x85, 0x64) +
                        RVZ_N(0, 1, 0xC2, 0xA5, 0x38, 0xE5, 0x18, 0x65, 0x8D, 0x85, 0xE2, 0x60));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x66));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->Y, cpu->A);
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x8E75, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x40));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x32));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0x8F17);
}
RVZ_ROUTINE(RuzaHop_FindLandingSpotDiagonallyDown, 0x078E7B, M0X1, M1X1)
