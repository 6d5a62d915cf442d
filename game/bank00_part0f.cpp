// Translated game routines with entries in $00:F800-$00:FFFF: the interface
// module's submodule selector, potion submodules and desert-prayer steps, the
// exit from a dungeon after a boss fight and the palace death count, the sprite
// graphics property tables, the star-tile upload and the mirror-warp HDMA
// set-up.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

namespace {

// $00:F901-$00:F90F, the potion end (8-bit A): bit 6 of $3A cleared, the HUD
// upload requested, submodule 0 and the saved main module restored.
void potion_end(CpuState *cpu) {
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_and<1>(cpu, 0xBF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x16));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x010C));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
}
constexpr uint32_t kPotionEndCycles = RVZ_N(1, 1, 0xA5, 0x29, 0x85, 0xE6, 0x64, 0xAD, 0x85);

// $00:F8E4-$00:F8E8: one step of the prayer's iris, then RTL.
int prayer_iris_step(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xF8E4, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x07EA27, 0xF8E4);
  RVZ_BLOCK(0xF8E8, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xF8E8);
}

}  // namespace

// $00:F875: RTL.
RVZ_BODY(Module_Messaging_0) {
  RVZ_BLOCK(0xF875, RVZ_N(M, X, 0x6B));
  RVZ_RTL(0xF875);
}
RVZ_VARIANT_BODY(Module_Messaging_0, 0xF875, M0X0, (Module_Messaging_0_body<1, 1>))
RVZ_VARIANT_BODY(Module_Messaging_0, 0xF875, M0X1, (Module_Messaging_0_body<1, 1>))
RVZ_VARIANT_BODY(Module_Messaging_0, 0xF875, M1X0, (Module_Messaging_0_body<1, 1>))
RVZ_VARIANT_BODY(Module_Messaging_0, 0xF875, M1X1, (Module_Messaging_0_body<1, 1>))
RVZ_DISPATCHER(Module_Messaging_0, 0x00F875, M0X0, M0X1, M1X0, M1X1)

// $00:F89A: the submodule routine's 24-bit address from the three byte tables
// at $00:F876/$F882/$F88E, indexed by the submodule number $11, into $00-$02;
// the indirect long jump at $00:F8AE through it runs in the interpreter in
// place of this routine.
RVZ_BODY(RunInterface) {
  RVZ_BLOCK(0xF89A, RVZ_N(M, X, 0xA6, 0xBF, 0x85, 0xBF, 0x85, 0xBF, 0x85));
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<M>(cpu, revoze_ea_long(0x00F876, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, revoze_ea_long(0x00F882, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<M>(cpu, revoze_ea_long(0x00F88E, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  RevozeStackPop();
  return interp_tier_dispatch_balanced(cpu, 0x00F8AE, 0x00F8AE, f.S0, f.fs, 1);
}
RVZ_ROUTINE(RunInterface, 0x00F89A, M0X0, M0X1, M1X0, M1X1)

// $00:F8C6: the prayer's iris started, then the fade counters for a fade
// from the end value - 1 down to 0 (8-bit stores: the high bytes stay).
RVZ_BODY(bank_00_F8C6) {
  RVZ_BLOCK(0xF8C6, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x07EA06, 0xF8C6);
  RVZ_BLOCK(0xF8CA, RVZ_N(1, 1, 0xAF, 0x3A, 0x8F, 0xA9, 0x8F, 0xA9, 0x8F, 0x6B));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC00B));
  revoze_dec_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC007));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC00B));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC009));
  RVZ_RTL(0xF8DF);
}
RVZ_ROUTINE(bank_00_F8C6, 0x00F8C6, M1X1)

// $00:F8E0: one palette fade step, then one iris step.
RVZ_BODY(bank_00_F8E0) {
  RVZ_BLOCK(0xF8E0, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x00E914, 0xF8E0);
  return prayer_iris_step(cpu, f);
}
RVZ_VARIANT_BODY(bank_00_F8E0, 0xF8E0, M0X0, (bank_00_F8E0_body<1, 1>))
RVZ_VARIANT_BODY(bank_00_F8E0, 0xF8E0, M0X1, (bank_00_F8E0_body<1, 1>))
RVZ_VARIANT_BODY(bank_00_F8E0, 0xF8E0, M1X0, (bank_00_F8E0_body<1, 1>))
RVZ_VARIANT_BODY(bank_00_F8E0, 0xF8E0, M1X1, (bank_00_F8E0_body<1, 1>))
RVZ_DISPATCHER(bank_00_F8E0, 0x00F8E0, M0X0, M0X1, M1X0, M1X1)

