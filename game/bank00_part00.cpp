// Game routines with entries in $00:8000-$87FF: the reset handler and work-RAM
// clearing, the NMI and IRQ handlers, the module router and the joypad read.
#include <initializer_list>
#include <utility>

#include "runtime/revoze_toolkit.h"

namespace {

// The entry of both interrupt handlers after SEI; REP #$30: A, X, Y and D
// pushed as words, then DB.
inline void push_interrupt_registers(CpuState *cpu) {
  revoze_set_i(cpu, true);
  revoze_rep(cpu, 0x30);
  revoze_pha<0>(cpu);
  revoze_push_index<0>(cpu, cpu->X);
  revoze_push_index<0>(cpu, cpu->Y);
  revoze_phd(cpu);
  revoze_phb(cpu);
}
// PLB; PLD; PLY; PLX; PLA (16-bit registers), then RTI: P pulled and unpacked,
// S moved past the return address, which is not used; the name is popped and
// the handler returns 0 to its dispatcher.
inline int pull_registers_and_return(CpuState *cpu) {
  revoze_plb(cpu);
  revoze_pld(cpu);
  revoze_pull_index<0>(cpu, cpu->Y);
  revoze_pull_index<0>(cpu, cpu->X);
  revoze_pla<0>(cpu);
  return revoze_rti(cpu);
}
// REP #$30; TSX; LDA $1F0A; TCS; STX $1F0A: the stack exchange of the IRQ
// graphics path.
inline void exchange_stack(CpuState *cpu) {
  revoze_rep(cpu, 0x30);
  revoze_set_index<0>(cpu, cpu->X, cpu->S);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x1F0A));
  revoze_tcs(cpu);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x1F0A));
}

// Opcode lists of the picture-register copies shared by both NMI paths.
#define NMI_MIRROR_OPS                                                                            \
  0xA5, 0x8D, 0xA5, 0x8D, 0xA5, 0x8D, 0xA5, 0x8D, 0xA5, 0x8D, 0xA5, 0x8D, 0xA5, 0x8D, 0xA5, 0x8D, \
      0xA5, 0x8D, 0xA5, 0x8D, 0xA5, 0x8D, 0xA5, 0x8D, 0xAD, 0x8D, 0xAD, 0x8D, 0xAD, 0x8D, 0xAD,   \
      0x8D, 0xAD, 0x8D, 0xAD, 0x8D, 0xAD, 0x8D, 0xAD, 0x8D, 0xA5, 0x8D, 0xA5, 0x8D, 0xA5, 0x8D,   \
      0xA5, 0x8D

// $96-$98 windows, $99-$9A colour math, $9C-$9E fixed colour, $1C-$1F layers
// and window masks, then the scroll words of BG1, BG2 and BG3.
void copy_picture_mirrors(CpuState *cpu) {
  struct Copy {
    uint16_t from;  // direct-page offset, or absolute address for the scroll words
    uint16_t reg;
  };
  static constexpr Copy kDirect[] = {{0x96, 0x2123}, {0x97, 0x2124}, {0x98, 0x2125},
                                     {0x99, 0x2130}, {0x9A, 0x2131}, {0x9C, 0x2132},
                                     {0x9D, 0x2132}, {0x9E, 0x2132}, {0x1C, 0x212C},
                                     {0x1D, 0x212D}, {0x1E, 0x212E}, {0x1F, 0x212F}};
  static constexpr Copy kScroll[] = {{0x0120, 0x210D}, {0x0121, 0x210D}, {0x0124, 0x210E},
                                     {0x0125, 0x210E}, {0x011E, 0x210F}, {0x011F, 0x210F},
                                     {0x0122, 0x2110}, {0x0123, 0x2110}};
  static constexpr Copy kThirdScroll[] = {
      {0xE4, 0x2111}, {0xE5, 0x2111}, {0xEA, 0x2112}, {0xEB, 0x2112}};
  for (const Copy &c : kDirect) {
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, uint8_t(c.from)));
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, c.reg));
  }
  for (const Copy &c : kScroll) {
    revoze_lda<1>(cpu, revoze_ea_abs(cpu, c.from));
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, c.reg));
  }
  for (const Copy &c : kThirdScroll) {
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, uint8_t(c.from)));
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, c.reg));
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// $00:8000 I_RESET: silences the hardware, enters native mode, loads the intro
// song bank, clears work RAM and enables the NMI; its code runs on into the
// main loop at $00:8034, which the host starts itself.
RVZ_BODY(I_RESET) {
  RVZ_BLOCK(0x8000, RVZ_N(1, 1, 0x78, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0x9C, 0xA9, 0x8D, 0x18,
                          0xFB, 0xC2) +
                        RVZ_N(0, 0, 0xA9, 0x5B, 0xA9, 0x1B, 0xE2, 0x20));
  revoze_set_i(cpu, true);
  for (uint16_t reg : {0x4200, 0x420C, 0x420B, 0x2140, 0x2141, 0x2142, 0x2143})
    revoze_stz<1>(cpu, revoze_ea_abs(cpu, reg));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2100));
  revoze_set_c(cpu, 0);  // CLC; XCE
  std::swap(cpu->c, cpu->e);
  cpu_mirrors_to_p(cpu);
  revoze_rep(cpu, 0x38);  // REP #$38: 16-bit registers, binary mode
  revoze_lda<0>(cpu, 0x0000);
  revoze_tcd(cpu);
  revoze_lda<0>(cpu, 0x01FF);
  revoze_tcs(cpu);
  revoze_sep(cpu, 0x30);
  RVZ_JSR(0x8901, 0x8029);
  RVZ_BLOCK(0x802C, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x87C0, 0x802C);
  RVZ_BLOCK(0x802F, RVZ_N(1, 1, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x81);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4200));
  // The main loop follows at $00:8034; the host runs it.
  RevozeStackPop();
  return 0;
}
RVZ_ROUTINE(I_RESET, 0x008000, M1X0, M1X1)

