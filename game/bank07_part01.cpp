// Translated game routines with entries in $07:8800-$07:8FFF: the player's
// altitude step and landing, the ledge hops and jumps with their landing
// searches, and the dashing state.
#include <array>

#include "runtime/revoze_toolkit.h"

// $07:8F86 RuzaState_Dashing (player state $11): the bunny check, then the
// charge-up while `player_timer_374` counts down from $1D (A held, charging
// dust, no movement of the player's own) and the run once it has run out
// (dust, sound, the sword held out, the tile probe of the sword, the run
// direction); a hit hands the frame to the recoil or zapped state and another
// direction during the run to the exiting-dash state. The four tables before
// the entry: direction bits by facing ($07:8F61), sound masks ($07:8F65), and
// the follower match and replacement ids ($07:8F68, $07:8F77, ids 0-$0E).
RVZ_BODY(RuzaState_Dashing) {
  RVZ_BLOCK(0x8F86, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF514, 0x8F86);
  RVZ_BLOCK(0x8F89, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x82DA, 0x8F89);
  RVZ_BLOCK(0x8F8C, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, go);
  RVZ_BLOCK(0x8F8E, RVZ_N(M, X, 0xA5, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_cmp<M>(cpu, 0x17);
  RVZ_BRANCH(!cpu->z, stop);
  RVZ_BLOCK(0x8F94, RVZ_N(M, X, 0x82));
  RVZ_JMP(0x83A1, 0x8F94);
stop:
  RVZ_BLOCK(0x8F97, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x8F97);
go:
  RVZ_BLOCK(0x8F98, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0372));
  RVZ_BRANCH(!cpu->z, dashing);
  RVZ_BLOCK(0x8F9D, RVZ_N(M, X, 0x9C, 0x9C, 0x64, 0x64, 0x64, 0x60));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0374));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x50));
  RVZ_RTS(0x8FA9);
dashing:
  RVZ_BLOCK(0x8FAA, RVZ_N(M, X, 0x24, 0x10));
  revoze_bit<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_BRANCH(!cpu->n, hit_check);
  RVZ_BLOCK(0x8FAE, RVZ_N(M, X, 0xA5, 0xC9, 0x90));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_cmp<M>(cpu, 0x09);
  RVZ_BRANCH(!cpu->c, hit_check);
  RVZ_BLOCK(0x8FB4, RVZ_N(M, X, 0xA9, 0x85));
  revoze_lda<M>(cpu, 0x09);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3C));
hit_check:
  RVZ_BLOCK(0x8FB8, RVZ_N(M, X, 0x9C, 0xA5, 0xF0));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x02CA));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x4D));
  RVZ_BRANCH(cpu->z, sound);
  RVZ_BLOCK(0x8FBF, RVZ_N(M, X, 0x9C, 0x9C, 0x64, 0x64, 0x9C, 0x64, 0xAD, 0xD0));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0374));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x50));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0372));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x48));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0360));
  RVZ_BRANCH(!cpu->z, electric);
  RVZ_BLOCK(0x8FD3, RVZ_N(M, X, 0xA9, 0x85, 0x82));
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JMP(0x86B5, 0x8FD3);
electric:
  RVZ_BLOCK(0x8FDA, RVZ_N(M, X, 0xA5, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x55));
  RVZ_BRANCH(cpu->z, no_cape);
  RVZ_BLOCK(0x8FDE, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xAE54, 0x8FDE);
no_cape:
  RVZ_BLOCK(0x8FE1, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x9D84, 0x8FE1);
  RVZ_BLOCK(0x8FE4, RVZ_N(M, X, 0xA9, 0x8D, 0x9C, 0xA9, 0x85, 0x64, 0xA5, 0x29, 0x85, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<M>(cpu, 0xF0);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_lda<M>(cpu, 0x2B);
  RVZ_JSR(0x802F, 0x8FFA);
  RVZ_BLOCK(0x8FFD, RVZ_N(M, X, 0xA9, 0x85, 0x82));
  revoze_lda<M>(cpu, 0x07);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  RVZ_JMP(0x996C, 0x8FFD);
sound:
  RVZ_BLOCK(0x9004, RVZ_N(M, X, 0xAD, 0x4A, 0x4A, 0x4A, 0x4A, 0xAA, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0374));
  revoze_lsr_a<M>(cpu);
  revoze_lsr_a<M>(cpu);
  revoze_lsr_a<M>(cpu);
  revoze_lsr_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0374));
  RVZ_BRANCH(!cpu->z, mask);
  RVZ_BLOCK(0x9011, RVZ_N(M, X, 0xA5, 0xC6));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x4F));
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x4F));
mask:
  RVZ_BLOCK(0x9015, RVZ_N(M, X, 0x3D, 0xD0));
  revoze_and<M>(cpu, revoze_ea_abs_read(cpu, 0x8F65, cpu->X));
  RVZ_BRANCH(!cpu->z, quiet);
  RVZ_BLOCK(0x901A, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x23);
  RVZ_JSR(0x8028, 0x901C);
