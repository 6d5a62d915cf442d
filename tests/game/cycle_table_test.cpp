// The block cycle counts of the toolkit against the interpreter: every opcode's
// base count equals the interpreter's table, and at each of the four widths one
// step of the interpreter (no page crossing, direct page on a page boundary, no
// branch taken) costs exactly what the toolkit charges.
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
    case 0x00:
    case 0x02:
    case 0xDB:
    case 0xCB:  // BRK, COP, STP, WAI
    case 0x44:
    case 0x54:  // MVP, MVN: per byte
    case 0x40:
    case 0xFB:  // RTI, XCE: change the mode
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

TEST(CycleTable, BaseCountsAreTheInterpretersTable) {
  for (int op = 0; op < 256; op++)
    EXPECT_EQ(kRevozeOpBaseCycles[op], interp816_op_info(uint8_t(op)).base_cycles) << op;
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
