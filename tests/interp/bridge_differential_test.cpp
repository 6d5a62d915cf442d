// One small program run all interpreted and again with hand-written native twins
// of some of its routines: a routine whose needed width variant is missing (the
// native caller falls back to the interpreter), one that returns from its
// caller's frame, and one that tail-jumps into interpreted code. Both runs must
// leave equal work RAM, registers and flag bytes.
#include <gtest/gtest.h>

#include "interp/interp_tier.h"
#include "runtime/revoze_stack.h"
#include "runtime/revoze_toolkit.h"
#include "support/asm816.h"
#include "support/differential.h"

namespace {

const char *kProgram = R"(
main:
  REP #$30
  LDA #$1234
  LDX #$0010
  JSR outer
  SEP #$30
  JSR inner
  LDA #$05
  JSR mid
  STA $40
  JSR tailer
  STA $42
  LDA #$99
  STA $44
  RTL
outer:            ; entered 16-bit
  .a16
  .i16
  STA $20
  SEP #$20
  JSR inner       ; m = 1, x = 0: inner has no native M1X0 variant
outer_r1:
  REP #$20
  INC $22
  RTS
inner:
  .a8
  LDA #$AB
  STA $24
  INX
  STX $26
  RTS
mid:
  .a8
  .i8
  LDA #$11
  STA $28
  JSR pop_ret     ; returns straight to mid's caller
mid_r1:
  STA $2A         ; never reached
  RTS
pop_ret:
  PLA
  PLA
  LDA #$22
  STA $2C
  RTS
tailer:
  LDA #$33
  STA $2E
  JMP interp_only ; no native code there
interp_only:
  INC A
  STA $30
  RTS
end:
)";

Asm816 &program() {
  static Asm816 *a = [] {
    auto *as = new Asm816(0x008000);
    EXPECT_TRUE(as->assemble(kProgram) && as->finish()) << as->error();
    return as;
  }();
  return *a;
}
uint32_t L(const char *name) {
  return program().label(name);
}

void set_a8(CpuState *cpu, uint8_t v) {
  cpu->A = uint16_t((cpu->A & 0xFF00) | v);
  cpu->n = v >> 7;
  cpu->z = v == 0;
  cpu_p_from_flags(cpu);
}
void nz16(CpuState *cpu, uint16_t v) {
  cpu->n = v >> 15;
  cpu->z = v == 0;
  cpu_p_from_flags(cpu);
}
void set_m(CpuState *cpu, uint8_t m) {
  cpu->m = m;
  cpu_p_from_flags(cpu);
}

// The native twins, written with the toolkit (P kept in step by the helpers
// above, since the comparison includes it).
RVZ_BODY(outer) {
  RVZ_BLOCK(L("outer"), 6);
  cpu_write16(cpu, 0, 0x20, cpu->A);
  set_m(cpu, 1);
  RVZ_JSR(L("inner"), L("outer_r1") - 3);
  RVZ_BLOCK(L("outer_r1"), 10);
  set_m(cpu, 0);
  const uint16_t v = uint16_t(cpu_read16(cpu, 0, 0x22) + 1);
  cpu_write16(cpu, 0, 0x22, v);
  nz16(cpu, v);
  RVZ_RTS(L("inner") - 1);
}
RVZ_ROUTINE(outer, L("outer"), M0X0)

RVZ_BODY(inner) {
  RVZ_BLOCK(L("inner"), 10);
  set_a8(cpu, 0xAB);
  cpu_write8(cpu, 0, 0x24, 0xAB);
  cpu->X = uint8_t(cpu->X + 1);
  cpu->n = uint8_t(cpu->X) >> 7;
  cpu->z = uint8_t(cpu->X) == 0;
  cpu_p_from_flags(cpu);
  cpu_write8(cpu, 0, 0x26, uint8_t(cpu->X));
  RVZ_RTS(L("mid") - 1);
}
RVZ_ROUTINE(inner, L("inner"), M1X1)

RVZ_BODY(mid) {
  RVZ_BLOCK(L("mid"), 8);
  set_a8(cpu, 0x11);
  cpu_write8(cpu, 0, 0x28, 0x11);
  RVZ_JSR(L("pop_ret"), L("mid_r1") - 3);
  RVZ_BLOCK(L("mid_r1"), 9);
  cpu_write8(cpu, 0, 0x2A, uint8_t(cpu->A));
  RVZ_RTS(L("pop_ret") - 1);
}
RVZ_ROUTINE(mid, L("mid"), M1X1)

