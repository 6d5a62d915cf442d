// The toolkit's op layer against the interpreter: every addressing mode and
// operation, written once through the op layer and once as the instruction's
// bytes, run at all four widths over register sets that exercise the cycle
// penalties and the wrapping rules (direct page with D's low byte zero and not,
// page and bank crossings, 16-bit index registers, a direct page that wraps in
// bank 0, 16-bit operands at $FFFF). End state and CPU cycles must agree.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "runtime/revoze_toolkit.h"
#include "support/asm816.h"
#include "support/cpu_setup.h"
#include "support/game_fixture.h"

namespace {

// Operands of one run: each form's {dp}, {abs} and {long} are these.
struct Scenario {
  const char *name;
  uint16_t D;
  uint8_t DB;
  uint16_t X, Y, A;
  uint8_t dp;
  uint16_t abs;
  uint32_t lng;
  uint32_t ptr;  // the pointer at D+dp and D+dp+X (24-bit) and at 5,S (16-bit)
  bool c, d;
};

const Scenario kScenarios[] = {
    {"aligned direct page", 0x0000, 0x7E, 0x0004, 0x0006, 0x8421, 0x20, 0x1230, 0x7E1230, 0x7E1240,
     false, false},
    {"D low byte set", 0x0103, 0x7E, 0x0004, 0x0006, 0x0421, 0x20, 0x1230, 0x7E1230, 0x7E1240, true,
     false},
    {"page crossing", 0x0000, 0x7E, 0x0020, 0x0030, 0x80FF, 0x20, 0x12F0, 0x7E12F0, 0x7E12E0, true,
     false},
    {"bank crossing", 0x0000, 0x7E, 0x0020, 0x0030, 0x7FFF, 0x20, 0xFFF0, 0x7EFFF0, 0x7EFFE0, false,
     false},
    {"16-bit index values, decimal", 0x0100, 0x7E, 0x0134, 0x0F10, 0x1234, 0x20, 0x1230, 0x7E1230,
     0x7E1240, false, true},
    {"direct page wraps in bank 0, words at $FFFF", 0xFFF0, 0x7F, 0x0008, 0x0040, 0x00FF, 0x20,
     0xFFFF, 0x7FFFFF, 0x7FFFF0, true, false},
    {"direct-page word at $00:FFFF", 0xFF00, 0x7E, 0x0000, 0x0002, 0x5AA5, 0xFF, 0x1230, 0x7E1230,
     0x7E1240, false, false},
};

Scenario g_s;  // the scenario of the running form, for the native side

using OpFn = void (*)(CpuState *);
struct Form {
  const char *source;
  std::array<OpFn, 4> fn;  // by variant index: M0X0, M0X1, M1X0, M1X1
};

template <typename L>
constexpr std::array<OpFn, 4> by_width(L) {
  return {[](CpuState *c) { L{}.template operator()<0, 0>(c); },
          [](CpuState *c) { L{}.template operator()<0, 1>(c); },
          [](CpuState *c) { L{}.template operator()<1, 0>(c); },
          [](CpuState *c) { L{}.template operator()<1, 1>(c); }};
}
#define FORM(source, ...)                                                               \
  Form {                                                                                \
    source, by_width([]<int M, int X>([[maybe_unused]] CpuState *cpu) { __VA_ARGS__; }) \
  }

// Addresses of the running scenario.
RevozeEa dp(CpuState *cpu, uint16_t index = 0) {
  return revoze_ea_dp(cpu, g_s.dp, index);
}
uint16_t abs_() {
  return g_s.abs;
}

const Form kForms[] = {
    // Loads.
    FORM("LDA #$80", revoze_lda<M>(cpu, 0x80)),
    FORM("LDA {dp}", revoze_lda<M>(cpu, dp(cpu))),
    FORM("LDA {dp},X", revoze_lda<M>(cpu, dp(cpu, cpu->X))),
    FORM("LDA ({dp})", revoze_lda<M>(cpu, revoze_ea_dp_indirect(cpu, g_s.dp))),
    FORM("LDA ({dp},X)", revoze_lda<M>(cpu, revoze_ea_dp_x_indirect(cpu, g_s.dp))),
    FORM("LDA ({dp}),Y", revoze_lda<M>(cpu, revoze_ea_dp_indirect_y_read(cpu, g_s.dp))),
    FORM("LDA [{dp}]", revoze_lda<M>(cpu, revoze_ea_dp_indirect_long(cpu, g_s.dp))),
    FORM("LDA [{dp}],Y", revoze_lda<M>(cpu, revoze_ea_dp_indirect_long(cpu, g_s.dp, cpu->Y))),
    FORM("LDA {abs}", revoze_lda<M>(cpu, revoze_ea_abs(cpu, abs_()))),
    FORM("LDA {abs},X", revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, abs_(), cpu->X))),
    FORM("LDA {abs},Y", revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, abs_(), cpu->Y))),
    FORM("LDA {long}", revoze_lda<M>(cpu, revoze_ea_long(g_s.lng))),
    FORM("LDA {long},X", revoze_lda<M>(cpu, revoze_ea_long(g_s.lng, cpu->X))),
    FORM("LDA $05,S", revoze_lda<M>(cpu, revoze_ea_sr(cpu, 0x05))),
    FORM("LDA ($05,S),Y", revoze_lda<M>(cpu, revoze_ea_sr_indirect_y(cpu, 0x05))),
    FORM("LDX #$40", revoze_ldx<X>(cpu, 0x40)),
    FORM("LDX {dp},Y", revoze_ldx<X>(cpu, dp(cpu, cpu->Y))),
    FORM("LDX {abs},Y", revoze_ldx<X>(cpu, revoze_ea_abs_read(cpu, abs_(), cpu->Y))),
    FORM("LDY {dp},X", revoze_ldy<X>(cpu, dp(cpu, cpu->X))),
    FORM("LDY {abs},X", revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, abs_(), cpu->X))),
    // Stores.
    FORM("STA {dp}", revoze_sta<M>(cpu, dp(cpu))),
    FORM("STA {dp},X", revoze_sta<M>(cpu, dp(cpu, cpu->X))),
    FORM("STA ({dp})", revoze_sta<M>(cpu, revoze_ea_dp_indirect(cpu, g_s.dp))),
    FORM("STA ({dp},X)", revoze_sta<M>(cpu, revoze_ea_dp_x_indirect(cpu, g_s.dp))),
    FORM("STA ({dp}),Y", revoze_sta<M>(cpu, revoze_ea_dp_indirect_y(cpu, g_s.dp))),
    FORM("STA [{dp}]", revoze_sta<M>(cpu, revoze_ea_dp_indirect_long(cpu, g_s.dp))),
    FORM("STA [{dp}],Y", revoze_sta<M>(cpu, revoze_ea_dp_indirect_long(cpu, g_s.dp, cpu->Y))),
    FORM("STA {abs}", revoze_sta<M>(cpu, revoze_ea_abs(cpu, abs_()))),
    FORM("STA {abs},X", revoze_sta<M>(cpu, revoze_ea_abs(cpu, abs_(), cpu->X))),
    FORM("STA {abs},Y", revoze_sta<M>(cpu, revoze_ea_abs(cpu, abs_(), cpu->Y))),
    FORM("STA {long}", revoze_sta<M>(cpu, revoze_ea_long(g_s.lng))),
    FORM("STA {long},X", revoze_sta<M>(cpu, revoze_ea_long(g_s.lng, cpu->X))),
    FORM("STA $05,S", revoze_sta<M>(cpu, revoze_ea_sr(cpu, 0x05))),
    FORM("STA ($05,S),Y", revoze_sta<M>(cpu, revoze_ea_sr_indirect_y(cpu, 0x05))),
    FORM("STX {dp},Y", revoze_stx<X>(cpu, dp(cpu, cpu->Y))),
    FORM("STX {abs}", revoze_stx<X>(cpu, revoze_ea_abs(cpu, abs_()))),
    FORM("STY {dp},X", revoze_sty<X>(cpu, dp(cpu, cpu->X))),
    FORM("STZ {dp}", revoze_stz<M>(cpu, dp(cpu))),
    FORM("STZ {dp},X", revoze_stz<M>(cpu, dp(cpu, cpu->X))),
    FORM("STZ {abs}", revoze_stz<M>(cpu, revoze_ea_abs(cpu, abs_()))),
    FORM("STZ {abs},X", revoze_stz<M>(cpu, revoze_ea_abs(cpu, abs_(), cpu->X))),
    // Read-modify-write.
    FORM("INC {dp}", revoze_inc<M>(cpu, dp(cpu))),
    FORM("DEC {dp},X", revoze_dec<M>(cpu, dp(cpu, cpu->X))),
    FORM("INC {abs},X", revoze_inc<M>(cpu, revoze_ea_abs(cpu, abs_(), cpu->X))),
    FORM("DEC {abs}", revoze_dec<M>(cpu, revoze_ea_abs(cpu, abs_()))),
    FORM("ASL {abs}", revoze_asl<M>(cpu, revoze_ea_abs(cpu, abs_()))),
    FORM("LSR {abs},X", revoze_lsr<M>(cpu, revoze_ea_abs(cpu, abs_(), cpu->X))),
    FORM("ROL {dp}", revoze_rol<M>(cpu, dp(cpu))),
    FORM("ROR {dp},X", revoze_ror<M>(cpu, dp(cpu, cpu->X))),
    FORM("TSB {dp}", revoze_tsb<M>(cpu, dp(cpu))),
    FORM("TRB {abs}", revoze_trb<M>(cpu, revoze_ea_abs(cpu, abs_()))),
    FORM("TRB {dp}", revoze_trb<M>(cpu, dp(cpu))),
    FORM("TSB {abs}", revoze_tsb<M>(cpu, revoze_ea_abs(cpu, abs_()))),
    FORM("LDA {long},X\nORA #$40\nSTA {long},X",
         revoze_ora_long_x_run<M>(cpu, g_s.lng, cpu->X, 1, 0, 0x40)),
    FORM("ASL A", revoze_asl_a<M>(cpu)),
    FORM("LSR A", revoze_lsr_a<M>(cpu)),
    FORM("ROL A", revoze_rol_a<M>(cpu)),
    FORM("ROR A", revoze_ror_a<M>(cpu)),
    FORM("INC A", revoze_inc_a<M>(cpu)),
    FORM("DEC A", revoze_dec_a<M>(cpu)),
    FORM("INX", revoze_inx<X>(cpu)),
    FORM("DEY", revoze_dey<X>(cpu)),
    // ALU, compares and BIT.
    FORM("ADC #$90", revoze_adc<M>(cpu, 0x90)),
    FORM("ADC {dp}", revoze_adc<M>(cpu, dp(cpu))),
    FORM("ADC {long},X", revoze_adc<M>(cpu, revoze_ea_long(g_s.lng, cpu->X))),
    FORM("SBC #$27", revoze_sbc<M>(cpu, 0x27)),
    FORM("SBC ({dp}),Y", revoze_sbc<M>(cpu, revoze_ea_dp_indirect_y_read(cpu, g_s.dp))),
    FORM("AND #$F0", revoze_and<M>(cpu, 0xF0)),
    FORM("AND {abs},X", revoze_and<M>(cpu, revoze_ea_abs_read(cpu, abs_(), cpu->X))),
    FORM("ORA [{dp}],Y", revoze_ora<M>(cpu, revoze_ea_dp_indirect_long(cpu, g_s.dp, cpu->Y))),
    FORM("ORA ({dp})", revoze_ora<M>(cpu, revoze_ea_dp_indirect(cpu, g_s.dp))),
    FORM("EOR $05,S", revoze_eor<M>(cpu, revoze_ea_sr(cpu, 0x05))),
    FORM("EOR {abs},Y", revoze_eor<M>(cpu, revoze_ea_abs_read(cpu, abs_(), cpu->Y))),
    FORM("CMP #$21", revoze_cmp<M>(cpu, 0x21)),
    FORM("CMP ({dp},X)", revoze_cmp<M>(cpu, revoze_ea_dp_x_indirect(cpu, g_s.dp))),
    FORM("CMP ($05,S),Y", revoze_cmp<M>(cpu, revoze_ea_sr_indirect_y(cpu, 0x05))),
    FORM("CPX #$04", revoze_cpx<X>(cpu, 0x04)),
    FORM("CPX {dp}", revoze_cpx<X>(cpu, dp(cpu))),
    FORM("CPY {abs}", revoze_cpy<X>(cpu, revoze_ea_abs(cpu, abs_()))),
    FORM("BIT #$C0", revoze_bit<M>(cpu, 0xC0)),
    FORM("BIT {dp}", revoze_bit<M>(cpu, dp(cpu))),
    FORM("BIT {dp},X", revoze_bit<M>(cpu, dp(cpu, cpu->X))),
    FORM("BIT {abs}", revoze_bit<M>(cpu, revoze_ea_abs(cpu, abs_()))),
    FORM("BIT {abs},X", revoze_bit<M>(cpu, revoze_ea_abs_read(cpu, abs_(), cpu->X))),
    FORM("XBA", revoze_xba(cpu)),
    // Pushes, pulls, transfers and the P instructions.
    FORM("PHA\nLDA #$00\nPLA", revoze_pha<M>(cpu); revoze_lda<M>(cpu, 0x00); revoze_pla<M>(cpu)),
    FORM("PHX\nPLY", revoze_push_index<X>(cpu, cpu->X); revoze_pull_index<X>(cpu, cpu->Y)),
    FORM("PHK\nPLB", revoze_phk(cpu); revoze_plb(cpu)),
    FORM("PHB\nPHD\nPLD\nPLB", revoze_phb(cpu); revoze_phd(cpu); revoze_pld(cpu); revoze_plb(cpu)),
    FORM("PEI ({dp})\nPLD", revoze_pei(cpu, dp(cpu)); revoze_pld(cpu)),
    FORM("TCD", revoze_tcd(cpu)),
    FORM("TDC", revoze_tdc(cpu)),
    FORM("TSC\nTCS", revoze_tsc(cpu); revoze_tcs(cpu)),
    FORM("TAX\nTYA", revoze_set_index<X>(cpu, cpu->X, cpu->A); revoze_set_a<M>(cpu, cpu->Y)),
    FORM("SEI", revoze_set_i(cpu, true)),
    FORM("CLI", revoze_set_i(cpu, false)),
    FORM("SED", revoze_set_d(cpu, true)),
    FORM("CLD", revoze_set_d(cpu, false)),
    FORM("SEC", revoze_set_c(cpu, true)),
    FORM("CLC", revoze_set_c(cpu, false)),
    FORM("CLV", revoze_set_v(cpu, false)),
    FORM("REP #$30", revoze_rep(cpu, 0x30)),
    FORM("SEP #$31", revoze_sep(cpu, 0x31)),
    FORM("PHP\nSEP #$C3\nPLP", revoze_php(cpu); revoze_sep(cpu, 0xC3); revoze_plp(cpu)),
};