// $00:87C0 Startup_InitializeMemory: clears the low 8 KB of work RAM (all but
// the first word of each 1 KB), the palette's first word and the save-slot
// markers that are not valid, keeping its own return address.
RVZ_BODY(Startup_InitializeMemory) {
  RVZ_BLOCK(0x87C0, RVZ_N(0, 0, 0xC2, 0xAC, 0xA2, 0xA9));
  revoze_rep(cpu, 0x30);
  revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x01FE));
  revoze_ldx<0>(cpu, 0x03FE);
  revoze_lda<0>(cpu, 0x0000);
loop:
  RVZ_BLOCK(0x87CB, RVZ_N(0, 0, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0xCA, 0xCA, 0xD0));
  for (uint16_t base = 0x0000; base < 0x2000; base = uint16_t(base + 0x400))
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, base, cpu->X));
  revoze_set_index<0>(cpu, cpu->X, uint16_t(cpu->X - 2));
  RVZ_BRANCH(!cpu->z, loop);
  {
    RVZ_BLOCK(0x87E7, RVZ_N(0, 0, 0x8F, 0x8F, 0xAF, 0xC9, 0xF0));
    revoze_sta<0>(cpu, revoze_ea_long(0x7EC500));
    revoze_sta<0>(cpu, revoze_ea_long(0x701FFE));
  }
  // One marker per save slot: kept when it reads $55AA, else cleared.
  static constexpr uint16_t kMarkerBlocks[3][3] = {
      {0x87E7, 0x87F8, 0x03E5}, {0x87FF, 0x8808, 0x08E5}, {0x880F, 0x8818, 0x0DE5}};
  for (int slot = 0; slot < 3; slot++) {
    if (slot > 0) RVZ_BLOCK(kMarkerBlocks[slot][0], RVZ_N(0, 0, 0xAF, 0xC9, 0xF0));
    const RevozeEa marker = revoze_ea_long(0x700000u | kMarkerBlocks[slot][2]);
    revoze_lda<0>(cpu, marker);
    revoze_cmp<0>(cpu, 0x55AA);
    if (cpu->z) {
      revoze_branch_taken(cpu);
      continue;
    }
    RVZ_BLOCK(kMarkerBlocks[slot][1], RVZ_N(0, 0, 0xA9, 0x8F));
    revoze_lda<0>(cpu, 0x0000);
    revoze_sta<0>(cpu, marker);
  }
  RVZ_BLOCK(0x881F, RVZ_N(0, 0, 0x8C, 0x9C, 0xE2) + RVZ_N(1, 1, 0xA9, 0x85, 0xE6, 0x60));
  revoze_sty<0>(cpu, revoze_ea_abs(cpu, 0x01FE));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x212E));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x13));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x15));
  RVZ_RTS(0x882D);
}
RVZ_ROUTINE(Startup_InitializeMemory, 0x0087C0, M0X0, M0X1, M1X0, M1X1)

