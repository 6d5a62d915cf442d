// Console record. This first version builds and frees the components; the beam,
// reset and save section come next.
#include "runtime/vexal.h"

#include <cstdlib>

#include "hw/apu.h"
#include "hw/ppu.h"
#include "runtime/cart.h"
#include "runtime/dma.h"

VexalConsole *g_vexal = nullptr;
Cpu *g_vexal_cpu = nullptr;

static VexalMasterClockChargeHook s_master_clock_charge_hook = nullptr;
static VexalWramWriteLogHook s_wram_write_log_hook = nullptr;

Cpu *cpu_init() { return static_cast<Cpu *>(calloc(1, sizeof(Cpu))); }
void cpu_free(Cpu *cpu) { free(cpu); }

VexalConsole *vexal_init(uint8_t *wram) {
  VexalConsole *console = static_cast<VexalConsole *>(calloc(1, sizeof(VexalConsole)));
  if (!console) return nullptr;
  console->wram = wram;
  console->cpu = cpu_init();
  console->apu = apu_init();
  console->dma = dma_init(console);
  console->ppu = ppu_init();
  console->cart = cart_init(console);
  return console;
}

void vexal_free(VexalConsole *console) {
  if (!console) return;
  cpu_free(console->cpu);
  apu_free(console->apu);
  dma_free(console->dma);
  ppu_free(console->ppu);
  cart_free(console->cart);
  free(console);
}

uint32_t vexal_sync_master_clock(VexalConsole *console, uint64_t master) {
  if (console && master < console->masterAnchor) console->masterAnchor = master;
  return 0;
}

void vexal_set_master_clock_charge_hook(VexalMasterClockChargeHook fn) {
  s_master_clock_charge_hook = fn;
}
VexalMasterClockChargeHook vexal_get_master_clock_charge_hook() {
  return s_master_clock_charge_hook;
}
void vexal_set_wram_write_log_hook(VexalWramWriteLogHook fn) { s_wram_write_log_hook = fn; }
VexalWramWriteLogHook vexal_get_wram_write_log_hook() { return s_wram_write_log_hook; }