std::string substitute(std::string text, const Scenario &s) {
  auto put = [&](const std::string &key, const std::string &value) {
    for (size_t at; (at = text.find(key)) != std::string::npos;)
      text.replace(at, key.size(), value);
  };
  char buf[16];
  snprintf(buf, sizeof buf, "$%02X", s.dp);
  put("{dp}", buf);
  snprintf(buf, sizeof buf, "$%04X", s.abs);
  put("{abs}", buf);
  snprintf(buf, sizeof buf, "$%06X", s.lng);
  put("{long}", buf);
  return text;
}

std::string widths_directives(GameWidth w) {
  return std::string((w & 2) ? ".a8\n" : ".a16\n") + ((w & 1) ? ".i8\n" : ".i16\n");
}

// The machine of a run: work RAM in a pattern, the scenario's registers and
// pointers (placed for the index width of the run), and bank-0 pointers for the
// jump forms.
void set_up(GameFixture &fx, const Scenario &s, GameWidth w) {
  for (uint32_t i = 0; i < kWramSize; i++) g_ram[i] = uint8_t(i * 37 + (i >> 8) * 11);
  CpuState &cpu = fx.cpu();
  cpu.D = s.D;
  cpu.DB = s.DB;
  cpu.A = s.A;
  cpu.X = (w & 1) ? s.X & 0xFF : s.X;
  cpu.Y = (w & 1) ? s.Y & 0xFF : s.Y;
  cpu.c = s.c;
  cpu.d = s.d;
  cpu_p_from_flags(&cpu);
  auto put24 = [](uint16_t at, uint32_t v) {  // bank 0, wrapping; work RAM only
    for (int k = 0; k < 3; k++) {
      const uint32_t a = uint16_t(at + k);
      if (test_wram_offset(a) >= 0) wram_put8(a, uint8_t(v >> (8 * k)));
    }
  };
  put24(uint16_t(s.D + s.dp), s.ptr);
  put24(uint16_t(s.D + s.dp + cpu.X), s.ptr);
  const uint16_t entryS = uint16_t(cpu.S - 2);  // after the caller's JSR
  wram_put16(uint16_t(entryS + 5), uint16_t(s.ptr));
  put24(0x0300, 0x009090);  // JMP ($0300) / JML [$0300] go to $00:9090
}