// ---------------------------------------------------------------------------
// $00:80B5 Module_MainRouting: copies the module's 24-bit target from the three
// ROM byte tables to $03-$05 as the game does, then jumps to the module of $10.
namespace {
constexpr uint32_t kModuleTargets[28] = {
    0x0CC120, 0x0CCD7D, 0x0CD053, 0x0CD485, 0x0CD88A, 0x028136, 0x02821E,
    0x0287A2, 0x0283BF, 0x02A475, 0x0283BF, 0x02A475, 0x02991B, 0x029938,
    0x00F800, 0x029982, 0x029AD7, 0x029AF9, 0x09F290, 0x029C4A, 0x0CEDAD,
    0x029CFC, 0x029E8A, 0x09F79F, 0x029EDC, 0x029FEC, 0x0E986E, 0x028586,
};
}  // namespace

RVZ_BODY(Module_MainRouting) {
  RVZ_BLOCK(0x80B5, RVZ_N(M, X, 0xA4, 0xB9, 0x85, 0xB9, 0x85, 0xB9, 0x85, 0xDC));
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x8061, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x807D, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x8099, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x05));
  cpu->hrv = f.fs;
  if (cpu->Y > 27) {
    RVZ_JMP_COMPUTED(revoze_target_indirect_long(cpu, 0x0003), 0x80C6);  // JML [$0003]
  }
  RVZ_JML(kModuleTargets[cpu->Y], 0x80C6);
}
RVZ_ROUTINE(Module_MainRouting, 0x0080B5, M0X0, M0X1, M1X0, M1X1)

// ---------------------------------------------------------------------------
// $00:80C9 Interrupt_NMI: sound requests to the APU ports, forced blank, the
// uploads and joypad read when the main loop has finished its frame ($12 = 0),
// the picture registers from their work-RAM mirrors, the V-IRQ when asked for.
RVZ_BODY(Interrupt_NMI) {
  RVZ_BLOCK(0x80C9, RVZ_N(1, 1, 0x78, 0xC2) +
                        RVZ_N(0, 0, 0x48, 0xDA, 0x5A, 0x0B, 0x8B, 0xA9, 0x5B) +
                        RVZ_N(1, 1, 0x4B, 0xAB, 0xE2, 0xAD, 0xAD, 0xD0));
  push_interrupt_registers(cpu);
  revoze_lda<0>(cpu, 0x0000);
  revoze_tcd(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x4210));  // acknowledges the NMI flag
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x012C));
  RVZ_BRANCH(!cpu->z, music_request);
  // No music request: port 0 is cleared once the sound CPU echoes the last value.
  RVZ_BLOCK(0x80E1, RVZ_N(1, 1, 0xAD, 0xCD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x2140));
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x0133));
  RVZ_BRANCH(!cpu->z, port1);
  RVZ_BLOCK(0x80E9, RVZ_N(1, 1, 0x9C, 0x80));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x2140));
  goto port1;
music_request:
  RVZ_BLOCK(0x80EE, RVZ_N(1, 1, 0xCD, 0xF0));
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x0133));
  RVZ_BRANCH(cpu->z, port1);  // the same request as last time stays pending
  RVZ_BLOCK(0x80F3, RVZ_N(1, 1, 0x8D, 0x8D, 0xC9, 0xB0));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2140));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0133));
  revoze_cmp<1>(cpu, 0xF2);
  RVZ_BRANCH(cpu->c, clear_music);
  RVZ_BLOCK(0x80FD, RVZ_N(1, 1, 0x8D));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0130));
clear_music:
  RVZ_BLOCK(0x8100, RVZ_N(1, 1, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x012C));
port1:
  RVZ_BLOCK(0x8103, RVZ_N(1, 1, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x012D));
  RVZ_BRANCH(!cpu->z, sfx1_request);
  RVZ_BLOCK(0x8108, RVZ_N(1, 1, 0xAD, 0xCD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x2141));
  revoze_cmp<1>(cpu, revoze_ea_abs(cpu, 0x0131));
  RVZ_BRANCH(!cpu->z, ports23);
  RVZ_BLOCK(0x8110, RVZ_N(1, 1, 0x9C, 0x80));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x2141));
  goto ports23;
sfx1_request:
  RVZ_BLOCK(0x8115, RVZ_N(1, 1, 0x8D, 0x8D, 0x9C));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0131));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2141));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x012D));
