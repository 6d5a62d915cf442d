// 65C816 interpreter: record life cycle, the step, interrupts and the opcode table.
// The opcode switch and the data routines live in interp816_ops.cpp.
#include "interp/interp816.h"

#include <cstdio>
#include <cstdlib>

#include "interp/interp816_internal.h"
#include "interp/interp_counters.h"
#include "runtime/cycles65816.h"
#include "runtime/saveload.h"

uint32_t g_interp816_cur_pc = 0;

namespace {

uint32_t s_brk_reports = 0;
constexpr uint32_t kMaxBrkReports = 8;

using M = Interp816Mode;

// Base CPU cycles per opcode (runtime/cycles65816.h); the step adds the width
// and mode extras.
constexpr const uint8_t (&cyclesPerOpcode)[256] = kCpu65816BaseCycles;

// Mnemonic and addressing mode of every opcode.
struct OpName {
  const char *mnemonic;
  M mode;
};
constexpr OpName kOpNames[256] = {
    // 0x
    {"BRK", M::Signature},
    {"ORA", M::DpIndX},
    {"COP", M::Signature},
    {"ORA", M::Sr},
    {"TSB", M::Dp},
    {"ORA", M::Dp},
    {"ASL", M::Dp},
    {"ORA", M::DpIndLong},
    {"PHP", M::Implied},
    {"ORA", M::ImmM},
    {"ASL", M::Accumulator},
    {"PHD", M::Implied},
    {"TSB", M::Abs},
    {"ORA", M::Abs},
    {"ASL", M::Abs},
    {"ORA", M::Long},
    // 1x
    {"BPL", M::Rel8},
    {"ORA", M::DpIndY},
    {"ORA", M::DpInd},
    {"ORA", M::SrIndY},
    {"TRB", M::Dp},
    {"ORA", M::DpX},
    {"ASL", M::DpX},
    {"ORA", M::DpIndLongY},
    {"CLC", M::Implied},
    {"ORA", M::AbsY},
    {"INC", M::Accumulator},
    {"TCS", M::Implied},
    {"TRB", M::Abs},
    {"ORA", M::AbsX},
    {"ASL", M::AbsX},
    {"ORA", M::LongX},
    // 2x
    {"JSR", M::Abs},
    {"AND", M::DpIndX},
    {"JSL", M::Long},
    {"AND", M::Sr},
    {"BIT", M::Dp},
    {"AND", M::Dp},
    {"ROL", M::Dp},
    {"AND", M::DpIndLong},
    {"PLP", M::Implied},
    {"AND", M::ImmM},
    {"ROL", M::Accumulator},
    {"PLD", M::Implied},
    {"BIT", M::Abs},
    {"AND", M::Abs},
    {"ROL", M::Abs},
    {"AND", M::Long},
    // 3x
    {"BMI", M::Rel8},
    {"AND", M::DpIndY},
    {"AND", M::DpInd},
    {"AND", M::SrIndY},
    {"BIT", M::DpX},
    {"AND", M::DpX},
    {"ROL", M::DpX},
    {"AND", M::DpIndLongY},
    {"SEC", M::Implied},
    {"AND", M::AbsY},
    {"DEC", M::Accumulator},
    {"TSC", M::Implied},
    {"BIT", M::AbsX},
    {"AND", M::AbsX},
    {"ROL", M::AbsX},
    {"AND", M::LongX},
    // 4x
    {"RTI", M::Implied},
    {"EOR", M::DpIndX},
    {"WDM", M::Signature},
    {"EOR", M::Sr},
    {"MVP", M::BlockMove},
    {"EOR", M::Dp},
    {"LSR", M::Dp},
    {"EOR", M::DpIndLong},
    {"PHA", M::Implied},
    {"EOR", M::ImmM},
    {"LSR", M::Accumulator},
    {"PHK", M::Implied},
    {"JMP", M::Abs},
    {"EOR", M::Abs},
    {"LSR", M::Abs},
    {"EOR", M::Long},
    // 5x
    {"BVC", M::Rel8},
    {"EOR", M::DpIndY},
    {"EOR", M::DpInd},
    {"EOR", M::SrIndY},
    {"MVN", M::BlockMove},
    {"EOR", M::DpX},
    {"LSR", M::DpX},
    {"EOR", M::DpIndLongY},
    {"CLI", M::Implied},
    {"EOR", M::AbsY},
    {"PHY", M::Implied},
    {"TCD", M::Implied},
    {"JML", M::Long},
    {"EOR", M::AbsX},
    {"LSR", M::AbsX},
    {"EOR", M::LongX},
    // 6x
    {"RTS", M::Implied},
    {"ADC", M::DpIndX},
    {"PER", M::Rel16},
    {"ADC", M::Sr},
    {"STZ", M::Dp},
    {"ADC", M::Dp},
    {"ROR", M::Dp},
    {"ADC", M::DpIndLong},
    {"PLA", M::Implied},
    {"ADC", M::ImmM},
    {"ROR", M::Accumulator},
    {"RTL", M::Implied},
    {"JMP", M::AbsInd},
    {"ADC", M::Abs},
    {"ROR", M::Abs},
    {"ADC", M::Long},
    // 7x
    {"BVS", M::Rel8},
    {"ADC", M::DpIndY},
    {"ADC", M::DpInd},
    {"ADC", M::SrIndY},
    {"STZ", M::DpX},
    {"ADC", M::DpX},
    {"ROR", M::DpX},
    {"ADC", M::DpIndLongY},
    {"SEI", M::Implied},
    {"ADC", M::AbsY},
    {"PLY", M::Implied},
    {"TDC", M::Implied},
    {"JMP", M::AbsIndX},
    {"ADC", M::AbsX},
    {"ROR", M::AbsX},
    {"ADC", M::LongX},
    // 8x
    {"BRA", M::Rel8},
    {"STA", M::DpIndX},
    {"BRL", M::Rel16},
    {"STA", M::Sr},
    {"STY", M::Dp},
    {"STA", M::Dp},
    {"STX", M::Dp},
    {"STA", M::DpIndLong},
    {"DEY", M::Implied},
    {"BIT", M::ImmM},
    {"TXA", M::Implied},
    {"PHB", M::Implied},
    {"STY", M::Abs},
    {"STA", M::Abs},
    {"STX", M::Abs},
    {"STA", M::Long},
    // 9x
    {"BCC", M::Rel8},
    {"STA", M::DpIndY},
    {"STA", M::DpInd},
    {"STA", M::SrIndY},
    {"STY", M::DpX},
    {"STA", M::DpX},
    {"STX", M::DpY},
    {"STA", M::DpIndLongY},
    {"TYA", M::Implied},
    {"STA", M::AbsY},
    {"TXS", M::Implied},
    {"TXY", M::Implied},
    {"STZ", M::Abs},
    {"STA", M::AbsX},
    {"STZ", M::AbsX},
    {"STA", M::LongX},
    // Ax
    {"LDY", M::ImmX},
    {"LDA", M::DpIndX},
    {"LDX", M::ImmX},
    {"LDA", M::Sr},
    {"LDY", M::Dp},
    {"LDA", M::Dp},
    {"LDX", M::Dp},
    {"LDA", M::DpIndLong},
    {"TAY", M::Implied},
    {"LDA", M::ImmM},
    {"TAX", M::Implied},
    {"PLB", M::Implied},
    {"LDY", M::Abs},
    {"LDA", M::Abs},
    {"LDX", M::Abs},
    {"LDA", M::Long},
    // Bx
    {"BCS", M::Rel8},
    {"LDA", M::DpIndY},
    {"LDA", M::DpInd},
    {"LDA", M::SrIndY},
    {"LDY", M::DpX},
    {"LDA", M::DpX},
    {"LDX", M::DpY},
    {"LDA", M::DpIndLongY},
    {"CLV", M::Implied},
    {"LDA", M::AbsY},
    {"TSX", M::Implied},
    {"TYX", M::Implied},
    {"LDY", M::AbsX},
    {"LDA", M::AbsX},
    {"LDX", M::AbsY},
    {"LDA", M::LongX},
    // Cx
    {"CPY", M::ImmX},
    {"CMP", M::DpIndX},
    {"REP", M::Imm8},
    {"CMP", M::Sr},
    {"CPY", M::Dp},
    {"CMP", M::Dp},
    {"DEC", M::Dp},
    {"CMP", M::DpIndLong},
    {"INY", M::Implied},
    {"CMP", M::ImmM},
    {"DEX", M::Implied},
    {"WAI", M::Implied},
    {"CPY", M::Abs},
    {"CMP", M::Abs},
    {"DEC", M::Abs},
    {"CMP", M::Long},
    // Dx
    {"BNE", M::Rel8},
    {"CMP", M::DpIndY},
    {"CMP", M::DpInd},
    {"CMP", M::SrIndY},
    {"PEI", M::DpInd},
    {"CMP", M::DpX},
    {"DEC", M::DpX},
    {"CMP", M::DpIndLongY},
    {"CLD", M::Implied},
    {"CMP", M::AbsY},
    {"PHX", M::Implied},
    {"STP", M::Implied},
    {"JML", M::AbsIndLong},
    {"CMP", M::AbsX},
    {"DEC", M::AbsX},
    {"CMP", M::LongX},
    // Ex
    {"CPX", M::ImmX},
    {"SBC", M::DpIndX},
    {"SEP", M::Imm8},
    {"SBC", M::Sr},
    {"CPX", M::Dp},
    {"SBC", M::Dp},
    {"INC", M::Dp},
    {"SBC", M::DpIndLong},
    {"INX", M::Implied},
    {"SBC", M::ImmM},
    {"NOP", M::Implied},
    {"XBA", M::Implied},
    {"CPX", M::Abs},
    {"SBC", M::Abs},
    {"INC", M::Abs},
    {"SBC", M::Long},
    // Fx
    {"BEQ", M::Rel8},
    {"SBC", M::DpIndY},
    {"SBC", M::DpInd},
    {"SBC", M::SrIndY},
    {"PEA", M::Abs},
    {"SBC", M::DpX},
    {"INC", M::DpX},
    {"SBC", M::DpIndLongY},
    {"SED", M::Implied},
    {"SBC", M::AbsY},
    {"PLX", M::Implied},
    {"XCE", M::Implied},
    {"JSR", M::AbsIndX},
    {"SBC", M::AbsX},
    {"INC", M::AbsX},
    {"SBC", M::LongX},
};

struct OpTable {
  Interp816OpInfo rows[256];
  constexpr OpTable() : rows() {
    for (int i = 0; i < 256; i++) {
      rows[i] = {kOpNames[i].mnemonic, kOpNames[i].mode, cyclesPerOpcode[i]};
    }
  }
};
constexpr OpTable kOpTable;

}  // namespace