// $00:F8E4: one iris step.
RVZ_BODY(bank_00_F8E4) {
  return prayer_iris_step(cpu, f);
}
RVZ_VARIANT_BODY(bank_00_F8E4, 0xF8E4, M0X0, (bank_00_F8E4_body<1, 1>))
RVZ_VARIANT_BODY(bank_00_F8E4, 0xF8E4, M0X1, (bank_00_F8E4_body<1, 1>))
RVZ_VARIANT_BODY(bank_00_F8E4, 0xF8E4, M1X0, (bank_00_F8E4_body<1, 1>))
RVZ_VARIANT_BODY(bank_00_F8E4, 0xF8E4, M1X1, (bank_00_F8E4_body<1, 1>))
RVZ_DISPATCHER(bank_00_F8E4, 0x00F8E4, M0X0, M0X1, M1X0, M1X1)

// $00:F8FB: the health refill continued; complete (carry set) ends the module.
RVZ_BODY(Module0E_04_RedPotion) {
  RVZ_BLOCK(0xF8FB, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x0DF128, 0xF8FB);
  RVZ_BLOCK(0xF8FF, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xF901, kPotionEndCycles);
  potion_end(cpu);
done:
  RVZ_BLOCK(0xF910, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xF910);
}
RVZ_VARIANT_BODY(Module0E_04_RedPotion, 0xF8FB, M1X0, (Module0E_04_RedPotion_body<1, 1>))
RVZ_VARIANT_BODY(Module0E_04_RedPotion, 0xF8FB, M1X1, (Module0E_04_RedPotion_body<1, 1>))
RVZ_DISPATCHER(Module0E_04_RedPotion, 0x00F8FB, M1X0, M1X1)

// $00:F911: the magic refill continued (it leaves A and X 8 bits wide);
// complete ends the module through the red potion's end.
RVZ_BODY(Module0E_08_GreenPotion) {
  RVZ_BLOCK(0xF911, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x0DF1B3, 0xF911);
  RVZ_BLOCK(0xF915, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, complete);
  RVZ_BLOCK(0xF917, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xF917);
complete:
  RVZ_BLOCK(0xF901, kPotionEndCycles + RVZ_N(1, 1, 0x6B));
  potion_end(cpu);
  RVZ_RTL(0xF910);
}
RVZ_VARIANT_BODY(Module0E_08_GreenPotion, 0xF911, M0X0, (Module0E_08_GreenPotion_body<1, 1>))
RVZ_VARIANT_BODY(Module0E_08_GreenPotion, 0xF911, M0X1, (Module0E_08_GreenPotion_body<1, 1>))
RVZ_VARIANT_BODY(Module0E_08_GreenPotion, 0xF911, M1X0, (Module0E_08_GreenPotion_body<1, 1>))
RVZ_VARIANT_BODY(Module0E_08_GreenPotion, 0xF911, M1X1, (Module0E_08_GreenPotion_body<1, 1>))
RVZ_DISPATCHER(Module0E_08_GreenPotion, 0x00F911, M0X0, M0X1, M1X0, M1X1)

