#include "test_machine.h"

#include <gtest/gtest.h>

Asm816 TestMachine::load(const std::string &source, uint32_t pc24, bool m8, bool x8) {
  Asm816 a(pc24);
  a.set_widths(m8, x8);
  bool ok = a.assemble(source) && a.finish();
  EXPECT_TRUE(ok) << a.error();
  for (size_t i = 0; i < a.bytes().size(); i++) put8(pc24 + uint32_t(i), a.bytes()[i]);
  cpu.reg_pb = uint8_t(pc24 >> 16);
  cpu.reg_pc = uint16_t(pc24);
  return a;
}

long TestMachine::run_to(uint32_t pc24, int max_steps) {
  long cycles = 0;
  for (int i = 0; i < max_steps; i++) {
    if ((uint32_t(cpu.reg_pb) << 16 | cpu.reg_pc) == pc24) return cycles;
    cycles += step();
  }
  ADD_FAILURE() << "did not reach $" << std::hex << pc24;
  return cycles;
}