namespace interp816_detail {

void interp816_doInterrupt(Interp816 *c, InterruptKind kind) {
  uint16_t vector;
  if (c->flag_e) {
    // Emulation mode: the 6502 frame (PC and P, no bank) and the emulation
    // vectors. A hardware interrupt pushes P with bit 4 (B) clear.
    uint8_t p = interp816_getFlags(c);
    if (kind != InterruptKind::Cop) p &= ~0x10;
    push8(c, uint8_t(c->reg_pc >> 8));
    push8(c, uint8_t(c->reg_pc));
    push8(c, p);
    vector = kind == InterruptKind::Nmi ? 0xFFFA : kind == InterruptKind::Irq ? 0xFFFE : 0xFFF4;
  } else {
    push8(c, c->reg_pb);
    push8(c, uint8_t(c->reg_pc >> 8));
    push8(c, uint8_t(c->reg_pc));
    push8(c, interp816_getFlags(c));
    c->cycles++;
    vector = kind == InterruptKind::Nmi ? 0xFFEA : kind == InterruptKind::Irq ? 0xFFEE : 0xFFE4;
  }
  c->flag_i = 1;
  c->flag_d = 0;
  c->reg_pb = 0;
  c->reg_pc = readWord(c, vector, uint16_t(vector + 1));
}

void interp816_brk(Interp816 *c) {
  if (c->brk_hook_enabled && s_brk_reports < kMaxBrkReports) {
    s_brk_reports++;
    fprintf(stderr,
            "[brk] architectural BRK at $%02X:%04X (m=%d x=%d e=%d sp=$%04X) -- vectoring; a "
            "guest that reaches BRK is off the rails\n",
            c->reg_pb, uint16_t(c->reg_pc - 1), c->flag_m, c->flag_x, c->flag_e, c->reg_sp);
  }
  c->reg_pc++;  // signature byte
  uint16_t vector;
  if (c->flag_e) {
    push8(c, uint8_t(c->reg_pc >> 8));
    push8(c, uint8_t(c->reg_pc));
    push8(c, interp816_getFlags(c) | 0x10);
    vector = 0xFFFE;
  } else {
    push8(c, c->reg_pb);
    push8(c, uint8_t(c->reg_pc >> 8));
    push8(c, uint8_t(c->reg_pc));
    push8(c, interp816_getFlags(c));
    c->cycles++;
    vector = 0xFFE6;
  }
  c->flag_i = 1;
  c->flag_d = 0;
  c->reg_pb = 0;
  c->reg_pc = readWord(c, vector, uint16_t(vector + 1));
}

}  // namespace interp816_detail