// $00:F918: both refills continued; a complete one hands the module over to
// the potion of the other (8 green, then 4 red, so 4 when both are done).
RVZ_BODY(Module0E_09_BluePotion) {
  RVZ_BLOCK(0xF918, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x0DF128, 0xF918);
  RVZ_BLOCK(0xF91C, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, magic);
  RVZ_BLOCK(0xF91E, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
magic:
  RVZ_BLOCK(0xF922, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DF1B3, 0xF922);
  RVZ_BLOCK(0xF926, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xF928, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
done:
  RVZ_BLOCK(0xF92C, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xF92C);
}
RVZ_ROUTINE(Module0E_09_BluePotion, 0x00F918, M1X1)

// $00:F945: the boss room's deaths, keys and room data saved, then the room
// that follows it in the list at $00:F92D/$00:F939 and the module to go on
// with. Entered with 8-bit X; the death count returns with 8-bit A.
RVZ_BODY(PrepareDungeonExitFromBossFight) {
  RVZ_BLOCK(0xF945, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x00F9DD, 0xF945);
  RVZ_BLOCK(0xF949, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x02A1C7, 0xF949);
  RVZ_BLOCK(0xF94D, RVZ_N(1, 1, 0xAD, 0x09, 0x8D, 0x22));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  revoze_ora<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0403));
  RVZ_JSL(0x02B929, 0xF955);
  RVZ_BLOCK(0xF959, RVZ_N(1, 1, 0xA2, 0xA5));
  revoze_ldx<1>(cpu, 0x0C);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
search:
  // The list has 12 rooms; a room missing from it would send the search on
  // through the bytes after the table (and round the 8-bit index for ever when
  // none matched): it ends at index 0 and changes nothing further.
  if (cpu->X == 0) goto not_listed;
  RVZ_BLOCK(0xF95D, RVZ_N(1, 1, 0xCA, 0xDF, 0xD0));
  revoze_dex<1>(cpu);
  revoze_cmp<1>(cpu, revoze_ea_long(0x00F92D, cpu->X));
  RVZ_BRANCH(!cpu->z, search);
  RVZ_BLOCK(0xF964, RVZ_N(1, 1, 0xBF, 0x85, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x00F939, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<1>(cpu, 0x20);
  RVZ_BRANCH(!cpu->z, not_room_20);
  // Room $20: the story moves on to 3 before the light-world properties load.
  RVZ_BLOCK(0xF96E, RVZ_N(1, 1, 0xA9, 0x8F, 0xAF, 0x09, 0x8F, 0xAF, 0x49, 0x8F, 0x22));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF3C5));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF282));
  revoze_ora<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF282));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3CA));
  revoze_eor<1>(cpu, 0x40);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF3CA));
  RVZ_JSL(0x00FC62, 0xF988);
  RVZ_BLOCK(0xF98C, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x09AC6B, 0xF98C);
  RVZ_BLOCK(0xF990, RVZ_N(1, 1, 0x9C, 0x64, 0x64, 0x9C, 0xA9, 0x8D, 0xA9, 0x8D, 0xA9, 0x85, 0x64,
                          0x64, 0x6B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x037B));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x3A));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x03EF));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x02E4));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x010C));
  revoze_lda<1>(cpu, 0x15);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTL(0xF9AC);
not_room_20:
  RVZ_BLOCK(0xF9AD, RVZ_N(1, 1, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x0D);
  RVZ_BRANCH(!cpu->z, other_room);
  RVZ_BLOCK(0xF9B1, RVZ_N(1, 1, 0xA9, 0x85, 0x64, 0x9C, 0xA9, 0x85, 0x6B));
  revoze_lda<1>(cpu, 0x18);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_lda<1>(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9A));
  RVZ_RTL(0xF9BE);
other_room:
  RVZ_BLOCK(0xF9BF, RVZ_N(1, 1, 0xE0, 0x90));
  revoze_cpx<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->c, first_rooms);
  RVZ_BLOCK(0xF9C3, RVZ_N(1, 1, 0xA9, 0x8D, 0x8D, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0xF1);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012C));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0130));
  revoze_lda<1>(cpu, 0x16);
  goto set_module;
first_rooms:
  RVZ_BLOCK(0xF9CF, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x13);
set_module:
  RVZ_BLOCK(0xF9D1, RVZ_N(1, 1, 0x85, 0xA9, 0x8D, 0x64, 0x64, 0x6B));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x010C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTL(0xF9DC);
not_listed:
  RVZ_BLOCK(0xF95D, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xF95D);
}
RVZ_VARIANT_BODY(PrepareDungeonExitFromBossFight, 0xF945, M0X1,
                 (PrepareDungeonExitFromBossFight_body<1, 1>))
RVZ_VARIANT_BODY(PrepareDungeonExitFromBossFight, 0xF945, M1X1,
                 (PrepareDungeonExitFromBossFight_body<1, 1>))
RVZ_DISPATCHER(PrepareDungeonExitFromBossFight, 0x00F945, M0X1, M1X1)

// $00:F9DD: the running death count filed under the current dungeon number
// (a word table); cleared afterwards except in dungeon 8. X is kept.
RVZ_BODY(SavePalaceDeaths) {
  RVZ_BLOCK(0xF9DD, RVZ_N(1, 1, 0xDA, 0xC2) + RVZ_N(0, 1, 0xAE, 0xAF, 0x9F, 0xE0, 0xF0));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_rep(cpu, 0x20);
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x040C));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF403));
  // The table holds dungeons 0-$1A; a number past it would overwrite other
  // save data, so nothing is filed for it.
  if (cpu->X <= 0x1A) revoze_sta<0>(cpu, revoze_ea_long(0x7EF3E7, cpu->X));
  revoze_cpx<1>(cpu, 0x08);
  RVZ_BRANCH(cpu->z, keep_count);
  RVZ_BLOCK(0xF9EF, RVZ_N(0, 1, 0xA9, 0x8F));
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EF403));
keep_count:
  RVZ_BLOCK(0xF9F6, RVZ_N(0, 1, 0xE2, 0xFA, 0x6B));
  revoze_sep(cpu, 0x20);
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_RTL(0xF9F9);
}
RVZ_VARIANT_BODY(SavePalaceDeaths, 0xF9DD, M0X1, (SavePalaceDeaths_body<1, 1>))
RVZ_VARIANT_BODY(SavePalaceDeaths, 0xF9DD, M1X1, (SavePalaceDeaths_body<1, 1>))
RVZ_DISPATCHER(SavePalaceDeaths, 0x00F9DD, M0X1, M1X1)