ports23:
  RVZ_BLOCK(0x811E, RVZ_N(1, 1, 0xAD, 0x8D, 0xAD, 0x8D, 0x9C, 0x9C, 0xA9, 0x8D, 0x9C, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2142));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2143));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2100));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x420C));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x12));
  RVZ_BRANCH(!cpu->z, after_updates);
  RVZ_BLOCK(0x813C, RVZ_N(1, 1, 0xE6, 0x20));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x12));
  RVZ_JSR(0x89E0, 0x813E);
  RVZ_BLOCK(0x8141, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x83D1, 0x8141);
after_updates:
  RVZ_BLOCK(0x8144, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x012A));
  RVZ_BRANCH(cpu->z, no_irq_graphics);
  RVZ_BLOCK(0x8149, RVZ_N(1, 1, 0x4C));
  goto irq_graphics;
no_irq_graphics:
  RVZ_BLOCK(0x814C, RVZ_N(1, 1, NMI_MIRROR_OPS, 0xA5, 0x8D, 0xA5, 0x8D, 0x29, 0xC9, 0xD0));
  copy_picture_mirrors(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x95));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2106));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x94));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2105));
  revoze_and<1>(cpu, 0x07);
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, virq_request);
  RVZ_BLOCK(0x81DC,
            RVZ_N(1, 1, 0x9C, 0x9C, 0x9C, 0x9C, 0xAD, 0x8D, 0xAD, 0x8D, 0xAD, 0x8D, 0xAD, 0x8D));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x211C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x211C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x211D));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x211D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0638));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x211F));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0639));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x211F));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x063A));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2120));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x063B));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2120));
virq_request:
  RVZ_BLOCK(0x8200, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0128));
  RVZ_BRANCH(cpu->z, finish);
  RVZ_BLOCK(0x8205, RVZ_N(1, 1, 0xAD, 0xA9, 0x8D, 0x9C, 0x9C, 0x9C, 0xA9, 0x8D));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x4211));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4209));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x420A));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x4207));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x4208));
  revoze_lda<1>(cpu, 0xA1);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4200));
finish:
  RVZ_BLOCK(0x821B, RVZ_N(1, 1, 0xA5, 0x8D, 0xA5, 0x8D, 0xC2) +
                        RVZ_N(0, 0, 0xAB, 0x2B, 0x7A, 0xFA, 0x68, 0x40));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x13));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2100));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x9B));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x420C));
  revoze_rep(cpu, 0x30);
  return pull_registers_and_return(cpu);
irq_graphics:
  RVZ_BLOCK(0x822D, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9347, 0x822D);
  RVZ_BLOCK(0x8230, RVZ_N(1, 1, 0xA5, 0x8D, 0x9C, 0xA9, 0x8D, NMI_MIRROR_OPS, 0xA5, 0x8D, 0xA5,
                          0x8D, 0xC2) +
                        RVZ_N(0, 0, 0xBA, 0xAD, 0x1B, 0x8E, 0xAB, 0x2B, 0x7A, 0xFA, 0x68, 0x40));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xFF));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4209));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x420A));
  revoze_lda<1>(cpu, 0xA1);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4200));
  copy_picture_mirrors(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x13));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2100));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x9B));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x420C));
  exchange_stack(cpu);
  return pull_registers_and_return(cpu);
}
RVZ_INTERRUPT_ROUTINE(Interrupt_NMI, 0x0080C9, M0X0, M0X1, M1X0, M1X1)

// ---------------------------------------------------------------------------
// $00:82D8 I_IRQ: the split-scroll IRQ (BG3 horizontal scroll switched in
// horizontal blank, disarmed when $0128 has bit 7) or the stack exchange.
RVZ_BODY(I_IRQ) {
  RVZ_BLOCK(0x82D8, RVZ_N(1, 1, 0x78, 0xC2) + RVZ_N(0, 0, 0x48, 0xDA, 0x5A, 0x0B, 0x8B) +
                        RVZ_N(1, 1, 0x4B, 0xAB, 0xE2, 0xAD, 0xD0));
  push_interrupt_registers(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x012A));
  RVZ_BRANCH(!cpu->z, stack_exchange);
  RVZ_BLOCK(0x82E9, RVZ_N(1, 1, 0xAD, 0x10));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x4211));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0x82EE, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0128));
  RVZ_BRANCH(cpu->z, done);
