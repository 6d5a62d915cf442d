// Translated game routines with entries in $07:A000-$07:A7FF: the use
// routines of the Y items (bow, boomerang, bombs, bottle, lamp, magic powder,
// shovel and flute, book, the three medallions) with the medallion casting
// states, and the start of the spin attack and the victory spin. The player
// code runs with DB = $07, whose addresses below $2000 are work RAM; routines
// entered by a long call from another bank set and restore DB themselves.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

// $07:A24D RuzaItem_Lamp: on a fresh Y press with the lamp and its magic,
// finds the tile in front of the player through the powder spawner (which
// frees its slot again for the lamp), lights a torch standing there and shows
// the flame. Any accepted press ends with the item and sword bytes cleared.
RVZ_BODY(RuzaItem_Lamp) {
  RVZ_BLOCK(0xA24D, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xA251, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB073, 0xA251);
  RVZ_BLOCK(0xA254, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xA256, RVZ_N(M, X, 0xAF, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF34A));
  RVZ_BRANCH(cpu->z, close);
  RVZ_BLOCK(0xA25C, RVZ_N(M, X, 0xA2, 0x20));
  revoze_ldx<X>(cpu, 0x06);
  RVZ_JSR(0xB0AB, 0xA25E);
  RVZ_BLOCK(0xA261, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, close);
  RVZ_BLOCK(0xA263, RVZ_N(M, X, 0xA0, 0xA9, 0x22));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, 0x1A);
  RVZ_JSL(0x0992F0, 0xA267);
  RVZ_BLOCK(0xA26B, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x01F3EC, 0xA26B);
  RVZ_BLOCK(0xA26F, RVZ_N(M, X, 0xA9, 0xA0, 0x22));
  revoze_lda<M>(cpu, 0x2F);
  revoze_ldy<X>(cpu, 0x02);
  RVZ_JSL(0x098F1C, 0xA273);
close:
  RVZ_BLOCK(0xA277, RVZ_N(M, X, 0xA9, 0x8D, 0x85, 0x85, 0x85));
  revoze_lda<M>(cpu, 0x00);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x50));
done:
  RVZ_BLOCK(0xA282, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA282);
}
RVZ_ROUTINE(RuzaItem_Lamp, 0x07A24D, M1X1)

// $07:A293 RuzaItem_Powder: a fresh press with the powder and its magic starts
// the ten-step sprinkle (durations at $07:A289); the player is held on every
// frame of it, the powder appears when step 4 begins and tile detection acts on
// its target when step 9 begins, which ends the sprinkle. A doorway refusal
// returns through the lamp's RTS.
RVZ_BODY(RuzaItem_Powder) {
  RVZ_BLOCK(0xA293, RVZ_N(M, X, 0xA5, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, sprinkle);
  RVZ_BLOCK(0xA299, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, l_A282);
  RVZ_BLOCK(0xA29D, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB073, 0xA29D);
  RVZ_BLOCK(0xA2A0, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, out);
  RVZ_BLOCK(0xA2A2, RVZ_N(M, X, 0xAF, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_long(0x7EF344));
  revoze_cmp<M>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, pay);
  RVZ_BLOCK(0xA2AA, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x3C);
  RVZ_JSR(0x8028, 0xA2AC);
  RVZ_BLOCK(0xA2AF, RVZ_N(M, X, 0x80));
  goto end;
pay:
  RVZ_BLOCK(0xA2B1, RVZ_N(M, X, 0xA2, 0x20));
  revoze_ldx<X>(cpu, 0x02);
  RVZ_JSR(0xB0AB, 0xA2B3);
  RVZ_BLOCK(0xA2B6, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, end);
  RVZ_BLOCK(0xA2B8, RVZ_N(M, X, 0xAD, 0x85, 0x9C, 0x64, 0xA5, 0x29, 0x85, 0x9C, 0xA9, 0x0C));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0xA289));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2E));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_and<M>(cpu, 0xF0);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_lda<M>(cpu, 0x40);
  revoze_tsb<M>(cpu, revoze_ea_abs(cpu, 0x0301));
sprinkle:
  RVZ_BLOCK(0xA2D0, RVZ_N(M, X, 0x64, 0x64, 0x64, 0x64, 0x64, 0x64, 0xC6, 0x10));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x30));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x31));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x67));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2A));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x2B));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x6B));
  revoze_dec<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  RVZ_BRANCH(!cpu->n, out);
  RVZ_BLOCK(0xA2E0, RVZ_N(M, X, 0xEE, 0xAE, 0xBD, 0x85, 0xE0, 0xD0));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xA289, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3D));
  revoze_cpx<X>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, last);
  RVZ_BLOCK(0xA2EF, RVZ_N(M, X, 0xA0, 0xA9, 0x22));
  revoze_ldy<X>(cpu, 0x00);
  revoze_lda<M>(cpu, 0x1A);
  RVZ_JSL(0x0992F0, 0xA2F3);
  RVZ_BLOCK(0xA2F7, RVZ_N(M, X, 0x80));
  goto out;
last:
  RVZ_BLOCK(0xA2F9, RVZ_N(M, X, 0xE0, 0xD0));
  revoze_cpx<X>(cpu, 0x09);
  RVZ_BRANCH(!cpu->z, out);
  RVZ_BLOCK(0xA2FD, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, end);
  RVZ_BLOCK(0xA301, RVZ_N(M, X, 0xA0, 0x20));
  revoze_ldy<X>(cpu, 0x01);
  RVZ_JSR(0xD077, 0xA303);
end:
  RVZ_BLOCK(0xA306, RVZ_N(M, X, 0x9C, 0x9C, 0xA5, 0x29, 0x85));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0300));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0xBF);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
out:
  RVZ_BLOCK(0xA312, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA312);
l_A282:
  RVZ_BLOCK(0xA282, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA282);
}
RVZ_ROUTINE(RuzaItem_Powder, 0x07A293, M1X1)

// $07:A471 RuzaItem_Book: a fresh press starts the desert prayer where tile
// detection has allowed it ($02ED), else plays the refusal sound.
RVZ_BODY(RuzaItem_Book) {
  RVZ_BLOCK(0xA471, RVZ_N(M, X, 0xA5, 0x29, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, out);
  RVZ_BLOCK(0xA477, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_BRANCH(!cpu->z, out);
  RVZ_BLOCK(0xA47B, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xB073, 0xA47B);
  RVZ_BLOCK(0xA47E, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, out);
  RVZ_BLOCK(0xA480, RVZ_N(M, X, 0xA5, 0x29, 0x85, 0xAD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<M>(cpu, 0xBF);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x02ED));
  RVZ_BRANCH(cpu->z, refuse);
  RVZ_BLOCK(0xA48B, RVZ_N(M, X, 0x4C));
  RVZ_JMP(0xAA6C, 0xA48B);
refuse:
  RVZ_BLOCK(0xA48E, RVZ_N(M, X, 0xA9, 0x20));
  revoze_lda<M>(cpu, 0x3C);
  RVZ_JSR(0x8028, 0xA490);
out:
  RVZ_BLOCK(0xA493, RVZ_N(M, X, 0x60));
  RVZ_RTS(0xA493);
}
RVZ_ROUTINE(RuzaItem_Book, 0x07A471, M1X1)