RVZ_BODY(pop_ret) {
  RVZ_BLOCK(L("pop_ret"), 16);
  set_a8(cpu, revoze_pull8(cpu));
  set_a8(cpu, revoze_pull8(cpu));
  set_a8(cpu, 0x22);
  cpu_write8(cpu, 0, 0x2C, 0x22);
  RVZ_RTS(L("tailer") - 1);
}
RVZ_ROUTINE(pop_ret, L("pop_ret"), M1X1)

RVZ_BODY(tailer) {
  RVZ_BLOCK(L("tailer"), 8);
  set_a8(cpu, 0x33);
  cpu_write8(cpu, 0, 0x2E, 0x33);
  RVZ_JMP(L("interp_only"), L("tailer"));
}
RVZ_ROUTINE(tailer, L("tailer"), M1X1)

RomImage image() {
  RomImage rom;
  rom.put_bytes(0x008000, program().bytes());
  return rom;
}

std::vector<DispatchEntry> table() {
  // Sorted by address: outer, inner, mid, pop_ret, tailer.
  return {
      {L("outer"), {outer_M0X0, nullptr, nullptr, nullptr}, 0},
      {L("inner"), {nullptr, nullptr, nullptr, inner_M1X1}, 0},
      {L("mid"), {nullptr, nullptr, nullptr, mid_M1X1}, 0},
      {L("pop_ret"), {nullptr, nullptr, nullptr, pop_ret_M1X1}, 0},
      {L("tailer"), {nullptr, nullptr, nullptr, tailer_M1X1}, 0},
  };
}

TEST(BridgeDifferential, NativeTwinsLeaveTheSameMachineState) {
  DifferentialRunner runner(image());
  const DiffRun interpreted = runner.run_interpreted(L("main"));
  ASSERT_EQ(interpreted.result, 1);
  EXPECT_EQ(interpreted.bounces, 0u);
  // The program did what it says.
  const std::vector<uint8_t> &w = interpreted.state.wram;
  EXPECT_EQ(w[0x20] | w[0x21] << 8, 0x1234);
  EXPECT_EQ(w[0x22] | w[0x23] << 8, 0x0001);
  EXPECT_EQ(w[0x24], 0xAB);
  EXPECT_EQ(w[0x26], 0x12);  // X $0010 + 1 in 16 bits, then + 1 in 8 bits
  EXPECT_EQ(w[0x27], 0x00);
  EXPECT_EQ(w[0x2A], 0x00);  // mid never continued after pop_ret
  EXPECT_EQ(w[0x40], 0x22);
  EXPECT_EQ(w[0x30], 0x34);
  EXPECT_EQ(w[0x42], 0x34);
  EXPECT_EQ(w[0x44], 0x99);

  const std::vector<DispatchEntry> rows = table();
  const uint32_t hits = interp_tier_hit_count();
  const DiffRun native = runner.run_native(rows.data(), uint32_t(rows.size()), L("main"));
  EXPECT_EQ(native.result, 1);
  EXPECT_EQ(native.bounces, 4u);  // outer, inner, mid, tailer
  // inner's missing M1X0 variant ran through the call tier entry; the tail jump
  // yielded back to the bouncing run instead of nesting one.
  EXPECT_EQ(interp_tier_hit_count() - hits, 1u);
  EXPECT_EQ(diff_compare(interpreted.state, native.state), "");
  EXPECT_EQ(g_revoze_stack_top, 0);
}

TEST(BridgeDifferential, ComparisonNamesEveryDifference) {
  DifferentialRunner runner(image());
  DiffState a = runner.run_interpreted(L("main")).state;
  DiffState b = a;
  b.A ^= 1;
  b.c ^= 1;
  b.wram[0x1234] ^= 0xFF;
  const std::string d = diff_compare(a, b);
  EXPECT_NE(d.find("A: expected"), std::string::npos);
  EXPECT_NE(d.find("c: expected"), std::string::npos);
  EXPECT_NE(d.find("WRAM $01234"), std::string::npos);
}

}  // namespace