wait_hblank:
  RVZ_BLOCK(0x82F3, RVZ_N(1, 1, 0x2C, 0x50));
  revoze_bit<1>(cpu, revoze_ea_abs(cpu, 0x4212));
  RVZ_BRANCH(!cpu->v, wait_hblank);
  RVZ_BLOCK(0x82F8, RVZ_N(1, 1, 0xAD, 0x8D, 0xAD, 0x8D, 0x9C, 0x9C, 0xAD, 0x10));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0630));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2111));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0631));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2111));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x2112));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x2112));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0128));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0x830F, RVZ_N(1, 1, 0x9C, 0xA9, 0x8D));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0128));
  revoze_lda<1>(cpu, 0x81);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4200));
done:
  RVZ_BLOCK(0x8317, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 0, 0xAB, 0x2B, 0x7A, 0xFA, 0x68, 0x40));
  revoze_rep(cpu, 0x30);
  return pull_registers_and_return(cpu);
stack_exchange:
  RVZ_BLOCK(0x831F, RVZ_N(1, 1, 0xAD, 0xC2) +
                        RVZ_N(0, 0, 0xBA, 0xAD, 0x1B, 0x8E, 0xAB, 0x2B, 0x7A, 0xFA, 0x68, 0x40));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x4211));
  exchange_stack(cpu);
  return pull_registers_and_return(cpu);
}
RVZ_IRQ_ROUTINE(I_IRQ, 0x0082D8, M0X0, M0X1, M1X0, M1X1)

// ---------------------------------------------------------------------------
// $00:83D1 NMI_ReadJoypads: player 1's held and newly pressed buttons from the
// automatic joypad read. Each variant runs the instructions at its own widths.
RVZ_BODY(NMI_ReadJoypads) {
  RVZ_BLOCK(0x83D1, RVZ_N(M, X, 0x9C, 0xAD, 0x85, 0xAD, 0x85, 0xA5, 0x85, 0xA8, 0x45, 0x25, 0x85,
                          0x84, 0xA5, 0x85, 0xA8, 0x45, 0x25, 0x85, 0x84, 0x60));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x4016));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x4218));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x4219));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x01));
  static constexpr uint8_t kHalves[2][4] = {{0x00, 0xF2, 0xFA, 0xF6}, {0x01, 0xF0, 0xF8, 0xF4}};
  for (const auto &h : kHalves) {  // source, held, previous, new
    revoze_lda<M>(cpu, revoze_ea_dp(cpu, h[0]));
    revoze_sta<M>(cpu, revoze_ea_dp(cpu, h[1]));
    revoze_set_index<X>(cpu, cpu->Y, cpu->A);  // TAY
    revoze_eor<M>(cpu, revoze_ea_dp(cpu, h[2]));
    revoze_and<M>(cpu, revoze_ea_dp(cpu, h[1]));
    revoze_sta<M>(cpu, revoze_ea_dp(cpu, h[3]));
    revoze_sty<X>(cpu, revoze_ea_dp(cpu, h[2]));  // STY
  }
  RVZ_RTS(0x83F8);
}
RVZ_ROUTINE(NMI_ReadJoypads, 0x0083D1, M0X0, M0X1, M1X0, M1X1)

// ---------------------------------------------------------------------------
// $00:841E ClearOamBuffer: every OAM buffer entry's Y byte to $F0 (below the
// visible lines), 32 stores per pass for X = $60, $40, $20, $00.
RVZ_BODY(ClearOamBuffer) {
  RVZ_BLOCK(0x841E, RVZ_N(1, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x60);
loop:
  RVZ_BLOCK(0x8420,
            RVZ_N(1, 1, 0xA9) + 32 * RVZ_N(1, 1, 0x9D) + RVZ_N(1, 1, 0x8A, 0x38, 0xE9, 0xAA, 0x10));
  revoze_lda<1>(cpu, 0xF0);
  for (uint16_t quarter = 0x0801; quarter < 0x0A01; quarter = uint16_t(quarter + 0x80))
    for (uint16_t i = 0; i < 32; i = uint16_t(i + 4))
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, uint16_t(quarter + i), cpu->X));
  revoze_set_a<1>(cpu, cpu->X);  // TXA; SEC; SBC #$20; TAX
  revoze_set_c(cpu, 1);
  revoze_sbc<1>(cpu, 0x20);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  RVZ_BRANCH(!cpu->n, loop);
  RVZ_BLOCK(0x8489, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8489);
}
RVZ_ROUTINE(ClearOamBuffer, 0x00841E, M1X1)