quiet:
  RVZ_BLOCK(0x901F, RVZ_N(M, X, 0xCE, 0x10));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x0374));
  RVZ_BRANCH(!cpu->n, charge);
  RVZ_BLOCK(0x9024, RVZ_N(M, X, 0x82));
  goto run;
charge:
  RVZ_BLOCK(0x9027, RVZ_N(M, X, 0x64, 0xA5, 0x30));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x4F));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xF2));
  RVZ_BRANCH(cpu->n, held);
  RVZ_BLOCK(0x902D, RVZ_N(M, X, 0x64, 0x9C, 0x64, 0x64, 0x9C, 0x24, 0x30));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0374));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0372));
  revoze_bit<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_BRANCH(cpu->n, keep_50);
  RVZ_BLOCK(0x903D, RVZ_N(M, X, 0x64));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x50));
keep_50:
  RVZ_BLOCK(0x903F, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x903F);
held:
  RVZ_BLOCK(0x9040, RVZ_N(M, X, 0xA0, 0xA9, 0x22));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, 0x1E);
  RVZ_JSL(0x098FC1, 0x9044);
  RVZ_BLOCK(0x9048, RVZ_N(M, X, 0x64, 0x64, 0xA9, 0x8D, 0xA9, 0x85, 0x24, 0x30));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x31));
  revoze_lda<M>(cpu, 0x40);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x02F1));
  revoze_lda<M>(cpu, 0x10);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x5E));
  revoze_bit<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  RVZ_BRANCH(cpu->n, facing);
  RVZ_BLOCK(0x9059, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, facing);
  RVZ_BLOCK(0x905D, RVZ_N(M, X, 0xA5, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<M>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, dirs);
facing:
  RVZ_BLOCK(0x9063, RVZ_N(M, X, 0xA5, 0x4A, 0xAA, 0xBD));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lsr_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x8F61, cpu->X));
dirs:
  RVZ_BLOCK(0x906A, RVZ_N(M, X, 0x85, 0x85, 0x8D, 0x64, 0x22));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x26));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0340));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x6B));
  RVZ_JSL(0x07E6A6, 0x9073);
  RVZ_BLOCK(0x9077, RVZ_N(M, X, 0xA5, 0x85, 0x85, 0xA5, 0x85, 0x85, 0xA5, 0x85, 0x85, 0xA5, 0x85,
                          0x85, 0x20));
  for (const auto &[from, scratch, copy] :
       {std::array<uint8_t, 3>{0x20, 0x00, 0x3E}, std::array<uint8_t, 3>{0x22, 0x01, 0x3F},
        std::array<uint8_t, 3>{0x21, 0x02, 0x40}, std::array<uint8_t, 3>{0x23, 0x03, 0x41}}) {
    revoze_lda<M>(cpu, revoze_ea_dp(cpu, from));
    revoze_sta<M>(cpu, revoze_ea_dp(cpu, scratch));
    revoze_sta<M>(cpu, revoze_ea_dp(cpu, copy));
  }
  RVZ_JSR(0xE595, 0x908F);
  RVZ_BLOCK(0x9092, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xE5F0, 0x9092);
  RVZ_BLOCK(0x9095, RVZ_N(M, X, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x02F5));
  RVZ_BRANCH(cpu->z, floor);
  RVZ_BLOCK(0x909A, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x07E3DD, 0x909A);
floor:
  RVZ_BLOCK(0x909E, RVZ_N(M, X, 0xA5, 0x38, 0xE5, 0x85, 0xA5, 0x38, 0xE5, 0x85, 0x20));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, revoze_ea_dp(cpu, 0x3E));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, revoze_ea_dp(cpu, 0x3F));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x31));
  RVZ_JSR(0xB7C7, 0x90AC);
  RVZ_BLOCK(0x90AF, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xE8F0, 0x90AF);
  RVZ_BLOCK(0x90B2, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x90B2);
