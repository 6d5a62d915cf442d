// The console's CPU-side registers $4200-$421F as the runtime's register layer
// reaches them. Kept in its own object so the bus links without the console bus.
#include "runtime/cpu_state.h"
#include "runtime/vexal.h"

void revoze_write_internal_reg(uint16_t addr, uint8_t value) {
  vexal_writeReg(g_vexal, addr, value);
}

uint8_t revoze_read_internal_reg(uint16_t addr, uint8_t openBus) {
  if (!g_vexal) return openBus;
  return vexal_readReg(g_vexal, addr);
}