// $00:85FC NMI_PrepareSprites: packs the extension bytes into the OAM high
// table (at the accumulator width of the variant), computes the source words
// of the sprite-graphics uploads and runs the two animation timers.
RVZ_BODY(NMI_PrepareSprites) {
  RVZ_BLOCK(0x85FC, RVZ_N(M, X, 0xA0));
  revoze_ldy<1>(cpu, 0x1C);
pack:
  RVZ_BLOCK(0x85FE,
            RVZ_N(M, X, 0x98, 0x0A, 0x0A, 0xAA) +
                4 * RVZ_N(M, X, 0xBD, 0x0A, 0x0A, 0x1D, 0x0A, 0x0A, 0x1D, 0x0A, 0x0A, 0x1D, 0x99) +
                RVZ_N(M, X, 0x88, 0x88, 0x88, 0x88, 0x10));
  revoze_set_a<M>(cpu, cpu->Y);  // TYA; ASL; ASL; TAX
  revoze_asl_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  for (uint16_t g = 0; g < 4; g++) {
    const uint16_t base = uint16_t(0x0A20 + 4 * g);
    revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, uint16_t(base + 3), cpu->X));
    for (int k = 2; k >= 0; k--) {
      revoze_asl_a<M>(cpu);
      revoze_asl_a<M>(cpu);
      revoze_ora<M>(cpu, revoze_ea_abs_read(cpu, uint16_t(base + k), cpu->X));
    }
    revoze_sta<M>(cpu, revoze_ea_abs(cpu, uint16_t(0x0A00 + g), cpu->Y));
  }
  for (int i = 0; i < 4; i++) revoze_dey<1>(cpu);
  RVZ_BRANCH(!cpu->n, pack);

  RVZ_BLOCK(0x865C, RVZ_N(0, 0, 0xC2, 0xAE, 0xBD, 0x8D, 0x69, 0x8D, 0xBD, 0x8D, 0x18, 0x69, 0x8D,
                          0xAE, 0xBD, 0x8D, 0xAE, 0xBD, 0x8D, 0xE2) +
                        RVZ_N(0, 1, 0xAE, 0xBD, 0x8D, 0x18, 0x69, 0x8D, 0xAE, 0xBD, 0x8D, 0x18,
                              0x69, 0x8D, 0xAD, 0x29, 0x4A, 0x4A, 0xA8, 0xAD, 0x0A, 0xAA, 0xBD,
                              0x8D, 0x18, 0xBB, 0x7D, 0x8D, 0xAD, 0x29, 0x0A, 0xAA, 0xBD, 0x8D,
                              0x18, 0x69, 0x8D, 0xAF, 0x3A, 0x8F, 0xD0));
  {
    revoze_rep(cpu, 0x31);
    // The source words: a table word by the index in X, stored, and for some
    // also the word $0200 (or $0180, $00C0) further on.
    revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0100));
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9396, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0ACC));
    revoze_adc<0>(cpu, 0x0200);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0ACE));
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x95F4, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0AD0));
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, 0x0200);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0AD2));
    revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0102));
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9852, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0AD4));
    revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0104));
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9852, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0AD6));
    revoze_sep(cpu, 0x10);
    static constexpr uint16_t kNarrow[2][4] = {{0x0107, 0x849C, 0x0AC0, 0x0180},
                                               {0x0108, 0x84AC, 0x0AC4, 0x00C0}};
    for (const auto &u : kNarrow) {  // index byte, table, store, step
      revoze_ldx<1>(cpu, revoze_ea_abs(cpu, u[0]));
      revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, u[1], cpu->X));
      revoze_sta<0>(cpu, revoze_ea_abs(cpu, u[2]));
      revoze_set_c(cpu, false);
      revoze_adc<0>(cpu, u[3]);
      revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(u[2] + 2)));
    }
    revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0109));  // AND #$00F8; LSR; LSR; TAY
    revoze_and<0>(cpu, 0x00F8);
    revoze_lsr_a<0>(cpu);
    revoze_lsr_a<0>(cpu);
    revoze_set_index<1>(cpu, cpu->Y, cpu->A);
    revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0109));  // ASL; TAX
    revoze_asl_a<0>(cpu);
    revoze_set_index<1>(cpu, cpu->X, cpu->A);
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x84B2, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0AC8));
    revoze_set_c(cpu, false);
    revoze_set_index<1>(cpu, cpu->X, cpu->Y);  // TYX
    revoze_adc<0>(cpu, revoze_ea_abs_read(cpu, 0x85B2, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0ACA));
    revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x02C3));  // AND #3; ASL; TAX
    revoze_and<0>(cpu, 0x0003);
    revoze_asl_a<0>(cpu);
    revoze_set_index<1>(cpu, cpu->X, cpu->A);
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x8494, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0AD8));
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, 0x0100);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0ADA));
    revoze_lda<0>(cpu, revoze_ea_long(0x7EC00D));
    revoze_dec_a<0>(cpu);
    revoze_sta<0>(cpu, revoze_ea_long(0x7EC00D));
  }
  RVZ_BRANCH(!cpu->z, second_timer);
  RVZ_BLOCK(0x86EA, RVZ_N(0, 1, 0xA6, 0xA9, 0xE0, 0xF0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8C));
  revoze_lda<0>(cpu, 0x0009);
  revoze_cpx<1>(cpu, 0xB5);
  RVZ_BRANCH(cpu->z, slow_reload);
  RVZ_BLOCK(0x86F3, RVZ_N(0, 1, 0xE0, 0xD0));
  revoze_cpx<1>(cpu, 0xBC);
  RVZ_BRANCH(!cpu->z, reload);