namespace {

// One round of a property copy (16-bit A and X): the words at $00:FA41 + Y and
// $00:FB41 + Y (data bank $00) to the two tables at X; Y and X down by 2.
void copy_property_words(CpuState *cpu, uint32_t toFirst, uint32_t toSecond) {
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xFA41, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_long(toFirst, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xFB41, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_long(toSecond, cpu->X));
  revoze_dey<0>(cpu);
  revoze_dey<0>(cpu);
  revoze_dex<0>(cpu);
  revoze_dex<0>(cpu);
}
constexpr uint32_t kPropertyRoundCycles =
    RVZ_N(0, 0, 0xB9, 0x9F, 0xB9, 0x9F, 0x88, 0x88, 0xCA, 0xCA, 0x10);
// PHB; PHK; PLB; REP #$30.
void property_prologue(CpuState *cpu) {
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_rep(cpu, 0x30);
}
constexpr uint32_t kPropertyPrologueCycles = RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xC2);
constexpr uint32_t kChooseBlockCycles = RVZ_N(0, 0, 0xA0, 0xAF, 0x29, 0xC9, 0x90);

// $00:FC67 on, its block already charged: the light-world halves from block 0
// (story progress 0-1), 1 (2 and from 4 on) or 2 (3); then 8-bit A and X, the
// caller's data bank back and RTL.
int light_world_properties(CpuState *cpu, RevozeFrame &f) {
  revoze_ldy<0>(cpu, 0x003E);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF3C5));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0002);
  RVZ_BRANCH(!cpu->c, chosen);
  RVZ_BLOCK(0xFC76, RVZ_N(0, 0, 0xA0, 0xC9, 0xD0));
  revoze_ldy<0>(cpu, 0x007E);
  revoze_cmp<0>(cpu, 0x0003);
  RVZ_BRANCH(!cpu->z, chosen);
  RVZ_BLOCK(0xFC7E, RVZ_N(0, 0, 0xA0));
  revoze_ldy<0>(cpu, 0x00BE);
chosen:
  RVZ_BLOCK(0xFC81, RVZ_N(0, 0, 0xA2));
  revoze_ldx<0>(cpu, 0x003E);
copy:
  RVZ_BLOCK(0xFC84, kPropertyRoundCycles);
  copy_property_words(cpu, 0x7EFCC0, 0x7EFD40);
  RVZ_BRANCH(!cpu->n, copy);
  RVZ_BLOCK(0xFC98, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_sep(cpu, 0x30);
  revoze_plb(cpu);
  RVZ_RTL(0xFC9B);
}

}  // namespace

// $00:FC41: the dark-world halves from block 3, then the light-world halves.
RVZ_BODY(Sprite_LoadGraphicsProperties) {
  RVZ_BLOCK(0xFC41, kPropertyPrologueCycles + RVZ_N(0, 0, 0xA2, 0xA0));
  property_prologue(cpu);
  revoze_ldx<0>(cpu, 0x003E);
  revoze_ldy<0>(cpu, 0x00FE);
copy:
  RVZ_BLOCK(0xFC4C, kPropertyRoundCycles);
  copy_property_words(cpu, 0x7EFD00, 0x7EFD80);
  RVZ_BRANCH(!cpu->n, copy);
  RVZ_BLOCK(0xFC60, RVZ_N(0, 0, 0x80));
  RVZ_BLOCK(0xFC67, kChooseBlockCycles);
  return light_world_properties(cpu, f);
}
RVZ_VARIANT_BODY(Sprite_LoadGraphicsProperties, 0xFC41, M0X0,
                 (Sprite_LoadGraphicsProperties_body<1, 1>))
RVZ_VARIANT_BODY(Sprite_LoadGraphicsProperties, 0xFC41, M0X1,
                 (Sprite_LoadGraphicsProperties_body<1, 1>))
