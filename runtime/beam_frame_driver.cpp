// Beam frame driver.
#include "runtime/beam_frame_driver.h"

#include <algorithm>

#include "hw/ppu.h"
#include "runtime/cart.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/dma.h"
#include "runtime/generic_frame_driver.h"
#include "runtime/machine_services.h"
#include "runtime/vexal.h"

namespace {

uint32_t s_resume_pc = 0;
uint8_t s_wai_halted = 0;

constexpr int kMaxPasses = 1024;
constexpr int kMaxBeamAdvances = 1200;

bool interrupt_asserted(const VexalConsole *c) {
  if (c->irqFlag) return true;
  const Cart *cart = c->cart;
  if (!cart) return false;
  if (cart->gsu && superfx_irq_pending(cart->gsu)) return true;
  if (cart->cx4 && cx4_irq_pending(cart->cx4)) return true;
  if (cart->sa1 && (sa1_cpu_irq_pending(cart->sa1) & 0xFF)) return true;
  return false;
}

void run_interrupt(uint16_t vector, uint64_t deadline) {
  vexal_frame_driver_interrupt_entry(&s_resume_pc, vector, deadline);
}

void sync_all(VexalConsole *c) {
  vexal_sync_master_clock(c, g_cpu.master);
  cart_sync_coprocessors(c->cart, g_cpu.master);
}

}  // namespace

void vexal_beam_frame_driver_reset() {
  s_wai_halted = 0;
  s_resume_pc = 0;
}

uint32_t vexal_beam_frame_driver_resume_pc() {
  return s_resume_pc;
}
bool vexal_beam_frame_driver_wai_halted() {
  return s_wai_halted != 0;
}

int vexal_beam_frame_driver_run_frame() {
  VexalConsole *c = g_vexal;
  if (!c) return 0;
  const uint32_t toLine = vexal_master_clocks_until_line(c, kVblankLine);
  const uint64_t deadline = c->masterAnchor + (toLine ? toLine : kMasterClocksPerFrame);
  if (s_resume_pc == 0) {
    s_resume_pc = vexal_frame_driver_vector(kVectorReset);
    vexal_set_hdma_beam_enabled(c, 0);
    vexal_set_raster_irq_beam_enabled(1);
    ppu_rasterBegin(c->ppu);
  } else {
    ppu_checkOverscan(c->ppu);
    ppu_handleVblank(c->ppu);
    vexal_set_hdma_beam_enabled(c, 0);
    vexal_set_raster_irq_beam_enabled(1);
    ppu_rasterBegin(c->ppu);
    if (c->nmiEnabled) {
      c->nmiFlag = 1;
      s_wai_halted = 0;
      run_interrupt(kVectorNmi, deadline);
      c->nmiFlag = 0;
    }
  }
  int passes = 0;
  while (g_cpu.master < deadline) {
    if (++passes > kMaxPasses) {
      g_cpu.master = deadline;
      vexal_refresh_exempt();
      sync_all(c);
      break;
    }
    bool idle = false;
    if (s_wai_halted) {
      if (interrupt_asserted(c)) {
        s_wai_halted = 0;
      } else {
        idle = true;
      }
    }
    if (!idle) {
      if (!g_cpu.i && interrupt_asserted(c)) {
        s_wai_halted = 0;
        run_interrupt(kVectorIrq, deadline);
        continue;
      }
      vexal_frame_driver_run(&s_resume_pc, deadline);
      if (interp_bridge_lle_took_wai()) s_wai_halted = 1;
      if (g_cpu.master >= deadline) break;
      if (!g_cpu.i && interrupt_asserted(c)) {
        s_wai_halted = 0;
        run_interrupt(kVectorIrq, deadline);
        continue;
      }
    }
    // Idle advance: the CPU made no progress past the beam.
    if (c->masterAnchor >= g_cpu.master) {
      const uint32_t toIrq = vexal_master_clocks_until_irq(c);
      uint64_t step = toIrq == 0 ? kMasterClocksPerLine : std::min<uint32_t>(toIrq, 1363) + 1;
      step = std::min<uint64_t>(step, deadline - g_cpu.master);
      g_cpu.master += step;
      vexal_refresh_exempt();
    }
    sync_all(c);
  }
  for (int i = 0; i < kMaxBeamAdvances && c->masterAnchor < deadline; i++) {
    const uint64_t remaining = std::min<uint64_t>(deadline - c->masterAnchor, 0xFFFFFFFFu);
    if (vexal_advance_master_cycles(c, remaining) == 0) break;
  }
  cart_sync_coprocessors(c->cart, g_cpu.master);
  return 0;
}

void vexal_beam_frame_driver_draw_ppu_frame_observed(VexalBeamLineObserver observer, void *user) {
  VexalConsole *c = g_vexal;
  if (!c) return;
  vexal_set_hdma_beam_enabled(c, 0);
  ppu_rasterRenderBegin(c->ppu);
  // Line 0 is not drawn, but its HDMA transfer is what line 1 shows; each
  // drawn line's transfer then follows it, as on the console.
  dma_initHdma(c->dma);
  dma_doHdma(c->dma);
  for (int line = 1; line <= 224; line++) {
    ppu_rasterApplyLine(c->ppu, line - 1);
    uint8_t hdmaen = 0;
    if (ppu_rasterTakeHdmaen(&hdmaen)) dma_startDma(c->dma, hdmaen, 1);
    ppu_runLine(c->ppu, line);
    if (observer) observer(c->ppu, line, user);
    dma_doHdma(c->dma);
  }
  ppu_rasterRenderEnd(c->ppu);
}

void vexal_beam_frame_driver_draw_ppu_frame() {
  vexal_beam_frame_driver_draw_ppu_frame_observed(nullptr, nullptr);
}
