// The block cycle counts of the toolkit: against the data sheet's counts, and
// against the interpreter, whose width extras arise as it executes: at each of
// the four widths one step of the interpreter (no page crossing, direct page on
// a page boundary, no branch taken) costs exactly what the toolkit charges.
#include <gtest/gtest.h>

#include <vector>

#include "interp/interp816.h"
#include "runtime/revoze_toolkit.h"

namespace {

struct FlatBus {
  std::vector<uint8_t> mem = std::vector<uint8_t>(1 << 24, 0);
  static uint8_t read(void *u, uint32_t a) { return static_cast<FlatBus *>(u)->mem[a & 0xFFFFFF]; }
  static void write(void *u, uint32_t a, uint8_t v) {
    static_cast<FlatBus *>(u)->mem[a & 0xFFFFFF] = v;
  }
};

bool measurable(uint8_t op) {
  const Interp816OpInfo &info = interp816_op_info(op);
  if (info.mode == Interp816Mode::Rel8) return false;  // conditional: taken costs extra
  switch (op) {
    case 0xDB:
    case 0xCB:  // STP, WAI
    case 0x44:
    case 0x54:  // MVP, MVN: per byte
    case 0xFB:  // XCE: changes the mode
      return false;
    default:
      return true;
  }
}

int measure(uint8_t op, int m, int x) {
  FlatBus bus;
  Interp816 cpu{};
  cpu.user = &bus;
  cpu.read = FlatBus::read;
  cpu.write = FlatBus::write;
  cpu.reg_pc = 0x8000;
  cpu.reg_sp = 0x01F0;
  cpu.flag_m = uint8_t(m);
  cpu.flag_x = uint8_t(x);
  bus.mem[0x8000] = op;  // operands 0: dp $00, abs $0000, index 0
  interp816_runOpcode(&cpu);
  return cpu.cycles;
}

// Counts from the processor's data sheet (native mode, direct page on a page
// boundary, no page crossing), written out by instruction: the shared table plus
// the width and native-mode extras must give each of them.
TEST(CycleTable, DataSheetCountsAtEachWidth) {
  struct Row {
    uint8_t op;
    const char *what;
    int m8x8, m16x8, m8x16;  // cycles at m=1 x=1, m=0 x=1, m=1 x=0
  };
  const Row rows[] = {
      {0xA9, "LDA #", 2, 3, 2},        {0xA5, "LDA dp", 3, 4, 3},
      {0xB5, "LDA dp,X", 4, 5, 4},     {0xB2, "LDA (dp)", 5, 6, 5},
      {0xA1, "LDA (dp,X)", 6, 7, 6},   {0xB1, "LDA (dp),Y", 5, 6, 6},
      {0xA7, "LDA [dp]", 6, 7, 6},     {0xB7, "LDA [dp],Y", 6, 7, 6},
      {0xAD, "LDA abs", 4, 5, 4},      {0xBD, "LDA abs,X", 4, 5, 5},
      {0xB9, "LDA abs,Y", 4, 5, 5},    {0xAF, "LDA long", 5, 6, 5},
      {0xBF, "LDA long,X", 5, 6, 5},   {0xA3, "LDA sr,S", 4, 5, 4},
      {0xB3, "LDA (sr,S),Y", 7, 8, 7}, {0x9D, "STA abs,X", 5, 6, 5},
      {0x91, "STA (dp),Y", 6, 7, 6},   {0x9E, "STZ abs,X", 5, 6, 5},
      {0x64, "STZ dp", 3, 4, 3},       {0xE6, "INC dp", 5, 7, 5},
      {0xEE, "INC abs", 6, 8, 6},      {0xFE, "INC abs,X", 7, 9, 7},
      {0x16, "ASL dp,X", 6, 8, 6},     {0x0A, "ASL A", 2, 2, 2},
      {0x04, "TSB dp", 5, 7, 5},       {0x1C, "TRB abs", 6, 8, 6},
      {0x89, "BIT #", 2, 3, 2},        {0x3C, "BIT abs,X", 4, 5, 5},
      {0xC9, "CMP #", 2, 3, 2},        {0xE0, "CPX #", 2, 2, 3},
      {0xCC, "CPY abs", 4, 4, 5},      {0xA2, "LDX #", 2, 2, 3},
      {0xBE, "LDX abs,Y", 4, 4, 6},    {0x96, "STX dp,Y", 4, 4, 5},
      {0x69, "ADC #", 2, 3, 2},        {0xF1, "SBC (dp),Y", 5, 6, 6},
      {0x4C, "JMP abs", 3, 3, 3},      {0x5C, "JML long", 4, 4, 4},
      {0x6C, "JMP (abs)", 5, 5, 5},    {0x7C, "JMP (abs,X)", 6, 6, 6},
      {0xDC, "JML [abs]", 6, 6, 6},    {0x20, "JSR abs", 6, 6, 6},
      {0xFC, "JSR (abs,X)", 8, 8, 8},  {0x22, "JSL long", 8, 8, 8},
      {0x60, "RTS", 6, 6, 6},          {0x6B, "RTL", 6, 6, 6},
      {0x40, "RTI", 7, 7, 7},          {0x00, "BRK", 8, 8, 8},
      {0x02, "COP", 8, 8, 8},          {0x48, "PHA", 3, 4, 3},
      {0x68, "PLA", 4, 5, 4},          {0xDA, "PHX", 3, 3, 4},
      {0x0B, "PHD", 4, 4, 4},          {0x2B, "PLD", 5, 5, 5},
      {0xF4, "PEA", 5, 5, 5},          {0xD4, "PEI", 6, 6, 6},
      {0x62, "PER", 6, 6, 6},          {0x54, "MVN", 7, 7, 7},
      {0xEB, "XBA", 3, 3, 3},          {0xC2, "REP", 3, 3, 3},
      {0x80, "BRA", 3, 3, 3},          {0x82, "BRL", 4, 4, 4},
  };
  for (const Row &r : rows) {
    EXPECT_EQ(int(revoze_op_cycles(r.op, 1, 1)), r.m8x8) << r.what;
    EXPECT_EQ(int(revoze_op_cycles(r.op, 0, 1)), r.m16x8) << r.what;
    EXPECT_EQ(int(revoze_op_cycles(r.op, 1, 0)), r.m8x16) << r.what;
  }
}

TEST(CycleTable, EveryOpcodeAtEveryWidthCostsWhatTheInterpreterCharges) {
  for (int op = 0; op < 256; op++) {
    if (!measurable(uint8_t(op))) continue;
    for (int v = 0; v < 4; v++) {
      const int m = v >> 1, x = v & 1;
      EXPECT_EQ(int(revoze_op_cycles(uint8_t(op), m, x)), measure(uint8_t(op), m, x))
          << interp816_op_info(uint8_t(op)).mnemonic << " $" << std::hex << op << " m=" << m
          << " x=" << x;
    }
  }
}

// Worked examples of whole blocks.
static_assert(RVZ_N(1, 1, 0x60) == 6);                           // RTS
static_assert(RVZ_N(1, 1, 0x22) == 8);                           // JSL
static_assert(RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0x20) == 16);        // PHB PHK PLB JSR
static_assert(RVZ_N(1, 1, 0xAB, 0x6B) == 10);                    // PLB RTL
static_assert(RVZ_N(1, 1, 0xA9, 0x9D, 0xA9, 0x9D) == 14);        // LDA # STA abs,X x2
static_assert(RVZ_N(1, 1, 0xFE, 0xA5, 0xC9, 0xD0) == 14);        // INC abs,X LDA dp CMP # BNE
static_assert(RVZ_N(1, 1, 0xBD, 0x38, 0xE9, 0x9D, 0x4C) == 16);  // LDA abs,X SEC SBC # STA JMP
#define LDY_AND_THREE_COPIES 0xAC, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9, 0x9D
static_assert(RVZ_N(0, 0, LDY_AND_THREE_COPIES) == 41);
static_assert(RVZ_N(0, 1, LDY_AND_THREE_COPIES) == 37);
static_assert(RVZ_N(1, 0, LDY_AND_THREE_COPIES) == 35);
static_assert(RVZ_N(1, 1, LDY_AND_THREE_COPIES) == 31);

}  // namespace
