// 65C816 cycle counts in native mode: one table shared by the interpreter and
// the block charging of translated code.
#pragma once
#include <cstdint>

// Base count of every opcode with 8-bit registers, a direct page on a page
// boundary, no page crossing and no branch taken. The interpreter adds the rest
// as it executes; translated code adds the width extras below at build time and
// the direct-page, page-crossing and branch cycles where they arise.
constexpr uint8_t kCpu65816BaseCycles[256] = {
    7, 6, 7, 4, 5, 3, 5, 6, 3, 2, 2, 4, 6, 4, 6, 5,  // 0x
    2, 5, 5, 7, 5, 4, 6, 6, 2, 4, 2, 2, 6, 4, 7, 5,  // 1x
    6, 6, 8, 4, 3, 3, 5, 6, 4, 2, 2, 5, 4, 4, 6, 5,  // 2x
    2, 5, 5, 7, 4, 4, 6, 6, 2, 4, 2, 2, 4, 4, 7, 5,  // 3x
    6, 6, 2, 4, 7, 3, 5, 6, 3, 2, 2, 3, 3, 4, 6, 5,  // 4x
    2, 5, 5, 7, 7, 4, 6, 6, 2, 4, 3, 2, 4, 4, 7, 5,  // 5x
    6, 6, 6, 4, 3, 3, 5, 6, 4, 2, 2, 6, 5, 4, 6, 5,  // 6x
    2, 5, 5, 7, 4, 4, 6, 6, 2, 4, 4, 2, 6, 4, 7, 5,  // 7x
    3, 6, 4, 4, 3, 3, 3, 6, 2, 2, 2, 3, 4, 4, 4, 5,  // 8x
    2, 6, 5, 7, 4, 4, 4, 6, 2, 5, 2, 2, 4, 5, 5, 5,  // 9x
    2, 6, 2, 4, 3, 3, 3, 6, 2, 2, 2, 4, 4, 4, 4, 5,  // Ax
    2, 5, 5, 7, 4, 4, 4, 6, 2, 4, 2, 2, 4, 4, 4, 5,  // Bx
    2, 6, 3, 4, 3, 3, 5, 6, 2, 2, 2, 3, 4, 4, 6, 5,  // Cx
    2, 5, 5, 7, 6, 4, 6, 6, 2, 4, 3, 3, 6, 4, 7, 5,  // Dx
    2, 6, 3, 4, 3, 3, 5, 6, 2, 2, 2, 3, 4, 4, 6, 5,  // Ex
    2, 5, 5, 7, 5, 4, 6, 6, 2, 4, 4, 2, 8, 4, 7, 5,  // Fx
};

// Extra cycles an opcode costs at 16-bit widths (m, x: 1 = 8-bit): +1 for a
// 16-bit accumulator/memory operand, +2 for a 16-bit read-modify-write, +1 for
// a 16-bit index operand, +1 for an indexed read with 16-bit index registers
// (with 8-bit ones that cycle is paid only on a page crossing, at run time).
constexpr int cpu65816_width_extra(uint8_t op, int m, int x) {
  const int lo5 = op & 0x1F;
  const bool aluGroup = lo5 == 0x01 || lo5 == 0x03 || lo5 == 0x05 || lo5 == 0x07 || lo5 == 0x09 ||
                        lo5 == 0x0D || lo5 == 0x0F || lo5 == 0x11 || lo5 == 0x12 || lo5 == 0x13 ||
                        lo5 == 0x15 || lo5 == 0x17 || lo5 == 0x19 || lo5 == 0x1D || lo5 == 0x1F;
  const bool mWide = aluGroup || op == 0x24 || op == 0x2C || op == 0x34 || op == 0x3C ||
                     op == 0x64 || op == 0x74 || op == 0x9C || op == 0x9E || op == 0x48 ||
                     op == 0x68;
  const bool rmwMode = lo5 == 0x06 || lo5 == 0x0E || lo5 == 0x16 || lo5 == 0x1E;
  const bool rmw = (rmwMode && (op < 0x80 || op >= 0xC0)) || op == 0x04 || op == 0x0C ||
                   op == 0x14 || op == 0x1C;
  const bool xWide = op == 0xE0 || op == 0xE4 || op == 0xEC || op == 0xC0 || op == 0xC4 ||
                     op == 0xCC || op == 0xA2 || op == 0xA6 || op == 0xAE || op == 0xB6 ||
                     op == 0xBE || op == 0xA0 || op == 0xA4 || op == 0xAC || op == 0xB4 ||
                     op == 0xBC || op == 0x86 || op == 0x8E || op == 0x96 || op == 0x84 ||
                     op == 0x8C || op == 0x94 || op == 0xDA || op == 0x5A || op == 0xFA ||
                     op == 0x7A;
  const bool indexedRead = ((lo5 == 0x11 || lo5 == 0x19 || lo5 == 0x1D) && (op >> 5) != 4) ||
                           op == 0x3C || op == 0xBE || op == 0xBC;
  int extra = 0;
  if (!m && mWide) extra += 1;
  if (!m && rmw) extra += 2;
  if (!x && xWide) extra += 1;
  if (!x && indexedRead) extra += 1;
  return extra;
}

// Native mode pushes and pulls the program bank in interrupts: BRK, COP and RTI
// cost one cycle more than the base count.
constexpr int cpu65816_native_extra(uint8_t op) {
  return op == 0x00 || op == 0x02 || op == 0x40 ? 1 : 0;
}

// Cycles of one opcode in native mode at widths m, x (the run-time extras aside).
constexpr uint32_t cpu65816_cycles(uint8_t op, int m, int x) {
  return uint32_t(kCpu65816BaseCycles[op] + cpu65816_width_extra(op, m, x) +
                  cpu65816_native_extra(op));
}
