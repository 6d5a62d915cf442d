// A 65C816 interpreter over owner-supplied bus callbacks. It knows nothing of the
// console: every memory access goes through the byte callbacks (or the optional
// 16-bit hooks), and timing leaves it as the CPU cycles of each step.
//
// The record's field order and widths are an interface: owners may lay a record
// out in place (without interp816_init) and read or change any field between steps.
#pragma once
#include <cstddef>
#include <cstdint>

struct SaveLoadInfo;

using Interp816ReadFn = uint8_t (*)(void *user, uint32_t addr24);
using Interp816WriteFn = void (*)(void *user, uint32_t addr24, uint8_t value);
// 16-bit read: returns true and stores the value when it served the access.
using Interp816ReadWordHook = bool (*)(void *user, uint32_t addr_lo, uint32_t addr_hi,
                                       uint16_t *out);
// 16-bit write: returns true when it served the access.
using Interp816WriteWordHook = bool (*)(void *user, uint32_t addr_lo, uint32_t addr_hi,
                                        uint16_t value, bool high_first);

struct Interp816 {
  void *user;
  Interp816ReadFn read;
  Interp816WriteFn write;
  Interp816ReadWordHook read_word_hook;    // may be null
  Interp816WriteWordHook write_word_hook;  // may be null
  uint16_t reg_a;
  uint16_t reg_x;
  uint16_t reg_y;
  uint16_t reg_sp;
  uint16_t reg_pc;
  uint16_t reg_dp;
  uint8_t reg_pb;
  uint8_t reg_db;
  uint8_t flag_c;
  uint8_t flag_z;
  uint8_t flag_v;
  uint8_t flag_n;
  uint8_t flag_i;
  uint8_t flag_d;
  uint8_t flag_x;  // 1 = 8-bit X and Y
  uint8_t flag_m;  // 1 = 8-bit accumulator and memory
  uint8_t flag_e;
  uint8_t irq_wanted;  // IRQ line, held by the owner; cleared when the IRQ is taken
  uint8_t nmi_wanted;  // NMI request; cleared when taken
  uint8_t waiting;     // WAI
  uint8_t stopped;     // STP
  uint8_t brk_hook_enabled;
  uint8_t cycles;  // CPU cycles of the last step
};

// Bytes of the save-state section: reg_a up to and including brk_hook_enabled.
constexpr size_t kInterp816SaveBytes = 28;

// The 24-bit address of the instruction being executed (written at every fetch).
extern uint32_t g_interp816_cur_pc;

// A heap record with the callbacks set, hooks null, registers and flags 0 and the
// BRK report on; null when out of memory. Call interp816_reset before stepping.
Interp816 *interp816_init(void *user, Interp816ReadFn read, Interp816WriteFn write);
void interp816_free(Interp816 *cpu);
// Registers to their reset values and PC from the reset vector at $00:FFFC.
void interp816_reset(Interp816 *cpu);
void interp816_set_brk_hook_enabled(Interp816 *cpu, bool enabled);
void interp816_saveload(Interp816 *cpu, SaveLoadInfo *info);
// One step: an interrupt entry, one instruction or one idle cycle. Returns its
// CPU cycles (1 for an idle, waiting or stopped step).
int interp816_runOpcode(Interp816 *cpu);
uint8_t interp816_getFlags(const Interp816 *cpu);
void interp816_setFlags(Interp816 *cpu, uint8_t p);

// Number of BRK reports printed by all instances together.
uint32_t interp816_brk_report_count();

// ---- Opcode table (used by the test assembler and by code comparing against the
// interpreter) ----

enum class Interp816Mode : uint8_t {
  Implied,      // NOP, TAX, ...
  Accumulator,  // ASL A
  ImmM,         // #imm, width from m
  ImmX,         // #imm, width from x
  Imm8,         // #imm, always one byte (REP, SEP)
  Signature,    // BRK, COP, WDM: one signature byte
  Dp,           // dp
  DpX,          // dp,X
  DpY,          // dp,Y
  Sr,           // sr,S
  Abs,          // abs (also PEA's operand)
  AbsX,         // abs,X
  AbsY,         // abs,Y
  Long,         // long
  LongX,        // long,X
  DpInd,        // (dp) (also PEI)
  DpIndX,       // (dp,X)
  DpIndY,       // (dp),Y
  DpIndLong,    // [dp]
  DpIndLongY,   // [dp],Y
  SrIndY,       // (sr,S),Y
  Rel8,         // branches
  Rel16,        // BRL, PER
  AbsInd,       // JMP (abs)
  AbsIndX,      // JMP/JSR (abs,X)
  AbsIndLong,   // JML [abs]
  BlockMove,    // MVN/MVP dest,src (encoded dest bank then source bank)
};

struct Interp816OpInfo {
  const char *mnemonic;  // upper case, e.g. "LDA"
  Interp816Mode mode;
  int32_t base_cycles;  // the table's base count before width and mode additions
};

// The 256 opcodes, indexed by opcode byte.
const Interp816OpInfo &interp816_op_info(uint8_t opcode);
// Operand bytes that follow the opcode (immediates at the given widths).
int interp816_operand_bytes(Interp816Mode mode, bool m8, bool x8);