RVZ_VARIANT_BODY(Sprite_LoadGraphicsProperties, 0xFC41, M1X0,
                 (Sprite_LoadGraphicsProperties_body<1, 1>))
RVZ_VARIANT_BODY(Sprite_LoadGraphicsProperties, 0xFC41, M1X1,
                 (Sprite_LoadGraphicsProperties_body<1, 1>))
RVZ_DISPATCHER(Sprite_LoadGraphicsProperties, 0x00FC41, M0X0, M0X1, M1X0, M1X1)

// $00:FC62: the light-world halves only.
RVZ_BODY(Sprite_LoadGraphicsProperties_light_world_only) {
  RVZ_BLOCK(0xFC62, kPropertyPrologueCycles + kChooseBlockCycles);
  property_prologue(cpu);
  return light_world_properties(cpu, f);
}
RVZ_VARIANT_BODY(Sprite_LoadGraphicsProperties_light_world_only, 0xFC62, M0X0,
                 (Sprite_LoadGraphicsProperties_light_world_only_body<1, 1>))
RVZ_VARIANT_BODY(Sprite_LoadGraphicsProperties_light_world_only, 0xFC62, M0X1,
                 (Sprite_LoadGraphicsProperties_light_world_only_body<1, 1>))
RVZ_VARIANT_BODY(Sprite_LoadGraphicsProperties_light_world_only, 0xFC62, M1X0,
                 (Sprite_LoadGraphicsProperties_light_world_only_body<1, 1>))
RVZ_VARIANT_BODY(Sprite_LoadGraphicsProperties_light_world_only, 0xFC62, M1X1,
                 (Sprite_LoadGraphicsProperties_light_world_only_body<1, 1>))
RVZ_DISPATCHER(Sprite_LoadGraphicsProperties_light_world_only, 0x00FC62, M0X0, M0X1, M1X0, M1X1)

// $00:FDA7: the two star-tile blocks at $7E:BDC0 to $7F:0000, swapped while
// `star_tile_state` is non-zero, and the NMI's star-tile upload requested.
RVZ_BODY(Dungeon_RestoreStarTileChr) {
  RVZ_BLOCK(0xFDA7, RVZ_N(1, 1, 0xC2) + RVZ_N(1, 0, 0xA2, 0xA0, 0xAD, 0xF0));
  revoze_rep(cpu, 0x10);
  revoze_ldx<0>(cpu, 0x0000);
  revoze_ldy<0>(cpu, 0x0020);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x04BC));
  RVZ_BRANCH(cpu->z, in_order);
  RVZ_BLOCK(0xFDB4, RVZ_N(1, 0, 0xBB, 0xA0));
  revoze_set_index<0>(cpu, cpu->X, cpu->Y);
  revoze_ldy<0>(cpu, 0x0000);
in_order:
  RVZ_BLOCK(0xFDB8, RVZ_N(1, 0, 0x84, 0x8B, 0xA9, 0x48, 0xAB, 0xC2) + RVZ_N(0, 0, 0xA0));
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_phb(cpu);
  revoze_lda<1>(cpu, 0x7F);
  revoze_pha<1>(cpu);
  revoze_plb(cpu);
  revoze_rep(cpu, 0x20);
  revoze_ldy<0>(cpu, 0x0000);
first_half:
  RVZ_BLOCK(0xFDC4, RVZ_N(0, 0, 0xBF, 0x99, 0xE8, 0xE8, 0xC8, 0xC8, 0xC0, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EBDC0, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0000, cpu->Y));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_cpy<0>(cpu, 0x0020);
  RVZ_BRANCH(!cpu->z, first_half);
  RVZ_BLOCK(0xFDD4, RVZ_N(0, 0, 0xA6));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x0E));
second_half:
  RVZ_BLOCK(0xFDD6, RVZ_N(0, 0, 0xBF, 0x99, 0xE8, 0xE8, 0xC8, 0xC8, 0xC0, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EBDC0, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0000, cpu->Y));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_cpy<0>(cpu, 0x0040);
  RVZ_BRANCH(!cpu->z, second_half);
  RVZ_BLOCK(0xFDE6, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xAB, 0xA9, 0x85, 0x6B));
  revoze_sep(cpu, 0x30);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, 0x18);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x17));
  RVZ_RTL(0xFDED);
}
RVZ_VARIANT_BODY(Dungeon_RestoreStarTileChr, 0xFDA7, M1X0, (Dungeon_RestoreStarTileChr_body<1, 0>))
RVZ_VARIANT_BODY(Dungeon_RestoreStarTileChr, 0xFDA7, M1X1, (Dungeon_RestoreStarTileChr_body<1, 0>))
RVZ_DISPATCHER(Dungeon_RestoreStarTileChr, 0x00FDA7, M1X0, M1X1)