// The native side: one form in its own block, then RTS.
const Form *g_form;
uint8_t g_op;
std::vector<uint8_t> g_ops;  // the opcodes of a form's instructions
uint16_t g_rts;

template <int M, int X>
uint32_t form_cycles() {
  uint32_t n = revoze_op_cycles(0x60, M, X);
  for (uint8_t op : g_ops) n += revoze_op_cycles(op, M, X);
  return n;
}

RVZ_BODY(OneForm) {
  RVZ_BLOCK(0x8000, (form_cycles<M, X>()));
  g_form->fn[revoze_variant_index(M, X)](cpu);
  RVZ_RTS(g_rts);
}
RVZ_ROUTINE(OneForm, 0x008000, M0X0, M0X1, M1X0, M1X1)

// The jump forms at $00:8400: a computed jump to $00:9090, which has no native
// code (an RTS the interpreter runs).
uint32_t (*g_jump)(CpuState *);
RVZ_BODY(OneJump) {
  RVZ_BLOCK(0x8400, (revoze_block_cycles<M, X>(g_op)));
  RVZ_JMP_COMPUTED(g_jump(cpu), 0x8400);
}
RVZ_ROUTINE(OneJump, 0x008400, M0X0, M0X1, M1X0, M1X1)

// $00:8800: JSR ($9100,X); RTS.
RVZ_BODY(OneJsr) {
  RVZ_BLOCK(0x8800, RVZ_N(M, X, 0xFC));
  RVZ_JSR_X(0x9100, 0x8800);
  RVZ_BLOCK(0x8803, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x8803);
}
RVZ_ROUTINE(OneJsr, 0x008800, M0X0, M0X1, M1X0, M1X1)

