// Generic frame driver and the interrupt entry both drivers share.
#include "runtime/generic_frame_driver.h"

#include <cstdio>
#include <cstring>

#include "hw/ppu.h"
#include "runtime/cpu_state.h"
#include "runtime/dma.h"
#include "runtime/machine_services.h"
#include "runtime/rtl_game.h"
#include "runtime/simple_hdma.h"
#include "runtime/vexal.h"
#include "runtime/vexal_bus.h"

namespace {

uint32_t s_resume_pc = 0;
VexalBootPolicy s_boot{};
char s_title[64] = "variant";
RtlGameInfo s_game_info{};

constexpr int kLastDrawnLine = 224;

}  // namespace

// ---- Shared pieces ----

uint16_t vexal_frame_driver_vector(uint16_t address) {
  const uint8_t lo = vexal_read(g_vexal, address);
  const uint8_t hi = vexal_read(g_vexal, uint32_t(address) + 1);
  return uint16_t(lo | hi << 8);
}

void vexal_frame_driver_interrupt_entry(uint32_t *resumePc, uint16_t vector, uint64_t deadline) {
  CpuState *cpu = &g_cpu;
  cpu_p_from_flags(cpu);
  auto push = [cpu](uint8_t v) {
    cpu_write8(cpu, 0, cpu->S, v);
    cpu->S = uint16_t(cpu->S - 1);
  };
  if (!cpu->e) push(uint8_t(*resumePc >> 16));
  push(uint8_t(*resumePc >> 8));
  push(uint8_t(*resumePc));
  push(cpu->P);
  const uint32_t handler = vexal_frame_driver_vector(vector);
  if (deadline) interp_bridge_set_master_deadline(deadline);
  interp_bridge_run_interrupt(cpu, handler);
  if (deadline) interp_bridge_set_master_deadline(0);
  const uint32_t resume = interp_bridge_lle_resume_pc();
  if (resume) *resumePc = resume;
}

void vexal_frame_driver_run(uint32_t *resumePc, uint64_t deadline) {
  interp_bridge_set_master_deadline(deadline);
  interp_bridge_run_until_quiescent(&g_cpu, *resumePc);
  interp_bridge_set_master_deadline(0);
  const uint32_t resume = interp_bridge_lle_resume_pc();
  if (resume) *resumePc = resume;
}

// ---- Generic driver ----

void vexal_generic_frame_driver_set_boot_policy(const VexalBootPolicy *policy) {
  if (policy) {
    s_boot = *policy;
    if (s_boot.count > 8) s_boot.count = 8;
  } else {
    memset(s_boot.pokes, 0, sizeof s_boot.pokes);
    s_boot.count = 0;
    s_boot.entry = 0;
  }
}

const VexalBootPolicy *vexal_generic_frame_driver_boot_policy() {
  return &s_boot;
}

void vexal_generic_frame_driver_reset() {
  s_resume_pc = 0;
}

uint32_t vexal_generic_frame_driver_resume_pc() {
  return s_resume_pc;
}

const RtlGameInfo *vexal_generic_frame_driver_game_info(const void *variant) {
  s_game_info = RtlGameInfo{};
  if (variant) {
    const char *id = static_cast<const char *>(variant);
    const size_t n = strnlen(id, 64);
    if (n > 0) {
      const size_t keep = n > 63 ? 63 : n;
      memcpy(s_title, id, keep);
      s_title[keep] = 0;
    }
  }
  s_game_info.identity = s_title;
  s_game_info.save_prefix = "save";
  s_game_info.run_frame = vexal_generic_frame_driver_run_frame;
  s_game_info.draw_frame = vexal_generic_frame_driver_draw_ppu_frame;
  s_game_info.driver_reset = vexal_generic_frame_driver_reset;
  return &s_game_info;
}

int vexal_generic_frame_driver_run_frame() {
  VexalConsole *c = g_vexal;
  if (!c) return 0;
  const uint64_t deadline = g_cpu.master + kMasterClocksPerFrame;
  if (s_resume_pc == 0) {
    s_resume_pc = vexal_frame_driver_vector(kVectorReset);
    for (uint32_t i = 0; i < s_boot.count && i < 8; i++)
      vexal_write(c, s_boot.pokes[i].address & 0xFFFFFF, s_boot.pokes[i].value);
    if (s_boot.entry) s_resume_pc = s_boot.entry & 0xFFFFFF;
    if (s_boot.count || s_boot.entry)
      fprintf(stderr, "[frame-driver] boot policy: %u poke(s), entry $%06X\n", s_boot.count,
              s_resume_pc);
  } else if (c->nmiEnabled) {
    c->nmiFlag = 1;
    vexal_frame_driver_interrupt_entry(&s_resume_pc, kVectorNmi, deadline);
    c->nmiFlag = 0;
  }
  // Runs until the deadline: the busy-wait detector ends a run after a few
  // instructions of a spin, so a frame takes many runs. A pass that advances
  // no clock would never reach the deadline and ends the frame's work.
  while (g_cpu.master < deadline) {
    const uint64_t before = g_cpu.master;
    vexal_frame_driver_run(&s_resume_pc, deadline);
    if (c->irqFlag && !g_cpu.i) {
      vexal_frame_driver_interrupt_entry(&s_resume_pc, kVectorIrq, deadline);
    } else if (interp_bridge_lle_took_wai()) {
      break;
    }
    if (g_cpu.master == before) break;
  }
  return 0;
}

void vexal_generic_frame_driver_draw_ppu_frame() {
  VexalConsole *c = g_vexal;
  if (!c) return;
  dma_startDma(c->dma, g_vididudurav_last_hdmaen, 1);
  SimpleHdma hdma[8];
  for (int ch = 0; ch < 8; ch++) SimpleHdma_Init(&hdma[ch], &c->dma->channel[ch]);
  auto irq_line = [c]() { return c->vIrqEnabled ? int(c->vTimer) : -1; };
  int irqLine = irq_line();
  // As the console does it: a line's HDMA transfer follows the line (so the
  // table's first entry applies from line 1, its next entry on the line after
  // the first entry's count), and the timer IRQ of a line comes before it.
  for (int line = 0; line <= kLastDrawnLine; line++) {
    if (line == irqLine) {
      c->irqFlag = 1;
      vexal_frame_driver_interrupt_entry(&s_resume_pc, kVectorIrq, 0);
      c->irqFlag = 0;
      irqLine = irq_line();
    }
    ppu_runLine(c->ppu, line);
    for (int ch = 0; ch < 8; ch++) SimpleHdma_DoLine(&hdma[ch]);
  }
}