using namespace interp816_detail;

Interp816 *interp816_init(void *user, Interp816ReadFn read, Interp816WriteFn write) {
  auto *c = static_cast<Interp816 *>(calloc(1, sizeof(Interp816)));
  if (!c) return nullptr;
  c->user = user;
  c->read = read;
  c->write = write;
  c->brk_hook_enabled = 1;
  return c;
}

void interp816_free(Interp816 *cpu) {
  free(cpu);
}

void interp816_reset(Interp816 *c) {
  c->reg_a = c->reg_x = c->reg_y = 0;
  c->reg_sp = 0x0100;
  c->reg_dp = 0;
  c->reg_pb = c->reg_db = 0;
  c->flag_c = c->flag_z = c->flag_v = c->flag_n = 0;
  c->flag_i = 1;
  c->flag_d = 0;
  c->flag_x = c->flag_m = 1;
  c->flag_e = 1;
  c->irq_wanted = c->nmi_wanted = c->waiting = c->stopped = 0;
  c->cycles = 0;
  c->reg_pc = uint16_t(c->read(c->user, 0xFFFC) | c->read(c->user, 0xFFFD) << 8);
}

void interp816_set_brk_hook_enabled(Interp816 *cpu, bool enabled) {
  if (cpu) cpu->brk_hook_enabled = enabled ? 1 : 0;
}