slow_reload:
  RVZ_BLOCK(0x86F7, RVZ_N(0, 1, 0xA9));
  revoze_lda<0>(cpu, 0x0017);
reload:
  RVZ_BLOCK(0x86FA, RVZ_N(0, 1, 0x8F, 0xAF, 0x18, 0x69, 0xC9, 0xD0));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC00D));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC00F));
  revoze_set_c(cpu, 0);
  revoze_adc<0>(cpu, 0x0400);
  revoze_cmp<0>(cpu, 0x0C00);
  RVZ_BRANCH(!cpu->z, offset_kept);
  RVZ_BLOCK(0x870B, RVZ_N(0, 1, 0xA9));
  revoze_lda<0>(cpu, 0x0000);
offset_kept:
  RVZ_BLOCK(0x870E, RVZ_N(0, 1, 0x8F, 0x18, 0x69, 0x8D));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC00F));
  revoze_set_c(cpu, 0);
  revoze_adc<0>(cpu, 0xA680);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0ADC));
second_timer:
  RVZ_BLOCK(0x8719, RVZ_N(0, 1, 0xAF, 0x3A, 0x8F, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC013));
  revoze_dec_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC013));
  RVZ_BRANCH(!cpu->z, followers);
  RVZ_BLOCK(0x8724, RVZ_N(0, 1, 0xAF, 0x1A, 0x1A, 0xAA, 0xE0, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC015));
  revoze_inc_a<0>(cpu);
  revoze_inc_a<0>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_cpx<1>(cpu, 0x0C);
  RVZ_BRANCH(!cpu->z, frame_kept);
  RVZ_BLOCK(0x872F, RVZ_N(0, 1, 0xA2));
  revoze_ldx<1>(cpu, 0x00);
frame_kept:
  RVZ_BLOCK(0x8731, RVZ_N(0, 1, 0x8A, 0x8F, 0xBD, 0x8F, 0xBD, 0x18, 0x69, 0x8D, 0x18, 0x69, 0x8D));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC015));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x85D2, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC013));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x85DE, cpu->X));
  revoze_set_c(cpu, 0);
  revoze_adc<0>(cpu, 0xB280);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0AE0));
  revoze_set_c(cpu, 0);
  revoze_adc<0>(cpu, 0x0060);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0AE2));
followers:
  RVZ_BLOCK(0x874E, 3 * RVZ_N(0, 1, 0xAD, 0x0A, 0x69, 0x8D, 0x69, 0x8D) + RVZ_N(0, 1, 0xE2));
  static constexpr uint16_t kPairs[3][4] = {{0x0AE8, 0xB940, 0x0AEC, 0x0AEE},
                                            {0x0AEA, 0xB940, 0x0AF0, 0x0AF2},
                                            {0x0AF4, 0xB540, 0x0AF6, 0x0AF8}};
  for (const auto &p : kPairs) {
    revoze_lda<0>(cpu, revoze_ea_abs(cpu, p[0]));
    revoze_asl_a<0>(cpu);
    revoze_adc<0>(cpu, p[1]);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, p[2]));
    revoze_adc<0>(cpu, 0x0200);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, p[3]));
  }
  revoze_sep(cpu, 0x20);
  RVZ_BLOCK(0x8780, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8780);
}
RVZ_ROUTINE(NMI_PrepareSprites, 0x0085FC, M0X1, M1X1)