// $00:FDA4: `star_tile_state` cleared, then on into $00:FDA7 in the caller's
// frame: its native body with 8-bit A, the interpreter with 16-bit A (whose
// store also clears $04BD).
RVZ_BODY(ResetStarTileGraphics) {
  RVZ_BLOCK(0xFDA4, RVZ_N(M, X, 0x9C));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x04BC));
  if constexpr (M == 1) {
    return Dungeon_RestoreStarTileChr_body<1, 0>(cpu, f);
  } else {
    RVZ_JMP(0xFDA7, 0xFDA4);
  }
}
RVZ_ROUTINE(ResetStarTileGraphics, 0x00FDA4, M0X0, M0X1, M1X0, M1X1)

namespace {

// $00:FE3E-$00:FE5D (16-bit A, 8-bit X): A stored at offsets X down to 0 of
// the seven 64-byte stripes of the HDMA line table, then channels 6 and 7 on
// in the HDMA shadow.
int mirror_fill_and_enable(CpuState *cpu, RevozeFrame &f) {
fill:
  RVZ_BLOCK(0xFE3E, RVZ_N(0, 1, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0xCA, 0xCA, 0x10));
  for (uint16_t stripe = 0x1B00; stripe < 0x1CC0; stripe += 0x40)
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, stripe, cpu->X));
  revoze_dex<1>(cpu);
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, fill);
  RVZ_BLOCK(0xFE57, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0xA9, 0x85, 0x6B));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0xC0);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9B));
  RVZ_RTL(0xFE5D);
}

}  // namespace

// $00:FDEE: HDMA off in the shadow, the wave parameters' starting values,
// channels 6 and 7 as indirect HDMA to BG1HOFS/BG2HOFS, and the line table
// filled with the horizontal scroll.
RVZ_BODY(InitializeMirrorHDMA) {
  RVZ_BLOCK(0xFDEE,
            RVZ_N(M, X, 0x64, 0xC2) + RVZ_N(0, 1, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0xA9, 0x8D, 0x8D,
                                            0xA9, 0x8D, 0xA9, 0x8D, 0xA9, 0x8D, 0xA9, 0x8D, 0xA9,
                                            0x8D, 0x9C, 0x9C, 0xA9, 0x8D, 0xA9, 0x8D, 0xA2, 0xA5));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x9B));
  revoze_rep(cpu, 0x20);
  for (uint16_t at : {0x06A0, 0x06AC, 0x06AA, 0x06AE, 0x06B0})
    revoze_stz<0>(cpu, revoze_ea_abs(cpu, at));
  revoze_lda<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x06B4));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x06B6));
  revoze_lda<0>(cpu, 0x0015);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x06B2));
  revoze_lda<0>(cpu, 0xFFC0);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x06A6));
  revoze_lda<0>(cpu, 0x0040);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x06A8));
  revoze_lda<0>(cpu, 0xFE00);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x06A2));
  revoze_lda<0>(cpu, 0x0200);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x06A4));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x06AC));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x06AE));
  revoze_lda<0>(cpu, 0x0F42);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4370));
  revoze_lda<0>(cpu, 0x0D42);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4360));
  revoze_ldx<1>(cpu, 0x3E);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  return mirror_fill_and_enable(cpu, f);
}
RVZ_ROUTINE(InitializeMirrorHDMA, 0x00FDEE, M0X1, M1X1)

// $00:FE3E: the fill and enable with the caller's fill word and extent.
RVZ_BODY(bank_00_FE3E) {
  return mirror_fill_and_enable(cpu, f);
}
RVZ_ROUTINE(bank_00_FE3E, 0x00FE3E, M0X1)

// Rows without native code: they run in the interpreter.
RVZ_ALIAS(Module0E_Interface, 0x00F800)
RVZ_ALIAS(Module0E_05_DesertPrayer, 0x00F8B1)
RVZ_ALIAS(Module0E_0B_SaveMenu, 0x00F9FA)
RVZ_ALIAS(MirrorWarp_BuildWavingHDMATable, 0x00FE64)
RVZ_ALIAS(MirrorWarp_BuildDewavingHDMATable, 0x00FF2F)
