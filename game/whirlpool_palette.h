// Code shared by the whirlpool warp's palette filters ($00:EF97-$00:F134): the
// frame of their pass over colours 32-255, and the blue filter's counter step,
// phase end and shadow update from $00:EFE0, which the isolate filter reaches
// with a jump and so carries as well.
#pragma once
#include "runtime/revoze_toolkit.h"

constexpr uint32_t kWhirlpoolWorkingPalette = 0x7EC500;
constexpr uint32_t kWhirlpoolTargetPalette = 0x7EC300;
constexpr uint32_t kWhirlpoolStepCounter = 0x7EC007;  // a byte here
constexpr uint32_t kWhirlpoolMosaicLevel = 0x7EC011;

// PHB; REP #$30; PHK; PLB; LDX #$0040: DB = $00 for the pass, colour 32 first.
inline void whirlpool_pass_begin(CpuState *cpu) {
  revoze_phb(cpu);
  revoze_rep(cpu, 0x30);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_ldx<0>(cpu, 0x0040);
}
// Cycles of the above; PHB costs the same at every width.
constexpr uint32_t kWhirlpoolPassBeginCycles = RVZ_N(0, 0, 0x8B, 0xC2, 0x4B, 0xAB, 0xA2);

// TYA; STA $7EC500,X; INX; INX; CPX #$0200: the colour kept in Y written back.
inline void whirlpool_store_colour(CpuState *cpu) {
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_sta<0>(cpu, revoze_ea_long(kWhirlpoolWorkingPalette, cpu->X));
  revoze_inx<0>(cpu);
  revoze_inx<0>(cpu);
  revoze_cpx<0>(cpu, 0x0200);
}
constexpr uint32_t kWhirlpoolStoreColourCycles = RVZ_N(0, 0, 0x98, 0x9F, 0xE8, 0xE8, 0xE0, 0xD0);

// TYA; CLC/SEC; ADC/SBC #unit; TAY: one component of the colour in Y moved by
// one unit.
inline void whirlpool_raise(CpuState *cpu, uint16_t unit) {
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, unit);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
}
constexpr uint32_t kWhirlpoolRaiseCycles = RVZ_N(0, 0, 0x98, 0x18, 0x69, 0xA8);
inline void whirlpool_lower(CpuState *cpu, uint16_t unit) {
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, unit);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
}
constexpr uint32_t kWhirlpoolLowerCycles = RVZ_N(0, 0, 0x98, 0x38, 0xE9, 0xA8);

// LDA $7EC540; STA $7EC500; PLB; SEP #$20: colour 0 takes colour 32, the
// caller's DB comes back, the index registers stay 16 bits wide.
inline void whirlpool_pass_end(CpuState *cpu) {
  revoze_lda<0>(cpu, revoze_ea_long(kWhirlpoolWorkingPalette + 0x40));
  revoze_sta<0>(cpu, revoze_ea_long(kWhirlpoolWorkingPalette));
  revoze_plb(cpu);
  revoze_sep(cpu, 0x20);
}
constexpr uint32_t kWhirlpoolPassEndCycles = RVZ_N(0, 0, 0xAF, 0x8F, 0xAB, 0xE2);

// LDA $7EC007; INC A; STA $7EC007; CMP #$1F (8-bit A): Z set when the phase
// ends.
inline void whirlpool_count_step(CpuState *cpu) {
  revoze_lda<1>(cpu, revoze_ea_long(kWhirlpoolStepCounter));
  revoze_inc_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_long(kWhirlpoolStepCounter));
  revoze_cmp<1>(cpu, 0x1F);
}
constexpr uint32_t kWhirlpoolCountStepCycles = RVZ_N(1, 0, 0xAF, 0x1A, 0x8F, 0xC9, 0xD0);

// SEP #$30; LDA #$09; STA $94; LDA $7EC011; ORA #$03; STA $95; INC $15: mode 1
// with the layer-3 priority bit, the mosaic size on layers 1 and 2, and the
// palette upload flag.
inline void whirlpool_shadows(CpuState *cpu) {
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x09);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x94));
  revoze_lda<1>(cpu, revoze_ea_long(kWhirlpoolMosaicLevel));
  revoze_ora<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x95));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
}
constexpr uint32_t kWhirlpoolShadowsCycles =
    RVZ_N(1, 1, 0xE2, 0xA9, 0x85, 0xAF, 0x09, 0x85, 0xE6, 0x6B);

// The shadow update as a block (entered at any widths: the SEP costs the same
// at each) and its RTL.
inline int whirlpool_shadows_and_return(CpuState *cpu, RevozeFrame &f, uint16_t block,
                                        uint16_t rtl) {
  RVZ_BLOCK(block, kWhirlpoolShadowsCycles);
  whirlpool_shadows(cpu);
  RVZ_RTL(rtl);
}

// $00:EFE0 with 8-bit A and 16-bit index registers: the counter step; at the
// phase end the counter goes to 0, the sub-step on, the mosaic level to $F0;
// then the shadow update and RTL.
inline int whirlpool_blue_count_and_return(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xEFE0, kWhirlpoolCountStepCycles);
  whirlpool_count_step(cpu);
  RVZ_BRANCH(!cpu->z, shadows);
  RVZ_BLOCK(0xEFED, RVZ_N(1, 0, 0xA9, 0x8F, 0xE6, 0xA9, 0x8F));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(kWhirlpoolStepCounter));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, 0xF0);
  revoze_sta<1>(cpu, revoze_ea_long(kWhirlpoolMosaicLevel));
shadows:
  return whirlpool_shadows_and_return(cpu, f, 0xEFFB, 0xF00B);
}