// ---------------------------------------------------------------------------
// Tilemap erasing: VRAM words $0000-$1FFF with the word in A and $6000-$67FF
// with the word at $02, low and high bytes by fixed-source DMA on channel 1.
namespace {
constexpr uint32_t kEraseCycles =
    RVZ_N(0, 1, 0x85, 0x9C, 0x9C, 0xA9, 0x8D, 0x9C, 0x9C, 0xA9, 0x8D, 0xA0, 0x8C, 0xA2, 0x8E, 0x9C,
          0x8D, 0xA9, 0x8D, 0xA9, 0x8D, 0x8C, 0xA5, 0x85, 0x9C, 0xA9, 0x8D, 0xA9, 0x8D, 0x9C, 0xA9,
          0x8D, 0x8C, 0x8E, 0x8D, 0xA9, 0x8D, 0xA9, 0x8D, 0xA9, 0x8D, 0x8C, 0xE2) +
    RVZ_N(1, 1, 0x6B);

// $00:8355 onward up to the RTL (m = 0, x = 1).
void erase_tilemaps(CpuState *cpu) {
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_lda<0>(cpu, 0x1808);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4310));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x4314));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x4312));
  revoze_lda<0>(cpu, 0x2000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4315));
  revoze_ldy<1>(cpu, 0x02);
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x420B));  // low bytes of $0000-$1FFF
  revoze_ldx<1>(cpu, 0x80);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4315));
  revoze_lda<0>(cpu, 0x1908);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4310));
  revoze_lda<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4312));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x420B));  // high bytes
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_lda<0>(cpu, 0x6000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_lda<0>(cpu, 0x1808);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4310));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x4312));
  revoze_lda<0>(cpu, 0x0800);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4315));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x420B));  // low bytes of $6000-$67FF
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4315));
  revoze_lda<0>(cpu, 0x6000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_lda<0>(cpu, 0x1908);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4310));
  revoze_lda<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4312));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x420B));  // high bytes
  revoze_sep(cpu, 0x20);
}
// REP #$20; LDA #second; STA $02; LDA #first.
void erase_entry_words(CpuState *cpu, uint16_t first, uint16_t second) {
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, second);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, first);
}
}  // namespace

RVZ_BODY(EraseTileMaps) {
  RVZ_BLOCK(0x8355, kEraseCycles);
  erase_tilemaps(cpu);
  RVZ_RTL(0x83D0);
}
RVZ_ROUTINE(EraseTileMaps, 0x008355, M0X1)

namespace {
// The two entries that branch to $00:8355: with 8-bit index registers the
// shared code runs as EraseTileMaps_M0X1's body in this frame; with 16-bit
// index registers it has no native variant and the interpreter runs it.
template <int X>
int erase_entry(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t first, uint16_t second) {
  int ret;
  if (revoze_block(cpu, entry, RVZ_N(0, X, 0xC2, 0xA9, 0x85, 0xA9, 0x80), &ret)) return ret;
  erase_entry_words(cpu, first, second);
  if (X) return EraseTileMaps_body<0, 1>(cpu, f);
  return revoze_tail(cpu, f, 0x008355, entry);
}
}  // namespace

RVZ_BODY(EraseTileMaps_daduzode) {
  return erase_entry<X>(cpu, f, 0x8333, 0x007F, 0x00A9);
}
RVZ_ROUTINE(EraseTileMaps_daduzode, 0x008333, M0X0, M0X1, M1X0, M1X1)

RVZ_BODY(EraseTileMaps_dungeonmap) {
  return erase_entry<X>(cpu, f, 0x833F, 0x0300, 0x007F);
}
RVZ_ROUTINE(EraseTileMaps_dungeonmap, 0x00833F, M0X0, M0X1, M1X0, M1X1)

RVZ_BODY(bank_00_834B) {
  RVZ_BLOCK(0x834B, RVZ_N(0, 1, 0xC2, 0xA9, 0x85, 0xA9) + kEraseCycles);
  erase_entry_words(cpu, 0x01EC, 0x007F);
  erase_tilemaps(cpu);
  RVZ_RTL(0x83D0);
}
RVZ_ROUTINE(bank_00_834B, 0x00834B, M0X1, M1X1)
