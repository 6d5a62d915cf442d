// P and the flag bytes stay in step through the frame routines: every flag an
// instruction changes shows in both, so a handler entered next, the
// interpreter or a PHP sees the same flags.
#include <gtest/gtest.h>

#include "runtime/revoze_toolkit.h"
#include "support/game_fixture.h"

namespace {

// P as the flag bytes pack it.
uint8_t packed_p() {
  CpuState copy = g_cpu;
  cpu_p_from_flags(&copy);
  return copy.P;
}

// The update index doubled by ASL A: index $80 and above leaves the carry set
// when the handler is entered (index $80 enters handler 0, which only returns).
TEST(FrameFlags, UpdateIndexCarryReachesPBeforeTheHandler) {
  for (uint8_t index : {0x00, 0x80, 0x86}) {
    GameFixture fx;
    fx.start();
    fx.wram8(0x7E0710, 0x01);  // no sprite graphics
    fx.wram8(0x7E0017, index);
    g_cpu.P = uint8_t(g_cpu.P & ~0x01);
    g_cpu.c = 0;
    fx.call(0x0089E0, kM1X1);
    EXPECT_EQ(g_cpu.c != 0, index >= 0x80) << int(index);
    EXPECT_EQ(g_cpu.P, packed_p()) << "index " << int(index);
  }
}

}  // namespace