const DispatchEntry kRows[] = {
    {0x008000, {OneForm_M0X0, OneForm_M0X1, OneForm_M1X0, OneForm_M1X1}, 0},
    {0x008400, {OneJump_M0X0, OneJump_M0X1, OneJump_M1X0, OneJump_M1X1}, 0},
    {0x008800, {OneJsr_M0X0, OneJsr_M0X1, OneJsr_M1X0, OneJsr_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];
constexpr uint32_t kRomSize = 0x8000;  // bank $00's $8000-$FFFF holds all the code

// One run of `source` at `entry`: native and interpreted from one set-up;
// returns the differences (state, then cycles).
std::string run(uint32_t entry, const std::string &source, const Scenario &s, GameWidth w,
                uint8_t *opcode = nullptr) {
  GameFixture fx(RomLayout::LoRom, kRomSize);
  std::string error;
  const std::string text = widths_directives(w) + source;
  const std::vector<uint8_t> bytes = Asm816::build(text, entry, &error);
  if (bytes.empty()) return "assembly: " + error;
  if (opcode) *opcode = bytes[0];
  fx.rom().put_bytes(entry, bytes);
  std::vector<uint8_t> targets(0x300, 0x90);  // JMP ($9100,X): every entry is $9090
  fx.rom().put_bytes(0x009100, targets);
  fx.rom().put_bytes(0x009090, {0x60});
  g_s = s;
  fx.start(kRows, kRowCount);
  if (!fx.has_native(entry, w)) return "no native variant";
  std::string diff =
      fx.compare_with_interpreter(entry, w, [&](GameFixture &f) { set_up(f, s, w); });
  if (fx.cycles() != fx.compared_native_cycles())
    diff += "cycles: interpreter " + std::to_string(fx.cycles()) + ", native " +
            std::to_string(fx.compared_native_cycles()) + "\n";
  return diff;
}

const char *width_name(GameWidth w) {
  static const char *const kNames[] = {"M0X0", "M0X1", "M1X0", "M1X1"};
  return kNames[w];
}

// One test per form, over every scenario and width.
class ToolkitOpsForm : public ::testing::TestWithParam<size_t> {};

TEST_P(ToolkitOpsForm, MatchesTheInterpreterInStateAndCycles) {
  const Form &form = kForms[GetParam()];
  for (const Scenario &s : kScenarios) {
    const std::string source = substitute(form.source, s);
    for (int w = 0; w < 4; w++) {
      // The opcodes and the RTS address come from the assembled bytes.
      const std::vector<uint8_t> bytes =
          Asm816::build(widths_directives(GameWidth(w)) + source, 0x008000);
      ASSERT_FALSE(bytes.empty()) << source;
      g_form = &form;
      g_ops.clear();
      for (size_t at = 0; at < source.size();) {  // one instruction per line
        size_t end = source.find('\n', at);
        if (end == std::string::npos) end = source.size();
        const std::string line = source.substr(at, end - at);
        g_ops.push_back(Asm816::build(widths_directives(GameWidth(w)) + line, 0x008000)[0]);
        at = end + 1;
      }
      g_rts = uint16_t(0x8000 + bytes.size());
      EXPECT_EQ(run(0x008000, source + "\nRTS", s, GameWidth(w)), "")
          << source << " " << width_name(GameWidth(w)) << ", " << s.name;
    }
  }
}

// Test names from the instruction text: "LDA ({dp}),Y" -> LDA_dp_Y_5.
std::string form_name(const testing::TestParamInfo<size_t> &info) {
  std::string name;
  for (const char *p = kForms[info.param].source; *p; p++) {
    if (isalnum(static_cast<unsigned char>(*p)))
      name += *p;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  if (name.back() != '_') name += '_';
  return name + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Forms, ToolkitOpsForm,
                         ::testing::Range(size_t(0), sizeof kForms / sizeof kForms[0]), form_name);

TEST(ToolkitOps, ComputedJumpsMatchTheInterpreterInStateAndCycles) {
  struct Jump {
    const char *source;
    uint32_t (*target)(CpuState *);
  };
  const Jump jumps[] = {
      {"JMP ($0300)", [](CpuState *cpu) { return revoze_target_indirect(cpu, 0x0300); }},
      {"JMP ($9100,X)", [](CpuState *cpu) { return revoze_target_indirect_x(cpu, 0x9100); }},
      {"JML [$0300]", [](CpuState *cpu) { return revoze_target_indirect_long(cpu, 0x0300); }},
  };
  for (const Jump &j : jumps) {
    g_jump = j.target;
    for (const Scenario &s : kScenarios) {
      for (int w = 0; w < 4; w++) {
        uint8_t op = 0;
        g_op = Asm816::build(j.source, 0x008400)[0];
        EXPECT_EQ(run(0x008400, j.source, s, GameWidth(w), &op), "")
            << j.source << " " << width_name(GameWidth(w)) << ", " << s.name;
        EXPECT_EQ(op, g_op);
      }
    }
  }
  for (const Scenario &s : kScenarios)
    for (int w = 0; w < 4; w++)
      EXPECT_EQ(run(0x008800, "JSR ($9100,X)\nRTS", s, GameWidth(w)), "")
          << "JSR ($9100,X) " << width_name(GameWidth(w)) << ", " << s.name;
}

// The penalties are real: the same form costs more where the interpreter says
// it must (so a table of scenarios that never crossed would be noticed).
TEST(ToolkitOps, ScenariosExerciseThePenalties) {
  auto cycles = [](const char *source, const Scenario &s, GameWidth w) {
    GameFixture fx(RomLayout::LoRom, kRomSize);
    const std::string text = widths_directives(w) + substitute(source, s) + "\nRTS";
    fx.rom().put_bytes(0x008000, Asm816::build(text, 0x008000));
    fx.start(kRows, kRowCount);
    cpu_select_interpreted_program();
    set_up(fx, s, w);
    fx.call(0x008000, w);
    return fx.cycles();
  };
  const Scenario &aligned = kScenarios[0], &dl = kScenarios[1], &crossing = kScenarios[2];
  EXPECT_EQ(cycles("LDA {dp}", dl, kM1X1), cycles("LDA {dp}", aligned, kM1X1) + 1);
  EXPECT_EQ(cycles("LDA {abs},X", crossing, kM1X1), cycles("LDA {abs},X", aligned, kM1X1) + 1);
  EXPECT_EQ(cycles("LDA ({dp}),Y", crossing, kM1X1), cycles("LDA ({dp}),Y", aligned, kM1X1) + 1);
  EXPECT_EQ(cycles("STA {abs},X", crossing, kM1X1), cycles("STA {abs},X", aligned, kM1X1));
  EXPECT_EQ(cycles("LDA {abs},X", crossing, kM1X0), cycles("LDA {abs},X", aligned, kM1X0));
}

}  // namespace
