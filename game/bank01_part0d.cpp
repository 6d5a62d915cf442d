// Translated game routines with entries in $01:E800-$01:EFFF: stripe-list
// video addresses, gem tiles, chests, big chests and mini-game chests, and the
// draining's water level and attributes.
#include "runtime/revoze_toolkit.h"

namespace {

// The video word address of tile-map position A + [$06] (kept in `scratch`),
// its bytes exchanged as the stripe list stores it: layer x $1000, bottom half
// $800, right half $400, row and column within the 32 x 32 region.
template <uint8_t Scratch>
int stripe_video_address(CpuState *cpu, RevozeFrame &f, uint16_t entry) {
  RVZ_BLOCK(entry, RVZ_N(0, 0, 0x18, 0x65, 0x85, 0x29, 0x4A, 0x4A, 0x4A, 0x4A, 0xEB, 0x85, 0xA5,
                         0x29, 0x4A, 0x05, 0x85, 0xA5, 0x29, 0x4A, 0x4A, 0x05, 0xEB, 0x60));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, Scratch));
  revoze_and<0>(cpu, 0x0040);
  for (int k = 0; k < 4; ++k) revoze_lsr_a<0>(cpu);
  revoze_xba(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, Scratch));
  revoze_and<0>(cpu, 0x303F);
  revoze_lsr_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, Scratch));
  revoze_and<0>(cpu, 0x0F80);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_xba(cpu);
  RVZ_RTS(uint16_t(entry + 0x23));
}

}  // namespace

// $01:E899 bank_01_E899: stripe address of [$06] + A; the position in $0E.
RVZ_SHARED_BODY(bank_01_E899) {
  return stripe_video_address<0x0E>(cpu, f, 0xE899);
}
RVZ_SHARED_ROUTINE(bank_01_E899, 0x01E899, M0X0, M0X1)

// $01:E8BD Dungeon_DeleteGemTile: the gem's tile at pixel (X = $02, Y = $00)
// and the one below become tile word $190F with its default attribute (which
// also reaches the column to their right through the word stores), two stripe
// records go on the list, bit 4 of $0403 is set and the upload requested. The
// list position moves $18 bytes although the records take $0C: a later writer
// in the same frame lands beyond the terminator (kept as the game does it).
RVZ_SHARED_BODY(Dungeon_DeleteGemTile) {
  RVZ_BLOCK(0xE8BD,
            RVZ_N(1, 1, 0x8B, 0xA9, 0x48, 0xAB, 0xC2) +
                RVZ_N(0, 0, 0xA5, 0x29, 0x0A, 0x0A, 0x0A, 0x85, 0xA5, 0x29, 0x4A, 0x4A, 0x4A, 0x05,
                      0x0A, 0x85, 0xAE, 0xA9, 0x9D, 0x9D, 0xAE, 0x9F, 0x9F, 0x29, 0xAA, 0xBF, 0x29,
                      0x85, 0x85, 0xAD, 0x4A, 0xAA, 0xA5, 0x9F, 0x9F, 0xAE, 0xA9, 0x20));
  revoze_phb(cpu);
  revoze_lda<1>(cpu, 0x00);
  revoze_pha<1>(cpu);
  revoze_plb(cpu);
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<0>(cpu, 0x01F8);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_and<0>(cpu, 0x01F8);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x1000));
  revoze_lda<0>(cpu, 0x190F);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1006, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x100C, cpu->X));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0006));
  revoze_sta<0>(cpu, revoze_ea_long(0x7E2000, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7E2080, cpu->X));
  revoze_and<0>(cpu, 0x03FF);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<0>(cpu, revoze_ea_long(0x7EFE00, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0006));
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2040, cpu->X));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x1000));
  revoze_lda<0>(cpu, 0x0000);
  RVZ_JSR(0xE94A, 0xE916);
  RVZ_BLOCK(0xE919, RVZ_N(0, 0, 0x9D, 0xA9, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1002, cpu->X));
  revoze_lda<0>(cpu, 0x0080);
  RVZ_JSR(0xE94A, 0xE91F);
  RVZ_BLOCK(0xE922, RVZ_N(0, 0, 0x9D, 0xA9, 0x9D, 0x9D, 0xA9, 0x9D, 0x8A, 0x18, 0x69, 0x8D, 0xE2) +
                        RVZ_N(1, 1, 0xA9, 0x0C, 0xA9, 0x8D, 0xAB, 0x6B));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1008, cpu->X));
  revoze_lda<0>(cpu, 0x0100);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1004, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x100A, cpu->X));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x100E, cpu->X));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0018);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1000));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x10);
  revoze_tsb<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0014));
  revoze_plb(cpu);
  RVZ_RTL(0xE949);
}
RVZ_SHARED_ROUTINE(Dungeon_DeleteGemTile, 0x01E8BD, M1X0, M1X1)

// $01:E94A bank_01_E94A: stripe address of [$06] + A; the position in $0C.
RVZ_BODY(bank_01_E94A) {
  return stripe_video_address<0x0C>(cpu, f, 0xE94A);
}
RVZ_ROUTINE(bank_01_E94A, 0x01E94A, M0X0)