static_assert(offsetof(Interp816, brk_hook_enabled) + 1 - offsetof(Interp816, reg_a) ==
                  kInterp816SaveBytes,
              "the save section is the contiguous run reg_a..brk_hook_enabled");

void interp816_saveload(Interp816 *cpu, SaveLoadInfo *info) {
  // The six 16-bit registers are stored little-endian, as they lie in memory on
  // this (little-endian) host.
  sl_transfer(info, &cpu->reg_a, kInterp816SaveBytes);
}

uint8_t interp816_getFlags(const Interp816 *c) {
  return composeP(c);
}

void interp816_setFlags(Interp816 *c, uint8_t p) {
  setP(c, p);
}

uint32_t interp816_brk_report_count() {
  return s_brk_reports;
}

namespace interp816_detail {

// The step with everything the common case skips: the samplers' switches (also
// while still unresolved), STP, a pending NMI or IRQ, and WAI.
int interp816_runOpcode_slow(Interp816 *c) {
  c->cycles = 0;
  if (interp816_counters::s_phase_ms != 0) {
    interp816_counters::pc_sample_step(uint32_t(c->reg_pb) << 16 | c->reg_pc);
  }
  if (c->stopped) return 1;
  if (c->nmi_wanted) {
    c->waiting = 0;
    c->nmi_wanted = 0;
    c->cycles = 7;
    interp816_doInterrupt(c, InterruptKind::Nmi);
    return c->cycles;
  }
  if (c->irq_wanted) {
    c->waiting = 0;
    if (!c->flag_i) {
      c->irq_wanted = 0;
      c->cycles = 7;
      interp816_doInterrupt(c, InterruptKind::Irq);
      return c->cycles;
    }
  } else if (c->waiting) {
    return 1;
  }
  uint32_t pc24 = uint32_t(c->reg_pb) << 16 | c->reg_pc;
  uint8_t opcode = c->read(c->user, pc24);
  c->reg_pc++;
  g_interp816_cur_pc = pc24;
  c->cycles = uint8_t(cyclesPerOpcode[opcode]);
  if (interp816_counters::s_oh_on != 0 && interp816_counters::opcode_hist_resolve() &&
      interp816_counters::opcode_hist_should_time()) {
    uint64_t before = vididudurav_host_now_ns();
    interp816_doOpcode(c, opcode);
    uint64_t after = vididudurav_host_now_ns();
    interp816_counters::opcode_hist_add(opcode, before, after);
  } else {
    interp816_doOpcode(c, opcode);
  }
  interp816_counters::count_instruction(pc24, c->cycles);
  return c->cycles;
}

}  // namespace interp816_detail

const Interp816OpInfo &interp816_op_info(uint8_t opcode) {
  return kOpTable.rows[opcode];
}

int interp816_operand_bytes(Interp816Mode mode, bool m8, bool x8) {
  switch (mode) {
    case M::Implied:
    case M::Accumulator:
      return 0;
    case M::ImmM:
      return m8 ? 1 : 2;
    case M::ImmX:
      return x8 ? 1 : 2;
    case M::Imm8:
    case M::Signature:
    case M::Dp:
    case M::DpX:
    case M::DpY:
    case M::Sr:
    case M::DpInd:
    case M::DpIndX:
    case M::DpIndY:
    case M::DpIndLong:
    case M::DpIndLongY:
    case M::SrIndY:
    case M::Rel8:
      return 1;
    case M::Abs:
    case M::AbsX:
    case M::AbsY:
    case M::Rel16:
    case M::AbsInd:
    case M::AbsIndX:
    case M::AbsIndLong:
    case M::BlockMove:
      return 2;
    case M::Long:
    case M::LongX:
      return 3;
  }
  return 0;
}
