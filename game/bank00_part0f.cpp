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
  revoze_inc_mem<1>(cpu, revoze_ea_dp(cpu, 0x16));
  revoze_write8(cpu, revoze_ea_dp(cpu, 0x11), 0);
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
  revoze_set_index<X>(cpu, cpu->X, revoze_read<X>(cpu, revoze_ea_dp(cpu, 0x11)));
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
  revoze_set_a<1>(cpu, uint16_t(cpu->A - 1));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC007));
  revoze_set_a<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC00B));
  revoze_set_a<1>(cpu, 0x02);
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
  revoze_set_a<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
magic:
  RVZ_BLOCK(0xF922, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DF1B3, 0xF922);
  RVZ_BLOCK(0xF926, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xF928, RVZ_N(1, 1, 0xA9, 0x85));
  revoze_set_a<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
done:
  RVZ_BLOCK(0xF92C, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xF92C);
}
RVZ_ROUTINE(Module0E_09_BluePotion, 0x00F918, M1X1)

// Rows without native code: they run in the interpreter.
RVZ_ALIAS(Module0E_Interface, 0x00F800)
RVZ_ALIAS(Module0E_05_DesertPrayer, 0x00F8B1)
RVZ_ALIAS(Module0E_0B_SaveMenu, 0x00F9FA)