run:
  RVZ_BLOCK(0x90B3, RVZ_N(M, X, 0x9C, 0xAF, 0xAA, 0xDD, 0xD0));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0374));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF3CC));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  // Follower ids above $0E lie past both tables: they are never replaced.
  if (cpu->X > 0x0E) {
    revoze_branch_taken(cpu);
    goto follower;
  }
  revoze_cmp<M>(cpu, revoze_ea_abs_read(cpu, 0x8F68, cpu->X));
  RVZ_BRANCH(!cpu->z, follower);
  RVZ_BLOCK(0x90C0, RVZ_N(M, X, 0xBD, 0x8F));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x8F77, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_long(0x7EF3CC));
follower:
  RVZ_BLOCK(0x90C7, RVZ_N(M, X, 0xA5, 0xC9, 0x90));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_cmp<M>(cpu, 0x06);
  RVZ_BRANCH(!cpu->c, countdown);
  RVZ_BLOCK(0x90CD, RVZ_N(M, X, 0x64));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2E));
countdown:
  RVZ_BLOCK(0x90CF, RVZ_N(M, X, 0xCE, 0xAD, 0xC9, 0xB0));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x02F1));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x02F1));
  revoze_cmp<M>(cpu, 0x20);
  RVZ_BRANCH(cpu->c, dust);
  RVZ_BLOCK(0x90D9, RVZ_N(M, X, 0xA9, 0x8D));
  revoze_lda<M>(cpu, 0x20);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x02F1));
dust:
  RVZ_BLOCK(0x90DE, RVZ_N(M, X, 0xA0, 0xA9, 0x22));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, 0x1E);
  RVZ_JSL(0x098FBA, 0x90E2);
  RVZ_BLOCK(0x90E6, RVZ_N(M, X, 0x64, 0xAF, 0x1A, 0x29, 0xF0));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x79));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF359));
  revoze_inc_a<M>(cpu);
  revoze_and<M>(cpu, 0xFE);
  RVZ_BRANCH(cpu->z, no_sword);
  RVZ_BLOCK(0x90F1, RVZ_N(M, X, 0xA0, 0x20));
  revoze_ldy<X>(cpu, 0x07);
  RVZ_JSR(0xD077, 0x90F3);
no_sword:
  RVZ_BLOCK(0x90F6, RVZ_N(M, X, 0xAF, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF3C5));
  RVZ_BRANCH(cpu->z, no_hold);
  RVZ_BLOCK(0x90FC, RVZ_N(M, X, 0xA9, 0x04, 0xA9, 0x85));
  revoze_lda<M>(cpu, 0x80);
  revoze_tsb<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_lda<M>(cpu, 0x09);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3C));
no_hold:
  RVZ_BLOCK(0x9104, RVZ_N(M, X, 0x64, 0xA5, 0x4A, 0xAA, 0xBD, 0x85, 0xA5, 0x29, 0xF0));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x46));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lsr_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x8F61, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<M>(cpu, 0x0F);
  RVZ_BRANCH(cpu->z, keep);
  RVZ_BLOCK(0x9115, RVZ_N(M, X, 0xC5, 0xF0));
  revoze_cmp<M>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_BRANCH(cpu->z, keep);
  RVZ_BLOCK(0x9119, RVZ_N(M, X, 0xA9, 0x85, 0xA9, 0x14, 0x64, 0x64, 0x82));
  revoze_lda<M>(cpu, 0x12);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x5D));
  revoze_lda<M>(cpu, 0x80);
  revoze_trb<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_JMP(0x915E, 0x9119);
keep:
  RVZ_BLOCK(0x9128, RVZ_N(M, X, 0xA5, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x49));
  revoze_and<M>(cpu, 0x0F);
  RVZ_BRANCH(!cpu->z, run_dirs);
  RVZ_BLOCK(0x912E, RVZ_N(M, X, 0xA5));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x00));
run_dirs:
  RVZ_BLOCK(0x9130, RVZ_N(M, X, 0x85, 0x85, 0x20));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x26));
  RVZ_JSR(0xB64F, 0x9134);
  RVZ_BLOCK(0x9137, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x07E245, 0x9137);
  RVZ_BLOCK(0x913B, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB7C7, 0x913B);
  RVZ_BLOCK(0x913E, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x07E6A6, 0x913E);
  RVZ_BLOCK(0x9142, RVZ_N(M, X, 0x9C, 0x20));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0302));
  RVZ_JSR(0xE8F0, 0x9145);
  RVZ_BLOCK(0x9148, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x9148);
}
RVZ_ROUTINE(RuzaState_Dashing, 0x078F86, M1X1)
