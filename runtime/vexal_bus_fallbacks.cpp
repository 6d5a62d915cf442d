// Stand-ins for console and CPU-state services that the console module and the
// CPU-state module define. They are weak: the owners' definitions replace them
// at link time, and this file goes once those land.
#include <cstdint>

#include "hw/apu.h"
#include "runtime/cart.h"
#include "runtime/cpu_state.h"
#include "runtime/vexal.h"

__attribute__((weak)) uint32_t vexal_advance_master_cycles(VexalConsole *console, uint64_t n) {
  (void)console;
  return uint32_t(n > 0xFFFFFFFFu ? 0xFFFFFFFFu : n);
}

__attribute__((weak)) void vexal_catchupApu(VexalConsole *console) {
  if (!console || !console->apu) return;
  double debt = console->apuDebt;
  if (debt > 10000.0) debt = console->apuDebt = 10000.0;
  const uint64_t n = debt > 0 ? uint64_t(debt) : 0;
  for (uint64_t i = 0; i < n; i++) apu_cycle(console->apu);
  console->apuDebt = debt - double(n) > 0 ? debt - double(n) : 0;
}

__attribute__((weak)) void vexal_set_hdma_beam_enabled(VexalConsole *console, int enabled) {
  if (console) console->hdmaBeamOff = uint8_t(enabled ^ 1);
}

__attribute__((weak)) uint32_t vexal_saveload_get_version() {
  return 10;
}

__attribute__((weak)) uint8_t *RomPtr(uint32_t addr24) {
  Cart *cart = g_vexal ? g_vexal->cart : nullptr;
  uint8_t *p = cart ? cart_getRomPtr(cart, addr24 >> 16, addr24 & 0xFFFF) : nullptr;
  return p ? p : g_rom;
}

__attribute__((weak)) uint8_t revoze_read_internal_reg(uint16_t addr, uint8_t) {
  return g_vexal ? vexal_readReg(g_vexal, addr) : 0;
}

__attribute__((weak)) void revoze_write_internal_reg(uint16_t addr, uint8_t value) {
  if (g_vexal) vexal_writeReg(g_vexal, addr, value);
}
